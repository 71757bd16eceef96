#pragma once
// Base64 coding of texts and files (RFC 4648 section 4, MIME lines of 76
// characters separated by CR LF), with a choice of alphabet: the standard
// one, the program's own (the default; the same 64 characters in a fixed
// order of our own), or a caller's table of 64 characters.
//
// Texts become bytes in Windows-1252, one byte a character. Decoding drops
// every CR, LF and "=" wherever they stand (any line-end style, also split
// across a read boundary) and refuses any other character that is not in
// the alphabet. Failures are listed in colErrores() as "procedure: message".

#include "common/KeyedCollection.h"

#include <QByteArray>
#include <QString>
#include <array>

class QFile;

namespace common {

class clsB64 {
public:
    // The program's own alphabet; files coded by the program are read back
    // only with this order.
    static const char* const kAlfabetoPropio;
    static const char* const kAlfabetoStandard;

    clsB64();

    bool booInicializarModoPropio();
    bool booInicializarModoStandard();
    // The table is trimmed of blanks; a length other than 64, a repeated
    // character, CR, LF, "=" or a character outside Windows-1252 is refused
    // and the alphabet in force stays.
    bool booInicializarModoPersonalizado(const QString& p_strTabla);

    bool booCodificarCadena(const QString& p_strCadena, QString& p_strCadenaB64, bool p_booGenerarRetornosCarro);
    bool booDecodificarCadena(const QString& p_strCadenaB64, QString& p_strCadena);
    bool booCodificarFichero(const QString& p_strFichero, const QString& p_strFicB64, bool p_booInsertarSaltosLinea);
    bool booDecodificarFichero(const QString& p_strFicB64, const QString& p_strFic);

    // The error entries, oldest first; a new list with every alphabet chosen.
    const Coleccion& colErrores() const { return m_colErrores; }

private:
    bool booInicializar(const QByteArray& tabla);
    bool booCodificarByteArray(const QByteArray& bytes, QByteArray& coded, bool lines);
    bool booDecodificarEnByteArray(const QByteArray& coded, QByteArray& bytes);
    bool booGrabarCadenaB64(QFile& target, QByteArray& pending, bool lines, bool last);
    void addError(const QString& procedure, const QString& message);
    bool removeTarget(const QString& path, const QString& procedure, const QString& shownName);
    bool openFiles(const QString& procedure, const QString& source, const QString& target, QFile& in, QFile& out);

    std::array<char, 64> m_coding{};
    std::array<int, 256> m_decoding{};  // -1: not in the alphabet
    Coleccion m_colErrores;
};

} // namespace common
