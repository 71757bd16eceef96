/*
 * Writes, reads and draws print files, whose lines hold a type, a colon and properties as
 * NAME='value': DOC describes the document, PAG opens a page and the CAM lines after it are its
 * fields. In memory a page is a collection with PROPIEDADES and CAMPOS, and a property is itself a
 * collection whose text is under VALOR. Pages are written from such collections or straight from a
 * PaginaCompuesta, and both ways must give the same lines. Reading rebuilds the collections, from
 * which the drawing code paints a form with its fields and the XML code makes records for an
 * iFicFC_XML. Steps that may throw mostly run inside a StepTrap, whose state decides the result
 * returned.
 */
#include "printengine/B_FUN_IMAGEN.h"

#include "platform/FileWriting.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsFicFC_XML.h"
#include "printengine/iFicFC_XML.h"

#include "common/BFG_FIC.h"
#include "common/BFG_STR.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "common/clsB64.h"
#include "platform/Folders.h"
#include "platform/HiddenPasswords.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QSvgRenderer>
#include <QFileInfo>
#include <QImageReader>

#include <iterator>
#include <vector>

namespace printengine {

using common::StepTrap;

// The whole file is loaded and the position is a byte offset into that copy. The state is reset
// before opening, so after a failure the reader is empty and does not go on with the previous
// file.
bool LectorFichero::abrir(const QString& ruta)
{
    QFile f(ruta);
    m_ruta = ruta;
    m_pos = 0;
    m_datos.clear();
    if (ruta.trimmed().isEmpty() || !f.open(QIODevice::ReadOnly)) return false;
    m_datos = f.readAll();
    return true;
}

// A line ends at CR, with one following LF taken along; an LF alone does not end a line. In PAG:,
// CR, LF, CAM: the first call returns PAG: and leaves the position at 6, the start of the next
// line. A last line without CR is returned as well.
QString LectorFichero::leerLinea()
{
    const qint64 inicio = m_pos;
    qint64 i = m_pos;
    while (i < m_datos.size() && m_datos[i] != '\r') ++i;
    const QByteArray linea = m_datos.mid(inicio, i - inicio);
    if (i < m_datos.size()) {
        ++i;  // CR
        if (i < m_datos.size() && m_datos[i] == '\n') ++i;
    }
    m_pos = i;
    return platform::decode(linea);
}

namespace B_FUN_IMAGEN {

namespace {

// Raises an error in place of dereferencing a null pointer, so that the trap around the caller can
// turn it into a failed result.
void throwIfNull(const ColeccionPtr& c)
{
    if (!c) throw common::RunTimeError(91);
}

// The written form of a value: apostrophes, double quotes (which a reader
// also takes as the end of a value), CR and LF become blanks. Appended to
// the line being written.
constexpr bool esReservado(char16_t c) { return c == u'\'' || c == u'"' || c == u'\r' || c == u'\n'; }

void agregarValorEscrito(QString& linea, const QString& v)
{
    // Only the part added from here on is scanned. The quotes already in the line delimit earlier
    // values, and blanking them would ruin the line.
    const qsizetype inicio = linea.size();
    linea += v;
    // Taken after the append, which may have moved the buffer. Each reserved character is replaced
    // one for one, so the length stays that of v: a'b becomes a b.
    QChar* c = linea.data() + inicio;
    for (qsizetype i = 0; i < v.size(); ++i, ++c)
        if (esReservado(c->unicode())) *c = u' ';
}

// The same, appended as the file's bytes. Plain ASCII (the usual text) is
// copied as it is; anything else goes through the code page. The page keeps
// ASCII at its own bytes, so the reserved characters are found in either.
// False, with nothing appended, when the page lacks a character of v.
bool agregarValorEscrito(QByteArray& linea, const QString& v)
{
    const qsizetype inicio = linea.size();
    linea.resize(inicio + v.size());
    char* out = linea.data() + inicio;
    for (const QChar c : v) {
        const char16_t u = c.unicode();
        if (u >= 0x80) {
            // Throws away the ASCII bytes copied so far, because the whole value is encoded again
            // below. It also gives linea back as it came when the page lacks a character.
            linea.resize(inicio);
            if (!platform::representable(v)) return false;
            QByteArray b = platform::encode(v);
            for (char& x : b)
                if (esReservado(uchar(x))) x = ' ';
            linea += b;
            return true;
        }
        *out++ = esReservado(u) ? ' ' : char(u);
    }
    return true;
}

// Stops the record when a character has no byte in the code page; written anyway, the value would
// read back as something else. The message names the property and shows its value.
[[noreturn]] void rechazarValor(const QString& nombre, const QString& valor)
{
    throw common::RunTimeError(
        common::rterr::InvalidArgument,
        platform::textIn(QStringLiteral("El valor de '%1' contiene caracteres que el fichero no admite: '%2'."),
                         QStringLiteral("'%1' propietatearen balioak fitxategiak onartzen ez dituen karaktereak "
                                        "ditu: '%2'."))
            .arg(nombre, valor));
}

QString inicioLinea(const QString& tipo)
{
    QString linea;
    linea.reserve(320);
    linea += tipo;
    linea += u':';
    return linea;
}

void agregarPropiedadEscrita(QString& linea, const QString& nombre, const QString& valor)
{
    // Tested before anything is appended, so a refused value leaves no half-written property in
    // the line. An accepted one adds a blank, the name and the quoted value, as in PX='120'.
    if (!platform::representable(valor)) rechazarValor(nombre, valor);
    linea += u' ';
    linea += nombre;
    linea += QLatin1String("='");
    agregarValorEscrito(linea, valor);
    linea += u'\'';
}

// Properties are written in the order the collection gives them, and only name and value go to the
// file; the description is lost. A null collection or entry raises an error.
QString lineaRegistro(const QString& tipo, const ColeccionPtr& propiedades)
{
    throwIfNull(propiedades);
    static const QString kPropiedad = QStringLiteral("PROPIEDAD"), kValor = QStringLiteral("VALOR");
    QString linea = inicioLinea(tipo);
    for (const auto& e : *propiedades) {
        ColeccionPtr entrada = colDe(e.value);
        throwIfNull(entrada);
        agregarPropiedadEscrita(linea, strItem(entrada, kPropiedad), strItem(entrada, kValor));
    }
    return linea;
}

// A record's line with its CR LF, written straight as the file's bytes
// into linea: the same bytes as lineaRegistro's line encoded. nombres:
// the properties' names and their bytes, in the order of valores.
template <typename Nombres, typename Valores>
void lineaRegistroBytes(QByteArray& linea, const char* tipo, const Nombres& nombres, const Valores& valores)
{
    // Emptying with resize(0) keeps the memory already allocated, which clear would give up, so
    // one buffer can serve the lines of a whole page.
    linea.resize(0);
    linea += tipo;
    linea += ':';
    // The two sequences are matched by index and the loop is bounded by valores, so nombres must
    // be at least as long and in the same order.
    for (size_t i = 0; i < valores.size(); ++i) {
        linea += ' ';
        linea += nombres[i].second;
        linea += "='";
        if (!agregarValorEscrito(linea, valores[i])) rechazarValor(nombres[i].first, valores[i]);
        linea += '\'';
    }
    linea += "\r\n";
}

// Adds the CR LF that leerLinea looks for. Fewer bytes written than asked counts as a failure.
bool escribirLinea(QFile& f, const QString& linea)
{
    const QByteArray b = platform::encode(linea) + "\r\n";
    return f.write(b) == b.size();
}

} // namespace

namespace {
// One property as a record keeps it: its name, description and value.
ColeccionPtr entradaPropiedad(const QString& nombre, const QString& descripcion, const QString& valor)
{
    // The keys are built once and shared by every property made here. Readers look up VALOR by
    // key, so that key must stay the same in the writing and the reading code.
    static const QString kPropiedad = QStringLiteral("PROPIEDAD");
    static const QString kDescripcion = QStringLiteral("DESCRIPCION_PROPIEDAD");
    static const QString kValor = QStringLiteral("VALOR");
    auto e = common::newColeccion();
    e->reserve(3);
    e->add(nombre, kPropiedad);
    e->add(descripcion, kDescripcion);
    e->add(valor, kValor);
    return e;
}
} // namespace

void AgregarPropiedad(const ColeccionPtr& col, const QString& nombre, const QString& descripcion,
                      const QString& valor)
{
    StepTrap trap{QString()};
    trap.step([&] {
        throwIfNull(col);
        // The property is filed under codigo(nombre), and a second one of the same name is refused
        // with an error inside the trap, so the first value stays.
        if (!col->add(var(entradaPropiedad(nombre, descripcion, valor)), codigo(nombre)))
            throw common::RunTimeError(common::rterr::DuplicateKey);
    });
}

namespace {
// Makes the properties with empty values. The order of the list is the order in which they later
// reach the file.
ColeccionPtr propiedades(std::initializer_list<std::pair<const char*, const char*>> lista)
{
    auto c = common::newColeccion();
    for (const auto& [n, d] : lista) AgregarPropiedad(c, QString::fromUtf8(n), QString::fromUtf8(d), QString());
    return c;
}

using ListaPropiedades = std::vector<std::pair<QString, QString>>;

ListaPropiedades listaPropiedades(std::initializer_list<std::pair<const char*, const char*>> lista)
{
    ListaPropiedades l;
    for (const auto& [n, d] : lista) l.emplace_back(QString::fromUtf8(n), QString::fromUtf8(d));
    return l;
}

// The properties of a page record, in their order: name and description.
const ListaPropiedades& propiedadesPagina()
{
    // PaginaCompuesta keeps its page values without names, and they are matched with this list by
    // index. A name moved, added or removed here needs the same change in that array and in its
    // NUM_CAMPOS index.
    static const ListaPropiedades lista = listaPropiedades({{"COD_PAGINA", "Código de la página"},
                                                            {"PREIMPRESO_WMF", "Archivo WMF"},
                                                            {"NUM_CAMPOS", "Número de campos impresos"},
                                                            {"NUM_HOJA", "Número de Hoja"},
                                                            {"DESCRIPCION", "Descripción"},
                                                            {"GRUPO", "Grupo"},
                                                            {"ID_CONTENIDO", "ID Contenido"},
                                                            {"ORIENTACION", "Orientacion"},
                                                            {"ESPECIAL", "Especial"},
                                                            {"IDENTIFICATIVO", "Identificativo"},
                                                            {"ID_PAG_FTO_COMUN", "Id.Pág formato común"}});
    return lista;
}

// The properties of a printed field, in their order: name and description.
const ListaPropiedades& propiedadesCampo()
{
    // valoresCampo lists its fourteen values in exactly this order. A change on one side alone
    // would write values under the wrong names, with no error to show it.
    static const ListaPropiedades lista = listaPropiedades({{"PX", "Posición X"},
                                                            {"PY", "Posición Y"},
                                                            {"VALOR", "Valor"},
                                                            {"TIPO", "Tipo (TXT,BMP)"},
                                                            {"PARTIDA_CONTADOR", "Partida_Contador"},
                                                            {"PARTIDA_NUMERO", "Partida_Numero"},
                                                            {"PARTIDA_SECUENCIA", "Partida_Secuencia"},
                                                            {"PARTIDA_TIPO", "Partida_Tipo"},
                                                            {"PAGINA_DESGLOSE", "PaginaDesglose"},
                                                            {"TAG", "Tag"},
                                                            {"LISTA_MARCA", "Lista_Marca"},
                                                            {"LISTA_ID", "Lista_ID"},
                                                            {"LISTA_TIPO", "Lista_Tipo"},
                                                            {"LISTA_FTO_COMUN", "Lista_fto_comun"}});
    return lista;
}

// A field record whose properties hold the values given in their order.
ColeccionPtr campoConValores(const QString* valores)
{
    // valores must point to at least as many strings as the list has names; null gives empty
    // values. The names serve as keys as they stand, without codigo, so a new name must already be
    // in the form codigo gives.
    const auto& lista = propiedadesCampo();
    auto c = common::newColeccion();
    c->reserve(int(lista.size()));
    for (size_t i = 0; i < lista.size(); ++i)
        c->add(var(entradaPropiedad(lista[i].first, lista[i].second, valores ? valores[i] : QString())),
               lista[i].first);
    return c;
}
} // namespace

ColeccionPtr colPropiedadesDOC()
{
    return propiedades({{"CODIGO_APLICACION", "Código de la aplicación"},
                        {"VERSION_APLICACION", "Versión de la aplicación"},
                        {"VERSION_LIBRERIA", "Versión de la librería de impresión"},
                        {"TIPO_EJEMPLAR", "Tipo ejemplar: (I)nt,(A)dmón,(B)orr"},
                        {"REFERENCIA", "Referencia de la declaración"},
                        {"FECHA", "Fecha de generación"},
                        {"HORA", "Hora de generación"}});
}

ColeccionPtr colPropiedadesPAG()
{
    auto c = common::newColeccion();
    for (const auto& [n, d] : propiedadesPagina()) AgregarPropiedad(c, n, d, QString());
    return c;
}

ColeccionPtr colPropiedadesCAM()
{
    return campoConValores(nullptr);
}

// Fields start as an empty list, while the properties are all present and blank, so that values
// can be set with strPropiedadPagina, which needs the property to exist.
ColeccionPtr colNuevaPagina()
{
    auto p = common::newColeccion();
    p->add(var(common::newColeccion()), QStringLiteral("CAMPOS"));
    p->add(var(colPropiedadesPAG()), QStringLiteral("PROPIEDADES"));
    return p;
}

QString strPropiedadObjeto(const ColeccionPtr& col, const QString& nombre)
{
    try {
        // A null collection gives a null entry and the box below. A missing name raises
        // CollectionError instead, caught further down with the same message. Other errors give an
        // empty text without a box.
        ColeccionPtr e = col ? colDe(col->item(codigo(nombre))) : nullptr;
        if (!e) {
            platform::msgBox(platform::textIn(QStringLiteral("No se encontró la propiedad '%1'."),
                                              QStringLiteral("Ez da '%1' propietatea aurkitu."))
                                 .arg(nombre),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information);
            return QString();
        }
        return strItem(e, QStringLiteral("VALOR"));
    } catch (const common::CollectionError&) {
        platform::msgBox(platform::textIn(QStringLiteral("No se encontró la propiedad '%1'."),
                                          QStringLiteral("Ez da '%1' propietatea aurkitu."))
                             .arg(nombre),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information);
    } catch (...) {
    }
    return QString();
}

void strPropiedadObjeto(const ColeccionPtr& col, const QString& nombre, const QString& valor)
{
    try {
        // The key is tested first, so a missing property ends in the message and nothing is
        // created. This overload changes properties and never adds one.
        ColeccionPtr e = col ? col->contains(codigo(nombre)) ? colDe(col->item(codigo(nombre))) : nullptr : nullptr;
        if (!e) {
            platform::msgBox(platform::textIn(QStringLiteral("No se encontró la propiedad '%1'."),
                                              QStringLiteral("Ez da '%1' propietatea aurkitu."))
                                 .arg(nombre),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information);
            return;
        }
        // The value is replaced by taking it out and adding it again under the same key. Readers
        // ask for it by key, so its place inside the entry does not matter.
        e->remove(QStringLiteral("VALOR"));
        e->add(valor, QStringLiteral("VALOR"));
    } catch (...) {
    }
}

namespace {
// Tells the user itself when the list is missing. Its two callers therefore only test for null and
// give up without a second message.
ColeccionPtr propiedadesDePagina(const ColeccionPtr& pagina)
{
    ColeccionPtr p = pagina && pagina->contains(QStringLiteral("PROPIEDADES"))
                         ? colDe(pagina->item(QStringLiteral("PROPIEDADES")))
                         : nullptr;
    if (!p)
        platform::msgBox(platform::textIn(QStringLiteral("No se encontró la lista de propiedades de la página."),
                                          QStringLiteral("Ez da orrialdearen propietate-zerrenda aurkitu.")),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information);
    return p;
}
} // namespace

QString strPropiedadPagina(const ColeccionPtr& pagina, const QString& nombre)
{
    ColeccionPtr p = propiedadesDePagina(pagina);
    return p ? strPropiedadObjeto(p, nombre) : QString();
}

void strPropiedadPagina(const ColeccionPtr& pagina, const QString& nombre, const QString& valor)
{
    ColeccionPtr p = propiedadesDePagina(pagina);
    if (p) strPropiedadObjeto(p, nombre, valor);
}

namespace {
// A printed field's values in the order of its properties.
std::array<QString, PaginaCompuesta::kPropiedadesCampo>
valoresCampo(int32_t x, int32_t y, const QString& valor, const QString& tipo, const QString& contador,
             const QString& numero, int32_t secuencia, const QString& tipoPartida, const QString& listaMarca,
             const QString& listaId, const QString& listaTipo, const QString& listaFtoComun, int32_t paginaDesglose,
             const QString& tag)
{
    // The order must follow propiedadesCampo. Numbers become text here because the file holds only
    // text, and the four list settings are normalised with codigo, while the value, its type and
    // the tag are kept as given.
    return {QString::number(x),
            QString::number(y),
            valor,
            tipo,
            contador,
            numero,
            QString::number(secuencia),
            tipoPartida,
            QString::number(paginaDesglose),
            tag,
            codigo(listaMarca),
            codigo(listaId),
            codigo(listaTipo),
            codigo(listaFtoComun)};
}
} // namespace

void AgregarCampo(const ColeccionPtr& pagina, int32_t x, int32_t y, const QString& valor, const QString& tipo,
                  const QString& contador, const QString& numero, int32_t secuencia, const QString& tipoPartida,
                  const QString& listaMarca, const QString& listaId, const QString& listaTipo,
                  const QString& listaFtoComun, int32_t paginaDesglose, const QString& tag)
{
    StepTrap trap{QString()};
    trap.step([&] {
        const auto valores = valoresCampo(x, y, valor, tipo, contador, numero, secuencia, tipoPartida, listaMarca,
                                          listaId, listaTipo, listaFtoComun, paginaDesglose, tag);
        ColeccionPtr c = campoConValores(valores.data());
        static const QString kCampos = QStringLiteral("CAMPOS");
        // Added without a key: a field has no name of its own, and its place in the list is its
        // place in the file and the order of drawing.
        colItem(pagina, kCampos)->add(var(c));
    });
}

void PaginaCompuesta::agregarCampo(int32_t x, int32_t y, const QString& valor, const QString& tipo,
                                   const QString& contador, const QString& numero, int32_t secuencia,
                                   const QString& tipoPartida, const QString& listaMarca, const QString& listaId,
                                   const QString& listaTipo, const QString& listaFtoComun, int32_t paginaDesglose,
                                   const QString& tag)
{
    // x and y are kept as numbers beside their written form, so they can be used without parsing
    // the text back.
    campos.push_back({x, y,
                      valoresCampo(x, y, valor, tipo, contador, numero, secuencia, tipoPartida, listaMarca, listaId,
                                   listaTipo, listaFtoComun, paginaDesglose, tag)});
}

// Builds the collection form of the page for code that works with collections. NUM_CAMPOS is
// copied as the array holds it; booAgregarPagina is what brings it up to date, not this method.
ColeccionPtr PaginaCompuesta::colPagina() const
{
    ColeccionPtr p = colNuevaPagina();
    ColeccionPtr props = colItem(p, QStringLiteral("PROPIEDADES"));
    const auto& nombres = propiedadesPagina();
    // Names and values are matched by index, so the array may not be longer than the list of page
    // properties.
    for (size_t i = 0; i < propiedades.size(); ++i) strPropiedadObjeto(props, nombres[i].first, propiedades[i]);
    ColeccionPtr cs = colItem(p, QStringLiteral("CAMPOS"));
    cs->reserve(int(campos.size()));
    for (const auto& c : campos) cs->add(var(campoConValores(c.valores.data())));
    return p;
}

bool booIniciarFicheroDOC(EscritorFichero& fichero, const QString& ruta, const ColeccionPtr& propiedades)
{
    StepTrap trap{QString()};
    trap.step([&] {
        auto f = std::make_shared<platform::ReplacingFile>(ruta);
        if (!f->open(QIODevice::WriteOnly))
            throw common::RunTimeError(common::rterr::PathNotFound, f->errorString());
        // Assigned only once the file is open, so a failed opening leaves the caller's own file
        // object in place. Nothing is committed here: the caller does that after adding the pages.
        fichero = f;
    });
    if (trap.failed()) return false;
    // The DOC record goes first. A failure to write it is returned although fichero is already
    // set.
    return booGenerarRegistro(fichero, QStringLiteral("DOC"), propiedades);
}

bool booGenerarRegistro(const EscritorFichero& fichero, const QString& tipo, const ColeccionPtr& propiedades,
                        QStringList* lineas)
{
    StepTrap trap{QString()};
    trap.step([&] {
        const QString linea = lineaRegistro(tipo, propiedades);
        // With a list given, the line goes there without its line end and the file is not touched,
        // so fichero may be null in that case.
        if (lineas) {
            lineas->append(linea);
            return;
        }
        if (!fichero || !fichero->isOpen() || !escribirLinea(*fichero, linea))
            throw common::RunTimeError(common::rterr::DeviceIoError);
    });
    return !trap.failed();
}

bool booAgregarPagina(const EscritorFichero& fichero, const ColeccionPtr& pagina, iFicFC_XML* xml,
                      ClsProcesadorImpresion* pi)
{
    StepTrap trap{QString()};
    ColeccionPtr campos, props;
    trap.step([&] {
        campos = colItem(pagina, QStringLiteral("CAMPOS"));
        props = colItem(pagina, QStringLiteral("PROPIEDADES"));
    });
    if (trap.failed()) return false;
    // The count must be set before the PAG line is written. colCargarPagina compares it with the
    // fields it reads and refuses the page when they differ, so an old number would make the page
    // unreadable.
    strPropiedadObjeto(props, QStringLiteral("NUM_CAMPOS"), QString::number(campos->count()));
    if (!booGenerarRegistro(fichero, QStringLiteral("PAG"), props)) return false;
    // Stops at the first field that fails. Lines written before it stay in the file object, so the
    // caller should not go on to commit after false.
    for (const auto& e : *campos)
        if (!booGenerarRegistro(fichero, QStringLiteral("CAM"), colDe(e.value))) return false;
    if (xml) {
        // The XML part comes after the print lines. ok starts false so that an exception inside
        // booPaginaXML also counts as a failure.
        bool ok = false;
        trap.step([&] { ok = booPaginaXML(pi, pagina, *xml); });
        return ok;
    }
    return true;
}

QString strValorEscrito(const QString& valor)
{
    // The usual value has no reserved character and is returned as it is. Otherwise a changed copy
    // is built, so a'b comes back as a b, the form in which the file will hold it.
    for (const QChar c : valor)
        if (esReservado(c.unicode())) {
            QString r;
            agregarValorEscrito(r, valor);
            return r;
        }
    return valor;
}

namespace {
// Each property's name beside its bytes in the file.
std::vector<std::pair<QString, QByteArray>> nombresEscritos(const ListaPropiedades& lista)
{
    std::vector<std::pair<QString, QByteArray>> r;
    for (const auto& p : lista) r.emplace_back(p.first, platform::encode(p.first));
    return r;
}
} // namespace

bool booAgregarPagina(const EscritorFichero& fichero, PaginaCompuesta& pagina)
{
    StepTrap trap{QString()};
    // Same rule as for the collection form: the count has to be right before the PAG line. It is
    // stored in the caller's page, which is why the page is not const.
    pagina.propiedades[PaginaCompuesta::NUM_CAMPOS] = QString::number(pagina.campos.size());
    // The names are encoded at the first call and kept, as they are the same for every page. C++
    // makes the set-up of such local statics happen once even with several threads.
    static const auto nombresPagina = nombresEscritos(propiedadesPagina());
    static const auto nombresCampo = nombresEscritos(propiedadesCampo());
    // One buffer serves all lines of the page: lineaRegistroBytes empties it at its start, and
    // escribir must send it before the next line is built.
    QByteArray linea;
    linea.reserve(512);
    auto escribir = [&] {
        if (!fichero || !fichero->isOpen() || fichero->write(linea) != linea.size())
            throw common::RunTimeError(common::rterr::DeviceIoError);
    };
    if (!trap.step([&] {
            lineaRegistroBytes(linea, "PAG", nombresPagina, pagina.propiedades);
            escribir();
        }))
        return false;
    for (const auto& c : pagina.campos)
        if (!trap.step([&] {
                lineaRegistroBytes(linea, "CAM", nombresCampo, c.valores);
                escribir();
            }))
            return false;
    return true;
}

bool booAgregarFicImpresion(const QString& origen, const QString& destino)
{
    StepTrap trap{QString()};
    platform::ReplacingFile out(destino);
    bool ok = true;
    trap.step([&] {
        // Opened for appending, because the pages are to follow what the target already holds. An
        // empty path is refused with the same error as one that cannot be opened.
        if (destino.trimmed().isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Append))
            throw common::RunTimeError(
                common::rterr::PathNotFound,
                platform::textIn(QStringLiteral("No se puede abrir '%1'."), QStringLiteral("Ezin da '%1' ireki."))
                    .arg(destino));
    });
    if (trap.failed()) return false;
    LectorFichero in;
    trap.step([&] {
        if (!in.abrir(origen))
            throw common::RunTimeError(
                common::rterr::FileNotFound,
                platform::textIn(QStringLiteral("No se puede abrir '%1'."), QStringLiteral("Ezin da '%1' ireki."))
                    .arg(origen));
    });
    if (trap.failed()) return false;
    while (!in.eof()) {
        const QString linea = in.leerLinea();
        QString tipo, resto;
        // The target has its own DOC record, so the one in the source is left out; a second would
        // replace the first when the file is indexed. Lines without a type are dropped too.
        if (!booDescomponerRegistroImpresion(linea, tipo, resto) || tipo == QLatin1String("DOC")) continue;
        if (!escribirLinea(out, linea)) ok = false;
    }
    if (!out.commit()) ok = false;
    return ok && !trap.failed();
}

// Only the first colon separates, so a value may contain others: CAM: VALOR='10:30' gives the type
// CAM and the rest with 10:30 whole. A line without a colon, or starting with one, has no type and
// is refused with both results empty.
bool booDescomponerRegistroImpresion(const QString& linea, QString& tipo, QString& resto)
{
    tipo.clear();
    resto.clear();
    const int i = linea.indexOf(u':');
    if (i <= 0) return false;
    tipo = common::trimBlanks(linea.left(i)).toUpper();
    resto = linea.mid(i + 1);
    return true;
}

// Reads one character at a time. For PX='120' the letters gather in nombre, the equals sign trims
// and upper-cases them, and the quote takes 120 as the value and files it. Since either quote
// closes a value, the writing code blanks both kinds.
ColeccionPtr colObtenerValoresRegistro(const QString& resto)
{
    auto col = common::newColeccion();
    col->reserve(16);
    QString nombre;
    const qsizetype n = resto.size();
    const QChar* d = resto.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = d[i];
        if (c == u'=') {
            nombre = common::trimBlanks(nombre).toUpper();
        } else if (c == u'\'' || c == u'"') {
            // The value runs to the next quote of either kind; a value left
            // open at the end of the line is not taken.
            qsizetype j = i + 1;
            while (j < n && d[j] != u'\'' && d[j] != u'"') ++j;
            if (j >= n) break;
            // The file has no descriptions, so the name stands in for one. Two quotes side by side
            // give an empty value, and the property is still added.
            AgregarPropiedad(col, nombre, nombre, j > i + 1 ? resto.mid(i + 1, j - i - 1) : QString());
            nombre.clear();
            // Moves to the closing quote; the loop's own step then goes past it. Without this the
            // closing quote would be taken as the start of another value.
            i = j;
        } else {
            nombre += c;
        }
    }
    return col;
}

