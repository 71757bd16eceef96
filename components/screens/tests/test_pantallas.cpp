// Screens bound at run time: controls by kind, values moved between a
// window and records, captions and set-up when a screen loads, and the
// field operations. Widgets are real (offscreen).

#include "PantallasPrueba.h"
#include "common/Currency.h"
#include "common/FormControls.h"
#include "screens/ModControles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>
#include <QScreen>
#include <gtest/gtest.h>

using common::Coleccion;
using common::Currency;
using prueba::BaseDefiniciones;
using prueba::CajaTexto;
using screens::clsGestorPantallas;
namespace MC = screens::ModControles;
namespace fc = common::formcontrols;

namespace {

// Makes a widget as a child of the form, which deletes it, and registers it under the name and
// index the bindings look for. An index of -1 means a single control; 0 or more means an element
// of a control array.
template <typename T>
T* control(QWidget* form, const char* nombre, int indice = -1)
{
    auto* c = new T(form);
    fc::registerControl(c, nombre, indice);
    return c;
}

// The declarant screen of the tests and its definitions.
struct Pantalla {
    BaseDefiniciones bd;
    clsGestorPantallas gestor;
    objects::clsgestorObjetos objetos;
    // Declared before the controls because members are initialised in this order and each control
    // needs the form as its parent.
    QWidget form;
    CajaTexto* nif = control<CajaTexto>(&form, "txtNif");
    CajaTexto* importe = control<CajaTexto>(&form, "txtImporte");
    QLineEdit* ejercicio = control<QLineEdit>(&form, "txtEjercicio");
    QLineEdit* fecha = control<QLineEdit>(&form, "txtFecha");
    QCheckBox* activo = control<QCheckBox>(&form, "chkActivo");
    // The only option button, registered as element 0; its binding below names the same index.
    QRadioButton* sino = control<QRadioButton>(&form, "opt", 0);
    QComboBox* provincia = control<QComboBox>(&form, "cboProvincia");
    QLabel* nombre = control<QLabel>(&form, "lblNombre");
    QLabel* titulo = control<QLabel>(&form, "lblTitulo");
    QPushButton* boton = control<QPushButton>(&form, "cmd", 1);

