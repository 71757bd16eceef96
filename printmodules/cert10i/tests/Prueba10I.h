#pragma once
// Data, parameter and error files of the 10-I print module for the tests:
// records built with the 10-I layouts the main program writes, the
// parameter file written like the main program's, and runs of the real
// KWP10I15 program (pmprueba::ModuloPrueba).

#include "prueba/ModuloPrueba.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace prueba10i {

using pmprueba::Hallazgo;

QString rutaDefinicion10I();

class Ficheros10I : public pmprueba::ModuloPrueba {
public:
    Ficheros10I();

    // The run's PDF document (the parameter file names it unless told not to).
    QString pdf() const { return fichero(QStringLiteral("CERTIFICADOS.PDF")); }

    // A header record from counters (every counted field takes a neutral
    // value unless given).
    QString registro(const QString& tipo, const QMap<int, QVariant>& valores = {}) const;
    // The lines of one good certificate as the main program writes them.
    QStringList certificado(const QString& nifPerceptor = QStringLiteral("12345678Z")) const;

    // The 10-I parameter file, with keys changed (a null value removes one).
    void escribirParametros(const QMap<QString, QString>& cambios = {}) const;
};

} // namespace prueba10i
