#include "platform/DclCompression.h"

#include "platform/BusyWait.h"

#include <QBuffer>
#include <cstddef>
#include <cstring>
#include <memory>

// StormLib exports the library's two routines but its public header does not
// declare them; these are the library's documented interfaces.
extern "C" {
unsigned int implode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                     void (*write_buf)(char* buf, unsigned int* size, void* param), char* work_buf,
                     void* param, unsigned int* type, unsigned int* dsize);
unsigned int explode(unsigned int (*read_buf)(char* buf, unsigned int* size, void* param),
                     void (*write_buf)(char* buf, unsigned int* size, void* param), char* work_buf,
                     void* param);
}

namespace platform::dcl {

namespace {

// The library asks for 36312 bytes to compress and 12596 to expand (its
// work structures; a little more where pointers are 64 bits wide). The
// buffers are allocated with room to spare and suitably aligned.
constexpr std::size_t kWorkBufferSize = 64 * 1024;

struct Streams {
    QIODevice* in = nullptr;
    QIODevice* out = nullptr;
    bool failed = false;
    bool first = true;
};

unsigned int readBuffer(char* buf, unsigned int* size, void* param)
{
    auto* s = static_cast<Streams*>(param);
    if (s->failed) return 0;
    // A long file's windows stay painted while a busy wait is on.
    BusyWait::step();
    const qint64 got = s->in->read(buf, qint64(*size));
    if (got < 0) {
        s->failed = true;
        return 0;
    }
    unsigned int n = static_cast<unsigned int>(got);
    // The expander refuses a first read of 4 bytes or less, though the
    // smallest streams (an empty file compressed) are that short; the bytes
    // after a stream's end mark are never read, so zeros pad it.
    if (s->first && n <= 4 && *size > 4) {
        std::memset(buf + n, 0, 5 - n);
        n = 5;
    }
    s->first = false;
    return n;
}

void writeBuffer(char* buf, unsigned int* size, void* param)
{
    auto* s = static_cast<Streams*>(param);
    if (s->failed || *size == 0) return;
    if (s->out->write(buf, qint64(*size)) != qint64(*size)) s->failed = true;
}

std::unique_ptr<std::max_align_t[]> workBuffer()
{
    const std::size_t n = (kWorkBufferSize + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    auto buffer = std::make_unique<std::max_align_t[]>(n);
    std::memset(buffer.get(), 0, n * sizeof(std::max_align_t));
    return buffer;
}

} // namespace

int implode(QIODevice& in, QIODevice& out, unsigned type, unsigned dictionarySize)
{
    if (!in.isReadable() || !out.isWritable()) return kDeviceError;
    if (type != kTypeBinary && type != kTypeAscii) return kInvalidType;
    if (dictionarySize != 1024 && dictionarySize != 2048 && dictionarySize != 4096)
        return kInvalidDictionarySize;
    Streams s{&in, &out};
    s.first = false;  // the padding is for the expander only
    auto work = workBuffer();
    unsigned int t = type;
    unsigned int d = dictionarySize;
    const unsigned int rc = ::implode(readBuffer, writeBuffer, reinterpret_cast<char*>(work.get()), &s, &t, &d);
    if (rc != 0) return int(rc);
    return s.failed ? kDeviceError : kOk;
}

int explode(QIODevice& in, QIODevice& out)
{
    if (!in.isReadable() || !out.isWritable()) return kDeviceError;
    Streams s{&in, &out};
    auto work = workBuffer();
    const unsigned int rc = ::explode(readBuffer, writeBuffer, reinterpret_cast<char*>(work.get()), &s);
    if (rc != 0) return int(rc);
    return s.failed ? kDeviceError : kOk;
}

int implode(const QByteArray& in, QByteArray& out, unsigned type, unsigned dictionarySize)
{
    QByteArray source = in;
    QBuffer reader(&source);
    reader.open(QIODevice::ReadOnly);
    out.clear();
    QBuffer writer(&out);
    writer.open(QIODevice::WriteOnly);
    return implode(reader, writer, type, dictionarySize);
}

int explode(const QByteArray& in, QByteArray& out)
{
    QByteArray source = in;
    QBuffer reader(&source);
    reader.open(QIODevice::ReadOnly);
    out.clear();
    QBuffer writer(&out);
    writer.open(QIODevice::WriteOnly);
    return explode(reader, writer);
}

} // namespace platform::dcl
