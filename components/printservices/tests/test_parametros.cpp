#include "BasePrueba.h"

#include "printservices/Impresoras.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/frmCargarParametros.h"

#include "common/FormControls.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/Regional.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using printservices::clsGestorParametros;
using printservices::frmCargarParametros;

namespace {

// A definition table like a print module's, and a parameter file.
class Parametros : public ::testing::Test {
protected:
    void SetUp() override
    {
        base.crearParametros();
        base.parametro(1, "F_DATOS", "Parametros", "FICHERODATOS", "", "TXT", "S");
        base.parametro(2, "COP_INT", "Parametros", "COPIASINTERESADO", "1", "NUM", "S");
        base.parametro(3, "IMPRESORA", "Parametros", "IMPRESORA", " $(printer) ", "TXT", "S", "PRI");
        base.parametro(4, "IDIOMA", "Parametros", "IDIOMA", "C", "TXT", "N");
        base.parametro(5, "F_PDF", "Salida", "FicheroPDF", "", "TXT", "N", "SFC");
        fichero = base.carpeta().file("PARAM.INI");
    }
    void escribir(const QString& entrada, const QString& valor, const QString& seccion = "Parametros")
    {
        ASSERT_TRUE(platform::profile::writeString(fichero, seccion, entrada, valor));
    }
    bool cargar(clsGestorParametros& g)
    {
        bool aceptado = false;
        const bool ok = g.booCargarConfiguracion(base.db(), "MI_PARAMETROS") &&
                        g.booCargar_FicParametros(fichero, aceptado, false);
        EXPECT_TRUE(aceptado);
        return ok;
    }

