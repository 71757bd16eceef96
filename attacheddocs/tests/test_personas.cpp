// The persons window: the host's taxpayer shown and locked, postcodes,
// the person rows and the letter's persons part stored together.

#include "EntornoAnexos.h"

#include "attacheddocs/F_PERSONAS.h"
#include "attacheddocs/clsRecurso.h"
#include "attacheddocs/clsRequerimiento.h"

#include "screens/ctlTextBox.h"
#include "screens/Twips.h"

namespace anexos::pruebas {
namespace {

class AnexosPersonas : public EntornoAnexos {
protected:
    ParametrosPersonas parametros(clsEscrito& e, bool recurso)
    {
        ParametrosPersonas p;
        p.objClase = &e;
        p.strObjeto = e.descripcion().strObjeto;
        p.strIdioma = QStringLiteral("C");
        p.strConPer = recurso ? "PERSONA_RECURRENTE_RECURSO" : "PERSONA_CONTRIBUYENTE_REQ";
        p.strConRep = recurso ? "PERSONA_REPRESENTANTE_RECURSO" : "PERSONA_REPRESENTANTE_REQ";
        p.strConMod = recurso ? "RECURSO_REPOSICION" : "CONTESTACION_REQUERIMIENTO";
        p.strNombre = recurso ? "F_RECU_PERSONAS" : "F_REQ_PERSONAS";
        p.strCabPer = recurso ? "RECU_REC_" : "CONT_CON_";
        p.strCabRep = recurso ? "RECU_REP_" : "CONT_REP_";
        p.booDatosBancarios = recurso;
        p.colRecurrente = e.colContribuyente();
        p.colRepresentante = e.colRepresentante();
        return p;
    }
    static void escribir(F_PERSONAS& f, int i, const QString& texto)
    {
        f.txt(i)->setText(texto);
        f.txt_LostFocus(i);
    }
};

TEST_F(AnexosPersonas, CodigosPostales)
{
    struct Caso {
        const char* texto;
        bool ok;
        const char* codigo;
    };
    for (const Caso& c : {Caso{"", true, ""}, Caso{"5", true, "00005"}, Caso{"48", true, "00048"},
                          Caso{" 480 ", true, "00480"}, Caso{"48001", true, "48001"}, Caso{"0", true, ""},
                          Caso{"00000", true, ""}, Caso{"48A", false, ""}, Caso{"480011", false, ""},
                          Caso{"4 8", false, ""}}) {
        QString codigo = QStringLiteral("previo");
        EXPECT_EQ(F_PERSONAS::booCodigoPostal(QString::fromLatin1(c.texto), codigo), c.ok) << c.texto;
        if (c.ok) {
            EXPECT_EQ(codigo, QLatin1String(c.codigo)) << c.texto;
        }
    }
}

TEST_F(AnexosPersonas, ElRecurrenteDelAnfitrionSeGuardaConSuCuentaYSeVuelveAMostrar)
{
    clsRecurso e;
    ASSERT_TRUE(arrancar(e));
    e.AsignarNIF(false, QStringLiteral("B48000012"));
    e.AsignarNombre(false, QStringLiteral("ONEILL ETXEA SL"));
    PRINCIPAL::CrearColeccionPersona(*e.colContribuyente());
    {
        F_PERSONAS f;
        f.Inicializar(parametros(e, true), true);
        f.show();
        EXPECT_EQ(f.txt(4)->Text(), QStringLiteral("B48000012")) << m_ui->boxTexts().join(u'|').toStdString();
        EXPECT_FALSE(f.txt(4)->isEnabled());
        EXPECT_EQ(f.txt(5)->Text(), QStringLiteral("ONEILL ETXEA SL"));
        EXPECT_TRUE(f.txt(14)->Text().isEmpty());
        EXPECT_TRUE(f.txt(0)->isVisible());
        escribir(f, 6, QStringLiteral("CALLE MAYOR"));
        escribir(f, 9, QStringLiteral("5"));
        EXPECT_EQ(f.txt(9)->Text(), QStringLiteral("00005"));
        escribir(f, 10, QStringLiteral("BILBAO"));
        escribir(f, 11, QStringLiteral("ZELVORA"));
        escribir(f, 14, QStringLiteral("1234567l"));  // completed to nine
        EXPECT_EQ(f.txt(14)->Text(), QStringLiteral("01234567L"));
        escribir(f, 15, QStringLiteral("REPRESENTANTE DARCY"));
        escribir(f, 16, QStringLiteral("PLAZA NUEVA"));
        escribir(f, 19, QStringLiteral("48001"));
        escribir(f, 20, QStringLiteral("BILBAO"));
        escribir(f, 21, QStringLiteral("ZELVORA"));
        for (auto [i, t] : {std::pair{0, "2100"}, std::pair{1, "0418"}, std::pair{2, "45"}, std::pair{3, "0200051332"}})
            escribir(f, i, QString::fromLatin1(t));
        f.cmd_Click(0);
        EXPECT_TRUE(f.booAceptar) << m_ui->boxTexts().join(u'|').toStdString();
    }
    EXPECT_EQ(filas("SELECT NIF, NOM, CPO FROM DA_PERSONAS ORDER BY NIF"),
              (QList<QStringList>{{"01234567L", "REPRESENTANTE DARCY", "48001"},
                                  {"B48000012", "ONEILL ETXEA SL", "00005"}}));
    EXPECT_EQ(filas("SELECT REC_NIF, REC_CPO, REP_NIF, REC_NUMCTA, REC_CODIBAN_1 FROM DA_RECURSO"),
              (QList<QStringList>{{"B48000012", "00005", "01234567L", "0200051332", "ES91"}}));
    EXPECT_FALSE(e.booPrimeraVez());
    {
        // Stored now: the window shows the letter, still with the box locked.
        F_PERSONAS f;
        f.Inicializar(parametros(e, true), false);
        f.show();
        EXPECT_EQ(f.txt(6)->Text(), QStringLiteral("CALLE MAYOR"));
        EXPECT_EQ(f.txt(15)->Text(), QStringLiteral("REPRESENTANTE DARCY"));
        EXPECT_FALSE(f.txt(4)->isEnabled());
        // A postcode that is none is refused and nothing changes.
        escribir(f, 19, QStringLiteral("48A01"));
        m_ui->clear();
        f.cmd_Click(0);
        EXPECT_FALSE(f.booAceptar);
        ASSERT_EQ(m_ui->boxes().size(), 1);
        EXPECT_EQ(m_ui->boxes().first().text, QStringLiteral("El código postal debe tener cinco cifras."));
        // The person stored is updated, not added again.
        escribir(f, 19, QStringLiteral("48002"));
        escribir(f, 5, QStringLiteral("NUEVO NOMBRE SL"));
        f.cmd_Click(0);
        EXPECT_TRUE(f.booAceptar);
    }
    EXPECT_EQ(filas("SELECT NOM FROM DA_PERSONAS WHERE NIF = 'B48000012'"), QList<QStringList>{{"NUEVO NOMBRE SL"}});
    EXPECT_EQ(filas("SELECT COUNT(*) FROM DA_RECURSO"), QList<QStringList>{{"1"}});
}

TEST_F(AnexosPersonas, SinDatosBancariosLaVentanaEsMasCortaYUnaValidacionFallidaNoGuarda)
{
    clsRequerimiento e;
    ASSERT_TRUE(arrancar(e));
    F_PERSONAS f;
    f.Inicializar(parametros(e, false), true);
    f.show();
    EXPECT_FALSE(f.txt(0)->isVisible());
    EXPECT_EQ(f.height(), screens::twips::px(5655) - screens::twips::px(450));
    EXPECT_TRUE(f.txt(4)->isEnabled());  // the host gave no taxpayer
    escribir(f, 4, QStringLiteral("12345678A"));
    f.cmd_Click(0);
    EXPECT_FALSE(f.booAceptar);
    ASSERT_FALSE(m_ui->boxes().isEmpty());
    EXPECT_TRUE(m_ui->boxes().first().text.startsWith(QStringLiteral("El NIF no es correcto")));
    EXPECT_EQ(filas("SELECT COUNT(*) FROM DA_PERSONAS"), QList<QStringList>{{"0"}});
    EXPECT_EQ(filas("SELECT COUNT(*) FROM DA_REQUERIMIENTO"), QList<QStringList>{{"0"}});
}

} // namespace
} // namespace anexos::pruebas
