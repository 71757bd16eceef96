#include "shell/F_IMPORTAR.h"

#include "shell/Contexto.h"
#include "shell/CopiaEjercicioAnterior.h"
#include "shell/F_CONVER.h"
#include "shell/Mensajes.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "platform/SqlEngine.h"
#include "platform/UiService.h"
#include "screens/Twips.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace shell {

namespace {

namespace tw = screens::twips;
namespace fc = common::formcontrols;

QLabel* etiqueta(QWidget* padre, const char* nombre, int indice, const QRect& r, const QString& texto)
{
    auto* l = new QLabel(texto, padre);
    fc::registerControl(l, QString::fromLatin1(nombre), indice);
    l->setGeometry(r);
    l->setWordWrap(true);
    return l;
}

// The pointer shown while the copy runs, put back however it ends.
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

} // namespace

F_IMPORTAR::F_IMPORTAR(Contexto& p_ctx, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_ctx(p_ctx)
{
    setObjectName(QStringLiteral("F_IMPORTAR"));
    setFixedSize(tw::px(7800), tw::px(4680));
    QPalette gris = palette();
    gris.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    setPalette(gris);
    setAutoFillBackground(true);

    auto* banda = new QLabel(this);
    banda->setGeometry(tw::rect(0, 0, 7800, 600));
    banda->setAutoFillBackground(true);
    QPalette azul = banda->palette();
    azul.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    banda->setPalette(azul);
    auto* emblema = new QLabel(banda);
    emblema->setGeometry(tw::rect(120, 60, 480, 480));
    emblema->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(tw::px(480)));
    m_lblTitulo = etiqueta(banda, "lblTitulo", -1, tw::rect(720, 150, 6960, 330), QStringLiteral("Modelo 180 - Ejercicio"));
    QPalette blanco = m_lblTitulo->palette();
    blanco.setColor(QPalette::WindowText, Qt::white);
    m_lblTitulo->setPalette(blanco);
    QFont negrita = m_lblTitulo->font();
    negrita.setBold(true);
    m_lblTitulo->setFont(negrita);

    etiqueta(this, "lblPregunta", -1, tw::rect(240, 780, 7320, 285),
             QStringLiteral("¿ Desea recuperar los datos del ejercicio anterior ?"))
        ->setFont(negrita);
    const int tops[] = {1260, 2340, 3900};
    const char* opciones[] = {
        "SÍ, deseo recuperar una copia exacta de los datos que introduje el ejercicio anterior.",
        "SÍ, deseo recuperarlos, pero:", "NO deseo recuperarlos."};
    for (int i = 0; i < 3; ++i) {
        m_cmdOpcion[i] = new QPushButton(QStringLiteral("..."), this);
        fc::registerControl(m_cmdOpcion[i], QStringLiteral("cmdOpcion"), i);
        m_cmdOpcion[i]->setGeometry(tw::rect(240, tops[i], 480, 375));
        m_cmdOpcion[i]->setAutoDefault(false);
        connect(m_cmdOpcion[i], &QPushButton::clicked, this, [this, i] { cmdOpcion_Click(i); });
        etiqueta(this, "lblOpcion", i, tw::rect(840, tops[i] + 30, 6720, 420), QString::fromUtf8(opciones[i]));
    }
    const QString nota = QStringLiteral(
        "NOTA: Los importes del resumen anual de retenciones del ejercicio anterior no se recuperan.");
    etiqueta(this, "lblNota", 0, tw::rect(840, 1740, 6720, 420), nota);
    etiqueta(this, "lblDetalle", -1, tw::rect(840, 2820, 6720, 420),
             QStringLiteral("A) De los perceptores solo me interesa recuperar sus datos identificativos, ya que los "
                            "datos económicos serán distintos."));
    etiqueta(this, "lblNota", 1, tw::rect(840, 3300, 6720, 420), nota);
}

QString F_IMPORTAR::strMensaje(int32_t p_lngNumero) const
{
    return TRV180_MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), p_lngNumero, strIdioma);
}

void F_IMPORTAR::showEvent(QShowEvent* e)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(e);
}

void F_IMPORTAR::Form_Load()
{
    common::StepTrap trap(QStringLiteral("Carga de Pantalla"));
    trap.step([&] {
        if (!m_ctx.objGestorPantallas) throw common::RunTimeError(91);
        m_ctx.objGestorPantallas->Definiciones().item(QStringLiteral("F_IMPORTAR"))->booInicializarPantalla(this, strIdioma,
                                                                                                           false);
    });
    trap.step([&] { m_lblTitulo->setText(m_lblTitulo->text() + QStringLiteral(" 2015")); });
}

void F_IMPORTAR::keyPressEvent(QKeyEvent* e)
{
    // Enter moves on as Tab does.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void F_IMPORTAR::reject()
{
    // No control box: only the three choices close the window.
}

void F_IMPORTAR::closeEvent(QCloseEvent* e)
{
    if (!m_booCerrando) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void F_IMPORTAR::Cerrar()
{
    m_booCerrando = true;
    booActivo = false;
    done(QDialog::Accepted);
}

void F_IMPORTAR::cmdOpcion_Click(int p_intIndice)
{
    if (p_intIndice == 2) return Cerrar();
    m_booCopiaExacta = p_intIndice == 0;
    bool ok = false;
    try {
        setEnabled(false);
        ok = booRecuperarDatosAnteriores();
        if (!ok)
            platform::msgBox(strMensaje(55), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                             m_lblTitulo->text());
    } catch (...) {
    }
    setEnabled(true);
    // A failed copy left this year's data untouched: the user may try
    // again or choose not to recover.
    if (ok) Cerrar();
}

bool F_IMPORTAR::booModoExclusivo(bool& p_booCancelado)
{
    p_booCancelado = false;
    for (;;) {
        platform::sql::Database bd;
        if (bd.open(strBaseDatosAnterior, platform::sql::OpenMode::ExclusiveReadOnly)) return true;
        const QString texto = bd.lastError().kind == platform::sql::ErrorKind::Busy
                                  ? QStringLiteral("no se ha podido abrir la BD del Ejercicio anterior\r\n"
                                                   "porque está siendo utilizada por algún otro usuario")
                                  : bd.lastError().message;
        if (platform::msgBox(texto, platform::MsgButtons::RetryCancel, platform::MsgIcon::Exclamation,
                             QStringLiteral("Base de Datos"))
            != platform::MsgResult::Retry) {
            p_booCancelado = true;
            return false;
        }
    }
}

bool F_IMPORTAR::booRecuperarDatosAnteriores()
{
    CursorEspera espera;
    if (strBaseDatosAnterior.trimmed().isEmpty()) return true;
    bool cancelado = false;
    if (!booModoExclusivo(cancelado)) return false;

    F_CONVER progreso;
    progreso.strIdioma = strIdioma;
    progreso.lngOpe = 0;
    progreso.lngOperaciones = 4;
    progreso.Actualizar();
    progreso.setWindowTitle(strMensaje(90));
    TRV180_MAIN::PonerVentanaEncima(&progreso);

    QString error;
    const bool ok = CopiaEjercicioAnterior::booCopiar(
        strBaseDestino, strBaseDatosAnterior, m_booCopiaExacta,
        [&](int32_t n) {
            progreso.setWindowTitle(strMensaje(n));
            progreso.IncOperacion();
        },
        error);
    progreso.Descargar();
    if (!ok)
        platform::msgBox(error, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         QStringLiteral("Recuperar Datos"));
    return ok;
}

} // namespace shell
