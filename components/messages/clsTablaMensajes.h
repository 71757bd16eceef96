#pragma once
// The texts of one message group held in memory, two per code: Spanish
// under "K_" + the code with six digits + "_C", Basque under the same key
// ending "_E".

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace messages {

class clsTablaMensajes {
public:
    // The group held, in upper case; empty while the table is empty.
    QString strNombre() const { return m_strNombre; }
    void setStrNombre(const QString& p_strNombre) { m_strNombre = p_strNombre; }

    // Empties the table and its name.
    void Inicializar();

    // Adds both texts of a code, unchanged. Each add that fails (the code is
    // already held) shows a box titled "Agregar Mensaje"; the second add is
    // tried all the same. True when both were added.
    bool booAgregarMensaje(int32_t p_lngIndice, const QString& p_strMensaje_CAS, const QString& p_strMensaje_EUS);

    // The text of the code in the language ("E" Basque after trimming and
    // upper-casing, anything else Spanish), not trimmed. A missing code
    // shows a warning box titled "Mensaje" and gives an empty text.
    QString strMensaje(int32_t p_lngIndice, const QString& p_strIdioma) const;

    int lngNumMensajes() const { return m_colMensajes.count(); }

private:
    static QString strClaveMensaje(int32_t lngIndice, const QString& strIdioma);

    QString m_strNombre;
    common::KeyedCollection<QString> m_colMensajes;
};

} // namespace messages
