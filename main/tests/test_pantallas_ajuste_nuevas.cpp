// The import wizard and its field editor, the backup choosers and content
// report, the settings dialog with its folder chooser, the update wizard
// the viewer of the file to present and the saved-document viewer, in
// Spanish and in Basque, opened the way the program opens them:
// each caption fits its control, each control lies inside its window and no
// two sibling controls cover each other. Measured in the form font the
// program sets.

#include "AjusteVentanas.h"
#include "test_importador_entorno.h"

#include "records/ImportarDatos.h"
#include "shell/Arranque.h"

#include "backup/F_ELEGIR.h"
#include "backup/F_GUARDAR.h"
#include "backup/F_INFORME_CS.h"
#include "import/F_IMPORTAR.h"
#include "import/F_MOD_CAMPO.h"
#include "import/clsGesImportacion.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/F_DOC_ZKQ.h"
#include "printengine/clsGesDocZKQ.h"
#include "updates/F_APP_PARAM.h"
#include "updates/F_ESC_CARPETA.h"
#include "updates/F_ZKQ_FTP.h"
#include "updates/clsGesActualiz.h"
#include "updates/clsGesParamApp.h"
#include "viewer/F_DatoFormat.h"
#include "viewer/F_IMP_SEL.h"
#include "viewer/F_PANTALLA_VISOR.h"
#include "viewer/clsVisor.h"

#include "platform/Folders.h"
#include "platform/QtUi.h"
#include "platform/testsupport/Esperas.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

namespace {

class AjusteVentanasNuevas : public EntornoImportador {
protected:
    void SetUp() override
    {
        // The program started as it starts, from the font a program has
        // before it sets its own.
        m_fuente = QApplication::font();
        m_nombre = platform::programName();
        m_titulo = platform::defaultTitle();
        shell::IniciarPrograma();
        EntornoImportador::SetUp();
    }
    void TearDown() override
    {
        updates::clsGesParamApp::fnMostrarDialogo() = [](updates::F_APP_PARAM& w) { w.exec(); };
        updates::F_APP_PARAM::fnMostrarCarpeta() = [](updates::F_ESC_CARPETA& c) { c.exec(); };
        updates::clsGesActualiz::fnMostrarAsistente() = [](updates::F_ZKQ_FTP& w) { w.exec(); };
        EntornoImportador::TearDown();
        QApplication::setFont(m_fuente);
        platform::setProgramName(m_nombre);
        platform::setDefaultTitle(m_titulo);
    }
    // Records the faults of a shown window as it stands.
    void anotar(QWidget& w, const QString& pantalla)
    {
        if (!w.isVisible()) w.show();
        QCoreApplication::processEvents();
        for (const QString& d : ajuste::defectos(&w)) fallos << pantalla + ": " + d;
    }

    QStringList fallos;
    QFont m_fuente;
    QString m_nombre, m_titulo;
};

} // namespace

