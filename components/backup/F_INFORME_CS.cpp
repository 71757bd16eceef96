/*
 * Shows what a backup holds and asks whether to restore it over the present data. On the first
 * show, the definitions database gives the columns, then the backup's database gives the
 * presenter's line and the rows of the list. The rows stay unformatted in m_colFilas; sorting
 * reorders them there and LLenarLista refills the list from them, with amounts formatted on
 * copies. The caller must set the paths, language and queries before the window is shown. Every
 * way of closing goes through closeEvent, which saves the list's layout and ends the dialog with
 * booAceptar.
 */
#include "backup/F_INFORME_CS.h"

#include "backup/ResumenCopia.h"
#include "common/BFG_BAS.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "backup/FicherosCopia.h"
#include "backup/clsOrdenacion.h"
#include "platform/SqlEngine.h"
#include "platform/UiService.h"
#include "screens/Twips.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace backup {

namespace {

namespace tw = screens::twips;

// Spanish and Basque side by side. CargarMensajes and Cmd_Click ask for these by position counted
// from 1, so a text inserted in the middle shifts every number after it.
const char* const kTextos[10][2] = {
    {"&Aceptar", "&Onartu"},
    {"&Cancelar", "&Utzi"},
    {"Informe de la Copia de Seguridad", "Segurtasun-kopiaren txostena"},
    {"Copia de Seguridad", "Segurtasun kopia"},
    {"Contenido de la Copia Seguridad", "Segurtasun-kopiaren edukia"},
    {"Datos del Presentador", "Aurkezlearen datuak"},
    {"Fecha de la Copia", "Segurtasun-kopia data"},
    {"Nº Declarantes:", "Aitortzaileen kop.:"},
    {"Resumen de los Declarantes", "Aitortzaileen laburpena"},
    {"Al restaurar la copia de seguridad perderá todos los datos que tiene en el programa en este momento, siendo "
     "sustituidos por los de la copia de seguridad. ¿Desea continuar?",
     "Segurtasun kopia berreskuratzen baduzu programan dituzun datu guztiak galduko dituzu eta haien ordez kopiakoak "
     "sartuko dituzu. Jarraitu nahi duzu?"},
};

// Call it only from inside a catch block: the text is taken from the exception being handled at
// that moment.
void error(const QString& donde)
{
    platform::msgBox(common::errorTextOf(std::current_exception()) + QLatin1Char('\n') + QStringLiteral("en F_INFORME_CS.")
                         + donde + QStringLiteral(".") + QLatin1Char('\n'),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Error"));
}

// Position and size are in twips. Without a width the label is only placed, and takes its size
// from a later adjustSize once it has its text; with one it is a fixed box on the palette's base
// colour, for a value.
QLabel* etiqueta(QWidget* padre, int32_t x, int32_t y, int32_t ancho = 0, int32_t alto = 0)
{
    auto* l = new QLabel(padre);
    if (ancho > 0) {
        l->setGeometry(tw::rect(x, y, ancho, alto));
        l->setAutoFillBackground(true);
        l->setStyleSheet(QStringLiteral("background: palette(base);"));
    } else {
        l->move(tw::px(x), tw::px(y));
    }
    return l;
}

} // namespace

F_INFORME_CS::F_INFORME_CS(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    namespace fc = common::formcontrols;
    setObjectName(QStringLiteral("F_INFORME_CS"));
    setFixedSize(tw::px(7290), tw::px(6240));
    m_fra = new QFrame(this);
    m_fra->setObjectName(QStringLiteral("Fra"));
    m_fra->setFrameShape(QFrame::NoFrame);
    m_fra->setStyleSheet(QStringLiteral("QFrame#Fra { background: #E0E0E0; }"));
    m_fra->setGeometry(tw::rect(0, 0, 7275, 5535));
    fc::registerControl(m_fra, QStringLiteral("Fra"), 0);

    m_lbl[0] = etiqueta(m_fra, 165, 150);
    m_lblDato[0] = etiqueta(m_fra, 2475, 150, 4650, 210);
    m_lbl[1] = etiqueta(m_fra, 150, 450);
    m_lblDato[1] = etiqueta(m_fra, 2475, 450, 4650, 210);
    m_lbl[5] = new QLabel(m_fra);
    m_lbl[5]->setGeometry(tw::rect(120, 840, 4425, 315));
    QFont negrita(QStringLiteral("Liberation Sans"));
    negrita.setPointSizeF(8.25);
    negrita.setBold(true);
    m_lbl[5]->setFont(negrita);
    m_line1 = new QFrame(m_fra);
    m_line1->setFrameShape(QFrame::HLine);
    m_line1->setGeometry(tw::px(90), tw::px(1140), tw::px(7110 - 90), 1);
    m_lbl[3] = etiqueta(m_fra, 165, 1305);
    m_lblDato[2] = etiqueta(m_fra, 2505, 1290, 4620, 210);
    m_lbl[2] = etiqueta(m_fra, 165, 1635);
    m_ltCS = new QTreeWidget(m_fra);
    m_ltCS->setGeometry(tw::rect(165, 1920, 7020, 3225));
    m_lbl[4] = etiqueta(m_fra, 165, 5220);
    for (int i = 0; i < 6; ++i) fc::registerControl(m_lbl[i], QStringLiteral("Lbl"), i);
    for (int i = 0; i < 3; ++i) fc::registerControl(m_lblDato[i], QStringLiteral("LblDato"), i);
    fc::registerControl(m_ltCS, QStringLiteral("LtCS"));
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setGeometry(tw::rect(i == 0 ? 4485 : 5775, 5685, 1260, 405));
        // Buttons in a dialog are auto-default, so Enter would press the one Qt picks; turned off,
        // a stray Enter in the list does not answer the question.
        m_cmd[i]->setAutoDefault(false);
        fc::registerControl(m_cmd[i], QStringLiteral("Cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    // Qt counts header sections from 0, while the click handler and the sort count columns from 1.
    connect(m_ltCS->header(), &QHeaderView::sectionClicked, this, [this](int s) { LtCS_ColumnClick(s + 1); });
    m_objLista.strNombre = QStringLiteral("LtCS");
    // The layout keeps the columns' count and widths only; the report
    // sorts its rows itself.
    m_objLista.booGuardarOrden = false;
    m_objLista.booNegritaAzul = true;
}

F_INFORME_CS::~F_INFORME_CS() = default;

void F_INFORME_CS::strIdioma(const QString& p_strIdioma)
{
    m_strIdioma = p_strIdioma;
    // Only "E" selects Basque; any other value, the empty one included, gives Spanish.
    m_intBase = p_strIdioma == QLatin1String("E") ? 200 : 100;
}

// The number runs from 1 to 10 and is not checked. With "E" set, strTexto(3) reads kTextos[2][1],
// "Segurtasun-kopiaren txostena".
QString F_INFORME_CS::strTexto(int p_intDesplazamiento) const
{
    return QString::fromUtf8(kTextos[p_intDesplazamiento - 1][m_intBase == 200 ? 1 : 0]);
}

QString F_INFORME_CS::strConsulta(const QString& p_strClave) const
{
    const QVariant* v = colConsultas.find(p_strClave);
    return v ? v->toString() : QString();
}

// Loading waits for the first show so that the fields set after construction are in place. The
// flag keeps a later show from adding the columns and the count a second time.
void F_INFORME_CS::showEvent(QShowEvent* event)
{
    if (!m_booCargado) {
        m_booCargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_INFORME_CS::Form_Load()
{
    common::StepTrap trap(QStringLiteral("Load"));
    trap.step([&] {
        BooActivo = true;
        // Distance from the list's title to the list, measured while both are still where the
        // constructor put them; CargarPresentador needs it after moving the title.
        m_intHueco = m_ltCS->y() - m_lbl[2]->y();
    });
    // The columns have to exist before the rows arrive. Its result is not looked at: the backup is
    // still read when the definitions are incomplete.
    booInicializar();
    // The backup's database is read through the program's own statements
    // (see ResumenCopia), each opening it read-only for its read.
    trap.step([&] {
        // One check for both loaders below: without the file neither runs, and the presenter and
        // the list stay empty.
        if (!QFileInfo(strBDE).isFile()) throw common::RunTimeError(common::rterr::FileNotFound, strBDE);
    });
    if (!trap.failed()) {
        CargarPresentador();
        booCargarDeclaraciones();
    }
}

// A definitions database that cannot be opened ends this before any text or column is set.
// Otherwise the remaining steps run even if some column was refused, and the result tells whether
// all went well.
bool F_INFORME_CS::booInicializar()
{
    common::StepTrap trap(QStringLiteral("Inicializar"));
    platform::sql::Database dtb;
    if (!trap.step([&] {
            if (!booAbrirDefensiva(dtb, strBDL, platform::sql::OpenMode::ReadOnly))
                throw common::RunTimeError(3000, dtb.lastError().message);
        }))
        return false;
    CargarMensajes();
    trap.step([&] {
        // After CargarMensajes, because a title given by the caller replaces the standard text
        // just set; a blank one leaves it.
        if (!strTituloListaElementos.trimmed().isEmpty()) m_lbl[2]->setText(strTituloListaElementos);
        if (!strTituloNumElementos.trimmed().isEmpty()) m_lbl[4]->setText(strTituloNumElementos);
        m_lbl[2]->adjustSize();
        m_lbl[4]->adjustSize();
    });
    bool ok = booCargarCampos(dtb);
    trap.step([&] {
        m_objLista.strFicheroConfiguracion = strConfiguracion;
        m_objLista.Conectar(m_ltCS, true, false);
        for (const clsCampoConsulta& c : m_colCampos)
            m_objLista.booAgregarColumna(c.strTitulo, tw::px(c.lngLongitud), c.lngColAlignment(), true, 0);
    });
    // The column definitions are already copied into m_colCampos, so the database is not needed
    // beyond this point.
    dtb.close();
    trap.step([&] {
        QString fichero;
        // Comes after the columns were added, since the stored layout is about their count and
        // widths.
        m_objLista.CargarConfiguracion(fichero);
    });
    return ok && !trap.failed();
}

void F_INFORME_CS::CargarMensajes()
{
    const std::pair<QWidget*, int> textos[] = {{this, 3},     {m_cmd[0], 1},  {m_cmd[1], 2},  {m_lbl[0], 4},
                                               {m_lbl[1], 7}, {m_lbl[2], 9},  {m_lbl[3], 6},  {m_lbl[4], 8},
                                               {m_lbl[5], 5}};
    for (const auto& [control, n] : textos) {
        try {
            const QString t = strTexto(n);
            if (control == this) setWindowTitle(t);
            else if (auto* l = qobject_cast<QLabel*>(control)) {
                l->setText(t);
                // The section heading keeps the fixed size and bold font given in the constructor;
                // the other labels grow or shrink to their text.
                if (l != m_lbl[5]) l->adjustSize();
            } else if (auto* b = qobject_cast<QPushButton*>(control)) b->setText(t);
        } catch (...) {
            error(QStringLiteral("CargarMensajes"));
        }
    }
}

bool F_INFORME_CS::booCargarCampos(platform::sql::Database& p_dtb)
{
    common::StepTrap trap(QStringLiteral("Cargar Campos"));
    bool ok = true;
    trap.step([&] {
        common::Coleccion filas;
        // The name goes into the statement as an identifier, which cannot be a bound parameter, so
        // it is resolved to an existing table first and then quoted.
        const QString tabla = p_dtb.tableName(strNombre);
        if (tabla.isEmpty()) throw common::RunTimeError(3078, QStringLiteral("no such table: ") + strNombre);
        if (!BFG_BAS::booBAS_CargarColeccion(p_dtb, filas,
                                             QStringLiteral("SELECT * FROM ")
                                                 + platform::sql::Database::quoteIdentifier(tabla)
                                                 + QStringLiteral(" ORDER BY ORDEN"),
                                             0, QString(), false, false)) {
            ok = false;
            return;
        }
        for (const auto& f : filas) {
            clsCampoConsulta c;
            c.strIdioma = m_strIdioma;
            const auto fila = f.value.value<common::ColeccionPtr>();
            // A definition that cannot be read is left out and the others still load, with false
            // as the final result.
            if (!fila || !c.booCargar(*fila)) {
                ok = false;
                continue;
            }
            bool repetida = false;
            // Names must be unique because FormatearImportes uses them as the keys of a row's
            // values. For A, B, B, C the second B is refused with a box, A, B and C remain, and
            // the result is false.
            for (const clsCampoConsulta& otra : m_colCampos) repetida = repetida || otra.strNombre == c.strNombre;
            if (repetida) {
                platform::msgBox(common::runTimeErrorText(common::rterr::DuplicateKey), platform::MsgButtons::Ok,
                                 platform::MsgIcon::Information, QStringLiteral("Cargar Campos"));
                ok = false;
                continue;
            }
            m_colCampos.append(c);
        }
    });
    return ok && !trap.failed();
}

// An empty query name and a failed read end the same way, with the presenter's line hidden and the
// list moved up. A read without rows leaves the line visible but blank; with several rows the last
// one stays, as each overwrites the label.
void F_INFORME_CS::CargarPresentador()
{
    common::StepTrap trap(QStringLiteral("Cargar Presentador"));
    bool mostrar = !strConsulta(QStringLiteral("RESUMEN_PRESENTADOR")).trimmed().isEmpty();
    if (mostrar) {
        common::Coleccion filas;
        QString motivo;
        if (!booLeerResumen(strBDPlantilla, strBDE, strConsulta(QStringLiteral("RESUMEN_PRESENTADOR")), filas, motivo)) {
            trap.step([&] { throw common::RunTimeError(3000, motivo); });
            mostrar = false;
        }
        for (const auto& f : filas) {
            const auto fila = f.value.value<common::ColeccionPtr>();
            // Positions in a row count from 1: these are its first two values, and a missing one
            // shows as empty text.
            const QVariant* a = fila ? fila->findAt(1) : nullptr;
            const QVariant* b = fila ? fila->findAt(2) : nullptr;
            m_lblDato[2]->setText((a ? a->toString() : QString()) + QStringLiteral("  ") + (b ? b->toString() : QString()));
        }
    }
    if (!mostrar) {
        m_lblDato[2]->hide();
        m_lbl[3]->hide();
        m_lbl[2]->move(m_lbl[2]->x(), m_lbl[3]->y());
        // In twips: the gap is 1920 - 1635 = 285, so the list moves from 1920 up to 1305 + 285 =
        // 1590 and grows from 3225 to 3510. It then ends at 5100, still above the count label at
        // 5220.
        m_ltCS->setGeometry(m_ltCS->x(), m_lbl[3]->y() + m_intHueco, m_ltCS->width(), m_ltCS->height() + m_intHueco);
    }
}

// The path, date and count are filled in only after the rows were read, so a missing query or a
// failed read leaves them without values.
bool F_INFORME_CS::booCargarDeclaraciones()
{
    common::StepTrap trap(QStringLiteral("Cargar Declaraciones"));
    const QString consulta = strConsulta(QStringLiteral("RESUMEN_DECLARANTES"));
    if (consulta.trimmed().isEmpty()) {
        platform::msgBox(QStringLiteral("Falta la Consulta RESUMEN_DECLARANTES en la base de Datos"),
                         platform::MsgButtons::Ok);
        return false;
    }
    QString motivo;
    if (!booLeerResumen(strBDPlantilla, strBDE, consulta, m_colFilas, motivo)) {
        trap.step([&] { throw common::RunTimeError(3000, motivo); });
        return false;
    }
    common::formcontrols::setPathText(m_lblDato[0], strRutaCs);
    // This is the backup file's modification time, not a date stored inside it. For a file that
    // does not exist the date is invalid and the label stays blank.
    const QDateTime fecha = QFileInfo(strRutaCs).lastModified();
    m_lblDato[1]->setText(fecha.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    // Appended to the title already there: "Nº Declarantes:" with 12 rows becomes "Nº Declarantes:
    // 12". A second run would append a second number.
    m_lbl[4]->setText(m_lbl[4]->text() + QLatin1Char(' ') + QString::number(m_colFilas.count()));
    m_lbl[4]->adjustSize();
    LLenarLista();
    return true;
}

// Builds a new row and leaves the given one alone, so sorting goes on working with the unformatted
// values. Columns and values are paired by position: a value missing from the row becomes empty
// text, and values beyond the last column are dropped.
common::ColeccionPtr F_INFORME_CS::FormatearImportes(const common::Coleccion& p_fila) const
{
    auto r = std::make_shared<common::Coleccion>();
    try {
        int i = 0;
        for (const clsCampoConsulta& c : m_colCampos) {
            ++i;
            const QVariant* v = p_fila.findAt(i);
            QString texto = v ? v->toString() : QString();
            if (c.strTipo.startsWith(QLatin1String("IM")) && !texto.isEmpty()) {
                // Text that does not parse as a number is shown as it came, and an empty amount
                // stays empty instead of becoming a zero.
                if (const auto n = common::parseNumeric(texto)) texto = common::clsListView::strFormatoMiles(*n);
            }
            r->add(texto, c.strNombre);
        }
    } catch (...) {
        error(QStringLiteral("FormatearImportes"));
    }
    return r;
}

// Refills the whole list from m_colFilas in its present order, which is how a sort becomes
// visible. Rows are copied for formatting only when some column's type starts with "IM"; otherwise
// they go to the list as they were read.
void F_INFORME_CS::LLenarLista()
{
    try {
        m_objLista.Clear();
        bool importes = false;
        for (const clsCampoConsulta& c : m_colCampos)
            if (c.strTipo.startsWith(QLatin1String("IM"))) {
                importes = true;
                break;
            }
        for (const auto& f : m_colFilas) {
            const auto fila = f.value.value<common::ColeccionPtr>();
            if (!fila) continue;
            const common::ColeccionPtr mostrada = importes ? FormatearImportes(*fila) : fila;
            m_objLista.booAgregarFila(*mostrada, QString(), QString(), false, QString(), importes);
        }
    } catch (...) {
        error(QStringLiteral("LLenarLista"));
    }
}

void F_INFORME_CS::LtCS_ColumnClick(int p_intColumna)
{
    try {
        // A second click on the same column reverses it, and -1 then forgets the column. Clicking
        // column 3 three times in a row from another column gives ascending, descending,
        // ascending.
        const bool descendente = p_intColumna == m_intUltimaColumna;
        m_intUltimaColumna = descendente ? -1 : p_intColumna;
        // A column outside the definitions is sorted with an empty type instead of reading past
        // the end of m_colCampos.
        const QString tipo = p_intColumna >= 1 && p_intColumna <= m_colCampos.size()
                                 ? m_colCampos[p_intColumna - 1].strTipo
                                 : QString();
        clsOrdenacion().Ordenar(m_colFilas, tipo, int16_t(p_intColumna), descendente);
        LLenarLista();
    } catch (...) {
        error(QStringLiteral("LtCS_ColumnClick"));
    }
}

void F_INFORME_CS::Cmd_Click(int p_intIndice)
{
    // Accepting needs a Yes to the warning about losing the present data. After a No the window
    // closes too, as with Cancel, and booAceptar is false. It must be set before close(), because
    // closeEvent reads it for the dialog's result.
    if (p_intIndice == 0)
        booAceptar = platform::msgBox(strTexto(10), platform::MsgButtons::YesNo, platform::MsgIcon::Information,
                                      windowTitle())
                     == platform::MsgResult::Yes;
    close();
}

// Escape arrives here. Going through close() gives it the same path as the buttons and the title
// bar, so the layout is saved as well.
void F_INFORME_CS::reject()
{
    close();
}

void F_INFORME_CS::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    QDialog::closeEvent(event);
    // The base handler calls reject() on a visible dialog, which comes back to close() and returns
    // at once because closing is under way. This call is what hides the window and ends exec()
    // with the user's answer.
    QDialog::done(booAceptar ? QDialog::Accepted : QDialog::Rejected);
}

void F_INFORME_CS::Form_Unload()
{
    // Further close events change nothing, so the layout is written once per window.
    if (m_booDescargado) return;
    m_booDescargado = true;
    QString fichero = strConfiguracion;
    m_objLista.GuardarConfiguracion(fichero);
    BooActivo = false;
}

} // namespace backup
