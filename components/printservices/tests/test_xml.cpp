#include "BasePrueba.h"

#include "printservices/clsGestor_XML.h"

#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using common::Coleccion;
using common::ColeccionPtr;
using printservices::clsGestor_XML;
using E = prueba::BaseDefiniciones::ElementoXML;

namespace {

ColeccionPtr datos(std::initializer_list<std::pair<int, QString>> valores)
{
    ColeccionPtr c = common::newColeccion();
    for (const auto& [contador, valor] : valores) c->add(valor, "K_" + QString::number(contador));
    return c;
}

ColeccionPtr lista(std::initializer_list<QVariant> items)
{
    ColeccionPtr c = common::newColeccion();
    for (const QVariant& v : items) c->add(v);
    return c;
}

const QString kHostil = QString::fromUtf8("Ñ&<\"'>]]> & CÍA");

class FormatoXML : public ::testing::Test {
protected:
    void SetUp() override
    {
        base.crearFormatoXML();
        base.elementoXML(E{"R0", "VERSION"});
        base.elementoXML(E{"R0", "FCREAC"});
        base.elementoXML(E{"R0", "HCREAC"});
        base.elementoXML(E{"R0", "NIF_PRESENTADOR", "1"});
        base.elementoXML(E{"R0", "MODELO", "1", "180"});
        base.elementoXML(E{"R0", "VACIO", "1", " V "});
        base.elementoXML(E{"R0", "OCULTO", "1", "", "", "", "", "", "n"});
        base.elementoXML(E{" ri ", "NIF", "1"});
        base.elementoXML(E{"RI", "NOMBRE", "2"});
        base.elementoXML(E{"RP", "NOMBRE", "2", "", "S", "N"});
        base.elementoXML(E{"RP", "IMPORTE", "3", "", "n", "s"});
        base.elementoXML(E{"RP", "LINEA", "4", "", "S", "S", "lineas", "00"});
        base.elementoXML(E{"RP", "CANT", "5", "", "N", "N", "LINEAS"});
        base.elementoXML(E{"RP", "PIE", "1", "", "N", "N"});
        base.elementoXML(E{"RC", "HASH"});
        base.elementoXML(E{"", "HUERFANO", "1"});
    }
    prueba::BaseDefiniciones base;
    platform::ScopedRecordingUi ui;
    platform::ScopedClock reloj{QDateTime(QDate(2015, 3, 4), QTime(5, 6, 7))};
};

TEST_F(FormatoXML, LoadingGroupsRunsOfRecordNames)
{
    clsGestor_XML x;
    ASSERT_TRUE(x.booCargarFormato(base.db(), "MI_FORMATO_XML"));
    EXPECT_EQ(x.gruposCargados(), (QStringList{"R0", "RI", "RP", "RC"}));
    const auto rp = x.elementos("rp");
    ASSERT_EQ(rp.size(), 5);
    EXPECT_EQ(rp[2].strTabla, "LINEAS");
    EXPECT_EQ(rp[2].lngContador, 4);
    EXPECT_TRUE(rp[0].booImprimible);
    EXPECT_TRUE(rp[1].booTratable);
    EXPECT_FALSE(x.elementos("R0")[6].booGenerable);
    EXPECT_TRUE(ui->boxes().isEmpty());

    base.sql("INSERT INTO MI_FORMATO_XML (TIPO_REG, ORDEN, NOMBRE) VALUES ('R0', 99, 'OTRA')");
    EXPECT_FALSE(x.booCargarFormato(base.db(), "MI_FORMATO_XML"));
    EXPECT_EQ(prueba::titulos(*ui), QStringList{QString()});
    EXPECT_EQ(x.gruposCargados(), (QStringList{"R0", "RI", "RP", "RC"}));

    ui->clear();
    base.sql("CREATE TABLE VACIA AS SELECT * FROM MI_FORMATO_XML WHERE 0");
    EXPECT_TRUE(x.booCargarFormato(base.db(), "VACIA"));
    EXPECT_TRUE(x.gruposCargados().isEmpty());
    EXPECT_FALSE(x.booCargarFormato(base.db(), "NO_EXISTE"));
    EXPECT_EQ(ui->boxTexts().last(), "Error al cargar el formato XML.");
}

TEST_F(FormatoXML, SectionLinesInBothFormsWithTablesConstantsAndEscaping)
{
    clsGestor_XML x;
    ASSERT_TRUE(x.booCargarFormato(base.db(), "MI_FORMATO_XML"));
    QStringList lineas;
    EXPECT_TRUE(x.GenerarSeccion("R0", datos({{1, "B48000001"}}).get(), nullptr, lineas, true, QString("010012"), 1));
    EXPECT_EQ(lineas, (QStringList{"<VERSION>010012</VERSION>", "<FCREAC>20150304</FCREAC>", "<HCREAC>050607</HCREAC>",
                                   "<NIF_PRESENTADOR>B48000001</NIF_PRESENTADOR>", "<MODELO>180</MODELO>",
                                   "<VACIO />"}));

    const ColeccionPtr comun = datos({{1, "  pie"}, {2, kHostil}, {3, "   "}});
    const ColeccionPtr tablas = common::newColeccion();
    tablas->add(QVariant::fromValue(lista({QVariant::fromValue(datos({{4, "a"}, {5, "1"}})),
                                           QVariant::fromValue(datos({{4, "b"}, {5, "2"}})),
                                           QVariant::fromValue(datos({{4, "c"}, {5, "3"}}))})),
                "LINEAS");
    lineas.clear();
    EXPECT_TRUE(x.GenerarSeccion("RP", comun.get(), tablas.get(), lineas, false, std::nullopt, 1));
    EXPECT_EQ(lineas, (QStringList{
                          "<CMP ID='NOMBRE' IMP='S' PRC='N'>Ñ&amp;&lt;&quot;&apos;&gt;]]&gt; &amp; CÍA</CMP>",
                          "<CMP ID='IMPORTE' IMP='N' PRC='S' />",
                          "<CMP ID='PIE' IMP='N' PRC='N'>  pie</CMP>",
                          "<CMP ID='LINEA01' IMP='S' PRC='S'>a</CMP>",
                          "<CMP ID='CANT1' IMP='N' PRC='N'>1</CMP>",
                          "<CMP ID='LINEA02' IMP='S' PRC='S'>b</CMP>",
                          "<CMP ID='CANT2' IMP='N' PRC='N'>2</CMP>",
                          "<CMP ID='LINEA03' IMP='S' PRC='S'>c</CMP>",
                          "<CMP ID='CANT3' IMP='N' PRC='N'>3</CMP>",
                      }));
    lineas.clear();
    EXPECT_TRUE(x.GenerarSeccion("RP", comun.get(), tablas.get(), lineas, true, std::nullopt, 5));
    EXPECT_EQ(lineas.mid(3, 2), (QStringList{"<LINEA05>a</LINEA05>", "<CANT5>1</CANT5>"}));
    EXPECT_EQ(lineas.last(), "<CANT7>3</CANT7>");
    EXPECT_TRUE(ui->boxes().isEmpty());

    // No table data: said, and only the common lines; a missing value: said
    // and written empty (silently in development mode).
    lineas.clear();
    EXPECT_TRUE(x.GenerarSeccion("RP", datos({{2, "n"}, {3, "i"}}).get(), nullptr, lineas, true, std::nullopt, 1));
    EXPECT_EQ(lineas, (QStringList{"<NOMBRE>n</NOMBRE>", "<IMPORTE>i</IMPORTE>", "<PIE />"}));
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes()[0].text, "Elemento no tratado:PIE");
    EXPECT_EQ(ui->boxes()[0].title, "Generar Sección");
    EXPECT_EQ(ui->boxes()[1].text, "No se pudo recuperar la lista de datos de la tabla 'LINEAS'.");
    ui->clear();
    x.booDesarrollo(true);
    lineas.clear();
    x.GenerarSeccion("RI", nullptr, nullptr, lineas, true, std::nullopt, 1);
    EXPECT_EQ(lineas, (QStringList{"<NIF />", "<NOMBRE />"}));
    EXPECT_TRUE(ui->boxes().isEmpty());

