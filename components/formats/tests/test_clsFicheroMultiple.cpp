// The multi-file container: its byte layout (a fixed example both ways),
// listing and extraction, the header codec, and containers that lie about
// their contents.

#include "FormatosPrueba.h"

#include "formats/B_FICHEROS_ESPECIALES.h"
#include "formats/clsFicheroMultiple.h"

#include "platform/RecordingUi.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using formats::clsFicheroMultiple;
using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

namespace {

// 37 bytes.
const QByteArray kDatos37 = QByteArrayLiteral("Linea de prueba de treinta y 7 bytes\n");

// The container that holds kDatos37 as "data.txt" with description "x".
const QByteArray kContenedor37 = QByteArrayLiteral("000000021 {37},{data.txt},{x}\r\n") + kDatos37;

QByteArray bytes(int n, char semilla)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = char(semilla + i % 251);
    return b;
}

// An entry by hand: length field, header, CR LF, data.
QByteArray entrada(const QByteArray& cabecera, const QByteArray& datos)
{
    return QByteArray::number(cabecera.size() + 2).rightJustified(9, '0') + ' ' + cabecera + "\r\n" + datos;
}

QStringList titulos(platform::RecordingUi& ui)
{
    QStringList t;
    for (const auto& b : ui.boxes()) t << b.title;
    return t;
}

QStringList ficherosDe(const QString& carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(FicheroMultiple, EjemploDe37BytesAlEscribir)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.file("origen/sub")));
    ASSERT_TRUE(writeBytes(dir.file("origen/sub/data.txt"), kDatos37));
    ASSERT_EQ(kDatos37.size(), 37);

    clsFicheroMultiple c;
    ASSERT_TRUE(c.booCrear(dir.file("c.mul")));
    EXPECT_EQ(QFileInfo(dir.file("c.mul")).size(), 0);
    EXPECT_EQ(c.lngItemNumero(), 0);
    ASSERT_TRUE(c.booAgregarFichero("  " + dir.file("origen/sub/data.txt") + " ", QStringLiteral("  x ")));

    EXPECT_EQ(readBytes(dir.file("c.mul")), kContenedor37);
    EXPECT_EQ(c.lngItemNumero(), 1);
    EXPECT_EQ(c.strItemNombre(1), "data.txt");
    EXPECT_EQ(c.strItemDescripcion(1), "x");
    EXPECT_EQ(c.lngItemTamano(1), 37);
    EXPECT_EQ(c.lngItemPosicion(1), 32);
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(FicheroMultiple, EjemploDe37BytesAlLeer)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    ASSERT_TRUE(writeBytes(dir.file("c.mul"), kContenedor37));
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booAbrir(dir.file("c.mul")));
    EXPECT_EQ(c.strNombre(), dir.file("c.mul"));
    ASSERT_EQ(c.lngItemNumero(), 1);
    EXPECT_EQ(c.strItemNombre(1), "data.txt");
    EXPECT_EQ(c.lngItemPosicion(1), 32);

    QString ruta = dir.file("salida");
    ASSERT_TRUE(QDir().mkpath(ruta));
    ASSERT_TRUE(c.booExtraerFichero(1, ruta, QString()));
    EXPECT_EQ(readBytes(dir.file("salida/data.txt")), kDatos37);
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(FicheroMultiple, VariasEntradasBloquesYFicheroVacio)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    // Sizes around both copy buffers (5,000 to add, 10,000 to extract).
    const QList<QPair<QString, QByteArray>> ficheros = {
        {"cinco_mil.bin", bytes(5000, 1)}, {"diez_mil_uno.bin", bytes(10001, 7)},
        {"uno.bin", bytes(1, 9)},         {"vacio.bin", QByteArray()}};
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booCrear(dir.file("c.mul")));
    for (const auto& [nombre, datos] : ficheros) {
        ASSERT_TRUE(writeBytes(dir.file(nombre), datos));
        ASSERT_TRUE(c.booAgregarFichero(dir.file(nombre), QString()));
    }
    ASSERT_EQ(c.lngItemNumero(), 4);
    // The first entry's data start at 11 plus its N.
    EXPECT_EQ(c.lngItemPosicion(1), 11 + QByteArray("{5000},{cinco_mil.bin},{}\r\n").size());
    EXPECT_EQ(c.strItemDescripcion(1), "");
    // A last entry of 0 bytes starts one past the container's last byte.
    EXPECT_EQ(c.lngItemTamano(4), 0);
    EXPECT_EQ(c.lngItemPosicion(4), QFileInfo(dir.file("c.mul")).size() + 1);

    // Read again from the file alone.
    clsFicheroMultiple leido;
    ASSERT_TRUE(leido.booAbrir(dir.file("c.mul")));
    ASSERT_EQ(leido.lngItemNumero(), 4);
    QString ruta = dir.file("todo");
    ASSERT_TRUE(QDir().mkpath(ruta));
    ASSERT_TRUE(leido.booExtraerFichero(0, ruta, QStringLiteral("ignorado.bin")));
    for (const auto& [nombre, datos] : ficheros) EXPECT_EQ(readBytes(dir.file("todo/" + nombre)), datos) << nombre.toStdString();
    EXPECT_EQ(ficherosDe(ruta).size(), 4);
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(FicheroMultiple, ExtraerConCarpetaVaciaONombreNuevo)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.file("caja")));
    ASSERT_TRUE(writeBytes(dir.file("a.txt"), "AAAA"));
    ASSERT_TRUE(writeBytes(dir.file("b.txt"), "BB"));
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booCrear(dir.file("caja/c.mul")));
    ASSERT_TRUE(c.booAgregarFichero(dir.file("a.txt"), "primero"));
    ASSERT_TRUE(c.booAgregarFichero(dir.file("b.txt"), "segundo"));

    // An empty folder means the container's folder, and is given back.
    QString ruta = "   ";
    ASSERT_TRUE(c.booExtraerFichero(0, ruta, QString()));
    EXPECT_EQ(ruta, dir.file("caja/"));
    EXPECT_EQ(readBytes(dir.file("caja/a.txt")), "AAAA");
    EXPECT_EQ(readBytes(dir.file("caja/b.txt")), "BB");

    // Entry 2 alone under a new name; a longer existing file is replaced whole.
    ASSERT_TRUE(writeBytes(dir.file("caja/nuevo.txt"), "contenido anterior mas largo"));
    ruta.clear();
    ASSERT_TRUE(c.booExtraerFichero(2, ruta, "nuevo.txt"));
    EXPECT_EQ(readBytes(dir.file("caja/nuevo.txt")), "BB");
    EXPECT_EQ(ficherosDe(dir.file("caja")), QStringList({"a.txt", "b.txt", "c.mul", "nuevo.txt"}));

    // Readers outside 1..count.
    for (int i : {0, 3, -1}) {
        EXPECT_EQ(c.strItemNombre(i), "");
        EXPECT_EQ(c.strItemDescripcion(i), "");
        EXPECT_EQ(c.lngItemTamano(i), 0);
        EXPECT_EQ(c.lngItemPosicion(i), 0);
    }
    EXPECT_TRUE(ui->boxes().isEmpty());

    // An index beyond the count fails in a box without a title.
    ruta.clear();
    EXPECT_FALSE(c.booExtraerFichero(3, ruta, QString()));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "");
    EXPECT_EQ(ui->boxes()[0].text, "El subíndice está fuera del intervalo");

    c.Cerrar();
    EXPECT_EQ(c.strNombre(), "");
    EXPECT_EQ(c.lngItemNumero(), 0);
}

