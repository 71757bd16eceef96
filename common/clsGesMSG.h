#pragma once
// A component's bilingual message table: the whole table of a definition
// database read once into memory, texts given by code in the current
// language ("C" Spanish, "E" Basque), and texts put onto a form: its
// caption, and its controls' captions and tooltips chosen by the message
// codes in their tags ("MSG:" prefix) and tooltips ("TTT:" prefix).
// Forms and controls are reached as common/FormControls.h describes.
//
// The two builds of CargarMensajes are its two overloads: the three-argument
// form (print engine) and the two-argument form (submission, import,
// backup and viewer libraries).

#include "common/KeyedCollection.h"
#include "platform/SqlEngine.h"

#include <QString>

class QWidget;

namespace common {

class clsGesMSG {
public:
    clsGesMSG();
    ~clsGesMSG();
    clsGesMSG(const clsGesMSG&) = delete;
    clsGesMSG& operator=(const clsGesMSG&) = delete;

    QString strTabla = QStringLiteral("MENSAJES");
    QString strCampoCodigo = QStringLiteral("CODIGO");
    QString strCampoCas = QStringLiteral("DES_CAS");
    QString strCampoEus = QStringLiteral("DES_EUS");
    QString strIdioma = QStringLiteral("C");
    // The cache: one entry per code (keys without regard to case), each a
    // collection of the texts under "C" and "E".
    ColeccionPtr colMensajes;

    // Empties the cache and loads the table. The table and column names
    // enter the statement as quoted identifiers.
    bool booCargar(platform::sql::Database& p_Dtb);
    // The text of the code in strIdioma; an empty text after a box when
    // there is none.
    QString strMensaje(const QString& p_strCodigo);
    void CargarMensajes(QWidget* p_Form, const QString& p_strCodigoCaption, bool p_booCargarMensajesConPrefijoMSG);
    void CargarMensajes(QWidget* p_Form, const QString& p_strCodigoCaption);
};

} // namespace common
