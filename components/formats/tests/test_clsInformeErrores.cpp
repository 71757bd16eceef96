// The notes report of a corrected record: a small data file whose lines are
// corrected one by one, as the import road does, and the notes themselves.

#include "FormatosPrueba.h"

#include "formats/clsInformeErrores.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace formats;

namespace {

// R01 (21 characters): TIPO TXT 3 "R01" | CANTIDAD NUM 5 (counter 7) |
// CODIGO NUM 3 (counter 0) | MARCA NE+ 2, written "*@+nn#" (counter 8) |
// NOMBRE TXT 4, mandatory (counter 9).
void disenoNotas(prueba::BaseFormatos& base)
{
    prueba::Fila tipo = prueba::campo("TIPO", "TXT", 3);
    tipo.defineReg = "S";
    tipo.valDef = "R01";
    prueba::Fila cantidad = prueba::campo("CANTIDAD", "NUM", 5, 7);
    cantidad.descripcion = "Cantidad de unidades";
    prueba::Fila codigo = prueba::campo("CODIGO", "NUM", 3, 0);
    codigo.descripcion = "Código";
    prueba::Fila marca = prueba::campo("MARCA", "NE+", 2, 8);
    marca.descripcion = "Marca";
    prueba::Fila nombre = prueba::campo("NOMBRE", "TXT", 4, 9);
    nombre.obligatorio = "S";
    base.agregarTipo("R01", {tipo, cantidad, codigo, marca, nombre});
}

QStringList aviso(const QVariant& v)
{
    const common::ColeccionPtr c = v.value<common::ColeccionPtr>();
    if (!c) return {};
    return {c->keyAt(1) + "=" + (*c)[1].toString(), c->keyAt(2) + "=" + (*c)[2].toString(),
            c->keyAt(3) + "=" + (*c)[3].toString()};
}

} // namespace

