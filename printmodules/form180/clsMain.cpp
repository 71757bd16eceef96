/*
 * Runs the whole print job: loads the parameters and definition tables, checks the data file,
 * reads it record by record into a clsPresentacion and, if nothing failed, produces the outputs.
 * booRealizarDeclaraciones drives the steps in order, and intEstadoSalida gives the exit code
 * afterwards. Two member flags carry the content result: m_booDeclaracionValida covers the
 * declaration in progress, m_booErroresContenido the whole file. Findings go to the error file,
 * which AbrirFicheroErrores opens before the first record and CerrarFicheroErrores closes after
 * the closing line.
 */
#include "form180/clsMain.h"

#include "form180/FuncionesEspecialesObjetos.h"
#include "form180/Principal.h"
#include "form180/clsPresentacion.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "platform/Clock.h"
#include "platform/SqlEngine.h"
#include "platform/StopPoint.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"
#include "printservices/clsInspectorFicheros.h"
#include "shared/FuncionesBasicas.h"
#include "shared/LectorLineas.h"
#include "shared/Principal.h"
#include "shared/UiDesatendida.h"
#include "shared/clsReferencia.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

using common::Currency;
using pmshared::UiDesatendida;
namespace fb = pmshared::FuncionesBasicas;

namespace kwp180 {

namespace {

QString L(const char* s)
{
    return QString::fromUtf8(s);
}

// The serious record of a data file that could not be read whole.
QString strLecturaFallida()
{
    return platform::textIn(QStringLiteral("No se pudo leer el fichero de datos"),
                            QStringLiteral("Ezin izan da datu-fitxategia irakurri"));
}

// Reads a file one line at a time; CR LF, CR and LF all end a line, and a
// last line without a line end counts.
class LectorLineas {
public:
    // error() reads m_strError while the file is not open and the file's own error text once it
    // is, so it serves both a failed opening and a failed read. After cerrar() it no longer gives
    // the read error.
    bool abrir(const QString& ruta) { return pmshared::booAbrirSinEnlace(m_fichero, ruta, m_strError); }
    qint64 tamano() const { return m_fichero.size(); }
    QString error() const { return m_fichero.isOpen() ? m_fichero.errorString() : m_strError; }
    bool fallo() const { return m_fallo; }
    void cerrar() { m_fichero.close(); }

    // False at the end of the file or on a read failure (fallo()).
    bool siguiente(QByteArray& linea)
    {
        // alguno tells an empty line from the end of the data: "A\r\n\r\nB" gives "A", an empty
        // line and "B", and then false. "A\n" gives a single line, because nothing has been read
        // when the end is met the second time. A read failure in mid-line still hands over the
        // part read, so the caller has to ask fallo() after its loop.
        linea.clear();
        bool alguno = false;
        char c = 0;
        while (true) {
            if (!leer(c)) return alguno;
            alguno = true;
            if (c == '\n') return true;
            if (c == '\r') {
                // The byte after a CR has to be read to know whether it is the LF of the same line
                // end. Any other byte opens the next line and is put back; in "A\rB" the "B" would
                // be lost otherwise.
                char d = 0;
                if (leer(d) && d != '\n') m_devuelto = d, m_hayDevuelto = true;
                return true;
            }
            linea.append(c);
        }
    }

private:
    bool leer(char& c)
    {
        if (m_hayDevuelto) {
            m_hayDevuelto = false;
            c = m_devuelto;
            return true;
        }
        if (m_pos >= m_lleno) {
            // read returns 0 at the end and a negative value on failure. m_lleno goes back to 0
            // after a failure so that the index test above still calls for a new block.
            m_lleno = m_fichero.read(m_bloque, sizeof m_bloque);
            m_pos = 0;
            if (m_lleno < 0) {
                m_fallo = true;
                m_lleno = 0;
                return false;
            }
            if (m_lleno == 0) return false;
        }
        c = m_bloque[m_pos++];
        return true;
    }

