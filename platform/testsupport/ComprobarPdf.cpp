#include "platform/testsupport/ComprobarPdf.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace testsupport {

namespace {

// The tool's output; its exit code in *estado (-1 when it did not end).
QString ejecutar(const QString& programa, const QStringList& argumentos, int* estado = nullptr)
{
    QProcess p;
    p.start(programa, argumentos);
    // A generous limit: only a hung tool reaches it.
    const bool terminado = p.waitForFinished(10 * 60 * 1000);
    if (estado) *estado = terminado && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

bool pdfCorrecto(const QString& pdf)
{
    if (!QFileInfo(pdf).isFile()) return false;
    int estado = -1;
    ejecutar(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &estado);
    return estado == 0;
}

int paginasPdf(const QString& pdf)
{
    const QString info = ejecutar(QStringLiteral("pdfinfo"), {pdf});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString textoPdf(const QString& pdf)
{
    return ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

} // namespace testsupport
