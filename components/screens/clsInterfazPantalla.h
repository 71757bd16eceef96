#pragma once
// The screen interface of one screen: which control shows which property
// of which object. It moves values between a window's bound controls and
// object records (both ways), prepares the bound controls, and gives the
// screen texts of a record for a grid row or a printed list. Nothing about
// a window, record or language is kept between calls.
//
// Values: a collection of records (QVariant of common::ColeccionPtr) keyed
// by object name; each record holds memory values keyed by property name.

#include "common/KeyedCollection.h"
#include "screens/clsFormato.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QObject;
class QWidget;

namespace objects {
class clsgestorObjetos;
}

namespace screens {

class clsGestorPantallas;

// The host folding of a text read from a control, except for the
// characters the control admits (a box's "strAdmitidos"), which stay as
// typed: what the record keeps of a box's text. The folding gives capitals;
// a lower-case letter stays lower case, as the box keeps it while it is
// typed (a text put in by code, such as an office name from the
// definitions, is not turned into capitals here and there).
QString strPlegarSalvoAdmitidos(const QString& p_strTexto, const QObject* p_Control);

// Positions (1-based) of a binding row's texts.
namespace enlace {
constexpr int PANTALLA = 1, OBJETO = 2, PROPIEDAD = 3, CONTROL = 4, INDICE = 5, TIPOCONTROL = 6, FORMATO = 7,
              ALINEACION = 8;
}

class clsInterfazPantalla {
public:
    enum class Modo : int16_t { PAN_INI = 0, MEM_PAN = 1, PAN_MEM = 2, MEM_GRID = 3, MEM_LIST = 4 };

    QString strPantalla;
    QString strKey() const { return strPantalla; }
    // The binding rows (eight texts each, in the table's column order),
    // keyed by field key, in loading order.
    common::KeyedCollection<QStringList> Controles;
    clsGestorPantallas* GestorPantallas = nullptr;

    QString strMEM_GRID(common::Coleccion& p_Valores, const objects::clsgestorObjetos& p_GestorObjetos,
                        clsGestorPantallas* p_GestorPantallas, const QString& p_strIdioma);
    void MEM_LIST(common::Coleccion& p_Valores, const objects::clsgestorObjetos& p_GestorObjetos,
                  clsGestorPantallas* p_GestorPantallas, const QString& p_strIdioma, QStringList* p_Lista);
    bool booPAN_INI(QWidget* p_Form, const objects::clsgestorObjetos& p_GestorObjetos, const QString& p_strIdioma);
    bool booMEM_PAN(QWidget* p_Form, common::Coleccion& p_Valores, const objects::clsgestorObjetos& p_GestorObjetos,
                    const QString& p_strIdioma);
    bool booPAN_MEM(QWidget* p_Form, common::Coleccion& p_Valores, const objects::clsgestorObjetos& p_GestorObjetos,
                    const QString& p_strIdioma);
    bool booObtenerControl(QWidget* p_Form, const QString& p_strObjeto, const QString& p_strPropiedad,
                           QObject*& p_Control);

    // The binding's edit format completed from the bound property's length
    // and decimals (conFormato: the binding names a format, already copied
    // into p_Fto).
    static void CompletarFormato(clsFormato& p_Fto, bool p_booConFormato, int32_t p_lngNumero, int32_t p_intDecimales);

    // Why a typed value cannot be stored as it stands: a negative number
    // where the format allows no sign, or a date or time that is no valid
    // one (the conversion would store 0 or the empty text in their place).
    // Empty when the value is acceptable. p_strTexto: the typed text,
    // folded and trimmed; p_varValor: its conversion with negatives kept.
    static QString strMotivoRechazo(const QString& p_strTexto, const QString& p_strTipoMemoria,
                                    const QVariant& p_varValor, const clsFormato& p_Fto);

    // The index of a binding: the text's leading number, rounded; "" is 0.
    static int32_t lngIndice(const QString& p_strIndice);

    // A box given a text it cannot give back as that text keeps the value
    // it showed; PAN->MEM takes that value while the box's text is the one
    // shown (the user did not type into it). MEM->PAN does this for every
    // box; a screen that puts a value read into a box itself calls it.
    static void RecordarValorMostrado(QObject* p_Control, const QString& p_strTipo, const QVariant& p_Valor);
    // A box a screen filled itself with a value read from p_strTabla (a
    // stored person's name taken over): when the engine gave it in bytes
    // that are not UTF-8, the box keeps it and p_Registro notes it as read,
    // so that it is stored as those bytes unless the user types over it.
    static void TomarValorLeido(QObject* p_Control, const QString& p_strTipo, common::Coleccion& p_Registro,
                                const QString& p_strTabla, const QString& p_strPropiedad, const QVariant& p_Motor);

private:
    static std::optional<QVariant> valorMostradoSinCambios(QObject* p_Control, const QString& p_strTexto);
    bool Transferencia(QWidget* p_Form, common::Coleccion& p_Valores, const objects::clsgestorObjetos& p_GestorObjetos,
                       Modo p_intModo, QString& p_strTexto, const QString& p_strIdioma, QStringList* p_Lista);
};

} // namespace screens
