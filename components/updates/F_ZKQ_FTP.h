#pragma once
// The update wizard "Gestión de actualizaciones": step 1 looks for a newer
// version in the update index file, step 2 shows what the new version
// changes and fetches its installer (or reuses the one kept from an earlier
// run), step 3 lists the installer's details and starts it. The same
// object, never shown, serves the automatic check at start-up
// (ProcesoBusqueda in silent mode).
//
// The installer is started from a copy in the state folder's "Instalador"
// folder, which only this user can enter, made anew when the step-3 button
// is pressed, and only when the digest of that copy equals the index's: the
// kept file in the downloads folder, which others may reach, is never what
// starts. The copy goes when the wizard is next created. An index fetched over
// plain FTP is not signed: its digest shows that the installer arrived
// whole and unchanged since the index was published, not who published it.

#include "updates/clsZKQ_FTP.h"

#include "common/clsListView.h"

#include <QDialog>
#include <QFile>
#include <QStringList>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QFrame;
class QTreeWidget;

namespace updates {

class clsActualizacion;
class clsGesActualiz;
class clsGesMsgDll;

class F_ZKQ_FTP : public QDialog, public iControladorDescarga {
    Q_OBJECT
public:
    explicit F_ZKQ_FTP(QWidget* parent = nullptr);
    ~F_ZKQ_FTP() override;

    QString strArchivoINI;
    QString strArchivoActualizaciones;
    QString strCarpetaTrabajo;
    bool booLogActivado = false;
    int32_t lngAppMajor = 0;
    int32_t lngAppMinor = 0;
    int32_t lngAppRevision = 0;
    std::shared_ptr<clsGesMsgDll> objGesMsg;
    bool booPruebas = false;
    clsGesActualiz* objGesActualiz = nullptr;
    // Seconds without a byte after which a download gives up.
    int32_t lngSegundosSinDatos = 30;

    bool booLanzarCopiaSeguridad() const { return m_booLanzarCopiaSeguridad; }
    bool booTerminarAplicacion() const { return m_booTerminarAplicacion; }
    // The work folder's "Descargas", created when missing; "" on failure.
    QString strCarpetaDescargas() const;
    // The installer kept in the downloads folder under the file name of the
    // index's address; "" while no index is loaded or when that name is
    // not a plain file name.
    QString strFicheroMemorizado() const;
    // "C" unless the store's language is exactly "C" or "E".
    QString strIdioma() const;
    QString strFicheroLog() const { return m_strFicheroLog; }
    int intPaso() const { return m_intPaso; }

    void ControlProceso(int32_t p_lngEstado, int32_t p_lngBytesLeidos) override;
    // Fetches and checks the index file; on a later version than the running
    // one, in silent mode, sets the flag and the version's two-line text.
    void ProcesoBusqueda(bool p_booModoSilecioso, bool& p_booHayNuevaVersion, QString& p_strMensaje);

    void cmd_Click(int p_intIndice);
    void cmdSalir_Click();
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QPushButton* cmdSalir() const { return m_cmdSalir; }
    QPlainTextEdit* txtVersion() const { return m_txtVersion; }
    QLabel* lblStatus() const { return m_lblStatus; }
    QTreeWidget* lvDetalles() const { return m_lvDetalles; }
    // Opens the folder that the selected row names, if any.
    void lvDetalles_DblClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Form_Load();
    void EstablecerEstado();
    void MostrarEstado(const QString& p_strTexto, bool p_booAnimar, bool p_booOcultar);
    void EscribirLog(const QString& p_strLinea);
    void CerrarLog();
    void BorrarTemporales();
    QString strTextoMensaje(int32_t p_lngCodigo, const QString& p_strDefecto) const;
    bool booCerrable() const;
    void ProcesoDescarga();
    void ProcesoInstalacion();
    enum class Integridad { Correcta, Distinta, Cancelada };
    // The digest of the file against the index's, with the status line and
    // the exit button's cancel.
    Integridad ComprobarIntegridad(const QString& p_strFichero);
    bool MemorizarDescarga(const QString& p_strFichero);
    void AgregarDetalle(const QString& p_strEtiqueta, const QString& p_strValor, bool p_booNegrita,
                        const QString& p_strTag);
    // Why the loaded index cannot name an installer to fetch; "" when it can.
    QString strIndiceSinInstalador() const;
    // The file name of the index's installer; "" while no index is loaded or
    // when it is not a plain file name.
    QString strNombreInstalador() const;
    // The downloads folder, made when missing; "" and why not on failure.
    QString strCrearCarpetaDescargas(QString& p_strMotivo) const;
    // Makes the downloads folder; when it cannot, a box says why.
    bool booCarpetaDescargasCreada() const;

    bool m_booLanzarCopiaSeguridad = false;
    bool m_booTerminarAplicacion = false;
    bool m_booCargado = false;
    int m_intPaso = 1;
    int m_intProceso = 0;
    QStringList m_colTemporales;
    QString m_strFicheroLog;
    bool m_booLogIniciado = false;
    int32_t m_lngTamanoDescarga = 0;
    int32_t m_lngLlamadasControl = 0;
    bool m_booSolicitudCancelacion = false;
    std::unique_ptr<clsActualizacion> m_objActualizacion;
    clsZKQ_FTP* m_objFTP = nullptr;

    QFrame* m_frmPaso[3] = {nullptr, nullptr, nullptr};
    QPushButton* m_cmd[3] = {nullptr, nullptr, nullptr};
    QPushButton* m_cmdSalir = nullptr;
    QPlainTextEdit* m_txtVersion = nullptr;
    QLabel* m_lblPaso = nullptr;
    QLabel* m_lblStatus = nullptr;
    QLabel* m_imgNet = nullptr;
    QTimer* m_timEjecucion = nullptr;
    QTreeWidget* m_lvDetalles = nullptr;
    common::clsListView m_objDetalles;
};

} // namespace updates
