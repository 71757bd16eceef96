/*
 * Runs the path, file, folder, listing, tree, block and delimited-text functions of BFG_FIC on
 * real files in temporary folders. A test lays out files, calls a function and then looks at the
 * disk, since the returned flag alone does not show what was touched. Boxes go to a recording UI,
 * while the loader reports into a collection given by the caller. Two guards change process-wide
 * state, the current folder and TMPDIR, and undo it at the end of their scope. In the tests with
 * links, a second folder named fuera holds files that must survive whatever happens to links
 * pointing at them.
 */
#include "common/BFG_FIC.h"
#include "common/clsFicTemporal.h"
#include "platform/Folders.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using common::Coleccion;
using common::ColeccionPtr;
using platform::MsgIcon;
using platform::ScopedRecordingUi;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

namespace {

// Prefix of the box title of booCopiarFichero. booAgregarFichero and booExtraerCadenaFichero use
// their bare names as titles, so a title tells which of them failed.
const QString kModulo = QStringLiteral("Funciones generales de ficheros");

QStringList textos(const Coleccion& c)
{
    QStringList out;
    for (const auto& e : c) out << e.value.toString();
    return out;
}

// Positions start at 1, and an item that is not a record gives a null pointer.
ColeccionPtr fila(const Coleccion& c, int pos)
{
    return c.item(pos).value<ColeccionPtr>();
}

// Dereferences unchecked, so a null collection must be ruled out before the call.
QStringList textos(const ColeccionPtr& c)
{
    return textos(*c);
}

// The first argument is what the link names and the second is the link itself. The target need not
// exist, which is how dangling links are made. A failed ASSERT leaves only this helper, and the
// test goes on with its failure recorded.
void enlazar(const QString& destino, const QString& enlace)
{
    ASSERT_TRUE(QFile::link(destino, enlace)) << enlace.toStdString();
}

// Takes away the write permission by setting read permissions only.
void soloLectura(const QString& ruta)
{
    ASSERT_TRUE(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
}

// Changes the current folder for the lifetime of the guard.
class CarpetaActual {
public:
    // The old folder is saved in the initialiser list, before the body changes it.
    explicit CarpetaActual(const QString& carpeta) : m_antes(QDir::currentPath()) { QDir::setCurrent(carpeta); }
    ~CarpetaActual() { QDir::setCurrent(m_antes); }

private:
    QString m_antes;
};

// Points the temporary folder somewhere else for the lifetime of the guard.
class TmpDir {
public:
    // As with the current folder, the old value is read before the new one is set. The environment
    // belongs to the whole process, so anything that asks for the temporary folder meanwhile sees
    // the new one.
    explicit TmpDir(const QString& carpeta) : m_antes(qgetenv("TMPDIR")) { qputenv("TMPDIR", carpeta.toLocal8Bit()); }
    ~TmpDir() { qputenv("TMPDIR", m_antes); }

private:
    QByteArray m_antes;
};

// Neighbouring bytes differ and the pattern repeats only after 256 bytes, so lost or swapped bytes
// show up in a comparison. The seed shifts the start: bytes(3, 3) is 3, 10, 17.
QByteArray bytes(int n, int semilla = 0)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = char((i * 7 + semilla) & 0xFF);
    return b;
}

} // namespace

// --- Paths ------------------------------------------------------------------

TEST(BFG_FIC, PathsJoinAndSplit)
{
    using namespace BFG_FIC;
    // The calls are stored as functions and run in the loop below, next to the name that a failure
    // prints.
    struct Caso {
        const char* llamada;
        std::function<QString()> f;
        QString esperado;
    };
    // Joining trims both parts, drops one leading slash from the name and trims again: "/ b.txt"
    // becomes "b.txt", and "//b" keeps one slash and gives "/a//b". An extension starts after the
    // last dot of the last component, so the dot in "/a.d/b" does not count and ".perfil" is all
    // extension with an empty name. The level above drops trailing slashes first, so "/a/b//"
    // gives "/a", and a folder right under the root gives "/".
    const Caso casos[] = {
        {"Componer", [] { return strComponerRuta("/a", "b.txt"); }, "/a/b.txt"},
        {"Componer barra doble", [] { return strComponerRuta("/a/", "/b.txt"); }, "/a/b.txt"},
        {"Componer sin carpeta", [] { return strComponerRuta("  ", " b.txt "); }, "b.txt"},
        {"Componer sin fichero", [] { return strComponerRuta("/a", ""); }, "/a/"},
        {"Componer quita una barra", [] { return strComponerRuta("/a", "//b"); }, "/a//b"},
        {"Componer recorta tras la barra", [] { return strComponerRuta(" /a ", "/ b.txt"); }, "/a/b.txt"},
        {"ExtraerRuta", [] { return strExtraerRuta(" /a/b.txt ", false); }, "/a/"},
        {"ExtraerRuta sin barras", [] { return strExtraerRuta("/a/b.txt", true); }, "/a"},
        {"ExtraerRuta sin carpeta", [] { return strExtraerRuta("b.txt", true); }, ""},
        {"ExtraerNombre", [] { return strExtraerNombre(" /a/ b.txt "); }, "b.txt"},
        {"ExtraerNombre termina en barra", [] { return strExtraerNombre("/a/"); }, ""},
        {"ExtraerNombre sin carpeta", [] { return strExtraerNombre("b.txt"); }, "b.txt"},
        {"Extension", [] { return strExtraerExtension("/a/b.c.txt"); }, "txt"},
        {"Extension punto final", [] { return strExtraerExtension("/a/b."); }, ""},
        {"Extension punto inicial", [] { return strExtraerExtension("/a/.perfil"); }, "perfil"},
        {"Extension punto en carpeta", [] { return strExtraerExtension("/a.d/b"); }, ""},
        {"SinExtension", [] { return strExtraerNombreSinExtension("/a/b.c.txt"); }, "b.c"},
        {"SinExtension punto inicial", [] { return strExtraerNombreSinExtension("/a/.perfil"); }, ""},
        {"SinExtension sin punto", [] { return strExtraerNombreSinExtension("/a/b"); }, "b"},
        {"CambiarExtension", [] { return strCambiarExtension("/a/b.txt", "DOC"); }, "/a/b.DOC"},
        {"CambiarExtension sin carpeta", [] { return strCambiarExtension("b.txt", "doc"); }, "b.doc"},
        {"CambiarExtension vacia", [] { return strCambiarExtension("/a/b.txt", ""); }, "/a/b."},
        {"Normalizar", [] { return strNormalizarNombreCarpeta("/srv/"); }, "/srv"},
        {"Normalizar relativa", [] { return strNormalizarNombreCarpeta("sub/ "); }, "sub/"},
        {"Normalizar raiz", [] { return strNormalizarNombreCarpeta("/"); }, ""},
        {"NivelAnterior", [] { return strCarpetaNivelAnterior("/a/b/"); }, "/a"},
        {"NivelAnterior varias barras", [] { return strCarpetaNivelAnterior("/a/b//"); }, "/a"},
        {"NivelAnterior fichero", [] { return strCarpetaNivelAnterior("/a/b.txt"); }, "/a"},
        {"NivelAnterior bajo la raiz", [] { return strCarpetaNivelAnterior("/a"); }, "/"},
        {"NivelAnterior sin barra", [] { return strCarpetaNivelAnterior("a"); }, ""},
        {"NivelAnterior vacio", [] { return strCarpetaNivelAnterior(""); }, ""},
        {"NivelAnterior relativa", [] { return strCarpetaNivelAnterior("a/b"); }, "a"},
    };
    for (const Caso& c : casos) EXPECT_EQ(c.f(), c.esperado) << c.llamada;
}

