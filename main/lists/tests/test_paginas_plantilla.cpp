// The recipient list over the user database the program makes from its
// template, set up as the recipient list screen sets it: every move, search
// and re-positioning gives the rows, in the order, that the list gave when
// it counted rows from the start over the view's join of the lines with
// their persons (equal names, null and empty names, accents and case as
// the engine sorts them), in every order it offers both ways.

#include "EntornoLista.h"

#include "data/MotorDatos.h"

#include <QFile>
#include <algorithm>
#include <random>

namespace {

using lists::clsDatosLista;

QString strPlantilla()
{
    const QByteArray dir = qgetenv("ZKQ_PROGRAM_DIR");
    const QString carpeta = dir.isEmpty() ? platform::programFolder() : QString::fromLocal8Bit(dir);
    return platform::joinPath(carpeta, QStringLiteral("TRV180W15VB.MDB"));
}

// The view as it was: the lines joined with their persons' names.
const char* const kVistaAnterior =
    "CREATE TEMP VIEW LST03_ANTES AS SELECT R.COD_REPRESENTADO AS C010_COD_REPRESENTADO, R.NIFPERC AS "
    "C020_NIF_PERCEPTOR, R.NIFDECL_PERC AS C030_NIF_DECLARANTE, R.NIF_REP AS NIF_REPRESENTANTE, P.NOMBRE AS "
    "C050_NOMBRE, R.MODALIDAD AS C060_MODALIDAD, R.BASERET AS C070_BASERET, R.PORCRET AS C080_PORCRET, R.RETINGR AS "
    "C090_RETINGR, R.EJERDEV AS C100_EJERDEV, R.NUM_PERCEPCION AS C110_NUM_PERCEPCION, R.MARCA AS MARCA FROM "
    "PERCEPTOR R LEFT JOIN PERSONAS P ON P.NIF = R.NIFPERC";

const char* const kDeclarante = "B48000004";

struct Plantilla {
    testsupport::TempDir dir;
    platform::sql::Database bdRead, bdWrite;

    Plantilla()
    {
        const QString bd = dir.file(QStringLiteral("TRV180W15.MDB"));
        EXPECT_TRUE(QFile::copy(strPlantilla(), bd)) << strPlantilla().toStdString();
        QFile(bd).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_TRUE(bdRead.open(listas_prueba::strDefiniciones(), platform::sql::OpenMode::ReadOnly));
        EXPECT_TRUE(bdWrite.open(bd, platform::sql::OpenMode::Shared));
        llenar();
        EXPECT_TRUE(bdWrite.execScript(QString::fromLatin1(kVistaAnterior)));
    }

    void exec(const QString& sql, const QVariantList& v = {})
    {
        EXPECT_TRUE(bdWrite.exec(sql, v)) << sql.toStdString() << " " << bdWrite.lastError().message.toStdString();
    }

