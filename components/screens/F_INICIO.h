#pragma once
// The start screen: the authority's name, the application's name, the
// fiscal years and one line telling which start-up step is running. The
// host sets the three texts before showing it; they are read when it is
// shown. strMensaje repaints at once, since start-up runs on the same thread.

#include <QString>
#include <QWidget>

class QLabel;

namespace screens {

class F_INICIO : public QWidget {
    Q_OBJECT
public:
    explicit F_INICIO(QWidget* parent = nullptr);

    QString strCaption;
    QString strAplicacion;
    QString strEjercicio;

    // Shows the step's text followed by " ...".
    void strMensaje(const QString& p_strMensaje);
    void Descargar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void EncajarTitulo();

    QLabel* m_lblCaption;
    QLabel* m_lblAplicacion;
    QLabel* m_lblEjercicio;
    QLabel* m_lblMensaje;
    bool m_booCargado = false;
};

} // namespace screens
