// Names another program stored as text in bytes that are not UTF-8 (a
// Latin-1 file imported by the sqlite3 shell, a bytes value cast to text):
// every page, the rows around each row, and every search of the reader and
// of the list give the rows a plain ORDER BY gives, in every order both
// ways, such a name first, last, alone and among many lines, also after
// another connection changed the file; the list shows such a name as any
// text that cannot be decoded, selects the line chosen and never reloads
// without end.

#include "EntornoLista.h"

#include "lists/LectorPorClave.h"

#include "data/MotorDatos.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using lists::LectorPorClave;
using platform::sql::StoredText;

const char* const kFuente = "SELECT SERIE, NUMERO, NOMBRE, IMPORTE FROM APUNTES WHERE LIBRO = ?";

// A name as its bytes: stored by the engine's own cast of the bytes to
// text, as another program leaves it.
QByteArray latin1(const char* s) { return QByteArray(s); }

const QByteArray kNombres[] = {
    latin1("CONSTRUCCIONES \xD1" "ANDU SL"),  // Latin-1 Ñ
    latin1("\xC9LORRIO ETXEA"),              // Latin-1 É first
    latin1("CONSTRUCCIONES \xC3\x91" "ANDU SL"),  // the same name in UTF-8
    latin1("CONSTRUCCIONES NANDU SL"),
    latin1("\xFF\xFE ZZ"),                   // beyond every UTF-8 text
    latin1("GARCIA LOPEZ JUAN"),
    latin1("garc\xED" "a l\xF3" "pez juan"),
    latin1("ZELVORA ASESORES SL"),
    latin1("ZELVORA \xC3"),                  // cut in the middle of a character
    latin1("\xED\xA0\x80 SUSTITUTO"),        // a surrogate's encoding
    latin1(""),
};

struct Libro {
    testsupport::TempDir dir;
    platform::sql::Database bd;
    QString fichero;

