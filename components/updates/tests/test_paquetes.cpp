// Installation packages: a folder tree packed and installed again, checked
// with unzip and diff; hostile packages and an installation killed half-way
// leave the target folder as it was.

#include "updates/clsInstalacionCIN.h"

#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/ZipArchive.h"
#include "platform/testsupport/Bifurcar.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using updates::clsInstalacionCIN;

// Packs a folder into a CIN package, installs it over an older folder and compares the two trees.
// The fixture lays out source, target, marker and package in one temporary folder, and the tests
// drive them through one clsInstalacionCIN. contenido() takes a picture of a tree before and
// after, ejecutar() runs outside programs such as unzip and diff, and paqueteA_Mano() builds
// packages that the generator would not write. An installation must either replace the whole
// target or leave it untouched, and the stamp kept in TRV180.ini decides whether a package is
// installed again.
void escribir(const QString& ruta, const QByteArray& datos)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

// Gives -1 when the program cannot start, takes more than 30 seconds or crashes, so 0 means a
// normal end with success. Error output is merged into `salida`, so a warning from unzip would
// also spoil an exact comparison.
int ejecutar(const QString& programa, const QStringList& argumentos, QByteArray* salida = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000)) return -1;
    if (salida) *salida = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Every file below a folder with its content, to compare before and after.
QMap<QString, QByteArray> contenido(const QString& carpeta)
{
    QMap<QString, QByteArray> m;
    // Hidden files count too, so a leftover whose name begins with a dot is noticed. Folders are
    // not listed themselves: an empty one goes unseen here, which is why some tests also compare
    // entryList.
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        // Keys are relative to the folder, so the trees of two different folders can be compared
        // directly.
        m.insert(QDir(carpeta).relativeFilePath(ruta), f.readAll());
    }
    return m;
}

class Paquetes : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        origen = dir.filePath("origen");
        destino = dir.filePath("destino");
        paquete = dir.filePath("TRV180.CIN");
        escribir(origen + "/LEEME.TXT", "Programa de pruebas\r\n");
        escribir(origen + "/PLANTILLAS/MODELO180.SVG", "<svg/>");
        QByteArray binario;
        // Multiplying by 7 runs through all 256 byte values, zero and line ends included, and
        // 70000 bytes go past 64 KiB. A copy made as text or cut at a zero byte would show up in
        // the comparison.
        for (int i = 0; i < 70000; ++i) binario += char(i * 7);
        escribir(origen + "/PLANTILLAS/ZELVORA/DATOS.BIN", binario);
        // VIEJO.TXT is not in the source, so it has to disappear when the package is installed;
        // the old MODELO180.SVG has to be replaced.
        escribir(destino + "/VIEJO.TXT", "contenido anterior");
        escribir(destino + "/PLANTILLAS/MODELO180.SVG", "<svg viejo/>");
        cin.strCarpetaMarca = dir.filePath("marca");
        cin.strFicheroMarca = "GENERAR.CIN";
        cin.strCarpetaTemporalGenerador = dir.filePath("generador");
        // An empty marker file is enough to allow generating; without it booGenerarPaquete_CIN
        // refuses.
        escribir(cin.strCarpetaMarca + "/GENERAR.CIN", "");
    }
    // The hook is static and would otherwise stay set for the tests that follow.
    void TearDown() override { clsInstalacionCIN::fnTrasArchivo() = nullptr; }
    // A package written straight from files: the index lines and entries.
    void paqueteA_Mano(const QStringList& indice, const QStringList& entradas)
    {
        const QString carpeta = dir.filePath("mano");
        // The folder and the package of the previous case go first, so nothing of them gets into
        // this one.
        QDir(carpeta).removeRecursively();
        QStringList ficheros;
        escribir(carpeta + "/A00000.DAT", indice.join("\r\n").toLatin1() + "\r\n");
        ficheros << carpeta + "/A00000.DAT";
        for (const QString& e : entradas) {
            // Each entry holds "dato " and its own name, so a file that lands in the wrong place
            // can be recognised by its content.
            escribir(carpeta + "/" + e, "dato " + e.toLatin1());
            ficheros << carpeta + "/" + e;
        }
        QFile::remove(paquete);
        ASSERT_TRUE(platform::zip::createArchive(paquete, ficheros, QString()));
    }

    QTemporaryDir dir;
    QString origen, destino, paquete;
    clsInstalacionCIN cin;
    platform::ScopedRecordingUi ui;
};

