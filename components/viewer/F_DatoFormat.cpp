/*
 * Shows the fields of one record in a grid of name, length and value. The constructor only lays
 * out the controls; the data is fetched from the viewer at the first showEvent, so strRegistro and
 * strNombre must be set before that. Cargar gets the record's format and values,
 * CargarGridValorCampo turns them into rows, and then first the columns and after them the window
 * are widened to fit. Later resizes keep the grid's distance to the window's edges.
 */
#include "viewer/F_DatoFormat.h"

#include "common/AnchoColumnas.h"
#include "common/BFG_FOR.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Regional.h"
#include "viewer/FormatoVisor.h"
#include "viewer/clsVisor.h"

#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>

namespace viewer {

namespace {
// Twips to pixels at 96 dpi, 1440 / 96 = 15 to the pixel. The division drops the remainder, so
// 1600 gives 106.
constexpr int px(int twips) { return twips / 15; }
} // namespace

QString strSinBlancosFinales(const QString& p_strValor)
{
    // Only the plain space is cut: tabs and leading blanks stay, and a text of nothing but blanks
    // becomes empty.
    qsizetype n = p_strValor.size();
    while (n > 0 && p_strValor.at(n - 1) == QLatin1Char(' ')) --n;
    return p_strValor.left(n);
}

F_DatoFormat::F_DatoFormat(clsVisor& p_objVisor, QWidget* parent) : QDialog(parent), m_visor(p_objVisor)
{
    namespace fc = common::formcontrols;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(px(6150), px(6405));
    setStyleSheet(QStringLiteral("F_DatoFormat { background: #E0E0E0; }"));
    setProperty("Tag", QStringLiteral("M_FRM_DATOF"));
    m_lbl = new QLabel(this);
    m_lbl->setGeometry(px(315), px(150), px(5715), px(225));
    m_lbl->setProperty("Tag", QStringLiteral("M_FRM_DATOF_LBL"));
    fc::registerControl(m_lbl, QStringLiteral("lblLongitud"));
    m_grid = new QTableWidget(this);
    m_grid->setGeometry(px(240), px(450), px(5790), px(5505));
    m_grid->setColumnCount(3);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fc::registerControl(m_grid, QStringLiteral("GridValorCampo"));
    // What the window has beyond the grid, 410 - 386 = 24 and 427 - 367 = 60 pixels; resizeEvent
    // takes this off each new size.
    m_margenX = px(6150) - px(5790);
    m_margenY = px(6405) - px(5505);
}

void F_DatoFormat::showEvent(QShowEvent* event)
{
    if (!m_cargado) Cargar();
    QDialog::showEvent(event);
}

void F_DatoFormat::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_grid) m_grid->resize(qMax(0, width() - m_margenX), qMax(0, height() - m_margenY));
}

void F_DatoFormat::Cargar()
{
    // Set before the work, so a failed load is not tried again at the next show. A second run
    // would also append to the title and the label once more.
    m_cargado = true;
    common::StepTrap trap(QStringLiteral("Frm Grid Datos"));
    // Catches whatever a step throws, shows a box and lets the next step run.
    auto paso = [&](auto&& f) {
        try {
            f();
        } catch (...) {
            platform::msgBox(QStringLiteral("Error en la carga de Col "), platform::MsgButtons::Ok,
                             platform::MsgIcon::Information, QStringLiteral("Frm Grid Datos"));
        }
    };
    paso([&] { m_visor.objGesMsg.CargarMensajes(this, QStringLiteral("M_FRM_DATOF")); });
    paso([&] { setWindowTitle(windowTitle() + QLatin1Char(' ') + strNombre); });
    const QString formato = m_visor.strObtenerFormato(strRegistro);
    auto campos = common::newColeccion();
    auto valores = common::newColeccion();
    paso([&] { m_visor.GesFicheros.ObtenerDatosFormato(formato, *campos); });
    bool partido = false;
    // When this step throws, partido stays false and the grid does not even get its headings.
    paso([&] { partido = m_visor.GesFicheros.booFTO_CamposValoresCOL(strRegistro, *valores, formato); });
    if (partido) CargarGridValorCampo(QVariant::fromValue(valores), QVariant::fromValue(campos));
}

