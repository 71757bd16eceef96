#include "messages/clsIdentificacion.h"

#include "common/BFG_COL.h"
#include "common/RunTimeError.h"
#include "messages/BaseDefiniciones.h"

namespace messages {

bool clsIdentificacion::booAgregarClave(QString& p_strCampo, QString& p_strValorCampo)
{
    const QString strTitulo = QStringLiteral("Agregar Clave");
    common::StepTrap trap(strTitulo);
    bool booAgregada = false;
    trap.step([&] {
        p_strCampo = detail::strNormalizar(p_strCampo);
        p_strValorCampo = detail::strNormalizar(p_strValorCampo);
        if (BFG_COL::booPertenece(p_strCampo, m_colClaves)) {
            platform::msgBox(QStringLiteral("La clave ") + p_strCampo + QStringLiteral(" ya existe en la lista de claves"),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information, strTitulo);
            return;
        }
        if (!m_colClaves.add(p_strValorCampo, p_strCampo)) throw common::RunTimeError(common::rterr::DuplicateKey);
        booAgregada = true;
    });
    return booAgregada && !trap.failed();
}

QString clsIdentificacion::strValorClave(QString& p_strCampo) const
{
    const QString strTitulo = QStringLiteral("Valor Clave");
    common::StepTrap trap(strTitulo);
    QString strValor;
    trap.step([&] {
        p_strCampo = detail::strNormalizar(p_strCampo);
        const QString* encontrado = m_colClaves.find(p_strCampo);
        if (!encontrado) {
            platform::msgBox(QStringLiteral("La clave ") + p_strCampo + QStringLiteral(" no existe en la lista de claves"),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information, strTitulo);
            return;
        }
        strValor = *encontrado;
    });
    return trap.failed() ? QString() : strValor;
}

} // namespace messages
