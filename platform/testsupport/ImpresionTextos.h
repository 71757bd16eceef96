#pragma once
// How a failed check shows Qt's texts: whole, quoted, with line ends, tabs
// and other invisible characters spelt out, instead of the test library's
// list of cut byte dumps. Taken into every test source by the build (it
// must stand beside the types, in the global namespace, where the test
// library looks for it).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <iosfwd>

void PrintTo(const QString& p_texto, std::ostream* p_os);
void PrintTo(const QByteArray& p_bytes, std::ostream* p_os);
void PrintTo(const QStringList& p_lista, std::ostream* p_os);
