/*
 * Holds the property definitions of one object, one row of columns per property, and uses them to
 * create records and to write their values out. Rows enter through booCargarPropiedad; the first
 * metadata query after that turns them into typed readings, which later queries reuse. Where a
 * reading lacks a value, the query goes back to the row inside a StepTrap, which reports the error
 * in a box and lets a neutral result through. The record, screen, file and box-table methods loop
 * over the properties, ask for this metadata and leave the conversion itself to FormasValor.
 * Caches are filled from const methods, so a const object still changes inside.
 */
#include "objects/clsDefinicionObjeto.h"

#include "common/BFG_COL.h"
#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "objects/FormasValor.h"
#include "platform/UiService.h"

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using common::RunTimeError;
using common::StepTrap;
using common::trimBlanks;
namespace rterr = common::rterr;

namespace objects {

namespace {

// The column that names the property; its untrimmed text is also the key of the row in
// m_Propiedades.
const QString kCAMPO = QStringLiteral("CAMPO");

// A column text read as a 32-bit whole number; an empty text is no number.
int32_t aEntero(const QString& texto)
{
    if (texto.isEmpty()) throw RunTimeError(rterr::TypeMismatch);
    return common::CLng(QVariant(texto));
}

// Gives the key of an output entry: counter 12 becomes "K_12". The screen, file and box-table
// collections share this form, and Leer stores it ready made, so both routes have to build it
// here.
QString claveContador(int32_t contador)
{
    return QStringLiteral("K_") + QString::number(contador);
}

} // namespace

// --- Rows and columns ------------------------------------------------------

const Coleccion& clsDefinicionObjeto::fila(const QString& p_strPropiedad) const
{
    const ColeccionPtr fila = m_Propiedades.item(p_strPropiedad).value<ColeccionPtr>();
    // A stored value that is no collection comes out as a null pointer, which must be stopped
    // before it is dereferenced.
    if (!fila) throw RunTimeError(91);
    // The local pointer ends here, but the reference stays good because m_Propiedades still holds
    // the row.
    return *fila;
}

const Coleccion& clsDefinicionObjeto::filaEn(int posicion) const
{
    // Positions count from 1, as in the loops of the public methods.
    const QVariant* v = m_Propiedades.findAt(posicion);
    if (!v) throw RunTimeError(rterr::SubscriptOutOfRange);
    const ColeccionPtr fila = v->value<ColeccionPtr>();
    if (!fila) throw RunTimeError(91);
    return *fila;
}

// Lets errors through and does not trim; callers run it inside a StepTrap step and tidy the text
// themselves.
QString clsDefinicionObjeto::columna(const QString& p_strPropiedad, const QString& strColumna) const
{
    return fila(p_strPropiedad).item(strColumna).toString();
}

// --- Readings ----------------------------------------------------------------

void clsDefinicionObjeto::Leer() const
{
    // The order has to follow the Codigo enumeration, since a column's place here is the index
    // under which codigo() later looks for it. A column put in the wrong place would hand its text
    // to another member.
    static const QString kColCodigos[kCodigos] = {
        QStringLiteral("TIPO"),      QStringLiteral("TIPO_DATO"), QStringLiteral("TIPO_EXT"),
        QStringLiteral("TIPO_SAL"),  QStringLiteral("MODALIDAD"), QStringLiteral("TAG"),
        QStringLiteral("OBLIGATORIO"), QStringLiteral("ADMITE_NEG"), QStringLiteral("SUBPARTIDA")};
    // The same holds for the numbers and their n... indices. The loop below also treats nDECIMALES
    // and nPARTIDA apart by index.
    static const QString kColNumeros[kNumeros] = {
        QStringLiteral("NUM"),      QStringLiteral("LON_EXT"), QStringLiteral("LON_SAL"),
        QStringLiteral("CONTADOR"), QStringLiteral("CONTADOR_ALTERNATIVO"), QStringLiteral("PARTIDA"),
        QStringLiteral("DECIMALES")};
    std::vector<Lectura> lecturas(size_t(m_Propiedades.count()));
    for (int i = 0; i < m_Propiedades.count(); ++i) {
        const ColeccionPtr fila = m_Propiedades.findAt(i + 1)->value<ColeccionPtr>();
        const QVariant* campo = fila ? fila->find(kCAMPO) : nullptr;
        // The entry stays with booLeida false, so lecturaEn returns null and the query takes the
        // slow route, which shows its box.
        if (!campo) continue;
        Lectura& l = lecturas[size_t(i)];
        l.booLeida = true;
        // Kept as stored for the property list, next to the trimmed upper-case name that
        // strPropiedad returns.
        l.varCampo = *campo;
        l.strNombre = trimBlanks(campo->toString()).toUpper();
        for (int c = 0; c < kCodigos; ++c)
            if (const QVariant* v = fila->find(kColCodigos[c])) l.codigos[c] = trimBlanks(v->toString()).toUpper();
        for (int n = 0; n < kNumeros; ++n) {
            const QVariant* v = fila->find(kColNumeros[n]);
            if (!v) continue;
            const QString texto = trimBlanks(v->toString());
            // Read as the members below read them; a text they refuse is
            // left to them, and to their box.
            try {
                // Each branch repeats the rule of its member: decimals go through Val and take an
                // empty text as 0, PARTIDA takes an empty text as 0, and the others refuse it. If
                // a rule changes in intDecimales or lngPartida it must change here too, or the
                // result would depend on the route taken.
                if (n == nDECIMALES)
                    l.numeros[n] = texto.isEmpty() ? 0 : int32_t(common::CInt(common::Val(texto)));
                else if (n == nPARTIDA && texto.isEmpty())
                    l.numeros[n] = 0;
                else
                    l.numeros[n] = aEntero(texto);
            } catch (...) {
            }
        }
        // Index 0 is the normal counter and 1 the alternative one, the same numbering as
        // intContador in booObtenerMAC_FIC. A counter that could not be read leaves its key unset.
        for (int k = 0; k < 2; ++k)
            if (const auto& n = l.numeros[k == 0 ? nCONTADOR : nCONTADOR_ALTERNATIVO]) l.strClaveContador[k] = claveContador(*n);
    }
    // Tells whether searching by the normalised name leads back to this same row. When it does
    // not, a query by name would read another row or none, so booObtenerMAC_FIC may not use the
    // reading at this position in its place.
    for (int i = 0; i < m_Propiedades.count(); ++i)
        lecturas[size_t(i)].booNombreDirecto = m_Propiedades.position(lecturas[size_t(i)].strNombre) == i + 1;
    // Stored at the very end, so an exception on the way leaves no half-filled readings behind.
    m_lecturas = std::move(lecturas);
}

// Builds the readings on first use. The pointer leads into m_lecturas, so it must not be kept
// across a call to booCargarPropiedad, which discards them. Positions outside 1 to the number of
// properties give null.
const clsDefinicionObjeto::Lectura* clsDefinicionObjeto::lecturaEn(int posicion) const
{
    if (!m_lecturas) Leer();
    if (posicion < 1 || posicion > int(m_lecturas->size())) return nullptr;
    const Lectura& l = (*m_lecturas)[size_t(posicion - 1)];
    return l.booLeida ? &l : nullptr;
}

const clsDefinicionObjeto::Lectura* clsDefinicionObjeto::lectura(const QString& p_strPropiedad) const
{
    const QChar* texto = p_strPropiedad.constData();
    // A slot not yet used holds an empty name, which an empty argument could match although no
    // position was ever looked up for it; so empty names go round the memo.
    if (p_strPropiedad.isEmpty()) return lecturaEn(m_Propiedades.position(p_strPropiedad));
    // The slot is chosen from the address of the text, not from its letters, which spares reading
    // the name. The multiplication spreads nearby addresses, and the top eight bits are then
    // reduced to the number of slots.
    const quint64 mezcla = quint64(quintptr(texto)) * 0x9E3779B97F4A7C15ull;
    MemoPosicion& memo = m_memoPosiciones[size_t(mezcla >> 56) % m_memoPosiciones.size()];
    // Same address and same length mean same text, because the slot's copy shares the buffer: it
    // keeps the memory from being reused and makes a writer detach first. An equal name in another
    // buffer just misses and is searched again, taking over the slot.
    if (memo.strNombre.constData() != texto || memo.strNombre.size() != p_strPropiedad.size()) {
        memo.strNombre = p_strPropiedad;
        memo.posicion = m_Propiedades.position(p_strPropiedad);
    }
    return lecturaEn(memo.posicion);
}

QString clsDefinicionObjeto::codigo(const QString& p_strPropiedad, Codigo c, const QString& strColumna,
                                    const QString& strTitulo) const
{
    // The quick route: a column that was read is returned with no trap and no box. A missing
    // property or column falls through to the overload below, which meets the error again and
    // reports it.
    if (const Lectura* l = lectura(p_strPropiedad); l && l->codigos[c]) return *l->codigos[c];
    return codigo(p_strPropiedad, strColumna, strTitulo);
}

QString clsDefinicionObjeto::codigo(const QString& p_strPropiedad, const QString& strColumna,
                                    const QString& strTitulo) const
{
    QString resultado;
    StepTrap trap(strTitulo);
    // After a failure the result is still the empty text, so callers see an unknown type or an
    // unset mark, not an exception.
    trap.step([&] { resultado = trimBlanks(columna(p_strPropiedad, strColumna)).toUpper(); });
    return resultado;
}

// The text is read and converted in two steps, so a missing property shows
// a second box for the empty text that its conversion then meets.
int32_t clsDefinicionObjeto::numeroEnDosPasos(const QString& p_strPropiedad, const QString& strColumna,
                                              const QString& strTitulo) const
{
    QString texto;
    int32_t resultado = 0;
    StepTrap trap(strTitulo);
    trap.step([&] { texto = trimBlanks(columna(p_strPropiedad, strColumna)); });
    // Runs even when the step above failed; texto is then empty, aEntero refuses it and the result
    // stays 0.
    trap.step([&] { resultado = aEntero(texto); });
    return resultado;
}

int32_t clsDefinicionObjeto::numeroEnUnPaso(const QString& p_strPropiedad, const QString& strColumna,
                                            const QString& strTitulo) const
{
    int32_t resultado = 0;
    StepTrap trap(strTitulo);
    // Reading and converting share one step, so a missing property shows one box here, against two
    // in numeroEnDosPasos.
    trap.step([&] { resultado = aEntero(trimBlanks(columna(p_strPropiedad, strColumna))); });
    return resultado;
}

bool clsDefinicionObjeto::marca(const QString& p_strPropiedad, Codigo c, const QString& strColumna,
                                const QString& strSi, const QString& strTitulo) const
{
    // A column that cannot be read gives an empty text and therefore false, after its box.
    return codigo(p_strPropiedad, c, strColumna, strTitulo) == strSi;
}

// Used when FormasValor returns nullopt. It informs but throws nothing, so the calling step counts
// as done and the value's text stays empty.
void clsDefinicionObjeto::avisarTipoDesconocido(const QString& p_strPropiedad, const QString& strTipo,
                                                const QString& strTitulo) const
{
    platform::msgBox(QStringLiteral("La propiedad '") + p_strPropiedad + QStringLiteral("' del objeto '")
                         + m_strNombre + QStringLiteral("' tiene un tipo desconocido '") + strTipo
                         + QLatin1Char('\''),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information, strTitulo);
}

// --- Loading ---------------------------------------------------------------

bool clsDefinicionObjeto::booCargarPropiedad(const ColeccionPtr& p_Propiedad)
{
    StepTrap trap(QStringLiteral("Cargar Propiedad"));
    trap.step([&] {
        if (!p_Propiedad) throw RunTimeError(91);
        const QString campo = p_Propiedad->item(kCAMPO).toString();
        // A property without a name could never be reached by name.
        if (campo.isEmpty()) throw RunTimeError(rterr::InvalidArgument);
        // Readings are dropped before the row goes in, as they were sized and positioned for the
        // old set of rows. The row itself is held by pointer, so a later change made to it by the
        // caller would not reach readings already taken.
        OlvidarLecturas();
        // With a repeated name the first row stays, the box appears and the method returns false.
        if (!m_Propiedades.add(QVariant::fromValue(p_Propiedad), campo)) throw RunTimeError(rterr::DuplicateKey);
    });
    return !trap.failed();
}

// --- Metadata --------------------------------------------------------------

int32_t clsDefinicionObjeto::lngNumero(const QString& p_strPropiedad) const
{
    // The pattern of the numeric members: take the number from the readings if there is one,
    // otherwise read the column again so that the error shows under this member's own title.
    if (const Lectura* l = lectura(p_strPropiedad); l && l->numeros[nNUM]) return *l->numeros[nNUM];
    return numeroEnDosPasos(p_strPropiedad, QStringLiteral("NUM"), QStringLiteral("Longitud del campo"));
}

int32_t clsDefinicionObjeto::lngLongitudExterna(const QString& p_strPropiedad) const
{
    if (const Lectura* l = lectura(p_strPropiedad); l && l->numeros[nLON_EXT]) return *l->numeros[nLON_EXT];
    return numeroEnDosPasos(p_strPropiedad, QStringLiteral("LON_EXT"), QStringLiteral("Longitud externa del campo"));
}

int32_t clsDefinicionObjeto::lngLongitudSalida(const QString& p_strPropiedad) const
{
    if (const Lectura* l = lectura(p_strPropiedad); l && l->numeros[nLON_SAL]) return *l->numeros[nLON_SAL];
    return numeroEnDosPasos(p_strPropiedad, QStringLiteral("LON_SAL"), QStringLiteral("Longitud salida del campo"));
}

int32_t clsDefinicionObjeto::lngContador(const QString& p_strPropiedad) const
{
    if (const Lectura* l = lectura(p_strPropiedad); l && l->numeros[nCONTADOR]) return *l->numeros[nCONTADOR];
    // One step, so a faulty counter column gives a single box, unlike the lengths above.
    return numeroEnUnPaso(p_strPropiedad, QStringLiteral("CONTADOR"), QStringLiteral("Contador"));
}

int32_t clsDefinicionObjeto::lngContadorAlternativo(const QString& p_strPropiedad) const
{
    if (const Lectura* l = lectura(p_strPropiedad); l && l->numeros[nCONTADOR_ALTERNATIVO]) return *l->numeros[nCONTADOR_ALTERNATIVO];
    return numeroEnUnPaso(p_strPropiedad, QStringLiteral("CONTADOR_ALTERNATIVO"), QStringLiteral("Contador"));
}

QString clsDefinicionObjeto::strTipoMemoria(const QString& p_strPropiedad) const
{
    return codigo(p_strPropiedad, cTIPO, QStringLiteral("TIPO"), QStringLiteral("Tipo Memoria"));
}

QString clsDefinicionObjeto::strTipoDato(const QString& p_strPropiedad) const
{
    return codigo(p_strPropiedad, cTIPO_DATO, QStringLiteral("TIPO_DATO"), QStringLiteral("Tipo Dato"));
}

QString clsDefinicionObjeto::strTipoExterno(const QString& p_strPropiedad) const
{
    return codigo(p_strPropiedad, cTIPO_EXT, QStringLiteral("TIPO_EXT"), QStringLiteral("Tipo Externo"));
}

QString clsDefinicionObjeto::strTipoSalida(const QString& p_strPropiedad) const
{
    return codigo(p_strPropiedad, cTIPO_SAL, QStringLiteral("TIPO_SAL"), QStringLiteral("Tipo Salida"));
}

QString clsDefinicionObjeto::strModalidad(const QString& p_strPropiedad) const
{
    return codigo(p_strPropiedad, cMODALIDAD, QStringLiteral("MODALIDAD"), QStringLiteral("Modalidad"));
}

QString clsDefinicionObjeto::strTag(const QString& p_strPropiedad) const
{
    return codigo(p_strPropiedad, cTAG, QStringLiteral("TAG"), QStringLiteral("Tag"));
}

QString clsDefinicionObjeto::strPropiedad(int16_t p_intNdx) const
{
    // The name comes trimmed and in upper case on both routes, whereas the list of properties
    // keeps it as stored.
    if (const Lectura* l = lecturaEn(p_intNdx)) return l->strNombre;
    QString resultado;
    StepTrap trap(QStringLiteral("Propiedad"));
    trap.step([&] { resultado = trimBlanks(filaEn(p_intNdx).item(kCAMPO).toString()).toUpper(); });
    return resultado;
}

bool clsDefinicionObjeto::booObligatorio(const QString& p_strPropiedad) const
{
    return marca(p_strPropiedad, cOBLIGATORIO, QStringLiteral("OBLIGATORIO"), QStringLiteral("S"), QStringLiteral("Obligatorio"));
}

bool clsDefinicionObjeto::booAdmiteNegativo(const QString& p_strPropiedad) const
{
    return marca(p_strPropiedad, cADMITE_NEG, QStringLiteral("ADMITE_NEG"), QStringLiteral("S"), QStringLiteral("Admite Negativo"));
}

bool clsDefinicionObjeto::booSubPartida(const QString& p_strPropiedad) const
{
    // The mark is "X" in this column, not the "S" of the two columns above.
    return marca(p_strPropiedad, cSUBPARTIDA, QStringLiteral("SUBPARTIDA"), QStringLiteral("X"), QStringLiteral("SubPartida"));
}

QString clsDefinicionObjeto::strDescripcion(const QString& p_strPropiedad, const QString& p_strIdioma) const
{
    QString resultado;
    StepTrap trap(QStringLiteral("Descripcion"));
    trap.step([&] {
        // The language is trimmed and raised first, so " e " also picks the Basque text; any other
        // code falls back to the Spanish one. The description is returned untrimmed and is not
        // among the cached readings.
        const bool euskera = trimBlanks(p_strIdioma).toUpper() == QLatin1String("E");
        resultado = columna(p_strPropiedad, euskera ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS"));
    });
    return resultado;
}

int32_t clsDefinicionObjeto::lngPartida(const QString& p_strPropiedad) const
{
    if (const Lectura* l = lectura(p_strPropiedad); l && l->numeros[nPARTIDA]) return *l->numeros[nPARTIDA];
    int32_t resultado = 0;
    StepTrap trap(QStringLiteral("Partida"));
    trap.step([&] {
        const QString texto = trimBlanks(columna(p_strPropiedad, QStringLiteral("PARTIDA")));
        // An empty column means that the property goes to no box, which is no error:
        // booObtenerTablaPartidas skips 0.
        resultado = texto.isEmpty() ? 0 : aEntero(texto);
    });
    return resultado;
}

int16_t clsDefinicionObjeto::intDecimales(const QString& p_strPropiedad) const
{
    if (const Lectura* l = lectura(p_strPropiedad); l && l->numeros[nDECIMALES])
        return int16_t(*l->numeros[nDECIMALES]);
    int16_t resultado = 0;
    StepTrap trap(QStringLiteral("Decimales"));
    trap.step([&] {
        const QString texto = trimBlanks(columna(p_strPropiedad, QStringLiteral("DECIMALES")));
        resultado = texto.isEmpty() ? 0 : common::CInt(common::Val(texto));
    });
    return resultado;
}

QVariant clsDefinicionObjeto::varValorDefecto(const QString& p_strPropiedad) const
{
    // An empty text is what remains when the memory type is unknown or the conversion fails;
    // booCrearObjeto relies on seeing a value of the wrong kind to put varVacio in its place.
    QVariant resultado = QString();
    QString texto;
    StepTrap trap(QStringLiteral("Valor por defecto"));
    trap.step([&] { texto = trimBlanks(columna(p_strPropiedad, QStringLiteral("VAL_DEF"))); });
    // Asked outside the steps because strTipoMemoria traps and reports its own errors. If the
    // default's column could not be read, texto is empty and the step below still gives the zero
    // of the type.
    const QString tipo = strTipoMemoria(p_strPropiedad);
    trap.step([&] {
        if (tipo == FormasValor::kCUR) {
            const Currency importe =
                texto.isEmpty() ? Currency() : FCC::curConvBAS_MEM(texto, intDecimales(p_strPropiedad));
            resultado = QVariant::fromValue(importe);
        } else if (tipo == FormasValor::kLNG) {
            resultado = QVariant(qint32(texto.isEmpty() ? 0 : common::CLng(common::Val(texto))));
        } else if (tipo == FormasValor::kBOO) {
            // Just "S" means true; an empty or any other text is false without an error.
            resultado = QVariant(texto == QLatin1String("S"));
        } else if (tipo == FormasValor::kSTR) {
            resultado = QVariant(texto);
        }
    });
    return resultado;
}

void clsDefinicionObjeto::ObtenerListaPropiedades(Coleccion& p_Lista) const
{
    // Silent, so a row without a name is left out of the list with no box, and the rows after it
    // move up one place.
    StepTrap trap = StepTrap::silent();
    trap.step([&] { BFG_COL::VaciarColeccion(p_Lista); });
    p_Lista.reserve(p_Lista.count() + m_Propiedades.count());
    for (int i = 1; i <= m_Propiedades.count(); ++i) {
        if (const Lectura* l = lecturaEn(i)) {
            p_Lista.add(l->varCampo);
            continue;
        }
        trap.step([&] { p_Lista.add(filaEn(i).item(kCAMPO)); });
    }
}

// Builds the list once and hands out the shared pointer. The reference is to the member itself, so
// a caller that wants to keep the list should copy the pointer.
const std::shared_ptr<const Coleccion>& clsDefinicionObjeto::ListaPropiedades() const
{
    if (!m_colLista) {
        auto lista = std::make_shared<Coleccion>();
        ObtenerListaPropiedades(*lista);
        m_colLista = std::move(lista);
    }
    return m_colLista;
}

// --- Records ---------------------------------------------------------------

bool clsDefinicionObjeto::booCrearObjeto(Coleccion& p_Objeto) const
{
    const QString titulo = QStringLiteral("Crear Objeto");
    StepTrap trap(titulo);
    trap.step([&] {
        BFG_COL::VaciarColeccion(p_Objeto);
        // A new object holds nothing read from a row.
        p_Objeto.anexo(nullptr);
    });
    for (int i = 1; i <= m_Propiedades.count(); ++i) {
        // One step per property: a failure is reported and makes the result false, but the
        // properties after it are still added.
        trap.step([&] {
            const QString campo = filaEn(i).item(kCAMPO).toString();
            QVariant valor = varValorDefecto(campo);
            const QString tipo = strTipoMemoria(campo);
            // An unknown memory type shows a box and the record goes without that property, yet
            // the method can still return true, since nothing is thrown.
            if (!FormasValor::booTipoMemoriaConocido(tipo)) {
                platform::msgBox(QStringLiteral("Propiedad de tipo desconocido '") + tipo + QLatin1Char('\''),
                                 platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
                return;
            }
            // A default that could not be read still leaves a value of the
            // property's kind.
            if (!FormasValor::booTipoCorrecto(valor, tipo)) valor = FormasValor::varVacio(tipo);
            // The key is the name as stored in the row, which is the name the value must later be
            // asked for with.
            if (!p_Objeto.add(valor, campo)) throw RunTimeError(rterr::DuplicateKey);
        });
    }
    return !trap.failed();
}

// --- Screen and file forms -------------------------------------------------

QString clsDefinicionObjeto::strValorPAN(const QString& p_strPropiedad, const Coleccion& p_ValoresObjeto,
                                         const QString& p_strIdioma) const
{
    const QString titulo = QStringLiteral("Valor PAN");
    StepTrap trap(titulo);
    QVariant valor;
    // Without a value there is nothing to convert, so the method ends after this one box and does
    // not go on to the metadata, which might add more.
    if (!trap.step([&] { valor = p_ValoresObjeto.item(p_strPropiedad); })) return QString();
    const QString tipo = strTipoDato(p_strPropiedad);
    // Read only for the types that use them: intDecimales and lngNumero show a box when their
    // column is faulty, and that would be noise for a text or a date.
    const int16_t decimales = FormasValor::booUsaDecimales(tipo) ? intDecimales(p_strPropiedad) : int16_t(0);
    const int32_t numero = FormasValor::booUsaNumero(tipo) ? lngNumero(p_strPropiedad) : 0;
    QString resultado;
    trap.step([&] {
        const std::optional<QString> texto = FormasValor::strPantalla(valor, tipo, decimales, numero, p_strIdioma);
        if (texto)
            resultado = *texto;
        else
            avisarTipoDesconocido(p_strPropiedad, tipo, titulo);
    });
    return resultado;
}

QString clsDefinicionObjeto::strValorFIC(const QString& p_strPropiedad, const Coleccion& p_ValoresObjeto) const
{
    // Looks the reading up once and passes it on, so the type and the decimals need no search of
    // their own.
    return valorFIC(p_strPropiedad, lectura(p_strPropiedad), p_ValoresObjeto);
}

// p_objLectura may be null or lack a column; each item missing from it is asked for by name, which
// brings back the usual boxes.
QString clsDefinicionObjeto::valorFIC(const QString& p_strPropiedad, const Lectura* p_objLectura,
                                      const Coleccion& p_ValoresObjeto) const
{
    const QString titulo = QStringLiteral("Valor FIC");
    StepTrap trap(titulo);
    QVariant valor;
    if (!trap.step([&] { valor = p_ValoresObjeto.item(p_strPropiedad); })) return QString();
    const QString tipo = p_objLectura && p_objLectura->codigos[cTIPO_DATO] ? *p_objLectura->codigos[cTIPO_DATO]
                                                                             : strTipoDato(p_strPropiedad);
    int16_t decimales = 0;
    if (FormasValor::booUsaDecimales(tipo))
        decimales = p_objLectura && p_objLectura->numeros[nDECIMALES] ? int16_t(*p_objLectura->numeros[nDECIMALES])
                                                                        : intDecimales(p_strPropiedad);
    QString resultado;
    const bool convertido = trap.step([&] {
        const std::optional<QString> texto = FormasValor::strFichero(valor, tipo, decimales);
        if (texto)
            resultado = *texto;
        else
            avisarTipoDesconocido(p_strPropiedad, tipo, titulo);
    });
    // Applies when the conversion threw: a numeric field must not be left empty in the file. An
    // unknown type throws nothing and so keeps its empty text.
    if (!convertido && FormasValor::booFicheroConCero(tipo)) resultado = QStringLiteral("0");
    return resultado;
}

bool clsDefinicionObjeto::booObtenerMAC_IMP(const Coleccion& p_ValoresObjeto, Coleccion& p_MAC_IMP,
                                            bool p_booUtilizarContadorAlternativo, const QString& p_strIdioma) const
{
    StepTrap trap(QStringLiteral("Obtener MAC"));
    for (int i = 1; i <= m_Propiedades.count(); ++i) {
        trap.step([&] {
            // Narrowed to the 16-bit index that strPropiedad takes.
            const QString nombre = strPropiedad(common::CInt(double(i)));
            const int32_t contador =
                p_booUtilizarContadorAlternativo ? lngContadorAlternativo(nombre) : lngContador(nombre);
            // Counter 0 keeps a property out of the output. A counter that could not be read also
            // arrives as 0, after its box.
            if (contador == 0) return;
            const QString texto = strValorPAN(nombre, p_ValoresObjeto, p_strIdioma);
            // Two properties with the same counter clash: with 12 twice, the first text stays
            // under "K_12", the second is reported and the method returns false.
            if (!p_MAC_IMP.add(texto, claveContador(contador))) throw RunTimeError(rterr::DuplicateKey);
        });
    }
    return !trap.failed();
}

bool clsDefinicionObjeto::booObtenerMAC_FIC(const Coleccion& p_ValoresObjeto, Coleccion& p_MAC_FIC,
                                            bool p_booUtilizarContadorAlternativo) const
{
    StepTrap trap(QStringLiteral("Obtener MAC FIC"));
    const int intContador = p_booUtilizarContadorAlternativo ? 1 : 0;
    for (int i = 1; i <= m_Propiedades.count(); ++i) {
        // The usual property: its name, counter and key as read before.
        const Lectura* l = lecturaEn(i);
        // All three conditions are needed to give what the slower branch gives. That branch finds
        // the counter by name, so the row at this position may answer for it only if the name
        // leads back here, and the stored key exists only where the counter was read.
        if (l && l->booNombreDirecto && l->numeros[intContador ? nCONTADOR_ALTERNATIVO : nCONTADOR]) {
            trap.step([&] {
                if (*l->numeros[intContador ? nCONTADOR_ALTERNATIVO : nCONTADOR] == 0) return;
                const QString texto = valorFIC(l->strNombre, l, p_ValoresObjeto);
                if (!p_MAC_FIC.add(texto, l->strClaveContador[intContador])) throw RunTimeError(rterr::DuplicateKey);
            });
            continue;
        }
        // Same work through the public members, for rows whose reading is incomplete; their errors
        // are reported here in the usual way.
        trap.step([&] {
            const QString nombre = strPropiedad(common::CInt(double(i)));
            const int32_t contador =
                p_booUtilizarContadorAlternativo ? lngContadorAlternativo(nombre) : lngContador(nombre);
            if (contador == 0) return;
            const QString texto = strValorFIC(nombre, p_ValoresObjeto);
            if (!p_MAC_FIC.add(texto, claveContador(contador))) throw RunTimeError(rterr::DuplicateKey);
        });
    }
    return !trap.failed();
}

// --- Box tables ------------------------------------------------------------

QString clsDefinicionObjeto::strValorTablaPartidas(const QString& p_strPropiedad, const Coleccion& p_ValoresObjeto,
                                                   bool p_booTexto) const
{
    const QString titulo = QStringLiteral("Valor Tabla Partidas");
    StepTrap trap(titulo);
    QVariant valor;
    // As in strValorPAN, a record without this property ends the method after one box.
    if (!trap.step([&] { valor = p_ValoresObjeto.item(p_strPropiedad); })) return QString();
    const QString tipo = strTipoDato(p_strPropiedad);
    const int16_t decimales = FormasValor::booUsaDecimales(tipo) ? intDecimales(p_strPropiedad) : int16_t(0);
    QString resultado;
    trap.step([&] {
        const std::optional<QString> texto = FormasValor::strPartida(valor, tipo, decimales, p_booTexto);
        if (texto)
            resultado = *texto;
        else
            avisarTipoDesconocido(p_strPropiedad, tipo, titulo);
    });
    return resultado;
}

bool clsDefinicionObjeto::booObtenerTablaPartidas(const Coleccion& p_ValoresObjeto, Coleccion& p_TablaPartidas,
                                                  bool p_booTexto) const
{
    StepTrap trap(QStringLiteral("Obtener Tabla de Partidas"));
    // booAgregarItemTablaPartidas catches its own errors and just returns false, so this trap
    // would not notice them; the flag carries them into the result.
    bool booAgregados = true;
    for (int i = 1; i <= m_Propiedades.count(); ++i) {
        trap.step([&] {
            const QString nombre = filaEn(i).item(kCAMPO).toString();
            const int32_t partida = lngPartida(nombre);
            if (partida <= 0) return;
            // When the table takes no texts, properties held as text are left out before
            // conversion. Dates of another memory type are handled in strPartida, which returns an
            // empty text for them.
            if (!p_booTexto && strTipoMemoria(nombre) == FormasValor::kSTR) return;
            const QString texto = strValorTablaPartidas(nombre, p_ValoresObjeto, p_booTexto);
            if (!booAgregarItemTablaPartidas(partida, texto, p_TablaPartidas)) booAgregados = false;
        });
    }
    return booAgregados && !trap.failed();
}

bool clsDefinicionObjeto::booAgregarItemTablaPartidas(int32_t p_lngPartida, const QString& p_strValor,
                                                      Coleccion& p_colPartidas) const
{
    StepTrap trap(QStringLiteral("booAgregarItemTablaPartidas"));
    trap.step([&] {
        // Nothing to add counts as success. This is how an empty value, such as an "ENTERO" of 0,
        // stays out of the table without making the whole result false.
        if (p_lngPartida <= 0 || p_strValor.isEmpty()) return;
        const ColeccionPtr item = common::newColeccion();
        item->add(QString::number(p_lngPartida), QStringLiteral("PARTIDA"));
        item->add(p_strValor, QStringLiteral("VALOR"));
        // Box 27 with value "1250" is stored under "K_27" as an item with PARTIDA "27" and VALOR
        // "1250". A second value for the same box is refused and reported; it is neither summed
        // nor put in place of the first.
        if (!p_colPartidas.add(QVariant::fromValue(item), claveContador(p_lngPartida)))
            throw RunTimeError(rterr::DuplicateKey);
    });
    return !trap.failed();
}

} // namespace objects
