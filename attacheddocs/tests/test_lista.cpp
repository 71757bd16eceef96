// The saved-letters list: which letters it shows, its order, the letter it
// returns and its printed listing.

#include "EntornoAnexos.h"

#include "attacheddocs/F_LISTA.h"
#include "attacheddocs/clsRecurso.h"
#include "attacheddocs/clsRequerimiento.h"

#include "objects/clsgestorObjetos.h"
#include "platform/testsupport/ComprobarPdf.h"
#include "printengine/B_PRINTER.h"
#include "screens/FlexGrid.h"
#include "screens/ImpresoraListado.h"
#include "platform/UiService.h"

#include <QGuiApplication>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>

namespace anexos::pruebas {
namespace {

// Stores letters through freshly made objects, opens F_LISTA over them and checks the grid, the
// buttons, the number handed back and the printed pages. Each test starts the module with arrancar
// before it stores or lists anything. guardar gives back the number a letter received, columna
// reads the grid as strings, and imprimir turns a print into text that can be searched. Message
// boxes gather in m_ui and the PDFs go to m_dir, so a test can also show that the user was told
// nothing.
class AnexosLista : public EntornoAnexos {
protected:
    // Stores a new letter of the kind of e with its taxpayer; its number.
    int32_t guardar(clsEscrito& e, const QString& nif, const QString& nombre, const QString& periodo,
                    const QString& concepto = QString())
    {
        // The object name decides every field name below: RECURSO gives RECU_REC_NIF and
        // RECU_PERIODO, anything else CONT_CON_NIF and CONT_PERIODO.
        const QString o = e.descripcion().strObjeto;
        const QString con = o == QLatin1String("RECURSO") ? QStringLiteral("RECU_REC_") : QStringLiteral("CONT_CON_");
        const QString pre = o == QLatin1String("RECURSO") ? QStringLiteral("RECU_") : QStringLiteral("CONT_");
        auto r = common::newColeccion();
        // e only supplies the kind and the new record; the letter is stored through nueva further
        // down, so one e can serve for several letters.
        e.booNuevo(*r);
        auto& obj = PRINCIPAL::objGestorObjetos();
        obj.AsignarValor(o, con + "NIF", nif, *r);
        obj.AsignarValor(o, con + "NOM", nombre, *r);
        obj.AsignarValor(o, pre + "EJERCICIO", QVariant(qint32(2015)), *r);
        obj.AsignarValor(o, pre + "PERIODO", periodo, *r);
        // Without a concept the field stays as booNuevo left it.
        if (!concepto.isEmpty()) obj.AsignarValor(o, pre + "CONC_IMP", concepto, *r);
        common::Coleccion d;
        d.add(QVariant::fromValue(r), o);
        // Each letter is a new one: a fresh object takes the next number.
        std::unique_ptr<clsEscrito> nueva;
        if (o == QLatin1String("RECURSO"))
            nueva = std::make_unique<clsRecurso>();
        else
            nueva = std::make_unique<clsRequerimiento>();
        const bool recurso = o == QLatin1String("RECURSO");
        // Both parts go through the same object, so the number read afterwards belongs to the one
        // letter that holds them. These are EXPECT checks because a fatal ASSERT cannot be used in
        // a function that returns a value.
        EXPECT_TRUE(nueva->booMEM_BAS(d, "C", recurso ? "RECURSO_IDENTIFICACION" : "CABECERA_REQUERIMIENTO", true, false));
        EXPECT_TRUE(nueva->booMEM_BAS(d, "C", recurso ? "RECURSO_REPOSICION" : "CONTESTACION_REQUERIMIENTO", false, false));
        return nueva->lngSecuencia();
    }
    // The list as printed to a PDF: its pages' text, laid out, and whether
    // every page lies on its side.
    struct Impreso {
        QString texto;
        bool apaisado = false;
    };
    Impreso imprimir(F_LISTA& l)
    {
        // The counter gives each print its own name, lista1.pdf and then lista2.pdf, so a later
        // print in the same test cannot be confused with an earlier one.
        const QString pdf = m_dir.file(QStringLiteral("lista%1.pdf").arg(++m_impresos));
        // The call hands back the printer that was set before; it is kept here and put back right
        // after the click, so the PDF printer does not stay in place for later code.
        auto anterior = screens::setImpresoraListado(std::make_unique<screens::ImpresoraListadoQt>(pdf));
        l.cmd_Click(0);
        screens::setImpresoraListado(std::move(anterior));
        Impreso r;
        QProcess texto;
        // With -layout, values printed side by side stay on one text line, which the line by line
        // checks depend on; the final dash sends the text to standard output.
        texto.start("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(texto.waitForFinished(30000));
        r.texto = QString::fromUtf8(texto.readAllStandardOutput());
        QProcess info;
        info.start("pdfinfo", {pdf});
        EXPECT_TRUE(info.waitForFinished(30000));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"))
                .match(QString::fromUtf8(info.readAllStandardOutput()));
        // A reported size of 842 x 595 gives 842 > 595, so the page is landscape. When pdfinfo
        // prints no size there is no match and the result is false.
        r.apaisado = m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
        return r;
    }
    int m_impresos = 0;
    // Data rows run from 1 to lngFilas() inclusive, so an empty list gives an empty QStringList.
    // The cast is there because controlador() is called on a non-const window.
    static QStringList columna(const F_LISTA& l, int c)
    {
        QStringList out;
        F_LISTA& m = const_cast<F_LISTA&>(l);
        for (int r = 1; r <= m.controlador().lngFilas(); ++r) out << l.grdLista()->TextMatrix(r, c);
        return out;
    }
};

TEST_F(AnexosLista, FiltroOrdenYEscritoElegido)
{
    clsRequerimiento e;
    ASSERT_TRUE(arrancar(e));
    // The letters are stored in an order that is neither the name order nor the tax number order,
    // so a grid that merely kept the order of storing would fail both sort checks.
    const int32_t ana = guardar(e, "12345678Z", "GARCIA LOPEZ ANA", "1");
    const int32_t sl = guardar(e, "B48000012", "ARRIAGA ETXEA SL", "6");
    // A tax number holding an apostrophe (as a host might hand one over).
    const int32_t comilla = guardar(e, "X'1234567", "O'NEILL BRUNO", "17");

    struct Caso {
        const char* nif;
        QStringList nombres;
    };
    // An empty tax number means no filter. The last case has to match nothing: were it pasted into
    // the query text, its OR '1'='1' would be true for every row and the whole list would appear.
    for (const Caso& c : {Caso{"", {"ARRIAGA ETXEA SL", "GARCIA LOPEZ ANA", "O'NEILL BRUNO"}},
                          Caso{"12345678Z", {"GARCIA LOPEZ ANA"}}, Caso{"X'1234567", {"O'NEILL BRUNO"}},
                          Caso{"X' OR '1'='1", {}}}) {
        SCOPED_TRACE(c.nif);
        F_LISTA l;
        l.Inicializar(false, true, false, QString::fromLatin1(c.nif), "Titulo", "C");
        l.show();
        EXPECT_EQ(columna(l, 1), c.nombres);
        const bool hay = !c.nombres.isEmpty();
        // Buttons 0, 1 and 2 (print, sort, choose) need at least one row, while button 3 leaves
        // the window and stays enabled on an empty list.
        for (int i : {0, 1, 2}) EXPECT_EQ(l.cmd(i)->isEnabled(), hay) << i;
        EXPECT_TRUE(l.cmd(3)->isEnabled());
    }

    F_LISTA l;
    l.Inicializar(false, true, false, QString(), "Titulo", "C");
    l.show();
    ASSERT_EQ(l.grdLista()->Cols(), 8);
    // In name order the stored period codes are 6, 1 and 17, shown as February, first quarter and
    // annual.
    EXPECT_EQ(columna(l, 4), (QStringList{"Febrero", "1º trimestre", "Anual"}));
    // The caption names the order that the next click will give, not the current one: sorted by
    // name, it offers the tax number.
    EXPECT_EQ(l.cmd(1)->text(), QStringLiteral("Ordenar por NIF"));
    // Column 5 shown in Spanish, 6 hidden; column 7 (the number) for replies.
    EXPECT_GT(l.grdLista()->columnWidth(4), 0);
    // Indexes in the code count from zero: 4 is the Spanish period, 5 the Basque period and 6 the
    // letter's number. A hidden column keeps its place with width 0, so the indexes are the same
    // in both languages.
    EXPECT_EQ(l.grdLista()->columnWidth(5), 0);
    EXPECT_GT(l.grdLista()->columnWidth(6), 0);
    // The sort toggle keeps the chosen letter selected.
    l.controlador().SeleccionarFilaGrid(l.grdLista(), 2);  // GARCIA LOPEZ ANA
    l.cmd_Click(1);
    EXPECT_EQ(columna(l, 0), (QStringList{"12345678Z", "B48000012", "X'1234567"}));
    EXPECT_EQ(l.cmd(1)->text(), QStringLiteral("Ordenar por nombre"));
    // Sorting by tax number moves the chosen letter from row 2 to row 1, and the selection has to
    // follow it. Had it stayed on row 2, the choice below would return the number of the letter
    // starting with B.
    EXPECT_EQ(l.controlador().lngFilaSeleccionada(), 1);
    l.cmd_Click(2);
    EXPECT_EQ(l.lngSecuencia(), ana);
    (void)sl;
    (void)comilla;

    // Leaving without a choice returns 0.
    F_LISTA salir;
    salir.Inicializar(false, true, false, QString(), "Titulo", "C");
    salir.show();
    salir.cmd_Click(3);
    EXPECT_EQ(salir.lngSecuencia(), 0);
    EXPECT_TRUE(m_ui->boxes().isEmpty()) << m_ui->boxTexts().join(u'|').toStdString();
}

TEST_F(AnexosLista, VaciaEnEuskeraYListadoImpreso)
{
    clsRecurso e;
    ASSERT_TRUE(arrancar(e, kLectura180(), "E"));
    {
        // Opened before any letter is stored, so this is the empty list itself and not a filter
        // without matches.
        F_LISTA vacia;
        // The second flag asks for replies and the third for appeals; here the third is set,
        // matching the clsRecurso started above.
        vacia.Inicializar(false, false, true, QString(), "Titulo", "E");
        vacia.show();
        EXPECT_EQ(vacia.controlador().lngFilas(), 0);
        for (int i : {0, 1, 2}) EXPECT_FALSE(vacia.cmd(i)->isEnabled());
    }
    guardar(e, "12345678Z", "GARCIA LOPEZ ANA", "5");
    guardar(e, "B48000012", "ARRIAGA ETXEA SL", "17");
    F_LISTA l;
    l.Inicializar(false, false, true, QString(), "Berraztertzeko errekurtsoa", "E");
    l.show();
    // Name order puts the letter stored second first, so code 17 (annual) comes before code 5
    // (January).
    EXPECT_EQ(columna(l, 5), (QStringList{"Urtekoa", "Urtarrila"}));
    EXPECT_EQ(l.grdLista()->columnWidth(4), 0);
    EXPECT_GT(l.grdLista()->columnWidth(5), 0);
    EXPECT_EQ(l.grdLista()->columnWidth(6), 0);  // no number for appeals

    const QString pdf = m_dir.file("lista.pdf");
    const QString programa = QCoreApplication::applicationName();
    // Read before printing, because the check further down compares the title after the print with
    // this value.
    const QString tituloAntes = platform::defaultTitle();
    auto anterior = screens::setImpresoraListado(std::make_unique<screens::ImpresoraListadoQt>(pdf));
    l.cmd_Click(0);
    screens::setImpresoraListado(std::move(anterior));
    // The program's title is given back, and Qt's display name is left
    // unset: once set, Qt adds it to every later window's caption.
    EXPECT_EQ(platform::defaultTitle(), tituloAntes);
    // When no display name is set, Qt returns the application name in its place. Changing the
    // application name and seeing the display name follow it proves that printing set none; a
    // display name set earlier would not have changed.
    QCoreApplication::setApplicationName(programa + "2");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), programa + "2");
    // The application name belongs to the whole process, so it is put back for the tests that
    // follow.
    QCoreApplication::setApplicationName(programa);
    QProcess texto;
    texto.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString impreso = QString::fromUtf8(texto.readAllStandardOutput());
    // The heading is not the title as passed in: it is printed in capitals and with a final K.
    EXPECT_TRUE(impreso.contains("BERRAZTERTZEKO ERREKURTSOAK")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("GORDETAKO IDAZKIAK: 2")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("GARCIA LOPEZ ANA")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("ARRIAGA ETXEA SL")) << impreso.toStdString();
}

// No printer installed: the list goes to a PDF file the user names; a
// cancelled name prints nothing and says nothing.
TEST_F(AnexosLista, SinImpresoraElListadoVaAUnPdf)
{
    clsRequerimiento e;
    ASSERT_TRUE(arrancar(e));
    guardar(e, "12345678Z", "GARCIA LOPEZ ANA", "2");
    F_LISTA l;
    l.Inicializar(false, true, false, QString(), "Contestación", "C");
    l.show();
    // An empty list means that no printer is installed. This differs from std::nullopt, which ends
    // the override below.
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList());
    const QString pdf = m_dir.file("elegida.pdf");
    m_ui->clear();
    // No file name is queued yet, so this click plays the user who cancels the file question.
    l.cmd_Click(0);
    EXPECT_FALSE(QFile::exists(pdf));
    // Queues the answer to the next file question, so the same click now prints to this path.
    m_ui->queueFile(pdf);
    l.cmd_Click(0);
    // Ended before the ASSERT below, since a failed ASSERT leaves the test at once and the
    // override would remain for later tests.
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
    EXPECT_TRUE(m_ui->boxes().isEmpty()) << m_ui->boxTexts().join(u'|').toStdString();
    ASSERT_TRUE(testsupport::pdfCorrecto(pdf));
    const QString impreso = testsupport::textoPdf(pdf);
    EXPECT_TRUE(impreso.contains("GARCIA LOPEZ ANA")) << impreso.toStdString();
    EXPECT_FALSE(screens::booImpresoraListadoInstalada());
}

