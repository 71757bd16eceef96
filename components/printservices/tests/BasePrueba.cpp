#include "BasePrueba.h"

#include "platform/TextCodec.h"
#include "platform/testsupport/Esperas.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace prueba {

BaseDefiniciones::BaseDefiniciones()
{
    EXPECT_TRUE(m_db.open(m_dir.file(QStringLiteral("DEF.MDB")), platform::sql::OpenMode::Shared, true));
    m_db.execScript(QStringLiteral("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY"));
}

void BaseDefiniciones::sql(const QString& sentencia, const QVariantList& valores)
{
    EXPECT_TRUE(m_db.exec(sentencia, valores)) << m_db.lastError().message.toStdString();
}

void BaseDefiniciones::crearParametros()
{
    sql(QStringLiteral("CREATE TABLE MI_PARAMETROS (SECUENCIA INTEGER, NOMBRE TEXT, SECCION_INI TEXT,"
                       " ENTRADA_INI TEXT, VALOR_DEFECTO TEXT, TIPO_DATO TEXT, OBLIGATORIO TEXT,"
                       " TIPO_CONTROL_PANTALLA TEXT, DESCRIPCION TEXT)"));
}

void BaseDefiniciones::parametro(int secuencia, const QString& nombre, const QString& seccion, const QString& entrada,
                                 const QString& defecto, const QString& tipo, const QString& obligatorio,
                                 const QString& control)
{
    sql(QStringLiteral("INSERT INTO MI_PARAMETROS VALUES (?,?,?,?,?,?,?,?,?)"),
        {secuencia, nombre, seccion, entrada, defecto, tipo, obligatorio, control, QStringLiteral("prueba")});
}

void BaseDefiniciones::crearFormatoLog(int anchoDescripcion)
{
    sql(QStringLiteral("CREATE TABLE MI_FORMATO_LOG (TIPO_REG TEXT, ORDEN INTEGER, NOMBRE TEXT, TIPO_DATO TEXT,"
                       " LONGITUD TEXT, CONTADOR TEXT, DEFINE_REG TEXT, VAL_DEF TEXT, DESCRIPCION TEXT,"
                       " OBJETO TEXT, PROPIEDAD TEXT, OBLIGATORIO TEXT, TIPO_VISOR TEXT)"));
    const struct {
        const char* nombre;
        const char* tipo;
        int longitud;
    } campos[] = {{"NUM_DECLARACION", "NUM", 6}, {"SEPARADOR_1", "TXT", 1}, {"REFERENCIA", "TXT", 20},
                  {"SEPARADOR_2", "TXT", 1},     {"CODIGO_ERROR", "TXT", 3}, {"SEPARADOR_3", "TXT", 1},
                  {"TIPO_ERROR", "TXT", 5},      {"SEPARADOR_4", "TXT", 1},
                  {"DESCRIPCION_ERROR", "TXT", anchoDescripcion}};
    int orden = 0;
    for (const auto& c : campos)
        sql(QStringLiteral("INSERT INTO MI_FORMATO_LOG VALUES ('ERROR',?,?,?,?,'0','','','','','','','')"),
            {++orden, QString::fromLatin1(c.nombre), QString::fromLatin1(c.tipo), QString::number(c.longitud)});
}

void BaseDefiniciones::crearMensajes()
{
    sql(QStringLiteral("CREATE TABLE MI_MENSAJES (CODIGO TEXT, TIPO TEXT, DES_CAS TEXT, DES_EUS TEXT)"));
}

void BaseDefiniciones::mensaje(const QString& codigo, const QString& tipo, const QVariant& cas, const QVariant& eus)
{
    sql(QStringLiteral("INSERT INTO MI_MENSAJES VALUES (?,?,?,?)"), {codigo, tipo, cas, eus});
}

void BaseDefiniciones::crearFormatoXML()
{
    sql(QStringLiteral("CREATE TABLE MI_FORMATO_XML (TIPO_REG TEXT, ORDEN INTEGER, NOMBRE TEXT, CONTADOR TEXT,"
                       " VALOR TEXT, OBJETO TEXT, PROPIEDAD TEXT, TRATABLE TEXT, IMPRIMIBLE TEXT, TIPO_DATO TEXT,"
                       " LONGITUD TEXT, TABLA TEXT, FTO TEXT, BILING TEXT, GENERABLE TEXT)"));
}

void BaseDefiniciones::elementoXML(const ElementoXML& e)
{
    sql(QStringLiteral("INSERT INTO MI_FORMATO_XML VALUES (?,?,?,?,?,'','',?,?,'TXT','10',?,?,'N',?)"),
        {e.tipoReg, ++m_ordenXML, e.nombre, e.contador, e.valor, e.tratable, e.imprimible, e.tabla, e.fto,
         e.generable});
}

int ejecutar(const QString& programa, const QStringList& argumentos, QByteArray* salida)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForStarted(testsupport::kPlazoMs) || !p.waitForFinished(60000)) return -1;
    if (salida) *salida = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit) return -1;
    if (p.exitCode() != 0) ADD_FAILURE() << p.readAllStandardError().toStdString();
    return p.exitCode();
}

QStringList titulos(const platform::RecordingUi& ui)
{
    QStringList out;
    for (const auto& b : ui.boxes()) out << b.title;
    return out;
}

QStringList lineasCRLF(const QString& ruta)
{
    QStringList lineas = platform::decode(testsupport::readBytes(ruta)).split(QStringLiteral("\r\n"));
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    return lineas;
}

} // namespace prueba
