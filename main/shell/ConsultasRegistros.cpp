#include "shell/ConsultasRegistros.h"

#include "shell/Contexto.h"
#include "shell/Mensajes.h"

#include "common/RunTimeError.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/UiService.h"

namespace shell::TRV180_MAIN {

namespace {

void caja(const QString& titulo)
{
    platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, titulo);
}

data::clsInterfazAlmacDAO36& usuario(Contexto& ctx)
{
    if (!ctx.objBDEscritura) throw common::RunTimeError(91);
    return *ctx.objBDEscritura;
}

// The rows of a statement, unkeyed texts; throws when it cannot run.
common::Coleccion filas(Contexto& ctx, const data::SentenciaSQL& sql)
{
    common::Coleccion r;
    if (!usuario(ctx).booRecuperarDatosSQL(sql, r, false)) throw common::RunTimeError(3001, QStringLiteral("Consulta fallida"));
    return r;
}

QString primerValor(const common::Coleccion& r)
{
    if (r.count() == 0) return QString();
    const common::ColeccionPtr fila = r.item(1).value<common::ColeccionPtr>();
    return fila && fila->count() > 0 ? fila->item(1).toString() : QString();
}

} // namespace

bool booExisteDeclarante(Contexto& ctx, const QString& p_strNif)
{
    try {
        return filas(ctx, {QStringLiteral("SELECT NIF FROM DECLARANTE WHERE NIF = ?"), {p_strNif}}).count() > 0;
    } catch (...) {
        caja(QStringLiteral("Existe Declarante"));
        return false;
    }
}

bool booExistePerceptor(Contexto& ctx, const QString& p_strNifDeclarante)
{
    try {
        return filas(ctx, {QStringLiteral("SELECT NIFDECL_PERC FROM PERCEPTOR WHERE NIFDECL_PERC = ?"),
                           {p_strNifDeclarante}})
                   .count()
               > 0;
    } catch (...) {
        caja(QStringLiteral("Existe Perceptor"));
        return false;
    }
}

bool booExistePresentador(Contexto& ctx)
{
    try {
        const common::Coleccion r = filas(ctx, {QStringLiteral("SELECT NIF_PRES FROM PRESENTADOR")});
        return r.count() > 0 && !primerValor(r).isEmpty();
    } catch (...) {
        caja(QStringLiteral("Existe Presentador"));
        return false;
    }
}

int32_t lngExisteRetenedor(Contexto& ctx)
{
    try {
        return primerValor(filas(ctx, {QStringLiteral("SELECT COUNT(NIF) FROM DECLARANTE")})).toInt();
    } catch (...) {
        caja(QStringLiteral("Existe Retenedor"));
        return 0;
    }
}

bool booExisteDeclaracion(Contexto& ctx, const QString& p_strNif, int32_t p_lngEjercicio, const QString& p_strPeriodo,
                          int32_t p_lngContador, bool p_booMismaDeclaracion)
{
    try {
        data::SentenciaSQL sql(
            QStringLiteral("SELECT COUNT(*) FROM DECLARACION_115 WHERE Nif = ? AND PERIODO = ? AND EJERCICIO = ?"),
            {p_strNif, p_strPeriodo, p_lngEjercicio});
        if (p_lngContador != 0) {
            sql.strSQL += p_booMismaDeclaracion ? QStringLiteral(" AND CONTADOR = ?") : QStringLiteral(" AND CONTADOR <> ?");
            sql.colValores << p_lngContador;
        }
        const QString n = primerValor(filas(ctx, sql));
        return !n.isEmpty() && n.toInt() != 0;
    } catch (...) {
        caja(QStringLiteral("Existe Declaración"));
        return false;
    }
}

bool booRecuperarDatosPersona(Contexto& ctx, const QString& p_strNif, const QString& p_strTitulo,
                              const QString& p_strIdioma, common::Coleccion& p_colFilas)
{
    try {
        // PERSONAS keeps the province's description in DESCPROV and the
        // municipality in MUNICIPIO.
        const data::SentenciaSQL sql(
            QStringLiteral("SELECT NIF, NOMBRE, SIGLAS, VIA, NUMERO, LETRA, ESCALERA, PISO, MANO, DESCPROV, "
                           "MUNICIPIO, COD_POS FROM PERSONAS WHERE NIF = ?"),
            {p_strNif});
        if (!usuario(ctx).booRecuperarDatosSQL(sql, p_colFilas, false)) return false;
        if (p_colFilas.count() == 0) return false;
        const common::ColeccionPtr fila = p_colFilas.item(1).value<common::ColeccionPtr>();
        if (!fila || fila->count() < 2 || fila->item(2).toString().trimmed().isEmpty()) return false;
        return platform::msgBox(strObtenerMensaje(ctx, QStringLiteral("CLS"), 5, p_strIdioma),
                                platform::MsgButtons::YesNo, platform::MsgIcon::Information, p_strTitulo)
               == platform::MsgResult::Yes;
    } catch (...) {
        caja(QStringLiteral("Recuperar Datos Persona"));
        return false;
    }
}

QString strParteIBAN(const QString& p_strIBAN, int32_t p_lngParte, bool p_booSoloDC)
{
    const qsizetype n = p_strIBAN.size();
    switch (p_lngParte) {
    case 1:
        return n >= 4 ? (p_booSoloDC ? p_strIBAN.mid(2, 2) : p_strIBAN.left(4)) : QString();
    case 2:
    case 3:
    case 4:
    case 5: {
        const qsizetype inicio = 4 + (p_lngParte - 2) * 4;
        return n >= inicio + 4 ? p_strIBAN.mid(inicio, 4) : QString();
    }
    case 6:
        return n == 24 ? p_strIBAN.mid(20, 4) : QString();
    default:
        return QString();
    }
}

} // namespace shell::TRV180_MAIN
