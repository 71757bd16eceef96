// The output options of a form-180 presentation: settings given to the
// dialog, values read back, the signing date split into its parts.

#include "test_presentacion_entorno.h"

#include "platform/Regional.h"
#include "submission/F_IMPRESORA.h"

namespace {

using common::Coleccion;

// Tests how the presentation object prepares its output dialog and turns the answers into options,
// with a callback in place of the screen. DialogoOpciones::responder stores that callback in
// pres->fnMostrarImpresora, so a test calls it before the option method it checks. When the method
// shows the dialog, the callback records the settings it finds, types the given values and accepts
// or cancels. The test then compares the recorded settings and the options handed back. One dlg
// serves all the calls of a test, and the recorded fields keep the last showing.
class OpcionesPresentacion : public EntornoPresentacion {};

TEST_F(OpcionesPresentacion, FechaDeFirmaPorPartes)
{
    // The split must not depend on the regional decimal separator, so the same dates run under a
    // comma and a point.
    for (const char* sep : {",", "."}) {
        platform::ScopedDecimalSeparator regional(sep);
        int32_t dia = 0, anio = 0;
        QString mes;
        pres->strIdioma = "C";
        ASSERT_TRUE(pres->booPartesFechaFirma("05/03/2016", dia, mes, anio)) << sep;
        EXPECT_EQ(dia, 5);
        EXPECT_EQ(mes, "MARZO");
        EXPECT_EQ(anio, 2016);
        pres->strIdioma = "E";
        ASSERT_TRUE(pres->booPartesFechaFirma("31/12/2015", dia, mes, anio));
        EXPECT_EQ(dia, 31);
        EXPECT_EQ(mes, "ABENDUA");
    }
    int32_t d = 0, a = 0;
    QString m;
    // Refused: a day that February lacks, year-first order, a month 13, empty text, and a date
    // with one-digit parts and a two-digit year.
    for (const char* malo : {"31/02/2016", "2016-03-05", "05/13/2016", "", "5/3/16"})
        EXPECT_FALSE(pres->booPartesFechaFirma(malo, d, m, a)) << malo;
}

class DialogoOpciones : public OpcionesPresentacion {
protected:
    // The dialog answered as the user would: accepted with these values.
    void responder(bool aceptar, QList<QPair<QString, QString>> valores = {})
    {
        // valores and aceptar are captured by copy, because the lambda runs after responder has
        // returned and a reference to them would dangle.
        pres->fnMostrarImpresora = [=, this](submission::F_IMPRESORA& f) {
            mostrado = true;
            impresion = f.booImpresion;
            previsualizacion = f.booHabilPrevisualizacion;
            administracion = f.booAdministracion;
            // Read before the loop below, which may write FIN itself: Formulario115 types
            // /net/x.115 there, and a later read would lose the proposed name.
            fin = f.strValorParametro("FIN");
            pdf = f.strFicPDF;
            for (const auto& [k, v] : valores) f.strValorParametro(k, v);
            f.booAceptarPulsado = aceptar;
        };
    }
    submission::F_IMPRESORA dlg{nullptr, false};
    // previsualizacion and administracion start as true, so an expected false shows that the
    // callback ran and overwrote them.
    bool mostrado = false, impresion = false, previsualizacion = true, administracion = true;
    QString fin, pdf;
};

TEST_F(DialogoOpciones, CancelarNoDevuelveNada)
{
    responder(false);
    Coleccion op;
    // Recognisable starting values: had the cancelled call changed fpdf or abrir, the checks below
    // would see it.
    QString nif = "12345678Z", fpdf = "sin tocar";
    int32_t n = 1, ej = 2015;
    bool abrir = true;
    EXPECT_FALSE(pres->booSeleccionImpresora(dlg, "P", op, nif, n, ej, fpdf, abrir));
    EXPECT_TRUE(mostrado);
    EXPECT_EQ(op.count(), 0);
    EXPECT_EQ(fpdf, "sin tocar");
    EXPECT_TRUE(abrir);
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
}

TEST_F(DialogoOpciones, ImpresionConFechaPorPartes)
{
    responder(true, {{"LOC", "BILBAO"}, {"FEC", "05/03/2016"}, {"IMP", "PDF"}, {"INT", "2"}, {"ADM", "1"},
                     {"FICPDF", "/x/y.PDF"}, {"ABRIRPDF", "S"}});
    Coleccion op;
    QString nif = "12345678Z", fpdf;
    int32_t n = 1, ej = 2015;
    bool abrir = false;
    ASSERT_TRUE(pres->booSeleccionImpresora(dlg, "P", op, nif, n, ej, fpdf, abrir)) << boxes().toStdString();
    EXPECT_TRUE(impresion);
    EXPECT_FALSE(previsualizacion);
    // The proposed name joins the year, A00, an i for this single return and the tax number
    // without its letter: 12345678Z gives 2015A00i12345678.180.
    EXPECT_TRUE(fin.endsWith("/TerraPago/2015A00i12345678.180")) << fin.toStdString();
    EXPECT_TRUE(pdf.endsWith("/Inprimaketak/2015A00i12345678_180.PDF")) << pdf.toStdString();
    QStringList claves;
    for (int i = 1; i <= op.count(); ++i) claves << op.keyAt(i);
    // DIA, MES and ANIO are worked out from FEC. FICPDF and ABRIRPDF stay out of the collection
    // and come back through fpdf and abrir. FICNET is there on paper too, but empty.
    EXPECT_EQ(claves, QStringList({"LOC", "FEC", "IMP", "INT", "ADM", "DIA", "MES", "ANIO", "FICNET"}));
    EXPECT_EQ(op.item("LOC").toString(), "BILBAO");
    EXPECT_EQ(op.item("DIA").toInt(), 5);
    EXPECT_EQ(op.item("MES").toString(), "MARZO");
    EXPECT_EQ(op.item("ANIO").toInt(), 2016);
    EXPECT_EQ(op.item("FICNET").toString(), "");
    EXPECT_EQ(fpdf, "/x/y.PDF");
    EXPECT_TRUE(abrir);
}

TEST_F(DialogoOpciones, InternetDevuelveElNombrePropuesto)
{
    // LOC is answered although an Internet run does not use it; the empty LOC checked below shows
    // that the answer was ignored.
    responder(true, {{"IMP", "Impresora 1"}, {"LOC", "NO SE LEE"}, {"ABRIRPDF", "N"}});
    Coleccion op;
    QString nif, fpdf;
    int32_t n = 2, ej = 2015;
    bool abrir = true;
    ASSERT_TRUE(pres->booSeleccionImpresora(dlg, "I", op, nif, n, ej, fpdf, abrir)) << boxes().toStdString();
    EXPECT_FALSE(impresion);
    QStringList claves;
    for (int i = 1; i <= op.count(); ++i) claves << op.keyAt(i);
    // The same nine keys as in a printed run, in another order, so a lookup by key works for both;
    // those not read hold empty text.
    EXPECT_EQ(claves, QStringList({"FICNET", "IMP", "LOC", "FEC", "INT", "ADM", "DIA", "MES", "ANIO"}));
    EXPECT_EQ(op.item("FICNET").toString(), fin);
    EXPECT_TRUE(fin.endsWith("/TerraPago/2015A00cE000001.180")) << fin.toStdString();
    EXPECT_EQ(op.item("IMP").toString(), "Impresora 1");
    for (const char* k : {"LOC", "FEC", "INT", "ADM", "DIA", "MES", "ANIO"}) EXPECT_EQ(op.item(k).toString(), "") << k;
    EXPECT_FALSE(abrir);
}

TEST_F(DialogoOpciones, FechaIlegibleEsUnFalloConAviso)
{
    // The user accepts, but a year-first date cannot be split: the method returns false with one
    // message and leaves op empty, even of the LOC and IMP that were given.
    responder(true, {{"LOC", "BILBAO"}, {"FEC", "2016-03-05"}, {"IMP", "PDF"}});
    Coleccion op;
    QString nif, fpdf;
    int32_t n = 1, ej = 2015;
    bool abrir = false;
    EXPECT_FALSE(pres->booSeleccionImpresora(dlg, "P", op, nif, n, ej, fpdf, abrir));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().title, QString::fromUtf8("Selección impresora"));
    EXPECT_EQ(op.count(), 0);
}

