// The paginator and the list blocks on the test layout: lines per sheet,
// annex sheets, sublists of a detail list with their totals, and listings.

#include "DocumentoPrueba.h"

#include "platform/RecordingUi.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "printengine/ClsProcesadorImpresion.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>
#include <unistd.h>

using namespace printengine;
using pruebas::DocumentoPrueba;

namespace {

class Paginador : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pi.booIniciar(doc.db(), QStringLiteral("C"), QStringLiteral("TST"), doc.carpetaWMF(),
                                  QStringLiteral("TSTPRN"), 1, 0, 0));
        copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, QString(), nullptr);
        ASSERT_TRUE(copia);
        ui->clear();
    }
    void TearDown() override { pi.DestruirCarpetasTemporales(); }

    QList<pruebas::PaginaLeida> terminar()
    {
        copia->FinalizarDocumento();
        return pruebas::leerPaginas(copia->strFicheroDOC());
    }

    static ColeccionPtr listaL1(int n)
    {
        auto l = common::newColeccion();
        l->add(var(DocumentoPrueba::datosTotales(DocumentoPrueba::lineas(n, QStringLiteral("N"), {211, 212}),
                                                 DocumentoPrueba::mac({{213, QStringLiteral("T")}}))),
               QStringLiteral("L1"));
        return l;
    }

    // Detail elements: element i has lineas[i] lines "E<i>L<j>" and total "T<i>".
    static ColeccionPtr elementosL2(std::initializer_list<int> lineas)
    {
        auto elementos = common::newColeccion();
        int i = 0;
        for (int n : lineas) {
            ++i;
            elementos->add(var(DocumentoPrueba::datosTotales(
                DocumentoPrueba::lineas(n, QStringLiteral("E%1L").arg(i), {311, 312}),
                DocumentoPrueba::mac({{313, QStringLiteral("T%1").arg(i)}}))));
        }
        return elementos;
    }

    platform::ScopedRecordingUi ui;
    DocumentoPrueba doc;
    ClsProcesadorImpresion pi;
    std::unique_ptr<ClsProcesadorImpresion> copia;
};

// The document's folder lies in a folder of the run's own, made new in the
// temporary folder with the process in its name (so the next run removes
// what a killed one left) and the user's alone; both go when the run removes
// its folders.
TEST_F(Paginador, CarpetaDelDocumentoEnUnaPropiaDeLaEjecucion)
{
    const QString carpeta = QFileInfo(copia->strFicheroDOC()).path();
    const QString raiz = QFileInfo(carpeta).path();
    EXPECT_EQ(QFileInfo(raiz).path(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ZKQ-%1-[0-9A-Za-z]{6}$").arg(::getpid()))
                    .match(QFileInfo(raiz).fileName())
                    .hasMatch())
        << raiz.toStdString();
    EXPECT_EQ(QFileInfo(raiz).permissions() & 0x0077, QFileDevice::Permissions());
    EXPECT_EQ(QDir(raiz).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QFileInfo(carpeta).fileName()});
    pi.DestruirCarpetasTemporales();
    EXPECT_FALSE(QFileInfo::exists(raiz));
}