// The printed list holds every column the window shows, with its heading,
// each letter on one line, on landscape pages: for a reply (with its
// number) in Spanish and for an appeal (the Basque period) in Basque.
TEST_F(AnexosLista, ElListadoImpresoLlevaTodasLasColumnasVisibles)
{
    // A long concept on purpose: if the column cut it short or wrapped it, the full text would not
    // be found on the letter's line.
    const QString concepto115 =
        QStringLiteral("Retenciones e ingresos a cuenta. Arrendamiento de inmuebles urbanos");
    struct Caso {
        bool recurso;
        const char* idioma;
        QStringList cabeceras;
        QStringList periodos;
        bool numero;
    };
    const Caso casos[] = {
        {false, "C", {"NIF", "Apellidos y nombre o razón social", "Concepto", "Ejercicio", "Periodo", "Número"},
         {"Febrero", "Anual"}, true},
        {true, "E", {"IFZ", "Abizenak eta izena edo sozietatearen izena", "Kontzeptua", "Ekitaldia", "Aldia"},
         {"Otsaila", "Urtekoa"}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        std::unique_ptr<clsEscrito> e;
        if (c.recurso)
            e = std::make_unique<clsRecurso>();
        else
            e = std::make_unique<clsRequerimiento>();
        ASSERT_TRUE(arrancar(*e, kLectura180(), QString::fromLatin1(c.idioma)));
        const int32_t a = guardar(*e, "12345678Z", "GARCIA LOPEZ ANA", "6", concepto115);
        const int32_t b = guardar(*e, "B48000012", "ARRIAGA ETXEA SL", "17", concepto115);
        F_LISTA l;
        l.Inicializar(false, !c.recurso, c.recurso, QString(), "Titulo", QString::fromLatin1(c.idioma));
        l.show();
        const Impreso impreso = imprimir(l);
        EXPECT_TRUE(impreso.apaisado);
        const QStringList lineas = impreso.texto.split(u'\n');
        // Gives the first line that contains the text, or an empty string. In an empty line no
        // value is found, so a missing row shows up as failed checks that print the whole text.
        auto linea = [&](const QString& que) {
            for (const QString& t : lineas)
                if (t.contains(que)) return t;
            return QString();
        };
        // The headings, in the grid's order, on one line.
        const QString cabecera = linea(c.cabeceras.first());
        qsizetype desde = 0;
        for (const QString& h : c.cabeceras) {
            // Each search starts where the previous heading ended, so a heading that is present
            // but out of order also counts as missing. indexOf then gives -1, which is below
            // desde.
            const qsizetype en = cabecera.indexOf(h, desde);
            EXPECT_GE(en, desde) << h.toStdString() << "\n" << impreso.texto.toStdString();
            // After a miss the position stays where it was, so the remaining headings are still
            // checked.
            desde = en < 0 ? desde : en + h.size();
        }
        // Each letter: every shown value on its line, in the same order.
        struct Fila {
            const char* nif;
            const char* nombre;
            QString periodo;
            int32_t numero;
        };
        for (const Fila& f : {Fila{"12345678Z", "GARCIA LOPEZ ANA", c.periodos[0], a},
                              Fila{"B48000012", "ARRIAGA ETXEA SL", c.periodos[1], b}}) {
            // The tax number finds the letter's line, and all its other values must be on that
            // same line.
            const QString t = linea(QString::fromLatin1(f.nif));
            QStringList valores{QString::fromLatin1(f.nif), QString::fromLatin1(f.nombre), concepto115,
                                QStringLiteral("2015"), f.periodo};
            if (c.numero) valores << QString::number(f.numero);
            qsizetype en = 0;
            for (const QString& v : valores) {
                const qsizetype p = t.indexOf(v, en);
                EXPECT_GE(p, en) << v.toStdString() << "\n" << impreso.texto.toStdString();
                en = p < 0 ? en : p + v.size();
            }
            if (!c.numero) {
                // Only the text after the last value is searched. A small number such as 1 also
                // occurs inside the tax number and in 2015, and would be found there by mistake.
                EXPECT_FALSE(t.mid(en).contains(QString::number(f.numero))) << t.toStdString();
            }
        }
        // The next round calls arrancar again with another kind of letter and another language, so
        // the module is released first.
        PRINCIPAL::LiberarModulo();
    }
}

} // namespace
} // namespace anexos::pruebas
