#pragma once
// The PDF417 encoder library, over zint: symbols of a given number of rows,
// columns chosen by the encoder or given, error correction as a
// percentage, and Macro PDF417 (the data of one input spread over as many
// symbols, "blocks", as it needs, each carrying its position in the
// sequence, also a single block: "1 of 1"). Each block becomes one bitmap
// file (BMP).
//
// Use: set the dimensions, name the input file, then encode() block after
// block; after each block encoded, makeImage() writes its bitmap.

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

class Pdf417Encoder {
public:
    // Dimension types: rows and columns as given by setRowCol.
    static constexpr int kDimRowsColumns = 0;

    // False (and the setting unchanged) for values the encoder cannot use.
    bool setDimType(int type);
    // rows 3 to 90; columns 1 to 30, or 0 for the encoder's choice. With
    // Macro PDF417 every block has exactly the given rows.
    bool setRowCol(int rows, int columns);
    // The share of the symbol's codewords given to error correction: the
    // smallest PDF417 level whose codewords reach it. 1 to 90.
    bool setEccPercent(int percent);
    // Macro PDF417 on: the input may span several blocks.
    void enableMacro(bool on = true) { m_macro = on; }

    // The input: the bytes of a file. False when it cannot be read. Resets
    // the encoding position.
    bool setInputFile(const QString& path);
    void setInputData(const QByteArray& data);

    // Encodes the next block: its number (1, 2, ...) when one more block was
    // encoded, 0 when every block has been, a negative value on failure
    // (no input, data that no block of these dimensions can hold).
    int encode();
    // The number of blocks the input needs (after a first encode()); 0
    // before, or when it cannot be encoded.
    int blockCount() const { return int(m_blocks.size()); }
    // A caller that refuses more than n blocks: the split stops once the
    // data need more, and blockCount is then n + 1 (0: no limit). Such a
    // split is only a count; its blocks are not to be encoded.
    void setBlockLimit(int n)
    {
        m_blockLimit = n;
        m_split = false;
    }
    // Writes the bitmap of the block last encoded. False when there is none
    // or the file cannot be written.
    bool makeImage(const QString& path) const;
    // Forgets the encoding position and the blocks (not the input).
    void abort();

    // The last failure's text, for logs.
    QString errorText() const { return m_error; }

    // Dimensions of the block last encoded (for tests and logs).
    int lastRows() const { return m_lastRows; }
    int lastColumns() const { return m_lastColumns; }

private:
    struct Fit {
        bool ok = false;
        int eccLevel = 0;
        int rows = 0;
        int columns = 0;
    };
    bool split();
    Fit fit(const QByteArray& chunk, int index, int count) const;
    bool render(const QByteArray& chunk, int index, int count, QByteArray* bmp, Fit* used) const;
    // The whole input as one symbol with the control block "1 of 1".
    Fit fitOneMacro(QList<int>* codewords) const;
    bool renderOneMacro(QByteArray* bmp, Fit* used) const;
    QString fileId() const;

    int m_rows = 0;
    int m_columns = 0;
    int m_eccPercent = 10;
    bool m_macro = false;
    bool m_hasInput = false;
    QByteArray m_input;
    // The input's identifier, taken once: fitting the blocks asks for it
    // at every try.
    QString m_fileId;
    QList<QByteArray> m_blocks;
    bool m_split = false;
    int m_blockLimit = 0;
    int m_position = 0;
    QByteArray m_lastImage;
    int m_lastRows = 0;
    int m_lastColumns = 0;
    mutable QString m_error;
};

} // namespace platform
