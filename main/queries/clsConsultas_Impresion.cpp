// The printed listing of the last query run: a fixed-pitch text listing on
// the default printer or in a text file.

#include "queries/clsConsultas.h"

#include "queries/SalidaImpresora.h"

#include "printengine/B_PRINTER.h"

#include "common/BFG_STR.h"
#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace queries {

namespace {

// The macron sits at the top of its character cell, so a row of it draws a rule close under the
// line above. Headings use it on both outputs; the footer uses dashes in a file.
const QChar kMacron(0x00AF);

// A file listing: the lines are kept and written at the end (CR LF, the
// listing's code page).
class SalidaFichero : public iSalidaListado {
public:
    // The page length is handed in because a file has none of its own; booImprimirListView passes
    // the printer's. Nothing reaches the disk before booTerminar, so a listing abandoned halfway
    // leaves the file as it was.
    SalidaFichero(QString ruta, int lineas) : m_ruta(std::move(ruta)), m_lineas(lineas) {}
    int intLineasPagina() override { return m_lineas; }
    bool booAltaCalidad() override { return false; }
    void Linea(const QString& texto) override { m_texto << texto; }
    bool booNuevaPagina() override { return true; }
    bool booTerminar() override { return platform::writeTextLines(m_ruta, m_texto); }

private:
    QString m_ruta;
    int m_lineas;
    QStringList m_texto;
};

// An unknown or empty code returns the alignment passed in, so a column without one takes that of
// the printed column before it. With codes D, empty, C the three columns come out right, right and
// centred.
int16_t intAlineacion(const QString& al, int16_t anterior)
{
    const QString a = al.trimmed().toUpper();
    if (a == QLatin1String("I")) return BFG_STR::kAlineacionIzquierda;
    if (a == QLatin1String("D")) return BFG_STR::kAlineacionDerecha;
    if (a == QLatin1String("C")) return BFG_STR::kAlineacionCentrada;
    return anterior;
}

// Amount columns get two special treatments in booImprimir: their width can grow, and their cells
// are set to the right whatever ALINEACION says.
bool booImporte(const CampoSalida& c)
{
    const QString t = c.strTipo();
    return t == QLatin1String("IMP") || t == QLatin1String("CUR4");
}

} // namespace

// Turns a list position counted from 1 into an index counted from 0 in colCamposSalida. If two
// fields share a COL_LIS the first wins; -1 means the list column has no output field, and callers
// must test for it before indexing.
int clsConsultas::intColSalida(int p_intPosicion) const
{
    for (size_t i = 0; i < colCamposSalida.size(); ++i)
        if (colCamposSalida[i].COL_LIS == p_intPosicion) return int(i);
    return -1;
}

// Adds to a base of 10 each printed column's defined width plus its one separating blank; width 0
// means not printed. Widths 9, 0 and 30 give 10 + 10 + 31 = 51.
int32_t clsConsultas::lngTotalAnchoColumna() const
{
    int32_t total = 10;
    for (const auto& c : colCamposSalida)
        if (c.ANCHURA_IMP != 0) total += c.ANCHURA_IMP + 1;
    return total;
}

