#include "printengine/F_PREVIEW.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "platform/TextLanguage.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/B_IMPRESION_FICHERO.h"
#include "printengine/B_PRINTER.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/F_LISTA_PAGINAS.h"
#include "printengine/F_OPCIMP.h"
#include "printengine/VisorPagina.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace printengine {

using namespace B_FUN_IMAGEN;
using common::formcontrols::registerControl;

namespace {
int px(int twips) { return twips / 15; }
} // namespace

F_PREVIEW::F_PREVIEW()
{
    setObjectName(QStringLiteral("F_PREVIEW"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(px(15360), px(11520));
    const VisorPagina::Superficie s = VisorPagina::ConstruirSuperficie(this, 11520 - 600 - 600, this);
    m_picArriba = s.picArriba;
    m_lblNumHoja = s.lblNumHoja;
    m_lblNumHoja->setText(QStringLiteral("0"));
    m_lblDescripcion = s.lblDescripcion;
    m_picFondo = s.picFondo;
    m_picPagina = s.picPagina;
    const char* textos[2] = {"OBTENER DECLARACION _", "CERRAR _"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = s.cmd[i];
        m_cmd[i]->setText(QString::fromLatin1(textos[i]));
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] {
            booImprimir = i == 0;
            if (m_manejador) m_manejador->DeshabilitarControles(this);
            close();
        });
    }
    m_fraBotones = new QWidget(this);
    registerControl(m_fraBotones, QStringLiteral("fraBotones"));
    m_fraBotones->setGeometry((width() - px(5400)) / 2, height() - px(600), px(5400), px(540));
    const int orden[] = {0, 1, -1, 2, 3, 6, 4};
    const char* tips[7] = {"TTT:PRIMERA_PAGINA", "TTT:PAGINA_ANTERIOR", "TTT:PAGINA_SIGUIENTE", "TTT:ULTIMA_PAGINA",
                           "TTT:IMPRESION_BORRADOR", nullptr, "TTT:BUSCAR_PAGINA"};
    const char* caras[7] = {"|<", "<", ">", ">|", "B", "", "?"};
    int x = 0;
    for (int i : orden) {
        if (i < 0) {
            m_txtPagina = new QLineEdit(QStringLiteral("0 "), m_fraBotones);
            registerControl(m_txtPagina, QStringLiteral("txtPagina"));
            m_txtPagina->setAlignment(Qt::AlignCenter);
            m_txtPagina->setGeometry(x, px(60), px(1500), px(420));
            m_txtPagina->installEventFilter(this);
            x += px(1560);
            continue;
        }
        m_pag[i] = new QPushButton(QString::fromLatin1(caras[i]), m_fraBotones);
        registerControl(m_pag[i], QStringLiteral("cmdPaginacion"), i);
        m_pag[i]->setToolTip(QString::fromLatin1(tips[i]));
        m_pag[i]->setGeometry(x, px(60), px(600), px(420));
        connect(m_pag[i], &QPushButton::clicked, this, [this, i] { Paginacion(i); });
        x += px(660);
    }
    m_picMover = new QWidget(this);
    registerControl(m_picMover, QStringLiteral("picMover"));
    m_picMover->setGeometry(width() - px(1000), height() - px(1000), px(915), px(915));
    const char* tags[5] = {"IZ", "AR", "DE", "AB", "CE"};
    const int pos[5][2] = {{0, 305}, {305, 0}, {610, 305}, {305, 610}, {305, 305}};
    for (int i = 0; i < 5; ++i) {
        m_mover[i] = new QPushButton(m_picMover);
        registerControl(m_mover[i], QStringLiteral("imgMover"), i);
        m_mover[i]->setProperty("Tag", QString::fromLatin1(tags[i]));
        m_mover[i]->setToolTip(i == 4 ? QStringLiteral("TTT:CENTRAR") : QStringLiteral("TTT:MOVER"));
        m_mover[i]->setGeometry(px(pos[i][0]), px(pos[i][1]), px(305), px(305));
        const QString tag = QString::fromLatin1(tags[i]);
        connect(m_mover[i], &QPushButton::clicked, this, [this, tag] { Mover(tag); });
    }
}

F_PREVIEW::~F_PREVIEW() = default;

QString F_PREVIEW::mensaje(const QString& cod) const
{
    return objPI && objPI->objGesMensajes() ? objPI->objGesMensajes()->strMensaje(cod) : cod;
}

void F_PREVIEW::Mostrar()
{
    Form_Load();
    showMaximized();
}

