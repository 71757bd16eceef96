// The application settings dialog: what it shows for the INI file's values,
// what accepting writes (read back by Python's configparser) or refuses,
// the backup archive's delete button, the header and the folder chooser.

#include "updates/F_APP_PARAM.h"
#include "updates/F_ESC_CARPETA.h"
#include "updates/clsGesParamApp.h"

#include "common/BFG_FINI.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using updates::clsGesParamApp;
using updates::F_APP_PARAM;

// Opens the settings dialog on an INI file written for each case, works its controls while it is
// shown, and checks the boxes and what is left on disk. abrir() does this through a static hook
// that takes the place of the dialog's own event loop, so a test's function runs while the window
// exists. Whether the window is still visible afterwards tells a refused acceptance from a
// completed one. The folder chooser has a similar hook. Saved values are mostly read back with
// Python, so the program's own INI code does not check itself.
void escribir(const QString& ruta, const QByteArray& datos)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

// The five keys that the dialog writes, as configparser reads them
// ("<no>" for a missing key).
QStringList leerConConfigparser(const QString& ini)
{
    QProcess p;
    // optionxform keeps the case of the keys, which configparser would otherwise lower, so a key
    // written in another case reads as <no>. Without interpolation a % in a path is read as it
    // stands.
    p.start("/usr/bin/python3", {"-c",
                                 "import configparser, sys\n"
                                 "c = configparser.ConfigParser(interpolation=None)\n"
                                 "c.optionxform = str\n"
                                 "c.read(sys.argv[1], encoding='cp1252')\n"
                                 "for s, k in (('Actualizacion', 'Automatica'), ('Actualizacion', 'Periodo'),\n"
                                 "             ('Instalacion', 'TipoInstalacion'), ('Instalacion', 'CarpetaRed'),\n"
                                 "             ('AKV', 'Activa')):\n"
                                 "    print(c.get(s, k, fallback='<no>'))\n",
                                 ini});
    if (!p.waitForFinished(30000)) return {"python3 no termina"};
    QStringList lineas = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    // The text after the last line break is one empty piece too many. Just that one goes, since an
    // empty last value is a real answer.
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    return lineas;
}

class Parametros : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath("programa/TRV180_2015.INI");
        trabajo = dir.filePath("trabajo");
        red = dir.filePath("red");
        exe = dir.filePath("programa/TRV180_2015");
        // The header shows this file's name and date, so it has to exist.
        escribir(exe, "programa");
        escribir(trabajo + "/TRV180W15.MDB", "");
        // A network folder counts as an installation when it holds both databases, the W and the N
        // one.
        escribir(red + "/TRV180W15.MDB", "");
        escribir(red + "/TRV180N15.MDB", "");
    }
    void TearDown() override { clsGesParamApp::fnMostrarDialogo() = [](F_APP_PARAM& w) { w.exec(); }; }
    // Opens the dialog from the host; `accion` works on it while it is open.
    void abrir(const std::function<void(F_APP_PARAM&)>& accion, const QString& idioma = "C", bool akv = true,
               int revision = 0)
    {
        // The hook keeps references to this call's arguments, so it must not run after abrir()
        // returns; the next abrir() or TearDown replaces it.
        clsGesParamApp::fnMostrarDialogo() = [&](F_APP_PARAM& w) {
            w.show();
            accion(w);
            // Read here, while the dialog still exists. True means that nothing closed it, as when
            // accepting was refused.
            abierta = w.isVisible();
        };
        clsGesParamApp().Gestionar(idioma, ini, trabajo + "/TRV180W15.MDB", trabajo + "/TRV180N15.MDB", exe, 2, 1,
                                   revision, akv);
    }

    QTemporaryDir dir;
    QString ini, trabajo, red, exe;
    platform::ScopedRecordingUi ui;
    bool abierta = false;
};

