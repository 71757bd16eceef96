#include "ClsFormato.h"

#include "ModUtilidades.h"

#include <QVarLengthArray>

namespace formats {

using common::Coleccion;
using common::ColeccionPtr;
namespace rterr = common::rterr;

namespace {

const QString kCampoVacio = QStringLiteral("CPO_KKK");

enum class Codigo { MAO, MAC, COL, VAC, Otro };

Codigo codigoMaestro(const QString& codigo)
{
    if (codigo == QLatin1String("MAO")) return Codigo::MAO;
    if (codigo == QLatin1String("MAC")) return Codigo::MAC;
    if (codigo == QLatin1String("COL")) return Codigo::COL;
    if (codigo == QLatin1String("VAC")) return Codigo::VAC;
    return Codigo::Otro;
}

// The counter of a key of the form "K_" + counter in decimal, as the
// fields' keys are written; anything else is left to the collection's own
// lookup.
std::optional<int32_t> contadorDeClave(const QString& clave)
{
    if (clave.size() < 3 || (clave[0] != u'K' && clave[0] != u'k') || clave[1] != u'_') return std::nullopt;
    qsizetype i = 2;
    const bool negativo = clave[i] == u'-';
    if (negativo) ++i;
    if (i >= clave.size() || (clave[i] == u'0' && clave.size() - i > 1) || (negativo && clave[i] == u'0'))
        return std::nullopt;
    int64_t n = 0;
    for (; i < clave.size(); ++i) {
        if (clave[i] < u'0' || clave[i] > u'9') return std::nullopt;
        n = n * 10 + (clave[i].unicode() - u'0');
        if (n > INT32_MAX) return std::nullopt;
    }
    return int32_t(negativo ? -n : n);
}

struct ValorContador {
    int32_t contador;
    const QVariant* valor;
};

} // namespace

void ClsFormato::strNombre(const QString& valor)
{
    m_strNombre = util::mayusRecortado(valor);
}

int32_t ClsFormato::lnglongitud() const
{
    int64_t suma = 0;
    for (const auto& e : m_colCampos) suma += e.value->lngLongitudItem();
    return (suma > INT32_MAX || suma < INT32_MIN) ? 0 : int32_t(suma);
}

// --- Loading ------------------------------------------------------------------

bool ClsFormato::booAgregarCampo(const Coleccion& p_Datos, const QString& p_strFormato, const QString& p_strTabla,
                                 bool p_booConClave, const std::optional<QString>& p_strCampoPosterior)
{
    Q_UNUSED(p_booConClave);
    auto campo = std::make_shared<ClsCampo>();
    if (!campo->booAsignarPropiedades(p_Datos, p_strFormato, p_strTabla)) return false;
    const QString clave = campo->strNombreCampo();
    bool agregado;
    if (p_strCampoPosterior)
        agregado = m_colCampos.addBefore(campo, clave, *p_strCampoPosterior);
    else
        agregado = m_colCampos.add(campo, clave);
    if (!agregado) {
        const bool faltaPosterior = p_strCampoPosterior && !m_colCampos.contains(*p_strCampoPosterior);
        util::cajaInformacion(
            common::runTimeErrorText(faltaPosterior ? rterr::InvalidArgument : rterr::DuplicateKey),
            QStringLiteral("Agregar Campo"));
        return false;
    }
    reposicionar();
    return true;
}

void ClsFormato::AgregarCampoTabla(const QString& p_strTabla, const Coleccion& p_Datos, const QString& p_strNomFto,
                                   const QString& p_strNomTablaBD, int16_t& p_intRestantes)
{
    try {
        const ItemFormatoPtr item = m_colCampos.item(p_strTabla);
        clsTabla* tabla = item->comoTabla();
        if (!tabla) util::lanzar(rterr::TypeMismatch);
        tabla->AgregarCampo(p_Datos, p_strNomFto, p_strNomTablaBD, false);
        p_intRestantes = int16_t(tabla->intCamposEsperados());
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Agregar Tabla_Campo "));
        // The rows that follow are fields of the format again.
        p_intRestantes = 0;
    }
}

void ClsFormato::AgregarTabla(const TablaPtr& p_Tabla)
{
    if (!p_Tabla || p_Tabla->strNombre().isEmpty()) return;
    if (!m_colCampos.add(p_Tabla, p_Tabla->strNombre())) {
        util::cajaInformacion(common::runTimeErrorText(rterr::DuplicateKey), QStringLiteral("Agregar Tabla"));
        return;
    }
    reposicionar();
}

bool ClsFormato::booAgregar_LngIni_Campos()
{
    bool correcto = true;
    try {
        int32_t posicion = 1;
        for (auto& e : m_colCampos) {
            bool item;
            if (ClsCampo* campo = e.value->comoCampo())
                item = campo->booAgregar_LngIni_Campos(false, posicion, 0);
            else
                item = e.value->comoTabla()->booAgregar_LngIni_Campos(posicion);
            if (!item) {
                correcto = false;
                break;
            }
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Longitud Inicial Campo"));
        correcto = false;
    }
    m_booPosicionado = correcto;
    contarCamposPorObjeto();
    return correcto;
}

namespace {

// Tells each field how many fields of its list share its object.
template <typename Lista>
void contarCamposPorObjeto(Lista&& campos)
{
    QHash<QString, int32_t> porObjeto;
    for (ClsCampo* c : campos)
        if (!c->strObjeto().isEmpty() && !c->strPropiedad().isEmpty()) ++porObjeto[c->strObjeto()];
    for (ClsCampo* c : campos) c->lngCamposDelObjeto(porObjeto.value(c->strObjeto()));
}

} // namespace

void ClsFormato::contarCamposPorObjeto()
{
    std::vector<ClsCampo*> propios;
    for (auto& e : m_colCampos) {
        if (ClsCampo* campo = e.value->comoCampo()) {
            propios.push_back(campo);
        } else {
            std::vector<ClsCampo*> deTabla;
            for (auto& c : e.value->comoTabla()->colCamposTabla()) deTabla.push_back(c.value.get());
            formats::contarCamposPorObjeto(deTabla);
        }
    }
    formats::contarCamposPorObjeto(propios);
}

void ClsFormato::reposicionar()
{
    // Fields read and write at their stored positions: once a format has
    // them, every change of its items moves them.
    if (m_booPosicionado) booAgregar_LngIni_Campos();
}

// --- Editing --------------------------------------------------------------------

void ClsFormato::AgregarCampoVacio(const QString& p_strCampoPosterior)
{
    if (!m_colCampos.addBefore(std::make_shared<ClsCampo>(), kCampoVacio, p_strCampoPosterior))
        util::cajaInformacion(QStringLiteral("No puede insertar dos Campos vacíos a la vez"),
                              QStringLiteral("Agregar Vacío"));
    else
        reposicionar();
    ++m_intCamposVacios;
}

bool ClsFormato::booBorrarCampo(const QString& p_strNombre)
{
    const QString nombre = (p_strNombre.isEmpty() && m_intCamposVacios > 0) ? kCampoVacio : p_strNombre;
    if (!m_colCampos.remove(nombre)) {
        util::cajaInformacion("No existe ' " + nombre + "' en la Colección de Formato", QStringLiteral("Error del Campo"));
        return false;
    }
    reposicionar();
    return true;
}

// --- Lookups ----------------------------------------------------------------------

ClsCampo* ClsFormato::campo(const QString& p_strCampo, const QString& p_strTabla) const
{
    if (util::recortar(p_strTabla).isEmpty()) {
        const ItemFormatoPtr* item = m_colCampos.find(p_strCampo);
        return item ? (*item)->comoCampo() : nullptr;
    }
    const ItemFormatoPtr* item = m_colCampos.find(p_strTabla);
    if (!item) return nullptr;
    const clsTabla* tabla = (*item)->comoTabla();
    if (!tabla) return nullptr;
    const CampoPtr* encontrado = tabla->colCamposTabla().find(p_strCampo);
    return encontrado ? encontrado->get() : nullptr;
}

bool ClsFormato::booCampoExiste(const QString& p_strCampo, const QString& p_strTabla) const
{
    if (campo(p_strCampo, p_strTabla)) return true;
    util::cajaInformacion("El Nombre del Campo " + p_strCampo + " no existe en el Formato " + m_strNombre,
                          QStringLiteral("Identificar Campo"));
    return false;
}

int32_t ClsFormato::lngLongitudCampo(const QString& p_strTabla, const QString& p_strCampo) const
{
    try {
        const ItemFormatoPtr item = m_colCampos.item(p_strTabla.isEmpty() ? p_strCampo : p_strTabla);
        if (!p_strTabla.isEmpty()) {
            const clsTabla* tabla = item->comoTabla();
            if (!tabla) util::lanzar(rterr::TypeMismatch);
            return tabla->lngLongitudCampo(p_strCampo);
        }
        const ClsCampo* encontrado = item->comoCampo();
        if (!encontrado) util::lanzar(rterr::TypeMismatch);
        return encontrado->intLongCampo();
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Longitud Campo"));
        return 0;
    }
}

int32_t ClsFormato::lngContadorCampo(const QString& p_strCampo) const
{
    try {
        const ClsCampo* encontrado = m_colCampos.item(p_strCampo)->comoCampo();
        if (!encontrado) util::lanzar(rterr::TypeMismatch);
        return encontrado->lngContador();
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Contador Campo"));
        return 0;
    }
}

int32_t ClsFormato::lngNumFilasTabla(const QString& p_strTabla) const
{
    if (p_strTabla.isEmpty()) {
        util::cajaInformacion(QStringLiteral("Nombre de Tabla vácio"), QStringLiteral("Número de Filas Tabla"));
        return 0;
    }
    try {
        const clsTabla* tabla = m_colCampos.item(p_strTabla)->comoTabla();
        if (!tabla) util::lanzar(rterr::TypeMismatch);
        return tabla->lngFilas();
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Número filas Tabla"));
        return 0;
    }
}

bool ClsFormato::booTieneTabla() const
{
    for (const auto& e : m_colCampos)
        if (!e.value->comoCampo()) return true;
    return false;
}

bool ClsFormato::booExiste_Si_No_Tabla(Coleccion& p_Datos) const
{
    if (m_colCampos.isEmpty()) return false;
    ColeccionPtr entrada = common::newColeccion();
    entrada->add(m_strNombre, m_strNombre);
    entrada->add(booTieneTabla() ? QStringLiteral("TAB") : QString(), QStringLiteral("TAB"));
    if (!p_Datos.add(QVariant::fromValue(entrada), m_strNombre)) {
        util::cajaInformacion(common::runTimeErrorText(rterr::DuplicateKey), QStringLiteral("Formato-Tabla"));
        return false;
    }
    return true;
}

// --- Record builds ----------------------------------------------------------------

QString ClsFormato::strConstruirRegistro(const Coleccion& p_Maestro, const QString& p_strCodigo,
                                         bool* p_booCorrecto) const
{
    const Codigo codigo = codigoMaestro(p_strCodigo);
    QString registro;
    registro.reserve(lnglongitud());
    // A counter master is read once, rather than hashing a key per field.
    QVarLengthArray<ValorContador, 64> porContador;
    if (codigo == Codigo::MAC)
        for (const auto& e : p_Maestro)
            if (const auto n = contadorDeClave(e.key)) porContador.append({*n, &e.value});
    auto valorDe = [&](int32_t contador) -> const QVariant* {
        for (const ValorContador& v : porContador)
            if (v.contador == contador) return v.valor;
        return nullptr;
    };
    bool errorEjecucion = false;
    int16_t posicion = 0;
    for (const auto& e : m_colCampos) {
        ++posicion;
        try {
            if (const ClsCampo* campo = e.value->comoCampo()) {
                switch (codigo) {
                case Codigo::MAC:
                    campo->AgregarValorFichero_PorContador(registro, p_Maestro, p_booCorrecto,
                                                           valorDe(campo->lngContador()));
                    break;
                case Codigo::COL: campo->AgregarValorFichero_Col(registro, p_Maestro, posicion, p_booCorrecto); break;
                case Codigo::VAC: campo->AgregarValorFichero_ValDefect(registro, p_booCorrecto); break;
                case Codigo::MAO:
                    campo->AgregarValorFichero_PorObjetoyPropiedad(registro, p_Maestro, p_booCorrecto);
                    break;
                case Codigo::Otro: util::lanzar(rterr::InvalidArgument);
                }
            } else {
                e.value->comoTabla()->AgregarValorFichero(registro, p_Maestro, p_booCorrecto);
            }
        } catch (...) {
            util::cajaError(std::current_exception(), QStringLiteral("Construir Registro"));
            errorEjecucion = true;
        }
    }
    return errorEjecucion ? QString() : registro;
}

bool ClsFormato::booCargar_Maestro(const QString& p_strRegistro, Coleccion& p_Maestro, const QString& p_strCodigo) const
{
    try {
        const bool conTablas = p_strCodigo == QLatin1String("MAO");
        const bool plantilla = p_strCodigo == QLatin1String("MAC") && p_Maestro.isEmpty();
        if (plantilla && m_plantillaMAC) {
            p_Maestro = *m_plantillaMAC;
            if (booRellenar_Maestro(p_strRegistro, p_Maestro, false)) return true;
            p_Maestro.clear();
        }
        // A counter master holds an item for each field with a counter: room
        // made once rather than grown item by item (an import keeps every
        // line's master until it ends).
        if (p_strCodigo == QLatin1String("MAC")) {
            int conContador = 0;
            for (const auto& e : m_colCampos)
                if (const ClsCampo* campo = e.value->comoCampo(); campo && campo->lngContador() != 0) ++conContador;
            p_Maestro.reserve(p_Maestro.count() + conContador);
        }
        ClsCampo::CacheObjetoMaestro cache;
        for (const auto& e : m_colCampos) {
            if (const ClsCampo* campo = e.value->comoCampo()) {
                if (!campo->booCargar_Maestro(p_strRegistro, 0, p_Maestro, p_strCodigo, &cache)) return false;
            } else if (conTablas) {
                if (!e.value->comoTabla()->booCargar_Maestro(p_strRegistro, p_Maestro, p_strCodigo)) return false;
            }
        }
        if (plantilla) m_plantillaMAC = p_Maestro;
        return true;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Cargar Maestro"));
        return false;
    }
}

namespace {

// The very text the fill keyed an item with (a copy of the field's name
// shares its characters): equal for certain, and cheaper than comparing.
bool mismoTexto(const QString& a, const QString& b)
{
    return a.size() == b.size() && a.constData() == b.constData();
}

// The key of the item at a position that exists, without a copy.
const QString& clave(const Coleccion& col, int pos)
{
    return (col.begin() + (pos - 1))->key;
}

// Writes a field's text over a master item. An item that already holds a
// text takes the new one in place, which spares building a variant and
// destroying the old one through the type's table; the result is the same.
void ponerTexto(QVariant* item, QString texto)
{
    if (item->metaType() == QMetaType::fromType<QString>())
        *static_cast<QString*>(item->data()) = std::move(texto);
    else
        *item = std::move(texto);
}

// A collection of the master that only the master holds.
Coleccion* coleccionPropia(QVariant* item)
{
    if (!item || item->metaType() != QMetaType::fromType<ColeccionPtr>()) return nullptr;
    ColeccionPtr& col = *static_cast<ColeccionPtr*>(item->data());
    return col && col.use_count() == 1 ? col.get() : nullptr;
}

// One level of an object master being written again: the master or a row
// of a table, with the object collections met so far and how many of
// their properties have been written.
class NivelMaestro {
public:
    explicit NivelMaestro(Coleccion& p_Nivel) : m_nivel(p_Nivel) {}

    bool campo(const ClsCampo& campo, const QString& registro, int16_t fila)
    {
        if (campo.strObjeto().isEmpty() || campo.strPropiedad().isEmpty()) return true;
        Objeto* objeto = nullptr;
        for (Objeto& o : m_objetos)
            if (*o.nombre == campo.strObjeto()) objeto = &o;
        if (!objeto) {
            // A fill adds the collection of an object where it first meets it.
            if (++m_posicion > m_nivel.count() || !mismoTexto(clave(m_nivel, m_posicion), campo.strObjeto()))
                return false;
            Coleccion* col = coleccionPropia(m_nivel.findAt(m_posicion));
            if (!col) return false;
            m_objetos.push_back({&campo.strObjeto(), col, 0});
            objeto = &m_objetos.back();
        }
        const int pos = ++objeto->escritas;
        if (pos > objeto->col->count() || !mismoTexto(clave(*objeto->col, pos), campo.strPropiedad())) return false;
        ponerTexto(objeto->col->findAt(pos), campo.strExtraerValor(registro, fila));
        return true;
    }

    // The row collection at the next place, for a table row.
    Coleccion* siguienteFila()
    {
        if (++m_posicion > m_nivel.count() || !clave(m_nivel, m_posicion).isEmpty()) return nullptr;
        return coleccionPropia(m_nivel.findAt(m_posicion));
    }

    // Every item of the level and of its objects written.
    bool completo() const
    {
        if (m_posicion != m_nivel.count()) return false;
        for (const Objeto& o : m_objetos)
            if (o.escritas != o.col->count()) return false;
        return true;
    }

private:
    struct Objeto {
        const QString* nombre;
        Coleccion* col;
        int escritas;
    };
    Coleccion& m_nivel;
    int m_posicion = 0;
    std::vector<Objeto> m_objetos;
};

} // namespace

bool ClsFormato::booRellenar_Maestro(const QString& p_strRegistro, Coleccion& p_Maestro, bool p_booObjetos) const
{
    if (p_Maestro.isEmpty()) return false;
    if (!p_booObjetos) {
        int pos = 0;
        for (const auto& e : m_colCampos) {
            const ClsCampo* campo = e.value->comoCampo();
            if (!campo || campo->lngContador() == 0) continue;
            if (++pos > p_Maestro.count() || !mismoTexto(clave(p_Maestro, pos), campo->strClaveContador())) return false;
            ponerTexto(p_Maestro.findAt(pos), campo->strExtraerValor(p_strRegistro, 0));
        }
        return pos == p_Maestro.count();
    }
    NivelMaestro nivel(p_Maestro);
    for (const auto& e : m_colCampos) {
        if (const ClsCampo* campo = e.value->comoCampo()) {
            if (!nivel.campo(*campo, p_strRegistro, 0)) return false;
            continue;
        }
        const clsTabla* tabla = e.value->comoTabla();
        // A row is added only when one of its fields names an object and a
        // property.
        bool conObjetos = false;
        for (const auto& c : tabla->colCamposTabla())
            conObjetos = conObjetos || (!c.value->strObjeto().isEmpty() && !c.value->strPropiedad().isEmpty());
        if (!conObjetos) continue;
        for (int32_t r = 1; r <= tabla->lngFilas(); ++r) {
            Coleccion* fila = nivel.siguienteFila();
            if (!fila) return false;
            NivelMaestro nivelFila(*fila);
            for (const auto& c : tabla->colCamposTabla())
                if (!nivelFila.campo(*c.value, p_strRegistro, int16_t(r))) return false;
            if (!nivelFila.completo()) return false;
        }
    }
    return nivel.completo();
}

bool ClsFormato::booObtenerValorCampoTabla(const QString& p_strRegistro, Coleccion& p_Datos) const
{
    bool correcto = true;
    try {
        p_Datos.clear();
        for (const auto& e : m_colCampos) {
            bool item;
            if (const ClsCampo* campo = e.value->comoCampo())
                item = campo->booLlenarColeccion(p_strRegistro, 0, p_Datos);
            else
                item = e.value->comoTabla()->booObtenerValorCampo(p_strRegistro, p_Datos);
            if (!item) correcto = false;
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Llenar_Campo_Tabla "));
        correcto = false;
    }
    return correcto;
}

bool ClsFormato::booLstbox_Maestro_For(Coleccion& p_Maestro, Coleccion& p_colList) const
{
    bool correcto = true;
    try {
        p_colList.clear();
        p_colList.add(util::lineaGuiones());
        p_colList.add("    Formato: " + m_strNombre);
        p_colList.add(util::lineaGuiones());
        QString ultimoObjeto;
        for (const auto& e : m_colCampos) {
            bool item;
            if (const ClsCampo* campo = e.value->comoCampo())
                item = campo->booLstbox_Maestro(p_Maestro, p_colList, ultimoObjeto);
            else
                item = e.value->comoTabla()->booLstbox_Maestro(p_Maestro, p_colList, ultimoObjeto);
            if (!item) correcto = false;
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Listbox Maestro"));
        correcto = false;
    }
    return correcto;
}

// --- Taking records apart -----------------------------------------------------------

QString ClsFormato::strExtraerCampo(const QString& p_strRegistro, const QString& p_strCampo,
                                    const QString& p_strTabla, int16_t p_intFila, bool* p_booCorrecto) const
{
    auto fallo = [&] {
        if (p_booCorrecto) *p_booCorrecto = false;
        return QString();
    };
    try {
        if (p_strCampo.isEmpty()) {
            util::cajaInformacion(QStringLiteral("Nombre de Campo vacío"), QStringLiteral("Extraer Campo"));
            return fallo();
        }
        if (!booCampoExiste(p_strCampo, p_strTabla)) return fallo();
        const ClsCampo* encontrado = campo(p_strCampo, p_strTabla);
        if (!encontrado->booEnTabla()) {
            // Only a record that reaches the field's last character gives it.
            if (p_strRegistro.size() < encontrado->lngPosicionFinal(0) - 1) return fallo();
            return encontrado->strExtraerValor(p_strRegistro, 0);
        }
        if (encontrado->lngPosicionInicial(p_intFila) <= 0) return fallo();
        const QString texto = encontrado->strExtraerValor(p_strRegistro, p_intFila);
        if (p_booCorrecto && texto.size() < encontrado->lngLongRealCampo()) *p_booCorrecto = false;
        return texto;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Extraer Campo"));
        return fallo();
    }
}

bool ClsFormato::BooAsignarValor(QString& p_strRegistro, const QString& p_strValor, const QString& p_strCampo,
                                 const QString& p_strTabla, int16_t p_intFila, bool p_booMostrarMensajeError,
                                 QString& p_strMensajeError) const
{
    try {
        if (p_strCampo.isEmpty()) {
            util::cajaInformacion(QStringLiteral("Nombre de Campo vacío"), QStringLiteral("Asignar Valor"));
            return false;
        }
        if (!booCampoExiste(p_strCampo, p_strTabla)) return false;
        const ClsCampo* encontrado = campo(p_strCampo, p_strTabla);
        const int16_t fila = encontrado->booEnTabla() ? p_intFila : int16_t(0);
        return encontrado->BooAsignarValor(p_strRegistro, p_strValor, fila, p_booMostrarMensajeError,
                                           p_strMensajeError);
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Asignar Valor"));
        return false;
    }
}

bool ClsFormato::booFTO_CamposValoresCOL(const QString& p_strRegistro, Coleccion& p_Datos) const
{
    bool correcto = true;
    try {
        for (const auto& e : m_colCampos) {
            bool item;
            if (const ClsCampo* campo = e.value->comoCampo())
                item = campo->booFTO_CamposValoresCOL(p_strRegistro, 0, p_Datos);
            else
                item = e.value->comoTabla()->booFTO_CamposValoresCOL(p_strRegistro, p_Datos);
            if (!item) correcto = false;
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("FTO_Campos ValoresCOL "));
        correcto = false;
    }
    return correcto;
}

// --- Identification and verification ---------------------------------------------------

bool ClsFormato::booIdentificarRegistro(const QString& p_strRegistro) const
{
    try {
        for (const auto& e : m_colCampos) {
            const ClsCampo* campo = e.value->comoCampo();
            if (!campo || !campo->booDefineTipo()) continue;
            // VAL_DEF is kept trimmed and upper-cased.
            const int32_t inicio = campo->lngPosicionInicial(0);
            QStringView texto = inicio > 0 ? QStringView(p_strRegistro).mid(inicio - 1, campo->lngLongRealCampo())
                                           : QStringView();
            while (!texto.isEmpty() && texto.front() == u' ') texto = texto.mid(1);
            while (!texto.isEmpty() && texto.back() == u' ') texto.chop(1);
            const QString& esperado = campo->strCampoCiego();
            if (texto != esperado && texto.toString().toUpper() != esperado) return false;
        }
        return true;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Identificar Registro"));
        return false;
    }
}

bool ClsFormato::booVerificarRegistro(const QString& p_strRegistro, Coleccion& p_Errores,
                                      clsInformeErrores* p_objInforme, bool p_booValidarNum) const
{
    bool correcto = true;
    try {
        for (const auto& e : m_colCampos) {
            bool item;
            if (const ClsCampo* campo = e.value->comoCampo())
                item = campo->booVerificarRegistro(p_strRegistro, 0, p_Errores, p_objInforme, p_booValidarNum);
            else
                item = e.value->comoTabla()->booVerificarRegistro(p_strRegistro, 0, p_Errores, p_objInforme);
            if (!item) correcto = false;
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Verificar Registro"));
        correcto = false;
    }
    return correcto;
}

// --- Listings ---------------------------------------------------------------------------

bool ClsFormato::booGridCampos(Coleccion& p_Lista) const
{
    bool correcto = true;
    try {
        for (const auto& e : m_colCampos) {
            if (const ClsCampo* campo = e.value->comoCampo()) {
                campo->PropiedadesGrid(p_Lista);
            } else {
                util::cajaInformacion(QStringLiteral("Esta intentando cargar una Tabla en un Grid Campos"),
                                      QStringLiteral("Carga de Campos"));
                correcto = false;
            }
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Grid Campos"));
        correcto = false;
    }
    return correcto;
}

void ClsFormato::ObtenerDatosFormato(Coleccion& p_Datos) const
{
    try {
        int16_t numero = 0;
        for (const auto& e : m_colCampos) {
            if (const ClsCampo* campo = e.value->comoCampo()) {
                ++numero;
                ColeccionPtr entrada = common::newColeccion();
                entrada->add(m_strNombre);
                campo->ObtenerDatosCampo(numero, 0, *entrada);
                p_Datos.add(QVariant::fromValue(entrada));
            } else {
                e.value->comoTabla()->ObtenerDatosTabla(p_Datos, numero, m_strNombre);
            }
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Obtener Informe"));
    }
}

void ClsFormato::ObtenerInforme(Coleccion& p_Datos) const
{
    p_Datos.add(util::lineaGuiones());
    p_Datos.add("    Formato: " + m_strNombre);
    p_Datos.add(util::lineaGuiones());
    try {
        int16_t numero = 0;
        for (const auto& e : m_colCampos) {
            if (const ClsCampo* campo = e.value->comoCampo()) {
                ++numero;
                campo->ObtenerInforme(0, p_Datos, numero);
            } else {
                e.value->comoTabla()->ObtenerInforme(p_Datos, numero);
            }
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Obtener Informe"));
    }
    p_Datos.add(QString());
    p_Datos.add("    Formato: " + m_strNombre + "  tiene longitud de Registro " + QString::number(lnglongitud()));
}

} // namespace formats
