#pragma once
// Where the main window's menu commands meet the screens and components
// of the other families. The window does the steps around each command
// (exclusive access, closing and reopening the user database, disabling
// itself, the busy flag, messages); the screen or component itself is
// reached through one entry here. An entry left empty means its screen is
// not part of this build: its menu entry is disabled and the command, if
// reached anyway, says so in a box and changes nothing.
//
// Every entry is filled in one place, EnlacesMenu.cpp (enlacesPorDefecto);
// tests replace entries with an EnlacesDePrueba guard.

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;

namespace backup {
class ClsConversionBD;
}

namespace shell {

struct Contexto;
using backup::ClsConversionBD;
class Mdi;

// What the backup manager is given to write a backup.
struct PeticionCopia {
    QString strIdioma;
    QString strClave;  // "COP_180_2015", compared on restore
    QString strModelo;
    int16_t intEjercicio = 0;
    QString strCarpetaTrabajo;
    QString strCarpetaSeleccionArchivos;
    QStringList colFicheros;  // names inside the work folder
};

// What the backup manager is given to restore one.
struct PeticionRestaurar {
    QString strIdioma;
    QString strClave;
    QString strCarpetaTrabajo;
    QString strCarpetaSeleccionArchivos;
    QString strBDLectura;
    QString strFIni;
    QStringList colConsultas;
    ClsConversionBD* objConversorBD = nullptr;
    QStringList colFicheros;  // the names in the work folder that a backup may restore
    QString strBDPlantilla;   // the empty user database: the layout a restored one must have
};

// One presentation run (form 180 or 115) of the submission manager.
struct PeticionPresentacion {
    QString strIdioma;
    QString strModelo;          // "180" or "115"
    QString strBD;              // user database
    QString strCaption;         // selection screen caption
    QString strConsulta;        // "LST04" / "LST05"
    QString strFicConfiguracion;
    QString strBDLectura;       // where the configuration is read
    bool booModelo115 = false;
};

struct EnlacesMenu {
    // The declarant list F_DECLARANTE_LISTA, created and given colDatos
    // "DECLARANTE" (the caller's record), strIdioma, strNif and
    // booSeleccionar, not shown: the window shows it as its child.
    std::function<QWidget*(Contexto&, const common::ColeccionPtr& declarante, bool seleccionar, const QString& idioma)>
        listaDeclarantes;
    // The recipient list F_PERCEPTOR_LISTA (colDatos "DECLARANTE", "PERCEPTOR").
    std::function<QWidget*(Contexto&, const common::ColeccionPtr& declarante, const common::ColeccionPtr& perceptor,
                           const QString& idioma)>
        listaPerceptores;
    // The form-115 return list F_DECLARACION_LISTA (Datos "DECLARANTE", "DEC_180").
    std::function<QWidget*(Contexto&, const common::ColeccionPtr& declarante, const common::ColeccionPtr& declaracion,
                           const QString& idioma)>
        listaDeclaraciones;
    // A new, empty DECLARANTE record in the collection (the declarant
    // record's booNUEVO).
    std::function<bool(Contexto&, common::Coleccion& datos)> nuevoDeclarante;
    // The presenter screen F_PRESENTADOR shown modally on the record (colDatos
    // "PRESENTADOR"); returns when it has closed.
    std::function<void(Contexto&, QWidget* padre, const common::ColeccionPtr& presentador, const QString& idioma)>
        presentador;
    // The query screen F_CONSULTA_PER as a window of its own; returns when
    // it has closed.
    std::function<void(Contexto&, const QString& idioma, const QString& bdLectura, const QString& bdEscritura)>
        consultas;
    // Backup manager: true when written (ruta = the backup file), cancelado
    // when the user gave up.
    std::function<bool(Contexto&, const PeticionCopia&, QString& ruta, bool& cancelado)> hacerCopia;
    std::function<bool(Contexto&, const PeticionRestaurar&, bool& cancelado)> recuperarCopia;
    // The import wizard on the user database; returns when it has closed.
    std::function<void(Contexto&, const QString& idioma)> importarDatos;
    // The submission-file viewer; returns when it has closed.
    std::function<void(Contexto&, const QString& idioma)> visor;
    // Selection screen of the submission manager; returns when it has closed.
    std::function<void(Contexto&, const PeticionPresentacion&)> presentacion;
    // Letters of the attached-documents module: "REQUERIMIENTO", "RECURSO",
    // "RECTIFICACION".
    std::function<void(Contexto&, const QString& documento, const QString& idioma)> escrito;
    // The update wizard: may ask to back up first and to close the program.
    std::function<void(Contexto&, const QString& idioma, bool& terminar, bool& copiaSeguridad)> buscarActualizaciones;
    // The settings dialog.
    std::function<void(Contexto&, const QString& idioma)> parametros;
};

// The entries of this build.
EnlacesMenu enlacesPorDefecto();
// What the screens reach through the main window (null: the window is gone).
void EnlazarVentanaPrincipal(Mdi* p_Mdi);
// The entries in use (enlacesPorDefecto() unless a test replaced them).
EnlacesMenu& enlacesMenu();

// Replaces entries for the lifetime of the guard.
class EnlacesDePrueba {
public:
    EnlacesDePrueba() : m_anterior(enlacesMenu()) {}
    ~EnlacesDePrueba() { enlacesMenu() = m_anterior; }
    EnlacesDePrueba(const EnlacesDePrueba&) = delete;
    EnlacesDePrueba& operator=(const EnlacesDePrueba&) = delete;
    EnlacesMenu* operator->() { return &enlacesMenu(); }

private:
    EnlacesMenu m_anterior;
};

} // namespace shell
