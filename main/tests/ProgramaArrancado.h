#pragma once
// The started program of the recipient tests, with a few shortcuts into
// its user database for the declarant tests.

#include "test_perceptores_entorno.h"

#include "shell/Mdi.h"

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <QVariant>

class ProgramaArrancado : public EntornoPerceptores {
protected:
    void SetUp() override
    {
        EntornoPerceptores::SetUp();
        // The main window's first activation brings up the start notice;
        // let it come and close it, so it takes no focus from the screens.
        if (ctx.objMdi) {
            QApplication::setActiveWindow(ctx.objMdi.get());
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->close();
            QCoreApplication::processEvents();
        }
        ui->clear();
    }
    void sql(const QString& texto, const QVariantList& valores = {})
    {
        auto st = bd().prepare(texto);
        for (int i = 0; i < valores.size(); ++i) st.bind(i + 1, valores.at(i));
        st.exec();
    }
    QVariant valor(const QString& texto, const QVariantList& valores = {})
    {
        auto st = bd().prepare(texto);
        for (int i = 0; i < valores.size(); ++i) st.bind(i + 1, valores.at(i));
        return st.next() ? st.value(0) : QVariant();
    }
    int cuenta(const QString& tabla, const QString& donde = QString(), const QVariantList& valores = {})
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla + (donde.isEmpty() ? QString() : " WHERE " + donde),
                     valores)
            .toInt();
    }
    void persona(const QString& nif, const QString& nombre)
    {
        sql("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES (?, ?)", {nif, nombre});
    }
    void declarante(const QString& nif, const QString& nombre)
    {
        persona(nif, nombre);
        sql("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO) VALUES (?, 'R')", {nif});
    }
    void perceptor(const QString& nifDeclarante, int linea, const QString& nif, const QString& nombre)
    {
        if (cuenta("PERSONAS", "NIF = ?", {nif}) == 0) persona(nif, nombre);
        sql("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC) VALUES (?, ?, ?)", {nifDeclarante, linea, nif});
    }
};
