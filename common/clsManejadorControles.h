#pragma once
// A form's helper for four independent jobs:
//  1. proportional layout: controls registered as adaptable follow the
//     form's change of size from their start geometry (sizes and positions
//     in the form's units, here pixels);
//  2. remembered values: controls registered with an INI section, key and
//     default take their value from an INI file and write it back;
//  3. enabled states: save, disable all, restore (around long operations);
//  4. tag access (full build): read or write a control's text by its tag.
// Forms and controls are reached as common/FormControls.h describes.
//
// Two builds of one code base, chosen at construction:
//  - Completa (main program, print engine): the INI file of remembered
//    values is given to each load and save;
//  - Reducida (submission, screen and backup managers): the INI file is
//    strFicheroConfiguracion, set at creation to "<library name>.INI" in the
//    state folder; the tag access is not used.
//
// Failures never reach the caller: they end in a message box, a silent
// skip or a default.

#include "common/KeyedCollection.h"
#include "common/clsMiniGesObj.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <vector>

class QObject;
class QWidget;

namespace common {

class clsManejadorControles {
public:
    using Version = clsMiniGesObj::Version;

    // nombreBiblioteca: the reduced build's library name, for its INI file
    // (the program's name when empty).
    explicit clsManejadorControles(Version version = Version::Completa, const QString& nombreBiblioteca = QString());

    void InicializarFormularioNormal(QWidget* p_Form);
    void InicializarFormularioMdiChild(QWidget* p_Form, int32_t p_lngWidth, int32_t p_lngHeight);

    void AsignarControlAdaptable(QObject* p_Control, bool p_booControlarAncho, bool p_booControlarAlto,
                                 bool p_booDesplazarHorizontal, bool p_booDesplazarVertical,
                                 int32_t p_lngProporcionAncho, int32_t p_lngProporcionAlto);
    void AsignarControlConMemoria(QObject* p_Control, const QString& p_strSeccion, const QString& p_strVariable,
                                  const QString& p_strVDefecto);

    // Full build: the INI file is given.
    void CargarControlesConMemoria(QWidget* p_Form, const QString& p_strFicheroConfiguracion);
    void GuardarControlesConMemoria(QWidget* p_Form, const QString& p_strFicheroConfiguracion);
    // Reduced build: the INI file is strFicheroConfiguracion.
    void CargarControlesConMemoria(QWidget* p_Form);
    void GuardarControlesConMemoria(QWidget* p_Form);

    void Resize(QWidget* p_Form);

    void GuardarEstadoControles(QWidget* p_frmForm);
    void RecuperarEstadoControles(QWidget* p_frmForm);
    void DeshabilitarControles(QWidget* p_frmForm);

    // Full build.
    void RecuperarTagControles(QWidget* p_Form);
    QString strValorControl(const QString& p_strTag);
    void strValorControl(const QString& p_strTag, const QString& p_strValor);

    // Reduced build: the INI file of the remembered values.
    QString strFicheroConfiguracion;

    int32_t lngAnchoInicial() const { return m_lngAnchoInicial; }
    int32_t lngAltoInicial() const { return m_lngAltoInicial; }

private:
    bool booInicializado();
    void ObtenerDatosControl(QObject* control, QString& nombre, int32_t& indice);
    void ResizeControl(QWidget* form, const Coleccion& registro, int32_t dW, int32_t dH);
    void AgregarControl(QObject* control);
    void RestaurarControl(const Coleccion& estado, QWidget* form);
    QString StrLeerINI(const QString& fichero, const QString& seccion, const QString& clave, const QString& defecto);
    void EscribirIni(const QString& fichero, const QString& seccion, const QString& clave, const QString& valor);
    void AgregarControlTag(QObject* control);

    int32_t m_lngAnchoInicial = -1;
    int32_t m_lngAltoInicial = -1;
    clsMiniGesObj m_objMiniGesObj;
    std::vector<Coleccion> m_colAdaptables;
    std::vector<Coleccion> m_colConMemoria;
    std::vector<Coleccion> m_colEstados;
    KeyedCollection<QPointer<QObject>> m_colTags;
};

} // namespace common