    // Writes formats, bindings, captions and properties first and loads them at the end, since the
    // manager and the objects read what is there at that moment. A new bound control needs a row
    // in the bindings and one in the properties.
    Pantalla()
    {
        // The amount format has thousands separators and no sign, so a negative amount typed on
        // the screen is refused.
        bd.formato({{"FORMATO", "IMP"}, {"FORMATO_GENERICO", "IMPORTE"}, {"SEPARADORES_MILES", "S"}, {"SIGNO", "N"}});
        bd.formato({{"FORMATO", "FEC"}, {"FORMATO_GENERICO", "FECHA"}});
        bd.formato({{"FORMATO", "NIF"}, {"FORMATO_GENERICO", "TEXTO"}, {"MAYUSCULAS", "S"},
                    {"CUALQUIER_CARACTER", "N"}, {"ALFABETICOS", "S"}, {"DIGITOS", "S"}});
        // Each row gives screen, object, property, control name, index, kind, format and
        // alignment. The blanks and lower case in " der " are deliberate: alignment must be read
        // regardless of both.
        const QStringList filas[] = {
            {"F_DECL", "DECLARANTE", "NIF", "txtNif", "-1", "CUSTOM_TEXTBOX", "NIF", "CEN"},
            {"F_DECL", "DECLARANTE", "IMPORTE", "txtImporte", "-1", "CUSTOM_TEXTBOX", "IMP", " der "},
            {"F_DECL", "DECLARANTE", "EJERCICIO", "txtEjercicio", "-1", "TEXTBOX", "", "DER"},
            {"F_DECL", "DECLARANTE", "FECHA", "txtFecha", "-1", "TEXTBOX", "FEC", ""},
            {"F_DECL", "DECLARANTE", "ACTIVO", "chkActivo", "-1", "CHECK", "", ""},
            {"F_DECL", "DECLARANTE", "SINO", "opt", "0", "OPTION", "", ""},
            {"F_DECL", "DECLARANTE", "PROVINCIA", "cboProvincia", "-1", "COMBO", "", ""},
            {"F_DECL", "DECLARANTE", "NOMBRE", "lblNombre", "-1", "LABEL", "", ""},
        };
        for (const QStringList& f : filas) bd.enlace(f);
        // The text between {$ and $} is replaced when the screen loads; with the year 2015 the
        // caption reads "Declarante 2015".
        bd.definicion({"F_DECL", "lblTitulo", "-1", "Declarante {$EJERCICIO$}", "Aitorpena {$EJERCICIO$}", "LABEL"});
        bd.definicion({"F_DECL", "cmd", "1", "&Aceptar", "&Onartu", "BOTON"});
        bd.definicion({"F_DECL", "F_DECL", "", "Declarantes", "Aitorleak", "FORM"});
        // A text box has no caption to set; loading the screen with this row must raise no message
        // box.
        bd.definicion({"F_DECL", "txtNif", "-1", "no se aplica", "ez", "CUSTOM_TEXTBOX"});
        // Gives its own description in both languages. The properties below leave theirs out and
        // get a default, such as "Des FECHA" in Spanish and "Desk PROVINCIA" in Basque.
        bd.propiedad("DECLARANTE", 1, "NIF", "STR", 9, 0, "NIF del declarante", "Aitorlearen IFZ");
        bd.propiedad("DECLARANTE", 2, "IMPORTE", "CUR", 12, 2);
        bd.propiedad("DECLARANTE", 3, "EJERCICIO", "LNG", 4);
        bd.propiedad("DECLARANTE", 4, "FECHA", "STR", 10);
        bd.propiedad("DECLARANTE", 5, "ACTIVO", "BOO", 1);
        bd.propiedad("DECLARANTE", 6, "SINO", "STR", 1);
        bd.propiedad("DECLARANTE", 7, "PROVINCIA", "LNG", 5);
        bd.propiedad("DECLARANTE", 8, "NOMBRE", "STR", 40);
        // EXPECT rather than ASSERT, because a constructor cannot return early with a value, which
        // GoogleTest's fatal checks do not allow here.
        EXPECT_TRUE(bd.cargar(gestor, 2015));
        EXPECT_TRUE(bd.cargarObjetos(objetos));
        provincia->addItem("", 0);
        provincia->addItem("ZELVORA", 48);
        // A code that does not fit in 16 bits, so a conversion that cuts it down would show.
        provincia->addItem("LEJANA", 70000);
        // Qt selects the first item added to an empty list; the screen must start with nothing
        // chosen.
        provincia->setCurrentIndex(-1);
    }
    // A values collection with one fresh DECLARANTE record.
    Coleccion valores(common::ColeccionPtr& registro)
    {
        registro = common::newColeccion();
        EXPECT_TRUE(objetos.booCrearObjeto("DECLARANTE", *registro));
        Coleccion v;
        v.add(QVariant::fromValue(registro), "DECLARANTE");
        return v;
    }
    // The bindings of the F_DECL screen, available once the constructor has loaded the manager.
    screens::clsInterfazPantalla& interfaz() { return *gestor.Interfaces().item("F_DECL"); }
};

// Takes cents and gives the raw value, which has four decimals: C(500) is raw 50000, that is 5.00.
Currency C(int64_t centimos)
{
    return Currency::fromRaw(centimos * 100);
}

} // namespace