    QFile m_fichero;
    QString m_strError;
    char m_bloque[65536];
    qint64 m_lleno = 0;
    qint64 m_pos = 0;
    char m_devuelto = 0;
    bool m_hayDevuelto = false;
    bool m_fallo = false;
};

// Exact length in characters of each record type; 0 stands for a type that is not known.
// booLeerRegistro adds the same 500, 99 and 459 to its progress count as literals, so a changed
// length has to be changed in both places.
int32_t longitudEsperada(const QString& tipo)
{
    if (tipo == QLatin1String("0") || tipo == QLatin1String("1") || tipo == QLatin1String("2")) return 500;
    if (tipo == QLatin1String("6")) return 99;
    if (tipo == QLatin1String("8")) return 459;
    return 0;
}

} // namespace

clsMain::clsMain(const QString& p_strLineaComandos)
    : m_strLineaComandos(p_strLineaComandos)
{
}

clsMain::~clsMain()
{
    // The sink installed by AbrirFicheroErrores or GrabarFallo holds this object's address. It is
    // removed first, so a box shown during or after the destruction does not call into a dead
    // object.
    if (UiDesatendida* ui = UiDesatendida::instalada()) ui->establecerSumidero({});
    if (m_objPresentacion) m_objPresentacion->Terminar();
    m_objPresentacion.reset();
}

void clsMain::MarcarFallo(const QString& p_strMotivo)
{
    // Set before the early return: with no parameter file there is no place to write, but the exit
    // code still tells of the failure. The path is read straight from the parameter file, so this
    // works even when objGestorParametros has not loaded.
    m_booFalloEjecucion = true;
    if (m_strLineaComandos.isEmpty()) return;
    const QString ruta =
        fb::strObtenerValorINI(m_strLineaComandos, QStringLiteral("Parametros"), QStringLiteral("FICHEROERRORES"), QString());
    // An error file of an earlier run never passes for this run's.
    if (QFileInfo(ruta).isFile()) QFile::remove(ruta);
    bool iniciado = false;
    pmshared::Principal::DejarErrorArranque(
        ruta, objGestorErrores, nullptr, iniciado, QStringLiteral("990"),
        pmshared::Principal::strErrorInicializacion() + QStringLiteral(": ") + p_strMotivo, QString());
}

int clsMain::intEstadoSalida() const
{
    // Zero needs a closing line written to the error file and no failure of the run. A declaration
    // refused for its content can still end in 0, since a broken rule sets m_booErroresContenido
    // and not m_booFalloEjecucion; the "099" line in the error file tells of the refusal.
    return m_booCierreEscrito && !m_booFalloEjecucion ? 0 : 1;
}

QString clsMain::strIdioma() const
{
    return m_booParametrosCargados ? objGestorParametros.strParametro(QStringLiteral("IDIOMA")) : QStringLiteral("C");
}

QString clsMain::strTexto(const QString& p_strCastellano, const QString& p_strEuskera) const
{
    return strIdioma().trimmed().toUpper() == QLatin1String("E") ? p_strEuskera : p_strCastellano;
}

QString clsMain::strMensaje(const QString& p_strCodigo, const QString& p_strTipo)
{
    if (!m_booMensajesCargados) return QString();
    return objGestorMensajes.strMensaje(p_strCodigo, p_strTipo, strIdioma()).trimmed();
}

// --- Error file ---------------------------------------------------------------------------

bool clsMain::booPrepararFicheroErrores()
{
    // Gets the error file ready when a failure has to be written without the loading step that
    // normally does it. Once m_booFormatoErroresCargado is true a later call changes nothing,
    // which matters because the file may then hold this run's records and the deletion below would
    // lose them.
    if (!m_booParametrosAceptados || !Principal::dtbDefiniciones) return false;
    QString ruta = m_booParametrosCargados ? objGestorParametros.strParametro(QStringLiteral("F_ERRORES")) : QString();
    if (ruta.trimmed().isEmpty() && !m_strLineaComandos.isEmpty())
        // The parameter definitions did not load: the key the main program writes.
        ruta = fb::strObtenerValorINI(m_strLineaComandos, QStringLiteral("Parametros"), QStringLiteral("FICHEROERRORES"),
                                      QString());
    if (ruta.trimmed().isEmpty()) return false;
    if (!m_booFormatoErroresCargado) {
        objGestorErrores.strFicheroErrores(ruta);
        // An error file of an earlier run never mixes with this run's.
        if (QFileInfo(ruta).isFile()) QFile::remove(ruta);
        m_booFormatoErroresCargado = objGestorErrores.booInicializar(*Principal::dtbDefiniciones,
                                                                     QStringLiteral("MI_FORMATO_LOG"));
    }
    return m_booFormatoErroresCargado;
}

void clsMain::EscribirCaja(const QString& p_strTitulo, const QString& p_strTexto)
{
    // Turns a message box into a "995" notice. With the file open it goes through the open file,
    // before that as a single record, and while the format has not loaded the text is dropped.
    const QString descripcion = pmshared::Principal::strTextoCaja(p_strTitulo, p_strTexto);
    if (m_booFicheroErroresAbierto) {
        objGestorErrores.booActualizarFicheroErrores(0, QStringLiteral("995"), QStringLiteral("AVI"), descripcion,
                                                     QString());
    } else if (m_booFormatoErroresCargado) {
        objGestorErrores.booGrabarError(*printservices::ClsGestorErrores::colNuevaEntrada(
            0, QStringLiteral("995"), QStringLiteral("AVI"), descripcion, QString()));
    }
}

void clsMain::AbrirFicheroErrores()
{
    objGestorErrores.booAbrirFicErrores();
    m_booFicheroErroresAbierto = true;
    // A missing message is noted in the file rather than in a box.
    objGestorMensajes.objGestorErrores(&objGestorErrores);
    if (UiDesatendida* ui = UiDesatendida::instalada())
        ui->establecerSumidero([this](const QString& t, const QString& x) { EscribirCaja(t, x); });
}

void clsMain::CerrarFicheroErrores()
{
    // The message manager lets go of the error manager before the file closes. The box sink stays
    // in place: with the flag down, a later box is added as a single record. A failed close clears
    // m_booCierreEscrito, so the run cannot end in 0.
    objGestorMensajes.objGestorErrores(nullptr);
    m_booFicheroErroresAbierto = false;
    const bool cerrado = objGestorErrores.booCerrarFicErrores();
    if (!cerrado) m_booCierreEscrito = false;
}

void clsMain::GrabarFallo(const QString& p_strCodigo, const QString& p_strTextoDefecto, const QString& p_strExtra,
                          bool p_booTextoFijo)
{
    // The failure is noted first, so the exit code shows it even when no error file can be
    // prepared.
    m_booFalloEjecucion = true;
    if (!booPrepararFicheroErrores()) return;
    // With p_booTextoFijo the caller's text is used as it stands; otherwise it is only the
    // substitute for a message that is empty. booRealizarDeclaraciones needs the first form for
    // "534", where its text already holds the message and the file name.
    QString descripcion = p_booTextoFijo ? p_strTextoDefecto : strMensaje(p_strCodigo, QStringLiteral("GRV"));
    if (descripcion.isEmpty()) descripcion = p_strTextoDefecto;
    if (!p_strExtra.trimmed().isEmpty()) descripcion += QStringLiteral(": ") + p_strExtra;
    if (UiDesatendida* ui = UiDesatendida::instalada()) {
        // The boxes nobody read go first; one that only says what this
        // record says is left out.
        const QString serio = pmshared::Principal::strTextoCaja(QString(), descripcion).trimmed();
        // A waiting box whose text is part of the new record is skipped: for a record "No se pudo
        // leer: datos" a box saying "datos" adds nothing, while one saying "disco" is written.
        // After this the sink is installed and later boxes go directly to EscribirCaja.
        for (const auto& [titulo, texto] : ui->tomarPendientes()) {
            const QString caja = pmshared::Principal::strTextoCaja(QString(), texto).trimmed();
            if (caja.isEmpty() || !serio.contains(caja)) EscribirCaja(titulo, texto);
        }
        ui->establecerSumidero([this](const QString& t, const QString& x) { EscribirCaja(t, x); });
    }
    if (m_booFicheroErroresAbierto)
        objGestorErrores.booActualizarFicheroErrores(0, p_strCodigo, QStringLiteral("GRV"), descripcion, QString());
    else
        objGestorErrores.booGrabarError(*printservices::ClsGestorErrores::colNuevaEntrada(
            0, p_strCodigo, QStringLiteral("GRV"), descripcion, QString()));
}

bool clsMain::booEscribirDirecto(int32_t p_lngNumero, const QString& p_strCodigo, const QString& p_strTipo,
                                 const QString& p_strExtra)
{
    // Writes without the presentation object, unlike AnotarFinding, and returns whether the record
    // was written. booFinalizarDeclaracion keeps that result of the closing line for the exit
    // code.
    QString descripcion = strMensaje(p_strCodigo, p_strTipo);
    if (descripcion.isEmpty()) descripcion = Principal::strMensajeAusente(p_strTipo, p_strCodigo);
    if (!p_strExtra.trimmed().isEmpty()) descripcion += QStringLiteral(": ") + p_strExtra;
    return objGestorErrores.booActualizarFicheroErrores(p_lngNumero, p_strCodigo, p_strTipo, descripcion, QString());
}

void clsMain::AnotarFinding(const QString& p_strTipo, const QString& p_strCodigo, const QString& p_strReferencia,
                            const QString& p_strExtra)
{
    if (m_objPresentacion)
        Principal::AnotarFicheroErrores(*m_objPresentacion, p_strTipo, p_strCodigo, p_strReferencia, p_strExtra);
}

// --- Start ----------------------------------------------------------------------------------

bool clsMain::booRealizarDeclaraciones()
{
    // Loading returns true when the parameter window was cancelled, because no step failed; hence
    // the separate test of m_booParametrosAceptados below. A real failure gives "990" with the
    // name of the step.
    if (!booInicializarAplicacion()) {
        const QString texto = pmshared::Principal::strErrorInicializacion();
        platform::msgBox(
            texto, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
            platform::textIn(QStringLiteral("Inicializar Objetos"), QStringLiteral("Objektuak hasieratu")));
        GrabarFallo(QStringLiteral("990"), texto, m_strPasoFallido);
        return false;
    }
    if (!m_booParametrosAceptados) {
        // The person at the screen cancelled the parameter window: nothing
        // was presented, and there is no error file to write.
        m_booFalloEjecucion = true;
        return false;
    }
    if (!booComprobarFicheroDatos()) {
        // A name of "-" counts as no name, as in booComprobarFicheroDatos, so the record does not
        // show it in brackets.
        QString nombre = objGestorParametros.strParametro(QStringLiteral("F_DATOS")).trimmed();
        if (nombre == QLatin1String("-")) nombre.clear();
        QString texto = strMensaje(QStringLiteral("534"), QStringLiteral("GRV"));
        if (!nombre.isEmpty()) texto += QStringLiteral(" (") + nombre + u')';
        if (QFileInfo(nombre).isSymLink()) texto += strTexto(QStringLiteral(": es un enlace simbólico"), QStringLiteral(": esteka sinboliko bat da"));
        GrabarFallo(QStringLiteral("534"), texto, QString(), true);
        return false;
    }
    const QString carpeta = Principal::strCarpetaModulo();
    // Each copy runs in its own silent trap, so a failed copy does not stop the run or the next
    // one. The copy of the error file comes last because booLeerFicheroDatos writes and closes
    // that file.
    common::StepTrap::silent().step([&] {
        Principal::booRealizarCopia(objGestorParametros.strFicheroParametros(),
                                    BFG_FIC::strComponerRuta(carpeta, QStringLiteral("ZKQPAR.TXT")));
    });
    common::StepTrap::silent().step([&] {
        Principal::booRealizarCopia(objGestorParametros.strParametro(QStringLiteral("F_DATOS")),
                                    BFG_FIC::strComponerRuta(carpeta, QStringLiteral("ZKQDAT.TXT")));
    });
    bool leido = false;
    common::StepTrap::silent().step([&] { leido = booLeerFicheroDatos(); });
    common::StepTrap::silent().step([&] {
        Principal::booRealizarCopia(objGestorParametros.strParametro(QStringLiteral("F_ERRORES")),
                                    BFG_FIC::strComponerRuta(carpeta, QStringLiteral("ZKQERR.TXT")));
    });
    return leido;
}

bool clsMain::booInicializarAplicacion()
{
    platform::sql::Database* dtb = Principal::dtbDefiniciones;
    bool fallo = false;
    QString paso;
    // A step that returns false fails the loading; every later step is
    // skipped, and the steps marked "aceptados" also need the parameters
    // to have been accepted.
    auto ejecutar = [&](const char* texto, bool requiereAceptados, auto&& accion) {
        // paso moves on even for a skipped step, so the text of the first failure is saved at once
        // in m_strPasoFallido. It is saved only when that is empty: a step that already stored a
        // fuller text, such as the parameter error, keeps it.
        if (texto) paso = pmshared::Principal::strPasoCarga(texto);
        if (fallo || (requiereAceptados && !m_booParametrosAceptados)) return;
        if (!accion()) {
            fallo = true;
            if (m_strPasoFallido.isEmpty()) m_strPasoFallido = paso;
        }
    };
    try {
        if (!dtb) throw common::RunTimeError(common::rterr::InvalidArgument);
        ejecutar("Inicializando variables ...", false, [] { return true; });
        ejecutar("Cargando fichero de configuración ...", false, [&] {
            return objGestorParametros.booCargarConfiguracion(*dtb, QStringLiteral("MI_PARAMETROS"));
        });
        ejecutar("Cargando fichero de parámetros ...", false, [&] {
            if (m_strLineaComandos.isEmpty() && UiDesatendida::instalada()) {
                // Nobody can fill in the parameter window: as if it was cancelled.
                m_booParametrosAceptados = false;
                return true;
            }
            const bool r = objGestorParametros.booCargar_FicParametros(m_strLineaComandos, m_booParametrosAceptados, false);
            m_booParametrosCargados = r;
            return r;
        });
        ejecutar("Validando Fichero de parámetros ...", true, [&] {
            QString error;
            if (objGestorParametros.booValidarParametros(error)) return true;
            platform::msgBox(error, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                             platform::textIn(QStringLiteral("Fichero INI"), QStringLiteral("INI fitxategia")));
            m_strPasoFallido = paso + u' ' + error;
            return false;
        });
        QString datos;
        ejecutar("Obteniendo nombre del fichero de datos ...", true, [&] {
            datos = objGestorParametros.strParametro(QStringLiteral("F_DATOS"));
            return true;
        });
        ejecutar(nullptr, false, [&] {
            // The mark is looked for only when no Internet file was asked for. Not finding it is
            // no failure: the step returns true either way and leaves m_booSoporteH as it was.
            if (objGestorParametros.strParametro(QStringLiteral("F_INTERNET")).trimmed().isEmpty()) {
                printservices::clsInspectorFicheros inspector;
                if (inspector.booCalculoGeneral_MarcaH(datos, 0)) m_booSoporteH = true;
            }
            return true;
        });
        ejecutar("Cargando el gestor de Objetos ...", true, [&] {
            return objGestorObjetos.booCargarGestorObjetos(*dtb, QStringLiteral("MI_OBJETOS"));
        });
        ejecutar("Cargando el gestor de Ficheros ...", true, [&] {
            return objProcesadorFicheros.booFormatos_Cargar(*dtb, QStringLiteral("MI_FORMATO_ENTRADA"));
        });
        ejecutar("Cargando el procesador del PDF ...", true, [&] {
            return objProcesadorPDF.booFormatos_Cargar(*dtb, QStringLiteral("MI_FORMATO_PDF"));
        });
        ejecutar("Cargando el gestor XML ...", true, [&] {
            objGestorXML.strZKQNET(BFG_FIC::strComponerRuta(Principal::strCarpetaModulo(), QStringLiteral("ZKQNET.TXT")));
            objGestorXML.lngMaxDeclaraciones(101);
            objGestorXML.lngMaxTamano(2000000);
            return objGestorXML.booCargarFormato(*dtb, QStringLiteral("MI_FORMATO_XML"));
        });
        ejecutar("Cargando el gestor de Errores ...", true, [&] {
            const QString ruta = objGestorParametros.strParametro(QStringLiteral("F_ERRORES"));
            // From here on the error file belongs to this run, and a true
            // m_booFormatoErroresCargado keeps booPrepararFicheroErrores from deleting it again.
            objGestorErrores.strFicheroErrores(ruta);
            if (QFileInfo(ruta).isFile()) QFile::remove(ruta);
            m_booFormatoErroresCargado =
                objGestorErrores.booInicializar(*dtb, QStringLiteral("MI_FORMATO_LOG"));
            return m_booFormatoErroresCargado;
        });
        ejecutar("Cargando gestor de mensajes ...", true, [&] {
            m_booMensajesCargados = objGestorMensajes.booCargarMensajes(*dtb, QStringLiteral("MI_MENSAJES"));
            return m_booMensajesCargados;
        });
        // Each row gives a list, its table and its key column; objProvincias and
        // objProvincias_Arren share one table but are loaded apart. A new list needs a row here
        // and, if the presentation is to use it, a pointer in booLeerFicheroDatos.
        struct Lista {
            clsLstDescrip* lista;
            const char* tabla;
            const char* clave;
        } listas[] = {
            {&objProvincias, "MI_PROVINCIAS", "VALOR"},
            {&objSitInmueble, "LISTA_SITUACION", "CODIGO"},
            {&objTVIA, "LISTA_TIPO_VIA", "CODIGO"},
            {&objProvincias_Arren, "MI_PROVINCIAS", "VALOR"},
            {&objProvincias_Situacion2, "LISTA_PROV_SIT_INM_2", "CODIGO"},
        };
        bool primera = true;
        for (const Lista& l : listas) {
            ejecutar(nullptr, primera, [&] {
                l.lista->dtbDefiniciones(dtb);
                const bool r = l.lista->booCargar_Descripciones(L(l.tabla), L(l.clave));
                if (!r) m_strPasoFallido = paso + u' ' + L(l.tabla);
                return r;
            });
            primera = false;
        }
    } catch (...) {
        const QString descripcion = common::errorTextOf(std::current_exception());
        platform::msgBox(
            paso + QStringLiteral("\r\n") + descripcion, platform::MsgButtons::Ok, platform::MsgIcon::Information,
            platform::textIn(QStringLiteral("Inicializando Aplicación"), QStringLiteral("Aplikazioa hasieratzen")));
        m_strPasoFallido = paso + u' ' + descripcion;
        return false;
    }
    return !fallo;
}

bool clsMain::booComprobarFicheroDatos()
{
    const QString etiqueta = QString::fromLatin1(Principal::kAutoridad) + QStringLiteral(" - Modelo 180-")
                             + QString::fromLatin1(Principal::kEjercicio) + QStringLiteral(" V.") + Principal::strVersion();
    const QString nombre = objGestorParametros.strParametro(QStringLiteral("F_DATOS"));
    QString conNombre;
    bool correcto = true;
    // Three things refuse the file: a blank name or "-", a name that does not exist, and a
    // symbolic link. conNombre stays empty in the first case, so the box shows a name in brackets
    // only when there is one.
    if (nombre.trimmed().isEmpty() || nombre.trimmed() == QLatin1String("-")) {
        correcto = false;
    } else if (!BFG_FIC::booExisteFichero(nombre)) {
        correcto = false;
        conNombre = nombre;
    } else if (QFileInfo(nombre.trimmed()).isSymLink()) {
        // The file the main program made is never read through a link put
        // at its name.
        correcto = false;
        conNombre = nombre;
    }
    if (correcto) return true;
    QString texto = strMensaje(QStringLiteral("534"), QStringLiteral("MEN"));
    if (!conNombre.isEmpty()) texto += QStringLiteral(" (") + conNombre + u')';
    if (QFileInfo(conNombre.trimmed()).isSymLink()) texto += strTexto(QStringLiteral(": es un enlace simbólico"), QStringLiteral(": esteka sinboliko bat da"));
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, etiqueta);
    return false;
}

