/*
 * Edits the header of a letter in one class that takes three layouts, chosen by Tipo in the
 * constructor. Inicializar must supply the letter before the window is shown; Form_Load then reads
 * the stored record, fills the linked lists and settles the organ box. PAN_MEM carries the screen
 * and the m_str fields into a record and MEM_PAN carries a record back, while Recargar reads those
 * fields from the lists. m_booActualizando is shared by these paths and silences cbo_Click while
 * code changes the lists.
 */
#include "attacheddocs/F_CABECERA.h"

#include "attacheddocs/PRINCIPAL.h"
#include "attacheddocs/clsEscrito.h"
#include "attacheddocs/clsGestorPeriodos.h"

#include "common/BFG_FOR.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "objects/clsgestorObjetos.h"
#include "screens/ModControles.h"
#include "screens/Twips.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ctlTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace anexos {

// m_tipo decides all the names used later: m_strNombre is the screen, m_strObjeto the key of the
// record in a collection, m_strPrefijo the start of each property name, and m_strConexion goes to
// booMEM_BAS. For the appeal, the prefix and "ORGANO" give RECU_ORGANO, the name chk_Click writes
// out in full.
F_CABECERA::F_CABECERA(Tipo p_Tipo, QWidget* parent) : VentanaSeccion(QStringLiteral("cmd_click"), parent), m_tipo(p_Tipo)
{
    const bool recurso = m_tipo == Tipo::Identificacion;
    const bool req = m_tipo == Tipo::Requerimiento;
    m_strNombre = req ? QStringLiteral("F_CAB_REQ") : recurso ? QStringLiteral("F_IDENTIFICACION") : QStringLiteral("F_CAB_REC");
    m_strObjeto = req ? QStringLiteral("CONTESTACION") : recurso ? QStringLiteral("RECURSO") : QStringLiteral("RECTIFICACION");
    m_strPrefijo = req ? QStringLiteral("CONT_") : recurso ? QStringLiteral("RECU_") : QStringLiteral("RECT_");
    m_strConexion = req ? QStringLiteral("CABECERA_REQUERIMIENTO")
                  : recurso ? QStringLiteral("RECURSO_IDENTIFICACION")
                            : QStringLiteral("CABECERA_RECTIFICACION");
    setObjectName(m_strNombre);
    const char* titulos[] = {"Datos Requerimiento_", "Datos Rectificación_", "Identificación del acto recurrido_"};
    // The titles stand in the order of the Tipo enum (0 requirement, 1 rectification, 2 appeal),
    // so a change to that order must be made here too.
    setWindowTitle(QString::fromUtf8(titulos[int(m_tipo)]));
    const int ancho = req ? 6810 : recurso ? 7350 : 6840;
    const int alto = recurso ? 5055 : 2910;
    setFixedSize(tw::rect(0, 0, ancho, alto).size());
    m_fra = new QFrame(this);
    m_fra->setFrameShape(QFrame::NoFrame);
    m_fra->setGeometry(tw::rect(0, 0, recurso ? 7335 : ancho, recurso ? 4335 : 2295));
    m_fra->setAutoFillBackground(true);
    QPalette gris = m_fra->palette();
    gris.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    m_fra->setPalette(gris);
    fc::registerControl(m_fra, QStringLiteral("fra"), 0);

    const QString lbl = recurso ? QStringLiteral("lbl") : QStringLiteral("lblCab");
    auto etiqueta = [&](int indice, int x, int y, int w, int h, const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), m_fra);
        l->setGeometry(tw::rect(x, y, w, h));
        // Only labels taller than 255 twips wrap. Of those built below, that is the appeal's
        // opening paragraph, 615 high.
        l->setWordWrap(h > 255);
        fc::registerControl(l, lbl, indice);
        return l;
    };
    auto caja = [&](int indice, int x, int y, int w) {
        auto* b = new screens::ctlTextBox(m_fra);
        b->setGeometry(tw::rect(x, y, w, 285));
        fc::registerControl(b, QStringLiteral("txt"), indice);
        // The position in m_txt is the control's index, and the indices may have gaps. The appeal
        // creates boxes 0, 1 and 4, so m_txt has five entries with null at 2 and 3; the
        // requirement leaves null at 1. Code that walks m_txt must test for null.
        if (int(m_txt.size()) <= indice) m_txt.resize(size_t(indice + 1), nullptr);
        m_txt[size_t(indice)] = b;
        connect(b, &screens::ctlTextBox::LostFocus, this, [this, indice] { txt_LostFocus(indice); });
    };
    auto lista = [&](int indice, int x, int y, int w) {
        auto* c = new QComboBox(m_fra);
        c->setGeometry(tw::rect(x, y, w, 315));
        fc::registerControl(c, QStringLiteral("cbo"), indice);
        m_cbo[indice] = c;
        // This signal also fires when code fills or clears the list, so cbo_Click relies on
        // m_booActualizando to tell such changes from the user's.
        connect(c, &QComboBox::currentIndexChanged, this, [this, indice] { cbo_Click(indice); });
    };
    int yBotones = 2400, xAceptar = req ? 4470 : 4500;
    if (req) {
        etiqueta(0, 240, 240, 4575, 225, "Organo_");
        caja(0, 240, 480, 4575);
        etiqueta(2, 4920, 240, 1695, 225, "NºRequerimiento_");
        caja(2, 4920, 480, 1695);
        etiqueta(1, 240, 840, 6375, 225, "Concepto Impositivo_");
        lista(0, 240, 1080, 6375);
        m_lblEjercicio = etiqueta(3, 240, 1560, 1335, 225, "Ejercicio_");
        lista(1, 240, 1800, 1335);
        m_lblPeriodo = etiqueta(4, 1800, 1560, 3735, 225, "Período_");
        lista(2, 1800, 1800, 3735);
    } else if (!recurso) {
        etiqueta(0, 240, 240, 5055, 225, "Organo_");
        caja(0, 240, 480, 5055);
        etiqueta(1, 240, 840, 6375, 225, "Concepto Impositivo_");
        lista(0, 240, 1080, 6375);
        m_lblEjercicio = etiqueta(2, 240, 1560, 1335, 225, "Ejercicio_");
        lista(1, 240, 1800, 1335);
        m_lblPeriodo = etiqueta(3, 1680, 1560, 3735, 225, "Período_");
        lista(2, 1680, 1800, 3735);
    } else {
        etiqueta(0, 120, 240, 6975, 615,
                 "Quien suscribe, cuyos datos se han consignado, y de acuerdo con lo dispuesto en la normativa general "
                 "tributaria, mediante el presente escrito INTERPONE Recurso de Reposición contra el siguiente acto "
                 "administrativo:_");
        etiqueta(1, 360, 960, 1095, 255, "Descripción:_");
        const char* actos[] = {"Liquidación a ingresar o devolver_", "Providencia de apremio_", "Embargos_",
                               "Valoración_", "Compensación_", "Sanción_", "Otros_"};
        const int ax[] = {720, 720, 720, 3840, 3840, 3840, 5880};
        const int ay[] = {1320, 1680, 2040, 1320, 1680, 2040, 1320};
        // "Valoración" and "Compensación" end where "Otros" begins.
        const int aw[] = {3015, 3015, 3015, 1935, 1935, 1335, 1335};
        for (int i = 0; i < 7; ++i) {
            auto* c = new QCheckBox(QString::fromUtf8(actos[i]), m_fra);
            c->setGeometry(tw::rect(ax[i], ay[i], aw[i], 255));
            fc::registerControl(c, QStringLiteral("chk"), i);
            connect(c, &QCheckBox::stateChanged, this, [this, i] { chk_Click(i); });
            m_chk.push_back(c);
        }
        etiqueta(2, 360, 2520, 4335, 225, "Organo ante el que se presenta el acto:_");
        caja(0, 360, 2760, 4335);
        etiqueta(3, 4800, 2520, 2175, 225, "Nº de liquidación/expediente:_");
        caja(1, 4800, 2760, 2175);
        // The boxes above end at 2760 + 285 = 3045 twips, so a label at 3060 clears them where
        // 3000 would overlap. The year and period rows below move down by the same 60.
        etiqueta(4, 360, 3000 + 60, 6615, 225, "Concepto impositivo:_");
        lista(0, 360, 3240 + 60, 6615);
        m_lblEjercicio = etiqueta(5, 360, 3600 + 60, 1455, 225, "Ejercicio_");
        lista(1, 360, 3840 + 60, 1455);
        m_lblPeriodo = etiqueta(7, 1920, 3600 + 60, 2775, 225, "Período_");
        lista(2, 1920, 3840 + 60, 2775);
        // Here 60 is taken away instead: 3720 - 60 = 3660 is the row of the year label (3600 +
        // 60), and the box at 3960 - 60 = 3900 lines up with the year list.
        etiqueta(6, 4800, 3720 - 60, 2175, 225, "Importe:_");
        caja(4, 4800, 3960 - 60, 2175);
        yBotones = 4560;
        xAceptar = 4965;
    }
    const char* botones[] = {"Aceptar_", "Cancelar_"};
    for (int i = 0; i < 2; ++i)
        m_cmd[i] = CrearBoton(i, QString::fromLatin1(botones[i]), xAceptar + i * (recurso ? 1155 : 1140), yBotones,
                              1115, 435);
}

