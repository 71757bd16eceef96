/*
 * Holds what the viewer window needs to know about records and printing. booInicializar must
 * succeed first: it loads the messages, record formats and record types from the database, and the
 * later queries answer from those loaded objects. Mostrar then opens the window on this object and
 * returns once the window is gone. The printer methods work on the current printer kept by
 * B_PRINTER, with the PDF choice and the number of copies held here.
 */
#include "viewer/clsVisor.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "printengine/B_PRINTER.h"
#include "viewer/F_IMP_SEL.h"
#include "viewer/F_PANTALLA_VISOR.h"

#include <QEventLoop>
#include <QPointer>

namespace viewer {

using common::StepTrap;

clsVisor::clsVisor() = default;
clsVisor::~clsVisor() = default;

bool clsVisor::booValidarConfiguracion()
{
    // One mask is enough; only when both are blank is the configuration refused. The checks stop
    // at the first failure, so the user sees a single message.
    if (strMascaraFicDisquete.trimmed().isEmpty() && strMascaraFicInternet.trimmed().isEmpty()) {
        platform::msgBox(QStringLiteral("Debe consignar al menos una de las máscaras."), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, QStringLiteral("ZKQ"));
        return false;
    }
    if (!BFG_FIC::booExisteFichero(strBDL)) {
        platform::msgBox(QStringLiteral("Falta (o no existe) la base de datos de lectura.'") + strBDL +
                             QStringLiteral("'"),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("ZKQ"));
        return false;
    }
    return true;
}

bool clsVisor::booInicializar()
{
    if (!booValidarConfiguracion()) return false;
    platform::sql::Database bd;
    if (!bd.open(strBDL, platform::sql::OpenMode::ReadOnly)) {
        common::msgBoxUntitled(bd.lastError().message, platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return false;
    }
    // The language, table and code field have to be set before booCargar, which receives only the
    // database. The same holds for objGesTipos below, so strIdioma and strNombre must be filled in
    // before this method is called.
    objGesMsg.strIdioma = strIdioma;
    objGesMsg.strTabla = strNombre + QStringLiteral("_MENSAJES");
    objGesMsg.strCampoCodigo = QStringLiteral("TAG");
    bool ok = objGesMsg.booCargar(bd);
    // Each load runs only if the one before succeeded, while the close below is reached in either
    // case.
    if (ok) ok = GesFicheros.booFormatos_Cargar(bd, strTablaFormatoEntrada);
    if (ok) {
        objGesTipos.strIdioma = strIdioma;
        objGesTipos.strNombre = strNombre;
        ok = objGesTipos.booCargar(bd);
    }
    bd.close();
    return ok;
}

void clsVisor::Mostrar()
{
    QPointer<F_PANTALLA_VISOR> ventana = new F_PANTALLA_VISOR(*this);
    // Closing the window deletes it, its destroyed signal ends the local loop, and the call
    // returns. Without this attribute a closed window would merely be hidden and the loop would go
    // on waiting.
    ventana->setAttribute(Qt::WA_DeleteOnClose, true);
    QEventLoop espera;
    QObject::connect(ventana, &QObject::destroyed, &espera, &QEventLoop::quit);
    ventana->show();
    // If the window were already destroyed during show, its signal would have come before exec and
    // the loop would never end; the QPointer, null by then, prevents that.
    if (ventana) espera.exec();
}

bool clsVisor::booFTO_CamposValoresCOL(const QString& p_strRegistro, common::Coleccion& p_Col)
{
    bool r = false;
    StepTrap(QStringLiteral("Campo Valor COl")).step([&] { r = GesFicheros.booFTO_CamposValoresCOL(p_strRegistro, p_Col, QString()); });
    return r;
}

QString clsVisor::strObtenerCampoContenido(const QString& p_strTipo) { return objGesTipos.strObtenerCampoContenido(p_strTipo); }
QString clsVisor::strObtenerDescripcion(const QString& p_strTipo) { return objGesTipos.strObtenerDescripcion(p_strTipo); }
QString clsVisor::strObtenerTipoPadre(const QString& p_strTipo) { return objGesTipos.strObtenerTipoPadre(p_strTipo); }

bool clsVisor::booExclusivoColectivas(const QString& p_strTipo)
{
    bool r = false;
    StepTrap(QStringLiteral("Exclusivo Colectivas")).step([&] {
        const ClsTipoPtr* t = objGesTipos.colTipos.find(p_strTipo);
        // An unknown type is raised as an error within the step, and r keeps its false.
        if (!t || !*t) throw common::RunTimeError(common::rterr::InvalidArgument);
        r = (*t)->booExclusivoColectivas;
    });
    return r;
}

// Finds the format of a record in two attempts. The record is taken by value because the second
// attempt overwrites its first character.
QString clsVisor::strObtenerFormato(QString p_strReg)
{
    QString r;
    StepTrap(QString()).step([&] {
        common::Coleccion errores;
        QString formato;
        if (GesFicheros.booVerificarRegistro_Extendida(p_strReg, errores, formato)) {
            bool conocido = false;
            for (const auto& e : objGesTipos.colTipos)
                if (e.value && e.value->strTipo == formato) conocido = true;
            // A record that verifies but has errors, or whose format is not among the loaded
            // types, gives the empty text; it does not fall back to the unknown format.
            r = conocido && errores.isEmpty() ? formato : QString();
            return;
        }
        if (!strFormatoDesconocido.trimmed().isEmpty()) {
            // The record is made to look like one of the unknown format before verifying again: if
            // that name began with "9", "2ABC" would be checked as "9ABC".
            if (!p_strReg.isEmpty()) p_strReg[0] = strFormatoDesconocido[0];
            common::Coleccion errores2;
            QString nombre = strFormatoDesconocido;
            r = GesFicheros.booVerificarRegistro_Extendida(p_strReg, errores2, nombre) ? strFormatoDesconocido
                                                                                       : QString();
            return;
        }
        r = strFormatoDesconocido;
    });
    return r;
}

QString clsVisor::strObtenerValorCampo(const QString& p_strReg, const QString& p_strCampo)
{
    QString r;
    StepTrap(QString()).step([&] { r = GesFicheros.strFTO_ExtraerCampo(p_strReg, p_strCampo, QString(), 0, QString()); });
    return r;
}

void clsVisor::ElegirImpresora(const QString& p_strTitulo, bool& p_booCancelado)
{
    // p_booCancelado is set to true on cancel but never cleared, here or later, so the caller must
    // pass it in as false.
    if (!booPosibilidadElegirImpresora) return;
    StepTrap trap(QStringLiteral("Elegir Impresora"));
    F_IMP_SEL dialogo;
    trap.step([&] {
        dialogo.strIdioma = strIdioma == QLatin1String("E") ? QStringLiteral("EUS") : QStringLiteral("CAS");
        dialogo.strTitulo = p_strTitulo;
        dialogo.exec();
    });
    if (!dialogo.booAceptarPulsado) {
        p_booCancelado = true;
        return;
    }
    m_booPdf = printengine::B_PRINTER::booEsEntradaPdf(dialogo.strImpresora);
    // The PDF entry is not a printer to select, so the current printer stays as it was and
    // strImpresoraElegida goes on naming it.
    if (!m_booPdf) trap.step([&] { booEstablecerImpresora(dialogo.strImpresora); });
    trap.step([&] {
        if (booAdmiteCopias()) m_copias = dialogo.lngCopias;
    });
}

bool clsVisor::booEstablecerImpresora(const QString& p_strImpresora)
{
    namespace P = printengine::B_PRINTER;
    bool r = false;
    StepTrap(QStringLiteral("Establecer Impresora")).step([&] {
        const QStringList instaladas = P::ImpresorasInstaladas();
        if (instaladas.isEmpty()) return;
        const QString buscada = p_strImpresora.trimmed().toUpper();
        // From here the result is true whether or not the name is found; it is false when no
        // printer is installed. A blank name or the current printer needs no change.
        r = true;
        if (buscada.isEmpty() || buscada == P::strImpresoraActual().trimmed().toUpper()) return;
        for (const QString& nombre : instaladas)
            if (nombre.trimmed().toUpper() == buscada) {
                // Names are compared trimmed and without regard to case, but the installed
                // spelling is the one passed on.
                P::booSeleccionarImpresora(nombre);
                return;
            }
    });
    return r;
}

// Every printer here takes a number of copies: Qt repeats the pages itself
// where the device cannot.
bool clsVisor::booAdmiteCopias() { return true; }

QString clsVisor::strImpresoraElegida() const { return printengine::B_PRINTER::strImpresoraActual(); }

bool clsVisor::booPdfElegido() const
{
    // With no printer installed, PDF counts as chosen even if the dialog was never shown.
    return m_booPdf || printengine::B_PRINTER::ImpresorasInstaladas().isEmpty();
}

} // namespace viewer