    // 68 lines of the declarant and a few of another: names equal, null,
    // empty, with accents and in either case; persons of several lines;
    // amounts, rates, years, kinds and representatives equal, null or not.
    void llenar()
    {
        const QVariant nulo;
        const QVariantList nombres{QStringLiteral("ZELVORA ASESORES SL"), QStringLiteral("GARCIA LOPEZ JUAN"),
                                   QStringLiteral("garcia lopez juan"), QString::fromUtf8("ÁLVAREZ PÉREZ ANA"),
                                   QStringLiteral("ALVAREZ PEREZ ANA"), QString::fromUtf8("NUÑEZ ORTIZ LUIS"),
                                   QStringLiteral("NUNEZ ORTIZ LUIS"), QString::fromUtf8("ÑANDÚ SL"), QString(),
                                   nulo, QStringLiteral("GARCIA LOPEZ JUAN"), QStringLiteral(" ZELVORA"),
                                   QStringLiteral("zelvora asesores sl")};
        bdWrite.beginTransaction();
        exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, 'ZELVORA ASESORES SL'), ('A48000003', 'OTRA SA')"),
             {QString::fromLatin1(kDeclarante)});
        exec(QStringLiteral("INSERT INTO DECLARANTE (NIF, EJERCICIO) VALUES (?, 2015), ('A48000003', 2015)"),
             {QString::fromLatin1(kDeclarante)});
        int num = 0;
        for (int i = 0; i < 46; ++i) {
            const QString nif = QStringLiteral("%1A").arg(10000000 + (i * 7) % 46, 8, 10, QLatin1Char('0'));
            exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES (?, ?, 48, 'ZELVORA')"),
                 {nif, nombres[i % nombres.size()]});
            // Some persons have two or three lines (the representative's
            // code differs, or not).
            const int lineas = i % 9 == 0 ? 3 : i % 4 == 0 ? 2 : 1;
            for (int l = 0; l < lineas; ++l) {
                ++num;
                const QVariant base = num % 7 == 0 ? nulo : QVariant(double((num * 37) % 11) * 250.5);
                exec(QStringLiteral("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, "
                                    "NIF_REP, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                    "?, ?, ?)"),
                     {QString::fromLatin1(kDeclarante), 1000 - num, nif, QString::number(l % 2),
                      num % 5 == 0 ? QVariant(QStringLiteral("12345678Z")) : nulo, num % 3 == 0 ? 2 : 1, base,
                      num % 4 == 0 ? nulo : QVariant(num % 2 ? 19 : 20), base, num % 6 == 0 ? 2014 : 2015});
            }
        }
        for (int i = 0; i < 3; ++i)
            exec(QStringLiteral("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, MODALIDAD) "
                                "VALUES ('A48000003', ?, '10000001A', 1)"),
                 {2000 + i});
        bdWrite.commit();
    }
};

// One line as the list shows it: its place, keys and name.
struct Linea {
    int32_t n;
    QString nif, codigo, numero, nombre;
    bool operator==(const Linea&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Linea& l)
{
    return os << l.n << ' ' << l.nif.toStdString() << '/' << l.codigo.toStdString() << '/' << l.numero.toStdString()
              << " '" << l.nombre.toStdString() << "'";
}

Linea linea(const common::Coleccion& f)
{
    return {f.item(QStringLiteral("K_CLAVE")).toInt(), f.item(QStringLiteral("C020_NIF_PERCEPTOR")).toString(),
            f.item(QStringLiteral("C010_COD_REPRESENTADO")).toString(), f.item(QStringLiteral("C110_NUM_PERCEPCION")).toString(),
            f.item(QStringLiteral("C050_NOMBRE")).toString()};
}

std::vector<Linea> pagina(const clsDatosLista& l)
{
    std::vector<Linea> v;
    for (const auto& f : l.colFilasPagina()) v.push_back(linea(f));
    return v;
}

// The list as the recipient list screen sets it up, in the given order.
struct Lista {
    clsDatosLista l;
    Lista(Plantilla& p, const QString& orden, int32_t filas)
    {
        l.BDRead = &p.bdRead;
        l.BDWrite = &p.bdWrite;
        l.FilasPagina = filas;
        l.Idioma(QStringLiteral("C"));
        EXPECT_TRUE(l.ConfigurarLista(QStringLiteral("LST03_ITEM")));
        l.strSQLWhere = QStringLiteral("C030_NIF_DECLARANTE = ?");
        l.varParametrosWhere = {QString::fromLatin1(kDeclarante)};
        l.colOrden = {orden};
        l.CargarDatos(true, true);
    }
};

// Every line in the order the list had, read whole over the old view, and
// the base amounts as stored.
std::vector<Linea> lineasAntes(Plantilla& p, clsDatosLista& l, std::vector<QVariant>* bases = nullptr)
{
    std::vector<Linea> v;
    auto st = p.bdWrite.prepare(QStringLiteral("SELECT C020_NIF_PERCEPTOR, C010_COD_REPRESENTADO, C110_NUM_PERCEPCION, "
                                               "C050_NOMBRE, C070_BASERET FROM (SELECT * FROM LST03_ANTES WHERE "
                                               "C030_NIF_DECLARANTE = ?) ORDER BY ")
                                + l.strOrdenSQL());
    st.bind(1, QString::fromLatin1(kDeclarante));
    int32_t n = 0;
    while (st.next()) {
        if (bases) bases->push_back(st.value(4));
        v.push_back({++n, st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                     st.value(3).isNull() ? QString() : st.value(3).toString()});
    }
    EXPECT_FALSE(st.error()) << st.error().message.toStdString();
    return v;
}

// The orders the list offers: every column it shows, both ways.
QStringList ordenes(Plantilla& p)
{
    Lista l(p, QStringLiteral("C050_NOMBRE ASC"), 7);
    QStringList o;
    for (const auto& c : l.l.Definicion())
        if (c.lngAncho > 0) o << c.strOrigenDato + QStringLiteral(" ASC") << c.strOrigenDato + QStringLiteral(" DESC");
    return o;
}

} // namespace

