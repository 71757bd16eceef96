/*
 * Builds records as collections of property values, fills them from field texts and draws amounts
 * out of them again for output. There are two ways to the same record: booAgregarObjeto followed
 * by booMAO_MEM, which ask the object manager about each property, or a PlantillaObjeto, which
 * asks once in booPreparar and then builds from what it kept in booCrear. Where properties are
 * handled one by one, each has its own trap step, so one that fails makes the result false without
 * stopping those after it. The key order inside a record matters, and both ways must keep
 * producing the same one.
 */
#include "form180/FuncionesEspecialesObjetos.h"

#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "objects/clsgestorObjetos.h"
#include "platform/TextLanguage.h"

#include <optional>

using common::ColeccionPtr;
using common::RunTimeError;
namespace rterr = common::rterr;

namespace kwp180::FuncionesEspecialesObjetos {

ColeccionPtr colObjeto(const common::Coleccion& p_colObjetos, const QString& p_strObjeto)
{
    const QVariant* v = p_colObjetos.find(p_strObjeto);
    // An entry that is there but holds something other than a collection counts as absent, so
    // callers have only the null pointer to test for.
    if (!v || !v->canConvert<ColeccionPtr>()) return nullptr;
    return v->value<ColeccionPtr>();
}

common::Coleccion& colObjetoExigido(const common::Coleccion& p_colObjetos, const QString& p_strObjeto)
{
    const ColeccionPtr c = colObjeto(p_colObjetos, p_strObjeto);
    if (!c) throw common::RunTimeError(common::rterr::ElementNotFound);
    // The local pointer ends with this call, so the reference is good only while the owner's
    // collection still holds the object.
    return *c;
}

bool booAgregarObjeto(const objects::clsgestorObjetos& p_objGestorObjetos, const QString& p_strObjeto,
                      common::Coleccion& p_colDestino)
{
    common::StepTrap trap(platform::textIn(QStringLiteral("Agregar Objeto"), QStringLiteral("Objektua gehitu")));
    bool agregado = false;
    trap.step([&] {
        const QString nombre = p_strObjeto.trimmed().toUpper();
        auto objeto = common::newColeccion();
        // The object is filled before it is added, so a refused creation leaves p_colDestino as it
        // was; agregado stays false although nothing was thrown.
        if (!p_objGestorObjetos.booCrearObjeto(nombre, *objeto)) return;
        if (!p_colDestino.add(QVariant::fromValue(objeto), nombre)) throw RunTimeError(rterr::KeyNotUnique);
        agregado = true;
    });
    return agregado && !trap.failed();
}

bool booExistePropiedad(const QString& p_strObjeto, const QString& p_strPropiedad, const common::Coleccion& p_colObjetos)
{
    const ColeccionPtr objeto = colObjeto(p_colObjetos, p_strObjeto);
    return objeto && objeto->contains(p_strPropiedad);
}

bool booMAO_MEM(const objects::clsgestorObjetos& p_objGestorObjetos, const common::Coleccion& p_colMAO,
                common::Coleccion& p_colValores, const QString& p_strObjeto)
{
    common::StepTrap trap{QString()};
    common::Coleccion propiedades;
    trap.step([&] { p_objGestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades); });
    // Null when the record brings no texts for this object: each property is then skipped and the
    // result is still true.
    const ColeccionPtr textos = colObjeto(p_colMAO, p_strObjeto);
    for (const auto& e : propiedades) {
        trap.step([&] {
            const QString propiedad = e.value.toString();
            // This test comes before the one for the target object, so a missing target is an
            // error only when there is a text to store in it.
            if (!textos || !textos->contains(propiedad)) return;
            const QString texto = textos->item(propiedad).toString();
            const ColeccionPtr objeto = colObjeto(p_colValores, p_strObjeto);
            if (!objeto) throw RunTimeError(rterr::ElementNotFound);
            const QString tipo = p_objGestorObjetos.strTipoMemoria(p_strObjeto, propiedad);
            QVariant valor;
            // The memory type picks the conversion, and a type outside these four is a
            // TypeMismatch. The value is assigned only after its conversion has succeeded, so a
            // failed text leaves the property with what it had.
            if (tipo == QLatin1String("CUR")) valor = QVariant::fromValue(FCC::curConvFIC_MEM(texto, 2));
            else if (tipo == QLatin1String("BOO")) valor = FCC::booConvFIC_MEM(texto);
            else if (tipo == QLatin1String("LNG")) valor = QVariant::fromValue(FCC::lngConvFIC_MEM(texto));
            else if (tipo == QLatin1String("STR")) valor = FCC::strConvFIC_MEM(texto);
            else throw RunTimeError(rterr::TypeMismatch);
            p_objGestorObjetos.AsignarValor(p_strObjeto, propiedad, valor, *objeto);
        });
    }
    return !trap.failed();
}

