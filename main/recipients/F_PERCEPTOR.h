#pragma once
// The recipient entry screen: a new or a stored recipient line of a
// declarant, checked field by field while the user types, derived fields
// brought up to date, validated and stored through clsPerceptor. The
// opener fills strIdioma, booAlta and colDatos ("DECLARANTE" and
// "PERCEPTOR", its own records), shows it, waits while booActivo is true
// and then reads colDatosGrabados and booAceptar.

#include "common/KeyedCollection.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace screens {
class ctlTextBox;
}
namespace shell {
struct Contexto;
}
namespace records {
class clsPerceptor;
}

namespace recipients {

class F_PERCEPTOR;

// Opens the 10-I certificate of the screen's saved line for an exercise
// (the certificate screens install it); p_booAlta: no certificate stored.
using AbridorCertificado10I = std::function<void(F_PERCEPTOR& p_Pantalla, int32_t p_lngEjercicio, bool p_booAlta)>;
void EstablecerAbridorCertificado10I(AbridorCertificado10I p_Abridor);

class F_PERCEPTOR : public QWidget {
    Q_OBJECT
public:
    explicit F_PERCEPTOR(shell::Contexto& ctx, QWidget* parent = nullptr);
    ~F_PERCEPTOR() override;

    QString strIdioma = QStringLiteral("C");
    bool booAlta = false;
    common::Coleccion colDatos;
    common::ColeccionPtr colDatosGrabados;  // null until a save succeeds
    bool booActivo = false;
    bool booAceptar = false;

    // The events of the screen, reachable for tests.
    void cmd_Click(int p_intIndice);
    void cmdL_Click(int p_intIndice);
    void ChkMod_Click(int p_intIndice);
    void txt_Change(int p_intIndice);
    void txt_LostFocus(int p_intIndice);

    screens::ctlTextBox* txt(int i) const { return m_txt[i]; }
    QCheckBox* ChkMod(int i) const { return m_chkMod[i]; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }
    QPushButton* cmdL(int i) const { return m_cmdL[i]; }
    QLabel* lblDat(int i) const { return i == 0 ? m_lblDat : nullptr; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void PasarPAN_MEM(common::Coleccion& p_colDatos);
    void PasarMEM_PAN(common::Coleccion& p_colDatos);
    void CalcularDatos(common::Coleccion& p_colDatos, bool& p_booCalcular);
    void Modificar10I(int32_t p_lngEjercicio);
    void MarcarModalidad(int p_intIndice);
    void FijarModalidad(int p_intIndice);
    int intModalidadMarcada() const;
    void Refrescar();
    bool booProvinciaArrendamiento(int32_t& p_lngCodigo);

    shell::Contexto& m_ctx;
    const QString strNombre = QStringLiteral("F_PERCEPTOR");
    QString strNif;
    bool booCargando = false;
    bool booCambios = false;
    bool booCambioNif = false;
    bool booActivado = false;
    bool booCargado = false;
    std::unique_ptr<records::clsPerceptor> m_objPerceptor;

    QGroupBox* m_fra[8] = {};
    QLabel* m_lblTitulo = nullptr;
    QLabel* m_lblDat = nullptr;
    QLabel* m_lbl[20] = {};
    screens::ctlTextBox* m_txt[29] = {};
    QCheckBox* m_chkMod[2] = {};
    QPushButton* m_cmd[3] = {};
    QPushButton* m_cmdL[5] = {};
};

} // namespace recipients
