#pragma once
// The start module: the start-up road, the release of the shared objects,
// the automatic backup and the code lists.

#include "common/KeyedCollection.h"

#include <QString>

class QObject;
class QWidget;

namespace shell {

struct Contexto;

namespace TRV180_MAIN {

QString strNombreAplicacion();
QString strTextoEjercicio();  // "2015-2016"
// The running program's major, minor and revision numbers; a revision above
// 0 is a test build.
void VersionPrograma(int32_t& p_lngMayor, int32_t& p_lngMenor, int32_t& p_lngRevision);

// The folder of the program's own INI: the program folder is read-only once
// installed, so the INI lives in the program's state folder.
QString strCarpetaINI();
// That INI, "TRV180_2015.INI".
QString strFicheroINIPrograma();

// Brings the program up. True when the main window (ctx.objMdi) is shown;
// after a failure everything is released again.
bool Main(Contexto& ctx);
bool booAKV(Contexto& ctx);
void LiberarGestores(Contexto& ctx);

// Code lists of the read database into ctx.colListas.
bool booCargarListas(Contexto& ctx);
// The key of a code-list item: "K_" and the code trimmed in capitals, or,
// numeric, its value ("07" is "K_7"); "" for a numeric code that is no
// number.
QString strClaveLista(const QString& p_strCodigo, bool p_booNumerico);
// Completion of a typed beginning of a description in a text box (its
// "Text" property) from a code list, or from a province's sub-list when the
// filter value is not 0; "E" selects the Basque texts.
bool booBuscarCampo(Contexto& ctx, QObject& p_txt, const QString& p_strLista, const QString& p_strIdioma);
bool booBuscarCampoConFiltro(Contexto& ctx, QObject& p_txt, const QString& p_strLista, const QString& p_strIdioma,
                             int32_t p_lngFiltro);
// The description of a numeric code; left unchanged when code 0 or absent.
bool booBuscarDescripcion(Contexto& ctx, QString& p_strDescripcion, const QString& p_strLista,
                          const QString& p_strIdioma, int32_t p_lngCodigo);
bool DesHabilitarControl(Contexto& ctx, const QString& p_strObjeto, const QString& p_strPropiedad, QWidget* p_Form,
                         const QString& p_strInterfaz);

} // namespace TRV180_MAIN
} // namespace shell
