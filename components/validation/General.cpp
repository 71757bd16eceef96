#include "components/validation/General.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Folders.h"
#include "platform/Process.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <QSysInfo>
#include <cmath>

namespace validation {

void General::Parar(qint32 p_lngMilliseconds)
{
    if (p_lngMilliseconds > 0) platform::sleepMs(p_lngMilliseconds);
}

QString General::strGetTempPath()
{
    return strAddBS(platform::tempFolder());
}

QVariant General::strGetShortFileName(const QString& p_strFileName)
{
    if (booStrVacio(p_strFileName)) return QVariant(QString());
    return QVariant(p_strFileName);
}

bool General::booStrVacio(const QString& p_strString)
{
    for (QChar c : p_strString)
        if (c != u' ') return false;
    return true;
}

QString General::strAddBS(const QString& p_strPath)
{
    QString ruta = common::trimBlanks(p_strPath);
    ruta.replace(u'\\', u'/');
    if (!ruta.endsWith(u'/')) ruta.append(u'/');
    return ruta;
}

QString General::alinearNumero(const QString& numero, qint16 largo, const QString& relleno, bool derecha)
{
    QString signo;
    QString digitos = numero;
    int ancho = largo;
    if (numero.startsWith(u'+') || numero.startsWith(u'-')) {
        signo = numero.left(1);
        digitos = numero.mid(1);
        ancho = largo - 1;
    }
    if (ancho < 0) return numero;
    if (digitos.size() < ancho) {
        if (relleno.isEmpty()) return numero;
        const QString falta(ancho - digitos.size(), relleno.front());
        digitos = derecha ? falta + digitos : digitos + falta;
    } else {
        digitos = derecha ? digitos.right(ancho) : digitos.left(ancho);
    }
    return signo + digitos;
}

QString General::strAlinNumeroDer(const QString& p_strNumero, qint16 p_intLong, const QString& p_strCarRelleno)
{
    return alinearNumero(p_strNumero, p_intLong, p_strCarRelleno, true);
}

QString General::strAlinNumeroIzq(const QString& p_strNumero, qint16 p_intLong, const QString& p_strCarRelleno)
{
    return alinearNumero(p_strNumero, p_intLong, p_strCarRelleno, false);
}

QString General::strAlinCadenaIzq(const QString& p_strCadena, qint16 p_longitud, const QString& p_strCarRelleno)
{
    if (p_longitud < 0) return p_strCadena;
    if (p_strCadena.size() < p_longitud) {
        if (p_strCarRelleno.isEmpty()) return p_strCadena;
        return p_strCadena + QString(p_longitud - p_strCadena.size(), p_strCarRelleno.front());
    }
    return p_strCadena.left(p_longitud);
}

QString General::strAlinCadenaCen(const QString& p_strCadena, qint16 p_longitud, const QString& p_strCarRelleno)
{
    if (p_longitud < 0) return p_strCadena;
    if (p_strCadena.size() < p_longitud) {
        if (p_strCarRelleno.isEmpty()) return p_strCadena;
        const int falta = p_longitud - int(p_strCadena.size());
        const int detras = int(common::roundHalfEven(falta / 2.0));
        const QChar c = p_strCarRelleno.front();
        return QString(falta - detras, c) + p_strCadena + QString(detras, c);
    }
    return p_strCadena.left(p_longitud);
}

QString General::strAlinCadenaDer(const QString& p_strCadena, qint16 p_longitud, const QString& p_strCarRelleno)
{
    if (p_longitud < 0) return p_strCadena;
    if (p_strCadena.size() < p_longitud) {
        if (p_strCarRelleno.isEmpty()) return p_strCadena;
        return QString(p_longitud - p_strCadena.size(), p_strCarRelleno.front()) + p_strCadena;
    }
    return p_strCadena.right(p_longitud);
}

double General::dblMax(double p_dblNumero1, double p_dblNumero2)
{
    return p_dblNumero1 >= p_dblNumero2 ? p_dblNumero1 : p_dblNumero2;
}

double General::dblMin(double p_dblNumero1, double p_dblNumero2)
{
    return p_dblNumero1 <= p_dblNumero2 ? p_dblNumero1 : p_dblNumero2;
}

double General::dblRound(double p_dblNumero, qint16 p_intDecimales)
{
    if (!std::isfinite(p_dblNumero)) return 0.0;
    if (p_dblNumero == std::floor(p_dblNumero) && p_intDecimales >= 0) return p_dblNumero;
    const double factor = p_intDecimales == 0 ? 1.0 : std::pow(10.0, p_intDecimales);
    const double y = p_dblNumero * factor;
    if (!std::isfinite(y)) return 0.0;
    double n = std::floor(y);
    if (y - n >= 0.5) n += 1.0;
    return n / factor;
}

double General::dblTruncar(double p_dblNumero, qint16 p_intDecimales)
{
    if (p_dblNumero == std::floor(p_dblNumero)) return p_dblNumero;
    const double potencia = std::pow(10.0, p_intDecimales);
    const double r = std::floor(p_dblNumero * potencia) / potencia;
    return std::isfinite(r) ? r : p_dblNumero;
}

common::Currency General::curRound(common::Currency p_curNumero, qint16 p_intDecimales)
{
    using common::Currency;
    const Currency uno = Currency::fromUnits(1);
    try {
        if (p_curNumero.raw() % Currency::kScale == 0 && p_intDecimales >= 0) return p_curNumero;
        const Currency factor = p_intDecimales == 0 ? uno : Currency::fromDouble(std::pow(10.0, p_intDecimales));
        if (factor.isZero()) return Currency();
        const Currency y = p_curNumero * factor;
        // The largest whole amount not above y.
        int64_t entero = y.raw() / Currency::kScale;
        if (y.raw() % Currency::kScale < 0) --entero;
        Currency n = Currency::fromUnits(entero);
        if ((y - n).raw() >= Currency::kScale / 2) n += uno;
        return Currency::fromDouble(n.toDouble() / factor.toDouble());
    } catch (const std::exception&) {
        return Currency();
    }
}

bool General::booExisteFile(const QString& p_strFile)
{
    if (booStrVacio(p_strFile)) return false;
    return !platform::findExisting(p_strFile).isEmpty();
}

qint16 General::INI_intLeerSeccion(const QString& p_strFichero, const QString& p_strSeccion, QStringList& p_strEntradas)
{
    // The names come through a buffer of 4,096 characters, each ended by
    // NUL and the list by one more; what does not fit is lost.
    constexpr int kBuffer = 4096;
    QString nombres;
    for (const QString& clave : platform::profile::keys(p_strFichero, p_strSeccion)) {
        if (nombres.size() + clave.size() + 1 > kBuffer - 1) {
            nombres += clave.left(kBuffer - 2 - nombres.size());
            break;
        }
        nombres += clave + QChar(u'\0');
    }
    if (nombres.endsWith(QChar(u'\0'))) nombres.chop(1);
    return intTrocear(nombres, QString(QChar(u'\0')), p_strEntradas);
}

QString General::INI_strLeerString(const QString& p_strFichero, const QString& p_strSeccion,
                                   const QString& p_strEntrada, const QString& p_strDefecto)
{
    return platform::profile::readString(p_strFichero, p_strSeccion, p_strEntrada, p_strDefecto);
}

qint16 General::INI_intEscribirString(const QString& p_strFichero, const QString& p_strSeccion,
                                      const QString& p_strEntrada, const QString& p_strValor)
{
    return platform::profile::writeString(p_strFichero, p_strSeccion, p_strEntrada, p_strValor) ? 1 : 0;
}

qint16 General::intTrocear(const QString& p_strLinea, const QString& p_strSeparador, QStringList& p_strDestino)
{
    p_strDestino = QStringList{QString()};
    if (p_strLinea.isEmpty()) return 0;
    if (p_strSeparador.isEmpty()) {
        p_strDestino[0] = p_strLinea;
        return 1;
    }
    QStringList partes;
    qsizetype pos = 0;
    while (pos < p_strLinea.size()) {
        const qsizetype sep = p_strLinea.indexOf(p_strSeparador, pos);
        if (sep < 0) {
            partes << p_strLinea.mid(pos);
            break;
        }
        partes << p_strLinea.mid(pos, sep - pos);
        pos = sep + p_strSeparador.size();
    }
    // A count the 16-bit result cannot hold is a failure: no parts, as for
    // an empty line, rather than a count that leaves parts out. A long line
    // of fewer parts is split as any other.
    if (partes.size() > 32767) return 0;
    p_strDestino = partes;
    return qint16(partes.size());
}

QString General::strGetWindowsDirectory()
{
    return platform::windowsFolder();
}

QString General::strGetSystemDirectory()
{
    return platform::windowsFolder();
}

qint32 General::lngBorrarColeccion(common::ColeccionPtr& p_col)
{
    if (!p_col) return 0;
    const qint32 n = lngClearColeccion(p_col);
    p_col.reset();
    return n;
}

qint32 General::lngClearColeccion(const common::ColeccionPtr& p_col)
{
    if (!p_col) return 0;
    const qint32 n = p_col->count();
    for (qint32 i = 0; i < n; ++i) p_col->remove(1);
    return n;
}

QString General::strOemToAnsi(const QString& p_strOEM)
{
    return platform::oemToAnsi(p_strOEM);
}

QString General::strAnsiToOem(const QString& p_strANSI)
{
    return platform::ansiToOem(p_strANSI);
}

QString General::strGetComputerName()
{
    return QSysInfo::machineHostName();
}

bool General::booIsAppRunning(qint32 p_hInstanceShell)
{
    return lngGetWinHandle(p_hInstanceShell) != 0;
}

qint32 General::lngGetWinHandle(qint32 p_hInstanceShell)
{
    if (p_hInstanceShell <= 0) return 0;
    return platform::processRunning(p_hInstanceShell) ? p_hInstanceShell : 0;
}

QString General::strSustituirString(const QString& p_strDonde, const QString& p_strOrigen,
                                    const QString& p_strDestino, bool p_booCaseSensitive, qint16 p_intVeces)
{
    if (p_strDonde.isEmpty()) return QString();
    if (p_strOrigen.isEmpty() || p_intVeces == 0) return p_strDonde;
    const Qt::CaseSensitivity cs = p_booCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Searching the inserted text again could only find its own copy of the
    // searched text, over and over.
    const bool saltarInsercion = p_strDestino.contains(p_strOrigen, cs);
    QString texto = p_strDonde;
    qsizetype desde = 0;
    int veces = p_intVeces;
    for (;;) {
        const qsizetype k = texto.indexOf(p_strOrigen, desde, cs);
        if (k < 0) break;
        texto = texto.left(k) + p_strDestino + texto.mid(k + p_strOrigen.size());
        desde = saltarInsercion ? k + p_strDestino.size() : k;
        if (veces > 0 && --veces == 0) break;
    }
    return texto;
}

bool General::booBetween(qint16 p_intValor, qint16 p_intInicio, qint16 p_intFinal)
{
    return p_intInicio <= p_intValor && p_intValor <= p_intFinal;
}

bool General::booExisteClave(const common::ColeccionPtr& p_col, const QString& p_strClave)
{
    return p_col && p_col->contains(p_strClave);
}

bool General::booDescomponerCadena(const QString& p_strCadena, const common::ColeccionPtr& p_Partes,
                                   const QString& p_strSeparador, bool p_booAgregarPartesVacias,
                                   bool p_booUtilizarValorComoClave)
{
    if (!p_Partes) return false;
    lngClearColeccion(p_Partes);
    const bool vacias = p_booUtilizarValorComoClave ? false : p_booAgregarPartesVacias;
    bool ok = true;
    QString actual;
    for (QChar c : p_strCadena) {
        const char16_t u = c.unicode();
        if (u == 0 || u == 9 || u == 10 || u == 13 || u == 27) c = u' ';
        if (QString(c) == p_strSeparador) {
            if (!booAgregarParte(actual, vacias, p_booUtilizarValorComoClave, *p_Partes)) ok = false;
            actual.clear();
        } else {
            actual.append(c);
        }
    }
    if (!booAgregarParte(actual, vacias, p_booUtilizarValorComoClave, *p_Partes)) ok = false;
    return ok;
}

bool General::booAgregarParte(const QString& parte, bool agregarVacias, bool comoClave, common::Coleccion& partes)
{
    const QString texto = common::trimBlanks(parte);
    if (texto.isEmpty() && !agregarVacias) return true;
    if (partes.add(texto, comoClave ? texto : QString())) return true;
    platform::msgBox(common::runTimeErrorText(common::rterr::DuplicateKey), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, QStringLiteral("Agregar Parte"));
    return false;
}

} // namespace validation
