/*
 * Runs a four-step import wizard: choosing the file, reading and counting its records, deciding
 * what to do with data that already exist, and importing. The step number m_intPaso drives it:
 * cmd_Click checks the step and changes the number, CambioPaso has MostrarPaso redraw the window
 * from it and then starts the work of the new step. The import manager passed to the constructor
 * supplies texts, formats, entities and stored settings, and must outlive the window. While work
 * runs, m_booOcupado makes closeEvent refuse to close; otherwise both the exit button and Escape
 * end in closeEvent, which frees the data read.
 */
#include "import/F_IMPORTAR.h"

#include "import/clsGesImportacion.h"

#include "common/BFG_FIC.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "platform/Regional.h"
#include "platform/UiService.h"
#include "submission/F_MOSTRAR.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

namespace importacion {

namespace fc = common::formcontrols;
using common::StepTrap;

namespace {

// Converts twips to whole pixels at 15 twips each, rounding to the nearest: 315 gives 322 / 15 =
// 21 and 900 gives 907 / 15 = 60. Integer division drops the rest, and adding 7 first is what
// makes it round.
constexpr int px(int twips) { return (twips + 7) / 15; }

// Names of the stored settings. Cargar reads them and other methods write them through
// strParametroIni, with one argument to read and two to write, so both sides must use the same
// text.
const QString kJuegoCaracteres = QStringLiteral("Juego Caracteres");
const QString kFormatoImportacion = QStringLiteral("Formato Importacion");
const QString kFichero = QStringLiteral("Fichero");

// Makes a label placed in twips. The parent widget owns it, so nobody has to delete it. With a
// tag, the label also carries a message code in its Tag property; without one the property is not
// set.
QLabel* etiqueta(QWidget* padre, const QString& texto, int x, int y, int w, int h, const char* tag = nullptr)
{
    auto* l = new QLabel(texto, padre);
    l->setGeometry(px(x), px(y), px(w), px(h));
    if (tag) l->setProperty("Tag", QString::fromLatin1(tag));
    return l;
}

} // namespace

F_IMPORTAR::F_IMPORTAR(clsGesImportacion& p_objGesImportacion, const QString& p_strIdioma, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      strIdioma(p_strIdioma), m_gestor(p_objGesImportacion)
{
    setModal(false);
    // The manager learns of the window before the controls exist, so it must not touch them until
    // Construir has run. Cargar comes last because it fills the controls that Construir creates.
    m_gestor.frmAsistente(this);
    Construir();
    Cargar();
}

F_IMPORTAR::~F_IMPORTAR()
{
    // Takes the window back out of the manager, which would otherwise keep a pointer to a
    // destroyed dialog.
    m_gestor.frmAsistente(nullptr);
}

// Creates the controls at fixed places, with no layouts, and registers them by name and, for
// groups, by index. It sets no step: the four pages are stacked on the same spot until MostrarPaso
// leaves one visible.
void F_IMPORTAR::Construir()
{
    setFixedSize(px(10335), px(7050));
    setWindowTitle(QString::fromUtf8("Importación de Datos"));
    QFont negrita = font();
    negrita.setBold(true);

    auto* banda = new QFrame(this);
    banda->setGeometry(0, 0, px(10335), px(900));
    banda->setAutoFillBackground(true);
    banda->setStyleSheet(QStringLiteral("background: white;"));
    m_lblTitulo = etiqueta(banda, QString(), 240, 60, 9800, 255);
    m_lblTitulo->setFont(negrita);
    fc::registerControl(m_lblTitulo, QStringLiteral("lblMensajePasoTitulo"));
    // Room for an explanation of two lines.
    m_lblExplicacion = etiqueta(banda, QString(), 480, 330, 9600, 555);
    m_lblExplicacion->setWordWrap(true);
    fc::registerControl(m_lblExplicacion, QStringLiteral("lblMensajePasoExplicacion"));

    m_fraCentral = new QFrame(this);
    m_fraCentral->setGeometry(0, px(915), px(10335), px(5655));
    m_fraCentral->setFrameShape(QFrame::StyledPanel);
    fc::registerControl(m_fraCentral, QStringLiteral("fraCentral"));
    // The index of each page is the step number, which is what MostrarPaso compares with
    // m_intPaso.
    for (int i = 0; i < 4; ++i) {
        m_fra[i] = new QFrame(m_fraCentral);
        m_fra[i]->setGeometry(px(30), 0, px(10275), px(5655));
        fc::registerControl(m_fra[i], QStringLiteral("Fra"), i);
    }

    // Step 0: file, format, character set.
    m_lbl[0] = etiqueta(m_fra[0], QString::fromUtf8("Fichero que contiene los datos a importar"), 600, 600, 8000, 255,
                        "M_FICH");
    m_txt = new QLineEdit(m_fra[0]);
    m_txt->setGeometry(px(600), px(900), px(7800), px(315));
    // Lets eventFilter select the whole path when the box gets the focus.
    m_txt->installEventFilter(this);
    fc::registerControl(m_txt, QStringLiteral("txt"), 0);
    m_cmdBuscar = new QPushButton(QStringLiteral("&Buscar"), m_fra[0]);
    m_cmdBuscar->setGeometry(px(8520), px(870), px(1215), px(375));
    // In a dialog a button with autoDefault becomes the default one while it has the focus.
    // Turning it off here and in the button bar keeps Enter on the next button.
    m_cmdBuscar->setAutoDefault(false);
    m_cmdBuscar->setProperty("Tag", QStringLiteral("M_BUSCAR"));
    fc::registerControl(m_cmdBuscar, QStringLiteral("cmdBuscar"));
    connect(m_cmdBuscar, &QPushButton::clicked, this, [this] { cmdBuscar_Click(); });
    m_lbl[1] = etiqueta(m_fra[0], QStringLiteral("Formato del fichero"), 600, 1830, 4000, 255, "M_FTO");
    m_cboFormato = new QComboBox(m_fra[0]);
    m_cboFormato->setGeometry(px(4700), px(1800), px(5000), px(315));
    fc::registerControl(m_cboFormato, QStringLiteral("cboFormato"));
    m_lbl[2] = etiqueta(m_fra[0], QStringLiteral("Juego de Caracteres"), 600, 2430, 4000, 255, "M_JUEGO");
    m_cboJuego = new QComboBox(m_fra[0]);
    m_cboJuego->setGeometry(px(4700), px(2400), px(2000), px(315));
    fc::registerControl(m_cboJuego, QStringLiteral("cboJuego"));
    // This signal also fires when code changes the index, not just when the user does. Cargar sets
    // m_booCargando so that filling the list does not store a value.
    connect(m_cboJuego, &QComboBox::currentIndexChanged, this, [this] { cboJuego_Click(); });
    for (int i : {0, 1, 2}) fc::registerControl(m_lbl[i], QStringLiteral("lbl"), i);

    // Step 1: the counts page.
    m_lbl[4] = etiqueta(m_fra[1], QStringLiteral("Fichero de datos:"), 210, 60, 1650, 225, "M_FICHERO_DATOS");
    m_lblFichero = etiqueta(m_fra[1], QString(), 1900, 60, 6200, 225);
    fc::registerControl(m_lblFichero, QStringLiteral("lblFichero"));
    m_lblTama = etiqueta(m_fra[1], QString(), 8160, 60, 1965, 225);
    m_lblTama->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fc::registerControl(m_lblTama, QStringLiteral("lblTama"));
    m_lblProgreso = etiqueta(m_fra[1], QStringLiteral("0%"), 210, 360, 1500, 225);
    m_lblProgreso->setVisible(false);
    fc::registerControl(m_lblProgreso, QStringLiteral("lblProgreso"));
    // Left edges of the four count columns, used for the headings and again for the counters of
    // row 0, so the two stay aligned.
    const int columnas[4] = {2940, 4620, 6270, 7920};
    // Label indexes of the headings. Index 4 is left out because it belongs to the file caption
    // above.
    const int cabeceras[4] = {3, 5, 6, 7};
    const char* tags[4] = {"M_PROCESADOS", "M_CORRECTOS", "M_ERRONEOS", "M_RECHAZADOS"};
    for (int c = 0; c < 4; ++c) {
        m_lbl[cabeceras[c]] = etiqueta(m_fra[1], QString::fromLatin1(tags[c]), columnas[c], 360, 1605, 225, tags[c]);
        m_lbl[cabeceras[c]]->setAlignment(Qt::AlignCenter);
        m_lbl[cabeceras[c]]->setFont(negrita);
    }
    for (int i : {3, 4, 5, 6, 7}) fc::registerControl(m_lbl[i], QStringLiteral("lbl"), i);
    // Row 0, the one with a grid and all four counters. The copy inserted in m_filas points to the
    // same widgets, so the local variable can still be used for the registrations below.
    Fila plantilla;
    plantilla.shaRectangulo = new QFrame(m_fra[1]);
    plantilla.shaRectangulo->setGeometry(px(90), px(630), px(10125), px(1455));
    plantilla.shaRectangulo->setFrameShape(QFrame::Box);
    plantilla.shaRectangulo->setVisible(false);
    plantilla.lblEntidad = etiqueta(m_fra[1], QStringLiteral("Entidad"), 210, 630, 1545, 225);
    plantilla.lblEntidad->setFont(negrita);
    // Addresses of the four members, so that one loop can create each label and store it in its
    // own field of the row.
    QLabel** contadores[4] = {&plantilla.lblProcesados, &plantilla.lblCorrectos, &plantilla.lblErroneos,
                              &plantilla.lblRechazados};
    for (int c = 0; c < 4; ++c) {
        // On the entity's caption line: a line lower they ran onto the grid.
        *contadores[c] = etiqueta(m_fra[1], QStringLiteral("0"), columnas[c], 630, 1605, 225);
        (*contadores[c])->setAlignment(Qt::AlignCenter);
        (*contadores[c])->setFont(negrita);
    }
    plantilla.GrdEntidad = new QTableWidget(1, 100, m_fra[1]);
    plantilla.GrdEntidad->setGeometry(px(180), px(840), px(9945), px(1215));
    QFont pequena = font();
    pequena.setPointSizeF(6.75);
    plantilla.GrdEntidad->setFont(pequena);
    plantilla.GrdEntidad->horizontalHeader()->setFont(pequena);
    plantilla.GrdEntidad->verticalHeader()->setVisible(false);
    plantilla.GrdEntidad->verticalHeader()->setDefaultSectionSize(px(240));
    plantilla.GrdEntidad->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_filas.insert(0, plantilla);
    // The row kFilaOtros gets just a frame, a caption and a rejected count. Code that walks
    // m_filas must not expect a grid or the other counters in it.
    Fila otros;
    otros.shaRectangulo = new QFrame(m_fra[1]);
    otros.shaRectangulo->setGeometry(px(90), px(2100), px(10125), px(315));
    otros.shaRectangulo->setFrameShape(QFrame::Box);
    otros.shaRectangulo->setVisible(false);
    otros.lblEntidad = etiqueta(m_fra[1], QStringLiteral("Otros"), 210, 2160, 1455, 225, "M_OTROS");
    otros.lblEntidad->setFont(negrita);
    otros.lblRechazados = etiqueta(m_fra[1], QStringLiteral("0"), 7920, 2130, 1605, 225);
    otros.lblRechazados->setAlignment(Qt::AlignCenter);
    m_filas.insert(kFilaOtros, otros);
    for (int i : {0, kFilaOtros}) {
        const Fila& f = m_filas[i];
        fc::registerControl(f.lblEntidad, QStringLiteral("lblEntidad"), i);
        fc::registerControl(f.lblRechazados, QStringLiteral("lblRechazados"), i);
        fc::registerControl(f.shaRectangulo, QStringLiteral("shaRectangulo"), i);
    }
    fc::registerControl(plantilla.lblProcesados, QStringLiteral("lblProcesados"), 0);
    fc::registerControl(plantilla.lblCorrectos, QStringLiteral("lblCorrectos"), 0);
    fc::registerControl(plantilla.lblErroneos, QStringLiteral("lblErroneos"), 0);
    fc::registerControl(plantilla.GrdEntidad, QStringLiteral("GrdEntidad"), 0);

    // Step 2: records that already exist.
    for (int i = 0; i < 4; ++i) {
        // The first two phrases are plain text at 600 and 1200. The last two move down by 300, to
        // 600 + 1200 + 300 = 2100 and 2700, which are the heights of the two option buttons, and
        // start at 1260, just right of a button that ends at 900 + 300 = 1200.
        const int x = i < 2 ? 600 : 1260;
        const int y = 600 + 600 * i + (i >= 2 ? 300 : 0);
        m_lblFrase[i] = etiqueta(m_fra[2], QString(), x, y, i < 2 ? 9000 : 8400, 450);
        m_lblFrase[i]->setWordWrap(true);
        fc::registerControl(m_lblFrase[i], QStringLiteral("lblFrase"), i);
    }
    for (int i = 0; i < 2; ++i) {
        // The buttons have no text of their own: phrases 2 and 3 stand beside them. The event
        // filter on those labels makes a click on the phrase choose the option.
        m_opt[i] = new QRadioButton(m_fra[2]);
        m_opt[i]->setGeometry(px(900), px(2100 + 600 * i), px(300), px(300));
        fc::registerControl(m_opt[i], QStringLiteral("opt"), i);
        m_lblFrase[2 + i]->installEventFilter(this);
    }
    m_lblNotaPaso2 = etiqueta(m_fra[2], QString(), 600, 3600, 9000, 1200);
    m_lblNotaPaso2->setWordWrap(true);
    QFont nota = font();
    nota.setPointSize(12);
    nota.setBold(true);
    m_lblNotaPaso2->setFont(nota);
    m_lblNotaPaso2->setStyleSheet(QStringLiteral("color: #000080;"));
    m_lblNotaPaso2->setVisible(false);
    fc::registerControl(m_lblNotaPaso2, QStringLiteral("lblNotaPaso2"));

    // Step 3: the import's messages.
    m_lbl[9] = etiqueta(m_fra[3], QStringLiteral("Importando Datos"), 210, 120, 9800, 255);
    m_lbl[9]->setFont(negrita);
    fc::registerControl(m_lbl[9], QStringLiteral("lbl"), 9);
    m_lstErrores = new QListWidget(m_fra[3]);
    m_lstErrores->setGeometry(px(210), px(450), px(9855), px(5000));
    fc::registerControl(m_lstErrores, QStringLiteral("lstErrores"));

    // The button bar.
    const struct {
        // Listed from left to right as they appear, while indice is the number that cmd_Click
        // switches on and the place in m_cmd. Moving a button means changing x, not indice.
        int indice, x, ancho;
        const char* texto;
        const char* tag;
    } botones[5] = {{3, 120, 2550, "&Registros Rechazados", "M_LST_RECHAZADOS"},
                    {4, 2760, 2000, "&Lista de Errores", "M_LST_ERRORES"},
                    {0, 5280, 1500, "< &Anterior", "M_ANTERIOR"},
                    {1, 6840, 1500, "Si&guiente >", "M_SIGUIENTE"},
                    {2, 8640, 1500, "&Salir", "M_SALIR"}};
    for (const auto& b : botones) {
        auto* c = new QPushButton(QString::fromUtf8(b.texto), this);
        c->setGeometry(px(b.x), px(6615), px(b.ancho), px(375));
        c->setProperty("Tag", QString::fromLatin1(b.tag));
        c->setAutoDefault(false);
        fc::registerControl(c, QStringLiteral("cmd"), b.indice);
        // Captured by value: b refers to an array that is gone once Construir returns, while the
        // click comes later.
        const int i = b.indice;
        connect(c, &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
        m_cmd[b.indice] = c;
    }
    // Enter moves on.
    m_cmd[1]->setDefault(true);
}

// A text that cannot be obtained becomes an empty one, so callers can build captions and messages
// without handling errors themselves.
QString F_IMPORTAR::strMensaje(const QString& p_strCodigo)
{
    try {
        return m_gestor.strMensaje(p_strCodigo);
    } catch (...) {
        return QString();
    }
}

// Loads the texts, shows the first step and restores the stored settings into its controls. The
// first display comes before the file box is filled, so the path and size on the counts page are
// refreshed by the MostrarPaso call that enters step 1.
void F_IMPORTAR::Cargar()
{
    StepTrap trap(QStringLiteral("Form Load"));
    trap.step([&] {
        // Keeps the heights of row 0 as built, before anything can resize the grid or its frame.
        m_intAltoGrid = m_filas[0].GrdEntidad->height();
        m_intAltoRectangulo = m_filas[0].shaRectangulo->height();
    });
    trap.step([&] { m_gestor.objGestorMensajes.CargarMensajes(this, QStringLiteral("M_CAPTION")); });
    trap.step([&] {
        // Entities without existing data are passed over. If several have some, each one writes
        // over the same four labels and the phrases of the last remain.
        for (const auto& e : m_gestor.colEntidades) {
            if (!e.value->booComprobarExistencia()) continue;
            for (int i = 0; i < 4; ++i) m_lblFrase[i]->setText(e.value->colFrases.value(i));
        }
    });
    trap.step([&] {
        m_lblNotaPaso2->setVisible(!m_gestor.strNotaPaso2.isEmpty());
        m_lblNotaPaso2->setText(m_gestor.strNotaPaso2);
    });
    trap.step([&] { MostrarPaso(); });
    // Without this flag, adding the items would select index 0, fire cboJuego_Click and store 0
    // over the user's setting before it is read a few steps further on.
    m_booCargando = true;
    trap.step([&] {
        m_cboJuego->clear();
        m_cboJuego->addItems({QStringLiteral("ANSI"), QStringLiteral("ASCII")});
        m_cboJuego->setCurrentIndex(0);
        bool ok = false;
        const int juego = m_gestor.strParametroIni(kJuegoCaracteres).toInt(&ok);
        // A stored 1 selects ASCII. Something that is not a number, or a number outside the list,
        // leaves the ANSI chosen just above.
        if (ok && juego >= 0 && juego < m_cboJuego->count()) m_cboJuego->setCurrentIndex(juego);
    });
    trap.step([&] {
        m_cboFormato->clear();
        for (const auto& f : m_gestor.colFormatosImportacion) m_cboFormato->addItem(f.value->strDescripcion);
        bool ok = false;
        const int formato = m_gestor.strParametroIni(kFormatoImportacion).toInt(&ok);
        // An unusable stored value gives -1 for now. Once loading ends the first format is chosen,
        // so nothing stays selected just when there are no formats, and booValidarPaso then
        // refuses to go on.
        m_cboFormato->setCurrentIndex(ok && formato >= 0 && formato < m_cboFormato->count() ? formato : -1);
    });
    trap.step([&] { m_txt->setText(m_gestor.strParametroIni(kFichero)); });
    m_booCargando = false;
    if (m_cboFormato->currentIndex() < 0 && m_cboFormato->count() > 0) m_cboFormato->setCurrentIndex(0);
    m_booPrimeraActivacion = true;
}

void F_IMPORTAR::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window is centred the first time it appears. Showing it again leaves it where the user
    // put it.
    if (!m_booPrimeraActivacion) return;
    m_booPrimeraActivacion = false;
    if (const QScreen* pantalla = screen()) {
        // Uses the geometry with the title bar and borders, and the screen area left free by the
        // system's bars, then moves up by px(110), which is 7 pixels.
        QRect r = frameGeometry();
        r.moveCenter(pantalla->availableGeometry().center());
        move(r.topLeft().x(), r.topLeft().y() - px(110));
    }
}

// Redraws the window from m_intPaso and the manager's flags, so it can be called again at any time
// for the same step. Errors are swallowed: the controls after the one that failed keep their
// previous state.
void F_IMPORTAR::MostrarPaso()
{
    try {
        const QString paso = QString::number(m_intPaso);
        m_lblTitulo->setText(strMensaje(QStringLiteral("M_MSG_PASO_") + paso + QStringLiteral("_TITULO")));
        m_lblExplicacion->setText(strMensaje(QStringLiteral("M_MSG_PASO_") + paso + QStringLiteral("_EXPLICACION")));
        for (int i = 0; i < 4; ++i) m_fra[i]->setVisible(i == m_intPaso);
        // Going back is possible from step 2, to see the counts again. From step 1 there is no way
        // back to the file choice.
        m_cmd[0]->setEnabled(m_intPaso == 2);
        m_cmd[1]->setEnabled(m_intPaso < 3);
        m_cmd[1]->setText(strMensaje(m_intPaso == 2 ? QStringLiteral("M_IMPORTAR") : QStringLiteral("M_SIGUIENTE")));
        m_cmd[4]->setVisible(m_intPaso == 1 && m_gestor.BooHabilitarButonLErrores);
        // A long path is shown shortened in the middle, whole in its tip;
        // the run reads the path itself, not what the label shows.
        m_strFichero = m_txt->text();
        fc::setPathText(m_lblFichero, m_strFichero);
        // The size is shown for an existing file. A blank box or a folder gives an empty text, and
        // then the word for bytes is left out too.
        const QFileInfo fi(m_txt->text().trimmed());
        const QString tamano = m_txt->text().trimmed().isEmpty() || !fi.isFile() ? QString() : strMiles(fi.size());
        m_lblTama->setText(tamano.isEmpty() ? QString() : tamano + QLatin1Char(' ') + strMensaje(QStringLiteral("M_BYTES")));
        for (int i = 0; i < 4; ++i) m_lblFrase[i]->setEnabled(m_booExistenDatos);
        for (int i = 0; i < 2; ++i) m_opt[i]->setEnabled(m_booExistenDatos);
        if (m_booExistenDatos) {
            // When data exist, the first option and its phrase still depend on the manager's own
            // flag; the second option has no such condition.
            m_opt[0]->setEnabled(m_gestor.BooHabilitarOpt0);
            m_lblFrase[2]->setEnabled(m_gestor.BooHabilitarOpt0);
        }
        // The leader is 100 repeats of a blank and a dot. Testing the end of the label stops a
        // second display of this step from adding another 100.
        if (m_intPaso == 0) {
            m_cmd[3]->setVisible(false);
            // A dotted leader from the label up to its list.
            for (int i : {1, 2})
                if (!m_lbl[i]->text().endsWith(QLatin1String(" ."))) m_lbl[i]->setText(m_lbl[i]->text() + QStringLiteral(" .").repeated(100));
        } else if (m_intPaso == 1) {
            m_cmd[3]->setText(strMensaje(QStringLiteral("M_REGISTROS_RECHAZADOS")));
            m_cmd[3]->setVisible(true);
        } else {
            m_cmd[3]->setVisible(false);
        }
        // Lets the new page be painted now, since CambioPaso may go straight on to long work that
        // would hold the event loop.
        QCoreApplication::processEvents();
    } catch (...) {
    }
}

// Handles the button bar by index: 0 back, 1 next, 2 exit, 3 rejected records, 4 error list. The
// step number changes here and CambioPaso then acts on it.
void F_IMPORTAR::cmd_Click(int p_intIndice)
{
    StepTrap trap(QStringLiteral("cmd Click"));
    trap.step([&] {
        switch (p_intIndice) {
        case 0:
            --m_intPaso;
            CambioPaso(false);
            break;
        case 1:
            // The return leaves just the lambda. The step number has not been raised yet, so the
            // user stays on the same page.
            if (!booValidarPaso()) return;
            ++m_intPaso;
            CambioPaso(true);
            break;
        case 2:
            // Goes through closeEvent, which may refuse, so the window can still be open after
            // this line.
            close();
            break;
        case 3:
            if (m_intPaso > 0) {
                // The wait cursor covers the preparation of the viewer and is taken off before
                // exec, as it would otherwise stay on while the user reads.
                QApplication::setOverrideCursor(Qt::WaitCursor);
                submission::F_MOSTRAR ver(this);
                ver.strFichero = m_gestor.strFicheroLog;
                // The title is the button's caption without the mark of its shortcut key:
                // "&Registros Rechazados" gives "Registros Rechazados". It works on a copy, so the
                // button keeps its shortcut.
                ver.strTitulo = m_cmd[3]->text().remove(QLatin1Char('&'));
                ver.strIdioma = strIdioma;
                ver.EstiloTexto();
                QApplication::restoreOverrideCursor();
                ver.exec();
            }
            break;
        case 4:
            m_gestor.objArbolErrores().MostrarVentana(&m_gestor.objGestorMensajes, true);
            break;
        default:
            break;
        }
    });
}

// Shows the step just set and runs its work. p_booSiguiente tells whether the user moved forward,
// which matters for step 1 alone.
void F_IMPORTAR::CambioPaso(bool p_booSiguiente)
{
    m_intPaso = qBound(0, m_intPaso, 3);
    MostrarPaso();
    // From here until the end closeEvent ignores requests to close, because the work below uses
    // this window and its data.
    m_booOcupado = true;
    // The file is read just when arriving from step 0. Coming back from step 2 shows the counts
    // already obtained and does not process it again.
    if (m_intPaso == 1 && p_booSiguiente) {
        CargarDatosImportar();
        ProcesarFichero();
    } else if (m_intPaso == 2) {
        // While exclusive, a checked option button cannot be unchecked, so this is lifted, both
        // are cleared and it is set again. Each visit to step 2 thus starts with no choice, which
        // booValidarPaso relies on to demand one.
        m_opt[0]->setAutoExclusive(false);
        m_opt[1]->setAutoExclusive(false);
        m_opt[0]->setChecked(false);
        m_opt[1]->setChecked(false);
        m_opt[0]->setAutoExclusive(true);
        m_opt[1]->setAutoExclusive(true);
    } else if (m_intPaso == 3) {
        // Each control's own state, not the one it takes from its frame.
        QHash<QWidget*, bool> estado;
        // Includes nested controls, not just direct children. The map keeps bare pointers, so
        // RealizarImportacion must not delete any of these widgets before their state is put back.
        const QList<QWidget*> controles = findChildren<QWidget*>();
        for (QWidget* w : controles) estado.insert(w, !w->testAttribute(Qt::WA_ForceDisabled));
        for (QWidget* w : controles) w->setEnabled(false);
        RealizarImportacion();
        for (auto it = estado.cbegin(); it != estado.cend(); ++it)
            // The import leaves back and next off: only exit stays in use.
            if (it.key() != m_cmd[0] && it.key() != m_cmd[1]) it.key()->setEnabled(it.value());
    }
    m_booOcupado = false;
}

// Tells whether the current step may be left. ok turns true only at the end of the lambda, so each
// early return after a notice means no. Step 1 has nothing to check and passes.
bool F_IMPORTAR::booValidarPaso()
{
    StepTrap trap(QStringLiteral("Validar"));
    bool ok = false;
    trap.step([&] {
        const auto aviso = [&](const QString& codigo) {
            platform::msgBox(strMensaje(codigo), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                             windowTitle());
        };
        if (m_intPaso == 0) {
            if (m_txt->text().trimmed().isEmpty()) {
                aviso(QStringLiteral("M_ERROR_FALTA_FICHERO"));
                m_txt->setFocus();
                return;
            }
            if (!BFG_FIC::booExisteFichero(m_txt->text())) {
                aviso(QStringLiteral("M_ERROR_FICHERO_NO_ENCONTRADO"));
                m_txt->setFocus();
                return;
            }
            // Stored as soon as the file is known to exist, so the path is remembered even if the
            // format check below stops the user.
            m_gestor.strParametroIni(kFichero, m_txt->text());
            if (m_cboFormato->currentIndex() < 0) {
                aviso(QStringLiteral("M_SELECCIONAR_FORMATO"));
                m_cboFormato->setFocus();
                return;
            }
        } else if (m_intPaso == 2) {
            // A choice is demanded just when there are existing data. Otherwise both options are
            // disabled and the step passes without one.
            if (m_booExistenDatos && !m_opt[0]->isChecked() && !m_opt[1]->isChecked()) {
                aviso(QStringLiteral("M_ERROR_SELECCION"));
                return;
            }
        }
        ok = true;
    });
    // A failure caught by the trap also keeps the user on the step.
    return ok && !trap.failed();
}

void F_IMPORTAR::cmdBuscar_Click()
{
    try {
        platform::FileDialogCall llamada;
        llamada.kind = platform::FileDialogCall::Kind::Open;
        // The filter alternates a caption and its pattern, separated by bars: all files first,
        // then text files.
        llamada.filter = strMensaje(QStringLiteral("M_TODOS")) + QStringLiteral("|*.*|") +
                         strMensaje(QStringLiteral("M_TEXTO")) + QStringLiteral("|*.txt");
        llamada.initialPath = BFG_FIC::strExtraerRuta(m_txt->text(), false);
        const QString fichero = platform::ui().chooseFile(llamada);
        // An empty name means nothing was chosen; the box and the stored setting then keep their
        // values.
        if (fichero.isEmpty()) return;
        m_txt->setText(fichero);
        m_gestor.strParametroIni(kFichero, fichero);
    } catch (...) {
    }
}

void F_IMPORTAR::cboJuego_Click()
{
    if (m_booCargando) return;
    // Stores the position in the list, 0 for ANSI and 1 for ASCII, which Cargar reads back as an
    // index. Changing the order of the items would change the meaning of values already stored.
    m_gestor.strParametroIni(kJuegoCaracteres, QString::number(m_cboJuego->currentIndex()));
}

bool F_IMPORTAR::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_txt && event->type() == QEvent::FocusIn) {
        // Waits until the current event has been handled: the mouse press that gives the focus
        // also places the cursor and would undo a selection made at once. With m_txt as context
        // the call is dropped if the box is destroyed first.
        QTimer::singleShot(0, m_txt, [t = m_txt] { t->selectAll(); });
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // Phrase 2 chooses option 0 and phrase 3 option 1, unless that option is disabled. The
        // event is still passed on to the base class.
        for (int i = 0; i < 2; ++i)
            if (watched == m_lblFrase[2 + i] && m_opt[i]->isEnabled()) m_opt[i]->setChecked(true);
    }
    return QDialog::eventFilter(watched, event);
}

