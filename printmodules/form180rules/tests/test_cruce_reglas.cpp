// The print module's recipient rules and the main program's recipient rule
// decide the same questions about a recipient's amounts and accrual year:
// run on one recipient table, they must flag the same lines, so a return the
// main program accepts is not refused when it is presented, and the other
// way round.

#include "PresentacionPrueba.h"

#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorErrores.h"
#include "platform/Folders.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/TestFolders.h"
#include "rules/clsGesVal180.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace prueba;
using common::Coleccion;
using common::Currency;

namespace {

// The main program's rules over the shipped definitions, as it starts them.
struct ReglasPrograma {
    // Declared first and so destroyed last: the folder object outlives the members that were given
    // the copy's path.
    testsupport::TempDir dir;
    rules::GestorObjetosPtr objetos = std::make_shared<objects::clsgestorObjetos>();
    common::ColeccionPtr listas = common::newColeccion();
    messages::GestorErroresPtr errores = std::make_shared<messages::clsGestorErrores>();
    rules::clsGesVal180 val180;

    // Order matters here: the lists are read through one connection, which is closed before the
    // definitions are loaded through another, and the rules are initialised last because they take
    // both the loaded definitions and the lists.
    ReglasPrograma()
    {
        const QString origen = platform::joinPath(platform::programFolder(), QStringLiteral("TRV180R15.MDB"));
        // The main program's classes work on a private copy, opened shared, while the print
        // module's fixture opens the shipped database read-only.
        const QString copia = dir.file("DEF.MDB");
        EXPECT_TRUE(QFile::copy(origen, copia));
        data::clsInterfazAlmacDAO36 bd;
        EXPECT_TRUE(bd.booConectar(copia, false, true, 2015));
        Coleccion& l = *listas;
        EXPECT_TRUE(bd.booAgregarLista("PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PROVINCIAS", l));
        EXPECT_TRUE(bd.booAgregarLista("SITUACION", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SITUACION", l));
        EXPECT_TRUE(
            bd.booAgregarLista("TIPO_VIA", "TVIAN", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_TIPO_VIA", l, true));
        EXPECT_TRUE(bd.booAgregarLista("PROV_SITUACION_2", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO",
                                       "LISTA_PROV_SIT_INM_2", l));
        EXPECT_TRUE(bd.booAgregarLista_Extendida("MUNICIPIOS_ESP", "COD_MUNICIPIO", true, "TXT_CAS", "TXT_EUS",
                                                 "TXT_CAS", "LISTA_MUNICIPIOS_ESP", l, false, "COD_PROVINCIA", true));
        EXPECT_TRUE(bd.booAgregarLista("SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SIGLAS", l));
        bd.CerrarBD();
        platform::sql::Database db;
        EXPECT_TRUE(db.open(copia, platform::sql::OpenMode::Shared));
        // The main program has its own definitions table, OBJETOS, where the print module reads
        // MI_OBJETOS. That is why the same recipient has different property names on the two
        // sides, such as BASERET here and BASERETNUM_PERC there.
        EXPECT_TRUE(objetos->booCargarGestorObjetos(db, "OBJETOS"));
        db.close();
        errores->setStrTablaErrores("LISTA_ERRORES");
        errores->setStrTablaMaestroObjetos("MAESTRO_OBJETOS");
        errores->setStrTablaObjetos("OBJETOS");
        errores->setStrBDL(copia);
        // The table names and database path are set beforehand, so that initialisation finds them
        // in place.
        EXPECT_TRUE(errores->booInicializar(2015));
        EXPECT_TRUE(val180.booInicializar(objetos, listas, "PRESENTADOR", "DECLARANTE", "DEC_180", "PERCEPTOR", "Titulo",
                                          "DEC_10I"));
    }

    // Builds a single record: the object's defaults first, then the given values over them, so a
    // test names just the fields it cares about.
    common::ColeccionPtr registro(const QString& objeto, std::initializer_list<std::pair<const char*, QVariant>> vals)
    {
        auto rec = common::newColeccion();
        EXPECT_TRUE(objetos->booCrearObjeto(objeto, *rec));
        for (const auto& [p, v] : vals) objetos->AsignarValor(objeto, p, v, *rec);
        return rec;
    }

    // The fields of the main program's findings on this recipient.
    QStringList campos(const Currency& base, const Currency& porcentaje, const Currency& retencion, int32_t ejercicio)
    {
        // The sign field is derived from the base, so the two agree: -1000 is passed as a negative
        // amount together with "N", and 1000 with an empty sign.
        const bool negativa = base < Currency();
        // Everything but the amounts, the sign and the accrual year is fixed, so a difference
        // between two table lines can come from those values alone.
        auto perceptor = registro("PERCEPTOR", {{"NIFPERC", "87654321X"},
                                                {"NOMBRE_PERCEPTOR", "ETXEBARRIA URIARTE MIKEL"},
                                                {"CODPROV_PERC", lng(48)},
                                                {"DESC_PROV_PERC", "ZELVORA"},
                                                {"MODALIDAD", lng(1)},
                                                {"BASERET", QVariant::fromValue(base)},
                                                {"SIGNOBASE", negativa ? "N" : ""},
                                                {"PORCRET", QVariant::fromValue(porcentaje)},
                                                {"RETINGR", QVariant::fromValue(retencion)},
                                                {"EJERDEV", lng(ejercicio)},
                                                {"SITUACION", lng(2)},
                                                {"REFERENCIA_CAT", "U1234567E"},
                                                {"CODPROV_ARREN", lng(48)},
                                                {"TIPO_VIA", "CALLE"},
                                                {"DESC_PROV_ARREN", "ZELVORA"},
                                                {"MUNICIPIO", "BILBAO"},
                                                {"MUNICIPIO_COD", "48020"},
                                                {"CP", "48001"},
                                                {"VIA", "MAYOR"}});
        auto declarante = registro("DECLARANTE", {{"NIF", "B12345674"}});
        // A fresh list for each call keeps one line's findings out of the next.
        auto lista = errores->objCrearListaErrores();
        val180.booValidarPerceptor(*perceptor, *declarante, "C", *lista, false);
        QStringList r;
        // Returns field names rather than error codes, because the caller filters by field.
        for (const auto& e : *lista->colErrores()) r << e.value->objCampo->strNombre;
        return r;
    }
};

} // namespace

// Runs each table line through both programs and compares each outcome with the expected flag, not
// with the other program's. Two programs wrong in the same way would therefore still fail, and the
// message tells which side departed.
TEST(CruceReglasPerceptor, BothProgramsFlagTheSameAmountLines)
{
    // Installed before the two fixtures are built, so that message boxes raised during their
    // loading are recorded as well.
    platform::ScopedRecordingUi ui;
    ReglasPrograma programa;
    PresentacionPrueba modulo;
    struct Linea {
        const char *base, *porcentaje, *retencion;
        int32_t ejercicio;
        // Whether the line must be flagged, by whichever rule; the table does not fix which
        // finding is written.
        bool marcada;
    };
    // The accrual year decides which rates pass: 21 with 210 withheld is accepted for 2012 and
    // flagged for year 0, the current exercise. The lines for 2003, 2004 and 2016 step outside the
    // accepted span, 2005 to 2015. A base of -1000 without rate or withholding passes for 2014 but
    // not for year 0.
    const Linea tabla[] = {
        {"1000", "20", "200", 0, false},     {"1000", "19.5", "195", 2015, false}, {"1000", "21", "210", 0, true},
        {"1000", "18", "180", 2008, false},  {"1000", "19", "190", 2010, false},   {"1000", "21", "210", 2012, false},
        {"1000", "21", "210", 2013, false},  {"1000", "15", "150", 2006, false},   {"1000", "7.5", "75", 2003, true},
        {"1000", "0", "0", 0, true},         {"0", "0", "0", 0, true},             {"-1000", "0", "0", 0, true},
        {"-1000", "0", "0", 2014, false},    {"-1000", "21", "210", 2014, true},   {"1000", "20", "0", 0, true},
        {"1000", "20", "1000", 0, true},     {"1000", "20", "200", 2016, true},    {"1000", "15", "150", 2004, true},
        {"1000", "20", "-5", 0, true},       {"1000", "18", "180", 2014, true},
    };
    // The main program checks the whole recipient in one call, whereas the print module runs just
    // its amount rules below. Findings on other fields, such as the address, are left out so that
    // both sides answer the same question.
    const QSet<QString> camposImporte{"BASERET", "SIGNOBASE", "PORCRET", "RETINGR", "EJERDEV", "MODALIDAD"};
    for (const Linea& l : tabla) {
        const QString nombre = QStringLiteral("%1/%2/%3/%4").arg(l.base, l.porcentaje, l.retencion).arg(l.ejercicio);
        // The main program holds units with their sign.
        bool marcaPrograma = false;
        for (const QString& campo : programa.campos(C(l.base), C(l.porcentaje), C(l.retencion), l.ejercicio))
            if (camposImporte.contains(campo)) marcaPrograma = true;
        // The data file carries hundredths without sign, and the sign apart.
        const bool negativa = C(l.base) < Currency();
        const Currency base = negativa ? -C(l.base) : C(l.base);
        // Line "1000/19.5/195/2015" is stored as base 100000, rate 1950 and withholding 19500. For
        // a base of -1000 the amount is 100000 as well, and the "N" alone carries the sign.
        Coleccion col = modulo.valores({{"PERCEPTOR",
                                         {{"BASERETNUM_PERC", QVariant::fromValue(base * 100)},
                                          {"SIGNO_BASERET_PERC", negativa ? "N" : ""},
                                          {"PORCRET_PERC", QVariant::fromValue(C(l.porcentaje) * 100)},
                                          {"RETINGR_PERC", QVariant::fromValue(C(l.retencion) * 100)},
                                          {"MODALIDAD_PERC", lng(1)},
                                          {"EJERCICIODEV_PERC", lng(l.ejercicio)}}}});
        Currency baseUnidades;
        // Must run first: it turns the stored hundredths into units in col, and the rules after it
        // read those same values. Run earlier, they would see 100000 where the base is 1000.
        modulo.reglas.booValidarImportes(col, baseUnidades);
        modulo.reglas.booValidarModalidad(col);
        modulo.reglas.booValidarBaseRetenciones(col);
        modulo.reglas.booValidarPorcRetencion(col);
        modulo.reglas.booValidarRetencEIngr(col);
        modulo.reglas.booValidarEjDevengo(col);
        // Reading the codes also clears them, so the next line starts without findings.
        const bool marcaModulo = !modulo.codigos().isEmpty();
        // Checks the conversion as well as the flags: 100000 hundredths with "N" must come back as
        // -1000, on flagged lines too.
        EXPECT_EQ(baseUnidades, C(l.base)) << nombre.toStdString();
        EXPECT_EQ(marcaModulo, l.marcada) << "print module: " << nombre.toStdString();
        EXPECT_EQ(marcaPrograma, l.marcada) << "main program: " << nombre.toStdString();
    }
    // A failing step inside a rule shows its description and lets the rule go on, so an empty box
    // list shows that no step failed unnoticed.
    EXPECT_TRUE(ui->boxes().isEmpty());
}
