// The formatted text box: its key filter and digit check as plain functions,
// then the real widget typed into, pasted into and left, offscreen, and set
// up by the screen manager's control set-up.

#include "common/FormControls.h"
#include "platform/QtUi.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/Esperas.h"
#include "screens/ModControles.h"
#include "screens/ctlTextBox.h"
#include "screens/tests/LetrasTecleadas.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using screens::ctlTextBox;
using screens::ReglasTexto;
namespace TF = screens::TextoFormateado;

namespace {

const QChar kEnie(0x00F1);
const QChar kEnieMay(0x00D1);

ReglasTexto reglas(const QString& formato)
{
    ReglasTexto r;
    r.strFormato = formato;
    return r;
}

// What a character becomes ("" refused).
QString filtrar(QChar c, const ReglasTexto& r, int longitud = 0, int sel = 0, int maximo = 10)
{
    const auto x = TF::chrFiltrar(c, r, longitud, sel, maximo);
    return x ? QString(*x) : QString();
}

} // namespace

TEST(ctlTextBoxLogica, AcceptedListsFollowFormatAndFlags)
{
    ReglasTexto texto = reglas("TEXTO");
    EXPECT_EQ(TF::strCaracteresAceptados(texto), "");
    texto.booCualquierCaracter = false;
    EXPECT_EQ(TF::strCaracteresAceptados(texto), "");  // no class chosen: everything passes step 5
    texto.booDigitos = texto.booAlfabeticos = texto.booEspacios = true;
    texto.strOtrosCaracteres = "-/";
    EXPECT_EQ(TF::strCaracteresAceptados(texto), QString("0123456789ABCDEFGHIJKLMN") + kEnieMay
                                                     + "OPQRSTUVWXYZabcdefghijklmn" + kEnie + "opqrstuvwxyz -/");
    ReglasTexto importe = reglas("importe");
    EXPECT_EQ(TF::strCaracteresAceptados(importe), "0123456789,.");
    importe.booSigno = true;
    EXPECT_EQ(TF::strCaracteresAceptados(importe), "0123456789,.-");
    EXPECT_EQ(TF::strCaracteresAceptados(reglas("CODIGO")), "0123456789");
    EXPECT_EQ(TF::strCaracteresAceptados(reglas("FECHA")), "");

    EXPECT_EQ(TF::strNormalizarFormato(" fecha "), "FECHA");
    EXPECT_EQ(TF::strNormalizarFormato("MONEDA"), "TEXTO");
}

TEST(ctlTextBoxLogica, KeyFilterTable)
{
    ReglasTexto mayus = reglas("TEXTO");
    mayus.booMayusculas = true;
    ReglasTexto letras = reglas("TEXTO");
    letras.booCualquierCaracter = false;
    letras.booAlfabeticos = true;
    letras.strProhibidos = "X";
    const ReglasTexto importe = reglas("IMPORTE");
    const ReglasTexto libre = reglas("FECHA");
    ReglasTexto comilla = reglas("TEXTO");
    comilla.booMayusculas = true;
    comilla.strAdmitidos = "'";

    struct Caso {
        const char* que;
        QChar c;
        ReglasTexto r;
        QString espera;
    };
    const Caso casos[] = {
        {"eñe upper-cased", kEnie, mayus, QString(kEnieMay)},
        {"letter upper-cased", 'b', mayus, "B"},
        {"space stays", ' ', mayus, " "},
        {"sign outside the plain letters", QChar(0x00BF), libre, ""},
        {"euro sign", QChar(0x20AC), mayus, ""},
        {"apostrophe", '\'', libre, ""},
        {"apostrophe the box admits", '\'', comilla, "'"},
        {"double quote the box does not admit", '"', comilla, ""},
        {"letter beside an admitted apostrophe", 'o', comilla, "O"},
        {"double quote", '"', libre, ""},
        {"asterisk", '*', libre, ""},
        {"hash", '#', libre, ""},
        {"angle", '<', libre, ""},
        {"line feed", QChar(10), libre, ""},
        {"backspace passes", QChar(8), importe, QString(QChar(8))},
        {"digit in amount", '7', importe, "7"},
        {"minus without sign", '-', importe, ""},
        {"letter in amount", 'a', importe, ""},
        {"paste key in amount", QChar(22), importe, ""},
        {"class letter", 'q', letras, "q"},
        {"class refuses digit", '1', letras, ""},
        {"forbidden beats accepted", 'X', letras, ""},
        {"free format takes slash", '/', libre, "/"},
    };
    for (const Caso& c : casos) EXPECT_EQ(filtrar(c.c, c.r), c.espera) << c.que;

    // Full field: refused unless something is selected; 0 is no limit.
    EXPECT_EQ(filtrar('1', importe, 5, 0, 5), "");
    EXPECT_EQ(filtrar('1', importe, 5, 2, 5), "1");
    EXPECT_EQ(filtrar('1', importe, 500, 0, 0), "1");
}

