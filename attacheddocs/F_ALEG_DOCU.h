#pragma once
// The window in which the user writes a letter's allegations or its list of
// documents. It reads and writes no database: the caller passes the stored
// text and stores the accepted one.

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace anexos {

class F_ALEG_DOCU : public QDialog {
    Q_OBJECT
public:
    explicit F_ALEG_DOCU(QWidget* parent = nullptr);

    // The longest text the box takes.
    static constexpr int kMaxCaracteres = 65000;

    bool booAlegacion = false;     // true: allegations; false: documentation
    bool booDocumentacion = false; // the opposite, as the callers set it
    QString strIdioma = QStringLiteral("C");
    QString strTexto;              // shown at load; the accepted text after
    bool booAceptar = false;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void cmd_Click(int p_intIndice);
    void Recortar();

    QPlainTextEdit* m_txtMemo;
    QPushButton* m_cmd[2];
    bool m_booCargado = false;
};

} // namespace anexos
