// The form-180 print layouts as the build ships them: the rows against the
// module's objects, the SVG backgrounds, the template library KW15, and
// every kind of page printed through the print engine on paper (QPrinter
// into a PDF) and on the PDF road, each value then found inside its box by
// an outside reader (pdftotext, checked by definitions/tests/cajas_pdf.py).

#include "RutasDefiniciones.h"

#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"
#include "printengine/B_PRINTER.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/Utilidades.h"
#include "printengine/clsDocPDF.h"
#include "printengine/clsGestorImpresionPDF.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace sql = platform::sql;
using printengine::ColeccionPtr;

namespace {

// Both the rows under test and the module folder are found from this one database name, so the
// folder has to sit beside the database.
const QString kR180 = QStringLiteral("TRV180R15.MDB");

// Serves the form-180 checks only. Checks shared with another layout go through
// Maquetas::carpeta(), which takes the database and module name from the fixture.
QString carpetaModulo() { return QFileInfo(rutaDefinicion(kR180)).absolutePath() + QStringLiteral("/MODIMP"); }

// Waits up to 60 seconds and returns standard output followed by standard error, so a failed check
// can show the tool's own message. Callers that count lines in the result count both streams. A
// process that crashes gives the state -1, which keeps it apart from an exit code of 0.
QString ejecutar(const QString& programa, const QStringList& argumentos, int* estado = nullptr)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    if (estado) *estado = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// A row of the fields table. px and py are twips on the page, num is the length in characters, and
// an empty lista marks a field of the page itself rather than a column of a list. The type "B" is
// a bitmap, whose value is a file path.
struct Campo {
    QString pagina;
    int px = 0, py = 0, contador = 0, num = 0;
    QString tipo, vital, lista;
};

// salto is the distance in twips from one line of the list to the next. adiPx and adiPy place only
// the leftmost column on the additional page; the other columns keep their distance to it, so
// their positions there have to be computed.
struct Lista {
    QString pagina, id, adicional;
    int lineas = 0, salto = 0, adiPx = 0, adiPy = 0, adiLineas = 0;
};

// The rows are read once per test into campos and listas, and the tests work on those copies. The
// database stays open because several tests query it further.
class Maquetas : public ::testing::Test {
protected:
    // The layout under test: its database, document and module folder.
    Maquetas(QString base = kR180, QString documento = QStringLiteral("180"), QString modulo = QStringLiteral("MODIMP"))
        : strBase(std::move(base)), strDocumento(std::move(documento)), strModulo(std::move(modulo))
    {
    }
    // The fatal assertions stop the set-up at the first failure, since without an open database or
    // any fields the loops in the tests would have nothing to check and would pass.
    void SetUp() override
    {
        ASSERT_TRUE(db.open(rutaDefinicion(strBase), sql::OpenMode::ReadOnly));
        // The query sets no order, so code that depends on the order of the fields must sort them
        // itself, as valores() does. Parameters are numbered from 1 and result columns from 0.
        auto st = db.prepare(QStringLiteral("SELECT ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO, VITAL, LST_ID "
                                            "FROM MI_DEFIMP_CAMPOS WHERE ID_DOCUMENTO = ?"));
        st.bind(1, strDocumento);
        while (st.next())
            campos << Campo{st.value(0).toString(), st.value(1).toInt(), st.value(2).toInt(), st.value(3).toInt(),
                            st.value(4).toInt(), st.value(5).toString(), st.value(6).toString(), st.value(7).toString()};
        auto sl = db.prepare(QStringLiteral("SELECT ID_PAGINA, ID_LISTA, ID_PAGINA_ADICIONAL, NUM_LINEAS, SALTO, ADI_PX, "
                                            "ADI_PY, ADI_NUM_LINEAS FROM MI_DEFIMP_LISTAS WHERE ID_DOCUMENTO = ?"));
        sl.bind(1, strDocumento);
        while (sl.next())
            listas << Lista{sl.value(0).toString(), sl.value(1).toString(), sl.value(2).toString(), sl.value(3).toInt(),
                            sl.value(4).toInt(),     sl.value(5).toInt(),    sl.value(6).toInt(),    sl.value(7).toInt()};
        // Only the fields are required. A layout may have no lists, but the printing tests call
        // listas.first() and so need at least one.
        ASSERT_FALSE(campos.isEmpty());
    }

    // Returns either the page's own fields or the columns of its lists, not both. List columns are
    // stored under the list's main page, so for an additional page they must be asked for with the
    // main page's identifier.
    QList<Campo> camposDe(const QString& pagina, bool deLista) const
    {
        QList<Campo> r;
        for (const Campo& c : campos)
            if (c.pagina == pagina && c.lista.isEmpty() != deLista) r << c;
        return r;
    }

    // The result is the union over the objects given. Counter 0 is left out, a counter shared by
    // two objects appears once, and an object without rows adds nothing.
    QSet<int> contadoresDe(const QStringList& objetos)
    {
        QSet<int> r;
        for (const QString& o : objetos) {
            auto st = db.prepare(QStringLiteral("SELECT CONTADOR FROM MI_OBJETOS WHERE OBJETO = ? AND CONTADOR <> 0"));
            st.bind(1, o);
            while (st.next()) r.insert(st.value(0).toInt());
        }
        return r;
    }