// A letter the stored texts cannot hold becomes the host folding's letter,
// in every format that takes letters; it is never dropped.
TEST(ctlTextBoxLogica, LettersTheStoredFormCannotHoldAreFolded)
{
    ReglasTexto mayus = reglas("TEXTO");
    mayus.booMayusculas = true;
    ReglasTexto letras = reglas("TEXTO");
    letras.booCualquierCaracter = false;
    letras.booAlfabeticos = true;
    letras.booEspacios = true;
    const ReglasTexto libre = reglas("TEXTO");
    struct Caso {
        const char* que;
        QString entrada;
        ReglasTexto r;
        QString espera;
    };
    const Caso casos[] = {
        {"a name in capitals", QString::fromUtf8("GARCÍA LÓPEZ"), libre, "GARCIA LOPEZ"},
        {"diaeresis", QString::fromUtf8("ARGÜELLES"), libre, "ARGUELLES"},
        {"lower-case accents in an upper-case box", QString::fromUtf8("garcía muñoz"), mayus,
         QString("GARCIA MU") + kEnieMay + "OZ"},
        {"lower-case letters stay lower-case", QString::fromUtf8("ramón güell"), libre, "ramon guell"},
        {"the eñe is kept", QString(kEnie) + kEnieMay, libre, QString(kEnie) + kEnieMay},
        {"c with cedilla", QString::fromUtf8("Çç"), libre, "Cc"},
        {"a letters-only box takes the folded letter", QString::fromUtf8("JOSÉ ÀNGEL"), letras, "JOSE ANGEL"},
        {"a letter outside the code page loses its accent", QString::fromUtf8("ĆÓDŹ Ő"), libre, "CODZ O"},
        {"signs are still refused", QString::fromUtf8("A¿B€Cº"), libre, "ABC"},
    };
    for (const Caso& c : casos) EXPECT_EQ(TF::strFiltrar(c.entrada, c.r, 0, 0, 0), c.espera) << c.que;
}

TEST(ctlTextBoxLogica, RunsOfTextGoThroughTheSameFilter)
{
    ReglasTexto r = reglas("IMPORTE");
    EXPECT_EQ(TF::strFiltrar("1.234,5x6'\n", r, 0, 0, 0), "1.234,56");
    // The first character replaces the selection, the rest count towards the limit.
    EXPECT_EQ(TF::strFiltrar("123456", r, 4, 4, 5), "12345");
    EXPECT_EQ(TF::strFiltrar("123", r, 5, 0, 5), "");
}

