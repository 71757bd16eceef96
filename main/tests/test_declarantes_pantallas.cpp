// The declarant and form-180 summary screens, driven offscreen through
// their widgets with recorded boxes; what they store is read back from
// SQLite.

#include "ProgramaArrancado.h"

#include "declarants/F_DECLARACION.h"
#include "declarants/F_DECLARANTE.h"
#include "declarants/F_PRESENTADOR.h"
#include "records/clsPresentador.h"
#include "records/clsDeclaracion.h"
#include "records/clsDeclarante.h"
#include "shell/Mensajes.h"

#include "common/FormControls.h"
#include "screens/ctlTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using common::Coleccion;
using common::ColeccionPtr;
using declarants::F_DECLARACION;
using declarants::F_DECLARANTE;
using screens::ctlTextBox;

namespace {

// Base fixture for the screen tests below. They type through escribir, press the real buttons, and
// then compare three things: the boxes on the screen, the message boxes recorded in ui, and the
// rows read back with valor and cuenta. Each screen is a local object over the fixture's ctx,
// shown by abrir once its data is in place.
class PantallasDeclarante : public ProgramaArrancado {
protected:
    // Showing alone is not enough: Qt gives keyboard focus only to widgets of the active window,
    // and both escribir and the hasFocus checks depend on it.
    void abrir(QWidget& w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
    }
    // Types into a box as a user does: the box gets the focus, its text is
    // replaced, and the focus moves on to `siguiente`.
    void escribir(ctlTextBox* caja, const QString& texto, ctlTextBox* siguiente)
    {
        // The focus calls at both ends matter as much as the keys: text is normalised, and
        // questions are raised, by the time the box has been left. `siguiente` is only where the
        // focus is sent; the screen may put it elsewhere, as the NIF tests check.
        caja->Enfocar();
        caja->txt()->selectAll();
        // keyClicks sends nothing for an empty text, so the old contents would stay selected but
        // not erased; the Backspace deletes the selection.
        if (texto.isEmpty()) QTest::keyClick(caja->txt(), Qt::Key_Backspace);
        QTest::keyClicks(caja->txt(), texto);
        siguiente->Enfocar();
    }
    // Expected texts are fetched by group and number from the program's own messages, so a test
    // fixes which message appears and not its wording.
    QString mensaje(const char* grupo, int n) { return shell::TRV180_MAIN::strObtenerMensaje(ctx, grupo, n, "C"); }
    // The screen as the declarant list opens it for a stored declarant.
    void modificar(F_DECLARANTE& f, const QString& nif)
    {
        // The ASSERT leaves only this helper, not the calling test, and requires it to return
        // void. The row goes into colDatos before the screen is shown, because callers check the
        // loaded boxes straight after this returns.
        records::clsDeclarante dec(ctx);
        auto r = common::newColeccion();
        ASSERT_TRUE(dec.booBAS_MEM(r, nif));
        f.colDatos.add(QVariant::fromValue(r), "DECLARANTE");
        abrir(f);
    }
};

} // namespace

