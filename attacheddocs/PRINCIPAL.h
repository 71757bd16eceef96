#pragma once
// The attached-documents module's own set of managers, brought up each time
// one of its letters is opened (InicializarModulo) and released when the
// letter's main window has closed (LiberarModulo), and the procedures that
// the three letter classes and their windows share.
//
// The managers are this module's own instances over its own definition
// database "_AN/ANR15.MDB": the host's managers are never shared.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>
#include <memory>

class QWidget;

namespace data {
class clsGestorConexSQL;
class clsInterfazAlmacDAO36;
}
namespace messages {
class clsGestorMensajes;
}
namespace objects {
class clsgestorObjetos;
}
namespace printengine {
class ClsProcesadorImpresion;
}
namespace screens {
class clsGestorPantallas;
class clsInterfazPantalla;
}

namespace anexos {

class clsEscrito;

namespace PRINCIPAL {

// Fixed start-up values.
inline constexpr int32_t kEjercicio = 2015;
inline constexpr int32_t kVersionMayor = 1;
inline constexpr int32_t kVersionMenor = 0;
inline constexpr const char* kAplicacion = "AN14";
inline constexpr const char* kNombreBiblioteca = "ANKW15";

// The managers of one letter run; each throws error 91 (object not set)
// while the module is not started, so a step that needs one fails.
data::clsInterfazAlmacDAO36& objBDEscritura();
data::clsInterfazAlmacDAO36& objBDLectura();
messages::clsGestorMensajes& objGestorMensajes();
screens::clsGestorPantallas& objGestorPantallas();
objects::clsgestorObjetos& objGestorObjetos();
data::clsGestorConexSQL& objGestorConexSQL();
printengine::ClsProcesadorImpresion& objProcesadorImpresion();
// The screen interface named after a window (error 35601 when none is).
screens::clsInterfazPantalla& objInterfazPantalla(const QString& p_strNombre);
// True between a start-up that created the managers and their release.
bool booModuloCargado();

// The folder the module's "_AN" folder lies in: the main program's folder.
QString strCarpetaBiblioteca();
// "_AN/<name>" of that folder.
QString strRutaModulo(const QString& p_strNombre);
// The module's own user database for a host that names none: a copy of the
// shipped empty "_AN/ANW15.MDB" in the module's state folder (the program
// folder is never written), made once, whole or not at all.
QString strBDEscrituraPropia();

// Starts every manager of the letter's run; true when every step succeeded.
bool InicializarModulo(bool p_booPruebas, const QString& p_strDocumento, const QString& p_strIdioma,
                       clsEscrito& p_objEscrito);
// Releases them all, ignoring errors; safe when nothing was started.
void LiberarModulo();
inline void FinalizarModulo() { LiberarModulo(); }

// Loads the first row of a connection's SELECT into the letter data.
bool RecuperarDatosConexion(const QString& p_strConexion, common::Coleccion& p_colDatos);

// Shows the first finding of an error list; with p_booPreguntar as a Yes/No
// question whose Yes sets p_booRespuesta. p_strCampo receives the property
// that the finding names ("" when none).
void MostrarError(const common::Coleccion& p_colErrores, const QString& p_strObjeto, const QString& p_strIdioma,
                  const QString& p_strTitulo, QString& p_strCampo, bool p_booPrimera, bool p_booPreguntar,
                  bool& p_booRespuesta);

// Adds the missing person keys, each empty; present keys keep their value.
void CrearColeccionPersona(common::Coleccion& p_colPersona);

// The period's text in the language, from the module's period list; "".
QString DescripcionPeriodo(const QString& p_strOrden, const QString& p_strIdioma);

// One text property of the stored letter, and storing one.
void RecuperarTexto(QString& p_strTexto, const QString& p_strObjeto, const QString& p_strPropiedad,
                    clsEscrito& p_objEscrito, bool& p_booAlta);
void GuardarTexto(const QString& p_strTexto, const QString& p_strConexion, const QString& p_strObjeto,
                  const QString& p_strPropiedad, clsEscrito& p_objEscrito, const QString& p_strIdioma,
                  bool& p_booAlta);

// What the list of stored letters and a letter's main window offer the
// shared procedures; the windows implement them.
class iVentanaEscrito {
public:
    virtual ~iVentanaEscrito() = default;
    virtual QString strNombre() const = 0;  // "F_REQUER", "F_RECTIF", "F_RECURSO"
    virtual QString strCaption() const = 0;
    virtual void lngSecuencia(int32_t p_lngSecuencia) = 0;
};
class iListaEscritos {
public:
    virtual ~iListaEscritos() = default;
    virtual void Inicializar(bool p_booRectificacion, bool p_booRequerimiento, bool p_booRecurso,
                             const QString& p_strNif, const QString& p_strTitulo, const QString& p_strIdioma) = 0;
    virtual void MostrarModal() = 0;
    virtual int32_t lngSecuencia() const = 0;  // 0: the user chose none
};
// Makes the list of stored letters (set by the windows' code).
using FabricaListaEscritos = std::unique_ptr<iListaEscritos> (*)();
void EstablecerFabricaListaEscritos(FabricaListaEscritos p_fabrica);

// Lets the user pick a stored letter of the window's kind.
void RecuperarDatos(const common::Coleccion& p_colContribuyente, iVentanaEscrito& p_Ventana,
                    clsEscrito& p_objEscrito, bool& p_booAlta, const QString& p_strIdioma);

// Puts a value into the control bound to the property, when it is empty or
// either flag forces it.
void MostrarValor(QWidget* p_Form, const QString& p_strPropiedad, const QString& p_strValor,
                  const QString& p_strInterfaz, const QString& p_strObjeto, bool p_booForzar,
                  bool p_booForzar2);

// A screen text as a whole number (0 when empty or not numeric).
double lngPAN_VAL(const QString& p_strValor);

} // namespace PRINCIPAL
} // namespace anexos
