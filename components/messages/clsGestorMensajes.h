#pragma once
// The message manager: texts by group, code and language from the message
// table of a definition database. One group is held in memory twice (the
// global and the local table); every other group is read one text at a
// time and kept in a first-in, first-out cache of 500 texts. The fiscal
// year given at initialisation is put into the texts' year placeholders.
//
// Not to be confused with the print-module services' message table class
// of the same name, which lives in another namespace.

#include "common/KeyedCollection.h"
#include "common/clsGestorVariables.h"
#include "messages/clsTablaMensajes.h"
#include "platform/SqlEngine.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace messages {

class clsGestorMensajes {
public:
    // The most texts the cache of single reads holds.
    static constexpr int kMaxInmediatos = 500;

    clsGestorMensajes();
    ~clsGestorMensajes();
    clsGestorMensajes(const clsGestorMensajes&) = delete;
    clsGestorMensajes& operator=(const clsGestorMensajes&) = delete;

    // Column and table names of the message table.
    QString strCampoCas() const { return m_strCampoCas; }
    void setStrCampoCas(const QString& v) { m_strCampoCas = v; }
    QString strCampoEus() const { return m_strCampoEus; }
    void setStrCampoEus(const QString& v) { m_strCampoEus = v; }
    QString strCampoObjeto() const { return m_strCampoObjeto; }
    void setStrCampoObjeto(const QString& v) { m_strCampoObjeto = v; }
    QString strCampoCodigo() const { return m_strCampoCodigo; }
    void setStrCampoCodigo(const QString& v) { m_strCampoCodigo = v; }
    QString strTabla() const { return m_strTabla; }
    void setStrTabla(const QString& v) { m_strTabla = v; }

    // Opens the definition database shared and read-only (it stays open
    // until the manager ends or is initialised again), loads the global and
    // the local group and empties the cache. A year above 0 becomes the
    // variable EJERCICIO of the texts. True when the database opened and
    // both groups loaded without error.
    bool booInicializar(const QString& p_strBaseDatos, const QString& p_strTablaGlobal,
                        const QString& p_strTablaLocal, int32_t p_lngEjercicio);

    // Makes the group the local table's, reading it unless it already is.
    bool booCargarTablaMensajes(const QString& p_strNombre);

    // The text of a group, code and language ("E" Basque after trimming and
    // upper-casing, anything else Spanish), trimmed: from the global table,
    // else the local one, else a single read.
    QString strMensaje(const QString& p_strObjeto, int32_t p_lngCodigo, const QString& p_strIdioma);

    // The text read from the cache or, when not there, from the message
    // table; texts found are cached. Trimmed; empty when there is none.
    QString strMensajeInmediato(const QString& p_strObjeto, int32_t p_lngCodigo, const QString& p_strIdioma);

    // What the manager holds, for callers that look (read only).
    const clsTablaMensajes& objTablaGlobal() const { return m_objTablaGlobal; }
    const clsTablaMensajes& objTablaLocal() const { return m_objTablaLocal; }
    int lngNumInmediatos() const { return m_colInmediatos.count(); }
    bool booBaseDatosAbierta() const { return m_dtbMensajes.isOpen(); }

private:
    void CerrarBaseDatos();
    bool booConectarBaseDatos(const QString& strBaseDatos);
    bool booCargarTabla(const QString& strGrupo, clsTablaMensajes& objTabla);
    QString strClaveInmediato(const QString& strObjeto, int32_t lngCodigo, const QString& strIdioma) const;
    QString strBuscarInmediato(const QString& strClave) const;
    void GuardarInmediato(const QString& strClave, const QString& strTexto);

    QString m_strCampoCas;
    QString m_strCampoEus;
    QString m_strCampoObjeto;
    QString m_strCampoCodigo;
    QString m_strTabla;
    platform::sql::Database m_dtbMensajes;
    clsTablaMensajes m_objTablaGlobal;
    clsTablaMensajes m_objTablaLocal;
    common::KeyedCollection<QString> m_colInmediatos;
    std::unique_ptr<common::clsGestorVariables> m_objVariables;
};

} // namespace messages
