#pragma once
// How the main program starts, once its QApplication is made: its name,
// box title and form font. The screen tests start it the same way.

#include <QApplication>

#include <functional>
#include <memory>

namespace shell {

void IniciarPrograma();

// Makes the program's application object; argc stays alive as long as it.
using FabricaAplicacion = std::function<std::unique_ptr<QApplication>(int& argc, char** argv)>;

// The whole run of the main program: the start-up road, then the main
// window's event loop; its exit status. The program makes a plain
// QApplication; a benchmark's own build of it passes one that observes it.
int EjecutarPrograma(int& argc, char** argv, const FabricaAplicacion& p_aplicacion = {});

} // namespace shell
