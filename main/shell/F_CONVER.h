#pragma once
// The small progress window of the previous-year copy: a count line, a bar
// and its percentage; the caller names each stage in the caption. Kept
// above the other windows.

#include <QString>
#include <QWidget>
#include <cstdint>

class QFrame;
class QLabel;

namespace shell {

class F_CONVER : public QWidget {
    Q_OBJECT
public:
    explicit F_CONVER(QWidget* parent = nullptr);

    int32_t lngDec = 0;
    int32_t lngOpe = 0;
    int32_t lngDeclarantes = 0;
    int32_t lngOperaciones = 0;
    QString strIdioma = QStringLiteral("C");

    // Count line "lngDec de lngDeclarantes", bar at lngOpe / lngOperaciones.
    void Actualizar();
    void IncDeclarante();
    void IncOperacion();
    void Descargar();

    QString strCuenta() const;
    QString strPorcentaje() const;
    int lngAnchoBarra() const;

private:
    QLabel* m_lblCuenta;
    QFrame* m_fondo;
    QFrame* m_barra;
    QLabel* m_lblPorcentaje;
    int m_lngAnchoTotal = 0;
};

} // namespace shell
