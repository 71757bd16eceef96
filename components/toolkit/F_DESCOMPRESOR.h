#pragma once
// The extraction side of the zip compressor: counts the entries of an
// archive, reads their names and extracts them all into a folder. It
// stands for the hidden window that hosted the extraction control; it
// shows nothing.

#include <QString>
#include <QStringList>

namespace toolkit {

class F_DESCOMPRESOR {
public:
    QString strArchivoZip;
    QString strCarpetaDestino;
    QString strPassword;

    // Fills p_colFiles with the entry names in archive order and extracts
    // every entry; true when nothing failed. An archive whose entries would
    // leave the destination folder is refused whole.
    bool booDescomprimir(QStringList& p_colFiles);
    void Descargar() {}

private:
    int lngObtenerNumeroArchivos();
    bool booInformacionArchivo(int index, QString& name);
};

} // namespace toolkit
