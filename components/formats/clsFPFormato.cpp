#include "clsFPFormato.h"

#include "ModFormatoPersonalizado.h"
#include "ModUtilidades.h"

#include "common/RunTimeError.h"
#include "common/VbVariant.h"

namespace formats {

namespace fp = ModFormatoPersonalizado;
using namespace common::rterr;

namespace {

// Adds a field under its name as a keyed collection of the run-time does:
// an empty name is an invalid argument, a taken one a duplicate key.
void agregarCampo(ColFPCampos& campos, const FPCampoPtr& campo)
{
    if (campo->strNombre().isEmpty()) util::lanzar(InvalidArgument);
    if (!campos.add(campo, campo->strNombre())) util::lanzar(DuplicateKey);
}

} // namespace

QString clsFPFormato::strClaveFormatoINI() const
{
    return QStringLiteral("Formato") + fp::strNumero00(m_lngNumero);
}

bool clsFPFormato::booCargar(const QString& p_strFichero, int32_t p_lngNumero)
{
    common::StepTrap trap(QStringLiteral("Cargar Formato Personalizado"));
    // One read of the file for all the keys (or the file's own load's copy).
    platform::profile::Batch lote(p_strFichero);
    m_lngNumero = p_lngNumero;
    m_colCampos.clear();
    const QString seccion = strClaveFormatoINI();
    int32_t campos = 0;
    trap.step([&] {
        m_strNombre = fp::strLeer(p_strFichero, seccion, QStringLiteral("NOMBRE"), QString());
        m_strDescripcionCAS = fp::strLeer(p_strFichero, seccion, QStringLiteral("DES_CAS"), QString());
        m_strDescripcionEUS = fp::strLeer(p_strFichero, seccion, QStringLiteral("DES_EUS"), QStringLiteral("@"));
        campos = fp::lngEntero(fp::strLeer(p_strFichero, seccion, QStringLiteral("NUM_CAMPOS"), QStringLiteral("0")));
    });
    bool fallo = false;
    if (!trap.failed()) {
        // Sections numbered beyond the file's count of sections cannot be
        // there: each would load nameless and fail the same way, so one such
        // failure is told and the count the file declares goes no further.
        const int32_t secciones = campos > 0 ? fp::lngSecciones(p_strFichero) : 0;
        for (int32_t m = 1; m <= campos; ++m) {
            if (m > secciones) {
                trap.step([] { util::lanzar(InvalidArgument); });
                break;
            }
            auto campo = std::make_shared<clsFPCampo>();
            if (!campo->booCargar(p_strFichero, seccion, m)) {
                fallo = true;
                continue;
            }
            trap.step([&] { agregarCampo(m_colCampos, campo); });
        }
    }
    GenerarDatosCalculados();
    return !trap.failed() && !fallo;
}

bool clsFPFormato::booGuardar(const QString& p_strFichero, int32_t p_lngNumero)
{
    common::StepTrap trap(QStringLiteral("Guardar Formato Personalizado"));
    // Every key of the record type and its fields in one write of the file.
    platform::profile::Batch lote(p_strFichero);
    m_lngNumero = p_lngNumero;
    const QString seccion = strClaveFormatoINI();
    trap.step([&] {
        fp::Escribir(p_strFichero, seccion, QStringLiteral("NOMBRE"), m_strNombre);
        fp::Escribir(p_strFichero, seccion, QStringLiteral("DES_CAS"), m_strDescripcionCAS);
        fp::Escribir(p_strFichero, seccion, QStringLiteral("DES_EUS"), m_strDescripcionEUS);
        fp::Escribir(p_strFichero, seccion, QStringLiteral("NUM_CAMPOS"), QString::number(m_colCampos.count()));
    });
    if (trap.failed()) return false;
    bool correcto = true;
    int32_t m = 0;
    for (const auto& e : m_colCampos) {
        ++m;
        if (!e.value->booGuardar(p_strFichero, seccion, m)) correcto = false;
    }
    trap.step([&] { fp::Confirmar(lote); });
    return correcto && !trap.failed();
}

bool clsFPFormato::booGuardarCampo(const QString& p_strFichero, const FPCampoPtr& p_objCampo)
{
    common::StepTrap trap(QStringLiteral("Guardar Campo"));
    platform::profile::Batch lote(p_strFichero);
    bool correcto = false;
    trap.step([&] {
        if (!p_objCampo) util::lanzar(91);
        correcto = p_objCampo->booGuardar(p_strFichero, strClaveFormatoINI(), p_objCampo->lngNumero());
    });
    if (!trap.failed()) trap.step([&] { fp::Confirmar(lote); });
    return correcto && !trap.failed();
}

void clsFPFormato::ObtenerValores(const QString& p_strRegistro, common::Coleccion& p_colValores,
                                  bool p_booRecuperarNoImportables, bool p_booRecuperarConNombre) const
{
    common::StepTrap trap(QStringLiteral("Obtener Valores"));
    p_colValores.clear();
    for (const auto& e : m_colCampos) {
        const clsFPCampo& campo = *e.value;
        trap.step([&] {
            const QString valor = campo.booImportable() || p_booRecuperarNoImportables
                                      ? campo.strExtraerValor(p_strRegistro)
                                      : QString();
            QString clave;
            if (p_booRecuperarConNombre) {
                clave = campo.strNombre();
                if (clave.isEmpty()) util::lanzar(InvalidArgument);
            } else {
                if (campo.lngContador() <= 0) return;
                clave = QStringLiteral("K_") + QString::number(campo.lngContador());
            }
            if (!p_colValores.add(valor, clave)) util::lanzar(DuplicateKey);
        });
    }
}

bool clsFPFormato::booIdentificarRegistro(const QString& p_strRegistro) const
{
    common::StepTrap trap(QStringLiteral("Identificar Registro"));
    bool identificado = false;
    trap.step([&] {
        for (const auto& e : m_colCamposClave) {
            const clsFPCampo& campo = *e.value;
            if (campo.strValorClave(campo.strExtraerValor(p_strRegistro)) != campo.strValorClave(campo.strValorDefecto()))
                return;
        }
        identificado = !m_colCamposClave.isEmpty();
    });
    return identificado && !trap.failed();
}

void clsFPFormato::GenerarDatosCalculados()
{
    common::StepTrap trap(QStringLiteral("Crear Indice Campos Clave"));
    int64_t longitud = 0;
    m_colCamposClave.clear();
    int32_t m = 0;
    for (const auto& e : m_colCampos) {
        ++m;
        trap.step([&] {
            clsFPCampo& campo = *e.value;
            campo.lngNumero(m);
            const int64_t fin = int64_t(campo.lngPosicionInicial()) + campo.lnglongitud() - 1;
            if (fin > longitud) {
                if (fin > INT32_MAX) util::lanzar(Overflow);
                longitud = fin;
            }
            if (campo.booClave() && !m_colCamposClave.add(e.value, campo.strNombre())) util::lanzar(DuplicateKey);
        });
    }
    m_lnglongitud = int32_t(longitud);
}

bool clsFPFormato::booValidar(const common::Coleccion& p_colDatos, common::Coleccion& p_colErrores,
                              bool p_booValidarCamposNoImportables, bool p_booValidarCamposObligatorios) const
{
    common::StepTrap trap("Validar Registro Tipo '" + m_strNombre + "'.");
    bool correcto = true;
    for (const auto& e : m_colCampos) {
        const clsFPCampo& campo = *e.value;
        if (!campo.booImportable() && !p_booValidarCamposNoImportables) continue;
        trap.step([&] {
            const QVariant* dato = p_colDatos.find(campo.strNombre());
            if (!dato) util::lanzar(InvalidArgument);
            const QString valor = common::vb::CStr(*dato);
            bool errorObligatorio = false;
            bool errorTipo = false;
            if (campo.booValidar(valor, errorObligatorio, errorTipo)) return;
            correcto = false;
            if (errorObligatorio && p_booValidarCamposObligatorios)
                p_colErrores.add("Campo obligatorio vacío: '" + campo.strNombre() + "'.");
            if (errorTipo)
                p_colErrores.add("El campo '" + campo.strNombre() + "' es númerico, pero tiene contenido alfanumérico: '" +
                                 valor + "'.");
        });
    }
    return correcto && !trap.failed();
}

void clsFPFormato::ObtenerDatosFormato(common::Coleccion& p_colDatos) const
{
    common::StepTrap trap(QStringLiteral("Obtener datos Formato"));
    int32_t m = 0;
    for (const auto& e : m_colCampos) {
        ++m;
        trap.step([&] {
            common::ColeccionPtr lista = common::newColeccion();
            lista->add(m_strNombre);
            lista->add(m);
            e.value->ObtenerDatosCampo(*lista);
            p_colDatos.add(QVariant::fromValue(lista));
        });
    }
}

} // namespace formats
