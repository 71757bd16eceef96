#pragma once
// A small store of Spanish and Basque texts: simple messages by code, and
// captions of a screen and its controls, added from code or loaded from any
// database with a statement the caller gives.

#include "common/KeyedCollection.h"

#include <QString>

class QWidget;

namespace platform::sql {
class Database;
}

namespace shell {

class clsGesMsgSencillo {
public:
    clsGesMsgSencillo();
    ~clsGesMsgSencillo();
    clsGesMsgSencillo(const clsGesMsgSencillo&) = delete;
    clsGesMsgSencillo& operator=(const clsGesMsgSencillo&) = delete;

    QString strIdioma = QStringLiteral("C");

    bool booCargarMensajesSimplesBD(platform::sql::Database& p_Dtb, const QString& p_strSQL);
    bool booCargarMensajesPantallaBD(platform::sql::Database& p_Dtb, const QString& p_strSQL);
    bool booAgregarMensajeSimple(const QString& p_strCodigo, const QString& p_strCas, const QString& p_strEus);
    bool booAgregarMensajePantalla(const QString& p_strPantalla, const QString& p_strControl, int32_t p_lngIndice,
                                   const QString& p_strCas, const QString& p_strEus);
    QString strObtenerMensaje(const QString& p_strCodigo);
    void Pantalla_CargarMensajes(QWidget* p_Form, const QString& p_strPantalla);

private:
    QString strTexto(const common::Coleccion& p_Registro) const;

    common::Coleccion m_colMensajesSimples;
    common::Coleccion m_colMensajesPantalla;
};

} // namespace shell
