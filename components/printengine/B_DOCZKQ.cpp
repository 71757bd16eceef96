#include "printengine/B_DOCZKQ.h"

#include "common/BFG_FIC.h"
#include "printengine/B_FUN_IMAGEN.h"

#include <exception>

namespace printengine::B_DOCZKQ {

bool booNombreSeguro(const QString& p_strNombre)
{
    if (p_strNombre.isEmpty() || p_strNombre == QLatin1String(".") || p_strNombre == QLatin1String(".."))
        return false;
    for (const QChar c : p_strNombre)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20) return false;
    return true;
}

namespace {
QString normal(const QString& t) { return t.trimmed().toUpper(); }
} // namespace

QString strNombreComprimidoBiblioteca(const QString& p_strCodigo, const QString& p_strVersion)
{
    const QString codigo = normal(p_strCodigo), version = normal(p_strVersion);
    if (!booNombreSeguro(codigo) || !booNombreSeguro(version)) return QString();
    return codigo + QLatin1Char('_') + version + QStringLiteral(".ZKL");
}

QString strCarpetaCodigoBiblioteca(const QString& p_strBiblioteca, const QString& p_strCodigo)
{
    if (!booNombreSeguro(p_strCodigo.trimmed())) return QString();
    return BFG_FIC::strComponerRuta(p_strBiblioteca, p_strCodigo);
}

QString strSubCarpetaFTPCodigo(const QString& p_strCodigo)
{
    const QString codigo = normal(p_strCodigo);
    return booNombreSeguro(codigo) ? codigo : QString();
}

QString strCarpetaVersionBiblioteca(const QString& p_strBiblioteca, const QString& p_strCodigo,
                                    const QString& p_strVersion)
{
    const QString carpeta = strCarpetaCodigoBiblioteca(p_strBiblioteca, p_strCodigo);
    if (carpeta.isEmpty() || !booNombreSeguro(p_strVersion.trimmed())) return QString();
    return BFG_FIC::strComponerRuta(carpeta, p_strVersion);
}

QString strRutaComprimidoBiblioteca(const QString& p_strBiblioteca, const QString& p_strCodigo,
                                    const QString& p_strVersion)
{
    const QString carpeta = strCarpetaCodigoBiblioteca(p_strBiblioteca, p_strCodigo);
    const QString nombre = strNombreComprimidoBiblioteca(p_strCodigo, p_strVersion);
    if (carpeta.isEmpty() || nombre.isEmpty()) return QString();
    return BFG_FIC::strComponerRuta(carpeta, nombre);
}

bool booGestionarComprimidoBiblioteca(bool p_booTransferencia, const QString& p_strBiblioteca,
                                      const QString& p_strCodigo, const QString& p_strVersion,
                                      ColeccionPtr& p_colLog, iDescompresorBiblioteca* p_objGestor)
{
    if (!p_booTransferencia) return true;
    const QString proc = QStringLiteral("booGestionarComprimidoBiblioteca");
    try {
        const QString archivo = strRutaComprimidoBiblioteca(p_strBiblioteca, p_strCodigo, p_strVersion);
        const QString carpeta = strCarpetaVersionBiblioteca(p_strBiblioteca, p_strCodigo, p_strVersion);
        if (archivo.isEmpty() || carpeta.isEmpty()) {
            B_FUN_IMAGEN::AgregarLogError(QStringLiteral("Código o versión no válidos para la biblioteca: '")
                                              + p_strCodigo + QStringLiteral("', '") + p_strVersion
                                              + QStringLiteral("'."),
                                          proc, p_colLog, false);
            return false;
        }
        if (!p_objGestor) return false;
        return p_objGestor->booDescomprimirCarpeta(archivo, carpeta, p_colLog);
    } catch (const std::exception& ex) {
        B_FUN_IMAGEN::AgregarLogError(QString::fromUtf8(ex.what()), proc, p_colLog, true);
        return false;
    }
}

} // namespace printengine::B_DOCZKQ
