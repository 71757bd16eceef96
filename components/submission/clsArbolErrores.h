#pragma once
// The findings of one presentation (or import) run as a tree of keyed
// groups with error entries under them. It caps the number of entries,
// prunes the groups left without findings and opens the window that shows
// and prints them.
//
// Entries beyond the cap are counted, and the window then ends with an
// informative group that says how many were left out, so a cut list never
// passes for a complete one.

#include "submission/clsGrupoErrores.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace common { class clsGesMSG; }

namespace submission {

class clsArbolErrores {
public:
    clsArbolErrores();

    int32_t lngNumErrores = 0;
    int32_t lngNumeroMaximoErrores = 500;
    // Every group, flat, in the order added; the window gets this same
    // collection.
    ColeccionGruposPtr colErrores;
    bool booDemasiadosErrores = false;
    // Entries refused because the tree was full since the last Inicializar.
    int32_t lngErroresOmitidos = 0;
    QString strModelo;

    void Inicializar();
    void AgregarGrupo(const QString& p_strTexto, const QString& p_strClave, const QString& p_strClavePadre,
                      bool p_booDesplegado, const QString& p_strTipoGrupo);
    // Items are lists of up to three texts; shorter lists are filled up with
    // empty texts in place.
    void AgregarColeccionErrores(const QString& p_strClaveGrupo, QList<QStringList>& p_colErrores);
    bool booAgregarError(const QString& p_strClaveGrupo, const QString& p_strDescripcion, const QString& p_strCampo,
                         const QString& p_strValor);
    void MostrarVentana(common::clsGesMSG* p_objGesMensajes, bool p_booEliminarNodosVacios);
    void EliminarNodosVacios(common::clsGesMSG* p_objGesMensajes);
    // Appends (once) the top-level group that tells how many entries the cap
    // left out; nothing when none were.
    void AgregarAvisoOmitidos(common::clsGesMSG* p_objGesMensajes);

    static constexpr const char* kClaveAvisoOmitidos = "K_ERRORES_OMITIDOS";
};

// The text of a message code, empty without a reader.
QString strTextoMensaje(common::clsGesMSG* p_objGesMensajes, const QString& p_strCodigo);

} // namespace submission
