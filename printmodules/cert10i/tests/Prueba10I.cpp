#include "Prueba10I.h"

#include "common/Currency.h"
#include "common/KeyedCollection.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace prueba10i {

using common::Coleccion;
using common::Currency;

QString rutaDefinicion10I()
{
    return platform::joinPath(platform::programFolder(), QStringLiteral("TRV10IR15.MDB"));
}

Ficheros10I::Ficheros10I()
{
    EXPECT_TRUE(m_db.open(rutaDefinicion10I(), platform::sql::OpenMode::ReadOnly)) << rutaDefinicion10I().toStdString();
    EXPECT_TRUE(m_entrada.booFormatos_Cargar(m_db, QStringLiteral("MI_FORMATO_ENTRADA")));
    EXPECT_TRUE(m_log.booFormatos_Cargar(m_db, QStringLiteral("MI_FORMATO_LOG")));
    QDir().mkpath(estado());
}

QString Ficheros10I::registro(const QString& tipo, const QMap<int, QVariant>& valores) const
{
    static const QMap<int, QVariant> base = [] {
        QMap<int, QVariant> m;
        m[201] = QStringLiteral("10I");
        m[801] = QVariant(qint32(2015));
        m[802] = QStringLiteral("0A");
        m[212] = QStringLiteral("BILBAO");
        m[213] = QVariant(qint32(15));
        m[214] = QStringLiteral("ENERO");
        m[215] = QVariant(qint32(2016));
        m[301] = QStringLiteral("B95000006");
        m[302] = QStringLiteral("ZELVORA ALOKAIRUAK SL");
        m[305] = QVariant(qint32(7));
        for (int c : {803, 804, 805, 806}) m[c] = QVariant::fromValue(Currency());
        for (int c : {217, 303, 304, 308, 310, 313, 501, 502, 503, 807, 808, 512}) m[c] = QString();
        return m;
    }();
    Coleccion mac;
    QMap<int, QVariant> todos = base;
    for (auto it = valores.begin(); it != valores.end(); ++it) todos[it.key()] = it.value();
    for (auto it = todos.begin(); it != todos.end(); ++it) mac.add(it.value(), QStringLiteral("K_%1").arg(it.key()));
    const QString r = m_entrada.strGenerarRegistro(tipo, mac);
    EXPECT_FALSE(r.isEmpty()) << tipo.toStdString();
    return r;
}

QString Ficheros10I::caja(const QString& tipo, int partida, const QVariantList& valores) const
{
    Coleccion c;
    c.add(tipo);
    c.add(qint32(partida));
    for (const QVariant& v : valores) c.add(v);
    const QString r = m_entrada.strCOL_FTO(tipo, c);
    EXPECT_FALSE(r.isEmpty()) << tipo.toStdString();
    return r;
}

QStringList Ficheros10I::certificado(const QString& nifPerceptor) const
{
    const QString nombre = QStringLiteral("ETXEBERRIA GARCIA ANE");
    QStringList out;
    out << registro(QStringLiteral("R01"));
    out << registro(QStringLiteral("R04"), {{303, QStringLiteral("CL")}, {304, QStringLiteral("NAGUSIA")},
                                            {310, QStringLiteral("BILBAO")}, {313, QStringLiteral("48001")}});
    out << registro(QStringLiteral("R05"), {{501, nifPerceptor}, {502, nombre},
                                            {803, QVariant::fromValue(Currency::fromUnits(1000))},
                                            {804, QVariant::fromValue(Currency::fromUnits(190))},
                                            {807, QStringLiteral("01/01/2015")}, {808, QStringLiteral("31/12/2015")}});
    out << caja(QStringLiteral("P00TX"), 111, {nifPerceptor});
    out << caja(QStringLiteral("P00TX"), 112, {nombre});
    out << caja(QStringLiteral("P00IM"), 121, {QStringLiteral("+"), qint32(100000)});
    out << caja(QStringLiteral("P00IM"), 122, {QStringLiteral("+"), qint32(19000)});
    out << caja(QStringLiteral("P00FE"), 125, {QStringLiteral("01012015")});
    out << caja(QStringLiteral("P00FE"), 126, {QStringLiteral("31/12/2015")});
    out << caja(QStringLiteral("P00TX"), 101, {QStringLiteral("B95000006")});
    out << caja(QStringLiteral("P00TX"), 102, {QStringLiteral("ZELVORA ALOKAIRUAK SL")});
    return out;
}

