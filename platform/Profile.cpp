#include "platform/Profile.h"
#include "platform/TextLanguage.h"

#include "platform/FileWriting.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <memory>

namespace platform::profile {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// One line of the file as it stands, with its own line end ("" for a last
// line without one), so that a rewrite gives back every untouched byte.
struct Line {
    QString text;
    QString end;
};

enum class Kind { Other, Section, Key };

// What a line means: a section header, a key (a line with "=") or anything
// else (blank, comment, stray text), which the reader passes over.
struct Meaning {
    Kind kind = Kind::Other;
    QString name;          // section or key name, without blanks around it
    QString value;         // key value, without blanks around it
    qsizetype nameEnd = 0; // key lines: where the key name ends in the line
};

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimBlanks(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlank(s.at(b))) ++b;
    while (e > b && isBlank(s.at(e - 1))) --e;
    return s.mid(b, e - b);
}

QString trimTrailingBlanks(const QString& s)
{
    qsizetype e = s.size();
    while (e > 0 && isBlank(s.at(e - 1))) --e;
    return s.left(e);
}

bool sameName(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

Meaning parse(const QString& line)
{
    Meaning m;
    qsizetype start = 0;
    while (start < line.size() && isBlank(line.at(start))) ++start;
    if (start == line.size() || line.at(start) == u';') return m;

    if (line.at(start) == u'[') {
        const qsizetype close = line.lastIndexOf(u']');
        if (close > start) {
            m.kind = Kind::Section;
            m.name = trimBlanks(line.mid(start + 1, close - start - 1));
        }
        return m;
    }

    const qsizetype eq = line.indexOf(u'=', start);
    if (eq < 0) return m;
    m.kind = Kind::Key;
    m.name = trimBlanks(line.mid(start, eq - start));
    m.nameEnd = start + m.name.size();
    m.value = trimBlanks(line.mid(eq + 1));
    return m;
}

enum class Load { Ok, Missing, Failed };

Load load(const QString& path, QList<Line>& lines, QByteArray& original)
{
    lines.clear();
    QFile file(path);
    if (!file.exists()) return Load::Missing;
    if (!file.open(QIODevice::ReadOnly)) return Load::Failed;
    original = file.readAll();
    if (file.error() != QFileDevice::NoError) return Load::Failed;

    const QString text = decode(original, CodePage::Ansi1252);
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        const qsizetype endLength = (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ? 2 : 1;
        lines.append({text.mid(start, i - start), text.mid(i, endLength)});
        i += endLength - 1;
        start = i + 1;
    }
    if (start < n) lines.append({text.mid(start), QString()});
    return Load::Ok;
}

// The ranges [header, end) of every section called name, in file order.
struct Range {
    qsizetype header;
    qsizetype end;
};

// A file's lines in memory, with the bytes they were read from.
struct Doc {
    QList<Line> lines;
    QByteArray original;
    Load loaded = Load::Missing;
    bool changed = false;
    // The sections' ranges by case-folded name, built by the first read
    // after a change: a load of thousands of keys then looks each one up in
    // its own section instead of scanning the whole file again.
    QHash<QString, QList<Range>> index;
    bool indexed = false;
};

QHash<QString, Doc*>& batches()
{
    static QHash<QString, Doc*> open;
    return open;
}

QMutex& batchMutex()
{
    static QMutex m;
    return m;
}

Doc* batchFor(const QString& path)
{
    QMutexLocker lock(&batchMutex());
    return batches().value(QFileInfo(path).absoluteFilePath(), nullptr);
}

// Writes the lines back unless nothing changed; the file is replaced through
// a temporary file in the same folder, so a crash never leaves half of it.
bool save(const QString& path, const QList<Line>& lines, const QByteArray& original, bool existed)
{
    QString text;
    for (const Line& line : lines) text += line.text + line.end;
    const QByteArray bytes = encode(text, CodePage::Ansi1252);
    if (existed && bytes == original) return true;

    return writeFileReplacing(path, bytes);
}

// Cheap test before a full parse: only a line whose first non-blank
// character is "[" can open a section.
bool mayBeSection(const QString& line)
{
    for (QChar c : line) {
        if (!isBlank(c)) return c == u'[';
    }
    return false;
}

QList<Range> sectionRanges(const QList<Line>& lines, const QString& name)
{
    QList<Range> ranges;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!mayBeSection(lines.at(i).text)) continue;
        const Meaning m = parse(lines.at(i).text);
        if (m.kind != Kind::Section) continue;
        if (!ranges.isEmpty() && ranges.last().end < 0) ranges.last().end = i;
        if (sameName(m.name, name)) ranges.append({i, -1});
    }
    if (!ranges.isEmpty() && ranges.last().end < 0) ranges.last().end = lines.size();
    return ranges;
}

