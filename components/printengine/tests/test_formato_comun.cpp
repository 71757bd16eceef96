// The common transmission format: the box-code table, the reinvestment
// boxes, the list data of the page file, and the page file object.

#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "platform/testsupport/TestFolders.h"
#include "printengine/clsConversorPartidas.h"
#include "printengine/clsFicFC_XML.h"
#include "printengine/clsGenDatRein.h"
#include "printengine/clsGeneradorFtoComun.h"
#include "printengine/clsInfoListasXML.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace printengine;

namespace {

constexpr auto General = FamiliaMotor::General;
constexpr auto Anexos = FamiliaMotor::DocumentosAnexos;

TEST(ConversorPartidas, OwnToCommonAndBackForBothFamilies)
{
    platform::ScopedRecordingUi ui;
    struct Caso {
        FamiliaMotor familia;
        const char* modelo;
        int32_t np, ns, npC, nsC;
        const char *tipo, *vec;  // "IN": what the caller passed in stays
    } casos[] = {
        {General, "180", 1815, 1, 1815, 0, "", ""},
        {General, "180", 1815, 2, 1815, 2, "IN", "IN"},
        {General, "180", 1811, 1, 1811, 1, "IN", "IN"},
        {Anexos, "180", 1811, 1, 1811, 0, "", ""},
        {General, "180", -5249, 4, 6605, 4, "", ""},
        {General, "180", 3576, 0, 3576, 0, "ENT", "99"},
        {General, "180", 2017, 1, 2017, 0, "", ""},
        {Anexos, "180", 2017, 1, 2017, 1, "IN", "IN"},
        {General, "115", 6478, 3, 6478, 3, "ENT", "0000"},
        {Anexos, "115", 6478, 3, 6478, 3, "IN", "IN"},
        {General, "220", 2002, 7, 2002, 7, "ENT", "99"},
        {General, "220", 2002, -1, 2002, -1, "ENT", "99"},
        {General, "220", 2025, 5, 2025, 3, "", ""},
        {General, "220", 2025, 18, 2025, 18, "IN", "IN"},
        {General, "220", 2033, 5, 2033, 3, "", ""},
        {Anexos, "220", 2033, 5, 2033, 5, "IN", "IN"},
        {General, "220", 10143, 100, 2805, 100, "", ""},
        {General, "180", 9800, 0, 2320, 2, "", ""},
        {General, "220", 9844, 0, 2324, 10, "", ""},
        {Anexos, "180", -6202, 3, 2459, 3, "", ""},
        {General, "180", 2715, 9, 2715, 9, "ENT", "0000"},
        {Anexos, "180", 2715, 9, 2715, 9, "IN", "IN"},
    };
    for (const auto& c : casos) {
        clsConversorPartidas t(c.familia);
        t.AgregarConversiones(QString::fromLatin1(c.modelo));
        int32_t np = 0, ns = 0;
        QString tipo = QStringLiteral("IN"), vec = QStringLiteral("IN");
        t.ConversionZelvora_Comun(c.np, c.ns, np, ns, tipo, vec);
        const std::string donde = std::string(c.modelo) + " " + std::to_string(c.np) + "," + std::to_string(c.ns)
                                  + (c.familia == Anexos ? " anexos" : "");
        EXPECT_EQ(np, c.npC) << donde;
        EXPECT_EQ(ns, c.nsC) << donde;
        EXPECT_EQ(tipo, QString::fromLatin1(c.tipo)) << donde;
        EXPECT_EQ(vec, QString::fromLatin1(c.vec)) << donde;
    }

    struct Inverso {
        const char* modelo;
        int32_t npC, nsC, np, ns;
        bool generable;
    } inversos[] = {
        {"180", 1814, 0, 1814, 1, false}, {"180", 1815, 0, 1815, 1, true}, {"180", 2019, 0, 2019, 1, false},
        {"180", 1710, 2, -2309, 0, true}, {"220", 2800, 7, 10138, 7, true}, {"220", 2020, 3, 2025, 3, true},
        {"220", 1710, 2, -1710, 0, true},
    };
    for (const auto& c : inversos) {
        clsConversorPartidas t;
        t.AgregarConversiones(QString::fromLatin1(c.modelo));
        int32_t np = 0, ns = 0;
        QString tipo;
        bool generable = !c.generable;
        t.ConversionComun_Zelvora(c.npC, c.nsC, np, ns, tipo, generable);
        EXPECT_EQ(np, c.np) << c.modelo << " " << c.npC;
        EXPECT_EQ(ns, c.ns) << c.modelo << " " << c.npC;
        EXPECT_EQ(generable, c.generable) << c.modelo << " " << c.npC;
    }

    struct Filas {
        FamiliaMotor familia;
        const char* modelo;
        int filas;
    } filas[] = {{General, "220", 813}, {General, "180", 305}, {Anexos, "220", 789}, {Anexos, "115", 295}};
    for (const auto& f : filas) {
        clsConversorPartidas t(f.familia);
        t.AgregarConversiones(QString::fromLatin1(f.modelo));
        EXPECT_EQ(t.lngNumeroConversiones(), f.filas) << f.modelo;
    }
    // No key of either index clashed while the tables were built.
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}

TEST(ConversorPartidas, OnceOnlyRowsCloseAndTheModelIsReadOnce)
{
    auto valores = common::newColeccion();
    auto cabecera = common::newColeccion();
    cabecera->add(QStringLiteral("220"), QStringLiteral("MODELO"));
    valores->add(var(cabecera), QStringLiteral("CABECERA"));
    clsGeneradorFtoComun g;
    g.colValoresObjetoPropiedad(valores);
    struct Paso {
        int32_t np, ns, npC, nsC;
    } pasos[] = {{2025, 1, 2020, -1}, {2031, 1, 2030, -1}, {2029, 1, 2024, -1}, {2025, 1, 2025, 1}, {2029, 1, 2029, 1}};
    for (const auto& p : pasos) {
        int32_t np = 0, ns = 0;
        QString tipo, vec;
        g.ConversionZelvora_Comun(p.np, p.ns, np, ns, tipo, vec);
        EXPECT_EQ(np, p.npC) << p.np;
        EXPECT_EQ(ns, p.nsC) << p.np;
    }
    // A later change of model does not rebuild the table.
    cabecera->remove(QStringLiteral("MODELO"));
    cabecera->add(QStringLiteral("180"), QStringLiteral("MODELO"));
    int32_t np = 0, ns = 0;
    QString tipo, vec;
    g.ConversionZelvora_Comun(2002, 7, np, ns, tipo, vec);
    EXPECT_EQ(tipo, QStringLiteral("ENT"));
    EXPECT_EQ(vec, QStringLiteral("99"));
}

// A page file with boxes as the engine writes them.
QStringList bloque(int codigo, const QString& valor = QStringLiteral("1"), const QString& secuencia = QStringLiteral("0"))
{
    return {QStringLiteral("   <PARTIDA>"),
            QStringLiteral("      <CODIGO>%1</CODIGO>").arg(codigo),
            QStringLiteral("      <SECUENCIA>%1</SECUENCIA>").arg(secuencia),
            QStringLiteral("      <VALOR>%1</VALOR>").arg(valor),
            QStringLiteral("      <TIPO>TXT</TIPO>"),
            QStringLiteral("      <PX>10</PX>"),
            QStringLiteral("      <PY>20</PY>"),
            QStringLiteral("   </PARTIDA>")};
}

QStringList pagina(const QString& num, std::initializer_list<QStringList> bloques)
{
    QStringList l{QStringLiteral("   <PAGINA NUM='%1'>").arg(num)};
    for (const auto& b : bloques) l += b;
    l << QStringLiteral("   </PAGINA>");
    return l;
}

ColeccionPtr valoresModelo(const QString& modelo)
{
    auto valores = common::newColeccion();
    auto cabecera = common::newColeccion();
    cabecera->add(modelo, QStringLiteral("MODELO"));
    valores->add(var(cabecera), QStringLiteral("CABECERA"));
    return valores;
}

// The CODIGO values of the page file, in order ("P" + NUM for a page).
QStringList codigos(const QStringList& lineas)
{
    QStringList r;
    for (const QString& l : lineas) {
        const QString t = l.trimmed();
        if (t.startsWith(QStringLiteral("<CODIGO>"))) r << t.mid(8).section(u'<', 0, 0);
        else if (t.startsWith(QStringLiteral("<PAGINA"))) r << u'P' + t.section(u'\'', 1, 1);
    }
    return r;
}

TEST(PaginasFormatoComun, ReinvestmentBoxesOncePerPageAndOnlyTheFirstPage25)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    struct Caso {
        FamiliaMotor familia;
        const char* modelo;
        QStringList paginas;
        QStringList esperado;
    } casos[] = {
        // 1815 calls for its year's label and coefficient once per page,
        // right after its own block; 1819 on the same page adds nothing.
        {General, "180",
         pagina("01", {bloque(1815, QString()), bloque(1819), bloque(1814)}) + pagina("02", {bloque(1815)}),
         {"P01", "1815", "1814", "1817", "1819", "1814", "P02", "1815", "1814", "1817"}},
        // Only the first page 25 stays, whatever lines the later ones hold.
        {General, "180",
         pagina("25", {bloque(100)}) + pagina("25", {bloque(1815)}) + QStringList{QStringLiteral(">>>LIST-BOOKMARK<<<X_1")}
             + pagina("3", {bloque(200)}) + pagina("25", {bloque(300)}),
         {"P25", "100", "P3", "200"}},
        {General, "180", pagina("01", {bloque(2017), bloque(1816)}),
         {"P01", "2017", "2016", "2019", "1816", "1814", "1817"}},
        {General, "180", pagina("01", {bloque(1816).replaceInStrings(QStringLiteral("1816"), QStringLiteral("01816"))}),
         {"P01", "01816", "1814", "1817"}},
        {Anexos, "180", pagina("01", {bloque(2017), bloque(1995)}), {"P01", "2017", "1995", "1994", "1997"}},
        // In model 220 these numbers are other boxes.
        {General, "220", pagina("01", {bloque(1815), bloque(2017)}), {"P01", "1815", "2017"}},
    };
    for (const auto& c : casos) {
        clsFicFC_XML f(c.familia);
        f.objGeneradorFtoComun()->colValoresObjetoPropiedad(valoresModelo(QString::fromLatin1(c.modelo)));
        const QString ruta = dir.file(QStringLiteral("paginas.txt"));
        ASSERT_TRUE(platform::writeTextLines(ruta, c.paginas));
        ASSERT_TRUE(f.booEliminarSegundasPaginasTFI(ruta, 25));
        QStringList salida;
        ASSERT_TRUE(platform::readTextLines(ruta, salida));
        EXPECT_EQ(codigos(salida).join(u' '), c.esperado.join(u' ')) << c.modelo;
    }
    // The generated blocks are whole box blocks with the year's texts.
    clsGenDatRein g(Anexos);
    g.strModelo = QStringLiteral("180");
    QStringList extra;
    g.ControlDatosReinvesion(bloque(1995).mid(1, 6), extra);
    EXPECT_EQ(extra, (QStringList{"   <PARTIDA>", "      <CODIGO>1994</CODIGO>", "      <SECUENCIA>0</SECUENCIA>",
                                  "      <VALOR>2013</VALOR>", "      <TIPO>TXT</TIPO>", "      <PX>0</PX>",
                                  "      <PY>0</PY>", "   </PARTIDA>", "   <PARTIDA>", "      <CODIGO>1997</CODIGO>",
                                  "      <SECUENCIA>0</SECUENCIA>", "      <VALOR>1.000</VALOR>", "      <TIPO>PCT</TIPO>",
                                  "      <PX>0</PX>", "      <PY>0</PY>", "   </PARTIDA>"}));
    EXPECT_EQ(clsGenDatRein(General).lngNumeroReglas(), 256);
    EXPECT_EQ(clsGenDatRein(Anexos).lngNumeroReglas(), 248);
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}