// --- Reading -------------------------------------------------------------------------------

void clsMain::Progreso(Currency p_curCaracteresLeidos, int32_t p_lngNumDeclaracion)
{
    printservices::clsGestorProgreso* progreso = Principal::objGestorProgreso;
    if (!progreso) return;
    int64_t valor = 0;
    // Doubling before the division and halving after it rounds to the nearest whole. 1000
    // characters of 1500 give 200000 / 1500 = 133, plus 1 is 134, halved 67; plain division would
    // give 66. An empty file leaves the value at 0 and avoids dividing by zero. The count leaves
    // out line ends, so a full read can stay a little below 100.
    if (m_lngTamanoFichero > 0)
        valor = (p_curCaracteresLeidos.units() * 200 / m_lngTamanoFichero + 1) / 2;  // rounded percentage
    progreso->curProgreso(Currency::fromUnits(valor));
    progreso->strProcesoEnCurso(strMensaje(QStringLiteral("149"), QStringLiteral("MEN")) + u' '
                                + QString::number(p_lngNumDeclaracion));
}

bool clsMain::booLeerFicheroDatos()
{
    m_booErroresContenido = false;
    m_lngTamanoFichero = 0;
    m_booDeclaracionValida = true;
    Currency curCaracteresLeidos;
    int32_t lngNumDeclaracion = 0;
    bool booErrorLectura = false;
    int64_t lngLineasConDatos = 0;
    const auto strLinea = [this](int64_t n) {
        return strTexto(QStringLiteral("línea %1"), QStringLiteral("%1. lerroa")).arg(n);
    };
    printservices::clsGestorProgreso* progreso = Principal::objGestorProgreso;
    auto cancelado = [&] { return progreso && progreso->booCancelado(); };

    common::StepTrap trap(
        platform::textIn(QStringLiteral("Leer Fichero de Datos"), QStringLiteral("Datu-fitxategia irakurri")));
    // A read failure has to set all three: booErrorLectura ends the loop, and the two members make
    // the closing treat the file as refused. GrabarFallo also marks the run as failed, which a
    // broken content rule does not.
    auto fallaLectura = [&](const QString& extra) {
        booErrorLectura = true;
        m_booDeclaracionValida = false;
        m_booErroresContenido = true;
        GrabarFallo(QStringLiteral("994"), strLecturaFallida(), extra);
    };

    const QString datos = objGestorParametros.strParametro(QStringLiteral("F_DATOS"));
    const QString internet = objGestorParametros.strParametro(QStringLiteral("F_INTERNET")).trimmed();
    const QString idioma = strIdioma().trimmed();

    trap.step([&] {
        if (!progreso) return;
        progreso->strIdioma(idioma);
        progreso->strTituloProceso(QString::fromLatin1(Principal::kAutoridad) + QStringLiteral(" (")
                                   + QString::fromLatin1(Principal::kEjercicio) + QStringLiteral(") V.")
                                   + Principal::strVersion());
        progreso->strMensajeCancelacion(strMensaje(QStringLiteral("229"), QStringLiteral("MEN")));
        progreso->curProgreso(Currency());
        progreso->Mostrar();
    });

    // The presentation borrows this object's managers and lists through plain pointers. It is
    // ended and released at the bottom of this method, or in the destructor if an exception leaves
    // early, while the managers still exist.
    m_objPresentacion = std::make_unique<clsPresentacion>();
    clsPresentacion& p = *m_objPresentacion;
    p.objProcesadorFicheros = &objProcesadorFicheros;
    p.objGestorParametros = &objGestorParametros;
    p.objGestorObjetos = &objGestorObjetos;
    p.objGestorMensajes = &objGestorMensajes;
    p.objGestorErrores = &objGestorErrores;
    p.objProcesadorPDF = &objProcesadorPDF;
    p.objGestorXML = &objGestorXML;
    p.objListaProvincias = &objProvincias;
    p.objProvincias = &objProvincias;
    p.objSitInmueble = &objSitInmueble;
    p.objTVIA = &objTVIA;
    p.objProvincias_Arren = &objProvincias_Arren;
    p.objProvincias_Situacion2 = &objProvincias_Situacion2;
    trap.step([&] {
        pmshared::clsReferencia referencia;
        p.strSelloDigital = referencia.strValor();
    });
    p.booSoporteH = m_booSoporteH;
    // These objects must exist before the records store values in them. A failure here only raises
    // booErrorLectura: the reading is skipped, but the error file is still opened and gets its
    // closing line.
    trap.step([&] {
        if (!FuncionesEspecialesObjetos::booAgregarObjeto(objGestorObjetos, QStringLiteral("PRESENTADOR"),
                                                          p.objPresentador->colValores)
            || !FuncionesEspecialesObjetos::booAgregarObjeto(objGestorObjetos, QStringLiteral("DEC_180"), p.colOtros)
            || !p.booAsignarValoresPorDefecto())
            booErrorLectura = true;
    });

    AbrirFicheroErrores();
    AnotarFinding(QStringLiteral("MEN"), QStringLiteral("094"), QString(),
                  QLocale::c().toString(platform::now(), QStringLiteral("dd/MM/yyyy HH:mm:ss")) + u' ' + datos);

    // "A.180", five characters, is the shortest name that passes; ".180" alone has no name before
    // the extension.
    if (!internet.isEmpty() && (internet.size() < 5 || !internet.endsWith(QLatin1String(".180")))) {
        booErrorLectura = true;
        m_booDeclaracionValida = false;
        m_booErroresContenido = true;
        AnotarFinding(QStringLiteral("GRV"), QStringLiteral("125"));
    }

    LectorLineas lector;
    // Each stage looks at booErrorLectura first, so a single cause is reported: a bad Internet
    // name means the data file is not even opened.
    const bool booAbierto = !booErrorLectura && lector.abrir(datos);
    if (!booErrorLectura && !booAbierto) fallaLectura(datos + QStringLiteral(" (") + lector.error() + u')');
    if (!booErrorLectura) {
        m_lngTamanoFichero = lector.tamano();
        if (m_lngTamanoFichero == 0) {
            booErrorLectura = true;
            m_booDeclaracionValida = false;
            m_booErroresContenido = true;
            AnotarFinding(QStringLiteral("GRV"), QStringLiteral("120"));
        }
    }

    const bool booOEM =
        objGestorParametros.strParametro(QStringLiteral("TIPO_CARACTERES")).toUpper() == QLatin1String("ASCII");
    QByteArray bytes;
    int64_t lngLinea = 0;
    common::StepTrap trapLinea(
        platform::textIn(QStringLiteral("Leer Fichero de Datos"), QStringLiteral("Datu-fitxategia irakurri")));
    // The loop ends at the first refused record, because booErrorLectura is raised. A record that
    // is well formed but breaks a rule does not raise it, so reading goes on and later findings
    // are still collected.
    while (!booErrorLectura && lector.siguiente(bytes)) {
        // The window is let through at every record: it paints and hears
        // Cancelar while a large declarant's lines are read.
        if (progreso) progreso->Atender();
        // Leaves booErrorLectura false: booFinalizarDeclaracion asks for the cancel itself and
        // writes its own closing.
        if (cancelado()) break;
        // Blank lines count too, so the number in a message matches the line in the file.
        ++lngLinea;
        trapLinea.step([&] {
            // The order of these steps matters. The bytes become one character each, the undefined
            // ones are looked for while the text still mirrors the bytes, and the OEM conversion
            // and the host capitals follow. The length and field checks then work on the converted
            // record.
            QString registro = platform::decode(bytes, platform::CodePage::Ansi1252);
            // A NUL or an undefined byte would print as a blank: the record
            // is refused, naming its field.
            const qsizetype indefinido = fb::lngPosicionCaracterIndefinido(registro, booOEM);
            if (indefinido >= 0) {
                AnotarFinding(QStringLiteral("GRV"), QStringLiteral("050"), QString(),
                              fb::strTextoCaracterIndefinido(objProcesadorFicheros, registro, indefinido,
                                                             registro.at(indefinido)));
                booErrorLectura = true;
                return;
            }
            if (booOEM) registro = fb::strOEMaANSI(registro);
            if (!fb::booConvertirCadenaHOSTCompleta(registro)) {
                fallaLectura(strLinea(lngLinea));
                return;
            }
            if (registro.trimmed().isEmpty()) return;
            ++lngLineasConDatos;
            const QString tipo =
                objProcesadorFicheros.strFTO_ExtraerCampo(registro, QStringLiteral("TIPO_REG"), QString(), 0, QString());
            common::Coleccion errores;
            // Each error found in the record becomes a "050" of its own; the record then goes no
            // further.
            if (!objProcesadorFicheros.booFTO_Validar(registro, errores, true)) {
                for (const auto& e : errores)
                    AnotarFinding(QStringLiteral("GRV"), QStringLiteral("050"), QString(), e.value.toString());
                booErrorLectura = true;
                return;
            }
            // Comparing the count before and after shows whether the refusal was explained. With 3
            // serious errors before and still 3 after, a "994" with the line number is added; with
            // 4 there is already a reason in the file.
            const int32_t gravesAntes = objGestorErrores.lngErroresGraves();
            if (!booLeerRegistro(registro, tipo, curCaracteresLeidos, lngNumDeclaracion)) {
                booErrorLectura = true;
                // A record refused without a serious finding of its own (a
                // record that could not be kept) still fails visibly.
                if (objGestorErrores.lngErroresGraves() == gravesAntes)
                    GrabarFallo(QStringLiteral("994"), strLecturaFallida(), strLinea(lngLinea));
            }
        });
        // An exception in the step would otherwise pass as an accepted record.
        if (trapLinea.failed() && !booErrorLectura) fallaLectura(trapLinea.lastText());
    }
    // Asked before cerrar(), while error() can still read the file's own text.
    if (lector.fallo() && !booErrorLectura) fallaLectura(datos + QStringLiteral(" (") + lector.error() + u')');
    lector.cerrar();
    platform::stopPoint("datos_leidos");

    // A file of blank lines only holds no record, as an empty one.
    if (!booErrorLectura && !cancelado() && lngLineasConDatos == 0 && m_lngTamanoFichero > 0) {
        booErrorLectura = true;
        m_booDeclaracionValida = false;
        m_booErroresContenido = true;
        AnotarFinding(QStringLiteral("GRV"), QStringLiteral("120"));
    }

    // Called after errors and cancels too, since it writes the closing line and closes the error
    // file. The presentation is ended only afterwards, because the outputs are made from it.
    if (!booFinalizarDeclaracion(curCaracteresLeidos, booErrorLectura)) booErrorLectura = true;
    m_objPresentacion->Terminar();
    m_objPresentacion.reset();
    return !booErrorLectura;
}

