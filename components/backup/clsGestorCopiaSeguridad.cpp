#include "backup/clsGestorCopiaSeguridad.h"

#include "backup/CarpetaProvisional.h"
#include "backup/ClsLLamarInforme.h"
#include "backup/F_ELEGIR.h"
#include "backup/F_GUARDAR.h"
#include "backup/FicherosCopia.h"
#include "backup/ResumenCopia.h"
#include "common/BFG_BAS.h"
#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "platform/BusyWait.h"
#include "platform/FileModes.h"
#include "platform/FileWriting.h"
#include "platform/SqlEngine.h"
#include "platform/Trust.h"
#include "platform/TrustNotices.h"
#include "platform/StopPoint.h"
#include "platform/UiService.h"
#include "toolkit/clsCompresorPkware.h"

#include <QApplication>
#include <QCursor>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <optional>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace backup {

namespace {

const QString kExtension = QStringLiteral(".ZKQ");
const QString kTituloZKQ = QStringLiteral("ZKQ");

void caja(const QString& texto, const QString& titulo = QString())
{
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
}

// "C" exactly, as these messages compare it.
QString strTexto(const QString& idioma, const char* cas, const char* eus)
{
    return QString::fromUtf8(idioma == QLatin1String("C") ? cas : eus);
}

// A name that stays inside its folder: no separator, not "." or "..".
bool booNombreSimple(const QString& nombre)
{
    return !nombre.isEmpty() && !nombre.contains(QLatin1Char('/')) && !nombre.contains(QLatin1Char('\\'))
           && nombre != QLatin1String(".") && nombre != QLatin1String("..");
}

// The layout version a database states (the largest NUMERO of T_VERSION),
// read without a box; false when it cannot be read.
bool booLeerVersion(const QString& bd, qint64& version)
{
    platform::sql::Database dtb;
    if (!booAbrirDefensiva(dtb, bd, platform::sql::OpenMode::ReadOnly)) return false;
    bool ok = false;
    version = varVersionBD(dtb).toLongLong(&ok);
    return ok && !dtb.lastError();
}

bool booMismaVersion(const QString& a, const QString& b)
{
    qint64 va = 0, vb = 0;
    return booLeerVersion(a, va) && booLeerVersion(b, vb) && va == vb;
}

// Why a backup's database was refused, in the user's language; anything
// the converter's reasons do not tell is said plainly, never in the
// engine's words.
QString strMotivoRechazo(const QString& motivo, const QString& idioma)
{
    const QString texto = strMotivoEnIdioma(motivo, idioma);
    if (!texto.isEmpty()) return texto;
    return strTexto(idioma, "su base de datos no es válida o está dañada",
                    "bere datu-basea ez da baliozkoa edo hondatuta dago");
}

// While a save or restore works in its scratch folder, another user of a
// shared work folder may rename that folder or put a link at its name:
// nothing of the user's data goes there, but every later step fails. The
// failure is then told once, as what it is, instead of what it looks like
// (a damaged backup, a path error, a scratch file's name).
class AvisoCarpetaCambiada {
public:
    AvisoCarpetaCambiada(const std::unique_ptr<CarpetaProvisional>& p_provisional, const QString& p_strTexto)
    {
        auto desvio = std::make_unique<Desvio>(p_provisional, p_strTexto);
        m_desvio = desvio.get();
        m_desvio->previo = platform::setUi(std::move(desvio));
    }
    ~AvisoCarpetaCambiada() { platform::setUi(std::move(m_desvio->previo)); }
    AvisoCarpetaCambiada(const AvisoCarpetaCambiada&) = delete;
    AvisoCarpetaCambiada& operator=(const AvisoCarpetaCambiada&) = delete;

    // For a failure that showed no box of its own.
    void AvisarSiCambiada() { m_desvio->booAvisarSiCambiada(); }

private:
    struct Desvio : platform::UiService {
        Desvio(const std::unique_ptr<CarpetaProvisional>& p, const QString& t) : provisional(p), texto(t) {}
        platform::UiService& siguiente() { return previo ? *previo : sinPantalla; }
        bool booAvisarSiCambiada()
        {
            if (!provisional || provisional->booIntacta()) return false;
            if (!dicho)
                siguiente().messageBox({texto.arg(provisional->strBase()), kTituloZKQ, platform::MsgIcon::Exclamation,
                                        platform::MsgButtons::Ok, 1});
            dicho = true;
            return true;
        }
        // A box that only reports (questions pass as they are).
        platform::MsgResult messageBox(const platform::MessageBoxCall& call) override
        {
            if (call.buttons == platform::MsgButtons::Ok && booAvisarSiCambiada()) return platform::MsgResult::Ok;
            return siguiente().messageBox(call);
        }
        std::optional<QString> inputBox(const QString& p, const QString& t, const QString& d) override
        {
            return siguiente().inputBox(p, t, d);
        }
        QString chooseFile(const platform::FileDialogCall& call) override { return siguiente().chooseFile(call); }
        bool shellOpen(const QString& target) override { return siguiente().shellOpen(target); }

