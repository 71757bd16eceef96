// Code lists loaded as start-up loads them, and the look-ups of the entry
// screens, on the shipped definition rows.

#include "CarpetaPrograma.h"

#include "shell/Contexto.h"
#include "shell/TRV180_MAIN.h"

#include "data/clsInterfazAlmacDAO36.h"
#include "platform/RecordingUi.h"

#include <QDir>
#include <QObject>
#include <gtest/gtest.h>

namespace MAIN = shell::TRV180_MAIN;

namespace {

// The formatted text box as the look-ups see it: a "Text" property.
class Caja : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
public:
    QString text() const { return m_text; }
    void setText(const QString& t) { m_text = t; }

private:
    QString m_text;
};

class Listas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.objBDLectura = std::make_unique<data::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(ctx.objBDLectura->booConectar(QDir(CarpetaPrograma::carpetaBuild()).filePath("TRV180R15.MDB"),
                                                  false, true, 2015));
        ctx.colListas = common::newColeccion();
        ASSERT_TRUE(MAIN::booCargarListas(ctx));
    }
    QString completar(const QString& tecleado, const QString& lista, int filtro = 0, const QString& idioma = "C")
    {
        Caja c;
        c.setText(tecleado);
        ultimo = MAIN::booBuscarCampoConFiltro(ctx, c, lista, idioma, filtro);
        return c.text();
    }
    shell::Contexto ctx;
    platform::ScopedRecordingUi ui;
    bool ultimo = false;
};

} // namespace

TEST(ClaveLista, Formas)
{
    EXPECT_EQ(MAIN::strClaveLista("07", true), "K_7");
    EXPECT_EQ(MAIN::strClaveLista(" 4 8", true), "K_48");
    EXPECT_EQ(MAIN::strClaveLista("  cl ", false), "K_CL");
    // A numeric code that is no number has no key, so it finds no item
    // (not the item of code 0).
    for (const char* codigo : {"CL", "abc", "12abc", "", "  "})
        EXPECT_EQ(MAIN::strClaveLista(codigo, true), "") << codigo;
}

TEST_F(Listas, CatorceListasConSusClaves)
{
    for (const char* nombre : {"SIGLAS", "PROVINCIAS", "MUNICIPIOS", "ERRORES", "CODIGOS", "PERIODOS", "INI_PER",
                               "FIN_PER", "MESES", "MODALIDAD", "TIPO_VIA", "SITUACION", "PROV_SITUACION_2",
                               "MUNICIPIOS_ESP"})
        EXPECT_TRUE(ctx.colListas->contains(nombre)) << nombre;
    const auto provincias = ctx.colListas->item("PROVINCIAS").value<common::ColeccionPtr>();
    ASSERT_TRUE(provincias);
    // The key our procedure makes finds the item the loader stored.
    const auto balears = provincias->find(MAIN::strClaveLista("07", true));
    ASSERT_TRUE(balears);
    EXPECT_EQ(balears->value<common::ColeccionPtr>()->item("DES_CAS").toString(), "ILLES BALEARS");
}

TEST_F(Listas, CompletarDescripcion)
{
    struct Caso {
        const char* tecleado;
        int filtro;
        const char* esperado;
    };
    const Caso casos[] = {
        {"  zel ", 0, "ZELVORA"},
        {"al", 0, "ALBACETE"},  // two share the beginning: the earlier wins
        {"ali", 0, "ALICANTE/ALACANT"},
        {"zelvora de abajo", 0, "ZELVORA DE ABAJO"},
        {"xq", 0, "XQ"},
        {"   ", 0, ""},
        {"aban", 48, "ABANTO Y CIERVANA-ABANTO ZIERBENA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        EXPECT_EQ(completar(c.tecleado, c.filtro ? "MUNICIPIOS_ESP" : "PROVINCIAS", c.filtro),
                  QString::fromUtf8(c.esperado));
        EXPECT_TRUE(ultimo);
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
    Caja caja;
    caja.setText("zel");
    EXPECT_TRUE(MAIN::booBuscarCampo(ctx, caja, "provincias", "E"));
    EXPECT_EQ(caja.text(), "ZELVORA");
}

TEST_F(Listas, ProvinciaSinMunicipiosFalla)
{
    EXPECT_EQ(completar(" aban ", "MUNICIPIOS_ESP", 99), "ABAN");
    EXPECT_FALSE(ultimo);
    ASSERT_FALSE(ui->boxes().isEmpty());
    EXPECT_EQ(ui->boxes().first().title, "booBuscarCampoConFiltro");
}

TEST_F(Listas, DescripcionDeUnCodigo)
{
    QString d = "previa";
    EXPECT_TRUE(MAIN::booBuscarDescripcion(ctx, d, "PROVINCIAS", "C", 0));
    EXPECT_EQ(d, "previa");
    EXPECT_TRUE(MAIN::booBuscarDescripcion(ctx, d, "PROVINCIAS", "C", 99));
    EXPECT_EQ(d, "previa");
    EXPECT_TRUE(MAIN::booBuscarDescripcion(ctx, d, "PROVINCIAS", "C", 48));
    EXPECT_EQ(d, "ZELVORA");
    EXPECT_FALSE(MAIN::booBuscarDescripcion(ctx, d, "NO_HAY", "C", 48));
    EXPECT_EQ(ui->boxes().last().title, "booBuscarDescripcion");
}

#include "test_listas.moc"
