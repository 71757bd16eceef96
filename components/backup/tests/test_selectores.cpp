// The two file choosers, driven offscreen.

#include "backup/ArbolCarpetas.h"
#include "backup/F_ELEGIR.h"
#include "backup/F_GUARDAR.h"

#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "platform/testsupport/TestFolders.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using backup::F_ELEGIR;
using backup::F_GUARDAR;

namespace {

QStringList Textos(const QListWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
}

// On the item's name, where a user clicks (a tree's row runs on past the
// view's right edge).
void Clic(QAbstractItemView* v, const QModelIndex& i)
{
    v->scrollTo(i);
    const QRect r = v->visualRect(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, QPoint(r.left() + qMin(r.width() / 2, 8), r.center().y()));
}

// The current folder's arrow and whole name inside the tree's view.
std::string strActualALaVista(const backup::ArbolCarpetas* a)
{
    const QTreeWidgetItem* i = a->currentItem();
    if (!i) return "ninguna carpeta elegida";
    const QRect r = a->visualRect(a->currentIndex());
    const int texto = a->fontMetrics().horizontalAdvance(i->text(0));
    if (r.isEmpty() || r.left() - a->indentation() < 0 || r.left() + texto > a->viewport()->width() || r.width() < texto)
        return QStringLiteral("'%1' fuera de la vista: %2,%3 ancho %4 de %5")
            .arg(i->text(0)).arg(r.left()).arg(r.width()).arg(texto).arg(a->viewport()->width())
            .toStdString();
    return {};
}

} // namespace

TEST(F_ELEGIR, TiposCarpetasYAceptar)
{
    testsupport::TempDir d;
    for (const char* f : {"a.ZKQ", "b.zkq", "c.txt", "sub/x.ZKQ"}) testsupport::writeBytes(d.file(f), "x");
    F_ELEGIR f;
    f.strPathDefecto = d.path();
    f.AddExtension("*.ZKQ", "Copia de seguridad", "Segurtasun  kopia");
    f.show();
    EXPECT_EQ(f.size(), QSize(447, 253));
    EXPECT_EQ(f.Archivo()->geometry(), QRect(232, 10, 200, 201));
    EXPECT_EQ(f.windowTitle(), "Seleccionar el fichero de copia de seguridad para restaurar");
    ASSERT_EQ(f.cboExtension()->count(), 2);
    EXPECT_EQ(f.cboExtension()->itemText(0), "Copia de seguridad (*.ZKQ)");
    EXPECT_EQ(f.cboExtension()->itemText(1), "Todos los archivos (*.*)");
    EXPECT_EQ(Textos(f.Archivo()), QStringList({"a.ZKQ", "b.zkq"}));
    EXPECT_FALSE(f.cmd(0)->isEnabled());
    f.cboExtension()->setCurrentIndex(1);
    EXPECT_EQ(Textos(f.Archivo()), QStringList({"a.ZKQ", "b.zkq", "c.txt"}));
    f.cboExtension()->setCurrentIndex(0);

    // A clicked file offers Accept, which stays after the folder changes.
    Clic(f.Archivo(), f.Archivo()->model()->index(0, 0));
    EXPECT_TRUE(f.cmd(0)->isEnabled());
    QTreeWidgetItem* sub = f.Carpeta()->item(d.file("sub"));
    ASSERT_NE(sub, nullptr);
    Clic(f.Carpeta(), f.Carpeta()->indexFromItem(sub));
    EXPECT_EQ(f.Carpeta()->carpeta(), d.file("sub"));
    EXPECT_EQ(Textos(f.Archivo()), QStringList{"x.ZKQ"});
    EXPECT_TRUE(f.cmd(0)->isEnabled());
    Clic(f.Archivo(), f.Archivo()->model()->index(0, 0));
    f.cmd(0)->click();
    EXPECT_TRUE(f.booAceptar);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.strArchivoEscogido(), d.file("sub/x.ZKQ"));
}

