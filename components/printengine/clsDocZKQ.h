#pragma once
// One saved print document in memory: its print records as they arrived,
// the document's properties, its pages with their fields, and the variables
// that travel with it. Saving writes the ".zkq" file: the print records
// and the page images of the template library go into a sealed container,
// which is Base64-encoded in the program's own alphabet and compressed by
// the client file service.
//
// A draft document (variable BORRADOR "S") shows a draft notice on every
// page; the notice lives only in the pages and is never saved.

#include "printengine/Utilidades.h"
#include "printengine/iGesDocZKQ.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace printengine {

class clsDocZKQ {
public:
    clsDocZKQ();

    QString strArchivo;
    ColeccionPtr colPropiedades;        // of the "DOC" record; null until one arrives
    ColeccionPtr colPaginas;            // each {PROPIEDADES, CAMPOS}
    ColeccionPtr colVariablesInternet;  // keyed by name, each holding VALOR

    // Writes the print records to the file (a new temporary "ZKQ" file when
    // empty, its path given back).
    bool booGenerarFicheroRIM(QString& p_strFichero, ColeccionPtr& p_colInforme) const;
    int32_t lngNumRegsRIM() const { return int32_t(m_colRegistrosRIM.size()); }
    // {FICHERO, CODIGO} per page code, from the template library; null when
    // an image is missing.
    ColeccionPtr colPreimpresosWMF(const QString& p_strBiblioteca) const;
    bool booGuardar(const QString& p_strFichero, iGesDocZKQ* p_objGesDoc);
    QString strVariableInternet(const QString& p_strNombre) const;
    QString strCodigoDocumento() const;
    QString strVersionDocumento() const;

    // For the manager: takes one print-record line; false when it has no
    // record type.
    bool booAgregarRegistroImpresion(const QString& p_strRegistro);

    const QStringList& colRegistrosRIM() const { return m_colRegistrosRIM; }

private:
    static void AgregarCampo(const ColeccionPtr& campos, const QString& tipo, int32_t x, int32_t y, const QString& valor);
    QString strTextoBorrador() const;

    QStringList m_colRegistrosRIM;
};

} // namespace printengine
