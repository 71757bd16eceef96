// The 10-I printing: one certificate or a batch, the progress window's
// lines, rejected certificates' findings in the error tree, the parameter
// file read back by Python, and the print module (a stand-in script that
// leaves the chosen error file and status, or the real one).

#include "test_presentacion_entorno.h"
#include "SustitutosModulo.h"

#include "presentation/Proceso10I.h"
#include "presentation/FicherosIntercambio.h"

#include "records/ClsM10I.h"
#include "returns115/EnlacesPresentacion.h"
#include "returns115/F_PROCESO10I.h"

#include "platform/TextCodec.h"
#include "platform/testsupport/DatosGenerados.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/TestFolders.h"
#include "submission/F_ARBOL_ERRORES.h"
#include "submission/F_IMPRESORA.h"
#include "submission/F_MOSTRAR.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>

// Every sync of this test program passes here, so a test can tell which
// files a run made wait for the disk, and how often.
namespace {
std::atomic<bool> g_contarSincronizaciones{false};
std::mutex g_mutexSincronizaciones;
QStringList g_sincronizados;

void anotarSincronizacion(int fd)
{
    if (!g_contarSincronizaciones.load()) return;
    char ruta[4096];
    const ssize_t n = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), ruta, sizeof ruta);
    const std::lock_guard<std::mutex> cierre(g_mutexSincronizaciones);
    g_sincronizados << (n > 0 ? QFile::decodeName(QByteArray(ruta, int(n))) : QString());
}
} // namespace

extern "C" int fdatasync(int fd)
{
    anotarSincronizacion(fd);
    return int(::syscall(SYS_fdatasync, fd));
}

extern "C" int fsync(int fd)
{
    anotarSincronizacion(fd);
    return int(::syscall(SYS_fsync, fd));
}

using namespace presentation;
using common::Coleccion;
using common::ColeccionPtr;

namespace {

// What the progress window was told, line by line.
struct EstadoProceso {
    bool creado = false, mostrado = false, fin = false, cerrado = false;
    int esperas = 0;
    bool marcaError = false;
    QStringList lineas;
    // Run as each line is added, as the window lets pending events run.
    std::function<void()> alAgregar;
};

class ProcesoPrueba : public iProceso10I {
public:
    explicit ProcesoPrueba(EstadoProceso& e) : m_e(e) { m_e.creado = true; }
    void strIdioma(const QString&) override {}
    void Show() override { m_e.mostrado = true; }
    void Agregar10I(const QString& t) override
    {
        m_e.lineas << t;
        if (m_e.alAgregar) m_e.alAgregar();
    }
    void AsignarValidacion(bool ok) override
    {
        m_e.lineas.last() += ok ? " OK" : " ERROR";
        if (!ok) m_e.marcaError = true;
    }
    void AsignarNoProcesado() override
    {
        m_e.lineas.last() += " NO PROCESADO";
        m_e.marcaError = true;
    }
    void FinValidacion() override { m_e.fin = true; }
    bool booMarcaError() const override { return m_e.marcaError; }
    // The user closes the window.
    void EsperarCierre() override { ++m_e.esperas; }
    void Cerrar() override { m_e.cerrado = true; }

private:
    EstadoProceso& m_e;
};

// Reads an INI with Python's configparser: sections, and each section's
// keys in file order with their values.
QJsonObject leerIni(const QString& fichero)
{
    const char* script = R"PY(
import configparser, json, sys
c = configparser.ConfigParser(interpolation=None)
c.optionxform = str
with open(sys.argv[1], encoding='cp1252', newline='') as f:
    texto = f.read()
c.read_string(texto)
print(json.dumps({'crlf': texto.count('\r\n') == texto.count('\n') and texto.count('\n') > 0,
                  'secciones': c.sections(),
                  'claves': list(c['Parametros'].keys()) if c.has_section('Parametros') else [],
                  'valores': dict(c['Parametros']) if c.has_section('Parametros') else {}}))
)PY";
    QProcess py;
    py.start("python3", {"-c", script, fichero});
    py.waitForFinished(60000);
    return QJsonDocument::fromJson(py.readAllStandardOutput()).object();
}

