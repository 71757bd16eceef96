#pragma once
// The modal list of a document's pages: pick one page (search mode) or tick
// several (selection mode). Positions are 1-based places in colPaginas.

#include "common/clsGesMSG.h"
#include "common/clsListView.h"
#include "common/clsManejadorControles.h"
#include "printengine/Utilidades.h"

#include <QDialog>
#include <QList>
#include <memory>

class QTreeWidget;
class QPushButton;

namespace printengine {

class F_LISTA_PAGINAS : public QDialog {
    Q_OBJECT
public:
    explicit F_LISTA_PAGINAS(QWidget* parent = nullptr);
    ~F_LISTA_PAGINAS() override;

    ColeccionPtr colPaginas;
    std::shared_ptr<common::clsGesMSG> objGesMensajes;
    QString strTituloAlternativo;
    bool booModoSeleccion = false;
    int32_t lngPaginaSeleccionada = 0;
    QList<int16_t> colPaginasSeleccionadas;
    bool booAceptar = false;

    QTreeWidget* lvPaginas() const { return m_lv; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Form_Load();
    void CargarPaginas();
    void Aceptar();

    QTreeWidget* m_lv;
    QPushButton* m_cmd[2];
    std::unique_ptr<common::clsManejadorControles> m_manejador;
    std::unique_ptr<common::clsListView> m_lista;
    bool m_cargado = false;
};

} // namespace printengine
