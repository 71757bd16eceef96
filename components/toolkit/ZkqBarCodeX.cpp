/*
 * Paints a bar code of the chosen type into an in-memory image, which is then copied to the screen
 * or saved as a bitmap. Setters and ReadProperties store values; a painting pass turns them into
 * widths and a height, runs the type's painter and then prints the text. The painters look
 * characters up in pattern tables and add bars from left to right at m_currentX, which each bar
 * moves on. They leave guard positions, the symbol's end and the text to show in members for the
 * printing step.
 */
#include "toolkit/ZkqBarCodeX.h"

#include "common/VbConv.h"
#include "platform/FileWriting.h"
#include "platform/TextCodec.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPaintEvent>
#include <exception>
#include <iterator>

namespace toolkit {

namespace {

// Fractional values become whole pixels with a half going to the even
// neighbour.
int roundEven(double value)
{
    return int(common::roundHalfEven(value));
}

// textToFlag accepts both words, so a flag written as text reads back as the same value.
QString flagText(bool value)
{
    return value ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
}

// The Code 128 start patterns (values 103 to 105) and the stop with its
// termination bar.
const QString kStartA = QStringLiteral("211412");
// The digits are widths in modules, bar first; those of a start pattern add up to 11, as in
// 2+1+1+2+1+4.
const QString kStartB = QStringLiteral("211214");
const QString kStartC = QStringLiteral("211232");
// The seventh element is the closing bar, so the stop is painted with seven colour letters and
// takes 13 modules.
const QString kStop128 = QStringLiteral("2331112");

// Doubles a number written in decimal digits, however long.
QString doubled(const QString& number)
{
    // Works from the last digit with a carry, so the length does not matter: 75 gives 0 carry 1,
    // then 15 with that carry, then the leftover 1, hence 150. An empty text stays empty.
    QString out;
    int carry = 0;
    for (qsizetype i = number.size() - 1; i >= 0; --i) {
        const int d = (number.at(i).unicode() - '0') * 2 + carry;
        out.prepend(QChar('0' + d % 10));
        carry = d / 10;
    }
    if (carry) out.prepend(QChar('0' + carry));
    return out;
}

int digitSum(const QString& number)
{
    int sum = 0;
    for (const QChar c : number) sum += c.unicode() - '0';
    return sum;
}

// A character that is no digit counts as 0, so the result is 0 to 9 and can index a table of ten
// rows.
int digitValue(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

} // namespace

ZkqBarCodeX::ZkqBarCodeX(QWidget* parent) : QWidget(parent), m_tables(BarcodeTables::instance())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The surface's font: the system's dialog font ("MS Sans Serif" 8).
    QFont surfaceFont(QStringLiteral("Liberation Sans"));
    surfaceFont.setPointSizeF(8.25);
    setFont(surfaceFont);
    // Creation: the colours follow the surface's, the font is the surface's.
    m_surfaceBackColor = kButtonFace;
    m_barBackColor = m_surfaceBackColor;
    m_barForeColor = kButtonText;
}

ZkqBarCodeX::~ZkqBarCodeX() = default;

// ---------------------------------------------------------------------------
// Colours and flags

QColor ZkqBarCodeX::toColor(int32_t value)
{
    // Without the top bit the value is 0x00BBGGRR: red is the low byte, so 0x000000FF is pure red.
    const uint32_t u = uint32_t(value);
    if (u & 0x80000000u) {
        // System colours take the platform's standard values, so that a
        // bitmap never depends on the desktop's colour theme (button text
        // is black, button face light grey).
        static const QRgb kSystem[] = {
            0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
            0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
            0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xFFFFE1};
        // With the top bit set the low byte picks a table entry: 0x8000000F gives entry 15,
        // 0xF0F0F0. The table ends at entry 24, and a higher index gets the same light grey.
        const uint32_t index = u & 0xFFu;
        return QColor(index < std::size(kSystem) ? kSystem[index] : QRgb(0xF0F0F0));
    }
    return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

// Tries the Spanish and English words without regard to case, then a number, where anything but 0
// is true. For other text ok becomes false and the result means nothing, so callers test ok first.
bool ZkqBarCodeX::textToFlag(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    *ok = true;
    if (t.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto number = common::parseNumeric(t)) return *number != 0;
    *ok = false;
    return false;
}

// ---------------------------------------------------------------------------
// Assignment

bool ZkqBarCodeX::repaintTest() const
{
    // While properties are being read or the control is in user mode, a setter stores its value
    // without asking for a repaint.
    return !m_reading && !m_userMode;
}

void ZkqBarCodeX::changed(const char* name)
{
    // A stand-alone control neither repaints nor notifies. Otherwise the signal goes out even when
    // the repaint test fails, for instance while properties are read.
    if (m_standAlone) return;
    if (repaintTest()) update();
    emit propertyChanged(QString::fromLatin1(name));
}

// Sets the surface colour as well, so that the margins and the spaces between bars stay one
// colour.
void ZkqBarCodeX::barBackColor(int32_t value)
{
    m_barBackColor = value;
    m_surfaceBackColor = value;
    changed("barBackColor");
}

// These setters store the value as given, without a range check, and then call changed with the
// property's name; sizes are worked out in the next painting pass.
void ZkqBarCodeX::barForeColor(int32_t value) { m_barForeColor = value; changed("barForeColor"); }
void ZkqBarCodeX::bartopMargin(int16_t value) { m_bartopMargin = value; changed("bartopMargin"); }
void ZkqBarCodeX::barleftMargin(int16_t value) { m_barleftMargin = value; changed("barleftMargin"); }
void ZkqBarCodeX::barcode(const QString& value) { m_barcode = value; changed("barcode"); }
void ZkqBarCodeX::barHeight(int16_t value) { m_barHeight = value; changed("barHeight"); }
void ZkqBarCodeX::barType(int32_t value) { m_barType = value; changed("barType"); }
void ZkqBarCodeX::barpostnetHeightTallBar(int16_t value)
{
    m_barpostnetHeightTallBar = value;
    changed("barpostnetHeightTallBar");
}
void ZkqBarCodeX::barpostnetHeightShortBar(int16_t value)
{
    m_barpostnetHeightShortBar = value;
    changed("barpostnetHeightShortBar");
}
void ZkqBarCodeX::barsuplementTopMargin(int16_t value)
{
    m_barsuplementTopMargin = value;
    changed("barsuplementTopMargin");
}
void ZkqBarCodeX::barextraHeight(int16_t value) { m_barextraHeight = value; changed("barextraHeight"); }
void ZkqBarCodeX::Xsize(int16_t value) { m_Xsize = value; changed("Xsize"); }
void ZkqBarCodeX::Hsize(double value) { m_Hsize = value; changed("Hsize"); }
void ZkqBarCodeX::Isize(int16_t value) { m_Isize = value; changed("Isize"); }
void ZkqBarCodeX::Nsize(int16_t value) { m_Nsize = value; changed("Nsize"); }

// calculateSizes overwrites the value for every type it has a formula for, so a length set here
// lasts only under another barType.
void ZkqBarCodeX::Lsize(int16_t value)
{
    // Only the repaint test: no stand-alone check and no notification.
    m_Lsize = value;
    if (repaintTest()) update();
}

void ZkqBarCodeX::barsupSeparation(int16_t value) { m_barsupSeparation = value; changed("barsupSeparation"); }
void ZkqBarCodeX::barsupHeight(int16_t value) { m_barsupHeight = value; changed("barsupHeight"); }
void ZkqBarCodeX::barCode128Set(int32_t value) { m_barCode128Set = value; changed("barCode128Set"); }

QString ZkqBarCodeX::barUPCEANSupplement2() const { return flagText(m_barUPCEANSupplement2); }
QString ZkqBarCodeX::barUPCEANSupplement5() const { return flagText(m_barUPCEANSupplement5); }

bool ZkqBarCodeX::barUPCEANSupplement2(const QString& value)
{
    bool ok = false;
    const bool flag = textToFlag(value, &ok);
    // Text that is no flag leaves the old value, sends no notification and reports false.
    if (!ok) return false;
    m_barUPCEANSupplement2 = flag;
    changed("barUPCEANSupplement2");
    return true;
}

bool ZkqBarCodeX::barUPCEANSupplement5(const QString& value)
{
    bool ok = false;
    const bool flag = textToFlag(value, &ok);
    if (!ok) return false;
    m_barUPCEANSupplement5 = flag;
    changed("barUPCEANSupplement5");
    return true;
}

void ZkqBarCodeX::barCODABARStopChar(const QString& value) { m_barCODABARStopChar = value; changed("barCODABARStopChar"); }
void ZkqBarCodeX::barCODABARStartChar(const QString& value)
{
    m_barCODABARStartChar = value;
    changed("barCODABARStartChar");
}
void ZkqBarCodeX::barUPCESytem(int32_t value) { m_barUPCESytem = value; changed("barUPCESytem"); }
void ZkqBarCodeX::barsupplement(const QString& value) { m_barsupplement = value; changed("barsupplement"); }
void ZkqBarCodeX::bartextOnTop(bool value) { m_bartextOnTop = value; changed("bartextOnTop"); }

void ZkqBarCodeX::bardrawText(bool value)
{
    m_bardrawText = value;
    if (m_standAlone) return;
    if (repaintTest()) update();
}

void ZkqBarCodeX::barFontColor(int32_t value) { m_barFontColor = value; changed("barFontColor"); }

void ZkqBarCodeX::barFont(const QFont& value)
{
    setFont(value);
    changed("barFont");
}

void ZkqBarCodeX::barcheckCharacter(bool value) { m_barcheckCharacter = value; changed("barcheckCharacter"); }
void ZkqBarCodeX::barguardBars(bool value) { m_barguardBars = value; changed("barguardBars"); }

// ---------------------------------------------------------------------------
// Stored properties

namespace {

enum class Kind { Text, Int16, Int32, Flag, Real, Font };

// ReadProperties and WriteProperties pick the property by comparing this key exactly, case
// included. A key respelled here must be respelled in both, or reading skips it and writing stores
// an empty value under it.
struct StoredKey {
    const char* key;
    Kind kind;
};

// In the order in which they are written.
const StoredKey kStored[] = {
    {"barCode", Kind::Text},
    {"barHeight", Kind::Int16},
    {"barleftMargin", Kind::Int16},
    {"bartopMargin", Kind::Int16},
    {"barbackColor", Kind::Int32},
    {"barForeColor", Kind::Int32},
    {"barFontColor", Kind::Int32},
    {"barFont", Kind::Font},
    {"barguardBars", Kind::Flag},
    {"barCODABARStopChar", Kind::Text},
    {"barCODABARStartChar", Kind::Text},
    {"barcheckCharacter", Kind::Flag},
    {"barsupHeight", Kind::Int16},
    {"barCode128Set", Kind::Int32},
    {"bardrawText", Kind::Flag},
    {"barsuplementTopMargin", Kind::Int16},
    {"barextraHeight", Kind::Int16},
    {"Xsize", Kind::Int16},
    {"Hsize", Kind::Real},
    {"Isize", Kind::Int16},
    {"Nsize", Kind::Int16},
    {"barsupSeparation", Kind::Int16},
    {"bartextOnTop", Kind::Flag},
    {"barType", Kind::Int32},
    {"barUPCEANSupplement2", Kind::Text},
    {"barUPCEANSupplement5", Kind::Text},
    {"barUPCESytem", Kind::Int32},
    {"barpostnetHeightShortBar", Kind::Int16},
    {"barpostnetHeightTallBar", Kind::Int16},
};

bool toFlag(const QVariant& v, bool* ok)
{
    *ok = true;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QString:
        return ZkqBarCodeX::textToFlag(v.toString(), ok);
    default:
        return common::CLng(v) != 0;  // numbers; throws for anything else
    }
}

double toReal(const QVariant& v, bool* ok)
{
    if (v.typeId() == QMetaType::QString) {
        const auto number = common::parseNumeric(v.toString());
        *ok = number.has_value();
        return number.value_or(0);
    }
    return v.toDouble(ok);
}

} // namespace

// Walks the key list and converts each entry by itself, so one bad value costs only its own
// property. Most values go through their setters, which can still emit propertyChanged; m_reading
// keeps them from repainting each time. A missing entry leaves the current value, except for the
// text, the height and the two margins, which get fixed defaults.
void ZkqBarCodeX::ReadProperties(const PropertyBag& bag)
{
    m_reading = true;
    for (const StoredKey& s : kStored) {
        const QString key = QString::fromLatin1(s.key);
        if (key == QLatin1String("barFont")) continue;
        try {
            bool ok = true;
            if (key == QLatin1String("barCode")) {
                m_barcode = bag.read(key, QStringLiteral("012345678912")).toString();
            } else if (key == QLatin1String("barHeight")) {
                // A height of 0 makes calculateSizes derive it from the symbol's length.
                m_barHeight = common::CInt(bag.read(key, 0));
            } else if (key == QLatin1String("barleftMargin")) {
                barleftMargin(common::CInt(bag.read(key, 10)));
            } else if (key == QLatin1String("bartopMargin")) {
                bartopMargin(common::CInt(bag.read(key, 10)));
            } else if (key == QLatin1String("barbackColor")) {
                barBackColor(common::CLng(bag.read(key, m_barBackColor)));
            } else if (key == QLatin1String("barForeColor")) {
                barForeColor(common::CLng(bag.read(key, m_barForeColor)));
            } else if (key == QLatin1String("barFontColor")) {
                barFontColor(common::CLng(bag.read(key, m_barFontColor)));
            } else if (key == QLatin1String("barguardBars")) {
                // toFlag reports unusable text through ok and throws for types it cannot convert;
                // either way the flag stays as it was.
                const bool f = toFlag(bag.read(key, m_barguardBars), &ok);
                if (ok) barguardBars(f);
            } else if (key == QLatin1String("barCODABARStopChar")) {
                barCODABARStopChar(bag.read(key, m_barCODABARStopChar).toString());
            } else if (key == QLatin1String("barCODABARStartChar")) {
                barCODABARStartChar(bag.read(key, m_barCODABARStartChar).toString());
            } else if (key == QLatin1String("barcheckCharacter")) {
                const bool f = toFlag(bag.read(key, m_barcheckCharacter), &ok);
                if (ok) barcheckCharacter(f);
            } else if (key == QLatin1String("barsupHeight")) {
                barsupHeight(common::CInt(bag.read(key, m_barsupHeight)));
            } else if (key == QLatin1String("barCode128Set")) {
                barCode128Set(common::CLng(bag.read(key, m_barCode128Set)));
            } else if (key == QLatin1String("bardrawText")) {
                const bool f = toFlag(bag.read(key, m_bardrawText), &ok);
                if (ok) bardrawText(f);
            } else if (key == QLatin1String("barsuplementTopMargin")) {
                barsuplementTopMargin(common::CInt(bag.read(key, m_barsuplementTopMargin)));
            } else if (key == QLatin1String("barextraHeight")) {
                barextraHeight(common::CInt(bag.read(key, m_barextraHeight)));
            } else if (key == QLatin1String("Xsize")) {
                Xsize(common::CInt(bag.read(key, m_Xsize)));
            } else if (key == QLatin1String("Hsize")) {
                const double r = toReal(bag.read(key, m_Hsize), &ok);
                if (ok) Hsize(r);
            } else if (key == QLatin1String("Isize")) {
                Isize(common::CInt(bag.read(key, m_Isize)));
            } else if (key == QLatin1String("Nsize")) {
                Nsize(common::CInt(bag.read(key, m_Nsize)));
            } else if (key == QLatin1String("barsupSeparation")) {
                barsupSeparation(common::CInt(bag.read(key, m_barsupSeparation)));
            } else if (key == QLatin1String("bartextOnTop")) {
                const bool f = toFlag(bag.read(key, m_bartextOnTop), &ok);
                if (ok) bartextOnTop(f);
            } else if (key == QLatin1String("barType")) {
                barType(common::CLng(bag.read(key, m_barType)));
            } else if (key == QLatin1String("barUPCEANSupplement2")) {
                barUPCEANSupplement2(bag.read(key, barUPCEANSupplement2()).toString());
            } else if (key == QLatin1String("barUPCEANSupplement5")) {
                barUPCEANSupplement5(bag.read(key, barUPCEANSupplement5()).toString());
            } else if (key == QLatin1String("barUPCESytem")) {
                barUPCESytem(common::CLng(bag.read(key, m_barUPCESytem)));
            } else if (key == QLatin1String("barpostnetHeightShortBar")) {
                barpostnetHeightShortBar(common::CInt(bag.read(key, m_barpostnetHeightShortBar)));
            } else if (key == QLatin1String("barpostnetHeightTallBar")) {
                barpostnetHeightTallBar(common::CInt(bag.read(key, m_barpostnetHeightTallBar)));
            }
        } catch (const std::exception&) {
            // An entry that cannot be converted leaves its property as it was.
        }
    }
    m_reading = false;
}

// Stores the current values in the order of the key list, with integers wrapped as qint16 or
// qint32 so that the entry's type keeps the property's width.
void ZkqBarCodeX::WriteProperties(PropertyBag& bag) const
{
    for (const StoredKey& s : kStored) {
        const QString key = QString::fromLatin1(s.key);
        QVariant v;
        if (key == QLatin1String("barCode")) v = m_barcode;
        else if (key == QLatin1String("barHeight")) v = QVariant::fromValue<qint16>(m_barHeight);
        else if (key == QLatin1String("barleftMargin")) v = QVariant::fromValue<qint16>(m_barleftMargin);
        else if (key == QLatin1String("bartopMargin")) v = QVariant::fromValue<qint16>(m_bartopMargin);
        else if (key == QLatin1String("barbackColor")) v = QVariant::fromValue<qint32>(m_barBackColor);
        else if (key == QLatin1String("barForeColor")) v = QVariant::fromValue<qint32>(m_barForeColor);
        else if (key == QLatin1String("barFontColor")) v = QVariant::fromValue<qint32>(m_barFontColor);
        else if (key == QLatin1String("barFont")) v = font();
        else if (key == QLatin1String("barguardBars")) v = m_barguardBars;
        else if (key == QLatin1String("barCODABARStopChar")) v = m_barCODABARStopChar;
        else if (key == QLatin1String("barCODABARStartChar")) v = m_barCODABARStartChar;
        else if (key == QLatin1String("barcheckCharacter")) v = m_barcheckCharacter;
        else if (key == QLatin1String("barsupHeight")) v = QVariant::fromValue<qint16>(m_barsupHeight);
        else if (key == QLatin1String("barCode128Set")) v = QVariant::fromValue<qint32>(m_barCode128Set);
        else if (key == QLatin1String("bardrawText")) v = m_bardrawText;
        else if (key == QLatin1String("barsuplementTopMargin")) v = QVariant::fromValue<qint16>(m_barsuplementTopMargin);
        else if (key == QLatin1String("barextraHeight")) v = QVariant::fromValue<qint16>(m_barextraHeight);
        else if (key == QLatin1String("Xsize")) v = QVariant::fromValue<qint16>(m_Xsize);
        else if (key == QLatin1String("Hsize")) v = m_Hsize;
        else if (key == QLatin1String("Isize")) v = QVariant::fromValue<qint16>(m_Isize);
        else if (key == QLatin1String("Nsize")) v = QVariant::fromValue<qint16>(m_Nsize);
        else if (key == QLatin1String("barsupSeparation")) v = QVariant::fromValue<qint16>(m_barsupSeparation);
        else if (key == QLatin1String("bartextOnTop")) v = m_bartextOnTop;
        else if (key == QLatin1String("barType")) v = QVariant::fromValue<qint32>(m_barType);
        else if (key == QLatin1String("barUPCEANSupplement2")) v = barUPCEANSupplement2();
        else if (key == QLatin1String("barUPCEANSupplement5")) v = barUPCEANSupplement5();
        else if (key == QLatin1String("barUPCESytem")) v = QVariant::fromValue<qint32>(m_barUPCESytem);
        else if (key == QLatin1String("barpostnetHeightShortBar")) v = QVariant::fromValue<qint16>(m_barpostnetHeightShortBar);
        else if (key == QLatin1String("barpostnetHeightTallBar")) v = QVariant::fromValue<qint16>(m_barpostnetHeightTallBar);
        bag.write(key, v);
    }
}

// ---------------------------------------------------------------------------
// Primitives

int ZkqBarCodeX::widthOf(QChar letter) const
{
    // Two pattern alphabets share this step: n and w for two-width codes, digits for codes counted
    // in modules. With Xsize 2 and Nsize 3, n is 2 pixels, w is 6 and the digit 4 is 8. Other
    // characters get 0 and paint nothing.
    switch (letter.unicode()) {
    case 'n':
    case '1':
        return m_narrowWidth;
    case 'w':
        return m_wideWidth;
    case '2':
        return 2 * m_narrowWidth;
    case '3':
        return 3 * m_narrowWidth;
    case '4':
        return 4 * m_narrowWidth;
    default:
        return 0;
    }
}

QString ZkqBarCodeX::patternAt(const PairTable& table, int position) const
{
    // Takes the -1 of a failed search too; the empty pattern it returns then paints no bars.
    return position >= 0 && position < table.size() ? table.at(position).second : QString();
}

int ZkqBarCodeX::charCode(QChar c) const
{
    if (c.unicode() < 128) return c.unicode();
    const QByteArray b = platform::encode(QString(c));
    return b.isEmpty() ? '?' : int(uchar(b.at(0)));
}

void ZkqBarCodeX::addBar(int16_t width, bool bar, int16_t top)
{
    const int h = m_effectiveHeight + m_guardExtension;
    if (width > 0 && h > 0 && m_painter)
        m_painter->fillRect(QRect(m_currentX, top, width, h), toColor(bar ? m_barForeColor : m_barBackColor));
    // Moves on even when nothing could be drawn, so positions stay right without a painter or a
    // height.
    m_currentX += width;
}

// 1500 twips give 100 pixels; the largest width, 32767, gives 2184. The size set here is also the
// size of the bitmap that saveToFile writes.
void ZkqBarCodeX::setSize(int16_t width, int16_t height)
{
    // The container measures in twips, 15 to a pixel.
    resize(this->width(), roundEven(height / 15.0));
    resize(roundEven(width / 15.0), this->height());
}

void ZkqBarCodeX::paintChar2(const QString& colours, const QString& widths, int16_t top)
{
    // The colour string sets how many elements are painted. b is a bar and any other letter a
    // space; an element without a width letter is left out.
    for (qsizetype i = 0; i < colours.size(); ++i) {
        const int w = i < widths.size() ? widthOf(widths.at(i)) : 0;
        if (w > 0) addBar(int16_t(w), colours.at(i) == QLatin1Char('b'), top);
    }
}

void ZkqBarCodeX::paintChar(const QString& colours, const QString& widths)
{
    paintChar2(colours, widths, int16_t(m_barTop));
}

void ZkqBarCodeX::paintGuardChar(const QString& colours, const QString& widths, int16_t /*top*/)
{
    // Applies to this call only; without the reset below the following data bars would be
    // lengthened too.
    m_guardExtension = m_barextraHeight;
    paintChar2(colours, widths, int16_t(m_barTop));
    m_guardExtension = 0;
}

QString ZkqBarCodeX::myMid(const QString& text, int16_t start, int16_t length) const
{
    if (start < 0 || start >= text.size() || length <= 0) return QString();
    return text.mid(start, length);
}

int16_t ZkqBarCodeX::findChar(const PairTable& table, int16_t count, const QString& key) const
{
    // The position found doubles as the character's value in the check sums, so the order of a
    // table's rows matters as much as their patterns. Only the first count rows are searched, and
    // the comparison minds case.
    for (int i = 0; i < count && i < table.size(); ++i)
        if (table.at(i).first == key) return int16_t(i);
    return -1;
}

int16_t ZkqBarCodeX::findInArray(const QStringList& table, int16_t count, const QString& key) const
{
    for (int i = 0; i < count && i < table.size(); ++i)
        if (table.at(i) == key) return int16_t(i);
    return -1;
}

// ---------------------------------------------------------------------------
// Sizes and the painting pass

void ZkqBarCodeX::calculateSizes()
{
    const int X = m_Xsize, N = m_Nsize, I = m_Isize;
    m_narrowWidth = X;
    m_wideWidth = X * N;
    const int n = int(m_barcode.size());
    const int c = m_barcheckCharacter ? 1 : 0;
    int L = m_Lsize;
    bool computed = true;
    switch (m_barType) {
    case Code39:
        // Each Code 39 character has 3 wide and 6 narrow elements, and two stars frame the text.
        // With X 1, N 3, I 1 and five characters without a check, the length is 15 * 7 + 6 = 111.
        L = X * ((3 * N + 6) * (n + c + 2) + (n + c + 1) * I);
        break;
    case Code39Ext: {
        int e = c;
        for (const QChar ch : m_barcode) {
            const int code = charCode(ch);
            if (code < 128) e += int(m_tables.code39ExtTable.at(code).size());
        }
        L = X * ((3 * N + 6) * (e + 2) + (e + 1) * I);
        break;
    }
    case Interleaved25: {
        // The digits as paintInterleaved25 pads them: an even text with a check digit gains a zero
        // and the check, an odd text gains one digit either way.
        const int m = n % 2 == 0 ? n + 2 * c : n + 1;
        L = roundEven(m / 2.0 * (2 * N + 3) * X + 7 * X);
        break;
    }
    case Code11: {
        const int b = (n > 10 || c == 1) ? n + 1 : n;
        L = (2 * N + 3) * (b + 3) * X;
        break;
    }
    case Codabar:
        L = (3 * N + 4) * (n + c + 2) * X;
        break;
    case Msi:
        L = (2 * N + 3) * X + (4 * N + 4) * (n + c) * X;
        break;
    case UpcA:
        // Seven modules a digit plus 3 + 5 + 3 for the guards; twelve digits make 95 modules.
        L = (7 * (n + c) + 11) * X;
        break;
    case Industrial25:
    case Matrix25:
        L = ((n + c) * (2 * N + 3) + 7) * X;
        break;
    case Code93:
    case Code93Ext: {
        int d = c;
        for (const QChar ch : m_barcode) {
            const int code = charCode(ch);
            if (code < 128) d += m_tables.code39ExtTable.at(code).size() == 1 ? 1 : 2;
        }
        L = ((d + 1) * I + 9 * d + 18) * X;
        break;
    }
    case Ean13:
    case Ean8:
        L = (7 * n + 11) * X;
        break;
    case UpcE:
        // Six digits of 7 modules, a left guard of 3 and a right guard of 6.
        L = 51 * X;
        break;
    case Code128:
        L = m_barCode128Set == 2 ? (11 * (n + c) + 35) * X : roundEven((5.5 * (n + c) + 35) * X);
        break;
    case Postnet:
        L = 10 * X;
        break;
    case Ean128:
        // The 35 modules stand for start, check and stop: 11 + 11 + 13.
        L = (11 * (n + c) + 35) * X;
        break;
    default:
        computed = false;
        break;
    }
    if (computed) m_Lsize = int16_t(L);
    // An explicit height wins. Otherwise the height is a share of the length: 95 pixels with Hsize
    // 0.15 give 14.25, rounded to 14.
    m_effectiveHeight = m_barHeight != 0 ? m_barHeight : roundEven(m_Lsize * m_Hsize);
}

int ZkqBarCodeX::centring(int a, int b, int characters) const
{
    // Returns the distance from a, not a position. Every character is taken to be as wide as an X:
    // between 10 and 105, twelve characters of 6 pixels leave 23, half of which rounds to 12. Text
    // wider than the space starts at a.
    const int offset = roundEven(((b - a) - characters * m_charWidth) / 2.0);
    return offset < 0 ? 0 : offset;
}

void ZkqBarCodeX::printText(const QString& text, int x, int y)
{
    if (!m_painter || text.isEmpty()) return;
    const QFontMetrics fm(font());
    m_painter->setFont(font());
    m_painter->setPen(toColor(m_barFontColor));
    // y is the top of the line, while drawText wants the baseline, so the ascent is added.
    m_painter->drawText(x, y + fm.ascent(), text);
}

bool ZkqBarCodeX::upcSymbology() const
{
    return m_barType == UpcA || m_barType == Ean13 || m_barType == Ean8 || m_barType == UpcE;
}

// Renders the symbol anew from the properties at the widget's present size. Both the screen and
// the bitmap file go through here, so they show the same image. The order matters: sizes before
// bars, and bars before text, because the text is centred on positions the painters leave behind.
void ZkqBarCodeX::paintBarcode()
{
    // At least one pixel each way, as an empty QImage cannot be painted on.
    m_surface = QImage(QSize(qMax(1, width()), qMax(1, height())), QImage::Format_RGB32);
    m_surface.fill(toColor(m_surfaceBackColor));
    m_painter = std::make_unique<QPainter>(&m_surface);
    m_displayText.clear();
    calculateSizes();
    // What one pass leaves in these members must not reach the next, so they are reset before a
    // painter runs.
    m_currentX = m_barleftMargin;
    m_barTop = m_bartopMargin;
    m_symbolEnd = 0;
    m_guardExtension = 0;
    m_guardsSet = false;
    m_supplementPainted = false;

    switch (m_barType) {
    case Code39: paintBAR39(); break;
    case Code39Ext: paintBAR39Ext(); break;
    case Interleaved25: paintInterleaved25(); break;
    case Code11: paintCODE11(); break;
    case Codabar: paintCODABAR(); break;
    case Msi: paintMSI(); break;
    case UpcA: paintUPCA(); break;
    case Industrial25: paintIND25(); break;
    case Matrix25: paintMAT25(); break;
    case Code93: paintBAR93(); break;
    case Ean13: paintEAN13(); break;
    case Ean8: paintEAN8(); break;
    case UpcE: paintUPCE(); break;
    case Code128: paintCode128(); break;
    case Code93Ext: paintBAR93Ext(); break;
    case Postnet: paintPOSTNET(); break;
    case Ean128: paintEAN128(); break;
    default: break;
    }
    // The UPC and EAN painters set the end themselves, before a supplement is added, so the main
    // text is centred on the main symbol. When none was set, it is where painting stopped.
    if (m_symbolEnd == 0) m_symbolEnd = m_currentX;
    // Read after the painter has run, so a check digit that completeData appended is shown as
    // well.
    if (m_displayText.isEmpty()) m_displayText = m_barcode;

    if (m_bardrawText) {
        const QFontMetrics fm(font());
        m_charHeight = fm.height();
        m_charWidth = fm.horizontalAdvance(QLatin1Char('X'));
        if (m_charWidth <= 0) m_charWidth = m_charHeight;

        if (upcSymbology() && (m_barUPCEANSupplement2 || m_barUPCEANSupplement5) && m_supplementPainted) {
            printText(m_supplementCaption,
                      m_supplementStart + centring(m_supplementStart, m_supplementEnd, int(m_supplementCaption.size())),
                      m_bartopMargin + m_barsuplementTopMargin - 2);
        }
        const int ordinaryX = m_barleftMargin + centring(m_barleftMargin, m_symbolEnd, int(m_displayText.size()));
        if (m_barType == Postnet) {
            printText(m_displayText, ordinaryX, m_bartopMargin + m_barpostnetHeightTallBar + m_charHeight + 1);
        } else {
            // Grouped text cuts the string at fixed places, so a shorter one falls back to a
            // single centred line. UPC-E shows six digits and sets no minimum.
            const int need = m_barType == Ean13 ? 13 : m_barType == UpcA ? 12 : m_barType == Ean8 ? 8 : 0;
            if (upcSymbology() && m_barguardBars && m_guardsSet && m_displayText.size() >= need) {
                printGrouped();
            } else {
                printText(m_displayText, ordinaryX, m_bartextOnTop ? 4 : m_bartopMargin + m_effectiveHeight + 4);
            }
        }
    }
    m_painter->end();
    m_painter.reset();
    // An update requested from within paintEvent would lead to the next paintEvent and so on
    // without end.
    if (!m_inPaintEvent && isVisible()) update();
}

void ZkqBarCodeX::paintEvent(QPaintEvent*)
{
    m_inPaintEvent = true;
    paintBarcode();
    m_inPaintEvent = false;
    QPainter p(this);
    p.drawImage(0, 0, m_surface);
}

int16_t ZkqBarCodeX::saveToBMP(const QString& path)
{
    return saveToFile(path + QStringLiteral(".bmp"));
}

// Returns 0 on success, otherwise a number in the style of VB's run-time errors: 76, 75, or 5 for
// an exception. The bitmap has the widget's current size, whether or not the widget is shown.
int16_t ZkqBarCodeX::saveToFile(const QString& path)
{
    try {
        m_persistent = true;
        paintBarcode();
        if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) return 76;  // path not found
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        // The BMP is built in memory first, so an encoding failure leaves the file at the path
        // alone.
        if (!m_surface.save(&buffer, "BMP") || !platform::writeFileReplacing(path, bmp)) return 75;  // path/file access error
        m_surface.fill(toColor(m_surfaceBackColor));
        m_persistent = false;
        return 0;
    } catch (const std::exception&) {
        return 5;
    }
}

