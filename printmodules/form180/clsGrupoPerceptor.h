#pragma once
// The recipients of one declaration: counts and sums of the recipient
// records "2". The rule sequence, the recipient findings and the totals
// come with the record objects; what the read loop needs of it is here.

#include <QString>
#include <cstdint>

namespace kwp180 {

class clsDeclaracion;

class clsGrupoPerceptor {
public:
    clsDeclaracion* objDeclaracion = nullptr;

    // Checks one recipient record; false when a content check failed.
    bool booValidar(const QString& p_strRegistro);
    int32_t lngNumPerceptores() const { return m_lngNumPerceptores; }

    void Terminar() { objDeclaracion = nullptr; }

private:
    int32_t m_lngNumPerceptores = 0;
};

} // namespace kwp180
