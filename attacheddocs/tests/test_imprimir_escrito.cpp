// Each letter printed end to end through the print engine into a PDF: the
// file is checked by qpdf, its words are found by pdftotext inside the
// boxes of the page background, long texts continue on annex sheets that
// the first page counts, and copies, cancelling and failed checks behave.

#include "EntornoAnexos.h"

#include "attacheddocs/ImprimirDocumento.h"
#include "attacheddocs/clsImpresion.h"
#include "attacheddocs/clsRecurso.h"
#include "attacheddocs/clsRectificacion.h"
#include "attacheddocs/clsRequerimiento.h"

#include "common/BFG_FIC.h"
#include "common/B_Utilidades_Comun.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Clock.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "printengine/B_PRINTER.h"
#include "submission/F_IMPRESORA.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QXmlStreamReader>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace anexos::pruebas {
namespace {

// The letter with its checks passed, so that the layout alone is tested.
template <class Escrito>
struct SinHallazgos : Escrito {
    // Only the check is replaced; storing, preparing and printing remain those of the real letter.
    // The override leaves its arguments untouched.
    bool booValidar(common::Coleccion&, const QString&, QString&, const QString&) override { return true; }
};

// Pages count from 1, and the box is in points measured from the top left corner of the page, the
// same system that cajas() converts to.
struct Palabra {
    int pagina;
    QRectF caja;
    QString texto;
};

QString ejecutar(const QString& programa, const QStringList& argumentos, int* estado = nullptr)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    // A program that crashes is reported as -1, which no normal exit code on this platform equals.
    if (estado) *estado = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

QList<Palabra> palabras(const QString& pdf)
{
    QList<Palabra> r;
    // The final "-" sends the result to standard output instead of a file. With -bbox it is XML,
    // with page elements that contain word elements.
    QXmlStreamReader x(ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    int pagina = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        // Words carry no page number of their own, so the count of page elements opened so far
        // gives it.
        if (x.name() == QLatin1String("page")) ++pagina;
        if (x.name() == QLatin1String("word")) {
            const auto a = x.attributes();
            const QRectF caja(QPointF(a.value("xMin").toDouble(), a.value("yMin").toDouble()),
                              QPointF(a.value("xMax").toDouble(), a.value("yMax").toDouble()));
            r.append({pagina, caja, x.readElementText()});
        }
    }
    return r;
}

int paginas(const QString& pdf)
{
    // Without a "Pages:" line the result is -1, so an unreadable document cannot pass for one with
    // an expected number of pages.
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(ejecutar(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The boxes of a background by id, in points on the printed page: the
// printer road draws twips from the printable area's corner.
QMap<QString, QRectF> cajas(const QString& svg)
{
    // This printer draws nothing. It is set up as A4 PDF output only to ask where its printable
    // area begins, in points.
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setPageSize(QPageSize(QPageSize::A4));
    impresora.setOutputFormat(QPrinter::PdfFormat);
    const QPointF origen = impresora.pageLayout().paintRect(QPageLayout::Point).topLeft();
    QMap<QString, QRectF> r;
    QFile f(svg);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << svg.toStdString();
    QXmlStreamReader x(&f);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement() || x.name() != QLatin1String("rect")) continue;
        const auto a = x.attributes();
        const QRectF t(a.value("x").toDouble(), a.value("y").toDouble(), a.value("width").toDouble(),
                       a.value("height").toDouble());
        // There are 20 twips to a point, so a box at x = 1440 lies 72 points to the right of the
        // printable corner. Rectangles without an id share the empty key, where the last one
        // replaces the others.
        r.insert(a.value("id").toString(), QRectF(origen + t.topLeft() / 20.0, t.size() / 20.0));
    }
    return r;
}

// The words of a page inside a box, in reading order, joined by blanks.
QString enCaja(const QList<Palabra>& ps, int pagina, const QRectF& caja)
{
    QStringList r;
    // A word counts only if it lies wholly inside the box, with one point of slack on every side.
    // Text that runs over the edge is therefore missing from the result, which is how the tests
    // notice it.
    for (const Palabra& p : ps)
        if (p.pagina == pagina && caja.adjusted(-1, -1, 1, 1).contains(p.caja)) r << p.texto;
    return r.join(u' ');
}

// nombre is the prefix of the background files, while nombre_ is the number of the box with the
// contributor's name. The other numbers are boxes too: 110 is looked up as "K_110". crear gives
// the letter with its checks passed, crearReal the one with its real checks.
struct Letra {
    const char* nombre;
    std::function<std::unique_ptr<clsEscrito>()> crear;
    std::function<std::unique_ptr<clsEscrito>()> crearReal;
    QString lectura, cabecera, personas, personaCon, aleg, doc, pre, con, propAleg, propDoc;
    int nif, nombre_, aleg_, firma, concepto, organo;
};

QList<Letra> letras()
{
    // Values are matched to members by position. The strings all have one type, so a swapped pair
    // compiles and shows only as a failing test.
    return {
        {"REQ", [] { return std::make_unique<SinHallazgos<clsRequerimiento>>(); },
         [] { return std::make_unique<clsRequerimiento>(); }, kLectura180(), "CABECERA_REQUERIMIENTO",
         "CONTESTACION_REQUERIMIENTO", "PERSONA_CONTRIBUYENTE_REQ", "REQ_ALEGACION", "REQ_DOCUMENTACION", "CONT_", "CONT_CON_", "CONT_CON_ALEG",
         "CONT_CON_DOC", 110, 111, 134, 136, 105, 107},
        {"REC", [] { return std::make_unique<SinHallazgos<clsRectificacion>>(); },
         [] { return std::make_unique<clsRectificacion>(); }, kLectura115(), "CABECERA_RECTIFICACION",
         "ESCRITO_RECTIFICACION", "PERSONA_CONTRIBUYENTE_REC", "REC_ALEGACION", "REC_DOCUMENTACION", "RECT_", "RECT_CON_", "RECT_CON_ALEG",
         "RECT_CON_DOC", 309, 310, 333, 335, 305, 307},
        {"REP", [] { return std::make_unique<SinHallazgos<clsRecurso>>(); },
         [] { return std::make_unique<clsRecurso>(); }, kLectura180(), "RECURSO_IDENTIFICACION", "RECURSO_REPOSICION",
         "PERSONA_RECURRENTE_RECURSO", "RECURSO_ALEGACION", "RECURSO_DOCUMENTACION", "RECU_", "RECU_REC_", "RECU_ALEGACION", "RECU_DOC", 518, 519,
         551, 553, 505, 507},
    };
}

class AnexosImprimirEscrito : public EntornoAnexos {
protected:
    void SetUp() override
    {
        EntornoAnexos::SetUp();
        m_pdf = m_dir.file(QStringLiteral("salida.pdf"));
        // The list of printers is replaced by one made-up name and the output sent to a file in
        // the test folder, so the tests do not depend on the printers of the machine.
        printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{"Impresora A"});
        printengine::B_PRINTER::EstablecerFicheroSalida(m_pdf);
        // The options file is removed before the town is written, so that settings from an earlier
        // run do not count. In the other order the town, which the signature box prints, would be
        // lost.
        QFile::remove(BFG_FIC::strFicheroZKQ_INI());
        guardar("Localidad", "ZELVORA");
    }
    void TearDown() override
    {
        printengine::B_PRINTER::EstablecerFicheroSalida(QString());
        // nullopt removes the replacement list altogether. An empty list would mean something
        // else: a machine with no printers, as one of the tests below sets up.
        printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
        QFile::remove(BFG_FIC::strFicheroZKQ_INI());
        EntornoAnexos::TearDown();
    }
    static void guardar(const char* clave, const QString& valor)
    {
        B_Utilidades_Comun::str_EscribirINI("($WINDIR)", "ZKQ.INI", "OPCIONES IMPRESION", QString::fromLatin1(clave),
                                            valor);
    }
    // A stored letter with its header, contributor and both texts.
    void grabar(clsEscrito& e, const Letra& l, const QString& alegaciones,
                const QString& concepto = QStringLiteral("Retenciones e ingresos a cuenta. Arrendamiento de inmuebles urbanos"))
    {
        // A failed ASSERT in here leaves only this function, and the calling test goes on; the
        // failure is still reported.
        auto& obj = PRINCIPAL::objGestorObjetos();
        const QString o = e.descripcion().strObjeto;
        auto datos = [&](const QList<std::pair<QString, QVariant>>& valores) {
            auto registro = common::newColeccion();
            EXPECT_TRUE(e.booNuevo(*registro));
            for (const auto& [p, v] : valores) obj.AsignarValor(o, p, v, *registro);
            auto d = common::newColeccion();
            d->add(QVariant::fromValue(registro), o);
            return d;
        };
        // The organ is stored as "Gestion", without its accent, while the printed page is checked
        // for "Gestión". The page must therefore take the name from the definitions and not echo
        // the stored text.
        auto cab = datos({{l.pre + "EJERCICIO", qint32(2015)}, {l.pre + "PERIODO", QStringLiteral("3")},
                          {l.pre + "MODELO", QStringLiteral("115")},
                          {l.pre + "CONC_IMP", concepto},
                          {l.pre + "ORGANO", QStringLiteral("Hacienda Foral de Zelvora. Servicio de Gestion de Tributos")}});
        // The header must be stored first: its insert gives the letter the number under which the
        // contributor and both texts are then saved.
        ASSERT_TRUE(e.booMEM_BAS(*cab, "C", l.cabecera, true, false));
        auto per = datos({{l.con + "NIF", QStringLiteral("B48000012")},
                          {l.con + "NOM", QStringLiteral("EMPRESA DE PRUEBA SL")}});
        ASSERT_TRUE(e.booMEM_BAS(*per, "C", l.personas, false, false));
        ASSERT_TRUE(e.booMEM_BAS(*per, "C", l.personaCon, true, true));
        bool alta = false;
        PRINCIPAL::GuardarTexto(alegaciones, l.aleg, o, l.propAleg, e, "C", alta);
        PRINCIPAL::GuardarTexto(QStringLiteral("Copia del contrato"), l.doc, o, l.propDoc, e, "C", alta);
    }
    // Prints the letter, answering the options dialog (accept or cancel,
    // after choosing a PDF document when pdf is given, which then names the
    // document proposed); gives whether the dialog showed.
    bool imprimir(clsEscrito& e, const QString& idioma, bool aceptar = true, QString* pdf = nullptr)
    {
        bool visto = false;
        // Watches for the dialog while the run goes on (the run yields to
        // the event loop once before it shows it).
        QTimer vigia;
        vigia.setInterval(5);
        QObject::connect(&vigia, &QTimer::timeout, [&visto, aceptar, pdf] {
            auto* d = qobject_cast<submission::F_IMPRESORA*>(QApplication::activeModalWidget());
            // Ticks that find no visible printing dialog do nothing, and neither do those after
            // the first answer. visto is set before the buttons are clicked, because a tick that
            // came during a click would otherwise answer twice.
            if (!d || !d->isVisible() || visto) return;
            visto = true;
            if (pdf) {
                // Choosing the PDF option comes before reading the name, so that the text read is
                // the document proposed for that choice. It is copied now, while the dialog still
                // exists.
                d->optOpcionImp(1)->click();
                *pdf = d->txtFicPDF()->text();
            }
            d->Cmd(aceptar ? 0 : 1)->click();
        });
        vigia.start();
        clsImpresion impresion;
        // This call returns once the letter is printed, cancelled or refused. The timer works
        // meanwhile because the dialog runs its own event loop. When the checks refuse the letter
        // no dialog comes up and visto stays false.
        ImprimirEscrito(e, idioma, QStringLiteral("Escrito"), impresion);
        vigia.stop();
        return visto;
    }

    // The one box that closes a letter printed well: where it went, the
    // printer or the PDF document, in the letter's language.
    static QStringList impreso(const QString& idioma, const QString& impresora, const QString& pdf = QString())
    {
        // The result is a list with one text, so comparing it with all the box texts also proves
        // that no other box appeared. An empty pdf selects the wording for a printer.
        const bool c = idioma == QLatin1String("C");
        const QString donde = pdf.isEmpty()
                                  ? (c ? QStringLiteral("Impresos enviados a la impresora: ")
                                       : QStringLiteral("Inprimakiak inprimagailu honetara bidali dira: ")) + impresora
                                  : (c ? QStringLiteral("Documento PDF: ") : QStringLiteral("PDF agiria: ")) + pdf;
        return {(c ? QStringLiteral("El escrito se ha impreso correctamente.")
                   : QStringLiteral("Idazkia behar bezala inprimatu da."))
                + QStringLiteral("\n\n") + donde};
    }

    QString m_pdf;
    // Freezes the clock for the length of each test. Day 4 and month 5 differ, so a date printed
    // in the wrong order shows: 04/05/2016 in Spanish, 2016/05/04 in Basque.
    platform::ScopedClock m_reloj{QDateTime(QDate(2016, 5, 4), QTime(9, 30))};
};

QString lineas(int n)
{
    QStringList r;
    for (int i = 1; i <= n; ++i) r << QStringLiteral("línea %1 de las alegaciones").arg(i, 3, 10, QLatin1Char('0'));
    // Joined without a final break, as that would add an empty line and n would no longer be the
    // number of lines.
    return r.join(u'\n');
}

TEST_F(AnexosImprimirEscrito, CadaEscritoEnCadaIdiomaConSusHojasAnexas)
{
    for (const Letra& l : letras()) {
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(std::string(l.nombre) + idioma);
            std::unique_ptr<clsEscrito> e = l.crear();
            ASSERT_TRUE(arrancar(*e, l.lectura, QString::fromLatin1(idioma))) << m_ui->boxTexts().join(u'|').toStdString();
            // 120 lines: 14 on the first page, 106 on three annex sheets of 52.
            grabar(*e, l, lineas(120));
            m_ui->clear();
            // The counter keeps rising through the run, so it is the difference that tells how
            // many documents this print produced.
            const int antes = printengine::B_PRINTER::lngDocumentosTerminados();
            ASSERT_TRUE(imprimir(*e, QString::fromLatin1(idioma))) << m_ui->boxTexts().join(u'|').toStdString();
            EXPECT_EQ(m_ui->boxTexts(), impreso(QString::fromLatin1(idioma), QStringLiteral("Impresora A")));
            ASSERT_EQ(m_ui->boxes().size(), 1);
            EXPECT_EQ(m_ui->boxes().first().title, QStringLiteral("Escrito"));
            EXPECT_EQ(m_ui->boxes().first().icon, platform::MsgIcon::Information);
            ASSERT_EQ(printengine::B_PRINTER::lngDocumentosTerminados(), antes + 1);
            int estado = -1;
            ejecutar(QStringLiteral("qpdf"), {QStringLiteral("--check"), m_pdf}, &estado);
            EXPECT_EQ(estado, 0);
            // The first page plus the three annex sheets.
            EXPECT_EQ(paginas(m_pdf), 4);

            // Builds the path of a background from the letter, the page and the language:
            // "REQ1C.SVG" is the first page in Spanish, "REQAE.SVG" the annex sheet in Basque.
            auto fondo = [&](const char* pagina) {
                return rutaPrograma(QStringLiteral("_AN/_WMF/%1%2%3.SVG").arg(QLatin1String(l.nombre), QLatin1String(pagina),
                                                                              QLatin1String(idioma)));
            };
            const auto primera = cajas(fondo("1"));
            const auto anexa = cajas(fondo("A"));
            const QList<Palabra> ps = palabras(m_pdf);
            auto k = [](int c) { return QStringLiteral("K_%1").arg(c); };
            // Each value below its box's label.
            EXPECT_TRUE(enCaja(ps, 1, primera[k(l.nif)]).endsWith(QStringLiteral(" B48000012")));
            EXPECT_TRUE(enCaja(ps, 1, primera[k(l.nombre_)]).endsWith(QStringLiteral(" EMPRESA DE PRUEBA SL")));
            // The concept and the organ whole, in the letter's language.
            const bool vasco = QLatin1String(idioma) == QLatin1String("E");
            const QString concepto = enCaja(ps, 1, primera[k(l.concepto)]);
            // The stored concept is Spanish in both rounds, so the Basque page shows that it is
            // translated when printing.
            EXPECT_TRUE(concepto.endsWith(vasco ? QStringLiteral(" Atxikipenak eta konturako sarrerak. Hiri-ondasun higiezinen errentamendua")
                                                : QStringLiteral(" Retenciones e ingresos a cuenta. Arrendamiento de inmuebles urbanos")))
                << concepto.toStdString();
            const QString organo = enCaja(ps, 1, primera[k(l.organo)]);
            EXPECT_TRUE(organo.endsWith(vasco ? QStringLiteral(" Zelvorako Foru Ogasuna. Zergak Kudeatzeko Zerbitzua")
                                              : QStringLiteral(" Hacienda Foral de Zelvora. Servicio de Gestión de Tributos")))
                << organo.toStdString();
            const QString firma = QStringLiteral(" ZELVORA ") +
                                  (QLatin1String(idioma) == QLatin1String("E") ? "2016/05/04" : "04/05/2016");
            EXPECT_TRUE(enCaja(ps, 1, primera[k(l.firma)]).endsWith(firma)) << enCaja(ps, 1, primera[k(l.firma)]).toStdString();
            EXPECT_EQ(enCaja(ps, 1, primera[QStringLiteral("H_%1").arg(l.aleg_)]), QStringLiteral("3"));
            // The text folded to plain capitals, line 1 on the first page, 15
            // opening the first annex sheet, the last alone on the third.
            const QString aleg = enCaja(ps, 1, primera[k(l.aleg_)]);
            EXPECT_TRUE(aleg.startsWith(QStringLiteral("LINEA 001 DE LAS ALEGACIONES LINEA 002"))) << aleg.toStdString();
            EXPECT_TRUE(aleg.endsWith(QStringLiteral("LINEA 014 DE LAS ALEGACIONES"))) << aleg.toStdString();
            EXPECT_TRUE(enCaja(ps, 2, anexa[k(l.aleg_)]).startsWith(QStringLiteral("LINEA 015 ")));
            // The first page and two full sheets take 14 + 52 + 52 = 118 lines, which leaves 119
            // and 120 for page 4.
            EXPECT_EQ(enCaja(ps, 4, anexa[k(l.aleg_)]),
                      QStringLiteral("LINEA 119 DE LAS ALEGACIONES LINEA 120 DE LAS ALEGACIONES"));
            PRINCIPAL::LiberarModulo();
        }
    }
}

