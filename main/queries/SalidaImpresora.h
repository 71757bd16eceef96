#pragma once
// A printed query listing on a Qt printer: the system's default printer, or
// a PDF file when a path is given. Courier New at the given size, every line
// from the left edge of the printable area.

#include "queries/clsConsultas.h"

#include "platform/FileWriting.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <memory>

namespace queries {

class SalidaImpresora : public iSalidaListado {
public:
    SalidaImpresora(bool apaisado, int puntos, const QString& rutaPdf);
    ~SalidaImpresora() override;

    int intLineasPagina() override;
    bool booAltaCalidad() override;
    void Linea(const QString& texto) override;
    bool booNuevaPagina() override;
    bool booTerminar() override;

private:
    bool booIniciar();
    QPrinter m_printer;
    // A PDF goes to a new file beside its name, put in place at the end.
    std::unique_ptr<platform::ReplacingFile> m_pdf;
    QPainter m_painter;
    QFont m_fuente;
    int m_y = 0;
};

} // namespace queries
