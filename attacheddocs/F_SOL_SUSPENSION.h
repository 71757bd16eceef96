#pragma once
// The appeal's suspension request: which guarantee is offered when the
// suspension of the appealed act is asked for. Accepting validates the
// appeal for this window and stores its guarantee marks.

#include <QDialog>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace anexos {

class clsEscrito;

class F_SOL_SUSPENSION : public QDialog {
    Q_OBJECT
public:
    explicit F_SOL_SUSPENSION(QWidget* parent = nullptr);

    void Inicializar(clsEscrito& p_objRecurso, const QString& p_strIdioma, bool p_booAlta);
    bool booAceptar = false;

    void cmd_Click(int p_intIndice);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Form_Load();

    clsEscrito* m_objRecurso = nullptr;
    QString m_strIdioma = QStringLiteral("C");
    bool m_booAlta = true;
    bool m_booCargado = false;
    QFrame* m_fra;
    QCheckBox* m_chk[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton* m_cmd[2];
};

// Shows the window modally for the appeal; true when its part was stored.
bool MostrarSolicitudSuspension(clsEscrito& p_objRecurso, const QString& p_strIdioma, bool& p_booAlta);

} // namespace anexos
