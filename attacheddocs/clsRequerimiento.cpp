/*
 * Fits the reply to a requirement to the common letter class: the constructor gives clsEscrito
 * this letter's names, and the other methods pass its windows, properties and prefix on to the
 * shared checking and description code.
 */
#include "attacheddocs/clsRequerimiento.h"

#include "common/RunTimeError.h"

namespace anexos {

// The object is called CONTESTACION, unlike the class. Tratar asks for the record under that name
// and clsValidaciones::propiedades knows the letter by it, so the three have to change together.
clsRequerimiento::clsRequerimiento()
    : clsEscrito({QStringLiteral("CONTESTACION"),
                  QStringLiteral("REQ"),
                  QStringLiteral("DA_REQUERIMIENTO"),
                  QStringLiteral("CONT_SECUENCIA"),
                  QStringLiteral("CONT_CON_NIF"),
                  QStringLiteral("CONT_REP_NIF"),
                  {QStringLiteral("CABECERA_REQUERIMIENTO"), QStringLiteral("CONTESTACION_REQUERIMIENTO"),
                   QStringLiteral("REQ_ALEGACION"), QStringLiteral("REQ_DOCUMENTACION"),
                   QStringLiteral("PERSONA_CONTRIBUYENTE_REQ"), QStringLiteral("PERSONA_REPRESENTANTE_REQ")},
                  QStringLiteral("Mostrar Requerimiento"),
                  QStringLiteral("Nuevo Requerimiento"),
                  QStringLiteral("MEM->BAS"),
                  QStringLiteral("(Requerimiento) BAS->MEM")})
{
}

void clsRequerimiento::MostrarRequerimiento(const QString& p_strIdioma, const QString& p_strModelo, bool p_booPruebas)
{
    MostrarEscrito(p_strIdioma, p_strModelo, p_booPruebas);
}

bool clsRequerimiento::booValidar(common::Coleccion& p_colDatos, const QString& p_strIdioma, QString& p_strCampo,
                                  const QString& p_strForm)
{
    return booValidarEscrito(p_colDatos, p_strIdioma, p_strCampo, p_strForm,
                             {QStringLiteral("VALIDAR Requerimiento"), 3, QStringLiteral("F_CAB_REQ"),
                              QStringLiteral("F_REQ_PERSONAS"), QStringLiteral("CONT_EJERCICIO"),
                              QStringLiteral("CONT_PERIODO"), false});
}

void clsRequerimiento::Tratar(common::Coleccion& p_colDatos, const QString& p_strIdioma)
{
    common::StepTrap(QStringLiteral("Tratar")).step([&] {
        const common::ColeccionPtr r = p_colDatos.item(QStringLiteral("CONTESTACION")).value<common::ColeccionPtr>();
        if (!r) throw common::RunTimeError(91);
        // The last argument is true because this letter asks for the organ's name in every case,
        // with no rule by model as clsRecurso has.
        CompletarDescripciones(*r, p_strIdioma, QStringLiteral("CONT_"), true);
    });
}

} // namespace anexos