// The run's working records, as a test reads them afterwards.
class Vista : public ClsPresentacion {
public:
    using ClsPresentacion::ClsPresentacion;
    const Coleccion& otros() const { return *colOtros; }
};

class Presentacion10I : public EntornoPresentacion {
protected:
    void SetUp() override
    {
        EntornoPresentacion::SetUp();
        if (HasFatalFailure()) return;
        pres = std::make_unique<Vista>(ctx);
        QDir().mkpath(prog.file("M10I"));
        sql("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('B48000004', 'ZELVORA ASESORES SL')");
        sql("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, NOMB_PERS, TELF_PERS, EJERCICIO, ACCESO, TIPODECLARACIONC, "
            "TIPODECLARACIONS) VALUES ('B48000004', 'O', 'RUIZ SOLA EVA', 944111222, 2015, 'S', ' ', ' ')");
        pres->fnMostrarImpresora = [this](submission::F_IMPRESORA& f) {
            pdfPropuesto = f.strFicPDF;
            previsualizacion = f.booHabilPrevisualizacion;
            for (const auto& [k, v] : QList<QPair<QString, QString>>{{"LOC", "BILBAO"},
                                                                     {"FEC", "05/03/2016"},
                                                                     {"IMP", "Impresora 1"},
                                                                     {"INT", "2"},
                                                                     {"ADM", "3"},
                                                                     {"PREV", " "},
                                                                     {"ABRIRPDF", "N"},
                                                                     {"FICPDF", ""}})
                f.strValorParametro(k, v);
            f.booAceptarPulsado = aceptar;
        };
        EstablecerFabricaProceso10I([this](shell::Contexto&) { return std::make_unique<ProcesoPrueba>(proceso); });
        // Windows the run opens modally (the error tree, the error file) are
        // noted and closed at once.
        QObject::connect(&cerrador, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            if (auto* a = qobject_cast<submission::F_ARBOL_ERRORES*>(w)) {
                ventanas << "arbol";
                for (const auto& n : a->colNodosListado()) arbol << QString(n.profundidad * 2, ' ') + n.texto;
            } else if (qobject_cast<submission::F_MOSTRAR*>(w)) {
                ventanas << "fichero";
            } else {
                ventanas << w->metaObject()->className();
            }
            w->close();
        });
        cerrador.start(50);
    }
    void TearDown() override
    {
        EstablecerFabricaProceso10I({});
        EntornoPresentacion::TearDown();
    }

    // One line of a recipient that passes every rule (a rate of 7 breaks
    // the recipient rules; a representative code above 0 the 10-I ones).
    void recipiente(const QString& nif, const QString& nombre, double base, int porcentaje = 20,
                    const QString& codRep = "0")
    {
        ++linea;
        if (cuenta("PERSONAS", "NIF = ?", {nif}) == 0)
            sql("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES (?, ?, 48, 'ZELVORA')", {nif, nombre});
        sql("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, MODALIDAD, BASERET, "
            "PORCRET, RETINGR, EJERDEV, SITUACION, REFERENCIA_CAT, CODPROV_ARREN, DESC_PROV_ARREN, TIPO_VIA, VIA, "
            "MUNICIPIO, MUNICIPIO_COD, CP) VALUES ('B48000004', ?, ?, ?, 1, ?, ?, ?, 2015, 2, 'U1234567E', 48, "
            "'ZELVORA', 'CALLE', 'MAYOR', 'BILBAO', '48020', '48001')",
            {linea, nif, codRep, base, porcentaje, base * porcentaje / 100});
    }
    void fila(Coleccion& lote, const QString& nif, const QString& nombre, const QString& codRep = "0")
    {
        agregarFila(lote, {{"NIF_PER", nif},
                           {"COD_REP", codRep},
                           {"NOMBRE", nombre},
                           {"NIF_DEC", "B48000004"},
                           {"NOMBRE_DEC", "ZELVORA ASESORES SL"}});
    }
    // The certificate screen's records of one recipient.
    Coleccion certificado(const QString& nif, int ejercicio)
    {
        records::ClsM10I m10i(ctx);
        int32_t num = 0;
        EXPECT_TRUE(m10i.booCodPer("B48000004", nif, "0", num));
        Coleccion c;
        EXPECT_TRUE(m10i.booCalcularDeclaraciones10I("B48000004", nif, "0", num, ejercicio, c)) << boxes().toStdString();
        return c;
    }

    // A stand-in module: keeps what it was given, then runs the body with
    // $ERR the error file it was told.
    void sustituto(const QString& cuerpo)
    {
        const QString ruta = prog.file("M10I/KWP10I15");
        QFile::remove(ruta);
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + dir.file("argumentos") + "'\ncp \"$1\" '" +
                 dir.file("parametros") + "'\nERR=" + sustitutos::valor("FICHEROERRORES") + "\n" + cuerpo +
                 "\n")
                    .toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        QFile::remove(dir.file("argumentos"));
    }
    bool arrancado() const { return QFileInfo::exists(dir.file("argumentos")); }
    // An error file in the shipped layout: the given records, then the
    // closing one of a good run unless told otherwise.
    QString ficheroErrores(const QStringList& tipos, const QString& cierre = "102")
    {
        QStringList lineas;
        int n = 0;
        auto registro = [&](const QString& codigo, const QString& tipo) {
            lineas << QString::number(++n).rightJustified(7, '0') + " " + QString("10I").leftJustified(13) + " " +
                          codigo + " " + tipo.leftJustified(5) + " " + QString("TEXTO").leftJustified(100);
        };
        for (const QString& t : tipos) registro("120", t);
        if (!cierre.isEmpty()) registro(cierre, "MEN");
        const QString f = dir.file(QString("errores%1.txt").arg(++ficherosErrores));
        platform::writeTextLines(f, lineas, platform::CodePage::Ansi1252, false);
        return f;
    }
    bool imprimir(Coleccion& datos, const QString& tipo)
    {
        bool refresco = true;
        ui->clear();
        ventanas.clear();
        arbol.clear();
        auto alAgregar = std::move(proceso.alAgregar);
        proceso = EstadoProceso();
        proceso.alAgregar = std::move(alAgregar);
        const bool r = pres->booRealizarPresentacionM10I(datos, tipo, refresco);
        EXPECT_FALSE(refresco);
        return r;
    }
    QStringList registrosDatos(const QString& tipo)
    {
        QStringList lineas, r;
        platform::readTextLines(strFicheroFijo("ZKQDAT.TXT"), lineas);
        for (const QString& l : lineas)
            if (l.startsWith(tipo)) r << l;
        return r;
    }
    QString msg(const char* grupo, int n) { return shell::TRV180_MAIN::strObtenerMensaje(ctx, grupo, n, "C"); }

    testsupport::TempDir dir;
    EstadoProceso proceso;
    QString pdfPropuesto;
    bool previsualizacion = false;
    bool aceptar = true;
    QTimer cerrador;
    QStringList ventanas, arbol;
    int linea = 0;
    int ficherosErrores = 0;
};