// Keeps a pointer to the letter, not a copy, so the letter must outlive the window. It has to run
// before the first show, because Form_Load stops with error 91 when there is no letter or the
// letter has no period manager.
void F_CABECERA::Inicializar(clsEscrito& p_objEscrito, const QString& p_strIdioma, const QString& p_strModelo,
                             bool p_booAlta)
{
    StepTrap(m_tipo == Tipo::Rectificacion ? QStringLiteral("Inicializar") : QStringLiteral("Pasar Clase")).step([&] {
        m_objEscrito = &p_objEscrito;
        m_strIdioma = p_strIdioma;
        m_booAlta = p_booAlta;
        m_strModelo = p_strModelo;
    });
}

// Tells whether the model is one of the three for which the appeal's organ depends on its first
// act kind. The answer follows m_strModelo, so it can change whenever Recargar takes another model
// from the concept list.
bool F_CABECERA::booReglaOrgano() const
{
    return m_strModelo == QLatin1String("200") || m_strModelo == QLatin1String("220")
           || m_strModelo == QLatin1String("208");
}

void F_CABECERA::Form_Load()
{
    StepTrap trap(QStringLiteral("Form load"));
    if (!trap.step([&] {
            if (!m_objEscrito || !m_objEscrito->objPeriodo()) throw RunTimeError(91);
        }))
        return;
    clsGestorPeriodos& periodos = *m_objEscrito->objPeriodo();
    // Held to the end of the method, so no list filled below starts a reload through cbo_Click.
    // The rollback restores the earlier value on every way out, exceptions included.
    const QScopedValueRollback guarda(m_booActualizando, true);
    PrepararPantalla(trap, m_strNombre, m_strIdioma, false, true);
    bool guardado = false;
    Coleccion datos;
    trap.step([&] {
        // Without a stored record, datos must not be read: guardado stays false and the lists'
        // first selection is used further down.
        guardado = m_objEscrito->booBAS_MEM(datos);
        if (!guardado) return;
        QString modelo;
        PRINCIPAL::objGestorObjetos().RecuperarValor(m_strObjeto, m_strPrefijo + QStringLiteral("MODELO"), modelo,
                                                     *datos.item(m_strObjeto).value<ColeccionPtr>());
        // An empty stored model leaves the one given to Inicializar, so the concept list still has
        // a model to load from.
        if (!modelo.isEmpty()) m_strModelo = modelo;
    });
    // The appeal of the assessing models names the organ only for an
    // assessment, which its first act kind marks: the stored model decides.
    const bool reglaOrgano = booReglaOrgano();
    // This comes after the stored model is known and after reglaOrgano is fixed, since the reloads
    // below can replace m_strModelo with the model of the selected concept.
    trap.step([&] { periodos.CargarListaConceptos(*m_objEscrito, *this, m_strModelo, m_strIdioma); });
    // Both branches end in Recargar(0): MEM_PAN calls it after placing the stored values, the
    // other branch calls it directly. Either way the m_str fields match the lists when loading
    // ends.
    if (guardado) {
        MEM_PAN(datos);
    } else {
        trap.step([&] { Recargar(0); });
    }
    // The organ, once the stored values are on the screen: a stored row
    // without one (an appeal's row exists once its persons are stored)
    // would otherwise empty the box just filled.
    trap.step([&] {
        // In this case the organ is left to chk_Click, which fills or frees the box according to
        // the first act kind.
        if (m_tipo == Tipo::Identificacion && reglaOrgano) return;
        const QString organo = periodos.strDescripcionOrgano(m_strIdioma);
        const QString prop = m_strPrefijo + QStringLiteral("ORGANO");
        PRINCIPAL::MostrarValor(this, prop, organo, m_strNombre, m_strObjeto, false, false);
        // The requirement and the rectification lock the box whatever the name is. The appeal
        // locks it only when a name was found; with a blank one the box stays open for the user to
        // write in.
        if (m_tipo != Tipo::Identificacion || !common::trimBlanks(organo).isEmpty()) {
            PRINCIPAL::objGestorPantallas().DesHabilitar(m_strObjeto, prop, this, m_strNombre, false);
            // The locked box of a stored letter shows the name as it showed
            // it the first time: the row keeps it in the letters a stored
            // text can hold ("Gestión" is kept as "Gestion"), the same name.
            QObject* caja = nullptr;
            if (PRINCIPAL::objGestorPantallas().booObtenerReferenciaControl(this, m_strNombre, m_strObjeto, prop, caja)
                && caja) {
                const QString guardado = common::trimBlanks(screens::ModControles::leerMiembro(caja, "Text").toString());
                // The text is replaced only when it is the folded form of organo. A box that shows
                // some other name keeps it.
                if (guardado != organo && guardado == common::trimBlanks(screens::strPlegarSalvoAdmitidos(organo, caja)))
                    screens::ModControles::escribirMiembro(caja, "Text", organo);
            }
        }
    });
    // With no year or period to ask for, the last row is hidden. The concept list ends at 1080 +
    // 315 = 1395 twips, so the frame can shrink to 1600, with the buttons at 1700 and the window
    // 2600 high. The appeal keeps its size because its amount box shares that row.
    if (m_objEscrito->booSinEjercicioyPeriodo()) {
        for (QWidget* w : std::initializer_list<QWidget*>{m_cbo[1], m_cbo[2], m_lblEjercicio, m_lblPeriodo}) w->hide();
        if (m_tipo != Tipo::Identificacion) {
            m_fra->resize(m_fra->width(), tw::px(1600));
            for (QPushButton* b : m_cmd) b->move(b->x(), tw::px(1700));
            setFixedSize(width(), tw::px(2600));
        }
    }
}

