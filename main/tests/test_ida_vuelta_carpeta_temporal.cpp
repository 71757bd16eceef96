// A temporary folder that every user may write, without the sticky bit, and
// another user (another account when the suite runs as the administrator)
// who swaps the exchange files handed to the print module by name: the
// parameter file for one sending the PDF to a folder of theirs, the error
// file for a link to the user's own file, and a copy of the data file. The
// presentation refuses such a folder and says why; none of the records
// reaches the other user, the user's file is untouched and nothing is
// stamped.
//
// A temporary folder all users share (sticky, as /tmp is), where another
// user made the names "ZKQ" and "ZKQ-<user number>" first: every road that
// prints to a file goes on as if they were not there, and leaves them as
// they were.

#include "test_ida_vuelta_entorno.h"

#include "SustitutosModulo.h"
#include "platform/testsupport/SinPrivilegios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace idavuelta;

namespace {

constexpr uid_t kOtroUsuario = 65534;

class CarpetaTemporalAbierta : public EntornoIdaVuelta {};

TEST_F(CarpetaTemporalAbierta, NingunRegistroLlegaAOtroUsuario)
{
    const Via& v = via("180_pdf");
    datos180();
    if (HasFatalFailure()) return;

    // The other user reaches its folder and the temporary one through the
    // test's own folders.
    for (const QString& c : {testsupport::testRoot(), dir.path()}) ::chmod(QFile::encodeName(c).constData(), 0711);
    const QString abierta = dir.file(QStringLiteral("tmp_abierta"));
    const QString botin = dir.file(QStringLiteral("botin"));
    const QString victima = dir.file(QStringLiteral("victima.txt"));
    for (const QString& c : {abierta, botin}) {
        ASSERT_TRUE(QDir().mkpath(c));
        ASSERT_EQ(::chmod(QFile::encodeName(c).constData(), 0777), 0);
    }
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(botin).constData(), kOtroUsuario, kOtroUsuario), 0);
    }
    ASSERT_TRUE(testsupport::writeBytes(victima, "INTACTO"));

    // The paths go into the shell as the file system's bytes and into the
    // parameter file in its own page.
    const QString guion =
        QStringLiteral("H() { if [ \"$(id -u)\" = 0 ]; then setpriv --reuid=%1 --regid=%1 --clear-groups -- \"$@\";"
                       " else \"$@\"; fi; }\n"
                       "B='%2'\nV='%3'\n")
            .arg(kOtroUsuario)
            .arg(botin, victima)
        + "DAT=" + sustitutos::valor("FICHERODATOS", QStringLiteral("\"$PAR\"")) + "\n"
        + "touch \"$MARCA\"\n"
          "H cp \"$DAT\" \"$B/copia.txt\"\n"
          // What the other user could learn or guess (the names in the folder, the
          // keys of the file), read here on its behalf.
        + "BW=$(printf %s \"$B\" | " + sustitutos::alFichero() + ")\n"
        + "sed \"s|^FicheroPDF=.*|FicheroPDF=$BW/robado.pdf|\" \"$PAR\" | "
          "H sh -c 'cat > \"$0/par\" && mv -f \"$0/par\" \"$1\"' \"$B\" \"$PAR\"\n"
          "H sh -c 'rm -f \"$1\" && ln -s \"$0\" \"$1\"' \"$V\" \"$ERR\"\n"
          "exec \"$REAL\" \"$@\"";
    envolver(Modelo::M180, guion);
    if (HasFatalFailure()) return;

    const QByteArray tmpAnterior = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(abierta));
    const FotoBD antes = foto();
    const Resultado r = presentar(v);
    const FotoBD despues = foto();
    qputenv("TMPDIR", tmpAnterior);
    SCOPED_TRACE("cajas: " + r.strTextoCajas().toStdString());

    // No record reached the other user's folder.
    EXPECT_FALSE(QFileInfo::exists(botin + QStringLiteral("/robado.pdf")));
    for (const QString& n : QDir(botin).entryList(QDir::Files | QDir::Hidden))
        for (const QString& nif : kDeclarantes180)
            EXPECT_FALSE(testsupport::readBytes(botin + u'/' + n).contains(nif.toLatin1())) << n.toStdString();
    EXPECT_EQ(testsupport::readBytes(victima), "INTACTO");
    // Nothing was left in the open folder for anyone to take.
    EXPECT_EQ(QDir(abierta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());

    // The presentation did not pass for one, and says why.
    EXPECT_FALSE(r.booCorrecto);
    EXPECT_TRUE(r.strTextoCajas().contains(QStringLiteral("no es segura")));
    EXPECT_TRUE(r.strTextoCajas().contains(QStringLiteral("/tmp_abierta'")));
    EXPECT_EQ(filasCambiadas(antes, despues, tablaSello(v.modelo), clavesSello(v.modelo), columnasSello(v.modelo)),
              QStringList());
}

class CarpetaTemporalCompartida : public EntornoIdaVuelta, public ::testing::WithParamInterface<const char*> {};

TEST_P(CarpetaTemporalCompartida, NombresTomadosPorOtroUsuarioNoDetienenNada)
{
    const Via& v = via(GetParam());
    if (v.modelo == Modelo::M180) datos180();
    if (v.modelo == Modelo::M115) datos115();
    if (v.modelo == Modelo::M10I) datos10I();
    if (HasFatalFailure()) return;

    const QString compartida = dir.file(QStringLiteral("tmp_compartida"));
    const QStringList plantadas = testsupport::nombresTomadosEnCarpetaCompartida(compartida, ::geteuid());
    ASSERT_FALSE(plantadas.isEmpty());

    const QByteArray tmpAnterior = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(compartida));
    const Resultado r = presentar(v);
    qputenv("TMPDIR", tmpAnterior);
    SCOPED_TRACE("cajas: " + r.strTextoCajas().toStdString());

    EXPECT_TRUE(r.booCorrecto);
    EXPECT_GT(QFileInfo(r.strPDF).size(), 0) << r.strPDF.toStdString();
    if (QLatin1String(v.tipo) == QLatin1String("I")) {
        EXPECT_GT(QFileInfo(r.strInternet).size(), 0) << r.strInternet.toStdString();
    }
    const auto contenido = [](const QString& c) {
        return QDir(c).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    };
    EXPECT_EQ(contenido(compartida), plantadas);
    for (const QString& n : plantadas) EXPECT_EQ(contenido(compartida + u'/' + n), QStringList()) << n.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Vias, CarpetaTemporalCompartida,
                         ::testing::Values("180_pdf", "180_internet", "115_impresion", "115_internet", "10I_lote"));

} // namespace