TEST(F_ELEGIR, EscapeCancelaYTextosPorIdioma)
{
    struct Caso {
        const char* idioma;
        const char* titulo;
        const char* aceptar;
        const char* todos;
    };
    const Caso casos[] = {
        {"C", "Seleccionar el fichero de copia de seguridad para restaurar", "&Aceptar", "Todos los archivos (*.*)"},
        {"E", "Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia", "&Onartu", "Artxibo Guztiak (*.*)"},
        {"e", "Seleccionar el fichero de copia de seguridad para restaurar", "&Aceptar", "Todos los archivos (*.*)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        testsupport::TempDir d;
        testsupport::writeBytes(d.file("a.ZKQ"), "x");
        F_ELEGIR f;
        f.strIdioma = c.idioma;
        f.strPathDefecto = d.path();
        f.show();
        EXPECT_EQ(f.windowTitle(), c.titulo);
        EXPECT_EQ(f.cmd(0)->text(), c.aceptar);
        EXPECT_EQ(f.cboExtension()->count(), 1);
        EXPECT_EQ(f.cboExtension()->currentText(), c.todos);
        Clic(f.Archivo(), f.Archivo()->model()->index(0, 0));
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.booAceptar);
        EXPECT_EQ(f.strArchivoEscogido(), "");
    }
}

TEST(F_GUARDAR, NombreEscogido)
{
    struct Caso {
        const char* escrito;
        bool aceptar;  // Accept offered
        const char* nombre;
    };
    const Caso casos[] = {
        {"  Copia Seguridad 180 2015  ", true, "Copia Seguridad 180 2015.ZKQ"},
        {"copia.dos.txt", true, "copia.ZKQ"},
        {"sinpunto", true, "sinpunto.ZKQ"},
        {"   ", false, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrito);
        testsupport::TempDir d;
        F_GUARDAR f;
        f.strPathDefecto = d.path();
        f.strArchivoDefecto = "Copia Seguridad 180 2015";
        f.show();
        EXPECT_EQ(f.size(), QSize(371, 248));
        EXPECT_EQ(f.cmd(1)->geometry(), QRect(272, 42, 89, 29));
        EXPECT_EQ(f.windowTitle(), "Indicar el nombre del fichero donde crear la copia de seguridad");
        EXPECT_EQ(f.txtArchivo()->text(), "Copia Seguridad 180 2015");
        EXPECT_EQ(f.Carpeta()->carpeta(), d.path());
        f.txtArchivo()->setText(c.escrito);
        EXPECT_EQ(f.cmd(0)->isEnabled(), c.aceptar);
        // Enter accepts a name and does nothing without one.
        QTest::keyClick(f.txtArchivo(), Qt::Key_Return);
        EXPECT_EQ(f.booAceptar, c.aceptar);
        EXPECT_EQ(f.isVisible(), !c.aceptar);
        if (c.nombre) {
            EXPECT_EQ(f.strArchivoEscogido(), d.path() + "/" + c.nombre);
        }
        if (!c.aceptar) {
            f.cmd(1)->click();
            EXPECT_FALSE(f.booAceptar);
            EXPECT_EQ(f.strArchivoEscogido(), "");
        }
    }
}

TEST(F_GUARDAR, TextosEnEuskera)
{
    F_GUARDAR f;
    f.strIdioma = "E";
    f.show();
    EXPECT_EQ(f.windowTitle(), "Adierazi segurtasun kopia gordeko den fitxategiaren izena");
    EXPECT_EQ(f.cmd(0)->text(), "&Onartu");
    EXPECT_EQ(f.cmd(1)->text(), "&Ezeztatu");
}

