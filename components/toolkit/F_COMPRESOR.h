#pragma once
// The compression side of the zip compressor: gathers the paths, the
// password and the archive path of one operation and writes the archive.
// It stands for the hidden window that hosted the compression control; it
// shows nothing.

#include <QString>
#include <QStringList>

namespace toolkit {

class F_COMPRESOR {
public:
    QString strPassword;
    QString strArchivoZip;

    // Adds one path (trimmed; an empty one is left out).
    void AddFile(const QString& p_strFile);
    // The paths, each in double quotes, separated by one blank.
    QString strListaFiles() const;
    // Writes a fresh archive at strArchivoZip from the paths; true on
    // success. The wait pointer shows while it works.
    bool booComprimir();
    void Descargar() {}

private:
    QStringList m_colFiles;
};

} // namespace toolkit
