// The import manager's set-up and the wizard's frame driven offscreen: the
// checks of step 0, the remembered settings, the confirmation on closing,
// the add-or-replace choice and the wait of MostrarVentana.

#include "PruebasImportacion.h"

#include "platform/Profile.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using importacion::F_IMPORTAR;
using platform::MsgResult;

// The framework builds a new fixture for each test, so every test starts with its own folder,
// recorded boxes, importer and manager, and def.mdb already stands in the folder when the test
// body begins.
class Asistente : public ::testing::Test, protected prueba::EntornoImportacion {
protected:
    void SetUp() override { gestor = nuevoGestor(); }
};

TEST_F(Asistente, GestorCargaEntidadesFormatosYListas)
{
    // Fatal, because the dereferences below need both entities. Positions count from 1, and each
    // element is itself a pointer, hence the double star.
    ASSERT_EQ(gestor->colEntidades.count(), 2);
    const importacion::clsEntidad& a = **gestor->colEntidades.findAt(1);
    const importacion::clsEntidad& b = **gestor->colEntidades.findAt(2);
    // ORDEN decides; names, parents and record types trimmed, upper case.
    EXPECT_EQ(a.strNombre, "A");
    EXPECT_EQ(b.strNombre, "B");
    EXPECT_EQ(b.strPadre, "A");
    EXPECT_EQ(b.strTipoRegistro, "B");
    EXPECT_TRUE(a.booComprobarExistencia());
    EXPECT_FALSE(b.booComprobarExistencia());
    EXPECT_EQ(b.colEntidadesDependientes, QStringList({"A"}));
    // The lookup trims and upper-cases its argument and gives the position from 1, which leaves 0
    // for an unknown name.
    EXPECT_EQ(gestor->lngNumeroEntidad(" b "), 2);
    EXPECT_EQ(gestor->lngNumeroEntidad("Z"), 0);
    EXPECT_EQ(gestor->objArbolErrores().strModelo, "");
    EXPECT_EQ(gestor->strParametroIni("Fichero"), "");
    // With no wizard open the question gives 0; MostrarVentanaEsperaAQueSeCierre covers the answer
    // with one open.
    EXPECT_EQ(gestor->PreguntaSiNo("?"), 0);

    // A second format or list under a name in use fails and keeps the first.
    const QString def = dir.file("def.mdb");
    // nuevoGestor registered "fmt", so " FMT " collides only if names are compared without case or
    // outer spaces.
    EXPECT_FALSE(gestor->booAgregarFormato(" FMT ", def, "FMT", "Otro", false, QString()));
    ASSERT_EQ(gestor->colFormatosImportacion.count(), 1);
    EXPECT_EQ((*gestor->colFormatosImportacion.findAt(1))->strDescripcion, "Formato");
    EXPECT_TRUE(gestor->booAgregarListaSQL("SELECT ENTIDAD FROM IMPORTACION_ENTIDADES", def, "Lista"));
    EXPECT_FALSE(gestor->booAgregarListaCOL(common::newColeccion(), " lista "));
    // A query the reader cannot run registers nothing and is no failure.
    EXPECT_TRUE(gestor->booAgregarListaSQL("SELECT * FROM NO_EXISTE", def, "OTRA"));
    EXPECT_EQ(gestor->colListas.count(), 1);
    EXPECT_EQ((*gestor->colListas.findAt(1))->count(), 2);
    // The boxes quote the name as the caller wrote it, spaces included, and not the trimmed form
    // used for comparing.
    EXPECT_TRUE(ui->boxTexts().contains("Error al agregar la lista ' lista '"));
    EXPECT_TRUE(ui->boxTexts().contains("Error al agregar el formato 'Otro' -  FMT .->FMT"));
}

