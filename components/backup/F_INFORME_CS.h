#pragma once
// The backup content report window: the backup file and its date, the
// presenter stored in it and its declarants, one row each, with the row
// count; a header click sorts the rows (again: the other way). Accept asks
// whether the current data may be replaced.

#include "backup/clsCampoConsulta.h"
#include "common/KeyedCollection.h"
#include "common/clsListView.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace platform::sql {
class Database;
}

namespace backup {

class F_INFORME_CS : public QDialog {
    Q_OBJECT
public:
    explicit F_INFORME_CS(QWidget* parent = nullptr);
    ~F_INFORME_CS() override;

    QString strNombre = QStringLiteral("COPIASEGURIDAD_CAMPOS");
    QString strBDE;
    QString strBDL;
    QString strConfiguracion;
    QString strRutaCs;
    // The empty user database, whose views give the summaries' statements.
    QString strBDPlantilla;
    // The registered summaries, keyed by their names.
    common::Coleccion colConsultas;
    QString strTituloListaElementos;
    QString strTituloNumElementos;
    bool booAceptar = false;
    bool BooActivo = false;

    void strIdioma(const QString& p_strIdioma);
    QString strIdioma() const { return m_strIdioma; }

    QLabel* Lbl(int i) const { return m_lbl[i]; }
    QLabel* LblDato(int i) const { return m_lblDato[i]; }
    QTreeWidget* LtCS() const { return m_ltCS; }
    QPushButton* Cmd(int i) const { return m_cmd[i]; }
    // 0 Accept, 1 Cancel.
    void Cmd_Click(int p_intIndice);
    // The clicked column, from 1.
    void LtCS_ColumnClick(int p_intColumna);
    // The texts of the string table (offset 1 to 10) in the window's language.
    QString strTexto(int p_intDesplazamiento) const;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();
    bool booInicializar();
    void CargarMensajes();
    bool booCargarCampos(platform::sql::Database& p_dtb);
    void CargarPresentador();
    bool booCargarDeclaraciones();
    void LLenarLista();
    common::ColeccionPtr FormatearImportes(const common::Coleccion& p_fila) const;
    QString strConsulta(const QString& p_strClave) const;

    QString m_strIdioma = QStringLiteral("C");
    int m_intBase = 100;
    QFrame* m_fra = nullptr;
    QLabel* m_lbl[6] = {};
    QLabel* m_lblDato[3] = {};
    QFrame* m_line1 = nullptr;
    QTreeWidget* m_ltCS = nullptr;
    QPushButton* m_cmd[2] = {};
    common::clsListView m_objLista;
    QList<clsCampoConsulta> m_colCampos;
    common::Coleccion m_colFilas;
    int m_intUltimaColumna = -1;
    int m_intHueco = 0;
    bool m_booCargado = false;
    bool m_booDescargado = false;
};

} // namespace backup