        const std::unique_ptr<CarpetaProvisional>& provisional;
        QString texto;
        bool dicho = false;
        std::unique_ptr<platform::UiService> previo;
        platform::HeadlessUi sinPantalla;
    };
    Desvio* m_desvio = nullptr;
};

QWidget* ventanaActiva()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::activeWindow() : nullptr;
}

} // namespace

clsGestorCopiaSeguridad::clsGestorCopiaSeguridad()
    : objConversorBD(nullptr), m_objConversorPropio(std::make_unique<ClsConversionBD>())
{
    objConversorBD = m_objConversorPropio.get();
}

clsGestorCopiaSeguridad::~clsGestorCopiaSeguridad() = default;

QString clsGestorCopiaSeguridad::strNombreDefecto() const
{
    return QStringLiteral("Copia Seguridad") + QLatin1Char(' ') + strModelo + QLatin1Char(' ')
           + (strEjercicio.isEmpty() ? QString::number(intEjercicio) : strEjercicio);
}

QString clsGestorCopiaSeguridad::strRutaFichero(const QString& p_strSubRuta, const QString& p_strNombre) const
{
    return BFG_FIC::strComponerRuta(BFG_FIC::strComponerRuta(strCarpetaTrabajo, p_strSubRuta.trimmed()),
                                    p_strNombre.trimmed());
}

bool clsGestorCopiaSeguridad::booAgregarFichero(const QString& p_strSubRuta, const QString& p_strArchivo)
{
    m_colFicheros.append({p_strSubRuta, p_strArchivo});
    return true;
}

bool clsGestorCopiaSeguridad::booElegirFicheroGuardar(QString& p_strRuta)
{
    F_GUARDAR f(ventanaActiva());
    f.strIdioma = strIdioma;
    f.strPathDefecto = strCarpetaSeleccionArchivos;
    f.strArchivoDefecto = strNombreDefecto();
    f.exec();
    if (!f.booAceptar) return false;
    p_strRuta = f.strArchivoEscogido();
    return true;
}

bool clsGestorCopiaSeguridad::booElegirFicheroRestaurar(QString& p_strRuta)
{
    F_ELEGIR f(ventanaActiva());
    f.strIdioma = strIdioma;
    f.strPathDefecto = strCarpetaSeleccionArchivos;
    f.AddExtension(QStringLiteral("*") + kExtension, QStringLiteral("Copia de seguridad"),
                   QStringLiteral("Segurtasun  kopia"));
    f.exec();
    if (!f.booAceptar) return false;
    p_strRuta = f.strArchivoEscogido();
    return true;
}

std::unique_ptr<CarpetaProvisional> clsGestorCopiaSeguridad::ptrCarpetaProvisional() const
{
    BorrarRestosTemporales(strCarpetaTrabajo);
    auto provisional = std::make_unique<CarpetaProvisional>(strCarpetaTrabajo);
    if (!provisional->strRuta().isEmpty()) return provisional;
    if (!provisional->booCancelada()) caja(provisional->strError());
    return nullptr;
}