bool PlantillaObjeto::booPreparar(const objects::clsgestorObjetos& p_objGestorObjetos, const QString& p_strObjeto)
{
    // Cleared before anything can fail: a template prepared again for another object must not go
    // on building records from the earlier definition.
    m_booPreparada = false;
    m_colPropiedades.clear();
    m_strObjeto = p_strObjeto.trimmed().toUpper();
    common::StepTrap::silent().step([&] {
        common::Coleccion defecto;
        common::Coleccion propiedades;
        if (!p_objGestorObjetos.booCrearObjeto(m_strObjeto, defecto)) return;
        p_objGestorObjetos.ObtenerListaPropiedades(m_strObjeto, propiedades);
        // The property list and the default record must describe the same properties; with a
        // different count no position could be trusted, and the template stays unprepared.
        if (propiedades.count() != defecto.count()) return;
        for (int i = 1; i <= propiedades.count(); ++i) {
            const QString nombre = propiedades.item(i).toString();
            // The record is built by position: each property in its place.
            if (defecto.position(nombre) != i) return;
            const QString tipo = p_objGestorObjetos.strTipoMemoria(m_strObjeto, nombre);
            Tipo t;
            if (tipo == QLatin1String("CUR")) t = Tipo::Importe;
            else if (tipo == QLatin1String("BOO")) t = Tipo::Marca;
            else if (tipo == QLatin1String("LNG")) t = Tipo::Numero;
            else if (tipo == QLatin1String("STR")) t = Tipo::Texto;
            else return;
            // Taking the default by position is right only because the check above has shown that
            // property i of the list is also entry i of the default record.
            m_colPropiedades.push_back(Propiedad{nombre, t, defecto.item(i)});
        }
        // Reached only when the whole list has passed; each early return above leaves the flag
        // false, and the properties gathered until then are dropped below.
        m_booPreparada = true;
    });
    if (!m_booPreparada) m_colPropiedades.clear();
    return m_booPreparada;
}

