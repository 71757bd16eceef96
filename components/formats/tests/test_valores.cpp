// File forms of values by field type, refusals, defaults, type lists and the
// engine's plain value forms.

#include "FormatosPrueba.h"

#include "platform/Regional.h"

#include <gtest/gtest.h>

using namespace formats;

namespace {

ClsCampo crearCampo(const QString& tipo, int longitud, const QString& valDef = QString(),
                    const QString& nombre = QStringLiteral("IMPORTE"))
{
    common::Coleccion fila;
    fila.add(nombre, "NOMBRE");
    fila.add(tipo, "TIPO_DATO");
    fila.add(QString::number(longitud), "LONGITUD");
    fila.add(QStringLiteral("0"), "CONTADOR");
    for (const char* c : {"DEFINE_REG", "DESCRIPCION", "OBJETO", "PROPIEDAD", "TIPO_VISOR", "OBLIGATORIO"})
        fila.add(QString(), c);
    fila.add(valDef, "VAL_DEF");
    ClsCampo campo;
    EXPECT_TRUE(campo.booAsignarPropiedades(fila, "R01", "MI_FORMATO_ENTRADA"));
    return campo;
}

struct Ejemplo {
    const char* tipo;
    int longitud;
    const char* valor;
    const char* forma;
    bool tomado;
};

} // namespace

TEST(Valores, EjemplosPorTipo)
{
    platform::ScopedRecordingUi ui;
    const Ejemplo ejemplos[] = {
        {"TXT", 6, " ab c ", "ab c  ", true},
        {"TXT", 4, "abcdef", "abcd", true},
        {"TXT", 3, "", "   ", true},
        {"NUM", 5, "42", "00042", true},
        {"NUM", 3, "000123", "123", true},
        {"NUM", 5, "-3", "00000", false},
        {"NUM", 5, "123456", "00000", false},
        {"NUM", 3, "1\t2", "012", true},
        {"NUM", 4, " 12 ", "0012", true},
        {"NUM", 8, "+5", "00000000", false},
        {"NUM", 3, "", "000", true},
        {"NE+", 5, "42", "*@+00042#", true},
        {"NNE+", 5, "42", "*&+00042#", true},
        {"INE+", 5, "42", "*\\+00042#", true},
        {"NUM+-", 5, "-3", "-0003", true},
        {"NUM+-", 5, "7", "+0007", true},
        {"NUM+-", 3, "-0", "-00", true},
        {"NUM+-", 3, "-", "+00", false},
        {"NUM+-", 3, "", "+00", true},
        {"NE+-", 5, "-3", "*@-0003#", true},
        {"NE+-", 5, "7", "*@+0007#", true},
        {"NNE+-", 5, "-3", "*&-0003#", true},
        {"NUMN", 5, "N12", "-0012", true},
        {"NUMN", 5, "n12", "+0000", false},
        {"NUMN", 5, "", "+0000", true},
        {"DEC3", 8, "12.5", "0012.500", true},
        {"DEC3", 8, "", "0000.000", true},
        {"DEC3", 8, "-1", "0000.000", false},
        {"DEC3+-", 8, "-12.5", "-012.500", true},
        {"DEC3+-", 8, "12.5", "+012.500", true},
        {"CENT", 8, "12.5", "00001250", true},
        {"CENT", 8, "+5", "00000500", true},
        {"CENT", 8, "12.500", "00001250", true},
        {"CENT", 8, "12.345", "00000000", false},
        {"CENT", 8, " 12.5", "00000000", false},
        {"CENT", 8, "", "00000000", true},
        {"CENT+-", 8, "-3", "-0000300", true},
        {"CENT+-", 8, "", "+0000000", true},
        {"CENT+-", 8, "-", "-0000000", true},
        {"CENT3", 8, "12.5", "00012500", true},
        {"CENT3+-", 8, "0.125", "+0000125", true},
        {"CENT", 4, "123", "0000", false},
        {"CENT", 4, ".5", "0050", true},
        {"CENT", 4, "12.", "1200", true},
    };
    for (const Ejemplo& e : ejemplos) {
        const ClsCampo campo = crearCampo(e.tipo, e.longitud);
        QString mensaje = "x";
        const QString forma = campo.strFormatearValor(e.valor, false, mensaje);
        EXPECT_EQ(forma, e.forma) << e.tipo << " " << e.valor;
        EXPECT_EQ(forma.size(), campo.lngLongRealCampo()) << e.tipo << " " << e.valor;
        EXPECT_EQ(mensaje.isEmpty(), e.tomado) << e.tipo << " " << e.valor;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());

    // Values that no numeric type takes.
    for (const char* tipo : {"NUM", "NE+", "NUM+-", "NNE+-", "NUMN", "DEC3", "DEC3+-", "CENT", "CENT+-", "CENT3",
                             "CENT3+-"}) {
        const ClsCampo campo = crearCampo(tipo, 8);
        for (const char* valor : {"12,5", "1.2.3", "5-", "--5", "1 2", "a"}) {
            QString mensaje;
            campo.strFormatearValor(valor, false, mensaje);
            EXPECT_FALSE(mensaje.isEmpty()) << tipo << " " << valor;
        }
    }
}