TEST(ctlTextBoxLogica, DigitCutTable)
{
    struct Caso {
        const char* entrada;
        const char* formato;
        int maximo, decimales;
        const char* espera;
        bool desbordado;
    };
    const Caso casos[] = {
        {"1234,5", "IMPORTE", 13, 2, "1234,5", false},
        {"1.234.567", "IMPORTE", 13, 2, "1.234.567", false},
        // Zeros past the allowed decimals leave the value as it is.
        {"1.234,500", "IMPORTE", 13, 2, "1234,50", false},
        {"-,500", "IMPORTE", 13, 2, "-0,50", false},
        {"12,0", "NUMERO", 5, 0, "12", false},
        {"99999999999999", "IMPORTE", 0, 2, "99999999999999", false},
        {"99999,999", "IMPORTE", 2, 2, "99999,999", false},
        {"  ", "IMPORTE", 13, 2, "  ", false},
        {"12345,678", "TEXTO", 5, 2, "12345,678", false},
        // A cut that would change the value is refused and reported:
        // integer digits and decimals alike.
        {"12345,678", "IMPORTE", 5, 2, "12345,678", true},
        {"1.234,5678", "IMPORTE", 13, 2, "1.234,5678", true},
        {",567", "IMPORTE", 13, 2, ",567", true},
        {"-,567", "IMPORTE", 13, 2, "-,567", true},
        {"12,5", "NUMERO", 5, 0, "12,5", true},
        {"1.230", "IMPORTE", 13, 2, "1.230", true},
        {"1.234", "IMPORTE", 13, 2, "1.234", true},
        {"1.500", "NUMERO", 5, 0, "1.500", true},
        {"1.25", "IMPORTE", 13, 2, "1.25", false},
    };
    for (const Caso& c : casos) {
        const auto r = TF::cortarDigitos(c.entrada, c.formato, c.maximo, c.decimales);
        EXPECT_EQ(r.texto, c.espera) << c.entrada;
        EXPECT_EQ(r.desbordado, c.desbordado) << c.entrada;
    }
}

// A sign the stored texts cannot hold is dropped, and the box says so
// beside itself rather than losing it without a word.
TEST(ctlTextBoxWidget, SignsItCannotHoldAreDroppedAndNamed)
{
    platform::ScopedRecordingUi ui;
    QWidget form;
    auto* caja = new ctlTextBox(&form);
    caja->setGeometry(0, 0, 300, 20);
    caja->setbooMayusculas(true);
    form.show();
    QApplication::setActiveWindow(&form);
    caja->Enfocar();
    QToolTip::hideText();
    letrastecleadas::enviarTeclas(caja->txt(), QString::fromUtf8("Avda. Zumalakárregui 3"));
    EXPECT_FALSE(QToolTip::isVisible()) << "letters and digits the box takes say nothing";
    letrastecleadas::enviarTeclas(caja->txt(), QString::fromUtf8("º"));
    EXPECT_EQ(caja->Text(), QStringLiteral("AVDA. ZUMALAKARREGUI 3"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Este dato no admite: \"º\". No se ha escrito."));
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A paste names each refused sign once, in the box's language.
    QToolTip::hideText();
    caja->strIdioma = QStringLiteral("E");
    caja->setText(QString());
    QApplication::clipboard()->setText(QString::fromUtf8("1º B € 2º"));
    QTest::keySequence(caja->txt(), QKeySequence::Paste);
    EXPECT_EQ(caja->Text(), QStringLiteral("1 B  2"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Datu honek ez du onartzen: \"º\" \"€\". Ez da idatzi."));
    QToolTip::hideText();
}

