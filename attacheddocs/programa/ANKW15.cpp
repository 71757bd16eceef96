// The attached-documents module ANKW15: started by the main program with
// one letter to open, it brings up its own managers over "_AN/ANR15.MDB",
// shows the letter and ends when the letter's window has closed. Its exit
// status is 0 when the module started, 1 when it could not, 2 when the
// arguments name no letter.
//
// Arguments (each value one argument): --escrito REQUERIMIENTO |
// RECTIFICACION | RECURSO, --idioma, --modelo, --bd-lectura (the host's read
// database), --bd-escritura (the host's user database; none: the module's
// own), --nif and --nombre (the taxpayer, from the declarant list),
// --varios-modelos, --pruebas.

#include "attacheddocs/Arranque.h"
#include "attacheddocs/F_ESCRITO.h"
#include "attacheddocs/PRINCIPAL.h"
#include "attacheddocs/clsRecurso.h"
#include "attacheddocs/clsRectificacion.h"
#include "attacheddocs/clsRequerimiento.h"

#include "platform/Folders.h"
#include "platform/QtUi.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QCommandLineParser>
#include <memory>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    anexos::IniciarPrograma();
    platform::installDesktopUi();
    // A letter is written by a person: without a display there is no one to
    // write it, and the run says so and ends instead of waiting.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")
        && QGuiApplication::platformName() != QLatin1String("minimal"))
        anexos::RegistrarVentanasEscrito();

    QCommandLineParser p;
    const QCommandLineOption escrito(QStringLiteral("escrito"), QString(), QStringLiteral("escrito"));
    const QCommandLineOption idioma(QStringLiteral("idioma"), QString(), QStringLiteral("idioma"), QStringLiteral("C"));
    const QCommandLineOption modelo(QStringLiteral("modelo"), QString(), QStringLiteral("modelo"));
    const QCommandLineOption lectura(QStringLiteral("bd-lectura"), QString(), QStringLiteral("ruta"));
    const QCommandLineOption escritura(QStringLiteral("bd-escritura"), QString(), QStringLiteral("ruta"));
    const QCommandLineOption nif(QStringLiteral("nif"), QString(), QStringLiteral("nif"));
    const QCommandLineOption nombreContribuyente(QStringLiteral("nombre"), QString(), QStringLiteral("nombre"));
    const QCommandLineOption varios(QStringLiteral("varios-modelos"));
    const QCommandLineOption pruebas(QStringLiteral("pruebas"));
    p.addOptions({escrito, idioma, modelo, lectura, escritura, nif, nombreContribuyente, varios, pruebas});
    if (!p.parse(QCoreApplication::arguments())) return 2;

    const QString tipo = p.value(escrito).trimmed().toUpper();
    std::unique_ptr<anexos::clsEscrito> carta;
    if (tipo == QLatin1String("REQUERIMIENTO"))
        carta = std::make_unique<anexos::clsRequerimiento>();
    else if (tipo == QLatin1String("RECTIFICACION"))
        carta = std::make_unique<anexos::clsRectificacion>();
    else if (tipo == QLatin1String("RECURSO"))
        carta = std::make_unique<anexos::clsRecurso>();
    else
        return 2;

    // What the host would set on the letter, in the host's order.
    if (p.isSet(nif) || p.isSet(nombreContribuyente)) {
        carta->AsignarNIF(false, p.value(nif));
        carta->AsignarNombre(false, p.value(nombreContribuyente));
    }
    carta->booVariosModelos(p.isSet(varios));
    carta->strBDProgramaAyuda(p.value(lectura));
    carta->strBDEscrituraTRV(p.value(escritura));
    const QString lengua = p.value(idioma);
    // Qt's own texts and every standard button in the letter's language.
    platform::installQtTranslation(lengua);
    const bool booPruebas = p.isSet(pruebas);
    if (auto* r = dynamic_cast<anexos::clsRequerimiento*>(carta.get()))
        r->MostrarRequerimiento(lengua, p.value(modelo), booPruebas);
    else if (auto* c = dynamic_cast<anexos::clsRectificacion*>(carta.get()))
        c->MostrarRectificacion(lengua, p.value(modelo), booPruebas);
    else if (auto* s = dynamic_cast<anexos::clsRecurso*>(carta.get()))
        s->MostrarRecurso(lengua, p.value(modelo), booPruebas);
    return carta->booModuloIniciado() ? 0 : 1;
}
