// The 10-I printing: one certificate from its screen, or a batch from the
// recipient list, through the 10-I print module. Nothing is marked in the
// stored data and no marks or Internet file is made.

#include "presentation/ClsPresentacion.h"
#include "presentation/FicherosIntercambio.h"
#include "presentation/Proceso10I.h"

#include "records/ClsM10I.h"
#include "returns115/F_PROCESO10I.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "common/clsGesMSG.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/BusyWait.h"
#include "platform/Folders.h"
#include "platform/UiService.h"
#include "rules/clsGesVal180.h"
#include "submission/F_IMPRESORA.h"
#include "submission/ModuloImpresion.h"
#include "submission/clsArbolErrores.h"
#include "submission/clsGesPresentacion.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <optional>

namespace presentation {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;

namespace {

const QString kTitulo = QStringLiteral("Realizar Presentacion");
// These four names serve twice: as keys of the records inside a certificate's collection, and as
// the object names handed to the object manager when it reads or assigns a field.
const QString kOtros = QStringLiteral("OTROS");
const QString kDec10I = QStringLiteral("DEC_10I");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kPerceptor = QStringLiteral("PERCEPTOR");

// The static sits inside the function, so it exists from its first use, whatever the order in
// which the program's globals are built. It starts empty, which means the built-in screen.
FabricaProceso10I& fabrica()
{
    static FabricaProceso10I f;
    return f;
}

// The batch progress screen, created when the run shows it.
class Proceso10I : public iProceso10I {
public:
    // The context is held by reference and must outlive the screen. No window exists until Show,
    // and every other call tolerates that, so a run that stops before its loop can still go
    // through the closing calls.
    explicit Proceso10I(shell::Contexto& ctx) : m_ctx(ctx) {}
    // To be set before Show, which opens the window in this language; a later change reaches only
    // the text AsignarNoProcesado adds.
    void strIdioma(const QString& p_strIdioma) override { m_strIdioma = p_strIdioma; }
    void Show() override
    {
        // A second call keeps the window already open, with its lines.
        if (!m_ventana) m_ventana = returns115::AbrirProceso10I(m_ctx, m_strIdioma);
    }
    void Agregar10I(const QString& p_strTexto) override
    {
        if (m_ventana) m_ventana->Agregar10I(p_strTexto);
    }
    void AsignarValidacion(bool p_booCorrecto) override
    {
        if (m_ventana) m_ventana->AsignarValidacion(p_booCorrecto);
    }
    void AsignarNoProcesado() override
    {
        // Rewrites the line Agregar10I added last, so it must follow that call for the same
        // certificate. In an empty list the index is -1, for which Qt gives a null item, and no
        // text changes.
        if (!m_ventana) return;
        if (QListWidgetItem* ultima = m_ventana->lst10I()->item(m_ventana->lst10I()->count() - 1))
            ultima->setText(ultima->text() + QLatin1Char(' ') +
                            shell::TRV180_MAIN::strObtenerMensaje(m_ctx, QStringLiteral("VAL"), 22, m_strIdioma));
        // Raising the mark makes the run wait for the user at the end instead of closing the
        // window at once, so the unprocessed lines can be read.
        m_ventana->booMarcaError = true;
    }
    void FinValidacion() override
    {
        if (m_ventana) m_ventana->FinValidacion();
    }
    // False also when no window was opened, which sends the run to Cerrar, harmless without one,
    // rather than to a wait.
    bool booMarcaError() const override { return m_ventana && m_ventana->booMarcaError; }
    void EsperarCierre() override
    {
        if (m_ventana) m_ventana->EsperarCierre();
    }
    void Cerrar() override
    {
        if (m_ventana) m_ventana->Cerrar();
    }

private:
    shell::Contexto& m_ctx;
    QString m_strIdioma = QStringLiteral("C");
    std::unique_ptr<returns115::F_PROCESO10I> m_ventana;
};

// Positions count from 1, as the batch loop does. A missing row, a row that is not a collection or
// a missing field all give an empty text, so callers need no checks of their own.
QString textoFila(const Coleccion& datos, int pos, const QString& clave)
{
    const QVariant* v = datos.findAt(pos);
    const ColeccionPtr fila = v ? v->value<ColeccionPtr>() : ColeccionPtr();
    const QVariant* x = fila ? fila->find(clave) : nullptr;
    return x ? x->toString() : QString();
}

// Null when the key is missing or holds something other than a collection; each caller tests for
// it. The pointer shares the record with the collection, so a change through it is seen there too.
ColeccionPtr registro(const Coleccion& datos, const QString& clave)
{
    const QVariant* v = datos.find(clave);
    return v ? v->value<ColeccionPtr>() : ColeccionPtr();
}

// Only the exact text "C" gives Spanish; any other value gives Basque.
QString texto(const QString& idioma, const char* es, const char* eu)
{
    return QString::fromUtf8(idioma == QLatin1String("C") ? es : eu);
}

void aviso(const QString& p_strTexto)
{
    platform::msgBox(p_strTexto, platform::MsgButtons::Ok, platform::MsgIcon::Information, kTitulo);
}

// The findings of one check as the tree's entries.
QList<QStringList> erroresArbol(shell::Contexto& ctx, messages::clsListaErrores& lista, const QString& idioma)
{
    // Each finding becomes one list of texts, in the collection's order. A finding without a
    // collection still adds an empty list, and when the texts cannot be obtained the result has no
    // entries at all.
    Coleccion textos;
    QList<QStringList> salida;
    if (!shell::TRV180_MAIN::booObtenerColeccion(ctx, lista, idioma, textos)) return salida;
    for (const auto& v : textos) {
        QStringList l;
        if (const ColeccionPtr t = v.value.value<ColeccionPtr>())
            for (const auto& x : *t) l << x.value.toString();
        salida << l;
    }
    return salida;
}

} // namespace

// Replaces the screen for every later run; an empty function brings the built-in one back.
void EstablecerFabricaProceso10I(FabricaProceso10I p_Fabrica)
{
    fabrica() = std::move(p_Fabrica);
}

std::unique_ptr<iProceso10I> objCrearProceso10I(shell::Contexto& ctx)
{
    if (fabrica()) return fabrica()(ctx);
    return std::make_unique<Proceso10I>(ctx);
}

// A single flag, fallo, steers the run: each stage is skipped once it is set, but the closing
// steps at the end are always reached, so the files are kept and the manager is released however
// the run went. The order is fixed: exchange files, options, shared record, data file, parameter
// file, module, final box.
bool ClsPresentacion::booRealizarPresentacionM10I(Coleccion& p_colDatos, const QString& p_strTipo,
                                                  bool& p_booRefresh,
                                                  submission::clsGesPresentacion* p_objPresentacion)
{
    common::StepTrap trap(kTitulo);
    bool fallo = false;
    p_booRefresh = false;
    // Blanks and case do not matter: " c " is a batch. Any other type is a single certificate, for
    // which no progress screen is created.
    const bool lote = p_strTipo.trimmed().toUpper() == QLatin1String("C");
    std::unique_ptr<iProceso10I> proceso;
    if (lote) proceso = objCrearProceso10I(ctx);

    // A manager of the run's own unless the caller lends one.
    std::unique_ptr<submission::clsGesPresentacion> propio;
    // gestor is the plain pointer used throughout; propio owns the manager only when it was made
    // here, and is tested again at the end to decide how to let go of it.
    submission::clsGesPresentacion* gestor = p_objPresentacion;
    if (!gestor) {
        propio = std::make_unique<submission::clsGesPresentacion>();
        gestor = propio.get();
        gestor->strIdioma(strIdioma);
        gestor->strBD = BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, QStringLiteral("TRV180W15.MDB"));
        gestor->strCaption = QString();
        gestor->strConsulta = QStringLiteral("LST04");
        gestor->strFicConfiguracion = ctx.strFicheroINI;
        gestor->booExclusivo = false;
        // The manager says itself when its configuration cannot be loaded;
        // the options dialog works all the same.
        gestor->booCargarConfiguracion(
            BFG_FIC::strComponerRuta(platform::programFolder(), QStringLiteral("TRV180R15.MDB")));
    }
    // Valid only during the run: it is set back to null before a manager owned by this function is
    // destroyed.
    objGestorPresentacion = gestor;