TEST(ctlTextBoxWidget, TypingPastingAndLeaving)
{
    platform::ScopedRecordingUi ui;
    QWidget form;
    auto* caja = new ctlTextBox(&form);
    auto* otra = new QLineEdit(&form);
    caja->setGeometry(0, 0, 120, 20);
    otra->setGeometry(0, 30, 120, 20);
    caja->setProperty("strFormato", "importe");
    caja->setProperty("lngMaxLength", 12);
    caja->setProperty("lngNumeroMaximoDigitos", 7);
    caja->setProperty("lngDecimales", 2);
    int cambios = 0;
    QObject::connect(caja, &ctlTextBox::Change, [&] { ++cambios; });
    form.show();
    QApplication::setActiveWindow(&form);

    caja->Enfocar();
    EXPECT_EQ(caja->lngBackColor(), 0xFF0000);
    QTest::keyClicks(caja->txt(), "1a2-,5'6");
    EXPECT_EQ(caja->property("Text").toString(), "12,56");
    EXPECT_GT(cambios, 0);
    otra->setFocus();
    EXPECT_EQ(caja->Text(), "12,56");
    EXPECT_EQ(caja->lngBackColor(), 0xFFFFFF);
    EXPECT_TRUE(ui->boxes().isEmpty());

    // Pasted text is filtered like typed text; extra decimals are kept and
    // reported on leaving, never cut.
    caja->setText("");
    caja->Enfocar();
    QApplication::clipboard()->setText("x1.234,5678\"");
    QTest::keySequence(caja->txt(), QKeySequence::Paste);
    EXPECT_EQ(caja->Text(), "1.234,5678");
    otra->setFocus();
    EXPECT_EQ(caja->Text(), "1.234,5678");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_TRUE(ui->boxes()[0].text.contains("1.234,5678"));

    // Too many integer digits: reported once, the input kept.
    caja->Enfocar();
    caja->txt()->selectAll();
    QTest::keyClicks(caja->txt(), "123456,7");
    otra->setFocus();
    EXPECT_EQ(caja->Text(), "123456,7");
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_TRUE(ui->boxes()[1].text.contains("123456,7"));

    // An accented name shows folded as it is typed.
    auto* nombre = new ctlTextBox(&form);
    nombre->setGeometry(0, 60, 120, 20);
    nombre->show();
    nombre->Enfocar();
    QTest::keyClicks(nombre->txt(), QString::fromUtf8("GARCÍA LÓPEZ"));
    EXPECT_EQ(nombre->Text(), "GARCIA LOPEZ");

    // Values set through Text are not filtered; Text is read trimmed.
    caja->setProperty("Text", "  a'b  ");
    EXPECT_EQ(caja->txt()->text(), "a'b");

    caja->setProperty("strCodigo", " ab1 ");
    EXPECT_EQ(caja->strCodigo(), "AB1");
    EXPECT_EQ(caja->lngCodigo(), 0);
    caja->setstrCodigo("12X");
    EXPECT_EQ(caja->lngCodigo(), 12);
}

TEST(ctlTextBoxWidget, TabMovesThroughBoxesAndSkipsOnesWithoutTabStop)
{
    QWidget form;
    auto* antes = new QLineEdit(&form);
    auto* primera = new ctlTextBox(&form);
    auto* sinParada = new ctlTextBox(&form);
    auto* segunda = new ctlTextBox(&form);
    antes->setGeometry(0, 0, 120, 20);
    primera->setGeometry(0, 30, 120, 20);
    sinParada->setGeometry(0, 60, 120, 20);
    segunda->setGeometry(0, 90, 120, 20);
    sinParada->setProperty("TabStop", false);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, testsupport::kPlazoMs));

    EXPECT_TRUE(primera->property("TabStop").toBool());
    antes->setFocus();
    QTest::keyClick(antes, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), primera->txt());
    EXPECT_EQ(primera->lngBackColor(), 0xFF0000);
    QTest::keyClick(primera->txt(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), segunda->txt());
    EXPECT_EQ(primera->lngBackColor(), 0xFFFFFF);
    // Focusing the control itself gives the field the focus.
    primera->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), primera->txt());
}

