// The Utilities menu's backup entries: a backup written through the save
// chooser and brought back through the restore chooser, with the program's
// own converter.

#include "CarpetaPrograma.h"

#include "backup/ArbolCarpetas.h"
#include "backup/ClsConversionBD.h"
#include "backup/F_ELEGIR.h"
#include "backup/F_GUARDAR.h"
#include "backup/F_INFORME_CS.h"
#include "shell/Contexto.h"
#include "shell/EnlacesMenu.h"

#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QString valor(const QString& bd, const QString& sql)
{
    platform::sql::Database d;
    return d.open(bd, platform::sql::OpenMode::ReadOnly) ? d.scalar(sql).toString() : QString("<sin abrir>");
}

// Acts on the window of that type once it is shown: at a turn of the event
// loop while it is up. A turn that comes before it (the busy wait's, after
// the chooser) looks again at the next one.
template <typename Ventana, typename F>
void alMostrarse(F accion)
{
    QTimer::singleShot(0, [accion] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<Ventana*>(w); v && v->isVisible()) {
                accion(*v);
                return;
            }
        alMostrarse<Ventana>(accion);
    });
}

// The work folder, by the path the program is given.
struct Trabajo {
    QString ruta;
    QString path() const { return ruta; }
    QString file(const QString& nombre) const { return ruta + QLatin1Char('/') + nombre; }
};

void salvarYRestaurar(const Trabajo& trabajo)
{
    CarpetaPrograma prog;
    const QString bd = trabajo.file("TRV180W15.MDB");
    ASSERT_TRUE(QFile::copy(prog.file("TRV180W15VB.MDB"), bd));
    QFile(bd).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    platform::sql::Database d;
    ASSERT_TRUE(d.open(bd));
    ASSERT_TRUE(d.execScript("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'ZELVORA SL');"
                             "INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES ('12345678Z', 2015);"));
    d.close();
    const shell::EnlacesMenu e = shell::enlacesPorDefecto();
    ASSERT_TRUE(e.hacerCopia && e.recuperarCopia);
    shell::Contexto ctx;
    platform::ScopedRecordingUi ui;

    shell::PeticionCopia copia;
    copia.strIdioma = "C";
    copia.strClave = "COP_180_2015";
    copia.strModelo = "180";
    copia.intEjercicio = 2015;
    copia.strCarpetaTrabajo = copia.strCarpetaSeleccionArchivos = trabajo.path();
    copia.colFicheros << "TRV180W15.MDB";
    QString propuesto;
    alMostrarse<backup::F_GUARDAR>([&](backup::F_GUARDAR& f) {
        propuesto = f.txtArchivo()->text();
        f.txtArchivo()->setText("Copia.dat");
        f.cmd(0)->click();
    });
    QString ruta;
    bool cancelado = true;
    ASSERT_TRUE(e.hacerCopia(ctx, copia, ruta, cancelado)) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(propuesto, "Copia Seguridad 180 2015");
    EXPECT_EQ(ruta, trabajo.file("Copia.ZKQ"));

    ASSERT_TRUE(d.open(bd));
    d.execScript("DELETE FROM DECLARANTE; DELETE FROM PERSONAS;");
    d.close();

    backup::ClsConversionBD conv;
    {
        platform::sql::Database p;
        ASSERT_TRUE(p.open(prog.file("TRV180W15VB.MDB"), platform::sql::OpenMode::ReadOnly));
        for (const QString& t : p.tables())
            if (t != "CONSULTAS") conv.booAgregarTabla(t, !t.startsWith("T_") && !t.contains("LISTA_PERIODOS"));
    }
    shell::PeticionRestaurar restaurar;
    restaurar.strIdioma = "C";
    restaurar.strClave = "COP_180_2015";
    restaurar.strCarpetaTrabajo = restaurar.strCarpetaSeleccionArchivos = trabajo.path();
    restaurar.colConsultas << "RESUMEN_DECLARANTES" << "RESUMEN_PRESENTADOR";
    restaurar.objConversorBD = &conv;
    restaurar.colFicheros << "TRV180W15.MDB";
    restaurar.strBDPlantilla = prog.file("TRV180W15VB.MDB");
    restaurar.strBDLectura = prog.file("TRV180R15.MDB");
    restaurar.strFIni = trabajo.file("estado.INI");
    QStringList listados;
    bool aceptable = false;
    int declarantes = -1;
    alMostrarse<backup::F_ELEGIR>([&](backup::F_ELEGIR& f) {
        for (int i = 0; i < f.Archivo()->count(); ++i) listados << f.Archivo()->item(i)->text();
        f.Archivo()->setCurrentRow(0);
        emit f.Archivo()->itemClicked(f.Archivo()->item(0));
        aceptable = f.cmd(0)->isEnabled();
        f.cmd(0)->click();
        // Then the content report, accepted and confirmed.
        alMostrarse<backup::F_INFORME_CS>([&](backup::F_INFORME_CS& r) {
            declarantes = r.LtCS()->topLevelItemCount();
            r.Cmd(0)->click();
        });
    });
    ui->queueAnswer(platform::MsgResult::Yes);
    cancelado = false;
    ASSERT_TRUE(e.recuperarCopia(ctx, restaurar, cancelado)) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(listados, QStringList{"Copia.ZKQ"});
    EXPECT_TRUE(aceptable);
    EXPECT_EQ(declarantes, 1);
    ASSERT_EQ(ui->boxes().size(), 1) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(ui->boxTexts().first().startsWith("Al restaurar la copia de seguridad"));
    EXPECT_EQ(valor(bd, "SELECT NOMBRE FROM PERSONAS"), "ZELVORA SL");
    EXPECT_EQ(valor(bd, "SELECT count(*) FROM DECLARANTE"), "1");
    EXPECT_TRUE(QFile::exists(trabajo.file("_bak/TRV180W151.BAK")));
    EXPECT_FALSE(QDir(trabajo.file("_TmpCs")).exists());
}

} // namespace

TEST(CopiaMenu, SalvarYRestaurarPorLasEntradas)
{
    testsupport::TempDir trabajo;
    salvarYRestaurar({trabajo.path()});
}

// A work folder reached through a link the user made: the backup is saved
// in it and brought back from it, the numbered copy kept beside it, as in
// any other work folder (the save was refused as "un enlace").
TEST(CopiaMenu, CarpetaDeTrabajoPorUnEnlace)
{
    testsupport::TempDir casa;
    const QString real = casa.file(QStringLiteral("Mis documentos/Gestoría Año 2015/Datos de Iñaki"));
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QDir().mkpath(casa.file("ZKQ")));
    ASSERT_TRUE(QFile::link(real, casa.file("ZKQ/TRV180_2015")));
    salvarYRestaurar({casa.file("ZKQ/TRV180_2015")});
    EXPECT_TRUE(QFileInfo(casa.file("ZKQ/TRV180_2015")).isSymLink());
    EXPECT_TRUE(QFile::exists(real + QStringLiteral("/Copia.ZKQ")));
    EXPECT_TRUE(QFile::exists(real + QStringLiteral("/_bak/TRV180W151.BAK")));
}
