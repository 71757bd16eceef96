// The error tree: cap, keys, collections of entries and pruning.

#include "submission/clsArbolErrores.h"

#include "platform/RecordingUi.h"

#include <gtest/gtest.h>

using submission::clsArbolErrores;

namespace {

QStringList claves(const clsArbolErrores& a) {
    QStringList r;
    for (const auto& e : *a.colErrores) r << e.value->strClave;
    return r;
}

} // namespace

TEST(ArbolErrores, ElTopeGuardaElQuinientosYCuentaLosOmitidos) {
    platform::ScopedRecordingUi ui;
    clsArbolErrores a;
    a.strModelo = QStringLiteral("115");
    a.AgregarGrupo(QStringLiteral("Declarante"), QStringLiteral("K_1"), QString(), true, QStringLiteral("GRUPO"));
    for (int i = 1; i <= 500; ++i) ASSERT_TRUE(a.booAgregarError(QStringLiteral("K_1"), QString::number(i), {}, {}));
    EXPECT_FALSE(a.booDemasiadosErrores);
    EXPECT_EQ(a.colErrores->item(QStringLiteral("K_1"))->colErrores.last().at(0), QStringLiteral("500"));

    // Beyond the cap even a missing group is not looked up.
    EXPECT_TRUE(a.booAgregarError(QStringLiteral("K_1"), QStringLiteral("501"), {}, {}));
    EXPECT_TRUE(a.booAgregarError(QStringLiteral("NO_EXISTE"), QStringLiteral("502"), {}, {}));
    EXPECT_EQ(a.lngNumErrores, 500);
    EXPECT_TRUE(a.booDemasiadosErrores);
    EXPECT_EQ(a.lngErroresOmitidos, 2);
    EXPECT_EQ(a.colErrores->item(QStringLiteral("K_1"))->colErrores.size(), 500);
    EXPECT_TRUE(ui->boxes().isEmpty());

    // The last group says how many were left out, and only once.
    a.AgregarAvisoOmitidos(nullptr);
    a.AgregarAvisoOmitidos(nullptr);
    ASSERT_EQ(a.colErrores->count(), 2);
    const auto& aviso = a.colErrores->item(2);
    EXPECT_TRUE(aviso->strDescripcion.endsWith(QStringLiteral(" 2")));
    EXPECT_EQ(aviso->intImagen(), 3);
    EXPECT_TRUE(aviso->strClavePadre.isEmpty());

    a.Inicializar();
    EXPECT_EQ(a.lngNumErrores, 0);
    EXPECT_EQ(a.lngErroresOmitidos, 0);
    EXPECT_FALSE(a.booDemasiadosErrores);
    EXPECT_TRUE(a.colErrores->isEmpty());
    EXPECT_EQ(a.strModelo, QStringLiteral("115"));
}

TEST(ArbolErrores, ClavesNormalizadas) {
    platform::ScopedRecordingUi ui;
    clsArbolErrores a;
    a.AgregarGrupo(QStringLiteral("Presentador"), QStringLiteral("  k_1 "), QString(), true, QStringLiteral("GRUPO"));
    a.AgregarGrupo(QStringLiteral("Hijo"), QStringLiteral("k_2"), QStringLiteral(" k_1"), false, QStringLiteral("ERROR"));
    ASSERT_EQ(claves(a), (QStringList{QStringLiteral("K_1"), QStringLiteral("K_2")}));
    EXPECT_EQ(a.colErrores->item(QStringLiteral("K_2"))->strClavePadre, QStringLiteral("K_1"));
    EXPECT_TRUE(a.colErrores->item(QStringLiteral("K_1"))->colHijos.contains(QStringLiteral("K_2")));

    struct Caso { QString clave; bool encontrado; };
    const Caso casos[] = {{QStringLiteral("k_1"), true}, {QStringLiteral("K_2"), true},
                          {QStringLiteral(" k_1 "), false}, {QStringLiteral("K_3"), false}};
    for (const Caso& c : casos) {
        ui->clear();
        EXPECT_EQ(a.booAgregarError(c.clave, QStringLiteral(" desc "), QStringLiteral(" campo"), QStringLiteral("v ")),
                  c.encontrado) << c.clave.toStdString();
        if (c.encontrado) {
            EXPECT_TRUE(ui->boxes().isEmpty());
        } else {
            ASSERT_EQ(ui->boxes().size(), 1);
            EXPECT_EQ(ui->boxes().at(0).text, QStringLiteral("No existe el grupo de errores '") + c.clave + "'");
        }
    }
    EXPECT_EQ(a.colErrores->item(QStringLiteral("K_1"))->colErrores.at(0),
              (QStringList{QStringLiteral("desc"), QStringLiteral("campo"), QStringLiteral("v")}));
    EXPECT_EQ(a.lngNumErrores, 2);
    EXPECT_EQ(a.colErrores->item(QStringLiteral("K_1"))->lngNumeroErrores(*a.colErrores), 2);

    // A second group under a taken key (any case) leaves the first as it was.
    ui->clear();
    a.AgregarGrupo(QStringLiteral("Otro"), QStringLiteral("K_1"), QString(), false, QStringLiteral("INFORMATIVO"));
    ASSERT_EQ(ui->boxTexts(), QStringList{QStringLiteral("Ya existe un grupo de errores con la clave 'K_1'")});
    const auto& primero = a.colErrores->item(QStringLiteral("K_1"));
    EXPECT_EQ(primero->strDescripcion, QStringLiteral("Presentador"));
    EXPECT_EQ(primero->colHijos.count(), 1);

    // A missing parent: the group stays at the top, nobody's child.
    ui->clear();
    a.AgregarGrupo(QStringLiteral("Huérfano"), QStringLiteral("K_9"), QStringLiteral("K_8"), false, QString());
    ASSERT_EQ(ui->boxTexts(), QStringList{QStringLiteral("No se encuentra el grupo padre 'K_8'.")});
    EXPECT_TRUE(a.colErrores->contains(QStringLiteral("K_9")));
}

