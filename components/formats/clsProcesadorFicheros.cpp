/*
 * Keeps the record formats read from a database table in m_colFormatos and does its work on text
 * records through them: identifying, taking apart, checking, correcting, building, printing and
 * writing them to files. booFormatos_Cargar or the editing methods must fill the collection first,
 * since a record's format is found there by name or by asking the formats in order. Field-level
 * work is left to the format object; the methods here choose it, turn exceptions into message
 * boxes and return false, empty text or zero. The methods that take a record apart, check it or
 * build one leave the collection as it is.
 */
#include "clsProcesadorFicheros.h"
#include "platform/TextLanguage.h"

#include "ModFunction.h"
#include "ModUtilidades.h"
#include "iImpresoraTexto.h"

#include "common/BFG_BAS.h"
#include "platform/FileWriting.h"
#include "platform/Regional.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>

namespace formats {

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
namespace rterr = common::rterr;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Spanish for "the record belongs to none of the possible formats". It goes into the callers'
// error lists as a finding, not into a message box.
const QString kNoPertenece = QStringLiteral("El registro no pertenece a ninguno de los formatos posibles.");

// An identifier between brackets, as the definition tables are written;
// quoted when brackets cannot hold it.
QString identificador(const QString& nombre)
{
    // A "]" inside the name would end a bracketed identifier early, and the rest of the name would
    // be read as SQL.
    if (nombre.contains(u']')) return platform::sql::Database::quoteIdentifier(nombre);
    return u'[' + nombre + u']';
}

// A column the row lacks reads as empty text, so callers cannot tell it from an empty column. The
// loader relies on this: a row without CONTADOR is simply no table heading.
QString textoColumna(const Coleccion& fila, const QString& columna)
{
    const QVariant* valor = fila.find(columna);
    return valor ? valor->toString() : QString();
}

} // namespace

// --- Formats and their definitions -------------------------------------------------

QString clsProcesadorFicheros::strNombreFormato(int16_t p_intFormato) const
{
    // A position without a format gives empty text and no message box, unlike the lookups by name
    // below.
    const FormatoPtr* formato = m_colFormatos.findAt(p_intFormato);
    return formato ? (*formato)->strNombre() : QString();
}

// An unknown format gives 0 after a message box, so a caller that must tell it from a real length
// has to know that the format exists.
int32_t clsProcesadorFicheros::lngLongitudCampo(const QString& p_strFormato, const QString& p_strTabla,
                                                const QString& p_strCampo) const
{
    const FormatoPtr* formato = m_colFormatos.find(p_strFormato);
    if (!formato) {
        util::cajaInformacion(common::runTimeErrorText(rterr::InvalidArgument), QStringLiteral("Longitud Campo"));
        return 0;
    }
    return (*formato)->lngLongitudCampo(p_strTabla, p_strCampo);
}

int32_t clsProcesadorFicheros::lngContadorCampo(const QString& p_strFormato, const QString& p_strCampo) const
{
    const FormatoPtr* formato = m_colFormatos.find(p_strFormato);
    if (!formato) {
        util::cajaInformacion(common::runTimeErrorText(rterr::InvalidArgument), QStringLiteral("Contador Campo"));
        return 0;
    }
    return (*formato)->lngContadorCampo(p_strCampo);
}

// An empty name gets a message of its own before the lookup; it is not treated as "all formats",
// as booInformeFormatos does.
int32_t clsProcesadorFicheros::lngNumFilasTabla(const QString& p_strFormato, const QString& p_strTabla) const
{
    if (p_strFormato.isEmpty()) {
        util::cajaInformacion(QStringLiteral("Nombre de Formato vácio"), QStringLiteral("Número Filas Tabla"));
        return 0;
    }
    const FormatoPtr* formato = m_colFormatos.find(p_strFormato);
    if (!formato) {
        util::cajaInformacion(common::runTimeErrorText(rterr::InvalidArgument), QStringLiteral("Número Filas Tabla "));
        return 0;
    }
    return (*formato)->lngNumFilasTabla(p_strTabla);
}

bool clsProcesadorFicheros::booFormat_Con_Sin_Tabla(Coleccion& p_Datos) const
{
    bool correcto = true;
    try {
        p_Datos.clear();
        // The loop goes on after a format has answered false, so each format gets its turn with
        // p_Datos and the result is true only when all of them agree.
        for (const auto& e : m_colFormatos)
            if (!e.value->booExiste_Si_No_Tabla(p_Datos)) correcto = false;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Formatos"));
        correcto = false;
    }
    return correcto;
}

// --- Plain value forms ---------------------------------------------------------------

QString clsProcesadorFicheros::strCUR_FIC(Currency p_curValor, int16_t p_intDecimal,
                                          const QString& p_strSeparadorDecimales, bool p_booConsigno) const
{
    Q_UNUSED(p_booConsigno);
    try {
        // The exception goes no further than the catch below: the user sees a message box and the
        // caller gets empty text.
        if (p_intDecimal < 0) util::lanzar(rterr::InvalidArgument);
        const bool negativo = p_curValor < Currency();
        // The digits are taken from the absolute value and the sign is added last. With a negative
        // amount such as -0.50 the whole part would be a plain 0 and the minus sign would turn up
        // among the decimals.
        const Currency absoluto = negativo ? -p_curValor : p_curValor;
        const Currency redondeado = absoluto.rounded(p_intDecimal);
        const int64_t raw = redondeado.raw();
        QString texto = QString::number(raw / Currency::kScale);
        // An empty separator stands for the one in the regional settings; of a longer one only the
        // first character is used. It is written even when no decimals are asked for, so the text
        // then ends in the separator.
        const QString separador =
            p_strSeparadorDecimales.isEmpty() ? platform::decimalSeparator() : p_strSeparadorDecimales.left(1);
        texto += separador;
        if (p_intDecimal > 0) {
            // The padding keeps the leading zeros of the fraction: a remainder of 500 becomes
            // "0500", and two decimals of it are "05", where the bare number would give "50". More
            // than four decimals are filled up with zeros, so six give "050000".
            QString decimales = QString::number(raw % Currency::kScale).rightJustified(4, u'0');
            if (p_intDecimal < 4)
                decimales.truncate(p_intDecimal);
            else
                decimales += QString(p_intDecimal - 4, u'0');
            texto += decimales;
        }
        // The sign of what is written, not of what was given: -0.001 with
        // two decimals is 0.00.
        if (negativo && !redondeado.isZero()) texto.prepend(u'-');
        return texto;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("strCUR_FIC"));
        return QString();
    }
}