// Writes a text to each kind of control and reads it back, then tries the states and kinds that
// have no ordinary value.
TEST(Controles, ReadAndWriteByKind)
{
    platform::ScopedRecordingUi ui;
    QWidget form;
    auto* check = control<QCheckBox>(&form, "chk");
    auto* opt = control<QRadioButton>(&form, "opt", 0);
    auto* combo = control<QComboBox>(&form, "cbo");
    combo->addItem("A", 1);
    combo->addItem("B", 70000);  // item data beyond 16 bits
    combo->setCurrentIndex(-1);
    auto* label = control<QLabel>(&form, "lbl");
    auto* text = control<QLineEdit>(&form, "txt");

    struct Caso {
        QObject* c;
        const char* tipo;
        const char* escrito;
        const char* leido;
    };
    // The cases run in order on the same controls. A check box is ticked only by S, whereas an
    // option button is cleared only by N, so an empty text reads "N" in one and "S" in the other.
    // The list holds 70000 through "999" and "", because a value it does not have leaves the
    // choice alone.
    const Caso casos[] = {
        {check, "CHECK", " s ", "S"}, {check, "check", "N", "N"},   {check, "CHECK", "", "N"},
        {check, "CHECK", "X", "N"},   {opt, "OPTION", "N", "N"},    {opt, "OPTION", "", "S"},
        {opt, "option", "x", "S"},    {combo, "COMBO", "70000", "70000"}, {combo, "COMBO", "999", "70000"},
        {combo, "COMBO", "", "70000"}, {combo, "COMBO", "1", "1"},   {label, "LABEL", " hola ", "hola"},
        {text, "TEXTBOX", "  abc ", "abc"}, {text, " textbox ", "x", "x"},
    };
    for (const Caso& c : casos) {
        MC::AsignarValorControl(c.c, c.tipo, c.escrito);
        QString leido;
        MC::RecuperarValorControl(c.c, c.tipo, leido);
        EXPECT_EQ(leido, c.leido) << c.tipo << " <- '" << c.escrito << "'";
    }
    // Writing keeps the blanks of a label; it is reading that trims them.
    EXPECT_EQ(label->text(), " hola ");
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A grey check box reads "N"; a list with no selection reads "".
    check->setTristate(true);
    check->setCheckState(Qt::PartiallyChecked);
    QString v = "?";
    MC::RecuperarValorControl(check, "CHECK", v);
    // Started as "?" so that a read which left the variable untouched would fail.
    EXPECT_EQ(v, "N");
    combo->setCurrentIndex(-1);
    MC::RecuperarValorControl(combo, "COMBO", v);
    // The variable still held "N", so the empty text proves that reading clears it.
    EXPECT_EQ(v, "");

    // Kinds without a value, and unknown kinds.
    MC::RecuperarValorControl(label, "BOTON", v);
    MC::AsignarValorControl(label, "Rejilla", "1");
    MC::AsignarDescripcion(label, "rejilla", "x");
    // The message quotes the kind as it was given, and the one for captions also names the
    // control. None of the three calls throws.
    EXPECT_EQ(prueba::cajas(*ui), (QStringList{"Recuperar Valor|Tipo de control no tratable: 'BOTON'",
                                               "Asignar Valor|Tipo de control no tratable: 'Rejilla'",
                                               "Asignar Descripcion|No se encuentra el tipo de control 'rejilla' "
                                               "del control 'lbl'"}));
}

// Covers finding a control by name and index, giving it a caption, and setting its length,
// alignment and tooltip.
TEST(Controles, FindCaptionAndSetUp)
{
    platform::ScopedRecordingUi ui;
    QWidget form;
    auto* suelto = control<QLineEdit>(&form, "txt");
    // Same name as the one above, told apart only by the index.
    auto* elemento = control<QLineEdit>(&form, "txt", 0);
    auto* marco = control<QGroupBox>(&form, "fra");
    QObject* c = nullptr;
    // Names are matched whatever their case.
    EXPECT_TRUE(MC::booBuscarControl(&form, "TXT", -1, "TEXTBOX", c));
    EXPECT_EQ(c, suelto);
    EXPECT_TRUE(MC::booBuscarControl(&form, "txt", 0, "TEXTBOX", c));
    EXPECT_EQ(c, elemento);
    // Kind "FORM" gives the window itself, whatever name and index come with it.
    EXPECT_TRUE(MC::booBuscarControl(&form, "cualquiera", 7, "FORM", c));
    EXPECT_EQ(c, &form);
    // "form" in lower case is a control name, not the window.
    EXPECT_FALSE(MC::booBuscarControl(&form, "cualquiera", -1, "form", c));
    // The variable still pointed to the form; a failed search sets it to null, so callers never
    // keep the control found before.
    EXPECT_EQ(c, nullptr);
    EXPECT_FALSE(MC::booBuscarControl(&form, "txt", 3, "TEXTBOX", c));
    // One message box for each of the two failed searches; the successful ones are silent.
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes()[0].title, "Asignar control");

    MC::AsignarDescripcion(marco, "FRAME", "Datos");
    MC::AsignarDescripcion(suelto, "TEXTBOX", "no");
    MC::AsignarDescripcion(&form, "FORM", "Ventana");
    EXPECT_EQ(marco->title(), "Datos");
    // Giving a caption to a text box is accepted and does nothing, so it cannot overwrite the
    // user's text.
    EXPECT_EQ(suelto->text(), "");
    EXPECT_EQ(form.windowTitle(), "Ventana");

    screens::FormatoControl f;
    f.lngLongitud = 9;
    f.strToolTip = "Ayuda";
    // The alignment may come in lower case, but the kind may not, as the second call below shows.
    MC::InicializarControl(suelto, "TEXTBOX", "der", f);
    EXPECT_EQ(suelto->maxLength(), 9);
    EXPECT_TRUE(suelto->alignment() & Qt::AlignRight);
    EXPECT_EQ(suelto->toolTip(), "Ayuda");
    // A kind in lower case is set up as an unknown one: the tooltip only.
    f.lngLongitud = 3;
    f.strToolTip = "Otra";
    MC::InicializarControl(elemento, "textbox", "CEN", f);
    EXPECT_NE(elemento->maxLength(), 3);
    EXPECT_EQ(elemento->toolTip(), "Otra");
    // 2 is centred and 0 is what an empty text gives; right alignment gives 1, as the amount box
    // shows in the screen test.
    EXPECT_EQ(MC::intAlineacion(" cen "), 2);
    EXPECT_EQ(MC::intAlineacion(""), 0);
}

