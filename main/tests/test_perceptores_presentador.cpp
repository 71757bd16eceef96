// The presenter record: load, store (adding replaces, person row kept
// consistent, all or nothing), contact name and the records "0" and "6".

#include "test_perceptores_campos.h"
#include "test_perceptores_entorno.h"

#include "records/clsPresentador.h"

#include "formats/clsProcesadorFicheros.h"

using common::Coleccion;
using common::ColeccionPtr;

namespace {

// Stores, loads and formats the presenter through clsPresentador, then reads the SQLite tables
// directly, so that a wrong store cannot hide behind a load that is wrong in the same way.
// presentador() fills a fresh record and guardar() hands it over in a bundle, with alta choosing
// between adding and changing. One presenter spans two tables: PRESENTADOR holds the NIF in
// NIF_PRES, while the name and province are checked in PERSONAS under that same NIF. Context,
// database and message boxes come from the base fixture, so a step that should be silent can also
// be checked for having raised no box.
class Presentador : public EntornoPerceptores {
protected:
    // Starts from nuevo(), so fields not set here keep that record's starting values. TELF_PERS is
    // a 32-bit integer, which any nine-digit number fits, the limit being 2147483647.
    ColeccionPtr presentador(const QString& nif, const QString& nombre)
    {
        auto r = nuevo("PRESENTADOR");
        poner(*r, "PRESENTADOR", "NIF", nif);
        poner(*r, "PRESENTADOR", "NOMBRE", nombre);
        poner(*r, "PRESENTADOR", "VIA", QStringLiteral("MAYOR"));
        poner(*r, "PRESENTADOR", "NUMERO", QVariant::fromValue<qint32>(12));
        poner(*r, "PRESENTADOR", "CODPROV", QVariant::fromValue<qint32>(48));
        poner(*r, "PRESENTADOR", "DESCPROV", QStringLiteral("ZELVORA"));
        poner(*r, "PRESENTADOR", "COD_POS", QStringLiteral("48001"));
        poner(*r, "PRESENTADOR", "TELF_PERS", QVariant::fromValue<qint32>(944000000));
        return r;
    }
    bool guardar(const ColeccionPtr& r, bool alta)
    {
        Coleccion bundle;
        bundle.add(QVariant::fromValue(r), "PRESENTADOR");
        bool importacion = false;
        return records::clsPresentador(ctx).booMEM_BAS(bundle, alta, "C", importacion);
    }
    QVariant escalar(const QString& sql, const QVariantList& p = {}) { return bd().scalar(sql, p); }
};

} // namespace

TEST_F(Presentador, SinPresentadorLaCargaFallaConLosValoresPorDefecto)
{
    Coleccion r;
    // Having no presenter yet is told by the false result alone, without a box, and the defaults
    // are filled in all the same. A false result therefore does not mean that r was left
    // untouched.
    EXPECT_FALSE(records::clsPresentador(ctx).booBAS_MEM(r));
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(texto(r, "COD_PRESENTADOR"), "PRESENTADOR");
    EXPECT_EQ(texto(r, "TIPO_CONTACTO"), "P");
}

