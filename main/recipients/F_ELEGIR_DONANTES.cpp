#include "recipients/F_ELEGIR_DONANTES.h"

#include "shell/Contexto.h"
#include "shell/Mensajes.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/clsListView.h"
#include "common/clsManejadorControles.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/UiService.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>

namespace recipients {

namespace MAIN = shell::TRV180_MAIN;
using common::Coleccion;
using common::ColeccionPtr;

namespace {

constexpr int px(int twips) { return twips / 15; }

void caja(const QString& titulo)
{
    platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, titulo);
}

template <typename F>
void paso(const QString& titulo, F&& f)
{
    try {
        f();
    } catch (...) {
        caja(titulo);
    }
}

QString texto(const Coleccion& fila, int i)
{
    return i <= fila.count() ? fila.item(i).toString() : QString();
}

} // namespace

F_ELEGIR_DONANTES::F_ELEGIR_DONANTES(shell::Contexto& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_objControles(std::make_unique<common::clsManejadorControles>()),
      m_objLista(std::make_unique<common::clsListView>())
{
    namespace fc = common::formcontrols;
    setObjectName(QStringLiteral("F_ELEGIR_DONANTES"));
    setWindowTitle(QStringLiteral("#Selección Donantes"));
    resize(px(6420), px(5010));
    m_fra[1] = new QGroupBox(this);
    m_fra[1]->setGeometry(px(60), px(0), px(6180), px(500));
    fc::registerControl(m_fra[1], QStringLiteral("Fra"), 1);
    m_lbl = new QLabel(QStringLiteral("#Declarante"), m_fra[1]);
    m_lbl->setGeometry(px(120), px(180), px(5900), px(255));
    fc::registerControl(m_lbl, QStringLiteral("Lbl"), 0);
    m_fra[0] = new QGroupBox(this);
    m_fra[0]->setGeometry(px(60), px(540), px(6180), px(3600));
    fc::registerControl(m_fra[0], QStringLiteral("Fra"), 0);
    m_lv = new QTreeWidget(m_fra[0]);
    m_lv->setGeometry(px(60), px(120), px(6060), px(3420));
    fc::registerControl(m_lv, QStringLiteral("lvDonantes"));
    m_lblCarga = new QLabel(QStringLiteral("Cargando lista ..."), m_fra[0]);
    m_lblCarga->setGeometry(px(600), px(1200), px(4000), px(255));
    m_lblCarga->hide();
    fc::registerControl(m_lblCarga, QStringLiteral("lblCarga"));
    m_lblProgreso = new QLabel(QStringLiteral("Progreso"), m_fra[0]);
    m_lblProgreso->setGeometry(px(600), px(1500), px(4000), px(255));
    m_lblProgreso->hide();
    fc::registerControl(m_lblProgreso, QStringLiteral("lblProgreso"));
    m_lblContador = new QLabel(m_fra[0]);
    m_lblContador->setGeometry(px(600), px(1800), px(4000), px(255));
    m_lblContador->hide();
    fc::registerControl(m_lblContador, QStringLiteral("lblContador"));
    const int izq[3] = {3780, 5040, 120};
    for (int i = 0; i < 3; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setAutoDefault(false);
        m_cmd[i]->setGeometry(px(izq[i]), px(4300), px(i == 2 ? 1800 : 1200), px(405));
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    m_cmd[0]->setText(QStringLiteral("#&Aceptar"));
    m_cmd[1]->setText(QStringLiteral("#&Cancelar"));
    m_cmd[2]->setText(QStringLiteral("#&Seleccionar Todos"));
    connect(m_lv->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { paso(QString(), [&] { m_objLista->ColumnClick(c); }); });
}

F_ELEGIR_DONANTES::~F_ELEGIR_DONANTES() = default;

void F_ELEGIR_DONANTES::showEvent(QShowEvent* event)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
    if (m_booPorCargar) {
        m_booPorCargar = false;
        CargarListaDonantes();
    }
}

void F_ELEGIR_DONANTES::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    try {
        m_objControles->Resize(this);
    } catch (...) {
    }
}

void F_ELEGIR_DONANTES::Form_Load()
{
    const QString t = QStringLiteral("Form Load");
    paso(t, [&] {
        if (auto* def = m_ctx.objGestorPantallas->Definiciones().find(objectName()))
            (*def)->booInicializarPantalla(this, strIdioma, false);
    });
    paso(t, [&] {
        m_objControles->InicializarFormularioNormal(this);
        m_objControles->AsignarControlAdaptable(m_fra[0], true, true, false, false, 1, 1);
        m_objControles->AsignarControlAdaptable(m_lv, true, true, false, false, 1, 1);
        m_objControles->AsignarControlAdaptable(m_fra[1], true, false, false, false, 1, 1);
        m_objControles->AsignarControlAdaptable(m_cmd[0], false, false, true, true, 1, 1);
        m_objControles->AsignarControlAdaptable(m_cmd[1], false, false, true, true, 1, 1);
        m_objControles->AsignarControlAdaptable(m_cmd[2], false, false, false, true, 1, 1);
    });
    paso(t, [&] {
        m_objLista->Conectar(m_lv, true, true, false);
        m_objLista->booAgregarColumna(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), 73, strIdioma), px(1500));
        m_objLista->booAgregarColumna(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), 74, strIdioma), px(4100));
    });
    paso(t, [&] {
        m_lbl->setText(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("GRP"), 2, strIdioma) + QStringLiteral("  ")
                       + strNifDeclarante + QStringLiteral(" - ") + strNombreDeclarante);
    });
    m_booPorCargar = true;
}