    Libro()
    {
        fichero = dir.file(QStringLiteral("LIBRO.DB"));
        EXPECT_TRUE(bd.open(fichero, platform::sql::OpenMode::Shared, true));
        EXPECT_TRUE(bd.execScript(QStringLiteral(
            "CREATE TABLE APUNTES (LIBRO TEXT NOT NULL, SERIE TEXT NOT NULL, NUMERO INTEGER NOT NULL, NOMBRE TEXT,"
            " IMPORTE NUMERIC, PRIMARY KEY (LIBRO, SERIE, NUMERO));"
            "CREATE INDEX APUNTES_NOMBRE ON APUNTES (LIBRO, NOMBRE, SERIE, NUMERO);"
            "CREATE INDEX APUNTES_IMPORTE ON APUNTES (LIBRO, IMPORTE, SERIE, NUMERO);")));
    }
    void poner(platform::sql::Database& c, const QString& serie, int numero, const QVariant& nombre, const QVariant& importe)
    {
        EXPECT_TRUE(c.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L1', ?, ?, CAST(? AS TEXT), ?)"),
                           {serie, numero, nombre, importe}))
            << c.lastError().message.toStdString();
    }
    // n lines, the names of the list above spread over them, several
    // lines of each, with a null now and then.
    void llenar(int n)
    {
        bd.beginTransaction();
        for (int i = 0; i < n; ++i)
            poner(bd, QString(QChar(u'A' + (i * 7) % 3)), 1000 - i,
                  i % 13 == 5 ? QVariant() : QVariant(kNombres[(i * 5) % std::size(kNombres)]),
                  i % 11 == 0 ? QVariant() : QVariant(double((i * 37) % 17) * 2.5));
        EXPECT_TRUE(bd.commit());
    }
    std::vector<LectorPorClave::ColumnaOrden> total(const std::vector<LectorPorClave::ColumnaOrden>& orden) const
    {
        std::vector<LectorPorClave::ColumnaOrden> t = orden;
        t.push_back({QStringLiteral("SERIE"), false});
        t.push_back({QStringLiteral("NUMERO"), false});
        return t;
    }
    void preparar(LectorPorClave& l, const std::vector<LectorPorClave::ColumnaOrden>& orden)
    {
        l.Preparar(&bd, QString::fromLatin1(kFuente), {QStringLiteral("L1")}, total(orden),
                   {QStringLiteral("SERIE"), QStringLiteral("NUMERO")}, int32_t(todas(orden).size()),
                   LectorPorClave::versionDe(&bd));
    }
    // The oracle: every row in the order, each value as the engine holds
    // it, read on a connection of its own.
    std::vector<LectorPorClave::Fila> todas(const std::vector<LectorPorClave::ColumnaOrden>& orden) const
    {
        platform::sql::Database otra;
        EXPECT_TRUE(otra.open(fichero, platform::sql::OpenMode::ReadOnly));
        QStringList partes;
        for (const auto& c : total(orden)) partes << c.campo + (c.booDesc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        auto st = otra.prepare(QStringLiteral("SELECT * FROM (") + QString::fromLatin1(kFuente) + QStringLiteral(") ORDER BY ")
                               + partes.join(QLatin1Char(',')));
        st.bind(1, QStringLiteral("L1"));
        std::vector<LectorPorClave::Fila> v;
        while (st.next()) {
            LectorPorClave::Fila f;
            for (int c = 0; c < st.columnCount(); ++c) {
                // The wrapper's reading checked by the engine's own bytes.
                const QVariant x = st.valueAsStored(c);
                if (x.metaType() == QMetaType::fromType<StoredText>()) {
                    QByteArrayView b;
                    EXPECT_TRUE(st.utf8(c, b));
                    EXPECT_EQ(x.value<StoredText>().bytes, b.toByteArray());
                    EXPECT_NE(QString::fromUtf8(b).toUtf8(), b.toByteArray());
                }
                f << x;
            }
            v.push_back(f);
        }
        EXPECT_FALSE(st.error()) << st.error().message.toStdString();
        return v;
    }
};

std::vector<LectorPorClave::Fila> tramo(const std::vector<LectorPorClave::Fila>& v, int32_t desde, int32_t n)
{
    const auto a = std::min<size_t>(size_t(std::max(desde, 0)), v.size());
    return {v.begin() + ptrdiff_t(a), v.begin() + ptrdiff_t(std::min(a + size_t(std::max(n, 0)), v.size()))};
}

// A value as the list shows and compares it.
QString texto(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<StoredText>()) return QString::fromUtf8(v.value<StoredText>().bytes);
    return data::motor::strTextoValor(v);
}

const std::vector<std::vector<LectorPorClave::ColumnaOrden>>& ordenes()
{
    static const std::vector<std::vector<LectorPorClave::ColumnaOrden>> o = [] {
        std::vector<std::vector<LectorPorClave::ColumnaOrden>> v;
        for (const char* campo : {"NOMBRE", "IMPORTE", "SERIE"})
            for (bool desc : {false, true}) v.push_back({{QString::fromLatin1(campo), desc}});
        return v;
    }();
    return o;
}

std::string nombreOrden(const std::vector<LectorPorClave::ColumnaOrden>& orden)
{
    return orden[0].campo.toStdString() + (orden[0].booDesc ? " DESC" : " ASC");
}

struct Busqueda {
    const char* texto;
    int16_t modo;
};
// Each kind, on the names that are not UTF-8 and beside them.
const Busqueda kBusquedas[] = {{"construcciones", 2}, {"andu", 0},    {"CONSTRUCCIONES \xEF\xBF\xBD" "ANDU SL", 1},
                               {"\xEF\xBF\xBD", 0},   {"zelvora", 2}, {"ZELVORA \xEF\xBF\xBD", 1},
                               {"garc", 2},           {"lopez", 0},   {"nadie", 0},
                               {"\xC3\x91", 0},       {"sustituto", 0}};

