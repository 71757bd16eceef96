#pragma once
// The print options that every print dialog keeps in section
// "OPCIONES IMPRESION" of "ZKQ.INI" in the Windows folder: place, copies
// for the interested party and for the administration, printer. One piece
// of code reads, checks and writes them, so that the dialogs sharing the
// file agree on keys, defaults and what a copies count means.

#include <QString>

namespace common::opcionesimpresion {

struct ClaveINI {
    const char* ini;     // key in the INI section
    const char* opcion;  // option key of the dialogs
    const char* defecto; // value when the key is missing
};

// The four shared keys, in the order they are read and written.
inline constexpr ClaveINI kClaves[] = {{"Localidad", "LOC", ""},
                                       {"Interesado", "INT", "1"},
                                       {"Administracion", "ADM", "1"},
                                       {"Impresora", "IMP", ""}};

// One key of the section; the default when the key or the file is missing.
QString strLeer(const QString& p_strClaveINI, const QString& p_strDefecto);
void Escribir(const QString& p_strClaveINI, const QString& p_strValor);

// A copies box as stored: its leading number rounded to a whole number
// ("0" when it has none).
QString strNumeroCopias(const QString& p_strTexto);

// Whether the copies asked for print anything: none negative and at least
// one in all, counting only the counts the user could see and mend.
bool booCopiasValidas(const QString& p_strInteresado, const QString& p_strAdministracion,
                      bool p_booAdministracionVisible);

} // namespace common::opcionesimpresion