bool clsGestorCopiaSeguridad::booSalvar(QString& p_strFichero, bool& p_booCancelado)
{
    p_booCancelado = false;
    bool booFallo = false;
    std::unique_ptr<CarpetaProvisional> provisional;
    AvisoCarpetaCambiada aviso(provisional, strTexto(strIdioma,
        "Otro usuario o programa ha cambiado la carpeta provisional '%1' mientras se hacía la copia de seguridad: "
        "no se ha guardado la copia. Vuelva a intentarlo.",
        "Beste erabiltzaile edo programa batek '%1' behin-behineko karpeta aldatu du segurtasun-kopia egiten zen "
        "bitartean: ez da kopia gorde. Saiatu berriro."));
    common::StepTrap trap(QStringLiteral("Salvar fichero"));
    trap.step([&] {
        // The compressed copies and the backup are made in a scratch folder
        // of the work folder, removed whole when the save ends (or, killed,
        // at the next run): nothing of them is left where no one looks.
        provisional = ptrCarpetaProvisional();
        if (!provisional) {
            booFallo = true;
            return;
        }
        const QString datos = provisional->strNuevo();
        if (datos.isEmpty()) throw common::RunTimeError(common::rterr::PathFileAccessError);
        QString ruta;
        if (!booElegirFicheroGuardar(ruta)) {
            p_booCancelado = true;
            return;
        }
        p_strFichero = ruta;
        if (BFG_FIC::booExisteFichero(p_strFichero)) {
            const QString pregunta =
                strIdioma.trimmed().toUpper() == QLatin1String("E")
                    ? QStringLiteral("Fitxategi hau badago. Gainean idatzi nahi duzu?")
                    : QString::fromUtf8("El Fichero ya existe ¿Desea sobreescribirlo?");
            if (platform::msgBox(pregunta, platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                                 QStringLiteral("Zelvorako Foru Kontzelua"))
                != platform::MsgResult::Yes) {
                p_booCancelado = true;
                return;
            }
        }
        // The busy pointer, and the chooser's place painted again at once:
        // the chooser stood there, as if nothing ran, until the save ended.
        platform::BusyWait espera;
        // What a killed save into that folder left there half-written.
        platform::removeReplacingLeftovers(QFileInfo(p_strFichero).absolutePath());
        m_colRegistros.clear();
        m_colLeidos.clear();
        for (const Fichero& fichero : m_colFicheros) {
            const QString origen = strRutaFichero(fichero.strSubRuta, fichero.strNombre);
            if (!booSinCambioAMedias(origen, false)) {
                booFallo = true;
                return;
            }
            // A database in WAL mode holds in its -wal rows that its file
            // lacks until a checkpoint (another program's, committed): it is
            // copied through the engine into this run's folder, and that
            // copy is what the backup holds and is checked against.
            QString leido = origen;
            if (platform::sql::walModeBeside(origen)) {
                leido = provisional->strNuevo();
                QString motivo;
                if (leido.isEmpty() || !platform::sql::copyDatabase(origen, leido, &motivo)) {
                    caja(strTexto(strIdioma,
                                  "No se ha hecho la copia de seguridad: no se ha podido leer la base de datos '%1' "
                                  "(%2). Vuelva a intentarlo.",
                                  "Ez da segurtasun-kopia egin: ezin izan da '%1' datu-basea irakurri (%2). Saiatu "
                                  "berriro.")
                             .arg(origen, motivo),
                         kTituloZKQ);
                    booFallo = true;
                    return;
                }
            }
            m_colLeidos.append(leido);
            const QString comprimido = provisional->strNuevo();
            if (comprimido.isEmpty() || !toolkit::clsCompresorPkware().bPKWCompress(leido, comprimido)) {
                BFG_FIC::booBorrarFichero(comprimido);
                caja(strTexto(strIdioma, "No se ha podido comprimir el fichero", "Fitxategia ezin izan da konprimatu"),
                     kTituloZKQ);
                booFallo = true;
                return;
            }
            m_colRegistros.append({fichero.strSubRuta, fichero.strNombre,
                                   QString::number(QFileInfo(comprimido).size()),
                                   QString::number(QFileInfo(leido).size())});
            const bool agregado = BFG_FIC::booAgregarFichero(datos, comprimido);
            BFG_FIC::booBorrarFichero(comprimido);
            if (!agregado) {
                booFallo = true;
                return;
            }
        }
        const QString nuevo = provisional->strNuevo();
        if (nuevo.isEmpty()) caja(common::runTimeErrorText(common::rterr::PathNotFound), QStringLiteral("Crear fichero"));
        if (nuevo.isEmpty()
            || !formato::booCrearFichero(nuevo, datos, strClave, int(m_colFicheros.size()), m_colRegistros)) {
            p_strFichero.clear();
            booFallo = true;
            return;
        }
        booFallo = !booColocarCopia(nuevo, p_strFichero, *provisional);
    });
    if (booFallo || trap.failed()) aviso.AvisarSiCambiada();
    return p_booCancelado || (!booFallo && !trap.failed());
}

bool clsGestorCopiaSeguridad::booColocarCopia(const QString& p_strCopia, const QString& p_strDestino,
                                              const CarpetaProvisional& p_provisional)
{
    // Written and checked beside the chosen name, which it takes over only
    // once it reads back whole: a failed save leaves no backup that looks
    // good, and an older file of that name stays as it was. It holds the
    // data of the files it copies, so no one they keep out may read it; the
    // permissions are narrowed before a byte is written.
    QStringList origenes;
    for (const Fichero& f : m_colFicheros) origenes << strRutaFichero(f.strSubRuta, f.strNombre);
    platform::CopyMode modo;
    QFile entrada(p_strCopia);
    platform::ReplacingFile salida(p_strDestino);
    bool ok = platform::copyModeFor(origenes, p_strDestino, modo) && entrada.open(QIODevice::ReadOnly)
              && salida.open(QIODevice::WriteOnly) && platform::applyCopyMode(int(salida.handle()), modo);
    while (ok) {
        const QByteArray bloque = entrada.read(1 << 16);
        if (bloque.isEmpty()) {
            ok = entrada.error() == QFileDevice::NoError && salida.flush();
            break;
        }
        ok = salida.write(bloque) == bloque.size();
    }
    if (!ok) {
        const QString motivo = !salida.errorText().isEmpty() ? salida.errorText()
                               : salida.error() != QFileDevice::NoError ? salida.errorString()
                                                                          : entrada.errorString();
        caja(QStringLiteral("No se pudo escribir '") + p_strDestino + QStringLiteral("': ") + motivo);
        return false;
    }
    platform::stopPoint("copia_colocando");
    return booComprobarCopia(salida.temporaryPath(), p_provisional) && salida.commit();
}

