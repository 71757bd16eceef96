#pragma once
// The started program of the recipient tests, with a few shortcuts into
// its user database for the declarant tests.

#include "test_perceptores_entorno.h"

#include <QStringList>
#include <QVariant>

class ProgramaArrancado : public EntornoPerceptores {
protected:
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
