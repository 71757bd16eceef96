// The clean round trips of every model, their outputs kept in one folder and
// read back by tools that did not make them (scripts/comprobar_salidas.py):
// each PDF by qpdf and pdftotext, the PDF417 symbols and payment-slip
// barcodes by ZXingReader, the Internet files by a zip reader and real XML
// parsers with the seal recomputed, each error file by a reader of its
// layout of its own, every exchange file by its code page and line ends.

#include "test_ida_vuelta_salidas.h"

#include "platform/Folders.h"
#include "platform/Profile.h"

#include <QDir>
#include <QFileInfo>

namespace idavuelta {
namespace {

// The Internet roads with the summary sheet into a PDF document.
const Via kInternet180 = {"180_internet_hoja", Modelo::M180, "I", true, false};
const Via kInternet115 = {"115_internet_hoja", Modelo::M115, "I", true, false};

class SalidasIdaVuelta : public EntornoIdaVuelta {
protected:
    void SetUp() override
    {
        EntornoIdaVuelta::SetUp();
        if (HasFatalFailure()) return;
        // The form-115 module keeps a plain copy of the slip barcodes' texts
        // (in the state folder) only when the installation asks for it.
        platform::profile::writeString(prog.file(QStringLiteral("Instal.ini")), QStringLiteral("Opciones"),
                                       QStringLiteral("COPIA_ZKQEAN"), QStringLiteral("S"));
    }
    QString definiciones(Modelo m) const
    {
        return prog.file(m == Modelo::M180   ? QStringLiteral("TRV180R15.MDB")
                         : m == Modelo::M115 ? QStringLiteral("MI115/TRV115R16.MDB")
                                             : QStringLiteral("TRV10IR15.MDB"));
    }
    // The runs of this test only (the wrapper keeps every test's runs).
    QString carpeta() const
    {
        return QDir(strCarpetaSalidas(m_salidas.path()))
            .filePath(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    // Runs the road as the menu does, with the administration copy into a
    // PDF where the road prints, and keeps what it left.
    void ejecutar(const Via& p_via, const DescripcionSalida& p_desc, const QStringList& p_seleccion = {})
    {
        opciones.strPDF = dir.file(QStringLiteral("salida/%1.PDF").arg(QString::fromLatin1(p_via.nombre)));
        // The administration's copy (with the PDF417 symbols and the
        // payment slip) where a PDF takes it: no printer is installed here.
        opciones.strCopiasAdministracion = p_via.pdf ? QStringLiteral("1") : QStringLiteral("0");
        // A unit folder of this run's own, so that only its file is kept.
        opciones.strUnidad = dir.file(QStringLiteral("unidad_%1").arg(QString::fromLatin1(p_via.nombre)));
        QDir().mkpath(opciones.strUnidad);
        const Resultado r = presentar(p_via, p_seleccion);
        ASSERT_TRUE(r.booCorrecto) << p_via.nombre << ": " << r.strTextoCajas().toStdString();
        const QString error = strGuardarSalida(p_via, r, p_desc, definiciones(p_via.modelo), carpeta(),
                                               QString::fromLatin1(p_via.nombre));
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    void comprobar()
    {
        const Comprobacion c = comprobarSalidas(carpeta());
        EXPECT_EQ(c.intEstado, 0) << c.strHallazgos.toStdString();
        for (auto it = c.informe.begin(); it != c.informe.end(); ++it)
            EXPECT_TRUE(it.value().toObject().value("hallazgos").toArray().isEmpty()) << it.key().toStdString();
    }

private:
    testsupport::TempDir m_salidas;
};

TEST_F(SalidasIdaVuelta, Formulario180)
{
    datos180();
    DescripcionSalida d;
    d.colValores = {"GARCIA LOPEZ JUAN", "ZELVORA ASESORES SL", "ZELVORA GESTION SL", "ETXEBARRIA URIARTE MIKEL",
                    "87654321X", "44444444A"};
    d.intSimbolos = 2;
    ejecutar(via("180_pdf"), d);
    ejecutar(via("180_unidad"), DescripcionSalida());
    ejecutar(kInternet180, DescripcionSalida{{"12345678Z", "GARCIA LOPEZ JUAN"}, -1, {}, QStringLiteral(",")});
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
    ejecutar(kInternet115, DescripcionSalida{{"ZELVORA ETXEAK SL"}, -1, {}, QStringLiteral(",")},
             {QStringLiteral("B48000004/1"), QStringLiteral("B48000012/3")});
    comprobar();
}

TEST_F(SalidasIdaVuelta, Certificados10I)
{
    datos10I();
    DescripcionSalida d;
    d.colValores = {"ZELVORA ERRENTAK SL", "ETXEBARRIA URIARTE MIKEL", "GOIKOETXEA ARANA ANE", "ZUBIZARRETA LASA JON"};
    ejecutar(via("10I_lote"), d);
    comprobar();
}

} // namespace
} // namespace idavuelta
