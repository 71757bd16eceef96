/*
 * Moves recipient lines between memory collections, the database and fixed-format records, always
 * together with the declarant they belong to. Loading starts from a blank recipient and fills it
 * from a connection's row, which is either read on the spot or taken from rows fetched beforehand
 * for many lines. Storing runs in a write transaction that is repeated with a new line number when
 * another copy took the first one. Building records works on values shared by all recipients of a
 * declaration, computed once and copied for each recipient. Most public methods run their work in
 * StepTrap steps and report failure as false, so a failed step does not stop the steps after it.
 */
#include "records/clsPerceptor.h"

#include "records/RegistrosComun.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"
#include "shell/Registros.h"

#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "rules/clsGesVal180.h"
#include "screens/GestorObjetosSQL.h"

#include <limits>

namespace records {

namespace MAIN = shell::TRV180_MAIN;
using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using common::RunTimeError;
using common::StepTrap;

namespace {

// These names are both the object names given to the object manager and the keys of the bundles
// handed to the SQL generator. A record added under another key would not be found by registroDe.
const QString kPerceptor = QStringLiteral("PERCEPTOR");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kOtros = QStringLiteral("OTROS");
const QString kTitulo = QStringLiteral("Zelvorako Foru Kontzelua");
// How often a store takes a new line number after another copy took it.
constexpr int kIntentos = 5;

// Division of a scaled integer rounding to the nearest, ties to even.
__int128 dividirPar(__int128 n, __int128 d)
{
    // The division truncates towards zero, so the remainder decides whether to move one further
    // from zero. With d = 100, 250 gives 2 remainder 50, a tie on an even quotient, and stays 2;
    // 350 gives 3 remainder 50 and becomes 4. The divisor must be positive, since the remainder is
    // compared with it directly.
    __int128 q = n / d;
    __int128 r = n % d;
    if (r < 0) r = -r;
    const __int128 doble = 2 * r;
    // The direction comes from the sign of n and not of q, because q is 0 for small values: -60 /
    // 100 truncates to 0 but has to become -1.
    if (doble > d || (doble == d && (q % 2) != 0)) q += (n < 0) ? -1 : 1;
    return q;
}

// Reads a one-value query such as a MAX. No rows, an element that is not a row and a row without
// columns all give a null string, so callers test for blank text. Collections count from 1.
QString primerValor(const Coleccion& filas)
{
    if (filas.isEmpty()) return QString();
    const ColeccionPtr fila = filas.item(1).value<ColeccionPtr>();
    return fila && !fila->isEmpty() ? fila->item(1).toString() : QString();
}

} // namespace

// Applies a percentage to an amount and rounds the result to two places. It throws Overflow when
// the result does not fit in the 64 bits of a Currency.
Currency curRetencion(Currency p_curBase, Currency p_curPorcentaje)
{
    // Both factors carry the scale, so their product carries it twice and one is divided out; the
    // second division turns the percentage into a fraction. For 1000 at 19 the steps give 19000
    // and then 190, each times the scale. The product needs 128 bits because two 64-bit factors
    // can exceed 64 bits long before the final result does.
    const __int128 producto = dividirPar(__int128(p_curBase.raw()) * p_curPorcentaje.raw(), Currency::kScale);
    const __int128 centesima = dividirPar(producto, 100);
    if (centesima > std::numeric_limits<int64_t>::max() || centesima < std::numeric_limits<int64_t>::min())
        throw RunTimeError(common::rterr::Overflow);
    return FCC::curRedondear(Currency::fromRaw(int64_t(centesima)), 2);
}

// Convenience form for a single recipient: it works out the common values on each call. A caller
// with many recipients should call objValoresComunes once and pass its result to the other
// overload.
bool clsPerceptor::booObtenerRegistros(const Coleccion& p_colDeclarante, const Coleccion& p_colPerceptor,
                                       const Coleccion& p_colOtros, Coleccion& p_colRegistrosPerceptor)
{
    return booObtenerRegistros(objValoresComunes(p_colDeclarante, p_colOtros), p_colPerceptor,
                               p_colRegistrosPerceptor);
}

// Collects the declarant's and the other data's values, which are the same for each recipient of
// the declaration. Errors are not thrown to the caller but kept in booFallo, which the record
// builder adds to its own result.
clsPerceptor::ValoresComunes clsPerceptor::objValoresComunes(const Coleccion& p_colDeclarante,
                                                             const Coleccion& p_colOtros)
{
    StepTrap trap(QStringLiteral("(Perceptor) ObtenerRegistros"));
    ValoresComunes comunes;
    trap.step([&] {
        if (!m_ctx.objGestorObjetos) throw RunTimeError(91);
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        objetos.booObtenerMAC_FIC(p_colDeclarante, kDeclarante, comunes.valores);
        objetos.booObtenerMAC_FIC(p_colOtros, kOtros, comunes.valores);
        // Amounts of both objects are converted before any duplicated data is added, so the copies
        // are made from converted values.
        for (const QString& o : {kDeclarante, kOtros}) MAIN::ConvertirImportes(objetos, comunes.valores, o);
        // The call stands to the left of && so that it runs for the second object even when the
        // first one clashed. With the operands swapped, a false booCopias would skip it and leave
        // values out.
        for (const QString& o : {kDeclarante, kOtros})
            comunes.booCopias = MAIN::AgregarDatosDuplicados(objetos, comunes.valores, o) && comunes.booCopias;
        // The recipient's labels are prepared here once, so that building each record does not
        // have to look them up again.
        comunes.objEtiquetasPerceptor = MAIN::objEtiquetas(objetos, kPerceptor, QStringLiteral("Convertir Importes"));
    });
    comunes.booFallo = trap.failed();
    return comunes;
}

// Adds one record for one recipient. The result is false if the common values failed, a step here
// failed or values clashed, but a record has been added in each of those cases, so the caller must
// not take false as "nothing appended".
bool clsPerceptor::booObtenerRegistros(const ValoresComunes& p_objComunes, const Coleccion& p_colPerceptor,
                                       Coleccion& p_colRegistrosPerceptor)
{
    StepTrap trap(QStringLiteral("(Perceptor) ObtenerRegistros"));
    // A working copy, because the recipient's values are added to it; writing into the shared ones
    // would carry one recipient's data into the next record.
    Coleccion valores = p_objComunes.valores;
    bool booCopias = p_objComunes.booCopias;
    trap.step([&] {
        if (!m_ctx.objGestorObjetos) throw RunTimeError(91);
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        // Room for the recipient's values, so the copy does not grow by steps.
        valores.reserve(valores.count() + p_colPerceptor.count());
        objetos.booObtenerMAC_FIC(p_colPerceptor, kPerceptor, valores);
        MAIN::ConvertirImportes(p_objComunes.objEtiquetasPerceptor, valores);
        booCopias = MAIN::AgregarDatosDuplicados(p_objComunes.objEtiquetasPerceptor, valores) && booCopias;
    });
    // The record is appended in any case; one whose values clashed is left
    // empty rather than written with a wrong value in a field.
    QString registro;
    // A step of its own, so that an error while gathering the values does not prevent the record
    // from being added below.
    trap.step([&] {
        if (!m_ctx.objProcesadorFicheros) throw RunTimeError(91);
        if (booCopias) registro = m_ctx.objProcesadorFicheros->strMAC_FTO(QStringLiteral("2"), valores);
    });
    // One element per call, failed or not, keeps the records in step with the recipients the
    // caller passes.
    p_colRegistrosPerceptor.add(registro);
    return !p_objComunes.booFallo && !trap.failed() && booCopias;
}

// Replaces whatever the collection held with a blank recipient. The clearing comes first, so after
// a failure the old values are gone too.
bool clsPerceptor::booNUEVO(Coleccion& p_colDatos)
{
    StepTrap trap(QStringLiteral("Perceptor NUEVO"));
    bool ok = false;
    trap.step([&] {
        p_colDatos.clear();
        if (!m_ctx.objGestorObjetos) throw RunTimeError(91);
        ok = m_ctx.objGestorObjetos->booCrearObjeto(kPerceptor, p_colDatos);
    });
    return ok && !trap.failed();
}

bool clsPerceptor::booBAS_MEM(Coleccion& p_colDatos, Coleccion& p_colDeclarante, const QString& p_strNif,
                              const QString& p_strCodRep, int32_t p_lngNumPercepcion, bool& p_booNifInterno)
{
    return booBAS_MEM(p_colDatos, p_colDeclarante, p_strNif, p_strCodRep, p_lngNumPercepcion, p_booNifInterno,
                      nullptr);
}

// Reads the lines of a declarant and their persons with two queries, for booBAS_MEM to use instead
// of two queries per line. A null p_colNumeros means all the lines of the declarant. Nothing is
// returned: on any early exit the maps stay empty, and booBAS_MEM then reads from the database
// each row it does not find here, so a failure costs time but not data.
void clsPerceptor::LeerFilasDeclarante(Coleccion& p_colDeclarante, FilasDeclarante& p_objFilas,
                                       const QList<qint64>* p_colNumeros)
{
    p_objFilas = FilasDeclarante();
    StepTrap trap(QStringLiteral("(Perceptor) BAS->MEM"));
    trap.step([&] {
        if (!m_ctx.objGestorConexSQL || !m_ctx.objGestorObjetos || !m_ctx.objBDEscritura) throw RunTimeError(91);
        if (!booNUEVO(p_objFilas.colNuevo)) return;
        p_objFilas.booNuevo = true;
        data::clsGestorConexSQL& conex = *m_ctx.objGestorConexSQL;
        // The columns and tables of each connection's own SELECT of one
        // row; the conditions become the declarant's.
        Coleccion linea = p_objFilas.colNuevo;
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        objetos.AsignarValor(kPerceptor, QStringLiteral("NIFPERC"), QVariant(QStringLiteral("X")), linea);
        objetos.AsignarValor(kPerceptor, QStringLiteral("NUM_PERCEPCION"), QVariant::fromValue<qint32>(1), linea);
        Coleccion bundle;
        bundle.add(QVariant::fromValue(ptrRegistro(linea)), kPerceptor);
        bundle.add(QVariant::fromValue(ptrRegistro(p_colDeclarante)), kDeclarante);
        screens::GestorObjetosSQL objetosSQL(*m_ctx.objGestorObjetos);
        const QString conexLinea = QStringLiteral("DATOS_PERCEPTOR"), conexPersona = QStringLiteral("DATOS_PERSONAPERCEPTOR");
        data::ListaSentencias selLinea, selPersona;
        if (!conex.booGenerarSELECT(conexLinea, bundle, objetosSQL, selLinea) || selLinea.count() != 1
            || !conex.booGenerarSELECT(conexPersona, bundle, objetosSQL, selPersona) || selPersona.count() != 1)
            return;
        // Gives the bracketed column behind a property, or an empty string when the connection
        // does not map it. An empty name makes the method give up below rather than build a broken
        // statement.
        auto columna = [&](const QString& conexion, const QString& objeto, const QString& propiedad) {
            const QString n = common::trimBlanks(conex.strNombreCampoBas(conexion, objeto, propiedad).toUpper());
            return n.isEmpty() ? QString() : QLatin1Char('[') + n + QLatin1Char(']');
        };
        const QString colNum = columna(conexLinea, kPerceptor, QStringLiteral("NUM_PERCEPCION"));
        const QString colDecl = columna(conexLinea, kDeclarante, QStringLiteral("NIF"));
        const QString colNifLinea = columna(conexLinea, kPerceptor, QStringLiteral("NIFPERC"));
        const QString colNifPersona = columna(conexPersona, kPerceptor, QStringLiteral("NIFPERC"));
        struct Partes {
            QString columnas, tabla;
        };
        // Splits a statement at its first FROM and WHERE. "SELECT [A] FROM [T] WHERE [A] = ?"
        // gives "SELECT [A]" and " FROM [T]"; the leading blank is kept because the pieces are
        // joined again without one. A statement without WHERE is refused, since the position -1
        // lies before FROM.
        auto partes = [](const QString& sql, Partes& p) {
            const qsizetype desde = sql.indexOf(QLatin1String(" FROM ")), donde = sql.indexOf(QLatin1String(" WHERE "));
            if (!sql.startsWith(QLatin1String("SELECT ")) || desde < 0 || donde < desde) return false;
            p.columnas = sql.left(desde);
            p.tabla = sql.mid(desde, donde - desde);
            return true;
        };
        Partes pl, pp;
        if (colNum.isEmpty() || colDecl.isEmpty() || colNifLinea.isEmpty() || colNifPersona.isEmpty()
            || !partes(selLinea.item(1).strSQL, pl) || !partes(selPersona.item(1).strSQL, pp))
            return;
        QString strNifDecl;
        objetos.RecuperarValor(kDeclarante, QStringLiteral("NIF"), strNifDecl, p_colDeclarante);
        p_objFilas.lngLongitudNif = objetos.lngNumero(kPerceptor, QStringLiteral("NIFPERC"));
        // The declarant's lines, or those of the batch asked for (their
        // numbers bound, one parameter each).
        QString condicion = colDecl + QStringLiteral(" = ?");
        QVariantList valores{strNifDecl};
        if (p_colNumeros) {
            // An empty batch has nothing to read, and going on would build an IN list without
            // elements. For three numbers the condition ends in "IN (?,?,?)" and four values are
            // bound, the declarant's NIF first.
            if (p_colNumeros->isEmpty()) return;
            QStringList marcas;
            for (const qint64 n : *p_colNumeros) {
                marcas << QStringLiteral("?");
                valores << QVariant::fromValue(n);
            }
            condicion += QStringLiteral(" AND ") + colNum + QStringLiteral(" IN (") + marcas.join(u',')
                         + QLatin1Char(')');
        }
        // Each row carries its key after the connection's columns.
        auto leer = [&](const QString& sql, auto&& guardar) {
            Coleccion filas;
            if (!m_ctx.objBDEscritura->booRecuperarValoresSQL(data::SentenciaSQL(sql, valores), filas)) return;
            for (const auto& f : filas)
                if (const ColeccionPtr fila = f.value.value<ColeccionPtr>(); fila && fila->count() > 0)
                    guardar(fila, fila->item(fila->count()));
        };
        leer(pl.columnas + QStringLiteral(", ") + colNum + pl.tabla + QStringLiteral(" WHERE ") + condicion,
             [&](const ColeccionPtr& fila, const QVariant& clave) {
                 bool numero = false;
                 const qint64 n = clave.toLongLong(&numero);
                 if (numero) p_objFilas.colLineas.insert(n, fila);
             });
        // The subquery repeats the line condition, so just the persons named by the selected lines
        // are read. They are kept under the NIF exactly as stored, and one that differs from the
        // trimmed upper-case NIF used for the lookup is later read from the database.
        leer(pp.columnas + QStringLiteral(", ") + colNifPersona + pp.tabla + QStringLiteral(" WHERE ") + colNifPersona
                 + QStringLiteral(" IN (SELECT ") + colNifLinea + pl.tabla + QStringLiteral(" WHERE ") + condicion
                 + QLatin1Char(')'),
             [&](const ColeccionPtr& fila, const QVariant& clave) {
                 p_objFilas.colPersonas.insert(clave.toString(), fila);
             });
    });
}

// Fills p_colDatos with one line and its person. p_objFilas may be null; with it, rows already
// read are used and missing ones are fetched one at a time.
bool clsPerceptor::booBAS_MEM(Coleccion& p_colDatos, Coleccion& p_colDeclarante, const QString& p_strNif,
                              const QString& p_strCodRep, int32_t p_lngNumPercepcion, bool& p_booNifInterno,
                              const FilasDeclarante* p_objFilas)
{
    StepTrap trap(QStringLiteral("(Perceptor) BAS->MEM"));
    const QString strNif = common::trimBlanks(p_strNif).toUpper();
    const QString strCod = common::trimBlanks(p_strCodRep);
    bool ok = true;
    if (p_objFilas && p_objFilas->booNuevo)
        p_colDatos = p_objFilas->colNuevo;
    else
        ok = booNUEVO(p_colDatos);
    trap.step([&] {
        if (!ok) return;
        // With no NIF, no code or a number below 1 nothing is looked up and ok stays true, so the
        // caller receives a blank recipient and success. The code is compared as text: an empty
        // one sorts before "0" and stops here, while "0" itself goes on.
        if (strNif.isEmpty() || strCod < QLatin1String("0") || p_lngNumPercepcion < 1) return;
        Coleccion bundle;
        bundle.add(QVariant::fromValue(ptrRegistro(p_colDatos)), kPerceptor);
        bundle.add(QVariant::fromValue(ptrRegistro(p_colDeclarante)), kDeclarante);
        // The pointer needs no test here: ok is true only when a blank recipient was obtained, by
        // booNUEVO or in the batch, and both fail without the object manager.
        const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
        objetos.AsignarValor(kPerceptor, QStringLiteral("NIFPERC"), QVariant(strNif), p_colDatos);
        objetos.AsignarValor(kPerceptor, QStringLiteral("COD_REPRESENTADO"), QVariant(strCod), p_colDatos);
        objetos.AsignarValor(kPerceptor, QStringLiteral("NUM_PERCEPCION"),
                             QVariant::fromValue<qint32>(p_lngNumPercepcion), p_colDatos);
        // Chooses the source for a connection: the row read beforehand, or a query of its own when
        // there is none. Either way the values go through the same bundle.
        auto cargar = [&](const QString& conexion, const ColeccionPtr& fila) {
            return fila ? MAIN::booCargarFilaConexion(m_ctx, conexion, *fila, bundle)
                        : MAIN::booRecuperarDatosConexion(m_ctx, conexion, bundle);
        };
        // A NIF longer than the property's length is not searched for among the rows read
        // beforehand and goes to the database.
        const bool booNifLeido = p_objFilas && strNif.size() <= p_objFilas->lngLongitudNif;
        // The line first, by its declarant and number: its person is then
        // read by the NIF as the line stores it, whatever its bytes, and
        // gives the name the line carries of it.
        ok = cargar(QStringLiteral("DATOS_PERCEPTOR"),
                    p_objFilas ? p_objFilas->colLineas.value(p_lngNumPercepcion) : nullptr)
             && cargar(QStringLiteral("DATOS_PERSONAPERCEPTOR"),
                       booNifLeido ? p_objFilas->colPersonas.value(strNif) : nullptr);
    });
    // An internal NIF is moved out of NIFPERC into NIF_INTERNO when the caller asks for it, so the
    // recipient shows no NIF. booGrabar puts it back when a changed line arrives with NIFPERC
    // blank. It runs even if loading failed, because it works from the NIF passed in.
    trap.step([&] {
        if (p_booNifInterno && MAIN::booEsNifInterno(strNif) && m_ctx.objGestorObjetos) {
            m_ctx.objGestorObjetos->AsignarValor(kPerceptor, QStringLiteral("NIF_INTERNO"), QVariant(strNif),
                                                 p_colDatos);
            m_ctx.objGestorObjetos->AsignarValor(kPerceptor, QStringLiteral("NIFPERC"), QVariant(QString()),
                                                 p_colDatos);
        }
    });
    return ok && !trap.failed();
}

// Stores a line and its person as one unit. Success requires both booGrabar and the commit; any
// other outcome gives false.
bool clsPerceptor::booMEM_BAS(Coleccion& p_colDatos, bool p_booAlta, const QString& p_strIdioma,
                              bool& p_booImportacion, bool& p_booAnyoAnterior)
{
    StepTrap trap(QStringLiteral("(Perceptor) MEM->BAS"));
    bool ok = false;
    trap.step([&] {
        if (!m_ctx.objGestorConexSQL || !m_ctx.objGestorObjetos || !m_ctx.objBDEscritura) throw RunTimeError(91);
        // A number is assigned only to new lines that are neither imported nor taken from the
        // previous year; the others keep the number they bring.
        const bool booNumerar = p_booAlta && !p_booImportacion && !p_booAnyoAnterior;
        for (int intento = 1; intento <= kIntentos; ++intento) {
            // Each attempt has its own transaction, so a new try reads the highest number afresh.
            // Only a number taken by another copy leads to another try, at most kIntentos in all;
            // other failures leave the loop at once, and so does a failed commit.
            TransaccionEscritura transaccion(*m_ctx.objBDEscritura);
            if (!transaccion.booIniciada()) return;
            bool booReintentar = false;
            ok = booGrabar(p_colDatos, p_booAlta, p_strIdioma, booNumerar, booReintentar);
            if (ok) {
                ok = transaccion.booConfirmar();
                return;
            }
            transaccion.Deshacer();
            if (!booReintentar) return;
        }
    });
    return ok && !trap.failed();
}

// Does the work of one attempt inside the caller's transaction and never commits or undoes it. The
// caller must have checked the three managers it uses. It also changes the line in memory (code,
// number, NIF), and those changes remain after a rollback.
bool clsPerceptor::booGrabar(Coleccion& p_colDatos, bool p_booAlta, const QString& p_strIdioma, bool p_booNumerar,
                             bool& p_booReintentar)
{
    const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
    data::clsInterfazAlmacDAO36& bd = *m_ctx.objBDEscritura;
    // A reference into the bundle, not a copy: the statements are generated from p_colDatos, so
    // what is assigned to linea below has to end up there.
    Coleccion& linea = registroDe(p_colDatos, kPerceptor);
    const Coleccion& declarante = registroDe(p_colDatos, kDeclarante);

    QString strCod, strNif, strNombre, strNifRep, strNifDecl;
    objetos.RecuperarValor(kPerceptor, QStringLiteral("COD_REPRESENTADO"), strCod, linea);
    objetos.RecuperarValor(kPerceptor, QStringLiteral("NIFPERC"), strNif, linea);
    objetos.RecuperarValor(kPerceptor, QStringLiteral("NOMBRE_PERCEPTOR"), strNombre, linea);
    objetos.RecuperarValor(kPerceptor, QStringLiteral("NIF_REP"), strNifRep, linea);
    objetos.RecuperarValor(kDeclarante, QStringLiteral("NIF"), strNifDecl, declarante);
    const QString strNombreBusqueda = MAIN::strFormatearNombre(strNombre, strNif);
    // The number is taken out before the batch's copy is reset, and is set again only once the new
    // line is in. A failure anywhere between thus makes the next line ask the database.
    const int32_t lngSiguiente = objTanda ? objTanda->lngSiguienteNumero : 0;
    // Within a batch the check for a stored declarant is made once per NIF. An empty NIF never
    // counts as already checked.
    if (p_booAlta && !(objTanda && !strNifDecl.isEmpty() && objTanda->strNifDeclarante == strNifDecl)) {
        if (!booDeclaranteGrabado(bd, strNifDecl, kTitulo)) return false;
        if (objTanda) objTanda->strNifDeclarante = strNifDecl;
    }
    // A line not stored leaves the next number to the database.
    if (objTanda) objTanda->lngSiguienteNumero = 0;

    // Representative code: a represented person already stored under this
    // declarant and representative keeps its code and NIF. The lines of that
    // name are found by the name each line keeps, through the list's index:
    // by the declarant alone, each represented line stored walked every
    // line of the declarant (an import of many was quadratic).
    bool ok = true;
    // A text comparison: "0" and an empty code both mean that nobody is represented, and skip the
    // whole block.
    if (strCod > QLatin1String("0")) {
        Coleccion filas;
        const data::SentenciaSQL sql(
            QStringLiteral("SELECT P.[NIFPERC], P.[COD_REPRESENTADO] FROM [PERCEPTOR] AS P INNER JOIN [PERSONAS] AS S "
                           "ON S.[NIF] = P.[NIFPERC] WHERE P.[NIFDECL_PERC] = ? AND P.[NOMBRE_PERC] = ? "
                           "AND coalesce(P.[NIF_REP], '') = ? AND S.[NOMBRE] = ?"),
            {strNifDecl, strNombreBusqueda, common::trimBlanks(strNifRep), strNombreBusqueda});
        if (!bd.booRecuperarDatosSQL(sql, filas)) return false;
        if (!filas.isEmpty()) {
            const ColeccionPtr fila = filas.item(1).value<ColeccionPtr>();
            const QString strNifFila = common::trimBlanks(fila->item(1).toString());
            // A match without a NIF cannot identify the person, so the line is treated as not
            // represented.
            if (strNifFila.isEmpty()) {
                strCod = QStringLiteral("0");
            } else {
                strCod = fila->item(2).toString();
                strNif = strNifFila;
            }
        } else {
            // No such person yet: the next code for this declarant and representative is used.
            // With no lines booMaxCodRepresentado gives "0" and the first code is 1; with 7 as the
            // highest it is 8.
            QString strMax;
            if (booMaxCodRepresentado(strNifDecl, strNifRep, strMax))
                strCod = QString::number(qint64(common::trimBlanks(strMax).toLongLong()) + 1);
            else
                ok = false;
        }
        objetos.AsignarValor(kPerceptor, QStringLiteral("COD_REPRESENTADO"), QVariant(strCod), linea);
        if (!ok) return false;
    }

    // Line number, taken inside the write transaction.
    int32_t lngNumero = 0;
    objetos.RecuperarValor(kPerceptor, QStringLiteral("NUM_PERCEPCION"), lngNumero, linea);
    if (p_booAlta && p_booNumerar) {
        if (lngSiguiente > 0) {
            // The line before took the highest number.
            lngNumero = lngSiguiente;
        } else {
            // The highest number is taken over the whole table, not per declarant. A highest
            // number of 41 gives 42, and an empty table counts as 1, so its first line gets 2. The
            // sum is made in 64 bits so that the limit can be tested before narrowing.
            Coleccion filas;
            if (!bd.booRecuperarDatosSQL(
                    data::SentenciaSQL(QStringLiteral("SELECT MAX([NUM_PERCEPCION]) FROM [PERCEPTOR]")), filas))
                return false;
            const QString strMax = common::trimBlanks(primerValor(filas));
            const qint64 maximo = strMax.isEmpty() ? 1 : strMax.toLongLong();
            if (maximo + 1 > std::numeric_limits<int32_t>::max()) throw RunTimeError(common::rterr::Overflow);
            lngNumero = int32_t(maximo + 1);
        }
        objetos.AsignarValor(kPerceptor, QStringLiteral("NUM_PERCEPCION"), QVariant::fromValue<qint32>(lngNumero),
                             linea);
    }

    // NIF: a recipient without one carries its internal NIF.
    if (p_booAlta) {
        if (common::trimBlanks(strNif).isEmpty() || MAIN::booEsNifInterno(strNif)) {
            const QString interno = MAIN::booEsNifInterno(strNif) ? common::trimBlanks(strNif)
                                                                   : MAIN::strObtenerNifInterno(lngNumero);
            objetos.AsignarValor(kPerceptor, QStringLiteral("NIFPERC"), QVariant(interno), linea);
        }
    } else {
        // A blank NIF on a changed line means that booBAS_MEM moved the internal one aside; it is
        // restored so that the line goes on referring to its person.
        if (common::trimBlanks(strNif).toUpper().isEmpty()) {
            QString interno;
            objetos.RecuperarValor(kPerceptor, QStringLiteral("NIF_INTERNO"), interno, linea);
            objetos.AsignarValor(kPerceptor, QStringLiteral("NIFPERC"), QVariant(interno), linea);
        } else {
            objetos.AsignarValor(kPerceptor, QStringLiteral("NIFPERC"), QVariant(strNif), linea);
        }
    }

    screens::GestorObjetosSQL objetosSQL(*m_ctx.objGestorObjetos);
    data::clsGestorConexSQL& conex = *m_ctx.objGestorConexSQL;
    // Each statement is built when it is run: a new line of a new person
    // (every line of an import) runs only the two inserts.
    data::ListaSentencias insPersona, insLinea, updPersona, updLinea;
    // Builds a statement on first use and keeps it for later. It reads the values at that moment,
    // so all assignments to the line must be done before the first call. An empty list counts as
    // failure because the callers take item 1 without looking.
    const auto generar = [&](bool p_booInsert, const QString& p_strConexion, data::ListaSentencias& p_sql) {
        if (!p_sql.isEmpty()) return true;
        const bool generado = p_booInsert ? conex.booGenerarINSERT(p_strConexion, p_colDatos, objetosSQL, p_sql)
                                          : conex.booGenerarUPDATE(p_strConexion, p_colDatos, objetosSQL, p_sql);
        return generado && !p_sql.isEmpty();
    };
    const QString kConexionPersona = QStringLiteral("DATOS_PERSONAPERCEPTOR");
    const QString kConexionLinea = QStringLiteral("DATOS_PERCEPTOR");
    // The person's insert is built for changed lines too, since actualizarPersona falls back on it
    // when the update touches no row.
    if (!ok || !generar(true, kConexionPersona, insPersona)) return false;

    int filas = 0;
    // The person row always exists after a store: an update that finds
    // none inserts it.
    auto actualizarPersona = [&] {
        if (!generar(false, kConexionPersona, updPersona)) return false;
        if (!booEjecutar(bd, updPersona.item(1), true, true, filas)) return false;
        return filas > 0 || booEjecutar(bd, insPersona.item(1), true, true, filas);
    };

    if (p_booAlta) {
        if (!generar(true, kConexionLinea, insLinea)) return false;
        bool booPersonaExistia = false;
        // Inserting first and looking at the error saves a query to see whether the person exists.
        // A duplicate key means that it does; any other error ends the store.
        if (!booEjecutar(bd, insPersona.item(1), true, false, filas)) {
            if (!bd.booClaveDuplicada()) return false;
            booPersonaExistia = true;
        }
        if (!booEjecutar(bd, insLinea.item(1), true, false, filas)) {
            if (bd.booClaveDuplicada()) {
                if (p_booNumerar) {
                    // Another copy took the number: the caller tries again.
                    p_booReintentar = true;
                } else {
                    // Here the number came with the line, so trying again would meet the same
                    // duplicate; the user is told instead.
                    platform::msgBox(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("CLS"), 5, p_strIdioma),
                                     platform::MsgButtons::Ok, platform::MsgIcon::Information, kTitulo);
                }
            }
            return false;
        }
        // An existing person is updated after the line went in, so a line refused as a duplicate
        // causes no needless update.
        if (booPersonaExistia && !actualizarPersona()) return false;
        // At the largest 32-bit number the hint stays 0, which avoids an overflow in the sum; the
        // next line then asks the database and gets the Overflow error there.
        if (objTanda && p_booNumerar && lngNumero < std::numeric_limits<int32_t>::max())
            objTanda->lngSiguienteNumero = lngNumero + 1;
        return true;
    }

