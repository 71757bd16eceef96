#include "screens/clsFormato.h"

#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "common/VbVariant.h"

namespace screens {

using common::StepTrap;

bool clsFormato::booOpcionMarcada(const QString& p_strTexto)
{
    const QString t = common::trimBlanks(p_strTexto).toUpper();
    if (t == QLatin1String("S") || t == QLatin1String("X")) return true;
    if (t.isEmpty() || t == QLatin1String("N")) return false;
    try {
        return common::vb::CBool(QVariant(t));
    } catch (...) {
        return false;
    }
}

bool clsFormato::booCargar(const common::Coleccion& p_Valores)
{
    StepTrap trap(QStringLiteral("Cargar"));
    auto texto = [&](const char* columna) { return p_Valores.item(QString::fromLatin1(columna)).toString(); };
    auto opcion = [&](const char* columna) { return booOpcionMarcada(texto(columna)); };
    auto numero = [&](const char* columna) { return FCC::lngConvBAS_MEM(texto(columna), 20); };

    trap.step([&] { strFormato = common::trimBlanks(texto("FORMATO")).toUpper(); });
    trap.step([&] { strFormatoGenerico = common::trimBlanks(texto("FORMATO_GENERICO")).toUpper(); });

    const QString g = strFormatoGenerico;
    if (g == QLatin1String("FECHA")) {
        lngLongitud = 10;
    } else if (g == QLatin1String("HORA")) {
        lngLongitud = 8;
    } else if (g == QLatin1String("IMPORTE")) {
        trap.step([&] { booSeparadoresMiles = opcion("SEPARADORES_MILES"); });
        trap.step([&] { booSigno = opcion("SIGNO"); });
        trap.step([&] { booPuntoComa = opcion("PUNTO_COMA"); });
        trap.step([&] {
            lngLongitud = numero("LONGITUD");
            if (lngLongitud == 0) lngLongitud = 21;
        });
        lngDecimales = 2;
        trap.step([&] { booMostrarCero = opcion("MOSTRAR_CERO"); });
    } else if (g == QLatin1String("NUMERO")) {
        trap.step([&] { booSigno = opcion("SIGNO"); });
        trap.step([&] { booSeparadoresMiles = opcion("SEPARADORES_MILES"); });
        trap.step([&] { lngLongitud = numero("LONGITUD"); });
        trap.step([&] { booPuntoComa = opcion("PUNTO_COMA"); });
        trap.step([&] { booMostrarCero = opcion("MOSTRAR_CERO"); });
        trap.step([&] { lngDecimales = numero("DECIMALES"); });
    } else if (g == QLatin1String("CODIGO")) {
        trap.step([&] { booCerosDER = opcion("CEROS_DERECHA"); });
        trap.step([&] { booCerosIZQ = opcion("CEROS_IZQUIERDA"); });
        trap.step([&] { lngLongitud = numero("LONGITUD"); });
        trap.step([&] { booMostrarCero = opcion("MOSTRAR_CERO"); });
        trap.step([&] { lngDecimales = numero("DECIMALES"); });
    } else if (g == QLatin1String("TEXTO")) {
        trap.step([&] { booMayusculas = opcion("MAYUSCULAS"); });
        lngLongitud = 0;
        trap.step([&] { booCualquierCaracter = opcion("CUALQUIER_CARACTER"); });
        trap.step([&] {
            if (!booCualquierCaracter) {
                booAlfabeticos = opcion("ALFABETICOS");
                booDigitos = opcion("DIGITOS");
                booEspacios = opcion("ESPACIOS");
                strOtrosCaracteres = common::trimBlanks(texto("OTROS_CARACTERES"));
            } else if (opcion("ALFABETICOS") || opcion("DIGITOS") || opcion("ESPACIOS")
                       || !common::trimBlanks(texto("OTROS_CARACTERES")).isEmpty()) {
                platform::msgBox(QStringLiteral("Error al cargar el formato de pantalla '") + strFormato
                                     + QStringLiteral("'\r\nEn un campo del tipo '") + strFormatoGenerico
                                     + QStringLiteral("' si ha marcado la opción 'Cualquier Caracter', no puede "
                                                      "utilizar ninguna de las siguientes opciones: 'Alfabetico', "
                                                      "'Digitos', 'Espacios', 'Otros Caracteres'."),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Information,
                                 QStringLiteral("Cargar Formato"));
            }
        });
        trap.step([&] { strProhibidos = texto("PROHIBIDOS"); });
    } else {
        platform::msgBox(QStringLiteral("Formato Genérico desconocido: '") + strFormatoGenerico + QLatin1Char('\''),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("Cargar Formatos"));
    }
    if (lngLongitud < 0) lngLongitud = 0;
    return !trap.failed();
}

} // namespace screens
