#pragma once
// Small format-definition tables for the engine's tests: a SQLite file in a
// fresh folder with one definition table, rows added by the test.

#include "formats/clsProcesadorFicheros.h"

#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <QString>
#include <QStringList>
#include <ostream>

namespace prueba {

// One definition row; unset texts are empty, CONTADOR "0".
struct Fila {
    QString tipo;
    int orden = 0;
    QString nombre;
    QString tipoDato;
    QString longitud;
    QString contador = QStringLiteral("0");
    QString defineReg;
    QString valDef;
    QString descripcion;
    QString objeto;
    QString propiedad;
    QString tipoVisor;
    QString obligatorio;
};

class BaseFormatos {
public:
    // A database holding an empty definition table of that name; without
    // TIPO_VISOR when conTipoVisor is false.
    explicit BaseFormatos(const QString& tabla = QStringLiteral("MI_FORMATO_ENTRADA"), bool conTipoVisor = true);

    void agregar(const Fila& fila);
    // Appends rows of one record type in ORDEN 1, 2, ...
    void agregarTipo(const QString& tipo, QList<Fila> filas);
    platform::sql::Database& db() { return m_db; }
    const QString& tabla() const { return m_tabla; }

    // Loads a new engine from the table; the boxes of the load are left in ui.
    bool cargar(formats::clsProcesadorFicheros& motor) { return motor.booFormatos_Cargar(m_db, m_tabla); }

private:
    testsupport::TempDir m_dir;
    platform::sql::Database m_db;
    QString m_tabla;
    bool m_conTipoVisor;
};

// Field and table rows, short.
Fila campo(const QString& nombre, const QString& tipoDato, int longitud, int contador = 0);
Fila tabla(const QString& nombre, int filas, int campos);

// The texts of a collection's items.
QStringList textos(const common::Coleccion& col);
// The texts of the boxes shown, and their titles.
QStringList textosCajas(const platform::RecordingUi& ui);
QStringList titulosCajas(const platform::RecordingUi& ui);

} // namespace prueba
