// Payment forms of form-115 returns: the direct-debit test, the notice, the
// change dialog and the two messages, with the bank data stored in a real
// user database.

#include "submission/F_AVISOFORMAPAGO.h"
#include "submission/F_CAMBIARFP.h"
#include "submission/FormaPago.h"

#include "common/clsGesMSG.h"
#include "platform/Folders.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace submission;
namespace sql = platform::sql;

namespace {

// The account store over the user database's form-115 returns.
class AlmacenSqlite : public iDatosBanco {
public:
    explicit AlmacenSqlite(sql::Database& db) : m_db(db) {}
    bool booFallar = false;
    bool booMEM_BAS(const DatosBanco& d) override {
        if (booFallar) {
            platform::msgBox(QStringLiteral("Base de datos bloqueada"), platform::MsgButtons::Ok,
                             platform::MsgIcon::Information, QStringLiteral("MEM->BAS"));
            return false;
        }
        return m_db.exec(QStringLiteral("UPDATE DECLARACION_115 SET NUMCUENTA = ?, ENTIDAD = ?, DIGCONTROL = ?, "
                                        "SUCURSAL = ?, CODIBAN = ? WHERE NIF = ? AND EJERCICIO = ? AND PERIODO = ? "
                                        "AND CONTADOR = ?"),
                         {d.strCuenta, d.strEntidad, d.strDC, d.strSucursal, d.strCodigoIBAN, d.strNif,
                          d.lngEjercicio, d.strPeriodo, d.lngContador}) &&
               m_db.changes() == 1;
    }

private:
    sql::Database& m_db;
};

class Gestor : public iGesFormaPago {
public:
    QString idioma = QStringLiteral("C");
    iDatosBanco* almacen = nullptr;
    QString strIdioma() const override { return idioma; }
    iDatosBanco* objGrabDatosBanco() override { return almacen; }
};

class FormaPagoTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString copia = dir.file(QStringLiteral("usuario.db"));
        ASSERT_TRUE(QFile::copy(QDir(platform::programFolder()).filePath(QStringLiteral("TRV180W15VB.MDB")), copia));
        ASSERT_TRUE(db.open(copia, sql::OpenMode::Shared));
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO DECLARACION_115 (NIF, EJERCICIO, PERIODO, CONTADOR, ENTIDAD, "
                                           "SUCURSAL, DIGCONTROL, NUMCUENTA, CODIBAN) VALUES ('12345678Z', 2026, '1T', "
                                           "7, '', '', '', '', '')")));
        gestor.almacen = &almacen;
        aviso.objGesPresentacion = &gestor;
        aviso.strNif = QStringLiteral("12345678Z");
        aviso.lngEjercicio = 2026;
        aviso.strPeriodo = QStringLiteral("1T");
        aviso.lngContador = 7;
        aviso.strModelo = QStringLiteral("115");
        aviso.booCodigoIBAN = true;
        aviso.strCodigoIBAN = QStringLiteral("ES9121000418450200051332");
        aviso.booDomiciliacion = true;
    }

    QStringList guardado() {
        auto st = db.prepare(QStringLiteral("SELECT ENTIDAD, SUCURSAL, DIGCONTROL, NUMCUENTA, CODIBAN FROM "
                                            "DECLARACION_115 WHERE CONTADOR = 7"));
        QStringList r;
        if (st.next())
            for (int i = 0; i < 5; ++i) r << st.value(i).toString();
        st.reset();
        return r;
    }

    // Runs the step inside the change dialog once it is open.
    void enElCambio(std::function<void(F_CAMBIARFP&)> paso) {
        QTimer::singleShot(0, &aviso, [this, paso] {
            ASSERT_TRUE(aviso.frmCambio());
            paso(*aviso.frmCambio());
            if (aviso.frmCambio() && aviso.frmCambio()->isVisible()) aviso.frmCambio()->cmd(1)->click();
        });
        aviso.Cmd(1)->click();
    }

    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    sql::Database db;
    AlmacenSqlite almacen{db};
    Gestor gestor;
    F_AVISOFORMAPAGO aviso;
};

} // namespace

