/*
 * Shows the progress of a batch as a list of lines and keeps the window painted while the run
 * occupies the thread. Adding a line and appending its result both end in MostrarUltima, which
 * scrolls down and processes pending events, so the run needs no return to the event loop between
 * recipients. One failed result raises booMarcaError, which decides whether the exit button opens
 * at the end. booActivo goes up on loading and down on closing, and EsperarCierre waits on it.
 */
#include "returns115/F_PROCESO10I.h"

#include "declarants/VentanaHija.h"
#include "shell/Contexto.h"
#include "shell/Mdi.h"
#include "shell/Mensajes.h"

#include "screens/EsperaVentana.h"
#include "common/FormControls.h"
#include "screens/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>

namespace returns115 {

namespace fc = common::formcontrols;
namespace tw = screens::twips;

namespace {

// Every routine of the window goes on after a failure.
template <typename F>
void callado(F&& f)
{
    try {
        // A throw abandons the rest of this lambda only; statements after the callado call still
        // run, which is why booActivo and booMarcaError are set outside it.
        f();
    } catch (...) {
    }
}

} // namespace

QString strLineaProceso10I(int p_intNumero, const QString& p_strNombre)
{
    const QString nombre = p_strNombre.trimmed();
    const int relleno = F_PROCESO10I::kAnchoNombre - int(nombre.size());
    // Number 7 with the name "ANA" gives "0007.ANA", 37 spaces and " ...". From 10000 on the
    // number takes five digits and the line grows by one. The name is joined after arg has run, so
    // a "%1" inside it stays as it is.
    return QStringLiteral("%1.").arg(p_intNumero, 4, 10, QLatin1Char('0')) + nombre
           + QString(relleno > 0 ? relleno : 0, QLatin1Char(' ')) + QStringLiteral(" ...");
}

F_PROCESO10I::F_PROCESO10I(shell::Contexto& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("F_PROCESO10I"));
    setWindowTitle(QStringLiteral("10I"));
    // No control box: the exit button is the only way out.
    shell::SinBotonCerrar(this);
    resize(tw::px(9600), tw::px(6600));

    m_fra = new QGroupBox(this);
    m_fra->setGeometry(tw::rect(0, 0, 9375, 6255));
    fc::registerControl(m_fra, QStringLiteral("fra"));

    auto* img = new QLabel(m_fra);
    img->setGeometry(tw::rect(120, 150, 480, 435));
    fc::registerControl(img, QStringLiteral("Image1"));

    m_lbl = new QLabel(QStringLiteral("10I"), m_fra);
    m_lbl->setGeometry(tw::rect(720, 150, 8535, 435));
    m_lbl->setStyleSheet(QStringLiteral("background-color: #000080; color: white; font-size: 12pt; "
                                        "font-weight: bold; padding-left: 6px;"));
    fc::registerControl(m_lbl, QStringLiteral("lbl"));

    m_lst = new QListWidget(m_fra);
    m_lst->setGeometry(tw::rect(120, 720, 9135, 4815));
    // Fixed pitch, so that the padded lines align.
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(8.25);
    m_lst->setFont(f);
    // One line each: the view lays out a new line without measuring every
    // line before it, so a run over 100,000 recipients does not slow down
    // line by line.
    m_lst->setUniformItemSizes(true);
    fc::registerControl(m_lst, QStringLiteral("lst10I"));

    m_cmdSalir = new QPushButton(QStringLiteral("&Salir"), m_fra);
    m_cmdSalir->setGeometry(tw::rect(7935, 5670, 1320, 435));
    m_cmdSalir->setEnabled(false);
    fc::registerControl(m_cmdSalir, QStringLiteral("cmdSalir"));
    connect(m_cmdSalir, &QPushButton::clicked, this, [this] { Cerrar(); });
}

void F_PROCESO10I::Cargar()
{
    // AbrirProceso10I loads before showing and showEvent calls again; without this guard, showing
    // the window again after a close would set booActivo back to true. strIdioma must therefore be
    // set before the first call.
    if (m_booCargado) return;
    m_booCargado = true;
    callado([&] {
        m_cmdSalir->setText(strIdioma == QLatin1String("E") ? QStringLiteral("&Irten") : QStringLiteral("&Salir"));
    });
    booActivo = true;
}

void F_PROCESO10I::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Cargar();
    callado([&] { Centrar(); });
}

void F_PROCESO10I::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    callado([&] { Centrar(); });
}

void F_PROCESO10I::Centrar()
{
    // In a width of 1000 a frame of 600 starts at 200; in a window smaller than the frame the 0
    // keeps its top left corner visible.
    m_fra->move(qMax(0, (width() - m_fra->width()) / 2), qMax(0, (height() - m_fra->height()) / 2));
}

void F_PROCESO10I::Agregar10I(const QString& p_strTexto)
{
    callado([&] { m_lst->addItem(strLineaProceso10I(m_lst->count() + 1, p_strTexto)); });
    MostrarUltima(false);
}

void F_PROCESO10I::MostrarUltima(bool p_booSiempre)
{
    // Placing the current line lays out every line before it: done for each
    // of 100,000 recipients that made the run quadratic. Ten times a second
    // the user sees the run go on just as well.
    if (!p_booSiempre && m_relojVista.isValid() && m_relojVista.elapsed() < 100) return;
    callado([&] {
        m_lst->setCurrentRow(m_lst->count() - 1);
        m_lst->scrollToItem(m_lst->currentItem());
    });
    callado([] { QCoreApplication::processEvents(); });
    // Restarted after the events have run, so the 100 ms count from the end of a slow repaint and
    // not from its start.
    m_relojVista.restart();
}

void F_PROCESO10I::AsignarValidacion(bool p_booCorrecto)
{
    callado([&] {
        const QString texto = shell::TRV180_MAIN::strObtenerMensaje(m_ctx, QStringLiteral("VAL"),
                                                                    p_booCorrecto ? 14 : 15, strIdioma);
        // The result goes to whichever line is last, so it must be assigned before the next
        // Agregar10I. With an empty list item(-1) is null and no text is written.
        if (QListWidgetItem* ultima = m_lst->item(m_lst->count() - 1))
            ultima->setText(ultima->text() + QLatin1Char(' ') + texto);
    });
    MostrarUltima(false);
    // Later successes do not lower the mark.
    if (!p_booCorrecto) booMarcaError = true;
}

void F_PROCESO10I::FinValidacion()
{
    // Forced, because lines added within the last 100 ms may not have been scrolled into view.
    MostrarUltima(true);
    m_cmdSalir->setEnabled(booMarcaError);
}

void F_PROCESO10I::Cerrar()
{
    callado([&] {
        // As an MDI child the widget sits inside a frame; closing the frame closes both.
        if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
            marco->close();
        else
            close();
    });
    // A window never shown still counts as unloaded.
    booActivo = false;
}

void F_PROCESO10I::EsperarCierre()
{
    screens::EsperarCierre(this, [this] { return booActivo; });
}

void F_PROCESO10I::closeEvent(QCloseEvent* event)
{
    // Lowered before Cerrada is emitted, so its receivers already find the window inactive.
    booActivo = false;
    event->accept();
    emit Cerrada();
}

std::unique_ptr<F_PROCESO10I> AbrirProceso10I(shell::Contexto& ctx, const QString& p_strIdioma)
{
    auto w = std::make_unique<F_PROCESO10I>(ctx);
    w->strIdioma = p_strIdioma;
    w->Cargar();
    declarants::MostrarHija(ctx, w.get());
    if (auto* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        marco->showMaximized();
    } else {
        w->showMaximized();
    }
    return w;
}

} // namespace returns115