    // Follows the fixture's database and module, which lets one background check serve both
    // layouts.
    QString carpeta() const
    {
        return QFileInfo(rutaDefinicion(strBase)).absolutePath() + QStringLiteral("/") + strModulo;
    }
    void FondosEnmarcanSusCampos(int fondos);

    QString strBase, strDocumento, strModulo;
    sql::Database db;
    QList<Campo> campos;
    QList<Lista> listas;
};

// The 10-I certificate's layout, under the same checks where they apply.
class Maquetas10I : public Maquetas {
protected:
    // Only the three names change; SetUp and the checks are inherited, so this layout's rows come
    // from its own database.
    Maquetas10I() : Maquetas(QStringLiteral("TRV10IR15.MDB"), QStringLiteral("10I"), QStringLiteral("M10I")) {}
};

// --- rows ------------------------------------------------------------------------

TEST_F(Maquetas, PagesTagsMarksAndTheObjectsEachPagePrints)
{
    // What the module prints on each page: the records it turns into print
    // values there (paper and label pages), or the Internet entries' keys.
    QSet<int> internet;
    auto sx = db.prepare(QStringLiteral("SELECT CONTADOR FROM MI_FORMATO_XML WHERE TIPO_REG IN ('RI', 'RP')"));
    while (sx.next()) internet.insert(sx.value(0).toInt());
    const QStringList papel{"PRESENTADOR", "DECLARANTE", "DEC_180", "OTROS"};
    // The expected row of each page: its tag, its NET mark, its annex letter and the counters its
    // own fields may use. List columns are checked against the recipient's counters instead.
    struct Caso {
        const char* pagina;
        const char* tag;
        const char* net;
        const char* anexo;
        QSet<int> contadores;
    } casos[] = {
        {"18001", "PRES", "N", "", contadoresDe({"PRESENTADOR", "DEC_180", "OTROS"})},
        {"18002", "DEC", "N", "", contadoresDe(papel)},
        {"18003", "ANEXO", "N", "A", contadoresDe(papel)},
        {"18004", "ETQ", "N", "", contadoresDe({"ETIQUETA"})},
        {"18005", "PDF", "N", "", contadoresDe(papel + QStringList{"PDF180"})},
        {"18009", "PDF", "N", "", contadoresDe(papel + QStringList{"PDF180"})},
        {"18010", "PDF", "N", "", contadoresDe(papel + QStringList{"PDF180"})},
        {"18006", "PRES", "S", "", internet},
        {"18007", "DEC", "S", "", internet},
        {"18008", "NET", "N", "", contadoresDe({"INTERNET"})},
    };
    const QSet<int> perceptor = contadoresDe({"PERCEPTOR"});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MARCAS FROM MI_DEFIMP_DOCUMENTOS WHERE ID_DOCUMENTO = '180'")).toString(),
              QStringLiteral("NET"));
    // The count ties the table above to the database: a page added to the layout without a case
    // here fails at this point instead of going unchecked.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MI_DEFIMP_PAGINAS WHERE ID_DOCUMENTO = '180'")).toInt(),
              int(std::size(casos)));
    for (const Caso& c : casos) {
        const QString pag = QString::fromLatin1(c.pagina);
        auto st = db.prepare(QStringLiteral("SELECT TAG, MARCAS, ANEXO, FIC_CAS, FIC_EUS FROM MI_DEFIMP_PAGINAS "
                                            "WHERE ID_DOCUMENTO = '180' AND ID_PAGINA = ?"));
        st.bind(1, pag);
        ASSERT_TRUE(st.next()) << c.pagina;
        EXPECT_EQ(st.value(0).toString(), QString::fromLatin1(c.tag)) << c.pagina;
        EXPECT_EQ(st.value(1).toString(), QStringLiteral("NET=") + QString::fromLatin1(c.net)) << c.pagina;
        EXPECT_EQ(st.value(2).toString(), QString::fromLatin1(c.anexo)) << c.pagina;
        // Columns 3 and 4 are the two language backgrounds. Each must exist as a file and appear
        // exactly once in the library, because the paper road uses the file and the PDF road uses
        // the library's page.
        for (int i : {3, 4}) {
            const QString fic = st.value(i).toString();
            EXPECT_TRUE(QFile::exists(carpetaModulo() + QStringLiteral("/_WMF/") + fic)) << fic.toStdString();
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MI_BIBLIOTECAS_PDF_METAFILES WHERE BIBLIOTECA = 'KW15' "
                                               "AND FICHERO_WMF = ?"),
                                {fic})
                          .toInt(),
                      1)
                << fic.toStdString();
        }
        int n = 0;
        for (const Campo& f : campos) {
            // The additional page 18003 also prints the recipients' columns, although their rows
            // belong to another page, so they are let through here as well.
            if (f.pagina != pag && !(pag == QLatin1String("18003") && f.lista == QLatin1String("PERCEPTORES"))) continue;
            ++n;
            const QSet<int>& validos = f.lista.isEmpty() ? c.contadores : perceptor;
            EXPECT_TRUE(validos.contains(f.contador)) << c.pagina << " prints counter " << f.contador
                                                      << ", which no record of the page has";
        }
        // A page with no fields would pass the loop above without a single check.
        EXPECT_GT(n, 0) << c.pagina;
    }
    // The label shows every value the label composition writes; the PDF417
    // pages place the eight bitmaps, three to a page one under the other (on the
    // PDF road a full symbol is about 182 x 94 mm, the page's whole width): the first page prints when the
    // first symbol is set, each further page when one of its own is.
    QSet<int> etiqueta, bitmaps;
    for (const Campo& f : campos) {
        if (f.pagina == QLatin1String("18004")) etiqueta.insert(f.contador);
        if (f.tipo != QLatin1String("B")) continue;
        bitmaps.insert(f.contador);
        // Integer division gives the page and the remainder gives the place on it. Counter 805
        // gives (805 - 801) / 3 = 1, so page 18009, and 4 % 3 = 1, so PY 5600. Counters 807 and
        // 808 go to the third page. An index outside the list yields an empty or zero value, which
        // fails the comparison.
        const int hoja = (f.contador - 801) / 3;
        EXPECT_EQ(f.pagina, QStringList({"18005", "18009", "18010"}).value(hoja)) << f.contador;
        EXPECT_EQ(f.vital, f.contador == 802 || f.contador == 803 ? QStringLiteral("N") : QStringLiteral("S")) << f.contador;
        EXPECT_EQ(f.py, QList<int>({150, 5600, 11050}).value((f.contador - 801) % 3)) << f.contador;
    }
    // Comparing whole sets catches both a value the label composition writes but the label lacks
    // and a field on the label that nothing fills.
    EXPECT_EQ(etiqueta, contadoresDe({"ETIQUETA"}));
    EXPECT_EQ(bitmaps, contadoresDe({"PDF180"}));
    // Box numbers follow the objects' own where these give one.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM [PARTIDAS MAESTRO] P JOIN MI_OBJETOS O ON O.CONTADOR = P.CONTADOR "
                                       "WHERE O.PARTIDA IS NOT NULL AND O.PARTIDA <> 0 AND O.PARTIDA <> P.PARTIDA"))
                  .toInt(),
              0);
    // Engine texts in both languages.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM MI_MENSAJES_PROIMP WHERE TRIM(COALESCE(DES_CAS, '')) = '' "
                                       "OR TRIM(COALESCE(DES_EUS, '')) = ''"))
                  .toInt(),
              0);
}