TEST(FormaPago, DomiciliacionUnSoloCriterio) {
    struct Caso { const char* e; const char* s; const char* dc; const char* c; const char* iban; bool domi; };
    const Caso casos[] = {
        {"0001", "", "", "", "", true},
        {"0000", "0418", "45", "0200051332", "", true},
        {"0000", "0000", "00", "0000000000", "", false},
        {"", "", "", "", "", false},
        {"", "", "", "", "ES9121000418450200051332", true},
        {"", "", "", "", "ES91", false},
        {"  ", "", "", "", " ES00 0000 0000 0000 0000 0000 ", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(booEsDomiciliacion(c.e, c.s, c.dc, c.c, c.iban), c.domi) << c.e << c.iban;
}

TEST(FormaPago, CuentaComoLaMuestraElAviso) {
    EXPECT_EQ(strCuentaAviso(true, "ES9121000418450200051332", {}, {}, {}, {}), "ES91 2100 0418 4502 0005 1332");
    EXPECT_EQ(strCuentaAviso(true, "ES912100", {}, {}, {}, {}), "ES91 2100    ");
    EXPECT_EQ(strCuentaAviso(false, {}, " 2100", "0418 ", "", "0200051332"), "2100-0418--0200051332");
}

TEST(FormaPago, MensajesDeLaPresentacion) {
    platform::ScopedRecordingUi ui;
    sql::Database defs;
    ASSERT_TRUE(defs.open(QDir(platform::programFolder()).filePath(QStringLiteral("TRV180R15.MDB")),
                          sql::OpenMode::ReadOnly));
    common::clsGesMSG msg;
    msg.strTabla = QStringLiteral("PRESENTACION_MENSAJES");
    ASSERT_TRUE(msg.booCargar(defs));
    const QString m1 = msg.strMensaje("M_MENSAJE1"), m2 = msg.strMensaje("M_MENSAJE2");
    EXPECT_EQ(strMensajeDomiciliacionCartaPago(&msg, 3, 0), m1 + "3\r\n");
    EXPECT_EQ(strMensajeDomiciliacionCartaPago(&msg, 0, 2), m2 + "2");
    EXPECT_EQ(strMensajeDomiciliacionCartaPago(&msg, 3, 2), m1 + "3\r\n" + m2 + "2");

    QWidget ventana;
    ventana.hide();
    bool cancelado = true;
    MostrarMensajeDomiciliacionCartaPago(&msg, 0, 0, cancelado, &ventana);
    EXPECT_FALSE(cancelado);
    EXPECT_TRUE(ui->boxes().isEmpty());
    EXPECT_TRUE(ventana.isVisible());

    ui->queueAnswer(platform::MsgResult::Cancel);
    MostrarMensajeDomiciliacionCartaPago(&msg, 1, 1, cancelado, &ventana);
    EXPECT_TRUE(cancelado);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().at(0).title, msg.strMensaje("M_MENTITULO"));

    ui->clear();
    MostrarMensajeSinOpcionCambioFP(&msg, "  M_MENSAJE3 ");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().at(0).text, msg.strMensaje("M_MENSAJE3"));
    EXPECT_EQ(ui->boxes().at(0).title, msg.strMensaje("M_MENTITULO2"));
}

TEST_F(FormaPagoTest, IdiomasYPresentacion) {
    struct Caso { const char* idioma; bool cas; };
    for (const Caso& c : {Caso{"C", true}, Caso{"c", false}, Caso{"E", false}, Caso{"", false}}) {
        gestor.idioma = c.idioma;
        aviso.Cargar();
        EXPECT_EQ(aviso.windowTitle(), c.cas ? "Forma de Pago" : "Ordainketa Mota") << c.idioma;
    }
    aviso.objGesPresentacion = nullptr;
    aviso.booDomiciliacion = false;
    aviso.booNoCambiarFP = true;
    aviso.show();
    EXPECT_EQ(aviso.windowTitle(), "Forma de Pago");
    EXPECT_EQ(aviso.Lbl(1)->text(), "Carta de Pago");
    EXPECT_FALSE(aviso.Lbl(2)->isVisible());
    EXPECT_TRUE(aviso.Lbl(3)->isVisible());
    EXPECT_FALSE(aviso.Cmd(1)->isEnabled());
}