// A name or value that would change the shape of the file (a line end, or a
// key name that reads back as a comment, a section or another key) is refused.
bool safeToWrite(const QString& section, const QString& key, const QString& value)
{
    if (section.isEmpty() || key.isEmpty()) return false;
    for (const QString* s : {&section, &key, &value}) {
        if (s->contains(u'\r') || s->contains(u'\n')) return false;
    }
    return !key.contains(u'=') && !key.startsWith(u';') && !key.startsWith(u'[');
}

// Gives the line before position a line end, so a line put there does not
// join it.
void endLineBefore(QList<Line>& lines, qsizetype position)
{
    if (position > 0 && lines[position - 1].end.isEmpty()) lines[position - 1].end = kCrLf;
}

// Runs an edit on the file's lines: on the batch's copy when one holds the
// file, otherwise on a fresh read that is saved at once.
template <typename Edit>
bool editDoc(const QString& path, Edit edit)
{
    if (Doc* held = batchFor(path)) {
        if (held->loaded == Load::Failed) return false;
        if (edit(*held)) {
            held->changed = true;
            held->indexed = false;
        }
        return true;
    }
    Doc doc;
    doc.loaded = load(path, doc.lines, doc.original);
    if (doc.loaded == Load::Failed) return false;
    if (!edit(doc)) return true;
    return save(path, doc.lines, doc.original, doc.loaded == Load::Ok);
}

// The ranges of the sections called name in a held file, through its index.
QList<Range> indexedRanges(Doc& doc, const QString& name)
{
    if (!doc.indexed) {
        doc.index.clear();
        QList<Range>* open = nullptr;
        for (qsizetype i = 0; i < doc.lines.size(); ++i) {
            if (!mayBeSection(doc.lines.at(i).text)) continue;
            const Meaning m = parse(doc.lines.at(i).text);
            if (m.kind != Kind::Section) continue;
            if (open) open->last().end = i;
            open = &doc.index[m.name.toCaseFolded()];
            open->append({i, -1});
        }
        if (open) open->last().end = doc.lines.size();
        doc.indexed = true;
    }
    return doc.index.value(name.toCaseFolded());
}

// Reads the file's lines: the batch's copy when one holds the file.
Load readDoc(const QString& path, QList<Line>& lines)
{
    if (Doc* held = batchFor(path)) {
        lines = held->lines;
        return held->loaded;
    }
    QByteArray original;
    return load(path, lines, original);
}

} // namespace

Batch::Batch(const QString& path) : m_path(QFileInfo(path).absoluteFilePath())
{
    QMutexLocker lock(&batchMutex());
    if (batches().contains(m_path)) return;  // an outer batch already holds it
    auto doc = std::make_unique<Doc>();
    doc->loaded = load(m_path, doc->lines, doc->original);
    batches().insert(m_path, doc.get());
    m_doc = doc.release();
}

Batch::~Batch()
{
    commit();
}

bool Batch::commit()
{
    if (!m_doc) return !m_failed;
    Doc* doc = static_cast<Doc*>(m_doc);
    {
        QMutexLocker lock(&batchMutex());
        batches().remove(m_path);
    }
    bool ok = doc->loaded != Load::Failed;
    if (ok && doc->changed) ok = save(m_path, doc->lines, doc->original, doc->loaded == Load::Ok);
    delete doc;
    m_doc = nullptr;
    m_failed = !ok;
    return ok;
}

QString readString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    QString result = trimTrailingBlanks(defaultValue);

    const QString wantedSection = trimBlanks(section);
    const QString wantedKey = trimBlanks(key);
    QList<Line> lines;
    QList<Range> ranges;
    bool readable = false;
    if (!wantedSection.isEmpty() && !wantedKey.isEmpty()) {
        if (Doc* held = batchFor(path)) {
            readable = held->loaded == Load::Ok;
            if (readable) {
                lines = held->lines;
                ranges = indexedRanges(*held, wantedSection);
            }
        } else {
            QByteArray original;
            readable = load(path, lines, original) == Load::Ok;
            if (readable) ranges = sectionRanges(lines, wantedSection);
        }
    }
    if (readable) {
        bool found = false;
        for (const Range& r : ranges) {
            for (qsizetype i = r.header + 1; i < r.end && !found; ++i) {
                const Meaning m = parse(lines.at(i).text);
                if (m.kind != Kind::Key || !sameName(m.name, wantedKey)) continue;
                result = m.value;
                found = true;
            }
            if (found) break;
        }
        if (found && result.size() >= 2 && (result.front() == u'"' || result.front() == u'\'')
            && result.back() == result.front()) {
            result = result.mid(1, result.size() - 2);
        }
    }
    return result;
}

