// The declarant list and the recipient list stay open, as child windows
// of the main window, while the Utilities menu restores a backup and then
// imports a file. Both commands work on the user database under the lists'
// feet: the restore closes it and puts another file in its place, the
// import adds to it. Afterwards each list is used as the user would (page,
// find, open a record, save it) and must show, and write into, the
// database as it now is.

#include "test_importador_entorno.h"

#include "declarants/F_DECLARANTE.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "declarants/VentanaHija.h"
#include "recipients/F_PERCEPTOR.h"
#include "recipients/F_PERCEPTOR_LISTA.h"

#include "backup/F_ELEGIR.h"
#include "backup/F_GUARDAR.h"
#include "backup/F_INFORME_CS.h"
#include "import/F_IMPORTAR.h"
#include "lists/ctrlLista.h"
#include "lists/frmListaBuscar.h"
#include "platform/Folders.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/AlMostrarse.h"
#include "screens/ctlTextBox.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

using declarants::F_DECLARANTE;
using declarants::F_DECLARANTE_LISTA;
using declarants::PantallaRegistro;
using recipients::F_PERCEPTOR;
using recipients::F_PERCEPTOR_LISTA;

namespace {

using testsupport::AlMostrarse;

class ListasAbiertas : public EntornoImportador {
protected:
    shell::Mdi& mdi() { return *ctx.objMdi; }

    template <typename T>
    T* hija()
    {
        for (QMdiSubWindow* m : mdi().areaMdi()->subWindowList())
            if (auto* w = qobject_cast<T*>(m->widget()); w && w->isVisible()) return w;
        return nullptr;
    }

    // The import file written in the state folder; the wizard's steps run
    // on it (declarants already stored get the file's recipients added)
    // and the wizard is closed at its last step.
    void conducirAsistente(const QStringList& lineas, QStringList& informe)
    {
        const QString ruta = platform::joinPath(platform::stateFolder(), "importar.txt");
        ASSERT_TRUE(platform::writeTextLines(ruta, lineas, platform::CodePage::Ansi1252));
        asistente = std::make_unique<AlMostrarse<importacion::F_IMPORTAR>>([ruta, &informe](importacion::F_IMPORTAR& f) {
            f.cboJuego()->setCurrentIndex(0);
            f.txtFichero()->setText(ruta);
            f.cmd(1)->click();
            f.cmd(1)->click();
            if (f.booExistenDatos()) f.opt(0)->setChecked(true);
            f.cmd(1)->click();
            for (int i = 0; i < f.lstErrores()->count(); ++i) informe << f.lstErrores()->item(i)->text();
            f.cmd(2)->click();
        });
    }

