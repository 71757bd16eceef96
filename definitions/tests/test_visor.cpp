// The viewer's rows of the form-180 definition database: every record type
// of the data-file layout has its tree row, every parent is a type or the
// root, every viewer attribute of the layout is one the viewer renders, and
// every text the viewer's windows ask for exists in both languages.

#include "RutasDefiniciones.h"

#include "platform/SqlEngine.h"

#include <QSet>
#include <gtest/gtest.h>

namespace sql = platform::sql;

namespace {

// Runs one query with the values bound in order to its ? marks and returns each row as texts in
// the column order of the SELECT, so callers index by position. A statement that is not valid
// counts as a test failure, with its SQL in the message, and yields no rows.
QList<QStringList> filas(sql::Database& db, const QString& consulta, const QVariantList& valores = {})
{
    QList<QStringList> out;
    sql::Statement st = db.prepare(consulta);
    for (int i = 0; i < valores.size(); ++i) st.bind(i + 1, valores[i]);
    EXPECT_TRUE(st.isValid()) << consulta.toStdString();
    while (st.isValid() && st.next()) {
        QStringList fila;
        for (int i = 0; i < st.columnCount(); ++i) fila << st.value(i).toString();
        out << fila;
    }
    return out;
}

TEST(DefinicionesVisor, TiposPadresYAtributosCoherentes)
{
    sql::Database db;
    ASSERT_TRUE(db.open(rutaDefinicion(QStringLiteral("TRV180R15.MDB")), sql::OpenMode::ReadOnly));
    QSet<QString> tipos;
    // Filled before anything else, since the type check and the parent check both look types up in
    // it.
    for (const QStringList& f : filas(db, QStringLiteral("SELECT TIPO_REG FROM VISOR_REGISTROS_TRATABLES"))) tipos << f[0];
    for (const QStringList& f : filas(db, QStringLiteral("SELECT DISTINCT TIPO_REG FROM MI_FORMATO_ENTRADA")))
        EXPECT_TRUE(tipos.contains(f[0])) << "record type without a viewer row: " << f[0].toStdString();

    for (const QStringList& f :
         filas(db, QStringLiteral("SELECT TIPO_REG, PADRE_COLECTIVA, PADRE_INDIVIDUAL, CAMPO_CONTENIDO, DES_CAS, "
                                  "DES_EUS FROM VISOR_REGISTROS_TRATABLES"))) {
        // Columns 1 and 2 are the two parents, PADRE_COLECTIVA and PADRE_INDIVIDUAL. RAIZ stands
        // for the root and needs no row of its own.
        for (int i : {1, 2})
            EXPECT_TRUE(f[i] == QLatin1String("RAIZ") || tipos.contains(f[i]))
                << f[0].toStdString() << " hangs under " << f[i].toStdString();
        // Exactly one match is wanted: 0 means the layout of this type has no such field, 2 that
        // its name is ambiguous.
        EXPECT_EQ(filas(db, QStringLiteral("SELECT 1 FROM MI_FORMATO_ENTRADA WHERE TIPO_REG = ? AND NOMBRE = ?"),
                            {f[0], f[3]})
                      .size(),
                  1)
            << "content field " << f[3].toStdString() << " is not a field of " << f[0].toStdString();
        EXPECT_FALSE(f[4].trimmed().isEmpty() || f[5].trimmed().isEmpty()) << f[0].toStdString();
    }

    // Kept in upper case because the attributes are upper-cased before the lookup. TIPO_VISOR may
    // hold several: "Numero, oculto" is split and looked up as NUMERO and OCULTO.
    const QSet<QString> conocidos{"IMPORTE", "NUMERO", "CODIGO_DER", "CODIGO_IZQ", "NUMERO_CERO", "FILLER",
                                  "OCULTO", "IMPORTACION_OCULTO"};
    for (const QStringList& f : filas(db, QStringLiteral("SELECT TIPO_REG, NOMBRE, TIPO_VISOR FROM MI_FORMATO_ENTRADA "
                                                         "WHERE TIPO_VISOR IS NOT NULL")))
        for (const QString& a : f[2].split(QLatin1Char(','), Qt::SkipEmptyParts))
            EXPECT_TRUE(conocidos.contains(a.trimmed().toUpper()))
                << f[0].toStdString() << "." << f[1].toStdString() << ": " << a.toStdString();
}

TEST(DefinicionesVisor, TextosDeLasVentanasEnAmbosIdiomas)
{
    sql::Database db;
    ASSERT_TRUE(db.open(rutaDefinicion(QStringLiteral("TRV180R15.MDB")), sql::OpenMode::ReadOnly));
    for (const char* codigo : {"M_FRM_ARCHIVOS", "M_LBLBUSCAR", "M_LBLMOSTRAR", "M_LBLSALIR", "M_LBLIMPRIMIR",
                               "M_TIPO_INT", "M_TIPO_DIS", "M_ERR_TREE", "M_CONFIGURACION", "M_VACIADO_PANTALLA",
                               "M_ESPERE", "M_CANCELAR", "M_FRM_DATOF", "M_FRM_DATOF_LBL"}) {
        const auto f = filas(db, QStringLiteral("SELECT DES_CAS, DES_EUS FROM VISOR_MENSAJES WHERE TAG = ?"),
                             {QString::fromLatin1(codigo)});
        // ASSERT rather than EXPECT: without exactly one row the test must end here, as the next
        // line reads f[0].
        ASSERT_EQ(f.size(), 1) << codigo;
        EXPECT_FALSE(f[0][0].isEmpty() || f[0][1].isEmpty()) << codigo;
    }
}

} // namespace
