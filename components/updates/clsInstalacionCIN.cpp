#include "updates/clsInstalacionCIN.h"

#include "updates/DigestoMD5.h"

#include "common/BFG_FIC.h"
#include "common/BFG_FINI.h"
#include "common/KeyedCollection.h"
#include "common/RunTimeError.h"
#include "platform/Folders.h"
#include "platform/TextCodec.h"
#include "platform/ZipArchive.h"
#include "toolkit/clsCompresorZip.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace updates {

namespace {

const QString kIndice = QStringLiteral("A00000.DAT");

// Removes a scratch folder of the install with all it holds, whatever the
// names inside (a leading dot or blank, trailing blanks) and without
// entering a link: a link at the name goes itself.
void BorrarDesempaquetado(const QString& carpeta)
{
    if (carpeta.isEmpty()) return;
    const QFileInfo info(carpeta);
    if (info.isSymLink()) QFile::remove(carpeta);
    else if (info.isDir()) QDir(carpeta).removeRecursively();
}
const QString kSeparadorIndice = QStringLiteral(" | ");

void Caja(const QString& texto, platform::MsgIcon icono = platform::MsgIcon::Information)
{
    common::msgBoxUntitled(texto, platform::MsgButtons::Ok, icono);
}

// The steps of one member: a failing step shows its description under the
// member's title, and once one has failed the later ones are skipped.
struct Pasos {
    common::StepTrap trap;
    bool booFallo = false;
    template <typename F>
    void operator()(F&& f)
    {
        if (!booFallo && !trap.step(std::forward<F>(f))) booFallo = true;
    }
    void fallar(const QString& texto)
    {
        Caja(texto);
        booFallo = true;
    }
};

struct Registro {
    QString alias, nombre, subruta;  // RG_ALIAS, RG_NOMBRE, RG_SUBRUTA
};

// A line split at every "|", each piece trimmed; missing pieces empty.
Registro colLeerRegistro(const QString& p_strLinea)
{
    const QStringList piezas = p_strLinea.split(QLatin1Char('|'));
    Registro r;
    r.alias = common::trimBlanks(piezas.value(0));
    r.nombre = common::trimBlanks(piezas.value(1));
    r.subruta = common::trimBlanks(piezas.value(2));
    return r;
}

// A plain name of one file: no folder, nothing that climbs.
bool booNombreSimple(const QString& nombre)
{
    return !nombre.isEmpty() && nombre != QLatin1String(".") && nombre != QLatin1String("..")
           && !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\')) && !nombre.contains(QChar(0));
}

// The index's folder below the target in "/" form, or a null text when it
// would lead outside it (absolute, a drive, "..").
QString strSubrutaSegura(const QString& subruta)
{
    QString s = subruta;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (s.isEmpty()) return QStringLiteral("");
    if (s.startsWith(QLatin1Char('/')) || (s.size() >= 2 && s.at(1) == QLatin1Char(':')) || s.contains(QChar(0)))
        return QString();
    QStringList partes;
    for (const QString& p : s.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (p == QLatin1String("..")) return QString();
        if (p != QLatin1String(".")) partes << p;
    }
    return partes.join(QLatin1Char('/'));
}

// Swaps two existing folders in one step, or moves the first onto a
// missing second.
bool booIntercambiarCarpetas(const QString& nueva, const QString& destino)
{
    const QByteArray a = QFile::encodeName(nueva), b = QFile::encodeName(destino);
    if (!QFileInfo::exists(destino)) return std::rename(a.constData(), b.constData()) == 0;
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the swap: the old folder steps aside first.
    const QString aparte = destino + QStringLiteral(".viejo");
    if (std::rename(b.constData(), QFile::encodeName(aparte).constData()) != 0) return false;
    if (std::rename(a.constData(), b.constData()) != 0) {
        std::rename(QFile::encodeName(aparte).constData(), b.constData());
        return false;
    }
    return std::rename(QFile::encodeName(aparte).constData(), a.constData()) == 0;
}

} // namespace

clsInstalacionCIN::clsInstalacionCIN()
{
    strCarpetaMarca = BFG_FIC::strComponerRuta(platform::stateFolder(), QStringLiteral("GENERADOR_CIN"));
    strFicheroMarca = QStringLiteral("GENERAR.CIN");
    strCarpetaTemporalGenerador = BFG_FIC::strComponerRuta(platform::tempFolder(), QStringLiteral("GENERADOR_CIN"));
}

std::function<void(int)>& clsInstalacionCIN::fnTrasArchivo()
{
    static std::function<void(int)> f;
    return f;
}

