#pragma once
// A small definition database for the import manager (its message table,
// two entities A and B under A, and a layout table FMT with record types A,
// B and C), a scripted importer, and a wizard driven through its buttons.

#include "import/F_IMPORTAR.h"
#include "import/clsGesImportacion.h"
#include "import/iAplicacionImportacion.h"

#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace prueba {

// The importer's behaviour follows the record's text field (key "K_1" for
// A, "K_2" for B): RECH rejects, EXIST exists, ERR is erroneous, FATAL
// rejects and refuses the rest of the file, FALLA is not stored, SALTA
// skips the next record, HALL adds 350 findings when stored, MARCA is
// changed to MARCO by its validation, GUARD has its values held by the
// importer from its validation on.
class ImportadorPrueba : public importacion::iAplicacionImportacion {
public:
    struct Llamada {
        QString objeto;
        QString texto;          // the record's own text field
        QStringList entidades;  // keys of the values handed over
        QString siguiente;      // next entity name
        QStringList entidadesSiguiente;
        bool reemplazar = false;
        // The record's own values handed over, and the next one's.
        const common::Coleccion* valores = nullptr;
        const common::Coleccion* valoresSiguiente = nullptr;
    };

    bool booRechazarTodo() const override { return rechazarTodo; }
    void booRechazarTodo(bool v) override { rechazarTodo = v; }
    void CargarFormato(const QString& t) override { formatos << t; }
    bool booIdentificarRegistrosEspeciales(const QString&, QString&, bool&, const QString&) override { return false; }
    bool booVALIDAR(common::Coleccion& p_colDatos, const QString& p_strObjeto, importacion::iGestorImportacion&,
                    const QString& p_strClave, const QString& p_strClavePadre, bool& p_booRechazar, bool& p_booExiste,
                    common::Coleccion&) override;
    bool booImportar(common::Coleccion& p_colDatos, const QString& p_strObjeto,
                     const common::Coleccion& p_colDatosSiguiente, const QString& p_strEntidadSiguiente,
                     bool& p_boolSiguienteTratado, bool& p_booReemplazar, bool p_booImportable,
                     QStringList& p_colErrores) override;

    bool rechazarTodo = false;
    QStringList formatos;
    // "objeto:clave:padre" of each validation.
    QStringList validados;
    QList<Llamada> importados;
    QList<common::ColeccionPtr> guardados;
    // Run at each validation (to press the progress window's cancel).
    std::function<void()> alValidar;
};

// The record's own text: "K_1" of A, "K_2" of B.
QString textoRegistro(const common::Coleccion& p_colDatos, const QString& p_strObjeto);

class EntornoImportacion {
public:
    EntornoImportacion();
    // A database with messages (text = code), entities and layouts.
    QString crearDefiniciones(bool conMensajes = true);
    // A manager initialised on new definitions (or on those of p_strDef),
    // with format "FMT".
    std::unique_ptr<importacion::clsGesImportacion> nuevoGestor(QString p_strDef = QString());
    // A file of the test folder holding these bytes.
    QString fichero(const QByteArray& bytes, const QString& nombre = QStringLiteral("datos.txt"));
    QByteArray log() const;
    // Step 0 filled and the next button pressed: the file checked.
    void comprobar(importacion::F_IMPORTAR& f, const QString& ruta, const QString& juego = QStringLiteral("ANSI"));
    // "procesados/correctos/erroneos/rechazados" of an entity row.
    static QString contadores(importacion::F_IMPORTAR& f, int fila);

    testsupport::TempDir dir;
    platform::ScopedRecordingUi ui;
    ImportadorPrueba imp;
    std::unique_ptr<importacion::clsGesImportacion> gestor;
};

} // namespace prueba