// ---------------------------------------------------------------------------
// Code 39, Code 93, Code 11, Codabar, MSI, 2 of 5, POSTNET

void ZkqBarCodeX::paintBAR39()
{
    // A gap of no width would let the closing bar of one character run into the first bar of the
    // next, so it is at least one pixel.
    const int gap = m_Isize * m_Xsize == 0 ? 1 : m_Isize * m_Xsize;
    const QString colours = QStringLiteral("bwbwbwbwb");
    // The star is start and stop character; it is painted at both ends and left out of the sum.
    const int star = findChar(m_tables.code39Table, 44, QStringLiteral("*"));
    paintChar(colours, patternAt(m_tables.code39Table, star));
    m_currentX += gap;
    int sum = 0;
    for (const QChar ch : m_barcode) {
        const int p = findChar(m_tables.code39Table, 44, QString(ch));
        if (p < 0) continue;
        paintChar(colours, patternAt(m_tables.code39Table, p));
        m_currentX += gap;
        sum += p;
    }
    if (m_barcheckCharacter) {
        // Positions in the table are the values: 30 and 25 add up to 55, and 55 % 43 = 12 picks
        // the check character.
        const int k = sum % 43;
        paintChar(colours, patternAt(m_tables.code39Table, k));
        m_currentX += gap;
        m_displayText = m_barcode + m_tables.code39Table.at(k).first;
    }
    paintChar(colours, patternAt(m_tables.code39Table, star));
}

