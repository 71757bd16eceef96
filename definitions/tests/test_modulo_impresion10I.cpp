// The 10-I print module's own definition rows, read the way the module reads
// them: its parameters over a parameter file written like the main
// program's, its objects against the record layouts the main program writes,
// and its messages in both languages.

#include "DefinicionesModulo.h"

#include "printservices/Impresoras.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

class ModuloImpresion10I : public DefinicionesModulo {
protected:
    ModuloImpresion10I() : DefinicionesModulo(QStringLiteral("TRV10IR15.MDB")) {}
};

TEST_F(ModuloImpresion10I, ParametersReadEveryKeyTheMainProgramWrites)
{
    printservices::ImpresorasDePrueba impresoras({"LASER-1"}, "LASER-1");
    const QList<QPair<QString, QString>> claves = {
        {"FICHERODATOS", "/tmp/ZKQ1.TMP"}, {"FICHEROERRORES", "/tmp/ZKQ2.TMP"}, {"COPIASINTERESADO", "2"},
        {"COPIASADMINISTRACION", "0"},     {"IMPRESORA", "LASER-1"},            {"ZKQ", "S"},
        {"IDIOMA", "E"},                   {"PREVISUALIZAR", "S"},              {"FicheroPDF", "/tmp/C.PDF"},
        {"AbrirPDF", "N"},
    };
    const QMap<QString, QString> esperado = {
        {"F_DATOS", "/tmp/ZKQ1.TMP"}, {"F_ERRORES", "/tmp/ZKQ2.TMP"}, {"COP_INT", "2"},
        {"COP_ADM", "0"},             {"IMPRESORA", "LASER-1"},       {"IDIOMA", "E"},
        {"PREVISUALIZAR", "S"},       {"F_PDF", "/tmp/C.PDF"},        {"TIPO_CARACTERES", "ANSI"},
        {"SOLO_UN_DOC", "N"},
    };
    printservices::clsGestorParametros g;
    comprobarParametros(g, dir.file("M10I.INI"), claves, esperado, {"TIPO_CARACTERES", "SOLO_UN_DOC"});
    EXPECT_TRUE(g.BooZkq());
    EXPECT_FALSE(g.BooAbrirPDF());
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

TEST_F(ModuloImpresion10I, ObjectsCarryTheCountersAndBoxesOfTheRecordLayouts)
{
    objects::clsgestorObjetos objetos;
    const QSet<int> contadores = comprobarContadores(objetos, {"DEC10I", "PERCEPTOR", "PAGADOR", "OTROS"});
    // The memory types the certificate's record and its calculated values read.
    const QMap<QString, QString> tipos = {
        {"DEC10I.EJERCICIO", "LNG"}, {"DEC10I.PERIODO", "STR"},   {"DEC10I.MODELO", "STR"},   {"DEC10I.IDIOMA", "STR"},
        {"DEC10I.RETENCION", "CUR"}, {"DEC10I.IMPORTE", "CUR"},   {"DEC10I.INGRESOS", "CUR"}, {"DEC10I.VALORACION", "CUR"},
        {"DEC10I.FEC_INI", "STR"},   {"DEC10I.FEC_FIN", "STR"},   {"DEC10I.DIA", "STR"},      {"DEC10I.MES", "STR"},
        {"DEC10I.ANYO", "STR"},      {"DEC10I.LOCALIDAD", "STR"}, {"PERCEPTOR.NIF", "STR"},   {"PERCEPTOR.NOMBRE", "STR"},
        {"PAGADOR.NIF", "STR"},      {"PAGADOR.NOMBRE", "STR"},   {"OTROS.IMP_VERSION", "STR"}, {"OTROS.IMP_FECHA", "STR"},
    };
    for (auto it = tipos.begin(); it != tipos.end(); ++it) {
        const QStringList p = it.key().split('.');
        EXPECT_EQ(objetos.strTipoMemoria(p[0], p[1]), it.value()) << it.key().toStdString();
    }
    // Every counted header field loads into a property, except the R05
    // amounts and dates, which come with their box records.
    for (const QVariantList& f : filas("SELECT TIPO_REG, NOMBRE, CONTADOR FROM MI_FORMATO_ENTRADA WHERE TIPO_REG LIKE 'R%' "
                                       "AND CONTADOR NOT IN ('0', '') AND OBJETO IS NULL")) {
        EXPECT_EQ(f[0].toString(), "R05") << f[1].toString().toStdString();
        EXPECT_TRUE(contadores.contains(f[2].toInt())) << f[1].toString().toStdString();
    }
    // The box numbers the main program writes, with their record types.
    const QMap<int, QString> cajas = {{101, "P00TX"}, {102, "P00TX"}, {111, "P00TX"}, {112, "P00TX"},
                                      {121, "P00IM"}, {122, "P00IM"}, {123, "P00IM"}, {124, "P00IM"},
                                      {125, "P00FE"}, {126, "P00FE"}};
    for (auto it = cajas.begin(); it != cajas.end(); ++it) {
        QString objeto, propiedad;
        ASSERT_TRUE(objetos.booObtenerObjetoyPropiedadPorPartida(it.key(), objeto, propiedad)) << it.key();
        EXPECT_EQ(objetos.strTipoExterno(objeto, propiedad), it.value()) << it.key();
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

TEST_F(ModuloImpresion10I, EveryMessageOfTheModuleIsInBothLanguages)
{
    const QStringList codigos = {
        "MEN/094", "MEN/098", "MEN/099", "MEN/102", "MEN/103", "MEN/111", "MEN/112", "MEN/114", "MEN/115", "MEN/116",
        "MEN/117", "MEN/118", "MEN/144", "MEN/146", "MEN/155", "MEN/500", "MEN/534", "MEN/830", "GRV/820", "GRV/050",
        "GRV/051", "GRV/850", "GRV/147", "GRV/148", "GRV/157", "GRV/158", "GRV/159", "GRV/161", "GRV/186", "AVI/187",
        "GRV/099", "GRV/740", "GRV/870", "GRV/810", "GRV/640", "GRV/610", "GRV/012", "GRV/013", "GRV/720", "GRV/725",
        "GRV/730", "AVI/770", "GRV/890", "GRV/900", "GRV/910", "GRV/920", "GRV/930", "GRV/940", "GRV/950", "GRV/960",
        "AVI/760", "AVI/750",
    };
    QMap<QString, QVariantList> porClave;
    for (const QVariantList& f : filas("SELECT TIPO, CODIGO, DES_CAS, DES_EUS FROM MI_MENSAJES"))
        porClave[f[0].toString() + "/" + f[1].toString()] = f;
    for (const QString& c : codigos) {
        ASSERT_TRUE(porClave.contains(c)) << c.toStdString();
        EXPECT_FALSE(porClave[c][2].toString().trimmed().isEmpty()) << c.toStdString();
        EXPECT_FALSE(porClave[c][3].toString().trimmed().isEmpty()) << c.toStdString();
    }
}