TEST_F(Asistente, InicializarFallaSinMensajesYLimitaLasEntidades)
{
    importacion::clsGesImportacion g;
    g.strModelo = "180";
    EXPECT_FALSE(g.booInicializar(dir.file("no-existe.mdb")));
    // The model was set before the call, so an empty value here shows that a failed initialisation
    // does not pass it on to the error tree.
    EXPECT_EQ(g.objArbolErrores().strModelo, "");
    EXPECT_FALSE(g.booInicializar(crearDefiniciones(false)));
    EXPECT_EQ(g.colEntidades.count(), 0);

    // Basque texts only for "E"; 100 entities do not fit the counter rows.
    platform::sql::Database db;
    // Replaces the database without messages made just above, since both calls write def.mdb.
    const QString def = crearDefiniciones();
    ASSERT_TRUE(db.open(def));
    ASSERT_TRUE(db.exec("BEGIN"));
    // Adds X3 to X100, 98 rows beside A and b, which makes 100 and so exactly one too many. The
    // number also fills ORDEN, so X100 sorts last and is the one left out.
    for (int i = 3; i <= 100; ++i)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO IMPORTACION_ENTIDADES SELECT 'X%1', DES_CAS, DES_EUS, "
                                           "DES_PLURAL_CAS, DES_PLURAL_EUS, 'A', '', '', '', '', 'X', '', '', '-', '', "
                                           "'', '', '-', '', '', '', NULL, %1 FROM IMPORTACION_ENTIDADES WHERE "
                                           "ENTIDAD = 'A'")
                                .arg(i)));
    ASSERT_TRUE(db.exec("COMMIT"));
    db.close();
    // The language code is compared with its case: "e" gets the Spanish texts.
    for (const char* idioma : {"E", "e"}) {
        importacion::clsGesImportacion h;
        h.strIdioma = idioma;
        ui->clear();
        // Exceeding the limit makes the call fail, yet the first 99 entities stay loaded.
        EXPECT_FALSE(h.booInicializar(def));
        EXPECT_EQ(h.colEntidades.count(), importacion::kMaximoEntidades);
        EXPECT_EQ((*h.colEntidades.findAt(1))->strDescripcionPlural, QString(idioma) == "E" ? "E-Padres" : "Padres");
        EXPECT_EQ(ui->boxTexts(), QStringList({"No se pueden importar más de 99 entidades: la entidad 'X100' y las "
                                               "siguientes no se cargan."}));
    }
}

