// Another running copy for the network tests: takes a slot, connects to the
// network database and takes the locks it is given, tells the test it is
// ready, and holds everything until its input closes (or it is killed).
//   trv180_red_probe <users folder> <network database> shared|exclusive [OBJECT VALUE]...
// Exit codes: 0 released normally, 2 no slot or no connection, 3 a lock refused.

#include "shell/clsGestorRed.h"

#include "platform/RecordingUi.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) return 64;
    platform::ScopedRecordingUi ui;
    int codigo = 0;
    {
        shell::clsGestorRed red;
        QString usuarios = args.at(1);
        red.strBD_RED = args.at(2);
        if (!red.booInicializar(usuarios)) return 2;
        const bool ok = args.at(3) == QLatin1String("exclusive") ? red.booConectarAccesoExclusivo()
                                                                 : red.booConectarAccesoCompartido();
        if (!ok) return 2;
        for (int i = 4; i + 1 < args.size(); i += 2)
            if (!red.booBloquear(args.at(i), args.at(i + 1))) return 3;
        std::printf("LISTO %s\n", red.strUsuario().toUtf8().constData());
        std::fflush(stdout);
        std::string linea;
        while (std::getline(std::cin, linea)) {
        }
    }
    return codigo;
}
