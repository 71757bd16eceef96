#include "common/RunTimeError.h"

#include "common/Currency.h"
#include "common/KeyedCollection.h"
#include "common/VbConv.h"
#include "platform/TextLanguage.h"

namespace common {

QString runTimeErrorText(int number)
{
    // In the run's language: a Basque run's records and boxes hold no
    // Spanish sentence.
    const auto t = [](const char* castellano, const char* euskera) {
        return platform::textIn(QString::fromUtf8(castellano), QString::fromUtf8(euskera));
    };
    switch (number) {
    case rterr::InvalidArgument:
        return t("Llamada a procedimiento o argumento no válidos", "Prozedura-dei edo argumentu baliogabea");
    case rterr::Overflow: return t("Desbordamiento", "Gainezkatzea");
    case 7: return t("Memoria insuficiente", "Ez dago memoria nahikorik");
    case rterr::SubscriptOutOfRange: return t("El subíndice está fuera del intervalo", "Azpiindizea tartetik kanpo dago");
    case rterr::DivisionByZero: return t("División por cero", "Zeroz zatitzea");
    case rterr::TypeMismatch: return t("No coinciden los tipos", "Motak ez datoz bat");
    case rterr::BadFileNameOrNumber:
        return t("Nombre o número de archivo incorrecto", "Fitxategiaren izena edo zenbakia okerra da");
    case rterr::FileNotFound: return t("No se encontró el archivo", "Ez da fitxategia aurkitu");
    case 55: return t("El archivo ya está abierto", "Fitxategia irekita dago dagoeneko");
    case rterr::DeviceIoError: return t("Error de E/S de dispositivo", "Gailuaren sarrera/irteera errorea");
    case 61: return t("Disco lleno", "Diskoa beteta dago");
    case 62: return t("La entrada sobrepasa el final del archivo", "Sarrerak fitxategiaren amaiera gainditzen du");
    case rterr::BadRecordNumber: return t("Número de registro incorrecto", "Erregistro-zenbaki okerra");
    case rterr::PermissionDenied: return t("Permiso denegado", "Baimena ukatu da");
    case rterr::PathFileAccessError:
        return t("Error de acceso a la ruta o el archivo", "Errorea bidea edo fitxategia atzitzean");
    case rterr::PathNotFound: return t("No se encontró la ruta de acceso", "Ez da bidea aurkitu");
    case 91: return t("Variable de objeto o bloque With no establecido", "Objektu-aldagaia ez dago ezarrita");
    case rterr::InvalidPropertyValue: return t("Valor de propiedad no válido", "Propietatearen balio baliogabea");
    case rterr::NotSupported:
        return t("El objeto no acepta esta propiedad o método", "Objektuak ez du propietate edo metodo hau onartzen");
    case rterr::DuplicateKey:
        return t("Esta clave ya está asociada a un elemento de esta colección",
                 "Gako hau bilduma honetako elementu bati lotuta dago dagoeneko");
    case rterr::ControlNotFound: return t("No se encontró el control", "Ez da kontrola aurkitu");
    case rterr::ElementNotFound: return t("No se encontró el elemento", "Ez da elementua aurkitu");
    case rterr::KeyNotUnique: return t("La clave no es única en la colección", "Gakoa ez da bakarra bilduman");
    default: return t("Error definido por la aplicación o el objeto", "Aplikazioak edo objektuak zehaztutako errorea");
    }
}

RunTimeError::RunTimeError(int number, const QString& description)
    : std::runtime_error(description.isEmpty() ? runTimeErrorText(number).toStdString() : description.toStdString()),
      m_number(number),
      m_description(description.isEmpty() ? runTimeErrorText(number) : description)
{
}

int errorNumberOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RunTimeError& e) {
        return e.number();
    } catch (const ConversionError& e) {
        return e.number();
    } catch (const CurrencyOverflow&) {
        return rterr::Overflow;
    } catch (const CollectionError&) {
        return rterr::InvalidArgument;
    } catch (const std::domain_error&) {
        return rterr::DivisionByZero;
    } catch (...) {
        return 51;  // internal error
    }
}

QString errorTextOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RunTimeError& e) {
        return e.description();
    } catch (const std::exception&) {
        return runTimeErrorText(errorNumberOf(error));
    } catch (...) {
        return runTimeErrorText(51);
    }
}

void StepTrap::fail(const std::exception_ptr& error)
{
    m_failed = true;
    m_lastError = errorNumberOf(error);
    m_lastText = errorTextOf(error);
    if (m_silent) return;
    if (m_defaultTitle)
        platform::msgBox(m_lastText, platform::MsgButtons::Ok, m_icon);
    else if (m_title.isEmpty())
        msgBoxUntitled(m_lastText, platform::MsgButtons::Ok, m_icon);
    else
        platform::msgBox(m_lastText, platform::MsgButtons::Ok, m_icon, m_title);
}

platform::MsgResult msgBoxUntitled(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon)
{
    platform::MessageBoxCall call;
    call.text = text;
    call.title = QString();
    call.icon = icon;
    call.buttons = buttons;
    return platform::ui().messageBox(call);
}

QString trimBlanks(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == u' ') ++b;
    while (e > b && text[e - 1] == u' ') --e;
    return text.mid(b, e - b);
}

} // namespace common
