// The start and the end of a run inside the test process, with boxes
// recorded: the parameter window cancelled, and a cancel in the progress
// window during the reading.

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
    // Two declarations: closing the first yields to the window.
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
