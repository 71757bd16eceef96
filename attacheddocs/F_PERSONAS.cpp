/*
 * Lays out one dialog for two persons from a single table of boxes and moves their data between
 * the screen, a record in memory and the database. Inicializar has to run before the window opens,
 * since Form_Load and the later steps read the parameters it keeps. On loading, MEM_PAN fills the
 * boxes; on accepting, booLeerPantalla turns them into a record and booGuardar writes that record.
 * A box is known by its index in m_txt, which the table, the focus handler and the registered
 * control names share, so an index changed in one place must change in the others.
 */
#include "attacheddocs/F_PERSONAS.h"

#include "attacheddocs/clsEscrito.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"
#include "screens/Twips.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ctlTextBox.h"
#include "validation/clsValNIF.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace anexos {

namespace {

// The boxes of one person: key, box index (appellant, representative),
// design label, place in its frame (x, row) and width, in twips.
struct Caja {
    const char* clave;
    int indice[2];
    const char* etiqueta;
    int x, fila, ancho;
};
// The order of the entries is the order in which the boxes are made, and so the order Tab follows.
// The two indices of a field differ by ten, except for ESC (24, 26) and PTA (25, 27). Indices 0 to
// 3 are left to the bank boxes; with them, the 28 slots of m_txt are all taken, so a new field
// needs a larger array.
const Caja kCajas[] = {
    {"NIF", {4, 14}, "NIF_", 120, 0, 1215},
    {"NOM", {5, 15}, "Apellidos y nombre_", 1455, 0, 5775},
    {"VIA", {6, 16}, "Domicilio Fiscal:", 120, 1, 4455},
    {"NUM", {7, 17}, "Nº portal_", 4695, 1, 855},
    {"ESC", {24, 26}, "Escalera_", 5670, 1, 855},
    {"PISO", {8, 18}, "Piso_", 6645, 1, 735},
    {"PTA", {25, 27}, "Puerta_", 7500, 1, 735},
    {"CPO", {9, 19}, "Cod.Postal_", 120, 2, 1095},
    {"MUN", {10, 20}, "Municipio_", 1335, 2, 2655},
    {"PRO", {11, 21}, "Provincia_", 4110, 2, 1935},
    {"TEL", {12, 22}, "Teléfono_", 6165, 2, 1335},
    {"EMAIL", {13, 23}, "e-mail_", 120, 3, 4455},
};
// Four rows of a person fit the representative's frame (2235) and the
// appellant's without the bank row (2775 - 450); the bank row is a fifth.
constexpr int kPrimera = 285;    // below the frame's heading
// Row n has its label at 285 + n * 480 and its box 210 lower. For the e-mail, n = 3: label at
// 1725, box from 1935 to 2205.
constexpr int kFila = 480;       // a row: label above its box
constexpr int kAltoEtiqueta = 210;
constexpr int kAltoCaja = 270;
// With the bank row the last box ends at 2205 + 210 + 270 = 2685, inside 2775. Without it the
// frame is 2325 high and the e-mail box, ending at 2205, still fits.
constexpr int kBanco = 450;      // what the bank row takes
constexpr int kAltoFra1 = 2775;  // with the bank row

} // namespace