// A click into a box that shows an amount enters it as Tab does: the whole
// text is selected, so what is typed takes the place of "0,00" wherever the
// click landed. A click in the box that already has the focus places the
// caret, to mend a digit.
TEST(ctlTextBoxWidget, AClickThatEntersTheBoxSelectsItsWholeText)
{
    platform::ScopedRecordingUi ui;
    QWidget form;
    auto* otra = new QLineEdit(&form);
    auto* caja = new ctlTextBox(&form);
    otra->setGeometry(0, 0, 120, 20);
    caja->setGeometry(0, 30, 120, 20);
    caja->setProperty("strFormato", "importe");
    caja->setProperty("lngMaxLength", 16);
    caja->setProperty("lngNumeroMaximoDigitos", 13);
    caja->setProperty("lngDecimales", 2);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, testsupport::kPlazoMs));

    QLineEdit* campo = caja->txt();
    for (int alineacion : {0, 1}) {
        SCOPED_TRACE(alineacion);
        caja->setintAlineacion(alineacion);
        // Before, between and after the digits, and past the text's end.
        for (int x : {2, campo->width() / 2, campo->width() - 3}) {
            SCOPED_TRACE(x);
            otra->setFocus();
            caja->setText("0,00");
            QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, QPoint(x, campo->height() / 2));
            ASSERT_EQ(QApplication::focusWidget(), campo);
            EXPECT_EQ(campo->selectedText(), "0,00");
            QTest::keyClicks(campo, "1234,56");
            QTest::keyClick(campo, Qt::Key_Tab);
            EXPECT_EQ(caja->Text(), "1234,56");
        }
    }
    EXPECT_TRUE(ui->boxes().isEmpty());

    // In the box already: the click puts the caret before the last digit.
    caja->setintAlineacion(0);
    caja->setText("1234,56");
    otra->setFocus();
    QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, QPoint(campo->width() / 2, campo->height() / 2));
    QPoint antesDelSeis;
    for (int x = 0; x < campo->width() && antesDelSeis.isNull(); ++x)
        if (campo->cursorPositionAt(QPoint(x, campo->height() / 2)) == 6) antesDelSeis = QPoint(x, campo->height() / 2);
    ASSERT_FALSE(antesDelSeis.isNull());
    QTest::mouseClick(campo, Qt::LeftButton, Qt::NoModifier, antesDelSeis);
    EXPECT_FALSE(campo->hasSelectedText());
    EXPECT_EQ(campo->cursorPosition(), 6);
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClicks(campo, "7");
    EXPECT_EQ(campo->text(), "1234,76");

    // The box the click leaves runs events while it is left, as a tax number
    // looked up does: the button's release reaches this box before the press.
    auto* nif = new ctlTextBox(&form);
    nif->setGeometry(0, 60, 120, 20);
    nif->show();
    const QPoint fin(campo->width() - 3, campo->height() / 2);
    QObject::connect(nif, &ctlTextBox::LostFocus, campo,
                     [campo, fin] { QTest::mouseRelease(campo, Qt::LeftButton, Qt::NoModifier, fin); });
    caja->setText("0,00");
    nif->Enfocar();
    QTest::mousePress(campo, Qt::LeftButton, Qt::NoModifier, fin);
    ASSERT_EQ(QApplication::focusWidget(), campo);
    EXPECT_EQ(campo->selectedText(), "0,00");
    QObject::disconnect(nif, nullptr, campo, nullptr);
}

