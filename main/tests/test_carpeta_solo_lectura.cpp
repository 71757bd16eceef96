// An installed program folder is read-only. A new user on a fresh machine
// (new work and state folders) starts the program, stores the returns of a
// model, presents them on one road (a PDF, an Internet file, the 10-I
// batch: the real print modules) and switches the language, and the
// program folder ends exactly as it began: same entries, same bytes. Tests may run
// as root, where permission bits stop no write, so the folder's listing and
// checksums are compared as well.

#include "test_ida_vuelta_entorno.h"

#include "shell/Mdi.h"
#include "shell/TRV180_MAIN.h"

#include "platform/Profile.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <sys/stat.h>

namespace idavuelta {
namespace {

// Every entry below the folder: a folder, a link and its target, or a
// file's size and SHA-256.
QMap<QString, QString> inventario(const QString& p_carpeta)
{
    QMap<QString, QString> r;
    QDirIterator it(p_carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir raiz(p_carpeta);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QFileInfo info(ruta);
        QString ficha;
        if (info.isSymLink()) {
            ficha = QStringLiteral("enlace ") + info.symLinkTarget();
        } else if (info.isDir()) {
            ficha = QStringLiteral("carpeta");
        } else {
            QFile f(ruta);
            QCryptographicHash h(QCryptographicHash::Sha256);
            if (f.open(QIODevice::ReadOnly)) h.addData(&f);
            ficha = QString::number(info.size()) + u' ' + QString::fromLatin1(h.result().toHex());
        }
        r.insert(raiz.relativeFilePath(ruta), ficha);
    }
    return r;
}

// The mode's write bits. Qt reads its "user" flag as what the running user
// may do (for root, everything) and sets it as the owner's bit, so it is
// cleared but never checked.
constexpr QFile::Permissions kEscritura = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;

// chmod -R a-w (or u+w back). Files hard-linked to the build's are first
// made copies of their own, so the build's modes stay untouched: all of
// them before any folder loses its write bit, which a user who is not root
// needs to put the copy in place.
void ponerSoloLectura(const QString& p_carpeta, bool p_booSoloLectura)
{
    QStringList entradas{p_carpeta};
    QDirIterator it(p_carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) entradas << it.next();
    for (const QString& ruta : entradas) {
        const QFileInfo info(ruta);
        struct stat st {};
        if (p_booSoloLectura && !info.isSymLink() && info.isFile()
            && ::stat(QFile::encodeName(ruta).constData(), &st) == 0 && st.st_nlink > 1) {
            const QString copia = ruta + QStringLiteral(".copia");
            ASSERT_TRUE(QFile::copy(ruta, copia)) << ruta.toStdString();
            ASSERT_TRUE(QFile::remove(ruta));
            ASSERT_TRUE(QFile::rename(copia, ruta));
            QFile::setPermissions(ruta, info.permissions());
        }
    }
    for (const QString& ruta : entradas) {
        if (QFileInfo(ruta).isSymLink()) continue;
        const QFile::Permissions p = QFile::permissions(ruta);
        QFile::setPermissions(ruta, p_booSoloLectura ? (p & ~(kEscritura | QFile::WriteUser)) : (p | QFile::WriteOwner));
    }
}

class CarpetaSoloLectura : public EntornoIdaVuelta, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        EntornoIdaVuelta::SetUp();
        if (HasFatalFailure()) return;
        // A fresh machine: the started program goes, and the work and state
        // folders are new ones.
        shell::TRV180_MAIN::LiberarGestores(ctx);
        ctx.objMdi.reset();
        qputenv("ZKQ_WORK_DIR", QFile::encodeName(trabajo.path()));
        qputenv("ZKQ_STATE_DIR", QFile::encodeName(estado.path()));
        ponerSoloLectura(prog.path(), true);
    }
    void TearDown() override
    {
        EntornoIdaVuelta::TearDown();
        ponerSoloLectura(prog.path(), false);
    }

    testsupport::TempDir trabajo;
    testsupport::TempDir estado;
};

TEST_P(CarpetaSoloLectura, NadaNuevoNiCambiadoEnLaCarpetaDelPrograma)
{
    const Via& v = via(GetParam());
    const QMap<QString, QString> antes = inventario(prog.path());
    ASSERT_FALSE(antes.isEmpty());
    EXPECT_FALSE(QFileInfo(prog.path()).permissions() & kEscritura);

    ASSERT_TRUE(shell::TRV180_MAIN::Main(ctx)) << boxes().toStdString();
    EXPECT_EQ(ctx.strCarpetaTrabajo, trabajo.path());
    EXPECT_EQ(ctx.strFicheroINI, estado.file(QStringLiteral("TRV180_2015.INI")));

    if (v.modelo == Modelo::M180) datos180();
    if (v.modelo == Modelo::M115) datos115();
    if (v.modelo == Modelo::M10I) datos10I();
    if (HasFatalFailure()) return;
    opciones.booPDFPropuesto = true;
    const Resultado r = v.modelo == Modelo::M180 ? presentar(v, {kDeclarantes180[0]}) : presentar(v);
    EXPECT_TRUE(r.booCorrecto) << r.strTextoCajas().toStdString() << "\n"
                               << testsupport::readBytes(r.strErrores).toStdString();
    // The proposed PDF and Internet file lie in the work folder's output
    // folders.
    EXPECT_EQ(QFileInfo(r.strPDF).path(), trabajo.file(QStringLiteral("Inprimaketak")));
    EXPECT_GT(QFileInfo(r.strPDF).size(), 0) << r.strPDF.toStdString();
    if (QLatin1String(v.tipo) == QLatin1String("I")) {
        EXPECT_EQ(QFileInfo(r.strInternet).path(), trabajo.file(QStringLiteral("TerraPago")));
        EXPECT_GT(QFileInfo(r.strInternet).size(), 0) << r.strInternet.toStdString();
    }

    ctx.objMdi->mnuIdEus_Click();
    EXPECT_EQ(ctx.objMdi->strIdioma(), QStringLiteral("E"));
    EXPECT_EQ(platform::profile::readString(ctx.strFicheroINI, QStringLiteral("Opciones"), QStringLiteral("Idioma"),
                                            QString()),
              QStringLiteral("E"));

    // The user's data are all in the work folder.
    for (const char* nombre : {"TRV180W15.MDB", "TRV180N15.MDB", "TRV180N15.MDB.acceso", "TRV180_2015.AKV",
                               "_Usuarios/Usuario_0001.TXT"})
        EXPECT_TRUE(QFileInfo::exists(trabajo.file(QString::fromLatin1(nombre)))) << nombre;

    const QMap<QString, QString> despues = inventario(prog.path());
    for (auto it = despues.cbegin(); it != despues.cend(); ++it)
        EXPECT_EQ(antes.value(it.key(), QStringLiteral("(nuevo)")), it.value()) << it.key().toStdString();
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_TRUE(despues.contains(it.key())) << "removed: " << it.key().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Vias, CarpetaSoloLectura,
                         ::testing::Values("180_pdf", "180_internet", "115_impresion", "115_internet", "10I_lote"));

} // namespace
} // namespace idavuelta
