#pragma once
// How a form-115 return is paid, shared by the payment-form windows and the
// presentation road: the one test of "direct debit", the bank data that the
// notice stores, the store behind a small interface, and the two messages
// of the presentation (summary of several returns, no change possible).

#include <QString>
#include <cstdint>

class QWidget;

namespace common { class clsGesMSG; }

namespace submission {

// A return is paid by direct debit when it carries an account: a non-zero
// digit in the domestic parts, or in the IBAN after its country and check
// digits. Every place that decides between direct debit and payment letter
// asks this.
bool booEsDomiciliacion(const QString& strEntidad, const QString& strSucursal, const QString& strDC,
                        const QString& strCuenta, const QString& strCodigoIBAN = QString());

// The bank data of one form-115 return, as the notice hands it to the store.
struct DatosBanco {
    QString strNif;
    int32_t lngEjercicio = 0;
    QString strPeriodo;
    int32_t lngContador = 0;
    QString strModelo;
    QString strCuenta;
    QString strDC;
    QString strEntidad;
    QString strSucursal;
    QString strIdioma;
    QString strCodigoIBAN;
    bool booCodigoIBAN = false;
};

// Stores a return's account in the user database; reports its own failures
// and answers false then.
class iDatosBanco {
public:
    virtual ~iDatosBanco() = default;
    virtual bool booMEM_BAS(const DatosBanco& p_datos) = 0;
};

// What the payment-form windows need of the presentation manager.
class iGesFormaPago {
public:
    virtual ~iGesFormaPago() = default;
    virtual QString strIdioma() const = 0;
    // The bank-data store handed over by the client; may be null.
    virtual iDatosBanco* objGrabDatosBanco() = 0;
};

// The summary text for several returns: M_MENSAJE1 and the count of direct
// debits with a line break, then M_MENSAJE2 and the count of payment letters.
QString strMensajeDomiciliacionCartaPago(common::clsGesMSG* p_msg, int16_t p_intDomi, int16_t p_intCP);
// Shows the summary (OK/Cancel) with p_Formulario hidden meanwhile;
// p_booCancelado is true when the user chose Cancel.
void MostrarMensajeDomiciliacionCartaPago(common::clsGesMSG* p_msg, int16_t p_intDomi, int16_t p_intCP,
                                          bool& p_booCancelado, QWidget* p_Formulario);
// The message of the code (trimmed) under M_MENTITULO2, OK only.
void MostrarMensajeSinOpcionCambioFP(common::clsGesMSG* p_msg, const QString& p_strMensaje);

// Title of the boxes of the payment-form windows that refuse an account.
QString strTituloAvisos();

} // namespace submission
