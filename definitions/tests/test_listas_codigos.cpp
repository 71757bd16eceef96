// The shipped code lists, loaded through the database interface exactly as
// the main program loads them at start-up, have the shape their readers
// walk: contiguous keys, capitals, the home province, periods that make
// valid dates.

#include "RutasDefiniciones.h"

#include "common/KeyedCollection.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using common::Coleccion;
using common::ColeccionPtr;

namespace {

ColeccionPtr col(const QVariant& v)
{
    return v.value<ColeccionPtr>();
}

QString texto(const ColeccionPtr& item, const QString& clave)
{
    return item->item(clave).toString();
}

QString boxes(const platform::RecordingUi& ui)
{
    QString t;
    for (const auto& b : ui.boxes()) t += b.title + ": " + b.text + "\n";
    return t;
}

QString definiciones()
{
    return rutaDefinicion("TRV180R15.MDB");
}

// Every list the main program loads at start-up from the form-180
// definition database, loaded once the way start-up loads them. Empty
// text when all loaded; otherwise what went wrong.
const Coleccion& listas(QString& fallo)
{
    static Coleccion todas;
    static QString error;
    static bool hecho = false;
    if (!hecho) {
        hecho = true;
        platform::ScopedRecordingUi ui;
        data::clsInterfazAlmacDAO36 bd;
        ui->queueAnswer(platform::MsgResult::Cancel);  // a failed open is not retried
        if (!QFileInfo::exists(definiciones()) || !bd.booConectar(definiciones(), false, true, 2015)) {
            error = "cannot open " + definiciones() + " " + boxes(*ui);
        } else {
            struct Lista {
                const char *nombre, *codigo;
                bool numerico;
                const char *cas, *eus, *orden, *tabla;
            };
            // The lists in load order, as start-up asks for them.
            const Lista planas[] = {
                {"SIGLAS", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SIGLAS"},
                {"PROVINCIAS", "CODIGO", true, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_PROVINCIAS"},
                {"MUNICIPIOS", "CONTADOR", true, "TXT_CAS", "TXT_EUS", "CONTADOR", "LISTA_MUNICIPIOS"},
                {"ERRORES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_ERRORES"},
                {"CODIGOS", "ORDEN", false, "CODIGO", "CODIGO", "ORDEN", "LISTA_PERIODOS"},
                {"PERIODOS", "ORDEN", false, "TXT_CAS", "TXT_EUS", "ORDEN", "LISTA_PERIODOS"},
                {"INI_PER", "CODIGO", false, "DIAS", "MESINI", "MESINI", "LISTA_PERIODOS"},
                {"FIN_PER", "CODIGO", false, "DIAS", "MESFIN", "MESFIN", "LISTA_PERIODOS"},
                {"MESES", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_MESES"},
                {"MODALIDAD", "CODIGO", true, "DES_CAS", "DES_EUS", "CODIGO", "LISTA_MODALIDAD"},
            };
            for (const Lista& l : planas)
                if (!bd.booAgregarLista(l.nombre, l.codigo, l.numerico, l.cas, l.eus, l.orden, l.tabla, todas))
                    error += QString("list %1 not loaded; ").arg(l.nombre);
            if (!bd.booAgregarLista("TIPO_VIA", "TVIAN", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_TIPO_VIA",
                                    todas, true))
                error += "TIPO_VIA not loaded; ";
            if (!bd.booAgregarLista("SITUACION", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO", "LISTA_SITUACION",
                                    todas))
                error += "SITUACION not loaded; ";
            if (!bd.booAgregarLista("PROV_SITUACION_2", "CODIGO", false, "TXT_CAS", "TXT_EUS", "CODIGO",
                                    "LISTA_PROV_SIT_INM_2", todas))
                error += "PROV_SITUACION_2 not loaded; ";
            if (!bd.booAgregarLista_Extendida("MUNICIPIOS_ESP", "COD_MUNICIPIO", true, "TXT_CAS", "TXT_EUS",
                                              "TXT_CAS", "LISTA_MUNICIPIOS_ESP", todas, false, "COD_PROVINCIA", true))
                error += "MUNICIPIOS_ESP not loaded; ";
            if (!ui->boxes().isEmpty()) error += boxes(*ui);
        }
    }
    fallo = error;
    return todas;
}

class ListasCodigos : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString fallo;
        todas = &listas(fallo);
        ASSERT_TRUE(fallo.isEmpty()) << fallo.toStdString();
    }
    ColeccionPtr lista(const QString& nombre) const { return col(todas->item(nombre)); }

    const Coleccion* todas = nullptr;
};

// Capitals and only letters the entry boxes accept (Ñ is the one letter
// above 126 they take), so a typed description can equal its entry.
bool escribible(const QString& t)
{
    static const QRegularExpression valida(QStringLiteral("^[A-Z0-9Ñ ,./'()\\-]+$"));
    return valida.match(t).hasMatch() && t == t.trimmed();
}

TEST_F(ListasCodigos, ListsWalkedByPositionHaveContiguousKeys)
{
    // list, expected count (0: any), keys written with three digits
    const struct {
        const char* lista;
        int cuantos;
        bool tresCifras;
    } casos[] = {{"PROVINCIAS", 52, false}, {"SITUACION", 4, false}, {"TIPO_VIA", 0, true}};
    for (const auto& c : casos) {
        const ColeccionPtr l = lista(c.lista);
        ASSERT_TRUE(l) << c.lista;
        if (c.cuantos) {
            EXPECT_EQ(l->count(), c.cuantos) << c.lista;
        }
        for (int i = 1; i <= l->count(); ++i) {
            const QString clave = "K_" + (c.tresCifras ? QString("%1").arg(i, 3, 10, QChar('0')) : QString::number(i));
            ASSERT_TRUE(l->contains(clave)) << c.lista << " " << clave.toStdString();
            const ColeccionPtr item = col(l->item(clave));
            for (const char* campo : {"DES_CAS", "DES_EUS"})
                EXPECT_TRUE(escribible(texto(item, campo))) << c.lista << " " << texto(item, campo).toStdString();
        }
    }
    // Street types are distinct codes of five letters at most.
    QSet<QString> tipos;
    const ColeccionPtr tv = lista("TIPO_VIA");
    for (int i = 1; i <= tv->count(); ++i) {
        const QString cod = texto(col(tv->item(i)), "CODIGO");
        EXPECT_TRUE(QRegularExpression("^[A-Z]{2,5}$").match(cod).hasMatch()) << cod.toStdString();
        tipos.insert(cod);
    }
    EXPECT_EQ(tipos.size(), tv->count());
    EXPECT_TRUE(tipos.contains("CALLE"));
}

TEST_F(ListasCodigos, ProvincesAndTheirCadastreList)
{
    const ColeccionPtr p = lista("PROVINCIAS");
    EXPECT_EQ(texto(col(p->item("K_48")), "DES_CAS"), QStringLiteral("ZELVORA"));
    EXPECT_EQ(texto(col(p->item("K_48")), "DES_EUS"), QStringLiteral("ZELVORA"));
    const struct {
        int codigo;
        const char* cas;
    } conocidas[] = {{1, "ARABA/ALAVA"}, {8, "BARCELONA"}, {15, "A CORUÑA"}, {20, "GIPUZKOA"},
                     {28, "MADRID"},     {31, "NAVARRA"},   {51, "CEUTA"},    {52, "MELILLA"}};
    for (const auto& c : conocidas)
        EXPECT_EQ(texto(col(p->item("K_" + QString::number(c.codigo))), "DES_CAS"), QString::fromUtf8(c.cas));

    // Situation 2 is read by the two-digit province code.
    const ColeccionPtr s2 = lista("PROV_SITUACION_2");
    QStringList claves;
    for (int i = 1; i <= s2->count(); ++i) claves << s2->keyAt(i);
    claves.sort();
    EXPECT_EQ(claves, (QStringList{"K_01", "K_20", "K_31", "K_48"}));
    for (const QString& k : claves) EXPECT_FALSE(texto(col(s2->item(k)), "DES_CAS").isEmpty());

    // The older name of the home province is nowhere in the lists.
    platform::sql::Database db;
    ASSERT_TRUE(db.open(definiciones(), platform::sql::OpenMode::ReadOnly));
    for (const char* tabla : {"LISTA_PROVINCIAS", "LISTA_PROV_SIT_INM_2", "LISTA_MUNICIPIOS", "LISTA_MUNICIPIOS_ESP",
                              "LISTA_SITUACION"})
        EXPECT_EQ(db.scalar(QString("SELECT COUNT(*) FROM %1 WHERE TXT_CAS LIKE '%SELVARA%' OR TXT_EUS LIKE "
                                    "'%SELVARA%'")
                                .arg(tabla))
                      .toInt(),
                  0)
            << tabla;
}

TEST_F(ListasCodigos, MunicipalitiesByProvinceWithFiveDigitCodes)
{
    const ColeccionPtr m = lista("MUNICIPIOS_ESP");
    int total = 0;
    for (int prov = 1; prov <= 52; ++prov) {
        const QString clave = "K_" + QString::number(prov);
        ASSERT_TRUE(m->contains(clave)) << prov;
        const ColeccionPtr sub = col(m->item(clave));
        total += sub->count();
        for (int i = 1; i <= sub->count(); ++i) {
            const ColeccionPtr item = col(sub->item(i));
            EXPECT_EQ(texto(item, "CODIGO").toInt() / 1000, prov) << texto(item, "CODIGO").toStdString();
            EXPECT_TRUE(escribible(texto(item, "DES_CAS"))) << texto(item, "DES_CAS").toStdString();
        }
    }
    EXPECT_EQ(total, 8131);
    // Known INE codes; the record's five-digit municipality code is the item's code.
    const struct {
        int prov, codigo;
        const char* nombre;
    } conocidos[] = {{28, 28079, "MADRID"}, {8, 8019, "BARCELONA"}, {1, 1059, "VITORIA-GASTEIZ"},
                     {48, 48045, "GÜEÑES"}};
    for (const auto& c : conocidos) {
        const ColeccionPtr item = col(col(m->item("K_" + QString::number(c.prov)))->item("K_" + QString::number(c.codigo)));
        ASSERT_TRUE(item) << c.codigo;
        // Accents other than Ñ are dropped, as the entry boxes cannot type them.
        QString esperado = QString::fromUtf8(c.nombre).replace(QStringLiteral("Ü"), QStringLiteral("U"));
        EXPECT_EQ(texto(item, "DES_CAS"), esperado);
    }

    // The home province's own list holds the same municipalities by counter.
    const ColeccionPtr propios = lista("MUNICIPIOS");
    const ColeccionPtr zelvora = col(m->item("K_48"));
    EXPECT_EQ(propios->count(), zelvora->count());
    for (int i = 1; i <= propios->count(); ++i) EXPECT_TRUE(propios->contains("K_" + QString::number(i)));
}

TEST_F(ListasCodigos, PeriodsLineUpAndMakeValidDates)
{
    const ColeccionPtr codigos = lista("CODIGOS"), periodos = lista("PERIODOS");
    const ColeccionPtr ini = lista("INI_PER"), fin = lista("FIN_PER");
    ASSERT_EQ(codigos->count(), 16);
    ASSERT_EQ(periodos->count(), codigos->count());
    for (int i = 1; i <= codigos->count(); ++i) {
        // Item i of both lists is the period of order i.
        EXPECT_EQ(codigos->keyAt(i), "K_" + QString::number(i));
        EXPECT_EQ(periodos->keyAt(i), "K_" + QString::number(i));
        const QString codigo = texto(col(codigos->item(i)), "DES_CAS");
        EXPECT_FALSE(texto(col(periodos->item(i)), "DES_EUS").isEmpty());
        // Quarters "nT", months "nnM": a code holding "M" is monthly.
        const bool trimestre = i <= 4;
        const int numero = codigo.left(codigo.size() - 1).toInt();
        EXPECT_EQ(codigo.right(1), trimestre ? "T" : "M") << codigo.toStdString();
        EXPECT_EQ(numero, trimestre ? i : i - 4) << codigo.toStdString();

        // The screen builds "1/first month/year" and "last day/last month/year".
        const ColeccionPtr a = col(ini->item("K_" + codigo)), b = col(fin->item("K_" + codigo));
        ASSERT_TRUE(a && b) << codigo.toStdString();
        const QDate desde = QDate::fromString("1/" + texto(a, "DES_EUS") + "/2015", "d/M/yyyy");
        const QDate hasta =
            QDate::fromString(texto(b, "DES_CAS") + "/" + texto(b, "DES_EUS") + "/2015", "d/M/yyyy");
        ASSERT_TRUE(desde.isValid() && hasta.isValid()) << codigo.toStdString();
        EXPECT_EQ(hasta, desde.addMonths(trimestre ? 3 : 1).addDays(-1)) << codigo.toStdString();
    }
}

TEST_F(ListasCodigos, MonthsInCalendarOrderAndModalities)
{
    const ColeccionPtr meses = lista("MESES");
    ASSERT_EQ(meses->count(), 12);
    const QLocale cas(QLocale::Spanish, QLocale::Spain), eus(QLocale::Basque, QLocale::Spain);
    for (int m = 1; m <= 12; ++m) {
        const ColeccionPtr item = col(meses->item(m));
        EXPECT_EQ(texto(item, "DES_CAS"), cas.standaloneMonthName(m).toUpper());
        EXPECT_EQ(texto(item, "DES_EUS"), eus.standaloneMonthName(m).toUpper());
    }
    const ColeccionPtr mod = lista("MODALIDAD");
    ASSERT_EQ(mod->count(), 2);
    EXPECT_TRUE(mod->contains("K_1") && mod->contains("K_2"));
}

} // namespace

namespace {

// Every period code fits where a return carries it: the return's property
// and the period field of the form-115 data file.
TEST(PeriodosEnFormatos, EveryCodeFitsTheReturnAndItsRecord)
{
    platform::sql::Database r180, r115;
    ASSERT_TRUE(r180.open(rutaDefinicion("TRV180R15.MDB"), platform::sql::OpenMode::ReadOnly));
    ASSERT_TRUE(r115.open(rutaDefinicion("MI115/TRV115R16.MDB"), platform::sql::OpenMode::ReadOnly));
    const int largo = r180.scalar("SELECT MAX(LENGTH(CODIGO)) FROM LISTA_PERIODOS").toInt();
    ASSERT_GT(largo, 0);
    EXPECT_GE(r180.scalar("SELECT NUM FROM OBJETOS WHERE OBJETO = 'DEC_115' AND CAMPO = 'PERIODO'").toInt(), largo);
    EXPECT_GE(r115.scalar("SELECT LONGITUD FROM MI_FORMATO_ENTRADA WHERE TIPO_REG = 'R01' AND NOMBRE = 'PERIODO'")
                  .toInt(),
              largo);
}

} // namespace
