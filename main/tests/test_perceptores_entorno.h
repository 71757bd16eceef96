#pragma once
// The main program brought up on a fresh program folder, for the tests of
// the presenter, the recipient lines and their screens: every manager is
// loaded from the shipped definitions and the user database is a copy of
// the template.

#include "CarpetaPrograma.h"

#include "shell/Contexto.h"
#include "shell/TRV180_MAIN.h"

#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"

#include <gtest/gtest.h>

class EntornoPerceptores : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx.dialogosInstalacion.booPreguntarRed = [] { return false; };
        ctx.dialogosInstalacion.booPedirCarpeta = [](QString&) { return false; };
        ASSERT_TRUE(shell::TRV180_MAIN::Main(ctx)) << ui->boxTexts().join(" | ").toStdString();
        ui->clear();
    }
    void TearDown() override { shell::TRV180_MAIN::LiberarGestores(ctx); }

    platform::sql::Database& bd() { return *ctx.objBDEscritura->Dtb(); }
    objects::clsgestorObjetos& objetos() { return *ctx.objGestorObjetos; }
    // A record of the object with its defaults.
    common::ColeccionPtr nuevo(const QString& objeto)
    {
        auto r = common::newColeccion();
        objetos().booCrearObjeto(objeto, *r);
        return r;
    }
    void poner(common::Coleccion& r, const QString& objeto, const QString& prop, const QVariant& v)
    {
        objetos().AsignarValor(objeto, prop, v, r);
    }
    QString texto(const common::Coleccion& r, const QString& prop) { return r.item(prop).toString(); }
    QString boxes() { return ui->boxTexts().join(" | "); }

    CarpetaPrograma prog;
    platform::ScopedRecordingUi ui;
    shell::Contexto ctx;
};
