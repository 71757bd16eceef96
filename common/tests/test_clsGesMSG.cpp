/*
 * Loads message texts from a database table into clsGesMSG, then reads them by code and language
 * and puts them on the controls of a form. booCargar has to come first, since lookups and
 * CargarMensajes work on what it loaded. Boxes go to a recorder, so the tests can compare which
 * failures were reported and in what words. The last test stands apart: it checks how button
 * captions are broken into lines.
 */
#include "common/clsGesMSG.h"

#include "common/FormControls.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/UiService.h"
#include "platform/testsupport/TestFolders.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

using common::clsGesMSG;
namespace fc = common::formcontrols;

namespace {

class GesMSGTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setDefaultTitle("Programa");
        ASSERT_TRUE(db.open(dir.file("defs.db"), platform::sql::OpenMode::Shared, true));
        ASSERT_TRUE(db.beginTransaction());
        ASSERT_TRUE(db.execScript("CREATE TABLE MENSAJES (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT);"
                                  "CREATE TABLE OTRA (COD TEXT, CAS TEXT, EUS TEXT);"
                                  "CREATE TABLE VACIA (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT);"));
        // VACIO has a Null Spanish text and an empty Basque one, to tell a code with no text from
        // an unknown code.
        for (const auto& row : QList<QVariantList>{{"M_CANCELAR", "Cancelar", "Utzi"},
                                                   {"ACEPTAR_BOTON", "Aceptar", "Onartu"},
                                                   {"TITULO", "Listado", "Zerrenda"},
                                                   {"VACIO", QVariant(), ""},
                                                   {"AYUDA", "Pulse aquí", "Sakatu hemen"}})
            ASSERT_TRUE(db.exec("INSERT INTO MENSAJES VALUES (?, ?, ?)", row));
        ASSERT_TRUE(db.commit());
    }
    // Reading the boxes also clears them, so a second call gives only those recorded since the
    // first.
    QStringList texts()
    {
        QStringList t;
        for (const auto& b : ui->boxes()) t << b.text;
        ui->clear();
        return t;
    }

    // Members are destroyed in reverse order, so the database goes before the folder that holds
    // its file.
    testsupport::TempDir dir;
    platform::sql::Database db;
    platform::ScopedRecordingUi ui;
    clsGesMSG msg;
};

} // namespace

TEST_F(GesMSGTest, TextsByCodeAndLanguage)
{
    ASSERT_TRUE(msg.booCargar(db));
    EXPECT_EQ(msg.colMensajes->count(), 5);
    // Language C reads DES_CAS and E reads DES_EUS; case counts neither in the code nor in the
    // language.
    EXPECT_EQ(msg.strMensaje("M_CANCELAR"), "Cancelar");
    EXPECT_EQ(msg.strMensaje("m_cancelar"), "Cancelar");
    msg.strIdioma = "E";
    EXPECT_EQ(msg.strMensaje("M_CANCELAR"), "Utzi");
    msg.strIdioma = "e";
    EXPECT_EQ(msg.strMensaje("M_CANCELAR"), "Utzi");
    EXPECT_EQ(msg.strMensaje("VACIO"), "");
    msg.strIdioma = "c";
    EXPECT_EQ(msg.strMensaje("VACIO"), "");  // a Null text is empty, without a box
    EXPECT_TRUE(ui->boxes().isEmpty());

    // An unknown language and an unknown code end alike: an empty text and a box naming both.
    msg.strIdioma = "F";
    EXPECT_EQ(msg.strMensaje("M_CANCELAR"), "");
    msg.strIdioma = "C";
    EXPECT_EQ(msg.strMensaje("NADA"), "");
    EXPECT_EQ(texts(), (QStringList{"No se pudo encontrar el mensaje 'M_CANCELAR' en el idioma 'F'.",
                                    "No se pudo encontrar el mensaje 'NADA' en el idioma 'C'."}));
}

