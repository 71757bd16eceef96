// The main program's letter entries: the attached-documents module started
// as its own program with the letter, the databases and the language.

#include "CarpetaPrograma.h"

#include "shell/Contexto.h"
#include "shell/EnlacesMenu.h"
#include "shell/ModuloEscritos.h"

#include "platform/Folders.h"
#include "platform/RecordingUi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The module's program and databases beside a fresh program folder.
void copiarModulo(const CarpetaPrograma& prog)
{
    const QDir build(CarpetaPrograma::carpetaBuild());
    QDir(prog.path()).mkpath(QStringLiteral("_AN/_WMF"));
    for (const char* n : {"_AN/ANKW15", "_AN/ANR15.MDB", "_AN/ANW15.MDB"}) {
        const QString nombre = QString::fromLatin1(n);
        ASSERT_TRUE(QFile::copy(build.filePath(nombre), prog.file(nombre))) << n;
    }
}

TEST(EscritosModulo, ArgumentosDeCadaEscrito)
{
    shell::Contexto ctx;
    ctx.strCarpetaTrabajo = QStringLiteral("/trabajo");
    const QString prog = platform::programFolder();
    const shell::LlamadaEscrito rect = shell::llamadaEscrito(ctx, "RECTIFICACION", "E", "B48000012", "EMPRESA SL");
    EXPECT_EQ(rect.strPrograma, prog + "/_AN/ANKW15");
    EXPECT_EQ(rect.colArgumentos,
              (QStringList{"--escrito", "RECTIFICACION", "--idioma", "E", "--modelo", "115", "--bd-lectura",
                           prog + "/MI115/TRV115R16.MDB", "--bd-escritura", "/trabajo/TRV180W15.MDB", "--nif",
                           "B48000012", "--nombre", "EMPRESA SL"}));
    for (const char* doc : {"REQUERIMIENTO", "RECURSO"}) {
        const shell::LlamadaEscrito l = shell::llamadaEscrito(ctx, doc, "C");
        EXPECT_EQ(l.colArgumentos,
                  (QStringList{"--escrito", doc, "--idioma", "C", "--modelo", "180", "--bd-lectura",
                               prog + "/TRV180R15.MDB", "--bd-escritura", "/trabajo/TRV180W15.MDB",
                               "--varios-modelos"}));
    }
}

TEST(EscritosModulo, LaEntradaDelMenuArrancaElModuloSobreLaCarpetaDeTrabajo)
{
    CarpetaPrograma prog;
    copiarModulo(prog);
    testsupport::TempDir trabajo;
    ASSERT_TRUE(QFile::copy(prog.file("TRV180W15VB.MDB"), trabajo.file("TRV180W15.MDB")));
    QFile::setPermissions(trabajo.file("TRV180W15.MDB"), QFile::ReadOwner | QFile::WriteOwner);
    shell::Contexto ctx;
    ctx.strCarpetaTrabajo = trabajo.path();
    platform::ScopedRecordingUi ui;
    for (const char* doc : {"REQUERIMIENTO", "RECTIFICACION", "RECURSO"})
        EXPECT_NO_THROW(shell::enlacesMenu().escrito(ctx, doc, "C")) << doc;
    // It wrote into the work folder's database, never a database of its own.
    EXPECT_FALSE(QFileInfo::exists(prog.estado() + "/ANW15.MDB"));
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(EscritosModulo, UnModuloQueNoArrancaLoDice)
{
    CarpetaPrograma prog;  // without "_AN"
    shell::Contexto ctx;
    ctx.strCarpetaTrabajo = prog.path();
    try {
        shell::AbrirModuloEscritos(ctx, "RECURSO", "C");
        ADD_FAILURE() << "no failure";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("_AN/ANKW15")) << e.what();
    }
}

} // namespace
