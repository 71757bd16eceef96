#pragma once
// The unit copy of a presentation: puts the unit data file into the folder
// that stands for the removable unit, under a name made from the name code
// ("RTTRV2015" gives "RTTRV2015.TXT"). The file is written under a
// temporary name in that folder and renamed when complete, then read back
// and compared with the source; a copy that does not read back equal is
// removed and counts as failed. Each failure is a serious record in the
// error file that says why.
//
// An empty unit name lets the person at the screen choose the folder; a
// chooser that is cancelled leaves the copy not carried out (the step is
// then cancelled). With nobody at the screen an empty unit is a failure.

#include <QString>
#include <QStringList>

namespace printservices {
class clsGestorMensajes;
class clsGestorProgreso;
class ClsGestorErrores;
} // namespace printservices

namespace kwp180 {

class clsCopiaUnidad {
public:
    printservices::clsGestorMensajes* objGestorMensajes = nullptr;
    printservices::clsGestorProgreso* objGestorProgreso = nullptr;
    printservices::ClsGestorErrores* objGestorErrores = nullptr;
    QString strFicheroDatos;
    QString strCodigoNombre;
    QString strIdioma;

    // False only when the person cancelled the choice of the folder.
    bool booCompletado() const { return m_booCompletado; }
    // The path written on the unit by the last successful copy.
    QString strFicheroUnidad() const { return m_strFicheroUnidad; }

    // Copies the data file into the folder p_strUnidad; true when the copy
    // is on the unit and reads back equal. The list and the flag are not
    // used.
    bool booCopiar(const QString& p_strUnidad, QStringList* p_colLista, bool& p_booFlag);

private:
    bool Fallo(const QString& p_strDetalle);
    QString strTexto(const QString& p_strCastellano, const QString& p_strEuskera) const;

    bool m_booCompletado = false;
    QString m_strFicheroUnidad;
};

} // namespace kwp180
