#pragma once
// The record types the viewer places in its tree, read once from the read
// database's "<name>_REGISTROS_TRATABLES": each type's parent in a
// collective and in an individual file, whether it only occurs in
// collective files, the field whose value labels its nodes, its
// description, and the key of its last node in the tree being built.

#include "common/KeyedCollection.h"
#include "platform/SqlEngine.h"

#include <QString>
#include <memory>

namespace viewer {

struct ClsTipo {
    QString strTipo;
    QString strTipoPadreColectivo;  // "" when the row names the type itself
    QString strTipoPadreIndividual;
    bool booExclusivoColectivas = false;
    QString strCampoContenido;
    QString strDescripcion;
    QString strUltimoValorIns;
};
using ClsTipoPtr = std::shared_ptr<ClsTipo>;

class ClsGestorTipos {
public:
    bool booFicheroColectivo = true;
    QString strNombre = QStringLiteral("VISOR");
    QString strIdioma = QStringLiteral("C");
    common::KeyedCollection<ClsTipoPtr> colTipos;

    // Adds one type per row (the collection is not emptied first). A row
    // that cannot be taken over shows a box titled "Cargar" and makes the
    // result false; the other rows still load.
    bool booCargar(platform::sql::Database& p_Dtb);

    QString strObtenerTipoPadre(const QString& p_strTipo);
    QString strObtenerCampoContenido(const QString& p_strTipo);
    QString strObtenerDescripcion(const QString& p_strTipo);
    bool booExclusivoColectivas(const QString& p_strTipo);
    void strValorUltimaInsercion(const QString& p_strTipo, const QString& p_strValor);
    QString strValorUltimaInsercion(const QString& p_strTipo);
    // Forgets every type's last node, so a new file never hangs records
    // under the nodes of the file shown before.
    void OlvidarUltimasInserciones();

private:
    // The type's entry; throws (one box in the caller's trap) when absent.
    ClsTipo& tipo(const QString& p_strTipo);
};

} // namespace viewer
