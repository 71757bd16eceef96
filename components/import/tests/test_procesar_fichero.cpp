// The file check of the import wizard over small import files: counters
// per entity and in the "Otros" row, kept records with their keys, and the
// import log read back as bytes.

#include "PruebasImportacion.h"

#include "submission/F_AVANCE.h"

#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using importacion::F_IMPORTAR;
using importacion::kFilaOtros;

// One log entry as the file holds it.
QByteArray entrada(int n, const QByteArray& linea, const QList<QByteArray>& mensajes)
{
    QByteArray e = QByteArray::number(n).rightJustified(7, ' ') + "  " + linea + "\r\n \r\n";
    for (const QByteArray& m : mensajes) e += "          * " + m + "\r\n";
    return e + " \r\n";
}

const QByteArray kNoSeTratan = QString::fromUtf8("No se tratan más registros debido un error graves en el fichero.")
                                   .toLatin1();

class ProcesarFichero : public ::testing::Test, protected prueba::EntornoImportacion {
protected:
    void SetUp() override { gestor = nuevoGestor(); }
};

TEST_F(ProcesarFichero, ContadoresYRegistroDeRechazados)
{
    const struct Caso {
        const char* caso;
        QByteArray fichero;
        const char* juego;
        const char* a;  // counters of entity A, then of B
        const char* b;
        const char* otros;
        QStringList validados;  // "entity:key:parent"
        QByteArray log;         // empty: no log file
    } casos[] = {
        {"vacio", "", "ANSI", "0/0/0/0", "0/0/0/0", "0", {}, ""},
        {"CR LF", "AUNO  \r\nBDOS  \r\nBTRES \r\n", "ANSI", "1/1/0/0", "2/2/0/0", "0",
         {"A:K_1:", "B:K_2:K_1", "B:K_3:K_1"}, ""},
        {"LF y ultima sin fin", "AUNO  \nBDOS  \nBTRES ", "ANSI", "1/1/0/0", "2/2/0/0", "0",
         {"A:K_1:", "B:K_2:K_1", "B:K_3:K_1"}, ""},
        {"CR", "AUNO  \rBDOS  \r", "ANSI", "1/1/0/0", "1/1/0/0", "0", {"A:K_1:", "B:K_2:K_1"}, ""},
        // The child's key is used up; the record is refused and logged.
        {"hijo antes que el padre", "BHIJO \r\nAUNO  \r\nBDOS  \r\n", "ANSI", "1/1/0/0", "2/1/0/1", "1",
         {"A:K_2:", "B:K_3:K_2"}, entrada(1, "BHIJO ", {"M_ERROR_ASOCIAR"})},
        {"tipo sin entidad y linea no reconocida", "CXXXXX\r\nZZ\r\n\r\n", "ANSI", "0/0/0/0", "0/0/0/0", "3", {},
         entrada(1, "CXXXXX", {"M_FORMATO_NO_TRATABLE"}) + entrada(2, "ZZ", {"M_FORMATO_NO_TRATABLE_BIS"}) +
             entrada(3, "", {"M_FORMATO_NO_TRATABLE_BIS"})},
        // A rejected parent: its children cannot hang from it.
        {"rechazado, erroneo, existente", "ARECH \r\nBDOS  \r\nAERR  \r\nBEXIST\r\n", "ANSI", "2/0/1/1", "2/1/0/1", "2",
         {"A:K_1:", "A:K_3:", "B:K_4:K_3"},
         entrada(1, "ARECH ", {"RECHAZO_A"}) + entrada(2, "BDOS  ", {"M_ERROR_ASOCIAR"})},
        // "ñ" is 0xA4 in the OEM page; read as ANSI it is a sign the host
        // folding blanks.
        {"ASCII", "APE\xA4" "A \r\n", "ASCII", "1/1/0/0", "0/0/0/0", "0", {"A:K_1:"}, ""},
        {"ANSI", "APE\xA4" "A \r\n", "ANSI", "1/1/0/0", "0/0/0/0", "0", {"A:K_1:"}, ""},
        // Once the importer refuses the rest, every later line is logged.
        {"rechazo de todo", "AUNO  \r\nAFATAL\r\nBDOS  \r\n", "ANSI", "2/1/0/1", "0/0/0/0", "2",
         {"A:K_1:", "A:K_2:"},
         entrada(1, "AFATAL", {"RECHAZO_A"}) + entrada(2, "BDOS  ", {kNoSeTratan, "M_FORMATO_NO_TRATABLE_BIS"})},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        imp.validados.clear();
        F_IMPORTAR f(*gestor, "C");
        comprobar(f, fichero(c.fichero), c.juego);
        ASSERT_EQ(f.intPaso(), 1);
        EXPECT_EQ(contadores(f, 0), c.a);
        EXPECT_EQ(contadores(f, 1), c.b);
        EXPECT_EQ(contadores(f, kFilaOtros), c.otros);
        EXPECT_EQ(imp.validados, c.validados);
        EXPECT_EQ(imp.formatos.last(), "FMT");
        EXPECT_EQ(log(), c.log.isEmpty() ? QByteArray("<sin log>") : c.log);
        // Next only with something kept; rejected records only with a log.
        EXPECT_EQ(f.cmd(1)->isEnabled(), f.booHayDatos());
        EXPECT_EQ(f.cmd(3)->isEnabled(), !c.log.isEmpty());
        EXPECT_FALSE(f.cmd(0)->isEnabled());
        EXPECT_TRUE(f.cmd(2)->isEnabled());
        EXPECT_TRUE(ui->boxTexts().isEmpty()) << ui->boxTexts().join('|').toStdString();
    }
}

