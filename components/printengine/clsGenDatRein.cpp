#include "printengine/clsGenDatRein.h"

#include "common/BFG_STR.h"
#include "printengine/Utilidades.h"

namespace printengine {

namespace {

// One year of the table: its label, its coefficient and the first of its
// six boxes (label, two source boxes, coefficient, two source boxes).
struct Anyo {
    const char* etiqueta;
    const char* coeficiente;
    int32_t primeraPartida;
};

// The current year's table. The attached-documents family keeps the
// previous year's, which ends at "2013" with other coefficients for its
// last four years (kCoeficientesAnterior).
constexpr Anyo kTabla[] = {
    {"Hasta 31-12-1983", "2.411", 1814}, {"1984", "2.190", 1820}, {"1985", "2.022", 1826}, {"1986", "1.903", 1832},
    {"1987", "1.813", 1838},             {"1988", "1.732", 1844}, {"1989", "1.649", 1850}, {"1990", "1.585", 1856},
    {"1991", "1.532", 1862},             {"1992", "1.486", 1868}, {"1993", "1.473", 1874}, {"1994", "1.444", 1880},
    {"1995", "1.378", 1886},             {"1996", "1.329", 1892}, {"1997", "1.307", 1898}, {"1998", "1.360", 1904},
    {"1999", "1.311", 1910},             {"2000", "1.224", 1916}, {"2001", "1.206", 1922}, {"2002", "1.185", 1928},
    {"2003", "1.168", 1934},             {"2004", "1.154", 1940}, {"2005", "1.133", 1946}, {"2006", "1.112", 1952},
    {"2007", "1.087", 1958},             {"2008", "1.053", 1964}, {"2009", "1.036", 1970}, {"2010", "1.034", 1976},
    {"2011", "1.021", 1982},             {"2012", "1.012", 1988}, {"2013", "1.005", 1994}, {"2014", "1.000", 2016},
};
constexpr int kAnyosAnterior = 31;
constexpr const char* kCoeficientesAnterior[] = {"1.035", "1.018", "1.008", "1.000"};  // 2010 to 2013

// The leading number of a text as a whole number; 0 when there is none or
// it does not fit.
int32_t entero(const QString& texto)
{
    try {
        return lngNumero(texto);
    } catch (...) {
        return 0;
    }
}

} // namespace

clsGenDatRein::clsGenDatRein(FamiliaMotor familia) { ConfigurarInfoGenerable(familia); }

void clsGenDatRein::ConfigurarInfoGenerable(FamiliaMotor familia)
{
    const bool anterior = familia == FamiliaMotor::DocumentosAnexos;
    const int anyos = anterior ? kAnyosAnterior : int(std::size(kTabla));
    for (int i = 0; i < anyos; ++i) {
        const Anyo& a = kTabla[i];
        const int desdeAnterior = kAnyosAnterior - int(std::size(kCoeficientesAnterior));
        const char* coeficiente = anterior && i >= desdeAnterior ? kCoeficientesAnterior[i - desdeAnterior] : a.coeficiente;
        const int32_t p = a.primeraPartida;
        AgregarCON(QString::fromLatin1(a.etiqueta), p, QString::fromLatin1(coeficiente), p + 3,
                   QStringLiteral("%1,%2,%3,%4").arg(p + 1).arg(p + 2).arg(p + 4).arg(p + 5));
    }
}

void clsGenDatRein::AgregarCON(const QString& etiqueta, int32_t partidaEtiqueta, const QString& coeficiente,
                               int32_t partidaCoeficiente, const QString& origenes)
{
    common::Coleccion piezas;
    BFG_STR::DescomponerCadena(origenes, QStringLiteral(","), piezas, 0, true, false);
    for (const auto& p : piezas) {
        const int32_t origen = entero(p.value.toString());
        m_colConversiones.insert(origen, {{origen, partidaEtiqueta, etiqueta, QStringLiteral("TXT")},
                                          {origen, partidaCoeficiente, coeficiente, QStringLiteral("PCT")}});
    }
}

int clsGenDatRein::lngNumeroReglas() const
{
    int n = 0;
    for (const auto& l : m_colConversiones) n += int(l.size());
    return n;
}

void clsGenDatRein::ObtenerEtiquetaValor(const QString& linea, QString& etiqueta, QString& valor)
{
    etiqueta.clear();
    valor.clear();
    QString t = linea.trimmed();
    if (!t.startsWith(u'<')) return;
    t = t.mid(1).trimmed();
    const qsizetype cierre = t.indexOf(u'>');
    if (cierre <= 0) return;
    etiqueta = t.left(cierre).toUpper().trimmed();
    t = t.mid(cierre + 1).trimmed();
    const qsizetype fin = t.indexOf(u'<');
    if (fin >= 1) valor = t.left(fin);
}

void clsGenDatRein::ControlDatosReinvesion(const QStringList& p_colPartida, QStringList& p_colRegistrosExtras)
{
    if (!booModeloConTabla()) return;
    QString codigo;
    for (const QString& l : p_colPartida) {
        QString etiqueta, valor;
        ObtenerEtiquetaValor(l, etiqueta, valor);
        if (etiqueta == QLatin1String("CODIGO")) codigo = valor;
    }
    const auto it = m_colConversiones.constFind(entero(codigo));
    if (it == m_colConversiones.constEnd()) return;
    for (const Regla& r : *it) GenerarPartida(r, p_colRegistrosExtras);
}

void clsGenDatRein::GenerarPartida(const Regla& regla, QStringList& lineas)
{
    if (m_colRegistroPagina.contains(regla.PARTIDA_A_GENERAR)) return;
    m_colRegistroPagina.insert(regla.PARTIDA_A_GENERAR);
    // No "220" block comes here, so none carries a breakdown line.
    lineas << QStringLiteral("   <PARTIDA>") << QStringLiteral("      <CODIGO>%1</CODIGO>").arg(regla.PARTIDA_A_GENERAR)
           << QStringLiteral("      <SECUENCIA>0</SECUENCIA>") << QStringLiteral("      <VALOR>%1</VALOR>").arg(regla.VALOR)
           << QStringLiteral("      <TIPO>%1</TIPO>").arg(regla.TIPO) << QStringLiteral("      <PX>0</PX>")
           << QStringLiteral("      <PY>0</PY>") << QStringLiteral("   </PARTIDA>");
}

} // namespace printengine
