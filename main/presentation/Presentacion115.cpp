// The form-115 presentation run: from the selection screen (several
// returns) or from a return's own entry screen, through its print module.
// The run's payment form stays in the run: the stored bank data of a
// return change only when the user accepts a payment-form dialog.

#include "presentation/ClsPresentacion.h"

#include "presentation/FicheroDatos115.h"
#include "presentation/FicheroDatos180.h"
#include "presentation/FicherosIntercambio.h"
#include "presentation/Presentacion115.h"

#include "records/clsDeclaracion115.h"
#include "records/clsDeclarante.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"

#include "common/BFG_FIC.h"
#include "common/Currency.h"
#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "common/clsGesMSG.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "import/clsGestorMarImpTRV.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Folders.h"
#include "platform/UiService.h"
#include "rules/clsGesVal115.h"
#include "rules/clsValComun.h"
#include "submission/F_AVISOFORMAPAGO.h"
#include "submission/F_CAMBIARFP.h"
#include "submission/F_IMPRESORA.h"
#include "submission/FormaPago.h"
#include "submission/ModuloImpresion.h"
#include "submission/clsArbolErrores.h"
#include "submission/clsGesPresentacion.h"
#include "submission/frmProgreso.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace presentation {

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using common::RunTimeError;

namespace {

const QString kTitulo = QStringLiteral("Realizar Presentacion");
// The revision of the delivered program: the returns get no reference.
constexpr int16_t kRevisionAplicacion = 0;

// An absent key reads as an empty string, so callers treat a missing column and a blank one alike.
// Where the difference matters, campo is used instead, which throws.
QString texto(const Coleccion& r, const QString& clave)
{
    const QVariant* v = r.find(clave);
    return v ? v->toString() : QString();
}

// A key the row must hold.
QString campo(const Coleccion& r, const QString& clave)
{
    const QVariant* v = r.find(clave);
    if (!v) throw RunTimeError(common::rterr::ElementNotFound, QStringLiteral("Falta el dato ") + clave);
    return v->toString();
}

// Positions start at 1, as the loops over rows below do. The result is null both when there is no
// item at that position and when the item does not hold a collection, so callers test the pointer
// before using it.
ColeccionPtr fila(const Coleccion& datos, int pos)
{
    const QVariant* v = datos.findAt(pos);
    return v ? v->value<ColeccionPtr>() : ColeccionPtr();
}

// Looks up a record by its object key and hands back the pointer held in the collection, not a
// copy: what a caller writes through it is seen by whoever else holds the same record. A missing
// key and a null record both throw, so the result needs no further test.
ColeccionPtr registro(const Coleccion& datos, const QString& clave)
{
    const QVariant* v = datos.find(clave);
    const ColeccionPtr r = v ? v->value<ColeccionPtr>() : ColeccionPtr();
    if (!r) throw RunTimeError(common::rterr::ElementNotFound, QStringLiteral("Falta el objeto ") + clave);
    return r;
}

// A whole number of a row or record ("2016", " 7 "); anything else fails.
int32_t lngEntero(const QString& valor)
{
    bool ok = false;
    const qlonglong n = valor.trimmed().toLongLong(&ok);
    // The text is parsed as 64 bits first, so that a number too large for 32 bits is refused
    // rather than cut. "3000000000" parses well but is above 2147483647 and throws; an empty text
    // or "12,5" already fails in the parse.
    if (!ok || n > std::numeric_limits<int32_t>::max() || n < std::numeric_limits<int32_t>::min())
        throw RunTimeError(common::rterr::TypeMismatch, QStringLiteral("Valor no numérico: '") + valor + "'");
    return int32_t(n);
}

// The total of a list row, as the selection screen shows it.
Currency curImporteFila(const Coleccion& r)
{
    const QString t = texto(r, QStringLiteral("IMPORTE_TOTAL")).trimmed();
    // A row without a total counts as zero. The callers compare with <= Currency(), so such a row
    // is handled as one with nothing to pay.
    return t.isEmpty() ? Currency() : FCC::curConvPAN_MEM(t, 2);
}

// The five parts of a bank account as they travel between rows, records and dialogs. Whether they
// amount to a direct debit, and which entity is marked for them, is worked out on request from the
// parts, so it cannot disagree with them after a change.
struct Cuenta {
    QString strEntidad, strSucursal, strDC, strCuenta, strIBAN;
    bool booDomiciliacion() const
    {
        return submission::booEsDomiciliacion(strEntidad, strSucursal, strDC, strCuenta, strIBAN);
    }
    QString strEntidadMarca() const { return strEntidadCuenta(strEntidad, strSucursal, strDC, strCuenta, strIBAN); }
};

// Works on a list row as well as on a declarant or declaration record, since they use the same
// five keys. Missing parts come out empty, and the values are trimmed so that padding does not
// pass for content. The initialiser follows the order of the fields in Cuenta.
Cuenta cuentaDe(const Coleccion& r)
{
    return {texto(r, QStringLiteral("ENTIDAD")).trimmed(), texto(r, QStringLiteral("SUCURSAL")).trimmed(),
            texto(r, QStringLiteral("DIGCONTROL")).trimmed(), texto(r, QStringLiteral("NUMCUENTA")).trimmed(),
            texto(r, QStringLiteral("CODIBAN")).trimmed()};
}

void ponerCuenta(const objects::clsgestorObjetos& objetos, const QString& objeto, const Cuenta& c, Coleccion& r)
{
    // The five parts are written together, blanks included, so that nothing of a former account
    // stays beside the new one. The change is made in the record in memory; no table is touched
    // here.
    objetos.AsignarValor(objeto, QStringLiteral("ENTIDAD"), QVariant(c.strEntidad), r);
    objetos.AsignarValor(objeto, QStringLiteral("SUCURSAL"), QVariant(c.strSucursal), r);
    objetos.AsignarValor(objeto, QStringLiteral("DIGCONTROL"), QVariant(c.strDC), r);
    objetos.AsignarValor(objeto, QStringLiteral("NUMCUENTA"), QVariant(c.strCuenta), r);
    objetos.AsignarValor(objeto, QStringLiteral("CODIBAN"), QVariant(c.strIBAN), r);
}

void caja(const QString& t, const QString& titulo = kTitulo)
{
    platform::msgBox(t, platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
}

} // namespace

QString strEntidadCuenta(const QString& p_strEntidad, const QString& p_strSucursal, const QString& p_strDC,
                         const QString& p_strCuenta, const QString& p_strIBAN)
{
    // An empty result means that the account is no direct debit. The marks of the run carry this
    // value on to the tables, so the test has to come before any entity is read.
    if (!submission::booEsDomiciliacion(p_strEntidad, p_strSucursal, p_strDC, p_strCuenta, p_strIBAN))
        return QString();
    const QString entidad = p_strEntidad.trimmed();
    // The entity is tried alone, without the other parts. If it does not pass by itself, the
    // account was recognised by its other data and the entity is taken from the IBAN.
    if (submission::booEsDomiciliacion(entidad, QString(), QString(), QString())) return entidad;
    // A Spanish IBAN carries the entity in its characters 5 to 8.
    QString iban = p_strIBAN;
    // Spaces go first, because the positions count characters. "ES00 1234 5678" becomes
    // "ES0012345678", and four characters from index 4 give "1234". With the spaces left in, the
    // same cut would give " 123". An IBAN of four characters or fewer yields an empty string.
    iban.remove(QLatin1Char(' '));
    return iban.mid(4, 4);
}

// ---------------------------------------------------------------------------
// Payment form

void ClsPresentacion::CalculoFormaPago(int16_t& p_intDomiciliacion, int16_t& p_intCartaPago, const Coleccion& p_colFilas)
{
    // Both counters start from zero here, whatever the caller passes in. They later feed the
    // message shown once for an Internet run of several returns.
    p_intDomiciliacion = 0;
    p_intCartaPago = 0;
    common::StepTrap trap(QStringLiteral("Calculo Forma Pago"));
    for (int i = 1; i <= p_colFilas.count(); ++i) {
        // Each row is handled in a step of its own, so a row that throws adds to neither counter.
        // A return inside the lambda leaves this row and not the loop.
        trap.step([&] {
            const ColeccionPtr r = fila(p_colFilas, i);
            if (!r) throw RunTimeError(common::rterr::TypeMismatch);
            // Returns with a zero or negative total have nothing to pay and enter neither count.
            // With totals of 100, 0 and -20 the two counters add up to 1.
            if (curImporteFila(*r) <= Currency()) return;
            // The account a return of several goes with is its declarant's:
            // the same test decides here as in the file and the marks.
            Cuenta c;
            const QString nif = texto(*r, QStringLiteral("NIF")).trimmed();
            Coleccion filas;
            if (ctx.objBDEscritura &&
                ctx.objBDEscritura->booRecuperarDatosSQL(
                    data::SentenciaSQL(QStringLiteral("SELECT ENTIDAD, SUCURSAL, DIGCONTROL, NUMCUENTA, CODIBAN "
                                                      "FROM DECLARANTE WHERE NIF = ?"),
                                       {nif}),
                    filas, false) &&
                filas.count() > 0) {
                const ColeccionPtr d = fila(filas, 1);
                // Columns are read by position, from 1, in the order of the SELECT above. Changing
                // that order changes which part of the account each value lands in. A null column
                // or a missing one becomes an empty string.
                auto t = [&](int n) {
                    const QVariant* v = d ? d->findAt(n) : nullptr;
                    return v ? v->toString().trimmed() : QString();
                };
                c = {t(1), t(2), t(3), t(4), t(5)};
            } else {
                // Reached when there is no database, the query fails or the declarant has no row.
                // The entity shown in the list is then the one part known, and the test below
                // decides on it alone.
                c.strEntidad = texto(*r, QStringLiteral("ENT_DECLARANTE")).trimmed();
            }
            int16_t& cuenta = c.booDomiciliacion() ? p_intDomiciliacion : p_intCartaPago;
            // The counter is a 16-bit number, so at 32767 the step throws instead of letting the
            // next increment wrap to a negative count.
            if (cuenta == std::numeric_limits<int16_t>::max()) throw RunTimeError(common::rterr::Overflow);
            ++cuenta;
        });
    }
}

// Debt and deferral are neighbouring strings of the same type, so swapped arguments would still
// compile. The declaration must already be in p_colObjetos under its key; without it the method
// leaves before writing either value.
void ClsPresentacion::AsignarAplazamientoDeuda(Coleccion& p_colObjetos, const QString& p_strDeuda,
                                               const QString& p_strAplazamiento)
{
    common::StepTrap trap(QStringLiteral("Asignar Valor Aplazamiento Deuda"));
    ColeccionPtr dec;
    if (!trap.step([&] { dec = registro(p_colObjetos, kObjDec115); })) return;
    trap.step([&] {
        ctx.objGestorObjetos->AsignarValor(kObjDec115, QStringLiteral("APLAZAMIENTO"), QVariant(p_strAplazamiento), *dec);
    });
    trap.step([&] { ctx.objGestorObjetos->AsignarValor(kObjDec115, QStringLiteral("DEUDA"), QVariant(p_strDeuda), *dec); });
}

bool ClsPresentacion::booAvisoDatosBancarios(submission::clsGesPresentacion& p_objGesPresentacion,
                                             Coleccion& p_colObjetos, bool& p_booCancelado, bool& p_booModificado,
                                             QWidget* p_Formulario)
{
    // Three results are kept apart. The return value tells whether the step worked, p_booCancelado
    // whether the user declined, and p_booModificado whether the dialog changed data. The last is
    // raised here but not cleared, so the caller must start it at false.
    p_booCancelado = false;
    common::StepTrap trap(QStringLiteral("Aviso Internet-Datos Bancarios"));
    bool fallo = false;
    // The store lives on this stack frame, and the manager receives its address while the dialog
    // may need it.
    records::ClsObjGrabarDatosBanco almacen(ctx);
    trap.step([&] {
        if (!ctx.objGestorObjetos) throw RunTimeError(91);
        const objects::clsgestorObjetos& objetos = *ctx.objGestorObjetos;
        const ColeccionPtr dec = registro(p_colObjetos, kObjDec115);
        const ColeccionPtr decl = registro(p_colObjetos, kObjDeclarante115);
        Currency total;
        qint32 ejercicio = 0, contador = 0;
        objetos.RecuperarValor(kObjDec115, QStringLiteral("IMPORTE_TOTAL"), total, *dec);
        objetos.RecuperarValor(kObjDec115, QStringLiteral("EJERCICIO"), ejercicio, *dec);
        objetos.RecuperarValor(kObjDec115, QStringLiteral("CONTADOR"), contador, *dec);
        const QString periodo = texto(*dec, QStringLiteral("PERIODO"));
        const QString nif = texto(*decl, QStringLiteral("NIF"));
        // With nothing to pay there is no payment form to confirm: no dialog appears, nothing is
        // cancelled and the method returns true.
        if (total <= Currency()) return;

        p_objGesPresentacion.objGrabDatosBanco(&almacen);
        // The dialog starts from the declarant's account, not from the one held in the
        // declaration.
        const Cuenta declarante = cuentaDe(*decl);
        if (!p_objGesPresentacion.frmAvisoCartaPago) throw RunTimeError(91);
        submission::F_AVISOFORMAPAGO& aviso = *p_objGesPresentacion.frmAvisoCartaPago;
        aviso.strEntidad = declarante.strEntidad;
        aviso.strSucursal = declarante.strSucursal;
        aviso.strDC = declarante.strDC;
        aviso.strCuenta = declarante.strCuenta;
        aviso.strCodigoIBAN = declarante.strIBAN;
        aviso.booCodigoIBAN = true;
        aviso.booDomiciliacion = declarante.booDomiciliacion();
        aviso.strNif = nif;
        aviso.lngEjercicio = ejercicio;
        aviso.strPeriodo = periodo;
        aviso.lngContador = contador;
        aviso.strModelo = kModelo115;
        aviso.objGesPresentacion = &p_objGesPresentacion;
        // Both answers are cleared before the dialog opens. As cancelled is read as "not
        // accepted", closing the window without an answer counts as a cancel, and an answer left
        // from an earlier showing cannot count.
        aviso.booAceptar = false;
        aviso.booModificado = false;
        // A function set in fnMostrarAviso takes the place of the manager's window. It has to
        // leave its answer in the same fields of aviso, which are read right after it returns.
        if (fnMostrarAviso)
            fnMostrarAviso(aviso, p_Formulario);
        else
            p_objGesPresentacion.MostrarFormularioAvisoCartaPago(p_Formulario);
        QCoreApplication::processEvents();
        // Read before the cancel is considered: a user may change data in the dialog and still
        // decline, and the caller has to reload in that case too.
        if (aviso.booModificado) p_booModificado = true;
        p_booCancelado = !aviso.booAceptar;

        Cuenta confirmada = declarante;
        if (!p_booCancelado) {
            confirmada = {aviso.strEntidad.trimmed(), aviso.strSucursal.trimmed(), aviso.strDC.trimmed(),
                          aviso.strCuenta.trimmed(), aviso.strCodigoIBAN.trimmed()};
            // The accepted account goes into the declaration record that the caller also holds.
            // The data file and the entity mark of a single return are both taken from there
            // afterwards.
            ponerCuenta(objetos, kObjDec115, confirmada, *dec);
        }
        QStringList mensajes;
        // The total is checked against the payment form just settled, or against the declarant's
        // account after a cancel. A refusal shows the first message and turns the result to false,
        // apart from the cancel flag.
        if (!booValidarImporteTotal(confirmada.booDomiciliacion(), p_colObjetos, 1, mensajes, true, 1)) {
            if (!mensajes.isEmpty()) caja(mensajes.first(), submission::strTituloAvisos());
            fallo = true;
        }
    });
    // Stands outside the step so that it also runs after an early return or an error. The manager
    // would otherwise keep a pointer to almacen, which is destroyed when this method ends.
    p_objGesPresentacion.objGrabDatosBanco(nullptr);
    return !fallo && !trap.failed();
}

void ClsPresentacion::MostrarMensajesError(submission::clsGesPresentacion& p_objGesPresentacion,
                                           messages::clsListaErrores& p_objLista, const QString& p_strNif,
                                           const QString& p_strNombre, int32_t p_lngNumero, bool p_booGrupoCreado)
{
    common::StepTrap trap(QStringLiteral("Mostrar mensajes Error"));
    if (!p_objGesPresentacion.objArbolErrores)
        p_objGesPresentacion.objArbolErrores = std::make_unique<submission::clsArbolErrores>();
    submission::clsArbolErrores& arbol = *p_objGesPresentacion.objArbolErrores;
    // The group is keyed by the position of the return in the run, so findings from separate
    // checks on one return meet under one node. p_booGrupoCreado tells that the node is already
    // there and must not be added again.
    const QString clave = strClaveGrupo(p_lngNumero);
    trap.step([&] {
        if (!p_booGrupoCreado)
            arbol.AgregarGrupo(p_strNif + QLatin1Char(' ') + p_strNombre, clave, QString(), true,
                               QStringLiteral("INFORMATIVO"));
    });
    trap.step([&] {
        QList<QStringList> errores;
        // The findings are translated into tree rows in the run's language. If that yields nothing
        // usable, the group stays in the tree without new rows under it.
        if (shell::TRV180_MAIN::booObtenerErroresArbol(ctx, p_objLista, strIdioma, errores)) arbol.AgregarColeccionErrores(clave, errores);
    });
}

bool ClsPresentacion::booModificarFormaPago(submission::clsGesPresentacion& p_objGesPresentacion, ColeccionPtr p_colFila)
{
    common::StepTrap trap(QStringLiteral("Modificar Forma  Pago"));
    bool correcto = false;
    records::ClsObjGrabarDatosBanco almacen(ctx);
    trap.step([&] {
        if (!p_colFila) throw RunTimeError(common::rterr::InvalidArgument);
        const Coleccion& r = *p_colFila;
        // A return with nothing to pay has no payment form to change. The user is told so, and the
        // result is true because nothing went wrong and nothing is left to store.
        if (curImporteFila(r) <= Currency()) {
            p_objGesPresentacion.MostrarMensajeSinOpcionCambioFP(QStringLiteral("M_MENSAJE3"));
            correcto = true;
            return;
        }
        if (!p_objGesPresentacion.frmCambiarFP) throw RunTimeError(91);
        submission::F_CAMBIARFP& cambio = *p_objGesPresentacion.frmCambiarFP;
        // The dialog starts from the account in the list row, unlike the notice before an Internet
        // file, which starts from the declarant's.
        const Cuenta actual = cuentaDe(r);
        cambio.booDomiciliacion = actual.booDomiciliacion();
        cambio.strCuenta = actual.strCuenta;
        cambio.strEntidad = actual.strEntidad;
        cambio.strDC = actual.strDC;
        cambio.strSucursal = actual.strSucursal;
        cambio.strCodigoIBAN = actual.strIBAN;
        cambio.booCodigoIBAN = true;
        // These four values identify the return to be updated, so they are read with campo and
        // lngEntero: a missing or non-numeric one stops the method before the dialog opens.
        cambio.strNif = campo(r, QStringLiteral("NIF")).trimmed();
        cambio.lngEjercicio = lngEntero(campo(r, QStringLiteral("EJERCICIO")));
        cambio.strPeriodo = campo(r, QStringLiteral("PERIODO")).trimmed();
        cambio.lngContador = lngEntero(campo(r, QStringLiteral("CONTADOR")));
        cambio.strModelo = kModelo115;
        cambio.booAceptar = false;
        p_objGesPresentacion.objGrabDatosBanco(&almacen);
        cambio.objGesPresentacion = &p_objGesPresentacion;
        if (fnMostrarCambiarFP)
            fnMostrarCambiarFP(cambio);
        else
            p_objGesPresentacion.MostrarFormularioCambiarFP();
        // Leaving without accepting returns false and stores nothing from here, so the caller can
        // tell it from a stored change.
        if (!cambio.booAceptar) return;
        // The accepted change is the return's new payment form: stored in
        // one statement, or the list would show what the return does not hold.
        almacen.strNif = cambio.strNif;
        almacen.lngEjercicio = cambio.lngEjercicio;
        almacen.strPeriodo = cambio.strPeriodo;
        almacen.lngContador = cambio.lngContador;
        almacen.strModelo = kModelo115;
        almacen.strIdioma = strIdioma;
        almacen.strEntidad = cambio.strEntidad.trimmed();
        almacen.strSucursal = cambio.strSucursal.trimmed();
        almacen.strDC = cambio.strDC.trimmed();
        almacen.strCuenta = cambio.strCuenta.trimmed();
        almacen.strCodigoIBAN = cambio.strCodigoIBAN.trimmed();
        almacen.booCodigoIBAN = cambio.booCodigoIBAN;
        // The outcome of the write is the outcome of the method: an accepted dialog whose data
        // could not be stored still returns false.
        correcto = almacen.booMEM_BAS();
    });
    // Takes back the pointer to the local store on each way out of the step, the cancel and the
    // error included.
    p_objGesPresentacion.objGrabDatosBanco(nullptr);
    return correcto && !trap.failed();
}

// ---------------------------------------------------------------------------
// Preparation of one return

bool ClsPresentacion::booPrepararDeclaracion115(Ejecucion115& p_run, const Coleccion* p_colFila,
                                                Coleccion* p_colRegistros)
{
    // Two paths share the lambdas below. With p_colFila the return is loaded from the database;
    // without it the records in p_colRegistros are used. The result is false for a failure or a
    // cancel. Findings alone leave it true and are kept in booHallazgos, so that the run can go on
    // checking the next return.
    common::StepTrap trap(kTitulo);
    // These objects are dereferenced freely from here on, inside the lambdas too, so a missing one
    // ends the preparation at once.
    if (!p_run.objGestor || !ctx.objGestorObjetos || !ctx.objGestorErrores || !ctx.objGesVal115) {
        trap.step([] { throw RunTimeError(91); });
        p_run.booFallo = true;
        return false;
    }
    submission::clsGesPresentacion& gestor = *p_run.objGestor;
    const objects::clsgestorObjetos& objetos = *ctx.objGestorObjetos;
    const bool internet = p_run.strTipo == QLatin1String("I");
    const int32_t p = p_run.lngPosicion;
    // Guard of the steps that stop at a failure (G1) and of those that
    // also stop at any finding of the run (G2).
    auto g1 = [&](auto&& f) {
        // A step can stop the following ones in two ways: by throwing, which is turned into
        // booFallo here, or by setting booFallo itself and returning normally.
        if (!p_run.booFallo && !trap.step(f)) p_run.booFallo = true;
    };
    auto g2 = [&](auto&& f) {
        // booHallazgos belongs to the run and not to one return: a finding in return 2 also holds
        // back these steps for returns 3, 4 and so on.
        if (!p_run.booHallazgos) g1(f);
    };

    ColeccionPtr decl, dec;
    QString nif, nombre;
    int32_t contador = 0;
    Coleccion colObjetos;
    // Shared by the two validations, so that the second adds its findings to the group opened by
    // the first. If the declarant passed, the declaration opens the group itself.
    bool grupo = false;
    auto validar = [&] {
        const auto lista = ctx.objGestorErrores->objCrearListaErrores();
        if (!ctx.objGesVal115->objComun()) throw RunTimeError(91);
        if (!ctx.objGesVal115->objComun()->booValidarDeclarante(*decl, strIdioma, *lista, kRevisionAplicacion)) {
            // A finding is not a failure: booFallo stays as it was, and the check of the
            // declaration still takes place.
            p_run.booHallazgos = true;
            MostrarMensajesError(gestor, *lista, nif, nombre, p, false);
            grupo = true;
        }
    };
    auto validarDeclaracion = [&] {
        const auto lista = ctx.objGestorErrores->objCrearListaErrores();
        if (!ctx.objGesVal115->booValidarDeclaracion(*dec, *lista)) {
            p_run.booHallazgos = true;
            MostrarMensajesError(gestor, *lista, nif, nombre, p, grupo);
            grupo = true;
        }
    };
    auto referencia = [&] {
        if (kRevisionAplicacion > 0)
            objetos.AsignarValor(kObjOtros115, QStringLiteral("REFERENCIA"), QVariant(QString::number(contador)),
                                 *p_run.colOtros);
    };
    auto aviso = [&] {
        bool cancelado = false;
        bool modificado = false;
        if (!booAvisoDatosBancarios(gestor, colObjetos, cancelado, modificado, gestor.frmProgreso.get())) {
            p_run.booHallazgos = true;
            p_run.booFallo = true;
        }
        // The flag is raised and not lowered, so a change made in the notice survives a later
        // failure of the run and the caller still learns that its data are out of date.
        if (modificado && p_run.booRecargar) *p_run.booRecargar = true;
        // A cancel ends the run in the same way as a failure, because the later steps look at
        // booFallo alone.
        if (cancelado) p_run.booFallo = true;
        p_run.booCancelado = cancelado;
    };
    auto registros = [&] {
        clsFicheroDatos115 fichero(ctx, strIdioma);
        const auto lista = ctx.objGestorErrores->objCrearListaErrores();
        bool hallazgo = false;
        // A false result has two meanings, told apart by hallazgo. With findings, the return is
        // shown in the tree and the run keeps checking; without them, the file could not be made
        // and the run fails.
        if (fichero.booCrearFichero115(colObjetos, p_run.strFicheroDatos, p_run.strTipo, *lista, hallazgo)) return;
        if (!hallazgo) {
            p_run.booFallo = true;
            return;
        }
        p_run.booHallazgos = true;
        // Asks the tree itself whether the group of this position exists, so that findings from
        // writing the file do not open a second node for the same return.
        const bool existe = gestor.objArbolErrores && gestor.objArbolErrores->colErrores &&
                            gestor.objArbolErrores->colErrores->contains(strClaveGrupo(p));
        MostrarMensajesError(gestor, *lista, nif, nombre, p, existe);
    };

    if (p_colFila) {
        // A row of the selection screen.
        int32_t ejercicio = 0;
        QString periodo;
        if (!trap.step([&] {
                nif = campo(*p_colFila, QStringLiteral("NIF")).trimmed();
                ejercicio = lngEntero(campo(*p_colFila, QStringLiteral("EJERCICIO")));
                // The selection rows carry the period under PER_COD, while the declaration record
                // uses PERIODO. A row lacking one of these keys fails before anything is loaded.
                periodo = campo(*p_colFila, QStringLiteral("PER_COD")).trimmed();
                nombre = campo(*p_colFila, QStringLiteral("NOMBRE")).trimmed();
                contador = lngEntero(campo(*p_colFila, QStringLiteral("CONTADOR")));
            })) {
            p_run.booFallo = true;
            return false;
        }
        decl = common::newColeccion();
        dec = common::newColeccion();
        // The declarant comes first because the declaration is loaded with it. If it cannot be
        // read, booFallo makes the g1 steps below do nothing.
        if (!records::clsDeclarante(ctx).booBAS_MEM(decl, nif)) p_run.booFallo = true;
        g1([&] {
            records::clsDeclaracion115 declaracion(ctx);
            if (!declaracion.booBAS_MEM(*dec, *decl, ejercicio, periodo, contador)) {
                p_run.booFallo = true;
                return;
            }
            // The totals are calculated right after loading, before the validation and the payment
            // notice, which both work on this record.
            declaracion.Calcular(*dec);
        });
        g1([&] { objetos.AsignarValor(kObjDec115, QStringLiteral("IDIOMA"), QVariant(strIdioma), *dec); });
        g1([&] {
            // The collection holds pointers to the records. Later writes to *dec, such as the
            // language or the confirmed account, are therefore seen through colObjetos and the
            // other way round. The next step finds the declaration here by its key, so the order
            // matters.
            colObjetos.add(QVariant::fromValue(decl), kObjDeclarante115);
            colObjetos.add(QVariant::fromValue(dec), kObjDec115);
            colObjetos.add(QVariant::fromValue(p_run.colOtros), kObjOtros115);
        });
        g1([&] { AsignarAplazamientoDeuda(colObjetos, p_run.strDeuda, p_run.strAplazamiento); });
        g1([&] {
            // The account of the run, kept in memory only: an Internet file of
            // several returns goes with each declarant's account; one return
            // goes with its own, as the notice confirms it; a print carries
            // the declarant's.
            const Cuenta delDeclarante = cuentaDe(*decl);
            Cuenta marca = delDeclarante;
            if (internet) {
                // With several returns there is no notice for each one, so the declarant's account
                // replaces the one loaded with the declaration. The mark is then read from *dec,
                // after this write.
                if (p_run.lngNumDeclaraciones > 1) ponerCuenta(objetos, kObjDec115, delDeclarante, *dec);
                marca = cuentaDe(*dec);
            }
            // The key joins the NIF and the counter. The loop below takes the part before the
            // first underscore as the NIF and compares it without regard to case, so it depends on
            // how strClaveEntidad builds the key.
            const QString clave = strClaveEntidad(nif, contador);
            // One Internet file carries one return per declarant: the print
            // module refuses a second one, so the run stops here instead.
            if (internet && p_run.lngNumDeclaraciones > 1)
                for (auto it = p_run.colEntidades.keyBegin(); it != p_run.colEntidades.keyEnd(); ++it)
                    if (it->section(QLatin1Char('_'), 0, 0).toUpper() == nif.trimmed().toUpper())
                        throw RunTimeError(common::rterr::KeyNotUnique,
                                           QString::fromUtf8("El declarante %1 tiene más de una declaración en la "
                                                             "selección: un fichero para Internet lleva una sola por "
                                                             "declarante.")
                                               .arg(nif.trimmed()));
            // A print may hold several returns of one declarant as long as their counters differ.
            // The same NIF and counter twice would share one entry here, and is refused.
            if (p_run.colEntidades.contains(clave))
                throw RunTimeError(common::rterr::KeyNotUnique,
                                   QStringLiteral("La declaración %1 de %2 está dos veces en la selección.")
                                       .arg(contador)
                                       .arg(nif));
            // Kept until the marks are written after the print module has run. The value is empty
            // when the account is no direct debit.
            p_run.colEntidades.insert(clave, marca.strEntidadMarca());
        });
        // Every return is validated, also after findings of earlier ones, so
        // the tree lists them all.
        g1(validar);
        g1(validarDeclaracion);
        g2(referencia);
        g2([&] {
            // One Internet return is confirmed in its own notice. Several get one message with the
            // counts, at position 1: with 2 direct debits and 1 other, the first return shows 2
            // and 1, and returns 2 and 3 show nothing. A single print just takes the declarant's
            // entity.
            if (internet && p_run.lngNumDeclaraciones == 1) {
                aviso();
                // Read after the notice, which has written the accepted account into *dec. The
                // value stored in colEntidades for this return dates from before it, which is why
                // a single return is marked from strEntidad.
                if (!p_run.booFallo) p_run.strEntidad = cuentaDe(*dec).strEntidadMarca();
            } else if (internet && p == 1) {
                bool cancelado = false;
                gestor.MostrarMensajeDomiciliacionCartaPago(p_run.intDomiciliacion, p_run.intCartaPago, cancelado,
                                                            gestor.frmProgreso.get());
                if (cancelado) p_run.booFallo = true;
                p_run.booCancelado = cancelado;
            } else if (!internet && p_run.lngNumDeclaraciones == 1) {
                p_run.strEntidad = cuentaDe(*decl).strEntidadMarca();
            }
        });
        // Once the run has a finding it will not reach the print module, so no more records are
        // written to the data file.
        g2(registros);
        if (gestor.frmProgreso) gestor.frmProgreso->Avanzar(texto(*decl, QStringLiteral("NOMBRE")));
        QCoreApplication::processEvents();
        return !p_run.booFallo;
    }

    // The entry screen's stored return.
    if (!p_colRegistros || !trap.step([&] {
            // These are the entry screen's own records, not copies. The account accepted in the
            // notice is written into them, and the marks at the end of the run read it back from
            // the same place.
            decl = registro(*p_colRegistros, kObjDeclarante115);
            dec = registro(*p_colRegistros, kObjDec115);
            qint32 c = 0;
            objetos.RecuperarValor(kObjDec115, QStringLiteral("CONTADOR"), c, *dec);
            contador = c;
            nif = p_run.strNif;
            nombre = p_run.strNombre;
        })) {
        p_run.booFallo = true;
        return false;
    }
    trap.step([&] {
        objetos.AsignarValor(kObjDec115, QStringLiteral("IDIOMA"), QVariant(strIdioma), *dec);
        // The records must be in the collection before the debt and deferral are assigned, since
        // that method finds the declaration by its key.
        colObjetos.add(QVariant::fromValue(decl), kObjDeclarante115);
        colObjetos.add(QVariant::fromValue(dec), kObjDec115);
        colObjetos.add(QVariant::fromValue(p_run.colOtros), kObjOtros115);
        AsignarAplazamientoDeuda(colObjetos, p_run.strDeuda, p_run.strAplazamiento);
    });
    g1(validar);
    g2(referencia);
    g1(validarDeclaracion);
    // A print carries the declarant's account and leaves the return's own
    // bank data as the user stored them; an Internet file goes with the
    // account the notice confirms.
    g2([&] {
        // The confirmed entity is not copied into the run here: with one return from the entry
        // screen, the marks are worked out again from its records.
        if (internet) aviso();
    });
    g2(registros);
    return !p_run.booFallo;
}

// ---------------------------------------------------------------------------
// The run

bool ClsPresentacion::booRealizarPresentacion115(Coleccion& p_colDatos, const QString& p_strTipo, bool& p_booRecargar,
                                                 submission::clsGesPresentacion* p_objGesPresentacion)
{
    // A null manager means the call comes from the entry screen. That also decides the shape of
    // p_colDatos: the records of one return under their object keys, or else a list of selection
    // rows. Failures set run.booFallo instead of returning, so the closing steps at the end are
    // reached in both cases.
    common::StepTrap trap(kTitulo);
    Ejecucion115 run;
    run.strTipo = p_strTipo.trimmed().toUpper();
    // Points at the caller's variable, so that a change made in the payment notice reaches the
    // caller directly, even if the run fails later.
    run.booRecargar = &p_booRecargar;
    p_booRecargar = false;
    const bool pantalla = p_objGesPresentacion == nullptr;
    const bool internet = run.strTipo == QLatin1String("I");
    booTerraPagoMostrado = false;

    // A run from the entry screen has a manager of its own.
    std::unique_ptr<submission::clsGesPresentacion> propio;
    if (pantalla) {
        // This manager lives as long as propio. The reference gestor and the member
        // objGestorPresentacion point into it, so it is released at the very end.
        propio = std::make_unique<submission::clsGesPresentacion>();
        propio->strIdioma(strIdioma);
        propio->strBD = BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, QStringLiteral("TRV180W15.MDB"));
        propio->strCaption = QString();
        propio->strConsulta = QStringLiteral("LST05");
        propio->strFicConfiguracion = BFG_FIC::strComponerRuta(platform::stateFolder(), QStringLiteral("TRV115_2016.INI"));
        propio->booExclusivo = false;
        propio->strModelo = kModelo115;
        propio->booCargarConfiguracion(
            BFG_FIC::strComponerRuta(platform::programFolder(), QStringLiteral("MI115/TRV115R16.MDB")));
        p_objGesPresentacion = propio.get();
    }
    submission::clsGesPresentacion& gestor = *p_objGesPresentacion;
    run.objGestor = &gestor;
    objGestorPresentacion = &gestor;

