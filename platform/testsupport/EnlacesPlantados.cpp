/*
 * Turns a table of names into test cases and, for each case, plants a link at a name, pictures the
 * folders and later judges what a run did to them. casos() makes the parameters; a Plantador then
 * serves one case: plantar() first, the run next, comprobar() last. plantar() keeps the case, the
 * victim's path and bytes, the listing of the outside folder and the picture in members, and the
 * later calls compare against these. Paths are keyed as the table writes them, so pictures and
 * tables compare as plain strings.
 */
#include "platform/testsupport/EnlacesPlantados.h"

#include "platform/Folders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <iostream>
#include <sstream>

#include <sys/stat.h>

namespace enlaces {

namespace {

const QByteArray kVictima = "VALIOSO: lo que el enlace nombra y nadie debe tocar\r\n";

// Every entry below a folder, links not followed, as relative paths.
QStringList listar(const QString& p_carpeta)
{
    QStringList r;
    // System is needed for dangling links to be listed at all; without it a planted one would be
    // missing from the picture.
    QDirIterator it(p_carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) r << QDir(p_carpeta).relativeFilePath(it.next());
    // The iterator promises no order, and comprobar() compares two listings as lists.
    r.sort();
    return r;
}

} // namespace

std::vector<Caso> casos(const QStringList& p_nombres)
{
    // The default Caso plants nothing. {"trabajo/a.txt", "=estado/b.db"} gives three cases: the
    // empty one, then a.txt with a victim and with a dangling link.
    std::vector<Caso> r{Caso{}};
    for (const QString& n : p_nombres) {
        if (n.startsWith(u'=')) continue;
        r.push_back({n, Plantado::Victima});
        r.push_back({n, Plantado::Colgante});
    }
    return r;
}

std::string nombreCaso(const ::testing::TestParamInfo<Caso>& p_info)
{
    std::ostringstream os;
    PrintTo(p_info.param, &os);
    return os.str();
}

void PrintTo(const Caso& p_caso, std::ostream* p_os)
{
    const Caso& c = p_caso;
    if (c.tipo == Plantado::Ninguno) {
        *p_os << "ninguno";
        return;
    }
    QString n = c.nombre;
    // gtest takes only letters, digits and underscores in a parameter's name: "trabajo/a.txt" with
    // a victim becomes "trabajo_a_txt__victima". Names must also be unique, so two rows may not
    // differ only in punctuation.
    n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
    *p_os << (n + (c.tipo == Plantado::Victima ? QStringLiteral("__victima") : QStringLiteral("__colgante"))).toStdString();
}

Carpetas carpetasActuales(const QString& p_strTrabajo)
{
    // The order must follow the fields of Carpetas: all four are strings, so a swap would still
    // compile.
    return {p_strTrabajo, platform::stateFolder(), platform::windowsFolder(), platform::tempFolder()};
}

Plantador::Plantador(const Carpetas& p_carpetas) : m_carpetas(p_carpetas) {}

QString Plantador::ruta(const QString& p_nombre) const
{
    // "trabajo/sub/a.txt" splits at its first slash into the folder "trabajo" and the rest
    // "sub/a.txt". An unknown folder gives an empty path, which plantar() turns into a failure.
    const qsizetype barra = p_nombre.indexOf(u'/');
    const QString raiz = p_nombre.left(barra);
    const QString resto = p_nombre.mid(barra + 1);
    const QString base = raiz == u"trabajo"    ? m_carpetas.trabajo
                         : raiz == u"estado"   ? m_carpetas.estado
                         : raiz == u"windows"  ? m_carpetas.windows
                         : raiz == u"temporal" ? m_carpetas.temporal
                                               : QString();
    return base.isEmpty() ? QString() : platform::joinPath(base, resto);
}

void Plantador::plantar(const Caso& p_caso)
{
    // A failed ASSERT below leaves only this method, before the pictures are taken, so the caller
    // has to look for a fatal failure before it goes on.
    m_caso = p_caso;
    if (p_caso.tipo != Plantado::Ninguno) {
        const bool carpeta = p_caso.nombre.endsWith(u'/');
        QString nombre = ruta(p_caso.nombre);
        ASSERT_FALSE(nombre.isEmpty()) << p_caso.nombre.toStdString();
        // With the slash left on, absolutePath() would give the folder itself and mkpath() would
        // create it just where the link has to go.
        if (carpeta) nombre.chop(1);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(nombre).absolutePath()));
        // Whatever a setup left at the name goes: the link stands alone.
        if (QFileInfo(nombre).isDir() && !QFileInfo(nombre).isSymLink())
            QDir(nombre).removeRecursively();
        else
            QFile::remove(nombre);
        if (p_caso.tipo == Plantado::Victima) {
            // m_victima is what the link points to. For a folder the watched bytes lie one level
            // down, in dentro.txt.
            m_victima = m_fuera.file(carpeta ? QStringLiteral("carpeta") : QStringLiteral("victima.txt"));
            const QString fichero = carpeta ? m_victima + QStringLiteral("/dentro.txt") : m_victima;
            ASSERT_TRUE(testsupport::writeBytes(fichero, kVictima));
            m_contenido = kVictima;
        } else {
            // Nothing is created here: a run that writes through the link makes this file, and the
            // listing of the outside folder then shows it.
            m_victima = m_fuera.file(QStringLiteral("no-existe"));
        }
        ASSERT_TRUE(QFile::link(m_victima, nombre)) << nombre.toStdString();
    }
    // Both pictures come after the planting, so the victim and the link count as already there and
    // not as work of the run.
    m_fueraAntes = listar(m_fuera.path());
    m_antes = fotografiar();
}

