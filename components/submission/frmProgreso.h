#pragma once
// The process window: the title in the caption, a step line, a drawn bar
// that follows a running count of steps against a total, a general-process
// line and a Cancel button. Modeless; the caller's loop advances it and
// reads its cancel flag. The user cannot close it.

#include "submission/F_AVANCE.h"

#include <QDialog>
#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;

namespace submission {

class frmProgreso : public QDialog {
    Q_OBJECT
public:
    explicit frmProgreso(QWidget* parent = nullptr);
    ~frmProgreso() override;

    int32_t lngIncremento = 0;
    bool booHabilitarCancelar = false;
    bool booCancelarPulsado = false;

    int32_t lngTotal() const { return m_lngTotal; }
    // A new total starts the bar again from empty.
    void lngTotal(int32_t p_lngTotal);

    // Write-only texts. The process line is shown only while the window is
    // loaded and is not kept.
    void strTitulo(const QString& p_strValor);
    void strProceso(const QString& p_strValor);
    void strCancelar(const QString& p_strValor);
    void strMensaje(const QString& p_strValor);

    void Avanzar(const QString& p_strMensaje);
    void Incrementar(int32_t p_lngIncremento, const QString& p_strMensaje);
    void Descargar();
    // Texts, count and cancel settings back to new; total and step stay.
    void Clear();
    void Mostrar();

    bool booCargado() const { return m_cargado; }
    int32_t lngCuenta() const { return m_lngCuenta; }
    // The bar's width in twips.
    double dblAnchoBarra() const { return m_dblAncho; }
    QLabel* lblMensaje() const { return m_lblMensaje; }
    QLabel* lblProceso() const { return m_lblProceso; }
    QLabel* lblBarra() const { return m_lblBarra; }
    QPushButton* cmdCancelar() const { return m_cmdCancelar; }

    static constexpr int kAnchoMarco = 4995;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Cargar();
    void PintarBarra();

    QString m_strTitulo, m_strCancelar, m_strMensaje;
    int32_t m_lngTotal = 0;
    int32_t m_lngCuenta = 0;
    double m_dblAncho = 0;
    bool m_cargado = false;
    QLabel* m_lblMensaje = nullptr;
    QLabel* m_lblProceso = nullptr;
    QFrame* m_fraBarra = nullptr;
    QLabel* m_lblBarra = nullptr;
    QPushButton* m_cmdCancelar = nullptr;
};

// The manager's showing: title M_TRANSMISION and Cancel caption M_CANCELAR
// from the manager's messages, then a modeless show.
void MostrarFormularioProgreso(frmProgreso& p_frmProgreso, common::clsGesMSG* p_objGesMensajes);

} // namespace submission
