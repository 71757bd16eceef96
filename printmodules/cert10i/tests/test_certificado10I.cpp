// The processing of one certificate in the process: record checks, box
// records, the certificate record and its calculated values, with the run's
// managers loaded from the shipped definition database and the findings
// read back from the error file.

#include "Prueba10I.h"

#include "cert10i/clsDeclaracion10I.h"
#include "cert10i/clsMI10I.h"

#include "common/Currency.h"
#include "objects/clsgestorObjetos.h"
#include "platform/RecordingUi.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"

#include <QFile>
#include <gtest/gtest.h>

using common::Coleccion;
using prueba10i::Ficheros10I;

namespace {

class Certificado10I : public ::testing::Test {
protected:
    void SetUp() override
    {
        f.escribirParametros({{"IDIOMA", idioma}});
        bool aceptado = true;
        ASSERT_TRUE(parametros.booCargarConfiguracion(f.db(), "MI_PARAMETROS"));
        ASSERT_TRUE(parametros.booCargar_FicParametros(f.parametros(), aceptado, false));
        ASSERT_TRUE(objetos.booCargarGestorObjetos(f.db(), "MI_OBJETOS"));
        ASSERT_TRUE(formatos.booFormatos_Cargar(f.db(), "MI_FORMATO_ENTRADA"));
        ASSERT_TRUE(mensajes.booCargarMensajes(f.db(), "MI_MENSAJES"));
        errores.strFicheroErrores(f.errores());
        ASSERT_TRUE(errores.booInicializar(f.db(), "MI_FORMATO_LOG"));
        ASSERT_TRUE(errores.booAbrirFicErrores());
        mi.objProcesadorFicheros = &formatos;
        mi.objGestorObjetos = &objetos;
        mi.objGestorParametros = &parametros;
        mi.objGestorErrores = &errores;
        mi.objGestorMensajes = &mensajes;
        mi.lngNumeroDeclaracionProceso(4);
        mi.strReferencia("REF0000004");
    }
    QList<prueba10i::Hallazgo> hallazgos()
    {
        errores.booCerrarFicErrores();
        return f.hallazgos();
    }
    QString texto(const char* codigo, const char* tipo) { return mensajes.strMensaje(codigo, tipo, "C"); }
    Coleccion nuevo()
    {
        Coleccion col;
        clsDecl().booNuevo(col);
        return col;
    }
    cert10i::clsDeclaracion10I clsDecl()
    {
        cert10i::clsDeclaracion10I d;
        d.objGestorObjetos = &objetos;
        d.objGestorErrores = &errores;
        d.objGestorMensajes = &mensajes;
        d.objGestorParametros = &parametros;
        return d;
    }
    QString valor(const Coleccion& col, const QString& objeto, const QString& propiedad)
    {
        QString v;
        objetos.RecuperarValor(objeto, propiedad, v, *col.item(objeto).value<common::ColeccionPtr>());
        return v;
    }
    void poner(Coleccion& col, const QString& objeto, const QString& propiedad, const QString& v)
    {
        objetos.AsignarValor(objeto, propiedad, v, *col.item(objeto).value<common::ColeccionPtr>());
    }