TEST(FicheroMultiple, ContenedorSinEntradas)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booCrear(dir.file("c.mul")));
    ASSERT_TRUE(c.booAbrir(dir.file("c.mul")));
    QString ruta = dir.path();
    EXPECT_TRUE(c.booExtraerFichero(0, ruta, QString()));
    EXPECT_EQ(ficherosDe(dir.path()), QStringList({"c.mul"}));
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(FicheroMultiple, AgregarQueFalla)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    ASSERT_TRUE(writeBytes(dir.file("c.mul"), kContenedor37));
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booAbrir(dir.file("c.mul")));

    // A missing file fails before the container is touched.
    const QString falta = dir.file("no_existe.txt");
    EXPECT_FALSE(c.booAgregarFichero(falta, "d"));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Agregar Archivo: '" + falta + "'.");
    EXPECT_EQ(ui->boxes()[0].text, "No se encontró el archivo");
    ui->clear();

    // A "}" would end its item early on reading: refused.
    ASSERT_TRUE(writeBytes(dir.file("a}b.txt"), "x"));
    ASSERT_TRUE(writeBytes(dir.file("ok.txt"), "x"));
    EXPECT_FALSE(c.booAgregarFichero(dir.file("a}b.txt"), "d"));
    EXPECT_FALSE(c.booAgregarFichero(dir.file("ok.txt"), "con } dentro"));
    EXPECT_EQ(ui->boxes().size(), 2);

    EXPECT_EQ(readBytes(dir.file("c.mul")), kContenedor37);
    EXPECT_EQ(c.lngItemNumero(), 1);

    // Without an open container.
    clsFicheroMultiple sin;
    EXPECT_FALSE(sin.booAgregarFichero(dir.file("ok.txt"), "d"));
}

