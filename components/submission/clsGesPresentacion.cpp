#include "submission/clsGesPresentacion.h"

#include "submission/F_AVANCE.h"
#include "submission/F_AVISOFORMAPAGO.h"
#include "submission/F_CAMBIARFP.h"
#include "submission/F_IBAN.h"
#include "submission/F_IMPRESORA.h"
#include "submission/F_SELECCION.h"
#include "submission/clsArbolErrores.h"
#include "submission/frmProgreso.h"

#include "common/BFG_BAS.h"
#include "common/BFG_FINI.h"
#include "common/BFG_FOR.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "common/clsGesMSG.h"
#include "platform/Folders.h"
#include "platform/SqlEngine.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>

namespace submission {

namespace sql = platform::sql;

namespace {

bool hayVentanas() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

// The busy pointer for the length of a load.
class CursorOcupado {
public:
    CursorOcupado() : m_activo(hayVentanas()) {
        if (m_activo) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorOcupado() {
        if (m_activo) QApplication::restoreOverrideCursor();
    }

private:
    bool m_activo;
};

QString seccionPersonal(const QString& nombre) {
    return QStringLiteral("Gestion de Presentaciones - ") + nombre;
}

QString seccionCampo(const QString& nombre, int i) {
    return nombre + QStringLiteral(" - Campo ") + QString::number(i);
}

common::RunTimeError fallo(const QString& texto) { return common::RunTimeError(5, texto); }

} // namespace

QString strFicConfiguracionPorDefecto() {
    return platform::joinPath(platform::stateFolder(), QStringLiteral("KW15_SUBM.INI"));
}

clsGesPresentacion::clsGesPresentacion() {
    // Each step on its own; a failing one is skipped without a message.
    common::StepTrap trap = common::StepTrap::silent();
    trap.step([&] { strFicConfiguracion = strFicConfiguracionPorDefecto(); });
    trap.step([&] { objArbolErrores = std::make_unique<clsArbolErrores>(); });
    trap.step([&] { objArbolErrores->strModelo = strModelo; });
    trap.step([&] { objGestorMensajes = std::make_unique<common::clsGesMSG>(); });
    // Windows need a running widget application; a manager used only for
    // its services (booComprobarCampoComun) has none.
    if (hayVentanas()) {
        trap.step([&] { frmAvisoCartaPago = std::make_unique<F_AVISOFORMAPAGO>(); });
        trap.step([&] { frmCambiarFP = std::make_unique<F_CAMBIARFP>(); });
        trap.step([&] { CrearVentanasSalida(); });
    }
}

clsGesPresentacion::~clsGesPresentacion() { Cerrar(); }

bool clsGesPresentacion::booCargarConfiguracion(const QString& p_strBDL) {
    CursorOcupado cursor;
    common::StepTrap trap(QStringLiteral("Cargar Configuracion Gestor de Presentacion"));
    bool booFallo = false;

    sql::Database definicion;
    trap.step([&] {
        if (!definicion.open(p_strBDL, sql::OpenMode::ReadOnly))
            throw fallo(QStringLiteral("No se puede abrir la base de datos '%1': %2")
                            .arg(p_strBDL, definicion.lastError().message));
    });
    if (!trap.failed()) {
        trap.step([&] {
            if (!objGestorMensajes) throw common::RunTimeError(91);
            // The reader holds Spanish and Basque only.
            objGestorMensajes->strIdioma = m_strIdioma == QLatin1String("C") ? QStringLiteral("C")
                                                                             : QStringLiteral("E");
            objGestorMensajes->strTabla = strNombre + QStringLiteral("_MENSAJES");
            objGestorMensajes->strCampoCas = QStringLiteral("DES_CAS");
            objGestorMensajes->strCampoEus = QStringLiteral("DES_EUS");
            objGestorMensajes->strCampoCodigo = QStringLiteral("CODIGO");
            if (!objGestorMensajes->booCargar(definicion)) booFallo = true;
        });
        if (!trap.failed() && !booFallo && !booCargarCampos(definicion)) booFallo = true;
        if (!trap.failed() && !booFallo && !booCargarCombos(definicion)) booFallo = true;
        if (!trap.failed() && !booFallo)
            trap.step([&] { objArbolErrores->strModelo = strModelo; });
        if (!trap.failed() && !booFallo) {
            CargarOrdenacionInicial();
            CargarConfiguracionPersonal();
        }
        definicion.close();
    }

    trap.step([&] {
        dtbW = std::make_unique<sql::Database>();
        if (!dtbW->open(strBD, booExclusivo ? sql::OpenMode::Exclusive : sql::OpenMode::Shared)) {
            const QString texto = dtbW->lastError().message;
            dtbW.reset();
            throw fallo(QStringLiteral("No se puede abrir la base de datos '%1': %2").arg(strBD, texto));
        }
    });
    for (auto& entrada : colCombos)
        if (!entrada.value->CargarValores()) booFallo = true;

    if (objGestorMensajes) {
        strTerraPagoPregunta = objGestorMensajes->strMensaje(QStringLiteral("M_TERRAPAGO_PREGUNTA"));
        strTerraPagoCheck = objGestorMensajes->strMensaje(QStringLiteral("M_TERRAPAGO_CHECK"));
        strTerraPagoAviso = objGestorMensajes->strMensaje(QStringLiteral("M_TERRAPAGO_AVISO"));
    }
    const bool ok = !trap.failed() && !booFallo;
    // Only a complete load holds the user's settings; saving after a
    // failed one would replace them with what little was read.
    m_booGuardarAlCerrar = ok;
    return ok;
}

bool clsGesPresentacion::booCargarCampos(sql::Database& p_Dtb) {
    common::StepTrap trap(QStringLiteral("Cargar Campos"));
    bool booFallo = false;
    common::Coleccion filas;
    const QString sentencia = QStringLiteral("SELECT * FROM ") +
                              sql::Database::quoteIdentifier(strNombre + QStringLiteral("_CAMPOS")) +
                              QStringLiteral(" ORDER BY ORDEN");
    if (!BFG_BAS::booBAS_CargarColeccion(p_Dtb, filas, sentencia, 0, QString(), false, false)) return false;
    for (const auto& entrada : filas) {
        const common::ColeccionPtr fila = entrada.value.value<common::ColeccionPtr>();
        auto campo = std::make_shared<clsCampoConsulta>();
        campo->objGesPresentacion = this;
        if (!fila || !campo->booCargar(*fila)) {
            booFallo = true;
            continue;
        }
        trap.step([&] {
            if (!colCampos.add(campo, campo->strNombre))
                throw common::RunTimeError(common::rterr::DuplicateKey,
                                           QStringLiteral("La columna '%1' está repetida en la definición.")
                                               .arg(campo->strNombre));
        });
    }
    return !booFallo && !trap.failed();
}

bool clsGesPresentacion::booCargarCombos(sql::Database& p_Dtb) {
    common::StepTrap trap(QStringLiteral("Cargar Combos"));
    bool booFallo = false;
    common::Coleccion filas;
    const QString sentencia = QStringLiteral("SELECT * FROM ") +
                              sql::Database::quoteIdentifier(strNombre + QStringLiteral("_COMBOS")) +
                              QStringLiteral(" ORDER BY ORDEN");
    if (!BFG_BAS::booBAS_CargarColeccion(p_Dtb, filas, sentencia, 0, QString(), false, false)) return false;
    for (const auto& entrada : filas) {
        const common::ColeccionPtr fila = entrada.value.value<common::ColeccionPtr>();
        auto combo = std::make_shared<clsComboConsulta>();
        combo->objGesPresentacion = this;
        if (!fila || !combo->booCargar(*fila)) {
            booFallo = true;
            continue;
        }
        trap.step([&] {
            if (!colCombos.add(combo, combo->strNombre))
                throw common::RunTimeError(common::rterr::DuplicateKey,
                                           QStringLiteral("El filtro '%1' está repetido en la definición.")
                                               .arg(combo->strNombre));
        });
    }
    return !booFallo && !trap.failed();
}

void clsGesPresentacion::CargarOrdenacionInicial() {
    common::StepTrap trap(QStringLiteral("Cargar Ordenacion Inicial"));
    trap.step([&] {
        colOrden.clear();
        for (int i = 1; i <= colCampos.count(); ++i) {
            for (const auto& entrada : colCampos) {
                if (entrada.value->intOrdenInicial != i) continue;
                colOrden.add(entrada.value, entrada.value->strNombre);
                break;
            }
        }
    });
}

void clsGesPresentacion::CargarConfiguracionPersonal() {
    common::StepTrap trap(QStringLiteral("Cargar Configuracion Personal"));
    trap.step([&] {
        const QString s = seccionPersonal(strNombre);
        const int n = int(common::Val(BFG_FINI::StrLeerINI(strFicConfiguracion, s,
                                                           QStringLiteral("Numero Campos Ordenacion"),
                                                           QStringLiteral("0"))));
        if (n > 0) {
            colOrden.clear();
            for (int i = 1; i <= n; ++i) {
                const QString nombre = BFG_FINI::StrLeerINI(
                    strFicConfiguracion, s, QStringLiteral("Campo Ordenacion ") + QString::number(i), QString());
                const auto* campo = colCampos.find(nombre);
                if (!campo || !colOrden.add(*campo, (*campo)->strNombre))
                    throw fallo(QStringLiteral("La columna de ordenación '%1' no es válida.").arg(nombre));
            }
        }
        const int m = int(common::Val(
            BFG_FINI::StrLeerINI(strFicConfiguracion, s, QStringLiteral("Numero Campos"), QStringLiteral("0"))));
        for (int i = 1; i <= m; ++i) {
            const QString seccion = seccionCampo(strNombre, i);
            const QString nombre = BFG_FINI::StrLeerINI(strFicConfiguracion, seccion, QStringLiteral("Nombre"), QString());
            const QString valor =
                BFG_FINI::StrLeerINI(strFicConfiguracion, seccion, QStringLiteral("Valor Seleccion"), QString());
            auto* campo = colCampos.find(nombre);
            if (!campo) throw fallo(QStringLiteral("La columna '%1' no existe en la lista.").arg(nombre));
            (*campo)->strValorSeleccion = valor;
        }
    });
}

void clsGesPresentacion::GuardarConfiguracionPersonal() {
    common::StepTrap trap(QStringLiteral("Guardar Configuracion Personal"));
    trap.step([&] {
        const QString s = seccionPersonal(strNombre);
        BFG_FINI::voidEscribirIni(strFicConfiguracion, s, QStringLiteral("Numero Campos"),
                                  QString::number(colCampos.count()));
        int i = 0;
        for (const auto& entrada : colCampos) {
            ++i;
            BFG_FINI::voidEscribirIni(strFicConfiguracion, seccionCampo(strNombre, i), QStringLiteral("Nombre"),
                                      entrada.value->strNombre);
            BFG_FINI::voidEscribirIni(strFicConfiguracion, seccionCampo(strNombre, i),
                                      QStringLiteral("Valor Seleccion"), entrada.value->strValorSeleccion);
        }
        BFG_FINI::voidEscribirIni(strFicConfiguracion, s, QStringLiteral("Numero Campos Ordenacion"),
                                  QString::number(colOrden.count()));
        i = 0;
        for (const auto& entrada : colOrden) {
            ++i;
            BFG_FINI::voidEscribirIni(strFicConfiguracion, s, QStringLiteral("Campo Ordenacion ") + QString::number(i),
                                      entrada.value->strNombre);
        }
    });
}

bool clsGesPresentacion::booColumnasConsulta(QStringList& p_columnas) {
    if (!dtbW || !dtbW->isOpen()) throw fallo(QStringLiteral("La base de datos de usuario no está abierta."));
    sql::Statement st = dtbW->prepare(QStringLiteral("SELECT * FROM ") + sql::Database::quoteIdentifier(strConsulta));
    if (!st.isValid())
        throw fallo(QStringLiteral("No se encuentra la consulta '%1': %2").arg(strConsulta, dtbW->lastError().message));
    p_columnas = st.columnNames();
    return true;
}

// The query's own spelling of a definition's column, which must be one of
// the query's columns: definitions name columns, they never add SQL.
QString clsGesPresentacion::strColumna(const QString& p_strCampoTabla, const QStringList& p_columnas) const {
    for (const QString& c : p_columnas)
        if (c.compare(p_strCampoTabla, Qt::CaseInsensitive) == 0) return sql::Database::quoteIdentifier(c);
    throw fallo(QStringLiteral("La consulta '%1' no tiene la columna '%2'.").arg(strConsulta, p_strCampoTabla));
}

QString clsGesPresentacion::strSQL_SELECT(QVariantList& p_parametros) {
    p_parametros.clear();
    QString sentencia;
    common::StepTrap trap(QStringLiteral("strSQL_SELECT"));
    trap.step([&] {
        QStringList columnas;
        booColumnasConsulta(columnas);
        QStringList lista, condiciones, orden;
        QVariantList valores;
        for (const auto& entrada : colCampos) {
            const QString columna = strColumna(entrada.value->strCampoTabla(), columnas);
            lista << columna;
            const QVariant valor = entrada.value->vntValorSQL();
            if (!valor.isValid()) continue;
            condiciones << columna + QStringLiteral("=?");
            valores << valor;
        }
        for (const auto& entrada : colOrden) orden << strColumna(entrada.value->strCampoTabla(), columnas);
        sentencia = QStringLiteral("SELECT ") + lista.join(u',') + QStringLiteral(" FROM ") +
                    sql::Database::quoteIdentifier(strConsulta);
        if (!condiciones.isEmpty()) sentencia += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
        if (!orden.isEmpty()) sentencia += QStringLiteral(" ORDER BY ") + orden.join(u',');
        p_parametros = valores;
    });
    if (trap.failed()) {
        p_parametros.clear();
        return {};
    }
    return sentencia;
}

bool clsGesPresentacion::booSentenciaValoresFiltro(const clsComboConsulta& p_combo, QString& p_strSQL) {
    common::StepTrap trap(QStringLiteral("Cargar"));
    trap.step([&] {
        QStringList columnas;
        booColumnasConsulta(columnas);
        const QString codigo = strColumna(p_combo.objCampoCodigo->strCampoTabla(), columnas);
        const QString descripcion = strColumna(p_combo.objCampoDescripcion->strCampoTabla(), columnas);
        // A filter that shows its own codes reads the column once: a row
        // record cannot hold one name twice.
        const QString lista = codigo == descripcion ? codigo : codigo + u',' + descripcion;
        p_strSQL = QStringLiteral("SELECT DISTINCT ") + lista + QStringLiteral(" FROM ") +
                   sql::Database::quoteIdentifier(strConsulta) + QStringLiteral(" ORDER BY ") + codigo;
    });
    return !trap.failed();
}

bool clsGesPresentacion::booCargarDeclaraciones() {
    common::StepTrap trap(QStringLiteral("Cargar Declaraciones"));
    bool booFallo = false;
    colDeclaraciones.clear();
    QVariantList parametros;
    const QString sentencia = strSQL_SELECT(parametros);
    if (sentencia.isEmpty()) return false;
    trap.step([&] {
        if (!BFG_BAS::booBAS_CargarColeccion(*dtbW, colDeclaraciones, sentencia, 0, QString(), false, false,
                                             parametros))
            booFallo = true;
        for (auto& entrada : colDeclaraciones) {
            const common::ColeccionPtr fila = entrada.value.value<common::ColeccionPtr>();
            if (!fila) continue;
            for (const auto& campo : colCampos) {
                if (campo.value->strFormateo != QLatin1String("IMPORTE")) continue;
                QVariant* valor = fila->find(campo.value->strCampoTabla());
                if (valor) *valor = BFG_FOR::strCurrencyBAS_PAN(valor->toString(), QStringLiteral("E"));
            }
        }
    });
    return !booFallo && !trap.failed();
}

QString clsGesPresentacion::strListaOrdenacion() const {
    QStringList descripciones;
    for (const auto& entrada : colOrden) descripciones << entrada.value->strDescripcion;
    return descripciones.join(QStringLiteral(", "));
}

bool clsGesPresentacion::booComprobarCampoComun(const QString& p_strCampo, const common::Coleccion& p_colDeclaraciones) {
    bool iguales = true;
    common::StepTrap trap{QString()};
    trap.step([&] {
        if (p_colDeclaraciones.count() < 2) return;
        auto valor = [&](int i) {
            const common::ColeccionPtr fila = p_colDeclaraciones.item(i).value<common::ColeccionPtr>();
            if (!fila) throw common::RunTimeError(91);
            return fila->item(p_strCampo).toString().trimmed().toUpper();
        };
        const QString primero = valor(1);
        for (int i = 2; i <= p_colDeclaraciones.count(); ++i)
            if (valor(i) != primero) {
                iguales = false;
                return;
            }
    });
    return iguales && !trap.failed();
}

bool clsGesPresentacion::booMostrarPantallaSeleccion() {
    common::StepTrap trap(QStringLiteral("Mostrar Pantalla Seleccion"));
    QPointer<F_SELECCION> pantalla;
    trap.step([&] { frmSeleccion.reset(); });
    trap.step([&] {
        frmSeleccion = std::make_unique<F_SELECCION>();
        pantalla = frmSeleccion.get();
        pantalla->objGesPresentacion = this;
    });
    trap.step([&] {
        if (!pantalla) throw common::RunTimeError(91);
        pantalla->show();
    });
    trap.step([&] {
        // The screen is modeless: its events, and the client's callbacks,
        // run in this loop until it closes.
        if (!pantalla || !pantalla->booActivo) return;
        QEventLoop espera;
        QObject::connect(pantalla.data(), &F_SELECCION::Descargada, &espera, &QEventLoop::quit);
        QObject::connect(pantalla.data(), &QObject::destroyed, &espera, &QEventLoop::quit);
        espera.exec();
    });
    return !trap.failed();
}

void clsGesPresentacion::Cerrar() {
    common::StepTrap trap = common::StepTrap::silent();
    if (m_booGuardarAlCerrar) {
        m_booGuardarAlCerrar = false;
        trap.step([&] { GuardarConfiguracionPersonal(); });
    }
    trap.step([&] { colCombos.clear(); });
    trap.step([&] { colCampos.clear(); });
    trap.step([&] { colDeclaraciones.clear(); });
    trap.step([&] { colOrden.clear(); });
    objPresentacion = nullptr;
    m_objGrabDatosBanco = nullptr;
    trap.step([&] { LiberarVentanasSalida(); });
    trap.step([&] { frmAvisoCartaPago.reset(); });
    trap.step([&] { frmCambiarFP.reset(); });
    trap.step([&] {
        // The screen goes with its manager. While a presentation runs in it
        // (this call comes from its callback) it closes itself when that
        // ends.
        if (!frmSeleccion) return;
        F_SELECCION* pantalla = frmSeleccion.release();
        pantalla->CerrarConGestor();
    });
    trap.step([&] { frmIBAN.reset(); });
    trap.step([&] { objGestorMensajes.reset(); });
    trap.step([&] { objArbolErrores.reset(); });
    trap.step([&] {
        if (dtbW) dtbW->close();
        dtbW.reset();
    });
    m_booCerrado = true;
}

void clsGesPresentacion::MostrarFormularioAvisoCartaPago(QWidget* p_Formulario) {
    if (frmAvisoCartaPago) submission::MostrarFormularioAvisoCartaPago(*frmAvisoCartaPago, p_Formulario);
}

void clsGesPresentacion::MostrarFormularioCambiarFP() {
    if (frmCambiarFP) frmCambiarFP->exec();
}

void clsGesPresentacion::MostrarMensajeDomiciliacionCartaPago(int16_t p_intDomi, int16_t p_intCP,
                                                              bool& p_booCancelado, QWidget* p_Formulario) {
    submission::MostrarMensajeDomiciliacionCartaPago(objGestorMensajes.get(), p_intDomi, p_intCP, p_booCancelado,
                                                     p_Formulario);
}

void clsGesPresentacion::MostrarMensajeSinOpcionCambioFP(const QString& p_strMensaje) {
    submission::MostrarMensajeSinOpcionCambioFP(objGestorMensajes.get(), p_strMensaje);
}

bool clsGesPresentacion::booMostrarPantallaIBAN() {
    common::StepTrap trap(QStringLiteral("Mostrar Pantalla IBAN"));
    auto ventana = std::make_unique<F_IBAN>();
    trap.step([&] { ventana->strIdioma = m_strIdioma; });
    trap.step([&] { frmIBAN = std::move(ventana); });
    trap.step([&] {
        if (!frmIBAN) throw common::RunTimeError(91);
        frmIBAN->exec();
    });
    return !trap.failed();
}

} // namespace submission
