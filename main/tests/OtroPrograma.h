#pragma once
// Another program on the user database: python's sqlite3, which stores the
// bytes it is given as a text (CAST(? AS TEXT)), UTF-8 or not, and reads a
// row's values as their bytes, so that a test compares what the program
// stored byte for byte with a reader it did not write.

#include "platform/testsupport/Esperas.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace otro_programa {

// Runs a statement on the database, each parameter the bytes given.
inline void Ejecutar(const QString& p_strBD, const QString& p_strSQL, const QList<QByteArray>& p_Parametros)
{
    QStringList args{"-c",
                     "import sqlite3, sys\n"
                     "c = sqlite3.connect(sys.argv[1])\n"
                     "c.execute(sys.argv[2], [bytes.fromhex(a) for a in sys.argv[3:]])\n"
                     "c.commit()\n",
                     p_strBD, p_strSQL};
    for (const QByteArray& b : p_Parametros) args << QString::fromLatin1(b.toHex());
    QProcess py;
    py.start("python3", args);
    ASSERT_TRUE(py.waitForFinished(testsupport::kPlazoMs));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
}

// The rows of a query as python reads them: each column as the prefix,
// "NAME=" and its value's bytes (b'MU\xd1OZ', 1000, None).
inline QStringList Filas(const QString& p_strBD, const QString& p_strSQL, const QString& p_strPrefijo = QString())
{
    QProcess py;
    py.start("python3", {"-c",
                         "import sqlite3, sys\n"
                         "c = sqlite3.connect(sys.argv[1])\n"
                         "c.text_factory = bytes\n"
                         "cur = c.execute(sys.argv[2])\n"
                         "for r in cur.fetchall():\n"
                         "    for d, v in zip(cur.description, r): print(sys.argv[3] + d[0] + '=' + ascii(v))\n",
                         p_strBD, p_strSQL, p_strPrefijo});
    EXPECT_TRUE(py.waitForFinished(testsupport::kPlazoMs));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    return QString::fromLatin1(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

} // namespace otro_programa
