// Pending tasks of the main program, hostile lines included.

#include "CarpetaPrograma.h"

#include "shell/clsProcesadorTareas.h"

#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/SinPrivilegios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <unistd.h>

using shell::clsProcesadorTareas;

namespace {

QStringList lineas(const QString& fichero)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) return {"<sin fichero>"};
    const QByteArray todo = f.readAll();
    QStringList r = platform::decode(todo).split("\r\n");
    if (!r.isEmpty() && r.last().isEmpty()) r.removeLast();
    return r;
}

} // namespace

TEST(Tareas, TablaDeLineas)
{
    CarpetaPrograma prog;
    const QString tareas = prog.estado() + "/PROG_TASKS.TXT";
    testsupport::TempDir datos, fuera;
    const QString p = prog.path();
    // Program folder: a read-only file, a folder with a file, a simple
    // folder, one with a sub-folder; outside: a file and a link to it.
    testsupport::writeBytes(p + "/viejo.txt", "x");
    QFile(p + "/viejo.txt").setPermissions(QFile::ReadOwner);
    testsupport::writeBytes(p + "/llena/f.txt", "x");
    testsupport::writeBytes(p + "/simple/a.txt", "x");
    testsupport::writeBytes(p + "/simple/b.txt", "x");
    QDir().mkpath(p + "/compuesta/sub");
    testsupport::writeBytes(datos.path() + "/datos.tmp", "x");
    testsupport::writeBytes(fuera.path() + "/ajeno.txt", "x");
    ASSERT_EQ(::symlink(QFile::encodeName(fuera.path()).constData(), QFile::encodeName(p + "/enlace").constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(fuera.path() + "/ajeno.txt").constData(),
                        QFile::encodeName(p + "/enlace.txt").constData()),
              0);
    const QStringList entrada = {
        "  delete_file | " + p + "/viejo.txt | ignorado",
        "",
        "DELETE_EMPTY_FOLDER|" + p + "/llena",
        "DELETE_SIMPLE_FOLDER|" + p + "/simple",
        "DELETE_SIMPLE_FOLDER|" + p + "/compuesta",
        "RENAME_FILE|" + p + "/algo",
        "DELETE_FILE|" + datos.path() + "/datos.tmp",
        "DELETE_FILE|" + p + "/no_existe.txt",
        "DELETE_FILE|" + fuera.path() + "/ajeno.txt",
        "DELETE_FILE|" + p + "/../" + QFileInfo(fuera.path()).fileName() + "/ajeno.txt",
        "DELETE_FILE|" + p + "/enlace/ajeno.txt",
        "DELETE_FILE|" + p + "/enlace.txt",
        "DELETE_FILE|relativo.txt",
        "DELETE_EMPTY_FOLDER|" + p,
        "DELETE_FILE|",
    };
    testsupport::writeBytes(tareas, platform::encode(entrada.join("\r\n")) + "\r\n");
    platform::ScopedRecordingUi ui;
    clsProcesadorTareas(datos.path()).TRV_ProcesarTareasPendientes();
    EXPECT_TRUE(ui->boxes().isEmpty());
    // What could not be done yet stays, in order, trimmed.
    EXPECT_EQ(lineas(tareas),
              (QStringList{"DELETE_EMPTY_FOLDER|" + p + "/llena", "DELETE_SIMPLE_FOLDER|" + p + "/compuesta"}));
    EXPECT_FALSE(QFileInfo::exists(p + "/viejo.txt"));
    EXPECT_FALSE(QFileInfo::exists(p + "/simple"));
    EXPECT_TRUE(QFileInfo::exists(p + "/compuesta/sub"));
    EXPECT_FALSE(QFileInfo::exists(datos.path() + "/datos.tmp"));
    // Nothing outside the two folders, through ".." or a link, is touched.
    EXPECT_TRUE(QFileInfo::exists(fuera.path() + "/ajeno.txt"));
    EXPECT_TRUE(QFileInfo(p + "/enlace.txt").isSymLink());
    EXPECT_TRUE(QFileInfo::exists(p + "/TRV180R15.MDB"));

    // Once the folder is empty its line is done too.
    QFile::remove(p + "/llena/f.txt");
    QDir(p + "/compuesta").rmdir("sub");
    clsProcesadorTareas(datos.path()).TRV_ProcesarTareasPendientes();
    EXPECT_FALSE(QFileInfo::exists(tareas));
    EXPECT_FALSE(QFileInfo::exists(p + "/llena"));
    EXPECT_FALSE(QFileInfo::exists(p + "/compuesta"));
}

TEST(Tareas, SinFicheroOLineasEnBlanco)
{
    CarpetaPrograma prog;
    const QString tareas = prog.estado() + "/PROG_TASKS.TXT";
    clsProcesadorTareas t;
    t.TRV_ProcesarTareasPendientes();
    EXPECT_FALSE(QFileInfo::exists(tareas));
    testsupport::writeBytes(tareas, "  \r\n\r\n \r\n");
    t.TRV_ProcesarTareasPendientes();
    EXPECT_FALSE(QFileInfo::exists(tareas));
}

