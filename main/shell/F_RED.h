#pragma once
// The first-run dialogs: the kind of installation, and the network folder
// where the shared data will live.

#include <QDialog>
#include <QString>

class QLineEdit;
class QRadioButton;

namespace shell {

class F_RED : public QDialog {
    Q_OBJECT
public:
    explicit F_RED(QWidget* parent = nullptr);
    bool booRed = false;

private:
    QRadioButton* m_optRed[2] = {nullptr, nullptr};
};

class F_RUTA_BD : public QDialog {
    Q_OBJECT
public:
    explicit F_RUTA_BD(QWidget* parent = nullptr);
    bool booAceptado = false;
    QString strRuta;
    QString strIdioma = QStringLiteral("C");

private:
    void Cmd_Click(int p_intIndice);
    QLineEdit* m_txt = nullptr;
};

} // namespace shell
