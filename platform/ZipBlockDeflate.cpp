#include "platform/ZipBlockDeflate.h"

#include "platform/StopPoint.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <memory>
#include <mutex>
#include <sched.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace platform::zip {

namespace {

// Deflate's window: each block is primed with this much of what precedes
// it, so it finds the same matches across its start as one stream would.
constexpr qint64 kWindow = 32 * 1024;

// Reads exactly length bytes at offset; false on an error or an end
// before them (the file shrank).
bool readAt(int fd, char* into, qint64 length, qint64 offset)
{
    while (length > 0) {
        const ssize_t n = ::pread(fd, into, size_t(length), off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        into += n;
        length -= n;
        offset += n;
    }
    return true;
}

// One thread's deflate of one block after another: the block, primed with
// the bytes before it, as a raw deflate run that ends on a byte boundary,
// or that ends the stream when it is the last.
class Deflater {
public:
    virtual ~Deflater() = default;
    // Into out (grown as needed), the run's length in *written; false on a
    // fault.
    virtual bool run(const unsigned char* primer, size_t primerLength, const unsigned char* in, size_t length,
                     bool last, std::vector<unsigned char>& out, size_t* written) = 0;
};

// zlib at the level asked.
class ZlibDeflater final : public Deflater {
public:
    explicit ZlibDeflater(int level)
    {
        m_ready = deflateInit2(&m_z, level, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~ZlibDeflater() override
    {
        if (m_ready) deflateEnd(&m_z);
    }
    bool ready() const { return m_ready; }

    bool run(const unsigned char* primer, size_t primerLength, const unsigned char* in, size_t length, bool last,
             std::vector<unsigned char>& out, size_t* written) override
    {
        out.resize(deflateBound(&m_z, uLong(length)) + 16);
        deflateReset(&m_z);
        int status = primerLength > 0 ? deflateSetDictionary(&m_z, primer, uInt(primerLength)) : Z_OK;
        m_z.next_in = const_cast<Bytef*>(in);
        m_z.avail_in = uInt(length);
        m_z.next_out = out.data();
        m_z.avail_out = uInt(out.size());
        while (status == Z_OK || status == Z_BUF_ERROR) {
            status = deflate(&m_z, last ? Z_FINISH : Z_SYNC_FLUSH);
            if (last ? status == Z_STREAM_END
                     : (status != Z_STREAM_ERROR && m_z.avail_in == 0 && m_z.avail_out > 0)) {
                *written = out.size() - m_z.avail_out;
                return true;
            }
            if (m_z.avail_out > 0) break;  // no progress with room left: a fault
            const size_t used = out.size();
            out.resize(used * 2);
            m_z.next_out = out.data() + used;
            m_z.avail_out = uInt(out.size() - used);
        }
        return false;
    }

private:
    z_stream m_z{};
    bool m_ready = false;
};

// ISA-L's igzip at its level 2: six to eight times zlib's fastest level on
// one core, for an archive of a user database less than 1 % larger.
class IsalDeflater final : public Deflater {
public:
    IsalDeflater() : m_levelBuffer(ISAL_DEF_LVL2_DEFAULT) { isal_deflate_init(&m_s); }

    bool run(const unsigned char* primer, size_t primerLength, const unsigned char* in, size_t length, bool last,
             std::vector<unsigned char>& out, size_t* written) override
    {
        isal_deflate_reset(&m_s);
        m_s.level = 2;
        m_s.level_buf = m_levelBuffer.data();
        m_s.level_buf_size = uint32_t(m_levelBuffer.size());
        m_s.gzip_flag = IGZIP_DEFLATE;
        m_s.flush = last ? NO_FLUSH : SYNC_FLUSH;
        m_s.end_of_stream = last ? 1 : 0;
        if (primerLength > 0
            && isal_deflate_set_dict(&m_s, const_cast<uint8_t*>(primer), uint32_t(primerLength)) != COMP_OK)
            return false;
        m_s.next_in = const_cast<uint8_t*>(in);
        m_s.avail_in = uint32_t(length);
        // Room for data that does not compress (stored blocks) and the
        // run's headers; more if that was not enough.
        out.resize(length + length / 8 + 1024);
        size_t used = 0;
        for (;;) {
            m_s.next_out = out.data() + used;
            m_s.avail_out = uint32_t(out.size() - used);
            const uint32_t inBefore = m_s.avail_in;
            if (isal_deflate(&m_s) != COMP_OK) return false;
            const size_t now = out.size() - m_s.avail_out;
            // Done once all is read and the flush, or the stream's end,
            // written.
            if (m_s.avail_in == 0
                && m_s.internal_state.state == (last ? ZSTATE_END : ZSTATE_NEW_HDR)) {
                *written = now;
                return true;
            }
            if (now == used && m_s.avail_in == inBefore && m_s.avail_out > 64 * 1024) return false;  // stuck
            used = now;
            if (m_s.avail_out < 64 * 1024) out.resize(out.size() * 2);
        }
    }

private:
    isal_zstream m_s{};
    std::vector<uint8_t> m_levelBuffer;
};

} // namespace

class BlockDeflate {
public:
    BlockDeflate(const QString& file, int level, qint64 blockSize)
        : m_file(file), m_level(level), m_blockSize(std::max(blockSize, kWindow))
    {
        zip_error_init(&m_zipError);
    }

    ~BlockDeflate()
    {
        stopWorkers();
        if (m_fd >= 0) ::close(m_fd);
        zip_error_fini(&m_zipError);
    }

    bool open(QString* error)
    {
        m_fd = ::open(QFile::encodeName(m_file).constData(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0 || ::fstat(m_fd, &m_opened) != 0 || !S_ISREG(m_opened.st_mode)) {
            if (error) *error = QStringLiteral("cannot read ") + m_file;
            return false;
        }
        m_size = qint64(m_opened.st_size);
        // An empty file is one block too: the stream's end has to be said.
        m_blocks = std::max<qint64>(1, (m_size + m_blockSize - 1) / m_blockSize);
        return true;
    }

    QString failure() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_failure;
    }

    zip_int64_t command(void* data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            return start() ? 0 : -1;
        case ZIP_SOURCE_READ:
            return read(static_cast<char*>(data), len);
        case ZIP_SOURCE_CLOSE:
            stopWorkers();
            return 0;
        case ZIP_SOURCE_STAT: {
            if (len < sizeof(zip_stat_t)) return fail(ZIP_ER_INVAL);
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
            st->size = zip_uint64_t(m_size);
            st->mtime = m_opened.st_mtime;
            st->comp_method = ZIP_CM_DEFLATE;
            st->encryption_method = ZIP_EM_NONE;
            if (m_finished) {
                st->valid |= ZIP_STAT_CRC | ZIP_STAT_COMP_SIZE;
                st->crc = zip_uint32_t(m_crc);
                st->comp_size = m_compressed;
            }
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
            if (len < sizeof(zip_file_attributes_t)) return fail(ZIP_ER_INVAL);
            auto* a = static_cast<zip_file_attributes_t*>(data);
            // What the library's own deflate says of its output: made by a
            // deflating version, and which kind of deflate (fast, maximum).
            a->valid |= ZIP_FILE_ATTRIBUTES_VERSION_NEEDED | ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS
                        | ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES;
            // The file's mode, as the library's own file source gives it
            // (the low bit: read-only for DOS).
            a->host_system = ZIP_OPSYS_UNIX;
            a->external_file_attributes =
                (zip_uint32_t(m_opened.st_mode) << 16) | ((m_opened.st_mode & S_IWUSR) ? 0u : 1u);
            a->version_needed = 20;
            a->general_purpose_bit_mask = 0x0006;
            a->general_purpose_bit_flags = m_level < 3 ? (2 << 1) : m_level > 7 ? (1 << 1) : 0;
            return sizeof(zip_file_attributes_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&m_zipError, data, len);
        case ZIP_SOURCE_FREE:
            stopWorkers();
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS,
                                                  ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
        default:
            return fail(ZIP_ER_OPNOTSUPP);
        }
    }

private:
    struct Slot {
        qint64 index = -1;
        bool ready = false;
        std::vector<unsigned char> out;
        size_t length = 0;
        uLong crc = 0;
        qint64 dataLength = 0;
    };

    zip_int64_t fail(int code)
    {
        zip_error_set(&m_zipError, code, 0);
        return -1;
    }

    // Called with the lock held; the first reason stays.
    void failLocked(const QString& why)
    {
        if (m_failure.isEmpty()) m_failure = why;
        m_failed = true;
        m_readyCond.notify_all();
        m_workCond.notify_all();
    }

    bool start()
    {
        stopWorkers();
        const int threads = int(std::min<qint64>(blockDeflateThreads(), m_blocks));
        // Two blocks a thread: one being deflated while the last waits to
        // be handed over.
        m_slots = std::vector<Slot>(size_t(2 * threads));
        m_next = 0;
        m_consumed = 0;
        m_offset = 0;
        m_crc = crc32(0, nullptr, 0);
        m_compressed = 0;
        m_finished = false;
        m_stop = false;
        try {
            for (int i = 0; i < threads; ++i) m_workers.emplace_back([this] { guardedWork(); });
        } catch (const std::exception&) {
            // Fewer threads than meant still deflate every block; none at
            // all is a failure.
            if (m_workers.empty()) {
                fail(ZIP_ER_MEMORY);
                return false;
            }
        }
        return true;
    }

    void stopWorkers()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_workCond.notify_all();
        for (std::thread& t : m_workers) t.join();
        m_workers.clear();
    }

    void guardedWork()
    {
        try {
            work();
        } catch (const std::exception&) {
            std::lock_guard<std::mutex> lock(m_mutex);
            failLocked(QStringLiteral("no memory to compress ") + m_file);
        }
    }

    // Deflate's fastest level by ISA-L, any other by zlib.
    std::unique_ptr<Deflater> makeDeflater() const
    {
        if (m_level == 1) return std::make_unique<IsalDeflater>();
        auto z = std::make_unique<ZlibDeflater>(m_level);
        if (!z->ready()) return nullptr;
        return z;
    }

    void work()
    {
        const std::unique_ptr<Deflater> deflater = makeDeflater();
        if (!deflater) {
            std::lock_guard<std::mutex> lock(m_mutex);
            failLocked(QStringLiteral("no memory to compress ") + m_file);
            return;
        }
        std::vector<unsigned char> in(size_t(m_blockSize + kWindow));
        for (;;) {
            qint64 index;
            Slot* slot;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_workCond.wait(lock, [&] {
                    return m_stop || m_failed || m_next >= m_blocks
                           || m_next < m_consumed + qint64(m_slots.size());
                });
                if (m_stop || m_failed || m_next >= m_blocks) break;
                index = m_next++;
                slot = &m_slots[size_t(index % qint64(m_slots.size()))];
            }
            const qint64 begin = index * m_blockSize;
            const qint64 length = std::min(m_blockSize, m_size - begin);
            const qint64 primer = std::min(kWindow, begin);
            if (!readAt(m_fd, reinterpret_cast<char*>(in.data()), primer + length, begin - primer)) {
                std::lock_guard<std::mutex> lock(m_mutex);
                failLocked(QString::fromUtf8("El fichero '%1' cambió o no se pudo leer mientras se comprimía.")
                               .arg(m_file));
                break;
            }
            const bool last = index + 1 == m_blocks;
            // A block that is not the last ends on a byte boundary without
            // ending the stream, so the next one's runs follow it.
            const bool ok = deflater->run(in.data(), size_t(primer), in.data() + primer, size_t(length), last,
                                          slot->out, &slot->length);
            slot->crc = crc32_gzip_refl(0, in.data() + primer, uint64_t(length));
            slot->dataLength = length;
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!ok) {
                failLocked(QStringLiteral("cannot compress ") + m_file);
                break;
            }
            slot->index = index;
            slot->ready = true;
            m_readyCond.notify_all();
        }
    }

