#include "EntornoReglas.h"

#include "data/clsInterfazAlmacDAO36.h"
#include "platform/Folders.h"

#include <QFile>

#include <ostream>

void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace prueba {

namespace {

// Every column that the object manager reads.
const QStringList kColumnasObjetos = {
    "OBJETO",    "ORDEN",    "CAMPO",    "NUM",       "LON_EXT", "LON_SAL", "DECIMALES", "CONTADOR",
    "CONTADOR_ALTERNATIVO", "TIPO", "TIPO_DATO", "TIPO_EXT", "TIPO_SAL", "MODALIDAD", "TAG", "OBLIGATORIO",
    "ADMITE_NEG", "DES_CAS", "DES_EUS",  "VAL_DEF",   "PARTIDA", "SUBPARTIDA", "VAR_XML"};

struct Propiedad {
    const char* campo;
    const char* tipo;       // memory type
    const char* tipoDato;   // TIPO_DATO
    int num;                // width
    bool obligatoria;
};

// The objects and properties the rules read, in definition order.
const std::vector<std::pair<const char*, std::vector<Propiedad>>> kObjetos = {
    {"PRESENTADOR",
     {{"NIF", "STR", "TEXTO", 9, true},          {"NOMBRE", "STR", "TEXTO", 40, true},
      {"SIGLAS", "STR", "TEXTO", 2, false},      {"VIA", "STR", "TEXTO", 50, false},
      {"NUMERO", "LNG", "ENTERO", 5, false},     {"LETRA", "STR", "TEXTO", 1, false},
      {"ESCALERA", "STR", "TEXTO", 2, false},    {"PISO", "STR", "TEXTO", 2, false},
      {"MANO", "STR", "TEXTO", 2, false},        {"MUNICIPIO", "STR", "TEXTO", 30, false},
      {"DESCPROV", "STR", "TEXTO", 30, false},   {"COD_POS", "STR", "TEXTO", 5, false},
      {"NOMB_PERS", "STR", "TEXTO", 40, false},  {"TELF_PERS", "LNG", "ENTERO", 9, false},
      {"TIPO_CONTACTO", "STR", "TEXTO", 1, false}}},
    {"DECLARANTE",
     {{"NIF", "STR", "TEXTO", 9, true},          {"NOMBRE", "STR", "TEXTO", 40, true},
      {"NOMB_PERS", "STR", "TEXTO", 40, false},  {"TELF_PERS", "LNG", "ENTERO", 9, false},
      {"TIPO_CONTACTO", "STR", "TEXTO", 1, false}, {"CODIBAN", "STR", "TEXTO", 24, false},
      {"CODIBAN_1", "STR", "TEXTO", 4, false}}},
    {"DEC_180",
     {{"RETEN_115", "STR", "TEXTO", 1, false},   {"IMP_RESUMEN_01", "CUR", "IMPORTE", 13, false},
      {"IMP_RESUMEN_02", "CUR", "IMPORTE", 13, false}, {"IMP_RESUMEN_03", "CUR", "IMPORTE", 13, false},
      {"IMP_RESUMEN_04", "CUR", "IMPORTE", 13, false}, {"IMP_RESUMEN_05", "CUR", "IMPORTE", 13, false},
      {"IMP_RESUMEN_06", "CUR", "IMPORTE", 13, false}, {"IMP_RESUMEN_07", "CUR", "IMPORTE", 13, false},
      {"IMP_RESUMEN_08", "CUR", "IMPORTE", 13, false}, {"IMP_RESUMEN_09", "CUR", "IMPORTE", 13, false},
      {"IMP_RESUMEN_10", "CUR", "IMPORTE", 13, false}, {"IMP_RESUMEN_11", "CUR", "IMPORTE", 13, false},
      {"IMP_RESUMEN_12", "CUR", "IMPORTE", 13, false}}},
    {"PERCEPTOR",
     {{"NIFPERC", "STR", "TEXTO", 9, false},     {"NIF_REP", "STR", "TEXTO", 9, false},
      {"NOMBRE_PERCEPTOR", "STR", "TEXTO", 40, true}, {"CODPROV_PERC", "LNG", "ENTERO", 2, false},
      {"DESC_PROV_PERC", "STR", "TEXTO", 30, false}, {"MODALIDAD", "LNG", "CODIGO", 1, true},
      {"BASERET", "CUR", "IMPORTE", 13, false},  {"SIGNOBASE", "STR", "TEXTO", 1, false},
      {"PORCRET", "CUR", "PORCENTAJE", 5, false}, {"RETINGR", "CUR", "IMPORTE", 13, false},
      {"EJERDEV", "LNG", "ENTERO", 4, false},    {"SITUACION", "LNG", "ENTERO", 1, false},
      {"REFERENCIA_CAT", "STR", "TEXTO", 20, false}, {"CODPROV_ARREN", "LNG", "ENTERO", 2, false},
      {"TIPO_VIA", "STR", "TEXTO", 5, false},    {"DESC_PROV_ARREN", "STR", "TEXTO", 30, false},
      {"MUNICIPIO", "STR", "TEXTO", 30, false},  {"MUNICIPIO_COD", "STR", "TEXTO", 5, false},
      {"CP", "STR", "TEXTO", 5, false},          {"VIA", "STR", "TEXTO", 50, false},
      {"COD_REPRESENTADO", "STR", "TEXTO", 9, false}}},
    {"DEC_10I",
     {{"FECINI", "STR", "FECHA", 10, false},     {"FECFIN", "STR", "FECHA", 10, false},
      {"RETEN", "CUR", "IMPORTE", 13, false},    {"IMPINT", "CUR", "IMPORTE", 13, false},
      {"INGCTA", "CUR", "IMPORTE", 13, false},   {"VALOR", "CUR", "IMPORTE", 13, false}}},
    {"DEC_115",
     {{"EJERCICIO", "LNG", "ENTERO", 4, false},  {"CONTADOR", "LNG", "ENTERO", 5, false},
      {"PERIODO", "STR", "TEXTO", 3, true},      {"NUM_ARR_DIN", "LNG", "ENTERO", 15, false},
      {"IMPORTE_ARR", "CUR", "IMPORTE", 15, false}, {"IMPORTE_RETEN", "CUR", "IMPORTE", 15, false},
      {"NUM_ARR_ESP", "LNG", "ENTERO", 15, false}, {"VALOR_RET", "CUR", "IMPORTE", 15, false},
      {"IMPORTE_ING_CTA", "CUR", "IMPORTE", 15, false}}},
};

void ejecutar(platform::sql::Database& db, const QString& sql, const QVariantList& valores = {})
{
    if (!db.exec(sql, valores)) ADD_FAILURE() << sql.toStdString() << ": " << db.lastError().message.toStdString();
}

} // namespace

bool booObjetosReales()
{
    platform::sql::Database db;
    return db.open(strBaseDefiniciones(), platform::sql::OpenMode::ReadOnly)
        && db.scalar("SELECT COUNT(*) FROM OBJETOS WHERE OBJETO = 'PERCEPTOR'").toInt() > 0;
}

QString strBaseDefiniciones()
{
    return platform::joinPath(platform::programFolder(), QStringLiteral("TRV180R15.MDB"));
}

common::Currency C(const char* importe)
{
    // Exact: digits, an optional "." and up to four decimals.
    QString texto = QString::fromLatin1(importe);
    const bool negativo = texto.startsWith('-');
    if (negativo) texto.remove(0, 1);
    const QStringList partes = texto.split('.');
    const QString decimales = (partes.value(1) + "0000").left(4);
    const qint64 raw = partes[0].toLongLong() * 10000 + decimales.toLongLong();
    return common::Currency::fromRaw(negativo ? -raw : raw);
}

QVariant cur(const char* importe)
{
    return QVariant::fromValue(C(importe));
}

QVariant lng(int32_t n)
{
    return QVariant(qint32(n));
}

Entorno::Entorno()
    : objetos(std::make_shared<objects::clsgestorObjetos>()), listas(common::newColeccion()),
      errores(std::make_shared<messages::clsGestorErrores>())
{
    platform::ScopedRecordingUi ui;  // set-up boxes are the set-up's
    if (booObjetosReales()) {
        // The shipped definitions, in a copy the test may change.
        EXPECT_TRUE(QFile::copy(strBaseDefiniciones(), m_dir.file("DEF.MDB")));
        if (!m_db.open(m_dir.file("DEF.MDB"), platform::sql::OpenMode::Shared))
            ADD_FAILURE() << m_db.lastError().message.toStdString();
    } else {
        if (!m_db.open(m_dir.file("DEF.MDB"), platform::sql::OpenMode::Shared, true))
            ADD_FAILURE() << m_db.lastError().message.toStdString();
        m_db.exec("PRAGMA synchronous = OFF");
        crearObjetos();
        // The error definitions as they ship.
        EXPECT_TRUE(m_db.attach(strBaseDefiniciones(), "real")) << m_db.lastError().message.toStdString();
        ejecutar(m_db, "CREATE TABLE LISTA_ERRORES AS SELECT * FROM real.LISTA_ERRORES");
        m_db.detach("real");
    }
    crearListas();

    EXPECT_TRUE(objetos->booCargarGestorObjetos(m_db, "OBJETOS"));
    errores->setStrTablaErrores("LISTA_ERRORES");
    errores->setStrTablaMaestroObjetos("MAESTRO_OBJETOS");
    errores->setStrTablaObjetos("OBJETOS");
    errores->setStrBDL(m_dir.file("DEF.MDB"));
    m_db.close();
    EXPECT_TRUE(errores->booInicializar(2015));
    EXPECT_TRUE(val180.booInicializar(objetos, listas, "PRESENTADOR", "DECLARANTE", "DEC_180", "PERCEPTOR", "Titulo",
                                      "DEC_10I"));
    EXPECT_TRUE(val115.booInicializar(objetos, listas, "DECLARANTE", "DEC_115"));
    EXPECT_TRUE(ui->boxes().isEmpty()) << cajas(*ui).join("\n").toStdString();
}

void Entorno::crearObjetos()
{
    QStringList columnas;
    for (const QString& c : kColumnasObjetos) columnas << c + " TEXT";
    ejecutar(m_db, "CREATE TABLE OBJETOS (" + columnas.join(", ") + ")");
    ejecutar(m_db, "CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT, DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER)");
    QStringList marcas;
    for (int i = 0; i < kColumnasObjetos.size(); ++i) marcas << "?";
    const QString insertar = "INSERT INTO OBJETOS (" + kColumnasObjetos.join(", ") + ") VALUES (" + marcas.join(", ") + ")";
    int ordenObjeto = 0;
    for (const auto& [objeto, propiedades] : kObjetos) {
        ejecutar(m_db, "INSERT INTO MAESTRO_OBJETOS VALUES (?, ?, ?, ?)",
                 {objeto, QString("Objeto ") + objeto, QString(objeto) + " objektua", ++ordenObjeto});
        int orden = 0;
        for (const Propiedad& p : propiedades) {
            std::map<QString, QString> v = {{"OBJETO", objeto},
                                            {"ORDEN", QString::number(++orden)},
                                            {"CAMPO", p.campo},
                                            {"NUM", QString::number(p.num)},
                                            {"TIPO", p.tipo},
                                            {"TIPO_DATO", p.tipoDato},
                                            {"OBLIGATORIO", p.obligatoria ? "S" : "N"},
                                            {"ADMITE_NEG", "S"},
                                            {"VAL_DEF", ""},
                                            {"VAR_XML", ""},
                                            {"TAG", ""},
                                            {"DES_CAS", QString("Campo ") + p.campo},
                                            {"DES_EUS", QString(p.campo) + " eremua"}};
            QVariantList valores;
            for (const QString& c : kColumnasObjetos) valores << (v.count(c) ? v[c] : QString("0"));
            ejecutar(m_db, insertar, valores);
        }
    }
}

void Entorno::crearListas()
{
    // The shipped code lists, loaded as the main program loads them at
    // start-up.
    const QString origen = strBaseDefiniciones();
    data::clsInterfazAlmacDAO36 bd;
    ASSERT_TRUE(bd.booConectar(origen, false, true, 2015));
    common::Coleccion& l = *listas;
    EXPECT_TRUE(bd.booAgregarLista("PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PROVINCIAS", l));
    EXPECT_TRUE(bd.booAgregarLista("SITUACION", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SITUACION", l));
    EXPECT_TRUE(bd.booAgregarLista("TIPO_VIA", "TVIAN", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_TIPO_VIA", l, true));
    EXPECT_TRUE(bd.booAgregarLista("PROV_SITUACION_2", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO",
                                   "LISTA_PROV_SIT_INM_2", l));
    EXPECT_TRUE(bd.booAgregarLista_Extendida("MUNICIPIOS_ESP", "COD_MUNICIPIO", true, "TXT_CAS", "TXT_EUS", "TXT_CAS",
                                             "LISTA_MUNICIPIOS_ESP", l, false, "COD_PROVINCIA", true));
    EXPECT_TRUE(bd.booAgregarLista("SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SIGLAS", l));
    bd.CerrarBD();
}

common::ColeccionPtr Entorno::registro(const QString& strObjeto, Valores valores)
{
    auto rec = common::newColeccion();
    EXPECT_TRUE(objetos->booCrearObjeto(strObjeto, *rec));
    for (const auto& [propiedad, valor] : valores) {
        EXPECT_TRUE(rec->contains(propiedad)) << strObjeto.toStdString() << "." << propiedad;
        objetos->AsignarValor(strObjeto, propiedad, valor, *rec);
        EXPECT_EQ(rec->item(propiedad).metaType(), valor.metaType()) << propiedad;
    }
    return rec;
}

std::shared_ptr<messages::clsListaErrores> Entorno::lista()
{
    return errores->objCrearListaErrores();
}

QStringList hallazgos(const messages::clsListaErrores& lista)
{
    QStringList out;
    for (const auto& e : *lista.colErrores()) {
        const auto& r = *e.value;
        QString s = QString::number(r.lngCodigo) + " " + r.strObjeto + "." + r.objCampo->strNombre;
        if (!r.objCampo->strValor.isEmpty()) s += "=" + r.objCampo->strValor;
        out << s;
    }
    return out;
}

QStringList cajas(platform::RecordingUi& ui)
{
    QStringList out;
    for (const auto& b : ui.boxes()) out << b.title + "|" + b.text;
    return out;
}

} // namespace prueba
