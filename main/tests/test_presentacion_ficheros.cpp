// Exchange files of a presentation: the parameter file of each model read
// back by python's configparser, the success test of the print module's
// error file, the names proposed for the output files, the kept files.

#include "test_presentacion_entorno.h"

#include "presentation/FicherosIntercambio.h"

#include "common/BFG_FIC.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "platform/testsupport/TestFolders.h"
#include "printservices/ClsGestorErrores.h"
#include "submission/ModuloImpresion.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <algorithm>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace presentation;
using common::Coleccion;

// Section [Parametros] of each file as configparser reads it: keys in file
// order. One interpreter for all files (starting it is the slow part).
using Claves = QList<QPair<QString, QString>>;
// Gives one list per file, in the order of the arguments, so callers can pair result i with file
// i. The script prints once, after reading every file: a file without the section [Parametros]
// raises an error before the print, and the whole result comes back empty rather than short by
// one. Callers therefore check the size before they index.
QList<Claves> leerConConfigparser(const QStringList& ficheros)
{
    QProcess py;
    // With -c, sys.argv[0] is "-c" itself, so the files start at argv[1]. Setting optionxform to
    // str keeps the case of the keys, which configparser would otherwise turn to lower case, and
    // "FicheroPDF" could not be told from "FICHEROPDF". Without interpolation a percent sign in a
    // value is plain text. QProcess passes each path as one argument, so blanks in it need no
    // quoting.
    py.start("python3", QStringList{"-c",
                                    "import configparser, json, sys\n"
                                    "r = []\n"
                                    "for f in sys.argv[1:]:\n"
                                    "    c = configparser.ConfigParser(interpolation=None)\n"
                                    "    c.optionxform = str\n"
                                    "    c.read(f, encoding='cp1252')\n"
                                    "    r.append([[k, v] for k, v in c['Parametros'].items()])\n"
                                    "print(json.dumps(r))\n"} +
                         ficheros);
    // Starting python can be slow, hence a limit of a minute where a single read would take far
    // less.
    py.waitForFinished(60000);
    QList<Claves> r;
    // Empty or broken output parses to a null document, whose array is empty: a failed run ends as
    // an empty list, not as a crash.
    const auto doc = QJsonDocument::fromJson(py.readAllStandardOutput());
    for (const auto& fichero : doc.array()) {
        Claves claves;
        for (const auto& par : fichero.toArray())
            claves.append({par.toArray().at(0).toString(), par.toArray().at(1).toString()});
        r.append(claves);
    }
    return r;
}
// A failed read gives an empty list of keys, because first() must not be called on an empty list.
// The caller sees it in its check of the size.
Claves leerConConfigparser(const QString& fichero)
{
    const auto r = leerConConfigparser(QStringList{fichero});
    return r.isEmpty() ? Claves() : r.first();
}

// Adds to the common environment one filled set of parameters, so the tests that write the file
// differ just in model and type.
class FicherosPresentacion : public EntornoPresentacion {
protected:
    // Every field is filled whatever the type, for the writer to decide what to drop: the internet
    // file is given also for "P", and the copies also for "I". What appears in the file is then
    // the writer's choice and not a gap in the input.
    ParametrosModulo parametros(const QString& modelo, const QString& tipo)
    {
        ParametrosModulo p;
        p.strModelo = modelo;
        p.strTipo = tipo;
        // The blank in the folder and, further down, the quotes in the printer's name must reach
        // the file as they are, with no escaping.
        p.strFicheroDatos = "/tmp/a b/dat.txt";
        p.strFicheroErrores = "/tmp/a b/err.txt";
        p.strFicheroInternet = "/net/2015A00i12345678.180";
        p.strCopiasInteresado = "2";
        // Not a number on purpose. The 180 writes it as it stands, "x", while the 115 and the 10-I
        // write "0" in its place.
        p.strCopiasAdministracion = "x";
        p.strImpresora = "Printer \"Uno\"";
        p.strPrevisualizar = "X";
        p.strFicheroPDF = "/pdf/f.PDF";
        p.booAbrirPDF = true;
        p.strIdioma = "E";
        return p;
    }
};