QString clsProcesadorFicheros::strLNG_FIC(int32_t p_lngValor) const
{
    return QString::number(p_lngValor);
}

// booFTO_ExtraerCampo reads this form back: "S" as true, and "N" as false like any text other than
// "S" or "X".
QString clsProcesadorFicheros::strBOO_FIC_SN(bool p_booValor) const
{
    return p_booValor ? QStringLiteral("S") : QStringLiteral("N");
}

// False is one blank and not empty text, so the value takes one character either way. Once trimmed
// on reading it is empty, which booFTO_ExtraerCampo takes as false.
QString clsProcesadorFicheros::strBOO_FIC_X(bool p_booValor) const
{
    return p_booValor ? QStringLiteral("X") : QStringLiteral(" ");
}

// --- Listings ----------------------------------------------------------------------

bool clsProcesadorFicheros::booGridCampos_Formato(const QString& p_strFormato, Coleccion& p_Lista) const
{
    const FormatoPtr* formato = m_colFormatos.find(p_strFormato);
    if (!formato) {
        util::cajaInformacion(common::runTimeErrorText(rterr::InvalidArgument), QStringLiteral("Grid Campos"));
        return false;
    }
    return (*formato)->booGridCampos(p_Lista);
}

void clsProcesadorFicheros::ResumenFormatos(Coleccion& p_Lista) const
{
    // The list is emptied once, before the loop, and the same list is then handed to each format
    // in collection order.
    p_Lista.clear();
    for (const auto& e : m_colFormatos) e.value->booGridCampos(p_Lista);
}

// For an unknown format p_Datos is left as it came, so a caller that reuses a collection still
// finds the earlier contents in it.
void clsProcesadorFicheros::ObtenerDatosFormato(const QString& p_strFormato, Coleccion& p_Datos) const
{
    const FormatoPtr* formato = m_colFormatos.find(p_strFormato);
    if (!formato) {
        util::cajaInformacion(common::runTimeErrorText(rterr::InvalidArgument),
                              QStringLiteral("Obtener Datos Formato"));
        return;
    }
    (*formato)->ObtenerDatosFormato(p_Datos);
}

bool clsProcesadorFicheros::booInformeFormatos(const QString& p_strFormato, Coleccion& p_Datos) const
{
    try {
        p_Datos.clear();
        // An empty name selects every format. Otherwise both names go through mayusRecortado
        // before they are compared, so the match does not hang on how the caller typed the name. A
        // name that matches nothing is no error: p_Datos stays empty and the result is true.
        const QString nombre = util::mayusRecortado(p_strFormato);
        for (const auto& e : m_colFormatos)
            if (nombre.isEmpty() || util::mayusRecortado(e.value->strNombre()) == nombre) e.value->ObtenerInforme(p_Datos);
        return true;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Obtener informe"));
        return false;
    }
}

bool clsProcesadorFicheros::booFormato_A_Impresora(const QString& p_strFormato) const
{
    try {
        // An empty name prints each format by calling this method again with its name, so each
        // report is a document of its own and one that fails does not stop the rest. Formats
        // without a name are passed over, because a call with an empty name would start this loop
        // again without end.
        if (p_strFormato.isEmpty()) {
            bool correcto = true;
            for (const auto& e : m_colFormatos)
                if (!e.value->strNombre().isEmpty() && !booFormato_A_Impresora(e.value->strNombre())) correcto = false;
            return correcto;
        }
        Coleccion lineas;
        if (!booInformeFormatos(p_strFormato, lineas)) return false;
        return booGenerarImpreso(lineas, true);
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Impresión de Formatos"));
        return false;
    }
}

bool clsProcesadorFicheros::booFormato_A_Fichero(const QString& p_strFormato, const QString& p_strFichero) const
{
    try {
        // With an empty name the reports of all the formats go into this one list and so into one
        // file, whereas the printer gets a document for each format.
        Coleccion lineas;
        if (!booInformeFormatos(p_strFormato, lineas)) return false;
        QStringList texto;
        for (const auto& e : lineas) texto << e.value.toString();
        // A report has empty lines of its own, so it does not go through the
        // record writer.
        return escribirLineas(p_strFichero, texto, false, QStringLiteral("Fichero de Formatos"));
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Fichero de Formatos"));
        return false;
    }
}

// --- Editing -------------------------------------------------------------------------

void clsProcesadorFicheros::InsertarCampoVacio(const QString& p_strFormato, const QString& p_strCampo)
{
    FormatoPtr* formato = m_colFormatos.find(p_strFormato);
    if (!formato) {
        util::cajaInformacion(common::runTimeErrorText(rterr::InvalidArgument), QStringLiteral("Insertar Campo Vacio"));
        util::cajaSimple("No se encuentra el formato '" + p_strFormato + "'");
        return;
    }
    (*formato)->AgregarCampoVacio(p_strCampo);
}

// An empty name is refused without a word, while one that is empty only after being stored brings
// up a message box. The loader skips a record type when this returns false.
bool clsProcesadorFicheros::booAgregarFormato(const QString& p_strFormato)
{
    if (p_strFormato.isEmpty()) return false;
    auto formato = std::make_shared<ClsFormato>();
    // The name is read back after being set, and both the check and the key use that reading. Key
    // and stored name therefore agree even where the setter changes what it was given.
    formato->strNombre(p_strFormato);
    if (formato->strNombre().isEmpty()) {
        // A name of blanks cannot be a key.
        util::cajaInformacion(common::runTimeErrorText(rterr::InvalidArgument), QStringLiteral("Error del Formato"));
        return false;
    }
    // A key already in use leaves the collection as it was; the new object is then dropped with
    // its last pointer.
    if (!m_colFormatos.add(formato, formato->strNombre())) {
        util::cajaInformacion(QStringLiteral("Ya hay un formato con el mismo código"), QStringLiteral("Error del Formato"));
        return false;
    }
    return true;
}

bool clsProcesadorFicheros::booBorrarFormato(const QString& p_strFormato)
{
    if (!m_colFormatos.remove(p_strFormato)) {
        util::cajaInformacion("No existe " + p_strFormato + "' en la Colección de Formatos",
                              QStringLiteral("Error del Formato"));
        return false;
    }
    return true;
}

