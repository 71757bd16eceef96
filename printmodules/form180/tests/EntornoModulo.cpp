#include "EntornoModulo.h"

#include "common/KeyedCollection.h"
#include "formats/clsProcesadorFicheros.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/Esperas.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSet>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace pruebas180 {

EntornoModulo::EntornoModulo(bool p_booImpresosPrograma)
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
    QDir().mkpath(carpetaUnidad());
    if (!p_booImpresosPrograma) {
        instalarImpresos();
        return;
    }
    for (const char* carpeta : {"_WMF", "_PDF"}) {
        const QDir origen(QStringLiteral(ZKQ_BUILD_PROGRAM_DIR "/MODIMP/") + QString::fromLatin1(carpeta));
        const QString destino = carpetaModulo() + u'/' + QString::fromLatin1(carpeta);
        QDir().mkpath(destino);
        for (const QString& f : origen.entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(origen.filePath(f), destino + u'/' + f)) << f.toStdString();
    }
}

namespace {

struct PaginaPrueba {
    const char* id;
    const char* tag;
    const char* marcas;
    const char* vital;
};
constexpr PaginaPrueba kPaginas[] = {{"18001", "PRES", "NET=N", "S"}, {"18002", "DEC", "NET=N", "S"},
                                     {"18003", "PDF", "NET=N", "S"},  {"18006", "PDF", "NET=N", "N"},
                                     {"18007", "PDF", "NET=N", "N"},  {"18004", "", "NET=N", "S"},
                                     {"18005", "", "NET=S", "S"}};
// Fields per page: counter, x and y in twips, width, type ("BV": a vital
// bitmap).
struct CampoPrueba {
    const char* pagina;
    int contador, x, y, num;
    const char* tipo;
};
constexpr CampoPrueba kCampos[] = {
    // Presenter: tax number, name, printed postal code, province, reference,
    // the two copy marks.
    {"18001", 103, 1500, 2000, 9, "T"},  {"18001", 104, 1500, 2400, 40, "T"}, {"18001", 130, 1500, 2800, 5, "T"},
    {"18001", 131, 3000, 2800, 30, "T"}, {"18001", 417, 1500, 3200, 13, "T"}, {"18001", 201, 1500, 3600, 1, "T"},
    {"18001", 202, 3000, 3600, 1, "T"},
    // Declarant: tax number, name, totals, reference, complementary and
    // support marks, copy marks.
    {"18002", 303, 1500, 2000, 9, "T"},  {"18002", 304, 1500, 2400, 40, "T"}, {"18002", 327, 1500, 2800, 9, "T"},
    {"18002", 417, 1500, 3200, 13, "T"}, {"18002", 418, 1500, 3600, 1, "T"},  {"18002", 421, 3000, 3600, 1, "T"},
    {"18002", 422, 4500, 3600, 1, "T"},  {"18002", 201, 1500, 4000, 1, "T"},  {"18002", 202, 3000, 4000, 1, "T"},
    // PDF417 symbols, three to a page, one under the other; the later pages
    // print only when one of their symbols exists.
    {"18003", 801, 150, 0, 255, "B"},   {"18003", 802, 150, 5500, 255, "B"},  {"18003", 803, 150, 11000, 255, "B"},
    {"18006", 804, 150, 0, 255, "BV"},  {"18006", 805, 150, 5500, 255, "BV"}, {"18006", 806, 150, 11000, 255, "BV"},
    {"18007", 807, 150, 0, 255, "BV"},  {"18007", 808, 150, 5500, 255, "BV"},
    // Label.
    {"18004", 601, 1500, 2000, 9, "T"},  {"18004", 602, 1500, 2400, 13, "T"}, {"18004", 603, 1500, 2800, 30, "T"},
    {"18004", 604, 1500, 3200, 4, "T"},  {"18004", 605, 1500, 3600, 9, "T"},  {"18004", 606, 1500, 4000, 40, "T"},
    {"18004", 607, 1500, 4400, 40, "T"}, {"18004", 608, 1500, 4800, 9, "T"},  {"18004", 609, 1500, 5200, 9, "T"},
    {"18004", 610, 1500, 5600, 9, "T"},
    // Internet sheet.
    {"18005", 716, 1500, 2000, 9, "T"}};

QByteArray svgPagina(const QString& titulo)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"794\" height=\"1123\" viewBox=\"0 0 794 1123\">"
                          "<rect x=\"10\" y=\"10\" width=\"774\" height=\"1103\" fill=\"none\" stroke=\"#336\" stroke-width=\"2\"/>"
                          "<text x=\"400\" y=\"40\" font-family=\"Liberation Sans\" font-size=\"16\">%1</text></svg>")
        .arg(titulo)
        .toUtf8();
}

} // namespace