// Reads page headers and skips their fields, so pages can be listed first and loaded one at a time
// later. propiedadesDoc stays null when the file has no DOC line, and with several the last one
// counts.
ColeccionPtr colCargarIndicePaginas(const QString& ruta, ColeccionPtr& propiedadesDoc)
{
    StepTrap trap{QString()};
    propiedadesDoc = nullptr;
    auto indice = common::newColeccion();
    LectorFichero f;
    trap.step([&] {
        if (!f.abrir(ruta))
            throw common::RunTimeError(
                common::rterr::FileNotFound,
                platform::textIn(QStringLiteral("No se puede abrir '%1'."), QStringLiteral("Ezin da '%1' ireki."))
                    .arg(ruta));
    });
    if (trap.failed()) return nullptr;
    while (!f.eof()) {
        // Taken before the line is read, so it is the offset of the PAG line itself. Taken
        // afterwards, loading by index would miss the header.
        const qint64 pos = f.posicion();
        const QString linea = f.leerLinea();
        QString tipo, resto;
        if (!booDescomponerRegistroImpresion(linea, tipo, resto)) continue;
        if (tipo == QLatin1String("PAG")) {
            ColeccionPtr p = colObtenerValoresRegistro(resto);
            // SEEK is an extra property that lives only in the index. It is what
            // colCargarPagina_PorIndice uses to find the page again.
            AgregarPropiedad(p, QStringLiteral("SEEK"), QString(), QString::number(pos));
            trap.step([&] {
                ColeccionPtr e = colItem(p, QStringLiteral("ESPECIAL"));
                // Pages marked NOIMPRIMIBLE are left out, so a position in the index is not always
                // the page's position in the file.
                if (strItem(e, QStringLiteral("VALOR")) != QLatin1String("NOIMPRIMIBLE")) indice->add(var(p));
            });
        } else if (tipo == QLatin1String("DOC")) {
            propiedadesDoc = colObtenerValoresRegistro(resto);
        }
    }
    return trap.failed() ? nullptr : indice;
}

