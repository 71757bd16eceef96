#pragma once
// The file-format engine: the record formats of one format-definition table
// ("MI_FORMATO_ENTRADA", "MI_FORMATO_PDF", "MI_FORMATO_LOG" ...) and every
// operation on fixed-width records by those formats.
//
// A client creates one engine per definition table, loads it once with
// booFormatos_Cargar and keeps it. Records are QStrings, one character per
// byte of the Windows-1252 file form, so lengths count characters. Value
// collections (masters, lists, finding lists) are the caller's and are
// passed by reference.
//
// Format names are stored trimmed and upper-cased; lookups ignore case and
// do not trim the name given ("r01" finds R01, " R01" does not). Members
// given an empty format name identify the record's format themselves: the
// first format, in load order, whose defining fields (DEFINE_REG "S") hold
// their VAL_DEF.
//
// The definition table: one row per field or repeated-table declaration.
//   TIPO_REG     record type; one format per distinct value
//   ORDEN        place of the row within its record type (sorting only)
//   NOMBRE       field name; or the table's name
//   TIPO_DATO    type code (see ModTiposCampo.h); or the table's rows
//   LONGITUD     declared length; or the table's number of fields
//   CONTADOR     counter (0 = none); "TAB" declares a table, whose fields
//                are the rows that follow it
//   DEFINE_REG   "S": identifies the record type
//   VAL_DEF      default value ("FILLER" or empty: the type's zero/blank)
//   DESCRIPCION  description (kept as stored)
//   OBJETO, PROPIEDAD  the object property the field carries
//   TIPO_VISOR   viewer attributes, each followed by a comma
//   OBLIGATORIO  "S": the field must not be empty
//
// Masters, the value sources of a record build (keys without regard to
// case):
//   "MAO"  keyed by object name; each item a collection keyed by property
//   "MAC"  keyed "K_" + counter ("K_7"); each item one value
//   "COL"  by position: item k is the value of the format's k-th item
//   "VAC"  no values: every field takes its default
//   "MAP"  (taking apart only) unkeyed OBJETO/PROPIEDAD/VALOR triples
// A repeated table always reads the master item under the table's name: a
// collection of rows, each a collection keyed by field name. Values are
// texts, whole numbers or amounts (common::Currency, written with "."); any
// other value is refused.
//
// Failures: members show their failures in information boxes titled with
// their task texts and return false, 0 or the empty text; no exception
// leaves a member. A record build returns the empty text when no usable
// record could be built, which includes a value that is missing, empty
// though mandatory, or refused by its field's type: the boxes say which.

#include "ClsFormato.h"
#include "clsInformeErrores.h"

#include "common/Currency.h"
#include "common/KeyedCollection.h"
#include "platform/SqlEngine.h"

#include <QString>
#include <cstdint>

namespace formats {

class clsProcesadorFicheros {
public:
    clsProcesadorFicheros() = default;
    clsProcesadorFicheros(const clsProcesadorFicheros&) = delete;
    clsProcesadorFicheros& operator=(const clsProcesadorFicheros&) = delete;

    // --- Formats and their definitions -----------------------------------------

    // "|" at creation; no member reads it (separated records take theirs as
    // an argument).
    const QString& strSeparador() const { return m_strSeparador; }
    void strSeparador(const QString& valor) { m_strSeparador = valor; }

    // The name of the format at the 1-based position (load order); empty
    // when there is none.
    QString strNombreFormato(int16_t p_intFormato) const;
    // Declared length (without prefix and suffix) of a field of the format,
    // or of its table p_strTabla when that is not empty; 0 and a box when
    // missing.
    int32_t lngLongitudCampo(const QString& p_strFormato, const QString& p_strTabla, const QString& p_strCampo) const;
    // The counter of a field of the format itself.
    int32_t lngContadorCampo(const QString& p_strFormato, const QString& p_strCampo) const;

    // --- Plain value forms --------------------------------------------------------

    // The amount with p_intDecimal decimals (rounded half away from zero),
    // no thousands separators, the decimal separator p_strSeparadorDecimales
    // (its first character; the regional one when empty), "-" first when the
    // rounded amount is below zero. p_booConsigno has no effect. 12 with 0
    // decimals and "." gives "12.".
    QString strCUR_FIC(common::Currency p_curValor, int16_t p_intDecimal, const QString& p_strSeparadorDecimales,
                       bool p_booConsigno) const;
    QString strLNG_FIC(int32_t p_lngValor) const;
    // "S"/"N" and "X"/" ".
    QString strBOO_FIC_SN(bool p_booValor) const;
    QString strBOO_FIC_X(bool p_booValor) const;

