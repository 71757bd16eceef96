// The program KWP11516 run as the main program runs it: the exit status,
// the error file read back with its layout, and the kept copies.

#include "Modulo115Prueba.h"
#include "form115/Modulo115.h"

#include "common/KeyedCollection.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "printservices/clsGestorMensajes.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>

using common::Coleccion;
using prueba115::Declaracion;
using prueba115::Modulo115;

namespace {

QString mensaje(const QString& codigo, const QString& tipo)
{
    platform::ScopedRecordingUi ui;
    platform::sql::Database db;
    EXPECT_TRUE(db.open(prueba115::rutaDefinicion115(), platform::sql::OpenMode::ReadOnly));
    printservices::clsGestorMensajes m;
    EXPECT_TRUE(m.booCargarMensajes(db, "MI_MENSAJES"));
    return m.strMensaje(codigo, tipo, "C");
}

Declaracion con(const QString& referencia)
{
    Declaracion d;
    d.referencia = referencia;
    return d;
}

} // namespace

// Returns are gathered from one "R01" to the next and numbered in file order.
TEST(Modulo115, AgrupaYNumeraLasDeclaraciones)
{
    struct Caso {
        const char* nombre;
        QByteArray finLinea;
        std::function<QStringList(Modulo115&)> lineas;
        QStringList esperado;     // code/type/number of every record
        QStringList referencias;  // of the closing findings
    };
    const QList<Caso> casos = {
        {"una declaración", "\r\n", [](Modulo115& m) { return m.registros(con("REF-UNO")); },
         {"094/MEN/0", "098/MEN/1", "102/MEN/0"}, {"REF-UNO"}},
        {"tres, con líneas LF, líneas en blanco y r01 en minúsculas", "\n",
         [](Modulo115& m) {
             QStringList l = m.registros(con("PRIMERA")) + QStringList{"", "   "} + m.registros(con("SEGUNDA"));
             // The third has no R04 record: its reference is the default one.
             QStringList tercera = m.registros(con(""));
             tercera.removeAt(2);
             tercera[0] = tercera[0].replace(0, 3, "r01");
             return l + tercera;
         },
         // Without its R04 record the third has no place or date of signature.
         {"094/MEN/0", "098/MEN/1", "098/MEN/2", "028/AVI/3", "026/AVI/3", "098/MEN/3", "102/MEN/0"},
         {"PRIMERA", "SEGUNDA", "REF0000003"}},
        {"dos registros antes del primer R01, líneas CR", "\r",
         [](Modulo115& m) {
             const QStringList r = m.registros(con("X"));
             return QStringList{r[1], r[3]} + m.registros(con("PRIMERA"));
         },
         // The records before the first R01 are a group of their own, which
         // its record checks refuse.
         {"094/MEN/0", "148/GRV/1", "099/MEN/1", "098/MEN/2", "102/MEN/0"}, {"PRIMERA"}},
        {"fichero vacío", "\r\n", [](Modulo115&) { return QStringList(); }, {"094/MEN/0", "102/MEN/0"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Modulo115 m;
        m.escribirDatos(c.lineas(m), c.finLinea);
        m.escribirParametros();
        ASSERT_EQ(m.ejecutar(), 0) << m.salida().toStdString();
        EXPECT_EQ(m.resumen().join(' '), c.esperado.join(' '));
        // A run without copies leaves no return's symbol behind.
        EXPECT_EQ(m.temporalesNuevos(), QStringList());
        QStringList referencias;
        const auto hallazgos = m.hallazgos();
        for (const auto& h : hallazgos)
            if (h.codigo == "098") referencias << h.referencia;
        EXPECT_EQ(referencias.join(' '), c.referencias.join(' '));
        ASSERT_FALSE(hallazgos.isEmpty());
        EXPECT_TRUE(hallazgos.first().descripcion.startsWith(mensaje("094", "MEN") + " "));
        EXPECT_TRUE(hallazgos.first().descripcion.endsWith(m.datos().right(20)));
        EXPECT_EQ(hallazgos.first().referencia, "----------");
    }
}

// A start that fails leaves an error file with one serious record that
// names the cause, under the code the cause has ("534" a data file that is
// not there, the generic "103" otherwise), and a status other than 0; the
// boxes nobody read say nothing more, so they are not repeated.
TEST(Modulo115, ArranqueFallidoDejaUnRegistroGrave)
{
    const QString m534 = mensaje("534", "MEN");
    ASSERT_FALSE(m534.isEmpty());
    struct Caso {
        const char* nombre;
        QMap<QString, QString> cambios;
        bool conDatos;
        QString codigo;
        QString descripcion;  // "%1" stands for the data file's path
    };
    const QString inicializacion = QString::fromUtf8("Error en la inicialización de objetos: ");
    const QList<Caso> casos = {
        {"fichero de datos '-'", {{"FICHERODATOS", "-"}}, true, "534", m534},
        {"fichero de datos que no existe", {}, false, "534", m534 + " (%1)"},
        {"parámetro numérico no válido", {{"COPIASINTERESADO", "DOS"}}, true, "103",
         inicializacion + QString::fromUtf8("Validando Fichero de parámetros ... Error en Fichero de Parámetros. No hay "
                                            "un dato numérico en la entrada 'COPIASINTERESADO' de la sección 'Parametros'")},
        {"fichero de datos sin nombre", {{"FICHERODATOS", ""}}, true, "103",
         inicializacion + QString::fromUtf8("Validando Fichero de parámetros ... Error en Fichero de Parámetros. Se "
                                            "espera un valor en la entrada 'FICHERODATOS' de la sección 'Parametros'")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Modulo115 m;
        if (c.conDatos) m.escribirDatos(m.registros(Declaracion()));
        // An error file of an earlier run never survives a failed start.
        QFile viejo(m.errores());
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("de otra ejecución\r\n");
        viejo.close();
        m.escribirParametros(c.cambios);
        EXPECT_EQ(m.ejecutar(), 2) << m.salida().toStdString();
        const auto hallazgos = m.hallazgos();
        ASSERT_EQ(hallazgos.size(), 1) << m.resumen().join(' ').toStdString();
        EXPECT_EQ(hallazgos[0].codigo, c.codigo);
        EXPECT_EQ(hallazgos[0].tipo, "GRV");
        // A long text (a long path) goes on in continuation records, which
        // the reader joins with a blank where the text was cut.
        const QString esperado = QString(c.descripcion).replace("%1", m.datos());
        EXPECT_EQ(QString(hallazgos[0].descripcion).remove(u' '), QString(esperado).remove(u' '));
        EXPECT_FALSE(QFile::exists(m.estado() + "/ZKQPAR.TXT"));
    }
}

TEST(Modulo115, SinBaseDeDefinicionesNiParametros)
{
    // Without its definition database the module still leaves the error
    // file the parameter file names, in the shipped layout.
    Modulo115 m;
    m.escribirDatos(m.registros(Declaracion()));
    m.escribirParametros();
    QProcessEnvironment vacio;
    vacio.insert("ZKQ_PROGRAM_DIR", m.fichero("sin_programa"));
    EXPECT_EQ(m.ejecutar({m.parametros()}, vacio), 2);
    const auto hallazgos = m.hallazgos();
    ASSERT_EQ(hallazgos.size(), 1);
    EXPECT_EQ(hallazgos[0].codigo, "103");
    EXPECT_EQ(hallazgos[0].tipo, "GRV");
    EXPECT_TRUE(hallazgos[0].descripcion.startsWith("No se puede abrir la base de datos de definiciones"));

    // With no parameter file and no display there is nobody to ask: the
    // module ends at once instead of waiting on its window.
    Modulo115 sinParametros;
    EXPECT_EQ(sinParametros.ejecutar({}), 2);
}

// A run that fails on what only a box would say (nobody is at the screen:
// the module runs offscreen) still says why in its error file: the box is a
// warning "995" before the closing "103".
TEST(Modulo115, FalloQueSoloDiceUnaCajaQuedaEnElFicheroDeErrores)
{
    Modulo115 m;
    m.escribirDatos(m.registros(Declaracion()));
    m.escribirParametros({{"FicheroPDF", m.fichero("D.PDF")}});
    QProcessEnvironment entorno;
    // The template library of the PDF document is missing.
    const QString programa = m.programaSin({"MI115"}, "MI115/KWP11516.PDF");
    entorno.insert("ZKQ_PROGRAM_DIR", programa);
    EXPECT_EQ(m.ejecutar({m.parametros()}, entorno), 1) << m.salida().toStdString();
    const QStringList resumen = m.resumen();
    ASSERT_FALSE(resumen.isEmpty());
    EXPECT_EQ(resumen.first(), "094/MEN/0");
    EXPECT_EQ(resumen.last(), "103/MEN/0");
    QStringList avisos;
    for (const auto& h : m.hallazgos())
        if (h.codigo == "995" && h.tipo == "AVI") avisos << h.descripcion;
    // Each box under the program's name, the default title.
    const QStringList esperados = {
        "KWP11516: Error al iniciar el documento. No existe la biblioteca: '" + programa + "/MI115/KWP11516.PDF'.",
        "KWP11516: No se encuentra la biblioteca de impresos 'KWP11516':"};
    EXPECT_EQ(avisos, esperados) << resumen.join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(m.fichero("D.PDF")));
}

// The Internet file's name is checked before any record is read, once
// trimmed: blanks ask for no file.
TEST(Modulo115, NombreDelFicheroInternet)
{
    struct Caso {
        const char* nombre;
        QString fichero;
        int salida;
        QStringList esperado;
    };
    const QList<Caso> casos = {
        {"extensión 116", "/tmp/D.116", 1, {"094/MEN/0", "213/GRV/0", "103/MEN/0"}},
        {"sin extensión", "/tmp/D", 1, {"094/MEN/0", "213/GRV/0", "103/MEN/0"}},
        {"solo blancos", "   ", 0, {"094/MEN/0", "098/MEN/1", "102/MEN/0"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Modulo115 m;
        m.escribirDatos(m.registros(Declaracion()));
        m.escribirParametros({{"FICHEROINTERNET", c.fichero}});
        EXPECT_EQ(m.ejecutar(), c.salida) << m.salida().toStdString();
        EXPECT_EQ(m.resumen().join(' '), c.esperado.join(' '));
    }
}

// A record cut short (or run long) is refused naming its type, whether it
// ends inside a field or where its blanks would begin: the return is not
// printed with its last fields empty. Box records keep their own checks.
TEST(Modulo115, RegistroCortadoSeRechazaNombrandoElTipo)
{
    Modulo115 m;
    const QStringList registros = m.registros(Declaracion());
    for (int i = 0; i < registros.size(); ++i) {
        const QString tipo = registros[i].left(3);
        if (tipo.startsWith(u'P')) continue;
        for (const int longitud : {int(registros[i].size() / 2), int(registros[i].size() - 1), int(registros[i].size() + 1)}) {
            SCOPED_TRACE(tipo.toStdString() + " " + std::to_string(longitud));
            QStringList lineas = registros;
            lineas[i] = lineas[i].leftJustified(longitud, u' ', true);
            m.escribirDatos(lineas);
            m.escribirParametros();
            m.ejecutar();
            // Beside what the field checks find in a record cut inside a field.
            EXPECT_TRUE(m.resumen().join(' ').endsWith("050/GRV/1 099/MEN/1 102/MEN/0")) << m.resumen().join(' ').toStdString();
            const QString texto = QStringLiteral("Longitud de registro incorrecta (Tipo de registro %1): %2 caracteres de %3")
                                      .arg(tipo)
                                      .arg(longitud)
                                      .arg(registros[i].size());
            const auto hallazgos = m.hallazgos();
            EXPECT_TRUE(std::any_of(hallazgos.begin(), hallazgos.end(), [&](const auto& h) {
                return h.codigo == "050" && h.tipo == "GRV" && h.descripcion == texto;
            })) << texto.toStdString();
        }
    }
}

// A NUL or a byte the code page leaves undefined in the declarant's name is
// refused, naming the field, instead of printing as a blank.
TEST(Modulo115, CaracterIndefinidoSeRechazaNombrandoElCampo)
{
    for (const char16_t c : pmprueba::kCaracteresIndefinidos) {
        SCOPED_TRACE(int(c));
        Modulo115 m;
        m.escribirDatos(pmprueba::conCaracter(m.registros(Declaracion()), 0, 24, c));  // R01 NOMBRE
        m.escribirParametros();
        pmprueba::comprobarRechazoIndefinido(m, m.ejecutar(), c, QStringLiteral("NOMBRE"));
    }
}

// The exchange files are kept in the state folder; the barcode texts of an
// earlier run are gone.
TEST(Modulo115, CopiasDeLosFicherosDeIntercambio)
{
    Modulo115 m;
    m.escribirDatos(m.registros(Declaracion()));
    m.escribirParametros();
    ASSERT_TRUE(testsupport::writeBytes(m.estado() + "/ZKQEAN.TXT", "de otra ejecución"));
    ASSERT_EQ(m.ejecutar(), 0) << m.salida().toStdString();
    EXPECT_EQ(testsupport::readBytes(m.estado() + "/ZKQPAR.TXT"), testsupport::readBytes(m.parametros()));
    EXPECT_EQ(testsupport::readBytes(m.estado() + "/ZKQDAT.TXT"), testsupport::readBytes(m.datos()));
    EXPECT_EQ(testsupport::readBytes(m.estado() + "/ZKQERR.TXT"), testsupport::readBytes(m.errores()));
    EXPECT_FALSE(QFile::exists(m.estado() + "/ZKQEAN.TXT"));
}

// A failing return: without an Internet file it is left out and the run goes
// on, whichever its place; with one, the run stops at it and fails.
TEST(Modulo115, DeclaracionFallidaConYSinFicheroInternet)
{
    struct Caso {
        int fallida;        // 1, 2 or 3
        bool internet;
        int salida;
        const char* esperado;
    };
    const QList<Caso> casos = {
        {1, false, 0, "094/MEN/0 148/GRV/1 099/MEN/1 098/MEN/2 098/MEN/3 102/MEN/0"},
        {2, false, 0, "094/MEN/0 098/MEN/1 148/GRV/2 099/MEN/2 098/MEN/3 102/MEN/0"},
        {3, false, 0, "094/MEN/0 098/MEN/1 098/MEN/2 148/GRV/3 099/MEN/3 102/MEN/0"},
        {1, true, 1, "094/MEN/0 148/GRV/1 099/MEN/1 103/MEN/0"},
        {2, true, 1, "094/MEN/0 098/MEN/1 148/GRV/2 099/MEN/2 103/MEN/0"},
        {3, true, 1, "094/MEN/0 098/MEN/1 098/MEN/2 148/GRV/3 099/MEN/3 103/MEN/0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("fallida %1, internet %2").arg(c.fallida).arg(c.internet).toStdString());
        Modulo115 m;
        QStringList lineas;
        for (int i = 1; i <= 3; ++i) {
            QStringList r = m.registros(con(QStringLiteral("DECL-%1").arg(i)));
            if (i == c.fallida) r.removeAt(3);  // no R05
            lineas += r;
        }
        m.escribirDatos(lineas);
        m.escribirParametros({{"FICHEROINTERNET", c.internet ? m.fichero("D.115") : QString("")}});
        EXPECT_EQ(m.ejecutar(), c.salida) << m.salida().toStdString();
        EXPECT_EQ(m.resumen().join(' '), QString(c.esperado));
        EXPECT_EQ(m.temporalesNuevos(), QStringList());
    }
}

// Three returns (good, a record with a format fault, a box above its
// ceiling): the error file, record by record, after its opening record.
TEST(Modulo115, FicheroDeErroresDeTresDeclaraciones)
{
    Modulo115 m;
    QStringList lineas = m.registros(con("BUENA"));
    QStringList formato = m.registros(con("FORMATO"));
    formato[3][5] = u'X';
    lineas += formato;
    QStringList tope = m.registros(con("TOPE"));
    Coleccion caja;
    for (const QVariant& v : QVariantList{"P00IM", qint32(6), "+", qint64(10000000000000LL)}) caja.add(v);
    tope << m.entrada().strCOL_FTO("P00IM", caja);
    lineas += tope;
    m.escribirDatos(lineas);
    m.escribirParametros();
    ASSERT_EQ(m.ejecutar(), 0) << m.salida().toStdString();
    QStringList obtenido;
    ASSERT_TRUE(platform::readTextLines(m.errores(), obtenido));
    QStringList esperado;
    ASSERT_TRUE(platform::readTextLines(QStringLiteral(ZKQ_TEST_DATA) + "/errores_tres_declaraciones.txt", esperado));
    ASSERT_FALSE(obtenido.isEmpty());
    EXPECT_TRUE(obtenido.first().startsWith(QStringLiteral("0000000 ----------    094 MEN  ")));
    obtenido.removeFirst();
    while (!obtenido.isEmpty() && obtenido.first().startsWith(QStringLiteral("0000000 ----------    000 -----")))
        obtenido.removeFirst();
    EXPECT_EQ(obtenido.join('\n'), esperado.join('\n'));
}

// The plain copy of the barcode texts takes a line its code page holds, as
// bytes of that page; a line it cannot hold is refused, never written with
// "?".
TEST(Modulo115, CopiaPlanaRechazaLoQueSuPaginaNoTiene)
{
    Modulo115 m;
    const QString fichero = m.fichero("ZKQEAN.TXT");
    form115::GuardarEnFicheroLOG(fichero, QStringLiteral("  IBAÑEZ  "), true);
    form115::GuardarEnFicheroLOG(fichero, QStringLiteral("IBAΩEZ"), true);
    EXPECT_EQ(testsupport::readBytes(fichero), QByteArray("IBA\xD1" "EZ\r\n"));
}

// A return whose amount to pay the payment slip cannot hold (its barcodes
// carry twelve digits) fails with a serious record that names the return
// and says the amount is the cause; the run goes on with the next one.
TEST(Modulo115, ImporteQueLaCartaDePagoNoAdmite)
{
    Modulo115 m;
    // 20.000.000.000,00 to pay: box 7 and the withholding of the return.
    const common::Currency total = common::Currency::fromUnits(20000000000LL);
    const common::Currency base = common::Currency::fromUnits(99999999999LL);
    QStringList lineas = m.registros(con("ENORME"));
    lineas[3] = m.registro("R05", {{606, qint32(1)}, {607, QVariant::fromValue(base)},
                                   {608, QVariant::fromValue(total)}, {612, QVariant::fromValue(total)}});
    lineas[6] = m.caja("P00IM", 2, {"+", qint64(9999999999900LL)});
    lineas[7] = m.caja("P00IM", 3, {"+", qint64(2000000000000LL)});
    lineas[8] = m.caja("P00IM", 7, {"+", qint64(2000000000000LL)});
    lineas += m.registros(con("BUENA"));
    m.escribirDatos(lineas);
    m.escribirParametros();
    const int salida = m.ejecutar();
    EXPECT_EQ(salida, 0) << m.salida().toStdString();
    QStringList graves;
    for (const auto& h : m.hallazgos())
        if (h.tipo == "GRV") graves << h.referencia + ": " + h.descripcion;
    ASSERT_EQ(graves.size(), 1) << m.resumen().join(' ').toStdString() << "\n" << m.salida().toStdString();
    EXPECT_TRUE(graves[0].startsWith("ENORME: ")) << graves[0].toStdString();
    EXPECT_TRUE(graves[0].contains("20.000.000.000,00")) << graves[0].toStdString();
    EXPECT_EQ(m.resumen().join(' '), "094/MEN/0 128/GRV/1 099/MEN/1 098/MEN/2 102/MEN/0");
}
