#pragma once
// Thin layers over the desktop: starting another program (also handing back
// an error text), opening a file with the program the desktop associates
// with it, and showing a folder in the file manager. Everything that is
// opened goes through the UI service.

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace B_API {

// Starts a program: strComando holds the program and then its arguments,
// each one whole. With booEsperar, blocks until the program ends. True when
// it was started (and, when asked, waited for), or when there is nothing to
// start; otherwise false with the reason in strError (a program that cannot
// be started also shows it in a box titled "booLanzarProceso").
// intEstiloVentana is the original window style (1 normal), not used here.
bool booLanzarProceso(const QStringList& strComando, int32_t intEstiloVentana, bool booEsperar, QString& strError);

// Opens a file with its associated program. Arguments and working folder
// cannot be handed to the desktop's opener and are not used. True unless an
// error was raised (the opener's own answer is not looked at).
bool booAbrirConProgramaAsociado(QWidget* hWnd, const QString& strFichero, const QString& strParametros = QString(),
                                 const QString& strCarpeta = QString());

// Shows a folder in the file manager.
void ExplorarCarpeta(QWidget* hWnd, const QString& strCarpeta);

} // namespace B_API
