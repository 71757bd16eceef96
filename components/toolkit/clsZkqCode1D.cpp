#include "toolkit/clsZkqCode1D.h"

#include "toolkit/F_BARCODE.h"
#include "toolkit/ToolkitHelpers.h"
#include "toolkit/clsConvAnagr.h"

#include "common/BFG_FIC.h"
#include "common/BFG_FINI.h"
#include "common/BFG_STR.h"
#include "common/VbConv.h"
#include "common/clsMD5.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/TemporaryFiles.h"
#include "platform/UiService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {

using namespace BFG_FIC;
using namespace BFG_STR;
using BFG_FINI::StrLeerINI;
using common::Coleccion;
using common::ColeccionPtr;

namespace {

const QString kPrefijo = QStringLiteral("ZKQBMPRBC");

void errorBox(const std::exception& e, const QString& title)
{
    platform::msgBox(QString::fromLocal8Bit(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                     title);
}

void infoBox(const QString& text)
{
    platform::msgBox(text, platform::MsgButtons::Ok, platform::MsgIcon::Information);
}

// The path of a file that may have been written in another case.
QString located(const QString& path)
{
    const QString found = platform::findExisting(path);
    return found.isEmpty() ? path : found;
}

ColeccionPtr record(const QVariant& v)
{
    return v.value<ColeccionPtr>();
}

// MD5 of a text taken byte by byte in the ANSI code page, in upper-case
// hexadecimal.
QString md5Hex(const QString& text)
{
    common::clsMD5 md5;
    return md5.DigestStrToHexStr(text);
}

// The pictures are handed on by name (to the print engine), so they lie in
// a folder of this run's own in the temporary folder, made new with a name
// drawn at random: another user of a shared temporary folder cannot have
// planted a file or a link at a name they go by. The folder is made when a
// picture needs it, and removed once the pictures in it are deleted (or at
// the run's end); what a killed run left goes at the next run.
class CarpetaBitmaps {
public:
    ~CarpetaBitmaps()
    {
        if (!m_ruta.isEmpty()) ::rmdir(QFile::encodeName(m_ruta).constData());
    }

    // The folder, made when missing or when the temporary folder changed;
    // empty, with the reason in *motivo, when none can be made.
    QString ruta(QString* motivo)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const QString temporal = QDir::cleanPath(QFileInfo(platform::tempFolder()).absoluteFilePath());
        if (!m_ruta.isEmpty()) {
            struct stat st {};
            if (QFileInfo(m_ruta).path() == temporal && ::lstat(QFile::encodeName(m_ruta).constData(), &st) == 0
                && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid())
                return m_ruta;
            ::rmdir(QFile::encodeName(m_ruta).constData());
            m_ruta.clear();
        }
        m_ruta = platform::createTemporaryFolder(QStringLiteral("ZKQ"), motivo);
        if (!m_ruta.isEmpty()) m_ruta = QDir::cleanPath(QFileInfo(m_ruta).absoluteFilePath());
        return m_ruta;
    }

    // Deletes a picture; its folder goes with the last one.
    void borrar(const QString& bitmap)
    {
        booBorrarFichero(bitmap);
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_ruta.isEmpty() || QDir::cleanPath(QFileInfo(bitmap).absolutePath()) != m_ruta) return;
        if (::rmdir(QFile::encodeName(m_ruta).constData()) == 0) m_ruta.clear();
    }

private:
    std::mutex m_mutex;
    QString m_ruta;
};

CarpetaBitmaps& carpetaBitmaps()
{
    static CarpetaBitmaps carpeta;
    return carpeta;
}

clsZkqCode1D::RandomSource clockSeededRandom()
{
    auto generator = std::make_shared<std::mt19937_64>(quint64(platform::now().toMSecsSinceEpoch()));
    return [generator]() { return std::generate_canonical<double, 53>(*generator); };
}

} // namespace

clsZkqCode1D::clsZkqCode1D() : clsZkqCode1D(RandomSource()) {}

