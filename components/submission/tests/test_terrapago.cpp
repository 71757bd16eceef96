// The online-service prompt: what the INI allows, what each answer writes,
// and which addresses may be opened.

#include "submission/F_TERRAPAGO.h"

#include "common/BFG_FINI.h"
#include "platform/Folders.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/TestFolders.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace submission;

namespace {

// The INI section every lookup in these tests reads; the literal file contents below spell the
// same name.
const QString kSeccion = QStringLiteral("Terrapago");

// A missing key comes back as "<falta>", so a test can tell "never written" from "written empty".
QString leer(const QString& ini, const char* clave) {
    return BFG_FINI::StrLeerINI(ini, kSeccion, QString::fromLatin1(clave), QStringLiteral("<falta>"));
}

// Runs one prompt, answering it with `respuesta` once it is shown; the
// window is given to `mirar` first.
bool preguntar(const QString& ini, const std::function<void(F_TERRAPAGO&)>& respuesta,
               const QString& idioma = QStringLiteral("C"), const QString& pregunta = QString()) {
    // The window lives only for this call, so an answer that wants its texts must copy them out
    // before returning.
    F_TERRAPAGO v;
    bool mostrada = false;
    // The prompt blocks its caller, so the answer is queued beforehand and runs from the event
    // loop the prompt starts. With `v` as context the shot cannot outlive the window.
    QTimer::singleShot(0, &v, [&] {
        mostrada = v.isVisible();
        if (mostrada) respuesta(v);
    });
    const bool r = v.booConectarTerrapago(idioma, pregunta, QString(), QString(), ini);
    // When the INI suppresses the prompt, the shot is still pending here. It is let run while the
    // captured locals exist; it finds the window hidden and gives no answer.
    if (!mostrada) QCoreApplication::processEvents();
    return r;
}

} // namespace

// Each row writes its own INI, answers once and checks four things: whether the prompt came up,
// the result, the stored Mostrar and the opened address. The tick and the answer are independent:
// row 3 ticks and says No, so the result is false yet "N" is stored.
TEST(F_TERRAPAGO, MostrarYMostrarCheck) {
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    struct Caso {
        const char* mostrar;       // nullptr: key absent
        const char* mostrarCheck;  // nullptr: key absent
        // Applied only if the check box is visible; row 4 asks for a tick while MostrarCheck=N
        // hides the box, and expects "S".
        bool marcar;
        bool si;
        bool mostrada;
        bool resultado;
        const char* escrito;  // Mostrar afterwards
    } casos[] = {
        {nullptr, nullptr, false, true, true, true, "S"},
        {nullptr, nullptr, true, true, true, true, "N"},
        {"S", nullptr, true, false, true, false, "N"},
        {"s", "N", true, true, true, true, "S"},  // no check box: always "S"
        {" N ", nullptr, false, true, false, false, " N "},
        {"n", nullptr, false, true, false, false, "n"},
        {"", nullptr, false, true, false, false, ""},
    };
    // The number also names the file, and t2.ini is read again after the loop, so moving the
    // second row changes that last check.
    int n = 0;
    for (const Caso& c : casos) {
        const QString ini = dir.file(QStringLiteral("t%1.ini").arg(++n));
        QString texto = "[Terrapago]\n";
        // A null pointer leaves the key out, while "" writes "Mostrar=" with no value. The two
        // differ: the first shows the prompt, the second does not.
        if (c.mostrar) texto += QStringLiteral("Mostrar=%1\n").arg(QString::fromLatin1(c.mostrar));
        if (c.mostrarCheck) texto += QStringLiteral("MostrarCheck=%1\n").arg(QString::fromLatin1(c.mostrarCheck));
        ASSERT_TRUE(testsupport::writeBytes(ini, texto.toUtf8()));
        // The recorder serves all rows; without this the address list would still hold the earlier
        // rows' entries.
        ui->clear();
        bool mostrada = false;
        bool checkVisible = false;
        const bool r = preguntar(ini, [&](F_TERRAPAGO& v) {
            mostrada = true;
            checkVisible = v.chkNoPreguntar()->isVisibleTo(&v) && v.lblCheck()->isVisibleTo(&v);
            if (checkVisible && c.marcar) v.chkNoPreguntar()->setChecked(true);
            (c.si ? v.cmdSi() : v.cmdNo())->click();
        });
        EXPECT_EQ(mostrada, c.mostrada) << n;
        EXPECT_EQ(r, c.resultado) << n;
        if (mostrada) {
            EXPECT_EQ(checkVisible, !c.mostrarCheck) << n;
        }
        // Rows that show no prompt skip this, so their last column is not compared with the file.
        if (c.mostrada) {
            EXPECT_EQ(leer(ini, "Mostrar"), QString::fromLatin1(c.escrito)) << n;
        }
        // No row sets an address key, so a Yes is expected to open the built-in Spanish address,
        // and a No nothing.
        EXPECT_EQ(ui->openedTargets(), c.mostrada && c.si ? QStringList{kDireccionTerrapagoCas} : QStringList{})
            << n;
    }
    // After a ticked Yes the next call shows nothing.
    const QString ini = dir.file("t2.ini");
    // t2.ini was left with "N" by the ticked Yes of row 2.
    bool mostrada = false;
    EXPECT_FALSE(preguntar(ini, [&](F_TERRAPAGO&) { mostrada = true; }));
    EXPECT_FALSE(mostrada);
}

