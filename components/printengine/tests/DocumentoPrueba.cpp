/*
 * Sets up a small printable document for the tests and reads back what the engine made of it. The
 * constructor writes page drawings, a PDF with the same pages and a definition database into the
 * fixture's folder, and points TMPDIR there until the destructor runs. The collection builders
 * shape the input data that a test hands over. The free functions go the other way: leerPaginas
 * reads a saved page file, and palabrasPdf gets the words of a PDF with their positions by running
 * an outside program through ejecutar.
 */
#include "DocumentoPrueba.h"

#include "printengine/B_FUN_IMAGEN.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace pruebas {

using printengine::ColeccionPtr;
using printengine::var;

namespace {

// The definition data of document TST. The INSERTs name no columns, so a column added to a table
// needs a value at the same place in each of its rows. Some values differ only in case or blanks,
// such as ANEXO ' a ' and 'A' or ORIENTACION 'v' and 'V', so readers of these tables meet both
// forms. Each CONTADORPARTIDA has its row in "PARTIDAS MAESTRO" except 999 on P1, which has none.
// Page PL shares P1.SVG, and 'NULL:P9' has no drawing at all. NUM_PAGINA in the last table follows
// the page order of the PDF drawn by the constructor.
const char* kEsquema = R"SQL(
CREATE TABLE MI_DEFIMP_DOCUMENTOS (ID_DOCUMENTO TEXT, DES_CAS TEXT, DES_EUS TEXT, MARCAS TEXT);
CREATE TABLE MI_DEFIMP_PAGINAS (ID_DOCUMENTO TEXT, ORDEN INTEGER, ID_PAGINA TEXT, DES_CAS TEXT, DES_EUS TEXT,
  FIC_CAS TEXT, FIC_EUS TEXT, NUM_HOJA TEXT, ID_PAG_FTO_COMUN TEXT, ANEXO TEXT, ESPECIAL TEXT, VITAL TEXT,
  ORIENTACION TEXT, TAG TEXT, INICIO_DECLARACION TEXT, MARCAS TEXT);
CREATE TABLE MI_DEFIMP_CAMPOS (ID_DOCUMENTO TEXT, ID_PAGINA TEXT, PX INTEGER, PY INTEGER, CONTADORPARTIDA INTEGER,
  NUM INTEGER, TIPO TEXT, ALINEACION TEXT, VITAL TEXT, TABLA TEXT, TAG TEXT, LST_ID TEXT, LST_VITAL TEXT,
  LST_TIPO TEXT, LST_FTO_COMUN TEXT);
CREATE TABLE MI_DEFIMP_LISTAS (ID_DOCUMENTO TEXT, ID_PAGINA TEXT, ID_LISTA TEXT, CONTADOR INTEGER,
  NUM_LINEAS INTEGER, SALTO INTEGER, ORIENTACION TEXT, ID_PAGINA_ADICIONAL TEXT, ADI_PX INTEGER, ADI_PY INTEGER,
  ADI_NUM_LINEAS INTEGER, SUBL_NUMERO INTEGER, SUBL_SALTO INTEGER, SUBL_TIPO TEXT, CAMPO_LIBRE TEXT);
CREATE TABLE "PARTIDAS MAESTRO" (CONTADOR INTEGER, PARTIDA INTEGER, TIPO TEXT);
CREATE TABLE MI_MENSAJES_PROIMP (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT);
CREATE TABLE MI_BIBLIOTECAS_PDF_MAESTRO (CODIGO TEXT, DESCRIPCION TEXT, BIBLIOTECA_PDF TEXT,
  DESA_CARPETA_BIBLIOTECA_PDF TEXT);
CREATE TABLE MI_BIBLIOTECAS_PDF_METAFILES (BIBLIOTECA TEXT, NUM_PAGINA INTEGER, FICHERO_WMF TEXT);

INSERT INTO MI_DEFIMP_DOCUMENTOS VALUES ('TST', 'Documento de prueba', 'Proba dokumentua', 'NET,ADM');
INSERT INTO MI_DEFIMP_PAGINAS VALUES
 ('TST', 1, 'P1', 'Hoja resumen', 'Laburpen orria', 'P1.SVG', 'P1.SVG', '1', '', '', '', 'N', 'V', '', 'S', 'net = s'),
 ('TST', 2, 'P2', 'Relación de perceptores', 'Hartzaileen zerrenda', 'P2.SVG', 'P2.SVG', '2', '', '', '', 'N', 'V', '', '', ''),
 ('TST', 3, 'PA', 'Anexo de perceptores', 'Hartzaileen eranskina', 'PA.SVG', 'PA.SVG', '3', '', ' a ', '', 'N', 'V', '', '', ''),
 ('TST', 4, 'P3', 'Detalle de inmuebles', 'Higiezinen xehetasuna', 'P3.SVG', 'P3.SVG', '4', '', '', '', 'N', 'v', '', '', 'ADM=S'),
 ('TST', 5, 'PB', 'Anexo de inmuebles', 'Higiezinen eranskina', 'PB.SVG', 'PB.SVG', '5', '', 'A', '', 'N', 'V', '', '', ''),
 ('TST', 6, 'NULL:P9', 'Sin página', '', '', '', '9', '', '', '', 'N', 'V', '', '', ''),
 ('TST', 7, 'PL', 'Listado', 'Zerrenda', 'P1.SVG', 'P1.SVG', '7', '', '', '', 'S', 'V', '', '', '');
INSERT INTO "PARTIDAS MAESTRO" VALUES
 (101, 1, 'TX'), (102, 2, 'IM'), (201, 10, 'TX'), (211, 11, 'EP'), (212, 12, 'IM'), (213, 13, 'IM'),
 (301, 30, 'TX'), (311, 31, 'TX'), (312, 32, 'IM'), (313, 33, 'IM'), (401, 40, 'TX'), (402, 41, 'TX');
INSERT INTO MI_DEFIMP_CAMPOS VALUES
 ('TST', 'P1', 3000, 3000, 102, 8, 'I', 'D', 'S', 'N', '', '', '', '', ''),
 ('TST', 'P1', 1000, 2000, 101, 10, 'T', 'I', 'S', 'N', 'T1', '', '', '', ''),
 ('TST', 'P1', 1000, 9000, 999, 4, 'T', 'I', 'S', 'N', '', '', '', '', ''),
 ('TST', 'P2', 1000, 1000, 201, 10, 'T', 'I', 'N', 'N', '', '', '', '', ''),
 ('TST', 'P2', 1000, 3000, 211, 6, 'T', 'I', 'S', 'N', '', 'L1', '', 'DETALLE', ''),
 ('TST', 'P2', 4000, 3000, 212, 8, 'I', 'D', 'S', 'N', '', 'L1', '', 'DETALLE', ''),
 ('TST', 'P2', 4000, 6000, 213, 8, 'I', 'D', 'S', 'N', '', 'L1', '', 'TOTAL', ''),
 ('TST', 'P3', 1000, 1000, 301, 10, 'T', 'I', 'N', 'N', '', '', '', '', ''),
 ('TST', 'P3', 1000, 2000, 311, 6, 'T', 'I', 'S', 'N', '', 'L2', '', 'DETALLE', ''),
 ('TST', 'P3', 4000, 2000, 312, 8, 'I', 'D', 'S', 'N', '', 'L2', '', 'DETALLE', ''),
 ('TST', 'P3', 4000, 3000, 313, 8, 'I', 'D', 'S', 'N', '', 'L2', '', 'TOTAL', ''),
 ('TST', 'PB', 4000, 9000, 313, 8, 'I', 'D', 'N', 'N', '', '', '', '', ''),
 ('TST', 'PL', 1000, 1000, 402, 10, 'T', 'I', 'N', 'N', '', '', '', '', ''),
 ('TST', 'PL', 1000, 2000, 401, 6, 'T', 'I', 'N', 'S', '', '', '', '', '');
INSERT INTO MI_DEFIMP_LISTAS VALUES
 ('TST', 'P2', 'L1', 0, 5, 250, 'F', 'PA', 1000, 1500, 10, 0, 0, 'SIMPLE', ''),
 ('TST', 'P3', 'L2', 0, 3, 250, '', 'PB', 1000, 1500, 4, 1, 1200, 'DETALLE', '');
INSERT INTO MI_MENSAJES_PROIMP VALUES
 ('IMPRIMIR', 'Imprimir', 'Inprimatu'), ('CERRAR', 'Cerrar', 'Itxi'), ('CANCELAR', 'Cancelar', 'Utzi'),
 ('OBTENER_DECLARACION', 'Obtener declaración', 'Aitorpena lortu'), ('PREVISUALIZACION', 'Vista previa', 'Aurrebista'),
 ('BORRADOR', 'BORRADOR', 'ZIRRIBORROA'), ('POS', 'Pos.', 'Pos.'), ('PAG', 'Hoja', 'Orria'),
 ('DESCRIPCION', 'Descripción', 'Deskribapena'), ('TITULO_LISTA_PAGINAS', 'Páginas del documento', 'Dokumentuaren orriak'),
 ('DEBE_SELECCIONAR_PAGINA', 'Debe seleccionar una página.', 'Orri bat hautatu behar duzu.'),
 ('DEBE_SELECCIONAR_PAGINAS', 'Debe seleccionar al menos una página.', 'Orri bat gutxienez hautatu behar duzu.'),
 ('TITULO_OPCIONES_IMPRESION', 'Opciones de impresión de borradores', 'Zirriborroen inprimatze aukerak'),
 ('ERROR_RANGO_IMPRESION', 'Las páginas indicadas no son válidas.', 'Adierazitako orriak ez dira zuzenak.'),
 ('ACEPTAR_BOTON', '&Aceptar', '&Ados'), ('CANCELAR_BOTON', '&Cancelar', '&Utzi'),
 ('PRIMERA_PAGINA', 'Primera página', 'Lehen orria'), ('PAGINA_ANTERIOR', 'Página anterior', 'Aurreko orria'),
 ('PAGINA_SIGUIENTE', 'Página siguiente', 'Hurrengo orria'), ('ULTIMA_PAGINA', 'Última página', 'Azken orria'),
 ('BUSCAR_PAGINA', 'Buscar página', 'Orria bilatu'), ('IMPRESION_BORRADOR', 'Imprimir borradores', 'Zirriborroak inprimatu'),
 ('MOVER', 'Mover la página', 'Orria mugitu'), ('CENTRAR', 'Centrar la página', 'Orria erdiratu'),
 ('NUM_COPIAS', 'Número de copias', 'Kopia kopurua'), ('IMPRESORA', 'Impresora', 'Inprimagailua'),
 ('BORRADOR_PAGINA', 'Imprimir borrador de la página actual', 'Uneko orriaren zirriborroa inprimatu'),
 ('BORRADOR_TODAS', 'Imprimir borradores de todas las páginas', 'Orri guztien zirriborroak inprimatu'),
 ('BORRADOR_SELECCION', 'Imprimir borradores de las páginas seleccionadas', 'Hautatutako orrien zirriborroak inprimatu'),
 ('RANGO', 'Indique las páginas y los rangos separados por comas, p. ej.: 1, 5, 4-8', 'Adierazi orriak eta tarteak komaz bereizita, adib.: 1, 5, 4-8'),
 ('SELECCION_LISTA', 'Elegir en la lista de páginas', 'Orrien zerrendan aukeratu');
INSERT INTO MI_BIBLIOTECAS_PDF_MAESTRO VALUES ('TST', 'Impresos de prueba', 'TST.PDF', 'PDF');
INSERT INTO MI_BIBLIOTECAS_PDF_METAFILES VALUES
 ('TST', 1, 'P1.WMF'), ('TST', 2, 'P2.WMF'), ('TST', 3, 'PA.WMF'), ('TST', 4, 'P3.WMF'), ('TST', 5, 'PB.WMF');
)SQL";

