/*
 * Writes a backup file and reads it back in two passes. The writer lays down header and file
 * lines, fills in the header length afterwards and appends the data. The first reader checks the
 * key and the sizes and yields the records; the second takes those records to cut out the streams,
 * so it relies on the first having accepted the same file. The helpers report failure by throwing,
 * and the functions that open files run them inside a StepTrap, whose failed() makes the result
 * false.
 */
#include "backup/FormatoCopia.h"
#include "backup/FicherosCopia.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "platform/Clock.h"
#include "platform/FileWriting.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace backup::formato {

namespace {

constexpr qint64 kBloque = 512;
// The largest number the nine digits of a size field can hold.
constexpr qint64 kTamanoMaximo = 999999999;

void caja(const QString& texto, const QString& titulo)
{
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
}

void escribir(QFile& f, const QString& texto)
{
    const QByteArray bytes = platform::encode(texto);
    if (f.write(bytes) != bytes.size()) throw common::RunTimeError(common::rterr::DeviceIoError, f.errorString());
}

QByteArray leer(QFile& f, qint64 n)
{
    const QByteArray b = f.read(n);
    // Near the end of the file read gives back fewer bytes: a 50-byte file fails here on its
    // header, before any field is cut from it.
    if (b.size() != n) throw common::RunTimeError(62);
    return b;
}

// Copies n bytes (or everything left when n < 0) from one open file to the
// other in blocks.
void copiar(QFile& desde, QFile& hacia, qint64 n)
{
    QByteArray bloque;
    while (n != 0) {
        // For n = 1300 the blocks are 512, 512 and 276 bytes. A negative n is never counted down,
        // so only the end of the file or an error ends the loop.
        bloque = desde.read(n < 0 ? kBloque : qMin(n, kBloque));
        if (bloque.isEmpty()) {
            // An empty read is a normal end only when everything left was asked for; a counted
            // copy that runs out early fails.
            if (n < 0 && desde.atEnd()) return;
            throw common::RunTimeError(62);
        }
        if (hacia.write(bloque) != bloque.size())
            throw common::RunTimeError(common::rterr::DeviceIoError, hacia.errorString());
        if (n > 0) n -= bloque.size();
    }
}

void abrir(QFile& f, QIODevice::OpenMode modo)
{
    if (!f.open(modo)) throw common::RunTimeError(common::rterr::PathFileAccessError, f.errorString());
}

// Opens the backup the user chose, which must be a regular file: a pipe
// put at its name (in a shared work folder, where the choosers open) would
// keep a plain open waiting for a writer for ever. Opened without blocking,
// then checked on what was opened; links are followed.
void abrirCopia(QFile& f, const QString& ruta)
{
    // Leaves by exception, so an open descriptor has to be closed before calling it.
    const auto fallo = [&](const QString& motivo) {
        throw common::RunTimeError(common::rterr::PathFileAccessError,
                                   QStringLiteral("No se puede leer '") + ruta + QStringLiteral("': ") + motivo
                                       + QLatin1Char('.'));
    };
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) fallo(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st {};
    // A failed check and a file that is not regular both give -1, so the one test below covers
    // them.
    const int flags = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::fcntl(fd, F_GETFL) : -1;
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        fallo(S_ISDIR(st.st_mode) ? QStringLiteral("es una carpeta")
                                  : QStringLiteral("no es un fichero sino un dispositivo o una tubería"));
    }
    // Once this succeeds f owns the descriptor and closes it; until then each failing path closes
    // it itself.
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fallo(f.errorString());
    }
}

} // namespace

QString strAjustar(const QString& p_strTexto, int p_intAncho)
{
    // The last argument cuts longer texts, so the result is exactly p_intAncho characters and
    // later fields keep their offsets: "abcdef" at width 4 gives "abcd".
    return p_strTexto.trimmed().leftJustified(p_intAncho, QLatin1Char(' '), true);
}

qint64 lngTamano(const QString& p_strCampo)
{
    const QString t = p_strCampo.trimmed();
    // At most nine digits are let through, so the conversion cannot overflow. "1500" padded with
    // blanks gives 1500; a blank field, "-5" or "1 500" gives -1.
    if (t.isEmpty() || t.size() > 9) return -1;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    return t.toLongLong();
}

