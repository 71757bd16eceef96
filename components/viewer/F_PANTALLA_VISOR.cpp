#include "viewer/F_PANTALLA_VISOR.h"

#include "common/BFG_BAS.h"
#include "common/BFG_FIC.h"
#include "common/BFG_FINI.h"
#include "common/BFG_FOR.h"
#include "common/BFG_IMP.h"
#include "common/BFG_STR.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "platform/Clock.h"
#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/Regional.h"
#include "platform/TemporaryFiles.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"
#include "platform/ZipArchive.h"
#include "printengine/B_PRINTER.h"
#include "submission/F_AVANCE.h"
#include "viewer/F_DatoFormat.h"
#include "viewer/FormatoVisor.h"
#include "viewer/clsVisor.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTreeWidget>

namespace viewer {

using common::StepTrap;

namespace {

constexpr int px(int twips) { return twips / 15; }
constexpr int kTagRole = Qt::UserRole + 1;
constexpr qint64 kMsEntreAvances = 100;

// One line of a file from a byte position (0-based), its end of line
// (CR LF, LF or CR) left out, in the file's code page.
QString leerLineaEn(const QString& fichero, qint64 posicion)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) throw common::RunTimeError(common::rterr::FileNotFound);
    if (!f.seek(posicion)) throw common::RunTimeError(common::rterr::BadRecordNumber);
    QByteArray linea;
    char c;
    while (f.getChar(&c) && c != '\n' && c != '\r') linea.append(c);
    return platform::decode(linea);
}

// One line of a file with its byte position (0-based).
struct Linea {
    qint64 posicion = 0;
    QString texto;
};

// The longest line the viewer reads, far beyond any record of a data file
// or of an Internet file's XML. A longer one is no record, and held whole
// it would let a small archive (a line of zeros packs a thousand to one)
// take the program's memory.
constexpr qint64 kMaximoLinea = 1 << 20;

// The most an Internet file may unpack into. The print modules write none
// over 2,000,000 bytes, whose XML is some thirty times that; a few
// kilobytes of archive could otherwise unpack into millions of records,
// every one a node of the tree.
constexpr qint64 kMaximoInternet = qint64(128) << 20;

// Reads a file one line at a time, as the window reads the file on show: a
// line ends at CR LF, LF or CR, which is left out, and is decoded from the
// file's code page. Only the line being read is held; a line longer than
// kMaximoLinea is an error that names p_strNombre, the file the user chose.
class LectorLineas {
public:
    LectorLineas(QIODevice& p_fichero, const QString& p_strNombre) : m_fichero(p_fichero), m_strNombre(p_strNombre) {}

    bool siguiente(Linea& p_linea)
    {
        if (m_i >= m_bloque.size()) {
            if (m_fichero.atEnd()) return false;
            m_inicio = m_fichero.pos();
            // Up to its LF: any lone CR in it ends a line too. Read into
            // one buffer of the largest size, made once: a buffer of that
            // size for every line would be cleared for every line.
            if (m_buffer.isEmpty()) m_buffer.resize(kMaximoLinea + 3);
            const qint64 leidos = m_fichero.readLine(m_buffer.data(), m_buffer.size());
            if (leidos <= 0) throw common::RunTimeError(common::rterr::DeviceIoError);
            m_bloque = QByteArray(m_buffer.constData(), leidos);
            m_i = 0;
            if (m_bloque.size() > kMaximoLinea && !m_bloque.endsWith('\n')) {
                // Cut before its LF: the lines that a CR ends are read, and
                // the rest of the block again after them.
                const qsizetype cr = m_bloque.lastIndexOf('\r');
                if (cr < 0 || !m_fichero.seek(m_inicio + cr + 1))
                    throw common::RunTimeError(
                        common::rterr::DeviceIoError,
                        QString::fromUtf8("El fichero '%1' no es un fichero de datos ni de Internet: tiene una línea "
                                          "de más de %2 caracteres.")
                            .arg(m_strNombre, BFG_FOR::strIncorporarSeparadoresDeMiles(
                                                  QString::number(kMaximoLinea), platform::thousandsSeparator())));
                m_bloque.truncate(cr + 1);
            }
        }
        const qsizetype n = m_bloque.size();
        qsizetype j = m_i;
        while (j < n && m_bloque[j] != '\n' && m_bloque[j] != '\r') ++j;
        p_linea.posicion = m_inicio + m_i;
        p_linea.texto = platform::decode(m_bloque.mid(m_i, j - m_i));
        if (j < n && m_bloque[j] == '\r' && j + 1 < n && m_bloque[j + 1] == '\n') ++j;
        m_i = j + 1;
        return true;
    }

private:
    QIODevice& m_fichero;
    QString m_strNombre;
    QByteArray m_buffer;
    QByteArray m_bloque;
    qint64 m_inicio = 0;
    qsizetype m_i = 0;
};

