#include "records/RegistrosComun.h"

#include "common/RunTimeError.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

namespace records {

QString strRechazoConLinea(const QString& p_strRechazo, const common::Coleccion& p_Declarante,
                           const common::Coleccion* p_Perceptor)
{
    const QString propiedad[] = {QStringLiteral("NIFPERC"), QStringLiteral("NOMBRE_PERCEPTOR")};
    return platform::withRefusedLine(p_strRechazo, strTextoRegistro(p_Declarante, QStringLiteral("NIF")),
                                     strTextoRegistro(p_Declarante, QStringLiteral("NOMBRE")),
                                     p_Perceptor ? strTextoRegistro(*p_Perceptor, propiedad[0]) : QString(),
                                     p_Perceptor ? strTextoRegistro(*p_Perceptor, propiedad[1]) : QString());
}

common::Coleccion& registroDe(const common::Coleccion& p_colDatos, const QString& p_strObjeto)
{
    const common::ColeccionPtr r = p_colDatos.item(p_strObjeto).value<common::ColeccionPtr>();
    if (!r) throw common::RunTimeError(common::rterr::TypeMismatch);
    return *r;
}

TransaccionEscritura::TransaccionEscritura(data::clsInterfazAlmacDAO36& p_BD, bool p_booMensaje) : m_BD(p_BD)
{
    // Inside a transaction of the caller's own (an import, a copy) this one
    // is a savepoint of it, so a failure undoes only this store.
    m_booAnidada = m_BD.Dtb() && m_BD.Dtb()->inTransaction();
    const data::SentenciaSQL inicio = m_booAnidada ? data::SentenciaSQL("SAVEPOINT registro")
                                                   : data::SentenciaSQL("BEGIN IMMEDIATE");
    m_booIniciada = m_BD.booEjecutarSQL(inicio, p_booMensaje, p_booMensaje);
}

TransaccionEscritura::~TransaccionEscritura()
{
    Deshacer();
}

bool TransaccionEscritura::booConfirmar()
{
    if (!m_booIniciada) return false;
    if (m_booAnidada) {
        m_booIniciada = false;
        return m_BD.booEjecutarSQL(data::SentenciaSQL("RELEASE registro"), true, true);
    }
    m_booIniciada = false;
    if (m_BD.booConfirmarTransaccion()) return true;
    m_BD.DeshacerTransaccion();
    return false;
}

void TransaccionEscritura::Deshacer()
{
    if (!m_booIniciada) return;
    m_booIniciada = false;
    if (!m_BD.Dtb() || !m_BD.Dtb()->inTransaction()) return;
    if (m_booAnidada)
        m_BD.Dtb()->execScript(QStringLiteral("ROLLBACK TO registro; RELEASE registro"));
    else
        m_BD.DeshacerTransaccion();
}

bool booDeclaranteGrabado(data::clsInterfazAlmacDAO36& p_BD, const QString& p_strNif, const QString& p_strTitulo)
{
    common::Coleccion filas;
    if (!p_BD.booRecuperarDatosSQL(
            data::SentenciaSQL(QStringLiteral("SELECT 1 FROM [DECLARANTE] WHERE [NIF] = ?"), {p_strNif.trimmed()}),
            filas))
        return false;
    if (!filas.isEmpty()) return true;
    platform::msgBox(QStringLiteral("El declarante %1 ya no está grabado en la base de datos (otro usuario puede "
                                    "haberlo eliminado). No se graba nada.")
                         .arg(p_strNif.trimmed()),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information, p_strTitulo);
    return false;
}

bool booEjecutar(data::clsInterfazAlmacDAO36& p_BD, const data::SentenciaSQL& p_SQL, bool p_booMensajeError,
                 bool p_booMensajeSiDuplicado, int& p_lngFilas)
{
    p_lngFilas = 0;
    if (!p_BD.booEjecutarSQL(p_SQL, p_booMensajeError, p_booMensajeSiDuplicado)) return false;
    p_lngFilas = p_BD.Dtb() ? p_BD.Dtb()->changes() : 0;
    return true;
}

} // namespace records