    FicherosIntercambio ficheros;
    if (!ficheros.booCrear(true)) {
        caja(conMotivo(QString::fromUtf8("No se han podido crear los ficheros temporales de la presentación."),
                       ficheros.strMotivo));
        run.booFallo = true;
    }
    run.strFicheroDatos = ficheros.strDatos;

    // Values of the run.
    if (!trap.step([&] {
            if (!pantalla) {
                run.lngNumDeclaraciones = p_colDatos.count();
                const ColeccionPtr primera = fila(p_colDatos, 1);
                // An empty selection has no first row and ends here, before the options are asked
                // for.
                if (!primera) throw RunTimeError(common::rterr::SubscriptOutOfRange);
                run.lngEjercicio = lngEntero(campo(*primera, QStringLiteral("EJERCICIO")));
                run.strPeriodo = campo(*primera, QStringLiteral("PER_COD")).trimmed();
                // The NIF is taken for a single return; with several there is no one declarant to
                // name, and it stays empty.
                if (run.lngNumDeclaraciones == 1) run.strNif = campo(*primera, QStringLiteral("NIF")).trimmed();
                // One Internet file carries returns of one exercise and
                // period, the first row's (the selection check asks the same).
                for (int i = 2; internet && i <= p_colDatos.count(); ++i) {
                    const ColeccionPtr r = fila(p_colDatos, i);
                    if (!r) throw RunTimeError(common::rterr::SubscriptOutOfRange);
                    // Suppose row 1 is 2016 "1T" and row 3 is 2016 "2T": the year agrees, the
                    // period does not, and the run stops with the message. The loop condition
                    // includes internet, so a print may mix years and periods.
                    if (lngEntero(campo(*r, QStringLiteral("EJERCICIO"))) != run.lngEjercicio ||
                        campo(*r, QStringLiteral("PER_COD")).trimmed() != run.strPeriodo) {
                        caja(strMensaje(18));
                        // Set by hand because a plain return counts as success for trap.step, and
                        // the options would otherwise still be asked for.
                        run.booFallo = true;
                        return;
                    }
                }
                // Counted before the returns are loaded, because the message that uses the counts
                // is shown while the first one is being prepared.
                CalculoFormaPago(run.intDomiciliacion, run.intCartaPago, p_colDatos);
            } else {
                const ColeccionPtr dec = registro(p_colDatos, kObjDec115);
                const ColeccionPtr decl = registro(p_colDatos, kObjDeclarante115);
                qint32 ejercicio = 0;
                ctx.objGestorObjetos->RecuperarValor(kObjDec115, QStringLiteral("EJERCICIO"), ejercicio, *dec);
                run.lngEjercicio = ejercicio;
                run.strPeriodo = texto(*dec, QStringLiteral("PERIODO")).trimmed();
                // Read once from the records here. The preparation and the marks later use these
                // copies to name the declarant.
                run.strNif = texto(*decl, QStringLiteral("NIF")).trimmed();
                run.strNombre = texto(*decl, QStringLiteral("NOMBRE")).trimmed();
                run.lngNumDeclaraciones = 1;
            }
        }))
        run.booFallo = true;

