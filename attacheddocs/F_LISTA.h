#pragma once
// The saved letters of one kind, optionally of one contributor, in a grid:
// the user opens one again, orders the list by name or by tax number, or
// prints it.

#include "attacheddocs/PRINCIPAL.h"
#include "attacheddocs/VentanaAnexo.h"

#include "screens/clsControladorGrid.h"

#include <QString>
#include <cstdint>

namespace screens {
class FlexGrid;
}

namespace anexos {

class F_LISTA : public VentanaAnexo, public PRINCIPAL::iListaEscritos {
    Q_OBJECT
public:
    explicit F_LISTA(QWidget* parent = nullptr);
    ~F_LISTA() override;

    void Inicializar(bool p_booRectificacion, bool p_booRequerimiento, bool p_booRecurso, const QString& p_strNif,
                     const QString& p_strTitulo, const QString& p_strIdioma) override;
    void MostrarModal() override { exec(); }
    int32_t lngSecuencia() const override { return m_lngSecuencia; }

    void cmd_Click(int p_intIndice) override;
    void grdLista_DblClick() { cmd_Click(2); }
    screens::FlexGrid* grdLista() const { return m_grdLista; }
    screens::clsControladorGrid& controlador() { return m_objGrid; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }

protected:
    void Form_Load() override;
    // The list keeps the dialog's own keys.
    void keyPressEvent(QKeyEvent* e) override { QDialog::keyPressEvent(e); }

private:
    void CargarGrid(int32_t p_lngSecuencia);
    void ImprimirLista();
    int32_t lngSecuenciaSeleccionada();

    bool m_booRectificacion = false;
    bool m_booRequerimiento = false;
    bool m_booRecurso = false;
    QString m_strNif;
    QString m_strTitulo;
    QString m_strIdioma = QStringLiteral("C");
    QString m_strOrden = QStringLiteral("NOMBRE");
    QString m_strObjeto;
    int32_t m_lngSecuencia = 0;
    screens::clsControladorGrid m_objGrid;
    screens::FlexGrid* m_grdLista;
    QPushButton* m_cmd[4];
};

} // namespace anexos
