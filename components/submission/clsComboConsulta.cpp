#include "submission/clsComboConsulta.h"

#include "submission/clsCampoConsulta.h"
#include "submission/clsGesPresentacion.h"

#include "common/BFG_BAS.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "common/clsGesMSG.h"

#include <QComboBox>

namespace submission {

namespace {

QString texto(const common::Coleccion& valores, const char* columna) {
    const QVariant* v = valores.find(QString::fromLatin1(columna));
    if (!v) throw common::RunTimeError(common::rterr::ElementNotFound,
                                       QStringLiteral("No se encuentra la columna %1 en la definición.")
                                           .arg(QString::fromLatin1(columna)));
    return v->toString();
}

common::ColeccionPtr registro(const QVariant& v) { return v.value<common::ColeccionPtr>(); }

QString valorDe(const common::ColeccionPtr& fila, const QString& columna) {
    if (!fila) return {};
    const QVariant* v = fila->find(columna);
    return v ? v->toString() : QString();
}

} // namespace

bool clsComboConsulta::booCargar(const common::Coleccion& p_Valores) {
    common::StepTrap trap(QStringLiteral("Cargar Valores de Combo"));
    trap.step([&] {
        if (!objGesPresentacion) throw common::RunTimeError(91);
        const bool cas = objGesPresentacion->strIdioma() == QLatin1String("C");
        strNombre = texto(p_Valores, "NOMBRE").trimmed().toUpper();
        strDescripcion = texto(p_Valores, cas ? "DES_CAS" : "DES_EUS");
        auto columna = [&](const char* nombre) {
            const QString c = texto(p_Valores, nombre).trimmed();
            auto* campo = objGesPresentacion->colCampos.find(c);
            if (!campo)
                throw common::RunTimeError(common::rterr::ElementNotFound,
                                           QStringLiteral("El filtro %1 nombra la columna '%2', que la lista no tiene.")
                                               .arg(strNombre, c));
            return *campo;
        };
        objCampoCodigo = columna("CAMPO_CODIGO");
        objCampoDescripcion = columna("CAMPO_DESCRIPCION");
        booOpcionTodos = texto(p_Valores, "OPCION_TODOS").trimmed().toUpper() == QLatin1String("S");
        lngAnchura = int32_t(common::Val(texto(p_Valores, "ANCHURA")));
        if (strNombre.isEmpty())
            throw common::RunTimeError(common::rterr::InvalidPropertyValue,
                                       QStringLiteral("Un filtro de la definición no tiene nombre."));
    });
    return !trap.failed();
}

bool clsComboConsulta::CargarValores() {
    common::StepTrap trap(QStringLiteral("Cargar"));
    bool booFallo = false;
    trap.step([&] {
        colValores.clear();
        if (!objGesPresentacion || !objCampoCodigo || !objCampoDescripcion) throw common::RunTimeError(91);
        QString sql;
        if (!objGesPresentacion->booSentenciaValoresFiltro(*this, sql)) {
            booFallo = true;
        } else if (!BFG_BAS::booBAS_CargarColeccion(*objGesPresentacion->dtbW, colValores, sql, 0, QString(), false,
                                                    false)) {
            booFallo = true;
        }
        if (!booOpcionTodos) return;
        const QVariant todos = QVariant::fromValue(common::newColeccion());
        if (colValores.isEmpty())
            colValores.add(todos);
        else
            colValores.addBefore(todos, QString(), 1);
    });
    return !booFallo && !trap.failed();
}

void clsComboConsulta::CargarComboBox(QComboBox* p_Cbo) {
    common::StepTrap trap(QStringLiteral("Cargar Combo Box"));
    trap.step([&] {
        if (!p_Cbo || !objCampoCodigo || !objCampoDescripcion || !objGesPresentacion) throw common::RunTimeError(91);
        p_Cbo->setToolTip(objCampoDescripcion->strDescripcion);
        p_Cbo->clear();
        const QString elegido = objCampoCodigo->strValorSeleccion.trimmed().toUpper();
        const QString codigo = objCampoCodigo->strCampoTabla();
        const QString descripcion = objCampoDescripcion->strCampoTabla();
        int seleccion = -1;
        for (const auto& entrada : colValores) {
            const common::ColeccionPtr fila = registro(entrada.value);
            if (!fila || fila->isEmpty()) {
                p_Cbo->addItem(objGesPresentacion->objGestorMensajes
                                   ? objGesPresentacion->objGestorMensajes->strMensaje(QStringLiteral("(TODOS)"))
                                   : QString());
                if (elegido.isEmpty()) seleccion = p_Cbo->count() - 1;
            } else {
                p_Cbo->addItem(valorDe(fila, descripcion));
                if (valorDe(fila, codigo).trimmed().toUpper() == elegido) seleccion = p_Cbo->count() - 1;
            }
        }
        p_Cbo->setCurrentIndex(seleccion);
    });
}

void clsComboConsulta::lngValorSeleccionado(int32_t p_lngIndice) {
    common::StepTrap trap(QStringLiteral("Property let Valor Seleccionado"));
    trap.step([&] {
        if (!objCampoCodigo) throw common::RunTimeError(91);
        // An index without an entry leaves the column unfiltered.
        objCampoCodigo->strValorSeleccion.clear();
        QString valor;
        if (p_lngIndice >= 0) {
            const QVariant& entrada = colValores.item(p_lngIndice + 1);
            const common::ColeccionPtr fila = registro(entrada);
            if (fila && !fila->isEmpty()) valor = valorDe(fila, objCampoCodigo->strCampoTabla());
        }
        objCampoCodigo->strValorSeleccion = valor;
    });
}

} // namespace submission