void ZkqBarCodeX::paintBAR39Ext()
{
    const int gap = m_Isize * m_Xsize == 0 ? 1 : m_Isize * m_Xsize;
    const QString colours = QStringLiteral("bwbwbwbwb");
    const int star = findChar(m_tables.code39Table, 44, QStringLiteral("*"));
    paintChar(colours, patternAt(m_tables.code39Table, star));
    m_currentX += gap;
    int sum = 0;
    for (const QChar ch : m_barcode) {
        const int code = charCode(ch);
        if (code >= 128) continue;
        // One character expands to its Code 39 letters, each a full symbol with its own gap and
        // share in the sum. In full ASCII Code 39 a lower-case a is written as +A.
        for (const QChar letter : m_tables.code39ExtTable.at(code)) {
            const int p = findChar(m_tables.code39Table, 44, QString(letter));
            if (p < 0) continue;
            paintChar(colours, patternAt(m_tables.code39Table, p));
            m_currentX += gap;
            sum += p;
        }
    }
    if (m_barcheckCharacter) {
        const int k = sum % 43;
        paintChar(colours, patternAt(m_tables.code39Table, k));
        m_currentX += gap;
        m_displayText = m_barcode + m_tables.code39Table.at(k).first;
    }
    paintChar(colours, patternAt(m_tables.code39Table, star));
}

