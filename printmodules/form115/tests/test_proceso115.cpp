// The processing of one return in the run's own process: its steps and
// their guards, the record checks, the box records and the bank data, over
// the shipped form-115 definitions.

#include "Proceso115Prueba.h"

#include "form115/Principal115.h"
#include "form115/clsMain115.h"
#include "form115/clsMI115.h"

#include "common/Currency.h"
#include "objects/clsgestorObjetos.h"
#include "platform/RecordingUi.h"
#include "platform/Regional.h"
#include "printengine/clsDocPDF.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using prueba115::Declaracion;
using prueba115::Hallazgo;

using prueba115::Proceso;

namespace {

// A record with letters in two numeric fields.
QString conDosFaltas(const QString& registro, int a, int b)
{
    QString r = registro;
    r[a] = u'X';
    r[b] = u'Y';
    return r;
}

} // namespace

// Which step fails decides which later steps run and how the return closes.
TEST(Proceso115, LosPasosSeDetienenEnElPrimeroQueFalla)
{
    struct Caso {
        const char* nombre;
        std::function<QStringList(Proceso&)> registros;
        bool cancelar;
        bool resultado;
        const char* hallazgos;
        int progreso;
        bool objetosCreados;
    };
    const QList<Caso> casos = {
        {"declaración correcta", [](Proceso& p) { return p.m.registros(Declaracion()); }, false, true, "098/MEN", 120,
         true},
        {"falta de formato",
         [](Proceso& p) {
             QStringList r = p.m.registros(Declaracion());
             r[3] = conDosFaltas(r[3], 5, 30);
             return r;
         },
         false, false, "050/GRV 050/GRV 099/MEN", 0, false},
        {"sin registro R05",
         [](Proceso& p) {
             QStringList r = p.m.registros(Declaracion());
             r.removeAt(3);
             return r;
         },
         false, false, "148/GRV 099/MEN", 15, false},
        {"casilla desconocida",
         [](Proceso& p) { return p.m.registros(Declaracion()) << p.caja("P00IM", 99, "+", 100); }, false, false,
         "158/GRV 099/MEN", 30, true},
        {"cancelado antes de empezar", [](Proceso& p) { return p.m.registros(Declaracion()); }, true, true,
         "099/GRV 111/MEN 099/MEN", 30, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        platform::ScopedRecordingUi ui;
        Proceso p;
        ASSERT_TRUE(p.progreso.ventana());
        p.progreso.ventana()->booCancelado = c.cancelar;
        QStringList registros = c.registros(p);
        Coleccion valores;
        EXPECT_EQ(p.mi.booProcesarDeclaracion(registros, valores, "REF0000001", p.progreso, p.pdf), c.resultado);
        // The window shows at most 100.
        EXPECT_EQ(p.progreso.curProgreso(), Currency::fromUnits(std::min(c.progreso, 100)));
        EXPECT_EQ(valores.count() == 4, c.objetosCreados);
        EXPECT_EQ(p.resumen(), c.hallazgos);
        EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
    }
}

TEST(Proceso115, ComprobacionesDeLosRegistros)
{
    platform::ScopedRecordingUi ui;
    {
        // Three records with two faults each: six findings in record order.
        Proceso p;
        const QStringList r = p.m.registros(Declaracion());
        QStringList malos{conDosFaltas(r[3], 5, 30), conDosFaltas(r[3], 6, 31), conDosFaltas(r[3], 7, 32)};
        EXPECT_FALSE(p.mi.booComprobarFormatoRegistros(malos, "REF-1"));
        const auto h = p.hallazgos();
        ASSERT_EQ(h.size(), 6);
        for (const Hallazgo& x : h) {
            EXPECT_EQ(x.codigo, "050");
            EXPECT_EQ(x.referencia, "REF-1");
        }
    }
    {
        // Two R05 records: the one-R05 condition fails once; R01 first is met.
        Proceso p;
        QStringList r = p.m.registros(Declaracion());
        r << r[3];
        EXPECT_FALSE(p.mi.booComprobarCondicionesRegistros(r, "REF-1"));
        const auto h = p.hallazgos();
        ASSERT_EQ(h.size(), 1);
        EXPECT_EQ(h[0].descripcion, p.texto("148") + p.texto("147"));
    }
    {
        // Records without their R01 first.
        Proceso p;
        const QStringList r = p.m.registros(Declaracion());
        EXPECT_FALSE(p.mi.booComprobarCondicionesRegistros(r.mid(1), "REF-1"));
        const auto h = p.hallazgos();
        ASSERT_EQ(h.size(), 1);
        EXPECT_EQ(h[0].descripcion, p.texto("148") + p.texto("051"));
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

// Box records by box type, under both decimal settings: the same results.
TEST(Proceso115, CasillasConSusComprobaciones)
{
    struct Caso {
        const char* nombre;
        std::function<QStringList(Proceso&)> cajas;
        bool resultado;
        const char* hallazgos;
        const char* total;    // GP7_TOTAL after the load
        int perceptores;      // GP1_NUM_ARR after the load
        int restantes;        // records left in the list
    };
    const QList<Caso> casos = {
        {"importe y número",
         [](Proceso& p) { return QStringList{p.caja("P00IM", 7, "+", 1234567), p.caja("P00N0", 1, "+", 999999999)}; },
         true, "", "12345.67", 999999999, 0},
        {"número por encima de su tope",
         [](Proceso& p) { return QStringList{p.caja("P00N0", 1, "+", 1000000000), p.caja("P00IM", 7, "-", 5)}; },
         false, "148/GRV", "-0.05", 0, 0},
        {"dos importes por encima de su tope y uno válido",
         [](Proceso& p) {
             return QStringList{p.caja("P00IM", 2, "+", 10000000000000LL), p.caja("P00IM", 3, "-", 10000000000000LL),
                                p.caja("P00IM", 7, "+", 100)};
         },
         false, "148/GRV 148/GRV", "1", 0, 0},
        {"importe de 15 caracteres",
         [](Proceso& p) {
             QString r = p.caja("P00IM", 7, "+", 100);
             r.chop(1);
             return QStringList{r, p.caja("P00N0", 1, "+", 4)};
         },
         false, "162/GRV", "0", 0, 1},
        {"número en una casilla de importe",
         [](Proceso& p) { return QStringList{p.caja("P00N0", 2, "+", 4), p.caja("P00N0", 1, "+", 4)}; }, false,
         "148/GRV", "0", 0, 1},
        {"casilla desconocida",
         [](Proceso& p) { return QStringList{p.caja("P00IM", 99, "+", 4), p.caja("P00N0", 1, "+", 4)}; }, false,
         "158/GRV", "0", 0, 1},
    };
    for (const char* separador : {",", "."}) {
        platform::ScopedDecimalSeparator regional(separador);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + " separador " + separador);
            platform::ScopedRecordingUi ui;
            Proceso p;
            Coleccion declaracion = p.nueva();
            QStringList registros = c.cajas(p);
            EXPECT_EQ(p.mi.booCargarRegistrosDeclaracion(registros, declaracion, "REF-1"), c.resultado);
            EXPECT_EQ(registros.size(), c.restantes);
            EXPECT_EQ(p.valor<Currency>(declaracion, "DEC115", "GP7_TOTAL"),
                      Currency::fromDouble(QString(c.total).toDouble()));
            EXPECT_EQ(p.valor<qint32>(declaracion, "DEC115", "GP1_NUM_ARR"), c.perceptores);
            EXPECT_EQ(p.resumen(), c.hallazgos);
            EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
        }
    }
}

TEST(Proceso115, TextosDeLasComprobacionesDeCasillas)
{
    platform::ScopedRecordingUi ui;
    Proceso p;
    Coleccion declaracion = p.nueva();
    QString corto = p.caja("P00IM", 7, "+", 100);
    corto.chop(1);
    QStringList registros{corto};
    EXPECT_FALSE(p.mi.booCargarRegistrosDeclaracion(registros, declaracion, "REF-1"));
    registros = {p.caja("P00N0", 7, "+", 4)};
    EXPECT_FALSE(p.mi.booCargarRegistrosDeclaracion(registros, declaracion, "REF-1"));
    registros = {p.caja("P00IM", 6, "+", 10000000000000LL)};
    EXPECT_FALSE(p.mi.booCargarRegistrosDeclaracion(registros, declaracion, "REF-1"));
    const auto h = p.hallazgos();
    ASSERT_EQ(h.size(), 3);
    EXPECT_EQ(h[0].descripcion, p.texto("162") + " 00007 (P00IM-16)");
    EXPECT_EQ(h[1].descripcion, p.texto("148") + " " + p.texto("161") + "07 P00N0");
    EXPECT_EQ(h[2].descripcion, p.texto("148") + " " + p.texto("157") + "06");
}

namespace {

// The IBAN's own check digits, by the system's python-stdnum (the domestic
// check digits of a made-up account are not its concern).
bool stdnumValida(const QString& iban)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys, stdnum.iban as i; print(i.is_valid(sys.argv[1], check_country=False))"), iban});
    if (!p.waitForFinished(30000)) return false;
    return p.readAllStandardOutput().trimmed() == "True";
}

} // namespace