TEST(InformeNotas, FicheroDeDatosCorregidoLineaALinea)
{
    platform::ScopedRecordingUi ui;
    prueba::BaseFormatos base;
    disenoNotas(base);
    clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));
    ASSERT_EQ(motor.colFormatos()["R01"]->lnglongitud(), 21);

    const struct {
        const char* linea;
        const char* corregido;
        QList<QStringList> avisos;
    } casos[] = {
        // Nothing wrong.
        {"R0100012123*@+05#ANA ", "R0100012123*@+05#ANA ", {}},
        // Letters in a number: its default, and a notice.
        {"R0100A12123*@+05#ANA ",
         "R0100000123*@+05#ANA ",
         {{"ERROR_DESCRIPCION=Contenido no numérico, se asume '00000'.",
           "CAMPO_DESCRIPCION=Cantidad de unidades", "CAMPO_VALOR=00A12"}}},
        // Corrected, but a field without counter gives no notice.
        {"R01000121X3*@+05#ANA ", "R0100012000*@+05#ANA ", {}},
        // Two corrections in one record, notices in the order found; a wrong
        // prefix gets the same description.
        {"R01ABCDE123XX+05#ANA ",
         "R0100000123*@+00#ANA ",
         {{"ERROR_DESCRIPCION=Contenido no numérico, se asume '00000'.",
           "CAMPO_DESCRIPCION=Cantidad de unidades", "CAMPO_VALOR=ABCDE"},
          {"ERROR_DESCRIPCION=Contenido no numérico, se asume '*@+00#'.", "CAMPO_DESCRIPCION=Marca",
           "CAMPO_VALOR=05"}}},
        // A missing mandatory value is noted, not corrected.
        {"R0100012123*@+05#", "R0100012123*@+05#", {}},
    };

    // The lines come from a data file, as on the import road.
    testsupport::TempDir dir;
    QStringList lineas;
    for (const auto& c : casos) lineas << QString::fromUtf8(c.linea);
    ASSERT_TRUE(platform::writeTextLines(dir.file("DATOS.TXT"), lineas));
    QStringList leidas;
    ASSERT_TRUE(platform::readTextLines(dir.file("DATOS.TXT"), leidas));
    ASSERT_EQ(leidas.size(), int(std::size(casos)));

    for (int i = 0; i < leidas.size(); ++i) {
        const auto& c = casos[i];
        common::Coleccion avisos;
        avisos.add(QStringLiteral("anterior"));
        EXPECT_EQ(motor.strCorregirErroresFormato(leidas[i], "R01", avisos), QString::fromUtf8(c.corregido))
            << c.linea;
        ASSERT_EQ(avisos.count(), 1 + c.avisos.size()) << c.linea;
        EXPECT_EQ(avisos[1].toString(), "anterior");
        for (int k = 0; k < c.avisos.size(); ++k) EXPECT_EQ(aviso(avisos[k + 2]), c.avisos[k]) << c.linea;
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(InformeNotas, NotasDelInforme)
{
    platform::ScopedRecordingUi ui;
    prueba::BaseFormatos base;
    disenoNotas(base);
    clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));
    const FormatoPtr formato = motor.colFormatos()["R01"];

    clsInformeErrores informe;
    EXPECT_EQ(informe.lngCorregidos(), 0);
    const QString linea = QStringLiteral("R01000121X3XX+05#");
    informe.Inicializar(QStringLiteral("R01"), linea);
    EXPECT_EQ(informe.strFormato, "R01");
    common::Coleccion hallazgos;
    EXPECT_FALSE(formato->booVerificarRegistro(linea, hallazgos, &informe, true));
    EXPECT_EQ(informe.strRegistro, linea);
    EXPECT_EQ(informe.strRegistroCorregido, "R0100012000*@+00#");
    ASSERT_EQ(informe.colNotas.count(), 3);
    EXPECT_EQ(informe.lngCorregidos(), 2);

    const clsInformeNota& codigo = *informe.colNotas[1];
    EXPECT_EQ(codigo.strCampo, "CODIGO");
    EXPECT_EQ(codigo.strDescripcionCampo, "Código");
    EXPECT_EQ(codigo.lngContador, 0);
    EXPECT_EQ(codigo.lngFila, 0);
    EXPECT_EQ(codigo.strValor, "1X3");
    EXPECT_EQ(codigo.lngError, 2);
    EXPECT_EQ(codigo.strDesCas, "Contenido incorrecto en campo numérico");
    EXPECT_EQ(codigo.strDesEus, "@");
    EXPECT_TRUE(codigo.booCorregido);
    EXPECT_EQ(codigo.strValorCorregido, "000");
    EXPECT_EQ(codigo.strFormato, "");
    EXPECT_EQ(informe.colNotas[2]->lngError, 3);
    const clsInformeNota& nombre = *informe.colNotas[3];
    EXPECT_EQ(nombre.lngError, 1);
    EXPECT_EQ(nombre.strDesCas, "Falta dato obligatorio");
    EXPECT_FALSE(nombre.booCorregido);
    EXPECT_EQ(nombre.strValorCorregido, "");

    // Only the corrected note with a counter becomes a notice.
    common::Coleccion avisos;
    informe.InformeModificaciones(avisos);
    ASSERT_EQ(avisos.count(), 1);
    EXPECT_EQ(aviso(avisos[1]), QStringList({"ERROR_DESCRIPCION=Contenido no numérico, se asume '*@+00#'.",
                                             "CAMPO_DESCRIPCION=Marca", "CAMPO_VALOR=05"}));

    // Starting over drops the notes and brings both records back.
    informe.Inicializar(QStringLiteral("R01"), QStringLiteral("otro"));
    EXPECT_EQ(informe.colNotas.count(), 0);
    EXPECT_EQ(informe.lngCorregidos(), 0);
    EXPECT_EQ(informe.strRegistroCorregido, "otro");
    EXPECT_TRUE(ui->boxes().isEmpty());
}
