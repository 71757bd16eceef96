#include "form180/clsDeclaracion.h"

#include "form180/FuncionesEspecialesObjetos.h"
#include "form180/Principal.h"
#include "form180/clsPresentacion.h"

#include "common/RunTimeError.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "shared/FuncionesBasicas.h"
#include "validation/clsFicheroTemporal.h"

#include <QFile>

using common::Currency;
namespace feo = kwp180::FuncionesEspecialesObjetos;

namespace kwp180 {

namespace {
const QString kDECLARANTE = QStringLiteral("DECLARANTE");
}

clsDeclaracion::clsDeclaracion(clsPresentacion* p_objPresentacion)
    : objPresentacion(p_objPresentacion)
    , objDeclarante(std::make_unique<clsDeclarante>(this))
    , objGrupoPerceptor(std::make_unique<clsGrupoPerceptor>())
{
    objGrupoPerceptor->objDeclaracion = this;
    CrearFicherosTemporales();
}

clsDeclaracion::~clsDeclaracion()
{
    Terminar();
}

QString clsDeclaracion::strDeclarante(const QString& p_strPropiedad, const QString& p_strTitulo) const
{
    QString valor;
    common::StepTrap(p_strTitulo).step([&] {
        if (!objPresentacion || !objDeclarante) return;
        const common::ColeccionPtr decl = feo::colObjeto(objDeclarante->colValores, kDECLARANTE);
        if (!decl) return;
        objPresentacion->objGestorObjetos->RecuperarValor(kDECLARANTE, p_strPropiedad, valor, *decl);
    });
    return valor;
}

QString clsDeclaracion::strRechazoConLinea(const QString& p_strRechazo, const QString& p_strRegistro) const
{
    return Principal::strRechazoConLinea(*objPresentacion->objProcesadorFicheros, p_strRechazo, strNIFDeclarante(),
                                         strNombreDeclarante(), p_strRegistro);
}

QString clsDeclaracion::strReferencia() const
{
    return strDeclarante(QStringLiteral("REFERENCIA_DECL"),
                         platform::textIn(QStringLiteral("Referencia"), QStringLiteral("Erreferentzia")));
}

QString clsDeclaracion::strNIFDeclarante() const
{
    return strDeclarante(QStringLiteral("NIF_DECL_1"),
                         platform::textIn(QStringLiteral("NIF Declarante"), QStringLiteral("Aitortzailearen IFZa")));
}

QString clsDeclaracion::strNombreDeclarante() const
{
    return strDeclarante(QStringLiteral("NOMBRE_DECL_1"), platform::textIn(QStringLiteral("Nombre Declarante"),
                                                                           QStringLiteral("Aitortzailearen izena")));
}

void clsDeclaracion::CrearFicherosTemporales()
{
    common::StepTrap trap(platform::textIn(QStringLiteral("Creacion de ficheros temporales DISCO y PDF"),
                                           QStringLiteral("DISKO eta PDF aldi baterako fitxategiak sortu")));
    trap.step([&] {
        validation::clsFicheroTemporal temporal;
        strFicheroDisco = temporal.strCrear(QString(), QStringLiteral("ZKD"), qint16(0));
        strFicheroPDF = temporal.strCrear(QString(), QStringLiteral("ZKP"), qint16(0));
    });
}

void clsDeclaracion::EliminarFicherosTemporales()
{
    m_objFicheroDisco.reset();
    m_objFicheroPDF.reset();
    if (!strFicheroDisco.isEmpty()) QFile::remove(strFicheroDisco);
    if (!strFicheroPDF.isEmpty()) QFile::remove(strFicheroPDF);
}

bool clsDeclaracion::booGuardarRegistro(QString& p_strRegistro, const QString& p_strTipo)
{
    if (!objPresentacion) return false;
    clsPresentacion& p = *objPresentacion;
    bool correcto = true;
    common::StepTrap trap(platform::textIn(QStringLiteral("Guardar Registros"), QStringLiteral("Erregistroak gorde")));
    auto asignar = [&](const QString& campo, const QString& valor) {
        trap.step([&] {
            QString error;
            if (!p.objProcesadorFicheros->booFTO_AsignarValor(p_strRegistro, valor, campo, QString(), 0, QString(), true,
                                                              error))
                correcto = false;
        });
    };
    if (p_strTipo == QLatin1String("1")) {
        asignar(QStringLiteral("SOPORTE_DECL"), p.booSoporteH ? QStringLiteral("H") : QStringLiteral("C"));
        asignar(QStringLiteral("ORIG_FICH_DECL"), strDeclarante(QStringLiteral("MARCA_ESTADISTICA"), QString()));
        asignar(QStringLiteral("SELLO_DECL"), p.strSelloDigital);
    } else if (p_strTipo == QLatin1String("2")) {
        trap.step([&] {
            const QString ejercicio =
                p.objProcesadorFicheros->strFTO_ExtraerCampo(p_strRegistro, QStringLiteral("EJERDEV"), QString(), 0, QString());
            if (ejercicio.trimmed().toInt() == 2015) asignar(QStringLiteral("EJERDEV"), QStringLiteral("0000"));
        });
    }
    const auto linea = [&](const QString& rechazo) { return strRechazoConLinea(rechazo, p_strRegistro); };
    if (!Principal::booAgregarRegistroFichero(m_objFicheroDisco, strFicheroDisco, p_strRegistro, linea))
        correcto = false;
    if (p_strTipo == QLatin1String("1")) {
        m_booPDFDeclarantePendiente = true;
    } else {
        if (!booGuardarRegistroPDFDeclarante()) correcto = false;
        if (!booAgregarRegistroPDF(p_strRegistro, p_strTipo)) correcto = false;
    }
    return correcto && !trap.failed();
}

bool clsDeclaracion::booGuardarRegistroPDFDeclarante()
{
    if (!m_booPDFDeclarantePendiente) return true;
    m_booPDFDeclarantePendiente = false;
    return booAgregarRegistroPDF(QString(), QStringLiteral("1"));
}

bool clsDeclaracion::booAgregarRegistroPDF(const QString& p_strRegistro, const QString& p_strTipo)
{
    // Only the administration copy carries the symbols these lines make.
    if (!objPresentacion->booSimbolosPedidos()) return true;
    QString pdf;
    if (!booCalcularRegistroPDF(p_strRegistro, p_strTipo, pdf) || pdf.isEmpty()) return false;
    const auto linea = [&](const QString& rechazo) { return strRechazoConLinea(rechazo, p_strRegistro); };
    return Principal::booAgregarRegistroFichero(m_objFicheroPDF, strFicheroPDF,
                                                pmshared::FuncionesBasicas::strPrepararCadenaHOST(pdf), linea);
}

bool clsDeclaracion::booCalcularRegistroPDF(const QString& p_strRegistro, const QString& p_strTipo, QString& p_strPDF)
{
    clsPresentacion& p = *objPresentacion;
    objects::clsgestorObjetos& gestor = *p.objGestorObjetos;
    bool fallo = false;
    p_strPDF.clear();
    common::Coleccion lista;
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Calcular Registro PDF"), QStringLiteral("PDF erregistroa kalkulatu")));
    auto mac = [&](const common::Coleccion& valores, const QString& objeto) {
        trap.step([&] {
            const common::ColeccionPtr o = feo::colObjeto(valores, objeto);
            if (o) gestor.booObtenerMAC_FIC(*o, objeto, lista, false);
        });
    };
    auto partidas = [&](const common::Coleccion& valores, const QString& objeto) {
        trap.step([&] {
            if (!feo::booAgregarPartidasMAC(gestor, valores, objeto, lista)) fallo = true;
        });
    };
    if (p_strTipo == QLatin1String("1")) {
        trap.step([&] {
            const common::ColeccionPtr decl = feo::colObjeto(objDeclarante->colValores, kDECLARANTE);
            const common::ColeccionPtr otros = feo::colObjeto(p.colOtros, QStringLiteral("OTROS"));
            if (!decl || !otros) return;
            QString signo;
            Currency base;
            gestor.RecuperarValor(kDECLARANTE, QStringLiteral("SIGNO_IMPORTEBASE_DECL"), signo, *decl);
            gestor.RecuperarValor(kDECLARANTE, QStringLiteral("IMPORTENUMBASE_DECL"), base, *decl);
            gestor.AsignarValor(QStringLiteral("OTROS"), QStringLiteral("PDF_SIGNO_BASE_RET_1"), signo, *otros);
            gestor.AsignarValor(QStringLiteral("OTROS"), QStringLiteral("PDF_BASE_RETENCIONES_1"), base, *otros);
        });
        mac(objDeclarante->colValores, kDECLARANTE);
        mac(objDeclarante->colValores, QStringLiteral("DEC_180"));
        mac(p.colOtros, QStringLiteral("OTROS"));
        mac(p.objPresentador->colValores, QStringLiteral("PRESENTADOR"));
        partidas(objDeclarante->colValores, kDECLARANTE);
        partidas(p.colOtros, QStringLiteral("OTROS"));
    } else {
        common::Coleccion nuevos;
        common::Coleccion mao;
        trap.step([&] {
            QString formato = QStringLiteral("2");
            if (!p.objProcesadorFicheros->booFTO_MAO(p_strRegistro, mao, formato)) fallo = true;
        });
        const feo::PlantillaObjeto& perceptor = p.plantilla(QStringLiteral("PERCEPTOR"));
        const feo::PlantillaObjeto& otros = p.plantilla(QStringLiteral("OTROS"));
        if (!fallo && perceptor.booPreparada() && otros.booPreparada()) {
            bool convertido = false, sinTextos = false;
            perceptor.booCrear(mao, nuevos, convertido);
            otros.booCrear(common::Coleccion(), nuevos, sinTextos);
            if (!convertido) fallo = true;
        } else {
            trap.step([&] {
                feo::booAgregarObjeto(gestor, QStringLiteral("PERCEPTOR"), nuevos);
                feo::booAgregarObjeto(gestor, QStringLiteral("OTROS"), nuevos);
            });
            trap.step([&] {
                if (!feo::booMAO_MEM(gestor, mao, nuevos, QStringLiteral("PERCEPTOR"))) fallo = true;
            });
        }
        trap.step([&] {
            const common::ColeccionPtr perc = feo::colObjeto(nuevos, QStringLiteral("PERCEPTOR"));
            const common::ColeccionPtr otros = feo::colObjeto(nuevos, QStringLiteral("OTROS"));
            if (!perc || !otros) return;
            QString signo;
            Currency base;
            gestor.RecuperarValor(QStringLiteral("PERCEPTOR"), QStringLiteral("SIGNO_BASERET_PERC"), signo, *perc);
            gestor.RecuperarValor(QStringLiteral("PERCEPTOR"), QStringLiteral("BASERETNUM_PERC"), base, *perc);
            gestor.AsignarValor(QStringLiteral("OTROS"), QStringLiteral("PDF_SIGNO_BASE_RET_2"), signo, *otros);
            gestor.AsignarValor(QStringLiteral("OTROS"), QStringLiteral("PDF_BASE_RETENCIONES_2"), base, *otros);
        });
        mac(nuevos, QStringLiteral("PERCEPTOR"));
        mac(nuevos, QStringLiteral("OTROS"));
        partidas(nuevos, QStringLiteral("PERCEPTOR"));
        partidas(nuevos, QStringLiteral("OTROS"));
    }
    if (!fallo && !trap.failed()) p_strPDF = p.objProcesadorPDF->strGenerarRegistro(p_strTipo, lista);
    return !fallo && !trap.failed() && !p_strPDF.isEmpty();
}

bool clsDeclaracion::booValidarDeclaracion()
{
    if (!objPresentacion) return false;
    clsPresentacion& p = *objPresentacion;
    bool correcto = true;
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Validar Declaración"), QStringLiteral("Aitorpena egiaztatu")));
    int32_t total = 0;
    Currency base, retenciones;
    trap.step([&] {
        const common::ColeccionPtr decl = feo::colObjeto(objDeclarante->colValores, kDECLARANTE);
        if (!decl) throw common::RunTimeError(common::rterr::ElementNotFound);
        p.objGestorObjetos->RecuperarValor(kDECLARANTE, QStringLiteral("TOTAL_PERC_DECL"), total, *decl);
        p.objGestorObjetos->RecuperarValor(kDECLARANTE, QStringLiteral("IMPORTEBASE_DECL"), base, *decl);
        p.objGestorObjetos->RecuperarValor(kDECLARANTE, QStringLiteral("RETENCIONES_DECL"), retenciones, *decl);
    });
    auto anotar = [&](const char* codigo) {
        correcto = false;
        Principal::AnotarFicheroErrores(p, QStringLiteral("GRV"), QString::fromLatin1(codigo), strReferencia(), QString());
    };
    if (objGrupoPerceptor->lng_TotalPerceptores != total) anotar("801");
    if (objGrupoPerceptor->curBaseRIC != base) anotar("840");
    if (objGrupoPerceptor->curRETIC != retenciones) anotar("841");
    if (!p.booValidar_NumRegPresentacion()) correcto = false;
    return correcto && !trap.failed();
}

void clsDeclaracion::Terminar()
{
    objPresentacion = nullptr;
    if (objGrupoPerceptor) objGrupoPerceptor->Terminar();
    if (objDeclarante) objDeclarante->Terminar();
    EliminarFicherosTemporales();
}

} // namespace kwp180