void F_DatoFormat::DejarValoresALaVista()
{
    // Names as wide as they read push the values out of the grid's view (a
    // few pixels of "B480" were left); the window grows by what the values
    // need, the longest up to 40 characters shown whole, the rest scrolling.
    const QFontMetrics fm(m_grid->font());
    const int margen = 2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1);
    int valores = 0;
    // Measured without trailing blanks, so values padded to a fixed width do not widen the window
    // for nothing.
    for (int f = 0; f < m_grid->rowCount(); ++f)
        if (const QTableWidgetItem* i = m_grid->item(f, 2))
            valores = std::max(valores, fm.horizontalAdvance(strSinBlancosFinales(i->text())));
    valores = std::min(valores, 40 * fm.horizontalAdvance(QLatin1Char('0'))) + margen + fm.averageCharWidth();
    const int visible = m_grid->width() - 2 * m_grid->frameWidth() - m_grid->verticalScrollBar()->sizeHint().width();
    // With columns of 106 and 200, values that need 300 and 360 pixels visible, 246 are short and
    // a window of 410 grows to 656. The scroll bar is taken off the visible width whether it shows
    // or not.
    const int falta = m_grid->columnWidth(0) + m_grid->columnWidth(1) + valores - visible;
    if (falta <= 0) return;
    int ancho = width() + falta;
    if (const QScreen* pantalla = screen()) ancho = std::min(ancho, pantalla->availableGeometry().width());
    // The limit of the screen can bring ancho below the present width; the window is then left as
    // it is and not shrunk.
    if (ancho > width()) resize(ancho, height());
}

void F_DatoFormat::CargarGridValorCampo(const QVariant& valores, const QVariant& campos)
{
    const common::ColeccionPtr v = valores.value<common::ColeccionPtr>();
    const common::ColeccionPtr c = campos.value<common::ColeccionPtr>();
    common::StepTrap trap(QStringLiteral("Cargar Grid Valor Campo"));
    const bool eus = m_visor.strIdioma == QLatin1String("E");
    trap.step([&] {
        m_grid->clearContents();
        m_grid->setRowCount(0);
        const QStringList cabeceras = eus ? QStringList{QStringLiteral("Eremua"), QStringLiteral("Luzera"),
                                                        QStringLiteral("Balioa")}
                                          : QStringList{QStringLiteral("Campo"), QStringLiteral("Longitud"),
                                                        QStringLiteral("Valor")};
        m_grid->setHorizontalHeaderLabels(cabeceras);
        const int anchos[3] = {1600, 1600, 20100};
        for (int i = 0; i < 3; ++i) m_grid->setColumnWidth(i, px(anchos[i]));
    });
    int64_t total = 0;
    if (v && c) {
        // Items count from 1, and value i belongs to field i of the format. Each row has its own
        // step, so a bad one does not stop the rest.
        for (int i = 1; i <= v->count(); ++i) {
            trap.step([&] {
                const common::ColeccionPtr entrada = v->item(i).value<common::ColeccionPtr>();
                const QString valorLeido = entrada ? (*entrada)[QStringLiteral("VALOR")].toString() : QString();
                QString nombre = formato::strDatoCampo(*c, i, 9);
                QString valor = valorLeido;
                // Item 13 is a list parted by commas. With OCULTO in it, in upper or lower case
                // and with or without blanks around, name and value are left empty, but the row,
                // its length and its share of the total remain.
                for (const QString& a : formato::strDatoCampo(*c, i, 13).split(QLatin1Char(',')))
                    if (a.trimmed().toUpper() == QLatin1String("OCULTO")) {
                        nombre.clear();
                        valor.clear();
                    }
                const int fila = m_grid->rowCount();
                m_grid->insertRow(fila);
                auto* celda0 = new QTableWidgetItem(nombre);
                celda0->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                auto* celda1 = new QTableWidgetItem(QString::number(valorLeido.size()));
                celda1->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
                auto* celda2 = new QTableWidgetItem(valor);
                celda2->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                m_grid->setItem(fila, 0, celda0);
                m_grid->setItem(fila, 1, celda1);
                m_grid->setItem(fila, 2, celda2);
                // Adds item 5 of the format and not the length of the value read, so the total can
                // differ from the sum of the second column.
                total += int64_t(common::Val(formato::strDatoCampo(*c, i, 5)));
            });
        }
    }
    trap.step([&] {
        const QString miles = BFG_FOR::strIncorporarSeparadoresDeMiles(QString::number(total),
                                                                     platform::thousandsSeparator());
        m_lbl->setText(m_lbl->text() + miles + (eus ? QStringLiteral(" Karaktere.") : QStringLiteral(" Caracteres.")));
    });
    // A long description or value scrolls sideways rather than being cut.
    trap.step([&] { common::EnsancharColumnas(m_grid); });
    // Has to follow the widening of the columns, since it reads their final widths to see how much
    // room the values lack.
    trap.step([&] { DejarValoresALaVista(); });
    trap.step([&] {
        if (m_grid->rowCount() > 0) {
            m_grid->selectRow(0);
            m_grid->scrollToTop();
        }
    });
}

} // namespace viewer