    // An unknown group, and a value the file cannot hold.
    EXPECT_TRUE(x.GenerarSeccion("RX", nullptr, nullptr, lineas, true, std::nullopt, 1));
    EXPECT_EQ(prueba::titulos(*ui), QStringList{"Generar sección"});
    ui->clear();
    EXPECT_FALSE(x.GenerarSeccion("RI", datos({{1, "B1"}, {2, QString::fromUtf8("\u0436")}}).get(), nullptr, lineas,
                                  true, std::nullopt, 1));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_TRUE(ui->boxes()[0].text.startsWith("No se puede escribir el elemento 'NOMBRE' en el fichero"))
        << ui->boxes()[0].text.toStdString();
}

// --- The declaration file ----------------------------------------------------------------------

// The installation's settings in a program folder of the test's own.
class Instalacion {
public:
    Instalacion(const QString& clave, bool copiaPlana)
    {
        m_anterior = qgetenv("ZKQ_PROGRAM_DIR");
        qputenv("ZKQ_PROGRAM_DIR", m_dir.path().toLocal8Bit());
        const QString ini = m_dir.file("Instal.ini");
        platform::profile::writeString(ini, "Opciones", "CLAVE_SELLO", clave);
        platform::profile::writeString(ini, "Opciones", "COPIA_ZKQNET", copiaPlana ? "S" : "N");
    }
    ~Instalacion()
    {
        if (m_anterior.isEmpty())
            qunsetenv("ZKQ_PROGRAM_DIR");
        else
            qputenv("ZKQ_PROGRAM_DIR", m_anterior);
    }

private:
    testsupport::TempDir m_dir;
    QByteArray m_anterior;
};

