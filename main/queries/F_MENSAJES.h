#pragma once
// The small borderless pop-up that shows how far a query run has got.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace queries {

class F_MENSAJES : public QWidget {
    Q_OBJECT
public:
    explicit F_MENSAJES(QWidget* owner = nullptr);

    void strMensaje(const QString& texto);
    void lngMaximo(int32_t maximo);
    void Incrementar();
    int32_t lngValor() const;

private:
    QLabel* m_lbl;
    QProgressBar* m_pgb;
};

} // namespace queries
