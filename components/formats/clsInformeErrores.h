#pragma once
// The notes report of one record's correction. The format's verification
// adds a note for each finding of a field; for a badly formed field (kinds 2
// and 3) the report writes the field's default value in file form into its
// corrected copy of the record, except for an amount field that holds
// something: an amount is never replaced by zeros behind the user's back, it
// stays as it is so that the record's verification refuses it.

#include "clsInformeNota.h"

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace formats {

class ClsCampo;

using ColNotas = common::KeyedCollection<InformeNotaPtr>;

class clsInformeErrores {
public:
    QString strFormato;
    QString strRegistro;            // the record received
    QString strRegistroCorregido;   // with every correction made so far
    ColNotas colNotas;              // in the order added

    // Starts the report for one record: both records set, no notes.
    void Inicializar(const QString& p_strFormato, const QString& p_strRegistro);
    // Adds a note from the field and the finding and, for kinds other than
    // 1, corrects the field at row p_lngFila (see above).
    void AgregarNota(const ClsCampo& p_objCampo, int32_t p_lngFila, const QString& p_strValor, int32_t p_lngError,
                     const QString& p_strDesCas, const QString& p_strDesEus);
    // The number of corrected notes.
    int32_t lngCorregidos() const;
    // Appends one notice per corrected note whose field has a counter: a
    // collection of "ERROR_DESCRIPCION" ("Contenido no numérico, se asume
    // '<value>'."), "CAMPO_DESCRIPCION" and "CAMPO_VALOR" (the value found).
    void InformeModificaciones(common::Coleccion& p_colAvisos) const;
};

} // namespace formats
