#pragma once
// The state that the text validators share: the held text, whether it was
// analysed, the format and value flags and the finding code. Readings are
// gated, so a state that holds no text reads as nothing accepted. Private to
// the library.

#include <QString>
#include <QtGlobal>

namespace validation {

class clsValidacion {
public:
    clsValidacion() { InicializarEstado(); }

    void InicializarEstado();

    QString strValor() const { return m_booValor_Iniciado ? m_strValor : QString(); }
    // Takes a new text unless it is the one already held and analysed.
    void strValor(const QString& texto);

    bool booValor_Iniciado() const { return m_booValor_Iniciado; }
    void booValor_Iniciado(bool valor) { m_booValor_Iniciado = valor; }
    bool booValor_Cambiado() const { return m_booValor_Cambiado; }
    void booValor_Cambiado(bool valor) { m_booValor_Cambiado = valor; }

    bool booFormato_Correcto() const { return m_booValor_Iniciado && m_booFormato_Correcto; }
    void booFormato_Correcto(bool valor);
    bool booValor_Correcto() const { return booFormato_Correcto() && m_booValor_Correcto; }
    void booValor_Correcto(bool valor);
    bool booProvincia_Correcto() const { return booFormato_Correcto() && m_booProvincia_Correcto; }
    void booProvincia_Correcto(bool valor);

    qint16 intError() const { return m_intError; }
    void intError(qint16 codigo) { m_intError = codigo; }
    qint16 intTag() const { return m_intTag; }
    void intTag(qint16 tag) { m_intTag = tag; }
    QString strTag() const { return m_strTag; }
    void strTag(const QString& tag) { m_strTag = tag; }

    // True when the last assignment left a non-empty text waiting for its
    // analysis.
    bool pendiente() const { return m_booValor_Iniciado && m_booValor_Cambiado; }

private:
    QString m_strValor;
    bool m_booValor_Iniciado = false;
    bool m_booValor_Cambiado = false;
    bool m_booFormato_Correcto = false;
    bool m_booValor_Correcto = false;
    bool m_booProvincia_Correcto = false;
    qint16 m_intError = 0;
    qint16 m_intTag = 0;
    QString m_strTag;
};

// Reports a failure trapped inside a validator's own step: "[n]:text" in a
// box titled with the step's task text.
void MostrarErrorEjecucion(const QString& tarea, int numero, const QString& descripcion);

// The text without leading and trailing blanks (spaces only).
QString quitarBlancos(const QString& texto);

inline bool esDigito(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace validation