TEST(BFG_FIC, AbbreviatesPathsForDisplay)
{
    const QString ruta = QStringLiteral("C:/DATOS/ENVIOS/2015/FICHERO.TXT");  // 32 characters
    // A path stays whole only when it is shorter than the width. Otherwise the root and "..." are
    // kept and the rest is filled from the end: at width 20, "C:/..." takes 6 and the last 14
    // characters are "15/FICHERO.TXT". At 16 only 10 would be left for a name of 11, so the bare
    // name is given. At 10 not even that fits, and ten "#" come back. A bare name as long as the
    // width comes back unchanged.
    const struct {
        QString ruta;
        int ancho;
        QString esperado;
    } casos[] = {
        {ruta, 33, ruta},
        {ruta, 32, "C:/...OS/ENVIOS/2015/FICHERO.TXT"},  // a width equal to the length shortens
        {ruta, 20, "C:/...15/FICHERO.TXT"},
        {ruta, 16, "FICHERO.TXT"},
        {ruta, 15, "FICHERO.TXT"},
        {ruta, 10, "##########"},
        {"/home/u/datos/f.txt", 12, "/...os/f.txt"},
        {"FICHERO.TXT", 11, "FICHERO.TXT"},
        {"", 10, ""},
    };
    for (const auto& c : casos) {
        const QString r = BFG_FIC::strAbreviarRuta(c.ruta, c.ancho);
        EXPECT_EQ(r, c.esperado) << c.ruta.toStdString() << " " << c.ancho;
    }
}

// --- The system's folders and temporary files -------------------------------

TEST(BFG_FIC, SystemFoldersKeepTheirCase)
{
    const QString windows = platform::windowsFolder();
    EXPECT_EQ(BFG_FIC::strDirectorioWindows(), windows);
    EXPECT_EQ(BFG_FIC::strFicheroZKQ_INI(), windows + "/ZKQ.INI");
    EXPECT_EQ(BFG_FIC::strDirectorioSystem(), windows + "/system");

    TempDir tmp;
    // Mixed case on purpose: on a case-sensitive file system, a path changed to capitals would
    // name another folder.
    const QString mixta = tmp.file("MiTemp");
    QDir().mkpath(mixta);
    TmpDir guarda(mixta);
    // The temporary folder ends in a slash, unlike the Windows and system folders above, so a file
    // name can be added to it directly.
    EXPECT_EQ(BFG_FIC::strDirectorioTemporal(), mixta + "/");
    EXPECT_EQ(clsFicTemporal().strGetTempPath(), mixta + "/");

    // The short name of an existing path is the path itself; a missing one gives an empty text.
    EXPECT_EQ(BFG_FIC::strNombreCorto(mixta), mixta);
    EXPECT_EQ(BFG_FIC::strNombreCorto(tmp.file("falta")), "");
}

// Folders past the 255 characters of a Windows buffer come whole: a cut
// folder names another one, and an empty one puts ZKQ.INI in the current
// folder.
TEST(BFG_FIC, SystemFoldersPastTwoHundredFiftyFiveCharactersComeWhole)
{
    TempDir tmp;
    QString honda = tmp.path();
    // Length comes from nesting, since a single name may not exceed 255 bytes on usual file
    // systems. The blanks and accented letters also test the conversion to and from the system's
    // encoding.
    for (int i = 0; honda.size() < 300; ++i) honda += QStringLiteral("/Año 2015 iñaki %1").arg(i);
    ASSERT_TRUE(QDir().mkpath(honda + "/windows"));
    ASSERT_TRUE(QDir().mkpath(honda + "/temporal"));
    // This variable has no guard and is put back by hand on the last line. The checks in between
    // are therefore EXPECT: a failed ASSERT would return early and leave later tests with a folder
    // that is gone.
    const QByteArray windowsAntes = qgetenv("ZKQ_WINDIR");
    qputenv("ZKQ_WINDIR", QFile::encodeName(honda + "/windows"));
    TmpDir guarda(honda + "/temporal");

    EXPECT_EQ(BFG_FIC::strDirectorioWindows(), honda + "/windows");
    EXPECT_EQ(BFG_FIC::strFicheroZKQ_INI(), honda + "/windows/ZKQ.INI");
    EXPECT_EQ(BFG_FIC::strDirectorioSystem(), honda + "/windows/system");
    EXPECT_EQ(BFG_FIC::strDirectorioTemporal(), honda + "/temporal/");
    EXPECT_EQ(BFG_FIC::strNombreCorto(honda), honda);
    const QString temporal = BFG_FIC::strCrearArchivoTemporal(QStringLiteral("ZKQ"));
    EXPECT_TRUE(temporal.startsWith(honda + "/temporal/")) << temporal.toStdString();
    EXPECT_TRUE(QFileInfo(temporal).isFile());
    qputenv("ZKQ_WINDIR", windowsAntes);
}

