#pragma once
// The data file of a form-180 presentation: the presenter's records "0" and
// "6" (collective presentations only; written first and written again with
// the totals at the end), then for every return its "1" and "8" followed by
// one "2" per recipient. While it writes, every person is loaded and
// validated, findings go into the run's error tree and recipients with
// findings are marked. After the first finding no further record is built,
// but every return is still validated so one run lists every finding.

#include "common/Currency.h"
#include "common/KeyedCollection.h"
#include "records/clsPerceptor.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

namespace formats { class clsProcesadorFicheros; }
namespace shell { struct Contexto; }
namespace submission { class clsArbolErrores; }

namespace presentation {

class ClsPresentacion;

// The length each record type must have in the file; 0 for an unknown type.
int lngLongitudRegistro180(const QString& p_strTipo);

// Writes the record texts as lines ending in CR LF, in the print module's
// code page, emptying the collection. A text that is empty, of an unknown
// type, of the wrong length or not representable is refused before anything
// is written. With p_booReescribir the texts replace the first lines of the
// file: they must match those lines' lengths, and the new file is written
// under a temporary name and renamed over the old one only when complete.
// False after a box (titled "Guardar Registros") on any failure. With the
// records' formats engine, a text the page cannot hold is refused naming
// the field that holds it. p_Declarante, when given, is the declarant whose
// records they are: a refusal names it (records::strRechazoConLinea).
bool booGuardarRegistros(const QString& p_strFichero, common::Coleccion& p_colRegistros, bool p_booReescribir,
                         const formats::clsProcesadorFicheros* p_objFormatos = nullptr,
                         const common::Coleccion* p_Declarante = nullptr);
// The same for another model's records: p_fnLongitud names the record's
// type (into p_strTipo) and gives the length it must have, 0 when the type
// is unknown.
using LongitudRegistro = std::function<int(const QString& p_strTexto, QString& p_strTipo)>;
bool booGuardarRegistros(const QString& p_strFichero, common::Coleccion& p_colRegistros, bool p_booReescribir,
                         const LongitudRegistro& p_fnLongitud,
                         const formats::clsProcesadorFicheros* p_objFormatos = nullptr,
                         const common::Coleccion* p_Declarante = nullptr);
// Why booGuardarRegistros refuses the record text at position p_lngNumero
// of its batch (the text of its box); empty when the text may be written.
QString strRechazoRegistro(int p_lngNumero, const QString& p_strTexto, const LongitudRegistro& p_fnLongitud,
                           const formats::clsProcesadorFicheros* p_objFormatos);

class clsFicheroDatos180 {
public:
    clsFicheroDatos180(shell::Contexto& p_ctx, ClsPresentacion& p_objPresentacion,
                       submission::clsArbolErrores& p_objArbol, const QString& p_strIdioma);

    // How progress is shown: the total of the next steps, then steps with
    // the name of the last. Both optional. The steps arrive a few times a
    // second, several at once, not one call per recipient.
    std::function<void(int32_t)> fnTotalAvance;
    std::function<void(const QString&, int32_t)> fnAvanzar;

    // The whole file for the selected returns (declarants' tax numbers in
    // selection order). p_colOtros: the OTROS record the run filled (model,
    // exercise, signing place and date). False when something failed (the
    // file is then unusable); p_booHayErrores tells whether findings were
    // put in the tree (the file is then incomplete and must not be used).
    bool booGenerar(const QStringList& p_colNifs, const common::ColeccionPtr& p_colOtros,
                    const QString& p_strFichero, bool& p_booHayErrores);

    // The steps, in the order booGenerar calls them.
    bool booCargarPresentador(int32_t& p_lngGrupo, const QString& p_strFichero, bool& p_booHayErrores);
    bool booUltimarPresentador(const QString& p_strFichero, int32_t p_lngNumDeclaraciones,
                               int32_t p_lngTotalRegPerceptores, bool p_booHayErrores);
    bool booCargarDeclarante(const QString& p_strNif, int32_t& p_lngGrupo, bool& p_booHayErrores);
    bool booCargarDeclaracion(int32_t p_lngGrupo, bool& p_booHayErrores, const QString& p_strNif,
                              int32_t& p_lngNumRegPerceptores);
    bool booCargarPerceptor(const common::Coleccion& p_colFila, int32_t& p_lngGrupo, int32_t p_lngGrupoPerceptores,
                            common::Currency& p_curBase, common::Currency& p_curRetenciones,
                            int32_t& p_lngNumRegPerceptores, bool& p_booHayErrores);
    bool booUltimarDeclarante(const QString& p_strFichero, int32_t& p_lngGrupo, common::Currency p_curBase,
                              common::Currency p_curRetenciones, int32_t p_lngNumRegPerceptores,
                              int32_t& p_lngTotalRegPerceptores, bool p_booHayErrores);
    // The presenter's contact person into the declarant record when its
    // TIPO_CONTACTO is "P". A stored telephone that is not a number is a
    // finding under the declarant's group (p_lngGrupo), not a failure.
    bool CalcularPersonaContacto(common::Coleccion& p_colDeclarante, int32_t p_lngGrupo, bool& p_booHayErrores);

    // Working records (shared so the record classes can bundle them).
    common::ColeccionPtr colPresentador;
    common::ColeccionPtr colDeclarante;
    common::ColeccionPtr colDeclaracion;
    common::ColeccionPtr colOtros;
    common::Coleccion colPerceptores;           // rows of the recipient list
    // The "2" records of the current declarant, each checked as it is
    // built and kept as the bytes of its line in the file (a large
    // declarant's run to tens of megabytes as texts): written after its
    // "1" and "8", which carry their totals. After a refused record
    // nothing more is kept, and the declarant's records are not written.
    struct RegistrosPerceptor {
        QByteArray bytes;
        int32_t lngNumero = 0;  // records built, the refused one included
        QString strRechazo;     // the box of the first refused record
        void clear() { *this = RegistrosPerceptor(); }
    } objRegistrosPerceptor;
    common::Coleccion colRegistrosDeclarante;    // its "1" and "8"

private:
    // Recipients whose rows are read together (FilasDeclarante).
    static constexpr int kPerceptoresPorLectura = 2000;
    // Checks and keeps the "2" records of one recipient.
    void GuardarRegistrosPerceptor(const common::Coleccion& p_colRegistros, const common::Coleccion& p_colPerceptor);
    QString strMensaje(const QString& p_strGrupo, int32_t p_lngNumero) const;
    void Avanzar(const QString& p_strTexto);
    // Hands over the steps not shown yet.
    void VaciarAvance();
    void TotalAvance(int32_t p_lngTotal);
    // The declarant's and the run's share of every record "2" of the
    // current declarant, built at its first record.
    std::optional<records::clsPerceptor::ValoresComunes> m_objComunes;
    // The lines and persons of the current batch of the declarant's
    // recipients, read together.
    records::clsPerceptor::FilasDeclarante m_objFilas;
    QElapsedTimer m_relojAvance;
    int32_t m_lngPasosPendientes = 0;
    QString m_strUltimoPaso;

    shell::Contexto& ctx;
    ClsPresentacion& objPresentacion;
    submission::clsArbolErrores& objArbol;
    QString strIdioma;
};

// Group keys of the error tree.
inline QString strClaveGrupo(int32_t p_lngNumero) { return QStringLiteral("K_") + QString::number(p_lngNumero); }

} // namespace presentation
