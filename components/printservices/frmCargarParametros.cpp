#include "printservices/frmCargarParametros.h"

#include "printservices/Impresoras.h"
#include "printservices/Twips.h"
#include "printservices/clsGestorParametros.h"

#include "common/BFG_FIC.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace printservices {

namespace fc = common::formcontrols;
using common::ColeccionPtr;
using common::RunTimeError;
namespace rterr = common::rterr;

namespace {

constexpr int kAncho = 11085;
constexpr int kAlto = 2325;
constexpr int kPasoFila = 325;

QString columna(const ColeccionPtr& def, const char* nombre)
{
    const QVariant* v = def ? def->find(QString::fromLatin1(nombre)) : nullptr;
    if (!v) throw RunTimeError(rterr::InvalidArgument);
    return v->toString();
}

ColeccionPtr definicion(const ColeccionPtr& definiciones, const QString& nombre)
{
    const QVariant* v = definiciones ? definiciones->find(nombre) : nullptr;
    ColeccionPtr def = v ? v->value<ColeccionPtr>() : ColeccionPtr();
    if (!def) throw RunTimeError(rterr::InvalidArgument);
    return def;
}

QString textoCampo(const QWidget* campo)
{
    if (auto* txt = qobject_cast<const QLineEdit*>(campo)) return txt->text();
    if (auto* cbo = qobject_cast<const QComboBox*>(campo)) return cbo->currentIndex() < 0 ? QString() : cbo->currentText();
    return QString();
}

} // namespace