bool clsProcesadorFicheros::booModificarFormato(const QString& p_strViejo, const QString& p_strNuevo)
{
    const FormatoPtr* encontrado = m_colFormatos.find(p_strViejo);
    if (!encontrado) {
        util::cajaInformacion(common::runTimeErrorText(rterr::InvalidArgument), QStringLiteral("Modificar Formato"));
        return false;
    }
    // A copy of the shared pointer, since the found one points into the collection, which is about
    // to change. It also keeps the format alive once its old entry has been removed.
    const FormatoPtr formato = *encontrado;
    const QString clave = util::mayusRecortado(p_strNuevo);
    // The format goes in under the new key just before its old entry, which is removed afterwards.
    // That keeps its place in the order objFormato follows, and a refused key leaves everything as
    // it was. The old entry is still there at this point, so renaming a format to the key it
    // already has is refused as a duplicate.
    if (clave.isEmpty() || !m_colFormatos.addBefore(formato, clave, p_strViejo)) {
        util::cajaInformacion(common::runTimeErrorText(clave.isEmpty() ? rterr::InvalidArgument : rterr::DuplicateKey),
                              QStringLiteral("Modificar Formato"));
        util::cajaInformacion("El Formato " + p_strNuevo + " definido existe", QStringLiteral("Error del Formato"));
        return false;
    }
    m_colFormatos.remove(p_strViejo);
    // The object's own name changes only after the collection has taken the new key, so a refused
    // rename leaves both untouched.
    formato->strNombre(p_strNuevo);
    return true;
}

void clsProcesadorFicheros::ColeccionFormato(Coleccion& p_Datos) const
{
    try {
        p_Datos.clear();
        for (const auto& e : m_colFormatos) p_Datos.add(e.value->strNombre());
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Formatos"));
    }
}

// --- Loading -------------------------------------------------------------------------

bool clsProcesadorFicheros::booFormatos_Cargar(platform::sql::Database& p_Dtb, const QString& p_strTablaBD)
{
    bool correcto = true;
    // The formats held so far go before anything is read. A load that fails therefore does not
    // bring them back: it leaves the collection empty, or with the formats read up to then, and
    // returns false.
    m_colFormatos.clear();
    try {
        // Only a table that the database has goes into a statement.
        const QString tabla = p_Dtb.isOpen() ? p_Dtb.tableName(p_strTablaBD) : QString();
        // When the database has no such table the name given is used here, but only for the text
        // shown to the user; the statement is then not run.
        const QString idTabla = identificador(tabla.isEmpty() ? p_strTablaBD : tabla);
        // The order of this query becomes the order of the collection, and with it the order in
        // which objFormato tries the formats on a record.
        const QString sqlTipos = "SELECT DISTINCT [TIPO_REG] FROM " + idTabla + " ORDER BY [TIPO_REG]";
        ColeccionPtr tipos;
        if (tabla.isEmpty())
            util::cajaInformacion("no such table: " + p_strTablaBD, QStringLiteral("Consulta Base Datos"));
        else
            tipos = BFG_BAS::colConsultaDAO(p_Dtb, sqlTipos, 0, QString(), false, false, false);
        // Reached with a null list both when the table does not exist and when the query fails, so
        // one message with the statement serves both cases.
        if (!tipos) {
            util::cajaInformacionSinTitulo("Error al recuperar los formatos de la tabla '" + p_strTablaBD + "'." + kCrLf +
                                           sqlTipos);
            return false;
        }
        // The order by ORDEN carries meaning: the rows of a table's fields are recognised only by
        // coming right after the row that opens the table.
        const QString sqlCampos = "SELECT * FROM " + idTabla + "  WHERE [TIPO_REG]=? ORDER BY [ORDEN]";
        for (const auto& e : *tipos) {
            const ColeccionPtr filaTipo = util::coleccionDe(e.value);
            if (!filaTipo) continue;
            const QString tipo = textoColumna(*filaTipo, QStringLiteral("TIPO_REG"));
            // A type that is empty or already in the collection is passed over and the load goes
            // on; this alone does not make the result false.
            if (!booAgregarFormato(tipo)) continue;
            // Positions count from 1, so the count is the position of the format just added.
            const FormatoPtr formato = m_colFormatos[m_colFormatos.count()];
            // The record type goes in as a bound value.
            const ColeccionPtr filas =
                BFG_BAS::colConsultaDAO(p_Dtb, sqlCampos, 0, QString(), false, false, false, QVariantList{tipo});
            if (!filas) {
                util::cajaInformacionSinTitulo("Error al recuperar los campos del formato '" + tipo + "'." + kCrLf +
                                               sqlCampos);
                // The format stays in the collection without fields and the remaining types are
                // still read, but the load as a whole counts as failed.
                correcto = false;
                continue;
            }
            // These two say which table the rows belong to. A row with TAB in CONTADOR opens one,
            // and the next rows go into it until restantes comes back as 0 or less. If a TAB row
            // is followed by rows that give 1 and then 0, those two are the table's fields and the
            // row after them is a plain field of the format.
            QString tablaEnCurso;
            bool enCurso = false;
            for (const auto& f : *filas) {
                const ColeccionPtr fila = util::coleccionDe(f.value);
                if (!fila) continue;
                if (util::mayusRecortado(textoColumna(*fila, QStringLiteral("CONTADOR"))) == QLatin1String("TAB")) {
                    auto nueva = std::make_shared<clsTabla>();
                    nueva->AsignarPropiedades(*fila);
                    formato->AgregarTabla(nueva);
                    tablaEnCurso = nueva->strNombre();
                    // Fields are added to a table by its name, so one without a name is not opened
                    // and the rows after it are added to the format itself.
                    enCurso = !tablaEnCurso.isEmpty();
                } else if (!enCurso) {
                    formato->booAgregarCampo(*fila, tipo, p_strTablaBD, false);
                } else {
                    // Starts at 0 for each row, so a call that does not set it closes the table
                    // instead of leaving it open on an old count.
                    int16_t restantes = 0;
                    formato->AgregarCampoTabla(tablaEnCurso, *fila, tipo, p_strTablaBD, restantes);
                    if (restantes <= 0) enCurso = false;
                }
            }
            // The rows ran out while the table still expected fields, so its definition is
            // incomplete. The user is told which table it was and the load fails, though the other
            // formats are still read.
            if (enCurso) {
                util::cajaInformacionSinTitulo("No se cargó correctamente la tabla '" + tablaEnCurso +
                                               "' del formato '" + tipo + "'.");
                correcto = false;
            }
        }
        // Done only when everything has loaded, because it needs each format with all its fields
        // in place. The first format that refuses ends the pass, and those after it are not
        // prepared.
        if (correcto) {
            for (const auto& e : m_colFormatos) {
                if (!e.value->booAgregar_LngIni_Campos()) {
                    correcto = false;
                    break;
                }
            }
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Carga Formatos"));
        correcto = false;
    }
    return correcto;
}

// --- Choosing a format -------------------------------------------------------------------

FormatoPtr clsProcesadorFicheros::objFormato(const QString& p_strRegistro) const
{
    try {
        // The first format that recognises the record wins, so where two would accept it the order
        // of the collection decides.
        for (const auto& e : m_colFormatos)
            if (e.value->booIdentificarRegistro(p_strRegistro)) return e.value;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("objFormato"));
    }
    // Null means that no format recognised the record or that the search failed; only the second
    // has shown a message box.
    return FormatoPtr();
}

