// Archives whose files are deflated in blocks on several threads, read by
// readers this project did not write: unzip and python's zipfile.

#include "platform/ZipArchive.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/TestFolders.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

constexpr qint64 kBloque = 64 * 1024;

QString ejecutar(const QString& programa, const QStringList& args, int* estado)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(testsupport::kPlazoMs)) {
        *estado = -1;
        return {};
    }
    *estado = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

// Text with repeats that reach across the blocks' edges, as a database's
// pages do: what the block before gives as dictionary is found again.
QByteArray texto(qint64 n)
{
    QByteArray b;
    for (int i = 0; b.size() < n; ++i) b += "PERCEPTOR " + QByteArray::number(i % 997) + " ZELVORA 48;";
    b.truncate(n);
    return b;
}

QByteArray azar(qint64 n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator g(1852);
    for (qint64 i = 0; i < n; ++i) b[i] = char(g.generate() & 0xFF);
    return b;
}

} // namespace

TEST(ZipEnBloques, LoLeenElLectorPropioUnzipYPython)
{
    struct Caso {
        const char* nombre;
        QByteArray datos;
        int nivel;
        bool comprime;  // text of a block or more: a quarter of its size at most
    };
    // Level 1 and the others are deflated by different libraries.
    const Caso casos[] = {
        {"empty", {}, 1, false},
        {"one byte", "x", 1, false},
        {"exactly one block", texto(kBloque), 1, true},
        {"one block and one byte", texto(kBloque + 1), 1, true},
        {"three whole blocks, the last ending on the file's end", texto(3 * kBloque), 1, true},
        {"many blocks", texto(37 * kBloque + 123), 1, true},
        {"many blocks, highest level", texto(9 * kBloque + 5), 9, true},
        {"incompressible", azar(5 * kBloque + 7), 1, false},
        {"incompressible, highest level", azar(3 * kBloque + 1), 9, false},
        {"text, then incompressible, then text", texto(2 * kBloque) + azar(2 * kBloque + 9) + texto(kBloque), 1,
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        testsupport::TempDir d;
        const QString fichero = d.file("TRV180W15.MDB");
        const QString pequeno = d.file("TRV180N15.MDB");
        const QString archivo = d.file("copia.zip");
        ASSERT_TRUE(testsupport::writeBytes(fichero, c.datos));
        ASSERT_TRUE(testsupport::writeBytes(pequeno, "datos de la red"));
        platform::zip::Compression como;
        como.level = c.nivel;
        como.blockSize = kBloque;
        // The file in blocks whatever its size; the network database's
        // 15 bytes by the library beside it, once the file is larger.
        como.parallelFrom = qMin<qint64>(c.datos.size(), 16);
        QString error;
        ASSERT_TRUE(platform::zip::createArchive(archivo, {fichero, pequeno}, QString(), &error, como))
            << error.toStdString();

        // The program's own reader.
        const QString abierta = d.file("abierta");
        ASSERT_TRUE(platform::zip::extractAll(archivo, abierta, QString(), &error)) << error.toStdString();
        EXPECT_TRUE(testsupport::readBytes(abierta + "/TRV180W15.MDB") == c.datos);
        EXPECT_EQ(testsupport::readBytes(abierta + "/TRV180N15.MDB"), QByteArray("datos de la red"));

        int estado = 0;
        const QString prueba = ejecutar("unzip", {"-t", archivo}, &estado);
        EXPECT_EQ(estado, 0) << prueba.toStdString();
        EXPECT_TRUE(prueba.contains("No errors detected")) << prueba.toStdString();
        // Deflated, and said to be of the level asked.
        const QString lista = ejecutar("unzip", {"-v", archivo}, &estado);
        const QStringList linea = lista.split('\n').filter("TRV180W15.MDB");
        ASSERT_EQ(linea.size(), 1) << lista.toStdString();
        EXPECT_TRUE(linea.first().contains(c.nivel == 1 ? "Defl:F" : "Defl:X")) << linea.first().toStdString();

        const QString python = ejecutar(
            "python3",
            {"-c",
             "import hashlib, sys, zipfile\n"
             "z = zipfile.ZipFile(sys.argv[1])\n"
             "assert z.testzip() is None\n"
             "for i in z.infolist():\n"
             "    print(i.filename, i.compress_type, i.file_size, hashlib.sha256(z.read(i)).hexdigest(),"
             " i.compress_size)\n",
             archivo},
            &estado);
        EXPECT_EQ(estado, 0) << python.toStdString();
        const QString sha = QString::fromLatin1(QCryptographicHash::hash(c.datos, QCryptographicHash::Sha256).toHex());
        const QString entrada = QStringLiteral("TRV180W15.MDB 8 %1 %2 ").arg(c.datos.size()).arg(sha);
        const QStringList suya = python.split('\n').filter(entrada);
        ASSERT_EQ(suya.size(), 1) << python.toStdString();
        // Every reader takes stored blocks too: the archive must also be small.
        if (c.comprime) {
            EXPECT_LT(suya.first().mid(entrada.size()).toLongLong() * 4, c.datos.size()) << suya.first().toStdString();
        }
    }
}