    FicherosIntercambio ficheros;
    // Without marks three files are made: data, parameters and errors. The failure message adds
    // the system's reason when there is one.
    if (!ficheros.booCrear(false)) {
        fallo = true;
        aviso(conMotivo(texto(strIdioma, "No se han podido crear los ficheros temporales de la presentación.",
                              "Ezin izan dira aurkezpenaren aldi baterako fitxategiak sortu."),
                        ficheros.strMotivo));
    }

    // Taken now because the batch empties p_colDatos later on.
    const int32_t lngNumero = lote ? int32_t(p_colDatos.count()) : 1;

    // Options.
    OpcionesSalida opciones;
    if (!fallo) {
        QString nif;
        // The NIF is handed to the options only when there is exactly one recipient; a batch of
        // two or more passes it empty. The step's result is not looked at here, so a lookup that
        // fails leaves the NIF as it is and the options are still asked for.
        trap.step([&] {
            if (!lote) {
                const ColeccionPtr perc = registro(p_colDatos, kPerceptor);
                if (perc && ctx.objGestorObjetos)
                    ctx.objGestorObjetos->RecuperarValor(kPerceptor, QStringLiteral("NIFPERC"), nif, *perc);
            } else if (lngNumero == 1) {
                nif = textoFila(p_colDatos, 1, QStringLiteral("NIF_PER"));
            }
        });
        // A manager without its printer form, or options that answer false, end the run as failed
        // with no further box from here.
        if (!gestor->frmImpresora || !booOpciones10I(*gestor->frmImpresora, lngNumero, nif, opciones, lote)) fallo = true;
    }

