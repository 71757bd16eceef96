#pragma once
// The sort order of a list: entries of field and direction, the host's
// default in memory, and the order the user saved in the program's INI file
// (section "CONF_" + list name), which wins over the default.

#include "lists/clsDatosLista.h"

#include <QString>
#include <memory>
#include <vector>

namespace lists {

struct EntradaOrden {
    QString CAMPO;
    QString TIPO_ORDEN;  // "ASC" or "DESC"
};
using Orden = std::vector<EntradaOrden>;
using OrdenPtr = std::shared_ptr<Orden>;

class clsOrdenLista {
public:
    explicit clsOrdenLista(clsDatosLista& p_lista) : m_lista(p_lista) {}

    QString FicheroINI;
    // Set by the first opening of the sort dialog; only then is an order
    // written to the INI file.
    bool booGuardarOrden = false;

    // The stored order when the INI file has one for the list, else the
    // order in memory (null: none).
    OrdenPtr Orden() const;
    // The order in memory becomes p_colOrden; written to the INI file when
    // booGuardarOrden is set: at once, or with p_booMasTarde by
    // GuardarPendiente() (until then the order in memory is the order).
    void Orden(const OrdenPtr& p_colOrden, bool p_booMasTarde = false);
    void GuardarPendiente();
    // Appends (field, direction) to p_colOrden (a new order when null) and
    // makes it the list's order; false when the INI file forbids a default
    // for this list or none is set.
    bool booEstablecerOrden(const QString& p_strCampo, OrdenPtr p_colOrden, const QString& p_strTipoOrden);

    // "FIELD DIR,FIELD DIR".
    static QString strClausula(const lists::Orden& p_orden);
    // Hands the order in force to the list (for its next query).
    void Aplicar();

    static QString INI_strLeerString(const QString& p_fichero, const QString& p_seccion, const QString& p_entrada,
                                     const QString& p_defecto);
    static int16_t INI_intEscribirString(const QString& p_fichero, const QString& p_seccion,
                                         const QString& p_entrada, const QString& p_valor);

private:
    OrdenPtr ObtenerColeccionINI(int p_n) const;
    QString strSeccion() const { return QStringLiteral("CONF_") + m_lista.strNombreLista(); }
    bool booSinFichero() const;

    clsDatosLista& m_lista;
    OrdenPtr m_orden;
    // m_orden is still to be written (Orden(..., true)).
    bool m_booPendiente = false;
};

} // namespace lists