QString clsProcesadorFicheros::strFormato(const QString& p_strReg) const
{
    const FormatoPtr formato = objFormato(p_strReg);
    return formato ? formato->strNombre() : QString();
}

// The one place where the methods below choose between identifying the record and using a named
// format. A record that no format recognises gives null in silence, while an unknown name is
// reported under the caller's title, so callers only have to test for null.
FormatoPtr clsProcesadorFicheros::elegirFormato(const QString& nombre, bool identificar, const QString& registro,
                                                const QString& titulo) const
{
    if (identificar) return objFormato(registro);
    const FormatoPtr* formato = m_colFormatos.find(nombre);
    if (!formato) {
        util::cajaInformacion(common::runTimeErrorText(rterr::InvalidArgument), titulo);
        return FormatoPtr();
    }
    return *formato;
}

// --- Separated records and data files -------------------------------------------------------

bool clsProcesadorFicheros::booFSP_COL(const QString& p_strRegistro, Coleccion& p_Datos,
                                       const QString& p_strSeparador, int16_t p_intCampos) const
{
    try {
        p_Datos.clear();
        // A longer record is refused as a whole; p_Datos has already been emptied by then.
        if (p_strRegistro.size() > 32767) util::lanzar(rterr::Overflow);
        // Only a separator of exactly one character splits the record. With an empty or longer one
        // the whole text becomes a single value.
        const bool separa = p_strSeparador.size() == 1;
        QString actual;
        for (QChar c : p_strRegistro) {
            // Tabs and line ends are dropped wherever they stand and before the separator is
            // tested, so none of them can act as a separator.
            if (c == u'\t' || c == u'\n' || c == u'\r') continue;
            if (separa && c == p_strSeparador[0]) {
                p_Datos.add(util::recortar(actual));
                actual.clear();
            } else {
                actual += c;
            }
        }
        // What follows the last separator counts only if it is not empty: with ";" the text "a;b;"
        // gives two values, while "a;;b" gives three with an empty one in the middle. The list is
        // then filled with empty values up to p_intCampos, so "a;b;" with 4 ends with four; values
        // beyond that number are kept.
        if (!actual.isEmpty()) p_Datos.add(util::recortar(actual));
        while (p_intCampos > 0 && p_Datos.count() < p_intCampos) p_Datos.add(QString());
        return true;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("FSP_COL"));
        return false;
    }
}

bool clsProcesadorFicheros::booDescomponerRegistro(const QString& p_strRegistro, Coleccion& p_Datos,
                                                   const QString& p_strSeparador, int16_t p_intCampos) const
{
    try {
        return booFSP_COL(p_strRegistro, p_Datos, p_strSeparador, p_intCampos);
    } catch (...) {
        return false;
    }
}

// Goes by the fields of the format that recognises the record, not by a separator as
// booDescomponerRegistro does.
bool clsProcesadorFicheros::booDescomponerRegistroDatos(const QString& p_strRegistro, Coleccion& p_Datos) const
{
    try {
        return booFTO_COL(p_strRegistro, p_Datos);
    } catch (...) {
        return false;
    }
}

void clsProcesadorFicheros::TratarFicheroDatos(const QString& p_strFichero, Coleccion& p_Contenedor) const
{
    try {
        p_Contenedor.clear();
        QString texto;
        if (!platform::readTextFile(p_strFichero, texto)) {
            // A file that exists but could not be read is reported differently from one that is
            // not there. In both cases the container stays empty.
            util::cajaInformacion(common::runTimeErrorText(QFileInfo::exists(p_strFichero) ? rterr::PathFileAccessError
                                                                                            : rterr::FileNotFound),
                                  QStringLiteral("Tratamiento Datos"));
            return;
        }
        // Passed to booComprobarSecuencia with each record and kept outside the loop, so the check
        // of one line can depend on those before it.
        QString estado = QStringLiteral(" ");
        bool detenido = false;
        for (const QString& linea : platform::splitLines(texto)) {
            // Once a line could not be taken apart all the later ones are skipped; the records
            // gathered before it stay in the container. Blank lines are passed over without
            // stopping anything.
            if (detenido || util::recortar(linea).isEmpty()) continue;
            ColeccionPtr lista = common::newColeccion();
            if (!booDescomponerRegistroDatos(linea, *lista)) {
                detenido = true;
                continue;
            }
            // Must come before the next line, which reads the first value; positions count from 1.
            if (lista->isEmpty()) continue;
            const QVariant& primero = (*lista)[1];
            // The first value is taken as the record type. If it is itself a collection it has no
            // text to serve as a type, and the type is left empty.
            const QString tipo = util::coleccionDe(primero) ? QString() : primero.toString();
            // A record refused by the sequence check is left out, but the reading goes on with the
            // next line.
            if (!ModFunction::booComprobarSecuencia(tipo, estado)) continue;
            p_Contenedor.add(util::lineaGuiones());
            p_Contenedor.add("    Formato: " + tipo);
            p_Contenedor.add(util::lineaGuiones());
            // Each accepted record adds four entries: a rule, the heading, another rule and then
            // the list of values itself as a nested collection. Code that walks the container has
            // to expect both texts and collections.
            p_Contenedor.add(QVariant::fromValue(lista));
        }
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("Tratamiento Datos"));
    }
}

// --- Taking records apart ---------------------------------------------------------------------

bool clsProcesadorFicheros::booFTO_COL(const QString& p_strRegistro, Coleccion& p_Datos) const
{
    try {
        p_Datos.clear();
        const FormatoPtr formato = objFormato(p_strRegistro);
        // A record of no known format gives false and an empty p_Datos without a message box, so
        // the caller has to report it.
        if (!formato) return false;
        return formato->booObtenerValorCampoTabla(p_strRegistro, p_Datos);
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("FTO_COL"));
        return false;
    }
}