TEST_F(ProcesarFichero, JuegoDeCaracteresYValoresGuardados)
{
    for (const char* juego : {"ASCII", "ANSI"}) {
        F_IMPORTAR f(*gestor, "C");
        comprobar(f, fichero("APE\xA4" "A \r\nBRECH \r\n"), juego);
        ASSERT_EQ(f.colDatosImportar().count(), 1);
        const QString esperado = juego == QByteArray("ASCII") ? QString::fromUtf8("PEÑA ") : QStringLiteral("PE A ");
        EXPECT_EQ(f.colDatosImportar().findAt(1)->get()->colValores()->find("K_1")->toString(), esperado);
        EXPECT_EQ(f.GrdEntidad(0)->item(0, 1)->text(), esperado);
        // The log is ANSI: the refused recipient line is there as read.
        EXPECT_EQ(log(), entrada(1, "BRECH ", {"RECHAZO_B"}));
    }
}

TEST_F(ProcesarFichero, ElRegistro501SeCuentaPeroNoSeEscribe)
{
    QByteArray datos;
    for (int i = 0; i < 501; ++i) datos += "ZZ\r\n";
    F_IMPORTAR f(*gestor, "C");
    comprobar(f, fichero(datos));
    EXPECT_EQ(contadores(f, kFilaOtros), "501");
    const QByteArray l = log();
    EXPECT_TRUE(l.endsWith(entrada(500, "ZZ", {"M_FORMATO_NO_TRATABLE_BIS"})));
    EXPECT_EQ(l.count("* M_FORMATO_NO_TRATABLE_BIS"), 500);
    EXPECT_FALSE(f.cmd(1)->isEnabled());
}

TEST_F(ProcesarFichero, CancelarDejaLoComprobadoHastaEntonces)
{
    F_IMPORTAR f(*gestor, "C");
    // The user presses Cancel while the second record is validated.
    imp.alValidar = [&] {
        if (imp.validados.size() == 2 && f.frmAvance()) f.frmAvance()->cmdCancelar()->click();
    };
    comprobar(f, fichero("AUNO  \r\nBDOS  \r\nBTRES \r\nAOTRO \r\n"));
    EXPECT_EQ(contadores(f, 0), "1/1/0/0");
    EXPECT_EQ(contadores(f, 1), "1/1/0/0");
    EXPECT_EQ(f.colDatosImportar().count(), 2);
    EXPECT_TRUE(f.cmd(1)->isEnabled());
}

} // namespace
