#pragma once
// Reads a data file line by line in the Windows code page. A line ends at
// CR LF, CR or LF alone; the last line counts without a line end. Only the
// line in hand is held, whatever the file's size.

#include <QFile>
#include <QString>

namespace pmshared {

// Opens the data file for reading as the file at that name itself: a link
// there is never followed (the folders on the way may be links). False
// with the system's reason in p_strMotivo ("es un enlace simbólico").
bool booAbrirSinEnlace(QFile& p_objFichero, const QString& p_strRuta, QString& p_strMotivo);

class LectorLineas {
public:
    // False when the file cannot be opened for reading.
    bool booAbrir(const QString& strRuta);
    // Why the file could not be opened or read, as the system says it.
    QString strError() const { return m_strError; }
    bool booFinal();
    // The next line without its line end; false at the end or on a read
    // failure (booError then tells).
    bool booLeer(QString& strLinea);
    bool booError() const { return m_error; }
    // The next line as a record of a data file: taken from the OEM code
    // page when booAscii, then folded to the host character set. False when
    // the folding failed; a line that cannot be read is a run-time error
    // (a device fault) for the caller's trap.
    // lngPosicionIndefinida then tells where the line, before any
    // conversion, holds a character no record may hold (-1: nowhere).
    bool booLeerRegistro(QString& strLinea, bool booAscii);
    qsizetype lngPosicionIndefinida() const { return m_posIndefinida; }
    QChar chrIndefinido() const { return m_chrIndefinido; }
    void Cerrar() { m_fichero.close(); }

private:
    QFile m_fichero;
    QString m_strError;
    bool m_error = false;
    qsizetype m_posIndefinida = -1;
    QChar m_chrIndefinido;
};

} // namespace pmshared