QJsonObject leerEnvio(const QString& fichero, const QString& clave)
{
    QByteArray salida;
    EXPECT_EQ(prueba::ejecutar("python3", {QStringLiteral(ZKQ_PRUEBA_DATOS "/envio.py"), fichero, clave}, &salida),
              0);
    return QJsonDocument::fromJson(salida).object();
}

class DeclaracionXML : public FormatoXML {
protected:
    // A presenter entry and one return; the header's NIF padded by `relleno`.
    std::unique_ptr<clsGestor_XML> nuevo(int relleno = 0)
    {
        auto x = std::make_unique<clsGestor_XML>();
        x->strZKQNET(dir.file("ZKQNET.TXT"));
        x->lngMaxTamano(2000000);
        EXPECT_TRUE(x->booCargarFormato(base.db(), "MI_FORMATO_XML"));
        const ColeccionPtr tablas = common::newColeccion();
        tablas->add(QVariant::fromValue(lista({QVariant::fromValue(datos({{4, "l"}, {5, "1"}}))})), "LINEAS");
        x->AddDeclaracion(datos({{1, "B48000001"}, {2, kHostil}, {3, "10.50"}}), tablas,
                          lista({"1180B48000001" + kHostil}), true, "", 1);
        x->AddDeclaracion(datos({{1, "12345678Z"}, {2, "ZELVORA <S.L.>"}, {3, "1"}}), tablas,
                          lista({"2180A", "2180B & C"}), false, "", 1);
        cabecera = datos({{1, "B48000001" + QString(relleno, QLatin1Char('0'))}});
        return x;
    }
    testsupport::TempDir dir;
    ColeccionPtr cabecera;
};

TEST_F(DeclaracionXML, InternetFileIsWellFormedAndItsSealCoversExactlyTheContent)
{
    const QString clave = "clave de prueba & <sello>";
    Instalacion instalacion(clave, true);
    const QString destino = dir.file("DECL.180");
    QJsonObject envio;
    // The seal routine pads some lengths its own way; take a content length
    // that any MD5 reads alike.
    for (int relleno = 0; relleno < 64; ++relleno) {
        auto x = nuevo(relleno);
        EXPECT_TRUE(x->booCopiaPlana());
        ASSERT_TRUE(x->booGenerarFichero(destino, cabecera, true, 2, "1", "0", "12", false, ""));
        envio = leerEnvio(destino, clave);
        ASSERT_FALSE(envio.isEmpty());
        const int resto = envio["content_length"].toInt() % 64;
        if (resto >= 1 && resto <= 55) break;
    }
    EXPECT_EQ(envio["root"].toString(), "ENVIO");
    EXPECT_EQ(envio["children"].toArray(), (QJsonArray{"RC", "R0", "RD", "DATOS", "IMPRESOS"}));
    EXPECT_EQ(envio["hash"].toString().size(), 32);
    EXPECT_EQ(envio["hash"].toString(), envio["digest"].toString());

    QStringList textos, declar;
    for (const QJsonValue& e : envio["elements"].toArray()) {
        const QJsonArray a = e.toArray();
        textos << a[2].toString();
        if (a[0].toString() == "DECLAR") declar << a[1].toObject()["NAME"].toString();
        if (a[0].toString() == "CMP") textos << a[1].toObject()["ID"].toString();
    }
    EXPECT_EQ(declar, (QStringList{"1", "2"}));
    EXPECT_TRUE(textos.contains(kHostil));
    EXPECT_TRUE(textos.contains("1180B48000001" + kHostil));
    EXPECT_TRUE(textos.contains("2180B & C"));
    EXPECT_TRUE(textos.contains("010012"));
    EXPECT_TRUE(textos.contains("LINEA01"));

    // Uncompressed, the target and the plain copy are the same bytes; the
    // work folder is gone.
    EXPECT_EQ(testsupport::readBytes(destino), testsupport::readBytes(dir.file("ZKQNET.TXT")));
    EXPECT_TRUE(QDir(platform::tempFolder()).entryList({"ZKQNET-*"}, QDir::Dirs).isEmpty());
    const QByteArray bytes = testsupport::readBytes(destino);
    EXPECT_TRUE(bytes.startsWith("<ENVIO>\r\n<RC>\r\n<HASH>"));
    EXPECT_TRUE(bytes.endsWith("</IMPRESOS>\r\n</ENVIO>\r\n"));
    EXPECT_TRUE(bytes.contains("</RD>\r\n<DATOS>\r\n<REG NAME='1'>\r\n<SUBREG ORDEN='1'>"));
}

