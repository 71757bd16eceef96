// The periods, concepts and organ lookup: what it reads and how it fills
// and selects the header window's three linked lists.

#include "EntornoAnexos.h"

#include "attacheddocs/clsGestorPeriodos.h"
#include "attacheddocs/clsRectificacion.h"

#include "common/FormControls.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/Clock.h"

#include <QComboBox>
#include <QWidget>

namespace anexos::pruebas {
namespace {

// Starts the module over a read database, either a ready one or one built by lectura, and
// questions the clsGestorPeriodos reached through the letter. Its answers are checked directly as
// strings and then through Cabecera, whose combo boxes the loading methods find by their
// registered name and index. The linked lists are filled as a user meets them: concept, then year,
// then period. The year list also depends on the platform clock, which a test may replace and
// TearDown puts back.
class AnexosPeriodos : public EntornoAnexos {
protected:
    void TearDown() override
    {
        // An empty function ends the replaced clock. It is shared by the whole process, so a year
        // set in one test would otherwise decide the default year in the next.
        platform::setClock({});
        EntornoAnexos::TearDown();
    }
    // A host read database with the given rows of the three tables.
    QString lectura(const QStringList& modelos, const QStringList& conceptos, const QStringList& organos)
    {
        // A test may build more than one database in the same folder, so each gets a numbered
        // name.
        const QString ruta = m_dir.file(QStringLiteral("lectura%1.MDB").arg(++m_n));
        platform::sql::Database db;
        EXPECT_TRUE(db.open(ruta, platform::sql::OpenMode::Shared, true));
        // INDEX is a reserved word in SQL, so the column name has to be quoted.
        EXPECT_TRUE(db.execScript(
            "CREATE TABLE DA_MOD_EJ_PER (MODELO TEXT, EJERCICIO INTEGER, TIPO_PERIODO TEXT);"
            "CREATE TABLE DA_CONCEPTOS (\"INDEX\" INTEGER, CONC_CAS TEXT, CONC_EUS TEXT, MODELO TEXT);"
            "CREATE TABLE DA_ORGANO (\"INDEX\" INTEGER, ORG_CAS TEXT, ORG_EUS TEXT)"));
        // Each string is the inside of a VALUES list, so callers write the SQL quotes themselves,
        // as in '20', 2015, 'A'.
        for (const QString& m : modelos) EXPECT_TRUE(db.exec("INSERT INTO DA_MOD_EJ_PER VALUES (" + m + ")"));
        for (const QString& c : conceptos) EXPECT_TRUE(db.exec("INSERT INTO DA_CONCEPTOS VALUES (" + c + ")"));
        for (const QString& o : organos) EXPECT_TRUE(db.exec("INSERT INTO DA_ORGANO VALUES (" + o + ")"));
        return ruta;
    }
    // The reference comes from e, so e has to be kept for as long as the result is used.
    clsGestorPeriodos& iniciar(clsEscrito& e, const QString& bd, const QString& idioma = "C")
    {
        EXPECT_TRUE(arrancar(e, bd, idioma));
        return *e.objPeriodo();
    }
    // Joins code and name, so that one comparison covers both: 17=Anual.
    static QStringList textos(const QList<clsGestorPeriodos::Periodo>& periodos)
    {
        QStringList out;
        for (const auto& p : periodos) out << p.strOrden + u'=' + p.strValor;
        return out;
    }
    int m_n = 0;
};

// The window's three lists, registered as the header windows do.
struct Cabecera {
    // Parent of the three combo boxes, which it therefore deletes; the array holds plain pointers.
    QWidget ventana;
    QComboBox* cbo[3];
    // Counts selection changes for each list, so a test can tell whether a call touched a list at
    // all.
    int cambios[3] = {0, 0, 0};
    Cabecera()
    {
        for (int i = 0; i < 3; ++i) {
            cbo[i] = new QComboBox(&ventana);
            // The loading methods receive just the window. They reach the lists as cbo 0
            // (concept), 1 (year) and 2 (period), so this registration has to come before any of
            // them.
            common::formcontrols::registerControl(cbo[i], QStringLiteral("cbo"), i);
            QObject::connect(cbo[i], &QComboBox::currentIndexChanged, &ventana, [this, i] { ++cambios[i]; });
        }
    }
    QStringList elementos(int i) const
    {
        QStringList out;
        for (int j = 0; j < cbo[i]->count(); ++j) out << cbo[i]->itemText(j);
        return out;
    }
};

TEST_F(AnexosPeriodos, LoQueSeLeeDeLaBaseDelAnfitrionYDeLaListaDelModulo)
{
    clsRectificacion e;
    clsGestorPeriodos& g = iniciar(e, kLectura115());
    EXPECT_EQ(g.colEjercicios("180"), (QStringList{"2014", "2015", "2016"}));
    EXPECT_EQ(textos(g.colPeriodos("180", "2014")), QStringList{"17=Anual"});
    const QStringList p115 = textos(g.colPeriodos("115", "2015"));
    // Four quarters with codes 1 to 4 and twelve months with codes 5 to 16. The ASSERT protects
    // the reads by position below.
    ASSERT_EQ(p115.size(), 16);
    EXPECT_EQ(p115.first(), QStringLiteral("1=1º trimestre"));
    EXPECT_EQ(p115.at(4), QStringLiteral("5=Enero"));
    EXPECT_EQ(p115.last(), QStringLiteral("16=Diciembre"));
    EXPECT_EQ(g.strObtenerModeloporIndice(0), QStringLiteral("115"));
    EXPECT_EQ(g.strDescripcionConcepto("Impuesto sobre Sociedades", "E"), QStringLiteral("Sozietateen gaineko zerga"));
    // A concept's name is accepted in one language and returned in the other. The match is case
    // sensitive: the lower-case text in the next check gives an empty string.
    EXPECT_EQ(g.strDescripcionConcepto("Sozietateen gaineko zerga", "C"), QStringLiteral("Impuesto sobre Sociedades"));
    EXPECT_EQ(g.strDescripcionConcepto("impuesto sobre sociedades", "C"), QString());
    EXPECT_EQ(g.strObtenerModeloporIndice(99), QString());
    EXPECT_EQ(m_ui->boxes().size(), 1);  // the position without concept
}

TEST_F(AnexosPeriodos, ClavesDeModeloYEjercicioSeparadasIdiomaYOrgano)
{
    // "20" with 2015 and "2020" with 15 would meet under one key without a
    // separator.
    const QString bd = lectura({"'20', 2015, 'A'", "'2020', 15, 'T'", "'7', 2015, 'M'"},
                               {"1, 'Uno', 'Bat', '20'"}, {"1, 'Órgano A', 'A organoa'", "2, 'Órgano B', 'B organoa'"});
    // Only E selects Basque; an empty or unknown language gives the Spanish names, just as C does.
    for (const char* idioma : {"C", "", "X", "E"}) {
        SCOPED_TRACE(idioma);
        clsRectificacion e;
        clsGestorPeriodos& g = iniciar(e, bd, QString::fromLatin1(idioma));
        const bool eus = QLatin1String(idioma) == QLatin1String("E");
        EXPECT_EQ(textos(g.colPeriodos("20", "2015")), QStringList{eus ? "17=Urtekoa" : "17=Anual"});
        // Type A gives the single annual period, T the four quarters and M a list that begins with
        // January. If the two models shared a key, this count or the annual result above would be
        // wrong.
        EXPECT_EQ(g.colPeriodos("2020", "15").size(), 4);
        EXPECT_EQ(g.colPeriodos("7", "2015").first().strValor, eus ? QStringLiteral("Urtarrila") : QStringLiteral("Enero"));
        // Two organs: no organ's name in either language.
        EXPECT_EQ(g.strDescripcionOrgano("C"), QString());
        EXPECT_EQ(g.strDescripcionOrgano("E"), QString());
        PRINCIPAL::LiberarModulo();
    }
    clsRectificacion sinOrgano;
    // With no organ at all the name is empty too, as it is with two.
    EXPECT_EQ(iniciar(sinOrgano, lectura({}, {}, {})).strDescripcionOrgano("C"), QString());
}

TEST_F(AnexosPeriodos, ListasEnlazadasDeLaCabecera)
{
    clsRectificacion e;
    clsGestorPeriodos& g = iniciar(e, kLectura180());
    Cabecera w;
    g.CargarListaConceptos(e, w.ventana, "180", "C");
    EXPECT_EQ(w.cbo[0]->count(), 5);
    EXPECT_EQ(w.cbo[0]->currentIndex(), 1);  // the concept of model 180

    struct Caso {
        int ano;
        const char* guardado;
        const char* elegido;
    };
    // A stored year wins if the list has it: 2016 is chosen although the clock says 2014.
    // Otherwise the clock's year is taken, and 2017, which is not listed, falls to the last one,
    // 2016. The stored 1999 is not in the list and counts as none.
    for (const Caso& c : {Caso{2014, "", "2014"}, Caso{2017, "", "2016"}, Caso{2015, "", "2015"},
                          Caso{2014, "2016", "2016"}, Caso{2017, "1999", "2016"}}) {
        // The year is copied into the lambda because the clock keeps the function after this round
        // of the loop ends.
        platform::setClock([a = c.ano] { return QDateTime(QDate(a, 6, 1), QTime(12, 0)); });
        g.CargarListaEjercicios(e, w.ventana, QString::fromLatin1(c.guardado), QString(), "200");
        // The list is loaded again in each round and still holds three years, so loading replaces
        // the old entries.
        EXPECT_EQ(w.elementos(1), (QStringList{"2014", "2015", "2016"}));
        EXPECT_EQ(w.cbo[1]->currentText(), QLatin1String(c.elegido)) << c.ano << " " << c.guardado;
    }
    g.CargarListaEjercicios(e, w.ventana, "2015", QString(), QString());
    // Without a model there are no years, even though a stored year was passed.
    EXPECT_EQ(w.cbo[1]->count(), 0);

    g.CargarListaPeriodos(e, w.ventana, "7", QString(), "115", "2015");
    EXPECT_EQ(w.cbo[2]->count(), 16);
    EXPECT_EQ(w.cbo[2]->currentText(), QStringLiteral("Marzo"));
    // Code 7 is March, as January is 5. The code travels as the entry's data and is not its
    // position, which here is 6.
    EXPECT_EQ(w.cbo[2]->currentData().toInt(), 7);
    g.CargarListaPeriodos(e, w.ventana, "99", QString(), "115", "2015");
    // A stored code that is not in the list selects the first entry and does not leave the list
    // without a selection.
    EXPECT_EQ(w.cbo[2]->currentIndex(), 0);
    g.CargarListaPeriodos(e, w.ventana, "99", QString(), "180", "2016");
    EXPECT_EQ(w.elementos(2), QStringList{"Anual"});
    EXPECT_EQ(w.cbo[2]->currentIndex(), 0);

    // Stored values shown again; with the concept-only flag only the concept.
    g.CargarListaEjercicios(e, w.ventana, "", QString(), "115");
    g.CargarListaPeriodos(e, w.ventana, "", QString(), "115", "2016");
    const int antes = w.cambios[2];
    g.MostrarValoresCombo(e, w.ventana, "115", "2014", "12", true);
    EXPECT_EQ(w.cbo[0]->currentIndex(), 0);
    // The concept-only flag must leave the period list untouched, and the counter shows that no
    // selection change took place there.
    EXPECT_EQ(w.cambios[2], antes);
    g.MostrarValoresCombo(e, w.ventana, "115", "2014", "12", false);
    EXPECT_EQ(w.cbo[1]->currentText(), QStringLiteral("2014"));
    // Code 12 is August, counting from January as 5.
    EXPECT_EQ(w.cbo[2]->currentText(), QStringLiteral("Agosto"));
    EXPECT_GT(w.cambios[2], antes);  // setting a selection runs the handler
    EXPECT_TRUE(m_ui->boxes().isEmpty()) << m_ui->boxTexts().join(u'|').toStdString();
}

} // namespace
} // namespace anexos::pruebas