// A box block as the page writer hands it to the list data.
ColeccionPtr bloqueLista(int codigo, const QString& valor, int secuencia)
{
    auto b = common::newColeccion();
    const QStringList l = bloque(codigo, valor, QString::number(secuencia));
    b->add(l[0]);
    b->add(l[1], QStringLiteral("CODIGO"));
    b->add(l[2], QStringLiteral("SECUENCIA"));
    b->add(l[3], QStringLiteral("VALOR"));
    b->add(l[4], QStringLiteral("TIPO"));
    b->add(l[5], QStringLiteral("PX"));
    b->add(l[6], QStringLiteral("PY"));
    b->add(l[7]);
    return b;
}

// "CODIGO:SECUENCIA" of each block.
QStringList numeracion(const QList<ColeccionPtr>& bloques)
{
    QStringList r;
    for (const auto& b : bloques)
        r << clsInfoListasXML::strValorElemento(b, QStringLiteral("CODIGO")) + u':'
                 + clsInfoListasXML::strValorElemento(b, QStringLiteral("SECUENCIA"));
    return r;
}

TEST(ListasFormatoComun, RenumberingAndTfiEntries)
{
    // Runs of equal incoming numbers become 1, 2, 3; a total keeps its own.
    QList<ColeccionPtr> lista{bloqueLista(31, "A", 3), bloqueLista(32, "B", 3), bloqueLista(90, "T", 9),
                              bloqueLista(31, "C", 5), bloqueLista(31, "D", 7)};
    clsInfoListasXML::RecalcularNumerosSecuencia(lista, {90});
    EXPECT_EQ(numeracion(lista), (QStringList{"31:1", "32:1", "90:9", "31:2", "31:3"}));
    // The sequence line keeps its place and key in the block.
    EXPECT_EQ(lista[0]->keyAt(3), QStringLiteral("SECUENCIA"));
    EXPECT_EQ(lista[0]->item(3).toString(), QStringLiteral("      <SECUENCIA>1</SECUENCIA>"));

    struct Caso {
        const char* nombre;
        QList<ColeccionPtr> bloques;
        QStringList esperado;
    } casos[] = {
        // Entry X, its two administrators, entry Y with one, X again with one:
        // the repeated entry gives its administrator to the first.
        {"example",
         {bloqueLista(4170, "X", 1), bloqueLista(4174, "A1", 1), bloqueLista(4174, "A2", 1), bloqueLista(4170, "Y", 2),
          bloqueLista(4174, "A3", 2), bloqueLista(4170, "X", 3), bloqueLista(4174, "A4", 3)},
         {"4170:1", "4174:1.1", "4174:1.2", "4174:1.3", "4170:2", "4174:2.1"}},
        // Two entries without administrators stay two entries.
        {"two entries",
         {bloqueLista(4170, "X", 1), bloqueLista(4171, "X2", 1), bloqueLista(4170, "Y", 2), bloqueLista(4171, "Y2", 2)},
         {"4170:1", "4171:1", "4170:2", "4171:2"}},
        {"administrators only", {bloqueLista(4174, "A", 1)}, {}},
    };
    for (auto& c : casos) {
        clsInfoListasXML::GenerarDatosListaTFI(c.bloques);
        EXPECT_EQ(numeracion(c.bloques), c.esperado) << c.nombre;
    }
}

