#pragma once
// What the SQL mapping asks of the object manager that its caller passes
// with every generation and row transfer: a property's number (the length
// of a text or integer, the decimals of an amount), its memory type ("LNG",
// "CUR", "BOO", "STR"), and putting a value into a record. The object
// manager implements it, so the mapping and the records follow the same
// object definitions.

#include "common/KeyedCollection.h"

#include <QString>
#include <QVariant>
#include <cstdint>

namespace data {

class iGestorObjetos {
public:
    virtual ~iGestorObjetos() = default;

    virtual int32_t lngNumero(const QString& p_strObjeto, const QString& p_strPropiedad) = 0;
    // A number that changes whenever the definitions behind lngNumero and
    // strTipoMemoria change and that no other definitions share: while it
    // holds, a caller may keep their answers. 0: ask every time.
    virtual uint64_t lngVersionDefiniciones() const { return 0; }
    virtual QString strTipoMemoria(const QString& p_strObjeto, const QString& p_strPropiedad) = 0;
    virtual void AsignarValor(const QString& p_strObjeto, const QString& p_strPropiedad, QVariant& p_valor,
                              common::Coleccion& p_Objeto) = 0;

    // The values of one row, put into their records in one pass: each is
    // checked when given, with the boxes AsignarValor shows, and the records
    // change when the pass ends, as the assignments one after another would
    // have changed them (a record is not read meanwhile). By default each
    // value goes in at once.
    virtual void AsignarValorEnPasada(const QString& p_strObjeto, const QString& p_strPropiedad, QVariant& p_valor,
                                      common::Coleccion& p_Objeto)
    {
        AsignarValor(p_strObjeto, p_strPropiedad, p_valor, p_Objeto);
    }
    // The same for a property whose memory type the caller has just asked
    // (strTipoMemoria) and whose slot in the records of its object it keeps
    // from one row to the next (Coleccion::slotOf; -1 at first): the record
    // is searched by name only when the slot holds another property. The
    // record may take p_valor, leaving it empty.
    virtual void AsignarValorEnHueco(const QString& p_strObjeto, const QString& p_strPropiedad,
                                      const QString& p_strTipoMemoria, int& p_intHueco, QVariant& p_valor,
                                      common::Coleccion& p_Objeto)
    {
        (void)p_strTipoMemoria;
        (void)p_intHueco;
        AsignarValorEnPasada(p_strObjeto, p_strPropiedad, p_valor, p_Objeto);
    }
    virtual void TerminarPasada() {}
};

} // namespace data
