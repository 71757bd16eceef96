#include "toolkit/clsCompresorPkware.h"

#include "platform/DclCompression.h"
#include "platform/FileWriting.h"
#include "platform/UiService.h"

#include <QFile>
#include <exception>

namespace toolkit {

namespace {

// What every compressed stream of the system is written with.
constexpr unsigned kDictionarySize = 4096;
constexpr unsigned kCompressionType = 1;

void showFailure(const std::exception& e)
{
    platform::msgBox(QString::fromLocal8Bit(e.what()), platform::MsgButtons::Ok);
}

// A file that takes at most a given number of bytes; a write past it fails.
class LimitedFile : public QIODevice {
public:
    LimitedFile(QFile& file, qint64 limit) : m_file(file), m_left(limit) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        if (len > m_left) return -1;
        const qint64 written = m_file.write(data, len);
        if (written > 0) m_left -= written;
        return written;
    }

private:
    QFile& m_file;
    qint64 m_left;
};

bool extract(const QString& sSource, const QString& sDestiny, qint64 limit)
{
    try {
        QFile source(sSource);
        if (sSource.isEmpty() || !source.open(QIODevice::ReadOnly)) return false;
        platform::ReplacingFile destination(sDestiny);
        if (sDestiny.isEmpty() || !destination.open(QIODevice::WriteOnly)) return false;
        int rc = 0;
        if (limit < 0) {
            rc = platform::dcl::explode(source, destination);
        } else {
            LimitedFile limited(destination, limit);
            rc = platform::dcl::explode(source, limited);
        }
        // What was unpacked is put in place even when the data ended early,
        // as the caller reads the result from the return code.
        const bool placed = destination.commit();
        return qint16(rc) == 0 && placed;
    } catch (const std::exception& e) {
        showFailure(e);
        return false;
    }
}

} // namespace

bool clsCompresorPkware::bPKWExtract(const QString& sSource, const QString& sDestiny)
{
    return extract(sSource, sDestiny, -1);
}

bool clsCompresorPkware::bPKWExtract(const QString& sSource, const QString& sDestiny, qint64 lngMaximo)
{
    return extract(sSource, sDestiny, qMax<qint64>(lngMaximo, 0));
}

bool clsCompresorPkware::bPKWCompress(const QString& sSource, const QString& sDestiny)
{
    try {
        // The destination is created first, then the source opened.
        platform::ReplacingFile destination(sDestiny);
        const bool destinationOk = !sDestiny.isEmpty() && destination.open(QIODevice::WriteOnly);
        QFile source(sSource);
        const bool sourceOk = !sSource.isEmpty() && source.open(QIODevice::ReadOnly);
        bool ok = false;
        if (destinationOk && sourceOk)
            ok = qint16(platform::dcl::implode(source, destination, kCompressionType, kDictionarySize)) == 0;
        if (destinationOk && !destination.commit()) ok = false;
        if (sourceOk) source.close();
        return ok;
    } catch (const std::exception& e) {
        showFailure(e);
        return false;
    }
}

} // namespace toolkit