TEST_F(Asistente, ComprobacionesDelPaso0YAjustesRecordados)
{
    const QString fichero = this->fichero("AUNO  \r\n");
    // Settings are stored as list positions: 1 selects ASCII, while 4 lies beyond the single
    // registered format and falls back to the first.
    platform::profile::writeString(gestor->StrFicheroINI, "Importacion", "Juego Caracteres", "1");
    platform::profile::writeString(gestor->StrFicheroINI, "Importacion", "Formato Importacion", "4");
    {
        F_IMPORTAR f(*gestor, "C");
        EXPECT_EQ(f.windowTitle(), "M_CAPTION");
        EXPECT_EQ(f.cboJuego()->currentText(), "ASCII");
        EXPECT_EQ(f.cboFormato()->currentIndex(), 0);
        EXPECT_EQ(f.lblFrase(3)->text(), "F4");
        const struct {
            const char* texto;
            const char* mensaje;
        } casos[] = {{"  ", "M_ERROR_FALTA_FICHERO"}, {"/no/existe.txt", "M_ERROR_FICHERO_NO_ENCONTRADO"}};
        // A name of blanks counts as no file, and each refusal must show exactly one box and stay
        // on step 0.
        for (const auto& c : casos) {
            ui->clear();
            f.txtFichero()->setText(c.texto);
            f.cmd(1)->click();
            EXPECT_EQ(f.intPaso(), 0);
            ASSERT_EQ(ui->boxes().size(), 1);
            EXPECT_EQ(ui->boxes()[0].text, c.mensaje);
            EXPECT_EQ(ui->boxes()[0].title, "M_CAPTION");
        }
        // A cancelled file dialog changes nothing; a chosen file is kept.
        f.cmdBuscar()->click();
        EXPECT_EQ(f.txtFichero()->text(), "/no/existe.txt");
        ui->queueFile(fichero);
        f.cmdBuscar()->click();
        EXPECT_EQ(f.txtFichero()->text(), fichero);
        EXPECT_EQ(ui->calls().last().dialog.filter, "M_TODOS|*.*|M_TEXTO|*.txt");
        // Moves away from the stored 1, so that the 0 read after the block can only have come from
        // this wizard.
        f.cboJuego()->setCurrentIndex(0);
    }
    EXPECT_EQ(gestor->strParametroIni("Fichero"), fichero);
    EXPECT_EQ(gestor->strParametroIni("Juego Caracteres"), "0");
    // Not a number: the next wizard, which shares this settings file, must fall back to ANSI.
    platform::profile::writeString(gestor->StrFicheroINI, "Importacion", "Juego Caracteres", "x");

    // No format registered.
    importacion::clsGesImportacion sinFormatos;
    sinFormatos.StrFicheroINI = gestor->StrFicheroINI;
    ASSERT_TRUE(sinFormatos.booInicializar(dir.file("def.mdb")));
    F_IMPORTAR f(sinFormatos, "C");
    EXPECT_EQ(f.cboJuego()->currentText(), "ANSI");
    ui->clear();
    // The exact list also shows that a missing format stops the step with a single message.
    f.cmd(1)->click();
    EXPECT_EQ(ui->boxTexts(), QStringList({"M_SELECCIONAR_FORMATO"}));
    EXPECT_EQ(f.intPaso(), 0);
}

// Each round opens a new wizard and presses next as many times as the step it wants. The one
// record does not exist yet, so step 2 asks for no choice and three presses reach step 3.
TEST_F(Asistente, SalirPideConfirmacionSoloEnLosPasos1Y2)
{
    const QString fichero = this->fichero("AUNO  \r\n");
    for (int paso = 0; paso <= 3; ++paso) {
        SCOPED_TRACE(paso);
        F_IMPORTAR f(*gestor, "C");
        f.show();
        f.txtFichero()->setText(fichero);
        for (int i = 0; i < paso; ++i) f.cmd(1)->click();
        ASSERT_EQ(f.intPaso(), paso);
        ui->clear();
        const bool pregunta = paso == 1 || paso == 2;
        // Steps 1 and 2 are left twice: No must keep the wizard open, then Yes, taken by the
        // shared click below, closes it. That makes two boxes, against none on steps 0 and 3.
        if (pregunta) {
            ui->queueAnswer(MsgResult::No);
            f.cmd(2)->click();
            EXPECT_TRUE(f.booActivo());
            ASSERT_EQ(ui->boxes().size(), 1);
            EXPECT_EQ(ui->boxes()[0].text, "M_CONFIRMAR");
            EXPECT_EQ(ui->boxes()[0].buttons, platform::MsgButtons::YesNo);
            ui->queueAnswer(MsgResult::Yes);
        }
        f.cmd(2)->click();
        EXPECT_FALSE(f.booActivo());
        EXPECT_EQ(ui->boxes().size(), pregunta ? 2 : 0);
    }
}

