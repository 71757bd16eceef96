// The saved-document container, the saved document and the client file
// service: containers made here, read back exactly, refused when sealed
// wrongly, oversized or pointing elsewhere; a saved ".zkq" taken apart by
// outside tools.

#include "DocumentoPrueba.h"
#include "ZkqPrueba.h"

#include "common/BFG_FIC.h"
#include "common/clsB64.h"
#include "common/clsZkqMD5.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/TestFolders.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/BFG_FOR_FIC.h"
#include "printengine/clsDocZKQ.h"
#include "printengine/clsFicIMP.h"
#include "printengine/clsServicioFicherosZip.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QCryptographicHash>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace printengine;

namespace {

using pruebas::Definicion;

ColeccionPtr entradas(const QList<std::pair<QString, QString>>& pares, const char* clave, const char* valor)
{
    auto c = common::newColeccion();
    for (const auto& [k, v] : pares) {
        auto e = common::newColeccion();
        e->add(k, QString::fromLatin1(clave));
        e->add(v, QString::fromLatin1(valor));
        c->add(var(e));
    }
    return c;
}

QStringList textos(const ColeccionPtr& log)
{
    QStringList r;
    if (log)
        for (const auto& e : *log) r << e.value.toString();
    return r;
}

QByteArray bytes(int n, int semilla)
{
    QByteArray b;
    for (int i = 0; i < n; ++i) b += char((i * semilla + 13) % 256);
    return b;
}

// Writes a container of two images (1000 and 2500 bytes), twelve records
// with two blank lines among them, and the variables given.
QString contenedor(Definicion& d, const ColeccionPtr& variables, int32_t numRIM = 12)
{
    testsupport::writeBytes(d.ruta(QStringLiteral("P1.SVG")), bytes(1000, 7));
    testsupport::writeBytes(d.ruta(QStringLiteral("P2.SVG")), bytes(2500, 11));
    QStringList rim;
    for (int i = 1; i <= 12; ++i) {
        rim << QStringLiteral("CAM: PX='%1' VALOR='v%1'").arg(i);
        if (i == 4 || i == 9) rim << QString();
    }
    platform::writeTextLines(d.ruta(QStringLiteral("DOC.RIM")), rim);
    clsFicIMP f;
    ColeccionPtr log;
    EXPECT_TRUE(f.booCargarFormato(d.db, log));
    QString ruta = d.ruta(QStringLiteral("C.IMP"));
    const auto imagenes = entradas({{QStringLiteral("18001C"), d.ruta(QStringLiteral("P1.SVG"))},
                                    {QStringLiteral("18002C"), d.ruta(QStringLiteral("P2.SVG"))}},
                                   "CODIGO", "FICHERO");
    EXPECT_TRUE(f.booGenerarFichero(d.ruta(QStringLiteral("DOC.RIM")), numRIM, imagenes, variables, ruta, log))
        << textos(log).join('|').toStdString();
    return ruta;
}

struct Log {
    Log() { B_FUN_IMAGEN::EstablecerLogActivo(true); }
    ~Log() { B_FUN_IMAGEN::EstablecerLogActivo(false); }
};

// A format-2 container: header lines, XRP data, seal.
QString contenedorXML(Definicion& d, const QStringList& variables, const QByteArray& xrp)
{
    clsFicIMP f;
    ColeccionPtr log;
    platform::sql::Database& db = d.db;
    EXPECT_TRUE(f.booCargarFormato(db, log));
    // The same records the reader expects, written with the record engine.
    platform::sql::Statement st = db.prepare(QStringLiteral("SELECT REGISTRO, ORDEN, CAMPO, TIPO, LONGITUD, VAL_DEFECTO, "
                                                            "DEFINE_REG FROM FORMATO_ZKQ ORDER BY REGISTRO, ORDEN"));
    common::Coleccion definicion;
    while (st.next()) {
        auto fila = common::newColeccion();
        for (int i = 0; i < 7; ++i) fila->add(st.value(i).toString(), st.columnName(i));
        definicion.add(var(fila));
    }
    const auto formato = BFG_FOR_FIC::colFormatoDeFilas(QStringLiteral("ZKQ"), definicion);
    auto linea = [&](const char* reg, QList<std::pair<QString, QString>> valores) {
        common::Coleccion v;
        for (const auto& [k, x] : valores) v.add(x, k);
        return BFG_FOR_FIC::strGenerarRegistro(BFG_FOR_FIC::colRegistroFormato(formato, QString::fromLatin1(reg)), v);
    };
    QByteArray contenido = platform::encode(linea("DEF", {{"TIPO", "XML"}, {"SUBTIPO", "XML:RP"}})) + "\r\n"
                           + platform::encode(linea("CF2", {{"LON_XML", QString::number(xrp.size())},
                                                            {"NUM_VARS", QString::number(variables.size())}}))
                           + "\r\n";
    for (const QString& v : variables) contenido += platform::encode(linea("VR:", {{"VARIABLE", v}})) + "\r\n";
    const QString ruta = d.ruta(QStringLiteral("C2.IMP"));
    testsupport::writeBytes(ruta, contenido + xrp);
    common::clsZkqMD5 sello;
    sello.booUtilizarTemporal(false);
    EXPECT_TRUE(sello.booCodificarFichero(ruta));
    return ruta;
}

// The FTP job of the program: server from its settings; it records what it
// is asked and fetches nothing (the definitions are already in place).
class TrabajoPrueba : public iTrabajoFTP {
public:
    QString url = QStringLiteral("ftp.zelvora.test");
    QStringList pedidos;
    QString strURL() const override { return url; }
    void NuevaTransferencia() override { pedidos.clear(); }
    void AgregarArchivo(const QString& n, const QString& sub, const QString&, bool comprimido) override
    {
        pedidos << sub + u'/' + n + (comprimido ? QStringLiteral(" (zkl)") : QString());
    }
    bool booRecuperarArchivos(bool, bool& transferido, const QString&, ColeccionPtr&) override
    {
        transferido = false;
        return true;
    }
};

class GestorPrueba : public iGesDocZKQ {
public:
    QString biblioteca;
    std::shared_ptr<TrabajoPrueba> ftp = std::make_shared<TrabajoPrueba>();
    platform::sql::Database* db = nullptr;
    clsServicioFicherosZip servicio;
    QString strBiblioteca() const override { return biblioteca; }
    std::shared_ptr<iTrabajoFTP> objFTP() const override { return ftp; }
    platform::sql::Database* objDTB() const override { return db; }
    iServicioFicheros* objInterfaz() const override { return const_cast<clsServicioFicherosZip*>(&servicio); }
    bool booGestionarComprimidoBiblioteca(bool, const QString&, const QString&, const QString&, ColeccionPtr&) override
    {
        return true;
    }
};

TEST(Contenedor, TwoImagesRecordsAndVariablesComeBackExactly)
{
    platform::ScopedRecordingUi ui;
    Log logActivo;
    Definicion d;
    const auto variables = entradas({{QStringLiteral("MODELO"), QStringLiteral("180")},
                                     {QStringLiteral("FORMULA"), QStringLiteral("a=b")},
                                     {QStringLiteral("PASSWORD"), QStringLiteral("secreto")},
                                     {QStringLiteral("URL"), QStringLiteral("ftp://usuario:clave@ftp.zelvora.test/docs")}},
                                    "NOMBRE", "VALOR");
    const QString ruta = contenedor(d, variables);
    QStringList lineas;
    platform::readTextLines(ruta, lineas);
    ASSERT_GE(lineas.size(), 8);
    EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("DEFIMP")));
    EXPECT_EQ(QFileInfo(ruta).size(), [&] {
        qint64 cabecera = 0;
        for (int i = 0; i < 8; ++i) cabecera += lineas[i].size() + 2;
        return cabecera + 1000 + 2500 + QFileInfo(d.ruta(QStringLiteral("DOC.RIM"))).size() + 35;
    }());

    QStringList imagenes;
    {
        clsFicIMP f;
        ColeccionPtr log;
        bool guardar = true;
        ASSERT_TRUE(f.booCargarFormato(d.db, log));
        ASSERT_TRUE(f.booCargar(ruta, nullptr, guardar, log)) << textos(log).join('\n').toStdString();
        EXPECT_FALSE(guardar);
        ASSERT_EQ(f.colRegsRIM.size(), 12);
        EXPECT_EQ(f.colRegsRIM.last(), QStringLiteral("CAM: PX='12' VALOR='v12'"));
        ASSERT_EQ(f.colArchivosWMF->count(), 2);
        for (const auto& [cod, n, semilla] : {std::tuple{"18001C", 1000, 7}, {"18002C", 2500, 11}}) {
            const QString archivo = strItem(colItem(f.colArchivosWMF, QString::fromLatin1(cod)), QStringLiteral("ARCHIVO"));
            EXPECT_EQ(testsupport::readBytes(archivo), bytes(n, semilla)) << cod;
            imagenes << archivo;
        }
        EXPECT_EQ(f.strValorVariable(QStringLiteral("formula")), QStringLiteral("a=b"));
        EXPECT_EQ(f.strValorVariable(QStringLiteral("VERSION")), QStringLiteral("V0100"));
        EXPECT_EQ(f.strValorVariable(QStringLiteral("ONLINE")), QStringLiteral("S"));
        EXPECT_EQ(f.colVariables->count(), 6);
        EXPECT_EQ(f.strValorVariable(QStringLiteral("URL")), QStringLiteral("ftp://usuario:clave@ftp.zelvora.test/docs"));
        // The password's value never reaches the log, nor one inside an
        // address.
        const QString texto = textos(log).join('\n');
        EXPECT_FALSE(texto.contains(QStringLiteral("secreto")));
        EXPECT_TRUE(texto.contains(QStringLiteral("VR:PASSWORD=")));
        EXPECT_FALSE(texto.contains(QStringLiteral("clave"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("ftp://usuario:****@ftp.zelvora.test/docs")));
    }
    // The extracted images went with the reader.
    for (const QString& i : imagenes) EXPECT_FALSE(QFile::exists(i));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join('|').toStdString();
}

