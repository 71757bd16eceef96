#pragma once
// What the presenter and recipient records share: a record bundle over the
// caller's own records, and one write transaction on the user database
// around the statements of a store.

#include "common/KeyedCollection.h"

#include <QString>

namespace data {
class clsInterfazAlmacDAO36;
struct SentenciaSQL;
}

namespace records {

// The box's text when a stored row's change finds the row no longer there
// (another copy deleted it): nothing was stored, and it is said.
inline QString strRegistroNoEncontrado()
{
    return QStringLiteral("No se encuentra en la base de datos el registro que se quiere modificar.");
}

// The caller's record seen through a pointer without taking it over: a
// bundle built from it holds the very same record.
inline common::ColeccionPtr ptrRegistro(common::Coleccion& p_Registro)
{
    return common::ColeccionPtr(common::ColeccionPtr(), &p_Registro);
}

// A property of a record as text; an empty text when the record lacks it.
inline QString strTextoRegistro(const common::Coleccion& p_Registro, const QString& p_strPropiedad)
{
    const QVariant* v = p_Registro.find(p_strPropiedad);
    return v ? v->toString() : QString();
}

// The refusal of an official file's record with the return and line it is
// of below it (platform::withRefusedLine): the declarant's record, and the
// recipient's when the record is a recipient's.
QString strRechazoConLinea(const QString& p_strRechazo, const common::Coleccion& p_Declarante,
                           const common::Coleccion* p_Perceptor = nullptr);

// The record of an object in a bundle; a run-time error when it is absent.
common::Coleccion& registroDe(const common::Coleccion& p_colDatos, const QString& p_strObjeto);

// One write transaction on the user database (BEGIN IMMEDIATE, so two
// copies on one work folder take their turns). Rolled back unless
// confirmed.
class TransaccionEscritura {
public:
    explicit TransaccionEscritura(data::clsInterfazAlmacDAO36& p_BD, bool p_booMensaje = true);
    ~TransaccionEscritura();
    TransaccionEscritura(const TransaccionEscritura&) = delete;
    TransaccionEscritura& operator=(const TransaccionEscritura&) = delete;

    bool booIniciada() const { return m_booIniciada; }
    bool booConfirmar();
    void Deshacer();

private:
    data::clsInterfazAlmacDAO36& m_BD;
    bool m_booIniciada = false;
    bool m_booAnidada = false;
};

// A row that hangs on a declarant (a recipient line, a form-115 return, a
// 10-I certificate) goes in only while the declarant is stored: another
// copy on the same work folder may have deleted it since this one read it.
// Call inside the store's write transaction, which keeps the delete out
// until the row is in. False, with a box titled p_strTitulo, when the
// declarant is gone.
bool booDeclaranteGrabado(data::clsInterfazAlmacDAO36& p_BD, const QString& p_strNif, const QString& p_strTitulo);

// Runs one statement; p_lngFilas gets the rows it changed (0 when it
// failed).
bool booEjecutar(data::clsInterfazAlmacDAO36& p_BD, const data::SentenciaSQL& p_SQL, bool p_booMensajeError,
                 bool p_booMensajeSiDuplicado, int& p_lngFilas);

} // namespace records
