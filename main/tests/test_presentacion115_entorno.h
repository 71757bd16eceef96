#pragma once
// Form-115 returns in the user database, their record collections as the
// run builds them, and an independent reading of a data file against the
// shipped layouts.

#include "test_presentacion_entorno.h"

#include "presentation/FicheroDatos115.h"

#include "objects/clsgestorObjetos.h"
#include "records/clsDeclaracion115.h"
#include "records/clsDeclarante.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

// A valid published Spanish IBAN and its parts.
inline const QString kIBAN = QStringLiteral("ES9121000418450200051332");

class Entorno115 : public EntornoPresentacion {
protected:
    // A declarant with a whole address (passes the declarant rules), with or
    // without an account.
    void declarante115(const QString& nif, const QString& nombre, const QString& iban = QString(),
                       bool partesDomesticas = true)
    {
        sql("INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, DESCPROV, CODPROV, MUNICIPIO, COD_POS) "
            "VALUES (?, ?, 'CL', 'MAYOR', 3, 'ZELVORA', 48, 'BILBAO', '48001')",
            {nif, nombre});
        const bool p = partesDomesticas && !iban.isEmpty();
        sql("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO, NOMB_PERS, TELF_PERS, CODIBAN, ENTIDAD, SUCURSAL, "
            "DIGCONTROL, NUMCUENTA) VALUES (?, 'O', 'RUIZ SOLA EVA', 944111222, ?, ?, ?, ?, ?)",
            {nif, iban, p ? iban.mid(4, 4) : QString(), p ? iban.mid(8, 4) : QString(),
             p ? iban.mid(12, 2) : QString(), p ? iban.mid(14) : QString()});
    }
    // A stored return of 2016 with its own bank data (the return's account
    // differs from any declarant's, so a test sees which one is used).
    void declaracion115(const QString& nif, int contador, double reten, const QString& periodo = "1T",
                        const QString& ibanPropio = "ES7620770024003102575766")
    {
        sql("INSERT INTO DECLARACION_115 (NIF, EJERCICIO, PERIODO, CONTADOR, IDIOMA, NUM_ARR_DIN, IMPORTE_ARR, "
            "IMPORTE_RETEN, IMPORTE_TOTAL, DEUDA, APLAZAMIENTO, ENTIDAD, SUCURSAL, DIGCONTROL, NUMCUENTA, CODIBAN) "
            "VALUES (?, 2016, ?, ?, 'C', 2, ?, ?, ?, 'N', 'N', ?, ?, ?, ?, ?)",
            {nif, periodo, contador, reten * 5, reten, reten, ibanPropio.mid(4, 4), ibanPropio.mid(8, 4),
             ibanPropio.mid(12, 2), ibanPropio.mid(14), ibanPropio});
    }
    // The record collection of one stored return, as the run builds it.
    common::Coleccion objetos(const QString& nif, int contador, const QString& periodo = "1T")
    {
        auto decl = common::newColeccion();
        auto dec = common::newColeccion();
        auto otros = common::newColeccion();
        EXPECT_TRUE(records::clsDeclarante(ctx).booBAS_MEM(decl, nif)) << boxes().toStdString();
        EXPECT_TRUE(records::clsDeclaracion115(ctx).booBAS_MEM(*dec, *decl, 2016, periodo, contador))
            << boxes().toStdString();
        EXPECT_TRUE(ctx.objGestorObjetos->booCrearObjeto("OTROS_115", *otros));
        common::Coleccion c;
        c.add(QVariant::fromValue(decl), "DECLARANTE");
        c.add(QVariant::fromValue(dec), "DEC_115");
        c.add(QVariant::fromValue(otros), "OTROS_115");
        return c;
    }
    static common::ColeccionPtr de(const common::Coleccion& c, const char* clave)
    {
        return c.item(QString::fromLatin1(clave)).value<common::ColeccionPtr>();
    }
    // Every column of the stored returns' bank data, row by row.
    QList<QVariantList> bancos()
    {
        QList<QVariantList> filas;
        auto st = bd().prepare("SELECT NIF, CONTADOR, ENTIDAD, SUCURSAL, DIGCONTROL, NUMCUENTA, CODIBAN "
                               "FROM DECLARACION_115 ORDER BY CONTADOR");
        while (st.next()) {
            QVariantList f;
            for (int i = 0; i < 7; ++i) f << st.value(i);
            filas << f;
        }
        return filas;
    }
    QString layout115() const { return prog.file("MI115/TRV115R16.MDB"); }
};

// The data file read by Python against MI_FORMATO_ENTRADA: CR LF lines in
// cp1252, each of its type's length (a box type is five characters, any
// other three), fields by name.
struct Lectura115 {
    QStringList fallos;
    QList<QMap<QString, QString>> registros;
    qint64 bytes = -1;
    QStringList tipos() const
    {
        QStringList t;
        for (const auto& r : registros) t << r.value("TIPO_REG");
        return t;
    }
};

inline Lectura115 leer115(const QString& db, const QString& fichero)
{
    static const char* kLector = R"PY(
import json, sqlite3, sys
db, fichero = sys.argv[1], sys.argv[2]
c = sqlite3.connect(db)
lay = {}
for t, n, l in c.execute('SELECT TIPO_REG, NOMBRE, LONGITUD FROM MI_FORMATO_ENTRADA ORDER BY TIPO_REG, ORDEN'):
    lay.setdefault(t, []).append((n, l))
datos = open(fichero, 'rb').read()
fallos, regs = [], []
if datos and not datos.endswith(b'\r\n'):
    fallos.append('no CRLF at end')
for i, linea in enumerate(datos.split(b'\r\n')[:-1] if datos else []):
    try:
        texto = linea.decode('cp1252')
    except UnicodeDecodeError:
        fallos.append('line %d not cp1252' % (i + 1)); continue
    tipo = texto[:5] if texto[:5] in lay else texto[:3]
    campos = lay.get(tipo)
    if campos is None:
        fallos.append('line %d unknown type %r' % (i + 1, texto[:5])); continue
    total = sum(l for _, l in campos)
    if len(texto) != total:
        fallos.append('line %d type %s length %d, layout %d' % (i + 1, tipo, len(texto), total))
    r, p = {}, 0
    for n, l in campos:
        r[n] = texto[p:p + l]; p += l
    regs.append(r)
print(json.dumps({'fallos': fallos, 'registros': regs, 'bytes': len(datos)}))
)PY";
    QProcess py;
    py.start("python3", {"-c", kLector, db, fichero});
    py.waitForFinished(60000);
    Lectura115 l;
    const QJsonObject o = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    for (const auto& f : o.value("fallos").toArray()) l.fallos << f.toString();
    for (const auto& r : o.value("registros").toArray()) {
        QMap<QString, QString> m;
        const QJsonObject ro = r.toObject();
        for (auto it = ro.begin(); it != ro.end(); ++it) m[it.key()] = it.value().toString();
        l.registros << m;
    }
    l.bytes = o.value("bytes").toInteger(-1);
    if (o.isEmpty()) l.fallos << "script failed: " + QString::fromUtf8(py.readAllStandardError());
    return l;
}