    // Options.
    OpcionesSalida opciones;
    if (!run.booFallo) {
        if (!gestor.frmImpresora ||
            !booOpciones115(*gestor.frmImpresora, run.strTipo, !pantalla, run.lngNumDeclaraciones, run.lngEjercicio,
                            run.strPeriodo, run.strNif, opciones))
            run.booFallo = true;
        // A blank answer becomes "N", so the declaration receives a definite value for both
        // fields.
        run.strDeuda = opciones.strDeuda.trimmed().isEmpty() ? QStringLiteral("N") : opciones.strDeuda;
        run.strAplazamiento =
            opciones.strAplazamiento.trimmed().isEmpty() ? QStringLiteral("N") : opciones.strAplazamiento;
    }

    // Other data of the run.
    if (!run.booFallo && !trap.step([&] {
            // One record of general data serves the whole run: each return's collection receives
            // this same pointer, so a change to it is seen by them all.
            run.colOtros = common::newColeccion();
            const objects::clsgestorObjetos& objetos = *ctx.objGestorObjetos;
            if (!objetos.booCrearObjeto(kObjOtros115, *run.colOtros)) throw RunTimeError(91);
            objetos.AsignarValor(kObjOtros115, QStringLiteral("MODELO"), QVariant(kModelo115), *run.colOtros);
            // Place and date are filled in for a print alone. Day and year must be whole numbers,
            // so a blank day throws and the run fails; the month is passed on as text.
            if (!internet) {
                objetos.AsignarValor(kObjOtros115, QStringLiteral("LOCALIDAD"), QVariant(opciones.strLocalidad),
                                     *run.colOtros);
                objetos.AsignarValor(kObjOtros115, QStringLiteral("DIA"),
                                     QVariant::fromValue<qint32>(lngEntero(opciones.strDia)), *run.colOtros);
                objetos.AsignarValor(kObjOtros115, QStringLiteral("MES"), QVariant(opciones.strMes), *run.colOtros);
                objetos.AsignarValor(kObjOtros115, QStringLiteral("ANYO"),
                                     QVariant::fromValue<qint32>(lngEntero(opciones.strAnio)), *run.colOtros);
                objetos.AsignarValor(kObjOtros115, QStringLiteral("PIE_PAG"), QVariant(QString()), *run.colOtros);
            }
        }))
        run.booFallo = true;

