// The output options dialog and the printer-and-copies chooser, driven as a
// user drives them, with the shared settings file checked afterwards.

#include "submission/F_IMPRESORA.h"
#include "submission/F_IMP_BASICA.h"

#include "common/BFG_FIC.h"
#include "common/B_Utilidades_Comun.h"
#include "platform/Clock.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/TestFolders.h"
#include "printengine/B_PRINTER.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace submission;
using platform::MsgResult;

namespace {

// Surrounds the dialog tests with a fixed printer list, a stopped clock, recorded message boxes
// and no settings file. The settings file and the printer list are shared by the whole process, so
// both are put back after each test.
class OpcionesImpresion : public ::testing::Test {
protected:
    // The file has to go before a test shows the dialog, because showing it reads the stored
    // options and a leftover place or printer would change the starting values.
    void SetUp() override {
        QFile::remove(BFG_FIC::strFicheroZKQ_INI());
        printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{"Impresora A", "Impresora B"});
    }
    void TearDown() override {
        printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
        QFile::remove(BFG_FIC::strFicheroZKQ_INI());
    }
    // The default "<falta>" is a text no test expects, so a key that was not written cannot pass
    // for one stored empty.
    static QString ini(const char* clave) {
        return B_Utilidades_Comun::str_LeerINI("($WINDIR)", "ZKQ.INI", "OPCIONES IMPRESION", QString::fromLatin1(clave),
                                               "<falta>");
    }
    static void guardar(const char* clave, const QString& valor) {
        B_Utilidades_Comun::str_EscribirINI("($WINDIR)", "ZKQ.INI", "OPCIONES IMPRESION", QString::fromLatin1(clave),
                                            valor);
    }
    static bool hayIni() { return QFile::exists(BFG_FIC::strFicheroZKQ_INI()); }
    // Presses Accept and gives the box it showed (empty text when none).
    QString aceptar(F_IMPRESORA& d) {
        // Tests queue their Yes or No before calling this, so they count on clear() leaving queued
        // answers alone. Since the last box is returned, an empty result means that this press
        // showed no box at all.
        ui->clear();
        d.Cmd(0)->click();
        return ui->boxTexts().isEmpty() ? QString() : ui->boxTexts().last();
    }

    platform::ScopedRecordingUi ui;
    // Gives the proposed signing date, 04/05/2016 when written day first.
    platform::ScopedClock reloj{QDateTime(QDate(2016, 5, 4), QTime(9, 30))};
    testsupport::TempDir dir;
};

} // namespace

