#pragma once
// A fresh program folder for one test: the shipped databases and the backup
// program of the build, and nothing else; the program folder points at it
// while the object lives.

#include "platform/testsupport/TestFolders.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class CarpetaPrograma {
public:
    CarpetaPrograma();
    ~CarpetaPrograma();
    CarpetaPrograma(const CarpetaPrograma&) = delete;
    CarpetaPrograma& operator=(const CarpetaPrograma&) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.file(name); }
    QString ini() const { return file(QStringLiteral("TRV180_2015.INI")); }
    void escribirIni(const QString& seccion, const QString& clave, const QString& valor) const;
    QString leerIni(const QString& seccion, const QString& clave) const;

    static QString carpetaBuild();

private:
    testsupport::TempDir m_dir;
    QByteArray m_anterior;
    bool m_habia = false;
};
