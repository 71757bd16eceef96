#pragma once
// The run of a print module and the window that shows its error file.
//
// The module is started with an argument vector (never one joined command
// line, so a path with blanks or quotes is one argument as it stands) and
// waited for without a time limit. The run counts only when the module
// ended normally with status 0 (and, when the caller names it, left its
// error file readable); anything else is a failed run, and the caller is
// told which way it failed so that it can say so and mark nothing.

#include <QString>
#include <QStringList>

namespace submission {

struct ResultadoModulo {
    enum class Fallo {
        Ninguno,            // ended normally with status 0
        NoArranca,          // the program could not be started
        Senal,              // it was ended by a signal (a crash or a kill)
        Estado,             // it ended with a status other than 0
        SinFicheroErrores,  // status 0, but the error file is missing or unreadable
    };
    Fallo fallo = Fallo::NoArranca;
    int lngEstado = -1;      // the exit status, when it ended normally
    QString strPrograma;
    QString strDetalle;      // the platform's reason, when it could not start

    bool ok() const { return fallo == Fallo::Ninguno; }
    explicit operator bool() const { return ok(); }
    // What went wrong, for a box: Spanish for "C", Basque otherwise; empty
    // for a good run.
    QString strDescripcion(const QString& p_strIdioma) const;
};

// Starts the program with its arguments in the current folder and waits
// for its end. An empty program is a failed start. No box is shown: the
// caller reports the result.
ResultadoModulo booLlamarModuloImpresion(const QString& p_strPrograma, const QStringList& p_colArgumentos,
                                         const QString& p_strFicheroErrores = QString());

// Shows a text file (a module's error file) in the modal file window, in
// the text style and without a title, in the language p_strIdioma ("C",
// "E"), and returns once it is closed.
void booMostrarFichero(const QString& p_strFichero, const QString& p_strIdioma = QStringLiteral("C"));

} // namespace submission
