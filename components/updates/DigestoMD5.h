#pragma once
// The MD5 digest (RFC 1321) of a whole file, as the update servers publish
// it for their files: read in blocks, with a progress call after each block
// that may stop the reading. Used for the installer that the wizard starts
// and for the stamp of an installation package.

#include <QString>
#include <cstdint>
#include <functional>

namespace updates {

// Bytes per progress call: 1200 blocks of 64 bytes, so that the status is
// redrawn every 76,800 bytes and not for every block.
inline constexpr int64_t kBytesPorAviso = 1200 * 64;

// 32 upper-case hexadecimal digits; empty when the file cannot be read or
// when fnAviso (given the share read so far, "##0.00%") answers false.
QString strMD5Fichero(const QString& p_strRuta, const std::function<bool(const QString& p_strAvance)>& fnAviso = {});

// True when p_strTexto is a digest: 32 hexadecimal digits, either case.
bool booEsDigesto(const QString& p_strTexto);
// Two digests compared without regard to the case of their letters; false
// unless both are digests.
bool booMismoDigesto(const QString& p_strUno, const QString& p_strOtro);

} // namespace updates
