#pragma once
// The small progress window that the error tree shows while it prunes or
// loads: a title, a cancel caption, a bar and a line of text. It is only
// shown when a widget application runs; the bar wraps back to its minimum
// when asked to.

#include <QString>
#include <memory>

class QProgressDialog;

namespace submission {

class Progreso {
public:
    Progreso(const QString& titulo, const QString& cancelar, int minimo, int maximo, bool autoReverse);
    ~Progreso();
    void Avanzar(const QString& texto);
    // Runs the bar to its end first when asked, then closes the window.
    void Descargar(bool avanceRapido);

private:
    std::unique_ptr<QProgressDialog> m_dlg;
    int m_min, m_max, m_valor;
    bool m_autoReverse;
};

} // namespace submission