TEST(Contenedor, DamagedOversizedOrMiscountedContainersAreRefused)
{
    platform::ScopedRecordingUi ui;
    Log logActivo;
    Definicion d;
    const QString sano = contenedor(d, nullptr);
    const QByteArray original = testsupport::readBytes(sano);
    const QString xml = contenedorXML(d, {QStringLiteral("CODIGO=M1")}, "<FIELDS></FIELDS>");
    const QByteArray originalXML = testsupport::readBytes(xml);
    struct Caso {
        const char* nombre;
        QString ruta;
        std::function<QByteArray(QByteArray)> danar;
        QString error;
    } casos[] = {
        {"format 1, one byte of an image", sano, [](QByteArray b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 1); return b; },
         QStringLiteral("Error de comprobación MD5: La clave del fichero no coincide con su contenido.")},
        {"format 1, the first byte", sano, [](QByteArray b) { b[0] = 'X'; return b; },
         QStringLiteral("Error MD5: La clave del fichero no coincide con su contenido.")},
        {"format 2, one byte of the data", xml, [](QByteArray b) { b[b.size() - 40] = 'x'; return b; },
         QStringLiteral("Error de comprobación MD5: La clave del fichero no coincide con su contenido.")},
    };
    for (const auto& c : casos) {
        testsupport::writeBytes(c.ruta, c.danar(c.ruta == sano ? original : originalXML));
        clsFicIMP f;
        ColeccionPtr log;
        bool guardar = false;
        ASSERT_TRUE(f.booCargarFormato(d.db, log));
        EXPECT_FALSE(f.booCargar(c.ruta, nullptr, guardar, log)) << c.nombre;
        EXPECT_TRUE(textos(log).contains(QStringLiteral("[ERR]:[booCargar]:") + c.error))
            << c.nombre << ": " << textos(log).join('\n').toStdString();
    }

    // A wrong record count, and sizes that run past the end of the file,
    // resealed so that only the header is wrong.
    auto resellar = [&](const QByteArray& b) {
        testsupport::writeBytes(sano, b);
        common::clsZkqMD5 s;
        s.booUtilizarTemporal(false);
        s.booCodificarFichero(sano);
    };
    const QByteArray sinSello = original.left(original.size() - 35);
    const qsizetype cf1 = sinSello.indexOf("CF1");
    struct Cabecera {
        const char* nombre;
        std::function<QByteArray()> contenido;
        QString error;
    } cabeceras[] = {
        {"NUM_RIM 13", [&] { contenedor(d, nullptr, 13); return testsupport::readBytes(sano).chopped(35); },
         QStringLiteral("[ERR]:[booCargarFichero_Formato1]:El número de registros RIM cargados 12 no es el esperado.")},
        {"LONG_RIM past the end",
         [&] {
             QByteArray b = sinSello;
             b.replace(cf1 + 9, 10, "9999999999");
             return b;
         },
         QStringLiteral("[ERR]:[booCargarFichero_Formato1]:El contenido anunciado (10000003499 bytes) pasa del final del "
                        "fichero (")},
    };
    for (const auto& c : cabeceras) {
        resellar(c.contenido());
        clsFicIMP f;
        ColeccionPtr log;
        bool guardar = false;
        ASSERT_TRUE(f.booCargarFormato(d.db, log));
        EXPECT_FALSE(f.booCargar(sano, nullptr, guardar, log)) << c.nombre;
        const QStringList t = textos(log);
        EXPECT_TRUE(std::any_of(t.begin(), t.end(), [&](const QString& x) { return x.startsWith(c.error); }))
            << c.nombre << ": " << t.join('\n').toStdString();
        EXPECT_TRUE(f.colRegsRIM.isEmpty() || c.error.contains(QStringLiteral("número"))) << c.nombre;
    }
}

