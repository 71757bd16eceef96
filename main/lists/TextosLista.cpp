#include "lists/TextosLista.h"

namespace lists {

QString strTextoLista(int p_intNumero)
{
    static const char* const kTextos[22][2] = {
        {"Núm. Registros:", "Erregistro kop.:"},
        {"Buscar P&rimero", "Bilatu &Lehenengoa"},
        {"Buscar &Siguiente", "Bilatu &Hurrengoa"},
        {"&Cerrar", "&Itxi"},
        {"Buscar", "Bilatu"},
        {"Buscar en", "-n bilatu"},
        {"Coincidir", "Bat egin"},
        {"&Aceptar", "&Onartu"},
        {"&Cancelar", "&Utzi"},
        {"Ordenar por ...", "Ordenatu honela ..."},
        {"Campos Disponibles", "Baliagarri dauden eremuak"},
        {"Campos por los que se ordenará la lista", "Zerrendan hurrenkeran jartzeko erabiliko diren eremuak"},
        {"Nombre", "Izena"},
        {"Ascendente", "Behetik gora"},
        {"Descendente", "Goitik behera"},
        {"Hacer coincidir todo el campo", "Eremu guztia berdina izan behar da"},
        {"Comienzo del campo", "Eremuaren hasiera"},
        {"Cualquier parte del campo", "Eremuaren edozein zatia"},
        {"Va a imprimir los datos. ¿Está Vd. seguro?", "Datuak inprimatuko dituzu. Ziur al zaude?"},
        {"Fecha", "Data"},
        {"Hora", "Ordua"},
        {"Modelo", "Eredua"},
    };
    const int idioma = p_intNumero >= 201 ? 1 : 0;
    const int i = p_intNumero - 101 - 100 * idioma;
    if (i < 0 || i >= 22) return QString();
    return QString::fromUtf8(kTextos[i][idioma]);
}

} // namespace lists