TEST_F(DeclaracionXML, CompressedFileIsAValidZipWithinTheSizeLimit)
{
    Instalacion instalacion("k", true);
    const QString destino = dir.file("DECL.180");
    auto x = nuevo();
    ASSERT_TRUE(x->booGenerarFichero(destino, cabecera, true, 2, "1", "0", "0", true, ""));
    EXPECT_EQ(prueba::ejecutar("unzip", {"-t", destino}), 0);
    QByteArray listado, dentro;
    prueba::ejecutar("unzip", {"-Z1", destino}, &listado);
    EXPECT_EQ(listado.trimmed(), "DECL_180.tmp");
    prueba::ejecutar("unzip", {"-p", destino}, &dentro);
    EXPECT_EQ(dentro, testsupport::readBytes(dir.file("ZKQNET.TXT")));
    const qint64 tamano = QFileInfo(destino).size();

    // The limit holds a file of exactly its size; one byte more is refused.
    auto y = nuevo();
    y->lngMaxTamano(int32_t(tamano));
    EXPECT_TRUE(y->booGenerarFichero(destino, cabecera, true, 2, "1", "0", "0", true, ""));
    auto z = nuevo();
    z->lngMaxTamano(int32_t(tamano - 1));
    EXPECT_FALSE(z->booGenerarFichero(destino, cabecera, true, 2, "1", "0", "0", true, ""));
    EXPECT_EQ(z->strCodigoError(), "E2");
    EXPECT_FALSE(QFileInfo::exists(destino));
    EXPECT_TRUE(QFileInfo::exists(dir.file("ZKQNET.TXT")));
}

TEST_F(DeclaracionXML, TwoMillionBytesPassAndOneMoreIsRefused)
{
    Instalacion instalacion("k", false);
    const QString destino = dir.file("DECL.115");
    const auto generar = [&](int longitudRegistro, QString* codigo) {
        clsGestor_XML x;
        x.lngMaxTamano(2000000);
        EXPECT_TRUE(x.booCargarFormato(base.db(), "MI_FORMATO_XML"));
        x.AddDeclaracion(datos({{1, "B48000001"}, {2, "N"}, {3, "1"}, {4, "l"}, {5, "1"}}), common::newColeccion(),
                         lista({QString(longitudRegistro, QLatin1Char('X'))}), false, "", 1);
        const bool ok = x.booGenerarFichero(destino, datos({{1, "B48000001"}}), false, 1, "1", "0", "0", false, "");
        *codigo = x.strCodigoError();
        return ok;
    };
    QString codigo;
    ui->clear();
    ASSERT_TRUE(generar(1000, &codigo));
    EXPECT_FALSE(QFileInfo::exists(dir.file("ZKQNET.TXT")));  // no plain copy unless asked
    const qint64 base1000 = QFileInfo(destino).size();
    const int exacto = int(1000 + 2000000 - base1000);
    EXPECT_TRUE(generar(exacto, &codigo));
    EXPECT_EQ(QFileInfo(destino).size(), 2000000);
    EXPECT_FALSE(generar(exacto + 1, &codigo));
    EXPECT_EQ(codigo, "E2");
    EXPECT_FALSE(QFileInfo::exists(destino));
}

