#pragma once
// The declarant of one declaration: its records "1" and "8" and the values
// they carry (object DECLARANTE). The ceilings, statistics mark and
// declarant findings come with the record objects; what the read loop
// needs of it is here.

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>

namespace kwp180 {

class clsPresentacion;

class clsDeclarante {
public:
    explicit clsDeclarante(clsPresentacion* p_objPresentacion) : m_objPresentacion(p_objPresentacion) {}

    common::Coleccion colValores;
    // The records read ("1", then "8").
    QStringList colRegistros;
    // The additional record "8" was loaded.
    bool booAdicionalCargado() const { return m_booAdicionalCargado; }

    bool booCargarRegistro(const QString& p_strRegistro, const QString& p_strTipo, bool& p_booDeclaracionValida);
    bool booValidar();

    void Terminar() { m_objPresentacion = nullptr; }

private:
    clsPresentacion* m_objPresentacion;
    bool m_booAdicionalCargado = false;
};

} // namespace kwp180
