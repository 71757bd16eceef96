#include "messages/clsGestorAyuda.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "messages/F_INTERNET.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QEventLoop>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>

namespace messages {

namespace {

// The shell's codes that the association lookup answers.
constexpr int32_t kFicheroNoEncontrado = 2;
constexpr int32_t kRutaNoEncontrada = 3;
constexpr int32_t kAccesoDenegado = 5;
constexpr int32_t kAsociacionEncontrada = 42;
constexpr int32_t kSinAsociacion = 31;

} // namespace

QString clsGestorAyuda::strFicheroPagina(const QString& p_strRuta, const QString& p_strNombre,
                                         const QString& p_strIdioma, const QString& p_strExtenFichero)
{
    return BFG_FIC::strComponerRuta(p_strRuta, p_strNombre) + QLatin1Char('_') + p_strIdioma + QLatin1Char('.')
        + p_strExtenFichero;
}

QString clsGestorAyuda::strTextoErrorAsociacion(int32_t lngCodigo)
{
    switch (lngCodigo) {
    case 2: return QStringLiteral("File not found");
    case 3: return QStringLiteral("Path not found");
    case 5: return QStringLiteral("Access denied");
    case 8: return QStringLiteral("Out of memory");
    case 11: return QStringLiteral("Invalid EXE file or error in EXE image");
    case 26: return QStringLiteral("A sharing violation occurred");
    case 27: return QStringLiteral("Incomplete or invalid file association");
    case 28: return QStringLiteral("DDE Time out");
    case 29: return QStringLiteral("DDE transaction failed");
    case 30: return QStringLiteral("DDE busy");
    case 31: return QStringLiteral("No association for file extension");
    case 32: return QStringLiteral("DLL not found");
    default: return QStringLiteral("Unknown error");
    }
}

int32_t clsGestorAyuda::lngBuscarAsociacion(const QString& strFichero)
{
    const QFileInfo info(strFichero);
    if (strFichero.isEmpty()) return kFicheroNoEncontrado;
    if (!info.exists()) return info.dir().exists() ? kFicheroNoEncontrado : kRutaNoEncontrada;
    if (!info.isFile()) return kSinAsociacion;
    if (!info.isReadable()) return kAccesoDenegado;
    // Which program opens it is the desktop's business.
    return kAsociacionEncontrada;
}

int32_t clsGestorAyuda::lngAbrirConShell(const QString& strFichero)
{
    return platform::ui().shellOpen(strFichero) ? kAsociacionEncontrada : kSinAsociacion;
}

QVariant clsGestorAyuda::Ayuda(const QString& p_strRuta, const QString& p_strNombre, const QString& p_strIdioma,
                               const QString& p_strMarcador, const QString& p_strExtenFichero)
{
    common::StepTrap trap(QStringLiteral("Gestor Ayuda"));
    QString strFichero;
    trap.step([&] { strFichero = strFicheroPagina(p_strRuta, p_strNombre, p_strIdioma, p_strExtenFichero); });

    if (p_strExtenFichero == QLatin1String("HTML") || p_strExtenFichero == QLatin1String("HTM")) {
        trap.step([&] {
            if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
                throw common::RunTimeError(common::rterr::NotSupported,
                                           QStringLiteral("No se puede mostrar la ventana de ayuda"));
            QPointer<F_INTERNET> ventana = new F_INTERNET();
            ventana->setAttribute(Qt::WA_DeleteOnClose, false);
            ventana->strIdioma = p_strIdioma;
            ventana->strURL = strFichero + QLatin1Char('#') + p_strMarcador;
            ventana->Form_Load();
            ventana->setWindowModality(Qt::ApplicationModal);
            // Modal: the call returns when the window has closed.
            QEventLoop espera;
            QObject::connect(ventana, &F_INTERNET::cerrada, &espera, &QEventLoop::quit);
            QObject::connect(ventana, &QObject::destroyed, &espera, &QEventLoop::quit);
            ventana->showMaximized();
            if (ventana && ventana->isVisible()) espera.exec();
            delete ventana.data();
        });
        return QVariant();
    }

    int32_t lngCodigo = 0;
    trap.step([&] { lngCodigo = lngBuscarAsociacion(strFichero); });
    if (trap.failed()) return QVariant();
    if (lngCodigo > 32) {
        // The desktop's opener takes no parameters and does not say which
        // program it uses, so the page is handed over as an address and a
        // marker cannot travel with it.
        trap.step([&] {
            lngAbrirConShell(QUrl::fromLocalFile(QFileInfo(strFichero).absoluteFilePath()).toString(QUrl::FullyEncoded));
        });
    } else {
        platform::msgBox(strTextoErrorAsociacion(lngCodigo), platform::MsgButtons::Ok, platform::MsgIcon::None);
    }
    return QVariant();
}

void clsGestorAyuda::MostrarAyuda(const QString& p_strNombre, const QString& p_strIdioma,
                                  const QString& p_strMarcador, const QString& p_strExtenFichero)
{
    try {
        Ayuda(m_strRuta, p_strNombre, p_strIdioma, p_strMarcador, p_strExtenFichero);
    } catch (...) {
        // Failures are ignored here; Ayuda has shown its own boxes.
    }
}

} // namespace messages