    // The OTROS record every certificate of the run shares.
    colOtros = common::newColeccion();
    if (!fallo) {
        // The record is filled inside a trapped step, so an error in any assignment becomes fallo
        // instead of leaving the function.
        fallo = !trap.step([&] {
            if (!ctx.objGestorObjetos) throw RunTimeError(91);
            const objects::clsgestorObjetos& objetos = *ctx.objGestorObjetos;
            objetos.booCrearObjeto(kOtros, *colOtros);
            objetos.AsignarValor(kOtros, QStringLiteral("MODELO"), QVariant(kModelo10I), *colOtros);
            objetos.AsignarValor(kOtros, QStringLiteral("FIRMA_LOCALIDAD_8"), QVariant(opciones.strLocalidad),
                                 *colOtros);
            // Day and year go as numbers while the month goes as text. A day or year that is not a
            // number becomes 0.
            objetos.AsignarValor(kOtros, QStringLiteral("FIRMA_FECHA_DIA_8"),
                                 QVariant::fromValue<qint32>(opciones.strDia.toInt()), *colOtros);
            objetos.AsignarValor(kOtros, QStringLiteral("FIRMA_FECHA_MES_8"), QVariant(opciones.strMes), *colOtros);
            objetos.AsignarValor(kOtros, QStringLiteral("FIRMA_FECHA_ANYO_8"),
                                 QVariant::fromValue<qint32>(opciones.strAnio.toInt()), *colOtros);
            objetos.AsignarValor(kOtros, QString::fromUtf8("REFERENCIA_IMPRESIÓN"), QVariant(QString()), *colOtros);
        });
    }

    // One object for the whole run: each certificate is handed to it in turn and the data file is
    // closed once, after the last.
    records::ClsM10I m10i(ctx);
    bool rechazados = false;