TEST(Contenedor, Format2ConvertsWithTheProgramsServerOnly)
{
    platform::ScopedRecordingUi ui;
    Log logActivo;
    Definicion d;
    GestorPrueba gestor;
    gestor.biblioteca = d.ruta(QStringLiteral("BIBLIOTECA"));
    const QString defs = gestor.biblioteca + QStringLiteral("/M1/V0100");
    QDir().mkpath(defs);
    platform::writeTextLines(defs + QStringLiteral("/DOCS.TXT"), {"ID_DOCUMENTO;RP_ASOCIADO", "M1;RP1"});
    platform::writeTextLines(defs + QStringLiteral("/PAGS.TXT"),
                             {"ID_DOCUMENTO;ID_PAGINA;FIC_CAS;FIC_EUS;DES_CAS;DES_EUS;NUM_HOJA;ORIENTACION",
                              "M1;P1;M1P1C.SVG;M1P1E.SVG;Hoja;Orria;1;V"});
    platform::writeTextLines(defs + QStringLiteral("/CPOS.TXT"),
                             {"ID_DOCUMENTO;ID_PAGINA;PX;PY;TIPO;CONTADORPARTIDA;NUM;ALINEACION", "M1;P1;100;200;T;1;7;I"});
    platform::writeTextLines(defs + QStringLiteral("/FXML.TXT"), {"TIPO_REG;CONTADOR;NOMBRE_TERRAPAGO;BILING", "RP1;1;NOMBRE;N"});
    const QByteArray xrp = "<FIELDS><FIELD NAME=\"NOMBRE\"><VALUE>A&B <C></VALUE></FIELD></FIELDS>";

    // A local listener that must see no connection.
    const int oyente = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(oyente, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof dir;
    ASSERT_EQ(bind(oyente, reinterpret_cast<sockaddr*>(&dir), sizeof dir), 0);
    ASSERT_EQ(listen(oyente, 4), 0);
    ASSERT_EQ(getsockname(oyente, reinterpret_cast<sockaddr*>(&dir), &largo), 0);
    fcntl(oyente, F_SETFL, O_NONBLOCK);
    const QString local = QStringLiteral("127.0.0.1:%1").arg(ntohs(dir.sin_port));
    struct Caso {
        const char* nombre;
        QStringList variables;
        bool ok;
        QString error;
    } casos[] = {
        {"the program's server", {"CODIGO=M1", "MODELO=M1", "IDIOMA=C"}, true, {}},
        {"the same server named by the file", {"CODIGO=M1", "MODELO=M1", "URL=ftp.zelvora.test/docs", "USUARIO=u", "PASSWORD=p"}, true, {}},
        {"another server", {"CODIGO=M1", "MODELO=M1", "URL=" + local, "USUARIO=u", "PASSWORD=clave"}, false,
         QStringLiteral("[ERR]:[booCargarFichero_Formato2]:El documento pide sus definiciones al servidor '127.0.0.1'")},
        {"a code with ..", {"CODIGO=..", "MODELO=M1"}, false,
         QStringLiteral("[ERR]:[booGenerarArchivoRIM]:No se pudo recuperar los archivos de definición.")},
        {"a code with /", {"CODIGO=M1/X", "MODELO=M1"}, false,
         QStringLiteral("[ERR]:[booGenerarArchivoRIM]:No se pudo recuperar los archivos de definición.")},
    };
    for (const auto& c : casos) {
        ui->clear();
        const QString ruta = contenedorXML(d, c.variables, xrp);
        clsFicIMP f;
        ColeccionPtr log;
        bool guardar = false;
        ASSERT_TRUE(f.booCargarFormato(d.db, log));
        EXPECT_EQ(f.booCargar(ruta, &gestor, guardar, log), c.ok) << c.nombre << ": " << textos(log).join('\n').toStdString();
        EXPECT_TRUE(guardar);
        const QStringList t = textos(log);
        if (c.ok) {
            ASSERT_EQ(f.colRegsRIM.size(), 3) << c.nombre;
            EXPECT_TRUE(f.colRegsRIM[2].contains(QStringLiteral("VALOR='A&B <C>'"))) << c.nombre;
            EXPECT_EQ(gestor.ftp->pedidos.first(),
                      BFG_FIC::strComponerRuta(QStringLiteral("M1"), QStringLiteral("V0100")) + QStringLiteral("/DOCS.TXT"));
            EXPECT_EQ(gestor.ftp->pedidos.last(), QStringLiteral("M1/M1_V0100.ZKL (zkl)"));
        } else {
            EXPECT_TRUE(std::any_of(t.begin(), t.end(), [&](const QString& x) { return x.startsWith(c.error); }))
                << c.nombre << ": " << t.join('\n').toStdString();
        }
        EXPECT_FALSE(t.join('\n').contains(QStringLiteral("clave")));
    }
    EXPECT_LT(accept(oyente, nullptr, nullptr), 0);
    close(oyente);
    EXPECT_TRUE(d.temporales().isEmpty()) << d.temporales().join(' ').toStdString();
}

// python3 reads the layout of the container's header from the shipped rows
// and prints the records and the images' digests it finds.
const char* kLectorZkq = R"PY(
import base64, hashlib, sqlite3, sys, zipfile
zkq, alfabeto, db = sys.argv[1], sys.argv[2], sys.argv[3]
with zipfile.ZipFile(zkq) as z:
    nombres = z.namelist()
    assert len(nombres) == 1, nombres
    texto = z.read(nombres[0]).decode('ascii')
estandar = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/'
datos = base64.b64decode(texto.translate(str.maketrans(alfabeto, estandar)).replace('\r', '').replace('\n', ''))
filas = sqlite3.connect(db).execute('SELECT REGISTRO, CAMPO, LONGITUD FROM FORMATO_ZKQ ORDER BY REGISTRO, ORDEN').fetchall()
campos = {}
for reg, campo, lon in filas:
    campos.setdefault(reg, []).append((campo, lon))
def valores(linea):
    v, pos = {}, 0
    for campo, lon in campos[linea[:3]]:
        v[campo] = (linea[pos:] if lon == 0 else linea[pos:pos + lon]).strip()
        pos += lon
    return v
pos = 0
def linea():
    global pos
    fin = datos.index(b'\r\n', pos)
    l = datos[pos:fin].decode('cp1252')
    pos = fin + 2
    return l
cf1 = valores(linea()) and valores(linea())
imagenes = [valores(linea()) for _ in range(int(cf1['NUM_WMF']))]
for _ in range(int(cf1['NUM_VARS'])):
    print('VAR ' + valores(linea())['VARIABLE'])
for i in imagenes:
    n = int(i['LON_WMF'])
    print('IMG ' + i['COD_WMF'] + ' ' + hashlib.md5(datos[pos:pos + n]).hexdigest())
    pos += n
rim = datos[pos:pos + int(cf1['LONG_RIM'])].decode('cp1252')
for l in rim.split('\r\n'):
    if l.strip():
        print('REC ' + l)
print('SEAL ' + str(len(datos) - pos - int(cf1['LONG_RIM'])))
)PY";

