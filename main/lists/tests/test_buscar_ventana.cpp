// The find window, alone and driven through the list control's find button
// over a real table: typing, pressing its buttons, the selected row.

#include "EntornoLista.h"

#include "lists/ctrlLista.h"
#include "lists/frmListaBuscar.h"

#include "platform/RecordingUi.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using lists::frmListaBuscar;

namespace {

lists::clsControlLista columna(const char* origen, const char* etiqueta, int32_t ancho)
{
    lists::clsControlLista c;
    c.strOrigenDato = QString::fromUtf8(origen);
    c.strEtiqueta = QString::fromUtf8(etiqueta);
    c.lngAncho = ancho;
    return c;
}

QStringList entradas(const QComboBox* cbo)
{
    QStringList l;
    for (int i = 0; i < cbo->count(); ++i) l << cbo->itemText(i);
    return l;
}

// The control over n recipients, rows 4, 17 and 25 renamed "ZELVORA n".
struct ControlConDatos {
    listas_prueba::EntornoLista e;
    lists::ctrlLista c;
    int avisos = 0;

    ControlConDatos(int n, int32_t filasPagina) : e(n, filasPagina)
    {
        for (int i : {4, 17, 25})
            EXPECT_TRUE(e.bdWrite.exec("UPDATE LST03 SET C050_NOMBRE = 'ZELVORA ' || C110_NUM_PERCEPCION"
                                       " WHERE C110_NUM_PERCEPCION = ?",
                                       {i}));
        c.datos().BDRead = &e.bdRead;
        c.datos().BDWrite = &e.bdWrite;
        c.datos().FilasPagina = filasPagina;
        c.orden().FicheroINI = e.dir.file(QStringLiteral("TRV180_2015.INI"));
        EXPECT_TRUE(c.ConfigurarLista("LST03_ITEM"));
        c.CargarDatos(true, true);
        QObject::connect(&c, &lists::ctrlLista::ItemSelChange, [this] { ++avisos; });
    }

    frmListaBuscar* abrir()
    {
        c.boton("cmdBuscar")->click();
        return c.frmBuscar();
    }
    // The record number of the selected row of the page shown; 0 when none.
    int filaSeleccionada()
    {
        const QModelIndexList filas = c.lsvLista()->selectionModel()->selectedRows();
        if (filas.isEmpty()) return 0;
        auto& m = c.modelo();
        return m.data(m.index(filas.first().row(), m.columnCount() - 1), Qt::DisplayRole).toInt();
    }
    void buscar(const QString& texto, const QString& columna, int modo, int boton)
    {
        frmListaBuscar* f = c.frmBuscar();
        ASSERT_TRUE(f);
        f->txtBuscar()->clear();
        QTest::keyClicks(f->txtBuscar(), texto);
        f->cboBuscar(0)->setCurrentIndex(f->cboBuscar(0)->findText(columna));
        f->cboBuscar(1)->setCurrentIndex(modo);
        f->cmdBuscar(boton)->click();
    }
};

const QString kNombre = QStringLiteral("Apellidos y nombre o razón social");

} // namespace

TEST(VentanaBuscar, CargaColumnasTextosYBotones)
{
    platform::ScopedRecordingUi ui;
    frmListaBuscar f;
    f.intIdioma(100);
    f.strTextoBusqueda("   ");
    // Hidden, unlabelled and duplicated columns; the last search was on
    // position 3, which has hidden columns before it.
    f.colCampos({columna("COD", "Código", 0), columna("SIN", " ", 900), columna("NIF", "IFZ", 1200),
                 columna("NOM", "Izena", 3400), columna("NOM2", "Izena", 1000), columna("OCU", "Ezkutua", -1)});
    f.intIndexCampo(3);
    f.intIndexCoincidir(2);
    std::vector<int16_t> estados;
    QObject::connect(&f, &frmListaBuscar::EstadoCambiado, [&](int16_t e) { estados.push_back(e); });
    f.show();
    EXPECT_EQ(estados, (std::vector<int16_t>{frmListaBuscar::kCargando, frmListaBuscar::kEsperando}));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Bilatu"));
    EXPECT_EQ(f.lblBuscar(1)->text(), QStringLiteral("-n bilatu"));
    EXPECT_EQ(f.cmdBuscar(0)->text(), QStringLiteral("Bilatu &Lehenengoa"));
    EXPECT_EQ(f.cmdBuscar(2)->text(), QStringLiteral("&Itxi"));
    EXPECT_EQ(entradas(f.cboBuscar(0)), (QStringList{"IFZ", "Izena", "Izena"}));
    EXPECT_EQ(f.cboBuscar(0)->currentIndex(), 1);
    EXPECT_EQ(entradas(f.cboBuscar(1)),
              (QStringList{"Eremuaren edozein zatia", "Eremu guztia berdina izan behar da", "Eremuaren hasiera"}));
    EXPECT_EQ(f.cboBuscar(1)->currentIndex(), 2);
    // A blank text leaves both find buttons off until a real one is typed;
    // Enter on the default button does nothing meanwhile.
    EXPECT_TRUE(f.txtBuscar()->text().isEmpty());
    EXPECT_FALSE(f.cmdBuscar(0)->isEnabled());
    EXPECT_FALSE(f.cmdBuscar(1)->isEnabled());
    QTest::keyClicks(f.txtBuscar(), "  ");
    EXPECT_FALSE(f.cmdBuscar(0)->isEnabled());
    QTest::keyClick(f.txtBuscar(), Qt::Key_Return);
    EXPECT_EQ(f.Estado(), frmListaBuscar::kEsperando);
    QTest::keyClicks(f.txtBuscar(), "ab");
    EXPECT_TRUE(f.cmdBuscar(0)->isEnabled());
    EXPECT_TRUE(f.cmdBuscar(1)->isEnabled());
    // Two columns with one label: the first of them is handed back.
    f.cboBuscar(0)->setCurrentIndex(2);
    f.cboBuscar(1)->setCurrentIndex(1);
    f.cmdBuscar(1)->click();
    EXPECT_EQ(f.Estado(), frmListaBuscar::kBuscarSiguiente);
    EXPECT_EQ(f.strTextoBusqueda(), QStringLiteral("  ab"));
    EXPECT_EQ(f.intIndexCampo(), 3);
    EXPECT_EQ(f.intIndexCoincidir(), 1);
    // Esc closes as the Close button does; the window leaves its removal
    // to the control.
    f.Estado(frmListaBuscar::kEsperando);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.Estado(), frmListaBuscar::kCerrado);
    EXPECT_TRUE(ui->calls().isEmpty());
}