void F_PREVIEW::Form_Load()
{
    common::StepTrap trap{QString()};
    booActivo = true;
    booImprimir = false;
    m_paginaActual = 0;
    trap.step([&] {
        m_manejador = std::make_unique<common::clsManejadorControles>();
        switch (lngTipoPreview) {
        case 0:
            m_cmd[0]->setText(mensaje(QStringLiteral("IMPRIMIR")));
            m_cmd[1]->setText(mensaje(QStringLiteral("CERRAR")));
            break;
        case 1:
            m_cmd[0]->hide();
            m_cmd[1]->setText(mensaje(QStringLiteral("CERRAR")));
            break;
        case 2:
            m_cmd[0]->setText(mensaje(QStringLiteral("OBTENER_DECLARACION")));
            m_cmd[1]->setText(mensaje(QStringLiteral("CANCELAR")));
            m_pag[4]->hide();
            break;
        default: break;
        }
    });
    trap.step([&] {
        VisorPagina::AsignarControlesAdaptables(*m_manejador, this, m_picFondo, m_picArriba, m_lblDescripcion, m_cmd,
                                                m_fraBotones, m_picMover);
    });
    m_primeraActivacion = true;
}

void F_PREVIEW::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_primeraActivacion) {
        m_primeraActivacion = false;
        Form_Activate();
    }
}

void F_PREVIEW::Form_Activate()
{
    common::StepTrap trap{QString()};
    trap.step([&] {
        if (objPI && objPI->objGesMensajes())
            objPI->objGesMensajes()->CargarMensajes(this, QStringLiteral("PREVISUALIZACION"), true);
    });
    trap.step([&] { m_indice = colCargarIndicePaginas(strFichero, m_doc); });
    CargarPagina(1, true);
}

void F_PREVIEW::MostrarNumeroPagina()
{
    m_txtPagina->setText(QStringLiteral("%1 / %2").arg(m_paginaActual).arg(lngNumPaginas()));
}

void F_PREVIEW::CargarPagina(int32_t n, bool posicionar)
{
    if (m_ocupado) return;
    m_ocupado = true;
    common::StepTrap trap{QString()};
    VisorPagina::EmpezarCarga(m_pag, m_cmd, m_txtPagina);
    m_paginaActualRegistro = nullptr;
    if (m_indice) {
        if (n < 1 || n > m_indice->count()) {
            common::msgBoxUntitled(platform::textIn(QString::fromUtf8("No se puede cargar la página %1."),
                                                    QStringLiteral("Ezin da %1. orrialdea kargatu."))
                                       .arg(n),
                                   platform::MsgButtons::Ok, platform::MsgIcon::Information);
        } else {
            m_paginaActual = n;
            MostrarNumeroPagina();
            ColeccionPtr pagina;
            trap.step([&] { pagina = colCargarPagina_PorIndice(strFichero, colItem(m_indice, n)); });
            if (pagina) {
                trap.step([&] {
                    ColeccionPtr props = colItem(pagina, QStringLiteral("PROPIEDADES"));
                    auto val = [&](const char* k) {
                        return props->contains(QString::fromLatin1(k))
                                   ? strItem(colItem(props, QString::fromLatin1(k)), QStringLiteral("VALOR"))
                                   : QString();
                    };
                    const QString preimpreso = val("PREIMPRESO_WMF");
                    m_lblNumHoja->setText(val("NUM_HOJA"));
                    m_lblDescripcion->setText(val("DESCRIPCION"));
                    QApplication::setOverrideCursor(Qt::WaitCursor);
                    QStringList permitidas;
                    if (objPI) permitidas = objPI->carpetasMotor() << objPI->strCarpetaWMF();
                    permitidas << QFileInfo(strFichero).absolutePath();
                    QImage img;
                    const bool ok = booCargarImpresoEnPictureBox(img, m_doc, preimpreso, pagina, QString(), QString(),
                                                                 false, permitidas);
                    QApplication::restoreOverrideCursor();
                    if (ok) {
                        m_imagen = img;
                        m_picPagina->setPixmap(QPixmap::fromImage(img));
                        m_picPagina->resize(img.size());
                        m_paginaActualRegistro = pagina;
                    }
                });
            }
            VisorPagina::HabilitarBotones(m_pag, n, m_indice->count());
        }
        m_txtPagina->setEnabled(true);
    }
    VisorPagina::TerminarCarga(m_picFondo, m_picPagina, posicionar, m_cmd);
    m_ocupado = false;
}

void F_PREVIEW::Paginacion(int i)
{
    common::StepTrap trap{QString()};
    trap.step([&] {
        if (!m_indice) return;
        switch (i) {
        case 6: {
            F_LISTA_PAGINAS lista(this);
            lista.objGesMensajes = objPI ? objPI->objGesMensajes() : nullptr;
            lista.lngPaginaSeleccionada = m_paginaActual;
            lista.colPaginas = m_indice;
            lista.exec();
            if (lista.booAceptar) CargarPagina(lista.lngPaginaSeleccionada, false);
            return;
        }
        case 4: ImpresionBorrador(); return;
        default:
            if (i >= 0 && i <= 3) CargarPagina(VisorPagina::lngDestino(i, m_paginaActual, m_indice->count()), false);
        }
    });
}

