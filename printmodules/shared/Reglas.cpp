/*
 * Small content checks shared by the form modules, none of which keeps state between calls.
 * booFechaFirmaValida builds its date text with strConCeros and leaves the calendar check to the
 * date validator. booRecorrerObligatorios asks the object manager about each property and reports
 * the missing ones through the caller's function, so it does not decide how a finding is written.
 */
#include "shared/Reglas.h"

#include "form180rules/clsValidaciones180.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "objects/clsgestorObjetos.h"
#include "validation/clsValFecha.h"

namespace pmshared::Reglas {

int32_t lngNumeroPalabras(const QString& strTexto)
{
    int32_t palabras = 0;
    bool dentro = false;
    for (const QChar c : strTexto) {
        const bool separador = c == u' ' || c == u',';
        // A word is counted where it begins, so separators in a row count once: "GARCIA, ANA"
        // gives 2, and an empty text or one of separators alone gives 0.
        if (!separador && !dentro) ++palabras;
        dentro = !separador;
    }
    return palabras;
}

QString strConCeros(const QString& strTexto, int n)
{
    const QString t = common::trimBlanks(strTexto);
    if (t.isEmpty()) return strTexto;
    for (const QChar c : t)
        if (!c.isDigit()) return strTexto;
    // Padding never shortens: with n = 2, " 7 " becomes "07" and "123" stays "123".
    return t.rightJustified(n, u'0');
}

bool booFechaFirmaValida(const QString& strDia, const QString& strMes, const QString& strAnyo)
{
    const int32_t lngMes = form180rules::clsValidaciones180::lngMesFirma(strMes);
    // A month that is not recognised ends the check before any date text is built.
    if (lngMes <= 0) return false;
    validation::clsValFecha fecha;
    fecha.Formato(validation::tipffDDMMAAAA);
    // The text must follow the order day, month, year set just above: "5", month 3 and "2024" give
    // "05032024". A day or year that is not all digits goes in unchanged, and the validator judges
    // it.
    fecha.strValor(strConCeros(strDia, 2) + QStringLiteral("%1").arg(lngMes, 2, 10, QLatin1Char('0'))
                   + strConCeros(strAnyo, 4));
    return fecha.booVal_Correcto();
}

bool booRecorrerObligatorios(const objects::clsgestorObjetos& objGestorObjetos, const common::Coleccion& colObjeto,
                             const QString& strObjeto, const QString& strIdioma, const QString& strTitulo,
                             const std::function<void(const QString& strDescripcion)>& fnFalta)
{
    common::StepTrap trap(strTitulo);
    bool correcto = true;
    common::Coleccion propiedades;
    // If the list cannot be obtained the trap remembers it, so the result is false even though the
    // loop may have nothing to walk.
    trap.step([&] { objGestorObjetos.ObtenerListaPropiedades(strObjeto, propiedades); });
    for (const auto& e : propiedades) {
        trap.step([&] {
            const QString propiedad = e.value.toString();
            if (!objGestorObjetos.booErrorDatoObligatorio(strObjeto, propiedad, colObjeto)) return;
            // Set before the callback runs, so the property counts as missing even if reporting it
            // fails.
            correcto = false;
            fnFalta(objGestorObjetos.strDescripcion(strObjeto, propiedad, strIdioma));
        });
    }
    return correcto && !trap.failed();
}

} // namespace pmshared::Reglas
