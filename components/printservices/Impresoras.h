#pragma once
// The installed printers as the print-module services see them: their
// device names in the order the system lists them, and the default one.
// Tests put a list of their own in place for the lifetime of a guard.

#include <QString>
#include <QStringList>

namespace printservices {

QStringList impresorasInstaladas();
// The default printer's device name; empty when none is installed.
QString impresoraPredeterminada();

class ImpresorasDePrueba {
public:
    // predeterminada empty: the first of the list.
    explicit ImpresorasDePrueba(const QStringList& impresoras, const QString& predeterminada = QString());
    ~ImpresorasDePrueba();
    ImpresorasDePrueba(const ImpresorasDePrueba&) = delete;
    ImpresorasDePrueba& operator=(const ImpresorasDePrueba&) = delete;
};

} // namespace printservices