    // A changed line: the person first (the line refers to it), then the
    // line by its declarant and line number, which the store never changes.
    if (!actualizarPersona()) return false;
    if (!generar(false, kConexionLinea, updLinea) || !booEjecutar(bd, updLinea.item(1), true, true, filas))
        return false;
    // No row changed means that the line is no longer in the table. Returning false makes the
    // caller undo the person's update as well.
    if (filas == 0) {
        platform::msgBox(strRegistroNoEncontrado(),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         QStringLiteral("(Perceptor) MEM->BAS"));
        return false;
    }
    return true;
}

// Gives the highest code among the lines of a declarant and representative, or "0" when there are
// none; false means the query failed. The codes are cast to numbers because as text "9" would rank
// above "10". Lines with a null representative match an empty one through coalesce.
bool clsPerceptor::booMaxCodRepresentado(const QString& p_strNifDeclarante, const QString& p_strNifRepresentante,
                                         QString& p_strCodigo)
{
    StepTrap trap{QString()};
    bool ok = false;
    p_strCodigo.clear();
    trap.step([&] {
        Coleccion filas;
        const data::SentenciaSQL sql(
            QStringLiteral("SELECT MAX(CAST([COD_REPRESENTADO] AS INTEGER)) FROM [PERCEPTOR] WHERE [NIFDECL_PERC] = ? "
                           "AND coalesce([NIF_REP], '') = ?"),
            {p_strNifDeclarante, common::trimBlanks(p_strNifRepresentante)});
        if (!m_ctx.objBDEscritura->booRecuperarDatosSQL(sql, filas)) return;
        const QString v = common::trimBlanks(primerValor(filas));
        p_strCodigo = v.isEmpty() ? QStringLiteral("0") : v;
        ok = true;
    });
    return ok && !trap.failed();
}