TEST(PaginasPlantilla, CadaMovimientoDaLasFilasDeAntesEnCadaOrden)
{
    Plantilla p;
    const QStringList todos = ordenes(p);
    ASSERT_EQ(todos.size(), 16);
    for (const QString& orden : todos) {
        SCOPED_TRACE(orden.toStdString());
        Lista lista(p, orden, 7);
        clsDatosLista& l = lista.l;
        std::vector<QVariant> bases;
        const std::vector<Linea> antes = lineasAntes(p, l, &bases);
        ASSERT_EQ(l.lngNumRegistros(), int32_t(antes.size()));
        const int32_t total = int32_t(antes.size());
        const int32_t paginas = l.lngNumPaginas();
        const auto esperada = [&](int32_t pag) {
            return std::vector<Linea>(antes.begin() + (pag - 1) * 7,
                                      antes.begin() + std::min<int32_t>(pag * 7, int32_t(antes.size())));
        };
        // Forward page by page, then back from the last.
        for (int32_t pag = 1; pag <= paginas; ++pag) {
            ASSERT_EQ(pagina(l), esperada(pag)) << "page " << pag;
            l.Siguiente();
        }
        l.Ultimo();
        for (int32_t pag = paginas; pag >= 1; --pag) {
            ASSERT_EQ(pagina(l), esperada(pag)) << "page " << pag << " backwards";
            l.Anterior();
        }
        // Typed pages in any order, and a reload keeping the page.
        std::vector<int32_t> saltos;
        for (int32_t pag = 1; pag <= paginas; ++pag) saltos.push_back(pag);
        std::shuffle(saltos.begin(), saltos.end(), std::mt19937(uint32_t(qHash(orden))));
        for (int32_t pag : saltos) {
            l.IrPaginaTexto(QString::number(pag) + QStringLiteral(" / 9"));
            ASSERT_EQ(pagina(l), esperada(pag)) << "typed page " << pag;
        }
        l.IrPaginaTexto(QStringLiteral("5"));
        l.CargarDatos(true);
        EXPECT_EQ(pagina(l), esperada(5));
        // The snapshots of a record and its neighbours.
        for (int32_t n : {1, 7, 8, 30, total - 1, total}) {
            l.SeleccionarFilaLista(n);
            l.ClicFila(n);
            ASSERT_TRUE(l.colElementoSeleccionado);
            EXPECT_EQ(l.colElementoSeleccionado->item(QStringLiteral("C110_NUM_PERCEPCION")).toString(),
                      antes[size_t(n - 1)].numero)
                << n;
            if (n > 1) {
                EXPECT_EQ(l.colElementoAnterior->item(QStringLiteral("C110_NUM_PERCEPCION")).toString(),
                          antes[size_t(n - 2)].numero);
            }
            if (n < total) {
                EXPECT_EQ(l.colElementoSiguiente->item(QStringLiteral("C110_NUM_PERCEPCION")).toString(),
                          antes[size_t(n)].numero);
            } else {
                EXPECT_FALSE(l.colElementoSiguiente);
            }
        }
        // Re-positioning on a record's keys finds its place and its page.
        for (int32_t n : {1, 9, 33, total}) {
            const Linea& e = antes[size_t(n - 1)];
            common::Coleccion claves;
            clsDatosLista::InicializarColeccionSeleccion(claves, l.colClaves());
            clsDatosLista::ModificarCampoElementoSel(claves, QStringLiteral("C020_NIF_PERCEPTOR"), e.nif);
            clsDatosLista::ModificarCampoElementoSel(claves, QStringLiteral("C010_COD_REPRESENTADO"), e.codigo);
            clsDatosLista::ModificarCampoElementoSel(claves, QStringLiteral("C110_NUM_PERCEPCION"), e.numero);
            clsDatosLista::ModificarCampoElementoSel(claves, QStringLiteral("C030_NIF_DECLARANTE"),
                                                     QString::fromLatin1(kDeclarante));
            l.Posicionar(&claves);
            EXPECT_EQ(l.lngFilaActual(), n);
            EXPECT_EQ(pagina(l), esperada((n - 1) / 7 + 1));
            EXPECT_EQ(l.colElementoSeleccionado->item(QStringLiteral("C110_NUM_PERCEPCION")).toString(), e.numero);
        }
        // Each kind of search, first and then next until none is left, on
        // the name and on a key column.
        struct Busqueda {
            const char* campo;
            const char* texto;
            int16_t modo;
        };
        const Busqueda busquedas[] = {{"C050_NOMBRE", "garcia", 2}, {"C050_NOMBRE", "ortiz", 0},
                                      {"C050_NOMBRE", "zelvora asesores sl", 1}, {"C050_NOMBRE", "ñ", 0},
                                      {"C020_NIF_PERCEPTOR", "1000001", 2}, {"C070_BASERET", "250", 0},
                                      {"C020_NIF_PERCEPTOR", "a", 0}};
        for (const Busqueda& b : busquedas) {
            SCOPED_TRACE(b.texto);
            const QString campo = QString::fromLatin1(b.campo), texto = QString::fromUtf8(b.texto);
            std::vector<int32_t> esperadas, halladas;
            for (const Linea& e : antes) {
                const QString valor = campo == QLatin1String("C050_NOMBRE") ? e.nombre
                    : campo == QLatin1String("C020_NIF_PERCEPTOR")
                        ? e.nif
                        : data::motor::strTextoValor(bases[size_t(e.n - 1)]);
                if (clsDatosLista::intBuscarCadena(texto, valor, b.modo) > 0) esperadas.push_back(e.n);
            }
            for (bool siguiente = false; l.Buscar(texto, campo, b.modo, siguiente); siguiente = true) {
                halladas.push_back(l.lngFilaActual());
                ASSERT_EQ(pagina(l), esperada((l.lngFilaActual() - 1) / 7 + 1));
                if (halladas.size() > antes.size()) break;
            }
            EXPECT_EQ(halladas, esperadas);
            EXPECT_FALSE(halladas.empty());
        }
    }
}

