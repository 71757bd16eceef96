#pragma once
// Message texts and validation error lists for the records and screens.

#include "common/KeyedCollection.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace messages {
class clsListaErrores;
}

namespace shell {
struct Contexto;
}

namespace shell::TRV180_MAIN {

QString strObtenerMensaje(Contexto& ctx, const QString& p_strGrupo, int32_t p_lngNumero, const QString& p_strIdioma);
void MostrarError(Contexto& ctx, messages::clsListaErrores& p_objLista, const QString& p_strIdioma,
                  const QString& p_strTitulo, QString& p_strCampo);
// Moves the list's serious errors, first serious first, into texts for the
// error tree; other records stay in the list.
bool booObtenerColeccion(Contexto& ctx, messages::clsListaErrores& p_objLista, const QString& p_strIdioma,
                         common::Coleccion& p_colTextos);
// The same serious errors as entries of the error tree (up to three texts
// each: description, field, value).
bool booObtenerErroresArbol(Contexto& ctx, messages::clsListaErrores& p_objLista, const QString& p_strIdioma,
                            QList<QStringList>& p_colErrores);
int16_t intClaveError(messages::clsListaErrores& p_objLista, const QString& p_strObjeto, const QString& p_strCampo,
                      int32_t p_lngCodigo);
void PonerVentanaEncima(QWidget* p_Ventana);

} // namespace shell::TRV180_MAIN
