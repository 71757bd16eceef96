#pragma once
// Reinvestment boxes of the common-format page file: every page that holds
// one of a year's four boxes of the reinvestment table gets, once, the
// boxes of that year's label and coefficient, right after the box that
// called for them.

#include "printengine/FamiliaMotor.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace printengine {

class clsGenDatRein {
public:
    explicit clsGenDatRein(FamiliaMotor familia = FamiliaMotor::General);

    // The document's model; set once after creation.
    QString strModelo;

    // p_colPartida: the child-element lines of one box block (leading
    // blanks do not matter). The blocks to add are appended to
    // p_colRegistrosExtras.
    void ControlDatosReinvesion(const QStringList& p_colPartida, QStringList& p_colRegistrosExtras);
    // At the end of every page: each page gets its own generated boxes.
    void ClearRegistroPagina() { m_colRegistroPagina.clear(); }

    int lngNumeroReglas() const;
    // Only the layouts of models other than "220" carry the table; in
    // "220" the same numbers are other boxes and call for nothing.
    bool booModeloConTabla() const { return strModelo != QLatin1String("220"); }

    // The tag and the value of one element line: "<CODIGO>1815</CODIGO>"
    // gives "CODIGO" and "1815".
    static void ObtenerEtiquetaValor(const QString& linea, QString& etiqueta, QString& valor);

private:
    struct Regla {
        int32_t PARTIDA_ORIGEN;
        int32_t PARTIDA_A_GENERAR;
        QString VALOR;
        QString TIPO;
    };
    void ConfigurarInfoGenerable(FamiliaMotor familia);
    void AgregarCON(const QString& etiqueta, int32_t partidaEtiqueta, const QString& coeficiente,
                    int32_t partidaCoeficiente, const QString& origenes);
    void GenerarPartida(const Regla& regla, QStringList& lineas);

    QHash<int32_t, QList<Regla>> m_colConversiones;
    QSet<int32_t> m_colRegistroPagina;
};

} // namespace printengine
