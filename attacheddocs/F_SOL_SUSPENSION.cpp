#include "attacheddocs/F_SOL_SUSPENSION.h"

#include "attacheddocs/PRINCIPAL.h"
#include "attacheddocs/clsEscrito.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "screens/Twips.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace anexos {

namespace fc = common::formcontrols;
namespace tw = screens::twips;
using common::Coleccion;
using common::RunTimeError;
using common::StepTrap;

namespace {

const QString kPantalla = QStringLiteral("F_SOL_SUSPENSION");

} // namespace

F_SOL_SUSPENSION::F_SOL_SUSPENSION(QWidget* parent) : QDialog(parent)
{
    setObjectName(kPantalla);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(tw::rect(0, 0, 8655, 4815).size());
    setWindowTitle(QStringLiteral("Solicitud de Suspensión_"));
    m_fra = new QFrame(this);
    m_fra->setFrameShape(QFrame::NoFrame);
    m_fra->setGeometry(tw::rect(0, 0, 8655, 4095));
    fc::registerControl(m_fra, QStringLiteral("fra"), 0);
    struct Texto {
        const char* control;
        int indice;
        int y, alto;
        const char* texto;
    };
    const Texto textos[] = {
        {"lbl", 0, 120, 615,
         "En el supuesto de solicitar la SUSPENSIÓN DE LA EJECUCIÓN del acto administrativo que se impugna, "
         "cumplimente la siguiente información correspondiente a la GARANTIA que se aporta:_"},
        {"chk", 0, 840, 435, "Depósito en dinero efectivo o valores públicos en la Tesorería._"},
        {"chk", 1, 1320, 615,
         "Aval ó fianza de carácter solidaria prestado por una entidad de crédito ó Sociedad de Garantía Recíproca._"},
        {"chk", 3, 1980, 435, "Seguro de caución._"},
        {"lbl", 1, 2520, 615,
         "NOTA: Debe presentar en el Registro el documento original en el que se formalice el aval o seguro de "
         "caución_"},
        {"lbl", 3, 3240, 795,
         "NO será necesario aportar garantía para suspender el procedimiento en los supuestos detallados en la "
         "normativa que regula el recurso de reposición previo al económico-administrativo_"},
    };
    for (const Texto& t : textos) {
        const QString texto = QString::fromUtf8(t.texto);
        QWidget* w;
        if (QLatin1String(t.control) == QLatin1String("chk")) {
            auto* c = new QCheckBox(texto, m_fra);
            m_chk[t.indice] = c;
            w = c;
        } else {
            auto* l = new QLabel(texto, m_fra);
            l->setWordWrap(true);
            w = l;
        }
        w->setGeometry(tw::rect(240, t.y, 8175, t.alto));
        fc::registerControl(w, QString::fromLatin1(t.control), t.indice);
    }
    const char* botones[] = {"Aceptar_", "Cancelar_"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromLatin1(botones[i]), this);
        m_cmd[i]->setGeometry(tw::rect(6060 + i * 1260, 4200, 1155, 435));
        m_cmd[i]->setAutoDefault(false);
        fc::registerControl(m_cmd[i], QStringLiteral("cmd"), i);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
}

void F_SOL_SUSPENSION::Inicializar(clsEscrito& p_objRecurso, const QString& p_strIdioma, bool p_booAlta)
{
    m_objRecurso = &p_objRecurso;
    m_strIdioma = p_strIdioma;
    m_booAlta = p_booAlta;
}

void F_SOL_SUSPENSION::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_booCargado) return;
    m_booCargado = true;
    Form_Load();
}

void F_SOL_SUSPENSION::Form_Load()
{
    StepTrap trap(QStringLiteral("Form load"));
    trap.step([&] {
        auto* def = PRINCIPAL::objGestorPantallas().Definiciones().find(kPantalla);
        if (def && *def) (*def)->booInicializarPantalla(this, m_strIdioma, false);
    });
    trap.step([&] {
        PRINCIPAL::objGestorPantallas().InicializarInterfaz(this, PRINCIPAL::objGestorObjetos(), kPantalla, m_strIdioma);
    });
    Coleccion datos;
    trap.step([&] {
        if (!m_objRecurso) throw RunTimeError(91);
        m_objRecurso->booBAS_MEM(datos);
    });
    StepTrap(QStringLiteral("(Solicitud)MEM->PAN")).step([&] {
        PRINCIPAL::objInterfazPantalla(kPantalla).booMEM_PAN(this, datos, PRINCIPAL::objGestorObjetos(), m_strIdioma);
    });
}

void F_SOL_SUSPENSION::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

void F_SOL_SUSPENSION::cmd_Click(int p_intIndice)
{
    StepTrap trap(QStringLiteral("cmd_click"));
    if (p_intIndice == 1) {
        close();
        return;
    }
    if (p_intIndice != 0) return;
    trap.step([&] {
        if (!m_objRecurso) throw RunTimeError(91);
        Coleccion datos;
        common::ColeccionPtr registro = common::newColeccion();
        StepTrap(QStringLiteral("(Solicitud)PAN->MEM")).step([&] {
            m_objRecurso->booNuevo(*registro);
            datos.add(QVariant::fromValue(registro), QStringLiteral("RECURSO"));
            PRINCIPAL::objInterfazPantalla(kPantalla).booPAN_MEM(this, datos, PRINCIPAL::objGestorObjetos(), m_strIdioma);
        });
        QString campo;
        if (!m_objRecurso->booValidar(*registro, m_strIdioma, campo, kPantalla)) {
            if (!common::trimBlanks(campo).isEmpty())
                PRINCIPAL::objGestorPantallas().Enfocar(QStringLiteral("RECURSO"), campo, this, kPantalla);
            return;
        }
        if (m_objRecurso->booMEM_BAS(datos, m_strIdioma, QStringLiteral("RECURSO_SOLICITUD"), m_booAlta, false)) {
            booAceptar = true;
            close();
        }
    });
}

} // namespace anexos

namespace anexos {

bool MostrarSolicitudSuspension(clsEscrito& p_objRecurso, const QString& p_strIdioma, bool& p_booAlta)
{
    F_SOL_SUSPENSION ventana;
    ventana.Inicializar(p_objRecurso, p_strIdioma, p_booAlta);
    ventana.exec();
    return ventana.booAceptar;
}

} // namespace anexos
