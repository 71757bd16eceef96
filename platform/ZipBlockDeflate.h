#pragma once
// A zip source that hands the zip library a file already deflated, in
// blocks compressed at once on the cores the process may use: each block
// a raw deflate run primed with the 32 KB before it, ended on a byte
// boundary (the last one ends the stream), so the runs joined are one
// standard deflate stream; the CRC-32 of the blocks is combined as they
// are handed over. The library copies the stream as it is (the source
// says it is deflated), so no block is deflated twice. Deflate's fastest
// level is ISA-L's igzip (its level 2: several times zlib's speed, for an
// archive about as small as zlib's fastest makes); the other levels are
// zlib's.
//
// The file is opened when the source is made and read through that
// descriptor: one that changes (size or time), or whose name no longer
// names it, before the last block is handed over fails the read, and so
// the archive, with the reason in failure(). At most a few blocks per
// thread are in memory at once, whatever the file's size.
// Internal to the zip layer.

#include <QString>
#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace platform::zip {

class BlockDeflate;

// The source of one file, or null with the reason in *error. level is
// deflate's, 1 to 9; blockSize at least 32 KB.
zip_source_t* blockDeflateSource(zip_t* za, const QString& file, int level, qint64 blockSize,
                                 std::shared_ptr<BlockDeflate>* state, QString* error);

// Why the source's read failed; empty while it has not.
QString blockDeflateFailure(const BlockDeflate& state);

// Why the file taken as opened (its stat then) is no longer that file, or
// no longer as it was: another file, or none, at its name, or another
// size or time; empty when it is unchanged. fd, when open on it, is asked
// rather than the name for its size and times.
QString fileChangedSince(const QString& file, const struct stat& opened, int fd = -1);

// How many threads the source deflates with: the cores the process may
// run on, at most eight.
int blockDeflateThreads();

} // namespace platform::zip
