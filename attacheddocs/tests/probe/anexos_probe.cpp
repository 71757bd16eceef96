// A copy of the module writing a new appeal, for the test of two copies
// storing at once: it opens the letter as the host does (module start,
// number taken at the opening), says it is ready by creating <ready>, waits
// for <go> to exist and then stores the appeal's identification as a new
// letter. Prints the letter's number; exit status 0 when it was stored.
//
//   anexos_probe <user db> <host read db> <ready file> <go file> <description>

#include "attacheddocs/PRINCIPAL.h"
#include "attacheddocs/clsRecurso.h"

#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

namespace {

QStringList g_args;
bool g_grabado = false;

void ventana(anexos::clsEscrito& e, const common::ColeccionPtr&, const common::ColeccionPtr&, const QString&,
             const QString&)
{
    QFile listo(g_args[3]);
    listo.open(QIODevice::WriteOnly);
    listo.close();
    while (!QFile::exists(g_args[4])) QThread::msleep(2);
    auto registro = common::newColeccion();
    e.booNuevo(*registro);
    anexos::PRINCIPAL::objGestorObjetos().AsignarValor(QStringLiteral("RECURSO"), QStringLiteral("RECU_DESCRIPCION"),
                                                       g_args[5], *registro);
    common::Coleccion datos;
    datos.add(QVariant::fromValue(registro), QStringLiteral("RECURSO"));
    g_grabado = e.booMEM_BAS(datos, QStringLiteral("C"), QStringLiteral("RECURSO_IDENTIFICACION"), true, false);
    std::printf("%d\n", e.lngSecuencia());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_args = QCoreApplication::arguments();
    if (g_args.size() != 6) return 2;
    anexos::clsEscrito::EstablecerVentanaPrincipal(&ventana);
    anexos::clsRecurso e;
    e.strBDEscrituraTRV(g_args[1]);
    e.strBDProgramaAyuda(g_args[2]);
    e.MostrarRecurso(QStringLiteral("C"), QStringLiteral("180"), false);
    return e.booModuloIniciado() && g_grabado ? 0 : 1;
}
