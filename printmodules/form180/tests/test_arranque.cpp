// The start and the end of a run inside the test process, with boxes
// recorded: the parameter window cancelled, and a cancel in the progress
// window during the reading and while the copies are composed.

#include "EntornoModulo.h"

#include "form180/Principal.h"

#include "platform/Folders.h"
#include "platform/RecordingUi.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmCargarParametros.h"
#include "printservices/frmProgreso.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using pruebas180::EntornoModulo;

namespace {

// Points the module at the fixture's program folder while it lives.
class CarpetaPrograma {
public:
    explicit CarpetaPrograma(const QString& carpeta) : m_anterior(qgetenv("ZKQ_PROGRAM_DIR"))
    {
        qputenv("ZKQ_PROGRAM_DIR", carpeta.toLocal8Bit());
    }
    ~CarpetaPrograma() { qputenv("ZKQ_PROGRAM_DIR", m_anterior); }

private:
    QByteArray m_anterior;
};

void BorrarCopias()
{
    for (const char* copia : {"ZKQPAR.TXT", "ZKQDAT.TXT", "ZKQERR.TXT"})
        QFile::remove(kwp180::Principal::strCarpetaModulo() + u'/' + QString::fromLatin1(copia));
}

} // namespace

TEST(ArranqueModulo, SinArgumentoLaVentanaCanceladaNoDejaNada)
{
    EntornoModulo e;
    CarpetaPrograma carpeta(e.carpetaPrograma());
    BorrarCopias();
    platform::ScopedRecordingUi ui;
    bool ventana = false;
    QTimer::singleShot(0, [&] {
        auto* w = dynamic_cast<printservices::frmCargarParametros*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        ventana = true;
        w->cmdCancelar()->click();
    });
    EXPECT_NE(kwp180::Principal::Main(QString()), 0);
    EXPECT_TRUE(ventana);
    EXPECT_TRUE(ui->boxes().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(e.ficheroErrores()));
    EXPECT_FALSE(QFileInfo::exists(kwp180::Principal::strCarpetaModulo() + QStringLiteral("/ZKQPAR.TXT")));
}

TEST(ArranqueModulo, CancelarDuranteLaLecturaTerminaCon111YFalla)
{
    EntornoModulo e;
    CarpetaPrograma carpeta(e.carpetaPrograma());
    // The window is let through from the first record on: the cancel comes
    // before the first declaration is closed.
    e.escribirDatos(e.presentacionMinima());
    e.escribirParametros();
    platform::ScopedRecordingUi ui;
    ui->queueAnswer(platform::MsgResult::Yes);  // "cancel the process?"
    QTimer::singleShot(0, [] {
        auto* progreso = kwp180::Principal::objGestorProgreso;
        ASSERT_TRUE(progreso && progreso->ventana());
        progreso->ventana()->cmdCancelar()->click();
    });
    EXPECT_NE(kwp180::Principal::Main(e.ficheroParametros()), 0);
    const QStringList codigos = e.codigos();
    ASSERT_GE(codigos.size(), 3);
    EXPECT_EQ(codigos.first(), QStringLiteral("094 MEN"));
    EXPECT_EQ(codigos.mid(codigos.size() - 2).join(u'|'), QStringLiteral("993 GRV|111 MEN"));
    EXPECT_EQ(e.errores().last().numero, 0);
    // The copies are kept, the error file's too.
    EXPECT_TRUE(QFileInfo::exists(kwp180::Principal::strCarpetaModulo() + QStringLiteral("/ZKQERR.TXT")));
}

TEST(ArranqueModulo, CancelarMientrasSeComponenLasCopiasNoDejaPdf)
{
    EntornoModulo e(true);
    CarpetaPrograma carpeta(e.carpetaPrograma());
    // One declarant of 100 recipients: its cover and seven more sheets, so
    // only a look between sheets can hear the cancel.
    e.escribirDatos(e.declaracion(QStringLiteral("22222222J"), QStringLiteral("REF0000000001"), 100));
    const QString carpetaPdf = e.fichero(QStringLiteral("Año 2015 pdf"));
    ASSERT_TRUE(QDir().mkpath(carpetaPdf));
    const QString pdf = carpetaPdf + QStringLiteral("/salida.pdf");
    e.escribirParametros({{"FicheroPDF", pdf}, {"COPIASADMINISTRACION", "1"}, {"COPIASINTERESADO", "1"}});
    platform::ScopedRecordingUi ui;
    ui->queueAnswer(platform::MsgResult::Yes);  // "cancel the process?"

    // Each time the run lets the window's events through: once the
    // administration's copy is at the declaration's sheets, press Cancelar;
    // after that, note what the window says.
    const QString administracion = QStringLiteral("Imprimiendo ejemplar para la Administración ...");
    bool pulsado = false;
    QStringList trasCancelar;
    QTimer sondeo;
    sondeo.setInterval(0);
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
        auto* progreso = kwp180::Principal::objGestorProgreso;
        if (!progreso || !progreso->ventana()) return;
        auto* v = progreso->ventana();
        const QString linea = v->lblProceso()->text() + u'|' + v->lblProcesoGeneral()->text();
        if (pulsado) {
            trasCancelar << linea;
            return;
        }
        if (v->lblProceso()->text() == administracion && v->lblProcesoGeneral()->text().contains("REF0000000001")) {
            pulsado = true;
            v->cmdCancelar()->click();
        }
    });
    sondeo.start();
    const int estado = kwp180::Principal::Main(e.ficheroParametros());
    sondeo.stop();

    ASSERT_TRUE(pulsado) << "the window never answered while the copies were composed: "
                         << e.codigos().join(u',').toStdString();
    EXPECT_NE(estado, 0);
    const QStringList codigos = e.codigos();
    ASSERT_GE(codigos.size(), 2);
    EXPECT_EQ(codigos.mid(codigos.size() - 2).join(u'|'), QStringLiteral("993 GRV|111 MEN"));
    EXPECT_EQ(e.errores().last().numero, 0);
    // It stopped where it was: no label, no interested party's copy, no
    // closing text, however many times a slow run let the window through
    // while the copy stopped (those turns come by the time worked).
    for (const QString& linea : trasCancelar) {
        EXPECT_TRUE(linea.startsWith(administracion)) << linea.toStdString();
        EXPECT_TRUE(linea.contains("REF0000000001")) << linea.toStdString();
    }
    // No PDF, whole or half, under its name or beside it.
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(QDir(carpetaPdf).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}