TEST(Tareas, CarpetasTemporalesDeInstalacion)
{
    CarpetaPrograma prog;
    const QString tareas = prog.estado() + "/PROG_TASKS.TXT";
    const QString tmp = QDir::tempPath();
    QDir().mkpath(tmp + "/WZSE1.TMP");
    QDir().mkpath(tmp + "/WZSE2.TMP");
    testsupport::writeBytes(tmp + "/WZSE3.TMP/f", "x");
    for (const auto respuesta : {platform::MsgResult::No, platform::MsgResult::Yes}) {
        testsupport::writeBytes(tareas, "DELETE_WZSE_FOLDERS\r\n");
        platform::ScopedRecordingUi ui;
        ui->queueAnswer(respuesta);
        clsProcesadorTareas().TRV_ProcesarTareasPendientes();
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes().first().text,
                  QString::fromUtf8("¿Desea eliminar las 2 carpetas temporales vacías creadas en el proceso de instalación?"));
        EXPECT_FALSE(QFileInfo::exists(tareas));
        EXPECT_EQ(QFileInfo::exists(tmp + "/WZSE1.TMP"), respuesta == platform::MsgResult::No);
        EXPECT_TRUE(QFileInfo::exists(tmp + "/WZSE3.TMP/f"));
    }
}

// An installed program folder is read-only and belongs to someone else: a
// program run from a copy in the work folder registers, with the main
// program, the removal of its folder; the main program's next start does
// it, and the program folder gets no file.
TEST(Tareas, RegistradaConLaCarpetaDelProgramaDeSoloLectura)
{
    CarpetaPrograma prog;
    const QString tareas = prog.estado() + "/PROG_TASKS.TXT";
    const QString copia = prog.datos("Ejecucion");
    ASSERT_TRUE(QDir().mkpath(copia));
    const QStringList antes = QDir(prog.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const QFile::Permissions modo = QFile::permissions(prog.path());
    ASSERT_TRUE(QFile::setPermissions(prog.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                       | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const testsupport::ResultadoHijo r = testsupport::ejecutarSinPrivilegios([&] {
        platform::ScopedRecordingUi ui;
        QStringList visto;
        {
            const QByteArray antes = qgetenv("ZKQ_PROGRAM_DIR");
            qputenv("ZKQ_PROGRAM_DIR", QFile::encodeName(copia));
            clsProcesadorTareas t;
            t.ACTZKQ_RegistrarBorradoCarpetaEjecucion(prog.path());
            t.ACTZKQ_RegistrarBorradoCarpetaEjecucion(prog.path());
            qputenv("ZKQ_PROGRAM_DIR", antes);
        }
        visto << lineas(tareas);
        clsProcesadorTareas(prog.trabajo()).TRV_ProcesarTareasPendientes();
        visto << (QFileInfo::exists(copia) ? "queda la copia" : "copia borrada")
              << (QFileInfo::exists(tareas) ? "quedan tareas" : "sin tareas") << ui->boxTexts();
        return visto.join(" | ");
    });
    QFile::setPermissions(prog.path(), modo);
    ZKQ_OMITIR_SI_OMITIDO(r);
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    EXPECT_EQ(r.strSalida, QStringList({"DELETE_EMPTY_FOLDER|" + copia, "DELETE_EMPTY_FOLDER|" + copia,
                                        "copia borrada", "sin tareas"})
                               .join(" | "));
    EXPECT_EQ(QDir(prog.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), antes);
}

// The file is the system's text in its ANSI page: a folder named with "ñ"
// that one program writes there is read back by the next start as the same
// folder, and a file another program wrote in that page is read right.
TEST(Tareas, RutasConEnesEnLaPaginaDelSistema)
{
    CarpetaPrograma prog;
    const QString tareas = prog.estado() + "/PROG_TASKS.TXT";
    const QString p = prog.path();
    const QString anterior = p + QString::fromUtf8("/Año 2015/iñaki");
    ASSERT_TRUE(QDir().mkpath(anterior));
    {
        const QByteArray antes = qgetenv("ZKQ_PROGRAM_DIR");
        qputenv("ZKQ_PROGRAM_DIR", QFile::encodeName(anterior));
        clsProcesadorTareas().ACTZKQ_RegistrarBorradoCarpetaEjecucion(p);
        qputenv("ZKQ_PROGRAM_DIR", antes);
    }
    const QString registrada = "DELETE_EMPTY_FOLDER|" + anterior;
    EXPECT_EQ(testsupport::readBytes(tareas), platform::encode(registrada) + "\r\n");
    platform::ScopedRecordingUi ui;
    clsProcesadorTareas().TRV_ProcesarTareasPendientes();
    EXPECT_FALSE(QFileInfo::exists(anterior));
    EXPECT_FALSE(QFileInfo::exists(tareas));

    // Written in that page elsewhere: a file to delete, and a folder that
    // keeps its line, rewritten in the same page.
    const QString viejo = p + QString::fromUtf8("/Año 2015/señal.txt");
    const QString llena = p + QString::fromUtf8("/Año 2015/Configuración");
    ASSERT_TRUE(testsupport::writeBytes(viejo, "x"));
    ASSERT_TRUE(testsupport::writeBytes(llena + "/f.txt", "x"));
    const QByteArray queda = platform::encode("DELETE_EMPTY_FOLDER|" + llena) + "\r\n";
    ASSERT_TRUE(queda.contains('\xF3'));
    testsupport::writeBytes(tareas, platform::encode("DELETE_FILE|" + viejo) + "\r\n" + queda);
    clsProcesadorTareas().TRV_ProcesarTareasPendientes();
    EXPECT_TRUE(ui->boxes().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(viejo));
    EXPECT_EQ(testsupport::readBytes(tareas), queda);
}