clsZkqCode1D::clsZkqCode1D(RandomSource random) : m_random(random ? std::move(random) : clockSeededRandom())
{
    m_settingsFile = strComponerRuta(strDirectorioWindows(), QStringLiteral("ZKQCODE1D.INI"));
    CargarFormatos();
}

QString clsZkqCode1D::testFilePath()
{
    return strComponerRuta(platform::stateFolder(), QStringLiteral("ZKQBARCODE.INI"));
}

void clsZkqCode1D::CargarFormatos()
{
    try {
        const int16_t right = kAlineacionDerecha, left = kAlineacionIzquierda;
        const int16_t num = kTipoNumero, txt = kTipoTexto;
        AgregarFormato(QStringLiteral("F02"), QStringLiteral("A"), 4100, 600, 6400);
        AgregarCampo(QStringLiteral("F02"), QStringLiteral("CABECERA"), 5, right, num, QStringLiteral("90017"), true);
        AgregarCampo(QStringLiteral("F02"), QStringLiteral("EMISOR"), 5, right, num, QStringLiteral("75024"), true);
        AgregarCampo(QStringLiteral("F02"), QStringLiteral("COMPLEMENTO"), 1, right, num, QStringLiteral("0"), true);
        AgregarCampo(QStringLiteral("F02"), QStringLiteral("MODELO"), 3, right, num, QString(), false);
        AgregarCampo(QStringLiteral("F02"), QStringLiteral("ORIGEN"), 1, right, num, QStringLiteral("3"), true);
        AgregarCampo(QStringLiteral("F02"), QStringLiteral("JUSTIFICANTE8"), 8, right, num, QString(), false);
        AgregarCampo(QStringLiteral("F02"), QStringLiteral("DC"), 1, right, num, QString(), false);

        AgregarFormato(QStringLiteral("F01"), QStringLiteral("B"), 4900, 600, 7800);
        AgregarCampo(QStringLiteral("F01"), QStringLiteral("CABECERA"), 5, right, num, QStringLiteral("90016"), true);
        AgregarCampo(QStringLiteral("F01"), QStringLiteral("EMISOR"), 5, right, num, QStringLiteral("75024"), true);
        AgregarCampo(QStringLiteral("F01"), QStringLiteral("NIF"), 9, left, txt, QStringLiteral("0"), false);
        AgregarCampo(QStringLiteral("F01"), QStringLiteral("ANAGRAMA"), 4, left, txt, QString(), false);

        AgregarFormato(QStringLiteral("F03"), QStringLiteral("C"), 7700, 800, 14000);
        AgregarCampo(QStringLiteral("F03"), QStringLiteral("IDENTIFICADOR"), 2, left, num, QStringLiteral("90"), true);
        AgregarCampo(QStringLiteral("F03"), QStringLiteral("FORMATO"), 3, left, num, QStringLiteral("539"), true);
        AgregarCampo(QStringLiteral("F03"), QStringLiteral("EMISOR"), 5, left, num, QStringLiteral("75024"), true);
        AgregarCampo(QStringLiteral("F03"), QStringLiteral("JUSTIFICANTE13"), 13, right, num, QString(), false);
        AgregarCampo(QStringLiteral("F03"), QStringLiteral("IMPORTE"), 12, right, num, QString(), false);
        AgregarCampo(QStringLiteral("F03"), QStringLiteral("MODELO"), 3, right, num, QString(), false);
        AgregarCampo(QStringLiteral("F03"), QStringLiteral("EJERCICIO2"), 2, right, num, QString(), false);
        AgregarCampo(QStringLiteral("F03"), QStringLiteral("NIF"), 9, left, txt, QString(), false);
        AgregarCampo(QStringLiteral("F03"), QStringLiteral("PERIODO"), 2, right, txt, QString(), false);
        AgregarCampo(QStringLiteral("F03"), QStringLiteral("ANAGRAMA"), 4, left, txt, QString(), false);
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("CargarFormatos"));
    }
}

