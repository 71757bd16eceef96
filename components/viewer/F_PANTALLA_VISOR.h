#pragma once
// The viewer window: a file to present (the removable-unit file, read
// line by line, or the Internet file, unpacked into a private folder and
// read from its SUBREG record lines) shown as a tree of its records, each
// hung under the last record of its parent type; one record opens in the
// field grid, and every record prints as text to the printer or to a file.
// The last file shown is kept in the viewer's INI and shown again.

#include <QHash>
#include <QString>
#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace viewer {

class clsVisor;

class F_PANTALLA_VISOR : public QWidget {
    Q_OBJECT
public:
    explicit F_PANTALLA_VISOR(clsVisor& p_objVisor, QWidget* parent = nullptr);
    ~F_PANTALLA_VISOR() override;

    bool booActivo = true;

    // The commands of the button array: 0/4 search, 1/5 show, 2/7 print,
    // 3/6 exit.
    void Cmd_Click(int p_intIndice);
    // Empties the tree and loads it from the file (what the search command
    // does once a file is chosen).
    void CargarArbol(const QString& p_strRuta);
    // The record a SUBREG line carries, its character entities decoded.
    static QString strRegistroXML(const QString& p_strLinea);
    // The display width of a field (see viewer::formato).
    static int32_t lngLongitudCampo(const QString& p_strTipoVisor, int32_t p_lngLongitud);

    QTreeWidget* Arbol() const { return m_arbol; }
    QLabel* lblFichero() const { return m_lblFichero; }
    // The file chosen, whole (the label may show it shortened).
    const QString& strFichero() const { return m_strFichero; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    bool booOcupado() const { return m_ocupado; }
    QString strValorContenido() const { return m_valorContenido; }
    // The file the records are read from: the unpacked XML file of an
    // Internet file, otherwise the file shown.
    QString strFicheroLectura() const;
    // The print file last written by a print to file.
    QString strUltimoFicheroImpresion() const { return m_ultimoFicheroImpresion; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString strBuscarArchivo(const QString& p_strActual);
    void PonerFichero(const QString& p_strRuta);
    void CargarConControlesDeshabilitados(const QString& p_strRuta);
    void ClearArbol();
    void BorrarFicheroXML();
    void MostrarRegistro(const QString& p_strFichero);
    void Imprimir(const QString& p_strFichero);

    clsVisor& m_visor;
    bool m_ficheroXML = false;
    QString m_strFicheroXML;
    QString m_strCarpetaZip;  // the private folder the Internet file was unpacked into
    bool m_ocupado = false;
    bool m_activado = false;
    QString m_valorContenido;
    QString m_ultimoFicheroImpresion;
    QHash<QString, QTreeWidgetItem*> m_nodos;

    QTreeWidget* m_arbol = nullptr;
    QLabel* m_lblFichero = nullptr;
    QString m_strFichero;
    QPushButton* m_cmd[8] = {};
    QLabel* m_lbl[4] = {};
};

} // namespace viewer
