#pragma once
// One declaration of the presentation: its declarant, its recipient group
// and the records it keeps. The temporary files, the totals check and the
// declaration findings come with the record objects; what the read loop and
// the end of the presentation need of it is here.

#include "form180/clsDeclarante.h"
#include "form180/clsGrupoPerceptor.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace kwp180 {

class clsPresentacion;

class clsDeclaracion {
public:
    explicit clsDeclaracion(clsPresentacion* p_objPresentacion);

    clsPresentacion* objPresentacion;
    std::unique_ptr<clsDeclarante> objDeclarante;
    std::unique_ptr<clsGrupoPerceptor> objGrupoPerceptor;
    int32_t lngNumeroDeclaracion = 0;

    // The declaration's reference (field REFERENCIA_DECL of the declarant's
    // additional record), trimmed; empty before that record.
    QString strReferencia() const;
    bool booGuardarRegistro(const QString& p_strRegistro, const QString& p_strTipo);
    // The declaration's own check once its last record is read.
    bool booValidarDeclaracion();
    const QStringList& colRegistros() const { return m_colRegistros; }

    // Breaks the back-references; safe to call twice.
    void Terminar();

private:
    QStringList m_colRegistros;
};

} // namespace kwp180
