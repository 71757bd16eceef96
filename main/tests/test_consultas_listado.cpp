// The printed listing of a query: pages of L and L + 1 rows, Basque labels,
// amounts never cut, the file form, and a PDF read back with pdftotext.

#include "test_consultas_motor.h"

#include "queries/SalidaImpresora.h"
#include <QDir>
#include "platform/RecordingUi.h"
#include "printengine/B_PRINTER.h"

#include "platform/Clock.h"
#include "platform/TextCodec.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// A printer of a fixed page: the lines of each page.
class SalidaPrueba : public queries::iSalidaListado {
public:
    // Of a page's lines, 22 are not available for rows, so an argument of 2 gives a page of 24
    // lines that takes exactly two rows.
    explicit SalidaPrueba(int filasPorPagina) : m_lineas(filasPorPagina + 22) {}
    int intLineasPagina() override { return m_lineas; }
    bool booAltaCalidad() override { return false; }
    void Linea(const QString& t) override { paginas.back() << t; }
    bool booNuevaPagina() override
    {
        paginas.push_back({});
        return true;
    }
    bool booTerminar() override { return true; }
    // Starts with one empty page, so Linea can append before booNuevaPagina has ever been called,
    // and the vector's size is the number of pages printed.
    std::vector<QStringList> paginas{{}};

private:
    int m_lineas;
};

// Takes off trailing spaces but keeps the leading ones, which the expected texts use to check
// indents and centring. trimmed() would lose both.
QString recortar(const QString& s)
{
    QString r = s;
    while (r.endsWith(u' ')) r.chop(1);
    return r;
}

} // namespace

// Buscar takes the engine through a search, and the tests then print the list it filled. Expected
// texts can hold a literal date and time because the clock stands still.
class ConsultasListado : public ConsultasMotor {
protected:
    // Runs a complete search for declarant A1111111A in one province and returns the engine ready
    // to print. The window must exist before the engine is initialised, and the boxes must be
    // filled before the load reads them. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    std::unique_ptr<queries::clsConsultas> Buscar(const QString& idioma, const QString& provincia)
    {
        CrearVentana();
        auto m = Motor(idioma);
        EXPECT_TRUE(m->booInicializar(form.get(), lista));
        Caja(0, QStringLiteral("A1111111A"));
        Caja(2, provincia);
        EXPECT_TRUE(m->booCargarListView(form.get(), lista, -1, true));
        m->booApaisado = false;  // 70 columns keep the golden text readable
        m->strTituloModelo = QStringLiteral("Modelo 180");
        m->strTituloImpreso = QStringLiteral("Perceptores del declarante A1111111A");
        m->strTituloNumRegs = idioma == QLatin1String("E") ? QStringLiteral("Erregistro kopurua:")
                                                          : QStringLiteral("Número de registros:");
        return m;
    }
    // A member, so the fixed moment is in force from the fixture's construction until its
    // destruction. It is printed as 29/01/2016 and 09:05:07.
    platform::ScopedClock reloj{QDateTime(QDate(2016, 1, 29), QTime(9, 5, 7))};
};