// Walks a new declarant from the empty screen to the saved rows: NIF, name, contact, IBAN,
// declaration type and signer. The initial state is checked first, since later steps change the
// option and the contact box it starts with.
TEST_F(PantallasDeclarante, DeclaranteNuevoSeGuardaConSuIBANYContacto)
{
    F_DECLARANTE f(ctx);
    abrir(f);
    ASSERT_TRUE(f.booActivo);
    EXPECT_TRUE(f.opt(2)->isChecked());
    EXPECT_TRUE(f.txt(13)->Text().isEmpty());
    EXPECT_TRUE(f.txt(0)->txt()->hasFocus());
    // Captions come from the screen definition.
    EXPECT_EQ(f.cmd(0)->text(), "&Aceptar");

    escribir(f.txt(0), "12345678z", f.txt(1));
    EXPECT_EQ(f.txt(0)->Text(), "12345678Z");
    escribir(f.txt(1), "garcia,  lopez ana", f.txt(13));
    // The name box has already been left, so the click copies the tidied name into the contact
    // box: comma gone, double space reduced to one, all in capitals.
    f.opt(1)->click();
    EXPECT_EQ(f.txt(13)->Text(), "GARCIA LOPEZ ANA");
    // The six boxes hold the IBAN without its ES: two check digits and five groups of four. The
    // groups do not match the account parts: 4502 holds the control digits 45 and the first two
    // digits of the number, so txt(11) becomes 02 + 0005 + 1332 = 0200051332.
    escribir(f.txt(2), "91", f.txt(3));
    escribir(f.txt(3), "2100", f.txt(4));
    escribir(f.txt(4), "0418", f.txt(5));
    escribir(f.txt(5), "4502", f.txt(6));
    escribir(f.txt(6), "0005", f.txt(7));
    escribir(f.txt(7), "1332", f.txt(1));
    EXPECT_EQ(f.txt(8)->Text(), "2100");  // the hidden account parts follow
    EXPECT_EQ(f.txt(11)->Text(), "0200051332");
    f.optTipo(2)->click();
    // The 10-I signer, its accented letters folded as typed.
    ASSERT_TRUE(f.txt(12));
    auto* firmadoPor = qobject_cast<QLabel*>(common::formcontrols::find(&f, "lbl", 16));
    ASSERT_TRUE(firmadoPor);
    EXPECT_EQ(firmadoPor->text(), "Firmado por");
    escribir(f.txt(12), QString::fromUtf8("AGIRRE LASA MIRÉN"), f.txt(1));
    EXPECT_EQ(f.txt(12)->Text(), "AGIRRE LASA MIREN");

    f.cmd(0)->click();
    // On a failure the texts of the unexpected boxes are printed, which tells why the save was
    // refused.
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(f.booAceptar);
    EXPECT_FALSE(f.booActivo);
    ASSERT_TRUE(f.colDatosGrabados);
    EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '12345678Z'").toString(), "GARCIA LOPEZ ANA");
    // In SQLite a NULL operand makes the whole || result NULL, so this one comparison also fails
    // if any of the joined columns was left unset.
    EXPECT_EQ(valor("SELECT TIPO_CONTACTO || '|' || NOMB_PERS || '|' || CODIBAN || '|' || ENTIDAD || SUCURSAL || "
                    "DIGCONTROL || NUMCUENTA || '|' || TIPODECLARACIONS FROM DECLARANTE")
                  .toString(),
              "R|GARCIA LOPEZ ANA|ES9121000418450200051332|21000418450200051332|S");
    EXPECT_EQ(valor("SELECT FIRMADO_10I FROM DECLARANTE").toString(), "AGIRRE LASA MIREN");
}

// The whole IBAN typed in one go fills its six boxes: a full box passes the
// typing on to the next instead of dropping it.
TEST_F(PantallasDeclarante, IBANTecleadoDeUnaVez)
{
    F_DECLARANTE f(ctx);
    abrir(f);
    f.txt(2)->Enfocar();
    // 2 + 5 x 4 = 22 digits fill the boxes exactly. The focused widget is looked up again for each
    // key because the focus moves between boxes; after the last digit it stays in txt(7), which
    // has no box to pass it on to.
    for (QChar c : QStringLiteral("9121000418450200051332")) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_TRUE(foco);
        QTest::keyClick(foco, c.toLatin1());
    }
    QStringList partes;
    for (int i = 2; i <= 7; ++i) partes << f.txt(i)->Text();
    EXPECT_EQ(partes.join(u'|'), "91|2100|0418|4502|0005|1332");
    EXPECT_EQ(QApplication::focusWidget(), f.txt(7)->txt());
}