F_PERSONAS::F_PERSONAS(QWidget* parent) : VentanaSeccion(QStringLiteral("cmd_Click"), parent)
{
    setFixedSize(tw::rect(0, 0, 8655, 5655).size());
    setWindowTitle(QStringLiteral("Recurso de reposición_"));
    // Entry 0 is a filler, so that f is at once the array position and the registered index of the
    // frame. The second frame starts at 60 + 2775 + 60 = 2895 and ends at 5130, just above the
    // buttons at 5175.
    const int altos[3] = {0, kAltoFra1, 2235};
    const int tops[3] = {0, 60, 60 + kAltoFra1 + 60};
    const char* titulos[3] = {"", "Recurrente_", "Representante_"};
    for (int f = 1; f <= 2; ++f) {
        m_fra[f] = new QFrame(this);
        m_fra[f]->setFrameShape(QFrame::StyledPanel);
        m_fra[f]->setGeometry(tw::rect(60, tops[f], 8535, altos[f]));
        fc::registerControl(m_fra[f], QStringLiteral("fra"), f);
        auto* t = new QLabel(QString::fromUtf8(titulos[f]), m_fra[f]);
        QFont negrita = t->font();
        negrita.setBold(true);
        t->setFont(negrita);
        t->setGeometry(tw::rect(120, 30, 4000, 255));
        fc::registerControl(t, QStringLiteral("lblFra"), f);
        // Turns the frame number into the column of Caja::indice: 0 for the appellant, 1 for the
        // representative.
        const int r = f - 1;
        for (const Caja& c : kCajas) {
            if (r == 1 && c.fila == 3 && QLatin1String(c.clave) != QLatin1String("EMAIL")) continue;
            const int y = kPrimera + c.fila * kFila;
            auto* l = new QLabel(QString::fromUtf8(c.etiqueta), m_fra[f]);
            l->setGeometry(tw::rect(c.x, y, c.ancho, kAltoEtiqueta));
            fc::registerControl(l, QStringLiteral("lblDato"), c.indice[r]);
            auto* b = new screens::ctlTextBox(m_fra[f]);
            b->setGeometry(tw::rect(c.x, y + kAltoEtiqueta, c.ancho, kAltoCaja));
            m_txt[size_t(c.indice[r])] = b;
        }
        if (f != 1) continue;
        // The appellant's bank account: entity, branch, check digits,
        // number. Made here, Tab reaches it after the appellant's e-mail and
        // before the representative, as it reads.
        m_lblBanco = new QLabel(QStringLiteral("Datos bancarios_"), m_fra[1]);
        m_lblBanco->setGeometry(tw::rect(120, kPrimera + 4 * kFila, 3540, kAltoEtiqueta));
        fc::registerControl(m_lblBanco, QStringLiteral("lbl"), 20);
        const int bx[4] = {120, 855, 1590, 2205};
        const int ba[4] = {615, 615, 495, 1455};
        for (int i = 0; i < 4; ++i) {
            auto* b = new screens::ctlTextBox(m_fra[1]);
            b->setGeometry(tw::rect(bx[i], kPrimera + 4 * kFila + kAltoEtiqueta, ba[i], kAltoCaja));
            m_txt[size_t(i)] = b;
        }
    }
    // Runs once all boxes exist, so the bank boxes are registered and connected along with the
    // table's. The lambda keeps its own copy of i, which tells the handler which box lost the
    // focus.
    for (int i = 0; i < int(m_txt.size()); ++i) {
        if (!m_txt[size_t(i)]) continue;
        fc::registerControl(m_txt[size_t(i)], QStringLiteral("txt"), i);
        connect(m_txt[size_t(i)], &screens::ctlTextBox::LostFocus, this, [this, i] { txt_LostFocus(i); });
    }
    const char* botones[] = {"&Aceptar_", "&Cancelar_"};
    for (int i = 0; i < 2; ++i)
        m_cmd[i] = CrearBoton(i, QString::fromUtf8(botones[i]), 6060 + i * 1275, 5175, 1155, 435);
}

void F_PERSONAS::Inicializar(const ParametrosPersonas& p_Parametros, bool p_booAlta)
{
    StepTrap(QStringLiteral("Inicializar")).step([&] {
        m_p = p_Parametros;
        m_booAlta = p_booAlta;
        m_objEscrito = m_p.objClase;
        m_strIdioma = m_p.strIdioma;
        m_strNombre = m_p.strNombre;
        m_strObjeto = m_p.strObjeto;
        // Later code dereferences both collections without a test, so a missing one becomes an
        // empty one. Only the window's copy of the parameters changes; the caller's pointers stay
        // as they were.
        if (!m_p.colRecurrente) m_p.colRecurrente = common::newColeccion();
        if (!m_p.colRepresentante) m_p.colRepresentante = common::newColeccion();
        setObjectName(m_p.strNombre);
    });
}

void F_PERSONAS::Form_Load()
{
    StepTrap trap(QStringLiteral("Form Load"));
    PrepararPantalla(trap, m_p.strNombre, m_p.strIdioma, false, true);
    trap.step([&] {
        // The bank row is the last of its frame, so taking it out shortens that frame and pulls
        // the second frame, the buttons and the window's lower edge up. The amount is converted to
        // pixels once, so that all of them shift equally.
        if (!m_p.booDatosBancarios) {
            const int menos = tw::px(kBanco);
            m_fra[1]->resize(m_fra[1]->width(), m_fra[1]->height() - menos);
            m_fra[2]->move(m_fra[2]->x(), m_fra[2]->y() - menos);
            for (QPushButton* b : m_cmd) b->move(b->x(), b->y() - menos);
            setFixedSize(width(), height() - menos);
        }
        // The bank boxes are hidden, not deleted: their slots in m_txt stay valid for code that
        // goes by index.
        m_lblBanco->setVisible(m_p.booDatosBancarios);
        for (int i = 0; i < 4; ++i) m_txt[size_t(i)]->setVisible(m_p.booDatosBancarios);
    });
    MEM_PAN();
}