namespace {

// Code 93's two check characters over the values painted, rightmost last.
void code93Checks(const QList<int>& values, int& c, int& k)
{
    // Both sums weight the values from the right. C uses weights 1 to 20 and then starts over. K
    // includes C itself with weight 1, so the data go on from 2 to 15 and then 1. Values 1, 2, 3
    // give C = 3 + 4 + 3 = 10 and K = 10 + 6 + 6 + 4 = 26.
    const qsizetype n = values.size();
    int sc = 0;
    for (qsizetype j = 1; j <= n; ++j) sc += int((j - 1) % 20 + 1) * values.at(n - j);
    c = sc % 47;
    int sk = c;
    for (qsizetype j = 1; j <= n; ++j) sk += int(j % 15 + 1) * values.at(n - j);
    k = sk % 47;
}

} // namespace

void ZkqBarCodeX::paintBAR93()
{
    const QString colours = QStringLiteral("bwbwbw");
    paintChar(colours, QStringLiteral("111141"));
    QList<int> values;
    for (const QChar ch : m_barcode) {
        const int p = findChar(m_tables.code93Table, 47, QString(ch));
        if (p < 0) continue;
        paintChar(colours, patternAt(m_tables.code93Table, p));
        values << p;
    }
    if (m_barcheckCharacter) {
        int c = 0, k = 0;
        code93Checks(values, c, k);
        paintChar(colours, patternAt(m_tables.code93Table, c));
        paintChar(colours, patternAt(m_tables.code93Table, k));
        m_displayText = m_barcode + m_tables.code93Table.at(c).first.left(1) + m_tables.code93Table.at(k).first.left(1);
    }
    // The stop is the start pattern with one more bar to close the last space.
    paintChar(QStringLiteral("bwbwbwb"), QStringLiteral("1111411"));
}