// The stored account parts are those of the IBAN stored with them, also
// when the IBAN's boxes were filled without any of them being left (the
// hidden account boxes still hold the declarant's old account).
TEST_F(PantallasDeclarante, CuentaGuardadaSegunSuIBAN)
{
    declarante("12345678Z", "GARCIA LOPEZ ANA");
    // There is no WHERE because the declarant just inserted is taken to be the only row; the
    // SELECT below relies on the same.
    sql("UPDATE DECLARANTE SET TIPO_CONTACTO = 'R', CODIBAN = 'ES9121000418450200051332', ENTIDAD = '2100', "
        "SUCURSAL = '0418', DIGCONTROL = '45', NUMCUENTA = '0200051332'");
    F_DECLARANTE f(ctx);
    modificar(f, "12345678Z");
    const char* partes[] = {"79", "2100", "0813", "6101", "2345", "6789"};
    // setText changes the boxes without moving the focus, so no box is left. The next check
    // confirms the starting point: the hidden number is still the old one when the save begins.
    for (int i = 0; i < 6; ++i) f.txt(2 + i)->setText(QString::fromLatin1(partes[i]));
    EXPECT_EQ(f.txt(11)->Text(), "0200051332");
    f.cmd_Click(0);
    ASSERT_TRUE(f.booAceptar) << ui->boxTexts().join(" | ").toStdString();
    // The parts must be cut from the new IBAN: after ES79 come 2100 and 0813, then 6101 splits
    // into control digits 61 and 01, which with 2345 and 6789 gives 0123456789.
    EXPECT_EQ(valor("SELECT CODIBAN || '|' || ENTIDAD || '|' || SUCURSAL || '|' || DIGCONTROL || '|' || NUMCUENTA "
                    "FROM DECLARANTE")
                  .toString(),
              "ES7921000813610123456789|2100|0813|61|0123456789");
}

// Two outcomes of leaving the NIF box. A NIF that already belongs to a declarant is refused,
// emptied and given the focus back; one known only as a person raises a question, and Yes brings
// in the stored name.
TEST_F(PantallasDeclarante, NifDeOtroDeclaranteODeUnaPersonaConocida)
{
    declarante("12345678Z", "GARCIA LOPEZ ANA");
    persona("00000002W", "PEREZ PEREZ JUAN");
    {
        // The inner block destroys this screen before the second one opens, so the two cases share
        // only the database and ui.
        F_DECLARANTE f(ctx);
        abrir(f);
        escribir(f.txt(0), "12345678Z", f.txt(1));
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes().first().text, mensaje("CLS", 6));
        EXPECT_EQ(f.txt(0)->Text(), "");
        EXPECT_TRUE(f.txt(0)->txt()->hasFocus());
    }
    // The size check below expects exactly one box, so the first case's box is dropped. The answer
    // is queued before typing because the question comes up while escribir moves the focus.
    ui->clear();
    ui->queueAnswer(platform::MsgResult::Yes);
    F_DECLARANTE f(ctx);
    abrir(f);
    escribir(f.txt(0), "2w", f.txt(1));  // padded to 00000002W
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().text, mensaje("CLS", 5));
    EXPECT_EQ(f.txt(0)->Text(), "00000002W");
    EXPECT_EQ(f.txt(1)->Text(), "PEREZ PEREZ JUAN");
    // escribir sent the focus to txt(1), but with the name already filled in the screen moves on
    // to the contact box.
    EXPECT_TRUE(f.txt(13)->txt()->hasFocus());
    escribir(f.txt(13), "ruiz ruiz eva", f.txt(14));
    escribir(f.txt(14), "944000111", f.txt(1));
    f.cmd(0)->click();
    EXPECT_TRUE(f.booAceptar) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(valor("SELECT NOMB_PERS || '|' || TELF_PERS FROM DECLARANTE WHERE NIF = '00000002W'").toString(),
              "RUIZ RUIZ EVA|944000111");
    // The person already had a row; becoming a declarant must reuse it and not add a second one.
    EXPECT_EQ(cuenta("PERSONAS", "NIF = '00000002W'"), 1);
}

