// The form-115 presentation run: through the selection screen's manager and
// from a return's own screen, against a stand-in print module (a script
// that writes the chosen error file and status) and the real one. Stored
// bank data are compared column by column in the user database.

#include "test_presentacion115_entorno.h"
#include "SustitutosModulo.h"

#include "presentation/FicherosIntercambio.h"
#include "returns115/EnlacesPresentacion.h"

#include "common/BFG_FIC.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/TestFolders.h"
#include "submission/F_AVISOFORMAPAGO.h"
#include "submission/F_CAMBIARFP.h"
#include "submission/F_IMPRESORA.h"
#include "submission/clsArbolErrores.h"
#include "submission/clsGesPresentacion.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

using namespace presentation;
using common::Coleccion;
using common::ColeccionPtr;

namespace {

// Runs form-115 presentations end to end and checks what each leaves behind: return value, message
// boxes, data and parameter files, marks on the stored returns, and untouched or changed bank
// columns. The fixture stores declarants and returns, answers the dialogs through callbacks, and
// puts a shell script where the run expects the print module. A test normally adds rows to the
// shared selection, writes the script, then starts the run. Rows copy stored values when they are
// added, so database changes meant to reach a row have to come first. Selection and marks outlive
// a run, so tests that run several times clear them in between.
const QString kIBANPropio = QStringLiteral("ES7921000813610123456789");

// Keys of section [Parametros] in file order, read by Python's configparser.
QList<QPair<QString, QString>> parametros(const QString& fichero)
{
    // The entries come back as a JSON list of pairs because a QJsonObject would not keep file
    // order, which one test compares. Setting optionxform keeps the case of keys such as
    // FicheroPDF, which configparser would otherwise lower, and interpolation is off so that a
    // percent sign in a value is read literally. If Python fails, the result is an empty list.
    QProcess py;
    py.start("python3", {"-c",
                         "import configparser, json, sys\n"
                         "c = configparser.ConfigParser(interpolation=None)\n"
                         "c.optionxform = str\n"
                         "c.read(sys.argv[1], encoding='cp1252')\n"
                         "print(json.dumps([[k, v] for k, v in c['Parametros'].items()]))\n",
                         fichero});
    py.waitForFinished(60000);
    QList<QPair<QString, QString>> r;
    for (const auto& kv : QJsonDocument::fromJson(py.readAllStandardOutput()).array())
        r.append({kv.toArray().at(0).toString(), kv.toArray().at(1).toString()});
    return r;
}

class Ejecucion115 : public Entorno115 {
protected:
    void SetUp() override
    {
        Entorno115::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // tested here before its objects are used.
        if (HasFatalFailure()) return;
        QDir().mkpath(prog.file("MI115"));
        gestor = std::make_unique<submission::clsGesPresentacion>();
        gestor->strModelo = "115";
        gestor->strIdioma("C");
        gestor->strBD = BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, "TRV180W15.MDB");
        gestor->strConsulta = "LST05";
        gestor->strFicConfiguracion = dir.file("TRV115_2016.INI");
        ASSERT_TRUE(gestor->booCargarConfiguracion(prog.file("MI115/TRV115R16.MDB"))) << boxes().toStdString();
        pres->booModelo115 = true;
        // Stands in for the printer dialog. It notes whether the preview was enabled, fills in the
        // parameters and answers with the current value of aceptar, so a test can change the
        // answer between runs. INT and ADM are the copy counts that a print later writes to the
        // parameter file as 1 and 2.
        pres->fnMostrarImpresora = [this](submission::F_IMPRESORA& f) {
            previsualizacion = f.booHabilPrevisualizacion;
            for (const auto& [k, v] : QList<QPair<QString, QString>>{
                     {"LOC", "BILBAO"}, {"FEC", "05/04/2016"}, {"IMP", "IMPRESORA UNO"}, {"INT", "1"}, {"ADM", "2"}})
                f.strValorParametro(k, v);
            f.booAceptarPulsado = aceptar;
        };
        // Counts each notice and passes it to respuestaAviso, so a test changes the answer without
        // replacing this callback.
        pres->fnMostrarAviso = [this](submission::F_AVISOFORMAPAGO& f, QWidget*) {
            ++avisos;
            respuestaAviso(f);
        };
        // By default the notice is accepted unchanged: button 0 accepts and button 2, used further
        // down, cancels.
        respuestaAviso = [](submission::F_AVISOFORMAPAGO& f) { f.Cmd(0)->click(); };
        // Windows the run opens modally (error tree, error file, online
        // offer) are closed at once.
        QObject::connect(&cerrador, &QTimer::timeout, [this] {
            // A modal window blocks the test inside its own event loop. The timer still fires in
            // that loop, so closing the window here lets the run go on.
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->inherits("submission::F_TERRAPAGO")) {
                    // A closed window is no longer visible, so the next tick does not count the
                    // same offer again.
                    ++ofertas;
                    w->close();
                }
        });
        cerrador.start(50);