    // The rows of the page the list shows, as its view shows them: the
    // names column.
    static QStringList nombresVistos(lists::ctrlLista& l, int columna)
    {
        QStringList r;
        auto& m = l.modelo();
        for (int f = 0; f < m.rowCount(); ++f) {
            const QString t = m.data(m.index(f, columna), Qt::DisplayRole).toString();
            if (!t.isEmpty()) r << t;
        }
        return r;
    }
    static int columna(lists::ctrlLista& l, const QString& cabecera)
    {
        auto& m = l.modelo();
        for (int c = 0; c < m.columnCount(); ++c)
            if (m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == cabecera) return c;
        return -1;
    }
    // The user's find window: the first record whose name contains the text.
    static QString buscar(lists::ctrlLista& l, const QString& texto, const QString& campo)
    {
        l.boton("cmdBuscar")->click();
        lists::frmListaBuscar* f = l.frmBuscar();
        if (!f) return "<sin ventana de búsqueda>";
        f->txtBuscar()->clear();
        QTest::keyClicks(f->txtBuscar(), texto);
        f->cboBuscar(0)->setCurrentIndex(f->cboBuscar(0)->findText(kNombre));
        f->cboBuscar(1)->setCurrentIndex(0);
        f->cmdBuscar(0)->click();
        f->cmdBuscar(2)->click();
        const auto sel = l.datos().colElementoSeleccionado;
        return sel && sel->contains(campo) ? sel->item(campo).toString() : QString();
    }
    // Opens the selected line of the recipient list, checks what its screen
    // shows, changes the base and saves.
    void abrirYGuardarPerceptor(F_PERCEPTOR_LISTA& l, const QString& nombre, const QString& base)
    {
        QString visto;
        bool abierta = false;
        l.alAbrirEditor = [&](F_PERCEPTOR& f) {
            abierta = true;
            visto = f.txt(1)->Text();
            f.txt(6)->strValorGotFocus = f.txt(6)->Text();
            f.txt(6)->setText(base);
            f.txt_LostFocus(6);
            f.cmd_Click(0);
        };
        l.cmd_Click(1);
        l.alAbrirEditor = nullptr;
        EXPECT_TRUE(abierta);
        EXPECT_EQ(visto, nombre);
    }
    // The same on the declarant list: the screen shows the name, a new one
    // is typed and saved.
    void abrirYGuardarDeclarante(F_DECLARANTE_LISTA& l, const QString& nombre, const QString& nuevo)
    {
        QString visto;
        bool abierta = false;
        l.MostrarPantalla = [&](PantallaRegistro& p) {
            abierta = true;
            declarants::MostrarHija(ctx, &p);
            auto& f = dynamic_cast<F_DECLARANTE&>(p);
            visto = f.txt(1)->Text();
            f.txt(1)->Enfocar();
            f.txt(1)->txt()->selectAll();
            QTest::keyClicks(f.txt(1)->txt(), nuevo);
            f.txt(13)->Enfocar();
            f.opt(1)->click();  // the declarant, a person, is its own contact
            f.cmd(0)->click();
            if (p.booActivo) p.close();
        };
        l.cmd_Click(1);
        EXPECT_TRUE(abierta);
        EXPECT_EQ(visto, nombre);
    }
    QString nombre(const QString& nif) { return valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?", {nif}).toString(); }
    QString base(const QString& nif)
    {
        return valor("SELECT BASERET FROM PERCEPTOR WHERE NIFPERC = ?", {nif}).toString();
    }

    inline static const QString kNombre = QStringLiteral("Apellidos y nombre o razón social");
    std::unique_ptr<AlMostrarse<importacion::F_IMPORTAR>> asistente;
};

} // namespace

TEST_F(ListasAbiertas, RestaurarEImportarConLasListasAbiertasYUsarlas)
{
    // What the backup holds: one declarant with five recipients, stored
    // through the import wizard as a user would.
    QStringList informe;
    conducirAsistente({declaranteLinea("72345678Y", "ARANA BENGOA IKER"),
                       perceptorLinea("72345678Y", "11111111H", "COPIA UNO ANE"),
                       perceptorLinea("72345678Y", "22222222J", "COPIA DOS ANE"),
                       perceptorLinea("72345678Y", "33333333P", "COPIA TRES ANE"),
                       perceptorLinea("72345678Y", "44444444A", "COPIA CUATRO ANE"),
                       perceptorLinea("72345678Y", "55555555K", "COPIA CINCO ANE")},
                      informe);
    mdi().MnuImportarDatos_Click();
    ASSERT_TRUE(asistente->booVisto());
    ASSERT_EQ(cuenta("PERCEPTOR"), 5) << informe.join('\n').toStdString() << boxes().toStdString();
    {
        AlMostrarse<backup::F_GUARDAR> guardar([](backup::F_GUARDAR& f) {
            f.txtArchivo()->setText("Copia.dat");
            f.cmd(0)->click();
        });
        ASSERT_TRUE(mdi().MnuHacerCopia_Click()) << boxes().toStdString();
    }
    // Then the user changes the database: three lines gone, a name changed.
    sql("DELETE FROM PERCEPTOR WHERE NIFPERC IN ('33333333P', '44444444A', '55555555K')");
    sql("UPDATE PERSONAS SET NOMBRE = 'CAMBIADO DESPUES ANE' WHERE NIF = '11111111H'");
    ui->clear();

    // The recipient list of the declarant (from the declarant list, which
    // gives way to it), then the declarant list again from the menu.
    mdi().MnuDec_Click(1);
    F_DECLARANTE_LISTA* declarantes = hija<F_DECLARANTE_LISTA>();
    ASSERT_TRUE(declarantes) << boxes().toStdString();
    ASSERT_EQ(declarantes->grdDeclarantes()->datos().lngNumRegistros(), 1);
    declarantes->cmd_Click(6);
    QPointer<F_PERCEPTOR_LISTA> perceptores = hija<F_PERCEPTOR_LISTA>();
    ASSERT_TRUE(perceptores) << boxes().toStdString();
    mdi().MnuDec_Click(1);
    QPointer<F_DECLARANTE_LISTA> lista = hija<F_DECLARANTE_LISTA>();
    ASSERT_TRUE(lista) << boxes().toStdString();
    lists::ctrlLista& grd = *perceptores->grdPerceptores();
    lists::ctrlLista& grdDec = *lista->grdDeclarantes();
    // One line a page, so the restored lines are reached by paging.
    grd.datos().FilasPagina = 1;
    grd.CargarDatos(true, true);
    ASSERT_EQ(grd.datos().lngNumRegistros(), 2);
    const int colNombre = columna(grd, kNombre);
    ASSERT_GE(colNombre, 0);
    EXPECT_TRUE(nombresVistos(grd, colNombre).contains("CAMBIADO DESPUES ANE"));
    ASSERT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();

    // The restore, answered as the user answers it.
    {
        QStringList listados;
        AlMostrarse<backup::F_INFORME_CS> informeCopia([](backup::F_INFORME_CS& r) { r.Cmd(0)->click(); });
        AlMostrarse<backup::F_ELEGIR> elegir([&](backup::F_ELEGIR& f) {
            for (int i = 0; i < f.Archivo()->count(); ++i) listados << f.Archivo()->item(i)->text();
            f.Archivo()->setCurrentRow(0);
            emit f.Archivo()->itemClicked(f.Archivo()->item(0));
            f.cmd(0)->click();
        });
        ui->queueAnswer(platform::MsgResult::Yes);
        mdi().MnuRecuperarCopia_Click();
        EXPECT_TRUE(elegir.booVisto());
        EXPECT_TRUE(informeCopia.booVisto());
        EXPECT_EQ(listados, QStringList{"Copia.ZKQ"});
    }
    ASSERT_EQ(ui->boxes().size(), 2) << boxes().toStdString();  // the restore's question, then its report
    EXPECT_TRUE(ui->boxTexts().at(0).startsWith("Al restaurar la copia de seguridad")) << boxes().toStdString();
    EXPECT_EQ(ui->boxTexts().at(1), shell::TRV180_MAIN::strObtenerMensaje(ctx, "PAN", 16, "C"));
    ui->clear();
    ASSERT_TRUE(perceptores && lista);

    // The lists show the restored database at once, without a reload of
    // their own.
    EXPECT_EQ(grd.datos().lngNumRegistros(), 5);
    EXPECT_EQ(grd.datos().lngNumPaginas(), 5);
    EXPECT_EQ(grdDec.datos().lngNumRegistros(), 1);
    EXPECT_EQ(cuenta("PERCEPTOR"), 5);
    EXPECT_EQ(nombre("11111111H"), "COPIA UNO ANE");
    // Page: every restored line is reached, in the list's order by name.
    QStringList paginas;
    grd.datos().Primero();
    for (int p = 1; p <= grd.datos().lngNumPaginas(); ++p) {
        EXPECT_EQ(grd.datos().lngPaginaActual(), p);
        paginas << nombresVistos(grd, colNombre);
        grd.datos().Siguiente();
    }
    EXPECT_EQ(paginas, QStringList({"COPIA CINCO ANE", "COPIA CUATRO ANE", "COPIA DOS ANE", "COPIA TRES ANE",
                                    "COPIA UNO ANE"}));
    // Find, open and save a line that only the backup had.
    EXPECT_EQ(buscar(grd, "CINCO", "C020_NIF_PERCEPTOR"), "55555555K");
    abrirYGuardarPerceptor(*perceptores, "COPIA CINCO ANE", "2000,00");
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(base("55555555K").toDouble(), 2000.0);
    EXPECT_EQ(cuenta("PERCEPTOR"), 5);
    // The declarant list: find, open and save.
    EXPECT_EQ(buscar(grdDec, "ARANA", "C010_NIF"), "72345678Y");
    abrirYGuardarDeclarante(*lista, "ARANA BENGOA IKER", "ARANA BENGOA IKER JON");
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(nombre("72345678Y"), "ARANA BENGOA IKER JON");
    EXPECT_EQ(nombresVistos(grdDec, columna(grdDec, kNombre)), QStringList{"ARANA BENGOA IKER JON"});

    // The import, through the menu, with both lists still open: one line
    // more for the declarant and a second declarant.
    informe.clear();
    conducirAsistente({declaranteLinea("72345678Y", "ARANA BENGOA IKER JON"),
                       perceptorLinea("72345678Y", "77777777B", "IMPORTADO SIETE ANE"),
                       declaranteLinea("87654321X", "GOITI ZUBIA ANE"),
                       perceptorLinea("87654321X", "66666666Q", "IMPORTADO SEIS ANE")},
                      informe);
    mdi().MnuImportarDatos_Click();
    ASSERT_TRUE(asistente->booVisto());
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(informe.mid(informe.size() - 2), QStringList({"Declarante: 2 registros importados, 0 no importados",
                                                            "Perceptor: 2 registros importados, 0 no importados"}))
        << informe.join('\n').toStdString();
    ASSERT_TRUE(perceptores && lista);
    EXPECT_EQ(grd.datos().lngNumRegistros(), 6);
    EXPECT_EQ(grdDec.datos().lngNumRegistros(), 2);
    grd.datos().Ultimo();
    EXPECT_EQ(nombresVistos(grd, colNombre), QStringList{"IMPORTADO SIETE ANE"});
    EXPECT_EQ(buscar(grd, "SIETE", "C020_NIF_PERCEPTOR"), "77777777B");
    abrirYGuardarPerceptor(*perceptores, "IMPORTADO SIETE ANE", "3000,00");
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(base("77777777B").toDouble(), 3000.0);
    EXPECT_EQ(buscar(grdDec, "GOITI", "C010_NIF"), "87654321X");
    abrirYGuardarDeclarante(*lista, "GOITI ZUBIA ANE", "GOITI ZUBIA ANE MIREN");
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(nombre("87654321X"), "GOITI ZUBIA ANE MIREN");
    EXPECT_EQ(cuenta("PERCEPTOR"), 7);
    EXPECT_EQ(cuenta("DECLARANTE"), 2);
    // What the lists hold is what a fresh connection to the file sees.
    platform::sql::Database d;
    ASSERT_TRUE(d.open(QDir(ctx.strCarpetaTrabajo).filePath("TRV180W15.MDB"), platform::sql::OpenMode::ReadOnly));
    EXPECT_EQ(d.scalar("SELECT COUNT(*) FROM PERCEPTOR").toInt(), 7);
    EXPECT_EQ(d.scalar("SELECT BASERET FROM PERCEPTOR WHERE NIFPERC = '55555555K'").toDouble(), 2000.0);
}
