// The form-115 print module's own definition rows, read the way the module
// reads them: its parameters over a parameter file written like the main
// program's, its objects against the record layouts the main program writes,
// and its messages against the module's registry.

#include "DefinicionesModulo.h"
#include "MensajesModulo115.h"

#include "printservices/Impresoras.h"
#include "printservices/clsGestorMensajes.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

struct Clave {
    const char* clave;
    const char* valor;
};

// The keys of section [Parametros] in the order the main program writes them
// for a form-115 paper run.
const Clave kFicheroPapel[] = {
    {"FICHERODATOS", "/tmp/ZKQ1.TMP"}, {"FICHEROERRORES", "/tmp/ZKQ2.TMP"}, {"FICHEROINTERNET", ""},
    {"COPIASINTERESADO", "2"},         {"COPIASADMINISTRACION", "1"},        {"IMPRESORA", "LASER-1"},
    {"ZKQ", "S"},                      {"IDIOMA", "E"},                      {"PREVISUALIZAR", "S"},
    {"FicheroPDF", "/tmp/D115.PDF"},   {"AbrirPDF", "S"},                    {"TIPO_ORIGEN", "C"},
};

class ModuloImpresion115 : public DefinicionesModulo {
protected:
    ModuloImpresion115() : DefinicionesModulo(QStringLiteral("MI115/TRV115R16.MDB")) {}
};

