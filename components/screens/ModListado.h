#pragma once
// The lines of a grid's printed listing, worked out before anything is
// printed so that every line uses the same column widths: a rule line,
// up to two titles, the headings, a rule, one line per record (numbered)
// and, when asked, a line of totals between rules. Headings, titles,
// rules and totals are bold.

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace screens::ModListado {

struct Columna {
    QString strCabecera;
    int32_t lngLongitud = 0;   // the property's length, in characters
    bool booVisible = true;    // the grid shows it (width above 0)
    int intAlineacion = 0;     // the grid's alignment code 0..9
    bool booTotal = false;     // totalled
};

struct Linea {
    bool booNegrita = false;
    QString strTexto;
};

// p_Registros: the screen texts of each record, one per column.
// p_booTotales: a totals line is asked for (printed only with records).
QList<Linea> Lineas(const QString& p_strTitulo, const QString& p_strTitulo2, const QList<Columna>& p_Columnas,
                    const QList<QStringList>& p_Registros, bool p_booTotales);

} // namespace screens::ModListado
