// The reader of an ordered source on a table of its own: every page read
// forwards from the page shown, backwards, typed anywhere, the rows around
// a row, and each search, give the rows a plain ORDER BY gives, in every
// order both ways (sort values equal, null, with accents and in either
// case; keys of two columns; a group of equal names larger than a search
// orders by itself), and an order the keys cannot finish is read by
// counting with the same result.

#include "lists/LectorPorClave.h"

#include "data/MotorDatos.h"
#include "platform/testsupport/TestFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using lists::LectorPorClave;

const char* const kFuente = "SELECT SERIE, NUMERO, NOMBRE, IMPORTE, ANIO FROM APUNTES WHERE LIBRO = ?";

struct Fuente {
    testsupport::TempDir dir;
    platform::sql::Database bd;

    Fuente()
    {
        EXPECT_TRUE(bd.open(dir.file(QStringLiteral("LIBRO.DB")), platform::sql::OpenMode::Shared, true));
        EXPECT_TRUE(bd.execScript(QStringLiteral(
            "CREATE TABLE APUNTES (LIBRO TEXT NOT NULL, SERIE TEXT NOT NULL, NUMERO INTEGER NOT NULL, NOMBRE TEXT,"
            " IMPORTE NUMERIC, ANIO INTEGER, PRIMARY KEY (LIBRO, SERIE, NUMERO));"
            "CREATE INDEX APUNTES_NOMBRE ON APUNTES (LIBRO, NOMBRE, SERIE, NUMERO);"
            "CREATE INDEX APUNTES_IMPORTE ON APUNTES (LIBRO, IMPORTE, SERIE, NUMERO);"
            "CREATE INDEX APUNTES_ANIO ON APUNTES (LIBRO, ANIO, SERIE, NUMERO);")));
        const QVariant nulo;
        const QVariantList nombres{QStringLiteral("ZELVORA ASESORES SL"), QStringLiteral("garcia lopez juan"),
                                   QString::fromUtf8("ÁLVAREZ PÉREZ ANA"), QStringLiteral("ALVAREZ PEREZ ANA"),
                                   QString::fromUtf8("NUÑEZ ORTIZ LUIS"), QStringLiteral("NUNEZ ORTIZ LUIS"),
                                   QString::fromUtf8("ñandú sl"), QString(), nulo, QStringLiteral(" ZELVORA"),
                                   QString::fromUtf8("straße müller"), QString::fromUtf8("ÿ µ ÷ ×"),
                                   QString::fromUtf8("Ørsted Œuvre"), QString::fromUtf8("ıñigo ſanz"),
                                   QStringLiteral("\tgarcia perez luis"), 12.5, QStringLiteral("1006 abc sl"),
                                   QStringLiteral(" 1006 ABC"), QString::fromUtf8("\u00a01006 abcd"),
                                   QString::fromUtf8("1006ıabc"), QStringLiteral("12345678z"),
                                   QStringLiteral("1006-ABC")};
        bd.beginTransaction();
        // 230 entries of the book, 90 of them of one name (more than a
        // search orders by itself), and a few of another book.
        for (int i = 0; i < 230; ++i) {
            const QVariant nombre = i % 5 < 2 && i < 225 ? QVariant(QStringLiteral("GARCIA LOPEZ JUAN"))
                                                          : nombres[(i * 7) % nombres.size()];
            const QVariant importe = i % 9 == 0 ? nulo : QVariant(double((i * 37) % 23) * 12.5);
            EXPECT_TRUE(bd.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L1', ?, ?, ?, ?, ?)"),
                                {QString(QChar(u'A' + (i * 11) % 3)), 1000 - i, nombre, importe,
                                 i % 4 == 0 ? nulo : QVariant(2010 + i % 3)}));
        }
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(bd.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L2', 'A', ?, 'GARCIA LOPEZ JUAN', 1, 2010)"),
                                {i}));
        EXPECT_TRUE(bd.commit());
    }

    // The reader in the order: the sort columns, then the keys.
    void preparar(LectorPorClave& l, const std::vector<LectorPorClave::ColumnaOrden>& orden)
    {
        std::vector<LectorPorClave::ColumnaOrden> total = orden;
        total.push_back({QStringLiteral("SERIE"), false});
        total.push_back({QStringLiteral("NUMERO"), false});
        l.Preparar(&bd, QString::fromLatin1(kFuente), {QStringLiteral("L1")}, total,
                   {QStringLiteral("SERIE"), QStringLiteral("NUMERO")}, int32_t(todas(orden).size()));
    }

    // The oracle: every row in the order, read whole.
    std::vector<LectorPorClave::Fila> todas(const std::vector<LectorPorClave::ColumnaOrden>& orden)
    {
        QStringList partes;
        for (const auto& c : orden) partes << c.campo + (c.booDesc ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
        partes << QStringLiteral("SERIE ASC") << QStringLiteral("NUMERO ASC");
        auto st = bd.prepare(QStringLiteral("SELECT * FROM (") + QString::fromLatin1(kFuente) + QStringLiteral(") ORDER BY ")
                             + partes.join(QLatin1Char(',')));
        st.bind(1, QStringLiteral("L1"));
        std::vector<LectorPorClave::Fila> v;
        while (st.next()) {
            LectorPorClave::Fila f;
            for (int c = 0; c < st.columnCount(); ++c) f << st.value(c);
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

std::string texto(const std::vector<LectorPorClave::ColumnaOrden>& orden)
{
    std::string s;
    for (const auto& c : orden) s += c.campo.toStdString() + (c.booDesc ? " DESC " : " ASC ");
    return s;
}

const std::vector<std::vector<LectorPorClave::ColumnaOrden>>& ordenes()
{
    static const std::vector<std::vector<LectorPorClave::ColumnaOrden>> o = [] {
        std::vector<std::vector<LectorPorClave::ColumnaOrden>> v;
        for (const char* campo : {"NOMBRE", "IMPORTE", "ANIO", "SERIE"})
            for (bool desc : {false, true}) v.push_back({{QString::fromLatin1(campo), desc}});
        // Two sort columns: no key finishes the order, rows are counted.
        v.push_back({{QStringLiteral("ANIO"), true}, {QStringLiteral("NOMBRE"), false}});
        return v;
    }();
    return o;
}

} // namespace

TEST(LectorPorClave, CadaLecturaDaLasFilasDelOrdenEnCadaOrden)
{
    Fuente f;
    constexpr int32_t kPagina = 9;
    for (const auto& orden : ordenes()) {
        SCOPED_TRACE(texto(orden));
        LectorPorClave l;
        f.preparar(l, orden);
        EXPECT_EQ(l.booPorClave(), orden.size() == 1);
        const auto todas = f.todas(orden);
        const int32_t total = int32_t(todas.size());
        ASSERT_EQ(total, 230);
        // Forwards from each page shown, then backwards from the last.
        l.OlvidarMostrada();
        for (int32_t desde = 0; desde < total; desde += kPagina) {
            auto filas = l.leerPagina(desde, kPagina);
            ASSERT_EQ(filas, tramo(todas, desde, kPagina)) << "forwards from " << desde;
            l.Mostrada(desde, std::move(filas));
        }
        const int32_t ultima = (total - 1) / kPagina * kPagina;
        l.OlvidarMostrada();
        for (int32_t desde = ultima; desde >= 0; desde -= kPagina) {
            auto filas = l.leerPagina(desde, kPagina);
            ASSERT_EQ(filas, tramo(todas, desde, kPagina)) << "backwards from " << desde;
            l.Mostrada(desde, std::move(filas));
        }
        // Anywhere, from nothing shown and from a page far away.
        std::mt19937 azar(uint32_t(orden.size() * 31 + orden[0].campo.size() + orden[0].booDesc));
        for (int k = 0; k < 40; ++k) {
            const int32_t desde = int32_t(azar() % uint32_t(total)), n = 1 + int32_t(azar() % 12);
            if (k % 2) l.OlvidarMostrada();
            auto filas = l.leerPagina(desde, n);
            ASSERT_EQ(filas, tramo(todas, desde, n)) << "at " << desde << " for " << n;
            l.Mostrada(desde, std::move(filas));
        }
        // The rows around a row, shown or not.
        for (int32_t p : {1, 2, 9, 10, 11, 117, total - 1, total}) {
            for (bool mostrada : {true, false}) {
                if (mostrada) l.Mostrada((p - 1) / kPagina * kPagina, l.leerPagina((p - 1) / kPagina * kPagina, kPagina));
                else l.OlvidarMostrada();
                int32_t desde = std::max(p - 1, 1);
                const int32_t hasta = std::min(p + 1, total);
                const auto filas = l.leerAlrededor(p, desde, hasta);
                EXPECT_EQ(desde, std::max(p - 1, 1)) << p;
                EXPECT_EQ(filas, tramo(todas, desde - 1, hasta - desde + 1)) << "around " << p << " shown " << mostrada;
            }
        }
    }
}

TEST(LectorPorClave, CadaBusquedaHallaLaPrimeraDespuesDeLaDadaEnCadaOrden)
{
    Fuente f;
    struct Busqueda {
        const char* campo;
        const char* texto;
        int16_t modo;
    };
    // Many matches and few, with accents, in either case, a number's text.
    const Busqueda busquedas[] = {{"NOMBRE", "garcia", 2},          {"NOMBRE", "ortiz", 0},
                                  {"NOMBRE", " zelvora ", 1},       {"NOMBRE", "ñ", 0},
                                  {"NOMBRE", "pérez", 0},           {"NOMBRE", "nadie", 0},
                                  {"IMPORTE", "12.5", 1},           {"IMPORTE", "5", 0},
                                  {"NOMBRE", "strasse", 0},         {"NOMBRE", "müller", 0},
                                  {"NOMBRE", "ÿ", 2},               {"NOMBRE", "÷", 0},
                                  {"NOMBRE", "ørsted œ", 2},        {"NOMBRE", "", 0},
                                  {"NOMBRE", "IÑIGO S", 2},         {"NOMBRE", "garcia perez luis", 1},
                                  {"NOMBRE", "12.5", 1},            {"NOMBRE", "sanz", 0},
                                  {"NOMBRE", "1006 a", 2},          {"NOMBRE", "1006 abc", 1},
                                  {"NOMBRE", "1006I", 2},           {"NOMBRE", "12345678Z", 1},
                                  {"NOMBRE", "1006", 2},            {"NOMBRE", "1006-", 2}};
    for (const auto& orden : ordenes()) {
        if (orden.size() != 1) continue;
        SCOPED_TRACE(texto(orden));
        LectorPorClave l;
        f.preparar(l, orden);
        const auto todas = f.todas(orden);
        for (const Busqueda& b : busquedas) {
            SCOPED_TRACE(b.texto);
            const QString campo = QString::fromLatin1(b.campo), t = QString::fromUtf8(b.texto);
            const int col = campo == QLatin1String("NOMBRE") ? 2 : 3;
            std::vector<int32_t> esperadas, halladas;
            for (size_t i = 0; i < todas.size(); ++i)
                if (lists::intCompararBusqueda(t, data::motor::strTextoValor(todas[i].at(col)), b.modo) > 0)
                    esperadas.push_back(int32_t(i + 1));
            // From the start, then from each match, as "Buscar Siguiente".
            l.OlvidarMostrada();
            for (int32_t desde = 0;;) {
                const std::optional<int32_t> n = l.lngPrimeraCoincidencia(t, campo, b.modo, desde);
                ASSERT_TRUE(n.has_value());
                if (*n == 0) break;
                halladas.push_back(*n);
                ASSERT_GT(*n, desde);
                desde = *n;
                if (halladas.size() > todas.size()) break;
            }
            EXPECT_EQ(halladas, esperadas);
            // The row found is where the next page is read around.
            if (!esperadas.empty()) {
                const int32_t n = *l.lngPrimeraCoincidencia(t, campo, b.modo, 0);
                const int32_t desde = std::max(n - 4, 0);
                EXPECT_EQ(l.leerPagina(desde, 9), tramo(todas, desde, 9));
                l.OlvidarPista();
            }
        }
        // The engine's filter and the caller's test, from a row on.
        for (int32_t desde : {0, 1, 100, 229}) {
            int32_t esperada = 0;
            for (size_t i = size_t(desde); i < todas.size() && !esperada; ++i)
                if (todas[i].at(2).toString() == QLatin1String("GARCIA LOPEZ JUAN") && todas[i].at(1).toInt() % 2)
                    esperada = int32_t(i + 1);
            EXPECT_EQ(l.lngPrimeraFiltrada(QStringLiteral("NOMBRE = ?"), {QStringLiteral("GARCIA LOPEZ JUAN")}, desde,
                                           [](const platform::sql::Statement& st) { return st.value(1).toInt() % 2 == 1; }),
                      esperada)
                << "from " << desde;
        }
    }
}

// Many matches all at the far end of the order, beyond the stretch a
// search walks first: found all the same, first and next, both ways.
TEST(LectorPorClave, MuchasCoincidenciasAlFinalDelOrden)
{
    Fuente f;
    f.bd.beginTransaction();
    for (int i = 0; i < 5000; ++i) {
        // 80 entries of each name at either end of the amounts.
        const bool alfa = i % 60 == 0, omega = i % 60 == 1;
        const QVariant importe = alfa ? QVariant(100000.0 + i) : omega ? QVariant() : QVariant(500.0 + i % 977);
        EXPECT_TRUE(f.bd.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L1', 'Z', ?, ?, ?, 2012)"),
                              {i, alfa ? QStringLiteral("Alfa Uno") : omega ? QStringLiteral("OMEGA DOS") : QStringLiteral("OTRO"),
                               importe}));
    }
    EXPECT_TRUE(f.bd.commit());
    for (bool desc : {false, true}) {
        const std::vector<LectorPorClave::ColumnaOrden> orden{{QStringLiteral("IMPORTE"), desc}};
        SCOPED_TRACE(texto(orden));
        LectorPorClave l;
        f.preparar(l, orden);
        const auto todas = f.todas(orden);
        for (const char* t : {"ALFA", "omega d"}) {
            SCOPED_TRACE(t);
            std::vector<int32_t> esperadas, halladas;
            for (size_t i = 0; i < todas.size(); ++i)
                if (lists::intCompararBusqueda(QString::fromLatin1(t), todas[i].at(2).toString(), 2) > 0)
                    esperadas.push_back(int32_t(i + 1));
            ASSERT_GT(esperadas.size(), 64u);
            // Ascending, the first name lies at the far end; descending,
            // the second (no amount).
            if (desc == (t[0] == 'o')) {
                ASSERT_GT(esperadas.front(), 4096);
            }
            for (int32_t desde = 0;;) {
                const int32_t n = l.lngPrimeraCoincidencia(QString::fromLatin1(t), QStringLiteral("NOMBRE"), 2, desde).value_or(-1);
                if (n <= 0 || halladas.size() > esperadas.size()) break;
                halladas.push_back(n);
                desde = n;
            }
            EXPECT_EQ(halladas, esperadas);
        }
    }
}

// Another connection to the same file (another copy of the program, an
// import in another program) adds and deletes lines after the list was
// counted and a page shown: every search finds the row a plain ORDER BY
// gives over the file as it is now, first and next, from a row of the page
// shown (by its key), from the row found, and from a row named by its
// place only. The lines added: two names of more matches than a search
// orders by themselves, one at the far end of each ascending order, one at
// the far end of each descending order, beyond the stretch a search walks
// first; a third spread over the list.
TEST(LectorPorClave, BusquedasTrasElCambioDeOtraConexion)
{
    Fuente f;
    struct Lector {
        std::vector<LectorPorClave::ColumnaOrden> orden;
        LectorPorClave l;
        std::vector<LectorPorClave::Fila> antes;
    };
    std::vector<std::unique_ptr<Lector>> lectores;
    for (const auto& orden : ordenes()) {
        if (orden.size() != 1) continue;
        auto lector = std::make_unique<Lector>();
        lector->orden = orden;
        lector->antes = f.todas(orden);
        const auto version = LectorPorClave::versionDe(&f.bd);
        std::vector<LectorPorClave::ColumnaOrden> total = orden;
        total.push_back({QStringLiteral("SERIE"), false});
        total.push_back({QStringLiteral("NUMERO"), false});
        lector->l.Preparar(&f.bd, QString::fromLatin1(kFuente), {QStringLiteral("L1")}, total,
                           {QStringLiteral("SERIE"), QStringLiteral("NUMERO")}, int32_t(lector->antes.size()), version);
        EXPECT_FALSE(lector->l.booCambiado());
        // The page of rows 199..207 shown.
        lector->l.Mostrada(198, lector->l.leerPagina(198, 9));
        lectores.push_back(std::move(lector));
    }
    {
        platform::sql::Database otra;
        ASSERT_TRUE(otra.open(f.dir.file(QStringLiteral("LIBRO.DB")), platform::sql::OpenMode::Shared));
        ASSERT_TRUE(otra.beginTransaction());
        const QVariant nulo;
        for (int i = 0; i < 7200; ++i) {
            const int k = i % 6;
            // 1,200 of each family, 4,800 other lines.
            const QString nombre = k == 0 ? QStringLiteral("ZUBELDIA OLAZAGOITIA KOLDO")
                : k == 1                  ? QStringLiteral("olazabal ibarra miren")
                                          : (i % 97 == 2 ? QStringLiteral("GARCIA OLAZ JON") : QStringLiteral("OTRO"));
            const QVariant importe = k == 0 ? QVariant(900000.0 + i) : k == 1 ? nulo : QVariant(double(100 + i % 500));
            const QVariant anio = k == 0 ? QVariant(2099) : k == 1 ? nulo : QVariant(2011 + i % 2);
            const QString serie = k == 0 ? QStringLiteral("Z") : k == 1 ? QStringLiteral("0") : QStringLiteral("M");
            ASSERT_TRUE(otra.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L1', ?, ?, ?, ?, ?)"),
                                  {serie, 5000 + i, nombre, importe, anio}));
        }
        ASSERT_TRUE(otra.exec(QStringLiteral("DELETE FROM APUNTES WHERE LIBRO = 'L1' AND NUMERO % 9 = 4 AND NUMERO < 1000")));
        ASSERT_TRUE(otra.commit());
    }
    struct Busqueda {
        const char* texto;
        int16_t modo;
    };
    const Busqueda busquedas[] = {{"zubeldia", 2}, {"OLAZABAL IBARRA MIREN", 1}, {"olaz", 0},
                                  {"garcia", 2},   {"ortiz", 0},                 {"ibarra miren", 0}};
    for (auto& lector : lectores) {
        SCOPED_TRACE(texto(lector->orden));
        LectorPorClave& l = lector->l;
        EXPECT_TRUE(l.booCambiado());
        const auto ahora = f.todas(lector->orden);
        ASSERT_EQ(ahora.size(), 230u + 7200u - 25u);
        // A row's place now, by its keys (serie, numero).
        const auto lugar = [&](const LectorPorClave::Fila& fila) {
            for (size_t i = 0; i < ahora.size(); ++i)
                if (ahora[i].at(0) == fila.at(0) && ahora[i].at(1) == fila.at(1)) return int32_t(i + 1);
            return int32_t(0);
        };
        const auto esperadas = [&](const Busqueda& b) {
            std::vector<int32_t> v;
            for (size_t i = 0; i < ahora.size(); ++i)
                if (lists::intCompararBusqueda(QString::fromUtf8(b.texto), data::motor::strTextoValor(ahora[i].at(2)),
                                               b.modo)
                    > 0)
                    v.push_back(int32_t(i + 1));
            return v;
        };
        const auto despues = [](const std::vector<int32_t>& v, int32_t n) {
            const auto it = std::upper_bound(v.begin(), v.end(), n);
            return it == v.end() ? 0 : *it;
        };
        // "Next" from row 202 of the page shown before the change: from
        // that row's key.
        const int32_t mostrada = lugar(lector->antes[201]);
        ASSERT_GT(mostrada, 0);
        for (const Busqueda& b : busquedas)
            EXPECT_EQ(l.lngPrimeraCoincidencia(QString::fromUtf8(b.texto), QStringLiteral("NOMBRE"), b.modo, 202),
                      despues(esperadas(b), mostrada))
                << b.texto;
        for (const Busqueda& b : busquedas) {
            SCOPED_TRACE(b.texto);
            const QString t = QString::fromUtf8(b.texto);
            const std::vector<int32_t> e = esperadas(b);
            ASSERT_FALSE(e.empty());
            // First, then next from each row found, for the first ones.
            int32_t desde = 0;
            for (int k = 0; k < 12; ++k) {
                const int32_t n = l.lngPrimeraCoincidencia(t, QStringLiteral("NOMBRE"), b.modo, desde).value_or(-1);
                ASSERT_EQ(n, despues(e, desde)) << "after " << desde;
                if (n == 0) break;
                desde = n;
            }
            // From rows named by their place in the file as it is now.
            l.OlvidarMostrada();
            for (int32_t desde : {1, 150, 229, 2500, 4321, int32_t(ahora.size()) - 700, int32_t(ahora.size()) - 3})
                EXPECT_EQ(l.lngPrimeraCoincidencia(t, QStringLiteral("NOMBRE"), b.modo, desde).value_or(-1),
                          despues(e, desde))
                    << "after " << desde;
            // The last match, and none after it.
            EXPECT_EQ(l.lngPrimeraCoincidencia(t, QStringLiteral("NOMBRE"), b.modo, e.back() - 1).value_or(-1), e.back());
            EXPECT_EQ(l.lngPrimeraCoincidencia(t, QStringLiteral("NOMBRE"), b.modo, e.back()).value_or(-1), 0);
        }
        // Counted again, the page's rows as they are now.
        l.Recontado(int32_t(ahora.size()), LectorPorClave::versionDe(&f.bd));
        EXPECT_FALSE(l.booCambiado());
        EXPECT_EQ(l.leerPagina(198, 9), tramo(ahora, 198, 9));
    }
}

