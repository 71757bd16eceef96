// The printed copies of a form-115 return and the layout of document "115":
// copy counts of the real KWP11516 program read back from its PDF, the
// printer road's jobs and a declined preview in the test's own process, and
// every page of the layout printed with a full value set, each value found
// inside its box by pdftotext; the slip's barcodes read from the printed
// page by ZXingReader.

#include "Proceso115Prueba.h"

#include "form115/Modulo115.h"
#include "form115/Principal115.h"

#include "platform/Folders.h"
#include "platform/RecordingUi.h"
#include "printengine/B_PRINTER.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/F_PREVIEW.h"
#include "shared/Principal.h"
#include "shared/tests/PaginasPdf.h"

#include <QApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

using common::Coleccion;
using prueba115::Declaracion;
namespace pdf = paginaspdf;

namespace {

QString fondo(const QString& nombre)
{
    return platform::joinPath(platform::programFolder(), QStringLiteral("MI115/_WMF/") + nombre);
}

// The run's print engine on document "115", as the module starts it.
bool iniciarMotor(printengine::ClsProcesadorImpresion& pi, platform::sql::Database& db, const QString& idioma)
{
    return pi.booIniciar(db, idioma, QStringLiteral("115"),
                         platform::joinPath(platform::programFolder(), QStringLiteral("MI115/_WMF")),
                         QStringLiteral("KWP11516"), 1, 0, 0);
}

} // namespace

// Copies on the PDF road of the real program (offscreen: nobody at the
// screen). One copy is the return and its slip (two pages).
TEST(Copias115, NumeroDeCopiasEnElDocumentoPDF)
{
    struct Caso {
        const char* nombre;
        QMap<QString, QString> parametros;
        int paginas; // -1: no document
        QStringList hallazgos;
        int estado = 0;
    };
    const QStringList bien = {"094/MEN/0", "098/MEN/1", "102/MEN/0"};
    const QList<Caso> casos = {
        {"administration only", {{"COPIASADMINISTRACION", "1"}}, 2, bien},
        {"COP_ADM 3 makes one copy", {{"COPIASADMINISTRACION", "3"}}, 2, bien},
        {"two interested-party copies", {{"COPIASINTERESADO", "2"}}, 4, bien},
        {"both", {{"COPIASADMINISTRACION", "1"}, {"COPIASINTERESADO", "2"}}, 6, bien},
        {"no copy asked for", {}, -1, bien},
        {"PDF never previews", {{"COPIASADMINISTRACION", "1"}, {"COPIASINTERESADO", "1"}, {"PREVISUALIZAR", "X"}}, 4, bien},
        // A count that is not a number is refused when the run starts.
        {"COP_INT not a number: nothing at all", {{"COPIASADMINISTRACION", "1"}, {"COPIASINTERESADO", "abc"}}, -1,
         {"103/GRV/0"}, 2},
        {"COP_ADM empty counts as 0", {{"COPIASADMINISTRACION", ""}, {"COPIASINTERESADO", "1"}}, 2, bien},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        prueba115::Modulo115 m;
        m.escribirDatos(m.registros(Declaracion()));
        QMap<QString, QString> parametros = c.parametros;
        parametros.insert("FicheroPDF", m.fichero("COPIAS.PDF"));
        m.escribirParametros(parametros);
        EXPECT_EQ(m.ejecutar(), c.estado) << m.salida().toStdString();
        EXPECT_EQ(m.resumen(), c.hallazgos);
        EXPECT_EQ(pdf::paginas(m.fichero("COPIAS.PDF")), c.paginas);
        // Whatever was printed, the run's scratch files are gone.
        EXPECT_EQ(m.temporalesNuevos(), QStringList());
    }
}

