#pragma once
// The database interface: the one door through which the programs reach a
// definition or data database. One instance holds one open database (Dtb)
// from booConectar until CerrarBD, a new booConectar or its release; it
// runs statements that change data, reads rows in the shapes its callers
// rely on, runs stored queries, loads code lists and checks a database's
// design against the SQL mapping's list.
//
// Values always reach the engine bound to the statement (SentenciaSQL);
// names from definitions are checked before they are written between
// brackets. A list of statements that belong together runs in one
// transaction (booEjecutarListaSQL, or the transaction members around the
// caller's own steps).

#include "common/KeyedCollection.h"
#include "common/clsGestorVariables.h"
#include "data/SentenciaSQL.h"
#include "data/clsSGBD.h"
#include "data/iInterfazAlmacenamiento.h"
#include "platform/SqlEngine.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

namespace data {

class clsInterfazAlmacDAO36 : public iInterfazAlmacenamiento {
public:
    clsInterfazAlmacDAO36();
    ~clsInterfazAlmacDAO36() override;
    clsInterfazAlmacDAO36(const clsInterfazAlmacDAO36&) = delete;
    clsInterfazAlmacDAO36& operator=(const clsInterfazAlmacDAO36&) = delete;

    // The open database, for the managers that read it directly (they use
    // it and never close it); null while none is open. Every open of this
    // interface reuses one object, so an address taken from it stays valid
    // across a close and a new open.
    const std::shared_ptr<platform::sql::Database>& Dtb() const { return m_Dtb; }
    void Dtb(std::shared_ptr<platform::sql::Database> p_Dtb) { m_Dtb = std::move(p_Dtb); }

