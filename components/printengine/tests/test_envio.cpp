// The common transmission document made through the engine's file mode:
// a two-page document with a list becomes the ENVIO document, which outside
// readers (xmllint, python's XML parser, iconv) read with every value intact.

#include "DocumentoPrueba.h"

#include "platform/Clock.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsFicFC_XML.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace printengine;
using pruebas::DocumentoPrueba;

namespace {

// Document "FCX": page X1 with four boxes (text, amount, date and the
// reinvestment box 1815), page X2 with the grouped list LX whose total box
// 13 keeps its own sequence for model 180.
const char* kDocumento = R"SQL(
INSERT INTO MI_DEFIMP_DOCUMENTOS VALUES ('FCX', 'Documento común', 'Dokumentu komuna', '');
INSERT INTO MI_DEFIMP_PAGINAS VALUES
 ('FCX', 1, 'X1', 'Hoja 1', 'Orria 1', 'P1.SVG', 'P1.SVG', '1', '01', '', '', 'N', 'V', '', 'S', ''),
 ('FCX', 2, 'X2', 'Hoja 2', 'Orria 2', 'P2.SVG', 'P2.SVG', '2', '02', '', '', 'N', 'V', '', '', '');
INSERT INTO "PARTIDAS MAESTRO" VALUES
 (701, 1, 'TX'), (702, 2, 'IM'), (703, 3, 'FE'), (704, 1815, 'N0'), (711, 11, 'TX'), (713, 13, 'IM');
INSERT INTO MI_DEFIMP_CAMPOS VALUES
 ('FCX', 'X1', 1000, 1000, 701, 20, 'T', 'I', 'S', 'N', '', '', '', '', ''),
 ('FCX', 'X1', 1000, 2000, 702, 10, 'I', 'D', 'S', 'N', '', '', '', '', ''),
 ('FCX', 'X1', 1000, 3000, 703, 10, 'T', 'I', 'S', 'N', '', '', '', '', ''),
 ('FCX', 'X1', 1000, 4000, 704, 6, 'N', 'D', 'S', 'N', '', '', '', '', ''),
 ('FCX', 'X2', 1000, 3000, 711, 20, 'T', 'I', 'S', 'S', '', 'LX', '', 'DETALLE', ''),
 ('FCX', 'X2', 4000, 6000, 713, 10, 'I', 'D', 'S', 'S', '', 'LX', '', 'TOTAL', '');
INSERT INTO MI_DEFIMP_LISTAS VALUES ('FCX', 'X2', 'LX', 0, 5, 250, 'F', '', 0, 0, 0, 0, 0, 'SIMPLE', '');
CREATE TABLE MI_TOTALES_LISTADOS (NUM_PARTIDA INTEGER, MODELO TEXT);
INSERT INTO MI_TOTALES_LISTADOS VALUES (13, '180'), (12, '115');
)SQL";

const QString kPresentador = QStringLiteral("A&B <C>");

