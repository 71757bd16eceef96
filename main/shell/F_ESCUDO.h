#pragma once
// The start notice: an emblem, then the title and two paragraphs in Basque
// on the left and in Spanish on the right, and one button that closes it.
// The caller sets the titles and first paragraphs; the second paragraphs
// (the regulations in force prevail) are the screen's own. The texts are
// read when the screen is shown.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace shell {

class F_ESCUDO : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strTituloCas MEMBER strTituloCas)
    Q_PROPERTY(QString strMsgCas1 MEMBER strMsgCas1)
    Q_PROPERTY(QString strMsgCas2 MEMBER strMsgCas2)
    Q_PROPERTY(QString strTituloEus MEMBER strTituloEus)
    Q_PROPERTY(QString strMsgEus1 MEMBER strMsgEus1)
    Q_PROPERTY(QString strMsgEus2 MEMBER strMsgEus2)
public:
    explicit F_ESCUDO(QWidget* parent = nullptr);

    QString strTituloCas;
    QString strMsgCas1;
    QString strMsgCas2;
    QString strTituloEus;
    QString strMsgEus1;
    QString strMsgEus2;

    // lblTitulo(0..1), lblMsg(0..3) as the screen shows them.
    QLabel* lblTitulo(int i) const { return m_lblTitulo[i]; }
    QLabel* lblMsg(int i) const { return m_lblMsg[i]; }
    QPushButton* cmd() const { return m_cmd; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* m_lblTitulo[2];
    QLabel* m_lblMsg[4];
    QPushButton* m_cmd;
};

} // namespace shell
