// The grid controller on a real SQLite table, and the grid's listing: its
// lines as golden text and the printed listing read back from a PDF.

#include "PantallasPrueba.h"
#include "common/Currency.h"
#include "common/FormControls.h"
#include "data/clsGestorConexSQL.h"
#include "screens/FlexGrid.h"
#include "screens/ImpresoraListado.h"
#include "screens/ModListado.h"
#include "screens/clsControladorGrid.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

using common::Coleccion;
using screens::clsControladorGrid;
using screens::FlexGrid;

namespace {

// The list of form-115 returns, cut down: connection LISTA_DECLARACIONES
// over table DECLARACIONES, item LST02_ITEM.
struct Lista {
    prueba::BaseDefiniciones bd;
    screens::clsGestorPantallas pantallas;
    objects::clsgestorObjetos objetos;
    data::clsGestorConexSQL conexiones;
    QWidget form;
    FlexGrid* grid = new FlexGrid(&form);
    QPushButton* cmd1 = new QPushButton(&form);
    QPushButton* cmd2 = new QPushButton(&form);
    clsControladorGrid controlador;

    Lista()
    {
        common::formcontrols::registerControl(grid, "grd");
        common::formcontrols::registerControl(cmd1, "Cmd", 1);
        common::formcontrols::registerControl(cmd2, "Cmd", 2);
        grid->setCols(4);
        bd.propiedad("LST02_ITEM", 1, "CONTADOR", "LNG", 6, 0, "Número", "Zenbakia");
        bd.propiedad("LST02_ITEM", 2, "NIF", "STR", 9, 0, "NIF", "IFZ");
        bd.propiedad("LST02_ITEM", 3, "EJERCICIO", "LNG", 4, 0, "Ejercicio", "Ekitaldia");
        bd.propiedad("LST02_ITEM", 4, "IMPORTE", "CUR", 12, 2, "Importe de las retenciones", "Atxikipenak");
        bd.formato({{"FORMATO", "IMP"}, {"FORMATO_GENERICO", "IMPORTE"}, {"SEPARADORES_MILES", "S"}});
        bd.enlace({"LST02_ITEM", "LST02_ITEM", "CONTADOR", "c1", "-1", "TEXTBOX", "", ""});
        bd.enlace({"LST02_ITEM", "LST02_ITEM", "NIF", "c2", "-1", "TEXTBOX", "", ""});
        bd.enlace({"LST02_ITEM", "LST02_ITEM", "EJERCICIO", "c3", "-1", "TEXTBOX", "", ""});
        bd.enlace({"LST02_ITEM", "LST02_ITEM", "IMPORTE", "c4", "-1", "TEXTBOX", "IMP", ""});
        bd.exec("CREATE TABLE INTERFACES_BAS (CONEXION TEXT, TABLA TEXT, CAMPO TEXT, CLAVE TEXT, OBJETO TEXT,"
                " PROPIEDAD TEXT, TIPO_BAS TEXT)");
        bd.exec("INSERT INTO INTERFACES_BAS VALUES"
                " ('LISTA_DECLARACIONES', 'DECLARACIONES', 'CONTADOR', 'S', 'LST02_ITEM', 'CONTADOR', 'NUM'),"
                " ('LISTA_DECLARACIONES', 'DECLARACIONES', 'NIF', 'N', 'LST02_ITEM', 'NIF', 'TXT'),"
                " ('LISTA_DECLARACIONES', 'DECLARACIONES', 'EJERCICIO', 'N', 'LST02_ITEM', 'EJERCICIO', 'NUM'),"
                " ('LISTA_DECLARACIONES', 'DECLARACIONES', 'IMPORTE', 'N', 'LST02_ITEM', 'IMPORTE', 'NUM')");
        bd.exec("CREATE TABLE DECLARACIONES (CONTADOR INTEGER PRIMARY KEY, NIF TEXT, EJERCICIO INTEGER, IMPORTE REAL)");
        EXPECT_TRUE(bd.cargar(pantallas, 2015));
        EXPECT_TRUE(bd.cargarObjetos(objetos));
        EXPECT_TRUE(conexiones.booCargarConexiones(bd.interfaz()));
    }
    void declaracion(int contador, const QString& nif, int ejercicio, const QString& importe)
    {
        bd.exec("INSERT INTO DECLARACIONES VALUES (?, ?, ?, ?)", {contador, nif, ejercicio, importe.toDouble()});
    }
    void inicializar(const QString& nif)
    {
        controlador.AddCampoSeleccion(1);
        controlador.AddControlDependiente("Cmd", 1);
        controlador.AddControlDependiente("Cmd", 2);
        controlador.AddCondicionConsulta("NIF", "=", nif);
        controlador.AddColumna(1, 800, 0);
        controlador.AddColumna(2, 1500, 3);
        controlador.AddColumna(3, 0, 0);
        controlador.AddColumna(4, 1800, 7);
        controlador.Inicializar(pantallas, conexiones, bd.interfaz(), objetos, &form, "LISTA_DECLARACIONES",
                                "LST02_ITEM", "E", grid);
    }
    QVariant cargar(bool arriba = false)
    {
        Coleccion orden;
        orden.add(QString("CONTADOR"));
        return controlador.CargarGrid(orden, arriba);
    }
    QStringList fila(int r)
    {
        QStringList t;
        for (int c = 0; c < grid->Cols(); ++c) t << grid->TextMatrix(r, c);
        return t;
    }
};

} // namespace

