// The saved-document manager on real files: ".zkq" files made by the
// container's writer and ".zkx" files made by the print-record XML writer,
// both packed as the program packs them; page images from the file or, only
// when missing, from the local FTP server; hostile files that try to write
// outside the template library.

#include "ZkqPrueba.h"

#include "common/BFG_FIC.h"
#include "common/BFG_STR.h"
#include "common/clsB64.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/clsConversorFormatos.h"
#include "printengine/clsDocZKQ.h"
#include "printengine/clsFTP.h"
#include "printengine/clsFicIMP.h"
#include "printengine/clsGesDocZKQ.h"
#include "printengine/clsServicioFicherosZip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace printengine;
using pruebas::Definicion;
using pruebas::ServidorFtp;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

using Imagenes = QList<QPair<QString, QByteArray>>;

// The label and padding sit inside an XML comment, so the length depends only on their sizes.
// svg("H1", 3000) and svg("h1", 3000) are equally long but differ in content, which a comparison
// by size alone would miss.
QByteArray svg(const char* texto, int relleno = 0)
{
    return QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><!--") + texto
           + QByteArray(relleno, 'x') + "--></svg>";
}

const QByteArray kH1 = svg("H1", 3000), kH2 = svg("H2", 700), kH3 = svg("H3", 50);

// The records mix cases and paths on purpose. 'app' and 'v1' must lead to the library folder
// APP/V1, and the full Windows path of the first image must come down to H1.SVG, while the records
// themselves come back exactly as written here. The field value holds characters that XML has to
// escape.
const QStringList kRegistros{
    "DOC: CODIGO_APLICACION='app' VERSION_APLICACION='v1'",
    "PAG: COD_PAGINA='H1' PREIMPRESO_WMF='C:\\IMPRESOS\\H1.SVG' NUM_HOJA='1'",
    "CAM: PX='100' PY='200' VALOR='A&B <C>' TIPO='TXT'",
    "PAG: COD_PAGINA='H2' PREIMPRESO_WMF='H2.SVG' NUM_HOJA='2'",
};

// Encodes a file in the program's own alphabet and zips it as a saved
// document.
void empaquetar(const QString& contenido, const QString& destino)
{
    // The packing goes from contenido to contenido.b64 to the zip at destino. Both inputs are
    // deleted at the end, so a caller must not use contenido afterwards. A failed ASSERT leaves
    // only this helper, not the test that called it.
    const QString b64 = contenido + QStringLiteral(".b64");
    common::clsB64 codec;
    ASSERT_TRUE(codec.booInicializarModoPropio());
    ASSERT_TRUE(codec.booCodificarFichero(contenido, b64, true));
    clsServicioFicherosZip servicio;
    auto parametros = common::newColeccion();
    parametros->add(b64, QStringLiteral("FICHERO"));
    parametros->add(destino, QStringLiteral("FIC_ZIP"));
    ColeccionPtr log;
    ASSERT_TRUE(servicio.booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("COMPRIMIR"), parametros, log));
    QFile::remove(b64);
    QFile::remove(contenido);
}

// A ".zkq" file of the records with the given page images in it.
QString zkq(Definicion& d, const QString& nombre, const QStringList& registros, const Imagenes& imagenes)
{
    // The loose parts are built in a work folder next to the result, named after it with ".d".
    // Creating that folder also creates ENT, where the packed file goes.
    const QString carpeta = d.ruta(QStringLiteral("ENT/") + nombre + QStringLiteral(".d"));
    QDir().mkpath(carpeta);
    // The checks here are EXPECT because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(platform::writeTextLines(carpeta + QStringLiteral("/DOC.RIM"), registros));
    auto lista = common::newColeccion();
    // Each image is written to a file named by its page code, and the writer gets the pair of code
    // and path. An image left out of this list is how a test makes a page whose picture the
    // document lacks.
    for (const auto& [cod, datos] : imagenes) {
        const QString f = carpeta + u'/' + cod;
        writeBytes(f, datos);
        auto e = common::newColeccion();
        e->add(cod, QStringLiteral("CODIGO"));
        e->add(f, QStringLiteral("FICHERO"));
        lista->add(var(e));
    }
    clsFicIMP escritor;
    ColeccionPtr log;
    QString contenedor = carpeta + QStringLiteral("/C.IMP");
    EXPECT_TRUE(escritor.booCargarFormato(d.db, log));
    EXPECT_TRUE(escritor.booGenerarFichero(carpeta + QStringLiteral("/DOC.RIM"), int32_t(registros.size()), lista,
                                           nullptr, contenedor, log));
    const QString ruta = d.ruta(QStringLiteral("ENT/") + nombre);
    empaquetar(contenedor, ruta);
    QDir(carpeta).removeRecursively();
    return ruta;
}

