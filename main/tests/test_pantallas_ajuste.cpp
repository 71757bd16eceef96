// Every screen of the main program that opens without a running main
// window, in Spanish and in Basque: each visible caption fits its control
// (its text's width plus what the control itself takes: margins, frame,
// check mark), each control lies inside its window, and no two sibling
// controls cover each other. Measured in the form font the program sets.

#include "test_perceptores_entorno.h"

#include "declarants/F_DECLARACION.h"
#include "declarants/F_DECLARANTE.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "declarants/F_PRESENTADOR.h"
#include "queries/F_CONSULTA_PER.h"
#include "recipients/F_ELEGIR_DONANTES.h"
#include "recipients/F_NIF.h"
#include "recipients/F_PERCEPTOR.h"
#include "recipients/F_PERCEPTOR_LISTA.h"
#include "recipients/clsModNifPrivada.h"
#include "records/clsDeclaracion.h"
#include "records/clsDeclarante.h"
#include "records/clsPerceptor.h"
#include "records/clsPresentador.h"
#include "shell/F_ATTCON.h"
#include "shell/F_ESCUDO.h"
#include "shell/Mdi.h"

#include "common/FormControls.h"
#include "platform/Folders.h"
#include "screens/FuentePantalla.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <functional>

namespace fc = common::formcontrols;

namespace {

// The caption as drawn: "&" marks a mnemonic, "&&" is a literal ampersand.
QString sinMnemonico(const QString& t)
{
    QString r;
    for (int i = 0; i < t.size(); ++i) {
        if (t.at(i) == u'&' && i + 1 < t.size()) ++i;
        r += t.at(i);
    }
    return r;
}

QString nombre(const QWidget* w)
{
    const QString n = fc::name(w);
    const int i = fc::index(w);
    return (n.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : n)
           + (i >= 0 ? QStringLiteral("(%1)").arg(i) : QString());
}

// The width a caption is drawn in on the control, or -1 for a control
// whose text is not checked (no text, an image, rich or wrapped text).
int anchoDisponible(QWidget* w, QString& texto)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text())) return -1;
        texto = l->text();
        int indent = l->indent();
        if (indent < 0) indent = l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(u'x') / 2 : 0;
        return l->contentsRect().width() - 2 * l->margin() - indent;
    }
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (!b || b->text().isEmpty()) return -1;
    texto = b->text();
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    QStyle::SubElement contenido = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b))
        contenido = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b))
        contenido = QStyle::SE_RadioButtonContents;
    else if (auto* p = qobject_cast<QPushButton*>(b)) {
        if (p->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (p->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
    } else
        return -1;
    return b->style()->subElementRect(contenido, &opt, b).width();
}

// What a control covers in its parent: a label only the line its caption
// is drawn on (its box may run under a neighbour, as the designer's labels
// do), nothing for a label without a caption (an image, a band); other
// controls their whole box.
QRect ocupado(QWidget* w)
{
    auto* l = qobject_cast<QLabel*>(w);
    if (!l) return w->geometry();
    if (l->text().isEmpty()) return {};
    if (l->wordWrap()) return l->geometry();
    const QFontMetrics fm = l->fontMetrics();
    int ancho = 0;
    const QStringList lineas = sinMnemonico(l->text()).split(u'\n');
    for (const QString& linea : lineas) ancho = std::max(ancho, fm.horizontalAdvance(linea));
    const QRect texto = QStyle::alignedRect(l->layoutDirection(), QStyle::visualAlignment(l->layoutDirection(), l->alignment()),
                                            QSize(ancho, fm.height() * int(lineas.size())), l->contentsRect());
    return texto.translated(l->pos()).intersected(l->geometry());
}

// Every fault of a shown window, one line each.
QStringList defectos(QWidget* ventana)
{
    QStringList r;
    ventana->ensurePolished();
    const QRect cliente = ventana->rect();
    QList<QWidget*> controles;
    for (QObject* o : fc::controls(ventana))
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisibleTo(ventana) && !w->isWindow()) controles << w;
    for (QWidget* w : ventana->findChildren<QWidget*>())
        if ((qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) && w->isVisibleTo(ventana) && !w->isWindow()
            && !controles.contains(w))
            controles << w;

    for (QWidget* w : controles) {
        QString texto;
        const int ancho = anchoDisponible(w, texto);
        if (ancho >= 0) {
            int necesario = 0;
            for (const QString& linea : sinMnemonico(texto).split(u'\n'))
                necesario = std::max(necesario, w->fontMetrics().horizontalAdvance(linea));
            if (necesario > ancho)
                r << QStringLiteral("%1 \"%2\": %3 px of text in %4 px").arg(nombre(w), texto).arg(necesario).arg(ancho);
        }
        const QRect enVentana(w->mapTo(ventana, QPoint(0, 0)), w->size());
        if (!cliente.contains(enVentana))
            r << QStringLiteral("%1 outside the window: %2,%3 %4x%5 in %6x%7")
                     .arg(nombre(w))
                     .arg(enVentana.x())
                     .arg(enVentana.y())
                     .arg(enVentana.width())
                     .arg(enVentana.height())
                     .arg(cliente.width())
                     .arg(cliente.height());
    }
    for (int i = 0; i < controles.size(); ++i)
        for (int j = i + 1; j < controles.size(); ++j) {
            QWidget* a = controles[i];
            QWidget* b = controles[j];
            if (a->parentWidget() != b->parentWidget()) continue;
            const QRect ra = ocupado(a);
            const QRect rb = ocupado(b);
            if (ra.isEmpty() || rb.isEmpty() || !ra.intersects(rb)) continue;
            r << QStringLiteral("%1 and %2 overlap").arg(nombre(a), nombre(b));
        }
    return r;
}

