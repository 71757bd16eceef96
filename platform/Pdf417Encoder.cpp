#include "platform/Pdf417Encoder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <cstring>
#include <memory>
#include <zint.h>

namespace platform {

namespace {

// A full PDF417 row: start (17 modules), left indicator, the data columns
// and the right indicator (17 each), stop (18).
int columnsOfWidth(int modules) { return (modules - 69) / 17; }

// Error-correction codewords of each PDF417 level.
int eccCodewords(int level) { return 2 << level; }

// Whitespace around the symbol, in modules: the quiet zone of the standard.
constexpr int kQuietZone = 2;

// The most bytes one symbol can hold (928 codewords in byte compaction).
constexpr int kMaxBytesPerSymbol = 1120;

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

} // namespace

bool Pdf417Encoder::setDimType(int type)
{
    return type == kDimRowsColumns;
}

bool Pdf417Encoder::setRowCol(int rows, int columns)
{
    if (rows < 3 || rows > 90 || columns < 0 || columns > 30) return false;
    if (columns > 0 && rows * columns > 928) return false;
    m_rows = rows;
    m_columns = columns;
    m_split = false;
    return true;
}

bool Pdf417Encoder::setEccPercent(int percent)
{
    if (percent < 1 || percent > 90) return false;
    m_eccPercent = percent;
    m_split = false;
    return true;
}

bool Pdf417Encoder::setInputFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read ") + path;
        m_hasInput = false;
        m_input.clear();
        abort();
        m_split = false;
        return false;
    }
    setInputData(file.readAll());
    return true;
}

void Pdf417Encoder::setInputData(const QByteArray& data)
{
    m_input = data;
    m_hasInput = true;
    m_split = false;
    m_blocks.clear();
    abort();
}

void Pdf417Encoder::abort()
{
    m_position = 0;
    m_lastImage.clear();
    m_lastRows = m_lastColumns = 0;
}

QString Pdf417Encoder::fileId() const
{
    // One identifier triplet (000-899) for the sequence, from its data.
    return QStringLiteral("%1").arg(qChecksum(QByteArrayView(m_input)) % 900, 3, 10, QLatin1Char('0'));
}

// The smallest error-correction level at which the chunk fits a symbol of
// the set rows (and columns) with at least the set share of error
// correction; not ok when no level does.
Pdf417Encoder::Fit Pdf417Encoder::fit(const QByteArray& chunk, int index, int count) const
{
    Fit result;
    for (int level = 0; level <= 8; ++level) {
        Symbol s(ZBarcode_Create());
        if (!s) return result;
        s->symbology = BARCODE_PDF417;
        s->input_mode = DATA_MODE;
        s->option_1 = level;
        s->option_2 = m_columns;
        s->option_3 = m_rows;
        if (count >= 2) {
            s->structapp.index = index;
            s->structapp.count = count;
            const QByteArray id = fileId().toLatin1();
            std::memcpy(s->structapp.id, id.constData(), size_t(id.size()));
        }
        const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(chunk.constData()),
                                       int(chunk.size()));
        // Too long, or more rows than set: a higher level only needs more.
        if (rc >= ZINT_ERROR || s->rows != m_rows) return result;
        const int columns = columnsOfWidth(s->width);
        if (m_columns > 0 && columns != m_columns) return result;
        if (eccCodewords(level) * 100 >= m_eccPercent * s->rows * columns) {
            result.ok = true;
            result.eccLevel = level;
            result.rows = s->rows;
            result.columns = columns;
            return result;
        }
    }
    return result;
}

bool Pdf417Encoder::split()
{
    m_blocks.clear();
    m_split = true;
    if (!m_hasInput) {
        m_error = QStringLiteral("no input");
        return false;
    }
    if (m_rows == 0) {
        m_error = QStringLiteral("no dimensions");
        return false;
    }
    if (fit(m_input, 0, 0).ok) {
        m_blocks.append(m_input);
        return true;
    }
    if (!m_macro) {
        m_error = QStringLiteral("the data do not fit one symbol");
        return false;
    }
    // Each block takes as much of the rest as fits. The trial uses the
    // macro control block of a last block, the longest one, so every block
    // still fits once its real position is known.
    qsizetype pos = 0;
    while (pos < m_input.size()) {
        const int remaining = int(qMin<qsizetype>(m_input.size() - pos, kMaxBytesPerSymbol));
        int lo = 0, hi = remaining;
        while (lo < hi) {
            const int mid = (lo + hi + 1) / 2;
            if (fit(m_input.mid(pos, mid), 2, 2).ok)
                lo = mid;
            else
                hi = mid - 1;
        }
        if (lo == 0 || m_blocks.size() >= 99999) {
            m_blocks.clear();
            m_error = QStringLiteral("the data do not fit symbols of these dimensions");
            return false;
        }
        m_blocks.append(m_input.mid(pos, lo));
        pos += lo;
    }
    return true;
}

bool Pdf417Encoder::render(const QByteArray& chunk, int index, int count, QByteArray* bmp, Fit* used) const
{
    const Fit f = fit(chunk, index, count);
    if (!f.ok) {
        m_error = QStringLiteral("block %1 does not fit").arg(index);
        return false;
    }
    Symbol s(ZBarcode_Create());
    if (!s) return false;
    s->symbology = BARCODE_PDF417;
    s->input_mode = DATA_MODE;
    s->option_1 = f.eccLevel;
    s->option_2 = m_columns;
    s->option_3 = m_rows;
    if (count >= 2) {
        s->structapp.index = index;
        s->structapp.count = count;
        const QByteArray id = fileId().toLatin1();
        std::memcpy(s->structapp.id, id.constData(), size_t(id.size()));
    }
    s->scale = 1.0f;  // two pixels a module, six a row
    s->whitespace_width = kQuietZone;
    s->whitespace_height = kQuietZone;
    int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(chunk.constData()), int(chunk.size()));
    if (rc < ZINT_ERROR) rc = ZBarcode_Buffer(s.get(), 0);
    if (rc >= ZINT_ERROR || !s->bitmap) {
        m_error = QString::fromLatin1(s->errtxt);
        return false;
    }
    // Two colours in an 8-bit image: small files that every reader takes.
    QImage image(s->bitmap_width, s->bitmap_height, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < s->bitmap_height; ++y) {
        uchar* line = image.scanLine(y);
        const unsigned char* rgb = s->bitmap + size_t(y) * size_t(s->bitmap_width) * 3;
        for (int x = 0; x < s->bitmap_width; ++x) line[x] = rgb[x * 3] < 128 ? 0 : 1;
    }
    QBuffer buffer(bmp);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) return false;
    *used = f;
    return true;
}

int Pdf417Encoder::encode()
{
    if (!m_split && !split()) return -1;
    if (m_blocks.isEmpty()) return -1;
    if (m_position >= m_blocks.size()) return 0;
    const int index = m_position + 1;
    QByteArray bmp;
    Fit used;
    if (!render(m_blocks.at(m_position), index, int(m_blocks.size()), &bmp, &used)) return -1;
    m_lastImage = bmp;
    m_lastRows = used.rows;
    m_lastColumns = used.columns;
    m_position = index;
    return index;
}

bool Pdf417Encoder::makeImage(const QString& path) const
{
    if (m_lastImage.isEmpty()) return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(m_lastImage) == m_lastImage.size() && file.flush();
}

} // namespace platform
