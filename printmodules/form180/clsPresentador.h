#pragma once
// The presenter of a presentation: its records "0" and "6" and the values
// they carry (object PRESENTADOR). The order check, the stamps and the
// presenter findings come with the record objects; what the read loop
// needs of it is here.

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>

namespace kwp180 {

class clsPresentacion;

class clsPresentador {
public:
    explicit clsPresentador(clsPresentacion* p_objPresentacion) : m_objPresentacion(p_objPresentacion) {}

    // The presenter's objects, keyed by object name.
    common::Coleccion colValores;
    // The records read, in file order.
    QStringList colRegistros;

    // Keeps the record and moves its values into the presenter's objects;
    // false refuses the record. A failed content check clears
    // p_booDeclaracionValida.
    bool booCargarRegistro(const QString& p_strRegistro, const QString& p_strTipo, bool& p_booDeclaracionValida);
    // The presenter's own check once its records are read; may refuse the
    // record that completed it (p_booRechazado).
    bool booValidar(bool& p_booRechazado);

    void Terminar() { m_objPresentacion = nullptr; }

private:
    clsPresentacion* m_objPresentacion;
};

} // namespace kwp180
