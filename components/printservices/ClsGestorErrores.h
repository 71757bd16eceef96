#pragma once
// A print module's error file: its findings (serious errors, warnings and
// messages) as fixed-width records of type "ERROR" of the layout table it
// names ("MI_FORMATO_LOG"), built by the file-format engine from nine
// values by position:
//   1 return number, 2 empty, 3 reference, 4 empty, 5 code, 6 empty,
//   7 type (TIPO_ERROR), 8 empty, 9 a piece of the description
//   (DESCRIPCION_ERROR).
// A description wider than its field is split at blanks over several
// records; the records after the first carry code "000" and type "-----".
// Each type is counted against its limit (0 or less: none); the finding
// that passes the limit is still written, later ones of that type are
// dropped. The main program reads the file back and fails the presentation
// when a record's TIPO_ERROR is "GRV".
//
// An entry always leaves at least one record (an empty description gives
// one record with an empty text), and an entry that cannot be written in
// full answers false, so no serious finding goes missing unnoticed.

#include "printservices/clsManejadorFichero.h"

#include "common/KeyedCollection.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/SqlEngine.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace printservices {

class ClsGestorErrores {
public:
    ClsGestorErrores() = default;
    ClsGestorErrores(const ClsGestorErrores&) = delete;
    ClsGestorErrores& operator=(const ClsGestorErrores&) = delete;

    int32_t lngNumMaximoAvisos() const { return m_lngNumMaximoAvisos; }
    void lngNumMaximoAvisos(int32_t v) { m_lngNumMaximoAvisos = v; }
    int32_t lngNumMaximoErrores() const { return m_lngNumMaximoErrores; }
    void lngNumMaximoErrores(int32_t v) { m_lngNumMaximoErrores = v; }
    int32_t lngNumMaximoMensajes() const { return m_lngNumMaximoMensajes; }
    void lngNumMaximoMensajes(int32_t v) { m_lngNumMaximoMensajes = v; }
    QString strCodigoErroresEjecucion() const { return m_strCodigoErroresEjecucion; }
    void strCodigoErroresEjecucion(const QString& v) { m_strCodigoErroresEjecucion = v; }
    QString strFicheroErrores() const { return m_strFicheroErrores; }
    void strFicheroErrores(const QString& v) { m_strFicheroErrores = v; }

    bool booInicializar(platform::sql::Database& p_Dtb, const QString& p_strTablaFtoFicErrores);
    // Appending operations: open the file for appending, write, close.
    // They neither count nor apply the limits.
    bool booGrabarListaErrores(const common::Coleccion& p_Errores);
    bool booGrabarErrorEjGrave(const QString& p_strDescripcion, const QString& p_strRef);
    bool booGrabarError(const common::Coleccion& p_Errores);
    bool booActualizarColeccionErrores(int32_t p_lngNumeroDeclaracion, const QString& p_strCodigo,
                                       const QString& p_strTipo, const QString& p_strDescripcion,
                                       const QString& p_strReferencia, common::Coleccion& p_colErrores);
    // Counts the finding and, when accepted, writes it to the file held
    // open; false when an accepted finding could not be written.
    bool booActualizarFicheroErrores(int32_t p_lngNumeroDeclaracion, const QString& p_strCodigo,
                                     const QString& p_strTipo, const QString& p_strDescripcion,
                                     const QString& p_strReferencia);

    int32_t lngErroresGraves() const { return m_lngErroresGraves; }
    int32_t lngAvisos() const { return m_lngAvisos; }
    int32_t lngMensajes() const { return m_lngMensajes; }
    bool booDemasiadosAvisos() const { return m_lngNumMaximoAvisos > 0 && m_lngAvisos > m_lngNumMaximoAvisos; }
    bool booDemasiadosErroresGraves() const
    {
        return m_lngNumMaximoErrores > 0 && m_lngErroresGraves > m_lngNumMaximoErrores;
    }
    bool booDemasiadosMensajes() const
    {
        return m_lngNumMaximoMensajes > 0 && m_lngMensajes > m_lngNumMaximoMensajes;
    }

    bool booCerrarFicErrores();
    bool booAbrirFicErrores();

    // The pieces a description is written in, for the loaded layout.
    QStringList DescomponerDescripcion(const QString& p_strDescripcion) const;
    // A new error entry (CORRELATIVO, CODIGO, TIPO, DESCRIPCION, REFERENCIA).
    static common::ColeccionPtr colNuevaEntrada(int32_t lngNumero, const QString& strCodigo, const QString& strTipo,
                                                const QString& strDescripcion, const QString& strReferencia);

private:
    bool booClasificar(const QString& p_strTipo);
    bool booEscribirEntrada(clsManejadorFichero& fichero, const common::Coleccion& entrada);
    bool booEscribirLista(clsManejadorFichero& fichero, const common::Coleccion& lista);
    template <typename F>
    bool booAnadir(F&& escribir);

    int32_t m_lngNumMaximoAvisos = 2500;
    int32_t m_lngNumMaximoErrores = 1000;
    int32_t m_lngNumMaximoMensajes = 0;
    QString m_strCodigoErroresEjecucion;
    QString m_strFicheroErrores;
    int32_t m_lngErroresGraves = 0;
    int32_t m_lngAvisos = 0;
    int32_t m_lngMensajes = 0;
    formats::clsProcesadorFicheros m_motor;
    clsManejadorFichero m_fichero;
};

} // namespace printservices