void clsZkqCode1D::AgregarFormato(const QString& name, const QString& bmpCode, int32_t printWidth,
                                  int32_t printHeight, int32_t controlWidth)
{
    try {
        ColeccionPtr layout = common::newColeccion();
        layout->add(name, QStringLiteral("NOMBRE"));
        layout->add(bmpCode, QStringLiteral("CODIGO_BMP"));
        layout->add(printWidth, QStringLiteral("ANCHO_BMP"));
        layout->add(printHeight, QStringLiteral("ALTO_BMP"));
        layout->add(controlWidth, QStringLiteral("ANCHO_OCX"));
        layout->add(QVariant::fromValue(common::newColeccion()), QStringLiteral("CAMPOS"));
        m_layouts.add(QVariant::fromValue(layout), name);
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("AgregarFormato"));
    }
}

void clsZkqCode1D::AgregarCampo(const QString& layout, const QString& field, int32_t length, int16_t alignment,
                                int16_t kind, const QString& defaultValue, bool constant)
{
    try {
        QString value = defaultValue;
        const QString settings = located(m_settingsFile);
        if (booExisteFichero(settings)) value = StrLeerINI(settings, layout, field, defaultValue);
        ColeccionPtr f = common::newColeccion();
        f->add(field, QStringLiteral("NOMBRE"));
        f->add(length, QStringLiteral("LONGITUD"));
        f->add(QVariant::fromValue<qint16>(alignment), QStringLiteral("ALINEACION"));
        f->add(QVariant::fromValue<qint16>(kind), QStringLiteral("TIPO"));
        f->add(constant, QStringLiteral("VALOR_CONSTANTE"));
        f->add(value, QStringLiteral("VALOR_DEFECTO"));
        record(record(m_layouts.item(layout))->item(QStringLiteral("CAMPOS")))
            ->add(QVariant::fromValue(f), field);
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("AgregarCampo"));
    }
}

QString clsZkqCode1D::strValorDefecto(const QString& layout, const QString& field) const
{
    try {
        const ColeccionPtr fields = record(record(m_layouts.item(layout))->item(QStringLiteral("CAMPOS")));
        return record(fields->item(field))->item(QStringLiteral("VALOR_DEFECTO")).toString();
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("strValorDefecto"));
        return QString();
    }
}

QString clsZkqCode1D::strGenerarRegistro(const QString& layout, const Coleccion& values)
{
    try {
        const ColeccionPtr fields = record(record(m_layouts.item(layout))->item(QStringLiteral("CAMPOS")));
        QString text;
        int total = 0;
        for (const auto& entry : *fields) {
            const ColeccionPtr f = record(entry.value);
            const QString name = f->item(QStringLiteral("NOMBRE")).toString();
            QString value;
            if (f->item(QStringLiteral("VALOR_CONSTANTE")).toBool()) {
                value = f->item(QStringLiteral("VALOR_DEFECTO")).toString();
            } else if (const QVariant* v = values.find(name)) {
                value = v->toString();
            } else {
                infoBox(QStringLiteral("No se encuentra el valor del campo '") + name + QStringLiteral("'"));
            }
            const int length = f->item(QStringLiteral("LONGITUD")).toInt();
            text += strJustificar(value, f->item(QStringLiteral("TIPO")).toInt(),
                                  f->item(QStringLiteral("ALINEACION")).toInt(), length);
            total += length;
        }
        if (text.size() != total) {
            infoBox(QStringLiteral("La longitud del registro generado '") + text + QStringLiteral("' es incorrecta."));
            return QString();
        }
        return text;
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("strGenerarRegistro"));
        return QString();
    }
}

QString clsZkqCode1D::strGenerarClaveMD5(const QString& nif, const QString& date, const QString& time, int length)
{
    try {
        const double r = m_random();
        qint64 n = qint64(std::floor(r * 100000000.0));
        n = std::clamp<qint64>(n, 0, 99999999);
        const QString digest = md5Hex(nif + date + time + QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')));
        QString number;
        for (qsizetype i = digest.size() - 1; i >= 0 && number.size() < length; --i)
            if (digest.at(i).isDigit()) number.prepend(digest.at(i));
        return number;
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("strGenerarClaveMD5"));
        return QString();
    }
}