bool esLineaSubreg(const QString& linea) { return linea.left(7).trimmed().toUpper() == QLatin1String("<SUBREG"); }

QString extension(const QString& ruta)
{
    const qsizetype punto = ruta.lastIndexOf(QLatin1Char('.'));
    return punto < 0 ? QString() : ruta.mid(punto + 1).trimmed().toUpper();
}

} // namespace

F_PANTALLA_VISOR::F_PANTALLA_VISOR(clsVisor& p_objVisor, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_visor(p_objVisor)
{
    namespace fc = common::formcontrols;
    setFixedSize(px(8385), px(4635));
    auto* fra = new QFrame(this);
    fra->setFrameShape(QFrame::NoFrame);
    fra->setStyleSheet(QStringLiteral("QFrame#Fra { background: #E0E0E0; }"));
    fra->setGeometry(0, 0, px(8385), px(4635));
    fc::registerControl(fra, QStringLiteral("Fra"));

    m_arbol = new QTreeWidget(fra);
    m_arbol->setGeometry(px(120), px(240), px(6345), px(4125));
    m_arbol->setHeaderHidden(true);
    fc::registerControl(m_arbol, QStringLiteral("Arbol"));

    m_lblFichero = new QLabel(QStringLiteral("..."), fra);
    QFont pequena(QStringLiteral("Liberation Sans"));
    pequena.setPointSizeF(6.75);
    m_lblFichero->setFont(pequena);
    m_lblFichero->setGeometry(px(120), px(4410), px(6345), px(195));
    fc::registerControl(m_lblFichero, QStringLiteral("lblFichero"));

    auto* botones = new QFrame(fra);
    botones->setFrameShape(QFrame::NoFrame);
    botones->setGeometry(px(6585), px(120), px(1740), px(4155));
    fc::registerControl(botones, QStringLiteral("fraBotones"));

    // Top to bottom: search, show, exit, print; each with its label and a
    // small captioned button beneath it that carries the keyboard access.
    const int orden[4] = {0, 1, 3, 2};
    const char* etiquetas[4] = {"M_LBLBUSCAR", "M_LBLMOSTRAR", "M_LBLSALIR", "M_LBLIMPRIMIR"};
    const QStyle::StandardPixmap iconos[4] = {QStyle::SP_DialogOpenButton, QStyle::SP_FileDialogContentsView,
                                              QStyle::SP_DialogCloseButton, QStyle::SP_FileDialogDetailedView};
    for (int fila = 0; fila < 4; ++fila) {
        const int y = 120 + fila * 1000;
        const int i = orden[fila];
        m_cmd[i] = new QPushButton(botones);
        m_cmd[i]->setGeometry(px(120), px(y), px(375), px(390));
        m_cmd[i]->setIcon(style()->standardIcon(iconos[fila]));
        m_cmd[i]->setAutoDefault(false);
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        // The small captioned button only carries the keyboard access of its
        // picture button: it stays unseen and its shortcut clicks it.
        const int pequeno = 4 + fila;
        m_cmd[pequeno] = new QPushButton(botones);
        m_cmd[pequeno]->setGeometry(px(165), px(y + 60), px(285), px(270));
        m_cmd[pequeno]->setProperty("Tag", QString::fromLatin1(etiquetas[fila]));
        m_cmd[pequeno]->setAutoDefault(false);
        m_cmd[pequeno]->hide();
        fc::registerControl(m_cmd[pequeno], QStringLiteral("cmd"), pequeno);
        m_lbl[fila] = new QLabel(botones);
        m_lbl[fila]->setGeometry(px(600), px(y), px(1080), px(390));
        m_lbl[fila]->setWordWrap(true);
        m_lbl[fila]->setProperty("Tag", QString::fromLatin1(etiquetas[fila]));
        fc::registerControl(m_lbl[fila], QStringLiteral("Lbl"), fila);
    }
    for (int i = 0; i < 8; ++i) connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    connect(m_arbol, &QTreeWidget::itemDoubleClicked, this, [this] { Cmd_Click(1); });

    StepTrap trap(QStringLiteral("Form load"));
    trap.step([&] { m_visor.objGesMsg.CargarMensajes(this, QStringLiteral("M_FRM_ARCHIVOS")); });
    // A label shows its access key underlined, as the button beneath it had it.
    for (QLabel* l : m_lbl) {
        QString t = l->text().toHtmlEscaped();
        const qsizetype amp = t.indexOf(QLatin1String("&amp;"));
        if (amp >= 0 && amp + 5 < t.size())
            t = t.left(amp) + QStringLiteral("<u>") + t.mid(amp + 5, 1) + QStringLiteral("</u>") + t.mid(amp + 6);
        l->setTextFormat(Qt::RichText);
        l->setText(t);
    }
    for (int i = 4; i < 8; ++i) {
        const QKeySequence tecla = QKeySequence::mnemonic(m_cmd[i]->text());
        if (!tecla.isEmpty()) {
            auto* atajo = new QShortcut(tecla, this);
            connect(atajo, &QShortcut::activated, this, [this, i] { Cmd_Click(i); });
        }
    }
    trap.step([&] {
        const QString ultimo = BFG_FINI::StrLeerINI(m_visor.strFicheroConfiguracion, QStringLiteral("Visor"),
                                                    QStringLiteral("Fichero"), QString())
                                   .trimmed();
        if (!ultimo.isEmpty() && BFG_FIC::booExisteFichero(ultimo)) PonerFichero(ultimo);
    });
}

F_PANTALLA_VISOR::~F_PANTALLA_VISOR() { BorrarFicheroXML(); }

void F_PANTALLA_VISOR::PonerFichero(const QString& p_strRuta)
{
    // A long path is shown shortened in the middle, whole in its tip; the
    // window works on the path itself, not on what the label shows.
    m_strFichero = p_strRuta;
    common::formcontrols::setPathText(m_lblFichero, p_strRuta);
}

QString F_PANTALLA_VISOR::strFicheroLectura() const
{
    return m_ficheroXML ? m_strFicheroXML : m_strFichero.trimmed();
}

int32_t F_PANTALLA_VISOR::lngLongitudCampo(const QString& p_strTipoVisor, int32_t p_lngLongitud)
{
    return formato::lngLongitudCampo(p_strTipoVisor, p_lngLongitud);
}

void F_PANTALLA_VISOR::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_activado) return;
    m_activado = true;
    const QString ruta = m_strFichero;
    if (!ruta.isEmpty()) CargarConControlesDeshabilitados(ruta);
}

