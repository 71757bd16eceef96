#pragma once
// The progress window of a 10-I batch as the run drives it: one line per
// recipient, each ending in its result. The run creates it, shows it, adds
// and marks the lines, and at the end either closes it or, when a line has
// the error mark, waits until the user closes it. The
// run destroys the object after it returns.

#include <QString>
#include <functional>
#include <memory>

namespace shell { struct Contexto; }

namespace presentation {

class iProceso10I {
public:
    virtual ~iProceso10I() = default;
    virtual void strIdioma(const QString& p_strIdioma) = 0;
    // Shows the window, modeless.
    virtual void Show() = 0;
    // A new line for the recipient's name.
    virtual void Agregar10I(const QString& p_strTexto) = 0;
    // The last line's result: "VAL" 14 (true) or 15 (false, which also
    // sets booMarcaError).
    virtual void AsignarValidacion(bool p_booCorrecto) = 0;
    // The last line's recipient was not computed because the run had
    // already failed: "VAL" 22; also sets booMarcaError.
    virtual void AsignarNoProcesado() = 0;
    // The exit button becomes usable when an error was marked.
    virtual void FinValidacion() = 0;
    virtual bool booMarcaError() const = 0;
    // Returns when the user has closed the window.
    virtual void EsperarCierre() = 0;
    virtual void Cerrar() = 0;
};

// The window the run uses: the batch progress screen (returns115's
// F_PROCESO10I) unless a test installs another.
using FabricaProceso10I = std::function<std::unique_ptr<iProceso10I>(shell::Contexto& ctx)>;
void EstablecerFabricaProceso10I(FabricaProceso10I p_Fabrica);
std::unique_ptr<iProceso10I> objCrearProceso10I(shell::Contexto& ctx);

} // namespace presentation
