/*
 * Runs a presentation, gathers what it left into a folder of its own with a JSON description, and
 * has a Python script judge all of a test's folders together. Data goes from the run's result
 * through the copying step into "ejecucion.json", whose file names are relative to that folder, so
 * it can be moved or duplicated whole. Problems while gathering add up in one text instead of
 * stopping at the first. The fixture ties the steps together: each run must be kept before the
 * final check, which reads only what is on disk.
 */
#include "test_ida_vuelta_salidas.h"

#include "presentation/FicherosIntercambio.h"

#include "platform/Profile.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/Esperas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

namespace idavuelta {

namespace {

QString modelo(Modelo m)
{
    return m == Modelo::M180 ? presentation::kModelo180 : m == Modelo::M115 ? presentation::kModelo115
                                                                           : presentation::kModelo10I;
}

// Copies p_strOrigen into the run's folder under its own name; the name
// relative to the folder, empty when there was nothing to copy.
QString copiar(const QString& p_strOrigen, const QString& p_strCarpeta, QString& p_strError)
{
    // A result without this file is no error: the description then holds an empty name.
    if (p_strOrigen.isEmpty()) return {};
    const QString nombre = QFileInfo(p_strOrigen).fileName();
    const QString destino = QDir(p_strCarpeta).filePath(nombre);
    // QFile::copy refuses to overwrite, so the old file goes first. When two sources share a file
    // name, the later one stays.
    QFile::remove(destino);
    // The name is returned even when the copy fails; the caller learns of the failure only through
    // p_strError.
    if (!QFile::copy(p_strOrigen, destino)) p_strError += QStringLiteral("cannot copy %1; ").arg(p_strOrigen);
    return nombre;
}

} // namespace

QString strGuardarSalida(const Via& p_via, const Resultado& p_resultado, const DescripcionSalida& p_desc,
                         const QString& p_strDefiniciones, const QString& p_strCarpeta, const QString& p_strNombre)
{
    const QString carpeta = QDir(p_strCarpeta).filePath(p_strNombre);
    // The folder can outlive the test when ZKQ_SALIDAS is set, and files of an earlier run would
    // mix with this one's.
    QDir(carpeta).removeRecursively();
    if (!QDir().mkpath(carpeta)) return QStringLiteral("cannot make ") + carpeta;
    QString error;
    QJsonObject j;
    j["modelo"] = modelo(p_via.modelo);
    j["modo"] = QString::fromLatin1(p_via.tipo);
    j["definiciones"] = copiar(p_strDefiniciones, carpeta, error);
    j["datos"] = copiar(p_resultado.strDatos, carpeta, error);
    j["errores"] = copiar(p_resultado.strErrores, carpeta, error);
    j["parametros"] = copiar(p_resultado.strParametros, carpeta, error);
    if (!p_resultado.strMarcas.isEmpty() && QFileInfo::exists(p_resultado.strMarcas))
        j["marcas"] = copiar(p_resultado.strMarcas, carpeta, error);
    QJsonArray pdf;
    if (!p_resultado.strPDF.isEmpty()) pdf.append(copiar(p_resultado.strPDF, carpeta, error));
    j["pdf"] = pdf;
    if (!p_resultado.strInternet.isEmpty()) j["internet"] = copiar(p_resultado.strInternet, carpeta, error);
    if (!p_desc.strCopiaCodigos.isEmpty()) j["ean"] = copiar(p_desc.strCopiaCodigos, carpeta, error);
    // The removable unit's file is an exchange file too.
    QJsonArray intercambio;
    if (!p_resultado.strUnidad.isEmpty())
        for (const QFileInfo& f : QDir(p_resultado.strUnidad).entryInfoList(QDir::Files))
            intercambio.append(copiar(f.filePath(), carpeta, error));
    j["intercambio"] = intercambio;
    j["valores"] = QJsonArray::fromStringList(p_desc.colValores);
    j["decimal"] = p_desc.strDecimal;
    // Zero is written and -1 is not, so "no symbols" stays distinct from "not stated".
    if (p_desc.intSimbolos >= 0) j["simbolos"] = p_desc.intSimbolos;

    // The main program's own reading of the error file, for the script to
    // compare with its reader.
    presentation::LectorFicheroErrores lector;
    platform::sql::Database db;
    QString motivo;
    bool correcta = false;
    // The && keeps the layout from loading out of a database that did not open. In either failure
    // "correcta" stays false and the error text says why.
    if (db.open(p_strDefiniciones) && lector.booCargar(db))
        correcta = lector.booEjecucionCorrecta(p_resultado.strErrores, modelo(p_via.modelo), QStringLiteral("C"), motivo);
    else
        error += QStringLiteral("the error-file layout did not load; ");
    j["lector_principal"] = QJsonObject{{"correcta", correcta}, {"motivo", motivo}};

    QFile f(QDir(carpeta).filePath(QStringLiteral("ejecucion.json")));
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(j).toJson()) <= 0) error += QStringLiteral("no ejecucion.json");
    return error;
}

