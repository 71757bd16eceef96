/*
 * Shared base of the print modules: it checks a return's records, loads their values into a
 * collection and writes what it finds to the error file. booCargarRegistros is the centre; it
 * takes records from the front of the list, lets the booValidar methods judge length, type and
 * limits, and stores through booAsignarFIC_DEC. Findings go out through EscribirHallazgo with
 * texts from strMensaje. The managers are shared by the methods and, apart from the check in
 * strMensaje, are used without a null test, so they must be set before any check or load.
 * Differences between modules come in through ReglasCarga.
 */
#include "platform/TextLanguage.h"
#include "shared/clsMIBase.h"

#include "shared/Condiciones.h"
#include "shared/Partidas.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "formats/ClsFormato.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"

namespace pmshared {

using common::Coleccion;
using common::ColeccionPtr;
using common::StepTrap;
using Partidas::strPartida2;

QString clsMIBase::strMensaje(const QString& strCodigo, const QString& strTipo) const
{
    // Without the message or parameter manager the text is simply empty, so a finding can still be
    // written with its code. The language is read from the parameters on each call and follows a
    // later change.
    if (!objGestorMensajes || !objGestorParametros) return QString();
    return objGestorMensajes->strMensaje(strCodigo, strTipo, objGestorParametros->strParametro(QStringLiteral("IDIOMA")));
}

QString clsMIBase::strTipoRegistro(const QString& strRegistro) const
{
    // The type steers the loading: booCargarRegistros treats a type beginning with "R" as a header
    // and one beginning with "P" as a box.
    return objProcesadorFicheros->strFTO_ExtraerCampo(strRegistro, QStringLiteral("TIPO_REG"), QString(), 0, QString());
}

void clsMIBase::EscribirHallazgo(const QString& strCodigo, const QString& strTipo, const QString& strDescripcion,
                                 const QString& strReferencia)
{
    // Each finding is filed under the declaration in process at this moment, so that number must
    // be set before the checks run.
    objGestorErrores->booActualizarFicheroErrores(m_lngNumeroDeclaracionProceso, strCodigo, strTipo, strDescripcion,
                                                  strReferencia);
}

QString clsMIBase::strReferenciaDeclaracion(const QStringList& p_colRegistros, const QString& p_strTipo,
                                            const QString& p_strCampo) const
{
    StepTrap trap{QString()};
    QString resultado;
    for (const QString& registro : p_colRegistros) {
        bool encontrado = false;
        trap.step([&] {
            if (strTipoRegistro(registro) != p_strTipo) return;
            // Set before the field is read: if the reading fails, the search still ends at this
            // record and the result is empty. A record whose type cannot be read is passed over
            // and the next one is tried.
            encontrado = true;
            resultado = objProcesadorFicheros->strFTO_ExtraerCampo(registro, p_strCampo, QString(), 0, QString());
        });
        if (encontrado) break;
    }
    return resultado;
}

bool clsMIBase::booComprobarFormatoRegistros(const QStringList& p_colRegistros, const QString& p_strReferencia)
{
    StepTrap trap(platform::textIn(QStringLiteral("Comprobar formato registros"),
                                   QStringLiteral("Erregistroen formatua egiaztatu")));
    bool correcto = true;
    for (const QString& registro : p_colRegistros) {
        // Each record is its own step, so one that fails does not stop the check of the others,
        // though it does make the result false.
        trap.step([&] {
            Coleccion faltas;
            if (objProcesadorFicheros->booVerificarRegistro(registro, faltas, true)) return;
            correcto = false;
            // One record can give several findings, one for each fault the processor lists.
            for (const auto& f : faltas)
                EscribirHallazgo(QStringLiteral("050"), QStringLiteral("GRV"), f.value.toString(), p_strReferencia);
        });
    }
    return correcto && !trap.failed();
}

bool clsMIBase::booComprobarLongitudRegistros(const QStringList& p_colRegistros, const QStringList& p_colTipos,
                                              const QString& p_strReferencia)
{
    StepTrap trap(platform::textIn(QStringLiteral("Comprobar formato registros"),
                                   QStringLiteral("Erregistroen formatua egiaztatu")));
    bool correcto = true;
    for (const QString& registro : p_colRegistros) {
        trap.step([&] {
            const QString tipo =
                objProcesadorFicheros->strFTO_ExtraerCampo(registro, QStringLiteral("TIPO_REG"), QString(), 0, QString());
            if (!p_colTipos.contains(tipo)) return;
            const formats::FormatoPtr formato = objProcesadorFicheros->objFormato(registro);
            // A record with no known format, or whose format states no positive length, has
            // nothing to be measured against and passes here.
            if (!formato || formato->lnglongitud() <= 0 || registro.size() == formato->lnglongitud()) return;
            correcto = false;
            // The arguments fill the places in order: type, actual length, expected length. A
            // record of 480 characters whose format says 500 reads "480 caracteres de 500".
            EscribirHallazgo(QStringLiteral("050"), QStringLiteral("GRV"),
                             platform::textIn(QStringLiteral("Longitud de registro incorrecta (Tipo de registro %1): %2 caracteres de %3"),
                                              QStringLiteral("Erregistroaren luzera okerra (Erregistro-mota %1): %2 karaktere %3 beharrean"))
                                 .arg(tipo)
                                 .arg(registro.size())
                                 .arg(formato->lnglongitud()),
                             p_strReferencia);
        });
    }
    return correcto && !trap.failed();
}

// --- Record conditions ----------------------------------------------------------------------

bool clsMIBase::booAnadirCondicion(const QString& p_strTipo, int32_t p_lngPosicion, int32_t p_lngCantidad,
                                   const QString& p_strMensajeFalta, const QString& p_strMensajeCantidad,
                                   Coleccion& p_colCondiciones)
{
    StepTrap trap(platform::textIn(QStringLiteral("Añadir Condición"), QStringLiteral("Baldintza gehitu")));
    // The result is false only when adding the condition raised an error; whether the records meet
    // it is decided later, in booComprobarCondiciones.
    trap.step([&] {
        Condiciones::Anadir(p_colCondiciones, p_strTipo, p_lngPosicion, p_lngCantidad, p_strMensajeFalta,
                            p_strMensajeCantidad);
    });
    return !trap.failed();
}

bool clsMIBase::booComprobarCondiciones(const QStringList& p_colRegistros, const Coleccion& p_colCondiciones,
                                        const QString& p_strTitulo, const QString& p_strTras148,
                                        const QString& p_strReferencia)
{
    // The conditions do not know the record layout or the error file: the first function tells
    // them a record's type, the second turns each unmet condition into a "148" finding with the
    // general message in front.
    return Condiciones::booComprobar(
        p_colCondiciones, p_colRegistros, [&](const QString& r) { return strTipoRegistro(r); }, p_strTitulo,
        [&](const QString& mensaje) {
            EscribirHallazgo(QStringLiteral("148"), QStringLiteral("GRV"),
                             strMensaje(QStringLiteral("148"), QStringLiteral("GRV")) + p_strTras148 + mensaje,
                             p_strReferencia);
        });
}

// --- Loading the records ----------------------------------------------------------------------

bool clsMIBase::booCargarRegistros(QStringList& p_colRegistros, Coleccion& p_colValores, const ReglasCarga& p_reglas)
{
    StepTrap trap(p_reglas.strTitulo);
    // Three kinds of trouble are told apart. fallo stops the loop, topes marks a value over its
    // limit and lets the loading go on, and cajas marks box faults that also set fallo.
    bool fallo = false;
    bool topes = false;
    bool cajas = false;
    // Messages of the type and limit checks wait here and are written together after the loop.
    QStringList pendientes;
    auto convertir = [&](const QString& tipoCaja, const QString& valor) {
        return Partidas::strConvertirValorFIC(tipoCaja, valor, p_reglas.strTituloConvertir);
    };

    // The caller's list is consumed: it is empty after a full load, while an early stop leaves the
    // records not yet reached. Values stored before a failure stay in p_colValores, so a false
    // result can come with a partly filled collection.
    while (!p_colRegistros.isEmpty() && !fallo) {
        const QString registro = p_colRegistros.first();
        trap.step([&] {
            const QString tipo = strTipoRegistro(registro);
            if (tipo.startsWith(u'R')) {
                // The module may refuse the header by its type before any of its values is stored;
                // an unset function lets it through.
                if (p_reglas.fnAntesCabecera && !p_reglas.fnAntesCabecera(tipo)) {
                    fallo = true;
                    return;
                }
                Coleccion mapa;
                objProcesadorFicheros->booFTO_MAP(registro, mapa);
                // The map is used up from the front, and its positions start at 1. An entry that
                // is not a collection is skipped, and removing it in any case keeps the loop
                // moving.
                while (mapa.count() > 0 && !fallo) {
                    const ColeccionPtr entrada = mapa.item(1).value<ColeccionPtr>();
                    if (entrada
                        && !booAsignarFIC_DEC(entrada->item(QStringLiteral("OBJETO")).toString(),
                                              entrada->item(QStringLiteral("PROPIEDAD")).toString(),
                                              entrada->item(QStringLiteral("VALOR")).toString(), p_colValores,
                                              p_reglas.strTituloFIC_DEC))
                        fallo = true;
                    mapa.remove(1);
                }
                // Runs once the header's values are stored, so the module can rely on them, and
                // not at all if storing one failed.
                if (!fallo && p_reglas.fnDespuesCabecera && !p_reglas.fnDespuesCabecera()) fallo = true;
            } else if (tipo.startsWith(u'P')) {
                Coleccion campos;
                objProcesadorFicheros->booFTO_COL(registro, campos);
                const QString tipoCaja = campos.count() >= 1 ? campos.item(1).toString() : QString();
                const QString partida = campos.count() >= 2 ? campos.item(2).toString() : QString();
                QString valor;
                // Field 1 is the box type, field 2 its number, and whatever follows is joined into
                // one value: "A" and "12" give "A12". Missing fields leave empty texts.
                for (int i = 3; i <= campos.count(); ++i) valor += campos.item(i).toString();

                // The length is checked on the raw value in both orders, before conversion can
                // change it. This order stops at a wrong length, before the box number is looked
                // up, so an unknown number is not reported as well.
                if (p_reglas.booLongitudPrimero) {
                    // A box of the wrong length goes no further.
                    if (!booValidarLongitudPartidas(valor, tipoCaja, partida, p_reglas)) {
                        fallo = true;
                        return;
                    }
                    valor = convertir(tipoCaja, valor);
                }
                QString objeto, propiedad;
                // The number is looked up by value, so leading zeros do not matter: "0012" is box
                // 12.
                const int32_t numero = int32_t(common::Val(partida));
                if (!objGestorObjetos->booObtenerObjetoyPropiedadPorPartida(numero, objeto, propiedad)) {
                    fallo = true;
                    // Written at once, not queued. The finding carries code "158", but its text
                    // opens with the general "148" message and then adds the "158" one with the
                    // box number.
                    EscribirHallazgo(QStringLiteral("158"), QStringLiteral("GRV"),
                                     strMensaje(QStringLiteral("148"), QStringLiteral("GRV")) + p_reglas.strTras148
                                         + strMensaje(QStringLiteral("158"), QStringLiteral("GRV"))
                                         + p_reglas.strAntesNumero + strPartida2(partida),
                                     p_reglas.strReferencia);
                    return;
                }
                const QString externo = common::trimBlanks(objGestorObjetos->strTipoExterno(objeto, propiedad));
                // In this order a wrong length does not return: the type is still checked, so both
                // faults of the same box are reported before the loop stops.
                if (!p_reglas.booLongitudPrimero) {
                    if (!booValidarLongitudPartidas(valor, tipoCaja, partida, p_reglas)) {
                        cajas = true;
                        fallo = true;
                    }
                    valor = convertir(tipoCaja, valor);
                }
                if (!booValidarTipoPartidas(tipoCaja, partida, externo, pendientes, p_reglas)) {
                    cajas = true;
                    fallo = true;
                }
                // After a length or type fault the value is neither measured against its limit nor
                // stored.
                if (!fallo) {
                    if (!booValidarTopesPartidas(objeto, propiedad, partida, valor, tipoCaja, pendientes, p_reglas))
                        topes = true; // not stored; the next records still load
                    else if (!booAsignarFIC_DEC(objeto, propiedad, valor, p_colValores, p_reglas.strTituloFIC_DEC))
                        fallo = true;
                }
            }
        });
        // An error caught inside the step is turned into a stop here, since the trap itself only
        // records it.
        if (trap.failed()) fallo = true;
        // Done outside the step, so the record is removed even when its handling failed or
        // returned early.
        p_colRegistros.removeFirst();
    }
    // Runs after the loop so that one pass can report each box over its limit. Setting fallo here
    // is what makes the result false when limits were the only trouble.
    if (topes || cajas) {
        for (const QString& pendiente : pendientes) {
            trap.step([&] {
                EscribirHallazgo(QStringLiteral("148"), QStringLiteral("GRV"),
                                 strMensaje(QStringLiteral("148"), QStringLiteral("GRV")) + p_reglas.strTras148Pendiente
                                     + pendiente,
                                 p_reglas.strReferencia);
            });
        }
        fallo = true;
    }
    return !fallo && !trap.failed();
}

bool clsMIBase::booAsignarFIC_DEC(const QString& p_strObjeto, const QString& p_strPropiedad, const QString& p_strValor,
                                  Coleccion& p_colValores, const QString& p_strTitulo)
{
    return Partidas::booAsignarFIC_DEC(*objGestorObjetos, p_strObjeto, p_strPropiedad, p_strValor, p_colValores,
                                       p_strTitulo);
}

bool clsMIBase::booValidarLongitudPartidas(const QString& p_strValor, const QString& p_strTipo,
                                           const QString& p_strPartida, const ReglasCarga& p_reglas)
{
    StepTrap trap(
        platform::textIn(QStringLiteral("Validar longitud Partidas"), QStringLiteral("Partiden luzera egiaztatu")));
    bool correcto = true;
    trap.step([&] {
        int esperada = 0;
        QString tipoHallazgo;
        // The box type decides both the expected length and how serious a mismatch is.
        Partidas::booLongitudTipo(p_strTipo, esperada, tipoHallazgo);
        if (p_strValor.size() == esperada) return;
        const bool grave = tipoHallazgo == QLatin1String("GRV");
        // Serious and lesser mismatches have separate codes, which each module supplies. Only the
        // serious kind makes the result false; the other is written and the value goes on to be
        // loaded.
        const QString codigo = grave ? p_reglas.strCodigoLongitud : p_reglas.strCodigoLongitudAviso;
        // The text ends with the box, its type and the expected length: box "0012" of type "T"
        // with 10 expected adds " 0012 (T-10)".
        EscribirHallazgo(codigo, tipoHallazgo,
                         strMensaje(codigo, tipoHallazgo) + u' ' + p_strPartida + QStringLiteral(" (") + p_strTipo + u'-'
                             + QString::number(esperada) + u')',
                         p_reglas.strReferencia);
        if (grave) correcto = false;
    });
    return correcto && !trap.failed();
}

bool clsMIBase::booValidarTipoPartidas(const QString& p_strTipo, const QString& p_strPartida,
                                       const QString& p_strTipoExterno, QStringList& p_colMensajes,
                                       const ReglasCarga& p_reglas)
{
    StepTrap trap(platform::textIn(QStringLiteral("Validar Tipo Partidas"), QStringLiteral("Partiden mota egiaztatu")));
    bool correcto = true;
    trap.step([&] {
        // With this rule on, the number is rewritten without leading zeros before it is formatted
        // for the message, "0012" as "12"; the comparison of types does not use it.
        const QString partida =
            p_reglas.booNumeroNormalizado ? QString::number(qlonglong(common::Val(p_strPartida))) : p_strPartida;
        // The comparison is exact, letter case included; booCargarRegistros has already trimmed
        // the external type.
        if (p_strTipo == p_strTipoExterno) return;
        // Only queued: booCargarRegistros writes it once the loop is over.
        p_colMensajes << strMensaje(QStringLiteral("161"), QStringLiteral("GRV")) + p_reglas.strAntesNumero
                             + strPartida2(partida) + u' ' + p_strTipo;
        correcto = false;
    });
    return correcto && !trap.failed();
}

bool clsMIBase::booValidarTopesPartidas(const QString& p_strObjeto, const QString& p_strPropiedad,
                                        const QString& p_strPartida, const QString& p_strValor,
                                        const QString& p_strTipo, QStringList& p_colMensajes,
                                        const ReglasCarga& p_reglas)
{
    StepTrap trap(
        platform::textIn(QStringLiteral("Validar Topes Importes"), QStringLiteral("Zenbatekoen mugak egiaztatu")));
    bool correcto = true;
    trap.step([&] {
        // The type is trimmed and put in capitals here, so both the limit and the choice of code
        // below work on the same form.
        const QString tipo = common::trimBlanks(p_strTipo).toUpper();
        const int32_t n = objGestorObjetos->lngNumero(p_strObjeto, p_strPropiedad);
        // The value arrives already converted, since booCargarRegistros converts it before this
        // call in either order of checks.
        if (Partidas::booDentroTope(tipo, n, p_strValor)) return;
        // Type "P00IM" has its own message, "157"; other types share "159".
        const QString codigo = tipo == QLatin1String("P00IM") ? QStringLiteral("157") : QStringLiteral("159");
        p_colMensajes << strMensaje(codigo, QStringLiteral("GRV")) + p_reglas.strAntesNumero + strPartida2(p_strPartida);
        correcto = false;
    });
    return correcto && !trap.failed();
}

} // namespace pmshared