void Ficheros10I::escribirDatos(const QStringList& lineas, const QByteArray& finLinea) const
{
    QByteArray bytes;
    for (const QString& l : lineas) bytes += platform::encode(l) + finLinea;
    ASSERT_TRUE(testsupport::writeBytes(datos(), bytes));
}

void Ficheros10I::escribirParametros(const QMap<QString, QString>& cambios) const
{
    // The keys in the order the main program writes them for 10-I (then any
    // other key asked for); the
    // copies go to a PDF document (no printer here).
    const QList<QPair<QString, QString>> claves = {
        {"FICHERODATOS", datos()}, {"FICHEROERRORES", errores()}, {"COPIASINTERESADO", "1"},
        {"COPIASADMINISTRACION", "0"}, {"IMPRESORA", ""},          {"ZKQ", "S"},
        {"IDIOMA", "C"},           {"PREVISUALIZAR", "N"},        {"FicheroPDF", pdf()},
        {"AbrirPDF", "N"},
    };
    QFile::remove(parametros());
    for (const auto& c : claves) {
        if (cambios.contains(c.first) && cambios.value(c.first).isNull()) continue;
        const QString valor = cambios.contains(c.first) ? cambios.value(c.first) : c.second;
        ASSERT_TRUE(platform::profile::writeString(parametros(), "Parametros", c.first, valor)) << c.first.toStdString();
    }
    // Keys the main program never writes, after its own.
    for (auto it = cambios.begin(); it != cambios.end(); ++it) {
        const bool propia = std::any_of(claves.begin(), claves.end(), [&](const auto& c) { return c.first == it.key(); });
        if (!propia && !it.value().isNull()) {
            ASSERT_TRUE(platform::profile::writeString(parametros(), "Parametros", it.key(), it.value()));
        }
    }
}

int Ficheros10I::ejecutar(const QStringList& argumentos, const QProcessEnvironment& entorno)
{
    QProcess proceso;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZKQ_STATE_DIR"), estado());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QString& k : entorno.keys()) env.insert(k, entorno.value(k));
    proceso.setProcessEnvironment(env);
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    proceso.start(QStringLiteral(ZKQ_KWP10I15), argumentos);
    if (!proceso.waitForFinished(60000)) {
        proceso.kill();
        proceso.waitForFinished();
        return -1;
    }
    return proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
}

QList<Hallazgo> Ficheros10I::hallazgos(const QString& fichero) const
{
    QList<Hallazgo> out;
    QStringList lineas;
    const QString ruta = fichero.isEmpty() ? errores() : fichero;
    if (!QFile::exists(ruta) || !platform::readTextLines(ruta, lineas)) return out;
    for (const QString& l : lineas) {
        Coleccion campos;
        EXPECT_TRUE(m_log.booFTO_COL(l, campos)) << l.toStdString();
        if (campos.count() < 9) continue;
        Hallazgo h;
        h.numero = campos.item(1).toString().trimmed().toInt();
        h.referencia = campos.item(3).toString().trimmed();
        h.codigo = campos.item(5).toString().trimmed();
        h.tipo = campos.item(7).toString().trimmed();
        h.descripcion = campos.item(9).toString().trimmed();
        if (h.codigo == QLatin1String("000") && h.tipo == QLatin1String("-----") && !out.isEmpty()) {
            out.last().descripcion += u' ' + h.descripcion;
            continue;
        }
        out << h;
    }
    return out;
}

QStringList Ficheros10I::resumen(const QString& fichero) const
{
    QStringList out;
    for (const Hallazgo& h : hallazgos(fichero)) out << QStringLiteral("%1/%2/%3").arg(h.codigo, h.tipo).arg(h.numero);
    return out;
}

} // namespace prueba10i
