// The NIF change: the three cases (unused, known person, duplicate), every
// table that holds the NIF following it, all or nothing, and the dialog's
// own refusals.

#include "test_perceptores_entorno.h"

#include "recipients/F_NIF.h"
#include "recipients/clsModNifPrivada.h"
#include "shell/Mensajes.h"

#include "platform/testsupport/Esperas.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <sqlite3.h>

namespace {

// Valid NIFs: the letter is the number's remainder by 23.
const QString kDecl = QStringLiteral("72345678Y");
const QString kPerc = QStringLiteral("30567891V");
const QString kOtro = QStringLiteral("16432789W");
const QString kNuevo = QStringLiteral("45123987B");

class CambioNif : public EntornoPerceptores {
protected:
    void SetUp() override
    {
        EntornoPerceptores::SetUp();
        auto& db = bd();
        ASSERT_TRUE(db.exec("INSERT INTO PERSONAS (NIF, NOMBRE, VIA) VALUES (?, 'ARANA BENGOA IKER', 'O''DONNELL'), "
                            "(?, 'GOITIA LARRAÑAGA MIREN', 'MAYOR'), (?, 'OTRO PERCEPTOR', NULL)",
                            {kDecl, kPerc, kOtro}));
        ASSERT_TRUE(db.exec("INSERT INTO DECLARANTE (NIF) VALUES (?)", {kDecl}));
        ASSERT_TRUE(db.exec("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, MARCA) "
                            "VALUES (?, 2, ?, '0', '*'), (?, 3, ?, '0', NULL), (?, 4, ?, '0', NULL)",
                            {kDecl, kPerc, kDecl, kPerc, kDecl, kOtro}));
        ASSERT_TRUE(db.exec("INSERT INTO M10I (M10I_DEC_NIF, M10I_PER_NIF, M10I_COD_REP, EJERCICIO) VALUES (?, ?, '0', 2015)",
                            {kDecl, kPerc}));
        ASSERT_TRUE(db.exec("INSERT INTO DECLARACION_115 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES (?, 2015, '1T', 1)",
                            {kDecl}));
    }
    int n(const QString& sql, const QVariantList& p = {}) { return bd().scalar(sql, p).toInt(); }

    // Runs the dialog's Accept with a typed NIF, as the lists prepare it.
    bool cambiarDeclarante(const QString& nif)
    {
        recipients::clsModNifPrivada cambio(ctx);
        auto* f = cambio.frmNif();
        f->strNif = kDecl;
        f->strTabla = "DECLARANTE";
        f->strCampo = "NIF";
        f->strMensajeDup = "DUPLICADO";
        f->strMensajeProhibido = "PROHIBIDO";
        auto decl = nuevo("DECLARANTE");
        poner(*decl, "DECLARANTE", "NIF", kDecl);
        cambio.colDatos().add(QVariant::fromValue(decl), "DECLARANTE");
        f->Cargar();
        f->txt()->setText(nif);
        f->txt_LostFocus();
        f->cmd_Click(0);
        EXPECT_EQ(f->strNif, f->booModificado ? f->txt()->text() : QString());
        return f->booModificado;
    }
    bool cambiarPerceptor(int linea, const QString& actual, const QString& nuevo, const QString& nifRep = {})
    {
        recipients::clsModNifPrivada cambio(ctx);
        cambio.strNifDeclarante = kDecl;
        auto* f = cambio.frmNif();
        f->strNif = actual;
        f->strTabla = "PERCEPTOR";
        f->strCampo = "NIFPERC";
        f->strMensajeDup = "DUPLICADO";
        f->strMensajeProhibido = "PROHIBIDO";
        f->strcampoOpcional = "NUM_PERCEPCION";
        f->varValorOpcional = QVariant::fromValue<qint32>(linea);
        f->booAgregarNif(kDecl, "ES EL DECLARANTE");
        if (!nifRep.isEmpty()) f->booAgregarNif(nifRep, "ES EL REPRESENTANTE");
        f->strCampoMarcaError = "MARCA";
        f->varValorErrorNif = "*";
        f->Cargar();
        f->txt()->setText(nuevo);
        f->txt_LostFocus();
        f->cmd_Click(0);
        return f->booModificado;
    }
};

} // namespace