// The fields follow the lists from the list p_intDesde on: a concept gives
// the model and reloads the years, a year reloads the periods, and the
// selected period gives its code. Runs under the guard, so the lists'
// change events while they are refilled do nothing.
void F_CABECERA::Recargar(int p_intDesde)
{
    // Calls can nest: within Form_Load or MEM_PAN the flag is already true and the rollback sets
    // it back to true, so the outer guard is not lifted early.
    const QScopedValueRollback guarda(m_booActualizando, true);
    clsGestorPeriodos& periodos = *m_objEscrito->objPeriodo();
    const bool sinPeriodo = m_objEscrito->booSinEjercicioyPeriodo();
    // The steps cascade: 0 runs all three, 1 skips the concept, and 2 only reads the period code
    // again. Each step needs the fields set by the one before it, so their order matters.
    if (p_intDesde <= 0) {
        m_strConcepto = m_cbo[0]->currentText();
        if (m_cbo[0]->currentIndex() >= 0) m_strModelo = periodos.strObtenerModeloporIndice(m_cbo[0]->currentIndex());
        // m_strEjercicio still holds the earlier year at this call and is read back from the list
        // only afterwards. Reading it first would lose the year to be kept; m_strPeriodo is
        // treated the same way below.
        if (!sinPeriodo) periodos.CargarListaEjercicios(*m_objEscrito, *this, m_strEjercicio, m_strConcepto, m_strModelo);
    }
    if (p_intDesde <= 1 && !sinPeriodo) {
        m_strEjercicio = m_cbo[1]->currentText();
        periodos.CargarListaPeriodos(*m_objEscrito, *this, m_strPeriodo, m_strConcepto, m_strModelo, m_strEjercicio);
    }
    // The period is kept as the number in the item's data, not as its visible text, and is empty
    // when nothing is selected. For a letter without year and period, both fields keep what they
    // held.
    if (!sinPeriodo)
        m_strPeriodo = m_cbo[2]->currentIndex() >= 0 ? QString::number(m_cbo[2]->currentData().toInt()) : QString();
}