class AjustePantallas : public EntornoPerceptores {
protected:
    void SetUp() override
    {
        // The font the program sets at start.
        m_fuente = QApplication::font();
        QApplication::setFont(screens::fuentePantalla());
        EntornoPerceptores::SetUp();
        declarante = nuevo("DECLARANTE");
        poner(*declarante, "DECLARANTE", "NIF", QStringLiteral("12345678Z"));
        poner(*declarante, "DECLARANTE", "NOMBRE", QStringLiteral("GARCIA LOPEZ ANA"));
        ASSERT_TRUE(bd().exec("INSERT INTO PERSONAS (NIF, NOMBRE, DESCPROV) VALUES ('12345678Z', 'GARCIA LOPEZ ANA', "
                              "'ZELVORA')"));
        ASSERT_TRUE(bd().exec("INSERT INTO DECLARANTE (NIF, TIPO_CONTACTO) VALUES ('12345678Z', 'R')"));
    }
    void TearDown() override
    {
        EntornoPerceptores::TearDown();
        QApplication::setFont(m_fuente);
    }
    // Shows the window, records its faults and closes it.
    void revisar(QWidget& w, const QString& pantalla)
    {
        if (!w.isVisible()) w.show();
        QCoreApplication::processEvents();
        for (const QString& d : defectos(&w)) fallos << pantalla + ": " + d;
        w.close();
    }

    common::ColeccionPtr declarante;
    QStringList fallos;
    QFont m_fuente;
};

} // namespace

