/*
 * Builds throwaway definition tables in SQLite and turns collections and recorded boxes into
 * string lists that tests can compare whole. The constructor decides whether the table has a
 * TIPO_VISOR column, and each later insert follows that same choice. Rows come from the short
 * field and table builders, then receive their record type and order when added as a group.
 */
#include "FormatosPrueba.h"

#include <gtest/gtest.h>

namespace prueba {

BaseFormatos::BaseFormatos(const QString& tabla, bool conTipoVisor) : m_tabla(tabla), m_conTipoVisor(conTipoVisor)
{
    // Fatal assertions cannot be used in a constructor, so a failed open is recorded and
    // construction goes on.
    EXPECT_TRUE(m_db.open(m_dir.file(QStringLiteral("DEF.MDB")), platform::sql::OpenMode::Shared, true));
    // A throwaway file: no need to wait for the disk.
    m_db.execScript(QStringLiteral("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY"));
    QString sql = "CREATE TABLE " + platform::sql::Database::quoteIdentifier(tabla) +
                  " (TIPO_REG TEXT, ORDEN INTEGER, NOMBRE TEXT, TIPO_DATO TEXT, LONGITUD TEXT, CONTADOR TEXT,"
                  " DEFINE_REG TEXT, VAL_DEF TEXT, DESCRIPCION TEXT, OBJETO TEXT, PROPIEDAD TEXT,"
                  " OBLIGATORIO TEXT";
    if (conTipoVisor) sql += ", TIPO_VISOR TEXT";
    sql += ")";
    EXPECT_TRUE(m_db.exec(sql)) << m_db.lastError().message.toStdString();
}

void BaseFormatos::agregar(const Fila& f)
{
    QString sql = "INSERT INTO " + platform::sql::Database::quoteIdentifier(m_tabla) +
                  " (TIPO_REG, ORDEN, NOMBRE, TIPO_DATO, LONGITUD, CONTADOR, DEFINE_REG, VAL_DEF, DESCRIPCION,"
                  " OBJETO, PROPIEDAD, OBLIGATORIO";
    QVariantList valores{f.tipo,    f.orden,       f.nombre, f.tipoDato,  f.longitud,   f.contador,
                         f.defineReg, f.valDef, f.descripcion, f.objeto, f.propiedad, f.obligatorio};
    // Column, placeholder and value are added together: thirteen of each here, twelve in the other
    // branch. A new column must be added to all three in the same position.
    if (m_conTipoVisor) {
        sql += ", TIPO_VISOR) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)";
        valores << f.tipoVisor;
    } else {
        sql += ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?)";
    }
    EXPECT_TRUE(m_db.exec(sql, valores)) << m_db.lastError().message.toStdString();
}

void BaseFormatos::agregarTipo(const QString& tipo, QList<Fila> filas)
{
    // Numbering restarts at 1 on each call, so two calls for one record type give repeated ORDEN
    // values.
    int orden = 0;
    for (Fila& f : filas) {
        f.tipo = tipo;
        f.orden = ++orden;
        agregar(f);
    }
}

Fila campo(const QString& nombre, const QString& tipoDato, int longitud, int contador)
{
    Fila f;
    f.nombre = nombre;
    f.tipoDato = tipoDato;
    f.longitud = QString::number(longitud);
    f.contador = QString::number(contador);
    return f;
}

Fila tabla(const QString& nombre, int filas, int campos)
{
    Fila f;
    f.nombre = nombre;
    // tabla("T", 4, 2) stores "4" here and "2" as the length; the next two rows added are then
    // taken as its fields.
    f.tipoDato = QString::number(filas);
    f.longitud = QString::number(campos);
    f.contador = QStringLiteral("TAB");
    return f;
}

QStringList textos(const common::Coleccion& col)
{
    QStringList out;
    for (const auto& e : col) out << e.value.toString();
    return out;
}

QStringList textosCajas(const platform::RecordingUi& ui)
{
    return ui.boxTexts();
}

QStringList titulosCajas(const platform::RecordingUi& ui)
{
    QStringList out;
    for (const auto& b : ui.boxes()) out << b.title;
    return out;
}

} // namespace prueba