TEST_F(ConsultasListado, PaginaDeLFilasYSaltoConLMasUna)
{
    auto m = Buscar(QStringLiteral("C"), QStringLiteral("48"));  // two rows
    SalidaPrueba una(2);
    ASSERT_TRUE(m->booImprimir(form.get(), lista, una, false));
    ASSERT_EQ(una.paginas.size(), 1u);
    QStringList texto;
    // Printed lines may be padded on the right, so they are compared without their trailing
    // spaces.
    for (const QString& l : una.paginas[0]) texto << recortar(l);
    const QString macron(68, QChar(0xAF));
    // The title has 36 characters and the header rule 68, so it starts at (68 - 36) / 2 = 16. The
    // time label starts at position 49, which leaves room for 33 characters of the title. Date,
    // time and page labels all end at position 53, so their values line up. The rules around the
    // footer are 70 wide, not 68.
    const QStringList esperado = {
        "",
        macron,
        "Modelo 180" + QString(38, u' ') + "Fecha  29/01/2016",
        // The title is centred in the line, then cut where the time begins.
        QString(16, u' ') + "Perceptores del declarante A11111" + "Hora  09:05:07",
        QString(47, u' ') + "Página  1/1",
        QString(68, u'_'),
        "",
        " NIF        Nombre                         NIF repr.  Prov.          Ej. de Mod."
        "                  Base       %     Retenciones",
        macron,
        " 11111111H  O'BRIEN ANE                               ZELVORA         2015  DINERARIO "
        "          100,00   19,00           19,00",
        " 22222222J  GARCIA_LOPEZ JON               33333333P  ZELVORA         2015  EN ESPECIE"
        "           99,99   19,00           19,00",
        "",
        QString(70, QChar(0xAF)),
        "Número de registros: 2",
        "",
        "Total Base       : 199,99",
        "Total Retenciones:  38,00",
        QString(70, u'_'),
    };
    EXPECT_EQ(texto, esperado) << texto.join("\n").toStdString();

    // One row more than a page holds: two pages, each with its header.
    SalidaPrueba dos(1);
    // The same engine prints again without a new search, as the loaded list is still there. Now a
    // page takes one row, so two rows need two pages.
    ASSERT_TRUE(m->booImprimir(form.get(), lista, dos, false));
    ASSERT_EQ(dos.paginas.size(), 2u);
    EXPECT_TRUE(dos.paginas[0][4].endsWith("Página  1/2"));
    EXPECT_TRUE(dos.paginas[1][4].endsWith("Página  2/2"));
    EXPECT_TRUE(dos.paginas[1][9].startsWith(" 22222222J"));
    EXPECT_EQ(recortar(dos.paginas[1].last()), QString(70, u'_'));
}

TEST_F(ConsultasListado, EnEuskeraYListaVacia)
{
    // A search that finds nobody still loads successfully, so the checks in Buscar hold here too.
    auto m = Buscar(QStringLiteral("E"), QStringLiteral("30"));  // nobody
    SalidaPrueba s(5);
    ASSERT_TRUE(m->booImprimir(form.get(), lista, s, false));
    const QStringList& p = s.paginas[0];
    EXPECT_TRUE(p[2].endsWith("Data  29/01/2016"));
    EXPECT_TRUE(p[3].endsWith("Ordua  09:05:07"));
    // No rows give a total of 0 pages, yet one page with header and totals is still printed, hence
    // 1/0.
    EXPECT_TRUE(p[4].endsWith("Orrialdea  1/0"));
    EXPECT_TRUE(p[7].startsWith(" IFZ        Izena")) << p[7].toStdString();
    // Total labels are padded to the longest one: "Oinarria guztira" gets three spaces to match
    // the 19 characters of "Atxikipenak guztira".
    EXPECT_TRUE(p.contains("Oinarria guztira   : 0,00")) << p.join("\n").toStdString();
    EXPECT_TRUE(p.contains("Atxikipenak guztira: 0,00"));
}

TEST_F(ConsultasListado, UnImporteNuncaSeCorta)
{
    // Must come before Buscar, which runs the query and fills the list.
    sql("UPDATE PERCEPTOR SET BASERET = -1234567.89 WHERE NIFPERC = '11111111H'");
    auto m = Buscar(QStringLiteral("C"), QStringLiteral("48"));
    // Narrows the amount column to 8 after the load and before printing. The amount -1.234.567,89
    // needs 13 characters.
    for (auto& c : m->colCamposSalida)
        if (c.NOMBRE_BD == QLatin1String("BASERET")) c.ANCHURA_IMP = 8;
    SalidaPrueba s(10);
    ASSERT_TRUE(m->booImprimir(form.get(), lista, s, false));
    const QString fila = s.paginas[0][9];
    // The space on either side shows that the amount is whole and does not touch its neighbours.
    EXPECT_TRUE(fila.contains(" -1.234.567,89 ")) << fila.toStdString();
    // The column and its title widen together.
    EXPECT_EQ(s.paginas[0][7].indexOf("%"), fila.indexOf("19,00") + 4);
}

