// The Internet road of a form-115 run: the checks across returns, the
// Internet file read back by tools of their own (unzip, xmllint,
// ElementTree, the seal recomputed in python, every element against the
// data file through the authored formats) and the manager's refusals; the
// run of the real program refusing a return of another period.

#include "Proceso115Prueba.h"

#include "form115/Modulo115.h"

#include "platform/Folders.h"
#include "platform/RecordingUi.h"
#include "platform/Regional.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"
#include "shared/ArchivoInternet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using common::Coleccion;
using common::ColeccionPtr;
using prueba115::Declaracion;
using prueba115::Proceso;

namespace {

const QString kClave = QStringLiteral("CLAVE DE PRUEBA 115");
const QStringList kIBAN{"91", "2100", "0418", "4502", "0005", "1332"};

// Points the program folder at one whose Instal.ini gives the seal key,
// once the definition database is open.
class CarpetaPrograma {
public:
    explicit CarpetaPrograma(const QString& carpeta)
        : m_anterior(qgetenv("ZKQ_PROGRAM_DIR"))
    {
        QDir().mkpath(carpeta);
        EXPECT_TRUE(testsupport::writeBytes(carpeta + "/Instal.ini",
                                            "[Opciones]\r\nCLAVE_SELLO=" + platform::encode(kClave) + "\r\n"));
        qputenv("ZKQ_PROGRAM_DIR", carpeta.toLocal8Bit());
    }
    ~CarpetaPrograma() { qputenv("ZKQ_PROGRAM_DIR", m_anterior); }

private:
    QByteArray m_anterior;
};

// Returns processed as the run processes them for an Internet file, each
// with the print records its Internet copy would leave.
struct Internet115 {
    platform::ScopedRecordingUi ui;
    platform::ScopedDecimalSeparator regional{QStringLiteral(",")};
    Proceso p;
    QList<ColeccionPtr> lista;
    QStringList lineas;
    QStringList coordenadas;

    Internet115() { p.parametros.strParametro("F_INTERNET", destino()); }

    QString destino() const { return p.m.fichero("ENVIO.115"); }

    // One return of the data file (R01 ... boxes, an IBAN record for a
    // direct debit) through loading, calculated values, PDF417 data and
    // accumulation; false when a step failed.
    bool anadir(const Declaracion& d, bool domiciliada = false, bool conImpresos = true)
    {
        QStringList registros = p.m.registros(d);
        if (domiciliada)
            registros.insert(2, p.m.registro("RA3", {{322, kIBAN[0]}, {323, kIBAN[1]}, {324, kIBAN[2]},
                                                     {325, kIBAN[3]}, {326, kIBAN[4]}, {327, kIBAN[5]}}));
        lineas += registros;
        auto valores = std::make_shared<Coleccion>(p.nueva());
        p.mi.lngNumeroDeclaracionProceso(int32_t(lista.size()) + 1);
        QStringList copia = registros;
        if (!p.mi.booCargarRegistrosDeclaracion(copia, *valores, "REF")) return paso("carga");
        if (!p.mi.booObtenerValoresCalculados(*valores, true, false)) return paso("valores");
        Coleccion pdf;
        if (!p.mi.booObtenerFicheroPDF(*valores, true, false, pdf)) return paso("PDF417");
        QString coordenada;
        if (!p.mi.booAcumularDeclaracionInternet(*valores, pdf, coordenada)) return paso("acumulación");
        EXPECT_TRUE(QFileInfo(coordenada).fileName().startsWith("ZKQ")) << coordenada.toStdString();
        EXPECT_EQ(QFileInfo(coordenada).size(), 0);
        if (conImpresos) {
            EXPECT_TRUE(testsupport::writeBytes(coordenada, "DOC: MODELO='115'\r\nPAG: GRUPO='1' IDENTIFICATIVO='11506'\r\n"
                                                            "CAM: VALOR='" + platform::encode(d.nombre) + "'\r\n"));
        }
        coordenadas << coordenada;
        lista << valores;
        return true;
    }

    bool paso(const char* nombre)
    {
        ADD_FAILURE() << nombre << ": " << ui->boxTexts().join("\n").toStdString();
        return false;
    }