TEST_F(FormaPagoTest, AceptarGuardaYSoloCierraSiSeGuardo) {
    aviso.show();
    EXPECT_EQ(aviso.Lbl(2)->text(), "ES91 2100 0418 4502 0005 1332");

    // A store that fails keeps the notice open and stores nothing.
    almacen.booFallar = true;
    aviso.Cmd(0)->click();
    EXPECT_TRUE(aviso.isVisible());
    EXPECT_FALSE(aviso.booAceptar);
    EXPECT_EQ(guardado().at(4), "");
    EXPECT_EQ(ui->boxTexts(), QStringList{"Base de datos bloqueada"});

    // No store at all: said so, still open.
    gestor.almacen = nullptr;
    aviso.Cmd(0)->click();
    EXPECT_TRUE(aviso.isVisible());
    EXPECT_EQ(ui->boxes().size(), 2);

    gestor.almacen = &almacen;
    almacen.booFallar = false;
    aviso.Cmd(0)->click();
    EXPECT_FALSE(aviso.isVisible());
    EXPECT_TRUE(aviso.booAceptar);
    EXPECT_FALSE(aviso.booModificado);
    EXPECT_EQ(guardado().at(4), "ES9121000418450200051332");
}

TEST_F(FormaPagoTest, CambioAceptadoYLuegoCancelarOAceptar) {
    aviso.show();
    // Change to payment letter, then cancel the notice: nothing stored.
    enElCambio([](F_CAMBIARFP& c) {
        c.Opt(1)->click();
        EXPECT_TRUE(c.Txt(5)->text().isEmpty());
        c.cmd(0)->click();
    });
    EXPECT_TRUE(aviso.booModificado);
    EXPECT_FALSE(aviso.booDomiciliacion);
    EXPECT_TRUE(aviso.strCodigoIBAN.isEmpty());
    EXPECT_EQ(aviso.Lbl(1)->text(), "Carta de Pago");
    EXPECT_TRUE(aviso.isVisible());
    aviso.Cmd(2)->click();
    EXPECT_FALSE(aviso.booAceptar);
    EXPECT_TRUE(aviso.booModificado);
    EXPECT_EQ(guardado().at(4), "");

    // A new showing starts unmodified; a change cancelled changes nothing.
    aviso.booDomiciliacion = true;
    aviso.strCodigoIBAN = "ES9121000418450200051332";
    aviso.show();
    EXPECT_FALSE(aviso.booModificado);
    enElCambio([](F_CAMBIARFP& c) { c.cmd(1)->click(); });
    EXPECT_FALSE(aviso.booModificado);
    EXPECT_EQ(aviso.strCodigoIBAN, "ES9121000418450200051332");

    // Change to another account, then accept: the new IBAN is stored.
    enElCambio([](F_CAMBIARFP& c) {
        EXPECT_EQ(c.Txt(4)->text(), "91");
        c.Txt(4)->setText("42");
        c.Txt(5)->setText("0001");
        c.Txt(9)->setText("1332");
        c.cmd(0)->click();
    });
    // 0001 0418 45 0200051332 fails the domestic check: still the old one.
    EXPECT_FALSE(aviso.booModificado);
    enElCambio([](F_CAMBIARFP& c) {
        c.Txt(4)->setText("09");
        c.Txt(5)->setText("0001");
        c.Txt(6)->setText("0418");
        c.Txt(7)->setText("1502");
        c.Txt(8)->setText("0005");
        c.Txt(9)->setText("1332");
        c.cmd(0)->click();
    });
    ASSERT_TRUE(aviso.booModificado);
    aviso.Cmd(0)->click();
    EXPECT_TRUE(aviso.booAceptar);
    EXPECT_EQ(guardado().at(4), "ES0900010418150200051332");
}

