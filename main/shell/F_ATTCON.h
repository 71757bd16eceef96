#pragma once
// The help-desk screen: how to reach the tax desk and the technical desk,
// and links to the web pages. Captions and the desks' data come from one
// table of Spanish and Basque texts (F_ATTCON.cpp) applied through the
// simple bilingual message store. The desks' own values are neutral
// placeholders there, in one place, until the real ones are known.

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;

namespace shell {

class clsGesMsgSencillo;

class F_ATTCON : public QDialog {
    Q_OBJECT
public:
    explicit F_ATTCON(QWidget* parent = nullptr);
    ~F_ATTCON() override;

    QString strIdioma = QStringLiteral("C");

    // What a click on the control does ("Lbl", "LblDat" or "img" with its
    // index): opens a web address or writes a mail; anything else, nothing.
    void Click(const QString& p_strControl, int p_intIndice);
    QLabel* Lbl(int i) const;
    QLabel* LblDat(int i) const;

    // A web address as handed to the shell: "http://" before it unless it
    // already names its scheme.
    static QString strDireccionWeb(const QString& p_strCaption);
    // The mail target of the e-mail caption: up to the first blank after
    // the at sign; empty when nothing is left.
    static QString strDireccionCorreo(const QString& p_strCaption);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CargarMensajesPantalla();
    void AbrirWeb(int p_intIndice);

    std::unique_ptr<clsGesMsgSencillo> m_objMensajes;
    bool m_booCargado = false;
};

} // namespace shell
