// The attached-documents module's databases: its definition database
// "_AN/ANR15.MDB" against the user-database template (and its own
// "_AN/ANW15.MDB"), the names its letters use, and the tables of the host's
// read databases that its periods lookup reads.

#include "RutasDefiniciones.h"

#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"

#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

namespace sql = platform::sql;
using common::Coleccion;

namespace {

const QString kAnexos = QStringLiteral("_AN/ANR15.MDB");

QList<QVariantList> filas(const QString& base, const QString& consulta)
{
    sql::Database db;
    EXPECT_TRUE(db.open(rutaDefinicion(base), sql::OpenMode::ReadOnly)) << base.toStdString();
    QList<QVariantList> out;
    sql::Statement st = db.prepare(consulta);
    EXPECT_TRUE(st.isValid()) << consulta.toStdString() << ": " << db.lastError().message.toStdString();
    while (st.isValid() && st.next()) {
        QVariantList f;
        for (int i = 0; i < st.columnCount(); ++i) f << st.value(i);
        out << f;
    }
    return out;
}

} // namespace

TEST(DefinicionesAnexos, ConexionesCasanConLaBaseDeUsuarioYLosObjetos)
{
    platform::ScopedRecordingUi ui;
    for (const QString& base : {kAnexos, QStringLiteral("_AN/ANW15.MDB")}) {
        ASSERT_TRUE(QFileInfo::exists(rutaDefinicion(base))) << base.toStdString();
        EXPECT_EQ(filas(base, "PRAGMA integrity_check").value(0).value(0).toString(), "ok");
    }
    data::clsInterfazAlmacDAO36 lectura;
    ASSERT_TRUE(lectura.booConectar(rutaDefinicion(kAnexos), false, true, 2015));
    data::clsGestorConexSQL conexiones;
    ASSERT_TRUE(conexiones.booCargarConexiones(lectura));
    for (const QString& usuario : {QStringLiteral("TRV180W15VB.MDB"), QStringLiteral("_AN/ANW15.MDB")}) {
        data::clsInterfazAlmacDAO36 bd;
        ASSERT_TRUE(bd.booConectar(rutaDefinicion(usuario), false, true, 2015));
        Coleccion diseno;
        conexiones.DisenoBaseDatos(diseno);
        EXPECT_TRUE(bd.booValidarDisenoBaseDatos(diseno).toBool())
            << usuario.toStdString() << ui->boxTexts().join("\n").toStdString();
    }

    QSet<QString> nombres;
    for (const QVariantList& f : filas(kAnexos, "SELECT DISTINCT CONEXION FROM INTERFACES_BAS")) nombres << f[0].toString();
    for (const char* n :
         {"CABECERA_REQUERIMIENTO", "CONTESTACION_REQUERIMIENTO", "REQ_ALEGACION", "REQ_DOCUMENTACION",
          "PERSONA_CONTRIBUYENTE_REQ", "PERSONA_REPRESENTANTE_REQ", "CABECERA_RECTIFICACION", "ESCRITO_RECTIFICACION",
          "REC_ALEGACION", "REC_DOCUMENTACION", "PERSONA_CONTRIBUYENTE_REC", "PERSONA_REPRESENTANTE_REC",
          "RECURSO_REPOSICION", "RECURSO_IDENTIFICACION", "RECURSO_SOLICITUD", "RECURSO_ALEGACION",
          "RECURSO_DOCUMENTACION", "PERSONA_RECURRENTE_RECURSO", "PERSONA_REPRESENTANTE_RECURSO"})
        EXPECT_TRUE(nombres.contains(n)) << n;

    // Each mapped property exists with a memory type that suits its column,
    // and each connection reaches its row by a key.
    QMap<QString, int> claves;
    for (const QVariantList& f : filas(kAnexos, "SELECT B.CONEXION, B.CAMPO, B.TIPO_BAS, B.CLAVE, O.TIPO "
                                                "FROM INTERFACES_BAS B LEFT JOIN OBJETOS O "
                                                "ON O.OBJETO = B.OBJETO AND O.CAMPO = B.PROPIEDAD")) {
        const std::string donde = (f[0].toString() + "." + f[1].toString()).toStdString();
        const QString tipo = f[4].toString();
        EXPECT_FALSE(tipo.isEmpty()) << donde << ": no such property";
        if (f[2] == "NUM")
            EXPECT_TRUE(tipo == "LNG" || tipo == "CUR") << donde;
        else
            EXPECT_EQ(tipo, "STR") << donde;
        if (f[3] == "S") ++claves[f[0].toString()];
    }
    for (const QString& n : nombres) EXPECT_EQ(claves.value(n), 1) << n.toStdString();
    // The persons' connections are keyed by the tax number of DA_PERSONAS.
    EXPECT_TRUE(filas(kAnexos, "SELECT CONEXION FROM INTERFACES_BAS WHERE TABLA = 'DA_PERSONAS' AND CLAVE = 'S' "
                               "AND CAMPO <> 'NIF'")
                    .isEmpty());
}