// Screens lay their boxes on frames that carry a style sheet (a grey field
// area); the focused box must still be drawn blue with white text there, and
// an unfocused one white with black text.
TEST(ctlTextBoxWidget, FocusColoursShowUnderAFrameWithAStyleSheet)
{
    QWidget form;
    auto* marco = new QFrame(&form);
    marco->setGeometry(0, 0, 200, 80);
    marco->setStyleSheet(QStringLiteral("QFrame { background: #E0E0E0; border: none; }"));
    auto* caja = new ctlTextBox(marco);
    auto* otra = new ctlTextBox(marco);
    caja->setGeometry(10, 10, 150, 20);
    otra->setGeometry(10, 40, 150, 20);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, testsupport::kPlazoMs));

    // Counts the pixels of the field's picture near a colour.
    auto pixeles = [](QWidget* w, QColor c) {
        const QImage img = w->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor p = img.pixelColor(x, y);
                if (std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) + std::abs(p.blue() - c.blue()) < 60)
                    ++n;
            }
        return n;
    };
    caja->Enfocar();
    QTest::keyClicks(caja->txt(), QStringLiteral("WWWWWWWW"));
    const int area = caja->txt()->width() * caja->txt()->height();
    EXPECT_GT(pixeles(caja->txt(), Qt::blue), area / 2);  // blue ground
    EXPECT_GT(pixeles(caja->txt(), Qt::white), 20);       // white letters on it
    otra->Enfocar();
    EXPECT_GT(pixeles(caja->txt(), Qt::white), area / 2);  // back to white ground
    EXPECT_GT(pixeles(caja->txt(), Qt::black), 20);        // with black letters
    EXPECT_EQ(pixeles(caja->txt(), Qt::blue), 0);
}

// A locked box (disabled, pale yellow) given a text longer than itself, as
// the situation's description: it shows the text's start, in letters dark
// enough to read on the yellow.
TEST(ctlTextBoxWidget, ALockedBoxShowsTheStartOfItsTextReadably)
{
    QWidget form;
    auto* caja = new ctlTextBox(&form);
    caja->setGeometry(10, 10, 120, 20);
    form.show();
    caja->setProperty("Enabled", false);
    caja->setProperty("lngBackColor", 0xC0FFFF);
    caja->setText(QStringLiteral("CON REFERENCIA CATASTRAL, EN ESPAÑA SALVO ARABA/ALAVA, GIPUZKOA, ZELVORA Y NAVARRA"));
    EXPECT_EQ(caja->txt()->cursorPosition(), 0);
    const QImage img = caja->txt()->grab().toImage();
    int oscuros = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) ++oscuros;
    EXPECT_GT(oscuros, 20);
}

TEST(ctlTextBoxWidget, ScreenManagerSetsItUp)
{
    QWidget form;
    auto* caja = new ctlTextBox(&form);
    common::formcontrols::registerControl(caja, "txtNombre");
    screens::FormatoControl f;
    f.strFormatoGenerico = "TEXTO";
    f.lngLongitud = 4;
    f.booMayusculas = true;
    f.booSigno = false;
    f.booCualquierCaracter = false;
    f.booAlfabeticos = true;
    f.strProhibidos = "Q";
    f.strToolTip = "Nombre";
    screens::ModControles::InicializarControl(caja, "CUSTOM_TEXTBOX", "DER", f);
    EXPECT_EQ(caja->txt()->maxLength(), 4);
    EXPECT_EQ(caja->txt()->toolTip(), "Nombre");
    EXPECT_TRUE(caja->txt()->alignment() & Qt::AlignRight);
    EXPECT_EQ(common::formcontrols::controls(&form), QList<QObject*>{caja});

    form.show();
    caja->Enfocar();
    QTest::keyClicks(caja->txt(), "a1q");
    QTest::sendKeyEvent(QTest::Click, caja->txt(), Qt::Key_Ntilde, QString(kEnie), Qt::NoModifier);
    QTest::keyClicks(caja->txt(), "bcd");
    EXPECT_EQ(caja->Text(), QString("A") + kEnieMay + "BC");

    screens::ModControles::AsignarValorControl(caja, "CUSTOM_TEXTBOX", " x ");
    QString valor;
    screens::ModControles::RecuperarValorControl(caja, "CUSTOM_TEXTBOX", valor);
    EXPECT_EQ(valor, "x");

    caja->setProperty("Enabled", false);
    caja->setProperty("lngBackColor", 0xC0FFFF);
    EXPECT_FALSE(caja->property("Enabled").toBool());
    EXPECT_EQ(caja->lngBackColor(), 0xC0FFFF);
    caja->setProperty("TabStop", false);
    EXPECT_FALSE(caja->booTabStop());
}