// Compares whole lists of pairs, so a missing key, an extra one, a different order or a different
// case of a key fails as much as a wrong value does.
TEST_F(FicherosPresentacion, FicheroDeParametrosDeCadaModelo)
{
    const QString dat = "/tmp/a b/dat.txt", err = "/tmp/a b/err.txt", pdf = "/pdf/f.PDF", imp = "Printer \"Uno\"";
    // Type "P" keeps the copies and leaves FICHEROINTERNET empty; type "I" carries the internet
    // file and drops the copies, to "" in the 180 and to "0" in the 115. PREVISUALIZAR belongs to
    // the 115 and the 10-I. The 10-I has neither FICHEROINTERNET nor TIPO_ORIGEN.
    struct Caso {
        QString modelo, tipo;
        Claves esperado;
    } casos[] = {
        {kModelo180, "P", {{"FICHERODATOS", dat}, {"FICHEROERRORES", err}, {"FICHEROINTERNET", ""},
                           {"COPIASINTERESADO", "2"}, {"COPIASADMINISTRACION", "x"}, {"IMPRESORA", imp}, {"ZKQ", "S"},
                           {"IDIOMA", "E"}, {"FicheroPDF", pdf}, {"AbrirPDF", "S"}, {"TIPO_ORIGEN", "I"}}},
        {kModelo180, "I", {{"FICHERODATOS", dat}, {"FICHEROERRORES", err},
                           {"FICHEROINTERNET", "/net/2015A00i12345678.180"}, {"COPIASINTERESADO", ""},
                           {"COPIASADMINISTRACION", ""}, {"IMPRESORA", imp}, {"ZKQ", "S"}, {"IDIOMA", "E"},
                           {"FicheroPDF", pdf}, {"AbrirPDF", "S"}, {"TIPO_ORIGEN", "I"}}},
        {kModelo115, "P", {{"FICHERODATOS", dat}, {"FICHEROERRORES", err}, {"FICHEROINTERNET", ""},
                           {"COPIASINTERESADO", "2"}, {"COPIASADMINISTRACION", "0"}, {"IMPRESORA", imp}, {"ZKQ", "S"},
                           {"IDIOMA", "E"}, {"PREVISUALIZAR", "X"}, {"FicheroPDF", pdf}, {"AbrirPDF", "S"},
                           {"TIPO_ORIGEN", "I"}}},
        {kModelo115, "I", {{"FICHERODATOS", dat}, {"FICHEROERRORES", err},
                           {"FICHEROINTERNET", "/net/2015A00i12345678.180"}, {"COPIASINTERESADO", "0"},
                           {"COPIASADMINISTRACION", "0"}, {"IMPRESORA", imp}, {"ZKQ", "S"}, {"IDIOMA", "E"},
                           {"PREVISUALIZAR", "X"}, {"FicheroPDF", pdf}, {"AbrirPDF", "S"}, {"TIPO_ORIGEN", "I"}}},
        {kModelo10I, "P", {{"FICHERODATOS", dat}, {"FICHEROERRORES", err}, {"COPIASINTERESADO", "2"},
                           {"COPIASADMINISTRACION", "0"}, {"IMPRESORA", imp}, {"ZKQ", "S"}, {"IDIOMA", "E"},
                           {"PREVISUALIZAR", "X"}, {"FicheroPDF", pdf}, {"AbrirPDF", "S"}}},
    };
    QStringList ficheros;
    for (const auto& c : casos) {
        // The name takes the number of files so far: "par 0.ini", "par 1.ini" and so on, with a
        // blank in it. These files are written before Instal.ini gets its mark below, because the
        // cases expect the default TIPO_ORIGEN, "I"; setting the mark first would turn it into
        // "R".
        ficheros << prog.file(QString("par %1.ini").arg(ficheros.size()));
        ASSERT_TRUE(booEscribirParametros(ficheros.last(), parametros(c.modelo, c.tipo)));
    }
    // The installation's origin mark, when Instal.ini has one.
    ASSERT_TRUE(platform::profile::writeString(prog.file("Instal.ini"), "Opciones", "TIPO_ORIGEN", " R "));
    ficheros << prog.file("parR.ini");
    ASSERT_TRUE(booEscribirParametros(ficheros.last(), parametros(kModelo180, "P")));
    const auto leidos = leerConConfigparser(ficheros);
    // Five cases and the file with the mark make six. The loop indexes by position, so a short
    // result has to stop here.
    ASSERT_EQ(leidos.size(), ficheros.size());
    int i = 0;
    for (const auto& c : casos) {
        EXPECT_EQ(leidos[i], c.esperado) << c.modelo.toStdString() << c.tipo.toStdString();
        ++i;
    }
    // TIPO_ORIGEN is the last key of a 180, which is why the last pair of the last file is the one
    // to look at.
    EXPECT_EQ(leidos.last().last(), qMakePair(QString("TIPO_ORIGEN"), QString("R")));
}

