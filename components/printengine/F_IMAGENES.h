#pragma once
// The two not-valid-copy watermark pictures the engine stamps on pages:
// "Ejemplar no válido para su presentación" in grey italics on a rising
// diagonal, and the same with "Versión en Desarrollo" below it.

#include <QImage>

namespace printengine {

class F_IMAGENES {
public:
    F_IMAGENES();
    QImage picEjemplarNoValido() const { return m_borrador; }
    QImage picEjemplarNoValidoDesarrollo() const { return m_desarrollo; }
    void Cerrar();

private:
    QImage m_borrador;
    QImage m_desarrollo;
};

} // namespace printengine
