#pragma once
// Control access by kind. The screen manager never knows the classes of a
// client screen's controls: a binding names a control by name, index and
// kind (TEXTBOX, CUSTOM_TEXTBOX, CUSTOM_SINO, COMBO, LABEL, CHECK, OPTION,
// FORM, BOTON, FRAME, MENU), and one adapter per kind says which member of
// the control holds its caption or value and how a bound field is set up.
// Members are reached by name: a property that the control's class
// declares under that name (the host's custom controls declare theirs,
// e.g. "Text", "lngMaxLength", "strFormato"), otherwise the registry's
// mapping of the common properties (common/FormControls.h).
//
// Each procedure traps its failures: an information box under its title,
// then it goes on with its next step.

#include <QObject>
#include <QString>
#include <QVariant>
#include <cstdint>

class QWidget;

namespace screens {

// The arguments of InicializarControl that come from the edit format.
struct FormatoControl {
    QString strFormatoGenerico;
    bool booSigno = true;
    bool booMayusculas = false;
    int32_t lngLongitud = 0;
    QString strToolTip;
    int32_t lngDecimales = 0;
    int32_t lngNumeroMaximoDigitos = 0;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    QString strOtrosCaracteres;
    QString strProhibidos;
};

namespace ModControles {

// Kind "FORM" (exactly so) is the screen itself; otherwise the control of
// that name, outside an array for a negative index, else the array
// element. False after the box "Asignar control" when it is missing.
bool booBuscarControl(QWidget* p_Form, const QString& p_strNombre, int32_t p_lngIndice, const QString& p_strTipo,
                      QObject*& p_Control);

void AsignarDescripcion(QObject* p_Control, const QString& p_strTipo, const QString& p_strDescripcion);
void RecuperarValorControl(QObject* p_Control, const QString& p_strTipo, QString& p_strValor);
void AsignarValorControl(QObject* p_Control, const QString& p_strTipo, const QString& p_strValor);
void InicializarControl(QObject* p_Control, const QString& p_strTipo, const QString& p_strAlineacion,
                        const FormatoControl& p_Formato);

// "DER" 1 (right), "CEN" 2 (centre), anything else 0 (left); the code is
// upper-cased and trimmed first.
int16_t intAlineacion(const QString& p_strAlineacion);

// Members by name (see above). tieneMiembro: the control's class declares
// the property. leer/escribir fall back to the registry and throw the
// run-time's 438 when neither has the member.
bool tieneMiembro(const QObject* p_Control, const char* p_strMiembro);
QVariant leerMiembro(QObject* p_Control, const char* p_strMiembro);
void escribirMiembro(QObject* p_Control, const char* p_strMiembro, const QVariant& p_Valor);

} // namespace ModControles
} // namespace screens
