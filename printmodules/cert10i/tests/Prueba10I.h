#pragma once
// Data, parameter and error files of the 10-I print module for the tests:
// records built with the 10-I layouts the main program writes, the
// parameter file written like the main program's, the error file read back
// with the error-file layout, and runs of the real KWP10I15 program.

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

namespace prueba10i {

struct Hallazgo {
    int numero = 0;
    QString referencia;
    QString codigo;
    QString tipo;
    QString descripcion;
};

QString rutaDefinicion10I();

class Ficheros10I {
public:
    Ficheros10I();

    QString fichero(const QString& nombre) const { return m_dir.file(nombre); }
    QString datos() const { return fichero(QStringLiteral("DATOS.TXT")); }
    QString errores() const { return fichero(QStringLiteral("ERRORES.TXT")); }
    QString parametros() const { return fichero(QStringLiteral("PARAMETROS.INI")); }
    QString estado() const { return fichero(QStringLiteral("estado")); }
    // The run's PDF document (the parameter file names it unless told not to).
    QString pdf() const { return fichero(QStringLiteral("CERTIFICADOS.PDF")); }

    // A header record from counters (every counted field takes a neutral
    // value unless given).
    QString registro(const QString& tipo, const QMap<int, QVariant>& valores = {}) const;
    // A box record: type, box number and value fields.
    QString caja(const QString& tipo, int partida, const QVariantList& valores) const;
    // The lines of one good certificate as the main program writes them.
    QStringList certificado(const QString& nifPerceptor = QStringLiteral("12345678Z")) const;

    void escribirDatos(const QStringList& lineas, const QByteArray& finLinea = "\r\n") const;
    // The 10-I parameter file, with keys changed (a null value removes one).
    void escribirParametros(const QMap<QString, QString>& cambios = {}) const;

    int ejecutar(const QStringList& argumentos, const QProcessEnvironment& entorno = QProcessEnvironment());
    int ejecutar() { return ejecutar({parametros()}); }

    QList<Hallazgo> hallazgos(const QString& fichero = QString()) const;
    // "code/type/number" of each record.
    QStringList resumen(const QString& fichero = QString()) const;

    platform::sql::Database& db() { return m_db; }
    formats::clsProcesadorFicheros& entrada() { return m_entrada; }

private:
    testsupport::TempDir m_dir;
    platform::sql::Database m_db;
    formats::clsProcesadorFicheros m_entrada;
    formats::clsProcesadorFicheros m_log;
};

} // namespace prueba10i