bool clsGestorCopiaSeguridad::booComprobarCopia(const QString& p_strCopia, const CarpetaProvisional& p_provisional)
{
    common::StepTrap trap(QStringLiteral("Comprobar Copia Seguridad"));
    bool ok = false;
    trap.step([&] {
        QList<RegistroFichero> registros;
        if (!formato::booRecuperarCabeceras(p_strCopia, strClave, strIdioma, registros)) return;
        ok = formato::booRecomponerFicheros(p_strCopia, registros, p_provisional.strRuta(), [&](int i, const QString& stream) {
            const QString expandido = p_provisional.strNuevo();
            const bool igual = !expandido.isEmpty() && toolkit::clsCompresorPkware().bPKWExtract(stream, expandido)
                               && [&] {
                                      QString resultado, motivo;
                                      const QString leido =
                                          i < m_colLeidos.size()
                                              ? m_colLeidos.at(i)
                                              : strRutaFichero(registros[i].strSubRutina, registros[i].strNombre);
                                      return BFG_FIC::booCompararFicheros(expandido, leido, resultado, motivo);
                                  }();
            BFG_FIC::booBorrarFichero(expandido);
            return igual;
        });
    });
    return ok && !trap.failed();
}

bool clsGestorCopiaSeguridad::booNombresRestaurables(QStringList& p_colNombres) const
{
    // Where a stored file goes is decided here, never by the backup: only
    // a file of the work folder itself that this restore expects, under
    // the expected spelling.
    p_colNombres.clear();
    for (const RegistroFichero& r : m_colRegistros) {
        const QString sub = r.strSubRutina.trimmed();
        const QString nombre = r.strNombre.trimmed();
        QString esperado;
        if (sub.isEmpty() && booNombreSimple(nombre))
            for (const Fichero& f : m_colFicheros)
                if (f.strSubRuta.trimmed().isEmpty() && f.strNombre.trimmed().compare(nombre, Qt::CaseInsensitive) == 0)
                    esperado = f.strNombre.trimmed();
        if (esperado.isEmpty()) {
            caja(QStringLiteral("La copia de seguridad contiene un fichero que este programa no restaura: '")
                 + (sub.isEmpty() ? nombre : sub + QLatin1Char('/') + nombre) + QStringLiteral("'."));
            return false;
        }
        // The program's backups hold each file once; a second entry of the
        // name would replace the first unseen, and a backup of more than
        // one entry is restored without the content report the user
        // confirms.
        if (p_colNombres.contains(esperado)) {
            caja(QString::fromUtf8("La copia de seguridad contiene más de una vez el fichero '") + esperado
                 + QStringLiteral("': no es una copia de seguridad de este programa."));
            p_colNombres.clear();
            return false;
        }
        p_colNombres << esperado;
    }
    return true;
}

bool clsGestorCopiaSeguridad::booDescomprimir(const QString& p_strStream, const RegistroFichero& p_registro,
                                              const QString& p_strDestino)
{
    bool ok = false;
    common::StepTrap trap(QStringLiteral("Descomprimir fichero"));
    trap.step([&] {
        // The stream must give back exactly the size its line states.
        const qint64 tamano = formato::lngTamano(p_registro.strTamOrig);
        ok = tamano >= 0 && toolkit::clsCompresorPkware().bPKWExtract(p_strStream, p_strDestino, tamano)
             && QFileInfo(p_strDestino).size() == tamano;
        if (!ok)
            caja(strTexto(strIdioma, "No se ha podido descomprimir el fichero", "Fitxategia ezin izan da deskonprimatu"),
                 kTituloZKQ);
    });
    return ok && !trap.failed();
}

bool clsGestorCopiaSeguridad::booAceptarContenido(const QString& p_strCopia, const QString& p_strBD,
                                                  bool& p_booCancelado)
{
    bool aceptado = false;
    common::StepTrap trap(QStringLiteral("Aceptar Contenido"));
    trap.step([&] {
        // The program's own summary must be able to read the backup's
        // tables, or it is not a backup of this year's layout.
        const bool resumen = BFG_BAS::booComprobarBD(p_strBD, 2, QStringLiteral("RESUMEN_DECLARANTES"))
                             && (!BFG_FIC::booExisteFichero(strBDPlantilla)
                                 || booResumenDisponible(strBDPlantilla, p_strBD, QStringLiteral("RESUMEN_DECLARANTES")));
        if (!resumen) {
            if (colConsultas.isEmpty()) {
                aceptado = true;
                return;
            }
            caja(strTexto(strIdioma, "No se recuperarán los datos por no ser una copia de seguridad de este ejercicio",
                          "Ez dira berreskuratuko datuak ez izateagaitik oraingo ekitaldikoak segurtasun-kopia"),
                 kTituloZKQ);
            return;
        }
        if (colConsultas.isEmpty()) {
            aceptado = true;
            return;
        }
        DatosInforme datos{strBDLectura, strFIni, p_strCopia, strIdioma, p_strBD, colConsultas,
                           strTituloListaElementos, strTituloNumElementos, strBDPlantilla};
        InformeCopia informe;
        // The report waits for the user's answer under the plain pointer;
        // the hourglass comes back with the work.
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
        const auto puntero = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        aceptado = (objInforme ? objInforme : &informe)->booAceptar(datos);
    });
    if (!aceptado) p_booCancelado = true;
    return aceptado && !trap.failed();
}

