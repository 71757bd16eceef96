// The print layout as the processor loads it, the processor's settings and
// lookups, and the fitting of values to their fields.

#include "DocumentoPrueba.h"

#include "platform/RecordingUi.h"
#include "printengine/B_SALIDA.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsCampoImpresion.h"
#include "printengine/clsListaImpresion.h"
#include "printengine/clsPaginaImpresion.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace printengine;
using pruebas::DocumentoPrueba;

namespace {

class Definicion : public ::testing::Test {
protected:
    bool iniciar(const QString& idioma = QStringLiteral("C"))
    {
        return pi.booIniciar(doc.db(), idioma, QStringLiteral("tst"), doc.carpetaWMF(), QStringLiteral("TSTPRN"), 15, 0, 0);
    }
    platform::ScopedRecordingUi ui;
    DocumentoPrueba doc;
    ClsProcesadorImpresion pi;
};

TEST_F(Definicion, LoadsPagesMarksListsAndFieldsInOrder)
{
    ASSERT_TRUE(iniciar());
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    QStringList codigos;
    for (const auto& p : *pi.colPaginas()) codigos << p.key;
    EXPECT_EQ(codigos, (QStringList{"P1", "P2", "PA", "P3", "PB", "PL"}));  // NULL: row skipped
    EXPECT_EQ(pi.colPaginasAnexo()->count(), 2);
    EXPECT_TRUE(pi.booEsPaginaAnexo(QStringLiteral(" pa ")));
    EXPECT_EQ(pi.strPaginaInicioDeclaracion(), QStringLiteral("P1"));
    EXPECT_EQ(pi.strVersionAplicacion(), QStringLiteral("V1500"));

    auto p1 = pi.objPagina(QStringLiteral(" p1 "));
    ASSERT_TRUE(p1);
    EXPECT_EQ(p1->strMarca(QStringLiteral("net")), QStringLiteral("S"));
    EXPECT_EQ(p1->strMarca(QStringLiteral("ADM")), QString());
    EXPECT_EQ(p1->strIdPagFtoComun, QStringLiteral("1"));  // empty: the sheet number
    EXPECT_EQ(pi.objPagina(QStringLiteral("P3"))->strMarca(QStringLiteral("ADM")), QStringLiteral("S"));
    EXPECT_EQ(pi.objPagina(QStringLiteral("P3"))->strOrientacion, QStringLiteral("V"));

    // Fields by PY then PX; a field whose box is not in the master is not read.
    ColCamposPtr campos = pi.colCamposPagina(QStringLiteral("P1"));
    ASSERT_TRUE(campos);
    ASSERT_EQ(campos->count(), 2);
    EXPECT_EQ(campos->item(1)->lngContador, 101);
    EXPECT_EQ(campos->item(2)->lngContador, 102);
    EXPECT_EQ(campos->item(2)->strTipo, QStringLiteral("IMP"));
    EXPECT_EQ(campos->item(2)->lngPartida_Numero, 2);
    EXPECT_EQ(pi.lngNumCampos(QStringLiteral("P2")), 1);  // list fields belong to the list
    EXPECT_EQ(pi.strCamposGrid(pi, QStringLiteral("P1"), 1), QStringLiteral("\t1000\t2000\t101\tS"));
    EXPECT_EQ(pi.strPaginaGrid(1), QStringLiteral("P1\tHoja resumen\tP1.SVG\tN\t"));

    // The list on its own page and, as an external list, on its annex page.
    auto l1 = pi.objPagina(QStringLiteral("P2"))->objListaImpresion(QStringLiteral("l1"));
    ASSERT_TRUE(l1);
    EXPECT_EQ(l1->lngCapacidad(), 5);
    EXPECT_EQ(l1->strID_PaginaAnexo, QStringLiteral("PA"));
    EXPECT_EQ(l1->colCampos()->count(), 3);
    auto l1a = pi.objPagina(QStringLiteral("PA"))->objListaImpresion(QStringLiteral("L1"));
    ASSERT_TRUE(l1a);
    EXPECT_TRUE(l1a->booExterna());
    EXPECT_EQ(l1a->lngLineas, 10);
    EXPECT_TRUE(l1a->strID_PaginaAnexo.isEmpty());
    ASSERT_EQ(l1a->colCampos()->count(), 2);  // no totals line on the annex
    EXPECT_EQ(l1a->colCampos()->item(1)->lngPx, 1000);
    EXPECT_EQ(l1a->colCampos()->item(1)->lngPy, 1500);
    EXPECT_EQ(l1a->colCampos()->item(2)->lngPx, 4000);
    EXPECT_EQ(l1a->colCampos()->item(2)->lngPy, 1500);
    auto l2 = pi.objPagina(QStringLiteral("P3"))->objListaImpresion(QStringLiteral("L2"));
    EXPECT_EQ(l2->lngCapacidad(), 6);
    EXPECT_EQ(l2->lngIncrementoY(), 250);
    EXPECT_EQ(l2->lngIncrementoX(), 0);
    EXPECT_EQ(pi.objPagina(QStringLiteral("PB"))->objListaImpresion(QStringLiteral("L2"))->strSublista_Tipo,
              QStringLiteral("SIMPLE"));
}

TEST_F(Definicion, BasqueColumnsAndMissingImageFolder)
{
    ASSERT_TRUE(iniciar(QStringLiteral(" eus ")));
    EXPECT_EQ(pi.objPagina(QStringLiteral("P1"))->strDescripcion, QStringLiteral("Laburpen orria"));
    ClsProcesadorImpresion otro;
    EXPECT_FALSE(otro.booIniciar(doc.db(), QStringLiteral("C"), QStringLiteral("TST"), doc.ruta(QStringLiteral("NOHAY")),
                                 QStringLiteral("X"), 1, 0, 0));
    EXPECT_TRUE(ui->boxTexts().contains(QStringLiteral("No se encuentra la carpeta '%1'.").arg(doc.ruta(QStringLiteral("NOHAY")))));
    // A copy of a processor whose start failed cannot start either.
    EXPECT_FALSE(otro.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, QString(), nullptr));
}

