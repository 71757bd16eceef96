#pragma once
// The previous-year recovery window: an exact copy of last year's data,
// only the recipients' identifying data, or nothing. Its texts come from
// the screen definition "F_IMPORTAR". A failed copy changes nothing (one
// transaction), is reported, and leaves the window open so the user can
// try again or choose not to recover.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace shell {

struct Contexto;

class F_IMPORTAR : public QDialog {
    Q_OBJECT
public:
    explicit F_IMPORTAR(Contexto& p_ctx, QWidget* parent = nullptr);

    QString strIdioma = QStringLiteral("C");
    QString strBaseDestino;
    QString strBaseDatosAnterior;
    bool booActivo = true;

    // The three choices: 0 exact copy, 1 identifying data only, 2 nothing.
    void cmdOpcion_Click(int p_intIndice);
    QLabel* lblTitulo() const { return m_lblTitulo; }
    QPushButton* cmdOpcion(int i) const { return m_cmdOpcion[i]; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    void Form_Load();
    bool booRecuperarDatosAnteriores();
    bool booModoExclusivo(bool& p_booCancelado);
    QString strMensaje(int32_t p_lngNumero) const;
    void Cerrar();

    Contexto& m_ctx;
    bool m_booCopiaExacta = false;
    bool m_booCargado = false;
    bool m_booCerrando = false;
    QLabel* m_lblTitulo;
    QPushButton* m_cmdOpcion[3];
};

} // namespace shell