void F_PANTALLA_VISOR::closeEvent(QCloseEvent* event)
{
    if (m_ocupado) {
        event->ignore();
        return;
    }
    BorrarFicheroXML();
    booActivo = false;
    event->accept();
}

void F_PANTALLA_VISOR::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void F_PANTALLA_VISOR::Cmd_Click(int p_intIndice)
{
    const QString fichero = strFicheroLectura();
    switch (p_intIndice) {
    case 0:
    case 4: {
        const QString ruta = strBuscarArchivo(m_strFichero);
        if (!ruta.isEmpty()) {
            PonerFichero(ruta);
            CargarConControlesDeshabilitados(ruta);
        }
        break;
    }
    case 1:
    case 5:
        MostrarRegistro(fichero);
        break;
    case 2:
    case 7:
        Imprimir(fichero);
        break;
    case 3:
    case 6:
        close();
        break;
    default:
        break;
    }
}

QString F_PANTALLA_VISOR::strBuscarArchivo(const QString& p_strActual)
{
    QString r;
    StepTrap(QStringLiteral("Buscar Archivo")).step([&] {
        QString carpeta = BFG_FIC::strExtraerRuta(p_strActual, false);
        if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
            carpeta = m_visor.strCarpetaInicial.isEmpty() ? platform::programFolder() : m_visor.strCarpetaInicial;
        platform::FileDialogCall llamada;
        llamada.kind = platform::FileDialogCall::Kind::Open;
        llamada.title = windowTitle();
        llamada.initialPath = carpeta;
        // The removable-unit mask is the chooser's first choice.
        llamada.filter = m_visor.objGesMsg.strMensaje(QStringLiteral("M_TIPO_DIS")) + QStringLiteral(" (") +
                         m_visor.strMascaraFicDisquete + QStringLiteral(")|") + m_visor.strMascaraFicDisquete +
                         QLatin1Char('|') + m_visor.objGesMsg.strMensaje(QStringLiteral("M_TIPO_INT")) +
                         QStringLiteral(" (") + m_visor.strMascaraFicInternet + QStringLiteral(")|") +
                         m_visor.strMascaraFicInternet;
        r = platform::ui().chooseFile(llamada);
    });
    return r;
}