    // Progress and error tree.
    submission::frmProgreso* progreso = gestor.frmProgreso.get();
    // The progress window is optional: where the manager has none, this block and its closing are
    // skipped and the preparation runs the same.
    if (!run.booFallo && progreso) {
        progreso->lngIncremento = 1;
        progreso->lngTotal(run.lngNumDeclaraciones);
        gestor.MostrarFormularioProgreso();
    }
    if (!gestor.objArbolErrores) gestor.objArbolErrores = std::make_unique<submission::clsArbolErrores>();
    // Groups are keyed by position in the run, starting at 1 again, so the tree is initialised
    // before the first return is prepared.
    gestor.objArbolErrores->Inicializar();
    gestor.objArbolErrores->strModelo = kModelo115;

    // Preparation of the returns: a failure ends the loop, findings do not.
    if (!run.booFallo) {
        if (!pantalla) {
            for (int i = 1; i <= p_colDatos.count(); ++i) {
                run.lngPosicion = i;
                run.booCancelado = false;
                const ColeccionPtr r = fila(p_colDatos, i);
                if (!r) {
                    run.booFallo = true;
                    break;
                }
                // The outcome is read from run.booFallo, not from the return value. With findings
                // in return 1 of 3, returns 2 and 3 are still checked; with a failure or a cancel
                // in return 1 the loop ends there.
                booPrepararDeclaracion115(run, r.get(), nullptr);
                if (run.booFallo) break;
            }
        } else {
            run.lngPosicion = 1;
            booPrepararDeclaracion115(run, nullptr, &p_colDatos);
        }
        // The progress window goes before the error tree or the print module comes up.
        if (progreso) progreso->Descargar();
        QCoreApplication::processEvents();
    }