bool clsMain::booValidarLongitud(const QString& p_strRegistro, const QString& p_strTipo, const QString& p_strReferencia)
{
    bool correcto = true;
    common::StepTrap trap(platform::textIn(QStringLiteral("Validar longitud"), QStringLiteral("Luzera egiaztatu")));
    trap.step([&] {
        // The identification field of each record type, and the message
        // that names it.
        QString campo;
        QString mensaje;
        if (p_strTipo == QLatin1String("0") || p_strTipo == QLatin1String("6")) {
            campo = QStringLiteral("NIF_PRES");
            mensaje = QStringLiteral("853");
        } else if (p_strTipo == QLatin1String("1")) {
            campo = QStringLiteral("NIF_DECL_1");
            mensaje = QStringLiteral("854");
        } else if (p_strTipo == QLatin1String("8")) {
            campo = QStringLiteral("NIF_DECL_8");
            mensaje = QStringLiteral("854");
        } else if (p_strTipo == QLatin1String("2")) {
            campo = QStringLiteral("NIF_PERC_PERC");
            mensaje = QStringLiteral("855");
        }
        // The length must match exactly: a "1" of 499 or 501 characters gives "005" with the
        // declarant's number.
        if (p_strRegistro.size() == longitudEsperada(p_strTipo)) return;
        correcto = false;
        QString valor = objProcesadorFicheros.strFTO_ExtraerCampo(p_strRegistro, campo, QString(), 0, QString());
        if (p_strTipo == QLatin1String("2") && valor.trimmed().isEmpty())
            valor = objProcesadorFicheros.strFTO_ExtraerCampo(p_strRegistro, QStringLiteral("NIF_REP"), QString(), 0,
                                                              QString());
        const QString extra = u'(' + strMensaje(QStringLiteral("852"), QStringLiteral("MEN")) + u' ' + p_strTipo
                              + QStringLiteral("): ") + strMensaje(mensaje, QStringLiteral("MEN")) + QStringLiteral(" = ")
                              + valor;
        AnotarFinding(QStringLiteral("GRV"), QStringLiteral("005"), p_strReferencia, extra);
    });
    return correcto;
}

