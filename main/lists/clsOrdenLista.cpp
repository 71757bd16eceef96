#include "lists/clsOrdenLista.h"

#include "common/VbConv.h"
#include "platform/Profile.h"
#include "platform/UiService.h"

#include <cmath>
#include <limits>

namespace lists {

namespace {
bool booBlanco(const QString& s) { return s.trimmed().isEmpty(); }
} // namespace

QString clsOrdenLista::INI_strLeerString(const QString& p_fichero, const QString& p_seccion, const QString& p_entrada,
                                         const QString& p_defecto)
{
    return platform::profile::readString(p_fichero, p_seccion, p_entrada, p_defecto);
}

int16_t clsOrdenLista::INI_intEscribirString(const QString& p_fichero, const QString& p_seccion,
                                             const QString& p_entrada, const QString& p_valor)
{
    return platform::profile::writeString(p_fichero, p_seccion, p_entrada, p_valor) ? 1 : 0;
}

bool clsOrdenLista::booSinFichero() const
{
    if (!booBlanco(FicheroINI)) return false;
    platform::msgBox(QStringLiteral("Debe indicar primero el Fichero INI del programa."), platform::MsgButtons::Ok,
                     platform::MsgIcon::Exclamation, QStringLiteral("CtrlLista"));
    return true;
}

OrdenPtr clsOrdenLista::Orden() const
{
    if (booSinFichero()) return nullptr;
    if (m_booPendiente) return m_orden;
    const QString texto = INI_strLeerString(FicheroINI, strSeccion(), QStringLiteral("NUMEROCAMPOS"), QStringLiteral("0"));
    if (texto == QLatin1String("0")) return m_orden;
    const double n = common::Val(texto);
    if (std::isnan(n) || std::fabs(n) > 32767.5) return nullptr;
    return ObtenerColeccionINI(int(common::roundHalfEven(n)));
}

OrdenPtr clsOrdenLista::ObtenerColeccionINI(int p_n) const
{
    auto orden = std::make_shared<lists::Orden>();
    for (int i = 1; i <= p_n; ++i) {
        const QString campo = INI_strLeerString(FicheroINI, strSeccion(), QStringLiteral("CAMPO_%1").arg(i), QStringLiteral("0"));
        if (booBlanco(campo)) continue;
        QString tipo = INI_strLeerString(FicheroINI, strSeccion(), QStringLiteral("ORDEN_%1").arg(i), QStringLiteral("0"));
        if (booBlanco(tipo)) tipo = QStringLiteral("ASC");
        // Only a column of the list and a plain direction may reach the
        // statement.
        bool esColumna = false;
        for (const auto& c : m_lista.Definicion())
            if (c.strOrigenDato == campo) esColumna = true;
        if (esColumna && (tipo == QLatin1String("ASC") || tipo == QLatin1String("DESC")))
            orden->push_back({campo, tipo});
    }
    return orden;
}

void clsOrdenLista::Orden(const OrdenPtr& p_colOrden, bool p_booMasTarde)
{
    m_orden = p_colOrden;
    m_booPendiente = false;
    if (booSinFichero() || !booGuardarOrden) return;
    if (p_booMasTarde) {
        m_booPendiente = true;
        return;
    }
    // Every key of the order in one replacement of the file: each write
    // alone replaced it and waited for the disk, while the user waits for
    // the list in its new order.
    platform::profile::Batch lote(FicheroINI);
    if (!p_colOrden || p_colOrden->empty()) {
        INI_intEscribirString(FicheroINI, strSeccion(), QStringLiteral("NUMEROCAMPOS"), QStringLiteral("0"));
        return;
    }
    INI_intEscribirString(FicheroINI, strSeccion(), QStringLiteral("NUMEROCAMPOS"), QString::number(p_colOrden->size()));
    int i = 0;
    for (const auto& e : *p_colOrden) {
        ++i;
        INI_intEscribirString(FicheroINI, strSeccion(), QStringLiteral("CAMPO_%1").arg(i), e.CAMPO);
        INI_intEscribirString(FicheroINI, strSeccion(), QStringLiteral("ORDEN_%1").arg(i), e.TIPO_ORDEN);
    }
}

void clsOrdenLista::GuardarPendiente()
{
    if (m_booPendiente) Orden(m_orden);
}

bool clsOrdenLista::booEstablecerOrden(const QString& p_strCampo, OrdenPtr p_colOrden, const QString& p_strTipoOrden)
{
    if (booSinFichero()) return false;
    if (!booBlanco(INI_strLeerString(FicheroINI, QStringLiteral("CONFIGURACIONLISTAS"), m_lista.strNombreLista(), QString())))
        return false;
    if (!p_colOrden) p_colOrden = std::make_shared<lists::Orden>();
    p_colOrden->push_back({p_strCampo, p_strTipoOrden});
    Orden(p_colOrden);
    return true;
}

QString clsOrdenLista::strClausula(const lists::Orden& p_orden)
{
    QStringList partes;
    for (const auto& e : p_orden) partes << e.CAMPO + QLatin1Char(' ') + e.TIPO_ORDEN;
    return partes.join(QLatin1Char(','));
}

void clsOrdenLista::Aplicar()
{
    QStringList entradas;
    if (const OrdenPtr o = Orden()) {
        for (const auto& e : *o) {
            // A host's default is checked like a stored entry.
            if (e.TIPO_ORDEN != QLatin1String("ASC") && e.TIPO_ORDEN != QLatin1String("DESC")) continue;
            entradas << e.CAMPO + QLatin1Char(' ') + e.TIPO_ORDEN;
        }
    }
    m_lista.colOrden = entradas;
}

} // namespace lists
