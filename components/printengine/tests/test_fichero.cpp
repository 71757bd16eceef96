// The print-record file's format, its reader, appending files, the engine
// log, and what printing does with a file that is not whole or names
// pictures outside the engine's folders.

#include "DocumentoPrueba.h"

#include "common/clsB64.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/ClsProcesadorImpresion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace printengine;
using namespace printengine::B_FUN_IMAGEN;
using pruebas::DocumentoPrueba;

namespace {

QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FicheroImpresion, AComposedPageIsWrittenAsItsRecordFormIs)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    // Plain, accented, reserved (quotes, CR, LF), the euro sign, empty.
    const QStringList valores{QStringLiteral("UNO"), QString::fromUtf8("ÑANDÚ Ç"), QStringLiteral("D'A \"B\"\r\nC"),
                              QString::fromUtf8("10 € 'x'"), QString()};
    PaginaCompuesta lean;
    ColeccionPtr registro = colNuevaPagina();
    lean.propiedades[PaginaCompuesta::DESCRIPCION] = valores[2];
    strPropiedadPagina(registro, QStringLiteral("DESCRIPCION"), valores[2]);
    lean.propiedades[PaginaCompuesta::ORIENTACION] = QStringLiteral("H");
    strPropiedadPagina(registro, QStringLiteral("ORIENTACION"), QStringLiteral("H"));
    int i = 0;
    for (const QString& v : valores) {
        ++i;
        lean.agregarCampo(i * 10, -i, v, QStringLiteral("TXT"), v, QString::number(i), i, v, QStringLiteral(" m "),
                          QStringLiteral("l1"), QString(), v, i, v);
        AgregarCampo(registro, i * 10, -i, v, QStringLiteral("TXT"), v, QString::number(i), i, v, QStringLiteral(" m "),
                     QStringLiteral("l1"), QString(), v, i, v);
    }
    auto escribir = [&](const QString& nombre, auto&& pagina) {
        const QString ruta = dir.file(nombre);
        EscritorFichero f;
        EXPECT_TRUE(booIniciarFicheroDOC(f, ruta, colPropiedadesDOC()));
        EXPECT_TRUE(booAgregarPagina(f, pagina));
        f->close();
        return leer(ruta);
    };
    const QByteArray a = escribir(QStringLiteral("REGISTRO.TXT"), registro);
    EXPECT_EQ(escribir(QStringLiteral("LEAN.TXT"), lean), a);
    EXPECT_EQ(a.count("\r\n"), 1 + 1 + valores.size());
    EXPECT_TRUE(a.contains("VALOR='10 \x80  x '"));
    // The record form built back from the lean page is the same record.
    EXPECT_EQ(escribir(QStringLiteral("VUELTA.TXT"), lean.colPagina()), a);
    // A value the file cannot hold is refused, naming the property.
    lean.campos.back().valores[PaginaCompuesta::VALOR] = QString::fromUtf8("ΩMEGA");
    const QString ruta = dir.file(QStringLiteral("MAL.TXT"));
    EscritorFichero f;
    ASSERT_TRUE(booIniciarFicheroDOC(f, ruta, colPropiedadesDOC()));
    EXPECT_FALSE(booAgregarPagina(f, lean));
    EXPECT_TRUE(ui->boxTexts().join("|").contains(QStringLiteral("El valor de 'VALOR'")))
        << ui->boxTexts().join(" | ").toStdString();
}

