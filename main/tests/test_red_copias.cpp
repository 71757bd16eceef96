// Several running copies on one work folder: while other copies number and
// store recipient lines and form-115 returns of two declarants, this copy
// deletes one of them. Numbers stay unique, nothing stored for the kept
// declarant is lost, and nothing is left hanging on the deleted one.

#include "CopiasSonda.h"
#include "ProgramaArrancado.h"

#include "records/ClsM10I.h"
#include "records/clsDeclarante.h"

#include <memory>
#include <vector>

namespace {

struct Copia {
    std::unique_ptr<CopiaSonda> sonda = std::make_unique<CopiaSonda>();
    QString nif;
    int filas = 0;
    int hechas = 0;
    int rondaRechazo = -1;  // the round its row was refused in
};

class CopiasALaVez : public ProgramaArrancado {
protected:
    Copia arrancar(const char* sonda, const QString& nif, int filas)
    {
        Copia c;
        c.nif = nif;
        c.filas = filas;
        EXPECT_TRUE(c.sonda->arrancar(sonda, {ctx.objBDLectura->Dtb()->path(), bd().path(), nif, QString::number(filas)}))
            << c.sonda->proceso.readAllStandardError().toStdString();
        return c;
    }
};

} // namespace

TEST_F(CopiasALaVez, BorrarUnDeclaranteMientrasOtrasCopiasNumeranYGraban)
{
    const QString kQueda = QStringLiteral("B48000000");
    const QString kSeBorra = QStringLiteral("12345678Z");
    declarante(kQueda, QStringLiteral("ZELVORA ALOKAIRUAK SL"));
    declarante(kSeBorra, QStringLiteral("GARAIALDE ETXEBERRIA ANE"));

    std::vector<Copia> copias;
    copias.push_back(arrancar(ZKQ_PERCEPTORES_PROBE, kQueda, 60));
    copias.push_back(arrancar(ZKQ_PERCEPTORES_PROBE, kSeBorra, 200));
    copias.push_back(arrancar(ZKQ_DECLARACIONES115_PROBE, kQueda, 20));
    copias.push_back(arrancar(ZKQ_DECLARACIONES115_PROBE, kSeBorra, 200));
    if (HasFailure()) return;

    // Row by row every copy still storing goes at once; in one round, while
    // they store, this copy deletes the second declarant. A copy whose row
    // is refused stores no more.
    const int kRondaBorrado = 5;
    for (int ronda = 0;; ++ronda) {
        std::vector<Copia*> activas;
        for (Copia& c : copias)
            if (c.rondaRechazo < 0 && c.hechas < c.filas) activas.push_back(&c);
        if (activas.empty()) break;
        for (Copia* c : activas) ASSERT_TRUE(c->sonda->soltar());
        if (ronda == kRondaBorrado) {
            auto registro = common::newColeccion();
            ASSERT_TRUE(records::clsDeclarante(ctx).booBAS_MEM(registro, kSeBorra)) << boxes().toStdString();
            ASSERT_TRUE(records::clsDeclarante(ctx).booEliminar(registro, QStringLiteral("C"))) << boxes().toStdString();
        }
        for (Copia* c : activas) {
            const int numero = c->sonda->intFila();
            ASSERT_GE(numero, 0) << c->sonda->proceso.readAllStandardOutput().toStdString();
            ++c->hechas;
            if (numero == 0) c->rondaRechazo = ronda;
        }
    }
    for (Copia& c : copias) {
        ASSERT_TRUE(c.sonda->terminar());
        SCOPED_TRACE(c.sonda->salida.left(400).toStdString());
        if (c.nif == kQueda) {
            // The kept declarant's copies stored every row.
            EXPECT_EQ(c.rondaRechazo, -1);
            EXPECT_EQ(c.sonda->proceso.exitCode(), 0);
            EXPECT_EQ(c.sonda->intGuardadas(), c.filas);
        } else {
            // The others stored until the delete, and their first row after
            // it was refused, saying why.
            EXPECT_GE(c.rondaRechazo, kRondaBorrado);
            EXPECT_LE(c.rondaRechazo, kRondaBorrado + 1);
            EXPECT_EQ(c.sonda->intGuardadas(), c.rondaRechazo);
            EXPECT_EQ(c.sonda->proceso.exitCode(), 1);
            EXPECT_TRUE(c.sonda->salida.contains(QStringLiteral("El declarante 12345678Z ya no está grabado")));
        }
    }
    // Each kind of row was stored by both its copies at the same time.
    EXPECT_TRUE(booIntercaladas({copias[0].sonda->numeros, copias[1].sonda->numeros}));
    EXPECT_TRUE(booIntercaladas({copias[2].sonda->numeros, copias[3].sonda->numeros}));

    EXPECT_EQ(cuenta("DECLARANTE", "NIF = ?", {kSeBorra}), 0);
    EXPECT_EQ(cuenta("PERCEPTOR", "NIFDECL_PERC NOT IN (SELECT NIF FROM DECLARANTE)"), 0);
    EXPECT_EQ(cuenta("DECLARACION_115", "NIF NOT IN (SELECT NIF FROM DECLARANTE)"), 0);
    EXPECT_EQ(cuenta("PERCEPTOR", "NIFDECL_PERC = ?", {kQueda}), 60);
    EXPECT_EQ(cuenta("DECLARACION_115", "NIF = ?", {kQueda}), 20);
    // Line numbers and return counters were never taken twice.
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT NUM_PERCEPCION) = COUNT(*) FROM PERCEPTOR").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(DISTINCT CONTADOR) = COUNT(*) FROM DECLARACION_115").toInt(), 1);

    // A copy that read the deleted declarant before its delete can store
    // no 10-I certificate for it either.
    ui->clear();
    records::ClsM10I m10i(ctx);
    auto declarante10I = common::newColeccion();
    auto perceptor10I = common::newColeccion();
    auto dec10I = common::newColeccion();
    objetos().booCrearObjeto("DECLARANTE", *declarante10I);
    objetos().booCrearObjeto("PERCEPTOR", *perceptor10I);
    objetos().booCrearObjeto("DEC_10I", *dec10I);
    poner(*declarante10I, "DECLARANTE", "NIF", kSeBorra);
    poner(*perceptor10I, "PERCEPTOR", "NIFPERC", QStringLiteral("22222222J"));
    poner(*perceptor10I, "PERCEPTOR", "COD_REPRESENTADO", QStringLiteral("0"));
    poner(*dec10I, "DEC_10I", "EJERCICIO", QVariant::fromValue<qint32>(2015));
    common::Coleccion bundle;
    bundle.add(QVariant::fromValue(dec10I), "DEC_10I");
    bundle.add(QVariant::fromValue(declarante10I), "DECLARANTE");
    bundle.add(QVariant::fromValue(perceptor10I), "PERCEPTOR");
    EXPECT_FALSE(m10i.booMEM_BAS(bundle, true, QStringLiteral("C")));
    EXPECT_TRUE(boxes().contains(QStringLiteral("El declarante 12345678Z ya no está grabado"))) << boxes().toStdString();
    EXPECT_EQ(cuenta("M10I"), 0);
}