    // Empties p_Datos and adds one entry per format that has items, keyed by
    // its name: (name, "TAB" when it holds a table or ""). False when a
    // format has no items.
    bool booFormat_Con_Sin_Tabla(common::Coleccion& p_Datos) const;

    // --- Listings -----------------------------------------------------------------

    // Appends one tab-separated grid row per field (counter or "-", name,
    // type, length, VAL_DEF, "S"/" " defining, description, "S"/" "
    // mandatory, object, property, viewer type). True when the format exists
    // and holds no table.
    bool booGridCampos_Formato(const QString& p_strFormato, common::Coleccion& p_Lista) const;
    // Empties p_Lista and appends the grid rows of every format.
    void ResumenFormatos(common::Coleccion& p_Lista) const;

    // --- Editing (in memory only) ----------------------------------------------------

    // Inserts the empty field into the format just before its item p_strCampo.
    void InsertarCampoVacio(const QString& p_strFormato, const QString& p_strCampo);

    // --- Loading ----------------------------------------------------------------------

    // Replaces every format with those of the table p_strTablaBD of the open
    // definition database (never closed here). The table name must be one of
    // the database's tables; record types are bound, never pasted into SQL.
    // False when something failed; the formats read so far stay.
    bool booFormatos_Cargar(platform::sql::Database& p_Dtb, const QString& p_strTablaBD);
    // Adds an empty format at the end. False (box "Error del Formato") when
    // the name is taken; false without a box for an empty name.
    bool booAgregarFormato(const QString& p_strFormato);
    bool booBorrarFormato(const QString& p_strFormato);
    // Renames a format, keeping its place.
    bool booModificarFormato(const QString& p_strViejo, const QString& p_strNuevo);
    // Empties p_Datos and adds the formats' names in load order.
    void ColeccionFormato(common::Coleccion& p_Datos) const;

    // --- Separated records and data files -----------------------------------------------

    // Empties p_Contenedor and lists each non-blank line of the data file
    // that keeps the INI / record / FIR sequence: a line of 100 "-", "    Formato: "
    // + the record's first field, a line of 100 "-", and the record's
    // positional list. Processing stops at a line that no format identifies.
    void TratarFicheroDatos(const QString& p_strFichero, common::Coleccion& p_Contenedor) const;
    // booFTO_COL.
    bool booDescomponerRegistroDatos(const QString& p_strRegistro, common::Coleccion& p_Datos) const;

    // --- Taking records apart ----------------------------------------------------------
    // Values are field texts as the record holds them: untrimmed, with fill,
    // sign and marker prefix and suffix.

    // Empties p_Datos and fills it by position: a field's text per field, an
    // unkeyed collection of texts per table row.
    bool booFTO_COL(const QString& p_strRegistro, common::Coleccion& p_Datos) const;
    // Appends one unkeyed pair per field: "CAMPO" (name, plus the row number
    // in a table) and "VALOR".
    bool booFTO_CamposValoresCOL(const QString& p_strRegistro, common::Coleccion& p_Datos,
                                 const QString& p_strFormato) const;
    // Empties p_colList and lists a MAO master along the format's fields,
    // one line per property; the listing consumes the master's object
    // collections.
    bool booLstbox_Maestro_For(const QString& p_strFor, common::Coleccion& p_Maestro,
                               common::Coleccion& p_colList) const;
    // Empty p_Datos and fill it as an object master / counter master; an
    // empty p_strFormato (blank for MAO) receives the identified name.
    bool booFTO_MAO(const QString& p_strRegistro, common::Coleccion& p_Datos, QString& p_strFormato) const;
    bool booFTO_MAC(const QString& p_strRegistro, common::Coleccion& p_Datos, QString& p_strFormato) const;
    // Empties p_Datos and fills it with OBJETO/PROPIEDAD/VALOR triples.
    bool booFTO_MAP(const QString& p_strRegistro, common::Coleccion& p_Datos) const;

    // --- Verification -------------------------------------------------------------------

    bool booVerificarRegistro(const QString& p_strRegistro, common::Coleccion& p_Errores, bool p_booValidarNum) const;
    // With a name: verifies against it. With an empty name: identifies,
    // returns the name (empty when none) and verifies.
    bool booVerificarRegistro_Extendida(const QString& p_strRegistro, common::Coleccion& p_Errores,
                                        QString& p_strFormato) const;

    // --- Fields by name -------------------------------------------------------------------