TEST_F(DialogoOpciones, Formulario115)
{
    using O = presentation::ClsPresentacion::OpcionesSalida;
    const QList<QPair<QString, QString>> valores{{"LOC", "GETXO"}, {"FEC", "05/03/2016"}, {"IMP", "Impresora 1"},
                                                 {"INT", "2"},     {"ADM", "1"},            {"DEU", "S"},
                                                 {"APL", "N"},     {"PREV", "X"},           {"FIN", "/net/x.115"}};
    // A batch printed from the selection screen: no preview, collective PDF name.
    responder(true, valores);
    // The same o goes through the accepted calls below, so the Internet checks also prove that old
    // values are replaced: strDeuda goes from S to N and strDia from 5 to empty.
    O o;
    ASSERT_TRUE(pres->booOpciones115(dlg, "P", true, 3, 2015, "1T", "12345678Z", o)) << boxes().toStdString();
    EXPECT_TRUE(impresion);
    EXPECT_FALSE(previsualizacion);
    EXPECT_TRUE(pdf.endsWith("/Inprimaketak/115_E000001.PDF")) << pdf.toStdString();
    // The period code is turned round in the name: 1T becomes T01, and 02M further down becomes
    // M02.
    EXPECT_TRUE(fin.endsWith("/TerraPago/2015T01cE000001.115")) << fin.toStdString();
    EXPECT_EQ(o.intCopiasInteresado, 2);
    EXPECT_EQ(o.intCopiasAdministracion, 1);
    EXPECT_EQ(o.strDeuda, "S");
    EXPECT_EQ(o.strPrevisualizar, "X");
    EXPECT_EQ(QStringList({o.strDia, o.strMes, o.strAnio}), QStringList({"5", "MARZO", "2016"}));
    // The dialog's FIN held /net/x.115, but a printed run does not hand it back.
    EXPECT_EQ(o.strFicheroInternet, "");
    // One return, or a run started from its entry screen: preview offered.
    ASSERT_TRUE(pres->booOpciones115(dlg, "P", true, 1, 2015, "1T", "12345678Z", o));
    EXPECT_TRUE(previsualizacion);
    EXPECT_TRUE(pdf.endsWith("/Inprimaketak/2015T01i12345678_115.PDF")) << pdf.toStdString();
    ASSERT_TRUE(pres->booOpciones115(dlg, "P", false, 3, 2015, "1T", "", o));
    EXPECT_TRUE(previsualizacion);
    // Internet: the file name is read back, debt and deferral are "N".
    ASSERT_TRUE(pres->booOpciones115(dlg, "I", true, 1, 2015, "02M", "12345678Z", o));
    EXPECT_FALSE(impresion);
    EXPECT_FALSE(previsualizacion);
    EXPECT_TRUE(fin.endsWith("/TerraPago/2015M02i12345678.115")) << fin.toStdString();
    EXPECT_EQ(o.strFicheroInternet, "/net/x.115");
    EXPECT_EQ(o.strImpresora, "Impresora 1");
    EXPECT_EQ(QStringList({o.strDeuda, o.strAplazamiento, o.strDia}), QStringList({"N", "N", ""}));
    // Cancelled: nothing read.
    responder(false);
    O sinTocar;
    sinTocar.strImpresora = "sin tocar";
    EXPECT_FALSE(pres->booOpciones115(dlg, "P", true, 1, 2015, "1T", "12345678Z", sinTocar));
    EXPECT_EQ(sinTocar.strImpresora, "sin tocar");
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
}

