#include "common/clsMiniGesObj.h"

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "common/VbVariant.h"
#include "platform/UiService.h"

namespace common {

namespace {

using platform::MsgButtons;
using platform::MsgIcon;

QString normalize(const QString& name)
{
    return trimBlanks(name.toUpper());
}

const QVariant& lookup(const Coleccion& collection, const QString& key)
{
    const QVariant* item = collection.find(key);
    if (!item) throw RunTimeError(rterr::InvalidArgument);
    return *item;
}

void addKeyed(Coleccion& collection, const QVariant& value, const QString& key)
{
    if (key.isEmpty()) throw RunTimeError(rterr::InvalidArgument);
    if (!collection.add(value, key)) throw RunTimeError(rterr::DuplicateKey);
}

ColeccionPtr recordOf(const QVariant& value)
{
    ColeccionPtr record = value.value<ColeccionPtr>();
    if (!record) throw RunTimeError(rterr::TypeMismatch);
    return record;
}

ColeccionPtr newRecord(std::initializer_list<std::pair<const char*, QVariant>> entries)
{
    ColeccionPtr record = newColeccion();
    for (const auto& [key, value] : entries) record->add(value, QString::fromLatin1(key));
    return record;
}

// Boxes of the system's own texts: OK only, no icon, the default title.
void plainBox(const QString& text)
{
    platform::msgBox(text, MsgButtons::Ok, MsgIcon::None);
}

void infoBox(const QString& text)
{
    platform::msgBox(text, MsgButtons::Ok, MsgIcon::Information);
}

QString missingEntryText(const QString& propiedad, const QString& objeto)
{
    return QStringLiteral("No se encuentra la propiedad '") + propiedad + QStringLiteral("' del objeto '") + objeto
           + QStringLiteral("'.");
}

int32_t toLong(const QVariant& value)
{
    return CLng(value);
}

} // namespace

clsMiniGesObj::clsMiniGesObj(Version version) : m_version(version) {}

bool clsMiniGesObj::booAgregarObjeto(const QString& p_strNombre, const QString& p_strDescripcion,
                                      const QString& p_strTabla)
{
    StepTrap trap(QStringLiteral("Agregar Objeto"));
    const QString nombre = normalize(p_strNombre);
    ColeccionPtr record = newRecord({{"OBJ_NOMBRE", nombre},
                                     {"OBJ_DESCRIPCION", p_strDescripcion},
                                     {"OBJ_TABLA", p_strTabla},
                                     {"OBJ_PROPIEDADES", QVariant::fromValue(newColeccion())}});
    trap.step([&] { addKeyed(m_colObjetos, QVariant::fromValue(record), nombre); });
    return !trap.failed();
}

bool clsMiniGesObj::booAgregarPropiedad(const QString& p_strObjeto, const QString& p_strPropiedad,
                                         const QString& p_strDescripcion, const QString& p_strTipo,
                                         bool p_booObligatorio, const QString& p_strValorDefecto,
                                         const QString& p_strCampoBD, const std::optional<QString>& p_strSeparadorBD)
{
    StepTrap trap(QStringLiteral("Agregar Propiedad"));
    const bool reduced = m_version == Version::Reducida;
    const QString objeto = normalize(p_strObjeto);
    const QString propiedad = normalize(p_strPropiedad);
    const QString descripcion = trimBlanks(p_strDescripcion);
    QString separador = p_strSeparadorBD.value_or(reduced ? QString() : QStringLiteral("SIN_DEFINIR"));

    ColeccionPtr propiedades;
    if (!trap.step([&] { propiedades = recordOf(lookup(*recordOf(lookup(m_colObjetos, objeto)), "OBJ_PROPIEDADES")); })) {
        infoBox(QStringLiteral("Antes de agregar la propiedad '") + propiedad + QStringLiteral("', debe crear el objeto '")
                + objeto + QStringLiteral("'."));
        return false;
    }

    const QString tipo = normalize(p_strTipo);
    const bool blank = trimBlanks(p_strValorDefecto).isEmpty();
    const QString numberText = blank ? QStringLiteral("0") : p_strValorDefecto;
    QVariant defecto;
    bool known = true;
    if (tipo == QLatin1String("STR")) {
        defecto = p_strValorDefecto;
        if (!reduced && separador == QLatin1String("SIN_DEFINIR")) separador = QStringLiteral("'");
    } else if (tipo == QLatin1String("CUR")) {
        trap.step([&] { defecto = QVariant::fromValue(vb::CCur(numberText)); });
        if (!reduced && separador == QLatin1String("SIN_DEFINIR")) separador.clear();
    } else if (tipo == QLatin1String("LNG")) {
        trap.step([&] { defecto = QVariant(toLong(numberText)); });
        if (!reduced && separador == QLatin1String("SIN_DEFINIR")) separador.clear();
    } else if (tipo == QLatin1String("BOO")) {
        if (reduced)
            trap.step([&] { defecto = QVariant(blank ? false : vb::CBool(p_strValorDefecto)); });
        else
            defecto = QVariant(normalize(p_strValorDefecto) == QLatin1String("S")
                               || normalize(p_strValorDefecto) == QLatin1String("X"));
        if (!reduced && separador == QLatin1String("SIN_DEFINIR")) separador = QStringLiteral("'");
    } else {
        known = false;
        infoBox(QStringLiteral("La propiedad '") + propiedad + QStringLiteral("' tiene un tipo desconocido: '") + tipo
                + QStringLiteral("'."));
    }
    if (reduced && separador.isEmpty()) separador = QStringLiteral("'");
    if (!known || trap.failed()) return false;

    ColeccionPtr record = newRecord({{"PR_NOMBRE", propiedad},
                                     {"PR_DESCRIPCION", descripcion},
                                     {"PR_TIPO", tipo},
                                     {"PR_VDEF", defecto},
                                     {"PR_OBLIGATORIO", p_booObligatorio},
                                     {"PR_CAMPO_BD", p_strCampoBD.isEmpty() ? propiedad : p_strCampoBD},
                                     {"PR_SEPARADOR_BD", separador},
                                     {"PR_VALORES_POSIBLES", QVariant::fromValue(newColeccion())}});
    trap.step([&] { addKeyed(*propiedades, QVariant::fromValue(record), propiedad); });
    return !trap.failed();
}

bool clsMiniGesObj::booCrearObjeto(const QString& p_strObjeto, Coleccion& p_colValores)
{
    StepTrap trap(QStringLiteral("Crear Objeto"));
    const QString objeto = normalize(p_strObjeto);
    p_colValores.clear();
    ColeccionPtr propiedades;
    if (!trap.step([&] { propiedades = recordOf(lookup(*recordOf(lookup(m_colObjetos, objeto)), "OBJ_PROPIEDADES")); })) {
        infoBox(QStringLiteral("No se encuentra la definición del objeto '") + objeto + QStringLiteral("'"));
        return false;
    }
    for (const auto& entry : *propiedades) {
        trap.step([&] {
            const ColeccionPtr propiedad = recordOf(entry.value);
            addKeyed(p_colValores, lookup(*propiedad, "PR_VDEF"), lookup(*propiedad, "PR_NOMBRE").toString());
        });
    }
    return !trap.failed();
}

bool clsMiniGesObj::booTipoCorrecto(const QString& objeto, const QString& propiedad, const QString& tipo)
{
    StepTrap trap(QStringLiteral("Tipo Correcto"));
    ColeccionPtr record;
    if (!trap.step([&] { record = recordOf(lookup(m_colObjetos, objeto)); })) {
        plainBox(QStringLiteral("El objeto '") + objeto + QStringLiteral("' no se encuentra definido."));
        return false;
    }
    ColeccionPtr propertyRecord;
    if (!trap.step([&] { propertyRecord = recordOf(lookup(*recordOf(lookup(*record, "OBJ_PROPIEDADES")), propiedad)); })) {
        plainBox(QStringLiteral("La propiedad '") + propiedad + QStringLiteral("' del objeto '") + objeto
                 + QStringLiteral("' no se encuentra definida."));
        return false;
    }
    QString stored;
    if (!trap.step([&] { stored = lookup(*propertyRecord, "PR_TIPO").toString(); })) return false;
    if (stored != tipo) {
        plainBox(QStringLiteral("El tipo de la propiedad '") + propiedad + QStringLiteral("' del objeto '") + objeto
                 + QStringLiteral("' es '") + stored + QStringLiteral("' pretende utilizarla como '") + tipo
                 + QStringLiteral("'"));
        return false;
    }
    return true;
}

void clsMiniGesObj::typedWrite(Coleccion& valores, const QString& p_strObjeto, const QString& p_strPropiedad,
                               const char* tipo, const char* member, const QVariant& value)
{
    StepTrap trap(QStringLiteral("Property Let ") + QLatin1String(member));
    const QString objeto = normalize(p_strObjeto);
    const QString propiedad = normalize(p_strPropiedad);
    if (!booTipoCorrecto(objeto, propiedad, QLatin1String(tipo))) return;
    if (!trap.step([&] {
            if (!valores.remove(propiedad)) throw RunTimeError(rterr::InvalidArgument);
        })) {
        plainBox(missingEntryText(propiedad, objeto));
        return;
    }
    trap.step([&] { addKeyed(valores, value, propiedad); });
}

template <typename T, typename Convert>
T clsMiniGesObj::typedRead(const Coleccion& valores, const QString& p_strObjeto, const QString& p_strPropiedad,
                           const char* tipo, const char* member, T empty, Convert convert)
{
    StepTrap trap(QStringLiteral("Property get ") + QLatin1String(member));
    const QString objeto = normalize(p_strObjeto);
    const QString propiedad = normalize(p_strPropiedad);
    if (!booTipoCorrecto(objeto, propiedad, QLatin1String(tipo))) return empty;
    T result = empty;
    if (!trap.step([&] { result = convert(lookup(valores, propiedad)); })) {
        plainBox(missingEntryText(propiedad, objeto));
        return empty;
    }
    return result;
}

void clsMiniGesObj::booValor(Coleccion& v, const QString& o, const QString& p, bool value)
{
    typedWrite(v, o, p, "BOO", "booValor", QVariant(value));
}

void clsMiniGesObj::strValor(Coleccion& v, const QString& o, const QString& p, const QString& value)
{
    typedWrite(v, o, p, "STR", "strValor", QVariant(value));
}

void clsMiniGesObj::curValor(Coleccion& v, const QString& o, const QString& p, Currency value)
{
    typedWrite(v, o, p, "CUR", "curValor", QVariant::fromValue(value));
}

void clsMiniGesObj::lngValor(Coleccion& v, const QString& o, const QString& p, int32_t value)
{
    typedWrite(v, o, p, "LNG", "lngValor", QVariant(value));
}

bool clsMiniGesObj::booValor(const Coleccion& v, const QString& o, const QString& p)
{
    return typedRead<bool>(v, o, p, "BOO", "booValor", false, [](const QVariant& x) { return vb::CBool(x); });
}

QString clsMiniGesObj::strValor(const Coleccion& v, const QString& o, const QString& p)
{
    return typedRead<QString>(v, o, p, "STR", "strValor", QString(), [](const QVariant& x) { return vb::CStr(x); });
}

Currency clsMiniGesObj::curValor(const Coleccion& v, const QString& o, const QString& p)
{
    return typedRead<Currency>(v, o, p, "CUR", "curValor", Currency(), [](const QVariant& x) { return vb::CCur(x); });
}

int32_t clsMiniGesObj::lngValor(const Coleccion& v, const QString& o, const QString& p)
{
    return typedRead<int32_t>(v, o, p, "LNG", "lngValor", 0, [](const QVariant& x) { return toLong(x); });
}

QString clsMiniGesObj::strValorSQL(const Coleccion& p_colValores, const QString& p_strObjeto,
                                   const QString& p_strPropiedad)
{
    StepTrap trap(QStringLiteral("Property get strValor"));
    const QString objeto = normalize(p_strObjeto);
    const QString propiedad = normalize(p_strPropiedad);
    const QString tipo = strPropiedadTipo(objeto, propiedad);
    QString result;
    trap.step([&] {
        if (tipo == QLatin1String("STR")) {
            result = trimBlanks(vb::CStr(lookup(p_colValores, propiedad)));
        } else if (tipo == QLatin1String("CUR") || tipo == QLatin1String("LNG")) {
            // The regional text read back with "." only: under "," an
            // amount's fraction is lost, as the stored data always had it.
            result = vb::doubleText(Val(vb::CStr(lookup(p_colValores, propiedad))));
        } else if (tipo == QLatin1String("BOO")) {
            result = vb::CBool(lookup(p_colValores, propiedad)) ? QStringLiteral("S") : QString();
        }
    });
    return trap.failed() ? QString() : result;
}

QVariant clsMiniGesObj::propertyEntry(const QString& objeto, const QString& propiedad, const char* entry,
                                      const QString& title)
{
    StepTrap trap(title);
    QVariant value;
    trap.step([&] {
        const ColeccionPtr propiedades = recordOf(lookup(*recordOf(lookup(m_colObjetos, objeto)), "OBJ_PROPIEDADES"));
        value = lookup(*recordOf(lookup(*propiedades, propiedad)), entry);
    });
    return value;
}

QString clsMiniGesObj::strObjetoTabla(const QString& p_strObjeto)
{
    StepTrap trap(QStringLiteral("Tabla del objeto"));
    QString tabla;
    trap.step([&] { tabla = lookup(*recordOf(lookup(m_colObjetos, p_strObjeto)), "OBJ_TABLA").toString(); });
    return tabla;
}

ColeccionPtr clsMiniGesObj::colPropiedades(const QString& p_strObjeto)
{
    StepTrap trap(QStringLiteral("Obtener colPropiedades"));
    ColeccionPtr names = newColeccion();
    trap.step([&] {
        const ColeccionPtr propiedades =
            recordOf(lookup(*recordOf(lookup(m_colObjetos, p_strObjeto)), "OBJ_PROPIEDADES"));
        for (const auto& entry : *propiedades) names->add(lookup(*recordOf(entry.value), "PR_NOMBRE"));
    });
    return names;
}

QString clsMiniGesObj::strPropiedadDescripcion(const QString& o, const QString& p)
{
    return propertyEntry(o, p, "PR_DESCRIPCION", QStringLiteral("Descripción de Propiedad")).toString();
}

QString clsMiniGesObj::strPropiedadValorDefecto(const QString& o, const QString& p)
{
    const QVariant value = propertyEntry(o, p, "PR_VDEF", QStringLiteral("Valor por defecto de Propiedad"));
    return value.isValid() ? vb::CStr(value) : QString();
}

QString clsMiniGesObj::strPropiedadCampoBD(const QString& o, const QString& p)
{
    return propertyEntry(o, p, "PR_CAMPO_BD", QStringLiteral("Campo BD de Propiedad")).toString();
}

QString clsMiniGesObj::strPropiedadSeparadorBD(const QString& o, const QString& p)
{
    return propertyEntry(o, p, "PR_SEPARADOR_BD", QStringLiteral("Separador BD de Propiedad")).toString();
}

QString clsMiniGesObj::booPropiedadObligatorio(const QString& o, const QString& p)
{
    const QVariant value = propertyEntry(o, p, "PR_OBLIGATORIO", QStringLiteral("Obligatoriedad de la propiedad"));
    return value.isValid() ? vb::flagText(value.toBool()) : QString();
}

QString clsMiniGesObj::strPropiedadTipo(const QString& o, const QString& p)
{
    return propertyEntry(o, p, "PR_TIPO", QStringLiteral("Tipo de Propiedad")).toString();
}

ColeccionPtr clsMiniGesObj::colValoresPosibles(const QString& o, const QString& p)
{
    const QVariant value = propertyEntry(o, p, "PR_VALORES_POSIBLES", QStringLiteral("Tipo de Propiedad"));
    return value.isValid() ? value.value<ColeccionPtr>() : ColeccionPtr();
}

bool clsMiniGesObj::booAgregarValorPosible(const QString& p_strObjeto, const QString& p_strPropiedad,
                                            const QString& p_strCodigo, const QString& p_strDescripcion)
{
    StepTrap trap = StepTrap::silent();
    const ColeccionPtr record = newRecord({{"CODIGO", p_strCodigo}, {"DESCRIPCION", p_strDescripcion}});
    trap.step([&] {
        const ColeccionPtr valores = colValoresPosibles(p_strObjeto, p_strPropiedad);
        if (!valores) throw RunTimeError(91);
        addKeyed(*valores, QVariant::fromValue(record), p_strCodigo);
    });
    if (!trap.failed()) return true;
    msgBoxUntitled(QStringLiteral("Agregar Valor  (") + p_strCodigo + QStringLiteral(",") + p_strDescripcion
                       + QStringLiteral(").\r\n") + trap.lastText(),
                   MsgButtons::Ok, MsgIcon::Information);
    return false;
}

bool clsMiniGesObj::booValidarDatosObligatorios(const QString& p_strObjeto, const Coleccion& p_colValores,
                                                 Coleccion& p_colErrores)
{
    StepTrap trap(QStringLiteral("Validar Datos Obligatorios"));
    p_colErrores.clear();
    const ColeccionPtr names = colPropiedades(p_strObjeto);
    for (const auto& entry : *names) {
        const QString name = entry.value.toString();
        bool obligatorio = false;
        trap.step([&] { obligatorio = vb::CBool(booPropiedadObligatorio(p_strObjeto, name)); });
        if (!obligatorio) continue;
        // An instance that lacks the entry counts as missing the value.
        QString value;
        trap.step([&] { value = trimBlanks(vb::CStr(lookup(p_colValores, name))); });
        const QString tipo = strPropiedadTipo(p_strObjeto, name);
        const bool missing = (tipo == QLatin1String("STR") && value.isEmpty())
                             || ((tipo == QLatin1String("LNG") || tipo == QLatin1String("CUR")) && Val(value) == 0.0);
        if (missing)
            AgregarError(name, strPropiedadDescripcion(p_strObjeto, name), QStringLiteral("Falta dato obligatorio."),
                         p_colErrores);
    }
    return !trap.failed() && p_colErrores.isEmpty();
}

void clsMiniGesObj::AgregarError(const QString& p_strCampo, const QString& p_strDescripcionCampo,
                                 const QString& p_strError, Coleccion& p_colErrores)
{
    StepTrap trap(QStringLiteral("Agregar Error"));
    trap.step([&] {
        p_colErrores.add(QVariant::fromValue(
            newRecord({{"CAMPO", p_strCampo}, {"DESCRIPCION", p_strDescripcionCampo}, {"ERROR", p_strError}})));
    });
}

void clsMiniGesObj::MostrarError(const QString& p_strTitulo, const Coleccion& p_colError)
{
    const QVariant* desc = p_colError.find(QStringLiteral("DESCRIPCION"));
    const QVariant* err = p_colError.find(QStringLiteral("ERROR"));
    const QString descripcion = desc ? desc->toString() : QString();
    QString text;
    if (!descripcion.isEmpty()) text = QStringLiteral("Campo: ") + descripcion + QStringLiteral("\r\n");
    text += QStringLiteral("Error: ") + (err ? err->toString() : QString());
    if (p_strTitulo.isEmpty())
        msgBoxUntitled(text, MsgButtons::Ok, MsgIcon::Information);
    else
        platform::msgBox(text, MsgButtons::Ok, MsgIcon::Information, p_strTitulo);
}

} // namespace common