    prueba::BaseDefiniciones base;
    QString fichero;
    platform::ScopedRecordingUi ui;
};

TEST_F(Parametros, MissingAndEmptyEntriesTakeTheDefaultAndPrinterStandsForTheDefaultPrinter)
{
    printservices::ImpresorasDePrueba impresoras({"LASER-1", "LASER-2"}, "LASER-2");
    escribir("FICHERODATOS", "/datos/D180.TXT");
    escribir("COPIASINTERESADO", "");
    escribir("FicheroPDF", "$(PRINTER)", "Salida");
    clsGestorParametros g;
    ASSERT_TRUE(cargar(g));
    EXPECT_EQ(g.strParametro("F_DATOS"), "/datos/D180.TXT");
    EXPECT_EQ(g.strParametro("COP_INT"), "1");          // present but empty
    EXPECT_EQ(g.strParametro("IMPRESORA"), "LASER-2");  // missing, "$(printer)" default
    EXPECT_EQ(g.strParametro("IDIOMA"), "C");
    EXPECT_EQ(g.strParametro("F_PDF"), "$(PRINTER)");   // in the file: literal
    EXPECT_EQ(g.strFicheroParametros(), fichero);
    EXPECT_EQ(g.lngParametro("cop_int"), 1);
    EXPECT_EQ(g.strParametroCont(2), "1");
    EXPECT_EQ(g.strParametroCont(9), "");
    EXPECT_TRUE(ui->boxes().isEmpty());

    // The main program's paths come whole, however long the user's
    // temporary folder makes them: one cut to a buffer names another file.
    QString largo = QStringLiteral("/home/iñaki/Mis documentos");
    while (largo.size() < 300) largo += QStringLiteral("/Año 2015");
    escribir("FICHERODATOS", largo + "/ZKQDAT.TXT");
    clsGestorParametros otro;
    ASSERT_TRUE(cargar(otro));
    EXPECT_EQ(otro.strParametro("F_DATOS"), largo + "/ZKQDAT.TXT");
}

TEST_F(Parametros, ChecksReportTheFirstFailureWithOneNumberReading)
{
    platform::ScopedDecimalSeparator coma(",");
    printservices::ImpresorasDePrueba impresoras({"LASER-1"});
    struct Caso {
        QString tipo, obligatorio, valor, error;
    };
    const QString numerico = "Error en Fichero de Parámetros. No hay un dato numérico en la entrada 'VALOR' de la sección 'S'";
    const QString mayor =
        "Error en Fichero de Parámetros. Se espera un valor numérico mayor que 0 en la entrada 'VALOR' de la sección 'S'";
    const QString texto = "Error en Fichero de Parámetros. Se espera un valor en la entrada 'VALOR' de la sección 'S'";
    const Caso casos[] = {
        {"NUM", "S", "", mayor},      {"NUM", "N", "", ""},        {"NUM", "N", "abc", numerico},
        {"NUM", "S", "0", mayor},     {"NUM", "S", "-3", mayor},   {"NUM", "S", "0,5", ""},
        {"NUM", "S", "1,5", ""},      {"NUM", "S", "7", ""},       {" num ", "N", "1x", numerico},
        {"TXT", "S", "", texto},      {"TXT", "s", "", ""},        {"TXT", "S", "x", ""},
        {"FEC", "S", "", ""},
    };
    for (const Caso& c : casos) {
        prueba::BaseDefiniciones b;
        b.crearParametros();
        b.parametro(1, "VALOR", "S", "VALOR", "", c.tipo, c.obligatorio);
        const QString f = b.carpeta().file("P.INI");
        platform::profile::writeString(f, "S", "VALOR", c.valor);
        clsGestorParametros g;
        bool aceptado = false;
        ASSERT_TRUE(g.booCargarConfiguracion(b.db(), "MI_PARAMETROS"));
        ASSERT_TRUE(g.booCargar_FicParametros(f, aceptado, false));
        QString error = "previo";
        EXPECT_EQ(g.booValidarParametros(error), c.error.isEmpty()) << c.tipo.toStdString() << c.valor.toStdString();
        EXPECT_EQ(error, c.error) << c.tipo.toStdString() << " '" << c.valor.toStdString() << "'";
    }

    // Two failures: only the lower SECUENCIA is reported.
    escribir("COPIASINTERESADO", "x");
    clsGestorParametros g;
    ASSERT_TRUE(cargar(g));
    QString error;
    EXPECT_FALSE(g.booValidarParametros(error));
    EXPECT_TRUE(error.contains("'FICHERODATOS'")) << error.toStdString();
}

TEST_F(Parametros, WithoutPrinterAMandatoryPrinterFailsTheCheck)
{
    printservices::ImpresorasDePrueba ninguna({});
    escribir("FICHERODATOS", "D");
    clsGestorParametros g;
    ASSERT_TRUE(cargar(g));
    EXPECT_EQ(g.strParametro("IMPRESORA"), "");
    QString error;
    EXPECT_FALSE(g.booValidarParametros(error));
    EXPECT_TRUE(error.contains("'IMPRESORA'"));
}

TEST_F(Parametros, DefinitionLoadRefusesZkqAndRepeatedNamesAndReportsAMissingTable)
{
    base.parametro(6, " zkq ", "Parametros", "ZKQ", "", "TXT", "N");
    base.parametro(7, "f_datos", "Parametros", "OTRO", "", "TXT", "N");
    clsGestorParametros g;
    EXPECT_FALSE(g.booCargarConfiguracion(base.db(), "MI_PARAMETROS"));
    EXPECT_EQ(g.colDefiniciones()->count(), 5);
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes()[0].text, "No se puede utilizar ZKQ como parametro");
    EXPECT_EQ(ui->boxes()[0].title, "");
    EXPECT_EQ(ui->boxes()[1].title, "Cargar Configuración");

    ui->clear();
    EXPECT_FALSE(g.booCargarConfiguracion(base.db(), "NO_EXISTE"));
    EXPECT_EQ(ui->boxTexts().last(), "Error al cargar la lista de parámetros.");
    // A hostile table name is one identifier, never more SQL.
    EXPECT_FALSE(g.booCargarConfiguracion(base.db(), "MI_PARAMETROS]; DROP TABLE [MI_PARAMETROS"));
    EXPECT_TRUE(base.db().hasTable("MI_PARAMETROS"));
}