void clsGestorCopiaSeguridad::AvisarCambioAjeno(const QString& p_strBD, const QString& p_strDueno,
                                                bool p_booRestaurando) const
{
    caja(p_booRestaurando
             ? strTexto(strIdioma,
                        "No se ha restaurado la copia de seguridad: el usuario '%2' tiene a medias un cambio en la "
                        "base de datos '%1' que usted no puede deshacer (su programa se cerró sin terminarlo, o "
                        "sigue trabajando). Los datos del programa siguen como estaban. Espere a que termine, o "
                        "pida a ese usuario que vuelva a iniciar el programa, y vuelva a intentarlo.",
                        "Ez da segurtasun-kopia berreskuratu: '%2' erabiltzaileak amaitu gabeko aldaketa bat du "
                        "'%1' datu-basean, eta zuk ezin duzu desegin (haren programa amaitu gabe itxi zen, edo "
                        "lanean ari da). Programaren datuak lehen bezala daude. Itxaron amaitu arte, edo eskatu "
                        "erabiltzaile horri programa berriro abiarazteko, eta saiatu berriro.")
                   .arg(p_strBD, p_strDueno)
             : strTexto(strIdioma,
                        "No se ha hecho la copia de seguridad: el usuario '%2' tiene a medias un cambio en la base "
                        "de datos '%1' que usted no puede deshacer (su programa se cerró sin terminarlo, o sigue "
                        "trabajando). Espere a que termine, o pida a ese usuario que vuelva a iniciar el programa, "
                        "y vuelva a intentarlo.",
                        "Ez da segurtasun-kopia egin: '%2' erabiltzaileak amaitu gabeko aldaketa bat du '%1' "
                        "datu-basean, eta zuk ezin duzu desegin (haren programa amaitu gabe itxi zen, edo lanean "
                        "ari da). Itxaron amaitu arte, edo eskatu erabiltzaile horri programa berriro "
                        "abiarazteko, eta saiatu berriro.")
                   .arg(p_strBD, p_strDueno),
         kTituloZKQ);
}

void clsGestorCopiaSeguridad::AvisarRetenida(const QString& p_strBD, const QString& p_strDueno,
                                             bool p_booRestaurando) const
{
    // A program at work on it now is told as what it does (a reader changes
    // nothing); what is left beside it, as a change of whose it is.
    const platform::trust::LockHolder quien = platform::trust::lockHolder(p_strBD);
    if (!quien && !p_strDueno.isEmpty()) {
        AvisarCambioAjeno(p_strBD, p_strDueno, p_booRestaurando);
        return;
    }
    const QString idioma = strIdioma == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("E");
    const QString quienTexto = platform::trust::lockHolderText(quien, idioma);
    const QString hace = !quien               ? strTexto(idioma, "usando", "erabiltzen")
                         : quien.writing ? strTexto(idioma, "cambiando", "aldatzen")
                         : quien.reading ? strTexto(idioma, "leyendo", "irakurtzen")
                                         : strTexto(idioma, "usando", "erabiltzen");
    caja(p_booRestaurando
             ? strTexto(idioma,
                        "No se ha restaurado la copia de seguridad: en este momento está %3 la base de datos '%1' %2. "
                        "Los datos del programa siguen como estaban. Vuelva a intentarlo cuando termine.",
                        "Ez da segurtasun-kopia berreskuratu: une honetan %2 '%1' datu-basea %3 ari da. Programaren "
                        "datuak lehen bezala daude. Saiatu berriro amaitzen duenean.")
                   .arg(p_strBD, quienTexto, hace)
             : strTexto(idioma,
                        "No se ha hecho la copia de seguridad: en este momento está %3 la base de datos '%1' %2. "
                        "Vuelva a intentarlo cuando termine.",
                        "Ez da segurtasun-kopia egin: une honetan %2 '%1' datu-basea %3 ari da. Saiatu berriro "
                        "amaitzen duenean.")
                   .arg(p_strBD, quienTexto, hace),
         kTituloZKQ);
}