// The load's stored log, decoded.
QString logCarga()
{
    // The log is stored in the same encoding as the documents, so it is decoded into a folder of
    // its own that goes when the function returns. Log must be alive during the load for the text
    // to be relied on.
    testsupport::TempDir dir;
    common::clsB64 codec;
    codec.booInicializarModoPropio();
    codec.booDecodificarFichero(B_FUN_IMAGEN::strRutaLog(QStringLiteral("ZKQ-LOAD")), dir.file(QStringLiteral("log")));
    QString t;
    platform::readTextFile(dir.file(QStringLiteral("log")), t);
    return t;
}

// Every file below a folder, relative to it.
QMap<QString, QByteArray> ficheros(const QString& carpeta)
{
    // The map sorts by relative path, so its keys can be compared with a literal list. Hidden
    // files count too; empty folders do not show, and a folder that does not exist gives an empty
    // map.
    QMap<QString, QByteArray> r;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        r[QDir(carpeta).relativeFilePath(f)] = readBytes(f);
    }
    return r;
}

// The inode number tells whether a file was replaced by a new one even when the bytes are equal.
// It is 0 for a missing file.
ino_t nodo(const QString& f)
{
    struct stat s {};
    return ::stat(QFile::encodeName(f).constData(), &s) == 0 ? s.st_ino : 0;
}

// Member order matters: the manager is given the addresses of d.db and servicio, so both are
// declared before it and destroyed after it, and biblioteca needs d to be built first. The server
// exists even without an FTP job, so a test can still assert that nobody connected.
struct Montaje {
    Definicion d;
    ServidorFtp servidor;
    clsServicioFicherosZip servicio;
    clsGesDocZKQ gestor;
    QString biblioteca = d.ruta(QStringLiteral("BIB"));
    Montaje(bool conFTP)
    {
        gestor.setObjDTB(&d.db);
        gestor.setObjInterfaz(&servicio);
        gestor.setStrBiblioteca(biblioteca);
        // Without the job the manager has no FTP object at all, which is the state behind the "no
        // está creado" error in the first test.
        if (!conFTP) return;
        auto ftp = std::make_shared<clsFTP>();
        ftp->setStrURL(servidor.strURL());
        ftp->setStrUsuario(QStringLiteral("zkq"));
        ftp->setStrPassword(QStringLiteral("clave"));
        ftp->lngSegundosLimite = 20;
        gestor.setObjFTP(ftp);
    }
    QString lib(const QString& f) const { return biblioteca + u'/' + f; }
};

// Logging is a global switch, so it is tied to a scope: it goes off again even when a failed
// ASSERT leaves the test early.
struct Log {
    Log() { B_FUN_IMAGEN::EstablecerLogActivo(true); }
    ~Log() { B_FUN_IMAGEN::EstablecerLogActivo(false); }
};

} // namespace

