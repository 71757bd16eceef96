#include "submission/F_IMPRESORA.h"

#include "common/BFG_FIC.h"
#include "common/B_Utilidades_Comun.h"
#include "common/FormControls.h"
#include "common/OpcionesImpresionINI.h"
#include "common/VbConv.h"
#include "platform/Clock.h"
#include "platform/UiService.h"
#include "printengine/B_PRINTER.h"
#include "printengine/clsDocPDF.h"
#include "validation/clsValFecha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace submission {

namespace {

constexpr int px(int twips) { return twips / 15; }
void geo(QWidget* w, int l, int t, int an, int al) { w->setGeometry(px(l), px(t), px(an), px(al)); }

namespace opciones = common::opcionesimpresion;

// Besides the shared keys, this dialog keeps its PDF choices (empty when
// missing) in the same section.
const opciones::ClaveINI kClavesPDF[] = {{"OpcionPDF", "OPCPDF", ""}, {"AbrirPDF", "ABRIRPDF", ""}};

QString numeroCopias(const QString& texto) { return opciones::strNumeroCopias(texto); }

} // namespace

F_IMPRESORA::F_IMPRESORA(QWidget* parent, std::optional<bool> pdfDisponible) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont fuente(QStringLiteral("Liberation Sans"));
    fuente.setPointSizeF(6.75);
    setFont(fuente);
    namespace fc = common::formcontrols;

    const QString gris = QStringLiteral("background: #E0E0E0;");
    for (int i : {0, 1, 2, 3, 5, 6, 7}) {
        m_fra[i] = new QFrame(i == 5 ? nullptr : this);
        m_fra[i]->setFrameShape(QFrame::NoFrame);
        fc::registerControl(m_fra[i], QStringLiteral("fra"), i);
    }
    for (int i : {0, 1, 7}) {
        m_fra[i]->setAutoFillBackground(true);
        QPalette p = m_fra[i]->palette();
        p.setColor(QPalette::Window, QColor(224, 224, 224));
        m_fra[i]->setPalette(p);
    }
    m_fra[5]->setParent(m_fra[7]);
    m_fra[0]->hide();
    m_fra[1]->hide();

    for (int i = 0; i < 4; ++i) {
        m_txt[i] = new QLineEdit(m_fra[0]);
        m_txt[i]->installEventFilter(this);
        fc::registerControl(m_txt[i], QStringLiteral("txt"), i);
        m_lbl[i] = new QLabel(m_fra[0]);
        fc::registerControl(m_lbl[i], QStringLiteral("Lbl"), i);
    }
    m_txt[1]->setAlignment(Qt::AlignCenter);
    m_txt[2]->setAlignment(Qt::AlignCenter);

    m_lbl[5] = new QLabel(m_fra[1]);
    QFont negrita = fuente;
    negrita.setBold(true);
    m_lbl[5]->setFont(negrita);
    m_lbl[5]->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));
    fc::registerControl(m_lbl[5], QStringLiteral("Lbl"), 5);
    const QString amarillo = QStringLiteral("QLineEdit { background: rgb(255, 255, 192); }");
    m_txtFichero = new QLineEdit(m_fra[1]);
    m_txtFichero->setReadOnly(true);
    m_txtFichero->setStyleSheet(amarillo);
    m_txtFichero->installEventFilter(this);
    fc::registerControl(m_txtFichero, QStringLiteral("txtFichero"));
    m_lblInternet = new QLabel(m_fra[1]);
    fc::registerControl(m_lblInternet, QStringLiteral("LblInternet"));

    for (int i = 0; i < 2; ++i) {
        m_opt[i] = new QRadioButton(m_fra[7]);
        fc::registerControl(m_opt[i], QStringLiteral("optOpcionImp"), i);
        connect(m_opt[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) optOpcionImp_Click(i);
        });
    }
    m_cboImpresoras = new QComboBox(m_fra[7]);
    fc::registerControl(m_cboImpresoras, QStringLiteral("cboImpresoras"));
    m_chkPreVi = new QCheckBox(m_fra[5]);
    fc::registerControl(m_chkPreVi, QStringLiteral("ChkPreVi"), 0);
    m_txtFicPDF = new QLineEdit(m_fra[7]);
    m_txtFicPDF->setReadOnly(true);
    m_txtFicPDF->setStyleSheet(amarillo);
    fc::registerControl(m_txtFicPDF, QStringLiteral("txtFicPDF"));
    m_chkPDF = new QCheckBox(m_fra[7]);
    fc::registerControl(m_chkPDF, QStringLiteral("chkPDF"));

    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        fc::registerControl(m_cmd[i], QStringLiteral("Cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    m_cmd[0]->setDefault(true);
    m_cmd[1]->setAutoDefault(false);

    const int filas[5] = {2, 2, 3, 3, 6};
    for (int i = 0; i < 5; ++i) {
        m_chk[i] = new QCheckBox(m_fra[filas[i]]);
        fc::registerControl(m_chk[i], QStringLiteral("Chk"), i);
        connect(m_chk[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (on) Chk_Click(i);
        });
    }
    Disponer();

    m_booPDF = pdfDisponible ? *pdfDisponible : printengine::B_IMPRESION_PDF::booTestLibreriaPdfCom();
    for (const char* clave : {"LOC", "FEC", "IMP", "INT", "ADM", "FIN", "APL", "DEU", "SUS", "COM", "PREV", "HJS",
                              "FICPDF", "OPCPDF", "ABRIRPDF"})
        m_colParametros.append({QString::fromLatin1(clave), QString()});
    const QPair<const char*, const char*> iniciales[] = {
        {"INT", "1"}, {"ADM", "1"}, {"APL", "N"}, {"DEU", "N"}, {"SUS", " "}, {"COM", " "},
        {"PREV", " "}, {"HJS", " "}, {"FICPDF", " "}, {"OPCPDF", " "}, {"ABRIRPDF", " "}};
    for (const auto& [clave, valor] : iniciales) m_colParametros[indice(QString::fromLatin1(clave))].second =
        QString::fromLatin1(valor);
}

F_IMPRESORA::~F_IMPRESORA() = default;

// --- Option table -----------------------------------------------------------

int F_IMPRESORA::indice(const QString& clave) const {
    for (int i = 0; i < m_colParametros.size(); ++i)
        if (m_colParametros[i].first.compare(clave, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString F_IMPRESORA::strValorParametro(const QString& p_strParametro) const {
    const int i = indice(p_strParametro);
    if (i < 0) {
        platform::msgBox(QStringLiteral("No existe la clave: ") + p_strParametro, platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, QStringLiteral("Get Parametros"));
        return QString();
    }
    return m_colParametros[i].second;
}

void F_IMPRESORA::strValorParametro(const QString& p_strParametro, const QString& p_strValor) {
    const int i = indice(p_strParametro);
    if (i < 0) {
        platform::msgBox(QStringLiteral("Intentaba insertar una Clave ") + p_strParametro + QStringLiteral(" incorrecta"),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Let Parametro"));
        return;
    }
    m_colParametros[i].second = p_strValor;
}

QString F_IMPRESORA::strObtenerMensaje(int p_intMensaje) const {
    return p_intMensaje >= 1 && p_intMensaje <= colMensajes.size() ? colMensajes.at(p_intMensaje - 1) : QString();
}

// --- Loading ------------------------------------------------------------------

// Design places, then the preview row's removal and the extra rows' growth.
void F_IMPRESORA::Disponer() {
    const int d = booHabilPrevisualizacion ? 0 : 180;
    // The option panels end where the output panel begins (designed 5
    // twips into it).
    geo(m_fra[0], 0, 0, 5115, 1540);
    geo(m_txt[3], 270, 450, 930, 240);
    geo(m_txt[0], 1260, 450, 2745, 240);
    geo(m_txt[1], 2550, 810, 630, 240);
    geo(m_txt[2], 2550, 1095, 645, 240);
    geo(m_lbl[3], 300, 255, 855, 195);
    geo(m_lbl[0], 1290, 255, 1005, 195);
    geo(m_lbl[1], 915, 870, 1845, 165);
    geo(m_lbl[2], 915, 1140, 1935, 165);
    geo(m_fra[1], 0, 0, 5115, 1540);
    geo(m_lbl[5], 135, 285, 4755, 195);
    geo(m_txtFichero, 150, 495, 4560, 285);
    geo(m_lblInternet, 135, 1080, 4335, 255);
    geo(m_fra[7], 0, 1540, 5115, 1815 - d);
    geo(m_opt[0], 240, 30, 1815, 255);
    geo(m_cboImpresoras, 2400, 0, 2535, 285);
    geo(m_fra[5], 0, 390, 4875, 180);
    geo(m_chkPreVi, 480, -30, 4575, 280);
    geo(m_opt[1], 240, 750 - d, 2535, 285);
    geo(m_txtFicPDF, 480, 1110 - d, 4560, 285);
    geo(m_chkPDF, 480, 1470 - d, 3825, 195);
    geo(m_cmd[0], 2865, 3400 - d, 1095, 375);
    geo(m_cmd[1], 3990, 3400 - d, 1095, 375);
    geo(m_fra[3], 0, 3810 - d, 5115, 390);
    geo(m_chk[3], 480, 135, 1890, 210);
    geo(m_chk[2], 2400, 135, 2025, 210);
    geo(m_fra[2], 0, 3810 - d, 5115, 390);
    geo(m_chk[0], 480, 80, 1890, 280);
    geo(m_chk[1], 2400, 80, 2025, 280);
    geo(m_fra[6], 0, 3810 - d, 5145, 390);
    geo(m_chk[4], 480, 135, 2430, 210);
    int alto = 3810 - d;
    if (booImpresion) {
        if (booHabilCompleSustit) alto += 390 + 50;
        if (booHabilDeudaAplaza) alto += 390 + 50;
    }
    if (booHabilImpHojasInternas) alto += 390 + 50;
    setFixedSize(px(5130), px(alto));
}

void F_IMPRESORA::showEvent(QShowEvent* event) {
    Cargar();
    QDialog::showEvent(event);
}

void F_IMPRESORA::Cargar() {
    m_booCargando = true;
    const bool cas = strIdioma == QLatin1String("C");
    auto t = [cas](const char* c, const char* e) { return QString::fromUtf8(cas ? c : e); };

    // Controls back to their design state.
    for (QCheckBox* c : {m_chk[0], m_chk[1], m_chk[2], m_chk[3], m_chk[4], m_chkPreVi, m_chkPDF}) {
        c->setChecked(false);
        c->setEnabled(true);
    }
    for (QRadioButton* o : m_opt) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
        o->setEnabled(true);
    }
    m_cboImpresoras->setEnabled(true);
    m_txtFicPDF->clear();
    Disponer();

    // 1. Texts.
    m_cmd[0]->setText(t("&Aceptar", "&Onartu"));
    m_cmd[1]->setText(t("&Cancelar", "&Utzi"));
    m_lbl[0]->setText(t("Localidad", "Herria"));
    m_lbl[1]->setText(booAdministracion ? t("Copias Interesado", "Interesatuaren Kopiak")
                                        : t("Número de copias", "Aldakien Kopurua"));
    m_lbl[2]->setText(t("Copias Administración", "Administrazioaren Kopiak"));
    m_lbl[3]->setText(t("Fecha", "Data"));
    m_lbl[5]->setText(t("Fichero Internet para trasmitir por TERRAPAGO", "Interneteko Fitxategia"));
    m_lblInternet->setText(t("Impresión de la Hoja Informativa de las presentaciones telemáticas",
                             "Aurkezpen telematikoen informazio orriaren inprimaketa"));
    m_chk[0]->setText(t("Solicitud de Aplazamiento", "Gerorapen eskabidea"));
    m_chk[1]->setText(t("Reconocimiento de Deuda", "Zorraren aintzatespena"));
    m_chk[2]->setText(t("Sustitutiva", "Ordezkoa"));
    m_chk[3]->setText(t("Complementaria", "Osagarria"));
    m_chk[4]->setText(t("Imprimir Hojas Internas", "Inprimatu barne orriak"));
    m_chkPreVi->setText(booImpresion ? t("Previsualizar antes de imprimir (sólo ejemplar de Administración)",
                                         "Inprimatu aurretik aurreikusia (Bakarrik Administrazio Alea)")
                                     : t("Previsualizar antes de imprimir", "Inprimatu aurretik aurreikusia"));
    m_opt[0]->setText(t("Utilizar una impresora", "Erabili inprimagailu bat"));
    m_opt[1]->setText(t("Generar un fichero PDF", "Sortu PDF fitxategi bat"));
    m_chkPDF->setText(t("Abrir el documento una vez generado", "Ireki agiria, hura sortu ondoren"));
    m_lbl[2]->setVisible(booAdministracion);
    m_txt[2]->setVisible(booAdministracion);

    // 2. Messages.
    colMensajes = cas ? QStringList{QStringLiteral("Fecha incorrecta"),
                                    QStringLiteral("El Fichero ya existe ¿Desea sobreescribirlo?"),
                                    QStringLiteral("El número de copias no puede ser 0"),
                                    QStringLiteral("Debe seleccionar una impresora"),
                                    QStringLiteral("No se encuentra la carpeta donde de generan los ficheros con "
                                                   "los impresos")}
                      : QStringList{QStringLiteral("Data oker dago"),
                                    QStringLiteral("Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?"),
                                    QStringLiteral("0 aldaki inprimatzeko eskatu duzu"),
                                    QStringLiteral("Inprimagailu bat hautatu behar duzu"),
                                    QStringLiteral("Ez da aurkitu fitxategiak inprimakiekin sortzen diren karpeta")};

    // 3-7. Lengths, rows and title.
    m_txt[0]->setMaxLength(20);
    m_txt[1]->setMaxLength(2);
    m_txt[2]->setMaxLength(2);
    m_txt[3]->setMaxLength(10);
    m_fra[5]->setVisible(booHabilPrevisualizacion);
    if (booImpresion) {
        m_fra[0]->show();
        m_fra[1]->hide();
        m_fra[2]->setVisible(booHabilDeudaAplaza);
        m_fra[6]->setVisible(booHabilImpHojasInternas);
        m_fra[3]->setVisible(booHabilCompleSustit);
        setWindowTitle(t("Opciones de Impresión", "Inprimatzeko aukerak"));
    } else {
        m_fra[0]->hide();
        m_fra[2]->hide();
        m_fra[3]->hide();
        m_fra[1]->show();
        setWindowTitle(t("Obtener fichero para presentar por Internet",
                         "Eskuratu Interneten bidez aurkezteko Fitxategia"));
        m_fra[6]->setVisible(booHabilImpHojasInternas);
    }

    // 8-10. Printers and PDF.
    m_cboImpresoras->clear();
    const QString actual = printengine::B_PRINTER::strImpresoraActual();
    for (const QString& nombre : printengine::B_PRINTER::ImpresorasInstaladas()) {
        if (nombre.trimmed().isEmpty()) continue;
        m_cboImpresoras->addItem(nombre);
        if (nombre == actual) m_cboImpresoras->setCurrentIndex(m_cboImpresoras->count() - 1);
    }
    if (m_cboImpresoras->count() == 0) {
        m_opt[0]->setEnabled(false);
        m_chkPreVi->setChecked(false);
        m_chkPreVi->setEnabled(false);
        m_cboImpresoras->setEnabled(false);
    }
    if (!m_booPDF) {
        m_opt[1]->setEnabled(false);
        m_txtFicPDF->clear();
        m_chkPDF->setEnabled(false);
    }
    // 11-14.
    m_cmd[0]->setEnabled(false);
    strValorParametro(QStringLiteral("FEC"), platform::today().toString(booFechaAnioPrimero()
                                                                             ? QStringLiteral("yyyy/MM/dd")
                                                                             : QStringLiteral("dd/MM/yyyy")));
    voidDISCO_MEMORIA();
    voidMEMORIA_PANTALLA();
    m_booCargando = false;
}

void F_IMPRESORA::voidDISCO_MEMORIA() {
    for (const auto& c : opciones::kClaves)
        strValorParametro(QString::fromLatin1(c.opcion),
                          opciones::strLeer(QString::fromLatin1(c.ini), QString::fromLatin1(c.defecto)));
    for (const auto& c : kClavesPDF)
        strValorParametro(QString::fromLatin1(c.opcion), opciones::strLeer(QString::fromLatin1(c.ini), QString()));
}

void F_IMPRESORA::voidMEMORIA_DISCO() {
    for (const auto& c : opciones::kClaves) {
        const QString clave = QString::fromLatin1(c.opcion);
        opciones::Escribir(QString::fromLatin1(c.ini), clave == QLatin1String("IMP") ? m_cboImpresoras->currentText()
                                                                                    : strValorParametro(clave));
    }
    for (const auto& c : kClavesPDF)
        opciones::Escribir(QString::fromLatin1(c.ini), strValorParametro(QString::fromLatin1(c.opcion)));
}

void F_IMPRESORA::voidMEMORIA_PANTALLA() {
    m_txt[0]->setText(strValorParametro(QStringLiteral("LOC")));
    m_txt[1]->setText(strValorParametro(QStringLiteral("INT")));
    m_txt[2]->setText(strValorParametro(QStringLiteral("ADM")));
    m_txt[3]->setText(strValorParametro(QStringLiteral("FEC")));
    m_txtFichero->setText(strValorParametro(QStringLiteral("FIN")));
    const int i = m_cboImpresoras->findText(strValorParametro(QStringLiteral("IMP")), Qt::MatchExactly);
    if (i >= 0) m_cboImpresoras->setCurrentIndex(i);
    const bool pdf = strValorParametro(QStringLiteral("OPCPDF")) == QLatin1String("X");
    if (m_booPDF && pdf) {
        m_opt[1]->setChecked(true);
        m_txtFicPDF->setText(strFicPDF);
        m_cmd[0]->setEnabled(true);
    } else if (m_opt[0]->isEnabled()) {
        m_opt[0]->setChecked(true);
        m_cmd[0]->setEnabled(true);
    }
    if (m_booPDF && strValorParametro(QStringLiteral("ABRIRPDF")) == QLatin1String("S")) m_chkPDF->setChecked(true);
}

void F_IMPRESORA::voidPANTALLA_MEMORIA() {
    auto marca = [](bool si, const char* valor, const char* no) { return QString::fromLatin1(si ? valor : no); };
    strValorParametro(QStringLiteral("LOC"), m_txt[0]->text().toUpper().trimmed());
    strValorParametro(QStringLiteral("INT"), numeroCopias(m_txt[1]->text()));
    strValorParametro(QStringLiteral("ADM"), numeroCopias(m_txt[2]->text()));
    strValorParametro(QStringLiteral("FEC"), m_txt[3]->text().trimmed());
    strValorParametro(QStringLiteral("FIN"), m_txtFichero->text().trimmed());
    strValorParametro(QStringLiteral("IMP"), m_cboImpresoras->currentText());
    strValorParametro(QStringLiteral("APL"), marca(m_chk[0]->isChecked(), "S", "N"));
    strValorParametro(QStringLiteral("DEU"), marca(m_chk[1]->isChecked(), "S", "N"));
    strValorParametro(QStringLiteral("COM"), marca(m_chk[3]->isChecked(), "C", " "));
    strValorParametro(QStringLiteral("SUS"), marca(m_chk[2]->isChecked(), "S", " "));
    strValorParametro(QStringLiteral("PREV"), marca(m_chkPreVi->isChecked(), "X", " "));
    strValorParametro(QStringLiteral("HJS"), marca(m_chk[4]->isChecked(), "X", " "));
    strValorParametro(QStringLiteral("FICPDF"), m_txtFicPDF->text().trimmed());
    strValorParametro(QStringLiteral("OPCPDF"), marca(m_opt[1]->isChecked(), "X", " "));
    strValorParametro(QStringLiteral("ABRIRPDF"), marca(m_chkPDF->isChecked(), "S", "N"));
}

// --- Events -------------------------------------------------------------------

void F_IMPRESORA::optOpcionImp_Click(int index) {
    if (m_booCargando) return;
    if (index == 0) {
        m_cboImpresoras->setEnabled(true);
        m_chkPreVi->setEnabled(true);
        m_txtFicPDF->clear();
        m_chkPDF->setChecked(false);
        m_chkPDF->setEnabled(false);
    } else {
        m_txtFicPDF->setText(strFicPDF);
        m_chkPDF->setEnabled(true);
        m_chkPreVi->setChecked(false);
        m_chkPreVi->setEnabled(false);
        m_cboImpresoras->setEnabled(false);
    }
    m_cmd[0]->setEnabled(true);
}

void F_IMPRESORA::Chk_Click(int index) {
    for (int i = 0; i < 5; ++i)
        if (i != index) m_chk[i]->setChecked(false);
}

bool F_IMPRESORA::eventFilter(QObject* watched, QEvent* event) {
    auto* caja = qobject_cast<QLineEdit*>(watched);
    const bool dato = caja && caja != m_txtFichero;
    if (caja && event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, caja, [caja] { caja->selectAll(); });
    } else if (dato && event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const QString texto = tecla->text();
        if (!texto.isEmpty() && texto.at(0).isPrint() && texto != texto.toUpper()) {
            caja->insert(texto.toUpper());
            return true;
        }
    } else if (dato && event->type() == QEvent::FocusOut && isVisible()) {
        voidPANTALLA_MEMORIA();
        voidMEMORIA_PANTALLA();
    }
    return QDialog::eventFilter(watched, event);
}

void F_IMPRESORA::keyPressEvent(QKeyEvent* event) {
    // Enter that no button takes moves on, as Tab does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !m_cmd[0]->isEnabled() &&
        !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void F_IMPRESORA::cmd_Click(int index) {
    if (index == 1) {
        booAceptarPulsado = false;
        reject();
        return;
    }
    booAceptarPulsado = false;
    voidPANTALLA_MEMORIA();
    if (!booValidar()) return;
    voidMEMORIA_DISCO();
    booAceptarPulsado = true;
    accept();
}

// --- Checks ---------------------------------------------------------------------

void F_IMPRESORA::caja(const QString& texto, QWidget* foco) {
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, windowTitle());
    if (foco) foco->setFocus();
}

bool F_IMPRESORA::booDatoObligatorio(const QString& p_strParametro, QWidget* p_control) {
    if (!strValorParametro(p_strParametro).isEmpty()) return true;
    caja(strIdioma == QLatin1String("C") ? QStringLiteral("Falta dato obligatorio")
                                         : QStringLiteral("Nahitezko datuak falta dira"),
         p_control);
    return false;
}

bool F_IMPRESORA::booSobreescribir(const QString& p_strFichero) {
    if (!BFG_FIC::booExisteFichero(p_strFichero)) return true;
    return platform::msgBox(strObtenerMensaje(2), platform::MsgButtons::YesNo, platform::MsgIcon::Information,
                            windowTitle()) == platform::MsgResult::Yes;
}

bool F_IMPRESORA::booValidar() {
    if (booImpresion) {
        if (!booDatoObligatorio(QStringLiteral("LOC"), m_txt[0])) return false;
        if (!booDatoObligatorio(QStringLiteral("FEC"), m_txt[3])) return false;
    } else {
        if (!booDatoObligatorio(QStringLiteral("FIN"), m_txtFichero)) return false;
        if (!booSobreescribir(m_txtFichero->text().trimmed())) return false;
    }

    if (m_opt[1]->isChecked()) {
        const QString documento = m_txtFicPDF->text().trimmed();
        const QString carpeta = BFG_FIC::strExtraerRuta(documento, true);
        if (!BFG_FIC::booExisteCarpeta(carpeta) && !BFG_FIC::booCrearCarpeta(carpeta)) {
            caja(strObtenerMensaje(5));
            return false;
        }
        // An existing document is replaced only when the user says so, as
        // the Internet file is.
        if (!booSobreescribir(documento)) return false;
    } else if (m_cboImpresoras->currentText().isEmpty()) {
        caja(strObtenerMensaje(4));
        return false;
    }

    if (booImpresion) {
        validation::clsValFecha fecha;
        if (booFechaAnioPrimero()) fecha.Formato(validation::tipffaaaammdd);
        fecha.strValor(m_txt[3]->text().trimmed());
        if (!fecha.booVal_Correcto()) {
            caja(strObtenerMensaje(1), m_txt[3]);
            return false;
        }
        strValorParametro(QStringLiteral("FEC"), m_txt[3]->text().trimmed());

        // Each count 0 or more, and at least one copy among those shown.
        if (!opciones::booCopiasValidas(strValorParametro(QStringLiteral("INT")),
                                        strValorParametro(QStringLiteral("ADM")), booAdministracion)) {
            caja(strObtenerMensaje(3), m_txt[1]);
            return false;
        }
    }
    return true;
}

bool F_IMPRESORA::booFechaAnioPrimero() const {
    return booFechaAnioPrimeroEnEuskera && strIdioma == QLatin1String("E");
}

void MostrarFormularioImpresion(F_IMPRESORA& p_frmImpresora) {
    try {
        p_frmImpresora.exec();
    } catch (...) {
    }
}

} // namespace submission