    zip_int64_t read(char* data, zip_uint64_t len)
    {
        zip_uint64_t given = 0;
        while (given < len && !m_finished) {
            std::unique_lock<std::mutex> lock(m_mutex);
            Slot& slot = m_slots[size_t(m_consumed % qint64(m_slots.size()))];
            m_readyCond.wait(lock, [&] { return m_failed || (slot.ready && slot.index == m_consumed); });
            if (m_failed) return fail(ZIP_ER_READ);
            lock.unlock();
            const size_t n = size_t(std::min<zip_uint64_t>(len - given, slot.length - m_offset));
            std::memcpy(data + given, slot.out.data() + m_offset, n);
            given += n;
            m_offset += n;
            if (m_offset < slot.length) break;
            m_crc = crc32_combine(m_crc, slot.crc, z_off_t(slot.dataLength));
            m_compressed += slot.length;
            m_offset = 0;
            lock.lock();
            slot.ready = false;
            ++m_consumed;
            m_workCond.notify_all();
            if (m_consumed == 1) {
                lock.unlock();
                // Where a test changes the file while it is read.
                stopPoint("zip_leyendo");
                lock.lock();
            }
            if (m_consumed == m_blocks) {
                // The bytes deflated are the file's only if it is still the
                // one opened, unchanged, at its name.
                const QString why = fileChangedSince(m_file, m_opened, m_fd);
                if (!why.isEmpty()) {
                    failLocked(why);
                    return fail(ZIP_ER_CHANGED);
                }
                m_finished = true;
            }
        }
        return zip_int64_t(given);
    }

