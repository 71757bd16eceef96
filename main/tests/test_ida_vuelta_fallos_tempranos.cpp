// A print module that fails before it gets to the returns (its data file
// gone, a link, empty or in another code page, its parameters wrong, its
// definitions missing, its output or printer refused, started without its
// argument) leaves a record that names the cause, and the user reads the
// cause in the box the main program shows, not only a status or a generic
// line. Each case spoils, through a wrapper, what the real module is given.

#include "test_ida_vuelta_entorno.h"

#include "SustitutosModulo.h"

#include "platform/TextCodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ostream>

using namespace idavuelta;

namespace {

struct Fila {
    const char* via;
    const char* caso;
    QString cuerpo;       // the wrapper's body
    QString motivo;       // what the box must say
    const char* codigo;   // the error file's serious record, "" when the module can write none
    // A document of an earlier run at the PDF's name, which must stay whole.
    QByteArray pdfAnterior;
    // The copies go to a printer that is not installed (none is, here).
    bool impresora = false;
};
void PrintTo(const Fila& f, std::ostream* os) { *os << f.via << " / " << f.caso; }

const QString kDatos = sustitutos::valor("FICHERODATOS", QStringLiteral("\"$PAR\""));
const QString kReal = QStringLiteral("touch \"$MARCA\"\nexec \"$REAL\" \"$PAR\"");

std::vector<Fila> tabla()
{
    std::vector<Fila> filas;
    for (const char* v : {"180_pdf", "115_impresion", "10I_lote"}) {
        const bool m180 = QLatin1String(v).startsWith(QLatin1String("180"));
        filas.push_back({v, "datos_ausentes", QStringLiteral("rm -f \"%1\"\n").arg(kDatos) + kReal,
                         QStringLiteral("No se encuentra el fichero de datos ("), "534", {}});
        // A link put at the data file's name is not followed.
        filas.push_back({v, "datos_enlace",
                         QStringLiteral("mv \"%1\" \"$PAR.real\" && ln -s \"$PAR.real\" \"%1\"\n").arg(kDatos) + kReal,
                         QString::fromUtf8("): es un enlace simbólico"), "534", {}});
        filas.push_back({v, "datos_sin_nombre", QStringLiteral("sed -i 's/^FICHERODATOS=.*/FICHERODATOS=\\r/' \"$PAR\"\n") + kReal,
                         QString::fromUtf8("Se espera un valor en la entrada 'FICHERODATOS'"), m180 ? "990" : "103", {}});
        filas.push_back({v, "sin_definiciones",
                         QStringLiteral("touch \"$MARCA\"\nexec env ZKQ_PROGRAM_DIR=\"$PAR.no_hay\" \"$REAL\" \"$PAR\""),
                         QStringLiteral("No se puede abrir la base de datos"), m180 ? "990" : "103", {}});
        filas.push_back({v, "datos_en_utf16",
                         QStringLiteral("iconv -f WINDOWS-1252 -t UTF-16 \"%1\" > \"$PAR.dat\" && mv \"$PAR.dat\" \"%1\"\n")
                                 .arg(kDatos)
                             + kReal,
                         QString::fromUtf8("Carácter no válido (byte 0x00)"), "050", {}});
        filas.push_back({v, "salida_pdf_es_carpeta",
                         QStringLiteral("mkdir -p \"%1\"\n").arg(sustitutos::valor("FicheroPDF", QStringLiteral("\"$PAR\"")))
                             + kReal,
                         QStringLiteral("es una carpeta"), "992", {}});
        filas.push_back({v, "sin_argumento", QStringLiteral("touch \"$MARCA\"\nexec \"$REAL\""),
                         QStringLiteral("No ha dejado su fichero de errores."), "", {}});
        // The disk fills up as the document is written (the module's files
        // may not grow past a size below the document's, and above every
        // other file it writes): the save fails, and the run with it.
        if (!QLatin1String(v).startsWith(QLatin1String("115")))
            filas.push_back({v, "pdf_sin_espacio",
                             QStringLiteral("trap '' XFSZ\nulimit -f %1\n").arg(m180 ? 80 : 22) + kReal,
                             QStringLiteral("No se pudo generar"), "992", "%PDF-1.3 de una ejecucion anterior\n"});
        if (m180)
            // Form 180 refuses an empty data file; the others close it well.
            filas.push_back({v, "datos_vacios", QStringLiteral(": > \"%1\"\n").arg(kDatos) + kReal,
                             QString::fromUtf8("El fichero de datos está vacío"), "120", {}});
    }
    filas.push_back({"180_papel", "impresora_rechazada", kReal, QStringLiteral("No hay ninguna impresora instalada."), "992", {}, true});
    // A folder where the Internet file goes is never replaced, and says so.
    for (const char* v : {"180_internet", "115_internet"})
        filas.push_back({v, "internet_es_carpeta",
                         QStringLiteral("mkdir -p \"%1\"\n").arg(sustitutos::valor("FICHEROINTERNET", QStringLiteral("\"$PAR\"")))
                             + kReal,
                         QStringLiteral("es una carpeta"), "107", {}});
    return filas;
}

class FallosTempranos : public EntornoIdaVuelta, public ::testing::WithParamInterface<Fila> {};

TEST_P(FallosTempranos, LaCajaDiceElMotivo)
{
    const Fila& f = GetParam();
    const Via& v = via(f.via);
    if (v.modelo == Modelo::M180) datos180();
    if (v.modelo == Modelo::M115) datos115();
    if (v.modelo == Modelo::M10I) datos10I();
    if (HasFatalFailure()) return;
    envolver(v.modelo, f.cuerpo);
    if (HasFatalFailure()) return;
    if (f.impresora) {
        opciones.strImpresora = QStringLiteral("IMPRESORA QUE NO EXISTE");
        opciones.strCopias = QStringLiteral("1");
    }
    if (!f.pdfAnterior.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(opciones.strPDF).absolutePath()));
        ASSERT_TRUE(testsupport::writeBytes(opciones.strPDF, f.pdfAnterior));
        QFile viejo(opciones.strPDF);
        ASSERT_TRUE(viejo.open(QIODevice::ReadWrite));
        ASSERT_TRUE(viejo.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }

    const Resultado r = presentar(v);
    QString errores;
    platform::readTextFile(r.strErrores, errores);
    SCOPED_TRACE("cajas: " + r.strTextoCajas().toStdString() + "\nfichero de errores:\n" + errores.toStdString());
    EXPECT_TRUE(QFileInfo::exists(marca())) << "the wrapper did not run";
    EXPECT_FALSE(r.booCorrecto);
    EXPECT_FALSE(r.booRecargar);
    // The cause is in a box, beside what the system says of the run.
    EXPECT_TRUE(r.strTextoCajas().contains(f.motivo)) << f.motivo.toStdString();
    if (!f.pdfAnterior.isEmpty()) {
        QFile pdf(opciones.strPDF);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.readAll() == f.pdfAnterior) << "the earlier document did not stay whole";
    }
    // The error file (shown to the user next) says it under its code.
    if (*f.codigo) {
        EXPECT_TRUE(errores.contains(QLatin1String(f.codigo) + QStringLiteral(" GRV "))) << f.codigo;
        EXPECT_TRUE(r.ventanas.contains("fichero"));
    }
}

INSTANTIATE_TEST_SUITE_P(IdaVuelta, FallosTempranos, ::testing::ValuesIn(tabla()),
                         [](const ::testing::TestParamInfo<Fila>& i) {
                             return std::string(i.param.via) + "_" + i.param.caso;
                         });

} // namespace
