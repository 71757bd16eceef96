#pragma once
// One declarant's recipient lines as a large declarant has them, for the
// benchmarks of the recipient list (lists_bench, pantalla_lista_bench):
// real-looking names and sorted columns, and the search families.

#include "lists/LectorPorClave.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/DatosGenerados.h"

#include <QString>
#include <QVariant>

#include <algorithm>
#include <map>
#include <vector>

namespace bench {

using testsupport::salir;

// The search families: a name whose "begins with" text (all but the given
// name's letters after its first) and "contains" text (from its third
// character) match exactly its lines: one below the few matches a search
// orders by themselves (64), that many, and one above.
struct Familia {
    const char* nombre;
    int lineas;
    const char* comienzo;
    const char* contiene;
};
const Familia kFamilias[] = {{"ZUBELDIA OLAZAGOITIA JON", 63, "ZUBELDIA OLAZAGOITIA J", "BELDIA OLAZAGOITIA J"},
                             {"ZUBELDIA OLAZAGOITIA MIREN", 64, "ZUBELDIA OLAZAGOITIA M", "BELDIA OLAZAGOITIA M"},
                             {"ZUBELDIA OLAZAGOITIA KOLDO", 65, "ZUBELDIA OLAZAGOITIA K", "BELDIA OLAZAGOITIA K"}};

// Stops the benchmark unless each family's texts match its lines and no
// other, the find dialog's way.
inline void comprobarFamilias(platform::sql::Database& bd, const QString& p_strNifDeclarante)
{
    auto st = bd.prepare(QStringLiteral("SELECT NOMBRE_PERC FROM PERCEPTOR WHERE NIFDECL_PERC = ?"));
    st.bind(1, p_strNifDeclarante);
    std::vector<int> comienzan(std::size(kFamilias)), contienen(std::size(kFamilias));
    while (st.next())
        for (size_t k = 0; k < std::size(kFamilias); ++k) {
            const QString v = st.value(0).toString();
            comienzan[k] += lists::intCompararBusqueda(QString::fromUtf8(kFamilias[k].comienzo), v, 2) > 0;
            contienen[k] += lists::intCompararBusqueda(QString::fromUtf8(kFamilias[k].contiene), v, 0) > 0;
        }
    for (size_t k = 0; k < std::size(kFamilias); ++k)
        if (comienzan[k] != kFamilias[k].lineas || contienen[k] != kFamilias[k].lineas)
            salir("a search family has other lines than it should");
}

// The search families: 63, 64 and 65 lines (kFamilias) whose names
// begin with the family's text, one line to a person, spread evenly
// over the persons and so over every order; a member in nine in lower
// case, one in thirteen with a leading blank (both still match), and
// for each family five persons whose name differs only in an accent
// and five in a doubled blank (neither matches).
inline std::map<int, QString> familiasDeBusqueda(int n, int personas)
{
    std::vector<int> lineas(size_t(personas), 1);
    for (int i = personas; i < n; ++i) ++lineas[size_t((qint64(i) * 7919) % personas)];
    std::map<int, QString> f;
    const auto libre = [&](int p) {
        while (p < personas && (lineas[size_t(p)] != 1 || p % 11 == 5 || f.count(p))) ++p;
        if (p >= personas) salir("no person left for a search family");
        return p;
    };
    for (int k = 0; k < int(std::size(kFamilias)); ++k) {
        const Familia& fam = kFamilias[k];
        const QString nombre = QString::fromUtf8(fam.nombre);
        for (int m = 0; m < fam.lineas; ++m) {
            QString t = nombre;
            if (m % 9 == 4) t = t.toLower();
            if (m % 13 == 6) t.prepend(QLatin1Char(' '));
            f[libre(int(qint64(m) * personas / fam.lineas) + k * 7)] = t;
        }
        for (int m = 0; m < 10; ++m) {
            QString t = nombre;
            if (m % 2) t.replace(QStringLiteral("BELDIA"), QString::fromUtf8("BELDÍA"));
            else t.replace(QStringLiteral("DIA "), QStringLiteral("DIA  "));
            f[libre(int(qint64(m) * personas / 10) + k * 7 + 3)] = t;
        }
    }
    return f;
}

// n lines of the declarant as a large declarant has them, stored through
// the shipped schema as the program stores them (persons first, each
// line's name kept by the schema's own triggers): about 62 persons for
// every 100 lines (the rest a second line of someone), names of two
// surnames and a given name of about 25 characters, equal names among
// persons, a group of one name on 9 % of the lines (a large
// landlord's), names that differ only in accents or in case; the sorted
// columns of many values (amounts), a few (rates with nulls, two
// kinds, six years) and a representative for one line in ten.
inline void perceptoresReales(platform::sql::Database& bd, const QString& p_strNifDeclarante, int n)
{
    static const char* const kApellidos[] = {
        "GARCIA", "GARCÍA", "LOPEZ", "LÓPEZ", "PEREZ", "PÉREZ", "MARTINEZ", "MARTÍNEZ", "SANCHEZ", "SÁNCHEZ",
        "GONZALEZ", "GONZÁLEZ", "RODRIGUEZ", "FERNANDEZ", "FERNÁNDEZ", "MUÑOZ", "MUNOZ", "IBAÑEZ", "IBÁÑEZ",
        "ETXEBERRIA", "AGIRRE", "URIARTE", "ZUBIZARRETA", "ARRIETA", "GOIKOETXEA", "BILBAO", "ORTIZ", "RUIZ",
        "DIAZ", "DÍAZ", "ALVAREZ", "ÁLVAREZ", "GOMEZ", "GÓMEZ", "JIMENEZ", "JIMÉNEZ", "NUÑEZ", "NÚÑEZ", "CASTRO",
        "ROMERO", "NAVARRO", "TORRES", "DOMINGUEZ", "VAZQUEZ", "RAMOS", "GIL", "SERRANO", "BLANCO", "MOLINA",
        "MORALES", "SUAREZ", "ORTEGA", "DELGADO", "CASTILLO", "IRIONDO", "LARRAÑAGA", "OLABARRIA", "ELORZA"};
    static const char* const kNombres[] = {
        "JUAN", "ANA", "MARIA", "MARÍA", "JOSE", "JOSÉ", "LUIS", "CARMEN", "JAVIER", "ITZIAR", "IÑAKI", "AITOR",
        "MIREN", "ANDER", "NEREA", "JON", "AMAIA", "PABLO", "LAURA", "ELENA", "JESUS", "JESÚS", "ISABEL",
        "ANTONIO", "FRANCISCO", "BEGOÑA", "IGOR", "UNAI", "JOSU", "ARANTZA", "KOLDO", "MIKEL", "GORKA"};
    constexpr int kA = int(std::size(kApellidos)), kN = int(std::size(kNombres));
    const int personas = std::max(1, n * 62 / 100);
    const QString grupo = QStringLiteral("INMOBILIARIA ZELVORA SA");
    const std::map<int, QString> familias = familiasDeBusqueda(n, personas);
    const auto nombre = [&](int p) {
        // One person in eleven is the group's name (their lines are
        // 9 % of all); the others take two surnames and a name.
        if (p % 11 == 5) return grupo;
        if (const auto f = familias.find(p); f != familias.end()) return f->second;
        const quint32 x = quint32(p) * 2654435761u + 40503u;
        QString t = QString::fromUtf8(kApellidos[(x >> 3) % kA]) + QLatin1Char(' ')
            + QString::fromUtf8(kApellidos[(x >> 11) % kA]) + QLatin1Char(' ')
            + QString::fromUtf8(kNombres[(x >> 19) % kN]);
        // Two given names for two persons in three.
        if ((x >> 27) % 3 != 0) t += QLatin1Char(' ') + QString::fromUtf8(kNombres[(x >> 13) % kN]);
        if (p % 53 == 7) t = t.toLower();
        return t;
    };
    auto persona = bd.prepare(QStringLiteral(
        "INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES (?, ?, 48, 'ZELVORA')"));
    for (int p = 0; p < personas; ++p) {
        persona.bind(1, testsupport::nifGenerado(p));
        persona.bind(2, nombre(p));
        if (!persona.exec()) salir("cannot store a person");
    }
    auto linea = bd.prepare(QStringLiteral(
        "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, NIF_REP, MODALIDAD, "
        "BASERET, PORCRET, RETINGR, EJERDEV, SITUACION, REFERENCIA_CAT, CODPROV_ARREN, DESC_PROV_ARREN, TIPO_VIA, "
        "VIA, MUNICIPIO, MUNICIPIO_COD, CP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2, 'U1234567E', 48, 'ZELVORA', "
        "'CALLE', 'NAGUSIA', 'BILBAO', '48020', '48001')"));
    const QVariant nulo;
    for (int i = 0; i < n; ++i) {
        const int num = i + 1;
        // Each person's first line, then second lines spread over them.
        const int p = i < personas ? i : int((qint64(i) * 7919) % personas);
        const qint64 importe = qint64(num) * 7919 % 50000;
        linea.bind(1, p_strNifDeclarante);
        linea.bind(2, num);
        linea.bind(3, testsupport::nifGenerado(p));
        linea.bind(4, i < personas ? QStringLiteral("0") : QStringLiteral("1"));
        linea.bind(5, num % 10 == 0 ? QVariant(QStringLiteral("%1Z").arg(num % 977, 8, 10, QLatin1Char('0'))) : nulo);
        linea.bind(6, 1 + num % 2);
        linea.bind(7, double(importe) * 12.5);
        linea.bind(8, num % 7 == 0 ? nulo : QVariant(num % 7 == 1 ? 19 : 20));
        linea.bind(9, double(importe) * 2.5);
        linea.bind(10, 2010 + num % 6);
        if (!linea.exec()) salir("cannot store a recipient line");
    }
}

// The number, in the list's order (p_strOrden: an ORDER BY of LST03's
// columns, the keys last), of the line nearest three quarters down the
// list that the line's screen stores as it is, so that it keeps its
// place: no representative nor its code, a rate of 19 % for a year of 2010
// to 2012 (the generated lines are not all valid), its name in plain
// capitals, trimmed, without commas, points or double blanks (the screen
// stores a name so); 0 when none.
inline int lineaQueSeGuardaIgual(platform::sql::Database& bd, const QString& p_strNifDeclarante,
                                 const QString& p_strOrden)
{
    const int total = bd.scalar(QStringLiteral("SELECT COUNT(*) FROM LST03 WHERE C030_NIF_DECLARANTE = ?"),
                                {p_strNifDeclarante})
                          .toInt();
    return bd
        .scalar(QStringLiteral("SELECT n FROM (SELECT row_number() OVER (ORDER BY ") + p_strOrden
                    + QStringLiteral(") AS n, NIF_REPRESENTANTE, C010_COD_REPRESENTADO, C080_PORCRET, C100_EJERDEV, "
                                     "C050_NOMBRE FROM LST03 WHERE C030_NIF_DECLARANTE = ?) WHERE "
                                     "coalesce(NIF_REPRESENTANTE, '') = '' AND C010_COD_REPRESENTADO = '0' AND "
                                     "C080_PORCRET = 19 AND C100_EJERDEV BETWEEN 2010 AND 2012 AND "
                                     "C050_NOMBRE NOT GLOB '*[^ -~]*' AND C050_NOMBRE = upper(trim(C050_NOMBRE)) "
                                     "AND C050_NOMBRE NOT GLOB '*[,.]*' AND instr(C050_NOMBRE, '  ') = 0 "
                                     "ORDER BY abs(n - ?) LIMIT 1"),
                {p_strNifDeclarante, total * 3 / 4})
        .toInt();
}

} // namespace bench