    const QString m_file;
    const int m_level;
    const qint64 m_blockSize;
    int m_fd = -1;
    struct stat m_opened {};
    qint64 m_size = 0;
    qint64 m_blocks = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_workCond;   // a slot freed, or stop
    std::condition_variable m_readyCond;  // a block deflated, or a failure
    std::vector<Slot> m_slots;
    std::vector<std::thread> m_workers;
    qint64 m_next = 0;      // the next block a worker takes
    qint64 m_consumed = 0;  // blocks handed over whole
    bool m_stop = false;
    bool m_failed = false;
    QString m_failure;

    // The reader's own (the library's thread).
    size_t m_offset = 0;
    uLong m_crc = 0;
    zip_uint64_t m_compressed = 0;
    bool m_finished = false;
    zip_error_t m_zipError;
};

zip_source_t* blockDeflateSource(zip_t* za, const QString& file, int level, qint64 blockSize,
                                 std::shared_ptr<BlockDeflate>* state, QString* error)
{
    auto deflater = std::make_shared<BlockDeflate>(file, std::clamp(level, 1, 9), blockSize);
    if (!deflater->open(error)) return nullptr;
    // The library frees the source with FREE, the last command it gives.
    auto* held = new std::shared_ptr<BlockDeflate>(deflater);
    zip_source_t* source = zip_source_function(
        za,
        [](void* ud, void* data, zip_uint64_t len, zip_source_cmd_t cmd) -> zip_int64_t {
            auto* own = static_cast<std::shared_ptr<BlockDeflate>*>(ud);
            const zip_int64_t r = (*own)->command(data, len, cmd);
            if (cmd == ZIP_SOURCE_FREE) delete own;
            return r;
        },
        held);
    if (!source) {
        delete held;
        if (error) *error = QString::fromLocal8Bit(zip_error_strerror(zip_get_error(za)));
        return nullptr;
    }
    if (state) *state = deflater;
    return source;
}

QString fileChangedSince(const QString& file, const struct stat& opened, int fd)
{
    struct stat now {};
    const bool there = ::stat(QFile::encodeName(file).constData(), &now) == 0 && now.st_dev == opened.st_dev
                       && now.st_ino == opened.st_ino;
    if (there && fd >= 0 && ::fstat(fd, &now) != 0) return QStringLiteral("cannot read ") + file;
    if (!there)
        return QString::fromUtf8("El fichero '%1' ya no está donde estaba al empezar a comprimirlo.").arg(file);
    if (now.st_size != opened.st_size || now.st_mtim.tv_sec != opened.st_mtim.tv_sec
        || now.st_mtim.tv_nsec != opened.st_mtim.tv_nsec || now.st_ctim.tv_sec != opened.st_ctim.tv_sec
        || now.st_ctim.tv_nsec != opened.st_ctim.tv_nsec)
        return QString::fromUtf8("El fichero '%1' cambió mientras se comprimía.").arg(file);
    return {};
}

QString blockDeflateFailure(const BlockDeflate& state)
{
    return state.failure();
}

int blockDeflateThreads()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    const int cores = ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    return std::clamp(cores, 1, 8);
}

} // namespace platform::zip
