#pragma once
// The finding numbers that the rules record. Every one of them must have
// its row in the error definitions (LISTA_ERRORES of the form-180
// definition database): a finding without a definition cannot be shown, so
// the host checks them once at start-up with booHallazgosDefinidos.

#include <QList>
#include <array>
#include <cstdint>

namespace messages {
class clsGestorErrores;
}

namespace rules {

namespace hallazgo {
constexpr int32_t DatoObligatorio = 1;
constexpr int32_t DatoIncorrecto = 2;
constexpr int32_t NombreMenosDeDosPalabras = 3;
constexpr int32_t NombreMenosDeTresPalabras = 4;
constexpr int32_t RazonSocialVacia = 5;
constexpr int32_t ContactoPresentadorEntidad = 7;
constexpr int32_t ContactoDeclaranteEntidad = 8;
constexpr int32_t RetencionesNoInferioresBase = 10;
constexpr int32_t RetencionesNegativas = 11;
constexpr int32_t RetencionesSinPorcentaje = 12;
constexpr int32_t Porcentaje2007a2009 = 13;
constexpr int32_t PorcentajeConBaseNegativa = 14;
constexpr int32_t PorcentajeOtrosEjercicios = 15;
constexpr int32_t Porcentaje2010y2011 = 16;
constexpr int32_t BaseSuperiorAlLimite = 17;
constexpr int32_t ModalidadImportada = 18;
constexpr int32_t BaseNegativaEnElEjercicio = 19;
constexpr int32_t EjercicioDevengoPosterior = 20;
constexpr int32_t EjercicioDevengoAnterior = 21;
constexpr int32_t BaseCero = 22;
constexpr int32_t Porcentaje2012 = 23;
constexpr int32_t Porcentaje2013y2014 = 24;
constexpr int32_t ReferenciaEnSituacion3 = 25;
constexpr int32_t ProvinciaFueraDeSituacion2 = 26;
constexpr int32_t ProvinciaDeSituacion2EnSituacion1 = 27;
constexpr int32_t CodigoMunicipioNoCincoDigitos = 28;
constexpr int32_t CodigoPostalNoCincoDigitos = 29;
constexpr int32_t Reten115SinContestar = 30;
constexpr int32_t Reten115SinImportes = 31;
constexpr int32_t Reten115ConImportes = 32;
constexpr int32_t DeclaracionSinImportes = 33;
constexpr int32_t PorcentajeEjercicioActual = 34;
constexpr int32_t IbanIncorrecto = 41;
constexpr int32_t DatoRelacionadoObligatorio = 66;
constexpr int32_t CodigoPostalSinProvincia = 68;
constexpr int32_t ImporteSuperiorAlTope = 71;
constexpr int32_t BaseInferiorAlLimite = 72;
constexpr int32_t SignoBaseIncorrecto = 73;
constexpr int32_t PerceptorIgualDeclarante = 74;
constexpr int32_t ImporteNegativo = 80;
constexpr int32_t RetencionesNoInferioresIntegro = 81;
constexpr int32_t IngresosCuentaNoInferioresValor = 82;
constexpr int32_t FechaInicioNoAnterior = 85;
constexpr int32_t CertificadoSinImportes = 86;
constexpr int32_t PerceptorRepresentado = 87;
constexpr int32_t GrupoIncompleto = 88;
constexpr int32_t RetencionesNoInferioresBase115 = 90;
constexpr int32_t IngresosCuentaNoInferioresBase115 = 91;
constexpr int32_t PerceptorIgualRepresentante = 92;

// Every number above, ascending.
constexpr std::array<int32_t, 49> kTodos = {
    DatoObligatorio, DatoIncorrecto, NombreMenosDeDosPalabras, NombreMenosDeTresPalabras, RazonSocialVacia,
    ContactoPresentadorEntidad, ContactoDeclaranteEntidad, RetencionesNoInferioresBase, RetencionesNegativas,
    RetencionesSinPorcentaje, Porcentaje2007a2009, PorcentajeConBaseNegativa, PorcentajeOtrosEjercicios,
    Porcentaje2010y2011, BaseSuperiorAlLimite, ModalidadImportada, BaseNegativaEnElEjercicio,
    EjercicioDevengoPosterior, EjercicioDevengoAnterior, BaseCero, Porcentaje2012, Porcentaje2013y2014,
    ReferenciaEnSituacion3, ProvinciaFueraDeSituacion2, ProvinciaDeSituacion2EnSituacion1,
    CodigoMunicipioNoCincoDigitos, CodigoPostalNoCincoDigitos, Reten115SinContestar, Reten115SinImportes,
    Reten115ConImportes, DeclaracionSinImportes, PorcentajeEjercicioActual, IbanIncorrecto,
    DatoRelacionadoObligatorio, CodigoPostalSinProvincia, ImporteSuperiorAlTope, BaseInferiorAlLimite,
    SignoBaseIncorrecto, PerceptorIgualDeclarante, ImporteNegativo, RetencionesNoInferioresIntegro,
    IngresosCuentaNoInferioresValor, FechaInicioNoAnterior, CertificadoSinImportes, PerceptorRepresentado,
    GrupoIncompleto, RetencionesNoInferioresBase115, IngresosCuentaNoInferioresBase115,
    PerceptorIgualRepresentante};
} // namespace hallazgo

// The finding numbers of the rules that the error manager does not define,
// ascending; empty when every finding can be recorded. Shows nothing: the
// host turns a non-empty answer into a start-up failure.
QList<int32_t> lstHallazgosSinDefinicion(const messages::clsGestorErrores& p_objGestorErrores);

// True when every finding of the rules is defined.
bool booHallazgosDefinidos(const messages::clsGestorErrores& p_objGestorErrores);

} // namespace rules
