// Custom format files: loading and saving, single fields, reading and
// building record lines, and record types converted from the engine's own
// formats.

#include "CamposFPPrueba.h"
#include "FormatosPrueba.h"

#include "formats/clsFPFichero.h"

#include "platform/Profile.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/TestFolders.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using formats::clsFPCampo;
using formats::clsFPFichero;
using formats::clsFPFormato;
using formats::FPCampoPtr;
using formats::FPFormatoPtr;
using testsupport::TempDir;

namespace {

using pruebas::campo;

FPFormatoPtr formato(const QString& nombre, const QList<FPCampoPtr>& campos)
{
    auto f = std::make_shared<clsFPFormato>();
    f->strNombre(nombre);
    for (const auto& c : campos) f->colCampos().add(c, c->strNombre());
    f->GenerarDatosCalculados();
    return f;
}

// Two record types told apart by a key field at position 1:
//   CAB  "1", NIF (TXT 2-10, mandatory, counter 3), EJERCICIO (NUM 11-14, counter 4)
//   DET  "2", IMPORTE (NUM 2-8, counter 7), NOTA (TXT 9-12, not importable)
void llenarEjemplo(clsFPFichero& f)
{
    FPCampoPtr tipo1 = campo("TIPO", "NUM", 1, 1);
    tipo1->booClave(true);
    tipo1->strValorDefecto(QStringLiteral("1"));
    FPCampoPtr nif = campo("NIF", "TXT", 2, 9, 3);
    nif->booObligatorio(true);
    nif->strDescripcionCAS(QStringLiteral("Identificación"));
    nif->strTag(QStringLiteral("etiqueta"));
    nif->lngLongitudMaxima(9);
    FPCampoPtr tipo2 = campo("TIPO", "NUM", 1, 1);
    tipo2->booClave(true);
    tipo2->strValorDefecto(QStringLiteral("2"));
    FPCampoPtr nota = campo("NOTA", "TXT", 9, 4);
    nota->booImportable(false);
    nota->booModificable(false);
    // A "NUM" default loads as its number, "0" for an empty one.
    FPCampoPtr ejercicio = campo("EJERCICIO", "NUM", 11, 4, 4);
    ejercicio->strValorDefecto(QStringLiteral("0"));
    FPCampoPtr importe = campo("IMPORTE", "NUM", 2, 7, 7);
    importe->strValorDefecto(QStringLiteral("0"));
    f.colFormatos().add(formato("CAB", {tipo1, nif, ejercicio}), "CAB");
    f.colFormatos().add(formato("DET", {tipo2, importe, nota}), "DET");
    f.strDescripcionCAS(QStringLiteral("Fichero de prueba"));
    f.strDescripcionEUS(QStringLiteral("Proba"));
}

QString vuelcaCampo(const clsFPCampo& c)
{
    return QStringList({c.strNombre(), c.strDescripcionCAS(), c.strDescripcionEUS(), c.strTipo(),
                        QString::number(c.lngPosicionInicial()), QString::number(c.lnglongitud()),
                        QString::number(c.lngLongitudMaxima()), c.strValorDefecto(), c.strTag(),
                        QString::number(c.booImportable()), QString::number(c.booModificable()),
                        QString::number(c.booObligatorio()), QString::number(c.booClave()),
                        QString::number(c.lngContador()), QString::number(c.lngNumero())})
        .join(u'|');
}

QStringList vuelca(const clsFPFichero& f)
{
    QStringList out{f.strDescripcionCAS(), f.strDescripcionEUS()};
    for (const auto& e : f.colFormatos()) {
        const clsFPFormato& t = *e.value;
        out << e.key + ":" + t.strNombre() + "|" + t.strDescripcionCAS() + "|" + t.strDescripcionEUS() + "|" +
                   QString::number(t.lngNumero()) + "|" + QString::number(t.lnglongitud());
        for (const auto& c : t.colCampos()) out << "  " + c.key + ":" + vuelcaCampo(*c.value);
    }
    return out;
}

} // namespace

