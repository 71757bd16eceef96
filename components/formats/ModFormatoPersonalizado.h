#pragma once
// What the three classes of a custom format file share: reading and
// writing one key of the INI file, the "00" numbering of its section
// names, and the forms of its flags and whole numbers.

#include "platform/Profile.h"

#include <QString>
#include <cstdint>

namespace formats::ModFormatoPersonalizado {

// One key, whole and trimmed; the default (trimmed) only when
// the key is absent.
QString strLeer(const QString& p_strFichero, const QString& p_strSeccion, const QString& p_strClave,
                const QString& p_strDefecto);
// Writes one key. A write that the file refuses (a folder that cannot be
// written, a value with a line end) throws the run-time error of a path or
// file access, so that the caller's save answers false instead of true.
void Escribir(const QString& p_strFichero, const QString& p_strSeccion, const QString& p_strClave,
              const QString& p_strValor);
// Writes a batch of keys held in memory; a file that cannot be written
// throws like a failed Escribir.
void Confirmar(platform::profile::Batch& p_lote);

// The number with at least two digits ("07", "12", "100", "-05").
QString strNumero00(int32_t p_lngNumero);
// "S" / "N"; only exactly "S" reads as true.
QString strFlag(bool p_booValor);
bool booFlag(const QString& p_strTexto);
// A whole number by the run-time's conversion of a text: throws the
// type-mismatch error for a text that is not a number (the empty text
// included) and the overflow error beyond 32 bits.
int32_t lngEntero(const QString& p_strTexto);
// How many sections the file holds (0 when it cannot be read). A section
// numbered beyond that count cannot be in the file, so a loop over the
// numbers a file declares needs to go no further.
int32_t lngSecciones(const QString& p_strFichero);

} // namespace formats::ModFormatoPersonalizado
