#pragma once
// Adjustments of a data-file record's values by the tags of the object
// properties: amounts lose their decimal point, and "C<n>" entries copy a
// value to the position of counter n.

#include "common/KeyedCollection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace objects {
class clsgestorObjetos;
}
namespace shell {
struct Contexto;
}

namespace shell::TRV180_MAIN {

void ConvertirImportes(const objects::clsgestorObjetos& p_Objetos, common::Coleccion& p_Valores,
                       const QString& p_strObjeto);
// False when a copy found its position taken: the record must not be
// written then, or it would go out with the wrong value in that position.
bool AgregarDatosDuplicados(const objects::clsgestorObjetos& p_Objetos, common::Coleccion& p_Valores,
                            const QString& p_strObjeto);

// The tagged properties of an object (tag, counter, the counters its
// copies go to), read from the definitions once and applied to every
// record of the object: the two adjustments above, without reading the
// definitions again for each of thousands of records.
struct EtiquetasObjeto {
    struct Entrada {
        QString strPropiedad;
        bool booImporte = false;
        int32_t lngContador = 0;
        QStringList colCopias;  // keys of the counters the value is copied to
    };
    QString strObjeto;
    QList<Entrada> colEntradas;
    bool booLeidas = false;
    bool booFallo = false;  // a property's tag or counter could not be read
};
EtiquetasObjeto objEtiquetas(const objects::clsgestorObjetos& p_Objetos, const QString& p_strObjeto,
                             const QString& p_strTitulo);
void ConvertirImportes(const EtiquetasObjeto& p_objEtiquetas, common::Coleccion& p_Valores);
bool AgregarDatosDuplicados(const EtiquetasObjeto& p_objEtiquetas, common::Coleccion& p_Valores);

// Loads the first row of a connection's SELECT (generated on the record
// bundle) from the user database into the bundle's records. False when the
// statement cannot be generated, the query fails or it finds no row.
bool booRecuperarDatosConexion(Contexto& ctx, const QString& p_strConexion, common::Coleccion& p_colDatos);
// The same for a row already read (by the connection's columns, in order;
// columns after them are ignored).
bool booCargarFilaConexion(Contexto& ctx, const QString& p_strConexion, const common::Coleccion& p_colFila,
                           common::Coleccion& p_colDatos);
// A name as it is compared among stored persons: trimmed, in capitals,
// runs of blanks folded when the NIF is a valid one (and, for a natural
// person, "," and "." turned into blanks first).
QString strFormatearNombre(const QString& p_strNombre, const QString& p_strNIF);
// The NIF of a recipient without one: "~~" and the line number in seven
// digits at least.
QString strObtenerNifInterno(int32_t p_lngNumero);
bool booEsNifInterno(const QString& p_strNIF);

} // namespace shell::TRV180_MAIN