TEST(FPFichero, GuardarYCargarDeIdaYVuelta)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    const QString ini = dir.file("formatos.ini");
    clsFPFichero original;
    llenarEjemplo(original);
    original.colFormatos()["CAB"]->strDescripcionCAS(QStringLiteral("Cabecera €"));
    ASSERT_TRUE(original.booGuardar(ini));
    EXPECT_EQ(original.strFichero(), "");

    clsFPFichero leido;
    ASSERT_TRUE(leido.booCargar(ini));
    EXPECT_EQ(leido.strFichero(), ini);
    original.GenerarDatosCalculados();
    EXPECT_EQ(vuelca(leido), vuelca(original));
    EXPECT_EQ(leido.colFormatos()["DET"]->lnglongitud(), 12);
    EXPECT_TRUE(ui->boxes().isEmpty());

    // On disk: Windows-1252, CR LF, the numbered sections.
    const QByteArray bytes = testsupport::readBytes(ini);
    EXPECT_TRUE(bytes.contains("[General]\r\nDES_CAS=Fichero de prueba\r\nDES_EUS=Proba\r\nNUM_FORMATOS=2\r\n"));
    EXPECT_TRUE(bytes.contains("DES_CAS=Cabecera \x80\r\n"));
    EXPECT_TRUE(bytes.contains("DES_CAS=Identificaci\xf3n\r\n"));
    EXPECT_TRUE(bytes.contains("[Formato02_Campo03]\r\nNOMBRE=NOTA\r\n"));
    EXPECT_FALSE(QByteArray(bytes).replace("\r\n", "").contains('\n'));
}

TEST(FPFichero, CargasQueFallan)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    const QString bueno = dir.file("bueno.ini");
    clsFPFichero f;
    llenarEjemplo(f);
    ASSERT_TRUE(f.booGuardar(bueno));
    ASSERT_TRUE(f.booCargar(bueno));

    // A path that names no file: no NUM_FORMATOS.
    EXPECT_FALSE(f.booCargar(dir.file("no_existe.ini")));
    EXPECT_EQ(f.colFormatos().count(), 0);
    EXPECT_EQ(f.strFichero(), bueno);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Cargar Formato");
    EXPECT_EQ(ui->boxes()[0].text, "No coinciden los tipos");
    ui->clear();

    // Two record types of the same name (in another case): the first stays.
    const QString doble = dir.file("doble.ini");
    ASSERT_TRUE(testsupport::writeBytes(doble, "[General]\r\nNUM_FORMATOS=3\r\n"
                                               "[Formato01]\r\nNOMBRE=Cab\r\n[Formato02]\r\nNOMBRE=CAB\r\n"
                                               "[Formato03]\r\nNOMBRE=Det\r\n"));
    EXPECT_FALSE(f.booCargar(doble));
    EXPECT_EQ(f.colFormatos().count(), 2);
    EXPECT_EQ(f.colFormatos().keyAt(1), "Cab");
    EXPECT_EQ(f.strFichero(), bueno);
    EXPECT_EQ(ui->boxTexts(), QStringList({"Esta clave ya está asociada a un elemento de esta colección"}));
    ui->clear();

    // A count that the file cannot hold ends quickly.
    ASSERT_TRUE(platform::profile::writeString(doble, "General", "NUM_FORMATOS", "2147483647"));
    EXPECT_FALSE(f.booCargar(doble));
    EXPECT_EQ(f.colFormatos().count(), 2);
    EXPECT_LE(ui->boxes().size(), 3);
    ui->clear();

    // No record types.
    const QString vacio = dir.file("vacio.ini");
    ASSERT_TRUE(testsupport::writeBytes(vacio, "[General]\r\nNUM_FORMATOS=0\r\n"));
    EXPECT_TRUE(f.booCargar(vacio));
    EXPECT_EQ(f.strFichero(), vacio);
    clsFPFichero nuevo;
    ASSERT_TRUE(nuevo.booGuardar(dir.file("nuevo.ini")));
    EXPECT_EQ(platform::profile::readString(dir.file("nuevo.ini"), "General", "NUM_FORMATOS", "?"), "0");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(FPFichero, GuardarMenosDejaLoDemasSinLeer)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    const QString ini = dir.file("f.ini");
    clsFPFichero f;
    llenarEjemplo(f);
    f.colFormatos().add(formato("TRES", {campo("X", "TXT", 1, 2)}), "TRES");
    ASSERT_TRUE(f.booGuardar(ini));
    ASSERT_TRUE(f.booCargar(ini));
    ASSERT_EQ(f.colFormatos().count(), 3);
    f.colFormatos().remove(QStringLiteral("DET"));
    ASSERT_TRUE(f.booGuardar(ini));
    EXPECT_EQ(platform::profile::readString(ini, "Formato03", "NOMBRE", "?"), "TRES");
    clsFPFichero leido;
    ASSERT_TRUE(leido.booCargar(ini));
    EXPECT_EQ(leido.colFormatos().count(), 2);
    EXPECT_EQ(leido.colFormatos().keyAt(2), "TRES");

    // A save that cannot be written answers false, with one box.
    EXPECT_FALSE(f.booGuardar(dir.file("no/existe/f.ini")));
    EXPECT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Guardar Formato");
}