// The printer road in the test's own process: its output goes to a file,
// and each finished job is counted.
class Copias115EnProceso : public ::testing::Test {
protected:
    platform::ScopedRecordingUi ui;
    prueba115::Modulo115 m;
    void TearDown() override
    {
        printengine::B_PRINTER::EstablecerFicheroSalida(QString());
        printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
        pmshared::Principal::EstablecerHayPantalla(std::nullopt);
    }
    // Runs the module on one return; the jobs the printer finished.
    int32_t imprimir(const QMap<QString, QString>& parametros, const QString& salida)
    {
        m.escribirDatos(m.registros(Declaracion()));
        QMap<QString, QString> p = parametros;
        p.insert("IMPRESORA", "LASER-1");
        m.escribirParametros(p);
        printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{"LASER-1"});
        printengine::B_PRINTER::EstablecerFicheroSalida(salida);
        const int32_t antes = printengine::B_PRINTER::lngDocumentosTerminados();
        EXPECT_EQ(form115::Main(m.parametros()), 0);
        const int32_t trabajos = printengine::B_PRINTER::lngDocumentosTerminados() - antes;
        printengine::B_PRINTER::EstablecerFicheroSalida(QString());
        return trabajos;
    }
};

// "SOLO_UN_DOC" = "X" in any case makes the return's copies one job; without
// it every copy ends its own (the printer's file holds the last job).
TEST_F(Copias115EnProceso, UnTrabajoOUnoPorCopia)
{
    struct Caso {
        const char* soloUnDoc;
        int trabajos;
        int paginasUltimoTrabajo;
    };
    for (const Caso& c : {Caso{"X", 1, 6}, Caso{"x", 1, 6}, Caso{"N", 3, 2}}) {
        SCOPED_TRACE(c.soloUnDoc);
        const QString salida = m.fichero(QStringLiteral("IMPRESORA_%1.PDF").arg(c.trabajos));
        EXPECT_EQ(imprimir({{"COPIASADMINISTRACION", "1"}, {"COPIASINTERESADO", "2"}, {"SOLO_UN_DOC", c.soloUnDoc}}, salida),
                  c.trabajos);
        EXPECT_EQ(pdf::paginas(salida), c.paginasUltimoTrabajo);
        EXPECT_EQ(m.resumen(), QStringList({"094/MEN/0", "098/MEN/1", "102/MEN/0"}));
    }
}

// The user closes the administration's preview without printing: no copy
// of the return is printed, the interested party's neither; it is no
// failure. Without an administration copy the interested party's copy is
// printed without a preview. With nobody at the screen the preview is
// skipped, noted in the error file, and the copies go out.
TEST_F(Copias115EnProceso, VistaPreviaRechazadaNoImprimeNinguna)
{
    int vistas = 0;
    std::function<void()> cerrar = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = dynamic_cast<printengine::F_PREVIEW*>(w); v && v->booActivo) {
                ++vistas;
                v->close();
                return;
            }
        QTimer::singleShot(50, cerrar);
    };

    pmshared::Principal::EstablecerHayPantalla(true);
    QTimer::singleShot(50, cerrar);
    const QString rechazada = m.fichero("RECHAZADA.PDF");
    EXPECT_EQ(imprimir({{"COPIASADMINISTRACION", "1"}, {"COPIASINTERESADO", "2"}, {"PREVISUALIZAR", "x"}}, rechazada), 0);
    EXPECT_EQ(vistas, 1);
    EXPECT_FALSE(QFile::exists(rechazada));
    EXPECT_EQ(m.resumen(), QStringList({"094/MEN/0", "098/MEN/1", "102/MEN/0"}));

    const QString sinAdministracion = m.fichero("SIN_ADMINISTRACION.PDF");
    EXPECT_EQ(imprimir({{"COPIASINTERESADO", "1"}, {"PREVISUALIZAR", "X"}}, sinAdministracion), 1);
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(pdf::paginas(sinAdministracion), 2);

    pmshared::Principal::EstablecerHayPantalla(false);
    const QString desatendida = m.fichero("DESATENDIDA.PDF");
    EXPECT_EQ(imprimir({{"COPIASADMINISTRACION", "1"}, {"COPIASINTERESADO", "1"}, {"PREVISUALIZAR", "X"}}, desatendida), 2);
    EXPECT_EQ(vistas, 1);
    EXPECT_EQ(m.resumen(), QStringList({"094/MEN/0", "178/AVI/1", "098/MEN/1", "102/MEN/0"}));
}