TEST_F(OpcionesImpresion, PrimeraVezSinFicheroDeOpciones) {
    F_IMPRESORA d(nullptr, true);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Opciones de Impresión"));
    EXPECT_EQ(d.txt(0)->text(), QString());
    EXPECT_EQ(d.txt(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(d.txt(2)->text(), QStringLiteral("1"));
    EXPECT_EQ(d.txt(3)->text(), QStringLiteral("04/05/2016"));
    EXPECT_EQ(d.cboImpresoras()->currentText(), QStringLiteral("Impresora A"));
    EXPECT_TRUE(d.optOpcionImp(0)->isChecked());
    EXPECT_TRUE(d.Cmd(0)->isEnabled());
    // isHidden() asks about the widget's own state and not that of its parents. Frame 0 belongs to
    // printing and frame 1 to the Internet file; one of them is shown at a time.
    EXPECT_FALSE(d.fra(0)->isHidden());
    EXPECT_TRUE(d.fra(1)->isHidden());
    d.Cmd(1)->click();
    EXPECT_FALSE(d.booAceptarPulsado);
    // Neither showing the dialog nor cancelling it may create the settings file.
    EXPECT_FALSE(hayIni());

    // A stored printer that is gone leaves the current one; a known one is taken.
    for (const auto& [guardada, elegida] : {std::pair{"Impresora Z", "Impresora A"}, {"Impresora B", "Impresora B"}}) {
        // The options are read again at each showing, so the same dialog object picks up a value
        // written between two of them.
        guardar("Impresora", QString::fromLatin1(guardada));
        d.show();
        EXPECT_EQ(d.cboImpresoras()->currentText(), QString::fromLatin1(elegida));
        d.Cmd(1)->click();
    }
}

// The checks run in a fixed order: place present, date present, date valid, copies. Each step
// below repairs one fault so that the next check is reached, and the settings file must not appear
// until all of them pass.
TEST_F(OpcionesImpresion, AceptarCompruebaEnOrdenYSoloEntoncesGuarda) {
    F_IMPRESORA d(nullptr, true);
    d.show();
    d.txt(0)->clear();
    EXPECT_EQ(aceptar(d), QStringLiteral("Falta dato obligatorio"));
    EXPECT_EQ(ui->boxes().last().title, QStringLiteral("Opciones de Impresión"));
    // focusWidget() gives the child that last asked for the focus within this window, so the check
    // holds even if the window system has not made the window active.
    EXPECT_EQ(d.focusWidget(), d.txt(0));

    d.txt(0)->setFocus();
    // Real key events are needed here, as the point is what the box does while the user types; the
    // setText() calls further down skip that road.
    QTest::keyClicks(d.txt(0), "bilbao");  // typed small letters show as capitals
    EXPECT_EQ(d.txt(0)->text(), QStringLiteral("BILBAO"));
    d.txt(3)->clear();
    EXPECT_EQ(aceptar(d), QStringLiteral("Falta dato obligatorio"));
    EXPECT_EQ(d.focusWidget(), d.txt(3));

    d.txt(3)->setText("31/02/2015");
    EXPECT_EQ(aceptar(d), QStringLiteral("Fecha incorrecta"));
    EXPECT_EQ(d.focusWidget(), d.txt(3));

    d.txt(3)->setText("01/06/2016");
    // A negative count in either box is refused even when the other is positive, as with 2 and -1.
    // Empty or non-numeric text counts as 0, and .4 comes to 0 as well. A zero in one box alone is
    // allowed, as the accepted 0 and 2 below show.
    for (const auto& [interesado, administracion] :
         {std::pair{"0", "0"}, {"-1", "1"}, {"2", "-1"}, {"", "a"}, {".4", "0"}}) {
        d.txt(1)->setText(QString::fromLatin1(interesado));
        d.txt(2)->setText(QString::fromLatin1(administracion));
        EXPECT_EQ(aceptar(d), QStringLiteral("El número de copias no puede ser 0")) << interesado << administracion;
        EXPECT_EQ(d.focusWidget(), d.txt(1));
        EXPECT_TRUE(d.isVisible());
    }
    EXPECT_FALSE(hayIni());
    EXPECT_FALSE(d.booAceptarPulsado);

    // Set without typing, so the blanks and small letters are still there when Accept is pressed;
    // the stored and returned place must be GETXO all the same.
    d.txt(0)->setText("  getxo ");
    d.txt(1)->setText("0");
    d.txt(2)->setText("2");
    EXPECT_EQ(aceptar(d), QString());
    EXPECT_TRUE(d.booAceptarPulsado);
    EXPECT_FALSE(d.isVisible());
    // The key is given in small letters on purpose: "loc" and "LOC" name the same parameter.
    EXPECT_EQ(d.strValorParametro("loc"), QStringLiteral("GETXO"));
    EXPECT_EQ(d.strValorParametro("FEC"), QStringLiteral("01/06/2016"));
    EXPECT_EQ(d.strValorParametro("INT"), QStringLiteral("0"));
    EXPECT_EQ(d.strValorParametro("ADM"), QStringLiteral("2"));
    EXPECT_EQ(d.strValorParametro("IMP"), QStringLiteral("Impresora A"));
    // No PDF name is handed over unless the PDF option was chosen; callers can take an empty text
    // as "print on paper".
    EXPECT_EQ(d.strValorParametro("FICPDF"), QString());
    EXPECT_EQ(ini("Localidad"), QStringLiteral("GETXO"));
    EXPECT_EQ(ini("Interesado"), QStringLiteral("0"));
    EXPECT_EQ(ini("Administracion"), QStringLiteral("2"));
    EXPECT_EQ(ini("Impresora"), QStringLiteral("Impresora A"));
    EXPECT_EQ(ini("AbrirPDF"), QStringLiteral("N"));

    // A later showing ended by Cancel or the close box changes nothing.
    d.show();
    EXPECT_EQ(d.txt(0)->text(), QStringLiteral("GETXO"));
    // The place comes back from the settings file but the date does not: the 01/06/2016 accepted
    // before gives way to today's date.
    EXPECT_EQ(d.txt(3)->text(), QStringLiteral("04/05/2016"));
    d.txt(0)->setText("BARAKALDO");
    d.Cmd(1)->click();
    // The flag was true after the earlier Accept, so it has to be reset; a caller that reuses the
    // dialog would otherwise take a Cancel for an acceptance.
    EXPECT_FALSE(d.booAceptarPulsado);
    d.show();
    d.close();
    EXPECT_FALSE(d.booAceptarPulsado);
    EXPECT_EQ(ini("Localidad"), QStringLiteral("GETXO"));
}

// The letters' dialog in Basque shows, checks and gives the signing date
// year first, as the letters print it; in Spanish, and in the
// presentations' dialog in either language, it stays day first.
TEST_F(OpcionesImpresion, FechaDeLosEscritosEnEuskeraAnioPrimero) {
    struct Caso {
        const char* idioma;
        bool escritos;
        const char* hoy;
        const char* valida;
        const char* incorrecta;
    };
    // The wrong date of each row is its valid date written in the other order. A check that took
    // both orders would let 01/06/2016 through in the first row and fail there.
    const Caso casos[] = {
        {"E", true, "2016/05/04", "2016/06/01", "01/06/2016"},
        {"C", true, "04/05/2016", "01/06/2016", "2016/06/01"},
        {"E", false, "04/05/2016", "01/06/2016", "2016/06/01"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.idioma) + (c.escritos ? " escritos" : " presentacion"));
        F_IMPRESORA d(nullptr, true);
        // Language and date order are set before show(), which is when the date box is filled.
        d.strIdioma = QString::fromLatin1(c.idioma);
        d.booFechaAnioPrimeroEnEuskera = c.escritos;
        d.show();
        EXPECT_EQ(d.txt(3)->text(), QString::fromLatin1(c.hoy));
        // The place is checked before the date, so it must be filled in for the date message to be
        // reached.
        d.txt(0)->setText("GETXO");
        d.txt(3)->setText(QString::fromLatin1(c.incorrecta));
        // The expected text is asked of the dialog because it changes with the language of the
        // row.
        EXPECT_EQ(aceptar(d), d.strObtenerMensaje(1));
        EXPECT_FALSE(d.booAceptarPulsado);
        d.txt(3)->setText(QString::fromLatin1(c.valida));
        EXPECT_EQ(aceptar(d), QString());
        EXPECT_TRUE(d.booAceptarPulsado);
        EXPECT_EQ(d.strValorParametro("FEC"), QString::fromLatin1(c.valida));
    }
}

TEST_F(OpcionesImpresion, DocumentoPdfCarpetaYFicheroExistente) {
    F_IMPRESORA d(nullptr, true);
    // The folder "nueva" does not exist yet; the path has one missing level below the temporary
    // folder.
    d.strFicPDF = dir.file("nueva/2016M11iX1234567_115.PDF");
    d.show();
    d.txt(0)->setText("BILBAO");
    d.chkPDF()->setChecked(true);
    d.optOpcionImp(1)->click();
    EXPECT_EQ(d.txtFicPDF()->text(), d.strFicPDF);
    // Preview and printer have no meaning for a PDF file, so choosing that option switches both
    // off.
    EXPECT_FALSE(d.ChkPreVi(0)->isEnabled());
    EXPECT_FALSE(d.cboImpresoras()->isEnabled());
    // One missing level is made.
    EXPECT_EQ(aceptar(d), QString());
    EXPECT_TRUE(d.booAceptarPulsado);
    EXPECT_TRUE(QDir(dir.file("nueva")).exists());
    EXPECT_EQ(d.strValorParametro("FICPDF"), d.strFicPDF);
    // The choice is kept as "X" and the wish to open the document as "S", both in the parameters
    // and in the settings file, though under different key names.
    EXPECT_EQ(d.strValorParametro("OPCPDF"), QStringLiteral("X"));
    EXPECT_EQ(d.strValorParametro("ABRIRPDF"), QStringLiteral("S"));
    EXPECT_EQ(ini("OpcionPDF"), QStringLiteral("X"));
    EXPECT_EQ(ini("AbrirPDF"), QStringLiteral("S"));

    // The choice comes back: the PDF option with the proposed name.
    d.strFicPDF = dir.file("a/b/doc.PDF");
    d.show();
    EXPECT_TRUE(d.optOpcionImp(1)->isChecked());
    EXPECT_TRUE(d.chkPDF()->isChecked());
    EXPECT_EQ(d.txtFicPDF()->text(), d.strFicPDF);
    // Here "a" and "b" are both missing. Just the last level is ever made, so the path is refused,
    // and "a" must not be left behind half done.
    EXPECT_EQ(aceptar(d), QStringLiteral("No se encuentra la carpeta donde de generan los ficheros con los impresos"));
    EXPECT_FALSE(d.booAceptarPulsado);
    EXPECT_FALSE(QDir(dir.file("a")).exists());

    // An existing document is replaced only after the question.
    d.Cmd(1)->click();
    // The proposed name is changed while the dialog is hidden, because the next show() copies it
    // to the text box.
    d.strFicPDF = dir.file("nueva/2016M11iX1234567_115.PDF");
    ASSERT_TRUE(testsupport::writeBytes(d.strFicPDF, "%PDF-1.4"));
    // Plants a place that differs from the one typed, so the file tells which answer saved:
    // ERANDIO must outlive the No, and BILBAO replaces it after the Yes.
    guardar("Localidad", "ERANDIO");
    d.show();
    d.txt(0)->setText("BILBAO");
    ui->queueAnswer(MsgResult::No);
    EXPECT_EQ(aceptar(d), QStringLiteral("El Fichero ya existe ¿Desea sobreescribirlo?"));
    EXPECT_EQ(ui->boxes().last().buttons, platform::MsgButtons::YesNo);
    EXPECT_FALSE(d.booAceptarPulsado);
    EXPECT_EQ(ini("Localidad"), QStringLiteral("ERANDIO"));
    ui->queueAnswer(MsgResult::Yes);
    aceptar(d);
    EXPECT_TRUE(d.booAceptarPulsado);
    EXPECT_EQ(ini("Localidad"), QStringLiteral("BILBAO"));
}

TEST_F(OpcionesImpresion, InternetConFicheroExistente) {
    F_IMPRESORA d(nullptr, true);
    d.booImpresion = false;
    const QString fichero = dir.file("2015A00i12345678.180");
    ASSERT_TRUE(testsupport::writeBytes(fichero, "x"));
    // With two arguments strValorParametro writes. The file name has to be there before show(),
    // which puts it in the text box.
    d.strValorParametro("FIN", fichero);
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Obtener fichero para presentar por Internet"));
    EXPECT_TRUE(d.fra(0)->isHidden());
    EXPECT_FALSE(d.fra(1)->isHidden());
    EXPECT_EQ(d.txtFichero()->text(), fichero);
    ui->queueAnswer(MsgResult::No);
    // No place was typed, yet the first box is already the overwrite question: the checks of the
    // printing fields do not apply to the Internet file.
    EXPECT_EQ(aceptar(d), QStringLiteral("El Fichero ya existe ¿Desea sobreescribirlo?"));
    EXPECT_FALSE(d.booAceptarPulsado);
    EXPECT_FALSE(hayIni());
    ui->queueAnswer(MsgResult::Yes);
    aceptar(d);
    EXPECT_TRUE(d.booAceptarPulsado);
    EXPECT_EQ(d.strValorParametro("FIN"), fichero);
    // The printer is handed over on this road too, although its frame is hidden.
    EXPECT_EQ(d.strValorParametro("IMP"), QStringLiteral("Impresora A"));
}

// One dialog serves every road of its manager, each setting its switches.
TEST_F(OpcionesImpresion, LosCaminosDeLaPresentacion) {
    // One row per road, with the switches its manager sets and what the user must then see. The
    // rows run on a single dialog, so a switch that show() failed to undo from one row would spoil
    // the next.
    struct Camino {
        const char* nombre;
        bool impresion;
        bool previsualizacion;
        bool administracion;
        const char* titulo;
        const char* etiquetaCopias;
    } caminos[] = {
        {"180 P", true, false, true, "Opciones de Impresión", "Copias Interesado"},
        {"180 I", false, false, true, "Obtener fichero para presentar por Internet", "Copias Interesado"},
        {"115 P", true, true, true, "Opciones de Impresión", "Copias Interesado"},
        {"115 I", false, false, true, "Obtener fichero para presentar por Internet", "Copias Interesado"},
        {"10I", true, true, false, "Opciones de Impresión", "Número de copias"},
    };
    F_IMPRESORA d(nullptr, true);
    d.show();
    // Measured with the default switches, when the preview row is present; heights in the loop are
    // compared with this one.
    const int altoCompleto = d.height();
    d.Cmd(1)->click();
    for (const Camino& c : caminos) {
        d.strIdioma = "C";
        d.booImpresion = c.impresion;
        d.booHabilPrevisualizacion = c.previsualizacion;
        d.booAdministracion = c.administracion;
        d.booHabilDeudaAplaza = false;
        // The name does not exist on disk, so Accept goes through without the overwrite question.
        if (!c.impresion) d.strValorParametro("FIN", dir.file("nuevo.180"));
        d.strFicPDF = dir.file("doc.PDF");
        d.show();
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titulo)) << c.nombre;
        EXPECT_EQ(d.Lbl(1)->text(), QString::fromUtf8(c.etiquetaCopias)) << c.nombre;
        EXPECT_EQ(d.txt(2)->isHidden(), !c.administracion) << c.nombre;
        EXPECT_EQ(d.fra(5)->isHidden(), !c.previsualizacion) << c.nombre;
        // Without the preview row the window is 180 / 15 = 12 pixels shorter. The size must be
        // worked out afresh at each showing: taking 12 off the current height each time would
        // shrink the window from row to row.
        EXPECT_EQ(d.height(), altoCompleto - (c.previsualizacion ? 0 : 180 / 15)) << c.nombre;
        EXPECT_TRUE(d.fra(2)->isHidden() && d.fra(3)->isHidden() && d.fra(6)->isHidden()) << c.nombre;
        d.txt(0)->setText("BILBAO");
        if (c.previsualizacion) d.ChkPreVi(0)->setChecked(true);
        EXPECT_EQ(aceptar(d), QString()) << c.nombre;
        // Stops the test if Accept was refused, since the parameters read below mean something
        // only after an acceptance.
        ASSERT_TRUE(d.booAceptarPulsado) << c.nombre;
        // What the roads read, in the forms they rely on.
        EXPECT_EQ(d.strValorParametro("ABRIRPDF"), QStringLiteral("N")) << c.nombre;
        // A PDF name was proposed in strFicPDF, but printing is the chosen option, so the proposal
        // must not leak into the result.
        EXPECT_EQ(d.strValorParametro("FICPDF"), QString()) << c.nombre;
        EXPECT_EQ(d.strValorParametro("IMP"), QStringLiteral("Impresora A")) << c.nombre;
        // An unticked preview is one blank, not an empty text; code that compares with "X" or
        // tests for emptiness has to allow for that.
        EXPECT_EQ(d.strValorParametro("PREV"), c.previsualizacion ? QStringLiteral("X") : QStringLiteral(" "))
            << c.nombre;
        EXPECT_EQ(d.strValorParametro("DEU"), QStringLiteral("N")) << c.nombre;
        EXPECT_EQ(d.strValorParametro("APL"), QStringLiteral("N")) << c.nombre;
        if (c.impresion) {
            EXPECT_EQ(d.strValorParametro("LOC"), QStringLiteral("BILBAO")) << c.nombre;
            EXPECT_EQ(d.strValorParametro("FEC"), QStringLiteral("04/05/2016")) << c.nombre;
            EXPECT_EQ(d.strValorParametro("INT"), QStringLiteral("1")) << c.nombre;
            // The row "10I" hides the second copies box, and the parameter still gives its value
            // of 1.
            EXPECT_EQ(d.strValorParametro("ADM"), QStringLiteral("1")) << c.nombre;
        } else {
            EXPECT_EQ(d.strValorParametro("FIN"), dir.file("nuevo.180")) << c.nombre;
        }
    }
    // The preview row's removal moves the PDF option and the buttons up too.
    d.booHabilPrevisualizacion = true;
    d.show();
    // Both positions are taken while the preview row is shown, to be compared after the same
    // dialog is shown without it.
    const int arriba = d.optOpcionImp(1)->y(), boton = d.Cmd(0)->y();
    d.Cmd(1)->click();
    d.booHabilPrevisualizacion = false;
    d.show();
    EXPECT_EQ(d.optOpcionImp(1)->y(), arriba - 12);
    EXPECT_EQ(d.Cmd(0)->y(), boton - 12);
    d.Cmd(1)->click();
}