TEST_F(AnexosImprimirEscrito, ConceptoYOrganoLargosEnterosEnSuCaja)
{
    // A concept and an organ as long as their boxes take (up to 120
    // characters) print whole, on two lines inside their box, keeping their
    // letters.
    const QString concepto = QStringLiteral(
        "Retenciones e ingresos a cuenta. Arrendamiento de inmuebles urbanos y rendimientos del capital inmobiliario del año");
    const QString organo = QStringLiteral(
        "Hacienda Foral de Zelvora. Departamento de Hacienda y Finanzas. Dirección General. Servicio de Gestión de Tributos");
    // Guards the test itself: if someone shortened these texts they might fit on one line and
    // nothing would be tested.
    ASSERT_GT(concepto.size(), 100);
    ASSERT_GT(organo.size(), 100);
    for (const Letra& l : letras()) {
        SCOPED_TRACE(l.nombre);
        // The letter's definitions with the longer texts.
        const QString lectura = m_dir.file(QStringLiteral("lectura_%1.MDB").arg(QLatin1String(l.nombre)));
        // QFile::copy does not overwrite, so a file of that name must be gone first.
        QFile::remove(lectura);
        ASSERT_TRUE(QFile::copy(l.lectura, lectura));
        // The copy inherits the permissions of its source. Write permission is added because the
        // copy is about to be updated even if the source is read-only.
        QFile::setPermissions(lectura, QFile::permissions(lectura) | QFileDevice::WriteOwner);
        {
            // The inner block closes this connection before the letter opens the same file.
            platform::sql::Database db;
            ASSERT_TRUE(db.open(lectura));
            ASSERT_TRUE(db.exec(QStringLiteral("UPDATE DA_ORGANO SET ORG_CAS = ?"), {organo}));
            // The concept in the definitions and the one stored with the letter must change
            // together, because a concept that matches no definition prints empty.
            ASSERT_TRUE(db.exec(QStringLiteral("UPDATE DA_CONCEPTOS SET CONC_CAS = ? WHERE CONC_CAS = ?"),
                                {concepto, QStringLiteral("Retenciones e ingresos a cuenta. Arrendamiento de inmuebles urbanos")}));
        }
        std::unique_ptr<clsEscrito> e = l.crear();
        ASSERT_TRUE(arrancar(*e, lectura, QStringLiteral("C"))) << m_ui->boxTexts().join(u'|').toStdString();
        grabar(*e, l, QStringLiteral("Alegaciones"), concepto);
        m_ui->clear();
        ASSERT_TRUE(imprimir(*e, QStringLiteral("C")));
        EXPECT_EQ(m_ui->boxTexts(), impreso(QStringLiteral("C"), QStringLiteral("Impresora A")));
        const auto primera = cajas(rutaPrograma(QStringLiteral("_AN/_WMF/") + QLatin1String(l.nombre) + QStringLiteral("1C.SVG")));
        const QList<Palabra> ps = palabras(m_pdf);
        auto k = [](int c) { return QStringLiteral("K_%1").arg(c); };
        const QString enConcepto = enCaja(ps, 1, primera[k(l.concepto)]);
        // enCaja joins words with single blanks, so the break between the two printed lines makes
        // no difference. A word cut off or pushed out of the box would break the match.
        EXPECT_TRUE(enConcepto.endsWith(u' ' + concepto)) << enConcepto.toStdString();
        const QString enOrgano = enCaja(ps, 1, primera[k(l.organo)]);
        EXPECT_TRUE(enOrgano.endsWith(u' ' + organo)) << enOrgano.toStdString();
        PRINCIPAL::LiberarModulo();
    }
}

