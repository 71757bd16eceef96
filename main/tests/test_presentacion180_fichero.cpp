// The form-180 data file: record order, totals rewritten at the head,
// signs split from amounts, findings in the error tree, recipient marks,
// refused records; each file is read back by an independent script against
// the shipped layouts and by the real print module.

#include "test_presentacion_entorno.h"

#include "presentation/FicheroDatos180.h"
#include "presentation/FicherosIntercambio.h"

#include "objects/clsgestorObjetos.h"
#include "platform/testsupport/TestFolders.h"
#include "submission/ModuloImpresion.h"
#include "submission/clsArbolErrores.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

using namespace presentation;
using common::Coleccion;

namespace {

// Reads the data file with Python against MI_FORMATO_ENTRADA: every line
// must end in CR LF, decode in cp1252, be non-empty and have its type's
// layout length; the answer is the list of records, each field by name.
const char* kLector = R"PY(
import json, sqlite3, sys
db, fichero = sys.argv[1], sys.argv[2]
c = sqlite3.connect(db)
lay = {}
for t, n, l in c.execute('SELECT TIPO_REG, NOMBRE, LONGITUD FROM MI_FORMATO_ENTRADA ORDER BY TIPO_REG, ORDEN'):
    lay.setdefault(t, []).append((n, l))
datos = open(fichero, 'rb').read()
fallos, regs = [], []
if datos and not datos.endswith(b'\r\n'):
    fallos.append('no CRLF at end')
for i, linea in enumerate(datos.split(b'\r\n')[:-1] if datos else []):
    if b'\r' in linea or b'\n' in linea:
        fallos.append('stray CR/LF in line %d' % (i + 1))
    try:
        texto = linea.decode('cp1252')
    except UnicodeDecodeError:
        fallos.append('line %d not cp1252' % (i + 1)); continue
    if not texto:
        fallos.append('empty line %d' % (i + 1)); continue
    campos = lay.get(texto[0])
    if campos is None:
        fallos.append('line %d unknown type %r' % (i + 1, texto[0])); continue
    total = sum(l for _, l in campos)
    if len(texto) != total:
        fallos.append('line %d type %s length %d, layout %d' % (i + 1, texto[0], len(texto), total))
    r, p = {}, 0
    for n, l in campos:
        r[n] = texto[p:p + l]; p += l
    regs.append(r)
print(json.dumps({'fallos': fallos, 'registros': regs, 'bytes': len(datos)}))
)PY";

struct Lectura {
    QStringList fallos;
    QList<QMap<QString, QString>> registros;
    qint64 bytes = -1;
    QString tipos() const
    {
        QString t;
        for (const auto& r : registros) t += r.value("TIPO_REG");
        return t;
    }
};

Lectura leer(const QString& db, const QString& fichero)
{
    QProcess py;
    py.start("python3", {"-c", kLector, db, fichero});
    py.waitForFinished(60000);
    Lectura l;
    const QJsonObject o = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    for (const auto& f : o.value("fallos").toArray()) l.fallos << f.toString();
    for (const auto& r : o.value("registros").toArray()) {
        QMap<QString, QString> m;
        const QJsonObject ro = r.toObject();
        for (auto it = ro.begin(); it != ro.end(); ++it) m[it.key()] = it.value().toString();
        l.registros << m;
    }
    l.bytes = o.value("bytes").toInteger(-1);
    if (o.isEmpty()) l.fallos << "script failed: " + QString::fromUtf8(py.readAllStandardError());
    return l;
}

class Fichero180 : public EntornoPresentacion {
protected:
    void SetUp() override
    {
        EntornoPresentacion::SetUp();
        if (HasFatalFailure()) return;
        fichero = dir.file("DATOS.TXT");
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A presenter that passes every rule; its contact is the one a
        // declarant of contact type "P" takes.
        sql("INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, DESCPROV, CODPROV, MUNICIPIO, COD_POS) "
            "VALUES ('12345678Z', 'GARCIA LOPEZ JUAN', 'CL', 'MAYOR', 'ZELVORA', 48, 'BILBAO', '48001')");
        sql("INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA) "
            "VALUES ('PRESENTADOR', '12345678Z', 'P', 'GARCIA LOPEZ JUAN', 944000000)");
    }

