#pragma once
// The printer that grid listings go to: line printing in a fixed-pitch
// font, plus the page orientation, the name of the print job and the end
// of the job. Programs use the system's default printer; tests install one
// that writes a PDF file.

#include "common/BFG_IMP.h"

#include "platform/FileWriting.h"

#include <QPrinter>
#include <QString>
#include <memory>

namespace screens {

class iImpresoraListado : public BFG_IMP::iImpresora {
public:
    virtual void setHorizontal(bool horizontal) = 0;
    virtual void setNombreTrabajo(const QString& nombre) = 0;
    // Ends the job: the document goes to the printer.
    virtual void terminar() = 0;
};

// The Qt printer: the default printer, or a PDF file when a path is given.
class ImpresoraListadoQt : public iImpresoraListado {
public:
    explicit ImpresoraListadoQt(const QString& rutaPdf = QString());
    ~ImpresoraListadoQt() override;

    void setEscalaTwips() override { m_impresora.setEscalaTwips(); }
    void setFuenteTransparente(bool t) override { m_impresora.setFuenteTransparente(t); }
    void setModoFondoTransparente() override { m_impresora.setModoFondoTransparente(); }
    void setFuente(const QString& nombre) override { m_impresora.setFuente(nombre); }
    QString fuente() const override { return m_impresora.fuente(); }
    void setTamano(double puntos) override { m_impresora.setTamano(puntos); }
    void setNegrita(bool negrita) override { m_impresora.setNegrita(negrita); }
    void imprimirLinea(const QString& texto) override { m_impresora.imprimirLinea(texto); }
    void setHorizontal(bool horizontal) override;
    void setNombreTrabajo(const QString& nombre) override { m_printer.setDocName(nombre); }
    void terminar() override;

private:
    QPrinter m_printer;
    BFG_IMP::ImpresoraQt m_impresora;
    // A PDF goes to a new file beside its name, put in place when finished.
    std::unique_ptr<platform::ReplacingFile> m_pdf;
};

// The process's listing printer: the installed one, or the system's default
// (made on first use).
iImpresoraListado& impresoraListado();
// Installs a printer (none: the default again) and returns the previously
// installed one.
std::unique_ptr<iImpresoraListado> setImpresoraListado(std::unique_ptr<iImpresoraListado> impresora);
// A printer is installed (by a host or a test).
bool booImpresoraListadoInstalada();

} // namespace screens