TEST_F(Maquetas, EngineAndTemplateLibraryLoadInBothLanguages)
{
    // Message boxes are recorded instead of shown, so an error the engine reports by a box can be
    // checked at the end of the test.
    platform::ScopedRecordingUi ui;
    printengine::clsGestorImpresionPDF gestor;
    ASSERT_TRUE(gestor.booInicializar(db, carpetaModulo()));
    EXPECT_EQ(gestor.lngNumBibliotecas(), 1);
    for (const char* idioma : {"C", "E"}) {
        printengine::ClsProcesadorImpresion pi;
        // A new processor is started for each language, so nothing loaded for the first can hide a
        // fault in loading the second. The recorded boxes are added to the failure message to show
        // the engine's reason.
        ASSERT_TRUE(pi.booIniciar(db, QString::fromLatin1(idioma), QStringLiteral("180"), carpetaModulo() + QStringLiteral("/_WMF"),
                                  QStringLiteral("KWP18015"), 1, 0, 0))
            << ui->boxTexts().join(" | ").toStdString();
        // The same ten pages that the rows test lists case by case.
        EXPECT_EQ(pi.lngNumPaginas(), 10);
        EXPECT_EQ(pi.strPaginaInicioDeclaracion(), QStringLiteral("18002"));
        printengine::clsDocPDF pdf;
        EXPECT_TRUE(pi.booIniciarDocumentoPDF(pdf, QStringLiteral("KW15")));
        pi.DestruirCarpetasTemporales();
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}

// --- backgrounds and templates ------------------------------------------------------

TEST_F(Maquetas, BackgroundsRenderAndFrameEveryFieldOfTheirPage)
{
    // Ten pages with a background in each of two languages.
    FondosEnmarcanSusCampos(20);
}

TEST_F(Maquetas10I, BackgroundsRenderAndFrameEveryFieldOfTheirPage)
{
    FondosEnmarcanSusCampos(2);
}

// Loads each SVG, checks its size and that it draws something, then looks up by element name the
// box of every field the page prints. It returns void because the fatal assertions need that.
void Maquetas::FondosEnmarcanSusCampos(int fondos)
{
    const QStringList svgs = QDir(carpeta() + QStringLiteral("/_WMF")).entryList({QStringLiteral("*.SVG")}, QDir::Files);
    ASSERT_EQ(svgs.size(), fondos);
    for (const QString& nombre : svgs) {
        QSvgRenderer svg(carpeta() + QStringLiteral("/_WMF/") + nombre);
        ASSERT_TRUE(svg.isValid()) << nombre.toStdString();
        // The two sizes keep one scale on both axes: 10755 / 717 = 15 and 15750 / 1050 = 15 units
        // a pixel. If only one of them changed, the drawing would be stretched or shifted against
        // the field positions, which are in the view box's units.
        EXPECT_EQ(svg.defaultSize(), QSize(717, 1050)) << nombre.toStdString();
        EXPECT_EQ(svg.viewBoxF(), QRectF(0, 0, 10755, 15750)) << nombre.toStdString();
        QImage img(svg.defaultSize(), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        svg.render(&p);
        // Painting must end before the pixels are read.
        p.end();
        // Every second pixel in both directions is enough: 359 x 525 = 188475 samples, of which
        // more than 500 must be dark. A file that is valid but renders blank fails here.
        int oscuros = 0;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2) oscuros += qGray(img.pixel(x, y)) < 128;
        EXPECT_GT(oscuros, 500) << nombre.toStdString() << " draws almost nothing";

        // Each field's writing area (its characters from PX, the line around PY)
        // lies inside the box drawn for it: "K_<counter>", or "L_<counter>_<line>"
        // for every line of a list.
        const QString pagina = nombre.left(5);
        // Boxes may share an edge line but never cover one another.
        QList<std::pair<QString, QRectF>> cajas;
        // The fatal assertion inside leaves only this lambda, so one missing box is reported and
        // the remaining fields are still checked. The page comes from the first five characters of
        // the file name.
        auto enCaja = [&](const QString& id, const QRectF& area) {
            ASSERT_TRUE(svg.elementExists(id)) << nombre.toStdString() << " has no box " << id.toStdString();
            // The element's bounds do not include the transforms of the groups around it. Mapping
            // them brings the box into the view box's units, the same as PX and PY.
            const QRectF caja = svg.transformForElement(id).mapRect(svg.boundsOnElement(id));
            EXPECT_TRUE(caja.contains(area)) << nombre.toStdString() << " " << id.toStdString();
            // The further lines of a box of several lines lie in the same box.
            for (const auto& [otro, r] : cajas)
                if (otro == id) return;
            // An overlap counts only when it is more than 30 units both wide and high. Neighbours
            // sharing a strip 20 wide along their whole height pass, while a common area of 40 x
            // 200 fails.
            for (const auto& [otro, r] : cajas) {
                const QRectF comun = caja.intersected(r);
                EXPECT_FALSE(comun.width() > 30 && comun.height() > 30)
                    << nombre.toStdString() << " " << id.toStdString() << " covers " << otro.toStdString();
            }
            cajas.append({id, caja});
        };
        // With PX 1000, PY 3000 and 10 characters the area runs from 1000 to 1960 across and from
        // 2850 to 3180 down, at 96 units a character. A bitmap has no length in characters, so
        // only a strip 100 wide at its start is checked.
        auto area = [](int px, int py, const Campo& c) {
            const int ancho = c.tipo == QLatin1String("B") ? 100 : c.num * 96;
            return QRectF(px, py - 150, ancho, 330);
        };
        for (const Campo& c : camposDe(pagina, false)) enCaja(QStringLiteral("K_%1").arg(c.contador), area(c.px, c.py, c));
        for (const Lista& l : listas) {
            // One list is framed on two pages: at its own place on the main page and shifted on
            // the additional one. The same columns serve both, each page with its own number of
            // lines.
            const bool propia = l.pagina == pagina, adicional = l.adicional == pagina;
            if (!propia && !adicional) continue;
            const QList<Campo> cl = camposDe(l.pagina, true);
            int dx = 0, dy = 0;
            // The shift is measured from the leftmost column. If that is at 500 and adiPx is 700,
            // dx is 200 and a column at 1500 moves to 1700. The list must have at least one
            // column, since first() needs an element.
            if (adicional) {
                const Campo* primero = &cl.first();
                for (const Campo& c : cl)
                    if (c.px < primero->px) primero = &c;
                dx = l.adiPx - primero->px;
                dy = l.adiPy - primero->py;
            }
            for (int e = 1; e <= (propia ? l.lineas : l.adiLineas); ++e)
                for (const Campo& c : cl)
                    enCaja(QStringLiteral("L_%1_%2").arg(c.contador).arg(e),
                           area(c.px + dx, c.py + dy + (e - 1) * l.salto, c));
        }
    }
}

TEST_F(Maquetas, TemplateLibraryIsASoundA4PdfWithAPagePerBackground)
{
    const QString pdf = carpetaModulo() + QStringLiteral("/_PDF/KW15.PDF");
    ASSERT_TRUE(QFile::exists(pdf));
    int estado = -1;
    const QString check = ejecutar(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &estado);
    // qpdf gives a code other than 0 for warnings as well as for errors, so a file it had to
    // repair does not pass either.
    EXPECT_EQ(estado, 0) << check.toStdString();
    const int paginas = db.scalar(QStringLiteral("SELECT COUNT(*) FROM MI_BIBLIOTECAS_PDF_METAFILES WHERE BIBLIOTECA = 'KW15'")).toInt();
    EXPECT_EQ(paginas, 20);
    // The range asked for goes one page past the expected count, so a surplus page would add its
    // own size line.
    const QString info = ejecutar(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                               QString::number(paginas + 1), pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1").arg(paginas))) << info.toStdString();
    // Counting the A4 size lines against the number of pages checks each page, not just the first.
    EXPECT_EQ(info.count(QRegularExpression(QStringLiteral("size: +595 x 842 pts \\(A4\\)"))), paginas) << info.toStdString();
    // The backgrounds' words are text of the template, in the page's language.
    const QString texto = ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                                  QStringLiteral("2"), pdf, QStringLiteral("-")});
    // Both words are looked for in the first two pages together, so the order of the languages
    // there is not fixed by this check.
    EXPECT_TRUE(texto.contains(QStringLiteral("Hoja del presentador"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Aurkezlearen orria"))) << texto.toStdString();
}

// --- printed pages -----------------------------------------------------------------------

// A full set of values: every field gets a value as long as the field, so a
// value that does not fit its box or runs into another shows.
class Impresion : public Maquetas {
protected:
    void SetUp() override
    {
        // The base set-up goes first because it loads the rows the printing needs.
        Maquetas::SetUp();
        B_PRINTER_instalar();
        // One striped image stands for every PDF417 symbol: 300 / 6 = 50 black bars, each 3 pixels
        // wide. Only the number of images on a page is checked later, not what they contain.
        simbolo = carpeta.file(QStringLiteral("SIMBOLO.PNG"));
        QImage img(300, 120, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        for (int x = 0; x < 300; x += 6) p.fillRect(x, 0, 3, 120, Qt::black);
        p.end();
        ASSERT_TRUE(img.save(simbolo));
    }
    // The output file and the printer list are set through static calls and would outlast the
    // fixture, so both are cleared for the tests that follow.
    void TearDown() override
    {
        printengine::B_PRINTER::EstablecerFicheroSalida(QString());
        printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
    }
    static void B_PRINTER_instalar()
    {
        // The name must be the one escribir() prints to on the paper road.
        printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{QStringLiteral("Pruebas")});
    }

    // A value of exactly n characters, distinct for each counter and line.
    QString valor(const Campo& c, int linea = 0)
    {
        // A bitmap field takes the path of the image file, whatever its length says.
        if (c.tipo == QLatin1String("B")) return simbolo;
        static const QString letras = QStringLiteral("QJKWZVY");
        QString v = QString::number(c.contador);
        if (linea > 0) v += QStringLiteral("L%1").arg(linea);
        // When the counter and line do not fit, a letter of the cycle comes first and the running
        // number's last digit fills the rest. The first such value of 3 characters is "Q11", the
        // next "J22". Two characters or more repeat only after 70 short values, a single character
        // after 7.
        if (c.num < v.size()) {
            // Short boxes: marks and codes, told apart by letters of their own.
            v = QString(letras[cortos++ % letras.size()]).repeated(1);
            while (v.size() < c.num) v += QString::number(cortos % 10);
            // Cutting matters for a length of 0, where the one letter already set is too many.
            return v.left(c.num);
        }
        while (v.size() < c.num) v += QChar(char16_t(u'A' + v.size() % 26));
        return v;
    }

    // Returns the page's values under the keys "K_<counter>" and adds to esperados the text and
    // box of each printed line, so the engine gets one value per counter while the check looks for
    // each line separately.
    ColeccionPtr valores(const QString& pagina, QJsonArray& esperados, const std::function<QRectF(int, int, int)>& caja)
    {
        auto mac = common::newColeccion();
        // A box of several lines (fields of one counter, top to bottom)
        // gets one value that fills each line with a text of its own.
        QList<Campo> campos = camposDe(pagina, false);
        // The database gives the rows in no set order, and the pieces of a value must be joined in
        // the order its lines are printed, from top to bottom.
        std::stable_sort(campos.begin(), campos.end(),
                         [](const Campo& a, const Campo& b) { return std::pair(a.py, a.px) < std::pair(b.py, b.px); });
        QMap<int, int> lineas;
        for (const Campo& c : campos) {
            // Reading a counter not yet in the map creates it with 0, so the first line gets 0 and
            // each further one a number more.
            const int linea = lineas[c.contador]++;
            // The first line carries no suffix and the second is marked L2, so a second line
            // printed in the place of the first is noticed.
            const QString v = valor(c, linea ? linea + 1 : 0);
            const QString clave = QStringLiteral("K_%1").arg(c.contador);
            // Each piece is exactly as long as its line, so the joined value divides at the line
            // ends: two lines of 10 characters make one value of 20. A piece of another length
            // would move all that follows.
            if (linea) mac->item(clave) = mac->item(clave).toString() + v;
            else mac->add(v, clave);
            // An image has no text to read back; the bitmaps are counted with pdfimages instead.
            if (c.tipo != QLatin1String("B")) esperados.append(entrada(v, caja(c.px, c.py, c.num)));
        }
        return mac;
    }

    static QJsonObject entrada(const QString& v, const QRectF& r)
    {
        // The corners are written as left, top, right, bottom, in PDF points from the top of the
        // page.
        return QJsonObject{{QStringLiteral("v"), v},
                           {QStringLiteral("caja"), QJsonArray{r.left(), r.top(), r.right(), r.bottom()}}};
    }

    // The copy's print file into the PDF `salida`: over the template
    // library on the PDF road, through Qt's PDF output on the paper road.
    static void escribir(printengine::ClsProcesadorImpresion& pi, printengine::ClsProcesadorImpresion& copia,
                         const QString& salida, bool carreteraPdf)
    {
        // The library is opened by the main processor, the copy's file is laid over it, and the
        // document is generated last, when all its pages are in.
        if (carreteraPdf) {
            printengine::clsDocPDF pdf;
            pdf.AsignarNombreFichero(salida);
            ASSERT_TRUE(pi.booIniciarDocumentoPDF(pdf, QStringLiteral("KW15")));
            ASSERT_TRUE(copia.booImprimirPDF_DocFichero(copia.strFicheroDOC(), &pdf, QString(), QString(), false));
            ASSERT_TRUE(pdf.booGenerarDocumentoPDF(false));
        } else {
            // The static output file turns the print job into a PDF; it stays set until the next
            // call or TearDown.
            printengine::B_PRINTER::EstablecerFicheroSalida(salida);
            ASSERT_TRUE(copia.booImprimir_DocFichero(copia.strFicheroDOC(), QStringLiteral("Pruebas"), true));
        }
    }

    // Prints one page of each kind, the declarant's with `perceptores`
    // recipients, in the language, on the road; checks the values' places.
    void imprimirTodo(const QString& idioma, bool carretaPdf, int perceptores, int hojasEsperadas)
    {
        platform::ScopedRecordingUi ui;
        printengine::ClsProcesadorImpresion pi;
        ASSERT_TRUE(pi.booIniciar(db, idioma, QStringLiteral("180"), carpetaModulo() + QStringLiteral("/_WMF"),
                                  QStringLiteral("KWP18015"), 1, 0, 0));
        // The copy collects its pages in a print file instead of sending them to a printer.
        // escribir() later replays that file on the chosen road.
        auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, QString(), nullptr);
        ASSERT_TRUE(copia);

        // Twips to PDF points: the PDF road's millimetre formula, or the
        // printer's printable area at 20 twips a point.
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setPageSize(QPageSize(QPageSize::A4));
        impresora.setOutputFormat(QPrinter::PdfFormat);
        // The paper road draws from the corner of the printable area, so its margins must be added
        // to get a place on the sheet.
        const QPointF origen = impresora.pageLayout().paintRectPoints().topLeft();
        // On the PDF road x = 0 falls 6 mm from the edge, 17.0 points, and x = 10755 at 196 mm,
        // 555.6 points. On paper 1440 twips are 72 points, plus the margin.
        auto pt = [&](double x, double y) {
            if (carretaPdf)
                return QPointF((x * 190.0 / 10755.0 + 6.0) * 72.0 / 25.4, (y * 277.0 / 15755.0 + 9.0) * 72.0 / 25.4);
            return origen + QPointF(x / 20.0, y / 20.0);
        };
        // The box drawn around a field: its characters, the line around PY.
        auto caja = [&](int px, int py, int num) {
            // A little larger than the area checked against the backgrounds: 10 characters from PX
            // 1000 give 955 to 2005 across. The text may differ slightly in width from 96 units a
            // character without leaving the box.
            return QRectF(pt(px - 45, py - 160), pt(px + num * 96 + 45, py + 190));
        };

        // One entry for each printed page, in printing order, because the reader matches entries
        // to pages by position. Pages must be added here in the same order as they are printed.
        QJsonArray paginas;
        auto imprimir = [&](const QString& pagina) {
            QJsonArray esperados;
            // The engine reports through this flag whether the page was really printed; a page it
            // left out would shift every later entry.
            bool impresa = false;
            copia->ImprimirPagina(valores(pagina, esperados, caja), pagina, QString(), false, nullptr, &impresa);
            EXPECT_TRUE(impresa) << pagina.toStdString();
            paginas.append(esperados);
        };
        imprimir(QStringLiteral("18001"));

        // The declarant's cover with its recipients, continued on additional pages.
        {
            const Lista& l = listas.first();
            QJsonArray esperados;
            ColeccionPtr mac = valores(l.pagina, esperados, caja);
            const QList<Campo> cl = camposDe(l.pagina, true);
            const Campo* primero = &cl.first();
            for (const Campo& c : cl)
                if (c.px < primero->px) primero = &c;
            // The additional page repeats the cover's own values of its boxes.
            QJsonArray anexoFijo;
            // The texts are taken from the cover's collection, so each own field of the additional
            // page must have its counter on the cover too.
            for (const Campo& c : camposDe(l.adicional, false))
                anexoFijo.append(entrada(mac->item(QStringLiteral("K_%1").arg(c.contador)).toString(), caja(c.px, c.py, c.num)));
            auto elementos = common::newColeccion();
            QList<QJsonArray> hojas{esperados};
            for (int e = 1; e <= perceptores; ++e) {
                auto el = common::newColeccion();
                int hoja = 0, linea = e;
                if (e > l.lineas) {
                    hoja = 1 + (e - l.lineas - 1) / l.adiLineas;
                    linea = (e - l.lineas - 1) % l.adiLineas + 1;
                }
                while (hojas.size() <= hoja) hojas << anexoFijo;
                for (const Campo& c : cl) {
                    const QString v = valor(c, e);
                    el->add(v, QStringLiteral("K_%1").arg(c.contador));
                    // On an additional sheet the column moves by the leftmost column's shift, the
                    // same rule the background check applies.
                    const int x = hoja ? c.px + l.adiPx - primero->px : c.px;
                    const int y = (hoja ? c.py + l.adiPy - primero->py : c.py) + (linea - 1) * l.salto;
                    hojas[hoja].append(entrada(v, caja(x, y, c.num)));
                }
                elementos->add(printengine::var(el));
            }
            // The engine takes a list as a collection under its identifier, holding the rows in
            // DATOS and the totals in TOTALES. No totals are printed here, but an empty collection
            // is still passed.
            auto datos = common::newColeccion();
            datos->add(printengine::var(elementos), QStringLiteral("DATOS"));
            datos->add(printengine::var(common::newColeccion()), QStringLiteral("TOTALES"));
            auto listasDatos = common::newColeccion();
            listasDatos->add(printengine::var(datos), l.id);
            bool impresa = false;
            // A single call prints the cover and all its additional pages, so the expected sheets
            // are appended together after it.
            EXPECT_TRUE(copia->booImprimirPagina_y_Anexos(l.pagina, mac, listasDatos, false, &impresa));
            EXPECT_TRUE(impresa);
            for (const QJsonArray& h : hojas) paginas.append(h);
        }
        // Seven pages follow the cover. With 18001 and a cover without additional pages that makes
        // 1 + 1 + 7 = 9 sheets. The three PDF417 pages stand together before the last three, which
        // the image count below relies on.
        for (const char* p : {"18004", "18005", "18009", "18010", "18006", "18007", "18008"}) imprimir(QString::fromLatin1(p));
        // The document is closed before its print file is read by escribir().
        copia->FinalizarDocumento();

        const QString salida = carpeta.file(QStringLiteral("d180_%1_%2.pdf").arg(idioma, carretaPdf ? "pdf" : "papel"));
        ASSERT_NO_FATAL_FAILURE(escribir(pi, *copia, salida, carretaPdf));
        // The temporary folders go only after the print file has been turned into the PDF.
        pi.DestruirCarpetasTemporales();
        EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
        // Fatal, because the place of the PDF417 pages below is worked out from the expected
        // number of sheets.
        ASSERT_EQ(paginas.size(), hojasEsperadas);

        int estado = -1;
        const QString check = ejecutar(QStringLiteral("qpdf"), {QStringLiteral("--check"), salida}, &estado);
        EXPECT_EQ(estado, 0) << check.toStdString();
        const QString json = carpeta.file(QStringLiteral("esperado.json"));
        ASSERT_TRUE(testsupport::writeBytes(
            json, QJsonDocument(QJsonObject{{QStringLiteral("paginas"), paginas}, {QStringLiteral("tolerancia"), 1.0}})
                      .toJson()));
        // The exit code decides and the output lists what was not found in its place. The script's
        // path is joined at compile time from a macro holding the source folder.
        const QString faltas = ejecutar(QStringLiteral("python3"),
                                        {QStringLiteral(ZKQ_DEFINITIONS_SOURCE "/tests/cajas_pdf.py"), salida, json}, &estado);
        EXPECT_EQ(estado, 0) << idioma.toStdString() << (carretaPdf ? " PDF road" : " paper") << ":\n"
                             << faltas.toStdString();
        // The PDF417 pages carry their symbols: three, three and two.
        const int hojaPdf417 = hojasEsperadas - 5;
        for (int h = 0; h < 3; ++h) {
            const QString imagenes = ejecutar(QStringLiteral("pdfimages"),
                                              {QStringLiteral("-list"), QStringLiteral("-f"), QString::number(hojaPdf417 + h),
                                               QStringLiteral("-l"), QString::number(hojaPdf417 + h), salida});
            // The listing starts with two heading lines, which are taken off. Every image on the
            // page counts, so a background holding a bitmap of its own would raise the number.
            EXPECT_EQ(imagenes.count(QStringLiteral("\n")) - 2, h < 2 ? 3 : 2) << imagenes.toStdString();
        }
        // The background's words are in the page's language.
        const QString texto = ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                                      QStringLiteral("-l"), QStringLiteral("1"), salida,
                                                                      QStringLiteral("-")});
        EXPECT_TRUE(texto.contains(idioma == QLatin1String("E") ? QStringLiteral("Aurkezlearen orria")
                                                                : QStringLiteral("Hoja del presentador")))
            << texto.toStdString();
    }

    // Hides the base class's carpeta() method, so files of the module are reached here through
    // carpetaModulo(). This one holds the symbol, the PDFs and the expected values.
    testsupport::TempDir carpeta;
    QString simbolo;
    // Goes on counting through all the runs of a test, so neighbouring short values differ even
    // from one page to the next.
    int cortos = 0;
};