void F_ELEGIR_DONANTES::CargarListaDonantes()
{
    const QString t = QStringLiteral("Cargar Lista de Certificado");
    const bool eus = strIdioma == QLatin1String("E");
    m_colFilas.clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    paso(t, [&] { m_objControles->GuardarEstadoControles(this); });
    bool ok = true;
    paso(t, [&] {
        m_lblCarga->setText(eus ? QStringLiteral("Zerrenda kargatzen") : QStringLiteral("Cargando lista "));
        m_lblProgreso->setText(eus ? QStringLiteral("Kontsulta exekutatzen ...")
                                   : QStringLiteral("Ejecutando consulta ..."));
        m_lblCarga->show();
        m_lblProgreso->show();
        m_lv->setSortingEnabled(false);
        m_lv->hide();
        QCoreApplication::processEvents();
        QThread::msleep(100);
        Coleccion parametros;
        auto p = common::newColeccion();
        p->add(QStringLiteral("P1"), QStringLiteral("PARAMETRO"));
        p->add(strNifDeclarante, QStringLiteral("VALOR"));
        parametros.add(QVariant::fromValue(p));
        ok = m_ctx.objBDEscritura->booObtenerDatosQuery(QStringLiteral("LISTA_DONANTES"), parametros, m_colFilas);
    });
    if (ok) {
        paso(t, [&] {
            m_lblProgreso->setText(eus ? QStringLiteral("Dohaintza-emailea kargatzen ... ")
                                       : QStringLiteral("Cargando donante .........."));
            m_lblContador->show();
            const int total = m_colFilas.count();
            for (int i = 1; i <= total; ++i) {
                if (i > kMaximoFilas) {
                    platform::msgBox(QStringLiteral("No se cargan más de ") + QString::number(kMaximoFilas)
                                         + QStringLiteral(" donantes."),
                                     platform::MsgButtons::Ok, platform::MsgIcon::Information);
                    break;
                }
                m_lblContador->setText(QString::number(i) + QStringLiteral(" / ") + QString::number(total));
                const Coleccion& fila = *m_colFilas.item(i).value<ColeccionPtr>();
                Coleccion celdas;
                celdas.add(texto(fila, 5));
                celdas.add(texto(fila, 3));
                QString clave;
                for (int k : {1, 2, 4}) clave += common::trimBlanks(texto(fila, k)).toUpper() + QLatin1Char('_');
                if (!m_objLista->booAgregarFila(celdas, clave, QString(), false, QString::number(i))) break;
                if (QTreeWidgetItem* item = m_lv->topLevelItem(m_lv->topLevelItemCount() - 1))
                    item->setCheckState(0, Qt::Unchecked);
            }
        });
        paso(t, [&] {
            m_lv->setSortingEnabled(true);
            m_lv->show();
            m_objLista->ColumnClick(1);
        });
    }
    m_lblCarga->hide();
    m_lblProgreso->hide();
    m_lblContador->hide();
    m_lv->show();
    QApplication::restoreOverrideCursor();
    paso(t, [&] { m_objControles->RecuperarEstadoControles(this); });
}

void F_ELEGIR_DONANTES::cmd_Click(int p_intIndice)
{
    paso(QStringLiteral("Cmd Click"), [&] {
        booAceptado = false;
        if (p_intIndice == 0) {
            colNifsSeleccionados = common::clsListView::colFilasMarcadas(m_lv, m_colFilas);
            if (!colNifsSeleccionados.isEmpty()) {
                booAceptado = true;
                close();
            } else {
                platform::msgBox(MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), 39, strIdioma),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Information, windowTitle());
            }
        } else if (p_intIndice == 1) {
            close();
        } else if (p_intIndice == 2) {
            if (m_lv->topLevelItemCount() > 0) {
                m_booSeleccionarTodos = !m_booSeleccionarTodos;
                for (int i = 0; i < m_lv->topLevelItemCount(); ++i)
                    m_lv->topLevelItem(i)->setCheckState(0, m_booSeleccionarTodos ? Qt::Checked : Qt::Unchecked);
            }
            m_cmd[2]->setText(
                MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), m_booSeleccionarTodos ? 76 : 75, strIdioma));
        }
    });
}

} // namespace recipients