Comprobacion comprobarSalidas(const QString& p_strCarpeta)
{
    Comprobacion c;
    QProcess py;
    py.start(QStringLiteral("python3"), {QStringLiteral(ZKQ_COMPROBAR_SALIDAS), p_strCarpeta});
    if (!py.waitForFinished(280000)) {
        py.kill();
        // A QProcess must not be destroyed while its process still runs, hence the wait after the
        // kill. The status returned is still -1.
        py.waitForFinished(testsupport::kPlazoMs);
        c.strHallazgos = QStringLiteral("the checks did not finish in time");
        return c;
    }
    // A crashed script's exit code means nothing, so it becomes -1 and cannot pass for 0.
    c.intEstado = py.exitStatus() == QProcess::NormalExit ? py.exitCode() : -1;
    // Output that is not a JSON object gives an empty report, which comprobar() rejects.
    c.informe = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    c.strHallazgos = QString::fromUtf8(py.readAllStandardError());
    return c;
}

QString strCarpetaSalidas(const QString& p_strTemporal)
{
    const QString pedida = qEnvironmentVariable("ZKQ_SALIDAS");
    if (pedida.isEmpty()) return p_strTemporal;
    QDir().mkpath(pedida);
    return pedida;
}

void EntornoSalidas::SetUp()
{
    EntornoIdaVuelta::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so it has to be asked about
    // here.
    if (HasFatalFailure()) return;
    // The form-115 module keeps a plain copy of the slip barcodes' texts
    // (in the state folder) only when the installation asks for it.
    platform::profile::writeString(prog.file(QStringLiteral("Instal.ini")), QStringLiteral("Opciones"),
                                   QStringLiteral("COPIA_ZKQEAN"), QStringLiteral("S"));
}

QString EntornoSalidas::definiciones(Modelo p_modelo) const
{
    return prog.file(p_modelo == Modelo::M180   ? QStringLiteral("TRV180R15.MDB")
                     : p_modelo == Modelo::M115 ? QStringLiteral("MI115/TRV115R16.MDB")
                                                : QStringLiteral("TRV10IR15.MDB"));
}

QString EntornoSalidas::carpeta() const
{
    return QDir(strCarpetaSalidas(m_salidas.path()))
        .filePath(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
}

Resultado EntornoSalidas::ejecutar(const Via& p_via, const DescripcionSalida& p_desc, const QStringList& p_seleccion,
                                   const QString& p_strNombre)
{
    // The name labels the PDF, the unit folder and the kept folder. A test that takes one road
    // twice must pass different names, such as "115_letras" and "115_limite", or the second run
    // deletes the first one's outputs.
    const QString nombre = p_strNombre.isEmpty() ? QString::fromLatin1(p_via.nombre) : p_strNombre;
    opciones.strPDF = dir.file(QStringLiteral("salida/%1.PDF").arg(nombre));
    // The administration's copy (with the PDF417 symbols and the payment
    // slip) where a PDF takes it: no printer is installed here.
    opciones.strCopiasAdministracion = p_via.pdf ? QStringLiteral("1") : QStringLiteral("0");
    // A unit folder of this run's own, so that only its file is kept.
    opciones.strUnidad = dir.file(QStringLiteral("unidad_%1").arg(nombre));
    QDir().mkpath(opciones.strUnidad);
    const Resultado r = presentar(p_via, p_seleccion);
    EXPECT_TRUE(r.booCorrecto) << nombre.toStdString() << ": " << r.strTextoCajas().toStdString();
    // EXPECT does not stop the function. A failed run is returned without being kept, and the test
    // is already marked as failed.
    if (!r.booCorrecto) return r;
    const QString error = strGuardarSalida(p_via, r, p_desc, definiciones(p_via.modelo), carpeta(), nombre);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return r;
}

void EntornoSalidas::comprobar()
{
    const Comprobacion c = comprobarSalidas(carpeta());
    EXPECT_EQ(c.intEstado, 0) << c.strHallazgos.toStdString();
    // Status 0 alone would not show that the script reported on anything.
    EXPECT_FALSE(c.informe.isEmpty()) << "no run was checked";
}

} // namespace idavuelta