TEST_F(AnexosImprimirEscrito, CopiasCancelarYEscritoConHallazgos)
{
    // Held by value: letras() returns a temporary list, and a reference to its first element would
    // be left dangling.
    const Letra l = letras().first();
    std::unique_ptr<clsEscrito> e = l.crear();
    ASSERT_TRUE(arrancar(*e, l.lectura));
    grabar(*e, l, QStringLiteral("Breve"));
    struct Caso {
        const char* copias;
        bool aceptar;
        int documentos;
    } casos[] = {{"3", true, 3}, {"1", false, 0}};
    for (const Caso& c : casos) {
        guardar("Interesado", QString::fromLatin1(c.copias));
        // Removes the document of the case before, so that the page count below can only come from
        // this print.
        QFile::remove(m_pdf);
        const int antes = printengine::B_PRINTER::lngDocumentosTerminados();
        // True in the cancelled case too, because imprimir tells whether the dialog appeared and
        // not whether anything was printed.
        EXPECT_TRUE(imprimir(*e, "C", c.aceptar));
        // Every copy is a document of its own: three copies raise the counter by 3, while the file
        // still has a single page.
        EXPECT_EQ(printengine::B_PRINTER::lngDocumentosTerminados() - antes, c.documentos) << c.copias;
        if (c.documentos) {
            EXPECT_EQ(paginas(m_pdf), 1);
        }
        // Checked after printing and after cancelling, so both ways out must take back any busy
        // cursor they set.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    PRINCIPAL::LiberarModulo();

    // The real checks of an empty letter find what is missing: no dialog,
    // nothing printed.
    std::unique_ptr<clsEscrito> real = l.crearReal();
    ASSERT_TRUE(arrancar(*real, l.lectura));
    auto registro = common::newColeccion();
    ASSERT_TRUE(real->booNuevo(*registro));
    auto datos = common::newColeccion();
    datos->add(QVariant::fromValue(registro), real->descripcion().strObjeto);
    // The record comes straight from booNuevo with no values given. It can be stored like that; it
    // is the check before printing that must object.
    ASSERT_TRUE(real->booMEM_BAS(*datos, "C", l.cabecera, true, false));
    m_ui->clear();
    const int antes = printengine::B_PRINTER::lngDocumentosTerminados();
    EXPECT_FALSE(imprimir(*real, "C"));
    EXPECT_EQ(printengine::B_PRINTER::lngDocumentosTerminados(), antes);
    EXPECT_FALSE(m_ui->boxes().isEmpty());
}

// With no printer installed a letter is still printed: into the PDF
// document the options propose, as every other output of the system
// offers. The document read back holds the letter.
TEST_F(AnexosImprimirEscrito, SinImpresoraEnUnDocumentoPDF)
{
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{});
    const Letra l = letras().first();
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        std::unique_ptr<clsEscrito> e = l.crear();
        ASSERT_TRUE(arrancar(*e, l.lectura, QString::fromLatin1(idioma))) << m_ui->boxTexts().join(u'|').toStdString();
        grabar(*e, l, QStringLiteral("Primera línea de las alegaciones\nSegunda línea"));
        m_ui->clear();
        const int antes = printengine::B_PRINTER::lngDocumentosTerminados();
        QString pdf;
        ASSERT_TRUE(imprimir(*e, QString::fromLatin1(idioma), true, &pdf));
        EXPECT_EQ(m_ui->boxTexts(), impreso(QString::fromLatin1(idioma), QString(), pdf));
        // A letter saved as a PDF document does not go through the printer's count of finished
        // documents, so the counter must stay where it was.
        EXPECT_EQ(printengine::B_PRINTER::lngDocumentosTerminados(), antes) << "nothing went to a printer";
        EXPECT_TRUE(pdf.endsWith(QStringLiteral("/Inprimaketak/CONTESTACION.pdf"))) << pdf.toStdString();
        int estado = -1;
        ejecutar(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &estado);
        EXPECT_EQ(estado, 0);
        const QString texto =
            ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).simplified();
        for (const QString& visto :
             {QStringLiteral("PRIMERA LINEA DE LAS ALEGACIONES"), QStringLiteral("SEGUNDA LINEA"),
              QStringLiteral("B48000012"), QStringLiteral("EMPRESA DE PRUEBA SL"),
              QStringLiteral("ZELVORA ") +
                  (QLatin1String(idioma) == QLatin1String("E") ? "2016/05/04" : "04/05/2016")})
            EXPECT_TRUE(texto.contains(visto)) << visto.toStdString() << "\n" << texto.toStdString();
        // Both languages propose the same document name, so the first one is deleted to keep the
        // second round from reading it.
        QFile::remove(pdf);
        PRINCIPAL::LiberarModulo();
    }
}

