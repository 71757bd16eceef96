// Loading record formats from a definition table: positions, lengths,
// tables, the columns' readings, failures and lookups by name.

#include "FormatosPrueba.h"

#include <gtest/gtest.h>

using namespace formats;
using prueba::BaseFormatos;
using prueba::campo;
using prueba::Fila;
using prueba::tabla;

namespace {

// A (TXT 3), table T of 4 rows and 2 fields (B NUM 10, C TXT 8), D (NUM 12).
void agregarDisenoEjemplo(BaseFormatos& base, const QString& tipo = QStringLiteral("R01"))
{
    // The table row claims the two rows after it, so B and C belong to T and D is a plain field
    // again. Changing the 2 would move fields in or out of the table.
    base.agregarTipo(tipo, {campo("A", "TXT", 3), tabla("T", 4, 2), campo("B", "NUM", 10), campo("C", "TXT", 8),
                            campo("D", "NUM", 12)});
}

// An empty table name looks among the format's plain fields, otherwise inside that table. The raw
// pointer does not keep the field alive; the engine must outlive it.
ClsCampo* campoDe(clsProcesadorFicheros& motor, const QString& formato, const QString& nombre,
                  const QString& tablaNombre = QString())
{
    return motor.colFormatos()[formato]->campo(nombre, tablaNombre);
}

} // namespace

TEST(Carga, DisenoDeEjemploConTablaRepetida)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base;
    agregarDisenoEjemplo(base);
    clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));
    EXPECT_TRUE(ui->boxes().isEmpty());

    const FormatoPtr formato = motor.colFormatos()["R01"];
    // 3 for A, 4 rows of 10 + 8 for T, and 12 for D: 3 + 72 + 12 = 87.
    EXPECT_EQ(formato->lnglongitud(), 87);
    ClsCampo* a = campoDe(motor, "R01", "A");
    EXPECT_EQ(a->lngPosicionInicial(0), 1);
    // Positions count from 1 and the final one is just past the field: A covers 1 to 3, so its
    // final position is 4.
    EXPECT_EQ(a->lngPosicionFinal(0), 4);
    const clsTabla* t = formato->colCampos()["T"]->comoTabla();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->strTipoObjeto(), "TABLA");
    EXPECT_EQ(t->lngFilas(), 4);
    EXPECT_EQ(t->lngLongitudFila(), 18);
    EXPECT_EQ(t->lngLongRealTabla(), 72);
    // Each row starts 18 characters after the one before: B at 4, 22, 40 and 58, and C ten
    // characters further on at 14, 32, 50 and 68.
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(campoDe(motor, "R01", "B", "T")->lngPosicionInicial(r), 4 + 18 * (r - 1)) << r;
        EXPECT_EQ(campoDe(motor, "R01", "C", "T")->lngPosicionInicial(r), 14 + 18 * (r - 1)) << r;
    }
    // The table starts at 4 and takes 72 characters, so D starts at 76.
    EXPECT_EQ(campoDe(motor, "R01", "D")->lngPosicionInicial(0), 76);
    EXPECT_EQ(a->strTipoObjeto(), "CAMPO");
}

// Some types occupy more of the record than their declared length: for 10 declared, those ending
// in E+ take 14 and those ending in E+- take 13. The others here, the unknown XYZ included, take
// the declared 10.
TEST(Carga, LongitudRealPorTipo)
{
    platform::ScopedRecordingUi ui;
    struct Caso {
        const char* tipo;
        int real;
    };
    const Caso casos[] = {{"NE+", 14},  {"NNE+", 14},  {"INE+", 14}, {"NE+-", 13}, {"NNE+-", 13},
                          {"TXT", 10},  {"NUM", 10},   {"NUM+-", 10}, {"NUMN", 10}, {"DEC3", 10},
                          {"DEC3+-", 10}, {"CENT", 10}, {"CENT+-", 10}, {"CENT3", 10}, {"CENT3+-", 10},
                          {"XYZ", 10}};
    BaseFormatos base;
    QList<Fila> filas;
    for (const Caso& c : casos) filas << campo(QString("F_") + c.tipo, c.tipo, 10);
    base.agregarTipo("R01", filas);
    clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));
    // Accumulates real lengths, not declared ones: the first four fields start at 1, 15, 29 and
    // 43.
    int inicio = 1;
    for (const Caso& c : casos) {
        ClsCampo* f = campoDe(motor, "R01", QString("F_") + c.tipo);
        EXPECT_EQ(f->intLongCampo(), 10) << c.tipo;
        EXPECT_EQ(f->lngLongRealCampo(), c.real) << c.tipo;
        EXPECT_EQ(f->lngPosicionInicial(0), inicio) << c.tipo;
        inicio += c.real;
    }
    // A field never loaded has no length, and its type is a single blank rather than empty text.
    EXPECT_EQ(ClsCampo().lngLongRealCampo(), 0);
    EXPECT_EQ(ClsCampo().strTipoCampo(), " ");
}

