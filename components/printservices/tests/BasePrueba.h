#pragma once
// A small definition database for the print-module services' tests: a
// SQLite file in a fresh folder, with the tables a test authors.

#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <ostream>

namespace prueba {

class BaseDefiniciones {
public:
    BaseDefiniciones();
    platform::sql::Database& db() { return m_db; }
    const testsupport::TempDir& carpeta() const { return m_dir; }
    void sql(const QString& sentencia, const QVariantList& valores = {});

    // MI_PARAMETROS with its columns.
    void crearParametros();
    void parametro(int secuencia, const QString& nombre, const QString& seccion, const QString& entrada,
                   const QString& defecto, const QString& tipo, const QString& obligatorio,
                   const QString& control = QStringLiteral("TXT"));
    // MI_FORMATO_LOG with record ERROR of the nine fields, the description
    // field of the given width.
    void crearFormatoLog(int anchoDescripcion = 100);
    // MI_MENSAJES.
    void crearMensajes();
    void mensaje(const QString& codigo, const QString& tipo, const QVariant& cas, const QVariant& eus);
    // MI_FORMATO_XML, and one element row of it.
    struct ElementoXML {
        QString tipoReg = {};
        QString nombre = {};
        QString contador = QStringLiteral("0");
        QString valor = {};
        QString imprimible = {};
        QString tratable = {};
        QString tabla = {};
        QString fto = {};
        QString generable = {};
    };
    void crearFormatoXML();
    void elementoXML(const ElementoXML& e);

private:
    testsupport::TempDir m_dir;
    platform::sql::Database m_db;
    int m_ordenXML = 0;
};

// Runs a program; its exit code (-1 when it did not start or crashed) and
// its standard output.
int ejecutar(const QString& programa, const QStringList& argumentos, QByteArray* salida = nullptr);

// The texts of the boxes shown, and their titles.
QStringList titulos(const platform::RecordingUi& ui);

// Lines of a Windows-1252 file split at CR LF (the last, empty piece after
// the final CR LF dropped).
QStringList lineasCRLF(const QString& ruta);

} // namespace prueba