TEST(F_TERRAPAGO, TeclasCierreEIdioma) {
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    const QString ini = dir.file("terrapago.ini");
    ASSERT_TRUE(testsupport::writeBytes(ini, "[Terrapago]\nWWWCas=https://cas.terrapago.example/\n"
                                             "WWWEus=https://eus.terrapago.example/\n"));

    // Escape answers No and writes; Enter answers Yes.
    EXPECT_FALSE(preguntar(ini, [](F_TERRAPAGO& v) { QTest::keyClick(&v, Qt::Key_Escape); }));
    // The box was not ticked, so even a No stores "S" and the prompt will come up again.
    EXPECT_EQ(leer(ini, "Mostrar"), QStringLiteral("S"));
    // Uses the same INI: the "S" left by Escape is what lets this prompt appear.
    EXPECT_TRUE(preguntar(ini, [](F_TERRAPAGO& v) { QTest::keyClick(&v, Qt::Key_Return); }));

    // The close box writes nothing and answers false.
    const QString otro = dir.file("cierre.ini");
    EXPECT_FALSE(preguntar(otro, [](F_TERRAPAGO& v) { v.close(); }));
    // The file was never created, so the fallback shows that closing stored no key, unlike Escape
    // above.
    EXPECT_EQ(leer(otro, "Mostrar"), QStringLiteral("<falta>"));

    // The code "e" selects Basque in either case and with blanks around it; an empty or unknown
    // code falls back to Spanish.
    struct Caso {
        const char* idioma;
        const char* si;
        const char* no;
        const char* direccion;
    } casos[] = {{"e", "&Bai", "&Ez", "https://eus.terrapago.example/"},
                 {" E ", "&Bai", "&Ez", "https://eus.terrapago.example/"},
                 {"C", "&Sí", "&No", "https://cas.terrapago.example/"},
                 {"", "&Sí", "&No", "https://cas.terrapago.example/"},
                 {"X", "&Sí", "&No", "https://cas.terrapago.example/"}};
    // All rows share one INI. Each unticked Yes keeps Mostrar at "S", so the next row is prompted
    // again.
    for (const Caso& c : casos) {
        ui->clear();
        QString si, no, pregunta;
        EXPECT_TRUE(preguntar(
            ini,
            [&](F_TERRAPAGO& v) {
                si = v.cmdSi()->text();
                no = v.cmdNo()->text();
                pregunta = v.lblPregunta()->text();
                v.cmdSi()->click();
            },
            QString::fromLatin1(c.idioma)));
        // The expected captions go through fromUtf8 because "Sí" is not ASCII; the codes and
        // addresses are, so fromLatin1 suits them.
        EXPECT_EQ(si, QString::fromUtf8(c.si)) << c.idioma;
        EXPECT_EQ(no, QString::fromUtf8(c.no)) << c.idioma;
        // No message text given: the built-in Spanish question, whatever the language.
        EXPECT_TRUE(pregunta.startsWith(QStringLiteral("¿Desea Acceder"))) << c.idioma;
        EXPECT_EQ(ui->openedTargets(), QStringList{QString::fromLatin1(c.direccion)}) << c.idioma;
    }
}

