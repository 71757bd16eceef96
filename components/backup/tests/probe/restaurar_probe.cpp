// A restore of the work folder's user database that kills itself with
// SIGKILL when the restored database is renamed over the user database,
// just before ("antes") or just after ("despues") the rename; or a plain
// restore ("restaurar") or save into the backup's name ("salvar"), for a
// test that stops it at a named point (ZKQ_PRUEBA_PARADA) and kills it or
// lets it go on. The texts of the boxes it showed go to its output, one a
// line.
//   restaurar_probe <work folder> <backup> <empty database> antes|despues|restaurar|salvar

#include "../Ayudantes.h"

#include "platform/RecordingUi.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>

namespace {
const char* g_momento = "";
}

extern "C" int rename(const char* p_origen, const char* p_destino) noexcept
{
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    const char* nombre = std::strrchr(p_destino, '/');
    const bool sustitucion = nombre && std::strcmp(nombre, "/TRV180W15.MDB") == 0;
    if (sustitucion && std::strcmp(g_momento, "antes") == 0) std::raise(SIGKILL);
    const int r = real(p_origen, p_destino);
    if (sustitucion && std::strcmp(g_momento, "despues") == 0) std::raise(SIGKILL);
    return r;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5) return 2;
    static QByteArray momento = argv[4];
    g_momento = momento.constData();
    pruebas::GestorPrueba g;
    g.strClave = "COP_180_2015";
    g.strCarpetaTrabajo = QString::fromLocal8Bit(argv[1]);
    g.strBDPlantilla = QString::fromLocal8Bit(argv[3]);
    g.booAgregarFichero("", "TRV180W15.MDB");
    pruebas::RegistrarTablas(*g.objConversorBD, g.strBDPlantilla);
    g.colRespuestas << QString::fromLocal8Bit(argv[2]);
    bool cancelado = false;
    platform::ScopedRecordingUi ui;
    QString ruta;
    const bool ok = momento == "salvar" ? g.booSalvar(ruta, cancelado) : g.booRestaurar(cancelado, true);
    for (const QString& texto : ui->boxTexts()) std::printf("%s\n", texto.toUtf8().constData());
    return ok && !cancelado ? 0 : 1;
}
