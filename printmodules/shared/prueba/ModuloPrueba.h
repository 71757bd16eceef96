#pragma once
// A run of a print-module program on files made by a test: the data file
// built with the module's record layouts, the parameter file written like
// the main program's, and the error file read back with the error-file
// layout. Each module's tests derive it with their own records and keys.

#include "formats/clsProcesadorFicheros.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

namespace pmprueba {

// One record of the error file.
struct Hallazgo {
    int numero = 0;
    QString referencia;
    QString codigo;
    QString tipo;
    QString descripcion;
};

// The characters no data-file record may hold, as the Windows code page
// reads them: NUL and the page's four undefined bytes.
inline constexpr char16_t kCaracteresIndefinidos[] = {0x00, 0x81, 0x8D, 0x8F, 0x90};

class ModuloPrueba;
// The lines with one character of line p_linea (at p_posicion) replaced.
QStringList conCaracter(QStringList p_lineas, int p_linea, int p_posicion, char16_t p_caracter);
// A run that read such a character: it failed, and a serious "050" names
// the field and the byte.
void comprobarRechazoIndefinido(const ModuloPrueba& m, int p_salida, char16_t p_caracter, const QString& p_campo);

class ModuloPrueba {
public:
    // rutaDefinicion: the module's definition database; programa: the
    // module's program.
    ModuloPrueba(const QString& rutaDefinicion, const QString& programa);
    virtual ~ModuloPrueba() = default;

    QString carpeta() const { return m_dir.path(); }
    QString fichero(const QString& nombre) const { return m_dir.file(nombre); }
    QString datos() const { return fichero(QStringLiteral("DATOS.TXT")); }
    QString errores() const { return fichero(QStringLiteral("ERRORES.TXT")); }
    QString parametros() const { return fichero(QStringLiteral("PARAMETROS.INI")); }
    QString estado() const { return fichero(QStringLiteral("estado")); }

    // A box record: type, box number and value fields.
    QString caja(const QString& tipo, int partida, const QVariantList& valores) const;

    // Writes the lines, each followed by the line end.
    void escribirDatos(const QStringList& lineas, const QByteArray& finLinea = "\r\n") const;

    // Runs the program with the arguments (the parameter file unless
    // given), offscreen, with its state folder here; the exit status, or -1
    // when it did not end in time.
    int ejecutar(const QStringList& argumentos, const QProcessEnvironment& entorno = QProcessEnvironment());
    int ejecutar() { return ejecutar({parametros()}); }
    QByteArray salida() const { return m_salida; }
    // What the last run left in the temporary folder that was not there
    // before it (a run cleans up after itself).
    QStringList temporalesNuevos() const { return m_temporalesNuevos; }

    // A program folder here with what the module reads from the build's
    // (the files and folders named, relative to it; programs left out)
    // except the file p_strFalta: its path, for ZKQ_PROGRAM_DIR.
    QString programaSin(const QStringList& p_colNecesarios, const QString& p_strFalta) const;

    // The error file read with the error-file layout (a long description
    // joined again); empty when missing.
    QList<Hallazgo> hallazgos(const QString& fichero = QString()) const;
    // "code/type/number" of each record, for compact comparisons.
    QStringList resumen(const QString& fichero = QString()) const;

    platform::sql::Database& db() { return m_db; }
    formats::clsProcesadorFicheros& entrada() { return m_entrada; }

protected:
    // The parameter file: the keys in the order given, with the changes (a
    // null value leaves a key out), then the changed keys not among them.
    void escribirParametros(const QList<QPair<QString, QString>>& claves, const QMap<QString, QString>& cambios) const;
    // A record of the input layout from counter values ("K_" + counter).
    QString registroDe(const QString& tipo, const QMap<int, QVariant>& valores) const;

private:
    testsupport::TempDir m_dir;
    QString m_programa;
    platform::sql::Database m_db;
    formats::clsProcesadorFicheros m_entrada;
    formats::clsProcesadorFicheros m_log;
    QByteArray m_salida;
    QStringList m_temporalesNuevos;
};

} // namespace pmprueba