TEST_F(ConsultasListado, FicheroConUnaCabeceraYReglaDeGuiones)
{
    auto m = Buscar(QStringLiteral("C"), QStringLiteral("48"));
    // With one row to a page, the two rows make two pages. The file still gets a single header,
    // which carries the printer's page count as 1/2.
    m->FabricaImpresora = [](bool, int) { return std::make_unique<SalidaPrueba>(1); };
    QTemporaryDir dir;
    const QString ruta = dir.filePath("listado.txt");
    ASSERT_TRUE(m->booImprimirListView(form.get(), lista, ruta));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Equal counts mean that no line feed stands without a carriage return before it.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));
    QStringList lineas;
    ASSERT_TRUE(platform::readTextLines(ruta, lineas));
    EXPECT_EQ(lineas.filter("Página").size(), 1);
    EXPECT_TRUE(lineas[4].endsWith("Página  1/2"));
    EXPECT_EQ(lineas.filter(" 22222222J").size(), 1);
    // indexOf gives -1 when the rule is absent, so the ASSERT below also guards the access to the
    // line after it.
    const int regla = int(lineas.indexOf(QString(5, u' ') + QString(m->lngTotalAnchoColumna(), u'-')));
    ASSERT_GT(regla, 0);
    EXPECT_EQ(lineas[regla + 1], QString(10, u' ') + "Número de registros: 2");
    EXPECT_EQ(lineas.last(), QString(70, u'_'));
}

TEST_F(ConsultasListado, PdfLeidoConPdftotext)
{
    auto m = Buscar(QStringLiteral("C"), QStringLiteral("48"));
    m->booApaisado = true;  // as the query screen prints
    QTemporaryDir dir;
    const QString pdf = dir.filePath("listado.pdf");
    // Takes the place of a real printer with the real PDF output, written to a path the test
    // knows.
    m->FabricaImpresora = [pdf](bool apaisado, int puntos) {
        return std::make_unique<queries::SalidaImpresora>(apaisado, puntos, pdf);
    };
    // Without a path the listing goes to the output made by FabricaImpresora; with one, as in the
    // file test, it is written as text.
    ASSERT_TRUE(m->booImprimirListView(form.get(), lista, QString()));
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    // Also false when pdftotext cannot be started, so the test needs that program on the machine.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // -layout fills the gaps between columns with spaces. Reducing them to one makes the checks
    // independent of the exact spacing.
    const QString plano = texto.simplified();
    EXPECT_TRUE(plano.contains("Página 1/1")) << texto.toStdString();
    EXPECT_TRUE(plano.contains("22222222J GARCIA_LOPEZ JON 33333333P ZELVORA 2015 EN ESPECIE 99,99 19,00 19,00"))
        << texto.toStdString();
    EXPECT_TRUE(plano.contains("Total Base : 199,99"));
}

// No printer installed: the listing goes to a PDF file the user names, and
// a cancelled chooser prints nothing.
TEST_F(ConsultasListado, SinImpresoraAUnPdfQueElUsuarioNombra)
{
    auto m = Buscar(QStringLiteral("C"), QStringLiteral("48"));
    QTemporaryDir dir;
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList());
    platform::ScopedRecordingUi grabadora;
    // The first answer is a null name, which stands for a cancelled chooser.
    grabadora->queueFile(QString());
    EXPECT_FALSE(m->booImprimirListView(form.get(), lista, QString()));
    grabadora->queueFile(dir.filePath("consulta"));
    // The result is kept and checked after the printer list is reset. A failed ASSERT here would
    // leave the function at once and skip the reset.
    const bool impreso = m->booImprimirListView(form.get(), lista, QString());
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
    ASSERT_TRUE(impreso);
    // The name was given without an extension and the file has .pdf. A single entry also shows
    // that the cancelled attempt left nothing in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"consulta.pdf"});
    QProcess p;
    p.start("pdftotext", {"-layout", dir.filePath("consulta.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).simplified().contains("Total Base : 199,99"));
}

TEST_F(ConsultasListado, AnchoDeFicheroYPieParaUnLlamador)
{
    auto m = Buscar(QStringLiteral("C"), QStringLiteral("48"));
    EXPECT_FALSE(m->booAnchuraExcedida());
    // Every column with a print width counts, the invisible one too.
    EXPECT_EQ(m->lngTotalAnchoColumna(), 10 + 11 + 31 + 11 + 15 + 7 + 11 + 16 + 8 + 16 + 11);
    // In this form the totals are indented by ten spaces and the record count is not. Amounts are
    // padded to a common width, so 38,00 gets a leading space under 199,99.
    EXPECT_EQ(m->colPiePagina(), (QStringList{"Número de registros: 2", "", "          Total Base       : 199,99",
                                              "          Total Retenciones:  38,00"}));
}
