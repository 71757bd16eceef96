#include "submission/ModuloImpresion.h"

#include "submission/F_MOSTRAR.h"

#include "platform/Process.h"
#include "platform/UiService.h"

#include <QFile>

namespace submission {

QString ResultadoModulo::strDescripcion(const QString& p_strIdioma) const {
    const bool cas = p_strIdioma.trimmed().toUpper() == QLatin1String("C");
    switch (fallo) {
    case Fallo::Ninguno:
        return QString();
    case Fallo::NoArranca:
        return (cas ? QStringLiteral("No se ha podido iniciar el módulo de impresión '%1'.")
                    : QStringLiteral("Ezin izan da inprimatze modulua abiarazi: '%1'."))
                   .arg(strPrograma) +
               (strDetalle.isEmpty() ? QString() : QLatin1Char(' ') + strDetalle);
    case Fallo::Senal:
        return cas ? QStringLiteral("El módulo de impresión se ha interrumpido antes de terminar.")
                   : QStringLiteral("Inprimatze modulua amaitu aurretik eten da.");
    case Fallo::Estado:
        return (cas ? QStringLiteral("El módulo de impresión ha terminado con el código de error %1.")
                    : QStringLiteral("Inprimatze modulua %1 errore kodearekin amaitu da."))
            .arg(lngEstado);
    case Fallo::SinFicheroErrores:
        return cas ? QStringLiteral("El módulo de impresión no ha dejado su fichero de errores.")
                   : QStringLiteral("Inprimatze moduluak ez du bere errore fitxategia utzi.");
    }
    return QString();
}

ResultadoModulo booLlamarModuloImpresion(const QString& p_strPrograma, const QStringList& p_colArgumentos,
                                         const QString& p_strFicheroErrores) {
    ResultadoModulo r;
    r.strPrograma = p_strPrograma;
    try {
        if (p_strPrograma.trimmed().isEmpty()) return r;
        const platform::ProcessResult p = platform::runProcess(p_strPrograma, p_colArgumentos, true);
        if (!p.started) {
            r.strDetalle = p.error;
            return r;
        }
        if (!p.finished || p.crashed) {
            r.fallo = ResultadoModulo::Fallo::Senal;
            return r;
        }
        r.lngEstado = p.exitCode;
        if (p.exitCode != 0) {
            r.fallo = ResultadoModulo::Fallo::Estado;
            return r;
        }
        if (!p_strFicheroErrores.trimmed().isEmpty()) {
            QFile f(p_strFicheroErrores.trimmed());
            if (!f.open(QIODevice::ReadOnly)) {
                r.fallo = ResultadoModulo::Fallo::SinFicheroErrores;
                return r;
            }
        }
        r.fallo = ResultadoModulo::Fallo::Ninguno;
    } catch (const std::exception& e) {
        r.fallo = ResultadoModulo::Fallo::NoArranca;
        r.strDetalle = QString::fromUtf8(e.what());
    }
    return r;
}

void booMostrarFichero(const QString& p_strFichero, const QString& p_strIdioma) {
    try {
        F_MOSTRAR ventana;
        ventana.strFichero = p_strFichero;
        ventana.strIdioma = p_strIdioma;
        ventana.EstiloTexto();
        ventana.exec();
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromUtf8(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         QStringLiteral("Mostrar Fichero"));
    }
}

} // namespace submission
