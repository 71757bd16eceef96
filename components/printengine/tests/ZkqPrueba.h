#pragma once
// What the saved-document tests share: a definition database with the
// shipped container formats, the local FTP server, and library archives
// made as they ship.

#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace pruebas {

// A definition database with the shipped FORMATO_ZKQ rows; the temporary
// folder is redirected into the test's own folder while it lives.
struct Definicion {
    testsupport::TempDir dir;
    platform::sql::Database db;
    QByteArray tmpAnterior = qgetenv("TMPDIR");
    Definicion();
    ~Definicion();
    QString ruta(const QString& n) const { return dir.file(n); }
    QStringList temporales() const;
};

// The system's python3, which carries the Debian Python packages.
QString python();

// The test's FTP server (user "zkq", password "clave"), serving a temporary
// folder; stopped when the object ends.
class ServidorFtp {
public:
    ServidorFtp();
    ~ServidorFtp();
    bool booIniciado() const { return m_puerto > 0; }
    QString strURL() const { return QStringLiteral("127.0.0.1:%1").arg(m_puerto); }
    void Poner(const QString& ruta, const QByteArray& datos) { testsupport::writeBytes(m_raiz.file(ruta), datos); }
    int lngConexiones() const;

private:
    QString strLog() const { return m_log.file(QStringLiteral("conexiones.log")); }
    testsupport::TempDir m_raiz, m_log;
    QProcess m_proc;
    int m_puerto = 0;
};

// A library archive as shipped: each member Base64 text in the program's own
// alphabet, zipped by Python's zipfile. Members are {name in the archive,
// decoded content}.
bool crearArchivoBiblioteca(const QString& zip, const QList<QPair<QString, QByteArray>>& miembros);

} // namespace pruebas
