#pragma once
// The screen manager. For one definition database it holds every screen
// definition of the system in memory: the bindings of each screen's
// controls to object properties (Interfaces), the captions of the
// screens' controls in Spanish and Basque (Definiciones) and the named edit
// formats (Formatos). Client windows are built by their own code; the
// manager binds them at run time by screen name: captions, set-up of the
// bound controls, values moved to and from records, single fields by
// object and property, and pick lists of codes.
//
// Tables read (all rows, SELECT DISTINCT, every value as trimmed text):
//   INTERFACES_PAN: PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE,
//     TIPOCONTROL, FORMATO, ALINEACION (ordered by PANTALLA, CONTROL, INDICE)
//   DEFINICIONES_PAN: PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS,
//     TIPOCONTROL (same order)
//   INTERFACES_PAN_FORMATOS: the 17 columns of clsFormato (by FORMATO)
// Screen names compare without regard to case, also when loading: rows of
// one screen written in two spellings form one screen.

#include "common/KeyedCollection.h"
#include "common/clsGestorVariables.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsFormato.h"
#include "screens/clsInterfazPantalla.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

class QObject;
class QWidget;

namespace data {
class iInterfazAlmacenamiento;
}
namespace objects {
class clsgestorObjetos;
}

namespace screens {

class F_INICIO;

using ColInterfaces = common::KeyedCollection<std::shared_ptr<clsInterfazPantalla>>;
using ColDefiniciones = common::KeyedCollection<std::shared_ptr<clsDefinicionPantalla>>;
using ColFormatos = common::KeyedCollection<std::shared_ptr<clsFormato>>;

class clsGestorPantallas {
public:
    clsGestorPantallas();
    clsGestorPantallas(const clsGestorPantallas&) = delete;
    clsGestorPantallas& operator=(const clsGestorPantallas&) = delete;

    ColInterfaces& Interfaces() { return m_Interfaces; }
    common::Coleccion& Interfaces_Campos() { return m_Interfaces_Campos; }
    common::Coleccion& Interfaces_CamposOrdenacion() { return m_Interfaces_CamposOrdenacion; }
    common::Coleccion& Interfaces_Tablas() { return m_Interfaces_Tablas; }
    ColDefiniciones& Definiciones() { return m_Definiciones; }
    common::Coleccion& Definiciones_Campos() { return m_Definiciones_Campos; }
    common::Coleccion& Definiciones_CamposOrdenacion() { return m_Definiciones_CamposOrdenacion; }
    common::Coleccion& Definiciones_Tablas() { return m_Definiciones_Tablas; }
    ColFormatos& Formatos() { return m_Formatos; }
    common::Coleccion& Formatos_Campos() { return m_Formatos_Campos; }
    common::Coleccion& Formatos_CamposOrdenacion() { return m_Formatos_CamposOrdenacion; }
    common::Coleccion& Formatos_Tablas() { return m_Formatos_Tablas; }

    // Loads formats, interfaces and definitions through the database
    // interface (kept only during the call); the year (when above 0) is the
    // variable "EJERCICIO" of the captions. True when all three loaded.
    bool booCargarGestorPantallas(data::iInterfazAlmacenamiento& p_InterfazAlmacenamiento, int32_t p_lngEjercicio);

    // A new start screen, created but not shown.
    void ObtenerPantallaInicio(std::unique_ptr<F_INICIO>& p_Form);

    // A modal pick list of a code list (entries: keyed records with
    // "CODIGO", "DES_CAS", "DES_EUS"). True when an entry was accepted; the
    // code and description then come back, else both become empty.
    bool booDesplegarListaDescripciones(const common::Coleccion& p_Lista, const QString& p_strIdioma,
                                        QString& p_strCodigo, QString& p_strDescripcion,
                                        const QString& p_strTitulo = QStringLiteral("Zelvorako Foru Kontzelua"),
                                        int32_t p_lngAncho = 0, int32_t p_lngAlto = 0, bool p_booOrdenable = true,
                                        const QString& p_strCaptionOption1 = QString(),
                                        const QString& p_strCaptionOption2 = QString(),
                                        bool p_booMostrarListaExtendida = false,
                                        const common::Coleccion* p_colDatosAOcultar = nullptr,
                                        const common::Coleccion* p_colDatosAMostrar = nullptr);

