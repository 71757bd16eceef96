#pragma once
// Fixed-width text records whose layouts come from definition rows
// (REGISTRO, ORDEN, CAMPO, TIPO, LONGITUD, VAL_DEFECTO, DEFINE_REG): a format
// holds records, a record its fields in layout order; fields that identify
// the record carry a fixed value. A record's text is its fields' fitted
// values side by side, without line end. Also the copy of a byte range of a
// file, with which the saved-document container cuts out its parts.
//
// Every procedure reports its own failures in an information box and gives
// its failure result (null, "" or false).

#include "common/KeyedCollection.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

namespace printengine::BFG_FOR_FIC {

struct Campo {
    QString CPO_NOM;
    QString CPO_TIP;  // "NUM": numeric, anything else text
    int32_t CPO_LON = 0;  // 0: free length (the last field)
    QString CPO_VAL;
    bool CPO_DEFINE_TIPO = false;
    int32_t POS_INI = 0;
    int32_t POS_FIN = 0;
};
using CampoPtr = std::shared_ptr<Campo>;

struct Registro {
    QString REG_NOM;
    QList<CampoPtr> REG_CPOS;
    QList<CampoPtr> REG_CPOS_TIPO;
    int32_t REG_LONGITUD = 0;
};
using RegistroPtr = std::shared_ptr<Registro>;

struct Formato {
    QString FTO_NOM;
    QList<RegistroPtr> FTO_REGS;
};
using FormatoPtr = std::shared_ptr<Formato>;

FormatoPtr colNuevoFormato(const QString& nombre);
RegistroPtr colNuevoRegistro(const QString& nombre);
// Added to the record when one is given; null when that fails.
CampoPtr colNuevoCampo(const QString& nombre, const QString& tipo, const QString& valor, int32_t longitud,
                       bool defineTipo, const RegistroPtr& registro);
RegistroPtr colRegistroFormato(const FormatoPtr& formato, const QString& nombre);
bool booAgregarRegistro(const FormatoPtr& formato, const RegistroPtr& registro);
bool booAgregarCampo(const RegistroPtr& registro, const CampoPtr& campo);
void ObtenerValoresCalculados(const FormatoPtr& formato);

// The value fitted to the field: a numeric one keeps its digits only, cut
// on the left or zero-filled; a text is trimmed, cut on the right or
// blank-filled.
QString strValorCampo(const Campo& campo, const QString& valor);
// True when the value goes into the field as it is: a number made of
// digits only, a text, trimmed, no longer than the width.
bool booValorCabe(const Campo& campo, const QString& valor);
// The record's text from the values keyed by field name. A value missing
// or one that does not fit its field is reported naming the field, and the
// result is "": a header record is never written with a cut value.
QString strGenerarRegistro(const RegistroPtr& registro, const common::Coleccion& valores);
bool booIdentificarRegistro(const FormatoPtr& formato, const QString& texto, QString& nombre);
std::shared_ptr<common::Coleccion> colValoresRegistro(const QString& texto, const RegistroPtr& registro);
QString strExtraerCampoRegistro(const QString& texto, const Campo& campo);

// Copies length bytes from position inicio (the first byte is 1) of the
// file into the file destino (a new temporary "ZKQ" file when empty, its
// path given back) or, without aFichero, into the text destino, a
// character a byte. A range that runs past the end of the file fails
// before anything is copied.
bool booExtraerCadenadeFichero(const QString& fichero, int64_t inicio, int64_t longitud, QString& destino,
                               bool aFichero);

// A format built from definition rows ordered by REGISTRO and ORDEN, each a
// collection keyed by the upper-case column names; null when a record
// cannot be added.
FormatoPtr colFormatoDeFilas(const QString& nombre, const common::Coleccion& filas);

} // namespace printengine::BFG_FOR_FIC