TEST_F(CambioNif, DeclaranteANifSinUsoArrastraSusTablas)
{
    // A person row left over under the new NIF is replaced by a copy of the
    // declarant's own.
    ASSERT_TRUE(bd().exec("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'RESTO')", {kNuevo}));
    ASSERT_TRUE(cambiarDeclarante(kNuevo)) << boxes().toStdString();
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(n("SELECT COUNT(*) FROM DECLARANTE WHERE NIF = ?", {kNuevo}), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC = ?", {kNuevo}), 3);
    EXPECT_EQ(n("SELECT COUNT(*) FROM M10I WHERE M10I_DEC_NIF = ?", {kNuevo}), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM DECLARACION_115 WHERE NIF = ?", {kNuevo}), 1);
    EXPECT_EQ(n("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC = ?", {kDecl}), 0);
    EXPECT_EQ(bd().scalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?", {kNuevo}).toString(), "ARANA BENGOA IKER");
    EXPECT_EQ(bd().scalar("SELECT VIA FROM PERSONAS WHERE NIF = ?", {kNuevo}).toString(), "O'DONNELL");
    // The old person row stays.
    EXPECT_EQ(n("SELECT COUNT(*) FROM PERSONAS WHERE NIF = ?", {kDecl}), 1);
}

TEST_F(CambioNif, PerceptorAPersonaConocidaSoloConConsentimiento)
{
    // No: nothing changes, no message, the dialog stays.
    ui->queueAnswer(platform::MsgResult::No);
    EXPECT_FALSE(cambiarPerceptor(2, kPerc, kOtro));
    ASSERT_EQ(ui->boxes().size(), 1) << boxes().toStdString();
    EXPECT_TRUE(ui->boxes().at(0).text.contains("OTRO PERCEPTOR"));
    EXPECT_EQ(n("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFPERC = ?", {kPerc}), 2);

    // Yes: only line 2 changes, its NIF mark is cleared, and the 10-I
    // certificate stays with the old NIF while line 3 still carries it.
    ui->clear();
    ui->queueAnswer(platform::MsgResult::Yes);
    ASSERT_TRUE(cambiarPerceptor(2, kPerc, kOtro)) << boxes().toStdString();
    EXPECT_EQ(bd().scalar("SELECT NIFPERC FROM PERCEPTOR WHERE NUM_PERCEPCION = 2").toString(), kOtro);
    EXPECT_FALSE(bd().scalar("SELECT MARCA FROM PERCEPTOR WHERE NUM_PERCEPCION = 2").isValid());
    EXPECT_EQ(bd().scalar("SELECT NIFPERC FROM PERCEPTOR WHERE NUM_PERCEPCION = 3").toString(), kPerc);
    EXPECT_EQ(n("SELECT COUNT(*) FROM M10I WHERE M10I_PER_NIF = ?", {kPerc}), 1);
    EXPECT_EQ(bd().scalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?", {kOtro}).toString(), "OTRO PERCEPTOR");

    // The last line of the old NIF takes the certificate with it.
    ui->clear();
    ASSERT_TRUE(cambiarPerceptor(3, kPerc, kNuevo)) << boxes().toStdString();
    EXPECT_EQ(n("SELECT COUNT(*) FROM M10I WHERE M10I_PER_NIF = ?", {kNuevo}), 1);
    EXPECT_EQ(bd().scalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?", {kNuevo}).toString(),
              QString::fromUtf8("GOITIA LARRAÑAGA MIREN"));
}

TEST_F(CambioNif, DuplicadoYFallosLoDejanTodoComoEstaba)
{
    auto mensaje = [&](const char* g, int num) {
        return shell::TRV180_MAIN::strObtenerMensaje(ctx, QString::fromLatin1(g), num, "C");
    };
    // Another declarant under the new NIF: the program's own check.
    ASSERT_TRUE(bd().exec("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'OTRO DECLARANTE')", {kNuevo}));
    ASSERT_TRUE(bd().exec("INSERT INTO DECLARANTE (NIF) VALUES (?)", {kNuevo}));
    EXPECT_FALSE(cambiarDeclarante(kNuevo));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().at(0).text, mensaje("CLS", 6));

    // The certificate that follows the last line would duplicate one the
    // new NIF already has: the whole change is undone, its line included.
    ASSERT_TRUE(bd().exec("INSERT INTO M10I (M10I_DEC_NIF, M10I_PER_NIF, M10I_COD_REP, EJERCICIO) VALUES (?, ?, '0', 2015)",
                          {kDecl, kNuevo}));
    ASSERT_TRUE(bd().exec("DELETE FROM PERCEPTOR WHERE NUM_PERCEPCION = 3"));
    ui->clear();
    ui->queueAnswer(platform::MsgResult::Yes);
    EXPECT_FALSE(cambiarPerceptor(2, kPerc, kNuevo));
    EXPECT_EQ(ui->boxes().last().text, "DUPLICADO");
    EXPECT_EQ(bd().scalar("SELECT NIFPERC FROM PERCEPTOR WHERE NUM_PERCEPCION = 2").toString(), kPerc);
    EXPECT_EQ(bd().scalar("SELECT MARCA FROM PERCEPTOR WHERE NUM_PERCEPCION = 2").toString(), "*");

    // The dialog's refusals: the current NIF, the declarant's, the
    // representative's, an invalid one.
    const struct {
        QString nuevo, rep, texto;
    } casos[] = {
        {kPerc, {}, mensaje("VAL", 12)},
        {kDecl, {}, "ES EL DECLARANTE"},
        {kOtro, kOtro, "ES EL REPRESENTANTE"},
        {"12345678A", {}, mensaje("VAL", 7)},
    };
    for (const auto& c : casos) {
        ui->clear();
        EXPECT_FALSE(cambiarPerceptor(2, kPerc, c.nuevo, c.rep)) << c.nuevo.toStdString();
        ASSERT_EQ(ui->boxes().size(), 1) << c.nuevo.toStdString();
        EXPECT_EQ(ui->boxes().at(0).text, c.texto);
    }
    EXPECT_EQ(bd().scalar("SELECT NIFPERC FROM PERCEPTOR WHERE NUM_PERCEPCION = 2").toString(), kPerc);
}

TEST_F(CambioNif, ElNifTecleadoSeNormaliza)
{
    recipients::clsModNifPrivada cambio(ctx);
    auto* f = cambio.frmNif();
    f->Cargar();
    for (const auto& [tecleado, normalizado] : {std::pair{"1234567z", "01234567Z"}, std::pair{" x123456l", "X0123456L"},
                                                std::pair{"1234567", "01234567"}}) {
        f->txt()->setText(QString::fromLatin1(tecleado));
        f->txt_LostFocus();
        EXPECT_EQ(f->txt()->text(), normalizado);
    }
}

namespace {

// What the change's statement saw: the pointer, and a click on Accept
// pressed while it ran (queued as the window system queues it).
struct EspiaCambio {
    QPushButton* aceptar = nullptr;
    bool booOcupado = false;
};

void espiarCambio(sqlite3_context* p_ctx, int, sqlite3_value**)
{
    auto* e = static_cast<EspiaCambio*>(sqlite3_user_data(p_ctx));
    const QCursor* cursor = QGuiApplication::overrideCursor();
    e->booOcupado = cursor && cursor->shape() == Qt::WaitCursor;
    const QPointF centro = QRectF(e->aceptar->rect()).center();
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(e->aceptar,
                                    new QMouseEvent(t, centro, e->aceptar->mapToGlobal(centro), Qt::LeftButton,
                                                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                    Qt::NoModifier));
    sqlite3_result_null(p_ctx);
}

} // namespace

// A declarant's NIF moves every line it has: seconds at many thousands of
// recipients. Meanwhile the pointer is busy, and Accept clicked again is
// refused, not run once the change is over.
TEST_F(CambioNif, MientrasSeMuevenLasLineasEstaOcupadoYNoAdmiteOtroClic)
{
    QPushButton aceptar(QStringLiteral("Aceptar"));
    int clics = 0;
    QObject::connect(&aceptar, &QPushButton::clicked, [&] { ++clics; });
    aceptar.show();
    testsupport::vaciarEventos();
    EspiaCambio espia{&aceptar};
    ASSERT_EQ(sqlite3_create_function(bd().handle(), "espiar_cambio", 0, SQLITE_UTF8, &espia, espiarCambio, nullptr,
                                      nullptr),
              SQLITE_OK);
    ASSERT_TRUE(bd().exec("CREATE TEMP TRIGGER espia AFTER UPDATE ON DECLARANTE BEGIN SELECT espiar_cambio(); END"));
    recipients::clsModNifPrivada cambio(ctx);
    QString mensaje;
    EXPECT_TRUE(cambio.frmNif()->objModNifPublica->booModificacionNif("DECLARANTE", "NIF", "DUPLICADO", kDecl, kNuevo,
                                                                      bd(), mensaje, {}, {}, {}, {}))
        << mensaje.toStdString();
    testsupport::vaciarEventos();
    ASSERT_TRUE(bd().exec("DROP TRIGGER espia"));
    EXPECT_EQ(n("SELECT COUNT(*) FROM DECLARANTE WHERE NIF = ?", {kNuevo}), 1);
    EXPECT_TRUE(espia.booOcupado);
    EXPECT_EQ(clics, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
