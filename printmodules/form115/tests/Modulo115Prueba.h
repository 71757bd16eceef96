#pragma once
// Data and parameter files of the form-115 print module for the tests:
// returns built with the form-115 record layouts the main program writes,
// parameter files written like the main program's, and runs of the real
// KWP11516 program (pmprueba::ModuloPrueba).

#include "prueba/ModuloPrueba.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace prueba115 {

using pmprueba::Hallazgo;

// The data of one return, in the main program's counters.
struct Declaracion {
    QString nif = QStringLiteral("12345678Z");
    QString nombre = QStringLiteral("ETXEBERRIA GARCIA ANE");
    QString referencia;   // R04 REFERENCIA (empty: blanks)
    QString periodo = QStringLiteral("1T");
};

class Modulo115 : public pmprueba::ModuloPrueba {
public:
    Modulo115();

    // The records of one return, in the main program's order: R01, R02, R04,
    // R05, R06 and its box records.
    QStringList registros(const Declaracion& d) const;
    // A record of the layout from counters (every counted field takes a
    // neutral value unless given).
    QString registro(const QString& tipo, const QMap<int, QVariant>& valores = {}) const;

    // The parameter file of a paper run, with keys changed or removed (a
    // null value removes the key).
    void escribirParametros(const QMap<QString, QString>& cambios = {}) const;
};

// The form-115 definition database the build made.
QString rutaDefinicion115();

} // namespace prueba115
