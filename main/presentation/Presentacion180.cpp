// The form-180 presentation run of the selection screen.

#include "presentation/ClsPresentacion.h"

#include "presentation/FicheroDatos180.h"
#include "presentation/FicherosIntercambio.h"

#include "shell/ConsultasRegistros.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"
#include "shell/MostrarDatosPresentador.h"

#include "common/RunTimeError.h"
#include "common/clsGesMSG.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "import/clsGestorMarImpTRV.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"
#include "submission/F_SELECCION.h"
#include "submission/ModuloImpresion.h"
#include "submission/clsArbolErrores.h"
#include "submission/clsGesPresentacion.h"
#include "submission/frmProgreso.h"

#include <QFileInfo>

namespace presentation {

using common::Coleccion;
using common::ColeccionPtr;

namespace {

// Reads one field of a selected row as text. Positions count from 1, as the callers use them. A
// position with no entry, an entry that holds no collection and a row without the key all give an
// empty string, so a caller cannot tell a missing field from a blank one.
QString textoFila(const Coleccion& datos, int pos, const QString& clave)
{
    const QVariant* v = datos.findAt(pos);
    const ColeccionPtr fila = v ? v->value<ColeccionPtr>() : ColeccionPtr();
    const QVariant* x = fila ? fila->find(clave) : nullptr;
    return x ? x->toString() : QString();
}

// Converts text to a whole number, with 0 standing for whatever does not convert: " 2023 " gives
// 2023, while "", "12a" and a value too large for an int give 0.
int32_t lngEntero(const QString& texto)
{
    bool ok = false;
    const int32_t n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// The steps are chained through two flags: fallo means a step could not be done, hallazgos means
// the data was generated but with findings to show. A step that fails does not return; the later
// blocks test the flags and are skipped, so control still reaches the closing calls at the end.
// The result is true only when both flags stay false.
bool ClsPresentacion::booRealizarPresentacion(Coleccion& p_colSeleccion, QString& p_strTipo, bool& p_booRecargar,
                                              submission::clsGesPresentacion& p_objGesPresentacion)
{
    // Form 115 leaves here, before any member is set or temporary file created. The trim lets a
    // padded model code match too.
    if (p_objGesPresentacion.strModelo.trimmed() == kModelo115)
        return booRealizarPresentacion115(p_colSeleccion, p_strTipo, p_booRecargar, &p_objGesPresentacion);

    const QString titulo = QStringLiteral("Realizar Presentacion");
    common::StepTrap trap(titulo);
    Coleccion colOpciones;
    // Keeps only the address of the caller's object; ownership stays with the caller.
    objGestorPresentacion = &p_objGesPresentacion;

    // This exit comes before the temporary files exist, so there is nothing to tidy up. The user
    // fills in the presenter's data and has to start the presentation again.
    if (!shell::TRV180_MAIN::booExistePresentador(ctx)) {
        platform::msgBox(shell::TRV180_MAIN::strObtenerMensaje(ctx, QStringLiteral("PAN"), 23, strIdioma),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         QStringLiteral("Zelvorako Foru Kontzelua"));
        shell::TRV180_MAIN::MostrarDatosPresentador(ctx, nullptr, strIdioma);
        // The manager itself is released by whoever opened it once its
        // screen is closed: releasing it here would free the screen whose
        // button is still running this call.
        if (p_objGesPresentacion.frmSeleccion) p_objGesPresentacion.frmSeleccion->close();
        return false;
    }

    FicherosIntercambio ficheros;
    bool fallo = !ficheros.booCrear(true);
    if (fallo)
        platform::msgBox(conMotivo(QString::fromUtf8("No se han podido crear los ficheros temporales de la presentación."),
                                   ficheros.strMotivo),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
    bool hallazgos = false;

    const int32_t lngNumDeclaraciones = p_colSeleccion.count();
    // The NIF is filled only when exactly one return is selected; with several it stays empty.
    QString strNif = lngNumDeclaraciones == 1 ? textoFila(p_colSeleccion, 1, QStringLiteral("NIF")).trimmed()
                                              : QString();
    int32_t lngEjercicio = lngEntero(textoFila(p_colSeleccion, 1, QStringLiteral("EJERCICIO")));
    int32_t lngDeclaraciones = lngNumDeclaraciones;
    QString strFicheroPDF;
    bool booAbrirPDF = false;

    // A false result here stops the run in the same way as a failed step. The options collected in
    // colOpciones feed the signature fields, the parameter file and the final report.
    if (!fallo)
        fallo = !booSeleccionImpresora(p_objGesPresentacion, p_strTipo, colOpciones, strNif, lngDeclaraciones,
                                       lngEjercicio, strFicheroPDF, booAbrirPDF);

    if (!fallo) {
        // A new collection for each run, so no value of an earlier run is carried over into this
        // one.
        colOtros = common::newColeccion();
        fallo = !trap.step([&] {
            if (!ctx.objGestorObjetos) throw common::RunTimeError(91);
            const objects::clsgestorObjetos& objetos = *ctx.objGestorObjetos;
            const QString o = QStringLiteral("OTROS");
            objetos.booCrearObjeto(o, *colOtros);
            // An option that is absent becomes a null QVariant, which ends up as empty text or as
            // 0 through entero.
            auto opcion = [&](const char* clave) {
                const QVariant* v = colOpciones.find(QString::fromLatin1(clave));
                return v ? *v : QVariant();
            };
            // Going through text accepts an option held either as a number or as a string: 5 and
            // "5" both give a qint32 of 5.
            auto entero = [&](const char* clave) { return QVariant::fromValue<qint32>(lngEntero(opcion(clave).toString())); };
            objetos.AsignarValor(o, QStringLiteral("MODELO"), QVariant(kModelo180), *colOtros);
            objetos.AsignarValor(o, QStringLiteral("EJERCICIO"), QVariant::fromValue<qint32>(lngEjercicio), *colOtros);
            // The same place and date of signature go into both sets of fields, for example
            // FIRMA_LOCALIDAD_6 and FIRMA_LOCALIDAD_8. Day and year are stored as integers, but
            // the month stays text: a month given as a word would turn into 0 in entero.
            for (const char* sufijo : {"_6", "_8"}) {
                const QString s = QString::fromLatin1(sufijo);
                objetos.AsignarValor(o, QStringLiteral("FIRMA_LOCALIDAD") + s, QVariant(opcion("LOC").toString()),
                                     *colOtros);
                objetos.AsignarValor(o, QStringLiteral("FIRMA_FECHA_DIA") + s, entero("DIA"), *colOtros);
                objetos.AsignarValor(o, QStringLiteral("FIRMA_FECHA_MES") + s, QVariant(opcion("MES").toString()),
                                     *colOtros);
                objetos.AsignarValor(o, QStringLiteral("FIRMA_FECHA_ANYO") + s, entero("ANIO"), *colOtros);
            }
            for (const char* tipo : {"0", "1", "2", "6", "8"})
                objetos.AsignarValor(o, QStringLiteral("TIPO_REG_") + QString::fromLatin1(tipo),
                                     QVariant(QString::fromLatin1(tipo)), *colOtros);
        });
    }

    if (!fallo) {
        // An error tree already held by the manager is reused; one is created only when there is
        // none.
        if (!p_objGesPresentacion.objArbolErrores)
            p_objGesPresentacion.objArbolErrores = std::make_unique<submission::clsArbolErrores>();
        submission::clsArbolErrores& arbol = *p_objGesPresentacion.objArbolErrores;
        arbol.strModelo = kModelo180;
        clsFicheroDatos180 datos(ctx, *this, arbol, strIdioma);
        submission::frmProgreso* progreso = p_objGesPresentacion.frmProgreso.get();
        // The progress form is optional, and without it the two callbacks stay unset. They capture
        // the plain pointer, so the form must stay alive until booGenerar returns.
        if (progreso) {
            progreso->lngIncremento = 1;
            p_objGesPresentacion.MostrarFormularioProgreso();
            datos.fnTotalAvance = [progreso](int32_t n) {
                progreso->lngTotal(n);
                progreso->lngIncremento = 1;
            };
            datos.fnAvanzar = [progreso](const QString& s, int32_t pasos) {
                progreso->Incrementar(pasos * progreso->lngIncremento, s);
            };
        }
        // One entry per selected row, in selection order: row 1 becomes index 0. A row without a
        // NIF still adds an empty entry.
        QStringList nifs;
        for (int i = 1; i <= p_colSeleccion.count(); ++i)
            nifs << textoFila(p_colSeleccion, i, QStringLiteral("NIF")).trimmed();
        // Two separate outcomes come back: the return value tells whether generation worked, and
        // hallazgos whether it found something to report.
        fallo = !datos.booGenerar(nifs, colOtros, ficheros.strDatos, hallazgos);
        colPresentador = datos.colPresentador;
        if (progreso) progreso->Descargar();
        // With findings the error tree is shown and the module is not launched, so no return gets
        // marked.
        if (!fallo && hallazgos) {
            arbol.MostrarVentana(p_objGesPresentacion.objGestorMensajes.get(), true);
            AvisarNadaPresentado(strIdioma, titulo);
        }
    }

    if (!fallo && !hallazgos)
        fallo = !EscribirINIParametros(colOpciones, p_strTipo, ficheros.strDatos, ficheros.strErrores,
                                       ficheros.strParametros, strFicheroPDF, booAbrirPDF);

    if (!fallo && ctx.objBDEscritura && ctx.objBDEscritura->Dtb())
        importacion::clsGestorMarImpTRV().booGenerarFicheroMarcas(*ctx.objBDEscritura->Dtb(), ficheros.strMarcas,
                                                                 ficheros.strParametros);

    if (!fallo && !hallazgos) {
        const ComandoModulo cmd = comandoModulo(kModelo180, ficheros.strParametros);
        // The start is set one second back because a file time may be kept in whole seconds: for a
        // start at 10:00:05.7, a file stamped 10:00:05 would otherwise look older than the run.
        const QDateTime inicio = QDateTime::currentDateTime().addSecs(-1);
        const submission::ResultadoModulo resultado =
            p_objGesPresentacion.booLlamarModuloImpresion(cmd.strPrograma, cmd.colArgumentos, ficheros.strErrores);
        // Returns are marked only after a run that ended well and whose
        // error file says so: a crash, a killed module, a status other than
        // 0 or an unreadable error file must not pass for a presentation.
        LectorFicheroErrores lector;
        QString motivo;
        QStringList avisos;
        // The order matters: the database must be open before the reader loads from it, and the
        // reader must be loaded before it can judge the error file. If one of the first two checks
        // fails, motivo stays empty and no message box appears below.
        const bool correcto = ctx.objBDLectura && ctx.objBDLectura->Dtb() &&
                              lector.booCargar(*ctx.objBDLectura->Dtb()) &&
                              booEjecucionModuloCorrecta(resultado, lector, ficheros.strErrores, kModelo180,
                                                         strIdioma, motivo, &avisos);
        if (!correcto) {
            fallo = true;
            const QVariant* internet = colOpciones.find(QStringLiteral("FICNET"));
            EliminarSalidasDeEjecucionFallida({internet ? internet->toString() : QString(), strFicheroPDF}, inicio);
            if (!motivo.isEmpty())
                platform::msgBox(motivo, platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
            // The error file is opened only when it has content, so a missing or empty one brings
            // up no viewer.
            if (QFileInfo::exists(ficheros.strErrores) && QFileInfo(ficheros.strErrores).size() > 0)
                p_objGesPresentacion.booMostrarFichero(ficheros.strErrores);
        } else {
            // Set before the marking starts, so the caller is asked to refresh whatever the
            // marking gives.
            p_booRecargar = true;
            booMarcarEnUnaTransaccion(
                [&] {
                    // The first row that cannot be updated ends the loop with false, and the rows
                    // after it are not tried. An entry that holds no row is passed over without
                    // counting as a failure.
                    for (int i = 1; i <= p_colSeleccion.count(); ++i) {
                        const QVariant* v = p_colSeleccion.findAt(i);
                        const ColeccionPtr fila = v ? v->value<ColeccionPtr>() : ColeccionPtr();
                        if (fila && !ActualizarTablasPresentacion(*fila, p_strTipo, false, QStringLiteral("E")))
                            return false;
                    }
                    return true;
                },
                titulo);
            const QVariant* internet = colOpciones.find(QStringLiteral("FICNET"));
            const QVariant* impresora = colOpciones.find(QStringLiteral("IMP"));
            InformarEjecucionCorrecta({internet ? internet->toString() : QString(), strFicheroPDF,
                                       impresora ? impresora->toString() : QString(), inicio},
                                      avisos, strIdioma, titulo);
        }
    }

    // Failed runs and runs with findings get here too, so the selection screen is made active
    // again in those cases as well.
    ficheros.Guardar();
    p_objGesPresentacion.booActivarFormularioSeleccion();
    return !fallo && !hallazgos;
}

} // namespace presentation
