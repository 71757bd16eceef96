#pragma once
// Pending clean-up tasks: lines of "PROG_TASKS.TXT" in the main program's
// state folder (the program folder is read-only once installed), tried once
// at every start; a task that cannot be done yet stays.
// Any program may write that file, so a path in it is acted on only when it
// stays, once resolved, inside the program folder or the work folder, with
// no ".." and no symbolic link on the way; other lines are dropped.

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>

namespace shell {

// Whether a path, once resolved, lies inside one of the folders (not the
// folder itself), with no "..", no "." and no symbolic link on the way.
bool booRutaConfinada(const QString& p_strRuta, const QStringList& p_colCarpetas);

class clsProcesadorTareas {
public:
    explicit clsProcesadorTareas(QString p_strCarpetaDatos = QString());

    void TRV_ProcesarTareasPendientes();
    // Adds, for the main program of the folder p_strCarpetaPrograma, the
    // task of removing this program's folder once it is empty.
    void ACTZKQ_RegistrarBorradoCarpetaEjecucion(const QString& p_strCarpetaPrograma);
    bool booOLC_WZSE(const QString& p_strCarpeta, common::Coleccion& p_Lista);

    // Whether a path from the task file may be acted on (see above).
    bool booRutaPermitida(const QString& p_strRuta) const;

private:
    bool booProcesarTarea(const QString& p_strLinea);
    void ProcesarCarpetasWZSE();

    QString m_strCarpetaDatos;
};

} // namespace shell
