#pragma once
// The prompt shown after an Internet presentation: whether to open the
// online filing service's login page in the web browser. A check box stops
// further prompts; that choice is kept in the configuration INI, section
// "Terrapago", key "Mostrar".
//
// The address comes from an INI the user can edit, so it is opened only
// when it is an https address, and only through the UI service's shell
// open (never handed to a command line). Yes counts only when the page was
// opened.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace submission {

// Built-in login pages (settings; an installation writes its own into the
// configuration INI, keys "WWWCas" and "WWWEus").
inline const QString kDireccionTerrapagoCas = QStringLiteral("https://terrapago.example/acceso/cas");
inline const QString kDireccionTerrapagoEus = QStringLiteral("https://terrapago.example/acceso/eus");

// True for an absolute https address with a host and nothing else around it.
bool booDireccionSegura(const QString& p_strDireccion);

class F_TERRAPAGO : public QDialog {
    Q_OBJECT
public:
    explicit F_TERRAPAGO(QWidget* parent = nullptr);
    ~F_TERRAPAGO() override;

    bool booActivo = true;
    bool booSiPulsado = false;

    // Shows the prompt when the INI allows it and waits for the answer;
    // true only when the user chose Yes and the page was opened.
    bool booConectarTerrapago(const QString& p_strIdioma, const QString& p_strMensajePregunta,
                              const QString& p_strMensajeCheck, const QString& p_strMensajeAviso,
                              const QString& p_strFicheroConfiguracion);

    QString strFicheroConfiguracion() const { return m_strFichero; }
    QPushButton* cmdSi() const { return m_cmdSi; }
    QPushButton* cmdNo() const { return m_cmdNo; }
    QCheckBox* chkNoPreguntar() const { return m_chk; }
    QLabel* lblPregunta() const { return m_lblPregunta; }
    QLabel* lblAviso() const { return m_lblAviso; }
    QLabel* lblCheck() const { return m_lblCheck; }

signals:
    void descargado();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Cargar();
    void cmdSi_Click();
    void cmdNo_Click();
    void Descargar();

    QString m_strFichero;
    QString m_strPregunta;
    QString m_strCheck;
    QString m_strAviso;
    QString m_strIdioma = QStringLiteral("C");
    QString m_strWWWCas = kDireccionTerrapagoCas;
    QString m_strWWWEus = kDireccionTerrapagoEus;
    bool m_booMostrarCheck = true;

    QLabel* m_imagen = nullptr;
    QLabel* m_lblPregunta = nullptr;
    QLabel* m_lblAviso = nullptr;
    QLabel* m_lblCheck = nullptr;
    QPushButton* m_cmdSi = nullptr;
    QPushButton* m_cmdNo = nullptr;
    QCheckBox* m_chk = nullptr;
};

// The manager's member: one prompt in a new window.
bool booMostrarConexionTerraPago(const QString& p_strIdioma, const QString& p_strMensajePregunta,
                                 const QString& p_strMensajeCheck, const QString& p_strMensajeAviso,
                                 const QString& p_strFicConfiguracion);

} // namespace submission
