/*
 * Keeps in memory the years and periods of each model, the concepts and the organ read from the
 * database, and fills a window's concept, year and period lists from them. Inicializar must run
 * first, since the lists and the description lookups read only what it stored. The lists are the
 * "cbo" controls 0, 1 and 2, and they depend on each other in that order: the model decides the
 * years, and model plus year decide the periods. Work runs in StepTrap steps, so that a run-time
 * error ends its own step and the steps after it still run.
 */
#include "attacheddocs/clsGestorPeriodos.h"

#include "attacheddocs/PRINCIPAL.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "platform/Clock.h"

#include <QComboBox>
#include <QWidget>

namespace anexos {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;

namespace {

// The rows of a statement as lists of texts in column order.
QList<QStringList> filas(data::clsInterfazAlmacDAO36& bd, const data::SentenciaSQL& sql)
{
    Coleccion datos;
    QList<QStringList> out;
    bd.booRecuperarDatosSQL(sql, datos, false);  // a failed query yields no rows
    for (const auto& e : datos) {
        QStringList fila;
        const ColeccionPtr r = e.value.value<ColeccionPtr>();
        // A row without a collection still gives an empty list, so the row count holds. Callers
        // read columns with value(n), which yields an empty text when the column is missing.
        if (r)
            for (const auto& c : *r) fila << c.value.toString();
        out << fila;
    }
    return out;
}

// Throws instead of returning null, so callers use the result unchecked but must call it inside a
// trap step.
QComboBox* lista(QWidget& p_Form, int p_intIndice)
{
    auto* c = qobject_cast<QComboBox*>(common::formcontrols::find(&p_Form, QStringLiteral("cbo"), p_intIndice));
    if (!c) throw RunTimeError(common::rterr::ControlNotFound);
    return c;
}

// Run before a refill, so that the entries of the earlier model or year don't stay ahead of the
// new ones.
void vaciar(QComboBox* c)
{
    while (c->count() > 0) c->removeItem(0);
}

} // namespace

void clsGestorPeriodos::Inicializar(data::clsInterfazAlmacDAO36& p_objInterfazBaseDatos, const QString& p_strIdioma)
{
    StepTrap trap(QStringLiteral("Inicializar"));
    // "E" takes the TXTEUS texts and any other language TXTCAS. Period texts are kept in this one
    // language, so a change of language needs another Inicializar; concepts and organ are kept in
    // both.
    const QString columna = p_strIdioma == QLatin1String("E") ? QStringLiteral("TXTEUS") : QStringLiteral("TXTCAS");
    // Without this a second run would meet its own concepts as duplicate keys.
    m_colEjercicios.clear();
    m_colPeriodos.clear();
    m_colConceptos.clear();
    m_strOrganoCas.clear();
    m_strOrganoEus.clear();
    data::clsInterfazAlmacDAO36& bd = p_objInterfazBaseDatos;
    trap.step([&] {
        for (const QStringList& m :
             filas(bd, data::SentenciaSQL(QStringLiteral("SELECT DISTINCT MODELO FROM DA_MOD_EJ_PER ORDER BY MODELO")))) {
            const QString modelo = m.value(0);
            QStringList ejercicios;
            const auto anos = filas(bd, data::SentenciaSQL(QStringLiteral("SELECT DISTINCT EJERCICIO FROM DA_MOD_EJ_PER "
                                                                          "WHERE MODELO = ? ORDER BY EJERCICIO"),
                                                           {modelo}));
            for (const QStringList& a : anos) {
                const QString ejercicio = a.value(0);
                ejercicios << ejercicio;
                QList<Periodo> periodos;
                // The year was read as text but is bound as a number: "2023" goes in as 2023.
                // Descending type order puts quarters (T) first, then months (M), then the whole
                // year (A).
                const auto tipos = filas(
                    bd, data::SentenciaSQL(QStringLiteral("SELECT DISTINCT TIPO_PERIODO FROM DA_MOD_EJ_PER "
                                                          "WHERE MODELO = ? AND EJERCICIO = ? ORDER BY TIPO_PERIODO DESC"),
                                           {modelo, qint64(common::Val(ejercicio))}));
                for (const QStringList& t : tipos) trap.step([&] { AgregarPeriodos(t.value(0), periodos, columna); });
                // Stored even when no period was added, so a missing key means an unknown model
                // and year, not an empty list. CargarListaPeriodos must build its key with the
                // same function.
                m_colPeriodos.insert(strClavePeriodos(modelo, ejercicio), periodos);
            }
            m_colEjercicios.insert(modelo, ejercicios);
        }
    });
    trap.step([&] {
        for (const QStringList& c : filas(bd, data::SentenciaSQL(QStringLiteral(
                                                  "SELECT \"INDEX\", CONC_CAS, CONC_EUS, MODELO FROM DA_CONCEPTOS "
                                                  "ORDER BY \"INDEX\"")))) {
            Concepto k;
            k.lngIndex = common::CLng(common::Val(c.value(0)));
            k.strCas = c.value(1);
            k.strEus = c.value(2);
            k.strModelo = c.value(3);
            // A step of its own, so a repeated index costs only the later concept and the loop
            // goes on.
            trap.step([&] {
                for (const Concepto& o : m_colConceptos)
                    if (o.lngIndex == k.lngIndex) throw RunTimeError(common::rterr::DuplicateKey);
                m_colConceptos << k;
            });
        }
    });
    trap.step([&] {
        const auto organos = filas(
            bd, data::SentenciaSQL(QStringLiteral("SELECT ORG_CAS, ORG_EUS FROM DA_ORGANO ORDER BY \"INDEX\"")));
        // Only a single row counts as the organ. With none or several both names stay empty, and
        // strDescripcionOrgano returns an empty text.
        if (organos.size() == 1) {
            m_strOrganoCas = organos.first().value(0);
            m_strOrganoEus = organos.first().value(1);
        }
    });
}

// Appends the periods of one type, told apart by VALOR: "0" is the year (A), a number above zero a
// quarter (T), and a text that is not numeric a month (M). So "3" enters for T only. Any other
// type adds nothing.
void clsGestorPeriodos::AgregarPeriodos(const QString& p_strTipo, QList<Periodo>& p_colPeriodos,
                                        const QString& p_strColumna)
{
    // Every type reads the list in its order: quarters and months by ORDEN,
    // and the year too, so that no engine's row order decides.
    const auto todas = filas(PRINCIPAL::objBDLectura(),
                             data::SentenciaSQL(QStringLiteral("SELECT VALOR, ORDEN, %1 FROM LISTA_PERIODOS ORDER BY ORDEN")
                                                    .arg(p_strColumna)));
    for (const QStringList& f : todas) {
        const QString valor = f.value(0);
        bool entra = false;
        if (p_strTipo == QLatin1String("A"))
            entra = valor == QLatin1String("0");
        else if (p_strTipo == QLatin1String("T"))
            entra = common::IsNumeric(valor) && common::Val(valor) > 0;
        else if (p_strTipo == QLatin1String("M"))
            entra = !common::IsNumeric(valor);
        if (!entra) continue;
        // VALOR serves only for the choice above; what is kept is ORDEN and the text in the chosen
        // language.
        const Periodo p{f.value(1), f.value(2)};
        // A text met twice is reported and the later row left out.
        StepTrap(QStringLiteral("Inicializar")).step([&] {
            // The list is shared by the types of one model and year, so a text clashes across
            // types too, and case makes no difference.
            for (const Periodo& o : p_colPeriodos)
                if (o.strValor.compare(p.strValor, Qt::CaseInsensitive) == 0)
                    throw RunTimeError(common::rterr::DuplicateKey);
            p_colPeriodos << p;
        });
    }
}

// Accepts the concept in either language and returns it in the one asked for. The match is exact,
// the lowest index wins, and an unknown concept gives an empty text.
QString clsGestorPeriodos::strDescripcionConcepto(const QString& p_strConceptoOrigen, const QString& p_strIdioma) const
{
    for (const Concepto& c : m_colConceptos)
        if (c.strCas == p_strConceptoOrigen || c.strEus == p_strConceptoOrigen)
            return p_strIdioma == QLatin1String("E") ? c.strEus : c.strCas;
    return QString();
}

QString clsGestorPeriodos::strDescripcionOrgano(const QString& p_strIdioma) const
{
    return p_strIdioma == QLatin1String("E") ? m_strOrganoEus : m_strOrganoCas;
}

// Turns a list position, counted from 0, into a stored index, counted from 1: position 0 finds the
// concept with index 1. If none has it, the error stays in the step and the result is empty.
QString clsGestorPeriodos::strObtenerModeloporIndice(int32_t p_lngIndex) const
{
    StepTrap trap(QStringLiteral("strObtenerModeloporIndice"));
    QString modelo;
    trap.step([&] {
        for (const Concepto& c : m_colConceptos)
            if (c.lngIndex == p_lngIndex + 1) {
                modelo = c.strModelo;
                return;
            }
        throw RunTimeError(common::rterr::SubscriptOutOfRange);
    });
    return modelo;
}

void clsGestorPeriodos::CargarListaConceptos(clsEscrito&, QWidget& p_Form, const QString& p_strModelo,
                                             const QString& p_strIdioma)
{
    StepTrap trap(QStringLiteral("Cargar lista conceptos"));
    trap.step([&] {
        if (m_colConceptos.isEmpty()) return;
        QComboBox* cbo = lista(p_Form, 0);
        int posicion = 0;
        // Entries go in by index, so position p stands for index p + 1, as
        // strObtenerModeloporIndice expects, provided the list starts empty and the indexes run
        // from 1 without gaps.
        for (const Concepto& c : m_colConceptos) {
            cbo->addItem(p_strIdioma == QLatin1String("E") ? c.strEus : c.strCas);
            // If several concepts share the model the last one is selected; if none has it, the
            // first entry.
            if (c.strModelo == p_strModelo) posicion = cbo->count() - 1;
        }
        cbo->setCurrentIndex(posicion);
    });
}

void clsGestorPeriodos::CargarListaEjercicios(clsEscrito&, QWidget& p_Form, const QString& p_strEjercicio,
                                              const QString&, const QString& p_strModelo)
{
    StepTrap trap(QStringLiteral("Cargar lista ejercicios"));
    trap.step([&] {
        QComboBox* cbo = lista(p_Form, 1);
        vaciar(cbo);
        // The list is already empty here, so neither a missing nor an unknown model leaves old
        // years on show.
        if (p_strModelo.isEmpty()) return;
        if (!m_colEjercicios.contains(p_strModelo)) throw RunTimeError(common::rterr::ElementNotFound);
        const QString actual = QString::number(platform::today().year());
        int guardado = -1, deHoy = -1;
        for (const QString& e : m_colEjercicios.value(p_strModelo)) {
            cbo->addItem(e);
            if (e == p_strEjercicio) guardado = cbo->count() - 1;
            if (e == actual) deHoy = cbo->count() - 1;
        }
        // The saved year comes first, then the current one, then the last in the list. With 2021,
        // 2022 and 2023, a saved "2022" selects position 1; with no saved year and today in 2025,
        // position 2 is selected.
        if (cbo->count() == 1)
            cbo->setCurrentIndex(0);
        else if (cbo->count() > 1)
            cbo->setCurrentIndex(guardado >= 0 ? guardado : deHoy >= 0 ? deHoy : cbo->count() - 1);
    });
}

void clsGestorPeriodos::CargarListaPeriodos(clsEscrito&, QWidget& p_Form, const QString& p_strPeriodo,
                                            const QString&, const QString& p_strModelo, const QString& p_strEjercicio)
{
    StepTrap trap(QStringLiteral("Cargar lista períodos"));
    trap.step([&] {
        QComboBox* cbo = lista(p_Form, 2);
        vaciar(cbo);
        if (p_strModelo.isEmpty() || p_strEjercicio.isEmpty()) return;
        const QString clave = strClavePeriodos(p_strModelo, p_strEjercicio);
        if (!m_colPeriodos.contains(clave)) throw RunTimeError(common::rterr::ElementNotFound);
        int guardado = 0;
        for (const Periodo& p : m_colPeriodos.value(clave)) {
            cbo->addItem(p.strValor);
            const int pos = cbo->count() - 1;
            // The item data carries ORDEN as a number, by which MostrarValoresCombo finds the
            // period. If ORDEN is not numeric the entry stays in the list without data, which
            // reads there as 0.
            trap.step([&] {
                if (!common::IsNumeric(p.strOrden)) throw RunTimeError(common::rterr::TypeMismatch);
                cbo->setItemData(pos, int(common::CLng(common::Val(p.strOrden))));
            });
            // The saved period is an ORDEN, not the visible text, and is compared as text here.
            // Without a match the first entry is selected.
            if (p.strOrden == p_strPeriodo) guardado = pos;
        }
        if (cbo->count() == 1)
            cbo->setCurrentIndex(0);
        else if (cbo->count() > 1)
            cbo->setCurrentIndex(guardado);
    });
}

// Selects stored values in lists that must already be filled. A value that isn't found leaves that
// list's selection as it was.
void clsGestorPeriodos::MostrarValoresCombo(clsEscrito&, QWidget& p_Form, const QString& p_strModelo,
                                            const QString& p_strEjercicio, const QString& p_strPeriodo,
                                            bool p_booSoloConcepto)
{
    StepTrap trap(QStringLiteral("Mostrar valores combo"));
    trap.step([&] {
        QComboBox* conceptos = lista(p_Form, 0);
        // Stops at the first concept of the model, unlike CargarListaConceptos, which keeps the
        // last.
        for (int p = 0; p < conceptos->count(); ++p)
            if (strObtenerModeloporIndice(p) == p_strModelo) {
                conceptos->setCurrentIndex(p);
                break;
            }
    });
    if (p_booSoloConcepto) return;
    trap.step([&] {
        QComboBox* ejercicios = lista(p_Form, 1);
        for (int p = 0; p < ejercicios->count(); ++p)
            if (ejercicios->itemText(p) == p_strEjercicio) {
                ejercicios->setCurrentIndex(p);
                break;
            }
    });
    trap.step([&] {
        QComboBox* periodos = lista(p_Form, 2);
        // Compared as numbers, so "03" finds the entry whose data is 3.
        const int buscado = int(common::CLng(common::Val(p_strPeriodo)));
        for (int p = 0; p < periodos->count(); ++p)
            if (periodos->itemData(p).toInt() == buscado) {
                periodos->setCurrentIndex(p);
                break;
            }
    });
}

} // namespace anexos