    if (run.booHallazgos) {
        // From here on findings count as a failure, so the steps below need to test one flag. The
        // tree is shown first, then the message that nothing has been presented.
        run.booFallo = true;
        gestor.objArbolErrores->MostrarVentana(gestor.objGestorMensajes.get(), true);
        AvisarNadaPresentado(strIdioma, kTitulo);
    }

    // Parameter file, marks file, print module.
    if (!run.booFallo) {
        ParametrosModulo par;
        par.strModelo = kModelo115;
        par.strTipo = run.strTipo;
        par.strFicheroDatos = ficheros.strDatos;
        par.strFicheroErrores = ficheros.strErrores;
        // Left empty for a print, so that the module is given no Internet file to write. The same
        // choice is repeated where outputs are deleted or reported.
        par.strFicheroInternet = internet ? opciones.strFicheroInternet : QString();
        par.strCopiasInteresado = QString::number(opciones.intCopiasInteresado);
        par.strCopiasAdministracion = QString::number(opciones.intCopiasAdministracion);
        par.strImpresora = opciones.strImpresora;
        par.strPrevisualizar = opciones.strPrevisualizar;
        par.strFicheroPDF = opciones.strFicheroPDF;
        par.booAbrirPDF = opciones.booAbrirPDF;
        par.strIdioma = strIdioma;
        // The module receives its settings through this file, whose path goes on its command line,
        // so a failed write must keep it from being called.
        if (!booEscribirParametros(ficheros.strParametros, par)) run.booFallo = true;
    }
    // Comes after the parameter file, whose path it is given, and before the module is started.
    if (!run.booFallo && ctx.objBDEscritura && ctx.objBDEscritura->Dtb())
        importacion::clsGestorMarImpTRV().booGenerarFicheroMarcas(*ctx.objBDEscritura->Dtb(), ficheros.strMarcas,
                                                                 ficheros.strParametros);
    QStringList avisos;
    QDateTime inicio;
    if (!run.booFallo) {
        const ComandoModulo cmd = comandoModulo(kModelo115, ficheros.strParametros);
        // The start is set one second back, so that an output stamped in whole seconds still falls
        // after it: a start at 10:00:05.7 becomes 10:00:04.7, earlier than a stamp of 10:00:05.
        // Without this the run's own file could look older than the run.
        inicio = QDateTime::currentDateTime().addSecs(-1);
        const submission::ResultadoModulo resultado =
            gestor.booLlamarModuloImpresion(cmd.strPrograma, cmd.colArgumentos, ficheros.strErrores);
        // Only a module that ended well and whose error file says so has
        // presented anything.
        data::clsInterfazAlmacDAO36* definiciones = ctx.objBD115 ? ctx.objBD115.get() : ctx.objBDLectura.get();
        LectorFicheroErrores lector;
        QString motivo;
        // The tests run from left to right and stop at the first that fails. Without the
        // definitions the error file cannot be interpreted, so the run counts as failed even if
        // the module itself ended normally.
        const bool correcto = definiciones && definiciones->Dtb() && lector.booCargar(*definiciones->Dtb()) &&
                              booEjecucionModuloCorrecta(resultado, lector, ficheros.strErrores, kModelo115, strIdioma,
                                                         motivo, &avisos);
        if (!correcto) {
            run.booFallo = true;
            // Outputs go before the user is told, with inicio as the mark of when this run began.
            // The Internet entry is empty for a print.
            EliminarSalidasDeEjecucionFallida({internet ? opciones.strFicheroInternet : QString(), opciones.strFicheroPDF}, inicio);
            if (!motivo.isEmpty()) caja(motivo);
            // The error file is shown when it has content; a missing or empty one would open a
            // window with nothing to read.
            if (QFileInfo::exists(ficheros.strErrores) && QFileInfo(ficheros.strErrores).size() > 0)
                gestor.booMostrarFichero(ficheros.strErrores);
        }
    }

