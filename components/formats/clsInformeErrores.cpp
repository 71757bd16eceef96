/*
 * Collects the findings on one record while building a corrected copy beside the record as
 * received. Inicializar has to run before a record's first note, because corrections accumulate in
 * that copy and notes of an earlier record would otherwise remain. The count and the notices are
 * both derived from the stored notes, through the flag AgregarNota sets once a default has been
 * written.
 */
#include "clsInformeErrores.h"

#include "ClsCampo.h"
#include "ModUtilidades.h"

namespace formats {

void clsInformeErrores::Inicializar(const QString& p_strFormato, const QString& p_strRegistro)
{
    strFormato = p_strFormato;
    strRegistro = p_strRegistro;
    strRegistroCorregido = p_strRegistro;
    colNotas.clear();
}

void clsInformeErrores::AgregarNota(const ClsCampo& p_objCampo, int32_t p_lngFila, const QString& p_strValor,
                                    int32_t p_lngError, const QString& p_strDesCas, const QString& p_strDesEus)
{
    auto nota = std::make_shared<clsInformeNota>();
    try {
        nota->strCampo = p_objCampo.strNombreCampo();
        nota->strDescripcionCampo = p_objCampo.strCampoDescripcion();
        nota->lngContador = p_objCampo.lngContador();
        nota->lngFila = p_lngFila;
        nota->strValor = p_strValor;
        nota->lngError = p_lngError;
        nota->strDesCas = util::recortar(p_strDesCas);
        nota->strDesEus = util::recortar(p_strDesEus);
        // An amount that holds something other than blanks is not guessed at.
        const bool importeConContenido = p_objCampo.booEsImporte() && !util::recortar(p_strValor).isEmpty();
        // With kind 2, an amount holding "12A4" keeps its text and its note stays uncorrected,
        // while a blank amount takes the default.
        if (p_lngError != 1 && !importeConContenido) {
            // The field formats the default itself: formatting its file form
            // a second time would refuse the marker types' defaults.
            QString mensaje;
            // The row is narrowed to 16 bits, so it must not exceed 32767.
            p_objCampo.BooAsignarValor(strRegistroCorregido, p_objCampo.strValorPorDefecto(), int16_t(p_lngFila), true,
                                       mensaje);
            nota->strValorCorregido = p_objCampo.strValorFichero_ValDefect();
            nota->booCorregido = true;
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Agregar Nota"));
    }
    // Outside the try, so a note is kept even when filling it failed partway; its remaining
    // members then keep their initial values.
    colNotas.add(nota);
}

int32_t clsInformeErrores::lngCorregidos() const
{
    int32_t corregidos = 0;
    for (const auto& e : colNotas)
        if (e.value->booCorregido) ++corregidos;
    return corregidos;
}

void clsInformeErrores::InformeModificaciones(common::Coleccion& p_colAvisos) const
{
    for (const auto& e : colNotas) {
        const clsInformeNota& nota = *e.value;
        // Corrected notes with counter 0 still count in lngCorregidos: three corrections, one of
        // them with counter 0, give 3 there but two notices here.
        if (!nota.booCorregido || nota.lngContador == 0) continue;
        common::ColeccionPtr aviso = common::newColeccion();
        aviso->add("Contenido no numérico, se asume '" + nota.strValorCorregido + "'.",
                   QStringLiteral("ERROR_DESCRIPCION"));
        aviso->add(nota.strDescripcionCampo, QStringLiteral("CAMPO_DESCRIPCION"));
        aviso->add(nota.strValor, QStringLiteral("CAMPO_VALOR"));
        p_colAvisos.add(QVariant::fromValue(aviso));
    }
}

} // namespace formats
