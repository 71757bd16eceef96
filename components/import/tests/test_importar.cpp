// The import step: each kept record handed to the importer with its
// ancestors' values and a look at the next, the skip flag, the cap of the
// message list, and the stop between groups after one was not stored.

#include "PruebasImportacion.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using importacion::F_IMPORTAR;

class Importar : public ::testing::Test, protected prueba::EntornoImportacion {
protected:
    void SetUp() override { gestor = nuevoGestor(); }
    // The file checked and imported; the list of the last step.
    QStringList importar(F_IMPORTAR& f, const QByteArray& datos)
    {
        comprobar(f, fichero(datos));
        f.cmd(1)->click();
        f.cmd(1)->click();
        EXPECT_EQ(f.intPaso(), 3);
        QStringList l;
        for (int i = 0; i < f.lstErrores()->count(); ++i) l << f.lstErrores()->item(i)->text();
        return l;
    }
    QStringList textos() const
    {
        QStringList l;
        for (const auto& c : imp.importados) l << c.objeto + ':' + c.texto;
        return l;
    }
};

TEST_F(Importar, CadaRegistroConSusAntecesoresYElSiguiente)
{
    F_IMPORTAR f(*gestor, "C");
    // What was stored, entity by entity, is said even when all was.
    EXPECT_EQ(importar(f, "AUNO  \r\nBDOS  \r\nBTRES \r\n"),
              QStringList({"M_RESUMEN_ENTIDAD Padre 1 0", "M_RESUMEN_ENTIDAD Hijo 2 0"}));
    ASSERT_EQ(imp.importados.size(), 3);
    const auto& l = imp.importados;
    EXPECT_EQ(l[0].entidades, QStringList({"A"}));
    EXPECT_EQ(l[0].siguiente, "B");
    EXPECT_EQ(l[0].entidadesSiguiente, QStringList({"B", "A"}));
    EXPECT_EQ(l[1].entidades, QStringList({"B", "A"}));
    EXPECT_EQ(l[1].entidadesSiguiente, QStringList({"B", "A"}));
    EXPECT_EQ(l[2].entidades, QStringList({"B", "A"}));
    EXPECT_EQ(l[2].siguiente, "");
    EXPECT_TRUE(l[2].entidadesSiguiente.isEmpty());
    EXPECT_EQ(textos(), QStringList({"A:UNO", "B:DOS", "B:TRES"}));
    EXPECT_EQ(f.lbl9()->text(), "M_FINAL_IMPORTACION");
    // Only the exit button stays in use; the list can still be read.
    EXPECT_TRUE(f.cmd(2)->isEnabled());
    EXPECT_FALSE(f.cmd(1)->isEnabled());
    EXPECT_TRUE(f.lstErrores()->isEnabled());
}

TEST_F(Importar, SaltoDelSiguienteYListaDe500Lineas)
{
    F_IMPORTAR f(*gestor, "C");
    const QStringList lista = importar(f, "AUNO  \r\nBSALTA \r\nBDOS  \r\nBHALL \r\nAHALL \r\n");
    // The record after SALTA is not handed over; the one after that is.
    EXPECT_EQ(textos(), QStringList({"A:UNO", "B:SALTA", "B:HALL", "A:HALL"}));
    ASSERT_EQ(lista.size(), importacion::kMaximoLineasLista);
    EXPECT_EQ(lista.first(), "H1");
    // The closing lines are never crowded out.
    EXPECT_EQ(lista.mid(importacion::kMaximoLineasLista - 2),
              QStringList({"M_RESUMEN_ENTIDAD Padre 2 0", "M_RESUMEN_ENTIDAD Hijo 3 0"}));
    EXPECT_EQ(f.lbl9()->text(), "M_FINAL_IMPORTACION");
}

TEST_F(Importar, UnGrupoNoGrabadoDetieneLaImportacionYSeNombra)
{
    const struct {
        const char* caso;
        QByteArray fichero;
        QStringList llamados;
        QStringList finales;  // last lines of the list
    } casos[] = {
        {"falla el segundo declarante", "AUNO  \r\nBDOS  \r\nAFALLA\r\nBTRES \r\nACUAT \r\nBCINCO\r\n",
         {"A:UNO", "B:DOS", "A:FALLA", "B:TRES"},
         {"M_GRUPOS_IMPORTADOS 1", "M_GRUPO_NO_IMPORTADO Padre 3", "M_GRUPO_NO_IMPORTADO Padre 5",
          "M_RESUMEN_ENTIDAD Padre 1 2", "M_RESUMEN_ENTIDAD Hijo 1 2"}},
        {"falla un hijo del ultimo", "AUNO  \r\nBDOS  \r\nACUAT \r\nBFALLA\r\n",
         {"A:UNO", "B:DOS", "A:CUAT", "B:FALLA"},
         {"M_GRUPOS_IMPORTADOS 1", "M_GRUPO_NO_IMPORTADO Padre 3", "M_RESUMEN_ENTIDAD Padre 1 1",
          "M_RESUMEN_ENTIDAD Hijo 1 1"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        imp.importados.clear();
        F_IMPORTAR f(*gestor, "C");
        const QStringList lista = importar(f, c.fichero);
        EXPECT_EQ(textos(), c.llamados);
        EXPECT_EQ(lista, c.finales);
        EXPECT_EQ(f.lbl9()->text(), "M_IMPORTACION_DETENIDA");
    }
}

TEST_F(Importar, FicheroConRechazoDeTodoNoImportaNada)
{
    F_IMPORTAR f(*gestor, "C");
    const QStringList lista = importar(f, "AUNO  \r\nBDOS  \r\nAFATAL\r\nBTRES \r\n");
    EXPECT_TRUE(imp.importados.isEmpty());
    EXPECT_EQ(lista, QStringList({"M_IMPORTACION_ANULADA", "M_RESUMEN_ENTIDAD Padre 0 2", "M_RESUMEN_ENTIDAD Hijo 0 1",
                                  "M_RESUMEN_OTROS 1"}));
    EXPECT_EQ(f.lbl9()->text(), "M_IMPORTACION_ANULADA");
    EXPECT_FALSE(f.cmd(1)->isEnabled());
}

} // namespace
