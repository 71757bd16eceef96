// The program ANKW15 as the main program starts it, offscreen.

#include "EntornoAnexos.h"
#include "platform/testsupport/Esperas.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace anexos::pruebas {
namespace {

class AnexosPrograma : public EntornoAnexos {
protected:
    // Runs the program with the arguments and the program folder; its exit
    // status, or -1 when it did not end normally in time.
    int ejecutar(const QStringList& argumentos, const QString& carpetaPrograma)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZKQ_PROGRAM_DIR"), carpetaPrograma);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZKQ_ANKW15), argumentos);
        if (!p.waitForStarted(testsupport::kPlazoMs) || !p.waitForFinished(testsupport::kPlazoMs)) {
            p.kill();
            p.waitForFinished(testsupport::kPlazoMs);
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
};

TEST_F(AnexosPrograma, SinSusBasesTerminaConErrorYSinColgarse)
{
    testsupport::TempDir vacia;
    EXPECT_EQ(ejecutar({"--escrito", "RECURSO", "--idioma", "C", "--modelo", "180", "--bd-lectura", kLectura180(),
                        "--bd-escritura", m_bdUsuario},
                       vacia.path()),
              1);
    // Without the host's read database the start fails as well.
    EXPECT_EQ(ejecutar({"--escrito", "REQUERIMIENTO", "--bd-escritura", m_bdUsuario}, ZKQ_BUILD_PROGRAM_DIR), 1);
}

TEST_F(AnexosPrograma, SinEscritoQueAbrirNoArranca)
{
    EXPECT_EQ(ejecutar({"--escrito", "CARTA"}, ZKQ_BUILD_PROGRAM_DIR), 2);
    EXPECT_EQ(ejecutar({"--desconocido"}, ZKQ_BUILD_PROGRAM_DIR), 2);
}

TEST_F(AnexosPrograma, ConSusBasesArrancaYTermina)
{
    EXPECT_EQ(ejecutar({"--escrito", "RECTIFICACION", "--idioma", "E", "--modelo", "115", "--bd-lectura",
                        kLectura115(), "--bd-escritura", m_bdUsuario, "--nif", "B48000012", "--nombre",
                        "EMPRESA DE PRUEBA SL", "--pruebas"},
                       ZKQ_BUILD_PROGRAM_DIR),
              0);
}

} // namespace
} // namespace anexos::pruebas