TEST(FicheroImpresion, ValuesAreWrittenOnOneLineAndReadBack)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    const QString ruta = dir.file(QStringLiteral("DOC.TXT"));
    ColeccionPtr doc = colPropiedadesDOC();
    strPropiedadObjeto(doc, QStringLiteral("REFERENCIA"), QStringLiteral("D'ANGELO \"ZELVORA\"\r\nÑ"));
    strPropiedadObjeto(doc, QStringLiteral("TIPO_EJEMPLAR"), QStringLiteral("a = b : c"));
    EscritorFichero f;
    ASSERT_TRUE(booIniciarFicheroDOC(f, ruta, doc));
    ColeccionPtr pagina = colNuevaPagina();
    strPropiedadPagina(pagina, QStringLiteral("ESPECIAL"), QString());
    AgregarCampo(pagina, 10, 20, QStringLiteral("UNO"), QStringLiteral("TXT"), QStringLiteral("1"), QStringLiteral("1"), 0,
                 QString(), QString(), QString(), QString(), QString(), 0, QString());
    ASSERT_TRUE(booAgregarPagina(f, pagina));
    f->close();
    const QByteArray bytes = leer(ruta);
    // Windows-1252, CR LF; quotes, CR and LF blanked so the value keeps its length.
    EXPECT_TRUE(bytes.startsWith("DOC: CODIGO_APLICACION='' VERSION_APLICACION='' VERSION_LIBRERIA='' "
                                 "TIPO_EJEMPLAR='a = b : c' REFERENCIA='D ANGELO  ZELVORA   \xD1' FECHA='' HORA=''\r\nPAG:"));
    const int largoDoc = int(bytes.indexOf("\r\n")) + 2;
    ColeccionPtr leido;
    ColeccionPtr indice = colCargarIndicePaginas(ruta, leido);
    ASSERT_TRUE(indice);
    ASSERT_EQ(indice->count(), 1);
    EXPECT_EQ(strPropiedadObjeto(leido, QStringLiteral(" tipo_ejemplar ")), QStringLiteral("a = b : c"));
    EXPECT_EQ(strPropiedadObjeto(leido, QStringLiteral("REFERENCIA")), QString::fromUtf8("D ANGELO  ZELVORA   Ñ"));
    EXPECT_EQ(strPropiedadObjeto(leido, QStringLiteral("FECHA")), QString());
    EXPECT_EQ(strPropiedadObjeto(colItem(indice, 1), QStringLiteral("SEEK")), QString::number(largoDoc + 1));
    EXPECT_TRUE(ui->boxes().isEmpty());
    // Reading a property that a record does not have.
    EXPECT_EQ(strPropiedadObjeto(leido, QStringLiteral("NADA")), QString());
    EXPECT_EQ(ui->boxTexts(), QStringList{QString::fromUtf8("No se encontró la propiedad 'NADA'.")});
    // Record types and names in other cases, lines that are not records.
    QString tipo, resto;
    EXPECT_TRUE(booDescomponerRegistroImpresion(QStringLiteral(" pag  : A='1'"), tipo, resto));
    EXPECT_EQ(tipo, QStringLiteral("PAG"));
    EXPECT_FALSE(booDescomponerRegistroImpresion(QStringLiteral(":A='1'"), tipo, resto));
    EXPECT_FALSE(booDescomponerRegistroImpresion(QStringLiteral("sin dos puntos"), tipo, resto));
    // A line cut before its last quote loses its last property only.
    ColeccionPtr cortado = colObtenerValoresRegistro(QStringLiteral(" A='1' B='2"));
    EXPECT_EQ(cortado->count(), 1);
    EXPECT_TRUE(booEsValorNulo(QStringLiteral(" null: x")));
    EXPECT_FALSE(booEsValorNulo(QStringLiteral("NULL")));
}

