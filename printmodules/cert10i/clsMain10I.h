#pragma once
// One run of the 10-I print module: the managers it creates and initialises
// from the definition database and the parameter file, the check of the
// data file, the copies of the exchange files, and the read run that
// gathers the lines of each certificate (from one "R01" to the next) and
// hands them to the processing of a certificate.
//
// The run's outcome is its exit status: 0 only when the whole data file was
// read and the closing record ("102") written; a failed start always leaves
// an error file with one serious record.

#include "shared/clsMainBase.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace platform::sql {
class Database;
}
namespace printengine {
class ClsProcesadorImpresion;
class clsDocPDF;
} // namespace printengine

namespace cert10i {

using pmshared::Resultado;

// The length of each header record; 0 for other types.
int intLongitudCabecera(const QString& strTipo);

class clsMain : public pmshared::clsMainBase {
public:
    clsMain();
    ~clsMain() override;

    // True when the type is none of the header types.
    static bool booEsPartida(const QString& p_strTipo);

private:
    QString strCarpetaEstadoModulo() const override;
    QString strReferenciaProcesoModulo() const override;
    bool booComprobarFicheroDatos() override;
    bool booLeerFicheroDatos() override;
    bool booTratarDeclaracion(QStringList& colRegistros, bool booColectiva, bool booUltimaDec,
                              printengine::clsDocPDF& objDocPDF);

    bool booCancelado() const;
};

} // namespace cert10i