// The module is started right after the file is written: every key goes in
// with one replacement of the file, byte for byte as key by key.
TEST_F(FicherosPresentacion, FicheroDeParametrosEscritoDeUnaVez)
{
    // A folder of its own keeps files written elsewhere in the program folder out of the events.
    const QString carpeta = prog.file("parametros");
    ASSERT_TRUE(QDir().mkpath(carpeta));
    // IN_NONBLOCK is what ends the reading loop further down: once the queue is empty, read
    // returns -1 instead of waiting for an event that will not come.
    const int vigia = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(vigia, 0);
    // The watch has to stand before the write, as inotify reports nothing that happened earlier.
    // IN_MOVED_TO is the event of a rename into the folder, the last step of replacing a file
    // through a temporary one.
    ASSERT_GE(inotify_add_watch(vigia, QFile::encodeName(carpeta).constData(), IN_MOVED_TO | IN_CREATE), 0);
    const QString fichero = carpeta + "/ZKQPAR.TXT";
    ASSERT_TRUE(booEscribirParametros(fichero, parametros(kModelo115, "P")));

    // The events of the folder, read once the write has returned.
    int sustituciones = 0;
    // The bytes are read below as inotify_event, and a plain char array has no alignment that
    // would allow it.
    alignas(inotify_event) char buffer[16384];
    for (ssize_t n; (n = ::read(vigia, buffer, sizeof buffer)) > 0;)
        for (const char* p = buffer; p < buffer + n;) {
            // The records vary in length: a fixed header, then e->len bytes of name padded with
            // nulls. QByteArray stops at the first null, so the padding does not spoil the
            // comparison.
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            // Just renames onto the final name count; the creation of a temporary file beside it
            // does not. A writer that replaced the file once per key would give 12 here, one for
            // each key of a 115.
            if ((e->mask & IN_MOVED_TO) && e->len && QByteArray(e->name) == "ZKQPAR.TXT") ++sustituciones;
            // The step must include e->len, or the next header would be read from the middle of a
            // name.
            p += sizeof(inotify_event) + e->len;
        }
    ::close(vigia);
    EXPECT_EQ(sustituciones, 1);

    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Read as raw bytes, since a parser would hide what matters here: CRLF at the end of each line
    // including the last, no blanks around the equals sign, quotes left unescaped and an empty
    // value written as nothing.
    EXPECT_EQ(f.readAll(), QByteArray("[Parametros]\r\n"
                                      "FICHERODATOS=/tmp/a b/dat.txt\r\n"
                                      "FICHEROERRORES=/tmp/a b/err.txt\r\n"
                                      "FICHEROINTERNET=\r\n"
                                      "COPIASINTERESADO=2\r\n"
                                      "COPIASADMINISTRACION=0\r\n"
                                      "IMPRESORA=Printer \"Uno\"\r\n"
                                      "ZKQ=S\r\n"
                                      "IDIOMA=E\r\n"
                                      "PREVISUALIZAR=X\r\n"
                                      "FicheroPDF=/pdf/f.PDF\r\n"
                                      "AbrirPDF=S\r\n"
                                      "TIPO_ORIGEN=I\r\n"));
}

// Goes through the form's options instead of a filled structure, and so covers the step from
// option keys to parameters: INT becomes COPIASINTERESADO, ADM becomes COPIASADMINISTRACION and
// IMP becomes IMPRESORA.
TEST_F(FicherosPresentacion, ParametrosDelFormulario180DesdeLasOpciones)
{
    Coleccion op;
    // The collection takes the value first and the key second.
    op.add(QString("BILBAO"), "LOC");
    op.add(QString("PDF"), "IMP");
    op.add(QString("1"), "INT");
    op.add(QString("3"), "ADM");
    op.add(QString(""), "FICNET");
    const QString fic = prog.file("ZKQ par.ini");
    ASSERT_TRUE(pres->EscribirINIParametros(op, "P", "d", "e", fic, "/x/y.PDF", false));
    const auto r = leerConConfigparser(fic);
    // The positions below are those of a 180, which has 11 keys: 3 and 4 the copies, 5 the
    // printer, 7 the language, 9 AbrirPDF. The check keeps them within the list.
    ASSERT_EQ(r.size(), 11);
    EXPECT_EQ(r[3], qMakePair(QString("COPIASINTERESADO"), QString("1")));
    EXPECT_EQ(r[4], qMakePair(QString("COPIASADMINISTRACION"), QString("3")));
    EXPECT_EQ(r[5], qMakePair(QString("IMPRESORA"), QString("PDF")));
    EXPECT_EQ(r[7], qMakePair(QString("IDIOMA"), QString("C")));
    // The last argument, false, is written as "N"; true gives "S" in the cases above.
    EXPECT_EQ(r[9], qMakePair(QString("AbrirPDF"), QString("N")));
}

// The path of the parameter file has to be the one and only argument, blanks and quotes included.
// Quoting it as for a shell would make the quotes part of the name that the program receives.
TEST_F(FicherosPresentacion, ProgramaYArgumentosDeCadaModelo)
{
    const QString par = "/tmp/con blancos/\"par\".ini";
    const auto c180 = comandoModulo(kModelo180, par), c115 = comandoModulo(kModelo115, par),
               c10 = comandoModulo(kModelo10I, par);
    EXPECT_EQ(c180.strPrograma, BFG_FIC::strComponerRuta(platform::programFolder(), "MODIMP/KWP18015"));
    EXPECT_EQ(c115.strPrograma, BFG_FIC::strComponerRuta(platform::programFolder(), "MI115/KWP11516"));
    EXPECT_EQ(c10.strPrograma, BFG_FIC::strComponerRuta(platform::programFolder(), "M10I/KWP10I15"));
    for (const auto* c : {&c180, &c115, &c10}) EXPECT_EQ(c->colArgumentos, QStringList{par});
}

