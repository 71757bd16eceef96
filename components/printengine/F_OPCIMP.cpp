#include "printengine/F_OPCIMP.h"

#include "common/clsGesMSG.h"

#include "common/BFG_STR.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/TextLanguage.h"
#include "printengine/B_PRINTER.h"
#include "printengine/F_LISTA_PAGINAS.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace printengine {

namespace {
int px(int twips) { return twips / 15; }
} // namespace

F_OPCIMP::F_OPCIMP(QWidget* parent) : QDialog(parent)
{
    using common::formcontrols::registerControl;
    setObjectName(QStringLiteral("F_OPCIMP"));
    setWindowTitle(QString::fromUtf8("Opciones de impresión de BORRADORES _"));
    setFixedSize(px(6600), px(4200));
    auto etiqueta = [&](int i, const char* texto, const char* tag, int y) {
        auto* l = new QLabel(QString::fromUtf8(texto), this);
        registerControl(l, QStringLiteral("lbl"), i);
        l->setProperty("Tag", QString::fromLatin1(tag));
        l->setGeometry(px(120), px(y), px(2400), px(300));
    };
    etiqueta(0, "Número de copias _", "MSG:NUM_COPIAS", 150);
    m_copias = new QLineEdit(QStringLiteral("1"), this);
    registerControl(m_copias, QStringLiteral("txtCopias"));
    m_copias->setAlignment(Qt::AlignCenter);
    m_copias->setGeometry(px(2640), px(120), px(900), px(330));
    etiqueta(1, "Impresora _", "MSG:IMPRESORA", 600);
    m_impresoras = new QComboBox(this);
    registerControl(m_impresoras, QStringLiteral("cboImpresoras"));
    m_impresoras->setGeometry(px(2640), px(570), px(3800), px(330));
    const char* textos[3] = {"Imprimir BORRADOR de  la página actual _", "Imprimir BORRADORES de todas las páginas _",
                             "Imprimir BORRADORES de las páginas seleccionadas. _"};
    const char* tags[3] = {"MSG:BORRADOR_PAGINA", "MSG:BORRADOR_TODAS", "MSG:BORRADOR_SELECCION"};
    for (int i = 0; i < 3; ++i) {
        m_opt[i] = new QRadioButton(QString::fromUtf8(textos[i]), this);
        registerControl(m_opt[i], QStringLiteral("optOpciones"), i);
        m_opt[i]->setProperty("Tag", QString::fromLatin1(tags[i]));
        m_opt[i]->setGeometry(px(120), px(1080 + i * 360), px(6300), px(330));
        connect(m_opt[i], &QRadioButton::clicked, this, [this] { ActualizarRango(); });
    }
    m_opt[0]->setChecked(true);
    m_lblRango = new QLabel(QString::fromUtf8("Indique las páginas y los rangos separados por comas  p.e: 1, 5, 4-8 _"), this);
    registerControl(m_lblRango, QStringLiteral("lblRango"));
    m_lblRango->setProperty("Tag", QStringLiteral("MSG:RANGO"));
    m_lblRango->setGeometry(px(360), px(2200), px(6000), px(300));
    m_rango = new QLineEdit(this);
    registerControl(m_rango, QStringLiteral("txtRango"));
    m_rango->setGeometry(px(360), px(2550), px(5400), px(330));
    m_cmdRango = new QPushButton(QStringLiteral("..."), this);
    registerControl(m_cmdRango, QStringLiteral("cmdRango"));
    m_cmdRango->setToolTip(QStringLiteral("TTT:SELECCION_LISTA"));
    m_cmdRango->setGeometry(px(5820), px(2550), px(500), px(330));
    connect(m_cmdRango, &QPushButton::clicked, this, [this] { ListaPaginas(); });
    const char* bt[2] = {"&Aceptar _", "&Cancelar _"};
    const char* bg[2] = {"MSG:ACEPTAR_BOTON", "MSG:CANCELAR_BOTON"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(bt[i]), this);
        registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        m_cmd[i]->setProperty("Tag", QString::fromLatin1(bg[i]));
        m_cmd[i]->setGeometry(px(3300 + i * 1560), px(3500), px(1440), px(450));
        m_cmd[i]->setAutoDefault(false);
    }
    connect(m_cmd[0], &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(m_cmd[1], &QPushButton::clicked, this, [this] {
        colPaginas.clear();
        booAceptar = false;
        reject();
    });
    ActualizarRango();
    m_cmd[0]->setEnabled(false);
}

void F_OPCIMP::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_cargado) return;
    m_cargado = true;
    Form_Load();
}

void F_OPCIMP::Form_Load()
{
    common::StepTrap trap{QString()};
    colPaginas.clear();
    m_impresorasListas = false;
    m_cmd[0]->setEnabled(false);
    trap.step([&] {
        if (objGestorMensajes) objGestorMensajes->CargarMensajes(this, QStringLiteral("TITULO_OPCIONES_IMPRESION"), true);
    });
    CargarImpresoras();
    const bool limites = lngPaginaMin > 0 && lngPaginaMax >= lngPaginaMin;
    m_cmd[0]->setEnabled(m_impresorasListas && limites);
}

