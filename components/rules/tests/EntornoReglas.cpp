#include "EntornoReglas.h"

#include "data/clsInterfazAlmacDAO36.h"
#include "platform/Folders.h"

#include <QFile>

#include <ostream>

namespace prueba {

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
    // The shipped definitions, in a copy the tests may change.
    EXPECT_TRUE(QFile::copy(strBaseDefiniciones(), m_dir.file("DEF.MDB")));
    if (!m_db.open(m_dir.file("DEF.MDB"), platform::sql::OpenMode::Shared))
        ADD_FAILURE() << m_db.lastError().message.toStdString();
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