TEST_F(AjusteVentanasNuevas, TextosCabenYControlesDentroSinSolaparse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath("programa/TRV180_2015.INI");
    const QString trabajo = dir.filePath("trabajo");
    const QString exe = dir.filePath("programa/TRV180_2015");
    QDir().mkpath(dir.filePath("programa"));
    QDir().mkpath(trabajo);
    for (const QString& f : {exe, trabajo + "/TRV180W15.MDB"}) {
        QFile fichero(f);
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    }
    // Deep enough that its whole path cannot fit the wizard's file label,
    // as a user's folders often are.
    const QString hondo = platform::joinPath(
        platform::stateFolder(), "una-carpeta-de-datos-con-un-nombre-largo/y-otra-dentro-de-ella-con-otro-nombre-largo");
    ASSERT_TRUE(QDir().mkpath(hondo));
    const QString importar = platform::joinPath(hondo, "importar.txt");
    ASSERT_TRUE(platform::writeTextLines(importar, {declaranteLinea("B48000004", "PRIMERA SL"),
                                                    perceptorLinea("B48000004", "11111111H", "UNO UNO ANE")}));

    for (const QString& idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        // The import wizard through its steps, and its field editor.
        {
            const auto gestor = records::objPrepararImportacion(ctx, idioma, *imp);
            ASSERT_TRUE(gestor);
            importacion::F_IMPORTAR f(*gestor, idioma);
            anotar(f, "F_IMPORTAR 0 " + idioma);
            f.txtFichero()->setText(importar);
            for (int paso = 1; paso <= 3; ++paso) {
                if (paso == 3 && f.booExistenDatos()) f.opt(0)->setChecked(true);
                f.cmd(1)->click();
                anotar(f, QStringLiteral("F_IMPORTAR %1 %2").arg(f.intPaso()).arg(idioma));
            }
            EXPECT_EQ(f.intPaso(), 3);
            importacion::F_MOD_CAMPO m(gestor.get());
            anotar(m, "F_MOD_CAMPO " + idioma);
        }
        // The backup choosers and the content report on the program's own
        // databases.
        {
            backup::F_GUARDAR g;
            g.strIdioma = idioma;
            g.strPathDefecto = trabajo;
            anotar(g, "F_GUARDAR " + idioma);
            backup::F_ELEGIR e;
            e.strIdioma = idioma;
            e.strPathDefecto = trabajo;
            anotar(e, "F_ELEGIR " + idioma);
            backup::F_INFORME_CS r;
            r.strBDE = QDir(ctx.strCarpetaTrabajo).filePath("TRV180W15.MDB");
            r.strBDL = QDir(platform::programFolder()).filePath("TRV180R15.MDB");
            r.strBDPlantilla = QDir(platform::programFolder()).filePath("TRV180W15VB.MDB");
            r.strConfiguracion = dir.filePath("estado.INI");
            r.strRutaCs = trabajo + "/Copia.ZKQ";
            r.strIdioma(idioma);
            for (const char* c : {"RESUMEN_DECLARANTES", "RESUMEN_PRESENTADOR"}) r.colConsultas.add(QString(c), c);
            anotar(r, "F_INFORME_CS " + idioma);
        }
        // The settings dialog, each of its sections, and its folder chooser.
        updates::F_APP_PARAM::fnMostrarCarpeta() = [&](updates::F_ESC_CARPETA& c) {
            anotar(c, "F_ESC_CARPETA " + idioma);
            c.cmd_Click(1);
        };
        bool mostrado = false;
        updates::clsGesParamApp::fnMostrarDialogo() = [&](updates::F_APP_PARAM& w) {
            mostrado = true;
            w.show();
            for (int i = 0; i < 4; ++i) {
                if (!w.lblOpcion(i)->isEnabled()) continue;
                w.lblOpcion_Click(i);
                anotar(w, QStringLiteral("F_APP_PARAM %1 %2").arg(i).arg(idioma));
            }
            w.cmdCarpetaRed_Click();
            w.cmd_Click(1);
        };
        updates::clsGesParamApp().Gestionar(idioma, ini, trabajo + "/TRV180W15.MDB", trabajo + "/TRV180N15.MDB", exe,
                                            2, 1, 0, true);
        EXPECT_TRUE(mostrado);
        // The update wizard's first step.
        mostrado = false;
        updates::clsGesActualiz::fnMostrarAsistente() = [&](updates::F_ZKQ_FTP& w) {
            mostrado = true;
            anotar(w, "F_ZKQ_FTP " + idioma);
            w.close();
        };
        bool terminar = false, copia = false;
        updates::clsGesActualiz().GestionarActualizaciones(false, idioma, ini, 1, 0, 0, trabajo, terminar, copia);
        EXPECT_TRUE(mostrado);
        // The viewer of the file to present on the import file's records,
        // its field grid and its printer dialog.
        {
            viewer::clsVisor v;
            v.strIdioma = idioma;
            v.strBDL = QDir(platform::programFolder()).filePath("TRV180R15.MDB");
            v.strTablaFormatoEntrada = QStringLiteral("MI_FORMATO_ENTRADA");
            v.strMascaraFicDisquete = QStringLiteral("*.*");
            v.strMascaraFicInternet = QStringLiteral("*.180");
            v.strFicheroConfiguracion = dir.filePath("VISOR.INI");
            ASSERT_TRUE(v.booInicializar());
            viewer::F_PANTALLA_VISOR w(v);
            w.CargarArbol(importar);
            anotar(w, "F_PANTALLA_VISOR " + idioma);
            viewer::F_DatoFormat g(v);
            g.strNombre = QStringLiteral("B48000004");
            g.strRegistro = declaranteLinea("B48000004", "PRIMERA SL");
            anotar(g, "F_DatoFormat " + idioma);
            viewer::F_IMP_SEL d;
            d.strIdioma = idioma == QLatin1String("E") ? QStringLiteral("EUS") : QStringLiteral("CAS");
            anotar(d, "F_IMP_SEL " + idioma);
        }
        // The program's file chooser on the work folder: its list shows its
        // headings, sizes, types and dates whole once the folder is read.
        {
            platform::installQtTranslation(idioma);
            {
                QFile copia(trabajo + "/Copia.AKV");
                ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
                copia.write(QByteArray(123456, 'x'));
            }
            platform::QtUi qt;
            platform::FileDialogCall llamada;
            llamada.initialPath = trabajo;
            llamada.filter = QStringLiteral("Copia de seguridad|*.akv|Todos los ficheros|*.*");
            bool visto = false;
            QTimer vigia;
            vigia.setInterval(10);
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!d || visto) return;
                visto = true;
                auto* modelo = d->findChild<QFileSystemModel*>();
                auto* vista = d->findChild<QTreeView*>(QStringLiteral("treeView"));
                if (!modelo || !vista) {
                    fallos << "file chooser without its list";
                    d->reject();
                    return;
                }
                // Types and sizes come from a thread of the model.
                const QDeadlineTimer limite(testsupport::kPlazoMs);
                const QModelIndex copia = modelo->index(trabajo + "/Copia.AKV");
                while (!limite.hasExpired() && modelo->type(copia) != QLatin1String("Copia de seguridad"))
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
                QCoreApplication::processEvents();
                QStringList r;
                ajuste::revisarLista(vista, r);
                for (const QString& f : r) fallos << "file chooser " + idioma + ": " + f;
                d->reject();
            });
            vigia.start();
            qt.chooseFile(llamada);
            vigia.stop();
            EXPECT_TRUE(visto);
            platform::installQtTranslation(QStringLiteral("C"));
        }
        // The saved-document viewer with the print engine's shipped texts.
        {
            platform::sql::Database def;
            ASSERT_TRUE(def.open(QDir(platform::programFolder()).filePath("TRV180R15.MDB"),
                                 platform::sql::OpenMode::ReadOnly));
            printengine::ClsProcesadorImpresion pi;
            QDir().mkpath(dir.filePath("WMF"));
            ASSERT_TRUE(pi.booIniciar(def, idioma, QStringLiteral("180"), dir.filePath("WMF"),
                                      QStringLiteral("TRV180"), 1, 0, 0));
            printengine::clsGesDocZKQ ges;
            ges.setObjPI(&pi);
            printengine::F_DOC_ZKQ w;
            w.setObjGesDoc(&ges);
            anotar(w, "F_DOC_ZKQ " + idioma);
            w.close();
        }
    }
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join("\n").toStdString();
}