// Fills the boxes from one of two sources: the persons handed over in the parameters while the
// letter reports its first time, or else the letter's stored data.
void F_PERSONAS::MEM_PAN()
{
    StepTrap trap(QStringLiteral("MEM->PAN"));
    trap.step([&] {
        // The person the host program gave cannot be changed.
        if (m_p.colRecurrente->count() > 0) m_txt[4]->setEnabled(false);
        // Raised before the first use of the pointer, so the step ends here instead of going
        // through null.
        if (!m_p.objClase) throw RunTimeError(91);
        if (m_p.objClase->booPrimeraVez()) {
            if (m_p.colRecurrente->count() > 0) CargarDatosPersona(false);
            if (m_p.colRepresentante->count() > 0) CargarDatosPersona(true);
            // Leaves only the step; the stored letter is not read over the values just shown.
            return;
        }
        Coleccion datos;
        m_p.objClase->booBAS_MEM(datos);
        PRINCIPAL::objInterfazPantalla(m_p.strNombre).booMEM_PAN(this, datos, PRINCIPAL::objGestorObjetos(), m_p.strIdioma);
    });
}

// The record's property name is the person's prefix followed by the key, so one list of keys
// serves both persons. The bank account is not in the list, so this way of loading leaves its
// boxes alone.
void F_PERSONAS::CargarDatosPersona(bool p_booRepresentante)
{
    StepTrap trap(QStringLiteral("Cargar datos persona"));
    const Coleccion& col = p_booRepresentante ? *m_p.colRepresentante : *m_p.colRecurrente;
    const QString prefijo = p_booRepresentante ? m_p.strCabRep : m_p.strCabPer;
    // Each key is a step of its own: one that fails does not keep the others from being shown.
    for (const char* clave : {"NIF", "NOM", "VIA", "NUM", "PISO", "CPO", "MUN", "PRO", "TEL", "EMAIL", "ESC", "PTA"})
        trap.step([&] {
            const QString valor = col.item(QString::fromLatin1(clave)).toString();
            PRINCIPAL::MostrarValor(this, prefijo + QString::fromLatin1(clave), valor, m_p.strNombre, m_p.strObjeto,
                                    true, false);
        });
}

// For example "1001" gives "01001", "000" gives an empty code and true, and "123456" or "48A" give
// false. The output is cleared first, so it is empty whenever the result is false.
bool F_PERSONAS::booCodigoPostal(const QString& p_strTexto, QString& p_strCodigo)
{
    const QString t = common::trimBlanks(p_strTexto);
    p_strCodigo.clear();
    if (t.isEmpty()) return true;
    if (t.size() > 5) return false;
    // QChar::isDigit also accepts the digits of other scripts; the limit of 127 leaves only 0 to
    // 9. With at most five of them, toInt below cannot overflow.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127) return false;
    if (t.toInt() == 0) return true;
    p_strCodigo = t.rightJustified(5, u'0');
    return true;
}

void F_PERSONAS::txt_LostFocus(int p_intIndice)
{
    StepTrap trap(QStringLiteral("txt lost focus"));
    trap.step([&] {
        screens::ctlTextBox* b = m_txt[size_t(p_intIndice)];
        // Boxes 4 and 14 hold the two tax numbers. The text goes through the validator with
        // automatic formatting on, and what the validator returns replaces it; no message is shown
        // here.
        if (p_intIndice == 4 || p_intIndice == 14) {
            validation::clsValNIF nif;
            nif.booAutoFormato(true);
            nif.strValor(b->Text());
            b->setText(nif.strValor());
        } else if (p_intIndice == 9 || p_intIndice == 19) {
            // One rule for the box and for the store: digits, filled with
            // zeros on the left to five. Anything else stays for the user to
            // mend; accepting refuses it.
            QString codigo;
            if (booCodigoPostal(b->Text(), codigo)) b->setText(codigo);
        }
    });
}

