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

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// Runs f on the first visible window of type W once it is up (a modal
// window's own wait runs it).
template <typename W, typename F>
void alAparecer(QObject* dueno, F f)
{
    auto* reloj = new QTimer(dueno);
    reloj->setInterval(20);
    QObject::connect(reloj, &QTimer::timeout, [=] {
        W* w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<W*>(t); d && d->isVisible()) w = d;
        if (!w) return;
        reloj->stop();
        reloj->deleteLater();
        f(*w);
    });
    reloj->start();
}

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