void F_CABECERA::cbo_Click(int p_intIndice)
{
    // Without this return, each list filled by code would start another reload in the middle of
    // the first.
    if (m_booActualizando) return;
    StepTrap(m_tipo == Tipo::Identificacion ? QStringLiteral("cbo_change") : QStringLiteral("cbo_click")).step([&] {
        if (!m_objEscrito) throw RunTimeError(91);
        // Choosing the same concept or year again does nothing, so the lists below it keep their
        // selection. The period has no list below it and is simply read again.
        if (p_intIndice == 0 && m_cbo[0]->currentText() != m_strConcepto) Recargar(0);
        if (p_intIndice == 1 && m_cbo[1]->currentText() != m_strEjercicio) Recargar(1);
        if (p_intIndice == 2) Recargar(2);
    });
}

// Ticking the first act kind fills the organ and locks it if a name was found; clearing the tick
// unlocks the box and leaves its text. Unlike cbo_Click it does not look at m_booActualizando, so
// ticks set by MEM_PAN while a stored letter loads take effect too.
void F_CABECERA::chk_Click(int p_intIndice)
{
    if (p_intIndice != 0 || !booReglaOrgano()) return;
    StepTrap(QStringLiteral("chk_click")).step([&] {
        if (!m_objEscrito || !m_objEscrito->objPeriodo()) throw RunTimeError(91);
        if (m_chk[0]->isChecked()) {
            const QString organo = m_objEscrito->objPeriodo()->strDescripcionOrgano(m_strIdioma);
            PRINCIPAL::MostrarValor(this, QStringLiteral("RECU_ORGANO"), organo, m_strNombre, m_strObjeto, false, true);
            if (!common::trimBlanks(organo).isEmpty())
                PRINCIPAL::objGestorPantallas().DesHabilitar(m_strObjeto, QStringLiteral("RECU_ORGANO"), this,
                                                              m_strNombre, false);
        } else {
            PRINCIPAL::objGestorPantallas().Habilitar(m_strObjeto, QStringLiteral("RECU_ORGANO"), this, m_strNombre);
        }
    });
}