    // The object that serves the outputs after the last return.
    void preparar(form115::clsMI115& mi)
    {
        mi.objGestorObjetos = &p.objetos;
        mi.objProcesadorFicheros = &p.m.entrada();
        mi.objProcesadorPDF = &p.procesadorPDF;
        mi.objGestorParametros = &p.parametros;
        mi.objGestorXML = &p.xml;
        mi.objGestorErrores = &p.errores;
        mi.objGestorMensajes = &p.mensajes;
        mi.objGestorProgreso = &p.progreso;
    }

    // The check, then the file, as the read run calls them.
    bool generar()
    {
        // The seal key is read when the file is sealed.
        CarpetaPrograma programa(p.m.fichero("programa"));
        form115::clsMI115 mi;
        preparar(mi);
        Coleccion cabecera;
        if (!mi.booValidarModeloEjercicioPeriodoXML(lista, cabecera)) return false;
        mi.lngNumeroDeclaracionProceso(int32_t(lista.size()));
        return mi.booGenerarFicheroInternet(destino(), lista, cabecera);
    }

    // The python reading of the file against the data file.
    QJsonObject leer()
    {
        p.m.escribirDatos(lineas);
        QProcess py;
        py.start("python3", {QStringLiteral(ZKQ_COMPROBAR_INTERNET), destino(), kClave,
                             prueba115::rutaDefinicion115(), p.m.datos(), ","});
        EXPECT_TRUE(py.waitForFinished(60000));
        EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    }
};

Declaracion declarante(const char* nif, const char* nombre, const char* periodo = "1T")
{
    Declaracion d;
    d.nif = QString::fromLatin1(nif);
    d.nombre = QString::fromUtf8(nombre);
    d.periodo = QString::fromLatin1(periodo);
    return d;
}

} // namespace