TEST(F_TERRAPAGO, SoloSeAbrenDireccionesHttps) {
    // Accepted forms include an upper-case scheme, a missing path, a query and blanks around the
    // address.
    const char* buenas[] = {"https://terrapago.example/acceso", "HTTPS://terrapago.example", " https://a.example/x?y=1 "};
    for (const char* d : buenas) EXPECT_TRUE(booDireccionSegura(QString::fromLatin1(d))) << d;
    // Besides other schemes and bare commands, some https addresses must be refused: no host, a
    // quote, an inner blank, a user name before the host, a leading hyphen.
    const char* malas[] = {"http://terrapago.example/",  "file:///etc/passwd", "/usr/bin/xterm",
                           "xterm -e sh",                "javascript:alert(1)", "https:///sin-host",
                           "https://a.example/\" --x",   "https://a.example/ b", "https://user@a.example/",
                           "-https://a.example/",        "",                    "C:\\WINDOWS\\system32\\cmd.exe"};
    for (const char* d : malas) EXPECT_FALSE(booDireccionSegura(QString::fromLatin1(d))) << d;

    // A hostile address in the INI: refused with a box, nothing opened, and
    // Yes does not count.
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    const QString ini = dir.file("hostil.ini");
    ASSERT_TRUE(testsupport::writeBytes(ini, "[Terrapago]\nWWWCas=/bin/sh -c 'rm -rf ~'\n"));
    EXPECT_FALSE(preguntar(ini, [](F_TERRAPAGO& v) { v.cmdSi()->click(); }));
    EXPECT_TRUE(ui->openedTargets().isEmpty());
    // An ASSERT, because first() below needs a non-empty list.
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().title, QStringLiteral("Abrir con programa asociado"));
    // The choice is stored although the address was refused, so the prompt returns next time.
    EXPECT_EQ(leer(ini, "Mostrar"), QStringLiteral("S"));

    // A page the desktop could not open does not count either.
    ui->clear();
    // The recorder now reports each opening as failed, while still listing the target.
    ui->setShellOpenResult(false);
    // Rewriting the file drops both WWWCas and the stored Mostrar, so the built-in address is
    // used.
    ASSERT_TRUE(testsupport::writeBytes(ini, "[Terrapago]\n"));
    EXPECT_FALSE(preguntar(ini, [](F_TERRAPAGO& v) { v.cmdSi()->click(); }));
    EXPECT_EQ(ui->openedTargets(), QStringList{kDireccionTerrapagoCas});
}

TEST(F_TERRAPAGO, SinRutaUsaElIniDelPrograma) {
    platform::ScopedRecordingUi ui;
    F_TERRAPAGO v;
    EXPECT_EQ(v.strFicheroConfiguracion(), platform::joinPath(platform::stateFolder(), "TERRAPAGO.INI"));
    const QString ini = v.strFicheroConfiguracion();
    // This file is in the shared state folder, not a temporary one; an "N" left in it would
    // suppress the prompt.
    QFile::remove(ini);
    // booMostrarConexionTerraPago makes its own window, so the shot has to look for it. The local
    // `v` is of the same type but never shown, and isVisible() passes over it.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<F_TERRAPAGO*>(w); t && t->isVisible()) t->cmdNo()->click();
    });
    EXPECT_FALSE(booMostrarConexionTerraPago("C", "Pregunta", "Check", "Aviso", QString()));
    // Reading the path `v` reported shows that an empty path argument led to that same file.
    EXPECT_EQ(leer(ini, "Mostrar"), QStringLiteral("S"));
    QFile::remove(ini);
}
