// The counts page: rows shared out over the page for few entities, the
// "Otros" row alone without entities, grid columns by the field
// descriptions, the 500-row cap of a grid; and the field editor's boxes.

#include "PruebasImportacion.h"

#include "import/F_MOD_CAMPO.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using importacion::F_IMPORTAR;
using importacion::kFilaOtros;

int px(int twips) { return (twips + 7) / 15; }

class FilasGrid : public ::testing::Test, protected prueba::EntornoImportacion {
protected:
    // A manager whose definitions hold n root entities of record type A.
    std::unique_ptr<importacion::clsGesImportacion> gestorConEntidades(int n)
    {
        const QString def = crearDefiniciones();
        platform::sql::Database db;
        EXPECT_TRUE(db.open(def));
        EXPECT_TRUE(db.exec("DELETE FROM IMPORTACION_ENTIDADES WHERE ENTIDAD <> 'A'"));
        EXPECT_TRUE(db.exec("UPDATE IMPORTACION_ENTIDADES SET ENTIDAD_ASOCIADA = NULL"));
        for (int i = 2; i <= n; ++i)
            EXPECT_TRUE(db.exec(QStringLiteral("INSERT INTO IMPORTACION_ENTIDADES SELECT 'A%1', DES_CAS, DES_EUS, "
                                               "DES_PLURAL_CAS, DES_PLURAL_EUS, 'A%1', '', '', '', '', 'A', '', '', '-', "
                                               "'', '', '', '-', '', '', '', NULL, %1 FROM IMPORTACION_ENTIDADES WHERE "
                                               "ENTIDAD = 'A'")
                                    .arg(i)));
        if (n == 0) {
            EXPECT_TRUE(db.exec("DELETE FROM IMPORTACION_ENTIDADES"));
        }
        db.close();
        return nuevoGestor(def);
    }
};

TEST_F(FilasGrid, FilasRepartenLaPaginaYOtrosVaDebajo)
{
    const int alto = px(1455), separacion = px(30);
    for (int n : {0, 1, 3, 4}) {
        SCOPED_TRACE(n);
        gestor = gestorConEntidades(n);
        F_IMPORTAR f(*gestor, "C");
        comprobar(f, fichero("AUNO  \r\nZZ\r\n"));
        ASSERT_EQ(f.intPaso(), 1);
        // Without entities the first line is logged too.
        EXPECT_EQ(contadores(f, kFilaOtros), n == 0 ? "2" : "1");
        EXPECT_FALSE(f.lblEntidad(kFilaOtros)->isHidden());
        if (n == 0) {
            // Only the "Otros" row, where the first row would stand.
            EXPECT_TRUE(f.lblEntidad(0)->isHidden());
            EXPECT_TRUE(f.GrdEntidad(0)->isHidden());
            EXPECT_EQ(f.shaRectangulo(kFilaOtros)->y(), f.shaRectangulo(0)->y());
            continue;
        }
        EXPECT_EQ(contadores(f, 0), "1/1/0/0");
        const int filaAlto = f.shaRectangulo(0)->height();
        // Up to three rows share the page; from four on each keeps its design height.
        EXPECT_EQ(filaAlto > alto, n < 4);
        EXPECT_GE(filaAlto, alto);
        for (int k = 1; k < n; ++k) {
            EXPECT_EQ(f.shaRectangulo(k)->y(), f.shaRectangulo(k - 1)->y() + filaAlto + separacion);
            EXPECT_EQ(f.lblProcesados(k)->text(), "0");
        }
        EXPECT_EQ(f.shaRectangulo(kFilaOtros)->y(), f.shaRectangulo(n - 1)->y() + filaAlto + separacion);
        EXPECT_FALSE(f.lblEntidad(n));
    }
}