// Takes a record to the screen, reads the screen into a second record and compares both, then does
// the same with values as a user would type them.
TEST(Transferencia, RoundTripsEveryMemoryType)
{
    platform::ScopedRecordingUi ui;
    Pantalla p;
    common::ColeccionPtr r;
    Coleccion v = p.valores(r);
    p.objetos.AsignarValor("DECLARANTE", "NIF", QString("12345678Z"), *r);
    p.objetos.AsignarValor("DECLARANTE", "IMPORTE", C(123456789), *r);
    p.objetos.AsignarValor("DECLARANTE", "EJERCICIO", QVariant(int32_t(2015)), *r);
    // Stored without leading zeros on purpose: the screen must show it as 01-02-2015.
    p.objetos.AsignarValor("DECLARANTE", "FECHA", QString("1-2-2015"), *r);
    p.objetos.AsignarValor("DECLARANTE", "ACTIVO", true, *r);
    p.objetos.AsignarValor("DECLARANTE", "SINO", QString("N"), *r);
    p.objetos.AsignarValor("DECLARANTE", "PROVINCIA", QVariant(int32_t(70000)), *r);
    p.objetos.AsignarValor("DECLARANTE", "NOMBRE", QString("ZELVORA SL"), *r);

    // Each value is formatted by its binding on the way out, so the amount gains its separators
    // and the code 70000 selects LEJANA.
    ASSERT_TRUE(p.interfaz().booMEM_PAN(&p.form, v, p.objetos, "C"));
    EXPECT_EQ(p.nif->Text(), "12345678Z");
    EXPECT_EQ(p.importe->Text(), "1.234.567,89");
    EXPECT_EQ(p.ejercicio->text(), "2015");
    EXPECT_EQ(p.fecha->text(), "01-02-2015");
    EXPECT_TRUE(p.activo->isChecked());
    EXPECT_FALSE(p.sino->isChecked());
    EXPECT_EQ(p.provincia->currentText(), "LEJANA");
    EXPECT_EQ(p.nombre->text(), "ZELVORA SL");

    // A fresh record, so whatever it holds after the call came from the screen.
    common::ColeccionPtr r2;
    Coleccion v2 = p.valores(r2);
    ASSERT_TRUE(p.interfaz().booPAN_MEM(&p.form, v2, p.objetos, "C"));
    // FECHA is left out because it does not come back as it was: the first record holds "1-2-2015"
    // and the second the full form.
    for (const char* propiedad : {"NIF", "IMPORTE", "EJERCICIO", "ACTIVO", "SINO", "PROVINCIA", "NOMBRE"})
        EXPECT_EQ(r2->item(propiedad), r->item(propiedad)) << propiedad;
    EXPECT_EQ(r2->item("FECHA").toString(), "01-02-2015");
    EXPECT_EQ(r2->item("IMPORTE").value<Currency>(), C(123456789));
    // Checks the type as well as the value: a long must come back as a 32-bit integer, not as the
    // text read from the list.
    EXPECT_EQ(r2->item("PROVINCIA").metaType(), QMetaType::fromType<qint32>());

    // Typed on the screen (screen form), stored (memory form), shown again.
    p.nif->setText(" ñandú'12 ");
    // The point is a thousands separator, so this is twelve thousand odd, shown later as
    // 12.345,00, not twelve with decimals.
    p.importe->setText("12.345");
    // The property is a whole number, so the decimal part is dropped and 2016 is stored.
    p.ejercicio->setText("2016.5");
    // Day first, with a two-digit year: stored as 03-04-2016.
    p.fecha->setText("3/4/16");
    p.activo->setChecked(false);
    p.sino->setChecked(true);
    p.provincia->setCurrentIndex(1);
    ASSERT_TRUE(p.interfaz().booPAN_MEM(&p.form, v2, p.objetos, "C"));
    // Folded, each letter in the case it was typed.
    EXPECT_EQ(r2->item("NIF").toString(), "ñandu 12");
    // A box that admits the apostrophe keeps it; the rest is folded as before.
    p.nif->setProperty("strAdmitidos", QStringLiteral("'"));
    ASSERT_TRUE(p.interfaz().booPAN_MEM(&p.form, v2, p.objetos, "C"));
    EXPECT_EQ(r2->item("NIF").toString(), "ñandu'12");
    // Undone so that the box is back to admitting nothing extra for the rest of the test.
    p.nif->setProperty("strAdmitidos", QString());
    EXPECT_EQ(r2->item("IMPORTE").value<Currency>(), Currency::fromUnits(12345));
    EXPECT_EQ(r2->item("EJERCICIO").toInt(), 2016);
    EXPECT_EQ(r2->item("FECHA").toString(), "03-04-2016");
    EXPECT_EQ(r2->item("ACTIVO").toBool(), false);
    EXPECT_EQ(r2->item("SINO").toString(), "S");
    EXPECT_EQ(r2->item("PROVINCIA").toInt(), 48);
    ASSERT_TRUE(p.interfaz().booMEM_PAN(&p.form, v2, p.objetos, "C"));
    EXPECT_EQ(p.importe->Text(), "12.345,00");
    EXPECT_EQ(p.fecha->text(), "03-04-2016");
    EXPECT_TRUE(ui->boxes().isEmpty()) << prueba::cajas(*ui).join("\n").toStdString();
}