// The client's object/property values: every header property, each with a
// value of its own so that a swap would show.
ColeccionPtr valoresCabecera(QJsonObject& esperado)
{
    auto cabecera = common::newColeccion();
    auto xml = common::newColeccion();
    const char* campos[][2] = {
        {"ADMONDEST", "ADMONDEST"}, {"EJERCICIO", "EJERCICIO"}, {"MODELO", "MODELO"}, {"NIF_ENT", "NIFD"},
        {"NOMBRE_ENT", "NOMD"}, {"NIF_CON", "NIFR"}, {"NOMBRE_CON", "NOMR"}, {"TELEFONO_CON", "TELEFONOR"},
        {"EMAIL", "EMAIL"}, {"FECHA_INI", "FECHADESDE"}, {"FECHA_FIN", "FECHAHASTA"}, {"IDIOMA", "IDIOMAD"},
        {"DEC_COMP", "SUSTITUTIVA"}, {"RES_POS", "MARCAPOSITIVA"}, {"RES_DEV", "MARCADEVOLVER"},
        {"RES_NEG", "MARCANEGATIVA"}, {"RENUNCIA_DEV", "MARCARENUNCIA"}, {"IMPORTE_RES_POS", "IMPORTEPOSITIVA"},
        {"IMPORTE_RES_DEV", "IMPORTEDEVOLVER"}, {"BANCO", "CODENTIDAD"}, {"SUCURSAL", "SUCURSAL"},
        {"DIG_CONT", "DC"}, {"NUM_CTA", "CUENTA"}, {"IBAN", "IBAN"}, {"NOMBRE_REP_1", "NOMRL1"},
        {"NIF_REP_1", "NIFRL1"}, {"FECHA_REP_1", "FECHARL1"}, {"NOTARIA_REP_1", "NOTARIARL1"},
        {"NOMBRE_REP_2", "NOMRL2"}, {"NIF_REP_2", "NIFRL2"}, {"FECHA_REP_2", "FECHARL2"},
        {"NOTARIA_REP_2", "NOTARIARL2"}, {"NOMBRE_REP_3", "NOMRL3"}, {"NIF_REP_3", "NIFRL3"},
        {"FECHA_REP_3", "FECHARL3"}, {"NOTARIA_REP_3", "NOTARIARL3"},
    };
    int n = 0;
    for (const auto& c : campos) {
        QString valor = QStringLiteral("V%1").arg(++n);
        const QString propiedad = QString::fromLatin1(c[0]);
        if (propiedad == QLatin1String("MODELO")) valor = QStringLiteral("180");
        if (propiedad == QLatin1String("EJERCICIO")) valor = QStringLiteral("2015");
        if (propiedad == QLatin1String("NOMBRE_ENT")) valor = kPresentador;
        if (propiedad == QLatin1String("NOMBRE_CON")) valor = QStringLiteral("Iñaki Ñúñez 'Ç' \"ZELVORA\"");
        if (propiedad == QLatin1String("IBAN")) valor.clear();
        cabecera->add(valor, propiedad);
        esperado.insert(QString::fromLatin1(c[1]), valor);
    }
    for (const auto& [p, e, v] : {std::tuple{"RDO", "RESULTADO", "I"}, {"IMPORTETOTAL", "IMPORTETOTAL", "1234,56"},
                                  {"FP", "FORMA_PAGO", "D"}}) {
        xml->add(QString::fromLatin1(v), QString::fromLatin1(p));
        esperado.insert(QString::fromLatin1(e), QString::fromLatin1(v));
    }
    for (const auto& [e, v] : {std::pair{"ADMON", "Z"}, {"PERIODO", "0"}, {"FCREAC", "20160131"}, {"HCREAC", "093005"},
                               {"VERSION_PROGRAMA", "V0100"}, {"VERSION_IMPRESO", "V0100"}, {"CONTROL", "NO_HASH"},
                               {"NOMRL4", ""}, {"NIFRL4", ""}, {"FECHARL4", ""}, {"NOTARIARL4", ""}})
        esperado.insert(QString::fromLatin1(e), QString::fromLatin1(v));
    auto valores = common::newColeccion();
    valores->add(var(cabecera), QStringLiteral("cabecera"));
    valores->add(var(xml), QStringLiteral("XML"));
    return valores;
}

// Reads the document with python's XML parser and compares every header
// element, and the page boxes' values, with what the test expects.
const char* kLector = R"PY(
import json, sys, xml.etree.ElementTree as ET
raiz = ET.parse(sys.argv[1]).getroot()
esperado = json.load(open(sys.argv[2], encoding='utf-8'))
campos = {}
for seccion in ('E_CABECERA', 'DECLAR/D_CABECERA'):
    for e in raiz.find(seccion):
        campos[e.tag] = e.text or ''
malos = [k for k in set(campos) | set(esperado['cabecera']) if campos.get(k) != esperado['cabecera'].get(k)]
valores = [p.findtext('VALOR') or '' for p in raiz.iter('PARTIDA')]
for v in esperado['valores']:
    if v not in valores:
        malos.append('VALOR ' + v)
print('OK' if not malos and len(campos) == 50 else 'MAL ' + repr(malos))
)PY";

