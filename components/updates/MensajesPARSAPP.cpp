#include "updates/clsGesParamApp.h"

// The settings dialog's texts in both languages ("PARSAPP"), held in the
// class itself.

namespace updates {

const std::array<clsGesParamApp::Mensaje, 31>& clsGesParamApp::mensajes()
{
    static const std::array<Mensaje, 31> tabla = {{
        {1, "Configuración de la aplicación",
         "Aplikazioaren konfigurazioa"},
        {2, "Actualizaciones automáticas",
         "Egunerapen automatikoak"},
        {3, "Tipo de instalación de la aplicación",
         "Aplikazioaren instalazio-mota"},
        {4, "Copia de seguridad automática",
         "Segurtasun kopia automatikoa"},
        {5, "Archivo de configuración",
         "Konfiguraziorako fitxategia"},
        {6, "Instalación local",
         "Instalazio lokala"},
        {7, "Instalación en red",
         "Sareko instalazioa"},
        {8, "&Aceptar",
         "&Onartu"},
        {9, "&Cancelar",
         "&Utzi"},
        {10, "Comprobar siempre",
         "Egiaztatu beti"},
        {11, "Comprobar cada cierto número de días",
         "Noizbehinka egiaztatu"},
        {12, "No comprobar nunca",
         "Inoiz ez egiaztatu"},
        {13, "Activar copia de seguridad automática",
         "Segurtasun kopia automatikoa aktibatu"},
        {14, "Eliminar el archivo donde se almacenan las copias de seguridad automáticas",
         "Segurtasun kopia automatikoak gordetzen diren fitxategia ezabatu"},
        {15, "Permite configurar el programa para que busque actualizaciones de manera automática siempre que inicie la aplicación o cada cierto número de días",
         "Aplikazioa hasieratzen den guztietan edo egun jakin batzuetan programa konfiguratzen uzten du, egunerapenak automatikoki bilatzeko."},
        {16, "Permite modificar el tipo de instalación del programa",
         "Programaren instalazio-mota aldatzen uzten du"},
        {17, "Permite configurar la copia de seguridad que el programa hace de forma automática",
         "Programak automatikoki egiten duen segurtasun kopia konfiguratzen uzten du"},
        {18, "Archivo de configuración de la aplicación",
         "Aplikazioaren konfiguraziorako fitxategia"},
        {19, "Debe indicar la carpeta de Red de Instalación de la aplicación",
         "Aplikazioaren Instalazio-Sarearen karpeta adierazi behar duzu"},
        {20, "No se encuentra la carpeta de Red",
         "Sare-karpeta ez da aurkitu"},
        {21, "La carpeta de Red seleccionada no contiene una instalación en Red",
         "Aukeratutako Sare-karpetak ez du Sareko instalaziorik "},
        {22, "No se han encontrado los archivos necesarios",
         "Beharrezko fitxategiak ez dira aurkitu "},
        {23, "-",
         "-"},
        {24, "-",
         "-"},
        {25, "Para que tengan efecto los cambios, debe reiniciar la aplicación",
         "Aldaketek eragina izan dezaten, aplikazioa berrabiarazi behar duzu "},
        {26, "No se puede instalar un archivo existente",
         "Dagoeneko existitzen den fitxategirik ezin daiteke instalatu "},
        {27, "El archivo ya está eliminado",
         "Fitxategia ezabatu da "},
        {28, "¿Desea eliminar el archivo de copia de seguridad automática?",
         "Segurtasun kopia automatikoaren fitxategia ezabatu nahi duzu?"},
        {29, "No se pudo eliminar el archivo",
         "Ezin izan da fitxategia ezabatu"},
        {30, "¿Desea abrir el archivo de configuración de la aplicación?",
         "Aplikazioaren konfiguraziorako fitxategia ireki nahi duzu? "},
        {31, "Debe introducir un número de días superior a Cero",
         "Egunen zenbakia sartu behar duzu, zerotik gorakoa"},
    }};
    return tabla;
}

} // namespace updates
