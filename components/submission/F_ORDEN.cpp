/*
 * A dialog edits the sort order of a query by moving fields between an available list and an order
 * list. Both lists are views of the shared objGesPresentacion: colCampos supplies the fields and
 * colOrden holds the chosen ones. Each row carries its 1-based position in its collection, which
 * cmd_Click gathers and passes to booAgregarOrden or booQuitarOrden before rebuilding both lists.
 * Moves change colOrden at once, so closing the window neither commits nor undoes anything. The
 * manager must be assigned before the first show.
 */
#include "submission/F_ORDEN.h"

#include "submission/clsGesPresentacion.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/clsGesMSG.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace submission {

namespace {

constexpr int px(int twips) { return twips / 15; }

} // namespace

bool booAgregarOrden(clsGesPresentacion& p_gestor, const QList<int>& p_posicionesCampos) {
    bool cambio = false;
    for (int posicion : p_posicionesCampos) {
        // A position that yields no field is skipped. The field's name is the key in the order,
        // and only an add that succeeds counts as a change.
        const auto* campo = p_gestor.colCampos.findAt(posicion);
        if (campo && p_gestor.colOrden.add(*campo, (*campo)->strNombre)) cambio = true;
    }
    return cambio;
}

bool booQuitarOrden(clsGesPresentacion& p_gestor, const QList<int>& p_posicionesOrden) {
    bool cambio = false;
    // From the last to the first, so the earlier positions stay valid.
    for (auto it = p_posicionesOrden.crbegin(); it != p_posicionesOrden.crend(); ++it)
        if (p_gestor.colOrden.remove(*it)) cambio = true;
    return cambio;
}