bool F_PERSONAS::booLeerPantalla(Coleccion& p_colDatos, ColeccionPtr& p_Registro)
{
    StepTrap trap(QStringLiteral("PAN->MEM"));
    bool ok = true;
    trap.step([&] {
        p_Registro = common::newColeccion();
        m_p.objClase->booNuevo(*p_Registro);
        // The collection and p_Registro point to the same record, so the postcodes corrected below
        // are also the ones that booGuardar finds in p_colDatos. It is added before the screen is
        // read because the reading is given only the collection.
        p_colDatos.add(QVariant::fromValue(p_Registro), m_p.strObjeto);
        PRINCIPAL::objInterfazPantalla(m_p.strNombre).booPAN_MEM(this, p_colDatos, PRINCIPAL::objGestorObjetos(), m_p.strIdioma);
    });
    // The postcodes as stored; a code that is not one is refused here.
    for (const QString& prefijo : {m_p.strCabPer, m_p.strCabRep}) {
        StepTrap paso(QStringLiteral("Formatear código postal"));
        paso.step([&] {
            objects::clsgestorObjetos& obj = PRINCIPAL::objGestorObjetos();
            const QString prop = prefijo + QStringLiteral("CPO");
            QString texto, codigo;
            obj.RecuperarValor(m_p.strObjeto, prop, texto, *p_Registro);
            // The return below leaves this step, not the loop, so the second person is checked
            // even after a refusal. With two bad codes only the first brings up the message and
            // takes the focus, because ok is already false at the second.
            if (!booCodigoPostal(texto, codigo)) {
                if (ok)
                    platform::msgBox(PRINCIPAL::objGestorMensajes().strMensaje(QStringLiteral("PAN"), 30, m_p.strIdioma),
                                     platform::MsgButtons::Ok, platform::MsgIcon::Information,
                                     QStringLiteral("Formatear código postal"));
                if (ok) PRINCIPAL::objGestorPantallas().Enfocar(m_p.strObjeto, prop, this, m_p.strNombre);
                ok = false;
                return;
            }
            // Written back even when nothing was wrong: "1001" is stored as "01001", and "0" as an
            // empty code.
            obj.AsignarValor(m_p.strObjeto, prop, codigo, *p_Registro);
        });
    }
    return ok && !trap.failed();
}

// The answer chooses between a new row and an existing one: booGuardar passes its negation as the
// flag for a new record.
bool F_PERSONAS::ExistePersona(const QString& p_strNif)
{
    bool existe = false;
    StepTrap(QStringLiteral("Existe persona")).step([&] {
        Coleccion filas;
        existe = PRINCIPAL::objBDEscritura().booRecuperarDatosSQL(
                     data::SentenciaSQL(QStringLiteral("SELECT NOM FROM DA_PERSONAS WHERE NIF = ?"), {p_strNif}), filas,
                     false)
                 && filas.count() > 0;
    });
    return existe;
}

bool F_PERSONAS::booGuardar(Coleccion& p_colDatos, const Coleccion& p_Registro)
{
    StepTrap trap(QStringLiteral("Guardar persona"));
    bool ok = false;
    trap.step([&] {
        objects::clsgestorObjetos& obj = PRINCIPAL::objGestorObjetos();
        QString nifPer, nifRep;
        StepTrap(QStringLiteral("Recuperar NIFs")).step([&] {
            obj.RecuperarValor(m_p.strObjeto, m_p.strCabPer + QStringLiteral("NIF"), nifPer, p_Registro);
            obj.RecuperarValor(m_p.strObjeto, m_p.strCabRep + QStringLiteral("NIF"), nifRep, p_Registro);
        });
        // If no transaction starts, nothing has been written and there is nothing to undo, so the
        // result stays false.
        data::clsInterfazAlmacDAO36& bd = PRINCIPAL::objBDEscritura();
        // The persons and the letter's persons part together, or nothing.
        if (!bd.booIniciarTransaccion()) return;
        bool bien = m_p.objClase->booMEM_BAS(p_colDatos, m_p.strIdioma, m_p.strConPer, !ExistePersona(nifPer), true);
        // The representative is optional: a blank number skips this row. The lookup comes after
        // the appellant's row is written, which matters when both numbers are equal, since it can
        // then find that row instead of asking for a second new one.
        if (bien && !common::trimBlanks(nifRep).isEmpty())
            bien = m_p.objClase->booMEM_BAS(p_colDatos, m_p.strIdioma, m_p.strConRep, !ExistePersona(nifRep), true);
        // Here the flag is the letter's own, m_booAlta, not the result of a person lookup: a new
        // letter may name persons already stored.
        if (bien) bien = m_p.objClase->booMEM_BAS(p_colDatos, m_p.strIdioma, m_p.strConMod, m_booAlta, false);
        // A commit that returns false falls through to the rollback below, just like a part that
        // could not be written.
        if (bien && bd.booConfirmarTransaccion()) {
            ok = true;
            return;
        }
        bd.DeshacerTransaccion();
    });
    // An error that breaks off the step skips the rollback inside it, so it is done here, under a
    // separate trap.
    if (trap.failed()) StepTrap::silent().step([&] { PRINCIPAL::objBDEscritura().DeshacerTransaccion(); });
    return ok;
}

// booAceptar is read after exec returns, while the window still exists. p_booAlta is only read and
// keeps its value for the caller.
bool MostrarPersonas(const ParametrosPersonas& p_Parametros, bool& p_booAlta)
{
    F_PERSONAS ventana;
    ventana.Inicializar(p_Parametros, p_booAlta);
    ventana.exec();
    return ventana.booAceptar;
}

} // namespace anexos