// The verdict depends on the whole file and not just on its end: the last record must be the
// closing one of that model, without a reference, no record may be serious, and no line with text
// may be short. In each case the reason must be empty exactly when the run counts as correct.
TEST_F(FicherosPresentacion, ExitoDeLaEjecucionSegunElFicheroDeErrores)
{
    LectorFicheroErrores lector;
    // Loaded once and reused by every case, so a result that leaked from one file into the next
    // would show up here.
    ASSERT_TRUE(lector.booCargar(*ctx.objBDLectura->Dtb()));
    // The run's closing record has no reference; a declaration's has its own.
    const QString avi = registro("200", "AVI"), men = registro("098", "MEN", "fin", ""),
                  menDeclaracion = registro("098", "MEN", "Ref.: B48000004", "B48000004"),
                  grv = registro("534", "GRV"), cont = registro("000", "-----", "sigue");
    // The cases with a cut line shorten records by hand, to 40 or 60 characters, which means
    // something just if whole records share one width.
    ASSERT_EQ(avi.size(), men.size());
    QStringList cien;
    for (int i = 0; i < 100; ++i) cien << avi;
    // The closing code goes with the model: 098 for the 180, 102 for the 115 and the 10-I. So a
    // 098 does not close a 115, and its neighbours 099, 103 and 111 close nothing here.
    // Continuations (000) and blank lines may follow the closing record, but a new warning may
    // not. An empty list writes an empty file, which is a different case from nullopt.
    struct Caso {
        const char* nombre;
        std::optional<QStringList> lineas;  // nullopt: no file
        QString modelo;
        bool correcto;
    } casos[] = {
        {"bueno", cien + QStringList{men}, kModelo180, true},
        {"solo cierre, continuacion y blancos", QStringList{men, cont, "   ", ""}, kModelo180, true},
        {"cierre del 115", QStringList{avi, registro("102", "MEN")}, kModelo115, true},
        {"cierre del 115 en el 10-I", QStringList{registro("102", "MEN")}, kModelo10I, true},
        {"grave tras cien avisos", cien + QStringList{grv, men}, kModelo180, false},
        {"vacio", QStringList{}, kModelo180, false},
        {"solo blancos", QStringList{"", "  "}, kModelo180, false},
        {"cortado a media linea", QStringList{avi, men.left(40)}, kModelo180, false},
        {"linea corta en medio", QStringList{avi.left(60), men}, kModelo180, false},
        {"sin fichero", std::nullopt, kModelo180, false},
        {"ultimo 099", QStringList{avi, registro("099", "MEN")}, kModelo180, false},
        {"ultimo 111 (cancelado)", QStringList{avi, registro("111", "MEN")}, kModelo180, false},
        {"ultimo 103", QStringList{registro("103", "MEN")}, kModelo115, false},
        {"cierre del 180 en un 115", QStringList{men}, kModelo115, false},
        {"cierre y despues un aviso", QStringList{men, avi}, kModelo180, false},
        {"sin el cierre de la ejecucion, tras el de una declaracion", QStringList{avi, menDeclaracion}, kModelo180,
         false},
        {"declaracion cerrada y luego la ejecucion", QStringList{menDeclaracion, avi, men}, kModelo180, true},
    };
    for (const auto& c : casos) {
        const QString fic = prog.file("err.txt");
        // All cases share one name, so the file of the previous case must go first; otherwise the
        // case without a file would read the one left behind.
        QFile::remove(fic);
        if (c.lineas) {
            ASSERT_TRUE(platform::writeTextLines(fic, *c.lineas));
        }
        // New for each case, so a reason from an earlier failure cannot pass for one of this case.
        QString motivo;
        EXPECT_EQ(lector.booEjecucionCorrecta(fic, c.modelo, "C", motivo), c.correcto) << c.nombre;
        EXPECT_EQ(motivo.isEmpty(), c.correcto) << c.nombre << ": " << motivo.toStdString();
    }
    // The reader hands its reasons back through motivo and leaves it to the caller to show them.
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();

    // The module's own status decides first.
    const QString fic = prog.file("err.txt");
    // The file is a good one, so only the status can make the first call fail. The second call,
    // with the same file and no failure in the status, succeeds.
    ASSERT_TRUE(platform::writeTextLines(fic, {men}));
    submission::ResultadoModulo r;
    r.fallo = submission::ResultadoModulo::Fallo::Estado;
    r.lngEstado = 3;
    QString motivo;
    EXPECT_FALSE(booEjecucionModuloCorrecta(r, lector, fic, kModelo180, "C", motivo));
    // The reason is the description of the status itself, and nothing from the error file is mixed
    // into it.
    EXPECT_EQ(motivo, r.strDescripcion("C"));
    r.fallo = submission::ResultadoModulo::Fallo::Ninguno;
    EXPECT_TRUE(booEjecucionModuloCorrecta(r, lector, fic, kModelo180, "C", motivo)) << motivo.toStdString();
}