F_ORDEN::F_ORDEN(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    namespace fc = common::formcontrols;
    setModal(true);
    resize(px(5490), px(4485));
    setWindowTitle(QString::fromUtf8("Definición de la ordenación de la lista"));

    m_fra = new QGroupBox(this);
    m_fra->setFlat(true);
    m_fra->setStyleSheet(QStringLiteral("QGroupBox { background: #E0E0E0; border: none; }"));
    // Designed 15 twips wider than the window, which only cut it off.
    m_fra->setGeometry(0, 0, px(5490), px(3885));
    fc::registerControl(m_fra, QStringLiteral("Fra"));

    QFont negrita(QStringLiteral("Liberation Sans"));
    negrita.setPointSizeF(8.25);
    negrita.setBold(true);
    const char* codigos[2] = {"M_LISTA_DISP", "M_LISTA_ORDEN"};
    const char* textos[2] = {"Campos Diponibles", "Campos por los que se ordenará la lista"};
    for (int i = 0; i < 2; ++i) {
        m_lbl[i] = new QLabel(QString::fromUtf8(textos[i]), m_fra);
        m_lbl[i]->setGeometry(px(i == 0 ? 150 : 3090), px(210), px(2145), px(435));
        m_lbl[i]->setAlignment(Qt::AlignCenter);
        m_lbl[i]->setWordWrap(true);
        m_lbl[i]->setFont(negrita);
        m_lbl[i]->setAutoFillBackground(true);
        m_lbl[i]->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
        m_lbl[i]->setProperty("Tag", QString::fromLatin1(codigos[i]));
        fc::registerControl(m_lbl[i], QStringLiteral("lbl"), i);

        m_lst[i] = new QListWidget(m_fra);
        m_lst[i]->setGeometry(px(i == 0 ? 180 : 3120), px(720), px(2085), px(2985));
        fc::registerControl(m_lst[i], QStringLiteral("lst"), i);
    }
    const char* flechas[4] = {">", ">>", "<", "<<"};
    // The index decides the action in cmd_Click: 0 and 1 add the selected or all fields, 2 and 3
    // remove the selected or all. The tops fall at 80, 110, 140 and 170 pixels, 3 apart given the
    // height of 27.
    for (int i = 0; i < 4; ++i) {
        m_cmd[i] = new QPushButton(QString::fromLatin1(flechas[i]), m_fra);
        m_cmd[i]->setGeometry(px(2490), px(1200 + 450 * i), px(435), px(405));
        m_cmd[i]->setAutoDefault(false);
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    m_cmdSalir = new QPushButton(QStringLiteral("&Salir"), this);
    m_cmdSalir->setGeometry(px(4170), px(3990), px(1245), px(435));
    m_cmdSalir->setAutoDefault(false);
    m_cmdSalir->setProperty("Tag", QStringLiteral("M_SALIR"));
    fc::registerControl(m_cmdSalir, QStringLiteral("cmdSalir"));
    // Accepting just closes the window, since the moves have already been applied to the manager.
    connect(m_cmdSalir, &QPushButton::clicked, this, &QDialog::accept);
}

F_ORDEN::~F_ORDEN() = default;

void F_ORDEN::showEvent(QShowEvent* event) {
    // Loading happens on the first show alone; a later show keeps the lists and the modified flag
    // as they were.
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_ORDEN::Form_Load() {
    common::StepTrap trap(QStringLiteral("Form Load"));
    trap.step([&] {
        // A missing manager or message manager is raised as an error inside the step, before
        // either pointer is used.
        if (!objGesPresentacion || !objGesPresentacion->objGestorMensajes) throw common::RunTimeError(91);
        objGesPresentacion->objGestorMensajes->CargarMensajes(this, QStringLiteral("M_FORM_ORDEN"));
    });
    trap.step([&] { CargarListaDisponibles(); });
    trap.step([&] { CargarListaOrden(); });
    // The flag is cleared after loading, so from here on it reflects only moves made with the
    // buttons.
    booDatosModificados = false;
}

void F_ORDEN::CargarListaDisponibles() {
    m_lst[0]->clear();
    if (!objGesPresentacion) throw common::RunTimeError(91);
    int posicion = 0;
    for (const auto& entrada : objGesPresentacion->colCampos) {
        // The count advances before any field is skipped, because booAgregarOrden looks the
        // position up in the whole of colCampos. With A not sortable, B already in the order and C
        // free, only C is listed, and it carries 3 although it is the first row.
        ++posicion;
        const clsCampoConsulta& campo = *entrada.value;
        if (!campo.booOrdenable) continue;
        bool enOrden = false;
        // Fields are matched by name, the same key under which booAgregarOrden stores them.
        for (const auto& o : objGesPresentacion->colOrden)
            if (o.value->strNombre == campo.strNombre) enOrden = true;
        if (enOrden) continue;
        auto* item = new QListWidgetItem(campo.strDescripcion, m_lst[0]);
        item->setData(Qt::UserRole, posicion);
    }
}

void F_ORDEN::CargarListaOrden() {
    m_lst[1]->clear();
    if (!objGesPresentacion) throw common::RunTimeError(91);
    int posicion = 0;
    for (const auto& entrada : objGesPresentacion->colOrden) {
        auto* item = new QListWidgetItem(entrada.value->strDescripcion, m_lst[1]);
        // These positions are valid only until colOrden changes, which is why the list is rebuilt
        // after each successful move.
        item->setData(Qt::UserRole, ++posicion);
    }
}

void F_ORDEN::cmd_Click(int index) {
    common::StepTrap::silent().step([&] {
        if (!objGesPresentacion) return;
        QListWidget* origen = m_lst[index < 2 ? 0 : 1];
        const bool todas = index == 1 || index == 3;
        // Positions are copied out of the rows before anything changes, since rebuilding the lists
        // destroys the items. The stored position is used, not the row number, because the two
        // differ in the available list.
        QList<int> posiciones;
        for (int i = 0; i < origen->count(); ++i) {
            QListWidgetItem* item = origen->item(i);
            if (todas || item->isSelected()) posiciones << item->data(Qt::UserRole).toInt();
        }
        const bool cambio = index < 2 ? booAgregarOrden(*objGesPresentacion, posiciones)
                                      : booQuitarOrden(*objGesPresentacion, posiciones);
        // With nothing selected or nothing accepted, the lists keep their selection and the
        // modified flag is not raised.
        if (!cambio) return;
        booDatosModificados = true;
        // Both lists are rebuilt because a move affects both: a removed field returns to its place
        // in colCampos order, not to the end, and the remaining order entries are renumbered.
        CargarListaDisponibles();
        CargarListaOrden();
    });
}

} // namespace submission
