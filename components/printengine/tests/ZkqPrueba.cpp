#include "ZkqPrueba.h"

#include "common/clsB64.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/Esperas.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace pruebas {

namespace {
const QString kFuentes = QStringLiteral(ZKQ_TEST_DATA "/../../../../definitions/TRV180R15.MDB/");
}

Definicion::Definicion()
{
    QDir(dir.path()).mkpath(QStringLiteral("tmp"));
    qputenv("TMPDIR", dir.file(QStringLiteral("tmp")).toLocal8Bit());
    EXPECT_TRUE(db.open(dir.file(QStringLiteral("DEF.MDB")), platform::sql::OpenMode::Shared, true));
    QString esquema, filas;
    platform::readTextFile(kFuentes + QStringLiteral("schema.sql"), esquema, platform::CodePage::Utf8);
    platform::readTextFile(kFuentes + QStringLiteral("FORMATO_ZKQ.sql"), filas, platform::CodePage::Utf8);
    const qsizetype i = esquema.indexOf(QStringLiteral("CREATE TABLE FORMATO_ZKQ"));
    EXPECT_TRUE(db.execScript(esquema.mid(i, esquema.indexOf(u';', i) - i + 1) + filas));
}

Definicion::~Definicion()
{
    db.close();
    if (tmpAnterior.isEmpty()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", tmpAnterior);
}

QStringList Definicion::temporales() const { return QDir(dir.file(QStringLiteral("tmp"))).entryList(QDir::Files); }

QString python()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

ServidorFtp::ServidorFtp()
{
    m_proc.start(python(), {QStringLiteral(ZKQ_TEST_DATA "/servidor_ftp.py"), m_raiz.path(), strLog()});
    if (!m_proc.waitForStarted(testsupport::kPlazoMs)) return;
    while (!m_proc.canReadLine() && m_proc.waitForReadyRead(testsupport::kPlazoMs)) {
    }
    m_puerto = QString::fromLatin1(m_proc.readLine()).trimmed().toInt();
}

ServidorFtp::~ServidorFtp()
{
    m_proc.kill();
    m_proc.waitForFinished(testsupport::kPlazoMs);
}

int ServidorFtp::lngConexiones() const { return int(testsupport::readBytes(strLog()).count("CONNECT")); }

bool crearArchivoBiblioteca(const QString& zip, const QList<QPair<QString, QByteArray>>& miembros)
{
    testsupport::TempDir dir;
    QStringList args{QStringLiteral("-c"),
                     QStringLiteral("import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                                    "for i in range(2, len(sys.argv), 2): z.write(sys.argv[i], sys.argv[i + 1])\nz.close()"),
                     zip};
    int n = 0;
    for (const auto& m : miembros) {
        const QString plano = dir.file(QString::number(n)), b64 = dir.file(QString::number(n) + ".b64");
        ++n;
        testsupport::writeBytes(plano, m.second);
        common::clsB64 codec;
        if (!codec.booInicializarModoPropio() || !codec.booCodificarFichero(plano, b64, true)) return false;
        args << b64 << m.first;
    }
    QDir().mkpath(QFileInfo(zip).absolutePath());
    QProcess p;
    p.start(python(), args);
    return p.waitForFinished(60000) && p.exitCode() == 0;
}

} // namespace pruebas
