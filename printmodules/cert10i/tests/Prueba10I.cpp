/*
 * Builds the input of the 10-I tests: records from counters laid over neutral values, the lines of
 * one certificate that passes the checks, and the parameter file. The layouts, box records and
 * file writing come from the base class, which is given the 10-I definition database and the
 * program to run. Tests start from the good certificate and change or remove single lines.
 */
#include "Prueba10I.h"

#include "common/Currency.h"
#include "platform/Folders.h"

#include <gtest/gtest.h>

namespace prueba10i {

using common::Currency;

QString rutaDefinicion10I()
{
    return platform::joinPath(platform::programFolder(), QStringLiteral("TRV10IR15.MDB"));
}

Ficheros10I::Ficheros10I() : pmprueba::ModuloPrueba(rutaDefinicion10I(), QStringLiteral(ZKQ_KWP10I15)) {}

QString Ficheros10I::registro(const QString& tipo, const QMap<int, QVariant>& valores) const
{
    // Built once and shared by later calls, so the given values go into a copy and never into this
    // map.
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
    // Given values win over the neutral ones: an "R05" with 1000 in counter 803 replaces the zero
    // amount.
    QMap<int, QVariant> todos = base;
    for (auto it = valores.begin(); it != valores.end(); ++it) todos[it.key()] = it.value();
    return registroDe(tipo, todos);
}

QStringList Ficheros10I::certificado(const QString& nifPerceptor) const
{
    const QString nombre = QStringLiteral("ETXEBERRIA GARCIA ANE");
    // The order matters to the tests: they take the "R01" at index 0 and the "R05" at index 2.
    QStringList out;
    // The payer's address: each header record takes the fields its layout holds.
    const QMap<int, QVariant> pagador = {{303, QStringLiteral("CL")}, {304, QStringLiteral("NAGUSIA")},
                                         {310, QStringLiteral("BILBAO")}, {313, QStringLiteral("48001")}};
    out << registro(QStringLiteral("R01"), pagador);
    out << registro(QStringLiteral("R04"), pagador);
    out << registro(QStringLiteral("R05"), {{501, nifPerceptor}, {502, nombre},
                                            {803, QVariant::fromValue(Currency::fromUnits(1000))},
                                            {804, QVariant::fromValue(Currency::fromUnits(190))},
                                            {807, QStringLiteral("01/01/2015")}, {808, QStringLiteral("31/12/2015")}});
    out << caja(QStringLiteral("P00TX"), 111, {nifPerceptor});
    out << caja(QStringLiteral("P00TX"), 112, {nombre});
    // Box amounts are in hundredths: 100000 is the 1000 given in counter 803, and 19000 in the
    // next box is the 190 of counter 804.
    out << caja(QStringLiteral("P00IM"), 121, {QStringLiteral("+"), qint32(100000)});
    out << caja(QStringLiteral("P00IM"), 122, {QStringLiteral("+"), qint32(19000)});
    // The two dates come in different forms, without and with slashes, so both get loaded.
    out << caja(QStringLiteral("P00FE"), 125, {QStringLiteral("01012015")});
    out << caja(QStringLiteral("P00FE"), 126, {QStringLiteral("31/12/2015")});
    out << caja(QStringLiteral("P00TX"), 101, {QStringLiteral("B95000006")});
    out << caja(QStringLiteral("P00TX"), 102, {QStringLiteral("ZELVORA ALOKAIRUAK SL")});
    return out;
}

void Ficheros10I::escribirParametros(const QMap<QString, QString>& cambios) const
{
    // The keys in the order the main program writes them for 10-I; the
    // copies go to a PDF document (no printer here).
    const QList<QPair<QString, QString>> claves = {
        {"FICHERODATOS", datos()}, {"FICHEROERRORES", errores()}, {"COPIASINTERESADO", "1"},
        {"COPIASADMINISTRACION", "0"}, {"IMPRESORA", ""},          {"ZKQ", "S"},
        {"IDIOMA", "C"},           {"PREVISUALIZAR", "N"},        {"FicheroPDF", pdf()},
        {"AbrirPDF", "N"},
    };
    // The qualified name is needed: the method of the same name in this class hides the base one,
    // which takes the ordered keys.
    ModuloPrueba::escribirParametros(claves, cambios);
}

} // namespace prueba10i
