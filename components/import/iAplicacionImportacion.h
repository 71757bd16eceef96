#pragma once
// What the import manager asks of the host's importer object while it
// checks an import file and stores the records it kept: one interface in
// place of calls by member name. The manager calls, in this order:
//   CargarFormato once per processing of a file, then sets booRechazarTodo
//   to false; for each line, while booRechazarTodo() is false,
//   booIdentificarRegistrosEspeciales, and for each verified record of an
//   entity booVALIDAR; in the import step AntesDeImportar, then reads
//   booVisibleCancelar, then calls booImportar for every kept record in
//   file order.
// The last two members are optional: their defaults do nothing and hide
// the progress window's cancel button.

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace submission {
class clsArbolErrores;
}

namespace importacion {

// The import manager as the importer sees it during validation.
class iGestorImportacion {
public:
    virtual ~iGestorImportacion() = default;
    // The findings of the file check, emptied at the start of each
    // processing and shown from the wizard.
    virtual submission::clsArbolErrores& objArbolErrores() = 0;
};

class iAplicacionImportacion {
public:
    virtual ~iAplicacionImportacion() = default;

    // Once true, every remaining line of the file is rejected unexamined.
    virtual bool booRechazarTodo() const = 0;
    virtual void booRechazarTodo(bool p_booValor) = 0;

    // The chosen format's layout table ("MI_FORMATO_ENTRADA").
    virtual void CargarFormato(const QString& p_strFicheroFormato) = 0;
    // True claims the line as a special record of type p_strFormato; false
    // leaves identification to the file-format engine.
    virtual bool booIdentificarRegistrosEspeciales(const QString& p_strReg, QString& p_strFormato,
                                                   bool& p_booFtoPersonalizado,
                                                   const QString& p_strFicheroFormato) = 0;
    // p_colDatos: the record's values (keyed "K_" + counter) under its
    // entity's name and those of its ancestors under theirs; the
    // collections are the manager's, kept for the import step, so a value
    // added here reaches booImportar. p_colModificaciones: the engine's
    // correction notices (three texts each: description, field, value).
    // True: correct; false: erroneous. p_booRechazar drops the record;
    // p_booExiste enables the add-or-replace question.
    virtual bool booVALIDAR(common::Coleccion& p_colDatos, const QString& p_strObjeto,
                            iGestorImportacion& p_objGestorImportacion, const QString& p_strClave,
                            const QString& p_strClavePadre, bool& p_booRechazar, bool& p_booExiste,
                            common::Coleccion& p_colModificaciones) = 0;
    // Stores one kept record. p_colDatosSiguiente / p_strEntidadSiguiente:
    // the next kept record (empty after the last). p_boolSiguienteTratado
    // true skips the next record. Texts added to p_colErrores go to the
    // import's message list. False: the record, and the group of records
    // it belongs to (a record of a top entity and those that hang from
    // it), is not stored; the manager imports no later group.
    virtual bool booImportar(common::Coleccion& p_colDatos, const QString& p_strObjeto,
                             const common::Coleccion& p_colDatosSiguiente, const QString& p_strEntidadSiguiente,
                             bool& p_boolSiguienteTratado, bool& p_booReemplazar, bool p_booImportable,
                             QStringList& p_colErrores) = 0;

    // Optional: once at the start of the import step (its failures are
    // ignored).
    virtual void AntesDeImportar(QWidget* p_frmAsistente) { (void)p_frmAsistente; }
    // Optional: whether the import's progress window shows its cancel
    // button.
    virtual bool booVisibleCancelar() const { return false; }
};

} // namespace importacion