TEST(BFG_FIC, CreatesUniqueEmptyTemporaryFiles)
{
    TempDir tmp;
    TmpDir guarda(tmp.path());
    // The prefix is trimmed, put in capitals and cut to three characters, so "zkqlargo" starts the
    // name with ZKQ. An empty prefix becomes "_$$".
    const struct {
        QString prefijo;
        QString inicio;
    } casos[] = {{" pdf ", "PDF"}, {"", "_$$"}, {"zkqlargo", "ZKQ"}};
    QStringList vistos;
    for (const auto& c : casos) {
        const QString ruta = BFG_FIC::strCrearArchivoTemporal(c.prefijo);
        const QFileInfo fi(ruta);
        EXPECT_TRUE(fi.isFile()) << ruta.toStdString();
        EXPECT_EQ(fi.size(), 0);
        EXPECT_EQ(fi.absolutePath(), tmp.path());
        EXPECT_TRUE(fi.fileName().startsWith(c.inicio)) << fi.fileName().toStdString();
        EXPECT_TRUE(fi.fileName().endsWith(".TMP"));
        EXPECT_FALSE(vistos.contains(ruta));
        vistos << ruta;
    }
    // Each object is gone at the end of its statement, yet its file must remain on disk. That
    // keeps the two names apart and lets the caller use the path later.
    const QString a = clsFicTemporal().strCrear();
    const QString b = clsFicTemporal().strCrear();
    EXPECT_NE(a, b);
    EXPECT_TRUE(QFileInfo(a).fileName().startsWith("ZKQ"));
    EXPECT_TRUE(QFileInfo(b).isFile());
}

TEST(BFG_FIC, TemporaryFileFailureShowsUntitledBox)
{
    TempDir tmp;
    writeBytes(tmp.file("no-es-carpeta"), "x");
    // TMPDIR names a plain file, so nothing can be created inside it, whatever the permissions
    // are.
    TmpDir guarda(tmp.file("no-es-carpeta"));
    ScopedRecordingUi ui;
    EXPECT_EQ(BFG_FIC::strCrearArchivoTemporal("x"), "");
    EXPECT_EQ(clsFicTemporal().strCrear(), "");
    const auto cajas = ui->boxes();
    // Two failures but one box: users of clsFicTemporal must check for the empty path themselves.
    ASSERT_EQ(cajas.size(), 1);  // the class shows nothing
    EXPECT_EQ(cajas[0].title, platform::defaultTitle());
    EXPECT_EQ(cajas[0].text, "Error de acceso a la ruta o el archivo");
    EXPECT_EQ(cajas[0].icon, MsgIcon::Information);
}

// --- Single files and folders -------------------------------------------------

TEST(BFG_FIC, ExistenceTests)
{
    TempDir tmp;
    writeBytes(tmp.file("f.txt"), "x");
    QDir().mkpath(tmp.file("d"));
    // The test for a file follows links, so a link to nothing does not count as an existing file.
    enlazar(tmp.file("falta"), tmp.file("roto"));
    EXPECT_TRUE(BFG_FIC::booExisteFichero(tmp.file("f.txt")));
    EXPECT_TRUE(BFG_FIC::booExisteFichero("  " + tmp.file("f.txt") + " "));
    EXPECT_FALSE(BFG_FIC::booExisteFichero(tmp.file("d")));
    EXPECT_FALSE(BFG_FIC::booExisteFichero(tmp.file("roto")));
    EXPECT_FALSE(BFG_FIC::booExisteFichero("   "));
    EXPECT_TRUE(BFG_FIC::booExisteCarpeta(tmp.file("d")));
    EXPECT_FALSE(BFG_FIC::booExisteCarpeta(tmp.file("f.txt")));
    // The file test above trims its argument and the folder test does not, so the same path with a
    // blank at the end can pass one and fail the other.
    EXPECT_FALSE(BFG_FIC::booExisteCarpeta(tmp.file("d") + " "));  // not trimmed
    EXPECT_FALSE(BFG_FIC::booExisteCarpeta(""));
}

TEST(BFG_FIC, DeletesFilesAndOnlyTheLinkOfALink)
{
    TempDir tmp, fuera;
    writeBytes(tmp.file("ro.txt"), "x");
    soloLectura(tmp.file("ro.txt"));
    writeBytes(fuera.file("destino.txt"), "queda");
    // The target is read-only too, so a function that lifts the mark through the link before
    // deleting would be noticed at the end.
    soloLectura(fuera.file("destino.txt"));
    enlazar(fuera.file("destino.txt"), tmp.file("enlace.txt"));
    QDir().mkpath(tmp.file("d"));

    // An empty path counts as done because there is nothing to delete, while a named file that is
    // missing counts as a failure.
    EXPECT_TRUE(BFG_FIC::booBorrarFichero(""));
    EXPECT_TRUE(BFG_FIC::booBorrarFichero("   "));
    EXPECT_FALSE(BFG_FIC::booBorrarFichero(tmp.file("falta.txt")));
    EXPECT_FALSE(BFG_FIC::booBorrarFichero(tmp.file("d")));
    EXPECT_TRUE(QFileInfo(tmp.file("d")).isDir());
    // The leading blank is trimmed and the read-only mark does not keep the file from being
    // deleted.
    EXPECT_TRUE(BFG_FIC::booBorrarFichero(" " + tmp.file("ro.txt")));
    EXPECT_FALSE(QFileInfo::exists(tmp.file("ro.txt")));

    EXPECT_TRUE(BFG_FIC::booBorrarFichero(tmp.file("enlace.txt")));
    EXPECT_FALSE(QFileInfo(tmp.file("enlace.txt")).isSymLink());
    EXPECT_EQ(readBytes(fuera.file("destino.txt")), "queda");
    // The target keeps its read-only mark: nothing outside was unprotected.
    EXPECT_FALSE(QFileInfo(fuera.file("destino.txt")).permissions() & QFileDevice::WriteOwner);
}

TEST(BFG_FIC, CopiesReplacingTheTarget)
{
    TempDir tmp;
    ScopedRecordingUi ui;
    writeBytes(tmp.file("a.bin"), bytes(70000));
    writeBytes(tmp.file("b.bin"), "viejo contenido mas largo que nada");
    EXPECT_TRUE(BFG_FIC::booCopiarFichero(tmp.file("a.bin"), tmp.file("b.bin")));
    EXPECT_EQ(readBytes(tmp.file("b.bin")), bytes(70000));
    EXPECT_TRUE(ui->boxes().isEmpty());

    // The texts show that the cause is told apart: missing source, target that is the source, and
    // missing target folder.
    const struct {
        QString origen, destino, error;
    } fallos[] = {
        {tmp.file("falta.bin"), tmp.file("c.bin"), "No se encontró el archivo"},
        {tmp.file("a.bin"), tmp.file("a.bin"), "Permiso denegado"},  // onto itself
        {tmp.file("a.bin"), tmp.file("no/hay/c.bin"), "Error de acceso a la ruta o el archivo"},
    };
    for (const auto& f : fallos) {
        ui->clear();
        EXPECT_FALSE(BFG_FIC::booCopiarFichero(f.origen, f.destino));
        const auto cajas = ui->boxes();
        ASSERT_EQ(cajas.size(), 1);
        EXPECT_EQ(cajas[0].title, kModulo + ":booCopiarFichero");
        EXPECT_EQ(cajas[0].text, "Origen: " + f.origen + "\r\nDestino: " + f.destino + "\r\nError: " + f.error);
        EXPECT_EQ(cajas[0].icon, MsgIcon::Information);
    }
    // The copy onto itself must be refused before the target is opened for writing or removed, or
    // the source would be lost.
    EXPECT_EQ(readBytes(tmp.file("a.bin")), bytes(70000));
}

