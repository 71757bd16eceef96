/*
 * Drives a program as a separate process and reads back what it wrote. The constructor loads the
 * input and log layouts from the definition database: the first turns test values into records,
 * the second splits the error file into fields. A test writes the data and parameter files, calls
 * ejecutar, then looks at the exit status, the output and hallazgos. These files sit in the
 * object's own temporary folder, so a second run starts with what the first left there.
 */
#include "prueba/ModuloPrueba.h"

#include "common/KeyedCollection.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/Esperas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>

namespace pmprueba {

using common::Coleccion;

ModuloPrueba::ModuloPrueba(const QString& rutaDefinicion, const QString& programa) : m_programa(programa)
{
    // EXPECT and not ASSERT: ASSERT returns from the function on failure, which a constructor does
    // not allow.
    EXPECT_TRUE(m_db.open(rutaDefinicion, platform::sql::OpenMode::ReadOnly)) << rutaDefinicion.toStdString();
    EXPECT_TRUE(m_entrada.booFormatos_Cargar(m_db, QStringLiteral("MI_FORMATO_ENTRADA")));
    EXPECT_TRUE(m_log.booFormatos_Cargar(m_db, QStringLiteral("MI_FORMATO_LOG")));
    QDir().mkpath(estado());
}

QString ModuloPrueba::registroDe(const QString& tipo, const QMap<int, QVariant>& valores) const
{
    Coleccion mac;
    for (auto it = valores.begin(); it != valores.end(); ++it) mac.add(it.value(), QStringLiteral("K_%1").arg(it.key()));
    const QString r = m_entrada.strGenerarRegistro(tipo, mac);
    EXPECT_FALSE(r.isEmpty()) << tipo.toStdString();
    return r;
}

QString ModuloPrueba::caja(const QString& tipo, int partida, const QVariantList& valores) const
{
    Coleccion c;
    c.add(tipo);
    c.add(qint32(partida));
    for (const QVariant& v : valores) c.add(v);
    const QString r = m_entrada.strCOL_FTO(tipo, c);
    EXPECT_FALSE(r.isEmpty()) << tipo.toStdString();
    return r;
}

void ModuloPrueba::escribirDatos(const QStringList& lineas, const QByteArray& finLinea) const
{
    QByteArray bytes;
    for (const QString& l : lineas) bytes += platform::encode(l) + finLinea;
    ASSERT_TRUE(testsupport::writeBytes(datos(), bytes));
}

void ModuloPrueba::escribirParametros(const QList<QPair<QString, QString>>& claves,
                                      const QMap<QString, QString>& cambios) const
{
    // The keys are written one at a time into the file, so without this those of an earlier call
    // would stay, even ones now left out.
    QFile::remove(parametros());
    for (const auto& c : claves) {
        // Null and empty differ: a null change drops the key, while an empty, non-null one writes
        // it with no value.
        if (cambios.contains(c.first) && cambios.value(c.first).isNull()) continue;
        const QString valor = cambios.contains(c.first) ? cambios.value(c.first) : c.second;
        ASSERT_TRUE(platform::profile::writeString(parametros(), "Parametros", c.first, valor)) << c.first.toStdString();
    }
    for (auto it = cambios.begin(); it != cambios.end(); ++it) {
        // Keys already written above are passed over; the rest follow in the map's sorted order.
        const bool conocida = std::any_of(claves.begin(), claves.end(), [&](const auto& c) { return c.first == it.key(); });
        if (!conocida && !it.value().isNull()) {
            ASSERT_TRUE(platform::profile::writeString(parametros(), "Parametros", it.key(), it.value()));
        }
    }
}

int ModuloPrueba::ejecutar(const QStringList& argumentos, const QProcessEnvironment& entorno)
{
    QProcess proceso;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZKQ_STATE_DIR"), estado());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Inserted last, so the caller's variables win over the two set above and over the inherited
    // ones.
    for (const QString& k : entorno.keys()) env.insert(k, entorno.value(k));
    proceso.setProcessEnvironment(env);
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    const QDir temporal(platform::tempFolder());
    const auto entradas = [&] {
        return temporal.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    // Has to be taken before the start, or the program's own leftovers would count as old. The
    // comparison is by name, so a change inside an existing entry does not show.
    const QStringList antes = entradas();
    m_temporalesNuevos.clear();
    proceso.start(m_programa, argumentos);
    // Also false when the program could not be started, so that gives -1 too.
    if (!proceso.waitForFinished(testsupport::kPlazoMs)) {
        proceso.kill();
        // Lets the killed process end before its QProcess object is destroyed.
        proceso.waitForFinished();
        return -1;
    }
    m_salida = proceso.readAll();
    m_temporalesNuevos = entradas();
    m_temporalesNuevos.removeIf([&](const QString& e) { return antes.contains(e); });
    // The exit code means nothing after a crash, so a crash is reported as -1.
    return proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
}

QString ModuloPrueba::programaSin(const QStringList& p_colNecesarios, const QString& p_strFalta) const
{
    const QDir origen(platform::programFolder());
    const QString destino = fichero(QStringLiteral("programa"));
    const auto copiar = [&](const QString& f) {
        const QString relativa = origen.relativeFilePath(f);
        // The comparison uses the path relative to the program folder, with "/" between its parts,
        // so p_strFalta has to be written that way, also for a file inside a named folder.
        if (relativa == p_strFalta || QFileInfo(f).isExecutable()) return;
        const QString a = destino + u'/' + relativa;
        EXPECT_TRUE(QDir().mkpath(QFileInfo(a).absolutePath()) && QFile::copy(f, a)) << a.toStdString();
    };
    for (const QString& n : p_colNecesarios) {
        const QString ruta = origen.filePath(n);
        // A name that does not exist is no folder either: it goes to copiar, where the failed copy
        // is reported unless it is the file to leave out. QFile::copy does not overwrite, so
        // overlapping names fail there as well.
        if (!QFileInfo(ruta).isDir()) {
            copiar(ruta);
            continue;
        }
        QDirIterator it(ruta, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) copiar(it.next());
    }
    return destino;
}

QList<Hallazgo> ModuloPrueba::hallazgos(const QString& fichero) const
{
    QList<Hallazgo> out;
    QStringList lineas;
    const QString ruta = fichero.isEmpty() ? errores() : fichero;
    // A missing file and one without records give the same empty list.
    if (!QFile::exists(ruta) || !platform::readTextLines(ruta, lineas)) return out;
    // A piece of a long description that fills its field was cut inside a
    // word (or just before a blank); a shorter one ended at a blank the
    // writer dropped.
    const int ancho = int(m_log.lngLongitudCampo(QStringLiteral("ERROR"), QString(), QStringLiteral("DESCRIPCION_ERROR")));
    // Length of the previous record's own piece, not of the description joined so far.
    qsizetype piezaAnterior = 0;
    for (const QString& l : lineas) {
        Coleccion campos;
        EXPECT_TRUE(m_log.booFTO_COL(l, campos)) << l.toStdString();
        // Item 9 is the last one read below, so shorter records are skipped.
        if (campos.count() < 9) continue;
        Hallazgo h;
        h.numero = campos.item(1).toString().trimmed().toInt();
        h.referencia = campos.item(3).toString().trimmed();
        h.codigo = campos.item(5).toString().trimmed();
        h.tipo = campos.item(7).toString().trimmed();
        h.descripcion = campos.item(9).toString().trimmed();
        // A long description goes on in records of code "000" and type "-----".
        const bool sigue = h.codigo == QLatin1String("000") && h.tipo == QLatin1String("-----") && !out.isEmpty();
        const qsizetype pieza = h.descripcion.size();
        if (sigue) {
            // With a width of 10, "ABCDEFGHIJ" followed by "KL" joins as "ABCDEFGHIJKL"; "ABCDE"
            // followed by "FG" becomes "ABCDE FG".
            out.last().descripcion += (piezaAnterior < ancho ? QStringLiteral(" ") : QString()) + h.descripcion;
        } else {
            out << h;
        }
        // Updated after continuations too, since a third piece depends on how the second ended.
        piezaAnterior = pieza;
    }
    return out;
}

QStringList ModuloPrueba::resumen(const QString& fichero) const
{
    QStringList out;
    for (const Hallazgo& h : hallazgos(fichero)) out << QStringLiteral("%1/%2/%3").arg(h.codigo, h.tipo).arg(h.numero);
    return out;
}

QStringList conCaracter(QStringList p_lineas, int p_linea, int p_posicion, char16_t p_caracter)
{
    // The list came by value, so the caller's lines stay as they were. Both indexes count from 0
    // and must exist.
    p_lineas[p_linea][p_posicion] = QChar(p_caracter);
    return p_lineas;
}

void comprobarRechazoIndefinido(const ModuloPrueba& m, int p_salida, char16_t p_caracter, const QString& p_campo)
{
    EXPECT_EQ(p_salida, 1) << m.salida().toStdString();
    bool nombrado = false;
    QStringList textos;
    for (const Hallazgo& h : m.hallazgos()) {
        textos << h.descripcion;
        // One record must meet all the conditions together. The byte is two hexadecimal digits in
        // capitals, with the "0x" kept out of toUpper: 0x8D is looked for as "0x8D", NUL as
        // "0x00".
        if (h.codigo == QLatin1String("050") && h.tipo == QLatin1String("GRV")
            && h.descripcion.contains(QStringLiteral("'%1'").arg(p_campo))
            && h.descripcion.contains(
                QStringLiteral("0x") + QStringLiteral("%1").arg(uint(p_caracter), 2, 16, QLatin1Char('0')).toUpper()))
            nombrado = true;
    }
    EXPECT_TRUE(nombrado) << textos.join(" | ").toStdString();
    EXPECT_TRUE(m.resumen().contains(QStringLiteral("103/MEN/0"))) << m.resumen().join(' ').toStdString();
}

} // namespace pmprueba