TEST(FicheroImpresion, IndexPagesCountsAndAppending)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    const QString ruta = dir.file(QStringLiteral("A.TXT"));
    testsupport::writeBytes(ruta,
                            "DOC: CODIGO_APLICACION=' ab ' VERSION_APLICACION='V0100'\r\n"
                            "PAG: ESPECIAL='NOIMPRIMIBLE' NUM_CAMPOS='0' IDENTIFICATIVO='X'\r\n"
                            "PAG: ESPECIAL='' NUM_CAMPOS='1' IDENTIFICATIVO='P1' PREIMPRESO_WMF='c:/x/p1.wmf'\r\n"
                            "CAM: PX='1' PY='2' VALOR='A'\r\n"
                            "\r\n"
                            "PAG: ESPECIAL=' noimprimible' NUM_CAMPOS='3' IDENTIFICATIVO='P2'\r\n"
                            "CAM: PX='1' PY='2' VALOR='B'\r\n"
                            "CAM: PX='1' PY='2' VALOR='C'\r\n");
    ColeccionPtr doc;
    ColeccionPtr indice = colCargarIndicePaginas(ruta, doc);
    ASSERT_TRUE(indice);
    ASSERT_EQ(indice->count(), 2);  // the exact NOIMPRIMIBLE page is left out
    ColeccionPtr p1 = colCargarPagina_PorIndice(ruta, colItem(indice, 1));
    ASSERT_TRUE(p1);
    EXPECT_EQ(colItem(p1, QStringLiteral("CAMPOS"))->count(), 1);
    EXPECT_EQ(strSubRutaFicheroImagen(doc, p1), QStringLiteral("AB/V0100/P1.WMF"));
    EXPECT_FALSE(colCargarPagina_PorIndice(ruta, colItem(indice, 2)));
    EXPECT_TRUE(ui->boxTexts().contains(QString::fromUtf8("Error al cargar la página, se esperaba cargar 3, pero se cargaron 2.")));
    // The additional field lands second on the page it names.
    LectorFichero lector;
    ASSERT_TRUE(lector.abrir(ruta));
    lector.leerLinea();
    lector.leerLinea();
    auto adicional = colPropiedadesCAM();
    ColeccionPtr conAdicional = colCargarPagina(lector, QStringLiteral("P1"), adicional);
    ASSERT_TRUE(conAdicional);
    EXPECT_EQ(colItem(conAdicional, QStringLiteral("CAMPOS"))->count(), 2);
    // Appending copies every record but the DOC record.
    const QString destino = dir.file(QStringLiteral("B.TXT"));
    testsupport::writeBytes(destino, "DOC: X='1'\r\n");
    ASSERT_TRUE(booAgregarFicImpresion(ruta, destino));
    EXPECT_EQ(leer(destino).count("\r\n"), 1 + 6);
    EXPECT_FALSE(booAgregarFicImpresion(ruta, QString()));
}

TEST(FicheroImpresion, EngineLogIsStoredInTheOwnAlphabet)
{
    ColeccionPtr log;
    EstablecerLogActivo(false);
    AgregarLogInformacion(QStringLiteral("nada"), QStringLiteral("P"), log);
    EXPECT_FALSE(log);
    GuardarLog(log, QStringLiteral("ZKQ-LOAD"));
    EXPECT_TRUE(QFileInfo::exists(strRutaLog(QStringLiteral("ZKQ-LOAD"))));
    EXPECT_EQ(QFileInfo(strRutaLog(QStringLiteral("ZKQ-LOAD"))).size(), 0);

    EstablecerLogActivo(true);
    AgregarLogInformacion(QStringLiteral("Cargado"), QStringLiteral("Cargar Doc"), log);
    AgregarLog(QStringLiteral("x"), QStringLiteral(" inf "), QStringLiteral("P"), log);
    AgregarLogError(QStringLiteral("Fallo de disco"), QStringLiteral("Guardar"), log, true);
    EstablecerLogActivo(false);
    GuardarLog(log, QStringLiteral("ZKQ-SAVE"));
    const QString codificado = strRutaLog(QStringLiteral("ZKQ-SAVE"));
    common::clsB64 b64;
    b64.booInicializarModoPropio();
    testsupport::TempDir dir;
    const QString plano = dir.file(QStringLiteral("log.txt"));
    ASSERT_TRUE(b64.booDecodificarFichero(codificado, plano));
    EXPECT_EQ(leer(plano), QByteArray("[INF]:[Cargar Doc]:Cargado\r\n[INF]:[P]:x\r\n[ERR]:[Guardar]:[EJEC]:Fallo de disco\r\n"));
    // Not the standard alphabet.
    EXPECT_NE(leer(codificado).trimmed(), leer(plano).toBase64());
}

class FicheroConDocumento : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pi.booIniciar(doc.db(), QStringLiteral("C"), QStringLiteral("TST"), doc.carpetaWMF(),
                                  QStringLiteral("TSTPRN"), 1, 0, 0));
        ui->clear();
    }
    void TearDown() override { pi.DestruirCarpetasTemporales(); }
    platform::ScopedRecordingUi ui;
    DocumentoPrueba doc;
    ClsProcesadorImpresion pi;
};