TEST(DocumentoEnvio, FileModeGivesAnEnvioDocumentThatOutsideReadersReadBack)
{
    platform::ScopedRecordingUi ui;
    platform::ScopedClock reloj(QDateTime(QDate(2016, 1, 31), QTime(9, 30, 5)));
    DocumentoPrueba doc;
    ASSERT_TRUE(doc.db().execScript(QString::fromUtf8(kDocumento)));
    QJsonObject cabecera;
    const ColeccionPtr valores = valoresCabecera(cabecera);

    ClsProcesadorImpresion pi;
    ASSERT_TRUE(pi.booIniciar(doc.db(), QStringLiteral("C"), QStringLiteral("FCX"), doc.carpetaWMF(), QStringLiteral("T"),
                              1, 0, 0));
    const QString envio = doc.ruta(QStringLiteral("envio.xml"));
    auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, envio, valores);
    ASSERT_TRUE(copia);
    copia->ImprimirPagina(DocumentoPrueba::mac({{701, kPresentador}, {702, QStringLiteral("1.234,50")},
                                                {703, QStringLiteral("09/03/2015")}, {704, QStringLiteral("7")}}),
                          QStringLiteral("X1"), QString());
    auto listas = common::newColeccion();
    listas->add(var(DocumentoPrueba::datosTotales(DocumentoPrueba::lineas(2, QStringLiteral("R&D "), {711}),
                                                  DocumentoPrueba::mac({{713, QStringLiteral("9,00")}}))),
                QStringLiteral("LX"));
    copia->MAC_ImprimirPagina(DocumentoPrueba::mac({}), QStringLiteral("X2"), false, listas);
    copia->FinalizarDocumento();
    pi.DestruirCarpetasTemporales();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();

    const QByteArray bytes = testsupport::readBytes(envio);
    const QByteArray golden = testsupport::readBytes(QStringLiteral(ZKQ_TEST_DATA "/envio.xml"));
    EXPECT_EQ(bytes, golden) << bytes.toStdString();

    int estado = -1;
    pruebas::ejecutar(QStringLiteral("xmllint"), {QStringLiteral("--noout"), envio}, &estado);
    EXPECT_EQ(estado, 0);

    QJsonObject esperado;
    esperado.insert(QStringLiteral("cabecera"), cabecera);
    esperado.insert(QStringLiteral("valores"),
                    QJsonArray{kPresentador, QStringLiteral("R&D 1"), QStringLiteral("R&D 2"), QStringLiteral("123450")});
    testsupport::writeBytes(doc.ruta(QStringLiteral("esperado.json")), QJsonDocument(esperado).toJson());
    testsupport::writeBytes(doc.ruta(QStringLiteral("lector.py")), kLector);
    const QString lectura = pruebas::ejecutar(
        QStringLiteral("python3"), {doc.ruta(QStringLiteral("lector.py")), envio, doc.ruta(QStringLiteral("esperado.json"))},
        &estado);
    EXPECT_EQ(lectura.trimmed(), QStringLiteral("OK"));

    // iconv reads it as the Latin-1 it declares and gives the same bytes back.
    const QString utf8 = doc.ruta(QStringLiteral("envio.utf8"));
    QProcess iconv;
    iconv.setStandardOutputFile(utf8);
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("ISO-8859-1"), QStringLiteral("-t"),
                                          QStringLiteral("UTF-8"), envio});
    ASSERT_TRUE(iconv.waitForFinished(60000));
    EXPECT_EQ(iconv.exitCode(), 0);
    EXPECT_EQ(testsupport::readBytes(utf8), QString::fromLatin1(bytes).toUtf8());
    EXPECT_TRUE(QString::fromLatin1(bytes).contains(QStringLiteral("<NOMD>A&amp;B &lt;C&gt;</NOMD>")));
}

