#pragma once
// Small definition databases for the tests of the message and error
// managers: real SQLite files in a temporary folder.

#include "messages/clsGestorErrores.h"
#include "platform/testsupport/TestFolders.h"

#include <QString>

namespace pruebas {

// A file with the message table MENSAJES (groups CON, PAN, VAL and GEN,
// the last with codes 1 to 501) and then the statements of extraSql.
QString crearBaseMensajes(const testsupport::TempDir& dir, const QString& extraSql = QString());

// A file with LISTA_ERRORES, MAESTRO_OBJETOS and OBJETOS:
//   errors  10 GRAVE (order 1), 11 GRAVE (2), 20 AVISO (3), 21 AVISO (4),
//           30 MENSAJE (5), 12 GRAVE (6)
//   objects DECLARANTE (order 1), PERCEPTOR (order 2)
//   fields  PERCEPTOR: NIF (1), NOMBRE (2), IMPORTE (3); DECLARANTE: NIF (1)
// and then the statements of extraSql.
QString crearBaseErrores(const testsupport::TempDir& dir, const QString& extraSql = QString());

// Runs statements on a file (to change it under a manager that holds it).
bool ejecutar(const QString& ruta, const QString& sql);

// A manager configured with the three tables and the file, initialised
// for the year; *ok receives the result of booInicializar.
messages::GestorErroresPtr gestorErrores(const QString& ruta, int32_t lngEjercicio = 2015, bool* ok = nullptr);

} // namespace pruebas