TEST_F(Presentador, AltaReemplazaAlGrabadoYActualizaLaPersonaExistente)
{
    records::clsPresentador p(ctx);
    // This leaves a row under another NIF, so the count of one further down shows a replacement
    // and not a plain insert.
    ASSERT_TRUE(guardar(presentador("12345678Z", "GARAIALDE ETXEBERRIA ANE"), true)) << boxes().toStdString();
    // A declarant's person row under the second NIF already exists.
    ASSERT_TRUE(bd().exec("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B48000000', 'NOMBRE ANTIGUO')"));
    ASSERT_TRUE(guardar(presentador("B48000000", "ZELVORA ASESORES SL"), true)) << boxes().toStdString();
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();

    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRESENTADOR").toInt(), 1);
    EXPECT_EQ(escalar("SELECT NIF_PRES FROM PRESENTADOR").toString(), "B48000000");
    // The row put in by hand had only a NIF and the old name, so these two values show that a
    // store also updates a person who already exists.
    EXPECT_EQ(escalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = 'B48000000'").toString(), "ZELVORA ASESORES SL");
    EXPECT_EQ(escalar("SELECT DESCPROV FROM PERSONAS WHERE NIF = 'B48000000'").toString(), "ZELVORA");

    Coleccion cargado;
    ASSERT_TRUE(p.booBAS_MEM(cargado));
    EXPECT_EQ(texto(cargado, "NIF"), "B48000000");
    EXPECT_EQ(texto(cargado, "NOMBRE"), "ZELVORA ASESORES SL");
    EXPECT_EQ(cargado.item("TELF_PERS").toInt(), 944000000);
}

TEST_F(Presentador, CambioSinPresentadorGrabadoFallaYNoDejaNada)
{
    // An update that finds no row is a failure, and the person row written
    // before it in the same store is undone with it.
    EXPECT_FALSE(guardar(presentador("12345678Z", "GARAIALDE ETXEBERRIA ANE"), false));
    // Unlike the load of an absent presenter, this failure is told to the user.
    EXPECT_FALSE(ui->boxes().isEmpty());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PRESENTADOR").toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM PERSONAS").toInt(), 0);
}