bool clsProcesadorFicheros::booFTO_CamposValoresCOL(const QString& p_strRegistro, Coleccion& p_Datos,
                                                    const QString& p_strFormato) const
{
    try {
        const FormatoPtr formato = elegirFormato(p_strFormato, p_strFormato.isEmpty(), p_strRegistro,
                                                 QStringLiteral("FTO_Campos ValoresCOL"));
        if (!formato) return false;
        return formato->booFTO_CamposValoresCOL(p_strRegistro, p_Datos);
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("FTO_Campos ValoresCOL"));
        return false;
    }
}

bool clsProcesadorFicheros::booLstbox_Maestro_For(const QString& p_strFor, Coleccion& p_Maestro,
                                                  Coleccion& p_colList) const
{
    const FormatoPtr* formato = m_colFormatos.find(p_strFor);
    if (!formato) {
        util::cajaInformacion(common::runTimeErrorText(rterr::InvalidArgument), QStringLiteral("Listbox_MAO"));
        return false;
    }
    return (*formato)->booLstbox_Maestro_For(p_Maestro, p_colList);
}

bool clsProcesadorFicheros::booFTO_MAO(const QString& p_strRegistro, Coleccion& p_Datos, QString& p_strFormato) const
{
    try {
        // p_strFormato works both ways: a name selects the format, while an empty or blank one has
        // the record identified and the name found written back. A caller that reuses the variable
        // for the next record thus fixes the format for it, unless it is emptied first.
        const bool identificar = util::recortar(p_strFormato).isEmpty();
        const FormatoPtr formato = elegirFormato(p_strFormato, identificar, p_strRegistro, QStringLiteral("FTO_MAO"));
        // The master of the previous record of the format is written over
        // where that gives what emptying and filling it would.
        const bool rellenado = formato && formato->booRellenar_Maestro(p_strRegistro, p_Datos, true);
        // Emptied only when the old contents were not refilled, which includes the case of no
        // format; a failed call therefore does not leave the previous record's master behind.
        if (!rellenado) p_Datos.clear();
        if (!formato) return false;
        if (identificar) p_strFormato = formato->strNombre();
        return rellenado || formato->booCargar_Maestro(p_strRegistro, p_Datos, QStringLiteral("MAO"));
    } catch (...) {
        // An exception may come when the master is half written over, so it is emptied rather than
        // left with a mixture of two records.
        p_Datos.clear();
        util::cajaError(std::current_exception(), QStringLiteral("FTO_MAO"));
        return false;
    }
}

bool clsProcesadorFicheros::booFTO_MAC(const QString& p_strRegistro, Coleccion& p_Datos, QString& p_strFormato) const
{
    try {
        // Only a truly empty name asks for identification here; one made of blanks is looked up
        // like any other name, unlike in booFTO_MAO.
        const bool identificar = p_strFormato.isEmpty();
        const FormatoPtr formato = elegirFormato(p_strFormato, identificar, p_strRegistro, QStringLiteral("FTO_MAC"));
        const bool rellenado = formato && formato->booRellenar_Maestro(p_strRegistro, p_Datos, false);
        if (!rellenado) p_Datos.clear();
        if (!formato) return false;
        if (identificar) p_strFormato = formato->strNombre();
        return rellenado || formato->booCargar_Maestro(p_strRegistro, p_Datos, QStringLiteral("MAC"));
    } catch (...) {
        p_Datos.clear();
        util::cajaError(std::current_exception(), QStringLiteral("FTO_MAC"));
        return false;
    }
}

bool clsProcesadorFicheros::booFTO_MAP(const QString& p_strRegistro, Coleccion& p_Datos) const
{
    try {
        // Here the collection is always emptied and filled afresh, and the format always comes
        // from the record itself, as there is no name to give.
        p_Datos.clear();
        const FormatoPtr formato = objFormato(p_strRegistro);
        if (!formato) return false;
        return formato->booCargar_Maestro(p_strRegistro, p_Datos, QStringLiteral("MAP"));
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("FTO_MAO"));
        return false;
    }
}

// --- Fields by name --------------------------------------------------------------------------

QString clsProcesadorFicheros::strFTO_ExtraerCampo(const QString& p_strRegistro, const QString& p_strNombre,
                                                   const QString& p_strTabla, int16_t p_intNumFila,
                                                   const QString& p_strFormato) const
{
    try {
        // Empty text may mean an empty field, a record without a format or a failure. Callers that
        // must tell these apart need one of the numeric readings with p_booCorrecto.
        const FormatoPtr formato = elegirFormato(p_strFormato, p_strFormato.isEmpty(), p_strRegistro,
                                                 QStringLiteral("FTO_ExtraerCampo"));
        if (!formato) return QString();
        return formato->strExtraerCampo(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila);
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("FTO_ExtraerCampo"));
        return QString();
    }
}

// Common first step of the typed readings below: it identifies the format, takes the field's text
// and trims it. Without a format texto is left as the caller had it, so callers pass one that is
// empty.
bool clsProcesadorFicheros::extraerTexto(const QString& registro, const QString& nombre, const QString& tabla,
                                         int16_t fila, QString& texto) const
{
    const FormatoPtr formato = objFormato(registro);
    if (!formato) return false;
    // Starts as true because the format gets its address to report a failed extraction. texto is
    // assigned even then, so the result has to be looked at before the text is used.
    bool correcto = true;
    texto = util::recortar(formato->strExtraerCampo(registro, nombre, tabla, fila, &correcto));
    return correcto;
}

bool clsProcesadorFicheros::booFTO_AsignarValor(QString& p_strRegistro, const QString& p_strValor,
                                                const QString& p_strNombreCampo, const QString& p_strTabla,
                                                int16_t p_intNumFila, const QString& p_strFormato,
                                                bool p_booMostrarMensajeError, QString& p_strMensajeError) const
{
    // Emptied first so that the message of an earlier call is not taken for this one's. A record
    // that no format recognises returns false with the message still empty.
    p_strMensajeError.clear();
    try {
        const FormatoPtr formato = elegirFormato(p_strFormato, p_strFormato.isEmpty(), p_strRegistro,
                                                 QStringLiteral("FTO_AsignarValor"));
        if (!formato) return false;
        return formato->BooAsignarValor(p_strRegistro, p_strValor, p_strNombreCampo, p_strTabla, p_intNumFila,
                                        p_booMostrarMensajeError, p_strMensajeError);
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("FTO_AsignarValor"));
        return false;
    }
}