    if (!fallo && !lote) {
        // The screen has checked its certificate already.
        Coleccion conjunto;
        fallo = !trap.step([&] {
            // Only the records present are taken over; one that is missing is skipped here and
            // left for the writer of the data file to answer for.
            for (const QString& clave : {kDeclarante, kPerceptor, kDec10I})
                if (const ColeccionPtr r = registro(p_colDatos, clave)) conjunto.add(QVariant::fromValue(r), clave);
            // The collection holds the same shared record as colOtros, so the exercise assigned
            // further down is also seen through conjunto.
            conjunto.add(QVariant::fromValue(colOtros), kOtros);
            // The certificate may be of another exercise than the release's:
            // the printed form carries the certificate's own.
            int32_t ejercicio = 0;
            // The exercise stays 0 when the certificate is missing, and then nothing is assigned
            // to OTROS.
            if (const ColeccionPtr cert = registro(p_colDatos, kDec10I))
                ctx.objGestorObjetos->RecuperarValor(kDec10I, QStringLiteral("EJERCICIO"), ejercicio, *cert);
            if (ejercicio > 0)
                ctx.objGestorObjetos->AsignarValor(kOtros, QStringLiteral("EJERCICIO"),
                                                   QVariant::fromValue<qint32>(ejercicio), *colOtros);
        });
        if (!fallo && !m10i.booCrearFicheroDatosM10I(conjunto, ficheros.strDatos)) {
            fallo = true;
            aviso(texto(strIdioma, "No se ha podido preparar el certificado: no se imprime.",
                        "Ezin izan da ziurtagiria prestatu: ez da inprimatuko."));
        }
    } else if (!fallo && lote) {
        // Every certificate is computed on the way: minutes at many thousands.
        // The busy pointer shows meanwhile, and what the user clicks or types
        // in the program's windows is refused (another batch, a restore from
        // the menu, the recipient list closed under the run), while the
        // progress window goes on painting its lines.
        std::optional<platform::BusyWait> espera;
        // Kept in an optional so that the wait can be ended by hand before the error tree opens:
        // the user must be able to work in that window.
        espera.emplace();
        const QString nifDeclarante = textoFila(p_colDatos, 1, QStringLiteral("NIF_DEC")).trimmed();
        // A lent manager may already have a tree, which is then reused; initialising it comes
        // before any group is added.
        if (!gestor->objArbolErrores) gestor->objArbolErrores = std::make_unique<submission::clsArbolErrores>();
        submission::clsArbolErrores& arbol = *gestor->objArbolErrores;
        arbol.Inicializar();
        arbol.strModelo = kModelo10I;
        int32_t lngGrupo = 0;
        // The tests on proceso cover an installed factory that returns no screen; the batch then
        // runs without progress lines.
        if (proceso) {
            proceso->strIdioma(strIdioma);
            proceso->Show();
        }
        const objects::clsgestorObjetos* objetos = ctx.objGestorObjetos.get();
        for (int i = 1; i <= p_colDatos.count(); ++i) {
            const QString nifPerceptor = textoFila(p_colDatos, i, QStringLiteral("NIF_PER")).trimmed();
            const QString nombre = textoFila(p_colDatos, i, QStringLiteral("NOMBRE")).trimmed();
            const QString codRep = textoFila(p_colDatos, i, QStringLiteral("COD_REP")).trimmed();
            if (proceso) proceso->Agregar10I(nombre);
            // After a failure nothing more is computed: the later lines say
            // so rather than carry a result they never had.
            if (fallo) {
                if (proceso) proceso->AsignarNoProcesado();
                continue;
            }
            int32_t lngCodPer = 0;
            // A fresh collection for each certificate, so no record of the previous recipient can
            // be carried into the next one; only the OTROS record is shared.
            Coleccion conjunto;
            bool rechazado = false;
            // The order matters: the first call fills lngCodPer, which the second one needs, and a
            // failure of the first skips the calculation.
            bool correcto = m10i.booCodPer(nifDeclarante, nifPerceptor, codRep, lngCodPer) &&
                            m10i.booCalcularDeclaraciones10I(nifDeclarante, nifPerceptor, codRep, lngCodPer,
                                                             records::kEjercicioActual10I, conjunto);
            if (correcto)
                correcto = trap.step([&] {
                    // All three are checked before use, so a missing one is trapped as run-time
                    // error 91 and not followed as a null pointer.
                    if (!objetos || !ctx.objGestorErrores || !ctx.objGesVal180) throw RunTimeError(91);
                    conjunto.add(QVariant::fromValue(colOtros), kOtros);
                    objetos->AsignarValor(kOtros, QStringLiteral("EJERCICIO"),
                                          QVariant::fromValue<qint32>(records::kEjercicioActual10I), *colOtros);
                    const ColeccionPtr perc = registro(conjunto, kPerceptor);
                    const ColeccionPtr decl = registro(conjunto, kDeclarante);
                    if (!perc || !decl) throw RunTimeError(common::rterr::ElementNotFound);
                    auto lista = ctx.objGestorErrores->objCrearListaErrores();
                    // Two outcomes are kept apart: rechazado means the certificate has findings
                    // and is left out while the batch goes on; correcto false means the work
                    // itself failed and stops everything.
                    rechazado = !ctx.objGesVal180->booValidarPerceptor(*perc, *decl, strIdioma, *lista, false);
                    if (!rechazado) {
                        // The second check gets a new list, so the tree shows only the findings of
                        // the check that rejected the certificate.
                        lista = ctx.objGestorErrores->objCrearListaErrores();
                        rechazado = !ctx.objGesVal180->booValidarM10I(conjunto, strIdioma, *lista);
                    }
                    // A rejected certificate's findings go to the tree, shown
                    // before the module starts, so the user learns why.
                    if (rechazado) {
                        // Counts rejected certificates, not positions: if recipients 2 and 5 are
                        // rejected, their groups are K_1 and K_2, and each key is unique within
                        // the tree.
                        ++lngGrupo;
                        const QString clave = QStringLiteral("K_") + QString::number(lngGrupo);
                        arbol.AgregarGrupo(
                            shell::TRV180_MAIN::strObtenerMensaje(ctx, QStringLiteral("GRP"), 4, strIdioma) +
                                QStringLiteral(": ") + nombre,
                            clave, QString(), true, QStringLiteral("INFORMATIVO"));
                        QList<QStringList> errores = erroresArbol(ctx, *lista, strIdioma);
                        arbol.AgregarColeccionErrores(clave, errores);
                    }
                });
            // Reached only by a certificate that passed both checks. If this fails, the ones
            // already handed over are not printed either, because fallo keeps the module from
            // starting.
            if (correcto && !rechazado) correcto = m10i.booCrearFicheroDatosM10I(conjunto, ficheros.strDatos);
            if (!correcto) {
                fallo = true;
                aviso(texto(strIdioma,
                            "No se ha podido preparar el certificado de %1: no se imprime ningún certificado.",
                            "Ezin izan da %1(r)en ziurtagiria prestatu: ez da ziurtagiririk inprimatuko.")
                          .arg(nombre));
            }
            // Remembers that at least one was rejected, which is what makes the tree appear after
            // the loop.
            rechazados = rechazados || rechazado;
            if (proceso) proceso->AsignarValidacion(correcto && !rechazado);
        }
        // Must come before the tree is shown, since the program's windows refuse input while the
        // wait lasts.
        espera.reset();
        // The recipients handed over are in the data file now: their rows
        // go, not kept through the module's run and the box that ends it.
        p_colDatos = Coleccion();
        if (rechazados) arbol.MostrarVentana(gestor->objGestorMensajes.get(), true);
    }