TEST_F(Parametros, ValoresDelIniYLoQueSeGuarda)
{
    const QString cambios = "Para que tengan efecto los cambios, debe reiniciar la aplicación";
    struct Caso {
        const char* nombre;
        QByteArray ini;
        std::function<void(F_APP_PARAM&, Parametros&)> accion;  // before accepting
        QString caja;                                           // the box after accepting
        QStringList guardado;                                   // empty: the file is not written
    };
    // `guardado` lists Automatica, Periodo, TipoInstalacion, CarpetaRed and Activa in that order.
    // Accepting writes all five, so a key absent from the INI comes back empty or with its
    // default, not as <no>. Automatica counts as on just for a single S in either case: " s " is
    // on, but SI is off, and its Periodo=5 is then saved as empty.
    const Caso casos[] = {
        {"activa en minusculas, sin periodo",
         "[Actualizacion]\r\nAutomatica= s \r\n",
         [](F_APP_PARAM& w, Parametros&) {
             EXPECT_TRUE(w.optComprobar(0)->isChecked());
             EXPECT_FALSE(w.txtIntervalo()->isEnabled());
         },
         cambios, {"S", "", "LOCAL", "", "N"}},
        {"valor largo cuenta como apagada", "[Actualizacion]\r\nAutomatica=SI\r\nPeriodo=5\r\n",
         [](F_APP_PARAM& w, Parametros&) { EXPECT_TRUE(w.optComprobar(2)->isChecked()); }, cambios,
         {"N", "", "LOCAL", "", "N"}},
        {"periodo sin numero", "[Actualizacion]\r\nAutomatica=S\r\nPeriodo=abc\r\n",
         [](F_APP_PARAM& w, Parametros&) { EXPECT_TRUE(w.optComprobar(0)->isChecked()); }, cambios,
         {"S", "", "LOCAL", "", "N"}},
        {"cada 7 dias", "[Actualizacion]\r\nAutomatica=S\r\nPeriodo=7\r\n",
         [](F_APP_PARAM& w, Parametros&) {
             // A period above zero selects the second option and enables the interval box.
             EXPECT_TRUE(w.optComprobar(1)->isChecked());
             EXPECT_EQ(w.txtIntervalo()->text(), QString("7"));
             EXPECT_TRUE(w.txtIntervalo()->isEnabled());
         },
         cambios, {"S", "7", "LOCAL", "", "N"}},
        {"periodo negativo no se acepta", "[Actualizacion]\r\nAutomatica=S\r\nPeriodo=-5\r\n",
         [](F_APP_PARAM& w, Parametros&) {
             EXPECT_EQ(w.txtIntervalo()->text(), QString("-5"));
             // Goes to another page first, so the interval is refused although its page is not the
             // one in view.
             w.lblOpcion_Click(3);
         },
         "Debe introducir un número de días superior a Cero", {}},
        {"intervalo 0 tecleado se vacia", "[Actualizacion]\r\nAutomatica=N\r\n",
         [](F_APP_PARAM& w, Parametros&) {
             w.optComprobar(1)->click();
             w.txtIntervalo()->setText("0");
             // Leaving the box tidies the number: 0 becomes empty and 07 becomes 7. The last 0 is
             // set without leaving the box, so accepting has to do its own check.
             w.txtIntervalo_LostFocus();
             EXPECT_EQ(w.txtIntervalo()->text(), QString());
             w.txtIntervalo()->setText("07");
             w.txtIntervalo_LostFocus();
             EXPECT_EQ(w.txtIntervalo()->text(), QString("7"));
             w.txtIntervalo()->setText("0");
         },
         "Debe introducir un número de días superior a Cero", {}},
        {"nunca", "[Actualizacion]\r\nAutomatica=S\r\nPeriodo=3\r\n",
         [](F_APP_PARAM& w, Parametros&) { w.optComprobar(2)->click(); }, cambios, {"N", "", "LOCAL", "", "N"}},
        {"red en minusculas con carpeta completa", "",
         [](F_APP_PARAM& w, Parametros& t) {
             EXPECT_TRUE(w.optTipoInstalacion(1)->isChecked());
             EXPECT_TRUE(w.cmdCarpetaRed()->isEnabled());
             // The blanks around the path are dropped on saving.
             w.txtCarpetaRed()->setText("  " + t.red + "  ");
         },
         cambios, {"N", "", "RED", red, "S"}},
        {"red con una sola base de datos", "",
         [](F_APP_PARAM& w, Parametros& t) {
             // SetUp runs once for the whole table, so this file stays missing for the cases
             // below. A case that needs the complete network folder must come before this one.
             QFile::remove(t.red + "/TRV180N15.MDB");
             w.txtCarpetaRed()->setText(t.red);
         },
         "La carpeta de Red seleccionada no contiene una instalación en Red\r\n\r\n"
         "No se han encontrado los archivos necesarios\r\n\r\n",
         {}},
        {"red sin carpeta", "[Instalacion]\r\nTipoInstalacion=RED\r\n", [](F_APP_PARAM&, Parametros&) {},
         "Debe indicar la carpeta de Red de Instalación de la aplicación", {}},
        {"red con carpeta que no existe", "[Instalacion]\r\nTipoInstalacion=RED\r\nCarpetaRed=/no/existe\r\n",
         [](F_APP_PARAM&, Parametros&) {}, "No se encuentra la carpeta de Red", {}},
        {"local con carpeta que no existe", "[Instalacion]\r\nTipoInstalacion=OTRA\r\nCarpetaRed=/no/existe\r\n",
         [](F_APP_PARAM& w, Parametros&) {
             // An unknown type such as OTRA is taken as LOCAL. The network folder is then neither
             // checked nor lost: /no/existe is shown in a disabled box and saved again.
             EXPECT_TRUE(w.optTipoInstalacion(0)->isChecked());
             EXPECT_FALSE(w.txtCarpetaRed()->isEnabled());
             EXPECT_EQ(w.txtCarpetaRed()->text(), QString("/no/existe"));
         },
         cambios, {"N", "", "LOCAL", "/no/existe", "N"}},
        {"copia automatica marcada", "[AKV]\r\nActiva=s\r\n",
         [](F_APP_PARAM& w, Parametros&) {
             EXPECT_TRUE(w.chkAKV()->isChecked());
             w.chkAKV()->setChecked(false);
         },
         cambios, {"N", "", "LOCAL", "", "N"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(ini);
        QByteArray texto = c.ini;
        // An empty INI text in the table stands for this one and not for an empty file.
        if (texto.isEmpty())  // the network cases start from the network folder
            texto = platform::encode("[Instalacion]\r\nTipoInstalacion=red\r\nCarpetaRed=" + red + "\r\n[AKV]\r\nActiva=S\r\n");
        escribir(ini, texto);
        ui->clear();
        abrir([&](F_APP_PARAM& w) {
            c.accion(w, *this);
            w.cmd_Click(0);
        });
        // One box in either case: the notice to restart after saving, or the reason for refusing.
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_TRUE(ui->boxTexts().first().startsWith(c.caja)) << ui->boxTexts().first().toStdString();
        EXPECT_EQ(ui->boxes().first().title, QString("Configuración de la aplicación"));
        if (c.guardado.isEmpty()) {
            EXPECT_TRUE(abierta);
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // A refusal leaves the file unchanged byte for byte, so nothing is written before the
            // checks have passed.
            EXPECT_EQ(f.readAll(), texto);
        } else {
            EXPECT_FALSE(abierta);
            EXPECT_EQ(ui->boxes().first().icon, platform::MsgIcon::Exclamation);
            EXPECT_EQ(leerConConfigparser(ini), c.guardado);
        }
    }
}

TEST_F(Parametros, PaginaQueFallaYCancelar)
{
    // Two faults at once, a negative period on page 0 and a network installation without a folder
    // on page 1, to show which is reported first and where the dialog goes.
    escribir(ini, "[Actualizacion]\r\nAutomatica=S\r\nPeriodo=-5\r\n[Instalacion]\r\nTipoInstalacion=RED\r\n");
    int pagina = -1;
    QString descripcion;
    abrir([&](F_APP_PARAM& w) {
        EXPECT_EQ(w.intApartado(), 0);
        w.lblOpcion_Click(3);
        EXPECT_EQ(w.lblArchivoConfiguracion()->text(), ini);
        w.cmd_Click(0);
        // The dialog was on page 3; the refusal brings it back to the page with the bad value.
        pagina = w.intApartado();
        descripcion = w.lblDescripcion()->text();
        w.txtIntervalo()->setText("4");
        w.cmd_Click(0);  // now the network folder fails, on page 1
        EXPECT_EQ(w.intApartado(), 1);
        w.cmd_Click(1);
    });
    EXPECT_EQ(pagina, 0);
    EXPECT_TRUE(descripcion.startsWith("Permite configurar el programa para que busque actualizaciones"));
    EXPECT_FALSE(abierta);
    // One box for each refused acceptance; cancelling adds none.
    EXPECT_EQ(ui->boxes().size(), 2);
    // The 4 typed before cancelling is not saved, and the two keys missing from the file are still
    // missing.
    EXPECT_EQ(leerConConfigparser(ini), QStringList({"S", "-5", "RED", "<no>", "<no>"}));
}

TEST_F(Parametros, CabeceraIdiomaYCopiaDeshabilitada)
{
    escribir(ini, "[AKV]\r\nActiva=S\r\n");
    QString cabecera, titulo, boton, opcion;
    // Starts as true, so the check below fails if the function never runs.
    bool paginaCopia = true;
    abrir(
        [&](F_APP_PARAM& w) {
            cabecera = w.lblAplicacion()->text();
            titulo = w.windowTitle();
            boton = w.cmd(1)->text();
            opcion = w.lblOpcion(1)->text();
            // The backup is disabled in this call (the false passed to abrir), so its page cannot
            // be opened.
            w.lblOpcion_Click(2);
            paginaCopia = w.intApartado() == 2;
            w.cmd_Click(0);
        },
        "E", false, 3);
    // File name, then its date and the version: 2 and 1 are fixed in abrir() and 3 is the revision
    // passed here.
    EXPECT_EQ(cabecera, "TRV180_2015\n" + QFileInfo(exe).lastModified().toString("dd/MM/yyyy") + "     v2.1.3");
    EXPECT_EQ(titulo, QString("Aplikazioaren konfigurazioa"));
    EXPECT_EQ(boton, QString("&Utzi"));
    EXPECT_EQ(opcion, QString("Aplikazioaren instalazio-mota"));
    EXPECT_FALSE(paginaCopia);
    EXPECT_EQ(ui->boxTexts(), QStringList({"Aldaketek eragina izan dezaten, aplikazioa berrabiarazi behar duzu "}));
    // Disabling the backup page does not switch the setting off.
    EXPECT_EQ(leerConConfigparser(ini).last(), QString("S"));  // written back as read

    // Without the program file there is no date to show, and the whole header stays empty, name
    // and version included.
    QFile::remove(exe);
    abrir([&](F_APP_PARAM& w) {
        cabecera = w.lblAplicacion()->text();
        w.cmd_Click(1);
    });
    EXPECT_TRUE(cabecera.isEmpty());
}

TEST_F(Parametros, BorrarElArchivoDeCopias)
{
    const QString akv = trabajo + "/TRV180_2015.AKV";
    const QString otro = dir.filePath("programa/OTRO.DAT");
    struct Caso {
        const char* nombre;
        QString archivoAKV;
        bool existe;
        QList<platform::MsgResult> respuestas;
        QStringList cajas;
        bool borrado;
    };
    const QString pregunta = "¿Desea eliminar el archivo de copia de seguridad automática?";
    const QString yaEliminado = "El archivo ya está eliminado";
    // An empty key does nothing, and a file already gone gives the notice without asking. After a
    // Yes, the same notice follows the question. The path with .. and . in it leads to the work
    // folder's archive, so paths are compared by place and not by text. For OTRO.DAT a Yes is
    // ready, but no question may appear.
    const Caso casos[] = {
        {"sin clave", "", true, {}, {}, false},
        {"no existe", akv, false, {}, {yaEliminado}, false},
        {"se borra", akv, true, {platform::MsgResult::Yes}, {pregunta, yaEliminado}, true},
        {"no se borra", akv, true, {platform::MsgResult::No}, {pregunta}, false},
        // Only the work folder's own archive: whatever else the INI names stays.
        {"otro fichero", otro, true, {platform::MsgResult::Yes}, {}, false},
        {"otro camino al mismo sitio", trabajo + "/../trabajo/./TRV180_2015.AKV", true, {platform::MsgResult::Yes},
         {pregunta, yaEliminado}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(ini);
        escribir(ini, platform::encode("[AKV]\r\nArchivoAKV=" + c.archivoAKV + "\r\n"));
        // The file to watch on disk is the archive, also when the INI has no path or writes it in
        // a roundabout way; just the OTRO.DAT case watches another.
        const QString fichero = c.archivoAKV == otro ? otro : akv;
        QFile::remove(fichero);
        if (c.existe) escribir(fichero, "copias");
        ui->clear();
        for (auto r : c.respuestas) ui->queueAnswer(r);
        abrir([](F_APP_PARAM& w) {
            // The deletion happens at the click, so cancelling the dialog afterwards does not
            // bring the file back.
            w.cmdAKV_Click();
            w.cmd_Click(1);
        });
        EXPECT_EQ(ui->boxTexts(), c.cajas);
        // It must be there if it was created and the case does not delete it. In "no existe" it
        // was never created, so false is expected.
        EXPECT_EQ(QFile::exists(fichero), c.existe && !c.borrado);
    }
}

TEST_F(Parametros, ElegirCarpetaYAbrirElIni)
{
    escribir(ini, "[Instalacion]\r\nTipoInstalacion=RED\r\n");
    QDir().mkpath(red + "/sub");
    QString inicial;
    // This hook is static too, and TearDown does not restore it, so the test does so itself once
    // the dialog has closed.
    updates::F_APP_PARAM::fnMostrarCarpeta() = [&](updates::F_ESC_CARPETA& c) {
        c.show();
        inicial = c.strRutaActual();
        EXPECT_EQ(c.windowTitle(), QString("Karpeta aukeratu"));
        EXPECT_EQ(c.cmd(0)->text(), QString("&Onartu"));
        EXPECT_EQ(c.cmd(1)->text(), QString("&Ezeztatu"));
        // Up to the test folder, into "red", into "sub", and accept.
        ASSERT_EQ(c.Folder()->item(0)->text(), QString(".."));
        // Activating an entry is what moves the chooser; the list is filled again for the new
        // folder, so each step looks its item up afresh.
        emit c.Folder()->itemActivated(c.Folder()->item(0));
        ASSERT_EQ(c.strRutaActual(), QDir::cleanPath(dir.path()));
        emit c.Folder()->itemActivated(c.Folder()->findItems("red", Qt::MatchExactly).value(0));
        emit c.Folder()->itemActivated(c.Folder()->findItems("sub", Qt::MatchExactly).value(0));
        c.cmd_Click(0);
    };
    QString elegida;
    abrir(
        [&](F_APP_PARAM& w) {
            w.cmdCarpetaRed_Click();
            elegida = w.txtCarpetaRed()->text();
            // Opening the INI file goes through the recording interface, which notes the target;
            // the check on openedTargets reads it.
            w.cmdArchivoConfiguracion_Click();
            w.cmd_Click(1);
        },
        "E");
    updates::F_APP_PARAM::fnMostrarCarpeta() = [](updates::F_ESC_CARPETA& c) { c.exec(); };
    // With an empty box the chooser opens on the INI file's folder.
    EXPECT_EQ(inicial, QDir::cleanPath(dir.filePath("programa")));
    EXPECT_EQ(elegida, red + "/sub");
    EXPECT_EQ(ui->openedTargets(), QStringList({ini}));

    // Cancelled, or closed: nothing chosen.
    updates::F_ESC_CARPETA c;
    // A chooser with no language set shows its Spanish title. Cancelling leaves strCarpeta as the
    // caller set it, even when that folder does not exist.
    c.strCarpeta = "/no/existe";
    c.show();
    EXPECT_EQ(c.windowTitle(), QString("Seleccionar Carpeta"));
    c.cmd_Click(1);
    EXPECT_FALSE(c.booAceptar);
    EXPECT_EQ(c.strCarpeta, QString("/no/existe"));
}

} // namespace

namespace {

// The update index's address is set here: shown as the INI holds it, kept
// trimmed, and refused unless FTP, HTTP or HTTPS.
TEST_F(Parametros, DireccionDeLasActualizaciones)
{
    struct Caso {
        const char* nombre;
        QString tecleada;
        QString caja;
        QString guardada;  // null: nothing written
    };
    const Caso casos[] = {
        {"https con blancos", "  https://servidor.example.invalid/TRV180.IAV ",
         "Para que tengan efecto los cambios, debe reiniciar la aplicación",
         "https://servidor.example.invalid/TRV180.IAV"},
        {"ftp", "FTP://servidor.example.invalid/pub/TRV180.IAV",
         "Para que tengan efecto los cambios, debe reiniciar la aplicación",
         "FTP://servidor.example.invalid/pub/TRV180.IAV"},
        {"vacia", "", "Para que tengan efecto los cambios, debe reiniciar la aplicación", ""},
        {"fichero local", "file:///etc/passwd",
         "La dirección del archivo de actualizaciones debe empezar por ftp://, http:// o https://", QString()},
        {"sin esquema", "servidor.example.invalid/TRV180.IAV",
         "La dirección del archivo de actualizaciones debe empezar por ftp://, http:// o https://", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(ini);
        escribir(ini, "[GesAct]\r\nArchivo=ftp://antes.example.invalid/TRV180.IAV\r\n");
        ui->clear();
        QString mostrada, etiqueta;
        abrir([&](F_APP_PARAM& w) {
            mostrada = w.txtDireccion()->text();
            etiqueta = w.findChild<QLabel*>("lblDireccion") ? w.findChild<QLabel*>("lblDireccion")->text() : QString();
            w.txtDireccion()->setText(c.tecleada);
            w.cmd_Click(0);
            // Still visible means refused, and the page in view must then be the one with the
            // address.
            if (w.isVisible()) {
                EXPECT_EQ(w.intApartado(), 0);
            }
        });
        EXPECT_EQ(mostrada, "ftp://antes.example.invalid/TRV180.IAV");
        EXPECT_EQ(etiqueta, "Dirección del archivo de actualizaciones (FTP, HTTP o HTTPS)");
        ASSERT_EQ(ui->boxTexts().size(), 1);
        EXPECT_EQ(ui->boxTexts().first(), c.caja);
        EXPECT_EQ(abierta, c.guardada.isNull());
        // After a refusal the earlier address must still be in the file.
        EXPECT_EQ(BFG_FINI::StrLeerINI(ini, "GesAct", "Archivo", "<no>"),
                  c.guardada.isNull() ? QString("ftp://antes.example.invalid/TRV180.IAV") : c.guardada);
    }
}

} // namespace