// Works in two passes, because the padding of each line depends on the longest description (D) and
// the longest value (V) of the whole set. Ordinary totals come first, then the additional ones;
// with neither, the result is empty and the footer ends at its blank line.
QStringList clsConsultas::lineasTotales(const QString& sangria) const
{
    std::vector<Total> todos = m_colTotales;
    todos.insert(todos.end(), m_colTotalesAdicionales.begin(), m_colTotalesAdicionales.end());
    QStringList valores;
    int D = 0, V = 0;
    for (const Total& t : todos) {
        // A total without a type is written as an amount; an explicit NUM is written as a plain
        // number of up to 15 significant digits.
        const QString v = t.booTieneTipo && t.TIPO == QLatin1String("NUM")
                              ? QString::number(t.VALOR.toDouble(), 'g', 15)
                              : FCC::strConvCurMEM_PAN(t.VALOR, true, 2, true);
        valores << v;
        D = std::max(D, int(t.DESCRIPCION.size()));
        V = std::max(V, int(v.size()));
    }
    QStringList lineas;
    for (size_t i = 0; i < todos.size(); ++i) {
        const QString valor = BFG_STR::strJustificar(valores[int(i)], BFG_STR::kTipoTexto, BFG_STR::kAlineacionDerecha, V);
        // Basque puts the word after the description, so the 8 characters of " guztira" are added
        // before padding and D grows by the same 8. With a longest description of 7 characters the
        // colons line up after 15.
        if (strIdioma == QLatin1String("E"))
            lineas << sangria
                          + BFG_STR::strJustificar(todos[i].DESCRIPCION + QStringLiteral(" guztira"), BFG_STR::kTipoTexto,
                                                   BFG_STR::kAlineacionIzquierda, D + 8)
                          + QStringLiteral(": ") + valor;
        else
            lineas << sangria + QStringLiteral("Total ")
                          + BFG_STR::strJustificar(todos[i].DESCRIPCION, BFG_STR::kTipoTexto,
                                                   BFG_STR::kAlineacionIzquierda, D)
                          + QStringLiteral(": ") + valor;
    }
    return lineas;
}

// W rules the printer's footer, whereas a file takes its rule from the column widths and indents
// its text by 10 blanks. The closing underscore line is not part of the result; booImprimir adds
// it.
QStringList clsConsultas::lineasPie(bool p_booFichero, int W) const
{
    int F = W;
    if (p_booFichero) {
        const int32_t t = lngTotalAnchoColumna();
        if (t != 0) F = t;
    }
    const QString sangria = p_booFichero ? QString(10, u' ') : QString();
    QStringList l;
    l << QString();
    l << (p_booFichero ? QString(5, u' ') + QString(F, u'-') : QString(F, kMacron));
    l << sangria + strTituloNumRegs + u' ' + QString::number(m_lngNumRegistros);
    l << QString();
    l << lineasTotales(sangria);
    return l;
}

// Gives the same count and totals as lineasPie but without rules, and with the 10-blank indent in
// every case.
QStringList clsConsultas::colPiePagina() const
{
    QStringList l;
    l << strTituloNumRegs + u' ' + QString::number(m_lngNumRegistros);
    l << QString();
    l << lineasTotales(QString(10, u' '));
    return l;
}

// Builds nine lines, the last of them a rule under the column titles. H is the heading width, and
// anchos must have one entry per colCamposSalida, in the same order, as both are read with the
// same index.
QStringList clsConsultas::lineasCabecera(int pagina, int paginas, int H, const QString& fecha, const QString& hora,
                                         QTreeWidget* lista, const std::vector<int>& anchos) const
{
    const bool cas = strIdioma == QLatin1String("C");
    const QString lblFecha = cas ? QStringLiteral("Fecha") : QStringLiteral("Data");
    const QString lblHora = cas ? QStringLiteral("Hora") : QStringLiteral("Ordua");
    const QString lblPagina = cas ? QStringLiteral("Página") : QStringLiteral("Orrialdea");
    QStringList l;
    l << QString();
    l << QString(H, kMacron);
    // The title is padded to H and then cut to leave room for the label and 15 more characters.
    // With H = 68 and "Fecha", 48 characters of title remain, followed by 5 + 2 + 10 for label,
    // gap and date, which ends at 65.
    l << BFG_STR::strJustificar(strTituloModelo, BFG_STR::kTipoTexto, BFG_STR::kAlineacionIzquierda, H)
                 .left(H - (int(lblFecha.size()) + 15))
             + lblFecha + QStringLiteral("  ") + fecha;
    l << BFG_STR::strJustificar(strTituloImpreso, BFG_STR::kTipoTexto, BFG_STR::kAlineacionCentrada, H)
                 .left(H - (int(lblHora.size()) + 15))
             + lblHora + QStringLiteral("  ") + hora;
    l << BFG_STR::strJustificar(lblPagina, BFG_STR::kTipoTexto, BFG_STR::kAlineacionDerecha, H - 15) + QStringLiteral("  ")
             + QString::number(pagina) + u'/' + QString::number(paginas);
    l << QString(H, u'_');
    l << QString();
    QString titulos = QStringLiteral(" ");
    int16_t alineacion = BFG_STR::kAlineacionIzquierda;
    // Goes by list position, not by the order of colCamposSalida, so titles follow the list's
    // columns. The row loop in booImprimir uses the same skip test and the same alignment rule;
    // change them together or titles and cells part company.
    for (int p = 1; p <= lista->columnCount(); ++p) {
        const int i = intColSalida(p);
        if (i < 0 || anchos[size_t(i)] == 0) continue;
        const CampoSalida& c = colCamposSalida[size_t(i)];
        alineacion = intAlineacion(c.ALINEACION, alineacion);
        titulos += BFG_STR::strJustificar(c.strTitulo(strIdioma), BFG_STR::kTipoTexto, alineacion, anchos[size_t(i)]) + u' ';
    }
    l << titulos;
    l << QString(H, kMacron);
    return l;
}

