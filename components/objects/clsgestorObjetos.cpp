/*
 * Loads the object definitions held in one database table and then answers, by object name,
 * questions about their properties, their records and their numbered boxes. booCargarGestorObjetos
 * has to run first: it fills m_Objetos, with one definition per object, and m_colIndicePartidas,
 * which leads from a box number back to its object and property. The other methods mostly find a
 * definition through definicion, which remembers the last one found, and hand the question on to
 * it, often by way of preguntar. Failures generally end in a message box and an empty result, so
 * callers have to test what they get back.
 */
#include "objects/clsgestorObjetos.h"

#include "common/BFG_BAS.h"
#include "common/BFG_COL.h"
#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "objects/FormasValor.h"
#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/Regional.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <QFile>

#include <atomic>

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using common::RunTimeError;
using common::StepTrap;
using common::trimBlanks;
namespace rterr = common::rterr;
namespace sql = platform::sql;

namespace objects {

namespace {

const QString kCAMPO = QStringLiteral("CAMPO");

// Box for the refusals that this code detects itself. Failures inside a StepTrap step get their
// box from the trap, so a failed lookup followed by a call to this shows two boxes.
void cajaInformacion(const QString& texto, const QString& titulo = QString())
{
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
}

// Builds the key shared by the box index and the counters: 27 gives "K_27". Entries are stored and
// looked up with this same form, so a change here has to reach everything that reads those
// collections, the definitions included.
QString claveK(int32_t numero)
{
    return QStringLiteral("K_") + QString::number(numero);
}

// The declaration number with at least four digits, a "-" in front when
// negative.
QString numeroDeclaracion(int32_t numero)
{
    // Widened to 64 bits before the sign is changed, because the lowest 32-bit value has no
    // positive counterpart and negating it would overflow. Padding covers the digits alone and
    // never cuts: 7 gives "0007", -12 gives "-0012" and 12345 stays as it is.
    const QString cifras = QString::number(numero < 0 ? -int64_t(numero) : int64_t(numero));
    return (numero < 0 ? QStringLiteral("-") : QString()) + cifras.rightJustified(4, QLatin1Char('0'));
}

QString mensajeTipo(const QString& propiedad, const QString& objeto, const QString& tipo)
{
    return QStringLiteral("La propiedad '") + propiedad + QStringLiteral("' del objeto '") + objeto
           + QStringLiteral("' tiene un tipo desconocido '") + tipo + QLatin1Char('\'');
}

// The caller supplies the opening words in accion, so that reading and assigning share one text.
// The type named is the one the definition asks for, not the one the variable had.
QString mensajeVariable(const QString& accion, const QString& propiedad, const QString& objeto, const QString& tipo)
{
    return accion + QStringLiteral(" la propiedad '") + propiedad + QStringLiteral("' ") + QStringLiteral("del objeto '")
           + objeto + QStringLiteral("' ") + QStringLiteral("una variable que no es del tipo '") + tipo
           + QLatin1Char('\'');
}

} // namespace

// --- Lookups -----------------------------------------------------------------

const clsDefinicionObjeto& clsgestorObjetos::definicion(const QString& p_strObjeto) const
{
    // Every read or write of a property names its object, nearly always the
    // one named before: the last definition found is kept, per thread, with
    // the name it was asked by.
    struct Ultima {
        // The memory is shared by all managers used on a thread, so an entry has to say whose it
        // is. Together with generacion this also keeps a new manager, built at the address of a
        // destroyed one, from matching the old entry.
        const clsgestorObjetos* gestor = nullptr;
        uint64_t generacion = 0;
        // Holding the text keeps its character buffer alive. No other text can then take over that
        // address, which is what makes the comparison by pointer below reliable.
        QString strNombre;
        // Not an owner: the definition belongs to m_Objetos. The pointer is followed only while
        // the generation still matches, so a change to m_Objetos without a call to CambioObjetos
        // could leave it dangling.
        const clsDefinicionObjeto* def = nullptr;
    };
    thread_local Ultima ultima;
    // Generation 0 means that CambioObjetos has not yet run for this manager, so nothing can be
    // remembered. The same buffer and length prove two names equal without reading their
    // characters; the full comparison runs only when that quick test fails.
    if (m_generacion != 0 && ultima.gestor == this && ultima.generacion == m_generacion
        && ((ultima.strNombre.constData() == p_strObjeto.constData() && ultima.strNombre.size() == p_strObjeto.size())
            || ultima.strNombre == p_strObjeto))
        return *ultima.def;
    const std::shared_ptr<clsDefinicionObjeto>& d = m_Objetos.item(p_strObjeto);
    // An entry that holds no definition is treated as a failed lookup, so callers can use the
    // reference without testing it.
    if (!d) throw RunTimeError(91);
    ultima = {this, m_generacion, p_strObjeto, d.get()};
    return *d;
}

// Must follow every change to m_Objetos, since it is what invalidates the definition remembered by
// each thread.
void clsgestorObjetos::CambioObjetos()
{
    // One counter serves all managers, so two loads never get the same number, even in different
    // managers. It is incremented before use, so the first number is 1 and 0 stays free to mean
    // "nothing loaded".
    static std::atomic<uint64_t> generaciones{0};
    m_generacion = ++generaciones;
}

// The shapes in which the manager asks a definition for an object that is
// not loaded: Directa and Protegida show one box for the failed lookup;
// DosPasos goes on to ask the missing definition, which fails again and
// shows a second box. A property the definition lacks shows only the
// definition's own box.
template <typename R, typename F>
R clsgestorObjetos::preguntar(const QString& p_strObjeto, const QString& strTitulo, Forma forma, R vacio,
                              F&& pregunta) const
{
    // The trap turns an exception in a step into a box under this title and lets later steps run.
    // That is what makes the second box of DosPasos possible after the lookup has already failed.
    StepTrap trap(strTitulo);
    const clsDefinicionObjeto* d = nullptr;
    trap.step([&] { d = &definicion(p_strObjeto); });
    if (!d) {
        // Only DosPasos is told apart here; the other two forms take the same path and return the
        // empty result after the single box.
        if (forma == Forma::DosPasos) trap.step([] { throw RunTimeError(91); });
        return vacio;
    }
    // Starts as the empty result so that a question which throws still gives the caller something
    // defined. The definition's own members trap their failures, so their boxes appear before
    // control comes back here.
    R resultado = vacio;
    trap.step([&] { resultado = pregunta(*d); });
    return resultado;
}

// --- Load --------------------------------------------------------------------

bool clsgestorObjetos::booCargarGestorObjetos(sql::Database& p_Dtb, const QString& p_strTabla)
{
    // Both collections are emptied before anything is read, so a load that fails early leaves the
    // manager empty and not with the previous table. The new generation is taken at once, because
    // the old definitions may be gone from this point on.
    m_colIndicePartidas = Coleccion();
    m_Objetos = ColDefiniciones();
    CambioObjetos();

    StepTrap trap(QStringLiteral("Cargar Gestor Objetos"));
    bool booError = false;
    // The table is named as the schema stores it and always quoted; a name
    // the schema lacks reaches the reader quoted, which then reports it.
    QString tabla;
    trap.step([&] {
        // An empty answer means the schema has no such table. The name is then quoted as the
        // caller gave it, so the query itself fails and shows the reason.
        const QString guardada = p_Dtb.tableName(p_strTabla);
        tabla = sql::Database::quoteIdentifier(guardada.isEmpty() ? p_strTabla : guardada);
    });

    ColeccionPtr nombres;
    trap.step([&] {
        nombres = BFG_BAS::colConsultaDAO(p_Dtb,
                                          QStringLiteral("SELECT DISTINCT \"OBJETO\" FROM ") + tabla
                                              + QStringLiteral(" ORDER BY \"OBJETO\""),
                                          0, QString(), false, false, false);
    });
    // Without the list of names there is nothing to go through. The trap or the query has already
    // dealt with the failure, so only the result is returned.
    if (!nombres) return false;

    // ORDEN orders by number ("10" after "2") also where the column holds
    // texts.
    const QString consultaFilas = QStringLiteral("SELECT * FROM ") + tabla
                                  + QStringLiteral(" WHERE \"OBJETO\" = ? ORDER BY CAST(\"ORDEN\" AS REAL)");
    // Takes names from the front until none is left. An object that fails marks the whole load as
    // failed but does not stop it, so the remaining objects are still loaded and usable when the
    // method returns false.
    while (nombres->count() > 0) {
        QString nombre;
        trap.step([&] { nombre = nombres->item(1).value<ColeccionPtr>()->item(QStringLiteral("OBJETO")).toString(); });
        // Removed before the object is processed: the loop ends only when the list is empty, and
        // the "continue" below would otherwise repeat the same name for ever.
        nombres->remove(1);

        ColeccionPtr filas;
        trap.step([&] {
            // The object name travels as a bound parameter and not as part of the SQL text, so a
            // quote inside a name cannot break the statement.
            filas = BFG_BAS::colConsultaDAO(p_Dtb, consultaFilas, 0, QString(), false, false, false, {nombre});
        });
        if (!filas) {
            cajaInformacion(QStringLiteral("Error al recuperar las propiedades del objeto '") + nombre
                            + QStringLiteral("'."));
            booError = true;
            continue;
        }
        if (!booCrearDefinicionObjeto(nombre, *filas)) {
            platform::msgBox(QStringLiteral("Error al cargar el objeto '") + nombre + QStringLiteral("'."),
                             platform::MsgButtons::Ok, platform::MsgIcon::None);
            booError = true;
        }
    }
    return !booError && !trap.failed();
}

// Builds one definition from the rows in the order given, which becomes the definition order of
// its properties, and enters each property's box number in the index. False means that something
// failed, not that the object is absent: a partly read definition is still added.
bool clsgestorObjetos::booCrearDefinicionObjeto(const QString& strNombre, const Coleccion& colFilas)
{
    StepTrap trap(QStringLiteral("Crear Definicion Objeto"));
    bool booError = false;
    auto def = std::make_shared<clsDefinicionObjeto>();
    def->strNombre(strNombre);
    for (int i = 1; i <= colFilas.count(); ++i) {
        ColeccionPtr fila;
        if (!trap.step([&] { fila = colFilas.item(i).value<ColeccionPtr>(); })) continue;
        if (!def->booCargarPropiedad(fila)) {
            // The rows after a property that cannot be added are not read.
            booError = true;
            break;
        }
        QString campo;
        trap.step([&] { campo = fila->item(kCAMPO).toString(); });
        // Asked of the definition and not of the raw row, so the number is read by the same rules
        // as everywhere else. It works only because booCargarPropiedad has just added the
        // property.
        const int32_t partida = def->lngPartida(campo);
        // A box number that is already taken marks the object as failed, but the property stays in
        // the definition and the next rows are still read.
        if (!booAgregarIndicePartida(strNombre, campo, partida)) booError = true;
    }
    // Added also after a failure, so the rows read so far stay usable.
    trap.step([&] {
        // A refused add is turned into an exception so that the trap shows it and remembers the
        // failure. CambioObjetos is then skipped, rightly, because the collection did not change.
        if (!m_Objetos.add(def, strNombre)) throw RunTimeError(rterr::DuplicateKey);
        CambioObjetos();
    });
    return !booError && !trap.failed();
}

// The index covers all objects together, so a box number may occur once in the whole table and not
// once per object. If two properties both carry 27, the first keeps "K_27", the second gets the
// box and false, and lookups go on finding the first.
bool clsgestorObjetos::booAgregarIndicePartida(const QString& strObjeto, const QString& strPropiedad,
                                               int32_t lngPartida)
{
    // Zero means the property has no box. It is left out of the index and is no error, so any
    // number of properties may have it.
    if (lngPartida == 0) return true;
    try {
        const ColeccionPtr item = common::newColeccion();
        item->add(strObjeto, QStringLiteral("OBJETO"));
        item->add(strPropiedad, QStringLiteral("PROPIEDAD"));
        item->add(QVariant(qint32(lngPartida)), QStringLiteral("PARTIDA"));
        if (!m_colIndicePartidas.add(QVariant::fromValue(item), claveK(lngPartida))) {
            cajaInformacion(QStringLiteral("Hay dos propiedades con el mismo número de partida '")
                                + QString::number(lngPartida) + QLatin1Char('\''),
                            QStringLiteral("Agregar Indice"));
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

// --- Records -----------------------------------------------------------------

void clsgestorObjetos::ListaValores(const QString& p_strObjeto, const Coleccion& p_Valores, Coleccion& p_Lista,
                                    const QString& p_strIdioma) const
{
    // Produces one item per property, in definition order, with its name, its description and its
    // value as text. The list is emptied before the object is looked up, so an unknown object
    // leaves it empty and never with the rows of an earlier call.
    StepTrap trap(QStringLiteral("Lista Valores"));
    trap.step([&] { BFG_COL::VaciarColeccion(p_Lista); });
    const clsDefinicionObjeto* d = nullptr;
    if (!trap.step([&] { d = &definicion(p_strObjeto); })) return;
    // The pointer is to a constant definition, so this picks the const Propiedades. The other
    // overload would throw away the cached readings on each turn of the loop. Positions start at
    // 1.
    for (int i = 1; i <= d->Propiedades().count(); ++i) {
        const QString nombre = d->strPropiedad(common::CInt(double(i)));
        QString valor;
        // A value that cannot be read shows its box and leaves the text empty; the row is added
        // all the same, so the list still has a line for that property.
        trap.step([&] {
            valor = trimBlanks(FormasValor::strTexto(p_Valores.item(nombre), platform::decimalSeparator()));
        });
        const QString descripcion = d->strDescripcion(nombre, p_strIdioma);
        trap.step([&] {
            const ColeccionPtr item = common::newColeccion();
            item->add(nombre, QStringLiteral("PROPIEDAD"));
            item->add(descripcion, QStringLiteral("DESCRIPCION"));
            item->add(valor, QStringLiteral("VALOR"));
            p_Lista.add(QVariant::fromValue(item));
        });
    }
}

// p_valor works both ways: on entry its type has to match the property's memory type, and on
// success it receives the stored value. After any failure it keeps what the caller put in it, so a
// caller that needs to tell the cases apart must check the record itself.
void clsgestorObjetos::RecuperarValor(const QString& p_strObjeto, const QString& p_strPropiedad, QVariant& p_valor,
                                      const Coleccion& p_Objeto) const
{
    const QString titulo = QStringLiteral("Recuperar Valor");
    StepTrap trap(titulo);
    const clsDefinicionObjeto* d = nullptr;
    if (!trap.step([&] { d = &definicion(p_strObjeto); })) return;
    const QString tipo = d->strTipoMemoria(p_strPropiedad);
    if (!FormasValor::booTipoCorrecto(p_valor, tipo)) {
        cajaInformacion(mensajeVariable(QStringLiteral("Intenta recuperar"), p_strPropiedad, p_strObjeto, tipo), titulo);
        return;
    }
    trap.step([&] { p_valor = p_Objeto.item(p_strPropiedad); });
}

// Tells whether AsignarValor would accept a value, without changing the record. The property must
// already be in the record, the object must be loaded and the value must suit the memory type,
// tested in that order; the first test that fails shows its box and ends the check.
bool clsgestorObjetos::booAsignable(const QString& p_strObjeto, const QString& p_strPropiedad, const QVariant& p_valor,
                                    const Coleccion& p_Objeto) const
{
    const QString titulo = QStringLiteral("Asignar Valor");
    StepTrap trap(titulo);
    // The item is fetched only to find out whether it exists. Because of this an assignment can
    // replace a property of a record but never add one.
    if (!trap.step([&] { p_Objeto.item(p_strPropiedad); })) return false;
    const clsDefinicionObjeto* d = nullptr;
    if (!trap.step([&] { d = &definicion(p_strObjeto); })) return false;
    const QString tipo = d->strTipoMemoria(p_strPropiedad);
    if (!FormasValor::booTipoCorrecto(p_valor, tipo)) {
        cajaInformacion(mensajeVariable(QStringLiteral("Intenta asignar a"), p_strPropiedad, p_strObjeto, tipo), titulo);
        return false;
    }
    return true;
}

void clsgestorObjetos::AsignarValor(const QString& p_strObjeto, const QString& p_strPropiedad, const QVariant& p_valor,
                                    Coleccion& p_Objeto) const
{
    // Everything is checked before the old item goes, so a refused write
    // never loses the value the record held.
    if (!booAsignable(p_strObjeto, p_strPropiedad, p_valor, p_Objeto)) return;
    StepTrap trap(QStringLiteral("Asignar Valor"));
    trap.step([&] { p_Objeto.replace(p_strPropiedad, p_valor); });
}

// Writes the pairs in order with no check of type or presence; booAsignable can answer for each
// pair beforehand. Nothing is trapped either: an exception from a replacement reaches the caller
// with the earlier pairs already written.
void clsgestorObjetos::AplicarAsignaciones(const Asignaciones& p_colAsignaciones, Coleccion& p_Objeto)
{
    for (const auto& [propiedad, valor] : p_colAsignaciones) p_Objeto.replace(propiedad, valor);
}

// Only the lookup is trapped here. Filling the record, and the boxes for a default that cannot be
// read, belong to the definition.
bool clsgestorObjetos::booCrearObjeto(const QString& p_strObjeto, Coleccion& p_Objeto) const
{
    StepTrap trap(QStringLiteral("Crear Objeto"));
    const clsDefinicionObjeto* d = nullptr;
    if (!trap.step([&] { d = &definicion(p_strObjeto); })) return false;
    return d->booCrearObjeto(p_Objeto);
}

// What counts as empty depends on the memory type: a zero amount, a zero number, or a text with
// nothing but blanks, so "   " is empty. A boolean is never empty, since false is a value like any
// other, and a property of unknown type gives a box and false.
bool clsgestorObjetos::booVacio(const QString& p_strObjeto, const QString& p_strPropiedad,
                                const Coleccion& p_Objeto) const
{
    const QString tipo = strTipoMemoria(p_strObjeto, p_strPropiedad);
    bool resultado = false;
    StepTrap trap(QStringLiteral("Comprobar campo vacío"));
    trap.step([&] {
        // Each branch reads into a variable of the matching type, because RecuperarValor refuses a
        // variable whose type differs from the property's.
        if (tipo == FormasValor::kCUR) {
            Currency importe;
            RecuperarValor(p_strObjeto, p_strPropiedad, importe, p_Objeto);
            resultado = importe.isZero();
        } else if (tipo == FormasValor::kLNG) {
            qint32 numero = 0;
            RecuperarValor(p_strObjeto, p_strPropiedad, numero, p_Objeto);
            resultado = numero == 0;
        } else if (tipo == FormasValor::kSTR) {
            QString texto;
            RecuperarValor(p_strObjeto, p_strPropiedad, texto, p_Objeto);
            resultado = trimBlanks(texto).isEmpty();
        } else if (tipo != FormasValor::kBOO) {
            cajaInformacion(mensajeTipo(p_strPropiedad, p_strObjeto, tipo), QStringLiteral("Gestor de Objetos"));
        }
    });
    return resultado;
}

// Gives the key under which the property's value is filed when it has a counter: counter 5 sets
// p_strKey to "K_5" and returns true. With counter 0 the result is false and p_strKey keeps its
// old text, so it must not be used without testing the result.
bool clsgestorObjetos::booContador(const QString& p_strObjeto, const QString& p_strPropiedad,
                                   const Coleccion& p_Objeto, QString& p_strKey) const
{
    Q_UNUSED(p_Objeto);
    bool resultado = false;
    StepTrap trap(QStringLiteral("Campo con contador"));
    trap.step([&] {
        const int32_t contador = lngContador(p_strObjeto, p_strPropiedad);
        // A failed lookup also gives 0, so it reads here as a property without a counter, after
        // its own box.
        if (contador == 0) return;
        p_strKey = claveK(contador);
        resultado = true;
    });
    return resultado;
}

void clsgestorObjetos::MostrarValoresObjeto(const QString& p_strRuta, const Coleccion& p_Valores,
                                            const QString& p_strObjeto) const
{
    try {
        const QString ruta = BFG_FIC::strComponerRuta(p_strRuta, QStringLiteral("ZKQ_") + p_strObjeto
                                                                      + QStringLiteral(".TXT"));
        // The file is first written empty, which removes the contents of an earlier dump even if
        // the record turns out to have nothing to list. It also serves as a test of the path: when
        // this write fails, the rest is skipped.
        if (!platform::writeFileReplacing(ruta, QByteArray())) return;
        Coleccion nombres;
        ObtenerListaPropiedades(p_strObjeto, nombres);
        QStringList lineas;
        for (const auto& e : nombres) {
            const QString nombre = e.value.toString();
            const QVariant* valor = p_Valores.find(nombre);
            // The listing ends at the first property the record lacks, and does not go on to later
            // ones. With properties A, B and C and a record holding A and C, only A is written.
            if (!valor) break;
            lineas << nombre + QLatin1Char('=') + FormasValor::strTexto(*valor, platform::decimalSeparator());
        }
        // With no lines the empty file from above is left as it stands.
        if (!lineas.isEmpty()) platform::writeTextLines(ruta, lineas);
    } catch (...) {
        // The dump is a debugging aid and stays silent.
    }
}

// --- Metadata ----------------------------------------------------------------

QVariant clsgestorObjetos::varValorDefecto(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    // The empty result is a text and not an invalid variant, so an object that is not loaded
    // answers in the same form as a property whose type has no default.
    return preguntar<QVariant>(p_strObjeto, QStringLiteral("Valor Por defecto de una Propiedad"), Forma::DosPasos,
                               QVariant(QString()),
                               [&](const clsDefinicionObjeto& d) { return d.varValorDefecto(p_strPropiedad); });
}

bool clsgestorObjetos::booErrorDatoObligatorio(const QString& p_strObjeto, const QString& p_strPropiedad,
                                               const Coleccion& p_Objeto) const
{
    return preguntar<bool>(p_strObjeto, QStringLiteral("Comprobar campo vacío"), Forma::Protegida, false,
                           [&](const clsDefinicionObjeto& d) {
                               // The order saves work and boxes: the record is read only for
                               // mandatory properties. Mandatory booleans never give an error
                               // here, because booVacio does not regard them as empty.
                               return d.booObligatorio(p_strPropiedad)
                                      && booVacio(p_strObjeto, p_strPropiedad, p_Objeto);
                           });
}

// False also when the object is not loaded, so after the box an unknown property passes for an
// optional one.
bool clsgestorObjetos::booObligatorio(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    return preguntar<bool>(p_strObjeto, QStringLiteral("Comprobar campo vacío"), Forma::Protegida, false,
                           [&](const clsDefinicionObjeto& d) { return d.booObligatorio(p_strPropiedad); });
}

bool clsgestorObjetos::booAdmiteNegativo(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    return preguntar<bool>(p_strObjeto, QStringLiteral("Comprobar Admite Negativos"), Forma::Protegida, false,
                           [&](const clsDefinicionObjeto& d) { return d.booAdmiteNegativo(p_strPropiedad); });
}

int32_t clsgestorObjetos::lngContadorAlternativo(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    return preguntar<int32_t>(p_strObjeto, QStringLiteral("Comprobar Admite Negativos"), Forma::Protegida, 0,
                              [&](const clsDefinicionObjeto& d) { return d.lngContadorAlternativo(p_strPropiedad); });
}

// An empty text when the object is not loaded, which matches none of the known types. Callers that
// compare the result therefore end in their branch for unknown types.
QString clsgestorObjetos::strTipoMemoria(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    return preguntar<QString>(p_strObjeto, QStringLiteral("Tipo"), Forma::DosPasos, QString(),
                              [&](const clsDefinicionObjeto& d) { return d.strTipoMemoria(p_strPropiedad); });
}

QString clsgestorObjetos::strTipoExterno(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    return preguntar<QString>(p_strObjeto, QStringLiteral("Tipo externo"), Forma::DosPasos, QString(),
                              [&](const clsDefinicionObjeto& d) { return d.strTipoExterno(p_strPropiedad); });
}

QString clsgestorObjetos::strTipoSalida(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    return preguntar<QString>(p_strObjeto, QStringLiteral("Tipo salida"), Forma::DosPasos, QString(),
                              [&](const clsDefinicionObjeto& d) { return d.strTipoSalida(p_strPropiedad); });
}

QString clsgestorObjetos::strModalidad(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    return preguntar<QString>(p_strObjeto, QStringLiteral("Modalidad"), Forma::DosPasos, QString(),
                              [&](const clsDefinicionObjeto& d) { return d.strModalidad(p_strPropiedad); });
}

QString clsgestorObjetos::strTag(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    return preguntar<QString>(p_strObjeto, QStringLiteral("TAG"), Forma::Directa, QString(),
                              [&](const clsDefinicionObjeto& d) { return d.strTag(p_strPropiedad); });
}

bool clsgestorObjetos::booSubPartida(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    return preguntar<bool>(p_strObjeto, QStringLiteral("SubPartida"), Forma::Directa, false,
                           [&](const clsDefinicionObjeto& d) { return d.booSubPartida(p_strPropiedad); });
}

int32_t clsgestorObjetos::lngContador(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    return preguntar<int32_t>(p_strObjeto, QStringLiteral("Contador"), Forma::Directa, 0,
                              [&](const clsDefinicionObjeto& d) { return d.lngContador(p_strPropiedad); });
}

// 0 means both "no box" and "could not be read"; only the message box tells the two apart.
int32_t clsgestorObjetos::lngPartida(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    return preguntar<int32_t>(p_strObjeto, QStringLiteral("Partida"), Forma::Directa, 0,
                              [&](const clsDefinicionObjeto& d) { return d.lngPartida(p_strPropiedad); });
}

int32_t clsgestorObjetos::intDecimales(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    // The definition answers in 16 bits; the conversion makes the lambda return the type that
    // preguntar was given.
    return preguntar<int32_t>(p_strObjeto, QStringLiteral("Partida"), Forma::DosPasos, 0,
                              [&](const clsDefinicionObjeto& d) { return int32_t(d.intDecimales(p_strPropiedad)); });
}

QString clsgestorObjetos::strTipoDato(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    return preguntar<QString>(p_strObjeto, QStringLiteral("Partida"), Forma::Protegida, QString(),
                              [&](const clsDefinicionObjeto& d) { return d.strTipoDato(p_strPropiedad); });
}

int32_t clsgestorObjetos::lngNumero(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    return preguntar<int32_t>(p_strObjeto, QStringLiteral("Numero"), Forma::Directa, 0,
                              [&](const clsDefinicionObjeto& d) { return d.lngNumero(p_strPropiedad); });
}

int32_t clsgestorObjetos::lngLongitudExterna(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    return preguntar<int32_t>(p_strObjeto, QStringLiteral("Longitud externa"), Forma::Directa, 0,
                              [&](const clsDefinicionObjeto& d) { return d.lngLongitudExterna(p_strPropiedad); });
}

int32_t clsgestorObjetos::lngLongitudSalida(const QString& p_strObjeto, const QString& p_strPropiedad) const
{
    return preguntar<int32_t>(p_strObjeto, QStringLiteral("Longitud salida"), Forma::Directa, 0,
                              [&](const clsDefinicionObjeto& d) { return d.lngLongitudSalida(p_strPropiedad); });
}

QString clsgestorObjetos::strDescripcion(const QString& p_strObjeto, const QString& p_strPropiedad,
                                         const QString& p_strIdioma) const
{
    return preguntar<QString>(p_strObjeto, QStringLiteral("Obtener Descripción"), Forma::Protegida, QString(),
                              [&](const clsDefinicionObjeto& d) { return d.strDescripcion(p_strPropiedad, p_strIdioma); });
}

// Consults nothing that was loaded, so it can be called before booCargarGestorObjetos.
QString clsgestorObjetos::VersionPath() const
{
    return platform::programFolder();
}

void clsgestorObjetos::ObtenerListaPropiedades(const QString& p_strObjeto, Coleccion& p_Lista) const
{
    // preguntar needs a result type, so the lambda returns a bool that nobody reads. It is the
    // definition that empties p_Lista: when the object is not loaded, the list keeps whatever the
    // caller had in it.
    preguntar<bool>(p_strObjeto, QStringLiteral("Obtener Lista Propiedades"), Forma::Protegida, false,
                    [&](const clsDefinicionObjeto& d) {
                        d.ObtenerListaPropiedades(p_Lista);
                        return true;
                    });
}

std::shared_ptr<const Coleccion> clsgestorObjetos::ListaPropiedades(const QString& p_strObjeto) const
{
    // Null when the object is not loaded, so the pointer has to be tested before use. The caller
    // shares ownership of the list, which therefore stays valid even if the definitions are loaded
    // again meanwhile.
    return preguntar<std::shared_ptr<const Coleccion>>(
        p_strObjeto, QStringLiteral("Obtener Lista Propiedades"), Forma::Protegida, nullptr,
        [](const clsDefinicionObjeto& d) { return d.ListaPropiedades(); });
}

QString clsgestorObjetos::strNombreObjeto(int32_t p_lngNum) const
{
    // Positions start at 1. Anything outside the range gives an empty text without a box, so a
    // caller can count upwards and stop at the first empty name.
    if (p_lngNum < 1 || p_lngNum > m_Objetos.count()) return QString();
    const std::shared_ptr<clsDefinicionObjeto>& d = m_Objetos.item(int(p_lngNum));
    return d ? d->strNombre() : QString();
}

// --- Box items ---------------------------------------------------------------

bool clsgestorObjetos::booObtenerObjetoyPropiedadPorPartida(int32_t p_lngPartida, QString& p_strObjeto,
                                                            QString& p_strPropiedad) const
{
    // The outputs are cleared first, so a false result never leaves the names of an earlier search
    // in them. Unlike the property questions, this one shows no box: a number without a property
    // is an ordinary answer.
    p_strObjeto.clear();
    p_strPropiedad.clear();
    const QVariant* item = m_colIndicePartidas.find(claveK(p_lngPartida));
    if (!item) return false;
    const ColeccionPtr indice = item->value<ColeccionPtr>();
    if (!indice) return false;
    const QVariant* objeto = indice->find(QStringLiteral("OBJETO"));
    const QVariant* propiedad = indice->find(QStringLiteral("PROPIEDAD"));
    // Both parts are checked before either output is set, so the caller gets a complete pair or
    // two empty texts.
    if (!objeto || !propiedad) return false;
    p_strObjeto = objeto->toString();
    p_strPropiedad = propiedad->toString();
    return true;
}

// Box 0 is never found, because properties without a box are not entered in the index.
bool clsgestorObjetos::booExisteNumeroPartida(int32_t p_lngPartida) const
{
    return m_colIndicePartidas.contains(claveK(p_lngPartida));
}

// --- Print and file values -----------------------------------------------------

bool clsgestorObjetos::booObtenerMAC_IMP(const Coleccion& p_ValoresObjeto, const QString& p_strNombreObjeto,
                                         Coleccion& p_MAC_IMP, bool p_booUtilizarContadorAlternativo,
                                         const QString& p_strIdioma) const
{
    // Only the object lookup happens here; the definition goes through the properties. p_MAC_IMP
    // is not emptied, so several objects can be gathered in one collection by calling this once
    // for each.
    StepTrap trap(QStringLiteral("Obtener MAC_IMP"));
    const clsDefinicionObjeto* d = nullptr;
    if (!trap.step([&] { d = &definicion(p_strNombreObjeto); })) return false;
    return d->booObtenerMAC_IMP(p_ValoresObjeto, p_MAC_IMP, p_booUtilizarContadorAlternativo, p_strIdioma);
}

bool clsgestorObjetos::booObtenerMAC_FIC(const Coleccion& p_ValoresObjeto, const QString& p_strNombreObjeto,
                                         Coleccion& p_MAC_FIC, bool p_booUtilizarContadorAlternativo) const
{
    // Works like booObtenerMAC_IMP but needs no language. When the object is not loaded, p_MAC_FIC
    // is left as it was.
    StepTrap trap(QStringLiteral("Obtener MAC_FIC"));
    const clsDefinicionObjeto* d = nullptr;
    if (!trap.step([&] { d = &definicion(p_strNombreObjeto); })) return false;
    return d->booObtenerMAC_FIC(p_ValoresObjeto, p_MAC_FIC, p_booUtilizarContadorAlternativo);
}

// --- Copies --------------------------------------------------------------------

bool clsgestorObjetos::booCopiarObjeto(const QString& p_strObjeto, const Coleccion& p_ObjOrigen,
                                       Coleccion& p_objDestino) const
{
    const QString titulo = QStringLiteral("Copiar Objeto");
    StepTrap trap(titulo);
    // The destination is emptied before the source is read, so the two must be different
    // collections; copying a record onto itself would lose it.
    trap.step([&] { BFG_COL::VaciarColeccion(p_objDestino); });
    // The lookup is made for its failure alone. If it fails, the caller has an empty destination
    // and has seen two boxes, the trap's and the one below.
    if (!trap.step([&] { definicion(p_strObjeto); })) {
        platform::msgBox(QStringLiteral("No se encuentra el objeto '") + p_strObjeto
                             + QStringLiteral("' en la lista de objetos."),
                         platform::MsgButtons::Ok, platform::MsgIcon::None);
        return false;
    }
    // The defaults have to be in place before the copy, because AsignarValor refuses a property
    // that the destination does not already hold.
    booCrearObjeto(p_strObjeto, p_objDestino);
    Coleccion nombres;
    ObtenerListaPropiedades(p_strObjeto, nombres);
    for (const auto& e : nombres) {
        // Stops at the first failed step. Refusals inside RecuperarValor and AsignarValor are
        // trapped there, show their own box and do not count as a failure here.
        if (trap.failed()) break;
        trap.step([&] {
            const QString nombre = e.value.toString();
            const QString tipo = trimBlanks(strTipoMemoria(p_strObjeto, nombre)).toUpper();
            if (!FormasValor::booTipoMemoriaConocido(tipo)) {
                cajaInformacion(QStringLiteral("La propiedad '") + nombre + QStringLiteral("' del objeto '")
                                    + p_strObjeto + QStringLiteral("' tiene un tipo no tratable '") + tipo
                                    + QStringLiteral("'."),
                                titulo);
                // Leaves the lambda and not the method: the property keeps what the destination
                // had, the step counts as done and the copy goes on with the next one.
                return;
            }
            // RecuperarValor checks the type of the variable it is given, so the variable must
            // start as an empty value of the property's own type.
            QVariant valor = FormasValor::varVacio(tipo);
            RecuperarValor(p_strObjeto, nombre, valor, p_ObjOrigen);
            // A property the source lacks keeps the destination's default.
            if (p_ObjOrigen.contains(nombre)) AsignarValor(p_strObjeto, nombre, valor, p_objDestino);
        });
    }
    return !trap.failed();
}

bool clsgestorObjetos::booAgregarObjeto_Col(const QString& p_strObjeto, const Coleccion& p_colObjetosOrigen,
                                            Coleccion& p_colObjetosDestino) const
{
    const QString titulo = QStringLiteral("Agregar Objeto");
    StepTrap trap(titulo);
    ColeccionPtr origen;
    const bool encontrado = trap.step([&] {
        origen = p_colObjetosOrigen.item(p_strObjeto).value<ColeccionPtr>();
        // An entry that is not a record is treated like a missing one, so the copy below can
        // dereference the pointer.
        if (!origen) throw RunTimeError(91);
    });
    if (!encontrado) {
        cajaInformacion(QStringLiteral("No se encuentra el objeto '") + p_strObjeto
                            + QStringLiteral("' en la colección origen de objetos.\r\n")
                            + QStringLiteral("Compruebe que lo ha insertado con la clave correspondiente: '")
                            + p_strObjeto + QLatin1Char('\''),
                        titulo);
        return false;
    }
    // The copy is made in a new collection and handed over only once complete. A copy that fails
    // therefore leaves the destination without a half-filled record, and later changes to the new
    // record's items do not touch the source's.
    const ColeccionPtr nuevo = common::newColeccion();
    if (!booCopiarObjeto(p_strObjeto, *origen, *nuevo)) return false;
    const bool agregado = trap.step([&] {
        // The destination can hold one record per object name. A second one is refused, and the
        // record already there is kept.
        if (!p_colObjetosDestino.add(QVariant::fromValue(nuevo), p_strObjeto))
            throw RunTimeError(rterr::DuplicateKey);
    });
    if (!agregado) {
        cajaInformacion(QStringLiteral("No se puedo agregar el objeto '") + p_strObjeto
                            + QStringLiteral("' a la colección destino de objetos.\r\n")
                            + QStringLiteral("Compruebe que no le ha agregado antes."),
                        titulo);
        return false;
    }
    return true;
}

// Creates a record with default values for each loaded object and adds it under the object's name.
// An object that fails gets a box and is passed over, and the rest are still created; the result
// is true only when all of them were created and added.
bool clsgestorObjetos::booAgregarObjetos(Coleccion& p_colDestino) const
{
    StepTrap trap(QStringLiteral("Agregar Objetos"));
    bool booCreados = true;
    for (const auto& e : m_Objetos) {
        // Without a definition there is no name to ask for, so the key of the entry is used in the
        // message.
        const QString nombre = e.value ? e.value->strNombre() : e.key;
        const ColeccionPtr registro = common::newColeccion();
        if (!e.value || !e.value->booCrearObjeto(*registro)) {
            cajaInformacion(QStringLiteral("No se pudo crear la definición del objeto '") + nombre
                            + QStringLiteral("'."));
            booCreados = false;
            continue;
        }
        trap.step([&] {
            if (!p_colDestino.add(QVariant::fromValue(registro), nombre)) throw RunTimeError(rterr::DuplicateKey);
        });
    }
    return booCreados && !trap.failed();
}

// --- XML variables and box tables ----------------------------------------------

ColeccionPtr clsgestorObjetos::colObtenerCamposVariableXML(const QString& p_strObjeto) const
{
    // Null means failure and an empty list means that no property has an XML variable;
    // booAsignarVariablesXML depends on this difference. The object is looked up with its name
    // trimmed and in capitals, while the message shows the name as it was given.
    StepTrap trap(QStringLiteral("colObtenerCamposVariableXML"));
    const clsDefinicionObjeto* d = nullptr;
    if (!trap.step([&] { d = &definicion(trimBlanks(p_strObjeto).toUpper()); })) {
        cajaInformacion(QStringLiteral("No se pudo recuperar la definición del objeto '") + p_strObjeto
                        + QStringLiteral("'."));
        return ColeccionPtr();
    }
    const ColeccionPtr lista = common::newColeccion();
    const bool listado = trap.step([&] {
        for (const auto& e : d->Propiedades()) {
            const ColeccionPtr fila = e.value.value<ColeccionPtr>();
            // The whole walk is a single step, so one bad row, or one without the VAR_XML column,
            // ends it. The items gathered so far are then dropped and not passed on as a complete
            // list.
            if (!fila) throw RunTimeError(91);
            const QString variable = fila->item(QStringLiteral("VAR_XML")).toString();
            if (variable.isEmpty()) continue;
            const ColeccionPtr item = common::newColeccion();
            item->add(fila->item(kCAMPO).toString(), kCAMPO);
            item->add(variable, QStringLiteral("VAR_XML"));
            lista->add(QVariant::fromValue(item));
        }
    });
    return listado ? lista : ColeccionPtr();
}

bool clsgestorObjetos::booAsignarVariablesXML(const QString& p_strObjeto, int32_t p_lngDeclaracion,
                                              Coleccion& p_colObjeto) const
{
    // An empty list passes this test and leads to true with the record unchanged.
    const ColeccionPtr lista = colObtenerCamposVariableXML(p_strObjeto);
    if (!lista) {
        cajaInformacion(QStringLiteral("No se pudo recuperar la lista de campos variable XML"));
        return false;
    }
    StepTrap trap(QStringLiteral("booAsignarVariablesXML"));
    for (const auto& e : *lista) {
        trap.step([&] {
            const ColeccionPtr item = e.value.value<ColeccionPtr>();
            if (!item) throw RunTimeError(91);
            // Builds a reference to the variable inside its declaration: declaration 7 with the
            // variable " total " gives "($0007$TOTAL$)".
            const QString referencia = QStringLiteral("($") + numeroDeclaracion(p_lngDeclaracion)
                                       + QLatin1Char('$')
                                       + trimBlanks(item->item(QStringLiteral("VAR_XML")).toString()).toUpper()
                                       + QStringLiteral("$)");
            // The reference is a text and is checked against the property's memory type like any
            // other value. A refusal shows the box of AsignarValor, leaves the old value and does
            // not turn this method's result into false.
            AsignarValor(p_strObjeto, item->item(kCAMPO).toString(), QVariant(referencia), p_colObjeto);
        });
    }
    return !trap.failed();
}

bool clsgestorObjetos::booObtenerTablaPartidas(const Coleccion& p_ValoresObjeto, const QString& p_strNombreObjeto,
                                               Coleccion& p_TablaPartidas, bool p_booTexto) const
{
    // As with the print and file values, the definition does the work and this method supplies
    // only the lookup. An object that is not loaded gives false and leaves the table untouched.
    StepTrap trap(QStringLiteral("Obtener Tabla de Partidas"));
    const clsDefinicionObjeto* d = nullptr;
    if (!trap.step([&] { d = &definicion(p_strNombreObjeto); })) return false;
    return d->booObtenerTablaPartidas(p_ValoresObjeto, p_TablaPartidas, p_booTexto);
}

// Adds one property to a box table under the number the caller passes, which is not compared with
// the box number in the definition. A property can so be filed under another box.
bool clsgestorObjetos::booAgregarItemTablaPartidas(int16_t p_lngPartida, const QString& p_strObjeto,
                                                   const QString& p_strPropiedad,
                                                   const Coleccion& p_colValoresObjeto, Coleccion& p_colPartidas) const
{
    StepTrap trap(QStringLiteral("booAgregarItemTablaPartidas"));
    const clsDefinicionObjeto* d = nullptr;
    if (!trap.step([&] { d = &definicion(p_strObjeto); })) {
        cajaInformacion(QStringLiteral("No se encuentra el objeto '") + p_strObjeto + QStringLiteral("'."));
        return false;
    }
    // Text properties are left out of the table, and this counts as success: true does not prove
    // that an item was added.
    if (d->strTipoMemoria(p_strPropiedad) == FormasValor::kSTR) return true;
    const QString texto = d->strValorTablaPartidas(p_strPropiedad, p_colValoresObjeto, false);
    return d->booAgregarItemTablaPartidas(p_lngPartida, texto, p_colPartidas);
}

} // namespace objects