void F_CABECERA::PAN_MEM(Coleccion& p_colDatos)
{
    StepTrap(QStringLiteral("PAN->MEM")).step([&] {
        // registro and the entry added to p_colDatos are the same collection through a shared
        // pointer, so values assigned after the add still reach the caller.
        auto registro = common::newColeccion();
        m_objEscrito->booNuevo(*registro);
        p_colDatos.add(QVariant::fromValue(registro), m_strObjeto);
        PRINCIPAL::objInterfazPantalla(m_strNombre).booPAN_MEM(this, p_colDatos, PRINCIPAL::objGestorObjetos(), m_strIdioma);
        objects::clsgestorObjetos& obj = PRINCIPAL::objGestorObjetos();
        // The linked values come from the m_str fields, not from the controls, and are written
        // after booPAN_MEM so that they are the ones that stay. PER_DES is derived from the period
        // code and the language on each call.
        obj.AsignarValor(m_strObjeto, m_strPrefijo + QStringLiteral("CONC_IMP"), m_strConcepto, *registro);
        obj.AsignarValor(m_strObjeto, m_strPrefijo + QStringLiteral("MODELO"), m_strModelo, *registro);
        obj.AsignarValor(m_strObjeto, m_strPrefijo + QStringLiteral("EJERCICIO"),
                         QVariant(qint32(BFG_FOR::lngBAS_VAL(m_strEjercicio))), *registro);
        obj.AsignarValor(m_strObjeto, m_strPrefijo + QStringLiteral("PERIODO"), m_strPeriodo, *registro);
        obj.AsignarValor(m_strObjeto, m_strPrefijo + QStringLiteral("PER_DES"),
                         PRINCIPAL::DescripcionPeriodo(m_strPeriodo, m_strIdioma), *registro);
    });
}