// Every match in the oracle's order, then what the reader finds from the
// start and from each match ("Buscar Siguiente"): the same, each after the
// one before.
void comprobarBusquedas(const LectorPorClave& l, const std::vector<LectorPorClave::Fila>& todas)
{
    for (const Busqueda& b : kBusquedas) {
        const QString t = QString::fromUtf8(b.texto);
        SCOPED_TRACE(t.toStdString() + " mode " + std::to_string(b.modo));
        std::vector<int32_t> esperadas, halladas;
        for (size_t i = 0; i < todas.size(); ++i)
            if (lists::intCompararBusqueda(t, texto(todas[i].at(2)), b.modo) > 0) esperadas.push_back(int32_t(i + 1));
        for (int32_t desde = 0;;) {
            const std::optional<int32_t> n = l.lngPrimeraCoincidencia(t, QStringLiteral("NOMBRE"), b.modo, desde);
            ASSERT_TRUE(n.has_value());
            if (*n == 0) break;
            ASSERT_GT(*n, desde) << "the next stays on its row";
            halladas.push_back(*n);
            desde = *n;
        }
        EXPECT_EQ(halladas, esperadas);
        l.OlvidarPista();
    }
}

} // namespace

TEST(NombresNoUtf8, ElValorLeidoSeEnlazaComoElMotorLoGuarda)
{
    Libro f;
    for (int i = 0; i < int(std::size(kNombres)); ++i) f.poner(f.bd, QStringLiteral("A"), i, kNombres[i], 1);
    for (int i = 0; i < int(std::size(kNombres)); ++i) {
        auto st = f.bd.prepare(QStringLiteral("SELECT NOMBRE FROM APUNTES WHERE NUMERO = ?"));
        st.bind(1, i);
        ASSERT_TRUE(st.next());
        const QVariant v = st.valueAsStored(0);
        const bool valido = QString::fromUtf8(kNombres[i]).toUtf8() == kNombres[i];
        EXPECT_EQ(v.metaType() == QMetaType::fromType<StoredText>(), !valido) << i;
        // Shown as any text that cannot be decoded.
        EXPECT_EQ(v.toString(), QString::fromUtf8(kNombres[i])) << i;
        st.reset();
        // Bound back, it finds its own line, and only it.
        auto igual = f.bd.prepare(QStringLiteral("SELECT group_concat(NUMERO) FROM APUNTES WHERE NOMBRE = ?"));
        igual.bind(1, v);
        ASSERT_TRUE(igual.next());
        EXPECT_EQ(igual.value(0).toString(), QString::number(i)) << i;
        auto tipo = f.bd.prepare(QStringLiteral("SELECT typeof(?)"));
        tipo.bind(1, v);
        ASSERT_TRUE(tipo.next());
        EXPECT_EQ(tipo.value(0).toString(), QStringLiteral("text"));
    }
}