TEST(Valores, MensajesDeRechazo)
{
    platform::ScopedRecordingUi ui;
    const std::pair<const char*, QString> casos[] = {
        {"NUM", "Valor incorrecto 'x' para el campo numérico sin signo 'IMPORTE'"},
        {"NE+-", "Valor incorrecto 'x' para campo numérico con signo 'IMPORTE'"},
        {"NUMN", "Valor incorreco 'x' para campo tipo NUMN 'IMPORTE'"},
        {"DEC3+-", "Valor incorrecto 'x' para campo con 3 decimales y signo 'IMPORTE'"},
        {"DEC3", "Valor incorrecto  'x' para campo con 3 decimales sin signo 'IMPORTE'"},
        {"CENT", "Valor incorrecto 'x' para campo en centieuros sin signo 'IMPORTE'"},
        {"CENT+-", "Valor incorrecto 'x' para campo en centieuros con signo 'IMPORTE'"},
        {"CENT3", "Valor incorrecto 'x' para campo en milieuros sin signo 'IMPORTE'"},
        {"CENT3+-", "Valor incorrecto 'x' para campo en milieuros con signo 'IMPORTE'"},
    };
    for (const auto& [tipo, texto] : casos) {
        ui->clear();
        QString mensaje;
        crearCampo(tipo, 8).strFormatearValor("x\r\n", true, mensaje);
        EXPECT_EQ(mensaje, texto) << tipo;
        ASSERT_EQ(ui->boxes().size(), 1) << tipo;
        EXPECT_EQ(ui->boxes()[0].text, texto);
        EXPECT_EQ(ui->boxes()[0].title, "Formatear Valor Fichero");
        EXPECT_EQ(ui->boxes()[0].icon, platform::MsgIcon::Information);
    }
}

TEST(Valores, DefinicionesImposiblesYTipoDesconocido)
{
    platform::ScopedRecordingUi ui;
    QString mensaje;
    // Three decimals and a point do not fit in 3 characters.
    EXPECT_EQ(crearCampo("DEC3", 3).strFormatearValor("1", false, mensaje), "");
    EXPECT_FALSE(mensaje.isEmpty());
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"Formatear Valor Decimal"});

    ui->clear();
    const ClsCampo raro = crearCampo("XYZ", 4);
    EXPECT_EQ(raro.strFormatearValor("ab", false, mensaje), "ab  ");
    EXPECT_TRUE(mensaje.isEmpty());
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "Tipo de campo desconocido 'XYZ'");
    EXPECT_EQ(ui->boxes()[0].title, "");
    EXPECT_EQ(ui->boxes()[0].icon, platform::MsgIcon::None);
    ui->clear();
    // Once for the default taken from the type, once for formatting it.
    EXPECT_EQ(raro.strValorFichero_ValDefect(), "    ");
    EXPECT_EQ(ui->boxes().size(), 2);
}