TEST_F(Paquetes, GenerarEInstalarDejanLaMismaCarpeta)
{
    // The answer must be queued before the call, since generating asks for confirmation.
    ui->queueAnswer(platform::MsgResult::Yes);
    ASSERT_TRUE(cin.booGenerarPaquete_CIN(paquete, origen));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().text, "Se va a generar el paquete de instalación '" + paquete + "' de la carpeta '" +
                                            origen + "'.\r\n¿Desea continuar?");
    QByteArray salida;
    EXPECT_EQ(ejecutar("unzip", {"-t", paquete}, &salida), 0) << salida.toStdString();
    // A00000.DAT is the index. Each line gives the entry's name in the zip, the real file name and
    // the sub-folder, which is empty for files at the root.
    ASSERT_EQ(ejecutar("unzip", {"-p", paquete, "A00000.DAT"}, &salida), 0);
    // Sub-folders first, each folder's files in name order.
    EXPECT_EQ(salida, QByteArray("A00001.DAT | DATOS.BIN | PLANTILLAS\\ZELVORA\r\n"
                                 "A00002.DAT | MODELO180.SVG | PLANTILLAS\r\n"
                                 "A00003.DAT | LEEME.TXT | \r\n"));
    EXPECT_TRUE(QDir(cin.strCarpetaTemporalGenerador).isEmpty());

    // Drops the question asked while generating, so the check below sees just the boxes of the
    // installation.
    ui->clear();
    ASSERT_TRUE(cin.booInstalarPaquete_CIN(paquete, destino));
    // diff -r ends with 0 when the trees are equal, so this also proves that VIEJO.TXT is gone.
    EXPECT_EQ(ejecutar("diff", {"-r", origen, destino}, &salida), 0) << salida.toStdString();
    EXPECT_TRUE(ui->boxes().isEmpty());
    // The stamp is saved under the package's base name, TRV180.ini, and not under the target's
    // name.
    EXPECT_EQ(platform::profile::readString(dir.filePath("TRV180.ini"), "CIN", "HASH", ""),
              clsInstalacionCIN::strHashPaquete(paquete));
    // Nothing is left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"destino", "generador", "marca", "origen"}));

    // The same package again does nothing.
    escribir(destino + "/NUEVO.TXT", "del usuario");
    // The saved stamp matches the package, so the call succeeds without touching the target. A
    // real installation would have removed NUEVO.TXT.
    ASSERT_TRUE(cin.booInstalarPaquete_CIN(paquete, destino));
    EXPECT_TRUE(QFile::exists(destino + "/NUEVO.TXT"));

    // The default target: the package's folder and name.
    QFile::remove(dir.filePath("TRV180.ini"));
    // The stamp was removed just before, or this call would stop at "already installed" and never
    // create the TRV180 folder.
    ASSERT_TRUE(cin.booInstalarPaquete_CIN(dir.filePath("TRV180.CIN"), ""));
    EXPECT_EQ(contenido(dir.filePath("TRV180")), contenido(origen));
}

TEST_F(Paquetes, ElSelloDistingueContenidosDelMismoTamanoYFecha)
{
    escribir(dir.filePath("a.cin"), "contenido uno");
    escribir(dir.filePath("b.cin"), "contenido dos");
    // Both texts are 13 bytes long and get the same time, so the stamps can differ just in the
    // part taken from the content.
    const QDateTime momento(QDate(2015, 12, 20), QTime(10, 11, 12));
    for (const char* n : {"a.cin", "b.cin"}) {
        QFile f(dir.filePath(n));
        // Qt sets a file's time through an open handle, and ReadWrite opens it without emptying
        // it.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(momento, QFileDevice::FileModificationTime));
    }
    const QString a = clsInstalacionCIN::strHashPaquete(dir.filePath("a.cin"));
    EXPECT_TRUE(a.startsWith("20151220-101112-000000000013-")) << a.toStdString();
    EXPECT_NE(a, clsInstalacionCIN::strHashPaquete(dir.filePath("b.cin")));
    // A missing file gives a fixed stamp: the first day of 2000, size zero and nothing after the
    // last dash.
    EXPECT_EQ(clsInstalacionCIN::strHashPaquete(dir.filePath("no.cin")), QString("20000101-000000-000000000000-"));
}

