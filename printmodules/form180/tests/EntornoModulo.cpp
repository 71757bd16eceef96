#include "EntornoModulo.h"

#include "common/KeyedCollection.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace pruebas180 {

EntornoModulo::EntornoModulo()
{
    QDir().mkpath(carpetaPrograma());
    QDir().mkpath(carpetaEstado());
    const QString origen = QStringLiteral(ZKQ_BUILD_PROGRAM_DIR) + QStringLiteral("/TRV180R15.MDB");
    EXPECT_TRUE(QFile::copy(origen, rutaBase())) << origen.toStdString();
    QFile::setPermissions(rutaBase(), QFile::ReadOwner | QFile::WriteOwner);
    platform::sql::Database db;
    EXPECT_TRUE(db.open(rutaBase()));
    // The print-module tables the definitions do not ship yet, in their
    // least form: the main program's objects, one PDF417 layout and one XML
    // element.
    auto existe = [&](const char* tabla) {
        platform::sql::Statement st = db.prepare(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE name = ?"));
        st.bind(1, QString::fromLatin1(tabla));
        return st.next();
    };
    if (!existe("MI_OBJETOS")) {
        EXPECT_TRUE(db.execScript(QStringLiteral(
            "CREATE TABLE MI_OBJETOS AS SELECT * FROM OBJETOS WHERE OBJETO IN"
            " ('PRESENTADOR', 'DECLARANTE', 'DEC_180', 'PERCEPTOR', 'OTROS');")));
    }
    if (!existe("MI_FORMATO_PDF")) {
        EXPECT_TRUE(db.execScript(QStringLiteral(
            "CREATE TABLE MI_FORMATO_PDF AS SELECT * FROM MI_FORMATO_ENTRADA WHERE TIPO_REG = '6';")));
    }
    if (!existe("MI_FORMATO_XML")) {
        EXPECT_TRUE(db.execScript(QStringLiteral(
            "CREATE TABLE MI_FORMATO_XML (TIPO_REG TEXT, ORDEN INTEGER, NOMBRE TEXT, CONTADOR TEXT, VALOR TEXT,"
            " OBJETO TEXT, PROPIEDAD TEXT, TRATABLE TEXT, IMPRIMIBLE TEXT, TIPO_DATO TEXT, LONGITUD TEXT, TABLA TEXT,"
            " FTO TEXT, BILING TEXT, GENERABLE TEXT);"
            "INSERT INTO MI_FORMATO_XML VALUES ('R0', 1, 'MODELO', '1', '180', '', '', 'N', 'N', 'TXT', '10', '', '',"
            " 'N', 'S');")));
    }
    db.close();
}

void EntornoModulo::sql(const QString& sentencia)
{
    platform::sql::Database db;
    ASSERT_TRUE(db.open(rutaBase()));
    ASSERT_TRUE(db.execScript(sentencia)) << db.lastError().message.toStdString();
}

QString EntornoModulo::registro(const QString& tipo, const QMap<QString, QString>& campos) const
{
    platform::sql::Database db;
    EXPECT_TRUE(db.open(rutaBase(), platform::sql::OpenMode::ReadOnly));
    formats::clsProcesadorFicheros motor;
    EXPECT_TRUE(motor.booFormatos_Cargar(db, QStringLiteral("MI_FORMATO_ENTRADA")));
    QString r = motor.strGenerarRegistroValDefecto(tipo);
    EXPECT_FALSE(r.isEmpty()) << tipo.toStdString();
    for (auto it = campos.begin(); it != campos.end(); ++it) {
        QString error;
        EXPECT_TRUE(motor.booFTO_AsignarValor(r, it.value(), it.key(), QString(), 0, tipo, false, error))
            << it.key().toStdString() << ": " << error.toStdString();
    }
    return r;
}

QStringList EntornoModulo::presentador(int declaraciones, int perceptores) const
{
    return {registro(QStringLiteral("0"), {{"MODELO_0", "180"},
                                           {"EJERCICIO_0", "2015"},
                                           {"NIF_PRES", "11111111H"},
                                           {"NOMBRE_PRES", "ZUBIRI ETXEBERRIA JON"},
                                           {"SIGLAS_PRES", "CL"},
                                           {"VIA_PRES", "NAGUSIA"},
                                           {"NUMERO_PRES", "1"},
                                           {"MUNICIPIO_PRES", "ZELVORA"},
                                           {"COD_PRO", "48"},
                                           {"COD_POS", "48001"},
                                           {"TOT_DECL_PRES", QString::number(declaraciones)},
                                           {"TOT_PERC_PRES", QString::number(perceptores)}}),
            registro(QStringLiteral("6"), {{"NIF_PRES", "11111111H"},
                                           {"NOM_PERSONA_PRES", "ZUBIRI ETXEBERRIA JON"},
                                           {"TELEFONO_PRES", "944000000"},
                                           {"FIRMA_LOCALIDAD_PRES", "ZELVORA"},
                                           {"FIRMA_FECHA_DIA_PRES", "15"},
                                           {"FIRMA_FECHA_MES_PRES", "ENERO"},
                                           {"FIRMA_FECHA_ANYO_PRES", "2016"}})};
}

QStringList EntornoModulo::declaracion(const QString& nif, const QString& referencia, int perceptores) const
{
    const QString base = QString::number(qint64(perceptores) * 100000);
    const QString retencion = QString::number(qint64(perceptores) * 20000);
    QStringList l;
    l << registro(QStringLiteral("1"), {{"MODELO_1", "180"},
                                        {"EJERCICIO_1", "2015"},
                                        {"NIF_DECL_1", nif},
                                        {"NOMBRE_DECL_1", "ARRIAGA LANDA MIREN"},
                                        {"SIGLAS_DECL", "CL"},
                                        {"VIA_DECL", "NAGUSIA"},
                                        {"NUMERO_DECL", "2"},
                                        {"MUNICIPIO_DECL", "ZELVORA"},
                                        {"COD_PROV_DECL", "48"},
                                        {"COD_POS_DECL", "48001"},
                                        {"IMP_RESUMEN_01", retencion},
                                        {"IMP_RESUMEN_TOTAL", retencion}})
      << registro(QStringLiteral("8"), {{"NIF_DECL_8", nif},
                                        {"NOMBRE_DECL_8", "ARRIAGA LANDA MIREN"},
                                        {"TIPO_CONTACTO_DECL", "P"},
                                        {"NOMB_PERS_DECL", "ARRIAGA LANDA MIREN"},
                                        {"TELEFONO_CONTACTO", "944000001"},
                                        {"TOTAL_PERC_DECL", QString::number(perceptores)},
                                        {"IMPORTEBASE_DECL", base},
                                        {"RETENCIONES_DECL", retencion},
                                        {"REFERENCIA_DECL", referencia},
                                        {"FIRMA_LOCALIDAD_DECL", "ZELVORA"},
                                        {"FIRMA_FECHA_DIA_DECL", "15"},
                                        {"FIRMA_FECHA_MES_DECL", "ENERO"},
                                        {"FIRMA_FECHA_ANYO_DECL", "2016"}});
    for (int i = 0; i < perceptores; ++i)
        l << registro(QStringLiteral("2"), {{"MODELO_2", "180"},
                                            {"EJERCICIO_2", "2015"},
                                            {"NIF_DECL_2", nif},
                                            {"NIF_PERC_PERC", "33333333P"},
                                            {"NOMBRE_PERC", "IBARRA SOLO ANE"},
                                            {"COD_PROV", "48"},
                                            {"MODALIDAD_PERC", "1"},
                                            {"BASERET_PERC", "100000"},
                                            {"PORCRET_PERC", "2000"},
                                            {"RETINGR_PERC", "20000"},
                                            {"EJERDEV", "2015"},
                                            {"SITUACION", "3"},
                                            {"TIPO_VIA", "CALLE"},
                                            {"NOMBRE_VIA", "NAGUSIA"},
                                            {"NUM_CASA", "3"},
                                            {"MUNICIPIO", "ZELVORA"},
                                            {"COD_MUN", "48020"},
                                            {"COD_PROVINCIA", "48"},
                                            {"CP", "48001"}});
    return l;
}

QStringList EntornoModulo::presentacionMinima(int perceptores) const
{
    return presentador(2, 2 * perceptores) + declaracion(QStringLiteral("22222222J"), QStringLiteral("REF0000000001"), perceptores)
           + declaracion(QStringLiteral("44444444A"), QStringLiteral("REF0000000002"), perceptores);
}

void EntornoModulo::escribirDatos(const QByteArray& bytes)
{
    ASSERT_TRUE(testsupport::writeBytes(ficheroDatos(), bytes));
}

void EntornoModulo::escribirDatos(const QStringList& lineas, const QByteArray& finLinea)
{
    QByteArray bytes;
    for (const QString& l : lineas) bytes += platform::encode(l) + finLinea;
    escribirDatos(bytes);
}

void EntornoModulo::escribirParametros(const QMap<QString, QString>& claves)
{
    QMap<QString, QString> todas{{"FICHERODATOS", ficheroDatos()},
                                 {"FICHEROERRORES", ficheroErrores()},
                                 {"IDIOMA", "C"},
                                 {"ZKQ", "S"},
                                 {"COPIASINTERESADO", "0"},
                                 {"COPIASADMINISTRACION", "0"}};
    for (auto it = claves.begin(); it != claves.end(); ++it) todas[it.key()] = it.value();
    QByteArray texto = "[Parametros]\r\n";
    for (auto it = todas.begin(); it != todas.end(); ++it)
        texto += platform::encode(it.key() + u'=' + it.value()) + "\r\n";
    ASSERT_TRUE(testsupport::writeBytes(ficheroParametros(), texto));
}

int EntornoModulo::ejecutar(const QString& argumento)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZKQ_PROGRAM_DIR"), carpetaPrograma());
    env.insert(QStringLiteral("ZKQ_STATE_DIR"), carpetaEstado());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(ZKQ_KWP18015), {argumento});
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    m_salida = QString::fromLocal8Bit(p.readAll());
    if (p.exitStatus() != QProcess::NormalExit) return -1;
    return p.exitCode();
}