TEST(FPFichero, GuardarYModificarUnCampo)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    const QString ini = dir.file("f.ini");
    clsFPFichero f;
    llenarEjemplo(f);
    EXPECT_FALSE(f.booGuardarCampo("CAB", "NIF"));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Guadar Campo: 'NIF' del Formato 'CAB'.");
    EXPECT_EQ(ui->boxes()[0].text, "No se puede guardar un campo sin haber cargado antes el fichero.");
    EXPECT_FALSE(QFile::exists(ini));
    ui->clear();

    ASSERT_TRUE(f.booGuardar(ini));
    ASSERT_TRUE(f.booCargar(ini));
    f.colFormatos()["det"]->colCampos()["importe"]->strTag(QStringLiteral("nuevo"));
    ASSERT_TRUE(f.booGuardarCampo("det", "importe"));
    EXPECT_EQ(platform::profile::readString(ini, "Formato02_Campo02", "TAG", "?"), "nuevo");
    EXPECT_FALSE(f.booGuardarCampo("DET", "FALTA"));
    EXPECT_EQ(ui->boxTexts(), QStringList({"Llamada a procedimiento o argumento no válidos"}));
    ui->clear();

    // Replacing keeps position and key, and writes the field; a field named
    // like the old temporary key is not disturbed.
    FPFormatoPtr cab = f.colFormatos()["CAB"];
    cab->colCampos().add(campo("NIF_BORRAR", "TXT", 20, 1), "NIF_BORRAR");
    FPCampoPtr nuevo = campo("NIF", "TXT", 2, 9, 33);
    ASSERT_TRUE(f.booModificarCampo("CAB", nuevo));
    EXPECT_EQ(cab->colCampos().count(), 4);
    EXPECT_EQ(cab->colCampos()[2], nuevo);
    EXPECT_EQ(cab->colCampos().keyAt(2), "NIF");
    EXPECT_EQ(cab->colCampos().keyAt(4), "NIF_BORRAR");
    EXPECT_EQ(nuevo->lngNumero(), 2);
    EXPECT_EQ(cab->lnglongitud(), 20);
    EXPECT_EQ(platform::profile::readString(ini, "Formato01_Campo02", "CONTADOR", "?"), "33");
    EXPECT_TRUE(ui->boxes().isEmpty());

    EXPECT_FALSE(f.booModificarCampo("OTRO", nuevo));
    EXPECT_FALSE(f.booModificarCampo("CAB", campo("FALTA", "TXT", 1, 1)));
    ASSERT_EQ(ui->boxes().size(), 4);
    EXPECT_EQ(ui->boxes()[0].title, "Modificar Campo");
    EXPECT_EQ(ui->boxes()[1].text, "No se pudo hallar el formato 'OTRO'.");
    EXPECT_EQ(ui->boxes()[3].text, "No se pudo encontrar el campo 'FALTA' del formato 'CAB'.");
}

