#pragma once
// The barcode control: a child widget with a drawing surface of its own
// that draws one linear barcode in one of seventeen symbologies (barType)
// and can save the drawing as a bitmap file. Sizes and positions are
// pixels of the surface; colours are the platform's 32-bit colour values
// (an RGB value 0x00BBGGRR, or 0x80000000 plus a system colour index).
//
// Assigning a property stores it and, unless standAlone is set, asks for a
// repaint while the container is being designed (never at run time) and
// notifies propertyChanged with the property's name. At run time the host
// draws explicitly with paintBarcode.

#include "toolkit/BarcodeTables.h"
#include "toolkit/PropertyBag.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdint>
#include <memory>

namespace toolkit {

class ZkqBarCodeX : public QWidget {
    Q_OBJECT

public:
    // Symbology codes of barType.
    enum Symbology {
        Code39 = 0, Code39Ext = 1, Interleaved25 = 2, Code11 = 3, Codabar = 4, Msi = 5, UpcA = 6,
        Industrial25 = 7, Matrix25 = 8, Code93 = 9, Ean13 = 10, Ean8 = 11, UpcE = 12, Code128 = 13,
        Code93Ext = 14, Postnet = 15, Ean128 = 16
    };

    // The platform's default colours of a new control's surface.
    static constexpr int32_t kButtonFace = int32_t(0x8000000F);
    static constexpr int32_t kButtonText = int32_t(0x80000012);

    explicit ZkqBarCodeX(QWidget* parent = nullptr);
    ~ZkqBarCodeX() override;

    // --- Drawing operations -------------------------------------------
    void addBar(int16_t width, bool bar, int16_t top);
    // Sets the height, then the width, in the container's units (twips).
    void setSize(int16_t width, int16_t height);
    // Draws the symbol and saves the surface as path + ".bmp"; 0 on
    // success, otherwise the number of the error that stopped it.
    int16_t saveToBMP(const QString& path);
    // The same, writing exactly the path given.
    int16_t saveToFile(const QString& path);
    void paintPostNetChar(const QString& pattern, int16_t top);
    void paintPOSTNET();
    int16_t findChar(const PairTable& table, int16_t count, const QString& key) const;
    void paintInterleaved25();
    void paintIND25();
    QString UPCEANCheck(const QString& digits) const;
    void paintUPCA();
    void paintEAN13();
    int16_t findInArray(const QStringList& table, int16_t count, const QString& key) const;
    void paintCode128();
    int16_t getNextLowerCase(const QString& text, int16_t start) const;
    int16_t getNextControlChar(const QString& text, int16_t start) const;
    bool booCambiarModoC(const QString& text, int16_t start) const;
    QString convertCode128ControlChar(QString& ch) const;
    bool isDigit(const QString& text) const;
    void paintEAN128();
    void paintEAN8();
    void paintUPCE();
    void paintSup2(QString& digits);
    void paintSup5(QString& digits);
    void paintMAT25();
    void paintBAR39();
    void paintCODE11();
    void paintCODABAR();
    void paintMSI();
    void paintBAR39Ext();
    void paintBAR93();
    void paintBAR93Ext();
    void paintChar(const QString& colours, const QString& widths);
    void paintChar2(const QString& colours, const QString& widths, int16_t top);
    QString myMid(const QString& text, int16_t start, int16_t length) const;
    void paintGuardChar(const QString& colours, const QString& widths, int16_t top);
    void calculateSizes();
    void paintBarcode();

    // --- Properties ---------------------------------------------------
    int32_t barBackColor() const { return m_barBackColor; }
    void barBackColor(int32_t value);
    int32_t barForeColor() const { return m_barForeColor; }
    void barForeColor(int32_t value);
    int16_t bartopMargin() const { return m_bartopMargin; }
    void bartopMargin(int16_t value);
    int16_t barleftMargin() const { return m_barleftMargin; }
    void barleftMargin(int16_t value);
    QString barcode() const { return m_barcode; }
    void barcode(const QString& value);
    int16_t barHeight() const { return m_barHeight; }
    void barHeight(int16_t value);
    int32_t barType() const { return m_barType; }
    void barType(int32_t value);
    int16_t barpostnetHeightTallBar() const { return m_barpostnetHeightTallBar; }
    void barpostnetHeightTallBar(int16_t value);
    int16_t barpostnetHeightShortBar() const { return m_barpostnetHeightShortBar; }
    void barpostnetHeightShortBar(int16_t value);
    int16_t barsuplementTopMargin() const { return m_barsuplementTopMargin; }
    void barsuplementTopMargin(int16_t value);
    int16_t barextraHeight() const { return m_barextraHeight; }
    void barextraHeight(int16_t value);
    int16_t Xsize() const { return m_Xsize; }
    void Xsize(int16_t value);
    double Hsize() const { return m_Hsize; }
    void Hsize(double value);
    int16_t Isize() const { return m_Isize; }
    void Isize(int16_t value);
    int16_t Nsize() const { return m_Nsize; }
    void Nsize(int16_t value);
    int16_t Lsize() const { return m_Lsize; }
    void Lsize(int16_t value);
    int16_t barsupSeparation() const { return m_barsupSeparation; }
    void barsupSeparation(int16_t value);
    int16_t barsupHeight() const { return m_barsupHeight; }
    void barsupHeight(int16_t value);
    int32_t barCode128Set() const { return m_barCode128Set; }
    void barCode128Set(int32_t value);
    // Texts holding a flag: read as "Verdadero"/"Falso"; an assigned text
    // that is no flag is refused (false) and the property keeps its value.
    QString barUPCEANSupplement2() const;
    bool barUPCEANSupplement2(const QString& value);
    QString barUPCEANSupplement5() const;
    bool barUPCEANSupplement5(const QString& value);
    QString barCODABARStopChar() const { return m_barCODABARStopChar; }
    void barCODABARStopChar(const QString& value);
    QString barCODABARStartChar() const { return m_barCODABARStartChar; }
    void barCODABARStartChar(const QString& value);
    int32_t barUPCESytem() const { return m_barUPCESytem; }
    void barUPCESytem(int32_t value);
    QString barsupplement() const { return m_barsupplement; }
    void barsupplement(const QString& value);
    bool bartextOnTop() const { return m_bartextOnTop; }
    void bartextOnTop(bool value);
    bool bardrawText() const { return m_bardrawText; }
    void bardrawText(bool value);
    int32_t barFontColor() const { return m_barFontColor; }
    void barFontColor(int32_t value);
    QFont barFont() const { return font(); }
    void barFont(const QFont& value);
    bool barcheckCharacter() const { return m_barcheckCharacter; }
    void barcheckCharacter(bool value);
    bool standAlone() const { return m_standAlone; }
    void standAlone(bool value) { m_standAlone = value; }
    bool barguardBars() const { return m_barguardBars; }
    void barguardBars(bool value);

