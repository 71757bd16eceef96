/*
 * Wraps one barcode control in a window that turns a text record into a bitmap file. The
 * constructor sizes the control and loads its fixed settings, which each later request reuses. A
 * request removes the old file, resizes the control, hands it the record, paints and then saves,
 * in that order, without showing the window.
 */
#include "toolkit/F_BARCODE.h"

#include "toolkit/PropertyBag.h"
#include "toolkit/ToolkitHelpers.h"
#include "toolkit/ZkqBarCodeX.h"

#include "common/BFG_FIC.h"
#include "common/VbConv.h"
#include "platform/UiService.h"

#include <exception>

namespace toolkit {

namespace {

// The window's geometry in twips, 15 to a pixel.
constexpr int kTwipsPerPixel = 15;
constexpr int kWindowWidth = 17775;
constexpr int kWindowHeight = 1530;
constexpr int kControlWidth = 17595;
constexpr int kControlHeight = 675;

// Converts by dividing by 15 and rounding: 675 twips give 45 pixels, 1000 give 67.
int pixels(int twips)
{
    return int(common::roundHalfEven(double(twips) / kTwipsPerPixel));
}

// The control's stored settings in the window's definition.
PropertyBag storedSettings()
{
    PropertyBag bag;
    // Only a starting value; each request replaces it with its own record before painting.
    bag.write(QStringLiteral("barcode"), QStringLiteral("123456789012"));
    bag.write(QStringLiteral("barheight"), 35);
    bag.write(QStringLiteral("barleftmargin"), 10);
    bag.write(QStringLiteral("bartopmargin"), 2);
    bag.write(QStringLiteral("barbackcolor"), 16777215);
    bag.write(QStringLiteral("barforecolor"), -2147483630);
    bag.write(QStringLiteral("barfontcolor"), 0);
    bag.write(QStringLiteral("barguardbars"), true);
    bag.write(QStringLiteral("barcodabarstopchar"), QStringLiteral("B"));
    bag.write(QStringLiteral("barcodabarstartchar"), QStringLiteral("A"));
    bag.write(QStringLiteral("barcheckcharacter"), true);
    bag.write(QStringLiteral("barsupheight"), 1);
    bag.write(QStringLiteral("barcode128set"), 2);
    bag.write(QStringLiteral("bardrawtext"), false);
    bag.write(QStringLiteral("barsuplementtopmargin"), 0);
    bag.write(QStringLiteral("barextraheight"), 10);
    bag.write(QStringLiteral("xsize"), 2);
    bag.write(QStringLiteral("hsize"), 1.0);
    bag.write(QStringLiteral("isize"), 1);
    bag.write(QStringLiteral("nsize"), 2);
    bag.write(QStringLiteral("barsupseparation"), 5);
    bag.write(QStringLiteral("bartextontop"), false);
    bag.write(QStringLiteral("bartype"), 16);
    // This flag and the next are stored as text, the Spanish word for false, while flags such as
    // bardrawtext are bools. ReadProperties has to accept both kinds.
    bag.write(QStringLiteral("barupceansupplement2"), QStringLiteral("Falso"));
    bag.write(QStringLiteral("barupceansupplement5"), QStringLiteral("Falso"));
    bag.write(QStringLiteral("barupcesytem"), 1);
    bag.write(QStringLiteral("barpostnetheightshortbar"), 10);
    bag.write(QStringLiteral("barpostnetheighttallbar"), 20);
    return bag;
}

} // namespace

F_BARCODE::F_BARCODE(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Dialog | Qt::Tool);
    resize(pixels(kWindowWidth), pixels(kWindowHeight));
    // A child of the window, so Qt deletes it and the destructor has nothing to do.
    m_zkqBarCode = new ZkqBarCodeX(this);
    m_zkqBarCode->setObjectName(QStringLiteral("zkqBarCode"));
    m_zkqBarCode->setGeometry(0, 0, pixels(kControlWidth), pixels(kControlHeight));
    m_zkqBarCode->ReadProperties(storedSettings());
}

F_BARCODE::~F_BARCODE() = default;

bool F_BARCODE::booObtenerCodigoBarras(const QString& record, const QString& path, int32_t controlWidthTwips)
{
    bool failed = false;
    // Filled as the last step of the try block. A path "a/code.png" becomes "a/code.bmp", while
    // "a/code.BMP" keeps its spelling.
    QString target;
    try {
        // Done first, so that an earlier picture under this name is not mistaken for the new one
        // if a later step fails.
        BFG_FIC::booBorrarFichero(path);
        const QString folder = BFG_FIC::strExtraerRuta(path, false);
        const QString name = BFG_FIC::strExtraerNombreSinExtension(path);
        hide();
        // The width comes from the caller, the height is fixed. Both must be set before painting,
        // which needs the final size.
        m_zkqBarCode->resize(pixels(controlWidthTwips), pixels(kControlHeight));
        m_zkqBarCode->barcode(record);
        m_zkqBarCode->paintBarcode();
        update();
        // File names are case-sensitive here: a requested ".BMP" is written
        // as asked, so the caller finds the file it named.
        target = BFG_FIC::strExtraerExtension(path).compare(QLatin1String("bmp"), Qt::CaseInsensitive) == 0
                     ? helpers::vbTrim(path)
                     : BFG_FIC::strComponerRuta(folder, name) + QStringLiteral(".bmp");
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromLocal8Bit(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         QStringLiteral("booObtenerCodigoBarras"));
        failed = true;
    }
    if (failed) return false;
    // The control reports success as 0, turned here into true.
    return m_zkqBarCode->saveToFile(target) == 0;
}

// Hides without destroying, so the same object can serve further requests.
void F_BARCODE::Cerrar()
{
    hide();
}

} // namespace toolkit
