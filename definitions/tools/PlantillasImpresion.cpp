// Build step of the print layouts of one definition database.
//
//   zkq_plantillas_impresion --db <database> --svg <folder of page backgrounds>
//                            --dest <module folder> [--objetos <objects table>]
//                            [--stamp <file>]
//
// 1. Checks the layout rows (MI_DEFIMP_*, "PARTIDAS MAESTRO",
//    MI_BIBLIOTECAS_PDF_*) against the backgrounds and the objects table:
//    a row naming a page, image, counter, list or library that does not
//    exist, or a page that leaves one of its document's marks unset, stops
//    the build with one line per fault. The engine would otherwise find them
//    only at run time, in front of a user.
// 2. Copies the backgrounds to <module folder>/_WMF (the printer road draws
//    them from there).
// 3. Writes every template library as one PDF whose page n is the background
//    that MI_BIBLIOTECAS_PDF_METAFILES numbers n, drawn from the same SVG by
//    the engine's own background routine, so paper and PDF show one drawing.
//
// A background's user unit is the twip: its viewBox is its size in twips and
// its width and height are the same size in pixels (15 twips a pixel), the
// natural size at which the printer road draws it from the origin of the
// printable area. On the template page the same twips land where the PDF
// road writes values: x mm = twips * 190 / 10755 + 6, y mm = twips * 277 /
// 15755 + 9, on an A4 page.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTextStream>

#include "printengine/FondoSvg.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// These twips are what the template page scales to 190 x 277 mm, and also the largest background
// leerFondos accepts. The scale is close to true size but not equal to it: 10755 twips are 10755 /
// 1440 * 25.4 = 189.7 mm, drawn as 190.
constexpr double kAnchoImprimibleTwips = 10755.0; // 190 mm of the PDF road
constexpr double kAltoImprimibleTwips = 15755.0;  // 277 mm of the PDF road
// Offsets from the paper's corner. A full-size portrait background ends at 6 + 190 = 196 mm across
// and 9 + 277 = 286 mm down, inside the 210 x 297 of A4.
constexpr double kMargenIzquierdoMm = 6.0;
constexpr double kMargenSuperiorMm = 9.0;

// Faults of all steps, one line each. Most checks add to it and go on, so one run reports as much
// as it can. Whether it is empty decides if main writes anything and which exit code it returns.
QStringList g_faltas;

void falta(const QString& donde, const QString& texto) { g_faltas << donde + QStringLiteral(": ") + texto; }

// Codes and file names are compared in this form, so " ab1 " and "AB1" are one code. The map keys
// made from codes have been through it too; a lookup with the raw text could miss.
QString norm(const QString& s) { return s.trimmed().toUpper(); }

using Fila = QHash<QString, QString>;

