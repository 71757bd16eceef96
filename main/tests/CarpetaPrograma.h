#pragma once
// A fresh program folder for one test: the shipped databases and the backup
// program of the build, and nothing else; the program folder points at it
// while the object lives. The state folder (the program's INI, kept
// exchange files) and the work folder (user and network databases, users
// folder, outputs) are fresh too, so no file an earlier test kept there
// reaches the next test when all run in one process.

#include "platform/testsupport/TestFolders.h"

#include <QString>
#include <memory>
#include <ostream>

class CarpetaPrograma {
public:
    CarpetaPrograma();
    ~CarpetaPrograma();
    CarpetaPrograma(const CarpetaPrograma&) = delete;
    CarpetaPrograma& operator=(const CarpetaPrograma&) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.file(name); }
    // The program's INI, in the state folder.
    QString ini() const { return m_estado.file(QStringLiteral("TRV180_2015.INI")); }
    // A file of the work folder.
    QString datos(const QString& name) const { return m_trabajo.file(name); }
    QString trabajo() const { return m_trabajo.path(); }
    void escribirIni(const QString& seccion, const QString& clave, const QString& valor) const;
    QString leerIni(const QString& seccion, const QString& clave) const;

    static QString carpetaBuild();

    QString estado() const { return m_estado.path(); }

private:
    // An environment setting for the object's lifetime.
    class Variable {
    public:
        Variable(const char* nombre, const QString& valor);
        ~Variable();
        Variable(const Variable&) = delete;
        Variable& operator=(const Variable&) = delete;

    private:
        const char* m_nombre;
        QByteArray m_anterior;
        bool m_habia;
    };

    testsupport::TempDir m_dir;
    testsupport::TempDir m_estado;
    testsupport::TempDir m_trabajo;
    std::unique_ptr<Variable> m_programa;
    std::unique_ptr<Variable> m_carpetaEstado;
    std::unique_ptr<Variable> m_carpetaTrabajo;
};
