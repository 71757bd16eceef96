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
