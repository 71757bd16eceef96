/*
 * Sorts the rows inside the collection itself, with positions counted from 1. Ordenar first stores
 * the criteria in the members, because booPrecede reads them at each comparison. Criba then builds
 * a heap whose root is the row that goes last, and each pass swaps that root to the end of the
 * shrinking heap.
 */
#include "backup/clsOrdenacion.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"

namespace backup {

namespace {

QString titulo(const char* metodo)
{
    return QString::fromUtf8("Método de ordenación del montículo:") + QLatin1String(metodo);
}

// A row that holds no record, or lacks the column, raises an error instead of comparing as empty
// text.
QString valor(const QVariant& fila, int16_t columna)
{
    const auto registro = fila.value<common::ColeccionPtr>();
    const QVariant* v = registro ? registro->findAt(columna) : nullptr;
    if (!v) throw common::RunTimeError(common::rterr::SubscriptOutOfRange);
    return v->toString();
}

} // namespace

bool clsOrdenacion::booPrecede(const QVariant& p_a, const QVariant& p_b) const
{
    const QString a = valor(p_a, m_intColumna);
    const QString b = valor(p_b, m_intColumna);
    int comparacion = 0;
    if (m_booImporte) {
        // Val takes only the point as decimal sign, so "12,5" is read as "12.5".
        const double x = common::Val(QString(a).replace(QLatin1Char(','), QLatin1Char('.')));
        const double y = common::Val(QString(b).replace(QLatin1Char(','), QLatin1Char('.')));
        comparacion = x < y ? -1 : (x > y ? 1 : 0);
    } else {
        comparacion = a.compare(b, Qt::CaseSensitive);
    }
    // Equal values give false in both directions.
    return m_booDescendente ? comparacion > 0 : comparacion < 0;
}

// The row comes by value because Criba passes an element of this same collection, which the
// removal would take away.
void clsOrdenacion::SustituirElemento(common::Coleccion& p_Col, int32_t p_lngPosicion, QVariant p_Fila)
{
    common::StepTrap trap(titulo("SustituirElemento"));
    trap.step([&] {
        // Asked before the removal changes the count: replacing row 3 of 3 leaves no third row to
        // insert before, so it is appended.
        const bool ultima = p_lngPosicion == p_Col.count();
        if (!p_Col.remove(p_lngPosicion)) throw common::RunTimeError(common::rterr::SubscriptOutOfRange);
        if (ultima) p_Col.add(p_Fila);
        else p_Col.addBefore(p_Fila, QString(), p_lngPosicion);
    });
}

void clsOrdenacion::IntercambiarElementos(common::Coleccion& p_Col, int32_t p_i, int32_t p_j)
{
    common::StepTrap trap(titulo("IntercambiarElementos"));
    trap.step([&] {
        if (p_i == p_j) return;
        const QVariant* a = p_Col.findAt(p_i);
        const QVariant* b = p_Col.findAt(p_j);
        if (!a || !b) throw common::RunTimeError(common::rterr::SubscriptOutOfRange);
        const QVariant filaA = *a, filaB = *b;
        SustituirElemento(p_Col, p_i, filaB);
        SustituirElemento(p_Col, p_j, filaA);
    });
}

// Sinks row p_L until no child goes after it; the children of i are 2i and 2i + 1, up to p_R.
void clsOrdenacion::Criba(common::Coleccion& p_Col, int32_t p_L, int32_t p_R)
{
    common::StepTrap trap(titulo("Criba"));
    trap.step([&] {
        int32_t i = p_L;
        int32_t j = 2 * i;
        const QVariant* px = p_Col.findAt(i);
        if (!px) throw common::RunTimeError(common::rterr::SubscriptOutOfRange);
        const QVariant x = *px;
        while (j <= p_R) {
            if (j < p_R && booPrecede(*p_Col.findAt(j), *p_Col.findAt(j + 1))) ++j;
            if (!booPrecede(x, *p_Col.findAt(j))) break;
            SustituirElemento(p_Col, i, *p_Col.findAt(j));
            i = j;
            j = 2 * i;
        }
        SustituirElemento(p_Col, i, x);
    });
}

void clsOrdenacion::Ordenar(common::Coleccion& p_Col, const QString& p_strTipo, int16_t p_intColumna,
                            bool p_booDescendente)
{
    common::StepTrap trap(titulo("Ordenar"));
    trap.step([&] {
        m_booImporte = p_strTipo.left(2) == QLatin1String("IM");
        m_intColumna = p_intColumna;
        m_booDescendente = p_booDescendente;
        const int32_t n = p_Col.count();
        // With 5 rows, L starts at 3 and rows 2 and 1 are sifted, as 3 to 5 have no children.
        int32_t L = n / 2 + 1;
        int32_t R = n;
        while (L > 1) {
            --L;
            Criba(p_Col, L, R);
        }
        while (R > 1) {
            IntercambiarElementos(p_Col, 1, R);
            --R;
            Criba(p_Col, L, R);
        }
    });
}

} // namespace backup