// An A4 page at 96 pixels per inch with a frame and the page's title.
QByteArray svg(const QString& titulo)
{
    // A4 is 210 by 297 mm, which at 96 per inch gives 793.7 by 1122.5, rounded up to 794 by 1123.
    // The title goes in unescaped, so it must not hold "<" or "&".
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"794\" height=\"1123\" viewBox=\"0 0 794 1123\">"
                          "<rect x=\"10\" y=\"10\" width=\"774\" height=\"1103\" fill=\"none\" stroke=\"#336\" stroke-width=\"2\"/>"
                          "<text x=\"400\" y=\"40\" font-family=\"Liberation Sans\" font-size=\"16\">%1</text></svg>")
        .arg(titulo)
        .toUtf8();
}

} // namespace

// The steps depend on each other: the folders come first, then the SVG files, which the PDF part
// reads back from disk. Drawing text needs a living QGuiApplication.
DocumentoPrueba::DocumentoPrueba()
{
    // Saved before it is replaced below. The variable belongs to the whole process, so fixtures
    // that overlap must be destroyed in reverse order to bring the first value back.
    m_tmpAnterior = qgetenv("TMPDIR");
    QDir(base()).mkpath(QStringLiteral("_WMF"));
    QDir(base()).mkpath(QStringLiteral("PDF"));
    QDir(base()).mkpath(QStringLiteral("tmp"));
    // On Unix Qt takes its temporary folder from TMPDIR, so files made under QDir::tempPath() land
    // inside the fixture.
    qputenv("TMPDIR", ruta(QStringLiteral("tmp")).toLocal8Bit());
    // This order is the page order of the PDF and must agree with MI_BIBLIOTECAS_PDF_METAFILES: PA
    // is third here and NUM_PAGINA 3 there.
    const QStringList paginas{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("PA"), QStringLiteral("P3"),
                              QStringLiteral("PB")};
    for (const QString& p : paginas)
        testsupport::writeBytes(carpetaWMF() + u'/' + p + QStringLiteral(".SVG"), svg(QStringLiteral("IMPRESO ") + p));
    // The template library: the same pages drawn into a PDF.
    QPdfWriter pdf(ruta(QStringLiteral("PDF/TST.PDF")));
    // The page layout is set before the painter starts, so that it holds for the first page too.
    // With no margins the origin is the corner of the sheet.
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Makes one painter unit equal one SVG pixel, so the 794 by 1123 rectangle below fills the
    // page.
    pdf.setResolution(96);
    {
        // The inner block ends the painter, and with it the PDF, before the constructor goes on.
        QPainter painter(&pdf);
        for (int i = 0; i < paginas.size(); ++i) {
            // The writer already starts on a page, so a new one is asked for only from the second
            // drawing on; five drawings give five pages.
            if (i) pdf.newPage();
            QSvgRenderer r(carpetaWMF() + u'/' + paginas[i] + QStringLiteral(".SVG"));
            r.render(&painter, QRectF(0, 0, 794, 1123));
            // Text that a reader can find (SVG text becomes outlines).
            painter.drawText(QPointF(400, 80), QStringLiteral("IMPRESO ") + paginas[i]);
        }
    }
    m_db.open(ruta(QStringLiteral("DEF.MDB")), platform::sql::OpenMode::Shared, true);
    m_db.execScript(QString::fromUtf8(kEsquema));
}

