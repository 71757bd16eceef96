#pragma once
// The letters' print options: place and date of signature, copies and
// printer. Place, copies and printer are remembered in the print options
// every print dialog shares; the date is today's each time.

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace anexos {

class F_IMPRESORA : public QDialog {
    Q_OBJECT
public:
    explicit F_IMPRESORA(QWidget* parent = nullptr);

    QString strIdioma = QStringLiteral("C");
    bool booAdministracion = true;
    bool booAceptarPulsado() const { return m_booAceptarPulsado; }

    // The options by key ("LOC", "FEC", "IMP", "INT", "ADM"); an unknown key
    // shows a box, reads as "" and stores nothing.
    QString strValorParametro(const QString& p_strParametro) const;
    void strValorParametro(const QString& p_strParametro, const QString& p_strValor);

    QLineEdit* txt(int i) const { return m_txt[i]; }
    QLabel* Lbl(int i) const { return m_lbl[i]; }
    QComboBox* cboImpresoras() const { return m_cboImpresoras; }
    QPushButton* Cmd(int i) const { return m_cmd[i]; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Load();
    void voidDISCO_MEMORIA();
    void voidMEMORIA_DISCO();
    void voidMEMORIA_PANTALLA();
    void voidPANTALLA_MEMORIA();
    bool booDatoObligatorio(const QString& p_strParametro, QWidget* p_control);
    bool booValidar();
    void cmd_Click(int p_intIndice);
    QString strObtenerMensaje(int p_intPosicion) const;
    QString strPAN(int p_lngCodigo) const;
    void caja(const QString& texto, QWidget* foco);
    bool teclaFecha(QKeyEvent* tecla);

    QList<QPair<QString, QString>> m_colParametros;
    QStringList m_colMensajes;
    bool m_booAceptarPulsado = false;

    QFrame* m_fra = nullptr;
    QLineEdit* m_txt[4] = {};
    QLabel* m_lbl[5] = {};
    QComboBox* m_cboImpresoras = nullptr;
    QPushButton* m_cmd[2] = {};
};

} // namespace anexos