TEST(PaginasPlantilla, ElNombreDeLaLineaSigueAlDeLaPersona)
{
    Plantilla p;
    const auto iguales = [&] {
        return p.bdWrite
            .scalar(QStringLiteral("SELECT COUNT(*) FROM PERCEPTOR R LEFT JOIN PERSONAS P ON P.NIF = R.NIFPERC "
                                   "WHERE R.NOMBRE_PERC IS NOT P.NOMBRE"))
            .toInt();
    };
    EXPECT_EQ(iguales(), 0);
    // What each change of a person or a line leaves in the lines.
    const char* const cambios[] = {
        "UPDATE PERSONAS SET NOMBRE = 'ZELVORA NUEVA' WHERE NIF = '10000007A'",
        "UPDATE PERSONAS SET NOMBRE = NULL WHERE NIF = '10000014A'",
        "UPDATE PERCEPTOR SET NIFPERC = '10000021A' WHERE NUM_PERCEPCION = 999",
        "UPDATE PERCEPTOR SET NOMBRE_PERC = 'OTRO' WHERE NUM_PERCEPCION = 998",
        "INSERT OR REPLACE INTO PERSONAS (NIF, NOMBRE) VALUES ('10000028A', 'REEMPLAZADO')",
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('99999999R', 'NUEVO')",
        "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, NOMBRE_PERC) VALUES ('B48000004', 1, "
        "'99999999R', 'FALSO')",
        // A line that brings its person's name, or none, or the name of
        // the person it had.
        "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, NOMBRE_PERC) VALUES ('B48000004', 3, "
        "'99999999R', 'NUEVO')",
        "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, NOMBRE_PERC) VALUES ('B48000004', 4, "
        "'10000007A', NULL)",
        "UPDATE PERCEPTOR SET NOMBRE_PERC = NULL WHERE NUM_PERCEPCION = 997",
        "UPDATE PERCEPTOR SET NIFPERC = '99999999R', NOMBRE_PERC = 'ZELVORA NUEVA' WHERE NUM_PERCEPCION = 4",
        "UPDATE PERCEPTOR SET NOMBRE_PERC = NOMBRE_PERC || 'X' WHERE NIFDECL_PERC = 'B48000004'",
        "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, NOMBRE_PERC) VALUES ('B48000004', 5, "
        "'10000014A', 'NO ES NULO')",
    };
    for (const char* c : cambios) {
        SCOPED_TRACE(c);
        p.exec(QString::fromLatin1(c));
        EXPECT_EQ(iguales(), 0);
    }
    // A deferred check lets a line come before its person, as a transfer of
    // every table does.
    p.bdWrite.beginTransaction();
    p.exec(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
    p.exec(QStringLiteral("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC) VALUES ('B48000004', 2, "
                          "'88888888Y')"));
    p.exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('88888888Y', 'DESPUES')"));
    EXPECT_TRUE(p.bdWrite.commit());
    EXPECT_EQ(iguales(), 0);
    EXPECT_EQ(p.bdWrite.scalar(QStringLiteral("SELECT C050_NOMBRE FROM LST03 WHERE C110_NUM_PERCEPCION = 2")).toString(),
              QStringLiteral("DESPUES"));
}

// Another copy of the program adds lines of the declarant and deletes
// others after the list was loaded and a line selected (its page no longer
// shown): "Buscar Siguiente" goes on from the selected line, "Buscar
// Primero" from the start, each finding the line the view's order gives
// over the file as it is now, its page shown, the list counted again; in
// every order, both ways.
TEST(PaginasPlantilla, BusquedaTrasElCambioDeOtraCopia)
{
    Plantilla p;
    const QStringList todos = ordenes(p);
    ASSERT_EQ(todos.size(), 16);
    platform::sql::Database otra;
    ASSERT_TRUE(otra.open(p.dir.file(QStringLiteral("TRV180W15.MDB")), platform::sql::OpenMode::Shared));
    int nuevas = 0;
    for (const QString& orden : todos) {
        SCOPED_TRACE(orden.toStdString());
        Lista lista(p, orden, 7);
        clsDatosLista& l = lista.l;
        const int32_t r = 30;
        l.SeleccionarFilaLista(r);
        l.ClicFila(r);
        ASSERT_EQ(l.lngFilaActual(), r);
        const QString numero = l.colElementoSeleccionado->item(QStringLiteral("C110_NUM_PERCEPCION")).toString();
        l.Primero();
        // The other copy: 120 lines, 12 of a new name (one in lower case),
        // spread over every sorted column; 4 old lines deleted.
        ASSERT_TRUE(otra.beginTransaction());
        for (int i = 0; i < 120; ++i, ++nuevas) {
            const QString nif = QStringLiteral("%1B").arg(20000000 + nuevas, 8, 10, QLatin1Char('0'));
            const QString nombre = i % 10 != 3 ? QStringLiteral("OTRO %1").arg(nuevas % 37)
                : i == 3                       ? QStringLiteral("zubeldia olazagoitia koldo")
                                               : QStringLiteral("ZUBELDIA OLAZAGOITIA KOLDO");
            ASSERT_TRUE(otra.exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)"), {nif, nombre}));
            const QVariant nulo;
            ASSERT_TRUE(otra.exec(QStringLiteral("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, "
                                                 "COD_REPRESENTADO, NIF_REP, MODALIDAD, BASERET, PORCRET, RETINGR, "
                                                 "EJERDEV) VALUES (?, ?, ?, '0', ?, ?, ?, ?, ?, ?)"),
                                  {QString::fromLatin1(kDeclarante), 5000 + nuevas, nif,
                                   i % 6 == 0 ? QVariant(QStringLiteral("87654321X")) : nulo, 1 + i % 2,
                                   i % 7 == 0 ? nulo : QVariant(double((i * 53) % 17) * 250.5),
                                   i % 5 == 0 ? nulo : QVariant(i % 2 ? 19 : 20), double(i % 13) * 10.0,
                                   2013 + i % 3}));
        }
        ASSERT_TRUE(otra.exec(QStringLiteral("DELETE FROM PERCEPTOR WHERE NUM_PERCEPCION IN (SELECT NUM_PERCEPCION FROM "
                                             "PERCEPTOR WHERE NIFDECL_PERC = ? AND NUM_PERCEPCION <> ? ORDER BY "
                                             "NUM_PERCEPCION DESC LIMIT 4)"),
                              {QString::fromLatin1(kDeclarante), numero.toInt()}));
        ASSERT_TRUE(otra.commit());
        const std::vector<Linea> ahora = lineasAntes(p, l);
        int32_t seleccionada = 0;
        std::vector<int32_t> esperadas;
        for (const Linea& e : ahora) {
            if (e.numero == numero) seleccionada = e.n;
            if (clsDatosLista::intBuscarCadena(QStringLiteral("zubeldia"), e.nombre, 2) > 0) esperadas.push_back(e.n);
        }
        ASSERT_GT(seleccionada, 0);
        const auto esperada = [&](int32_t n) {
            const int32_t pag = (n - 1) / 7;
            return std::vector<Linea>(ahora.begin() + pag * 7,
                                      ahora.begin() + std::min<int32_t>((pag + 1) * 7, int32_t(ahora.size())));
        };
        std::vector<int32_t> halladas, despues;
        for (int32_t n : esperadas)
            if (n > seleccionada) despues.push_back(n);
        for (bool siguiente = true; l.Buscar(QStringLiteral("zubeldia"), QStringLiteral("C050_NOMBRE"), 2, siguiente);) {
            halladas.push_back(l.lngFilaActual());
            ASSERT_EQ(pagina(l), esperada(l.lngFilaActual())) << l.lngFilaActual();
            ASSERT_EQ(l.lngNumRegistros(), int32_t(ahora.size()));
            if (halladas.size() > ahora.size()) break;
        }
        EXPECT_EQ(halladas, despues) << "next from line " << seleccionada;
        ASSERT_TRUE(l.Buscar(QStringLiteral("zubeldia"), QStringLiteral("C050_NOMBRE"), 2, false));
        EXPECT_EQ(l.lngFilaActual(), esperadas.front());
        EXPECT_EQ(pagina(l), esperada(esperadas.front()));
    }
}

// A reload in another order (the sort window's) or on the same page counts
// the lines again only when the file may hold others: after another
// copy's change and after the list's own connection's, the count and the
// last page are the file's.
TEST(PaginasPlantilla, RecargaCuentaLoQueElFicheroTiene)
{
    Plantilla p;
    Lista lista(p, QStringLiteral("C050_NOMBRE ASC"), 7);
    clsDatosLista& l = lista.l;
    const auto lineas = [&] {
        return p.bdWrite
            .scalar(QStringLiteral("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFDECL_PERC = ?"), {QString::fromLatin1(kDeclarante)})
            .toInt();
    };
    const auto recargar = [&](const QString& orden) {
        l.colOrden = {orden};
        l.CargarDatos(true, false);
        l.Ultimo();
        EXPECT_EQ(l.lngNumRegistros(), lineas()) << orden.toStdString();
        const std::vector<Linea> todas = lineasAntes(p, l);
        EXPECT_EQ(pagina(l), std::vector<Linea>(todas.begin() + (lineas() - 1) / 7 * 7, todas.end()))
            << orden.toStdString();
    };
    recargar(QStringLiteral("C070_BASERET DESC"));
    platform::sql::Database otra;
    ASSERT_TRUE(otra.open(p.dir.file(QStringLiteral("TRV180W15.MDB")), platform::sql::OpenMode::Shared));
    ASSERT_TRUE(otra.exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('29999999W', 'ZELVORA NUEVA')")));
    ASSERT_TRUE(otra.exec(QStringLiteral("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, "
                                         "MODALIDAD, BASERET, EJERDEV) VALUES (?, 9001, '29999999W', '0', 1, 1.5, 2015)"),
                          {QString::fromLatin1(kDeclarante)}));
    recargar(QStringLiteral("C050_NOMBRE DESC"));
    p.exec(QStringLiteral("DELETE FROM PERCEPTOR WHERE NIFDECL_PERC = ? AND NUM_PERCEPCION IN (9001, 1, 2)"),
           {QString::fromLatin1(kDeclarante)});
    recargar(QStringLiteral("C050_NOMBRE DESC"));
    recargar(QStringLiteral("C100_EJERDEV ASC"));
}