TEST_F(GesMSGTest, OtherTablesColumnsAndFailures)
{
    // Codes ignore case, so the third row, a, collides with the first, A. Loading stops there: A
    // and B stay, and C is never reached.
    ASSERT_TRUE(db.exec("INSERT INTO OTRA VALUES ('A', 'a', 'ea'), ('B', 'b', 'eb'), ('a', 'dup', 'dup'), ('C', 'c', 'ec')"));
    msg.strTabla = "OTRA";
    msg.strCampoCodigo = "COD";
    msg.strCampoCas = "CAS";
    msg.strCampoEus = "EUS";
    EXPECT_FALSE(msg.booCargar(db));  // the same code twice
    const auto boxes = ui->boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "");
    EXPECT_EQ(boxes[0].icon, platform::MsgIcon::Information);
    ui->clear();
    EXPECT_EQ(msg.strMensaje("B"), "b");
    EXPECT_EQ(msg.colMensajes->count(), 2);
    EXPECT_EQ(msg.strMensaje("C"), "");

    msg.strTabla = "VACIA";
    msg.strCampoCodigo = "CODIGO";
    msg.strCampoCas = "DES_CAS";
    msg.strCampoEus = "DES_EUS";
    EXPECT_TRUE(msg.booCargar(db));
    EXPECT_TRUE(msg.colMensajes->isEmpty());

    ui->clear();
    msg.strTabla = "MENSAJES";
    ASSERT_TRUE(msg.booCargar(db));
    // The load before this filled the collection; a failed one leaves it empty instead of keeping
    // the earlier table's texts.
    msg.strTabla = "NO_EXISTE";
    EXPECT_FALSE(msg.booCargar(db));
    EXPECT_TRUE(msg.colMensajes->isEmpty());

    // Names are identifiers, never pasted SQL.
    msg.strTabla = "MENSAJES; DROP TABLE OTRA";
    EXPECT_FALSE(msg.booCargar(db));
    EXPECT_TRUE(db.hasTable("OTRA"));
}

TEST_F(GesMSGTest, ThreeArgumentFormWithPrefixes)
{
    ASSERT_TRUE(msg.booCargar(db));
    QWidget form;
    auto button = [&](const QString& name, const QString& tag) {
        auto* b = new QPushButton("orig", &form);
        fc::registerControl(b, name);
        b->setProperty("Tag", tag);
        return b;
    };
    // Tags count only with the prefix, in either case, and blanks around the code are dropped, so
    // the first two buttons both find ACEPTAR_BOTON. IZ has no prefix and MSG: has no code, so
    // those two keep their caption.
    QPushButton* a = button("a", "MSG:ACEPTAR_BOTON");
    QPushButton* b = button("b", "msg:  aceptar_boton  ");
    QPushButton* iz = button("iz", "IZ");
    QPushButton* bare = button("bare", "MSG:");
    QPushButton* empty = button("empty", "MSG:VACIO");
    auto* edit = new QLineEdit(&form);  // no caption: passed over
    fc::registerControl(edit, "edit");
    edit->setProperty("Tag", "MSG:TITULO");
    auto* tip = new QLabel(&form);
    fc::registerControl(tip, "tip");
    tip->setToolTip("ttt:ayuda");
    auto* tipMissing = new QLabel(&form);
    fc::registerControl(tipMissing, "tip2");
    tipMissing->setToolTip("TTT:NO_HAY");
    auto* tipPlain = new QLabel(&form);
    fc::registerControl(tipPlain, "tip3");
    tipPlain->setToolTip("Texto libre");

    msg.CargarMensajes(&form, "TITULO", true);
    EXPECT_EQ(form.windowTitle(), "Listado");
    EXPECT_EQ(a->text(), "Aceptar");
    EXPECT_EQ(b->text(), "Aceptar");
    EXPECT_EQ(iz->text(), "orig");
    EXPECT_EQ(bare->text(), "orig");
    EXPECT_EQ(empty->text(), "VACIO");  // an empty text shows the code
    EXPECT_EQ(tip->toolTip(), "Pulse aquí");
    // An unknown code shows itself, as a code with an empty text does, but only the unknown one
    // raises a box.
    EXPECT_EQ(tipMissing->toolTip(), "NO_HAY");
    EXPECT_EQ(tipPlain->toolTip(), "Texto libre");
    EXPECT_EQ(texts(), QStringList{"No se pudo encontrar el mensaje 'NO_HAY' en el idioma 'C'."});

    // Without the prefix rule the whole tag is the code.
    msg.CargarMensajes(&form, "", false);
    // The prefix is now part of the code, so the lookup fails and the code, prefix included,
    // becomes the caption.
    EXPECT_EQ(a->text(), "MSG:ACEPTAR_BOTON");
    EXPECT_EQ(texts().first(), "No se pudo encontrar el mensaje 'MSG:ACEPTAR_BOTON' en el idioma 'C'.");
}