void ZkqBarCodeX::paintBAR93Ext()
{
    const QString colours = QStringLiteral("bwbwbw");
    paintChar(colours, QStringLiteral("111141"));
    QList<int> values;
    auto paintKey = [&](const QString& key) {
        const int p = findChar(m_tables.code93Table, 47, key);
        if (p < 0) return;
        paintChar(colours, patternAt(m_tables.code93Table, p));
        values << p;
    };
    for (const QChar ch : m_barcode) {
        const int code = charCode(ch);
        if (code >= 128) continue;
        const QString& entry = m_tables.code93ExtTable.at(code);
        if (entry.size() == 1) {
            paintKey(entry);
        } else {
            // A longer entry is a two-character shift name followed by its letter; both are
            // symbols of their own and both count in the checks.
            paintKey(entry.left(2));
            paintKey(entry.mid(2, 1));
        }
    }
    if (m_barcheckCharacter) {
        int c = 0, k = 0;
        code93Checks(values, c, k);
        paintChar(colours, patternAt(m_tables.code93Table, c));
        paintChar(colours, patternAt(m_tables.code93Table, k));
        m_displayText = m_barcode + m_tables.code93Table.at(c).first.left(1) + m_tables.code93Table.at(k).first.left(1);
    }
    paintChar(QStringLiteral("bwbwbwb"), QStringLiteral("1111411"));
}

void ZkqBarCodeX::paintCODE11()
{
    const QString colours = QStringLiteral("bwbwbw");
    paintChar(colours, QStringLiteral("nnwwnn"));
    QList<int> values;
    for (const QChar ch : m_barcode) {
        const int p = findChar(m_tables.code11Table, 11, QString(ch));
        if (p < 0) continue;
        // The added n is the narrow space that separates characters.
        paintChar(colours, patternAt(m_tables.code11Table, p) + QLatin1Char('n'));
        values << p;
    }
    if (m_barcheckCharacter) {
        const qsizetype n = values.size();
        int sc = 0;
        // Weights run from 1 to 10 from the right and start over: values 1, 2, 3 give 3 + 4 + 3 =
        // 10, and 10 % 11 = 10 picks the check row.
        for (qsizetype j = 1; j <= n; ++j) sc += int((j - 1) % 10 + 1) * values.at(n - j);
        const int c = sc % 11;
        paintChar(colours, patternAt(m_tables.code11Table, c) + QLatin1Char('n'));
        m_displayText = m_barcode + m_tables.code11Table.at(c).first;
        // Longer texts get a second check character, which counts the first one with weight 1 and
        // the data from weight 2 up to 9, then 1 again.
        if (m_barcode.size() > 10) {
            int sk = c;
            for (qsizetype j = 1; j <= n; ++j) sk += int(j % 9 + 1) * values.at(n - j);
            const int k = sk % 11;
            paintChar(colours, patternAt(m_tables.code11Table, k) + QLatin1Char('n'));
            m_displayText += m_tables.code11Table.at(k).first;
        }
    }
    paintChar(QStringLiteral("bwbwb"), QStringLiteral("nnwwn"));
}

void ZkqBarCodeX::paintCODABAR()
{
    const QString colours = QStringLiteral("bwbwbwbw");
    const int start = findChar(m_tables.codabarTable, 20, m_barCODABARStartChar);
    const int stop = findChar(m_tables.codabarTable, 20, m_barCODABARStopChar);
    // A start character that is not in the table is left out, and counts 0 in the sum below.
    if (start >= 0) paintChar(colours, patternAt(m_tables.codabarTable, start) + QLatin1Char('n'));
    int sum = qMax(start, 0) + qMax(stop, 0);
    for (const QChar ch : m_barcode) {
        const int p = findChar(m_tables.codabarTable, 20, QString(ch));
        if (p < 0) continue;
        paintChar(colours, patternAt(m_tables.codabarTable, p) + QLatin1Char('n'));
        sum += p;
    }
    if (m_barcheckCharacter) {
        // Brings the total, start and stop included, to a multiple of 16: a sum of 37 leaves 5 and
        // gives 11, a sum of 32 gives 0.
        const int k = (16 - sum % 16) % 16;
        paintChar(colours, patternAt(m_tables.codabarTable, k) + QLatin1Char('n'));
        m_displayText = m_barcode + m_tables.codabarTable.at(k).first;
    }
    if (stop >= 0) paintChar(QStringLiteral("bwbwbwb"), patternAt(m_tables.codabarTable, stop));
}

