// The Internet file: seal, wrapping, plain copy, compression and size.

#include "printservices/clsGestor_XML.h"

#include "toolkit/clsCompresorZip.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "common/clsZkqMD5.h"
#include "platform/FileWriting.h"
#include "platform/TemporaryFiles.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace printservices {

using common::RunTimeError;
namespace rterr = common::rterr;

bool clsGestor_XML::booCrearFicNet(const QString& p_strFic, const QString& p_strFicNet, bool p_booComprimir)
{
    // 1. The seal digest of exactly the content's bytes, with the
    //    installation's key; the content file is left unchanged.
    QString digest;
    {
        common::clsZkqMD5 sello;
        sello.booUtilizarTemporal(true);
        const bool sellado = sello.booCodificarFichero(p_strFic);
        if (sellado)
            digest = sello.strMD5();
        else
            platform::msgBox(platform::textIn(QStringLiteral("Error al generar el MD5"),
                                              QStringLiteral("Ezin izan da MD5 laburpena sortu")),
                             platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                             platform::textIn(QStringLiteral("Generar fichero"), QStringLiteral("Fitxategia sortu")));
        sello.DestruirFicheroTemporal();
        if (!sellado) return false;
    }

    bool correcto = true;
    const QString titulo =
        platform::textIn(QStringLiteral("Fichero para Internet"), QStringLiteral("Interneterako fitxategia"));
    common::StepTrap trap(titulo);

    // 2. The Internet file is put together in a folder of its own, made
    //    with a unique name; inside it the file keeps the name the archive
    //    entry must have (target name + "_" + extension + ".tmp").
    //    The folder carries the process, so a killed run's is removed by
    //    the next run.
    QString motivo;
    const QString carpeta = platform::createTemporaryFolder(QStringLiteral("ZKQNET"), &motivo);
    if (carpeta.isEmpty()) {
        trap.step([&] { throw RunTimeError(rterr::PathFileAccessError, motivo); });
        return false;
    }
    const auto borrarCarpeta = qScopeGuard([&] { platform::removeFolder(carpeta); });
    const QString temporal = BFG_FIC::strComponerRuta(
        carpeta, BFG_FIC::strExtraerNombreSinExtension(p_strFicNet) + QLatin1Char('_')
                            + BFG_FIC::strExtraerExtension(p_strFicNet) + QStringLiteral(".tmp"));

    // 3-5. <ENVIO>, the seal section, the content, an end of line, </ENVIO>.
    if (!trap.step([&] {
            const int n = AbrirFichero(temporal);
            EscribirLinea(n, QStringLiteral("<ENVIO>"), true);
            EscribirSeccion(QStringLiteral("RC"), n, nullptr, nullptr, true, digest, 1);
            CerrarFichero(n);
        })) {
        m_ficheros.clear();
        return false;
    }
    if (!BFG_FIC::booAgregarFichero(temporal, p_strFic)) return false;
    if (!trap.step([&] {
            const int n = AbrirFichero(temporal);
            EscribirLinea(n, QString(), true);
            EscribirLinea(n, QStringLiteral("</ENVIO>"), true);
            CerrarFichero(n);
        })) {
        m_ficheros.clear();
        return false;
    }

    // 6. The plain copy, only when the debug setting asks for it.
    if (m_booCopiaPlana) BFG_FIC::booCopiarFichero(temporal, m_strZKQNET);

    // 7. Written beside the name and renamed over it once whole: a run
    //    killed while it writes leaves a file of an earlier run whole (a
    //    run that fails says so, and its callers discard what stands at
    //    the name). A folder at the name is never replaced.
    if (QFileInfo(p_strFicNet).isDir()) {
        trap.step([&] {
            throw RunTimeError(rterr::PermissionDenied,
                               platform::textIn(QStringLiteral("No se puede sustituir el fichero '%1': es una carpeta."),
                                                QStringLiteral("Ezin da '%1' fitxategia ordeztu: karpeta bat da."))
                                   .arg(p_strFicNet));
        });
        return false;
    }
    // A folder that is not there is told as such, naming it, rather than
    // as whatever the writer met on its way.
    const QString carpetaDestino = QFileInfo(p_strFicNet).absolutePath();
    if (!QFileInfo(carpetaDestino).isDir()) {
        trap.step([&] {
            throw RunTimeError(rterr::PathNotFound,
                               platform::textIn(QStringLiteral("No se puede crear el fichero '%1': la carpeta '%2' no "
                                                               "existe."),
                                                QStringLiteral("Ezin da '%1' fitxategia sortu: '%2' karpeta ez da "
                                                               "existitzen."))
                                   .arg(p_strFicNet, carpetaDestino));
        });
        return false;
    }
    if (p_booComprimir) {
        toolkit::clsCompresorZip compresor;
        compresor.AddFile(temporal);
        if (!compresor.booComprimir(p_strFicNet)) {
            platform::msgBox(platform::textIn(QStringLiteral("No se pudo comprimir el fichero '%1'."),
                                              QStringLiteral("Ezin izan da '%1' fitxategia konprimitu."))
                                 .arg(p_strFicNet),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
            correcto = false;
        }
    } else if (!BFG_FIC::booCopiarFichero(temporal, p_strFicNet)) {
        correcto = false;
    }

    // 8. The temporary folder goes with its file when `borrarCarpeta` ends.

    // 9. The size limit, on the file actually written.
    const QFileInfo objetivo(p_strFicNet);
    if (!objetivo.isFile()) {
        if (correcto)
            trap.step([&] {
                throw RunTimeError(rterr::FileNotFound,
                                   platform::textIn(QStringLiteral("No se ha creado el fichero '%1'."),
                                                    QStringLiteral("Ez da '%1' fitxategia sortu."))
                                       .arg(p_strFicNet));
            });
        return false;
    }
    if (objetivo.size() > m_lngMaxTamano) {
        m_strCodigoError = QStringLiteral("E2");
        QFile::remove(p_strFicNet);
        return false;
    }
    return correcto;
}

} // namespace printservices