void F_PANTALLA_VISOR::CargarConControlesDeshabilitados(const QString& p_strRuta)
{
    m_ocupado = true;
    common::Coleccion estado;
    BFG_BAS::GuardarEstadoControles(this, estado, true);
    CargarArbol(p_strRuta);
    BFG_BAS::RestaurarEstadoControles(this, estado);
    m_ocupado = false;
}

void F_PANTALLA_VISOR::BorrarFicheroXML()
{
    m_strFicheroXML.clear();
    // The private folder goes with what it holds.
    if (!m_strCarpetaZip.isEmpty()) platform::removeFolder(m_strCarpetaZip);
    m_strCarpetaZip.clear();
}

void F_PANTALLA_VISOR::ClearArbol()
{
    StepTrap(QStringLiteral("Clear Arbol")).step([&] {
        if (m_arbol->topLevelItemCount() == 0) return;
        submission::F_AVANCE avance(this);
        avance.strTitulo(m_visor.objGesMsg.strMensaje(QStringLiteral("M_VACIADO_PANTALLA")));
        avance.strCancelar(m_visor.objGesMsg.strMensaje(QStringLiteral("M_CANCELAR")));
        avance.booHabilitarCancelar = false;
        avance.lngMinimo = 1;
        avance.lngMaximo = 100;
        avance.lngIncremento = 50;
        avance.booAutoIncremento = true;
        avance.booAutoReverse = true;
        avance.Mostrar();
        avance.Avanzar(m_visor.objGesMsg.strMensaje(QStringLiteral("M_ESPERE")));
        m_arbol->clear();
        m_nodos.clear();
        avance.Descargar(true);
        QCoreApplication::processEvents();
    });
}

QString F_PANTALLA_VISOR::strRegistroXML(const QString& p_strLinea)
{
    QString r;
    StepTrap(QStringLiteral("Registro XML")).step([&] {
        const QString linea = p_strLinea.trimmed();
        if (linea.isEmpty()) return;
        const qsizetype abre = linea.indexOf(QLatin1Char('>'));
        if (abre < 0) return;
        const QString resto = linea.mid(abre + 1);
        const qsizetype cierra = resto.indexOf(QLatin1Char('<'));
        if (cierra < 0) throw common::RunTimeError(common::rterr::InvalidArgument);
        // The file's writer escapes these five: a record keeps its own
        // letters and every later field its place.
        r = BFG_STR::strDesescaparXML(resto.left(cierra));
    });
    return r;
}