    // The certificates reach the disk once, after the last of them, before
    // the module is handed the file.
    QString motivoDatos;
    // The close is called first in the condition so that it happens even after a failure; testing
    // fallo second only avoids a second box about a run already reported.
    if (!m10i.booCerrarFicheroDatosM10I(&motivoDatos) && !fallo) {
        fallo = true;
        aviso(conMotivo(texto(strIdioma, "No se ha podido escribir el fichero de los certificados: no se imprime ninguno.",
                              "Ezin izan da ziurtagirien fitxategia idatzi: ez da bat ere inprimatuko."),
                        motivoDatos));
    }

    // Parameter file.
    if (!fallo) {
        // Always type "P", as there is no Internet file here. The administration copies are left
        // unset because the writer puts 0 for this model whatever they hold.
        ParametrosModulo par;
        par.strModelo = kModelo10I;
        par.strTipo = QStringLiteral("P");
        par.strFicheroDatos = ficheros.strDatos;
        par.strFicheroErrores = ficheros.strErrores;
        par.strCopiasInteresado = QString::number(opciones.lngCopiasInteresado);
        par.strImpresora = opciones.strImpresora;
        par.strPrevisualizar = opciones.strPrevisualizar;
        par.strFicheroPDF = opciones.strFicheroPDF;
        par.booAbrirPDF = opciones.booAbrirPDF;
        par.strIdioma = strIdioma;
        fallo = !booEscribirParametros(ficheros.strParametros, par);
    }

