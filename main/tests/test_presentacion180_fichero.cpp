// The form-180 data file: record order, totals rewritten at the head,
// signs split from amounts, findings in the error tree, recipient marks,
// refused records; each file is read back by an independent script against
// the shipped layouts and by the real print module.

#include "CasosPaginaCodigos.h"
#include "SustitutosModulo.h"
#include "test_presentacion_entorno.h"

#include "presentation/FicheroDatos180.h"
#include "presentation/FicherosIntercambio.h"

#include "objects/clsgestorObjetos.h"
#include "platform/Profile.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "platform/testsupport/TestFolders.h"
#include "submission/F_IMPRESORA.h"
#include "submission/ModuloImpresion.h"
#include "submission/clsGesPresentacion.h"
#include "submission/clsArbolErrores.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>

#include <functional>
#include <sys/stat.h>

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

// The whole file of a collective run, byte for byte against a copy kept
// with the tests: two returns whose recipients have accented names (folded
// by the layouts), negative bases, both keys, several accrual years, a
// represented person and one person on two lines. Any change in how the
// records are gathered or built must leave every byte where it was.
TEST_F(Fichero180, FicheroIgualByteAByteAlDeReferencia)
{
    declaranteCon("B48000004", "ZELVORA ASESORES, S.L.", {});
    declaranteCon("B48000012", "ÑANDÚ GESTIÓN SL", {});
    recipiente("B48000004", "87654321X", "MUÑOZ ÁLVAREZ ÍÑIGO", 1000.5);
    recipiente("B48000004", "11111111H", "ÇAÑADA ÜRIARTE JOSÉ", -250.25);
    recipiente("B48000004", "22222222J", "ETXEBARRIA URIARTE MIKEL", 300, 63);
    recipiente("B48000004", "87654321X", "MUÑOZ ÁLVAREZ ÍÑIGO", 50);
    recipiente("B48000012", "33333333P", "ZUBIZARRETA GÓMEZ ANDRÉS", 12345.67);
    recipiente("B48000012", "44444444A", "ARANA LÓPEZ MAITE", -10);
    recipiente("B48000012", "55555555K", "BERRIO ETXE AINHOA", 5.05);
    // Key 2 (in kind) and a represented person with its representative.
    sql("UPDATE PERCEPTOR SET MODALIDAD = 2 WHERE NUM_PERCEPCION IN (3, 7)");
    sql("UPDATE PERCEPTOR SET COD_REPRESENTADO = '1', NIF_REP = '11111111H' WHERE NUM_PERCEPCION = 5");
    sql("UPDATE PERCEPTOR SET EJERDEV = 2013, PORCRET = 0, RETINGR = 0 WHERE NUM_PERCEPCION = 6");
    bool hallazgos = true;
    ASSERT_TRUE(generar({"B48000004", "B48000012"}, hallazgos)) << boxes().toStdString();
    ASSERT_FALSE(hallazgos) << claves().join(",").toStdString();
    const Lectura l = leido();
    ASSERT_TRUE(l.fallos.isEmpty()) << l.fallos.join("\n").toStdString();
    EXPECT_EQ(l.tipos(), "0618222218222");

    const QByteArray obtenido = testsupport::readBytes(fichero);
    const QByteArray esperado = testsupport::readBytes(ZKQ_TEST_DATA "/fichero180_referencia.txt");
    ASSERT_FALSE(esperado.isEmpty());
    if (obtenido != esperado) {
        const QList<QByteArray> a = obtenido.split('\n'), b = esperado.split('\n');
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i)) {
                ADD_FAILURE() << "line " << i + 1 << " differs:\n  got      [" << a.value(i).toStdString()
                              << "]\n  expected [" << b.value(i).toStdString() << "]";
                break;
            }
    }
}