TEST_F(FilasGrid, ColumnasPorLosCamposYComoMucho500Filas)
{
    const QString def = crearDefiniciones();
    {
        platform::sql::Database db;
        ASSERT_TRUE(db.open(def));
        // Record type A with fields a grid hides and a one-character number.
        for (const char* s :
             {"UPDATE FMT SET LONGITUD = 1 WHERE TIPO_REG = 'A' AND NOMBRE = 'NOMBRE'",
              "UPDATE FMT SET TIPO_DATO = ' num ' WHERE TIPO_REG = 'A' AND NOMBRE = 'NOMBRE'",
              "INSERT INTO FMT VALUES ('A', 3, 'OCULTO', 'TXT', 1, '0', 'N', NULL, 'Oculto', NULL, NULL, "
              "'IMPORTACION_OCULTO', 'N')",
              "INSERT INTO FMT VALUES ('A', 4, 'RELLENO', 'TXT', 1, '0', 'N', NULL, 'Relleno', NULL, NULL, 'FILLER', 'N')",
              "INSERT INTO FMT VALUES ('A', 5, 'SINDES', 'TXT', 1, '0', 'N', NULL, '', NULL, NULL, NULL, 'N')",
              "INSERT INTO FMT VALUES ('A', 6, 'LARGO', 'TXT', 40, '0', 'N', NULL, 'Largo', NULL, NULL, NULL, 'N')"})
            ASSERT_TRUE(db.exec(s)) << s;
    }
    gestor = nuevoGestor(def);
    QByteArray datos;
    const QByteArray linea = "A7OFS" + QByteArray(40, 'L');
    for (int i = 0; i < 501; ++i) datos += linea + "\r\n";
    F_IMPORTAR f(*gestor, "C");
    comprobar(f, fichero(datos));
    EXPECT_EQ(contadores(f, 0), "501/501/0/0");
    EXPECT_EQ(f.colDatosImportar().count(), 501);
    QTableWidget* g = f.GrdEntidad(0);
    EXPECT_EQ(g->rowCount(), importacion::kMaximoFilasGrid);
    // Tipo, a number of one character, three hidden, a long text; the rest hidden.
    EXPECT_FALSE(g->isColumnHidden(0));
    EXPECT_GE(g->columnWidth(1), px(500));
    EXPECT_EQ(g->item(0, 1)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(g->item(0, 0)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    for (int c : {2, 3, 4, 6, 99}) EXPECT_TRUE(g->isColumnHidden(c)) << c;
    EXPECT_FALSE(g->isColumnHidden(5));
    EXPECT_GT(g->columnWidth(5), px(500));
    EXPECT_EQ(g->horizontalHeaderItem(5)->text(), "Largo");
    EXPECT_EQ(g->item(499, 1)->text(), "7");
    // No heading is cut, however short its field.
    const QHeaderView* h = g->horizontalHeader();
    const int margen = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int c = 0; c < g->columnCount(); ++c) {
        if (g->isColumnHidden(c)) continue;
        EXPECT_GE(g->columnWidth(c), h->fontMetrics().horizontalAdvance(g->horizontalHeaderItem(c)->text()) + margen)
            << g->horizontalHeaderItem(c)->text().toStdString();
    }
}

TEST(EditorCampo, TextosDelGestorYNumerosAlSalir)
{
    prueba::EntornoImportacion e;
    e.gestor = e.nuevoGestor();
    importacion::F_MOD_CAMPO f(e.gestor.get());
    EXPECT_EQ(f.lbl(2)->text(), "M_POSICION_INICIAL");
    EXPECT_EQ(f.lblDato(0)->text(), QString::fromUtf8("(Descripción del registro)"));
    const struct {
        const char* texto;
        const char* queda;
    } casos[] = {{"12abc", "12"}, {"abc", "0"}, {" 7 ", "7"}};
    for (const auto& c : casos) {
        f.txt(0)->setText(c.texto);
        QFocusEvent salida(QEvent::FocusOut);
        QCoreApplication::sendEvent(f.txt(0), &salida);
        EXPECT_EQ(f.txt(0)->text(), c.queda) << c.texto;
    }
}

} // namespace