TEST(Carga, LecturaDeLasColumnas)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base;
    // Mixed case and outer blanks show which columns are normalised on reading: name, type,
    // default, object, property and viewer text are trimmed and upper-cased.
    Fila a = campo("  nif ", " txt ", 9, 12);
    a.defineReg = " s ";
    a.obligatorio = "s";
    a.valDef = " abc ";
    a.descripcion = " Número de identificación ";
    a.objeto = " declarante ";
    a.propiedad = "nif ";
    a.tipoVisor = " oculto, ";
    Fila b = campo("B", "NUM", 0);
    // A number must be valid as a whole: "12abc" gives 0, not 12, and so do "x" and empty text,
    // whereas " 12 " is read as 12. None of them makes the load fail.
    b.longitud = "12abc";
    b.contador = "x";
    // Only the single letter S, in either case and with blanks around it, sets the flag; "SI"
    // leaves it false.
    b.defineReg = "SI";
    b.obligatorio = "N";
    Fila c = campo("C", "NUM", 0);
    c.longitud = "";
    Fila d = campo("D", "NUM", 0);
    d.longitud = " 12 ";
    base.agregarTipo(" r01", {a, b, c, d});
    clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));
    ASSERT_EQ(motor.colFormatos().count(), 1);
    // Format numbers start at 1, and the record type " r01" was stored trimmed and upper-cased.
    EXPECT_EQ(motor.strNombreFormato(1), "R01");
    const ClsCampo* f = campoDe(motor, "R01", "NIF");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->strNombreCampo(), "NIF");
    EXPECT_EQ(f->strTipoCampo(), "TXT");
    EXPECT_EQ(f->lngContador(), 12);
    EXPECT_TRUE(f->booDefineTipo());
    EXPECT_TRUE(f->booObligatorio());
    EXPECT_EQ(f->strCampoCiego(), "ABC");
    // The description is the exception: its blanks and case are kept as written.
    EXPECT_EQ(f->strCampoDescripcion(), " Número de identificación ");
    EXPECT_EQ(f->strObjeto(), "DECLARANTE");
    EXPECT_EQ(f->strPropiedad(), "NIF");
    EXPECT_EQ(f->strTipoVisor(), "OCULTO,");
    const ClsCampo* fb = campoDe(motor, "R01", "B");
    EXPECT_EQ(fb->intLongCampo(), 0);
    EXPECT_EQ(fb->lngContador(), 0);
    EXPECT_FALSE(fb->booDefineTipo());
    EXPECT_FALSE(fb->booObligatorio());
    EXPECT_EQ(campoDe(motor, "R01", "C")->intLongCampo(), 0);
    EXPECT_EQ(campoDe(motor, "R01", "D")->intLongCampo(), 12);
}

