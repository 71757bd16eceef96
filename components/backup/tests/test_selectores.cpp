// The two file choosers, driven offscreen.

#include "backup/ArbolCarpetas.h"
#include "backup/F_ELEGIR.h"
#include "backup/F_GUARDAR.h"

#include "platform/testsupport/TestFolders.h"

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

void Clic(QAbstractItemView* v, const QModelIndex& i)
{
    v->scrollTo(i);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(i).center());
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
