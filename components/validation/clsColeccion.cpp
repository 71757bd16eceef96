/*
 * Wraps a shared keyed collection that is created by the first Add, so each other method must cope
 * with there being none yet. Item and Remove take one variant for both kinds of access: a numeric
 * type selects a position, anything else is read as a key.
 */
#include "components/validation/clsColeccion.h"

#include "common/VbConv.h"
#include "components/validation/General.h"

namespace validation {

bool clsColeccion::esPosicion(const QVariant& clave)
{
    return common::isNumberType(clave);
}

void clsColeccion::Add(const QVariant& p_varItem, const QString& p_strClave)
{
    if (!m_items) m_items = common::newColeccion();
    // A key of spaces is turned into an empty one, so it is not stored as a real key.
    m_items->add(p_varItem, General::booStrVacio(p_strClave) ? QString() : p_strClave);
}

QVariantList clsColeccion::NewEnum() const
{
    QVariantList lista;
    if (m_items)
        for (const auto& e : *m_items) lista << e.value;
    return lista;
}

void clsColeccion::Remove(const QVariant& p_varClave)
{
    if (!m_items) return;
    if (esPosicion(p_varClave)) m_items->remove(int(p_varClave.toLongLong()));
    else m_items->remove(p_varClave.toString());
}

QVariant clsColeccion::Item(const QVariant& p_varClave) const
{
    if (!m_items) return QVariant();
    // Both lookups give a pointer, null when nothing matches, and the value is copied out so that
    // the client holds nothing inside the list.
    const QVariant* v = esPosicion(p_varClave) ? m_items->findAt(int(p_varClave.toLongLong()))
                                               : m_items->find(p_varClave.toString());
    return v ? *v : QVariant();
}

QString clsColeccion::strClave(qint32 p_lngIndice) const
{
    return m_items ? m_items->keyAt(p_lngIndice) : QString();
}

qint32 clsColeccion::lngIndice(const QString& p_strClave) const
{
    return m_items ? m_items->position(p_strClave) : 0;
}

void clsColeccion::Clear()
{
    General::lngBorrarColeccion(m_items);
}

} // namespace validation