int32_t clsZkqCode1D::lngResto(double dividend, double divisor)
{
    try {
        return common::CLng(dividend - divisor * std::trunc(std::fabs(dividend / divisor)));
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("lngResto"));
        return 0;
    }
}

QString clsZkqCode1D::strDigitoControl(const QString& modelo, const QString& receipt)
{
    const QString base = modelo + strValorDefecto(QStringLiteral("F02"), QStringLiteral("ORIGEN")) + receipt;
    const double sum = common::Val(base) + common::Val(strValorDefecto(QStringLiteral("F02"), QStringLiteral("EMISOR")));
    const int32_t rest = lngResto(sum, 7);
    if (rest >= 1 && rest <= 6) return QString::number(rest);
    if (rest == 0) return QStringLiteral("7");
    infoBox(QStringLiteral("Error al calcular el dígito de control"));
    return QStringLiteral("0");
}

bool clsZkqCode1D::bitmap(const QString& fileName, const QString& record, int32_t controlWidth,
                          const QString& title, QString& path)
{
    QString target;
    bool failed = false;
    try {
        QString motivo;
        const QString folder = carpetaBitmaps().ruta(&motivo);
        if (folder.isEmpty()) {
            platform::msgBox(motivo, platform::MsgButtons::Ok, platform::MsgIcon::Information, title);
            return false;
        }
        target = strComponerRuta(folder, fileName);
        booBorrarFichero(target);
    } catch (const std::exception& e) {
        errorBox(e, title);
        failed = true;
    }
    if (failed) return false;
    F_BARCODE window;
    const bool ok = window.booObtenerCodigoBarras(record, target, controlWidth);
    if (!ok) BorrarBMP(target);
    window.Cerrar();
    if (ok) path = target;
    return ok;
}

bool clsZkqCode1D::booObtenerBMP(const QString& layout, const QString& receipt, const QString& text, QString& path)
{
    try {
        const ColeccionPtr l = record(m_layouts.item(layout));
        const QString name = kPrefijo + QLatin1Char('_') + l->item(QStringLiteral("CODIGO_BMP")).toString()
                             + QLatin1Char('_') + QString::number(l->item(QStringLiteral("ANCHO_BMP")).toInt())
                             + QLatin1Char('_') + QString::number(l->item(QStringLiteral("ALTO_BMP")).toInt())
                             + QLatin1Char('_') + receipt + QStringLiteral(".BMP");
        return bitmap(name, text, l->item(QStringLiteral("ANCHO_OCX")).toInt(), QStringLiteral("booObtenerBMP"), path);
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("booObtenerBMP"));
        return false;
    }
}

bool clsZkqCode1D::booObtenerBMP_EAN128(const QString& p_strRegistro, QString& p_strArchivo,
                                        int32_t p_lngAnchoImpresion, int32_t p_lngAltoImpresion,
                                        int32_t p_lngAnchoOCX)
{
    try {
        const QString name = kPrefijo + QStringLiteral("_D_") + QString::number(p_lngAnchoImpresion) + QLatin1Char('_')
                             + QString::number(p_lngAltoImpresion) + QLatin1Char('_')
                             + platform::now().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".BMP");
        return bitmap(name, p_strRegistro, p_lngAnchoOCX, QStringLiteral("booObtenerBMP_EAN128"), p_strArchivo);
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("booObtenerBMP_EAN128"));
        return false;
    }
}

