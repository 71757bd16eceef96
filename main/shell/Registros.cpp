/*
 * Prepares record values for writing and moves rows between the user database and the record
 * bundle. objEtiquetas turns the tags of an object's properties into a list of entries, which
 * ConvertirImportes and AgregarDatosDuplicados then apply to values keyed "K_" plus the counter.
 * The overloads that take the object manager read the tags again on each call; the others reuse a
 * list already read. The rest loads connection rows and normalises names and internal NIFs. Most
 * failures are shown in a message box and reported through the result instead of being thrown.
 */
#include "shell/Registros.h"

#include "shell/Contexto.h"

#include "common/RunTimeError.h"
#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"
#include "screens/GestorObjetosSQL.h"
#include "validation/clsValNIF.h"

#include <QRegularExpression>

namespace shell::TRV180_MAIN {

namespace {

// The source list counts from 1, unlike the QStringList returned.
QStringList propiedades(const objects::clsgestorObjetos& objetos, const QString& objeto)
{
    common::Coleccion lista;
    objetos.ObtenerListaPropiedades(objeto, lista);
    QStringList r;
    for (int i = 1; i <= lista.count(); ++i) r << lista.item(i).toString();
    return r;
}

// Reads the exception being handled, so it has to be called from inside a catch block.
void caja(const QString& titulo)
{
    platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, titulo);
}

QString strClave(int32_t contador) { return QStringLiteral("K_") + QString::number(contador); }

} // namespace

