#pragma once
// A recipient line of a declarant's form-180 summary. The record logic
// works on the caller's keyed records and keeps no state: a new line with
// the defaults, a stored line with its person row, the store (representative
// code, line number, internal NIF), the delete, the form-180 rules, the
// derived fields and the line's record "2" of a data file.
//
// A store runs in one write transaction of the user database: the line
// number is the highest of the table plus one, taken while this copy holds
// the database's write lock, and the unique line number makes a clash
// impossible to store; a clash is taken again with the next number.

#include "common/Currency.h"
#include "common/KeyedCollection.h"
#include "shell/Registros.h"

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>

namespace shell {
struct Contexto;
}

namespace records {

// The withheld amount of a base at a rate in percent: the product and its
// hundredth each brought to four decimals (ties to even), then rounded to
// cents with halves away from zero.
common::Currency curRetencion(common::Currency p_curBase, common::Currency p_curPorcentaje);

class clsPerceptor {
public:
    explicit clsPerceptor(shell::Contexto& ctx) : m_ctx(ctx) {}

    bool booObtenerRegistros(const common::Coleccion& p_colDeclarante, const common::Coleccion& p_colPerceptor,
                             const common::Coleccion& p_colOtros, common::Coleccion& p_colRegistrosPerceptor);

    // The declarant's and the run's share of a record "2" (file values,
    // amounts without points, copies to other counters): the same for every
    // recipient of a declarant, so a data file builds it once per declarant
    // and each recipient adds its own share to a copy.
    struct ValoresComunes {
        common::Coleccion valores;
        shell::TRV180_MAIN::EtiquetasObjeto objEtiquetasPerceptor;
        bool booCopias = true;
        bool booFallo = false;
    };
    ValoresComunes objValoresComunes(const common::Coleccion& p_colDeclarante, const common::Coleccion& p_colOtros);
    bool booObtenerRegistros(const ValoresComunes& p_objComunes, const common::Coleccion& p_colPerceptor,
                             common::Coleccion& p_colRegistrosPerceptor);
    bool booNUEVO(common::Coleccion& p_colDatos);
    bool booBAS_MEM(common::Coleccion& p_colDatos, common::Coleccion& p_colDeclarante, const QString& p_strNif,
                    const QString& p_strCodRep, int32_t p_lngNumPercepcion, bool& p_booNifInterno);

    // Every line of a declarant and the person of each, read with one
    // query apiece, and a new line's record: what a data file needs for
    // each of thousands of recipients, taken once per declarant. A line or
    // person missing here is read on its own, as without them. With
    // p_colNumeros only those lines (by number) and their persons are read:
    // a large declarant's rows are taken a batch at a time, not all held.
    struct FilasDeclarante {
        QHash<qint64, common::ColeccionPtr> colLineas;     // by line number
        QHash<QString, common::ColeccionPtr> colPersonas;  // by tax number
        common::Coleccion colNuevo;
        bool booNuevo = false;
        int32_t lngLongitudNif = 0;  // longer tax numbers are read on their own
    };
    void LeerFilasDeclarante(common::Coleccion& p_colDeclarante, FilasDeclarante& p_objFilas,
                             const QList<qint64>* p_colNumeros = nullptr);
    bool booBAS_MEM(common::Coleccion& p_colDatos, common::Coleccion& p_colDeclarante, const QString& p_strNif,
                    const QString& p_strCodRep, int32_t p_lngNumPercepcion, bool& p_booNifInterno,
                    const FilasDeclarante* p_objFilas);
    // p_colDatos: the bundle with the line under "PERCEPTOR" and the
    // declarant under "DECLARANTE".
    bool booMEM_BAS(common::Coleccion& p_colDatos, bool p_booAlta, const QString& p_strIdioma,
                    bool& p_booImportacion, bool& p_booAnyoAnterior);
    // What the new lines stored one after another under one write
    // transaction of the caller's learn of the database, which nobody else
    // changes meanwhile: the declarant found stored, and the number the
    // next line takes (0: ask the database).
    struct Tanda {
        QString strNifDeclarante;
        int32_t lngSiguienteNumero = 0;
    };
    // Set by such a caller for the stores it makes through this object.
    Tanda* objTanda = nullptr;
    bool booEliminar(common::Coleccion& p_colDatos, common::Coleccion& p_colDeclarante, const QString& p_strIdioma);
    bool booVALIDAR(common::Coleccion& p_colDatos, QString& p_strProp, const QString& p_strIdioma);
    // Works on the line record itself (not a bundle).
    bool booCalcular(common::Coleccion& p_colDatos, const QString& p_strIdioma, bool& p_booCalcularIngRet);

private:
    bool booMaxCodRepresentado(const QString& p_strNifDeclarante, const QString& p_strNifRepresentante,
                               QString& p_strCodigo);
    // One attempt of the store inside the write transaction; p_booReintentar
    // is set when the line number was taken meanwhile.
    bool booGrabar(common::Coleccion& p_colDatos, bool p_booAlta, const QString& p_strIdioma, bool p_booNumerar,
                   bool& p_booReintentar);

    shell::Contexto& m_ctx;
};

} // namespace records