QList<RegistroError> EntornoModulo::errores() const
{
    // The layout as the definition database holds it, read independently of
    // the module's writer.
    platform::sql::Database db;
    EXPECT_TRUE(db.open(rutaBase(), platform::sql::OpenMode::ReadOnly));
    platform::sql::Statement st = db.prepare(
        QStringLiteral("SELECT NOMBRE, LONGITUD FROM MI_FORMATO_LOG WHERE TIPO_REG = 'ERROR' ORDER BY ORDEN"));
    QList<QPair<QString, int>> campos;
    int total = 0;
    while (st.next()) {
        campos.append({st.value(0).toString(), st.value(1).toInt()});
        total += st.value(1).toInt();
    }
    QList<RegistroError> lista;
    QFile f(ficheroErrores());
    if (!f.open(QIODevice::ReadOnly)) return lista;
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
    for (const QByteArray& linea : bytes.split('\n')) {
        if (linea.isEmpty()) continue;
        EXPECT_TRUE(linea.endsWith('\r'));
        const QString texto = platform::decode(linea.chopped(1));
        EXPECT_EQ(texto.size(), total) << texto.toStdString();
        QMap<QString, QString> v;
        int pos = 0;
        for (const auto& c : campos) {
            v[c.first] = texto.mid(pos, c.second);
            pos += c.second;
        }
        RegistroError r;
        r.numero = v.value("CORRELATIVO").trimmed().toInt();
        r.referencia = v.value("REFERENCIA").trimmed();
        r.codigo = v.value("CODIGO").trimmed();
        r.tipo = v.value("TIPO_ERROR").trimmed();
        r.descripcion = v.value("DESCRIPCION_ERROR").trimmed();
        if (r.codigo == QLatin1String("000") && !lista.isEmpty())
            lista.last().descripcion += u' ' + r.descripcion;
        else
            lista.append(r);
    }
    return lista;
}

QStringList EntornoModulo::codigos() const
{
    QStringList l;
    for (const RegistroError& r : errores()) l << r.codigo + u' ' + r.tipo;
    return l;
}

} // namespace pruebas180