// p_booCorrecto may be null, and it is only ever set to false, never to true. The caller must set
// it to true before the call; one flag can then gather the result of several readings.
int32_t clsProcesadorFicheros::lngFTO_ExtraerCampo(const QString& p_strRegistro, const QString& p_strNombre,
                                                   const QString& p_strTabla, int16_t p_intNumFila,
                                                   bool* p_booCorrecto) const
{
    QString texto;
    if (!extraerTexto(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila, texto)) {
        if (p_booCorrecto) *p_booCorrecto = false;
        return 0;
    }
    // An empty field is a valid 0 and leaves the flag alone; only text that cannot be read as a
    // number counts as a failure.
    if (texto.isEmpty()) return 0;
    try {
        return util::leerEnteroFichero(texto);
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("FTO_ExtraerCampo"));
        if (p_booCorrecto) *p_booCorrecto = false;
        return 0;
    }
}

bool clsProcesadorFicheros::booFTO_ExtraerCampo(const QString& p_strRegistro, const QString& p_strNombre,
                                                const QString& p_strTabla, int16_t p_intNumFila) const
{
    QString texto;
    // The result is not looked at: a record without a format leaves texto empty, which reads as
    // false. This method gives the caller no way to tell that from a field that holds false.
    extraerTexto(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila, texto);
    texto = texto.toUpper();
    return texto == QLatin1String("S") || texto == QLatin1String("X");
}

// With p_booImporte the field is taken as hundredths without a decimal point, so "12345" gives
// 123.45; without it the same text gives 12345. An empty field is zero and no failure. As in
// lngFTO_ExtraerCampo, the flag is only ever set to false.
Currency clsProcesadorFicheros::curFTO_ExtraerCampo(const QString& p_strRegistro, const QString& p_strNombre,
                                                    const QString& p_strTabla, int16_t p_intNumFila,
                                                    bool p_booImporte, bool* p_booCorrecto) const
{
    QString texto;
    if (!extraerTexto(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila, texto)) {
        if (p_booCorrecto) *p_booCorrecto = false;
        return Currency();
    }
    if (texto.isEmpty()) return Currency();
    try {
        Currency importe = util::leerImporteFichero(texto);
        // Hundredths, exactly: no double on the way.
        if (p_booImporte && !importe.isZero()) importe = importe / int64_t(100);
        return importe;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("FTO_ExtraerCampo"));
        if (p_booCorrecto) *p_booCorrecto = false;
        return Currency();
    }
}

// For fields that carry their own decimal point: "123.45" is 123.45 and nothing is divided. The
// flag and empty fields are treated as in curFTO_ExtraerCampo.
Currency clsProcesadorFicheros::curFTO_ExtraerCampoDecimal(const QString& p_strRegistro, const QString& p_strNombre,
                                                           const QString& p_strTabla, int16_t p_intNumFila,
                                                           bool* p_booCorrecto) const
{
    QString texto;
    if (!extraerTexto(p_strRegistro, p_strNombre, p_strTabla, p_intNumFila, texto)) {
        if (p_booCorrecto) *p_booCorrecto = false;
        return Currency();
    }
    if (texto.isEmpty()) return Currency();
    try {
        // The file form's "." is the decimal point whatever the regional
        // settings; any number of decimals is read as it stands.
        return util::leerImporteFichero(texto);
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("FTO_ExtraerCampo"));
        if (p_booCorrecto) *p_booCorrecto = false;
        return Currency();
    }
}

// --- Identification and verification -----------------------------------------------------------

bool clsProcesadorFicheros::booFTO_Validar_Extendida(const QString& p_strRegistro, Coleccion& p_Errores,
                                                     QString& p_strFormato, bool p_booValidarNum) const
{
    try {
        // Output only: whatever name the caller passes is discarded and the record is always
        // identified. It stays empty when no format recognises the record, which tells that case
        // from a record whose fields failed the check.
        p_strFormato.clear();
        const FormatoPtr formato = objFormato(p_strRegistro);
        if (!formato) {
            p_Errores.add(kNoPertenece);
            return false;
        }
        p_strFormato = formato->strNombre();
        // Findings are added to p_Errores, which is not emptied here, so one list can gather those
        // of several records. The null report means that nothing is collected for a correction;
        // only strCorregir passes one.
        return formato->booVerificarRegistro(p_strRegistro, p_Errores, nullptr, p_booValidarNum);
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("FTO_Validar"));
        return false;
    }
}

bool clsProcesadorFicheros::booFTO_Validar(const QString& p_strRegistro, Coleccion& p_Errores,
                                           bool p_booValidarNum) const
{
    QString formato;
    return booFTO_Validar_Extendida(p_strRegistro, p_Errores, formato, p_booValidarNum);
}

bool clsProcesadorFicheros::booVerificarRegistro(const QString& p_strRegistro, Coleccion& p_Errores,
                                                 bool p_booValidarNum) const
{
    return booFTO_Validar(p_strRegistro, p_Errores, p_booValidarNum);
}

bool clsProcesadorFicheros::booVerificarRegistro_Extendida(const QString& p_strRegistro, Coleccion& p_Errores,
                                                           QString& p_strFormato) const
{
    // Without a name this identifies the record and writes the name back. With one, the record is
    // checked against that format even if another would recognise it, and an unknown name brings
    // up a message box but adds nothing to p_Errores.
    if (p_strFormato.isEmpty()) return booFTO_Validar_Extendida(p_strRegistro, p_Errores, p_strFormato, true);
    const FormatoPtr* formato = m_colFormatos.find(p_strFormato);
    if (!formato) {
        util::cajaInformacion(common::runTimeErrorText(rterr::InvalidArgument),
                              "booVerificarRegistro_Extendida: '" + p_strFormato + "'");
        return false;
    }
    return (*formato)->booVerificarRegistro(p_strRegistro, p_Errores, nullptr, true);
}

bool clsProcesadorFicheros::booFTO_VerificarRegistro(const QString& p_strRegistro, Coleccion& p_Errores,
                                                     const QString& p_strFormato) const
{
    const FormatoPtr* formato = m_colFormatos.find(p_strFormato);
    if (!formato) {
        util::cajaInformacion(common::runTimeErrorText(rterr::InvalidArgument), QStringLiteral("FTO_VerificarRegistro"));
        p_Errores.add(kNoPertenece);
        return false;
    }
    if ((*formato)->booVerificarRegistro(p_strRegistro, p_Errores, nullptr, true)) return true;
    // Comes after the format's own findings, so a failed record's list always ends with this text.
    // An unknown format adds the same text, which lets a caller judge by the list alone.
    p_Errores.add(kNoPertenece);
    return false;
}