// In a temporary folder all users share, the names "ZKQ" and "ZKQ-<user
// number>" that another user made first stop nothing: the run prints in a
// folder whose name nobody could take in advance, and leaves theirs as they
// were. A sound temporary folder that takes no folder gets a box that says
// why, in Spanish, and does not send the user to look for another one.
TEST(PaginadorCarpeta, CarpetasPlantadasPorOtroUsuarioNoDetienenLaImpresion)
{
    platform::ScopedRecordingUi ui;
    DocumentoPrueba doc;
    ASSERT_TRUE(testsupport::darAlHijo(doc.base()));
    const QString compartida = doc.ruta(QStringLiteral("compartida"));
    const QString cerrada = doc.ruta(QStringLiteral("cerrada"));
    const QStringList plantadas = testsupport::nombresTomadosEnCarpetaCompartida(compartida, testsupport::uidDelHijo());
    ASSERT_FALSE(plantadas.isEmpty());
    const bool otro = ::geteuid() == 0;
    ASSERT_TRUE(QDir().mkpath(cerrada));
    ASSERT_TRUE(testsupport::darAlHijo(cerrada));
    ASSERT_EQ(::chmod(QFile::encodeName(cerrada).constData(), 0555), 0);

    const testsupport::ResultadoHijo r = testsupport::ejecutarSinPrivilegios([&] {
        QStringList fallos;
        platform::sql::Database db;
        if (!db.open(doc.ruta(QStringLiteral("DEF.MDB")), platform::sql::OpenMode::ReadOnly)) return QStringLiteral("sin base");
        ClsProcesadorImpresion pi;
        if (!pi.booIniciar(db, QStringLiteral("C"), QStringLiteral("TST"), doc.carpetaWMF(), QStringLiteral("TSTPRN"), 1, 0, 0))
            return QStringLiteral("sin motor");
        qputenv("TMPDIR", QFile::encodeName(compartida));
        ui->clear();
        auto copia = pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, QString(), nullptr);
        if (!copia) return QStringLiteral("sin copia: ") + ui->boxTexts().join(QStringLiteral(" | "));
        if (!copia->booImprimirPagina(QStringLiteral("P1"), DocumentoPrueba::mac({{101, QStringLiteral("HOLA")}, {102, QStringLiteral("X")}}), nullptr, false))
            fallos << QStringLiteral("sin página");
        copia->FinalizarDocumento();
        if (pruebas::leerPaginas(copia->strFicheroDOC()).size() != 1) fallos << QStringLiteral("páginas");
        const QString raiz = QFileInfo(QFileInfo(copia->strFicheroDOC()).path()).path();
        if (QFileInfo(raiz).path() != compartida || !QFileInfo(raiz).fileName().startsWith(QStringLiteral("ZKQ-%1-").arg(::getpid())))
            fallos << QStringLiteral("en ") + raiz;
        copia.reset();
        pi.DestruirCarpetasTemporales();
        if (QFileInfo::exists(raiz)) fallos << QStringLiteral("queda ") + raiz;
        if (!ui->boxes().isEmpty()) fallos << ui->boxTexts().join(QStringLiteral(" | "));

        qputenv("TMPDIR", QFile::encodeName(cerrada));
        ui->clear();
        if (pi.objProcesadorImpresion_ModoFichero(QStringLiteral("A"), QString(), true, QString(), nullptr))
            fallos << QStringLiteral("copia en la cerrada");
        const QString cajas = ui->boxTexts().join(QStringLiteral(" | "));
        if (!cajas.contains(QStringLiteral("No se puede crear una carpeta en la carpeta temporal '%1': permiso denegado.").arg(cerrada))
            || cajas.contains(QStringLiteral("TMPDIR")))
            fallos << cajas;
        return fallos.join(QStringLiteral(" || "));
    });
    ZKQ_OMITIR_SI_OMITIDO(r);
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    EXPECT_EQ(r.strSalida.toStdString(), "");
    // What the other user made stays theirs and as it was.
    const auto contenido = [](const QString& carpeta) {
        return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    EXPECT_EQ(contenido(compartida), plantadas);
    for (const QString& n : plantadas) {
        EXPECT_EQ(contenido(compartida + u'/' + n), QStringList()) << n.toStdString();
        if (otro) {
            EXPECT_EQ(QFileInfo(compartida + u'/' + n).ownerId(), 65533u);
        }
    }
    EXPECT_EQ(contenido(cerrada), QStringList());
    ::chmod(QFile::encodeName(cerrada).constData(), 0755);
}

TEST_F(Paginador, SimpleListSpreadsOverAnnexSheets)
{
    struct Caso {
        int lineas;
        QStringList hojas;
        QList<int> lineasPorHoja;
    } casos[] = {
        {0, {}, {}},
        {5, {"P2"}, {5}},
        {6, {"P2", "PA"}, {5, 1}},
        {27, {"P2", "PA", "PA", "PA"}, {5, 10, 10, 2}},
    };
    for (const auto& c : casos) {
        SetUp();
        auto datos = listaL1(c.lineas);
        bool impresa = false;
        EXPECT_TRUE(copia->booImprimirPagina_y_Anexos(QStringLiteral("P2"), DocumentoPrueba::mac({{201, QStringLiteral("X")}}),
                                                      datos, false, &impresa));
        const auto hojas = terminar();
        QStringList ids;
        for (const auto& h : hojas) ids << h.id;
        EXPECT_EQ(ids, c.hojas) << c.lineas;
        for (int i = 0; i < hojas.size() && i < c.lineasPorHoja.size(); ++i) {
            int n = 0;
            for (const auto& v : hojas[i].valores) n += v.valor.trimmed().startsWith(u'N') && v.x == 1000;
            EXPECT_EQ(n, c.lineasPorHoja[i]) << c.lineas << " sheet " << i;
        }
        // The caller's lines stay as they were handed in.
        EXPECT_EQ(colItem(colItem(datos, QStringLiteral("L1")), QStringLiteral("DATOS"))->count(), c.lineas);
        EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
        pi.DestruirCarpetasTemporales();
    }
}