// Failure has two levels. If the property list cannot be read, booLeidas stays false and there are
// no entries; if a single property fails, booFallo is set and the remaining ones are still read.
EtiquetasObjeto objEtiquetas(const objects::clsgestorObjetos& p_Objetos, const QString& p_strObjeto,
                             const QString& p_strTitulo)
{
    EtiquetasObjeto etiquetas;
    etiquetas.strObjeto = p_strObjeto;
    QStringList nombres;
    try {
        nombres = propiedades(p_Objetos, p_strObjeto);
    } catch (...) {
        caja(p_strTitulo);
        return etiquetas;
    }
    etiquetas.booLeidas = true;
    // Takes the number at the start of the text and ignores what follows it, so "12A" gives 12.
    static const QRegularExpression numero(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    for (const QString& p : nombres) {
        try {
            const QString tag = p_Objetos.strTag(p_strObjeto, p).trimmed().toUpper();
            if (tag.isEmpty()) continue;
            const int32_t contador = p_Objetos.lngContador(p_strObjeto, p);
            // A property without a positive counter has no position in the record, so it gets no
            // entry even when it is tagged.
            if (contador <= 0) continue;
            // The tag "IMP,C12" on counter 5 gives an amount entry for "K_5" whose value is also
            // copied to "K_12".
            EtiquetasObjeto::Entrada e{p, tag.contains(QLatin1String("IMP")), contador, {}};
            for (QString t : tag.split(QLatin1Char(','))) {
                t = t.trimmed();
                if (t.size() < 2 || !t.startsWith(QLatin1Char('C'))) continue;
                const QRegularExpressionMatch m = numero.match(t.mid(1));
                // A "C" part without a number after it gives 0, and so the key "K_0"; a fraction
                // is rounded to the nearest whole counter.
                const qint64 n = m.hasMatch() ? qRound64(m.captured(0).toDouble()) : 0;
                e.colCopias << QStringLiteral("K_") + QString::number(n);
            }
            etiquetas.colEntradas << e;
        } catch (...) {
            caja(p_strTitulo);
            etiquetas.booFallo = true;
        }
    }
    return etiquetas;
}

// The value's text changes from "1234.56" to "123456": every point goes, while a comma would stay.
// A failure in one entry is shown and the next entry is still converted.
void ConvertirImportes(const EtiquetasObjeto& p_objEtiquetas, common::Coleccion& p_Valores)
{
    for (const EtiquetasObjeto::Entrada& e : p_objEtiquetas.colEntradas) {
        try {
            const QString clave = strClave(e.lngContador);
            QString valor = p_Valores.item(clave).toString();
            if (!e.booImporte) continue;
            // The old value has to go first, because the collection refuses to add under a key
            // already in use.
            p_Valores.remove(clave);
            valor.remove(QLatin1Char('.'));
            p_Valores.add(valor, clave);
        } catch (...) {
            caja(QStringLiteral("Convertir Importes"));
        }
    }
}

// Copies each value as it stands at the time of the call, so amounts should already be converted
// if their copies are to lose the point as well. A problem makes the result false but does not
// stop the remaining copies.
bool AgregarDatosDuplicados(const EtiquetasObjeto& p_objEtiquetas, common::Coleccion& p_Valores)
{
    // Without the tags it is unknown which copies were due, so the record counts as incomplete.
    if (!p_objEtiquetas.booLeidas) return false;
    bool ok = !p_objEtiquetas.booFallo;
    for (const EtiquetasObjeto::Entrada& e : p_objEtiquetas.colEntradas) {
        QString valor;
        try {
            valor = p_Valores.item(strClave(e.lngContador)).toString();
        } catch (...) {
            caja(QStringLiteral("Agregar Datos Duplicados"));
            ok = false;
            continue;
        }
        for (const QString& clave : e.colCopias) {
            // add answers false for a key already in use, and the value held there is kept. The
            // second box names the object, property, key and value involved.
            if (p_Valores.add(valor, clave)) continue;
            ok = false;
            platform::msgBox(QStringLiteral("Esta clave ya está asociada con un elemento de esta colección"),
                             platform::MsgButtons::Ok, platform::MsgIcon::Information,
                             QStringLiteral("Agregar Datos Duplicados"));
            platform::msgBox(p_objEtiquetas.strObjeto + QStringLiteral(":") + e.strPropiedad + QStringLiteral(" -> ")
                             + clave + QStringLiteral("(") + valor + QStringLiteral(")"));
        }
    }
    return ok;
}

void ConvertirImportes(const objects::clsgestorObjetos& p_Objetos, common::Coleccion& p_Valores,
                       const QString& p_strObjeto)
{
    ConvertirImportes(objEtiquetas(p_Objetos, p_strObjeto, QStringLiteral("Convertir Importes")), p_Valores);
}

bool AgregarDatosDuplicados(const objects::clsgestorObjetos& p_Objetos, common::Coleccion& p_Valores,
                            const QString& p_strObjeto)
{
    return AgregarDatosDuplicados(objEtiquetas(p_Objetos, p_strObjeto, QStringLiteral("Agregar Datos Duplicados")),
                                  p_Valores);
}

// p_colDatos serves both ways: its records supply the values for generating the SELECT, and the
// row found is loaded back into them. Rows after the first are ignored.
bool booRecuperarDatosConexion(Contexto& ctx, const QString& p_strConexion, common::Coleccion& p_colDatos)
{
    try {
        // Raised inside the try, so a missing manager is shown like any other failure and the
        // caller gets false.
        if (!ctx.objGestorConexSQL || !ctx.objGestorObjetos || !ctx.objBDEscritura)
            throw common::RunTimeError(91);
        screens::GestorObjetosSQL objetos(*ctx.objGestorObjetos);
        data::ListaSentencias sql;
        if (!ctx.objGestorConexSQL->booGenerarSELECT(p_strConexion, p_colDatos, objetos, sql) || sql.isEmpty())
            return false;
        common::Coleccion filas;
        if (!ctx.objBDEscritura->booRecuperarValoresSQL(sql.item(1), filas) || filas.isEmpty()) return false;
        const common::ColeccionPtr fila = filas.item(1).value<common::ColeccionPtr>();
        if (!fila) return false;
        return booCargarFilaConexion(ctx, p_strConexion, *fila, p_colDatos);
    } catch (...) {
        caja(QStringLiteral("Recuperar datos conexion"));
        return false;
    }
}

// Needs the connection and object managers but not the user database, so a caller that has read
// many rows itself can load them one by one without a query for each.
bool booCargarFilaConexion(Contexto& ctx, const QString& p_strConexion, const common::Coleccion& p_colFila,
                           common::Coleccion& p_colDatos)
{
    try {
        if (!ctx.objGestorConexSQL || !ctx.objGestorObjetos) throw common::RunTimeError(91);
        screens::GestorObjetosSQL objetos(*ctx.objGestorObjetos);
        return ctx.objGestorConexSQL->booBAS_MEM(p_strConexion, p_colFila, p_colDatos, objetos).toBool();
    } catch (...) {
        caja(QStringLiteral("Recuperar datos conexion"));
        return false;
    }
}

// With a valid NIF of a natural person, " Uno,  Dos. " becomes "UNO,  DOS.", then "UNO   DOS " and
// finally "UNO DOS". With an invalid NIF only the outer blanks and the case change, giving "UNO,
// DOS.".
QString strFormatearNombre(const QString& p_strNombre, const QString& p_strNIF)
{
    try {
        QString nombre = common::trimBlanks(p_strNombre).toUpper();
        if (nombre.isEmpty()) return QString();
        validation::clsValNIF nif;
        nif.strValor(common::trimBlanks(p_strNIF).toUpper());
        if (nif.booVal_Correcto()) {
            if (nif.booPF()) {
                nombre.replace(QLatin1Char(','), QLatin1Char(' '));
                nombre.replace(QLatin1Char('.'), QLatin1Char(' '));
            }
            static const QRegularExpression blancos(QStringLiteral(" {2,}"));
            if (nombre.contains(QLatin1String("  "))) nombre.replace(blancos, QStringLiteral(" "));
        }
        // Trimmed a second time because a final point or comma may have just become a blank.
        return common::trimBlanks(nombre);
    } catch (...) {
        caja(QStringLiteral("Formatear Nombre"));
        return QString();
    }
}

QString strObtenerNifInterno(int32_t p_lngNumero)
{
    return QStringLiteral("~~") + QStringLiteral("%1").arg(p_lngNumero, 7, 10, QLatin1Char('0'));
}

// Looks at the two marks only, not at the digits after them.
bool booEsNifInterno(const QString& p_strNIF)
{
    // A blank before the marks makes it no internal NIF.
    return !common::trimBlanks(p_strNIF).isEmpty() && p_strNIF.startsWith(QStringLiteral("~~"));
}

} // namespace shell::TRV180_MAIN
