#pragma once
// The PDF417 road of the print modules: a return's PDF417 data file made
// into Macro PDF417 symbols by the toolkit's generator (control record,
// compression, one bitmap file per symbol), with every symbol checked, and
// the plain copies of taxpayer data that only an installation setting asks
// for.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace pmshared::SimbolosPDF417 {

// True when the program folder's Instal.ini says [Opciones] p_strClave=S
// (plain copies of the data in the module's state folder, for support).
bool booCopiaPlanaPedida(const QString& p_strClave);

// Encodes p_strOrigen as at most p_intMaxBloques symbols of format
// p_intFormato, a control record first. True only when the generator
// succeeded and made between 1 and p_intMaxBloques symbols, each a
// readable, non-empty bitmap file; p_colBloques then holds their paths in
// order (the caller deletes them once printed). On false p_colBloques is
// empty and no bitmap of this call is left behind; p_booDemasiados, when
// given, then says whether the data simply need more symbols than
// p_intMaxBloques (found before any bitmap is made).
bool booGenerarSimbolos(const QString& p_strOrigen, int16_t p_intMaxBloques, int16_t p_intFormato,
                        QStringList& p_colBloques, bool* p_booDemasiados = nullptr);

// The name of the property that holds symbol n (from 1): the prefix and n
// in two digits ("PDF_BMP_07").
QString strPropiedadBloque(const QString& p_strPrefijo, int p_intBloque);

} // namespace pmshared::SimbolosPDF417
