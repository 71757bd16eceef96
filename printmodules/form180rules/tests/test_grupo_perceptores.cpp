// A small run over recipient records of a data file, in the recipient group's
// order, writing a real error file: the findings land in it as expected, and
// after the rules each record holds signed units that the totals add up.

#include "PresentacionPrueba.h"

#include "common/FCC.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/TestFolders.h"
#include "printservices/ClsGestorErrores.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace prueba;
using common::Coleccion;
using common::Currency;

namespace {

// The findings also go to the run's error file.
class PresentacionConFichero : public PresentacionPrueba {
public:
    printservices::ClsGestorErrores errores;
    // Keeps the finding in memory through the base class, then answers with the result of the file
    // write. The rules and AnotarFicheroErrores both arrive here by virtual call.
    bool booActualizarFicheroErrores(int32_t n, const QString& c, const QString& t, const QString& d,
                                     const QString& r) override
    {
        PresentacionPrueba::booActualizarFicheroErrores(n, c, t, d, r);
        return errores.booActualizarFicheroErrores(n, c, t, d, r);
    }
};

} // namespace

// Takes each record from text to typed values, through the checks and into the totals, then
// compares the error file line by line. The rules' outcome decides whether a record's amounts are
// worked out at all.
TEST(GrupoPerceptores, RecordsOfADataFileGiveTheirErrorFileAndTotals)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    PresentacionConFichero p;
    p.errores.strFicheroErrores(dir.file("ERR.TXT"));
    // The file's name and line format are set before it is opened for writing.
    ASSERT_TRUE(p.errores.booInicializar(p.db, "MI_FORMATO_LOG"));
    ASSERT_TRUE(p.errores.booAbrirFicErrores());
    formats::clsProcesadorFicheros entrada;
    ASSERT_TRUE(entrada.booFormatos_Cargar(p.db, "MI_FORMATO_ENTRADA"));

    // Builds one record line of type "2": a valid recipient's fields, replaced or extended by the
    // given changes, are placed one at a time into a record of default values.
    auto registro = [&](std::initializer_list<std::pair<const char*, const char*>> cambios) {
        QMap<QString, QString> campos{{"MODELO_2", "180"},    {"EJERCICIO_2", "2015"},
                                      {"NIF_DECL_2", "B12345674"}, {"NIF_PERC_PERC", "12345678Z"},
                                      {"NOMBRE_PERC", "ETXEBARRIA URIARTE MIKEL"}, {"COD_PROV", "48"},
                                      {"MODALIDAD_PERC", "1"}, {"SITUACION", "1"},
                                      {"REF_CAT", "1234567AB1234C0001XY"}, {"TIPO_VIA", "CALLE"},
                                      {"NOMBRE_VIA", "MAYOR"}, {"MUNICIPIO", "MADRID"},
                                      {"COD_MUN", "28079"},   {"COD_PROVINCIA", "28"}, {"CP", "28001"}};
        for (const auto& [campo, valor] : cambios) campos.insert(campo, valor);
        QString r = entrada.strGenerarRegistroValDefecto("2");
        for (auto c = campos.begin(); c != campos.end(); ++c) {
            QString formato = "2", mensaje;
            EXPECT_TRUE(entrada.booFTO_AsignarValor(r, c.value(), c.key(), "", 0, formato, false, mensaje))
                << c.key().toStdString();
        }
        return r;
    };
    // Amounts are in hundredths. The first three bases are 100, 250.50 and -50, which add up to
    // 300.50; the fourth adds 10. Withholdings are 20, 48.85, 0 and 2.10, where 48.85 is 19.5 % of
    // 250.50 rounded to cents.
    const QStringList fichero{
        registro({{"BASERET_PERC", "10000"}, {"PORCRET_PERC", "2000"}, {"RETINGR_PERC", "2000"}}),
        registro({{"BASERET_PERC", "25050"}, {"PORCRET_PERC", "1950"}, {"RETINGR_PERC", "4885"}, {"EJERDEV", "2015"}}),
        registro({{"SIGNO_BASERET_PERC", "N"}, {"BASERET_PERC", "5000"}, {"EJERDEV", "2014"}}),
        // A rate of another year: the amounts still count.
        registro({{"BASERET_PERC", "1000"}, {"PORCRET_PERC", "2100"}, {"RETINGR_PERC", "210"}}),
        // A person's name of two words and no leased property: its amounts
        // are not worked out.
        registro({{"NOMBRE_PERC", "ETXEBARRIA MIKEL"}, {"SITUACION", "0"}, {"BASERET_PERC", "99999"}}),
    };

    Currency curBaseRIC, curRETIC;
    p.reglas.lngNumeroDeclaracionProceso = 1;
    p.reglas.strReferencia = "1800000000001";
    for (const QString& linea : fichero) {
        p.lngNumRegDeclaracion += 1;
        Coleccion mao;
        QString formato;
        ASSERT_TRUE(entrada.booFTO_MAO(linea, mao, formato));
        // The record's texts into a fresh recipient, by memory type.
        Coleccion col = p.valores({{"PERCEPTOR", {}}});
        // Refers to the record that col holds, not to a copy, so values assigned here reach the
        // rules through col, and what the rules store back can be read here.
        auto& perceptor = *col.item("PERCEPTOR").value<common::ColeccionPtr>();
        for (const auto& e : *mao.item("PERCEPTOR").value<common::ColeccionPtr>()) {
            const QString tipo = p.objetos.strTipoMemoria("PERCEPTOR", e.key);
            const QString t = e.value.toString();
            // The definition's memory type picks the conversion; a type other than CUR or LNG is
            // kept as text.
            QVariant v = tipo == "CUR"   ? QVariant::fromValue(FCC::curConvFIC_MEM(t, 2))
                         : tipo == "LNG" ? QVariant(qint32(FCC::lngConvFIC_MEM(t)))
                                         : QVariant(FCC::strConvFIC_MEM(t));
            p.objetos.AsignarValor("PERCEPTOR", e.key, v, perceptor);
        }
        const QString nif = perceptor.item("NIF_PERC_PERC").toString();
        // Renewed for each record, because the rules append it to the recipient's findings.
        p.reglas.strNifPerceptor = "  NIF: " + nif;
        // Works on the record's original texts in mao, not on the converted values.
        bool ok = p.reglas.booValidarTopesImportes(mao, "PERCEPTOR", "2", nif);
        // The call stands to the left of "&& ok" so that it runs even after an earlier check has
        // failed; the other way round, later findings of the record would be lost.
        ok = p.reglas.booValidarDatosObligatorios(p.objetos, perceptor, "PERCEPTOR", p.reglas.strReferencia, "2") && ok;
        ok = p.reglas.booValidarEjercicio(2015, col, "PERCEPTOR", "2") && ok;
        ok = p.reglas.booValidarDatosPerceptor(col, "2") && ok;
        // The fifth record stops here, so its base of 999.99 stays out of the totals.
        if (!ok) continue;
        Currency base;
        // Comes before the other amount rules and the sums: it leaves the amounts in units, and
        // RETINGR_PERC is added to the total from the record afterwards.
        p.reglas.booValidarImportes(col, base);
        p.reglas.booValidarModalidad(col);
        p.reglas.booValidarBaseRetenciones(col);
        p.reglas.booValidarPorcRetencion(col);
        p.reglas.booValidarRetencEIngr(col);
        p.reglas.booValidarEjDevengo(col);
        curBaseRIC += base;
        curRETIC += perceptor.item("RETINGR_PERC").value<Currency>();
    }
    EXPECT_EQ(curBaseRIC, C("300.5") + C("10"));
    EXPECT_EQ(curRETIC, C("20") + C("48.85") + C("2.1"));
    // Closed before it is read back, so that the whole content is on disk.
    ASSERT_TRUE(p.errores.booCerrarFicErrores());

    QFile f(dir.file("ERR.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromLatin1(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    // The writer continues a description longer than its field on a line of
    // its own.
    const QStringList esperadas{
        "0000001 1800000000001 858 GRV   Porcentaje de retención incorrecto para el ejercicio (19,5 o 20)  NIF: 12345678Z",
        "0000001 1800000000001 012 GRV   El nombre de la persona física debe contener al menos el primer apellido, el "
        "segundo apellido y el",
        "0000001 1800000000001 000 ----- nombre  NIF: 12345678Z",
        "0000001 1800000000001 095 GRV   Falta un dato obligatorio: SITUACION INMUEBLE",
    };
    // Stops the test on a different count, since the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(lineas.size(), esperadas.size()) << lineas.join("\n").toStdString();
    for (int i = 0; i < lineas.size(); ++i) EXPECT_EQ(lineas[i].trimmed(), esperadas[i]) << i;
    EXPECT_TRUE(ui->boxes().isEmpty());
}
