/*
 * Carries a letter from the host's call to its rows in the database. The host assigns the fields
 * of the persons, then MostrarEscrito starts the managers, works out a provisional number, runs
 * the installed main window and releases the managers again. In between, booBAS_MEM reads the
 * letter and booMEM_BAS writes it under m_lngSecuencia, which becomes final once
 * m_booSecuenciaFija is set. booValidarEscrito checks a record for one window or for the whole
 * letter. Table, object, property and connection names come from m_desc, so the same code serves
 * each kind of letter.
 */
#include "attacheddocs/clsEscrito.h"

#include "attacheddocs/PRINCIPAL.h"
#include "attacheddocs/clsGestorPeriodos.h"
#include "attacheddocs/clsValidaciones.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/SqlEngine.h"
#include "platform/UiService.h"
#include "screens/GestorObjetosSQL.h"

namespace anexos {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;

namespace {

// Shared by all letters and null until EstablecerVentanaPrincipal installs a function;
// MostrarEscrito reports the option as not available while it is null.
clsEscrito::VentanaPrincipal& ventanaPrincipal()
{
    static clsEscrito::VentanaPrincipal v = nullptr;
    return v;
}

} // namespace

// The period object and both person collections exist from the start: the host fills the
// collections before any manager is running, and InicializarModulo expects the period object to be
// there.
clsEscrito::clsEscrito(DescripcionEscrito p_desc)
    : m_desc(std::move(p_desc)),
      m_objPeriodo(std::make_shared<clsGestorPeriodos>()),
      m_colContribuyente(common::newColeccion()),
      m_colRepresentante(common::newColeccion())
{
}

clsEscrito::~clsEscrito() = default;

void clsEscrito::EstablecerVentanaPrincipal(VentanaPrincipal p_ventana)
{
    ventanaPrincipal() = p_ventana;
}

// Fixes the number, so the next insert uses it as it stands instead of taking the highest plus
// one. It holds until CalcularSecuencia runs, which MostrarEscrito does at its beginning, so a
// number set before that call is discarded.
void clsEscrito::lngSecuencia(int32_t v)
{
    m_lngSecuencia = v;
    m_booSecuenciaFija = true;
}

// The person counts as given from the first field on, even if that field turns out to be a
// duplicate. MostrarEscrito later fills in the missing keys only for persons marked in this way.
void clsEscrito::AsignarCampo(bool p_booRepre, const QString& p_strClave, const QString& p_strValor,
                              const QString& p_strTitulo)
{
    StepTrap(p_strTitulo).step([&] {
        StepTrap(QStringLiteral("AsignarCampo")).step([&] {
            Coleccion& col = p_booRepre ? *m_colRepresentante : *m_colContribuyente;
            (p_booRepre ? m_booRepresentanteAsignado : m_booContribuyenteAsignado) = true;
            // A key given twice keeps its first value.
            if (!col.add(p_strValor, p_strClave)) throw RunTimeError(common::rterr::DuplicateKey);
        });
    });
}

void clsEscrito::AsignarNIF(bool r, const QString& v) { AsignarCampo(r, QStringLiteral("NIF"), v, QStringLiteral("Asignar Nif")); }
void clsEscrito::AsignarNombre(bool r, const QString& v) { AsignarCampo(r, QStringLiteral("NOM"), v, QStringLiteral("Asignar Nombre")); }
void clsEscrito::AsignarDomicilio(bool r, const QString& v) { AsignarCampo(r, QStringLiteral("VIA"), v, QStringLiteral("Asignar domicilio")); }
void clsEscrito::AsignarNumero(bool r, const QString& v) { AsignarCampo(r, QStringLiteral("NUM"), v, QStringLiteral("Asignar número")); }
void clsEscrito::AsignarPiso(bool r, const QString& v) { AsignarCampo(r, QStringLiteral("PISO"), v, QStringLiteral("Asignar Piso")); }
void clsEscrito::AsignarEscalera(bool r, const QString& v) { AsignarCampo(r, QStringLiteral("ESC"), v, QStringLiteral("Asignar Escalera")); }
void clsEscrito::AsignarPuerta(bool r, const QString& v) { AsignarCampo(r, QStringLiteral("PTA"), v, QStringLiteral("Asignar Puerta")); }
void clsEscrito::AsignarCPO(bool r, const QString& v) { AsignarCampo(r, QStringLiteral("CPO"), v, QStringLiteral("Asignar CPO")); }
void clsEscrito::AsignarMunicipio(bool r, const QString& v) { AsignarCampo(r, QStringLiteral("MUN"), v, QStringLiteral("Asignar municipio")); }
void clsEscrito::AsignarProvincia(bool r, const QString& v) { AsignarCampo(r, QStringLiteral("PRO"), v, QStringLiteral("Asignar provincia")); }
void clsEscrito::AsignarTelefono(bool r, const QString& v) { AsignarCampo(r, QStringLiteral("TEL"), v, QStringLiteral("Asignar Teléfono")); }
void clsEscrito::AsignarEmail(bool r, const QString& v) { AsignarCampo(r, QStringLiteral("EMAIL"), v, QStringLiteral("Asignar email")); }

// The managers live exactly as long as this call. The window function therefore has to return only
// when the user has finished, because LiberarModulo follows at once and the accessors throw from
// then on.
void clsEscrito::MostrarEscrito(const QString& p_strIdioma, const QString& p_strModelo, bool p_booPruebas)
{
    StepTrap trap(m_desc.strTituloMostrar);
    // Cleared first, so that a failed start does not leave the answer of an earlier successful
    // one.
    m_booModuloIniciado = false;
    if (!PRINCIPAL::InicializarModulo(p_booPruebas, m_desc.strDocumento, p_strIdioma, *this)) {
        // What a failed start opened is released at once, not left for the
        // next start.
        PRINCIPAL::LiberarModulo();
        return;
    }
    m_booModuloIniciado = true;
    trap.step([&] { CalcularSecuencia(); });
    trap.step([&] {
        // A person that the host did not give keeps an empty collection, and RecuperarDatos relies
        // on that when it tests the count before reading the NIF.
        if (m_booContribuyenteAsignado) PRINCIPAL::CrearColeccionPersona(*m_colContribuyente);
        if (m_booRepresentanteAsignado) PRINCIPAL::CrearColeccionPersona(*m_colRepresentante);
    });
    trap.step([&] {
        if (!ventanaPrincipal())
            throw RunTimeError(common::rterr::NotSupported,
                               QStringLiteral("Esta opción no está disponible en esta versión del programa."));
        // The window gets only the first letter of the language, for example "C" from "CAS",
        // whereas InicializarModulo received the whole text.
        ventanaPrincipal()(*this, m_colContribuyente, m_colRepresentante, p_strIdioma.left(1), p_strModelo);
    });
    PRINCIPAL::LiberarModulo();
}

// This number is only provisional. Another user may store a letter before this one is saved, so
// the number is left unfixed and booEjecutarEscritura works it out again at the insert. If the
// query fails it stays 0.
void clsEscrito::CalcularSecuencia()
{
    StepTrap trap(QStringLiteral("Calcular secuencia"));
    m_lngSecuencia = 0;
    m_booSecuenciaFija = false;
    trap.step([&] {
        Coleccion filas;
        const data::SentenciaSQL sql(QStringLiteral("SELECT MAX(SECUENCIA) FROM ")
                                     + platform::sql::Database::quoteIdentifier(m_desc.strTabla));
        if (!PRINCIPAL::objBDEscritura().booRecuperarDatosSQL(sql, filas, false) || filas.isEmpty()) return;
        // MAX gives one row even for an empty table, with a null that reads as 0, so the first
        // letter gets 1; with 7 as the highest number the next is 8.
        m_lngSecuencia = common::CLng(common::Val(filas.item(1).value<ColeccionPtr>()->item(1).toString())) + 1;
    });
}

// Empties the collection before creating the object in it, so nothing of an earlier record
// remains. False means that a step threw.
bool clsEscrito::booNuevo(Coleccion& p_colDatos)
{
    StepTrap trap(m_desc.strTituloNuevo);
    trap.step([&] {
        p_colDatos.clear();
        PRINCIPAL::objGestorObjetos().booCrearObjeto(m_desc.strObjeto, p_colDatos);
    });
    return !trap.failed();
}

// The trap around booEjecutarEscritura turns a run-time error into false. By then the exception
// has unwound that method, and its guard has undone a transaction it had opened itself.
bool clsEscrito::booMEM_BAS(Coleccion& p_colDatos, const QString& p_strIdioma, const QString& p_strConexion,
                            bool p_booAlta, bool p_booPersona)
{
    StepTrap trap(m_desc.strTituloMEM_BAS);
    bool ok = false;
    trap.step([&] { ok = booEjecutarEscritura(p_colDatos, p_strIdioma, p_strConexion, p_booAlta, p_booPersona); });
    return ok;
}

// Writes the record with a single INSERT or UPDATE. Only a new letter without a fixed number takes
// a new one; persons, updates and letters with a fixed number are written under m_lngSecuencia.
// The record in p_colDatos receives the number even if the write then fails.
bool clsEscrito::booEjecutarEscritura(Coleccion& p_colDatos, const QString& p_strIdioma, const QString& p_strConexion,
                                      bool p_booAlta, bool p_booPersona)
{
    data::clsInterfazAlmacDAO36& bd = PRINCIPAL::objBDEscritura();
    objects::clsgestorObjetos& obj = PRINCIPAL::objGestorObjetos();
    const ColeccionPtr registro = p_colDatos.item(m_desc.strObjeto).value<ColeccionPtr>();
    if (!registro) throw RunTimeError(91);

    // A new letter takes its number inside the transaction of its insert:
    // the highest stored number plus one, read under the write lock.
    const bool numerar = p_booAlta && !p_booPersona && !m_booSecuenciaFija;
    // Undoes the transaction on each way out that has not confirmed it, early returns and
    // exceptions included. abierta is set only for a transaction opened here, so a caller's own
    // transaction is never undone by this guard.
    struct Transaccion {
        data::clsInterfazAlmacDAO36& bd;
        bool abierta = false;
        ~Transaccion()
        {
            if (abierta) bd.DeshacerTransaccion();
        }
    } transaccion{bd};
    // Kept in a local variable until the insert is confirmed, so a failed save does not change the
    // letter's own number.
    int32_t secuencia = m_lngSecuencia;
    if (numerar) {
        // Inside a caller's transaction (a window storing several rows
        // together) the number is taken under that transaction's lock.
        if (!(bd.Dtb() && bd.Dtb()->inTransaction())) {
            if (!bd.booIniciarTransaccion()) return false;
            transaccion.abierta = true;
        }
        Coleccion filas;
        const data::SentenciaSQL sql(QStringLiteral("SELECT MAX(SECUENCIA) FROM ")
                                     + platform::sql::Database::quoteIdentifier(m_desc.strTabla));
        if (!bd.booRecuperarDatosSQL(sql, filas, false) || filas.isEmpty()) return false;
        // If the window opened with number 8 and another user has stored an 8 since, the highest
        // is now 8 and this letter becomes 9.
        secuencia = common::CLng(common::Val(filas.item(1).value<ColeccionPtr>()->item(1).toString())) + 1;
    }
    // Has to come before the SQL is generated, because the statement takes its values from the
    // record.
    obj.AsignarValor(m_desc.strObjeto, m_desc.strPropSecuencia, QVariant(qint32(secuencia)), *registro);

    screens::GestorObjetosSQL objetos(obj);
    data::ListaSentencias sql;
    data::clsGestorConexSQL& conexiones = PRINCIPAL::objGestorConexSQL();
    const bool generado = p_booAlta ? conexiones.booGenerarINSERT(p_strConexion, p_colDatos, objetos, sql)
                                    : conexiones.booGenerarUPDATE(p_strConexion, p_colDatos, objetos, sql);
    if (!generado || sql.isEmpty()) return false;

    if (bd.booEjecutarSQL(sql.item(1), true, false)) {
        if (transaccion.abierta) {
            // When the commit fails, abierta is still true and the guard undoes the insert on
            // return.
            if (!bd.booConfirmarTransaccion()) return false;
            transaccion.abierta = false;
        }
        // From here on the number belongs to this letter: later inserts in its other tables and
        // its updates reuse it and do not ask for a new one.
        if (numerar) {
            m_lngSecuencia = secuencia;
            m_booSecuenciaFija = true;
        }
        if (p_booPersona) m_booPrimeraVez = false;
        return true;
    }
    // Asked before the rollback, so that the answer concerns the failed statement and not a later
    // call on the same connection.
    const bool duplicada = bd.booClaveDuplicada();
    if (transaccion.abierta) {
        bd.DeshacerTransaccion();
        transaccion.abierta = false;
    }
    // The same person may appear in several letters, so finding the key already there counts as
    // success. The values of the existing row are not changed.
    if (duplicada && p_booPersona) {
        m_booPrimeraVez = false;  // the person is stored already
        return true;
    }
    // Only a duplicate key is reported here; any other failure is passed on through the false
    // result alone.
    if (duplicada)
        platform::msgBox(PRINCIPAL::objGestorMensajes().strMensaje(QStringLiteral("CLS"), 1, p_strIdioma),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information, QStringLiteral("ZKQ"));
    return false;
}

// Reads the letter with number m_lngSecuencia, connection by connection, into one record.
// p_colDatos must not hold the letter's object yet, since a second one raises the duplicate key
// error. On false the record stays in p_colDatos with whatever was read up to that point.
bool clsEscrito::booBAS_MEM(Coleccion& p_colDatos)
{
    StepTrap trap(m_desc.strTituloBAS_MEM);
    bool ok = false;
    trap.step([&] {
        objects::clsgestorObjetos& obj = PRINCIPAL::objGestorObjetos();
        const ColeccionPtr registro = common::newColeccion();
        if (!booNuevo(*registro)) return;
        if (!p_colDatos.add(QVariant::fromValue(registro), m_desc.strObjeto))
            throw RunTimeError(common::rterr::DuplicateKey);
        // The number is the starting point of the read: the first SELECT takes its condition from
        // the record, and each row loaded can supply the keys for the connections after it.
        obj.AsignarValor(m_desc.strObjeto, m_desc.strPropSecuencia, QVariant(qint32(m_lngSecuencia)), *registro);
        const int n = int(m_desc.colConexiones.size());
        for (int i = 0; i < n; ++i) {
            // The persons are read only when the letter names them.
            if (i >= n - 2) {
                // The last two connections are the taxpayer and the representative, in that order.
                // With four connections, 0 and 1 are read unconditionally, 2 needs the taxpayer's
                // NIF and 3 the representative's, both loaded by the earlier ones. The order in
                // colConexiones therefore matters.
                QString nif;
                obj.RecuperarValor(m_desc.strObjeto,
                                   i == n - 2 ? m_desc.strPropNifContribuyente : m_desc.strPropNifRepresentante, nif,
                                   *registro);
                // A blank NIF ends the read as a success, so without a taxpayer the representative
                // is not read either.
                if (common::trimBlanks(nif).isEmpty()) {
                    ok = true;
                    return;
                }
            }
            // For a connection that is read, a missing row fails the whole read.
            if (!PRINCIPAL::RecuperarDatosConexion(m_desc.colConexiones.at(i), p_colDatos)) return;
        }
        ok = true;
    });
    return ok;
}

} // namespace anexos

