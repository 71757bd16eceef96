// The viewer of Internet and data files on any bytes, as a file a user
// received reaches Utilidades' viewer: an archive (a zip, by its first
// bytes) is opened as an Internet file and unpacked, anything else as a
// data file. Whatever the file holds, the viewer loads its tree, or says
// why not, and goes on to the next file.

#include "fuzz/FuzzApoyo.h"
#include "platform/Folders.h"
#include "viewer/F_PANTALLA_VISOR.h"
#include "viewer/clsVisor.h"

#include <QApplication>
#include <QFile>
#include <QTreeWidget>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct Entorno {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<viewer::clsVisor> visor;
    std::unique_ptr<viewer::F_PANTALLA_VISOR> ventana;
};

// Kept to the end of the process: taken apart at exit, after Qt's own
// statics, the window would fall over.
Entorno& entorno()
{
    static Entorno* e = new Entorno;
    return *e;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* p_argc, char*** p_argv)
{
    // No display, and every folder the viewer writes in is the run's own.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_LOGGING_RULES", "default.warning=false", 1);  // the progress window's every raise()
    for (const char* v : {"ZKQ_STATE_DIR", "ZKQ_WINDIR", "ZKQ_WORK_DIR"})
        ::setenv(v, QFile::encodeName(fuzz::carpeta()).constData(), 1);
    Entorno& e = entorno();
    e.app = std::make_unique<QApplication>(*p_argc, *p_argv);
    e.visor = std::make_unique<viewer::clsVisor>();
    viewer::clsVisor& v = *e.visor;
    v.strIdioma = QStringLiteral("C");
    v.strBDL = QStringLiteral(ZKQ_FUZZ_PROGRAM_DIR "/TRV180R15.MDB");
    v.strTablaFormatoEntrada = QStringLiteral("MI_FORMATO_ENTRADA");
    v.strMascaraFicDisquete = QStringLiteral("*.*");
    v.strMascaraFicInternet = QStringLiteral("*.180");
    v.strFicheroConfiguracion = platform::joinPath(platform::stateFolder(), QStringLiteral("VISOR.INI"));
    fuzz::exigir(v.booInicializar(), "the viewer does not start on the shipped definitions");
    e.ventana = std::make_unique<viewer::F_PANTALLA_VISOR>(v);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_datos, size_t p_tamano)
{
    const QByteArray bytes(reinterpret_cast<const char*>(p_datos), qsizetype(p_tamano));
    const QString ruta = fuzz::escribir(bytes.startsWith("PK") ? QStringLiteral("E.180") : QStringLiteral("D.TXT"), bytes);
    viewer::F_PANTALLA_VISOR& w = *entorno().ventana;
    w.CargarArbol(ruta);
    fuzz::exigir(!w.booOcupado(), "the viewer stays busy after a file");
    return 0;
}
