/*
 * A viewer shows message lines in a text box or a list and prints them on the chosen destination.
 * The caller sets the title, file, language and style first; the first show then runs Cargar,
 * which appends the file's lines to colMensajes and fills the visible control. colMensajes is the
 * shared source: the screen is filled from it once, and cmd_Click prints from it directly. Cargar
 * also records the starting sizes that resizeEvent needs to stretch the layout.
 */
#include "submission/F_MOSTRAR.h"

#include "common/BFG_IMP.h"
#include "common/FormControls.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"
#include "printengine/B_PRINTER.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

namespace submission {

namespace {
constexpr int px(int twips) { return twips / 15; }
} // namespace

F_MOSTRAR::F_MOSTRAR(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(px(9600), px(6600));
    namespace fc = common::formcontrols;

    m_fra = new QFrame(this);
    m_fra->setFrameShape(QFrame::NoFrame);
    m_fra->setGeometry(0, 0, px(9600), px(6600));
    fc::registerControl(m_fra, QStringLiteral("fra"));

    m_cboImpresoras = new QComboBox(m_fra);
    m_cboImpresoras->setGeometry(px(120), px(120), px(4500), px(315));
    fc::registerControl(m_cboImpresoras, QStringLiteral("cboImpresoras"));

    m_cmd = new QPushButton(m_fra);
    m_cmd->setGeometry(px(4740), px(90), px(495), px(375));
    m_cmd->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    // Without this, pressing Enter in the dialog could trigger the button and start printing.
    m_cmd->setAutoDefault(false);
    fc::registerControl(m_cmd, QStringLiteral("cmd"));
    connect(m_cmd, &QPushButton::clicked, this, [this] { cmd_Click(); });

    QFont fija(QStringLiteral("Liberation Mono"));
    fija.setPointSizeF(8.25);
    m_txtMensajes = new QPlainTextEdit(m_fra);
    m_txtMensajes->setReadOnly(true);
    m_txtMensajes->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtMensajes->setFont(fija);
    m_txtMensajes->setGeometry(px(120), px(600), px(9360), px(5880));
    // The text box and the list occupy the same rectangle and both start hidden; Cargar shows the
    // one that the chosen style asks for.
    m_txtMensajes->hide();
    fc::registerControl(m_txtMensajes, QStringLiteral("txtMensajes"));

    m_lstMensajes = new QListWidget(m_fra);
    m_lstMensajes->setFont(fija);
    m_lstMensajes->setGeometry(px(120), px(600), px(9360), px(5880));
    m_lstMensajes->hide();
    fc::registerControl(m_lstMensajes, QStringLiteral("lstMensajes"));
}

F_MOSTRAR::~F_MOSTRAR() = default;

// Lines are added after any messages already held. Cargar calls this as well, so a caller that has
// loaded the same file beforehand would see its lines twice.
void F_MOSTRAR::CargarFichero() {
    if (strFichero.isEmpty()) return;
    // The error files and the import log are the system's text, in its
    // ANSI page.
    QStringList lineas;
    if (!platform::readTextLines(strFichero, lineas)) return;
    colMensajes.append(lineas);
}

void F_MOSTRAR::showEvent(QShowEvent* event) {
    if (!m_cargado) {
        // The order matters: Cargar must record the design sizes before the window is maximized,
        // and the flag must be set for resizeEvent to act on the resulting resize. Later shows
        // skip the loading, so the file is not appended again.
        m_cargado = true;
        Cargar();
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    QDialog::showEvent(event);
}

void F_MOSTRAR::Cargar() {
    // The positions in this array are the indexes that resizeEvent reads, so both must change
    // together.
    const int medidas[8] = {width(), height(), m_lstMensajes->width(), m_lstMensajes->height(),
                            m_cboImpresoras->width(), m_cmd->x(), m_fra->width(), m_fra->height()};
    std::copy(std::begin(medidas), std::end(medidas), std::begin(m_medidas));
    if (m_estiloLista) {
        m_lstMensajes->show();
        m_lstMensajes->clear();
    } else {
        m_txtMensajes->clear();
        m_txtMensajes->show();
    }
    setWindowTitle(strTitulo);

    m_cboImpresoras->clear();
    const QString actual = printengine::B_PRINTER::strImpresoraPredeterminada();
    for (const QString& nombre : printengine::B_PRINTER::ImpresorasInstaladas()) {
        m_cboImpresoras->addItem(nombre);
        if (nombre == actual) m_cboImpresoras->setCurrentIndex(m_cboImpresoras->count() - 1);
    }
    // A PDF file where no printer is installed, or instead of one.
    m_cboImpresoras->addItem(printengine::B_PRINTER::strEntradaPdf(strIdioma));
    // Some entry is always selected here: the default printer if it is listed, otherwise the first
    // one, which is the PDF entry when no printers are installed.
    if (m_cboImpresoras->currentIndex() < 0) m_cboImpresoras->setCurrentIndex(0);
    m_cboImpresoras->setEnabled(true);
    m_cmd->setEnabled(true);

    CargarFichero();
    if (m_estiloLista) {
        m_lstMensajes->addItems(colMensajes);
    } else {
        QString texto;
        for (const QString& linea : colMensajes) texto += linea + QLatin1Char('\n');
        m_txtMensajes->setPlainText(texto);
    }
}

void F_MOSTRAR::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!m_cargado || m_medidas[0] == 0) return;
    // Growth is measured from the recorded sizes, not from the previous resize, so rounding at
    // zero never accumulates. From 640 by 440 to 1920 by 1040 the differences are 1280 and 600:
    // the list goes from 624 by 392 to 1904 by 992, and the button moves from 316 to 1596, keeping
    // its gap to the widened combo.
    const int dx = width() - m_medidas[0];
    const int dy = height() - m_medidas[1];
    m_fra->resize(qMax(0, m_medidas[6] + dx), qMax(0, m_medidas[7] + dy));
    m_lstMensajes->resize(qMax(0, m_medidas[2] + dx), qMax(0, m_medidas[3] + dy));
    // The text box takes the list's recorded size because both were given the same geometry.
    m_txtMensajes->resize(qMax(0, m_medidas[2] + dx), qMax(0, m_medidas[3] + dy));
    m_cboImpresoras->resize(qMax(0, m_medidas[4] + dx), m_cboImpresoras->height());
    m_cmd->move(m_medidas[5] + dx, m_cmd->y());
}

void F_MOSTRAR::cmd_Click() {
    if (colMensajes.isEmpty()) return;
    QPrinter printer(QPrinter::HighResolution);
    printengine::B_PRINTER::DestinoImpresion destino(printer, m_cboImpresoras->currentText(), strIdioma,
                                                     windowTitle());
    // This exit comes before the wait cursor is set, so leaving here needs no restore.
    if (!destino.booListo()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        BFG_IMP::ImpresoraQt impresora(printer);
        for (const QString& linea : colMensajes) BFG_IMP::ImprimirCadena(impresora, false, linea, 8);
        impresora.terminar();
    }
    destino.terminar();
    QApplication::restoreOverrideCursor();
}

} // namespace submission