TEST_F(Definicion, LayoutErrorsFailTheLoadWithTheirMessages)
{
    doc.db().exec(QStringLiteral("UPDATE MI_DEFIMP_PAGINAS SET MARCAS = 'NET=S=N' WHERE ID_PAGINA = 'P2'"));
    EXPECT_FALSE(iniciar());
    EXPECT_TRUE(ui->boxTexts().contains(QString::fromUtf8("Documento: 'TST'.\r\nPágina: 'P2'.\r\nError de sintaxis en la marca: 'NET=S=N'.")))
        << ui->boxTexts().join(" | ").toStdString();
    ui->clear();
    doc.db().exec(QStringLiteral("UPDATE MI_DEFIMP_PAGINAS SET MARCAS = 'OTRA=S' WHERE ID_PAGINA = 'P2'"));
    ClsProcesadorImpresion pi2;
    EXPECT_FALSE(pi2.booIniciar(doc.db(), QStringLiteral("C"), QStringLiteral("TST"), doc.carpetaWMF(), QStringLiteral("X"), 1, 0, 0));
    EXPECT_TRUE(ui->boxTexts().contains(QString::fromUtf8("Documento: 'TST'.\r\nPágina: 'P2'.\r\nMarca no registrada: OTRA=S'.")));
}

TEST_F(Definicion, FieldKindsAlignmentsAndNumbers)
{
    struct Caso {
        const char *tipo, *alin, *px;
        const char *esperadoTipo, *esperadaAlin;
        int esperadoPx;
        bool ok;
    } casos[] = {
        {"t", "d", "150.5", "TXT", "D", 150, true}, {"%", "", "151.5", "NUM", "I", 152, true},
        {"$", "R", "12abc", "IMP", "I", 12, true},  {"imp", "c", "", "IMP", "C", 0, true},
        {"b", "I", "7", "BMP", "I", 7, true},       {"X", "I", "1", "TXT", "I", 1, false},
    };
    for (const auto& c : casos) {
        auto fila = common::newColeccion();
        for (const char* k : {"PY", "NUM", "CONTADORPARTIDA", "TAG", "VITAL", "PARTIDA_NUMERO", "PARTIDA_TIPO", "TABLA",
                              "LST_ID", "LST_TIPO", "LST_FTO_COMUN"})
            fila->add(QString(), QString::fromLatin1(k));
        fila->add(QString::fromLatin1(c.px), QStringLiteral("PX"));
        fila->add(QString::fromLatin1(c.tipo), QStringLiteral("TIPO"));
        fila->add(QString::fromLatin1(c.alin), QStringLiteral("ALINEACION"));
        clsCampoImpresion f;
        ui->clear();
        EXPECT_EQ(f.booAsignarPropiedades(fila, false, QStringLiteral("P1")), c.ok) << c.tipo;
        EXPECT_EQ(f.strTipo, QString::fromLatin1(c.esperadoTipo)) << c.tipo;
        EXPECT_EQ(f.strAlineacion, QString::fromLatin1(c.esperadaAlin)) << c.tipo;
        EXPECT_EQ(f.lngPx, c.esperadoPx) << c.tipo;
        EXPECT_TRUE(f.booVital());  // empty VITAL counts as vital
        if (!c.ok) {
            EXPECT_EQ(ui->boxTexts(), QStringList{QString::fromUtf8(
                                          "Error en el campo TIPO de la tabla de Definición de impresos: Valor incorrecto 'X'.")});
        }
    }
}

