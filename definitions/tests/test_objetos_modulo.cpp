// The print modules' objects (MI_OBJETOS; form 180's, and form 115's Internet format) against the record layouts
// that fill them (MI_FORMATO_ENTRADA) and the PDF417 layouts built from them
// (MI_FORMATO_PDF): every field names a property that exists with a type and
// length that hold it, and records built the way the module builds them come
// out whole, with each value where the layout says.

#include "RutasDefiniciones.h"

#include "common/FCC.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "printservices/clsGestor_XML.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace sql = platform::sql;
using common::Coleccion;
using common::Currency;

namespace {

const QString kR180 = QStringLiteral("TRV180R15.MDB");
const QStringList kObjetos{"DECLARANTE", "DEC_180", "ETIQUETA", "INTERNET", "OTROS", "PDF180", "PERCEPTOR",
                           "PRESENTADOR"};
const QStringList kTiposRegistro{"0", "6", "1", "8", "2"};

struct Propiedad {
    QString objeto, campo, tipo, tipoDato, tag, varXml;
    int num = 0, contador = 0, alternativo = 0, partida = 0;
};

struct Definiciones {
    sql::Database db;
    QMap<QString, Propiedad> porNombre;  // "OBJETO.CAMPO"
    QList<Propiedad> todas;

    explicit Definiciones(const QString& base = kR180)
    {
        if (!db.open(rutaDefinicion(base), sql::OpenMode::ReadOnly)) ADD_FAILURE() << "no " << base.toStdString();
        sql::Statement st = db.prepare(
            "SELECT OBJETO, CAMPO, TIPO, TIPO_DATO, IFNULL(TAG, ''), IFNULL(VAR_XML, ''), IFNULL(NUM, 0),"
            " IFNULL(CONTADOR, 0), IFNULL(CONTADOR_ALTERNATIVO, 0), IFNULL(PARTIDA, 0) FROM MI_OBJETOS"
            " ORDER BY OBJETO, ORDEN");
        while (st.isValid() && st.next()) {
            Propiedad p{st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                        st.value(3).toString(), st.value(4).toString(), st.value(5).toString(),
                        st.value(6).toInt(), st.value(7).toInt(), st.value(8).toInt(), st.value(9).toInt()};
            porNombre.insert(p.objeto + "." + p.campo, p);
            todas << p;
        }
    }

    struct Campo {
        QString tipoReg, nombre, tipoDato, objeto, propiedad;
        int longitud = 0, contador = 0;
    };
    QList<Campo> campos(const QString& tabla)
    {
        QList<Campo> r;
        sql::Statement st = db.prepare("SELECT TIPO_REG, NOMBRE, TIPO_DATO, IFNULL(OBJETO, ''), IFNULL(PROPIEDAD, ''),"
                                       " LONGITUD, CAST(IFNULL(CONTADOR, '0') AS INTEGER) FROM "
                                       + tabla + " ORDER BY TIPO_REG, ORDEN");
        while (st.isValid() && st.next())
            r << Campo{st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                       st.value(3).toString(), st.value(4).toString(), st.value(5).toInt(), st.value(6).toInt()};
        return r;
    }
};

bool esNumerico(const QString& tipoCampo)
{
    return tipoCampo.startsWith("NUM") || tipoCampo.startsWith("CENT");
}

// Field texts of a record moved into an object by memory type, as the module
// moves them (amounts with two decimals, numbers as integers, texts trimmed).
void moverTextos(objects::clsgestorObjetos& objetos, const Coleccion& mao, const QString& objeto, Coleccion& valores)
{
    const QVariant* textos = mao.find(objeto);
    ASSERT_TRUE(textos) << objeto.toStdString();
    for (const auto& e : *textos->value<common::ColeccionPtr>()) {
        const QString texto = e.value.toString();
        const QString tipo = objetos.strTipoMemoria(objeto, e.key);
        QVariant valor;
        if (tipo == "CUR") valor = QVariant::fromValue(FCC::curConvFIC_MEM(texto, 2));
        else if (tipo == "LNG") valor = QVariant(qint32(FCC::lngConvFIC_MEM(texto)));
        else valor = FCC::strConvFIC_MEM(texto);
        objetos.AsignarValor(objeto, e.key, valor, valores);
    }
}

// The box amounts of an object, in whole units of what they hold, under "K_" and the box number.
void agregarPartidas(const Definiciones& d, const QString& objeto, const Coleccion& valores, Coleccion& mac)
{
    for (const Propiedad& p : d.todas) {
        if (p.objeto != objeto || p.partida <= 0) continue;
        mac.add(FCC::strConvCurMEM_FIC(valores.item(p.campo).value<Currency>(), 0), QStringLiteral("K_%1").arg(p.partida));
    }
}

} // namespace