// Backups kept deep below the home folder: both choosers show where they
// are, the current folder's name whole and in view, however deep, and its
// full path as its tip; a click on a folder below it still reaches it.
TEST(ArbolCarpetas, CarpetaHondaSeLeeEntera)
{
    testsupport::TempDir d;
    QString ruta = d.path();
    for (const char* c : {"Mis documentos", "Año 2015", "iñaki", "Documentos", "Asesoria", "Clientes", "2015", "Copias",
                          "Enero", "Semana 1", "Lunes", "Mañana"})
        ruta += QStringLiteral("/") + QString::fromUtf8(c);
    ASSERT_TRUE(QDir().mkpath(ruta + "/Cierre"));
    F_ELEGIR e;
    F_GUARDAR g;
    for (backup::SelectorCopia* f : {static_cast<backup::SelectorCopia*>(&e), static_cast<backup::SelectorCopia*>(&g)}) {
        SCOPED_TRACE(f->objectName().toStdString());
        f->strPathDefecto = ruta;
        f->show();
        QCoreApplication::processEvents();
        backup::ArbolCarpetas* a = f->Carpeta();
        ASSERT_EQ(a->carpeta(), ruta);
        EXPECT_EQ(strActualALaVista(a), "");
        EXPECT_EQ(a->currentItem()->toolTip(0), ruta);
        QTreeWidgetItem* cierre = a->item(ruta + "/Cierre");
        ASSERT_NE(cierre, nullptr);
        Clic(a, a->indexFromItem(cierre));
        EXPECT_EQ(a->carpeta(), ruta + "/Cierre");
        EXPECT_EQ(strActualALaVista(a), "");
        // Back at the top of the path, the view follows.
        a->setCarpeta(d.path());
        EXPECT_EQ(strActualALaVista(a), "");
    }
}

// A work folder below one that may be passed but not listed (as a home
// folder of mode 0711 is): the choosers open at it, chosen, all the same.
TEST(ArbolCarpetas, BajoUnaCarpetaDePaso)
{
    testsupport::TempDir d;
    const QString trabajo = d.file("paso/Mis documentos/Año 2015");
    ASSERT_TRUE(QDir().mkpath(trabajo));
    ASSERT_TRUE(testsupport::darAlHijo(d.path()));
    testsupport::SoloPaso paso(d.file("paso"));
    ASSERT_TRUE(paso.booHecho());
    const testsupport::ResultadoHijo r = testsupport::ejecutarSinPrivilegios([&] {
        QString salida;
        F_GUARDAR f;
        f.strPathDefecto = trabajo;
        f.show();
        QCoreApplication::processEvents();
        const backup::ArbolCarpetas* a = f.Carpeta();
        salida += a->carpeta() + " | " + (a->currentItem() && a->currentItem() == a->item(trabajo) ? "elegida" : "no elegida")
                  + " | " + QString::fromStdString(strActualALaVista(a));
        return salida;
    });
    ZKQ_OMITIR_SI_OMITIDO(r);
    ASSERT_TRUE(r.booTerminado) << r.strFallo.toStdString();
    EXPECT_EQ(r.strSalida, trabajo + " | elegida | ");
}

namespace {

// A key typed where the focus is, as a person types it.
void Tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr) << "nothing has the focus";
    QTest::keyClick(foco, k, m);
}

// Tab (or Shift+Tab) until the focus is in p_destino; false when the round
// never reaches it.
bool TabHasta(QWidget* p_destino, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    for (int i = 0; i < 12 && QApplication::focusWidget() != p_destino; ++i) {
        QWidget* foco = QApplication::focusWidget();
        if (!foco) return false;
        QTest::keyClick(foco, Qt::Key_Tab, m);
    }
    return QApplication::focusWidget() == p_destino;
}

} // namespace