void ZkqBarCodeX::paintMSI()
{
    paintChar(QStringLiteral("bw"), QStringLiteral("wn"));
    QString drawn;
    for (const QChar ch : m_barcode) {
        const int p = findChar(m_tables.msiTable, 10, QString(ch));
        if (p < 0) continue;
        paintChar(QStringLiteral("bwbwbwbw"), patternAt(m_tables.msiTable, p));
        drawn += ch;
    }
    if (m_barcheckCharacter) {
        QString odd, even;
        // Splits the digits by place from the right: 1234567 gives 1357 and 246. Doubling 1357
        // gives 2714 with digit sum 14, the others add 12, and 26 needs 4 to reach the next ten.
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            if ((drawn.size() - i) % 2 == 1)
                odd += drawn.at(i);
            else
                even += drawn.at(i);
        }
        const int sum = digitSum(odd.isEmpty() ? QString() : doubled(odd)) + digitSum(even);
        const int check = (10 - sum % 10) % 10;
        paintChar(QStringLiteral("bwbwbwbw"), patternAt(m_tables.msiTable, check));
        m_displayText = m_barcode + QString::number(check);
    }
    paintChar(QStringLiteral("bwb"), QStringLiteral("nwn"));
}

namespace {

// The 2 of 5 check digit: weight 3 for the rightmost digit, 1 for the
// next, alternating.
int check25(const QString& digits)
{
    // For 123 the sum is 3 * 3 + 2 + 1 * 3 = 14, so the digit is 6. An empty text gives 0.
    int sum = 0;
    for (qsizetype j = 1; j <= digits.size(); ++j) sum += digitValue(digits.at(digits.size() - j)) * (j % 2 ? 3 : 1);
    return (10 - sum % 10) % 10;
}

} // namespace

void ZkqBarCodeX::paintInterleaved25()
{
    QString t = m_barcode;
    const bool even = t.size() % 2 == 0;
    // Digits are painted in pairs, so the final count must be even. Without a check digit 123
    // becomes 0123; with one, 1234 becomes 01234 and then 012348, while 123 becomes 1236.
    if ((even && m_barcheckCharacter) || (!even && !m_barcheckCharacter)) t.prepend(QLatin1Char('0'));
    if (m_barcheckCharacter) t += QString::number(check25(t));
    paintChar(QStringLiteral("bwbw"), QStringLiteral("nnnn"));
    for (qsizetype i = 0; i + 1 < t.size(); i += 2) {
        const QString a = patternAt(m_tables.twoOfFiveTable, findChar(m_tables.twoOfFiveTable, 10, t.mid(i, 1)));
        const QString b = patternAt(m_tables.twoOfFiveTable, findChar(m_tables.twoOfFiveTable, 10, t.mid(i + 1, 1)));
        if (a.isEmpty() || b.isEmpty()) continue;  // no pattern for other characters
        // The first digit of the pair sets the widths of the five bars, the second those of the
        // spaces between them.
        for (int k = 0; k < 5; ++k) {
            addBar(int16_t(widthOf(a.at(k))), true, int16_t(m_barTop));
            addBar(int16_t(widthOf(b.at(k))), false, int16_t(m_barTop));
        }
    }
    paintChar(QStringLiteral("bwb"), QStringLiteral("wnn"));
    m_displayText = t;
}

void ZkqBarCodeX::paintIND25()
{
    paintChar(QStringLiteral("bwbwbw"), QStringLiteral("wwwwnw"));
    auto paintDigit = [&](const QString& digit) {
        const QString p = patternAt(m_tables.twoOfFiveTable, findChar(m_tables.twoOfFiveTable, 10, digit));
        for (const QChar w : p) {
            addBar(int16_t(widthOf(w)), true, int16_t(m_barTop));
            addBar(int16_t(m_wideWidth), false, int16_t(m_barTop));
        }
    };
    QString drawn;
    for (const QChar ch : m_barcode) {
        if (findChar(m_tables.twoOfFiveTable, 10, QString(ch)) < 0) continue;
        paintDigit(QString(ch));
        drawn += ch;
    }
    // Computed over the digits that were painted, so characters skipped above do not shift the
    // weights.
    if (m_barcheckCharacter) paintDigit(QString::number(check25(drawn)));
    paintChar(QStringLiteral("bwbwb"), QStringLiteral("wwnww"));
}

void ZkqBarCodeX::paintMAT25()
{
    paintChar(QStringLiteral("bwbwbw"), QStringLiteral("wnnnnn"));
    for (const QChar ch : m_barcode) {
        const int p = findChar(m_tables.twoOfFiveTable, 10, QString(ch));
        if (p < 0) continue;
        // Bars and spaces both carry the digit here, and the added n separates it from the next.
        paintChar(QStringLiteral("bwbwbw"), patternAt(m_tables.twoOfFiveTable, p) + QLatin1Char('n'));
    }
    paintChar(QStringLiteral("bwbwbw"), QStringLiteral("wnnnnn"));
}

void ZkqBarCodeX::paintPostNetChar(const QString& pattern, int16_t top)
{
    const int tall = m_barpostnetHeightTallBar;
    const int shortBar = m_barpostnetHeightShortBar;
    // Each letter of the pattern is one bar, tall for 1 and short for 0. Short bars stand on the
    // same base line: with top 10, tall 12 and short 5 they run from 17 to 22, where the tall ones
    // end.
    for (const QChar letter : pattern) {
        if (m_painter) {
            const QColor fore = toColor(m_barForeColor);
            if (letter == QLatin1Char('1') && tall > 0)
                m_painter->fillRect(QRect(m_currentX, top, m_narrowWidth, tall), fore);
            else if (letter == QLatin1Char('0') && shortBar > 0)
                m_painter->fillRect(QRect(m_currentX, top + tall - shortBar, m_narrowWidth, shortBar), fore);
        }
        m_currentX += m_narrowWidth + m_wideWidth;
    }
}

void ZkqBarCodeX::paintPOSTNET()
{
    const int16_t top = int16_t(m_barTop);
    paintPostNetChar(QStringLiteral("1"), top);
    int sum = 0;
    for (const QChar ch : m_barcode) {
        const int p = findChar(m_tables.postnetTable, 10, QString(ch));
        if (p < 0) continue;
        paintPostNetChar(patternAt(m_tables.postnetTable, p), top);
        sum += p;
    }
    // Brings the sum of the digits to a multiple of ten: 12345 adds up to 15 and gets a 5.
    if (m_barcheckCharacter) paintPostNetChar(patternAt(m_tables.postnetTable, (10 - sum % 10) % 10), top);
    paintPostNetChar(QStringLiteral("1"), top);
}

// ---------------------------------------------------------------------------
// Code 128 and EAN-128

bool ZkqBarCodeX::isDigit(const QString& text) const
{
    // Meant for one character. The comparison is by text order, so an empty string and names such
    // as _102 are no digits, but a longer string that begins with a digit could pass.
    return text.compare(QLatin1String("0")) >= 0 && text.compare(QLatin1String("9")) <= 0;
}

// 9999 means that none was found, here and in getNextControlChar; a negative start counts as 0.
int16_t ZkqBarCodeX::getNextLowerCase(const QString& text, int16_t start) const
{
    for (qsizetype i = qMax<qsizetype>(start, 0); i < text.size(); ++i)
        if (text.at(i) >= QLatin1Char('a') && text.at(i) <= QLatin1Char('z')) return int16_t(i);
    return 9999;
}

int16_t ZkqBarCodeX::getNextControlChar(const QString& text, int16_t start) const
{
    for (qsizetype i = qMax<qsizetype>(start, 0); i < text.size(); ++i)
        if (charCode(text.at(i)) < 32) return int16_t(i);
    return 9999;
}

bool ZkqBarCodeX::booCambiarModoC(const QString& text, int16_t start) const
{
    // Going to set C costs one symbol and saves one for every two digits, so four digits are the
    // least that pays. At an odd run the caller paints one digit in set B first and asks again.
    int run = 0;
    for (qsizetype i = qMax<qsizetype>(start, 0); i < text.size() && isDigit(text.mid(i, 1)); ++i) ++run;
    return run >= 4 && run % 2 == 0;
}

QString ZkqBarCodeX::convertCode128ControlChar(QString& ch) const
{
    // A few codes above ASCII are replaced by the name of a Code 128 value that is lower by 100,
    // so 202 becomes _102. The argument itself is changed; anything else is left as it is.
    if (ch.size() == 1) {
        switch (charCode(ch.at(0))) {
        case 202: ch = QStringLiteral("_102"); break;
        case 201: ch = QStringLiteral("_101"); break;
        case 200: ch = QStringLiteral("_100"); break;
        case 197: ch = QStringLiteral("_97"); break;
        case 196: ch = QStringLiteral("_96"); break;
        default: break;
        }
    }
    return ch;
}