frmCargarParametros::frmCargarParametros(QWidget* parent) : QDialog(parent)
{
    strFicheroINI = BFG_FIC::strComponerRuta(platform::stateFolder(), clsGestorParametros::strNombreFicheroVentana());
    setWindowTitle(QStringLiteral("Cargar Parámetros"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(kAncho), px(kAlto));
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(fondo);

    m_lblPlantilla = new QLabel(this);
    m_lblPlantilla->setGeometry(rectTwips(180, 240, 3075, 255));
    fc::registerControl(m_lblPlantilla, QStringLiteral("lblEntradaTexto"), 0);
    m_txtPlantilla = new QLineEdit(this);
    m_txtPlantilla->setGeometry(rectTwips(3360, 180, 4515, 315));
    fc::registerControl(m_txtPlantilla, QStringLiteral("txtEntradaParametro"), 0);
    m_cboPlantilla = new QComboBox(this);
    m_cboPlantilla->setGeometry(rectTwips(3360, 510, 4515, 315));
    fc::registerControl(m_cboPlantilla, QStringLiteral("cboLista"), 0);
    m_cmdPlantilla = new QPushButton(QStringLiteral("..."), this);
    m_cmdPlantilla->setGeometry(rectTwips(7980, 180, 435, 315));
    fc::registerControl(m_cmdPlantilla, QStringLiteral("cmdEscogerFichero"), 0);

    m_cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    m_cmdAceptar->setGeometry(rectTwips(9210, 1350, 1485, 435));
    m_cmdAceptar->setDefault(true);
    fc::registerControl(m_cmdAceptar, QStringLiteral("cmdAceptar"));
    m_cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cmdCancelar->setGeometry(rectTwips(9210, 1770, 1485, 435));
    fc::registerControl(m_cmdCancelar, QStringLiteral("cmdCancelar"));
    m_picture = new QLabel(this);
    m_picture->setGeometry(rectTwips(8670, 150, 2370, 1905));
    fc::registerControl(m_picture, QStringLiteral("picture"));

    connect(m_cmdAceptar, &QPushButton::clicked, this, [this] { aceptar(); });
    connect(m_cmdCancelar, &QPushButton::clicked, this, [this] { cancelar(); });
}

frmCargarParametros::~frmCargarParametros() = default;

QWidget* frmCargarParametros::campo(int fila) const
{
    return fila >= 1 && fila <= m_campos.size() ? m_campos[fila - 1] : nullptr;
}

QPushButton* frmCargarParametros::botonFichero(int fila) const
{
    return fila >= 1 && fila <= m_botones.size() ? m_botones[fila - 1] : nullptr;
}

bool frmCargarParametros::booCrearControles()
{
    try {
        m_lblPlantilla->hide();
        m_txtPlantilla->hide();
        m_cboPlantilla->hide();
        m_cmdPlantilla->hide();
        if (!colPlantillaForm) throw RunTimeError(rterr::InvalidArgument);
        int top = 200;
        int i = 0;
        QWidget* anterior = nullptr;
        for (const auto& e : *colPlantillaForm) {
            ++i;
            const ColeccionPtr def = e.value.value<ColeccionPtr>();
            const QString entrada = columna(def, "ENTRADA_INI");
            QString guia;
            for (int k = 0; k < 44; ++k) guia += QStringLiteral(" .");
            auto* etiqueta = new QLabel(entrada + guia + QLatin1Char(' '), this);
            etiqueta->setGeometry(rectTwips(180, top + 10, 3075, 255));
            fc::registerControl(etiqueta, QStringLiteral("lblEntradaTexto"), i);
            m_etiquetas << etiqueta;

            const QString tipo = columna(def, "TIPO_CONTROL_PANTALLA");
            QWidget* campo = nullptr;
            if (tipo == QLatin1String("PRI")) {
                auto* lista = new QComboBox(this);
                lista->addItems(impresorasInstaladas());
                fc::registerControl(lista, QStringLiteral("cboLista"), i);
                campo = lista;
            } else {
                auto* texto = new QLineEdit(this);
                fc::registerControl(texto, QStringLiteral("txtEntradaParametro"), i);
                campo = texto;
            }
            campo->setGeometry(rectTwips(3360, top, 4515, 315));
            campo->setProperty("Tag", columna(def, "NOMBRE"));
            m_campos << campo;

            auto* boton = new QPushButton(QStringLiteral("..."), this);
            boton->setGeometry(rectTwips(7980, top, 435, 315));
            fc::registerControl(boton, QStringLiteral("cmdEscogerFichero"), i);
            m_botones << boton;
            connect(boton, &QPushButton::clicked, this, [this, i] { escogerFichero(i); });

            if (anterior) setTabOrder(anterior, campo);
            setTabOrder(campo, boton);
            anterior = boton;

            campo->show();
            etiqueta->show();
            boton->setVisible(tipo == QLatin1String("SFC"));

            QString inicial = platform::profile::readString(strFicheroINI, columna(def, "SECCION_INI"), entrada,
                                                            QString());
            if (booValdef && inicial.trimmed().isEmpty()) inicial = columna(def, "VALOR_DEFECTO");
            if (auto* texto = qobject_cast<QLineEdit*>(campo)) {
                texto->setText(inicial);
            } else if (auto* lista = qobject_cast<QComboBox*>(campo)) {
                int elegido = -1;
                for (int k = 0; k < lista->count() && elegido < 0; ++k)
                    if (QString::compare(lista->itemText(k).trimmed(), inicial.trimmed(), Qt::CaseInsensitive) == 0)
                        elegido = k;
                if (elegido < 0 && lista->count() > 0) elegido = 0;
                lista->setCurrentIndex(elegido);
            }
            top += kPasoFila;
        }
        const int alto = kPasoFila * i + 700;
        setFixedSize(px(kAncho), px(alto));
        m_cmdAceptar->move(m_cmdAceptar->x(), px(alto - 1450));
        m_cmdCancelar->move(m_cmdCancelar->x(), px(alto - 1000));
        return true;
    } catch (...) {
        common::msgBoxUntitled(common::errorTextOf(std::current_exception()), platform::MsgButtons::OkCancel,
                               platform::MsgIcon::None);
        return false;
    }
}

void frmCargarParametros::aceptar()
{
    booAceptar = true;
    try {
        // Every value is checked before any is written, so a refused value
        // leaves the file as it was.
        for (QWidget* campo : std::as_const(m_campos)) {
            if (campo->isHidden()) continue;
            const ColeccionPtr def = definicion(colPlantillaForm, campo->property("Tag").toString());
            if (!platform::representable(textoCampo(campo)))
                throw RunTimeError(rterr::InvalidPropertyValue,
                                   QStringLiteral("El valor de '") + columna(def, "ENTRADA_INI")
                                       + QStringLiteral("' tiene caracteres que no se pueden guardar."));
        }
        for (QWidget* campo : std::as_const(m_campos)) {
            if (campo->isHidden()) continue;
            const ColeccionPtr def = definicion(colPlantillaForm, campo->property("Tag").toString());
            if (!platform::profile::writeString(strFicheroINI, columna(def, "SECCION_INI"), columna(def, "ENTRADA_INI"),
                                                textoCampo(campo)))
                throw RunTimeError(rterr::PathFileAccessError,
                                   QStringLiteral("No se pudieron guardar los parámetros en '") + strFicheroINI
                                       + QStringLiteral("'."));
        }
        hide();
        done(QDialog::Accepted);
    } catch (...) {
        booAceptar = false;
        // The user must learn why the window stays open.
        platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation, windowTitle());
    }
}

void frmCargarParametros::cancelar()
{
    booAceptar = false;
    hide();
    done(QDialog::Rejected);
}

void frmCargarParametros::closeEvent(QCloseEvent* event)
{
    if (!booAceptar) done(QDialog::Rejected);
    QDialog::closeEvent(event);
}

void frmCargarParametros::escogerFichero(int fila)
{
    platform::FileDialogCall llamada;
    llamada.kind = platform::FileDialogCall::Kind::Open;
    llamada.title = QStringLiteral("Seleccione un Archivo");
    llamada.filter = QStringLiteral("*.*");
    const QString elegido = platform::ui().chooseFile(llamada);
    if (elegido.isEmpty()) return;
    if (auto* texto = qobject_cast<QLineEdit*>(campo(fila))) texto->setText(elegido);
}

} // namespace printservices
