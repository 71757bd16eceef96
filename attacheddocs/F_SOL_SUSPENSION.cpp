/*
 * Shows fixed texts and three check boxes for the guarantee, and moves the marks between the
 * screen and the appeal's record. Inicializar must come before exec, because loading, reading and
 * saving all use the appeal and the language it keeps. Form_Load reads the appeal and shows it; on
 * accepting, booLeerPantalla fills a new record and booGuardar stores one part of it.
 */
#include "attacheddocs/F_SOL_SUSPENSION.h"

#include "attacheddocs/PRINCIPAL.h"
#include "attacheddocs/clsEscrito.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "screens/Twips.h"
#include "screens/clsInterfazPantalla.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace anexos {

namespace {

// The same key prepares the screen, fills it and reads it back, so the three calls must go on
// sharing it.
const QString kPantalla = QStringLiteral("F_SOL_SUSPENSION");

} // namespace

F_SOL_SUSPENSION::F_SOL_SUSPENSION(QWidget* parent) : VentanaSeccion(QStringLiteral("cmd_click"), parent)
{
    m_strNombre = kPantalla;
    m_strObjeto = QStringLiteral("RECURSO");
    setObjectName(kPantalla);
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
    // The indices are 0, 1 and 3 for labels and check boxes alike. Slot 2 of m_chk therefore stays
    // null, and code that walks the array has to test for it. The last text ends at 3240 + 795 =
    // 4035, within the frame's 4095.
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
        // Compared as QLatin1String so that the characters count; == on two const char* would
        // compare addresses.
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
    for (int i = 0; i < 2; ++i)
        m_cmd[i] = CrearBoton(i, QString::fromLatin1(botones[i]), 6060 + i * 1260, 4200, 1155, 435);
}

// Only the address of the appeal is kept, so the object must outlive the window.
void F_SOL_SUSPENSION::Inicializar(clsEscrito& p_objRecurso, const QString& p_strIdioma, bool p_booAlta)
{
    m_objEscrito = &p_objRecurso;
    m_strIdioma = p_strIdioma;
    m_booAlta = p_booAlta;
}

void F_SOL_SUSPENSION::Form_Load()
{
    StepTrap trap(QStringLiteral("Form load"));
    PrepararPantalla(trap, kPantalla, m_strIdioma, false, true);
    // Declared outside the step because the next one, under its own trap, shows what this one
    // read. If the reading fails, the screen is still filled from whatever the collection holds.
    Coleccion datos;
    trap.step([&] {
        if (!m_objEscrito) throw RunTimeError(91);
        m_objEscrito->booBAS_MEM(datos);
    });
    StepTrap(QStringLiteral("(Solicitud)MEM->PAN")).step([&] {
        PRINCIPAL::objInterfazPantalla(kPantalla).booMEM_PAN(this, datos, PRINCIPAL::objGestorObjetos(), m_strIdioma);
    });
}

bool F_SOL_SUSPENSION::booLeerPantalla(Coleccion& p_colDatos, common::ColeccionPtr& p_Registro)
{
    // Made before the step, so the caller gets a record and not null even if the reading fails.
    p_Registro = common::newColeccion();
    StepTrap(QStringLiteral("(Solicitud)PAN->MEM")).step([&] {
        m_objEscrito->booNuevo(*p_Registro);
        // The record has to be in the collection before booPAN_MEM, which receives the collection
        // and not the record.
        p_colDatos.add(QVariant::fromValue(p_Registro), m_strObjeto);
        PRINCIPAL::objInterfazPantalla(kPantalla).booPAN_MEM(this, p_colDatos, PRINCIPAL::objGestorObjetos(), m_strIdioma);
    });
    return true;
}

// Stores a single part of the appeal, so no transaction is opened here, unlike the persons window.
// The record goes unnamed because p_colDatos already holds it.
bool F_SOL_SUSPENSION::booGuardar(Coleccion& p_colDatos, const Coleccion&)
{
    return m_objEscrito->booMEM_BAS(p_colDatos, m_strIdioma, QStringLiteral("RECURSO_SOLICITUD"), m_booAlta, false);
}

} // namespace anexos

namespace anexos {

// The window lives only for this call, and its result is read before it is destroyed. p_booAlta is
// passed on by value and does not change.
bool MostrarSolicitudSuspension(clsEscrito& p_objRecurso, const QString& p_strIdioma, bool& p_booAlta)
{
    F_SOL_SUSPENSION ventana;
    ventana.Inicializar(p_objRecurso, p_strIdioma, p_booAlta);
    ventana.exec();
    return ventana.booAceptar;
}

} // namespace anexos
