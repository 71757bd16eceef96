#include "common/RunTimeError.h"

#include "common/Currency.h"
#include "common/KeyedCollection.h"
#include "common/VbConv.h"

namespace common {

QString runTimeErrorText(int number)
{
    switch (number) {
    case rterr::InvalidArgument: return QStringLiteral("Llamada a procedimiento o argumento no válidos");
    case rterr::Overflow: return QStringLiteral("Desbordamiento");
    case 7: return QStringLiteral("Memoria insuficiente");
    case rterr::SubscriptOutOfRange: return QStringLiteral("El subíndice está fuera del intervalo");
    case rterr::DivisionByZero: return QStringLiteral("División por cero");
    case rterr::TypeMismatch: return QStringLiteral("No coinciden los tipos");
    case rterr::BadFileNameOrNumber: return QStringLiteral("Nombre o número de archivo incorrecto");
    case rterr::FileNotFound: return QStringLiteral("No se encontró el archivo");
    case 55: return QStringLiteral("El archivo ya está abierto");
    case rterr::DeviceIoError: return QStringLiteral("Error de E/S de dispositivo");
    case 61: return QStringLiteral("Disco lleno");
    case 62: return QStringLiteral("La entrada sobrepasa el final del archivo");
    case rterr::BadRecordNumber: return QStringLiteral("Número de registro incorrecto");
    case rterr::PermissionDenied: return QStringLiteral("Permiso denegado");
    case rterr::PathFileAccessError: return QStringLiteral("Error de acceso a la ruta o el archivo");
    case rterr::PathNotFound: return QStringLiteral("No se encontró la ruta de acceso");
    case 91: return QStringLiteral("Variable de objeto o bloque With no establecido");
    case rterr::InvalidPropertyValue: return QStringLiteral("Valor de propiedad no válido");
    case rterr::NotSupported: return QStringLiteral("El objeto no acepta esta propiedad o método");
    case rterr::DuplicateKey: return QStringLiteral("Esta clave ya está asociada a un elemento de esta colección");
    case rterr::ControlNotFound: return QStringLiteral("No se encontró el control");
    case rterr::ElementNotFound: return QStringLiteral("No se encontró el elemento");
    case rterr::KeyNotUnique: return QStringLiteral("La clave no es única en la colección");
    default: return QStringLiteral("Error definido por la aplicación o el objeto");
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
