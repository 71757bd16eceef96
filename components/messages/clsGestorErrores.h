#pragma once
// The error manager: the error definitions (code, texts, order, type), the
// objects that findings refer to and their fields, read once from a
// definition database (opened read-only for the load and closed again),
// with the fiscal year put into the error and object texts. Afterwards it
// answers lookups from memory and makes the error lists, each of which
// keeps a reference to it: hold the manager in a std::shared_ptr.
//
// Not to be confused with the print-module services' error file writer,
// which lives in another namespace.

#include "common/clsGestorVariables.h"
#include "messages/clsDefError.h"
#include "messages/clsDefObjeto.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace platform::sql {
class Database;
}

namespace messages {

class clsListaErrores;
class clsRegError;

class clsGestorErrores : public std::enable_shared_from_this<clsGestorErrores> {
public:
    clsGestorErrores();
    ~clsGestorErrores();
    clsGestorErrores(const clsGestorErrores&) = delete;
    clsGestorErrores& operator=(const clsGestorErrores&) = delete;

    QString strTablaErrores() const { return m_strTablaErrores; }
    void setStrTablaErrores(const QString& v) { m_strTablaErrores = v; }
    QString strTablaMaestroObjetos() const { return m_strTablaMaestroObjetos; }
    void setStrTablaMaestroObjetos(const QString& v) { m_strTablaMaestroObjetos = v; }
    QString strTablaObjetos() const { return m_strTablaObjetos; }
    void setStrTablaObjetos(const QString& v) { m_strTablaObjetos = v; }
    // Full path of the definition database file.
    QString strBDL() const { return m_strBDL; }
    void setStrBDL(const QString& v) { m_strBDL = v; }

    // The definitions: errors keyed by the code in decimal, objects by name.
    ColDefErroresPtr colErrores() const { return m_colErrores; }
    void setColErrores(ColDefErroresPtr v) { m_colErrores = std::move(v); }
    ColDefObjetosPtr colObjetos() const { return m_colObjetos; }
    void setColObjetos(ColDefObjetosPtr v) { m_colObjetos = std::move(v); }

    // Lookups. A missing definition shows a box ("Propiedad Obtener Error",
    // "... Objeto", "... Campo") and gives nothing. Names are trimmed and
    // upper-cased in the caller's variables.
    DefErrorPtr objDefError(int32_t p_lngCodigoError) const;
    DefObjetoPtr objDefObjeto(QString& p_strNombreObjeto) const;
    DefObjetoPtr objDefObjeto(const QString& p_strNombreObjeto) const;
    DefCampoPtr objDefCampo(QString& p_strNombreObjeto, QString& p_strNombreCampo) const;
    DefCampoPtr objDefCampo(const QString& p_strNombreObjeto, const QString& p_strNombreCampo) const;

    // Loads every definition for the fiscal year (above 0: put into the
    // year placeholders). True when everything loaded.
    bool booInicializar(int32_t p_lngEjercicio);

    // A new, empty error list bound to this manager; nothing (after a box
    // titled "Crear Lista Errores") when the manager is not held by a
    // std::shared_ptr.
    std::shared_ptr<clsListaErrores> objCrearListaErrores();

    // True for the generic field names "$AVISO" and "$GENERAL" (trimmed,
    // any case).
    bool booCampoGenerico(const QString& p_strCampo) const;

    QString strCodigoGRAVE() const { return QStringLiteral("GRAVE"); }
    QString strCodigoAVISO() const { return QStringLiteral("AVISO"); }
    QString strCodigoMENSAJE() const { return QStringLiteral("MENSAJE"); }
    QString strCampoGenerico_Aviso() const { return QStringLiteral("$AVISO"); }
    QString strCampoGenerico_Error() const { return QStringLiteral("$GENERAL"); }

    // Record-type tests for the error lists: the record's definition has
    // exactly that type (a code without definition shows the lookup's box
    // and gives false).
    bool booRegistroEsDelTipo(const clsRegError& p_objRegError, const QString& p_strTipo) const;
    bool booRegistroEsGrave(const clsRegError& p_objRegError) const;
    bool booRegistroEsAviso(const clsRegError& p_objRegError) const;
    bool booRegistroEsMensaje(const clsRegError& p_objRegError) const;

private:
    bool booAbrirBD();
    void CerrarBD();
    bool booCargarErrores();
    bool booCargarObjetos();
    ColDefCamposPtr colCargarCampos(const QString& strNombreObjeto);

    QString m_strTablaErrores;
    QString m_strTablaMaestroObjetos;
    QString m_strTablaObjetos;
    QString m_strBDL;
    ColDefErroresPtr m_colErrores;
    ColDefObjetosPtr m_colObjetos;
    common::clsGestorVariables m_objVariables;
    std::unique_ptr<platform::sql::Database> m_dtbBDL;  // open only while loading
};

using GestorErroresPtr = std::shared_ptr<clsGestorErrores>;

} // namespace messages