// Deletes one line, identified by the values in p_colDatos and its declarant. Both are passed as
// separate records here, not as the bundle that booMEM_BAS and booVALIDAR expect.
bool clsPerceptor::booEliminar(Coleccion& p_colDatos, Coleccion& p_colDeclarante, const QString& p_strIdioma)
{
    Q_UNUSED(p_strIdioma);
    StepTrap trap(QStringLiteral("(Perceptor) ELIMINAR"));
    bool ok = false;
    trap.step([&] {
        if (!m_ctx.objGestorConexSQL || !m_ctx.objGestorObjetos || !m_ctx.objBDEscritura) throw RunTimeError(91);
        Coleccion bundle;
        bundle.add(QVariant::fromValue(ptrRegistro(p_colDatos)), kPerceptor);
        bundle.add(QVariant::fromValue(ptrRegistro(p_colDeclarante)), kDeclarante);
        screens::GestorObjetosSQL objetosSQL(*m_ctx.objGestorObjetos);
        data::ListaSentencias sql;
        if (!m_ctx.objGestorConexSQL->booGenerarDELETE(QStringLiteral("DATOS_PERCEPTOR"), bundle, objetosSQL, sql)
            || sql.isEmpty())
            return;
        // The person row stays: other lines, a declarant or the presenter
        // may carry that NIF.
        ok = m_ctx.objBDEscritura->booEjecutarSQL(sql.item(1), true, false);
    });
    return ok && !trap.failed();
}