TEST_F(Paquetes, SinMarcaNoSeGeneraYSinPaqueteNoSeInstala)
{
    QFile::remove(cin.strCarpetaMarca + "/GENERAR.CIN");
    EXPECT_FALSE(cin.booGenerarPaquete_CIN(paquete, origen));
    // With neither marker nor package there is nothing to generate or install, and the call ends
    // without a box.
    cin.GestionarArchivoCIN(paquete, origen);
    EXPECT_TRUE(ui->boxes().isEmpty());
    EXPECT_FALSE(QFile::exists(paquete));

    EXPECT_FALSE(cin.booInstalarPaquete_CIN(paquete, destino));
    // Two boxes, in this order: the cause first, then the general failure.
    EXPECT_EQ(ui->boxTexts(), QStringList({"No se encontró el paquete de instalación: '" + paquete + "'.",
                                           "No se pudo instalar correctamente el paquete '" + paquete + "'."}));
}

TEST_F(Paquetes, PaquetesHostilesNoTocanNada)
{
    // Taken of the whole test folder and not just the target, so a file written beside the target
    // shows up too.
    const auto antes = contenido(dir.path());
    struct Caso {
        const char* nombre;
        QStringList indice;
        QStringList entradas;
    };
    // The path cases climb out with .. or name a root or a drive, in each of the index line's
    // three fields. The last case has a good first file and a missing second one: the first must
    // not be left in the target.
    const Caso casos[] = {
        {"sub-ruta que sube", {"A00001.DAT | x.txt | .."}, {"A00001.DAT"}},
        {"sub-ruta que sube por el medio", {"A00001.DAT | x.txt | PLANTILLAS\\..\\..\\.."}, {"A00001.DAT"}},
        {"nombre que sube", {"A00001.DAT | ..\\x.txt | "}, {"A00001.DAT"}},
        {"nombre con carpeta", {"A00001.DAT | ../x.txt | "}, {"A00001.DAT"}},
        {"ruta absoluta", {"A00001.DAT | x.txt | /tmp"}, {"A00001.DAT"}},
        {"unidad", {"A00001.DAT | x.txt | C:\\FUERA"}, {"A00001.DAT"}},
        {"alias que sube", {"../A00001.DAT | x.txt | "}, {"A00001.DAT"}},
        {"entrada que falta", {"A00001.DAT | a.txt | ", "A00002.DAT | b.txt | "}, {"A00001.DAT"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        paqueteA_Mano(c.indice, c.entradas);
        ui->clear();
        EXPECT_FALSE(cin.booInstalarPaquete_CIN(paquete, destino));
        ASSERT_FALSE(ui->boxTexts().isEmpty());
        EXPECT_EQ(ui->boxTexts().last(), "No se pudo instalar correctamente el paquete '" + paquete + "'.");
        // The snapshot was taken before the package and its work folder existed, so both must go
        // before comparing. TRV180.ini would also break the equality, so this proves that a
        // refused package leaves no stamp.
        QFile::remove(paquete);
        QDir(dir.filePath("mano")).removeRecursively();
        EXPECT_EQ(contenido(dir.path()), antes);
        // /tmp/x.txt lies outside the snapshot and may belong to something else, so its content is
        // checked and not its mere existence.
        QFile fuera("/tmp/x.txt");
        if (fuera.open(QIODevice::ReadOnly)) {
            EXPECT_NE(fuera.readAll(), QByteArray("dato A00001.DAT"));
        }
    }
    // A zip entry that would itself leave the folder (made by Python's own
    // zip writer).
    ASSERT_EQ(ejecutar("/usr/bin/python3", {"-c",
                                            "import sys, zipfile\n"
                                            "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                                            "z.writestr('A00000.DAT', 'A00001.DAT | x.txt | \\r\\n')\n"
                                            "z.writestr('A00001.DAT', 'dato')\n"
                                            "z.writestr('../FUERA.TXT', 'fuera')\n"
                                            "z.close()\n",
                                            paquete}),
              0);
    ui->clear();
    EXPECT_FALSE(cin.booInstalarPaquete_CIN(paquete, destino));
    QFile::remove(paquete);
    EXPECT_EQ(contenido(dir.path()), antes);
    // Where ../FUERA.TXT would land if the package were unpacked in a folder directly under the
    // temporary one.
    EXPECT_FALSE(QFile::exists(QDir::tempPath() + "/FUERA.TXT"));
}

TEST_F(Paquetes, InstalacionInterrumpidaDejaLaCarpetaComoEstaba)
{
    ui->queueAnswer(platform::MsgResult::Yes);
    ASSERT_TRUE(cin.booGenerarPaquete_CIN(paquete, origen));
    const auto antes = contenido(destino);
    const pid_t hijo = testsupport::bifurcar();
    ASSERT_GE(hijo, 0);
    // The hook is set in the child alone, so the parent's later installation runs to its end.
    if (hijo == 0) {
        // Killed after the second file has been put in place.
        clsInstalacionCIN::fnTrasArchivo() = [](int n) {
            // Two of the package's three files are in place by now. SIGKILL cannot be caught, so
            // no destructor or clean-up code runs.
            if (n == 2) ::kill(::getpid(), SIGKILL);
        };
        // If this returns, the kill never came: the child then leaves with _exit, without
        // destroying the parent's fixture or running further tests, and WIFSIGNALED fails below.
        cin.booInstalarPaquete_CIN(paquete, destino);
        ::_exit(0);
    }
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFSIGNALED(estado));
    EXPECT_EQ(contenido(destino), antes);
    // A stamp saved too early would make the next installation believe that the work was done.
    EXPECT_FALSE(QFile::exists(dir.filePath("TRV180.ini")));
    // The next installation completes and clears what the killed one left.
    ASSERT_TRUE(cin.booInstalarPaquete_CIN(paquete, destino));
    EXPECT_EQ(contenido(destino), contenido(origen));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"destino", "generador", "marca", "origen"}));
}

} // namespace

