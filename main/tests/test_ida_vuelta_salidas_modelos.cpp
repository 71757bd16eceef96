// Each model's presentation from the main program to the real print module
// and back, as a user runs it: the form-180 and form-115 Internet files
// with their summary sheets, the stamps and direct-debit marks the main
// program stores after a good run, and the 10-I batch whose PDF is read
// back word by word against the boxes of the certificate page.

#include "test_ida_vuelta_salidas.h"

#include "SustitutosModulo.h"

#include "../../printmodules/shared/tests/PaginasPdf.h"

#include "platform/TextCodec.h"
#include "submission/F_AVISOFORMAPAGO.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace idavuelta {
namespace {

class ModelosIdaVuelta : public EntornoSalidas {
protected:
    QString sello(const QString& tabla, const QString& columna, const QString& donde, const QVariantList& valores)
    {
        return valor(QStringLiteral("SELECT COALESCE(%1, '') FROM %2 WHERE %3").arg(columna, tabla, donde), valores)
            .toString();
    }
    QString destino180(const QString& nif) { return sello("DECLARANTE", "DESTINO", "NIF = ?", {nif}); }
    QString fecha180(const QString& nif) { return sello("DECLARANTE", "FECHA", "NIF = ?", {nif}); }
    QString marca115(int contador, const char* columna)
    {
        return sello("DECLARACION_115", QString::fromLatin1(columna), "CONTADOR = ?", {contador});
    }
    static QString textoPdf(const QString& pdf)
    {
        return paginaspdf::ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    }
};

// An individual and a collective form-180 Internet presentation: the file
// and the sheet pass the outside checks (zip, XML parsers, seal, fields,
// the sheet's file name and size), the sheet shows the holder and the
// totals, and only the presented declarants are stamped "I".
TEST_F(ModelosIdaVuelta, Internet180IndividualYColectiva)
{
    datos180();
    const QString tercero = QStringLiteral("B48000038");
    const common::ColeccionPtr c = nuevoDeclarante(ctx, tercero, QStringLiteral("ZELVORA ETXEBIZITZAK SL"), {});
    resumenAceptado(ctx, c);
    nuevoPerceptor(ctx, c, QStringLiteral("55555555K"), QStringLiteral("ARRIAGA LANDA MIREN"), 800);

    const Resultado una = ejecutar(kInternet180, conValores({kDeclarantes180[0], "ZELVORA ASESORES SL"}),
                                   {kDeclarantes180[0]}, QStringLiteral("individual"));
    ASSERT_TRUE(una.booCorrecto);
    EXPECT_EQ(destino180(kDeclarantes180[0]), "I");
    EXPECT_FALSE(fecha180(kDeclarantes180[0]).isEmpty());
    EXPECT_EQ(destino180(kDeclarantes180[1]), "") << "not presented, not stamped";
    QString hoja = textoPdf(una.strPDF).simplified();
    EXPECT_TRUE(hoja.contains("Individual")) << hoja.toStdString();
    EXPECT_TRUE(hoja.contains(" 1 3 ")) << "one declaration, three recipients: " << hoja.toStdString();
    // The registry number is the filing service's to give: no raw reference.
    EXPECT_FALSE(hoja.contains("NUM_REGISTRO")) << hoja.toStdString();

    const Resultado tres = ejecutar(kInternet180, conValores({"12345678Z", "GARCIA LOPEZ JUAN"}),
                                    {kDeclarantes180[0], kDeclarantes180[1], tercero}, QStringLiteral("colectiva"));
    ASSERT_TRUE(tres.booCorrecto);
    for (const QString& nif : {kDeclarantes180[0], kDeclarantes180[1], tercero}) EXPECT_EQ(destino180(nif), "I") << nif.toStdString();
    hoja = textoPdf(tres.strPDF).simplified();
    EXPECT_TRUE(hoja.contains("Colectiva")) << hoja.toStdString();
    EXPECT_TRUE(hoja.contains(" 3 6 ")) << "three declarations, six recipients: " << hoja.toStdString();
    comprobar();
}

// Form-115 Internet runs: one return paid by direct debit (through the
// payment-form notice) and three returns of different declarants. Each
// return is stamped "I" with its direct-debit flag; the sheet lists the
// three declarants. A return of another period is refused by the main
// program before any module starts.
TEST_F(ModelosIdaVuelta, Internet115UnaDomiciliadaYTresDeclarantes)
{
    datos115();
    const common::ColeccionPtr c = nuevoDeclarante(ctx, QStringLiteral("B48000038"), QStringLiteral("ZELVORA LOKALAK SL"), {});
    nuevaDeclaracion115(ctx, c, 38);  // CONTADOR 4
    int avisos = 0;
    pres->fnMostrarAviso = [&](submission::F_AVISOFORMAPAGO& f, QWidget*) {
        ++avisos;
        f.Cmd(0)->click();
    };

    const Resultado una = ejecutar(kInternet115, {}, {QStringLiteral("B48000004/1")}, QStringLiteral("domiciliada"));
    ASSERT_TRUE(una.booCorrecto);
    // The one return's sheet names its period whole.
    const QString hoja = textoPdf(una.strPDF).simplified();
    EXPECT_TRUE(hoja.contains("Periodo Resultado")) << hoja.toStdString();
    EXPECT_TRUE(hoja.contains("Primer trimestre")) << hoja.toStdString();
    EXPECT_EQ(avisos, 1) << "the payment-form notice of one return";
    EXPECT_EQ(marca115(1, "DESTINO"), "I");
    EXPECT_EQ(marca115(1, "DOMICILIACION"), "S");
    EXPECT_EQ(marca115(2, "DESTINO"), "");

    const Resultado tres = ejecutar(kInternet115, conValores({"B48000004", "B48000012", "B48000038"}),
                                    {QStringLiteral("B48000004/2"), QStringLiteral("B48000012/3"),
                                     QStringLiteral("B48000038/4")},
                                    QStringLiteral("tres"));
    ASSERT_TRUE(tres.booCorrecto);
    EXPECT_EQ(marca115(2, "DESTINO") + marca115(3, "DESTINO") + marca115(4, "DESTINO"), "III");
    EXPECT_EQ(marca115(2, "DOMICILIACION") + marca115(3, "DOMICILIACION") + marca115(4, "DOMICILIACION"), "SNN")
        << "the first declarant's account; the others pay by letter";
    comprobar();

    // Another period in the same file: refused, nothing started or marked.
    const common::ColeccionPtr d = nuevoDeclarante(ctx, QStringLiteral("B48000046"), QStringLiteral("ZELVORA BULEGOAK SL"), {});
    nuevaDeclaracion115(ctx, d, 20, QStringLiteral("2T"));  // CONTADOR 5
    sql("UPDATE DECLARACION_115 SET DESTINO = NULL, FECHA = NULL");
    envolver(Modelo::M115, QStringLiteral("touch \"$MARCA\"\nexec \"$REAL\" \"$PAR\""));
    const Resultado mezcla = presentar(kInternet115, {QStringLiteral("B48000004/1"), QStringLiteral("B48000012/3"),
                                                      QStringLiteral("B48000038/4"), QStringLiteral("B48000046/5")});
    EXPECT_FALSE(mezcla.booCorrecto);
    EXPECT_FALSE(QFileInfo::exists(marca())) << "the module was not started";
    EXPECT_EQ(valor("SELECT COUNT(*) FROM DECLARACION_115 WHERE COALESCE(DESTINO, '') <> ''").toInt(), 0);
    EXPECT_FALSE(mezcla.cajas.isEmpty()) << "the user is told why";
}

// The recipient list's 10-I batch of three certificates, the second
// rejected by the main program's rules: the module prints one page per
// copy of each good certificate, and every value lies in its box as the
// data file gives it.
TEST_F(ModelosIdaVuelta, Lote10IConUnCertificadoRechazado)
{
    datos10I();
    // A rate of 7% is refused by the recipient rules.
    sql("UPDATE PERCEPTOR SET PORCRET = 7 WHERE NIFPERC = '11111111H'");
    opciones.strCopias = QStringLiteral("2");
    const Resultado r = ejecutar(via("10I_lote"), conValores({"ETXEBARRIA URIARTE MIKEL", "ZUBIZARRETA LASA JON"}));
    ASSERT_TRUE(r.booCorrecto) << r.strTextoCajas().toStdString();
    EXPECT_TRUE(r.ventanas.contains("arbol")) << "the rejected certificate's findings are shown";
    comprobar();

    QString datos;
    ASSERT_TRUE(platform::readTextFile(r.strDatos, datos));
    EXPECT_EQ(datos.count(QStringLiteral("\nR05")), 2) << "the rejected certificate is not in the data file";
    EXPECT_FALSE(datos.contains(QStringLiteral("P00FE"))) << datos.toStdString();
    ASSERT_EQ(paginaspdf::paginas(r.strPDF), 4) << "two copies of each of the two good certificates";
    const auto cajas = paginaspdf::cajas(prog.file(QStringLiteral("M10I/_WMF/10I01C.SVG")));
    const auto paginas = paginaspdf::palabras(r.strPDF);
    ASSERT_EQ(paginas.size(), 4);
    // The words of a box below its caption band (4 mm).
    auto enCaja = [&](const QList<paginaspdf::Palabra>& pagina, const char* contador) {
        QRectF caja = cajas.value(QString::fromLatin1(contador));
        caja.setTop(caja.top() + 4.0 * 72.0 / 25.4);
        return paginaspdf::textoEnCaja(pagina, caja);
    };
    struct Esperado {
        const char *nif, *nombre, *importe, *retencion;
    } esperados[] = {{"87654321X", "ETXEBARRIA URIARTE MIKEL", "1.000,00", "200,00"},
                     {"22222222J", "ZUBIZARRETA LASA JON", "600,00", "120,00"}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        const Esperado& e = esperados[i / 2];
        const auto& pagina = paginas[i];
        EXPECT_EQ(enCaja(pagina, "301"), kDeclarante10I);
        EXPECT_EQ(enCaja(pagina, "302"), "ZELVORA ERRENTAK SL");
        EXPECT_EQ(enCaja(pagina, "501"), e.nif);
        EXPECT_EQ(enCaja(pagina, "502"), e.nombre);
        EXPECT_EQ(enCaja(pagina, "801"), "2015");
        // No certificate was stored with its own dates: the data file
        // carries none, and the dates' boxes stay empty.
        EXPECT_EQ(enCaja(pagina, "807"), "");
        EXPECT_EQ(enCaja(pagina, "808"), "");
        EXPECT_EQ(enCaja(pagina, "803"), e.importe);
        EXPECT_EQ(enCaja(pagina, "804"), e.retencion);
        for (const auto& p : pagina) EXPECT_NE(p.texto, "11111111H") << "the rejected certificate has no page";
    }
}

// A certificate whose box record the module refuses (cut short on its way
// to the module): its serious finding in the error file, no page for it,
// the others printed, and the main program reports the run as failed.
TEST_F(ModelosIdaVuelta, Lote10IConUnaCasillaQueElModuloRechaza)
{
    datos10I();
    opciones.strCopias = QStringLiteral("1");
    envolver(Modelo::M10I, "DAT=" + sustitutos::valor("FICHERODATOS", "\"$PAR\"") + QStringLiteral(R"(
python3 - "$DAT" <<'PY'
import sys
lineas = open(sys.argv[1], 'rb').read().split(b'\r\n')
casillas = [i for i, l in enumerate(lineas) if l.startswith(b'P00IM00121')]
lineas[casillas[1]] = lineas[casillas[1]][:-1]
open(sys.argv[1], 'wb').write(b'\r\n'.join(lineas))
PY
exec "$REAL" "$PAR")"));
    opciones.strPDF = dir.file(QStringLiteral("salida/casilla.PDF"));
    const Resultado r = presentar(via("10I_lote"));
    EXPECT_FALSE(r.booCorrecto);
    EXPECT_FALSE(r.cajas.isEmpty()) << "the user is told the run failed";
    QString errores;
    ASSERT_TRUE(platform::readTextFile(r.strErrores, errores));
    EXPECT_TRUE(errores.contains(QStringLiteral("GRV"))) << errores.toStdString();
    ASSERT_EQ(paginaspdf::paginas(r.strPDF), 2) << "the first and third certificates, one copy each";
    const QString texto = textoPdf(r.strPDF);
    EXPECT_TRUE(texto.contains("87654321X"));
    EXPECT_TRUE(texto.contains("22222222J"));
    EXPECT_FALSE(texto.contains("11111111H"));
}

} // namespace
} // namespace idavuelta