QString clsInstalacionCIN::strRutaMetafiles(const QString& p_strArchivoCIN, const QString& p_strRutaMetafiles) const
{
    if (!p_strRutaMetafiles.isEmpty()) return p_strRutaMetafiles;
    return BFG_FIC::strComponerRuta(BFG_FIC::strExtraerRuta(p_strArchivoCIN, false),
                                    BFG_FIC::strExtraerNombreSinExtension(p_strArchivoCIN));
}

QString clsInstalacionCIN::strArchivoHash(const QString& p_strArchivoCIN) const
{
    return BFG_FIC::strCambiarExtension(p_strArchivoCIN, QStringLiteral("ini"));
}

QString clsInstalacionCIN::strHashPaquete(const QString& p_strFichero)
{
    const QFileInfo info(p_strFichero);
    QDateTime momento(QDate(2000, 1, 1), QTime(0, 0, 0));
    int64_t tamano = 0;
    QString digesto;
    if (info.isFile()) {
        momento = info.lastModified();
        tamano = info.size();
        // Date, time and size alone miss a package changed in place.
        digesto = strMD5Fichero(p_strFichero);
    }
    return momento.toString(QStringLiteral("yyyyMMdd-HHmmss-")) + QString::number(tamano).rightJustified(12, QLatin1Char('0'))
           + QLatin1Char('-') + digesto;
}

bool clsInstalacionCIN::booPaqueteInstalado(const QString& p_strArchivoCIN) const
{
    const QString sello = strArchivoHash(p_strArchivoCIN);
    if (!BFG_FIC::booExisteFichero(sello)) return false;
    return BFG_FINI::StrLeerINI(sello, QStringLiteral("CIN"), QStringLiteral("HASH"), QString())
           == strHashPaquete(p_strArchivoCIN);
}

QString clsInstalacionCIN::strNombreAlias(int32_t p_lngNumero) const
{
    return QStringLiteral("A") + QString::number(p_lngNumero).rightJustified(5, QLatin1Char('0')) + QStringLiteral(".DAT");
}

QString clsInstalacionCIN::strNombreUnico(const QString& p_strCarpeta, const QString& p_strPrefijo) const
{
    // Date, time and a number from 1 to 100; one that is taken is drawn again.
    for (int intento = 0;; ++intento) {
        const QString nombre = p_strPrefijo + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))
                               + QString::number(QRandomGenerator::global()->bounded(1, 101)).rightJustified(3, QLatin1Char('0'));
        const QString ruta = BFG_FIC::strComponerRuta(p_strCarpeta, nombre);
        if (!QFileInfo::exists(ruta) || intento > 1000) return ruta;
    }
}

bool clsInstalacionCIN::booMoverArchivo(const QString& p_strOrigen, const QString& p_strDestino, bool p_booBorrarOrigen)
{
    try {
        const QString carpeta = BFG_FIC::strExtraerRuta(p_strDestino, true);
        if (!carpeta.isEmpty() && !BFG_FIC::booExisteCarpeta(carpeta) && !BFG_FIC::booCrearCarpetaExtendida(carpeta)) {
            Caja(QStringLiteral("No se pudo crear la carpeta '") + carpeta + QStringLiteral("'."));
            return false;
        }
        if (!BFG_FIC::booCopiarFichero(p_strOrigen, p_strDestino)) return false;
        if (p_booBorrarOrigen) BFG_FIC::booBorrarFichero(p_strOrigen);
        return true;
    } catch (...) {
        return false;
    }
}

