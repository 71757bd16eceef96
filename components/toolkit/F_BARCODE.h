#pragma once
// A window that is never shown: it hosts one barcode control set up for
// EAN-128 without text and turns one record text into a bitmap file.

#include <QString>
#include <QWidget>
#include <cstdint>

namespace toolkit {

class ZkqBarCodeX;

class F_BARCODE : public QWidget {
    Q_OBJECT

public:
    explicit F_BARCODE(QWidget* parent = nullptr);
    ~F_BARCODE() override;

    // Draws the record as the control's symbol at the given control width
    // (twips) and saves it as a bitmap at the path. The file written is the
    // path itself when it ends in ".bmp" (any case), else the path with its
    // extension replaced by ".bmp".
    bool booObtenerCodigoBarras(const QString& record, const QString& path, int32_t controlWidthTwips);
    // Unloads the window.
    void Cerrar();

    ZkqBarCodeX* zkqBarCode() const { return m_zkqBarCode; }

private:
    ZkqBarCodeX* m_zkqBarCode;
};

} // namespace toolkit