ColeccionPtr colCargarPagina_PorIndice(const QString& ruta, const ColeccionPtr& entrada)
{
    StepTrap trap{QString()};
    LectorFichero f;
    ColeccionPtr pagina;
    trap.step([&] {
        if (!f.abrir(ruta))
            throw common::RunTimeError(
                common::rterr::FileNotFound,
                platform::textIn(QStringLiteral("No se puede abrir '%1'."), QStringLiteral("Ezin da '%1' ireki."))
                    .arg(ruta));
        ColeccionPtr seek = colItem(entrada, QStringLiteral("SEEK"));
        // The stored number is a byte offset, so an index entry holds good only while the file
        // stays as it was when indexed. The reader loads the file anew for each page asked for.
        f.situar(lngNumero(strItem(seek, QStringLiteral("VALOR"))));
        pagina = colCargarPagina(f, QString(), nullptr);
    });
    return trap.failed() ? nullptr : pagina;
}

// Reads one page from the current position: the first PAG line gives its properties, the CAM lines
// after it its fields, and the next PAG line or the end of the file closes it. CAM lines before
// the first PAG are ignored. Calling it repeatedly on the same reader gives the pages one after
// another.
ColeccionPtr colCargarPagina(LectorFichero& f, const QString& identificativo, const ColeccionPtr& campoAdicional)
{
    StepTrap trap{QString()};
    ColeccionPtr pagina = colNuevaPagina();
    // A new page comes with a blank set of properties. It is removed so that the set read from the
    // file can take its key.
    pagina->remove(QStringLiteral("PROPIEDADES"));
    ColeccionPtr campos = colDe(pagina->item(QStringLiteral("CAMPOS")));
    bool completa = false, armado = false, agregado = false, tienePag = false;
    while (!f.eof() && !completa) {
        const qint64 pos = f.posicion();
        const QString linea = f.leerLinea();
        QString tipo, resto;
        if (!booDescomponerRegistroImpresion(linea, tipo, resto)) continue;
        if (tipo != QLatin1String("PAG") && tipo != QLatin1String("CAM")) continue;
        ColeccionPtr props = colObtenerValoresRegistro(resto);
        if (tipo == QLatin1String("PAG")) {
            if (!tienePag) {
                pagina->add(var(props), QStringLiteral("PROPIEDADES"));
                tienePag = true;
                // The additional field is wanted only on the page with the given IDENTIFICATIVO;
                // armado remembers that until the first field has been read.
                if (!identificativo.isEmpty() && props->contains(QStringLiteral("IDENTIFICATIVO")) &&
                    strItem(colDe(props->item(QStringLiteral("IDENTIFICATIVO"))), QStringLiteral("VALOR")) ==
                        identificativo)
                    armado = campoAdicional != nullptr;
            } else {
                // This line belongs to the next page. Going back to its start lets the following
                // call read it as its own header.
                f.situar(pos);
                completa = true;
            }
        } else if (tienePag) {
            campos->add(var(props));
            if (armado) {
                // Goes in right after the page's first field, once only. A page without CAM lines
                // does not get it, and agregado tells the count below which case it was.
                campos->add(var(campoAdicional));
                agregado = true;
                armado = false;
            }
        }
    }
    if (!tienePag) return nullptr;
    // NUM_CAMPOS counts only what was written, so the added field is counted on top: 3 in the file
    // and one added must give 4. Any difference means lines are missing or in excess, and the page
    // is refused.
    const int esperado = int(common::Val(strPropiedadPagina(pagina, QStringLiteral("NUM_CAMPOS")))) + (agregado ? 1 : 0);
    if (esperado != campos->count()) {
        platform::msgBox(
            platform::textIn(
                QStringLiteral("Error al cargar la página, se esperaba cargar %1, pero se cargaron %2."),
                QStringLiteral("Errorea orrialdea kargatzean: %1 kargatzea espero zen, baina %2 kargatu dira."))
                .arg(esperado)
                .arg(campos->count()),
            platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return nullptr;
    }
    return trap.failed() ? nullptr : pagina;
}

QString strNombreFicheroImagen(const QString& preimpreso)
{
    // The folder stored with the image is dropped. The form is then looked for by name alone, in
    // the folder of its application and version.
    return codigo(BFG_FIC::strExtraerNombre(platform::fromNativeSeparators(preimpreso)));
}

// Gives a path relative to the image folder: application ABC, version 1.0 and image P1.WMF make
// ABC/1.0/P1.WMF. A property that cannot be read makes the result empty.
QString strSubRutaFicheroImagen(const ColeccionPtr& doc, const ColeccionPtr& pagina)
{
    StepTrap trap{QString()};
    QString r;
    trap.step([&] {
        const QString app = codigo(strItem(colItem(doc, QStringLiteral("CODIGO_APLICACION")), QStringLiteral("VALOR")));
        const QString ver = codigo(strItem(colItem(doc, QStringLiteral("VERSION_APLICACION")), QStringLiteral("VALOR")));
        const QString wmf = strItem(colItem(colItem(pagina, QStringLiteral("PROPIEDADES")), QStringLiteral("PREIMPRESO_WMF")),
                                    QStringLiteral("VALOR"));
        r = BFG_FIC::strComponerRuta(BFG_FIC::strComponerRuta(app, ver), strNombreFicheroImagen(wmf));
    });
    return trap.failed() ? QString() : r;
}

bool booVersionDesarrollo() { return kVersionRevision > 0; }

// Tells whether a file lies below one of the folders, at any depth. An empty path or an empty list
// of folders gives false, so callers that mean no restriction must not ask.
bool booRutaConfinada(const QString& ruta, const QStringList& carpetas)
{
    if (ruta.trimmed().isEmpty()) return false;
    const QString canon = QFileInfo(ruta.trimmed()).absoluteFilePath();
    // An existing path is resolved through its links, so a link inside a folder that points
    // elsewhere counts as elsewhere. canonicalFilePath gives an empty text for a missing file, so
    // there the dots are only worked out in the text.
    const QString real = QFileInfo(canon).exists() ? QFileInfo(canon).canonicalFilePath() : QDir::cleanPath(canon);
    for (const QString& c : carpetas) {
        if (c.trimmed().isEmpty()) continue;
        QFileInfo fc(c.trimmed());
        const QString base = fc.exists() ? fc.canonicalFilePath() : QDir::cleanPath(fc.absoluteFilePath());
        if (base.isEmpty()) continue;
        // The slash keeps /lib from accepting /library/a.png, which begins with the same letters.
        // The folder itself does not count as being inside.
        if (real.startsWith(base + u'/')) return true;
    }
    return false;
}

// --- Engine log -----------------------------------------------------------------

namespace {
// Each thread has its own switch, off at the start. Turning the log on in one thread does nothing
// for work done in another.
thread_local bool t_logActivo = false;
}

void EstablecerLogActivo(bool activo) { t_logActivo = activo; }
bool booLogActivo() { return t_logActivo; }

void AgregarLog(const QString& texto, const QString& tipo, const QString& procedimiento, ColeccionPtr& log)
{
    try {
        // Tested before the log is created, so with the log off a null collection stays null and
        // callers must be ready for that. An entry has the form [ERR]:[procedure]:text. Errors
        // while logging are swallowed, so they cannot break the work being logged.
        if (!t_logActivo) return;
        if (!log) log = common::newColeccion();
        // A log keeps no password, not even one inside an address.
        log->add(QStringLiteral("[%1]:[%2]:%3").arg(codigo(tipo), procedimiento, platform::hidePasswords(texto)));
    } catch (...) {
    }
}

void AgregarLogError(const QString& texto, const QString& procedimiento, ColeccionPtr& log, bool booEjecucion)
{
    // A message from a caught exception reads [ERR]:[procedure]:[EJEC]:text, which tells it from
    // errors the code found by its own tests.
    AgregarLog(booEjecucion ? QStringLiteral("[EJEC]:") + texto : texto, QStringLiteral("ERR"), procedimiento, log);
}

void AgregarLogInformacion(const QString& texto, const QString& procedimiento, ColeccionPtr& log)
{
    AgregarLog(texto, QStringLiteral("INF"), procedimiento, log);
}

void AgregarLogErrores(const QString& procedimiento, const ColeccionPtr& errores, ColeccionPtr& log)
{
    if (!errores) return;
    // Each collected error becomes a separate entry under the given procedure name. errores is
    // only read and keeps its entries.
    for (const auto& e : *errores) AgregarLogError(e.value.toString(), procedimiento, log, false);
}

QString strRutaLog(const QString& nombre) { return BFG_FIC::strComponerRuta(platform::stateFolder(), nombre + QStringLiteral(".LOG")); }

// Writes the log as plain text to a temporary file, encodes that into the final one and deletes
// the temporary. Nothing is reported on failure: a log that cannot be saved is simply absent.
void GuardarLog(const ColeccionPtr& log, const QString& nombre)
{
    QString temporal;
    try {
        const QString destino = strRutaLog(nombre);
        temporal = BFG_FIC::strCrearArchivoTemporal(QStringLiteral("ZKQ"));
        platform::ReplacingFile f(temporal);
        bool ok = !temporal.isEmpty() && f.open(QIODevice::WriteOnly);
        // Once a line fails, ok stays false and the rest are not written. A null log gives an
        // empty file, which is still encoded.
        if (ok && log)
            for (const auto& e : *log) ok = ok && escribirLinea(f, e.value.toString());
        // The commit must come before the encoding, which reads the temporary file by its path.
        ok = ok && f.commit();
        if (ok) {
            common::clsB64 b64;
            b64.booInicializarModoPropio();
            b64.booCodificarFichero(temporal, destino, true);
        }
    } catch (...) {
    }
    // Outside the try block, so the plain text is removed whether the encoding worked, failed or
    // threw.
    if (!temporal.isEmpty()) BFG_FIC::booBorrarFichero(temporal);
}

// --- Page images -----------------------------------------------------------------

bool booObtenerPreimpreso(const ColeccionPtr& doc, const ColeccionPtr& pagina, const QString& carpeta,
                          QString& encontrado, bool booSoloCarpeta)
{
    StepTrap trap{QString()};
    encontrado.clear();
    bool ok = false;
    trap.step([&] {
        bool buscar = true;
        // The path stored in the page is tried first, as it stands. With booSoloCarpeta it is not
        // looked at, and only the folder of images can supply the form.
        if (!booSoloCarpeta) {
            const QString wmf = strItem(colItem(colItem(pagina, QStringLiteral("PROPIEDADES")), QStringLiteral("PREIMPRESO_WMF")),
                                        QStringLiteral("VALOR"));
            if (BFG_FIC::booExisteFichero(wmf)) {
                encontrado = wmf;
                buscar = false;
                ok = true;
            }
        }
        if (buscar) {
            const QString r = BFG_FIC::strComponerRuta(carpeta, strSubRutaFicheroImagen(doc, pagina));
            const QString real = platform::findExisting(r);
            // An empty folder is refused because the composed path would then be relative and be
            // looked up wherever the program happens to run. The path returned is the one
            // findExisting gave, not the one composed.
            if (!carpeta.trimmed().isEmpty() && !real.isEmpty() && BFG_FIC::booExisteFichero(real)) {
                encontrado = real;
                ok = true;
            }
        }
    });
    return ok && !trap.failed();
}

bool booEstablecerPreimpreso(const ColeccionPtr& doc, const ColeccionPtr& pagina, const QString& carpeta,
                             const QString& alternativa, QString& encontrado, bool& alternativaUsada,
                             bool booSoloCarpeta)
{
    StepTrap trap{QString()};
    encontrado.clear();
    alternativaUsada = false;
    if (booObtenerPreimpreso(doc, pagina, carpeta, encontrado, booSoloCarpeta)) return true;
    // Shown before the alternative is tried, so the user learns that the form is missing even when
    // drawing goes on with another image.
    common::msgBoxUntitled(platform::textIn(QStringLiteral("No se pudo localizar el preimpreso '%1'."),
                                            QStringLiteral("Ezin izan da '%1' inprimakia aurkitu."))
                               .arg(strSubRutaFicheroImagen(doc, pagina)),
                           platform::MsgButtons::Ok, platform::MsgIcon::Information);
    if (BFG_FIC::booExisteFichero(alternativa)) {
        encontrado = alternativa;
        // The flag travels on to CargarCamposPic, which then writes on the page itself that the
        // form was not found.
        alternativaUsada = true;
        return true;
    }
    return false;
}

// The size is part of the file name: ZKQBMPRBC_1_3000_1500 has four parts, the third being the
// width and the fourth the height. CargarCamposPic takes them as twips, here 200 by 100 pixels.
// Other names give false, and the two sizes mean something only when the result is true.
bool booObtenerDimensionesImagen(const QString& ruta, int32_t& ancho, int32_t& alto)
{
    ancho = alto = 0;
    try {
        const QString nombre = codigo(BFG_FIC::strExtraerNombreSinExtension(ruta));
        if (!nombre.startsWith(QStringLiteral("ZKQBMPRBC"))) return false;
        common::Coleccion partes;
        BFG_STR::DescomponerCadena(nombre, QStringLiteral("_"), partes, 0, true, false);
        if (partes.count() < 4) return false;
        ancho = lngNumero(partes.item(3).toString());
        alto = lngNumero(partes.item(4).toString());
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace B_FUN_IMAGEN
} // namespace printengine

// --- Drawing a stored page into a picture ---------------------------------------


namespace printengine::B_FUN_IMAGEN {

namespace {
// A twip is 1/1440 of an inch, so at 96 pixels to the inch one pixel is 15 twips.
constexpr double kTwipsPorPixel = 15.0;
}

QImage imagenDeFichero(const QString& ruta)
{
    if (ruta.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer svg(ruta);
        if (!svg.isValid()) return QImage();
        // A new QImage holds undefined pixels and an SVG may leave parts unpainted, hence the
        // white fill before drawing. An unreadable file of either kind comes back as a null image,
        // which the caller must test for.
        QImage img(svg.defaultSize(), QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        svg.render(&p);
        return img;
    }
    return QImage(ruta);
}

void EscribirValorEnPicBox(QImage& pic, int32_t x, int32_t y, const QString& valor, const QString& tipo)
{
    StepTrap trap{QString()};
    trap.step([&] {
        QPainter p(&pic);
        p.setBackgroundMode(Qt::TransparentMode);
        // Field positions are in twips from the top left corner, and text is raised by 40 of them:
        // x 300 and y 640 become pixel 20 across and 40 down.
        const double px = x / kTwipsPorPixel, py = (y - 40) / kTwipsPorPixel;
        // MBO is drawn as one string in large grey letters, with the font's own spacing. The other
        // types use the fixed grid below.
        if (codigo(tipo) == QLatin1String("MBO")) {
            QFont f(QStringLiteral("Impact"));
            f.setPointSizeF(14);
            p.setFont(f);
            p.setPen(QColor(128, 128, 128));
            // drawText places the baseline, while the position given is the top of the text, so
            // the font's ascent is added.
            p.drawText(QPointF(px, py + QFontMetricsF(f, &pic).ascent()), valor);
            return;
        }
        QFont f(QStringLiteral("Liberation Mono"));
        f.setPointSizeF(8);
        p.setFont(f);
        p.setPen(Qt::black);
        // Apostrophes cannot be stored in the file, where they close a value, so a # in the value
        // is drawn as one. The replacement works on a copy.
        const QString v = QString(valor).replace(u'#', u'\'');
        const double base = py + QFontMetricsF(f, &pic).ascent();
        // Characters are drawn singly, 96 twips or 6.4 pixels apart, so columns line up whatever
        // widths the font really has. The third character starts 12.8 pixels from the first.
        // Drawing the string at once would lose that alignment.
        for (int i = 0; i < v.size(); ++i) p.drawText(QPointF(px + i * 96 / kTwipsPorPixel, base), QString(v[i]));
    });
}

bool booImagenLegible(const QString& ruta)
{
    if (ruta.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) return QSvgRenderer(ruta).isValid();
    // canRead is a quick test without decoding the whole image, so true does not promise that
    // loading will succeed.
    return QImageReader(ruta).canRead();
}

QSize tamanoImagenIlegible(const QString& ruta)
{
    // An A4 sheet at 96 pixels to the inch: 210 mm is 793.7 pixels and 297 mm is 1122.5. It is the
    // answer for a file that cannot be opened, is of another kind or states an impossible size.
    const QSize a4(794, 1123);
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return a4;
    const QByteArray h = f.read(64);
    // Numbers are put together byte by byte, low byte first, so the result does not depend on the
    // machine. quint8 stops bytes above 127 from turning negative. The lambdas do not check the
    // index: the size tests before their use must cover every offset read.
    auto u16 = [&](int i) { return int(quint8(h[i])) | int(quint8(h[i + 1])) << 8; };
    auto s16 = [&](int i) { return int(int16_t(u16(i))); };
    auto s32 = [&](int i) { return int32_t(uint32_t(u16(i)) | uint32_t(u16(i + 2)) << 16); };
    double ancho = 0, alto = 0;
    if (h.size() >= 22 && h.startsWith(QByteArray::fromHex("d7cdc69a"))) {
        // Placeable metafile: bounding box in units of the given count per inch.
        const int porPulgada = u16(14);
        // A zero here would be a division by zero. Skipping leaves both sizes at 0, which ends in
        // A4 below.
        if (porPulgada > 0) {
            // A box 11906 units wide at 1440 units to the inch gives 793.7 pixels, rounded to 794.
            // The corners are signed, as a box may start left of or above the origin.
            ancho = (double(s16(10)) - s16(6)) * 96.0 / porPulgada;
            alto = (double(s16(12)) - s16(8)) * 96.0 / porPulgada;
        }
    } else if (h.size() >= 44 && s32(0) == 1 && h.mid(40, 4) == QByteArray(" EMF")) {
        // Enhanced metafile: its frame in hundredths of a millimetre.
        ancho = (double(s32(32)) - s32(24)) / 100.0 * 96.0 / 25.4;
        // A frame height of 29700 is 297 mm, which gives 1122.5 pixels and rounds to 1123.
        alto = (double(s32(36)) - s32(28)) / 100.0 * 96.0 / 25.4;
    }
    // Two metres, about 7559 pixels. Larger values are taken as a damaged header, which also
    // bounds the blank image made from this size. Reversed corners give a negative size and fall
    // under the lower limit.
    const double limite = 2000.0 / 25.4 * 96.0;
    if (ancho < 1 || alto < 1 || ancho > limite || alto > limite) return a4;
    return QSize(qRound(ancho), qRound(alto));
}

bool booCargarImpresoEnPictureBox(QImage& pic, const ColeccionPtr& doc, const QString& imagenExplicita,
                                  const ColeccionPtr& pagina, const QString& carpeta, const QString& alternativa,
                                  bool booSoloCarpeta, const QStringList& permitidas, const QString& avisoIlegible)
{
    StepTrap trap{QString()};
    // With booSoloCarpeta an explicit image is ignored and the form has to come from the folder.
    const QString explicita = booSoloCarpeta ? QString() : imagenExplicita;
    QString elegida = explicita;
    bool alternativaUsada = false;
    // The form is looked up from the page only when no explicit image is given. Without a page and
    // without an image, elegida stays empty and is refused by the next test.
    if (pagina && explicita.isEmpty()) {
        if (!booEstablecerPreimpreso(doc, pagina, carpeta, alternativa, elegida, alternativaUsada, booSoloCarpeta))
            return false;
    }
    // Applied to whatever was chosen, including the alternative image. An empty permitidas means
    // no restriction on the folder.
    if (!BFG_FIC::booExisteFichero(elegida) || (!permitidas.isEmpty() && !booRutaConfinada(elegida, permitidas))) {
        common::msgBoxUntitled(platform::textIn(QStringLiteral("No se encuentra la imagen a cargar: '%1'."),
                                                QStringLiteral("Ez da kargatu beharreko irudia aurkitu: '%1'."))
                                   .arg(explicita),
                               platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return false;
    }
    bool ok = true;
    bool ilegible = false;
    trap.step([&] {
        QImage fondo = imagenDeFichero(elegida);
        if (fondo.isNull() && !avisoIlegible.isEmpty()) {
            ilegible = true;
            // With a notice to show, an unreadable form becomes a white page of the size its
            // header states, so the fields still fall in their places. Without a notice the same
            // case is an error.
            fondo = QImage(tamanoImagenIlegible(elegida), QImage::Format_ARGB32);
            fondo.fill(Qt::white);
        }
        if (fondo.isNull())
            throw common::RunTimeError(
                481, platform::textIn(QStringLiteral("Invalid picture"), QStringLiteral("Irudi baliogabea")));
        // QPainter cannot paint on images with a colour table, so the background is converted
        // before fields are drawn. pic is assigned only here, so a failed load leaves the caller's
        // picture as it was.
        pic = fondo.convertToFormat(QImage::Format_ARGB32);
    });
    if (trap.failed()) ok = false;
    // Fields are drawn after the background, which would cover them otherwise. Their failures do
    // not change the result.
    if (ok && pagina) CargarCamposPic(pic, doc, pagina, alternativaUsada, permitidas);
    // Below the draft line, so both can be read.
    if (ok && ilegible) EscribirValorEnPicBox(pic, 10, 250, avisoIlegible, QStringLiteral("TXT"));
    return ok;
}

void CargarCamposPic(QImage& pic, const ColeccionPtr& doc, const ColeccionPtr& pagina, bool alternativaUsada,
                     const QStringList& permitidas)
{
    StepTrap trap{QString()};
    ColeccionPtr campos;
    if (!trap.step([&] { campos = colItem(pagina, QStringLiteral("CAMPOS")); })) return;
    for (const auto& e : *campos) {
        // A trap step for each field, so one with a bad number or a missing property is skipped
        // and the others are still drawn.
        trap.step([&] {
            ColeccionPtr c = colDe(e.value);
            auto val = [&](const char* k) { return strItem(colItem(c, QString::fromLatin1(k)), QStringLiteral("VALOR")); };
            const int32_t x = lngNumero(val("PX")), y = lngNumero(val("PY"));
            const QString valor = val("VALOR"), tipo = val("TIPO");
            if (tipo != QLatin1String("BMP")) {
                EscribirValorEnPicBox(pic, x, y, valor, tipo);
                return;
            }
            if (!BFG_FIC::booExisteFichero(valor)) return;
            // The picture's path comes from the file being drawn, so it is held to the same
            // folders as the form. A refused, missing or unreadable picture leaves its place empty
            // without a message.
            if (!permitidas.isEmpty() && !booRutaConfinada(valor, permitidas)) return;
            QImage img(valor);
            if (img.isNull()) return;
            int32_t w = 0, h = 0;
            // The position is in twips but the size starts as the picture's own pixels. When the
            // file name carries a size in twips, that one is used and the picture is stretched to
            // it.
            QRectF destino(x / kTwipsPorPixel, y / kTwipsPorPixel, img.width(), img.height());
            if (booObtenerDimensionesImagen(valor, w, h)) destino.setSize(QSizeF(w / kTwipsPorPixel, h / kTwipsPorPixel));
            QPainter p(&pic);
            p.drawImage(destino, img);
        });
    }
    if (alternativaUsada)
        EscribirValorEnPicBox(pic, 10, 10,
                              platform::textIn(QStringLiteral("Preimpreso no localizado: %1."),
                                               QStringLiteral("Inprimakia ez da aurkitu: %1."))
                                  .arg(strSubRutaFicheroImagen(doc, pagina)),
                              QStringLiteral("TXT"));
}

} // namespace printengine::B_FUN_IMAGEN

// --- XML page records ------------------------------------------------------------

namespace printengine {

namespace {
FabricaFicFC_XML& fabrica()
{
    // A local static is created at first use, so the factory can be set during program start
    // without depending on the order in which globals are built.
    static FabricaFicFC_XML f;
    return f;
}
} // namespace

void EstablecerFabricaFicFC_XML(FabricaFicFC_XML f) { fabrica() = std::move(f); }

std::unique_ptr<iFicFC_XML> crearFicFC_XML(FamiliaMotor familia)
{
    // A factory that was set is used for every family, and familia counts only when there is none.
    // Setting an empty factory brings the default back.
    return fabrica() ? fabrica()() : fabricaFicFC_XML(familia)();
}

namespace B_FUN_IMAGEN {

// Changes a field's type and value into the form of the XML records. The results are meant for use
// only when it returns true: after an unknown type or a bad date they may be half set and not
// escaped.
bool booConversionValorTipoXML(const QString& tipo, const QString& valor, QString& tipoXML, QString& valorXML)
{
    StepTrap trap{QString()};
    tipoXML.clear();
    valorXML.clear();
    bool ok = false;
    trap.step([&] {
        const QString t = codigo(tipo);
        const QString v = valor.trimmed();
        const QString detalle = platform::textIn(QStringLiteral("\r\n\r\nValor: %1\r\n\r\nTipo:  %2"),
                                                 QStringLiteral("\r\n\r\nBalioa: %1\r\n\r\nMota:  %2"))
                                    .arg(valor, t);
        // Dots must go before the comma becomes a point: 1.234,56 turns into 1234,56 and then
        // 1234.56. The other way round the decimal point would be removed too.
        auto sinSeparadores = [](QString s) { return s.remove(u'.').replace(u',', u'.').trimmed(); };
        if (t == QLatin1String("MR")) {
            tipoXML = QStringLiteral("MAR");
            valorXML = v;
        } else if (t == QLatin1String("EP")) {
            tipoXML = QStringLiteral("TXT");
            valorXML = QString(v).remove(u' ');
        } else if (t == QLatin1String("TX")) {
            tipoXML = QStringLiteral("TXT");
            valorXML = v;
        } else if (t == QLatin1String("N0")) {
            tipoXML = QStringLiteral("ENT");
            // A whole number loses both separators, so 1.234 becomes 1234.
            valorXML = QString(v).remove(u'.').remove(u',').trimmed();
        } else if (t == QLatin1String("IM")) {
            tipoXML = QStringLiteral("IMP");
            // The decimal point goes as well, so 1.234,56 becomes 123456. The amount is then in
            // its smallest unit only if the field always carries the same number of decimals.
            valorXML = sinSeparadores(v).remove(u'.');
        } else if (t == QLatin1String("N3") || t == QLatin1String("PR")) {
            tipoXML = t == QLatin1String("N3") ? QStringLiteral("DEC") : QStringLiteral("PCT");
            valorXML = sinSeparadores(v);
        } else if (t == QLatin1String("FE")) {
            tipoXML = QStringLiteral("FEC");
            // An empty date is allowed and stays empty; only other odd lengths are errors.
            if (v.isEmpty()) {
                valorXML = v;
            } else if (v.size() == 8) {
                // Eight characters are taken as DDMMYYYY and turned into YYYYMMDD. Only the length
                // is tested, not that they are digits.
                valorXML = v.mid(4, 4) + v.mid(2, 2) + v.mid(0, 2);
            } else if (v.size() == 10) {
                // Ten characters are DD, MM and YYYY with a separator at the third and sixth
                // place, which is skipped whatever it is.
                valorXML = v.mid(6, 4) + v.mid(3, 2) + v.mid(0, 2);
            } else {
                valorXML = v;
                common::msgBoxUntitled(
                    platform::textIn(
                        QStringLiteral("Error al generar partida XML: Valor incorrecto en partida tipo fecha."),
                        QStringLiteral("Errorea XML partida sortzean: balio okerra data motako partidan."))
                        + detalle,
                    platform::MsgButtons::Ok, platform::MsgIcon::Information);
                return;
            }
        } else {
            common::msgBoxUntitled(
                platform::textIn(QStringLiteral("Error al generar partida XML: Tipo de partida desconocido."),
                                 QStringLiteral("Errorea XML partida sortzean: partida mota ezezaguna."))
                    + detalle,
                platform::MsgButtons::Ok, platform::MsgIcon::Information);
            return;
        }
        // Every value is character data of the common format's XML.
        valorXML = BFG_STR::strEscaparXML(valorXML);
        ok = true;
    });
    return ok && !trap.failed();
}

namespace {
QString prop(const ColeccionPtr& c, const char* n)
{
    return strItem(colItem(c, QString::fromLatin1(n)), QStringLiteral("VALOR"));
}
} // namespace

// Adds to lineasPagina the lines for one page tag or one field. Here pagina is the collection of
// the page's properties, not the page with its fields, and campo may be null when clase is PAG. A
// class other than PAG and CAM adds nothing and succeeds.
bool booGenerarRegistroXML(ClsProcesadorImpresion* pi, const QString& clase, QStringList& lineasPagina,
                           const ColeccionPtr& pagina, const ColeccionPtr& campo, bool cierre, iFicFC_XML& xml)
{
    StepTrap trap{QString()};
    bool fallo = false;
    // An error while finding out counts as not being an annex, so the page is then written like
    // any other.
    auto esAnexo = [&] {
        try {
            return pi && pi->booEsPaginaAnexo(codigo(prop(pagina, "IDENTIFICATIVO")));
        } catch (...) {
            return false;
        }
    };
    if (clase == QLatin1String("PAG")) {
        QString linea;
        trap.step([&] {
            linea = cierre ? QStringLiteral("   </PAGINA>")
                           : QStringLiteral("   <PAGINA NUM='%1'>")
                                 .arg(BFG_STR::strEscaparXML(prop(pagina, "ID_PAG_FTO_COMUN"), true));
        });
        // An annex page gets neither its opening nor its closing tag, and its ungrouped fields are
        // left out below. Its marked list fields are still collected.
        if (!esAnexo() && !trap.failed()) lineasPagina.append(linea);
        return !trap.failed();
    }
    if (clase != QLatin1String("CAM")) return true;
    bool marca = false, agrupada = false, secCero = false;
    QString lista, opciones;
    int32_t numero = 0;
    trap.step([&] {
        marca = codigo(prop(campo, "LISTA_MARCA")) == QLatin1String("S");
        lista = codigo(prop(campo, "LISTA_ID"));
        numero = lngNumero(prop(campo, "PARTIDA_NUMERO"));
        opciones = codigo(prop(campo, "LISTA_FTO_COMUN"));
    });
    if (!lista.isEmpty()) {
        // The options matter only for a field that belongs to a list. Grouping is the default and
        // NO_AGRUPAR turns it off; TFI replaces the list's own name, so several lists end up under
        // one.
        agrupada = !opciones.contains(QStringLiteral("NO_AGRUPAR"));
        secCero = opciones.contains(QStringLiteral("PONER_SECUENCIA_CERO"));
        if (opciones.contains(QStringLiteral("TFI"))) lista = QStringLiteral("TFI");
    }
    // A field with neither a list nor a positive number has no XML record. That is a normal case,
    // so the result is still success.
    if (lista.isEmpty() && numero <= 0) return !trap.failed();
    QString tipoXML, valorXML;
    QString tipoPartida, valor;
    trap.step([&] {
        tipoPartida = prop(campo, "PARTIDA_TIPO");
        valor = prop(campo, "VALOR");
    });
    const bool convertido = !trap.failed() && booConversionValorTipoXML(tipoPartida, valor, tipoXML, valorXML);
    if (!convertido) fallo = true;
    auto conjunto = common::newColeccion();
    int32_t desglose = 0;
    trap.step([&] {
        const QString secuencia = secCero ? QStringLiteral("0") : prop(campo, "PARTIDA_SECUENCIA");
        bool okNum = false;
        desglose = prop(campo, "PAGINA_DESGLOSE").trimmed().toInt(&okNum);
        if (!okNum) throw common::RunTimeError(common::rterr::TypeMismatch);
        // The common number and sequence start as the field's own, so they hold usable values
        // whatever the conversion changes. A type left empty means the one already worked out is
        // kept.
        int32_t parC = numero, secC = lngNumero(secuencia);
        QString tipoC, errorC;
        xml.ConversionZelvora_Comun(numero, lngNumero(secuencia), parC, secC, tipoC, errorC);
        const bool m220 = xml.strModelo() == QLatin1String("220");
        if (m220) {
            const double n = common::Val(prop(campo, "PARTIDA_NUMERO"));
            const double tag = common::Val(prop(campo, "TAG"));
            // In model 220, fields 2850 and 2852 with a TAG other than zero use the TAG as their
            // code.
            if ((n == 2850 || n == 2852) && tag != 0) parC = lngNumero(prop(campo, "TAG"));
            // Code 13 is allowed only on common page 01. Elsewhere -1 suppresses it, through the
            // test for negative codes below.
            if (parC == 13 && prop(pagina, "ID_PAG_FTO_COMUN") != QLatin1String("01")) parC = -1;
        }
        if (!tipoC.isEmpty()) {
            tipoXML = tipoC;
            // The type given by the conversion wins over the one from the field. When it asks for
            // a whole number and the value is not all digits, the conversion's own error value is
            // written instead.
            if (tipoC == QLatin1String("ENT") && !BFG_STR::booTodoDigitos(valorXML)) valorXML = errorC;
        }
        // Leaving here keeps conjunto empty. A negative code is not a failure: the field just has
        // no record.
        if (parC < 0 || !convertido) return;
        conjunto->add(QStringLiteral("   <PARTIDA>"));
        conjunto->add(QStringLiteral("      <CODIGO>%1</CODIGO>").arg(parC), QStringLiteral("CODIGO"));
        if (m220) conjunto->add(QStringLiteral("      <DESGLOSE>%1</DESGLOSE>").arg(desglose), QStringLiteral("DESGLOSE"));
        conjunto->add(QStringLiteral("      <SECUENCIA>%1</SECUENCIA>").arg(secC), QStringLiteral("SECUENCIA"));
        // valorXML was already escaped by booConversionValorTipoXML and must not be escaped again,
        // or an ampersand would be doubled up. The positions come straight from the field, so they
        // are escaped here.
        conjunto->add(QStringLiteral("      <VALOR>%1</VALOR>").arg(valorXML), QStringLiteral("VALOR"));
        conjunto->add(QStringLiteral("      <TIPO>%1</TIPO>").arg(tipoXML), QStringLiteral("TIPO"));
        conjunto->add(QStringLiteral("      <PX>%1</PX>").arg(BFG_STR::strEscaparXML(prop(campo, "PX"))),
                      QStringLiteral("PX"));
        conjunto->add(QStringLiteral("      <PY>%1</PY>").arg(BFG_STR::strEscaparXML(prop(campo, "PY"))),
                      QStringLiteral("PY"));
        conjunto->add(QStringLiteral("   </PARTIDA>"));
    });
    if (conjunto->count() > 0 || !convertido) {
        // A marked field of a grouped list is handed to xml, which keeps it by list and breakdown
        // page. The page's own lines get just a bookmark, added while the key is not yet
        // registered: list TFI on breakdown page 2 has the key TFI_2. The key is tested before the
        // data are handed over, as that may register it.
        if (marca && agrupada) {
            const QString clave = QStringLiteral("%1_%2").arg(lista).arg(desglose);
            if (!xml.booListaRegistrada(clave)) lineasPagina.append(QStringLiteral(">>>LIST-BOOKMARK<<<") + clave);
            // lista goes without the page number, which is passed separately; only the bookmark
            // uses the joined key.
            xml.booAgregarDatosLista(lista, conjunto, desglose);
        } else if (!esAnexo() && !(agrupada && !marca)) {
            for (const auto& l : *conjunto) lineasPagina.append(l.value.toString());
        }
    }
    return !fallo && !trap.failed();
}

// Collects the opening tag, the fields and the closing tag in memory and hands them to xml in one
// call, so a failing field writes no part of the page. List data already given to xml during the
// loop are not taken back.
bool booPaginaXML(ClsProcesadorImpresion* pi, const ColeccionPtr& pagina, iFicFC_XML& xml)
{
    QStringList lineas;
    ColeccionPtr props = colItem(pagina, QStringLiteral("PROPIEDADES"));
    bool ok = booGenerarRegistroXML(pi, QStringLiteral("PAG"), lineas, props, nullptr, false, xml);
    if (ok)
        for (const auto& c : *colItem(pagina, QStringLiteral("CAMPOS")))
            if (!(ok = booGenerarRegistroXML(pi, QStringLiteral("CAM"), lineas, props, colDe(c.value), false, xml))) break;
    if (ok) ok = booGenerarRegistroXML(pi, QStringLiteral("PAG"), lineas, props, nullptr, true, xml);
    if (!ok) return false;
    // Two lines are just the opening and closing tags, and an annex has none. Such a page has
    // nothing to say and counts as done.
    if (lineas.size() <= 2) return true;
    // In model 220 a record takes 9 lines, so the two tags and two records make 20. A BARRA page
    // of at most that size is left out, while three records make 29 and are written.
    if (xml.strModelo() == QLatin1String("220") && prop(props, "ESPECIAL") == QLatin1String("BARRA") && lineas.size() <= 20)
        return true;
    return xml.booEscribirColeccion(lineas);
}

} // namespace B_FUN_IMAGEN
} // namespace printengine
