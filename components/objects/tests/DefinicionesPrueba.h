#pragma once
// A small definitions table in a real SQLite file, made by each test, and
// helpers to read the boxes that the recording UI kept.

#include "objects/clsgestorObjetos.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <utility>

void PrintTo(const QVariant& value, std::ostream* os);

namespace prueba {

// Every column that the object manager reads, all of them texts so that
// the tests meet the values exactly as written.
inline const QStringList kColumnas = {
    "OBJETO",      "ORDEN",   "CAMPO",     "NUM",     "LON_EXT",  "LON_SAL",    "DECIMALES", "CONTADOR",
    "CONTADOR_ALTERNATIVO", "TIPO", "TIPO_DATO", "TIPO_EXT", "TIPO_SAL", "MODALIDAD", "TAG", "OBLIGATORIO",
    "ADMITE_NEG",  "DES_CAS", "DES_EUS",   "VAL_DEF", "PARTIDA",  "SUBPARTIDA", "VAR_XML"};

using Columnas = std::initializer_list<std::pair<QString, QString>>;

class Definiciones {
public:
    explicit Definiciones(const QString& tabla = QStringLiteral("OBJETOS"));
    // One property row. Defaults: TIPO "STR", TIPO_DATO "TEXTO", numbers
    // "0", descriptions "Des <campo>" and "Desk <campo>", the rest empty.
    void fila(const QString& objeto, const QString& orden, const QString& campo, Columnas otras = {});
    platform::sql::Database& db() { return m_db; }
    const QString& tabla() const { return m_tabla; }
    // Loads a manager from the table; the result of the load.
    bool cargar(objects::clsgestorObjetos& gestor);

private:
    testsupport::TempDir m_dir;
    QString m_tabla;
    platform::sql::Database m_db;
};

// "title|text" of every box kept, in order.
QStringList cajas(platform::RecordingUi& ui);
inline QString caja(const QString& titulo, const QString& texto)
{
    return titulo + QLatin1Char('|') + texto;
}

QVariant cur(const char* importe);
common::Currency C(const char* importe);

} // namespace prueba