TEST_F(DeclaracionXML, CountsAndLimitsOfEntries)
{
    const QString destino = dir.file("D.180");
    {
        clsGestor_XML x;
        x.lngMaxTamano(2000000);
        ASSERT_TRUE(x.booCargarFormato(base.db(), "MI_FORMATO_XML"));
        ui->clear();
        for (int i = 0; i < 101; ++i) x.AddDeclaracion(datos({{1, "A"}, {2, "B"}, {3, "C"}}), nullptr, lista({"r"}), false, "", 1);
        EXPECT_FALSE(x.booGenerarFichero(destino, datos({{1, "B"}}), true, 101, "1", "0", "0", false, ""));
        EXPECT_EQ(x.strCodigoError(), "E1");
        EXPECT_FALSE(QFileInfo::exists(destino));
    }
    {
        clsGestor_XML x;
        x.lngMaxTamano(2000000);
        x.lngMaxDeclaraciones(101);
        ASSERT_TRUE(x.booCargarFormato(base.db(), "MI_FORMATO_XML"));
        for (int i = 0; i < 101; ++i) x.AddDeclaracion(datos({{1, "A"}, {2, "B"}, {3, "C"}}), nullptr, lista({"r"}), false, "", 1);
        EXPECT_TRUE(x.booGenerarFichero(destino, datos({{1, "B"}}), true, 101, "1", "0", "0", false, ""));
    }
    {
        // A count that differs from the entries: "E3", the file still written
        // without its printed-forms section.
        clsGestor_XML x;
        ASSERT_TRUE(x.booCargarFormato(base.db(), "MI_FORMATO_XML"));
        x.AddDeclaracion(datos({{1, "A"}, {2, "B"}, {3, "C"}}), nullptr, lista({"r"}), false, "", 1);
        EXPECT_FALSE(x.booGenerarFichero(destino, datos({{1, "B"}}), true, 2, "1", "0", "0", false, ""));
        EXPECT_EQ(x.strCodigoError(), "E3");
        const QByteArray bytes = testsupport::readBytes(destino);
        EXPECT_TRUE(bytes.endsWith("</DATOS>\r\n\r\n</ENVIO>\r\n"));
    }
    {
        // No entry at all.
        clsGestor_XML x;
        ASSERT_TRUE(x.booCargarFormato(base.db(), "MI_FORMATO_XML"));
        EXPECT_TRUE(x.booGenerarFichero(destino, datos({{1, "B"}}), true, 0, "1", "0", "0", false, ""));
        EXPECT_TRUE(testsupport::readBytes(destino).contains("<RD NUMERO='0'>\r\n</RD>\r\n<DATOS>\r\n</DATOS>\r\n\r\n"));
    }
}

TEST_F(DeclaracionXML, KeptDataAndFailures)
{
    auto x = nuevo();
    EXPECT_EQ(x->colObtenerMAC_RP(true, 0)->item("K_1").toString(), "B48000001");
    EXPECT_EQ(x->colObtenerMAC_RP(false, 1)->item("K_1").toString(), "12345678Z");
    ui->clear();
    EXPECT_FALSE(x->colObtenerMAC_RP(false, 0));
    EXPECT_EQ(ui->boxTexts(), QStringList{"No se encuentra el MAC_RC número 0. (Número de MAC_RP cargados= 1 )."});
    clsGestor_XML vacio;
    ui->clear();
    EXPECT_FALSE(vacio.colObtenerMAC_RP(true, 0));
    EXPECT_EQ(ui->boxTexts(), QStringList{"No se ha agregado ningún MAC_RP al objeto"});

    // No content to seal: nothing is written.
    ui->clear();
    EXPECT_FALSE(x->booCrearFicNet(dir.file("NO_EXISTE"), dir.file("D.180"), false));
    EXPECT_EQ(ui->boxes().first().text, "Error al generar el MD5");
    EXPECT_EQ(ui->boxes().first().title, "Generar fichero");
    EXPECT_FALSE(QFileInfo::exists(dir.file("D.180")));

    // A return whose text the file cannot hold makes the file fail.
    clsGestor_XML y;
    ASSERT_TRUE(y.booCargarFormato(base.db(), "MI_FORMATO_XML"));
    ui->clear();
    y.AddDeclaracion(datos({{1, "A"}, {2, QString::fromUtf8("\u0436")}, {3, "C"}}), nullptr, lista({"r"}), false, "", 1);
    EXPECT_FALSE(ui->boxes().isEmpty());
    EXPECT_FALSE(y.booGenerarFichero(dir.file("D.180"), datos({{1, "B"}}), true, 1, "1", "0", "0", false, ""));
    EXPECT_FALSE(QFileInfo::exists(dir.file("D.180")));
}