void EntornoModulo::instalarImpresos()
{
    const QString wmf = carpetaModulo() + QStringLiteral("/_WMF");
    QDir().mkpath(wmf);
    QDir().mkpath(carpetaModulo() + QStringLiteral("/PDF"));
    QStringList fondos;
    for (const PaginaPrueba& p : kPaginas) {
        const QString id = QString::fromLatin1(p.id);
        for (const QString& lengua : {QStringLiteral("C"), QStringLiteral("E")}) {
            const QString titulo = (lengua == u'C' ? QStringLiteral("IMPRESO ") : QStringLiteral("INPRIMAKIA ")) + id;
            const QString nombre = id + u'_' + lengua;
            EXPECT_TRUE(testsupport::writeBytes(wmf + u'/' + nombre + QStringLiteral(".SVG"), svgPagina(titulo)));
            fondos << nombre;
        }
    }
    // The template library: the same backgrounds, with text a reader finds.
    {
        QPdfWriter pdf(carpetaModulo() + QStringLiteral("/PDF/KW15.PDF"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(96);
        QPainter painter(&pdf);
        for (int i = 0; i < fondos.size(); ++i) {
            if (i) pdf.newPage();
            QSvgRenderer r(wmf + u'/' + fondos[i] + QStringLiteral(".SVG"));
            r.render(&painter, QRectF(0, 0, 794, 1123));
            const QString id = fondos[i].left(5);
            painter.drawText(QPointF(400, 80), (fondos[i].endsWith(u'C') ? QStringLiteral("IMPRESO ")
                                                                         : QStringLiteral("INPRIMAKIA "))
                                                   + id);
        }
    }
    QString s = QStringLiteral(
        "CREATE TABLE IF NOT EXISTS MI_DEFIMP_DOCUMENTOS (ID_DOCUMENTO TEXT, DES_CAS TEXT, DES_EUS TEXT, MARCAS TEXT);"
        "CREATE TABLE IF NOT EXISTS MI_DEFIMP_PAGINAS (ID_DOCUMENTO TEXT, ORDEN INTEGER, ID_PAGINA TEXT, DES_CAS TEXT,"
        " DES_EUS TEXT, FIC_CAS TEXT, FIC_EUS TEXT, NUM_HOJA TEXT, ID_PAG_FTO_COMUN TEXT, ANEXO TEXT, ESPECIAL TEXT,"
        " VITAL TEXT, ORIENTACION TEXT, TAG TEXT, INICIO_DECLARACION TEXT, MARCAS TEXT);"
        "CREATE TABLE IF NOT EXISTS MI_DEFIMP_CAMPOS (ID_DOCUMENTO TEXT, ID_PAGINA TEXT, PX INTEGER, PY INTEGER,"
        " CONTADORPARTIDA INTEGER, NUM INTEGER, TIPO TEXT, ALINEACION TEXT, VITAL TEXT, TABLA TEXT, TAG TEXT, LST_ID TEXT,"
        " LST_VITAL TEXT, LST_TIPO TEXT, LST_FTO_COMUN TEXT);"
        "CREATE TABLE IF NOT EXISTS MI_DEFIMP_LISTAS (ID_DOCUMENTO TEXT, ID_PAGINA TEXT, ID_LISTA TEXT, CONTADOR INTEGER,"
        " NUM_LINEAS INTEGER, SALTO INTEGER, ORIENTACION TEXT, ID_PAGINA_ADICIONAL TEXT, ADI_PX INTEGER, ADI_PY INTEGER,"
        " ADI_NUM_LINEAS INTEGER, SUBL_NUMERO INTEGER, SUBL_SALTO INTEGER, SUBL_TIPO TEXT, CAMPO_LIBRE TEXT);"
        "CREATE TABLE IF NOT EXISTS \"PARTIDAS MAESTRO\" (CONTADOR INTEGER, PARTIDA INTEGER, TIPO TEXT);"
        "CREATE TABLE IF NOT EXISTS MI_MENSAJES_PROIMP (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT);"
        "CREATE TABLE IF NOT EXISTS MI_BIBLIOTECAS_PDF_MAESTRO (CODIGO TEXT, DESCRIPCION TEXT, BIBLIOTECA_PDF TEXT,"
        " DESA_CARPETA_BIBLIOTECA_PDF TEXT);"
        "CREATE TABLE IF NOT EXISTS MI_BIBLIOTECAS_PDF_METAFILES (BIBLIOTECA TEXT, NUM_PAGINA INTEGER, FICHERO_WMF TEXT);"
        "DELETE FROM MI_DEFIMP_DOCUMENTOS WHERE ID_DOCUMENTO = '180';"
        "DELETE FROM MI_DEFIMP_PAGINAS WHERE ID_DOCUMENTO = '180';"
        "DELETE FROM MI_DEFIMP_CAMPOS WHERE ID_DOCUMENTO = '180';"
        "DELETE FROM MI_DEFIMP_LISTAS WHERE ID_DOCUMENTO = '180';"
        "DELETE FROM \"PARTIDAS MAESTRO\";"
        "DELETE FROM MI_BIBLIOTECAS_PDF_MAESTRO WHERE CODIGO = 'KW15';"
        "DELETE FROM MI_BIBLIOTECAS_PDF_METAFILES WHERE BIBLIOTECA = 'KW15';"
        "INSERT INTO MI_DEFIMP_DOCUMENTOS (ID_DOCUMENTO, DES_CAS, DES_EUS, MARCAS) VALUES"
        " ('180', 'Modelo 180', '180 eredua', 'NET');"
        "INSERT INTO MI_BIBLIOTECAS_PDF_MAESTRO (CODIGO, DESCRIPCION, BIBLIOTECA_PDF, DESA_CARPETA_BIBLIOTECA_PDF)"
        " VALUES ('KW15', 'Impresos 180', 'KW15.PDF', 'PDF');");
    int orden = 0;
    for (const PaginaPrueba& p : kPaginas) {
        ++orden;
        s += QStringLiteral("INSERT INTO MI_DEFIMP_PAGINAS (ID_DOCUMENTO, ORDEN, ID_PAGINA, DES_CAS, DES_EUS, FIC_CAS,"
                            " FIC_EUS, NUM_HOJA, ID_PAG_FTO_COMUN, ANEXO, ESPECIAL, VITAL, ORIENTACION, TAG,"
                            " INICIO_DECLARACION, MARCAS) VALUES ('180', %1, '%2', 'Hoja %2', '%2 orria', '%2_C.SVG',"
                            " '%2_E.SVG', '%1', '', '', '', '%6', 'V', '%3', '%4', '%5');")
                 .arg(orden)
                 .arg(QString::fromLatin1(p.id), QString::fromLatin1(p.tag),
                      orden == 1 ? QStringLiteral("S") : QString(), QString::fromLatin1(p.marcas),
                      QString::fromLatin1(p.vital));
    }
    QSet<int> contadores;
    for (const CampoPrueba& c : kCampos) {
        s += QStringLiteral("INSERT INTO MI_DEFIMP_CAMPOS (ID_DOCUMENTO, ID_PAGINA, PX, PY, CONTADORPARTIDA, NUM, TIPO,"
                            " ALINEACION, VITAL, TABLA, TAG, LST_ID, LST_VITAL, LST_TIPO, LST_FTO_COMUN) VALUES"
                            " ('180', '%1', %2, %3, %4, %5, '%6', 'I', '%7', 'N', '', '', '', '', '');")
                 .arg(QString::fromLatin1(c.pagina))
                 .arg(c.x)
                 .arg(c.y)
                 .arg(c.contador)
                 .arg(c.num)
                 .arg(QString::fromLatin1(c.tipo).left(1),
                      QString::fromLatin1(c.tipo).size() > 1 ? QStringLiteral("S") : QStringLiteral("N"));
        if (!contadores.contains(c.contador))
            s += QStringLiteral("INSERT INTO \"PARTIDAS MAESTRO\" (CONTADOR, PARTIDA, TIPO) VALUES (%1, %1, 'TX');")
                     .arg(c.contador);
        contadores.insert(c.contador);
    }
    for (int i = 0; i < fondos.size(); ++i)
        s += QStringLiteral("INSERT INTO MI_BIBLIOTECAS_PDF_METAFILES (BIBLIOTECA, NUM_PAGINA, FICHERO_WMF) VALUES"
                            " ('KW15', %1, '%2.WMF');")
                 .arg(i + 1)
                 .arg(fondos[i]);
    sql(s);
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

QString EntornoModulo::conCampo(const QString& registro, const QString& campo, const QString& valor) const
{
    platform::sql::Database db;
    EXPECT_TRUE(db.open(rutaBase(), platform::sql::OpenMode::ReadOnly));
    formats::clsProcesadorFicheros motor;
    EXPECT_TRUE(motor.booFormatos_Cargar(db, QStringLiteral("MI_FORMATO_ENTRADA")));
    QString r = registro;
    QString error;
    EXPECT_TRUE(motor.booFTO_AsignarValor(r, valor, campo, QString(), 0, QString(), false, error))
        << campo.toStdString() << ": " << error.toStdString();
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
                                 {"COPIASADMINISTRACION", "0"},
                                 {"UNIDAD", carpetaUnidad()}};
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
    if (!p.waitForStarted(testsupport::kPlazoMs) || !p.waitForFinished(testsupport::kPlazoMs)) {
        p.kill();
        p.waitForFinished(testsupport::kPlazoMs);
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