TEST(Proceso115, DatosBancarios)
{
    platform::ScopedRecordingUi ui;
    Proceso p;
    auto asignar = [&](Coleccion& d, const char* o, const QString& prop, const QString& v) {
        p.objetos.AsignarValor(o, prop, v, *d.item(o).value<ColeccionPtr>());
    };
    auto cuenta = [&](const QString& entidad, const QString& sucursal, const QString& dc, const QString& numero) {
        Coleccion d = p.nueva();
        asignar(d, "DEC115", "ENTIDAD", entidad);
        asignar(d, "DEC115", "SUCURSAL", sucursal);
        asignar(d, "DEC115", "DC", dc);
        asignar(d, "DEC115", "CUENTA", numero);
        EXPECT_TRUE(p.mi.booCompletarDatosBancarios(true, false, d));
        return d;
    };
    // A published Spanish IBAN, computed back from its account.
    Coleccion publicado = cuenta("2100", "0418", "45", "0200051332");
    EXPECT_EQ(p.valor<QString>(publicado, "DECLARANTE", "CODIBAN"), "ES9121000418450200051332");
    Coleccion d = cuenta("1111", "2222", "33", "4444444444");
    const QString iban = p.valor<QString>(d, "DECLARANTE", "CODIBAN");
    EXPECT_TRUE(stdnumValida(iban)) << iban.toStdString();
    EXPECT_EQ(iban.mid(4), "11112222334444444444");
    QStringList partes;
    for (int i = 1; i <= 6; ++i) partes << p.valor<QString>(d, "DECLARANTE", QStringLiteral("CODIBAN_%1").arg(i));
    EXPECT_EQ(partes, (QStringList{iban.mid(2, 2), "1111", "2222", "3344", "4444", "4444"}));
    // A nine-digit account: nothing written, no failure.
    Coleccion corta = cuenta("1111", "2222", "33", "444444444");
    EXPECT_EQ(p.valor<QString>(corta, "DECLARANTE", "CODIBAN"), "");

    // From the IBAN record's parts to the domestic account.
    Coleccion ra3 = p.nueva();
    const QStringList trozos{"91", "2100", "0418", "4502", "0005", "1332"};
    for (int i = 1; i <= 6; ++i) asignar(ra3, "DECLARANTE", QStringLiteral("CODIBAN_%1").arg(i), trozos[i - 1]);
    EXPECT_TRUE(p.mi.booCompletarDatosBancarios(false, true, ra3));
    EXPECT_EQ(p.valor<QString>(ra3, "DECLARANTE", "CODIBAN"), "ES9121000418450200051332");
    EXPECT_EQ(p.valor<QString>(ra3, "DEC115", "ENTIDAD"), "2100");
    EXPECT_EQ(p.valor<QString>(ra3, "DEC115", "SUCURSAL"), "0418");
    EXPECT_EQ(p.valor<QString>(ra3, "DEC115", "DC"), "45");
    EXPECT_EQ(p.valor<QString>(ra3, "DEC115", "CUENTA"), "0200051332");
    Coleccion vacio = p.nueva();
    EXPECT_TRUE(p.mi.booCompletarDatosBancarios(false, true, vacio));
    EXPECT_EQ(p.valor<QString>(vacio, "DECLARANTE", "CODIBAN"), "");

    struct Parte {
        const char* iban;
        int parte;
        bool entrada;
        const char* resultado;
    };
    for (const Parte& c : {Parte{"ES9121000418450200051332", 1, false, "ES91"}, Parte{"ES9121000418450200051332", 1, true, "91"},
                           Parte{"ES9121000418450200051332", 6, false, "1332"}, Parte{"ES912100041845020005133", 6, false, ""},
                           Parte{"ES9121000418450200051332", 7, false, ""}, Parte{"ES9", 1, false, ""}})
        EXPECT_EQ(p.mi.strParteIBAN(c.iban, c.parte, c.entrada), c.resultado) << c.iban << " " << c.parte;
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

// The IBAN record of a data file fills both forms of the account.
TEST(Proceso115, RegistroIBANDelFichero)
{
    platform::ScopedRecordingUi ui;
    Proceso p;
    QStringList registros = p.m.registros(Declaracion());
    registros.insert(2, p.m.registro("RA3", {{322, "91"}, {323, "2100"}, {324, "0418"}, {325, "4502"}, {326, "0005"},
                                             {327, "1332"}}));
    // Only a return of an Internet file keeps its account: a printed one is
    // paid with the slip.
    p.parametros.strParametro("F_INTERNET", p.m.fichero("DATOS.115"));
    // An Internet run writes the interested party's copy.
    ASSERT_TRUE(p.conMotor());
    Coleccion valores;
    ASSERT_TRUE(p.mi.booProcesarDeclaracion(registros, valores, "REF0000001", p.progreso, p.pdf));
    EXPECT_EQ(p.valor<QString>(valores, "DECLARANTE", "CODIBAN"), "ES9121000418450200051332");
    EXPECT_EQ(p.valor<QString>(valores, "DEC115", "CUENTA"), "0200051332");
    EXPECT_EQ(p.valor<QString>(valores, "DECLARANTE", "NIF"), "12345678Z");
    EXPECT_EQ(p.valor<Currency>(valores, "DEC115", "GP2_IMP_ARR"), Currency::fromUnits(1000));
    EXPECT_EQ(p.valor<QString>(valores, "OTROS", "IMP_REFERENCIA"), "");
    EXPECT_EQ(p.resumen(), "098/MEN");
}

// A run cancelled in its progress window hands over no further return and
// closes its error file with "102", as the reading did not fail; its exit
// status says it was cancelled, so no return is taken for printed.
TEST(Proceso115, RunCanceladaTerminaConSuPropioEstado)
{
    platform::ScopedRecordingUi ui;
    prueba115::Modulo115 m;
    m.escribirDatos(m.registros(Declaracion()) + m.registros(Declaracion()) + m.registros(Declaracion()));
    m.escribirParametros();
    // The first yield of the run (once its window is shown, before the
    // first group) answers the cancellation question.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = dynamic_cast<printservices::frmProgreso*>(w)) v->booCancelado = true;
    });
    EXPECT_EQ(form115::Main(m.parametros()), int(form115::Resultado::Cancelado));
    EXPECT_EQ(m.resumen().join(u' '), QString("094/MEN/0 102/MEN/0"));
}