// One copy's pages by its marks: the administration's carry the PDF417
// symbol, which is gone afterwards; an Internet run's interested-party copy
// is the Internet page only; a printed run's is the return and its slip.
TEST(Copias115, PaginasDeCadaCopiaPorSusMarcas)
{
    platform::ScopedRecordingUi ui;
    prueba115::Proceso p;
    ASSERT_TRUE(p.conMotor());
    printengine::ClsProcesadorImpresion& motor = p.motor;
    QStringList registros = p.m.registros(Declaracion());
    Coleccion valores;
    ASSERT_TRUE(p.mi.booProcesarDeclaracion(registros, valores, "REF0000001", p.progreso, p.pdf));

    struct Caso {
        const char* nombre;
        bool administracion;
        bool internet;
        int paginas;
        bool simbolo;
    };
    for (const Caso& c : {Caso{"administration", true, false, 2, true}, Caso{"interested party", false, false, 2, false},
                          Caso{"Internet", false, true, 1, false}}) {
        SCOPED_TRACE(c.nombre);
        // A symbol of its own for each copy.
        QStringList bitmaps;
        Coleccion colPDF;
        ASSERT_TRUE(p.mi.booObtenerFicheroPDF(valores, false, true, colPDF));
        const QString simbolo = p.valor<QString>(valores, "OTROS", "PDF_BMP_01");
        ASSERT_TRUE(QFileInfo::exists(simbolo));
        ASSERT_TRUE(p.mi.booObtenerCodigosBarras(valores, bitmaps));
        auto copia = motor.objProcesadorImpresion_ModoFichero(c.administracion ? "A" : "I", "REF0000001", true, QString(), nullptr);
        ASSERT_TRUE(copia);
        bool internet = c.internet;
        ASSERT_TRUE(p.mi.booImprInteresadoAdministracion(c.administracion, valores, "REF0000001", p.progreso, *copia, internet));
        copia->FinalizarDocumento();
        EXPECT_FALSE(QFileInfo::exists(simbolo));
        EXPECT_EQ(p.valor<QString>(valores, "OTROS", "PDF_BMP_01"), "");

        printengine::clsDocPDF documento;
        ASSERT_TRUE(motor.booIniciarDocumentoPDF(documento, "KWP11516"));
        const QString fichero = p.m.fichero(QStringLiteral("%1.PDF").arg(c.nombre));
        documento.AsignarNombreFichero(fichero);
        ASSERT_TRUE(copia->booImprimirPDF_DocFichero(copia->strFicheroDOC(), &documento, QString(), QString(), false));
        ASSERT_TRUE(documento.booGenerarDocumentoPDF(false));
        EXPECT_EQ(pdf::paginas(fichero), c.paginas);
        const QString lectura = pdf::ejecutar("pdfimages", {"-list", fichero});
        // The administration's return page holds the symbol and the slip's
        // three barcodes; the others only the slip's, or none on the
        // Internet page.
        const int imagenes = lectura.split('\n', Qt::SkipEmptyParts).size() - 2;
        EXPECT_EQ(imagenes, c.internet ? 0 : (c.simbolo ? 4 : 3)) << lectura.toStdString();

        const QString marca = p.mensajes.strMensaje(c.administracion ? "145" : "146", "MEN", "C").trimmed();
        EXPECT_EQ(p.valor<QString>(valores, "OTROS", "EJEMPLAR"), marca);
        const auto paginas = pdf::palabras(fichero);
        ASSERT_FALSE(paginas.isEmpty());
        const auto cajas = pdf::cajas(fondo(c.internet ? "11506C.SVG" : "11501C.SVG"));
        EXPECT_EQ(pdf::textoEnCaja(paginas[0], cajas["744"]), marca);
        if (c.administracion) {
            EXPECT_EQ(pdf::textoEnCaja(paginas[0], cajas["745"]), p.mensajes.strMensaje("145", "MEN", "E").trimmed());
        }
        for (const QString& b : bitmaps) QFile::remove(b);
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

// Every page of document "115" in both languages, every field given a value
// of its full width: each value lies wholly inside its box, no two values
// overlap, and the document passes qpdf --check. The list page runs onto its
// continuation page.
// The Internet sheet's period box holds the whole period text ("Segundo
// trimestre", "Hirugarren hiruhilekoa"), not its first letters.
TEST(Copias115, PeriodoEnteroEnLaHojaDeInternet)
{
    platform::sql::Database db;
    ASSERT_TRUE(db.open(prueba115::rutaDefinicion115(), platform::sql::OpenMode::ReadOnly));
    auto caja = db.prepare("SELECT NUM FROM MI_DEFIMP_CAMPOS WHERE ID_DOCUMENTO = '115' AND ID_PAGINA = '11502' "
                           "AND CONTADORPARTIDA = 906");
    ASSERT_TRUE(caja.next());
    auto textos = db.prepare("SELECT MAX(LENGTH(DES_CAS)), MAX(LENGTH(DES_EUS)) FROM MI_MENSAJES WHERE TIPO = 'MEN' "
                             "AND (CODIGO BETWEEN '150' AND '153' OR CODIGO BETWEEN '201' AND '212')");
    ASSERT_TRUE(textos.next());
    EXPECT_GE(caja.value(0).toInt(), std::max(textos.value(0).toInt(), textos.value(1).toInt()));
    EXPECT_GE(textos.value(1).toInt(), 20);  // the Basque quarters were read
}

TEST(Copias115, TodasLasPaginasConTodosSusValoresEnSuCaja)
{
    platform::ScopedRecordingUi ui;
    platform::sql::Database db;
    ASSERT_TRUE(db.open(prueba115::rutaDefinicion115(), platform::sql::OpenMode::ReadOnly));
    struct Campo {
        int contador;
        int num;
        QString lista;
    };
    QMap<QString, QList<Campo>> campos; // by page
    QStringList paginas;
    QList<int> bitmaps;
    {
        auto q = db.prepare("SELECT ID_PAGINA FROM MI_DEFIMP_PAGINAS WHERE ID_DOCUMENTO = '115' ORDER BY ORDEN");
        while (q.next()) paginas << q.value(0).toString();
        auto c = db.prepare("SELECT ID_PAGINA, CONTADORPARTIDA, NUM, COALESCE(LST_ID, ''), TIPO FROM MI_DEFIMP_CAMPOS "
                            "WHERE ID_DOCUMENTO = '115'");
        while (c.next()) {
            // Bitmaps are read back from the real run's pages.
            if (c.value(4).toString() == "B") bitmaps << c.value(1).toInt();
            else campos[c.value(0).toString()].append({c.value(1).toInt(), c.value(2).toInt(), c.value(3).toString()});
        }
    }
    ASSERT_EQ(paginas, QStringList({"11501", "11505", "11506", "11502", "11503", "11504", "11507"}));
    // A value of the field's whole width, unlike every other.
    auto valor = [](int contador, int num, int fila = 0) {
        QString v = QString::number(contador) + (fila ? QString(QChar(char16_t(u'A' + fila % 26))) : QString());
        while (v.size() < num) v += QChar(char16_t(u'a' + v.size() % 26));
        return v.right(num);
    };
    const int filas = 30; // more than the list page holds

    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        printengine::ClsProcesadorImpresion motor;
        ASSERT_TRUE(iniciarMotor(motor, db, idioma));
        auto copia = motor.objProcesadorImpresion_ModoFichero("A", "REF", true, QString(), nullptr);
        ASSERT_TRUE(copia);
        QStringList impresas; // page of each PDF page
        for (const QString& pagina : paginas) {
            if (pagina == "11507") continue; // printed as the list's continuation
            auto datos = std::make_shared<Coleccion>();
            for (const Campo& c : campos.value(pagina))
                if (c.lista.isEmpty()) datos->add(valor(c.contador, c.num), QStringLiteral("K_%1").arg(c.contador));
            for (int b : bitmaps) datos->add(QString(), QStringLiteral("K_%1").arg(b));
            if (pagina != "11504") {
                copia->ImprimirPagina(datos, pagina, "Prueba", true);
                impresas << pagina;
                continue;
            }
            auto filasLista = std::make_shared<Coleccion>();
            for (int f = 1; f <= filas; ++f) {
                auto fila = std::make_shared<Coleccion>();
                for (const Campo& c : campos.value(pagina))
                    if (!c.lista.isEmpty()) fila->add(valor(c.contador, c.num, f), QStringLiteral("K_%1").arg(c.contador));
                filasLista->add(QVariant::fromValue(fila));
            }
            auto lista = std::make_shared<Coleccion>();
            lista->add(QVariant::fromValue(filasLista), "DATOS");
            lista->add(QVariant::fromValue(std::make_shared<Coleccion>()), "TOTALES");
            auto listas = std::make_shared<Coleccion>();
            listas->add(QVariant::fromValue(lista), "LISTADO_INTERNET");
            EXPECT_TRUE(copia->booImprimirPagina_y_Anexos(pagina, datos, listas, true));
            impresas << "11504" << "11507";
        }
        copia->FinalizarDocumento();
        printengine::clsDocPDF documento;
        ASSERT_TRUE(motor.booIniciarDocumentoPDF(documento, "KWP11516"));
        testsupport::TempDir dir;
        const QString fichero = dir.file("TODAS.PDF");
        documento.AsignarNombreFichero(fichero);
        ASSERT_TRUE(copia->booImprimirPDF_DocFichero(copia->strFicheroDOC(), &documento, QString(), QString(), false));
        ASSERT_TRUE(documento.booGenerarDocumentoPDF(false));

        int rc = -1;
        const QString qpdf = pdf::ejecutar("qpdf", {"--check", fichero}, &rc);
        EXPECT_EQ(rc, 0) << qpdf.toStdString();
        // The values expected on each page with their boxes, checked by the
        // layouts' box check over pdftotext -bbox.
        QJsonArray hojas;
        for (const QString& pagina : impresas) {
            const QString origen = pagina == "11507" ? "11504" : pagina;
            const auto cajas = pdf::cajas(fondo(pagina + idioma + ".SVG"));
            const auto columnas = pdf::cajas(fondo(pagina + idioma + ".SVG"), "LST_");
            QJsonArray valores;
            auto esperar = [&](const QString& v, const QRectF& caja) {
                valores.append(QJsonObject{{"v", v}, {"caja", QJsonArray{caja.left(), caja.top(), caja.right(), caja.bottom()}}});
            };
            for (const Campo& c : campos.value(origen)) {
                const QString clave = QString::number(c.contador);
                if (c.lista.isEmpty()) {
                    if (pagina == "11507") continue;
                    EXPECT_TRUE(cajas.contains(clave)) << pagina.toStdString() << " K_" << c.contador;
                    esperar(valor(c.contador, c.num), cajas.value(clave));
                    continue;
                }
                // List rows: 24 on the list page, the rest on its continuation.
                EXPECT_TRUE(columnas.contains(clave)) << pagina.toStdString() << " LST_" << c.contador;
                const int primera = pagina == "11504" ? 1 : 25;
                const int ultima = pagina == "11504" ? 24 : filas;
                for (int f = primera; f <= ultima; ++f) esperar(valor(c.contador, c.num, f), columnas.value(clave));
            }
            hojas.append(valores);
        }
        const QString esperado = dir.file("esperado.json");
        QFile json(esperado);
        ASSERT_TRUE(json.open(QIODevice::WriteOnly));
        json.write(QJsonDocument(QJsonObject{{"paginas", hojas}, {"tolerancia", 0.5}}).toJson());
        json.close();
        const QString informe = pdf::ejecutar("python3", {QStringLiteral(ZKQ_CAJAS_PDF), fichero, esperado}, &rc);
        EXPECT_EQ(rc, 0) << informe.toStdString();
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

// The slip printed by the real program into its PDF, rendered at 300 dpi:
// the three barcodes read back with their texts; the administration's
// return page holds the PDF417 symbol, the interested party's none.
TEST(Copias115, CodigosDeBarrasLegiblesEnLaPaginaImpresa)
{
    prueba115::Modulo115 m;
    m.escribirDatos(m.registros(Declaracion()));
    m.escribirParametros({{"COPIASADMINISTRACION", "1"}, {"COPIASINTERESADO", "1"}, {"FicheroPDF", m.fichero("COPIAS.PDF")}});
    ASSERT_EQ(m.ejecutar(), 0) << m.salida().toStdString();
    ASSERT_EQ(pdf::paginas(m.fichero("COPIAS.PDF")), 4);
    auto leer = [&](int pagina, const char* formato) {
        const QString base = m.fichero(QStringLiteral("pagina%1").arg(pagina));
        int rc = -1;
        pdf::ejecutar("pdftoppm", {"-r", "300", "-gray", "-png", "-singlefile", "-f", QString::number(pagina), "-l",
                                   QString::number(pagina), m.fichero("COPIAS.PDF"), base},
                      &rc);
        EXPECT_EQ(rc, 0);
        QStringList textos;
        // Each line is the image's name (blanks and all), a blank, and the
        // symbol's text or "None".
        const QString imagen = base + ".png";
        for (const QString& l : pdf::ejecutar("ZXingReader", {"-1", "-format", formato, imagen}).split('\n')) {
            const QString texto = l.startsWith(imagen + u' ') ? l.mid(imagen.size() + 1) : l;
            if (!texto.trimmed().isEmpty() && texto != QLatin1String("None")) textos << texto;
        }
        // The reader may report one symbol more than once.
        textos.removeDuplicates();
        return textos;
    };
    const auto palabras = pdf::palabras(m.fichero("COPIAS.PDF"));
    const auto cajas = pdf::cajas(fondo("11505C.SVG"));
    for (int pagina : {2, 4}) {
        SCOPED_TRACE(pagina);
        const QStringList leidos = leer(pagina, "Code128");
        ASSERT_EQ(leidos.size(), 3) << leidos.join('\n').toStdString();
        // Identification and accounting data read as printed beneath them;
        // the slip number is inside its barcode.
        QString identificacion = pdf::textoEnCaja(palabras[pagina - 1], cajas["738"]);
        const QString justificante = pdf::textoEnCaja(palabras[pagina - 1], cajas["740"]);
        QString contables = pdf::textoEnCaja(palabras[pagina - 1], cajas["742"]);
        ASSERT_EQ(justificante.size(), 13);
        EXPECT_TRUE(leidos.join('\n').contains(identificacion.remove(' '))) << identificacion.toStdString();
        EXPECT_TRUE(leidos.join('\n').contains(justificante));
        EXPECT_TRUE(leidos.join('\n').contains(contables.remove(' '))) << contables.toStdString();
    }
    const QStringList simbolos = leer(1, "PDF417");
    EXPECT_EQ(simbolos.size(), 1) << simbolos.join('\n').toStdString();
    const QStringList ninguno = leer(3, "PDF417");
    EXPECT_TRUE(ninguno.isEmpty()) << ninguno.join('\n').toStdString();
}
