// The main program: the start-up road, then the main window's event loop.

#include "shell/Arranque.h"

int main(int argc, char** argv)
{
    return shell::EjecutarPrograma(argc, argv);
}