// The returns checked together, as a table: each return's model, year,
// period and NIF; the findings (code, number, how the description ends) and
// whether the header values were replaced.
TEST(Internet115, ComprobacionesEntreDeclaraciones)
{
    struct Ret {
        const char* modelo;
        qint32 ejercicio;
        const char* periodo;
        const char* nif;
    };
    struct Caso {
        const char* nombre;
        QList<Ret> declaraciones;
        QStringList hallazgos;  // code + "|" + the end of its description
    };
    const QList<Caso> casos = {
        {"tres declarantes distintos",
         {{"115", 2016, "1T", "11111111H"}, {"115", 2016, "1T", "22222222J"}, {"115", 2016, "1T", "33333333P"}},
         {}},
        {"el mismo NIF en otra caja y con blancos",
         {{"115", 2016, "1T", "12345678Z"}, {"115", 2016, "1T", " 12345678z "}},
         {"110| ->  12345678z"}},  // the error file keeps no trailing blank
        {"una declaración del modelo 180", {{"115", 2016, "1T", "11111111H"}, {"180", 2016, "1T", "22222222J"}},
         {"005|180"}},
        {"otro periodo", {{"115", 2016, "1T", "11111111H"}, {"115", 2016, "2T", "22222222J"}}, {"109|"}},
        {"otro periodo y otro ejercicio",
         {{"115", 2016, "1T", "11111111H"}, {"115", 2015, "2T", "22222222J"}},
         {"109|", "108|"}},
        {"todas las faltas en una declaración",
         {{"115", 2016, "1T", "11111111H"}, {"180", 2015, "2T", "11111111h"}},
         {"110| -> 11111111h", "005|180", "109|", "108|"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        platform::ScopedRecordingUi ui;
        Proceso p;
        QList<ColeccionPtr> lista;
        for (const Ret& r : c.declaraciones) {
            auto v = std::make_shared<Coleccion>(p.nueva());
            Coleccion& xml = *v->item("XMLIMP").value<ColeccionPtr>();
            p.objetos.AsignarValor("XMLIMP", "XML_MODELO", QString::fromLatin1(r.modelo), xml);
            p.objetos.AsignarValor("XMLIMP", "XML_EJERCICIO", QVariant(r.ejercicio), xml);
            p.objetos.AsignarValor("XMLIMP", "XML_PERIODO", QString::fromLatin1(r.periodo), xml);
            p.objetos.AsignarValor("XMLIMP", "XML_COD_PERIODO", QStringLiteral("01T"), xml);
            p.objetos.AsignarValor("XMLIMP", "XML_ORIGEN", QStringLiteral("KWP11516"), xml);
            p.objetos.AsignarValor("XMLIMP", "XML_NIF", QString::fromLatin1(r.nif), xml);
            p.objetos.AsignarValor("OTROS", "VERSION", QStringLiteral("V.1.0"),
                                   *v->item("OTROS").value<ColeccionPtr>());
            lista << v;
        }
        Coleccion cabecera;
        cabecera.add(QStringLiteral("anterior"), QStringLiteral("K_1"));
        p.mi.lngNumeroDeclaracionProceso(0);
        EXPECT_EQ(p.mi.booValidarModeloEjercicioPeriodoXML(lista, cabecera), c.hallazgos.isEmpty());
        const QList<prueba115::Hallazgo> hallazgos = p.hallazgos();
        ASSERT_EQ(hallazgos.size(), c.hallazgos.size());
        for (int i = 0; i < hallazgos.size(); ++i) {
            const QStringList esperado = c.hallazgos[i].split('|');
            const prueba115::Hallazgo& h = hallazgos[i];
            EXPECT_EQ(h.codigo + "/" + h.tipo, esperado[0] + "/GRV");
            EXPECT_EQ(h.numero, 0);
            EXPECT_EQ(h.referencia, "-----------");
            EXPECT_EQ(h.descripcion.toStdString(),
                      (p.texto(esperado[0].toLatin1().constData()) + esperado[1]).toStdString());
        }
        if (c.hallazgos.isEmpty()) {
            ASSERT_EQ(cabecera.count(), 5);
            EXPECT_EQ(cabecera.item("K_904").toString(), "115");
            EXPECT_EQ(cabecera.item("K_905").toInt(), 2016);
            EXPECT_EQ(cabecera.item("K_909").toString(), "01T");
            EXPECT_EQ(cabecera.item("K_910").toString(), "KWP11516");
            EXPECT_EQ(cabecera.item("K_710").toString(), "V.1.0");
            EXPECT_EQ(cabecera.item(1).toString(), "115");
        } else {
            ASSERT_EQ(cabecera.count(), 1);
            EXPECT_EQ(cabecera.item("K_1").toString(), "anterior");
        }
        EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
    }
}

// One return paid by direct debit, and three of different declarants whose
// names need escaping: a zip of one member that unzip, xmllint and
// ElementTree read, sealed over exactly its content with the installation's
// key, every element equal to the data file's field (bank data included),
// one printed-forms group per return; no clear copy without the debug
// setting.
TEST(Internet115, FicheroSelladoQueSeLeeComoLosDatos)
{
    struct Caso {
        const char* nombre;
        QList<Declaracion> declaraciones;
        bool domiciliada;
    };
    const QList<Caso> casos = {
        {"una domiciliada", {declarante("12345678Z", "ETXEBERRIA GARCIA ANE")}, true},
        {"tres declarantes",
         {declarante("11111111H", "GARCIA & HIJOS <SL>"), declarante("22222222J", "O'NEILL \"LA ZELVORANA\""),
          declarante("33333333P", "IBAÑEZ MUÑOZ IÑAKI")},
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Internet115 t;
        for (const Declaracion& d : c.declaraciones) ASSERT_TRUE(t.anadir(d, c.domiciliada));
        ASSERT_TRUE(t.generar()) << t.p.resumen().toStdString();
        EXPECT_EQ(t.p.resumen(), "");

        QProcess unzip;
        unzip.start("unzip", {"-t", t.destino()});
        ASSERT_TRUE(unzip.waitForFinished(30000));
        EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().toStdString();

        const QJsonObject r = t.leer();
        EXPECT_EQ(r["members"].toArray().size(), 1);
        EXPECT_TRUE(r["testzip"].isNull());
        EXPECT_EQ(r["xmllint"].toInt(-1), 0) << r["xmllint_errors"].toString().toStdString();
        EXPECT_EQ(r["root"].toString(), "ENVIO");
        EXPECT_EQ(r["hash"].toString(), r["digest"].toString());
        EXPECT_EQ(r["numero"].toString(), QString::number(c.declaraciones.size()));
        EXPECT_EQ(r["declarations_in_data"].toInt(), c.declaraciones.size());
        EXPECT_EQ(r["impresos"].toInt(), c.declaraciones.size());
        EXPECT_TRUE(r["mismatches"].toArray().isEmpty())
            << QJsonDocument(r["mismatches"].toArray()).toJson().toStdString();
        // Identity, address, signature, boxes and, when paid by direct
        // debit, the IBAN and account: all compared.
        EXPECT_GE(r["checked"].toInt(), (c.domiciliada ? 45 : 30) * c.declaraciones.size());
        const QJsonObject r0 = r["r0"].toObject();
        EXPECT_EQ(r0["XML_MODELO"].toString(), "115");
        EXPECT_EQ(r0["XML_EJERCICIO"].toString(), "2016");
        EXPECT_FALSE(r0["VERSIONPRG"].toString().isEmpty());
        const QJsonArray entradas = r["entries"].toArray();
        ASSERT_EQ(entradas.size(), c.declaraciones.size());
        for (int i = 0; i < entradas.size(); ++i) {
            const QJsonObject e = entradas[i].toObject();
            EXPECT_EQ(e["ri"].toObject()["NOMBRE"].toString(), c.declaraciones[i].nombre);
            EXPECT_EQ(e["ri"].toObject()["XML_NIF"].toString(), c.declaraciones[i].nif);
            EXPECT_EQ(e["records"].toArray().size(), 1);  // the PDF417 data record
        }
        if (c.domiciliada) {
            const QJsonObject rp = entradas[0].toObject()["rp"].toObject();
            EXPECT_EQ(rp["CODIBAN"].toString(), "ES" + kIBAN.join(QString()));
            EXPECT_EQ(rp["CUENTA"].toString(), "0200051332");
        }
        EXPECT_FALSE(QFile::exists(t.p.m.estado() + "/ZKQNET.TXT"));
        for (const QString& f : t.coordenadas) EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
    }
}

// The manager's refusals: more returns than it takes (101), a file larger
// than its limit, a return whose printed forms are missing. One serious
// finding with the last return's number and the run's reference, and no
// file under the target name, not even an earlier run's.
TEST(Internet115, FicheroRechazadoSinFicheroBajoElNombre)
{
    struct Caso {
        const char* nombre;
        int declaraciones;
        int32_t maxTamano;
        bool sinImpresos;
        const char* codigo;
    };
    const QList<Caso> casos = {
        {"101 declaraciones", 101, 2000000, false, "105"},
        {"más grande que el límite", 2, 600, false, "106"},
        {"sin impresos", 2, 2000000, true, "107"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Internet115 t;
        t.p.xml.lngMaxTamano(c.maxTamano);
        ASSERT_TRUE(testsupport::writeBytes(t.destino(), "de una ejecución anterior"));
        for (int i = 1; i <= c.declaraciones; ++i)
            ASSERT_TRUE(t.anadir(declarante(qPrintable(QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')) + "T"),
                                            "ARANA LOPEZ JON"),
                                 false, !(c.sinImpresos && i == 2)));
        EXPECT_FALSE(t.generar());
        const QList<prueba115::Hallazgo> h = t.p.hallazgos();
        ASSERT_EQ(h.size(), 1);
        EXPECT_EQ(h[0].codigo + "/" + h[0].tipo, QString(c.codigo) + "/GRV");
        EXPECT_EQ(h[0].numero, c.declaraciones);
        EXPECT_EQ(h[0].referencia, "----------");
        EXPECT_EQ(h[0].descripcion, t.p.texto(c.codigo));
        EXPECT_FALSE(QFile::exists(t.destino()));
    }
}

// The real program with four returns, the fourth of another period: "109"
// for it, the run closes "103", exits non-zero and leaves no file.
TEST(Internet115, CuartaDeclaracionDeOtroPeriodo)
{
    prueba115::Modulo115 m;
    QStringList lineas;
    const char* nifs[] = {"11111111H", "22222222J", "33333333P", "44444444A"};
    for (int i = 0; i < 4; ++i) lineas += m.registros(declarante(nifs[i], "ARANA LOPEZ JON", i == 3 ? "2T" : "1T"));
    m.escribirDatos(lineas);
    m.escribirParametros({{"FICHEROINTERNET", m.fichero("ENVIO.115")}});
    EXPECT_NE(m.ejecutar(), 0) << m.salida().toStdString();
    const QStringList resumen = m.resumen();
    EXPECT_TRUE(resumen.contains("109/GRV/0")) << resumen.join(' ').toStdString();
    EXPECT_EQ(resumen.last(), "103/MEN/0");
    EXPECT_FALSE(QFile::exists(m.fichero("ENVIO.115")));
    EXPECT_FALSE(QFile::exists(m.estado() + "/ZKQNET.TXT"));
}

// The real program on an Internet run: one return paid by direct debit,
// three returns of different declarants, and three whose names carry signs
// the host does not take. The file is read back as the in-process road's is
// (with the key the installation gives), holds one printed-forms group per
// return, and the summary sheet in the run's PDF shows the file's name, size
// and number of returns and, for several, the list of declarants.
//
// The module reads its data file folded to the host character set, as the
// main program's screens and importer fold what they store: an apostrophe
// or a double quote becomes a blank, "<" ">" become "(" ")", small letters
// capitals, "&" and "Ñ" stay. The file then carries the folded name, escaped
// where XML needs it, in the declaration, its data record and its printed
// forms; the checker compares it with the data file folded the same way.
TEST(Internet115, EjecucionDelModuloEscribeFicheroYHoja)
{
    const QString clave = platform::profile::readString(
        platform::joinPath(platform::programFolder(), "Instal.ini"), "Opciones", "CLAVE_SELLO",
        "ZKQ SELLO FICHEROS XML");
    struct Caso {
        const char* nombre;
        QList<Declaracion> declaraciones;
        bool domiciliada;
        QStringList plegados;  // each name as the file carries it; empty: as written
    };
    const QList<Caso> casos = {
        {"una domiciliada", {declarante("12345678Z", "ETXEBERRIA GARCIA ANE")}, true, {}},
        {"tres declarantes",
         {declarante("11111111H", "GARCIA & HIJOS SL"), declarante("22222222J", "ARANA ZELVORA JON"),
          declarante("33333333P", "IBAÑEZ MUÑOZ IÑAKI")},
         false,
         {}},
        {"nombres con signos",
         {declarante("11111111H", "O'NEILL ZELVORA ANE"), declarante("22222222J", "GARCIA & HIJOS <SL>"),
          declarante("33333333P", "\"LA ZELVORANA\" ibañez")},
         false,
         {"O NEILL ZELVORA ANE", "GARCIA & HIJOS (SL)", QString::fromUtf8(" LA ZELVORANA  IBAÑEZ")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        prueba115::Modulo115 m;
        QStringList lineas, plegadas;
        for (int i = 0; i < c.declaraciones.size(); ++i) {
            Declaracion d = c.declaraciones[i];
            for (int vez = 0; vez < 2; ++vez) {
                QStringList r = m.registros(d);
                if (c.domiciliada)
                    r.insert(2, m.registro("RA3", {{322, kIBAN[0]}, {323, kIBAN[1]}, {324, kIBAN[2]},
                                                   {325, kIBAN[3]}, {326, kIBAN[4]}, {327, kIBAN[5]}}));
                (vez == 0 ? lineas : plegadas) += r;
                if (!c.plegados.isEmpty()) d.nombre = c.plegados[i];
            }
        }
        m.escribirDatos(lineas);
        const QString envio = m.fichero("ENVIO.115");
        const QString hoja = m.fichero("HOJA.PDF");
        m.escribirParametros({{"FICHEROINTERNET", envio}, {"FicheroPDF", hoja}});
        ASSERT_EQ(m.ejecutar(), 0) << m.salida().toStdString() << m.resumen().join(' ').toStdString();
        EXPECT_EQ(m.resumen().last(), "102/MEN/0");
        for (const prueba115::Hallazgo& h : m.hallazgos()) EXPECT_NE(h.tipo, "GRV") << h.codigo.toStdString();

        // The checker reads the data file as the module folded it.
        const QString comparado = m.fichero("PLEGADOS.TXT");
        QByteArray bytes;
        for (const QString& l : plegadas) bytes += platform::encode(l) + "\r\n";
        ASSERT_TRUE(testsupport::writeBytes(comparado, bytes));
        QProcess py;
        py.start("python3", {QStringLiteral(ZKQ_COMPROBAR_INTERNET), envio, clave, prueba115::rutaDefinicion115(),
                             comparado, ","});
        ASSERT_TRUE(py.waitForFinished(60000));
        ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        const QJsonObject r = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
        EXPECT_EQ(r["xmllint"].toInt(-1), 0) << r["xmllint_errors"].toString().toStdString();
        EXPECT_EQ(r["hash"].toString(), r["digest"].toString());
        EXPECT_EQ(r["numero"].toString(), QString::number(c.declaraciones.size()));
        EXPECT_EQ(r["impresos"].toInt(), c.declaraciones.size());
        EXPECT_TRUE(r["mismatches"].toArray().isEmpty())
            << QJsonDocument(r["mismatches"].toArray()).toJson().toStdString();
        const QJsonArray entradas = r["entries"].toArray();
        ASSERT_EQ(entradas.size(), c.declaraciones.size());
        for (int i = 0; i < entradas.size(); ++i) {
            const QString nombre = c.plegados.isEmpty() ? c.declaraciones[i].nombre : c.plegados[i];
            EXPECT_EQ(entradas[i].toObject()["ri"].toObject()["NOMBRE"].toString().trimmed(), nombre.trimmed());
            // The data record (the return's PDF417 data) carries it too.
            const QJsonArray registros = entradas[i].toObject()["records"].toArray();
            ASSERT_EQ(registros.size(), 1);
            EXPECT_TRUE(registros[0].toString().contains(nombre.trimmed())) << registros[0].toString().toStdString();
        }
        // The printed forms: every name in a field record of its group.
        for (const QString& nombre : c.plegados)
            EXPECT_TRUE(r["impresos_texto"].toString().contains(nombre.trimmed())) << nombre.toStdString();

        QProcess qpdf;
        qpdf.start("qpdf", {"--check", hoja});
        ASSERT_TRUE(qpdf.waitForFinished(30000));
        EXPECT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardOutput().toStdString();
        QProcess texto;
        texto.start("pdftotext", {"-layout", hoja, "-"});
        ASSERT_TRUE(texto.waitForFinished(30000));
        const QString t = QString::fromUtf8(texto.readAllStandardOutput());
        EXPECT_TRUE(t.contains("ENVIO.115")) << t.toStdString();
        EXPECT_TRUE(t.contains(pmshared::ArchivoInternet::strTamanoFichero(QFileInfo(envio).size()))) << t.toStdString();
        for (const Declaracion& d : c.declaraciones) EXPECT_TRUE(t.contains(d.nif)) << t.toStdString();
    }
}

namespace {

// A return of the given declarant loaded and calculated, as a run does
// before its PDF417 data; its name holds a character no file takes.
std::shared_ptr<Coleccion> nombreSinPagina(Internet115& t, const QString& nombre)
{
    Declaracion d = declarante("12345678Z", "");
    d.nombre = nombre;
    QStringList registros = t.p.m.registros(d);
    auto valores = std::make_shared<Coleccion>(t.p.nueva());
    t.p.mi.lngNumeroDeclaracionProceso(1);
    EXPECT_TRUE(t.p.mi.booCargarRegistrosDeclaracion(registros, *valores, "REF"));
    EXPECT_TRUE(t.p.mi.booObtenerValoresCalculados(*valores, true, false));
    return valores;
}

void esperarRechazoConDeclarante(const QStringList& cajas, const QString& nombre)
{
    ASSERT_FALSE(cajas.isEmpty());
    EXPECT_TRUE(cajas[0].contains("U+0436")) << cajas.join("|").toStdString();
    EXPECT_TRUE(cajas[0].endsWith("\n\nDeclarante: 12345678Z " + nombre)) << cajas.join("|").toStdString();
}

} // namespace

// A value of a return the Internet file cannot hold is refused naming the
// return's declarant; no file is left under the target name. (The return
// goes in without its PDF417 data, whose own file refuses such a name
// first.)
TEST(Internet115, ValorRechazadoNombraAlDeclarante)
{
    Internet115 t;
    const QString nombre = QString::fromUtf8("ZELVORA \u0436 SL");
    const auto valores = nombreSinPagina(t, nombre);
    Coleccion pdf;
    QString coordenada;
    t.p.mi.booAcumularDeclaracionInternet(*valores, pdf, coordenada);
    t.coordenadas << coordenada;
    t.lista << valores;
    EXPECT_FALSE(t.generar());
    esperarRechazoConDeclarante(t.ui->boxTexts(), nombre);
    EXPECT_FALSE(QFile::exists(t.destino()));
    QFile::remove(coordenada);
}

// The return's PDF417 data: a character its file lacks is refused naming
// the return's declarant, and the return fails.
TEST(Internet115, DatosPDF417RechazadosNombranAlDeclarante)
{
    Internet115 t;
    const QString nombre = QString::fromUtf8("ZELVORA \u0436 SL");
    const auto valores = nombreSinPagina(t, nombre);
    Coleccion pdf;
    EXPECT_FALSE(t.p.mi.booObtenerFicheroPDF(*valores, true, false, pdf));
    esperarRechazoConDeclarante(t.ui->boxTexts(), nombre);
}
