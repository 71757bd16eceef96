#pragma once
// One record kept by the file check for the import step: its values as the
// file-format engine took them out (the very collection the importer
// validated), its entity, its key and its parent's key (empty at the top).
//
// A large file's records are many: where nobody else holds a record's values
// and nothing changed them since they were taken out, only its line is kept
// and the values are taken out of it again when asked (colValores); where
// the importer only set a few values again (the error mark of a line with
// errors), the line and those few values are kept.

#include "common/KeyedCollection.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

namespace importacion {

class clsFtoImportacion;

struct clsDatoImp {
    // Null while the values are kept as their line.
    common::ColeccionPtr colMac;
    QString strEntidad;
    QString strClave;
    QString strClavePadre;
    // The line of the import file it came from (1 = first), to name it when
    // it could not be imported.
    int32_t lngLinea = 0;

    // The line as the engine read it (in Latin-1 when every character fits
    // there, else as text), its record type and the format that read it.
    // The Latin-1 form leaves out the line's closing blanks, counted in
    // lngBlancos.
    QByteArray bytLinea;
    int32_t lngBlancos = 0;
    QString strLinea;
    QString strTipo;
    std::shared_ptr<clsFtoImportacion> objFormato;
    // Values the importer set again after the line was read, in the order
    // it left them: each taken out of the line's values and added at their
    // end (null when there are none).
    common::ColeccionPtr colCambios;

    // The values: colMac, or a new collection taken out of the line again,
    // the same as the first.
    common::ColeccionPtr colValores() const;
};

} // namespace importacion