// A value of a return the file cannot hold is refused naming the return
// and, in a recipient's record, the recipient, as the caller words it: a
// name another program stored in bytes that are not UTF-8 is shown as the
// lists show it. In a Basque run in Basque. Nothing is written.
TEST_F(DeclaracionXML, RefusedValueNamesItsReturnAndLine)
{
    const QString perceptor = QString::fromUtf8("2180B48000004 22222222J MU\xD1OZ ARANA JON");
    struct Caso {
        const char* nombre;
        const char* idioma;
        QString valor;     // of the return's NOMBRE element
        QString registro;  // the return's data record
        QString texto;     // the first box
    } const casos[] = {
        {"element", "C", QString::fromUtf8("ZELVORA \u0436"), "1180B48000004",
         QString::fromUtf8("No se puede escribir el elemento 'NOMBRE' en el fichero: el carácter '\u0436' (U+0436) no "
                           "existe en su juego de caracteres.\n\nDeclarante: B48000004 ZELVORA ASESORES SL")},
        {"element in Basque", "E", QString::fromUtf8("ZELVORA \u0436"), "1180B48000004",
         QString::fromUtf8("Ezin da 'NOMBRE' elementua fitxategian idatzi: '\u0436' karakterea (U+0436) ez dago haren "
                           "karaktere-multzoan.\n\nAitortzailea: B48000004 ZELVORA ASESORES SL")},
        {"recipient's record", "C", "ZELVORA ASESORES SL", perceptor,
         QString::fromUtf8("No se puede escribir el registro 1 de la declaración 1 en el fichero: el carácter '\uFFFD' "
                           "(U+FFFD) no existe en su juego de caracteres.\n\nDeclarante: B48000004 ZELVORA ASESORES "
                           "SL\nPerceptor: 22222222J MU\uFFFDOZ ARANA JON")},
        {"recipient's record in Basque", "E", "ZELVORA ASESORES SL", perceptor,
         QString::fromUtf8("Ezin da 1. aitorpenaren 1. erregistroa fitxategian idatzi: '\uFFFD' karakterea (U+FFFD) ez "
                           "dago haren karaktere-multzoan.\n\nAitortzailea: B48000004 ZELVORA ASESORES SL\nHartzailea: "
                           "22222222J MU\uFFFDOZ ARANA JON")},
    };
    const auto linea = [](const QString& rechazo, const QString& registro) {
        const bool dePerceptor = registro.startsWith(u'2');
        return platform::withRefusedLine(rechazo, "B48000004", "ZELVORA ASESORES SL",
                                         dePerceptor ? registro.mid(14, 9) : QString(),
                                         dePerceptor ? registro.mid(24) : QString());
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        platform::setTextLanguage(c.idioma);
        clsGestor_XML x;
        ASSERT_TRUE(x.booCargarFormato(base.db(), "MI_FORMATO_XML"));
        ui->clear();
        const ColeccionPtr tablas = common::newColeccion();
        tablas->add(QVariant::fromValue(lista({QVariant::fromValue(datos({{4, "l"}, {5, "1"}}))})), "LINEAS");
        x.AddDeclaracion(datos({{1, "B48000004"}, {2, c.valor}, {3, "1"}}), tablas, lista({c.registro}), false, "", 1,
                         linea);
        const bool ok = x.booGenerarFichero(dir.file("D.180"), datos({{1, "B48000004"}}), true, 0, "1", "0", "0",
                                            false, "");
        platform::setTextLanguage("C");
        EXPECT_FALSE(ok);
        ASSERT_FALSE(ui->boxes().isEmpty());
        EXPECT_EQ(ui->boxes()[0].text, c.texto);
        EXPECT_FALSE(QFileInfo::exists(dir.file("D.180")));
    }
}

} // namespace
