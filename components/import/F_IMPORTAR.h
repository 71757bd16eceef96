#pragma once
// The import wizard: four steps through which the user chooses the file,
// its format and character set (0), sees every record of the file checked
// with counts and a grid per entity (1), says what to do with records the
// program already holds (2) and imports (3). The manager is the source of
// settings, formats, entities, texts and the error tree; the host's
// importer object validates and stores the records.
//
// Storage goes by group: a record of an entity at the top of its chain with
// the records that follow it and hang from it. The import stops between
// groups when a group could not be stored (or the user cancels), and the
// step lists how many groups were stored and names those that were not. A
// check that the importer ended by refusing the rest of the file imports
// nothing.

#include "import/clsDatoImp.h"

#include "common/KeyedCollection.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace submission {
class F_AVANCE;
}

namespace importacion {

class clsEntidad;
class clsGesImportacion;

using DatoImpPtr = std::shared_ptr<clsDatoImp>;

// Row of the counts page that counts the logged records.
constexpr int kFilaOtros = 99;
// Most log entries written, grid rows shown, import list lines.
constexpr int kMaximoRegistrosLog = 500;
constexpr int kMaximoFilasGrid = 500;
constexpr int kMaximoLineasLista = 500;

// Says when the long steps show their progress and let the window breathe:
// a few times a second, whatever the number of records.
class Refresco {
public:
    Refresco() { m_reloj.start(); }
    bool booToca()
    {
        if (m_reloj.elapsed() < kIntervaloMs) return false;
        m_reloj.restart();
        return true;
    }

private:
    static constexpr qint64 kIntervaloMs = 200;
    QElapsedTimer m_reloj;
};

class F_IMPORTAR : public QDialog {
    Q_OBJECT
public:
    F_IMPORTAR(clsGesImportacion& p_objGesImportacion, const QString& p_strIdioma, QWidget* parent = nullptr);
    ~F_IMPORTAR() override;

    QString strIdioma;
    clsGesImportacion& objGesImportacion() { return m_gestor; }
    // True until the window accepts to close.
    bool booActivo() const { return m_booActivo; }

    // Yes/no question titled with the caption: 6 yes, 7 no.
    int32_t MensajeSiNo(const QString& p_strMensaje);
    // A box with the buttons and icon of p_lngParametros (VB's codes).
    int32_t lngMsgBox(const QString& p_strCaption, int32_t p_lngParametros, const QString& p_strTitulo);
    // Whether the import's progress window shows its cancel button.
    bool booVisibleCancelar() const;
    // Whether a field description (the engine's list of 13 items) gets a
    // visible column.
    static bool booCampoMostrable(const common::Coleccion& p_colCampo);

    // What the checks and steps leave, for the host and the tests.
    int intPaso() const { return m_intPaso; }
    bool booExistenDatos() const { return m_booExistenDatos; }
    bool booHayDatos() const { return m_booHayDatos; }
    const common::KeyedCollection<DatoImpPtr>& colDatosImportar() const { return m_colDatosImportar; }
    // The progress window of the running file check or import (null
    // otherwise).
    submission::F_AVANCE* frmAvance() const { return m_frmAvance; }