TEST_F(Presentador, CambioConLaPersonaAusenteLaVuelveACrear)
{
    ASSERT_TRUE(guardar(presentador("12345678Z", "GARAIALDE ETXEBERRIA ANE"), true));
    ASSERT_TRUE(bd().exec("PRAGMA foreign_keys=OFF"));
    ASSERT_TRUE(bd().exec("DELETE FROM PERSONAS"));
    ASSERT_TRUE(bd().exec("PRAGMA foreign_keys=ON"));
    // With alta false the PRESENTADOR row is found and changed, while the person has to be
    // inserted: the change of one table must not assume that the row in the other is there.
    ASSERT_TRUE(guardar(presentador("12345678Z", "GARAIALDE ETXEBERRIA ANE"), false)) << boxes().toStdString();
    EXPECT_EQ(escalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = '12345678Z'").toString(), "GARAIALDE ETXEBERRIA ANE");
}

TEST_F(Presentador, NombreDeContacto)
{
    records::clsPresentador p(ctx);
    // Case and surrounding blanks do not matter: all three spellings mean that the presenter is
    // the contact, so Calcular copies NOMBRE into NOMB_PERS.
    for (const char* tipo : {"p", "P", " p "}) {
        auto r = presentador("12345678Z", "GARAIALDE ETXEBERRIA ANE");
        poner(*r, "PRESENTADOR", "TIPO_CONTACTO", QString::fromLatin1(tipo));
        p.Calcular(*r);
        EXPECT_EQ(texto(*r, "NOMB_PERS"), "GARAIALDE ETXEBERRIA ANE") << tipo;
    }
    // With another contact type the name already in NOMB_PERS must survive Calcular.
    auto r = presentador("12345678Z", "GARAIALDE ETXEBERRIA ANE");
    poner(*r, "PRESENTADOR", "TIPO_CONTACTO", QStringLiteral("O"));
    poner(*r, "PRESENTADOR", "NOMB_PERS", QStringLiteral("OTRA PERSONA"));
    p.Calcular(*r);
    EXPECT_EQ(texto(*r, "NOMB_PERS"), "OTRA PERSONA");
}

TEST_F(Presentador, RegistrosCeroYSeisCampoACampo)
{
    auto r = presentador("B48000000", "ZELVORA ASESORES SL");
    poner(*r, "PRESENTADOR", "SIGLAS", QStringLiteral("CL"));
    poner(*r, "PRESENTADOR", "PISO", QStringLiteral("2"));
    poner(*r, "PRESENTADOR", "MUNICIPIO", QStringLiteral("BILBAO"));
    // Deliberately unlike NOMBRE, so that record "6" shows which of the two names it carries.
    poner(*r, "PRESENTADOR", "NOMB_PERS", QStringLiteral("ANE GARAIALDE"));
    poner(*r, "PRESENTADOR", "TOT_DECL", QVariant::fromValue<qint32>(3));
    poner(*r, "PRESENTADOR", "TOT_PERC", QVariant::fromValue<qint32>(27));
    auto otros = nuevo("OTROS");
    poner(*otros, "OTROS", "FIRMA_LOCALIDAD_6", QStringLiteral("BILBAO"));
    poner(*otros, "OTROS", "FIRMA_FECHA_DIA_6", QVariant::fromValue<qint32>(7));
    poner(*otros, "OTROS", "FIRMA_FECHA_MES_6", QStringLiteral("ENERO"));
    poner(*otros, "OTROS", "FIRMA_FECHA_ANYO_6", QVariant::fromValue<qint32>(2016));

    Coleccion registros;
    ASSERT_TRUE(records::clsPresentador(ctx).booObtenerRegistros(*r, *otros, registros)) << boxes().toStdString();
    // The collection counts from 1: item 1 is record "0" and item 2 is record "6".
    ASSERT_EQ(registros.count(), 2);
    auto& def = *ctx.objBDLectura->Dtb();

    int lon = 0;
    const QString r0 = registros.item(1).toString();
    // The record is split by the layout stored for its type, and lon receives the length of that
    // layout. Comparing sizes first catches a field written too long or too short, which would
    // shift those after it.
    const auto c0 = camposRegistro(def, "0", r0, &lon);
    EXPECT_EQ(r0.size(), lon);
    EXPECT_EQ(lon, 500);
    // Numbers are padded with zeros on the left and texts with blanks on the right: 12 becomes
    // "00012", 3 becomes "000000003" and floor "2" becomes "2 ". An unset text such as the letter
    // still takes up its width in blanks.
    const QMap<QString, QString> esperado0 = {
        {"TIPO_REG", "0"}, {"MODELO_0", "180"}, {"EJERCICIO_0", "2015"}, {"NIF_PRES", "B48000000"},
        {"NOMBRE_PRES", QString("ZELVORA ASESORES SL").leftJustified(40)}, {"SIGLAS_PRES", "CL"},
        {"VIA_PRES", QString("MAYOR").leftJustified(50)}, {"NUMERO_PRES", "00012"}, {"LETRA_PRES", "  "},
        {"PISO_PRES", "2 "}, {"MUNICIPIO_PRES", QString("BILBAO").leftJustified(30)}, {"COD_PRO", "48"},
        {"COD_POS", "48001"}, {"TOT_DECL_PRES", "000000003"}, {"TOT_PERC_PRES", "000000027"},
        {"BLANCOS", QString(308, ' ')}};
    // value() gives an empty string for a name the layout lacks, so a missing field fails here
    // too.
    for (auto it = esperado0.begin(); it != esperado0.end(); ++it)
        EXPECT_EQ(c0.value(it.key()), it.value()) << it.key().toStdString();

    const QString r6 = registros.item(2).toString();
    // This call overwrites lon with the length for type "6", so the checks on record "0" must come
    // before it.
    const auto c6 = camposRegistro(def, "6", r6, &lon);
    EXPECT_EQ(r6.size(), lon);
    const QMap<QString, QString> esperado6 = {
        {"TIPO_REG", "6"}, {"NIF_PRES", "B48000000"}, {"NOM_PERSONA_PRES", QString("ANE GARAIALDE").leftJustified(40)},
        {"TELEFONO_PRES", "944000000"}, {"FIRMA_LOCALIDAD_PRES", QString("BILBAO").leftJustified(20)},
        {"FIRMA_FECHA_DIA_PRES", "07"}, {"FIRMA_FECHA_MES_PRES", QString("ENERO").leftJustified(10)},
        {"FIRMA_FECHA_ANYO_PRES", "2016"}};
    for (auto it = esperado6.begin(); it != esperado6.end(); ++it)
        EXPECT_EQ(c6.value(it.key()), it.value()) << it.key().toStdString();
}