// A refusal names the field and the declarant the document is of (a name
// stored in bytes that are not UTF-8 as the lists show it); in a Basque run
// in Basque. The page file's own writer names the declarant too.
TEST(DocumentoEnvio, TextOutsideLatin1IsRefusedNamingTheFieldAndTheDeclarant)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    QJsonObject cabecera;
    const ColeccionPtr valores = valoresCabecera(cabecera);
    struct Caso {
        const char* idioma;
        const char* propiedad;  // of CABECERA, or empty for a page value
        QString valor;
        const char* campo;
        const char* codigo;
        QString linea;  // how the box ends
    } casos[] = {
        {"C", "NOMBRE_ENT", QStringLiteral("Pago 10 €"), "el campo 'NOMD'", "U+20AC",
         QStringLiteral("\n\nDeclarante: V4 Pago 10 €")},
        {"C", "NOMBRE_ENT", QString::fromUtf8("ZELVORA \xC1"), "el campo 'NOMD'", "U+FFFD",
         QString::fromUtf8("\n\nDeclarante: V4 ZELVORA \uFFFD")},
        {"E", "NOMBRE_ENT", QString::fromUtf8("ZELVORA \xC1"), "'NOMD' eremua", "U+FFFD",
         QString::fromUtf8("\n\nAitortzailea: V4 ZELVORA \uFFFD")},
        {"C", "", QString(), "el valor de la partida 1", "U+20AC", "\n\nDeclarante: V4 " + kPresentador},
        {"E", "", QString(), "1 partidaren balioa", "U+20AC", "\n\nAitortzailea: V4 " + kPresentador},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.idioma) + c.campo);
        platform::setTextLanguage(QString::fromLatin1(c.idioma));
        ui->clear();
        const QString ruta = dir.file(QStringLiteral("envio.xml"));
        auto copia = valores;
        auto cab = copiaColeccion(colItem(valores, QStringLiteral("CABECERA")));
        if (*c.propiedad) {
            cab->remove(QString::fromLatin1(c.propiedad));
            cab->add(c.valor, QString::fromLatin1(c.propiedad));
        }
        copia = copiaColeccion(valores);
        copia->remove(QStringLiteral("CABECERA"));
        copia->add(var(cab), QStringLiteral("CABECERA"));
        clsFicFC_XML f;
        ASSERT_TRUE(f.booCrear(ruta, copia));
        ASSERT_TRUE(f.booEscribirColeccion({QStringLiteral("   <PAGINA NUM='01'>"), QStringLiteral("   <PARTIDA>"),
                                            QStringLiteral("      <CODIGO>1</CODIGO>"),
                                            *c.propiedad ? QStringLiteral("      <VALOR>x</VALOR>")
                                                         : QStringLiteral("      <VALOR>10 €</VALOR>"),
                                            QStringLiteral("   </PARTIDA>"), QStringLiteral("   </PAGINA>")}));
        // The page file's writer: a line its page lacks is refused.
        EXPECT_FALSE(f.booEscribirRegistro(QStringLiteral("      <VALOR>\u0436</VALOR>")));
        ASSERT_EQ(ui->boxTexts().size(), 1);
        EXPECT_TRUE(ui->boxTexts().last().contains(QStringLiteral("U+0436")));
        EXPECT_TRUE(ui->boxTexts().last().endsWith(c.linea)) << ui->boxTexts().last().toStdString();
        const bool cerrado = f.booCerrar();
        platform::setTextLanguage(QStringLiteral("C"));
        EXPECT_FALSE(cerrado);
        ASSERT_EQ(ui->boxTexts().size(), 2);
        const QString texto = ui->boxTexts().last();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.campo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromLatin1(c.codigo))) << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(c.linea)) << texto.toStdString();
        // The page file stays, no document takes its place.
        EXPECT_TRUE(testsupport::readBytes(ruta).startsWith("   <PAGINA NUM='01'>"));
    }
}

TEST(DocumentoEnvio, PageFileLifecycle)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    QJsonObject cabecera;
    const ColeccionPtr valores = valoresCabecera(cabecera);
    QString temporal;
    {
        clsFicFC_XML f;
        ASSERT_TRUE(f.booCrear(QString(), valores));
        temporal = f.strFichero();
        EXPECT_TRUE(QFileInfo(temporal).fileName().startsWith(QStringLiteral("PRN")));
        EXPECT_FALSE(f.booCrear(dir.file(QStringLiteral("otro.xml")), valores));
        EXPECT_EQ(ui->boxTexts().last(), QStringLiteral("No puede utilizar este objeto sin cerrar previamente."));
        EXPECT_TRUE(f.booEscribirColeccion({}));
        EXPECT_FALSE(f.booCopiar(dir.file(QStringLiteral("copia.xml"))));
        EXPECT_TRUE(f.booCerrar());
        EXPECT_TRUE(f.booCerrar());
        EXPECT_FALSE(f.booEscribirRegistro(QStringLiteral("x")));
        ASSERT_TRUE(f.booCopiar(dir.file(QStringLiteral("copia.xml"))));
    }
    // The temporary file went with the object; the copy holds the document
    // of an empty page file: the header, then the closing lines.
    EXPECT_FALSE(QFile::exists(temporal));
    QStringList lineas;
    ASSERT_TRUE(platform::readTextLines(dir.file(QStringLiteral("copia.xml")), lineas, platform::CodePage::Latin1));
    ASSERT_EQ(lineas.size(), 68 + 6);
    EXPECT_EQ(lineas.mid(67), (QStringList{"         <D_DATOS>", "", "         </D_DATOS>", "", "      </DECLAR>", "",
                                           "</ENVIO>"}));
    EXPECT_EQ(lineas[45], QStringLiteral("            <IBAN/>"));
}

} // namespace
