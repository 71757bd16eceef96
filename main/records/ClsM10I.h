#pragma once
// A 10-I certificate: what a declarant paid to one recipient in an exercise
// and withheld from it. The amounts are the sums of the recipient's lines
// of that exercise (ClsRetenciones); only the lessor's tax-period dates are
// stored in table M10I. Also builds a certificate for a batch and appends
// its records (R01, R04, R05 and one box record per filled box) to a 10-I
// data file.

#include "common/Currency.h"
#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace shell {
struct Contexto;
}
namespace platform {
class AppendingFile;
}

namespace records {

// The exercise of this release: a line whose exercise of accrual is 0
// belongs to it.
constexpr int32_t kEjercicioActual10I = 2015;

// The recipient's lines of one certificate, to be summed into its amounts.
class ClsRetenciones {
public:
    explicit ClsRetenciones(shell::Contexto& ctx) : m_ctx(ctx) {}
    ~ClsRetenciones() { VaciarRegistros(); }
    ClsRetenciones(const ClsRetenciones&) = delete;
    ClsRetenciones& operator=(const ClsRetenciones&) = delete;

    // p_colDatos holds a line's record under "PERCEPTOR". A line of another
    // exercise of accrual (not 0) is left out.
    bool booAnyadirRegistro(const common::Coleccion& p_colDatos, int32_t p_lngEjercicioM10I);
    // Adds every line to the certificate under "DEC_10I": money payments
    // (modality 1) to RETEN and IMPINT, the rest to INGCTA and VALOR.
    bool booObtenerDatos10I(common::Coleccion& p_colDatosM10I);
    void VaciarRegistros();
    int lngLineas() const { return int(m_Lineas.size()); }

private:
    struct Linea {
        int32_t lngModalidad = 0;
        common::Currency curBase;
        common::Currency curReten;
    };
    shell::Contexto& m_ctx;
    std::vector<Linea> m_Lineas;
};

class ClsM10I {
public:
    explicit ClsM10I(shell::Contexto& ctx);
    ~ClsM10I();

    bool booNUEVO(common::Coleccion& p_colDatos);
    bool booBAS_MEM(common::Coleccion& p_colDatos, common::Coleccion& p_colDeclarante,
                    common::Coleccion& p_colPerceptor, int32_t p_lngEjercicio);
    // p_colDatos: the certificate collection ("DEC_10I", "DECLARANTE",
    // "PERCEPTOR").
    bool booMEM_BAS(common::Coleccion& p_colDatos, bool p_booAlta, const QString& p_strIdioma);
    // Appends the certificate's lines (the collection also holds "OTROS");
    // nothing is written unless every line was built. The file stays open
    // for the next certificate of the run and is not synced: a batch of
    // thousands would otherwise wait for the disk once per certificate.
    bool booCrearFicheroDatosM10I(common::Coleccion& p_colDatos, const QString& p_strFichero);
    // The data file's lines on the disk and the file closed, once the last
    // certificate of the run is written; p_strMotivo says why not.
    bool booCerrarFicheroDatosM10I(QString* p_strMotivo = nullptr);
    bool booVALIDAR(common::Coleccion& p_colDatos, QString& p_strProp, const QString& p_strIdioma);
    bool booCalcularDeclaraciones10I(const QString& p_strNifDeclarante, const QString& p_strNifPerceptor,
                                     const QString& p_strCodRep, int32_t p_lngCodPer, int32_t p_lngEjercicio,
                                     common::Coleccion& p_colDeclaraciones);
    // The lowest line number of the recipient.
    bool booCodPer(const QString& p_strNifDeclarante, const QString& p_strNifPerceptor, const QString& p_strCodRep,
                   int32_t& p_lngCodPer);

private:
    bool booRecuperarDatos10I(common::Coleccion& p_colDatos);
    bool booCargarMAC10I(common::Coleccion& p_colDatos, common::Coleccion& p_colValores);
    bool booRecuperarPartidas10I(const QString& p_strObjeto, common::Coleccion& p_colDatos, QStringList& p_Registros);

    shell::Contexto& m_ctx;
    ClsRetenciones m_Retenciones;
    std::unique_ptr<platform::AppendingFile> m_ficheroDatos;
};

} // namespace records
