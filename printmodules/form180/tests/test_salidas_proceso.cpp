// A paper-or-PDF presentation as the main program runs it: KWP18015 as a
// process on a valid data file, its PDF checked by qpdf, pdfinfo and
// pdftotext, its PDF417 pages decoded by ZXingReader and expanded back to
// the declaration's data, its unit file compared field by field with the
// data file, and its error file read back.

#include "EntornoModulo.h"

#include "platform/DclCompression.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/TestFolders.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

using pruebas180::EntornoModulo;

namespace {

QByteArray ejecutar(const QString& programa, const QStringList& argumentos, int* estado = nullptr)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(120000);
    if (estado) *estado = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput();
}

QStringList textoPaginas(const QString& pdf)
{
    return QString::fromUtf8(
        ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}))
        .split(u'\f');
}

int paginas(const QString& pdf)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(QString::fromUtf8(ejecutar(QStringLiteral("pdfinfo"), {pdf})));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A declaration whose recipients bear names of three random words each,
// so its PDF417 data do not compress to one symbol.
QStringList declaracionVariada(
    const EntornoModulo& e, const QString& nif, const QString& referencia, int perceptores, quint32 semilla)
{
    QStringList l = e.declaracion(nif, referencia, perceptores);
    QRandomGenerator azar(semilla);
    for (int i = 2; i < l.size(); ++i) {
        QString nombre;
        for (int palabra = 0; palabra < 3; ++palabra) {
            if (palabra) nombre += u' ';
            for (int k = 0; k < 12; ++k) nombre += QChar(u'A' + azar.bounded(26));
        }
        l[i] = e.conCampo(l[i], QStringLiteral("NOMBRE_PERC"), nombre);
    }
    return l;
}

// A presenter and three declarations; the third has enough recipients to
// need several PDF417 symbols.
QStringList datos(const EntornoModulo& e, int perceptoresTercera)
{
    return e.presentador(3, 2 + perceptoresTercera) + e.declaracion("22222222J", "REF0000000001", 1)
        + e.declaracion("44444444A", "REF0000000002", 1)
        + declaracionVariada(e, "55555555K", "REF0000000003", perceptoresTercera, 180);
}

// The page codes of the PDF in page order.
QStringList codigosPaginas(const QStringList& texto)
{
    QStringList r;
    for (const QString& t : texto) {
        const auto m = QRegularExpression(QStringLiteral("(IMPRESO|INPRIMAKIA) (180\\d\\d)")).match(t);
        if (m.hasMatch()) r << m.captured(2);
    }
    return r;
}

// The Macro PDF417 segments of one page, read symbol by symbol: the page
// is rendered, and each symbol place is cropped and decoded on its own.
// Segments by their index in the macro. `ys`: the bands' tops in twips of
// the sheet, less 200; `alto`: their height.
void segmentosPagina(const QString& pdf, int pagina, const QString& carpeta, QMap<int, QByteArray>& r,
    // The symbol places of the fixture's pages: three bands one under the
    // other (the page is drawn some 400 twips in from its edge).
    const QList<int>& ys = {0, 5500, 11000}, int alto = 5450)
{
    const double ppp = 200.0 / 1440.0;
    for (int fila = 0; fila < ys.size(); ++fila) {
        const QString base = QStringLiteral("%1/p%2_%3").arg(carpeta).arg(pagina).arg(fila);
        ejecutar(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-f"), QString::number(pagina),
                QStringLiteral("-l"), QString::number(pagina), QStringLiteral("-x"), QStringLiteral("0"),
                QStringLiteral("-y"), QString::number(int((ys[fila] + 200) * ppp)), QStringLiteral("-W"),
                QString::number(int(11906 * ppp)), QStringLiteral("-H"), QString::number(int(alto * ppp)),
                QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base});
        const QString png = base + QStringLiteral(".png");
        const QString informe = QString::fromUtf8(
            ejecutar(QStringLiteral("ZXingReader"), {QStringLiteral("-format"), QStringLiteral("PDF417"), png}));
        const auto m = QRegularExpression(QStringLiteral("Structured Append: symbol (\\d+) of (\\d+)")).match(informe);
        if (!m.hasMatch()) continue;
        EXPECT_FALSE(r.contains(m.captured(1).toInt())) << "symbol printed twice";
        r[m.captured(1).toInt()] = ejecutar(QStringLiteral("ZXingReader"),
            {QStringLiteral("-bytes"), QStringLiteral("-format"), QStringLiteral("PDF417"), png});
    }
}