bool PlantillaObjeto::booCrear(const common::Coleccion& p_colMAO, common::Coleccion& p_colDestino,
                               bool& p_booConvertido) const
{
    p_booConvertido = false;
    // Refusing a taken name here, before any conversion, means that no text is converted in vain
    // and that the add at the end meets no duplicate.
    if (!m_booPreparada || p_colDestino.contains(m_strObjeto)) return false;
    const ColeccionPtr textos = colObjeto(p_colMAO, m_strObjeto);
    // The texts converted in definition order, each in a step of its own as
    // booMAO_MEM takes them: a text that fails leaves its default.
    std::vector<std::optional<QVariant>> valores(m_colPropiedades.size());
    common::StepTrap trap{QString()};
    for (size_t i = 0; i < m_colPropiedades.size(); ++i) {
        const Propiedad& propiedad = m_colPropiedades[i];
        const QVariant* leido = textos ? textos->find(propiedad.strNombre) : nullptr;
        // An empty entry in valores means either that the record has no text for the property or
        // that its conversion failed; both end with the default.
        if (!leido) continue;
        trap.step([&] {
            const QString texto = leido->toString();
            switch (propiedad.tipo) {
            case Tipo::Importe: valores[i] = QVariant::fromValue(FCC::curConvFIC_MEM(texto, 2)); break;
            case Tipo::Marca: valores[i] = QVariant(FCC::booConvFIC_MEM(texto)); break;
            case Tipo::Numero: valores[i] = QVariant::fromValue(FCC::lngConvFIC_MEM(texto)); break;
            case Tipo::Texto: valores[i] = QVariant(FCC::strConvFIC_MEM(texto)); break;
            }
        });
    }
    // A written value moves to the end: the defaults first, then the
    // converted values, each group in definition order.
    auto objeto = common::newColeccion();
    objeto->reserve(int(m_colPropiedades.size()));
    // With properties A, B and C and texts for A and C only, this loop adds B with its default and
    // the next one adds A and C, giving the order B, A, C.
    for (size_t i = 0; i < m_colPropiedades.size(); ++i)
        if (!valores[i]) objeto->add(m_colPropiedades[i].varDefecto, m_colPropiedades[i].strNombre);
    for (size_t i = 0; i < m_colPropiedades.size(); ++i)
        if (valores[i]) objeto->add(std::move(*valores[i]), m_colPropiedades[i].strNombre);
    p_colDestino.add(QVariant::fromValue(objeto), m_strObjeto);
    // The record has been added even when this is false; the return value tells only whether it
    // was added, so a caller has to look at both.
    p_booConvertido = !trap.failed();
    return true;
}

bool booAgregarPartidasMAC(const objects::clsgestorObjetos& p_objGestorObjetos, const common::Coleccion& p_colValores,
                           const QString& p_strObjeto, common::Coleccion& p_colMAC)
{
    common::StepTrap trap{QString()};
    common::Coleccion propiedades;
    trap.step([&] { p_objGestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades); });
    const ColeccionPtr objeto = colObjeto(p_colValores, p_strObjeto);
    for (const auto& e : propiedades) {
        trap.step([&] {
            const QString propiedad = e.value.toString();
            const int32_t partida = p_objGestorObjetos.lngPartida(p_strObjeto, propiedad);
            // Properties without a box number are passed over before the object is needed, so a
            // missing object is an error only if some property has a box.
            if (partida <= 0) return;
            if (!objeto) throw RunTimeError(rterr::ElementNotFound);
            common::Currency importe;
            p_objGestorObjetos.RecuperarValor(p_strObjeto, propiedad, importe, *objeto);
            const QString clave = QStringLiteral("K_") + QString::number(partida);
            // Box 12 gives the key "K_12". A second property with the same box number is refused:
            // the first amount stays, the remaining properties are still taken and the result is
            // false.
            if (!p_colMAC.add(FCC::strConvCurMEM_FIC(importe, 0), clave)) throw RunTimeError(rterr::KeyNotUnique);
        });
    }
    return !trap.failed();
}

QString strConvertirValorFIC(const QString& p_strFormato, const QString& p_strValor)
{
    if (p_strFormato.trimmed().toUpper() != QLatin1String("IMPORTE")) return p_strValor;
    // Two characters are enough ("45" gives ".45"). A shorter text is reported through the trap
    // and handed back unchanged, so the caller gets a value in either case.
    if (p_strValor.size() < 2) {
        common::StepTrap(platform::textIn(QStringLiteral("Convertir valor FIC"), QStringLiteral("FIC balioa bihurtu")))
            .fail(std::make_exception_ptr(RunTimeError(rterr::InvalidArgument)));
        return p_strValor;
    }
    return p_strValor.left(p_strValor.size() - 2) + u'.' + p_strValor.right(2);
}

} // namespace kwp180::FuncionesEspecialesObjetos