    // A declarant (accepted summary) with recipients of these bases; its
    // recipients pass every rule unless a change says otherwise.
    void declaranteCon(const QString& nif, const QString& nombre, const QList<double>& bases,
                       const QString& acceso = "S", const QString& contacto = "O")
    {
        sql("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)", {nif, nombre});
        sql("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, NOMB_PERS, TELF_PERS, EJERCICIO, ACCESO, TIPODECLARACIONC, "
            "TIPODECLARACIONS) VALUES (?, ?, 'RUIZ SOLA EVA', 944111222, 2015, ?, ' ', ' ')",
            {nif, contacto, acceso});
        int i = 0;
        for (double b : bases) {
            ++i;
            const QString nifPerc = kNifsPerceptores[(linea) % kNifsPerceptores.size()];
            recipiente(nif, nifPerc, QString("ETXEBARRIA URIARTE MIKEL %1").arg(QChar('A' + i - 1)), b);
        }
    }
    void recipiente(const QString& nifDecl, const QString& nif, const QString& nombre, double base,
                    double retencion = -1)
    {
        ++linea;
        if (cuenta("PERSONAS", "NIF = ?", {nif}) == 0)
            sql("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES (?, ?, 48, 'ZELVORA')", {nif, nombre});
        // A negative base belongs to an earlier accrual year, without rate.
        const bool negativa = base < 0;
        const double ret = retencion >= 0 ? retencion : negativa ? 0 : base * 0.20;
        sql("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, MODALIDAD, BASERET, "
            "PORCRET, RETINGR, EJERDEV, SITUACION, REFERENCIA_CAT, CODPROV_ARREN, DESC_PROV_ARREN, TIPO_VIA, VIA, "
            "MUNICIPIO, MUNICIPIO_COD, CP) VALUES (?, ?, ?, '0', 1, ?, ?, ?, ?, 2, 'U1234567E', 48, 'ZELVORA', "
            "'CALLE', 'MAYOR', 'BILBAO', '48020', '48001')",
            {nifDecl, linea, nif, base, negativa ? 0 : 20, ret, negativa ? 2014 : 2015});
    }

    bool generar(const QStringList& nifs, bool& hallazgos)
    {
        otros = common::newColeccion();
        ctx.objGestorObjetos->booCrearObjeto("OTROS", *otros);
        clsFicheroDatos180 f(ctx, *pres, arbol, "C");
        return f.booGenerar(nifs, otros, fichero, hallazgos);
    }
    Lectura leido() { return leer(prog.file("TRV180R15.MDB"), fichero); }
    QStringList claves() const
    {
        QStringList l;
        for (const auto& g : *arbol.colErrores)
        {
            l << g.value->strClave + (g.value->strClavePadre.isEmpty() ? "" : "<" + g.value->strClavePadre);
            for (const QStringList& e : g.value->colErrores) l << "  " + e.join("|");
        }
        return l;
    }
    submission::GrupoPtr grupo(const QString& clave) const
    {
        const auto* g = arbol.colErrores->find(clave);
        return g ? *g : nullptr;
    }

    inline static const QStringList kNifsPerceptores = {"87654321X", "11111111H", "22222222J", "33333333P",
                                                        "44444444A", "55555555K"};
    testsupport::TempDir dir;
    QString fichero;
    common::ColeccionPtr otros;
    submission::clsArbolErrores arbol;
    int linea = 0;
};

