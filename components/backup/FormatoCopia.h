#pragma once
// The backup file (".ZKQ"): a 118-character header line, one 63-character
// line per stored file (each with CR LF), then the compressed streams back
// to back. Header: header length (10), key (40), date (12), time (10),
// comment (40), count (6). File line: sub-path (30), name (15), compressed
// size (9), original size (9). Texts are Windows-1252, one byte a character.

#include <QList>
#include <QString>
#include <functional>

namespace backup {

// One stored file ("SUBRUTINA", "NOMBRE", "TAMCOMP", "TAMORIG"), kept as
// the file line holds them (untrimmed when read back).
struct RegistroFichero {
    QString strSubRutina;
    QString strNombre;
    QString strTamComp;
    QString strTamOrig;
};

namespace formato {

constexpr int kLargoCabecera = 120;  // header line with CR LF
constexpr int kLargoLinea = 65;      // file line with CR LF

// A field of the header: trimmed, then cut or padded with blanks to width.
QString strAjustar(const QString& p_strTexto, int p_intAncho);

// "Crear fichero": the header, the file lines and the data file (which
// holds every stream back to back) written at p_strRuta.
bool booCrearFichero(const QString& p_strRuta, const QString& p_strDatos, const QString& p_strClave,
                     int p_intFicheros, const QList<RegistroFichero>& p_colRegistros);

// "Recuperar cabeceras": true when the key matches (without regard to
// case), the file lines were read into p_colRegistros, and the header
// length and the streams' sizes add up to the file's size.
bool booRecuperarCabeceras(const QString& p_strRuta, const QString& p_strClave, const QString& p_strIdioma,
                           QList<RegistroFichero>& p_colRegistros);

// "Recomponer ficheros": each stream in turn copied into a new file of
// p_strCarpeta (a run's scratch folder) and handed to p_paso (position from
// 0, the file), which is deleted afterwards; stops at the first step that
// answers false.
bool booRecomponerFicheros(const QString& p_strRuta, const QList<RegistroFichero>& p_colRegistros,
                           const QString& p_strCarpeta, const std::function<bool(int, const QString&)>& p_paso);

// The digits of a size field; -1 when it holds anything else.
qint64 lngTamano(const QString& p_strCampo);

} // namespace formato

} // namespace backup
