#include "toolkit/clsCompresorPkware.h"

#include "platform/DclCompression.h"
#include "platform/UiService.h"

#include <QFile>
#include <exception>

namespace toolkit {

namespace {

// What every compressed stream of the system is written with.
constexpr unsigned kDictionarySize = 4096;
constexpr unsigned kCompressionType = 1;

void showFailure(const std::exception& e)
{
    platform::msgBox(QString::fromLocal8Bit(e.what()), platform::MsgButtons::Ok);
}

} // namespace

bool clsCompresorPkware::bPKWExtract(const QString& sSource, const QString& sDestiny)
{
    try {
        QFile source(sSource);
        if (sSource.isEmpty() || !source.open(QIODevice::ReadOnly)) return false;
        QFile destination(sDestiny);
        if (sDestiny.isEmpty() || !destination.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        const int rc = platform::dcl::explode(source, destination);
        destination.close();
        return qint16(rc) == 0;
    } catch (const std::exception& e) {
        showFailure(e);
        return false;
    }
}

bool clsCompresorPkware::bPKWCompress(const QString& sSource, const QString& sDestiny)
{
    try {
        // The destination is created first, then the source opened.
        QFile destination(sDestiny);
        const bool destinationOk =
            !sDestiny.isEmpty() && destination.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QFile source(sSource);
        const bool sourceOk = !sSource.isEmpty() && source.open(QIODevice::ReadOnly);
        bool ok = false;
        if (destinationOk && sourceOk)
            ok = qint16(platform::dcl::implode(source, destination, kCompressionType, kDictionarySize)) == 0;
        if (destinationOk) destination.close();
        if (sourceOk) source.close();
        return ok;
    } catch (const std::exception& e) {
        showFailure(e);
        return false;
    }
}

} // namespace toolkit