TEST(ListasFormatoComun, BookmarksExpandWithTotalsOfTheModel)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    const QString bd = dir.file(QStringLiteral("DEF.MDB"));
    {
        platform::sql::Database db;
        ASSERT_TRUE(db.open(bd, platform::sql::OpenMode::Shared, true));
        ASSERT_TRUE(db.execScript(QStringLiteral("CREATE TABLE MI_TOTALES_LISTADOS (NUM_PARTIDA INTEGER, MODELO TEXT);"
                                                 "INSERT INTO MI_TOTALES_LISTADOS VALUES (33, '*'), (34, '180'), "
                                                 "(35, '115');")));
    }
    const QString ruta = dir.file(QStringLiteral("paginas.txt"));
    const QStringList paginas{QStringLiteral("   <PAGINA NUM='01'>"), QStringLiteral(">>>LIST-BOOKMARK<<<l_1"),
                              QStringLiteral(" >>>LIST-BOOKMARK<<<L_1"), QStringLiteral("   </PAGINA>")};

    // No list registered: the file is not touched.
    testsupport::writeBytes(ruta, "sin listas\n");
    EXPECT_TRUE(clsInfoListasXML().booGenerarDatosListas(ruta, bd, QStringLiteral("180")));
    EXPECT_EQ(testsupport::readBytes(ruta), QByteArray("sin listas\n"));

    clsInfoListasXML listas;
    EXPECT_FALSE(listas.booListaRegistrada(QStringLiteral(" l_1 ")));
    for (auto [codigo, secuencia] : {std::pair{31, 4}, {32, 4}, {33, 9}, {34, 8}, {35, 6}}) {
        listas.booAgregarDatosLista(QStringLiteral(" l "), bloqueLista(codigo, QStringLiteral("V"), secuencia), 1);
    }
    EXPECT_TRUE(listas.booListaRegistrada(QStringLiteral(" l_1 ")));
    ASSERT_TRUE(platform::writeTextLines(ruta, paginas));
    ASSERT_TRUE(listas.booGenerarDatosListas(ruta, bd, QStringLiteral("180")));
    QStringList salida;
    ASSERT_TRUE(platform::readTextLines(ruta, salida));
    QStringList secuencias;
    for (const QString& l : salida)
        if (l.contains(QStringLiteral("<SECUENCIA>"))) secuencias << l.trimmed();
    EXPECT_EQ(secuencias, (QStringList{"<SECUENCIA>1</SECUENCIA>", "<SECUENCIA>1</SECUENCIA>", "<SECUENCIA>9</SECUENCIA>",
                                       "<SECUENCIA>8</SECUENCIA>", "<SECUENCIA>2</SECUENCIA>"}));
    EXPECT_EQ(salida.size(), 4 - 1 + 5 * 8);
    EXPECT_EQ(salida.at(salida.size() - 2), QStringLiteral(" >>>LIST-BOOKMARK<<<L_1"));  // not a bookmark
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();

    // The key is done: its bookmark again fails, names the key and leaves
    // the page file as it was.
    listas.booAgregarDatosLista(QStringLiteral("M"), bloqueLista(1, QStringLiteral("V"), 1), 1);
    ASSERT_TRUE(platform::writeTextLines(ruta, paginas));
    const QByteArray conMarca = testsupport::readBytes(ruta);
    EXPECT_FALSE(listas.booGenerarDatosListas(ruta, bd, QStringLiteral("180")));
    EXPECT_EQ(testsupport::readBytes(ruta), conMarca);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxTexts().last(), QStringLiteral("Proceso de generación del formato de transmisión común.\r\n\r\nNo "
                                                    "se encontró la información asociada a la lista 'L_1'."));
}

