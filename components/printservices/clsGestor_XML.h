#pragma once
// The XML declaration file that a presentation sends over the Internet.
//
// The format table (TIPO_REG, ORDEN, NOMBRE, CONTADOR, VALOR, TRATABLE,
// IMPRIMIBLE, TABLA, FTO, GENERABLE, ...) lists the elements of each
// section ("R0" header, "RI" and "RP" of each return, "RC" seal). Returns
// are added one by one; the content file then holds:
//   <R0>..</R0>  <RD NUMERO='n'> per return <DECLAR NAME='i'><RI>..</RI>
//   <RP>..</RP></DECLAR> </RD>  <DATOS> the returns' data records </DATOS>
//   and, when printed copies were made, <IMPRESOS> their print records.
// The Internet file wraps the content in <ENVIO> after a seal section
// <RC> whose HASH element holds the keyed MD5 digest of exactly the content
// bytes (the key is the installation's seal setting), and is written
// zip-compressed or plain, within a size limit.
//
// Files are Windows-1252 with CR LF. Values are escaped as XML requires
// ("&", "<", ">", quotes), so any name or text keeps the file well formed;
// text the code page cannot hold is refused, naming its element.
//
// The plain copy "ZKQNET.TXT" of the Internet file holds the returns in
// the clear: it is written only when the installation's debug setting asks
// for it ("Instal.ini" of the program folder, [Opciones] COPIA_ZKQNET=S).

#include "printservices/clsCampo_XML.h"

#include "common/KeyedCollection.h"
#include "platform/FileWriting.h"
#include "platform/SqlEngine.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>


namespace printservices {

class clsGestor_XML {
public:
    clsGestor_XML();
    ~clsGestor_XML();
    clsGestor_XML(const clsGestor_XML&) = delete;
    clsGestor_XML& operator=(const clsGestor_XML&) = delete;

    bool booDesarrollo() const { return m_booDesarrollo; }
    void booDesarrollo(bool v) { m_booDesarrollo = v; }
    int32_t lngMaxDeclaraciones() const { return m_lngMaxDeclaraciones; }
    void lngMaxDeclaraciones(int32_t v) { m_lngMaxDeclaraciones = v; }
    int32_t lngMaxTamano() const { return m_lngMaxTamano; }
    void lngMaxTamano(int32_t v) { m_lngMaxTamano = v; }
    QString strNomRegistroP() const { return m_strNomRegistroP; }
    void strNomRegistroP(const QString& v) { m_strNomRegistroP = v; }
    // "E1" too many returns, "E2" file too large, "E3" counts or printed
    // copies inconsistent; never cleared.
    QString strCodigoError() const { return m_strCodigoError; }
    void strCodigoError(const QString& v) { m_strCodigoError = v; }
    QString strZKQNET() const { return m_strZKQNET; }
    void strZKQNET(const QString& v) { m_strZKQNET = v; }
    // Whether the plain copy is written (from the debug setting).
    bool booCopiaPlana() const { return m_booCopiaPlana; }
    void booCopiaPlana(bool v) { m_booCopiaPlana = v; }

    bool booCargarFormato(platform::sql::Database& p_Dtb, const QString& p_strTabla);
    // The kept data of the presenter entry, or of the p_lngDeclarante-th
    // return (from 1); null when there is none.
    common::ColeccionPtr colObtenerMAC_RP(bool p_booPresentador, int32_t p_lngDeclarante);
    // Words a refusal of one return's value with the return and line it is
    // of (platform::withRefusedLine): p_strRegistro is the data record that
    // holds it, empty for an element of the return's sections.
    using LineaRechazo = std::function<QString(const QString& p_strRechazo, const QString& p_strRegistro)>;
    // p_Datos: "K_" + counter texts; p_colDatosTablas: table name -> list of
    // such rows; p_colPDF: the return's data records (kept, not copied).
    // p_fnLinea, when given, words the refusals of this return's values.
    void AddDeclaracion(const common::ColeccionPtr& p_Datos, const common::ColeccionPtr& p_colDatosTablas,
                        const common::ColeccionPtr& p_colPDF, bool p_booPresentador,
                        const QString& p_strFicheroCoordenadas, int32_t p_lngComienzo,
                        const LineaRechazo& p_fnLinea = {});
    bool booGenerarFichero(const QString& p_strFichero, const common::ColeccionPtr& p_colDatos,
                           bool p_booGenerarUnRegPorPag, int32_t p_lngNumDeclaraciones, const QString& p_strMajor,
                           const QString& p_strMinor, const QString& p_strRevision, bool p_booComprimir,
                           const QString& p_strCodigoInicioPagina);
    bool booCrearFicNet(const QString& p_strFic, const QString& p_strFicNet, bool p_booComprimir);

    // --- Format steps (used by the writing above; public for their tests) ---
    // The element lines of a group, its sections in order.
    bool GenerarSeccion(const QString& p_strNombre, const common::Coleccion* p_colComun,
                        const common::Coleccion* p_colTablas, QStringList& p_colLineas, bool p_booSimple,
                        const std::optional<QString>& p_strExtra, int32_t p_lngPrimeraFila);
    static QString FormarLineaXML(const QString& p_strNombre, const QString& p_strValor);
    static QString FormarLineaXML(const QString& p_strNombre, const QString& p_strValor, bool p_booImprimible,
                                  bool p_booTratable);
    // The loaded groups: names in order and their elements.
    QStringList gruposCargados() const;
    QList<clsCampo_XML> elementos(const QString& p_strGrupo) const;

    // Text escaped for element content and attribute values.
    static QString strEscaparXML(const QString& texto);

private:
    int AbrirFichero(const QString& ruta);
    void EscribirLinea(int numero, const QString& texto, bool saltoLinea);
    void CerrarFichero(int numero);
    void EscribirSeccion(const QString& nombre, int numero, const common::Coleccion* comun,
                         const common::Coleccion* tablas, bool simple, const std::optional<QString>& extra,
                         int32_t primeraFila);
    bool booAgregarInfoImpresos(int numero, const QString& ruta, int32_t posicion, bool unRegPorPag,
                                const QString& codigoInicio);
    void BorrarFicherosImpresos();

    bool m_booDesarrollo = false;
    int32_t m_lngMaxDeclaraciones = 100;
    int32_t m_lngMaxTamano = 10000;
    QString m_strNomRegistroP = QStringLiteral("RP");
    QString m_strCodigoError;
    QString m_strZKQNET;
    bool m_booCopiaPlana = false;

    common::KeyedCollection<QList<clsCampo_XML>> m_colFormato;
    QList<common::ColeccionPtr> m_colDatosDeclaraciones;
    // How each return's refusals are worded, and the one being added.
    QList<LineaRechazo> m_colLineasDeclaraciones;
    LineaRechazo m_fnLineaActual;
    QStringList m_colFicherosImpresos;
    common::ColeccionPtr m_colMAC_RP;
    QString m_strFicheroDeclaraciones;
    // An entry whose sections could not be written in full: the file must
    // not be presented.
    bool m_booDeclaracionIncompleta = false;

    // A file open to add to: its lines wait in memory up to a block.
    struct FicheroAbierto {
        explicit FicheroAbierto(const QString& p_strRuta) : fichero(p_strRuta) {}
        platform::AppendingFile fichero;
        QByteArray pendiente;
    };
    std::map<int, std::unique_ptr<FicheroAbierto>> m_ficheros;
    int m_ultimoNumero = 0;
};

} // namespace printservices