TEST(FPFichero, LeerValoresDeUnRegistro)
{
    platform::ScopedRecordingUi ui;
    clsFPFichero f;
    llenarEjemplo(f);
    f.GenerarDatosCalculados();

    // Identified by the key field; values by name.
    common::Coleccion valores;
    common::Coleccion errores;
    QString nombre;
    ASSERT_TRUE(f.booRecuperarValoresRegistro("20000x15notaZ", valores, nombre, false, false, &errores));
    EXPECT_EQ(nombre, "DET");
    EXPECT_EQ(prueba::textos(valores), QStringList({"2", "0000x15", ""}));
    ASSERT_TRUE(f.booRecuperarValoresRegistro("20000x15notaZ", valores, nombre, false, true, &errores));
    EXPECT_EQ(valores["NOTA"].toString(), "nota");
    EXPECT_TRUE(errores.isEmpty());
    // Validated on request: the values stay all the same.
    nombre.clear();
    valores.clear();
    EXPECT_FALSE(f.booRecuperarValoresRegistro("20000x1    ", valores, nombre, true, false, &errores));
    EXPECT_EQ(valores["IMPORTE"].toString(), "0000x1 ");
    EXPECT_EQ(prueba::textos(errores),
              QStringList({"El campo 'IMPORTE' es númerico, pero tiene contenido alfanumérico: '0000x1 '."}));

    // No record type: the finding, and the values untouched.
    errores.clear();
    nombre.clear();
    valores.clear();
    valores.add(QStringLiteral("queda"), "X");
    EXPECT_FALSE(f.booRecuperarValoresRegistro("3abc", valores, nombre, false, false, &errores));
    EXPECT_EQ(nombre, "");
    EXPECT_EQ(prueba::textos(errores), QStringList({"El registro no pertenece a ninguno de los formatos posibles"}));
    EXPECT_EQ(valores.count(), 1);

    // A given name is used without identification.
    nombre = QStringLiteral("cab");
    ASSERT_TRUE(f.booRecuperarValoresRegistro("9B12345672015", valores, nombre, false));
    EXPECT_EQ(valores["NIF"].toString(), "B12345672");
    EXPECT_TRUE(ui->boxes().isEmpty());

    // By counter, validated by name from the same line.
    nombre.clear();
    errores.clear();
    EXPECT_FALSE(f.booFTO_MAC("1", valores, nombre, true, false, &errores));
    EXPECT_EQ(nombre, "CAB");
    EXPECT_EQ(valores.count(), 2);
    EXPECT_EQ(valores["K_3"].toString(), "");
    EXPECT_EQ(prueba::textos(errores), QStringList({"Campo obligatorio vacío: 'NIF'."}));
    // Blanks are a value for a "TXT" field.
    EXPECT_TRUE(f.booFTO_MAC("1         2015", valores, nombre, true, false, &errores));
    EXPECT_EQ(valores["K_4"].toString(), "2015");
    EXPECT_TRUE(f.booFTO_MAC("1B12345672015", valores, nombre, true, false, &errores));

    // A name that no record type bears.
    nombre = QStringLiteral("OTRO");
    EXPECT_FALSE(f.booFTO_MAC("1B12345672015", valores, nombre, false));
    EXPECT_TRUE(ui->boxes().isEmpty());
    EXPECT_FALSE(f.booRecuperarValoresRegistro("1B12345672015", valores, nombre, false));
    EXPECT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Validar Registro");
}

TEST(FPFichero, GenerarRegistro)
{
    platform::ScopedRecordingUi ui;
    clsFPFichero f;
    llenarEjemplo(f);
    // A gap between the fields stays blank; a later field overwrites an
    // earlier one where they overlap.
    f.colFormatos().add(formato("HUECO", {campo("A", "NUM", 1, 2), campo("B", "TXT", 6, 3), campo("C", "TXT", 7, 1)}),
                        "HUECO");
    f.GenerarDatosCalculados();

    common::Coleccion vacio;
    EXPECT_EQ(f.strGenerarRegistro(" CAB ", vacio), "0         0000");
    EXPECT_EQ(f.strGenerarRegistro("det", vacio), "00000000    ");

    common::Coleccion valores;
    valores.add(QStringLiteral("1"), "TIPO");
    valores.add(QStringLiteral("b1234567"), "nif");
    valores.add(2015, "EJERCICIO");
    EXPECT_EQ(f.strGenerarRegistro("CAB", valores), "1b1234567 2015");

    valores.clear();
    valores.add(QStringLiteral("7"), "A");
    valores.add(QStringLiteral("xyz"), "B");
    valores.add(QStringLiteral("Q"), "C");
    EXPECT_EQ(f.strGenerarRegistro("HUECO", valores), "07   xQz");
    EXPECT_TRUE(ui->boxes().isEmpty());

    // No such record type; a field that cannot be placed.
    EXPECT_EQ(f.strGenerarRegistro("OTRO", valores), "");
    f.colFormatos()["HUECO"]->colCampos()["A"]->lngPosicionInicial(0);
    EXPECT_EQ(f.strGenerarRegistro("HUECO", valores), "");
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList({"Generar Registro", "Generar Registro"}));
}

