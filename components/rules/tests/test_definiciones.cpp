// The findings of the rules against the shipped error definitions.

#include "EntornoReglas.h"
#include "rules/Hallazgos.h"

#include "platform/SqlEngine.h"

using namespace prueba;

TEST(DefinicionesHallazgos, CadaHallazgoTieneSuFilaConTextosYTipo)
{
    platform::sql::Database db;
    ASSERT_TRUE(db.open(strBaseDefiniciones(), platform::sql::OpenMode::ReadOnly));
    for (int32_t codigo : rules::hallazgo::kTodos) {
        const QVariantList clave{codigo};
        ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM LISTA_ERRORES WHERE CODIGO = ?", clave).toInt(), 1)
            << "finding " << codigo;
        const QString cas = db.scalar("SELECT TXT_CAS FROM LISTA_ERRORES WHERE CODIGO = ?", clave).toString();
        const QString eus = db.scalar("SELECT TXT_EUS FROM LISTA_ERRORES WHERE CODIGO = ?", clave).toString();
        const QString tipo = db.scalar("SELECT TIPO FROM LISTA_ERRORES WHERE CODIGO = ?", clave).toString();
        EXPECT_FALSE(cas.trimmed().isEmpty()) << codigo;
        EXPECT_FALSE(eus.trimmed().isEmpty()) << codigo;
        EXPECT_NE(cas, eus) << "Basque text of " << codigo;
        EXPECT_TRUE(QStringList({"GRAVE", "AVISO", "MENSAJE"}).contains(tipo)) << codigo;
    }
}

TEST(DefinicionesHallazgos, ElGestorDeErroresLosDefineTodos)
{
    Entorno e;
    EXPECT_TRUE(rules::booHallazgosDefinidos(*e.errores));
    EXPECT_TRUE(rules::lstHallazgosSinDefinicion(*e.errores).isEmpty());
    // Only the negative withholding is a warning: it does not fail the record.
    EXPECT_EQ(e.errores->colErrores()->item("11")->strTipo, "AVISO");
    EXPECT_EQ(e.errores->colErrores()->item("10")->strTipo, "GRAVE");
}

TEST(DefinicionesHallazgos, UnaDefinicionAusenteSeNombra)
{
    Entorno e;
    e.errores->colErrores()->remove("92");
    e.errores->colErrores()->remove("1");
    EXPECT_FALSE(rules::booHallazgosDefinidos(*e.errores));
    EXPECT_EQ(rules::lstHallazgosSinDefinicion(*e.errores), (QList<int32_t>{1, 92}));
}

// Every property the rules read or name in a finding, with the memory type
// the rule reads it into ("" where only the field's name is used).
TEST(DefinicionesHallazgos, LosObjetosDefinenLoQueLeenLasReglas)
{
    struct Sitio {
        const char* objeto;
        QStringList propiedades;
        const char* tipo;
        const char* tipoDato = nullptr;
    };
    QStringList resumen;
    for (int n = 1; n <= 12; ++n) resumen << QString("IMP_RESUMEN_%1").arg(n, 2, 10, QChar('0'));
    const Sitio sitios[] = {
        {"PRESENTADOR", {"NIF", "NOMBRE", "DESCPROV", "COD_POS", "NOMB_PERS", "TIPO_CONTACTO", "SIGLAS", "VIA", "LETRA",
                         "PISO", "MANO", "ESCALERA", "MUNICIPIO"}, "STR"},
        {"PRESENTADOR", {"TELF_PERS", "NUMERO"}, "LNG"},
        {"DECLARANTE", {"NIF", "NOMBRE", "NOMB_PERS", "TIPO_CONTACTO", "CODIBAN"}, "STR"},
        {"DECLARANTE", {"TELF_PERS"}, "LNG"},
        {"DECLARANTE", {"CODIBAN_1"}, ""},
        {"DEC_180", {"RETEN_115"}, "STR"},
        {"DEC_180", resumen, "CUR", "IMPORTE"},
        {"PERCEPTOR", {"NIFPERC", "NIF_REP", "NOMBRE_PERCEPTOR", "DESC_PROV_PERC", "SIGNOBASE", "REFERENCIA_CAT",
                       "TIPO_VIA", "DESC_PROV_ARREN", "MUNICIPIO", "MUNICIPIO_COD", "CP", "VIA", "COD_REPRESENTADO"},
         "STR"},
        {"PERCEPTOR", {"CODPROV_PERC", "MODALIDAD", "EJERDEV", "SITUACION", "CODPROV_ARREN"}, "LNG"},
        {"PERCEPTOR", {"BASERET", "PORCRET", "RETINGR"}, "CUR"},
        {"DEC_10I", {"FECINI", "FECFIN"}, "STR"},
        {"DEC_10I", {"RETEN", "IMPINT", "INGCTA", "VALOR"}, "CUR"},
        {"DEC_115", {"NUM_ARR_DIN", "NUM_ARR_ESP"}, "LNG", "ENTERO"},
        {"DEC_115", {"IMPORTE_ARR", "IMPORTE_RETEN", "VALOR_RET", "IMPORTE_ING_CTA"}, "CUR", "IMPORTE"},
    };
    platform::sql::Database db;
    ASSERT_TRUE(db.open(strBaseDefiniciones(), platform::sql::OpenMode::ReadOnly));
    for (const Sitio& s : sitios) {
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM MAESTRO_OBJETOS WHERE OBJETO = ?", {s.objeto}).toInt(), 1)
            << s.objeto;
        for (const QString& p : s.propiedades) {
            const QVariantList clave{s.objeto, p};
            ASSERT_EQ(db.scalar("SELECT COUNT(*) FROM OBJETOS WHERE OBJETO = ? AND CAMPO = ?", clave).toInt(), 1)
                << s.objeto << "." << p.toStdString();
            if (*s.tipo) {
                EXPECT_EQ(db.scalar("SELECT TIPO FROM OBJETOS WHERE OBJETO = ? AND CAMPO = ?", clave).toString(), s.tipo)
                    << s.objeto << "." << p.toStdString();
            }
            if (s.tipoDato) {
                EXPECT_EQ(db.scalar("SELECT TIPO_DATO FROM OBJETOS WHERE OBJETO = ? AND CAMPO = ?", clave).toString(),
                          s.tipoDato)
                    << s.objeto << "." << p.toStdString();
            }
        }
    }
}
