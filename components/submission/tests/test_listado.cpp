// The error tree window and its printed listing.

#include "submission/F_ARBOL_ERRORES.h"
#include "submission/ListadoErrores.h"
#include "submission/clsArbolErrores.h"

#include "common/FormControls.h"
#include "platform/RecordingUi.h"
#include "platform/testsupport/ComprobarPdf.h"
#include "platform/testsupport/TestFolders.h"
#include "printengine/B_PRINTER.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace submission;

namespace {

QString pdfATexto(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(ListadoErrores, CorteDeLineas) {
    const QString x110(110, QLatin1Char('x'));
    const QString palabras = QStringLiteral("NIF del perceptor: ") + QString(20, QLatin1Char('a')) + " " +
                             QString(80, QLatin1Char('b')) + " " + QString(30, QLatin1Char('c'));
    struct Caso {
        const char* nombre;
        QList<NodoListado> nodos;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"110 caben", {{0, x110}}, {x110}},
        {"111 sin blancos", {{0, x110 + "y"}}, {x110, QStringLiteral("y")}},
        {"220 sin blancos ni dos puntos", {{0, x110 + x110}}, {x110, x110, QString()}},
        {"continúa tras los dos puntos", {{0, palabras}},
         {palabras.left(40), QString(19, ' ') + QString(80, 'b'), QString(19, ' ') + QString(30, 'c')}},
        {"corte dentro de la sangría", {{1, QString(200, 'z')}},
         {QStringLiteral("  "), QStringLiteral("  ") + QString(108, 'z'), QStringLiteral("  ") + QString(92, 'z')}},
        {"blanco al subir de nivel", {{0, "a"}, {1, "b"}, {2, "c"}, {1, "d"}},
         {"a", "  b", "    c", " ", "  d"}},
    };
    for (const Caso& c : casos) EXPECT_EQ(lstLineasListado(c.nodos), c.esperado) << c.nombre;

    // Dos puntos más allá de la columna 103: la continuación va a la sangría.
    const QString lejos = QString(104, 'p') + QStringLiteral(": ") + QString(40, 'q');
    const QStringList l = lstLineasListado({{0, lejos}});
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l.at(1), QString(40, 'q'));

    EXPECT_EQ(lngCalcularPosicionCorte(QStringLiteral("ab cd ef"), 5), 3);
    EXPECT_EQ(lngCalcularPosicionCorte(QStringLiteral("abcdef"), 4), 4);
    QStringList trozos;
    SepararEnTrozos(QStringLiteral("abcd"), 4, trozos);  // exactly the width: cut once more
    EXPECT_EQ(trozos, (QStringList{QStringLiteral("abcd"), QString()}));

    QList<NodoListado> muchos;
    for (int i = 0; i < 5001; ++i) muchos.append({0, QString::number(i)});
    const QStringList t = lstLineasListado(muchos);
    ASSERT_EQ(t.size(), 5001);
    EXPECT_EQ(t.at(4999), QStringLiteral("4999"));
    EXPECT_TRUE(t.last().contains(QStringLiteral("Listado truncado")));

    EXPECT_EQ(lngNumeroPaginas(78), 1);
    EXPECT_EQ(lngNumeroPaginas(79), 2);
}

TEST(ListadoErrores, TextoDeEntradaYCabecera) {
    EXPECT_EQ(strTextoEntrada("Falta", "NIF", "123"), QStringLiteral("NIF: Falta '123'"));
    EXPECT_EQ(strTextoEntrada("Falta", "", "123"), QStringLiteral("Falta '123'"));
    EXPECT_EQ(strTextoEntrada("", "", "123"), QStringLiteral("'123'"));
    EXPECT_EQ(strTextoEntrada("", "", ""), QString());

    CabeceraListado cab{"17/12/2026", "01:02:03", QString(80, 'T'), " 180 ", false};
    const QStringList c = lstCabecera(cab, 2, 3);
    ASSERT_EQ(c.size(), 8);
    EXPECT_EQ(c.at(0), QString(125, '_'));
    EXPECT_EQ(c.at(2), QString(90, ' ') + "  Data 17/12/2026");
    EXPECT_EQ(c.at(3), QString(5, ' ') + QString(70, 'T') + QString(15, ' ') + " Ordua 01:02:03");
    EXPECT_EQ(c.at(4), QString(90, ' ') + " Orria 2/3");
    EXPECT_EQ(c.at(5), QString(90, ' ') + "Eredua 180");
    cab.booCastellano = true;
    EXPECT_EQ(lstCabecera(cab, 1, 1).at(4), QString(90, ' ') + QStringLiteral("Página 1/1"));
}

