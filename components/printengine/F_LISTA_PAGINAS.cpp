#include "printengine/F_LISTA_PAGINAS.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "printengine/B_FUN_IMAGEN.h"

#include <QPushButton>
#include <QTreeWidget>

namespace printengine {

namespace {
int px(int twips) { return twips / 15; }
} // namespace

F_LISTA_PAGINAS::F_LISTA_PAGINAS(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_LISTA_PAGINAS"));
    setWindowTitle(QString::fromUtf8("Páginas del documento _"));
    resize(px(7650), px(5745));
    m_lv = new QTreeWidget(this);
    common::formcontrols::registerControl(m_lv, QStringLiteral("lvPaginas"));
    m_lv->setGeometry(px(60), px(60), px(7650 - 120), px(5745 - 720));
    const char* textos[2] = {"&Aceptar _", "&Cancelar _"};
    const char* tags[2] = {"MSG:ACEPTAR_BOTON", "MSG:CANCELAR_BOTON"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(textos[i]), this);
        common::formcontrols::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        m_cmd[i]->setProperty("Tag", QString::fromLatin1(tags[i]));
        m_cmd[i]->setGeometry(px(7650 - 2 * 1500 - 120 + i * 1560), px(5745 - 600), px(1440), px(450));
        m_cmd[i]->setAutoDefault(false);
    }
    connect(m_cmd[0], &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(m_cmd[1], &QPushButton::clicked, this, [this] {
        booAceptar = false;
        reject();
    });
    connect(m_lv, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!m_lv->selectedItems().isEmpty()) Aceptar();
    });
}

F_LISTA_PAGINAS::~F_LISTA_PAGINAS() = default;

void F_LISTA_PAGINAS::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_cargado) return;
    m_cargado = true;
    Form_Load();
    CargarPaginas();
}

void F_LISTA_PAGINAS::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    try {
        if (m_manejador) m_manejador->Resize(this);
    } catch (...) {
    }
}

void F_LISTA_PAGINAS::Form_Load()
{
    common::StepTrap trap{QString()};
    trap.step([&] {
        m_manejador = std::make_unique<common::clsManejadorControles>();
        m_manejador->InicializarFormularioNormal(this);
        m_manejador->AsignarControlAdaptable(m_lv, true, true, false, false, 1, 1);
        m_manejador->AsignarControlAdaptable(m_cmd[0], false, false, true, true, 1, 1);
        m_manejador->AsignarControlAdaptable(m_cmd[1], false, false, true, true, 1, 1);
    });
    trap.step([&] {
        m_lista = std::make_unique<common::clsListView>();
        m_lista->Conectar(m_lv, true, false, true);
        auto texto = [&](const char* c) { return objGesMensajes ? objGesMensajes->strMensaje(QString::fromLatin1(c)) : QString::fromLatin1(c); };
        // Widths in twips as designed; the list takes pixels.
        m_lista->booAgregarColumna(texto("POS"), px(800), 0, true, 0, QString());
        m_lista->booAgregarColumna(texto("PAG"), px(800), 2, true, 0, QString());
        m_lista->booAgregarColumna(texto("DESCRIPCION"), m_lv->width() - px(2000), -1, true, 0, QString());
    });
    trap.step([&] {
        if (objGesMensajes) objGesMensajes->CargarMensajes(this, QStringLiteral("TITULO_LISTA_PAGINAS"), true);
        if (!strTituloAlternativo.isEmpty()) setWindowTitle(strTituloAlternativo);
    });
}

void F_LISTA_PAGINAS::CargarPaginas()
{
    common::StepTrap trap{QString()};
    trap.step([&] {
        m_lista->Clear();
        if (!colPaginas) return;
        int n = 0;
        for (const auto& e : *colPaginas) {
            ++n;
            ColeccionPtr p = colDe(e.value);
            auto valor = [&](const char* k) {
                ColeccionPtr x = p && p->contains(QString::fromLatin1(k)) ? colDe(p->item(QString::fromLatin1(k))) : nullptr;
                return x ? x->item(QStringLiteral("VALOR")).toString() : QString();
            };
            common::Coleccion fila;
            fila.add(QString::number(n));
            fila.add(valor("NUM_HOJA"));
            fila.add(valor("DESCRIPCION"));
            m_lista->booAgregarFila(fila);
        }
        for (int i = 0; i < m_lv->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = m_lv->topLevelItem(i);
            if (booModoSeleccion) {
                it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                it->setCheckState(0, Qt::Unchecked);
            }
        }
        if (!booModoSeleccion) {
            int32_t fila = lngPaginaSeleccionada;
            if (fila == 0 && m_lv->topLevelItemCount() > 0) fila = 1;
            if (fila >= 1 && fila <= m_lv->topLevelItemCount()) m_lista->SeleccionarFila(fila);
        }
    });
}

void F_LISTA_PAGINAS::Aceptar()
{
    common::StepTrap trap{QString()};
    trap.step([&] {
        booAceptar = false;
        auto aviso = [&](const char* c) {
            common::msgBoxUntitled(objGesMensajes ? objGesMensajes->strMensaje(QString::fromLatin1(c)) : QString::fromLatin1(c),
                                   platform::MsgButtons::Ok, platform::MsgIcon::Information);
        };
        if (booModoSeleccion) {
            colPaginasSeleccionadas.clear();
            for (int i = 0; i < m_lv->topLevelItemCount(); ++i)
                if (m_lv->topLevelItem(i)->checkState(0) == Qt::Checked) colPaginasSeleccionadas.append(int16_t(i + 1));
            if (colPaginasSeleccionadas.isEmpty()) {
                aviso("DEBE_SELECCIONAR_PAGINAS");
                return;
            }
        } else {
            lngPaginaSeleccionada = 0;
            for (int i = 0; i < m_lv->topLevelItemCount(); ++i)
                if (m_lv->topLevelItem(i)->isSelected()) {
                    lngPaginaSeleccionada = i + 1;
                    break;
                }
            if (lngPaginaSeleccionada == 0) {
                aviso("DEBE_SELECCIONAR_PAGINA");
                return;
            }
        }
        booAceptar = true;
        accept();
    });
}

} // namespace printengine