// p_intFicheros must equal the number of records, and their compressed sizes must add up to the
// size of p_strDatos: booRecuperarCabeceras refuses a file where they differ.
bool booCrearFichero(const QString& p_strRuta, const QString& p_strDatos, const QString& p_strClave,
                     int p_intFicheros, const QList<RegistroFichero>& p_colRegistros)
{
    if (p_strRuta.trimmed().isEmpty()) return false;
    common::StepTrap trap(QStringLiteral("Crear fichero"));
    bool concatenado = false;
    trap.step([&] {
        // Written beside the name and put in place only when whole.
        platform::ReplacingFile f(p_strRuta);
        abrir(f, QIODevice::WriteOnly | QIODevice::Truncate);
        const QDateTime ahora = platform::now();
        // Fields start at 0 (length), 10 (key), 50 (date), 62 (time), 72 (comment) and 112
        // (count); booRecuperarCabeceras cuts at these offsets, so a width changed here must
        // change there too.
        QString cabecera = QString(10, QLatin1Char(' ')) + strAjustar(p_strClave, 40)
                           + strAjustar(ahora.date().toString(QStringLiteral("dd/MM/yyyy")), 12)
                           + strAjustar(ahora.time().toString(QStringLiteral("HH:mm:ss")), 10)
                           + strAjustar(QStringLiteral("Comentario"), 40)
                           + strAjustar(QString::number(p_intFicheros), 6) + QStringLiteral("\r\n");
        for (const RegistroFichero& r : p_colRegistros)
            cabecera += strAjustar(r.strSubRutina, 30) + strAjustar(r.strNombre, 15) + strAjustar(r.strTamComp, 9)
                        + strAjustar(r.strTamOrig, 9) + QStringLiteral("\r\n");
        escribir(f, cabecera);
        // The header length goes over the ten blanks it starts with.
        const qint64 largo = f.pos();
        if (!f.seek(0)) throw common::RunTimeError(common::rterr::DeviceIoError, f.errorString());
        // Two files give 120 + 2 * 65 = 250, padded to the ten characters already reserved so that
        // nothing after them moves.
        escribir(f, strAjustar(QString::number(largo), 10));
        // Back to the end of the file lines; otherwise the data would be written from position 10,
        // over the key.
        if (!f.seek(largo)) throw common::RunTimeError(common::rterr::DeviceIoError, f.errorString());
        common::StepTrap concatenar(QStringLiteral("Concatenar Ficheros"));
        concatenar.step([&] {
            QFile datos(p_strDatos);
            abrir(datos, QIODevice::ReadOnly);
            copiar(datos, f, -1);
        });
        concatenado = !concatenar.failed();
        if (concatenado && !f.commit()) throw common::RunTimeError(common::rterr::DeviceIoError, f.errorString());
    });
    // concatenado is set before the commit, so a failed commit shows only in trap.
    return concatenado && !trap.failed();
}

