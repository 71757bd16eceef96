#pragma once
// The models a letter can refer to, their years and periods, the tax
// concepts with their model and the organ's name: read once when the module
// starts (the host's read database and the module's period list), then
// served from memory to the header windows' three linked lists and to the
// letters' print preparation.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <cstdint>

class QComboBox;
class QWidget;

namespace data {
class clsInterfazAlmacDAO36;
}

namespace anexos {

class clsEscrito;

class clsGestorPeriodos {
public:
    // One period of a model and year: its order in the period list (what a
    // letter stores) and its text in the language of the run.
    struct Periodo {
        QString strOrden;
        QString strValor;
    };
    struct Concepto {
        QString strCas;
        QString strEus;
        QString strModelo;
        int32_t lngIndex = 0;
    };

    // Reads models, years, period types, concepts and the organ through the
    // host's read database, and the periods from the module's own.
    void Inicializar(data::clsInterfazAlmacDAO36& p_objInterfazBaseDatos, const QString& p_strIdioma);
    // The text, in the language, of the concept whose Spanish or Basque text
    // is p_strConceptoOrigen (exactly); "" when none is.
    QString strDescripcionConcepto(const QString& p_strConceptoOrigen, const QString& p_strIdioma) const;
    QString strDescripcionOrgano(const QString& p_strIdioma) const;
    // The model of the concept at a position of the concept list (from 0).
    QString strObtenerModeloporIndice(int32_t p_lngIndex) const;

    // The header window's lists cbo(0) concepts, cbo(1) years, cbo(2)
    // periods. Selecting an entry runs the window's selection handler.
    void CargarListaConceptos(clsEscrito& p_objEscrito, QWidget& p_Form, const QString& p_strModelo,
                              const QString& p_strIdioma);
    void CargarListaEjercicios(clsEscrito& p_objEscrito, QWidget& p_Form, const QString& p_strEjercicio,
                               const QString& p_strConcepto, const QString& p_strModelo);
    void CargarListaPeriodos(clsEscrito& p_objEscrito, QWidget& p_Form, const QString& p_strPeriodo,
                             const QString& p_strConcepto, const QString& p_strModelo, const QString& p_strEjercicio);
    void MostrarValoresCombo(clsEscrito& p_objEscrito, QWidget& p_Form, const QString& p_strModelo,
                             const QString& p_strEjercicio, const QString& p_strPeriodo, bool p_booSoloConcepto);

    // What was read, for callers that look.
    QStringList colEjercicios(const QString& p_strModelo) const { return m_colEjercicios.value(p_strModelo); }
    QList<Periodo> colPeriodos(const QString& p_strModelo, const QString& p_strEjercicio) const
    {
        return m_colPeriodos.value(strClavePeriodos(p_strModelo, p_strEjercicio));
    }
    const QList<Concepto>& colConceptos() const { return m_colConceptos; }

private:
    // Model and year with a separator between them, so that model "1"
    // with year "15..." never meets model "11" with year "5...".
    static QString strClavePeriodos(const QString& p_strModelo, const QString& p_strEjercicio)
    {
        return p_strModelo + QLatin1Char('|') + p_strEjercicio;
    }
    void AgregarPeriodos(const QString& p_strTipo, QList<Periodo>& p_colPeriodos, const QString& p_strColumna);

    QMap<QString, QStringList> m_colEjercicios;
    QMap<QString, QList<Periodo>> m_colPeriodos;
    QList<Concepto> m_colConceptos;
    QString m_strOrganoCas;
    QString m_strOrganoEus;
};

} // namespace anexos
