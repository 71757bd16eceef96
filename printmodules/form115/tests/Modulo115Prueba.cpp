/*
 * Builds the input of a form-115 test run: the records of a return as text, and the parameter
 * file. Field records pass through registro, which completes the caller's counters with neutral
 * values before the inherited registroDe lays them out, while box records come from the inherited
 * caja. registros joins both kinds into one return, and escribirParametros starts from a full set
 * of keys that a test changes by name.
 */
#include "Modulo115Prueba.h"

#include "common/Currency.h"
#include "common/KeyedCollection.h"
#include "platform/Folders.h"

#include <gtest/gtest.h>

namespace prueba115 {

using common::Coleccion;
using common::Currency;

QString rutaDefinicion115()
{
    return platform::joinPath(platform::programFolder(), QStringLiteral("MI115/TRV115R16.MDB"));
}

// ZKQ_KWP11516 has to expand to a string literal, since QStringLiteral takes nothing computed at
// run time.
Modulo115::Modulo115() : pmprueba::ModuloPrueba(rutaDefinicion115(), QStringLiteral(ZKQ_KWP11516)) {}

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
    // Precedence comes from the order: the caller's values overwrite the neutral ones, and blanks
    // then go only to text counters still absent. With {602: "1T"} given, 602 keeps "1T", 604
    // becomes blank and 601 stays 2016.
    QMap<int, QVariant> todos = base;
    for (auto it = valores.begin(); it != valores.end(); ++it) todos[it.key()] = it.value();
    for (int c : {301, 302, 303, 304, 306, 307, 308, 309, 310, 312, 313, 322, 323, 324, 325, 326, 327, 602, 604, 605,
                  613, 614, 702, 704, 706, 707})
        if (!todos.contains(c)) todos[c] = QString();
    return registroDe(tipo, todos);
}

QStringList Modulo115::registros(const Declaracion& d) const
{
    // R01 goes first because the read run starts a new return at each one, so the lists of several
    // returns can be written one after another.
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
    out << caja(QStringLiteral("P00N0"), 1, {QStringLiteral("+"), qint32(1)});
    // Boxes repeat the R05 amounts in hundredths: 1000 units become 100000 in box 2, and 190
    // become 19000 in boxes 3 and 7. Change both places together.
    out << caja(QStringLiteral("P00IM"), 2, {QStringLiteral("+"), qint32(100000)});
    out << caja(QStringLiteral("P00IM"), 3, {QStringLiteral("+"), qint32(19000)});
    out << caja(QStringLiteral("P00IM"), 7, {QStringLiteral("+"), qint32(19000)});
    return out;
}

void Modulo115::escribirParametros(const QMap<QString, QString>& cambios) const
{
    // Both copy counts are "0", so a test that wants printed pages has to raise one of them.
    const QList<QPair<QString, QString>> claves = {
        {"FICHERODATOS", datos()},   {"FICHEROERRORES", errores()}, {"FICHEROINTERNET", ""},
        {"COPIASINTERESADO", "0"},   {"COPIASADMINISTRACION", "0"}, {"IMPRESORA", ""},
        {"ZKQ", "S"},                {"IDIOMA", "C"},               {"PREVISUALIZAR", "N"},
        {"FicheroPDF", ""},          {"AbrirPDF", "N"},             {"TIPO_ORIGEN", "I"},
    };
    ModuloPrueba::escribirParametros(claves, cambios);
}

} // namespace prueba115
