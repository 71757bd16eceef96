/*
 * Fits the appeal letter to clsEscrito and prepares its record for printing. Tratar rewrites the
 * record in place: first the stored marks, then the decision on the organ's name, which reads one
 * of the marks already rewritten, and last the texts that CompletarDescripciones fills in.
 */
#include "attacheddocs/clsRecurso.h"

#include "attacheddocs/PRINCIPAL.h"
#include "attacheddocs/clsGestorPeriodos.h"

#include "common/RunTimeError.h"
#include "objects/clsgestorObjetos.h"

namespace anexos {

using common::Coleccion;
using common::StepTrap;

clsRecurso::clsRecurso()
    : clsEscrito({QStringLiteral("RECURSO"),
                  QStringLiteral("REP"),
                  QStringLiteral("DA_RECURSO"),
                  QStringLiteral("RECU_SECUENCIA"),
                  QStringLiteral("RECU_REC_NIF"),
                  QStringLiteral("RECU_REP_NIF"),
                  {QStringLiteral("RECURSO_REPOSICION"), QStringLiteral("RECURSO_IDENTIFICACION"),
                   QStringLiteral("RECURSO_SOLICITUD"), QStringLiteral("RECURSO_ALEGACION"),
                   QStringLiteral("RECURSO_DOCUMENTACION"), QStringLiteral("PERSONA_RECURRENTE_RECURSO"),
                   QStringLiteral("PERSONA_REPRESENTANTE_RECURSO")},
                  QStringLiteral("Mostrar Recurso"),
                  QStringLiteral("Nuevo Recurso"),
                  QStringLiteral("(Recurso)MEM->BAS"),
                  QStringLiteral("(Recurso) BAS->MEM")})
{
}

void clsRecurso::MostrarRecurso(const QString& p_strIdioma, const QString& p_strModelo, bool p_booPruebas)
{
    // Kept before MostrarEscrito runs, so that strModelo() already answers while the letter is
    // being shown.
    m_strModelo = p_strModelo;
    MostrarEscrito(p_strIdioma, p_strModelo, p_booPruebas);
}

bool clsRecurso::booValidar(Coleccion& p_colDatos, const QString& p_strIdioma, QString& p_strCampo,
                            const QString& p_strForm)
{
    return booValidarEscrito(p_colDatos, p_strIdioma, p_strCampo, p_strForm,
                             {QStringLiteral("VALIDAR Recurso"), 2, QStringLiteral("F_IDENTIFICACION"),
                              QStringLiteral("F_RECU_PERSONAS"), QStringLiteral("RECU_EJERCICIO"),
                              QStringLiteral("RECU_PERIODO"), true});
}

// An S in either case, with or without blanks around it, becomes X, and anything else an empty
// text. A second run on the same record would clear the marks, since X is not S.
void clsRecurso::BooleanToCheck(Coleccion& p_colRegistro, const QString& p_strPropiedad)
{
    // Each mark has a trap of its own, so one that fails does not keep the rest from being
    // converted.
    StepTrap(QStringLiteral("BooleanToCheck")).step([&] {
        objects::clsgestorObjetos& obj = PRINCIPAL::objGestorObjetos();
        QString valor;
        obj.RecuperarValor(QStringLiteral("RECURSO"), p_strPropiedad, valor, p_colRegistro);
        obj.AsignarValor(QStringLiteral("RECURSO"), p_strPropiedad,
                         common::trimBlanks(valor).toUpper() == QLatin1String("S") ? QStringLiteral("X") : QString(),
                         p_colRegistro);
    });
}

void clsRecurso::Tratar(Coleccion& p_colDatos, const QString& p_strIdioma)
{
    StepTrap trap(QStringLiteral("Tratar"));
    common::ColeccionPtr r;
    if (!trap.step([&] {
            r = p_colDatos.item(QStringLiteral("RECURSO")).value<common::ColeccionPtr>();
            if (!r) throw common::RunTimeError(91);
        }))
        return;
    for (const char* marca : {"RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS", "RECU_VALORACION",
                              "RECU_COMPENSA", "RECU_SANCION", "RECU_OTROS", "RECU_DEPOSITO", "RECU_AVAL",
                              "RECU_FIANZA", "RECU_SEGURO"})
        BooleanToCheck(*r, QString::fromLatin1(marca));
    // The organ rule looks at the letter's own model, not at the host's.
    bool organo = true;
    // organo starts as true and stays so if this step fails; the descriptions are then completed
    // with the organ's name included.
    trap.step([&] {
        objects::clsgestorObjetos& obj = PRINCIPAL::objGestorObjetos();
        QString modelo, liquidacion, nombre;
        obj.RecuperarValor(QStringLiteral("RECURSO"), QStringLiteral("RECU_MODELO"), modelo, *r);
        obj.RecuperarValor(QStringLiteral("RECURSO"), QStringLiteral("RECU_LIQ_ING_DEV"), liquidacion, *r);
        obj.RecuperarValor(QStringLiteral("RECURSO"), QStringLiteral("RECU_ORGANO"), nombre, *r);
        modelo = common::trimBlanks(modelo);
        const bool reglaOrgano = modelo == QLatin1String("200") || modelo == QLatin1String("220")
                                 || modelo == QLatin1String("208");
        // The mark is compared with X because the loop above has turned it from S. Model 200 with
        // the mark set gets the organ's name, model 200 without it does not, and model 115 gets it
        // either way, in each case only if RECU_ORGANO holds something.
        organo = !nombre.isEmpty() && !(reglaOrgano && liquidacion != QLatin1String("X"));
    });
    CompletarDescripciones(*r, p_strIdioma, QStringLiteral("RECU_"), organo);
}

} // namespace anexos