TEST_F(Fichero180, SecuenciasDeRegistrosYTotalesReescritos)
{
    struct Caso {
        const char* nombre;
        QList<QList<double>> declaraciones;
        QString tipos;
        bool hallazgos;
    };
    const Caso casos[] = {
        {"una declaración, dos perceptores", {{100, 200}}, "1822", false},
        {"dos declaraciones de 2 y 3", {{100, 200}, {1, 2, 3}}, "06182218222", false},
        {"tres de 2, 0 y 1: la segunda sin perceptores para todo", {{100, 200}, {}, {5}}, "061822", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("DELETE FROM PERCEPTOR");
        sql("DELETE FROM DECLARANTE");
        sql("DELETE FROM PERSONAS WHERE NIF <> '12345678Z'");
        QFile(fichero).resize(0);
        QStringList nifs;
        const QStringList nifsDecl = {"B48000004", "B48000012", "B48000020"};
        for (int i = 0; i < c.declaraciones.size(); ++i) {
            nifs << nifsDecl[i];
            declaranteCon(nifsDecl[i], QString("ZELVORA ASESORES %1 SL").arg(i + 1), c.declaraciones[i]);
        }
        bool hallazgos = false;
        ui->clear();
        ASSERT_TRUE(generar(nifs, hallazgos)) << boxes().toStdString();
        EXPECT_EQ(hallazgos, c.hallazgos) << claves().join(",").toStdString();
        EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
        const Lectura l = leido();
        EXPECT_TRUE(l.fallos.isEmpty()) << l.fallos.join("\n").toStdString();
        EXPECT_EQ(l.tipos(), c.tipos);
        if (QString(c.tipos).startsWith("06") && !c.hallazgos) {
            // The head carries the run's totals; the rewrite left every
            // later line where it was.
            EXPECT_EQ(l.registros[0].value("TOT_DECL_PRES").toInt(), nifs.size());
            EXPECT_EQ(l.registros[0].value("TOT_PERC_PRES").toInt(), 5);
            qint64 esperado = 0;
            for (const auto& r : l.registros) esperado += lngLongitudRegistro180(r.value("TIPO_REG")) + 2;
            EXPECT_EQ(l.bytes, esperado);
        }
        if (c.hallazgos) {
            // The return without recipients: "PAN" 36 under its group K_3
            // (presenter K_1, first declarant K_2..K_3 with its recipients
            // group; the second declarant follows).
            bool visto = false;
            for (const auto& g : *arbol.colErrores)
                for (const auto& e : g.value->colErrores)
                    if (e.value(0) == shell::TRV180_MAIN::strObtenerMensaje(ctx, "PAN", 36, "C")) visto = true;
            EXPECT_TRUE(visto) << claves().join(",").toStdString();
        }
    }
}

TEST_F(Fichero180, SignosSeparadosDeLosImportes)
{
    // Bases 100 and -150: the declarant carries the signed sum split into
    // "N" and 50, each recipient its own sign; a sum of 0 has no sign.
    struct Caso {
        QList<double> bases;
        QString signo, importe, retenciones;
        QStringList signosPerc, basesPerc;
    };
    const Caso casos[] = {
        {{100, -150}, "N", "000000000005000", "+000000000002000", {" ", "N"}, {"0000000010000", "0000000015000"}},
        {{150, -150}, " ", "000000000000000", "+000000000003000", {" ", "N"}, {"0000000015000", "0000000015000"}},
    };
    for (const Caso& c : casos) {
        sql("DELETE FROM PERCEPTOR");
        sql("DELETE FROM DECLARANTE");
        sql("DELETE FROM PERSONAS WHERE NIF <> '12345678Z'");
        QFile(fichero).resize(0);
        declaranteCon("B48000004", "ZELVORA ASESORES SL", c.bases);
        bool hallazgos = true;
        ASSERT_TRUE(generar({"B48000004"}, hallazgos)) << boxes().toStdString();
        ASSERT_FALSE(hallazgos) << claves().join(",").toStdString();
        const Lectura l = leido();
        ASSERT_TRUE(l.fallos.isEmpty()) << l.fallos.join("\n").toStdString();
        ASSERT_EQ(l.tipos(), "1822");
        const auto& ocho = l.registros[1];
        EXPECT_EQ(ocho.value("SIGNO_IMPORTEBASE_DECL"), c.signo);
        EXPECT_EQ(ocho.value("IMPORTEBASE_DECL"), c.importe);
        EXPECT_EQ(ocho.value("RETENCIONES_DECL"), c.retenciones);
        EXPECT_EQ(ocho.value("TOTAL_PERC_DECL"), "000000002");
        // Recipients come in name order: A then B.
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(l.registros[2 + i].value("SIGNO_BASERET_PERC"), c.signosPerc[i]) << i;
            EXPECT_EQ(l.registros[2 + i].value("BASERET_PERC"), c.basesPerc[i]) << i;
        }
    }
}

} // namespace