// A search's matches kept for the next search hold only while the file is
// as it was: a match another connection adds between the two is found.
TEST(LectorPorClave, LaSiguienteTrasElCambioEntreDosBusquedas)
{
    Fuente f;
    platform::sql::Database otra;
    ASSERT_TRUE(otra.open(f.dir.file(QStringLiteral("LIBRO.DB")), platform::sql::OpenMode::Shared));
    int k = 1;
    for (const auto& orden : ordenes()) {
        if (orden.size() != 1) continue;
        SCOPED_TRACE(texto(orden));
        LectorPorClave l;
        f.preparar(l, orden);
        const int32_t primera = l.lngPrimeraCoincidencia(QStringLiteral("ortiz"), QStringLiteral("NOMBRE"), 0, 0).value_or(-1);
        const auto antes = f.todas(orden);
        ASSERT_GT(primera, 0);
        const LectorPorClave::Fila hallada = antes[size_t(primera - 1)];
        // Just after the row found in this order: its values, the next key.
        const double nuevo = hallada.at(1).toDouble() + 1.0 / ++k;
        ASSERT_TRUE(otra.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L1', ?, ?, ?, ?, ?)"),
                              {hallada.at(0), nuevo, hallada.at(2), hallada.at(3), hallada.at(4)}))
            << otra.lastError().message.toStdString();
        const auto ahora = f.todas(orden);
        int32_t esperada = 0;
        for (size_t i = size_t(primera); i < ahora.size() && !esperada; ++i)
            if (lists::intCompararBusqueda(QStringLiteral("ortiz"), data::motor::strTextoValor(ahora[i].at(2)), 0) > 0)
                esperada = int32_t(i + 1);
        ASSERT_EQ(ahora[size_t(primera - 1)], hallada);
        EXPECT_EQ(l.lngPrimeraCoincidencia(QStringLiteral("ortiz"), QStringLiteral("NOMBRE"), 0, primera).value_or(-1),
                  esperada);
        ASSERT_GT(esperada, 0);
        EXPECT_EQ(ahora[size_t(esperada - 1)].at(1).toDouble(), nuevo);
    }
}

