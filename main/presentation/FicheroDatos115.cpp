/*
 * Builds the block of records of one form-115 return in memory and appends it to the data file in
 * a single call. booCrearFichero115 drives the work: it picks and checks the account, stores the
 * footer, gathers the file values of the three records, turns them into record texts, adds the box
 * records and hands the list to booGuardarRegistros, which the form-180 file shares. The footer
 * has to be stored before the values are gathered, because they are taken from the same record.
 * Errors raised inside a step end as a false result, and nothing reaches the file before that last
 * call.
 */
#include "presentation/FicheroDatos115.h"

#include "presentation/FicheroDatos180.h"

#include "shell/ConsultasRegistros.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"

#include "common/Currency.h"
#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "submission/FormaPago.h"
#include "validation/clsIBAN.h"

namespace presentation {

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using common::RunTimeError;

namespace {

// The IBAN finding of the declarant rules ("Código IBAN incorrecto.").
constexpr int32_t kHallazgoIBAN = 41;

// A missing entry and a null pointer raise the same error, so callers may use the result without
// testing it. Because it throws, it is called inside a trap step.
ColeccionPtr objeto(const Coleccion& objetos, const QString& nombre)
{
    const QVariant* v = objetos.find(nombre);
    const ColeccionPtr r = v ? v->value<ColeccionPtr>() : ColeccionPtr();
    if (!r) throw RunTimeError(common::rterr::ElementNotFound, QStringLiteral("Falta el objeto ") + nombre);
    return r;
}

QString texto(const Coleccion& r, const QString& clave)
{
    const QVariant* v = r.find(clave);
    return v ? v->toString() : QString();
}

// Removes plain spaces and raises the letters to capitals, so "es91 2100" and "ES912100" are
// treated as the same account text.
QString sinBlancos(QString s)
{
    s.remove(QLatin1Char(' '));
    return s.toUpper();
}

} // namespace

// The five-character type is tried first because the box records share their first three: "P00IM",
// "P00N0" and "P00P2" would all shorten to "P00". A text that starts with "R01" finds no
// five-character layout and falls through to the second try. An unknown type leaves its first
// three characters in p_strTipo and gives 0, which strRechazoRegistro treats as a refusal.
int lngLongitudRegistro115(const formats::clsProcesadorFicheros& p_objFormatos, const QString& p_strTexto,
                           QString& p_strTipo)
{
    for (int n : {5, 3}) {
        p_strTipo = p_strTexto.left(n);
        if (const formats::FormatoPtr* f = p_objFormatos.colFormatos().find(p_strTipo); f && *f)
            return int((*f)->lnglongitud());
    }
    p_strTipo = p_strTexto.left(3);
    return 0;
}

// Parts are numbered from 1 in strParteIBAN but from 0 in the returned list, so part i stands at
// index i - 1. The flag changes the first group: "ES91" becomes "91".
QStringList colPartesIBAN(const QString& p_strIBAN, bool p_booSoloDC)
{
    QStringList partes;
    for (int i = 1; i <= 6; ++i) partes << shell::TRV180_MAIN::strParteIBAN(p_strIBAN, i, p_booSoloDC);
    return partes;
}

// The length is tested after the blanks are gone and before the check digits, so a foreign or cut
// IBAN is refused without running the account check.
bool booIBANValido(const QString& p_strIBAN)
{
    const QString iban = sinBlancos(p_strIBAN);
    return iban.size() == 24 && validation::clsIBAN().booValidarCCC_IBAN(iban);
}

// The context is held by reference and must outlive this object; the language is a copy.
clsFicheroDatos115::clsFicheroDatos115(shell::Contexto& p_ctx, const QString& p_strIdioma)
    : ctx(p_ctx), strIdioma(p_strIdioma)
{
}

// Blanks are taken out first, as an IBAN typed in groups would otherwise be cut at the wrong
// places.
QString clsFicheroDatos115::strPiePagina(const QString& p_strIBAN) const
{
    return shell::TRV180_MAIN::strObtenerMensaje(ctx, QStringLiteral("IMP"), 1, strIdioma) + QStringLiteral("  ") +
           colPartesIBAN(sinBlancos(p_strIBAN), false).join(QLatin1Char('-'));
}

// A missing record also answers false, just like a record without an account. In
// booCrearFichero115 this does not let an incomplete return through: booCargarMAC115 needs all
// three records and stops it afterwards.
bool clsFicheroDatos115::booHayDatosBancarios(const Coleccion& p_colObjetos, const QString& p_strObjeto)
{
    common::StepTrap trap(QStringLiteral("Datos Bancarios"));
    bool hay = false;
    trap.step([&] {
        const ColeccionPtr r = objeto(p_colObjetos, p_strObjeto);
        hay = submission::booEsDomiciliacion(texto(*r, QStringLiteral("ENTIDAD")), texto(*r, QStringLiteral("SUCURSAL")),
                                             texto(*r, QStringLiteral("DIGCONTROL")),
                                             texto(*r, QStringLiteral("NUMCUENTA")),
                                             texto(*r, QStringLiteral("CODIBAN")));
    });
    return hay && !trap.failed();
}

// Each record has a step of its own, so a failure in one does not keep the next from being tried.
// One failure is enough for a false result, and p_colMAC may then be partly filled.
bool clsFicheroDatos115::booCargarMAC115(const Coleccion& p_colObjetos, Coleccion& p_colMAC)
{
    common::StepTrap trap(QStringLiteral("Cargar MAC"));
    bool ok = true;
    for (const QString& nombre : {kObjDec115, kObjDeclarante115, kObjOtros115}) {
        trap.step([&] {
            if (!ctx.objGestorObjetos) throw RunTimeError(91);
            if (!ctx.objGestorObjetos->booObtenerMAC_FIC(*objeto(p_colObjetos, nombre), nombre, p_colMAC, false))
                ok = false;
        });
    }
    return ok && !trap.failed();
}

// Walks the definition of the object, not the record, so the box order does not depend on how the
// record was filled. Inside the step a plain return means "go on to the next property". On false,
// p_colRegistros may already hold some lines and must be discarded.
bool clsFicheroDatos115::booRecuperarPartidas(const QString& p_strObjeto, const Coleccion& p_colObjetos,
                                              Coleccion& p_colRegistros)
{
    common::StepTrap trap(QStringLiteral("Recuperar partidas"));
    if (!ctx.objGestorObjetos || !ctx.objProcesadorFicheros115) {
        trap.step([] { throw RunTimeError(91); });
        return false;
    }
    const objects::clsgestorObjetos& objetos = *ctx.objGestorObjetos;
    const formats::clsProcesadorFicheros& formatos = *ctx.objProcesadorFicheros115;
    ColeccionPtr registro;
    if (!trap.step([&] { registro = objeto(p_colObjetos, p_strObjeto); })) return false;
    Coleccion propiedades;
    objetos.ObtenerListaPropiedades(p_strObjeto, propiedades);
    bool ok = true;
    for (const auto& p : propiedades) {
        const QString propiedad = p.value.toString();
        trap.step([&] {
            // A property without a positive box number is not a box and gives no record.
            const int32_t partida = objetos.lngPartida(p_strObjeto, propiedad);
            if (partida <= 0) return;
            const QString tipoDato = objetos.strTipoDato(p_strObjeto, propiedad);
            Coleccion valores;
            QString tipoRegistro;
            if (tipoDato == QLatin1String("IMPORTE")) {
                Currency importe;
                // The amount travels as whole cents with the sign as a value of its own: -12.50
                // becomes -1250, then "-" and 1250. The sign is read before the amount is turned
                // positive.
                objetos.RecuperarValor(p_strObjeto, propiedad, importe, *registro);
                if (importe == Currency()) return;
                Currency centimos = importe * int64_t(100);
                const bool negativo = centimos < Currency();
                if (negativo) centimos = -centimos;
                tipoRegistro = QStringLiteral("P00IM");
                valores.add(tipoRegistro);
                valores.add(QVariant::fromValue<qint32>(partida));
                valores.add(negativo ? QStringLiteral("-") : QStringLiteral("+"));
                valores.add(FCC::strConvCurMEM_FIC(centimos, 0));
            } else if (tipoDato == QLatin1String("ENTERO")) {
                qint32 numero = 0;
                objetos.RecuperarValor(p_strObjeto, propiedad, numero, *registro);
                if (numero <= 0) return;
                tipoRegistro = QStringLiteral("P00N0");
                valores.add(tipoRegistro);
                valores.add(QVariant::fromValue<qint32>(partida));
                valores.add(QStringLiteral("+"));
                valores.add(QVariant::fromValue<qint32>(numero));
            } else if (tipoDato == QLatin1String("PORCENTAJE")) {
                Currency porcentaje;
                objetos.RecuperarValor(p_strObjeto, propiedad, porcentaje, *registro);
                if (porcentaje == Currency()) return;
                // The text ends in a separator and two decimals, so cutting three characters
                // leaves the whole part: 21.00 gives "21", padded to "021", then "." and "00". For
                // -3.50 the sign is taken off before padding, which gives "-03", "." and "50".
                const QString t = FCC::strConvCurMEM_FIC(porcentaje, 2);
                // The whole part fills its three places with zeros after
                // the sign ("021", "-03"), as the module reads the value.
                QString entero = t.left(t.size() - 3);
                const bool negativo = entero.startsWith(QLatin1Char('-'));
                if (negativo) entero.remove(0, 1);
                entero = negativo ? QStringLiteral("-") + entero.rightJustified(2, QLatin1Char('0'))
                                  : entero.rightJustified(3, QLatin1Char('0'));
                tipoRegistro = QStringLiteral("P00P2");
                valores.add(tipoRegistro);
                valores.add(QVariant::fromValue<qint32>(partida));
                valores.add(entero);
                valores.add(QStringLiteral("."));
                valores.add(t.right(2));
            } else {
                // A box of any other data type is passed over without a finding or an error.
                return;
            }
            const QString linea = formatos.strCOL_FTO(tipoRegistro, valores);
            // An empty line means that the layout could not build the record. The result turns
            // false, but the remaining boxes are still tried.
            if (linea.isEmpty()) {
                ok = false;
                return;
            }
            p_colRegistros.add(linea);
        });
    }
    return ok && !trap.failed();
}

bool clsFicheroDatos115::booCrearFichero115(Coleccion& p_colObjetos, const QString& p_strFichero,
                                            const QString& p_strTipo, messages::clsListaErrores& p_objHallazgos,
                                            bool& p_booHallazgos)
{
    common::StepTrap trap(QStringLiteral("Crear Fichero"));
    if (!ctx.objGestorObjetos || !ctx.objProcesadorFicheros115) {
        trap.step([] { throw RunTimeError(91); });
        return false;
    }
    const objects::clsgestorObjetos& objetos = *ctx.objGestorObjetos;
    const formats::clsProcesadorFicheros& formatos = *ctx.objProcesadorFicheros115;
    Coleccion mac;
    Coleccion registros;
    bool ok = true;

    // The account the return goes with: in an Internet file the return's
    // own as the run confirmed it (never reloaded here, so the stored bank
    // data decide nothing the user did not accept), otherwise the
    // declarant's.
    const QString banco = p_strTipo == QLatin1String("I") ? kObjDec115 : kObjDeclarante115;
    // Asked once and kept: the footer and the "RA3" record must follow the same answer.
    const bool hayBanco = booHayDatosBancarios(p_colObjetos, banco);
    QString iban;
    ok = trap.step([&] {
        ColeccionPtr otros = objeto(p_colObjetos, kObjOtros115);
        QString pie;
        if (hayBanco) {
            iban = sinBlancos(texto(*objeto(p_colObjetos, banco), QStringLiteral("CODIBAN")));
            if (!booIBANValido(iban)) {
                // The file would carry a cut account: the user mends it.
                p_objHallazgos.booAgregarError(kHallazgoIBAN, banco, 0, QStringLiteral("CODIBAN"), QString(), 0, 0,
                                               iban);
                p_booHallazgos = true;
                ok = false;
                return;
            }
            pie = strPiePagina(iban);
        }
        // The footer is stored even when it is empty, so one left by an earlier account does not
        // stay in the record. The pointer leads to the record held in p_colObjetos, which is where
        // booCargarMAC115 reads it next.
        objetos.AsignarValor(kObjOtros115, QStringLiteral("PIE_PAG"), QVariant(pie), *otros);
    }) && ok;
    if (!ok) return false;

    // Nothing of the return is written unless every record was built.
    if (!booCargarMAC115(p_colObjetos, mac)) return false;
    // An empty text only lowers ok; the texts after it are still built, and the test after the
    // step stops the return.
    auto construir = [&](const QString& tipo) {
        const QString r = formatos.strGenerarRegistro(tipo, mac);
        if (r.isEmpty()) ok = false;
        return r;
    };
    // The step stands to the left of "&& ok" on purpose: it runs first and may lower ok, which is
    // read afterwards. Swapped, a record that could not be built would go unnoticed.
    ok = trap.step([&] {
        registros.add(construir(QStringLiteral("R01")));
        // "R02" goes only when it holds an address: more than its type, and
        // more than the zeros of its empty numeric fields.
        const QString r02 = construir(QStringLiteral("R02"));
        if (r02.trimmed().size() > 3 && r02 != formatos.strGenerarRegistroValDefecto(QStringLiteral("R02")))
            registros.add(r02);
        if (hayBanco) {
            // The six counters come from the definition of DECLARANTE even when the account is the
            // return's own. Each value that booCargarMAC115 loaded under "K_<counter>" is replaced
            // by the matching part of the checked IBAN. This happens after "R01" and "R02" are
            // built, so only "RA3" and the records that follow see the new parts.
            const QStringList partes = colPartesIBAN(iban, true);
            for (int i = 1; i <= 6; ++i) {
                const int32_t contador = objetos.lngContador(kObjDeclarante115, QStringLiteral("CODIBAN_%1").arg(i));
                const QString clave = QStringLiteral("K_%1").arg(contador);
                if (contador <= 0 || !mac.remove(clave))
                    throw RunTimeError(common::rterr::ElementNotFound,
                                       QStringLiteral("No se encuentra la parte %1 del IBAN (%2).").arg(i).arg(clave));
                mac.add(partes.at(i - 1), clave);
            }
            registros.add(construir(QStringLiteral("RA3")));
        }
        for (const char* tipo : {"R04", "R05", "R06"}) registros.add(construir(QString::fromLatin1(tipo)));
    }) && ok;
    if (!ok) return false;
    // Boxes are taken from DEC_115 alone and follow "R06".
    if (!booRecuperarPartidas(kObjDec115, p_colObjetos, registros)) return false;
    const QVariant* v = p_colObjetos.find(kObjDeclarante115);
    const ColeccionPtr declarante = v ? v->value<ColeccionPtr>() : ColeccionPtr();
    // Appends, so the block stands after the returns already written. The declarant is handed over
    // only to name the return if a record is refused.
    return booGuardarRegistros(
        p_strFichero, registros, false,
        [&formatos](const QString& t, QString& tipo) { return lngLongitudRegistro115(formatos, t, tipo); }, &formatos,
        declarante.get());
}

} // namespace presentation