void F_PANTALLA_VISOR::CargarArbol(const QString& p_strRuta)
{
    StepTrap trap(QStringLiteral("Cargar Arbol"));
    BorrarFicheroXML();
    const QString ruta = p_strRuta.trimmed();
    ClearArbol();
    m_valorContenido.clear();
    m_visor.objGesTipos.OlvidarUltimasInserciones();
    if (!BFG_FIC::booExisteFichero(ruta)) return;
    BFG_FINI::voidEscribirIni(m_visor.strFicheroConfiguracion, QStringLiteral("Visor"), QStringLiteral("Fichero"),
                              ruta);

    m_ficheroXML = false;
    QString lectura = ruta;
    if (extension(ruta) == extension(m_visor.strMascaraFicInternet) && !extension(ruta).isEmpty()) {
        // Unpacked into a private folder of its own, with names that cannot
        // leave it; the folder goes with the next file or the window, and
        // one a killed viewer left, named with its process, at the next
        // start.
        QString error, nombre;
        const QString carpeta = platform::createTemporaryFolder(QStringLiteral("ZKQVISOR"), &error);
        // What is wrong with the archive is said in the unpacking's own box,
        // and only that: the file was found, so "file not found" would be
        // false. Only a failure that gave no reason says there is nothing
        // to read.
        bool ok = !carpeta.isEmpty()
                  && platform::zip::extractAll(ruta, carpeta, m_visor.strClaveZip, &error, kMaximoInternet);
        if (ok && platform::zip::entryCount(ruta, m_visor.strClaveZip, &error) == 0) {
            error = QString::fromUtf8("El archivo '%1' no contiene ningún fichero.").arg(ruta);
            ok = false;
        }
        ok = ok && platform::zip::entryName(ruta, m_visor.strClaveZip, 0, &nombre, &error);
        if (ok && !QFileInfo(platform::joinPath(carpeta, platform::zip::extractedPath(nombre))).isFile()) {
            error = QString::fromUtf8("La primera entrada del archivo '%1', '%2', es una carpeta y no un fichero.")
                        .arg(ruta, nombre);
            ok = false;
        }
        if (!ok) {
            if (!carpeta.isEmpty()) platform::removeFolder(carpeta);
            if (!error.isEmpty())
                platform::msgBox(error, platform::MsgButtons::Ok, platform::MsgIcon::Information,
                                 QStringLiteral("Descomprimir"));
            else
                platform::msgBox(common::runTimeErrorText(common::rterr::FileNotFound), platform::MsgButtons::Ok,
                                 platform::MsgIcon::Information, QStringLiteral("Cargar Arbol"));
            return;
        }
        m_strFicheroXML = platform::joinPath(carpeta, platform::zip::extractedPath(nombre));
        m_strCarpetaZip = carpeta;
        m_ficheroXML = true;
        lectura = m_strFicheroXML;
    }

    m_visor.objGesTipos.booFicheroColectivo = false;
    QFile fichero(lectura);
    if (!trap.step([&] {
            if (!fichero.open(QIODevice::ReadOnly)) throw common::RunTimeError(common::rterr::FileNotFound);
        }))
        return;
    const qint64 tamano = fichero.size();
    submission::F_AVANCE avance(this);
    avance.strTitulo(m_visor.objGesMsg.strMensaje(QStringLiteral("M_CONFIGURACION")));
    avance.strCancelar(m_visor.objGesMsg.strMensaje(QStringLiteral("M_CANCELAR")));
    avance.lngMinimo = 1;
    avance.lngMaximo = int32_t(qMin<qint64>(tamano, INT32_MAX));
    avance.booHabilitarCancelar = true;
    avance.Mostrar();

    const QString formatoNumero = QStringLiteral("%1 / %2 Bytes.");
    auto conMiles = [](qint64 n) {
        return BFG_FOR::strIncorporarSeparadoresDeMiles(QString::number(n), platform::thousandsSeparator());
    };
    const QString tamanoConMiles = conMiles(tamano);
    // One picture for every node: each node shares it.
    const QIcon icono = style()->standardIcon(QStyle::SP_FileIcon);
    // The window shows the count a few times a second, not for every line:
    // painting it costs far more than a line, and a press of its cancel
    // button is still seen within a tenth of a second.
    QElapsedTimer desdeAvance;
    int32_t avancePendiente = 0;
    LectorLineas lector(fichero, ruta);
    Linea l;
    qint64 cuenta = 0;
    int n = 0;
    bool primero = true;
    while (!avance.booCancelarPulsado) {
        bool hay = false;
        if (!trap.step([&] { hay = lector.siguiente(l); }) || !hay) break;
        cuenta = qMin(tamano, cuenta + l.texto.size() + 2);
        avancePendiente += int32_t(l.texto.size() + 2);
        if (!desdeAvance.isValid() || desdeAvance.elapsed() >= kMsEntreAvances) {
            avance.Incrementar(avancePendiente, formatoNumero.arg(conMiles(cuenta), tamanoConMiles));
            avancePendiente = 0;
            desdeAvance.start();
        }
        QString registro = l.texto;
        if (m_ficheroXML) {
            if (!esLineaSubreg(registro)) continue;
            registro = strRegistroXML(registro);
        }
        if (registro.isEmpty()) continue;
        const QString tipo = m_visor.strObtenerFormato(registro);
        if (tipo.isEmpty()) continue;
        if (primero) {
            primero = false;
            if (m_visor.booExclusivoColectivas(tipo)) m_visor.objGesTipos.booFicheroColectivo = true;
            m_valorContenido =
                m_visor.strObtenerValorCampo(registro, m_visor.strObtenerCampoContenido(tipo)).trimmed();
        }
        ++n;
        const QString clave = QStringLiteral("K_") + QString::number(n);
        const QString texto = m_visor.strObtenerDescripcion(tipo) + QStringLiteral(": ") +
                              m_visor.strObtenerValorCampo(registro, m_visor.strObtenerCampoContenido(tipo)).trimmed();
        const QString padre = m_visor.strObtenerTipoPadre(tipo);
        const bool anadido = trap.step([&] {
            QTreeWidgetItem* nodo = nullptr;
            if (padre == QLatin1String("RAIZ")) {
                nodo = new QTreeWidgetItem(m_arbol, QStringList{texto});
            } else {
                const QString clavePadre = m_visor.objGesTipos.strValorUltimaInsercion(padre);
                const auto it = m_nodos.constFind(clavePadre);
                if (clavePadre.isEmpty() || it == m_nodos.constEnd())
                    throw common::RunTimeError(common::rterr::ElementNotFound);
                nodo = new QTreeWidgetItem(it.value(), QStringList{texto});
            }
            nodo->setData(0, kTagRole, l.posicion + 1);
            nodo->setIcon(0, icono);
            nodo->setExpanded(true);
            if (nodo->parent()) nodo->parent()->setExpanded(true);
            m_nodos.insert(clave, nodo);
        });
        if (!anadido) break;
        m_visor.objGesTipos.strValorUltimaInsercion(tipo, clave);
    }
    avance.Descargar(false);
}