// In a work folder its group shares, the documents folder a letter's
// printing makes serves the whole group, whatever the umask of its maker.
TEST_F(AnexosImprimirEscrito, CarpetaDeDocumentosDeUnaCarpetaCompartida)
{
    // Skips the test where the users and the shared group it needs are not available.
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{});
    const Letra l = letras().first();
    std::unique_ptr<clsEscrito> e = l.crear();
    ASSERT_TRUE(arrancar(*e, l.lectura, QStringLiteral("C"))) << m_ui->boxTexts().join(u'|').toStdString();
    // The work folder is the one that holds the user database, and the printing is expected to
    // make its documents folder there.
    const QString trabajo = QFileInfo(e->strBDEscrituraTRV()).absolutePath();
    const gid_t grupo = testsupport::gidGrupoCompartido();
    // A user id of -1 leaves the owner as it is, so only the group changes.
    ASSERT_EQ(::chown(QFile::encodeName(trabajo).constData(), uid_t(-1), grupo), 0);
    // 02770 gives owner and group full access and others none. The leading 2 is the setgid bit,
    // which makes new entries take the folder's group instead of their maker's.
    ASSERT_EQ(::chmod(QFile::encodeName(trabajo).constData(), 02770), 0);
    grabar(*e, l, QStringLiteral("Primera línea de las alegaciones"));
    m_ui->clear();
    QString pdf;
    ASSERT_TRUE(imprimir(*e, QStringLiteral("C"), true, &pdf)) << m_ui->boxTexts().join(u'|').toStdString();
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(trabajo + "/Inprimaketak").constData(), &st), 0);
    // A plain mkdir under the common umask of 022 would leave the group without write permission,
    // so this mode has to be set on purpose.
    EXPECT_EQ(st.st_mode & 07777, mode_t(02770));
    EXPECT_EQ(st.st_gid, grupo);
    ASSERT_EQ(::stat(QFile::encodeName(pdf).constData(), &st), 0);
    // Only the group's read and write bits are looked at; the other bits of the document are left
    // open.
    EXPECT_EQ(st.st_mode & 0060, mode_t(0060));
    PRINCIPAL::LiberarModulo();
}