// For callers who want only the corrected text: the findings and both flags are dropped, so an
// empty result is the one sign of failure left to them.
QString clsProcesadorFicheros::strCorregirErroresFormato(const QString& p_strRegistro, const QString& p_strFormato,
                                                         Coleccion& p_colModificaciones) const
{
    Coleccion hallazgos;
    bool correcto = false, corregido = false;
    return strCorregir(p_strRegistro, p_strFormato, p_colModificaciones, hallazgos, correcto, corregido);
}

QString clsProcesadorFicheros::strCorregir(const QString& p_strRegistro, const QString& p_strFormato,
                                           Coleccion& p_colModificaciones, Coleccion& p_Errores, bool& p_booCorrecto,
                                           bool& p_booCorregido) const
{
    p_booCorregido = false;
    try {
        const FormatoPtr formato = m_colFormatos.item(p_strFormato);
        clsInformeErrores informe;
        informe.Inicializar(formato->strNombre(), p_strRegistro);
        // One pass does both jobs: it adds the findings to p_Errores and fills the report with the
        // corrections. p_booCorrecto therefore speaks of the record as it came, not of the
        // corrected text.
        p_booCorrecto = formato->booVerificarRegistro(p_strRegistro, p_Errores, &informe, true);
        // Only a report with at least one correction replaces the record; otherwise the original
        // text goes back and p_colModificaciones is not touched.
        if (informe.lngCorregidos() > 0) {
            informe.InformeModificaciones(p_colModificaciones);
            p_booCorregido = true;
            return informe.strRegistroCorregido;
        }
        return p_strRegistro;
    } catch (...) {
        util::cajaError(std::current_exception(), QStringLiteral("strCorregirErroresFormato"));
        // A failure counts as corrected but with empty text. booCorregirYVerificar then does not
        // take the findings and p_booCorrecto as a verdict, and checks the record again.
        p_booCorregido = true;
        return QString();
    }
}

bool clsProcesadorFicheros::booCorregirYVerificar(QString& p_strRegistro, const QString& p_strFormato,
                                                  Coleccion& p_colModificaciones, Coleccion& p_Errores) const
{
    // Kept apart from p_Errores because these findings describe the record before the correction.
    // Passed on as they are, they would list defects that the corrected record no longer has.
    Coleccion hallazgos;
    bool correcto = false, corregido = false;
    const QString corregida =
        strCorregir(p_strRegistro, p_strFormato, p_colModificaciones, hallazgos, correcto, corregido);
    // Nothing was changed, so the check already made still holds and its findings are moved to the
    // caller without a second pass.
    if (!corregido) {
        for (auto& h : hallazgos) p_Errores.add(std::move(h.value));
        return correcto;
    }
    // Empty text means that the correction failed; the caller's record then stays as it was and is
    // the one checked below.
    if (!corregida.isEmpty()) p_strRegistro = corregida;
    // The check takes the name by reference and may write to it, so it gets a copy.
    QString formato = p_strFormato;
    return booVerificarRegistro_Extendida(p_strRegistro, p_Errores, formato);
}

// --- Record builds ---------------------------------------------------------------------------------

QString clsProcesadorFicheros::construirRegistro(const QString& tipo, const Coleccion& datos, Codigo codigo,
                                                 const QString& tituloError) const
{
    try {
        const QString nombre = util::mayusRecortado(tipo);
        // Only VAC is built without data. For the other codes an empty collection points to a
        // mistake in the caller, so it is reported and no record is built.
        if (codigo != Codigo::VAC && datos.isEmpty()) {
            util::cajaInformacion("Intenta generar un registro del tipo '" + nombre + "' sin datos.",
                                  QStringLiteral("Generar Registro"));
            return QString();
        }
        const FormatoPtr* formato = m_colFormatos.find(nombre);
        if (!formato) {
            util::cajaInformacion(common::runTimeErrorText(rterr::InvalidArgument), tituloError);
            util::cajaInformacion("No se encuentra el formato '" + nombre + "'.", QStringLiteral("Generar registro"));
            return QString();
        }
        // Indexed by the numeric value of Codigo, so the texts must stay in the order of its
        // values; a new value needs its text at the same position.
        static const QString codigos[] = {QStringLiteral("MAO"), QStringLiteral("MAC"), QStringLiteral("COL"),
                                          QStringLiteral("VAC")};
        bool correcto = true;
        const QString registro = (*formato)->strConstruirRegistro(datos, codigos[int(codigo)], &correcto);
        // Empty text is the sign of failure for all the builds. A record of the wrong length would
        // shift whatever is read after it by position, so it is dropped here. booCOL_FTX later
        // refuses a list that holds an empty record, so a failed build does not reach a file
        // unnoticed.
        if (registro.size() != (*formato)->lnglongitud()) return QString();
        // A value that was missing or refused has already told the user;
        // the record must not stand for the data it lacks.
        if (!correcto) return QString();
        return registro;
    } catch (...) {
        util::cajaError(std::current_exception(), tituloError);
        return QString();
    }
}

QString clsProcesadorFicheros::strMAO_FTO(const QString& p_strTipo, const Coleccion& p_Datos) const
{
    return construirRegistro(p_strTipo, p_Datos, Codigo::MAO, QStringLiteral("MAC_FTO"));
}

QString clsProcesadorFicheros::strMAC_FTO(const QString& p_strTipo, const Coleccion& p_Datos) const
{
    return construirRegistro(p_strTipo, p_Datos, Codigo::MAC, QStringLiteral("MAC_FTO"));
}

QString clsProcesadorFicheros::strCOL_FTO(const QString& p_strTipo, const Coleccion& p_Datos) const
{
    return construirRegistro(p_strTipo, p_Datos, Codigo::COL, QStringLiteral("strCOL_FTO"));
}

// Passes an empty collection, which construirRegistro accepts for this code alone.
QString clsProcesadorFicheros::strMAVAC_FTO(const QString& p_strTipo) const
{
    const Coleccion vacio;
    return construirRegistro(p_strTipo, vacio, Codigo::VAC, QStringLiteral("MAC_FTO"));
}

QString clsProcesadorFicheros::strGenerarRegistro(const QString& p_strRegistro, const Coleccion& p_Datos) const
{
    return strMAC_FTO(p_strRegistro, p_Datos);
}

QString clsProcesadorFicheros::strGenerarRegistroValDefecto(const QString& p_strTipo) const
{
    return strMAVAC_FTO(p_strTipo);
}

// --- Record lists out ----------------------------------------------------------------------------------

