#pragma once
// The output options dialog of a presentation: place, date and copies of a
// print run, or the Internet file of an Internet run; then the output,
// a printer or a PDF document. The caller sets the switches and proposed
// names, shows it, and reads the acceptance flag and the chosen values by
// key ("LOC", "FEC", "IMP", "INT", "ADM", "FIN", "APL", "DEU", "SUS",
// "COM", "PREV", "HJS", "FICPDF", "OPCPDF", "ABRIRPDF").
//
// Place, counts, printer, PDF choice and opening of the document persist
// in "ZKQ.INI" of the Windows folder, section "OPCIONES IMPRESION", written
// only after a validated Accept.

#include <QDialog>
#include <QList>
#include <QPair>
#include <QStringList>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace submission {

class F_IMPRESORA : public QDialog {
    Q_OBJECT
public:
    // pdfDisponible: whether PDF output can be offered; by default the PDF
    // component is asked once, here.
    explicit F_IMPRESORA(QWidget* parent = nullptr, std::optional<bool> pdfDisponible = std::nullopt);
    ~F_IMPRESORA() override;

    bool booAceptarPulsado = false;
    QString strIdioma = QStringLiteral("C");
    bool booImpresion = true;
    bool booHabilImpHojasInternas = false;
    bool booHabilDeudaAplaza = false;
    bool booHabilCompleSustit = false;
    bool booAdministracion = true;
    bool booHabilPrevisualizacion = true;
    QString strFicPDF;
    QStringList colMensajes;
    // The letters' dialog: in Basque the signing date is shown and checked
    // year first, as the letters print it. The presentations' dialog keeps
    // it day first in both languages.
    bool booFechaAnioPrimeroEnEuskera = false;

    // The option table by key (case does not matter). An unknown key shows
    // a box; reading it gives an empty text, writing it stores nothing.
    QString strValorParametro(const QString& p_strParametro) const;
    void strValorParametro(const QString& p_strParametro, const QString& p_strValor);
    // Message n (1-based) of the current language; empty when none.
    QString strObtenerMensaje(int p_intMensaje) const;

    bool booPDFDisponible() const { return m_booPDF; }

    // The loading steps; run each time the dialog is shown.
    void Cargar();

    QFrame* fra(int i) const { return m_fra[i]; }
    QLineEdit* txt(int i) const { return m_txt[i]; }
    QLabel* Lbl(int i) const { return m_lbl[i]; }
    QLineEdit* txtFichero() const { return m_txtFichero; }
    QLabel* LblInternet() const { return m_lblInternet; }
    QRadioButton* optOpcionImp(int i) const { return m_opt[i]; }
    QComboBox* cboImpresoras() const { return m_cboImpresoras; }
    QCheckBox* ChkPreVi(int) const { return m_chkPreVi; }
    QLineEdit* txtFicPDF() const { return m_txtFicPDF; }
    QCheckBox* chkPDF() const { return m_chkPDF; }
    QPushButton* Cmd(int i) const { return m_cmd[i]; }
    QCheckBox* Chk(int i) const { return m_chk[i]; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Disponer();
    void voidDISCO_MEMORIA();
    void voidMEMORIA_DISCO();
    void voidMEMORIA_PANTALLA();
    void voidPANTALLA_MEMORIA();
    bool booDatoObligatorio(const QString& p_strParametro, QWidget* p_control);
    bool booSobreescribir(const QString& p_strFichero);
    bool booValidar();
    void cmd_Click(int index);
    void optOpcionImp_Click(int index);
    void Chk_Click(int index);
    void caja(const QString& texto, QWidget* foco = nullptr);
    int indice(const QString& clave) const;
    bool booFechaAnioPrimero() const;

    QList<QPair<QString, QString>> m_colParametros;
    bool m_booPDF = false;
    bool m_booCargando = false;

    QFrame* m_fra[8] = {};
    QLineEdit* m_txt[4] = {};
    QLabel* m_lbl[6] = {};
    QLineEdit* m_txtFichero = nullptr;
    QLabel* m_lblInternet = nullptr;
    QRadioButton* m_opt[2] = {};
    QComboBox* m_cboImpresoras = nullptr;
    QCheckBox* m_chkPreVi = nullptr;
    QLineEdit* m_txtFicPDF = nullptr;
    QCheckBox* m_chkPDF = nullptr;
    QPushButton* m_cmd[2] = {};
    QCheckBox* m_chk[5] = {};
};

// The manager's showing: the dialog as a modal window.
void MostrarFormularioImpresion(F_IMPRESORA& p_frmImpresora);

} // namespace submission