    // The field text (table field: of row p_intNumFila), or the empty text.
    QString strFTO_ExtraerCampo(const QString& p_strRegistro, const QString& p_strNombre, const QString& p_strTabla,
                                int16_t p_intNumFila, const QString& p_strFormato) const;
    // Writes the value in the field's file form into the record. A value
    // that the field's type refuses leaves the record unchanged, fills
    // p_strMensajeError (shown when p_booMostrarMensajeError) and gives false.
    bool booFTO_AsignarValor(QString& p_strRegistro, const QString& p_strValor, const QString& p_strNombreCampo,
                             const QString& p_strTabla, int16_t p_intNumFila, const QString& p_strFormato,
                             bool p_booMostrarMensajeError, QString& p_strMensajeError) const;
    int32_t lngNumFilasTabla(const QString& p_strFormato, const QString& p_strTabla) const;

    // Typed reads of a field of the identified format, trimmed. Numbers in
    // file form use "." whatever the regional settings; an empty field reads
    // 0. A field that cannot be read or converted gives 0 (a box for a
    // conversion) and sets p_booCorrecto false when given.
    int32_t lngFTO_ExtraerCampo(const QString& p_strRegistro, const QString& p_strNombre, const QString& p_strTabla,
                                int16_t p_intNumFila, bool* p_booCorrecto = nullptr) const;
    // True for "S" or "X" in any case.
    bool booFTO_ExtraerCampo(const QString& p_strRegistro, const QString& p_strNombre, const QString& p_strTabla,
                             int16_t p_intNumFila) const;
    // With p_booImporte the text holds hundredths.
    common::Currency curFTO_ExtraerCampo(const QString& p_strRegistro, const QString& p_strNombre,
                                         const QString& p_strTabla, int16_t p_intNumFila, bool p_booImporte,
                                         bool* p_booCorrecto = nullptr) const;
    // A three-decimal field ("+0012.500").
    common::Currency curFTO_ExtraerCampoDecimal(const QString& p_strRegistro, const QString& p_strNombre,
                                                const QString& p_strTabla, int16_t p_intNumFila,
                                                bool* p_booCorrecto = nullptr) const;

    // --- Identification, verification, correction ------------------------------------------

    bool booFTO_Validar(const QString& p_strRegistro, common::Coleccion& p_Errores, bool p_booValidarNum) const;
    // The name of the first format that identifies the record, or "".
    QString strFormato(const QString& p_strReg) const;
    // Replaces badly formed fields (numeric content, prefix, suffix) by their
    // defaults and appends one notice per corrected field with a counter to
    // p_colModificaciones ("ERROR_DESCRIPCION", "CAMPO_DESCRIPCION",
    // "CAMPO_VALOR"). Amount fields with content are never replaced: they
    // stay for the verification to refuse. Returns the corrected record, the
    // record itself when nothing was corrected, "" after a failure.
    QString strCorregirErroresFormato(const QString& p_strRegistro, const QString& p_strFormato,
                                      common::Coleccion& p_colModificaciones) const;
    // strCorregirErroresFormato, the record taking the correction (the
    // record stays as it was after a failure), then
    // booVerificarRegistro_Extendida of that record under the same name.
    // A record that needed no correction is read once: the reading that
    // looked for corrections found the same.
    bool booCorregirYVerificar(QString& p_strRegistro, const QString& p_strFormato,
                               common::Coleccion& p_colModificaciones, common::Coleccion& p_Errores) const;
    bool booFTO_Validar_Extendida(const QString& p_strRegistro, common::Coleccion& p_Errores, QString& p_strFormato,
                                  bool p_booValidarNum) const;
    // Verifies against the named format only; adds "El registro no pertenece a
    // ninguno de los formatos posibles." when it is missing or the record fails.
    bool booFTO_VerificarRegistro(const QString& p_strRegistro, common::Coleccion& p_Errores,
                                  const QString& p_strFormato) const;

    // --- Record builds ---------------------------------------------------------------------
    // Each builds one record of the format named p_strTipo (trimmed,
    // upper-cased) and returns it, exactly the format's length, or "" when
    // no usable record could be built.

    // strMAC_FTO.
    QString strGenerarRegistro(const QString& p_strRegistro, const common::Coleccion& p_Datos) const;
    // strMAVAC_FTO.
    QString strGenerarRegistroValDefecto(const QString& p_strTipo) const;
    QString strMAVAC_FTO(const QString& p_strTipo) const;
    QString strMAO_FTO(const QString& p_strTipo, const common::Coleccion& p_Datos) const;
    QString strMAC_FTO(const QString& p_strTipo, const common::Coleccion& p_Datos) const;
    QString strCOL_FTO(const QString& p_strTipo, const common::Coleccion& p_Datos) const;

