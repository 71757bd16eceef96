// Validation marks: codes to marks, the mark of a line from its findings,
// and the mark store.

#include "recipients/clsGestorMarcas.h"

#include "platform/RecordingUi.h"

#include <gtest/gtest.h>

using recipients::Hallazgo;

TEST(MarcasValidacion, GestorPorDefectoYRegistradas)
{
    platform::ScopedRecordingUi ui;
    recipients::clsGestorMarcas g;
    // Code 2 is asked for before it is registered, so its later "*" can come only from the
    // registration.
    for (int codigo : {0, -3, 2, 999}) EXPECT_EQ(g.strObtenerMarca(codigo), "@") << codigo;
    g.AgregarMarca(2, "*");
    // The sign is part of the key: 2 and -2 hold separate marks.
    g.AgregarMarca(-2, "#");
    EXPECT_EQ(g.strObtenerMarca(2), "*");
    EXPECT_EQ(g.strObtenerMarca(-2), "#");
    EXPECT_EQ(g.strObtenerMarca(3), "@");
    // A second mark for a registered code is refused with one message, and the first stays.
    g.AgregarMarca(2, "X");
    EXPECT_EQ(g.strObtenerMarca(2), "*");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().at(0).title, "");
    // The default is looked up at each request, so code 3, answered "@" before, now gives "!".
    g.strMarcaDefecto = "!";
    EXPECT_EQ(g.strObtenerMarca(3), "!");
    EXPECT_EQ(g.strObtenerMarca(2), "*");
}

TEST(MarcasValidacion, MarcaDeLaLinea)
{
    // Codes 1, 2 and 74 on the recipient's NIF give "*", whatever the case of the field name. One
    // finding outside that group, such as code 33 on the same field, turns the whole line to "@".
    const struct {
        QList<Hallazgo> hallazgos;
        const char* marca;
    } casos[] = {
        {{}, ""},
        {{{2, "NIFPERC"}}, "*"},
        {{{74, "NIFPERC"}, {1, "nifperc"}}, "*"},
        // The same codes on other fields are ordinary errors.
        {{{2, "BASERET"}}, "@"},
        {{{2, "NIFPERC"}, {74, "NIF_REP"}}, "@"},
        {{{1, "NOMBRE_PERCEPTOR"}}, "@"},
        {{{2, "NIFPERC"}, {33, "NIFPERC"}}, "@"},
    };
    for (const auto& c : casos) {
        QStringList d;
        for (const auto& h : c.hallazgos) d << QString::number(h.lngCodigo) + ":" + h.strCampo;
        EXPECT_EQ(recipients::strMarcaLinea(c.hallazgos), c.marca) << d.join(",").toStdString();
    }
}

TEST(MarcasValidacion, Almacen)
{
    platform::ScopedRecordingUi ui;
    recipients::ClsAlmacenarMarcas m;
    // Starts as "x" to show that a failed lookup overwrites it with a single space.
    QString marca = "x";
    EXPECT_FALSE(m.booRecuperarMarca("A", marca));
    EXPECT_EQ(marca, " ");
    m.Vaciar();
    m.AsignarMarca("A", "*");
    EXPECT_TRUE(m.booRecuperarMarca("a", marca));
    EXPECT_EQ(marca, "*");
    // Keys ignore case, so "a" is already taken by "A": the store reports it and keeps "*".
    m.AsignarMarca("a", "@");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().at(0).title, "Asignar Marca");
    EXPECT_TRUE(m.booRecuperarMarca("A", marca));
    EXPECT_EQ(marca, "*");
    m.Vaciar();
    EXPECT_FALSE(m.booRecuperarMarca("A", marca));
}
