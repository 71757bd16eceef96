#pragma once
// A custom format file: an INI file that declares record types
// (clsFPFormato) of fixed-width fields (clsFPCampo). It is loaded and saved
// key by key; its record types identify data-file lines, read their values
// and build lines from values; the engine's own record formats can be
// turned into its record types.
//
// Sections: "General" (DES_CAS, DES_EUS, NUM_FORMATOS), one per record type
// ("Formato01" ...) and one per field ("Formato01_Campo01" ...). Record
// types are read from 1 to NUM_FORMATOS and fields from 1 to their
// NUM_CAMPOS; anything else in the file is ignored, and a save removes
// nothing from the file.
//
// Members that trap their errors show them in an information box titled
// with their task text and answer false; record findings are never shown,
// they are appended as texts to the caller's findings collection.

#include "clsFPFormato.h"

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace formats {

class clsProcesadorFicheros;

class clsFPFichero {
public:
    const QString& strDescripcionCAS() const { return m_strDescripcionCAS; }
    void strDescripcionCAS(const QString& valor) { m_strDescripcionCAS = valor; }
    const QString& strDescripcionEUS() const { return m_strDescripcionEUS; }
    void strDescripcionEUS(const QString& valor) { m_strDescripcionEUS = valor; }
    // The record types in file order, keyed by name (without regard to case).
    ColFPFormatos& colFormatos() { return m_colFormatos; }
    const ColFPFormatos& colFormatos() const { return m_colFormatos; }
    void colFormatos(const ColFPFormatos& valor) { m_colFormatos = valor; }
    // The file last loaded successfully; empty until then.
    const QString& strFichero() const { return m_strFichero; }

    // Replaces the record types by those of the file. A record type that
    // fails to load, or whose name is taken, is left out (false) and the
    // following ones are still read; the path is kept only on success.
    bool booCargar(const QString& p_strFichero);
    // Writes one field of one record type into the loaded file, under the
    // field's number; NUM_FORMATOS and NUM_CAMPOS are not written.
    bool booGuardarCampo(const QString& p_strFormato, const QString& p_strCampo);
    // Puts p_objCampo in the place of the record type's field of the same
    // name (same position, same key) and, when a file is loaded, writes it.
    bool booModificarCampo(const QString& p_strFormato, const FPCampoPtr& p_objCampo);
    // Writes the whole content into the file; the loaded path is unchanged.
    bool booGuardar(const QString& p_strFichero);

    // booRecuperarValoresRegistro keyed by counter, without boxes of its own.
    bool booFTO_MAC(const QString& p_strRegistro, common::Coleccion& p_colValores, QString& p_strFormato,
                    bool p_booValidar, bool p_booRecuperarValoresNoImportables = false,
                    common::Coleccion* p_colErrores = nullptr);
    // Reads the values of a line. An empty p_strFormato receives the name of
    // the first record type that identifies the line ("El registro no
    // pertenece a ninguno de los formatos posibles" is added to the findings
    // when none does); a given one is used without identification. With
    // p_booValidar the values are validated too and findings make the
    // answer false; the values stay either way.
    bool booRecuperarValoresRegistro(const QString& p_strRegistro, common::Coleccion& p_colValores,
                                     QString& p_strFormato, bool p_booValidar,
                                     bool p_booRecuperarValoresNoImportables = false,
                                     common::Coleccion* p_colErrores = nullptr, bool p_booPorContador = false);
    // Appends record types converted from the processor's formats: those of
    // p_colFormatos (names or 1-based positions) in its order, or all of them
    // from the last to the first. A format with repeated tables is skipped
    // with a message. Nothing is written to the file.
    bool booImportarFormato(const clsProcesadorFicheros& p_ProcesadorFicheros,
                            const common::Coleccion* p_colFormatos = nullptr);
    // The line of the record type for the values keyed by field name: blanks
    // of the record length with each field's output text laid in. The empty
    // text when there is no such record type, a field cannot be placed or
    // the record type has no length (an empty text is never a record).
    QString strGenerarRegistro(const QString& p_strFormato, const common::Coleccion& p_colValores);
    // Numbers the record types from 1 and has each compute its derived data.
    void GenerarDatosCalculados();
    // Appends the description lists of one record type's fields.
    void ObtenerDatosFormato(const QString& p_strFormato, common::Coleccion& p_colDatos);

private:
    bool recuperarValores(const QString& registro, common::Coleccion& valores, QString& formato, bool validar,
                          bool noImportables, common::Coleccion* errores, bool porContador, bool mostrar);

    QString m_strDescripcionCAS;
    QString m_strDescripcionEUS;
    ColFPFormatos m_colFormatos;
    QString m_strFichero;
};

} // namespace formats
