#pragma once
// A list over a real SQLite table: the column rows come from the shipped
// definition database, the data from a fresh user database with a table
// shaped like the recipient list's source.

#include "lists/clsDatosLista.h"

#include "platform/Folders.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <gtest/gtest.h>

namespace listas_prueba {

inline QString strDefiniciones()
{
    const QByteArray dir = qgetenv("ZKQ_PROGRAM_DIR");
    const QString carpeta = dir.isEmpty() ? platform::programFolder() : QString::fromLocal8Bit(dir);
    return platform::joinPath(carpeta, QStringLiteral("TRV180R15.MDB"));
}

struct EntornoLista {
    testsupport::TempDir dir;
    platform::sql::Database bdRead, bdWrite;
    lists::clsDatosLista lista;

    // n recipients of declarant "11111111H", numbered 1..n, with names in
    // reverse order so that a sort by name differs from the key order.
    explicit EntornoLista(int n, int32_t filasPagina = 17)
    {
        EXPECT_TRUE(bdRead.open(strDefiniciones(), platform::sql::OpenMode::ReadOnly)) << strDefiniciones().toStdString();
        EXPECT_TRUE(bdWrite.open(dir.file(QStringLiteral("TRV180W15.MDB")), platform::sql::OpenMode::Shared, true));
        EXPECT_TRUE(bdWrite.execScript(QStringLiteral(
            "CREATE TABLE LST03 (C010_COD_REPRESENTADO INTEGER, C020_NIF_PERCEPTOR TEXT, C030_NIF_DECLARANTE TEXT,"
            " NIF_REPRESENTANTE TEXT, C050_NOMBRE TEXT, C060_MODALIDAD TEXT, C070_BASERET REAL, C080_PORCRET REAL,"
            " C090_RETINGR REAL, C100_EJERDEV INTEGER, C110_NUM_PERCEPCION INTEGER, MARCA TEXT)")));
        bdWrite.beginTransaction();
        for (int i = 1; i <= n; ++i) agregar(i, QStringLiteral("NOMBRE %1").arg(1000 - i, 4, 10, QLatin1Char('0')));
        bdWrite.commit();
        lista.BDRead = &bdRead;
        lista.BDWrite = &bdWrite;
        lista.FilasPagina = filasPagina;
        lista.Idioma(QStringLiteral("C"));
        EXPECT_TRUE(lista.ConfigurarLista(QStringLiteral("LST03_ITEM")));
    }

    void agregar(int i, const QString& nombre, const QVariant& base = 1234.5)
    {
        EXPECT_TRUE(bdWrite.exec(QStringLiteral("INSERT INTO LST03 VALUES (0, ?, '11111111H', NULL, ?, 'DINERARIA',"
                                                " ?, 19, 234.56, 2015, ?, NULL)"),
                                 {QStringLiteral("%1A").arg(i, 8, 10, QLatin1Char('0')), nombre, base, i}));
    }

    static QString nif(int i) { return QStringLiteral("%1A").arg(i, 8, 10, QLatin1Char('0')); }
};

} // namespace listas_prueba