// In a temporary folder all users share, where another user made the names
// "ZKQ" and "ZKQ-<user number>" first, a letter still prints into its PDF
// document, and what the other user made stays as it was.
TEST_F(AnexosImprimirEscrito, NombresTomadosPorOtroUsuarioEnLaCarpetaTemporal)
{
    const QString compartida = m_dir.file(QStringLiteral("tmp_compartida"));
    const QStringList plantadas = testsupport::nombresTomadosEnCarpetaCompartida(compartida, ::geteuid());
    ASSERT_FALSE(plantadas.isEmpty());
    const QByteArray tmpAnterior = qgetenv("TMPDIR");
    // Set before the module starts, so that whatever temporary names it makes are looked for in
    // the shared folder.
    qputenv("TMPDIR", QFile::encodeName(compartida));
    const Letra l = letras().first();
    std::unique_ptr<clsEscrito> e = l.crear();
    ASSERT_TRUE(arrancar(*e, l.lectura, QStringLiteral("C"))) << m_ui->boxTexts().join(u'|').toStdString();
    grabar(*e, l, QStringLiteral("Primera línea de las alegaciones"));
    m_ui->clear();
    QString pdf;
    // The result is kept and checked after TMPDIR has been put back, since a failed ASSERT at this
    // point would leave the test with the variable still changed.
    const bool visto = imprimir(*e, QStringLiteral("C"), true, &pdf);
    PRINCIPAL::LiberarModulo();
    qputenv("TMPDIR", tmpAnterior);
    EXPECT_TRUE(visto);
    EXPECT_EQ(m_ui->boxTexts(), impreso(QStringLiteral("C"), QString(), pdf));
    EXPECT_TRUE(ejecutar(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("PRIMERA LINEA")));
    QFile::remove(pdf);
    const auto contenido = [](const QString& c) {
        // Hidden and system entries are listed too, so a leftover starting with a dot would be
        // noticed.
        return QDir(c).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    };
    EXPECT_EQ(contenido(compartida), plantadas);
    // The list of names alone would miss something written inside one of the folders, so each must
    // also still be empty.
    for (const QString& n : plantadas) EXPECT_EQ(contenido(compartida + u'/' + n), QStringList()) << n.toStdString();
}

