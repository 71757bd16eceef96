// The clean round trips of every model, their outputs kept in one folder and
// read back by tools that did not make them (scripts/comprobar_salidas.py):
// each PDF by qpdf and pdftotext, the PDF417 symbols and payment-slip
// barcodes by ZXingReader, the Internet files by a zip reader and real XML
// parsers with the seal recomputed, each error file by a reader of its
// layout of its own, every exchange file by its code page and line ends.

#include "test_ida_vuelta_salidas.h"

#include "platform/Folders.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QProcess>

namespace idavuelta {
namespace {

using SalidasIdaVuelta = EntornoSalidas;

TEST_F(SalidasIdaVuelta, Formulario180)
{
    datos180();
    DescripcionSalida d;
    d.colValores = {"GARCIA LOPEZ JUAN", "ZELVORA ASESORES SL", "ZELVORA GESTION SL", "ETXEBARRIA URIARTE MIKEL",
                    "87654321X", "44444444A"};
    d.intSimbolos = 2;
    ejecutar(via("180_pdf"), d);
    ejecutar(via("180_unidad"), DescripcionSalida());
    ejecutar(kInternet180, conValores({"12345678Z", "GARCIA LOPEZ JUAN"}));
    comprobar();
}

TEST_F(SalidasIdaVuelta, Formulario115)
{
    datos115();
    DescripcionSalida d;
    d.colValores = {"ZELVORA ALOKAIRUAK SL", "B48000004"};
    d.intSimbolos = 1;
    d.strCopiaCodigos = platform::joinPath(platform::stateFolder(), QStringLiteral("ZKQEAN.TXT"));
    ejecutar(via("115_impresion"), d, {QStringLiteral("B48000004/1")});
    ejecutar(kInternet115, conValores({"ZELVORA ETXEAK SL"}),
             {QStringLiteral("B48000004/1"), QStringLiteral("B48000012/3")});
    comprobar();
}

TEST_F(SalidasIdaVuelta, Certificados10I)
{
    datos10I();
    DescripcionSalida d;
    // The declarant's signer prints on every certificate.
    d.colValores = {"ZELVORA ERRENTAK SL", "ETXEBARRIA URIARTE MIKEL", "GOIKOETXEA ARANA ANE", "ZUBIZARRETA LASA JON",
                    "RUIZ SOLA EVA"};
    ejecutar(via("10I_lote"), d);
    comprobar();
}

// Names as users type them: small letters, accents, Ç, ß, signs the host
// set lacks (º ª € ' ·), "&" and a comma, two blanks in a row, a name cut
// at its 40th character on an Ñ; amounts at their limits, rounding halves
// and a negative base of an earlier year. The modules fold every data-file
// line they read, so their PDF417 symbols and Internet files carry the
// folded names ("PEÑA & CIA, S.L. CUE     E"); the form-115 symbol carries
// its record in the file code page, the form-180 one in the OEM one; a
// payment slip's barcodes draw a character Code 128 lacks as "#".
TEST_F(SalidasIdaVuelta, NombresYCantidadesDeUsuarios180)
{
    datos180();
    const QString nif = QStringLiteral("B48000038");
    const QString nombre = QStringLiteral("peña & cía, s.l. çüé º ª € ' ·");
    const common::ColeccionPtr c = nuevoDeclarante(ctx, nif, nombre, {});
    resumenAceptado(ctx, c);
    nuevoPerceptor(ctx, c, QStringLiteral("55555555K"), QStringLiteral("ABCDEFGHIJ KLMNOPQRST UVWXYZABCDEFGHIJKLMÑOPQ"),
                   1234.565);
    nuevoPerceptor(ctx, c, QStringLiteral("66666666Q"), QStringLiteral("IBAÑEZ  DOÑA LUIS "), 10000000000);
    nuevoPerceptor(ctx, c, QStringLiteral("77777777B"), QStringLiteral("straße ñandú o'connor-gil"), -500);
    sql("UPDATE PERCEPTOR SET PORCRET = 0, RETINGR = 0, EJERDEV = 2014, NIF_REP = '12345678Z' WHERE NIFPERC = '77777777B'");
    sql("UPDATE PERCEPTOR SET PORCRET = 19.5, RETINGR = 240.74 WHERE NIFPERC = '55555555K'");
    DescripcionSalida d;
    d.colValores = {"PEÑA & CIA, S.L. CUE", "ABCDEFGHIJ KLMNOPQRST UVWXYZABCDEFGHIJKL", "STRABE ÑANDU O CONNOR-GIL",
                    "10.000.000.000,00", "1.234,57", "19,50"};
    d.intSimbolos = 2;
    ejecutar(via("180_pdf"), d, {kDeclarantes180[0], nif});
    ejecutar(kInternet180, {}, {kDeclarantes180[0], nif});
    comprobar();
}

TEST_F(SalidasIdaVuelta, NombresYCantidadesDeUsuarios115)
{
    datos115();
    const QString nombre = QStringLiteral("peña & cía, s.l. çüé º ª € ' ·");
    const common::ColeccionPtr e =
        nuevoDeclarante(ctx, QStringLiteral("B48000046"), nombre, QStringLiteral("ES9121000418450200051332"));
    nuevaDeclaracion115(ctx, e, 1234.565);  // CONTADOR 4
    const common::ColeccionPtr c = nuevoDeclarante(
        ctx, QStringLiteral("B48000038"), QStringLiteral("ABCDEFGHIJ KLMNOPQRST UVWXYZABCDEFGHIJKLMÑOPQ"), {});
    nuevaDeclaracion115(ctx, c, 99999999.99);  // CONTADOR 5
    DescripcionSalida d = conValores({"PEÑA & CIA, S.L. CUE", "1.234,57", "6.172,83"});
    d.intSimbolos = 1;
    d.strCopiaCodigos = platform::joinPath(platform::stateFolder(), QStringLiteral("ZKQEAN.TXT"));
    ejecutar(via("115_impresion"), d, {QStringLiteral("B48000046/4")}, QStringLiteral("115_letras"));
    d.colValores = QStringList{"ABCDEFGHIJ KLMNOPQRST UVWXYZABCDEFGHIJKL", "99.999.999,99"};
    ejecutar(via("115_impresion"), d, {QStringLiteral("B48000038/5")}, QStringLiteral("115_limite"));
    // A natural person: the slip's name code skips the particles and keeps
    // the Ñ in its texts, which the symbols draw as "#".
    const common::ColeccionPtr f =
        nuevoDeclarante(ctx, QStringLiteral("12345678Z"), QStringLiteral("de la peña ñúñez maría"), {});
    nuevaDeclaracion115(ctx, f, 57);  // CONTADOR 6
    d.colValores = QStringList{"12345678Z"};
    ejecutar(via("115_impresion"), d, {QStringLiteral("12345678Z/6")}, QStringLiteral("115_persona"));
    QString codigos;
    ASSERT_TRUE(platform::readTextFile(d.strCopiaCodigos, codigos));
    EXPECT_TRUE(codigos.startsWith(QStringLiteral("900167502412345678ZPEÑA\r\n"))) << codigos.toStdString();
    ejecutar(kInternet115, {}, {QStringLiteral("B48000004/1"), QStringLiteral("B48000046/4")});
    comprobar();
}

// The checks see faults: a clean run's outputs, each spoilt in one way,
// give one finding each.
TEST_F(SalidasIdaVuelta, CadaFaltaSeVe)
{
    datos115();
    ejecutar(kInternet115, conValores({"ZELVORA ETXEAK SL"}), {QStringLiteral("B48000004/1"), QStringLiteral("B48000012/3")});
    const QString limpia = QDir(carpeta()).filePath(QString::fromLatin1(kInternet115.nombre));
    ASSERT_EQ(comprobarSalidas(limpia).intEstado, 0);
    const char* kEstropear = R"PY(
import json, os, shutil, sys, zipfile
origen, destino, falta = sys.argv[1:4]
shutil.copytree(origen, destino)
j = json.load(open(os.path.join(destino, 'ejecucion.json')))
if falta == 'lf':
    f = os.path.join(destino, j['datos'])
    datos = open(f, 'rb').read()
    open(f, 'wb').write(datos.replace(b'\r\n', b'\n', 1))
elif falta == 'lector':
    j['lector_principal']['correcta'] = False
elif falta == 'valor':
    j['valores'].append('NADIE LO ESCRIBIO')
elif falta == 'sello':
    f = os.path.join(destino, j['internet'])
    z = zipfile.ZipFile(f)
    nombre = z.namelist()[0]
    texto = z.read(nombre).replace(b'ZELVORA ETXEAK SL', b'ZELVORA ETXEAK SA')
    z.close()
    with zipfile.ZipFile(f, 'w', zipfile.ZIP_DEFLATED) as w:
        w.writestr(nombre, texto)
json.dump(j, open(os.path.join(destino, 'ejecucion.json'), 'w'))
)PY";
    struct Caso {
        const char* falta;
        const char* hallazgo;
    } casos[] = {{"lf", "a line end other than CR LF"},
                 {"lector", "the main program read it as False"},
                 {"valor", "NADIE LO ESCRIBIO"},
                 {"sello", "seal"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.falta);
        const QString estropeada = dir.file(QStringLiteral("estropeada_%1").arg(QString::fromLatin1(c.falta)));
        QProcess py;
        py.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kEstropear), limpia, estropeada,
                                             QString::fromLatin1(c.falta)});
        ASSERT_TRUE(py.waitForFinished(60000));
        ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        const Comprobacion r = comprobarSalidas(estropeada);
        EXPECT_EQ(r.intEstado, 1);
        EXPECT_TRUE(r.strHallazgos.contains(QString::fromLatin1(c.hallazgo))) << r.strHallazgos.toStdString();
    }
}

} // namespace
} // namespace idavuelta