TEST(Grid, LoadsTheQueryShowsHeadingsAndReselects)
{
    platform::ScopedRecordingUi ui;
    Lista l;
    l.declaracion(1, "12345678Z", 2015, "1234.5");
    l.declaracion(2, "99999999R", 2015, "10");
    l.declaracion(3, "12345678Z", 2016, "0");
    l.declaracion(4, "12345678Z'); DROP TABLE DECLARACIONES; --", 2016, "5");
    l.inicializar("12345678Z");
    EXPECT_TRUE(l.grid->isColumnHidden(2));
    EXPECT_EQ(l.grid->ColAlignment(3), 7);

    l.controlador.ValoresSeleccion_ADD(QVariant(int32_t(3)));
    EXPECT_FALSE(l.cargar().isValid());
    ASSERT_EQ(l.controlador.lngFilas(), 2);
    EXPECT_EQ(l.grid->Rows(), 3);
    EXPECT_EQ(l.fila(0), (QStringList{"Número", "NIF", "Ejercicio", "Importe de las retenciones"}));
    EXPECT_EQ(l.fila(1), (QStringList{"1", "12345678Z", "2015", "1.234,50"}));
    // The hidden column keeps its data.
    EXPECT_EQ(l.fila(2), (QStringList{"3", "12345678Z", "2016", ""}));
    EXPECT_EQ(l.controlador.lngFilaSeleccionada(), 2);
    EXPECT_EQ(l.grid->Col(), 0);
    EXPECT_EQ(l.grid->ColSel(), 3);
    EXPECT_TRUE(l.cmd1->isEnabled());
    const auto segundo = l.controlador.Datos()->item(2).value<common::ColeccionPtr>();
    EXPECT_EQ(segundo->item("EJERCICIO").toInt(), 2016);

    // Basque headings once the language is set; a reference to the old
    // records keeps them.
    const common::ColeccionPtr anteriores = l.controlador.Datos();
    l.controlador.strIdioma = "E";
    l.controlador.ValoresSeleccion_RESET();
    l.controlador.ValoresSeleccion_ADD(QVariant(int32_t(99)));
    l.cargar();
    EXPECT_EQ(l.fila(0).value(3), "Atxikipenak");
    EXPECT_EQ(l.controlador.lngFilaSeleccionada(), 1);
    EXPECT_NE(l.controlador.Datos(), anteriores);
    EXPECT_EQ(anteriores->count(), 2);

    // Two values for one position: no reselection.
    l.controlador.ValoresSeleccion_ADD(QVariant(int32_t(3)));
    l.cargar();
    EXPECT_EQ(l.controlador.lngFilaSeleccionada(), 1);
    EXPECT_TRUE(ui->boxes().isEmpty()) << prueba::cajas(*ui).join("\n").toStdString();
}