    // Marks on the presented returns.
    if (!run.booFallo) {
        // The marks below change stored data, so the caller has to reload, whether or not the
        // payment form was modified.
        p_booRecargar = true;
        if (!pantalla) {
            booMarcarEnUnaTransaccion(
                [&] {
                    for (int i = 1; i <= p_colDatos.count(); ++i) {
                        const ColeccionPtr r = fila(p_colDatos, i);
                        if (!r) continue;
                        QString entidad;
                        // A single return is marked with the entity settled during its
                        // preparation. Several are looked up under the same NIF and counter key
                        // used when they were prepared; a key that is not there gives an empty
                        // entity.
                        if (run.lngNumDeclaraciones == 1)
                            entidad = run.strEntidad;
                        else
                            trap.step([&] {
                                entidad = run.colEntidades.value(strClaveEntidad(
                                    campo(*r, QStringLiteral("NIF")), lngEntero(campo(*r, QStringLiteral("CONTADOR")))));
                            });
                        // The first return that cannot be marked ends the loop with false, which
                        // tells the enclosing transaction that the set is not complete.
                        if (!ActualizarTablasPresentacion(*r, run.strTipo, true, entidad)) return false;
                    }
                    return true;
                },
                kTitulo);
        } else {
            trap.step([&] {
                const ColeccionPtr dec = registro(p_colDatos, kObjDec115);
                const ColeccionPtr decl = registro(p_colDatos, kObjDeclarante115);
                // Builds a row with the keys of a selection row, so the same update method serves
                // both origins of a run. The period goes under PER_COD although the record calls
                // it PERIODO.
                Coleccion clave;
                clave.add(run.strNif, QStringLiteral("NIF"));
                clave.add(run.strPeriodo, QStringLiteral("PER_COD"));
                clave.add(QString::number(run.lngEjercicio), QStringLiteral("EJERCICIO"));
                clave.add(texto(*dec, QStringLiteral("CONTADOR")), QStringLiteral("CONTADOR"));
                // For an Internet file this is the account accepted in the notice, which was
                // written into this very record. The declarant's entity is passed beside it under
                // its own key.
                clave.add(cuentaDe(*dec).strEntidadMarca(), QStringLiteral("ENTIDAD"));
                clave.add(cuentaDe(*decl).strEntidadMarca(), QStringLiteral("ENT_DECLARANTE"));
                ActualizarTablasPresentacion(clave, run.strTipo, true, QStringLiteral("E"));
            });
        }
        InformarEjecucionCorrecta({internet ? opciones.strFicheroInternet : QString(), opciones.strFicheroPDF,
                                   opciones.strImpresora, inicio},
                                  avisos, strIdioma, kTitulo);
        // The online service is offered once the user knows which file to send.
        if (pantalla && internet) booTerraPagoMostrado = gestor.booMostrarConexionTerraPago();
    }

    // Reached by failed and cancelled runs too, since nothing above returns early from this
    // method.
    ficheros.Guardar();
    run.colOtros.reset();
    if (propio) {
        propio->Cerrar();
        propio.reset();
        // The member pointed at the manager just destroyed, so it is cleared. A manager received
        // from the caller outlives the run; its selection form is made active again instead.
        objGestorPresentacion = nullptr;
    } else {
        gestor.booActivarFormularioSeleccion();
    }
    // False covers a failure, a cancel and findings alike. p_booRecargar is independent of it: it
    // can be true here when the user changed the bank data in the notice and then cancelled.
    return !run.booFallo;
}

} // namespace presentation