TEST_F(PantallasDeclarante, DigitosDeControlSinCuentaSeAvisanYNadaSeGuarda)
{
    F_DECLARANTE f(ctx);
    abrir(f);
    escribir(f.txt(0), "12345678Z", f.txt(1));
    escribir(f.txt(1), "GARCIA LOPEZ ANA", f.txt(2));
    f.opt(1)->click();
    escribir(f.txt(2), "91", f.txt(3));
    EXPECT_EQ(f.txt(2)->Text(), "91");  // kept on the screen while the account is missing
    // Forgets anything raised while typing, so that the count below covers the save alone.
    ui->clear();
    f.cmd(0)->click();
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().text, mensaje("PAN", 120));
    // A refused save leaves the screen active with its contents, which is what lets the same
    // object be corrected and accepted further down.
    EXPECT_TRUE(f.booActivo);
    EXPECT_FALSE(f.booAceptar);
    EXPECT_EQ(cuenta("DECLARANTE"), 0);
    // Cleared, the declarant goes in without an account.
    escribir(f.txt(2), "", f.txt(1));
    f.cmd(0)->click();
    EXPECT_TRUE(f.booAceptar) << ui->boxTexts().join(" | ").toStdString();
    // A null QVariant converts to an empty string, so NULL, an empty text and blanks all count as
    // no account here.
    EXPECT_EQ(valor("SELECT CODIBAN FROM DECLARANTE").toString().trimmed(), "");
}

// A stored declarant opens with its NIF locked and the focus on the name. Cancelling must leave
// colDatosGrabados null and the stored name as it was, although the box had been edited.
TEST_F(PantallasDeclarante, DeclaranteExistenteYCancelar)
{
    declarante("12345678Z", "GARCIA LOPEZ ANA");
    F_DECLARANTE f(ctx);
    modificar(f, "12345678Z");
    EXPECT_FALSE(f.txt(0)->Enabled());
    EXPECT_TRUE(f.opt(1)->isChecked());
    EXPECT_TRUE(f.txt(1)->txt()->hasFocus());
    escribir(f.txt(1), "OTRO NOMBRE", f.txt(13));
    f.cmd(1)->click();
    EXPECT_FALSE(f.booAceptar);
    EXPECT_FALSE(f.colDatosGrabados);
    EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS").toString(), "GARCIA LOPEZ ANA");
}

// The screen shows no address: a declarant changed through it keeps the
// stored one, which the payer's boxes and the removable-unit file print.
TEST_F(PantallasDeclarante, DeclaranteModificadoConservaSuDireccion)
{
    sql("INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, MUNICIPIO, CODPROV, DESCPROV, COD_POS) "
        "VALUES ('B20000022', 'INMOBILIARIA ZELVORA SL', 'CL', 'MAYOR', 1, 'DONOSTIA', 20, 'ZELVORA', '20001')");
    sql("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO) VALUES ('B20000022', 'O')");
    F_DECLARANTE f(ctx);
    modificar(f, "B20000022");
    // Only the contact is edited. Reading the new contact back first proves that a save took
    // place, so the unchanged address afterwards means it was kept and not merely never written.
    escribir(f.txt(13), "ruiz ruiz eva", f.txt(14));
    escribir(f.txt(14), "943000111", f.txt(1));
    f.cmd(0)->click();
    ASSERT_TRUE(f.booAceptar) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(valor("SELECT NOMB_PERS || '|' || TELF_PERS FROM DECLARANTE").toString(), "RUIZ RUIZ EVA|943000111");
    EXPECT_EQ(valor("SELECT NOMBRE || '|' || SIGLAS || '|' || VIA || '|' || NUMERO || '|' || MUNICIPIO || '|' || "
                    "CODPROV || '|' || DESCPROV || '|' || COD_POS FROM PERSONAS")
                  .toString(),
              "INMOBILIARIA ZELVORA SL|CL|MAYOR|1|DONOSTIA|20|ZELVORA|20001");
}

namespace {

// Adds the loading of the summary screen to the declarant helpers. cargar looks up a fixed NIF, so
// a test must insert that declarant before calling it.
class ResumenDeclarante : public PantallasDeclarante {
protected:
    // The summary screen as the declarant list opens it.
    void cargar(F_DECLARACION& f)
    {
        // The order counts: the declaration's lookup is passed the collection d that the
        // declarant's lookup fills. Both collections must be in colDatos before abrir shows the
        // screen.
        records::clsDeclarante dec(ctx);
        records::clsDeclaracion decl(ctx);
        auto d = common::newColeccion();
        auto r = common::newColeccion();
        ASSERT_TRUE(dec.booBAS_MEM(d, "12345678Z"));
        decl.booBAS_MEM(r, d);
        f.colDatos.add(QVariant::fromValue(d), "DECLARANTE");
        f.colDatos.add(QVariant::fromValue(r), "DEC_180");
        abrir(f);
    }
};

} // namespace

