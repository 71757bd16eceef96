// Message texts and error lists through the shipped definitions.

#include "CarpetaPrograma.h"

#include "shell/Contexto.h"
#include "shell/Mensajes.h"

#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "messages/clsListaErrores.h"
#include "platform/RecordingUi.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace MAIN = shell::TRV180_MAIN;

namespace {

class Errores : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString bd = QDir(CarpetaPrograma::carpetaBuild()).filePath("TRV180R15.MDB");
        ctx.objGestorMensajes = std::make_unique<messages::clsGestorMensajes>();
        ASSERT_TRUE(ctx.objGestorMensajes->booInicializar(bd, "CON", "CON", 2015));
        ctx.objGestorErrores = std::make_shared<messages::clsGestorErrores>();
        ctx.objGestorErrores->setStrTablaErrores("LISTA_ERRORES");
        ctx.objGestorErrores->setStrTablaMaestroObjetos("MAESTRO_OBJETOS");
        ctx.objGestorErrores->setStrTablaObjetos("OBJETOS");
        ctx.objGestorErrores->setStrBDL(bd);
        ASSERT_TRUE(ctx.objGestorErrores->booInicializar(2015));
        lista = ctx.objGestorErrores->objCrearListaErrores();
    }
    shell::Contexto ctx;
    std::shared_ptr<messages::clsListaErrores> lista;
    platform::ScopedRecordingUi ui;
};

} // namespace

TEST_F(Errores, Mensajes)
{
    EXPECT_EQ(MAIN::strObtenerMensaje(ctx, "pan", 1, "C"), QString::fromUtf8("¿Desea borrar el declarante seleccionado?"));
    EXPECT_EQ(MAIN::strObtenerMensaje(ctx, "PAN", 1, "E"), "Hautatutako aitortzailea ezabatu nahi duzu?");
    EXPECT_EQ(MAIN::strObtenerMensaje(ctx, "PAN", 99999, "C"), "");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST_F(Errores, ColeccionDeGravesDejaLosAvisos)
{
    ASSERT_TRUE(lista->booAgregarError(11, "PERCEPTOR", 0, "RETINGR", "", 0, 0, "-5", "", "", nullptr, false));
    ASSERT_TRUE(lista->booAgregarError(2, "DECLARANTE", 0, "NIF", "", 0, 0, "X1", "", "", nullptr, false));
    ASSERT_TRUE(lista->booAgregarError(1, "DECLARANTE", 0, "$GENERAL", "", 0, 0, "", "", "", nullptr, false));
    EXPECT_EQ(MAIN::intClaveError(*lista, "DECLARANTE", "NIF", 2), 2);
    EXPECT_EQ(MAIN::intClaveError(*lista, "DECLARANTE", "NIF", 1), -1);

    QString campo;
    MAIN::MostrarError(ctx, *lista, "C", "Zelvorako Foru Kontzelua", campo);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(ui->boxes().first().text.contains("Dato")) << ui->boxes().first().text.toStdString();
    ui->clear();

    common::Coleccion textos;
    EXPECT_TRUE(MAIN::booObtenerColeccion(ctx, *lista, "C", textos));
    for (const auto& b : ui->boxes()) ADD_FAILURE() << b.title.toStdString() << ": " << b.text.toStdString();
    ASSERT_EQ(textos.count(), 2);
    // The warning stays in the list; the serious ones left it.
    ASSERT_EQ(lista->colErrores()->count(), 1);
    EXPECT_EQ(lista->colErrores()->item(1)->lngCodigo, 11);
    QStringList todos;
    for (int i = 1; i <= textos.count(); ++i) {
        const auto t = textos.item(i).value<common::ColeccionPtr>();
        QStringList partes;
        for (int j = 1; j <= t->count(); ++j) partes << t->item(j).toString();
        todos << partes.join("/");
    }
    // A general finding (no field description, no value) gives the error text alone.
    EXPECT_TRUE(todos.contains("Dato obligatorio.")) << todos.join(" | ").toStdString();
    EXPECT_TRUE(std::any_of(todos.begin(), todos.end(), [](const QString& s) {
        return s.startsWith("Dato incorrecto./") && s.endsWith("/X1");
    })) << todos.join(" | ").toStdString();

    // A second pass over the warnings-only list fails nothing.
    common::Coleccion otra;
    EXPECT_TRUE(MAIN::booObtenerColeccion(ctx, *lista, "E", otra));
    EXPECT_EQ(otra.count(), 0);
}
