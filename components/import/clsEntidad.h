#pragma once
// One importable entity: a kind of record of an import file (a declarant,
// a recipient ...) read from a row of the entity table, with its texts in
// the manager's language, its record type and its parent entity (its own
// name at the top of a chain).

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>

namespace importacion {

class clsEntidad {
public:
    QString strIdioma = QStringLiteral("C");
    QString strNombre;
    QString strDescricion;
    QString strDescripcionPlural;
    QString strPadre;
    QString strListaMensaje;
    QString strListaCodigo;
    QString strListaCampo;
    QString strTipoRegistro;
    QString strMensajeRechazo;
    // The four phrases of the existing-records question.
    QStringList colFrases;
    QStringList colEntidadesAsociadas;
    QStringList colEntidadesDependientes;

    // Whether the entity asks the existing-records question (its first
    // phrase is not "-").
    bool booComprobarExistencia() const;
    // Whether the entity is at the top of its chain.
    bool booRaiz() const { return strPadre == strNombre; }

    // Fills the entity from a row keyed by column name; every column but
    // ENTIDAD_ASOCIADA must be there. Each missing column shows a box
    // titled "Cargar Entidad" and makes the answer false.
    bool booCargar(const common::Coleccion& p_Dato);
};

} // namespace importacion