// A warning longer than its record comes back whole, split as the module
// splits it: at a blank, and inside a path that has none for a whole record.
TEST_F(FicherosPresentacion, AvisoLargoSeLeeEntero)
{
    LectorFicheroErrores lector;
    ASSERT_TRUE(lector.booCargar(*ctx.objBDLectura->Dtb()));
    printservices::ClsGestorErrores modulo;
    ASSERT_TRUE(modulo.booInicializar(*ctx.objBDLectura->Dtb(), "MI_FORMATO_LOG"));
    // The repeated folder alone runs to 14 x 8 = 112 characters without a blank, so the first text
    // has to be cut inside a word. The second is 239 characters of short words and can be cut at
    // blanks. In the third, 50 + 1 + 49 = 100 characters come before the blank that is dropped.
    const QStringList avisos = {
        QString::fromUtf8("No se pudo copiar a la unidad: /home/ane/Mis documentos/Año 2015/iñaki/") +
            QStringLiteral("Clientes-2015/").repeated(8) + "RTTRV2015.TXT",
        QStringLiteral("palabra ").repeated(30).trimmed(),
        // A first piece that fills its field and was cut at the blank just
        // past it: the blank is not lost.
        QStringLiteral("a").repeated(50) + u' ' + QStringLiteral("b").repeated(49) + QStringLiteral(" fin del aviso"),
    };
    QStringList lineas;
    for (const QString& a : avisos) {
        const QStringList piezas = modulo.DescomponerDescripcion(a);
        // A text that fitted in one piece would prove nothing about joining.
        ASSERT_GT(piezas.size(), 1) << a.toStdString();
        // The first piece goes under the warning's own code, and the others as 000 records, which
        // the reader adds to the record before them.
        for (qsizetype i = 0; i < piezas.size(); ++i)
            lineas << (i == 0 ? registro("996", "AVI", piezas[i], "") : registro("000", "-----", piezas[i], ""));
    }
    // Without the closing record the run would count as failed and the warnings could not be
    // checked this way.
    lineas << registro("098", "MEN", "fin", "");
    const QString fic = prog.file("err.txt");
    ASSERT_TRUE(platform::writeTextLines(fic, lineas));
    QString motivo;
    QStringList leidos;
    // The last argument collects the warnings. The text of the closing record, "fin", is not among
    // them, as the comparison that follows shows.
    ASSERT_TRUE(lector.booEjecucionCorrecta(fic, kModelo180, "C", motivo, &leidos)) << motivo.toStdString();
    EXPECT_EQ(leidos, avisos);
    // The run's own reasons (its records numbered 0), shown in the box of a
    // failed run, come back whole the same way; a return's are not among
    // them.
    EXPECT_EQ(lector.colMotivosEjecucion(fic), QStringList());
    // Overwrites the first seven characters with as many zeros, so that the fields after them keep
    // their columns. The closing record changes too, yet its "fin" is not given as a reason.
    for (QString& l : lineas) l.replace(0, 7, QStringLiteral("0000000"));
    ASSERT_TRUE(platform::writeTextLines(fic, lineas));
    EXPECT_EQ(lector.colMotivosEjecucion(fic), avisos);
}