void F_PREVIEW::ImpresionBorrador()
{
    if (!m_paginaActualRegistro || !m_indice || m_indice->count() == 0) return;
    F_OPCIMP opc(this);
    opc.objGestorMensajes = objPI ? objPI->objGesMensajes() : nullptr;
    opc.lngPaginaMin = 1;
    opc.lngPaginaMax = m_indice->count();
    opc.lngPaginaActual = m_paginaActual;
    opc.strImpresora = strImpresora;
    opc.colPaginasDocumento = m_indice;
    opc.booOfrecerPdf = true;
    opc.exec();
    if (!opc.booAceptar) return;
    // The PDF entry: the draft goes to the file the user names, as one
    // document (each page a document of its own would leave only the last).
    bool cancelado = false;
    const auto salidaPdf = B_PRINTER::objSalidaPdfElegida(
        opc.strImpresora, opc.objGestorMensajes ? opc.objGestorMensajes->strIdioma : QStringLiteral("C"),
        windowTitle(), cancelado);
    if (cancelado) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_manejador->GuardarEstadoControles(this);
    m_manejador->DeshabilitarControles(this);
    auto borrador = [this](int32_t p) {
        ColeccionPtr pagina = colCargarPagina_PorIndice(strFichero, colItem(m_indice, p));
        if (pagina) MarcarCamposBorrador(colItem(pagina, QStringLiteral("CAMPOS")));
        return pagina;
    };
    const QString carpeta = QFileInfo(strFichero).absolutePath();
    if (salidaPdf && objPI) {
        B_IMPRESION_FICHERO::booImprimirPaginasEnUnDocumento(*objPI, m_doc, borrador, opc.colPaginas, opc.lngCopias,
                                                             booMostrarEjemplarNoValido, opc.strImpresora, QString(),
                                                             carpeta, QString());
    } else {
        bool parar = false;
        for (int32_t copia = 1; copia <= opc.lngCopias && !parar; ++copia) {
            for (int32_t p : opc.colPaginas) {
                const ColeccionPtr pagina = borrador(p);
                if (!pagina) {
                    parar = true;
                    break;
                }
                if (objPI)
                    B_IMPRESION_FICHERO::ImprimirPaginaMemorizadaImpresora(*objPI, m_doc, pagina, opc.strImpresora,
                                                                          booMostrarEjemplarNoValido, QString(), carpeta);
            }
        }
    }
    m_manejador->RecuperarEstadoControles(this);
    QApplication::restoreOverrideCursor();
}

void F_PREVIEW::MarcarCamposBorrador(const ColeccionPtr& campos)
{
    if (strReferencia.isEmpty() || !campos) return;
    for (const auto& e : *campos) {
        ColeccionPtr c = colDe(e.value);
        if (codigo(strPropiedadObjeto(c, QStringLiteral("VALOR"))) == strReferencia)
            strPropiedadObjeto(c, QStringLiteral("VALOR"), mensaje(QStringLiteral("BORRADOR")));
    }
}

void F_PREVIEW::Mover(const QString& tag)
{
    m_picPagina->move(VisorPagina::posicionTrasMover(tag, m_picPagina->pos(), m_picFondo->width(), m_picPagina->width()));
}

void F_PREVIEW::closeEvent(QCloseEvent* e)
{
    if (m_ocupado) {
        e->ignore();
        return;
    }
    m_paginaActualRegistro = nullptr;
    m_indice = nullptr;
    booActivo = false;
    e->accept();
}

void F_PREVIEW::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    VisorPagina::Redimensionar(m_manejador.get(), this, m_fraBotones);
}

void F_PREVIEW::keyPressEvent(QKeyEvent* e)
{
    if (!VisorPagina::booTeclaPaginacion(e, m_pag[1], m_pag[2])) QWidget::keyPressEvent(e);
}

bool F_PREVIEW::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_txtPagina) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_PageUp || k->key() == Qt::Key_PageDown) {
                keyPressEvent(k);
                return true;
            }
        }
        if (VisorPagina::booFiltrarCajaPagina(
                m_txtPagina, e, lngNumPaginas(), [this] { MostrarNumeroPagina(); },
                [this](int32_t n) { CargarPagina(n, false); }))
            return true;
    } else if (o == m_picPagina) {
        m_arrastre.Filtrar(m_picPagina, e);
    }
    return QWidget::eventFilter(o, e);
}

} // namespace printengine