QString clsProcesadorFicheros::strCampoEnPosicion(const QString& registro, qsizetype posicion) const
{
    const FormatoPtr formato = objFormato(registro);
    if (formato) {
        // Walks the fields in order, adding up their lengths; posicion counts from 0. With fields
        // of 3 and 5 characters the second covers 3 to 7, so position 4 falls in it. An entry
        // without an object counts as length 0 and cannot match.
        qsizetype inicio = 0;
        for (const auto& e : formato->colCampos()) {
            const qsizetype fin = inicio + (e.value ? e.value->lngLongitudItem() : 0);
            if (posicion >= inicio && posicion < fin)
                return platform::textIn(QStringLiteral("el campo '%1' del registro"), QStringLiteral("erregistroaren '%1' eremua"))
                    .arg(e.key);
            inicio = fin;
        }
    }
    // Reached when no format recognises the text, as with a line of a report, or when the position
    // lies beyond the last field. The reader is shown positions that count from 1.
    return platform::textIn(QStringLiteral("la posición %1 del registro"), QStringLiteral("erregistroaren %1. posizioa"))
        .arg(posicion + 1);
}

QString clsProcesadorFicheros::strRechazoPagina(const QString& p_strRegistro) const
{
    // Empty text is the good answer here: the file's page can hold the whole record. Otherwise the
    // result is the message to show.
    if (platform::representable(p_strRegistro)) return QString();
    // Looks for the first character that is refused on its own. The search has no test for the
    // end, so it relies on a text refused as a whole having such a character.
    qsizetype posicion = 0;
    while (platform::representable(p_strRegistro.mid(posicion, 1))) ++posicion;
    return platform::unrepresentableMessage(strCampoEnPosicion(p_strRegistro, posicion), p_strRegistro.mid(posicion));
}

bool clsProcesadorFicheros::escribirLineas(const QString& fichero, const QStringList& lineas, bool sinSaltoFinal,
                                           const QString& titulo) const
{
    // A character the file's page cannot hold would go out as "?": the file
    // is refused, naming the record's field and the character.
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        // All the lines are checked before the file is opened, so a refusal leaves an existing
        // file as it was. The message adds the line's number, counted from 1, after the field or
        // position.
        if (platform::representable(lineas[i])) continue;
        qsizetype posicion = 0;
        while (platform::representable(lineas[i].mid(posicion, 1))) ++posicion;
        const QString rechazo = platform::unrepresentableMessage(
            strCampoEnPosicion(lineas[i], posicion) + " " + QString::number(i + 1), lineas[i].mid(posicion));
        util::cajaInformacion(rechazo, titulo);
        return false;
    }
    QByteArray bytes;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        bytes += platform::encode(lineas[i]);
        // Each line ends in CR LF except, when asked for, the last: "A" and "B" then give "A", CR
        // LF, "B". An empty list writes an empty file.
        if (!(sinSaltoFinal && i == lineas.size() - 1)) bytes += "\r\n";
    }
    platform::ReplacingFile salida(fichero);
    if (!salida.open(QIODevice::WriteOnly)) {
        // Tells a folder that does not exist from a file that cannot be opened, so the user knows
        // which of the two to look at.
        const bool carpeta = QFileInfo(fichero).absoluteDir().exists();
        util::cajaInformacion(common::runTimeErrorText(carpeta ? rterr::PathFileAccessError : rterr::PathNotFound),
                              titulo);
        return false;
    }
    // The order matters: commit is called only when all the bytes were taken, so a short write is
    // never committed.
    if (salida.write(bytes) != bytes.size() || !salida.commit()) {
        util::cajaInformacion(common::runTimeErrorText(rterr::DeviceIoError), titulo);
        return false;
    }
    return true;
}

bool clsProcesadorFicheros::booCOL_FTX(const QString& p_strFichero, const Coleccion& p_Datos,
                                       bool p_booSinSaltoL) const
{
    const QString titulo = QStringLiteral("COL_FXT");
    QStringList lineas;
    lineas.reserve(p_Datos.count());
    // Counts from 1, only to name the record in the message below.
    int posicion = 0;
    for (const auto& e : p_Datos) {
        ++posicion;
        QString linea;
        try {
            // All the records are turned into text before anything is written, so one that cannot
            // be converted ends the call with the file untouched.
            linea = util::textoDeValor(e.value);
        } catch (...) {
            util::cajaError(std::current_exception(), titulo);
            return false;
        }
        // An empty record is one that could not be built: a file with an
        // empty line in its place is no file to present.
        if (linea.isEmpty()) {
            util::cajaInformacion("El registro " + QString::number(posicion) + " está vacío: no se escribe el fichero '" +
                                      p_strFichero + "'.",
                                  titulo);
            return false;
        }
        lineas << linea;
    }
    return escribirLineas(p_strFichero, lineas, p_booSinSaltoL, titulo);
}

bool clsProcesadorFicheros::booGenerarFichero(const QString& p_strFichero, const Coleccion& p_Datos) const
{
    return booCOL_FTX(p_strFichero, p_Datos, false);
}

bool clsProcesadorFicheros::booCOL_IMP(const Coleccion& p_Datos, bool p_booFinalizarImpreso) const
{
    bool correcto = true;
    iImpresoraTexto& impresora = impresoraTexto();
    for (const auto& e : p_Datos) {
        // The try stands inside the loop, so a line that fails shows its message and the next ones
        // are still printed; the result is false all the same.
        try {
            const QString linea = e.value.toString();
            impresora.setFuente(QStringLiteral("Courier New"), 8);
            // Thrown only to reach the catch just below, so a refusal by the printer is reported
            // in the same way as any other error in the line.
            if (!impresora.imprimirLinea(linea)) throw common::RunTimeError(482, QStringLiteral("Error de impresora"));
        } catch (...) {
            util::cajaError(std::current_exception(), QStringLiteral("COL_IMP"));
            correcto = false;
        }
    }
    // The document is finished even if some lines failed, so that it is not left open. Without
    // p_booFinalizarImpreso it stays open and a later call can add more lines to it.
    if (p_booFinalizarImpreso && !impresora.finalizarDocumento()) {
        util::cajaInformacion(QStringLiteral("Error de impresora"), QStringLiteral("COL_IMP"));
        correcto = false;
    }
    return correcto;
}

bool clsProcesadorFicheros::booGenerarImpreso(const Coleccion& p_Datos, bool p_booFinalizarImpreso) const
{
    return booCOL_IMP(p_Datos, p_booFinalizarImpreso);
}

void clsProcesadorFicheros::ListaTiposDeCampo(Coleccion& p_Col) const
{
    // The list comes from ClsCampo itself, so it can be asked for before any format has been
    // loaded.
    ClsCampo::ObtenerListaTipos(p_Col);
}

} // namespace formats