// The symbol bands of the shipped layout's PDF417 pages: the slots' tops
// on the sheet (the PDF road puts a picture's top 2.8 mm above its field's
// PY, twip y at y·277/15755 + 9 mm), a band from just above each symbol to
// just above the next (5420 twips high).
QList<int> bandasDelPrograma()
{
    QList<int> ys;
    for (int py : {150, 5600, 11050}) ys << int((py * 277.0 / 15755.0 + 9.0 - 2.8) * 1440.0 / 25.4) - 60 - 200;
    return ys;
}

// The records of a symbol sequence: its segments joined in order, expanded,
// past the control record, read by the layout's own reader. Empty, with a
// failure, when a step fails.
QJsonArray registrosSimbolos(const EntornoModulo& e, const QMap<int, QByteArray>& segmentos)
{
    QByteArray unido;
    for (int i = 1; i <= segmentos.size(); ++i) {
        EXPECT_TRUE(segmentos.contains(i)) << "segment " << i;
        unido += segmentos.value(i);
    }
    QByteArray expandido;
    EXPECT_EQ(platform::dcl::explode(unido, expandido), 0);
    EXPECT_TRUE(expandido.startsWith("ZKQCODIGO"));
    const QString fichero = e.fichero(QStringLiteral("pdf417.txt"));
    EXPECT_TRUE(testsupport::writeBytes(fichero, expandido.mid(100)));
    int estado = -1;
    const QByteArray json = ejecutar(QStringLiteral("python3"),
        {QStringLiteral(ZKQ_TEST_DATA "/comprobar_pdf417.py"), e.rutaBase(), fichero}, &estado);
    EXPECT_EQ(estado, 0) << json.toStdString();
    return estado == 0 ? QJsonDocument::fromJson(json).array() : QJsonArray();
}

} // namespace