namespace anexos {

// p_strForm decides which checks run: the persons window adds the NIF and representative checks,
// the header window the year and period, and an empty name stands for the whole letter, which has
// the header's checks and a last question about its allegations and documents. The first finding
// is shown and ends the validation, so the user sees one box at a time.
bool clsEscrito::booValidarEscrito(Coleccion& p_colDatos, const QString& p_strIdioma, QString& p_strCampo,
                                   const QString& p_strForm, const ReglasValidacion& r)
{
    StepTrap trap(r.strTituloError);
    const QString objeto = m_desc.strObjeto;
    Coleccion errores;
    clsValidaciones v;
    bool fallo = false;
    QString titulo;
    // Failing to get the title does not fail the validation; the boxes then appear with an empty
    // one.
    trap.step([&] {
        titulo = PRINCIPAL::objGestorMensajes().strMensaje(QStringLiteral("CLS"), r.lngMensajeTitulo, p_strIdioma);
    });
    const bool personas = p_strForm == r.strVentanaPersonas;
    const bool completo = p_strForm.isEmpty();
    // Each check runs while nothing has failed; a run-time error in one is a
    // failure too. A finding is shown and names the field to focus in
    // *p_destino.
    auto paso = [&](auto&& comprobar, QString* p_destino) {
        if (fallo) return;
        bool ok = false;
        // A check that throws is not followed by MostrarError, because it may have left no finding
        // in the list to show.
        if (!trap.step([&] { ok = comprobar(); })) {
            fallo = true;
            return;
        }
        if (ok) return;
        bool respuesta = false;
        // The finding is for information only, so the answer in respuesta is not used.
        PRINCIPAL::MostrarError(errores, objeto, p_strIdioma, titulo, *p_destino, false, false, respuesta);
        fallo = true;
    };
    QString* campo = &p_strCampo;
    // Year and period belong to the header window and to the whole letter:
    // other windows do not hold them.
    if (!m_booSinEjercicioyPeriodo && (completo || p_strForm == r.strVentanaCabecera)) {
        paso([&] { return v.booCampoObligatorio(objeto, r.strPropEjercicio, p_colDatos, errores); }, campo);
        paso([&] { return v.booCampoObligatorio(objeto, r.strPropPeriodo, p_colDatos, errores); }, campo);
    }
    if (personas) {
        paso([&] { return v.booCampoObligatorio(objeto, m_desc.strPropNifContribuyente, p_colDatos, errores); }, campo);
        // The checks may write a property name into prop, but the field given to the caller is the
        // one that MostrarError takes from the finding.
        QString prop;
        paso([&] { return v.booNIF_Correcto(objeto, prop, p_colDatos, errores, true); }, campo);
    }
    {
        // A letter without year and period is not asked for them by their
        // mandatory marks either.
        Coleccion copia;
        Coleccion* registro = &p_colDatos;
        // The filler year 1 and period "0" satisfy the mandatory marks and are assigned through
        // copia, not through the caller's collection. The pointer moves to the copy only after
        // both assignments, so if one throws, the check runs on the caller's record. That error
        // does not set fallo.
        if (m_booSinEjercicioyPeriodo)
            trap.step([&] {
                copia = p_colDatos;
                PRINCIPAL::objGestorObjetos().AsignarValor(objeto, r.strPropEjercicio, QVariant(qint32(1)), copia);
                PRINCIPAL::objGestorObjetos().AsignarValor(objeto, r.strPropPeriodo, QStringLiteral("0"), copia);
                registro = &copia;
            });
        QString prop;
        paso([&] { return v.booCamposObligatorios(objeto, prop, p_strForm, *registro, errores); }, campo);
    }
    if (personas) {
        QString prop;
        paso([&] { return v.booNIF_Correcto(objeto, prop, p_colDatos, errores, false); }, campo);
        paso([&] { return v.booDatosRepresentanteCorrectos(objeto, prop, p_colDatos, errores); }, campo);
    }
    if (r.booRecurso) {
        QString prop;
        paso([&] { return v.booDatosBancarios_Correctos(objeto, prop, p_colDatos, errores); }, campo);
        if (completo || p_strForm == r.strVentanaCabecera) {
            // The field to focus stays as the caller had it.
            QString ignorado;
            paso([&] { return v.booActoRecurrido(ignorado, p_colDatos, errores); }, &ignorado);
        }
    }
    // Reached only when everything else has passed. Missing content is not forbidden here, so the
    // finding is put as a question: Yes accepts the letter as it is and No fails the validation.
    // An exception also counts as a failure.
    if (completo && !fallo) {
        QString prop;
        bool ok = false;
        if (!trap.step([&] { ok = v.booAlegDocRellenas(objeto, prop, p_colDatos, errores); })) {
            fallo = true;
        } else if (!ok) {
            bool seguir = false;
            // Hides the outer pointer of the same name, so the caller's field to focus is left
            // unchanged by this question.
            QString campo;
            PRINCIPAL::MostrarError(errores, objeto, p_strIdioma, titulo, campo, false, true, seguir);
            fallo = !seguir;
        }
    }
    return !fallo;
}

// Fills in the readable texts of one group of properties. The group is chosen by the prefix p:
// with "X_" the period is read from "X_PERIODO" and its text goes to "X_PER_DES". Each text has
// its own step, so one that cannot be found does not keep the others from being written.
void clsEscrito::CompletarDescripciones(Coleccion& r, const QString& p_strIdioma, const QString& p, bool p_booOrgano)
{
    objects::clsgestorObjetos& obj = PRINCIPAL::objGestorObjetos();
    const QString objeto = m_desc.strObjeto;
    StepTrap trap(QStringLiteral("Tratar"));
    trap.step([&] {
        QString periodo;
        obj.RecuperarValor(objeto, p + QStringLiteral("PERIODO"), periodo, r);
        obj.AsignarValor(objeto, p + QStringLiteral("PER_DES"), PRINCIPAL::DescripcionPeriodo(periodo, p_strIdioma), r);
    });
    if (p_booOrgano)
        trap.step([&] {
            // The office's name comes from the period object that InicializarModulo set up, so the
            // module has to be started before this runs.
            if (!m_objPeriodo) throw RunTimeError(91);
            obj.AsignarValor(objeto, p + QStringLiteral("ORGANO"), m_objPeriodo->strDescripcionOrgano(p_strIdioma), r);
        });
    trap.step([&] {
        if (!m_objPeriodo) throw RunTimeError(91);
        QString concepto;
        obj.RecuperarValor(objeto, p + QStringLiteral("CONC_IMP"), concepto, r);
        // The description replaces the code in the same property. The record is then fit for
        // showing but no longer for looking up or storing the code, and a second call would search
        // for the text as if it were a code.
        obj.AsignarValor(objeto, p + QStringLiteral("CONC_IMP"),
                         m_objPeriodo->strDescripcionConcepto(concepto, p_strIdioma), r);
    });
}

} // namespace anexos