TEST_F(OpcionesImpresion, SinImpresorasYSinPdf) {
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{});
    {
        // The stored choice of PDF is what makes the option come up checked in the first showing;
        // the second one, with the value emptied, leaves both options unchecked.
        guardar("OpcionPDF", "X");
        F_IMPRESORA d(nullptr, true);
        d.show();
        EXPECT_FALSE(d.optOpcionImp(0)->isEnabled());
        EXPECT_TRUE(d.optOpcionImp(1)->isChecked());
        EXPECT_TRUE(d.Cmd(0)->isEnabled());
        d.Cmd(1)->click();
        guardar("OpcionPDF", "");
        d.show();
        EXPECT_FALSE(d.optOpcionImp(0)->isChecked());
        EXPECT_FALSE(d.optOpcionImp(1)->isChecked());
        // Accept needs a chosen destination. Having no printer is not enough to choose PDF for the
        // user, who must click it to enable the button.
        EXPECT_FALSE(d.Cmd(0)->isEnabled());
        d.optOpcionImp(1)->click();
        EXPECT_TRUE(d.Cmd(0)->isEnabled());
        d.Cmd(1)->click();
    }
    {
        // False as second argument takes the PDF option away. With no printer either, nothing can
        // be chosen and Cancel is the way out.
        F_IMPRESORA d(nullptr, false);
        d.show();
        EXPECT_FALSE(d.optOpcionImp(0)->isEnabled());
        EXPECT_FALSE(d.optOpcionImp(1)->isEnabled());
        EXPECT_FALSE(d.Cmd(0)->isEnabled());
        d.Cmd(1)->click();
    }
}