bool clsGestorCopiaSeguridad::booSinCambioAMedias(const QString& p_strBD, bool p_booRestaurando) const
{
    // What stands at one of the engine's names and is no change of anyone's
    // stays until someone removes it: told as what it is.
    if (const platform::trust::UnfinishedChange visto = platform::trust::unfinishedChangeBeside(p_strBD);
        visto.notAJournal()) {
        const QString idioma = strIdioma == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("E");
        const QString motivo = platform::trust::notAJournalReason(visto, idioma);
        const QString remedio = platform::trust::notAJournalRemedy(visto, idioma);
        caja(p_booRestaurando
                 ? strTexto(idioma,
                            "No se ha restaurado la copia de seguridad: junto a la base de datos '%1', %2. Los datos "
                            "del programa siguen como estaban. %3, y vuelva a intentarlo.",
                            "Ez da segurtasun-kopia berreskuratu: '%1' datu-basearen ondoan, %2. Programaren datuak "
                            "lehen bezala daude. %3, eta saiatu berriro.")
                       .arg(p_strBD, motivo, remedio)
                 : strTexto(idioma,
                            "No se ha hecho la copia de seguridad: junto a la base de datos '%1', %2. %3, y vuelva a "
                            "intentarlo.",
                            "Ez da segurtasun-kopia egin: '%1' datu-basearen ondoan, %2. %3, eta saiatu berriro.")
                       .arg(p_strBD, motivo, remedio),
             kTituloZKQ);
        return false;
    }
    // A copy killed half-way through a change (another member's, in a
    // shared work folder) leaves pages of it in the file and what undoes
    // them in its journal: undone first, so that what is copied is the
    // database as it was last kept, and no file put in its place takes that
    // undo for its own.
    const bool asentado = platform::sql::settleUnfinishedChange(p_strBD);
    platform::trust::UnfinishedChange ajeno = platform::trust::unfinishedChangeBeside(p_strBD);
    // A -wal that could not be folded (another program has the database
    // open in WAL mode) is no half change: its rows are committed.
    const bool soloWal = !asentado && ajeno && !ajeno.foreign() && ajeno.wal;
    // A -wal is a change beside the database as a journal is. A save reads
    // the database through the engine, the -wal's rows too, where the -wal
    // was made by someone who may write the database; a restore first folds
    // it into the file (the new file would take the old one's -wal for its
    // own: a damaged database for everyone), and refuses while another
    // program holds it open.
    if (asentado || soloWal) {
        if (!p_booRestaurando) return true;
        QString dueno;
        if (booAsentarWal(p_strBD, dueno)) return true;
        AvisarRetenida(p_strBD, dueno, true);
        return false;
    }
    // One this user may not undo (another member's, whose journal or
    // database is not theirs to write) stays as it is until that member's
    // program undoes it: a copy of the file now, or a file put in its place,
    // would keep or take part of that change.
    if (ajeno.foreign()) {
        AvisarCambioAjeno(p_strBD, ajeno.owner, p_booRestaurando);
        return false;
    }
    caja(p_booRestaurando
             ? strTexto(strIdioma,
                        "No se ha restaurado la copia de seguridad: otro programa está cambiando la base de datos "
                        "'%1'. Los datos del programa siguen como estaban. Vuelva a intentarlo cuando termine.",
                        "Ez da segurtasun-kopia berreskuratu: beste programa bat '%1' datu-basea aldatzen ari da. "
                        "Programaren datuak lehen bezala daude. Saiatu berriro amaitzen duenean.")
                   .arg(p_strBD)
             : strTexto(strIdioma,
                        "No se ha hecho la copia de seguridad: otro programa está cambiando la base de datos '%1'. "
                        "Vuelva a intentarlo cuando termine.",
                        "Ez da segurtasun-kopia egin: beste programa bat '%1' datu-basea aldatzen ari da. Saiatu "
                        "berriro amaitzen duenean.")
                   .arg(p_strBD),
         kTituloZKQ);
    return false;
}

bool clsGestorCopiaSeguridad::booCopiaNumerada(const QString& p_strBD, const QString& p_strNombre,
                                               const CarpetaProvisional& p_provisional)
{
    // The data about to be replaced are kept first, under the first free
    // number.
    const QString carpeta = strCarpetaTrabajo + QStringLiteral("/_bak");
    // A link planted at the name is replaced by a real folder: the copy of
    // the user's data never lands where it points.
    QString motivo;
    if (!platform::makeFolder(carpeta, platform::LinkAtFolder::Replace, &motivo)) {
        caja(QStringLiteral("No se pudo crear '") + carpeta + QStringLiteral("': ") + motivo + QStringLiteral("."));
        return false;
    }
    // In a work folder its group shares, every member's restore keeps its
    // copies there: the folder serves the group whatever the umask of the
    // member who made it, and others no more than the database.
    if (const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_uid == ::geteuid())
            platform::applyMadeMode(fd, platform::madeModeIn(strCarpetaTrabajo, p_strBD));
        ::close(fd);
    }
    // Made whole in the scratch folder, where no one else can open it, and
    // given no more permissions than the database before it takes its name:
    // a killed run leaves no half copy in "_bak", and none that others may
    // read.
    const QString copia = strCopiaResguardada(p_strBD, p_provisional, carpeta);
    if (copia.isEmpty()) return false;
    const QByteArray origen = QFile::encodeName(copia);
    platform::stopPoint("copia_numerada");
    const QString base = BFG_FIC::strExtraerNombreSinExtension(p_strNombre);
    for (int n = 1;; ++n) {
        const QString nombre = carpeta + QLatin1Char('/') + base + QString::number(n) + QStringLiteral(".BAK");
        const QByteArray destino = QFile::encodeName(nombre);
        // Never over a name that stands, be it a copy or a link.
        int r = ::renameat2(AT_FDCWD, origen.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE);
        if (r != 0 && (errno == EINVAL || errno == ENOSYS)) r = ::link(origen.constData(), destino.constData());
        if (r == 0) {
            strFicheroBAK = nombre;
            ::lstat(destino.constData(), &m_copiaNumerada);
            return true;
        }
        if (errno != EEXIST) break;
    }
    const int error = errno;
    struct stat st {}, trabajo {};
    if ((error == EACCES || error == EPERM) && ::stat(QFile::encodeName(carpeta).constData(), &st) == 0
        && st.st_uid != ::geteuid() && ::stat(QFile::encodeName(strCarpetaTrabajo).constData(), &trabajo) == 0) {
        // Another member's folder, closed to the group (made by an older run,
        // or narrowed since): only its owner or an administrator opens it.
        const QString modo = QStringLiteral("%1").arg(uint(st.st_mode & 07777), 4, 8, QLatin1Char('0'));
        caja(strTexto(strIdioma,
                      "No se ha restaurado la copia de seguridad: antes de sustituir la base de datos '%1' se guarda "
                      "una copia suya en la carpeta '%2', y usted no puede escribir en ella: es del usuario '%3' y "
                      "del grupo '%4', con los permisos %5. Los datos del programa siguen como estaban. Pida a ese "
                      "usuario o al administrador que la abra al grupo de la carpeta de trabajo (sudo chgrp %6 '%2'; "
                      "sudo chmod 2770 '%2') y vuelva a intentarlo.",
                      "Ez da segurtasun-kopia berreskuratu: '%1' datu-basea ordeztu aurretik, haren kopia bat "
                      "gordetzen da '%2' karpetan, eta zuk ezin duzu bertan idatzi: '%3' erabiltzailearena eta '%4' "
                      "taldearena da, %5 baimenekin. Programaren datuak lehen bezala daude. Eskatu erabiltzaile "
                      "horri edo administratzaileari lan-karpetaren taldeari irekitzeko (sudo chgrp %6 '%2'; sudo "
                      "chmod 2770 '%2'), eta saiatu berriro.")
                 .arg(p_strBD, carpeta, platform::trust::userName(st.st_uid), platform::trust::groupName(st.st_gid),
                      modo, platform::trust::groupName(trabajo.st_gid)),
             kTituloZKQ);
        return false;
    }
    caja(QStringLiteral("No se pudo crear la copia de la base de datos en '") + carpeta + QStringLiteral("': ")
         + platform::systemErrorText(error) + QStringLiteral("."));
    return false;
}

