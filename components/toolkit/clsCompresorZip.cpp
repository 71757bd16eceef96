/*
 * Hands the zip work to two window objects, F_COMPRESOR to pack and F_DESCOMPRESOR to unpack, each
 * set up through its fields, run once and closed with Descargar. m_colFiles is shared by both
 * directions: input paths before packing, entry names after unpacking. m_destino is filled only by
 * a successful extraction, and strArchivo joins it to a listed name.
 */
#include "toolkit/clsCompresorZip.h"

#include "toolkit/F_COMPRESOR.h"
#include "toolkit/F_DESCOMPRESOR.h"

#include "common/BFG_FIC.h"
#include "platform/UiService.h"

#include <exception>

namespace toolkit {

clsCompresorZip::clsCompresorZip() : m_colFiles(common::newColeccion()) {}

void clsCompresorZip::AddFile(const QString& p_strFile)
{
    try {
        // colFiles can be set to a null pointer from outside, so the list is created again here.
        if (!m_colFiles) m_colFiles = common::newColeccion();
        m_colFiles->add(p_strFile);
    } catch (const std::exception&) {
    }
}

bool clsCompresorZip::booComprimir(const QString& p_strFile)
{
    F_COMPRESOR window;
    try {
        // Taking item 1 each time hands the paths over in list order.
        while (m_colFiles && !m_colFiles->isEmpty()) {
            window.AddFile(m_colFiles->item(1).toString());
            m_colFiles->remove(1);
        }
    } catch (const std::exception&) {
    }
    window.strPassword = m_strPassword;
    window.strArchivoZip = p_strFile;
    const bool ok = window.booComprimir();
    window.Descargar();
    return ok;
}

bool clsCompresorZip::booDescomprimir(const QString& p_strFileZip, const QString& p_strCarpetaDestino)
{
    // The old list and folder go before the work starts, so after a failed extraction strArchivo
    // gives no path left from an earlier one.
    m_colFiles = common::newColeccion();
    m_destino.clear();
    F_DESCOMPRESOR window;
    QStringList names;
    window.strCarpetaDestino = p_strCarpetaDestino;
    window.strPassword = m_strPassword;
    window.strArchivoZip = p_strFileZip;
    const bool ok = window.booDescomprimir(names);
    if (ok)
        for (const QString& name : names) m_colFiles->add(name);
    window.Descargar();
    if (!ok) return false;
    m_destino = p_strCarpetaDestino;
    return true;
}

QString clsCompresorZip::strArchivo(int32_t p_lngNumArchivo) const
{
    try {
        if (!m_colFiles || p_lngNumArchivo < 1 || p_lngNumArchivo > m_colFiles->count()) return QString();
        return BFG_FIC::strComponerRuta(m_destino, m_colFiles->item(p_lngNumArchivo).toString());
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromLocal8Bit(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         QStringLiteral("Descomprimir Archivo"));
        return QString();
    }
}

} // namespace toolkit
