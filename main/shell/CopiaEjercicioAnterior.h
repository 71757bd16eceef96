#pragma once
// The copy of last year's user data into this year's user database: the
// persons, the presenter (only when last year had one), the declarants'
// identifying data with the marks of a new year, and the recipients, whole
// (exact copy) or only their identifying columns. One transaction on this
// year's database with last year's attached by a bound path: all of it or,
// after any failure, nothing.

#include <QString>
#include <cstdint>
#include <functional>

namespace shell::CopiaEjercicioAnterior {

constexpr int32_t kEjercicio = 2015;
constexpr int32_t kEjercicioAnterior = 2014;

// Stages, by the number of the message that names them (group "PAN"):
// 90 persons, 42 presenter, 43 declarants, 44 recipients.
using AvisoEtapa = std::function<void(int32_t p_lngMensaje)>;

// False with p_strError set when anything failed; this year's database is
// then as it was.
bool booCopiar(const QString& p_strDestino, const QString& p_strAnterior, bool p_booCopiaExacta,
               const AvisoEtapa& p_Etapa, QString& p_strError);

// Whether the file is a user database of our layout that the copy can read:
// an SQLite database with the tables and key columns the copy names and a
// layout version from 1 up to that of this year's template. Nothing is
// shown; the file is opened read-only.
bool booEsBDUsuarioCompatible(const QString& p_strRuta);

} // namespace shell::CopiaEjercicioAnterior
