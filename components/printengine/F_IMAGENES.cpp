#include "printengine/F_IMAGENES.h"

#include <QPainter>
#include <cmath>

namespace printengine {

namespace {

QImage marca(bool desarrollo)
{
    // 209 x 137 pixels at 96 per inch: 3135 x 2055 twips.
    QImage img(209, 137, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setItalic(true);
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(QColor(128, 128, 128));
    const double angulo = -std::atan2(double(img.height()), double(img.width())) * 180.0 / M_PI;
    p.translate(4, img.height() - 8);
    p.rotate(angulo);
    p.drawText(QPointF(0, 0), QString::fromUtf8("Ejemplar no válido para su presentación"));
    if (desarrollo) p.drawText(QPointF(40, 14), QString::fromUtf8("Versión en Desarrollo"));
    return img;
}

} // namespace

F_IMAGENES::F_IMAGENES() : m_borrador(marca(false)), m_desarrollo(marca(true)) {}

void F_IMAGENES::Cerrar()
{
    m_borrador = QImage();
    m_desarrollo = QImage();
}

} // namespace printengine