    // The refusal of a record that the file's code page cannot hold, naming
    // the field of the record's format that holds the first such character
    // (its position when the format is unknown); empty when the page holds
    // the whole record. A record must never reach a file with "?" instead.
    QString strRechazoPagina(const QString& p_strRegistro) const;
    // What holds position posicion (from 0) of a record: its format's field
    // when the record's format is known, else the position itself.
    QString strCampoEnPosicion(const QString& registro, qsizetype posicion) const;

    // Splits a record at a one-character separator into trimmed texts
    // (tabs, line feeds and carriage returns dropped), padded with empty
    // texts up to p_intCampos.
    bool booDescomponerRegistro(const QString& p_strRegistro, common::Coleccion& p_Datos,
                                const QString& p_strSeparador, int16_t p_intCampos) const;
    bool booFSP_COL(const QString& p_strRegistro, common::Coleccion& p_Datos, const QString& p_strSeparador,
                    int16_t p_intCampos) const;

    // --- Format reports and record lists out ---------------------------------------------------

    // The report of one format (every format when p_strFormato is empty), to
    // the printer (one document per format) or to a text file.
    bool booFormato_A_Impresora(const QString& p_strFormato) const;
    bool booFormato_A_Fichero(const QString& p_strFormato, const QString& p_strFichero) const;
    // booCOL_IMP.
    bool booGenerarImpreso(const common::Coleccion& p_Datos, bool p_booFinalizarImpreso) const;
    // One line per item on the text printer in "Courier New" 8; ends the
    // document when p_booFinalizarImpreso.
    bool booCOL_IMP(const common::Coleccion& p_Datos, bool p_booFinalizarImpreso) const;
    // booCOL_FTX with line ends after every record.
    bool booGenerarFichero(const QString& p_strFichero, const common::Coleccion& p_Datos) const;
    // Writes the records, one a line (Windows-1252, CR LF; none after the
    // last with p_booSinSaltoL), replacing the file. A record that is empty
    // or not a text writes nothing and gives false: an empty record is a
    // build that failed.
    bool booCOL_FTX(const QString& p_strFichero, const common::Coleccion& p_Datos, bool p_booSinSaltoL) const;
    // Empties p_Col and adds the fifteen type codes.
    void ListaTiposDeCampo(common::Coleccion& p_Col) const;
    // Appends one 13-item entry per field (table fields once per row): format,
    // field number, start, end, length, type, default, name, description,
    // mandatory, defining, length, viewer type.
    void ObtenerDatosFormato(const QString& p_strFormato, common::Coleccion& p_Datos) const;

    // The formats in load order, keyed by name (the collection itself).
    ColFormatos& colFormatos() { return m_colFormatos; }
    const ColFormatos& colFormatos() const { return m_colFormatos; }

    // --- Inside the engine ---------------------------------------------------------------------

    // The first format that identifies the record, or null.
    FormatoPtr objFormato(const QString& p_strRegistro) const;
    // Empties p_Datos and adds the report lines of one or every format.
    bool booInformeFormatos(const QString& p_strFormato, common::Coleccion& p_Datos) const;

private:
    // The correction with the findings of its reading (p_booCorrecto: none);
    // p_booCorregido when a field was corrected or the reading failed.
    QString strCorregir(const QString& p_strRegistro, const QString& p_strFormato,
                        common::Coleccion& p_colModificaciones, common::Coleccion& p_Errores, bool& p_booCorrecto,
                        bool& p_booCorregido) const;
    enum class Codigo { MAO, MAC, COL, VAC };
    QString construirRegistro(const QString& tipo, const common::Coleccion& datos, Codigo codigo,
                              const QString& tituloError) const;
    // The format by name, or identified from the record when the name is
    // empty (blank for booFTO_MAO). A missing name shows its box under titulo.
    FormatoPtr elegirFormato(const QString& nombre, bool identificar, const QString& registro,
                             const QString& titulo) const;
    bool extraerTexto(const QString& registro, const QString& nombre, const QString& tabla, int16_t fila,
                      QString& texto) const;
    bool escribirLineas(const QString& fichero, const QStringList& lineas, bool sinSaltoFinal,
                        const QString& titulo) const;

    QString m_strSeparador = QStringLiteral("|");
    ColFormatos m_colFormatos;
};

} // namespace formats