// Follows the four files from their creation under temporary names to their place under fixed
// ones, including one that cannot be moved.
TEST_F(FicherosPresentacion, FicherosGuardadosConNombreFijo)
{
    FicherosIntercambio f;
    ASSERT_TRUE(f.booCrear(true));
    const QStringList temporales{f.strDatos, f.strParametros, f.strErrores, f.strMarcas};
    // The set drops duplicates, so a size of 4 means four different names.
    EXPECT_EQ(QSet<QString>(temporales.begin(), temporales.end()).size(), 4);
    for (const QString& t : temporales) {
        EXPECT_TRUE(QFileInfo(t).isFile()) << t.toStdString();
        EXPECT_TRUE(QFileInfo(t).fileName().startsWith("ZKQ")) << t.toStdString();
        EXPECT_FALSE(t.startsWith(prog.path())) << "temporary files go to the temporary folder";
    }
    // Known contents tell a file that was moved from an empty one made under the fixed name.
    ASSERT_TRUE(platform::writeTextLines(f.strDatos, {"DATOS"}));
    ASSERT_TRUE(platform::writeTextLines(f.strErrores, {"ERRORES"}));
    // A fixed name that cannot be replaced: that copy fails and its
    // temporary file stays; the others move.
    ASSERT_TRUE(QDir().mkpath(strFicheroFijo("ZKQERR.TXT")));
    // Kept apart because Guardar changes the members: the path of a file that was moved is
    // emptied, as strDatos shows below, and that of a file that failed stays. It also serves to
    // delete the leftover at the end.
    const QString errores = f.strErrores;
    f.Guardar();
    QStringList l;
    ASSERT_TRUE(platform::readTextLines(strFicheroFijo("ZKQDAT.TXT"), l));
    EXPECT_EQ(l, QStringList{"DATOS"});
    EXPECT_TRUE(QFileInfo(strFicheroFijo("ZKQPAR.TXT")).isFile());
    EXPECT_TRUE(QFileInfo(strFicheroFijo("ZKQMAR.TXT")).isFile());
    // The file was moved and not just copied: nothing remains under the temporary name.
    EXPECT_FALSE(QFileInfo::exists(temporales[0]));
    EXPECT_EQ(f.strErrores, errores);
    ASSERT_TRUE(platform::readTextLines(errores, l));
    EXPECT_EQ(l, QStringList{"ERRORES"});
    EXPECT_TRUE(f.strDatos.isEmpty());
    EXPECT_FALSE(QFileInfo(strFicheroFijo("ZKQDAT.TXT")).path().startsWith(prog.path()));

    // A later run replaces the kept files; a missing temporary file changes nothing.
    FicherosIntercambio g;
    // With false there is no marks file and its path stays empty, so Guardar has to cope with an
    // empty path.
    ASSERT_TRUE(g.booCrear(false));
    EXPECT_TRUE(g.strMarcas.isEmpty());
    g.Guardar();
    ASSERT_TRUE(platform::readTextLines(strFicheroFijo("ZKQDAT.TXT"), l));
    // The data file of this second run was left empty, so an empty list shows that "DATOS" was
    // replaced and not kept or added to.
    EXPECT_TRUE(l.isEmpty());
    // A missing source must fail before the destination is touched; the kept parameter file is
    // still there afterwards.
    EXPECT_FALSE(MoverFichero(prog.file("no existe"), strFicheroFijo("ZKQPAR.TXT")));
    EXPECT_TRUE(QFileInfo(strFicheroFijo("ZKQPAR.TXT")).isFile());
    // The folder standing at the fixed name has to go, since no file can take that name while it
    // is there. The temporary file that could not be moved would otherwise stay behind too.
    QDir(strFicheroFijo("ZKQERR.TXT")).removeRecursively();
    QFile::remove(errores);
}

