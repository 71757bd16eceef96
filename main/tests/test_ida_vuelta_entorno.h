#pragma once
// Round trips between the main program and the real print modules: a
// program folder holding the modules where the main program starts them
// (each with what it opens from its folder and its parent folder), returns
// entered through the record classes, the presentation started as the menu
// starts it, and a row-by-row picture of the user and network databases to
// prove what a run changed.
//
// Use: derive a fixture from EntornoIdaVuelta (or use it as it is), call
// datos180() / datos115() / datos10I(), take foto(), run presentar(via),
// then compare with diferencias(antes, foto(), permitidas).

#include "test_presentacion_entorno.h"

#include "platform/testsupport/TestFolders.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <functional>

namespace idavuelta {

enum class Modelo { M180, M115, M10I };

// One way a user presents returns: the model, the menu's mode ("P" print,
// "I" Internet, "C" the 10-I batch) and what the output options ask for.
struct Via {
    const char* nombre;
    Modelo modelo;
    const char* tipo;
    bool pdf;     // copies into a PDF document
    bool unidad;  // form 180: the removable-unit file is checked
};

// The seven roads: form 180 paper, PDF, removable unit and Internet; form
// 115 print and Internet; the 10-I batch.
const QList<Via>& vias();
const Via& via(const char* nombre);
// The returns a road presents unless told otherwise: form 180 declarant
// NIFs, form 115 "NIF/CONTADOR", 10-I recipient NIFs.
QStringList presentadas(const Via& p_via);

// ---- Databases, row by row ----
struct Tabla {
    QStringList columnas;
    QList<QVariantList> filas;  // every row, in rowid order
};
// Every table of each database file, keyed "<file name>:<table>".
using FotoBD = QMap<QString, Tabla>;
FotoBD fotografiar(const QStringList& p_ficheros);
// Every difference between two pictures outside the allowed columns
// ("TABLE.COLUMN"): a row added, removed or changed in another column, a
// table or column added or removed. Empty when nothing else changed.
QStringList diferencias(const FotoBD& p_antes, const FotoBD& p_despues, const QSet<QString>& p_permitidas);
// The rows of a table (any file) whose value in one of p_columnas changed,
// each named by its key columns joined with "/". Rows are matched by rowid
// order, so the table must not have gained or lost rows.
QStringList filasCambiadas(const FotoBD& p_antes, const FotoBD& p_despues, const QString& p_tabla,
                           const QStringList& p_claves, const QStringList& p_columnas);

// ---- What one run left ----
struct Resultado {
    bool booCorrecto = false;  // what the presentation call answered
    bool booRecargar = false;
    QStringList cajas;         // message boxes, in order
    QStringList ventanas;      // modal windows the run opened: "arbol", "fichero", other class names
    // Exchange files kept in the state folder after the run.
    QString strDatos, strErrores, strParametros, strMarcas;
    // Outputs the parameter file named (empty when it named none).
    QString strPDF, strInternet;
    QString strUnidad;  // the unit folder the module was given
    QString strTextoCajas() const { return cajas.join(QStringLiteral(" | ")); }
};

// ---- Returns entered through the record classes ----
// A declarant with a whole address in province 48 and a contact of its own,
// who signs its 10-I certificates;
// with p_strIBAN, its account.
common::ColeccionPtr nuevoDeclarante(shell::Contexto& ctx, const QString& p_strNif, const QString& p_strNombre,
                                     const QString& p_strIBAN);
// The declarant's form-180 summary of 2015, accepted on its screen.
void resumenAceptado(shell::Contexto& ctx, const common::ColeccionPtr& p_declarante);
// A recipient line of a flat in province 48 that passes every rule (20%).
void nuevoPerceptor(shell::Contexto& ctx, const common::ColeccionPtr& p_declarante, const QString& p_strNif,
                    const QString& p_strNombre, double p_dblBase);
// A form-115 return of 2016 of the declarant: two lessors, rent five times
// the withholding.
void nuevaDeclaracion115(shell::Contexto& ctx, const common::ColeccionPtr& p_declarante, double p_dblRetencion,
                         const QString& p_strPeriodo = QStringLiteral("1T"));

class EntornoIdaVuelta : public EntornoPresentacion {
protected:
    void SetUp() override;
    void TearDown() override;

    // Returns a user enters, through the record classes. Form 180: the
    // presenter, two declarants with three and two recipients (keys
    // kDeclarantes180). Form 115: three returns of 2016, 1T, of two
    // declarants, the first by direct debit (CONTADOR 1..3). 10-I: three
    // recipients of one declarant, one certificate each.
    void datos180();
    void datos115();
    void datos10I();
    inline static const QStringList kDeclarantes180 = {QStringLiteral("B48000004"), QStringLiteral("B48000012")};
    inline static const QString kDeclarante10I = QStringLiteral("B48000020");

    // Runs the presentation of the model's returns as the menu does: the
    // selection screen's manager (form 180 and 115: the selection is checked
    // first, its first finding kept as a box), or the recipient list's 10-I
    // batch. p_seleccion names the returns as presentadas() does (empty:
    // presentadas(p_via)). The output options are answered with
    // opciones (a test may change them first).
    Resultado presentar(const Via& p_via, const QStringList& p_seleccion = {});

    // The output options the run is answered with; reset by SetUp.
    struct Opciones {
        QString strPDF;              // FICPDF when the road asks for a PDF
        bool booPDFPropuesto = false;  // FICPDF: the name the dialog proposes instead
        QString strUnidad;           // the unit folder (form 180)
        QString strImpresora;        // empty: no printer
        QString strCopias;           // interested party's copies; empty: 1 on a PDF road, else 0
        QString strCopiasAdministracion = QStringLiteral("0");  // the administration's copy
        bool booAceptar = true;
    } opciones;

    // Where the main program starts the model's module, and the real one
    // (the same file until envolver() puts a wrapper in its place).
    QString rutaModulo(Modelo p_modelo) const;
    QString rutaModuloReal(Modelo p_modelo) const;
    // Puts a shell script where the module is started. The body sees $PAR
    // (the parameter file), $ERR (the error file it names), $REAL (the
    // real module) and $MARCA (a file the body may touch to say it acted).
    void envolver(Modelo p_modelo, const QString& p_cuerpo);
    QString marca() const { return dir.file(QStringLiteral("marca_envoltorio")); }
    // Length of one error-file line (record plus CR LF).
    int lngLineaErrores() const;

    // The user and network databases of the work folder.
    QStringList basesUsuario() const;
    FotoBD foto() const { return fotografiar(basesUsuario()); }
    // The stamp columns of a model's presented returns.
    static QStringList columnasSello(Modelo p_modelo);
    // The stored returns' keys that the model's stamps name.
    static QString tablaSello(Modelo p_modelo);
    static QStringList clavesSello(Modelo p_modelo);

    testsupport::TempDir dir;

private:
    void instalarModulos();
    void sqlDefiniciones(const QString& p_texto, const QVariantList& p_valores);
    Resultado m_resultado;
    QTimer m_cerrador;
    QString m_strUnidadDefinida;  // the unit folder the definitions hold
};

} // namespace idavuelta