void F_OPCIMP::CargarImpresoras()
{
    try {
        m_impresorasListas = false;
        QStringList lista = B_PRINTER::ImpresorasInstaladas();
        if (booOfrecerPdf)
            lista << B_PRINTER::strEntradaPdf(objGestorMensajes ? objGestorMensajes->strIdioma : QStringLiteral("C"));
        if (lista.isEmpty()) return;
        if (strImpresora.isEmpty()) strImpresora = B_PRINTER::strImpresoraPredeterminada();
        int elegir = -1;
        for (const QString& n : lista) {
            m_impresoras->addItem(n);
            if (codigo(n) == codigo(strImpresora)) elegir = m_impresoras->count() - 1;
        }
        if (elegir < 0 && m_impresoras->count() > 0) elegir = 0;
        if (elegir >= 0) {
            m_impresoras->setCurrentIndex(elegir);
            m_impresorasListas = true;
        }
    } catch (...) {
    }
}

void F_OPCIMP::ActualizarRango()
{
    const bool on = m_opt[2]->isChecked();
    m_rango->setEnabled(on);
    m_lblRango->setEnabled(on);
    m_cmdRango->setEnabled(on);
}

int32_t F_OPCIMP::lngOpcionSeleccionada() const
{
    for (int i = 0; i < 3; ++i)
        if (m_opt[i]->isChecked()) return i + 1;
    return 0;
}

bool F_OPCIMP::booValidarPagina(const QString& strPagina, int32_t& lngPagina) const
{
    try {
        if (!common::IsNumeric(strPagina)) return false;
        const double d = common::roundHalfEven(common::Val(strPagina));
        if (d < lngPaginaMin || d > lngPaginaMax) return false;
        lngPagina = int32_t(d);
        return true;
    } catch (...) {
        return false;
    }
}

void F_OPCIMP::AgregarPaginas(int32_t desde, int32_t hasta)
{
    for (int32_t p = desde; p <= hasta; ++p)
        if (p >= lngPaginaMin && p <= lngPaginaMax) colPaginas.append(p);
}

bool F_OPCIMP::booAgregarIntervalo(const QString& strRango)
{
    common::StepTrap trap{QString()};
    bool fallo = false;
    colPaginas.clear();
    trap.step([&] {
        common::Coleccion piezas;
        BFG_STR::DescomponerCadena(strRango, QStringLiteral(","), piezas, 0, true, false);
        for (const auto& p : piezas) {
            if (fallo) break;
            const QString pieza = p.value.toString();
            int32_t a = 0, b = 0;
            if (pieza.contains(u'-')) {
                common::Coleccion partes;
                BFG_STR::DescomponerCadena(pieza, QStringLiteral("-"), partes, 0, true, false);
                if (partes.count() != 2 || !booValidarPagina(partes.item(1).toString(), a) ||
                    !booValidarPagina(partes.item(2).toString(), b) || b < a) {
                    fallo = true;
                    continue;
                }
                AgregarPaginas(a, b);
            } else {
                if (!booValidarPagina(pieza, a)) {
                    fallo = true;
                    continue;
                }
                AgregarPaginas(a, a);
            }
        }
    });
    return !fallo && !trap.failed() && !colPaginas.isEmpty();
}

void F_OPCIMP::Aceptar()
{
    common::StepTrap trap{QString()};
    auto mensaje = [&](const char* c) {
        return objGestorMensajes ? objGestorMensajes->strMensaje(QString::fromLatin1(c)) : QString::fromLatin1(c);
    };
    colPaginas.clear();
    booAceptar = false;
    switch (lngOpcionSeleccionada()) {
    case 1: AgregarPaginas(lngPaginaActual, lngPaginaActual); break;
    case 2: AgregarPaginas(lngPaginaMin, lngPaginaMax); break;
    case 3:
        if (!booAgregarIntervalo(m_rango->text())) {
            common::msgBoxUntitled(mensaje("ERROR_RANGO_IMPRESION"), platform::MsgButtons::Ok,
                                   platform::MsgIcon::Information);
            return;
        }
        break;
    default: break;
    }
    bool ok = trap.step([&] {
        strImpresora = m_impresoras->currentText();
        const double c = common::roundHalfEven(common::Val(m_copias->text()));
        if (c > kMaxCopias) {
            throw common::RunTimeError(
                common::rterr::Overflow,
                platform::textIn(QString::fromUtf8("El número de copias no puede ser mayor que %1."),
                                 QStringLiteral("Kopia kopurua ezin da %1 baino handiagoa izan."))
                    .arg(kMaxCopias));
        }
        lngCopias = int32_t(c);
    });
    if (!ok) return;
    booAceptar = true;
    accept();
}

void F_OPCIMP::ListaPaginas()
{
    common::StepTrap trap{QString()};
    trap.step([&] {
        F_LISTA_PAGINAS lista(this);
        lista.objGesMensajes = objGestorMensajes;
        lista.colPaginas = colPaginasDocumento;
        lista.booModoSeleccion = true;
        lista.exec();
        if (lista.booAceptar) {
            QStringList t;
            for (int16_t p : lista.colPaginasSeleccionadas) t << QString::number(p);
            m_rango->setText(t.join(QStringLiteral(", ")));
        }
    });
}

} // namespace printengine