// One bad field does not stop the transfer: the call returns false, but the good fields are
// already in the record. A caller must not take false to mean that nothing changed.
TEST(Transferencia, RefusesValuesItWouldChange)
{
    platform::ScopedRecordingUi ui;
    Pantalla p;
    common::ColeccionPtr r;
    Coleccion v = p.valores(r);
    // Values different from those typed below, so it shows whether a refused field was
    // overwritten.
    p.objetos.AsignarValor("DECLARANTE", "IMPORTE", C(500), *r);
    p.objetos.AsignarValor("DECLARANTE", "FECHA", QString("01-01-2015"), *r);
    // Refused for its sign, since the amount format does not admit one.
    p.importe->setText("-12,50");
    p.fecha->setText("31-02-2015");
    p.nif->setText("A1");
    EXPECT_FALSE(p.interfaz().booPAN_MEM(&p.form, v, p.objetos, "C"));
    // The refused values keep what the record held; the rest is stored.
    EXPECT_EQ(r->item("IMPORTE").value<Currency>(), C(500));
    EXPECT_EQ(r->item("FECHA").toString(), "01-01-2015");
    EXPECT_EQ(r->item("NIF").toString(), "A1");
    const QStringList c = prueba::cajas(*ui);
    ASSERT_EQ(c.size(), 2);
    // The date comes first although the amount was typed first: fields are handled by control
    // name, and txtFecha sorts before txtImporte. The message names the property by its
    // description.
    EXPECT_EQ(c[0], "Transferencia|El valor '31-02-2015' de 'Des FECHA' no es una fecha válida. No se ha guardado.");
    EXPECT_EQ(c[1], "Transferencia|El valor '-12,50' de 'Des IMPORTE' no admite valores negativos. No se ha guardado.");
}

