#pragma once
// Shared set-up of the presentation manager's tests: a user database copied
// from the shipped template with a few returns, definition databases
// (shipped, or with the list's rows replaced), and a presentation object
// that records what the selection screen hands it.

#include "submission/clsGesPresentacion.h"
#include "submission/iPresentacion.h"

#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace pruebas {

// The program folder's copy of a shipped database.
QString rutaPrograma(const QString& nombre);

// A copy of the user-database template with four form-180 declarants and
// three form-115 returns.
QString crearBaseUsuario(const testsupport::TempDir& dir);

// A copy of the form-180 definition database whose list columns and
// filters are the given INSERT statements' rows (none when empty).
QString crearDefinicion(const testsupport::TempDir& dir, const QStringList& campos, const QStringList& combos);
// One PRESENTACION_CAMPOS row's values, in the table's column order.
QString campo(int orden, const QString& nombre, const QString& tipo, int longitud, const QString& alineacion,
              bool visible, bool ordenable, int ordenInicial, const QString& formateo = QString(),
              const QString& campoTabla = QString());

// NIFs of the rows of a collection of selection rows.
QStringList nifs(const common::Coleccion& filas);

class PresentacionFalsa : public submission::iPresentacion {
public:
    QStringList errores;          // findings to give back
    bool resultado = true;        // of booRealizarPresentacion
    bool recargar = false;        // reload flag it sets
    std::function<void(submission::clsGesPresentacion&)> durante;  // run inside the presentation

    QList<QStringList> validadas;  // NIFs per call
    QStringList modos;
    int presentaciones = 0;
    int cambiosFP = 0;

    bool booValidarSeleccion(common::Coleccion& sel, QString& modo, QStringList& errs) override {
        validadas << nifs(sel);
        modos << modo;
        errs << errores;
        return errores.isEmpty();
    }
    bool booRealizarPresentacion(common::Coleccion&, QString&, bool& rec, submission::clsGesPresentacion& g) override {
        ++presentaciones;
        rec = recargar;
        if (durante) durante(g);
        return resultado;
    }
    bool booModificarFormaPago(submission::clsGesPresentacion&, common::ColeccionPtr) override {
        ++cambiosFP;
        return true;
    }
};

} // namespace pruebas
