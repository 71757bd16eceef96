/*
 * Fits the rectification letter to the common letter class. The constructor hands clsEscrito the
 * names this letter uses, and showing, checking and completing it for print are thin calls into
 * the shared methods. The Tratar override leads to ObtenerValoresCalculados.
 */
#include "attacheddocs/clsRectificacion.h"

#include "common/RunTimeError.h"

namespace anexos {

// The texts are told apart by position alone, so two swapped ones still compile. The NIF
// properties are also named in clsValidaciones::propiedades and have to agree with it.
clsRectificacion::clsRectificacion()
    : clsEscrito({QStringLiteral("RECTIFICACION"),
                  QStringLiteral("REC"),
                  QStringLiteral("DA_RECTIFICACION"),
                  QStringLiteral("RECT_SECUENCIA"),
                  QStringLiteral("RECT_CON_NIF"),
                  QStringLiteral("RECT_REP_NIF"),
                  {QStringLiteral("CABECERA_RECTIFICACION"), QStringLiteral("ESCRITO_RECTIFICACION"),
                   QStringLiteral("REC_ALEGACION"), QStringLiteral("REC_DOCUMENTACION"),
                   QStringLiteral("PERSONA_CONTRIBUYENTE_REC"), QStringLiteral("PERSONA_REPRESENTANTE_REC")},
                  QStringLiteral("Mostrar Rectificación"),
                  QStringLiteral("Nueva Rectificación"),
                  QStringLiteral("MEM->BAS"),
                  QStringLiteral("(Rectificación) BAS->MEM")})
{
}

void clsRectificacion::MostrarRectificacion(const QString& p_strIdioma, const QString& p_strModelo, bool p_booPruebas)
{
    MostrarEscrito(p_strIdioma, p_strModelo, p_booPruebas);
}

bool clsRectificacion::booValidar(common::Coleccion& p_colDatos, const QString& p_strIdioma, QString& p_strCampo,
                                  const QString& p_strForm)
{
    return booValidarEscrito(p_colDatos, p_strIdioma, p_strCampo, p_strForm,
                             {QStringLiteral("VALIDAR Rectificación"), 4, QStringLiteral("F_CAB_REC"),
                              QStringLiteral("F_REC_PERSONAS"), QStringLiteral("RECT_EJERCICIO"),
                              QStringLiteral("RECT_PERIODO"), false});
}

void clsRectificacion::ObtenerValoresCalculados(common::Coleccion& p_colDatos, const QString& p_strIdioma)
{
    common::StepTrap(QStringLiteral("Obtener valores calculados")).step([&] {
        // A value of another type comes out of value() as a null pointer, so the throw ends the
        // step before it is dereferenced. The descriptions are written through the pointer, into
        // the record that p_colDatos holds.
        const common::ColeccionPtr r = p_colDatos.item(QStringLiteral("RECTIFICACION")).value<common::ColeccionPtr>();
        if (!r) throw common::RunTimeError(91);
        CompletarDescripciones(*r, p_strIdioma, QStringLiteral("RECT_"), true);
    });
}

} // namespace anexos