// Chooses where the listing goes: a file name that is not blank wins, otherwise the printer. A
// printer object is made in both cases, since the file borrows its lines per page.
bool clsConsultas::booImprimirListView(QWidget* p_Form, QTreeWidget* p_objListView, const QString& p_strFichero)
{
    const int puntos = booLetraGrande ? 9 : 8;
    std::unique_ptr<iSalidaListado> impresora;
    common::StepTrap trap(QStringLiteral("InicializarImpresora"));
    trap.step([&] {
        // A printer supplied by FabricaImpresora takes precedence; when it is unset or returns
        // nothing, the code below builds a SalidaImpresora.
        if (FabricaImpresora) impresora = FabricaImpresora(booApaisado, puntos);
    });
    if (!impresora && p_strFichero.trimmed().isEmpty()) {
        // With no printer installed the listing goes to a PDF file the user names.
        QString pdf;
        if (printengine::B_PRINTER::ImpresorasInstaladas().isEmpty()) {
            pdf = printengine::B_PRINTER::strPedirFicheroPdf(strIdioma, p_Form ? p_Form->windowTitle() : QString());
            // An empty name means there is nowhere to print, so the method ends before any output
            // object is made.
            if (pdf.isEmpty()) return false;
        }
        impresora = std::make_unique<SalidaImpresora>(booApaisado, puntos, pdf);
    }
    if (!impresora) impresora = std::make_unique<SalidaImpresora>(booApaisado, puntos, QString());
    if (p_strFichero.trimmed().isEmpty()) return booImprimir(p_Form, p_objListView, *impresora, false);
    SalidaFichero fichero(p_strFichero.trimmed(), impresora->intLineasPagina());
    return booImprimir(p_Form, p_objListView, fichero, true);
}

