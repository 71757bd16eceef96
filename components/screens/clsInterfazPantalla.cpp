#include "screens/clsInterfazPantalla.h"

#include "data/LecturaRegistro.h"

#include "common/Currency.h"
#include "common/FCC.h"
#include "common/FuncionesBasicas.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "objects/clsgestorObjetos.h"
#include "screens/ModControles.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"

#include <QDate>

namespace screens {

using common::Coleccion;
using common::StepTrap;

namespace {

// What a box was given to show, kept on it while its text is the one shown:
// a text the box folds when it is read back (a character outside the
// files' page, one another program stored in bytes that are not UTF-8).
const char* const kTextoMostrado = "zkqTextoMostrado";
const char* const kValorMostrado = "zkqValorMostrado";

} // namespace

void clsInterfazPantalla::RecordarValorMostrado(QObject* p_Control, const QString& p_strTipo, const QVariant& p_Valor)
{
    QString mostrado;
    if (p_Valor.typeId() == QMetaType::QString) ModControles::RecuperarValorControl(p_Control, p_strTipo, mostrado);
    if (p_Valor.typeId() == QMetaType::QString && strPlegarSalvoAdmitidos(mostrado, p_Control) != mostrado) {
        p_Control->setProperty(kTextoMostrado, mostrado);
        p_Control->setProperty(kValorMostrado, p_Valor);
    } else if (p_Control->property(kTextoMostrado).isValid()) {
        p_Control->setProperty(kTextoMostrado, QVariant());
        p_Control->setProperty(kValorMostrado, QVariant());
    }
}

void clsInterfazPantalla::TomarValorLeido(QObject* p_Control, const QString& p_strTipo, Coleccion& p_Registro,
                                          const QString& p_strTabla, const QString& p_strPropiedad,
                                          const QVariant& p_Motor)
{
    if (!data::booTextoIlegible(p_Motor)) return;
    const QString texto = p_Motor.toString();
    RecordarValorMostrado(p_Control, p_strTipo, texto);
    data::LecturaRegistro::Anotar(p_Registro, p_strTabla, p_strPropiedad, p_Motor, texto);
}

std::optional<QVariant> clsInterfazPantalla::valorMostradoSinCambios(QObject* p_Control, const QString& p_strTexto)
{
    const QVariant mostrado = p_Control->property(kTextoMostrado);
    if (!mostrado.isValid() || mostrado.toString() != p_strTexto) return std::nullopt;
    return p_Control->property(kValorMostrado);
}

QString strPlegarSalvoAdmitidos(const QString& p_strTexto, const QObject* p_Control)
{
    const QString admitidos = p_Control ? p_Control->property("strAdmitidos").toString() : QString();
    QString resultado, tramo;
    auto plegarTramo = [&] {
        QString plegado = tramo;
        FuncionesBasicas::booConvertirCadenaHOSTSinSimbolos(plegado);
        if (plegado.size() == tramo.size())
            for (qsizetype i = 0; i < plegado.size(); ++i)
                if (tramo.at(i).isLower() && plegado.at(i).isUpper()) plegado[i] = plegado.at(i).toLower();
        resultado += plegado;
        tramo.clear();
    };
    for (QChar c : p_strTexto) {
        if (admitidos.contains(c)) {
            plegarTramo();
            resultado += c;
        } else {
            tramo += c;
        }
    }
    plegarTramo();
    return resultado;
}

int32_t clsInterfazPantalla::lngIndice(const QString& p_strIndice)
{
    return int32_t(common::roundHalfEven(common::Val(p_strIndice)));
}

void clsInterfazPantalla::CompletarFormato(clsFormato& p_Fto, bool p_booConFormato, int32_t p_lngNumero,
                                           int32_t p_intDecimales)
{
    if (!p_booConFormato) {
        p_Fto.lngLongitud = p_lngNumero;
        p_Fto.lngDecimales = p_intDecimales;
        return;
    }
    if (p_Fto.lngDecimales == 0) p_Fto.lngDecimales = p_intDecimales;
    if (p_Fto.lngLongitud == 0) {
        p_Fto.lngLongitud = p_lngNumero;
        // Room for the decimal separator.
        if (p_Fto.strFormatoGenerico == QLatin1String("NUMERO") && p_Fto.lngDecimales >= 1) p_Fto.lngLongitud += 1;
    }
    const bool numerico =
        p_Fto.strFormatoGenerico == QLatin1String("NUMERO") || p_Fto.strFormatoGenerico == QLatin1String("IMPORTE");
    p_Fto.lngNumeroMaximoDigitos = numerico ? p_lngNumero : 0;
}

QString clsInterfazPantalla::strMotivoRechazo(const QString& p_strTexto, const QString& p_strTipoMemoria,
                                              const QVariant& p_varValor, const clsFormato& p_Fto)
{
    const QString tipo = common::trimBlanks(p_strTipoMemoria).toUpper();
    if (!p_Fto.booSigno) {
        if (tipo == QLatin1String("CUR") && p_varValor.value<common::Currency>() < common::Currency())
            return QStringLiteral("no admite valores negativos");
        if (tipo == QLatin1String("LNG") && p_varValor.toInt() < 0) return QStringLiteral("no admite valores negativos");
    }
    if (tipo == QLatin1String("STR") && p_Fto.lngLongitud > 0 && !common::trimBlanks(p_strTexto).isEmpty()) {
        const QString valor = p_varValor.toString();
        // The normalisation only checks the ranges of day and month; a day
        // the month lacks (31-02) is no date either.
        if (p_Fto.strFormatoGenerico == QLatin1String("FECHA")
            && (valor.isEmpty() || !QDate::fromString(valor, QStringLiteral("dd-MM-yyyy")).isValid()))
            return QStringLiteral("no es una fecha válida");
        if (p_Fto.strFormatoGenerico == QLatin1String("HORA") && valor.isEmpty())
            return QStringLiteral("no es una hora válida");
    }
    return QString();
}

namespace {

// A number box holding more digits than it takes keeps what was typed:
// neither a rounded value goes into the record nor the record's value back
// over the typing.
bool booDesbordada(const QObject* p_Control)
{
    const auto* caja = qobject_cast<const ctlTextBox*>(p_Control);
    return caja && caja->booDesbordado();
}

} // namespace

bool clsInterfazPantalla::Transferencia(QWidget* p_Form, Coleccion& p_Valores,
                                        const objects::clsgestorObjetos& p_GestorObjetos, Modo p_intModo,
                                        QString& p_strTexto, const QString& p_strIdioma, QStringList* p_Lista)
{
    StepTrap trap(QStringLiteral("Transferencia"));
    p_strTexto.clear();
    bool fallo = false;
    bool primero = true;
    for (const auto& e : Controles) {
        const QStringList& fila = e.value;
        QString objeto, propiedad, control, tipo, formato, alineacion;
        int32_t indice = 0;
        clsFormato fto;
        const bool leido = trap.step([&] {
            if (fila.size() < enlace::ALINEACION) throw common::RunTimeError(common::rterr::SubscriptOutOfRange);
            objeto = fila.at(enlace::OBJETO - 1);
            propiedad = fila.at(enlace::PROPIEDAD - 1);
            control = fila.at(enlace::CONTROL - 1);
            indice = lngIndice(fila.at(enlace::INDICE - 1));
            tipo = fila.at(enlace::TIPOCONTROL - 1);
            formato = fila.at(enlace::FORMATO - 1);
            alineacion = fila.at(enlace::ALINEACION - 1);
            const bool conFormato = !formato.isEmpty();
            if (conFormato && GestorPantallas) GestorPantallas->CopiarFormato(formato, fto);
            CompletarFormato(fto, conFormato, p_GestorObjetos.lngNumero(objeto, propiedad),
                             p_GestorObjetos.intDecimales(objeto, propiedad));
        });
        if (!leido) {
            fallo = true;
            // Every binding keeps its place in a grid row or a list.
            if (p_intModo == Modo::MEM_GRID) {
                if (!primero) p_strTexto += QLatin1Char('\t');
            } else if (p_intModo == Modo::MEM_LIST && p_Lista) {
                p_Lista->append(QString());
            }
            primero = false;
            continue;
        }

        QObject* ctl = nullptr;
        if (p_intModo != Modo::MEM_GRID && p_intModo != Modo::MEM_LIST) {
            if (!ModControles::booBuscarControl(p_Form, control, indice, tipo, ctl)) {
                fallo = true;
                continue;
            }
        }

        switch (p_intModo) {
        case Modo::PAN_INI: {
            FormatoControl f;
            f.strFormatoGenerico = fto.strFormatoGenerico;
            f.booSigno = fto.booSigno;
            f.booMayusculas = fto.booMayusculas;
            f.lngLongitud = fto.lngLongitud;
            trap.step([&] { f.strToolTip = p_GestorObjetos.strDescripcion(objeto, propiedad, p_strIdioma); });
            f.lngDecimales = fto.lngDecimales;
            f.lngNumeroMaximoDigitos = fto.lngNumeroMaximoDigitos;
            f.booCualquierCaracter = fto.booCualquierCaracter;
            f.booAlfabeticos = fto.booAlfabeticos;
            f.booDigitos = fto.booDigitos;
            f.booEspacios = fto.booEspacios;
            f.strOtrosCaracteres = fto.strOtrosCaracteres;
            f.strProhibidos = fto.strProhibidos;
            ModControles::InicializarControl(ctl, tipo, alineacion, f);
            break;
        }
        case Modo::MEM_PAN:
        case Modo::MEM_GRID:
        case Modo::MEM_LIST: {
            QString texto;
            QVariant valor;
            const bool ok = trap.step([&] {
                const common::ColeccionPtr registro = p_Valores.item(objeto).value<common::ColeccionPtr>();
                if (!registro) throw common::RunTimeError(common::rterr::TypeMismatch);
                valor = registro->item(propiedad);
                texto = FCC::strConvMEM_PAN(valor, fto.lngLongitud, fto.lngDecimales, fto.booMostrarCero,
                                            fto.strFormatoGenerico == QLatin1String("CODIGO"), fto.booSeparadoresMiles,
                                            fto.strFormatoGenerico, fto.booCerosIZQ, fto.booCerosDER);
            });
            if (!ok) {
                fallo = true;
                texto.clear();
            }
            if (p_intModo == Modo::MEM_GRID) {
                if (!primero) p_strTexto += QLatin1Char('\t');
                p_strTexto += texto;
            } else if (p_intModo == Modo::MEM_LIST) {
                if (p_Lista) p_Lista->append(texto);
            } else if (ok && !booDesbordada(ctl)) {
                ModControles::AsignarValorControl(ctl, tipo, texto);
                RecordarValorMostrado(ctl, tipo, valor);
            }
            break;
        }
        case Modo::PAN_MEM: {
            if (booDesbordada(ctl)) {
                // The box has reported it; the record keeps its value until
                // the number is corrected.
                fallo = true;
                break;
            }
            QString texto;
            ModControles::RecuperarValorControl(ctl, tipo, texto);
            if (const std::optional<QVariant> mostrado = valorMostradoSinCambios(ctl, texto)) {
                // The box holds what it was given and cannot give it back
                // as text: the record takes the value it showed.
                const bool ok = trap.step([&] {
                    const common::ColeccionPtr registro = p_Valores.item(objeto).value<common::ColeccionPtr>();
                    if (!registro) throw common::RunTimeError(common::rterr::TypeMismatch);
                    QVariant valor = *mostrado;
                    p_GestorObjetos.AsignarValor(objeto, propiedad, valor, *registro);
                });
                if (!ok) fallo = true;
                break;
            }
            texto = strPlegarSalvoAdmitidos(texto, ctl);
            const bool ok = trap.step([&] {
                const common::ColeccionPtr registro = p_Valores.item(objeto).value<common::ColeccionPtr>();
                if (!registro) throw common::RunTimeError(common::rterr::TypeMismatch);
                const QString tipoMemoria = p_GestorObjetos.strTipoMemoria(objeto, propiedad);
                QString pantalla = texto;
                // Converted with negatives kept, so that a value the format
                // refuses is reported instead of being stored as 0 or "".
                const QVariant valor =
                    FCC::varConvPAN_MEM(pantalla, tipoMemoria, fto.lngLongitud, fto.lngDecimales,
                                        fto.strFormatoGenerico, fto.booPuntoComa, common::Currency::fromUnits(-1));
                const QString motivo = strMotivoRechazo(pantalla, tipoMemoria, valor, fto);
                if (!motivo.isEmpty())
                    throw common::RunTimeError(
                        common::rterr::InvalidPropertyValue,
                        QStringLiteral("El valor '") + pantalla + QStringLiteral("' de '")
                            + p_GestorObjetos.strDescripcion(objeto, propiedad, p_strIdioma) + QStringLiteral("' ")
                            + motivo + QStringLiteral(". No se ha guardado."));
                p_GestorObjetos.AsignarValor(objeto, propiedad, valor, *registro);
            });
            if (!ok) fallo = true;
            break;
        }
        }
        primero = false;
    }
    return !fallo && !trap.failed();
}

QString clsInterfazPantalla::strMEM_GRID(Coleccion& p_Valores, const objects::clsgestorObjetos& p_GestorObjetos,
                                         clsGestorPantallas*, const QString& p_strIdioma)
{
    QString texto;
    try {
        Transferencia(nullptr, p_Valores, p_GestorObjetos, Modo::MEM_GRID, texto, p_strIdioma, nullptr);
    } catch (...) {
    }
    return texto;
}

void clsInterfazPantalla::MEM_LIST(Coleccion& p_Valores, const objects::clsgestorObjetos& p_GestorObjetos,
                                   clsGestorPantallas*, const QString& p_strIdioma, QStringList* p_Lista)
{
    QString texto;
    try {
        Transferencia(nullptr, p_Valores, p_GestorObjetos, Modo::MEM_LIST, texto, p_strIdioma, p_Lista);
    } catch (...) {
    }
}

bool clsInterfazPantalla::booPAN_INI(QWidget* p_Form, const objects::clsgestorObjetos& p_GestorObjetos,
                                     const QString& p_strIdioma)
{
    Coleccion valores;
    QString texto;
    try {
        return Transferencia(p_Form, valores, p_GestorObjetos, Modo::PAN_INI, texto, p_strIdioma, nullptr);
    } catch (...) {
        return false;
    }
}

bool clsInterfazPantalla::booMEM_PAN(QWidget* p_Form, Coleccion& p_Valores,
                                     const objects::clsgestorObjetos& p_GestorObjetos, const QString& p_strIdioma)
{
    QString texto;
    try {
        return Transferencia(p_Form, p_Valores, p_GestorObjetos, Modo::MEM_PAN, texto, p_strIdioma, nullptr);
    } catch (...) {
        return false;
    }
}

bool clsInterfazPantalla::booPAN_MEM(QWidget* p_Form, Coleccion& p_Valores,
                                     const objects::clsgestorObjetos& p_GestorObjetos, const QString& p_strIdioma)
{
    QString texto;
    try {
        return Transferencia(p_Form, p_Valores, p_GestorObjetos, Modo::PAN_MEM, texto, p_strIdioma, nullptr);
    } catch (...) {
        return false;
    }
}

bool clsInterfazPantalla::booObtenerControl(QWidget* p_Form, const QString& p_strObjeto,
                                            const QString& p_strPropiedad, QObject*& p_Control)
{
    StepTrap trap(QStringLiteral("Obtener Control"));
    p_Control = nullptr;
    QStringList fila;
    if (!trap.step([&] {
            const QString clave = GestorPantallas ? GestorPantallas->strClaveCampoInterfaz(p_strObjeto, p_strPropiedad)
                                                  : p_strObjeto.trimmed().toUpper() + QLatin1Char('_')
                                                        + p_strPropiedad.trimmed().toUpper();
            fila = Controles.item(clave);
        }))
        return false;
    return ModControles::booBuscarControl(p_Form, fila.value(enlace::CONTROL - 1),
                                          lngIndice(fila.value(enlace::INDICE - 1)),
                                          fila.value(enlace::TIPOCONTROL - 1), p_Control);
}

} // namespace screens