// A symbolic link planted at a fixed name is replaced by the file, never
// written through: its target keeps its content.
TEST_F(FicherosPresentacion, EnlacePlantadoEnElNombreFijoSeReemplaza)
{
    QTemporaryDir fuera;
    ASSERT_TRUE(fuera.isValid());
    const QString victima = fuera.filePath("victima.txt");
    ASSERT_TRUE(platform::writeTextLines(victima, {"INTACTO"}));
    // QFile::link fails when the name is already taken, so a file kept by another test has to be
    // removed first.
    QFile::remove(strFicheroFijo("ZKQDAT.TXT"));
    ASSERT_TRUE(QFile::link(victima, strFicheroFijo("ZKQDAT.TXT")));

    FicherosIntercambio f;
    ASSERT_TRUE(f.booCrear(false));
    ASSERT_TRUE(platform::writeTextLines(f.strDatos, {"12345678Z DATOS DEL DECLARANTE"}));
    f.Guardar();
    QStringList l;
    ASSERT_TRUE(platform::readTextLines(victima, l));
    EXPECT_EQ(l, QStringList{"INTACTO"});
    // Made after Guardar, so that it describes the new state. Reading the text alone would not be
    // enough, because a read follows a link and would succeed as well; isSymLink looks at the name
    // itself.
    const QFileInfo fijo(strFicheroFijo("ZKQDAT.TXT"));
    EXPECT_FALSE(fijo.isSymLink());
    ASSERT_TRUE(platform::readTextLines(fijo.filePath(), l));
    EXPECT_EQ(l, QStringList{"12345678Z DATOS DEL DECLARANTE"});
    // No file of the write is left beside the fixed names.
    for (const QString& n : QDir(fijo.path()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(n.startsWith(".zkq-")) << n.toStdString();
}

// A run killed while it keeps its files (the data file's copy written in
// full beside its fixed name, not yet in place) leaves the taxpayers' records
// in the temporary folder and beside the fixed name; the next run removes
// both, and the fixed names hold what they held.
TEST_F(FicherosPresentacion, GuardadoMuertoAMitadNoDejaNadaTrasLaSiguienteEjecucion)
{
    // Gives the fixed name a known earlier content, to be found again at the end.
    ASSERT_TRUE(platform::writeTextLines(strFicheroFijo("ZKQDAT.TXT"), {"ANTERIOR"}));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Asks the probe to stop once the copy is written, so that the kill falls on that exact point
    // and does not depend on timing.
    env.insert(QStringLiteral("ZKQ_PRUEBA_PARADA"), QStringLiteral("copia_escrita"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZKQ_PRESENTACION_PROBE), {"87654321X DATOS DEL MUERTO"});
    ASSERT_TRUE(p.waitForStarted(testsupport::kPlazoMs));
    // Taken while the process lives: QProcess gives 0 as the identifier once it has ended, and the
    // files could not be matched by it.
    const QString pid = QString::number(p.processId());
    ASSERT_TRUE(testsupport::esperarParada(p.processId())) << "the run ended before it could be killed";
    // On Unix this is SIGKILL, which cannot be caught and also ends a stopped process. No
    // destructor of the probe gets to run and delete its files.
    p.kill();
    ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
    // Confirms that a signal ended it. A normal exit could have cleaned up and left nothing to
    // look for.
    ASSERT_EQ(p.exitStatus(), QProcess::CrashExit);

    // The killed run's files: by the process their names carry, and the
    // writer's unfinished file (which no writer holds once its run is gone).
    const auto delMuerto = [&](const QString& carpeta) {
        QStringList r;
        // Names that begin with a dot are listed only with QDir::Hidden.
        for (const QString& n : QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System))
            if (n.contains("-" + pid + ".") || platform::isReplacingTemporary(n)) r << carpeta + "/" + n;
        return r;
    };
    // Tells the files that hold the taxpayer's line from those that merely belong to the dead run.
    const auto conRegistros = [](const QStringList& ficheros) {
        return std::count_if(ficheros.begin(), ficheros.end(),
                             [](const QString& f) { return testsupport::readBytes(f).contains("DATOS DEL MUERTO"); });
    };
    // Both lists are taken before the next run starts. That they were not empty is what gives
    // meaning to finding them empty later.
    const QStringList enEstado = delMuerto(platform::stateFolder());
    const QStringList enTemporal = delMuerto(platform::tempFolder());
    // One unfinished copy beside the fixed name, and four exchange files in the temporary folder,
    // of which just the data file holds the line.
    ASSERT_EQ(enEstado.size(), 1);
    EXPECT_EQ(conRegistros(enEstado), 1);
    ASSERT_EQ(enTemporal.size(), 4);
    EXPECT_EQ(conRegistros(enTemporal), 1);

    FicherosIntercambio siguiente;
    // Creating the files of the new run is what clears away those of the dead one: both folders
    // are looked at before Guardar is called.
    ASSERT_TRUE(siguiente.booCrear(true));
    EXPECT_EQ(delMuerto(platform::stateFolder()), QStringList());
    EXPECT_EQ(delMuerto(platform::tempFolder()), QStringList());
    QStringList l;
    ASSERT_TRUE(platform::readTextLines(strFicheroFijo("ZKQDAT.TXT"), l));
    // The dead run had not put its copy in place, and the new one has not kept its files yet, so
    // the earlier content is still there.
    EXPECT_EQ(l, QStringList{"ANTERIOR"});
    siguiente.Guardar();
}

// Covers how a period is taken apart, how the name is put together from it, and the empty name
// that stands for unusable input.
TEST_F(FicherosPresentacion, NombresPropuestos)
{
    // A period is at most two digits followed by one letter. "12M" gives 12 and "M"; "A" has no
    // digits and gives 0; an empty code is accepted as 0 and no letter. Three digits, or a letter
    // anywhere but at the end, are refused.
    struct Periodo {
        QString codigo;
        bool ok;
        int numero;
        QString letra;
    } periodos[] = {{"00A", true, 0, "A"}, {"3T", true, 3, "T"}, {"12M", true, 12, "M"}, {"A", true, 0, "A"},
                    {"", true, 0, ""},     {"123T", false, 0, ""}, {"1X3T", false, 0, ""}, {"X3", false, 0, ""}};
    for (const auto& p : periodos) {
        // Starts at -1, a number that no case expects, so one left unset would be noticed.
        int n = -1;
        QString l;
        EXPECT_EQ(booDescomponerPeriodo(p.codigo, n, l), p.ok) << p.codigo.toStdString();
        if (p.ok) {
            EXPECT_EQ(n, p.numero);
            EXPECT_EQ(l, p.letra);
        }
    }
    // The outputs go to the work folder: the program folder is read-only.
    const QString terra = BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, "TerraPago");
    const QString inprimaketak = BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, "Inprimaketak");
    EXPECT_EQ(ctx.strCarpetaTrabajo, prog.trabajo());
    // Has to hold before the first name is proposed, or the check that the folder was made would
    // prove nothing.
    ASSERT_FALSE(QFileInfo::exists(terra));
    // Passed by reference: the call also hands back the tax number without its blanks, as checked
    // below.
    QString nif = " 12345678Z ";
    bool colectiva = false;
    // The name joins the year, the period turned round ("00A" becomes "A00"), an "i" and the tax
    // number without its letter: 2015 + A00 + i + 12345678, with the model as extension. With 3 in
    // place of 1 and no tax number, the next one has "c" and "E000001".
    EXPECT_EQ(pres->strNombreFicheroSalida("INTERNET", 2015, "00A", 1, "180", nif, colectiva),
              BFG_FIC::strComponerRuta(terra, "2015A00i12345678.180"));
    EXPECT_EQ(nif, "12345678Z");
    QString vacio;
    EXPECT_EQ(pres->strNombreFicheroSalida("INTERNET", 2015, "00A", 3, "180", vacio, colectiva),
              BFG_FIC::strComponerRuta(terra, "2015A00cE000001.180"));
    // For a PDF the model moves into the name, after an underscore, and the extension is PDF. The
    // folder is another one as well.
    EXPECT_EQ(pres->strNombreFicheroSalida("PDF", 2015, "00A", 1, "180", nif, colectiva),
              BFG_FIC::strComponerRuta(inprimaketak, "2015A00i12345678_180.PDF"));
    // A fresh installation has neither folder: proposing a name makes it, so
    // the print module can write the file there.
    EXPECT_TRUE(QFileInfo(terra).isDir() && QFileInfo(terra).isWritable());
    EXPECT_TRUE(QFileInfo(inprimaketak).isDir());
    // One bad value at a time: a period with three digits, a negative year, a blank model, an
    // unknown type. The answer is an empty name, with no exception or partial path.
    for (const auto& [tipo, ej, per, modelo] :
         {std::tuple<QString, int, QString, QString>{"INTERNET", 2015, "123T", "180"},
          {"INTERNET", -1, "00A", "180"},
          {"PDF", 2015, "00A", "  "},
          {"OTRO", 2015, "00A", "180"}})
        EXPECT_EQ(pres->strNombreFicheroSalida(tipo, ej, per, 1, modelo, nif, colectiva), QString())
            << tipo.toStdString() << per.toStdString();
}

