#pragma once
// What the tests of the form-115 and 10-I print modules' definition rows
// share: the module's definition database opened read-only, its rows as
// lists, the parameters read the way the module reads them over a parameter
// file written like the main program's, and the objects checked against the
// record layouts the main program writes.

#include "RutasDefiniciones.h"

#include "objects/clsgestorObjetos.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"
#include "printservices/clsGestorParametros.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <gtest/gtest.h>

class DefinicionesModulo : public ::testing::Test {
protected:
    explicit DefinicionesModulo(const QString& base) : m_base(base) {}

    void SetUp() override { ASSERT_TRUE(db.open(rutaDefinicion(m_base), platform::sql::OpenMode::ReadOnly)); }

    // The rows of a query, each a list of its columns.
    QList<QVariantList> filas(const QString& consulta)
    {
        QList<QVariantList> out;
        platform::sql::Statement st = db.prepare(consulta);
        EXPECT_TRUE(st.isValid()) << consulta.toStdString();
        while (st.isValid() && st.next()) {
            QVariantList fila;
            for (int i = 0; i < st.columnCount(); ++i) fila << st.value(i);
            out << fila;
        }
        return out;
    }

    // A parameter file of section [Parametros] with the keys in order.
    static void escribirParametros(const QString& fichero, const QList<QPair<QString, QString>>& claves)
    {
        for (const auto& c : claves)
            ASSERT_TRUE(platform::profile::writeString(fichero, "Parametros", c.first, c.second)) << c.first.toStdString();
    }

    // The parameter manager over a parameter file with the keys: every
    // parameter takes its expected value, the file validates, and every
    // parameter but those that only take their defaults maps to a key of
    // section [Parametros] that the file has.
    void comprobarParametros(printservices::clsGestorParametros& g, const QString& fichero,
                             const QList<QPair<QString, QString>>& claves, const QMap<QString, QString>& esperado,
                             const QStringList& soloDefecto)
    {
        escribirParametros(fichero, claves);
        bool aceptado = false;
        ASSERT_TRUE(g.booCargarConfiguracion(db, "MI_PARAMETROS"));
        ASSERT_TRUE(g.booCargar_FicParametros(fichero, aceptado, false));
        for (auto it = esperado.begin(); it != esperado.end(); ++it)
            EXPECT_EQ(g.strParametro(it.key()), it.value()) << it.key().toStdString();
        QString error;
        EXPECT_TRUE(g.booValidarParametros(error)) << error.toStdString();
        QSet<QString> escritas;
        for (const auto& c : claves) escritas << c.first;
        for (const QVariantList& f : filas("SELECT NOMBRE, SECCION_INI, ENTRADA_INI FROM MI_PARAMETROS")) {
            const QString nombre = f[0].toString();
            if (soloDefecto.contains(nombre)) continue;
            EXPECT_EQ(f[1].toString(), "Parametros") << nombre.toStdString();
            EXPECT_TRUE(escritas.contains(f[2].toString())) << nombre.toStdString();
        }
    }

    // The objects load and can be created; no counter names two
    // properties (one value collection holds them all); a layout field that
    // names a property feeds that property, which has the field's counter.
    // The counters, for further checks.
    QSet<int> comprobarContadores(objects::clsgestorObjetos& objetos, const QStringList& nombres)
    {
        QSet<int> contadores;
        EXPECT_TRUE(objetos.booCargarGestorObjetos(db, "MI_OBJETOS"));
        for (const QString& nombre : nombres) {
            common::Coleccion registro;
            EXPECT_TRUE(objetos.booCrearObjeto(nombre, registro)) << nombre.toStdString();
        }
        for (const QVariantList& f : filas("SELECT OBJETO, CAMPO, CONTADOR FROM MI_OBJETOS WHERE CONTADOR <> 0")) {
            EXPECT_FALSE(contadores.contains(f[2].toInt()))
                << f[0].toString().toStdString() << "." << f[1].toString().toStdString();
            contadores << f[2].toInt();
        }
        for (const QVariantList& f : filas("SELECT TIPO_REG, NOMBRE, CONTADOR, OBJETO, PROPIEDAD FROM MI_FORMATO_ENTRADA "
                                           "WHERE OBJETO IS NOT NULL")) {
            SCOPED_TRACE((f[0].toString() + "." + f[1].toString()).toStdString());
            EXPECT_EQ(objetos.lngContador(f[3].toString(), f[4].toString()), f[2].toInt());
        }
        return contadores;
    }

    platform::ScopedRecordingUi ui;
    platform::sql::Database db;
    testsupport::TempDir dir;

private:
    QString m_base;
};
