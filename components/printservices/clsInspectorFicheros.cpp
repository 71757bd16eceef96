#include "printservices/clsInspectorFicheros.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "platform/TextCodec.h"

#include <QFile>

namespace printservices {

namespace rterr = common::rterr;

namespace {

bool esDelTipo(const QString& linea, const QString& tipo)
{
    return !linea.isEmpty() && linea.size() >= tipo.size() && linea.left(tipo.size()).toUpper().trimmed() == tipo;
}

bool esDeAlguno(const QString& linea, const QStringList& tipos)
{
    if (linea.isEmpty()) return false;
    for (const QString& t : tipos)
        if (esDelTipo(linea, t)) return true;
    return false;
}

void agregarTipo(QStringList& lista, const QString& tipo)
{
    const QString t = tipo.toUpper().trimmed();
    if (!lista.contains(t)) lista << t;
}

// Reads a text file line by line, taking CR LF, CR and LF as line ends.
class LectorLineas {
public:
    explicit LectorLineas(QFile& f) : m_f(f) {}
    bool siguiente(QString& linea)
    {
        QByteArray bytes;
        char c;
        bool alguno = false;
        while (m_f.getChar(&c)) {
            alguno = true;
            if (c == '\n') break;
            if (c == '\r') {
                char d;
                if (m_f.getChar(&d) && d != '\n') m_f.ungetChar(d);
                break;
            }
            bytes += c;
        }
        if (!alguno) return false;
        linea = platform::decode(bytes);
        return true;
    }

private:
    QFile& m_f;
};

} // namespace

void clsInspectorFicheros::Clear()
{
    m_lngRegistrosProcesados = 0;
    m_strPrimerRegistroEsperado.clear();
    m_booIgnorarRegistrosEnBlanco = false;
    m_colIgnorables.clear();
    m_colExcluyentes.clear();
}

void clsInspectorFicheros::AgregarTipoRegistroIgnorable(const QString& p_strTipo)
{
    agregarTipo(m_colIgnorables, p_strTipo);
}

void clsInspectorFicheros::AgregarTipoRegistroExcluyente(const QString& p_strTipo)
{
    agregarTipo(m_colExcluyentes, p_strTipo);
}

bool clsInspectorFicheros::booProcesarFichero(const QString& p_strFichero, int32_t p_lngMaxRegistros)
{
    if (!BFG_FIC::booExisteFichero(p_strFichero)) return false;
    common::StepTrap trap{QString()};
    bool correcto = true;
    trap.step([&] {
        QFile fichero(p_strFichero.trimmed());
        if (!fichero.open(QIODevice::ReadOnly)) throw common::RunTimeError(rterr::PermissionDenied);
        m_lngRegistrosProcesados = 0;
        const QString primero = m_strPrimerRegistroEsperado.toUpper().trimmed();
        LectorLineas lector(fichero);
        // The file is buffered by QFile; reading stops as soon as the
        // answer is known, so a large file is not read to its end.
        QString bruta;
        while (lector.siguiente(bruta)) {
            const QString linea = bruta.toUpper().trimmed();
            if (m_booIgnorarRegistrosEnBlanco && linea.isEmpty()) continue;
            if (esDeAlguno(linea, m_colExcluyentes)) {
                correcto = false;
                break;
            }
            if (esDeAlguno(linea, m_colIgnorables)) continue;
            ++m_lngRegistrosProcesados;
            if (m_lngRegistrosProcesados == 1 && !primero.isEmpty() && !esDelTipo(linea, primero)) {
                correcto = false;
                break;
            }
            if (p_lngMaxRegistros > 0 && m_lngRegistrosProcesados >= p_lngMaxRegistros) break;
        }
        if (fichero.error() != QFileDevice::NoError) throw common::RunTimeError(rterr::DeviceIoError);
    });
    return correcto && !trap.failed();
}

bool clsInspectorFicheros::booCalculoGeneral_MarcaH(const QString& p_strFichero, int32_t p_lngTopeRegs)
{
    bool resultado = false;
    common::StepTrap trap{QString()};
    trap.step([&] {
        Clear();
        const int32_t tope = p_lngTopeRegs > 0 ? p_lngTopeRegs : 50000;
        m_booIgnorarRegistrosEnBlanco = true;
        m_strPrimerRegistroEsperado = QStringLiteral("1");
        AgregarTipoRegistroExcluyente(QStringLiteral("0"));
        AgregarTipoRegistroIgnorable(QStringLiteral("6"));
        AgregarTipoRegistroIgnorable(QStringLiteral("8"));
        if (!booProcesarFichero(p_strFichero, tope + 1)) return;
        resultado = m_lngRegistrosProcesados > tope;
    });
    return resultado && !trap.failed();
}

QString clsMarcasEspeciales::strMarcaEstadistica(bool p_booZKQ, const QString& p_strTipoOrigen,
                                                 bool p_booImportado) const
{
    if (!p_booZKQ) return QStringLiteral("M");
    const bool origenC = p_strTipoOrigen.toUpper().trimmed() == QLatin1String("C");
    if (origenC) return p_booImportado ? QStringLiteral("U") : QStringLiteral("V");
    return p_booImportado ? QStringLiteral("W") : QStringLiteral("X");
}

} // namespace printservices