TEST(Carga, TablaVaciaYTiposVaciosOIguales)
{
    platform::ScopedRecordingUi ui;
    {
        BaseFormatos base;
        clsProcesadorFicheros motor;
        // A definition table without rows is a successful load that yields no formats. Asking for
        // a format name out of range gives empty text and no box.
        EXPECT_TRUE(base.cargar(motor));
        EXPECT_EQ(motor.colFormatos().count(), 0);
        EXPECT_EQ(motor.strNombreFormato(0), "");
        EXPECT_EQ(motor.strNombreFormato(1), "");
    }
    BaseFormatos base;
    // Rows with an empty record type are skipped silently. "r01 " becomes R01 once normalised and
    // so clashes with the type before it.
    base.agregarTipo("", {campo("X", "TXT", 1)});
    base.agregarTipo("R01", {campo("A", "TXT", 2)});
    base.agregarTipo("r01 ", {campo("B", "TXT", 5)});
    clsProcesadorFicheros motor;
    EXPECT_TRUE(base.cargar(motor));
    ASSERT_EQ(motor.colFormatos().count(), 1);
    // Length 2 shows that the first R01 was kept, neither replaced by the second (5) nor merged
    // with it (7). The clash shows a box but does not fail the load.
    EXPECT_EQ(motor.colFormatos()[1]->lnglongitud(), 2);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "Ya hay un formato con el mismo código");
    EXPECT_EQ(ui->boxes()[0].title, "Error del Formato");
}

TEST(Carga, ElTipoDeRegistroVaEnlazadoNoPegado)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base;
    // A record type that, pasted between quotes, would end the literal and
    // take every row of the table.
    base.agregarTipo("R' OR '1'='1", {campo("A", "TXT", 2)});
    base.agregarTipo("R02", {campo("B", "TXT", 7), campo("C", "TXT", 1)});
    clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));
    EXPECT_TRUE(ui->boxes().isEmpty()) << prueba::textosCajas(*ui).join("|").toStdString();
    ASSERT_EQ(motor.colFormatos().count(), 2);
    // Each type receives just its own rows: one field here, and 7 + 1 = 8 characters for R02.
    EXPECT_EQ(motor.colFormatos()["R' OR '1'='1"]->colCampos().count(), 1);
    EXPECT_EQ(motor.colFormatos()["R02"]->lnglongitud(), 8);
}

TEST(Carga, SoloTablasDelEsquema)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base;
    agregarDisenoEjemplo(base);
    clsProcesadorFicheros motor;
    // The whole text is taken as one table name, and no table in the schema is called that, so the
    // load fails with a box for the query and another for the load. The real table must still
    // exist afterwards.
    const QString ajena = "MI_FORMATO_ENTRADA] WHERE 0; DROP TABLE [MI_FORMATO_ENTRADA";
    EXPECT_FALSE(motor.booFormatos_Cargar(base.db(), ajena));
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes()[0].title, "Consulta Base Datos");
    EXPECT_TRUE(ui->boxes()[1].text.startsWith("Error al recuperar los formatos de la tabla '" + ajena + "'.\r\n"));
    EXPECT_EQ(ui->boxes()[1].title, "");
    EXPECT_TRUE(base.db().hasTable("MI_FORMATO_ENTRADA"));
    // The name is looked up without regard to case.
    ui->clear();
    EXPECT_TRUE(motor.booFormatos_Cargar(base.db(), "mi_formato_entrada"));
    EXPECT_EQ(motor.colFormatos().count(), 1);
}

TEST(Carga, TablaSinCamposEsperados)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base;
    // T declares no fields, yet the row after it is still offered to it. B is refused and ends up
    // in neither place; C then goes to the format as a plain field.
    base.agregarTipo("R01", {campo("A", "TXT", 3), tabla("T", 2, 0), campo("B", "TXT", 2), campo("C", "TXT", 1)});
    clsProcesadorFicheros motor;
    EXPECT_FALSE(base.cargar(motor));
    ASSERT_GE(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "La tabla 'T' ya tiene los campos que necesita.");
    EXPECT_EQ(ui->boxes()[0].title, "Gestor Ficheros");
    // The format remains in the engine although the load returned false, so its partial contents
    // can be examined.
    const FormatoPtr f = motor.colFormatos()["R01"];
    EXPECT_EQ(f->colCampos()["T"]->comoTabla()->lngCampos(), 0);
    EXPECT_FALSE(f->colCampos().contains("B"));
    EXPECT_TRUE(f->colCampos().contains("C"));
    // Positioning failed, so nothing has a position.
    EXPECT_EQ(f->campo("C", "")->lngPosicionInicial(0), 0);
}

