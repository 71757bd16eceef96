#pragma once
// One field of a record format: its definition (filled from one row of the
// format-definition table), its place in the record, the file form of its
// values, its content checks, and what it gives to and takes from the value
// collections of a record build or a taking apart.
//
// Record positions count from 1. A field of a repeated table keeps its start
// in the table's first row and the table's row length; the start of row r is
// (r - 1) * row length + that start. Rows of a table field count from 1 and
// may not pass the table's number of rows.
//
// Every value that enters a record goes through strFormatearValor: the
// type's prefix, a value part of exactly intLongCampo characters, the type's
// suffix (lngLongRealCampo characters in all). Numbers are never cut: a
// number that does not fit, or that its type refuses, is refused; the value
// part is then the type's fill and the refusal message goes back to the
// caller. Number texts in file form always use "." as decimal point.
//
// Members that trap their errors show the failure in an information box
// titled with the member's task text and return false, 0 or the empty text;
// no exception leaves a public member.

#include "ModTiposCampo.h"
#include "iItemFormato.h"

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace formats {

class clsInformeErrores;

class ClsCampo : public iItemFormato {
public:
    ClsCampo() = default;

    // --- Definition ------------------------------------------------------

    QString strTipoObjeto() const override { return QStringLiteral("CAMPO"); }
    int32_t lngLongitudItem() const override { return lngLongRealCampo(); }
    ClsCampo* comoCampo() override { return this; }
    const ClsCampo* comoCampo() const override { return this; }

    const QString& strNombreCampo() const { return m_strNombreCampo; }
    // The type code, trimmed and upper-cased at load; " " for a new field.
    const QString& strTipoCampo() const { return m_strTipoCampo; }
    // The viewer type (TIPO_VISOR), trimmed and upper-cased.
    const QString& strTipoVisor() const { return m_strTipoVisor; }
    // The declared length: the value part, without prefix and suffix.
    int16_t intLongCampo() const { return m_intLongCampo; }
    // The default value (VAL_DEF), trimmed and upper-cased.
    const QString& strCampoCiego() const { return m_strCampoCiego; }
    // DESCRIPCION exactly as stored.
    const QString& strCampoDescripcion() const { return m_strCampoDescripcion; }
    const QString& strObjeto() const { return m_strObjeto; }
    const QString& strPropiedad() const { return m_strPropiedad; }
    // The number under which counter-keyed collections hold the value ("K_7").
    int32_t lngContador() const { return m_lngContador; }
    // "K_" + the counter: the field's key in a counter master.
    const QString& strClaveContador() const { return m_strClaveContador; }
    // The field identifies the record type (DEFINE_REG "S").
    bool booDefineTipo() const { return m_booDefineTipo; }
    // The field must not be empty (OBLIGATORIO "S").
    bool booObligatorio() const { return m_booObligatorio; }
    bool booEnTabla() const { return m_booEnTabla; }
    int32_t lngLongitudFilaTabla() const { return m_lngLongitudFilaTabla; }

    // intLongCampo plus the lengths of the type's prefix and suffix.
    int32_t lngLongRealCampo() const;

    // Fills the field from a definition row (texts keyed by column name):
    // NOMBRE, TIPO_DATO, VAL_DEF, DESCRIPCION, OBJETO, PROPIEDAD, TIPO_VISOR,
    // CONTADOR, LONGITUD, DEFINE_REG, OBLIGATORIO. A missing column is told
    // in a box naming the format and the table and reads as empty. False
    // when a number is out of range ("Asignar Propiedades").
    bool booAsignarPropiedades(const common::Coleccion& p_Datos, const QString& p_strFormato,
                               const QString& p_strTablaBD);

    // --- Positions -------------------------------------------------------

    // Gives the field its start p_lngInicial and moves p_lngInicial past it.
    // p_booTrue: the field belongs to a table of row length p_lngLongitudFila
    // and p_lngFilasTabla rows (-1: not known, no row is refused). False for
    // a table row length of 0.
    bool booAgregar_LngIni_Campos(bool p_booTrue, int32_t& p_lngInicial, int32_t p_lngLongitudFila,
                                  int32_t p_lngFilasTabla = -1);
    // Start of the field in row p_lngFila (ignored outside a table). A table
    // field asked for a row below 1 or beyond the table's rows: a box titled
    // "Posición Inicial" and 0.
    int32_t lngPosicionInicial(int32_t p_lngFila) const;
    // The first position after the field in that row; 0 as above.
    int32_t lngPosicionFinal(int32_t p_lngFila) const;
    // The field text of row p_lngFila: lngLongRealCampo characters from the
    // field's start, untrimmed, fewer where the record ends inside the field,
    // empty where it ends before it (or the row is refused).
    QString strExtraerValor(const QString& p_strRegistro, int32_t p_lngFila) const;
    // True when the field is not mandatory or the text is not empty.
    bool booCumpleObligatorio(const QString& p_strValor) const;

    // --- Types and file form ------------------------------------------------

    // The formatting key ("FTO_TXT" ...); an unknown type code shows
    // "Tipo de campo desconocido '<code>'" every time and answers "FTO_TXT".
    QString strTipoFormateo() const;
    TipoFormateo tipoFormateo() const;
    QString strPrefijoTipo() const;
    QString strSufijoTipo() const;
    // Whether the field's type holds an amount (three-decimal and cent types).
    bool booEsImporte() const;

    // The file form of a value. Tabs, line feeds and carriage returns are
    // removed first. A refused value gives the type's fill, p_strMensaje
    // receives the refusal message (empty when taken) and, with
    // p_booMostrarMensaje, the message is shown ("Formatear Valor Fichero").
    QString strFormatearValor(const QString& p_strValor, bool p_booMostrarMensaje, QString& p_strMensaje) const;
    // The same file form appended to p_strDestino; true when the value was
    // taken.
    bool AgregarValorFormateado(QString& p_strDestino, const QString& p_strValor, bool p_booMostrarMensaje,
                                QString& p_strMensaje) const;
    bool booFormatearValorTexto(const QString& p_strValor, QString& p_strParte) const;
    bool booFormatearValorNumerico(const QString& p_strValor, bool p_booConSigno, QString& p_strParte) const;
    bool booFormatearValorN(const QString& p_strValor, QString& p_strParte) const;
    bool booFormatearValorDecimal(const QString& p_strValor, int16_t p_intDecimales, QString& p_strParte,
                                  bool p_booConSigno, bool p_booSinPunto) const;
    // Splits a number text at the separator into sign, integer digits
    // (leading zeros dropped) and decimal digits (trailing zeros dropped);
    // false for anything but an optional leading sign, digits and one
    // separator.
    static bool booDescomponerNumero(const QString& p_strValor, const QString& p_strSeparador, QString& p_strSigno,
                                     QString& p_strEntera, QString& p_strDecimal);
    // Leading (trailing) zeros dropped, the last (first) character kept;
    // blanks at the ends dropped too.
    static QString strQuitarCerosInicio(const QString& p_strTexto);
    static QString strQuitarCerosFinal(const QString& p_strTexto);
    // VAL_DEF, or the type's zero when it is empty or "FILLER": "0", "+0",
    // "+0.000" (signed three decimals), "0.000", or the empty text (text and
    // cent types). Unformatted.
    QString strValorPorDefecto() const;
    // Empties the collection and adds the fifteen type codes.
    static void ObtenerListaTipos(common::Coleccion& p_Col);

    // --- Attributes and content tests --------------------------------------

    // Adds the viewer type's attributes (items each followed by a comma),
    // each keyed by itself.
    void ObtenerAtributosTipoVisor(common::Coleccion& p_colAtributos) const;
    // False when the attributes hold "FILLER", "OCULTO" or "IMPORTACION_OCULTO".
    bool booImportable() const;
    static bool booTieneAtributo(const common::Coleccion& p_colAtributos, const QString& p_strAtributo);
    static bool booSoloDigitos(const QString& p_strTexto);
    static bool booEsNumerico(const QString& p_strTexto);
    static bool booNumeroConSigno(const QString& p_strTexto);
    static bool booNumeroN(const QString& p_strTexto);
    static bool booDecimalConSigno(const QString& p_strTexto, int16_t p_intDecimales);
    static bool booDecimalSinSigno(const QString& p_strTexto, int16_t p_intDecimales);

    // --- Record builds ----------------------------------------------------
    // The field's text in file form from a value source. Every member starts
    // from the default, takes the value found, tests a mandatory field (not
    // when the field has no counter, or no object and property, to look up:
    // it then takes its default as it is) and formats the value. A positional
    // master always runs the mandatory test, a default alone never.
    // p_booCorrecto (when given) is set false when the
    // value was not found, a mandatory value is empty, or the type refused
    // the value: the text still has the field's length, but the record must
    // not be used.

    // From an object master (keyed by object, then by property).
    QString strValorFichero_PorObjetoyPropiedad(const common::Coleccion& p_Datos, bool* p_booCorrecto = nullptr) const;
    // From a counter master ("K_" + counter); counter 0 takes the default.
    QString strValorFichero_PorContador(const common::Coleccion& p_Datos, bool* p_booCorrecto = nullptr) const;
    // From a positional master, item p_intPosicion (1-based); a shorter
    // master gives the default.
    QString strValorFichero_Col(const common::Coleccion& p_Datos, int16_t p_intPosicion,
                                bool* p_booCorrecto = nullptr) const;
    // The default in file form.
    QString strValorFichero_ValDefect(bool* p_booCorrecto = nullptr) const;
    // From one table row keyed by field name; an empty row gives the default.
    QString strValorFichero_PorNombre(const common::Coleccion& p_colFila, bool* p_booCorrecto = nullptr) const;
    // The same texts appended to the record being built.
    void AgregarValorFichero_PorObjetoyPropiedad(QString& p_strRegistro, const common::Coleccion& p_Datos,
                                                 bool* p_booCorrecto = nullptr) const;
    // p_vntEncontrado: the master's value under the field's key when the
    // caller has already found it (null: looked up here).
    void AgregarValorFichero_PorContador(QString& p_strRegistro, const common::Coleccion& p_Datos,
                                         bool* p_booCorrecto = nullptr,
                                         const QVariant* p_vntEncontrado = nullptr) const;
    void AgregarValorFichero_Col(QString& p_strRegistro, const common::Coleccion& p_Datos, int16_t p_intPosicion,
                                 bool* p_booCorrecto = nullptr) const;
    void AgregarValorFichero_ValDefect(QString& p_strRegistro, bool* p_booCorrecto = nullptr) const;
    void AgregarValorFichero_PorNombre(QString& p_strRegistro, const common::Coleccion& p_colFila,
                                       bool* p_booCorrecto = nullptr) const;

    // --- Taking records apart -----------------------------------------------

    // Remembers the object collection of the last field added to a master,
    // so that the fields of one object do not look it up again.
    struct CacheObjetoMaestro {
        const common::Coleccion* maestro = nullptr;
        QString objeto;
        common::Coleccion* coleccion = nullptr;
    };
    // Adds the field text of row p_intFila to a master: "MAO" under the
    // object's collection by property, "MAP" as an OBJETO/PROPIEDAD/VALOR
    // triple, "MAC" under "K_" + counter; fields that do not qualify add
    // nothing. False on a key taken twice ("Carga Maestro").
    bool booCargar_Maestro(const QString& p_strRegistro, int16_t p_intFila, common::Coleccion& p_Maestro,
                           const QString& p_strCodigo, CacheObjetoMaestro* p_cache = nullptr) const;
    // Adds an empty collection under the field's object unless there is one.
    void AgregarObjetoMaestro(common::Coleccion& p_Maestro) const;
    // How many fields of the field's format (or table row) carry a property
    // of its object: the room a new object collection is given.
    void lngCamposDelObjeto(int32_t p_lngCampos) { m_lngCamposDelObjeto = p_lngCampos; }
    // Appends the field text of the row, unkeyed; a mandatory field without
    // value adds nothing and fails.
    bool booLlenarColeccion(const QString& p_strRegistro, int16_t p_intFila, common::Coleccion& p_Datos) const;
    // Appends the pair "CAMPO" (name, with the row number in a table) and
    // "VALOR" (the field text).
    bool booFTO_CamposValoresCOL(const QString& p_strRegistro, int16_t p_intFila, common::Coleccion& p_Datos) const;
    // Writes a value into the field's place of row p_intFila. A value that the
    // type refuses leaves the record as it was and gives false, with the
    // refusal in p_strMensajeError.
    bool BooAsignarValor(QString& p_strRegistro, const QString& p_strValor, int16_t p_intFila,
                         bool p_booMostrarMensajeError, QString& p_strMensajeError) const;
    // One listing line of the field's value in an object master; consumes
    // the first item of the object's collection.
    bool booLstbox_Maestro(common::Coleccion& p_Maestro, common::Coleccion& p_colList,
                           QString& p_strUltimoObjeto) const;

    // --- Verification -------------------------------------------------------

    // Checks the field text of row p_lngFila: mandatory value, prefix,
    // suffix and content by type; each finding appends its text to
    // p_Errores and, with a report, adds a note to it. True when no finding.
    bool booVerificarRegistro(const QString& p_strRegistro, int32_t p_lngFila, common::Coleccion& p_Errores,
                              clsInformeErrores* p_objInforme, bool p_booValidarNum) const;

    // --- Listings -----------------------------------------------------------

    // Appends the field's grid row: eleven tab-separated columns.
    void PropiedadesGrid(common::Coleccion& p_Lista) const;
    // Fills positions 2 to 13 of a field data entry for row p_lngFila.
    void ObtenerDatosCampo(int16_t p_intNumero, int32_t p_lngFila, common::Coleccion& p_colEntrada) const;
    // Appends the field's report line for row p_lngFila, numbered p_intNumero.
    void ObtenerInforme(int32_t p_lngFila, common::Coleccion& p_Datos, int16_t p_intNumero) const;
    // The 85-character report line.
    QString strLineaInforme(int16_t p_intNumero, int32_t p_lngFila) const;

private:
    QString leerColumna(const common::Coleccion& fila, const QString& columna, const QString& formato,
                        const QString& tablaBD) const;
    // The formatting steps of every value source, from the value found.
    enum class NoEncontrado { Ninguno, Propiedad, Contador, Campo };
    // The steps every value source shares, from the value found: the
    // mandatory test, the not-found message, the file form.
    void agregarValor(QString& destino, const QString& valor, bool fallo, NoEncontrado aviso, bool probarObligatorio,
                      bool* correcto) const;
    // The formatting routines append the value part, or the type's fill for
    // a refused value, and throw for a definition that cannot be met.
    bool textoEn(QString& destino, QStringView valor) const;
    bool numeroEn(QString& destino, QStringView valor, TipoFormateo tipo) const;
    bool decimalEn(QString& destino, QStringView valor, int16_t decimales, bool conSigno, bool sinPunto) const;
    bool parteEn(QString& destino, QStringView valor, TipoFormateo tipo) const;
    static QString ceroDelTipo(TipoFormateo tipo);
    void agregarHallazgo(common::Coleccion& errores, clsInformeErrores* informe, int32_t fila,
                         const QString& texto, const QString& valorNota, int32_t tipoNota,
                         const QString& textoNota) const;

    QString m_strNombreCampo;
    QString m_strTipoCampo = QStringLiteral(" ");
    QString m_strTipoVisor;
    int16_t m_intLongCampo = 0;
    QString m_strCampoCiego;
    QString m_strCampoDescripcion;
    QString m_strObjeto;
    QString m_strPropiedad;
    int32_t m_lngContador = 0;
    bool m_booDefineTipo = false;
    bool m_booObligatorio = false;
    int32_t m_lngLongitudFilaTabla = 0;
    int32_t m_lngPosicionInicial = 0;
    bool m_booEnTabla = false;
    int32_t m_lngFilasTabla = 0;

    // Derived from the type code and counter when they are set.
    const ModTiposCampo::DefinicionTipo* m_tipo = nullptr;
    QString m_strDefecto;
    int32_t m_lngCamposDelObjeto = 0;
    QString m_strClaveContador;
};

} // namespace formats
