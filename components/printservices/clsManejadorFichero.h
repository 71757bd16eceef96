#pragma once
// One sequential text file held open by number: opened for output (created
// or emptied), for appending or for input, written one line at a time in
// Windows-1252 with CR LF, and closed when released. A file for output or
// appending is a new file put in place at its name when opened.

#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>

namespace printservices {

class clsManejadorFichero {
public:
    enum class Modo { Entrada, Salida, Anadir };

    clsManejadorFichero() = default;
    ~clsManejadorFichero() { Cerrar(); }
    clsManejadorFichero(const clsManejadorFichero&) = delete;
    clsManejadorFichero& operator=(const clsManejadorFichero&) = delete;

    // p_booEscritura: output (created or emptied); otherwise input.
    bool booAbrir(const QString& p_strFic, bool p_booEscritura);
    bool booAbrir(const QString& p_strFic, Modo modo);
    // Writes the text and CR LF to the file of that number. A text the
    // file's code page cannot hold is refused, never written as "?". False,
    // with the reason in strError(), when nothing or not all was written.
    bool booEscribirFichero(int16_t p_intNumFile, const QString& p_strTexto);
    int16_t intApuntador() const { return m_intApuntador; }
    bool booAbierto() const { return m_booAbierto; }
    void Cerrar();
    QString strError() const { return m_strError; }

private:
    // Input reads the name; output and appending write a new file put in
    // place at once (others read it while it grows), never through a link.
    std::unique_ptr<QFile> m_fichero;
    int16_t m_intApuntador = -1;
    bool m_booAbierto = false;
    QString m_strError;
};

} // namespace printservices