void ZkqBarCodeX::paintCode128()
{
    const QString colours = QStringLiteral("bwbwbw");
    const int set = m_barCode128Set == 1 ? 1 : m_barCode128Set == 2 ? 2 : 0;
    int sum = set == 1 ? 104 : set == 2 ? 105 : 103;
    paintChar(colours, set == 1 ? kStartB : set == 2 ? kStartC : kStartA);
    int position = 1;
    // Each symbol counts with its value times its place, and the start counts once. In set C the
    // text 1234 gives 105 + 12 + 2 * 34 = 185, and 185 % 103 = 82.
    auto paintValue = [&](int v) {
        paintChar(colours, m_tables.code128Table.at(v));
        sum += position * v;
        ++position;
    };
    if (set != 2) {
        const QStringList& table = set == 1 ? m_tables.code128SetB : m_tables.code128SetA;
        for (const QChar ch : m_barcode) {
            const int v = findInArray(table, 103, QString(ch));
            if (v >= 0) paintValue(v);
        }
    } else {
        qsizetype i = 0;
        for (; i + 1 < m_barcode.size(); i += 2) {
            const int v = findInArray(m_tables.code128SetC, 103, m_barcode.mid(i, 2));
            if (v >= 0) paintValue(v);
        }
        if (i < m_barcode.size()) {
            // Set C holds pairs, so a last single digit is painted after a switch to set B, value
            // 100, where 0 to 9 have the values 16 to 25; 7 becomes 23.
            paintValue(100);
            paintValue(16 + digitValue(m_barcode.at(i)));
        }
    }
    if (m_barcheckCharacter) paintChar(colours, m_tables.code128Table.at(sum % 103));
    paintChar(QStringLiteral("bwbwbwb"), kStop128);
}

// Starts in set C, paints the function character FNC1 and then changes between sets C and B as the
// text demands. For 12AB3456 the symbols are start C, FNC1, 12, code B, A, B, code C, 34, 56, then
// the check if it is on, and the stop.
void ZkqBarCodeX::paintEAN128()
{
    const QString colours = QStringLiteral("bwbwbw");
    paintChar(colours, kStartC);
    // Painting leaves the Code 128 set at C, and without a notification.
    m_barCode128Set = 2;
    int sum = 105;
    int position = 1;
    bool setC = true;
    auto paintValue = [&](int v) {
        paintChar(colours, m_tables.code128Table.at(v));
        sum += position * v;
        ++position;
    };
    // Characters missing in set B are painted as #, so each still takes one symbol.
    const int hash = findInArray(m_tables.code128SetB, 103, QStringLiteral("#"));
    auto valueB = [&](const QString& ch) {
        const int v = findInArray(m_tables.code128SetB, 103, ch);
        return v >= 0 ? v : hash;
    };
    qsizetype i = 0;
    while (i < m_barcode.size()) {
        QString ch = m_barcode.mid(i, 1);
        convertCode128ControlChar(ch);
        // FNC1 directly after the start marks the symbol as EAN-128. It takes place 1 in the check
        // sum, so the text 12 gives 105 + 102 + 2 * 12 = 231, and 231 % 103 = 25. An empty text
        // gets none.
        if (i == 0) paintValue(102);
        if (setC) {
            if (i < m_barcode.size() - 1 && isDigit(ch) && isDigit(m_barcode.mid(i + 1, 1))) {
                paintValue(findInArray(m_tables.code128SetC, 103, ch + m_barcode.mid(i + 1, 1)));
                i += 2;
            } else if (!isDigit(ch) && findInArray(m_tables.code128SetC, 103, ch) >= 0) {
                paintValue(findInArray(m_tables.code128SetC, 103, ch));
                ++i;
            } else {
                // Reached by other characters and by a single digit at the end or before a
                // non-digit; 100 switches to set B.
                paintValue(100);
                paintValue(valueB(ch));
                setC = false;
                ++i;
            }
        } else if (booCambiarModoC(m_barcode, int16_t(i))) {
            // i stays where it is: the next turn takes the digits as pairs in set C. With A12345
            // the 1 is still painted in set B, then 23 and 45 follow as pairs.
            paintValue(99);
            setC = true;
        } else {
            paintValue(valueB(ch));
            ++i;
        }
    }
    if (m_barcheckCharacter) paintChar(colours, m_tables.code128Table.at(sum % 103));
    paintChar(QStringLiteral("bwbwbwb"), kStop128);
}

// ---------------------------------------------------------------------------
// UPC and EAN

QString ZkqBarCodeX::UPCEANCheck(const QString& digits) const
{
    // Weight 3 falls on the last digit and then every second one: 7351353 gives 9 + 5 + 9 + 1 + 15
    // + 3 + 21 = 63, so the check digit is 7.
    int sum = 0;
    for (qsizetype j = 1; j <= digits.size(); ++j)
        sum += (digits.at(digits.size() - j).unicode() - '0') * (j % 2 ? 3 : 1);
    const int check = ((10 - sum % 10) % 10 + 10) % 10;
    return QString::number(check);
}

// Acts only at the exact length without check digit, so a repaint, which finds the text one
// longer, does not add another.
void ZkqBarCodeX::completeData(int length)
{
    // The check digit becomes part of the property itself.
    if (m_barcheckCharacter && m_barcode.size() == length) m_barcode += UPCEANCheck(m_barcode);
}

namespace {

// UPC and EAN reuse one pattern on both sides: the left half begins with a space, the right half
// with a bar.
const QString kLeftColours = QStringLiteral("wbwb");
const QString kRightColours = QStringLiteral("bwbw");

} // namespace

void ZkqBarCodeX::paintUPCA()
{
    completeData(11);
    paintGuardChar(QStringLiteral("bwb"), QStringLiteral("nnn"), int16_t(m_barTop));
    m_barleftGuardBar = m_currentX;
    for (qsizetype i = 0; i < m_barcode.size(); ++i) {
        const QString p = patternAt(m_tables.eanOddTable, findChar(m_tables.eanOddTable, 10, m_barcode.mid(i, 1)));
        paintChar(i < 6 ? kLeftColours : kRightColours, p);
        // The centre guard follows the sixth digit. It begins and ends with a space, since a left
        // digit ends with a bar and a right one begins with one.
        if (i == 5) {
            m_centerGuardStart = m_currentX;
            paintGuardChar(QStringLiteral("wbwbw"), QStringLiteral("nnnnn"), int16_t(m_barTop));
            m_centerGuardEnd = m_currentX;
        }
    }
    m_rightGuardStart = m_currentX;
    paintGuardChar(QStringLiteral("bwb"), QStringLiteral("nnn"), int16_t(m_barTop));
    // Set before the supplement, which moves m_currentX further right.
    m_symbolEnd = m_currentX;
    m_guardsSet = true;
    // The two-digit supplement wins when both flags are set.
    if (m_barUPCEANSupplement2) {
        QString fallback = myMid(m_barcode, 1, 3);
        paintSup2(fallback);
    } else if (m_barUPCEANSupplement5) {
        QString fallback = myMid(m_barcode, 1, 6);
        paintSup5(fallback);
    }
}

void ZkqBarCodeX::paintEAN13()
{
    completeData(12);
    // With fewer than 13 digits no bars are painted, as the fixed positions used below would not
    // exist.
    if (m_barcode.size() < 13) return;
    paintGuardChar(QStringLiteral("bwb"), QStringLiteral("nnn"), int16_t(m_barTop));
    m_barleftGuardBar = m_currentX;
    // The first digit has no bars of its own; it picks the row of parities in which digits three
    // to seven are painted. The second digit is always odd.
    const QString row = m_tables.ean13ParityTable.at(digitValue(m_barcode.at(0)));
    auto left = [&](qsizetype i, bool evenParity) {
        const PairTable& table = evenParity ? m_tables.eanEvenTable : m_tables.eanOddTable;
        paintChar(kLeftColours, patternAt(table, findChar(table, 10, m_barcode.mid(i, 1))));
    };
    left(1, false);
    // The row has no letter for the second digit, hence the shift by two: digit index 2 takes
    // letter 0.
    for (qsizetype i = 2; i <= 6; ++i) left(i, row.at(i - 2) == QLatin1Char('B'));
    m_centerGuardStart = m_currentX;
    paintGuardChar(QStringLiteral("wbwbw"), QStringLiteral("nnnnn"), int16_t(m_barTop));
    m_centerGuardEnd = m_currentX;
    for (qsizetype i = 7; i <= 12; ++i)
        paintChar(kRightColours,
                  patternAt(m_tables.eanOddTable, findChar(m_tables.eanOddTable, 10, m_barcode.mid(i, 1))));
    m_rightGuardStart = m_currentX;
    paintGuardChar(QStringLiteral("bwb"), QStringLiteral("nnn"), int16_t(m_barTop));
    m_symbolEnd = m_currentX;
    m_guardsSet = true;
    if (m_barUPCEANSupplement2) {
        QString fallback = myMid(m_barcode, 2, 2);
        paintSup2(fallback);
    } else if (m_barUPCEANSupplement5) {
        QString fallback = myMid(m_barcode, 2, 5);
        paintSup5(fallback);
    }
}