TEST_F(Fichero180, GruposDelArbolYMarcasDePerceptores)
{
    // Two returns of two recipients each, every recipient with findings:
    // presenter K_1; first declarant K_2, its recipients group K_3, its
    // recipients K_4 and K_5; second declarant K_6, K_7, K_8 and K_9.
    declaranteCon("B48000004", "ZELVORA ASESORES SL", {});
    declaranteCon("B48000012", "ZELVORA GESTION SL", {});
    // Mark rule: a wrong recipient NIF ("*"), the declarant's own NIF
    // ("*"), a wrong rate ("@") on both recipients of the second return.
    recipiente("B48000004", "87654321A", "ETXEBARRIA URIARTE MIKEL A", 100);
    recipiente("B48000004", "B48000004", "ETXEBARRIA URIARTE MIKEL B", 100);
    recipiente("B48000012", "87654321X", "ETXEBARRIA URIARTE MIKEL A", 100, 1);
    recipiente("B48000012", "11111111H", "ETXEBARRIA URIARTE MIKEL B", 100, 1);
    sql("UPDATE PERCEPTOR SET PORCRET = 7 WHERE NUM_PERCEPCION IN (3, 4)");
    bool hallazgos = false;
    ASSERT_TRUE(generar({"B48000004", "B48000012"}, hallazgos)) << boxes().toStdString();
    EXPECT_TRUE(hallazgos);
    QStringList grupos;
    for (const auto& g : *arbol.colErrores)
        grupos << g.value->strClave + "<" + g.value->strClavePadre + ":" + g.value->strTipoGrupo;
    EXPECT_EQ(grupos, QStringList({"K_1<:INFORMATIVO", "K_2<:INFORMATIVO", "K_3<K_2:GRUPO", "K_4<K_3:INFORMATIVO",
                                   "K_5<K_3:INFORMATIVO", "K_6<:INFORMATIVO", "K_7<K_6:GRUPO", "K_8<K_7:INFORMATIVO",
                                   "K_9<K_7:INFORMATIVO"}))
        << claves().join(",").toStdString();
    EXPECT_EQ(grupo("K_4")->strDescripcion,
              shell::TRV180_MAIN::strObtenerMensaje(ctx, "GRP", 4, "C") + ": ETXEBARRIA URIARTE MIKEL A");
    EXPECT_EQ(grupo("K_1")->strDescripcion,
              shell::TRV180_MAIN::strObtenerMensaje(ctx, "GRP", 1, "C") + ":GARCIA LOPEZ JUAN");
    QStringList marcas;
    for (int n = 1; n <= 4; ++n)
        marcas << valor("SELECT COALESCE(MARCA, '') FROM PERCEPTOR WHERE NUM_PERCEPCION = ?", {n}).toString();
    EXPECT_EQ(marcas, QStringList({"*", "*", "@", "@"})) << claves().join(",").toStdString();
    // After the first finding nothing more is built: the presenter's own
    // records are all the file holds, and its totals were not rewritten.
    const Lectura l = leido();
    EXPECT_TRUE(l.fallos.isEmpty()) << l.fallos.join("\n").toStdString();
    EXPECT_EQ(l.tipos(), "06");
    EXPECT_EQ(l.registros.value(0).value("TOT_DECL_PRES").toInt(), 0);
}

TEST_F(Fichero180, ContactoDelPresentadorYResumenNoAceptado)
{
    // Contact type "p" takes the presenter's contact; a telephone stored
    // as text that is no number is a finding of that declarant, not a box.
    declaranteCon("B48000004", "ZELVORA ASESORES SL", {100}, " s ", "p");
    bool hallazgos = true;
    ASSERT_TRUE(generar({"B48000004"}, hallazgos)) << boxes().toStdString();
    ASSERT_FALSE(hallazgos) << claves().join(",").toStdString();
    Lectura l = leido();
    ASSERT_EQ(l.tipos(), "182");
    EXPECT_EQ(l.registros[1].value("NOMB_PERS_DECL").trimmed(), "GARCIA LOPEZ JUAN");
    EXPECT_EQ(l.registros[1].value("TELEFONO_CONTACTO"), "944000000");

    sql("UPDATE PRESENTADOR SET TEL_PERSONA = '94 400 00 00'");
    sql("UPDATE DECLARANTE SET ACCESO = ''");
    QFile(fichero).resize(0);
    arbol.Inicializar();
    ui->clear();
    ASSERT_TRUE(generar({"B48000004"}, hallazgos)) << boxes().toStdString();
    EXPECT_TRUE(hallazgos);
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    const auto g = grupo("K_1");
    ASSERT_TRUE(g);
    QStringList textos;
    for (const QStringList& e : g->colErrores) textos << e.value(0);
    EXPECT_TRUE(textos.contains(shell::TRV180_MAIN::strObtenerMensaje(ctx, "PAN", 91, "C"))) << textos.join("|").toStdString();
    EXPECT_TRUE(textos.contains(shell::TRV180_MAIN::strObtenerMensaje(ctx, "PAN", 24, "C"))) << textos.join("|").toStdString();
    EXPECT_EQ(leido().tipos(), "");
}