TEST_F(Definicion, ValuesAreFittedToTheirFields)
{
    struct Caso {
        const char* alin;
        int lon;
        const char* valor;
        const char* esperado;
    } casos[] = {
        {"I", 5, "ABCDEFG", "ABCDE"}, {"I", 5, "AB", "AB   "},       {"D", 5, "ABCDEFG", "CDEFG"},
        {"D", 5, "AB", "   AB"},      {"C", 6, "AB", "  AB  "},      {"C", 5, "AB", " AB  "},
        {"C", 7, "AB", "   AB  "},    {"I", 4, "($12$abc$)", "($12$ABC$)"}, {"I", 4, "($123$)", "($12"},
        {"I", 3, "", "   "},
    };
    for (const auto& c : casos) {
        clsCampoImpresion f;
        f.strAlineacion = QString::fromLatin1(c.alin);
        f.lngLongitud = c.lon;
        f.strTipo = QStringLiteral("TXT");
        EXPECT_EQ(f.strAjustarValorImpresion(QString::fromLatin1(c.valor), nullptr), QString::fromLatin1(c.esperado))
            << c.alin << c.lon << c.valor;
    }
    clsCampoImpresion bmp;
    bmp.strTipo = QStringLiteral("BMP");
    bmp.lngLongitud = 2;
    EXPECT_EQ(bmp.strAjustarValorImpresion(QStringLiteral("/x/logo.bmp"), nullptr), QStringLiteral("/x/logo.bmp"));
    EXPECT_EQ(B_SALIDA::Alinear(QStringLiteral("c"), QStringLiteral("abc"), 8), QStringLiteral("   abc  "));
    EXPECT_EQ(B_SALIDA::Alinear(QStringLiteral("X"), QStringLiteral("abc"), 8), QString());
    // Test values: the counter padded with X to the length.
    clsCampoImpresion t;
    for (auto [cont, lon, esperado] : {std::tuple{12, 2, "12"}, {123, 2, "XX"}, {7, 4, "7XXX"}}) {
        t.lngContador = cont;
        t.lngLongitud = lon;
        EXPECT_EQ(t.StrDatoPrueba(), QString::fromLatin1(esperado));
    }
}

TEST_F(Definicion, SettingsAndOutputChoice)
{
    ASSERT_TRUE(iniciar());
    pi.lngOrientacion(3);
    EXPECT_EQ(pi.lngOrientacion(), 1);
    EXPECT_TRUE(ui->boxTexts().contains(QString::fromUtf8("Código de orientación de página incorrecto: 3")));
    pi.TipoLetra(QStringLiteral("   "));
    EXPECT_EQ(pi.strTipoLetra(), QStringLiteral("COURIER"));
    pi.TamanoLetra(QStringLiteral("abc"));
    EXPECT_EQ(pi.dblTamanoLetra(), 8);
    pi.TamanoLetra(QString());
    EXPECT_EQ(pi.dblTamanoLetra(), 0);

    struct Caso {
        const char* pdf;
        bool normal, enPdf;
    } casos[] = {{"salida.pdf", false, true}, {"", true, false}, {" ", true, false}};
    for (const auto& c : casos) {
        QString impresora = QStringLiteral("HP"), pdf = QString::fromLatin1(c.pdf);
        bool normal = false, enPdf = true, previa = true;
        pi.CalcularParametrosImpresion(impresora, pdf, normal, enPdf, previa);
        EXPECT_EQ(normal, c.normal) << c.pdf;
        EXPECT_EQ(enPdf, c.enPdf) << c.pdf;
        EXPECT_EQ(impresora.isEmpty(), c.enPdf) << c.pdf;
        EXPECT_EQ(previa, !c.enPdf) << c.pdf;
    }
}