TEST(NombresNoUtf8, CadaLecturaYBusquedaDaLasFilasDelOrden)
{
    Libro f;
    f.llenar(240);
    constexpr int32_t kPagina = 9;
    for (const auto& orden : ordenes()) {
        SCOPED_TRACE(nombreOrden(orden));
        LectorPorClave l;
        f.preparar(l, orden);
        ASSERT_TRUE(l.booPorClave());
        const auto todas = f.todas(orden);
        const int32_t total = int32_t(todas.size());
        ASSERT_EQ(total, 240);
        l.OlvidarMostrada();
        for (int32_t desde = 0; desde < total; desde += kPagina) {
            auto filas = l.leerPagina(desde, kPagina);
            ASSERT_EQ(filas, tramo(todas, desde, kPagina)) << "forwards from " << desde;
            l.Mostrada(desde, std::move(filas));
        }
        l.OlvidarMostrada();
        for (int32_t desde = (total - 1) / kPagina * kPagina; desde >= 0; desde -= kPagina) {
            auto filas = l.leerPagina(desde, kPagina);
            ASSERT_EQ(filas, tramo(todas, desde, kPagina)) << "backwards from " << desde;
            l.Mostrada(desde, std::move(filas));
        }
        std::mt19937 azar(uint32_t(orden[0].campo.size() * 2 + orden[0].booDesc));
        for (int k = 0; k < 30; ++k) {
            const int32_t desde = int32_t(azar() % uint32_t(total)), n = 1 + int32_t(azar() % 12);
            if (k % 2) l.OlvidarMostrada();
            auto filas = l.leerPagina(desde, n);
            ASSERT_EQ(filas, tramo(todas, desde, n)) << "at " << desde << " for " << n;
            l.Mostrada(desde, std::move(filas));
        }
        // Around every row (each name of the list lies on some), shown or
        // not: the row itself is the current one, its neighbours its own.
        for (int32_t p = 1; p <= total; ++p) {
            const bool mostrada = p % 2 == 0;
            if (mostrada) l.Mostrada((p - 1) / kPagina * kPagina, l.leerPagina((p - 1) / kPagina * kPagina, kPagina));
            else l.OlvidarMostrada();
            int32_t desde = std::max(p - 1, 1);
            const int32_t hasta = std::min(p + 1, total);
            const auto filas = l.leerAlrededor(p, desde, hasta);
            ASSERT_EQ(desde, std::max(p - 1, 1)) << p;
            ASSERT_EQ(filas, tramo(todas, desde - 1, hasta - desde + 1)) << "around " << p << " shown " << mostrada;
        }
        comprobarBusquedas(l, todas);
    }
}

// Such a name first, last and alone, in every order both ways.
TEST(NombresNoUtf8, PrimeroUltimoYSolo)
{
    for (int lineas : {1, 2, 5}) {
        Libro f;
        // The name that is not UTF-8 has the greatest bytes: last upwards,
        // first downwards; its NIF-like key first in the key's order.
        for (int i = 0; i < lineas; ++i)
            f.poner(f.bd, QStringLiteral("B"), i, i == 0 ? kNombres[0] : QByteArray("ABAD ") + QByteArray::number(i), i);
        for (const auto& orden : ordenes()) {
            SCOPED_TRACE(nombreOrden(orden) + " lines " + std::to_string(lineas));
            LectorPorClave l;
            f.preparar(l, orden);
            const auto todas = f.todas(orden);
            l.OlvidarMostrada();
            ASSERT_EQ(l.leerPagina(0, 9), todas);
            l.Mostrada(0, l.leerPagina(0, 9));
            for (int32_t p = 1; p <= lineas; ++p) {
                int32_t desde = std::max(p - 1, 1);
                const int32_t hasta = std::min(p + 1, lineas);
                ASSERT_EQ(l.leerAlrededor(p, desde, hasta), tramo(todas, desde - 1, hasta - desde + 1)) << p;
            }
            comprobarBusquedas(l, todas);
        }
    }
}

// Another connection adds and deletes lines of such names after the list
// was counted and a page shown: every search finds the row ORDER BY gives
// over the file as it is now, first and next.
TEST(NombresNoUtf8, BusquedasTrasElCambioDeOtraConexion)
{
    Libro f;
    f.llenar(200);
    int ronda = 0;
    for (const auto& orden : ordenes()) {
        SCOPED_TRACE(nombreOrden(orden));
        LectorPorClave l;
        f.preparar(l, orden);
        l.Mostrada(18, l.leerPagina(18, 9));
        platform::sql::Database otra;
        ASSERT_TRUE(otra.open(f.fichero));
        ASSERT_TRUE(otra.beginTransaction());
        ++ronda;
        for (int i = 0; i < 30; ++i)
            f.poner(otra, QStringLiteral("C"), ronda * 100 + i, kNombres[(i * 3) % std::size(kNombres)], i);
        ASSERT_TRUE(otra.exec(QStringLiteral("DELETE FROM APUNTES WHERE NUMERO % 17 = ? AND SERIE <> 'C'"), {ronda % 17}));
        ASSERT_TRUE(otra.commit());
        otra.close();
        ASSERT_TRUE(l.booCambiado());
        comprobarBusquedas(l, f.todas(orden));
    }
}