void F_PANTALLA_VISOR::MostrarRegistro(const QString& p_strFichero)
{
    QTreeWidgetItem* nodo = m_arbol->currentItem();
    if (!nodo) {
        platform::msgBox(m_visor.objGesMsg.strMensaje(QStringLiteral("M_ERR_TREE")), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, windowTitle());
        m_arbol->setFocus();
        return;
    }
    QString registro;
    const bool leido = StepTrap(QStringLiteral("Click Boton")).step([&] {
        registro = leerLineaEn(p_strFichero, nodo->data(0, kTagRole).toLongLong() - 1);
        if (m_ficheroXML) registro = strRegistroXML(registro);
    });
    if (leido) {
        F_DatoFormat grid(m_visor, this);
        grid.strNombre = nodo->text(0);
        grid.strRegistro = registro;
        grid.exec();
    }
    m_arbol->setFocus();
}

void F_PANTALLA_VISOR::Imprimir(const QString& p_strFichero)
{
    if (m_arbol->topLevelItemCount() == 0) return;
    StepTrap trap(QStringLiteral("Click Boton"));
    const bool aFichero = m_visor.booImprimiraFic;
    QStringList lineasFichero;
    QString rutaImpresion;
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<BFG_IMP::ImpresoraQt> impresora;
    // A PDF is printed into a new file beside its name, put in place at the end.
    std::unique_ptr<platform::ReplacingFile> salidaPdf;
    if (aFichero) {
        const QString base = m_visor.strRutaFicImp.trimmed().isEmpty() ? platform::stateFolder()
                                                                         : m_visor.strRutaFicImp.trimmed();
        const QString carpeta = platform::joinPath(
            base, m_visor.strIdioma == QLatin1String("C") ? QStringLiteral("VISOR") : QStringLiteral("BISOREA"));
        // The program's own folder: a link planted at its name is replaced,
        // never entered.
        if (!trap.step([&] {
                QString motivo;
                if (!platform::makeFolder(carpeta, platform::LinkAtFolder::Replace, &motivo))
                    throw common::RunTimeError(common::rterr::PathNotFound,
                                               QStringLiteral("No se pudo crear '%1': %2.").arg(carpeta, motivo));
            }))
            return;
        const QDateTime ahora = platform::now();
        // The name starts with the file's first key (a tax number) as the
        // viewed file holds it, and that file may come from anyone: only its
        // letters and digits, so the name stays a name in this folder.
        QString clave;
        for (const QChar c : m_valorContenido)
            if (c.unicode() < 128 && c.isLetterOrNumber()) clave.append(c);
        rutaImpresion = platform::joinPath(carpeta, clave + QLatin1Char('_') +
                                                        ahora.toString(QStringLiteral("yyyyMMddHHmmss")) +
                                                        QStringLiteral(".txt"));
    } else {
        bool cancelado = false;
        m_visor.ElegirImpresora(windowTitle(), cancelado);
        if (cancelado) return;
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QString pdf = printengine::B_PRINTER::strFicheroSalida();
        if (pdf.isEmpty() && m_visor.booPdfElegido()) {
            pdf = printengine::B_PRINTER::strPedirFicheroPdf(m_visor.strIdioma, windowTitle());
            if (pdf.isEmpty()) return;
        }
        if (!pdf.isEmpty()) {
            salidaPdf = std::make_unique<platform::ReplacingFile>(pdf);
            const QString temporal = salidaPdf->openForPath();
            if (temporal.isEmpty()) return;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(temporal);
        } else if (!m_visor.strImpresoraElegida().isEmpty()) {
            printer->setPrinterName(m_visor.strImpresoraElegida());
        }
        printer->setCopyCount(m_visor.lngCopiasElegidas());
        printer->setPageOrientation(QPageLayout::Landscape);
        impresora = std::make_unique<BFG_IMP::ImpresoraQt>(*printer);
    }
    auto salida = [&](const QString& linea, bool negrita, int32_t tamano) {
        if (aFichero)
            lineasFichero << linea;
        else
            BFG_IMP::ImprimirCadena(*impresora, negrita, linea, tamano);
    };

    QFile fichero(p_strFichero);
    bool fallo = !trap.step([&] {
        if (!fichero.open(QIODevice::ReadOnly)) throw common::RunTimeError(common::rterr::FileNotFound);
    });
    LectorLineas lector(fichero, p_strFichero);
    Linea l;
    QString anterior;
    int nivel = 0;
    common::Coleccion campos;
    while (!fallo) {
        bool hay = false;
        if (!trap.step([&] { hay = lector.siguiente(l); })) fallo = true;
        if (fallo || !hay) break;
        QString registro = l.texto;
        if (m_ficheroXML) {
            if (!esLineaSubreg(registro)) continue;
            registro = strRegistroXML(registro);
        }
        if (registro.isEmpty()) continue;
        const QString formato = m_visor.strObtenerFormato(registro);
        if (formato.isEmpty()) continue;
        if (formato != anterior) {
            anterior = formato;
            campos.clear();
            m_visor.GesFicheros.ObtenerDatosFormato(formato, campos);
            nivel = formato::lngNivelSangria(formato, m_visor.strFormatoDesconocido.trimmed());
            const QString sangria(2 * nivel, QLatin1Char(' '));
            const QString cabecera = formato::strComponerRegistro(common::Coleccion(), campos);
            salida(QString(), true, 7);
            salida(sangria + cabecera, true, m_visor.lngTamano);
            salida(sangria + QString(cabecera.trimmed().size(), QLatin1Char('-')), true, m_visor.lngTamano);
        }
        common::Coleccion valores;
        if (!m_visor.GesFicheros.booFTO_CamposValoresCOL(registro, valores, formato)) {
            fallo = true;
            break;
        }
        salida(QString(2 * nivel, QLatin1Char(' ')) + formato::strComponerRegistro(valores, campos), false,
               m_visor.lngTamano);
    }
    if (aFichero) {
        // A letter the code page cannot hold would turn into "?": the print
        // file says which record it was rather than change it silently.
        const QString texto = lineasFichero.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        if (!platform::representable(texto)) {
            platform::msgBox(platform::unrepresentableMessage(QStringLiteral("Fichero"), texto),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Click Boton"));
            return;
        }
        if (!trap.step([&] {
                if (!platform::writeTextLines(rutaImpresion, lineasFichero))
                    throw common::RunTimeError(common::rterr::PathNotFound);
            }))
            return;
        m_ultimoFicheroImpresion = rutaImpresion;
        if (!fallo) {
            StepTrap(QStringLiteral("Abrir con programa asociado")).step([&] {
                if (!platform::ui().shellOpen(rutaImpresion))
                    throw common::RunTimeError(common::rterr::FileNotFound);
            });
        }
    } else if (impresora) {
        impresora->terminar();
        if (salidaPdf) salidaPdf->commit();
    }
}

} // namespace viewer