bool clsInstalacionCIN::booInstalarPaquete_CIN(const QString& p_strArchivoCIN, const QString& p_strRutaMetafiles)
{
    const QString titulo = QStringLiteral("booInstalarPaquete_CIN");
    QString metafiles, trabajo, montaje;
    Pasos paso{common::StepTrap(titulo)};
    paso([&] {
        metafiles = BFG_FIC::strNormalizarNombreCarpeta(strRutaMetafiles(p_strArchivoCIN, p_strRutaMetafiles));
        if (metafiles.isEmpty()) throw common::RunTimeError(common::rterr::FileNotFound);
    });
    paso([&] {
        if (!BFG_FIC::booExisteFichero(p_strArchivoCIN))
            paso.fallar(QStringLiteral("No se encontró el paquete de instalación: '") + p_strArchivoCIN + QStringLiteral("'."));
    });
    if (!paso.booFallo && booPaqueteInstalado(p_strArchivoCIN)) return true;
    // What an install stopped half-way left beside the target.
    const QString padre = BFG_FIC::strExtraerRuta(metafiles, true);
    const QString prefijo = QLatin1Char('.') + BFG_FIC::strExtraerNombre(metafiles) + QStringLiteral(".nuevo-");
    paso([&] {
        if (padre.isEmpty() || !BFG_FIC::booExisteCarpeta(padre)) return;
        for (const QString& resto : QDir(padre).entryList({prefijo + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            BorrarDesempaquetado(padre + QLatin1Char('/') + resto);
    });
    paso([&] {
        trabajo = strNombreUnico(platform::tempFolder(), QString());
        if (!BFG_FIC::booCrearCarpetaExtendida(trabajo))
            paso.fallar(QStringLiteral("No se puede crear la carpeta '") + trabajo + QStringLiteral("'."));
    });
    paso([&] {
        toolkit::clsCompresorZip zip;
        if (!zip.booDescomprimir(p_strArchivoCIN, trabajo))
            paso.fallar(QStringLiteral("No se pudo descomprimir el paquete de instalación '") + p_strArchivoCIN + QStringLiteral("'."));
    });
    QList<Registro> registros;
    paso([&] {
        const QString indice = BFG_FIC::strComponerRuta(trabajo, kIndice);
        if (!BFG_FIC::booExisteFichero(indice)) {
            paso.fallar(QStringLiteral("No se encuentra el archivo de índices '") + indice + QStringLiteral("'."));
            return;
        }
        QStringList lineas;
        if (!platform::readTextLines(indice, lineas)) throw common::RunTimeError(common::rterr::DeviceIoError, indice);
        // Every line is checked before anything is written.
        for (const QString& linea : lineas) {
            if (common::trimBlanks(linea).isEmpty()) continue;
            Registro r = colLeerRegistro(linea);
            const QString subruta = strSubrutaSegura(r.subruta);
            if (!booNombreSimple(r.alias) || !booNombreSimple(r.nombre) || subruta.isNull()) {
                paso.fallar(QStringLiteral("Línea de índice incorrecta: '") + linea + QStringLiteral("'."));
                return;
            }
            const QFileInfo origen(BFG_FIC::strComponerRuta(trabajo, r.alias));
            if (!origen.isFile() || origen.isSymLink()) {
                paso.fallar(QStringLiteral("No se encuentra el archivo '") + origen.filePath() + QStringLiteral("'."));
                return;
            }
            r.subruta = subruta;
            registros << r;
        }
    });
    // The new content is put together beside the target.
    paso([&] {
        montaje = strNombreUnico(padre, prefijo);
        if (!BFG_FIC::booCrearCarpetaExtendida(montaje))
            paso.fallar(QStringLiteral("No se puede crear la carpeta '") + montaje + QStringLiteral("'."));
    });
    paso([&] {
        int n = 0;
        for (const Registro& r : std::as_const(registros)) {
            const QString destino = BFG_FIC::strComponerRuta(BFG_FIC::strComponerRuta(montaje, r.subruta), r.nombre);
            if (!booMoverArchivo(BFG_FIC::strComponerRuta(trabajo, r.alias), destino, true)) {
                paso.booFallo = true;
                return;
            }
            if (fnTrasArchivo()) fnTrasArchivo()(++n);
        }
    });
    paso([&] {
        if (!booIntercambiarCarpetas(montaje, metafiles))
            paso.fallar(QStringLiteral("No se pudo eliminar la carpeta '") + metafiles + QStringLiteral("'."));
    });
    // After the swap the scratch folder holds the old content; the unpacked
    // package may hold members the index does not name, under any name.
    BorrarDesempaquetado(montaje);
    BorrarDesempaquetado(trabajo);
    if (paso.booFallo) {
        Caja(QStringLiteral("No se pudo instalar correctamente el paquete '") + p_strArchivoCIN + QStringLiteral("'."));
        return false;
    }
    try {
        BFG_FINI::voidEscribirIni(strArchivoHash(p_strArchivoCIN), QStringLiteral("CIN"), QStringLiteral("HASH"),
                                  strHashPaquete(p_strArchivoCIN));
    } catch (...) {
        paso.trap.fail(std::current_exception());
    }
    return true;
}

bool clsInstalacionCIN::booGenerarPaquete_CIN(const QString& p_strArchivoCIN, const QString& p_strRutaMetafiles)
{
    const QString titulo = QStringLiteral("booGenerarPaquete_CIN");
    QString metafiles, temporal;
    Pasos paso{common::StepTrap(titulo)};
    metafiles = strRutaMetafiles(p_strArchivoCIN, p_strRutaMetafiles);
    if (!BFG_FIC::booExisteCarpeta(strCarpetaMarca)
        || !BFG_FIC::booExisteFichero(BFG_FIC::strComponerRuta(strCarpetaMarca, strFicheroMarca)))
        return false;
    paso([&] {
        if (common::msgBoxUntitled(QStringLiteral("Se va a generar el paquete de instalación '") + p_strArchivoCIN
                                       + QStringLiteral("' de la carpeta '") + metafiles + QStringLiteral("'.\r\n")
                                       + QStringLiteral("¿Desea continuar?"),
                                   platform::MsgButtons::YesNo, platform::MsgIcon::Question)
            != platform::MsgResult::Yes)
            paso.booFallo = true;
    });
    paso([&] {
        temporal = strNombreUnico(strCarpetaTemporalGenerador, QString());
        if (!BFG_FIC::booCrearCarpetaExtendida(temporal)) paso.fallar(QStringLiteral("No se pudo crear '") + temporal + QStringLiteral("'."));
    });
    common::Coleccion ficheros;
    paso([&] {
        if (!BFG_FIC::booObtenerListaArchivos(metafiles, QStringLiteral("*.*"), ficheros, true, 0, false))
            paso.fallar(QStringLiteral("No se pudo recuperar la lista de archivos a comprimir de la carpeta '") + metafiles
                   + QStringLiteral("'."));
    });
    QList<Registro> registros;
    QStringList origenes;
    paso([&] {
        for (int32_t i = 1; i <= ficheros.count(); ++i) {
            const QString ruta = ficheros.item(i).toString();
            const QString carpeta = BFG_FIC::strExtraerRuta(ruta, true);
            if (!carpeta.startsWith(metafiles, Qt::CaseInsensitive)) {
                common::msgBoxUntitled(QStringLiteral("Error al recuperar archivo: ") + ruta + QStringLiteral(" (Ruta incorrecta)."),
                                       platform::MsgButtons::Ok, platform::MsgIcon::None);
                paso.booFallo = true;
                return;
            }
            QString subruta = carpeta.mid(metafiles.size());
            if (subruta.startsWith(QLatin1Char('/'))) subruta.remove(0, 1);
            // The index keeps the format's own folder separator.
            subruta = common::trimBlanks(subruta).replace(QLatin1Char('/'), QLatin1Char('\\'));
            registros << Registro{strNombreAlias(i), BFG_FIC::strExtraerNombre(ruta), subruta};
            origenes << ruta;
        }
    });
    const QString indice = BFG_FIC::strComponerRuta(temporal, kIndice);
    paso([&] {
        QStringList lineas;
        for (qsizetype i = 0; i < registros.size(); ++i) {
            const Registro& r = registros.at(i);
            if (!BFG_FIC::booCopiarFichero(origenes.at(i), BFG_FIC::strComponerRuta(temporal, r.alias))) {
                paso.booFallo = true;
                return;
            }
            lineas << r.alias + kSeparadorIndice + r.nombre + kSeparadorIndice + r.subruta;
        }
        if (!platform::writeTextLines(indice, lineas)) throw common::RunTimeError(common::rterr::DeviceIoError, indice);
    });
    paso([&] {
        if (!QFileInfo::exists(p_strArchivoCIN)) return;
        if (common::msgBoxUntitled(QStringLiteral("Ya existe el archivo '") + p_strArchivoCIN
                                       + QStringLiteral("', ¿Desea sobre-escribirlo?"),
                                   platform::MsgButtons::YesNo, platform::MsgIcon::Question)
            != platform::MsgResult::Yes) {
            paso.booFallo = true;
            return;
        }
        if (!BFG_FIC::booBorrarFichero(p_strArchivoCIN))
            paso.fallar(QStringLiteral("No se pudo eliminar '") + p_strArchivoCIN + QStringLiteral("'."));
    });
    paso([&] {
        toolkit::clsCompresorZip zip;
        zip.AddFile(indice);
        for (const Registro& r : std::as_const(registros)) zip.AddFile(BFG_FIC::strComponerRuta(temporal, r.alias));
        if (!zip.booComprimir(p_strArchivoCIN))
            paso.fallar(QStringLiteral("Error al obtener el archivo comprimido '") + p_strArchivoCIN + QStringLiteral("'."));
    });
    if (!temporal.isEmpty() && BFG_FIC::booExisteCarpeta(temporal)) BFG_FIC::booEliminarCarpetaRecursiva(temporal, true);
    return !paso.booFallo;
}

void clsInstalacionCIN::GestionarArchivoCIN(const QString& p_strArchivoCIN, const QString& p_strRutaMetafiles)
{
    try {
        if (BFG_FIC::booExisteFichero(p_strArchivoCIN))
            booInstalarPaquete_CIN(p_strArchivoCIN, p_strRutaMetafiles);
        else
            booGenerarPaquete_CIN(p_strArchivoCIN, p_strRutaMetafiles);
    } catch (...) {
    }
}

} // namespace updates
