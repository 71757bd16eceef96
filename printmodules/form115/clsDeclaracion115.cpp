/*
 * Builds a return as a keyed collection of four object records and turns it into the collections
 * that the file and print outputs read. booNuevo fills the return; booObtenerMAC_FIC and
 * booObtenerMAC_IMP later walk its records through the object manager, emptying their target
 * first. Statements run as StepTrap steps: a failure is kept in the trap, the loops stop at their
 * next test and the result is false. A target may then be partly filled, so use it only after
 * true.
 */
#include "form115/clsDeclaracion115.h"

#include "shared/Reglas.h"

#include "common/Currency.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "objects/clsgestorObjetos.h"
#include "platform/TextLanguage.h"

#include <QStringList>

namespace form115 {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;

namespace {

const QString kDECLARANTE = QStringLiteral("DECLARANTE");
const QString kDEC115 = QStringLiteral("DEC115");
const QString kOTROS = QStringLiteral("OTROS");
const QString kXMLIMP = QStringLiteral("XMLIMP");

// The record of an object; a return without it is a run-time error.
const Coleccion& registro(const Coleccion& colDeclaracion, const QString& strObjeto)
{
    // The reference outlives this local pointer because the return keeps its own share of the
    // record; it ends when the item is removed from the return.
    const ColeccionPtr col = colDeclaracion.item(strObjeto).value<ColeccionPtr>();
    if (!col) throw RunTimeError(common::rterr::TypeMismatch);
    return *col;
}

// Empties a collection from its first item on.
void vaciar(Coleccion& col)
{
    while (col.count() > 0) col.remove(1);
}

} // namespace

// Gives null both for a missing key and for an item that is not a collection, so callers can test
// for a record without raising an error.
ColeccionPtr colObjeto(const Coleccion& colDeclaracion, const QString& strObjeto)
{
    const QVariant* v = colDeclaracion.find(strObjeto);
    return v ? v->value<ColeccionPtr>() : nullptr;
}

// This order is the order in which records are created and print values are gathered.
// booObtenerMAC_FIC names the objects itself, because it has work to do between them.
const QStringList& clsDeclaracion115::lstObjetos()
{
    static const QStringList objetos{kDECLARANTE, kDEC115, kOTROS, kXMLIMP};
    return objetos;
}

clsDeclaracion115::~clsDeclaracion115() = default;

void clsDeclaracion115::lngNumeroDeclaracionProceso(int32_t p_lngNumeroDeclaracion)
{
    // Anotar passes this number with each finding, so set it before validating.
    m_lngNumeroDeclaracionProceso = p_lngNumeroDeclaracion;
}

bool clsDeclaracion115::booNuevo(const objects::clsgestorObjetos& p_objGestorObjetos, Coleccion& p_colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Nuevo"), QStringLiteral("Berria")));
    bool correcto = true;
    // Stops at the first object that cannot be added; those added before it stay in the
    // collection. The caller should pass a collection without these keys, since a key already
    // present counts as a failure.
    for (const QString& objeto : lstObjetos()) {
        trap.step([&] { correcto = booAgregarObjeto(p_objGestorObjetos, objeto, p_colDeclaracion); });
        if (!correcto || trap.failed()) break;
    }
    return correcto && !trap.failed();
}

bool clsDeclaracion115::booAgregarObjeto(const objects::clsgestorObjetos& objGestorObjetos, const QString& strObjeto,
                                         Coleccion& colDeclaracion)
{
    StepTrap trap(platform::textIn(QStringLiteral("Agregar Objeto"), QStringLiteral("Objektua gehitu")));
    bool correcto = false;
    trap.step([&] {
        // The object is created and stored under the same trimmed, upper-case key, and stored only
        // once its creation has succeeded, so a failed creation leaves the return as it was.
        const QString clave = common::trimBlanks(strObjeto).toUpper();
        auto objeto = std::make_shared<Coleccion>();
        if (!objGestorObjetos.booCrearObjeto(clave, *objeto)) return;
        if (!colDeclaracion.add(QVariant::fromValue(objeto), clave))
            throw RunTimeError(common::rterr::DuplicateKey);
        correcto = true;
    });
    return correcto && !trap.failed();
}

// Works in two passes over the return: first the counter values, with XMLIMP held back until the
// result of OTROS has been rewritten, then the box table, which is collected apart and added last
// under its own key.
bool clsDeclaracion115::booObtenerMAC_FIC(const objects::clsgestorObjetos& p_objGestorObjetos,
                                          const Coleccion& p_colValoresDeclaracion, Coleccion& p_colMAC_FIC)
{
    StepTrap trap{QString()};
    bool fallo = false;
    trap.step([&] { vaciar(p_colMAC_FIC); });

    // Set as soon as OTROS is reached, even if reading it fails, so the rewriting below is still
    // tried then; it is skipped only when an earlier object stopped the loop.
    bool otrosIntentado = false;
    for (const QString& objeto : {kDECLARANTE, kDEC115, kOTROS}) {
        if (fallo || trap.failed()) break;
        if (objeto == kOTROS) otrosIntentado = true;
        trap.step([&] {
            if (!p_objGestorObjetos.booObtenerMAC_FIC(registro(p_colValoresDeclaracion, objeto), objeto, p_colMAC_FIC,
                                                     false))
                fallo = true;
        });
    }
    // The PDF417 data carry the result without its decimal point.
    if (otrosIntentado) {
        trap.step([&] {
            QString clave;
            // The manager gives the key under which the result was stored; without such a counter
            // nothing is changed. A value of "1234.56" becomes "123456", and the replaced item
            // moves to the end, ahead of the items XMLIMP adds next.
            if (p_objGestorObjetos.booContador(kOTROS, QStringLiteral("PDF_RESULTADO"),
                                               registro(p_colValoresDeclaracion, kOTROS), clave)) {
                const QString valor = strEliminarCaracter(p_colMAC_FIC.item(clave).toString(), QStringLiteral("."));
                SustituirValor(p_colMAC_FIC, clave, valor);
            }
        });
    }
    if (!fallo && !trap.failed()) {
        trap.step([&] {
            if (!p_objGestorObjetos.booObtenerMAC_FIC(registro(p_colValoresDeclaracion, kXMLIMP), kXMLIMP, p_colMAC_FIC,
                                                     false))
                fallo = true;
        });
    }

    // One table gathers the entries of the four objects. The lambda does nothing after a failure,
    // so the calls below need no tests of their own.
    auto tabla = std::make_shared<Coleccion>();
    auto partidas = [&](const QString& objeto) {
        if (fallo || trap.failed()) return;
        trap.step([&] {
            if (!p_objGestorObjetos.booObtenerTablaPartidas(registro(p_colValoresDeclaracion, objeto), objeto, *tabla,
                                                           false))
                fallo = true;
        });
    };
    // The order matters: BorrarPartidasPDF looks at the whole table, so it must run while only
    // these two objects are in it. Run later, it would also drop the high boxes of OTROS and
    // XMLIMP.
    partidas(kDECLARANTE);
    partidas(kDEC115);
    // Boxes above 9900 of the declarant and the return are not carried; those
    // of the other two objects are.
    if (!fallo && !trap.failed()) trap.step([&] { BorrarPartidasPDF(*tabla); });
    partidas(kOTROS);
    partidas(kXMLIMP);
    if (!fallo && !trap.failed()) {
        trap.step([&] {
            if (!p_colMAC_FIC.add(QVariant::fromValue(tabla), QStringLiteral("TABLA_PARTIDAS")))
                throw RunTimeError(common::rterr::DuplicateKey);
        });
    }
    return !fallo && !trap.failed();
}

bool clsDeclaracion115::booObtenerMAC_IMP(const objects::clsgestorObjetos& p_objGestorObjetos,
                                          const Coleccion& p_colValoresDeclaracion, Coleccion& p_colMAC_IMP,
                                          bool /*p_booInternet*/)
{
    StepTrap trap{QString()};
    bool fallo = false;
    trap.step([&] { vaciar(p_colMAC_IMP); });
    // The four records go straight into one target in list order; the first that fails ends the
    // loop and leaves the earlier values in place.
    for (const QString& objeto : lstObjetos()) {
        if (fallo || trap.failed()) break;
        trap.step([&] {
            if (!p_objGestorObjetos.booObtenerMAC_IMP(registro(p_colValoresDeclaracion, objeto), objeto, p_colMAC_IMP,
                                                     false, QStringLiteral("C")))
                fallo = true;
        });
    }
    return !fallo && !trap.failed();
}

QString clsDeclaracion115::strEliminarCaracter(const QString& strTexto, const QString& strCaracter)
{
    QString resultado;
    StepTrap trap(platform::textIn(QStringLiteral("Eliminar Caracter"), QStringLiteral("Karakterea ezabatu")));
    trap.step([&] {
        // The character is trimmed first, so asking to remove a blank removes nothing. The
        // comparison is one character at a time, so a longer text never matches and the input
        // comes back whole.
        const QString quitar = common::trimBlanks(strCaracter);
        for (const QChar c : strTexto)
            if (quitar.isEmpty() || QString(c) != quitar) resultado += c;
    });
    return resultado;
}

void clsDeclaracion115::SustituirValor(Coleccion& colColeccion, const QString& strClave, const QString& strNuevoValor)
{
    StepTrap trap(platform::textIn(QStringLiteral("Sustituir Valor "), QStringLiteral("Balioa ordeztu")));
    // The old item has to go first because add refuses a key already in use. Removing and adding
    // are separate steps, so a missing key is trapped as a failure and the new value is still
    // added.
    trap.step([&] {
        if (!colColeccion.remove(strClave)) throw RunTimeError(common::rterr::ElementNotFound);
    });
    trap.step([&] {
        if (!colColeccion.add(strNuevoValor, strClave)) throw RunTimeError(common::rterr::DuplicateKey);
    });
}

void clsDeclaracion115::BorrarPartidasPDF(Coleccion& colTablaPartidas)
{
    StepTrap trap(platform::textIn(QStringLiteral("Borrar Partidas PDF"), QStringLiteral("PDF partidak ezabatu")));
    trap.step([&] {
        if (colTablaPartidas.count() == 0) return;
        // Positions are collected before anything is removed, so an entry that is not a collection
        // raises its error while the table is still intact.
        QList<int> posiciones;
        for (int i = 1; i <= colTablaPartidas.count(); ++i) {
            const ColeccionPtr entrada = colTablaPartidas.item(i).value<ColeccionPtr>();
            if (!entrada) throw RunTimeError(common::rterr::TypeMismatch);
            // The first item of an entry holds its box number, and the limit itself stays: 9900 is
            // kept, 9901 is removed.
            if (common::Val(entrada->item(1).toString()) > 9900) posiciones << i;
        }
        // From the last to the first, so the positions still to remove hold.
        for (int i = int(posiciones.size()) - 1; i >= 0; --i) colTablaPartidas.remove(posiciones[i]);
    });
}

int32_t clsDeclaracion115::lngNumeroPalabras(const QString& strTexto)
{
    return pmshared::Reglas::lngNumeroPalabras(strTexto);
}

// Looks up the object and property behind each box number and appends the value read. Each box has
// its own step, so one failure does not stop the rest, but it adds no item and later ones move
// down a place. Position and box number agree only when colValores came in empty and the result is
// true.
bool clsDeclaracion115::booObtenerValoresPartidas(Coleccion& colValores, const Coleccion& colDeclaracion,
                                                  const objects::clsgestorObjetos& objGestorObjetos)
{
    StepTrap trap(
        platform::textIn(QStringLiteral("Obtener Valores Partidas"), QStringLiteral("Partiden balioak lortu")));
    for (int32_t partida = 1; partida <= 7; ++partida) {
        trap.step([&] {
            QString objeto;
            QString propiedad;
            objGestorObjetos.booObtenerObjetoyPropiedadPorPartida(partida, objeto, propiedad);
            const Coleccion& reg = registro(colDeclaracion, objeto);
            // RecuperarValor is called with a variable of the type the box holds, so the two
            // whole-number boxes need their own branch; reading them as Currency would change the
            // type stored in colValores.
            if (partida == 1 || partida == 4) {
                qint32 valor = 0;
                objGestorObjetos.RecuperarValor(objeto, propiedad, valor, reg);
                colValores.add(QVariant(valor));
            } else {
                common::Currency valor;
                objGestorObjetos.RecuperarValor(objeto, propiedad, valor, reg);
                colValores.add(QVariant::fromValue(valor));
            }
        });
    }
    return !trap.failed();
}

} // namespace form115