// Use p_colRegistros only when this returns true: an exception half way leaves the lines read so
// far in it.
bool booRecuperarCabeceras(const QString& p_strRuta, const QString& p_strClave, const QString& p_strIdioma,
                           QList<RegistroFichero>& p_colRegistros)
{
    p_colRegistros.clear();
    bool ok = false;
    common::StepTrap trap(QStringLiteral("Recuperar cabeceras"));
    trap.step([&] {
        QFile f;
        abrirCopia(f, p_strRuta);
        const QString linea = platform::decode(leer(f, kLargoCabecera));
        // Only the stored key is trimmed, to drop its padding; p_strClave is compared with the
        // blanks it comes with.
        if (linea.mid(10, 40).trimmed().toUpper() != p_strClave.toUpper()) {
            if (p_strIdioma.trimmed().toUpper() == QLatin1String("C"))
                caja(QStringLiteral("La clave no coincide con la de esta copia de ") + QStringLiteral("seguridad (")
                         + p_strClave + QStringLiteral(")"),
                     QStringLiteral("Restaurar copia de seguridad"));
            else
                caja(QStringLiteral("(") + p_strClave + QStringLiteral(")tan agertzen den gakoa ez dator bat sartutakoarekin"),
                     QStringLiteral("Segurtasun kopia berreskuratu"));
            return;
        }
        // The six fields take 118 characters, so exactly CR LF must be left; anything else is not
        // this layout.
        if (linea.mid(118) != QLatin1String("\r\n")) throw common::RunTimeError(62);
        const qint64 cuenta = lngTamano(linea.mid(112, 6));
        if (cuenta < 0) throw common::RunTimeError(common::rterr::TypeMismatch);
        if (cuenta > 32767) throw common::RunTimeError(common::rterr::Overflow);
        for (qint64 i = 0; i < cuenta; ++i) {
            const QString l = platform::decode(leer(f, kLargoLinea));
            if (l.mid(63) != QLatin1String("\r\n")) throw common::RunTimeError(62);
            p_colRegistros.append({l.mid(0, 30), l.mid(30, 15), l.mid(45, 9), l.mid(54, 9)});
        }
        // The header length and the streams must fill the file exactly: a
        // stream read past the end, or one that runs into the next, would
        // hand the expander someone else's bytes.
        qint64 total = lngTamano(linea.left(10));
        // With two files of 1000 and 500 compressed bytes the header length must be 250, and the
        // total 250 + 1000 + 500 = 1750 must be the file's size.
        bool cuadra = total == kLargoCabecera + kLargoLinea * cuenta;
        for (const RegistroFichero& r : p_colRegistros) {
            const qint64 comp = lngTamano(r.strTamComp);
            cuadra = cuadra && comp >= 0 && lngTamano(r.strTamOrig) >= 0;
            // An unreadable size adds 0 instead of -1; cuadra is already false by then.
            total += qMax<qint64>(comp, 0);
        }
        if (!cuadra || total != f.size()) {
            caja(QStringLiteral("El fichero '") + p_strRuta
                     + QString::fromUtf8("' no es una copia de seguridad válida: está incompleto o dañado."),
                 QStringLiteral("Recuperar cabeceras"));
            p_colRegistros.clear();
            return;
        }
        ok = true;
    });
    return ok && !trap.failed();
}

bool booRecomponerFicheros(const QString& p_strRuta, const QList<RegistroFichero>& p_colRegistros,
                           const QString& p_strCarpeta, const std::function<bool(int, const QString&)>& p_paso)
{
    bool ok = true;
    common::StepTrap trap(QStringLiteral("Recomponer ficheros"));
    trap.step([&] {
        QFile f;
        abrirCopia(f, p_strRuta);
        const qint64 inicio = lngTamano(platform::decode(leer(f, 10)));
        if (!f.seek(qMax<qint64>(inicio, 0))) throw common::RunTimeError(62);
        // Nothing separates the streams: after a 250-byte header, sizes 1000 and 500 are read at
        // 250 and 1250, because each copy leaves f at the next start. The records must therefore
        // keep their stored order.
        for (int i = 0; i < p_colRegistros.size() && ok; ++i) {
            const qint64 n = lngTamano(p_colRegistros[i].strTamComp);
            if (n < 0 || n > kTamanoMaximo) throw common::RunTimeError(common::rterr::TypeMismatch);
            const QString temporal = strTemporalEn(p_strCarpeta);
            if (temporal.isEmpty()) throw common::RunTimeError(common::rterr::PathFileAccessError);
            try {
                {
                    // The inner block ends t before p_paso runs, so the step gets a committed file
                    // that is no longer being written here.
                    platform::ReplacingFile t(temporal);
                    abrir(t, QIODevice::WriteOnly | QIODevice::Truncate);
                    copiar(f, t, n);
                    if (!t.commit()) throw common::RunTimeError(common::rterr::DeviceIoError, t.errorString());
                }
                ok = p_paso(i, temporal);
            } catch (...) {
                // The scratch file is also deleted when the copy or p_paso throws; the exception
                // then goes on to the trap.
                BFG_FIC::booBorrarFichero(temporal);
                throw;
            }
            BFG_FIC::booBorrarFichero(temporal);
        }
    });
    return ok && !trap.failed();
}

} // namespace backup::formato
