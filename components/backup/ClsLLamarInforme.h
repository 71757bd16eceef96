#pragma once
// The backup content report as the restore calls it: given the paths, the
// language and the summaries to show, it shows the report window and
// waits for it; booAceptar tells whether the user accepted the restore.

#include "backup/iInformeContenido.h"
#include "common/KeyedCollection.h"

#include <QString>

namespace backup {

class ClsLLamarInforme {
public:
    QString strIdioma;
    bool booAceptar = false;
    QString strBDE;  // the backup's database, expanded
    QString strBDL;  // the definitions database with the report's columns
    QString strConfiguracion;  // the INI file that keeps the list's layout
    QString strTituloListaElementos;
    QString strTituloNumElementos;
    QString strRutaCs;
    // The empty user database, whose views are the summaries' statements.
    QString strBDPlantilla;

    // Registers a summary ("RESUMEN_DECLARANTES", "RESUMEN_PRESENTADOR");
    // a name registered before is refused with a box.
    bool booAgregarConsultas(const QString& p_strNombreConsultas);
    // Shows the report and returns when it has closed.
    void MostrarFormularioInforme();

private:
    common::Coleccion m_colConsultas;
};

// The restore's content report: the window above.
class InformeCopia : public iInformeContenido {
public:
    bool booAceptar(const DatosInforme& p_datos) override;
};

} // namespace backup