// A layout whose text list cannot hold a line (width 0) or spread its
// overflow (no lines a sheet) stops the letter with a message naming the
// list, instead of looping or dividing by zero; nothing is printed.
TEST_F(AnexosImprimirEscrito, UnaListaMalDefinidaDetieneElEscrito)
{
    const struct {
        const char* sql;
    } casos[] = {{"UPDATE MI_DEFIMP_CAMPOS SET NUM = 0 WHERE ID_DOCUMENTO = 'REQ' AND LST_TIPO = 'DETALLE'"},
                 {"UPDATE MI_DEFIMP_LISTAS SET ADI_NUM_LINEAS = 0 WHERE ID_DOCUMENTO = 'REQ'"}};
    const Letra l = letras().first();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        // The module's folder copied beside a program folder of its own.
        testsupport::TempDir programa;
        // The change goes into a copy of the program folder made anew for each case, so the
        // original definitions stay intact and the two faults do not add up.
        QDir().mkpath(programa.file(QStringLiteral("_AN/_WMF")));
        QFile::copy(rutaPrograma(QStringLiteral("_AN/ANR15.MDB")), programa.file(QStringLiteral("_AN/ANR15.MDB")));
        QFile::setPermissions(programa.file(QStringLiteral("_AN/ANR15.MDB")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        for (const QString& f : QDir(rutaPrograma(QStringLiteral("_AN/_WMF"))).entryList(QDir::Files))
            QFile::copy(rutaPrograma(QStringLiteral("_AN/_WMF/")) + f, programa.file(QStringLiteral("_AN/_WMF/")) + f);
        {
            platform::sql::Database db;
            ASSERT_TRUE(db.open(programa.file(QStringLiteral("_AN/ANR15.MDB")), platform::sql::OpenMode::Shared));
            // The block ends here, closing the connection before the module opens the changed
            // definitions.
            db.execScript(QString::fromLatin1(c.sql));
        }
        // The variable has to point to the copy before the letter is made and started, or the
        // original definitions would be read.
        qputenv("ZKQ_PROGRAM_DIR", programa.path().toLocal8Bit());
        std::unique_ptr<clsEscrito> e = l.crear();
        ASSERT_TRUE(arrancar(*e, l.lectura)) << m_ui->boxTexts().join(u'|').toStdString();
        // The first page takes 14 lines, so 40 are sure to overflow. Without an overflow the case
        // with no lines per sheet would not be reached.
        grabar(*e, l, lineas(40));
        m_ui->clear();
        const int antes = printengine::B_PRINTER::lngDocumentosTerminados();
        // The dialog still appears and is accepted, so the bad list is reported after the options
        // and not by the checks before them.
        EXPECT_TRUE(imprimir(*e, "C"));
        EXPECT_EQ(printengine::B_PRINTER::lngDocumentosTerminados(), antes);
        ASSERT_EQ(m_ui->boxes().size(), 1) << m_ui->boxTexts().join(u'|').toStdString();
        EXPECT_TRUE(m_ui->boxTexts().first().contains(QStringLiteral("'L1'"))) << m_ui->boxTexts().first().toStdString();
        PRINCIPAL::LiberarModulo();
        // The module is released and the variable set back before the pass ends, when programa
        // goes out of scope.
        qputenv("ZKQ_PROGRAM_DIR", QByteArray(ZKQ_BUILD_PROGRAM_DIR));
    }
}

} // namespace
} // namespace anexos::pruebas