TEST(FPFichero, ImportarFormatosDelMotor)
{
    platform::ScopedRecordingUi ui;
    prueba::BaseFormatos base;
    prueba::Fila tipo = prueba::campo("TIPO", "TXT", 3);
    tipo.defineReg = "S";
    tipo.valDef = "r01";
    prueba::Fila nif = prueba::campo("NIF", "TXT", 9, 5);
    nif.obligatorio = "S";
    nif.descripcion = "NIF del declarante";
    prueba::Fila relleno = prueba::campo("RELLENO", "TXT", 2);
    relleno.tipoVisor = "FILLER,";
    base.agregarTipo("R01", {tipo, nif, prueba::campo("EJERCICIO", "NUM", 4, 6), relleno});
    base.agregarTipo("R02", {prueba::campo("IMPORTE", "CENT", 10, 8)});
    base.agregarTipo("R03", {prueba::campo("A", "TXT", 1)});
    base.agregarTipo("R04", {prueba::campo("B", "TXT", 1), prueba::tabla("T", 2, 1), prueba::campo("C", "TXT", 2)});
    formats::clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));
    ui->clear();

    clsFPFichero f;
    ASSERT_TRUE(f.booImportarFormato(motor));
    EXPECT_EQ(ui->boxTexts(), QStringList({"No se puede importar el formato 'R04' ya que contiene tablas.",
                                           "Campo de tipo no convertible 'CENT' , se asume TEXTO.\r\n"
                                           " Formato: R02\r\n Campo: IMPORTE"}));
    ASSERT_EQ(f.colFormatos().count(), 3);
    EXPECT_EQ(f.colFormatos().keyAt(1), "R03");
    EXPECT_EQ(f.colFormatos().keyAt(2), "R02");
    EXPECT_EQ(f.colFormatos().keyAt(3), "R01");
    EXPECT_EQ(f.colFormatos()["R02"]->colCampos()["IMPORTE"]->strTipo(), "TXT");

    const FPFormatoPtr r01 = f.colFormatos()["R01"];
    EXPECT_EQ(r01->lngNumero(), 0);
    EXPECT_EQ(r01->lnglongitud(), 18);
    EXPECT_EQ(vuelcaCampo(*r01->colCampos()["TIPO"]), "TIPO||@|TXT|1|3|-1|R01||1|0|0|1|0|1");
    EXPECT_EQ(vuelcaCampo(*r01->colCampos()["NIF"]), "NIF|NIF del declarante|@|TXT|4|9|-1|||1|1|1|0|5|2");
    EXPECT_EQ(vuelcaCampo(*r01->colCampos()["EJERCICIO"]), "EJERCICIO||@|NUM|13|4|-1|||1|1|0|0|6|3");
    EXPECT_FALSE(r01->colCampos()["RELLENO"]->booImportable());
    EXPECT_TRUE(r01->booIdentificarRegistro("R01ABCDEFGHI2015  "));

    // By a list of names and positions; a missing one and a taken one fail,
    // the rest is still converted.
    ui->clear();
    common::Coleccion lista;
    lista.add(QStringLiteral("R05"));
    lista.add(QStringLiteral("r01"));
    lista.add(3);
    clsFPFichero g;
    EXPECT_FALSE(g.booImportarFormato(motor, &lista));
    ASSERT_EQ(g.colFormatos().count(), 2);
    EXPECT_EQ(g.colFormatos().keyAt(1), "R01");
    EXPECT_EQ(g.colFormatos().keyAt(2), "R03");
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList({"Importar Formato"}));
    ui->clear();
    EXPECT_FALSE(g.booImportarFormato(motor, &lista));
    EXPECT_EQ(g.colFormatos().count(), 2);
    EXPECT_EQ(ui->boxes().size(), 3);
}