    QLineEdit* txtFichero() const { return m_txt; }
    QComboBox* cboFormato() const { return m_cboFormato; }
    QComboBox* cboJuego() const { return m_cboJuego; }
    QPushButton* cmdBuscar() const { return m_cmdBuscar; }
    // 0 back, 1 next, 2 exit, 3 rejected records, 4 error list.
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QRadioButton* opt(int i) const { return m_opt[i]; }
    QLabel* lblFrase(int i) const { return m_lblFrase[i]; }
    QLabel* lblNotaPaso2() const { return m_lblNotaPaso2; }
    QLabel* lblMensajePasoTitulo() const { return m_lblTitulo; }
    QLabel* lblFichero() const { return m_lblFichero; }
    QLabel* lblTama() const { return m_lblTama; }
    QLabel* lbl9() const { return m_lbl[9]; }
    QListWidget* lstErrores() const { return m_lstErrores; }
    QFrame* fra(int i) const { return m_fra[i]; }
    // Controls of the counts rows (null when the row does not exist).
    QLabel* lblEntidad(int i) const { return m_filas.value(i).lblEntidad; }
    QLabel* lblProcesados(int i) const { return m_filas.value(i).lblProcesados; }
    QLabel* lblCorrectos(int i) const { return m_filas.value(i).lblCorrectos; }
    QLabel* lblErroneos(int i) const { return m_filas.value(i).lblErroneos; }
    QLabel* lblRechazados(int i) const { return m_filas.value(i).lblRechazados; }
    QFrame* shaRectangulo(int i) const { return m_filas.value(i).shaRectangulo; }
    QTableWidget* GrdEntidad(int i) const { return m_filas.value(i).GrdEntidad; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    struct Fila {
        QLabel* lblEntidad = nullptr;
        QLabel* lblProcesados = nullptr;
        QLabel* lblCorrectos = nullptr;
        QLabel* lblErroneos = nullptr;
        QLabel* lblRechazados = nullptr;
        QFrame* shaRectangulo = nullptr;
        QTableWidget* GrdEntidad = nullptr;
    };

    void Construir();
    void Cargar();
    void MostrarPaso();
    void CambioPaso(bool p_booSiguiente);
    bool booValidarPaso();
    void cmd_Click(int p_intIndice);
    void cmdBuscar_Click();
    void cboJuego_Click();
    QString strMensaje(const QString& p_strCodigo);
    void ReiniciarContadores();

    // Counts page (rows, grids).
    void CargarDatosImportar();
    QLabel* nuevaEtiqueta(const QLabel* p_modelo, int p_intTop, const QString& p_strCaption);
    void ConfigurarGrid(QTableWidget* p_grid, const clsEntidad& p_entidad);
    void AgregarFilaGrid(const QString& p_strLinea, const QString& p_strTipoRegistro, QTableWidget* p_grid);
    static void Incrementar(QLabel* p_lbl);

    // File check.
    void ProcesarFichero();
    // A count (not negative) as "###,###,###,##0" with the regional
    // thousands separator.
    static QString strMiles(qint64 p_lngValor);
    void EscribirRegistroRechazado(int32_t p_lngNumero, const QString& p_strLinea, QStringList& p_colMensajes);

    // Kept records and the import. p_objLinea: the line the values were
    // taken from, when they were taken out whole (clsDatoImp), and the
    // values as they were taken out, before the importer saw them.
    struct LineaLeida {
        QString strLinea;
        QString strTipo;
        std::shared_ptr<clsFtoImportacion> objFormato;
        common::Coleccion colExtraidos;
    };
    void AlmacenarDato(const common::ColeccionPtr& p_colValores, const clsEntidad& p_entidad, const QString& p_strClave,
                       const QString& p_strClavePadre, int32_t p_lngLinea, const LineaLeida* p_objLinea = nullptr);
    // A kept record's values (clsDatoImp::colValores), the same collection
    // for calls in a row about one record.
    common::ColeccionPtr colValoresDato(const clsDatoImp& p_dato);
    void OlvidarValoresLeidos()
    {
        m_pDatoLeido = nullptr;
        m_colValoresLeidos.reset();
    }
    bool booObtenerDatosValidacion(common::Coleccion& p_colDestino, const clsEntidad& p_entidad,
                                   const common::ColeccionPtr& p_colValores,
                                   const QMap<QString, QString>& p_colClaves);
    bool booObtenerDato(DatoImpPtr& p_dato, const QString& p_strClave) const;
    void ObtenerDatosImportacion(common::Coleccion& p_colDestino, const clsDatoImp& p_dato);
    void RealizarImportacion();
    void AgregarLineaLista(const QString& p_strLinea);
    // The import's closing lines at the end of the list, never crowded out
    // by the importer's findings.
    void AgregarResumen(const QStringList& p_colLineas);
    // Per entity, how many of the file's records were stored and how many
    // were not; then the records no entity took. p_lngAlmacenados: the kept
    // records stored, from the first.
    QStringList colResumenEntidades(int p_lngAlmacenados);

    clsGesImportacion& m_gestor;
    bool m_booActivo = true;
    int m_intPaso = 0;
    bool m_booOcupado = false;
    bool m_booCargando = false;
    bool m_booPrimeraActivacion = false;
    bool m_booExistenDatos = false;
    bool m_booHayDatos = false;
    // The importer refused the rest of the file: nothing of it is imported.
    bool m_booRechazoTotal = false;
    bool m_booImportado = false;
    common::KeyedCollection<DatoImpPtr> m_colDatosImportar;
    // The entities some other entity names as its parent: their records
    // are read by their children's, so they are kept whole.
    QSet<QString> m_colEntidadesPadre;
    const clsDatoImp* m_pDatoLeido = nullptr;
    common::ColeccionPtr m_colValoresLeidos;
    // Records of the last file check taken by each entity (by name), and
    // records no entity took.
    QMap<QString, qint64> m_colProcesados;
    // Each record type's layout as the grids show it, for the file check
    // under way.
    QHash<QString, common::Coleccion> m_colCamposGrid;
    qint64 m_lngOtrosNoImportados = 0;
    submission::F_AVANCE* m_frmAvance = nullptr;
    int m_intAltoGrid = 0;
    int m_intAltoRectangulo = 0;

    QLabel* m_lblTitulo = nullptr;
    QLabel* m_lblExplicacion = nullptr;
    QFrame* m_fraCentral = nullptr;
    QFrame* m_fra[4] = {};
    QLabel* m_lbl[10] = {};
    QLineEdit* m_txt = nullptr;
    QPushButton* m_cmdBuscar = nullptr;
    QComboBox* m_cboFormato = nullptr;
    QComboBox* m_cboJuego = nullptr;
    QLabel* m_lblFichero = nullptr;
    QString m_strFichero;
    QLabel* m_lblTama = nullptr;
    QLabel* m_lblProgreso = nullptr;
    QMap<int, Fila> m_filas;
    QLabel* m_lblFrase[4] = {};
    QRadioButton* m_opt[2] = {};
    QLabel* m_lblNotaPaso2 = nullptr;
    QListWidget* m_lstErrores = nullptr;
    QPushButton* m_cmd[5] = {};
};

} // namespace importacion
