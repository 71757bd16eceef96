#include "form180/CopiaUnidad.h"

#include "platform/FileWriting.h"
#include "shared/Principal.h"

#include "platform/UiService.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kwp180 {

// The run's language, for the reasons of a failed copy as for its record.
QString clsCopiaUnidad::strTexto(const QString& p_strCastellano, const QString& p_strEuskera) const
{
    return strIdioma.trimmed().toUpper() == QLatin1String("E") ? p_strEuskera : p_strCastellano;
}

bool clsCopiaUnidad::Fallo(const QString& p_strDetalle)
{
    QString texto;
    if (objGestorMensajes)
        texto = objGestorMensajes->strMensaje(QStringLiteral("997"), QStringLiteral("GRV"), strIdioma);
    if (texto.isEmpty())
        texto = strTexto(QStringLiteral("No se pudo copiar el fichero en la unidad"),
                         QStringLiteral("Ezin izan da fitxategia unitatean kopiatu"));
    if (objGestorErrores)
        objGestorErrores->booActualizarFicheroErrores(
            0, QStringLiteral("997"), QStringLiteral("GRV"), texto + QStringLiteral(": ") + p_strDetalle, QString());
    return false;
}

bool clsCopiaUnidad::booCopiar(const QString& p_strUnidad, QStringList*, bool&)
{
    m_booCompletado = true;
    m_strFicheroUnidad.clear();
    QString carpeta = p_strUnidad.trimmed();
    if (carpeta.isEmpty()) {
        if (!pmshared::Principal::booHayPantalla())
            return Fallo(strTexto(QStringLiteral("no se ha indicado la carpeta de la unidad (UNIDAD)"),
                                  QStringLiteral("ez da unitatearen karpeta adierazi (UNIDAD)")));
        platform::FileDialogCall llamada;
        llamada.kind = platform::FileDialogCall::Kind::Folder;
        llamada.title = strTexto(QStringLiteral("Elija la carpeta de la unidad"),
                                 QStringLiteral("Aukeratu unitatearen karpeta"));
        carpeta = platform::ui().chooseFile(llamada).trimmed();
        if (carpeta.isEmpty()) {
            m_booCompletado = false;
            return true;
        }
    }
    const QFileInfo info(carpeta);
    if (!info.exists() || !info.isDir())
        return Fallo(strTexto(QStringLiteral("la carpeta '%1' no existe"), QStringLiteral("'%1' karpeta ez da existitzen"))
                         .arg(carpeta));
    // A folder marked read-only is refused even where the system would
    // let this user write (an administrator's account).
    const bool marcadaSoloLectura = !(info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    if (!info.isWritable() || marcadaSoloLectura)
        return Fallo(strTexto(QStringLiteral("no se puede escribir en la carpeta '%1'"),
                              QStringLiteral("ezin da '%1' karpetan idatzi"))
                         .arg(carpeta));

    // The file is copied and read back a block at a time, never held
    // whole (a large declarant's runs to tens of megabytes).
    constexpr qint64 kBloque = 1 << 20;
    QFile origen(strFicheroDatos);
    if (!origen.open(QIODevice::ReadOnly))
        return Fallo(strTexto(QStringLiteral("no se puede leer el fichero '%1'"),
                              QStringLiteral("ezin da '%1' fitxategia irakurri"))
                         .arg(strFicheroDatos));

    if (objGestorProgreso) objGestorProgreso->strProcesoGeneral(QDir::toNativeSeparators(carpeta));
    const QString destino = QDir(carpeta).filePath(strCodigoNombre.trimmed() + QStringLiteral(".TXT"));
    // Complete or not at all: written under a temporary name, renamed once
    // everything is on the unit. What a killed run left unfinished there
    // goes first.
    platform::removeReplacingLeftovers(carpeta);
    platform::ReplacingFile salida(destino);
    bool escrito = salida.open(QIODevice::WriteOnly);
    bool leido = true;
    while (escrito) {
        const QByteArray bloque = origen.read(kBloque);
        if (bloque.isEmpty()) {
            // A source that could not be read to its end is no copy.
            leido = origen.atEnd() && origen.error() == QFileDevice::NoError;
            break;
        }
        escrito = salida.write(bloque) == bloque.size();
    }
    if (escrito && !leido)
        return Fallo(strTexto(QStringLiteral("no se puede leer el fichero '%1'"),
                              QStringLiteral("ezin da '%1' fitxategia irakurri"))
                         .arg(strFicheroDatos));
    if (!escrito || !salida.commit())
        return Fallo(strTexto(QStringLiteral("no se pudo escribir '%1' (%2)"), QStringLiteral("ezin izan da '%1' idatzi (%2)"))
                         .arg(destino, salida.errorString()));

    QFile copia(destino);
    bool igual = copia.open(QIODevice::ReadOnly) && origen.seek(0) && copia.size() == origen.size();
    while (igual) {
        const QByteArray a = origen.read(kBloque);
        const QByteArray b = copia.read(kBloque);
        igual = a == b && origen.error() == QFileDevice::NoError && copia.error() == QFileDevice::NoError;
        if (a.isEmpty()) break;
    }
    origen.close();
    if (!igual) {
        copia.close();
        QFile::remove(destino);
        return Fallo(strTexto(QStringLiteral("la copia '%1' no coincide con el original"),
                              QStringLiteral("'%1' kopia ez dator bat jatorrizkoarekin"))
                         .arg(destino));
    }
    m_strFicheroUnidad = destino;
    // With a screen the user is told where the file for the unit went:
    // the folder may have been chosen just now and nothing else names it.
    if (pmshared::Principal::booHayPantalla())
        platform::msgBox(strTexto(QStringLiteral("El fichero para la unidad se ha copiado en: "),
                                  QStringLiteral("Unitaterako fitxategia hemen kopiatu da: ")) +
                             destino,
                         platform::MsgButtons::Ok, platform::MsgIcon::Information);
    return true;
}

} // namespace kwp180