TEST(FPFichero, DatosDeUnFormato)
{
    platform::ScopedRecordingUi ui;
    clsFPFichero f;
    llenarEjemplo(f);
    common::Coleccion datos;
    f.ObtenerDatosFormato("det", datos);
    ASSERT_EQ(datos.count(), 3);
    EXPECT_EQ(datos[3].value<common::ColeccionPtr>()->item(13).toString(), "IMPORTACION_OCULTO");
    f.ObtenerDatosFormato("OTRO", datos);
    EXPECT_EQ(datos.count(), 3);
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList({"Obtener datos Formato"}));
}

TEST(FPFichero, LongitudesQueNingunRegistroPuedeTener)
{
    TempDir dir;
    const QString ini = dir.file("largo.ini");
    struct Caso {
        const char* inicio;
        const char* longitud;
        const char* maxima;
        bool carga;
    };
    const Caso casos[] = {
        {"1", "2147483647", "0", false},  // a record of 2 GB characters
        {"2147483647", "1", "0", false},
        {"30000", "5000", "0", false},    // ends past the last position
        {"1", "10", "2147483647", false},
        {"32767", "1", "32767", true},    // the last position itself
        {"1", "32767", "-1", true},
    };
    for (const Caso& caso : casos) {
        platform::ScopedRecordingUi ui;
        ASSERT_TRUE(testsupport::writeBytes(
            ini, QByteArray("[General]\r\nNUM_FORMATOS=1\r\n[Formato01]\r\nNOMBRE=DET\r\nNUM_CAMPOS=1\r\n"
                            "[Formato01_Campo01]\r\nNOMBRE=IMPORTE\r\nTIPO=NUM\r\nP_INICIAL=") +
                     caso.inicio + "\r\nLONGITUD=" + caso.longitud + "\r\nLMAX=" + caso.maxima + "\r\n"));
        clsFPFichero f;
        EXPECT_EQ(f.booCargar(ini), caso.carga) << caso.inicio << " " << caso.longitud;
        if (caso.carga) {
            EXPECT_TRUE(ui->boxes().isEmpty());
            EXPECT_EQ(f.strGenerarRegistro("DET", common::Coleccion()).size(), 32767);
            continue;
        }
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes()[0].title, "Cargar campo de formato personalizado");
        EXPECT_EQ(ui->boxes()[0].text, QStringLiteral("El campo 'IMPORTE' de la sección 'Formato01_Campo01' pasa de la "
                                                      "posición 32767, la última de un registro: empieza en %1 y "
                                                      "tiene longitud %2 (máxima %3).")
                                           .arg(caso.inicio, caso.longitud, caso.maxima));
        EXPECT_EQ(f.strFichero(), "");
        EXPECT_FALSE(f.colFormatos().contains("DET"));
    }
}

TEST(FPFichero, UnFicheroGrandeSeCargaDeUnaLectura)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    const QString ini = dir.file("grande.ini");
    QList<FPCampoPtr> campos;
    for (int i = 1; i <= 2000; ++i) campos << campo(QStringLiteral("CAMPO%1").arg(i), "TXT", i, 1, i);
    clsFPFichero original;
    original.colFormatos().add(formato("GRANDE", campos), "GRANDE");
    ASSERT_TRUE(original.booGuardar(ini));

    // Read key by key from the disk this took minutes.
    QElapsedTimer reloj;
    reloj.start();
    clsFPFichero leido;
    ASSERT_TRUE(leido.booCargar(ini));
    EXPECT_LT(reloj.elapsed(), 10000);
    original.GenerarDatosCalculados();
    EXPECT_EQ(vuelca(leido), vuelca(original));
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(FPFichero, GuardarRechazaLoQueElFicheroNoPuedeTener)
{
    platform::ScopedRecordingUi ui;
    TempDir dir;
    const QString ini = dir.file("formatos.ini");
    clsFPFichero f;
    llenarEjemplo(f);
    f.colFormatos()["DET"]->colCampos()["NOTA"]->strDescripcionCAS(QStringLiteral("Nota de Ŝ"));
    EXPECT_FALSE(f.booGuardar(ini));
    EXPECT_EQ(ui->boxTexts(),
              QStringList{"No se puede escribir la clave 'DES_CAS' de la sección 'Formato02_Campo03' en el fichero: el "
                          "carácter 'Ŝ' (U+015C) no existe en su juego de caracteres."});
    // Nothing of the refused text reaches the file.
    EXPECT_FALSE(testsupport::readBytes(ini).contains("Nota de"));
}
