// The saved-letters list: which letters it shows, its order, the letter it
// returns and its printed listing.

#include "EntornoAnexos.h"

#include "attacheddocs/F_LISTA.h"
#include "attacheddocs/clsRecurso.h"
#include "attacheddocs/clsRequerimiento.h"

#include "objects/clsgestorObjetos.h"
#include "screens/FlexGrid.h"
#include "screens/ImpresoraListado.h"

#include <QProcess>
#include <QPushButton>

namespace anexos::pruebas {
namespace {

class AnexosLista : public EntornoAnexos {
protected:
    // Stores a new letter of the kind of e with its taxpayer; its number.
    int32_t guardar(clsEscrito& e, const QString& nif, const QString& nombre, const QString& periodo)
    {
        const QString o = e.descripcion().strObjeto;
        const QString con = o == QLatin1String("RECURSO") ? QStringLiteral("RECU_REC_") : QStringLiteral("CONT_CON_");
        const QString pre = o == QLatin1String("RECURSO") ? QStringLiteral("RECU_") : QStringLiteral("CONT_");
        auto r = common::newColeccion();
        e.booNuevo(*r);
        auto& obj = PRINCIPAL::objGestorObjetos();
        obj.AsignarValor(o, con + "NIF", nif, *r);
        obj.AsignarValor(o, con + "NOM", nombre, *r);
        obj.AsignarValor(o, pre + "EJERCICIO", QVariant(qint32(2015)), *r);
        obj.AsignarValor(o, pre + "PERIODO", periodo, *r);
        common::Coleccion d;
        d.add(QVariant::fromValue(r), o);
        // Each letter is a new one: a fresh object takes the next number.
        std::unique_ptr<clsEscrito> nueva;
        if (o == QLatin1String("RECURSO"))
            nueva = std::make_unique<clsRecurso>();
        else
            nueva = std::make_unique<clsRequerimiento>();
        const bool recurso = o == QLatin1String("RECURSO");
        EXPECT_TRUE(nueva->booMEM_BAS(d, "C", recurso ? "RECURSO_IDENTIFICACION" : "CABECERA_REQUERIMIENTO", true, false));
        EXPECT_TRUE(nueva->booMEM_BAS(d, "C", recurso ? "RECURSO_REPOSICION" : "CONTESTACION_REQUERIMIENTO", false, false));
        return nueva->lngSecuencia();
    }
    static QStringList columna(const F_LISTA& l, int c)
    {
        QStringList out;
        F_LISTA& m = const_cast<F_LISTA&>(l);
        for (int r = 1; r <= m.controlador().lngFilas(); ++r) out << l.grdLista()->TextMatrix(r, c);
        return out;
    }
};

TEST_F(AnexosLista, FiltroOrdenYEscritoElegido)
{
    clsRequerimiento e;
    ASSERT_TRUE(arrancar(e));
    const int32_t ana = guardar(e, "12345678Z", "GARCIA LOPEZ ANA", "1");
    const int32_t sl = guardar(e, "B48000012", "ARRIAGA ETXEA SL", "6");
    const int32_t comilla = guardar(e, "X1234567L", "O'NEILL BRUNO", "17");

    struct Caso {
        const char* nif;
        QStringList nombres;
    };
    for (const Caso& c : {Caso{"", {"ARRIAGA ETXEA SL", "GARCIA LOPEZ ANA", "O'NEILL BRUNO"}},
                          Caso{"12345678Z", {"GARCIA LOPEZ ANA"}}, Caso{"X' OR '1'='1", {}}}) {
        SCOPED_TRACE(c.nif);
        F_LISTA l;
        l.Inicializar(false, true, false, QString::fromLatin1(c.nif), "Titulo", "C");
        l.show();
        EXPECT_EQ(columna(l, 1), c.nombres);
        const bool hay = !c.nombres.isEmpty();
        for (int i : {0, 1, 2}) EXPECT_EQ(l.cmd(i)->isEnabled(), hay) << i;
        EXPECT_TRUE(l.cmd(3)->isEnabled());
    }

    F_LISTA l;
    l.Inicializar(false, true, false, QString(), "Titulo", "C");
    l.show();
    ASSERT_EQ(l.grdLista()->Cols(), 8);
    EXPECT_EQ(columna(l, 4), (QStringList{"Febrero", "1º trimestre", "Anual"}));
    EXPECT_EQ(l.cmd(1)->text(), QStringLiteral("Ordenar por NIF"));
    // Column 5 shown in Spanish, 6 hidden; column 7 (the number) for replies.
    EXPECT_GT(l.grdLista()->columnWidth(4), 0);
    EXPECT_EQ(l.grdLista()->columnWidth(5), 0);
    EXPECT_GT(l.grdLista()->columnWidth(6), 0);
    // The sort toggle keeps the chosen letter selected.
    l.controlador().SeleccionarFilaGrid(l.grdLista(), 2);  // GARCIA LOPEZ ANA
    l.cmd_Click(1);
    EXPECT_EQ(columna(l, 0), (QStringList{"12345678Z", "B48000012", "X1234567L"}));
    EXPECT_EQ(l.cmd(1)->text(), QStringLiteral("Ordenar por nombre"));
    EXPECT_EQ(l.controlador().lngFilaSeleccionada(), 1);
    l.cmd_Click(2);
    EXPECT_EQ(l.lngSecuencia(), ana);
    (void)sl;
    (void)comilla;

    // Leaving without a choice returns 0.
    F_LISTA salir;
    salir.Inicializar(false, true, false, QString(), "Titulo", "C");
    salir.show();
    salir.cmd_Click(3);
    EXPECT_EQ(salir.lngSecuencia(), 0);
    EXPECT_TRUE(m_ui->boxes().isEmpty()) << m_ui->boxTexts().join(u'|').toStdString();
}

TEST_F(AnexosLista, VaciaEnEuskeraYListadoImpreso)
{
    clsRecurso e;
    ASSERT_TRUE(arrancar(e, kLectura180(), "E"));
    {
        F_LISTA vacia;
        vacia.Inicializar(false, false, true, QString(), "Titulo", "E");
        vacia.show();
        EXPECT_EQ(vacia.controlador().lngFilas(), 0);
        for (int i : {0, 1, 2}) EXPECT_FALSE(vacia.cmd(i)->isEnabled());
    }
    guardar(e, "12345678Z", "GARCIA LOPEZ ANA", "5");
    guardar(e, "B48000012", "ARRIAGA ETXEA SL", "17");
    F_LISTA l;
    l.Inicializar(false, false, true, QString(), "Berraztertzeko errekurtsoa", "E");
    l.show();
    EXPECT_EQ(columna(l, 5), (QStringList{"Urtekoa", "Urtarrila"}));
    EXPECT_EQ(l.grdLista()->columnWidth(4), 0);
    EXPECT_GT(l.grdLista()->columnWidth(5), 0);
    EXPECT_EQ(l.grdLista()->columnWidth(6), 0);  // no number for appeals

    const QString pdf = m_dir.file("lista.pdf");
    auto anterior = screens::setImpresoraListado(std::make_unique<screens::ImpresoraListadoQt>(pdf));
    l.cmd_Click(0);
    screens::setImpresoraListado(std::move(anterior));
    QProcess texto;
    texto.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString impreso = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(impreso.contains("BERRAZTERTZEKO ERREKURTSOAK")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("GORDETAKO IDAZKIAK: 2")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("GARCIA LOPEZ ANA")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("ARRIAGA ETXEA SL")) << impreso.toStdString();
}

} // namespace
} // namespace anexos::pruebas