// A link planted at a target name (to a file elsewhere, or dangling) is
// replaced by the written file; what it named is neither written nor made.
TEST(BFG_FIC, WritersReplaceALinkAtTheTargetAndNeverWriteThroughIt)
{
    TempDir tmp, fuera;
    ScopedRecordingUi ui;
    writeBytes(tmp.file("origen.txt"), "CABECERAdatos");
    writeBytes(fuera.file("victima.txt"), "valioso");
    QString cabecera;
    // The same source goes through three writers. The third takes off the 8 bytes of "CABECERA",
    // which is why "datos" is expected from it alone. Appending to a link must not pick up the
    // text behind it either: the result has no "valioso" in front.
    const std::function<bool(const QString&)> escritores[] = {
        [&](const QString& d) { return BFG_FIC::booCopiarFichero(tmp.file("origen.txt"), d); },
        [&](const QString& d) { return BFG_FIC::booAgregarFichero(d, tmp.file("origen.txt")); },
        [&](const QString& d) { return BFG_FIC::booExtraerCadenaFichero(tmp.file("origen.txt"), d, 8, cabecera); },
    };
    const QByteArray esperado[] = {"CABECERAdatos", "CABECERAdatos", "datos"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString enlace = tmp.file(QStringLiteral("enlace%1").arg(i));
        const QString colgante = tmp.file(QStringLiteral("colgante%1").arg(i));
        enlazar(fuera.file("victima.txt"), enlace);
        enlazar(fuera.file(QStringLiteral("creado%1").arg(i)), colgante);
        EXPECT_TRUE(escritores[i](enlace));
        EXPECT_TRUE(escritores[i](colgante));
        EXPECT_EQ(readBytes(enlace), esperado[i]);
        EXPECT_EQ(readBytes(colgante), esperado[i]);
        EXPECT_FALSE(QFileInfo(enlace).isSymLink());
    }
    EXPECT_EQ(readBytes(fuera.file("victima.txt")), "valioso");
    // The listing includes hidden and system entries, so a creado0 to creado2 made through a
    // dangling link would show up here.
    EXPECT_EQ(QDir(fuera.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"victima.txt"});
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A folder whose own name is a planted link: made folders refuse it,
    // emptying replaces it by a real folder and leaves its target alone.
    enlazar(fuera.path(), tmp.file("carpeta"));
    // A link to a folder is not accepted as the folder already being there, since later writes
    // would land in its target.
    EXPECT_FALSE(BFG_FIC::booCrearCarpetaExtendida(tmp.file("carpeta")));
    BFG_FIC::VaciarCarpeta(tmp.file("carpeta"));
    EXPECT_FALSE(QFileInfo(tmp.file("carpeta")).isSymLink());
    EXPECT_TRUE(QFileInfo(tmp.file("carpeta")).isDir());
    EXPECT_EQ(readBytes(fuera.file("victima.txt")), "valioso");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(BFG_FIC, CreatesAndRemovesSingleFolders)
{
    TempDir tmp;
    EXPECT_TRUE(BFG_FIC::booCrearCarpeta(tmp.file("a")));
    EXPECT_FALSE(BFG_FIC::booCrearCarpeta(tmp.file("a")));      // exists
    // One level only; booCrearCarpetaExtendida is the one that makes missing parents.
    EXPECT_FALSE(BFG_FIC::booCrearCarpeta(tmp.file("x/y")));    // parent missing
    writeBytes(tmp.file("a/f"), "x");
    EXPECT_FALSE(BFG_FIC::booEliminarCarpeta(tmp.file("a")));   // not empty
    // The form without a result gives no sign of failure: the folder is not empty and simply
    // stays.
    BFG_FIC::EliminarCarpeta(tmp.file("a"));
    EXPECT_TRUE(QFileInfo(tmp.file("a")).isDir());
    QFile::remove(tmp.file("a/f"));
    EXPECT_TRUE(BFG_FIC::booEliminarCarpeta(tmp.file("a")));
    BFG_FIC::CrearCarpeta(tmp.file("b"));
    EXPECT_TRUE(QFileInfo(tmp.file("b")).isDir());
}

// --- Listings ------------------------------------------------------------------

namespace {

// b.txt, A.TXT, c.dat, .oculto, sub/x.txt, sub/y.dat, sub/hondo/z.txt, Sub2/, .carpeta/
void arbol(const TempDir& t)
{
    // Capitals are mixed in so that a sort by character code, which puts A.TXT and Sub2 ahead of
    // the small letters, differs from the expected order without regard to case. The hidden
    // entries must stay out of the listings.
    for (const char* f : {"b.txt", "A.TXT", "c.dat", ".oculto", "sub/x.txt", "sub/y.dat", "sub/hondo/z.txt",
                          ".carpeta/w.txt"})
        writeBytes(t.file(f), "x");
    // Needs its own call because it holds no file.
    QDir().mkpath(t.file("Sub2"));
}

} // namespace

TEST(BFG_FIC, ListsFilesOfAFolder)
{
    TempDir t;
    arbol(t);
    const QString previo = QStringLiteral("previo");
    // A plain listing gives bare names; a recursive one gives full paths, subfolders before the
    // folder's own files, and keeps earlier content even when asked to empty. The maximum is
    // compared with the count of the whole collection, including "previo". With 3, "previo", z.txt
    // and x.txt reach it inside sub; the top folder's next file makes 4, which no longer equals 3,
    // so the listing runs on.
    const struct {
        const char* caso;
        QString patron;
        bool recursivo;
        int maximo;
        bool vaciar;
        QStringList esperado;
    } casos[] = {
        {"patron sin mayusculas", "*.txt", false, 0, true, {"A.TXT", "b.txt"}},
        {"patron vacio", "", false, 0, true, {"A.TXT", "b.txt", "c.dat"}},
        {"interrogacion", "?.dat", false, 0, true, {"c.dat"}},
        {"sin vaciar", "*.dat", false, 0, false, {previo, "c.dat"}},
        {"maximo 1", "*.*", false, 1, true, {"A.TXT"}},
        {"maximo 0", "*.*", false, 0, true, {"A.TXT", "b.txt", "c.dat"}},
        {"recursivo conserva", "*.txt", true, 0, true,
         {previo, t.file("sub/hondo/z.txt"), t.file("sub/x.txt"), t.file("A.TXT"), t.file("b.txt")}},
        // Past the maximum already, so the count never equals it again.
        {"recursivo pasado el maximo", "*.txt", true, 1, true,
         {previo, t.file("sub/hondo/z.txt"), t.file("sub/x.txt"), t.file("A.TXT"), t.file("b.txt")}},
        // sub stops at the maximum (y.dat is left out); the top folder starts
        // past it and lists everything.
        {"recursivo maximo", "*.*", true, 3, true,
         {previo, t.file("sub/hondo/z.txt"), t.file("sub/x.txt"), t.file("A.TXT"), t.file("b.txt"), t.file("c.dat")}},
    };
    ScopedRecordingUi ui;
    for (const auto& c : casos) {
        Coleccion col;
        // Its presence or absence in the result shows whether the collection was emptied.
        col.add(previo);
        EXPECT_TRUE(BFG_FIC::booObtenerListaArchivos(t.path(), c.patron, col, c.recursivo, c.maximo, c.vaciar)) << c.caso;
        EXPECT_EQ(textos(col), c.esperado) << c.caso;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(BFG_FIC, ListsSubFoldersAndEmptiness)
{
    TempDir t;
    arbol(t);
    Coleccion col;
    col.add("previo");
    EXPECT_TRUE(BFG_FIC::booObtenerListaCarpetas(t.path(), col));
    EXPECT_EQ(textos(col), QStringList({"sub", "Sub2"}));
    EXPECT_TRUE(BFG_FIC::booObtenerListaCarpetas(t.path(), col, 1));
    EXPECT_EQ(textos(col), QStringList({"sub"}));
    // A missing folder is no error: the result is true and the list is emptied, so a caller cannot
    // tell it from a folder without subfolders.
    EXPECT_TRUE(BFG_FIC::booObtenerListaCarpetas(t.file("falta"), col));
    EXPECT_EQ(col.count(), 0);

    TempDir vacia;
    writeBytes(vacia.file(".solo-oculto"), "x");
    // Hidden entries are not seen, so a folder reported as empty may still refuse to be removed.
    // Subfolders do count, as the last check shows.
    EXPECT_TRUE(BFG_FIC::booCarpetaVacia(vacia.path()));
    EXPECT_FALSE(BFG_FIC::booCarpetaVacia(t.path()));
    EXPECT_TRUE(BFG_FIC::booCarpetaVacia(t.file("Sub2")));
    QDir().mkpath(vacia.file("hija"));
    EXPECT_FALSE(BFG_FIC::booCarpetaVacia(vacia.path()));
}

TEST(BFG_FIC, EmptyFolderListsTheCurrentFolder)
{
    TempDir t;
    arbol(t);
    // An empty or blank folder means the current one, so the test moves there first. The removing
    // functions must refuse such a path for this very reason.
    CarpetaActual cd(t.path());
    Coleccion col;
    EXPECT_TRUE(BFG_FIC::booObtenerListaArchivos("", "*.dat", col, false, 0, true));
    EXPECT_EQ(textos(col), QStringList({"c.dat"}));
    EXPECT_TRUE(BFG_FIC::booObtenerListaCarpetas(" ", col));
    EXPECT_EQ(textos(col), QStringList({"sub", "Sub2"}));
}

TEST(BFG_FIC, RecursiveListingDoesNotWalkIntoLinks)
{
    TempDir t;
    writeBytes(t.file("a/f.txt"), "x");
    // Walking into it would list f.txt again under a/arriba/a, and so on without end. The single
    // expected entry shows that the link was passed over.
    enlazar(t.path(), t.file("a/arriba"));  // a loop back to the top
    Coleccion col;
    EXPECT_TRUE(BFG_FIC::booObtenerListaArchivos(t.path(), "*.*", col, true, 0, true));
    EXPECT_EQ(textos(col), QStringList({t.file("a/f.txt")}));
}

// --- Folder trees ----------------------------------------------------------------

TEST(BFG_FIC, CreatesWholePaths)
{
    TempDir t;
    EXPECT_TRUE(BFG_FIC::booCrearCarpetaExtendida(t.file("a/b/c")));
    EXPECT_TRUE(QFileInfo(t.file("a/b/c")).isDir());
    // Levels that already exist, and a slash at the end, are not failures.
    EXPECT_TRUE(BFG_FIC::booCrearCarpetaExtendida(t.file("a/b/c/")));  // all there
    writeBytes(t.file("a/fichero"), "x");
    // A file stands where a folder is needed. The call must fail and must not replace the file.
    EXPECT_FALSE(BFG_FIC::booCrearCarpetaExtendida(t.file("a/fichero/d")));
    EXPECT_TRUE(QFileInfo(t.file("a/fichero")).isFile());
    // A level that cannot be made (a name too long) stops the walk; the
    // levels before it stay created.
    EXPECT_FALSE(BFG_FIC::booCrearCarpetaExtendida(t.file("n1/n2/") + QString(300, 'x') + "/d"));
    EXPECT_TRUE(QFileInfo(t.file("n1/n2")).isDir());
    {
        // The block limits the change of folder to the one relative path; the check after it runs
        // from the old folder again.
        CarpetaActual cd(t.path());
        EXPECT_TRUE(BFG_FIC::booCrearCarpetaExtendida("rel/uno"));
    }
    EXPECT_TRUE(QFileInfo(t.file("rel/uno")).isDir());
}

TEST(BFG_FIC, RemovesFolderTrees)
{
    TempDir t, fuera;
    ScopedRecordingUi ui;
    arbol(t);
    // Everything but the hidden entries, which listings do not see.
    QFile::remove(t.file(".oculto"));
    // Both kinds of link are planted inside the tree, one to a folder and one to a file. Removal
    // must delete the links and not descend into the first.
    writeBytes(fuera.file("valioso.txt"), "no tocar");
    enlazar(fuera.path(), t.file("sub/enlace-carpeta"));
    enlazar(fuera.file("valioso.txt"), t.file("sub/enlace-fichero"));
    // Unlike VaciarCarpeta, which stops at a read-only file, removal of a tree has to delete it;
    // sub could not go otherwise.
    soloLectura(t.file("sub/x.txt"));

    // The hidden folder keeps the top folder from going.
    EXPECT_FALSE(BFG_FIC::booEliminarCarpetaRecursiva(t.path(), true));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "No se pudo borrar la carpeta '" + t.path() + "'");
    EXPECT_EQ(ui->boxes()[0].title, "");
    EXPECT_EQ(ui->boxes()[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(QFileInfo::exists(t.file("sub")));
    EXPECT_FALSE(QFileInfo::exists(t.file("b.txt")));
    EXPECT_EQ(readBytes(fuera.file("valioso.txt")), "no tocar");

    ui->clear();
    // Once the hidden folder is gone, a second run finishes the job, so a failed removal can
    // simply be repeated.
    QDir(t.file(".carpeta")).removeRecursively();
    EXPECT_TRUE(BFG_FIC::booEliminarCarpetaRecursiva(t.path(), true));
    EXPECT_FALSE(QFileInfo::exists(t.path()));
    EXPECT_TRUE(ui->boxes().isEmpty());
    EXPECT_EQ(readBytes(fuera.file("valioso.txt")), "no tocar");
}

TEST(BFG_FIC, RemovalWithoutFilesKeepsTheFolder)
{
    TempDir t;
    ScopedRecordingUi ui;
    writeBytes(t.file("queda.txt"), "x");
    writeBytes(t.file("sub/va.txt"), "x");
    // The flag spares only the files of the top folder: sub goes together with its own file. Since
    // queda.txt stays, the top folder cannot be removed, hence false and a box.
    EXPECT_FALSE(BFG_FIC::booEliminarCarpetaRecursiva(t.path(), false));
    EXPECT_FALSE(QFileInfo::exists(t.file("sub")));
    EXPECT_TRUE(QFileInfo::exists(t.file("queda.txt")));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "No se pudo borrar la carpeta '" + t.path() + "'");
}

TEST(BFG_FIC, RemovalRefusesEmptyPathAndNeverFollowsALinkedTop)
{
    TempDir t, fuera;
    ScopedRecordingUi ui;
    writeBytes(t.file("aqui.txt"), "x");
    writeBytes(fuera.file("valioso.txt"), "x");
    {
        // The current folder is the one at risk: if a blank path were taken as the current folder,
        // as listings do, aqui.txt would be deleted.
        CarpetaActual cd(t.path());
        EXPECT_FALSE(BFG_FIC::booEliminarCarpetaRecursiva("  ", true));
        BFG_FIC::VaciarCarpeta("");
    }
    EXPECT_TRUE(QFileInfo::exists(t.file("aqui.txt")));
    const auto cajas = ui->boxes();
    ASSERT_EQ(cajas.size(), 2);
    EXPECT_EQ(cajas[0].title, "Eliminar Carpeta (Recursivamente)");
    EXPECT_EQ(cajas[0].text, "No se ha indicado la carpeta que se debe eliminar");
    EXPECT_EQ(cajas[1].title, "Vaciar Carpeta");
    EXPECT_EQ(cajas[1].text, "No se ha indicado la carpeta que se debe vaciar");

    enlazar(fuera.path(), t.file("enlace"));
    // With a slash at the end the system would resolve the link to the folder behind it. The slash
    // has to be dropped first so that only the link goes.
    EXPECT_TRUE(BFG_FIC::booEliminarCarpetaRecursiva(t.file("enlace") + "/", true));
    EXPECT_FALSE(QFileInfo(t.file("enlace")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(fuera.file("valioso.txt")));
}

TEST(BFG_FIC, EmptiesAFolderStoppingAtAReadOnlyFile)
{
    TempDir t;
    ScopedRecordingUi ui;
    // Deletion follows the listing order: a.txt goes, b.txt stops the run and c.txt is never
    // reached. The hidden file and the subfolder are outside its reach in any case.
    for (const char* f : {"a.txt", "b.txt", "c.txt", ".oculto", "sub/d.txt"}) writeBytes(t.file(f), "x");
    // On Unix the permissions of the folder, not of the file, decide whether a file can be
    // deleted. The refusal expected here must therefore come from a check in the function and not
    // from the system.
    soloLectura(t.file("b.txt"));
    BFG_FIC::VaciarCarpeta(t.path());
    EXPECT_FALSE(QFileInfo::exists(t.file("a.txt")));
    EXPECT_TRUE(QFileInfo::exists(t.file("b.txt")));
    EXPECT_TRUE(QFileInfo::exists(t.file("c.txt")));
    EXPECT_TRUE(QFileInfo::exists(t.file(".oculto")));
    EXPECT_TRUE(QFileInfo::exists(t.file("sub/d.txt")));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Vaciar Carpeta");
    EXPECT_EQ(ui->boxes()[0].text, "Permiso denegado");

    ui->clear();
    QFile::remove(t.file("b.txt"));
    BFG_FIC::VaciarCarpeta(t.path());
    EXPECT_FALSE(QFileInfo::exists(t.file("c.txt")));
    EXPECT_TRUE(ui->boxes().isEmpty());
}

// --- Block file operations -----------------------------------------------------

TEST(BFG_FIC, AppendsFiles)
{
    TempDir t;
    ScopedRecordingUi ui;
    const struct {
        const char* caso;
        QByteArray destino;
        // Tells a missing target, which has to be created, from an empty one. Both expect the
        // source's bytes alone.
        bool hayDestino;
        QByteArray origen;
    } casos[] = {
        {"origen vacio", "cabeza", true, ""},
        {"sin destino", "", false, bytes(3)},
        {"dos pasadas justas", "X", true, bytes(10000, 3)},
        {"con resto", "", true, bytes(12345, 5)},
    };
    for (const auto& c : casos) {
        // Each case starts without a target, since appending to the file left by the case before
        // would add to its content.
        QFile::remove(t.file("d.bin"));
        if (c.hayDestino) writeBytes(t.file("d.bin"), c.destino);
        writeBytes(t.file("o.bin"), c.origen);
        EXPECT_TRUE(BFG_FIC::booAgregarFichero(t.file("d.bin"), t.file("o.bin"))) << c.caso;
        EXPECT_EQ(readBytes(t.file("d.bin")), c.destino + c.origen) << c.caso;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A missing source is a failure and is not made.
    writeBytes(t.file("d.bin"), "igual");
    EXPECT_FALSE(BFG_FIC::booAgregarFichero(t.file("d.bin"), t.file("falta.bin")));
    EXPECT_FALSE(QFileInfo::exists(t.file("falta.bin")));
    // The target is left as it was, so the source has to be opened before anything is written.
    EXPECT_EQ(readBytes(t.file("d.bin")), "igual");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "booAgregarFichero");
    EXPECT_EQ(ui->boxes()[0].text, "No se encontró el archivo");
}

TEST(BFG_FIC, TakesTheHeadOutOfAFile)
{
    TempDir t;
    ScopedRecordingUi ui;
    // A head with bytes above 127 comes back as Windows-1252 text.
    const QByteArray cabeza = QByteArray("\x80") + "CAB\xD1";
    // The length counts bytes, and a head is taken only when the source has that many. "abc" with
    // length 5 is copied whole with an empty head, while exactly 5 bytes leave an empty target.
    // Length 0 is a plain copy.
    const struct {
        const char* caso;
        QByteArray contenido;
        int longitud;
        QString cabecera;
        QByteArray resto;
    } casos[] = {
        {"copia", cabeza + "resto", 0, "", cabeza + "resto"},
        {"mas corto", "abc", 5, "", "abc"},
        {"justo", cabeza, 5, "€CABÑ", ""},
        {"mas largo", cabeza + bytes(12000), 5, "€CABÑ", bytes(12000)},
        {"bloques enteros", bytes(15), 5, platform::decode(bytes(5)), bytes(15).mid(5)},
    };
    for (const auto& c : casos) {
        writeBytes(t.file("o.bin"), c.contenido);
        writeBytes(t.file("d.bin"), "anterior");
        // The head must be assigned in every case, emptied when nothing was taken, so a caller
        // never reads a value left from before.
        QString cab = "sin tocar";
        EXPECT_TRUE(BFG_FIC::booExtraerCadenaFichero(t.file("o.bin"), t.file("d.bin"), c.longitud, cab)) << c.caso;
        EXPECT_EQ(cab, c.cabecera) << c.caso;
        EXPECT_EQ(readBytes(t.file("d.bin")), c.resto) << c.caso;
        EXPECT_EQ(readBytes(t.file("o.bin")), c.contenido) << c.caso;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());

    // The source is read before the target goes: a missing source, or a
    // target that is the source, loses nothing.
    writeBytes(t.file("d.bin"), "anterior");
    QString cab;
    EXPECT_FALSE(BFG_FIC::booExtraerCadenaFichero(t.file("falta.bin"), t.file("d.bin"), 4, cab));
    EXPECT_EQ(readBytes(t.file("d.bin")), "anterior");
    EXPECT_FALSE(BFG_FIC::booExtraerCadenaFichero(t.file("d.bin"), t.file("d.bin"), 4, cab));
    EXPECT_EQ(readBytes(t.file("d.bin")), "anterior");
    EXPECT_FALSE(BFG_FIC::booExtraerCadenaFichero(t.file("d.bin"), t.file("d.bin"), 0, cab));
    EXPECT_EQ(readBytes(t.file("d.bin")), "anterior");
    const auto cajas = ui->boxes();
    ASSERT_EQ(cajas.size(), 3);
    EXPECT_EQ(cajas[0].title, "booExtraerCadenaFichero");
    EXPECT_EQ(cajas[0].text, "No se encontró el archivo");
    EXPECT_EQ(cajas[1].title, "booExtraerCadenaFichero");
    // With length 0 the work goes to booCopiarFichero, so the title and the refusal of a file onto
    // itself are that function's.
    EXPECT_EQ(cajas[2].title, kModulo + ":booCopiarFichero");
}

TEST(BFG_FIC, ComparesFiles)
{
    TempDir t;
    ScopedRecordingUi ui;
    QByteArray ultimo = bytes(10001);
    // Only the lowest bit of the last byte changes, here 112 to 113. A comparison that stops after
    // the full blocks, or that skips the remainder, would call the files equal.
    ultimo[10000] = char(ultimo[10000] ^ 1);
    const struct {
        const char* caso;
        QByteArray a, b;
        bool iguales;
        QString resultado, motivo;
    } casos[] = {
        {"iguales", bytes(12000), bytes(12000), true, "Iguales", ""},
        {"vacios", "", "", true, "Iguales", ""},
        {"ultimo byte", bytes(10001), ultimo, false, "Diferentes", "Contenido diferente"},
        {"mayusculas", "abc", "ABC", false, "Diferentes", "Contenido diferente"},
        {"tamano", "abc", "abcd", false, "Diferentes", "Tamaño diferente"},
    };
    for (const auto& c : casos) {
        writeBytes(t.file("a"), c.a);
        writeBytes(t.file("b"), c.b);
        // Starts with a text because equal files must clear it. Different sizes are reported as
        // such, and the content reason is kept for files of the same length.
        QString resultado, motivo = "x";
        EXPECT_EQ(BFG_FIC::booCompararFicheros(t.file("a"), t.file("b"), resultado, motivo), c.iguales) << c.caso;
        EXPECT_EQ(resultado, c.resultado) << c.caso;
        EXPECT_EQ(motivo, c.motivo) << c.caso;
    }
    QString resultado, motivo;
    // A missing file returns false just as different files do and shows no box, so only the
    // "Error" in resultado tells the two apart.
    EXPECT_FALSE(BFG_FIC::booCompararFicheros(t.file("a"), t.file("falta"), resultado, motivo));
    EXPECT_EQ(resultado, "Error");
    EXPECT_EQ(motivo, "No se encuentra " + t.file("falta"));
    EXPECT_TRUE(ui->boxes().isEmpty());
}

// --- Delimited text files -------------------------------------------------------

namespace {

// The name is fixed, so a second call in the same test replaces the file from the first.
QString fichero(const TempDir& t, const QStringList& lineas)
{
    const QString ruta = t.file("datos.txt");
    platform::writeTextLines(ruta, lineas);
    return ruta;
}

} // namespace

TEST(BFG_FIC, LoadsGroupedFilteredKeyedRows)
{
    TempDir t;
    // Only rows whose ID_DOCUMENTO is 1 after trimming are kept: "1 " and " 1" pass and "2" is
    // left out. The blank line is skipped. Groups are compared without regard to case, so the p2
    // row and the P2 row after it share one group. Keys are "K_" plus the trimmed value in
    // capitals.
    const QString ruta = fichero(t, {"ID_DOCUMENTO; ID_PAGINA ;CAMPO", "1;P1;a", "", "1 ;P1;b", "2;P1;c", " 1;p2;Año",
                                     "1;P2;x;sobra", "1;P3"});
    Coleccion errores;
    const ColeccionPtr r =
        BFG_FIC::colCargarFicheroGenerico(ruta, ";", "ID_PAGINA", true, "CAMPO", false, "ID_DOCUMENTO", "1", errores);
    ASSERT_TRUE(r);
    EXPECT_TRUE(errores.isEmpty());
    ASSERT_EQ(r->count(), 3);
    EXPECT_EQ(r->keyAt(1), "K_P1");
    EXPECT_EQ(r->keyAt(2), "K_P2");
    EXPECT_EQ(r->keyAt(3), "K_P3");
    const ColeccionPtr p1 = r->item("k_p1").value<ColeccionPtr>();
    ASSERT_EQ(p1->count(), 2);
    // Inside a group the rows are keyed by the key column, so row "a" of P1 is found as K_A.
    EXPECT_EQ(p1->keyAt(1), "K_A");
    EXPECT_EQ(textos(fila(*p1, 2)), QStringList({"1", "P1", "b"}));
    const ColeccionPtr p2 = r->item("K_P2").value<ColeccionPtr>();
    EXPECT_EQ(p2->keyAt(1), "K_AÑO");
    const ColeccionPtr fila2 = fila(*p2, 2);
    EXPECT_EQ(textos(fila2), QStringList({"1", "P2", "x"}));  // the extra field is dropped
    EXPECT_EQ(fila2->item("campo").toString(), "x");
    EXPECT_EQ(fila2->item("ID_PAGINA").toString(), "P2");
    // A missing field is padded with an empty text.
    EXPECT_EQ(textos(fila(*r->item("K_P3").value<ColeccionPtr>(), 1)), QStringList({"1", "P3", ""}));
}

TEST(BFG_FIC, LoaderEdgeCases)
{
    TempDir t;
    // Runtime errors are added to the caller's collection with the name of the function that
    // raised them.
    const QString noCol = "Error de ejecución: colCargarFicheroGenerico: Llamada a procedimiento o argumento no válidos";
    const QString duplicada =
        "Error de ejecución: colCargarFicheroGenerico: Esta clave ya está asociada a un elemento de esta colección";
    struct Caso {
        const char* caso;
        QStringList lineas;
        QString grupo;
        bool cabecera;
        QString clave;
        bool numerica;
        QString filtro, valor;
        // Items at the top level: rows without grouping, groups with it.
        int filas;         // -1: no collection
        QStringList claves;  // keys of the result's items
        QStringList errores;
    };
    // A numeric key is set only for a value that reads as a number other than 0: "ABC", "0", "0.0"
    // and " x1" leave their rows without one, and "0017" keeps its zeros as K_0017. As text, "0"
    // does give K_0. Row keys need to be unique only within their group. Groups must be
    // contiguous: A, a, B, A opens K_A twice and the whole load fails. A repeated column name
    // costs one error per row, but the rows are still returned.
    const Caso casos[] = {
        {"solo cabecera", {"", "A;B", ""}, "", true, "", false, "", "", 0, {}, {}},
        {"filtro sin cabecera", {"a;b", "c;d"}, "", false, "", false, "1", "a", -1, {}, {noCol}},
        {"clave sin cabecera", {"a;b"}, "", false, "1", false, "", "", -1, {}, {noCol}},
        {"grupo por posicion", {"a;x", "b;x", "c;y"}, "2", false, "", false, "", "", 2, {"K_X", "K_Y"}, {}},
        {"clave repetida", {"C", "a", " A"}, "", true, "C", false, "", "", -1, {}, {duplicada}},
        {"clave repetida en otro grupo", {"G;C", "1;a", "2;a"}, "G", true, "C", false, "", "", 2, {"K_1", "K_2"}, {}},
        {"grupo que vuelve", {"G", "A", "a", "B", "A"}, "G", true, "", false, "", "", -1, {}, {duplicada}},
        {"clave numerica", {"C", "ABC", "0", "0.0", "0017", " x1"}, "", true, "C", true, "", "", 5,
         {"", "", "", "K_0017", ""}, {}},
        {"clave de texto", {"C", "0", "0017"}, "", true, "C", false, "", "", 2, {"K_0", "K_0017"}, {}},
        {"filtro sin mayusculas", {"F;V", " X ;1", "y;2", "x;3"}, "", true, "", false, "F", "x", 2, {"", ""}, {}},
        {"columna repetida",
         {"A;a", "1;2", "3;4"}, "", true, "", false, "", "", 2, {"", ""},
         {"Error de ejecución: IndexarValores: Esta clave ya está asociada a un elemento de esta colección",
          "Error de ejecución: IndexarValores: Esta clave ya está asociada a un elemento de esta colección"}},
    };
    for (const Caso& c : casos) {
        const QString ruta = fichero(t, c.lineas);
        Coleccion errores;
        const ColeccionPtr r = BFG_FIC::colCargarFicheroGenerico(ruta, ";", c.grupo, c.cabecera, c.clave, c.numerica,
                                                                 c.filtro, c.valor, errores);
        EXPECT_EQ(textos(errores), c.errores) << c.caso;
        // Null is checked first and the rest of the case skipped, because the lines below
        // dereference the result.
        if (c.filas < 0) {
            EXPECT_FALSE(r) << c.caso;
            continue;
        }
        ASSERT_TRUE(r) << c.caso;
        EXPECT_EQ(r->count(), c.filas) << c.caso;
        QStringList claves;
        for (const auto& e : *r) claves << e.key;
        EXPECT_EQ(claves, c.claves) << c.caso;
    }
}

TEST(BFG_FIC, LoaderWithoutFile)
{
    TempDir t;
    Coleccion errores;
    // Errors are added after what the collection already holds, so one collection can gather the
    // errors of several loads.
    errores.add("antes");
    EXPECT_FALSE(BFG_FIC::colCargarFicheroGenerico(t.file("falta.txt"), ";", "", true, "", false, "", "", errores));
    EXPECT_EQ(textos(errores),
              QStringList({"antes", "colCargarFicheroGenerico: No se encuentra el archivo '" + t.file("falta.txt") + "'."}));
}
