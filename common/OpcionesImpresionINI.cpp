#include "common/OpcionesImpresionINI.h"

#include "common/B_Utilidades_Comun.h"
#include "common/VbConv.h"

#include <QtGlobal>

namespace common::opcionesimpresion {

namespace {
const QString kCarpeta = QStringLiteral("($WINDIR)");
const QString kFichero = QStringLiteral("ZKQ.INI");
const QString kSeccion = QStringLiteral("OPCIONES IMPRESION");
} // namespace

QString strLeer(const QString& p_strClaveINI, const QString& p_strDefecto) {
    return B_Utilidades_Comun::str_LeerINI(kCarpeta, kFichero, kSeccion, p_strClaveINI, p_strDefecto);
}

void Escribir(const QString& p_strClaveINI, const QString& p_strValor) {
    B_Utilidades_Comun::str_EscribirINI(kCarpeta, kFichero, kSeccion, p_strClaveINI, p_strValor);
}

QString strNumeroCopias(const QString& p_strTexto) {
    return QString::number(qint64(common::roundHalfEven(common::Val(p_strTexto))));
}

bool booCopiasValidas(const QString& p_strInteresado, const QString& p_strAdministracion,
                      bool p_booAdministracionVisible) {
    const double interesado = common::Val(p_strInteresado);
    if (interesado < 0) return false;
    // A hidden administration count is neither asked nor printed, so it
    // must not make an empty run pass.
    if (!p_booAdministracionVisible) return interesado >= 1;
    const double administracion = common::Val(p_strAdministracion);
    return administracion >= 0 && interesado + administracion >= 1;
}

} // namespace common::opcionesimpresion
