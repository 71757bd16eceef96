#include "BasesPrueba.h"

#include "platform/SqlEngine.h"

#include <gtest/gtest.h>

namespace pruebas {

using platform::sql::Database;
using platform::sql::OpenMode;

bool ejecutar(const QString& ruta, const QString& sql)
{
    Database db;
    if (!db.open(ruta, OpenMode::Shared, true)) return false;
    // One transaction: a file written row by row waits on the disk each time.
    const bool ok = sql.isEmpty() || db.execScript(QStringLiteral("BEGIN;") + sql + QStringLiteral("COMMIT;"));
    EXPECT_TRUE(ok) << db.lastError().message.toStdString();
    return ok;
}

QString crearBaseMensajes(const testsupport::TempDir& dir, const QString& extraSql)
{
    const QString ruta = dir.file(QStringLiteral("TRV180R15.MDB"));
    QString sql = QStringLiteral(
        "CREATE TABLE MENSAJES (OBJETO TEXT, CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT);"
        "INSERT INTO MENSAJES VALUES ('CON', 5, ' Aceptar ', ' Ados ');"
        "INSERT INTO MENSAJES VALUES ('CON', 6, 'Ejercicio {$EJERCICIO$}', '{$EJERCICIO$} ekitaldia');"
        "INSERT INTO MENSAJES VALUES ('CON', 7, 'Anterior {$EJERCICIO-1$}', 'Aurrekoa {$EJERCICIO-1$}');"
        "INSERT INTO MENSAJES VALUES ('CON', 8, 'Siguiente {$EJERCICIO+2$}', 'Hurrengoa {$EJERCICIO+2$}');"
        "INSERT INTO MENSAJES VALUES ('PAN', 1, 'Presentador', 'Aurkezlea');"
        "INSERT INTO MENSAJES VALUES ('PAN', 2, 'Resumen {$EJERCICIO$}', 'Laburpena {$EJERCICIO$}');"
        "INSERT INTO MENSAJES VALUES ('VAL', 14, '  Certificado correcto  ', 'Ziurtagiri zuzena');"
        "INSERT INTO MENSAJES VALUES ('O''X', 3, 'Con comilla', 'Komatxoarekin');");
    for (int i = 1; i <= 501; ++i)
        sql += QStringLiteral("INSERT INTO MENSAJES VALUES ('GEN', %1, 'Texto %1', 'Testua %1');").arg(i);
    EXPECT_TRUE(ejecutar(ruta, sql + extraSql));
    return ruta;
}

QString crearBaseErrores(const testsupport::TempDir& dir, const QString& extraSql)
{
    const QString ruta = dir.file(QStringLiteral("TRV180R15.MDB"));
    const QString sql = QStringLiteral(
        "CREATE TABLE LISTA_ERRORES (CODIGO TEXT, TXT_CAS TEXT, TXT_EUS TEXT, TIPO TEXT, ORDEN INTEGER);"
        "INSERT INTO LISTA_ERRORES VALUES ('10', 'NIF incorrecto', 'IFZ okerra', 'GRAVE', 1);"
        "INSERT INTO LISTA_ERRORES VALUES ('11', 'Falta el nombre', 'Izena falta da', 'GRAVE', 2);"
        "INSERT INTO LISTA_ERRORES VALUES ('20', 'Importe alto en {$EJERCICIO$}', "
        "  'Zenbateko altua {$EJERCICIO$}', 'AVISO', 3);"
        "INSERT INTO LISTA_ERRORES VALUES ('21', 'Revise {$EJERCICIO-1$}', 'Berrikusi {$EJERCICIO-1$}', 'AVISO', 4);"
        "INSERT INTO LISTA_ERRORES VALUES ('30', 'Registro leído', 'Erregistroa irakurrita', 'MENSAJE', 5);"
        "INSERT INTO LISTA_ERRORES VALUES ('12', 'Declarante sin NIF', 'Aitorlea IFZ gabe', 'GRAVE', 6);"
        "CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT, DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER);"
        "INSERT INTO MAESTRO_OBJETOS VALUES ('PERCEPTOR', 'Perceptor', 'Hartzailea', 2);"
        "INSERT INTO MAESTRO_OBJETOS VALUES ('DECLARANTE', 'Declarante {$EJERCICIO$}', 'Aitorlea {$EJERCICIO$}', 1);"
        "CREATE TABLE OBJETOS (OBJETO TEXT, CAMPO TEXT, DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER, "
        "  TIPO_MEMORIA TEXT);"
        "INSERT INTO OBJETOS VALUES ('PERCEPTOR', 'NIF', 'NIF del perceptor', 'Hartzailearen IFZ', 1, 'STR');"
        "INSERT INTO OBJETOS VALUES ('PERCEPTOR', 'NOMBRE', 'Nombre', 'Izena', 2, 'STR');"
        "INSERT INTO OBJETOS VALUES ('PERCEPTOR', 'IMPORTE', 'Importe {$EJERCICIO$}', 'Zenbatekoa', 3, 'CUR');"
        "INSERT INTO OBJETOS VALUES ('DECLARANTE', 'NIF', 'NIF del declarante', 'Aitorlearen IFZ', 1, 'STR');");
    EXPECT_TRUE(ejecutar(ruta, sql + extraSql));
    return ruta;
}

messages::GestorErroresPtr gestorErrores(const QString& ruta, int32_t lngEjercicio, bool* ok)
{
    auto gestor = std::make_shared<messages::clsGestorErrores>();
    gestor->setStrTablaErrores(QStringLiteral("LISTA_ERRORES"));
    gestor->setStrTablaMaestroObjetos(QStringLiteral("MAESTRO_OBJETOS"));
    gestor->setStrTablaObjetos(QStringLiteral("OBJETOS"));
    gestor->setStrBDL(ruta);
    const bool resultado = gestor->booInicializar(lngEjercicio);
    if (ok) *ok = resultado;
    return gestor;
}

} // namespace pruebas
