/*
 * Fills a temporary program folder with copies from the build, then points three environment
 * variables at the temporary program, state and work folders. Each variable is held by an object
 * that remembers the earlier value and puts it back on destruction. The environment belongs to the
 * whole process, so two of these objects alive together must end in reverse order of creation.
 */
#include "CarpetaPrograma.h"

#include "platform/Profile.h"
#include "platform/testsupport/TestFolders.h"

#include <QDir>
#include <QFile>

CarpetaPrograma::CarpetaPrograma()
{
    const QDir build(carpetaBuild());
    for (const char* nombre : {"TRV180R15.MDB", "TRV10IR15.MDB", "TRV180W15VB.MDB", "TRV180N15.MDB", "AKV"}) {
        const QString n = QString::fromLatin1(nombre);
        QFile::copy(build.filePath(n), file(n));
    }
    QDir(path()).mkdir(QStringLiteral("MI115"));
    QFile::copy(build.filePath(QStringLiteral("MI115/TRV115R16.MDB")), file(QStringLiteral("MI115/TRV115R16.MDB")));
    // QFile::copy carries the source's permissions over, so a read-only build file would otherwise
    // give a read-only copy.
    for (const QString& f : QDir(path()).entryList(QDir::Files))
        QFile(file(f)).setPermissions(QFile(file(f)).permissions() | QFile::WriteOwner);
    // The form-180 print module's page backgrounds and template PDFs (the
    // module itself is copied by the tests that run it).
    for (const char* carpeta : {"MODIMP/_WMF", "MODIMP/_PDF"}) {
        const QDir origen(build.filePath(QString::fromLatin1(carpeta)));
        QDir(path()).mkpath(QString::fromLatin1(carpeta));
        for (const QString& f : origen.entryList(QDir::Files))
            QFile::copy(origen.filePath(f), file(QString::fromLatin1(carpeta) + u'/' + f));
    }
    m_programa = std::make_unique<Variable>("ZKQ_PROGRAM_DIR", path());
    m_carpetaEstado = std::make_unique<Variable>("ZKQ_STATE_DIR", estado());
    m_carpetaTrabajo = std::make_unique<Variable>("ZKQ_WORK_DIR", trabajo());
}

// Members go in reverse order of declaration: the variables are restored before the folders they
// name are destroyed.
CarpetaPrograma::~CarpetaPrograma() = default;

// Keeps the name's pointer, not a copy, so it must outlive the object, as a literal does.
CarpetaPrograma::Variable::Variable(const char* nombre, const QString& valor)
    : m_nombre(nombre), m_anterior(qgetenv(nombre)), m_habia(qEnvironmentVariableIsSet(nombre))
{
    qputenv(m_nombre, QFile::encodeName(valor));
}

CarpetaPrograma::Variable::~Variable()
{
    // qgetenv gives an empty array both for an unset and for an empty variable; the flag tells
    // them apart.
    if (m_habia)
        qputenv(m_nombre, m_anterior);
    else
        qunsetenv(m_nombre);
}

QString CarpetaPrograma::carpetaBuild() { return testsupport::buildProgramFolder(); }

void CarpetaPrograma::escribirIni(const QString& seccion, const QString& clave, const QString& valor) const
{
    platform::profile::writeString(ini(), seccion, clave, valor);
}

QString CarpetaPrograma::leerIni(const QString& seccion, const QString& clave) const
{
    return platform::profile::readString(ini(), seccion, clave, QStringLiteral("<ninguno>"));
}