TEST(Grid, EmptyValueMatchesNothingAndEmptyResult)
{
    platform::ScopedRecordingUi ui;
    Lista l;
    l.declaracion(1, "12345678Z", 2015, "1");
    l.declaracion(2, "99999999R", 2015, "2");
    // A declarant not yet known: no returns, not every declarant's.
    l.inicializar("");
    l.cargar();
    EXPECT_EQ(l.controlador.lngFilas(), 0);
    EXPECT_EQ(l.grid->Rows(), 2);
    EXPECT_EQ(l.fila(1), (QStringList{"", "", "", ""}));
    EXPECT_EQ(l.controlador.lngFilaSeleccionada(), 1);
    EXPECT_FALSE(l.cmd1->isEnabled());
    EXPECT_FALSE(l.cmd2->isEnabled());

    // The condition replaced: the rows come; then a query with no rows
    // blanks the grid again.
    l.controlador.RemoveCondicionConsulta("NIF");
    l.controlador.AddCondicionConsulta("NIF", "<>", QString("00000000T"), "NIF");
    l.cargar();
    EXPECT_EQ(l.controlador.lngFilas(), 2);
    EXPECT_EQ(l.grid->Rows(), 3);
    EXPECT_TRUE(l.cmd2->isEnabled());
    l.controlador.RemoveCondicionConsulta("NIF");
    l.controlador.AddCondicionConsulta("NIF", "=", QString("00000000T"), "NIF");
    l.cargar();
    EXPECT_EQ(l.grid->Rows(), 2);
    EXPECT_EQ(l.fila(1), (QStringList{"", "", "", ""}));
    EXPECT_FALSE(l.cmd1->isEnabled());
    EXPECT_TRUE(ui->boxes().isEmpty()) << prueba::cajas(*ui).join("\n").toStdString();

    // An operator outside the fixed list is refused; the list loads empty.
    l.controlador.RemoveCondicionConsulta("NIF");
    l.controlador.AddCondicionConsulta("NIF", "= '' OR 1=1 --", QString("X"), "NIF");
    l.cargar();
    EXPECT_EQ(l.controlador.lngFilas(), 0);
    EXPECT_FALSE(ui->boxes().isEmpty());
}

