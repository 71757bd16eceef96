// Fetching library files by FTP against a real server on 127.0.0.1: only
// what is missing, the archive in place of single files, failures that leave
// no partial file and a closed session; the fallback to installed programs'
// "ZKL" folders; the error report; library names that could lead outside the
// library.

#include "ZkqPrueba.h"

#include "platform/Folders.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/TestFolders.h"
#include "common/BFG_FINI.h"
#include "common/clsB64.h"
#include "printengine/clsServicioFicherosZip.h"
#include "printengine/B_DOCZKQ.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/F_FTP.h"
#include "printengine/clsFTP.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace printengine;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

namespace {

using pruebas::ServidorFtp;
using pruebas::crearArchivoBiblioteca;

struct Registro {
    QString archivo, carpetaServidor, subcarpetaLocal;
    bool comprimido = false;
};

struct CasoTransferencia {
    const char* nombre;
    QList<Registro> registros;
    QStringList presentesLocales;  // local files (below the local root) made before the transfer
    bool resultado;
    bool realizado;
    QStringList traidos;     // local files expected with the server's content afterwards
    QStringList ausentes;    // local files that must not exist afterwards
    QString error;           // text the error lines must hold
    int lngConexiones;       // connections the server saw (-1: not checked)
};

} // namespace

TEST(TransferenciaFtp, TransfersEndWithTheirResultAClosedSessionAndNoPartialFile)
{
    const QByteArray svgA = "<svg>A</svg>", svgB = "<svg>B</svg>", zkl = "archivo de la biblioteca";
    const QByteArray cortado(600000, 'c');
    const QList<CasoTransferencia> casos = {
        {"only the missing file is fetched",
         {{"A.SVG", "\\MODELOS", "DOC1/15A"}, {"B.SVG", "MODELOS", "DOC1/15A"}},
         {"DOC1/15A/A.SVG"}, true, true, {"DOC1/15A/B.SVG"}, {}, {}, 1},
        {"everything present: no connection, even with an archive",
         {{"A.SVG", "MODELOS", "DOC1/15A"}, {"DOC1_15A.ZKL", "DOC1", "DOC1", true}},
         {"DOC1/15A/A.SVG"}, true, false, {}, {"DOC1/DOC1_15A.ZKL"}, {}, 0},
        {"the archive in place of the single files, into missing folders",
         {{"A.SVG", "MODELOS", "X/Y/Z"}, {"B.SVG", "MODELOS", "X/Y/Z"}, {"DOC1_15A.ZKL", "DOC1", "DOC1", true}},
         {}, true, true, {"DOC1/DOC1_15A.ZKL"}, {"X/Y/Z/A.SVG", "X/Y/Z/B.SVG"}, {}, 1},
        {"a file the server lacks",
         {{"FALTA.SVG", "MODELOS", "L"}, {"A.SVG", "MODELOS", "L"}},
         {}, false, true, {}, {"L/FALTA.SVG", "L/A.SVG"}, "550", -1},
        {"a folder the server lacks",
         {{"A.SVG", "NO_EXISTE", "L"}}, {}, false, true, {}, {"L/A.SVG"}, " => ", -1},
        {"a server that stalls past the limit",
         {{"LENTO.BIN", "MODELOS", "L"}, {"A.SVG", "MODELOS", "L"}},
         {}, false, true, {}, {"L/LENTO.BIN", "L/A.SVG"}, " => Tiempo de espera agotado.", -1},
        {"a name that leads out of the local folder",
         {{"../../x", "MODELOS", "L/M"}}, {}, false, true, {}, {"x", "L/x", "../x"}, "no válido", 0},
        {"a connection dropped half-way",
         {{"CORTADO.BIN", "MODELOS", "L"}}, {}, false, true, {}, {"L/CORTADO.BIN"}, " => ", -1},
    };
    for (const CasoTransferencia& c : casos) {
        SCOPED_TRACE(c.nombre);
        ServidorFtp servidor;
        ASSERT_TRUE(servidor.booIniciado());
        servidor.Poner("MODELOS/A.SVG", svgA);
        servidor.Poner("MODELOS/B.SVG", svgB);
        servidor.Poner("MODELOS/LENTO.BIN", "x");
        servidor.Poner("MODELOS/CORTADO.BIN", cortado);
        servidor.Poner("DOC1/DOC1_15A.ZKL", zkl);
        TempDir local;
        for (const QString& f : c.presentesLocales) writeBytes(local.file(f), "local");

        F_FTP ventana;
        ventana.strURL = servidor.strURL();
        ventana.strUsuario = "zkq";
        ventana.strPassword = "clave";
        ventana.lngSegundosLimite = 2;
        ventana.Mostrar();
        for (const Registro& r : c.registros)
            ventana.AgregarArchivo(r.archivo, r.carpetaServidor, local.file(r.subcarpetaLocal), r.comprimido);
        bool realizado = !c.realizado;
        EXPECT_EQ(ventana.booTransferirArchivos(false, realizado), c.resultado) << ventana.colErrores().join("\n").toStdString();
        EXPECT_EQ(realizado, c.realizado);
        EXPECT_EQ(ventana.booProcesoCorrecto(), c.resultado);
        EXPECT_FALSE(ventana.control().booSesionAbierta());
        for (const QString& f : c.presentesLocales) EXPECT_EQ(readBytes(local.file(f)), QByteArray("local")) << f.toStdString();
        for (const QString& f : c.traidos) {
            const QByteArray esperado = f.endsWith(".ZKL") ? zkl : f.endsWith("A.SVG") ? svgA : svgB;
            EXPECT_EQ(readBytes(local.file(f)), esperado) << f.toStdString();
        }
        for (const QString& f : c.ausentes) EXPECT_FALSE(QFile::exists(local.file(f))) << f.toStdString();
        if (!c.error.isEmpty()) {
            ASSERT_EQ(ventana.colErrores().size(), 1);
            EXPECT_TRUE(ventana.colErrores().first().contains(c.error)) << ventana.colErrores().first().toStdString();
            EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d,\\d\\d:\\d\\d:\\d\\d => ").match(ventana.colErrores().first()).hasMatch());
            EXPECT_FALSE(ventana.colErrores().first().contains("clave"));
        }
        if (c.lngConexiones >= 0) {
            EXPECT_EQ(servidor.lngConexiones(), c.lngConexiones);
        }
        ventana.Descargar();
    }
}