    // Runs one statement that changes data; true when it ran. On failure the
    // database is as it was, the error number goes to p_lngCodError (3022
    // duplicate key, 3201 related record required, ...) and, when
    // p_booMensajeError is true and either p_booMensajeSiDuplicado is true or
    // the error is not a duplicate key, a box titled "Error de grabación en
    // Base de Datos " shows the error, an empty line and the statement.
    bool booEjecutarSQL(const SentenciaSQL& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
    bool booEjecutarSQL(const SentenciaSQL& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                        int32_t& p_lngCodError);
    // The last statement run by booEjecutarSQL failed on a duplicate key.
    bool booClaveDuplicada() const;

    // Opens p_strBD into Dtb, closing what was open first. A shared open
    // that fails asks "Base de Datos" with Retry and Cancel; an exclusive
    // one fails silently. A fiscal year other than 0 replaces the variables
    // that resolve "{$EJERCICIO$}" in code-list descriptions.
    bool booConectar(const QString& p_strBD, bool p_booExclusivo, bool p_booSoloLectura, int32_t p_lngEjercicio);
    // True when p_strBD can be opened exclusively now (it is closed again at
    // once; Dtb is not touched). When it cannot, the user is asked to retry;
    // a cancel gives false with p_booCancel true.
    bool booModoExclusivo(const QString& p_strBD, bool& p_booCancel);

    // Code lists: a list of items ("CODIGO", "DES_CAS", "DES_EUS") added to
    // p_Listas under p_strNombre trimmed and upper-cased; items keyed "K_" +
    // code, or "K_" + order value with p_booKeyOrden. With a filter field
    // the list holds one group per filter value, keyed "K_" + that value,
    // each holding its items keyed "K_" + code.
    bool booAgregarLista(const QString& p_strNombre, const QString& p_strCampoCodigo, bool p_booCodigoNumerico,
                         const QString& p_strCampoDesCas, const QString& p_strCampoDesEus,
                         const QString& p_strCampoOrden, const QString& p_strTabla, common::Coleccion& p_Listas,
                         bool p_booKeyOrden = false);
    bool booAgregarLista_Extendida(const QString& p_strNombre, const QString& p_strCampoCodigo,
                                   bool p_booCodigoNumerico, const QString& p_strCampoDesCas,
                                   const QString& p_strCampoDesEus, const QString& p_strCampoOrden,
                                   const QString& p_strTabla, common::Coleccion& p_Listas, bool p_booKeyOrden = false,
                                   const QString& p_strCampoFiltro = QString(), bool p_booFiltroNumerico = false);

    bool booRecuperarDatosSQL(const SentenciaSQL& p_strSQL, common::Coleccion& p_Datos,
                              bool p_booIndexar = false) override;
    // The rows of a statement with the engine's values by position (Null an
    // invalid value, integers qint64, reals double, texts as stored, a text
    // whose bytes are not UTF-8 as a StoredText of them): what
    // booBAS_MEM of the SQL mapping reads without a round trip through text.
    bool booRecuperarValoresSQL(const SentenciaSQL& p_strSQL, common::Coleccion& p_Datos);
    // The rows of a stored query, its parameters given as items of
    // "PARAMETRO" (name) and "VALOR"; values keyed by field name, untrimmed.
    bool booObtenerDatosQuery(const QString& p_strNombreQuery, const common::Coleccion& p_colParametrosQuery,
                              common::Coleccion& p_colResultado);
    // The same rows compactly: the field names, then each row's values in
    // turn (clsSGBD::booLeerFilasQuery).
    bool booLeerFilasQuery(const QString& p_strNombreQuery, const common::Coleccion& p_colParametrosQuery,
                           QStringList& p_colNombres, std::vector<QString>& p_vecValores);
    bool booRecuperarDatos(common::Coleccion& p_Campos, common::Coleccion& p_Tablas, common::Coleccion& p_Opciones,
                           common::Coleccion& p_CamposOrdenacion, common::Coleccion& p_Datos) override;

    // Closes Dtb; nothing happens when none is open.
    void CerrarBD();

    // Checks, and empties, the SQL mapping's design list: every table (or
    // stored query) and column must exist. A flag; empty when the check
    // itself could not run.
    QVariant booValidarDisenoBaseDatos(common::Coleccion& p_Diseno);

    // Whole rows through the shared table reader, keyed by column name,
    // values untrimmed; at most p_lngMaximo rows when that is above 0.
    bool booCargarColeccion(common::Coleccion& p_Col, const SentenciaSQL& p_strSQL, int32_t p_lngMaximo);

    // Statements that belong together: all of them or none. The list runs
    // in list order and stops at the first failure, which is reported as
    // booEjecutarSQL reports it and undoes the statements run before it.
    // Inside a transaction of the caller's it undoes only its own part.
    bool booEjecutarListaSQL(const ListaSentencias& p_colSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
    bool booEjecutarListaSQL(const ListaSentencias& p_colSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                             int32_t& p_lngCodError);
    // A transaction around a caller's own sequence of statements (for
    // example an insert followed, on a duplicate key, by an update). A
    // failure to start or confirm is reported as a statement failure.
    bool booIniciarTransaccion();
    bool booConfirmarTransaccion();
    void DeshacerTransaccion();

    // How long an open or a statement waits for a file held by another user
    // before it reports it busy.
    static void setEsperaBloqueoMs(int p_intMs);
    static int intEsperaBloqueoMs();

private:
    bool booCrearLista(common::Coleccion& p_Lista, const QStringList& p_Definicion, bool p_booCodigoNumerico,
                       bool p_booKeyOrden);
    bool booCrearListaConFiltro(common::Coleccion& p_Lista, const QStringList& p_Definicion,
                                bool p_booCodigoNumerico, bool p_booKeyOrden, const QString& p_strCampoFiltro,
                                bool p_booFiltroNumerico);
    static QString strClaveLista(const QString& p_strValor, bool p_booNumerico);
    static QString strCodigo(const QString& p_strValor, bool p_booNumerico);
    bool booConstruirWHERE(const common::Coleccion& p_Opciones, SentenciaSQL& p_strWhere);

    std::shared_ptr<platform::sql::Database> m_Dtb;
    // The connection object every open of this interface uses, closed or
    // open: its address stays valid for as long as the interface lives.
    std::shared_ptr<platform::sql::Database> m_DtbConexion;
    std::unique_ptr<clsSGBD> m_objSGBD;
    std::unique_ptr<common::clsGestorVariables> m_objGestorVariables;
};

} // namespace data