TEST(ObjetosModulo180, TheEightObjectsLoadWithKeysThatNeverMeet)
{
    platform::ScopedRecordingUi ui;
    Definiciones d;
    objects::clsgestorObjetos objetos;
    ASSERT_TRUE(objetos.booCargarGestorObjetos(d.db, "MI_OBJETOS")) << ui->boxTexts().join("\n").toStdString();
    QStringList nombres;
    for (int i = 1; i <= objetos.lngNumObjetos(); ++i) nombres << objetos.strNombreObjeto(i);
    EXPECT_EQ(nombres, kObjetos);

    // One print-value or PDF417 collection mixes several objects, with box
    // amounts beside counters, and the presenter entry of the Internet file
    // adds alternative counters: no key may stand for two values.
    QMap<int, QString> claves, alternativas;
    for (const Propiedad& p : d.todas) {
        const QString nombre = p.objeto + "." + p.campo;
        for (int clave : {p.contador, p.partida}) {
            if (clave == 0) continue;
            EXPECT_FALSE(claves.contains(clave)) << nombre.toStdString() << " and " << claves[clave].toStdString();
            claves.insert(clave, nombre);
        }
        if (p.alternativo != 0) {
            EXPECT_FALSE(alternativas.contains(p.alternativo)) << nombre.toStdString();
            alternativas.insert(p.alternativo, nombre);
        }
        EXPECT_TRUE(p.tag.isEmpty() || kTiposRegistro.contains(p.tag)) << nombre.toStdString();
        // Box amounts are read as amounts; XML placeholders are texts.
        if (p.partida > 0) {
            EXPECT_EQ(p.tipo, "CUR") << nombre.toStdString();
        }
        if (!p.varXml.isEmpty()) {
            EXPECT_EQ(p.tipo, "STR") << nombre.toStdString();
        }
        // An amount ceiling needs a length that gives one.
        if (p.tipoDato == "IMPORTE") {
            EXPECT_TRUE(p.num >= 3 && p.num <= 16) << nombre.toStdString();
        }
    }

    // The memory types the module's code relies on.
    const QMap<QString, QString> tipos{
        {"PRESENTADOR.TOT_DECL_PRES", "LNG"}, {"PRESENTADOR.TOT_PERC_PRES", "LNG"}, {"PRESENTADOR.COD_POS", "LNG"},
        {"PRESENTADOR.TELEFONO", "LNG"},      {"PRESENTADOR.NUMERO", "LNG"},        {"PRESENTADOR.EJERCICIO_6", "LNG"},
        {"PRESENTADOR.FIRMA_FECHA_DIA_PRES", "STR"}, {"DECLARANTE.TOTAL_PERC_DECL", "LNG"},
        {"DECLARANTE.IMPORTENUMBASE_DECL", "CUR"},   {"DECLARANTE.IMPORTEBASE_DECL", "CUR"},
        {"DECLARANTE.RETENCIONES_DECL", "CUR"},      {"DECLARANTE.EJERCICIO_8", "LNG"},
        {"DEC_180.IMP_RESUMEN_12", "CUR"},           {"DEC_180.FECHA_IMP", "STR"},
        {"PERCEPTOR.BASERETNUM_PERC", "CUR"},        {"PERCEPTOR.PORCRET_PERC", "CUR"},
        {"PERCEPTOR.RETINGR_PERC", "CUR"},           {"PERCEPTOR.MODALIDAD_PERC", "LNG"},
        {"PERCEPTOR.EJERCICIODEV_PERC", "LNG"},      {"PERCEPTOR.SITUACION", "LNG"},
        {"PERCEPTOR.COD_PRO", "LNG"},                {"PERCEPTOR.COD_MUN", "LNG"},
        {"ETIQUETA.TELEFONO_CONTACTO", "LNG"},       {"INTERNET.XML_TOTAL_DEC", "LNG"},
        {"INTERNET.XML_TELEFONO", "STR"},            {"PDF180.PDF_BMP_08", "STR"},
    };
    for (auto t = tipos.begin(); t != tipos.end(); ++t) {
        const QStringList partes = t.key().split('.');
        EXPECT_EQ(objetos.strTipoMemoria(partes[0], partes[1]), t.value()) << t.key().toStdString();
    }
    // The two exercise properties no record carries start at the year served.
    Coleccion presentador;
    ASSERT_TRUE(objetos.booCrearObjeto("PRESENTADOR", presentador));
    EXPECT_EQ(presentador.item("EJERCICIO_6").toInt(), 2015);
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

TEST(ObjetosModulo180, EveryDataFileFieldFillsItsPropertyAndEveryTaggedPropertyHasItsField)
{
    Definiciones d;
    QSet<QString> cargadas;
    for (const auto& c : d.campos("MI_FORMATO_ENTRADA")) {
        if (c.objeto.isEmpty()) continue;
        const QString nombre = c.objeto + "." + c.propiedad;
        SCOPED_TRACE((c.tipoReg + " " + c.nombre + " -> " + nombre).toStdString());
        ASSERT_TRUE(d.porNombre.contains(nombre));
        const Propiedad& p = d.porNombre[nombre];
        EXPECT_EQ(p.tag, c.tipoReg);
        EXPECT_EQ(p.num, c.longitud);
        if (p.tipo == "CUR" || p.tipo == "LNG") {
            EXPECT_TRUE(esNumerico(c.tipoDato));
        } else {
            EXPECT_EQ(p.tipo, "STR");
        }
        cargadas.insert(c.tipoReg + ":" + nombre);
    }
    // The tag tells the mandatory and ceiling checks which record carries a
    // property, so a tagged property must be a field of that record.
    for (const Propiedad& p : d.todas) {
        if (!p.tag.isEmpty()) {
            EXPECT_TRUE(cargadas.contains(p.tag + ":" + p.objeto + "." + p.campo))
                << (p.objeto + "." + p.campo).toStdString();
        }
    }
}

TEST(ObjetosModulo180, PdfFieldsTakeTheirPropertiesByCounterOrBox)
{
    Definiciones d;
    const QMap<QString, QStringList> fuentes{{"1", {"DECLARANTE", "DEC_180", "OTROS", "PRESENTADOR"}},
                                             {"2", {"PERCEPTOR", "OTROS"}}};
    QSet<QString> tipos;
    for (const auto& c : d.campos("MI_FORMATO_PDF")) {
        tipos.insert(c.tipoReg);
        SCOPED_TRACE((c.tipoReg + " " + c.nombre).toStdString());
        if (c.contador == 0) {
            EXPECT_EQ(c.nombre, "TIPO_REG");
            continue;
        }
        ASSERT_TRUE(fuentes.value(c.tipoReg).contains(c.objeto));
        const Propiedad& p = d.porNombre.value(c.objeto + "." + c.propiedad);
        ASSERT_FALSE(p.campo.isEmpty());
        const bool porCaja = p.partida == c.contador;
        EXPECT_TRUE(porCaja || p.contador == c.contador);
        // A box amount is written as whole hundredths, so its field is numeric;
        // an amount by counter keeps its point and needs room for it.
        if (porCaja) {
            EXPECT_TRUE(esNumerico(c.tipoDato));
        } else if (p.tipo == "CUR") {
            EXPECT_GE(c.longitud, p.num + 3);
        } else if (p.tipo == "STR") {
            EXPECT_GE(c.longitud, p.num);
        }
    }
    EXPECT_EQ(tipos, QSet<QString>({"1", "2"}));
}

// A declarant's record "1" and a recipient's record "2" become their PDF417
// records the way the declaration builds them: the data-file texts moved into
// fresh objects, then counters and box amounts into one field list.
TEST(ObjetosModulo180, DataRecordsBecomeTheirPdfRecords)
{
    platform::ScopedRecordingUi ui;
    Definiciones d;
    objects::clsgestorObjetos objetos;
    formats::clsProcesadorFicheros entrada, pdf;
    ASSERT_TRUE(objetos.booCargarGestorObjetos(d.db, "MI_OBJETOS"));
    ASSERT_TRUE(entrada.booFormatos_Cargar(d.db, "MI_FORMATO_ENTRADA"));
    ASSERT_TRUE(pdf.booFormatos_Cargar(d.db, "MI_FORMATO_PDF"));

    auto registro = [&](const QString& tipo, const QMap<QString, QString>& campos) {
        QString r = entrada.strGenerarRegistroValDefecto(tipo);
        QString formato = tipo, mensaje;
        for (auto c = campos.begin(); c != campos.end(); ++c)
            EXPECT_TRUE(entrada.booFTO_AsignarValor(r, c.value(), c.key(), "", 0, formato, false, mensaje))
                << c.key().toStdString() << ": " << mensaje.toStdString();
        return r;
    };

    // Record "1".
    const QString uno = registro("1", {{"MODELO_1", "180"}, {"EJERCICIO_1", "2015"}, {"NIF_DECL_1", "12345678Z"},
                                       {"NOMBRE_DECL_1", "ZELVORA ALOKAIRUAK SA"}, {"DECLARACION_DECL_C", "C"},
                                       {"IMP_RESUMEN_03", "123456"}, {"IMP_RESUMEN_TOTAL", "123456"}});
    Coleccion mao, declarante, resumen, otros, presentador;
    QString formato;
    ASSERT_TRUE(entrada.booFTO_MAO(uno, mao, formato));
    EXPECT_EQ(formato, "1");
    ASSERT_TRUE(objetos.booCrearObjeto("DECLARANTE", declarante));
    ASSERT_TRUE(objetos.booCrearObjeto("DEC_180", resumen));
    ASSERT_TRUE(objetos.booCrearObjeto("OTROS", otros));
    ASSERT_TRUE(objetos.booCrearObjeto("PRESENTADOR", presentador));
    moverTextos(objetos, mao, "DECLARANTE", declarante);
    moverTextos(objetos, mao, "DEC_180", resumen);
    objetos.AsignarValor("OTROS", "PDF_SIGNO_BASE_RET_1", QStringLiteral("N"), otros);
    objetos.AsignarValor("OTROS", "PDF_BASE_RETENCIONES_1", QVariant::fromValue(Currency::fromUnits(500000)), otros);
    objetos.AsignarValor("PRESENTADOR", "NIF_PRES", QStringLiteral("B48000000"), presentador);

    Coleccion mac1;
    ASSERT_TRUE(objetos.booObtenerMAC_FIC(declarante, "DECLARANTE", mac1));
    ASSERT_TRUE(objetos.booObtenerMAC_FIC(resumen, "DEC_180", mac1));
    ASSERT_TRUE(objetos.booObtenerMAC_FIC(otros, "OTROS", mac1));
    ASSERT_TRUE(objetos.booObtenerMAC_FIC(presentador, "PRESENTADOR", mac1));
    agregarPartidas(d, "DECLARANTE", declarante, mac1);
    agregarPartidas(d, "OTROS", otros, mac1);
    const QString pdf1 = pdf.strGenerarRegistro("1", mac1);
    ASSERT_EQ(pdf1.size(), 295) << ui->boxTexts().join("\n").toStdString();
    const QMap<QString, QString> esperado1{
        {"TIPO_REG", "1"},          {"MODELO", "180"},          {"EJERCICIO", "2015"},
        {"NIF_PRESENTADOR", "B48000000"}, {"NIF_DECLARANTE", "12345678Z"},
        {"COMPLEMENTARIA", "C"},    {"SUSTITUTIVA", " "},
        {"IMP_RESUMEN_03", "123456.00       "}, {"IMP_RESUMEN_01", "0               "},
        {"SIGNO_BASE", "N"},        {"BASE_RETENCIONES", "000000000500000"},
    };
    for (auto e = esperado1.begin(); e != esperado1.end(); ++e)
        EXPECT_EQ(pdf.strFTO_ExtraerCampo(pdf1, e.key(), "", 0, "1"), e.value()) << e.key().toStdString();

    // Record "2", into fresh PERCEPTOR and OTROS objects.
    const QString dos = registro("2", {{"MODELO_2", "180"},
                                       {"EJERCICIO_2", "2015"},
                                       {"NIF_DECL_2", "12345678Z"},
                                       {"NIF_PERC_PERC", "87654321X"},
                                       {"NOMBRE_PERC", "ETXEBERRIA ZELAIA MIREN"},
                                       {"COD_PROV", "48"},
                                       {"MODALIDAD_PERC", "1"},
                                       {"SIGNO_BASERET_PERC", "N"},
                                       {"BASERET_PERC", "1000000"},
                                       {"PORCRET_PERC", "1950"},
                                       {"RETINGR_PERC", "195000"},
                                       {"EJERDEV", "2014"},
                                       {"SITUACION", "1"},
                                       {"REF_CAT", "1234567AB1234C0001XY"}});
    Coleccion mao2, perceptor, otros2;
    formato.clear();
    ASSERT_TRUE(entrada.booFTO_MAO(dos, mao2, formato));
    EXPECT_EQ(formato, "2");
    ASSERT_TRUE(objetos.booCrearObjeto("PERCEPTOR", perceptor));
    ASSERT_TRUE(objetos.booCrearObjeto("OTROS", otros2));
    moverTextos(objetos, mao2, "PERCEPTOR", perceptor);
    objetos.AsignarValor("OTROS", "PDF_SIGNO_BASE_RET_2", perceptor.item("SIGNO_BASERET_PERC"), otros2);
    objetos.AsignarValor("OTROS", "PDF_BASE_RETENCIONES_2", perceptor.item("BASERETNUM_PERC"), otros2);
    Coleccion mac2;
    ASSERT_TRUE(objetos.booObtenerMAC_FIC(perceptor, "PERCEPTOR", mac2));
    ASSERT_TRUE(objetos.booObtenerMAC_FIC(otros2, "OTROS", mac2));
    agregarPartidas(d, "PERCEPTOR", perceptor, mac2);
    agregarPartidas(d, "OTROS", otros2, mac2);
    const QString pdf2 = pdf.strGenerarRegistro("2", mac2);
    ASSERT_EQ(pdf2.size(), 135) << ui->boxTexts().join("\n").toStdString();
    const QMap<QString, QString> esperado2{
        {"TIPO_REG", "2"},
        {"NIF_DECLARANTE", "12345678Z"},
        {"NIF_PERCEPTOR", "87654321X"},
        {"NIF_REPRESENTANTE", "         "},
        {"COD_PROVINCIA", "48"},
        {"MODALIDAD", "1"},
        {"SIGNO_BASE", "N"},
        {"BASE_RETENCIONES", "0000001000000"},
        {"PORCENTAJE", "01950"},
        {"RETENCIONES", "0000000195000"},
        {"EJERCICIO_DEVENGO", "2014"},
        {"SITUACION", "1"},
        {"REF_CAT", "1234567AB1234C0001XY"},
    };
    for (auto e = esperado2.begin(); e != esperado2.end(); ++e)
        EXPECT_EQ(pdf.strFTO_ExtraerCampo(pdf2, e.key(), "", 0, "2"), e.value()) << e.key().toStdString();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

namespace {

// Every element of an Internet format: named after its property ("VERSION"
// names the format's version digits, so the program version is
// "VERSIONPRG"), typed and sized as its property, its counter a key of the
// header (R0) or of every kind of entry.
void comprobarFormatoXML(Definiciones& d, const objects::clsgestorObjetos& objetos, const Coleccion& cabecera,
                         const QList<const Coleccion*>& entradas)
{
    const QStringList especiales{"VERSION", "FCREAC", "HCREAC"};
    for (const auto& c : d.campos("MI_FORMATO_XML")) {
        SCOPED_TRACE((c.tipoReg + " " + c.nombre).toStdString());
        if (c.contador == 0) {
            EXPECT_TRUE((c.tipoReg == "R0" && especiales.contains(c.nombre)) || (c.tipoReg == "RC" && c.nombre == "HASH"));
            continue;
        }
        EXPECT_EQ(objetos.lngContador(c.objeto, c.propiedad), c.contador);
        EXPECT_EQ(c.nombre, c.propiedad == "VERSION" ? QStringLiteral("VERSIONPRG") : c.propiedad);
        EXPECT_EQ(c.tipoDato, objetos.strTipoMemoria(c.objeto, c.propiedad));
        EXPECT_EQ(c.longitud, objetos.lngNumero(c.objeto, c.propiedad));
        const QString clave = QStringLiteral("K_%1").arg(c.contador);
        if (c.tipoReg == "R0") {
            EXPECT_TRUE(cabecera.contains(clave));
        } else {
            for (const Coleccion* e : entradas) EXPECT_TRUE(e->contains(clave));
        }
    }
}

} // namespace

// The Internet file's elements take their values from keys that every entry
// holds: a presenter entry (the presenter's values under its alternative
// counters, the Internet records) and a declaration entry (presenter,
// declarant and Internet records), each built as the module builds it.
TEST(ObjetosModulo180, InternetElementsFindTheirValuesInEveryEntry)
{
    platform::ScopedRecordingUi ui;
    Definiciones d;
    objects::clsgestorObjetos objetos;
    ASSERT_TRUE(objetos.booCargarGestorObjetos(d.db, "MI_OBJETOS"));
    printservices::clsGestor_XML xml;
    ASSERT_TRUE(xml.booCargarFormato(d.db, "MI_FORMATO_XML"));
    EXPECT_EQ(xml.gruposCargados(), QStringList({"R0", "RC", "RI", "RP"}));

    Coleccion presentador, declarante, resumen, internet;
    ASSERT_TRUE(objetos.booCrearObjeto("PRESENTADOR", presentador));
    ASSERT_TRUE(objetos.booCrearObjeto("DECLARANTE", declarante));
    ASSERT_TRUE(objetos.booCrearObjeto("DEC_180", resumen));
    ASSERT_TRUE(objetos.booCrearObjeto("INTERNET", internet));
    objetos.AsignarValor("PRESENTADOR", "NIF_PRES", QStringLiteral("B48000000"), presentador);
    objetos.AsignarValor("DECLARANTE", "NIF_DECL_1", QStringLiteral("12345678Z"), declarante);
    ASSERT_TRUE(objetos.booAsignarVariablesXML("INTERNET", 1, internet));
    EXPECT_EQ(internet.item("XML_NUM_REGISTRO").toString(), "($0001$NUM_REGISTRO$)");

    Coleccion entradaPresentador, entradaDeclaracion, cabecera;
    ASSERT_TRUE(objetos.booObtenerMAC_IMP(presentador, "PRESENTADOR", entradaPresentador, true, "C"));
    ASSERT_TRUE(objetos.booObtenerMAC_IMP(resumen, "DEC_180", entradaPresentador, false, "C"));
    ASSERT_TRUE(objetos.booObtenerMAC_IMP(internet, "INTERNET", entradaPresentador, false, "C"));
    ASSERT_TRUE(objetos.booObtenerMAC_IMP(internet, "INTERNET", entradaPresentador, true, "C"));
    for (const auto& [valores, objeto] : {std::pair{&presentador, "PRESENTADOR"}, {&declarante, "DECLARANTE"},
                                          {&resumen, "DEC_180"}, {&internet, "INTERNET"}})
        ASSERT_TRUE(objetos.booObtenerMAC_IMP(*valores, objeto, entradaDeclaracion, false, "C")) << objeto;
    for (const auto& [objeto, propiedad] : {std::pair{"DECLARANTE", "MODELO_1"}, {"DECLARANTE", "EJERCICIO_1"},
                                            {"DEC_180", "VERSION"}})
        cabecera.add(QString(), QStringLiteral("K_%1").arg(objetos.lngContador(objeto, propiedad)));
    // The presenter's number stands where the declarant's does.
    const QString nif = QStringLiteral("K_%1").arg(objetos.lngContador("DECLARANTE", "NIF_DECL_1"));
    EXPECT_EQ(entradaPresentador.item(nif).toString(), "B48000000");
    EXPECT_EQ(entradaDeclaracion.item(nif).toString(), "12345678Z");

    comprobarFormatoXML(d, objetos, cabecera, {&entradaPresentador, &entradaDeclaracion});
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

// The form-115 Internet format: the same groups and naming as form 180's;
// an entry is the return's print form (its four objects), the header the
// five values the module hands over.
TEST(ObjetosModulo115, InternetElementsFindTheirValuesInEveryEntry)
{
    platform::ScopedRecordingUi ui;
    Definiciones d(QStringLiteral("MI115/TRV115R16.MDB"));
    objects::clsgestorObjetos objetos;
    ASSERT_TRUE(objetos.booCargarGestorObjetos(d.db, "MI_OBJETOS"));
    printservices::clsGestor_XML xml;
    ASSERT_TRUE(xml.booCargarFormato(d.db, "MI_FORMATO_XML"));
    EXPECT_EQ(xml.gruposCargados(), QStringList({"R0", "RC", "RI", "RP"}));

    Coleccion entrada, cabecera;
    for (const char* objeto : {"DECLARANTE", "DEC115", "OTROS", "XMLIMP"}) {
        Coleccion valores;
        ASSERT_TRUE(objetos.booCrearObjeto(objeto, valores));
        ASSERT_TRUE(objetos.booObtenerMAC_IMP(valores, objeto, entrada, false, "C")) << objeto;
    }
    for (const auto& [objeto, propiedad] : {std::pair{"XMLIMP", "XML_MODELO"}, {"XMLIMP", "XML_EJERCICIO"},
                                            {"XMLIMP", "XML_COD_PERIODO"}, {"XMLIMP", "XML_ORIGEN"},
                                            {"OTROS", "VERSION"}})
        cabecera.add(QString(), QStringLiteral("K_%1").arg(objetos.lngContador(objeto, propiedad)));
    comprobarFormatoXML(d, objetos, cabecera, {&entrada});
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}