        // The accounts differ on purpose. B48000004 has kIBAN while its return 1 carries
        // kIBANPropio and its return 2 carries none; B48000012 has no account although its return
        // 3 carries kIBANPropio. A result therefore shows whether the declarant's or the return's
        // account was used.
        declarante115("B48000004", "ZELVORA ALOKAIRUAK SL", kIBAN);
        declarante115("B48000012", "ZELVORA ETXEAK SL");
        declaracion115("B48000004", 1, 190, "1T", kIBANPropio);
        declaracion115("B48000004", 2, 95, "1T", QString());
        declaracion115("B48000012", 3, 57, "1T", kIBANPropio);
    }
    // A row of the selection list, as the manager hands it over.
    void fila(const QString& nif, int contador, const QString& total = "190,00", const QString& periodo = "1T")
    {
        // An unknown pair gives an empty list, and value() then yields empty strings instead of
        // reading out of range. Total and period come from the arguments, not from the database,
        // so a test that alters the stored ones must pass them here as well.
        const auto r = valorFila(nif, contador);
        agregarFila(seleccion, {{"NIF", nif},
                                {"NOMBRE", r.value(0)},
                                {"EJERCICIO", "2016"},
                                {"PER_COD", periodo},
                                {"PERIODO", periodo},
                                {"CONTADOR", QString::number(contador)},
                                {"IMPORTE_TOTAL", total},
                                {"ENTIDAD", r.value(1)},
                                {"SUCURSAL", r.value(2)},
                                {"DIGCONTROL", r.value(3)},
                                {"NUMCUENTA", r.value(4)},
                                {"CODIBAN", r.value(5)},
                                {"ENT_DECLARANTE", r.value(6)}});
    }
    QStringList valorFila(const QString& nif, int contador)
    {
        // The column order is a contract with fila, which reads by position: the name, five bank
        // columns of the return, then the declarant's ENTIDAD. The inner joins give no row when
        // the person or the declarant is absent.
        auto st = bd().prepare("SELECT P.NOMBRE, R.ENTIDAD, R.SUCURSAL, R.DIGCONTROL, R.NUMCUENTA, R.CODIBAN, D.ENTIDAD "
                               "FROM DECLARACION_115 R JOIN PERSONAS P ON P.NIF = R.NIF JOIN DECLARANTE D ON D.NIF = R.NIF "
                               "WHERE R.NIF = ? AND R.CONTADOR = ?");
        st.bind(1, nif);
        st.bind(2, contador);
        QStringList l;
        if (st.next())
            for (int i = 0; i < 7; ++i) l << st.value(i).toString();
        return l;
    }
    // The stand-in module: reads its error file's path from the parameter
    // file and runs the body.
    void sustituto(const QString& cuerpo)
    {
        const QString ruta = prog.file("MI115/KWP11516");
        QFile::remove(ruta);
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script's exit status is that of its last command, so a body without an exit line,
        // such as bueno() alone, ends with the status of printf.
        f.write(("#!/bin/sh\nERR=" + sustitutos::valor("FICHEROERRORES") + "\n" + cuerpo + "\n").toUtf8());
        f.close();
        // A newly written file has no execute permission, and without it the run could not start
        // the script.
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    // An error-file record of the shipped layout.
    QString registroError(const QString& codigo, const QString& tipo)
    {
        // The record is built with the shipped MI_FORMATO_LOG layout, so its field widths are
        // those the run expects to read. Values go by position: the code is the fifth and the type
        // the seventh. EXPECT is used because a fatal assertion needs a function that returns
        // void.
        formats::clsProcesadorFicheros motor;
        EXPECT_TRUE(motor.booFormatos_Cargar(*ctx.objBD115->Dtb(), "MI_FORMATO_LOG"));
        Coleccion v;
        for (const QVariant& x : {QVariant(1), QVariant(""), QVariant("REF"), QVariant(""), QVariant(codigo),
                                  QVariant(""), QVariant(tipo), QVariant(""), QVariant("texto")})
            v.add(x);
        return motor.strCOL_FTO("ERROR", v);
    }
    QString escribir(const QStringList& registros)
    {
        // The C++ literal leaves a backslash sequence in the script that the shell's printf turns
        // into CR LF: records A and B become printf 'A\r\nB\r\n'. Records are the format string
        // inside single quotes, so they must not contain a quote, a percent sign or a backslash.
        QString s = "printf '";
        for (const QString& r : registros) s += r + "\\r\\n";
        return s + "' > \"$ERR\"";
    }
    // Both records are of type MEN, which the run accepts; one GRV record is enough to make it
    // fail.
    QString bueno() { return escribir({registroError("094", "MEN"), registroError("102", "MEN")}); }
    bool presentar(const QString& modo)
    {
        QString tipo = modo;
        // The flag and the recorded boxes are reset so that what a test reads afterwards belongs
        // to this run. The selection, the marks and the counters avisos and ofertas are kept.
        recargar = false;
        ui->clear();
        return pres->booRealizarPresentacion(seleccion, tipo, recargar, *gestor);
    }
    QVariant marca(int contador, const char* columna = "DESTINO")
    {
        // The column name is put into the text because SQL cannot bind an identifier. The return
        // is found by CONTADOR alone, which works because the fixtures give every return its own
        // number, whoever the declarant is.
        return valor(QStringLiteral("SELECT %1 FROM DECLARACION_115 WHERE CONTADOR = ?").arg(columna), {contador});
    }
    // A NULL and an empty DESTINO both count as not marked.
    bool marcada(int contador) { return !marca(contador).toString().isEmpty(); }

    std::unique_ptr<submission::clsGesPresentacion> gestor;
    Coleccion seleccion;
    QTimer cerrador;
    bool aceptar = true;
    // Set by the run: whether the caller has to reload its data.
    bool recargar = false;
    bool previsualizacion = false;
    int avisos = 0;
    int ofertas = 0;
    // May hold references to a test's local variables, so it has to be replaced before a notice is
    // shown once those have gone out of scope.
    std::function<void(submission::F_AVISOFORMAPAGO&)> respuestaAviso;
    testsupport::TempDir dir;
};

