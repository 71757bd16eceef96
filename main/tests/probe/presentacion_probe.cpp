// A presentation's exchange files made, the data file written and all of
// them kept under their fixed names, as a process of its own that a test
// stops at a named point (ZKQ_PRUEBA_PARADA) and kills.
//   trv180_presentacion_probe <data line>
// Exit codes: 0 kept, 1 the files could not be made or written.

#include "presentation/FicherosIntercambio.h"

#include "platform/TextCodec.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    presentation::FicherosIntercambio ficheros;
    if (args.size() != 2 || !ficheros.booCrear(true) || !platform::writeTextLines(ficheros.strDatos, {args.at(1)}))
        return 1;
    ficheros.Guardar();
    return 0;
}