TEST_F(Definicion, TemporaryFoldersAreSharedAndOnlyTheEnginesAreRemoved)
{
    ASSERT_TRUE(iniciar());
    auto a = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, QString(), nullptr);
    auto b = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QString(), true, QString(), nullptr);
    ASSERT_TRUE(a && b);
    const QString ca = QFileInfo(a->strFicheroDOC()).absolutePath(), cb = QFileInfo(b->strFicheroDOC()).absolutePath();
    EXPECT_NE(ca, cb);
    EXPECT_TRUE(QFileInfo(ca).fileName().startsWith(u'P'));
    EXPECT_EQ(pi.colCarpetasTemporales()->count(), 2);
    // A folder that a caller put in the public list is not the engine's.
    const QString ajena = doc.ruta(QStringLiteral("ajena"));
    QDir().mkpath(ajena);
    testsupport::writeBytes(ajena + QStringLiteral("/datos.txt"), "x");
    pi.colCarpetasTemporales()->add(ajena);
    a->DestruirCarpetasTemporales();
    EXPECT_EQ(pi.colCarpetasTemporales()->count(), 0);
    EXPECT_FALSE(QFileInfo::exists(ca));
    EXPECT_FALSE(QFileInfo::exists(cb));
    EXPECT_TRUE(QFileInfo::exists(ajena + QStringLiteral("/datos.txt")));
    // Settings of the main processor do not reach a copy.
    pi.strImpresora(QStringLiteral(" HP "));
    auto c = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, QString(), nullptr);
    ASSERT_TRUE(c);
    EXPECT_EQ(pi.strImpresora(), QStringLiteral("HP"));
    EXPECT_TRUE(c->strImpresora().isEmpty());
    c->Cerrar_DOC();
    EXPECT_TRUE(c->strFicheroDOC().isEmpty());
    pi.DestruirCarpetasTemporales();
}

} // namespace

namespace {

TEST_F(Definicion, OldVersionListFindsItsLineThroughTheGuideField)
{
    doc.db().exec(QStringLiteral("INSERT INTO MI_DEFIMP_LISTAS VALUES ('TST', 'PL', 'L9', 401, 10, 200, '', '', 0, 0, 0, 0, 0, "
                                 "'SIMPLE', '')"));
    ASSERT_TRUE(iniciar()) << ui->boxTexts().join(" | ").toStdString();
    auto l9 = pi.objPagina(QStringLiteral("PL"))->objListaImpresion(QStringLiteral("L9"));
    ASSERT_TRUE(l9);
    EXPECT_FALSE(l9->booNuevaVersion());
    ASSERT_EQ(l9->colCampos()->count(), 1);
    // Read with its box, as every field is.
    EXPECT_EQ(l9->colCampos()->item(1)->lngPartida_Numero, 40);
    EXPECT_EQ(l9->colCampos()->item(1)->strPartida_Tipo, QStringLiteral("TX"));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}

TEST_F(Definicion, TestPrintAndAnnexValuesGoToThePrintRecordFile)
{
    ASSERT_TRUE(iniciar());
    auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, QString(), nullptr);
    ASSERT_TRUE(copia);
    copia->ImprimirDePrueba(QStringLiteral("P1"));  // ends the document
    auto hojas = pruebas::leerPaginas(copia->strFicheroDOC());
    ASSERT_EQ(hojas.size(), 1);
    EXPECT_TRUE(hojas[0].buscar(QStringLiteral("101XXXXXXX")));
    EXPECT_TRUE(hojas[0].buscar(QStringLiteral("102XXXXX")));

    auto otra = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, QString(), nullptr);
    ASSERT_TRUE(otra);
    auto anexo = common::newColeccion();
    auto valor = [&](const char* x, const char* y, const char* alin, const char* lon, const char* v) {
        auto r = common::newColeccion();
        r->add(QString::fromLatin1(x), QStringLiteral("K_PX"));
        r->add(QString::fromLatin1(y), QStringLiteral("K_PY"));
        r->add(QString::fromLatin1(alin), QStringLiteral("K_ALIN"));
        r->add(QString::fromLatin1(lon), QStringLiteral("K_LON"));
        r->add(QStringLiteral("T"), QStringLiteral("K_TIP"));
        r->add(QString::fromLatin1(v), QStringLiteral("K_VALOR"));
        anexo->add(var(r));
    };
    valor("500", "700", "D", "6", "AB");
    valor("500", "900", "I", "3", "ABCDEF");
    otra->COL_ImprimirAnexo(anexo, QStringLiteral("PA"));
    EXPECT_EQ(anexo->count(), 0);
    otra->FinalizarDocumento();
    hojas = pruebas::leerPaginas(otra->strFicheroDOC());
    ASSERT_EQ(hojas.size(), 1);
    ASSERT_EQ(hojas[0].valores.size(), 2);
    EXPECT_EQ(hojas[0].valores[0].valor, QStringLiteral("    AB"));
    EXPECT_EQ(hojas[0].valores[0].y, 700);
    EXPECT_EQ(hojas[0].valores[1].valor, QStringLiteral("ABC"));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    pi.DestruirCarpetasTemporales();
}

} // namespace