TEST_F(DialogoOpciones, Certificados10I)
{
    presentation::ClsPresentacion::OpcionesSalida o;
    // Copies are text in the dialog: "3" becomes 3, while empty or non-numeric text counts as 0
    // and does not make the call fail.
    for (const auto& [copias, esperado] : {std::pair<QString, int>{"3", 3}, {"", 0}, {"dos", 0}}) {
        responder(true, {{"LOC", "BILBAO"}, {"FEC", "05/03/2016"}, {"IMP", "PDF"}, {"INT", copias}, {"ADM", "1"}});
        ASSERT_TRUE(pres->booOpciones10I(dlg, 4, "11111111H", o)) << boxes().toStdString();
        EXPECT_EQ(o.lngCopiasInteresado, esperado) << copias.toStdString();
    }
    EXPECT_FALSE(previsualizacion);  // a batch never offers the preview
    EXPECT_FALSE(administracion);
    EXPECT_TRUE(pdf.endsWith("/Inprimaketak/10I_E000001.PDF")) << pdf.toStdString();
    ASSERT_TRUE(pres->booOpciones10I(dlg, 1, "11111111H", o));
    EXPECT_TRUE(previsualizacion);
    EXPECT_TRUE(pdf.endsWith("/Inprimaketak/2015A00i11111111_10I.PDF")) << pdf.toStdString();
    EXPECT_EQ(QStringList({o.strDia, o.strMes, o.strAnio}), QStringList({"5", "MARZO", "2016"}));
    responder(false);
    EXPECT_FALSE(pres->booOpciones10I(dlg, 1, "11111111H", o));
}

} // namespace
