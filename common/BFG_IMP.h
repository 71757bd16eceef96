#pragma once
// One line of text on a printer, in a fixed-pitch font ("Courier new", or
// "Courier" when the printer reports another font back). The printer's
// current position and pages are the caller's business: each call prints
// at the current position and moves to the start of the next line.

#include <QFont>
#include <QString>
#include <cstdint>
#include <memory>

class QPainter;
class QPrinter;

namespace BFG_IMP {

// What line printing needs of the system printer.
class iImpresora {
public:
    virtual ~iImpresora() = default;
    virtual void setEscalaTwips() = 0;
    // Text is drawn without filling its background.
    virtual void setFuenteTransparente(bool transparente) = 0;
    // The background mode of the printer's device context.
    virtual void setModoFondoTransparente() = 0;
    virtual void setFuente(const QString& nombre) = 0;
    // The font name the printer reports back.
    virtual QString fuente() const = 0;
    virtual void setTamano(double puntos) = 0;
    virtual void setNegrita(bool negrita) = 0;
    // Prints at the current position and moves to the next line.
    virtual void imprimirLinea(const QString& texto) = 0;
};

// The system printer through Qt: starts the document with the first line,
// starts a new page by itself when a line no longer fits.
class ImpresoraQt : public iImpresora {
public:
    explicit ImpresoraQt(QPrinter& printer);
    ~ImpresoraQt() override;

    void setEscalaTwips() override;
    void setFuenteTransparente(bool transparente) override;
    void setModoFondoTransparente() override;
    void setFuente(const QString& nombre) override;
    QString fuente() const override;
    void setTamano(double puntos) override;
    void setNegrita(bool negrita) override;
    void imprimirLinea(const QString& texto) override;

    void nuevaPagina();
    // Ends the document (the job goes to the printer).
    void terminar();

private:
    bool empezar();

    QPrinter& m_printer;
    std::unique_ptr<QPainter> m_painter;
    QFont m_font;
    QString m_nombre;
    bool m_transparente = true;
    double m_y = 0;  // device units from the top of the printable area
};

void ImprimirCadena(iImpresora& impresora, bool booNegrita, const QString& strTexto, int32_t lngTamano);

} // namespace BFG_IMP
