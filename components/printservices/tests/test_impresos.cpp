#include "BasePrueba.h"

#include "printservices/clsGestor_XML.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using common::ColeccionPtr;
using printservices::clsGestor_XML;

namespace {

ColeccionPtr registros(const QStringList& textos)
{
    ColeccionPtr c = common::newColeccion();
    for (const QString& t : textos) c->add(t);
    return c;
}

// The part of the Internet file between <IMPRESOS> and </IMPRESOS>, one
// line a piece.
QStringList impresos(const QString& fichero)
{
    const QString texto = platform::decode(testsupport::readBytes(fichero));
    const qsizetype a = texto.indexOf("<IMPRESOS>\r\n");
    const qsizetype b = texto.indexOf("</IMPRESOS>");
    if (a < 0 || b < 0) return {};
    return texto.mid(a + 12, b - a - 12).split("\r\n", Qt::SkipEmptyParts);
}

class Impresos : public ::testing::Test {
protected:
    void SetUp() override
    {
        base.crearFormatoXML();
        base.elementoXML({"R0", "VERSION"});
        base.elementoXML({"RI", "NIF", "1"});
        base.elementoXML({"RP", "NIF", "1"});
        base.elementoXML({"RC", "HASH"});
    }
    QString impreso(const QString& nombre, const QByteArray& contenido)
    {
        const QString ruta = dir.file(nombre);
        EXPECT_TRUE(testsupport::writeBytes(ruta, contenido));
        return ruta;
    }
    bool generar(const QStringList& rutas, bool unRegPorPag, QString* codigo = nullptr)
    {
        clsGestor_XML x;
        x.lngMaxTamano(2000000);
        EXPECT_TRUE(x.booCargarFormato(base.db(), "MI_FORMATO_XML"));
        for (const QString& r : rutas) {
            ColeccionPtr d = common::newColeccion();
            d->add(QStringLiteral("B48000001"), "K_1");
            x.AddDeclaracion(d, nullptr, registros({"r"}), false, r, 1);
        }
        const bool ok = x.booGenerarFichero(destino, nullptr, unRegPorPag, int32_t(rutas.size()), "1", "0", "0",
                                            false, "");
        if (codigo) *codigo = x.strCodigoError();
        return ok;
    }
    prueba::BaseDefiniciones base;
    testsupport::TempDir dir;
    QString destino = dir.file("D.180");
    platform::ScopedRecordingUi ui;
};

const QByteArray kDoc = "DOC: MODELO='180' NOMBRE='A & B'\r\n";

TEST_F(Impresos, OneRegPerPageStartsEachWithTheDocumentLine)
{
    const QString p = impreso("P1.IMP", kDoc + "PAG: GRUPO='A' IDENTIFICATIVO='H1'\r\nCAM: VALOR='1'\r\nCAM: VALOR='<2>'\r\n"
                                               "PAG: GRUPO='A' IDENTIFICATIVO='H2'\r\nCAM: VALOR='3'\r\n");
    ASSERT_TRUE(generar({p}, true));
    const QStringList l = impresos(destino);
    const QString doc = "DOC: MODELO=&apos;180&apos; NOMBRE=&apos;A &amp; B&apos;";
    EXPECT_EQ(l, (QStringList{
                     "<REG NAME='1'>",
                     "<SUBREG ORDEN='1'>" + doc + "</SUBREG>",
                     "<SUBREG ORDEN='2'>PAG: GRUPO=&apos;A&apos; IDENTIFICATIVO=&apos;H1&apos;</SUBREG>",
                     "<SUBREG ORDEN='3'>CAM: VALOR=&apos;1&apos;</SUBREG>",
                     "<SUBREG ORDEN='4'>CAM: VALOR=&apos;&lt;2&gt;&apos;</SUBREG>",
                     "</REG>",
                     "<REG NAME='2'>",
                     "<SUBREG ORDEN='1'>" + doc + "</SUBREG>",
                     "<SUBREG ORDEN='2'>PAG: GRUPO=&apos;A&apos; IDENTIFICATIVO=&apos;H2&apos;</SUBREG>",
                     "<SUBREG ORDEN='3'>CAM: VALOR=&apos;3&apos;</SUBREG>",
                     "</REG>",
                 }));
    EXPECT_FALSE(QFileInfo::exists(p));  // print files go once used
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join('|').toStdString();
}

TEST_F(Impresos, PagesGroupByGroupFromTheEntrysPosition)
{
    const QString p1 = impreso("P1.IMP", kDoc + "PAG: GRUPO='X'\r\nCAM: V='0'\r\n");
    const QString p2 = impreso("P2.IMP", kDoc + "PAG: GRUPO='A'\r\nCAM: V='1'\r\nPAG: GRUPO='a'\r\n"
                                                "PAG: GRUPO='B'\r\nCAM: V='2'\r\n");
    ASSERT_TRUE(generar({p1, p2}, false));
    QStringList regs;
    for (const QString& linea : impresos(destino))
        if (linea.startsWith("<REG") || linea.startsWith("</REG")) regs << linea;
    EXPECT_EQ(regs, (QStringList{"<REG NAME='1'>", "</REG>", "<REG NAME='2'>", "</REG>", "<REG NAME='3'>", "</REG>"}));
    const QStringList l = impresos(destino);
    EXPECT_EQ(l.indexOf("<REG NAME='3'>") - l.indexOf("<REG NAME='2'>"), 6);  // DOC, PAG, CAM, PAG + tags

    // Only entries with a print file are read; the numbers start at 1.
    const QString p3 = impreso("P3.IMP", kDoc + "PAG: GRUPO='A'\r\n");
    ASSERT_TRUE(generar({p3, "", ""}, false));
    EXPECT_EQ(impresos(destino).first(), "<REG NAME='1'>");
}

TEST_F(Impresos, AFileWithoutDocumentOrPageRecordsOrMissingFails)
{
    QString codigo;
    EXPECT_FALSE(generar({impreso("P.IMP", "CAM: V='1'\r\n")}, true, &codigo));
    EXPECT_EQ(codigo, "E3");
    EXPECT_TRUE(QFileInfo::exists(destino));  // written all the same

    ui->clear();
    EXPECT_FALSE(generar({dir.file("NO.IMP")}, true, &codigo));
    ASSERT_FALSE(ui->boxes().isEmpty());
    EXPECT_TRUE(ui->boxes()[0].text.startsWith(
        "Error al agregar la generación de información de los impresos al fichero XML: No se encuentra '"))
        << ui->boxTexts().join('|').toStdString();
}

} // namespace