// Asks a yes or no question and returns the answer as a number, or 0 if the box could not be
// shown. closeEvent takes anything other than Yes as a refusal to close.
int32_t F_IMPORTAR::MensajeSiNo(const QString& p_strMensaje)
{
    try {
        return int32_t(platform::msgBox(p_strMensaje, platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                        windowTitle()));
    } catch (...) {
        return 0;
    }
}

// Unpacks a single number that holds the buttons in its low three bits, the icon in 0x70 and the
// default button in 0x300. For 0x124 the buttons are 4, the icon is 0x20, a question, and the
// default is (0x100 >> 8) + 1 = 2. An icon value outside the four cases leaves the call's own
// default, and a failure returns 0.
int32_t F_IMPORTAR::lngMsgBox(const QString& p_strCaption, int32_t p_lngParametros, const QString& p_strTitulo)
{
    try {
        platform::MessageBoxCall llamada;
        llamada.text = p_strCaption;
        llamada.title = p_strTitulo;
        llamada.buttons = platform::MsgButtons(p_lngParametros & 0x7);
        switch (p_lngParametros & 0x70) {
        case 0x10: llamada.icon = platform::MsgIcon::Critical; break;
        case 0x20: llamada.icon = platform::MsgIcon::Question; break;
        case 0x30: llamada.icon = platform::MsgIcon::Exclamation; break;
        case 0x40: llamada.icon = platform::MsgIcon::Information; break;
        default: break;
        }
        llamada.defaultButton = ((p_lngParametros & 0x300) >> 8) + 1;
        return int32_t(platform::ui().messageBox(llamada));
    } catch (...) {
        return 0;
    }
}

