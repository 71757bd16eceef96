#include "printservices/clsManejadorFichero.h"

#include "common/RunTimeError.h"
#include "platform/FileWriting.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"

#include <QFileInfo>
#include <atomic>

namespace printservices {

namespace rterr = common::rterr;

namespace {
// The next free file number, as the run-time hands them out (1..511).
int16_t numeroLibre()
{
    static std::atomic<int> siguiente{0};
    return int16_t(siguiente.fetch_add(1) % 511 + 1);
}
} // namespace

bool clsManejadorFichero::booAbrir(const QString& p_strFic, bool p_booEscritura)
{
    return booAbrir(p_strFic, p_booEscritura ? Modo::Salida : Modo::Entrada);
}

bool clsManejadorFichero::booAbrir(const QString& p_strFic, Modo modo)
{
    Cerrar();
    m_strError.clear();
    m_intApuntador = numeroLibre();
    bool abierto = false;
    if (!p_strFic.trimmed().isEmpty()) {
        if (modo == Modo::Entrada) {
            m_fichero = std::make_unique<QFile>(p_strFic);
            abierto = m_fichero->open(QIODevice::ReadOnly);
        } else {
            auto nuevo = std::make_unique<platform::ReplacingFile>(p_strFic);
            const QIODevice::OpenMode apertura =
                modo == Modo::Anadir ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly;
            abierto = nuevo->open(apertura) && nuevo->publish();
            m_fichero = std::move(nuevo);
        }
    }
    if (!abierto) {
        m_fichero.reset();
        const bool carpeta = QFileInfo(QFileInfo(p_strFic).absolutePath()).isDir();
        m_strError = common::runTimeErrorText(p_strFic.trimmed().isEmpty() ? rterr::BadFileNameOrNumber
                                              : carpeta                    ? rterr::PathFileAccessError
                                                                           : rterr::PathNotFound);
        m_intApuntador = -1;
        return false;
    }
    m_booAbierto = true;
    return true;
}

bool clsManejadorFichero::booEscribirFichero(int16_t p_intNumFile, const QString& p_strTexto)
{
    m_strError.clear();
    if (!m_booAbierto || p_intNumFile != m_intApuntador || p_intNumFile < 0) {
        m_strError = common::runTimeErrorText(rterr::BadFileNameOrNumber);
        return false;
    }
    if (!platform::representable(p_strTexto)) {
        m_strError = platform::textIn(QStringLiteral("El texto tiene caracteres que no caben en el fichero: "),
                                      QStringLiteral("Testuak fitxategian sartzen ez diren karaktereak ditu: "))
                     + p_strTexto.trimmed();
        return false;
    }
    const QByteArray linea = platform::encode(p_strTexto) + "\r\n";
    // Each line reaches the disk at once: what was written stays written.
    if (!m_fichero || m_fichero->write(linea) != linea.size() || !m_fichero->flush()) {
        m_strError = common::runTimeErrorText(rterr::DeviceIoError);
        return false;
    }
    return true;
}

void clsManejadorFichero::Cerrar()
{
    if (!m_booAbierto) return;
    m_fichero->close();
    m_fichero.reset();
    m_intApuntador = -1;
    m_booAbierto = false;
}

} // namespace printservices