// A search that compares every text of the field compares them as kept
// from its last reading while the file is as it was: each gives the rows
// the dialog's own comparison gives over the file as it is now, for texts
// of accents, case, blanks and characters the dialog capitalises its own
// way, in another order of the same list, after this connection's own
// change and another's, over another book of the same source, and once the
// field holds a value that is not a text (a text that is not UTF-8, a
// blob). The texts lie beyond the stretch a search walks first.
TEST(LectorPorClave, LosTextosGuardadosDanLoQueElFicheroTiene)
{
    Fuente f;
    const char* const valores[] = {"  garcía  lópez", "GARCIA LOPEZ", "garcia\tlopez ", "ÑANDU", "ñandu sl",
                                   "STRAßE", "strasse", "µ nombre", "ÿ", "Øyvind", "øyvind", "\u00a0nbsp",
                                   "ǅ", "İzmir", "ızmir", "ﬁnca", "FINCA", "lópez\u0301", "Ꮣ", "ab\u00adc"};
    f.bd.beginTransaction();
    int numero = 2000;
    for (const char* v : valores)
        for (int i = 0; i < 3; ++i, ++numero)
            ASSERT_TRUE(f.bd.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L1', 'T', ?, ?, ?, 2011)"),
                                  {numero, QString::fromUtf8(v), 1000.0 + numero % 7}));
    for (int i = 0; i < 600; ++i)
        ASSERT_TRUE(f.bd.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L1', 'R', ?, ?, ?, 2011)"),
                              {i, QStringLiteral("RELLENO %1").arg(i % 40), double(i % 90)}));
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(f.bd.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L2', 'R', ?, 'RELLENO', 0.5, 2011)"), {i}));
    ASSERT_TRUE(f.bd.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L2', 'T', 1, 'ZELVORA SOLO DOS', 5000, 2011)")));
    ASSERT_TRUE(f.bd.commit());
    struct Busqueda {
        const char* texto;
        int16_t modo;
    };
    const Busqueda busquedas[] = {{"garcia", 0}, {"GARCÍA", 2}, {"lopez", 0}, {"ñ", 0}, {"SS", 0}, {"STRASSE", 1},
                                  {"ß", 0},      {"µ", 0},      {"Ÿ", 1},     {"ø", 2}, {"nbsp", 0}, {"I", 0},
                                  {"ı", 0},      {"FI", 2},     {"z", 0},     {"A", 0}, {"ǆ", 1},    {"ó", 0},
                                  {"ꮣ", 0},      {"bc", 0},     {"", 0},      {"NUEVA", 0}, {"OTRA G", 0},
                                  {"pio", 0},    {"baroja", 0}};
    // Every search, first and next to the end, against the dialog's own
    // comparison of every row as the file holds it now.
    LectorPorClave l;
    const auto comprobar = [&](const std::vector<LectorPorClave::ColumnaOrden>& orden) {
        SCOPED_TRACE(texto(orden));
        f.preparar(l, orden);
        const auto todas = f.todas(orden);
        for (const Busqueda& b : busquedas) {
            SCOPED_TRACE(std::string(b.texto) + " " + std::to_string(b.modo));
            const QString t = QString::fromUtf8(b.texto);
            std::vector<int32_t> esperadas, halladas;
            for (size_t i = 0; i < todas.size(); ++i)
                if (lists::intCompararBusqueda(t, data::motor::strTextoValor(todas[i].at(2)), b.modo) > 0)
                    esperadas.push_back(int32_t(i + 1));
            for (int32_t desde = 0; halladas.size() <= todas.size();) {
                const int32_t n = l.lngPrimeraCoincidencia(t, QStringLiteral("NOMBRE"), b.modo, desde).value_or(-1);
                ASSERT_GE(n, 0);
                if (n == 0) break;
                halladas.push_back(n);
                desde = n;
            }
            EXPECT_EQ(halladas, esperadas);
        }
    };
    const std::vector<LectorPorClave::ColumnaOrden> importe{{QStringLiteral("IMPORTE"), false}},
        nombre{{QStringLiteral("NOMBRE"), false}}, importeDesc{{QStringLiteral("IMPORTE"), true}};
    comprobar(importe);
    comprobar(nombre);
    comprobar(importeDesc);
    // This connection's own change, then another connection's.
    ASSERT_TRUE(f.bd.exec(QStringLiteral("UPDATE APUNTES SET NOMBRE = 'NUEVA STRASSE ÑANDU' WHERE NUMERO = 2001")));
    comprobar(importe);
    comprobar(nombre);
    {
        platform::sql::Database otra;
        ASSERT_TRUE(otra.open(f.dir.file(QStringLiteral("LIBRO.DB")), platform::sql::OpenMode::Shared));
        ASSERT_TRUE(otra.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L1', 'U', 1, 'OTRA GARCIA FINCA', 1003, 2012)")));
        ASSERT_TRUE(otra.exec(QStringLiteral("DELETE FROM APUNTES WHERE NUMERO = 2004")));
    }
    comprobar(importe);
    comprobar(nombre);
    // The same source over another book, at the same version: its rows.
    l.Preparar(&f.bd, QString::fromLatin1(kFuente), {QStringLiteral("L2")},
               {{QStringLiteral("IMPORTE"), false}, {QStringLiteral("SERIE"), false}, {QStringLiteral("NUMERO"), false}},
               {QStringLiteral("SERIE"), QStringLiteral("NUMERO")}, 406, LectorPorClave::versionDe(&f.bd));
    EXPECT_EQ(l.lngPrimeraCoincidencia(QStringLiteral("solo dos"), QStringLiteral("NOMBRE"), 0, 0).value_or(-1), 406);
    EXPECT_EQ(l.lngPrimeraCoincidencia(QStringLiteral("strasse"), QStringLiteral("NOMBRE"), 0, 0).value_or(-1), 0);
    comprobar(importe);
    // Values that are not texts as the engine hands them back: a text that
    // is not UTF-8 and a blob, each compared the dialog's way (in an order
    // of other columns: a row's place read back from such a name is not
    // where the engine holds it).
    ASSERT_TRUE(
        f.bd.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L1', 'V', 1, CAST(x'50494f8a' AS TEXT), 1001, 2011)")));
    comprobar(importe);
    comprobar(importe);
    ASSERT_TRUE(f.bd.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L1', 'V', 2, x'4241524f4a41', 1001, 2011)")));
    comprobar(importe);
    comprobar(importe);
}

// A search that reads every line's name counts the list's lines besides:
// after another connection's change (null and empty names among the new
// lines) the count it hands on is the file's as it is now; a change after
// the search leaves none, as does a name the texts cannot keep (a blob).
TEST(LectorPorClave, LaBusquedaDeCadaNombreCuentaLasLineasDelFichero)
{
    Fuente f;
    f.bd.beginTransaction();
    for (int i = 0; i < 600; ++i)
        ASSERT_TRUE(f.bd.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L1', 'R', ?, ?, ?, 2011)"),
                              {i, QStringLiteral("RELLENO %1").arg(i % 40), double(i % 90)}));
    ASSERT_TRUE(f.bd.commit());
    LectorPorClave l;
    f.preparar(l, {{QStringLiteral("IMPORTE"), false}});
    const QString fuente = QString::fromLatin1(kFuente);
    const auto cuenta = [&] {
        return f.bd.scalar(QStringLiteral("SELECT COUNT(*) FROM APUNTES WHERE LIBRO = 'L1'")).toInt();
    };
    const auto sabida = [&](const char* libro = "L1") {
        return l.lngTotalSabido(&f.bd, fuente, {QString::fromLatin1(libro)}, LectorPorClave::versionDe(&f.bd));
    };
    const auto buscar = [&] {
        return l.lngPrimeraCoincidencia(QStringLiteral("zzz nadie"), QStringLiteral("NOMBRE"), 0, 0).value_or(-1);
    };
    platform::sql::Database otra;
    ASSERT_TRUE(otra.open(f.dir.file(QStringLiteral("LIBRO.DB")), platform::sql::OpenMode::Shared));
    const QVariant nulo;
    int numero = 5000;
    for (const QVariant& nombre : {nulo, nulo, nulo, QVariant(QString()), QVariant(QString()),
                                   QVariant(QStringLiteral("NUEVO ZELVORA"))})
        ASSERT_TRUE(otra.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L1', 'N', ?, ?, 7, 2012)"), {numero++, nombre}));
    ASSERT_TRUE(otra.exec(QStringLiteral("DELETE FROM APUNTES WHERE LIBRO = 'L1' AND SERIE = 'R' AND NUMERO < 7")));
    ASSERT_FALSE(sabida());
    EXPECT_EQ(buscar(), 0);
    ASSERT_TRUE(sabida().has_value());
    EXPECT_EQ(*sabida(), cuenta());
    EXPECT_FALSE(sabida("L2"));
    // A change after the search: counted by the next.
    ASSERT_TRUE(otra.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L1', 'N', ?, NULL, 7, 2012)"), {numero++}));
    EXPECT_FALSE(sabida());
    EXPECT_EQ(buscar(), 0);
    ASSERT_TRUE(sabida().has_value());
    EXPECT_EQ(*sabida(), cuenta());
    // A blob among the names: the engine compares each line, nothing is
    // counted.
    ASSERT_TRUE(otra.exec(QStringLiteral("INSERT INTO APUNTES VALUES ('L1', 'N', ?, x'5a5a', 7, 2012)"), {numero++}));
    EXPECT_EQ(buscar(), 0);
    EXPECT_FALSE(sabida());
}