TEST(CambioFormaPago, ModoIBAN) {
    platform::ScopedRecordingUi ui;
    F_CAMBIARFP c;
    c.booCodigoIBAN = true;
    c.booDomiciliacion = true;
    c.strEntidad = "2100";
    c.strCodigoIBAN = "DE91 2100 0418 4502 0005 1332";  // not 24 long: boxes start empty
    c.show();
    EXPECT_TRUE(c.Txt(4)->text().isEmpty());
    EXPECT_FALSE(c.Txt(0)->isVisible());
    EXPECT_TRUE(c.fraIBAN()->isVisible());
    c.hide();

    // Another country's IBAN shows behind "ES" and is rebuilt with it.
    c.strCodigoIBAN = "DE9121000418450200051332";
    c.show();
    EXPECT_EQ(c.Txt(4)->text(), "91");
    c.cmd(0)->click();
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(c.strCodigoIBAN, "ES9121000418450200051332");
    EXPECT_EQ(c.strEntidad, "2100");  // domestic fields pass through

    // Empty boxes: refused, open; then Cancel leaves booAceptar false.
    c.strCodigoIBAN.clear();
    c.show();
    c.cmd(0)->click();
    EXPECT_TRUE(c.isVisible());
    EXPECT_TRUE(c.booAceptar);
    EXPECT_EQ(c.strCodigoIBAN, "ES");
    EXPECT_EQ(ui->boxTexts(), QStringList{"Código IBAN incorrecto"});
    c.cmd(1)->click();
    EXPECT_FALSE(c.booAceptar);
    EXPECT_FALSE(c.isVisible());

    // Opened with payment letter: boxes disabled with the stored IBAN;
    // direct debit enables them as they are; payment letter empties them.
    c.booDomiciliacion = false;
    c.strCodigoIBAN = "ES9121000418450200051332";
    c.show();
    EXPECT_FALSE(c.Txt(5)->isEnabled());
    EXPECT_FALSE(c.cmdL()->isEnabled());
    c.Opt(0)->click();
    EXPECT_TRUE(c.Txt(5)->isEnabled());
    EXPECT_EQ(c.Txt(5)->text(), "2100");
    c.Opt(1)->click();
    EXPECT_TRUE(c.Txt(5)->text().isEmpty());
    c.cmd(0)->click();
    EXPECT_FALSE(c.isVisible());
    EXPECT_FALSE(c.booDomiciliacion);
    EXPECT_TRUE(c.strCodigoIBAN.isEmpty() && c.strEntidad.isEmpty());
}

TEST(CambioFormaPago, ModoNacional) {
    platform::ScopedRecordingUi ui;
    F_CAMBIARFP c;
    c.booDomiciliacion = true;
    c.strCodigoIBAN = "ES9121000418450200051332";
    c.strEntidad = "0000";
    c.strSucursal = "0418";
    c.strDC = "15";
    c.strCuenta = "0200051332";
    c.show();
    EXPECT_FALSE(c.fraIBAN()->isVisible());
    c.cmd(0)->click();
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(ui->boxTexts(), QStringList{"Datos Bancarios Incorrectos"});

    // Entity typed as "1": checked and returned as 0001.
    c.Txt(0)->setText("1");
    c.Txt(0)->insert("x");  // letters are not taken
    c.cmd(0)->click();
    EXPECT_FALSE(c.isVisible());
    EXPECT_TRUE(c.booAceptar);
    EXPECT_EQ(c.strEntidad, "0001");
    EXPECT_EQ(c.strCuenta, "0200051332");
    EXPECT_EQ(c.strCodigoIBAN, "ES9121000418450200051332");  // passes through
}