TEST(VentanaBuscar, BuscaDesdeElControlYCierraConLaFilaElegida)
{
    platform::ScopedRecordingUi ui;
    ControlConDatos t(30, 10);
    frmListaBuscar* f = t.abrir();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Estado(), frmListaBuscar::kEsperando);
    // Only the eight columns with a width are offered.
    EXPECT_EQ(f->cboBuscar(0)->count(), 8);

    t.buscar("zelvora", kNombre, frmListaBuscar::kComienzo, 0);
    EXPECT_EQ(f->Estado(), frmListaBuscar::kEsperando);
    EXPECT_EQ(t.c.datos().lngFilaActual(), 4);
    EXPECT_EQ(t.filaSeleccionada(), 4);
    EXPECT_EQ(t.c.txtPag()->text(), QStringLiteral("1 / 3"));
    // Next: a match on another page turns the page and selects the row.
    f->cmdBuscar(1)->click();
    EXPECT_EQ(t.filaSeleccionada(), 17);
    EXPECT_EQ(t.c.txtPag()->text(), QStringLiteral("2 / 3"));
    f->cmdBuscar(1)->click();
    EXPECT_EQ(t.filaSeleccionada(), 25);
    // After the last match nothing moves, and no box is shown.
    f->cmdBuscar(1)->click();
    EXPECT_EQ(t.filaSeleccionada(), 25);
    EXPECT_EQ(t.c.txtPag()->text(), QStringLiteral("3 / 3"));
    t.buscar("nadie", kNombre, frmListaBuscar::kCualquierParte, 0);
    EXPECT_EQ(t.filaSeleccionada(), 25);
    EXPECT_EQ(f->Estado(), frmListaBuscar::kEsperando);
    // Whole field, typed in lower case with blanks.
    t.buscar(" zelvora 17  ", kNombre, frmListaBuscar::kTodoElCampo, 0);
    EXPECT_EQ(t.filaSeleccionada(), 17);
    // The searches left the snapshots alone.
    EXPECT_EQ(t.avisos, 0);

    // Closing takes the selected row once, as a click would.
    f->cmdBuscar(2)->click();
    EXPECT_FALSE(t.c.frmBuscar());
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(t.avisos, 1);
    ASSERT_TRUE(t.c.datos().colElementoSeleccionado);
    EXPECT_EQ((*t.c.datos().colElementoSeleccionado)["C110_NUM_PERCEPCION"].toInt(), 17);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Reopened, the window shows the last text, column and mode.
    f = t.abrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->txtBuscar()->text(), QStringLiteral(" zelvora 17  "));
    EXPECT_EQ(f->cboBuscar(0)->currentText(), kNombre);
    EXPECT_EQ(f->cboBuscar(1)->currentIndex(), frmListaBuscar::kTodoElCampo);
    EXPECT_TRUE(f->cmdBuscar(0)->isEnabled());
    // A number column compared as its text.
    t.buscar("2015", QStringLiteral("Ejercicio devengo"), frmListaBuscar::kTodoElCampo, 0);
    EXPECT_EQ(t.filaSeleccionada(), 1);
    EXPECT_EQ(t.c.txtPag()->text(), QStringLiteral("1 / 3"));
    EXPECT_TRUE(ui->calls().isEmpty()) << ui->boxTexts().join("|").toStdString();
}

TEST(VentanaBuscar, UnaPaginaYTerminarConLaVentanaAbierta)
{
    platform::ScopedRecordingUi ui;
    // Twelve records with ten a page: one page of twelve rows.
    ControlConDatos t(12, 10);
    ASSERT_EQ(t.c.modelo().rowCount(), 12);
    frmListaBuscar* f = t.abrir();
    ASSERT_TRUE(f);
    t.buscar("0988", kNombre, frmListaBuscar::kCualquierParte, 0);
    EXPECT_EQ(t.filaSeleccionada(), 12);
    QPointer<frmListaBuscar> ventana(f);
    // Ending the control ends the wait and removes the window; the ending
    // control raises no selection change.
    t.c.Terminar();
    EXPECT_FALSE(t.c.frmBuscar());
    EXPECT_EQ(f->Estado(), frmListaBuscar::kCerrado);
    EXPECT_FALSE(f->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ventana);
    EXPECT_EQ(t.avisos, 0);
}