    QString idioma = "C";
    platform::ScopedRecordingUi ui;
    Ficheros10I f;
    printservices::clsGestorParametros parametros;
    objects::clsgestorObjetos objetos;
    formats::clsProcesadorFicheros formatos;
    printservices::clsGestorMensajes mensajes;
    printservices::ClsGestorErrores errores;
    cert10i::clsMI10I mi;
};

TEST_F(Certificado10I, RecordConditionsNameWhatIsMissingOrRepeated)
{
    const QStringList bueno = f.certificado();
    QStringList sinR05 = bueno;
    sinR05.removeAt(2);
    QStringList dosR05 = bueno;
    dosR05.insert(3, bueno.at(2));
    QStringList sinR01 = bueno.mid(1);
    EXPECT_TRUE(mi.booComprobarCondicionesRegistros(bueno));
    EXPECT_FALSE(mi.booComprobarCondicionesRegistros(sinR05));
    EXPECT_FALSE(mi.booComprobarCondicionesRegistros(dosR05));
    EXPECT_FALSE(mi.booComprobarCondicionesRegistros(sinR01));
    const QString t148 = texto("148", "GRV") + ". ";
    const auto h = hallazgos();
    ASSERT_EQ(h.size(), 3);
    for (const auto& x : h) {
        EXPECT_EQ(x.codigo, "148");
        EXPECT_EQ(x.numero, 4);
        EXPECT_EQ(x.referencia, "REF0000004");
    }
    EXPECT_EQ(h[0].descripcion, t148 + texto("147", "GRV"));
    EXPECT_EQ(h[1].descripcion, t148 + texto("147", "GRV"));
    EXPECT_EQ(h[2].descripcion, t148 + texto("051", "GRV"));
}

TEST_F(Certificado10I, BoxRecordsLoadWithTheirChecks)
{
    struct Caso {
        const char* nombre;
        QString caja;
        bool correcto;
        QStringList hallazgos; // code: description
    };
    const QString p00im15 = f.caja("P00IM", 121, {"+", qint32(100)}).chopped(1);
    const QString p00fe9 = f.caja("P00FE", 125, {"01012015"}).chopped(1);
    const QList<Caso> casos = {
        {"P00IM of 15", p00im15, false, {"186: " + texto("186", "GRV") + " 00121 (P00IM-16)"}},
        {"P00FE of 9", p00fe9, true, {"187: " + texto("187", "AVI") + " 00125 (P00FE-10)"}},
        {"unknown box", f.caja("P00TX", 199, {"X"}), false,
         {"158: " + texto("148", "GRV") + ". " + texto("158", "GRV") + " 199"}},
        {"type of box 121", f.caja("P00TX", 121, {"1"}), false,
         {"148: " + texto("148", "GRV") + ". " + texto("161", "GRV") + " 121 P00TX"}},
        {"R03 and RA3 carry no rule", f.registro("R01").replace(0, 3, "R03"), true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Coleccion col = nuevo();
        QStringList registros = {c.caja};
        if (QString(c.nombre).startsWith("R03")) registros << QString(c.caja).replace(0, 3, "RA3");
        EXPECT_EQ(mi.booCargarRegistrosDeclaracion(registros, col), c.correcto);
        EXPECT_TRUE(registros.isEmpty() || !c.correcto);
    }
    QStringList obtenidos;
    for (const auto& h : hallazgos()) obtenidos << h.codigo + ": " + h.descripcion;
    QStringList esperados;
    for (const Caso& c : casos) esperados += c.hallazgos;
    EXPECT_EQ(obtenidos, esperados);
}

TEST_F(Certificado10I, BoxValuesReachTheObjectsWithTheDecimalPoint)
{
    Coleccion col = nuevo();
    QStringList registros = f.certificado();
    ASSERT_TRUE(mi.booCargarRegistrosDeclaracion(registros, col));
    common::Currency importe;
    objetos.RecuperarValor("DEC10I", "IMPORTE", importe, *col.item("DEC10I").value<common::ColeccionPtr>());
    EXPECT_EQ(importe, common::Currency::fromUnits(1000));
    EXPECT_EQ(valor(col, "PERCEPTOR", "NIF").trimmed(), "12345678Z");
    EXPECT_EQ(valor(col, "PAGADOR", "NIF").trimmed(), "B95000006");
    EXPECT_EQ(valor(col, "DEC10I", "LOCALIDAD").trimmed(), "BILBAO");
    EXPECT_TRUE(hallazgos().isEmpty());
}

TEST_F(Certificado10I, NewCertificateStopsAtAnUndefinedObject)
{
    Coleccion col = nuevo();
    EXPECT_EQ(col.count(), 4);
    QStringList claves;
    for (const auto& e : col) claves << e.key;
    EXPECT_EQ(claves, QStringList({"DEC10I", "PERCEPTOR", "PAGADOR", "OTROS"}));

    // Definitions without PAGADOR: the objects before it stay, OTROS is not tried.
    testsupport::TempDir dir;
    const QString copia = dir.file("SIN_PAGADOR.MDB");
    ASSERT_TRUE(QFile::copy(prueba10i::rutaDefinicion10I(), copia));
    QFile(copia).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    {
        platform::sql::Database db;
        ASSERT_TRUE(db.open(copia, platform::sql::OpenMode::Shared));
        ASSERT_TRUE(db.exec("DELETE FROM MI_OBJETOS WHERE OBJETO = 'PAGADOR'"));
        db.close();
    }
    platform::sql::Database db;
    ASSERT_TRUE(db.open(copia, platform::sql::OpenMode::ReadOnly));
    objects::clsgestorObjetos sinPagador;
    ASSERT_TRUE(sinPagador.booCargarGestorObjetos(db, "MI_OBJETOS"));
    cert10i::clsDeclaracion10I d;
    d.objGestorObjetos = &sinPagador;
    Coleccion parcial;
    EXPECT_FALSE(d.booNuevo(parcial));
    QStringList parciales;
    for (const auto& e : parcial) parciales << e.key;
    EXPECT_EQ(parciales, QStringList({"DEC10I", "PERCEPTOR"}));
}

TEST_F(Certificado10I, CalculatedValues)
{
    struct Caso {
        QString localidad, dia, mes, anyo, idioma, inicio, fin;
        QString fecha, idiomaFinal, inicioFinal, finFinal;
    };
    const QList<Caso> casos = {
        {"BILBAO", "15", "ENERO", "2016", "E", "01012015", "31/12/2015", "BILBAO, 15 ENERO 2016", "E", "01/01/2015",
         "31/12/2015"},
        {"", "", "", "", "c", "1-3-2015", "", "", "C", "01/03/2015", ""},
        {"  ", " ", "", "", "X", "32/01/2015", "", "", "C", "32/01/2015", ""},
        {"", "15", "ENERO", "2016", "", "", "31122015", ", 15 ENERO 2016", "C", "", "31/12/2015"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.localidad + "|" + c.idioma + "|" + c.inicio).toStdString());
        Coleccion col = nuevo();
        poner(col, "DEC10I", "LOCALIDAD", c.localidad);
        poner(col, "DEC10I", "DIA", c.dia);
        poner(col, "DEC10I", "MES", c.mes);
        poner(col, "DEC10I", "ANYO", c.anyo);
        poner(col, "DEC10I", "IDIOMA", c.idioma);
        poner(col, "DEC10I", "FEC_INI", c.inicio);
        poner(col, "DEC10I", "FEC_FIN", c.fin);
        ASSERT_TRUE(mi.booObtenerValoresCalculados(col, true));
        EXPECT_EQ(valor(col, "OTROS", "IMP_FECHA"), c.fecha);
        EXPECT_EQ(valor(col, "DEC10I", "IDIOMA"), c.idiomaFinal);
        EXPECT_EQ(valor(col, "DEC10I", "FEC_INI"), c.inicioFinal);
        EXPECT_EQ(valor(col, "DEC10I", "FEC_FIN"), c.finFinal);
        EXPECT_TRUE(valor(col, "OTROS", "IMP_VERSION").endsWith("-2008")) << valor(col, "OTROS", "IMP_VERSION").toStdString();
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

class CertificadoEnEuskera : public Certificado10I {
protected:
    CertificadoEnEuskera() { idioma = "E"; }
};

TEST_F(CertificadoEnEuskera, PrintValuesAreAlwaysInSpanishForm)
{
    Coleccion col = nuevo();
    objetos.AsignarValor("DEC10I", "IMPORTE", common::Currency::fromUnits(1234),
                         *col.item("DEC10I").value<common::ColeccionPtr>());
    Coleccion mac;
    mac.add(QString("viejo"), "K_1");
    ASSERT_TRUE(clsDecl().booObtenerMAC_IMP(col, mac));
    EXPECT_FALSE((mac.find("K_1") != nullptr));
    ASSERT_TRUE((mac.find("K_803") != nullptr));
    Coleccion enC;
    objetos.booObtenerMAC_IMP(*col.item("DEC10I").value<common::ColeccionPtr>(), "DEC10I", enC, false, "C");
    EXPECT_EQ(mac.item("K_803").toString(), enC.item("K_803").toString());
    EXPECT_FALSE((mac.find("K_0") != nullptr));
}

} // namespace