TEST(TransferenciaFtp, ServerFolderAsSentAndAsAddressed)
{
    const struct {
        const char* dado;
        const char* cd;
        const char* ruta;
    } casos[] = {{"MODELOS", "\\MODELOS", "/MODELOS"},
                 {"", "\\", "/"},
                 {"  ", "\\", "/"},
                 {"\\MODELOS", "\\MODELOS", "/MODELOS"},
                 {"\\MODELOS\\SUB", "\\MODELOS\\SUB", "/MODELOS/SUB"}};
    for (const auto& c : casos) {
        EXPECT_EQ(F_FTP::strCarpetaServidor(c.dado), QString(c.cd)) << c.dado;
        EXPECT_EQ(ctlFTP::strRutaServidor(F_FTP::strCarpetaServidor(c.dado)), QString(c.ruta)) << c.dado;
    }
}

TEST(TransferenciaFtp, ForcedTransferReplacesLocalFiles)
{
    ServidorFtp servidor;
    ASSERT_TRUE(servidor.booIniciado());
    servidor.Poner("A.SVG", "<svg>nuevo</svg>");
    TempDir local;
    writeBytes(local.file("A.SVG"), "viejo");
    F_FTP ventana;
    ventana.strURL = servidor.strURL();
    ventana.strUsuario = "zkq";
    ventana.strPassword = "clave";
    ventana.AgregarArchivo("A.SVG", "", local.path(), false);
    bool realizado = false;
    EXPECT_TRUE(ventana.booTransferirArchivos(true, realizado));
    EXPECT_TRUE(realizado);
    EXPECT_EQ(readBytes(local.file("A.SVG")), QByteArray("<svg>nuevo</svg>"));
}

