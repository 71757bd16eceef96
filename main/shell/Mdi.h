#pragma once
// The main window.

#include <QMainWindow>
#include <QString>

namespace shell {

struct Contexto;

class Mdi : public QMainWindow {
    Q_OBJECT
public:
    explicit Mdi(Contexto& p_ctx, QWidget* parent = nullptr);
    ~Mdi() override;

    QString strIdioma = QStringLiteral("C");
    bool booNuevaActualizacion = false;
    QString strMensajeActualizacion;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Contexto& m_ctx;
};

} // namespace shell