// The list's classes: the line chosen is the one selected, such a name is
// shown as any text that cannot be decoded, and a line alone at the top
// loads without end no more.
TEST(NombresNoUtf8, LaListaEligeLaLineaElegida)
{
    for (int lineas : {1, 5, 40}) {
        SCOPED_TRACE(lineas);
        listas_prueba::EntornoLista e(0, 10);
        for (int i = 1; i <= lineas; ++i) e.agregar(i, QStringLiteral("ABAD %1").arg(i, 3, 10, QLatin1Char('0')));
        // The last line in the name's order, and (with several) one in the
        // middle, are names another program stored in Latin-1.
        ASSERT_TRUE(e.bdWrite.exec(QStringLiteral("UPDATE LST03 SET C050_NOMBRE = CAST(? AS TEXT) WHERE C110_NUM_PERCEPCION = ?"),
                                   {kNombres[0], lineas}));
        if (lineas > 2) {
            ASSERT_TRUE(e.bdWrite.exec(
                QStringLiteral("UPDATE LST03 SET C050_NOMBRE = CAST(? AS TEXT) WHERE C110_NUM_PERCEPCION = ?"),
                {QByteArray("ABAD 002 \xC9"), 2}));
        }
        for (bool desc : {false, true}) {
            SCOPED_TRACE(desc);
            e.lista.colOrden = {QStringLiteral("C050_NOMBRE") + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"))};
            e.lista.CargarDatos(true, true);
            ASSERT_EQ(e.lista.lngNumRegistros(), lineas);
            ASSERT_TRUE(e.lista.colElementoSeleccionado);
            for (int32_t n = 1; n <= lineas; ++n) {
                e.lista.SeleccionarFilaLista(n);
                // The row the user clicks: its shown values.
                const common::Coleccion* fila = nullptr;
                for (const auto& r : e.lista.colFilasPagina())
                    if (r.item(QStringLiteral("K_CLAVE")).toInt() == n) fila = &r;
                ASSERT_TRUE(fila) << n;
                e.lista.ClicFila(n);
                ASSERT_TRUE(e.lista.colElementoSeleccionado) << n;
                EXPECT_EQ(e.lista.colElementoSeleccionado->item(QStringLiteral("C020_NIF_PERCEPTOR")).toString(),
                          fila->item(QStringLiteral("C020_NIF_PERCEPTOR")).toString())
                    << n;
                EXPECT_EQ(e.lista.colElementoSeleccionado->item(QStringLiteral("C050_NOMBRE")).toString(),
                          fila->item(QStringLiteral("C050_NOMBRE")).toString())
                    << n;
                EXPECT_EQ(e.lista.lngFilaActual(), n);
            }
            // Shown as the program shows any text it cannot decode.
            QStringList nombres;
            e.lista.Primero();
            for (const auto& r : e.lista.colFilasPagina()) nombres << r.item(QStringLiteral("C050_NOMBRE")).toString();
            if (e.lista.booUnaPagina() || desc) {
                EXPECT_TRUE(nombres.contains(QString::fromUtf8(kNombres[0]))) << nombres.join(" | ").toStdString();
            }
            EXPECT_TRUE(QString::fromUtf8(kNombres[0]).contains(QChar(0xFFFD)));
            // Each kind of search lands on the line of that name.
            ASSERT_TRUE(e.lista.Buscar(QStringLiteral("construcciones"), QStringLiteral("C050_NOMBRE"), 2, false));
            ASSERT_TRUE(e.lista.colFilasPagina().size() > 0);
            e.lista.ClicFila(e.lista.lngFilaActual());
            EXPECT_EQ(e.lista.colElementoSeleccionado->item(QStringLiteral("C110_NUM_PERCEPCION")).toInt(), lineas);
            EXPECT_FALSE(e.lista.Buscar(QStringLiteral("construcciones"), QStringLiteral("C050_NOMBRE"), 2, true));
        }
    }
}

// A source whose values are other each time they are read (a function of
// another program, a clock): a group the engine gave that then yields no
// line, and a line whose key finds it no more, stop the walk with a
// message, never a loop or a load without end.
TEST(LecturaSinFin, UnGrupoSinLineasDetieneLaLectura)
{
    Libro f;
    f.llenar(30);
    int llamadas = 0;
    ASSERT_TRUE(f.bd.createFunction(QStringLiteral("ZKQ_PRUEBA_MENGUANTE"), 1, [&](const platform::sql::FunctionArguments&) {
        return QVariant(QString::number(900000000 - ++llamadas));
    }));
    LectorPorClave l;
    l.Preparar(&f.bd, QStringLiteral("SELECT SERIE, NUMERO, ZKQ_PRUEBA_MENGUANTE(NOMBRE) AS X FROM APUNTES WHERE LIBRO = ?"),
               {QStringLiteral("L1")},
               {{QStringLiteral("X"), true}, {QStringLiteral("SERIE"), false}, {QStringLiteral("NUMERO"), false}},
               {QStringLiteral("SERIE"), QStringLiteral("NUMERO")}, 30, LectorPorClave::versionDe(&f.bd));
    ASSERT_TRUE(l.booPorClave());
    try {
        l.leerPagina(0, 9);
        ADD_FAILURE() << "read";
    } catch (const lists::FalloLectura& e) {
        EXPECT_EQ(e.texto, QString::fromUtf8("No se encuentran las líneas de un valor de X que la base de datos acaba "
                                             "de dar; la lista deja de leer."));
    }
    EXPECT_LT(llamadas, 1000);
}

TEST(LecturaSinFin, UnaLineaQueSuClaveNoHallaNoSeCargaSinFin)
{
    listas_prueba::EntornoLista e(30, 10);
    int llamadas = 0;
    ASSERT_TRUE(e.bdWrite.createFunction(QStringLiteral("ZKQ_PRUEBA_MENGUANTE"), 1,
                                         [&](const platform::sql::FunctionArguments&) {
                                             return QVariant(QStringLiteral("%1").arg(900000000 - ++llamadas));
                                         }));
    // The list's own columns, the recipient's tax number (a key) other
    // each time it is read.
    e.lista.strSQLSelect = QStringLiteral(
        "SELECT ZKQ_PRUEBA_MENGUANTE(C020_NIF_PERCEPTOR) AS C020_NIF_PERCEPTOR, C050_NOMBRE, NIF_REPRESENTANTE,"
        " C060_MODALIDAD, C070_BASERET, C080_PORCRET, C090_RETINGR, C100_EJERDEV, C010_COD_REPRESENTADO,"
        " C110_NUM_PERCEPCION, C030_NIF_DECLARANTE, MARCA FROM LST03");
    e.lista.colOrden = {QStringLiteral("C050_NOMBRE ASC")};
    platform::ScopedRecordingUi ui;
    e.lista.CargarDatos(true, true);
    ASSERT_EQ(e.lista.lngNumRegistros(), 30);
    ASSERT_EQ(ui->boxes().size(), 1) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(ui->boxes().first().text.startsWith(QString::fromUtf8("No se encuentra de nuevo la línea 1 de la lista")))
        << ui->boxes().first().text.toStdString();
    EXPECT_TRUE(!e.lista.colElementoSeleccionado || e.lista.colElementoSeleccionado->isEmpty());
    ui->clear();
    e.lista.ClicFila(3);
    EXPECT_EQ(ui->boxes().size(), 1) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(!e.lista.colElementoSeleccionado || e.lista.colElementoSeleccionado->isEmpty());
}