// In a work folder its group shares, the output folder the first member's
// presentation makes, and the document written there under the usual umask,
// serve the other member (and no one outside the group): her next presentation writes the same document
// again and a new one beside it.
TEST_F(FicherosPresentacion, SalidasDeUnMiembroSirvenAlOtro)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    const gid_t grupo = testsupport::gidGrupoCompartido();
    testsupport::abrirPruebasATodos();
    const QByteArray trabajo = QFile::encodeName(ctx.strCarpetaTrabajo);
    ASSERT_EQ(::chown(trabajo.constData(), 0, grupo), 0);
    // The setgid bit (02000) makes what is created inside take the folder's group instead of the
    // creator's own. Both members then meet in that group, and others get no access.
    ASSERT_EQ(::chmod(trabajo.constData(), 02770), 0);
    // Gives back the work to run, not its result. The text is captured by value because the outer
    // call has returned by the time the inner one runs. An error comes back in place of the file
    // name, so a failed comparison prints the cause.
    const auto escribir = [&](const char* texto) {
        return [&, texto] {
            QString nif = "12345678Z";
            bool colectiva = false;
            const QString pdf = pres->strNombreFicheroSalida("PDF", 2015, "00A", 1, "180", nif, colectiva);
            QString error;
            if (!platform::writeFileReplacing(pdf, QByteArray(texto), &error)) return error;
            return QFileInfo(pdf).fileName();
        };
    };
    // A umask of 022 takes write permission from the group: 0660 would end as 0640 and 0770 as
    // 0750. The modes expected below are the full ones, so they have to be set explicitly and not
    // left to the umask.
    const testsupport::ResultadoHijo uno = testsupport::ejecutarComoMiembro(1, 022, escribir("de Ana"));
    ASSERT_TRUE(uno.booTerminado) << uno.strFallo.toStdString();
    ASSERT_EQ(uno.strSalida, "2015A00i12345678_180.PDF");
    const QString carpeta = BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, "Inprimaketak");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(carpeta).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07770, mode_t(02770));
    EXPECT_EQ(st.st_gid, grupo);
    const QString pdf = carpeta + "/2015A00i12345678_180.PDF";
    ASSERT_EQ(::stat(QFile::encodeName(pdf).constData(), &st), 0);
    // The mask 07777 also takes in the bits for others, so 0660 says that they have none.
    EXPECT_EQ(st.st_mode & 07777, mode_t(0660));
    EXPECT_EQ(st.st_gid, grupo);
    // The proposal takes the next free name; the same document is what a
    // reprint of one return writes again.
    const testsupport::ResultadoHijo otro = testsupport::ejecutarComoMiembro(2, 022, [&] {
        QString error;
        if (!platform::writeFileReplacing(pdf, QByteArray("de Iñaki"), &error)) return error;
        return escribir("nuevo de Iñaki")();
    });
    ASSERT_TRUE(otro.booTerminado) << otro.strFallo.toStdString();
    // The first name is taken, so a number goes in before the model: 2015A00i12345678, then
    // _000001, then _180.PDF.
    EXPECT_EQ(otro.strSalida, "2015A00i12345678_000001_180.PDF");
    QFile leido(pdf);
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    // The first document holds the second member's rewrite, and her new document did not overwrite
    // it.
    EXPECT_EQ(QString::fromUtf8(leido.readAll()), "de Iñaki");
}

} // namespace
