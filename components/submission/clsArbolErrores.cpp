#include "submission/clsArbolErrores.h"

#include "submission/F_ARBOL_ERRORES.h"
#include "submission/F_AVANCE.h"

#include "common/RunTimeError.h"
#include "common/clsGesMSG.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QCoreApplication>
#include <exception>

namespace submission {

QString strTextoMensaje(common::clsGesMSG* p_objGesMensajes, const QString& p_strCodigo) {
    return p_objGesMensajes ? p_objGesMensajes->strMensaje(p_strCodigo) : QString();
}

namespace {

class CursorEspera {
public:
    CursorEspera() : m_activo(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        if (m_activo) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorEspera() {
        if (m_activo) QApplication::restoreOverrideCursor();
    }

private:
    bool m_activo;
};

} // namespace

clsArbolErrores::clsArbolErrores() { Inicializar(); }

void clsArbolErrores::Inicializar() {
    colErrores = std::make_shared<ColeccionGrupos>();
    lngNumErrores = 0;
    lngErroresOmitidos = 0;
    booDemasiadosErrores = false;
}

void clsArbolErrores::AgregarGrupo(const QString& p_strTexto, const QString& p_strClave,
                                   const QString& p_strClavePadre, bool p_booDesplegado,
                                   const QString& p_strTipoGrupo) {
    auto grupo = std::make_shared<clsGrupoErrores>();
    grupo->strClave = p_strClave.trimmed().toUpper();
    grupo->strClavePadre = p_strClavePadre.trimmed().toUpper();
    grupo->booDesplegado = p_booDesplegado;
    grupo->strDescripcion = p_strTexto;
    grupo->strTipoGrupo = p_strTipoGrupo;

    if (!colErrores->add(grupo, grupo->strClave)) {
        platform::msgBox(QStringLiteral("Ya existe un grupo de errores con la clave '") + grupo->strClave +
                         QStringLiteral("'"));
        return;
    }
    if (grupo->strClavePadre.isEmpty()) return;
    GrupoPtr* padre = colErrores->find(grupo->strClavePadre);
    if (!padre) {
        platform::msgBox(QStringLiteral("No se encuentra el grupo padre '") + grupo->strClavePadre +
                             QStringLiteral("'."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return;
    }
    (*padre)->colHijos.add(grupo->strClave, grupo->strClave);
}

bool clsArbolErrores::booAgregarError(const QString& p_strClaveGrupo, const QString& p_strDescripcion,
                                      const QString& p_strCampo, const QString& p_strValor) {
    if (lngNumErrores >= lngNumeroMaximoErrores) {
        booDemasiadosErrores = true;
        ++lngErroresOmitidos;
        return true;
    }
    GrupoPtr* grupo = colErrores->find(p_strClaveGrupo);
    if (!grupo) {
        platform::msgBox(QStringLiteral("No existe el grupo de errores '") + p_strClaveGrupo + QStringLiteral("'"));
        return false;
    }
    (*grupo)->AgregarError(p_strDescripcion, p_strCampo, p_strValor);
    ++lngNumErrores;
    return true;
}

void clsArbolErrores::AgregarColeccionErrores(const QString& p_strClaveGrupo, QList<QStringList>& p_colErrores) {
    for (QStringList& entrada : p_colErrores) {
        while (entrada.size() < 3) entrada.append(QString());
        if (!booAgregarError(p_strClaveGrupo, entrada.at(0), entrada.at(1), entrada.at(2))) return;
    }
}

void clsArbolErrores::EliminarNodosVacios(common::clsGesMSG* p_objGesMensajes) {
    auto avance = nuevaVentanaAvance(strTextoMensaje(p_objGesMensajes, QStringLiteral("M_GENERANDO_INFORME")),
                                     strTextoMensaje(p_objGesMensajes, QStringLiteral("M_CANCELAR")), 1, 100000, true);
    const QString espere = strTextoMensaje(p_objGesMensajes, QStringLiteral("M_ESPERE"));
    auto avanzar = [&] {
        if (avance) avance->Avanzar(espere);
        QCoreApplication::processEvents();
    };
    try {
        for (;;) {
            QList<std::pair<QString, QString>> eliminar;
            for (const auto& e : *colErrores) {
                if (e.value->booVacio()) eliminar.append({e.value->strClave, e.value->strClavePadre});
                avanzar();
            }
            if (eliminar.isEmpty()) break;
            for (const auto& [clave, padre] : eliminar) {
                if (!padre.isEmpty()) {
                    if (GrupoPtr* g = colErrores->find(padre)) (*g)->EliminarHijo(clave);
                }
                avanzar();
            }
            for (const auto& [clave, padre] : eliminar) {
                if (!clave.isEmpty()) colErrores->remove(clave);
                avanzar();
            }
        }
    } catch (const std::exception& e) {
        platform::msgBox(QString::fromUtf8(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         QStringLiteral("Eliminar Nodos Vacios"));
    }
    if (avance) avance->Descargar(false);
}

void clsArbolErrores::AgregarAvisoOmitidos(common::clsGesMSG* p_objGesMensajes) {
    if (lngErroresOmitidos <= 0 || colErrores->contains(QLatin1String(kClaveAvisoOmitidos))) return;
    auto grupo = std::make_shared<clsGrupoErrores>();
    grupo->strClave = QLatin1String(kClaveAvisoOmitidos);
    grupo->strDescripcion = strTextoMensaje(p_objGesMensajes, QStringLiteral("M_ERRORES_OMITIDOS")).trimmed() +
                            QLatin1Char(' ') + QString::number(lngErroresOmitidos);
    grupo->strTipoGrupo = QStringLiteral("INFORMATIVO");
    colErrores->add(grupo, grupo->strClave);
}

void clsArbolErrores::MostrarVentana(common::clsGesMSG* p_objGesMensajes, bool p_booEliminarNodosVacios) {
    if (colErrores->isEmpty()) return;
    if (p_booEliminarNodosVacios) {
        CursorEspera cursor;
        EliminarNodosVacios(p_objGesMensajes);
    }
    // After pruning, so the notice (a group without entries) stays.
    AgregarAvisoOmitidos(p_objGesMensajes);
    F_ARBOL_ERRORES ventana;
    ventana.objGestorMensajes = p_objGesMensajes;
    ventana.colErrores = colErrores;
    ventana.strModelo = strModelo;
    ventana.exec();
}

} // namespace submission