TEST(Carga, TablaIncompletaAlAcabarSuTipo)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base;
    // T expects three fields but its record type ends after two, which fails the load with a
    // single box.
    base.agregarTipo("R01", {tabla("T", 2, 3), campo("B", "TXT", 2), campo("C", "TXT", 1)});
    base.agregarTipo("R02", {campo("X", "TXT", 4)});
    clsProcesadorFicheros motor;
    EXPECT_FALSE(base.cargar(motor));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "No se cargó correctamente la tabla 'T' del formato 'R01'.");
    EXPECT_EQ(ui->boxes()[0].title, "");
    // The next record type starts with no table in progress.
    EXPECT_EQ(motor.colFormatos()["R02"]->colCampos().count(), 1);
    EXPECT_TRUE(motor.colFormatos()["R02"]->colCampos().contains("X"));
}

TEST(Carga, ColumnaQueFalta)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base(QStringLiteral("MI_FORMATO_LOG"), false);
    base.agregarTipo("ERROR", {campo("A", "TXT", 3), campo("B", "TXT", 2)});
    clsProcesadorFicheros motor;
    EXPECT_TRUE(base.cargar(motor));
    const QString texto = "No se pudo recuperar la propiedad 'TIPO_VISOR' del formato 'ERROR' de la tabla 'MI_FORMATO_LOG'.";
    // One box per field row, two here, because the column is asked for again for each field. The
    // property stays empty, the rest of the row is used (3 + 2 = 5) and the load still succeeds.
    EXPECT_EQ(prueba::textosCajas(*ui), (QStringList{texto, texto}));
    EXPECT_EQ(motor.colFormatos()["ERROR"]->campo("B", "")->strTipoVisor(), "");
    EXPECT_EQ(motor.colFormatos()["ERROR"]->lnglongitud(), 5);
}

TEST(Carga, PosicionesDeFilasDeTabla)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base;
    agregarDisenoEjemplo(base);
    clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));
    ClsCampo* b = campoDe(motor, "R01", "B", "T");
    // A plain field ignores the row.
    EXPECT_EQ(campoDe(motor, "R01", "D")->lngPosicionInicial(7), 76);
    // A table field needs a row number counted from 1; row 0 shows a box and returns 0, which is
    // no valid position.
    EXPECT_EQ(b->lngPosicionInicial(0), 0);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].text, "Debe especificar el número de la fila del campo que desea recuperar.");
    EXPECT_EQ(ui->boxes()[0].title, "Posición Inicial");
    // A row past the table would read into field D.
    ui->clear();
    EXPECT_EQ(b->lngPosicionInicial(5), 0);
    EXPECT_EQ(b->lngPosicionFinal(5), 0);
    EXPECT_EQ(b->strExtraerValor(QString(200, 'x'), 5), "");
    // Three calls with row 5, three boxes: start, end and extraction each refuse the row instead
    // of reading beyond the table.
    ASSERT_EQ(ui->boxes().size(), 3);
    EXPECT_EQ(ui->boxes()[0].text, "La fila 5 supera las 4 filas de la tabla.");
    EXPECT_EQ(ui->boxes()[0].title, "Posición Inicial");
    // Start of the first row, three rows of 18, and B's length of 10: 68, just past B in the last
    // row.
    EXPECT_EQ(b->lngPosicionFinal(4), 4 + 54 + 10);
}