// Runs each case through the whole wizard. Only a record with the text EXIST makes the importer
// report existing data, and that is what enables the choice at step 2.
TEST_F(Asistente, AnadirOReemplazar)
{
    const struct {
        const char* caso;
        QByteArray fichero;
        bool opt0;          // BooHabilitarOpt0
        int eleccion;       // -1 none
        bool pideEleccion;  // step 2 refuses to go on without a choice
        bool reemplazar;
    } casos[] = {
        {"sin existentes", "AUNO  \r\nBDOS  \r\n", true, -1, false, false},
        {"sin existentes, la opcion no cuenta", "AUNO  \r\n", true, 1, false, false},
        {"existentes, anadir", "AEXIST\r\nBDOS  \r\n", true, 0, true, false},
        {"existentes, reemplazar", "AEXIST\r\nBDOS  \r\n", false, 1, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The importer outlives the cases, so calls left from the previous one would be checked
        // against the wrong expectation.
        imp.importados.clear();
        gestor->BooHabilitarOpt0 = c.opt0;
        F_IMPORTAR f(*gestor, "C");
        comprobar(f, fichero(c.fichero));
        f.cmd(1)->click();
        ASSERT_EQ(f.intPaso(), 2);
        EXPECT_EQ(f.cmd(1)->text(), "M_IMPORTAR");
        // Replacing needs only existing data; adding also needs BooHabilitarOpt0. Neither is
        // preselected, so the user has to decide.
        EXPECT_EQ(f.opt(1)->isEnabled(), f.booExistenDatos());
        EXPECT_EQ(f.opt(0)->isEnabled(), f.booExistenDatos() && c.opt0);
        EXPECT_FALSE(f.opt(0)->isChecked() || f.opt(1)->isChecked());
        if (c.pideEleccion) {
            ui->clear();
            f.cmd(1)->click();
            EXPECT_EQ(ui->boxTexts(), QStringList({"M_ERROR_SELECCION"}));
            EXPECT_EQ(f.intPaso(), 2);
            // Back to the counts and forward again: the choice starts empty.
            f.opt(1)->setChecked(true);
            f.cmd(0)->click();
            EXPECT_EQ(f.intPaso(), 1);
            f.cmd(1)->click();
            EXPECT_FALSE(f.opt(1)->isChecked());
        }
        // setChecked works on a disabled button too. The second case uses this: opt(1) is checked
        // with no existing data, and the records must still arrive with reemplazar false.
        if (c.eleccion >= 0) f.opt(c.eleccion)->setChecked(true);
        f.cmd(1)->click();
        ASSERT_EQ(f.intPaso(), 3);
        // Without this the loop below would pass on an empty list.
        ASSERT_FALSE(imp.importados.isEmpty());
        // The choice holds for the whole file: in the last case B receives true as well, although
        // only A was reported as existing.
        for (const auto& l : imp.importados) EXPECT_EQ(l.reemplazar, c.reemplazar);
        EXPECT_EQ(f.lbl9()->text(), "M_FINAL_IMPORTACION");
        EXPECT_FALSE(f.cmd(0)->isEnabled());
        EXPECT_FALSE(f.cmd(1)->isEnabled());
        EXPECT_TRUE(f.cmd(2)->isEnabled());
    }
}

// MostrarVentana returns only once the wizard is closed, so the test acts from a timer that fires
// inside that wait.
TEST_F(Asistente, MostrarVentanaEsperaAQueSeCierre)
{
    bool visto = false;
    // Looks for the shown wizard until it is there, then leaves it.
    QTimer reloj;
    reloj.setInterval(10);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        // The timer may fire before the wizard is visible, so it keeps looking; visto makes sure
        // that the wizard is handled once.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<F_IMPORTAR*>(w); f && f->isVisible() && !visto) {
                visto = true;
                reloj.stop();
                // Uses up the Yes queued before the wait and gives 6. Leaving from step 0 asks
                // nothing, so the next click needs no answer of its own.
                EXPECT_EQ(gestor->PreguntaSiNo("?"), 6);
                f->cmd(2)->click();
            }
    });
    reloj.start();
    // Queued beforehand, because the code after MostrarVentana does not run until the wizard has
    // gone.
    ui->queueAnswer(MsgResult::Yes);
    gestor->MostrarVentana();
    EXPECT_TRUE(visto);
    // Once the wizard has closed the manager no longer asks through it, and the result is 0 again.
    EXPECT_EQ(gestor->PreguntaSiNo("?"), 0);
}

} // namespace
