// XML page records: the value conversions, and the records a file-mode
// document hands to the common-format writer for every saved page.

#include "DocumentoPrueba.h"

#include "platform/RecordingUi.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/iFicFC_XML.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace printengine;
using pruebas::DocumentoPrueba;

namespace {

// Checks how values become XML text and which record lines the engine sends to its writer. A
// writer that keeps everything in memory is supplied through a global factory, which must be set
// before the file-mode document is requested and cleared before the test ends. The results live in
// a struct outside the writer, because the engine owns the writer and may destroy it first.
// Printing pages adds lines, and finishing the document closes the writer; only then are the lines
// examined.
struct Escrito {
    QStringList lineas;
    QStringList listas;
    bool cerrado = false;
    QString bd;
};

// Answers every request with success, so the engine runs to the end without a real file. It keeps
// a reference to the results, which must therefore outlive it.
class EscritorPrueba : public iFicFC_XML {
public:
    explicit EscritorPrueba(Escrito& e) : m_e(e) {}
    void strBD(const QString& ruta) override { m_e.bd = ruta; }
    bool booCrear(const QString&, const ColeccionPtr&) override { return true; }
    bool booEscribirColeccion(const QStringList& l) override
    {
        // Lines of all pages gather in one list, in the order the engine hands them over.
        m_e.lineas << l;
        return true;
    }
    bool booCerrar() override { return m_e.cerrado = true; }
    QString strModelo() override { return QStringLiteral("180"); }
    void ConversionZelvora_Comun(int32_t p, int32_t s, int32_t& pc, int32_t& sc, QString&, QString&) override
    {
        pc = p + 100;  // own box n is common box n + 100
        sc = s;
    }
    bool booListaRegistrada(const QString& clave) override { return m_e.listas.contains(clave); }
    bool booAgregarDatosLista(const QString& lista, const ColeccionPtr&, int32_t n) override
    {
        // The key joins name and number, such as "L1_2", and is stored once even if the list is
        // added again. booListaRegistrada looks up this same form of key.
        const QString clave = QStringLiteral("%1_%2").arg(lista).arg(n);
        if (!m_e.listas.contains(clave)) m_e.listas << clave;
        return true;
    }

private:
    Escrito& m_e;
};

// Numbers lose their thousands points. An amount loses its comma too, so "1.234,56" becomes
// "123456", whereas percentages and decimals get a point: "12,5" becomes "12.5". Dates turn from
// day first to year first, 09032015 to 20150309. A date of seven digits fails but keeps its type
// and text; an unknown type fails with both results empty.
TEST(RegistrosXML, ValueConversions)
{
    platform::ScopedRecordingUi ui;
    struct Caso {
        const char *tipo, *valor, *tipoXml, *valorXml;
        bool ok;
    } casos[] = {
        {"TX", "A&B <C>", "TXT", "A&amp;B &lt;C&gt;", true}, {"EP", "48 1234 5", "TXT", "4812345", true},
        {"MR", "<X>", "MAR", "&lt;X&gt;", true},
        {"N0", "1.234", "ENT", "1234", true},      {"IM", "1.234,56", "IMP", "123456", true},
        {"PR", "12,5", "PCT", "12.5", true},       {"N3", "1.234,567", "DEC", "1234.567", true},
        {"FE", "09032015", "FEC", "20150309", true}, {"FE", "09/03/2015", "FEC", "20150309", true},
        {"MR", " X ", "MAR", "X", true},           {"FE", "0903201", "FEC", "0903201", false},
        {"ZZ", "1", "", "", false},
    };
    for (const auto& c : casos) {
        QString t, v;
        EXPECT_EQ(B_FUN_IMAGEN::booConversionValorTipoXML(QString::fromLatin1(c.tipo), QString::fromLatin1(c.valor), t, v), c.ok)
            << c.tipo << c.valor;
        EXPECT_EQ(t, QString::fromLatin1(c.tipoXml)) << c.tipo;
        EXPECT_EQ(v, QString::fromLatin1(c.valorXml)) << c.tipo;
    }
    // One box for each of the two failing rows. The last row has the unknown type, so its message
    // must be the last one.
    EXPECT_EQ(ui->boxTexts().size(), 2);
    EXPECT_TRUE(ui->boxTexts().last().startsWith(QStringLiteral("Error al generar partida XML: Tipo de partida desconocido.")));
}

TEST(RegistrosXML, EverySavedPageIsWrittenAsWellFormedRecords)
{
    platform::ScopedRecordingUi ui;
    DocumentoPrueba doc;
    Escrito escrito;
    // The factory holds a reference to the local results and the setting is global, which is why
    // it is cleared further down before this function ends.
    EstablecerFabricaFicFC_XML([&] { return std::make_unique<EscritorPrueba>(escrito); });
    ClsProcesadorImpresion pi;
    ASSERT_TRUE(pi.booIniciar(doc.db(), QStringLiteral("C"), QStringLiteral("TST"), doc.carpetaWMF(), QStringLiteral("T"), 1, 0, 0));
    auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, doc.ruta(QStringLiteral("fc.xml")),
                                                       nullptr);
    ASSERT_TRUE(copia);
    EXPECT_TRUE(copia->booModoGeneracionFicXML());
    copia->ImprimirPagina(DocumentoPrueba::mac({{101, QStringLiteral("D&Z S.L.")}, {102, QStringLiteral("1.234,50")}}),
                          QStringLiteral("P1"), QString());
    auto listas = common::newColeccion();
    listas->add(var(DocumentoPrueba::datosTotales(DocumentoPrueba::lineas(2, QStringLiteral("N"), {211, 212}),
                                                  DocumentoPrueba::mac({{213, QStringLiteral("9")}}))),
                QStringLiteral("L1"));
    copia->MAC_ImprimirPagina(DocumentoPrueba::mac({{201, QStringLiteral("X")}}), QStringLiteral("P2"), false, listas);
    // Finishing the document is what closes the writer, so the checks come after it.
    copia->FinalizarDocumento();
    EstablecerFabricaFicFC_XML(nullptr);
    EXPECT_TRUE(escrito.cerrado);
    EXPECT_EQ(escrito.bd, doc.db().path());
    ASSERT_GE(escrito.lineas.size(), 2 + 2 * 9);
    EXPECT_EQ(escrito.lineas[0], QStringLiteral("   <PAGINA NUM='1'>"));
    EXPECT_TRUE(escrito.lineas.contains(QStringLiteral("      <VALOR>D&amp;Z S.L.</VALOR>")));
    EXPECT_TRUE(escrito.lineas.contains(QStringLiteral("      <CODIGO>101</CODIGO>")));
    // The amount "1.234,50" given for field 102, without its separators.
    EXPECT_TRUE(escrito.lineas.contains(QStringLiteral("      <VALOR>123450</VALOR>")));
    // The list's fields on P2 are not grouped (no list mark), so they stay out.
    EXPECT_TRUE(escrito.lineas.contains(QStringLiteral("      <CODIGO>110</CODIGO>")));
    // Box codes are the engine's own number plus 100, as the test writer converts them.
    EXPECT_FALSE(escrito.lineas.contains(QStringLiteral("      <CODIGO>111</CODIGO>")));
    // Well-formed once wrapped in a root element.
    const QString ruta = doc.ruta(QStringLiteral("paginas.xml"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text has no XML declaration, so a parser reads it as UTF-8, the coding used here. The
    // root is needed because each page is an element of its own.
    f.write(("<DOCUMENTO>\n" + escrito.lineas.join(u'\n') + "\n</DOCUMENTO>\n").toUtf8());
    // Closing writes out what is still buffered before the other program reads the file.
    f.close();
    // Starts at a value that is not success, so a program that never ran cannot pass for a clean
    // result.
    int estado = -1;
    pruebas::ejecutar(QStringLiteral("xmllint"), {QStringLiteral("--noout"), ruta}, &estado);
    EXPECT_EQ(estado, 0);
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    pi.DestruirCarpetasTemporales();
}

TEST(RegistrosXML, WithoutAWriterTheDocumentIsRefused)
{
    platform::ScopedRecordingUi ui;
    DocumentoPrueba doc;
    // A factory that gives no writer.
    EstablecerFabricaFicFC_XML([] { return std::unique_ptr<iFicFC_XML>(); });
    ClsProcesadorImpresion pi;
    ASSERT_TRUE(pi.booIniciar(doc.db(), QStringLiteral("C"), QStringLiteral("TST"), doc.carpetaWMF(), QStringLiteral("T"), 1, 0, 0));
    // The missing writer gives a null document, and the user is told in a single message.
    EXPECT_FALSE(pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, doc.ruta(QStringLiteral("fc.xml")),
                                                       nullptr));
    EstablecerFabricaFicFC_XML(nullptr);
    EXPECT_EQ(ui->boxTexts().size(), 1);
    pi.DestruirCarpetasTemporales();
}

} // namespace