TEST_F(Paginador, DetailListFillsSublistsAndPutsOverflowWithItsTotals)
{
    auto elementos = elementosL2({2, 7, 1});
    auto listas = common::newColeccion();
    listas->add(var(elementos), QStringLiteral("L2"));
    auto mac = DocumentoPrueba::mac({{301, QStringLiteral("INMUEBLES")}, {313, QStringLiteral("GLOBAL")}});
    bool impresa = false;
    ASSERT_TRUE(copia->booImprimirPagina_y_Anexos(QStringLiteral("P3"), mac, listas, false, &impresa));
    const auto hojas = terminar();
    QStringList ids;
    for (const auto& h : hojas) ids << h.id;
    // Two elements per sheet; element 2's lines 4-7 go to one annex sheet
    // right after the sheet that shows it.
    ASSERT_EQ(ids, (QStringList{"P3", "PB", "P3"}));
    const auto& h1 = hojas[0];
    struct Pos {
        const char* valor;
        int x, y, seq;
    } pos[] = {
        {"E1L1", 1000, 2000, 1}, {"E1L2", 1000, 2250, 2}, {"T1", 4000 + 0, 3000, 0},
        {"E2L1", 1000, 3200, 1}, {"E2L3", 1000, 3700, 3}, {"T2", 4000, 4200, 0},
    };
    for (const auto& p : pos) {
        const auto* v = h1.buscar(QString::fromLatin1(p.valor));
        ASSERT_TRUE(v) << p.valor;
        EXPECT_EQ(v->x, p.x) << p.valor;
        EXPECT_EQ(v->y, p.y) << p.valor;
        EXPECT_EQ(v->secuencia, p.seq) << p.valor;
    }
    EXPECT_FALSE(h1.buscar(QStringLiteral("E2L4")));
    // The annex sheet: lines 4-7 from the annex position, and element 2's
    // total in the list's total box.
    const auto& anexo = hojas[1];
    ASSERT_TRUE(anexo.buscar(QStringLiteral("E2L4")));
    EXPECT_EQ(anexo.buscar(QStringLiteral("E2L4"))->y, 1500);
    EXPECT_EQ(anexo.buscar(QStringLiteral("E2L7"))->y, 1500 + 3 * 250);
    EXPECT_TRUE(anexo.buscar(QStringLiteral("T2")));
    EXPECT_TRUE(hojas[2].buscar(QStringLiteral("E3L1")));
    // The box values are back as they were, and the caller's elements untouched.
    EXPECT_EQ(mac->item(QStringLiteral("K_313")).toString(), QStringLiteral("GLOBAL"));
    EXPECT_EQ(colItem(colItem(elementos, 2), QStringLiteral("DATOS"))->count(), 7);
    EXPECT_FALSE(colItem(elementos, 2)->contains(QStringLiteral("ANEXOS")));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    // The same data can be paginated again.
    EXPECT_TRUE(copia->booImprimirPagina_y_Anexos(QStringLiteral("P3"), mac, listas, false, &impresa));
}

TEST_F(Paginador, UnknownPageAndMissingListDataPrintNothing)
{
    EXPECT_FALSE(copia->booImprimirPagina_y_Anexos(QStringLiteral("ZZ"), DocumentoPrueba::mac({}), common::newColeccion(),
                                                   false));
    EXPECT_TRUE(ui->boxTexts().contains(QString::fromUtf8("No se pudo recuperar la página 'ZZ'.")));
    ui->clear();
    EXPECT_FALSE(copia->booImprimirPagina_y_Anexos(QStringLiteral("P2"), DocumentoPrueba::mac({}), common::newColeccion(),
                                                   false));
    EXPECT_TRUE(ui->boxTexts().contains(
        QString::fromUtf8("No se encontró la colección de datos de la lista 'L1' en la colección p_colDatosImpresionListas")));
    EXPECT_TRUE(terminar().isEmpty());
}

TEST_F(Paginador, DetailLinesBeyondTheSublistAreReportedNotDropped)
{
    auto listas = common::newColeccion();
    listas->add(var(elementosL2({5})), QStringLiteral("L2"));
    bool impresa = false;
    copia->MAC_ImprimirPagina(DocumentoPrueba::mac({{301, QStringLiteral("X")}}), QStringLiteral("P3"), false, listas, &impresa);
    EXPECT_TRUE(impresa);
    EXPECT_TRUE(ui->boxTexts().join("|").contains(QString::fromUtf8("Aviso: Solo se imprimirán los 3 primeros elementos.")))
        << ui->boxTexts().join(" | ").toStdString();
    const auto hojas = terminar();
    ASSERT_EQ(hojas.size(), 1);
    EXPECT_TRUE(hojas[0].buscar(QStringLiteral("E1L3")));
    EXPECT_FALSE(hojas[0].buscar(QStringLiteral("E1L4")));
}

