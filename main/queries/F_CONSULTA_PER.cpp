#include "queries/F_CONSULTA_PER.h"

#include "common/BFG_FOR.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "objects/clsgestorObjetos.h"
#include "screens/EsperaVentana.h"
#include "screens/Twips.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ctlTextBox.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"
#include "shell/TRV180_MAIN.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

namespace queries {

namespace fc = common::formcontrols;
namespace tw = screens::twips;

namespace {

QWidget* panel(QWidget* padre, const QString& nombre, int indice, const QRect& r, const char* tipo)
{
    auto* w = new QWidget(padre);
    fc::registerControl(w, nombre, indice);
    w->setGeometry(r);
    w->setProperty("TipoControl", QString::fromLatin1(tipo));
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    w->setPalette(p);
    return w;
}

QLabel* etiqueta(QWidget* padre, int indice, int x, int y, const char* texto)
{
    auto* l = new QLabel(QString::fromUtf8(texto), padre);
    fc::registerControl(l, QStringLiteral("lbl"), indice);
    l->move(screens::twips::px(x), screens::twips::px(y));
    l->adjustSize();
    return l;
}

} // namespace

F_CONSULTA_PER::F_CONSULTA_PER(shell::Contexto& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), m_ctx(ctx), m_motor(std::make_unique<clsConsultas>(ctx))
{
    setObjectName(QStringLiteral("F_CONSULTA_PER"));
    setWindowTitle(QStringLiteral("Consulta-Listado de Declarados_"));
    resize(tw::rect(0, 0, 9510, 7515).size());

    etiqueta(this, 0, 90, 180, "Retenedor_");
    m_cbo = new QComboBox(this);
    fc::registerControl(m_cbo, QStringLiteral("Cbo"), 0);
    m_cbo->setGeometry(tw::rect(1350, 135, 6735, 315));
    auto nuevaCaja = [&](QWidget* padre, int i, int x, int y, int w, int h) {
        auto* t = new screens::ctlTextBox(padre);
        fc::registerControl(t, QStringLiteral("txt"), i);
        t->setGeometry(tw::rect(x, y, w, h));
        m_txt[i] = t;
    };
    nuevaCaja(this, 0, 8100, 240, 1110, 195);

    QWidget* picFijo = panel(this, QStringLiteral("picFijo"), 0, tw::rect(45, 540, 8010, 3750), "PictureBox");
    QWidget* fra = panel(picFijo, QStringLiteral("fra"), 0, tw::rect(30, 0, 7890, 1500), "Frame");
    QLabel* titulo = etiqueta(fra, 1, 105, 60, "Datos de la consulta_");
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    etiqueta(fra, 2, 165, 450, "Apellidos y Nombre o Razón Social_");
    nuevaCaja(fra, 1, 165, 705, 5505, 195);
    etiqueta(fra, 4, 5835, 480, "Ejercicio Devengo_");
    nuevaCaja(fra, 3, 5835, 705, 630, 195);
    etiqueta(fra, 3, 165, 960, "Provincia_");
    nuevaCaja(fra, 2, 165, 1215, 390, 195);
    m_cmdL = new QPushButton(QStringLiteral("..."), fra);
    fc::registerControl(m_cmdL, QStringLiteral("cmdL"), 0);
    m_cmdL->setGeometry(tw::rect(600, 1200, 255, 225));
    m_txtD = new QLineEdit(fra);
    fc::registerControl(m_txtD, QStringLiteral("txtD"), 0);
    m_txtD->setGeometry(tw::rect(900, 1215, 2415, 195));
    m_txtD->setFrame(false);
    etiqueta(fra, 11, 3600, 1200, "Representante_");
    const char* chkTextos[4] = {"Dinerario_", "En Especie_", "Si_", "No_"};
    const int chkPos[4][2] = {{1500, 3210}, {1500, 3450}, {5160, 1180}, {6000, 1180}};
    for (int i = 0; i < 4; ++i) {
        m_chk[i] = new QCheckBox(QString::fromUtf8(chkTextos[i]), i < 2 ? picFijo : fra);
        fc::registerControl(m_chk[i], QStringLiteral("chk"), i);
        // The two stacked ones are 240 high, so they do not run into each other.
        m_chk[i]->setGeometry(tw::rect(chkPos[i][0], chkPos[i][1], i < 2 ? 1695 : 735, i < 2 ? 240 : 255));
    }
    nuevaCaja(fra, 11, 7320, 1200, 390, 195);
    m_txt[11]->setVisible(false);
    etiqueta(picFijo, 9, 3660, 1890, "Desde_");
    etiqueta(picFijo, 10, 5820, 1890, "Hasta_");
    etiqueta(picFijo, 5, 225, 2115, "Base Retenciones o ingresos a cuenta_");
    etiqueta(picFijo, 6, 225, 2415, "Retenciones o ingresos a cuenta_");
    etiqueta(picFijo, 7, 225, 2715, "%Retenciones_");
    for (int fila = 0; fila < 3; ++fila) {
        nuevaCaja(picFijo, 4 + fila, 3540, 2130 + 300 * fila, 2070, 195);
        nuevaCaja(picFijo, 7 + fila, 5700, 2130 + 300 * fila, 2070, 195);
    }
    etiqueta(picFijo, 8, 225, 3210, "Modalidad_");
    nuevaCaja(picFijo, 10, 3540, 3450, 2070, 195);
    m_txt[10]->setVisible(false);

    const char* cmdTextos[5] = {"Buscar Ahora_", "Imprimir_", "Salir_", "Vaciar Campos_", "Ordenar por ..._"};
    const int cmdPos[5][2] = {{540, 525}, {1110, 525}, {3795, 465}, {1680, 525}, {2250, 525}};
    for (int i = 0; i < 5; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(cmdTextos[i]), this);
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        m_cmd[i]->setGeometry(tw::rect(8160, cmdPos[i][0], 1275, cmdPos[i][1]));
        m_cmd[i]->setAutoDefault(false);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    m_cmd[1]->setEnabled(false);

    m_lis = new QTreeWidget(this);
    fc::registerControl(m_lis, QStringLiteral("Lis"), 0);
    m_lis->setGeometry(tw::rect(30, 4350, 9390, 2805));
    clsConsultas::PonerColorLista(m_lis, false);
    connect(m_lis->header(), &QHeaderView::sectionClicked, this,
            [this](int c) { m_motor->OrdenarList(this, m_lis, c + 1); });

    QWidget* pic = panel(this, QStringLiteral("pic"), 1, tw::rect(45, 7155, 9360, 315), "PictureBox");
    m_lblEstado = new QLabel(pic);
    fc::registerControl(m_lblEstado, QStringLiteral("lblEstado"), 0);
    m_lblEstado->move(screens::twips::px(90), screens::twips::px(30));
    m_lblEstado->setMinimumWidth(pic->width() - 12);

    connect(m_cbo, qOverload<int>(&QComboBox::activated), this, [this] { Cbo_Click(); });
    for (int i = 0; i < 4; ++i) connect(m_chk[i], &QCheckBox::clicked, this, [this, i] { chk_Click(i); });
    connect(m_cmdL, &QPushButton::clicked, this, [this] { cmdL_Click(); });
    for (int i = 0; i < 12; ++i) {
        connect(m_txt[i], &screens::ctlTextBox::Change, this, [this, i] { txt_Change(i); });
        connect(m_txt[i], &screens::ctlTextBox::LostFocus, this, [this, i] { txt_LostFocus(i); });
    }
}

F_CONSULTA_PER::~F_CONSULTA_PER()
{
    common::formcontrols::disconnectControls(this);
}

QString F_CONSULTA_PER::strMensaje(const QString& grupo, int n) const
{
    return shell::TRV180_MAIN::strObtenerMensaje(m_ctx, grupo, n, strIdioma).trimmed();
}

void F_CONSULTA_PER::Cargar()
{
    common::StepTrap trap(QStringLiteral("Carga del formulario"));
    booActivo = true;
    m_booResultado = false;
    trap.step([&] {
        m_ctx.objGestorPantallas->Definiciones().item(QStringLiteral("F_CONSULTA_PER"))->booInicializarPantalla(
            this, strIdioma, false);
        // The labels size themselves to their caption, as the designer's
        // auto-sized labels do.
        for (QLabel* l : findChildren<QLabel*>(QString(), Qt::FindChildrenRecursively))
            if (fc::name(l).compare(QLatin1String("lbl"), Qt::CaseInsensitive) == 0) l->adjustSize();
        for (QPushButton* b : m_cmd) fc::wrapButtonCaption(b);
    });
    trap.step([&] {
        m_ctx.objGestorPantallas->InicializarInterfaz(this, *m_ctx.objGestorObjetos, QStringLiteral("F_CONSULTA_PER"),
                                                      strIdioma);
    });
    m_motor->strIdioma = strIdioma;
    m_motor->booApaisado = true;
    m_motor->booLetraGrande = false;
    m_motor->strConsultaDatos =
        strIdioma == QLatin1String("E") ? QStringLiteral("CONSULTA_PER_EUS") : QStringLiteral("CONSULTA_PER_CAS");
    m_motor->StrFicheroINI = QStringLiteral("TRV180_2015.INI");
    m_motor->strTituloImpreso = strMensaje(QStringLiteral("LIS"), 1);
    m_motor->strTituloNumRegs = strMensaje(QStringLiteral("LIS"), 2);
    // Both databases shared and read-only: the query screen never writes.
    trap.step([&] {
        m_motor->DtbEscritura = std::make_unique<platform::sql::Database>();
        if (!m_motor->DtbEscritura->open(strBDEscritura, platform::sql::OpenMode::ReadOnly))
            throw common::RunTimeError(0, m_motor->DtbEscritura->lastError().message);
    });
    trap.step([&] {
        m_motor->DtbLectura = std::make_unique<platform::sql::Database>();
        if (!m_motor->DtbLectura->open(strBDLectura, platform::sql::OpenMode::ReadOnly))
            throw common::RunTimeError(0, m_motor->DtbLectura->lastError().message);
    });
    {
        common::StepTrap combos(QStringLiteral("Cargar Combos"));
        combos.step([&] {
            m_motor->booCargarCombo(m_cbo, QStringLiteral("SELECT C020_NOMBRE, C010_NIF FROM LST01"), &m_colNifs);
            Cbo_Click();
        });
    }
    m_booCargando = false;
    m_txtD->setEnabled(false);
    if (!m_motor->booInicializar(this, m_lis))
        platform::msgBox(QStringLiteral("Error en la inicialización de la pantalla de consultas"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Critical, windowTitle());
    clsConsultas::PonerColorLista(m_lis, false);
}

void F_CONSULTA_PER::Cbo_Click()
{
    const int i = m_cbo->currentIndex();
    if (i < 0 || i >= m_colNifs.size()) return;
    if (m_colNifs.at(i) != m_txt[0]->Text()) {
        m_txt[0]->setText(m_colNifs.at(i));
        m_cmd[1]->setEnabled(false);
    }
}

void F_CONSULTA_PER::chk_Click(int i)
{
    common::StepTrap trap(QStringLiteral("chk_click"));
    trap.step([&] {
        const int pareja = i ^ 1;
        screens::ctlTextBox* caja = i < 2 ? m_txt[10] : m_txt[11];
        const bool eus = strIdioma == QLatin1String("E");
        const QString valores[4] = {QStringLiteral("1"), QStringLiteral("2"),
                                    eus ? QStringLiteral("BAI") : QStringLiteral("SI"),
                                    eus ? QStringLiteral("EZ") : QStringLiteral("NO")};
        if (m_chk[i]->isChecked()) {
            m_chk[pareja]->setEnabled(false);
            caja->setText(valores[i]);
        } else {
            m_chk[pareja]->setEnabled(true);
            caja->setText(QString());
        }
    });
}

void F_CONSULTA_PER::cmdL_Click()
{
    common::StepTrap trap(QStringLiteral("Cmdl_click"));
    trap.step([&] {
        const QString titulo = strMensaje(QStringLiteral("PAN"), 29);
        const auto lista = m_ctx.colListas->item(QStringLiteral("PROVINCIAS")).value<common::ColeccionPtr>();
        if (!lista) throw common::RunTimeError(common::rterr::ElementNotFound);
        QString codigo, descripcion;
        if (!m_ctx.objGestorPantallas->booDesplegarListaDescripciones(*lista, strIdioma, codigo, descripcion, titulo, 0, 0,
                                                                      true, QString(), QString(), false, nullptr, nullptr))
            return;
        QObject* control = nullptr;
        if (!m_ctx.objGestorPantallas->booObtenerReferenciaControl(this, QStringLiteral("F_CONSULTA_PER"),
                                                                   QStringLiteral("CONSULTA_PER"), QStringLiteral("PRO_COD"),
                                                                   control))
            return;
        m_txtD->setText(descripcion);
        control->setProperty("Text", codigo);
        control->setProperty("strCodigo", codigo);
        if (!m_booElegirCallado)
            if (auto* w = qobject_cast<QWidget*>(control)) w->setFocus();
    });
    m_booElegirCallado = false;
}

void F_CONSULTA_PER::txt_Change(int i)
{
    common::StepTrap trap(QStringLiteral("txt_change"));
    trap.step([&] {
        if (!m_booCargando) {
            m_booCambiado = true;
            if (i == 2 && m_txt[2]->Text().trimmed().isEmpty()) m_txtD->clear();
        }
        if (m_booResultado) {
            m_booResultado = false;
            clsConsultas::PonerColorLista(m_lis, false);
        }
        m_lblEstado->clear();
        m_cmd[1]->setEnabled(false);
    });
}

void F_CONSULTA_PER::txt_LostFocus(int i)
{
    try {
        if (i == 2) {
            const QString texto = m_txt[2]->Text().trimmed();
            if (texto.isEmpty()) {
                m_txtD->clear();
            } else {
                static const QRegularExpression numero(QStringLiteral("^\\s*[+-]?0*[1-9]"));
                if (!numero.match(texto).hasMatch()) {
                    m_booElegirCallado = true;
                    cmdL_Click();
                }
                const int32_t codigo = BFG_FOR::lngBAS_VAL(m_txt[2]->Text());
                QString descripcion;
                shell::TRV180_MAIN::booBuscarDescripcion(m_ctx, descripcion, QStringLiteral("PROVINCIAS"), strIdioma, codigo);
                if (!descripcion.trimmed().isEmpty()) {
                    m_txt[2]->setText(QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0')));
                    m_txtD->setText(descripcion);
                } else {
                    m_txt[2]->setText(QString());
                    m_txtD->clear();
                    cmdL_Click();
                }
            }
        }
        if (m_booCambiado) Reformatear();
    } catch (...) {
    }
}

void F_CONSULTA_PER::Reformatear()
{
    common::Coleccion valores;
    auto registro = common::newColeccion();
    {
        common::StepTrap trap(QStringLiteral("PAN->MEM"));
        trap.step([&] {
            m_motor->booNUEVO(QStringLiteral("CONSULTA_PER"), *registro);
            valores.add(QVariant::fromValue(registro), QStringLiteral("CONSULTA_PER"));
            m_ctx.objGestorPantallas->Interfaces().item(QStringLiteral("F_CONSULTA_PER"))->booPAN_MEM(
                this, valores, *m_ctx.objGestorObjetos, strIdioma);
        });
    }
    {
        common::StepTrap trap(QStringLiteral("MEM->PAN"));
        m_booCargando = true;
        trap.step([&] {
            m_ctx.objGestorPantallas->Interfaces().item(QStringLiteral("F_CONSULTA_PER"))->booMEM_PAN(
                this, valores, *m_ctx.objGestorObjetos, strIdioma);
        });
        // The screen form writes the province code as a bare number; a code
        // with its name keeps its two digits ("05").
        common::StepTrap::silent().step([&] {
            const int32_t codigo = BFG_FOR::lngBAS_VAL(m_txt[2]->Text());
            if (codigo > 0 && !m_txtD->text().trimmed().isEmpty())
                m_txt[2]->setText(QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0')));
        });
        m_booCargando = false;
    }
}

void F_CONSULTA_PER::cmd_Click(int i)
{
    common::StepTrap trap(QStringLiteral("cmd_click"));
    trap.step([&] {
        switch (i) {
        case 0:
            m_booResultado = true;
            m_motor->booCargarListView(this, m_lis, -1, true);
            clsConsultas::PonerColorLista(m_lis, true);
            break;
        case 1:
            m_motor->strTituloImpreso = strMensaje(QStringLiteral("PAN"), 50) + u' ' + m_txt[0]->Text().trimmed() + u' '
                                        + m_cbo->currentText();
            m_motor->strTituloModelo = strMensaje(QStringLiteral("PAN"), 62);
            m_motor->strTituloNumRegs = strMensaje(QStringLiteral("LIS"), 2);
            m_motor->booImprimirListView(this, m_lis, QString());
            break;
        case 2: close(); break;
        case 3:
            m_motor->VaciarCampos(this, m_lis);
            m_cmd[1]->setEnabled(false);
            clsConsultas::PonerColorLista(m_lis, false);
            break;
        case 4: m_motor->OrdenarPor(this, m_lis, -1, true); break;
        default: break;
        }
    });
}

void F_CONSULTA_PER::closeEvent(QCloseEvent* e)
{
    booActivo = false;
    e->accept();
}

void F_CONSULTA_PER::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (!m_booCargando) m_motor->Resize(this);
}

void F_CONSULTA_PER::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (e->key() == Qt::Key_Escape) return;
    QWidget::keyPressEvent(e);
}

void MostrarConsultaPerceptores(shell::Contexto& ctx, const QString& idioma, const QString& bdLectura,
                                const QString& bdEscritura)
{
    F_CONSULTA_PER f(ctx);
    f.strIdioma = idioma;
    f.booDesarrollo = false;
    f.strBDLectura = bdLectura;
    f.strBDEscritura = bdEscritura;
    f.Cargar();
    f.show();
    // The window is modeless; wait here, the events running, until it has
    // closed.
    screens::EsperarCierre(&f, [&] { return f.booActivo; });
}

} // namespace queries
