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

// The check keeps a record as its line where nothing else holds its
// values, no record reads them as its parent's and the importer changed none
// of them, or only set one again (MARCA: its line and that value, so that a
// large file whose lines carry an error mark is not kept whole); the import
// still gets each record's values as the check left them, in their order,
// one collection as the next record and as itself.
TEST_F(Importar, RegistrosGuardadosComoSuLinea)
{
    F_IMPORTAR f(*gestor, "C");
    comprobar(f, fichero("AUNO  \r\nBDOS  \r\nBMARCA\r\nBGUARD\r\nBTRES \r\nACUAT \r\nBCINCO\r\n"));
    const auto& d = f.colDatosImportar();
    ASSERT_EQ(d.count(), 7);
    const bool enteros[] = {true, false, false, true, false, true, false};
    for (int i = 1; i <= d.count(); ++i) EXPECT_EQ(bool((*d.findAt(i))->colMac), enteros[i - 1]) << i;
    const importacion::clsDatoImp& marca = **d.findAt(3);
    ASSERT_TRUE(marca.colCambios);
    EXPECT_EQ(marca.colCambios->count(), 1);
    const common::ColeccionPtr valores = marca.colValores();
    ASSERT_TRUE(valores);
    // As the importer left them: the value set again is the last one.
    EXPECT_EQ(valores->keyAt(valores->count()), "K_2");
    EXPECT_EQ(valores->find("K_2")->toString(), "MARCO");
    for (int i : {2, 5, 7}) EXPECT_FALSE((*d.findAt(i))->colCambios) << i;
    f.cmd(1)->click();
    f.cmd(1)->click();
    EXPECT_EQ(textos(), QStringList({"A:UNO", "B:DOS", "B:MARCO", "B:GUARD", "B:TRES", "A:CUAT", "B:CINCO"}));
    const auto& l = imp.importados;
    ASSERT_EQ(l.size(), 7);
    for (int i = 0; i + 1 < l.size(); ++i) {
        EXPECT_TRUE(l[i + 1].valores) << i;
        EXPECT_EQ(l[i].valoresSiguiente, l[i + 1].valores) << i;
    }
    EXPECT_EQ(l[1].entidades, QStringList({"B", "A"}));
    EXPECT_EQ(l[6].entidades, QStringList({"B", "A"}));
}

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