TEST_F(FicheroConDocumento, TextTheFileCannotHoldIsRefusedAndNoPartialFileStays)
{
    auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, QString(), nullptr);
    ASSERT_TRUE(copia);
    copia->ImprimirPagina(DocumentoPrueba::mac({{101, QString::fromUtf8("ΩMEGA")}, {102, QStringLiteral("1")}}),
                          QStringLiteral("P1"), QString());
    copia->FinalizarDocumento();
    EXPECT_TRUE(ui->boxTexts().join("|").contains(QStringLiteral("El valor de 'VALOR'")))
        << ui->boxTexts().join(" | ").toStdString();
    EXPECT_FALSE(QFileInfo::exists(copia->strFicheroDOC()));
    bool pedida = true;
    ui->clear();
    copia->Preview_ModoDeclaracion(QString(), QString(), QString(), pedida);
    EXPECT_FALSE(pedida);
    EXPECT_EQ(ui->boxTexts(), QStringList{QString::fromUtf8("Antes de previsualizar debe realizar la impresión a fichero.")});
}

TEST_F(FicheroConDocumento, TwoDocumentRecordsFailAndLeaveNoPdf)
{
    auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, QString(), nullptr);
    ASSERT_TRUE(copia);
    copia->ImprimirPagina(DocumentoPrueba::mac({{101, QStringLiteral("A")}, {102, QStringLiteral("1")}}), QStringLiteral("P1"),
                          QString());
    copia->FinalizarDocumento();
    const QString fichero = copia->strFicheroDOC();
    QByteArray bytes = leer(fichero);
    const QByteArray primera = bytes.left(bytes.indexOf("\r\n") + 2);
    bytes = primera + bytes;  // DOC, DOC, PAG, CAM...
    testsupport::writeBytes(fichero, bytes);
    const QString pdf = doc.ruta(QStringLiteral("doble.pdf"));
    EXPECT_FALSE(copia->booImprimirPDF_DocFichero(fichero, nullptr, QStringLiteral("TST"), pdf, false));
    EXPECT_TRUE(ui->boxTexts().contains(QStringLiteral("El archivo contiene 2 registros de tipo 'DOC '.")));
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_FALSE(QFileInfo::exists(pdf + QStringLiteral(".tmp")));
}

TEST_F(FicheroConDocumento, PicturesOutsideTheEnginesFoldersAreNotDrawn)
{
    // A print-record file in a folder of its own naming one picture beside
    // it and one elsewhere.
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::black);
    QDir().mkpath(doc.ruta(QStringLiteral("run")));
    QDir().mkpath(doc.ruta(QStringLiteral("fuera")));
    const QString dentro = doc.ruta(QStringLiteral("run/LOGO.PNG")), fuera = doc.ruta(QStringLiteral("fuera/LOGO.PNG"));
    ASSERT_TRUE(img.save(dentro));
    ASSERT_TRUE(img.save(fuera));
    const QString fichero = doc.ruta(QStringLiteral("run/TSTPRN.TXT"));
    const QString wmf = doc.carpetaWMF() + QStringLiteral("/P1.SVG");
    testsupport::writeBytes(
        fichero, platform::encode(QStringLiteral("DOC: CODIGO_APLICACION='TSTPRN' VERSION_APLICACION='V0100'\r\n"
                                                 "PAG: ESPECIAL='' NUM_CAMPOS='2' IDENTIFICATIVO='P1' ORIENTACION='V' "
                                                 "PREIMPRESO_WMF='%1'\r\n"
                                                 "CAM: PX='1000' PY='2000' VALOR='%2' TIPO='BMP'\r\n"
                                                 "CAM: PX='1000' PY='4000' VALOR='%3' TIPO='BMP'\r\n")
                                      .arg(wmf, dentro, fuera)));
    const QString pdf = doc.ruta(QStringLiteral("imagenes.pdf"));
    auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, QString(), nullptr);
    ASSERT_TRUE(copia);
    ASSERT_TRUE(copia->booImprimirPDF_DocFichero(fichero, nullptr, QStringLiteral("TST"), pdf, false));
    ASSERT_TRUE(pruebas::pdfCorrecto(pdf));
    const QString lista = pruebas::ejecutar(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // Header lines, then one line per image: only the picture beside the file.
    int imagenes = 0;
    for (const QString& l : lista.split(u'\n'))
        if (l.contains(QStringLiteral(" 40    20 ")) || l.contains(QStringLiteral("    40    20"))) ++imagenes;
    EXPECT_EQ(imagenes, 1) << lista.toStdString();
}

} // namespace