TEST_F(OpcionesImpresion, ClavesCasillasYVentanaModal) {
    F_IMPRESORA d(nullptr, true);
    EXPECT_EQ(d.strValorParametro("NOEXISTE"), QString());
    d.strValorParametro("NOEXISTE", "x");
    // An unknown key is reported on reading and on writing, in that order, and in neither case is
    // an exception thrown or the key created. A known key without a value, such as "sus", gives a
    // blank and no box.
    EXPECT_EQ(ui->boxTexts(), (QStringList{"No existe la clave: NOEXISTE", "Intentaba insertar una Clave NOEXISTE incorrecta"}));
    EXPECT_EQ(ui->boxes().at(0).title, QStringLiteral("Get Parametros"));
    EXPECT_EQ(ui->boxes().at(1).title, QStringLiteral("Let Parametro"));
    EXPECT_EQ(d.strValorParametro("sus"), QStringLiteral(" "));

    d.booHabilCompleSustit = true;
    d.booHabilImpHojasInternas = true;
    d.show();
    // A pasted place shows in capitals without blanks once the box loses
    // the focus; a count shows as the number it evaluates to.
    d.txt(0)->setText("  las arenas ");
    // The number at the start is kept and the rest dropped, so "2x" becomes 2 instead of counting
    // as 0.
    d.txt(1)->setText("2x");
    // The event is sent by hand so that the tidying runs whether or not the window system gives
    // this window the focus.
    for (int i : {0, 1}) {
        QFocusEvent salida(QEvent::FocusOut);
        QApplication::sendEvent(d.txt(i), &salida);
    }
    EXPECT_EQ(d.txt(0)->text(), QStringLiteral("LAS ARENAS"));
    EXPECT_EQ(d.txt(1)->text(), QStringLiteral("2"));
    // The parameter already holds the tidied place, although Accept has not been pressed.
    EXPECT_EQ(d.strValorParametro("LOC"), QStringLiteral("LAS ARENAS"));

    // Ticking box 3 unticks box 4, and unticking box 3 does not bring the tick of box 4 back.
    d.Chk(4)->setChecked(true);
    d.Chk(3)->setChecked(true);
    EXPECT_FALSE(d.Chk(4)->isChecked());
    d.Chk(3)->setChecked(false);
    EXPECT_FALSE(d.Chk(4)->isChecked());
    d.Cmd(1)->click();

    // Shown by the manager as a modal window; Basque texts for "E".
    d.strIdioma = "E";
    QString titulo;
    // The modal call below does not return until the dialog closes, so the title has to be read
    // and Cancel pressed from inside its event loop. Started afterwards, the timer would come too
    // late and the test would hang.
    QTimer::singleShot(0, &d, [&] {
        titulo = d.windowTitle();
        d.Cmd(1)->click();
    });
    MostrarFormularioImpresion(d);
    EXPECT_EQ(titulo, QStringLiteral("Inprimatzeko aukerak"));
    EXPECT_EQ(d.strObtenerMensaje(1), QStringLiteral("Data oker dago"));
    EXPECT_EQ(d.strObtenerMensaje(6), QString());
}

