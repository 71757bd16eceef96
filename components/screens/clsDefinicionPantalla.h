#pragma once
// The captions of one screen in both languages: one caption row per row of
// the caption table (PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS,
// TIPOCONTROL), variables already replaced.

#include "common/clsGestorVariables.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace screens {

class clsDefinicionPantalla {
public:
    QString strPantalla;
    QList<QStringList> Controles;

    // Copies a row as read into p_colDefinicionModificada with its two
    // captions passed through the variables.
    bool booObtenerDefinicionModificada(const QStringList& p_colDefinicion, QStringList& p_colDefinicionModificada,
                                        const common::clsGestorVariables& p_objGestorVariables) const;
    QString strKey() const { return strPantalla; }
    // Captions the window's controls in the language ("E" Basque, anything
    // else Spanish), after centring it on the screen when asked.
    bool booInicializarPantalla(QWidget* p_Form, const QString& p_strIdioma, bool p_booCentrar);
};

} // namespace screens