TEST_F(Ejecucion115, SoloElFicheroDeErroresBuenoMarca)
{
    fila("B48000004", 1);
    fila("B48000012", 3, "57,00");
    const auto antes = bancos();
    const QString arrancado = dir.file("arrancado");
    // Each failing case breaks one condition: a GRV record with status 0, a good file with status
    // 3, or status 0 with no file. The good case must stay last, because its marks would remain
    // and break the checks of a failing case after it.
    struct Caso {
        const char* nombre;
        QString cuerpo;
        bool correcto;
    } casos[] = {
        {"error grave", escribir({registroError("148", "GRV"), registroError("102", "MEN")}) + "\nexit 0", false},
        {"estado distinto de 0", bueno() + "\nexit 3", false},
        {"sin fichero de errores", "rm -f \"$ERR\"\nexit 0", false},
        {"bueno", bueno() + "\nexit 0", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        sustituto("touch " + sustitutos::cita(arrancado) + "\n" + c.cuerpo);
        // Removed before each run, so its presence afterwards proves that this run started the
        // module and that a failure came from the module's result.
        QFile::remove(arrancado);
        EXPECT_EQ(presentar("P"), c.correcto) << boxes().toStdString();
        EXPECT_TRUE(QFileInfo::exists(arrancado));
        EXPECT_EQ(recargar, c.correcto);
        EXPECT_EQ(marcada(1), c.correcto);
        EXPECT_EQ(marcada(3), c.correcto);
        if (!c.correcto) {
            EXPECT_FALSE(ui->boxTexts().isEmpty()) << "the reason is shown";
        }
        // A print leaves the stored bank data as they were.
        EXPECT_EQ(bancos(), antes);
        // The data file is kept: two blocks, each with the declarant's account.
        const Lectura115 l = leer115(layout115(), strFicheroFijo("ZKQDAT.TXT"));
        EXPECT_TRUE(l.fallos.isEmpty()) << l.fallos.join("\n").toStdString();
        EXPECT_EQ(l.tipos().count("R01"), 2);
        // Two returns but one RA3: B48000004 has an account and B48000012 has none. The account
        // stored in return 3 does not produce an RA3.
        EXPECT_EQ(l.tipos().count("RA3"), 1);
    }
    EXPECT_EQ(marca(1).toString(), "P");
    EXPECT_EQ(marca(2), QVariant()) << "not selected, not marked";

    // The parameter file as the module reads it.
    const auto par = parametros(strFicheroFijo("ZKQPAR.TXT"));
    QStringList claves;
    for (const auto& kv : par) claves << kv.first;
    // The whole list is compared, so order, spelling and case all count. The checks below rely on
    // it when they read by position: 2 is FICHEROINTERNET, 3 and 4 the copies, 5 the printer.
    EXPECT_EQ(claves, QStringList({"FICHERODATOS", "FICHEROERRORES", "FICHEROINTERNET", "COPIASINTERESADO",
                                   "COPIASADMINISTRACION", "IMPRESORA", "ZKQ", "IDIOMA", "PREVISUALIZAR", "FicheroPDF",
                                   "AbrirPDF", "TIPO_ORIGEN"}));
    EXPECT_EQ(par[2].second, "");
    EXPECT_EQ(par[3].second, "1");
    EXPECT_EQ(par[4].second, "2");
    EXPECT_EQ(par[5].second, "IMPRESORA UNO");
    EXPECT_FALSE(previsualizacion) << "no preview for a batch";
}

TEST_F(Ejecucion115, InternetDeVariasDeclaracionesNoReescribeLosDatosBancarios)
{
    // Two returns of two declarants paying by direct debit, in one Internet file.
    declarante115("B48000020", "ZELVORA HIRU SL", kIBAN);
    declaracion115("B48000020", 4, 80, "1T", kIBANPropio);
    fila("B48000004", 1);
    fila("B48000020", 4, "80,00");
    const auto antes = bancos();
    // The module fails first, so the bank data are checked after a refused run as well as after a
    // good one.
    sustituto("exit 3");
    EXPECT_FALSE(presentar("I"));
    EXPECT_EQ(bancos(), antes);

    sustituto(bueno());
    ASSERT_TRUE(presentar("I")) << boxes().toStdString();
    EXPECT_EQ(bancos(), antes);
    EXPECT_EQ(avisos, 0) << "the notice is for one return";
    // The summary of payment forms, once: two by direct debit; then the
    // run's report.
    EXPECT_EQ(ui->boxTexts().size(), 2) << boxes().toStdString();
    // The 2 is the number of direct debits: both declarants have an account and both totals are
    // positive.
    EXPECT_TRUE(ui->boxTexts().value(0).contains("2")) << boxes().toStdString();
    EXPECT_TRUE(ui->boxTexts().value(1).startsWith(QString::fromUtf8("La presentación ha terminado correctamente.")))
        << boxes().toStdString();
    for (int c : {1, 4}) {
        EXPECT_EQ(marca(c).toString(), "I");
        EXPECT_EQ(marca(c, "DOMICILIACION").toString(), "S");
    }
    // Each block goes with the declarant's account.
    const Lectura115 l = leer115(layout115(), strFicheroFijo("ZKQDAT.TXT"));
    ASSERT_EQ(l.tipos().count("RA3"), 2);
    for (const auto& r : l.registros) {
        if (r["TIPO_REG"] == "RA3") {
            // kIBAN begins ES91 and ends 1332, which gives 911332. The returns' own kIBANPropio,
            // ES79 up to 6789, would give other digits, so this proves that the declarant's
            // account was written.
            EXPECT_EQ(r["IBAN_1"] + r["IBAN_6"], "911332");
        }
    }
    const auto par = parametros(strFicheroFijo("ZKQPAR.TXT"));
    ASSERT_GE(par.size(), 6);
    EXPECT_FALSE(par[2].second.isEmpty()) << "the Internet file";
    // The dialog answered 1 and 2 copies, but an Internet file is written with none; the chosen
    // printer is still passed on.
    EXPECT_EQ(par[3].second, "0");
    EXPECT_EQ(par[4].second, "0");
    EXPECT_EQ(par[5].second, "IMPRESORA UNO");

    // A second return of one declarant cannot go in the same Internet file
    // (the print module refuses it): the run stops before the module.
    sql("UPDATE DECLARACION_115 SET DESTINO = NULL");
    seleccion.clear();
    fila("B48000004", 1);
    fila("B48000012", 3, "57,00");
    // The repeated declarant comes after another one, so the check has to find duplicates that are
    // not neighbours.
    fila("B48000004", 2, "95,00");
    const QString arrancado = dir.file("arrancado");
    sustituto("touch " + sustitutos::cita(arrancado) + "\n" + bueno());
    EXPECT_FALSE(presentar("I"));
    EXPECT_TRUE(boxes().contains("B48000004")) << boxes().toStdString();
    EXPECT_FALSE(QFileInfo::exists(arrancado));
    for (int c : {1, 2, 3}) EXPECT_FALSE(marcada(c));

    // Cancelling the summary stops the run before any record.
    seleccion.clear();
    fila("B48000004", 1);
    fila("B48000012", 3, "57,00");
    ui->queueAnswer(platform::MsgResult::Cancel);
    sql("UPDATE DECLARACION_115 SET DESTINO = NULL");
    EXPECT_FALSE(presentar("I"));
    // QFileInfo gives size 0 for a missing file too, so this holds whether the data file is empty
    // or was not created.
    EXPECT_EQ(QFileInfo(strFicheroFijo("ZKQDAT.TXT")).size(), 0);
    EXPECT_FALSE(marcada(1));
}

TEST_F(Ejecucion115, UnaDeclaracionConHallazgosNoDejaArrancarElModulo)
{
    // The second breaks a rule (rent without lessors), the third's declarant
    // and return both break one; all three are checked.
    sql("UPDATE DECLARACION_115 SET NUM_ARR_DIN = 0 WHERE CONTADOR IN (2, 3)");
    // Both updates come before the rows are added, because fila copies the name from the database.
    sql("UPDATE PERSONAS SET NOMBRE = NULL WHERE NIF = 'B48000012'");
    fila("B48000004", 1);
    fila("B48000004", 2, "95,00");
    fila("B48000012", 3, "57,00");
    const QString arrancado = dir.file("arrancado");
    sustituto("touch " + sustitutos::cita(arrancado) + "\n" + bueno());
    EXPECT_FALSE(presentar("P"));
    EXPECT_FALSE(QFileInfo::exists(arrancado));
    ASSERT_TRUE(gestor->objArbolErrores);
    const auto& grupos = *gestor->objArbolErrores->colErrores;
    // The first return is clean of findings and so has no group. Position in the selection and
    // CONTADOR coincide here (1, 2, 3), so the number in the key fits either.
    EXPECT_FALSE(grupos.contains("K_1"));
    ASSERT_TRUE(grupos.contains("K_2"));
    EXPECT_EQ(grupos.find("K_2")->get()->colErrores.size(), 1);
    // One group holds the declarant's and the return's findings.
    ASSERT_TRUE(grupos.contains("K_3"));
    EXPECT_GE(grupos.find("K_3")->get()->colErrores.size(), 2);
    const Lectura115 l = leer115(layout115(), strFicheroFijo("ZKQDAT.TXT"));
    // Checking goes on to the third return after the second one fails, but writing does not: the
    // file keeps one R01.
    EXPECT_EQ(l.tipos().count("R01"), 1) << "only the first return's records";
    for (int c : {1, 2, 3}) EXPECT_FALSE(marcada(c));
}

TEST_F(Ejecucion115, EntidadDeLaMarcaSegunDestinoYNumero)
{
    sustituto(bueno());
    struct Caso {
        const char* nombre;
        const char* modo;
        QList<int> contadores;
        bool cartaPagoEnElAviso;
        // Letters follow the order of contadores: for returns 1 and 3, S and N are joined to SN.
        // Return 3 gives N although it stores an account, because its declarant has none.
        QString domiciliacion;  // one letter per return
    } casos[] = {
        {"Internet, una", "I", {1}, false, "S"},
        {"Internet, una, cambiada a carta de pago", "I", {1}, true, "N"},
        {"Internet, varias", "I", {1, 3}, false, "SN"},
        {"impresa, una", "P", {1}, false, "S"},
        {"impresa, una sin cuenta del declarante", "P", {3}, false, "N"},
        {"impresa, varias", "P", {1, 3}, false, "SN"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The bank columns are not restored. After the payment-letter case return 1 has no account
        // of its own, yet the later cases still expect S, which comes from the declarant's
        // account.
        sql("UPDATE DECLARACION_115 SET DESTINO = NULL, DOMICILIACION = NULL");
        seleccion.clear();
        for (int n : c.contadores) fila(n == 3 ? "B48000012" : "B48000004", n, n == 3 ? "57,00" : "190,00");
        respuestaAviso = [&](submission::F_AVISOFORMAPAGO& f) {
            if (c.cartaPagoEnElAviso) {
                // Emptying every bank field and clearing the direct-debit flag is how the notice's
                // user switches to a payment letter; booModificado reports the change.
                f.strEntidad = f.strSucursal = f.strDC = f.strCuenta = f.strCodigoIBAN = QString();
                f.booDomiciliacion = false;
                f.booModificado = true;
            }
            f.Cmd(0)->click();
        };
        ASSERT_TRUE(presentar(c.modo)) << boxes().toStdString();
        QString marcas;
        for (int n : c.contadores) marcas += marca(n, "DOMICILIACION").toString();
        EXPECT_EQ(marcas, c.domiciliacion);
        if (c.cartaPagoEnElAviso) {
            EXPECT_TRUE(recargar);
            // The accepted notice is the only thing that stores bank data.
            EXPECT_EQ(valor("SELECT COALESCE(CODIBAN, '') || COALESCE(ENTIDAD, '') FROM DECLARACION_115 "
                            "WHERE CONTADOR = 1")
                          .toString(),
                      "");
        }
    }
}

TEST_F(Ejecucion115, DialogoRechazadoYSeleccionMezclada)
{
    const QString arrancado = dir.file("arrancado");
    sustituto("touch " + sustitutos::cita(arrancado) + "\n" + bueno());
    fila("B48000004", 1);
    aceptar = false;
    EXPECT_FALSE(presentar("P"));
    // Refusing the dialog is the user's choice, so the run ends without a message, unlike the
    // failures elsewhere.
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    EXPECT_FALSE(QFileInfo::exists(arrancado));
    EXPECT_EQ(QFileInfo(strFicheroFijo("ZKQDAT.TXT")).size(), 0);
    EXPECT_TRUE(previsualizacion) << "a print of one return offers the preview";

    // An Internet file of two periods is refused before the dialog, as the
    // selection check refuses it.
    aceptar = true;
    // The stored period and the row's are both changed, since fila takes the period from its
    // argument.
    sql("UPDATE DECLARACION_115 SET PERIODO = '2T' WHERE CONTADOR = 3");
    fila("B48000012", 3, "57,00", "2T");
    EXPECT_FALSE(presentar("I"));
    EXPECT_TRUE(boxes().contains(val(18))) << boxes().toStdString();
    EXPECT_FALSE(QFileInfo::exists(arrancado));
    QStringList errores;
    // The check is also called directly, to show that it gives the same single message as the run.
    EXPECT_FALSE(pres->booValidarSeleccion(seleccion, "I", errores, false));
    EXPECT_EQ(errores, QStringList{val(18)});
}

TEST_F(Ejecucion115, DesdeLaPantallaDeLaDeclaracion)
{
    sustituto(bueno());
    auto objs = objetos("B48000004", 1);
    Coleccion registros;
    // The run looks the collections up by these keys; OTROS_115, which objetos also builds, is not
    // passed.
    registros.add(objs.item("DEC_115"), "DEC_115");
    registros.add(objs.item("DECLARANTE"), "DECLARANTE");
    const auto antes = bancos();
    bool recargarPantalla = true;
    // Through the seam the screen calls, as the main window registered it.
    ASSERT_TRUE(returns115::booRealizarPresentacion115(*pres, registros, "P", recargarPantalla, "t"))
        << boxes().toStdString();
    EXPECT_TRUE(recargarPantalla);
    EXPECT_EQ(marca(1).toString(), "P");
    EXPECT_EQ(marca(1, "DOMICILIACION").toString(), "S");
    EXPECT_EQ(bancos(), antes) << "a print keeps the return's bank data";
    EXPECT_EQ(texto(*de(objs, "DEC_115"), "CODIBAN"), kIBANPropio) << "and the screen's too";
    EXPECT_TRUE(previsualizacion);

    // Internet: the notice, then the online-service offer.
    ASSERT_TRUE(pres->booRealizarPresentacion115(registros, "I", recargarPantalla, nullptr)) << boxes().toStdString();
    // The counter has run since the start of the test, so a value of 1 also shows that the earlier
    // print gave no notice.
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(ofertas, 1) << "the online service is offered";
    EXPECT_EQ(marca(1).toString(), "I");
    const Lectura115 l = leer115(layout115(), strFicheroFijo("ZKQDAT.TXT"));
    ASSERT_EQ(l.tipos().count("RA3"), 1);
}

TEST_F(Ejecucion115, ElModuloDeImpresionLeeElFichero)
{
    // The module with its page backgrounds and template library beside it,
    // as installed: the return's copies are printed from them.
    ASSERT_TRUE(QFile::copy(ZKQ_KWP11516, prog.file("MI115/KWP11516")));
    const QString modulo = QFileInfo(QStringLiteral(ZKQ_KWP11516)).absolutePath();
    ASSERT_TRUE(QFile::copy(modulo + "/KWP11516.PDF", prog.file("MI115/KWP11516.PDF")));
    QDir().mkpath(prog.file("MI115/_WMF"));
    for (const QFileInfo& f : QDir(modulo + "/_WMF").entryInfoList(QDir::Files))
        ASSERT_TRUE(QFile::copy(f.filePath(), prog.file("MI115/_WMF/" + f.fileName())));
    fila("B48000004", 1);
    fila("B48000012", 3, "57,00");
    // No printer exists here: the run asks for no copy, so the module only
    // reads and processes the file (the copies have tests of their own).
    pres->fnMostrarImpresora = [this](submission::F_IMPRESORA& f) {
        for (const auto& [k, v] : QList<QPair<QString, QString>>{
                 {"LOC", "BILBAO"}, {"FEC", "05/04/2016"}, {"IMP", "IMPRESORA UNO"}, {"INT", "0"}, {"ADM", "0"}})
            f.strValorParametro(k, v);
        f.booAceptarPulsado = aceptar;
    };
    // The result is kept rather than asserted at once, so that the module's error file can be read
    // first and shown with a failure.
    const bool ok = presentar("P");
    QString errores;
    platform::readTextFile(strFicheroFijo("ZKQERR.TXT"), errores);
    EXPECT_TRUE(ok) << boxes().toStdString() << "\n" << errores.toStdString();
    EXPECT_FALSE(errores.contains("GRV")) << errores.toStdString();
    EXPECT_EQ(marca(1).toString(), "P");

    // The Internet file's summary sheet goes to a printer that is not
    // installed: the module ends with errors, says which output failed, and
    // nothing is marked.
    sql("UPDATE DECLARACION_115 SET DESTINO = NULL");
    EXPECT_FALSE(presentar("I"));
    platform::readTextFile(strFicheroFijo("ZKQERR.TXT"), errores);
    EXPECT_FALSE(errores.contains(" 102 MEN")) << errores.toStdString();
    EXPECT_TRUE(errores.contains("992") && errores.contains("GRV")) << errores.toStdString();
    EXPECT_FALSE(marcada(1));
    EXPECT_FALSE(marcada(3));
}

} // namespace

namespace {

TEST_F(Ejecucion115, CuentasDeFormasDePago)
{
    // A declarant with only an IBAN pays by direct debit like any other.
    declarante115("B48000020", "ZELVORA SOLO IBAN SL", kIBAN, false);
    struct Caso {
        const char* nif;
        const char* total;
        int domiciliacion, cartaPago;
    } casos[] = {
        {"B48000012", "100,00", 0, 1},
        {"B48000004", "0,00", 0, 0},
        {"B48000004", "-5,00", 0, 0},
        {"B48000004", "1.234,50", 1, 0},
        {"B48000020", "100,00", 1, 0},
    };
    Coleccion todas;
    // Starting at -1 shows that a 0 was really written. The variables are reused, so the method
    // must set its counts and not add to them: the fourth and fifth cases both expect 1.
    int16_t d = -1, c = -1;
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.nif) + " " + k.total);
        Coleccion una;
        // Every row leaves ENT_DECLARANTE empty, yet B48000004 counts as a direct debit, so the
        // account is looked up by NIF and not taken from the row.
        agregarFila(una, {{"NIF", k.nif}, {"IMPORTE_TOTAL", k.total}, {"ENT_DECLARANTE", ""}});
        agregarFila(todas, {{"NIF", k.nif}, {"IMPORTE_TOTAL", k.total}, {"ENT_DECLARANTE", ""}});
        pres->CalculoFormaPago(d, c, una);
        EXPECT_EQ(d, k.domiciliacion);
        EXPECT_EQ(c, k.cartaPago);
    }
    pres->CalculoFormaPago(d, c, todas);
    // Over all five rows, 1.234,50 and the IBAN-only declarant make two direct debits and
    // B48000012 makes one payment letter. The zero and negative totals count as neither.
    EXPECT_EQ(d, 2);
    EXPECT_EQ(c, 1);
}