bool clsGestorCopiaSeguridad::booSustituirBD(const QString& p_strCopia, const QString& p_strRestaurado,
                                             const QString& p_strBD, const QString& p_strNombreCopia,
                                             bool p_booUtilizarConversor, const CarpetaProvisional& p_provisional)
{
    // The new database is built and checked in the scratch folder of the
    // program's and takes its place in one step.
    const QString nueva = p_provisional.strNuevo();
    if (nueva.isEmpty()) {
        caja(QStringLiteral("No se pudo crear un fichero temporal en '") + p_provisional.strRuta()
             + QStringLiteral("'."));
        return false;
    }
    // A backup of the program's own layout needs no conversion: its rows
    // are read straight from the unpacked file, which was checked whole
    // when it was unpacked and is only read from here on (checking a copy
    // of it again took a fifth of a large restore).
    bool ok = false;
    bool rechazada = false;
    QString motivo;
    const bool convertir = p_booUtilizarConversor && !booMismaVersion(p_strRestaurado, p_strBD);
    if (convertir) {
        // The program's own database, which a connection of this process
        // may hold: copied without a descriptor whose close drops its locks.
        ok = objConversorBD && platform::sql::copyDatabaseFile(p_strBD, nueva);
        // The converter tells nothing itself: what it refused is told below
        // as any other refusal is, naming the backup chosen.
        if (ok && !objConversorBD->booTranspasarDatos(p_strRestaurado, nueva, &motivo)) {
            ok = false;
            rechazada = true;
        }
    } else {
        ok = true;
    }
    const QString fuente = convertir ? nueva : p_strRestaurado;
    // What takes the program's place is the template holding the backup's
    // rows: views, triggers, indexes or queries the backup's file carries
    // never come along.
    const QString limpia = ok ? p_provisional.strNuevo() : QString();
    if (ok) {
        const QString modelo = BFG_FIC::booExisteFichero(strBDPlantilla) ? strBDPlantilla : p_strBD;
        if (convertir) motivo = strComprobarBaseDatos(nueva);
        if (motivo.isEmpty()) motivo = strCompararEstructura(modelo, fuente);
        if (motivo.isEmpty())
            motivo = limpia.isEmpty() ? common::runTimeErrorText(common::rterr::PathFileAccessError)
                                      : strReconstruirDesdeModelo(modelo, fuente, limpia);
        rechazada = !motivo.isEmpty();
        ok = !rechazada;
    }
    if (rechazada) {
        caja(strTexto(strIdioma, "No se ha restaurado la copia de seguridad '%1': %2. Los datos del programa "
                                 "siguen como estaban.",
                      "Ez da '%1' segurtasun-kopia berreskuratu: %2. Programaren datuak lehen bezala daude.")
                 .arg(p_strCopia, strMotivoRechazo(motivo, strIdioma)),
             kTituloZKQ);
    }
    // What is replaced is kept first; a restore refused before this point
    // leaves no copy in "_bak", as the data stay as they were.
    if (ok) ok = booCopiaNumerada(p_strBD, p_strNombreCopia, p_provisional);
    // Another program that has opened the database in WAL mode since it was
    // settled would leave its -wal beside the new file, which the next open
    // would apply to it, and its rows would go with the old file: from the
    // last look at what stands beside the database to the rename, the
    // database is held with its write lock (booRetenerSinWal).
    platform::sql::Database retenida;
    QString dueno;
    const bool walNuevo = ok && !booRetenerSinWal(retenida, p_strBD, dueno);
    if (walNuevo) AvisarRetenida(p_strBD, dueno, true);
    if (ok && !walNuevo) platform::stopPoint("copia_sustituyendo");
    if (ok && (walNuevo || !booSustituirFichero(limpia, p_strBD))) {
        if (!walNuevo)
            caja(QStringLiteral("No se pudo sustituir la base de datos del programa '") + p_strBD + QStringLiteral("'."));
        ok = false;
        // The data stay as they were: the copy just made of them goes, while
        // its name still holds it.
        struct stat hecha {};
        if (::lstat(QFile::encodeName(strFicheroBAK).constData(), &hecha) == 0 && hecha.st_dev == m_copiaNumerada.st_dev
            && hecha.st_ino == m_copiaNumerada.st_ino)
            ::unlink(QFile::encodeName(strFicheroBAK).constData());
        strFicheroBAK.clear();
    }
    retenida.close();
    QFile::remove(nueva);
    if (!limpia.isEmpty()) QFile::remove(limpia);
    return ok;
}

