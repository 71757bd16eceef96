// The record lists' columns and the recipient query's fields name what the
// user database really holds, and the conditions the query screen writes
// select the rows they mean.

#include "RutasDefiniciones.h"

#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

using platform::sql::Database;
using platform::sql::OpenMode;

namespace {

struct Columna {
    QString origen, tabla, tipo, clave, cas, eus;
    qint64 ancho = 0;
};

QList<Columna> columnasLista(Database& def, const QString& lista)
{
    QList<Columna> cols;
    auto st = def.prepare("SELECT dgOrigenDato, dgTabla, dgTipoDato, dgClave, dgTextoCAS, dgTextoEUS, dgAncho, "
                          "dgPosicion FROM DefGListas WHERE dgNombre = ? ORDER BY dgPosicion");
    st.bind(1, lista);
    int esperada = 1;
    while (st.next()) {
        EXPECT_EQ(st.value(7).toInt(), esperada++) << lista.toStdString();  // positions without gaps
        cols << Columna{st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                        st.value(3).toString().toUpper(), st.value(4).toString(), st.value(5).toString(),
                        st.value(6).toLongLong()};
    }
    return cols;
}

// A copy of the empty user database with one declarant and two recipient
// lines, one of them with a representative.
class ListasYConsultas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(def.open(rutaDefinicion("TRV180R15.MDB"), OpenMode::ReadOnly)) << def.lastError().message.toStdString();
        const QString ruta = dir.file("TRV180W15.MDB");
        ASSERT_TRUE(QFile::copy(rutaDefinicion("TRV180W15VB.MDB"), ruta));
        QFile(ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(usr.open(ruta, OpenMode::Shared)) << usr.lastError().message.toStdString();
        ASSERT_TRUE(usr.execScript(
            "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('A1', 'AGENTE'), ('P1', 'PRIMERO'), ('P2', 'SEGUNDO'),"
            " ('R1', 'REPRESENTANTE');"
            "INSERT INTO DECLARANTE (NIF) VALUES ('A1');"
            "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, NIF_REP, MODALIDAD,"
            " BASERET, PORCRET, RETINGR) VALUES ('A1', 1, 'P1', '0', NULL, 1, 1000, 19, 190),"
            " ('A1', 2, 'P2', '0', 'R1', 2, 500, 19, 95);"))
            << usr.lastError().message.toStdString();
    }

    int filas(const QString& sql)
    {
        auto st = usr.prepare(sql);
        EXPECT_TRUE(st.isValid()) << sql.toStdString() << ": " << usr.lastError().message.toStdString();
        int n = 0;
        while (st.next()) ++n;
        EXPECT_FALSE(st.error()) << sql.toStdString() << ": " << st.error().message.toStdString();
        return n;
    }

    testsupport::TempDir dir;
    Database def, usr;
};

TEST_F(ListasYConsultas, RecordListsReadTheirStoredQueries)
{
    const struct {
        const char* lista;
        QStringList leidos;  // fields the host screen reads from each row
        QStringList claves;  // the row's key, in any order
    } casos[] = {
        {"LST01_ITEM", {"C010_NIF", "C020_NOMBRE"}, {"C010_NIF"}},
        {"LST03_ITEM",
         {"C020_NIF_PERCEPTOR", "C010_COD_REPRESENTADO", "C110_NUM_PERCEPCION", "C030_NIF_DECLARANTE",
          "NIF_REPRESENTANTE", "MARCA", "C060_MODALIDAD", "C050_NOMBRE", "C070_BASERET", "C090_RETINGR"},
         {"C020_NIF_PERCEPTOR", "C010_COD_REPRESENTADO", "C110_NUM_PERCEPCION", "C030_NIF_DECLARANTE"}},
    };
    for (const auto& c : casos) {
        const QList<Columna> cols = columnasLista(def, c.lista);
        ASSERT_FALSE(cols.isEmpty()) << c.lista;
        QStringList origenes, claves;
        for (const Columna& col : cols) {
            origenes << col.origen;
            if (col.clave == "X") claves << col.origen;
            EXPECT_EQ(col.tabla, cols.first().tabla) << c.lista;
            if (col.ancho > 0) {
                EXPECT_TRUE(!col.cas.isEmpty() && !col.eus.isEmpty()) << col.origen.toStdString();
            }
        }
        for (const QString& campo : c.leidos) EXPECT_TRUE(origenes.contains(campo)) << campo.toStdString();
        claves.sort();
        QStringList esperadas = c.claves;
        esperadas.sort();
        EXPECT_EQ(claves, esperadas) << c.lista;
        // The list's own query runs on the user database and sees the rows.
        const QString sql = "SELECT [" + origenes.join("], [") + "] FROM [" + cols.first().tabla + "]";
        EXPECT_EQ(filas(sql), QString(c.lista) == "LST01_ITEM" ? 1 : 2) << sql.toStdString();
    }
    // Amount columns show as amounts.
    for (const Columna& col : columnasLista(def, "LST03_ITEM"))
        if (col.origen == "C070_BASERET" || col.origen == "C090_RETINGR") {
            EXPECT_EQ(col.tipo, "IMP");
        }
}