TEST_F(ResumenDeclarante, TotalEnVivoYGuardado)
{
    declarante("12345678Z", "GARCIA LOPEZ ANA");
    // The stored year is 2014, yet the screen shows 2015 and the save writes 2015. With '_' in
    // RETEN_115 neither check box starts ticked.
    sql("UPDATE DECLARANTE SET EJERCICIO = 2014, RETEN_115 = '_'");
    F_DECLARACION f(ctx);
    cargar(f);
    EXPECT_EQ(f.txt(0)->Text(), "12345678Z");
    EXPECT_EQ(f.txt(1)->Text(), "2015");
    for (int i : {0, 1, 2, 15}) EXPECT_FALSE(f.txt(i)->Enabled()) << i;
    EXPECT_FALSE(f.chk(0)->isChecked());
    EXPECT_FALSE(f.chk(1)->isChecked());
    EXPECT_TRUE(f.txt(3)->txt()->hasFocus());

    // Amounts are typed with a decimal comma and the total is refreshed as each box is left:
    // 1234,5 shows as 1.234,50, and adding 0,5 in txt(14) gives 1.235,00.
    escribir(f.txt(3), "1234,5", f.txt(4));
    EXPECT_EQ(f.txt(15)->Text(), "1.234,50");
    escribir(f.txt(14), "0,5", f.txt(3));
    EXPECT_EQ(f.txt(15)->Text(), "1.235,00");
    f.chk(0)->click();
    EXPECT_FALSE(f.chk(1)->isEnabled());
    f.cmd(0)->click();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(f.booAceptar);
    // The columns hold plain numbers, not the screen's text: 1235 and 1234.5, with no thousands
    // separator and a point for decimals.
    EXPECT_EQ(valor("SELECT ACCESO || '|' || EJERCICIO || '|' || IMP_RESUMEN_TOTAL || '|' || RETEN_115 || '|' || "
                    "IMP_RESUMEN_01 FROM DECLARANTE")
                  .toString(),
              "S|2015|1235|S|1234.5");
}

TEST_F(ResumenDeclarante, RespuestaDelModelo115SinMarcar)
{
    struct Caso {
        const char* nombre;
        const char* importe;                         // typed in January
        std::optional<platform::MsgResult> respuesta;  // to the question, when asked
        const char* guardado;                        // RETEN_115 stored; empty: refused
        int foco;                                    // check box that gets the focus when refused
    };
    // With an amount the question is asked: Yes stores S, while No refuses the save and puts the
    // focus on chk(1). With a zero amount there is no question, and the refusal puts the focus on
    // chk(0). The -1 is never used, since foco is read only on refusal.
    const Caso casos[] = {
        {"importes, contesta si", "10", platform::MsgResult::Yes, "S", -1},
        {"importes, contesta no", "10", platform::MsgResult::No, "", 1},
        {"sin importes", "0", std::nullopt, "", 0},
    };
    declarante("12345678Z", "GARCIA LOPEZ ANA");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // All cases share one declarant, so the previous result is wiped first; otherwise the S
        // saved by the first case would defeat the later check that ACCESO is still NULL.
        sql("UPDATE DECLARANTE SET RETEN_115 = NULL, ACCESO = NULL");
        ui->clear();
        if (c.respuesta) ui->queueAnswer(*c.respuesta);
        F_DECLARACION f(ctx);
        cargar(f);
        escribir(f.txt(3), c.importe, f.txt(4));
        f.cmd(0)->click();
        const QList<platform::MessageBoxCall> cajas = ui->boxes();
        if (c.respuesta) {
            ASSERT_FALSE(cajas.isEmpty());
            EXPECT_EQ(cajas.first().text, mensaje("PAN", 121));
        }
        // Tests the first character: an empty expected value means the save must be refused.
        if (*c.guardado) {
            EXPECT_TRUE(f.booAceptar);
            EXPECT_EQ(valor("SELECT RETEN_115 || ACCESO FROM DECLARANTE").toString(), QString(c.guardado) + "S");
        } else {
            EXPECT_FALSE(f.booAceptar);
            // A refusal after the question records two boxes, the question and then the finding;
            // without the question there is only the finding.
            EXPECT_EQ(cajas.size(), c.respuesta ? 2 : 1);  // the rules' finding
            EXPECT_TRUE(valor("SELECT ACCESO FROM DECLARANTE").isNull());
            EXPECT_TRUE(f.chk(c.foco)->hasFocus());
        }
    }
}

