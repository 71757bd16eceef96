#include "common/BFG_FINI.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/TestFolders.h"

#include <QFile>
#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {

// Points the program folder somewhere else for the lifetime of the guard.
class CarpetaPrograma {
public:
    explicit CarpetaPrograma(const QString& carpeta) : m_antes(qgetenv("ZKQ_PROGRAM_DIR"))
    {
        qputenv("ZKQ_PROGRAM_DIR", carpeta.toLocal8Bit());
    }
    ~CarpetaPrograma() { qputenv("ZKQ_PROGRAM_DIR", m_antes); }

private:
    QByteArray m_antes;
};

} // namespace

TEST(BFG_FINI, ReadsTrimmedValuesWhole)
{
    TempDir t;
    const QString ini = t.file("p.ini");
    platform::writeTextLines(ini, {"[Opciones]", "blancos =  valor con blancos  ", "largo=" + QString(300, 'z')});
    const struct {
        QString clave, defecto, esperado;
    } casos[] = {
        {"BLANCOS", "", "valor con blancos"},
        {"largo", "", QString(300, 'z')}, // no 256-character buffer cuts it
        {"falta", "  def  ", "def"},
        {"falta", "", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(BFG_FINI::StrLeerINI(QVariant(ini), "opciones", c.clave, c.defecto), c.esperado)
            << c.clave.toStdString();
    EXPECT_EQ(BFG_FINI::StrLeerINI(QVariant(t.file("no.ini")), "Opciones", "x", " d "), "d");
}

TEST(BFG_FINI, WritesCreatingFileSectionAndKey)
{
    TempDir t;
    const QString ini = t.file("nuevo.ini");
    BFG_FINI::voidEscribirIni(ini, "Parametros", "COPIAS", "2");
    EXPECT_EQ(BFG_FINI::StrLeerINI(QVariant(ini), "PARAMETROS", "copias", ""), "2");
    QString texto;
    ASSERT_TRUE(platform::readTextFile(ini, texto));
    EXPECT_EQ(texto, "[Parametros]\r\nCOPIAS=2\r\n");
}

TEST(BFG_FINI, FindsTheWorkingFolderOfAnotherProgram)
{
    TempDir prog;
    const QString zkq = platform::joinPath(platform::windowsFolder(), "ZKQ.INI");
    QFile::remove(zkq);
    // Stored in Windows form by the other program's installer.
    QString registrado = prog.path() + "/TRV180.EXE";
    registrado.replace('/', '\\');
    platform::profile::writeString(zkq, "PROGRAMAS DE AYUDA", "TRV180_2014", registrado);
    platform::profile::writeString(zkq, "PROGRAMAS DE AYUDA", "LOCAL", prog.path() + "/x.exe");

    EXPECT_EQ(BFG_FINI::strCarpetaBaseDatos("NO_ESTA", "TRV.INI"), "");
    EXPECT_EQ(BFG_FINI::strCarpetaBaseDatos("LOCAL", "TRV.INI"), prog.path() + "/");

    // The program's INI is found even when its name differs in case.
    platform::profile::writeString(prog.file("TRV180_2014.INI"), "Instalacion", "TipoInstalacion", " red ");
    EXPECT_EQ(BFG_FINI::strCarpetaBaseDatos("trv180_2014", "trv180_2014.ini"), "");
    platform::profile::writeString(prog.file("TRV180_2014.INI"), "Instalacion", "CarpetaRed", "\\\\srv\\datos\\");
    EXPECT_EQ(BFG_FINI::strCarpetaBaseDatos("TRV180_2014", "TRV180_2014.INI"), "//srv/datos/");
    QFile::remove(zkq);
}

TEST(BFG_FINI, CopiesTheOriginMarkIntoTheParameterFile)
{
    TempDir prog, t;
    CarpetaPrograma guarda(prog.path());
    const QString param = t.file("param.ini");
    BFG_FINI::GrabarMarcaOrigenPrograma(param);
    EXPECT_EQ(BFG_FINI::StrLeerINI(QVariant(param), "Parametros", "TIPO_ORIGEN", ""), "I");
    platform::profile::writeString(prog.file("Instal.ini"), "Opciones", "TIPO_ORIGEN", "D");
    BFG_FINI::GrabarMarcaOrigenPrograma(param);
    EXPECT_EQ(BFG_FINI::StrLeerINI(QVariant(param), "Parametros", "TIPO_ORIGEN", ""), "D");
}