    // Field operations by object and property on a screen's window.
    void Enfocar(const QString& p_strObjeto, const QString& p_strPropiedad, QWidget* p_Form,
                 const QString& p_strInterfaz);
    void Habilitar(const QString& p_strObjeto, const QString& p_strPropiedad, QWidget* p_Form,
                   const QString& p_strInterfaz);
    // Disabled custom text boxes turn light yellow, or light green with
    // p_booEspecial.
    void DesHabilitar(const QString& p_strObjeto, const QString& p_strPropiedad, QWidget* p_Form,
                      const QString& p_strInterfaz, bool p_booEspecial = false);
    void Vaciar(const QString& p_strObjeto, const QString& p_strPropiedad, QWidget* p_Form,
                const QString& p_strInterfaz);
    void EnviarValor(const QString& p_strObjeto, const QString& p_strPropiedad, const QVariant& p_strValor,
                     QWidget* p_Form, const QString& p_strInterfaz);
    bool booObtenerReferenciaControl(QWidget* p_Form, const QString& p_strInterfaz, const QString& p_strObjeto,
                                     const QString& p_strPropiedad, QObject*& p_Control);

    // Gives every control of the window that has the member "strIdioma"
    // the language, then prepares the screen's bound controls.
    void InicializarInterfaz(QWidget* p_Form, const objects::clsgestorObjetos& p_GestorObjetos,
                             const QString& p_strInterfaz, const QString& p_strIdioma);

    // OBJECT_PROPERTY, each name trimmed and upper-cased.
    QString strClaveCampoInterfaz(const QString& p_strObjeto, const QString& p_strPropiedad) const;
    // True for an empty (or blank) name or a loaded format.
    bool booExisteFormato(const QString& p_strFormato) const;
    // Copies the loaded format (all but lngNumeroMaximoDigitos) into p_Fto;
    // an unknown name leaves p_Fto as it was, after a box.
    void CopiarFormato(const QString& p_strFto, clsFormato& p_Fto) const;

    // Light yellow and light green (red in the low byte).
    static constexpr int32_t kColorDeshabilitado = 0xC0FFFF;
    static constexpr int32_t kColorEspecial = 0xCCFFCC;

private:
    using Fila = QStringList;
    bool leerTabla(data::iInterfazAlmacenamiento& bd, common::Coleccion& campos, common::Coleccion& tablas,
                   common::Coleccion& orden, QList<Fila>& filas);
    bool CargarFormatos(data::iInterfazAlmacenamiento& bd);
    bool CargarInterfaces(data::iInterfazAlmacenamiento& bd);
    bool CargarDefiniciones(data::iInterfazAlmacenamiento& bd);
    template <typename T>
    bool booAgregarElemento(common::KeyedCollection<std::shared_ptr<T>>& p_Col, const std::shared_ptr<T>& p_Elemento);

    ColInterfaces m_Interfaces;
    common::Coleccion m_Interfaces_Campos, m_Interfaces_CamposOrdenacion, m_Interfaces_Tablas;
    ColDefiniciones m_Definiciones;
    common::Coleccion m_Definiciones_Campos, m_Definiciones_CamposOrdenacion, m_Definiciones_Tablas;
    ColFormatos m_Formatos;
    common::Coleccion m_Formatos_Campos, m_Formatos_CamposOrdenacion, m_Formatos_Tablas;
    common::Coleccion m_colOpciones;
    std::unique_ptr<common::clsGestorVariables> m_objGestorVariables;
};

} // namespace screens