TEST_F(Fichero180, RegistrosRechazadosAntesDeEscribir)
{
    const QString uno = "1" + QString(499, ' '), seis = "6" + QString(98, ' ');
    struct Caso {
        const char* nombre;
        QStringList registros;
        bool reescribir;
    };
    const Caso casos[] = {
        {"texto vacío (registro que no se pudo construir)", {uno, ""}, false},
        {"longitud distinta de la del tipo", {uno, "2" + QString(498, ' ')}, false},
        {"tipo desconocido", {"9" + QString(499, ' ')}, false},
        {"carácter fuera de la página de códigos", {"1" + QString(498, ' ') + QChar(0x20AC + 1)}, false},
        {"reescritura sobre líneas de otra longitud", {seis, uno}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QByteArray antes = platform::encode("0" + QString(499, 'X')) + "\r\n" +
                                 platform::encode("6" + QString(98, 'Y')) + "\r\n";
        {
            QFile f(fichero);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(antes);
        }
        Coleccion r;
        for (const QString& t : c.registros) r.add(t);
        ui->clear();
        EXPECT_FALSE(booGuardarRegistros(fichero, r, c.reescribir));
        EXPECT_EQ(ui->boxes().size(), 1);
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes);
    }
    // A good rewrite replaces exactly the head and keeps the rest.
    Coleccion r;
    r.add("0" + QString(499, 'A'));
    r.add(seis);
    ASSERT_TRUE(booGuardarRegistros(fichero, r, true));
    EXPECT_EQ(r.count(), 0);
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), platform::encode("0" + QString(499, 'A')) + "\r\n" + platform::encode(seis) + "\r\n");
}

// A link (to another file or to nothing) or a pipe planted at the data
// file's name is never written through, nor the file started anew (it is
// built batch after batch): the run stops with one box that names the file
// and what stands there, and the name keeps what was planted.
TEST_F(Fichero180, LoPlantadoEnElNombreDelFicheroNoSeEscribe)
{
    declaranteCon("B48000004", "ZELVORA ASESORES SL", {100});
    declaranteCon("B48000012", "ZELVORA GESTION SL", {200, 300});
    testsupport::TempDir fuera;
    const QString victima = fuera.file("victima.txt");
    const QString colgante = fuera.file("no_existe.txt");
    ASSERT_TRUE(testsupport::writeBytes(victima, "INTACTO"));
    struct Caso {
        const char* nombre;
        std::function<bool(const QString&)> plantar;
        const char* motivo;
    };
    const Caso casos[] = {
        {"enlace a otro fichero", [&](const QString& r) { return QFile::link(victima, r); }, "es un enlace"},
        {"enlace a nada", [&](const QString& r) { return QFile::link(colgante, r); }, "es un enlace"},
        {"tubería", [](const QString& r) { return ::mkfifo(QFile::encodeName(r).constData(), 0600) == 0; },
         "no es un fichero"},
    };
    struct Escritura {
        const char* nombre;
        std::function<bool()> escribir;
    };
    const Escritura escrituras[] = {
        {"presentación colectiva",
         [&] {
             bool hallazgos = false;
             return generar({"B48000004", "B48000012"}, hallazgos);
         }},
        {"una declaración",
         [&] {
             bool hallazgos = false;
             return generar({"B48000012"}, hallazgos);
         }},
        {"totales del presentador reescritos",
         [&] {
             Coleccion r;
             r.add("0" + QString(499, 'A'));
             return booGuardarRegistros(fichero, r, true);
         }},
    };
    for (const Caso& c : casos)
        for (const Escritura& e : escrituras) {
            SCOPED_TRACE(std::string(c.nombre) + ", " + e.nombre);
            QFile::remove(fichero);
            ASSERT_TRUE(c.plantar(fichero));
            const QFileInfo antes(fichero);
            arbol.Inicializar();
            ui->clear();
            EXPECT_FALSE(e.escribir());
            ASSERT_EQ(ui->boxes().size(), 1) << boxes().toStdString();
            EXPECT_EQ(ui->boxes()[0].title, "Guardar Registros");
            EXPECT_TRUE(boxes().contains(fichero)) << boxes().toStdString();
            EXPECT_TRUE(boxes().contains(c.motivo)) << boxes().toStdString();
            const QFileInfo despues(fichero);
            EXPECT_EQ(despues.isSymLink(), antes.isSymLink());
            EXPECT_EQ(despues.symLinkTarget(), antes.symLinkTarget());
            EXPECT_EQ(despues.isFile(), antes.isFile());
            EXPECT_EQ(testsupport::readBytes(victima), QByteArray("INTACTO"));
            EXPECT_FALSE(QFileInfo::exists(colgante));
        }
    QFile::remove(fichero);
}

