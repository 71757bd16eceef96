#include "import/clsGesImportacion.h"

#include "import/F_IMPORTAR.h"

#include "common/BFG_BAS.h"
#include "common/RunTimeError.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/UiService.h"
#include "submission/F_AVANCE.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>

namespace importacion {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;

namespace {

const QString kSeccion = QStringLiteral("Importacion");

// Opens a definition or data database shared and read-only; a failure is
// the step's run-time error.
void abrirLectura(platform::sql::Database& p_Dtb, const QString& p_strRuta)
{
    if (!p_Dtb.open(platform::findExisting(p_strRuta), platform::sql::OpenMode::ReadOnly))
        throw RunTimeError(common::rterr::PathFileAccessError, p_Dtb.lastError().message);
}

} // namespace

clsGesImportacion::clsGesImportacion()
    : StrFicheroINI(platform::joinPath(platform::stateFolder(), QStringLiteral("Gestor Importaciones.INI"))),
      strFicheroLog(platform::joinPath(platform::stateFolder(), QStringLiteral("Importacion.Log")))
{
}

clsGesImportacion::~clsGesImportacion()
{
    LiberarConAvance(objGestorMensajes, [this] {
        colFormatosImportacion = common::KeyedCollection<FormatoPtr>();
        colEntidades = common::KeyedCollection<EntidadPtr>();
        colListas = common::KeyedCollection<ColeccionPtr>();
        m_arbol.Inicializar();
        objAppImportacion = nullptr;
        m_frmAsistente = nullptr;
    });
}

void LiberarConAvance(common::clsGesMSG& p_objGesMensajes, const std::function<void()>& p_liberar)
{
    std::unique_ptr<submission::F_AVANCE> avance;
    const auto texto = [&](const char* codigo) {
        return p_objGesMensajes.colMensajes && p_objGesMensajes.colMensajes->contains(QLatin1String(codigo))
                   ? p_objGesMensajes.strMensaje(QLatin1String(codigo))
                   : QString();
    };
    try {
        const QString titulo = texto("M_DESCARGA");
        if (!titulo.isEmpty() && qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QCoreApplication::processEvents();
            avance = std::make_unique<submission::F_AVANCE>();
            avance->lngMinimo = 1;
            avance->lngMaximo = 100;
            avance->lngIncremento = 1;
            avance->booAutoIncremento = true;
            avance->booAutoReverse = true;
            avance->strTitulo(titulo);
            avance->strCancelar(texto("M_CANCELAR"));
            avance->Mostrar();
        }
    } catch (...) {
    }
    p_liberar();
    if (avance) avance->Descargar(true);
}

bool clsGesImportacion::booAgregarListaCOL(const ColeccionPtr& p_Lista, const QString& p_strNombre)
{
    StepTrap trap(QStringLiteral("Agregar Lista COL"));
    trap.step([&] {
        if (!colListas.add(p_Lista, p_strNombre.trimmed().toUpper())) throw RunTimeError(common::rterr::DuplicateKey);
    });
    if (trap.failed()) platform::msgBox(QStringLiteral("Error al agregar la lista '") + p_strNombre + QStringLiteral("'"));
    return !trap.failed();
}

bool clsGesImportacion::booAgregarListaSQL(const QString& p_strSQL, const QString& p_strBD, const QString& p_strNombre)
{
    StepTrap trap(QStringLiteral("Agregar Lista SQL"));
    bool ok = true;
    trap.step([&] {
        platform::sql::Database bd;
        abrirLectura(bd, p_strBD);
        const ColeccionPtr lista = common::newColeccion();
        // A query the reader cannot run registers nothing; the reader has
        // said why.
        if (BFG_BAS::booBAS_CargarColeccion(bd, *lista, p_strSQL, 0, QString(), false, true))
            ok = booAgregarListaCOL(lista, p_strNombre);
    });
    return ok && !trap.failed();
}

bool clsGesImportacion::booInicializar(const QString& p_strBDL)
{
    StepTrap trap(QStringLiteral("Inicializar"));
    platform::sql::Database bd;
    if (!trap.step([&] { abrirLectura(bd, p_strBDL); })) return false;
    bool ok = true;
    trap.step([&] {
        objGestorMensajes.strTabla = strNombre + QStringLiteral("_MENSAJES");
        objGestorMensajes.strIdioma = strIdioma;
        ok = objGestorMensajes.booCargar(bd) && booCargarEntidades(bd);
    });
    bd.close();
    m_arbol.strModelo = strModelo;
    return ok && !trap.failed();
}

bool clsGesImportacion::booAgregarFormato(const QString& p_strNombre, const QString& p_strBDL,
                                          const QString& p_strTablaFormato, const QString& p_strDescripcion,
                                          bool p_booEditable, const QString& p_strAvisoFormato)
{
    StepTrap trap(QStringLiteral("Agregar Formato"));
    trap.step([&] {
        auto formato = std::make_shared<clsFtoImportacion>();
        platform::sql::Database bd;
        abrirLectura(bd, p_strBDL);
        // A layout table that does not load leaves the format out; the
        // engine has said why.
        if (!formato->objGesFicheros->booFormatos_Cargar(bd, p_strTablaFormato)) return;
        formato->strNombre = p_strNombre.trimmed().toUpper();
        formato->strFichero = p_strTablaFormato;
        formato->strDescripcion = p_strDescripcion;
        formato->booEditable = p_booEditable;
        formato->strNotaAviso = p_strAvisoFormato;
        if (!colFormatosImportacion.add(formato, formato->strNombre)) throw RunTimeError(common::rterr::DuplicateKey);
    });
    if (trap.failed())
        platform::msgBox(QStringLiteral("Error al agregar el formato '") + p_strDescripcion + QStringLiteral("' - ") +
                         p_strNombre + QStringLiteral(".->") + p_strTablaFormato);
    return !trap.failed();
}

bool clsGesImportacion::booCargarEntidades(platform::sql::Database& p_Dtb)
{
    StepTrap trap(QStringLiteral("Cargar Entidades"));
    bool ok = true;
    Coleccion filas;
    if (!BFG_BAS::booBAS_CargarColeccion(p_Dtb, filas, QStringLiteral("SELECT * FROM IMPORTACION_ENTIDADES ORDER BY ORDEN"),
                                         0, QString(), false, true))
        return true;
    for (const auto& f : filas) {
        const ColeccionPtr fila = f.value.value<ColeccionPtr>();
        auto entidad = std::make_shared<clsEntidad>();
        entidad->strIdioma = strIdioma;
        const bool cargada = fila && entidad->booCargar(*fila);
        if (cargada && colEntidades.count() >= kMaximoEntidades) {
            // Every entity needs its counter row; row 99 is the logged one.
            platform::msgBox(QStringLiteral("No se pueden importar más de %1 entidades: la entidad '").arg(kMaximoEntidades) +
                             entidad->strNombre + QStringLiteral("' y las siguientes no se cargan."));
            ok = false;
            break;
        }
        if (!cargada || !colEntidades.add(entidad, entidad->strNombre)) {
            platform::msgBox(QStringLiteral("Error al cargar la entidad '") + entidad->strNombre + QStringLiteral("'"));
            ok = false;
            break;
        }
    }
    for (const auto& e : colEntidades) {
        for (const QString& n : e.value->colEntidadesAsociadas) {
            trap.step([&] {
                EntidadPtr* asociada = colEntidades.find(n);
                if (!asociada || (*asociada)->colEntidadesDependientes.contains(e.value->strNombre))
                    throw RunTimeError(common::rterr::ElementNotFound);
                (*asociada)->colEntidadesDependientes << e.value->strNombre;
            });
        }
    }
    return ok && !trap.failed();
}

void clsGesImportacion::MostrarVentana()
{
    StepTrap trap(QStringLiteral("MostrarVentana"));
    trap.step([&] {
        QPointer<F_IMPORTAR> frm = new F_IMPORTAR(*this, strIdioma);
        frm->setAttribute(Qt::WA_DeleteOnClose, false);
        m_frmAsistente = frm;
        frm->show();
        // The wizard is modeless: wait here, the events running, until it
        // has accepted to close.
        QEventLoop bucle;
        QObject::connect(frm.data(), &QDialog::finished, &bucle, &QEventLoop::quit);
        QObject::connect(frm.data(), &QObject::destroyed, &bucle, &QEventLoop::quit);
        if (frm->booActivo()) bucle.exec();
        m_frmAsistente = nullptr;
        delete frm.data();
    });
}

QString clsGesImportacion::strParametroIni(const QString& p_strNombre) const
{
    return platform::profile::readString(StrFicheroINI, kSeccion, p_strNombre, QString()).trimmed();
}

void clsGesImportacion::strParametroIni(const QString& p_strNombre, const QString& p_strValor)
{
    platform::profile::writeString(StrFicheroINI, kSeccion, p_strNombre, p_strValor);
}

int32_t clsGesImportacion::lngNumeroEntidad(const QString& p_strNombre) const
{
    const QString nombre = p_strNombre.trimmed().toUpper();
    for (int i = 1; i <= colEntidades.count(); ++i)
        if ((*colEntidades.findAt(i))->strNombre.trimmed().toUpper() == nombre) return i;
    return 0;
}

void clsGesImportacion::frmAsistente(F_IMPORTAR* p_frm)
{
    m_frmAsistente = p_frm;
}

int32_t clsGesImportacion::PreguntaSiNo(const QString& p_strMensaje)
{
    return m_frmAsistente ? m_frmAsistente->MensajeSiNo(p_strMensaje) : 0;
}

const clsEntidad* clsGesImportacion::objEntidad(const QString& p_strNombre) const
{
    const EntidadPtr* e = colEntidades.find(p_strNombre);
    return e ? e->get() : nullptr;
}

QStringList codigosMensajesImportacion()
{
    return {
        // Wizard frame.
        "M_CAPTION", "M_BUSCAR", "M_FICH", "M_FTO", "M_JUEGO", "M_FICHERO_DATOS", "M_PROCESADOS", "M_CORRECTOS",
        "M_ERRONEOS", "M_RECHAZADOS", "M_OTROS", "M_LST_ERRORES", "M_LST_RECHAZADOS", "M_SALIR", "M_SIGUIENTE",
        "M_ANTERIOR", "M_MSG_PASO_0_TITULO", "M_MSG_PASO_1_TITULO", "M_MSG_PASO_2_TITULO", "M_MSG_PASO_3_TITULO",
        "M_MSG_PASO_0_EXPLICACION", "M_MSG_PASO_1_EXPLICACION", "M_MSG_PASO_2_EXPLICACION",
        "M_MSG_PASO_3_EXPLICACION", "M_BYTES", "M_IMPORTAR", "M_REGISTROS_RECHAZADOS", "M_CONFIRMAR",
        "M_ERROR_FALTA_FICHERO", "M_ERROR_FICHERO_NO_ENCONTRADO", "M_SELECCIONAR_FORMATO", "M_ERROR_SELECCION",
        "M_TODOS", "M_TEXTO", "M_DESCARGA", "M_CANCELAR",
        // File check.
        "M_FORMATO_NO_TRATABLE", "M_FORMATO_NO_TRATABLE_BIS", "M_FORMATO_NO_TRATABLE_ESPECIAL", "M_ERROR_ASOCIAR",
        // Import.
        "M_IMPORTANDO", "M_FINAL_IMPORTACION", "M_IMPORTACION_ANULADA", "M_IMPORTACION_DETENIDA",
        "M_GRUPOS_IMPORTADOS", "M_GRUPO_NO_IMPORTADO", "M_RESUMEN_ENTIDAD", "M_RESUMEN_OTROS", "M_IMPORTADO",
        "M_IMPORTADOS", "M_NO_IMPORTADO", "M_NO_IMPORTADOS",
        // Field editor.
        "M_CAMPO", "M_REGISTRO", "M_POSICION_INICIAL", "M_LONGITUD", "M_LONGITUD_MAXIMA", "M_AVISO_POSICION",
        "M_AVISO_LONGITUD", "M_ACEPTAR",
        // Error tree window.
        "M_LISTA_ERRORES", "M_CARGA_ERRORES", "M_GENERANDO_INFORME", "M_ESPERE", "M_ERRORES_OMITIDOS",
        "M_GRUPOS_OMITIDOS"};
}

} // namespace importacion