bool writeString(const QString& path, const QString& section, const QString& key,
                 const QString& value)
{
    const QString wantedSection = trimBlanks(section);
    const QString wantedKey = trimBlanks(key);
    if (!safeToWrite(wantedSection, wantedKey, value)) return false;
    const QString refused =
        unrepresentableMessage(textIn(QStringLiteral("la clave '%1' de la sección '%2'"), QStringLiteral("'%2' ataleko '%1' gakoa")).arg(wantedKey, wantedSection),
                               wantedSection + wantedKey + value, CodePage::Ansi1252);
    if (!refused.isEmpty()) {
        msgBox(refused, MsgButtons::Ok, MsgIcon::Exclamation);
        return false;
    }

    return editDoc(path, [&](Doc& doc) {
        QList<Line>& lines = doc.lines;
        const QList<Range> ranges = sectionRanges(lines, wantedSection);
        for (const Range& r : ranges) {
            for (qsizetype i = r.header + 1; i < r.end; ++i) {
                const Meaning m = parse(lines.at(i).text);
                if (m.kind != Kind::Key || !sameName(m.name, wantedKey)) continue;
                // Keep the line's indentation and the key as spelled in the file.
                const QString text = lines.at(i).text.left(m.nameEnd) + u'=' + value;
                if (text == lines.at(i).text) return false;
                lines[i].text = text;
                return true;
            }
        }

        const Line keyLine {wantedKey + u'=' + value, kCrLf};
        if (!ranges.isEmpty()) {
            // After the section's last line that is not blank, so blank lines
            // before the next section stay where they are.
            const Range& r = ranges.first();
            qsizetype at = r.header + 1;
            for (qsizetype i = r.header + 1; i < r.end; ++i) {
                if (!trimBlanks(lines.at(i).text).isEmpty()) at = i + 1;
            }
            endLineBefore(lines, at);
            lines.insert(at, keyLine);
        } else {
            endLineBefore(lines, lines.size());
            if (!lines.isEmpty() && !trimBlanks(lines.last().text).isEmpty()) lines.append({QString(), kCrLf});
            lines.append({u'[' + wantedSection + u']', kCrLf});
            lines.append(keyLine);
        }
        return true;
    });
}

bool deleteKey(const QString& path, const QString& section, const QString& key)
{
    const QString wantedSection = trimBlanks(section);
    const QString wantedKey = trimBlanks(key);
    return editDoc(path, [&](Doc& doc) {
        bool removed = false;
        const QList<Range> ranges = sectionRanges(doc.lines, wantedSection);
        // From the end, so the ranges found stay valid while lines go.
        for (auto r = ranges.crbegin(); r != ranges.crend(); ++r) {
            for (qsizetype i = r->end - 1; i > r->header; --i) {
                const Meaning m = parse(doc.lines.at(i).text);
                if (m.kind == Kind::Key && sameName(m.name, wantedKey)) {
                    doc.lines.removeAt(i);
                    removed = true;
                }
            }
        }
        return removed;
    });
}

bool deleteSection(const QString& path, const QString& section)
{
    const QString wantedSection = trimBlanks(section);
    return editDoc(path, [&](Doc& doc) {
        const QList<Range> ranges = sectionRanges(doc.lines, wantedSection);
        for (auto r = ranges.crbegin(); r != ranges.crend(); ++r)
            doc.lines.remove(r->header, r->end - r->header);
        return !ranges.isEmpty();
    });
}

QStringList keys(const QString& path, const QString& section)
{
    QStringList names;
    QList<Line> lines;
    if (readDoc(path, lines) != Load::Ok) return names;

    QSet<QString> seen;
    for (const Range& r : sectionRanges(lines, trimBlanks(section))) {
        for (qsizetype i = r.header + 1; i < r.end; ++i) {
            const Meaning m = parse(lines.at(i).text);
            if (m.kind != Kind::Key || m.name.isEmpty()) continue;
            if (!seen.contains(m.name.toCaseFolded())) {
                seen.insert(m.name.toCaseFolded());
                names << m.name;
            }
        }
    }
    return names;
}

QStringList sections(const QString& path)
{
    QStringList names;
    QList<Line> lines;
    if (readDoc(path, lines) != Load::Ok) return names;

    QSet<QString> seen;
    for (const Line& line : lines) {
        const Meaning m = parse(line.text);
        if (m.kind != Kind::Section || m.name.isEmpty()) continue;
        if (!seen.contains(m.name.toCaseFolded())) {
            seen.insert(m.name.toCaseFolded());
            names << m.name;
        }
    }
    return names;
}

} // namespace platform::profile
