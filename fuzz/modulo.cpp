// The data file of a print module on any bytes, as the module reads it
// when a presentation starts it (a parameter file naming the data and
// error files, as the main program writes it): every record checked by the
// shipped layouts and the returns put together. Whatever the data file
// holds, the run ends, and it leaves an error file that says how. Built
// once for each module: ZKQ_FUZZ_MODULO is 180, 115 or 10.

#if ZKQ_FUZZ_MODULO == 180
#include "form180/Principal.h"
#elif ZKQ_FUZZ_MODULO == 115
#include "form115/Modulo115.h"
#include "form115/Principal115.h"
#else
#include "cert10i/Modulo10I.h"
#include "cert10i/Principal10I.h"
#endif
#include "fuzz/FuzzApoyo.h"
#include "platform/FileWriting.h"
#include "platform/RecordingUi.h"
#include "platform/TemporaryFiles.h"
#include "platform/TextCodec.h"
#include "shared/Arranque.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QString ruta(const char* p_nombre) { return fuzz::carpeta() + QLatin1Char('/') + QString::fromLatin1(p_nombre); }

#if ZKQ_FUZZ_MODULO == 180
const QString kPrograma = QString::fromLatin1(kwp180::Principal::kNombrePrograma);
int ejecutar(const QString& p_strParametros) { return kwp180::Principal::Main(p_strParametros); }
#elif ZKQ_FUZZ_MODULO == 115
const QString kPrograma = form115::kAplicacion;
int ejecutar(const QString& p_strParametros) { return form115::Main(p_strParametros); }
#else
const QString kPrograma = cert10i::kAplicacion;
int ejecutar(const QString& p_strParametros) { return cert10i::Main(p_strParametros); }
#endif

} // namespace

extern "C" int LLVMFuzzerInitialize(int* p_argc, char*** p_argv)
{
    // No display; the program folder is the build's, every folder the
    // module writes in is the run's own.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_LOGGING_RULES", "default.warning=false", 1);
    ::setenv("ZKQ_PROGRAM_DIR", ZKQ_FUZZ_PROGRAM_DIR, 1);
    for (const char* v : {"ZKQ_STATE_DIR", "ZKQ_WINDIR", "tmp", "unidad"})
        fuzz::exigir(QDir().mkpath(ruta(v)), "no folder for the module");
    ::setenv("ZKQ_STATE_DIR", QFile::encodeName(ruta("ZKQ_STATE_DIR")).constData(), 1);
    ::setenv("ZKQ_WINDIR", QFile::encodeName(ruta("ZKQ_WINDIR")).constData(), 1);
    ::setenv("TMPDIR", QFile::encodeName(ruta("tmp")).constData(), 1);
    // Qt's runtime folder, which it would make in the temporary folder.
    fuzz::exigir(QDir().mkpath(ruta("runtime")) && QFile::setPermissions(ruta("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner),
                 "no runtime folder");
    ::setenv("XDG_RUNTIME_DIR", QFile::encodeName(ruta("runtime")).constData(), 1);
    static QApplication* app = new QApplication(*p_argc, *p_argv);
    (void)app;
    pmshared::IniciarPrograma(kPrograma);
    // The keys the main program writes for the model; no copies, so the
    // run checks the data and puts the returns together.
    QByteArray parametros = "[Parametros]\r\n";
    for (const auto& [clave, valor] : {std::pair{"FICHERODATOS", ruta("ZKQDAT.TXT")},
                                       {"FICHEROERRORES", ruta("ZKQERR.TXT")},
                                       {"IDIOMA", QStringLiteral("C")},
                                       {"ZKQ", QStringLiteral("S")},
                                       {"COPIASINTERESADO", QStringLiteral("0")},
                                       {"COPIASADMINISTRACION", QStringLiteral("0")},
#if ZKQ_FUZZ_MODULO == 180
                                       {"UNIDAD", ruta("unidad")},
#else
                                       {"IMPRESORA", QString()},
                                       {"PREVISUALIZAR", QStringLiteral("N")},
                                       {"FicheroPDF", QString()},
                                       {"AbrirPDF", QStringLiteral("N")},
#endif
                                   })
        parametros += platform::encode(QString::fromLatin1(clave) + u'=' + valor) + "\r\n";
    fuzz::exigir(platform::writeFileReplacing(ruta("ZKQPAR.TXT"), parametros), "cannot write the parameters");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_datos, size_t p_tamano)
{
    platform::ScopedRecordingUi ui;
    QFile::remove(ruta("ZKQERR.TXT"));
    fuzz::escribir(QStringLiteral("ZKQDAT.TXT"), QByteArray(reinterpret_cast<const char*>(p_datos), qsizetype(p_tamano)));
    ejecutar(ruta("ZKQPAR.TXT"));
    fuzz::exigir(QFileInfo(ruta("ZKQERR.TXT")).size() > 0, "a run that leaves no error file");
    // Only the run's own scratch files may stay behind, which the next
    // run's clean-up removes (the form-115 module leaves one per run); the
    // next input starts without them.
    QDir tmp(ruta("tmp"));
    for (const QString& n : tmp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        fuzz::exigir(platform::isTemporaryName(n), qPrintable(QStringLiteral("left in the temporary folder: ") + n));
        QFile::remove(tmp.filePath(n));
    }
    platform::removeFolder(ruta("unidad"));
    QDir().mkpath(ruta("unidad"));
    return 0;
}