TEST_F(Parametros, LookupsByNameZkqAndFixedEntries)
{
    clsGestorParametros sinFichero;
    EXPECT_FALSE(sinFichero.BooZkq());
    EXPECT_EQ(ui->boxTexts(), QStringList{"No se puede recupera Zkq antes de cargar el fichero de parámetros"});

    escribir("ZKQ", " s ");
    escribir("AbrirPDF", "S");
    clsGestorParametros g;
    ASSERT_TRUE(cargar(g));
    ui->clear();
    EXPECT_EQ(g.strParametro("zkq"), "S");
    EXPECT_TRUE(g.BooAbrirPDF());
    EXPECT_EQ(g.strParametro("Idioma"), "C");
    EXPECT_EQ(g.strParametro(" IDIOMA"), "");
    EXPECT_EQ(g.strParametro("NADA"), "");
    EXPECT_EQ(prueba::titulos(*ui), (QStringList{QString(), QString()}));

    ui->clear();
    g.strParametro("NUEVO", "12");  // no value yet: the box, then the value
    EXPECT_EQ(prueba::titulos(*ui), QStringList{"Establecer valor Parámetro"});
    EXPECT_EQ(g.lngParametro("NUEVO"), 12);
    g.strParametro("IDIOMA", "E");
    EXPECT_EQ(g.strParametro("idioma"), "E");
    ui->clear();
    g.strParametro("IDIOMA", "abc");
    EXPECT_EQ(g.lngParametro("IDIOMA"), 0);
    EXPECT_EQ(prueba::titulos(*ui), QStringList{QString()});
}

TEST_F(Parametros, ReplacingADefaultKeepsTheItemsPlace)
{
    clsGestorParametros g;
    ASSERT_TRUE(g.booCargarConfiguracion(base.db(), "MI_PARAMETROS"));
    g.FicheroLOGDefecto("/tmp/ERR.TXT", "f_datos");
    const auto def = g.colDefiniciones()->item("F_DATOS").value<common::ColeccionPtr>();
    ASSERT_TRUE(def);
    EXPECT_EQ(def->item("VALOR_DEFECTO").toString(), "/tmp/ERR.TXT");
    EXPECT_EQ(def->keyAt(5), "VALOR_DEFECTO");
    EXPECT_EQ(def->count(), 9);
    bool aceptado;
    ASSERT_TRUE(g.booCargar_FicParametros(fichero, aceptado, false));
    EXPECT_EQ(g.strParametro("F_DATOS"), "/tmp/ERR.TXT");

    g.FicheroDatosDefecto("x", "NADA");
    EXPECT_EQ(prueba::titulos(*ui), QStringList{"Establecer valor Parámetro"});
}

// --- The entry window ---------------------------------------------------------------

QWidget* control(QWidget* w, const QString& nombre, int indice)
{
    return qobject_cast<QWidget*>(common::formcontrols::find(w, nombre, indice));
}

