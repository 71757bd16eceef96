// Several running copies on one work folder: while other copies number and
// store recipient lines and form-115 returns of two declarants, this copy
// deletes one of them. Numbers stay unique, nothing stored for the kept
// declarant is lost, and nothing is left hanging on the deleted one.

#include "ProgramaArrancado.h"

#include "records/ClsM10I.h"
#include "records/clsDeclarante.h"
#include "platform/testsupport/Esperas.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <memory>
#include <vector>

namespace {

struct Copia {
    std::unique_ptr<QProcess> proceso;
    QString nif;
    int filas = 0;
    QString salida;
};

class CopiasALaVez : public ProgramaArrancado {
protected:
    Copia arrancar(const char* sonda, const QString& nif, int filas)
    {
        Copia c;
        c.proceso = std::make_unique<QProcess>();
        c.nif = nif;
        c.filas = filas;
        c.proceso->start(QString::fromUtf8(sonda),
                         {ctx.objBDLectura->Dtb()->path(), bd().path(), nif, QString::number(filas)});
        EXPECT_TRUE(c.proceso->waitForStarted(testsupport::kPlazoMs));
        while (!c.proceso->canReadLine())
            if (!c.proceso->waitForReadyRead(testsupport::kPlazoMs)) break;
        EXPECT_EQ(c.proceso->readLine().trimmed(), QByteArray("LISTO"))
            << c.proceso->readAllStandardError().toStdString();
        return c;
    }
    int guardadas(const Copia& c)
    {
        const qsizetype i = c.salida.indexOf(QLatin1String("HECHO "));
        return i < 0 ? -1 : c.salida.mid(i + 6).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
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
    for (auto& c : copias) c.proceso->write("ya\n");

    // Once lines of the second declarant are going in, delete it here.
    QElapsedTimer reloj;
    reloj.start();
    while (cuenta("PERCEPTOR", "NIFDECL_PERC = ?", {kSeBorra}) == 0 && reloj.elapsed() < 60000) QThread::msleep(2);
    auto registro = common::newColeccion();
    ASSERT_TRUE(records::clsDeclarante(ctx).booBAS_MEM(registro, kSeBorra)) << boxes().toStdString();
    ASSERT_TRUE(records::clsDeclarante(ctx).booEliminar(registro, QStringLiteral("C"))) << boxes().toStdString();

    for (auto& c : copias) {
        ASSERT_TRUE(c.proceso->waitForFinished(180000));
        c.salida = QString::fromUtf8(c.proceso->readAllStandardOutput());
    }
    // The kept declarant's copies stored every row; the others were
    // refused once the declarant was gone, each refusal said so.
    for (const Copia& c : copias) {
        SCOPED_TRACE(c.salida.left(400).toStdString());
        if (c.nif == kQueda) {
            EXPECT_EQ(c.proceso->exitCode(), 0);
            EXPECT_EQ(guardadas(c), c.filas);
        } else {
            EXPECT_EQ(c.proceso->exitCode(), 1);
            EXPECT_GE(guardadas(c), 0);
            EXPECT_LT(guardadas(c), c.filas);
            EXPECT_TRUE(c.salida.contains(QStringLiteral("El declarante 12345678Z ya no está grabado")));
        }
    }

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