    // The print module, when a certificate was written.
    QStringList avisos;
    QDateTime inicio;
    bool ejecutado = false;
    // A batch with every certificate rejected leaves the data file empty: the module is not
    // started and no closing box appears, yet fallo stays false because the tree has told the user
    // why.
    if (!fallo && QFileInfo(ficheros.strDatos).size() > 0) {
        const ComandoModulo cmd = comandoModulo(kModelo10I, ficheros.strParametros);
        // Set one second back so that an output stamped in whole seconds does not look older than
        // the run: a start at 10:00:05.7 is noted as 10:00:04.7, before a stamp of 10:00:05.
        inicio = QDateTime::currentDateTime().addSecs(-1);
        const submission::ResultadoModulo resultado =
            gestor->booLlamarModuloImpresion(cmd.strPrograma, cmd.colArgumentos, ficheros.strErrores);
        // Whatever way the module failed (not started, killed, a status
        // other than 0, an error file missing, cut short or with a serious
        // finding), the user is told why.
        LectorFicheroErrores lector;
        QString motivo;
        bool correcto = false;
        // The layout comes from the read database, and without it the error file cannot be judged,
        // so the run counts as failed whatever the module's status was.
        if (!ctx.objBDLectura || !ctx.objBDLectura->Dtb() || !lector.booCargar(*ctx.objBDLectura->Dtb()))
            motivo = texto(strIdioma, "No se ha podido cargar el formato del fichero de errores.",
                           "Ezin izan da errore fitxategiaren formatua kargatu.");
        else
            correcto = booEjecucionModuloCorrecta(resultado, lector, ficheros.strErrores, kModelo10I, strIdioma,
                                                  motivo, &avisos);
        if (!correcto) {
            fallo = true;
            // The reason is empty when the user cancelled: no box then, but the run still counts
            // as failed and the error file is shown if it holds anything. This comes before
            // Guardar, while strErrores still names the temporary file.
            if (!motivo.isEmpty()) aviso(motivo);
            if (QFileInfo(ficheros.strErrores).size() > 0) gestor->booMostrarFichero(ficheros.strErrores);
        }
        ejecutado = correcto;
    }

    // Done after a failure as well, so the progress window never outlives the run.
    if (proceso) {
        proceso->FinValidacion();
        if (proceso->booMarcaError()) {
            // The user reads the lines and closes the window.
            proceso->EsperarCierre();
        } else {
            proceso->Cerrar();
        }
        // The window and its line of every certificate go with it, before
        // the box that ends the run waits for the user.
        proceso.reset();
    }

    // The first field, the Internet file, is empty for this model.
    if (ejecutado && !fallo)
        InformarEjecucionCorrecta({QString(), opciones.strFicheroPDF, opciones.strImpresora, inicio}, avisos,
                                  strIdioma, kTitulo);

    // Runs for failed runs too, so their files can be looked at under the fixed names. It follows
    // every use of the temporary paths, because it clears each path it has moved.
    ficheros.Guardar();
    objGestorPresentacion = nullptr;
    // A manager made here is closed; a lent one stays open for its caller and gets its selection
    // form back.
    if (propio)
        propio->Cerrar();
    else
        gestor->booActivarFormularioSeleccion();
    // The trap is asked as well because the result of the NIF step above was not taken into fallo.
    return !fallo && !trap.failed();
}

} // namespace presentation
