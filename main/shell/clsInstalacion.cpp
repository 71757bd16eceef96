#include "shell/clsInstalacion.h"

#include "platform/FileWriting.h"
#include "shell/clsProcesadorTareas.h"

#include "common/BFG_FIC.h"
#include "common/B_Utilidades_Comun.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Folders.h"

#include <QFile>
#include <QFileInfo>

namespace shell {

clsInstalacion::clsInstalacion(QString p_strCarpetaDatos) : m_strCarpetaDatos(std::move(p_strCarpetaDatos)) {}

QString clsInstalacion::strResolverFichero(QString& p_strFichero)
{
    return strResolver(p_strFichero, platform::programFolder());
}

QString clsInstalacion::strResolverDestino(QString& p_strFichero)
{
    return strResolver(p_strFichero, platform::stateFolder());
}

QString clsInstalacion::strResolver(QString& p_strFichero, const QString& p_strCarpetaAplicacion)
{
    QString resultado;
    common::StepTrap trap(QStringLiteral("Resolver Fichero"));
    trap.step([&] {
        // Paths keep their letter case: the file system tells them apart.
        p_strFichero = platform::fromNativeSeparators(p_strFichero.trimmed());
        resultado = p_strFichero;
        const std::pair<const char*, QString> fichas[] = {{"($APPPATH)", p_strCarpetaAplicacion},
                                                          {"($SYSPATH)", BFG_FIC::strDirectorioSystem()},
                                                          {"($WINPATH)", BFG_FIC::strDirectorioWindows()}};
        for (const auto& [ficha, carpeta] : fichas) {
            const QString f = QString::fromLatin1(ficha);
            if (!p_strFichero.startsWith(f, Qt::CaseInsensitive)) continue;
            QString resto = p_strFichero.mid(f.size()).trimmed();
            while (resto.startsWith(QLatin1Char('/'))) resto.remove(0, 1);
            resultado = BFG_FIC::strComponerRuta(carpeta, resto);
            return;
        }
    });
    return resultado;
}

bool clsInstalacion::booDestinoPermitido(const QString& p_strDestino) const
{
    // The same confinement as the pending tasks, which come from a file
    // any program may write as well; the program folder is read-only once
    // installed, so what goes "beside the program" goes to its state folder.
    return booRutaConfinada(p_strDestino, {platform::stateFolder(), m_strCarpetaDatos});
}

bool clsInstalacion::booCompletarInstalacion(const QString& p_strRutaFicConfiguracion,
                                             const QString& p_strNombFicConfiguracion)
{
    common::StepTrap trap(QString::fromUtf8("Completar Instalación"));
    auto leer = [&](const QString& seccion, const QString& clave, const QString& defecto) {
        return B_Utilidades_Comun::str_LeerINI(p_strRutaFicConfiguracion, p_strNombFicConfiguracion, seccion, clave,
                                               defecto);
    };
    int16_t n = 0;
    trap.step([&] { n = common::CInt(QVariant(leer(QStringLiteral("Configuracion"),
                                                   QStringLiteral("ArchivosInstalacion"), QStringLiteral("0")))); });
    for (int i = 1; i <= n; ++i) {
        trap.step([&] {
            const QString seccion = QStringLiteral("ArchivosInstalacion") + QString::number(i);
            QString origen = leer(seccion, QStringLiteral("NombreOrigen"), QString());
            origen = strResolverFichero(origen);
            for (int j = 1; j <= 99; ++j) {
                QString destino = leer(seccion, QStringLiteral("NombreDestino") + QString::number(j), QString());
                if (destino.trimmed().isEmpty()) break;
                destino = strResolverDestino(destino);
                const QFileInfo info(destino);
                if (info.exists() || info.isSymLink()) continue;
                if (!booDestinoPermitido(destino)) continue;
                // An existing file is kept (tested above); a missing source,
                // a missing folder or a locked file leave the destination
                // missing, as an unfinished install did.
                if (!origen.isEmpty() && QFileInfo(origen).isFile()) platform::copyFileReplacing(origen, destino);
            }
        });
    }
    return !trap.failed();
}

} // namespace shell
