#pragma once
// The dialog that asks for a declarant's or a recipient's new NIF, checks
// it (not the current one, not forbidden, a valid NIF, the owner's own
// checks) and changes it in the user database through the generic changer.

#include "recipients/clsModNifPublica.h"

#include "common/KeyedCollection.h"

#include <QDialog>
#include <QString>
#include <QVariant>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QGroupBox;

namespace shell {
struct Contexto;
}

namespace recipients {

class clsModNifPrivada;

class F_NIF : public QDialog {
    Q_OBJECT
public:
    explicit F_NIF(shell::Contexto& ctx, QWidget* parent = nullptr);
    ~F_NIF() override;

    QString strNif;
    // The current NIF as the rows store it, when another program stored it
    // in bytes that are not UTF-8 (a StoredText of them; strNif is then how
    // it shows): the change finds the rows by it. Empty: strNif.
    QVariant varNifGuardado;
    QString strIdioma = QStringLiteral("C");
    QString strTabla;
    QString strCampo;
    QString strMensajeDup;
    QString strMensajeProhibido;
    QString strcampoOpcional;
    QVariant varValorOpcional;
    QString strCampoMarcaError;
    QVariant varValorErrorNif;
    int16_t intAppRevision = 0;
    bool booModificado = false;
    common::Coleccion colNifProhibido;
    common::Coleccion colMensajeProhibido;
    std::unique_ptr<clsModNifPublica> objModNifPublica;
    clsModNifPrivada* objModNifPrivada = nullptr;
    QString strBaseDatos;
    QString strMSG_NoSeModificoNif;
    QString strMSG_NifIncorrecto;

    bool booAgregarNif(const QString& p_strCampoNif, const QString& p_strMensajeProhibido);

    // Prepares the window as its showing does (also for tests).
    void Cargar();
    void cmd_Click(int p_intIndex);
    void txt_LostFocus();
    QLineEdit* txt() const { return m_txt; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool booComprobarNifNuevo(const QString& p_strNif, QString& p_strMensaje);

    shell::Contexto& m_ctx;
    QString m_strNifAnterior;
    QVariant m_varNifAnterior;
    bool m_booCargado = false;
    QGroupBox* m_fra = nullptr;
    QLabel* m_lbl[2] = {};
    QLineEdit* m_txt = nullptr;
    QPushButton* m_cmd[2] = {};
};

} // namespace recipients
