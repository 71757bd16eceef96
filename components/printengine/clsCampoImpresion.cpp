/*
 * Turns one row of a layout definition into a printable field and puts values on the document or
 * the printer with it. booAsignarPropiedades comes first, because the printing methods take
 * position, length, type and alignment from the members it fills. strValor then picks the value by
 * counter, splits it when the box has several lines, and lets strAjustarValorImpresion fit it to
 * the length. The printing methods differ in how they work out x and y, and they meet in
 * ImprimirValorEnPosicion, which chooses the output.
 */
#include "printengine/clsCampoImpresion.h"

#include "common/RunTimeError.h"
#include "platform/TextLanguage.h"
#include "printengine/B_PRINTER.h"
#include "printengine/B_SALIDA.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/F_PROCESADOR_DOC.h"
#include "printengine/clsListaImpresion.h"

#include <algorithm>
#include <limits>

namespace printengine {

using common::StepTrap;

namespace {
// Narrows a position worked out in 64 bits. The callers widen before they multiply, so a huge row
// number or increment ends in an Overflow error here and not in a wrapped coordinate.
int32_t suma(int64_t v)
{
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        throw common::RunTimeError(common::rterr::Overflow);
    return int32_t(v);
}
} // namespace

// Reads each column in a step of its own, so one bad value does not stop the rest, and a member
// whose step threw keeps what it held before. With silencioso such a throw shows no box and does
// not change the result; false then means a null row or an unknown TIPO.
bool clsCampoImpresion::booAsignarPropiedades(const ColeccionPtr& fila, bool silencioso, const QString& pagina)
{
    if (!fila) return false;
    bool fallo = false;
    auto paso = [&](auto&& f) {
        try {
            f();
        } catch (...) {
            if (!silencioso) {
                platform::msgBox(
                    common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                    platform::MsgIcon::Information,
                    platform::textIn(QStringLiteral("Asignar Propiedades"), QStringLiteral("Propietateak esleitu")));
                fallo = true;
            }
        }
    };
    auto txt = [&](const char* k) { return strItem(fila, QString::fromLatin1(k)); };
    paso([&] { lngPx = lngNumero(txt("PX")); });
    paso([&] { lngPy = lngNumero(txt("PY")); });
    paso([&] { lngLongitud = lngNumero(txt("NUM")); });
    paso([&] { lngContador = lngNumero(txt("CONTADORPARTIDA")); });
    paso([&] { strTag = codigo(txt("TAG")); });
    paso([&] { strVital = codigo(txt("VITAL")); });
    paso([&] { lngPartida_Numero = lngNumero(txt("PARTIDA_NUMERO")); });
    paso([&] { strPartida_Tipo = codigo(txt("PARTIDA_TIPO")); });
    paso([&] {
        const QString a = codigo(txt("ALINEACION"));
        // Anything but I, D or C, an empty cell included, falls back to "I", so strAlineacion
        // holds one of these three after this step.
        strAlineacion = (a == QLatin1String("I") || a == QLatin1String("D") || a == QLatin1String("C")) ? a : QStringLiteral("I");
    });
    paso([&] {
        const QString t = codigo(txt("TABLA"));
        booTabla = t == QLatin1String("S") || t == QLatin1String("X");
    });
    paso([&] {
        // One-letter codes are folded into the four long types: "%" gives "NUM", "$" gives "IMP".
        // A cell that already holds a long type is kept.
        const QString t = codigo(txt("TIPO"));
        if (t == QLatin1String("T")) strTipo = QStringLiteral("TXT");
        else if (t == QLatin1String("N") || t == QLatin1String("%") || t == QLatin1String("Q")) strTipo = QStringLiteral("NUM");
        else if (t == QLatin1String("I") || t == QLatin1String("$")) strTipo = QStringLiteral("IMP");
        else if (t == QLatin1String("B")) strTipo = QStringLiteral("BMP");
        else if (t == QLatin1String("TXT") || t == QLatin1String("BMP") || t == QLatin1String("NUM") || t == QLatin1String("IMP"))
            strTipo = t;
        else {
            // An unknown type leaves the field usable as text but makes the result false. This box
            // appears even with silencioso, because it is not raised by a throw.
            strTipo = QStringLiteral("TXT");
            common::msgBoxUntitled(
                platform::textIn(
                    QStringLiteral(
                        "Error en el campo TIPO de la tabla de Definición de impresos: Valor incorrecto '%1'."),
                    QStringLiteral("Errorea inprimakien definizio-taulako TIPO eremuan: '%1' balio okerra."))
                    .arg(t),
                platform::MsgButtons::Ok, platform::MsgIcon::None);
            fallo = true;
        }
    });
    // No column of the row fills these three, so they are emptied lest a reloaded object keep the
    // texts of its former row.
    strObjeto.clear();
    strPropiedad.clear();
    strDescripcion.clear();
    paso([&] { strLST_ID = codigo(txt("LST_ID")); });
    paso([&] { strLST_Tipo = codigo(txt("LST_TIPO")); });
    paso([&] { strLST_FtoComun = codigo(txt("LST_FTO_COMUN")); });
    if (!pagina.isEmpty()) strPagina = pagina;
    return !fallo;
}

// Gives the text ready to print, already aligned, so callers must not fit it again. If the lookup
// throws, the user sees the counter in a box and the empty result is later skipped by
// ImprimirValorEnPosicion.
QString clsCampoImpresion::strValor(const ColeccionPtr& p_Datos, ClsProcesadorImpresion* pi)
{
    QString v;
    try {
        v = strItem(p_Datos, strClaveContador(lngContador));
    } catch (...) {
        platform::msgBox(common::errorTextOf(std::current_exception())
                             + platform::textIn(QStringLiteral(" Contador '%1'"), QStringLiteral(" Kontagailua '%1'"))
                                   .arg(lngContador),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information,
                         platform::textIn(QStringLiteral("Valor Campo"), QStringLiteral("Eremuaren balioa")));
        return QString();
    }
    if (colLineasCaja.size() > 1) {
        // A value kept whole (a picture, a reference, the XML print file's
        // generation) stands on the box's first line alone.
        if (strTipo == QLatin1String("BMP") || booReferenciaXML(v) || (pi && pi->booModoGeneracionFicXML()))
            return lngLineaCaja == 0 ? strAjustarValorImpresion(v, pi) : QString();
        // Every line's field splits the full value again and takes its own part, so all fields of
        // a box must carry the same list of lengths. An index outside the list gives an empty
        // text.
        v = colRepartirLineas(v, colLineasCaja).value(lngLineaCaja);
    }
    return strAjustarValorImpresion(v, pi);
}

// Returns one entry per length, with empty ones once the text has run out. "UNO DOS TRES" over {5,
// 8} gives "UNO" and "DOS TRES", as the 8 characters after the blank fit below. Over {5, 7} they
// do not, so the cut falls at 5: "UNO D" and "OS TRES".
QStringList clsCampoImpresion::colRepartirLineas(const QString& valor, const QList<int32_t>& longitudes)
{
    QStringList lineas;
    QString resto = valor;
    for (qsizetype i = 0; i < longitudes.size(); ++i) {
        const int32_t n = std::max<int32_t>(longitudes[i], 0);
        if (i + 1 == longitudes.size() || resto.size() <= n) {
            lineas << resto;
            resto.clear();
            continue;
        }
        int64_t debajo = 0;
        for (qsizetype j = i + 1; j < longitudes.size(); ++j) debajo += std::max<int32_t>(longitudes[j], 0);
        // The last blank the line reaches (one just after its last
        // character included); an earlier one would leave even more below.
        qsizetype corte = n;
        qsizetype salto = n;
        const qsizetype blanco = resto.lastIndexOf(u' ', n);
        // A blank at position 0 is passed over, since ending there would print an empty line. When
        // the rest would not fit below, filling the line to its full length loses the least text.
        if (blanco > 0 && resto.size() - blanco - 1 <= debajo) {
            corte = blanco;
            salto = blanco + 1;
        }
        lineas << resto.left(corte);
        resto = resto.mid(salto);
    }
    return lineas;
}

// Needs at least one digit between the opening "($" and the next "$": "($12$AB$)" passes,
// "($$AB$)" does not. The closing "$)" lies outside the scan, so "($12345$)" runs to the end of
// the loop and fails.
bool clsCampoImpresion::booReferenciaXML(const QString& valor)
{
    if (valor.size() < 7 || !valor.startsWith(QStringLiteral("($")) || !valor.endsWith(QStringLiteral("$)"))) return false;
    bool digito = false;
    for (int i = 2; i < valor.size() - 2; ++i) {
        const QChar c = valor[i];
        if (c == u'$') return digito;
        if (c < u'0' || c > u'9') return false;
        digito = true;
    }
    return false;
}

QString clsCampoImpresion::strAjustarValorImpresion(const QString& valor, ClsProcesadorImpresion* pi)
{
    StepTrap trap{QString()};
    QString r = valor;
    trap.step([&] {
        if (strTipo == QLatin1String("BMP")) return;
        // Code values "($<digits>$...$)" are printed whole.
        if (booReferenciaXML(valor)) {
            r = codigo(valor);
            return;
        }
        const bool cortar = !(pi && pi->booModoGeneracionFicXML());
        // While the XML file is generated, a value longer than the field stays whole; a shorter
        // one is still aligned. A null pi counts as normal printing.
        if (valor.size() > lngLongitud && !cortar) return;
        // The alignment functions are given a 16-bit length, so a larger one must stop here before
        // the cast changes it. The trap then makes the method return the value as it came.
        if (lngLongitud > 32767) throw common::RunTimeError(common::rterr::Overflow);
        const QString a = codigo(strAlineacion);
        if (a == QLatin1String("D")) r = B_SALIDA::strAlinearDerecha(valor, int16_t(lngLongitud));
        else if (a == QLatin1String("C")) r = B_SALIDA::strCentrar(valor, int16_t(lngLongitud));
        else r = B_SALIDA::strAlinearIzquierda(valor, int16_t(lngLongitud));
    });
    return trap.failed() ? valor : r;
}

// Common end of all printing paths. Blank values produce no output, mode 1 needs a document
// processor, and other modes than 1 and 2 print nothing. Exceptions end here, so callers cannot
// tell a failed field from a printed one.
void clsCampoImpresion::ImprimirValorEnPosicion(ClsProcesadorImpresion& pi, const QString& valor, int32_t x, int32_t y,
                                                int32_t secuencia, int32_t barra)
{
    try {
        if (valor.trimmed().isEmpty()) return;
        if (pi.lngModoSalida() == 1 && pi.objProcesadorDOC()) {
            pi.objProcesadorDOC()->booImprimirValor(x, y, valor, strTipo, QString::number(lngContador), secuencia, false,
                                                    lngPartida_Numero, strPartida_Tipo,
                                                    booTabla ? QStringLiteral("S") : QString(), strLST_ID, strLST_Tipo,
                                                    strLST_FtoComun, true, barra, strTag);
        } else if (pi.lngModoSalida() == 2) {
            B_PRINTER::Impresora_ImprimirValor(pi, x, y, strTipo, valor, nullptr);
        }
    } catch (...) {
    }
}

void clsCampoImpresion::ImprimirValorEnCampo(ClsProcesadorImpresion& pi, const QString& valor, int32_t barra)
{
    ImprimirValorEnPosicion(pi, valor, lngPx, lngPy, 0, barra);
}

// Rows count from 1: with lngPy 1000 and lngSalto 200, row 3 lands at 1400 and row 1 at 1000.
void clsCampoImpresion::ImprimirValorEnFila(ClsProcesadorImpresion& pi, const QString& valor, int32_t fila, int32_t barra)
{
    // suma may throw while the arguments are being worked out, before the inner method's own try
    // is entered, so it needs this one.
    try {
        ImprimirValorEnPosicion(pi, valor, lngPx, suma(lngPy + int64_t(fila - 1) * lngSalto), fila, barra);
    } catch (...) {
    }
}

void clsCampoImpresion::ImprimirCampo(ClsProcesadorImpresion& pi, const ColeccionPtr& p_Datos, int32_t barra)
{
    ImprimirValorEnCampo(pi, strValor(p_Datos, &pi), barra);
}

void clsCampoImpresion::ImprimirCampoListado(ClsProcesadorImpresion& pi, const ColeccionPtr& p_Datos, int32_t fila,
                                             int32_t barra, int32_t salto)
{
    // ImprimirValorEnFila reads the row distance from the member, so it must be set first. It
    // stays set after the call.
    lngSalto = salto;
    ImprimirValorEnFila(pi, strValor(p_Datos, &pi), fila, barra);
}

void clsCampoImpresion::ImprimirCampoListaImpresion(ClsProcesadorImpresion& pi, const clsListaImpresion& lista,
                                                    int32_t s, int32_t e, const QString& p_strValor, int32_t barra,
                                                    bool recuperar, const ColeccionPtr& datos)
{
    StepTrap trap{QString()};
    trap.step([&] {
        // strValor already fits what it looks up, so only a value handed in by the caller is
        // fitted here.
        const QString valor = recuperar ? strValor(datos, &pi) : strAjustarValorImpresion(p_strValor, &pi);
        int32_t x, y;
        if (strLST_Tipo != QLatin1String("TOTAL")) {
            // Elements count from 1 and sublists from 0. With lngPy 1000, a Y increment of 300 and
            // a sublist jump of 2000, s = 1 and e = 3 give 1000 + 600 + 2000 = 3600.
            x = suma(lngPx + int64_t(e - 1) * lista.lngIncrementoX());
            y = suma(lngPy + int64_t(e - 1) * lista.lngIncrementoY() + int64_t(s) * lista.lngSublista_Salto);
        } else {
            // A total belongs to the sublist and not to an element, so e does not move it: the
            // same numbers give 3000.
            x = lngPx;
            y = suma(lngPy + int64_t(s) * lista.lngSublista_Salto);
        }
        ImprimirValorEnPosicion(pi, valor, x, y, e, barra);
    });
}

// Builds a definition row from the "K_" entries so that the annex gets the same type and alignment
// rules as a layout field. This overwrites the object's own properties, so it no longer describes
// its former field.
void clsCampoImpresion::ImprimirAnexo(ClsProcesadorImpresion& pi, const ColeccionPtr& p_Datos, int32_t barra)
{
    StepTrap trap(platform::textIn(QStringLiteral("Imprimir Anexo"), QStringLiteral("Eranskina inprimatu")));
    trap.step([&] {
        auto fila = common::newColeccion();
        fila->add(strItem(p_Datos, QStringLiteral("K_PX")), QStringLiteral("PX"));
        fila->add(strItem(p_Datos, QStringLiteral("K_PY")), QStringLiteral("PY"));
        fila->add(strItem(p_Datos, QStringLiteral("K_ALIN")), QStringLiteral("ALINEACION"));
        fila->add(strItem(p_Datos, QStringLiteral("K_LON")), QStringLiteral("NUM"));
        fila->add(strItem(p_Datos, QStringLiteral("K_TIP")), QStringLiteral("TIPO"));
        fila->add(QStringLiteral("S"), QStringLiteral("VITAL"));
        fila->add(QStringLiteral("N"), QStringLiteral("TABLA"));
        fila->add(QStringLiteral("0"), QStringLiteral("CONTADORPARTIDA"));
        fila->add(QString(), QStringLiteral("TAG"));
        if (!booAsignarPropiedades(fila, true, QString())) return;
        QString valor = strItem(p_Datos, QStringLiteral("K_VALOR"));
        // The value comes from K_VALOR and not by counter, so it is aligned here without strValor.
        // A picture's value must not be padded.
        if (strTipo != QLatin1String("BMP")) valor = B_SALIDA::Alinear(strAlineacion, valor, lngLongitud);
        ImprimirValorEnCampo(pi, valor, barra);
    });
}

// Test text as long as the field, showing the counter if it fits: counter 12 gives "12XXX" in
// length 5, and counter 123 gives "XX" in length 2. A negative length gives an empty text.
QString clsCampoImpresion::StrDatoPrueba()
{
    const QString c = QString::number(lngContador);
    if (c.size() == lngLongitud) return c;
    if (lngLongitud < 0) return QString();
    if (c.size() > lngLongitud) return QString(lngLongitud, u'X');
    return c + QString(lngLongitud - c.size(), u'X');
}

void clsCampoImpresion::ImprimirCampoPrueba(ClsProcesadorImpresion& pi)
{
    ImprimirValorEnCampo(pi, StrDatoPrueba(), 0);
}

// Tab-separated cells for one grid row. The last shows "S" unless strVital is exactly "N", so a
// field with no VITAL value counts as vital.
QString clsCampoImpresion::strPropiedadesGrid() const
{
    return QStringLiteral("%1\t%2\t%3\t%4\t%5")
        .arg(strDescripcion)
        .arg(lngPx)
        .arg(lngPy)
        .arg(lngContador)
        .arg(booVital() ? QStringLiteral("S") : QStringLiteral("N"));
}

} // namespace printengine