TEST(Valores, ValorPorDefecto)
{
    platform::ScopedRecordingUi ui;
    const std::tuple<const char*, const char*, const char*, const char*> casos[] = {
        {"NUM", "", "0", "00000000"},          {"NUM+-", "FILLER", "+0", "+0000000"},
        {"NUMN", "filler", "+0", "+0000000"},  {"DEC3+-", "", "+0.000", "+000.000"},
        {"DEC3", "", "0.000", "0000.000"},     {"CENT", "", "", "00000000"},
        {"CENT+-", "", "", "+0000000"},         {"TXT", "", "", "        "},
        {"TXT", " abc ", "ABC", "ABC     "},  {"NE+", "7", "7", "*@+00000007#"},
    };
    for (const auto& [tipo, valDef, defecto, forma] : casos) {
        const ClsCampo campo = crearCampo(tipo, 8, valDef);
        EXPECT_EQ(campo.strValorPorDefecto(), defecto) << tipo << " " << valDef;
        bool correcto = true;
        EXPECT_EQ(campo.strValorFichero_ValDefect(&correcto), forma) << tipo << " " << valDef;
        EXPECT_TRUE(correcto);
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(Valores, PartesDeUnNumero)
{
    const std::tuple<const char*, bool, const char*, const char*, const char*> casos[] = {
        {"+0012.500", true, "+", "12", "5"}, {"", true, "", "", ""},      {".5", true, "", "", "5"},
        {"12.", true, "", "12", ""},         {"+", true, "+", "", ""},    {"000", true, "", "0", ""},
        {"1,5", false, "", "1", ""},         {"1.2.3", false, "", "1", "2"}, {"1-", false, "", "1", ""},
    };
    for (const auto& [valor, bien, signo, entera, decimal] : casos) {
        QString s, e, d;
        EXPECT_EQ(ClsCampo::booDescomponerNumero(valor, ".", s, e, d), bien) << valor;
        EXPECT_EQ(s, signo) << valor;
        EXPECT_EQ(e, entera) << valor;
        EXPECT_EQ(d, decimal) << valor;
    }
    EXPECT_EQ(ClsCampo::strQuitarCerosInicio("0012"), "12");
    EXPECT_EQ(ClsCampo::strQuitarCerosInicio("000"), "0");
    EXPECT_EQ(ClsCampo::strQuitarCerosInicio(""), "");
    EXPECT_EQ(ClsCampo::strQuitarCerosFinal("500"), "5");
    EXPECT_EQ(ClsCampo::strQuitarCerosFinal("050"), "05");
    EXPECT_EQ(ClsCampo::strQuitarCerosFinal("000"), "0");
    EXPECT_EQ(ClsCampo::strQuitarCerosFinal(" 10 "), "1");
}

TEST(Valores, ListaDeTipos)
{
    clsProcesadorFicheros motor;
    common::Coleccion col;
    col.add(QStringLiteral("viejo"), QStringLiteral("V"));
    motor.ListaTiposDeCampo(col);
    EXPECT_EQ(prueba::textos(col), (QStringList{"TXT", "NUM", "NUM+-", "DEC3+-", "DEC3", "INE+", "NE+", "NNE+",
                                                "NE+-", "NNE+-", "CENT+-", "CENT", "CENT3+-", "CENT3", "NUMN"}));
}

TEST(Valores, FormasSimplesDelMotor)
{
    platform::ScopedRecordingUi ui;
    clsProcesadorFicheros motor;
    using common::Currency;
    struct Caso {
        int64_t raw;
        int16_t decimales;
        const char* separador;
        const char* esperado;
    };
    const Caso casos[] = {
        {125000, 2, ".", "12.50"},   {-30000, 2, ",", "-3,00"}, {120000, 0, ".", "12."},
        {-10, 2, ".", "0.00"},       {-50, 2, ".", "-0.01"},    {50, 2, ".", "0.01"},
        {-49, 2, ".", "0.00"},       {12345678, 4, ".", "1234.5678"}, {10000, 6, ".", "1.000000"},
        {5000, 0, ".", "1."},        {-5000, 0, ".", "-1."},    {1, 3, ".", "0.000"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(motor.strCUR_FIC(Currency::fromRaw(c.raw), c.decimales, c.separador, false), c.esperado) << c.raw;
    {
        platform::ScopedDecimalSeparator coma(",");
        EXPECT_EQ(motor.strCUR_FIC(Currency::fromRaw(125000), 2, ".", true), "12.50");
        EXPECT_EQ(motor.strCUR_FIC(Currency::fromRaw(125000), 2, "", true), "12,50");
    }
    EXPECT_EQ(motor.strCUR_FIC(Currency::min(), 2, ".", false), "");
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"strCUR_FIC"});
    EXPECT_EQ(motor.strLNG_FIC(42), "42");
    EXPECT_EQ(motor.strLNG_FIC(-7), "-7");
    EXPECT_EQ(motor.strBOO_FIC_SN(true), "S");
    EXPECT_EQ(motor.strBOO_FIC_SN(false), "N");
    EXPECT_EQ(motor.strBOO_FIC_X(true), "X");
    EXPECT_EQ(motor.strBOO_FIC_X(false), " ");
}