// Both choosers driven by the keys alone: a folder reached with the arrows
// is the folder chosen, as one clicked is, and the restore chooser lists
// its files and takes one chosen with the arrows.
TEST(Selectores, CarpetaElegidaConLasTeclas)
{
    testsupport::TempDir d;
    for (const char* f : {"fuera.ZKQ", "Abril/a.ZKQ", "Abril/b.ZKQ", "Mayo/m.ZKQ"}) testsupport::writeBytes(d.file(f), "x");
    {
        // The save chooser opens in its name box: back to the tree, down to
        // the first folder, Enter.
        F_GUARDAR f;
        f.strPathDefecto = d.path();
        f.strArchivoDefecto = "Copia";
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f, testsupport::kPlazoMs));
        ASSERT_EQ(QApplication::focusWidget(), f.txtArchivo());
        ASSERT_TRUE(TabHasta(f.Carpeta(), Qt::ShiftModifier));
        Tecla(Qt::Key_Down);
        EXPECT_EQ(f.Carpeta()->carpeta(), d.file("Abril"));
        // Down again reaches the next folder, not the inside of this one.
        Tecla(Qt::Key_Down);
        EXPECT_EQ(f.Carpeta()->carpeta(), d.file("Mayo"));
        Tecla(Qt::Key_Up);
        Tecla(Qt::Key_Return);
        EXPECT_TRUE(f.booAceptar);
        EXPECT_EQ(f.strArchivoEscogido(), d.file("Abril/Copia.ZKQ"));
    }
    {
        F_ELEGIR f;
        f.strPathDefecto = d.path();
        f.AddExtension("*.ZKQ", "Copia de seguridad", "Segurtasun  kopia");
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f, testsupport::kPlazoMs));
        ASSERT_TRUE(TabHasta(f.Carpeta()));
        EXPECT_EQ(Textos(f.Archivo()), QStringList{"fuera.ZKQ"});
        Tecla(Qt::Key_Down);
        EXPECT_EQ(f.Carpeta()->carpeta(), d.file("Abril"));
        EXPECT_EQ(Textos(f.Archivo()), QStringList({"a.ZKQ", "b.ZKQ"}));
        ASSERT_TRUE(TabHasta(f.Archivo()));
        Tecla(Qt::Key_Down);
        EXPECT_TRUE(f.cmd(0)->isEnabled());
        Tecla(Qt::Key_Return);
        EXPECT_TRUE(f.booAceptar);
        EXPECT_EQ(f.strArchivoEscogido(), d.file("Abril/b.ZKQ"));
    }
}

// Tab goes round each chooser as it reads: the restore chooser's left half
// top to bottom (the folder tree, the file type under it), then its right
// half (the file list, Aceptar, Cancelar); the save chooser's tree, its name
// box, Aceptar, Cancelar. The restore chooser went from the tree to
// Cancelar, and only then to the file type and the file list.
TEST(Selectores, ElTabuladorVaComoSeLeeLaVentana)
{
    testsupport::TempDir d;
    testsupport::writeBytes(d.file("copia.ZKQ"), "x");
    // The controls Tab reaches from the tree, in turn, until it comes round.
    auto vuelta = [](QWidget* p_desde) {
        QList<QWidget*> vistos;
        p_desde->setFocus();
        for (int i = 0; i < 12 && !vistos.contains(QApplication::focusWidget()); ++i) {
            vistos << QApplication::focusWidget();
            Tecla(Qt::Key_Tab);
        }
        return vistos;
    };
    {
        F_ELEGIR f;
        f.strPathDefecto = d.path();
        f.AddExtension("*.ZKQ", "Copia de seguridad", "Segurtasun  kopia");
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f, testsupport::kPlazoMs));
        // A file chosen, so Aceptar is offered.
        f.Archivo()->setCurrentRow(0);
        ASSERT_TRUE(f.cmd(0)->isEnabled());
        EXPECT_EQ(vuelta(f.Carpeta()),
                  (QList<QWidget*>{f.Carpeta(), f.cboExtension(), f.Archivo(), f.cmd(0), f.cmd(1)}));
    }
    {
        F_GUARDAR f;
        f.strPathDefecto = d.path();
        f.strArchivoDefecto = "Copia";
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f, testsupport::kPlazoMs));
        EXPECT_EQ(vuelta(f.Carpeta()), (QList<QWidget*>{f.Carpeta(), f.txtArchivo(), f.cmd(0), f.cmd(1)}));
    }
}