bool clsMain::booLeerRegistro(const QString& p_strRegistro, const QString& p_strTipo, Currency& p_curCaracteresLeidos,
                              int32_t& p_lngNumDeclaracion)
{
    // A record can fail in two ways. rechazado makes the method return false and ends the reading;
    // contenidoFallido lets the reading go on but bars the outputs. m_booDeclaracionValida starts
    // again at true with each new declaration, while m_booErroresContenido stays set, so an early
    // bad declaration is not forgotten when a good one follows.
    bool rechazado = false;
    clsPresentacion& p = *m_objPresentacion;
    auto grave = [&](const char* codigo, const QString& referencia = QString()) {
        AnotarFinding(QStringLiteral("GRV"), L(codigo), referencia);
        rechazado = true;
    };
    auto contenidoFallido = [&] {
        m_booDeclaracionValida = false;
        m_booErroresContenido = true;
    };
    common::StepTrap trap(platform::textIn(QStringLiteral("Leer Registro"), QStringLiteral("Erregistroa irakurri")));
    trap.step([&] {
        // The open declaration is the last one accepted. Records "8" and "2" belong to it, and the
        // next "1" closes it.
        clsDeclaracion* abierta = p.colDeclaraciones.empty() ? nullptr : p.colDeclaraciones.back().get();

        if (p_strTipo == QLatin1String("0") || p_strTipo == QLatin1String("6")) {
            m_booPresentadorLeido = true;
            if (p_strTipo == QLatin1String("0")) p_curCaracteresLeidos += Currency::fromUnits(500);
            if (!booValidarLongitud(p_strRegistro, p_strTipo, QString())) rechazado = true;
            if (m_booDeclaracionLeida || m_booDeclaracionConPerceptores) grave("806");
            if (!rechazado) {
                // The call can clear m_booDeclaracionValida without refusing the record; the next
                // line copies that into the lasting flag.
                if (!p.objPresentador->booCargarRegistro(p_strRegistro, p_strTipo, m_booDeclaracionValida)) rechazado = true;
                if (!m_booDeclaracionValida) m_booErroresContenido = true;
            }
            if (p_strTipo == QLatin1String("6") && !rechazado) {
                p_curCaracteresLeidos += Currency::fromUnits(99);
                if (!p.objPresentador->booValidar(rechazado)) contenidoFallido();
            }
            return;
        }

        if (p_strTipo == QLatin1String("1")) {
            m_booDeclaracionLeida = true;
            // A "1" is also the end of the declaration before it: that one must have recipients,
            // is validated as a whole and gets its "098" or "099" line. The last declaration has
            // no "1" after it, so booFinalizarDeclaracion closes that one.
            if (abierta) {
                if (!m_booDeclaracionConPerceptores) grave("807");
                m_booDeclaracionConPerceptores = false;
                if (!abierta->booValidarDeclaracion()) contenidoFallido();
                const QString referencia = abierta->strReferencia();
                AnotarFinding(QStringLiteral("MEN"), m_booDeclaracionValida ? QStringLiteral("098") : QStringLiteral("099"),
                              referencia, QStringLiteral("Ref.: ") + referencia);
                // A declaration's end always lets the window through.
                if (!rechazado) QCoreApplication::processEvents();
            }
            if (!booValidarLongitud(p_strRegistro, p_strTipo, QString())) rechazado = true;
            auto nueva = std::make_unique<clsDeclaracion>(&p);
            ++p_lngNumDeclaracion;
            // Set before the record is loaded, so the rules already work under the new
            // declaration's number. The validity flag is renewed here too, after the previous
            // declaration's result has been written.
            p.objValidaciones180->lngNumeroDeclaracionProceso = p_lngNumDeclaracion;
            m_booDeclaracionValida = true;
            if (!rechazado) {
                if (!nueva->objDeclarante->booCargarRegistro(p_strRegistro, p_strTipo, m_booDeclaracionValida))
                    rechazado = true;
                if (!m_booDeclaracionValida) m_booErroresContenido = true;
                p_curCaracteresLeidos += Currency::fromUnits(500);
            }
            clsDeclaracion* declaracion = nullptr;
            // The raw pointer is taken before the move; moving a unique_ptr does not move the
            // object, so the pointer stays valid. A refused declaration does not enter the list
            // and is destroyed at the end of this block.
            if (!rechazado) {
                nueva->lngNumeroDeclaracion = p_lngNumDeclaracion;
                declaracion = nueva.get();
                p.colDeclaraciones.push_back(std::move(nueva));
            }
            // booGuardarRegistro rewrites the record in place, so it gets a copy. The test of
            // rechazado comes first because declaracion is null when the record was refused.
            QString registro = p_strRegistro;
            if (!rechazado && !declaracion->booGuardarRegistro(registro, p_strTipo)) rechazado = true;
            Progreso(p_curCaracteresLeidos, p_lngNumDeclaracion);
            return;
        }

        if (p_strTipo == QLatin1String("8")) {
            m_booDeclaracionLeida = true;
            if (!booValidarLongitud(p_strRegistro, p_strTipo, QString())) {
                rechazado = true;
                return;
            }
            // An "8" needs an open declaration that has not had one yet: an "8" without a "1"
            // before it and a second "8" both give "803".
            if (!abierta) {
                grave("803");
                return;
            }
            if (abierta->objDeclarante->booAdicionalCargado) {
                grave("803");
                return;
            }
            if (!abierta->objDeclarante->booCargarRegistro(p_strRegistro, p_strTipo, m_booDeclaracionValida))
                rechazado = true;
            if (!m_booDeclaracionValida) m_booErroresContenido = true;
            if (!abierta->objDeclarante->booValidar()) contenidoFallido();
            if (!rechazado && !abierta->booGuardarRegistroPDFDeclarante()) rechazado = true;
            p_curCaracteresLeidos += Currency::fromUnits(459);
            if (Principal::objGestorProgreso)
                Principal::objGestorProgreso->strProcesoGeneral(strMensaje(QStringLiteral("846"), QStringLiteral("MEN"))
                                                                + u' ' + abierta->strReferencia());
            return;
        }

        if (p_strTipo == QLatin1String("2")) {
            if (!abierta) {
                grave("803");
                return;
            }
            // Raised before the checks: the flag says that a recipient record came, not that it
            // passed.
            m_booDeclaracionConPerceptores = true;
            if (!booValidarLongitud(p_strRegistro, p_strTipo, abierta->strReferencia())) rechazado = true;
            if (!rechazado) {
                // Recipients are taken only once both declarant records are in; a "2" straight
                // after the "1" finds size 1 and gives "804".
                if (abierta->objDeclarante->colRegistros.size() != 2) {
                    grave("804");
                } else {
                    abierta->objGrupoPerceptor->objDeclaracion = abierta;
                    // A recipient that breaks a rule is still saved and the reading goes on, so
                    // the remaining recipients are checked in the same run. The rules see the
                    // record as read; the year change made by booGuardarRegistro touches the copy.
                    if (!abierta->objGrupoPerceptor->booValidar(p_strRegistro)) contenidoFallido();
                    QString registro = p_strRegistro;
                    if (!abierta->booGuardarRegistro(registro, p_strTipo)) rechazado = true;
                    p_curCaracteresLeidos += Currency::fromUnits(500);
                }
            }
            Progreso(p_curCaracteresLeidos, p_lngNumDeclaracion);
            return;
        }

        grave("809");
    });
    // An exception leaves rechazado as it was, so it is added here.
    if (trap.failed()) rechazado = true;
    return !rechazado;
}

