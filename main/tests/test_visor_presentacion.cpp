// The viewer of the file to present on what a real presentation left: the
// Internet file the form-180 module wrote for three declarants, opened as
// the menu opens the viewer, shows every record under its parent, and each
// record read back from its node is one of the data file's records, as
// long as they are.

#include "test_ida_vuelta_salidas.h"

#include "platform/Folders.h"
#include "platform/TextCodec.h"
#include "viewer/F_PANTALLA_VISOR.h"
#include "viewer/clsVisor.h"

#include <QFile>
#include <QTreeWidget>

namespace idavuelta {
namespace {

class VisorPresentacion : public EntornoSalidas {};

TEST_F(VisorPresentacion, FicheroInternetDelModuloReal)
{
    datos180();
    const Resultado r = ejecutar(kInternet180, conValores({kDeclarantes180[0], "ZELVORA ASESORES SL"}),
                                 {kDeclarantes180[0], kDeclarantes180[1]}, QStringLiteral("visor"));
    ASSERT_TRUE(r.booCorrecto) << r.strTextoCajas().toStdString();
    ASSERT_FALSE(r.strInternet.isEmpty());
    QStringList datos;
    ASSERT_TRUE(platform::readTextLines(r.strDatos, datos));
    datos.removeAll(QString());

    viewer::clsVisor visor;
    visor.strIdioma = QStringLiteral("C");
    visor.strBDL = platform::joinPath(platform::programFolder(), QStringLiteral("TRV180R15.MDB"));
    visor.strTablaFormatoEntrada = QStringLiteral("MI_FORMATO_ENTRADA");
    visor.strMascaraFicDisquete = QStringLiteral("*.*");
    visor.strMascaraFicInternet = QStringLiteral("*.180");
    visor.strFicheroConfiguracion = platform::joinPath(platform::stateFolder(), QStringLiteral("VISOR.INI"));
    ASSERT_TRUE(visor.booInicializar());
    viewer::F_PANTALLA_VISOR ventana(visor);
    ventana.CargarArbol(r.strInternet);
    QTreeWidget* arbol = ventana.Arbol();
    ASSERT_EQ(arbol->topLevelItemCount(), 1);
    QTreeWidgetItem* presentador = arbol->topLevelItem(0);
    EXPECT_TRUE(presentador->text(0).startsWith(QStringLiteral("Presentador: ")));
    QStringList declarantes;
    int perceptores = 0;
    QFile f(ventana.strFicheroLectura());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::function<void(QTreeWidgetItem*)> recorrer = [&](QTreeWidgetItem* n) {
        f.seek(n->data(0, Qt::UserRole + 1).toLongLong() - 1);
        const QString registro =
            viewer::F_PANTALLA_VISOR::strRegistroXML(platform::decode(f.readLine()).trimmed());
        // The module stamps the presentation into the records it sends; the
        // type, model, year and tax numbers stay as the data file has them.
        bool hallado = false;
        for (const QString& d : datos)
            hallado = hallado || (d.left(35) == registro.left(35) && d.size() == registro.size());
        EXPECT_TRUE(hallado) << registro.toStdString();
        if (n->text(0).startsWith(QStringLiteral("Declarante: "))) declarantes << n->text(0).mid(12);
        if (n->text(0).startsWith(QStringLiteral("Perceptor: "))) {
            ++perceptores;
            EXPECT_TRUE(n->parent()->text(0).startsWith(QStringLiteral("Declarante: ")));
        }
        for (int i = 0; i < n->childCount(); ++i) recorrer(n->child(i));
    };
    recorrer(presentador);
    EXPECT_EQ(declarantes, (QStringList{kDeclarantes180[0], kDeclarantes180[1]}));
    EXPECT_EQ(perceptores, 5);
}

} // namespace
} // namespace idavuelta
