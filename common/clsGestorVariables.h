#pragma once
// Named text variables put into texts read from the definition databases, so
// that one definition row can speak of the fiscal year, or of the year
// before or after it, without being rewritten every year:
//   "{$EJERCICIO$}"    the value
//   "{$EJERCICIO+1$}"  the value plus 1
//   "{$EJERCICIO-2$}"  the value minus 2
// Names are stored trimmed and upper-cased and matched exactly, so only
// upper-case tokens are replaced.

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>

namespace common {

class clsGestorVariables {
public:
    clsGestorVariables();

    // Stores the value unchanged under the name trimmed and upper-cased.
    // A name already stored shows the collection's duplicate-key box titled
    // "booAgregarVariable", keeps the first value and gives false.
    bool booAgregarVariable(const QString& p_strNombre, const QString& p_strValor);

    // The text with the tokens of the stored variables put in, variable by
    // variable in the order stored. Tokens of unknown variables, and offset
    // tokens whose offset is not a number, stay as written.
    QString strReemplazarVariables(const QString& p_strTexto) const;

private:
    struct Variable {
        QString strNombre;
        QString strValor;
    };

    QStringList m_colOperadores;  // "" (plain token), "+", "-"
    KeyedCollection<Variable> m_colVariables;
};

} // namespace common
