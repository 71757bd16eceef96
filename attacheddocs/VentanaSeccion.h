#pragma once
// A window in which the user writes one part of a letter (its header, its
// persons, the appeal's suspension request). cmd(1) closes it; cmd(0)
// reads the window into the letter's data, checks the part for this window
// (a finding is shown and the focus goes to the field it names) and stores
// it; once stored the window closes and booAceptar answers true.

#include "attacheddocs/VentanaAnexo.h"

#include "common/KeyedCollection.h"

#include <QString>

namespace anexos {

class clsEscrito;

class VentanaSeccion : public VentanaAnexo {
    Q_OBJECT
public:
    // p_strTituloClick: the title of the boxes of cmd_Click's errors.
    explicit VentanaSeccion(const QString& p_strTituloClick, QWidget* parent = nullptr);

    bool booAceptar = false;
    void cmd_Click(int p_intIndice) override;

protected:
    // The window's fields into p_colDatos, whose record of the letter's
    // object is p_Registro; false stops the accepting.
    virtual bool booLeerPantalla(common::Coleccion& p_colDatos, common::ColeccionPtr& p_Registro) = 0;
    // Stores the part; true when stored.
    virtual bool booGuardar(common::Coleccion& p_colDatos, const common::Coleccion& p_Registro) = 0;

    clsEscrito* m_objEscrito = nullptr;
    QString m_strIdioma = QStringLiteral("C");
    QString m_strNombre;  // the screen's name
    QString m_strObjeto;  // the letter's object
    bool m_booAlta = true;

private:
    QString m_strTituloClick;
};

} // namespace anexos
