// Two copies of the module storing a new letter at the same moment on one
// user database: each letter is stored, under its own number.

#include "EntornoAnexos.h"
#include "platform/testsupport/Esperas.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

namespace anexos::pruebas {
namespace {

class AnexosConcurrencia : public EntornoAnexos {};

TEST_F(AnexosConcurrencia, DosCopiasGrabanALaVezSinPerderNingunEscrito)
{
    const QString ir = m_dir.file(QStringLiteral("ir"));
    QProcess copias[2];
    const QString descripcion[2] = {QStringLiteral("Acto de la primera copia"),
                                    QStringLiteral("Acto de la segunda copia")};
    for (int i = 0; i < 2; ++i) {
        copias[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copias[i].start(QStringLiteral(ZKQ_ANEXOS_PROBE),
                        {m_bdUsuario, kLectura180(), m_dir.file(QStringLiteral("listo%1").arg(i)), ir, descripcion[i]});
        ASSERT_TRUE(copias[i].waitForStarted(testsupport::kPlazoMs));
    }
    // Both have opened the letter (and taken the same number at the
    // opening) before either stores it.
    QElapsedTimer reloj;
    reloj.start();
    while (!(QFile::exists(m_dir.file("listo0")) && QFile::exists(m_dir.file("listo1")))) {
        ASSERT_LT(reloj.elapsed(), testsupport::kPlazoMs) << "the copies did not get ready";
        ASSERT_TRUE(copias[0].state() != QProcess::NotRunning && copias[1].state() != QProcess::NotRunning);
        QThread::msleep(5);
    }
    QFile(ir).open(QIODevice::WriteOnly);
    QStringList numeros;
    for (QProcess& c : copias) {
        ASSERT_TRUE(c.waitForFinished(testsupport::kPlazoMs));
        EXPECT_EQ(c.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(c.exitCode(), 0);
        numeros << QString::fromUtf8(c.readAllStandardOutput()).trimmed();
    }
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{"1", "2"}));
    const auto guardados = filas("SELECT SECUENCIA, DESCRIPCION FROM DA_RECURSO ORDER BY DESCRIPCION");
    ASSERT_EQ(guardados.size(), 2);
    EXPECT_EQ(guardados[0][1], descripcion[0]);
    EXPECT_EQ(guardados[1][1], descripcion[1]);
    EXPECT_NE(guardados[0][0], guardados[1][0]);
}

} // namespace
} // namespace anexos::pruebas
