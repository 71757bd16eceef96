// The report's heap sort and its column definitions.

#include "backup/clsCampoConsulta.h"
#include "backup/clsOrdenacion.h"

#include "platform/RecordingUi.h"

#include <QRandomGenerator>
#include <algorithm>
#include <gtest/gtest.h>

using backup::clsCampoConsulta;
using backup::clsOrdenacion;

namespace {

// Rows of two values: a marker and the sort value.
common::Coleccion Filas(const QStringList& valores)
{
    // Each row's marker is its 1-based place in the input, so the markers read after a sort tell
    // where every row came from, even among equal values.
    common::Coleccion filas;
    int n = 0;
    for (const QString& v : valores) {
        auto f = std::make_shared<common::Coleccion>();
        f->add(QString::number(++n), "N");
        f->add(v, "V");
        filas.add(QVariant::fromValue(f));
    }
    return filas;
}

// Positions count from 1: c is 1 for the marker and 2 for the sort value. findAt's result is
// dereferenced unchecked, so c must exist in each row.
QStringList Columna(const common::Coleccion& filas, int c)
{
    QStringList r;
    for (const auto& f : filas) r << f.value.value<common::ColeccionPtr>()->findAt(c)->toString();
    return r;
}

} // namespace

// The expected markers also pin the order of equal keys, which a heap sort doesn't preserve. Three
// equal rows start as 1 2 3 and building the heap moves nothing; swapping the first with the last
// gives 3 2 1, and the next swap gives 2 3 1.
TEST(clsOrdenacion, OrdenDelMonticulo)
{
    struct Caso {
        const char* nombre;
        QStringList valores;
        const char* tipo;
        bool descendente;
        QStringList marcas;  // the rows' markers afterwards
    };
    // The same values separate the two comparisons: as text "10" < "100" < "9" gives 1 3 2, as
    // amounts 9 < 10 < 100 gives 2 1 3. An empty amount sorts as zero, below 1.25 and 1,5.
    const QList<Caso> casos = {
        {"none", {}, "STR", false, {}},
        {"one", {"x"}, "STR", false, {"1"}},
        {"two equal", {"x", "x"}, "STR", false, {"2", "1"}},
        {"three equal, ascending", {"x", "x", "x"}, "STR", false, {"2", "3", "1"}},
        {"three equal, descending", {"x", "x", "x"}, "IMP", true, {"2", "3", "1"}},
        {"text", {"10", "9", "100"}, "STR", false, {"1", "3", "2"}},
        {"amount", {"10", "9", "100"}, "IMP", false, {"2", "1", "3"}},
        {"amount, descending", {"10", "9", "100"}, "IM", true, {"3", "1", "2"}},
        {"amount with either point", {"1,5", "1.25", ""}, "IMP", false, {"3", "2", "1"}},
        {"capitals first", {"a", "B"}, "STR", false, {"2", "1"}},
        {"type beginning with im in small letters is text", {"10", "9"}, "imp", false, {"1", "2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        common::Coleccion filas = Filas(c.valores);
        clsOrdenacion().Ordenar(filas, c.tipo, 2, c.descendente);
        EXPECT_EQ(Columna(filas, 1), c.marcas);
    }
}

TEST(clsOrdenacion, ComoOtraOrdenacionConClavesDistintas)
{
    // A fixed seed repeats the same lists on every run, so a failing round can be reproduced.
    QRandomGenerator azar(58);
    for (int vuelta = 0; vuelta < 20; ++vuelta) {
        QStringList valores;
        const int n = 1 + int(azar.bounded(60));
        while (valores.size() < n) {
            // Gives texts such as "-123,07": a whole part from -50000 to 49999 and two padded
            // decimals, so different texts are also different amounts.
            const QString v = QString::number(azar.bounded(100000) - 50000) + "," + QString("%1").arg(azar.bounded(100), 2, 10, QChar('0'));
            // Duplicates are drawn again because std::sort and the heap sort may order equal keys
            // differently.
            if (!valores.contains(v)) valores << v;
        }
        for (const bool importe : {false, true})
            for (const bool descendente : {false, true}) {
                common::Coleccion filas = Filas(valores);
                clsOrdenacion().Ordenar(filas, importe ? "IMP" : "STR", 2, descendente);
                QStringList esperado = valores;
                auto numero = [](const QString& s) { return QString(s).replace(',', '.').toDouble(); };
                std::sort(esperado.begin(), esperado.end(), [&](const QString& a, const QString& b) {
                    const bool menor = importe ? numero(a) < numero(b) : a < b;
                    const bool mayor = importe ? numero(a) > numero(b) : a > b;
                    // Descending uses the opposite strict comparison, not a negation, which would
                    // call equal elements less than each other and break std::sort's precondition.
                    return descendente ? mayor : menor;
                });
                EXPECT_EQ(Columna(filas, 2), esperado) << importe << descendente;
            }
    }
}

TEST(clsOrdenacion, FilaCortaSeAvisa)
{
    platform::ScopedRecordingUi ui;
    common::Coleccion filas = Filas({"b", "a"});
    // Column 5 doesn't exist in rows of two values; the failure must surface as a box, with both
    // rows still in the collection.
    clsOrdenacion().Ordenar(filas, "STR", 5, false);
    ASSERT_FALSE(ui->boxes().isEmpty());
    EXPECT_EQ(ui->boxes().first().title, QString::fromUtf8("Método de ordenación del montículo:Criba"));
    EXPECT_EQ(filas.count(), 2);
}

TEST(clsCampoConsulta, CargaDeUnaFila)
{
    struct Caso {
        const char* idioma;
        const char* longitud;
        const char* alineacion;
        const char* tipo;
        int32_t ancho;
        int32_t columna;
        const char* tipoLeido;
        const char* titulo;
    };
    // Blanks are trimmed and letters capitalised in the type and alignment. A length that isn't a
    // number gives 0, and "12.5" gives 12. Only a capital "C" selects the TIT_CAS title; "c" and
    // an empty language get TIT_EUS.
    const Caso casos[] = {
        {"C", "1500", " d ", " im ", 1500, 1, "IM", "Importe"},
        {"E", "abc", "C", "STR", 0, 2, "STR", "Zenbatekoa"},
        {"", "", "X", "IMP", 0, 0, "IMP", "Zenbatekoa"},
        {"c", "12.5", "", "NUM", 12, 0, "NUM", "Zenbatekoa"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        common::Coleccion fila;
        fila.add(QString(" importe "), "CAMPO");
        fila.add(QString(c.tipo), "TIPO");
        fila.add(QString(c.longitud), "LONGITUD");
        fila.add(QString(c.alineacion), "ALINEACION");
        fila.add(QString("Importe total"), "DES_CAS");
        fila.add(QString("Zenbateko osoa"), "DES_EUS");
        fila.add(QString("Importe"), "TIT_CAS");
        fila.add(QString("Zenbatekoa"), "TIT_EUS");
        fila.add(QString("n"), "VISIBLE");
        clsCampoConsulta campo;
        campo.strIdioma = c.idioma;
        EXPECT_TRUE(campo.booCargar(fila));
        EXPECT_EQ(campo.strNombre, "IMPORTE");
        EXPECT_EQ(campo.strTipo, c.tipoLeido);
        EXPECT_EQ(campo.lngLongitud, c.ancho);
        EXPECT_EQ(campo.lngColAlignment(), c.columna);
        EXPECT_EQ(campo.strTitulo, c.titulo);
        EXPECT_FALSE(campo.booVisible);
    }
    // A row without a column: its member's box, the others still read.
    platform::ScopedRecordingUi ui;
    common::Coleccion corta;
    corta.add(QString("NIF"), "CAMPO");
    clsCampoConsulta campo;
    campo.strIdioma = "C";
    EXPECT_FALSE(campo.booCargar(corta));
    EXPECT_EQ(campo.strNombre, "NIF");
    // Eight of the nine columns are absent, yet six boxes are expected, which fits one title and
    // one description being read for the language. The recorder is created after the loop, so only
    // this load is counted.
    EXPECT_EQ(ui->boxes().size(), 6);
    EXPECT_EQ(ui->boxes().first().title, "Cargar Valores de Campo");
}
