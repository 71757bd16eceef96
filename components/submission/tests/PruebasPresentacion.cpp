#include "PruebasPresentacion.h"

#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace pruebas {

namespace sql = platform::sql;

QString rutaPrograma(const QString& nombre) { return QDir(platform::programFolder()).filePath(nombre); }

QString crearBaseUsuario(const testsupport::TempDir& dir) {
    const QString ruta = dir.file(QStringLiteral("TRV180W15.MDB"));
    QFile::remove(ruta);
    EXPECT_TRUE(QFile::copy(rutaPrograma(QStringLiteral("TRV180W15VB.MDB")), ruta));
    QFile(ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    sql::Database db;
    EXPECT_TRUE(db.open(ruta));
    const bool ok = db.execScript(QStringLiteral(
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('11111111H', 'ARRENDATARIO UNO SL'), "
        "('22222222J', 'BIDEA ETXEAK SA'), ('33333333P', 'O''NEILL COMERCIAL SL'), ('44444444A', 'ZELAI SOCIEDAD SL');"
        "INSERT INTO DECLARANTE (NIF, EJERCICIO, IMP_RESUMEN_TOTAL, DESTINO, FECHA) VALUES "
        "('11111111H', 2015, 1234.5, NULL, NULL), ('22222222J', 2015, 0, 'I', '01/02/2016'), "
        "('33333333P', 2014, 99.99, 'P', '03/02/2015'), ('44444444A', 2015, 10, '', NULL);"
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('55555555K', 'PERCEPTOR ZELVORA');"
        "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC) VALUES ('11111111H', 2, '55555555K'), "
        "('11111111H', 3, '55555555K');"
        "INSERT INTO DECLARACION_115 (NIF, EJERCICIO, PERIODO, CONTADOR, IMPORTE_TOTAL, ENTIDAD, SUCURSAL, "
        "DIGCONTROL, NUMCUENTA) VALUES ('11111111H', 2016, '1T', 1, 250, '2095', '0001', '12', '1234567890'), "
        "('11111111H', 2016, '02M', 2, 0, '', '', '', ''), ('22222222J', 2016, '1T', 3, 80.1, '', '', '', '');"));
    EXPECT_TRUE(ok) << db.lastError().message.toStdString();
    return ruta;
}

QString campo(int orden, const QString& nombre, const QString& tipo, int longitud, const QString& alineacion,
              bool visible, bool ordenable, int ordenInicial, const QString& formateo, const QString& campoTabla) {
    return QStringLiteral("(%1, '%2', '%3', %4, '%5', 'Desc %2', 'Desk %2', '%6', '%7', %8, '%9', '', 'Tit %2', "
                          "'Izb %2', '%10')")
        .arg(orden)
        .arg(nombre, tipo)
        .arg(longitud)
        .arg(alineacion, visible ? QStringLiteral("S") : QStringLiteral("N"),
             ordenable ? QStringLiteral("S") : QStringLiteral("N"))
        .arg(ordenInicial)
        .arg(campoTabla, formateo);
}

QString crearDefinicion(const testsupport::TempDir& dir, const QStringList& campos, const QStringList& combos) {
    const QString ruta = dir.file(QStringLiteral("DEF.MDB"));
    QFile::remove(ruta);
    EXPECT_TRUE(QFile::copy(rutaPrograma(QStringLiteral("TRV180R15.MDB")), ruta));
    QFile(ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    sql::Database db;
    EXPECT_TRUE(db.open(ruta));
    EXPECT_TRUE(db.execScript(QStringLiteral("DELETE FROM PRESENTACION_CAMPOS; DELETE FROM PRESENTACION_COMBOS;")));
    if (!campos.isEmpty()) {
        EXPECT_TRUE(db.exec(QStringLiteral("INSERT INTO PRESENTACION_CAMPOS VALUES ") + campos.join(u',')))
            << db.lastError().message.toStdString();
    }
    if (!combos.isEmpty()) {
        EXPECT_TRUE(db.exec(QStringLiteral("INSERT INTO PRESENTACION_COMBOS VALUES ") + combos.join(u',')))
            << db.lastError().message.toStdString();
    }
    return ruta;
}

QStringList nifs(const common::Coleccion& filas) {
    QStringList r;
    for (const auto& e : filas) {
        const common::ColeccionPtr f = e.value.value<common::ColeccionPtr>();
        r << (f && f->contains(QStringLiteral("NIF")) ? f->item(QStringLiteral("NIF")).toString() : QString());
    }
    return r;
}

} // namespace pruebas
