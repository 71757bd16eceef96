#pragma once
// Small text tools: splitting at a separator (into two parts or into a
// collection of pieces), fitting a text or a number into a fixed width,
// finding the last occurrence of a character, testing for a contained text
// or for all digits, taking the text between two markers and stripping
// surrounding double quotes. Comparisons are exact; trimming removes spaces
// only. Failures show an information box titled
// "Funciones generales de cadenas de caracteres:<procedure>".

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace BFG_STR {

// Kinds and alignments of strJustificar.
constexpr int16_t kTipoTexto = 31;
constexpr int16_t kTipoNumero = 33;
constexpr int16_t kAlineacionDerecha = 10;
constexpr int16_t kAlineacionIzquierda = 11;
constexpr int16_t kAlineacionCentrada = 12;

// Splits at the first occurrence of the separator's first character ("|"
// when empty). False only for an empty text.
bool booDividirCadena(const QString& strCadena, const QString& strSeparador, QString& strIzquierda,
                      QString& strDerecha, bool booRecortar = false);
// Empties colPartes and fills it with the pieces of strCadena (keyed by
// themselves with booConClave), then with empty pieces up to intMinimo.
void DescomponerCadena(const QString& strCadena, const QString& strSeparador, common::Coleccion& colPartes,
                       int16_t intMinimo, bool booRecortar, bool booConClave);
// Fits a text (kind 31) or a number (kind 33, zero-filled, cut on the left)
// to lngLongitud characters with the given alignment.
QString strJustificar(const QString& strTexto, int16_t intTipo, int16_t intAlineacion, int32_t lngLongitud);
QString strAjustar(const QString& strTexto, int16_t intAlineacion, int32_t lngLongitud);
// 1-based position of the last occurrence of strCaracter's first character.
int32_t lngBuscarCaracterDesdeElFinal(const QString& strTexto, const QString& strCaracter);
bool booTieneAtributo(const QString& strTexto, const QString& strBuscado);
bool booTodoDigitos(const QString& strTexto);
// The text between the first strInicio and the first strFin after it.
QString strExtraerTextoDelimitado(const QString& strTexto, const QString& strInicio, const QString& strFin);
QString strEliminarComillasDoblesExtremos(const QString& strTexto);
// A text as XML character data: "&", "<" and ">" written as references;
// with booAtributo also both quotes, for a value between quotes.
QString strEscaparXML(const QString& strTexto, bool booAtributo = false);
// The reverse: the five predefined references of XML character data and
// attribute values ("&amp;" last, so "&amp;lt;" gives "&lt;").
QString strDesescaparXML(const QString& strTexto);

} // namespace BFG_STR
