// The loading of a return's records into its objects, with the checks of
// its box records, and the completion of its bank data.

#include "form115/clsMI115.h"

#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"
#include "printservices/ClsGestorErrores.h"
#include "shared/Partidas.h"
#include "validation/clsIBAN.h"


namespace form115 {

using common::Coleccion;
using common::ColeccionPtr;
using common::StepTrap;

namespace {

using pmshared::Partidas::strPartida2;

ColeccionPtr registroObjeto(Coleccion& colValores, const QString& objeto)
{
    const ColeccionPtr r = colValores.item(objeto).value<ColeccionPtr>();
    if (!r) throw common::RunTimeError(common::rterr::TypeMismatch);
    return r;
}

} // namespace

bool clsMI115::booCargarRegistrosDeclaracion(QStringList& p_colRegistros, Coleccion& p_colValores,
                                             const QString& p_strReferencia)
{
    StepTrap trap(QStringLiteral("Cargar Declaración"));
    bool fallo = false;
    bool topes = false;
    bool cajas = false;
    bool booR03 = false;
    bool booRA3 = false;
    bool bancarios = false;
    QStringList pendientes;

    while (!p_colRegistros.isEmpty() && !fallo) {
        const QString registro = p_colRegistros.first();
        trap.step([&] {
            const QString tipo = strTipoRegistro(registro);
            if (tipo.startsWith(u'R')) {
                if (tipo.left(3) == QLatin1String("R03")) booR03 = true;
                if (tipo.left(3) == QLatin1String("RA3")) booRA3 = true;
                if (booR03 && booRA3) {
                    // A return names its account once: as an account or as an IBAN.
                    fallo = true;
                    EscribirHallazgo(QStringLiteral("177"), QStringLiteral("GRV"),
                                     strMensaje(QStringLiteral("177"), QStringLiteral("GRV")), p_strReferencia);
                    return;
                }
                Coleccion mapa;
                objProcesadorFicheros->booFTO_MAP(registro, mapa);
                while (mapa.count() > 0 && !fallo) {
                    const ColeccionPtr entrada = mapa.item(1).value<ColeccionPtr>();
                    if (entrada
                        && !booAsignarFIC_DEC(entrada->item(QStringLiteral("OBJETO")).toString(),
                                              entrada->item(QStringLiteral("PROPIEDAD")).toString(),
                                              entrada->item(QStringLiteral("VALOR")).toString(), p_colValores))
                        fallo = true;
                    mapa.remove(1);
                }
                if (!fallo && !bancarios && (booR03 || booRA3)) {
                    if (!booCompletarDatosBancarios(booR03, booRA3, p_colValores))
                        fallo = true;
                    else
                        bancarios = true;
                }
            } else if (tipo.startsWith(u'P')) {
                Coleccion campos;
                objProcesadorFicheros->booFTO_COL(registro, campos);
                const QString tipoCaja = campos.count() >= 1 ? campos.item(1).toString() : QString();
                const QString partida = campos.count() >= 2 ? campos.item(2).toString() : QString();
                QString valor;
                for (int i = 3; i <= campos.count(); ++i) valor += campos.item(i).toString();

                QString objeto, propiedad;
                const int32_t numero = int32_t(common::Val(partida));
                if (!objGestorObjetos->booObtenerObjetoyPropiedadPorPartida(numero, objeto, propiedad)) {
                    fallo = true;
                    EscribirHallazgo(QStringLiteral("158"), QStringLiteral("GRV"),
                                     strMensaje(QStringLiteral("148"), QStringLiteral("GRV"))
                                         + strMensaje(QStringLiteral("158"), QStringLiteral("GRV")) + strPartida2(partida),
                                     p_strReferencia);
                    return;
                }
                const QString externo = common::trimBlanks(objGestorObjetos->strTipoExterno(objeto, propiedad));
                if (!booValidarLongitudPartidas(valor, tipoCaja, partida, p_strReferencia)) {
                    cajas = true;
                    fallo = true;
                }
                valor = strConvertirValorFIC(tipoCaja, valor);
                if (!booValidarTipoPartidas(tipoCaja, partida, externo, pendientes)) {
                    cajas = true;
                    fallo = true;
                }
                if (!fallo) {
                    if (!booValidarTopesPartidas(objeto, propiedad, partida, valor, tipoCaja, pendientes))
                        topes = true;  // not stored; the next records still load
                    else if (!booAsignarFIC_DEC(objeto, propiedad, valor, p_colValores))
                        fallo = true;
                }
            }
        });
        if (trap.failed()) fallo = true;
        p_colRegistros.removeFirst();
    }
    if (topes || cajas) {
        for (const QString& pendiente : pendientes) {
            trap.step([&] {
                EscribirHallazgo(QStringLiteral("148"), QStringLiteral("GRV"),
                                 strMensaje(QStringLiteral("148"), QStringLiteral("GRV")) + u' ' + pendiente,
                                 p_strReferencia);
            });
        }
        fallo = true;
    }
    return !fallo && !trap.failed();
}

bool clsMI115::booAsignarFIC_DEC(const QString& p_strObjeto, const QString& p_strPropiedad, const QString& p_strValor,
                                 Coleccion& p_colValores)
{
    return pmshared::Partidas::booAsignarFIC_DEC(*objGestorObjetos, p_strObjeto, p_strPropiedad, p_strValor, p_colValores,
                                                 QStringLiteral("Asignar FIC_MEM"));
}

QString clsMI115::strConvertirValorFIC(const QString& p_strTipo, const QString& p_strValor) const
{
    return pmshared::Partidas::strConvertirValorFIC(p_strTipo, p_strValor, QStringLiteral("Convertir valor FIC"));
}

bool clsMI115::booValidarLongitudPartidas(const QString& p_strValor, const QString& p_strTipo,
                                          const QString& p_strPartida, const QString& p_strReferencia)
{
    StepTrap trap(QStringLiteral("Validar longitud Partidas"));
    bool correcto = true;
    trap.step([&] {
        int esperada = 0;
        QString tipoHallazgo;
        pmshared::Partidas::booLongitudTipo(p_strTipo, esperada, tipoHallazgo);
        if (p_strValor.size() == esperada) return;
        const QString codigo = tipoHallazgo == QLatin1String("GRV") ? QStringLiteral("162") : QStringLiteral("163");
        EscribirHallazgo(codigo, tipoHallazgo,
                         strMensaje(codigo, tipoHallazgo) + u' ' + p_strPartida + QStringLiteral(" (") + p_strTipo + u'-'
                             + QString::number(esperada) + u')',
                         p_strReferencia);
        if (tipoHallazgo == QLatin1String("GRV")) correcto = false;
    });
    return correcto && !trap.failed();
}

bool clsMI115::booValidarTipoPartidas(const QString& p_strTipo, const QString& p_strPartida,
                                      const QString& p_strTipoExterno, QStringList& p_colMensajes)
{
    StepTrap trap(QStringLiteral("Validar Tipo Partidas"));
    bool correcto = true;
    trap.step([&] {
        const QString partida = QString::number(qlonglong(common::Val(p_strPartida)));
        if (p_strTipo == p_strTipoExterno) return;
        p_colMensajes << strMensaje(QStringLiteral("161"), QStringLiteral("GRV")) + strPartida2(partida) + u' ' + p_strTipo;
        correcto = false;
    });
    return correcto && !trap.failed();
}

bool clsMI115::booValidarTopesPartidas(const QString& p_strObjeto, const QString& p_strPropiedad,
                                       const QString& p_strPartida, const QString& p_strValor, const QString& p_strTipo,
                                       QStringList& p_colMensajes)
{
    StepTrap trap(QStringLiteral("Validar Topes Importes"));
    bool correcto = true;
    trap.step([&] {
        const QString tipo = common::trimBlanks(p_strTipo).toUpper();
        const int32_t n = objGestorObjetos->lngNumero(p_strObjeto, p_strPropiedad);
        if (pmshared::Partidas::booDentroTope(tipo, n, p_strValor)) return;
        const QString codigo = tipo == QLatin1String("P00IM") ? QStringLiteral("157") : QStringLiteral("159");
        p_colMensajes << strMensaje(codigo, QStringLiteral("GRV")) + strPartida2(p_strPartida);
        correcto = false;
    });
    return correcto && !trap.failed();
}

// --- Bank data ----------------------------------------------------------------------------------

bool clsMI115::booCompletarDatosBancarios(bool p_booCuenta, bool p_booIBAN, Coleccion& p_colValores)
{
    StepTrap trap(QStringLiteral("booCompletarDatosBancarios"));
    bool fallo = false;
    const QString DEC115 = QStringLiteral("DEC115");
    const QString DECLARANTE = QStringLiteral("DECLARANTE");
    auto leer = [&](const QString& objeto, const QString& propiedad) {
        QString valor;
        trap.step([&] { objGestorObjetos->RecuperarValor(objeto, propiedad, valor, *registroObjeto(p_colValores, objeto)); });
        return valor;
    };
    auto escribir = [&](const QString& objeto, const QString& propiedad, const QString& valor) {
        if (!trap.step([&] {
                objGestorObjetos->AsignarValor(objeto, propiedad, valor, *registroObjeto(p_colValores, objeto));
            }))
            fallo = true;
    };

    if (p_booCuenta) {
        const QString cuenta = leer(DEC115, QStringLiteral("ENTIDAD")) + leer(DEC115, QStringLiteral("SUCURSAL"))
                               + leer(DEC115, QStringLiteral("DC")) + leer(DEC115, QStringLiteral("CUENTA"));
        QString iban;
        trap.step([&] {
            validation::clsIBAN calculo;
            QString dc4;
            if (calculo.booCalcularDC4_Spain(cuenta, dc4))
                iban = dc4 + cuenta;
            else
                fallo = true;
        });
        if (trap.failed()) fallo = true;
        if (iban.size() == 24 && !fallo) {
            for (int i = 1; i <= 6 && !fallo; ++i)
                escribir(DECLARANTE, QStringLiteral("CODIBAN_%1").arg(i), i == 1 ? iban.mid(2, 2) : iban.mid(4 * i - 4, 4));
            if (!fallo) escribir(DECLARANTE, QStringLiteral("CODIBAN"), iban);
        }
    }
    if (p_booIBAN) {
        QString iban = QStringLiteral("ES");
        for (int i = 1; i <= 6; ++i) iban += leer(DECLARANTE, QStringLiteral("CODIBAN_%1").arg(i));
        if (trap.failed()) fallo = true;
        if (common::trimBlanks(iban).size() == 24 && !fallo) {
            // Stored trimmed: a blank at the end of the last part is no part
            // of the IBAN.
            escribir(DECLARANTE, QStringLiteral("CODIBAN"), common::trimBlanks(iban));
            if (!fallo) escribir(DEC115, QStringLiteral("ENTIDAD"), iban.mid(4, 4));
            if (!fallo) escribir(DEC115, QStringLiteral("SUCURSAL"), iban.mid(8, 4));
            if (!fallo) escribir(DEC115, QStringLiteral("DC"), iban.mid(12, 2));
            if (!fallo) escribir(DEC115, QStringLiteral("CUENTA"), iban.mid(14, 10));
        }
    }
    return !fallo && !trap.failed();
}

QString clsMI115::strParteIBAN(const QString& p_strIBANCompleto, int32_t p_lngParte, bool p_booEntrada) const
{
    const qsizetype n = p_strIBANCompleto.size();
    switch (p_lngParte) {
    case 1:
        return n >= 4 ? (p_booEntrada ? p_strIBANCompleto.mid(2, 2) : p_strIBANCompleto.left(4)) : QString();
    case 2:
        return n >= 8 ? p_strIBANCompleto.mid(4, 4) : QString();
    case 3:
        return n >= 12 ? p_strIBANCompleto.mid(8, 4) : QString();
    case 4:
        return n >= 16 ? p_strIBANCompleto.mid(12, 4) : QString();
    case 5:
        return n >= 20 ? p_strIBANCompleto.mid(16, 4) : QString();
    case 6:
        return n == 24 ? p_strIBANCompleto.mid(20, 4) : QString();
    default:
        return QString();
    }
}

} // namespace form115