TEST(AvisosFormatoComun, EachNoticeInTheRunsLanguage)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    const QString ruta = dir.file(QStringLiteral("paginas.txt"));
    auto sinModelo = common::newColeccion();
    sinModelo->add(var(common::newColeccion()), QStringLiteral("CABECERA"));
    struct Caso {
        const char* nombre;
        std::function<void()> accion;
        QString castellano, euskera;
    } const casos[] = {
        {"written before it is open", [] { clsFicFC_XML().booEscribirRegistro(QStringLiteral("x")); },
         QString::fromUtf8("No se puede escribir en el archivo ya que no está abierto."),
         QStringLiteral("Ezin da fitxategian idatzi, ez baitago irekita.")},
        {"opened twice",
         [&] {
             clsFicFC_XML f;
             f.booCrear(ruta, valoresModelo(QStringLiteral("180")));
             f.booCrear(ruta, valoresModelo(QStringLiteral("180")));
         },
         QStringLiteral("No puede utilizar este objeto sin cerrar previamente."),
         QStringLiteral("Ezin duzu objektu hau erabili aurretik itxi gabe.")},
        {"copied while open",
         [&] {
             clsFicFC_XML f;
             f.booCrear(ruta, valoresModelo(QStringLiteral("180")));
             f.booCopiar(dir.file(QStringLiteral("copia.txt")));
         },
         QStringLiteral("No se puede copiar el archivo ya que se encuentra abierto.\r\n\r\nFichero: '%1'.").arg(ruta),
         QStringLiteral("Ezin da fitxategia kopiatu, irekita baitago.\r\n\r\nFitxategia: '%1'.").arg(ruta)},
        {"no header object", [] { clsGeneradorFtoComun().strModelo(); },
         QString::fromUtf8("No se encuentra el objeto 'CABECERA' en la colección Objeto/Propiedad."),
         QStringLiteral("Ez da 'CABECERA' objektua aurkitu Objektua/Propietatea bilduman.")},
        {"no model in the header",
         [&] {
             clsGeneradorFtoComun g;
             g.colValoresObjetoPropiedad(sinModelo);
             g.strModelo();
         },
         QString::fromUtf8("No se encuentra la propiedad 'MODELO' del objeto 'CABECERA' en la colección "
                           "Objeto/Propiedad."),
         QStringLiteral("Ez da 'CABECERA' objektuaren 'MODELO' propietatea aurkitu Objektua/Propietatea bilduman.")},
    };
    for (const Caso& c : casos)
        for (const char* idioma : {"C", "E"}) {
            SCOPED_TRACE(std::string(c.nombre) + " " + idioma);
            platform::setTextLanguage(QString::fromLatin1(idioma));
            ui->clear();
            c.accion();
            platform::setTextLanguage(QStringLiteral("C"));
            // The notice comes first (a page file closed unfinished says more).
            ASSERT_FALSE(ui->boxes().isEmpty());
            EXPECT_EQ(ui->boxes()[0].text, *idioma == 'E' ? c.euskera : c.castellano);
            // An untitled box: no routine's name for its caption.
            EXPECT_EQ(ui->boxes()[0].title, QString());
        }
}

} // namespace
