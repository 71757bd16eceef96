#pragma once
// What every fuzz target shares: a private scratch folder for the files a
// reader takes from disk, removed when the run ends, and a loud stop when
// a reader breaks a promise (the fuzzer keeps the input that did it).

#include <QByteArray>
#include <QString>

namespace fuzz {

// The scratch folder of this run (made on first use).
QString carpeta();

// Writes bytes to a file of that name in the scratch folder, and gives its
// path.
QString escribir(const QString& p_nombre, const QByteArray& p_bytes);

// Stops the run with the text when the condition does not hold.
void exigir(bool p_condicion, const char* p_texto);

} // namespace fuzz