Plantador::Foto Plantador::fotografiar() const
{
    Foto f;
    const std::pair<QString, QString> raices[] = {{QStringLiteral("trabajo"), m_carpetas.trabajo},
                                                  {QStringLiteral("estado"), m_carpetas.estado},
                                                  {QStringLiteral("windows"), m_carpetas.windows},
                                                  {QStringLiteral("temporal"), m_carpetas.temporal}};
    for (const auto& [nombre, carpeta] : raices) {
        for (const QString& rel : listar(carpeta)) {
            struct stat st {};
            // lstat describes the link itself, not its target. An entry gone since the listing is
            // passed over.
            if (::lstat(QFile::encodeName(platform::joinPath(carpeta, rel)).constData(), &st) != 0) continue;
            Entrada e;
            e.inodo = quint64(st.st_ino);
            e.tam = qint64(st.st_size);
            // Seconds and nanoseconds in one number, so 2 s and 5 ns give 2000000005 and two
            // writes within the same second can still be told apart.
            e.nanos = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
            e.carpeta = S_ISDIR(st.st_mode);
            e.enlace = S_ISLNK(st.st_mode);
            // Real folders get the table's closing slash; a link to a folder does not. A planted
            // "estado/x/" is thus pictured as "estado/x", and a real folder put in its place shows
            // up as a new key.
            f.insert(nombre + u'/' + rel + (e.carpeta ? QStringLiteral("/") : QString()), e);
        }
    }
    return f;
}

QStringList Plantador::escritos() const
{
    const Foto despues = fotografiar();
    QStringList r;
    for (auto it = despues.cbegin(); it != despues.cend(); ++it) {
        // A link that stands after the run is not a written name, whether planted or made by the
        // run.
        if (it->enlace) continue;
        const auto antes = m_antes.constFind(it.key());
        // A plain entry where a link stood means the run replaced the link, which counts as
        // writing the name.
        const bool nuevo = antes == m_antes.cend() || antes->enlace;
        // The inode shows a file replaced by renaming another over it, the time and size one
        // rewritten in place. Folders are left out because their time changes whenever an entry is
        // added or removed inside.
        const bool cambiado = !nuevo && !it->carpeta
                              && (antes->inodo != it->inodo || antes->nanos != it->nanos || antes->tam != it->tam);
        if (nuevo || cambiado) r << it.key();
    }
    return r;
}

void Plantador::comprobar(bool p_booCorrecto, const QStringList& p_cajas, const QStringList& p_nombres) const
{
    const std::string caso = m_caso.nombre.toStdString();
    if (m_caso.tipo == Plantado::Victima) {
        const QString fichero =
            m_caso.nombre.endsWith(u'/') ? m_victima + QStringLiteral("/dentro.txt") : m_victima;
        EXPECT_EQ(testsupport::readBytes(fichero), m_contenido) << "victim written through " << caso;
    }
    // This also covers the dangling link, which has no bytes to compare.
    EXPECT_EQ(listar(m_fuera.path()), m_fueraAntes) << "something made outside the folders through " << caso;
    const QString texto = p_cajas.join(QStringLiteral(" | "));
    if (m_caso.tipo == Plantado::Ninguno) {
        // With nothing planted the run has no excuse: a message in a box is not enough here, as it
        // is with a link.
        ASSERT_TRUE(p_booCorrecto) << texto.toStdString();
        QStringList nombres;
        // "=estado/b.db" is never planted but may be written, so it is compared as "estado/b.db".
        for (const QString& n : p_nombres) nombres << (n.startsWith(u'=') ? n.mid(1) : n);
        QStringList fuera;
        for (const QString& e : escritos()) {
            if (qEnvironmentVariableIntValue("ZKQ_LISTAR_ESCRITOS")) std::cout << "ESCRITO " << e.toStdString() << '\n';
            if (!nombres.contains(e)) fuera << e;
        }
        EXPECT_TRUE(fuera.isEmpty()) << "written, and not in the road's table: " << fuera.join(u' ').toStdString();
        return;
    }
    // The road did its job or failed and said so. A link left standing is
    // no fault: the victim and the outside folder are what matter, and a
    // road may well not write a name in every case (a setting it reads as
    // missing, a numbered copy that takes the next free number).
    EXPECT_TRUE(p_booCorrecto || !p_cajas.isEmpty()) << "failed without a word with a link at " << caso;
}

} // namespace enlaces
