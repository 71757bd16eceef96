#pragma once
// Addresses as a box or a log may show them. An address may carry a
// password in its user part ("ftp://usuario:clave@servidor/..."): whatever
// shows or keeps a text that may hold one passes it through here first.

#include <QString>

namespace platform {

// The text with the password of every address in it replaced by "****":
// "scheme://user:password@host" of any scheme, the user part being what
// precedes the last "@" before the address's path, and, at the start of the
// text or after a blank or "=", "user:password@host" written without a
// scheme. Everything else, the user's name included, is left as it is.
QString hidePasswords(const QString& text);

// The server an address names, as "host" or "host:port", never with its
// user part; "" when the address names none.
QString serverOf(const QString& address);

} // namespace platform
