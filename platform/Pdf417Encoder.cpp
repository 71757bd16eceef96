#include "platform/Pdf417Encoder.h"
#include "platform/FileWriting.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSet>
#include <array>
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

// --- One symbol carrying the Macro PDF417 control block -------------------
// zint writes the control block only for sequences of two symbols or more
// (it refuses a count of 1), yet a run always carries it, so a one-block
// run is laid out here: its codewords (byte compaction, the control block
// "1 of 1", Reed-Solomon error correction over GF(929)) drawn with the
// codeword patterns of zint's own symbols.

constexpr int kModulus = 929;
constexpr int kMaxCodewords = 928;

// Error-correction codewords of the data for a level.
QList<int> errorCorrection(const QList<int>& data, int level)
{
    const int k = eccCodewords(level);
    // Generator (x - 3)(x - 3^2)...(x - 3^k); coefficient of x^j at j.
    QList<int> g{1};
    int root = 1;
    for (int i = 1; i <= k; ++i) {
        root = root * 3 % kModulus;
        QList<int> next(g.size() + 1, 0);
        for (qsizetype j = 0; j < g.size(); ++j) {
            next[j + 1] = (next[j + 1] + g[j]) % kModulus;
            next[j] = (next[j] + kModulus - g[j] * root % kModulus) % kModulus;
        }
        g = next;
    }
    QList<int> e(k, 0);
    for (const int d : data) {
        const int t = (d + e[k - 1]) % kModulus;
        for (int j = k - 1; j >= 1; --j) e[j] = (e[j - 1] + kModulus - t * g[j] % kModulus) % kModulus;
        e[0] = (kModulus - t * g[0] % kModulus) % kModulus;
    }
    QList<int> out;
    for (int j = k - 1; j >= 0; --j) out << (e[j] == 0 ? 0 : kModulus - e[j]);
    return out;
}

// Bytes in byte compaction: 924 and five codewords for every six bytes
// when their count is a multiple of six, else 901 and one codeword for each
// byte after the last whole group.
QList<int> byteCompaction(const QByteArray& bytes)
{
    QList<int> out{bytes.size() % 6 == 0 ? 924 : 901};
    qsizetype i = 0;
    for (; i + 6 <= bytes.size(); i += 6) {
        quint64 v = 0;
        for (int b = 0; b < 6; ++b) v = (v << 8) | uchar(bytes[i + b]);
        int group[5];
        for (int c = 4; c >= 0; --c) {
            group[c] = int(v % 900);
            v /= 900;
        }
        for (const int c : group) out << c;
    }
    for (; i < bytes.size(); ++i) out << uchar(bytes[i]);
    return out;
}

// The row indicator codewords of row i (from 0).
int leftIndicator(int i, int rows, int columns, int level)
{
    const int base = 30 * (i / 3);
    switch (i % 3) {
    case 0: return base + (rows - 1) / 3;
    case 1: return base + level * 3 + (rows - 1) % 3;
    default: return base + columns - 1;
    }
}

int rightIndicator(int i, int rows, int columns, int level)
{
    const int base = 30 * (i / 3);
    switch (i % 3) {
    case 0: return base + columns - 1;
    case 1: return base + (rows - 1) / 3;
    default: return base + level * 3 + (rows - 1) % 3;
    }
}

// The 17-module pattern of every codeword in each of the three row
// clusters (bit 16 the leftmost module, set for a bar).
struct PatternTable {
    std::array<std::array<quint32, kModulus>, 3> bits{};
    bool complete = false;
};

quint32 modulesAt(const zint_symbol& s, int row, int x, int n)
{
    quint32 v = 0;
    for (int m = 0; m < n; ++m)
        v = (v << 1) | ((s.encoded_data[row][(x + m) >> 3] >> ((x + m) & 7)) & 1);
    return v;
}

// Learned from symbols zint draws of data whose codewords are known here:
// every position then shows the pattern of a known codeword. A pattern
// seen for two codewords, or a codeword seen with two patterns, means the
// codewords computed here are not zint's, and the table is refused.
PatternTable learnPatterns()
{
    PatternTable t;
    std::array<std::array<bool, kModulus>, 3> known{};
    int missing = 3 * kModulus;
    quint64 seed = 417;
    const auto nextByte = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return char(0x80 | ((seed >> 33) & 0x7f));  // never text: byte compaction throughout
    };
    const auto learn = [&](int cluster, int value, quint32 bits) {
        if (!known[cluster][value]) {
            known[cluster][value] = true;
            t.bits[cluster][value] = bits;
            --missing;
            return true;
        }
        return t.bits[cluster][value] == bits;
    };
    for (int attempt = 0; attempt < 400 && missing > 0; ++attempt) {
        const int rows = 90;
        const int columns = 10;
        const int level = attempt % 2 == 0 ? 8 : 3;
        const int dataCodewords = rows * columns - eccCodewords(level);
        const int groups = (dataCodewords - 2) / 5;
        QByteArray bytes;
        for (int i = 0; i < groups * 6; ++i) bytes.append(nextByte());
        QList<int> cw{0};
        cw << byteCompaction(bytes);
        while (cw.size() < dataCodewords) cw << 900;
        cw[0] = int(cw.size());
        const QList<int> all = cw + errorCorrection(cw, level);

        Symbol s(ZBarcode_Create());
        if (!s) return t;
        s->symbology = BARCODE_PDF417;
        s->input_mode = DATA_MODE;
        s->option_1 = level;
        s->option_2 = columns;
        s->option_3 = rows;
        if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()))
                >= ZINT_ERROR
            || s->rows != rows || columnsOfWidth(s->width) != columns)
            return t;
        for (int i = 0; i < rows; ++i) {
            const int cluster = i % 3;
            bool ok = learn(cluster, leftIndicator(i, rows, columns, level), modulesAt(*s, i, 17, 17));
            for (int j = 0; ok && j < columns; ++j)
                ok = learn(cluster, all[i * columns + j], modulesAt(*s, i, 34 + 17 * j, 17));
            ok = ok && learn(cluster, rightIndicator(i, rows, columns, level), modulesAt(*s, i, 34 + 17 * columns, 17));
            if (!ok) return t;
        }
    }
    // Every pattern once in each cluster.
    for (const auto& cluster : t.bits) {
        QSet<quint32> distinct(cluster.begin(), cluster.end());
        if (distinct.size() != kModulus) return t;
    }
    t.complete = missing == 0;
    return t;
}

