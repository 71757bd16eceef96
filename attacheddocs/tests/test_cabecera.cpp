// The header windows: the organ, the linked concept, year and period lists,
// the header stored and shown again, the appeal's organ rule.

#include "EntornoAnexos.h"

#include "attacheddocs/F_CABECERA.h"
#include "attacheddocs/clsGestorPeriodos.h"
#include "attacheddocs/clsRecurso.h"
#include "attacheddocs/clsRectificacion.h"
#include "attacheddocs/clsRequerimiento.h"
#include "objects/clsgestorObjetos.h"

#include "platform/Clock.h"
#include "screens/Twips.h"
#include "screens/ctlTextBox.h"

#include <QCheckBox>
#include <functional>
#include <QComboBox>
#include <QTest>

namespace anexos::pruebas {
namespace {

class AnexosCabecera : public EntornoAnexos2015 {
protected:
    // A box the screen manager disabled (the box keeps its own flag).
    static bool habilitada(screens::ctlTextBox* b) { return b->property("Enabled").toBool(); }
    // What the organ box gives back to be stored: its letters as the stored
    // texts can hold them, each in the case the definitions give it.
    const QString kOrganoCaja = QStringLiteral("Hacienda Foral de Zelvora. Servicio de Gestion de Tributos");
    const QString kOrgano = QStringLiteral("Hacienda Foral de Zelvora. Servicio de Gestión de Tributos");
};

TEST_F(AnexosCabecera, ListasEnlazadasYCabeceraGuardadaYMostrada)
{
    clsRequerimiento e;
    ASSERT_TRUE(arrancar(e));
    {
        F_CABECERA f(F_CABECERA::Tipo::Requerimiento);
        f.Inicializar(e, "C", "180", true);
        f.show();
        EXPECT_EQ(f.txt(0)->Text(), kOrgano);
        EXPECT_FALSE(habilitada(f.txt(0)));
        // Model 180's concept, this year, the year's only period: no click.
        EXPECT_EQ(f.cbo(0)->currentIndex(), 1);
        EXPECT_EQ(f.strModelo(), QStringLiteral("180"));
        EXPECT_EQ(f.strConcepto(), f.cbo(0)->currentText());
        EXPECT_EQ(f.strEjercicio(), QStringLiteral("2015"));
        EXPECT_EQ(f.strPeriodo(), QStringLiteral("17"));
        // Another concept: its model, its years (keeping the year), periods.
        f.cbo(0)->setCurrentIndex(0);
        EXPECT_EQ(f.strModelo(), QStringLiteral("115"));
        EXPECT_EQ(f.strEjercicio(), QStringLiteral("2015"));
        EXPECT_EQ(f.cbo(2)->count(), 16);
        EXPECT_EQ(f.strPeriodo(), QStringLiteral("1"));
        f.cbo(1)->setCurrentIndex(0);
        EXPECT_EQ(f.strEjercicio(), QStringLiteral("2014"));
        f.cbo(2)->setCurrentIndex(5);  // February
        EXPECT_EQ(f.strPeriodo(), QStringLiteral("6"));
        // The requirement's number is mandatory: nothing stored without it.
        f.cmd_Click(0);
        EXPECT_FALSE(f.booAceptar);
        EXPECT_TRUE(filas("SELECT * FROM DA_REQUERIMIENTO").isEmpty());
        // Typed through the box: an apostrophe is kept as typed.
        QTest::keyClicks(f.txt(2)->txt(), QStringLiteral("r'2015/77"));
        m_ui->clear();
        f.cmd_Click(0);
        EXPECT_TRUE(f.booAceptar) << m_ui->boxTexts().join(u'|').toStdString();
    }
    EXPECT_EQ(filas("SELECT MODELO, EJERCICIO, PERIODO, NUM_REQ, ORGANO FROM DA_REQUERIMIENTO"),
              (QList<QStringList>{{"115", "2014", "6", "R'2015/77", kOrganoCaja}}));
    {
        // Shown again: the stored model wins over the caller's; the organ
        // reads as it did.
        F_CABECERA f(F_CABECERA::Tipo::Requerimiento);
        f.Inicializar(e, "C", "180", false);
        f.show();
        EXPECT_EQ(f.txt(0)->Text(), kOrgano);
        EXPECT_EQ(f.strModelo(), QStringLiteral("115"));
        EXPECT_EQ(f.cbo(0)->currentIndex(), 0);
        EXPECT_EQ(f.cbo(1)->currentText(), QStringLiteral("2014"));
        EXPECT_EQ(f.cbo(2)->currentText(), QStringLiteral("Febrero"));
        EXPECT_EQ(f.txt(2)->Text(), QStringLiteral("R'2015/77"));
        f.cbo(1)->setCurrentIndex(2);
        f.cmd_Click(0);
        EXPECT_TRUE(f.booAceptar);
    }
    EXPECT_EQ(filas("SELECT EJERCICIO, PERIODO FROM DA_REQUERIMIENTO"), (QList<QStringList>{{"2016", "6"}}));
}

TEST_F(AnexosCabecera, OrganoDelRecursoSegunElModeloYSinEjercicio)
{
    clsRecurso e;
    ASSERT_TRUE(arrancar(e));
    {
        F_CABECERA f(F_CABECERA::Tipo::Identificacion);
        f.Inicializar(e, "C", "200", true);
        f.show();
        EXPECT_TRUE(f.txt(0)->Text().isEmpty());
        EXPECT_TRUE(habilitada(f.txt(0)));
        f.chk(3)->setChecked(true);
        EXPECT_TRUE(f.txt(0)->Text().isEmpty());
        f.chk(0)->setChecked(true);
        EXPECT_EQ(f.txt(0)->Text(), kOrgano);
        EXPECT_FALSE(habilitada(f.txt(0)));
        f.chk(0)->setChecked(false);
        EXPECT_TRUE(habilitada(f.txt(0)));
        EXPECT_EQ(f.txt(0)->Text(), kOrgano);
        // Two acts marked: the appeal refuses it.
        f.chk(0)->setChecked(true);
        f.cmd_Click(0);
        EXPECT_FALSE(f.booAceptar);
        f.chk(3)->setChecked(false);
        f.chk(0)->setChecked(true);
        m_ui->clear();
        f.cmd_Click(0);
        EXPECT_TRUE(f.booAceptar) << m_ui->boxTexts().join(u'|').toStdString();
    }
    EXPECT_EQ(filas("SELECT MODELO, LIQ_ING_DEV, VALORACION FROM DA_RECURSO"), (QList<QStringList>{{"200", "S", "N"}}));
    {
        // Model 180: the organ filled at once and locked.
        clsRecurso otro;
        F_CABECERA f(F_CABECERA::Tipo::Identificacion);
        otro.objPeriodo(std::shared_ptr<clsGestorPeriodos>(e.objPeriodo(), [](clsGestorPeriodos*) {}));
        f.Inicializar(otro, "C", "180", true);
        f.show();
        EXPECT_EQ(f.txt(0)->Text(), kOrgano);
        EXPECT_FALSE(habilitada(f.txt(0)));
        // Filling the rest leaves the locked organ as it reads.
        f.chk(0)->setChecked(true);
        f.txt(1)->setText(QStringLiteral("EXP-2016-00042"));
        f.txt_LostFocus(1);
        EXPECT_EQ(f.txt(1)->Text(), QStringLiteral("EXP-2016-00042"));
        EXPECT_EQ(f.txt(0)->Text(), kOrgano);
    }
    {
        // The appeal's persons come first, so its row exists, without an
        // organ, when the identification opens: the organ is still shown,
        // locked, and stored with the identification.
        clsRecurso otro;
        otro.objPeriodo(std::shared_ptr<clsGestorPeriodos>(e.objPeriodo(), [](clsGestorPeriodos*) {}));
        auto r = common::newColeccion();
        ASSERT_TRUE(otro.booNuevo(*r));
        PRINCIPAL::objGestorObjetos().AsignarValor("RECURSO", "RECU_REC_NIF", QStringLiteral("12345678Z"), *r);
        PRINCIPAL::objGestorObjetos().AsignarValor("RECURSO", "RECU_REC_NOM", QStringLiteral("GARCIA LOPEZ ANA"), *r);
        common::Coleccion d;
        d.add(QVariant::fromValue(r), QStringLiteral("RECURSO"));
        ASSERT_TRUE(otro.booMEM_BAS(d, "C", "PERSONA_RECURRENTE_RECURSO", true, true));
        ASSERT_TRUE(otro.booMEM_BAS(d, "C", "RECURSO_REPOSICION", true, false));
        F_CABECERA f(F_CABECERA::Tipo::Identificacion);
        f.Inicializar(otro, "C", "180", false);
        f.show();
        EXPECT_EQ(f.txt(0)->Text(), kOrgano);
        EXPECT_FALSE(habilitada(f.txt(0)));
        f.chk(2)->setChecked(true);
        m_ui->clear();
        f.cmd_Click(0);
        EXPECT_TRUE(f.booAceptar) << m_ui->boxTexts().join(u'|').toStdString();
        EXPECT_EQ(filas("SELECT ORGANO FROM DA_RECURSO WHERE SECUENCIA = " + QString::number(otro.lngSecuencia())),
                  (QList<QStringList>{{kOrganoCaja}}));
        // Opened again, the locked organ reads as it read the first time,
        // and is stored as before; an organ stored under another name keeps
        // it.
        struct Caso {
            QString guardado, mostrado;
        };
        for (const Caso& c : {Caso{kOrganoCaja, kOrgano}, Caso{"Servicio de Tributos", "Servicio de Tributos"}}) {
            SCOPED_TRACE(c.guardado.toStdString());
            sql("UPDATE DA_RECURSO SET ORGANO = ? WHERE SECUENCIA = ?", {c.guardado, otro.lngSecuencia()});
            F_CABECERA g(F_CABECERA::Tipo::Identificacion);
            g.Inicializar(otro, "C", "180", false);
            g.show();
            EXPECT_EQ(g.txt(0)->Text(), c.mostrado);
            EXPECT_FALSE(habilitada(g.txt(0)));
            m_ui->clear();
            g.cmd_Click(0);
            EXPECT_TRUE(g.booAceptar) << m_ui->boxTexts().join(u'|').toStdString();
            EXPECT_EQ(filas("SELECT ORGANO FROM DA_RECURSO WHERE SECUENCIA = " + QString::number(otro.lngSecuencia())),
                      (QList<QStringList>{{c.guardado}}));
        }
    }
    {
        clsRequerimiento sin;
        sin.objPeriodo(std::shared_ptr<clsGestorPeriodos>(e.objPeriodo(), [](clsGestorPeriodos*) {}));
        sin.booSinEjercicioyPeriodo(true);
        F_CABECERA f(F_CABECERA::Tipo::Requerimiento);
        f.Inicializar(sin, "E", "180", true);
        f.show();
        EXPECT_FALSE(f.cbo(1)->isVisible());
        EXPECT_FALSE(f.cbo(2)->isVisible());
        EXPECT_EQ(f.height(), screens::twips::px(2600));
    }
}

// What a header takes from the definition rows (the organ, the concept) is
// stored with each letter in the case the rows give it, in every header and
// language: the folding to the stored letters never turns a lower-case
// letter into a capital.
TEST_F(AnexosCabecera, LosTextosDeLasDefinicionesConservanSusMinusculas)
{
    struct Caso {
        F_CABECERA::Tipo tipo;
        std::function<std::unique_ptr<clsEscrito>()> crear;
        QString lectura, modelo, tabla;
    };
    const QList<Caso> casos{
        {F_CABECERA::Tipo::Requerimiento, [] { return std::make_unique<clsRequerimiento>(); }, kLectura180(), "180",
         "DA_REQUERIMIENTO"},
        {F_CABECERA::Tipo::Rectificacion, [] { return std::make_unique<clsRectificacion>(); }, kLectura115(), "115",
         "DA_RECTIFICACION"},
        {F_CABECERA::Tipo::Identificacion, [] { return std::make_unique<clsRecurso>(); }, kLectura180(), "180",
         "DA_RECURSO"},
    };
    // Each letter of the row's text as stored: the same, or a plain letter
    // of the same case for one the stored texts cannot hold.
    auto mismoCaso = [](const QString& fila, const QString& guardado) {
        if (fila.size() != guardado.size()) return false;
        for (qsizetype i = 0; i < fila.size(); ++i) {
            const QChar f = fila.at(i), g = guardado.at(i);
            if (f.unicode() < 128 ? f != g : (f.isLower() != g.isLower() || f.isUpper() != g.isUpper())) return false;
        }
        return true;
    };
    for (const Caso& c : casos) {
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(c.tabla.toStdString() + idioma);
            std::unique_ptr<clsEscrito> e = c.crear();
            ASSERT_TRUE(arrancar(*e, c.lectura, QString::fromLatin1(idioma)));
            const QString organo = e->objPeriodo()->strDescripcionOrgano(QString::fromLatin1(idioma));
            QString concepto;
            {
                F_CABECERA f(c.tipo);
                f.Inicializar(*e, QString::fromLatin1(idioma), c.modelo, true);
                f.show();
                if (c.tipo == F_CABECERA::Tipo::Requerimiento) QTest::keyClicks(f.txt(2)->txt(), QStringLiteral("R1"));
                if (c.tipo == F_CABECERA::Tipo::Identificacion) f.chk(0)->setChecked(true);
                concepto = f.cbo(0)->currentText();
                m_ui->clear();
                f.cmd_Click(0);
                ASSERT_TRUE(f.booAceptar) << m_ui->boxTexts().join(u'|').toStdString();
            }
            const QList<QStringList> guardado =
                filas("SELECT ORGANO, CONC_IMP FROM " + c.tabla + " ORDER BY SECUENCIA DESC LIMIT 1");
            ASSERT_EQ(guardado.size(), 1);
            EXPECT_FALSE(organo.isEmpty());
            EXPECT_TRUE(mismoCaso(organo, guardado.first().at(0))) << guardado.first().at(0).toStdString();
            EXPECT_TRUE(mismoCaso(concepto, guardado.first().at(1))) << guardado.first().at(1).toStdString();
            PRINCIPAL::LiberarModulo();
        }
    }
}

} // namespace
} // namespace anexos::pruebas
