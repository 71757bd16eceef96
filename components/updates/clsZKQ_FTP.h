#pragma once
// Fetches one remote file, given by its full address, into a local file,
// reporting its progress to a controller and honouring a cancel request.
// Transfers go through libcurl with time limits of their own, so a server
// that never answers cannot hold the caller for ever. Texts that name the
// address never show its password.

#include <QString>
#include <cstdint>

namespace updates {

class clsGesMsgDll;

// Receives the state reached (1 start, 2 connection, 3 remote file,
// 4 reading, 5 end) and the bytes received so far.
class iControladorDescarga {
public:
    virtual ~iControladorDescarga() = default;
    virtual void ControlProceso(int32_t p_lngEstado, int32_t p_lngBytesLeidos) = 0;
};

class clsZKQ_FTP {
public:
    // Supplies the error texts (codes 47 to 52 and 71 to 79); without it each text is its
    // Spanish default preceded by "$".
    const clsGesMsgDll* objGesMensajes = nullptr;
    // Test mode: the production server's root in the address is replaced by
    // the test server's ("ZKQFTP.INI" of the Windows folder, section
    // [FTP_TRV], keys PRODUCCION and PRUEBAS).
    bool booPruebas = false;
    // Time limits: to connect (name look-up included), with no byte
    // received, and for the whole transfer (0: none).
    int32_t lngSegundosConexion = 15;
    int32_t lngSegundosSinDatos = 30;
    int32_t lngSegundosTotal = 3600;
    // The size the caller was told the file has (the index's): the download
    // stops, and fails, as soon as the server sends more (-1: no limit). A
    // web server's answer is held to the length it announces in any case.
    int64_t lngTamanoMaximo = -1;
    // The most the caller takes of a file whose size nobody announced (the
    // update index): the download stops, and fails, beyond it (-1: no
    // limit).
    int64_t lngTamanoLimite = -1;

    // Asks to cancel the download in progress; after its next block the user
    // is asked to confirm.
    void Socilitud_CancelarProceso() { m_booCancelar = true; }
    // True when the whole file was received and written. p_strMensajeError is
    // set only on failure; p_lngEstado ends as 5.
    bool booDescargarFicheroFTP(const QString& p_strFile_FTP, const QString& p_strFile_Local, QString& p_strMensajeError,
                                iControladorDescarga* p_objControlador, int32_t& p_lngEstado);

    // The address as test mode uses it.
    static QString strDireccionPruebas(const QString& p_strDireccion);

private:
    QString strTexto(int32_t p_lngCodigo, const QString& p_strDefecto) const;
    bool m_booCancelar = false;
};

} // namespace updates