TEST(GestorDocumentos, ZkqFillsTheLibraryFromTheFileAndFetchesOnlyWhatIsMissing)
{
    platform::ScopedRecordingUi ui;
    Log log;
    // An error line in the log does not imply a failed load. In the third case H2 is missing from
    // the file and logged as such, yet the load succeeds with one connection, because the library
    // archive supplies it.
    const struct Caso {
        const char* nombre;
        Imagenes enFichero, enBiblioteca, enServidor;
        bool conFTP, resultado;
        int conexiones;
        QString error;  // a line the load's log must hold
    } casos[] = {
        {"every image in the file, no FTP job", {{"H1", kH1}, {"H2", kH2}}, {}, {}, false, true, 0, {}},
        {"every image in the file: the server is not asked", {{"H1", kH1}, {"H2", kH2}}, {}, {}, true, true, 0, {}},
        {"an image missing from the file comes in the library archive", {{"H1", kH1}}, {}, {{"H2.SVG", kH2}}, true,
         true, 1, "[ERR]:[booCargarDeColeccionZKQ]:El archivo no contiene el preimpreso de la página 'H2'."},
        {"same length, other content: replaced; same content: kept", {{"H1", kH1}, {"H2", kH2}},
         {{"H1.SVG", svg("h1", 3000)}, {"H2.SVG", kH2}}, {}, true, true, 0, {}},
        {"an image missing and no FTP job", {{"H1", kH1}}, {}, {}, false, false, 0,
         "[ERR]:[booLocalizarPreimpresos]:El objeto FTP no está creado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new setup for each case gives an empty library and a connection count that starts at
        // zero.
        Montaje m(c.conFTP);
        ASSERT_TRUE(m.servidor.booIniciado());
        if (!c.enServidor.isEmpty()) {
            ASSERT_TRUE(pruebas::crearArchivoBiblioteca(m.d.ruta("SRV.ZKL"), c.enServidor));
            m.servidor.Poner("APP/APP_V1.ZKL", readBytes(m.d.ruta("SRV.ZKL")));
        }
        for (const auto& [f, datos] : c.enBiblioteca) writeBytes(m.lib("APP/V1/" + f), datos);
        // This is 0 except in the case that puts H2.SVG in the library beforehand, so the inode
        // check at the end of the loop runs for that case alone.
        const ino_t antesH2 = nodo(m.lib("APP/V1/H2.SVG"));
        const QString ruta = zkq(m.d, "documento.zkq", kRegistros, c.enFichero);

        DocumentosZKQ docs;
        EXPECT_EQ(m.gestor.booCargar(ruta, docs), c.resultado) << logCarga().toStdString();
        EXPECT_EQ(m.servidor.lngConexiones(), c.conexiones);
        if (!c.error.isEmpty()) {
            EXPECT_TRUE(logCarga().contains(c.error)) << logCarga().toStdString();
        }
        EXPECT_TRUE(logCarga().contains("Carga ZKQ"));
        EXPECT_TRUE(m.d.temporales().isEmpty()) << m.d.temporales().join(' ').toStdString();
        // The document and its two pages are handed back even when the load returns false for want
        // of an image.
        ASSERT_EQ(docs.size(), 1);
        ASSERT_EQ(docs[0]->colPaginas->count(), 2);
        EXPECT_EQ(docs[0]->colRegistrosRIM(), kRegistros);
        // H1 travels in every file of the table, so it must reach the library in the failing case
        // too, and must replace the "h1" content of equal length.
        EXPECT_EQ(readBytes(m.lib("APP/V1/H1.SVG")), kH1);
        if (c.resultado) {
            EXPECT_EQ(readBytes(m.lib("APP/V1/H2.SVG")), kH2);
        }
        if (antesH2) {
            EXPECT_EQ(nodo(m.lib("APP/V1/H2.SVG")), antesH2);
        }
    }
    // Failures are told through the result and the log; not even the failing case may open a
    // message box.
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join('|').toStdString();
}

TEST(GestorDocumentos, ALaterArchiveLeavesEarlierImagesByteIdentical)
{
    platform::ScopedRecordingUi ui;
    Montaje m(true);
    ASSERT_TRUE(m.servidor.booIniciado());
    ASSERT_TRUE(pruebas::crearArchivoBiblioteca(m.d.ruta("SRV1.ZKL"), {{"H2.SVG", kH2}}));
    m.servidor.Poner("APP/APP_V1.ZKL", readBytes(m.d.ruta("SRV1.ZKL")));
    DocumentosZKQ docs;
    ASSERT_TRUE(m.gestor.booCargar(zkq(m.d, "uno.zkq", kRegistros, {{"H1", kH1}}), docs)) << logCarga().toStdString();
    // The snapshot holds one image from the document and one from the server, so both origins are
    // covered by the comparison after the second load.
    const QMap<QString, QByteArray> primera = ficheros(m.lib("APP/V1"));
    EXPECT_EQ(primera, (QMap<QString, QByteArray>{{"H1.SVG", kH1}, {"H2.SVG", kH2}}));

    // A third page whose image only a newer archive holds.
    ASSERT_TRUE(pruebas::crearArchivoBiblioteca(m.d.ruta("SRV2.ZKL"), {{"H3.SVG", kH3}}));
    // The new archive takes the place of the first under the same name and holds only H3. H1 and
    // H2 can therefore survive the second load only if the library's copies are left alone.
    m.servidor.Poner("APP/APP_V1.ZKL", readBytes(m.d.ruta("SRV2.ZKL")));
    QStringList registros = kRegistros;
    registros << "PAG: COD_PAGINA='H3' PREIMPRESO_WMF='h3.svg' NUM_HOJA='3'";
    // This document carries no images: H1 and H2 must be found in the library and H3 on the
    // server. The lower-case 'h3.svg' is expected to be stored as H3.SVG.
    ASSERT_TRUE(m.gestor.booCargar(zkq(m.d, "dos.zkq", registros, {}), docs)) << logCarga().toStdString();
    auto esperado = primera;
    esperado["H3.SVG"] = kH3;
    EXPECT_EQ(ficheros(m.lib("APP/V1")), esperado);
    // One connection for each load, so the images already present cause no further requests.
    EXPECT_EQ(m.servidor.lngConexiones(), 2);
}

TEST(GestorDocumentos, ZkxRecordsComeBackAsTyped)
{
    platform::ScopedRecordingUi ui;
    Montaje m(false);
    // A print-record XML file has no images and this setup has no FTP job, so both pages depend on
    // what is placed in the library here.
    writeBytes(m.lib("APP/V1/H1.SVG"), kH1);
    writeBytes(m.lib("APP/V1/H2.SVG"), kH2);
    const QStringList segundo{"DOC: CODIGO_APLICACION='APP' VERSION_APLICACION='V1'",
                              "PAG: COD_PAGINA='H2' PREIMPRESO_WMF='H2.SVG'", "CAM: VALOR='x > y \"z\"' TIPO='TXT'"};
    // The writer's file, with a record before any document and a second
    // document added.
    const QString xml = m.d.ruta("RIM.XML");
    ColeccionPtr errores;
    ASSERT_TRUE(clsConversorFormatos::booGenerarFicRIM_XML(xml, kRegistros, errores));
    QStringList lineas;
    ASSERT_TRUE(platform::readTextLines(xml, lineas));
    // This record stands before the first REG and must be ignored. If it counted, the first
    // document would have an extra record, and its image H9 could be found nowhere.
    lineas.insert(1, "<SUBREG ORDEN='0'>PAG: COD_PAGINA='H9' PREIMPRESO_WMF='H9.SVG'</SUBREG>");
    // Inserting at size() - 1 puts each line just before the last one, so the new document stays
    // inside the closing tag. All its records carry ORDEN='1', yet they are expected back in the
    // order of the lines.
    lineas.insert(lineas.size() - 1, "<REG NAME='2'>");
    for (const QString& r : segundo)
        lineas.insert(lineas.size() - 1, "   <SUBREG ORDEN='1'>" + BFG_STR::strEscaparXML(r) + "</SUBREG>");
    lineas.insert(lineas.size() - 1, "</REG>");
    ASSERT_TRUE(platform::writeTextLines(xml, lineas));
    // The upper-case extension checks that the file type is recognised whatever its case.
    const QString ruta = m.d.ruta("ENT/documento.ZKX");
    QDir().mkpath(m.d.ruta("ENT"));
    empaquetar(xml, ruta);

    DocumentosZKQ docs;
    ASSERT_TRUE(m.gestor.booCargar(ruta, docs)) << logCarga().toStdString();
    ASSERT_EQ(docs.size(), 2);
    EXPECT_EQ(docs[0]->colRegistrosRIM(), kRegistros);
    EXPECT_EQ(docs[1]->colRegistrosRIM(), segundo);
    // Collections count from 1: this is the first field of the first page, the one whose value
    // went through XML escaping and must come back as plain text.
    const ColeccionPtr campo = colDe(colItem(colDe(docs[0]->colPaginas->item(1)), QStringLiteral("CAMPOS"))->item(1));
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(campo, QStringLiteral("VALOR")), QStringLiteral("A&B <C>"));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join('|').toStdString();
}