TEST_F(ListasYConsultas, QueryFieldsExistAndConditionsSelect)
{
    QStringList salida, visiblesCas, visiblesEus;
    {
        auto st = def.prepare("SELECT NOMBRE_BD, DES_CAS, DES_EUS, INVISIBLE, TOTALIZAR, TIPO_DATO "
                              "FROM CONSULTA_CAMPOS_SALIDA WHERE NOMBRE_PANTALLA = 'F_CONSULTA_PER' ORDER BY ORDEN");
        while (st.next()) {
            salida << st.value(0).toString();
            const bool visible = st.value(3).toString().trimmed().isEmpty();
            if (salida.size() == 1) {
                EXPECT_TRUE(visible) << "the first column stays visible";
            }
            if (visible) {
                visiblesCas << st.value(1).toString();
                visiblesEus << st.value(2).toString();
            }
            if (!st.value(4).toString().trimmed().isEmpty()) {
                EXPECT_EQ(st.value(5).toString(), "IMP");
            }
        }
    }
    ASSERT_FALSE(salida.isEmpty());
    // The sort dialog finds a field by its description.
    EXPECT_EQ(QSet<QString>(visiblesCas.begin(), visiblesCas.end()).size(), visiblesCas.size());
    EXPECT_EQ(QSet<QString>(visiblesEus.begin(), visiblesEus.end()).size(), visiblesEus.size());

    QMap<int, QStringList> seleccion;  // box index -> field, type, operator
    {
        auto st = def.prepare("SELECT INDICE, NOMBRE_BD, TIPO_DATO_BD, OPERADOR FROM CONSULTA_CAMPOS_SELECCION "
                              "WHERE NOMBRE_PANTALLA = 'F_CONSULTA_PER'");
        while (st.next())
            seleccion.insert(st.value(0).toInt(),
                             {st.value(1).toString(), st.value(2).toString(), st.value(3).toString()});
    }
    // Boxes txt(0) to txt(11) of the screen, each with its condition.
    EXPECT_EQ(seleccion.keys(), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    for (const QString vista : {"CONSULTA_PER_CAS", "CONSULTA_PER_EUS"}) {
        QStringList campos = salida;
        for (const QStringList& s : seleccion) campos << s[0];
        for (const QString& campo : campos)
            EXPECT_GE(filas("SELECT [" + campo + "] FROM [" + vista + "]"), 0) << campo.toStdString();

        // The representative boxes write "SI"/"NO" (Spanish) or "BAI"/"EZ"
        // (Basque); the agent box the agent's tax number; the modality box 1 or 2.
        const bool eus = vista.endsWith("EUS");
        const auto condicion = [&](int indice, const QString& valor) {
            const QStringList& s = seleccion[indice];
            const QString literal = s[1] == "TXT" ? "'" + valor + "'" : valor;
            return "[" + s[0] + "] " + s[2] + " " + literal;
        };
        const QString base = "SELECT [" + salida.join("], [") + "] FROM [" + vista + "] WHERE " +
                             condicion(0, "A1") + " AND ";
        EXPECT_EQ(filas(base + condicion(11, eus ? "BAI" : "SI")), 1) << vista.toStdString();
        EXPECT_EQ(filas(base + condicion(11, eus ? "EZ" : "NO")), 1) << vista.toStdString();
        EXPECT_EQ(filas(base + condicion(10, "2")), 1) << vista.toStdString();
        EXPECT_EQ(filas(base + condicion(4, "600.00")), 1) << vista.toStdString();  // base from 600
        EXPECT_EQ(filas(base + condicion(7, "600.00")), 1) << vista.toStdString();  // base up to 600
    }
}

} // namespace
