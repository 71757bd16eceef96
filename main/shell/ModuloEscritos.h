#pragma once
// Opening a letter of the attached-documents module: its program
// "_AN/ANKW15" is started with the letter to open, the databases and the
// language, and waited for, as the print modules are. The module keeps its
// own managers in its own process: none of the main program's are shared.

#include <QString>
#include <QStringList>

namespace shell {

struct Contexto;

// The program and its argument vector for one letter ("REQUERIMIENTO",
// "RECTIFICACION" or "RECURSO"); p_strNif and p_strNombre name the taxpayer
// when the letter is opened from the declarant list (empty otherwise).
struct LlamadaEscrito {
    QString strPrograma;
    QStringList colArgumentos;
};
LlamadaEscrito llamadaEscrito(const Contexto& ctx, const QString& p_strDocumento, const QString& p_strIdioma,
                              const QString& p_strNif = QString(), const QString& p_strNombre = QString());

// Runs the module and returns when the letter has closed; a module that
// could not run throws, with the reason in the language.
void AbrirModuloEscritos(const Contexto& ctx, const QString& p_strDocumento, const QString& p_strIdioma,
                         const QString& p_strNif = QString(), const QString& p_strNombre = QString());

} // namespace shell
