#pragma once
// What the shell stand-ins of the print modules share. They read the
// parameter file as the program writes it (Windows-1252, CR LF) and name
// files by the file system's bytes (UTF-8), as the program does, so a path
// with blanks or an "ñ" in it names the same file for both.

#include <QString>

namespace sustitutos {

// A text as one shell word, whatever it holds.
inline QString cita(QString p_strTexto)
{
    p_strTexto.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return u'\'' + p_strTexto + u'\'';
}

// Filters between the parameter file's page and the file system's bytes.
inline QString desdeFichero()
{
    return QStringLiteral("iconv -f WINDOWS-1252 -t UTF-8");
}
inline QString alFichero()
{
    return QStringLiteral("iconv -f UTF-8 -t WINDOWS-1252");
}

// Shell text giving the value of a key of the parameter file that the
// shell word p_strFichero names, as the file system's bytes.
inline QString valor(const char* p_clave, const QString& p_strFichero = QStringLiteral("\"$1\""))
{
    return QStringLiteral("$(sed -n 's/^%1=//p' %2 | tr -d '\\r' | %3)")
        .arg(QLatin1String(p_clave), p_strFichero, desdeFichero());
}

} // namespace sustitutos