bool clsGestorCopiaSeguridad::booRestaurar(bool& p_booCancelado, bool p_booUtilizarConversor)
{
    bool booFallo = false;
    std::unique_ptr<CarpetaProvisional> provisional;
    AvisoCarpetaCambiada aviso(provisional, strTexto(strIdioma,
        "Otro usuario o programa ha cambiado la carpeta provisional '%1' mientras se restauraba la copia de "
        "seguridad: no se ha restaurado nada y los datos del programa siguen como estaban. Vuelva a intentarlo.",
        "Beste erabiltzaile edo programa batek '%1' behin-behineko karpeta aldatu du segurtasun-kopia "
        "berreskuratzen zen bitartean: ez da ezer berreskuratu eta programaren datuak lehen bezala daude. Saiatu "
        "berriro."));
    common::StepTrap trap(QStringLiteral("Restaurar"));
    trap.step([&] {
        // The unpacked backup and the databases built from it, with their
        // engine's journals, live only in this run's scratch folder.
        provisional = ptrCarpetaProvisional();
        if (!provisional) {
            booFallo = true;
            return;
        }
        const QString temporal = provisional->strRuta();
        QString copia;
        if (!booElegirFicheroRestaurar(copia)) {
            p_booCancelado = true;
            return;
        }
        QString restaurado;
        QStringList nombres;
        platform::stopPoint("copia_desempaquetando");
        {
            // As the save does: the busy pointer, the chooser gone at once.
            platform::BusyWait espera;
            if (copia.trimmed().isEmpty() || !formato::booRecuperarCabeceras(copia, strClave, strIdioma, m_colRegistros)
                || !booNombresRestaurables(nombres)) {
                booFallo = true;
                return;
            }
            const bool ok = formato::booRecomponerFicheros(copia, m_colRegistros, temporal, [&](int i, const QString& stream) {
                const QString destino = BFG_FIC::strComponerRuta(temporal, nombres[i]);
                if (!booDescomprimir(stream, m_colRegistros[i], destino)) return false;
                // Older backups hold databases of another engine, which
                // cannot be read here.
                const QString motivo = strComprobarBaseDatos(destino);
                if (!motivo.isEmpty()) {
                    caja(QStringLiteral("El fichero '") + nombres[i]
                         + QStringLiteral("' de la copia de seguridad no es una base de datos que este programa pueda "
                                          "leer (")
                         + motivo + QStringLiteral(")."));
                    return false;
                }
                if (m_colRegistros.size() == 1 && !booAceptarContenido(copia, destino, p_booCancelado)) return false;
                restaurado = destino;
                return true;
            });
            if (!ok) {
                if (!p_booCancelado) booFallo = true;
                return;
            }
        }
        if (!BFG_FIC::booExisteFichero(restaurado)) {
            caja(QString::fromUtf8("No se pudo completar la restauración ya que no se encontró el archivo temporal de la "
                                   "copia: '")
                 + restaurado + QStringLiteral("'."));
            booFallo = true;
            return;
        }
        const QString nombre = BFG_FIC::strExtraerNombre(restaurado);
        const QString bd = BFG_FIC::strComponerRuta(strCarpetaTrabajo, nombre);
        if (!BFG_FIC::booExisteFichero(bd)) {
            caja(QStringLiteral("No se pudo encontrar la base de datos del programa."));
            booFallo = true;
            return;
        }
        platform::BusyWait espera;
        booFallo = !booSinCambioAMedias(bd, true)
                   || !booSustituirBD(copia, restaurado, bd, m_colRegistros.isEmpty() ? nombre : nombres.value(0, nombre),
                                      p_booUtilizarConversor, *provisional);
    });
    if (!p_booCancelado && (booFallo || trap.failed())) aviso.AvisarSiCambiada();
    return p_booCancelado || (!booFallo && !trap.failed());
}

} // namespace backup