TEST(Transferencia, MissingControlAndGridTexts)
{
    platform::ScopedRecordingUi ui;
    Pantalla p;
    common::ColeccionPtr r;
    Coleccion v = p.valores(r);
    // The control leaves the form when it is deleted, so its binding finds nothing and the form
    // does not delete it again. The pointer must not be used after this.
    delete p.nombre;
    p.nif->setText("B2");
    // The missing label makes the result false, yet txtNif, which comes later in the order, is
    // still read.
    EXPECT_FALSE(p.interfaz().booPAN_MEM(&p.form, v, p.objetos, "C"));
    EXPECT_EQ(r->item("NIF").toString(), "B2");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Asignar control");

    // Grid texts need no window: one text per binding, in binding order
    // (by control name: cbo, chk, lbl, opt, txt...), an empty text keeping
    // its place.
    ui->clear();
    p.objetos.AsignarValor("DECLARANTE", "NOMBRE", QString("X"), *r);
    // Eight bindings joined by seven tabs: province empty, ACTIVO "N", NOMBRE "X", SINO "N", then
    // year, date and amount empty, and NIF "B2".
    EXPECT_EQ(p.interfaz().strMEM_GRID(v, p.objetos, &p.gestor, "C"), "\tN\tX\tN\t\t\t\tB2");
    QStringList lista;
    p.interfaz().MEM_LIST(v, p.objetos, &p.gestor, "C", &lista);
    // The same texts as above, one list element for each column.
    EXPECT_EQ(lista, (QStringList{"", "N", "X", "N", "", "", "", "B2"}));
    // A record missing: every binding fails but keeps its place.
    Coleccion vacio;
    // Eight empty texts still need seven tabs, so the columns of a grid row never shift.
    EXPECT_EQ(p.interfaz().strMEM_GRID(vacio, p.objetos, &p.gestor, "C"), QString(7, '\t'));
    // One box for each binding, not one for the whole record.
    EXPECT_EQ(ui->boxes().size(), 8);
    EXPECT_TRUE(ui->boxes()[0].title == "Transferencia");
}

// Covers the two steps of loading a screen: captions from its definition, then the set-up of each
// bound control from its format and property.
TEST(Pantalla, CaptionsAndSetUpWhenTheScreenLoads)
{
    platform::ScopedRecordingUi ui;
    Pantalla p;
    // Set to the other language so that the change to "E" further down can be seen.
    p.nif->strIdioma = "C";
    auto def = p.gestor.Definiciones().item("F_DECL");
    def->booInicializarPantalla(&p.form, "E", false);
    EXPECT_EQ(p.titulo->text(), "Aitorpena 2015");
    EXPECT_EQ(p.boton->text(), "&Onartu");
    EXPECT_EQ(p.form.windowTitle(), "Aitorleak");
    // Only a capital "E" selects Basque; everything tried here, even "e" and the empty text, gives
    // Spanish.
    for (const char* idioma : {"C", "e", ""}) {
        def->booInicializarPantalla(&p.form, idioma, false);
        EXPECT_EQ(p.titulo->text(), "Declarante 2015");
    }
    EXPECT_TRUE(ui->boxes().isEmpty());

    // Centred on the screen when asked.
    p.form.resize(400, 300);
    def->booInicializarPantalla(&p.form, "C", true);
    const QRect zona = p.form.screen()->geometry();
    // Measured with the window's frame, so it is the whole window that is centred and not just its
    // inside.
    EXPECT_EQ(p.form.frameGeometry().x(), zona.x() + (zona.width() - p.form.frameGeometry().width()) / 2);
    EXPECT_EQ(p.form.frameGeometry().y(), zona.y() + (zona.height() - p.form.frameGeometry().height()) / 2);

    // The screen is found whatever the case of its name.
    p.gestor.InicializarInterfaz(&p.form, p.objetos, "f_decl", "E");
    EXPECT_EQ(p.nif->strIdioma, "E");
    EXPECT_EQ(p.nif->lngMaxLength, 9);
    EXPECT_EQ(p.nif->strFormato, "TEXTO");
    EXPECT_TRUE(p.nif->booMayusculas);
    EXPECT_FALSE(p.nif->booCualquierCaracter);
    EXPECT_TRUE(p.nif->booDigitos);
    EXPECT_EQ(p.nif->intAlineacion, 2);
    EXPECT_EQ(p.nif->strToolTipText, "Aitorlearen IFZ");
    // The box admits more characters than the property's 12 digits; the digit limit is kept apart,
    // in lngNumeroMaximoDigitos.
    EXPECT_EQ(p.importe->lngMaxLength, 21);
    EXPECT_EQ(p.importe->lngDecimales, 2);
    EXPECT_EQ(p.importe->lngNumeroMaximoDigitos, 12);
    EXPECT_FALSE(p.importe->booSigno);
    EXPECT_EQ(p.importe->intAlineacion, 1);
    EXPECT_EQ(p.ejercicio->maxLength(), 4);
    EXPECT_EQ(p.fecha->maxLength(), 10);
    // No Basque description was given for this property, so the tooltip shows the default one.
    EXPECT_EQ(p.provincia->toolTip(), "Desk PROVINCIA");
    EXPECT_TRUE(ui->boxes().isEmpty()) << prueba::cajas(*ui).join("\n").toStdString();

    // An unknown screen is reported once and does not throw.
    p.gestor.InicializarInterfaz(&p.form, p.objetos, "F_NADA", "C");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Inicializar Interfaz");
}