// Shows the record stored under m_strObjeto, which p_colDatos must hold. It does not read the
// model: Form_Load has already taken it from the record, and txt_LostFocus works with the current
// one.
void F_CABECERA::MEM_PAN(Coleccion& p_colDatos)
{
    const QString titulo = m_tipo == Tipo::Requerimiento   ? QStringLiteral("(Cabecera requerimiento)MEM->PAN")
                           : m_tipo == Tipo::Rectificacion ? QStringLiteral("(Cabecera rectificación)MEM->PAN")
                                                           : QStringLiteral("(Identificación)MEM->PAN");
    StepTrap(titulo).step([&] {
        const QScopedValueRollback guarda(m_booActualizando, true);
        // The act kinds' handler runs as the stored ticks are shown.
        PRINCIPAL::objInterfazPantalla(m_strNombre).booMEM_PAN(this, p_colDatos, PRINCIPAL::objGestorObjetos(), m_strIdioma);
        objects::clsgestorObjetos& obj = PRINCIPAL::objGestorObjetos();
        const ColeccionPtr registro = p_colDatos.item(m_strObjeto).value<ColeccionPtr>();
        obj.RecuperarValor(m_strObjeto, m_strPrefijo + QStringLiteral("CONC_IMP"), m_strConcepto, *registro);
        qint32 ejercicio = 0;
        obj.RecuperarValor(m_strObjeto, m_strPrefijo + QStringLiteral("EJERCICIO"), ejercicio, *registro);
        // The year passes through a number, so a stored 0 becomes the text "0", not an empty one.
        m_strEjercicio = QString::number(ejercicio);
        obj.RecuperarValor(m_strObjeto, m_strPrefijo + QStringLiteral("PERIODO"), m_strPeriodo, *registro);
        // The stored concept's entry, then its years and periods keeping
        // the stored ones.
        m_objEscrito->objPeriodo()->MostrarValoresCombo(*m_objEscrito, *this, m_strModelo, m_strEjercicio,
                                                        m_strPeriodo, true);
        // Comes last, because it reads the m_str fields from what the lists really selected; run
        // earlier, it would overwrite the stored values before they were shown.
        Recargar(0);
    });
}

// Sends the screen through a temporary record and back, so that the boxes show their values as the
// record holds them. Nothing is stored: datos ends with the method.
void F_CABECERA::txt_LostFocus(int)
{
    try {
        if (!m_objEscrito) return;
        // A locked box (the organ) shows the definitions' name as written;
        // the record holds it in the letters a stored text can hold, which
        // must not replace what the user sees ("Gestión" became "Gestion").
        QList<QPair<screens::ctlTextBox*, QString>> bloqueadas;
        // The texts are taken before the round trip and put back after it. Null entries are the
        // gaps in the box indices.
        for (screens::ctlTextBox* b : m_txt)
            if (b && !b->Enabled()) bloqueadas.append({b, b->Text()});
        Coleccion datos;
        PAN_MEM(datos);
        MEM_PAN(datos);
        for (const auto& [caja, texto] : bloqueadas) caja->setText(texto);
    } catch (...) {
    }
}

// p_Registro points to the same record that PAN_MEM put in p_colDatos, so a change through one is
// seen through the other.
bool F_CABECERA::booLeerPantalla(Coleccion& p_colDatos, ColeccionPtr& p_Registro)
{
    PAN_MEM(p_colDatos);
    p_Registro = p_colDatos.item(m_strObjeto).value<ColeccionPtr>();
    return true;
}

// The whole collection goes to the letter, which finds the record in it; the separate record
// argument is not needed here. m_booAlta is the value given to Inicializar.
bool F_CABECERA::booGuardar(Coleccion& p_colDatos, const Coleccion&)
{
    return m_objEscrito->booMEM_BAS(p_colDatos, m_strIdioma, m_strConexion, m_booAlta, false);
}

// Any object other than RECURSO and RECTIFICACION gets the requirement window. p_booAlta is only
// read here; F_ESCRITO clears its own flag when the result is true.
bool MostrarCabecera(clsEscrito& p_objEscrito, const QString& p_strIdioma, const QString& p_strModelo, bool& p_booAlta)
{
    const QString objeto = p_objEscrito.descripcion().strObjeto;
    F_CABECERA ventana(objeto == QLatin1String("RECURSO")         ? F_CABECERA::Tipo::Identificacion
                       : objeto == QLatin1String("RECTIFICACION") ? F_CABECERA::Tipo::Rectificacion
                                                                  : F_CABECERA::Tipo::Requerimiento);
    ventana.Inicializar(p_objEscrito, p_strIdioma, p_strModelo, p_booAlta);
    ventana.exec();
    return ventana.booAceptar;
}

} // namespace anexos