TEST(DocumentoGuardado, SavedFileIsReadByOutsideTools)
{
    platform::ScopedRecordingUi ui;
    Definicion d;
    GestorPrueba gestor;
    gestor.db = &d.db;
    gestor.biblioteca = d.ruta(QStringLiteral("BIBLIOTECA"));
    QDir().mkpath(gestor.biblioteca + QStringLiteral("/APP/V1"));
    testsupport::writeBytes(gestor.biblioteca + QStringLiteral("/APP/V1/H1.SVG"), bytes(3000, 5));
    testsupport::writeBytes(gestor.biblioteca + QStringLiteral("/APP/V1/H2.SVG"), bytes(700, 3));

    clsDocZKQ doc;
    auto variable = [&](const QString& n, const QString& v) {
        auto e = common::newColeccion();
        e->add(v, QStringLiteral("VALOR"));
        doc.colVariablesInternet->add(var(e), n);
    };
    variable(QStringLiteral("BORRADOR"), QStringLiteral("S"));
    variable(QStringLiteral("IDIOMA"), QStringLiteral("E"));
    const QStringList registros{
        "DOC: CODIGO_APLICACION='app' VERSION_APLICACION='v1' FECHA='2016/01/31'",
        "CAM: PX='1' VALOR='huerfano'",
        "PAG: COD_PAGINA='H1' PREIMPRESO_WMF='C:\\IMPRESOS\\H1.SVG' NUM_HOJA='1'",
        "CAM: PX='100' PY='200' VALOR='A&B <C>' TIPO='TXT'",
        "PAG: COD_PAGINA='H2' PREIMPRESO_WMF='H2.SVG' NUM_HOJA='2'",
        "PAG: COD_PAGINA='H1' PREIMPRESO_WMF='H1.SVG' NUM_HOJA='3'",
        "XYZ: OTRO='1'",
    };
    for (const QString& r : registros) EXPECT_TRUE(doc.booAgregarRegistroImpresion(r)) << r.toStdString();
    for (const char* malo : {"sin tipo", ":PAG"}) EXPECT_FALSE(doc.booAgregarRegistroImpresion(QString::fromLatin1(malo)));
    EXPECT_EQ(doc.lngNumRegsRIM(), registros.size());
    ASSERT_EQ(doc.colPaginas->count(), 3);
    const ColeccionPtr primera = colDe(doc.colPaginas->item(1));
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadPagina(primera, QStringLiteral("PREIMPRESO_WMF")), QStringLiteral("H1.SVG"));
    const ColeccionPtr campos = colItem(primera, QStringLiteral("CAMPOS"));
    ASSERT_EQ(campos->count(), 3);  // the two draft fields, then the page's own
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(colDe(campos->item(2)), QStringLiteral("VALOR")),
              QStringLiteral("Paperan Aurkezteko Kopia Baliogaea"));
    EXPECT_EQ(B_FUN_IMAGEN::strPropiedadObjeto(colDe(campos->item(2)), QStringLiteral("TIPO")), QStringLiteral("MBO"));
    EXPECT_EQ(doc.strCodigoDocumento(), QStringLiteral("APP"));
    EXPECT_EQ(doc.strVariableInternet(QStringLiteral("version")), QStringLiteral("V0100"));

    const QString zkq = d.ruta(QStringLiteral("documento.zkq"));
    ASSERT_TRUE(doc.booGuardar(zkq, &gestor)) << ui->boxTexts().join('|').toStdString();
    EXPECT_TRUE(d.temporales().isEmpty()) << d.temporales().join(' ').toStdString();

    int estado = -1;
    pruebas::ejecutar(QStringLiteral("unzip"), {QStringLiteral("-tq"), zkq}, &estado);
    EXPECT_EQ(estado, 0);
    testsupport::writeBytes(d.ruta(QStringLiteral("lector.py")), kLectorZkq);
    const QStringList salida = pruebas::ejecutar(QStringLiteral("python3"),
                                                 {d.ruta(QStringLiteral("lector.py")), zkq,
                                                  QString::fromLatin1(common::clsB64::kAlfabetoPropio), d.db.path()},
                                                 &estado)
                                   .split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(estado, 0);
    QStringList esperado{QStringLiteral("VAR BORRADOR=S"), QStringLiteral("VAR IDIOMA=E"),
                         QStringLiteral("IMG H1 ") + QString::fromLatin1(QCryptographicHash::hash(bytes(3000, 5), QCryptographicHash::Md5).toHex()),
                         QStringLiteral("IMG H2 ") + QString::fromLatin1(QCryptographicHash::hash(bytes(700, 3), QCryptographicHash::Md5).toHex())};
    for (const QString& r : registros) esperado << QStringLiteral("REC ") + r;
    esperado << QStringLiteral("SEAL 35");
    EXPECT_EQ(salida.join(u'\n').toStdString(), esperado.join(u'\n').toStdString());

    // base64 -d reads the content once tr maps the own alphabet to the
    // standard one.
    ColeccionPtr log;
    auto parametros = common::newColeccion();
    parametros->add(zkq, QStringLiteral("FIC_ZIP"));
    parametros->add(d.ruta(QStringLiteral("contenido.b64")), QStringLiteral("FICHERO"));
    ASSERT_TRUE(gestor.servicio.booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("DESCOMPRIMIR"), parametros, log));
    QProcess tubo;
    tubo.setStandardOutputFile(d.ruta(QStringLiteral("contenido.bin")));
    tubo.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("tr \"$1\" \"$2\" < \"$3\" | tr -d '\\r' | base64 -d"),
                                      QStringLiteral("sh"), QString::fromLatin1(common::clsB64::kAlfabetoPropio),
                                      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"),
                                      d.ruta(QStringLiteral("contenido.b64"))});
    ASSERT_TRUE(tubo.waitForFinished(60000));
    EXPECT_EQ(tubo.exitCode(), 0);
    const QByteArray contenido = testsupport::readBytes(d.ruta(QStringLiteral("contenido.bin")));
    EXPECT_TRUE(contenido.startsWith("DEFIMP"));
    common::clsZkqMD5 sello;
    EXPECT_TRUE(sello.booDecodificarFichero(d.ruta(QStringLiteral("contenido.bin"))));
    // The draft notice is in the pages only, never in the saved records.
    EXPECT_FALSE(contenido.contains("Baliogaea"));
}

TEST(ServicioFicheros, ArchivesWithHostileNamesAreRefusedWhole)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    const QString zip = dir.file(QStringLiteral("hostil.zip"));
    int estado = -1;
    pruebas::ejecutar(QStringLiteral("python3"),
                      {QStringLiteral("-c"),
                       QStringLiteral("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\nz.writestr('bien.txt', "
                                      "'1')\nz.writestr('../y', '2')\nz.close()"),
                       zip},
                      &estado);
    ASSERT_EQ(estado, 0);
    clsServicioFicherosZip servicio;
    auto parametros = common::newColeccion();
    parametros->add(zip, QStringLiteral("FIC_ZIP"));
    parametros->add(dir.file(QStringLiteral("dentro")), QStringLiteral("CARPETA"));
    ColeccionPtr log;
    EXPECT_FALSE(servicio.booEjecutarServicio(QStringLiteral("ZIP"), QStringLiteral("DESCOMPRIMIR_CARPETA"), parametros, log));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("y"))));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("dentro/bien.txt"))));
}

} // namespace