namespace {

struct Instalados {
    TempDir raiz;
    QString modulo, padre, ayuda;
    Instalados()
    {
        modulo = raiz.file("p/m");
        padre = raiz.file("p");
        ayuda = raiz.file("h");
        const QString ini = QDir(platform::windowsFolder()).filePath("ZKQ.INI");
        QFile::remove(ini);
        BFG_FINI::voidEscribirIni(ini, "Módulos de impresión", "AB", modulo + "/X.EXE");
        BFG_FINI::voidEscribirIni(ini, "Programas de Ayuda", "AB", ayuda + "/Y.EXE");
    }
};

} // namespace

TEST(TrabajoFtp, CandidateFoldersForAProgramCode)
{
    Instalados inst;
    EXPECT_EQ(clsFTP::colCarpetasCandidatas(" ab "), QStringList({inst.modulo, inst.padre, inst.ayuda}));
    EXPECT_TRUE(clsFTP::colCarpetasCandidatas("CD").isEmpty());
}

TEST(TrabajoFtp, FailedTransferFallsBackToTheFirstInstalledLibrary)
{
    B_FUN_IMAGEN::EstablecerLogActivo(true);
    Instalados inst;
    // The first candidate has no "ZKL" folder; the second and third both
    // hold the archive: the second wins.
    writeBytes(inst.padre + "/ZKL/DOC1_15A.ZKL", "del programa");
    writeBytes(inst.ayuda + "/ZKL/DOC1_15A.ZKL", "de la ayuda");
    TempDir biblio;
    const QString destino = biblio.file("DOC1");

    const struct {
        const char* codigo;
        bool resultado;
    } casos[] = {{"ab ", true}, {"  ", false}, {"ZZ", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        QFile::remove(destino + "/DOC1_15A.ZKL");
        QDir().mkpath(destino);
        clsFTP ftp;
        ftp.setStrURL("127.0.0.1:1");  // nothing listens there
        ftp.setStrUsuario("zkq");
        ftp.setStrPassword("clave");
        ftp.NuevaTransferencia();
        ftp.AgregarArchivo("A.SVG", "MODELOS", biblio.file("DOC1/15A"), false);
        ftp.AgregarArchivo("DOC1_15A.ZKL", "DOC1", destino, true);
        EXPECT_EQ(ftp.lngNumArchivos(), 1);
        bool realizado = false;
        ColeccionPtr errores;
        EXPECT_EQ(ftp.booRecuperarArchivos(false, realizado, c.codigo, errores), c.resultado);
        EXPECT_TRUE(realizado);
        ASSERT_TRUE(errores);
        EXPECT_TRUE(errores->item(1).toString().contains("[FTP]"));
        EXPECT_EQ(readBytes(destino + "/DOC1_15A.ZKL"), c.resultado ? QByteArray("del programa") : QByteArray());

        // The report holds the transfer's error lines, CR LF ended.
        TempDir dir;
        ftp.GuardarInformeErrores(dir.file("ERR.TXT"));
        const QByteArray informe = readBytes(dir.file("ERR.TXT"));
        EXPECT_TRUE(informe.contains(" => ")) << informe.constData();
        EXPECT_TRUE(informe.endsWith("\r\n"));
        EXPECT_FALSE(informe.contains("clave"));
    }
    B_FUN_IMAGEN::EstablecerLogActivo(false);
}

TEST(TrabajoFtp, NothingToFetchAndTheDefaultReport)
{
    clsFTP ftp;
    ftp.setStrURL("127.0.0.1:1");
    ftp.AgregarArchivo("DOC1_15A.ZKL", "DOC1", "/nonexistent", true);
    EXPECT_EQ(ftp.lngNumArchivos(), 0);
    bool realizado = true;
    ColeccionPtr errores;
    EXPECT_TRUE(ftp.booRecuperarArchivos(true, realizado, "AB", errores));
    EXPECT_FALSE(realizado);

    ftp.GuardarInformeErrores();
    EXPECT_EQ(QFileInfo(clsFTP::strFicheroErroresDefecto()).dir().path(), QDir(platform::stateFolder()).path());
    EXPECT_TRUE(QFile::exists(clsFTP::strFicheroErroresDefecto()));
    EXPECT_TRUE(readBytes(clsFTP::strFicheroErroresDefecto()).isEmpty());
}

namespace {

class GestorPrueba : public iDescompresorBiblioteca {
public:
    bool booDescomprimirCarpeta(const QString& a, const QString& c, ColeccionPtr&) override
    {
        llamadas.append(a + "|" + c);
        return true;
    }
    QStringList llamadas;
};

} // namespace

TEST(BibliotecaPlantillas, NamesOfTheArchiveAndFolders)
{
    EXPECT_EQ(B_DOCZKQ::strNombreComprimidoBiblioteca(" doc1 ", "15a"), QString("DOC1_15A.ZKL"));
    EXPECT_EQ(B_DOCZKQ::strSubCarpetaFTPCodigo(" doc1 "), QString("DOC1"));
    EXPECT_EQ(B_DOCZKQ::strCarpetaVersionBiblioteca("/lib", "DOC1", "15A"), QString("/lib/DOC1/15A"));
    EXPECT_EQ(B_DOCZKQ::strRutaComprimidoBiblioteca("/lib", "DOC1", "15A"), QString("/lib/DOC1/DOC1_15A.ZKL"));

    // Codes and versions come from the document file: none may name a
    // place outside the library.
    const struct {
        const char* codigo;
        const char* version;
    } hostiles[] = {{"A/B", "15A"}, {"..", "15A"}, {"DOC1", ".."}, {"DOC1", "../x"}, {"A\\B", "1"}, {"", "1"}};
    for (const auto& h : hostiles) {
        SCOPED_TRACE(std::string(h.codigo) + " " + h.version);
        EXPECT_TRUE(B_DOCZKQ::strRutaComprimidoBiblioteca("/lib", h.codigo, h.version).isEmpty());
        EXPECT_TRUE(B_DOCZKQ::strCarpetaVersionBiblioteca("/lib", h.codigo, h.version).isEmpty());
        GestorPrueba gestor;
        ColeccionPtr log;
        EXPECT_FALSE(B_DOCZKQ::booGestionarComprimidoBiblioteca(true, "/lib", h.codigo, h.version, log, &gestor));
        EXPECT_TRUE(gestor.llamadas.isEmpty());
    }
    EXPECT_FALSE(B_DOCZKQ::booNombreSeguro("A\nB"));
    EXPECT_TRUE(B_DOCZKQ::booNombreSeguro("P1.SVG"));
}

TEST(BibliotecaPlantillas, ArchiveUnpackedOnlyAfterATransfer)
{
    TempDir lib;
    writeBytes(lib.file("DOC1/DOC1_15A.ZKL"), "z");
    GestorPrueba gestor;
    ColeccionPtr log;
    EXPECT_TRUE(B_DOCZKQ::booGestionarComprimidoBiblioteca(false, lib.path(), "DOC1", "15A", log, &gestor));
    EXPECT_TRUE(gestor.llamadas.isEmpty());
    EXPECT_TRUE(B_DOCZKQ::booGestionarComprimidoBiblioteca(true, lib.path(), "DOC1", "15A", log, &gestor));
    EXPECT_EQ(gestor.llamadas,
              QStringList({lib.file("DOC1/DOC1_15A.ZKL") + "|" + lib.file("DOC1/15A")}));
}

TEST(TrabajoFtp, JobFetchesThroughTheManagersInterfaceOnlyOnce)
{
    ServidorFtp servidor;
    ASSERT_TRUE(servidor.booIniciado());
    servidor.Poner("MODELOS/P1.SVG", "<svg>1</svg>");
    TempDir biblio;
    auto job = std::make_shared<clsFTP>();
    job->setStrURL(servidor.strURL());
    job->setStrUsuario("zkq");
    job->setStrPassword("clave");
    std::shared_ptr<iTrabajoFTP> ftp = job;
    for (int vez = 1; vez <= 2; ++vez) {
        ftp->NuevaTransferencia();
        ftp->AgregarArchivo("P1.SVG", "MODELOS", biblio.file("DOC1/15A"), false);
        bool realizado = false;
        ColeccionPtr errores;
        EXPECT_TRUE(ftp->booRecuperarArchivos(false, realizado, "DOC1", errores));
        EXPECT_EQ(realizado, vez == 1);
        EXPECT_EQ(readBytes(biblio.file("DOC1/15A/P1.SVG")), QByteArray("<svg>1</svg>"));
    }
    EXPECT_EQ(servidor.lngConexiones(), 1);
}

namespace {

QMap<QString, QByteArray> contenido(const QString& carpeta)
{
    QMap<QString, QByteArray> r;
    for (const QString& f : QDir(carpeta).entryList(QDir::Files)) r[f] = readBytes(QDir(carpeta).filePath(f));
    return r;
}

} // namespace

TEST(BibliotecaPlantillas, ArchiveUpdatesOnlyItsOwnMembersByContent)
{
    TempDir lib;
    const QString version = lib.file("DOC1/15A");
    writeBytes(version + "/P1.SVG", "<svg>1</svg>");
    writeBytes(version + "/P2.SVG", "<svg>2 viejo</svg>");
    writeBytes(version + "/OTRO.SVG", "<svg>otro</svg>");  // from an earlier archive or transfer
    const QString zip = lib.file("DOC1/DOC1_15A.ZKL");
    ASSERT_TRUE(crearArchivoBiblioteca(zip, {{"P1.SVG", "<svg>1</svg>"},
                                             {"P2.SVG", "<svg>2 nuevo</svg>"},
                                             {"P3.SVG", QByteArray("\x00\x01" "binario" "\xff", 10)}}));
    clsServicioFicherosZip servicio;
    ColeccionPtr log;
    ASSERT_TRUE(B_DOCZKQ::booDescomprimirArchivoBiblioteca(servicio, zip, version, log));
    const QMap<QString, QByteArray> esperado{{"P1.SVG", "<svg>1</svg>"},
                                             {"P2.SVG", "<svg>2 nuevo</svg>"},
                                             {"P3.SVG", QByteArray("\x00\x01" "binario" "\xff", 10)},
                                             {"OTRO.SVG", "<svg>otro</svg>"}};
    EXPECT_EQ(contenido(version), esperado);
    // A second unpacking leaves every file byte-identical.
    ASSERT_TRUE(B_DOCZKQ::booDescomprimirArchivoBiblioteca(servicio, zip, version, log));
    EXPECT_EQ(contenido(version), esperado);
    // Nothing is left beside the version folder.
    EXPECT_EQ(QDir(lib.file("DOC1")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"15A", "DOC1_15A.ZKL"}));
}

TEST(BibliotecaPlantillas, HostileArchiveChangesNothing)
{
    B_FUN_IMAGEN::EstablecerLogActivo(true);
    TempDir lib;
    const QString version = lib.file("DOC1/15A");
    writeBytes(version + "/P1.SVG", "<svg>1</svg>");
    const QString zip = lib.file("DOC1/DOC1_15A.ZKL");
    ASSERT_TRUE(crearArchivoBiblioteca(zip, {{"P1.SVG", "<svg>cambiado</svg>"}, {"../y", "fuera"}}));
    clsServicioFicherosZip servicio;
    ColeccionPtr log;
    EXPECT_FALSE(B_DOCZKQ::booDescomprimirArchivoBiblioteca(servicio, zip, version, log));
    EXPECT_EQ(contenido(version), (QMap<QString, QByteArray>{{"P1.SVG", "<svg>1</svg>"}}));
    EXPECT_FALSE(QFile::exists(lib.file("DOC1/y")));
    EXPECT_FALSE(QFile::exists(lib.file("y")));
    ASSERT_TRUE(log);
    EXPECT_TRUE(log->item(log->count()).toString().contains("Error al descomprimir los archivos."));
    B_FUN_IMAGEN::EstablecerLogActivo(false);
}
