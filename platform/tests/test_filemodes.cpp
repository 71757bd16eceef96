// The modes of what the programs make, whatever the umask, and who else may
// write what stands in a folder.

#include "platform/FileModes.h"
#include "platform/FileWriting.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool carpeta(const QString& ruta, mode_t modo)
{
    return QDir().mkpath(ruta) && ::chmod(QFile::encodeName(ruta).constData(), modo) == 0;
}

bool fichero(const QString& ruta, mode_t modo)
{
    return testsupport::writeBytes(ruta, "datos") && ::chmod(QFile::encodeName(ruta).constData(), modo) == 0;
}

mode_t modo(const QString& ruta)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(ruta).constData(), &st) != 0) return mode_t(-1);
    return st.st_mode & 07777;
}

bool escribenOtros(const QString& ruta)
{
    struct stat st {};
    return ::stat(QFile::encodeName(ruta).constData(), &st) == 0 && platform::othersMayWrite(st, ruta);
}

} // namespace

// A file or folder others may write counts as such only where they reach it:
// every folder on the way (its links resolved) passable by others or by a
// group, which holds others too; a file with a second name may be reached
// through that one.
TEST(FileModes, OthersWriteOnlyWhatTheyReach)
{
    testsupport::TempDir d;
    const testsupport::ResultadoHijo camino = testsupport::abrirCaminoAOtros(d.file("x"));
    ZKQ_OMITIR_SI_OMITIDO(camino);
    for (const auto& [nombre, m] : {std::pair{"abierta", 0755}, {"cerrada", 0700}, {"paso", 0711}, {"grupo", 0710}})
        ASSERT_TRUE(carpeta(d.file(nombre), mode_t(m)));
    for (const char* c : {"abierta", "cerrada", "paso", "grupo"}) {
        ASSERT_TRUE(fichero(d.file(QString::fromLatin1(c) + "/f"), 0666));
        ASSERT_TRUE(carpeta(d.file(QString::fromLatin1(c) + "/sub"), 0777));
    }
    ASSERT_TRUE(fichero(d.file("abierta/propio"), 0644));
    ASSERT_TRUE(QFile::link(d.file("cerrada"), d.file("abierta/a_cerrada")));
    ASSERT_TRUE(QFile::link(d.file("abierta"), d.file("cerrada/a_abierta")));
    ASSERT_EQ(::link(QFile::encodeName(d.file("cerrada/f")).constData(), QFile::encodeName(d.file("cerrada/otro")).constData()), 0);
    ASSERT_TRUE(fichero(d.file("cerrada/solo"), 0666));
    const struct {
        const char* ruta;
        bool escriben;
    } casos[] = {
        {"abierta/f", true},          {"abierta/sub", true},      {"abierta/propio", false},
        {"cerrada/solo", false},      {"cerrada/sub", false},     {"paso/f", true},
        {"grupo/f", true},            {"grupo/sub", true},        {"abierta/a_cerrada/solo", false},
        {"cerrada/a_abierta/f", true}, {"cerrada/f", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ruta);
        EXPECT_EQ(escribenOtros(d.file(QString::fromLatin1(c.ruta))), c.escriben);
    }
    EXPECT_FALSE(platform::othersMayReach(d.file("cerrada/solo")));
    EXPECT_TRUE(platform::othersMayReach(d.file("abierta/f")));
    ::chmod(QFile::encodeName(d.file("cerrada")).constData(), 0700);
}

// Under umask 000 and 022, what the file writer makes: never anything others
// may write; the user's alone in a folder kept private (and the folders made
// on the way to it); the group's in a folder it shares; a file written anew
// keeps its mode less others' write, and in a folder kept private is the
// user's alone; a folder for a database's outputs is read by no one the
// database keeps out.
TEST(FileModes, WhatTheWriterMakesWhateverTheUmask)
{
    for (const mode_t mascara : {mode_t(0), mode_t(022)}) {
        SCOPED_TRACE(mascara);
        testsupport::TempDir d;
        ASSERT_TRUE(carpeta(d.file("llana"), 0755));
        ASSERT_TRUE(carpeta(d.file("compartida"), 02770));
        platform::keepPrivate(d.file("privada/a/b"));
        ASSERT_TRUE(fichero(d.file("llana/viejo"), 0666));
        const mode_t anterior = ::umask(mascara);
        ASSERT_TRUE(platform::makeFolder(d.file("privada/a/b")));
        // What an older run left there under its umask.
        ASSERT_TRUE(fichero(d.file("privada/a/b/viejo"), 0644));
        ASSERT_TRUE(fichero(d.file("privada/a/b/log"), 0644));
        const bool ok = platform::writeFileReplacing(d.file("llana/nuevo"), "x")
                        && platform::writeFileReplacing(d.file("llana/viejo"), "x")
                        && platform::makeFolder(d.file("llana/sub"))
                        && platform::writeFileReplacing(d.file("compartida/nuevo"), "x")
                        && platform::makeFolder(d.file("compartida/sub"))
                        && platform::writeFileReplacing(d.file("privada/a/b/nuevo"), "x")
                        && platform::writeFileReplacing(d.file("privada/a/b/viejo"), "x")
                        && platform::appendFileReplacing(d.file("privada/a/b/log"), "x")
                        && platform::appendFileReplacing(d.file("privada/a/b/log2"), "x")
                        && platform::makeFolder(d.file("privada/a/b/sub"))
                        && fichero(d.file("llana/base"), 0600) && platform::makeFolder(d.file("llana/salidas"))
                        && platform::giveMadeMode(d.file("llana/salidas"), d.file("llana/base"));
        ::umask(anterior);
        ASSERT_TRUE(ok);
        const struct {
            const char* ruta;
            mode_t modo;
        } casos[] = {
            {"llana/nuevo", 0644},     {"llana/viejo", 0664},         {"llana/sub", 0755},
            {"compartida/nuevo", 0660}, {"compartida/sub", 02770},    {"privada", 0700},
            {"privada/a", 0700},       {"privada/a/b", 0700},         {"privada/a/b/nuevo", 0600},
            {"privada/a/b/viejo", 0600}, {"privada/a/b/log", 0600},   {"privada/a/b/log2", 0600},
            {"privada/a/b/sub", 0700}, {"llana/salidas", 0700},
        };
        for (const auto& c : casos) EXPECT_EQ(modo(d.file(QString::fromLatin1(c.ruta))), c.modo) << c.ruta;
    }
}