// --- End of the presentation -----------------------------------------------------------------

bool clsMain::booFinalizarDeclaracion(Currency p_curCaracteresLeidos, bool p_booErrorLectura)
{
    clsPresentacion& p = *m_objPresentacion;
    printservices::clsGestorProgreso* progreso = Principal::objGestorProgreso;
    auto cancelado = [&] { return progreso && progreso->booCancelado(); };
    bool fallo = false;
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Finalizar Declaración"), QStringLiteral("Aitorpena amaitu")));
    auto paso = [&](auto&& f) {
        if (!trap.step(f)) fallo = true;
    };
    // An output that was asked for and failed: a serious record names it,
    // so the main program never takes the run for a presentation.
    auto salidaFallida = [&](const QString& salida) {
        fallo = true;
        m_booFalloEjecucion = true;
        booEscribirDirecto(0, QStringLiteral("992"), QStringLiteral("GRV"), salida);
    };
    const int32_t numDeclaraciones = [&] { return int32_t(p.colDeclaraciones.size()); }();
    // Between the closing's steps, each long at a large declarant, the
    // window is let through.
    auto atender = [&] {
        if (progreso) progreso->Atender();
    };

    paso([&] {
        if (p_booErrorLectura) {
            m_booDeclaracionValida = false;
            m_booErroresContenido = true;
        }
    });
    paso([&] {
        // Presenter records with no declaration after them give "851"; after a reading error the
        // cause is already written, so it is left out.
        if (p.colDeclaraciones.empty() && m_booPresentadorLeido && !p_booErrorLectura) {
            fallo = true;
            AnotarFinding(QStringLiteral("GRV"), QStringLiteral("851"));
        }
    });
    if (!p.colDeclaraciones.empty()) {
        clsDeclaracion& ultima = *p.colDeclaraciones.back();
        paso([&] {
            // The last declaration gets here the checks that a following "1" makes for the earlier
            // ones. With a reading error it may be incomplete, so it is marked invalid without
            // running its rules.
            if (!p_booErrorLectura && !m_booDeclaracionConPerceptores) {
                fallo = true;
                AnotarFinding(QStringLiteral("GRV"), QStringLiteral("807"), ultima.strReferencia());
            }
        });
        atender();
        paso([&] {
            if (p_booErrorLectura) {
                m_booDeclaracionValida = false;
                m_booErroresContenido = true;
            } else if (!ultima.booValidarDeclaracion()) {
                m_booDeclaracionValida = false;
                m_booErroresContenido = true;
            }
        });
        paso([&] {
            if (!m_booDeclaracionValida)
                AnotarFinding(QStringLiteral("MEN"), QStringLiteral("099"), QStringLiteral("Ref. : ") + ultima.strReferencia());
        });
        paso([&] {
            // One declaration may come without a presenter; from two on the presenter is required
            // and its absence gives "850".
            if (!fallo && numDeclaraciones >= 2 && !m_booPresentadorLeido) {
                fallo = true;
                booEscribirDirecto(0, QStringLiteral("850"), QStringLiteral("GRV"));
            }
        });
        atender();
        paso([&] {
            if (!fallo && m_booPresentadorLeido && !p.booValidar()) fallo = true;
        });
        atender();
        paso([&] {
            if (!progreso) return;
            int64_t valor = 0;
            if (m_lngTamanoFichero > 0) valor = (p_curCaracteresLeidos.units() * 200 / m_lngTamanoFichero + 1) / 2;
            progreso->curProgreso(Currency::fromUnits(valor));
            progreso->strProcesoEnCurso(strMensaje(QStringLiteral("149"), QStringLiteral("MEN")) + u' '
                                        + QString::number(ultima.lngNumeroDeclaracion));
        });
    }

    bool booCierre = false;
    // Nothing was presented: the run fails, and its last line says why.
    auto cierreCancelado = [&] {
        m_booFalloEjecucion = true;
        booEscribirDirecto(0, QStringLiteral("993"), QStringLiteral("GRV"));
        booCierre = booEscribirDirecto(0, QStringLiteral("111"), QStringLiteral("MEN"));
    };
    // The cancel is tested first, so a cancelled run ends with "993" and "111" even when errors
    // were found too. Next come the failures, which get the "099" without any output being
    // started.
    if (cancelado()) {
        cierreCancelado();
    } else if (fallo || !m_booDeclaracionValida || m_booErroresContenido) {
        booCierre = booEscribirDirecto(numDeclaraciones, QStringLiteral("099"), QStringLiteral("MEN"));
    } else {
        bool p_booImpresionNormal = false;
        bool p_booImpresionPDF = false;
        bool p_booCancelado = false;
        paso([&] {
            if (!progreso) return;
            progreso->curProgreso(Currency());
            progreso->strProcesoGeneral(QString());
            progreso->strProcesoEnCurso(QString());
        });
        paso([&] {
            if (!p.booIniciarProcesadorImpresion(p_booImpresionNormal, p_booImpresionPDF))
                salidaFallida(strTexto(QStringLiteral("inicio de la impresión"), QStringLiteral("inprimaketaren hasiera")));
        });
        atender();
        if (!fallo && cancelado()) {
            // Cancelled while the engine started: no output is begun.
            p_booCancelado = true;
            cierreCancelado();
        } else if (!fallo) {
            // Without an Internet file booSeleccionarUnidad comes first and may itself report a
            // cancel; booObtenerSalidas follows only if that step neither failed nor was
            // cancelled. With an Internet file booObtenerInternet takes the place of both.
            if (objGestorParametros.strParametro(QStringLiteral("F_INTERNET")).isEmpty()) {
                paso([&] {
                    if (!p.booSeleccionarUnidad(p_booCancelado))
                        salidaFallida(strTexto(QStringLiteral("fichero del soporte"), QStringLiteral("euskarriko fitxategia")));
                });
                if (p_booCancelado) {
                    cierreCancelado();
                } else if (!fallo) {
                    // hechas stays false when the step throws, so an exception is named as a
                    // failed output like a plain false. The same holds for guardado below.
                    bool hechas = false;
                    paso([&] {
                        hechas = p.booObtenerSalidas(m_booPresentadorLeido, p_booImpresionNormal, p_booImpresionPDF);
                    });
                    // A cancel while the copies were composed ends as one
                    // before the outputs: no PDF is saved.
                    if (cancelado()) {
                        p_booCancelado = true;
                        cierreCancelado();
                    } else if (!hechas) {
                        salidaFallida(p_booImpresionPDF
                                          ? strTexto(QStringLiteral("documento PDF"), QStringLiteral("PDF dokumentua"))
                                          : strTexto(QStringLiteral("copias impresas"), QStringLiteral("inprimatutako aleak")));
                    }
                }
            } else {
                paso([&] {
                    if (!p.booObtenerInternet(m_booPresentadorLeido, p_booImpresionNormal, p_booImpresionPDF))
                        salidaFallida(strTexto(QStringLiteral("fichero para Internet"), QStringLiteral("Interneterako fitxategia")));
                });
            }
        }
        // The PDF is saved last, and only when the earlier outputs succeeded.
        if (!fallo && !p_booCancelado && p_booImpresionPDF) {
            bool guardado = false;
            paso([&] {
                const bool abrir = objGestorParametros.BooZkq() && objGestorParametros.BooAbrirPDF();
                guardado = p.booGenerarDocumentoPDF(abrir);
            });
            // A cancel while the document was written leaves none; the
            // save is checked otherwise: a PDF that was not written is a
            // failed output.
            if (cancelado()) {
                p_booCancelado = true;
                cierreCancelado();
            } else if (!guardado) {
                salidaFallida(strTexto(QStringLiteral("documento PDF"), QStringLiteral("PDF dokumentua")));
            }
        }
        // A cancel has already written its closing line, so a second one is not added. After a
        // failed output the line is "099" although the declarations passed their rules.
        if (!p_booCancelado)
            booCierre = booEscribirDirecto(numDeclaraciones, fallo ? QStringLiteral("099") : QStringLiteral("098"),
                                           QStringLiteral("MEN"));
    }
    // An exception caught in a step marks the run as failed, so the exit code is 1 even if the
    // closing line was written.
    if (trap.failed()) m_booFalloEjecucion = true;

    // Closing of the run.
    const QString texto114 = strMensaje(QStringLiteral("114"), QStringLiteral("MEN"));
    if (progreso && !cancelado()) progreso->strProcesoEnCurso(texto114);
    // Stored before the file is closed: CerrarFicheroErrores clears it when the close fails, and
    // the other order would overwrite that.
    m_booCierreEscrito = booCierre;
    CerrarFicheroErrores();
    if (progreso && !cancelado()) progreso->curProgreso(progreso->curProgreso() + Currency::fromUnits(50));
    // Content errors alone leave fallo false, so true here means that the closing went through,
    // not that the declarations were accepted.
    return !fallo;
}

} // namespace kwp180