TEST_F(ModuloImpresion115, ParametersReadEveryKeyTheMainProgramWrites)
{
    printservices::ImpresorasDePrueba impresoras({"LASER-1", "LASER-2"}, "LASER-2");
    QList<QPair<QString, QString>> claves;
    for (const Clave& c : kFicheroPapel) claves << qMakePair(QString::fromLatin1(c.clave), QString::fromLatin1(c.valor));
    const QMap<QString, QString> esperado = {
        {"F_DATOS", "/tmp/ZKQ1.TMP"}, {"F_ERRORES", "/tmp/ZKQ2.TMP"}, {"F_INTERNET", ""},
        {"COP_INT", "2"},             {"COP_ADM", "1"},               {"IMPRESORA", "LASER-1"},
        {"IDIOMA", "E"},              {"PREVISUALIZAR", "S"},         {"F_PDF", "/tmp/D115.PDF"},
        {"TIPO_ORIGEN", "C"},         {"TIPO_CARACTERES", "ANSI"},    {"SOLO_UN_DOC", "N"},
    };
    printservices::clsGestorParametros g;
    comprobarParametros(g, dir.file("PAPEL.INI"), claves, esperado, {"TIPO_CARACTERES", "SOLO_UN_DOC"});
    EXPECT_TRUE(g.BooZkq());
    EXPECT_TRUE(g.BooAbrirPDF());

    // An Internet run's file: no copies, and the Internet file's name.
    const QString internet = dir.file("NET.INI");
    for (const Clave& c : kFicheroPapel) {
        QString valor = c.valor;
        if (QLatin1String(c.clave) == QLatin1String("FICHEROINTERNET")) valor = "/tmp/D.115";
        if (QLatin1String(c.clave).startsWith(QLatin1String("COPIAS"))) valor = "0";
        ASSERT_TRUE(platform::profile::writeString(internet, "Parametros", c.clave, valor));
    }
    bool aceptado = false;
    QString error;
    ASSERT_TRUE(g.booCargar_FicParametros(internet, aceptado, false));
    EXPECT_EQ(g.strParametro("F_INTERNET"), "/tmp/D.115");
    EXPECT_TRUE(g.booValidarParametros(error)) << error.toStdString();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

TEST_F(ModuloImpresion115, ObjectsCarryTheCountersOfTheRecordLayouts)
{
    objects::clsgestorObjetos objetos;
    comprobarContadores(objetos, {"DECLARANTE", "DEC115", "OTROS", "XMLIMP"});
    // Every counted field of a header record is loaded into a property.
    EXPECT_TRUE(filas("SELECT TIPO_REG, NOMBRE FROM MI_FORMATO_ENTRADA WHERE TIPO_REG LIKE 'R%' "
                      "AND CONTADOR NOT IN ('0', '') AND OBJETO IS NULL AND TIPO_REG <> 'R05'")
                    .isEmpty());

    // Boxes 1 to 7: the box record types the main program writes for them.
    QSet<QString> tiposCaja;
    for (const QVariantList& f : filas("SELECT DISTINCT TIPO_REG FROM MI_FORMATO_ENTRADA WHERE TIPO_REG LIKE 'P%'"))
        tiposCaja << f[0].toString();
    for (int partida = 1; partida <= 7; ++partida) {
        QString objeto, propiedad;
        ASSERT_TRUE(objetos.booObtenerObjetoyPropiedadPorPartida(partida, objeto, propiedad)) << partida;
        EXPECT_EQ(objeto, "DEC115");
        const QString tipo = objetos.strTipoExterno(objeto, propiedad);
        EXPECT_TRUE(tiposCaja.contains(tipo)) << partida << " " << tipo.toStdString();
        EXPECT_EQ(tipo, partida == 1 || partida == 4 ? "P00N0" : "P00IM") << partida;
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

TEST_F(ModuloImpresion115, EveryRegisteredMessageIsInTheTableInBothLanguages)
{
    printservices::clsGestorMensajes gestor;
    ASSERT_TRUE(gestor.booCargarMensajes(db, "MI_MENSAJES"));
    auto texto = [](std::string_view v) { return QString::fromUtf8(v.data(), qsizetype(v.size())); };
    QSet<QString> registrados;
    for (const mensajes115::MensajeModulo& m : mensajes115::kMensajesModulo115) {
        const QString clave = texto(m.tipo) + " " + texto(m.codigo);
        EXPECT_FALSE(registrados.contains(clave)) << "registered twice: " << clave.toStdString();
        registrados.insert(clave);
        const QString cas = gestor.strMensaje(texto(m.codigo), texto(m.tipo), "C");
        const QString eus = gestor.strMensaje(texto(m.codigo), texto(m.tipo), "E");
        EXPECT_FALSE(cas.isEmpty()) << clave.toStdString();
        EXPECT_NE(cas, eus) << "Basque text missing: " << clave.toStdString();
    }
    for (const QVariantList& f : filas("SELECT TIPO, CODIGO FROM MI_MENSAJES")) {
        const QString clave = f[0].toString() + " " + f[1].toString();
        EXPECT_TRUE(registrados.contains(clave)) << "not in the registry: " << clave.toStdString();
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

} // namespace

// What the copies and the Internet sheet rely on in the layout of document
// "115" (the build checks every page against the marks its document
// registers, so registering both marks makes a page without one a build
// error): every page's marks take the values the copies read, each sheet
// page is where the sheet looks for it, and the return page is the only one
// that starts a return.
TEST_F(ModuloImpresion115, LayoutOfDocument115)
{
    const auto documentos = filas("SELECT MARCAS FROM MI_DEFIMP_DOCUMENTOS WHERE ID_DOCUMENTO = '115'");
    ASSERT_EQ(documentos.size(), 1);
    EXPECT_EQ(documentos[0][0].toString(), "ADM,NET");

    QMap<QString, QString> especiales;
    QStringList administracion, impresa, internet, inicio;
    for (const QVariantList& f : filas("SELECT ID_PAGINA, MARCAS, COALESCE(ESPECIAL, ''), COALESCE(INICIO_DECLARACION, '') "
                                           "FROM MI_DEFIMP_PAGINAS WHERE ID_DOCUMENTO = '115' ORDER BY ORDEN")) {
        const QString pagina = f[0].toString();
        QMap<QString, QString> marcas;
        for (const QString& m : f[1].toString().split(',')) marcas.insert(m.section('=', 0, 0), m.section('=', 1));
        EXPECT_TRUE(marcas.value("ADM") == "S" || marcas.value("ADM") == "N") << pagina.toStdString();
        if (marcas.value("ADM") == "S") administracion << pagina;
        if (marcas.value("NET") == "N") impresa << pagina;
        if (marcas.value("NET") == "S") internet << pagina;
        if (!f[2].toString().isEmpty()) especiales.insert(f[2].toString(), pagina);
        if (f[3].toString() == "S") inicio << pagina;
    }
    EXPECT_EQ(administracion, QStringList({"11501", "11505"}));
    EXPECT_EQ(impresa, QStringList({"11501", "11505"}));
    EXPECT_EQ(internet, QStringList({"11506"}));
    EXPECT_EQ(especiales, (QMap<QString, QString>{{"I", "11502"}, {"C", "11503"}, {"L", "11504"}}));
    EXPECT_EQ(inicio, QStringList({"11501"}));

    // The symbol only where the administration's copy prints it; the slip's
    // three barcodes on the slip.
    const auto bitmaps = filas("SELECT ID_PAGINA, CONTADORPARTIDA FROM MI_DEFIMP_CAMPOS WHERE ID_DOCUMENTO = '115' "
                                   "AND TIPO = 'B' ORDER BY ID_PAGINA, CONTADORPARTIDA");
    QStringList b;
    for (const QVariantList& f : bitmaps) b << f[0].toString() + "/" + f[1].toString();
    EXPECT_EQ(b, QStringList({"11501/743", "11505/737", "11505/739", "11505/741"}));
}