TEST_F(Parametros, EntryWindowBuildsOneRowPerDefinitionAndSavesIntoTheStateFolder)
{
    printservices::ImpresorasDePrueba impresoras({"LASER-1", "LASER-2"});
    clsGestorParametros g;
    ASSERT_TRUE(g.booCargarConfiguracion(base.db(), "MI_PARAMETROS"));
    frmCargarParametros w;
    EXPECT_EQ(w.strFicheroINI, platform::stateFolder() + "/~FicPar.ini");
    QFile::remove(w.strFicheroINI);
    platform::profile::writeString(w.strFicheroINI, "Parametros", "IMPRESORA", "retirada");
    platform::profile::writeString(w.strFicheroINI, "Parametros", "FICHERODATOS", "/d/guardado");
    w.colPlantillaForm = g.colDefiniciones();
    ASSERT_TRUE(w.booCrearControles());

    EXPECT_EQ(w.height(), (325 * 5 + 700) / 15);
    EXPECT_EQ(w.cmdAceptar()->y(), (325 * 5 + 700 - 1450) / 15);
    auto* datos = qobject_cast<QLineEdit*>(control(&w, "txtEntradaParametro", 1));
    ASSERT_TRUE(datos);
    EXPECT_EQ(datos->text(), "/d/guardado");
    EXPECT_EQ(datos->y(), 200 / 15);
    EXPECT_EQ(qobject_cast<QLineEdit*>(control(&w, "txtEntradaParametro", 2))->text(), "");  // no default
    auto* lista = qobject_cast<QComboBox*>(control(&w, "cboLista", 3));
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->currentText(), "LASER-1");  // saved one no longer installed
    EXPECT_TRUE(control(&w, "cmdEscogerFichero", 5)->isVisibleTo(&w));
    EXPECT_FALSE(control(&w, "cmdEscogerFichero", 1)->isVisibleTo(&w));
    EXPECT_TRUE(control(&w, "lblEntradaTexto", 1)->property("text").toString().startsWith("FICHERODATOS . . ."));

    ui->queueFile("/d/salida.pdf");
    w.botonFichero(5)->click();
    EXPECT_EQ(qobject_cast<QLineEdit*>(w.campo(5))->text(), "/d/salida.pdf");
    EXPECT_EQ(ui->calls().last().dialog.title, "Seleccione un Archivo");

    qobject_cast<QLineEdit*>(w.campo(2))->setText("3");
    lista->setCurrentIndex(1);
    w.cmdAceptar()->click();
    EXPECT_TRUE(w.booAceptar);
    EXPECT_EQ(platform::profile::readString(w.strFicheroINI, "Parametros", "COPIASINTERESADO", "?"), "3");
    EXPECT_EQ(platform::profile::readString(w.strFicheroINI, "Parametros", "IMPRESORA", "?"), "LASER-2");
    EXPECT_EQ(platform::profile::readString(w.strFicheroINI, "Salida", "FicheroPDF", "?"), "/d/salida.pdf");
    EXPECT_EQ(platform::profile::readString(w.strFicheroINI, "Parametros", "IDIOMA", "?"), "");
}

TEST_F(Parametros, EntryWindowRefusesTextTheFileCannotHoldAndKeepsTheFileOnCancel)
{
    clsGestorParametros g;
    ASSERT_TRUE(g.booCargarConfiguracion(base.db(), "MI_PARAMETROS"));
    frmCargarParametros w;
    QFile::remove(w.strFicheroINI);
    platform::profile::writeString(w.strFicheroINI, "Parametros", "IDIOMA", "E");
    const QByteArray antes = testsupport::readBytes(w.strFicheroINI);
    w.colPlantillaForm = g.colDefiniciones();
    w.booValdef = true;
    ASSERT_TRUE(w.booCrearControles());
    EXPECT_EQ(qobject_cast<QLineEdit*>(w.campo(2))->text(), "1");  // empty saved value shows the default

    qobject_cast<QLineEdit*>(w.campo(1))->setText(QString::fromUtf8("datos \u0436"));
    w.cmdAceptar()->click();
    EXPECT_FALSE(w.booAceptar);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_TRUE(ui->boxes()[0].text.contains("FICHERODATOS"));
    EXPECT_EQ(testsupport::readBytes(w.strFicheroINI), antes);

    w.cmdCancelar()->click();
    EXPECT_FALSE(w.booAceptar);
    EXPECT_EQ(testsupport::readBytes(w.strFicheroINI), antes);
}

TEST_F(Parametros, AnEmptyArgumentAsksInTheWindowAndACancelStillLoadsItsFile)
{
    const QString ini = platform::stateFolder() + "/~FicPar.ini";
    QFile::remove(ini);
    platform::profile::writeString(ini, "Parametros", "FICHERODATOS", "/d/ventana");
    clsGestorParametros g;
    ASSERT_TRUE(g.booCargarConfiguracion(base.db(), "MI_PARAMETROS"));
    QTimer::singleShot(0, [] {
        auto* w = dynamic_cast<frmCargarParametros*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        w->cmdCancelar()->click();
    });
    bool aceptado = true;
    EXPECT_TRUE(g.booCargar_FicParametros("", aceptado, false));
    EXPECT_FALSE(aceptado);
    EXPECT_EQ(g.strFicheroParametros(), ini);
    EXPECT_EQ(g.strParametro("F_DATOS"), "/d/ventana");
}

} // namespace
