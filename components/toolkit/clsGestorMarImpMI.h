#pragma once
// The identifiers (declarants' tax numbers) that the main program marked as
// imported, read from the marks file that a print module's parameter file
// names.

#include <QSet>
#include <QString>

namespace toolkit {

class clsGestorMarImpMI {
public:
    // Replaces the set by the identifiers of the marks file named in
    // [ZKQ] FicheroMarcasImportacion of the parameter file. True with an
    // empty set when no file is named.
    bool booCargarFicheroMarcas(const QString& p_strFicheroParametros);
    // True when the identifier, trimmed and upper-cased, is in the set.
    bool booMarcado(const QString& p_strID) const;
    // Adds one identifier (trimmed, upper-cased; empty ones and repeats are
    // ignored).
    void AgregarIdentificador(const QString& p_strID);

private:
    QSet<QString> m_marks;
};

} // namespace toolkit