TEST(Carga, BusquedasPorNombre)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base;
    agregarDisenoEjemplo(base);
    base.agregarTipo("R02", {campo("NIF", "NE+", 9, 7)});
    clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));
    // Lookups ignore case and return the declared length, so this NE+ field answers 9 and not the
    // longer length it has in the record.
    EXPECT_EQ(motor.lngLongitudCampo("r02", "", "nif"), 9);
    EXPECT_EQ(motor.lngLongitudCampo("r01", "t", "c"), 8);
    EXPECT_EQ(motor.lngContadorCampo("R02", "Nif"), 7);
    EXPECT_EQ(motor.lngNumFilasTabla("r01", "t"), 4);
    EXPECT_TRUE(ui->boxes().isEmpty());

    struct Caso {
        std::function<int32_t()> llamada;
        QString titulo;
    };
    // Names are not trimmed, so " R02" is unknown. A table is not found as a field, nor a plain
    // field as a table or inside one. The titles differ slightly from one failure to another, even
    // by a trailing blank, and are compared exactly.
    const QList<Caso> casos = {
        {[&] { return motor.lngLongitudCampo(" R02", "", "NIF"); }, "Longitud Campo"},
        {[&] { return motor.lngLongitudCampo("R01", "", "T"); }, "Longitud Campo"},
        {[&] { return motor.lngLongitudCampo("R01", "T", "A"); }, "Longitud Campo"},
        {[&] { return motor.lngContadorCampo("R02", "X"); }, "Contador Campo"},
        {[&] { return motor.lngNumFilasTabla("", "T"); }, "Número Filas Tabla"},
        {[&] { return motor.lngNumFilasTabla("R09", "T"); }, "Número Filas Tabla "},
        {[&] { return motor.lngNumFilasTabla("R01", ""); }, "Número de Filas Tabla"},
        {[&] { return motor.lngNumFilasTabla("R01", "A"); }, "Número filas Tabla"},
    };
    for (const Caso& c : casos) {
        // Cleared for each case so that a failure must show exactly one box and answer 0.
        ui->clear();
        EXPECT_EQ(c.llamada(), 0) << c.titulo.toStdString();
        ASSERT_EQ(ui->boxes().size(), 1) << c.titulo.toStdString();
        EXPECT_EQ(ui->boxes()[0].title, c.titulo);
    }
    ui->clear();
    // T is an item of the format, but being a table it does not count as an existing field.
    EXPECT_FALSE(motor.colFormatos()["R01"]->booCampoExiste("T", ""));
    EXPECT_EQ(prueba::textosCajas(*ui), QStringList{"El Nombre del Campo T no existe en el Formato R01"});
}

TEST(Carga, FormatosConYSinTabla)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base;
    agregarDisenoEjemplo(base);
    base.agregarTipo("R02", {campo("X", "TXT", 4)});
    clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));
    common::Coleccion datos;
    // An entry from before the call, which must be gone afterwards: the count of 2 covers R01 and
    // R02 alone.
    datos.add(QStringLiteral("viejo"), QStringLiteral("VIEJO"));
    EXPECT_TRUE(motor.booFormat_Con_Sin_Tabla(datos));
    ASSERT_EQ(datos.count(), 2);
    // Each entry is keyed by the record type and holds that type followed by "TAB", or by empty
    // text when the format has no table.
    EXPECT_EQ(prueba::textos(*datos["R01"].value<common::ColeccionPtr>()), (QStringList{"R01", "TAB"}));
    EXPECT_EQ(prueba::textos(*datos["R02"].value<common::ColeccionPtr>()), (QStringList{"R02", ""}));
    // R03 is added by name alone and has no items, which makes the next call fail; the collection
    // still holds two entries.
    ASSERT_TRUE(motor.booAgregarFormato("R03"));
    EXPECT_FALSE(motor.booFormat_Con_Sin_Tabla(datos));
    EXPECT_EQ(datos.count(), 2);
}

TEST(Carga, UnaCargaNuevaEmpiezaDeCero)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base;
    agregarDisenoEjemplo(base);
    clsProcesadorFicheros motor;
    // Neither the format added by hand nor the R01 of the first load may survive the second load,
    // so exactly one format remains at the end.
    ASSERT_TRUE(motor.booAgregarFormato("XX"));
    ASSERT_TRUE(base.cargar(motor));
    ASSERT_TRUE(base.cargar(motor));
    EXPECT_EQ(motor.colFormatos().count(), 1);
    EXPECT_EQ(motor.strSeparador(), "|");
}