TEST(VentanaArbolErrores, CargaGruposYEntradas) {
    platform::ScopedRecordingUi ui;
    clsArbolErrores a;
    a.AgregarGrupo("Presentador", "K_1", {}, true, "GRUPO");
    a.AgregarGrupo("Declarante", "K_2", "K_1", true, "INFORMATIVO");
    a.AgregarGrupo("Perceptor", "K_3", "K_2", false, "ERROR");
    a.booAgregarError("K_3", "Falta", "NIF", "123");
    a.booAgregarError("K_3", "", "", "");
    F_ARBOL_ERRORES v;
    v.colErrores = a.colErrores;
    v.Cargar();
    QTreeWidget* t = v.Arbol();
    ASSERT_EQ(t->topLevelItemCount(), 1);
    QTreeWidgetItem* raiz = t->topLevelItem(0);
    EXPECT_TRUE(raiz->isExpanded());
    QTreeWidgetItem* hoja = raiz->child(0)->child(0);
    EXPECT_EQ(hoja->text(0), QStringLiteral("Perceptor"));
    ASSERT_EQ(hoja->childCount(), 1);  // the empty entry adds no node
    EXPECT_EQ(hoja->child(0)->text(0), QStringLiteral("NIF: Falta '123'"));
    // An entry is a serious finding: it shows the error sign, not the
    // warning triangle.
    const auto imagen = [](const QIcon& i) { return i.pixmap(16, 16).toImage(); };
    const QIcon grave = QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon aviso = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    ASSERT_NE(imagen(grave), imagen(aviso));
    EXPECT_EQ(imagen(hoja->child(0)->icon(0)), imagen(grave));
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(VentanaArbolErrores, MilGruposYAvisoDelResto) {
    platform::ScopedRecordingUi ui;
    clsArbolErrores a;
    for (int i = 1; i <= 1002; ++i) a.AgregarGrupo(QString::number(i), "K_" + QString::number(i), {}, false, "GRUPO");
    F_ARBOL_ERRORES v;
    v.colErrores = a.colErrores;
    v.Cargar();
    ASSERT_EQ(v.Arbol()->topLevelItemCount(), 1001);
    EXPECT_EQ(v.Arbol()->topLevelItem(999)->text(0), QStringLiteral("1000"));
    EXPECT_TRUE(v.Arbol()->topLevelItem(1000)->text(0).endsWith(QStringLiteral(" 2")));
}

TEST(VentanaArbolErrores, AgrandadaConservaLasDistanciasAlBorde) {
    platform::ScopedRecordingUi ui;
    F_ARBOL_ERRORES v;
    v.show();
    QWidget* salir = qobject_cast<QWidget*>(common::formcontrols::find(&v, "cmd", 4));
    ASSERT_TRUE(salir);
    struct Control {
        QWidget* w;
        bool crece;  // grows with the window, or keeps its size and moves
    };
    const Control controles[] = {{v.Arbol(), true}, {v.cboImpresoras(), true}, {v.cmdImprimir(), false}, {salir, false}};
    auto enVentana = [&](QWidget* w) { return QRect(w->mapTo(&v, QPoint(0, 0)), w->size()); };
    QList<QRect> antes;
    for (const Control& c : controles) antes << enVentana(c.w);
    const QSize tamano = v.size();
    v.resize(tamano + QSize(200, 120));
    ASSERT_EQ(v.size(), tamano + QSize(200, 120)) << "the window cannot be resized";
    for (int i = 0; i < antes.size(); ++i) {
        const QRect ahora = enVentana(controles[i].w);
        SCOPED_TRACE(controles[i].w->objectName().toStdString());
        EXPECT_EQ(v.width() - ahora.right(), tamano.width() - antes[i].right());
        EXPECT_EQ(v.height() - ahora.bottom(), tamano.height() - antes[i].bottom());
        if (controles[i].crece)
            EXPECT_EQ(ahora.left(), antes[i].left());
        else
            EXPECT_EQ(ahora.size(), antes[i].size());
    }
    EXPECT_EQ(enVentana(v.Arbol()).top(), antes[0].top());
}

TEST(VentanaArbolErrores, ListadoImpresoEnPdf) {
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    clsArbolErrores a;
    a.strModelo = "180";
    a.AgregarGrupo("Declarante ZELVORA", "K_1", {}, true, "GRUPO");
    for (int i = 1; i <= 78; ++i) a.booAgregarError("K_1", "Error número " + QString::number(i), "Campo", "");
    F_ARBOL_ERRORES v;
    v.colErrores = a.colErrores;
    v.strModelo = a.strModelo;
    v.setWindowTitle("Lista de errores");
    v.Cargar();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.file("listado.pdf"));
    ASSERT_TRUE(v.booImprimir(printer));  // 79 lines: two pages
    const QString texto = pdfATexto(dir.file("listado.pdf"));
    EXPECT_EQ(texto.count(QLatin1Char('\f')), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 1/2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Página 2/2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Modelo 180")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Lista de errores")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Campo: Error número 78")));
    const int pagina2 = int(texto.indexOf(QLatin1Char('\f')));
    EXPECT_TRUE(texto.mid(pagina2).contains(QStringLiteral("Campo: Error número 78")));
    EXPECT_FALSE(texto.mid(pagina2).contains(QStringLiteral("Error número 77")));

    // A printer that cannot write says so.
    QPrinter malo(QPrinter::HighResolution);
    malo.setOutputFormat(QPrinter::PdfFormat);
    malo.setOutputFileName(dir.file("no/existe/listado.pdf"));
    EXPECT_FALSE(v.booImprimir(malo));
    EXPECT_EQ(ui->boxes().size(), 1);
}