// Writes heading, rows and footer to either output through iSalidaListado. The wait cursor set
// here is stacked by Qt, so each way out has to restore it once.
bool clsConsultas::booImprimir(QWidget* p_Form, QTreeWidget* p_objListView, iSalidaListado& p_salida, bool p_booFichero)
{
    common::StepTrap trap(QStringLiteral("booImprimirListView"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int W = booApaisado ? (booLetraGrande ? 152 : 170) : 70;
    if (m_booAnchuraExcedida) {
        platform::msgBox(QStringLiteral("Se ha sobrepasado el máximo de anchura de impresión. ")
                             + QStringLiteral("Debe redefinir el ancho de las columnas de salida impresa."),
                         platform::MsgButtons::OkCancel, platform::MsgIcon::Exclamation,
                         p_Form ? p_Form->windowTitle() : QString());
        QApplication::restoreOverrideCursor();
        return false;
    }
    const int filas = p_objListView->topLevelItemCount();
    int L = 1, N = 0, H = W - 2;
    QString fecha, hora;
    {
        common::StepTrap metricas(QStringLiteral("intTotalHojas"));
        metricas.step([&] {
            // 22 lines of each page are held back from the rows, and at least one row is kept on
            // very short pages. With 66 lines L is 44, and 100 rows need (100 + 43) / 44 = 3
            // pages.
            L = std::max(1, p_salida.intLineasPagina() - 22);
            N = filas == 0 ? 0 : (filas + L - 1) / L;
            // The time is read once, so the headings of all pages carry the same stamp.
            const QDateTime ahora = platform::now();
            fecha = ahora.toString(QStringLiteral("dd/MM/yyyy"));
            hora = ahora.toString(QStringLiteral("HH:mm:ss"));
            H = p_salida.booAltaCalidad() ? W : W - 2;
        });
    }
    // An amount is never cut: its column grows to the widest amount.
    std::vector<int> anchos;
    // Growth happens in a copy, leaving the defined widths in colCamposSalida untouched for the
    // next listing.
    for (const auto& c : colCamposSalida) anchos.push_back(c.ANCHURA_IMP);
    for (int r = 0; r < filas; ++r) {
        QTreeWidgetItem* it = p_objListView->topLevelItem(r);
        for (int p = 1; p <= p_objListView->columnCount(); ++p) {
            const int i = intColSalida(p);
            if (i < 0 || anchos[size_t(i)] == 0 || !booImporte(colCamposSalida[size_t(i)])) continue;
            // With a width of 8 and the amount "1.234.567,89" the column becomes 12. This must be
            // finished before the first heading, whose titles use the same widths.
            anchos[size_t(i)] = std::max(anchos[size_t(i)], int(it->text(p - 1).trimmed().size()));
        }
    }
    auto escribir = [&](const QStringList& lineas) {
        for (const QString& l : lineas) p_salida.Linea(l);
    };
    int pagina = 1;
    {
        common::StepTrap cab(QStringLiteral("Imprimir Cabeceras de Página"));
        cab.step([&] { escribir(lineasCabecera(pagina, N, H, fecha, hora, p_objListView, anchos)); });
    }
    int linea = 1;
    for (int r = 0; r < filas; ++r) {
        // With L = 44, the row of index 44 finds linea at 45 and opens page 2. Testing before the
        // row is written avoids an empty last page when the rows fill a page exactly.
        if (linea > L) {
            ++pagina;
            linea = 1;
            // A file runs on as one text with a single heading, so the page break and the repeated
            // heading are for the printer.
            if (!p_booFichero) {
                if (!p_salida.booNuevaPagina()) trap.fail(std::make_exception_ptr(common::RunTimeError(
                                                    common::rterr::DeviceIoError)));
                common::StepTrap cab(QStringLiteral("Imprimir Cabeceras de Página"));
                cab.step([&] { escribir(lineasCabecera(pagina, N, H, fecha, hora, p_objListView, anchos)); });
            }
        }
        QTreeWidgetItem* it = p_objListView->topLevelItem(r);
        QString texto = QStringLiteral(" ");
        // Starts from left again for each row, as the titles do, so inherited alignment does not
        // leak from the last column into the next row.
        int16_t alineacion = BFG_STR::kAlineacionIzquierda;
        for (int p = 1; p <= p_objListView->columnCount(); ++p) {
            const int i = intColSalida(p);
            if (i < 0 || anchos[size_t(i)] == 0) continue;
            const CampoSalida& c = colCamposSalida[size_t(i)];
            const int w = anchos[size_t(i)];
            const QString celda = it->text(p - 1);
            // Updated for amounts too, although their cells do not use it, because the next column
            // may inherit it.
            alineacion = intAlineacion(c.ALINEACION, alineacion);
            if (booImporte(c))
                texto += BFG_STR::strJustificar(celda, BFG_STR::kTipoTexto, BFG_STR::kAlineacionDerecha, w);
            else
                texto += BFG_STR::strJustificar(celda, BFG_STR::kTipoTexto, alineacion, w);
            texto += u' ';
        }
        p_salida.Linea(texto);
        ++linea;
    }
    {
        common::StepTrap pie(QStringLiteral("Imprimir Pie Pagina"));
        pie.step([&] { escribir(lineasPie(p_booFichero, W)); });
    }
    p_salida.Linea(QString(W, u'_'));
    // For a file this is the moment of writing, so a disk failure shows up here and makes the
    // result false.
    if (!p_salida.booTerminar())
        trap.fail(std::make_exception_ptr(common::RunTimeError(common::rterr::DeviceIoError)));
    QApplication::restoreOverrideCursor();
    return !trap.failed();
}

} // namespace queries