// Box 101 given three lines of 10 by the layout: each line prints, at its
// own place, the part of the value the lines above leave, ending at a blank
// when the rest still fits below and at its length otherwise, so nothing is
// lost; a line with nothing left prints nothing; what exceeds the last line
// is cut as in a one-line box.
TEST_F(Paginador, ABoxOfSeveralLinesContinuesItsValueLineByLine)
{
    ASSERT_TRUE(doc.db().exec("INSERT INTO MI_DEFIMP_CAMPOS VALUES "
                              "('TST', 'P1', 1000, 2400, 101, 10, 'T', 'I', 'S', 'N', 'T1', '', '', '', ''),"
                              "('TST', 'P1', 1000, 2200, 101, 10, 'T', 'I', 'S', 'N', 'T1', '', '', '', '')"));
    struct Caso {
        const char* valor;
        QStringList lineas;
    } casos[] = {
        {"ZELVORA", {"ZELVORA"}},
        {"0123456789ABCDEFGHIJ", {"0123456789", "ABCDEFGHIJ"}},
        {"CL NAGUSIA 1 ZELVORA 48", {"CL NAGUSIA", "1 ZELVORA", "48"}},
        {"CL ZELVORA 12 B", {"CL ZELVORA", "12 B"}},
        {"AAAA BBBBBBBBBBBBBBBBBBBBBBBBB", {"AAAA BBBBB", "BBBBBBBBBB", "BBBBBBBBBB"}},
        {"0123456789ABCDEFGHIJabcdefghij+CUT", {"0123456789", "ABCDEFGHIJ", "abcdefghij"}},
    };
    for (const Caso& c : casos) {
        bool impresa = false;
        copia->MAC_ImprimirPagina(DocumentoPrueba::mac({{101, QString::fromLatin1(c.valor)}, {102, QString()}}),
                                  QStringLiteral("P1"), false, nullptr, &impresa);
        EXPECT_TRUE(impresa);
    }
    const auto hojas = terminar();
    ASSERT_EQ(hojas.size(), int(std::size(casos)));
    for (int i = 0; i < hojas.size(); ++i) {
        SCOPED_TRACE(casos[i].valor);
        QStringList valores;
        QList<int> alturas;
        for (const auto& v : hojas[i].valores) {
            if (v.x != 1000 || v.y >= 9000) continue;
            valores << v.valor.trimmed();
            alturas << v.y;
        }
        EXPECT_EQ(valores, casos[i].lineas);
        EXPECT_EQ(alturas, (QList<int>{2000, 2200, 2400}).mid(0, casos[i].lineas.size()));
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}

TEST_F(Paginador, PageDecidesWhetherItPrints)
{
    // P1 is not vital: blank vital fields leave it out unless forced.
    bool impresa = true;
    copia->MAC_ImprimirPagina(DocumentoPrueba::mac({{101, QStringLiteral("  ")}, {102, QString()}}), QStringLiteral("P1"),
                              false, nullptr, &impresa);
    EXPECT_FALSE(impresa);
    copia->MAC_ImprimirPagina(DocumentoPrueba::mac({{101, QStringLiteral("  ")}, {102, QString()}}), QStringLiteral("p1"),
                              true, nullptr, &impresa);
    EXPECT_TRUE(impresa);
    // An unknown code (a leading blank is not trimmed) prints nothing.
    ui->clear();
    copia->MAC_ImprimirPagina(DocumentoPrueba::mac({}), QStringLiteral(" P1"), true, nullptr, &impresa);
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Imprimir Documento"));
    EXPECT_EQ(ui->boxes()[1].text, QString::fromUtf8("No se encuentra la página cuyo código es ' P1'"));
    EXPECT_EQ(terminar().size(), 1);
}

TEST_F(Paginador, ListingRunsOverAsManyPagesAsItNeeds)
{
    auto lineas = DocumentoPrueba::lineas(25, QStringLiteral("R"), {401});
    copia->MAC_ImprimirListado(DocumentoPrueba::mac({{402, QStringLiteral("CABECERA")}}), lineas, QStringLiteral("PL"), 10,
                               QStringLiteral("Listado"));
    EXPECT_EQ(lineas->count(), 0);
    const auto hojas = terminar();
    ASSERT_EQ(hojas.size(), 3);
    EXPECT_TRUE(hojas[0].buscar(QStringLiteral("CABECERA")));
    // Rows are numbered from 1 on every page, one step of 200 apart.
    EXPECT_EQ(hojas[1].buscar(QStringLiteral("R11"))->y, 2000);
    EXPECT_EQ(hojas[1].buscar(QStringLiteral("R13"))->y, 2400);
    EXPECT_EQ(hojas[1].buscar(QStringLiteral("R13"))->secuencia, 3);
    EXPECT_TRUE(hojas[2].buscar(QStringLiteral("R25")));
    EXPECT_EQ(hojas[2].valores.size(), 1 + 5);
}

} // namespace