TEST(FicheroMultiple, CodificacionDeCabecera)
{
    platform::ScopedRecordingUi ui;
    using namespace formats::B_FICHEROS_ESPECIALES;
    const struct {
        const char* texto;
        QStringList items;
    } casos[] = {
        {"{a},{b}", {"a", "b"}},
        {"{a}{b}", {"a"}},
        {"{a},{b", {"a"}},
        {"{ a , b }", {"a , b"}},
        {"{37},{data.txt},{x}", {"37", "data.txt", "x"}},
        {"{},{{x},{}", {"", "{x", ""}},
        {"", {}},
    };
    for (const auto& caso : casos) {
        common::Coleccion items;
        items.add(QStringLiteral("resto"));
        ASSERT_TRUE(booDescomponerRegistroLlaves(QString::fromUtf8(caso.texto), items)) << caso.texto;
        QStringList leidos;
        for (const auto& e : items) leidos << e.value.toString();
        EXPECT_EQ(leidos, caso.items) << caso.texto;
    }

    common::Coleccion items;
    EXPECT_EQ(strComponerRegistroLlaves(items), "");
    items.add(QStringLiteral(" 37 "));
    items.add(QString());
    items.add(12);
    EXPECT_EQ(strComponerRegistroLlaves(items), "{37},{},{12}");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(FicheroMultiple, ContenedorHostilFallaSinEscribir)
{
    const QByteArray buena = entrada("{4},{b.txt},{}", "BBBB");
    const struct {
        const char* caso;
        QByteArray contenido;
        bool conCaja;
    } casos[] = {
        {"de 1 a 12 bytes", QByteArrayLiteral("000000005 {"), false},
        {"longitud con letras", QByteArrayLiteral("00000002x {4},{a},{}\r\nAAAA"), true},
        {"longitud sin blanco", QByteArrayLiteral("000000018-{4},{a.txt},{}\r\nAAAA"), true},
        {"longitud menor que 2", QByteArrayLiteral("000000001 {4},{a},{}\r\nAAAA"), true},
        {"cabecera mas alla del final", QByteArrayLiteral("999999999 {4},{a},{}\r\nAAAA"), true},
        {"cabecera sin CR LF", QByteArrayLiteral("000000012 {4},{a},{}XXAAAA"), true},
        {"dos elementos", entrada("{4},{a.txt}", "AAAA"), true},
        {"tamano negativo", entrada("{-4},{a.txt},{}", "AAAA"), true},
        {"tamano no numerico", entrada("{cuatro},{a.txt},{}", "AAAA"), true},
        {"tamano enorme", entrada("{99999999999},{a.txt},{}", "AAAA"), true},
        {"datos truncados", entrada("{40},{a.txt},{}", "AAAA"), true},
        {"segunda entrada truncada", buena + entrada("{4},{a.txt},{}", "AA"), true},
        {"resto sin longitud completa", buena + "00000", true},
    };
    for (const auto& caso : casos) {
        platform::ScopedRecordingUi ui;
        TempDir dir;
        ASSERT_TRUE(writeBytes(dir.file("c.mul"), caso.contenido));
        clsFicheroMultiple c;
        EXPECT_FALSE(c.booAbrir(dir.file("c.mul"))) << caso.caso;
        EXPECT_EQ(c.strNombre(), "") << caso.caso;
        EXPECT_EQ(c.lngItemNumero(), 0) << caso.caso;
        EXPECT_EQ(titulos(*ui), caso.conCaja ? QStringList{"Cargar"} : QStringList{}) << caso.caso;
        QString ruta = dir.path();
        EXPECT_TRUE(c.booExtraerFichero(0, ruta, QString())) << caso.caso;
        EXPECT_EQ(ficherosDe(dir.path()), QStringList({"c.mul"})) << caso.caso;
    }

    platform::ScopedRecordingUi ui;
    clsFicheroMultiple c;
    TempDir dir;
    EXPECT_FALSE(c.booAbrir(dir.file("no_existe.mul")));
    EXPECT_EQ(ui->boxTexts(), QStringList({"No se encontró el archivo"}));
}

TEST(FicheroMultiple, NombresQueSalenDeLaCarpetaNoSeExtraen)
{
    const char* nombres[] = {"../fuera.txt", "..", ".", "/tmp/absoluto.txt", "sub/dentro.txt", "..\\fuera.txt"};
    for (const char* nombre : nombres) {
        platform::ScopedRecordingUi ui;
        TempDir dir;
        ASSERT_TRUE(QDir().mkpath(dir.file("destino")));
        const QByteArray contenido =
            entrada("{2},{bien.txt},{}", "OK") + entrada("{4},{" + QByteArray(nombre) + "},{}", "MALO");
        ASSERT_TRUE(writeBytes(dir.file("c.mul"), contenido));
        clsFicheroMultiple c;
        // Listing shows what the file says; extraction refuses it.
        ASSERT_TRUE(c.booAbrir(dir.file("c.mul"))) << nombre;
        EXPECT_EQ(c.strItemNombre(2), QString::fromUtf8(nombre));
        QString ruta = dir.file("destino");
        EXPECT_FALSE(c.booExtraerFichero(0, ruta, QString())) << nombre;
        EXPECT_FALSE(c.booExtraerFichero(2, ruta, QString())) << nombre;
        ASSERT_EQ(ui->boxes().size(), 2) << nombre;
        EXPECT_EQ(ui->boxes()[0].title, "");
        EXPECT_EQ(ui->boxes()[0].text, "Nombre o número de archivo incorrecto");
        // Nothing was written, not even the good entry before it.
        EXPECT_TRUE(ficherosDe(dir.file("destino")).isEmpty()) << nombre;
        EXPECT_EQ(ficherosDe(dir.path()), QStringList({"c.mul"})) << nombre;
        EXPECT_FALSE(QFileInfo::exists("/tmp/absoluto.txt"));
        // The good entry alone, and the bad one under a name the caller gives.
        ASSERT_TRUE(c.booExtraerFichero(1, ruta, QString()));
        ASSERT_TRUE(c.booExtraerFichero(2, ruta, "elegido.txt"));
        EXPECT_EQ(ficherosDe(dir.file("destino")), QStringList({"bien.txt", "elegido.txt"}));
    }
}

TEST(FicheroMultiple, NoEscribePorEnlacesNiSobreElContenedor)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.file("destino")));
    ASSERT_TRUE(writeBytes(dir.file("fuera.txt"), "intacto"));
    ASSERT_TRUE(QFile::link(dir.file("fuera.txt"), dir.file("destino/a.txt")));
    const QByteArray contenido = entrada("{4},{a.txt},{}", "MALO") + entrada("{4},{c.mul},{}", "MALO");
    ASSERT_TRUE(writeBytes(dir.file("c.mul"), contenido));
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booAbrir(dir.file("c.mul")));

    // A link in the destination folder is not followed.
    QString ruta = dir.file("destino");
    EXPECT_FALSE(c.booExtraerFichero(1, ruta, QString()));
    EXPECT_EQ(readBytes(dir.file("fuera.txt")), "intacto");
    EXPECT_TRUE(QFileInfo(dir.file("destino/a.txt")).isSymLink());

    // An entry named like the container, extracted into its folder.
    ruta.clear();
    EXPECT_FALSE(c.booExtraerFichero(2, ruta, QString()));
    EXPECT_EQ(readBytes(dir.file("c.mul")), contenido);
    EXPECT_EQ(ui->boxTexts(), QStringList({"Permiso denegado", "Permiso denegado"}));
}