void ZkqBarCodeX::paintEAN8()
{
    completeData(7);
    if (m_barcode.size() < 8) return;
    paintGuardChar(QStringLiteral("bwb"), QStringLiteral("nnn"), int16_t(m_barTop));
    m_barleftGuardBar = m_currentX;
    // EAN-8 has no parity row; the left digits all use the odd table.
    for (qsizetype i = 0; i < 4; ++i)
        paintChar(kLeftColours,
                  patternAt(m_tables.eanOddTable, findChar(m_tables.eanOddTable, 10, m_barcode.mid(i, 1))));
    m_centerGuardStart = m_currentX;
    paintGuardChar(QStringLiteral("wbwbw"), QStringLiteral("nnnnn"), int16_t(m_barTop));
    m_centerGuardEnd = m_currentX;
    for (qsizetype i = 4; i < 8; ++i)
        paintChar(kRightColours,
                  patternAt(m_tables.eanOddTable, findChar(m_tables.eanOddTable, 10, m_barcode.mid(i, 1))));
    m_rightGuardStart = m_currentX;
    paintGuardChar(QStringLiteral("bwb"), QStringLiteral("nnn"), int16_t(m_barTop));
    m_symbolEnd = m_currentX;
    m_guardsSet = true;
    if (m_barUPCEANSupplement2) {
        QString fallback = myMid(m_barcode, 2, 2);
        paintSup2(fallback);
    } else if (m_barUPCEANSupplement5) {
        QString fallback = myMid(m_barcode, 2, 5);
        paintSup5(fallback);
    }
}

void ZkqBarCodeX::paintUPCE()
{
    // Starts from the full twelve-digit UPC-A number, whose zeros are squeezed out below.
    completeData(11);
    if (m_barcode.size() < 12) return;
    auto d = [&](int n) { return m_barcode.at(n - 1); };
    const QString d456 = m_barcode.mid(3, 3);
    QString six;
    if (d456 == QLatin1String("000") || d456 == QLatin1String("100") || d456 == QLatin1String("200")) {
        // The last of the six digits tells where the zeros were. 0 12000 00345 becomes 123450.
        six = QString(d(2)) + d(3) + d(9) + d(10) + d(11) + d(4);
    } else if (d(5) == QLatin1Char('0') && d(6) == QLatin1Char('0') && d(4) >= QLatin1Char('3')
               && d(4) <= QLatin1Char('9')) {
        // 0 12300 00045 becomes 123453.
        six = QString(d(2)) + d(3) + d(4) + d(10) + d(11) + QLatin1Char('3');
    } else if (d(6) == QLatin1Char('0') && d(5) >= QLatin1Char('1') && d(5) <= QLatin1Char('9')) {
        // 0 12340 00005 becomes 123454.
        six = QString(d(2)) + d(3) + d(4) + d(5) + d(11) + QLatin1Char('4');
    } else if (d(6) != QLatin1Char('0')) {
        // 0 12345 00006 becomes 123456.
        six = QString(d(2)) + d(3) + d(4) + d(5) + d(6) + d(11);
    }
    m_displayText = six;
    const QStringList& parity = m_barUPCESytem == 1 ? m_tables.upceParity1Table : m_tables.upceParity0Table;
    // The check digit is not painted as bars; it selects the parities of the six digits, from a
    // table for number system 1 or 0.
    const QString row = parity.at(digitValue(d(12)));
    paintGuardChar(QStringLiteral("bwb"), QStringLiteral("nnn"), int16_t(m_barTop));
    m_barleftGuardBar = m_currentX;
    for (qsizetype i = 0; i < six.size(); ++i) {
        const PairTable& table = row.at(i) == QLatin1Char('E') ? m_tables.eanEvenTable : m_tables.eanOddTable;
        paintChar(kLeftColours, patternAt(table, findChar(table, 10, six.mid(i, 1))));
    }
    m_rightGuardStart = m_currentX;
    // UPC-E has no centre guard and closes with six elements instead, from a space to a bar.
    paintGuardChar(QStringLiteral("wbwbwb"), QStringLiteral("nnnnnn"), int16_t(m_barTop));
    m_symbolEnd = m_currentX;
    m_guardsSet = true;
    if (m_barUPCEANSupplement2) {
        QString fallback = six.left(2);
        paintSup2(fallback);
    } else if (m_barUPCEANSupplement5) {
        QString fallback = six.left(5);
        paintSup5(fallback);
    }
}

void ZkqBarCodeX::paintSup2(QString& digits)
{
    paintSupplement(digits, 2);
}

void ZkqBarCodeX::paintSup5(QString& digits)
{
    paintSupplement(digits, 5);
}

void ZkqBarCodeX::paintSupplement(QString& digits, int count)
{
    if (!m_barsupplement.isEmpty()) digits = m_barsupplement;
    m_barsuplementTopMargin = int16_t((1 - m_barsupHeight) * m_effectiveHeight);
    // A text of the wrong length paints nothing, and m_supplementPainted stays false, so no
    // caption is printed either.
    if (digits.size() != count) return;
    m_currentX += m_barsupSeparation;
    m_supplementStart = m_currentX;
    paintGuardChar(QStringLiteral("bwb"), QStringLiteral("112"), int16_t(m_barTop));
    QString parity;
    if (count == 2) {
        static const char* const pairs[4] = {"OO", "OE", "EO", "EE"};
        // The two digits as a number, modulo 4, give the parities: 23 leaves 3, so both are even.
        parity = QLatin1String(pairs[(digitValue(digits.at(0)) * 10 + digitValue(digits.at(1))) % 4]);
    } else {
        // The five-digit supplement hides its check digit in the parities: 12345 gives 3 * 9 + 9 *
        // 6 = 81, so row 1 is used.
        const int check = (3 * (digitValue(digits.at(0)) + digitValue(digits.at(2)) + digitValue(digits.at(4)))
                           + 9 * (digitValue(digits.at(1)) + digitValue(digits.at(3))))
                          % 10;
        parity = m_tables.ean5ParityTable.at(check);
    }
    for (int i = 0; i < count; ++i) {
        const PairTable& table = parity.at(i) == QLatin1Char('E') ? m_tables.eanEvenTable : m_tables.eanOddTable;
        paintGuardChar(kLeftColours, patternAt(table, findChar(table, 10, digits.mid(i, 1))), int16_t(m_barTop));
        // A one-module space and bar separate two digits; none follows the last.
        if (i < count - 1) paintGuardChar(QStringLiteral("wb"), QStringLiteral("11"), int16_t(m_barTop));
    }
    m_supplementEnd = m_currentX;
    m_supplementCaption = digits;
    m_supplementPainted = true;
}

void ZkqBarCodeX::printGrouped()
{
    // Four pixels below the data bars, so that longer guard bars reach down between the groups.
    const int y = m_bartopMargin + m_effectiveHeight + 4;
    const QString& t = m_displayText;
    auto centred = [&](const QString& part, int a, int b) { printText(part, a + centring(a, b, int(part.size())), y); };
    switch (m_barType) {
    case Ean13:
        // The first digit has no bars, so it stands left of the symbol.
        printText(t.left(1), m_barleftMargin - m_charWidth - 2, y);
        centred(t.mid(1, 6), m_barleftGuardBar, m_centerGuardStart);
        centred(t.mid(7, 6), m_centerGuardEnd, m_rightGuardStart);
        break;
    case UpcA:
        // The first and last digits have bars but are printed outside, left and right of the
        // symbol.
        printText(t.left(1), m_barleftMargin - m_charWidth, y);
        centred(t.mid(1, 5), m_barleftGuardBar, m_centerGuardStart);
        centred(t.mid(6, 5), m_centerGuardEnd, m_rightGuardStart);
        printText(t.mid(11, 2), m_symbolEnd + 3, y);
        break;
    case Ean8:
        centred(t.mid(0, 4), m_barleftGuardBar, m_centerGuardStart);
        centred(t.mid(4, 4), m_centerGuardEnd, m_rightGuardStart);
        break;
    case UpcE:
        // t holds the six digits only, so the number system digit comes from the property.
        printText(m_barcode.left(1), m_barleftMargin - m_charWidth - 2, y);
        centred(t, m_barleftGuardBar, m_rightGuardStart);
        break;
    default:
        break;
    }
}

} // namespace toolkit
