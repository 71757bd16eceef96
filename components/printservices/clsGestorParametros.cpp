#include "printservices/clsGestorParametros.h"

#include "printservices/Impresoras.h"
#include "printservices/frmCargarParametros.h"

#include "common/BFG_BAS.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/QtUi.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"

#include <QApplication>

namespace printservices {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
namespace rterr = common::rterr;

namespace {

const QString kSeccionFija = QStringLiteral("Parametros");

// The profile read of the parameter file, each value whole: the paths the
// main program writes there may be long.
QString leerINI(const QString& fichero, const QString& seccion, const QString& entrada, const QString& defecto)
{
    return platform::profile::readString(fichero, seccion, entrada, defecto);
}

// A file named by the main program or an INI file is found without regard
// to case when the exact name is missing.
QString ficheroExistente(const QString& ruta)
{
    const QString encontrado = platform::findExisting(ruta);
    return encontrado.isEmpty() ? ruta : encontrado;
}

ColeccionPtr registro(const QVariant& v)
{
    ColeccionPtr r = v.value<ColeccionPtr>();
    if (!r) throw RunTimeError(rterr::TypeMismatch);
    return r;
}

QString columna(const Coleccion& fila, const QString& nombre)
{
    const QVariant* v = fila.find(nombre);
    if (!v) throw RunTimeError(rterr::InvalidArgument);
    return v->toString();
}

QString mayusRecortado(const QString& texto)
{
    return texto.trimmed().toUpper();
}

// An entry of the parameter file read outside the definitions; with no
// file loaded the box comes first and the answer is false.
bool entradaFija(const QString& fichero, const QString& entrada, const QString& aviso, platform::MsgIcon icono)
{
    if (fichero.trimmed().isEmpty()) {
        common::msgBoxUntitled(aviso, platform::MsgButtons::Ok, icono);
        return false;
    }
    try {
        return mayusRecortado(leerINI(ficheroExistente(fichero), kSeccionFija, entrada, QStringLiteral("N")))
               == QLatin1String("S");
    } catch (...) {
        return false;
    }
}

} // namespace

void SustituirElementoConClave(Coleccion& colDatos, const QString& strClave, const QString& strValor)
{
    common::StepTrap trap{QString()};
    const QString marcador = QStringLiteral("*#@_") + strClave + QStringLiteral("_#*");
    trap.step([&] {
        if (!colDatos.addBefore(QVariant(QString()), marcador, strClave)) throw RunTimeError(rterr::InvalidArgument);
    });
    trap.step([&] {
        if (!colDatos.remove(strClave)) throw RunTimeError(rterr::InvalidArgument);
    });
    trap.step([&] {
        if (!colDatos.addBefore(QVariant(strValor), strClave, marcador)) throw RunTimeError(rterr::InvalidArgument);
    });
    trap.step([&] {
        if (!colDatos.remove(marcador)) throw RunTimeError(rterr::InvalidArgument);
    });
}

clsGestorParametros::clsGestorParametros() : m_colDefiniciones(common::newColeccion()) {}

QString clsGestorParametros::strNombreFicheroVentana()
{
    return QStringLiteral("~FicPar.ini");
}

void clsGestorParametros::establecerDefecto(const QString& p_strValor, const QString& p_strNomClave)
{
    ColeccionPtr definicion;
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Establecer valor Parámetro"), QStringLiteral("Parametroaren balioa ezarri")));
    trap.step([&] {
        const QVariant* v = m_colDefiniciones->find(p_strNomClave);
        if (!v) throw RunTimeError(rterr::InvalidArgument);
        definicion = registro(*v);
    });
    if (definicion) SustituirElementoConClave(*definicion, QStringLiteral("VALOR_DEFECTO"), p_strValor);
}

void clsGestorParametros::FicheroDatosDefecto(const QString& p_strValor, const QString& p_strNomClave)
{
    establecerDefecto(p_strValor, p_strNomClave);
}

void clsGestorParametros::FicheroLOGDefecto(const QString& p_strValor, const QString& p_strNomClave)
{
    establecerDefecto(p_strValor, p_strNomClave);
}

QString clsGestorParametros::strParametro(const QString& p_strNombre) const
{
    if (mayusRecortado(p_strNombre) == QLatin1String("ZKQ")) return BooZkq() ? QStringLiteral("S") : QStringLiteral("N");
    QString valor;
    common::StepTrap trap{QString()};
    trap.step([&] {
        const QVariant* v = m_colValores.find(p_strNombre);
        if (!v) throw RunTimeError(rterr::InvalidArgument);
        valor = v->toString();
    });
    return valor;
}

int32_t clsGestorParametros::lngParametro(const QString& p_strNombre) const
{
    const QString texto = strParametro(p_strNombre);
    int32_t valor = 0;
    common::StepTrap trap{QString()};
    trap.step([&] {
        try {
            valor = common::CLng(QVariant(texto));
        } catch (const common::ConversionError& e) {
            throw RunTimeError(e.number());
        }
    });
    return trap.failed() ? 0 : valor;
}

void clsGestorParametros::strParametro(const QString& p_strNombre, const QString& p_strValor)
{
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Establecer valor Parámetro"), QStringLiteral("Parametroaren balioa ezarri")));
    trap.step([&] {
        if (!m_colValores.remove(p_strNombre)) throw RunTimeError(rterr::InvalidArgument);
    });
    trap.step([&] {
        if (!m_colValores.add(p_strValor, p_strNombre)) throw RunTimeError(rterr::DuplicateKey);
    });
}

bool clsGestorParametros::BooZkq() const
{
    return entradaFija(
        m_strFicheroParametros, QStringLiteral("ZKQ"),
        platform::textIn(QStringLiteral("No se puede recupera Zkq antes de cargar el fichero de parámetros"),
                         QStringLiteral("Ezin da Zkq berreskuratu parametro-fitxategia kargatu aurretik")),
        platform::MsgIcon::None);
}

bool clsGestorParametros::BooAbrirPDF() const
{
    return entradaFija(
        m_strFicheroParametros, QStringLiteral("AbrirPDF"),
        platform::textIn(QStringLiteral("No se puede recuperar AbrirPDF antes de cargar el fichero de parámetros"),
                         QStringLiteral("Ezin da AbrirPDF berreskuratu parametro-fitxategia kargatu aurretik")),
        platform::MsgIcon::Exclamation);
}

QString clsGestorParametros::strParametroCont(int16_t p_intContador) const
{
    QString valor;
    common::StepTrap trap{QString()};
    trap.step([&] {
        for (const auto& e : *m_colDefiniciones) {
            const ColeccionPtr def = registro(e.value);
            if (common::Val(columna(*def, QStringLiteral("SECUENCIA"))) != double(p_intContador)) continue;
            const QVariant* v = m_colValores.find(columna(*def, QStringLiteral("NOMBRE")));
            if (!v) throw RunTimeError(rterr::InvalidArgument);
            valor = v->toString();
            return;
        }
    });
    return valor;
}

bool clsGestorParametros::booCargarConfiguracion(platform::sql::Database& p_Dtb, const QString& p_strTabla)
{
    m_colDefiniciones = common::newColeccion();
    ColeccionPtr filas;
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Cargar Configuración"), QStringLiteral("Konfigurazioa kargatu")));
    trap.step([&] {
        const QString sql = QStringLiteral("SELECT * FROM ") + platform::sql::Database::quoteIdentifier(p_strTabla)
                            + QStringLiteral(" ORDER BY [SECUENCIA]");
        filas = BFG_BAS::colConsultaDAO(p_Dtb, sql, 0, QString(), false, false, false);
    });
    if (!filas) {
        common::msgBoxUntitled(platform::textIn(QStringLiteral("Error al cargar la lista de parámetros."),
                                                QStringLiteral("Errorea parametroen zerrenda kargatzean.")),
                               platform::MsgButtons::Ok, platform::MsgIcon::None);
        return false;
    }
    bool correcto = !trap.failed();
    for (const auto& e : *filas) {
        trap.step([&] {
            const ColeccionPtr fila = registro(e.value);
            const QString nombre = columna(*fila, QStringLiteral("NOMBRE"));
            if (mayusRecortado(nombre) == QLatin1String("ZKQ")) {
                common::msgBoxUntitled(platform::textIn(QStringLiteral("No se puede utilizar ZKQ como parametro"),
                                                        QStringLiteral("Ezin da ZKQ parametro gisa erabili")),
                                       platform::MsgButtons::Ok, platform::MsgIcon::None);
                correcto = false;
                return;
            }
            if (!m_colDefiniciones->add(QVariant::fromValue(fila), nombre)) throw RunTimeError(rterr::DuplicateKey);
        });
    }
    return correcto && !trap.failed();
}

bool clsGestorParametros::booCargar_FicParametros(const QString& p_strFichero, bool& p_booAceptado, bool p_booValDef)
{
    p_booAceptado = true;
    m_colValores.clear();
    common::StepTrap trap(platform::textIn(QStringLiteral("Cargar Parámetros"), QStringLiteral("Parametroak kargatu")));
    bool correcto = true;

    QString fichero;
    if (p_strFichero.isEmpty()) {
        // Without a display there is nobody to ask: the load fails.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
        frmCargarParametros ventana;
        ventana.booValdef = p_booValDef;
        ventana.colPlantillaForm = m_colDefiniciones;
        if (!ventana.booCrearControles()) {
            correcto = false;
        } else {
            ventana.exec();
            p_booAceptado = ventana.booAceptar;
            fichero = ventana.strFicheroINI;
        }
    } else {
        fichero = p_strFichero;
    }
    if (fichero.isEmpty()) return false;
    m_strFicheroParametros = fichero;
    const QString lectura = ficheroExistente(fichero);

    for (const auto& e : *m_colDefiniciones) {
        trap.step([&] {
            const ColeccionPtr def = registro(e.value);
            QString defecto = columna(*def, QStringLiteral("VALOR_DEFECTO"));
            if (mayusRecortado(defecto) == QLatin1String("$(PRINTER)")) defecto = impresoraPredeterminada();
            QString valor = leerINI(lectura, columna(*def, QStringLiteral("SECCION_INI")),
                                    columna(*def, QStringLiteral("ENTRADA_INI")), defecto);
            if (valor.isEmpty()) valor = defecto;
            if (!m_colValores.add(valor, columna(*def, QStringLiteral("NOMBRE")))) throw RunTimeError(rterr::DuplicateKey);
        });
    }
    // The module's boxes and Qt's own dialogs speak the run's language.
    if (const QVariant* idioma = m_colValores.find(QStringLiteral("IDIOMA")))
        platform::installQtTranslation(idioma->toString());
    return correcto && !trap.failed();
}

bool clsGestorParametros::booValidarParametros(QString& p_strError) const
{
    p_strError.clear();
    for (const auto& e : *m_colDefiniciones) {
        QString error;
        try {
            const ColeccionPtr def = registro(e.value);
            const bool obligatorio = columna(*def, QStringLiteral("OBLIGATORIO")) == QLatin1String("S");
            const QString tipo = mayusRecortado(columna(*def, QStringLiteral("TIPO_DATO")));
            const QVariant* v = m_colValores.find(columna(*def, QStringLiteral("NOMBRE")));
            const QString valor = v ? v->toString() : QString();
            // The entry and its section, in the order each language names them.
            const auto enEntrada = [&](const QString& castellano, const QString& euskera) {
                return platform::textIn(castellano, euskera)
                    .arg(columna(*def, QStringLiteral("ENTRADA_INI")), columna(*def, QStringLiteral("SECCION_INI")));
            };
            if (tipo == QLatin1String("NUM")) {
                // One reading of the number, by the regional settings, for
                // both checks: "0,5" is a half, never 0.
                const std::optional<double> numero = common::parseNumeric(valor);
                if (!valor.isEmpty() && !numero)
                    error = enEntrada(QStringLiteral("Error en Fichero de Parámetros. No hay un dato numérico en la "
                                                     "entrada '%1' de la sección '%2'"),
                                      QStringLiteral("Errorea parametro-fitxategian. Ez dago zenbakizko daturik '%2' "
                                                     "ataleko '%1' sarreran"));
                else if (obligatorio && numero.value_or(0.0) <= 0.0)
                    error =
                        enEntrada(QStringLiteral("Error en Fichero de Parámetros. Se espera un valor numérico "
                                                 "mayor que 0 en la entrada '%1' de la sección '%2'"),
                                  QStringLiteral("Errorea parametro-fitxategian. '%2' ataleko '%1' sarreran 0 baino "
                                                 "handiagoa den zenbakizko balio bat espero da"));
            } else if (tipo == QLatin1String("TXT")) {
                if (obligatorio && valor.isEmpty())
                    error = enEntrada(QStringLiteral("Error en Fichero de Parámetros. Se espera un valor en la "
                                                     "entrada '%1' de la sección '%2'"),
                                      QStringLiteral("Errorea parametro-fitxategian. '%2' ataleko '%1' sarreran balio "
                                                     "bat espero da"));
            }
        } catch (...) {
            // A definition that cannot be read is passed over.
        }
        if (!error.isEmpty()) {
            p_strError = error;
            return false;
        }
    }
    return true;
}

} // namespace printservices
