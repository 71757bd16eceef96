#include "printservices/Impresoras.h"

#include <QPrinterInfo>
#include <optional>

namespace printservices {

namespace {
struct ListaFija {
    QStringList impresoras;
    QString predeterminada;
};
std::optional<ListaFija>& listaFija()
{
    static std::optional<ListaFija> lista;
    return lista;
}
} // namespace

QStringList impresorasInstaladas()
{
    if (listaFija()) return listaFija()->impresoras;
    return QPrinterInfo::availablePrinterNames();
}

QString impresoraPredeterminada()
{
    if (listaFija()) return listaFija()->predeterminada;
    const QStringList todas = QPrinterInfo::availablePrinterNames();
    if (todas.isEmpty()) return QString();
    const QString nombre = QPrinterInfo::defaultPrinterName();
    return nombre.isEmpty() ? todas.first() : nombre;
}

ImpresorasDePrueba::ImpresorasDePrueba(const QStringList& impresoras, const QString& predeterminada)
{
    listaFija() = ListaFija{impresoras, predeterminada.isEmpty() && !impresoras.isEmpty() ? impresoras.first()
                                                                                         : predeterminada};
}

ImpresorasDePrueba::~ImpresorasDePrueba()
{
    listaFija().reset();
}

} // namespace printservices
