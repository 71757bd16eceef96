/*
 * Builds a small SQLite definitions table, hands it to an object manager and turns what the
 * recording UI kept into strings that tests can compare. The constructor opens the database and
 * creates the table, fila inserts into it and cargar loads the manager through the same
 * connection. A failed open, create or insert is reported with ADD_FAILURE, which fails the test
 * but lets it run on.
 */
#include "DefinicionesPrueba.h"

#include "common/Currency.h"

#include <ostream>

void PrintTo(const QVariant& value, std::ostream* os)
{
    *os << value.typeName() << '(' << value.toString().toStdString() << ')';
}

namespace prueba {

Definiciones::Definiciones(const QString& tabla) : m_tabla(tabla)
{
    if (!m_db.open(m_dir.file("DEF.MDB"), platform::sql::OpenMode::Shared, true))
        ADD_FAILURE() << m_db.lastError().message.toStdString();
    // Throwaway files: no need to wait for the disk.
    m_db.exec("PRAGMA synchronous = OFF");
    QStringList columnas;
    for (const QString& c : kColumnas) columnas << c + " TEXT";
    if (!m_db.exec("CREATE TABLE " + platform::sql::Database::quoteIdentifier(tabla) + " (" + columnas.join(", ")
                   + ")"))
        ADD_FAILURE() << m_db.lastError().message.toStdString();
}

void Definiciones::fila(const QString& objeto, const QString& orden, const QString& campo, Columnas otras)
{
    std::map<QString, QString> valores = {
        {"OBJETO", objeto},  {"ORDEN", orden},   {"CAMPO", campo},          {"NUM", "0"},
        {"LON_EXT", "0"},    {"LON_SAL", "0"},   {"CONTADOR", "0"},         {"CONTADOR_ALTERNATIVO", "0"},
        {"TIPO", "STR"},     {"TIPO_DATO", "TEXTO"}, {"DES_CAS", "Des " + campo}, {"DES_EUS", "Desk " + campo}};
    // Overrides replace defaults by column name. The INSERT walks kColumnas, so a name outside
    // that list is dropped without a word.
    for (const auto& [columna, valor] : otras) valores[columna] = valor;
    QStringList marcas;
    QVariantList parametros;
    for (const QString& c : kColumnas) {
        marcas << "?";
        parametros << (valores.count(c) ? QVariant(valores[c]) : QVariant(QString("")));
    }
    if (!m_db.exec("INSERT INTO " + platform::sql::Database::quoteIdentifier(m_tabla) + " (" + kColumnas.join(", ")
                       + ") VALUES (" + marcas.join(", ") + ")",
                   parametros))
        ADD_FAILURE() << m_db.lastError().message.toStdString();
}

bool Definiciones::cargar(objects::clsgestorObjetos& gestor)
{
    return gestor.booCargarGestorObjetos(m_db, m_tabla);
}

QStringList cajas(platform::RecordingUi& ui)
{
    QStringList r;
    for (const auto& b : ui.boxes()) r << caja(b.title, b.text);
    return r;
}

QVariant cur(const char* importe)
{
    return QVariant::fromValue(C(importe));
}

common::Currency C(const char* importe)
{
    // Exact: "1234.567" is read digit by digit, never through a double.
    QString t = QString::fromLatin1(importe);
    // The sign comes off first: the whole part of "-0.005" is "-0", which as an integer loses the
    // minus.
    const bool negativo = t.startsWith('-');
    if (negativo) t.remove(0, 1);
    const QStringList partes = t.split('.');
    QString fraccion = partes.size() > 1 ? partes[1] : QString();
    // Four places are the raw scale: "12.5" gives "5000", and 12 * 10000 + 5000 = 125000. Padding
    // never shortens, so pass at most four decimals.
    fraccion = fraccion.leftJustified(4, '0');
    const int64_t raw = partes[0].toLongLong() * 10000 + fraccion.toLongLong();
    return common::Currency::fromRaw(negativo ? -raw : raw);
}

} // namespace prueba
