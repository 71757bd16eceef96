#pragma once
// A small list of keys and values, both kept trimmed and upper-cased.

#include "common/KeyedCollection.h"

#include <QString>

namespace messages {

class clsIdentificacion {
public:
    // Adds the value under the key, both trimmed and upper-cased in the
    // caller's variables. A key already present shows a box titled
    // "Agregar Clave" and gives false.
    bool booAgregarClave(QString& p_strCampo, QString& p_strValorCampo);
    // The value of the key (trimmed and upper-cased in the caller's
    // variable); a missing key shows a box titled "Valor Clave" and gives an
    // empty text.
    QString strValorClave(QString& p_strCampo) const;

private:
    common::KeyedCollection<QString> m_colClaves;
};

} // namespace messages