TEST(GestorDocumentos, HostileFilesAreRefusedAndWriteNothingOutsideTheLibrary)
{
    platform::ScopedRecordingUi ui;
    // The first two names show what is at stake: '../../x' under BIB/APP/V1 would resolve to
    // BIB/x, and 'a/b' would add a folder level. The latter is reported as 'A/B', so the code is
    // put in upper case before it is checked. In the archive case the valid H2.SVG must not be
    // stored either; only the downloaded archive remains.
    const struct Caso {
        const char* nombre;
        QStringList registros;
        Imagenes enServidor;
        QStringList enBiblioteca;  // files the library holds afterwards
        QString error;
    } casos[] = {
        {"an image named ../../x",
         {"DOC: CODIGO_APLICACION='APP' VERSION_APLICACION='V1'", "PAG: COD_PAGINA='H1' PREIMPRESO_WMF='../../x'"},
         {},
         {},
         "Nombre no válido para la biblioteca de preimpresos: '../../x'."},
        {"a code with /",
         {"DOC: CODIGO_APLICACION='a/b' VERSION_APLICACION='V1'", "PAG: COD_PAGINA='H1' PREIMPRESO_WMF='H1.SVG'"},
         {},
         {},
         "Nombre no válido para la biblioteca de preimpresos: 'A/B'."},
        {"a version that is ..",
         {"DOC: CODIGO_APLICACION='APP' VERSION_APLICACION='..'", "PAG: COD_PAGINA='H1' PREIMPRESO_WMF='H1.SVG'"},
         {},
         {},
         "Nombre no válido para la biblioteca de preimpresos: '..'."},
        {"an archive member ../y",
         {"DOC: CODIGO_APLICACION='APP' VERSION_APLICACION='V1'", "PAG: COD_PAGINA='H2' PREIMPRESO_WMF='H2.SVG'"},
         {{"H2.SVG", kH2}, {"../y", "fuera"}},
         {"APP/APP_V1.ZKL"},
         "[ERR]:[booDescomprimirCarpeta]:Error al descomprimir los archivos."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Log log;
        Montaje m(true);
        ASSERT_TRUE(m.servidor.booIniciado());
        if (!c.enServidor.isEmpty()) {
            ASSERT_TRUE(pruebas::crearArchivoBiblioteca(m.d.ruta("SRV/APP_V1.ZKL"), c.enServidor));
            m.servidor.Poner("APP/APP_V1.ZKL", readBytes(m.d.ruta("SRV/APP_V1.ZKL")));
        }
        // Taken after the served archive is written under SRV, so that file is in both listings
        // and does not count as new.
        const QMap<QString, QByteArray> antes = ficheros(m.d.dir.path());
        // H1's image is always included, so the first three cases have bytes ready to be written
        // if the name were accepted. The last case asks for H2, which the file lacks, and so
        // reaches the server.
        const QString ruta = zkq(m.d, "hostil.zkq", c.registros, {{"H1", kH1}});
        DocumentosZKQ docs;
        EXPECT_FALSE(m.gestor.booCargar(ruta, docs));
        // A refused name must leave no document behind; only the archive case, where the records
        // themselves are valid, may return one.
        EXPECT_TRUE(docs.isEmpty() || !c.enServidor.isEmpty());
        EXPECT_TRUE(logCarga().contains(c.error)) << logCarga().toStdString();
        EXPECT_EQ(ficheros(m.biblioteca).keys(), c.enBiblioteca);
        // Outside the library only the input file is new.
        QMap<QString, QByteArray> despues = ficheros(m.d.dir.path());
        // erase() returns the iterator after the removed entry, so the loop advances by hand only
        // when it keeps one. BIB was checked just above and ENT holds the input.
        for (auto it = despues.begin(); it != despues.end();)
            it = it.key().startsWith("BIB/") || it.key().startsWith("ENT/") ? despues.erase(it) : std::next(it);
        EXPECT_EQ(despues.keys(), antes.keys());
    }
}
