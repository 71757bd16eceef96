/*
 * Answers questions about field type codes from one constant table. A code leads to its
 * definition, and the definition's formatting kind leads on to a key name and to whether the value
 * is an amount. The table, its index and the code list are built on first use and kept, so the
 * pointers and references handed out last until the program exits.
 */
#include "ModTiposCampo.h"

#include <QHash>

namespace formats::ModTiposCampo {

namespace {

// Several codes share a kind: NUM, INE+, NE+ and NNE+ are all Numero and differ only in their
// markers, so a kind cannot be turned back into its code. The row order is the order listaCodigos
// gives.
const QList<DefinicionTipo>& tabla()
{
    static const QList<DefinicionTipo> tipos = {
        {QStringLiteral("TXT"), TipoFormateo::Texto, QString(), QString()},
        {QStringLiteral("NUM"), TipoFormateo::Numero, QString(), QString()},
        {QStringLiteral("NUM+-"), TipoFormateo::NumeroSigno, QString(), QString()},
        {QStringLiteral("DEC3+-"), TipoFormateo::Dec3Signo, QString(), QString()},
        {QStringLiteral("DEC3"), TipoFormateo::Dec3, QString(), QString()},
        {QStringLiteral("INE+"), TipoFormateo::Numero, QStringLiteral("*\\+"), QStringLiteral("#")},
        {QStringLiteral("NE+"), TipoFormateo::Numero, QStringLiteral("*@+"), QStringLiteral("#")},
        {QStringLiteral("NNE+"), TipoFormateo::Numero, QStringLiteral("*&+"), QStringLiteral("#")},
        {QStringLiteral("NE+-"), TipoFormateo::NumeroSigno, QStringLiteral("*@"), QStringLiteral("#")},
        {QStringLiteral("NNE+-"), TipoFormateo::NumeroSigno, QStringLiteral("*&"), QStringLiteral("#")},
        {QStringLiteral("CENT+-"), TipoFormateo::CentSigno, QString(), QString()},
        {QStringLiteral("CENT"), TipoFormateo::Cent, QString(), QString()},
        {QStringLiteral("CENT3+-"), TipoFormateo::Cent3Signo, QString(), QString()},
        {QStringLiteral("CENT3"), TipoFormateo::Cent3, QString(), QString()},
        {QStringLiteral("NUMN"), TipoFormateo::NumeroN, QString(), QString()},
    };
    return tipos;
}

} // namespace

const DefinicionTipo* buscarTipo(const QString& codigo)
{
    static const QHash<QString, const DefinicionTipo*> indice = [] {
        QHash<QString, const DefinicionTipo*> h;
        // The index keeps addresses of the table's own elements, which hold because the list is
        // const and static. If a code were repeated, the later row would win here.
        for (const DefinicionTipo& t : tabla()) h.insert(t.codigo, &t);
        return h;
    }();
    return indice.value(codigo, nullptr);
}

QString strClaveFormateo(TipoFormateo tipo)
{
    switch (tipo) {
    case TipoFormateo::Texto: return QStringLiteral("FTO_TXT");
    case TipoFormateo::Numero: return QStringLiteral("FTO_NUM");
    case TipoFormateo::NumeroSigno: return QStringLiteral("FTO_NUM+-");
    case TipoFormateo::NumeroN: return QStringLiteral("FTO_NUMN");
    // The bare key is the signed one and the plus marks the unsigned one, so code DEC3+- gives
    // FTO_DEC3 and DEC3 gives FTO_DEC3+.
    case TipoFormateo::Dec3Signo: return QStringLiteral("FTO_DEC3");
    case TipoFormateo::Dec3: return QStringLiteral("FTO_DEC3+");
    case TipoFormateo::Cent: return QStringLiteral("FTO_CENT");
    case TipoFormateo::CentSigno: return QStringLiteral("FTO_CENT+-");
    case TipoFormateo::Cent3: return QStringLiteral("FTO_CENT3");
    case TipoFormateo::Cent3Signo: return QStringLiteral("FTO_CENT3+-");
    }
    return QStringLiteral("FTO_TXT");
}

const QStringList& listaCodigos()
{
    static const QStringList codigos = [] {
        QStringList l;
        for (const DefinicionTipo& t : tabla()) l << t.codigo;
        return l;
    }();
    return codigos;
}

bool booEsImporte(TipoFormateo tipo)
{
    switch (tipo) {
    case TipoFormateo::Dec3Signo:
    case TipoFormateo::Dec3:
    case TipoFormateo::Cent:
    case TipoFormateo::CentSigno:
    case TipoFormateo::Cent3:
    case TipoFormateo::Cent3Signo: return true;
    // A kind added to the enumeration counts as no amount until it is listed above.
    default: return false;
    }
}

} // namespace formats::ModTiposCampo
