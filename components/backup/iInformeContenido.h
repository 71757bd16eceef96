#pragma once
// The content report that a restore shows before it replaces the user's
// data: what it is given, and the user's answer.

#include <QString>
#include <QStringList>

namespace backup {

struct DatosInforme {
    QString strBDL;            // the program's read database
    QString strConfiguracion;  // the program's INI file
    QString strRutaCs;         // the backup file
    QString strIdioma;
    QString strBDE;            // the backup's database, expanded
    QStringList colConsultas;  // the summaries to show, in order
    QString strTituloListaElementos;
    QString strTituloNumElementos;
    QString strBDPlantilla;    // the empty user database, whose views are the summaries
};

class iInformeContenido {
public:
    virtual ~iInformeContenido() = default;
    // Shows what the backup holds and waits for the user; true when the
    // restore may go on.
    virtual bool booAceptar(const DatosInforme& p_datos) = 0;
};

} // namespace backup