TEST(ArbolErrores, ColeccionDeEntradas) {
    platform::ScopedRecordingUi ui;
    clsArbolErrores a;
    a.AgregarGrupo(QStringLiteral("G"), QStringLiteral("K_1"), QString(), true, QStringLiteral("GRUPO"));
    QList<QStringList> entradas{{QStringLiteral("solo descripción")},
                                {QStringLiteral("d"), QStringLiteral("c"), QStringLiteral("v")}};
    a.AgregarColeccionErrores(QStringLiteral("K_1"), entradas);
    EXPECT_EQ(entradas.at(0), (QStringList{QStringLiteral("solo descripción"), QString(), QString()}));
    EXPECT_EQ(a.colErrores->item(QStringLiteral("K_1"))->colErrores.size(), 2);

    // A missing group: one box, nothing added.
    QList<QStringList> otras{{QStringLiteral("a")}, {QStringLiteral("b")}};
    a.AgregarColeccionErrores(QStringLiteral("K_X"), otras);
    EXPECT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(a.lngNumErrores, 2);
}

TEST(ArbolErrores, PodaDeGruposVacios) {
    platform::ScopedRecordingUi ui;
    struct Caso {
        const char* nombre;
        QStringList conEntrada;  // groups that get one entry
        QStringList quedan;
    };
    // Tree: K_1 > K_2 > K_3, K_1 > K_4, and K_5 alone at the top.
    const Caso casos[] = {
        {"entrada en la hoja", {QStringLiteral("K_3")}, {QStringLiteral("K_1"), QStringLiteral("K_2"), QStringLiteral("K_3")}},
        {"sin entradas", {}, {}},
        {"hermano vacío", {QStringLiteral("K_4")}, {QStringLiteral("K_1"), QStringLiteral("K_4")}},
        {"raíz sola", {QStringLiteral("K_5")}, {QStringLiteral("K_5")}},
    };
    for (const Caso& c : casos) {
        clsArbolErrores a;
        a.AgregarGrupo("1", QStringLiteral("K_1"), {}, true, QStringLiteral("GRUPO"));
        a.AgregarGrupo("2", QStringLiteral("K_2"), QStringLiteral("K_1"), true, QStringLiteral("GRUPO"));
        a.AgregarGrupo("3", QStringLiteral("K_3"), QStringLiteral("K_2"), true, QStringLiteral("GRUPO"));
        a.AgregarGrupo("4", QStringLiteral("K_4"), QStringLiteral("K_1"), true, QStringLiteral("GRUPO"));
        a.AgregarGrupo("5", QStringLiteral("K_5"), {}, true, QStringLiteral("INFORMATIVO"));
        for (const QString& k : c.conEntrada) a.booAgregarError(k, QStringLiteral("x"), {}, {});
        a.EliminarNodosVacios(nullptr);
        EXPECT_EQ(claves(a), c.quedan) << c.nombre;
        for (const auto& e : *a.colErrores)
            for (const auto& h : e.value->colHijos)
                EXPECT_TRUE(a.colErrores->contains(h.value)) << c.nombre << " " << h.value.toStdString();
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(ArbolErrores, VentanaDeArbolVacioNoSeMuestra) {
    platform::ScopedRecordingUi ui;
    clsArbolErrores a;
    a.MostrarVentana(nullptr, true);  // would block if it opened a window
    EXPECT_TRUE(ui->boxes().isEmpty());
}