TEST_F(Ejecucion115, AvisoDeDatosBancarios)
{
    const QString otra = QStringLiteral("ES6000491500051234567892");
    struct Caso {
        const char* nombre;
        std::function<void(submission::F_AVISOFORMAPAGO&)> respuesta;
        bool cancelado, modificado;
        // Accepting without a change still replaces the return's kIBANPropio with the declarant's
        // kIBAN. Cancelling keeps kIBANPropio even after an edit, though modificado then comes
        // back true.
        QString ibanFinal;  // of the return, in memory and stored
    } casos[] = {
        {"aceptado", [](submission::F_AVISOFORMAPAGO& f) { f.Cmd(0)->click(); }, false, false, kIBAN},
        {"cambiado y aceptado",
         [&](submission::F_AVISOFORMAPAGO& f) {
             f.strCodigoIBAN = otra;
             f.booModificado = true;
             f.Cmd(0)->click();
         },
         false, true, otra},
        {"cambiado y cancelado",
         [&](submission::F_AVISOFORMAPAGO& f) {
             f.strCodigoIBAN = otra;
             f.booModificado = true;
             f.Cmd(2)->click();
         },
         true, true, kIBANPropio},
        {"cancelado", [](submission::F_AVISOFORMAPAGO& f) { f.Cmd(2)->click(); }, true, false, kIBANPropio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Earlier cases store another account, so it is put back before the collections are loaded
        // from the database.
        sql("UPDATE DECLARACION_115 SET CODIBAN = ? WHERE CONTADOR = 1", {kIBANPropio});
        auto objs = objetos("B48000004", 1);
        bool preseleccion = false;
        respuestaAviso = [&](submission::F_AVISOFORMAPAGO& f) {
            preseleccion = f.booDomiciliacion;
            c.respuesta(f);
        };
        // Starts as the opposite of the expected value, so the check passes only if the call sets
        // it.
        bool cancelado = !c.cancelado, modificado = false;
        EXPECT_TRUE(pres->booAvisoDatosBancarios(*gestor, objs, cancelado, modificado, nullptr)) << boxes().toStdString();
        EXPECT_TRUE(preseleccion);
        EXPECT_EQ(cancelado, c.cancelado);
        EXPECT_EQ(modificado, c.modificado);
        EXPECT_EQ(texto(*de(objs, "DEC_115"), "CODIBAN"), c.ibanFinal);
        EXPECT_EQ(valor("SELECT CODIBAN FROM DECLARACION_115 WHERE CONTADOR = 1").toString(), c.ibanFinal);
    }

    // No total to pay: no notice.
    avisos = 0;
    auto cero = objetos("B48000004", 1);
    // The total is changed in memory alone; the stored return keeps its 190.
    poner(*de(cero, "DEC_115"), "DEC_115", "IMPORTE_TOTAL", QVariant::fromValue(common::Currency()));
    bool cancelado = true, modificado = false;
    EXPECT_TRUE(pres->booAvisoDatosBancarios(*gestor, cero, cancelado, modificado, nullptr));
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(avisos, 0);

    // A payment letter above the ceiling is refused after the notice.
    auto grande = objetos("B48000012", 3);
    poner(*de(grande, "DEC_115"), "DEC_115", "IMPORTE_TOTAL",
          QVariant::fromValue(common::Currency::fromUnits(100000000)));
    // The previous answer refers to variables of the finished loop, so it must be replaced before
    // another notice is shown.
    respuestaAviso = [](submission::F_AVISOFORMAPAGO& f) { f.Cmd(0)->click(); };
    ui->clear();
    EXPECT_FALSE(pres->booAvisoDatosBancarios(*gestor, grande, cancelado, modificado, nullptr));
    EXPECT_TRUE(boxes().contains(val(20))) << boxes().toStdString();
}

TEST_F(Ejecucion115, CambioDeFormaDePagoDesdeLaLista)
{
    const QString otra = QStringLiteral("ES6000491500051234567892");
    bool aceptarCambio = true;
    bool mostrado = false;
    pres->fnMostrarCambiarFP = [&](submission::F_CAMBIARFP& f) {
        mostrado = true;
        EXPECT_TRUE(f.booDomiciliacion);
        EXPECT_EQ(f.lngContador, 1);
        f.strCodigoIBAN = otra;
        // Characters 4 to 7 of the IBAN are the bank code: 0049 here, the value expected in
        // ENTIDAD after the change.
        f.strEntidad = otra.mid(4, 4);
        f.booAceptar = aceptarCambio;
    };
    fila("B48000004", 1);
    // Collection indexes start at 1. The pointer shares the row with the selection, so editing it
    // below edits the selected row itself.
    const ColeccionPtr r = seleccion.item(1).value<ColeccionPtr>();
    const auto antes = bancos();

    aceptarCambio = false;
    EXPECT_FALSE(pres->booModificarFormaPago(*gestor, r));
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(bancos(), antes);

    aceptarCambio = true;
    EXPECT_TRUE(pres->booModificarFormaPago(*gestor, r)) << boxes().toStdString();
    EXPECT_EQ(valor("SELECT CODIBAN || '/' || ENTIDAD FROM DECLARACION_115 WHERE CONTADOR = 1").toString(),
              otra + "/0049");

    // Nothing to pay, nothing to change.
    mostrado = false;
    // The row's total decides: the stored return still has 190 to pay, yet the dialog is not
    // shown. The call returns true with a message, unlike the false of a rejected dialog.
    r->item("IMPORTE_TOTAL") = QStringLiteral("0,00");
    ui->clear();
    EXPECT_TRUE(pres->booModificarFormaPago(*gestor, r));
    EXPECT_FALSE(mostrado);
    EXPECT_TRUE(boxes().contains("no es posible cambiar")) << boxes().toStdString();
}

} // namespace