// Owns one read-only connection for the object's lifetime. Errors are not thrown but added to
// g_faltas, which is why callers can turn a failed query into an empty list with value_or: the
// build still stops.
class Base {
public:
    explicit Base(const QString& ruta)
    {
        // Read-only without the create flag, so a mistyped path is an error instead of a new empty
        // database.
        if (sqlite3_open_v2(ruta.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // The message belongs to the handle and must be read before it is closed. SQLite
            // normally hands back a handle even when opening fails, so it is closed here; the null
            // pointer then makes abierta() false and keeps the destructor from closing it again.
            falta(ruta, QString::fromUtf8(sqlite3_errmsg(m_db)));
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~Base()
    {
        if (m_db) sqlite3_close(m_db);
    }
    bool abierta() const { return m_db != nullptr; }

    // The name is compared exactly, case included, and views do not count. A query that fails
    // reads as "no such table", after consultar has recorded its own fault.
    bool existeTabla(const QString& tabla)
    {
        return !consultar(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name=?"), {tabla})
                    .value_or(QList<Fila>())
                    .isEmpty();
    }

    // Every value as text, Null as empty, in the order asked for.
    std::optional<QList<Fila>> consultar(const QString& sql, const QStringList& valores = {})
    {
        sqlite3_stmt* st = nullptr;
        // When preparing fails there is no statement to finalize, so returning at once leaks
        // nothing.
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            falta(sql, QString::fromUtf8(sqlite3_errmsg(m_db)));
            return std::nullopt;
        }
        for (int i = 0; i < valores.size(); ++i) {
            const QByteArray b = valores[i].toUtf8();
            // Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy of the
            // bytes, which is needed because b is gone at the end of each turn, before the
            // statement is stepped.
            sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
        QList<Fila> filas;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            Fila f;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                // Values are keyed by column name. Callers read rows through const references,
                // where a column the table lacks gives an empty text and so a 0 from toInt(), just
                // like a Null.
                f.insert(QString::fromUtf8(sqlite3_column_name(st, c)), t ? QString::fromUtf8(t) : QString());
            }
            filas << f;
        }
        // The loop ends with SQLITE_DONE when the rows run out. Another code is an error halfway:
        // it is recorded, and the rows read until then are still returned.
        if (rc != SQLITE_DONE) falta(sql, QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_finalize(st);
        return filas;
    }

private:
    sqlite3* m_db = nullptr;
};

// One background that passed the checks of leerFondos. Refused files get no entry, so for the
// later steps "not in the map" covers both a missing file and an unusable one.
struct Fondo {
    QString ruta;
    QSizeF twips; // viewBox
};

// Reads and checks every background of the folder, keyed by file name.
QMap<QString, Fondo> leerFondos(const QString& carpeta)
{
    QMap<QString, Fondo> fondos;
    const QFileInfoList ficheros =
        QDir(carpeta).entryInfoList(QStringList{QStringLiteral("*.svg"), QStringLiteral("*.SVG")}, QDir::Files,
                                    QDir::Name);
    for (const QFileInfo& fi : ficheros) {
        const QString nombre = fi.fileName();
        // The extension counts as well: F1.SVG passes, F1.svg does not.
        if (nombre != nombre.toUpper()) {
            // The engine upper-cases the file names of the layout rows.
            falta(fi.filePath(), QStringLiteral("background file names are upper case (the engine asks for '%1')")
                                     .arg(nombre.toUpper()));
            continue;
        }
        QSvgRenderer svg(fi.filePath());
        if (!svg.isValid()) {
            falta(fi.filePath(), QStringLiteral("not a readable SVG"));
            continue;
        }
        const QSizeF vb = svg.viewBoxF().size();
        const QSize px = svg.defaultSize();
        // The default size is in whole pixels, so a difference of up to one pixel, 15 twips, is
        // let through. For a viewBox 10755 wide, 717 px match exactly and 716 px are 15 off and
        // pass, while 715 px are 30 off and are refused.
        if (std::abs(px.width() * 15.0 - vb.width()) > 15.0 || std::abs(px.height() * 15.0 - vb.height()) > 15.0) {
            falta(fi.filePath(), QStringLiteral("viewBox %1 x %2 is not its size %3 x %4 px in twips (15 a pixel)")
                                     .arg(vb.width())
                                     .arg(vb.height())
                                     .arg(px.width())
                                     .arg(px.height()));
            continue;
        }
        // Wider than high means landscape, and the two limits change places; a square counts as
        // portrait. escribirBiblioteca chooses the paper's orientation by the same test, and the
        // two must agree or an accepted background could run off its page.
        const bool apaisado = vb.width() > vb.height();
        const double anchoMax = apaisado ? kAltoImprimibleTwips : kAnchoImprimibleTwips;
        const double altoMax = apaisado ? kAnchoImprimibleTwips : kAltoImprimibleTwips;
        if (vb.width() > anchoMax + 1 || vb.height() > altoMax + 1) {
            falta(fi.filePath(), QStringLiteral("%1 x %2 twips do not fit the printable area").arg(vb.width()).arg(vb.height()));
            continue;
        }
        fondos.insert(nombre, Fondo{fi.filePath(), vb});
    }
    return fondos;
}

// The layout's marks: "NAME=VALUE" entries separated by ",".
void comprobarMarcas(const QString& donde, const QString& marcas, const QSet<QString>& registradas)
{
    // Holds only the marks that are well formed, registered and given a value. A bad entry can
    // therefore bring two faults: with A and B registered, "a=1,b=" sets A, reports that B has no
    // value, and then that the page does not set B.
    QSet<QString> puestas;
    for (const QString& entrada : norm(marcas).split(u',', Qt::SkipEmptyParts)) {
        const QStringList partes = entrada.split(u'=');
        // "A" splits into one part and "A=1=2" into three, and both are refused here. "A=" gives
        // two parts, the second empty, and is caught by the value check below.
        if (partes.size() != 2) {
            falta(donde, QStringLiteral("mark '%1' is not NAME=VALUE").arg(entrada.trimmed()));
            continue;
        }
        const QString nombre = partes[0].trimmed();
        if (!registradas.contains(nombre)) {
            falta(donde, QStringLiteral("mark '%1' is not registered by its document").arg(nombre));
            continue;
        }
        if (partes[1].trimmed().isEmpty()) {
            falta(donde, QStringLiteral("mark '%1' has no value").arg(nombre));
            continue;
        }
        puestas.insert(nombre);
    }
    for (const QString& m : registradas)
        if (!puestas.contains(m)) falta(donde, QStringLiteral("page does not set its document's mark '%1'").arg(m));
}

// What the list and field checks need to know of a page. The document is kept because page codes
// are looked up without it, and a row must not reach a page of another document.
struct Pagina {
    QString documento;
    // The backgrounds of both languages; one file used for both is held once.
    QSet<QString> ficheros;
    // Empty when the page is read, filled by the pass over MI_DEFIMP_LISTAS and then consulted by
    // the pass over the fields.
    QSet<QString> listas;
};

// Result of comprobar. The page map serves its own cross-checks; main uses the two library maps,
// and only when no fault was recorded.
struct Comprobacion {
    QMap<QString, Pagina> paginas;                     // by page code
    QMap<QString, QList<std::pair<int, QString>>> bibliotecas; // code -> (page number, background)
    QMap<QString, QString> ficherosBiblioteca;         // code -> relative path of the library PDF
};

// The passes build on one another, so their order matters: libraries and documents come before
// pages, pages before lists, lists before fields, and the objects' counters before the box master,
// whose counters the fields need. Faults are not returned but left in g_faltas.
Comprobacion comprobar(Base& db, const QMap<QString, Fondo>& fondos, const QString& tablaObjetos)
{
    Comprobacion r;
    // The count is compared, not emptiness, because leerFondos may already have added faults.
    // Those do not prevent the checks below; a missing table does, since each query on it would
    // fail too.
    const auto faltasAntes = g_faltas.size();
    for (const char* t : {"MI_DEFIMP_DOCUMENTOS", "MI_DEFIMP_PAGINAS", "MI_DEFIMP_CAMPOS", "MI_DEFIMP_LISTAS",
                          "PARTIDAS MAESTRO", "MI_MENSAJES_PROIMP", "MI_BIBLIOTECAS_PDF_MAESTRO",
                          "MI_BIBLIOTECAS_PDF_METAFILES"}) {
        if (!db.existeTabla(QString::fromLatin1(t))) falta(QString::fromLatin1(t), QStringLiteral("table missing"));
    }
    if (!db.existeTabla(tablaObjetos)) falta(tablaObjetos, QStringLiteral("table missing"));
    if (g_faltas.size() != faltasAntes) return r;

    // Template libraries, pages numbered 1..n without gaps.
    for (const Fila& f : db.consultar(QStringLiteral("SELECT * FROM MI_BIBLIOTECAS_PDF_MAESTRO")).value_or(QList<Fila>())) {
        const QString cod = norm(f[QStringLiteral("CODIGO")]);
        const QString pdf = f[QStringLiteral("BIBLIOTECA_PDF")].trimmed();
        if (pdf.isEmpty() || pdf.contains(u'/') || pdf.contains(u'\\'))
            falta(QStringLiteral("MI_BIBLIOTECAS_PDF_MAESTRO ") + cod, QStringLiteral("BIBLIOTECA_PDF must be a file name"));
        QString carpeta = f[QStringLiteral("DESA_CARPETA_BIBLIOTECA_PDF")].trimmed();
        // Done before the tests and the join, so that they have one separator to deal with.
        carpeta.replace(u'\\', u'/');
        if (carpeta.contains(QStringLiteral("..")) || carpeta.startsWith(u'/'))
            falta(QStringLiteral("MI_BIBLIOTECAS_PDF_MAESTRO ") + cod,
                  QStringLiteral("DESA_CARPETA_BIBLIOTECA_PDF must stay inside the module folder"));
        // Relative to the module folder, which main puts in front: folder "A\B" and file "C.PDF"
        // give "A/B/C.PDF".
        r.ficherosBiblioteca.insert(cod, carpeta.isEmpty() ? pdf : carpeta + u'/' + pdf);
        // The entry exists even if no page row follows. A library without pages thus reaches
        // escribirBiblioteca, which reports it.
        r.bibliotecas.insert(cod, {});
    }
    // Shared by all libraries, so a background may stand on one page of one library only.
    QSet<QString> enBiblioteca;
    // Sorted as numbers, since as text page 10 would come before page 2 and the numbering check
    // below would fail.
    for (const Fila& f : db.consultar(QStringLiteral("SELECT * FROM MI_BIBLIOTECAS_PDF_METAFILES "
                                                     "ORDER BY BIBLIOTECA, CAST(NUM_PAGINA AS INTEGER)"))
                             .value_or(QList<Fila>())) {
        const QString cod = norm(f[QStringLiteral("BIBLIOTECA")]);
        const QString donde = QStringLiteral("MI_BIBLIOTECAS_PDF_METAFILES %1 page %2").arg(cod, f[QStringLiteral("NUM_PAGINA")]);
        if (!r.bibliotecas.contains(cod)) {
            falta(donde, QStringLiteral("library not in MI_BIBLIOTECAS_PDF_MAESTRO"));
            continue;
        }
        auto& paginas = r.bibliotecas[cod];
        const int n = f[QStringLiteral("NUM_PAGINA")].toInt();
        // Rows arrive in order and each is appended even when faulty, so the next number must be
        // the count so far plus one. With 1, 2, 4 the third row finds two pages, expects 3 and is
        // reported; with 1, 1 the second expects 2.
        if (n != paginas.size() + 1) falta(donde, QStringLiteral("pages must be numbered 1, 2, ... without gaps"));
        const QString fichero = norm(f[QStringLiteral("FICHERO_WMF")]);
        if (!fondos.contains(fichero)) falta(donde, QStringLiteral("background '%1' does not exist").arg(fichero));
        if (enBiblioteca.contains(fichero)) falta(donde, QStringLiteral("background '%1' is in a library twice").arg(fichero));
        enBiblioteca.insert(fichero);
        paginas << std::make_pair(n, fichero);
    }
    // The check in the other direction: a background in the folder that no library row names also
    // stops the build.
    for (const QString& fondo : fondos.keys())
        if (!enBiblioteca.contains(fondo))
            falta(fondo, QStringLiteral("background is in no template library (MI_BIBLIOTECAS_PDF_METAFILES)"));

    // Documents and their registered marks.
    QMap<QString, QSet<QString>> marcasDocumento;
    for (const Fila& f : db.consultar(QStringLiteral("SELECT * FROM MI_DEFIMP_DOCUMENTOS")).value_or(QList<Fila>())) {
        const QString doc = norm(f[QStringLiteral("ID_DOCUMENTO")]);
        if (doc.isEmpty() || marcasDocumento.contains(doc)) {
            falta(QStringLiteral("MI_DEFIMP_DOCUMENTOS"), QStringLiteral("document '%1' empty or twice").arg(doc));
            continue;
        }
        QSet<QString> m;
        // Only names are registered here, separated by commas; the values come with each page. A
        // document without marks gets an empty set, and its pages then may not set one.
        for (const QString& s : norm(f[QStringLiteral("MARCAS")]).split(u',', Qt::SkipEmptyParts)) m.insert(s.trimmed());
        marcasDocumento.insert(doc, m);
        for (const char* c : {"DES_CAS", "DES_EUS"})
            if (f[QString::fromLatin1(c)].trimmed().isEmpty())
                falta(QStringLiteral("MI_DEFIMP_DOCUMENTOS ") + doc, QStringLiteral("%1 empty").arg(QLatin1String(c)));
    }

    // Pages: unique codes, both backgrounds present and in a library, marks set.
    QMap<QString, int> inicios;
    for (const Fila& f :
         db.consultar(QStringLiteral("SELECT * FROM MI_DEFIMP_PAGINAS ORDER BY ID_DOCUMENTO, CAST(ORDEN AS INTEGER)"))
             .value_or(QList<Fila>())) {
        const QString doc = norm(f[QStringLiteral("ID_DOCUMENTO")]);
        const QString pag = norm(f[QStringLiteral("ID_PAGINA")]);
        // A page code containing "NULL:" takes the row out of all checks. It is not entered in the
        // page map either, so a list or field row naming such a page is reported as having no
        // page.
        if (pag.contains(QStringLiteral("NULL:"))) continue;
        const QString donde = QStringLiteral("MI_DEFIMP_PAGINAS %1/%2").arg(doc, pag);
        if (!marcasDocumento.contains(doc)) {
            falta(donde, QStringLiteral("document not in MI_DEFIMP_DOCUMENTOS"));
            continue;
        }
        // Page codes are unique in the whole database, not per document, because the map is keyed
        // by the code alone.
        if (pag.isEmpty() || r.paginas.contains(pag)) {
            falta(donde, QStringLiteral("page code empty or used twice"));
            continue;
        }
        Pagina p;
        p.documento = doc;
        for (const char* c : {"FIC_CAS", "FIC_EUS"}) {
            const QString fic = norm(f[QString::fromLatin1(c)]);
            if (fic.isEmpty() || !fondos.contains(fic))
                falta(donde, QStringLiteral("%1 '%2': no such background").arg(QLatin1String(c), fic));
            else if (!enBiblioteca.contains(fic))
                falta(donde, QStringLiteral("%1 '%2' is in no template library").arg(QLatin1String(c), fic));
            // Entered even when the file is unknown, which has just been reported; the position
            // check of the fields skips such names.
            p.ficheros.insert(fic);
        }
        for (const char* c : {"DES_CAS", "DES_EUS"})
            if (f[QString::fromLatin1(c)].trimmed().isEmpty())
                falta(donde, QStringLiteral("%1 empty").arg(QLatin1String(c)));
        comprobarMarcas(donde, f[QStringLiteral("MARCAS")], marcasDocumento.value(doc));
        if (norm(f[QStringLiteral("INICIO_DECLARACION")]) == QLatin1String("S")) {
            if (norm(f[QStringLiteral("ANEXO")]) == QLatin1String("A"))
                falta(donde, QStringLiteral("an annex page cannot start a return"));
            // Counted per document and compared once all pages are read. An annex page marked as a
            // start is counted as well as reported.
            ++inicios[doc];
        }
        r.paginas.insert(pag, p);
    }
    for (auto it = marcasDocumento.cbegin(); it != marcasDocumento.cend(); ++it) {
        // A document without accepted pages is let through; the rule of one starting page applies
        // from the first page on.
        const bool conPaginas = std::any_of(r.paginas.cbegin(), r.paginas.cend(),
                                            [&](const Pagina& p) { return p.documento == it.key(); });
        if (conPaginas && inicios.value(it.key()) != 1)
            falta(QStringLiteral("MI_DEFIMP_PAGINAS ") + it.key(),
                  QStringLiteral("exactly one normal page must have INICIO_DECLARACION 'S' (found %1)")
                      .arg(inicios.value(it.key())));
    }

    // Box master: every counter a counter of the objects.
    QSet<QString> contadoresObjetos;
    // A table name cannot be bound as a parameter, so it goes into the text, in brackets as for
    // names with a space. Counters that are empty, not numeric or 0 are left out. The rest are
    // compared as trimmed text, so "07" and "7" would differ.
    for (const Fila& f : db.consultar(QStringLiteral("SELECT CONTADOR FROM [%1]").arg(tablaObjetos)).value_or(QList<Fila>()))
        if (f[QStringLiteral("CONTADOR")].toLongLong() != 0) contadoresObjetos.insert(f[QStringLiteral("CONTADOR")].trimmed());
    QSet<QString> partidas;
    for (const Fila& f : db.consultar(QStringLiteral("SELECT * FROM [PARTIDAS MAESTRO]")).value_or(QList<Fila>())) {
        const QString c = f[QStringLiteral("CONTADOR")].trimmed();
        if (partidas.contains(c)) falta(QStringLiteral("PARTIDAS MAESTRO ") + c, QStringLiteral("counter twice"));
        if (!contadoresObjetos.contains(c))
            falta(QStringLiteral("PARTIDAS MAESTRO ") + c, QStringLiteral("no property of %1 has this counter").arg(tablaObjetos));
        partidas.insert(c);
    }

    // List blocks.
    for (const Fila& f : db.consultar(QStringLiteral("SELECT * FROM MI_DEFIMP_LISTAS")).value_or(QList<Fila>())) {
        const QString doc = norm(f[QStringLiteral("ID_DOCUMENTO")]);
        const QString pag = norm(f[QStringLiteral("ID_PAGINA")]);
        const QString lst = norm(f[QStringLiteral("ID_LISTA")]);
        const QString donde = QStringLiteral("MI_DEFIMP_LISTAS %1/%2/%3").arg(doc, pag, lst);
        // The contains() test has to come first: on this non-const map, [] with an unknown code
        // would insert an empty page, and later rows would find it.
        if (!r.paginas.contains(pag) || r.paginas[pag].documento != doc) {
            falta(donde, QStringLiteral("no such page in the document"));
            continue;
        }
        if (lst.isEmpty() || r.paginas[pag].listas.contains(lst)) falta(donde, QStringLiteral("list code empty or twice"));
        r.paginas[pag].listas.insert(lst);
        const QString adicional = norm(f[QStringLiteral("ID_PAGINA_ADICIONAL")]);
        // An empty code means the list has no additional page. A named one must belong to the same
        // document.
        if (!adicional.isEmpty() && (!r.paginas.contains(adicional) || r.paginas[adicional].documento != doc))
            falta(donde, QStringLiteral("additional page '%1' does not exist in the document").arg(adicional));
        // toInt() gives 0 for an empty or non-numeric text, so those are refused along with zero
        // and negative counts.
        if (f[QStringLiteral("NUM_LINEAS")].toInt() <= 0) falta(donde, QStringLiteral("NUM_LINEAS must be positive"));
        // Lines that overflow onto the additional page are spread at so many a
        // sheet: none would never end.
        if (!adicional.isEmpty() && f[QStringLiteral("ADI_NUM_LINEAS")].toInt() <= 0)
            falta(donde, QStringLiteral("ADI_NUM_LINEAS must be positive when an additional page is named"));
    }

    // Fields: page, box, list and position.
    for (const Fila& f : db.consultar(QStringLiteral("SELECT * FROM MI_DEFIMP_CAMPOS")).value_or(QList<Fila>())) {
        const QString doc = norm(f[QStringLiteral("ID_DOCUMENTO")]);
        const QString pag = norm(f[QStringLiteral("ID_PAGINA")]);
        // Only trimmed, in the same way as the counters of PARTIDAS MAESTRO it is looked up among.
        const QString cont = f[QStringLiteral("CONTADORPARTIDA")].trimmed();
        const QString donde = QStringLiteral("MI_DEFIMP_CAMPOS %1/%2 counter %3").arg(doc, pag, cont);
        if (!r.paginas.contains(pag) || r.paginas[pag].documento != doc) {
            falta(donde, QStringLiteral("no such page in the document"));
            continue;
        }
        if (!partidas.contains(cont)) falta(donde, QStringLiteral("counter has no row in PARTIDAS MAESTRO"));
        const QString lst = norm(f[QStringLiteral("LST_ID")]);
        if (!lst.isEmpty() && !r.paginas[pag].listas.contains(lst))
            falta(donde, QStringLiteral("list '%1' is not a list of the page").arg(lst));
        // A detail line's width is what a text is broken at.
        if (norm(f[QStringLiteral("LST_TIPO")]) == QLatin1String("DETALLE") && f[QStringLiteral("NUM")].toInt() <= 0)
            falta(donde, QStringLiteral("a detail field's width NUM must be positive"));
        // Twips from the background's top left corner; an empty column reads as 0 and is accepted.
        const int px = f[QStringLiteral("PX")].toInt(), py = f[QStringLiteral("PY")].toInt();
        // One position serves both languages, so it must lie within each background. The edge
        // itself is allowed: PX 10755 passes on a page 10755 wide and 10756 does not.
        for (const QString& fic : r.paginas[pag].ficheros) {
            if (!fondos.contains(fic)) continue;
            const QSizeF t = fondos[fic].twips;
            if (px < 0 || py < 0 || px > t.width() || py > t.height())
                falta(donde, QStringLiteral("position %1,%2 outside the page").arg(px).arg(py));
        }
    }
    return r;
}

// Makes the destination hold the checked backgrounds and no other SVG. It stops at the first file
// it cannot copy, with the fault recorded, and main then writes no library.
bool copiarFondos(const QMap<QString, Fondo>& fondos, const QString& destino)
{
    QDir d(destino);
    // "." stands for the destination itself, created together with its missing parents.
    if (!d.mkpath(QStringLiteral("."))) {
        falta(destino, QStringLiteral("cannot create the folder"));
        return false;
    }
    // A background dropped from the sources leaves the module folder too.
    for (const QString& viejo : d.entryList(QStringList{QStringLiteral("*.SVG"), QStringLiteral("*.svg")}, QDir::Files))
        if (!fondos.contains(viejo)) d.remove(viejo);
    for (const Fondo& f : fondos) {
        const QString destinoFichero = d.filePath(QFileInfo(f.ruta).fileName());
        // QFile::copy refuses to overwrite, so the copy of an earlier run has to go first.
        QFile::remove(destinoFichero);
        if (!QFile::copy(f.ruta, destinoFichero)) {
            falta(destinoFichero, QStringLiteral("cannot copy the background"));
            return false;
        }
    }
    return true;
}

// Draws the pages in list order into a temporary file and gives it the final name only when all
// are done, so a half-drawn PDF never stands under the library's name. False comes with a fault
// recorded.
bool escribirBiblioteca(const QString& ruta, const QString& codigo, const QList<std::pair<int, QString>>& paginas,
                        const QMap<QString, Fondo>& fondos)
{
    if (!QDir().mkpath(QFileInfo(ruta).absolutePath())) {
        falta(ruta, QStringLiteral("cannot create the folder"));
        return false;
    }
    // Beside the final file, so the rename stays within one folder. A leftover of an interrupted
    // run is removed before starting.
    const QString temporal = ruta + QStringLiteral(".tmp");
    QFile::remove(temporal);
    {
        // The inner block ends the writer's life before the rename below, so that the file is
        // complete and closed by then.
        QPdfWriter pdf(temporal);
        pdf.setTitle(codigo);
        pdf.setCreator(QStringLiteral("zkq_plantillas_impresion"));
        pdf.setResolution(1440); // one device unit a twip
        QPainter pintor;
        bool primera = true;
        for (const auto& [n, fichero] : paginas) {
            const Fondo& f = fondos[fichero];
            const bool apaisado = f.twips.width() > f.twips.height();
            // With zero margins the origin is the corner of the paper, which is where the two
            // margin constants count from.
            const QPageLayout disposicion(QPageSize(QPageSize::A4),
                                          apaisado ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                          QPageLayout::Millimeter);
            // The painter opens page one in begin(), so the first layout must be set before it.
            // For the later pages the layout is set before newPage(), because it takes effect on
            // the page that follows.
            if (primera) {
                pdf.setPageLayout(disposicion);
                if (!pintor.begin(&pdf)) {
                    falta(ruta, QStringLiteral("cannot start the PDF"));
                    return false;
                }
                primera = false;
            } else {
                pdf.setPageLayout(disposicion);
                pdf.newPage();
            }
            const double twipsPorMm = 1440.0 / 25.4;
            // All in device units of one twip. A background of 10755 x 15755 starts at 340.2,
            // 510.2 (6 and 9 mm) and measures 10771.7 x 15703.9 units, which is 190 x 277 mm.
            const QRectF destino(kMargenIzquierdoMm * twipsPorMm, kMargenSuperiorMm * twipsPorMm,
                                 f.twips.width() * 190.0 / kAnchoImprimibleTwips * twipsPorMm,
                                 f.twips.height() * 277.0 / kAltoImprimibleTwips * twipsPorMm);
            QString motivo;
            if (!printengine::booDibujarFondoSvg(pintor, f.ruta, destino, &motivo)) {
                falta(f.ruta, motivo);
                return false;
            }
        }
        // With no pages begin() was never called and there is nothing to end; that case is
        // reported below.
        if (!primera) pintor.end();
    }
    // QFile::rename does not replace an existing file, so the old library goes first. This happens
    // for a library without pages as well, so no outdated PDF stays behind for it.
    QFile::remove(ruta);
    if (paginas.isEmpty() || !QFile::rename(temporal, ruta)) {
        QFile::remove(temporal);
        falta(ruta, paginas.isEmpty() ? QStringLiteral("library has no pages") : QStringLiteral("cannot write the PDF"));
        return false;
    }
    return true;
}

} // namespace

// Reads and checks everything before it writes anything: backgrounds, then database rows, then the
// copies, then the PDFs. Returns 0 when all is written, 1 on faults or when the stamp cannot be
// opened, and 2 when a required option is missing.
int main(int argc, char** argv)
{
    // Fonts of the backgrounds' texts need a GUI application, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application, so it is destroyed after it and the folder lasts as long as
    // Qt may use it. It stands in only when the environment names no runtime folder, and is open
    // to its owner alone.
    QTemporaryDir ejecucion;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && ejecucion.isValid()) {
        QFile::setPermissions(ejecucion.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", ejecucion.path().toLocal8Bit());
    }
    QGuiApplication app(argc, argv);
    QString db, svg, dest, objetos = QStringLiteral("MI_OBJETOS"), stamp;
    const QStringList args = app.arguments();
    // Options are taken in pairs of name and value, hence the step of 2 and the bound on i + 1.
    // Given twice, an option keeps its last value.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& k = args[i];
        const QString& v = args[i + 1];
        if (k == QLatin1String("--db")) db = v;
        else if (k == QLatin1String("--svg")) svg = v;
        else if (k == QLatin1String("--dest")) dest = v;
        else if (k == QLatin1String("--objetos")) objetos = v;
        else if (k == QLatin1String("--stamp")) stamp = v;
    }
    if (db.isEmpty() || svg.isEmpty() || dest.isEmpty()) {
        std::fprintf(stderr, "usage: zkq_plantillas_impresion --db <database> --svg <folder> --dest <module folder> "
                             "[--objetos <table>] [--stamp <file>]\n");
        return 2;
    }
    // Removed before any work, so that a run that fails leaves no stamp from an earlier success.
    if (!stamp.isEmpty()) QFile::remove(stamp);

    const QMap<QString, Fondo> fondos = leerFondos(svg);
    Comprobacion c;
    {
        // The block closes the database before files are written. If it could not be opened, its
        // constructor has recorded the fault, and the test for an empty g_faltas below stops the
        // run.
        Base base(db);
        if (base.abierta()) c = comprobar(base, fondos, objetos);
    }
    // The copies start only when g_faltas is empty, so rows or backgrounds with faults leave the
    // module folder as it was.
    if (g_faltas.isEmpty() && copiarFondos(fondos, QDir(dest).filePath(QStringLiteral("_WMF")))) {
        for (auto it = c.bibliotecas.cbegin(); it != c.bibliotecas.cend(); ++it)
            if (!escribirBiblioteca(QDir(dest).filePath(c.ficherosBiblioteca.value(it.key())), it.key(), it.value(), fondos))
                break;
    }
    // Covers the checks as well as copying and PDF writing, since all of them report through
    // g_faltas.
    if (!g_faltas.isEmpty()) {
        QTextStream err(stderr);
        err << "Print layouts of " << db << " (backgrounds " << svg << "):\n";
        for (const QString& f : g_faltas) err << "  " << f << "\n";
        return 1;
    }
    // Reached only without faults. Opening for writing is enough to create the stamp, which stays
    // empty.
    if (!stamp.isEmpty()) {
        QFile s(stamp);
        if (!s.open(QIODevice::WriteOnly)) return 1;
    }
    return 0;
}