namespace {

// Message boxes that are real windows: each takes the keyboard from the
// screen while it is open, as on a desktop, and gives it back when it goes
// (the screen active again only once the events run). Counts how many are
// open at once.
class CajasReales : public platform::RecordingUi {
public:
    QWidget* pantalla = nullptr;
    int abiertas = 0;
    int maximo = 0;

    platform::MsgResult messageBox(const platform::MessageBoxCall& call) override
    {
        maximo = std::max(maximo, ++abiertas);
        QDialog caja(pantalla);
        caja.setModal(true);
        auto* ok = new QPushButton(QStringLiteral("Aceptar"), &caja);
        ok->setDefault(true);
        caja.show();
        caja.activateWindow();
        // A dialog over an active window counts as active at once; the
        // program's own active window is what moves the keyboard.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &caja; }, testsupport::kPlazoMs));
        const platform::MsgResult r = RecordingUi::messageBox(call);
        caja.hide();
        if (pantalla) pantalla->activateWindow();
        --abiertas;
        return r;
    }
};

struct CajasRealesInstaladas {
    CajasReales* cajas = new CajasReales;
    std::unique_ptr<platform::UiService> anterior{platform::setUi(std::unique_ptr<platform::UiService>(cajas))};
    ~CajasRealesInstaladas() { platform::setUi(std::move(anterior)); }
};

} // namespace

// A save that finds a fault shows it while the user is still in another box,
// then puts the focus on the box at fault: one box at a time, the box left
// is checked once the focus has moved, and the keyboard ends in the box at
// fault.
TEST(ctlTextBoxWidget, ABoxOverTheScreenIsNotLeavingTheBox)
{
    CajasRealesInstaladas instaladas;
    CajasReales& cajas = *instaladas.cajas;
    QWidget form;
    auto* nombre = new ctlTextBox(&form);
    auto* via = new ctlTextBox(&form);
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), &form);
    nombre->setGeometry(0, 0, 120, 20);
    via->setGeometry(0, 30, 120, 20);
    aceptar->setGeometry(0, 60, 120, 20);
    cajas.pantalla = &form;
    int salidasVia = 0;
    QObject::connect(via, &ctlTextBox::LostFocus, [&] {
        ++salidasVia;
        platform::msgBox(QStringLiteral("Tipo de vía: \"CL\" no está en la lista"));
    });
    QObject::connect(aceptar, &QPushButton::clicked, [&] {
        platform::msgBox(QStringLiteral("Campo: Apellidos y nombre"));
        nombre->Enfocar();
    });
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, testsupport::kPlazoMs));

    via->Enfocar();
    QTest::keyClicks(via->txt(), QStringLiteral("CL"));
    // The access key presses the button without taking the focus.
    QTest::keyClick(&form, Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == nombre->txt() && QApplication::activeWindow() == &form; },
                                testsupport::kPlazoMs));
    testsupport::vaciarEventos();

    EXPECT_EQ(cajas.maximo, 1) << cajas.boxTexts().join("/").toStdString() << " focus " << (QApplication::focusWidget() ? "x" : "none");
    EXPECT_EQ(cajas.boxTexts(),
              (QStringList{QStringLiteral("Campo: Apellidos y nombre"), QStringLiteral("Tipo de vía: \"CL\" no está en la lista")}));
    EXPECT_EQ(salidasVia, 1);
    EXPECT_EQ(nombre->lngBackColor(), 0xFF0000);
    EXPECT_EQ(via->lngBackColor(), 0xFFFFFF);
    // Typing goes to the box at fault, over its text.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("LOPEZ"));
    EXPECT_EQ(nombre->Text(), QStringLiteral("LOPEZ"));

    // A box over the screen and back, the focus not moved: the box was
    // never left, and what was typed before it still counts as new.
    cajas.clear();
    nombre->setText(QStringLiteral("GARCIA"));
    platform::msgBox(QStringLiteral("Aviso"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }, testsupport::kPlazoMs));
    testsupport::vaciarEventos();
    EXPECT_EQ(QApplication::focusWidget(), nombre->txt());
    EXPECT_EQ(nombre->strValorGotFocus, QString());
    EXPECT_EQ(cajas.boxTexts(), QStringList{QStringLiteral("Aviso")});
}