// The list fills the cover exactly, which is the most it holds without page 18003; one recipient
// more would add a sheet.
TEST_F(Impresion, EveryKindOfPageOnTheTwoRoadsInTheTwoLanguages)
{
    // 18001, 18002, 18004-18010, and the recipients of the full cover page.
    for (const char* idioma : {"C", "E"})
        for (bool pdf : {true, false}) imprimirTodo(QString::fromLatin1(idioma), pdf, listas.first().lineas, 9);
}

// The presenter's address as long as the Internet record holds it (150
// characters) on the Internet pages of the presenter and the declarant:
// its two lines in the box, on both roads and in both languages, read back
// whole by pdftotext.
TEST_F(Impresion, PresenterAddressPrintsWholeOnTheInternetPages)
{
    // The start takes 20 characters and the end 6, which leaves 124 letters between them. That run
    // has no spaces, so a line break inside it loses nothing when the two halves are trimmed and
    // joined.
    QString domicilio = QStringLiteral("[INICIO] CL NAGUSIA ");
    for (int i = 0; domicilio.size() < 144; ++i) domicilio += QChar(u'A' + i % 26);
    domicilio += QStringLiteral(" [FIN]");
    ASSERT_EQ(domicilio.size(), 150);
    for (const char* idioma : {"C", "E"})
        for (bool carreteraPdf : {true, false}) {
            SCOPED_TRACE(std::string(idioma) + (carreteraPdf ? " PDF road" : " paper"));
            platform::ScopedRecordingUi ui;
            printengine::ClsProcesadorImpresion pi;
            ASSERT_TRUE(pi.booIniciar(db, QString::fromLatin1(idioma), QStringLiteral("180"),
                                      carpetaModulo() + QStringLiteral("/_WMF"), QStringLiteral("KWP18015"), 1, 0, 0));
            auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("I"), QString(), true, QString(), nullptr);
            ASSERT_TRUE(copia);
            for (const char* pagina : {"18006", "18007"}) {
                auto mac = common::newColeccion();
                for (const Campo& c : camposDe(QString::fromLatin1(pagina), false)) {
                    const QString clave = QStringLiteral("K_%1").arg(c.contador);
                    // A box of two lines has two rows with one counter, and its key must be added
                    // only once. Counter 709 is the address; all other fields stay empty so that
                    // their text cannot mix with it.
                    if (!mac->contains(clave)) mac->add(c.contador == 709 ? domicilio : QString(), clave);
                }
                bool impresa = false;
                copia->ImprimirPagina(mac, QString::fromLatin1(pagina), QString(), true, nullptr, &impresa);
                EXPECT_TRUE(impresa);
            }
            copia->FinalizarDocumento();
            // The road enters the name as 0 or 1, giving each of the four runs a file of its own.
            const QString salida = carpeta.file(QStringLiteral("domicilio_%1_%2.pdf").arg(idioma).arg(carreteraPdf));
            ASSERT_NO_FATAL_FAILURE(escribir(pi, *copia, salida, carreteraPdf));
            pi.DestruirCarpetasTemporales();
            EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
            // Each page: the line holding the start, the next one the end.
            const QStringList paginas =
                ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), salida, QStringLiteral("-")}).split(u'\f');
            // pdftotext puts a form feed after each page, so two pages normally give three pieces,
            // the last one empty.
            ASSERT_GE(paginas.size(), 2);
            for (int p = 0; p < 2; ++p) {
                const QStringList lineas = paginas[p].split(u'\n');
                int inicio = -1;
                for (int i = 0; i < lineas.size() && inicio < 0; ++i)
                    if (lineas[i].contains(QStringLiteral("[INICIO]"))) inicio = i;
                ASSERT_GE(inicio, 0) << paginas[p].toStdString();
                // The address continues on the following line, so there must be one before it is
                // read.
                ASSERT_LT(inicio + 1, lineas.size());
                // With -layout a printed line stays one line of text. Any other text beside the
                // address, a lost character or a third line makes the joined halves differ from
                // the whole.
                EXPECT_EQ(lineas[inicio].trimmed() + lineas[inicio + 1].trimmed(), domicilio) << paginas[p].toStdString();
            }
        }
}

TEST_F(Impresion, ALongRecipientsListGoesOnAdditionalPages)
{
    const Lista& l = listas.first();
    // The expected sheets below count on the additional page being 18003, the page the background
    // and row checks cover.
    ASSERT_EQ(l.adicional, QStringLiteral("18003"));
    // One more than the cover and a whole additional page hold: two additional pages.
    for (bool pdf : {true, false}) imprimirTodo(QStringLiteral("C"), pdf, l.lineas + l.adiLineas + 1, 11);
}

} // namespace
