#pragma once
// The start module: the start-up road, the release of the shared objects,
// the automatic backup and the code lists.

#include "common/KeyedCollection.h"

#include <QString>

namespace shell {

struct Contexto;

namespace TRV180_MAIN {

QString strNombreAplicacion();
QString strTextoEjercicio();  // "2015-2016"

// Brings the program up. True when the main window (ctx.objMdi) is shown;
// after a failure everything is released again.
bool Main(Contexto& ctx);
bool booAKV(Contexto& ctx);
void LiberarGestores(Contexto& ctx);

// Code lists of the read database into ctx.colListas.
bool booCargarListas(Contexto& ctx);
QString strClaveLista(const QString& p_strCodigo, bool p_booNumerico);

} // namespace TRV180_MAIN
} // namespace shell