// A number the box cannot hold, left by the access key of a save: the box
// reports it once and keeps the focus, its text selected, although its
// window becomes active again between the report and the save (the save
// reported it a second time), and the save stores nothing until the number
// is corrected.
TEST(ctlTextBoxWidget, ASaveThatLeavesARefusedNumberReportsItOnce)
{
    CajasRealesInstaladas instaladas;
    CajasReales& cajas = *instaladas.cajas;
    platform::installSharedAccessKeys();
    QWidget form;
    form.resize(200, 100);
    auto* base = new ctlTextBox(&form);
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), &form);
    base->setGeometry(0, 0, 120, 20);
    aceptar->setGeometry(0, 30, 120, 20);
    base->setProperty("strFormato", "importe");
    base->setProperty("lngNumeroMaximoDigitos", 13);
    base->setProperty("lngDecimales", 2);
    int rechazos = 0, guardados = 0;
    QObject::connect(aceptar, &QPushButton::clicked, [&] {
        if (screens::cajaDesbordada(&form))
            ++rechazos;
        else
            ++guardados;
    });
    cajas.pantalla = &form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, testsupport::kPlazoMs));

    base->Enfocar();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1234,567"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rechazos == 1 && QApplication::activeWindow() == &form; }, testsupport::kPlazoMs));
    testsupport::vaciarEventos();
    EXPECT_EQ(cajas.boxTexts(), QStringList{screens::TextoFormateado::strMensajeDesbordamiento(
                                    QStringLiteral("1234,567"), 13, 2, QStringLiteral("C"))});
    EXPECT_EQ(cajas.maximo, 1);
    EXPECT_EQ(QApplication::focusWidget(), base->txt());
    EXPECT_EQ(base->txt()->selectedText(), QStringLiteral("1234,567"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1234,56"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return guardados == 1; }, testsupport::kPlazoMs));
    EXPECT_EQ(cajas.boxTexts().size(), 1);
    EXPECT_EQ(base->Text(), QStringLiteral("1234,56"));
}

// Escape (or Cancelar) closes a screen as it is: a box holding a number it
// cannot take says nothing once the screen has gone.
TEST(ctlTextBoxWidget, AClosingScreenChecksNoBox)
{
    platform::ScopedRecordingUi ui;
    QMdiArea area;
    area.resize(400, 300);
    auto* pantalla = new QWidget;
    auto* base = new ctlTextBox(pantalla);
    auto* otra = new ctlTextBox(pantalla);
    base->setGeometry(0, 0, 120, 20);
    otra->setGeometry(0, 30, 120, 20);
    base->setProperty("strFormato", "importe");
    base->setProperty("lngNumeroMaximoDigitos", 13);
    base->setProperty("lngDecimales", 2);
    int salidas = 0;
    QObject::connect(base, &ctlTextBox::LostFocus, [&] { ++salidas; });
    area.addSubWindow(pantalla)->show();
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area, testsupport::kPlazoMs));

    base->Enfocar();
    QTest::keyClicks(base->txt(), QStringLiteral("1234,567"));
    ASSERT_TRUE(base->booDesbordado());
    pantalla->close();
    testsupport::vaciarEventos();
    EXPECT_NE(QApplication::focusWidget(), base->txt());
    EXPECT_TRUE(ui->boxes().isEmpty());
    EXPECT_EQ(salidas, 0);
}
