#pragma once
// The record conditions of one return or certificate of the form-115 and
// 10-I modules: a record type at a position of the group, or a number of
// records of a type anywhere in it.

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace pmshared::Condiciones {

// Appends one condition to colCondiciones: the record type, its position
// (1-based; 0 for anywhere), how many records of the type the group must
// hold (positions ignore it), the message when the record is missing and
// the message when their number differs.
void Anadir(common::Coleccion& colCondiciones, const QString& strTipo, int32_t lngPosicion, int32_t lngCantidad,
            const QString& strMensajeFalta, const QString& strMensajeCantidad);

// Checks every condition against the records, whose types fnTipo gives;
// fnIncumplida receives the message of each condition not met. A failure
// inside one condition is trapped under strTitulo and the next one is
// checked. True when every condition was met and nothing failed.
bool booComprobar(const common::Coleccion& colCondiciones, const QStringList& colRegistros,
                  const std::function<QString(const QString& strRegistro)>& fnTipo, const QString& strTitulo,
                  const std::function<void(const QString& strMensaje)>& fnIncumplida);

} // namespace pmshared::Condiciones