TEST(DefinicionesAnexos, LosEscritosEncuentranSusPropiedadesYMensajes)
{
    platform::ScopedRecordingUi ui;
    sql::Database db;
    ASSERT_TRUE(db.open(rutaDefinicion(kAnexos), sql::OpenMode::ReadOnly));
    objects::clsgestorObjetos objetos;
    ASSERT_TRUE(objetos.booCargarGestorObjetos(db, "OBJETOS"));
    // What the letters and their checks read by name, and which are
    // mandatory: a letter cannot be validated without these marks.
    struct Escrito {
        const char* objeto;
        const char* pre;
        const char* con;
        QStringList propios;
    };
    const QList<Escrito> escritos{
        {"CONTESTACION", "CONT_", "CONT_CON_", {"CONT_CON_ALEG", "CONT_CON_DOC", "CONT_FIRMA_FEC", "CONT_NUM_REQ"}},
        {"RECTIFICACION", "RECT_", "RECT_CON_", {"RECT_CON_ALEG", "RECT_CON_DOC", "RECT_FIRMA_FEC"}},
        {"RECURSO", "RECU_", "RECU_REC_",
         {"RECU_ALEGACION", "RECU_DOC", "RECU_REC_CODENT", "RECU_REC_CODSUC", "RECU_REC_DIGCON", "RECU_REC_NUMCTA",
          "RECU_REC_CODIBAN_1", "RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS", "RECU_VALORACION",
          "RECU_COMPENSA", "RECU_SANCION", "RECU_OTROS", "RECU_DEPOSITO", "RECU_AVAL", "RECU_FIANZA", "RECU_SEGURO"}},
    };
    for (const Escrito& e : escritos) {
        Coleccion lista;
        objetos.ObtenerListaPropiedades(e.objeto, lista);
        QSet<QString> props;
        for (const auto& p : lista) props << p.value.toString();
        QStringList usados = e.propios;
        for (const char* s : {"SECUENCIA", "EJERCICIO", "PERIODO", "PER_DES", "ORGANO", "CONC_IMP", "MODELO"})
            usados << QString::fromLatin1(e.pre) + s;
        for (const char* s : {"NIF", "NOM", "VIA", "NUM", "ESC", "PISO", "PTA", "CPO", "MUN", "PRO", "TEL", "EMAIL"})
            usados << QString::fromLatin1(e.con) + s << QString::fromLatin1(e.pre) + "REP_" + s;
        for (const QString& p : usados) EXPECT_TRUE(props.contains(p)) << e.objeto << "." << p.toStdString();
        for (const char* s : {"EJERCICIO", "PERIODO"})
            EXPECT_EQ(filas(kAnexos, QStringLiteral("SELECT OBLIGATORIO FROM OBJETOS WHERE OBJETO = '%1' AND CAMPO = '%2'")
                                         .arg(e.objeto, QString::fromLatin1(e.pre) + s))
                          .value(0)
                          .value(0)
                          .toString(),
                      "S");
    }
    EXPECT_EQ(objetos.strTipoMemoria("RECURSO", "RECU_EJERCICIO"), "LNG");

    messages::clsGestorMensajes mensajes;
    ASSERT_TRUE(mensajes.booInicializar(rutaDefinicion(kAnexos), "CON", "CON", 2015));
    const QList<std::pair<const char*, int>> usados{{"CLS", 1}, {"CLS", 2}, {"CLS", 3}, {"CLS", 4}, {"GRV", 1},
                                                    {"GRV", 2}, {"GRV", 3}, {"GRV", 4}, {"GRV", 6}, {"AVI", 1},
                                                    {"PAN", 11}, {"PAN", 12}, {"PAN", 13}, {"PAN", 14}};
    for (const auto& [grupo, codigo] : usados)
        for (const char* idioma : {"C", "E"})
            EXPECT_FALSE(mensajes.strMensaje(grupo, codigo, idioma).isEmpty()) << grupo << codigo << idioma;
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

// Concepts numbered 1, 2, 3 ... (a list position is INDEX - 1), one organ,
// a concept for every model, and rows of the period list for every type.
TEST(DefinicionesAnexos, PeriodosConceptosYOrganoDeLasBasesDelAnfitrion)
{
    for (const QString& base : {QStringLiteral("TRV180R15.MDB"), QStringLiteral("MI115/TRV115R16.MDB")}) {
        SCOPED_TRACE(base.toStdString());
        const auto indices = filas(base, "SELECT \"INDEX\" FROM DA_CONCEPTOS ORDER BY \"INDEX\"");
        ASSERT_FALSE(indices.isEmpty());
        for (int i = 0; i < indices.size(); ++i) EXPECT_EQ(indices[i][0].toInt(), i + 1);
        EXPECT_EQ(filas(base, "SELECT COUNT(*) FROM DA_ORGANO").value(0).value(0).toInt(), 1);
        EXPECT_TRUE(filas(base, "SELECT DISTINCT MODELO FROM DA_MOD_EJ_PER WHERE MODELO NOT IN "
                                "(SELECT MODELO FROM DA_CONCEPTOS)")
                        .isEmpty());
        for (const char* modelo : {"115", "180", "200", "208", "220"})
            EXPECT_FALSE(filas(base, QStringLiteral("SELECT 1 FROM DA_MOD_EJ_PER WHERE MODELO = '%1' AND EJERCICIO = 2015")
                                         .arg(modelo))
                             .isEmpty())
                << modelo;
    }
    EXPECT_EQ(filas(kAnexos, "SELECT COUNT(*) FROM LISTA_PERIODOS WHERE VALOR = '0'").value(0).value(0).toInt(), 1);
    EXPECT_EQ(filas(kAnexos, "SELECT COUNT(*) FROM LISTA_PERIODOS WHERE CAST(VALOR AS INTEGER) > 0").value(0).value(0).toInt(), 4);
    EXPECT_EQ(filas(kAnexos, "SELECT COUNT(*) FROM LISTA_PERIODOS WHERE VALOR GLOB 'M[0-9][0-9]'").value(0).value(0).toInt(), 12);
}
