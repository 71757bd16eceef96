#pragma once
// Fixed numbers: seven digits and a check letter, optionally after one kind
// character (the cadastral references of leased property in province 48).

#include "components/validation/clsValidacion.h"

#include <QString>
#include <QVariant>

namespace validation {

class clsValNumFijo {
public:
    clsValNumFijo();

    qint16 intError() const { return m_estado.intError(); }
    QString strValor() const { return m_estado.strValor(); }
    bool booValCorrecto() const { return m_estado.booValor_Correcto(); }
    bool booAutoFormato() const { return m_booAutoFormato; }
    void booAutoFormato(bool valor) { m_booAutoFormato = valor; }
    bool booFmtCorrecto() const { return m_estado.booFormato_Correcto(); }
    QString strLetraControl() const { return booFmtCorrecto() ? m_strLetraControl : QString(); }
    void strValor(const QString& texto) { AsignarNumFijo(texto); }
    // Not gated: empty until an analysis sets it.
    QVariant strTipo() const { return QVariant(m_strTipo); }

private:
    void AsignarNumFijo(const QString& texto);
    bool AnalizarNumFijo();
    bool ValidarNumFijo();
    void InicializarNumFijo();

    clsValidacion m_estado;
    bool m_booAutoFormato = false;
    QString m_strTipo;
    QString m_strLetraControl;
};

} // namespace validation