    // --- Container and persistence ------------------------------------
    // False while the containing window is being designed.
    void setUserMode(bool userMode) { m_userMode = userMode; }
    bool userMode() const { return m_userMode; }
    // Restores the stored properties (absent entries take their defaults,
    // entries that cannot be converted are skipped).
    void ReadProperties(const PropertyBag& bag);
    // Stores every property.
    void WriteProperties(PropertyBag& bag) const;

    // A text that holds a flag: "Verdadero"/"True"/"Falso"/"False" (any
    // case) or a number (non-zero is true).
    static bool textToFlag(const QString& text, bool* ok);
    // A platform colour value as a colour.
    static QColor toColor(int32_t value);

    // --- Drawing state of the last painting (read only) ---------------
    const QImage& surface() const { return m_surface; }
    QString displayText() const { return m_displayText; }
    int effectiveHeight() const { return m_effectiveHeight; }
    int symbolEnd() const { return m_symbolEnd; }

signals:
    void propertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void changed(const char* name);
    bool repaintTest() const;
    int widthOf(QChar letter) const;
    QString patternAt(const PairTable& table, int position) const;
    int charCode(QChar c) const;
    int centring(int a, int b, int characters) const;
    void printText(const QString& text, int x, int y);
    void paintSupplement(QString& digits, int count);
    void printGrouped();
    void completeData(int length);
    bool upcSymbology() const;

    const BarcodeTables& m_tables;

    // Properties.
    int32_t m_barBackColor = kButtonFace;
    int32_t m_barForeColor = kButtonText;
    int16_t m_bartopMargin = 10;
    int16_t m_barleftMargin = 10;
    QString m_barcode = QStringLiteral("123456789012");
    int16_t m_barHeight = 0;
    int32_t m_barType = Code39;
    int16_t m_barpostnetHeightTallBar = 20;
    int16_t m_barpostnetHeightShortBar = 10;
    int16_t m_barsuplementTopMargin = 0;
    int16_t m_barextraHeight = 10;
    int16_t m_Xsize = 1;
    double m_Hsize = 0.45;
    int16_t m_Isize = 1;
    int16_t m_Nsize = 2;
    int16_t m_Lsize = 0;
    int16_t m_barsupSeparation = 10;
    int16_t m_barsupHeight = 1;
    int32_t m_barCode128Set = 1;
    bool m_barUPCEANSupplement2 = false;
    bool m_barUPCEANSupplement5 = false;
    QString m_barCODABARStopChar = QStringLiteral("B");
    QString m_barCODABARStartChar = QStringLiteral("A");
    int32_t m_barUPCESytem = 1;
    QString m_barsupplement;
    bool m_bartextOnTop = false;
    bool m_bardrawText = true;
    int32_t m_barFontColor = 0;
    bool m_barcheckCharacter = true;
    bool m_standAlone = false;
    bool m_barguardBars = true;

    // Container and surface.
    bool m_reading = false;
    bool m_userMode = true;
    bool m_persistent = false;
    bool m_inPaintEvent = false;
    int32_t m_surfaceBackColor = kButtonFace;
    QImage m_surface;
    std::unique_ptr<QPainter> m_painter;

    // Drawing state.
    int m_currentX = 0;
    int m_barTop = 0;
    int m_narrowWidth = 1;
    int m_wideWidth = 2;
    int m_effectiveHeight = 0;
    int m_guardExtension = 0;
    QString m_displayText;
    int m_symbolEnd = 0;
    int m_charWidth = 0;
    int m_charHeight = 0;
    int m_barleftGuardBar = 0;
    int m_centerGuardStart = 0;
    int m_centerGuardEnd = 0;
    int m_rightGuardStart = 0;
    int m_supplementStart = 0;
    int m_supplementEnd = 0;
    QString m_supplementCaption;
    bool m_guardsSet = false;       // the guard positions belong to this painting
    bool m_supplementPainted = false;
};

} // namespace toolkit
