// Storing, reloading and updating the three letters on a real user
// database, and their print preparation.

#include "EntornoAnexos.h"

#include "attacheddocs/clsGestorPeriodos.h"
#include "attacheddocs/clsRecurso.h"
#include "attacheddocs/clsRectificacion.h"
#include "attacheddocs/clsRequerimiento.h"

#include "common/Currency.h"
#include "objects/clsgestorObjetos.h"

namespace anexos::pruebas {
namespace {

using common::Coleccion;
using common::ColeccionPtr;

// Tests here build a record with datos(), store sections of it through booMEM_BAS, load the letter
// back with booBAS_MEM and pick single values out with valor(). The data have two levels: an outer
// collection keyed by the letter's object name, holding a ColeccionPtr to the record, which is
// keyed by property name.
class AnexosEscritos : public EntornoAnexos {
protected:
    objects::clsgestorObjetos& obj() { return PRINCIPAL::objGestorObjetos(); }

    // Letter data holding a new record of the letter with the values given.
    ColeccionPtr datos(clsEscrito& e, const QList<std::pair<QString, QVariant>>& valores)
    {
        // booNuevo fills the record first and the listed values are laid over it, so a property
        // left out of the list keeps what booNuevo gave it. The check is an EXPECT because an
        // ASSERT cannot be used in a function that returns a value.
        auto registro = common::newColeccion();
        EXPECT_TRUE(e.booNuevo(*registro));
        for (const auto& [p, v] : valores) obj().AsignarValor(e.descripcion().strObjeto, p, v, *registro);
        auto d = common::newColeccion();
        d->add(QVariant::fromValue(registro), e.descripcion().strObjeto);
        return d;
    }
    QVariant valor(const Coleccion& d, const QString& objeto, const QString& prop)
    {
        // Meant for data whose load or preparation has succeeded: a variant that holds no
        // ColeccionPtr converts to a default one, and the arrow would then follow a null pointer.
        return d.item(objeto).value<ColeccionPtr>()->item(prop);
    }
};

// Each letter: header, persons and both texts stored a section at a time as
// the windows store them, reloaded whole, then changed and reloaded.
TEST_F(AnexosEscritos, CadaEscritoSeGrabaSeRecargaYSeModifica)
{
    // The rows below fill these members by position and nearly all are strings, so two swapped
    // names still compile. The two property names are given whole because they do not follow one
    // pattern: CONT_CON_ALEG is built on the con prefix, RECU_ALEGACION on the pre prefix.
    struct Caso {
        std::function<std::unique_ptr<clsEscrito>()> crear;
        QString lectura, cabecera, personas, aleg, doc, personaCon, personaRep, pre, con;
        QString propAleg, propDoc;
    };
    const QList<Caso> casos{
        {[] { return std::make_unique<clsRequerimiento>(); }, kLectura180(), "CABECERA_REQUERIMIENTO",
         "CONTESTACION_REQUERIMIENTO", "REQ_ALEGACION", "REQ_DOCUMENTACION", "PERSONA_CONTRIBUYENTE_REQ",
         "PERSONA_REPRESENTANTE_REQ", "CONT_", "CONT_CON_", "CONT_CON_ALEG", "CONT_CON_DOC"},
        {[] { return std::make_unique<clsRectificacion>(); }, kLectura115(), "CABECERA_RECTIFICACION",
         "ESCRITO_RECTIFICACION", "REC_ALEGACION", "REC_DOCUMENTACION", "PERSONA_CONTRIBUYENTE_REC",
         "PERSONA_REPRESENTANTE_REC", "RECT_", "RECT_CON_", "RECT_CON_ALEG", "RECT_CON_DOC"},
        {[] { return std::make_unique<clsRecurso>(); }, kLectura180(), "RECURSO_IDENTIFICACION", "RECURSO_REPOSICION",
         "RECURSO_ALEGACION", "RECURSO_DOCUMENTACION", "PERSONA_RECURRENTE_RECURSO", "PERSONA_REPRESENTANTE_RECURSO",
         "RECU_", "RECU_REC_", "RECU_ALEGACION", "RECU_DOC"},
    };
    for (const Caso& c : casos) {
        // The property prefix tells which of the three letters a failure belongs to, since they
        // all run through the same checks.
        SCOPED_TRACE(c.pre.toStdString());
        std::unique_ptr<clsEscrito> e = c.crear();
        ASSERT_TRUE(arrancar(*e, c.lectura));
        const QString o = e->descripcion().strObjeto;
        // Both kinds of quote, accented letters and a CR LF pair are in the text so that an SQL
        // quoting slip, a character conversion or a line break rewrite would show when it is read
        // back.
        const QString texto = QStringLiteral("Alegación con 'apóstrofos' y \"comillas\"\r\nsegunda línea");
        auto cab = datos(*e, {{c.pre + "EJERCICIO", qint32(2015)}, {c.pre + "PERIODO", QStringLiteral("3")},
                               {c.pre + "MODELO", QStringLiteral("115")}});
        // The header goes in first, with the fourth argument true to insert the row. This is what
        // gives the letter its number, and the sections stored afterwards update that row.
        ASSERT_TRUE(e->booMEM_BAS(*cab, "C", c.cabecera, true, false));
        const int32_t numero = e->lngSecuencia();
        EXPECT_EQ(numero, 1);
        auto per = datos(*e, {{c.con + "NIF", QStringLiteral("B48000012")},
                               {c.con + "NOM", QStringLiteral("EMPRESA DE PRUEBA SL")},
                               {c.con + "CPO", QStringLiteral("48001")},
                               {c.pre + "REP_NIF", QStringLiteral("12345678Z")},
                               {c.pre + "REP_NOM", QStringLiteral("PERSONA REPRESENTANTE")}});
        // One collection feeds three calls: the first writes the persons' values into the letter's
        // existing row, the other two store the contributor and the representative as persons of
        // their own.
        ASSERT_TRUE(e->booMEM_BAS(*per, "C", c.personas, false, false));
        ASSERT_TRUE(e->booMEM_BAS(*per, "C", c.personaCon, true, true));
        ASSERT_TRUE(e->booMEM_BAS(*per, "C", c.personaRep, true, true));
        EXPECT_FALSE(e->booPrimeraVez());
        bool alta = false;
        PRINCIPAL::GuardarTexto(texto, c.aleg, o, c.propAleg, *e, "C", alta);
        PRINCIPAL::GuardarTexto(QStringLiteral("Copia del contrato"), c.doc, o, c.propDoc, *e, "C", alta);

        Coleccion leido;
        ASSERT_TRUE(e->booBAS_MEM(leido));
        EXPECT_EQ(valor(leido, o, c.pre + "EJERCICIO").toInt(), 2015);
        EXPECT_EQ(valor(leido, o, c.pre + "PERIODO").toString(), QStringLiteral("3"));
        EXPECT_EQ(valor(leido, o, c.con + "NOM").toString(), QStringLiteral("EMPRESA DE PRUEBA SL"));
        EXPECT_EQ(valor(leido, o, c.pre + "REP_NOM").toString(), QStringLiteral("PERSONA REPRESENTANTE"));
        EXPECT_EQ(valor(leido, o, c.propAleg).toString(), texto);
        QString t;
        // Starts as true so that the later EXPECT_FALSE proves RecuperarTexto wrote the flag, and
        // not merely that it was left alone.
        bool nueva = true;
        PRINCIPAL::RecuperarTexto(t, o, c.propDoc, *e, nueva);
        EXPECT_EQ(t, QStringLiteral("Copia del contrato"));
        EXPECT_FALSE(nueva);
        // A letter's text comes back as typed: leading blanks, tabs, blank
        // lines and the last line break too.
        for (const QString& tecleado :
             {QStringLiteral("  abc"), QStringLiteral("abc\r\n"), QStringLiteral("\tuno\n\n  dos  \n")}) {
            // Each round overwrites the text of the round before under the same property, so a
            // store that did nothing would bring back the earlier text and fail.
            PRINCIPAL::GuardarTexto(tecleado, c.doc, o, c.propDoc, *e, "C", alta);
            QString vuelto;
            PRINCIPAL::RecuperarTexto(vuelto, o, c.propDoc, *e, nueva);
            EXPECT_EQ(vuelto, tecleado);
        }

        // An update changes the stored row and keeps its number.
        auto cambio = datos(*e, {{c.pre + "EJERCICIO", qint32(2016)}, {c.pre + "PERIODO", QStringLiteral("4")}});
        // The fourth argument is false here, which makes this an update. The record names only the
        // year and the period, yet the whole header section is written from it.
        ASSERT_TRUE(e->booMEM_BAS(*cambio, "C", c.cabecera, false, false));
        Coleccion otra;
        ASSERT_TRUE(e->booBAS_MEM(otra));
        EXPECT_EQ(valor(otra, o, c.pre + "EJERCICIO").toInt(), 2016);
        EXPECT_EQ(valor(otra, o, c.pre + "SECUENCIA").toInt(), numero);
        // An update that inserted a second row would give 2 here, even if the values read back
        // were right.
        EXPECT_EQ(filas("SELECT COUNT(*) FROM " + e->descripcion().strTabla).first().first(), QStringLiteral("1"));
        // Loading into data that already hold the letter fails, saying so.
        EXPECT_TRUE(m_ui->boxes().isEmpty()) << m_ui->boxTexts().join(u'|').toStdString();
        // The collection otra already holds the letter from the load above. The list of boxes was
        // checked to be empty just before, so the single box found next can only come from this
        // call.
        EXPECT_FALSE(e->booBAS_MEM(otra));
        ASSERT_EQ(m_ui->boxes().size(), 1);
        EXPECT_EQ(m_ui->boxes().first().title, e->descripcion().strTituloBAS_MEM);
        m_ui->clear();
        // The box is cleared and the module released inside the loop, so that the next letter
        // starts the module afresh and the final check sees only unexpected boxes.
        PRINCIPAL::LiberarModulo();
    }
    // The three letters named the same persons: one row each.
    EXPECT_EQ(filas("SELECT NIF, NOM FROM DA_PERSONAS ORDER BY NIF"),
              (QList<QStringList>{{"12345678Z", "PERSONA REPRESENTANTE"}, {"B48000012", "EMPRESA DE PRUEBA SL"}}));
    EXPECT_TRUE(m_ui->boxes().isEmpty()) << m_ui->boxTexts().join(u'|').toStdString();
}

TEST_F(AnexosEscritos, SinNifDelContribuyenteSeCarganSinPersonasYUnNumeroQueNoExisteFalla)
{
    // Only the header is stored, with no person at all, and the load must still succeed: a missing
    // contributor is not an error.
    clsRectificacion e;
    ASSERT_TRUE(arrancar(e, kLectura115()));
    auto cab = datos(e, {{"RECT_EJERCICIO", qint32(2015)}});
    ASSERT_TRUE(e.booMEM_BAS(*cab, "C", "CABECERA_RECTIFICACION", true, false));
    Coleccion leido;
    EXPECT_TRUE(e.booBAS_MEM(leido));
    // Only one letter has been stored, so no row has number 42. The load goes into a new
    // collection, because one that already held the letter would fail for that other reason.
    e.lngSecuencia(42);
    Coleccion nada;
    EXPECT_FALSE(e.booBAS_MEM(nada));
}

TEST_F(AnexosEscritos, UnEscritoRepetidoDiceCLS1YNoGraba)
{
    clsRequerimiento e;
    // The module is started in Basque, which is why the message expected below is the Basque one.
    ASSERT_TRUE(arrancar(e, kLectura180(), "E"));
    auto cab = datos(e, {{"CONT_EJERCICIO", qint32(2015)}});
    ASSERT_TRUE(e.booMEM_BAS(*cab, "E", "CABECERA_REQUERIMIENTO", true, false));
    // The same letter inserted again under its own number.
    EXPECT_FALSE(e.booMEM_BAS(*cab, "E", "CABECERA_REQUERIMIENTO", true, false));
    ASSERT_EQ(m_ui->boxes().size(), 1);
    EXPECT_EQ(m_ui->boxes().first().title, QStringLiteral("ZKQ"));
    EXPECT_EQ(m_ui->boxes().first().text, QStringLiteral("Badago zenbaki hori duen idazki bat. Ez da grabatu."));
    EXPECT_EQ(filas("SELECT COUNT(*) FROM DA_REQUERIMIENTO").first().first(), QStringLiteral("1"));

    // Any other failure is the database's own box and false.
    m_ui->clear();
    auto malo = datos(e, {{"CONT_EJERCICIO", qint32(2015)}});
    // The boxes were cleared above, so any box found now belongs to this failure and not to the
    // repeated letter.
    EXPECT_FALSE(e.booMEM_BAS(*malo, "E", "NO_EXISTE", true, false));
    EXPECT_FALSE(m_ui->boxes().isEmpty());
}

// Two letters written at the same time (in one run here; in two copies in
// test_concurrencia) each take their number when they are first stored.
TEST_F(AnexosEscritos, DosEscritosNuevosTomanNumerosDistintosAlGrabar)
{
    // Both records are made before either letter is stored. If the number were fixed at that point
    // both would carry 1, and the second store would fail as a repeated letter; expecting 1 and
    // then 2 shows it is taken at the insert.
    clsRecurso a, b;
    ASSERT_TRUE(arrancar(a));
    auto da = datos(a, {{"RECU_DESCRIPCION", QStringLiteral("Primer acto")}});
    auto db = datos(b, {{"RECU_DESCRIPCION", QStringLiteral("Segundo acto")}});
    ASSERT_TRUE(a.booMEM_BAS(*da, "C", "RECURSO_IDENTIFICACION", true, false));
    ASSERT_TRUE(b.booMEM_BAS(*db, "C", "RECURSO_IDENTIFICACION", true, false));
    EXPECT_EQ(a.lngSecuencia(), 1);
    EXPECT_EQ(b.lngSecuencia(), 2);
    EXPECT_EQ(filas("SELECT SECUENCIA, DESCRIPCION FROM DA_RECURSO ORDER BY SECUENCIA"),
              (QList<QStringList>{{"1", "Primer acto"}, {"2", "Segundo acto"}}));
}

TEST_F(AnexosEscritos, PreparacionParaImprimir)
{
    clsRecurso e;
    ASSERT_TRUE(arrancar(e, kLectura180(), "C"));
    // "ORG" is a marker for the organ's full name, which is compared from a separate QString.
    // These members are read with fromLatin1, so they must stay plain ASCII: the accent in the
    // full name would come out as two characters.
    struct Caso {
        const char* modelo;
        const char* liquidacion;
        const char* organoImpreso;
    };
    const QString organo = QStringLiteral("Hacienda Foral de Zelvora. Servicio de Gestión de Tributos");
    // The cases pair a model with the liquidation mark. Model 208 shows the mark deciding: " s "
    // is taken as S despite blanks and case and prints the organ's name, while "N" leaves the
    // typed "tal cual".
    for (const Caso& c : {Caso{"180", "", "ORG"}, Caso{"200", "S", "ORG"}, Caso{"220", "", "tal cual"},
                          Caso{"208", " s ", "ORG"}, Caso{"208", "N", "tal cual"}}) {
        SCOPED_TRACE(c.modelo);
        auto d = datos(e, {{"RECU_MODELO", QString::fromLatin1(c.modelo)},
                           {"RECU_LIQ_ING_DEV", QString::fromLatin1(c.liquidacion)},
                           {"RECU_AVAL", QStringLiteral(" s")},
                           {"RECU_SEGURO", QStringLiteral("N")},
                           {"RECU_ORGANO", QStringLiteral("tal cual")},
                           {"RECU_PERIODO", QStringLiteral("17")},
                           {"RECU_CONC_IMP", QStringLiteral("Sozietateen gaineko zerga")}});
        // Tratar changes the record in place: " s" becomes the printed cross X, "N" becomes empty,
        // period 17 gains the description "Anual", and the concept given in Basque comes out in
        // Spanish because the language is "C".
        e.Tratar(*d, "C");
        // The pointer taken from the variant is a temporary. The reference stays valid because d
        // still holds the same record, so d must outlive r.
        const Coleccion& r = *d->item("RECURSO").value<ColeccionPtr>();
        EXPECT_EQ(r.item("RECU_ORGANO").toString(), QLatin1String(c.organoImpreso) == QLatin1String("ORG")
                                                         ? organo
                                                         : QString::fromLatin1(c.organoImpreso));
        EXPECT_EQ(r.item("RECU_AVAL").toString(), QStringLiteral("X"));
        EXPECT_EQ(r.item("RECU_SEGURO").toString(), QString());
        EXPECT_EQ(r.item("RECU_PER_DES").toString(), QStringLiteral("Anual"));
        EXPECT_EQ(r.item("RECU_CONC_IMP").toString(), QStringLiteral("Impuesto sobre Sociedades"));
    }
    // A concept that matches none prints empty; the reply's organ is always
    // the organ's name, in the printing language.
    PRINCIPAL::LiberarModulo();
    clsRequerimiento q;
    ASSERT_TRUE(arrancar(q, kLectura180(), "E"));
    // No organ is given in this record, yet CONT_ORGANO is expected to hold the name in Basque
    // after the preparation.
    auto d = datos(q, {{"CONT_CONC_IMP", QStringLiteral("Otro concepto")}, {"CONT_PERIODO", QStringLiteral("1")}});
    q.Tratar(*d, "E");
    const Coleccion& r = *d->item("CONTESTACION").value<ColeccionPtr>();
    EXPECT_EQ(r.item("CONT_CONC_IMP").toString(), QString());
    EXPECT_EQ(r.item("CONT_ORGANO").toString(), QStringLiteral("Zelvorako Foru Ogasuna. Zergak Kudeatzeko Zerbitzua"));
    EXPECT_EQ(r.item("CONT_PER_DES").toString(), QStringLiteral("1. hiruhilekoa"));
}

} // namespace
} // namespace anexos::pruebas
