#pragma once
// The boxes of grouped lists while the common-format pages are written: the
// page writer hands each list box here and leaves a bookmark line at the
// list's first place; once the page file is closed, every bookmark is
// replaced by its list's boxes, renumbered as one sequence.
//
// A list key is the list identifier (trimmed, upper case), "_" and the
// breakdown number of the page. A box block is a collection of the box's
// page-file lines in order, "CODIGO" and "SECUENCIA" among them under those
// keys; the list keeps the caller's collection itself.

#include "printengine/Utilidades.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace printengine {

class clsInfoListasXML {
public:
    // True when the key (trimmed, any case) has boxes waiting.
    bool booListaRegistrada(const QString& p_strkey) const;
    bool booAgregarDatosLista(const QString& p_strLista, const ColeccionPtr& p_colDatos, int32_t p_lngND_Comun);
    // Replaces the bookmarks of the closed page file. p_strBD: the print
    // layout database whose MI_TOTALES_LISTADOS names the boxes that keep
    // their own sequence; p_strModelo: the declaration's model.
    bool booGenerarDatosListas(const QString& p_strFicheroRIM_XML, const QString& p_strBD, const QString& p_strModelo);

    static const QString kMarcaLista;  // ">>>LIST-BOOKMARK<<<"

    // Engine-internal, open for tests.
    static int32_t lngSecuenciaPartida(const ColeccionPtr& bloque);
    static int32_t lngCodigoPartida(const ColeccionPtr& bloque);
    static void PonerSecuenciaPartida(const ColeccionPtr& bloque, int32_t numero, int32_t subnumero);
    static QString strValorElemento(const ColeccionPtr& bloque, const QString& elemento);
    // Renumbers the blocks of a list 1, 2, 3 ... by runs of equal incoming
    // sequence; totals keep their own number.
    static void RecalcularNumerosSecuencia(QList<ColeccionPtr>& bloques, const QSet<int32_t>& totales);
    // Rebuilds a TFI list as entries, each with its data boxes followed by
    // its administrator boxes (box 4174), equal entries merged.
    static void GenerarDatosListaTFI(QList<ColeccionPtr>& bloques);

private:
    // The list boxes by key, and the identifiers by key in registration
    // order.
    QHash<QString, QList<ColeccionPtr>> m_colDatosListas;
    QStringList m_colNombresListas;
};

} // namespace printengine