const PatternTable& patterns()
{
    static const PatternTable table = learnPatterns();
    return table;
}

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
        m_fileId.clear();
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
    // One identifier triplet (000-899) for the sequence, from its data.
    m_fileId = QStringLiteral("%1").arg(qChecksum(QByteArrayView(m_input)) % 900, 3, 10, QLatin1Char('0'));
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
    return m_fileId;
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

// The codewords and dimensions of the input as one symbol with the
// control block "1 of 1"; not ok when no symbol of the set rows holds it.
Pdf417Encoder::Fit Pdf417Encoder::fitOneMacro(QList<int>* data) const
{
    Fit result;
    QList<int> cw{0};
    cw << byteCompaction(m_input);
    // Segment index 0 ("1" and five digits in base 900), the file
    // identification, the segment count 1 and the terminator of the last.
    cw << 928 << 111 << 100 << fileId().toInt() << 923 << 1 << 11 << 922;
    const int n = int(cw.size());
    for (int level = 0; level <= 8; ++level) {
        const int k = eccCodewords(level);
        int columns = m_columns;
        if (columns == 0)
            for (columns = 1; columns < 30 && m_rows * columns < n + k; ++columns) {}
        const int total = m_rows * columns;
        if (total < n + k || total > kMaxCodewords) continue;
        if (k * 100 < m_eccPercent * total) continue;
        result.ok = true;
        result.eccLevel = level;
        result.rows = m_rows;
        result.columns = columns;
        break;
    }
    if (result.ok && data) *data = cw;
    return result;
}

bool Pdf417Encoder::renderOneMacro(QByteArray* bmp, Fit* used) const
{
    QList<int> cw;
    const Fit f = fitOneMacro(&cw);
    const PatternTable& table = patterns();
    if (!f.ok || !table.complete) {
        m_error = QStringLiteral("block 1 does not fit");
        return false;
    }
    // Pads go before the control block, which ends the data.
    const int k = eccCodewords(f.eccLevel);
    const int dataCodewords = f.rows * f.columns - k;
    const QList<int> block = cw.mid(cw.indexOf(928));
    cw = cw.first(cw.indexOf(928));
    while (cw.size() + block.size() < dataCodewords) cw << 900;
    cw << block;
    cw[0] = int(cw.size());
    const QList<int> all = cw + errorCorrection(cw, f.eccLevel);

    const int width = 69 + 17 * f.columns;
    const int scale = 2;  // pixels a module; a row is three modules tall
    QImage image((width + 2 * kQuietZone) * scale, (f.rows * 3 + 2 * kQuietZone) * scale, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(1);
    for (int i = 0; i < f.rows; ++i) {
        const int cluster = i % 3;
        QList<QPair<quint32, int>> parts{{0x1FEA8, 17}};
        parts.append({table.bits[cluster][leftIndicator(i, f.rows, f.columns, f.eccLevel)], 17});
        for (int j = 0; j < f.columns; ++j) parts.append({table.bits[cluster][all[i * f.columns + j]], 17});
        parts.append({table.bits[cluster][rightIndicator(i, f.rows, f.columns, f.eccLevel)], 17});
        parts.append({0x3FA29, 18});
        int x = kQuietZone;
        for (const auto& [bits, n] : parts) {
            for (int m = n - 1; m >= 0; --m, ++x) {
                if (!((bits >> m) & 1)) continue;
                for (int py = 0; py < 3 * scale; ++py)
                    for (int px = 0; px < scale; ++px)
                        image.setPixel(x * scale + px, (kQuietZone + i * 3) * scale + py, 0);
            }
        }
    }
    QBuffer buffer(bmp);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) return false;
    *used = f;
    return true;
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
    // With Macro on, one block too carries the control block.
    if (m_macro ? fitOneMacro(nullptr).ok : fit(m_input, 0, 0).ok) {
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
        if (m_blockLimit > 0 && m_blocks.size() > m_blockLimit) return true;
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
    const bool one = m_macro && m_blocks.size() == 1;
    if (one ? !renderOneMacro(&bmp, &used) : !render(m_blocks.at(m_position), index, int(m_blocks.size()), &bmp, &used))
        return -1;
    m_lastImage = bmp;
    m_lastRows = used.rows;
    m_lastColumns = used.columns;
    m_position = index;
    return index;
}

bool Pdf417Encoder::makeImage(const QString& path) const
{
    if (m_lastImage.isEmpty()) return false;
    return writeFileReplacing(path, m_lastImage);
}

} // namespace platform
