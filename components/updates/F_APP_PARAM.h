#pragma once
// The application settings dialog "Configuración de la aplicación": four
// pages chosen from a left column (automatic update search, type of
// installation, automatic backup, the configuration file). Accepting
// checks the page values and writes them to the main INI file; cancelling
// writes nothing.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace updates {

class clsGesMsgDll;
class F_ESC_CARPETA;

class F_APP_PARAM : public QDialog {
    Q_OBJECT
public:
    explicit F_APP_PARAM(QWidget* parent = nullptr);
    ~F_APP_PARAM() override;

    std::shared_ptr<clsGesMsgDll> objGesMsg;
    bool booHabilitarAKV = true;
    QString strBaseDatosEscritura;
    QString strBaseDatosRed;
    QString strIni;
    QString strArchivoExe;
    int32_t lngAppMajor = 0;
    int32_t lngAppMinor = 0;
    int32_t lngAppRevision = 0;

    // Events.
    void cmd_Click(int p_intIndice);
    void lblOpcion_Click(int p_intIndice);
    void txtIntervalo_LostFocus();
    void cmdCarpetaRed_Click();
    void cmdAKV_Click();
    void cmdArchivoConfiguracion_Click();

    // Controls, for the tests.
    QRadioButton* optComprobar(int i) const { return m_optComprobar[i]; }
    QLineEdit* txtIntervalo() const { return m_txtIntervalo; }
    QRadioButton* optTipoInstalacion(int i) const { return m_optTipoInstalacion[i]; }
    QLineEdit* txtCarpetaRed() const { return m_txtCarpetaRed; }
    QLineEdit* txtDireccion() const { return m_txtDireccion; }
    QPushButton* cmdCarpetaRed() const { return m_cmdCarpetaRed; }
    QCheckBox* chkAKV() const { return m_chkAKV; }
    QLabel* lblOpcion(int i) const { return m_lblOpcion[i]; }
    QLabel* lblAplicacion() const { return m_lblAplicacion; }
    QLabel* lblDescripcion() const { return m_lblDescripcion; }
    QLabel* lblArchivoConfiguracion() const { return m_lblArchivoConfiguracion; }
    QFrame* fraOpciones(int i) const { return m_fraOpciones[i]; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    int intApartado() const { return m_intApartado; }

    // How the folder chooser is shown (tests answer it without a person).
    static std::function<void(F_ESC_CARPETA&)>& fnMostrarCarpeta();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    void CargarConfiguracion();
    void GuardarConfiguracion();
    void MostrarApartado(int p_intIndice);
    void ResaltarOpcion(int p_intIndice);
    bool booInstalarArchivo(const QString& p_strOrigen, const QString& p_strDestino);
    void PreguntarAbrirConfiguracion();
    void optComprobar_Click();
    void optTipoInstalacion_Click();
    QString strMensaje(int32_t p_lngCodigo) const;
    // The automatic-backup archive that start-up writes in the work folder.
    QString strArchivoAKVPermitido() const;

    bool m_booCargado = false;
    int m_intApartado = 0;
    QStringList m_colDescripciones;

    QLabel* m_lblAplicacion = nullptr;
    QLabel* m_lblDescripcion = nullptr;
    QLabel* m_imgOpc[4] = {};
    QLabel* m_lblOpcion[4] = {};
    QFrame* m_fraOpciones[4] = {};
    QRadioButton* m_optComprobar[3] = {};
    QLineEdit* m_txtIntervalo = nullptr;
    QRadioButton* m_optTipoInstalacion[2] = {};
    QLineEdit* m_txtCarpetaRed = nullptr;
    QLineEdit* m_txtDireccion = nullptr;  // [GesAct] Archivo: the update index's address
    QPushButton* m_cmdCarpetaRed = nullptr;
    QCheckBox* m_chkAKV = nullptr;
    QToolButton* m_cmdAKV = nullptr;
    QToolButton* m_cmdArchivoConfiguracion = nullptr;
    QLabel* m_lblArchivoConfiguracion = nullptr;
    QPushButton* m_cmd[2] = {};
};

} // namespace updates
