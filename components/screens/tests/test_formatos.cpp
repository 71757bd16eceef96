// Edit formats: how a format row is read, and how a binding's format is
// completed from its property.

#include "PantallasPrueba.h"
#include "common/Currency.h"
#include "screens/clsFormato.h"
#include "screens/clsInterfazPantalla.h"

#include <gtest/gtest.h>

using screens::clsFormato;
using screens::clsInterfazPantalla;

namespace {

clsFormato cargar(std::map<QString, QString> columnas, bool* ok = nullptr)
{
    static const QStringList todas = {"FORMATO", "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO", "LONGITUD",
                                      "DECIMALES", "CEROS_IZQUIERDA", "CEROS_DERECHA", "MAYUSCULAS", "MOSTRAR_CERO",
                                      "PUNTO_COMA", "CUALQUIER_CARACTER", "ALFABETICOS", "DIGITOS", "ESPACIOS",
                                      "OTROS_CARACTERES", "PROHIBIDOS"};
    common::Coleccion fila;
    for (const QString& c : todas) fila.add(columnas.count(c) ? columnas[c] : QString(), c);
    clsFormato f;
    const bool r = f.booCargar(fila);
    if (ok) *ok = r;
    return f;
}

} // namespace

TEST(Formato, RowsByGenericFormat)
{
    platform::ScopedRecordingUi ui;
    struct Caso {
        std::map<QString, QString> fila;
        int longitud, decimales;
        bool signo, miles, cualquiera;
    };
    const Caso casos[] = {
        // A date ignores every other column.
        {{{"FORMATO", " f1 "}, {"FORMATO_GENERICO", "FECHA"}, {"SIGNO", "N"}, {"CUALQUIER_CARACTER", "N"},
          {"LONGITUD", "4"}},
         10, 0, true, false, true},
        {{{"FORMATO_GENERICO", "HORA"}}, 8, 0, true, false, true},
        // An amount: 21 places when no length; always 2 decimals.
        {{{"FORMATO_GENERICO", "importe"}, {"LONGITUD", ""}, {"DECIMALES", "4"}, {"SIGNO", "N"},
          {"SEPARADORES_MILES", "X"}},
         21, 2, false, true, true},
        {{{"FORMATO_GENERICO", "IMPORTE"}, {"LONGITUD", "0"}}, 21, 2, false, false, true},
        {{{"FORMATO_GENERICO", "NUMERO"}, {"LONGITUD", "0"}, {"DECIMALES", "2"}, {"SIGNO", " s "}}, 0, 2, true,
         false, true},
        // Lengths: leading number rounded half to even; negative is 0.
        {{{"FORMATO_GENERICO", "CODIGO"}, {"LONGITUD", "12.6"}}, 13, 0, true, false, true},
        {{{"FORMATO_GENERICO", "CODIGO"}, {"LONGITUD", "12.5"}}, 12, 0, true, false, true},
        {{{"FORMATO_GENERICO", "CODIGO"}, {"LONGITUD", "-5"}}, 0, 0, true, false, true},
        // A text takes its property's length and decimals.
        {{{"FORMATO_GENERICO", "TEXTO"}, {"LONGITUD", "30"}, {"DECIMALES", "3"}, {"CUALQUIER_CARACTER", "N"}}, 0, 0,
         true, false, false},
    };
    for (const Caso& c : casos) {
        const clsFormato f = cargar(c.fila);
        SCOPED_TRACE(f.strFormatoGenerico.toStdString());
        EXPECT_EQ(f.lngLongitud, c.longitud);
        EXPECT_EQ(f.lngDecimales, c.decimales);
        EXPECT_EQ(f.booSigno, c.signo);
        EXPECT_EQ(f.booSeparadoresMiles, c.miles);
        EXPECT_EQ(f.booCualquierCaracter, c.cualquiera);
    }
    EXPECT_EQ(cargar({{"FORMATO", " f1 "}, {"FORMATO_GENERICO", "fecha"}}).strFormato, "F1");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(Formato, OptionColumns)
{
    for (const char* si : {"S", "X", " s ", "x", "-1", "True"})
        EXPECT_TRUE(clsFormato::booOpcionMarcada(si)) << si;
    for (const char* no : {"N", "", "  ", "0", "quizas"}) EXPECT_FALSE(clsFormato::booOpcionMarcada(no)) << no;
}

TEST(Formato, TextCharacterRule)
{
    platform::ScopedRecordingUi ui;
    // Any character together with a character class: reported, any
    // character still accepted, the forbidden ones still apply.
    clsFormato f = cargar({{"FORMATO", "NOMBRE"}, {"FORMATO_GENERICO", "TEXTO"}, {"CUALQUIER_CARACTER", "S"},
                           {"DIGITOS", "S"}, {"PROHIBIDOS", "%&"}});
    EXPECT_TRUE(f.booCualquierCaracter);
    EXPECT_FALSE(f.booDigitos);
    EXPECT_EQ(f.strProhibidos, "%&");
    ASSERT_EQ(prueba::cajas(*ui).size(), 1);
    EXPECT_EQ(prueba::cajas(*ui)[0],
              "Cargar Formato|Error al cargar el formato de pantalla 'NOMBRE'\r\nEn un campo del tipo 'TEXTO' si ha "
              "marcado la opción 'Cualquier Caracter', no puede utilizar ninguna de las siguientes opciones: "
              "'Alfabetico', 'Digitos', 'Espacios', 'Otros Caracteres'.");

    ui->clear();
    f = cargar({{"FORMATO_GENERICO", "TEXTO"}, {"CUALQUIER_CARACTER", "N"}, {"ALFABETICOS", "S"},
                {"OTROS_CARACTERES", " -/ "}, {"MAYUSCULAS", "S"}});
    EXPECT_FALSE(f.booCualquierCaracter);
    EXPECT_TRUE(f.booAlfabeticos);
    EXPECT_FALSE(f.booDigitos);
    EXPECT_EQ(f.strOtrosCaracteres, "-/");
    EXPECT_TRUE(f.booMayusculas);
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(Formato, UnknownGenericFormatAndMissingColumn)
{
    platform::ScopedRecordingUi ui;
    const clsFormato f = cargar({{"FORMATO_GENERICO", "moneda"}, {"LONGITUD", "9"}, {"SIGNO", "N"}});
    EXPECT_EQ(f.lngLongitud, 0);
    EXPECT_TRUE(f.booSigno);
    EXPECT_EQ(prueba::cajas(*ui), QStringList{"Cargar Formatos|Formato Genérico desconocido: 'MONEDA'"});

    // A row without a column: the load fails but the later steps still run.
    ui->clear();
    common::Coleccion fila;
    fila.add(QString("F"), "FORMATO");
    fila.add(QString("NUMERO"), "FORMATO_GENERICO");
    fila.add(QString("7"), "LONGITUD");
    clsFormato g;
    EXPECT_FALSE(g.booCargar(fila));
    EXPECT_EQ(g.lngLongitud, 7);
    ASSERT_FALSE(ui->boxes().isEmpty());
    EXPECT_EQ(ui->boxes()[0].title, "Cargar");
}

TEST(Formato, CompletedFromTheProperty)
{
    struct Caso {
        const char* generico;
        bool conFormato;
        int longitud, decimales;  // of the format as loaded
        int num, dec;             // of the property
        int esperaLongitud, esperaDecimales, esperaMaximo;
    };
    const Caso casos[] = {
        {"", false, 0, 0, 5, 0, 5, 0, 0},                  // no format: the property's
        {"NUMERO", true, 0, 0, 7, 2, 8, 2, 7},             // room for the separator
        {"NUMERO", true, 10, 0, 7, 2, 10, 2, 7},           // own length kept
        {"NUMERO", true, 0, 0, 7, 0, 7, 0, 7},             // no decimals, no extra place
        {"IMPORTE", true, 21, 2, 12, 4, 21, 2, 12},        // decimals stay 2
        {"TEXTO", true, 0, 0, 40, 0, 40, 0, 0},
        {"CODIGO", true, 0, 0, 3, 1, 3, 1, 0},             // extra place only for NUMERO
    };
    for (const Caso& c : casos) {
        clsFormato f;
        f.strFormatoGenerico = c.generico;
        f.lngLongitud = c.longitud;
        f.lngDecimales = c.decimales;
        clsInterfazPantalla::CompletarFormato(f, c.conFormato, c.num, c.dec);
        SCOPED_TRACE(std::string(c.generico) + " " + std::to_string(c.longitud));
        EXPECT_EQ(f.lngLongitud, c.esperaLongitud);
        EXPECT_EQ(f.lngDecimales, c.esperaDecimales);
        EXPECT_EQ(f.lngNumeroMaximoDigitos, c.esperaMaximo);
    }
}

TEST(Formato, ValuesRefusedInsteadOfChanged)
{
    clsFormato sinSigno;
    sinSigno.booSigno = false;
    clsFormato fecha;
    fecha.strFormatoGenerico = "FECHA";
    fecha.lngLongitud = 10;
    clsFormato hora;
    hora.strFormatoGenerico = "HORA";
    hora.lngLongitud = 8;
    const QVariant negativo = QVariant::fromValue(common::Currency::fromUnits(-5));
    EXPECT_FALSE(clsInterfazPantalla::strMotivoRechazo("-5", "CUR", negativo, sinSigno).isEmpty());
    EXPECT_FALSE(clsInterfazPantalla::strMotivoRechazo("-5", "LNG", QVariant(int32_t(-5)), sinSigno).isEmpty());
    EXPECT_TRUE(clsInterfazPantalla::strMotivoRechazo("-5", "CUR", negativo, clsFormato{}).isEmpty());
    EXPECT_TRUE(clsInterfazPantalla::strMotivoRechazo("5", "LNG", QVariant(int32_t(5)), sinSigno).isEmpty());
    EXPECT_FALSE(clsInterfazPantalla::strMotivoRechazo("31-02-2015", "STR", QString(), fecha).isEmpty());
    EXPECT_FALSE(clsInterfazPantalla::strMotivoRechazo("25:00:00", "STR", QString(), hora).isEmpty());
    EXPECT_TRUE(clsInterfazPantalla::strMotivoRechazo("", "STR", QString(), fecha).isEmpty());
    EXPECT_TRUE(clsInterfazPantalla::strMotivoRechazo("1-2-2015", "STR", QString("01-02-2015"), fecha).isEmpty());
}
