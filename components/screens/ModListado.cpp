#include "screens/ModListado.h"

#include "common/BFG_STR.h"
#include "common/Currency.h"
#include "common/FCC.h"
#include "common/RunTimeError.h"

#include <algorithm>

namespace screens::ModListado {

namespace {

int16_t justificacion(int codigo)
{
    if (codigo >= 3 && codigo <= 5) return BFG_STR::kAlineacionCentrada;
    if (codigo >= 6 && codigo <= 8) return BFG_STR::kAlineacionDerecha;
    return BFG_STR::kAlineacionIzquierda;
}

} // namespace

QList<Linea> Lineas(const QString& p_strTitulo, const QString& p_strTitulo2, const QList<Columna>& p_Columnas,
                    const QList<QStringList>& p_Registros, bool p_booTotales)
{
    const int n = int(p_Columnas.size());
    QList<int32_t> anchos;
    QList<common::Currency> totales;
    for (const Columna& c : p_Columnas) {
        anchos << std::max<int32_t>(c.lngLongitud, 0);
        totales << common::Currency();
    }
    for (const QStringList& r : p_Registros)
        for (int j = 0; j < n; ++j) {
            const QString t = r.value(j);
            if (t.size() > anchos[j]) anchos[j] = int32_t(t.size());
            if (p_Columnas[j].booTotal) totales[j] += FCC::curConvPAN_MEM(t, 2);
        }

    auto cuerpo = [&](const QStringList& textos) {
        QString linea;
        for (int j = 0; j < n; ++j)
            if (p_Columnas[j].booVisible)
                linea += QLatin1Char(' ')
                         + BFG_STR::strJustificar(textos.value(j), BFG_STR::kTipoTexto,
                                                  justificacion(p_Columnas[j].intAlineacion), anchos[j]);
        return linea;
    };
    // Record numbers get the room they need (four places at least), so
    // listings of 10,000 records and more keep their numbers whole.
    const int32_t anchoNumero = std::max<int32_t>(4, int32_t(QString::number(p_Registros.size()).size()));
    const QString prefijo(anchoNumero + 1, QLatin1Char(' '));

    QList<Linea> lineas;
    QStringList cabeceras;
    for (const Columna& c : p_Columnas) cabeceras << c.strCabecera;
    const QString cabecera = cuerpo(cabeceras);
    const QString regla(cabecera.size() + 10, QLatin1Char('-'));
    const int32_t anchoRegla = int32_t(regla.size());
    lineas << Linea{true, regla};
    if (!p_strTitulo.isEmpty()) {
        lineas << Linea{true, QString()};
        lineas << Linea{true, BFG_STR::strJustificar(common::trimBlanks(p_strTitulo).toUpper(), BFG_STR::kTipoTexto,
                                                     BFG_STR::kAlineacionCentrada, anchoRegla)};
        if (!p_strTitulo2.isEmpty()) {
            lineas << Linea{true, QString()};
            lineas << Linea{true, BFG_STR::strJustificar(common::trimBlanks(p_strTitulo2).toUpper(),
                                                         BFG_STR::kTipoTexto, BFG_STR::kAlineacionCentrada,
                                                         anchoRegla)};
        }
        lineas << Linea{true, QString()};
    }
    lineas << Linea{true, prefijo + cabecera};
    lineas << Linea{true, regla};
    lineas << Linea{true, QString()};
    for (int i = 0; i < p_Registros.size(); ++i) {
        const QString numero = BFG_STR::strJustificar(QString::number(i + 1), BFG_STR::kTipoTexto,
                                                      BFG_STR::kAlineacionDerecha, anchoNumero)
                               + QLatin1Char('.');
        lineas << Linea{false, numero + cuerpo(p_Registros[i])};
    }
    if (!p_Registros.isEmpty() && p_booTotales) {
        QString total;
        for (int j = 0; j < n; ++j)
            if (p_Columnas[j].booVisible) {
                const QString t = totales[j].isZero() ? QString() : FCC::strConvCurMEM_PAN(totales[j], true, 2, false);
                total += QLatin1Char(' ')
                         + BFG_STR::strJustificar(t, BFG_STR::kTipoTexto, BFG_STR::kAlineacionDerecha, anchos[j]);
            }
        lineas << Linea{true, QString()} << Linea{true, regla} << Linea{true, prefijo + total} << Linea{true, regla};
    }
    return lineas;
}

} // namespace screens::ModListado
