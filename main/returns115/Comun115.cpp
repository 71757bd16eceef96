/*
 * Runs screen steps with their failures shown or ignored, and answers questions about periods from
 * four shared code lists. CODIGOS and PERIODOS run in parallel: the same position in both means
 * the same period, so reordering one alone would pair codes with wrong descriptions. INI_PER and
 * FIN_PER are searched by their CODIGO field instead, and their positions need not agree with the
 * others. Positions start at 1, which leaves 0 free for "not found".
 */
#include "returns115/Comun115.h"

#include "shell/Contexto.h"

#include "common/RunTimeError.h"
#include "platform/UiService.h"

namespace returns115 {

using common::Coleccion;
using common::ColeccionPtr;

bool booPaso(const QString& p_strTitulo, const std::function<void()>& p_Paso)
{
    try {
        p_Paso();
        return true;
    } catch (...) {
        // std::current_exception only yields the failure while the handler is running, so the text
        // has to be taken here.
        platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information, p_strTitulo);
        return false;
    }
}

void Callado(const std::function<void()>& p_Paso)
{
    try {
        p_Paso();
    } catch (...) {
    }
}

ColeccionPtr ptrLista(shell::Contexto& ctx, const QString& p_strNombre)
{
    const QVariant* v = ctx.colListas ? ctx.colListas->find(p_strNombre) : nullptr;
    const ColeccionPtr lista = v ? v->value<ColeccionPtr>() : ColeccionPtr();
    // Callers use the result without a null test; a missing list must therefore end here and not
    // as a null pointer.
    if (!lista) throw common::RunTimeError(common::rterr::ElementNotFound);
    return lista;
}

QString strTextoLista(const Coleccion& p_Lista, int p_intPosicion, const QString& p_strCampo)
{
    const QVariant* v = p_Lista.findAt(p_intPosicion);
    const ColeccionPtr item = v ? v->value<ColeccionPtr>() : ColeccionPtr();
    const QVariant* t = item ? item->find(p_strCampo) : nullptr;
    return t ? t->toString() : QString();
}

namespace {

QString campoIdioma(const QString& p_strIdioma)
{
    // Only "C" selects DES_CAS; any other language text, an empty one included, gives DES_EUS.
    return p_strIdioma == QLatin1String("C") ? QStringLiteral("DES_CAS") : QStringLiteral("DES_EUS");
}

// Position of the code's item in a list keyed by period code (INI_PER,
// FIN_PER): its CODIGO compared exactly.
int posicionCodigo(const Coleccion& p_Lista, const QString& p_strCodigo)
{
    for (int i = 1; i <= p_Lista.count(); ++i)
        if (strTextoLista(p_Lista, i, QStringLiteral("CODIGO")) == p_strCodigo) return i;
    return 0;
}

} // namespace

QString strDescripcionPeriodo(shell::Contexto& ctx, const QString& p_strPeriodo, const QString& p_strIdioma)
{
    const ColeccionPtr codigos = ptrLista(ctx, QStringLiteral("CODIGOS"));
    const ColeccionPtr periodos = ptrLista(ctx, QStringLiteral("PERIODOS"));
    const QString buscado = p_strPeriodo.trimmed();
    // In CODIGOS the code itself is held in DES_CAS, whatever the language. Blanks around either
    // side are ignored, and a PERIODOS list shorter than the position found gives an empty text.
    for (int i = 1; i <= codigos->count(); ++i)
        if (strTextoLista(*codigos, i, QStringLiteral("DES_CAS")).trimmed() == buscado)
            return strTextoLista(*periodos, i, campoIdioma(p_strIdioma));
    return QString();
}

QString strCodigoPeriodo(shell::Contexto& ctx, const QString& p_strDescripcion, const QString& p_strIdioma)
{
    const ColeccionPtr codigos = ptrLista(ctx, QStringLiteral("CODIGOS"));
    const ColeccionPtr periodos = ptrLista(ctx, QStringLiteral("PERIODOS"));
    const QString buscado = p_strDescripcion.trimmed();
    // Without this an empty description would match the first period whose own description is
    // blank and return its code.
    if (buscado.isEmpty()) return QString();
    for (int i = 1; i <= periodos->count(); ++i)
        if (strTextoLista(*periodos, i, campoIdioma(p_strIdioma)).trimmed() == buscado)
            return strTextoLista(*codigos, i, QStringLiteral("DES_CAS"));
    return QString();
}

void FechasPeriodo(shell::Contexto& ctx, const QString& p_strPeriodo, int32_t p_lngEjercicio, QString& p_strInicio,
                   QString& p_strFin)
{
    // Both results are emptied before the lists are fetched, so a missing list leaves no dates of
    // an earlier call behind.
    p_strInicio.clear();
    p_strFin.clear();
    const ColeccionPtr ini = ptrLista(ctx, QStringLiteral("INI_PER"));
    const ColeccionPtr fin = ptrLista(ctx, QStringLiteral("FIN_PER"));
    const QString ejercicio = QString::number(p_lngEjercicio);
    // Position 0 counts as false and skips the date. With DES_EUS "4" and exercise 2016 the start
    // is "1/4/2016"; the end takes its day from DES_CAS, so "30" and "6" give "30/6/2016".
    if (const int i = posicionCodigo(*ini, p_strPeriodo))
        p_strInicio = QStringLiteral("1/") + strTextoLista(*ini, i, QStringLiteral("DES_EUS")) + QLatin1Char('/')
                      + ejercicio;
    if (const int i = posicionCodigo(*fin, p_strPeriodo))
        p_strFin = strTextoLista(*fin, i, QStringLiteral("DES_CAS")) + QLatin1Char('/')
                   + strTextoLista(*fin, i, QStringLiteral("DES_EUS")) + QLatin1Char('/') + ejercicio;
}

int intPeriodoDelMes(shell::Contexto& ctx, int p_intMes)
{
    const ColeccionPtr codigos = ptrLista(ctx, QStringLiteral("CODIGOS"));
    const ColeccionPtr ini = ptrLista(ctx, QStringLiteral("INI_PER"));
    const ColeccionPtr fin = ptrLista(ctx, QStringLiteral("FIN_PER"));
    for (int i = 1; i <= codigos->count(); ++i) {
        const QString codigo = strTextoLista(*codigos, i, QStringLiteral("DES_CAS"));
        const int a = posicionCodigo(*ini, codigo);
        const int b = posicionCodigo(*fin, codigo);
        // A period needs both a first and a last month; one absent from either list is passed
        // over.
        if (!a || !b) continue;
        bool okA = false, okB = false;
        const int desde = strTextoLista(*ini, a, QStringLiteral("DES_EUS")).trimmed().toInt(&okA);
        const int hasta = strTextoLista(*fin, b, QStringLiteral("DES_EUS")).trimmed().toInt(&okB);
        // For month 5, a period from 4 to 6 matches since 4 <= 5 <= 6. Where periods overlap, the
        // earlier one in CODIGOS wins. Month texts that are not numbers never match.
        if (okA && okB && desde <= p_intMes && p_intMes <= hasta) return i;
    }
    return 0;
}

} // namespace returns115
