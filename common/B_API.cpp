/*
 * Starts programs and hands files and folders to the desktop's opener. booLanzarProceso runs the
 * program through platform::runProcess and checks in turn that it started, that it has a process
 * id and, when waiting, that it ended. Only a failed start opens a box; the later failures just
 * fill strError.
 */
#include "common/B_API.h"

#include "common/RunTimeError.h"
#include "platform/Process.h"
#include "platform/UiService.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace B_API {

namespace {

// Why a program could not be started, in the run-time's words where they fit.
QString motivoNoIniciado(const QString& programa, const QString& errorPlataforma)
{
    // A name with "/" is looked up as a file, a bare name along the search path. A missing program
    // is reported as such even when the platform gave a text of its own.
    const bool existe = programa.contains(QLatin1Char('/')) ? QFileInfo(programa).isFile()
                                                            : !QStandardPaths::findExecutable(programa).isEmpty();
    if (!existe) return common::runTimeErrorText(common::rterr::FileNotFound);
    return errorPlataforma.isEmpty() ? common::runTimeErrorText(common::rterr::PermissionDenied) : errorPlataforma;
}

} // namespace

bool booLanzarProceso(const QStringList& strComando, int32_t intEstiloVentana, bool booEsperar, QString& strError)
{
    Q_UNUSED(intEstiloVentana);
    strError.clear();
    const QString programa = strComando.isEmpty() ? QString() : common::trimBlanks(strComando.first());
    // Counts as success with nothing started; strError was cleared above and stays empty.
    if (programa.isEmpty()) return true;

    const platform::ProcessResult r = platform::runProcess(programa, strComando.mid(1), booEsperar);
    if (!r.started) {
        strError = motivoNoIniciado(programa, r.error);
        platform::msgBox(strError, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         QStringLiteral("booLanzarProceso"));
        return false;
    }
    if (r.pid == 0) {
        strError = QStringLiteral("La función Shell devolvió un identificativo de proceso nulo");
        return false;
    }
    // A wait that did not take place must not pass for an ended program:
    // the caller reads what the program leaves behind.
    if (booEsperar && !r.finished) {
        strError = QStringLiteral("No se pudo esperar a que terminara el proceso");
        return false;
    }
    return true;
}

bool booAbrirConProgramaAsociado(QWidget* hWnd, const QString& strFichero, const QString& strParametros,
                                 const QString& strCarpeta)
{
    Q_UNUSED(hWnd);
    Q_UNUSED(strParametros);
    Q_UNUSED(strCarpeta);
    platform::ui().shellOpen(strFichero);
    return true;
}

void ExplorarCarpeta(QWidget* hWnd, const QString& strCarpeta)
{
    Q_UNUSED(hWnd);
    platform::ui().shellOpen(strCarpeta);
}

} // namespace B_API