// A PDF run in each language: one administration copy and one for the
// interested party, the unit written to its folder, "098" at the end.
TEST(SalidasProceso, PresentacionEnPdfYEnLaUnidad)
{
    for (const char* lengua : {"C", "E"}) {
        SCOPED_TRACE(lengua);
        EntornoModulo e;
        const int muchos = 60;
        const QStringList lineas = datos(e, muchos);
        e.escribirDatos(lineas);
        const QString pdf = e.fichero(QStringLiteral("salida.pdf"));
        e.escribirParametros({{"FicheroPDF", pdf}, {"COPIASADMINISTRACION", "1"}, {"COPIASINTERESADO", "1"},
            {"IDIOMA", QString::fromLatin1(lengua)}});
        ASSERT_EQ(e.ejecutar(), 0) << e.salida().toStdString() << e.codigos().join(",").toStdString();
        const auto errores = e.errores();
        ASSERT_FALSE(errores.isEmpty());
        EXPECT_EQ(errores.last().codigo, QStringLiteral("098"));
        EXPECT_EQ(errores.last().numero, 3);

        // The PDF: presenter, three declarations with their PDF417 pages,
        // the label; then the interested party's presenter and three
        // declarations.
        int estado = -1;
        ejecutar(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &estado);
        EXPECT_EQ(estado, 0);
        const QStringList texto = textoPaginas(pdf);
        const QStringList codigos = codigosPaginas(texto);
        EXPECT_EQ(paginas(pdf), codigos.size());
        const QString orden = codigos.join(u' ');
        const auto m = QRegularExpression(QStringLiteral("^18001 18002 18003 18002 18003 18002 18003( 18006( "
                                                         "18007)?)? 18004 18001 18002 18002 18002$"))
                           .match(orden);
        ASSERT_TRUE(m.hasMatch()) << orden.toStdString();
        const QString marca =
            QString::fromLatin1(lengua) == u'C' ? QStringLiteral("IMPRESO") : QStringLiteral("INPRIMAKIA");
        for (const QString& t : texto.mid(0, codigos.size()))
            EXPECT_TRUE(t.contains(marca)) << t.left(100).toStdString();
        EXPECT_TRUE(texto[0].contains("11111111H"));
        EXPECT_TRUE(texto[0].contains("ZUBIRI ETXEBERRIA JON"));
        EXPECT_TRUE(texto[1].contains("22222222J"));
        EXPECT_TRUE(texto[1].contains("ARRIAGA LANDA MIREN"));
        EXPECT_TRUE(texto[3].contains("44444444A"));
        EXPECT_TRUE(texto[5].contains("55555555K"));
        EXPECT_TRUE(texto[5].contains(QString::number(muchos))); // its stated recipients
        const int etiqueta = codigos.indexOf(QStringLiteral("18004"));
        // The label: collective, records = recipients + declarations + 1.
        EXPECT_TRUE(texto[etiqueta].contains("Taldekakoa / Colectiva"));
        EXPECT_TRUE(texto[etiqueta].contains(QString::number(2 + muchos + 3 + 1)));
        EXPECT_TRUE(texto[etiqueta].contains("11111111H"));
        EXPECT_TRUE(texto[etiqueta + 1].contains("11111111H"));

        // Each declaration's symbols give back the control record and the
        // declaration's PDF417 data; the third needs several.
        QList<QList<int>> paginasSimbolos; // PDF page numbers (1-based) per declaration
        for (int i = 0; i < etiqueta; ++i) {
            if (codigos[i] == QLatin1String("18002")) paginasSimbolos.append(QList<int>());
            if (codigos[i] == QLatin1String("18003") || codigos[i] == QLatin1String("18006")
                || codigos[i] == QLatin1String("18007"))
                paginasSimbolos.last().append(i + 1);
        }
        ASSERT_EQ(paginasSimbolos.size(), 3);
        for (int d = 0; d < 3; ++d) {
            SCOPED_TRACE(d);
            QMap<int, QByteArray> segmentos;
            for (int pagina : paginasSimbolos[d]) segmentosPagina(pdf, pagina, e.fichero(QString()), segmentos);
            ASSERT_FALSE(segmentos.isEmpty());
            if (d == 2) {
                EXPECT_GT(segmentos.size(), 1);
            }
            QByteArray unido;
            for (int i = 1; i <= segmentos.size(); ++i) {
                ASSERT_TRUE(segmentos.contains(i)) << "segment " << i;
                unido += segmentos[i];
            }
            QByteArray expandido;
            ASSERT_EQ(platform::dcl::explode(unido, expandido), 0);
            ASSERT_GT(expandido.size(), 100);
            EXPECT_TRUE(expandido.startsWith("ZKQCODIGO"));
            const QString fichero = e.fichero(QStringLiteral("pdf417_%1.txt").arg(d));
            ASSERT_TRUE(testsupport::writeBytes(fichero, expandido.mid(100)));
            const QByteArray json = ejecutar(QStringLiteral("python3"),
                {QStringLiteral(ZKQ_TEST_DATA "/comprobar_pdf417.py"), e.rutaBase(), fichero}, &estado);
            ASSERT_EQ(estado, 0) << json.toStdString();
            const QJsonArray registros = QJsonDocument::fromJson(json).array();
            const int perceptores = d == 2 ? muchos : 1;
            ASSERT_EQ(registros.size(), 1 + perceptores);
            const QString nif = d == 0 ? "22222222J" : d == 1 ? "44444444A" : "55555555K";
            EXPECT_EQ(registros[0].toObject()["TIPO_REG"].toString(), "1");
            EXPECT_EQ(registros[0].toObject()["NIF_DECLARANTE"].toString(), nif);
            EXPECT_EQ(registros[0].toObject()["NIF_PRESENTADOR"].toString(), "11111111H");
            // The declarant's base, as its cover prints it.
            EXPECT_EQ(registros[0].toObject()["SIGNO_BASE"].toString(), " ");
            EXPECT_EQ(registros[0].toObject()["BASE_RETENCIONES"].toString(),
                QStringLiteral("%1").arg(qint64(perceptores) * 100000, 15, 10, QLatin1Char('0')));
            // Every recipient line in data-file order, with its own name.
            const int primera = d == 0 ? 5 : d == 1 ? 8 : 11; // line of its first "2" in the data file
            for (int k = 0; k < perceptores; ++k) {
                const QJsonObject r = registros[1 + k].toObject();
                EXPECT_EQ(r["TIPO_REG"].toString(), "2");
                EXPECT_EQ(r["NIF_PERCEPTOR"].toString(), "33333333P");
                EXPECT_EQ(r["NIF_DECLARANTE"].toString(), nif);
                EXPECT_TRUE(lineas[primera - 1 + k].contains(r["NOMBRE_PERCEPTOR"].toString().trimmed())) << k;
            }
        }

        // The unit file: the data file less its "6" and "8" lines, with only
        // the fields the module stamps changed.
        const QString unidad = e.carpetaUnidad() + QStringLiteral("/RTTRV2015.TXT");
        ASSERT_TRUE(QFileInfo::exists(unidad));
        const QByteArray json = ejecutar(QStringLiteral("python3"),
            {QStringLiteral(ZKQ_TEST_DATA "/comparar_soporte.py"), e.rutaBase(), e.ficheroDatos(), unidad}, &estado);
        ASSERT_EQ(estado, 0) << json.toStdString();
        const QJsonObject r = QJsonDocument::fromJson(json).object();
        EXPECT_EQ(r["tipos"].toString(), r["esperados"].toString());
        EXPECT_EQ(r["tipos"].toString().size(), 1 + 3 + 2 + muchos);
        const QJsonObject cambios = r["cambios"].toObject();
        EXPECT_EQ(
            cambios["0"].toVariant().toStringList(), (QStringList{"ORIG_FICH_PRES", "SELLO_PRES", "SOPORTE_PRES"}));
        EXPECT_EQ(
            cambios["1"].toVariant().toStringList(), (QStringList{"ORIG_FICH_DECL", "SELLO_DECL", "SOPORTE_DECL"}));
        EXPECT_EQ(cambios["2"].toVariant().toStringList(), QStringList{"EJERDEV"});
    }
}