// Checks a line against its declarant, both taken from the bundle, and shows the errors found.
// p_strProp is handed on only when the rules reject the line, and otherwise keeps the caller's
// value.
bool clsPerceptor::booVALIDAR(Coleccion& p_colDatos, QString& p_strProp, const QString& p_strIdioma)
{
    StepTrap trap(QStringLiteral("(Perceptor) VALIDAR"));
    bool ok = false;
    trap.step([&] {
        if (!m_ctx.objGestorErrores || !m_ctx.objGesVal180) throw RunTimeError(91);
        std::shared_ptr<messages::clsListaErrores> lista = m_ctx.objGestorErrores->objCrearListaErrores();
        if (!lista) throw RunTimeError(91);
        ok = m_ctx.objGesVal180->booValidarPerceptor(registroDe(p_colDatos, kPerceptor),
                                                     registroDe(p_colDatos, kDeclarante), p_strIdioma, *lista, false);
        if (!ok) MAIN::MostrarError(m_ctx, *lista, p_strIdioma, kTitulo, p_strProp);
    });
    return ok && !trap.failed();
}

// Recalculates the derived fields of a line: rate, withholding, postcode, description of the
// situation and municipality code. p_colDatos is the line itself, not a bundle. Each part is a
// separate step, so a false result can come with some fields already updated.
bool clsPerceptor::booCalcular(Coleccion& p_colDatos, const QString& p_strIdioma, bool& p_booCalcularIngRet)
{
    StepTrap trap(QStringLiteral("Calcular"));
    // Tested before the references below are bound. The error is thrown inside a step so that the
    // trap receives it like the others.
    if (!m_ctx.objGestorObjetos || !m_ctx.objGesVal180 || !m_ctx.colListas) {
        trap.step([] { throw RunTimeError(91); });
        return false;
    }
    const objects::clsgestorObjetos& objetos = *m_ctx.objGestorObjetos;
    rules::clsGesVal180& reglas = *m_ctx.objGesVal180;
    // Throws when the named list is not there, so it has to be called from within a step.
    auto lista = [&](const char* nombre) -> const Coleccion& {
        const ColeccionPtr l = m_ctx.colListas->item(QString::fromLatin1(nombre)).value<ColeccionPtr>();
        if (!l) throw RunTimeError(common::rterr::TypeMismatch);
        return *l;
    };

    Currency base, porcentaje, retencion;
    int32_t ejercicio = 0;
    // A local copy, so that switching the calculation off for certain years leaves the caller's
    // flag as it was.
    bool calcular = p_booCalcularIngRet;
    trap.step([&] {
        objetos.RecuperarValor(kPerceptor, QStringLiteral("BASERET"), base, p_colDatos);
        objetos.RecuperarValor(kPerceptor, QStringLiteral("PORCRET"), porcentaje, p_colDatos);
        objetos.RecuperarValor(kPerceptor, QStringLiteral("EJERDEV"), ejercicio, p_colDatos);
        objetos.RecuperarValor(kPerceptor, QStringLiteral("RETINGR"), retencion, p_colDatos);
    });
    trap.step([&] {
        if (!(base > Currency()) || !calcular) return;
        // The listed years impose their rate over the one in the line: a base of 1000 in 2010 gets
        // 19 and a withholding of 190. For 2012, 2015 and no year the line's own rate and
        // withholding both stay. Any other year, such as 2016, keeps its rate but has the
        // withholding calculated from it.
        switch (ejercicio) {
        case 2007: case 2008: case 2009: porcentaje = Currency::fromUnits(18); break;
        case 2010: case 2011: porcentaje = Currency::fromUnits(19); break;
        case 2013: case 2014: porcentaje = Currency::fromUnits(21); break;
        case 2012: case 2015: case 0: calcular = false; break;
        default: break;
        }
        objetos.AsignarValor(kPerceptor, QStringLiteral("PORCRET"), porcentaje, p_colDatos);
    });
    trap.step([&] {
        // A base of zero or less skipped the choice of rate but still arrives here with calcular
        // true, so a base of 0 sets the withholding to 0.
        if (!calcular) return;
        objetos.AsignarValor(kPerceptor, QStringLiteral("RETINGR"), curRetencion(base, porcentaje), p_colDatos);
    });
    trap.step([&] {
        QString cp;
        objetos.RecuperarValor(kPerceptor, QStringLiteral("CP"), cp, p_colDatos);
        if (cp == QLatin1String("00000")) objetos.AsignarValor(kPerceptor, QStringLiteral("CP"), QVariant(QString()), p_colDatos);
    });
    trap.step([&] {
        int32_t situacion = 0;
        objetos.RecuperarValor(kPerceptor, QStringLiteral("SITUACION"), situacion, p_colDatos);
        QString descripcion;
        bool correcta = false;
        reglas.booValidarSituacion(lista("SITUACION"), descripcion, correcta, p_strIdioma, situacion, true);
        // An unknown situation blanks the description, so that the text of an earlier one does not
        // remain.
        objetos.AsignarValor(kPerceptor, QStringLiteral("SITUACION_DES"), QVariant(correcta ? descripcion : QString()),
                             p_colDatos);
    });
    trap.step([&] {
        QString provincia, municipio, codigo;
        objetos.RecuperarValor(kPerceptor, QStringLiteral("DESC_PROV_ARREN"), provincia, p_colDatos);
        objetos.RecuperarValor(kPerceptor, QStringLiteral("MUNICIPIO"), municipio, p_colDatos);
        objetos.RecuperarValor(kPerceptor, QStringLiteral("MUNICIPIO_COD"), codigo, p_colDatos);
        // The code is looked up from the names only when it is missing; one already present is
        // kept without comparing it with them. The province comes first because the municipality
        // is searched within its code.
        if (codigo == QLatin1String("00000") || codigo.isEmpty()) {
            QString strProv = common::trimBlanks(provincia).toUpper();
            bool correcta = false;
            int32_t codProv = 0;
            reglas.booValidarProvinciaArrendamiento(lista("PROVINCIAS"), strProv, correcta, p_strIdioma, codProv, false);
            if (correcta) {
                QString strMun = common::trimBlanks(municipio).toUpper();
                int32_t codMun = 0;
                bool encontrado = false;
                reglas.booValidarMunicipioArrendamiento(lista("MUNICIPIOS_ESP"), strMun, codProv, encontrado,
                                                        p_strIdioma, codMun, false);
                // Padded to five digits, so 1059 becomes "01059".
                if (encontrado) codigo = QStringLiteral("%1").arg(codMun, 5, 10, QLatin1Char('0'));
            }
        }
        // Catches both a line that came with zeros and was not resolved and a lookup that gave 0;
        // in either case the field is left blank.
        if (codigo == QLatin1String("00000")) codigo.clear();
        objetos.AsignarValor(kPerceptor, QStringLiteral("MUNICIPIO_COD"), QVariant(codigo), p_colDatos);
    });
    return !trap.failed();
}

} // namespace records