TEST_F(PantallasDeclarante, PresentadorCodigosPostalesProvinciaYAlta)
{
    records::clsPresentador presentador(ctx);
    auto r = common::newColeccion();
    presentador.booBAS_MEM(*r);
    declarants::F_PRESENTADOR f(ctx);
    f.colDatos.add(QVariant::fromValue(r), "PRESENTADOR");
    abrir(f);
    EXPECT_TRUE(f.Opt(1)->isChecked());  // no presenter yet: another person
    EXPECT_EQ(f.windowTitle(), "Datos del Presentador");

    struct Caso {
        const char* tecleado;
        const char* visto;
    };
    // One or two digits are taken as the province and filled with zeros on the right (5 gives
    // 05000), four digits gain a leading zero, and zeros alone empty the box. 48001 must stay
    // last: it remains in the box and is the code expected in PERSONAS.
    for (const Caso& c : {Caso{"1234", "01234"}, Caso{"48", "48000"}, Caso{"5", "05000"}, Caso{"000", ""},
                          Caso{"48001", "48001"}}) {
        escribir(f.txt(11), c.tecleado, f.txt(10));
        EXPECT_EQ(f.txt(11)->Text(), c.visto) << c.tecleado;
    }
    // Leaving the box replaces what was typed with a full province name, first from a misspelling
    // with spaces around it, then from its first three letters.
    escribir(f.txt(9), " selvara ", f.txt(10));
    EXPECT_EQ(f.txt(9)->Text(), "ZELVORA");
    escribir(f.txt(9), "zel", f.txt(10));
    EXPECT_EQ(f.txt(9)->Text(), "ZELVORA");

    escribir(f.txt(0), "12345678z", f.txt(1));
    escribir(f.txt(1), "garcia lopez ana", f.txt(2));
    escribir(f.txt(2), "cl", f.txt(3));
    escribir(f.txt(3), "mayor", f.txt(4));
    escribir(f.txt(4), "3", f.txt(10));
    // txt(10) already has the focus from the previous step, so the next escribir still leaves it
    // as if its text had been typed.
    f.txt(10)->setText(QStringLiteral("ABADIÑO"));  // typed keys are ASCII in Qt Test
    escribir(f.txt(13), "ruiz, ruiz.  eva", f.txt(14));
    EXPECT_EQ(f.txt(13)->Text(), "RUIZ RUIZ EVA");
    escribir(f.txt(14), "944000111", f.txt(1));
    // Switching to the presenter as contact overwrites the other person's name and empties the
    // telephone, so the number has to be typed again after the click. The stored row must show
    // type P with the second number.
    f.Opt(0)->click();
    EXPECT_EQ(f.txt(13)->Text(), "GARCIA LOPEZ ANA");
    EXPECT_EQ(f.txt(14)->Text(), "");
    escribir(f.txt(14), "944000222", f.txt(1));

    f.cmd(0)->click();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(f.booAceptar);
    ASSERT_TRUE(f.colDatosGrabados);
    EXPECT_EQ(valor("SELECT NOMBRE || '|' || DESCPROV || '|' || CODPROV || '|' || COD_POS FROM PERSONAS WHERE NIF = "
                    "'12345678Z'")
                  .toString(),
              "GARCIA LOPEZ ANA|ZELVORA|48|48001");
    EXPECT_EQ(valor("SELECT NIF_PRES || '|' || TIPO_CONTACTO || '|' || NOM_PERSONA || '|' || TEL_PERSONA FROM "
                    "PRESENTADOR")
                  .toString(),
              "12345678Z|P|GARCIA LOPEZ ANA|944000222");
}