// Halves go to the even number: .5 gives 0 and 2.5 gives 2, while .9 gives 1. Negative, empty and
// non-numeric texts give 0, which the chooser then refuses.
TEST(F_IMP_BASICA, CopiasYRespuesta) {
    struct Caso {
        const char* texto;
        int32_t copias;
    } casos[] = {{"1", 1}, {".5", 0}, {".9", 1}, {"2.5", 2}, {"99", 99}, {"0", 0}, {"", 0}, {"a", 0}, {"-1", 0}};
    for (const Caso& c : casos) EXPECT_EQ(lngCopiasValidas(QString::fromLatin1(c.texto)), c.copias) << c.texto;

    platform::ScopedRecordingUi ui;
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{"Impresora A", "Impresora B"});
    // The starting values are ones the chooser would not produce, so any write to them after a
    // Cancel can be seen.
    QString titulo = "sin tocar", impresora = "sin tocar";
    int32_t copias = -7;
    // A refused count, then Cancel: false and nothing touched.
    QTimer::singleShot(0, [] {
        // booElegirImpresora makes its own dialog and gives no handle to it, so the visible one is
        // looked up among the top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<F_IMP_BASICA*>(w); d && d->isVisible()) {
                // The refused count must leave the dialog open, or the Cancel two lines below
                // would have nothing to close.
                d->Txt(1)->setText("-1");
                d->Cmd(0)->click();
                d->Cmd(1)->click();
            }
    });
    EXPECT_FALSE(booElegirImpresora("C", titulo, impresora, copias));
    EXPECT_EQ(ui->boxTexts(), QStringList{"El número de copias no puede ser 0"});
    EXPECT_EQ(ui->boxes().first().title, QStringLiteral("Selección de declaraciones"));
    EXPECT_EQ(copias, -7);
    EXPECT_EQ(titulo, QStringLiteral("sin tocar"));

    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<F_IMP_BASICA*>(w); d && d->isVisible()) {
                d->cboImpresoras()->setCurrentIndex(1);
                d->Txt(1)->setText(".9");
                d->Cmd(0)->click();
            }
    });
    // A language code other than "C", here "x", brings the Basque title. The count .9 typed by the
    // timer comes back as 1.
    EXPECT_TRUE(booElegirImpresora("x", titulo, impresora, copias));
    EXPECT_EQ(titulo, QStringLiteral("Aitorpenen hautapena"));
    EXPECT_EQ(impresora, QStringLiteral("Impresora B"));
    EXPECT_EQ(copias, 1);

    // No printer: the PDF file entry is chosen and can be accepted.
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{});
    F_IMP_BASICA d;
    d.show();
    EXPECT_EQ(d.cboImpresoras()->currentText(), QStringLiteral("Generar un fichero PDF"));
    EXPECT_TRUE(d.Cmd(0)->isEnabled());
    d.Cmd(1)->click();
    // This test has no fixture to undo the printer list, so it does so itself; without this line
    // later tests would find no printers.
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
}