// A unit folder that cannot take the file: a serious record that says
// which, a non-zero exit, and the run's last line is "099", so the main
// program marks nothing.
TEST(SalidasProceso, SalidaFallidaNoPresentaNada)
{
    EntornoModulo e;
    e.escribirDatos(datos(e, 1));
    const QString pdf = e.fichero(QStringLiteral("salida.pdf"));
    e.escribirParametros({{"FicheroPDF", pdf}, {"COPIASADMINISTRACION", "1"}});
    QFile::setPermissions(e.carpetaUnidad(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_NE(e.ejecutar(), 0);
    QFile::setPermissions(e.carpetaUnidad(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList codigos = e.codigos();
    EXPECT_TRUE(codigos.contains("997 GRV")) << codigos.join(",").toStdString();
    EXPECT_TRUE(codigos.contains("992 GRV"));
    EXPECT_EQ(codigos.last(), "099 MEN");
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

// A declaration whose data need more symbols than eight: its administration
// copy goes without PDF417 pages, a warning names it and says how to present
// it, and the run succeeds with every other declaration's symbols.
TEST(SalidasProceso, DemasiadosSimbolosSinPaginaPDF417YConAviso)
{
    EntornoModulo e;
    e.escribirDatos(datos(e, 260));
    const QString pdf = e.fichero(QStringLiteral("salida.pdf"));
    e.escribirParametros({{"FicheroPDF", pdf}, {"COPIASADMINISTRACION", "1"}, {"COPIASINTERESADO", "1"}});
    ASSERT_EQ(e.ejecutar(), 0) << e.codigos().join(",").toStdString();
    const QStringList codigos = e.codigos();
    EXPECT_FALSE(codigos.join(u',').contains("GRV")) << codigos.join(",").toStdString();
    EXPECT_EQ(codigos.last(), "098 MEN");
    bool nombrada = false;
    for (const auto& r : e.errores())
        if (r.codigo == QLatin1String("996") && r.tipo == QLatin1String("AVI")
            && r.referencia == QLatin1String("REF0000000003") && r.descripcion.contains("55555555K")
            && r.descripcion.contains("Internet"))
            nombrada = true;
    EXPECT_TRUE(nombrada);
    int estado = -1;
    ejecutar(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &estado);
    EXPECT_EQ(estado, 0);
    // The first two declarations keep their symbol page; the third has none.
    const QString orden = codigosPaginas(textoPaginas(pdf)).join(u' ');
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^18001 18002 18003 18002 18003 18002( 18002)* 18004 18001"))
                    .match(orden)
                    .hasMatch())
        << orden.toStdString();
}

// The layout the program ships, in each language: every page in the run's
// language, the presenter's and each declarant's data on their pages, the
// label, and "098".
TEST(SalidasProceso, ImpresosDelProgramaEnCadaIdioma)
{
    for (const char* lengua : {"C", "E"}) {
        SCOPED_TRACE(lengua);
        EntornoModulo e(true);
        e.escribirDatos(e.presentacionMinima(2));
        const QString pdf = e.fichero(QStringLiteral("salida.pdf"));
        e.escribirParametros({{"FicheroPDF", pdf},
                              {"COPIASADMINISTRACION", "1"},
                              {"COPIASINTERESADO", "1"},
                              {"IDIOMA", QString::fromLatin1(lengua)}});
        ASSERT_EQ(e.ejecutar(), 0) << e.salida().toStdString() << e.codigos().join(",").toStdString();
        EXPECT_EQ(e.codigos().last(), QStringLiteral("098 MEN"));
        int estado = -1;
        ejecutar(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &estado);
        EXPECT_EQ(estado, 0);
        // Administration: presenter, two declarants, their PDF417 pages, the
        // label; interested party: presenter and two declarants.
        const QStringList texto = textoPaginas(pdf);
        ASSERT_EQ(paginas(pdf), 1 + 2 + 2 + 1 + 1 + 2);
        const QString idioma = QString::fromLatin1(lengua) == u'C' ? QStringLiteral("Resumen anual")
                                                                  : QStringLiteral("Urteko laburpena");
        for (int i = 0; i < 9; ++i) EXPECT_TRUE(texto[i].contains(idioma)) << i;
        EXPECT_TRUE(texto[0].contains("11111111H"));
        EXPECT_TRUE(texto[0].contains("ZUBIRI ETXEBERRIA JON"));
        const QString todo = texto.join(u'\f');
        for (const char* nif : {"22222222J", "44444444A", "33333333P"}) EXPECT_TRUE(todo.contains(nif)) << nif;
        EXPECT_TRUE(todo.contains("Taldekakoa / Colectiva"));
        EXPECT_TRUE(texto[6].contains("11111111H"));
        EXPECT_TRUE(QFileInfo::exists(e.carpetaUnidad() + QStringLiteral("/RTTRV2015.TXT")));
        // The covers' base box in units (two recipients of 1.000,00 each),
        // not the hundredths the declarant's record carries.
        EXPECT_GE(todo.count(QStringLiteral("2.000,00")), 4);
        EXPECT_FALSE(todo.contains("200.000,00"));
        // Each template page is imported once into the document, however
        // many pages draw it: fewer page backgrounds than pages.
        const QString qdf = e.fichero(QStringLiteral("salida.qdf"));
        ejecutar(QStringLiteral("qpdf"),
            {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf, qdf});
        QFile f(qdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray contenido = f.readAll();
        const qsizetype fondos = contenido.count("/Subtype /Form");
        EXPECT_GT(fondos, 0);
        EXPECT_LT(fondos, 9) << fondos;
    }
}

// The shipped layout's PDF417 pages: a declaration of more than three
// symbols (followed by one of a single symbol) goes on to the further PDF pages, three symbols to a page one
// under the other, and every symbol reads back on its own.
TEST(SalidasProceso, SimbolosEnLasPaginasDelPrograma)
{
    EntornoModulo e(true);
    const int perceptores = 150;
    e.escribirDatos(
        e.presentador(2, perceptores + 1) + declaracionVariada(e, "55555555K", "REF0000000003", perceptores, 180)
        + e.declaracion("22222222J", "REF0000000001", 1));
    const QString pdf = e.fichero(QStringLiteral("salida.pdf"));
    e.escribirParametros({{"FicheroPDF", pdf}, {"COPIASADMINISTRACION", "1"}, {"IDIOMA", "C"}});
    ASSERT_EQ(e.ejecutar(), 0) << e.salida().toStdString() << e.codigos().join(",").toStdString();
    const QStringList texto = textoPaginas(pdf);
    QList<int> paginasSimbolos;
    for (int i = 0; i < texto.size(); ++i)
        if (texto[i].contains(QStringLiteral("Códigos PDF417 de la declaración"))) paginasSimbolos << i + 1;
    // The first declaration's pages; the second's one symbol on the last.
    ASSERT_GE(paginasSimbolos.size(), 3) << e.codigos().join(",").toStdString();
    paginasSimbolos.removeLast();

    QMap<int, QByteArray> segmentos;
    for (int pagina : paginasSimbolos)
        segmentosPagina(pdf, pagina, e.fichero(QString()), segmentos, bandasDelPrograma(), 5420);
    ASSERT_GE(segmentos.size(), 4);
    EXPECT_EQ(paginasSimbolos.size(), (segmentos.size() + 2) / 3);
    EXPECT_EQ(registrosSimbolos(e, segmentos).size(), 1 + perceptores);
}

// A declaration whose base is negative: its recipient's line shows the
// sign in its box and the amount without it, and the PDF417 symbol carries
// the same sign and amount for the declarant and the recipient.
TEST(SalidasProceso, BaseNegativaConSuSignoUnaVez)
{
    EntornoModulo e(true);
    // An individual presentation: the declaration alone.
    QStringList lineas = e.declaracion("22222222J", "REF0000000001", 1);
    // A negative base withholds nothing.
    const QList<std::tuple<int, const char*, const char*>> cambios = {{0, "IMP_RESUMEN_01", "0"},
        {0, "IMP_RESUMEN_TOTAL", "0"}, {1, "SIGNO_IMPORTEBASE_DECL", "N"}, {1, "RETENCIONES_DECL", "0"},
        {2, "SIGNO_BASERET_PERC", "N"}, {2, "PORCRET_PERC", "0"}, {2, "RETINGR_PERC", "0"}};
    for (const auto& [linea, campo, valor] : cambios)
        lineas[linea] = e.conCampo(lineas[linea], QString::fromLatin1(campo), QString::fromLatin1(valor));
    e.escribirDatos(lineas);
    const QString pdf = e.fichero(QStringLiteral("salida.pdf"));
    e.escribirParametros({{"FicheroPDF", pdf}, {"COPIASADMINISTRACION", "1"}, {"COPIASINTERESADO", "1"}});
    ASSERT_EQ(e.ejecutar(), 0) << e.codigos().join(",").toStdString();
    ASSERT_EQ(e.codigos().last(), QStringLiteral("098 MEN")) << e.codigos().join(",").toStdString();
    const QStringList texto = textoPaginas(pdf);
    const QString todo = texto.join(u'\f');
    EXPECT_TRUE(todo.contains(QStringLiteral("1.000,00")));
    EXPECT_FALSE(todo.contains(QStringLiteral("-1.000,00"))) << todo.toStdString();

    // The symbol page of the administration copy.
    int pagina = -1;
    for (int i = 0; i < texto.size() && pagina < 0; ++i)
        if (texto[i].contains(QStringLiteral("Códigos PDF417 de la declaración"))) pagina = i + 1;
    ASSERT_GT(pagina, 0);
    QMap<int, QByteArray> segmentos;
    segmentosPagina(pdf, pagina, e.fichero(QString()), segmentos, bandasDelPrograma(), 5420);
    ASSERT_EQ(segmentos.size(), 1);
    const QJsonArray registros = registrosSimbolos(e, segmentos);
    ASSERT_EQ(registros.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(registros[i].toObject()["SIGNO_BASE"].toString(), "N") << i;
        EXPECT_EQ(registros[i].toObject()["BASE_RETENCIONES"].toString().toLongLong(), 100000) << i;
    }
}

// An Internet run whose presenter's address is longer than one line of its
// box: the data the Internet file carries are the data file's, and the
// printed pages it carries, drawn into a PDF, show the address whole on two
// lines of its box, broken at a blank.
TEST(SalidasProceso, DomicilioLargoEnteroEnLasPaginasDelFicheroInternet)
{
    EntornoModulo e(true);
    QStringList lineas = e.presentacionMinima(1);
    const QString via = QStringLiteral("AAINICIO KALE NAGUSIA ETA ZELVORAKO ENPARANTZA ZAH");
    const QString municipio = QStringLiteral("ZELVORA GOIKOA ETA BEHEKOA FIN");
    ASSERT_EQ(via.size(), 50);
    ASSERT_EQ(municipio.size(), 30);
    const QList<std::pair<const char*, QString>> campos = {{"VIA_PRES", via}, {"NUMERO_PRES", "1234"},
        {"LETRA_PRES", "B"}, {"ESCALERA_PRES", "2"}, {"PISO_PRES", "3"}, {"MANO_PRES", "IZ"},
        {"MUNICIPIO_PRES", municipio}};
    for (const auto& [campo, valor] : campos) lineas[0] = e.conCampo(lineas[0], QString::fromLatin1(campo), valor);
    // 98 characters, then the postcode and province on the second line.
    const QString primera = QStringLiteral("CL ") + via + QStringLiteral(" 1234 B 2 3 IZ ") + municipio;
    const QString segunda = QStringLiteral("48001 ZELVORA");
    e.escribirDatos(lineas);
    const QString envio = e.fichero(QStringLiteral("envio.180"));
    e.escribirParametros({{"FICHEROINTERNET", envio}, {"FicheroPDF", e.fichero(QStringLiteral("hoja.pdf"))}});
    ASSERT_EQ(e.ejecutar(), 0) << e.codigos().join(",").toStdString();
    ASSERT_EQ(e.codigos().last(), QStringLiteral("098 MEN")) << e.codigos().join(",").toStdString();

    int estado = -1;
    const QJsonObject r = QJsonDocument::fromJson(ejecutar(QStringLiteral("python3"),
        {QStringLiteral(ZKQ_COMPROBAR_INTERNET), envio, QStringLiteral("ZKQ SELLO FICHEROS XML"), e.rutaBase(),
         e.ficheroDatos()}, &estado)).object();
    ASSERT_EQ(estado, 0);
    EXPECT_EQ(r["hash"].toString(), r["digest"].toString());
    EXPECT_EQ(r["mismatches"].toArray(), QJsonArray()) << QJsonDocument(r["mismatches"].toArray()).toJson().toStdString();
    EXPECT_EQ(r["impresos"].toInt(), 3);

    // The printed pages as one print file (one document record), drawn on
    // the module's templates.
    QStringList registros;
    for (const QString& l : r["impresos_texto"].toString().split(u'\n'))
        if (!l.startsWith(QStringLiteral("DOC")) || registros.isEmpty()) registros << l;
    const QString impresos = e.fichero(QStringLiteral("impresos.txt"));
    ASSERT_TRUE(testsupport::writeBytes(impresos, platform::encode(registros.join(QStringLiteral("\r\n")) + "\r\n")));
    platform::ScopedRecordingUi ui;
    platform::sql::Database db;
    ASSERT_TRUE(db.open(e.rutaBase(), platform::sql::OpenMode::ReadOnly));
    printengine::ClsProcesadorImpresion pi;
    ASSERT_TRUE(pi.booIniciar(db, QStringLiteral("C"), QStringLiteral("180"), e.carpetaModulo() + QStringLiteral("/_WMF"),
                              QStringLiteral("KWP18015"), 1, 0, 0));
    const QString pdf = e.fichero(QStringLiteral("paginas.pdf"));
    printengine::clsDocPDF documento;
    documento.AsignarNombreFichero(pdf);
    ASSERT_TRUE(pi.booIniciarDocumentoPDF(documento, QStringLiteral("KW15")));
    ASSERT_TRUE(pi.booImprimirPDF_DocFichero(impresos, &documento, QString(), QString(), false));
    ASSERT_TRUE(documento.booGenerarDocumentoPDF(false));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    // The two declarants' pages (the presenter's own entry leaves the
    // presenter's boxes blank): the line with the start, then the rest.
    const QStringList texto = textoPaginas(pdf);
    ASSERT_GE(texto.size(), 3);
    for (int p = 1; p < 3; ++p) {
        const QStringList filas = texto[p].split(u'\n');
        int inicio = -1;
        for (int i = 0; i < filas.size() && inicio < 0; ++i)
            if (filas[i].contains(QStringLiteral("AAINICIO"))) inicio = i;
        ASSERT_GE(inicio, 0) << texto[p].toStdString();
        ASSERT_LT(inicio + 1, filas.size());
        EXPECT_EQ(filas[inicio].trimmed(), primera) << texto[p].toStdString();
        EXPECT_EQ(filas[inicio + 1].trimmed(), segunda) << texto[p].toStdString();
    }
}
