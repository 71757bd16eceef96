#include "printengine/clsFTP.h"

#include "common/BFG_FIC.h"
#include "common/BFG_FINI.h"
#include "common/RunTimeError.h"
#include "platform/Folders.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/F_FTP.h"

#include <exception>

namespace printengine {

void clsFTP::NuevaTransferencia()
{
    m_registro.Vaciar();
    m_errores.clear();
}

void clsFTP::AgregarArchivo(const QString& p_strNombreArchivo, const QString& p_strSubCarpetaFTP,
                            const QString& p_strCarpetaDestino, bool p_booFicheroComprimido)
{
    m_registro.Agregar(p_strNombreArchivo, p_strSubCarpetaFTP, p_strCarpetaDestino, p_booFicheroComprimido);
}

bool clsFTP::booRecuperarArchivos(bool p_booMostrarVentana, bool& p_booFTP_Realizado,
                                  const QString& p_strCodigoProgramaLocal, ColeccionPtr& p_colErrores)
{
    p_booFTP_Realizado = false;
    if (m_registro.archivos.isEmpty()) return true;

    bool resultado = false;
    try {
        F_FTP ventana;
        ventana.strURL = m_strURL;
        ventana.strUsuario = m_strUsuario;
        ventana.strPassword = m_strPassword;
        ventana.lngSegundosLimite = lngSegundosLimite;
        if (p_booMostrarVentana) ventana.Mostrar();
        for (const auto& e : m_registro.archivos)
            ventana.AgregarArchivo(e.archivo, e.carpetaServidor, e.carpetaLocal, false);
        if (const auto& c = m_registro.comprimido)
            ventana.AgregarArchivo(c->archivo, c->carpetaServidor, c->carpetaLocal, true);

        resultado = ventana.booTransferirArchivos(false, p_booFTP_Realizado);
        if (!resultado) {
            // Kept for the error report as well as handed to the caller.
            m_errores = ventana.colErrores();
            for (const QString& linea : ventana.colErrores())
                B_FUN_IMAGEN::AgregarLogError(linea, QStringLiteral("FTP"), p_colErrores, false);
            if (m_registro.comprimido && !p_strCodigoProgramaLocal.trimmed().isEmpty()) {
                const QString ruta = m_registro.comprimido->strRutaLocal();
                if (booLocalizarLibreriaEnProgramaAyuda(p_strCodigoProgramaLocal, ruta, p_colErrores))
                    resultado = true;
            }
        }
        ventana.Descargar();
    } catch (const std::exception& ex) {
        common::msgBoxUntitled(QString::fromUtf8(ex.what()), platform::MsgButtons::Ok, platform::MsgIcon::Information);
        resultado = false;
    }
    return resultado;
}

QStringList clsFTP::colCarpetasCandidatas(const QString& p_strCodigo)
{
    const QString codigo = p_strCodigo.trimmed().toUpper();
    const QString ini = BFG_FIC::strFicheroZKQ_INI();
    QStringList candidatas;
    auto agregar = [&](const QString& carpeta) {
        if (!carpeta.isEmpty() && !candidatas.contains(carpeta)) candidatas.append(carpeta);
    };
    const QString modulo = platform::fromNativeSeparators(
        BFG_FINI::StrLeerINI(ini, QStringLiteral("Módulos de impresión"), codigo, QString()));
    if (!modulo.isEmpty()) {
        const QString carpeta = BFG_FIC::strExtraerRuta(modulo, true);
        agregar(carpeta);
        if (!carpeta.isEmpty()) agregar(BFG_FIC::strExtraerRuta(carpeta, true));
    }
    const QString ayuda = platform::fromNativeSeparators(
        BFG_FINI::StrLeerINI(ini, QStringLiteral("Programas de Ayuda"), codigo, QString()));
    if (!ayuda.isEmpty()) agregar(BFG_FIC::strExtraerRuta(ayuda, true));
    return candidatas;
}

bool clsFTP::booLocalizarLibreriaEnProgramaAyuda(const QString& p_strCodigo, const QString& p_strLibreria,
                                                 ColeccionPtr& p_colErrores)
{
    try {
        const QString libreria = p_strLibreria.trimmed();
        if (libreria.isEmpty()) return false;
        const QString nombre = BFG_FIC::strExtraerNombre(libreria);
        if (nombre.isEmpty()) return false;
        for (const QString& candidata : colCarpetasCandidatas(p_strCodigo)) {
            const QString zkl = BFG_FIC::strComponerRuta(candidata, QStringLiteral("ZKL"));
            if (!BFG_FIC::booExisteCarpeta(zkl)) continue;
            const QString origen = BFG_FIC::strComponerRuta(zkl, nombre);
            if (!BFG_FIC::booExisteFichero(origen)) continue;
            if (!BFG_FIC::booCopiarFichero(origen, libreria)) continue;
            if (BFG_FIC::booExisteFichero(libreria)) return true;
        }
    } catch (const std::exception& ex) {
        B_FUN_IMAGEN::AgregarLogError(QString::fromUtf8(ex.what()), QStringLiteral("booLocalizarLibreriaEnProgramaAyuda"),
                        p_colErrores, true);
    }
    return false;
}

QString clsFTP::strFicheroErroresDefecto()
{
    return BFG_FIC::strComponerRuta(platform::stateFolder(), QStringLiteral("FTP_ERR.TXT"));
}

void clsFTP::GuardarInformeErrores(const QString& p_strFichero)
{
    const QString fichero = p_strFichero.trimmed().isEmpty() ? strFicheroErroresDefecto() : p_strFichero;
    platform::writeTextLines(fichero, m_errores);
}

} // namespace printengine