// Answers false when the manager has no application object or the question fails, so callers need
// not test for either.
bool F_IMPORTAR::booVisibleCancelar() const
{
    try {
        return m_gestor.objAppImportacion && m_gestor.objAppImportacion->booVisibleCancelar();
    } catch (...) {
        return false;
    }
}

// The base version would hide the dialog directly, skipping the busy check, the confirmation and
// the release of data in closeEvent. For the same reason closeEvent must not call
// QDialog::closeEvent, which calls reject and would lead back here.
void F_IMPORTAR::reject()
{
    // Escape asks to close, as the exit button does.
    close();
}

void F_IMPORTAR::closeEvent(QCloseEvent* event)
{
    // Tested before the question, so no confirmation box appears in the middle of a running
    // import.
    if (m_booOcupado) {
        event->ignore();
        return;
    }
    // Asks in steps 1 and 2, where the file has been processed but not yet imported. In step 0
    // nothing has been read, and in step 3 the import has already run.
    if ((m_intPaso == 1 || m_intPaso == 2) && MensajeSiNo(strMensaje(QStringLiteral("M_CONFIRMAR"))) !=
                                                   int32_t(platform::MsgResult::Yes)) {
        event->ignore();
        return;
    }
    m_booActivo = false;
    event->accept();
    // Frees the values read and then the collection of data to import, by replacing it with an
    // empty one. This happens after the close has been accepted, so a refused close loses nothing.
    LiberarConAvance(m_gestor.objGestorMensajes, [this] {
        OlvidarValoresLeidos();
        m_colDatosImportar = common::KeyedCollection<DatoImpPtr>();
    });
    // Ends the dialog with the result Accepted however it was closed, so the result does not tell
    // whether an import took place.
    QDialog::done(QDialog::Accepted);
}

} // namespace importacion