TEST(Grid, ManyRowsScrollAndColumnsOutsideTheGrid)
{
    platform::ScopedRecordingUi ui;
    Lista l;
    l.form.resize(300, 120);
    l.grid->setGeometry(0, 0, 300, 120);
    l.form.show();
    for (int i = 1; i <= 40; ++i) l.declaracion(i, "12345678Z", 2015, QString::number(i));
    l.controlador.AddColumna(9, 100, 0);
    l.inicializar("12345678Z");
    EXPECT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes()[0].title, "Columnas del grid");
    ui->clear();
    l.controlador.ValoresSeleccion_ADD(QVariant(int32_t(35)));
    l.cargar(true);
    EXPECT_EQ(l.grid->Rows(), 41);
    EXPECT_EQ(l.controlador.lngFilaSeleccionada(), 35);
    EXPECT_TRUE(l.grid->RowIsVisible(35));
    EXPECT_FALSE(l.grid->RowIsVisible(1));
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(Listado, LinesAsGoldenText)
{
    using screens::ModListado::Columna;
    const QList<Columna> columnas = {
        {"Número", 4, true, 0, false},
        {"Nombre o razón social del declarante", 10, true, 0, false},
        {"Oculta", 3, false, 0, true},
        {"Importe", 8, true, 7, true},
        {"Cód", 3, true, 4, false},
    };
    const QList<QStringList> registros = {
        {"1", "ZELVORA SL", "x", "1.234,50", "A"},
        {"2", "UN NOMBRE BASTANTE LARGO", "y", "", "BB"},
        {"3", "OTRO", "z", "-0,50", ""},
    };
    const auto lineas = screens::ModListado::Lineas(" Cartas ", "Total: 3", columnas, registros, true);
    QStringList texto;
    for (const auto& l : lineas) texto << QString(l.booNegrita ? "B|" : " |") + l.strTexto;
    const QString regla(53, '-');
    const QStringList esperado = {
        "B|" + regla,
        "B|",
        "B|" + QString(23, ' ') + "CARTAS" + QString(24, ' '),
        "B|",
        "B|" + QString(22, ' ') + "TOTAL: 3" + QString(23, ' '),
        "B|",
        "B|      Núme Nombre o razón social de  Importe Cód",
        "B|" + regla,
        "B|",
        " |   1. 1    ZELVORA SL               1.234,50  A ",
        " |   2. 2    UN NOMBRE BASTANTE LARGO          BB ",
        " |   3. 3    OTRO                        -0,50    ",
        "B|",
        "B|" + regla,
        "B|" + QString(35, ' ') + " 1.234,00    ",
        "B|" + regla,
    };
    EXPECT_EQ(texto, esperado) << texto.join("\n").toStdString();

    // Without records: the heading block only, no totals.
    EXPECT_EQ(screens::ModListado::Lineas("", "Solo nombra el trabajo", columnas, {}, true).size(), 4);
    // Record numbers above 9,999 are printed whole.
    QList<QStringList> muchos;
    for (int i = 0; i < 10000; ++i) muchos << QStringList{"1", "A", "", "", ""};
    const auto largas = screens::ModListado::Lineas("", "", columnas, muchos, false);
    EXPECT_TRUE(largas[3 + 9999].strTexto.startsWith(" 9999. ")) << largas[3 + 9999].strTexto.toStdString();
    EXPECT_TRUE(largas.last().strTexto.startsWith("10000. "));
    EXPECT_TRUE(largas[1].strTexto.startsWith(QString(7, ' ') + "Núme"));
}

TEST(Listado, PrintedListingReadBackFromPdf)
{
    platform::ScopedRecordingUi ui;
    Lista l;
    l.declaracion(1, "12345678Z", 2015, "1234.5");
    l.declaracion(3, "12345678Z", 2016, "100");
    l.inicializar("12345678Z");
    l.cargar();
    testsupport::TempDir dir;
    const QString pdf = dir.file("listado.pdf");
    auto anterior = screens::setImpresoraListado(std::make_unique<screens::ImpresoraListadoQt>(pdf));
    l.controlador.ImprimirFlexGrid("Declaraciones 115", "Número de declaraciones: 2", l.grid,
                                   *l.controlador.Datos(), l.objetos, "LST02_ITEM", "C", {"importe"}, true);
    screens::setImpresoraListado(std::move(anterior));
    EXPECT_TRUE(ui->boxes().isEmpty()) << prueba::cajas(*ui).join("\n").toStdString();
    ASSERT_TRUE(QFile::exists(pdf));

    QProcess check;
    check.start("qpdf", {"--check", pdf});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
    QProcess texto;
    texto.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString leido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(leido.contains("DECLARACIONES 115")) << leido.toStdString();
    EXPECT_TRUE(leido.contains("NÚMERO DE DECLARACIONES: 2"));
    EXPECT_TRUE(leido.contains(QRegularExpression("Número +NIF +Importe de l")));
    EXPECT_TRUE(leido.contains(QRegularExpression("1\\. 1 +12345678Z +1\\.234,50")));
    EXPECT_TRUE(leido.contains(QRegularExpression("2\\. 3 +12345678Z +100,00")));
    EXPECT_TRUE(leido.contains("1.334,50"));
    // The hidden year column is not printed.
    EXPECT_FALSE(leido.contains("2016"));
}