TEST_F(AjustePantallas, TextosCabenYControlesDentroSinSolaparse)
{
    // The start notice comes up at the main window's first activation (both
    // languages side by side).
    QApplication::setActiveWindow(ctx.objMdi.get());
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    auto* aviso = ctx.objMdi->findChild<shell::F_ESCUDO*>();
    ASSERT_TRUE(aviso);
    revisar(*aviso, "F_ESCUDO");
    QCoreApplication::processEvents();
    ui->clear();

    struct Pantalla {
        const char* nombre;
        std::function<void(const QString& idioma)> abrir;
    };
    const Pantalla pantallas[] = {
        {"MDI",
         [&](const QString& idioma) {
             if (idioma == "E")
                 ctx.objMdi->mnuIdEus_Click();
             else
                 ctx.objMdi->mnuIdCas_Click();
             for (const QString& d : defectos(ctx.objMdi.get())) fallos << "MDI " + idioma + ": " + d;
         }},
        {"F_PRESENTADOR",
         [&](const QString& idioma) {
             auto r = common::newColeccion();
             records::clsPresentador(ctx).booBAS_MEM(*r);
             declarants::F_PRESENTADOR f(ctx);
             f.strIdioma = idioma;
             f.colDatos.add(QVariant::fromValue(r), "PRESENTADOR");
             revisar(f, "F_PRESENTADOR " + idioma);
         }},
        {"F_DECLARANTE",
         [&](const QString& idioma) {
             declarants::F_DECLARANTE f(ctx);
             f.strIdioma = idioma;
             revisar(f, "F_DECLARANTE " + idioma);
         }},
        {"F_DECLARACION",
         [&](const QString& idioma) {
             auto d = common::newColeccion();
             auto r = common::newColeccion();
             ASSERT_TRUE(records::clsDeclarante(ctx).booBAS_MEM(d, "12345678Z"));
             records::clsDeclaracion(ctx).booBAS_MEM(r, d);
             declarants::F_DECLARACION f(ctx);
             f.strIdioma = idioma;
             f.colDatos.add(QVariant::fromValue(d), "DECLARANTE");
             f.colDatos.add(QVariant::fromValue(r), "DEC_180");
             revisar(f, "F_DECLARACION " + idioma);
         }},
        {"F_DECLARANTE_LISTA",
         [&](const QString& idioma) {
             declarants::F_DECLARANTE_LISTA f(ctx);
             f.strIdioma = idioma;
             revisar(f, "F_DECLARANTE_LISTA " + idioma);
         }},
        {"F_PERCEPTOR",
         [&](const QString& idioma) {
             auto linea = common::newColeccion();
             records::clsPerceptor(ctx).booNUEVO(*linea);
             recipients::F_PERCEPTOR f(ctx);
             f.strIdioma = idioma;
             f.booAlta = true;
             f.colDatos.add(QVariant::fromValue(declarante), "DECLARANTE");
             f.colDatos.add(QVariant::fromValue(linea), "PERCEPTOR");
             revisar(f, "F_PERCEPTOR " + idioma);
         }},
        {"F_PERCEPTOR_LISTA",
         [&](const QString& idioma) {
             recipients::F_PERCEPTOR_LISTA f(ctx);
             f.strIdioma = idioma;
             f.colDatos.add(QVariant::fromValue(declarante), "DECLARANTE");
             f.colDatos.add(QVariant::fromValue(nuevo("PERCEPTOR")), "PERCEPTOR");
             revisar(f, "F_PERCEPTOR_LISTA " + idioma);
         }},
        {"F_ELEGIR_DONANTES",
         [&](const QString& idioma) {
             recipients::F_ELEGIR_DONANTES f(ctx);
             f.strIdioma = idioma;
             f.strNifDeclarante = QStringLiteral("12345678Z");
             revisar(f, "F_ELEGIR_DONANTES " + idioma);
         }},
        {"F_NIF",
         [&](const QString& idioma) {
             recipients::clsModNifPrivada cambio(ctx);
             auto* f = cambio.frmNif();
             f->strIdioma = idioma;
             f->strNif = QStringLiteral("12345678Z");
             f->strTabla = QStringLiteral("DECLARANTE");
             f->strCampo = QStringLiteral("NIF");
             cambio.colDatos().add(QVariant::fromValue(declarante), "DECLARANTE");
             f->Cargar();
             revisar(*f, "F_NIF " + idioma);
         }},
        {"F_CONSULTA_PER",
         [&](const QString& idioma) {
             queries::F_CONSULTA_PER f(ctx);
             f.strIdioma = idioma;
             f.booDesarrollo = false;
             f.strBDLectura = QDir(platform::programFolder()).filePath("TRV180R15.MDB");
             f.strBDEscritura = QDir(ctx.strCarpetaTrabajo).filePath("TRV180W15.MDB");
             f.Cargar();
             revisar(f, "F_CONSULTA_PER " + idioma);
         }},
        {"F_ATTCON",
         [&](const QString& idioma) {
             shell::F_ATTCON f;
             f.strIdioma = idioma;
             revisar(f, "F_ATTCON " + idioma);
         }},
    };
    for (const char* idioma : {"C", "E"})
        for (const Pantalla& p : pantallas) {
            SCOPED_TRACE(std::string(p.nombre) + " " + idioma);
            p.abrir(QString::fromLatin1(idioma));
            QCoreApplication::processEvents();
        }
    // Still too narrow, known: long button captions that a Windows button
    // wraps onto several lines; a Qt button draws one line, and the button
    // columns have no room for two or three. They wait for a wider button
    // column. Listed whole, so a fixed one shows here too.
    const QStringList conocidos = {
        "F_DECLARANTE_LISTA C: cmd(3) \"&Resumen retenciones e ingresos a cta\"",
        "F_DECLARANTE_LISTA E: cmd(3) \"&Atxikipenen eta konturako sarreren laburpena\"",
        "F_DECLARANTE_LISTA E: cmd(7) \"Beste &aukera batzuk\"",
        "F_CONSULTA_PER E: cmd(4) \"Ordenatu honela ...\"",
    };
    QStringList nuevos;
    QStringList vistos;
    for (const QString& f : fallos) {
        const QString clave = f.section(QStringLiteral(": "), 0, 1);
        if (conocidos.contains(clave))
            vistos << clave;
        else
            nuevos << f;
    }
    EXPECT_TRUE(nuevos.isEmpty()) << nuevos.join("\n").toStdString();
    for (const QString& c : conocidos) EXPECT_TRUE(vistos.contains(c)) << "now fits: " << c.toStdString();
}
