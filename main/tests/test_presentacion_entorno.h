#pragma once
// The started program with a presentation object, and selections built the
// way the selection screen hands them over.

#include "ProgramaArrancado.h"

#include "presentation/ClsPresentacion.h"
#include "shell/Mensajes.h"

#include "formats/clsProcesadorFicheros.h"

#include <initializer_list>
#include <utility>

class EntornoPresentacion : public ProgramaArrancado {
protected:
    using Campos = std::initializer_list<std::pair<const char*, QString>>;

    void SetUp() override
    {
        ProgramaArrancado::SetUp();
        if (HasFatalFailure()) return;
        pres = std::make_unique<presentation::ClsPresentacion>(ctx);
    }
    void TearDown() override
    {
        pres.reset();
        ProgramaArrancado::TearDown();
    }
    static void agregarFila(common::Coleccion& sel, Campos campos)
    {
        auto r = common::newColeccion();
        for (const auto& [k, v] : campos) r->add(v, QString::fromLatin1(k));
        sel.add(QVariant::fromValue(r));
    }
    QString val(int n) { return shell::TRV180_MAIN::strObtenerMensaje(ctx, "VAL", n, "C"); }
    QStringList vals(std::initializer_list<int> ns)
    {
        QStringList l;
        for (int n : ns) l << val(n);
        return l;
    }
    // A declarant with n recipient lines, all of one recipient.
    void declaranteConLineas(const QString& nif, int lineas, int ejercicio = 2015)
    {
        declarante(nif, "DECLARANTE " + nif);
        sql("UPDATE DECLARANTE SET EJERCICIO = ? WHERE NIF = ?", {ejercicio, nif});
        if (cuenta("PERSONAS", "NIF = ?", {"11111111H"}) == 0) persona("11111111H", "PERCEPTOR UNO");
        const int base = valor("SELECT COALESCE(MAX(NUM_PERCEPCION), 0) FROM PERCEPTOR").toInt();
        sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC) SELECT ?, ? + i, '11111111H' FROM n "
            "WHERE ? > 0",
            {lineas, nif, base, lineas});
    }

    // Error-file records built with the shipped layout, as the modules do.
    QString registro(const QString& codigo, const QString& tipo, const QString& texto = "texto",
                     const QString& referencia = "REF")
    {
        if (!motor) {
            motor = std::make_unique<formats::clsProcesadorFicheros>();
            EXPECT_TRUE(motor->booFormatos_Cargar(*ctx.objBDLectura->Dtb(), "MI_FORMATO_LOG"));
        }
        common::Coleccion v;
        for (const QVariant& x : {QVariant(1), QVariant(""), QVariant(referencia), QVariant(""), QVariant(codigo),
                                  QVariant(""), QVariant(tipo), QVariant(""), QVariant(texto)})
            v.add(x);
        return motor->strCOL_FTO("ERROR", v);
    }
    std::unique_ptr<presentation::ClsPresentacion> pres;
    std::unique_ptr<formats::clsProcesadorFicheros> motor;
};
