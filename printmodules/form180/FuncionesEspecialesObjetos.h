#pragma once
// Object values of the records the print module reads: each owner keeps a
// collection of objects keyed by object name in capitals, each object a
// collection of property values of the object manager's memory types. These
// operations create objects in such collections, move a record's field
// texts (the file-format engine's MAO collection) into them, test for a
// value, gather box amounts for an output record and put the decimal point
// into an amount text.

#include "common/KeyedCollection.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace objects {
class clsgestorObjetos;
}

namespace kwp180::FuncionesEspecialesObjetos {

// Creates the object (name trimmed and upper-cased) with its defaults and
// adds it to p_colDestino under that name; false when the manager cannot
// create it or the name is already there (box "Agregar Objeto").
bool booAgregarObjeto(const objects::clsgestorObjetos& p_objGestorObjetos, const QString& p_strObjeto,
                      common::Coleccion& p_colDestino);
// Moves the texts the MAO collection holds for the object into the object
// of p_colValores, converted by memory type ("CUR" with two decimals, "BOO"
// "S"/"X", "LNG", "STR" trimmed); properties the record lacks keep their
// values. False when a step failed (box "MAO->MEM").
bool booMAO_MEM(const objects::clsgestorObjetos& p_objGestorObjetos, const common::Coleccion& p_colMAO,
                common::Coleccion& p_colValores, const QString& p_strObjeto);
// True when the collection holds the object and the object the property.
bool booExistePropiedad(const QString& p_strObjeto, const QString& p_strPropiedad, const common::Coleccion& p_colObjetos);
// Adds the amounts of the object's properties that have a box number, as
// whole-number texts, under "K_" and the box number.
bool booAgregarPartidasMAC(const objects::clsgestorObjetos& p_objGestorObjetos, const common::Coleccion& p_colValores,
                           const QString& p_strObjeto, common::Coleccion& p_colMAC);
// Format "IMPORTE" (any case, blanks around): a point before the last two
// characters ("12345" gives "123.45"); other formats: the value unchanged.
QString strConvertirValorFIC(const QString& p_strFormato, const QString& p_strValor);

// The property collection of an object of an owner's collection; null when
// it is not there.
common::ColeccionPtr colObjeto(const common::Coleccion& p_colObjetos, const QString& p_strObjeto);

// The same, for a step that cannot go on without it: a missing object is a
// run-time error the step's trap reports.
common::Coleccion& colObjetoExigido(const common::Coleccion& p_colObjetos, const QString& p_strObjeto);

// An object's definition read once, for a record built for every recipient:
// its properties in definition order with their memory types and defaults.
// It builds the very record booAgregarObjeto and then booMAO_MEM give (the
// defaults of the properties the record lacks first, then the converted
// texts in definition order) without asking the manager per property.
class PlantillaObjeto {
public:
    // False (and booCrear false ever after) when the manager cannot create
    // the object or a property's memory type is none the conversion knows.
    bool booPreparar(const objects::clsgestorObjetos& p_objGestorObjetos, const QString& p_strObjeto);
    bool booPreparada() const { return m_booPreparada; }
    // Adds the object's record, with the texts p_colMAO holds for it, to
    // p_colDestino under the object's name; p_booConvertido false when a
    // text failed its conversion (box "MAO->MEM", the default kept, as
    // booMAO_MEM does). False, with nothing added, when not prepared or the
    // name is taken: the caller then takes the two steps above.
    bool booCrear(const common::Coleccion& p_colMAO, common::Coleccion& p_colDestino, bool& p_booConvertido) const;

private:
    enum class Tipo { Importe, Marca, Numero, Texto };
    struct Propiedad {
        QString strNombre;
        Tipo tipo;
        QVariant varDefecto;
    };
    QString m_strObjeto;
    std::vector<Propiedad> m_colPropiedades;
    bool m_booPreparada = false;
};

} // namespace kwp180::FuncionesEspecialesObjetos
