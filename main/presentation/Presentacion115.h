#pragma once
// The state of one form-115 presentation run, shared by the run and the
// preparation of each of its returns.

#include "common/KeyedCollection.h"

#include <QMap>
#include <QString>
#include <cstdint>

namespace submission { class clsGesPresentacion; }

namespace presentation {

struct Ejecucion115 {
    QString strTipo;                 // "P" print, "I" Internet
    submission::clsGesPresentacion* objGestor = nullptr;
    bool* booRecargar = nullptr;     // the caller's refresh flag
    bool booFallo = false;
    bool booHallazgos = false;
    bool booCancelado = false;
    int32_t lngNumDeclaraciones = 0;
    int32_t lngPosicion = 0;
    int32_t lngEjercicio = 0;
    QString strPeriodo;
    QString strNif;                  // the single return's declarant
    QString strNombre;               // entry-screen start: the declarant's name
    QString strDeuda = QStringLiteral("N");
    QString strAplazamiento = QStringLiteral("N");
    QString strFicheroDatos;
    int16_t intDomiciliacion = 0;
    int16_t intCartaPago = 0;
    common::ColeccionPtr colOtros;   // OTROS_115, shared by the returns
    // Entity each return is marked with, keyed by "<NIF>_<counter>".
    QMap<QString, QString> colEntidades;
    QString strEntidad;              // the single return's entity
};

// The key of a return in the run's entity store.
inline QString strClaveEntidad(const QString& p_strNif, int32_t p_lngContador)
{
    return p_strNif.trimmed() + QLatin1Char('_') + QString::number(p_lngContador);
}

// The entity code that stands for a return's account when it is marked:
// its ENTIDAD, or for an account given only as an IBAN the entity inside
// the IBAN; empty when the account is no direct debit.
QString strEntidadCuenta(const QString& p_strEntidad, const QString& p_strSucursal, const QString& p_strDC,
                         const QString& p_strCuenta, const QString& p_strIBAN);

} // namespace presentation