namespace {

// Members the index does not name, with names that begin with a dot or a
// blank or end in blanks, go with the rest of what the install unpacked:
// nothing stays in the temporary folder and no box shows.
TEST_F(Paquetes, LoDesempaquetadoSeBorraSeanCualesSeanLosNombres)
{
    const QString temporal = platform::tempFolder();
    // System adds entries such as broken links and special files, so leftovers of those kinds are
    // compared as well.
    const auto antes = QDir(temporal).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    ASSERT_EQ(ejecutar("/usr/bin/python3", {"-c",
                                            "import sys, zipfile\n"
                                            "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
                                            "z.writestr('A00000.DAT', 'A00001.DAT | x.txt | \\r\\n')\n"
                                            "z.writestr('A00001.DAT', 'dato')\n"
                                            "for n in ('.oculto', ' blanco', 'final  ', '.carpeta/.dentro',\n"
                                            "          ' sub /fin  ', '..puntos'):\n"
                                            "    z.writestr(n, 'resto')\n"
                                            "z.close()\n",
                                            paquete}),
              0);
    // Taken after the package was written, so TRV180.CIN is already in the list and TRV180.ini is
    // the one name the installation may add.
    const auto junto = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_TRUE(cin.booInstalarPaquete_CIN(paquete, destino)) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    QFile x(destino + "/x.txt");
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.readAll(), "dato");
    EXPECT_EQ(QDir(temporal).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), antes);
    // Nothing of the assembly is left beside the target either.
    QStringList despues = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QStringList esperados = QStringList(junto) << "TRV180.ini";
    // Appending broke the order, and entryList may sort names differently from QStringList, so
    // both lists are sorted the same way.
    despues.sort();
    esperados.sort();
    EXPECT_EQ(despues, esperados);
}

} // namespace
