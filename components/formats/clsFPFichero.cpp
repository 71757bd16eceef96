#include "clsFPFichero.h"

#include "ClsCampo.h"
#include "ClsFormato.h"
#include "ModFormatoPersonalizado.h"
#include "ModUtilidades.h"
#include "clsProcesadorFicheros.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"

namespace formats {

namespace fp = ModFormatoPersonalizado;
using namespace common::rterr;

namespace {

const QString kGeneral = QStringLiteral("General");

// Adds under the item's name as a keyed collection of the run-time does: an
// empty name is an invalid argument, a taken one a duplicate key.
template <typename T>
void agregarPorNombre(common::KeyedCollection<T>& coleccion, const T& item, const QString& nombre)
{
    if (nombre.isEmpty()) util::lanzar(InvalidArgument);
    if (!coleccion.add(item, nombre)) util::lanzar(DuplicateKey);
}

// A field of the engine's own formats as a field of a custom record type.
FPCampoPtr convertirCampo(const ClsCampo& origen, const QString& formato)
{
    auto campo = std::make_shared<clsFPCampo>();
    campo->strNombre(origen.strNombreCampo());
    campo->booClave(origen.booDefineTipo());
    campo->booObligatorio(origen.booObligatorio());
    campo->lnglongitud(origen.lngLongRealCampo());
    campo->lngPosicionInicial(origen.lngPosicionInicial(0));
    campo->strDescripcionCAS(origen.strCampoDescripcion());
    campo->strDescripcionEUS(QStringLiteral("@"));
    campo->booModificable(!origen.booDefineTipo());
    campo->booImportable(origen.booImportable());
    campo->strValorDefecto(origen.strCampoCiego());
    campo->strTag(QString());
    const QString tipo = origen.strTipoCampo();
    if (tipo == QLatin1String("NUM") || tipo == QLatin1String("FTO_CENT")) {
        campo->strTipo(QStringLiteral("NUM"));
    } else {
        if (tipo != QLatin1String("TXT"))
            util::cajaSimple("Campo de tipo no convertible '" + tipo + "' , se asume TEXTO.\r\n Formato: " + formato +
                             "\r\n Campo: " + origen.strNombreCampo());
        campo->strTipo(QStringLiteral("TXT"));
    }
    campo->lngContador(origen.lngContador());
    return campo;
}

} // namespace

bool clsFPFichero::booCargar(const QString& p_strFichero)
{
    common::StepTrap trap(QStringLiteral("Cargar Formato"));
    // Every key is read from one copy of the file in memory, as a save
    // writes them: read key by key, each would read and parse the file again.
    platform::profile::Batch lote(p_strFichero);
    m_colFormatos = ColFPFormatos();
    int32_t formatos = 0;
    trap.step([&] {
        m_strDescripcionCAS = fp::strLeer(p_strFichero, kGeneral, QStringLiteral("DES_CAS"), QString());
        m_strDescripcionEUS = fp::strLeer(p_strFichero, kGeneral, QStringLiteral("DES_EUS"), QString());
        formatos = fp::lngEntero(fp::strLeer(p_strFichero, kGeneral, QStringLiteral("NUM_FORMATOS"), QString()));
    });
    if (trap.failed()) return false;

    bool fallo = false;
    // A section numbered beyond the file's count of sections cannot be
    // there; one such failure is told and the loop goes no further.
    const int32_t secciones = formatos > 0 ? fp::lngSecciones(p_strFichero) : 0;
    for (int32_t n = 1; n <= formatos; ++n) {
        if (n > secciones) {
            trap.step([] { util::lanzar(InvalidArgument); });
            break;
        }
        auto formato = std::make_shared<clsFPFormato>();
        if (!formato->booCargar(p_strFichero, n)) {
            fallo = true;
            continue;
        }
        trap.step([&] { agregarPorNombre(m_colFormatos, formato, formato->strNombre()); });
    }
    if (fallo || trap.failed()) return false;
    GenerarDatosCalculados();
    m_strFichero = p_strFichero;
    return true;
}

bool clsFPFichero::booGuardarCampo(const QString& p_strFormato, const QString& p_strCampo)
{
    const QString titulo = "Guadar Campo: '" + p_strCampo + "' del Formato '" + p_strFormato + "'.";
    if (m_strFichero.isEmpty()) {
        util::cajaInformacion(QStringLiteral("No se puede guardar un campo sin haber cargado antes el fichero."),
                              titulo);
        return false;
    }
    common::StepTrap trap(titulo);
    bool correcto = false;
    trap.step([&] {
        GenerarDatosCalculados();
        const FPFormatoPtr* formato = m_colFormatos.find(p_strFormato);
        if (!formato) util::lanzar(InvalidArgument);
        const FPCampoPtr* campo = (*formato)->colCampos().find(p_strCampo);
        if (!campo) util::lanzar(InvalidArgument);
        correcto = (*formato)->booGuardarCampo(m_strFichero, *campo);
    });
    return correcto && !trap.failed();
}

bool clsFPFichero::booModificarCampo(const QString& p_strFormato, const FPCampoPtr& p_objCampo)
{
    common::StepTrap trap(QStringLiteral("Modificar Campo"));
    const FPFormatoPtr* formato = m_colFormatos.find(p_strFormato);
    if (!formato) {
        trap.step([] { util::lanzar(InvalidArgument); });
        util::cajaSimple("No se pudo hallar el formato '" + p_strFormato + "'.");
        return false;
    }
    if (!p_objCampo) {
        trap.step([] { util::lanzar(91); });
        return false;
    }
    // The new object takes the old one's place: same position, same key.
    // Replacing the entry itself needs no temporary key, so no other field
    // (not even one named like such a key) can be disturbed.
    FPCampoPtr* anterior = (*formato)->colCampos().find(p_objCampo->strNombre());
    if (!anterior) {
        trap.step([] { util::lanzar(InvalidArgument); });
        util::cajaSimple("No se pudo encontrar el campo '" + p_objCampo->strNombre() + "' del formato '" +
                         p_strFormato + "'.");
        return false;
    }
    *anterior = p_objCampo;
    (*formato)->GenerarDatosCalculados();
    if (m_strFichero.isEmpty()) return true;
    return (*formato)->booGuardarCampo(m_strFichero, p_objCampo);
}

bool clsFPFichero::booGuardar(const QString& p_strFichero)
{
    common::StepTrap trap(QStringLiteral("Guardar Formato"));
    // The whole file in one write: saved key by key, every key would read
    // and replace the file again.
    platform::profile::Batch lote(p_strFichero);
    trap.step([&] {
        fp::Escribir(p_strFichero, kGeneral, QStringLiteral("DES_CAS"), m_strDescripcionCAS);
        fp::Escribir(p_strFichero, kGeneral, QStringLiteral("DES_EUS"), m_strDescripcionEUS);
        fp::Escribir(p_strFichero, kGeneral, QStringLiteral("NUM_FORMATOS"), QString::number(m_colFormatos.count()));
    });
    if (trap.failed()) return false;
    bool correcto = true;
    int32_t n = 0;
    for (const auto& e : m_colFormatos) {
        ++n;
        if (!e.value->booGuardar(p_strFichero, n)) correcto = false;
    }
    trap.step([&] { fp::Confirmar(lote); });
    return correcto && !trap.failed();
}

bool clsFPFichero::recuperarValores(const QString& registro, common::Coleccion& valores, QString& formato,
                                    bool validar, bool noImportables, common::Coleccion* errores, bool porContador,
                                    bool mostrar)
{
    common::Coleccion privada;
    common::Coleccion& hallazgos = errores ? *errores : privada;
    common::StepTrap trap = mostrar ? common::StepTrap(QStringLiteral("Validar Registro")) : common::StepTrap::silent();
    bool correcto = false;
    trap.step([&] {
        FPFormatoPtr elegido;
        if (formato.isEmpty()) {
            for (const auto& e : m_colFormatos) {
                if (e.value->booIdentificarRegistro(registro)) {
                    elegido = e.value;
                    break;
                }
            }
            if (!elegido) {
                hallazgos.add(QStringLiteral("El registro no pertenece a ninguno de los formatos posibles"));
                return;
            }
            formato = elegido->strNombre();
        } else {
            const FPFormatoPtr* encontrado = m_colFormatos.find(formato);
            if (!encontrado) util::lanzar(InvalidArgument);
            elegido = *encontrado;
        }
        elegido->ObtenerValores(registro, valores, noImportables, !porContador);
        correcto = true;
        if (!validar) return;
        if (porContador) {
            // Validation finds values by field name; values keyed by counter
            // are validated from the same line read by name.
            common::Coleccion porNombre;
            elegido->ObtenerValores(registro, porNombre, noImportables, true);
            correcto = elegido->booValidar(porNombre, hallazgos, false, true);
        } else {
            correcto = elegido->booValidar(valores, hallazgos, false, true);
        }
    });
    return correcto && !trap.failed();
}

bool clsFPFichero::booRecuperarValoresRegistro(const QString& p_strRegistro, common::Coleccion& p_colValores,
                                               QString& p_strFormato, bool p_booValidar,
                                               bool p_booRecuperarValoresNoImportables, common::Coleccion* p_colErrores,
                                               bool p_booPorContador)
{
    return recuperarValores(p_strRegistro, p_colValores, p_strFormato, p_booValidar,
                            p_booRecuperarValoresNoImportables, p_colErrores, p_booPorContador, true);
}

bool clsFPFichero::booFTO_MAC(const QString& p_strRegistro, common::Coleccion& p_colValores, QString& p_strFormato,
                              bool p_booValidar, bool p_booRecuperarValoresNoImportables,
                              common::Coleccion* p_colErrores)
{
    return recuperarValores(p_strRegistro, p_colValores, p_strFormato, p_booValidar,
                            p_booRecuperarValoresNoImportables, p_colErrores, true, false);
}

bool clsFPFichero::booImportarFormato(const clsProcesadorFicheros& p_ProcesadorFicheros,
                                      const common::Coleccion* p_colFormatos)
{
    common::StepTrap trap(QStringLiteral("Importar Formato"));
    const ColFormatos& origen = p_ProcesadorFicheros.colFormatos();
    QList<QVariant> trabajo;
    if (p_colFormatos) {
        for (const auto& e : *p_colFormatos) trabajo << e.value;
    } else {
        for (int i = origen.count(); i >= 1; --i) trabajo << QVariant(i);
    }
    for (const QVariant& item : trabajo) {
        FormatoPtr formato;
        trap.step([&] {
            const FormatoPtr* encontrado = item.typeId() == QMetaType::QString ? origen.find(item.toString())
                                                                                : origen.findAt(common::CLng(item));
            if (!encontrado) util::lanzar(InvalidArgument);
            formato = *encontrado;
        });
        if (!formato) continue;
        if (formato->booTieneTabla()) {
            util::cajaSimple("No se puede importar el formato '" + formato->strNombre() + "' ya que contiene tablas.");
            continue;
        }
        auto nuevo = std::make_shared<clsFPFormato>();
        nuevo->strNombre(formato->strNombre());
        for (const auto& e : formato->colCampos()) {
            const ClsCampo* campo = e.value->comoCampo();
            if (!campo) continue;
            trap.step([&] {
                const FPCampoPtr convertido = convertirCampo(*campo, formato->strNombre());
                agregarPorNombre(nuevo->colCampos(), convertido, convertido->strNombre());
            });
        }
        nuevo->GenerarDatosCalculados();
        trap.step([&] { agregarPorNombre(m_colFormatos, nuevo, nuevo->strNombre()); });
    }
    return !trap.failed();
}

QString clsFPFichero::strGenerarRegistro(const QString& p_strFormato, const common::Coleccion& p_colValores)
{
    common::StepTrap trap(QStringLiteral("Generar Registro"));
    QString registro;
    trap.step([&] {
        const FPFormatoPtr* formato = m_colFormatos.find(common::trimBlanks(p_strFormato));
        if (!formato) util::lanzar(InvalidArgument);
        registro = QString((*formato)->lnglongitud(), u' ');
        for (const auto& e : (*formato)->colCampos()) {
            const clsFPCampo& campo = *e.value;
            const QString salida = campo.strObtenerValorSalida(p_colValores);
            const int32_t inicio = campo.lngPosicionInicial();
            if (inicio < 1 || inicio > registro.size() || campo.lnglongitud() < 0) util::lanzar(InvalidArgument);
            // Never more than the field's length, the text's length or what
            // is left of the record.
            const qsizetype n =
                std::min({qsizetype(campo.lnglongitud()), salida.size(), registro.size() - (inicio - 1)});
            registro.replace(inicio - 1, n, salida.left(n));
        }
    });
    return trap.failed() ? QString() : registro;
}

void clsFPFichero::GenerarDatosCalculados()
{
    common::StepTrap trap(QStringLiteral("Crear Indice Formatos"));
    int32_t n = 0;
    for (const auto& e : m_colFormatos) {
        ++n;
        trap.step([&] {
            e.value->lngNumero(n);
            e.value->GenerarDatosCalculados();
        });
    }
}

void clsFPFichero::ObtenerDatosFormato(const QString& p_strFormato, common::Coleccion& p_colDatos)
{
    common::StepTrap trap(QStringLiteral("Obtener datos Formato"));
    trap.step([&] {
        const FPFormatoPtr* formato = m_colFormatos.find(p_strFormato);
        if (!formato) util::lanzar(InvalidArgument);
        (*formato)->ObtenerDatosFormato(p_colDatos);
    });
}

} // namespace formats
