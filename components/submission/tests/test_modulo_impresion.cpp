// The print-module run against a stand-in module, and the window that
// shows its error file.

#include "submission/F_MOSTRAR.h"
#include "submission/ModuloImpresion.h"
#include "submission/clsGesPresentacion.h"

#include "platform/RecordingUi.h"
#include "platform/testsupport/ComprobarPdf.h"
#include "platform/testsupport/TestFolders.h"
#include "printengine/B_PRINTER.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace submission;
using Fallo = ResultadoModulo::Fallo;

namespace {
const QString kModulo = QStringLiteral(ZKQ_MODULO_PRUEBA);
}

TEST(ModuloImpresion, SoloUnFinalNormalConEstadoCeroEsBueno) {
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    const QString errores = dir.file("errores.txt");
    struct Caso {
        QStringList argumentos;
        Fallo fallo;
        int estado;
    } casos[] = {
        {{"bien", errores}, Fallo::Ninguno, 0},
        {{"estado", "3"}, Fallo::Estado, 3},
        {{"senal"}, Fallo::Senal, -1},
        {{"nada"}, Fallo::SinFicheroErrores, 0},
    };
    for (const Caso& c : casos) {
        QFile::remove(errores);
        const ResultadoModulo r = booLlamarModuloImpresion(kModulo, c.argumentos, errores);
        EXPECT_EQ(r.fallo, c.fallo) << c.argumentos.join(' ').toStdString();
        EXPECT_EQ(r.lngEstado, c.estado) << c.argumentos.join(' ').toStdString();
        EXPECT_EQ(r.ok(), c.fallo == Fallo::Ninguno);
        EXPECT_EQ(r.strDescripcion("C").isEmpty(), r.ok());
    }
    EXPECT_TRUE(booLlamarModuloImpresion(kModulo, {"estado", "3"}).strDescripcion("C").contains("3"));

    // Nothing to start, or a program that is not there: could not start.
    const ResultadoModulo vacio = booLlamarModuloImpresion("  ", {});
    EXPECT_EQ(vacio.fallo, Fallo::NoArranca);
    const ResultadoModulo falta = booLlamarModuloImpresion(dir.file("no_existe"), {"bien", errores});
    EXPECT_EQ(falta.fallo, Fallo::NoArranca);
    EXPECT_FALSE(falta.strDescripcion("E").isEmpty());
    // The caller shows the result; the run itself shows nothing.
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(ModuloImpresion, ArgumentosTalCualAunqueLlevenBlancosYComillas) {
    testsupport::TempDir dir;
    // The module itself in a folder whose name holds blanks.
    const QString carpeta = dir.file("Modulos de impresion");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString modulo = carpeta + "/KWP 180";
    ASSERT_TRUE(QFile::copy(kModulo, modulo));
    ASSERT_TRUE(QFile::setPermissions(modulo, QFile::permissions(kModulo)));
    const QString errores = dir.file("salida con blancos.txt");
    const QStringList extra = {"C:/Mis datos/par.ini", "\"entre comillas\"", "a;b && echo x", "$(HOME)"};
    const ResultadoModulo r = booLlamarModuloImpresion(modulo, QStringList{"bien", errores} + extra, errores);
    ASSERT_TRUE(r.ok()) << r.strDescripcion("C").toStdString();
    QFile f(errores);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringList(QStringList{errores} + extra).join('\n') + '\n');
}

TEST(MostrarFichero, CadaLineaConSuSaltoYSinImpresorasSeImprimeEnUnPdf) {
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{});
    const QString fichero = dir.file("errores.txt");
    // The file is in the system's ANSI page, as the print modules and the
    // import write it.
    ASSERT_TRUE(testsupport::writeBytes(fichero, "GRAVE 001 NIF incorrecto\r\nAVISO 002 A\xF1o 2015\nultima sin salto"));
    {
        F_MOSTRAR v;
        v.strFichero = fichero;
        v.EstiloTexto();
        v.Cargar();
        EXPECT_EQ(v.txtMensajes()->toPlainText(),
                  QString::fromUtf8("GRAVE 001 NIF incorrecto\nAVISO 002 Año 2015\nultima sin salto\n"));
        EXPECT_FALSE(v.txtMensajes()->isHidden());
        EXPECT_TRUE(v.windowTitle().isEmpty());
        // No printer installed: the file's lines go to a PDF the user names.
        ASSERT_EQ(v.cboImpresoras()->count(), 1);
        EXPECT_EQ(v.cboImpresoras()->currentText(), QStringLiteral("Generar un fichero PDF"));
        ASSERT_TRUE(v.cmd()->isEnabled());
        const QString pdf = dir.file("errores.pdf");
        ui->queueFile(pdf);
        v.cmd()->click();
        EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
        ASSERT_TRUE(testsupport::pdfCorrecto(pdf));
        const QString texto = testsupport::textoPdf(pdf);
        EXPECT_TRUE(texto.contains(QStringLiteral("GRAVE 001 NIF incorrecto"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("ultima sin salto")));
    }
    {
        // List style; an empty or missing file gives an empty window.
        printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{"Impresora A", "Impresora B"});
        F_MOSTRAR v;
        v.strFichero = dir.file("no_existe.txt");
        v.EstiloLista();
        v.Cargar();
        EXPECT_EQ(v.lstMensajes()->count(), 0);
        EXPECT_FALSE(v.lstMensajes()->isHidden());
        EXPECT_EQ(v.cboImpresoras()->currentText(), QStringLiteral("Impresora A"));
        EXPECT_TRUE(v.cmd()->isEnabled());
    }
    // Shown by the manager: modal, in the text style, no title.
    QString texto, titulo = "?";
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<F_MOSTRAR*>(w); v && v->isVisible()) {
                texto = v->txtMensajes()->toPlainText();
                titulo = v->windowTitle();
                v->close();
            }
    });
    booMostrarFichero(fichero);
    EXPECT_EQ(texto, QString::fromUtf8("GRAVE 001 NIF incorrecto\nAVISO 002 Año 2015\nultima sin salto\n"));
    EXPECT_EQ(titulo, QString());

    // The manager of a run shows it in the run's language: its PDF entry
    // and the chooser that entry opens.
    struct Caso {
        const char* idioma;
        const char* pdf;
    };
    for (const Caso& c : {Caso{"C", "Generar un fichero PDF"}, Caso{"E", "Sortu PDF fitxategi bat"}}) {
        SCOPED_TRACE(c.idioma);
        ui->clear();
        printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{});
        clsGesPresentacion gestor;
        gestor.strIdioma(QString::fromLatin1(c.idioma));
        QStringList entradas;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* v = qobject_cast<F_MOSTRAR*>(w); v && v->isVisible()) {
                    for (int i = 0; i < v->cboImpresoras()->count(); ++i) entradas << v->cboImpresoras()->itemText(i);
                    v->cmd()->click();  // the chooser is cancelled: nothing printed
                    v->close();
                }
        });
        gestor.booMostrarFichero(fichero);
        EXPECT_EQ(entradas, QStringList{QString::fromLatin1(c.pdf)});
        ASSERT_EQ(ui->calls().size(), 1);
        EXPECT_EQ(ui->calls()[0].kind, platform::RecordingUi::Call::Kind::ChooseFile);
        EXPECT_EQ(ui->calls()[0].dialog.title, QString::fromLatin1(c.pdf));
    }
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
}