TEST(FicheroMultiple, ExtraerTodoNoEscribeNadaSiUnDestinoEsUnEnlace)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.file("destino")));
    ASSERT_TRUE(writeBytes(dir.file("fuera.txt"), "intacto"));
    // The second entry's destination is a link; the first one's is free.
    ASSERT_TRUE(QFile::link(dir.file("fuera.txt"), dir.file("destino/b.txt")));
    ASSERT_TRUE(writeBytes(dir.file("c.mul"), entrada("{4},{a.txt},{}", "BIEN") + entrada("{4},{b.txt},{}", "MALO")));
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booAbrir(dir.file("c.mul")));
    QString ruta = dir.file("destino");
    EXPECT_FALSE(c.booExtraerFichero(0, ruta, QString()));
    EXPECT_EQ(ui->boxTexts(), QStringList{"Permiso denegado"});
    EXPECT_FALSE(QFileInfo::exists(dir.file("destino/a.txt")));
    EXPECT_EQ(readBytes(dir.file("fuera.txt")), "intacto");
}

TEST(FicheroMultiple, AgregarRechazaUnNombreQueLaCabeceraNoPuedeTener)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    ASSERT_TRUE(writeBytes(dir.file("Ŝ.txt"), "datos"));
    ASSERT_TRUE(writeBytes(dir.file("bien.txt"), "datos"));
    clsFicheroMultiple c;
    ASSERT_TRUE(c.booCrear(dir.file("c.mul")));
    EXPECT_FALSE(c.booAgregarFichero(dir.file("Ŝ.txt"), "uno"));
    EXPECT_FALSE(c.booAgregarFichero(dir.file("bien.txt"), "con ı"));
    EXPECT_EQ(ui->boxTexts(),
              QStringList({"No se puede escribir el nombre 'Ŝ.txt' en el fichero: el carácter 'Ŝ' (U+015C) no existe "
                           "en su juego de caracteres.",
                           "No se puede escribir la descripción en el fichero: el carácter 'ı' (U+0131) no existe en "
                           "su juego de caracteres."}));
    EXPECT_EQ(readBytes(dir.file("c.mul")), QByteArray());
    EXPECT_EQ(c.lngItemNumero(), 0);
}
