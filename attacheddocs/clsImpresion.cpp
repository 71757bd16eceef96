/*
 * Turns a letter's values into what the print engine needs for its pages. The ordinary page is
 * scanned list by list: the long text is found under its field's key, broken into lines, and split
 * between the lines the list can hold and those left for an annex page. The leftovers go back to
 * the caller in p_colListadosAnexos, so the ordinary page has to be laid out before its annex
 * pages are printed. An unusable layout or a missing value is told to the user in a box.
 */
#include "attacheddocs/clsImpresion.h"


#include "common/FuncionesBasicas.h"
#include "common/RunTimeError.h"
#include "platform/UiService.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsCampoImpresion.h"
#include "printengine/clsListaImpresion.h"
#include "printengine/clsPaginaImpresion.h"
#include "submission/F_IMPRESORA.h"


#include <limits>

namespace anexos {

using common::ColeccionPtr;
using common::newColeccion;

namespace {

// Values, detail lines and totals all go by this key: the field whose lngContador is 7 has K_7.
QString clave(int32_t contador) { return QStringLiteral("K_") + QString::number(contador); }

// Blanks alone are trimmed, as the stored texts keep tabs.
QString sinBlancos(const QString& texto) {
    qsizetype i = 0, f = texto.size();
    while (i < f && texto.at(i) == u' ') ++i;
    while (f > i && texto.at(f - 1) == u' ') --f;
    return texto.mid(i, f - i);
}

void aviso(const QString& texto, const QString& titulo) {
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
}

} // namespace

int16_t clsImpresion::CalcularNumeroHojas(int16_t p_intLineas, int16_t p_intLineasHoja) {
    // Integer division, with one more sheet for a remainder: 45 lines at 20 a sheet give 2 and 5
    // left over, so 3. A sheet size of 0 or less yields 0 instead of a division by zero.
    if (p_intLineas <= 0 || p_intLineasHoja <= 0) return 0;
    return int16_t(p_intLineas / p_intLineasHoja + (p_intLineas % p_intLineasHoja ? 1 : 0));
}

QStringList clsImpresion::TextoAColeccion(const QString& p_strTexto, int32_t p_lngAncho, bool p_booPlegar) {
    QStringList lineas;
    if (p_lngAncho < 1) return lineas;
    // Every line break, whatever its form (the text boxes give a bare line
    // feed), becomes CR LF, so that each ends one print line.
    QString resto = p_strTexto;
    // The order matters: CR LF shrinks to LF first, or its CR would count as a break of its own
    // and each such break would print an extra empty line.
    resto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    resto.replace(u'\r', u'\n');
    resto.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // The closing CR makes the last line end like the others. It has no LF behind it, but mid()
    // beyond the end gives an empty string, so skipping two characters there still ends the loop.
    if (!resto.endsWith(u'\r')) resto += u'\r';
    // Each pass takes at least one character off resto, as the width is 1 or more, so the loop
    // ends. Blanks left over at the end are dropped.
    while (!sinBlancos(resto).isEmpty()) {
        const QString trozo = resto.left(p_lngAncho);
        QString linea;
        const qsizetype cr = trozo.indexOf(u'\r');
        if (cr >= 0) {
            linea = trozo.left(cr);
            resto = resto.mid(cr + 2);
        } else {
            const qsizetype blanco = trozo.lastIndexOf(u' ');
            if (blanco >= 0) {
                // The blank stays at the end of its line, so no character is lost: AB CDE FG at
                // width 7 gives AB CDE with its blank, then FG.
                linea = trozo.left(blanco + 1);
                resto = resto.mid(blanco + 1);
            } else {
                linea = trozo;
                resto = resto.mid(trozo.size());
            }
        }
        if (p_booPlegar) FuncionesBasicas::booConvertir_Cadena_HOST(linea, true, true, true, true);
        lineas.append(linea);
    }
    return lineas;
}

bool clsImpresion::booRecuperarDatosImpresion(const QString& p_strIdioma, const QString& p_strFicheroPDF,
                                              Opciones& p_Opciones) {
    submission::F_IMPRESORA dialogo;
    dialogo.strIdioma = p_strIdioma;
    dialogo.booImpresion = true;
    dialogo.booAdministracion = false;
    dialogo.booHabilPrevisualizacion = false;
    dialogo.strFicPDF = p_strFicheroPDF;
    // A Basque letter is signed year first: the dialog shows and checks it so.
    dialogo.booFechaAnioPrimeroEnEuskera = true;
    submission::MostrarFormularioImpresion(dialogo);
    if (!dialogo.booAceptarPulsado) return false;
    auto valor = [&](const char* clave) { return dialogo.strValorParametro(QString::fromLatin1(clave)); };
    p_Opciones.strLoc = valor("LOC");
    p_Opciones.strFecha = valor("FEC");
    p_Opciones.strImpresora = valor("IMP");
    p_Opciones.strFicheroPDF = valor("OPCPDF") == QLatin1String("X") ? valor("FICPDF").trimmed() : QString();
    p_Opciones.booAbrirPDF = valor("ABRIRPDF") == QLatin1String("S");
    bool ok = false;
    // The copies are read as a decimal number and rounded, so 1.6 becomes 2. The range is checked
    // on the double, before the cast could wrap. Text that is no number, or one out of range,
    // shows the box and leaves intCop as it was; the method still returns true.
    const double copias = valor("INT").trimmed().toDouble(&ok);
    if (ok && copias >= std::numeric_limits<int16_t>::min() && copias <= std::numeric_limits<int16_t>::max())
        p_Opciones.intCop = int16_t(qRound(copias));
    else
        aviso(QStringLiteral("Desbordamiento"), QStringLiteral("Recuperar Datos impresión"));
    return true;
}

bool clsImpresion::ImprimirPaginaNormal(printengine::ClsProcesadorImpresion& p_objProcImp,
                                        printengine::clsPaginaImpresion& p_objPagina, const ColeccionPtr& p_colMAC,
                                        const QString& p_strTitulo, const ColeccionPtr& p_colListadosAnexos) {
    const QString titulo = QStringLiteral("Imprimir página normal");
    const ColeccionPtr listas = newColeccion();
    const ColeccionPtr paginaAnexa = newColeccion();
    // The scan state runs over the whole page: a list without a detail field
    // of its own takes the text of the list before it.
    QString claveDetalle, texto, claveTotal1, claveTotal2;
    int32_t ancho = 0;
    bool conTotales = false;
    int16_t hojas = 0;
    const auto colListas = p_objPagina.colListas();
    if (colListas) {
        for (const auto& e : *colListas) {
            const auto& lista = *e.value;
            const ColeccionPtr lineasPagina = newColeccion();
            const ColeccionPtr lineasAnexo = newColeccion();
            const ColeccionPtr totales = newColeccion();
            if (const auto campos = lista.colCampos()) {
                for (const auto& c : *campos) {
                    const auto& campo = *c.value;
                    if (printengine::codigo(campo.strLST_Tipo) == QLatin1String("DETALLE")) {
                        claveDetalle = clave(campo.lngContador);
                        ancho = campo.lngLongitud;
                        const QVariant* v = p_colMAC ? p_colMAC->find(claveDetalle) : nullptr;
                        if (!v) aviso(QStringLiteral("No existe el valor ") + claveDetalle, titulo);
                        texto = v ? v->toString() : QString();
                    } else {
                        // Any field that is not DETALLE is taken as a place for the sheet count.
                        // The first key found stays in claveTotal1; a later one goes to
                        // claveTotal2, replacing what was there.
                        conTotales = true;
                        if (claveTotal1.isEmpty())
                            claveTotal1 = clave(campo.lngContador);
                        else
                            claveTotal2 = clave(campo.lngContador);
                    }
                }
            }
            if (!sinBlancos(texto).isEmpty()) {
                // A layout that cannot hold the text stops the letter rather
                // than loop or drop what the user wrote.
                if (ancho < 1 || lista.lngAdi_NumLineas < 1 || lista.lngLineas < 0) {
                    aviso(QStringLiteral("La lista '%1' de la página '%2' no tiene un ancho o un número de líneas "
                                         "válidos. No se imprime el escrito.")
                              .arg(lista.strID_Lista, p_objPagina.strCodigo),
                          titulo);
                    return false;
                }
                // A list with no annex page is a header box (the concept,
                // the organ): its text keeps its letters, as a single field
                // prints them, and stays within the box's lines, cut at the
                // width when the words will not go.
                const bool cabecera = lista.strID_PaginaAnexo.isEmpty();
                QStringList lineas = TextoAColeccion(texto, ancho, !cabecera);
                if (cabecera && lineas.size() > lista.lngLineas) {
                    // Cutting at the width wins back the room lost at line ends. With width 10 and
                    // 2 lines, AAAAAA BBBBBB CCCCCC breaks into 3 lines by words, but its 20
                    // characters cut into AAAAAA BBB and BBB CCCCCC.
                    lineas.clear();
                    const QString seguido = sinBlancos(texto);
                    for (qsizetype i = 0; i < seguido.size(); i += ancho) lineas.append(seguido.mid(i, ancho));
                }
                for (int n = 0; n < lineas.size(); ++n) {
                    // Page and annex lines have the same form, a collection with the text under
                    // the detail field's key, so both can be handed to the engine as DATOS.
                    const ColeccionPtr entrada = newColeccion();
                    entrada->add(lineas.at(n), claveDetalle);
                    (n < lista.lngLineas ? lineasPagina : lineasAnexo)->add(QVariant::fromValue(entrada));
                }
                // Only the leftover lines count: 50 lines in a list of 20, with 25 a sheet, leave
                // 30, so 2 sheets. The caps come before the cast, since 40000 lines would wrap to
                // a negative number and give 0 sheets.
                if (conTotales)
                    hojas = CalcularNumeroHojas(int16_t(qMin(lineasAnexo->count(), int(INT16_MAX))),
                                                int16_t(qMin(lista.lngAdi_NumLineas, int32_t(INT16_MAX))));
            }
            if (!lineasAnexo->isEmpty()) {
                paginaAnexa->add(QVariant::fromValue(lineasAnexo), lista.strID_Lista);
                // Lists that continue on the same annex page share one entry. The collection is
                // stored by pointer, so lines added to it later are seen there too, and the key is
                // added just once.
                if (!p_colListadosAnexos->contains(lista.strID_PaginaAnexo))
                    p_colListadosAnexos->add(QVariant::fromValue(paginaAnexa), lista.strID_PaginaAnexo);
            }
            if (conTotales) {
                // With no annex sheets the count fields stay blank instead of showing 0.
                const QString valor = hojas ? QString::number(hojas) : QString();
                totales->add(valor, claveTotal1);
                if (!claveTotal2.isEmpty()) totales->add(valor, claveTotal2);
            }
            const ColeccionPtr datos = newColeccion();
            datos->add(QVariant::fromValue(totales), QStringLiteral("TOTALES"));
            datos->add(QVariant::fromValue(lineasPagina), QStringLiteral("DATOS"));
            listas->add(QVariant::fromValue(datos), lista.strID_Lista);
        }
    }
    bool impresa = false;
    p_objProcImp.ImprimirPagina(p_colMAC, p_objPagina.strCodigo, p_strTitulo, false, listas, &impresa);
    return true;
}

void clsImpresion::ImprimirPaginaAnexo(printengine::ClsProcesadorImpresion& p_objProcImp,
                                       printengine::clsPaginaImpresion& p_objPagAnexo, const ColeccionPtr& p_colMAC,
                                       const ColeccionPtr& p_colDetalles) {
    const auto colListas = p_objPagAnexo.colListas();
    if (!colListas || colListas->isEmpty()) {
        aviso(QStringLiteral("La página '%1' no tiene listas.").arg(p_objPagAnexo.strCodigo),
              QStringLiteral("Imprimir Página Anexo"));
        return;
    }
    const ColeccionPtr datos = newColeccion();
    datos->add(QVariant::fromValue(p_colDetalles), QStringLiteral("DATOS"));
    datos->add(QVariant::fromValue(newColeccion()), QStringLiteral("TOTALES"));
    const ColeccionPtr listas = newColeccion();
    // All the lines go to the first list; any further list of the annex page gets no data here.
    listas->add(QVariant::fromValue(datos), colListas->item(1)->strID_Lista);
    bool impresa = false;
    p_objProcImp.booImprimirPagina_y_Anexos(p_objPagAnexo.strCodigo, p_colMAC, listas, false, &impresa);
}

} // namespace anexos
