#pragma once
// A run of the real KWP11516 program on files made here: data files built
// with the form-115 record layouts the main program writes, parameter files
// written like the main program's, and the error file read back with the
// error-file layout.

#include "formats/clsProcesadorFicheros.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace prueba115 {

// One record of the error file.
struct Hallazgo {
    int numero = 0;
    QString referencia;
    QString codigo;
    QString tipo;
    QString descripcion;
};

// The data of one return, in the main program's counters.
struct Declaracion {
    QString nif = QStringLiteral("12345678Z");
    QString nombre = QStringLiteral("ETXEBERRIA GARCIA ANE");
    QString referencia;   // R04 REFERENCIA (empty: blanks)
    QString periodo = QStringLiteral("1T");
};

class Modulo115 {
public:
    Modulo115();

    QString carpeta() const { return m_dir.path(); }
    QString fichero(const QString& nombre) const { return m_dir.file(nombre); }
    QString datos() const { return fichero(QStringLiteral("DATOS.TXT")); }
    QString errores() const { return fichero(QStringLiteral("ERRORES.TXT")); }
    QString parametros() const { return fichero(QStringLiteral("PARAMETROS.INI")); }
    QString estado() const { return fichero(QStringLiteral("estado")); }

    // The records of one return, in the main program's order: R01, R02, R04,
    // R05, R06 and its box records.
    QStringList registros(const Declaracion& d) const;
    // A record of the layout from counters (every counted field takes a
    // neutral value unless given).
    QString registro(const QString& tipo, const QMap<int, QVariant>& valores = {}) const;

    // Writes the lines, each followed by the line end.
    void escribirDatos(const QStringList& lineas, const QByteArray& finLinea = "\r\n") const;
    // The parameter file of a paper run, with keys changed or removed (a
    // null value removes the key).
    void escribirParametros(const QMap<QString, QString>& cambios = {}) const;

    // Runs the program with the argument (the parameter file unless given);
    // the exit status, or -1 when it did not end in time.
    int ejecutar(const QStringList& argumentos, const QProcessEnvironment& entorno = QProcessEnvironment());
    int ejecutar() { return ejecutar({parametros()}); }
    QByteArray salida() const { return m_salida; }

    // The error file read with the error-file layout; empty when missing.
    QList<Hallazgo> hallazgos(const QString& fichero = QString()) const;
    // "code/type/number" of each record, for compact comparisons.
    QStringList resumen(const QString& fichero = QString()) const;

    formats::clsProcesadorFicheros& entrada() { return m_entrada; }

private:
    testsupport::TempDir m_dir;
    platform::sql::Database m_db;
    formats::clsProcesadorFicheros m_entrada;
    formats::clsProcesadorFicheros m_log;
    QByteArray m_salida;
};

// The form-115 definition database the build made.
QString rutaDefinicion115();

} // namespace prueba115