// A recipient's name with a character the file's code page lacks is
// refused naming the record's field and the character; nothing of it
// reaches the file as "?". The euro sign is in the page and goes out as
// its byte.
TEST_F(Fichero180, NombreFueraDeLaPaginaDeCodigosSeRechazaNombrandoElCampo)
{
    declaranteCon("B48000004", "ZELVORA ASESORES SL", {100});
    for (const pruebas::CasoPaginaCodigos& c : pruebas::casosPaginaCodigos()) {
        SCOPED_TRACE(c.nombre);
        sql("UPDATE PERSONAS SET NOMBRE = ? WHERE NIF = ?", {"ETXEBARRIA " + c.letra + " MIKEL", kNifsPerceptores[0]});
        {
            QFile f(fichero);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        ui->clear();
        bool hallazgos = false;
        const bool ok = generar({"B48000004"}, hallazgos);
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_FALSE(bytes.contains('?'));
        if (c.escrito) {
            EXPECT_TRUE(ok && !hallazgos) << boxes().toStdString();
            EXPECT_TRUE(bytes.contains(QByteArray("ETXEBARRIA \x80 MIKEL")));
        } else {
            EXPECT_FALSE(ok);
            ASSERT_EQ(ui->boxes().size(), 1) << boxes().toStdString();
            EXPECT_TRUE(boxes().contains("el campo 'NOMBRE_PERC'")) << boxes().toStdString();
            EXPECT_TRUE(boxes().contains("'" + c.letra + "'")) << boxes().toStdString();
            // The refusal says which return and which of its lines.
            EXPECT_TRUE(ui->boxes()[0].text.endsWith("\n\nDeclarante: B48000004 ZELVORA ASESORES SL\nPerceptor: " +
                                                     kNifsPerceptores[0] + " ETXEBARRIA " + c.letra + " MIKEL"))
                << boxes().toStdString();
            EXPECT_FALSE(bytes.contains("ETXEBARRIA"));
        }
    }
}

// Among many lines, a name another program stored in bytes that are not
// UTF-8 is refused naming its declarant and its line, the name shown as
// the lists show it; a declarant's own such name names the declarant. In
// Basque the same in Basque.
TEST_F(Fichero180, NombreNoUtf8SeRechazaNombrandoDeclaranteYLinea)
{
    declaranteCon("B48000004", "ZELVORA ASESORES SL", {100, 200, 300, 400, 500});
    const QString rechazoNombre = "No se puede escribir el campo 'NOMBRE_PERC' del registro en el fichero: el carácter "
                                  "'\uFFFD' (U+FFFD) no existe en su juego de caracteres.";
    struct Caso {
        const char* nombre;
        const char* sentencia;
        QString idioma;
        QString texto;
    } const casos[] = {
        {"perceptor", "UPDATE PERSONAS SET NOMBRE = CAST(X'4D55D14F5A204152414E41204A4F4E' AS TEXT) WHERE NIF = '22222222J'",
         "C",
         rechazoNombre + "\n\nDeclarante: B48000004 ZELVORA ASESORES SL\nPerceptor: 22222222J MU\uFFFDOZ ARANA JON"},
        {"perceptor en euskera",
         "UPDATE PERSONAS SET NOMBRE = CAST(X'4D55D14F5A204152414E41204A4F4E' AS TEXT) WHERE NIF = '22222222J'", "E",
         "Ezin da erregistroaren 'NOMBRE_PERC' eremua fitxategian idatzi: '\uFFFD' karakterea (U+FFFD) ez dago haren "
         "karaktere-multzoan.\n\nAitortzailea: B48000004 ZELVORA ASESORES SL\nHartzailea: 22222222J MU\uFFFDOZ ARANA JON"},
        {"declarante", "UPDATE PERSONAS SET NOMBRE = CAST(X'5A454C564F524120C1' AS TEXT) WHERE NIF = 'B48000004'",
         "C",
         "No se puede escribir el campo 'NOMBRE_DECL_1' del registro en el fichero: el carácter '\uFFFD' (U+FFFD) "
         "no existe en su juego de caracteres.\n\nDeclarante: B48000004 ZELVORA \uFFFD"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        sql("UPDATE PERSONAS SET NOMBRE = 'ETXEBARRIA URIARTE MIKEL' WHERE NIF <> '12345678Z'");
        sql("UPDATE PERSONAS SET NOMBRE = 'ZELVORA ASESORES SL' WHERE NIF = 'B48000004'");
        sql(c.sentencia);
        platform::setTextLanguage(c.idioma);
        {
            QFile f(fichero);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        ui->clear();
        bool hallazgos = false;
        const bool ok = generar({"B48000004"}, hallazgos);
        platform::setTextLanguage("C");
        EXPECT_FALSE(ok);
        EXPECT_EQ(ui->boxTexts(), QStringList{c.texto});
        EXPECT_FALSE(hallazgos) << claves().join("\n").toStdString();
        EXPECT_FALSE(testsupport::readBytes(fichero).contains("ETXEBARRIA"));
    }
}

// The file as the print module reads it: a clean run (status 0, closing
// record, no serious record) on a collective and on a single return.
TEST_F(Fichero180, ElModuloDeImpresionLeeElFichero)
{
    declaranteCon("B48000004", "ZELVORA ASESORES SL", {100, -150});
    declaranteCon("B48000012", "ZELVORA GESTION SL", {1000, 2000, 300});
    for (const QStringList& nifs : {QStringList{"B48000004", "B48000012"}, QStringList{"B48000012"}}) {
        SCOPED_TRACE(nifs.join(",").toStdString());
        QFile(fichero).resize(0);
        bool hallazgos = true;
        ASSERT_TRUE(generar(nifs, hallazgos)) << boxes().toStdString();
        ASSERT_FALSE(hallazgos) << claves().join(",").toStdString();

        ParametrosModulo par;
        par.strModelo = kModelo180;
        par.strTipo = "P";
        par.strFicheroDatos = fichero;
        par.strFicheroErrores = dir.file("ERRORES.TXT");
        par.strCopiasInteresado = "0";
        par.strCopiasAdministracion = "0";
        par.strIdioma = "C";
        QFile::remove(par.strFicheroErrores);
        const QString parametros = dir.file("PARAM.INI");
        ASSERT_TRUE(booEscribirParametros(parametros, par));
        // The folder of the removable unit (nobody at the screen to choose it).
        QDir().mkpath(dir.file("unidad"));
        platform::profile::writeString(parametros, "Parametros", "UNIDAD", dir.file("unidad"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZKQ_PROGRAM_DIR", prog.path());
        env.insert("ZKQ_STATE_DIR", dir.file("estado"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(ZKQ_KWP18015, {parametros});
        ASSERT_TRUE(p.waitForFinished(120000));
        submission::ResultadoModulo res;
        res.lngEstado = p.exitCode();
        res.fallo = p.exitStatus() != QProcess::NormalExit ? submission::ResultadoModulo::Fallo::Senal
                    : p.exitCode() != 0                    ? submission::ResultadoModulo::Fallo::Estado
                                                           : submission::ResultadoModulo::Fallo::Ninguno;
        LectorFicheroErrores lector;
        ASSERT_TRUE(lector.booCargar(*ctx.objBDLectura->Dtb()));
        QString motivo, errores;
        platform::readTextFile(par.strFicheroErrores, errores);
        EXPECT_TRUE(booEjecucionModuloCorrecta(res, lector, par.strFicheroErrores, kModelo180, "C", motivo))
            << motivo.toStdString() << "\n" << errores.toStdString();
    }
}

// The presentation run through the selection screen's manager, with a
// stand-in print module in the program folder (a script that writes the
// chosen error file and status) or the real one.
class Ejecucion180 : public Fichero180 {
protected:
    void SetUp() override
    {
        Fichero180::SetUp();
        if (HasFatalFailure()) return;
        QDir().mkpath(prog.file("MODIMP"));
        gestor.strModelo = "180";
        pres->fnMostrarImpresora = [this](submission::F_IMPRESORA& f) {
            for (const auto& [k, v] : QList<QPair<QString, QString>>{
                     {"LOC", "BILBAO"}, {"FEC", "05/03/2016"}, {"IMP", ""}, {"INT", "0"}, {"ADM", "0"}})
                f.strValorParametro(k, v);
            f.booAceptarPulsado = aceptar;
        };
        // Windows the run opens modally (the error file) are closed at once.
        QObject::connect(&cerrador, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        cerrador.start(50);
        declaranteCon("B48000004", "ZELVORA ASESORES SL", {100, 200});
        agregarFila(seleccion, {{"NIF", "B48000004"}, {"EJERCICIO", "2015"}});
    }
    void sustituto(const QString& cuerpo)
    {
        const QString ruta = prog.file("MODIMP/KWP18015");
        QFile::remove(ruta);
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\nERR=" + sustitutos::valor("FICHEROERRORES") + "\n" + cuerpo + "\n").toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    bool presentar(bool& recargar, QString tipo = "P")
    {
        recargar = false;
        return pres->booRealizarPresentacion(seleccion, tipo, recargar, gestor);
    }
    QVariant fecha() { return valor("SELECT FECHA FROM DECLARANTE WHERE NIF = 'B48000004'"); }

    submission::clsGesPresentacion gestor;
    Coleccion seleccion;
    QTimer cerrador;
    bool aceptar = true;
};

TEST_F(Ejecucion180, RunFalladoNoMarcaNada)
{
    // Each stand-in breaks one part of the contract.
    struct Caso {
        const char* nombre;
        QString cuerpo;
    };
    const QString bueno = "printf 'x' > \"$ERR\"";
    const Caso casos[] = {
        {"estado distinto de 0", bueno + "\nexit 3"},
        {"muerto por una señal", bueno + "\nkill -9 $$"},
        {"sin fichero de errores", "rm -f \"$ERR\"\nexit 0"},
        {"fichero de errores que no se puede leer entero", "printf 'GRV' > \"$ERR\"\nexit 0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        sustituto(c.cuerpo);
        ui->clear();
        bool recargar = true;
        EXPECT_FALSE(presentar(recargar));
        EXPECT_FALSE(recargar);
        EXPECT_TRUE(fecha().isNull() || fecha().toString().isEmpty()) << fecha().toString().toStdString();
        EXPECT_FALSE(ui->boxTexts().isEmpty()) << "the reason is shown";
        // The files of the run are kept for inspection all the same.
        EXPECT_TRUE(QFileInfo(strFicheroFijo("ZKQDAT.TXT")).size() > 0);
    }
}

// A run the user cancelled in the module is told as a cancel, by the
// module's own error file, and only so: no box about its exit status, and
// nothing marked. One the module did not end itself is still told.
TEST_F(Ejecucion180, RunCanceladoSeCuentaComoCancelado)
{
    const QString cancelado = dir.file("cancelado.txt");
    ASSERT_TRUE(platform::writeTextLines(
        cancelado, {registro("993", "GRV", "Proceso cancelado: no se ha presentado ninguna declaración", ""),
                    registro("111", "MEN", "Proceso cancelado por el usuario", "")}));
    struct Caso {
        const char* nombre;
        QString cuerpo;
        QStringList cajas;
    };
    const QString copia = "cp " + sustitutos::cita(cancelado) + " \"$ERR\"\n";
    const Caso casos[] = {
        {"cancelado, estado 1", copia + "exit 1", {}},
        {"cancelado, estado 3", copia + "exit 3", {}},
        {"cancelado y muerto", copia + "kill -9 $$",
         {QString::fromUtf8("El módulo de impresión se ha interrumpido antes de terminar.")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        sustituto(c.cuerpo);
        ui->clear();
        bool recargar = true;
        EXPECT_FALSE(presentar(recargar));
        EXPECT_FALSE(recargar);
        EXPECT_TRUE(fecha().isNull() || fecha().toString().isEmpty()) << fecha().toString().toStdString();
        // What the run says of the module (the test's messages table lacks
        // some texts of the progress window, which say so in boxes too).
        const QStringList delModulo = ui->boxTexts().filter(QString::fromUtf8("El módulo de impresión"));
        EXPECT_EQ(delModulo, c.cajas);
    }
}

TEST_F(Ejecucion180, RunCorrectoMarcaYGuardaLosFicheros)
{
    ASSERT_TRUE(QFile::copy(ZKQ_KWP18015, prog.file("MODIMP/KWP18015")));
    // The unit folder as an installation would set it: nobody at the screen
    // chooses one.
    QDir().mkpath(dir.file("unidad"));
    {
        platform::sql::Database db;
        ASSERT_TRUE(db.open(prog.file("TRV180R15.MDB")));
        platform::sql::Statement st = db.prepare("UPDATE MI_PARAMETROS SET VALOR_DEFECTO = ? WHERE NOMBRE = 'UNIDAD'");
        st.bind(1, dir.file("unidad"));
        ASSERT_TRUE(st.exec());
    }
    bool recargar = false;
    ui->clear();
    ASSERT_TRUE(presentar(recargar)) << boxes().toStdString();
    EXPECT_TRUE(recargar);
    EXPECT_FALSE(fecha().toString().isEmpty());
    EXPECT_FALSE(valor("SELECT HORA FROM DECLARANTE WHERE NIF = 'B48000004'").toString().isEmpty());
    EXPECT_EQ(valor("SELECT DESTINO FROM DECLARANTE WHERE NIF = 'B48000004'").toString(), "P");
    for (const char* n : {"ZKQDAT.TXT", "ZKQERR.TXT", "ZKQPAR.TXT", "ZKQMAR.TXT"})
        EXPECT_TRUE(QFileInfo::exists(strFicheroFijo(n))) << n;
    EXPECT_EQ(leer(prog.file("TRV180R15.MDB"), strFicheroFijo("ZKQDAT.TXT")).tipos(), "1822");

    // A cancelled dialog afterwards marks nothing more and replaces the
    // kept files with the run's empty ones.
    sql("UPDATE DECLARANTE SET FECHA = NULL");
    aceptar = false;
    EXPECT_FALSE(presentar(recargar));
    EXPECT_FALSE(recargar);
    EXPECT_TRUE(fecha().isNull());
    EXPECT_EQ(QFileInfo(strFicheroFijo("ZKQDAT.TXT")).size(), 0);
}

// A run that succeeded with warnings shows them: a declaration whose
// administration copy got no PDF417 page is named with how to present it.
TEST_F(Ejecucion180, RunCorrectoConAvisosLosMuestra)
{
    const QString pdf417 = QString::fromUtf8("Más de ocho códigos PDF417: sin página PDF417, preséntela por Internet o "
                                             "en soporte: B48000004");
    // A warning that names its declarant by the NIF its reference holds
    // says the NIF once.
    const QString nombrada = QString::fromUtf8("Sin página PDF417, preséntela en soporte: B48000004 ZELVORA ALOKAIRUAK SL");
    const QString preparado = dir.file("errores_con_avisos.txt");
    ASSERT_TRUE(platform::writeTextLines(preparado, {registro("996", "AVI", pdf417, "REF-1"),
                                                     registro("098", "MEN", "Ref.: REF-1", "REF-1"),
                                                     registro("996", "AVI", nombrada, "B48000004"),
                                                     registro("098", "MEN", "Ref.: B48000004", "B48000004"),
                                                     registro("098", "MEN", "fin", "")}));
    sustituto("cp '" + preparado + "' \"$ERR\"\nexit 0");
    bool recargar = false;
    ui->clear();
    ASSERT_TRUE(presentar(recargar)) << boxes().toStdString();
    // The returns were presented all the same.
    EXPECT_FALSE(fecha().toString().isEmpty());
    const auto avisos = [&] { return ui->boxTexts().filter("La presentación ha terminado con estos avisos:"); };
    ASSERT_EQ(avisos().size(), 1) << boxes().toStdString();
    EXPECT_TRUE(avisos().first().contains(pdf417 + " (REF-1)")) << boxes().toStdString();
    EXPECT_TRUE(avisos().first().contains(nombrada)) << boxes().toStdString();
    EXPECT_FALSE(avisos().first().contains(QStringLiteral("(B48000004)"))) << boxes().toStdString();

    // Without warnings, none are listed.
    sql("UPDATE DECLARANTE SET FECHA = NULL");
    ASSERT_TRUE(platform::writeTextLines(preparado, {registro("098", "MEN", "fin", "")}));
    ui->clear();
    ASSERT_TRUE(presentar(recargar)) << boxes().toStdString();
    EXPECT_TRUE(avisos().isEmpty()) << boxes().toStdString();
}

// A run that ended well says so and names what it made and where: the
// Internet file and the PDF document only when the module wrote them, the
// printer when the copies went to one; in the run's language.
TEST_F(Ejecucion180, RunCorrectoDiceLoQueHizoYDonde)
{
    const QString preparado = dir.file("errores_limpios.txt");
    ASSERT_TRUE(platform::writeTextLines(preparado, {registro("098", "MEN", "fin", "")}));
    // The stand-in writes the outputs its parameter file names, or none.
    const QString escribe = "for k in FICHEROINTERNET FicheroPDF; do\n"
                            "  f=$(sed -n \"s/^$k=//p\" \"$1\" | tr -d '\\r' | "
                            + sustitutos::desdeFichero() + ")\n"
                            "  [ -n \"$f\" ] && mkdir -p \"$(dirname \"$f\")\" && printf x > \"$f\"\n"
                            "done\n";
    const QString pdf = dir.file("salida/declaracion.pdf");
    struct Caso {
        const char* nombre;
        const char* idioma;
        const char* tipo;
        QString impresora, documento;
        bool escribe;
        QStringList lineas;  // after the first; "%I" stands for the Internet file
    };
    const Caso casos[] = {
        {"PDF impreso", "C", "P", "", pdf, true, {"", "Documento PDF: " + pdf}},
        {"impresora", "C", "P", "Impresora A", "", true, {"", "Impresos enviados a la impresora: Impresora A"}},
        {"Internet con su hoja en la impresora", "C", "I", "Impresora A", "", true,
         {"", "Fichero para presentar por Internet: %I", "Impresos enviados a la impresora: Impresora A"}},
        {"PDF pedido que el módulo no escribió", "C", "P", "", pdf, false, {}},
        {"en euskera", "E", "I", "", pdf, true,
         {"", "Interneten bidez aurkezteko fitxategia: %I", "PDF agiria: " + pdf}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(pdf);
        sql("UPDATE DECLARANTE SET FECHA = NULL");
        sustituto((c.escribe ? escribe : QString()) + "cp '" + preparado + "' \"$ERR\"\nexit 0");
        QString internet;
        pres->strIdioma = QString::fromLatin1(c.idioma);
        pres->fnMostrarImpresora = [&](submission::F_IMPRESORA& f) {
            f.strValorParametro("LOC", "BILBAO");
            f.strValorParametro("FEC", "05/03/2016");
            f.strValorParametro("IMP", c.impresora);
            f.strValorParametro("FICPDF", c.documento);
            f.strValorParametro("OPCPDF", c.documento.isEmpty() ? " " : "X");
            internet = f.strValorParametro("FIN");
            f.booAceptarPulsado = true;
        };
        ui->clear();
        bool recargar = false;
        ASSERT_TRUE(presentar(recargar, QString::fromLatin1(c.tipo))) << boxes().toStdString();
        QStringList esperado{QString::fromUtf8(QByteArray(c.idioma) == "C" ? "La presentación ha terminado correctamente."
                                                                            : "Aurkezpena behar bezala amaitu da.")};
        for (const QString& l : c.lineas) esperado << QString(l).replace("%I", internet);
        // The run's own boxes (the test's manager has no message table).
        QStringList textos;
        for (const auto& b : ui->boxes())
            if (b.title == QLatin1String("Realizar Presentacion")) {
                textos << b.text;
                EXPECT_EQ(b.icon, platform::MsgIcon::Information);
            }
        EXPECT_EQ(textos, QStringList{esperado.join('\n')});
    }
}

TEST_F(Ejecucion180, SinPresentadorNoSeHaceNada)
{
    sql("DELETE FROM PRESENTADOR");
    QFile::remove(strFicheroFijo("ZKQDAT.TXT"));
    sustituto("touch " + dir.file("arrancado") + "\nexit 0");
    bool recargar = false;
    EXPECT_FALSE(presentar(recargar));
    EXPECT_TRUE(ui->boxTexts().join("|").contains(shell::TRV180_MAIN::strObtenerMensaje(ctx, "PAN", 23, "C")))
        << boxes().toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.file("arrancado")));
    EXPECT_FALSE(QFileInfo::exists(strFicheroFijo("ZKQDAT.TXT")));
}

} // namespace