// Each operation names a field by object and property, and the manager finds its control through
// the screen's bindings. The steps build on one another, so their order matters.
TEST(Pantalla, FieldOperations)
{
    platform::ScopedRecordingUi ui;
    Pantalla p;
    p.gestor.DesHabilitar("declarante", "nif", &p.form, "F_DECL");
    EXPECT_FALSE(p.nif->Enabled());
    // A disabled box changes its background and also leaves the tab order; enabling it must undo
    // both.
    EXPECT_EQ(p.nif->lngBackColor, 0xC0FFFF);
    EXPECT_FALSE(p.nif->focusPolicy() & Qt::TabFocus);
    p.gestor.Habilitar("DECLARANTE", "NIF", &p.form, "F_DECL");
    EXPECT_TRUE(p.nif->Enabled());
    EXPECT_EQ(p.nif->lngBackColor, 0xFFFFFF);
    EXPECT_TRUE(p.nif->focusPolicy() & Qt::TabFocus);
    // The last argument picks the other background for a disabled box.
    p.gestor.DesHabilitar("DECLARANTE", "NIF", &p.form, "F_DECL", true);
    EXPECT_EQ(p.nif->lngBackColor, 0xCCFFCC);

    // Kept to show that an ordinary line edit, unlike the custom text box, is disabled without
    // being recoloured.
    const QPalette antes = p.ejercicio->palette();
    p.gestor.DesHabilitar("DECLARANTE", "EJERCICIO", &p.form, "F_DECL");
    EXPECT_FALSE(p.ejercicio->isEnabled());
    EXPECT_FALSE(p.ejercicio->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(p.ejercicio->palette(), antes);

    p.gestor.EnviarValor("DECLARANTE", "NIF", QString("  X1  "), &p.form, "F_DECL");
    // The custom text box gets the value trimmed, while the plain line edit below gets it with its
    // blanks.
    EXPECT_EQ(p.nif->Text(), "X1");
    p.gestor.EnviarValor("DECLARANTE", "EJERCICIO", QString(" 7 "), &p.form, "F_DECL");
    EXPECT_EQ(p.ejercicio->text(), " 7 ");
    p.nombre->setText("algo");
    p.gestor.Vaciar("DECLARANTE", "NOMBRE", &p.form, "F_DECL");
    EXPECT_EQ(p.nombre->text(), "");
    p.activo->setChecked(true);
    p.gestor.Vaciar("DECLARANTE", "ACTIVO", &p.form, "F_DECL");
    // Emptying applies to controls that hold text; a check box keeps its tick.
    EXPECT_TRUE(p.activo->isChecked());
    // The field was disabled above and the form is not shown, so it cannot take the focus; asking
    // for it must still raise no box.
    p.gestor.Enfocar("DECLARANTE", "EJERCICIO", &p.form, "F_DECL");
    EXPECT_TRUE(ui->boxes().isEmpty());

    QObject* c = nullptr;
    EXPECT_TRUE(p.gestor.booObtenerReferenciaControl(&p.form, "f_decl", "Declarante", "Importe", c));
    EXPECT_EQ(c, p.importe);
    // Here the screen exists but has no such property; in the next call the screen itself is
    // unknown. Each failure has its own message title.
    EXPECT_FALSE(p.gestor.booObtenerReferenciaControl(&p.form, "F_DECL", "DECLARANTE", "OTRA", c));
    EXPECT_FALSE(p.gestor.booObtenerReferenciaControl(&p.form, "F_NO", "DECLARANTE", "NIF", c));
    // The successful search had left the amount box in it, so a failure must clear it.
    EXPECT_EQ(c, nullptr);
    const QStringList cajas = prueba::cajas(*ui);
    ASSERT_EQ(cajas.size(), 2);
    EXPECT_TRUE(cajas[0].startsWith("Obtener Control|"));
    EXPECT_TRUE(cajas[1].startsWith("Obtener Referencia de Control|"));
}
