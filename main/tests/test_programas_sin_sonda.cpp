// The screen benchmark's probe writes what the user types and sees (keys,
// the lists' rows: names, tax numbers) to the file an environment variable
// names. It lives in the benchmark's own build of the main program only:
// no program of the program folder holds it, neither its variable's name
// nor its class. The benchmark's build is the control that the same look
// finds them where they are.

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

const char* const kRastros[] = {"ZKQ_SONDA_RESPUESTA", "AplicacionSondeada"};

QByteArray bytes(const QString& p_ruta)
{
    QFile f(p_ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The name as plain bytes, or as UTF-16 where a text literal of Qt keeps it.
bool contiene(const QByteArray& p_datos, const char* p_rastro)
{
    const QString texto = QString::fromLatin1(p_rastro);
    const QByteArray utf16(reinterpret_cast<const char*>(texto.utf16()), texto.size() * 2);
    return p_datos.contains(p_rastro) || p_datos.contains(utf16);
}

TEST(ProgramasEntregados, NingunoLlevaLaSondaDelBancoDePantalla)
{
    const QString sonda = QStringLiteral(ZKQ_PROGRAMA_SONDA);
    const QByteArray control = bytes(sonda);
    ASSERT_FALSE(control.isEmpty()) << sonda.toStdString();
    for (const char* r : kRastros) ASSERT_TRUE(contiene(control, r)) << r << " not in " << sonda.toStdString();

    // Every program of the program folder, at any depth: each file that is
    // an ELF object, whatever its mode.
    const QString carpeta = QStringLiteral(ZKQ_BUILD_PROGRAM_DIR);
    QStringList programas;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QByteArray datos = bytes(ruta);
        if (!datos.startsWith("\x7f" "ELF")) continue;
        const QString nombre = QFileInfo(ruta).absoluteFilePath().mid(QFileInfo(carpeta).absoluteFilePath().size() + 1);
        programas << nombre;
        for (const char* r : kRastros) EXPECT_FALSE(contiene(datos, r)) << nombre.toStdString() << " holds " << r;
    }
    for (const char* p : {"TRV180_2015", "AKV", "MODIMP/KWP18015", "MI115/KWP11516", "M10I/KWP10I15", "_AN/ANKW15"})
        EXPECT_TRUE(programas.contains(QLatin1String(p))) << p << " not found in " << carpeta.toStdString();
}

} // namespace
