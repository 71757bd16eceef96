#pragma once
// The PKWARE Data Compression Library ("implode"/"explode") as StormLib
// exports it. The compressed stream starts with two header bytes (the type
// and the dictionary size in bits) and ends with the library's end mark, so
// any reader of that format expands it.

#include <QByteArray>
#include <QIODevice>

namespace platform::dcl {

// The library's own type values.
constexpr unsigned kTypeBinary = 0;
constexpr unsigned kTypeAscii = 1;

// The library's result codes, and ours for devices that fail.
constexpr int kOk = 0;
constexpr int kInvalidDictionarySize = 1;
constexpr int kInvalidType = 2;
constexpr int kBadData = 3;
constexpr int kAbort = 4;
constexpr int kDeviceError = -1;

// Compresses everything that can be read from in into out. type is the
// library's type value; dictionarySize 1024, 2048 or 4096. 0 on success.
int implode(QIODevice& in, QIODevice& out, unsigned type, unsigned dictionarySize);

// Expands a compressed stream read from in into out. 0 on success.
int explode(QIODevice& in, QIODevice& out);

// The same over byte arrays.
int implode(const QByteArray& in, QByteArray& out, unsigned type, unsigned dictionarySize);
int explode(const QByteArray& in, QByteArray& out);

} // namespace platform::dcl
