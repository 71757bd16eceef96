// The installation file copy of every start: what the INI lists is copied
// where it is missing, never over a file, and never outside the state and
// work folders: the program folder, read-only once installed, is only read.

#include "CarpetaPrograma.h"

#include "shell/clsInstalacion.h"

#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <unistd.h>

using shell::clsInstalacion;

namespace {

QByteArray contenido(const QString& f)
{
    QFile file(f);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no existe>");
}

class InstalacionFicheros : public ::testing::Test {
protected:
    void SetUp() override { ui = std::make_unique<platform::ScopedRecordingUi>(); }
    void poner(const QString& seccion, const QString& clave, const QString& valor)
    {
        platform::profile::writeString(prog.ini(), seccion, clave, valor);
    }
    bool completar() { return clsInstalacion(datos.path()).booCompletarInstalacion(prog.estado(), "TRV180_2015.INI"); }

    CarpetaPrograma prog;
    testsupport::TempDir datos, fuera;
    std::unique_ptr<platform::ScopedRecordingUi> ui;
};

TEST_F(InstalacionFicheros, CopiaLoQueFaltaDentroDeLasCarpetas)
{
    const QString p = prog.path();
    const QString e = prog.estado();
    testsupport::writeBytes(p + "/fuente.txt", "nuevo");
    testsupport::writeBytes(e + "/existente.txt", "viejo");
    QDir().mkpath(e + "/sub");
    ASSERT_EQ(::symlink(QFile::encodeName(fuera.path()).constData(), QFile::encodeName(e + "/enlace").constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(fuera.path() + "/colgante.txt").constData(),
                        QFile::encodeName(e + "/colgante.txt").constData()),
              0);
    const QStringList antes = QDir(p).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    poner("Configuracion", "ArchivosInstalacion", "4");
    // Tokens in any letter case, Windows separators, blanks around; a
    // source "($APPPATH)" is the program folder, a destination the state
    // folder.
    poner("ArchivosInstalacion1", "NombreOrigen", " ($apppath)\\fuente.txt ");
    poner("ArchivosInstalacion1", "NombreDestino1", "($APPPATH)\\sub\\copia.txt");
    poner("ArchivosInstalacion1", "NombreDestino2", datos.path() + "/copia.txt");
    poner("ArchivosInstalacion1", "NombreDestino4", "($APPPATH)\\tras_hueco.txt");  // after an empty key 3
    // Every destination refused or already there.
    poner("ArchivosInstalacion2", "NombreOrigen", p + "/fuente.txt");
    const QStringList rechazados = {"($APPPATH)/existente.txt",   "($WINPATH)\\ventana.txt",
                                    fuera.path() + "/ajeno.txt",  "($APPPATH)/sub/../../escape.txt",
                                    "($APPPATH)/enlace/x.txt",    "($APPPATH)/colgante.txt",
                                    "sub/relativo.txt",           "($SYSPATH)\\sistema.txt",
                                    p + "/junto_al_programa.txt"};
    for (int j = 0; j < rechazados.size(); ++j)
        poner("ArchivosInstalacion2", QString("NombreDestino%1").arg(j + 1), rechazados[j]);
    // A missing source copies nothing and says nothing.
    poner("ArchivosInstalacion3", "NombreOrigen", "($APPPATH)\\no_existe.txt");
    poner("ArchivosInstalacion3", "NombreDestino1", "($APPPATH)\\nada.txt");
    // No destination at all.
    poner("ArchivosInstalacion4", "NombreOrigen", "($APPPATH)\\fuente.txt");

    EXPECT_TRUE(completar());
    EXPECT_TRUE(ui->get().boxes().isEmpty());
    EXPECT_EQ(contenido(e + "/sub/copia.txt"), "nuevo");
    EXPECT_EQ(contenido(datos.path() + "/copia.txt"), "nuevo");
    EXPECT_FALSE(QFileInfo::exists(e + "/tras_hueco.txt"));
    EXPECT_EQ(contenido(e + "/existente.txt"), "viejo");
    for (const QString& f : {platform::windowsFolder() + "/ventana.txt", fuera.path() + "/ajeno.txt",
                             QFileInfo(e).dir().path() + "/escape.txt", fuera.path() + "/x.txt",
                             fuera.path() + "/colgante.txt", QDir::currentPath() + "/sub/relativo.txt",
                             platform::windowsFolder() + "/system/sistema.txt", e + "/nada.txt"})
        EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    // Nothing new in the program folder.
    EXPECT_EQ(QDir(p).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), antes);
}

TEST_F(InstalacionFicheros, RutasYErrores)
{
    clsInstalacion i(datos.path());
    struct Caso {
        QString entrada, resuelta, recortada;
    };
    const QString p = platform::programFolder();
    for (const Caso& c : {Caso{"  ($apppath)\\a\\b.txt ", p + "/a/b.txt", "($apppath)/a/b.txt"},
                          Caso{"($WINPATH)\\ZKQ.INI", platform::windowsFolder() + "/ZKQ.INI", "($WINPATH)/ZKQ.INI"},
                          Caso{"x($APPPATH)\\a", "x($APPPATH)/a", "x($APPPATH)/a"},
                          Caso{"/otra/Carpeta/F.txt", "/otra/Carpeta/F.txt", "/otra/Carpeta/F.txt"}}) {
        QString arg = c.entrada;
        EXPECT_EQ(i.strResolverFichero(arg), c.resuelta) << c.entrada.toStdString();
        EXPECT_EQ(arg, c.recortada);
    }
    // No section: nothing to do. A count that is not a number: a box, false.
    EXPECT_TRUE(completar());
    poner("Configuracion", "ArchivosInstalacion", "muchos");
    EXPECT_FALSE(completar());
    ASSERT_EQ(ui->get().boxes().size(), 1);
    EXPECT_EQ(ui->get().boxes().at(0).title, QString::fromUtf8("Completar Instalación"));
}

} // namespace