// No printer installed: the list offers a PDF file, and printing asks its
// name and writes the listing there; a cancelled name writes nothing.
TEST(VentanaArbolErrores, SinImpresoraImprimeEnUnPdf) {
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{});
    clsArbolErrores a;
    a.AgregarGrupo("Declarante ZELVORA", "K_1", {}, true, "GRUPO");
    a.booAgregarError("K_1", "Falta", "NIF", "123");
    F_ARBOL_ERRORES v;
    v.colErrores = a.colErrores;
    v.strModelo = "180";
    v.setWindowTitle("Lista de errores");
    v.Cargar();
    ASSERT_EQ(v.cboImpresoras()->count(), 1);
    EXPECT_EQ(v.cboImpresoras()->currentText(), QStringLiteral("Generar un fichero PDF"));
    EXPECT_TRUE(v.cmdImprimir()->isEnabled());
    const QString pdf = dir.file("errores.pdf");
    v.cmdImprimir()->click();  // the name cancelled
    ui->queueFile(pdf);
    v.cmdImprimir()->click();
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    ASSERT_TRUE(testsupport::pdfCorrecto(pdf));
    const QString texto = testsupport::textoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("NIF: Falta '123'"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Modelo 180")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"errores.pdf"}));

    // Chosen in a folder that is a link the user made, it goes where the
    // link leads; one that cannot be written says which and why.
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{});
    const QString real = dir.file(QStringLiteral("disco/Gestoría Año 2015"));
    ASSERT_TRUE(QDir().mkpath(real));
    ASSERT_TRUE(QFile::link(real, dir.file(QStringLiteral("Gestoría enlace"))));
    ui->queueFile(dir.file(QStringLiteral("Gestoría enlace/errores de Iñaki")));
    v.cmdImprimir()->click();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(testsupport::pdfCorrecto(real + QStringLiteral("/errores de Iñaki.pdf")));
    const QString malo = dir.file("errores.pdf/otro.pdf");
    ui->queueFile(malo);
    v.cmdImprimir()->click();
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().at(0).text,
              QStringLiteral("No se ha podido escribir el documento PDF '%1': no se puede abrir la carpeta '%2': una "
                             "parte de la ruta no es una carpeta.")
                  .arg(malo, dir.file("errores.pdf")));
}