DocumentoPrueba::~DocumentoPrueba()
{
    m_db.close();
    // qgetenv gives an empty array for an unset variable as well as for an empty one, so both end
    // up unset.
    if (m_tmpAnterior.isEmpty()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", m_tmpAnterior);
}

// Builds one set of values keyed by number: {{1, "ANA"}, {2, "50"}} gives "ANA" under "K_1" and
// "50" under "K_2".
ColeccionPtr DocumentoPrueba::mac(std::initializer_list<std::pair<int, QString>> valores)
{
    auto c = common::newColeccion();
    for (const auto& [k, v] : valores) c->add(v, QStringLiteral("K_%1").arg(k));
    return c;
}

// Builds n list lines, each with the same text under all its keys: lineas(2, "N", {11, 12}) gives
// a line with "N1" under "K_11" and "K_12", then one with "N2". The lines themselves have no key
// and are found by position. With n = 0 the collection is empty.
ColeccionPtr DocumentoPrueba::lineas(int n, const QString& prefijo, std::initializer_list<int> contadores)
{
    auto c = common::newColeccion();
    for (int i = 1; i <= n; ++i) {
        auto l = common::newColeccion();
        // The two arg() calls are chained, so prefijo must not hold a marker such as "%1", which
        // the second call would fill in place of the number.
        for (int k : contadores) l->add(QStringLiteral("%1%2").arg(prefijo).arg(i), QStringLiteral("K_%1").arg(k));
        c->add(var(l));
    }
    return c;
}

// Joins the lines of a list and its totals in one collection, for example the result of lineas as
// l and that of mac as t.
ColeccionPtr DocumentoPrueba::datosTotales(const ColeccionPtr& l, const ColeccionPtr& t)
{
    auto c = common::newColeccion();
    c->add(var(l), QStringLiteral("DATOS"));
    c->add(var(t), QStringLiteral("TOTALES"));
    return c;
}

// Loads the index first and then each page through its index entry. Without an index the result is
// empty, and a page that cannot be loaded is left out, so a test that counts pages also notices a
// failed load.
QList<PaginaLeida> leerPaginas(const QString& fichero)
{
    using namespace printengine::B_FUN_IMAGEN;
    QList<PaginaLeida> r;
    ColeccionPtr doc;
    ColeccionPtr indice = colCargarIndicePaginas(fichero, doc);
    if (!indice) return r;
    for (const auto& e : *indice) {
        ColeccionPtr p = colCargarPagina_PorIndice(fichero, printengine::colDe(e.value));
        if (!p) continue;
        PaginaLeida pl;
        pl.id = strPropiedadPagina(p, QStringLiteral("IDENTIFICATIVO"));
        for (const auto& c : *printengine::colItem(p, QStringLiteral("CAMPOS"))) {
            ColeccionPtr campo = printengine::colDe(c.value);
            // The braces fill ValorLeido by position, so this order must follow its members. Text
            // that is not a whole number is read as 0.
            pl.valores.append({strPropiedadObjeto(campo, QStringLiteral("PX")).toInt(),
                               strPropiedadObjeto(campo, QStringLiteral("PY")).toInt(),
                               strPropiedadObjeto(campo, QStringLiteral("VALOR")),
                               strPropiedadObjeto(campo, QStringLiteral("PARTIDA_SECUENCIA")).toInt()});
        }
        r.append(pl);
    }
    return r;
}

// Gives the first value equal to v, or null. Only the stored text is trimmed, so a v with blanks
// at its ends finds nothing. The pointer leads into valores and holds only while this page exists
// and its list is not changed.
const ValorLeido* PaginaLeida::buscar(const QString& v) const
{
    for (const auto& x : valores)
        if (x.valor.trimmed() == v) return &x;
    return nullptr;
}

QString ejecutar(const QString& programa, const QStringList& argumentos, int* estado)
{
    QProcess p;
    // The arguments go as a list and not through a shell, so a path with blanks needs no quotes.
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    // A crash gives -1, which keeps it apart from an exit code that the program chose itself.
    if (estado) *estado = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Has pdftotext write each word with its box to an XHTML file beside the PDF, which stays there
// afterwards. Positions are in points from the top left corner, not in the 96 per inch units used
// for drawing: text drawn at x = 400 starts near 400 * 72 / 96 = 300.
QList<Palabra> palabrasPdf(const QString& pdf)
{
    const QString salida = pdf + QStringLiteral(".html");
    int estado = 0;
    ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, salida}, &estado);
    QList<Palabra> r;
    QFile f(salida);
    // An empty list means either that the conversion failed or that the PDF has no words.
    if (estado != 0 || !f.open(QIODevice::ReadOnly)) return r;
    QXmlStreamReader x(&f);
    int pagina = 0;
    // atEnd() is also true after an XML error, so a damaged file ends the loop and the words read
    // so far are returned.
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        // A page element opens before its words, so the count is already right for them and the
        // first page is 1.
        if (x.name() == QLatin1String("page")) ++pagina;
        if (x.name() == QLatin1String("word")) {
            Palabra w;
            w.xMin = x.attributes().value(QStringLiteral("xMin")).toDouble();
            w.yMin = x.attributes().value(QStringLiteral("yMin")).toDouble();
            w.xMax = x.attributes().value(QStringLiteral("xMax")).toDouble();
            w.yMax = x.attributes().value(QStringLiteral("yMax")).toDouble();
            w.pagina = pagina;
            // Must come after the attributes are read, because it moves the reader on to the
            // closing tag of the word.
            w.texto = x.readElementText();
            r.append(w);
        }
    }
    return r;
}

} // namespace pruebas