TEST_F(Presentacion10I, LotesLineasYFicheroDeDatos)
{
    recipiente("87654321X", "ETXEBARRIA URIARTE MIKEL A", 1000);
    recipiente("11111111H", "ETXEBARRIA URIARTE MIKEL B", 2000, 7);       // recipient rules
    recipiente("22222222J", "ETXEBARRIA URIARTE MIKEL C", 3000);
    recipiente("33333333P", "ETXEBARRIA URIARTE MIKEL D", 4000, 20, "1");  // 10-I rules
    const QString bueno = "cp '" + ficheroErrores({"AVI"}) + "' \"$ERR\"\nexit 0";
    sustituto(bueno);

    struct Caso {
        const char* nombre;
        QStringList nifs;
        bool resultado;
        QStringList lineas;
        bool arranca;
        bool espera;           // the run waits for the user to close the window
        QStringList escritos;  // recipients in the data file, in order
        QStringList grupos;    // the error tree's groups
    };
    const QString a = "ETXEBARRIA URIARTE MIKEL A", b = "ETXEBARRIA URIARTE MIKEL B",
                  c = "ETXEBARRIA URIARTE MIKEL C", d = "ETXEBARRIA URIARTE MIKEL D";
    const QString grupo = msg("GRP", 4) + ": ";
    const Caso casos[] = {
        {"todos correctos", {"87654321X", "22222222J"}, true, {a + " OK", c + " OK"}, true, false,
         {"87654321X", "22222222J"}, {}},
        {"todos rechazados: nada arranca, el resultado es bueno", {"11111111H", "33333333P"}, true,
         {b + " ERROR", d + " ERROR"}, false, true, {}, {grupo + b, grupo + d}},
        {"uno rechazado en medio", {"87654321X", "11111111H", "22222222J"}, true,
         {a + " OK", b + " ERROR", c + " OK"}, true, true, {"87654321X", "22222222J"}, {grupo + b}},
        {"fallo en medio: los siguientes no se procesan", {"87654321X", "44444444A", "22222222J"}, false,
         {a + " OK", "SIN LINEAS ERROR", c + " NO PROCESADO"}, false, true, {"87654321X"}, {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Coleccion lote;
        for (const QString& nif : k.nifs) {
            const QString nombre = nif == "87654321X" ? a : nif == "11111111H" ? b : nif == "22222222J" ? c
                                 : nif == "33333333P" ? d : "SIN LINEAS";
            fila(lote, nif, nombre, nif == "33333333P" ? "1" : "0");
        }
        QFile::remove(dir.file("argumentos"));
        EXPECT_EQ(imprimir(lote, "C"), k.resultado) << boxes().toStdString();
        EXPECT_EQ(arrancado(), k.arranca);
        EXPECT_TRUE(proceso.mostrado && proceso.fin);
        EXPECT_EQ(proceso.lineas, k.lineas);
        EXPECT_EQ(proceso.esperas > 0, k.espera) << "waited";
        EXPECT_EQ(proceso.cerrado, !k.espera) << "closed by the run";
        QStringList escritos;
        for (const QString& r : registrosDatos("P00TX00111")) escritos << r.mid(10).trimmed();
        EXPECT_EQ(escritos, k.escritos);
        EXPECT_EQ(registrosDatos("R01").size(), k.escritos.size());
        QStringList grupos;
        for (const QString& n : arbol)
            if (!n.startsWith(' ')) grupos << n;
        EXPECT_EQ(grupos, k.grupos);
        if (!k.grupos.isEmpty()) {
            EXPECT_GT(arbol.size(), grupos.size()) << "each group shows its findings";
        }
        // A failure is said in a box naming the recipient; a good run that
        // started the module only in its report of what it made.
        if (k.resultado) {
            EXPECT_EQ(ui->boxes().size(), k.arranca ? 1 : 0) << boxes().toStdString();
            if (k.arranca) {
                EXPECT_TRUE(ui->boxTexts().value(0).startsWith(QString::fromUtf8("La presentación ha terminado")))
                    << boxes().toStdString();
            }
        } else {
            EXPECT_TRUE(boxes().contains("SIN LINEAS")) << boxes().toStdString();
        }
    }
    // Nothing stored was marked.
    EXPECT_EQ(cuenta("PERCEPTOR", "COALESCE(MARCA, '') <> ''"), 0);
}

// A batch of many thousands takes minutes, its window painting each line:
// meanwhile the pointer is busy and what the user clicks in the program's
// windows (the 10-I button again, a menu entry) is refused, neither run
// on top of the batch nor once it ends.
TEST_F(Presentacion10I, LoteRechazaLoQueSePulsaMientrasCalcula)
{
    recipiente("87654321X", "ETXEBARRIA URIARTE MIKEL A", 1000);
    recipiente("22222222J", "ETXEBARRIA URIARTE MIKEL C", 3000);
    sustituto("cp '" + ficheroErrores({"AVI"}) + "' \"$ERR\"\nexit 0");
    QPushButton otroLote(QStringLiteral("10-I"));
    int pulsado = 0;
    QObject::connect(&otroLote, &QPushButton::clicked, [&] { ++pulsado; });
    otroLote.show();
    testsupport::vaciarEventos();
    int ocupado = 0;
    proceso.alAgregar = [&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        if (cursor && cursor->shape() == Qt::WaitCursor) ++ocupado;
        const QPointF centro = QRectF(otroLote.rect()).center();
        for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(&otroLote,
                                        new QMouseEvent(t, centro, otroLote.mapToGlobal(centro), Qt::LeftButton,
                                                        t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                        Qt::NoModifier));
        QCoreApplication::processEvents();
    };
    Coleccion lote;
    fila(lote, "87654321X", "ETXEBARRIA URIARTE MIKEL A");
    fila(lote, "22222222J", "ETXEBARRIA URIARTE MIKEL C");
    EXPECT_TRUE(imprimir(lote, "C")) << boxes().toStdString();
    testsupport::vaciarEventos();
    EXPECT_EQ(proceso.lineas.size(), 2);
    EXPECT_EQ(ocupado, 2);
    EXPECT_EQ(pulsado, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Presentacion10I, ParametrosNombrePDFYVentanaDelLote)
{
    recipiente("87654321X", "ETXEBARRIA URIARTE MIKEL A", 1000);
    recipiente("22222222J", "ETXEBARRIA URIARTE MIKEL C", 3000);
    sustituto("cp '" + ficheroErrores({}) + "' \"$ERR\"\nexit 0");
    struct Caso {
        QStringList nifs;
        QString pdf;
        bool previsualizacion;
    };
    for (const Caso& k : {Caso{{"87654321X", "22222222J"}, "/Inprimaketak/10I_E000001.PDF", false},
                          Caso{{"22222222J"}, "/Inprimaketak/2015A00i22222222_10I.PDF", false}}) {
        SCOPED_TRACE(k.nifs.join(",").toStdString());
        Coleccion lote;
        for (const QString& n : k.nifs) fila(lote, n, "PERCEPTOR " + n);
        ASSERT_TRUE(imprimir(lote, "C")) << boxes().toStdString();
        EXPECT_TRUE(pdfPropuesto.endsWith(k.pdf)) << pdfPropuesto.toStdString();
        EXPECT_EQ(previsualizacion, k.previsualizacion);
        // One argument: the parameter file, read here as the module saw it.
        QStringList args;
        platform::readTextLines(dir.file("argumentos"), args);
        EXPECT_EQ(args.size(), 1) << args.join("|").toStdString();
        const QJsonObject ini = leerIni(dir.file("parametros"));
        EXPECT_TRUE(ini.value("crlf").toBool());
        EXPECT_EQ(ini.value("secciones").toArray(), QJsonArray({"Parametros"}));
        EXPECT_EQ(ini.value("claves").toArray(),
                  QJsonArray({"FICHERODATOS", "FICHEROERRORES", "COPIASINTERESADO", "COPIASADMINISTRACION", "IMPRESORA",
                              "ZKQ", "IDIOMA", "PREVISUALIZAR", "FicheroPDF", "AbrirPDF"}));
        const QJsonObject v = ini.value("valores").toObject();
        EXPECT_EQ(v.value("COPIASINTERESADO").toString(), "2");
        EXPECT_EQ(v.value("COPIASADMINISTRACION").toString(), "0");  // the dialog said 3
        EXPECT_EQ(v.value("IMPRESORA").toString(), "Impresora 1");
        EXPECT_EQ(v.value("IDIOMA").toString(), "C");
        EXPECT_EQ(v.value("AbrirPDF").toString(), "N");
        // The kept files are the run's, and no marks file is made.
        QFile visto(dir.file("parametros")), guardado(strFicheroFijo("ZKQPAR.TXT"));
        ASSERT_TRUE(visto.open(QIODevice::ReadOnly) && guardado.open(QIODevice::ReadOnly));
        EXPECT_EQ(guardado.readAll(), visto.readAll());
    }
    EXPECT_FALSE(QFileInfo::exists(strFicheroFijo("ZKQMAR.TXT")));
}

TEST_F(Presentacion10I, UnCertificadoDeOtroEjercicio)
{
    recipiente("87654321X", "ETXEBARRIA URIARTE MIKEL A", 1000);
    sql("UPDATE PERCEPTOR SET EJERDEV = 2014");
    sustituto("cp '" + ficheroErrores({}) + "' \"$ERR\"\nexit 0");
    Coleccion cert = certificado("87654321X", 2014);
    ASSERT_TRUE(imprimir(cert, "I")) << boxes().toStdString();
    // The run's OTROS record carries the certificate's exercise, not the
    // release's default.
    EXPECT_EQ(static_cast<Vista&>(*pres).otros().item("EJERCICIO").toInt(), 2014);
    EXPECT_FALSE(proceso.creado) << "no progress window for one certificate";
    EXPECT_TRUE(previsualizacion);
    EXPECT_TRUE(pdfPropuesto.endsWith("/Inprimaketak/2015A00i87654321_10I.PDF")) << pdfPropuesto.toStdString();
    const QStringList r01 = registrosDatos("R01");
    ASSERT_EQ(r01.size(), 1);
    EXPECT_TRUE(r01[0].contains("10I2014")) << r01[0].toStdString();
    EXPECT_EQ(registrosDatos("P00IM00121"), QStringList({"P00IM00121+000000000100000"}));
}

TEST_F(Presentacion10I, UnCertificadoEntreMilesDeLineasLeeSoloLasSuyas)
{
    // The recipient's two lines among 4,000 lines of other recipients of
    // the same declarant.
    recipiente("87654321X", "ETXEBARRIA URIARTE MIKEL A", 1000);
    recipiente("87654321X", "ETXEBARRIA URIARTE MIKEL A", 500);
    ASSERT_TRUE(bd().beginTransaction());
    testsupport::perceptoresBare(bd(), "B48000004", 100, 4000);
    ASSERT_TRUE(bd().commit());
    sustituto("cp '" + ficheroErrores({}) + "' \"$ERR\"\nexit 0");
    // The engine's steps while the certificate is read, in hundreds: the
    // lines of one recipient are found through their index, not by walking
    // every line of the declarant (some 36,000 steps here, which
    // made a batch of all the recipients quadratic).
    int centenares = 0;
    sqlite3_progress_handler(bd().handle(), 100, [](void* n) { return ++*static_cast<int*>(n), 0; }, &centenares);
    Coleccion cert = certificado("87654321X", 2015);
    sqlite3_progress_handler(bd().handle(), 0, nullptr, nullptr);
    EXPECT_LT(centenares, 40) << "hundreds of engine steps to read one certificate";
    ASSERT_TRUE(imprimir(cert, "I")) << boxes().toStdString();
    EXPECT_EQ(registrosDatos("P00IM00121"), QStringList({"P00IM00121+000000000150000"}));
}

TEST_F(Presentacion10I, CadaFalloDelModuloSeDice)
{
    recipiente("87654321X", "ETXEBARRIA URIARTE MIKEL A", 1000);
    struct Caso {
        const char* nombre;
        QString cuerpo;
        bool resultado;
        bool muestraFichero;
    };
    const Caso casos[] = {
        {"fichero bueno", "cp '" + ficheroErrores({"AVI", "MEN"}) + "' \"$ERR\"\nexit 0", true, false},
        {"hallazgo grave", "cp '" + ficheroErrores({"AVI", "GRV"}) + "' \"$ERR\"\nexit 0", false, true},
        {"estado distinto de 0", "cp '" + ficheroErrores({}) + "' \"$ERR\"\nexit 3", false, true},
        {"sin fichero de errores", "rm -f \"$ERR\"\nexit 0", false, false},
        {"sin registro de cierre", "cp '" + ficheroErrores({"AVI"}, "") + "' \"$ERR\"\nexit 0", false, true},
        {"muerto por una señal", "kill -9 $$", false, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        sustituto(k.cuerpo);
        Coleccion cert = certificado("87654321X", 2015);
        EXPECT_EQ(imprimir(cert, "I"), k.resultado);
        EXPECT_TRUE(arrancado());
        // A good run reports what it made; any other says why it failed.
        const QStringList informes = ui->boxTexts().filter(QString::fromUtf8("La presentación ha terminado"));
        EXPECT_EQ(informes.size(), k.resultado ? 1 : 0) << boxes().toStdString();
        EXPECT_EQ(ui->boxes().size() > informes.size(), !k.resultado) << boxes().toStdString();
        EXPECT_EQ(ventanas.contains("fichero"), k.muestraFichero) << ventanas.join(",").toStdString();
        EXPECT_GT(QFileInfo(strFicheroFijo("ZKQDAT.TXT")).size(), 0);
    }
    EXPECT_EQ(cuenta("PERCEPTOR", "COALESCE(MARCA, '') <> ''"), 0);

    // A module that cannot be started at all.
    QFile::remove(prog.file("M10I/KWP10I15"));
    Coleccion cert = certificado("87654321X", 2015);
    EXPECT_FALSE(imprimir(cert, "I"));
    EXPECT_FALSE(ui->boxes().isEmpty());
}

TEST_F(Presentacion10I, CancelarDejaFicherosVacios)
{
    recipiente("87654321X", "ETXEBARRIA URIARTE MIKEL A", 1000);
    sustituto("cp '" + ficheroErrores({}) + "' \"$ERR\"\nexit 0");
    Coleccion cert = certificado("87654321X", 2015);
    ASSERT_TRUE(imprimir(cert, "I")) << boxes().toStdString();
    ASSERT_GT(QFileInfo(strFicheroFijo("ZKQDAT.TXT")).size(), 0);
    aceptar = false;
    Coleccion lote;
    fila(lote, "87654321X", "ETXEBARRIA URIARTE MIKEL A");
    EXPECT_FALSE(imprimir(lote, "C"));
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    for (const char* n : {"ZKQDAT.TXT", "ZKQERR.TXT", "ZKQPAR.TXT"})
        EXPECT_EQ(QFileInfo(strFicheroFijo(n)).size(), 0) << n;
    EXPECT_TRUE(proceso.lineas.isEmpty());
}

// From the recipient list's batch command, as the main window wires it,
// with the real progress window: the user reads the lines and leaves.
TEST_F(Presentacion10I, LoteDesdeLaListaConLaVentanaDeProgreso)
{
    EstablecerFabricaProceso10I({});
    recipiente("87654321X", "ETXEBARRIA URIARTE MIKEL A", 1000);
    recipiente("11111111H", "ETXEBARRIA URIARTE MIKEL B", 2000, 7);
    sustituto("exit 0");
    QStringList lineas;
    QTimer usuario;
    QObject::connect(&usuario, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<returns115::F_PROCESO10I*>(w); p && p->booActivo && p->cmdSalir()->isEnabled()) {
                for (int i = 0; i < p->lst10I()->count(); ++i) lineas << p->lst10I()->item(i)->text();
                p->cmdSalir()->click();
            }
    });
    usuario.start(50);
    ASSERT_TRUE(returns115::booHayPresentacionM10I());
    Coleccion lote;
    fila(lote, "87654321X", "ETXEBARRIA URIARTE MIKEL A");
    fila(lote, "11111111H", "ETXEBARRIA URIARTE MIKEL B");
    fila(lote, "44444444A", "SIN LINEAS");
    fila(lote, "87654321X", "ETXEBARRIA URIARTE MIKEL A");
    // The hook the list's command ends in (the options dialog answered by
    // the fixture's presentation object).
    bool refrescar = true;
    EXPECT_FALSE(returns115::booRealizarPresentacionM10I(*pres, lote, "C", refrescar, "10I"));
    EXPECT_FALSE(refrescar);
    ASSERT_EQ(lineas.size(), 4) << boxes().toStdString();
    const QStringList marcas = {msg("VAL", 14), msg("VAL", 15), msg("VAL", 15), msg("VAL", 22)};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(lineas[i].endsWith(" " + marcas[i])) << lineas[i].toStdString();
    EXPECT_TRUE(lineas[3].startsWith("0004.ETXEBARRIA URIARTE MIKEL A")) << lineas[3].toStdString();
    EXPECT_FALSE(arrancado());
}

// A batch writes its certificates one after another and makes the disk
// wait for the data file once, when the last is written, not once per
// certificate (minutes at many thousands); the module reads every
// certificate, whole, and the kept file holds the same bytes.
TEST_F(Presentacion10I, LoteGuardaElFicheroDeDatosEnDiscoUnaVez)
{
    recipiente("87654321X", "ETXEBARRIA URIARTE MIKEL A", 1000);
    recipiente("22222222J", "ETXEBARRIA URIARTE MIKEL C", 3000);
    sustituto("cp \"" + sustitutos::valor("FICHERODATOS") + "\" '" + dir.file("vistos") + "'\ncp '" +
              ficheroErrores({"AVI"}) + "' \"$ERR\"\nexit 0");
    Coleccion lote;
    fila(lote, "87654321X", "ETXEBARRIA URIARTE MIKEL A");
    fila(lote, "22222222J", "ETXEBARRIA URIARTE MIKEL C");
    fila(lote, "87654321X", "ETXEBARRIA URIARTE MIKEL A");
    g_sincronizados.clear();
    g_contarSincronizaciones = true;
    const bool r = imprimir(lote, "C");
    g_contarSincronizaciones = false;
    ASSERT_TRUE(r) << boxes().toStdString();
    ASSERT_TRUE(arrancado());

    QStringList parametros;
    ASSERT_TRUE(platform::readTextLines(dir.file("parametros"), parametros));
    const QFileInfo dado(parametros.filter(QRegularExpression("^FICHERODATOS=")).value(0).section('=', 1));
    ASSERT_FALSE(dado.fileName().isEmpty());
    // The system names the descriptor's file by its real folder.
    const QString datos = QFileInfo(dado.path()).canonicalFilePath() + '/' + dado.fileName();
    EXPECT_EQ(g_sincronizados.count(datos), 1) << g_sincronizados.join("\n").toStdString();

    QFile visto(dir.file("vistos")), guardado(strFicheroFijo("ZKQDAT.TXT"));
    ASSERT_TRUE(visto.open(QIODevice::ReadOnly) && guardado.open(QIODevice::ReadOnly));
    const QByteArray bytes = visto.readAll();
    EXPECT_EQ(bytes, guardado.readAll());
    EXPECT_EQ(registrosDatos("R01").size(), 3);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
}

// The data file as the real 10-I print module reads it.
TEST_F(Presentacion10I, ElModuloRealLeeLosCertificados)
{
    recipiente("87654321X", "ETXEBARRIA URIARTE MIKEL A", 1000);
    recipiente("22222222J", "ETXEBARRIA URIARTE MIKEL C", 3000);
    // The module with everything the build puts beside it (templates,
    // page backgrounds).
    const QDir origen = QFileInfo(ZKQ_KWP10I15).dir();
    QDirIterator it(origen.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString destino = prog.file("M10I/" + origen.relativeFilePath(f));
        QDir().mkpath(QFileInfo(destino).path());
        ASSERT_TRUE(QFile::copy(f, destino)) << f.toStdString();
    }
    QDir().mkpath(prog.file("M10I/_WMF"));
    // Once the module ships its template library its copies go to a PDF
    // document (no printer here); before, its copies are not written.
    const bool conPlantillas = QFileInfo::exists(origen.filePath("KWP10I15.PDF"));
    const QString pdf = dir.file("CERTIFICADOS.PDF");
    if (conPlantillas)
        pres->fnMostrarImpresora = [&, anterior = pres->fnMostrarImpresora](submission::F_IMPRESORA& f) {
            anterior(f);
            f.strValorParametro("FICPDF", pdf);
        };
    Coleccion lote;
    fila(lote, "87654321X", "ETXEBARRIA URIARTE MIKEL A");
    fila(lote, "22222222J", "ETXEBARRIA URIARTE MIKEL C");
    QString errores;
    const bool r = imprimir(lote, "C");
    platform::readTextFile(strFicheroFijo("ZKQERR.TXT"), errores);
    EXPECT_TRUE(r) << boxes().toStdString() << "\n" << errores.toStdString();
    EXPECT_FALSE(errores.isEmpty());
    if (conPlantillas) {
        ASSERT_TRUE(QFileInfo::exists(pdf));
        QProcess qpdf;
        qpdf.start("qpdf", {"--check", pdf});
        ASSERT_TRUE(qpdf.waitForFinished(60000));
        EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString();
    }
}

} // namespace
