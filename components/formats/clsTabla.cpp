/*
 * Models a repeated table inside a fixed-width record: one set of fields laid out again for each
 * of m_lngFilas rows, so record operations loop over rows from 1 and hand each field its row
 * number. AsignarPropiedades must come first, since it sets how many fields AgregarCampo will
 * accept; booAgregar_LngIni_Campos then gives the fields their positions once the set is complete.
 * Failures caught here end in a box plus false, 0 or an empty text. With no rows the loops do
 * nothing, and the readers and checks return true.
 */
#include "clsTabla.h"

#include "ModUtilidades.h"

#include "common/VbConv.h"

namespace formats {

using common::Coleccion;
using common::ColeccionPtr;
namespace rterr = common::rterr;

void clsTabla::strNombre(const QString& valor)
{
    m_strNombre = util::mayusRecortado(valor);
}

// Sums the fields' real lengths, not the declared ones that lngLongitudCampo returns. The sum runs
// in 64 bits so that an overflow is detected and gives 0 instead of wrapping.
int32_t clsTabla::lngLongitudFila() const
{
    int64_t suma = 0;
    for (const auto& e : m_colCamposTabla) suma += e.value->lngLongRealCampo();
    return suma > INT32_MAX ? 0 : int32_t(suma);
}

int32_t clsTabla::lngLongRealTabla() const
{
    // Widening one operand first makes the whole product 64-bit: a row of 18 characters and 4 rows
    // give 72. The lower bound matters because a numeric TIPO_DATO such as "-2" gives a negative
    // row count.
    const int64_t largo = int64_t(lngLongitudFila()) * m_lngFilas;
    return (largo > INT32_MAX || largo < INT32_MIN) ? 0 : int32_t(largo);
}

int32_t clsTabla::lngLongitudCampo(const QString& p_strCampo) const
{
    try {
        return m_colCamposTabla.item(p_strCampo)->intLongCampo();
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Longitud Campo"));
        return 0;
    }
}

void clsTabla::AsignarPropiedades(const Coleccion& p_Datos)
{
    // Each property is read in its own try, so a bad value shows its box and the remaining
    // properties are still assigned.
    auto paso = [](auto&& f) {
        try {
            f();
        } catch (...) {
            util::cajaError(std::current_exception(), QStringLiteral("Asignar Propiedades"));
        }
    };
    paso([&] {
        // Zeroed before reading, so a text that is not numeric, or a conversion that throws,
        // leaves a table without rows rather than the previous count.
        m_lngFilas = 0;
        const QString filas = p_Datos.item(QStringLiteral("TIPO_DATO")).toString();
        if (common::IsNumeric(filas)) m_lngFilas = common::CLng(QVariant(filas));
    });
    paso([&] { strNombre(p_Datos.item(QStringLiteral("NOMBRE")).toString()); });
    paso([&] {
        m_intCamposEsperados = 0;
        // Val takes the leading number and half rounds to even: "2.5" gives 2 and "3.5" gives 4.
        // The range is checked before the cast because converting an out-of-range double to
        // int32_t is undefined.
        const double campos = common::roundHalfEven(common::Val(p_Datos.item(QStringLiteral("LONGITUD")).toString()));
        if (campos > INT32_MAX || campos < INT32_MIN) util::lanzar(rterr::Overflow);
        m_intCamposEsperados = int32_t(campos);
    });
}

void clsTabla::AgregarCampo(const Coleccion& p_Datos, const QString& p_strFormato, const QString& p_strTablaBD,
                            bool p_booConClave)
{
    Q_UNUSED(p_booConClave);
    // The counter holds the fields still to come, not the total; zero means the table is full and
    // a further field is refused.
    if (m_intCamposEsperados <= 0) {
        util::cajaInformacion("La tabla '" + m_strNombre + "' ya tiene los campos que necesita.",
                              QStringLiteral("Gestor Ficheros"));
        return;
    }
    auto campo = std::make_shared<ClsCampo>();
    if (campo->booAsignarPropiedades(p_Datos, p_strFormato, p_strTablaBD)) {
        if (!m_colCamposTabla.add(campo, campo->strNombreCampo()))
            util::cajaInformacion(common::runTimeErrorText(rterr::DuplicateKey), QStringLiteral("Agregar Campo"));
    }
    // Counts the definition row even when its field was refused or its name was a duplicate. With
    // LONGITUD 3 and a bad second row, the table ends with two fields and a fourth call is still
    // turned away.
    --m_intCamposEsperados;
}

// Takes the table's start position and leaves in p_lngInicial the position just after its last
// row. A table without fields returns false.
bool clsTabla::booAgregar_LngIni_Campos(int32_t& p_lngInicial)
{
    try {
        if (m_colCamposTabla.isEmpty()) return false;
        const int32_t largoFila = lngLongitudFila();
        const int32_t inicio = p_lngInicial;
        for (auto& e : m_colCamposTabla)
            if (!e.value->booAgregar_LngIni_Campos(true, p_lngInicial, largoFila, m_lngFilas)) return false;
        // Computed from the saved start, not from whatever the field calls left in p_lngInicial.
        // Start 11, rows of 18 and 4 rows give 11 + 72 = 83.
        const int64_t siguiente = int64_t(inicio) + int64_t(m_lngFilas) * largoFila;
        if (siguiente > INT32_MAX) util::lanzar(rterr::Overflow);
        p_lngInicial = int32_t(siguiente);
        return true;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Longitud Inicial Campo"));
        return false;
    }
}

// Writes all rows from the master item stored under the table's name. This method only ever lowers
// p_booCorrecto, so the caller must set it to true beforehand; one flag can then serve several
// calls.
void clsTabla::AgregarValorFichero(QString& p_strRegistro, const Coleccion& p_Maestro, bool* p_booCorrecto) const
{
    const Coleccion* filas = nullptr;
    try {
        const ColeccionPtr* guardadas = util::punteroColeccion(p_Maestro.item(util::recortar(m_strNombre)));
        // Thrown so that an item of the wrong kind takes the same path as a failed lookup: two
        // boxes, the flag lowered and nothing written.
        if (!guardadas || !*guardadas) util::lanzar(rterr::TypeMismatch);
        filas = guardadas->get();
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Fichero Datos"));
        util::cajaInformacion("No se encuentra la Tabla '" + m_strNombre + "' en el objeto '" + m_strNombre + "'.",
                              QStringLiteral("Valor Fichero"));
        if (p_booCorrecto) *p_booCorrecto = false;
        return;
    }
    // Stands in for rows the master lacks, so the fields are still called for them. With 4 rows
    // declared and 2 supplied, rows 3 and 4 use it, and the shortage alone does not lower the flag
    // here.
    static const Coleccion filaVacia;
    for (int32_t r = 1; r <= m_lngFilas; ++r) {
        const Coleccion* fila = &filaVacia;
        if (const QVariant* item = filas->findAt(r)) {
            const ColeccionPtr* guardada = util::punteroColeccion(*item);
            if (guardada && *guardada) {
                fila = guardada->get();
            } else {
                util::cajaInformacion(common::runTimeErrorText(rterr::TypeMismatch), QStringLiteral("Fichero Datos"));
                if (p_booCorrecto) *p_booCorrecto = false;
            }
        }
        for (const auto& e : m_colCamposTabla) e.value->AgregarValorFichero_PorNombre(p_strRegistro, *fila, p_booCorrecto);
    }
}

QString clsTabla::strValorFichero(const Coleccion& p_Maestro, const QString& p_strCodigo, bool* p_booCorrecto) const
{
    Q_UNUSED(p_strCodigo);
    QString texto;
    AgregarValorFichero(texto, p_Maestro, p_booCorrecto);
    return texto;
}

bool clsTabla::booObtenerValorCampo(const QString& p_strRegistro, Coleccion& p_Datos) const
{
    bool correcto = true;
    try {
        for (int32_t r = 1; r <= m_lngFilas; ++r) {
            ColeccionPtr fila = common::newColeccion();
            for (const auto& e : m_colCamposTabla)
                if (!e.value->booLlenarColeccion(p_strRegistro, int16_t(r), *fila)) correcto = false;
            // A row that yielded nothing is left out, so item numbers match row numbers only while
            // every row gives values.
            if (!fila->isEmpty()) p_Datos.add(QVariant::fromValue(fila));
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Valor Campo"));
        correcto = false;
    }
    return correcto;
}

bool clsTabla::booCargar_Maestro(const QString& p_strRegistro, Coleccion& p_Maestro, const QString& p_strCodigo) const
{
    bool correcto = true;
    try {
        for (int32_t r = 1; r <= m_lngFilas; ++r) {
            ColeccionPtr fila = common::newColeccion();
            // Created anew for each row because every row fills its own collection.
            ClsCampo::CacheObjetoMaestro cache;
            for (const auto& e : m_colCamposTabla) {
                if (!e.value->booCargar_Maestro(p_strRegistro, int16_t(r), *fila, p_strCodigo, &cache)) {
                    correcto = false;
                    // Gives up on this row only: what it had already loaded is still added below,
                    // and the next row is tried.
                    break;
                }
            }
            if (!fila->isEmpty()) p_Maestro.add(QVariant::fromValue(fila));
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Carga Maestro"));
        correcto = false;
    }
    return correcto;
}

// Adds the pairs of all rows to one flat collection, unlike booObtenerValorCampo, which nests one
// collection per row.
bool clsTabla::booFTO_CamposValoresCOL(const QString& p_strRegistro, Coleccion& p_Datos) const
{
    bool correcto = true;
    try {
        for (int32_t r = 1; r <= m_lngFilas; ++r)
            for (const auto& e : m_colCamposTabla)
                if (!e.value->booFTO_CamposValoresCOL(p_strRegistro, int16_t(r), p_Datos)) correcto = false;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("FTO CampoValoresCOL"));
        correcto = false;
    }
    return correcto;
}

// Reads the field from the last row, row 4 of a 4-row table. The name is looked up first, so an
// unknown one shows its box even when there are no rows.
QString clsTabla::strExtraerCampo(const QString& p_strRegistro, const QString& p_strCampo) const
{
    try {
        const CampoPtr campo = m_colCamposTabla.item(p_strCampo);
        if (m_lngFilas <= 0) return QString();
        return campo->strExtraerValor(p_strRegistro, m_lngFilas);
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Extraer Campo"));
        return QString();
    }
}

// p_strUltimoObjeto is carried from field to field and across rows, so the order of the calls
// matters. A failing field ends its row, not the listing.
bool clsTabla::booLstbox_Maestro(Coleccion& p_Maestro, Coleccion& p_colList, QString& p_strUltimoObjeto) const
{
    bool correcto = true;
    try {
        for (int32_t r = 1; r <= m_lngFilas; ++r) {
            for (const auto& e : m_colCamposTabla) {
                if (!e.value->booLstbox_Maestro(p_Maestro, p_colList, p_strUltimoObjeto)) {
                    correcto = false;
                    break;
                }
            }
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Listbox_Maestro"));
        correcto = false;
    }
    return correcto;
}

// Checks every row whatever p_intFila says, and goes on after a failure so that p_Errores gathers
// the findings of all fields.
bool clsTabla::booVerificarRegistro(const QString& p_strRegistro, int16_t p_intFila, Coleccion& p_Errores,
                                    clsInformeErrores* p_objInforme) const
{
    Q_UNUSED(p_intFila);
    bool correcto = true;
    try {
        for (int32_t r = 1; r <= m_lngFilas; ++r)
            for (const auto& e : m_colCamposTabla)
                if (!e.value->booVerificarRegistro(p_strRegistro, r, p_Errores, p_objInforme, true)) correcto = false;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Verificar Registro"));
        correcto = false;
    }
    return correcto;
}

void clsTabla::ObtenerInforme(Coleccion& p_Datos, int16_t& p_intNumero) const
{
    try {
        for (int32_t r = 1; r <= m_lngFilas; ++r) {
            for (const auto& e : m_colCamposTabla) {
                // Raised before use, so numbering continues from the caller's last number: coming
                // in with 7, two fields and three rows are numbered 8 to 13, and 13 goes back.
                ++p_intNumero;
                e.value->ObtenerInforme(r, p_Datos, p_intNumero);
            }
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Obtener Informe"));
    }
}

void clsTabla::ObtenerDatosTabla(Coleccion& p_Datos, int16_t& p_intNumero, const QString& p_strFormato) const
{
    try {
        for (int32_t r = 1; r <= m_lngFilas; ++r) {
            for (const auto& e : m_colCamposTabla) {
                ++p_intNumero;
                ColeccionPtr entrada = common::newColeccion();
                // The format name must go in first, because entries are read by position and the
                // field appends its own items after it.
                entrada->add(p_strFormato);
                e.value->ObtenerDatosCampo(p_intNumero, r, *entrada);
                p_Datos.add(QVariant::fromValue(entrada));
            }
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Obtener Informe"));
    }
}

} // namespace formats