bool clsZkqCode1D::booGenerarEtiquetas(const QString& p_strModelo, const QString& p_strNif, bool p_booPF,
                                       const QString& p_strNombre, int32_t p_lngEjDevengo,
                                       const QString& p_strPeriodo, common::Currency p_curResultado,
                                       QString& p_strIdentificativo_REG, QString& p_strIdentificativo_BMP,
                                       QString& p_strJustificante_REG, QString& p_strJustificante_BMP,
                                       QString& p_strDatosContables_REG, QString& p_strDatosContables_BMP)
{
    p_strIdentificativo_REG.clear();
    p_strIdentificativo_BMP.clear();
    p_strJustificante_REG.clear();
    p_strJustificante_BMP.clear();
    p_strDatosContables_REG.clear();
    p_strDatosContables_BMP.clear();
    QString bmp1, bmp2, bmp3;
    try {
        const QDateTime now = platform::now();
        const QString time = now.toString(QStringLiteral("HHmmss"));
        const QString date = now.toString(QStringLiteral("yyyyMMdd"));

        const double modeloNumber = common::Val(p_strModelo);
        const QString modeloText = modeloNumber == std::trunc(modeloNumber) && std::fabs(modeloNumber) < 1e15
                                       ? QString::number(qint64(modeloNumber))
                                       : QString::number(modeloNumber, 'g', 15);
        const QString modelo = strJustificar(modeloText, kTipoNumero, kAlineacionDerecha, 3);
        QString code;
        if (p_booPF) {
            clsConvAnagr anagram;
            anagram.booGenerarAnagrama(p_strNombre, code);
        }
        const QString anagrama = strJustificar(code, kTipoTexto, kAlineacionIzquierda, 4);

        QString receipt = strGenerarClaveMD5(p_strNif, date, time, 8);
        const QString test = located(testFilePath());
        if (booExisteFichero(test)
            && StrLeerINI(test, QStringLiteral("TEST"), QStringLiteral("ENABLED"), QStringLiteral("N")).toUpper()
                   == QLatin1String("Y")) {
            const QString forced =
                StrLeerINI(test, QStringLiteral("TEST"), QStringLiteral("VALUE"), QStringLiteral("N")).toUpper();
            if (forced.size() == 8) receipt = forced;
        }

        const QString dc = strDigitoControl(modelo, receipt);
        const QString justificante13 =
            modelo + strValorDefecto(QStringLiteral("F02"), QStringLiteral("ORIGEN")) + receipt + dc;
        const QString ejercicio2 = QString::number(p_lngEjDevengo).right(2);
        const qint64 cents = p_curResultado.raw() / 100;  // the amount times 100, whole part
        const QString importe = p_curResultado.raw() < 0 ? QString() : QString::number(cents);
        // A barcode that says another amount than the slip is worse than
        // none: an amount too long for its twelve digits is refused.
        if (importe.size() > 12) return false;

        Coleccion values;
        values.add(modelo, QStringLiteral("MODELO"));
        values.add(p_strPeriodo, QStringLiteral("PERIODO"));
        values.add(p_strNif, QStringLiteral("NIF"));
        values.add(anagrama, QStringLiteral("ANAGRAMA"));
        values.add(ejercicio2, QStringLiteral("EJERCICIO2"));
        values.add(importe, QStringLiteral("IMPORTE"));
        values.add(receipt, QStringLiteral("JUSTIFICANTE8"));
        values.add(justificante13, QStringLiteral("JUSTIFICANTE13"));
        values.add(dc, QStringLiteral("DC"));

        const QString r1 = strGenerarRegistro(QStringLiteral("F01"), values);
        const QString r2 = strGenerarRegistro(QStringLiteral("F02"), values);
        const QString r3 = strGenerarRegistro(QStringLiteral("F03"), values);

        bool ok = booObtenerBMP(QStringLiteral("F01"), receipt, r1, bmp1);
        ok = booObtenerBMP(QStringLiteral("F02"), receipt, r2, bmp2) && ok;
        ok = booObtenerBMP(QStringLiteral("F03"), receipt, r3, bmp3) && ok;
        if (ok) {
            p_strIdentificativo_REG = r1;
            p_strIdentificativo_BMP = bmp1;
            p_strJustificante_REG = justificante13;
            p_strJustificante_BMP = bmp2;
            p_strDatosContables_REG = r3;
            p_strDatosContables_BMP = bmp3;
            return true;
        }
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("booGenerarEtiquetas"));
    }
    for (const QString& p : {bmp1, bmp2, bmp3})
        if (!p.isEmpty()) BorrarBMP(p);
    return false;
}

void clsZkqCode1D::BorrarBMP(const QString& p_strArchivo)
{
    carpetaBitmaps().borrar(p_strArchivo);
}

} // namespace toolkit
