// The program KWP11516 run as the main program runs it: the exit status,
// the error file read back with its layout, and the kept copies.

#include "Modulo115Prueba.h"

#include "platform/RecordingUi.h"
#include "printservices/clsGestorMensajes.h"

#include <QFile>
#include <gtest/gtest.h>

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
         {"094/MEN/0", "098/MEN/1", "098/MEN/2", "098/MEN/3", "102/MEN/0"}, {"PRIMERA", "SEGUNDA", "REF0000003"}},
        {"dos registros antes del primer R01, líneas CR", "\r",
         [](Modulo115& m) {
             const QStringList r = m.registros(con("X"));
             return QStringList{r[1], r[3]} + m.registros(con("PRIMERA"));
         },
         {"094/MEN/0", "098/MEN/1", "098/MEN/2", "102/MEN/0"}, {"REF0000001", "PRIMERA"}},
        {"fichero vacío", "\r\n", [](Modulo115&) { return QStringList(); }, {"094/MEN/0", "102/MEN/0"}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Modulo115 m;
        m.escribirDatos(c.lineas(m), c.finLinea);
        m.escribirParametros();
        ASSERT_EQ(m.ejecutar(), 0) << m.salida().toStdString();
        EXPECT_EQ(m.resumen().join(' '), c.esperado.join(' '));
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

// A start that fails leaves an error file with one serious record and a
// status other than 0.
TEST(Modulo115, ArranqueFallidoDejaUnRegistroGrave)
{
    const QString m534 = mensaje("534", "MEN");
    ASSERT_FALSE(m534.isEmpty());
    struct Caso {
        const char* nombre;
        QMap<QString, QString> cambios;
        bool conDatos;
        QString descripcion;  // "%1" stands for the data file's path
    };
    const QList<Caso> casos = {
        {"fichero de datos '-'", {{"FICHERODATOS", "-"}}, true, m534},
        {"fichero de datos que no existe", {}, false, m534 + " (%1)"},
        {"parámetro numérico no válido", {{"COPIASINTERESADO", "DOS"}}, true, "Error en la inicialización de objetos"},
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
        ASSERT_EQ(hallazgos.size(), 1);
        EXPECT_EQ(hallazgos[0].tipo, "GRV");
        EXPECT_EQ(hallazgos[0].descripcion, QString(c.descripcion).replace("%1", m.datos()).left(100).trimmed());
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