// This form looks up the tag untrimmed and leaves tooltips alone. Case is still ignored, but a
// leading blank makes the code unknown, and the caption then becomes empty instead of showing the
// code.
TEST_F(GesMSGTest, TwoArgumentFormTakesTagsAsWritten)
{
    ASSERT_TRUE(msg.booCargar(db));
    msg.strIdioma = "E";
    QWidget form;
    auto* exact = new QPushButton("x", &form);
    fc::registerControl(exact, "exact");
    exact->setProperty("Tag", "aceptar_boton");
    auto* padded = new QPushButton("x", &form);
    fc::registerControl(padded, "padded");
    padded->setProperty("Tag", " ACEPTAR_BOTON");
    auto* tip = new QPushButton("x", &form);
    fc::registerControl(tip, "tip");
    tip->setToolTip("TTT:AYUDA");

    msg.CargarMensajes(&form, "TITULO");
    EXPECT_EQ(form.windowTitle(), "Zerrenda");
    EXPECT_EQ(exact->text(), "Onartu");
    EXPECT_EQ(padded->text(), "");  // not found: empty caption
    EXPECT_EQ(tip->toolTip(), "TTT:AYUDA");
    EXPECT_EQ(texts(), QStringList{"No se pudo encontrar el mensaje ' ACEPTAR_BOTON' en el idioma 'E'."});
}

// A caption wider than its button goes onto two balanced lines only when the
// button is tall enough for them and the caption has a blank to break at.
TEST(ButtonCaptions, WiderThanTheButtonWrapsOntoTheLinesItsHeightHolds)
{
    struct Caso {
        const char* texto;
        int ancho, alto;
        const char* esperado;
    };
    // Height limits the lines: 20 leaves room for one, 32 and 37 for two, 40 for three and 52 for
    // four. At 85 wide, the same caption takes three lines in a height of 40 but two in 32, even
    // though they are too wide. The & stays in front of its letter.
    const Caso casos[] = {
        {"Seleccionar todas", 69, 37, "Seleccionar\ntodas"},
        {"Guztiak &aukeratu", 69, 37, "Guztiak\n&aukeratu"},
        {"Seleccionar todas", 200, 37, "Seleccionar todas"},
        {"Seleccionar todas", 69, 20, "Seleccionar todas"},
        {"Seleccionartodas", 69, 37, "Seleccionartodas"},
        // Three or four lines where two are too wide, in a button tall enough.
        {"&Resumen retenciones e ingresos a cta", 85, 40, "&Resumen\nretenciones e\ningresos a cta"},
        {"&Atxikipenen eta konturako sarreren laburpena", 85, 52,
         "&Atxikipenen\neta konturako\nsarreren\nlaburpena"},
        // Too low for all it needs: as many lines as it holds.
        {"&Resumen retenciones e ingresos a cta", 85, 32, "&Resumen retenciones\ne ingresos a cta"},
    };
    for (const Caso& c : casos) {
        QPushButton b;
        // Font and size are set before wrapping, since the breaks depend on both.
        b.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
        b.resize(c.ancho, c.alto);
        b.setText(QString::fromUtf8(c.texto));
        fc::wrapButtonCaption(&b);
        EXPECT_EQ(b.text().toStdString(), c.esperado) << c.ancho << "x" << c.alto;
    }
}
