#include "Modulo115Prueba.h"

#include "common/Currency.h"
#include "common/KeyedCollection.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace prueba115 {

using common::Coleccion;
using common::Currency;

QString rutaDefinicion115()
{
    return platform::joinPath(platform::programFolder(), QStringLiteral("MI115/TRV115R16.MDB"));
}

Modulo115::Modulo115()
{
    EXPECT_TRUE(m_db.open(rutaDefinicion115(), platform::sql::OpenMode::ReadOnly)) << rutaDefinicion115().toStdString();
    EXPECT_TRUE(m_entrada.booFormatos_Cargar(m_db, QStringLiteral("MI_FORMATO_ENTRADA")));
    EXPECT_TRUE(m_log.booFormatos_Cargar(m_db, QStringLiteral("MI_FORMATO_LOG")));
    QDir().mkpath(estado());
}

QString Modulo115::registro(const QString& tipo, const QMap<int, QVariant>& valores) const
{
    // Neutral values of every counted field of the form-115 layouts.
    static const QMap<int, QVariant> base = [] {
        QMap<int, QVariant> m;
        for (int c : {601, 603, 606, 609}) m[c] = QVariant(qint32(0));
        for (int c : {607, 608, 610, 611, 612}) m[c] = QVariant::fromValue(Currency());
        m[701] = QVariant(qint32(115));
        m[601] = QVariant(qint32(2016));
        m[703] = QVariant(qint32(15));
        m[705] = QVariant(qint32(2016));
        m[305] = QVariant(qint32(7));
        return m;
    }();
    Coleccion mac;
    QMap<int, QVariant> todos = base;
    for (auto it = valores.begin(); it != valores.end(); ++it) todos[it.key()] = it.value();
    for (int c : {301, 302, 303, 304, 306, 307, 308, 309, 310, 312, 313, 322, 323, 324, 325, 326, 327, 602, 604, 605,
                  613, 614, 702, 704, 706, 707})
        if (!todos.contains(c)) todos[c] = QString();
    for (auto it = todos.begin(); it != todos.end(); ++it) mac.add(it.value(), QStringLiteral("K_%1").arg(it.key()));
    const QString r = m_entrada.strGenerarRegistro(tipo, mac);
    EXPECT_FALSE(r.isEmpty()) << tipo.toStdString();
    return r;
}

QStringList Modulo115::registros(const Declaracion& d) const
{
    QStringList out;
    out << registro(QStringLiteral("R01"), {{301, d.nif}, {302, d.nombre}, {602, d.periodo}, {604, QStringLiteral("C")}});
    out << registro(QStringLiteral("R02"), {{303, QStringLiteral("CL")}, {304, QStringLiteral("NAGUSIA")},
                                            {310, QStringLiteral("BILBAO")}, {312, QStringLiteral("ZELVORA")},
                                            {313, QStringLiteral("48001")}});
    out << registro(QStringLiteral("R04"), {{707, d.referencia}, {702, QStringLiteral("BILBAO")},
                                            {704, QStringLiteral("ENERO")}});
    const Currency base = Currency::fromUnits(1000);
    const Currency retencion = Currency::fromUnits(190);
    out << registro(QStringLiteral("R05"), {{606, qint32(1)}, {607, QVariant::fromValue(base)},
                                            {608, QVariant::fromValue(retencion)}, {612, QVariant::fromValue(retencion)}});
    out << registro(QStringLiteral("R06"));
    auto caja = [&](const QString& tipo, const QVariantList& valores) {
        Coleccion c;
        for (const QVariant& v : valores) c.add(v);
        const QString r = m_entrada.strCOL_FTO(tipo, c);
        EXPECT_FALSE(r.isEmpty()) << tipo.toStdString();
        return r;
    };
    out << caja(QStringLiteral("P00N0"), {QStringLiteral("P00N0"), qint32(1), QStringLiteral("+"), qint32(1)});
    out << caja(QStringLiteral("P00IM"), {QStringLiteral("P00IM"), qint32(2), QStringLiteral("+"), qint32(100000)});
    out << caja(QStringLiteral("P00IM"), {QStringLiteral("P00IM"), qint32(3), QStringLiteral("+"), qint32(19000)});
    out << caja(QStringLiteral("P00IM"), {QStringLiteral("P00IM"), qint32(7), QStringLiteral("+"), qint32(19000)});
    return out;
}

void Modulo115::escribirDatos(const QStringList& lineas, const QByteArray& finLinea) const
{
    QByteArray bytes;
    for (const QString& l : lineas) bytes += platform::encode(l) + finLinea;
    ASSERT_TRUE(testsupport::writeBytes(datos(), bytes));
}

void Modulo115::escribirParametros(const QMap<QString, QString>& cambios) const
{
    const QList<QPair<QString, QString>> claves = {
        {"FICHERODATOS", datos()},   {"FICHEROERRORES", errores()}, {"FICHEROINTERNET", ""},
        {"COPIASINTERESADO", "0"},   {"COPIASADMINISTRACION", "0"}, {"IMPRESORA", ""},
        {"ZKQ", "S"},                {"IDIOMA", "C"},               {"PREVISUALIZAR", "N"},
        {"FicheroPDF", ""},          {"AbrirPDF", "N"},             {"TIPO_ORIGEN", "I"},
    };
    QFile::remove(parametros());
    for (const auto& c : claves) {
        const QString valor = cambios.contains(c.first) ? cambios.value(c.first) : c.second;
        if (cambios.contains(c.first) && cambios.value(c.first).isNull()) continue;
        ASSERT_TRUE(platform::profile::writeString(parametros(), "Parametros", c.first, valor)) << c.first.toStdString();
    }
    for (auto it = cambios.begin(); it != cambios.end(); ++it) {
        bool conocida = false;
        for (const auto& c : claves) conocida = conocida || c.first == it.key();
        if (!conocida) {
            ASSERT_TRUE(platform::profile::writeString(parametros(), "Parametros", it.key(), it.value()));
        }
    }
}

int Modulo115::ejecutar(const QStringList& argumentos, const QProcessEnvironment& entorno)
{
    QProcess proceso;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZKQ_STATE_DIR"), estado());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const QString& k : entorno.keys()) env.insert(k, entorno.value(k));
    proceso.setProcessEnvironment(env);
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    proceso.start(QStringLiteral(ZKQ_KWP11516), argumentos);
    if (!proceso.waitForFinished(60000)) {
        proceso.kill();
        proceso.waitForFinished();
        return -1;
    }
    m_salida = proceso.readAll();
    return proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
}

QList<Hallazgo> Modulo115::hallazgos(const QString& fichero) const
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
        // A long description goes on in records of code "000" and type "-----".
        if (h.codigo == QLatin1String("000") && h.tipo == QLatin1String("-----") && !out.isEmpty()) {
            out.last().descripcion += u' ' + h.descripcion;
            continue;
        }
        out << h;
    }
    return out;
}

QStringList Modulo115::resumen(const QString& fichero) const
{
    QStringList out;
    for (const Hallazgo& h : hallazgos(fichero)) out << QStringLiteral("%1/%2/%3").arg(h.codigo, h.tipo).arg(h.numero);
    return out;
}

} // namespace prueba115
