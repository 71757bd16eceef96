// The declarant list on a started program: its commands, the record lock
// of the declarant they work on (seen by another running copy), and what
// the user database holds afterwards.

#include "OtroPrograma.h"
#include "ProgramaArrancado.h"

#include "declarants/F_DECLARACION.h"
#include "declarants/F_DECLARANTE.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "declarants/F_PRESENTADOR.h"
#include "declarants/VentanaHija.h"
#include "recipients/F_NIF.h"
#include "recipients/F_PERCEPTOR_LISTA.h"
#include "shell/Mensajes.h"
#include "shell/clsGestorRed.h"

#include "lists/ctrlLista.h"
#include "common/FormControls.h"
#include "screens/ctlTextBox.h"
#include "platform/QtUi.h"
#include "platform/testsupport/Esperas.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTimer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using declarants::F_DECLARACION;
using declarants::F_DECLARANTE;
using declarants::F_DECLARANTE_LISTA;
using declarants::PantallaRegistro;

namespace {

class ListaDeclarantes : public ProgramaArrancado {
protected:
    std::unique_ptr<F_DECLARANTE_LISTA> abrir()
    {
        auto l = std::make_unique<F_DECLARANTE_LISTA>(ctx);
        l->MostrarPantalla = [this](PantallaRegistro& p) {
            ++abiertas;
            declarants::MostrarHija(ctx, &p);  // inside the main window, as the program does
            QApplication::setActiveWindow(ctx.objMdi.get());
            bloqueosMientras = filasBloqueo();
            if (responder) responder(p);
            if (p.booActivo) p.close();
        };
        l->show();
        QApplication::setActiveWindow(l.get());
        return l;
    }
    void seleccionar(F_DECLARANTE_LISTA& l, const QString& nif)
    {
        common::Coleccion sel;
        lists::clsDatosLista::InicializarColeccionSeleccion(sel, l.grdDeclarantes()->datos().colClaves());
        lists::clsDatosLista::ModificarCampoElementoSel(sel, "C010_NIF", nif);
        l.grdDeclarantes()->Posicionar(&sel);
    }
    QString seleccionado(F_DECLARANTE_LISTA& l)
    {
        const auto sel = l.grdDeclarantes()->datos().colElementoSeleccionado;
        return sel && sel->contains("C010_NIF") ? sel->item("C010_NIF").toString() : QString();
    }
    QStringList filasBloqueo()
    {
        platform::sql::Database red;
        EXPECT_TRUE(red.open(ctx.objGestorRed->strBD_RED, platform::sql::OpenMode::ReadOnly));
        QStringList r;
        auto st = red.prepare("SELECT OBJETO || '/' || VALOR FROM BLOQUEOS ORDER BY 1");
        while (st.next()) r << st.value(0).toString();
        return r;
    }
    // Another running copy that tries to take the declarant's lock: true
    // when it got it (it lets it go again at once).
    bool otraCopiaBloquea(const QString& nif)
    {
        QProcess p;
        p.start(QStringLiteral(ZKQ_RED_PROBE),
                {prog.datos("_Usuarios"), ctx.objGestorRed->strBD_RED, "shared", "DECLARANTE", nif});
        EXPECT_TRUE(p.waitForStarted(testsupport::kPlazoMs));
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
        return p.exitCode() == 0;
    }
    void escribir(screens::ctlTextBox* caja, const QString& texto, screens::ctlTextBox* siguiente)
    {
        caja->Enfocar();
        caja->txt()->selectAll();
        QTest::keyClicks(caja->txt(), texto);
        siguiente->Enfocar();
    }
    QString mensaje(int n) { return shell::TRV180_MAIN::strObtenerMensaje(ctx, "PAN", n, "C"); }
    // The person's name written by another program (python's sqlite3) as
    // text in the bytes given, which need not be UTF-8.
    void nombreDeOtroPrograma(const QString& nif, const QByteArray& bytes)
    {
        QProcess py;
        py.start("python3", {"-c",
                             "import sqlite3, sys\n"
                             "c = sqlite3.connect(sys.argv[1])\n"
                             "c.execute('UPDATE PERSONAS SET NOMBRE = CAST(? AS TEXT) WHERE NIF = ?',"
                             " (bytes.fromhex(sys.argv[3]), sys.argv[2]))\n"
                             "c.commit()\n",
                             bd().path(), nif, QString::fromLatin1(bytes.toHex())});
        ASSERT_TRUE(py.waitForFinished(testsupport::kPlazoMs));
        ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        ASSERT_EQ(valor("SELECT hex(NOMBRE) || typeof(NOMBRE) FROM PERSONAS WHERE NIF = ?", {nif}).toString(),
                  QString::fromLatin1(bytes.toHex().toUpper()) + "text");
    }
    // A click on the list's line that shows the text.
    void clicEnLinea(F_DECLARANTE_LISTA& l, const QString& texto)
    {
        QTableView* v = l.grdDeclarantes()->lsvLista();
        for (int f = 0; f < v->model()->rowCount(); ++f)
            for (int c = 0; c < v->model()->columnCount(); ++c)
                if (v->model()->index(f, c).data().toString().trimmed() == texto) {
                    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(f, c)).center());
                    return;
                }
        ADD_FAILURE() << "no line shows " << texto.toStdString();
    }

    int abiertas = 0;
    QStringList bloqueosMientras;
    std::function<void(PantallaRegistro&)> responder;
};

} // namespace

TEST_F(ListaDeclarantes, VaciaSoloNuevoYSalir)
{
    auto l = abrir();
    EXPECT_EQ(l->grdDeclarantes()->datos().lngNumRegistros(), 0);
    for (int i : {1, 2, 5, 3, 6, 7, 8}) EXPECT_FALSE(l->cmd(i)->isEnabled()) << i;
    EXPECT_TRUE(l->cmd(0)->isEnabled());
    EXPECT_TRUE(l->cmd(4)->isEnabled());
    l->cmd_Click(1);  // the list's double-click
    EXPECT_EQ(abiertas, 0);
    EXPECT_TRUE(ui->boxes().isEmpty());
    EXPECT_EQ(l->grdDeclarantes()->lblNReg(0)->text(), mensaje(61).trimmed());
}

TEST_F(ListaDeclarantes, NuevoYModificarConSuBloqueo)
{
    declarante("B95000006", "ZUBIA SL");
    auto l = abrir();
    responder = [this](PantallaRegistro& p) {
        auto& f = dynamic_cast<F_DECLARANTE&>(p);
        escribir(f.txt(0), "12345678Z", f.txt(1));
        escribir(f.txt(1), "ABAD ABAD ANA", f.txt(13));
        f.opt(1)->click();
        f.cmd(0)->click();
    };
    l->cmd(0)->click();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(abiertas, 1);
    EXPECT_TRUE(bloqueosMientras.isEmpty());  // New takes no lock
    EXPECT_EQ(l->grdDeclarantes()->datos().lngNumRegistros(), 2);
    EXPECT_EQ(seleccionado(*l), "12345678Z");

    // Modify holds the declarant's lock while its screen is open; cancel
    // reloads nothing and lets the lock go.
    seleccionar(*l, "B95000006");
    responder = [](PantallaRegistro& p) { dynamic_cast<F_DECLARANTE&>(p).cmd(1)->click(); };
    l->cmd(1)->click();
    EXPECT_EQ(bloqueosMientras, QStringList{"DECLARANTE/B95000006"});
    EXPECT_TRUE(filasBloqueo().isEmpty());
    EXPECT_EQ(seleccionado(*l), "B95000006");
}

TEST_F(ListaDeclarantes, OtraCopiaTieneElDeclaranteYElTraspasoLoConserva)
{
    declarante("12345678Z", "ABAD ABAD ANA");
    auto l = abrir();
    seleccionar(*l, "12345678Z");

    // Another copy holds it: message PAN 19 and nothing opens.
    QProcess otra;
    otra.start(QStringLiteral(ZKQ_RED_PROBE),
               {prog.datos("_Usuarios"), ctx.objGestorRed->strBD_RED, "shared", "DECLARANTE", "12345678Z"});
    ASSERT_TRUE(otra.waitForStarted(testsupport::kPlazoMs));
    ASSERT_TRUE(otra.waitForReadyRead(testsupport::kPlazoMs));
    for (int i : {1, 2, 3}) {
        ui->clear();
        l->cmd_Click(i);
        ASSERT_EQ(ui->boxes().size(), 1) << i;
        EXPECT_EQ(ui->boxes().first().text, mensaje(19));
        EXPECT_EQ(ui->boxes().first().title, "Lista de Declarantes");
    }
    EXPECT_EQ(abiertas, 0);
    otra.closeWriteChannel();
    ASSERT_TRUE(otra.waitForFinished(testsupport::kPlazoMs));

    // Handed on to the recipient list: the list closes and the lock stays,
    // so another copy is refused until this copy lets its locks go.
    ui->clear();
    l->cmd_Click(6);
    EXPECT_FALSE(l->booActivo);
    EXPECT_EQ(filasBloqueo(), QStringList{"DECLARANTE/12345678Z"});
    EXPECT_FALSE(otraCopiaBloquea("12345678Z"));
    ctx.objGestorRed->Desbloquear("DECLARANTE", "");
    EXPECT_TRUE(otraCopiaBloquea("12345678Z"));
}

TEST_F(ListaDeclarantes, BorrarPreguntaSegunSusPerceptoresYNoDejaHuerfanos)
{
    declarante("12345678Z", "ABAD ABAD ANA");
    declarante("B95000006", "ZUBIA SL");
    perceptor("12345678Z", 2, "00000002W", "PEREZ PEREZ JUAN");
    sql("INSERT INTO DECLARACION_115 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('12345678Z', 2015, '1T', 1)");
    auto l = abrir();

    seleccionar(*l, "12345678Z");
    ui->queueAnswer(platform::MsgResult::No);
    l->cmd(2)->click();
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().first().text, mensaje(2) + "\r\n\r\n12345678Z - ABAD ABAD ANA");
    EXPECT_EQ(ui->boxes().first().title, mensaje(10));
    EXPECT_EQ(cuenta("DECLARANTE"), 2);
    EXPECT_TRUE(filasBloqueo().isEmpty());

    ui->clear();
    ui->queueAnswer(platform::MsgResult::Yes);
    l->cmd(2)->click();
    EXPECT_EQ(cuenta("DECLARANTE"), 1);
    EXPECT_EQ(cuenta("PERCEPTOR"), 0);
    EXPECT_EQ(cuenta("DECLARACION_115"), 0);
    EXPECT_EQ(l->grdDeclarantes()->datos().lngNumRegistros(), 1);

    ui->clear();
    seleccionar(*l, "B95000006");
    ui->queueAnswer(platform::MsgResult::Yes);
    l->cmd(2)->click();
    ASSERT_FALSE(ui->boxes().isEmpty());
    EXPECT_EQ(ui->boxes().first().text, mensaje(1) + "\r\n\r\nB95000006 - ZUBIA SL");
    EXPECT_EQ(cuenta("DECLARANTE"), 0);
    EXPECT_FALSE(l->cmd(1)->isEnabled());
}

// A name another program stored in Latin-1, last in the name's order:
// shown as any text that cannot be decoded, its line is the one selected,
// opened and deleted, and the deletion's question names it.
TEST_F(ListaDeclarantes, UnNombreQueNoEsUtf8EsElDeSuLinea)
{
    declarante("12345678Z", "ABAD ABAD ANA");
    declarante("B48000002", "ARANA SL");
    declarante("B20000022", "BARRENETXEA SL");
    declarante("A48000001", "CONSTRUCCIONES ZUBIA SL");
    declarante("B95000006", "PROVISIONAL");
    const QByteArray latin1("CONSTRUCCIONES \xD1" "ANDU SL");
    nombreDeOtroPrograma("B95000006", latin1);
    const QString mostrado = QString::fromUtf8(latin1);
    ASSERT_TRUE(mostrado.contains(QChar(0xFFFD)));
    auto l = abrir();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    ASSERT_EQ(l->grdDeclarantes()->datos().lngNumRegistros(), 5);

    clicEnLinea(*l, mostrado);
    EXPECT_EQ(seleccionado(*l), "B95000006");
    EXPECT_EQ(l->grdDeclarantes()->datos().lngFilaActual(), 5);
    // Modificar opens that declarant's screen, its name shown the same.
    QString nifAbierto, nombreAbierto;
    responder = [&](PantallaRegistro& p) {
        auto& f = dynamic_cast<F_DECLARANTE&>(p);
        nifAbierto = f.txt(0)->Text();
        nombreAbierto = f.txt(1)->Text();
        f.cmd(1)->click();
    };
    l->cmd(1)->click();
    EXPECT_EQ(nifAbierto, "B95000006");
    EXPECT_EQ(nombreAbierto, mostrado);
    EXPECT_EQ(seleccionado(*l), "B95000006");

    // Borrar: the question names it; Sí deletes that declarant alone.
    ui->clear();
    clicEnLinea(*l, mostrado);
    ui->queueAnswer(platform::MsgResult::Yes);
    l->cmd(2)->click();
    ASSERT_FALSE(ui->boxes().isEmpty());
    EXPECT_EQ(ui->boxes().first().text, mensaje(1) + "\r\n\r\nB95000006 - " + mostrado);
    EXPECT_EQ(cuenta("DECLARANTE"), 4);
    EXPECT_EQ(cuenta("DECLARANTE", "NIF = 'B95000006'"), 0);
    EXPECT_EQ(cuenta("DECLARANTE", "NIF = 'A48000001'"), 1);
    EXPECT_EQ(l->grdDeclarantes()->datos().lngNumRegistros(), 4);
}

// Alone in the list, such a name is loaded and selected (the list no
// longer loads itself again without end), and corrected on its screen
// it is stored in UTF-8.
TEST_F(ListaDeclarantes, UnNombreQueNoEsUtf8SoloSeCorrigeEnSuPantalla)
{
    declarante("12345678Z", "PROVISIONAL ANA");
    nombreDeOtroPrograma("12345678Z", QByteArray("IBARRA \xD1" "U\xD1" "EZ ANA"));
    auto l = abrir();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    ASSERT_EQ(l->grdDeclarantes()->datos().lngNumRegistros(), 1);
    EXPECT_EQ(seleccionado(*l), "12345678Z");
    responder = [this](PantallaRegistro& p) {
        auto& f = dynamic_cast<F_DECLARANTE&>(p);
        escribir(f.txt(1), QString::fromUtf8("IBARRA ÑUÑEZ ANA"), f.txt(13));
        f.cmd(0)->click();
    };
    l->cmd(1)->click();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(valor("SELECT hex(NOMBRE) FROM PERSONAS WHERE NIF = '12345678Z'").toString(),
              QString::fromLatin1(QByteArray("IBARRA \xC3\x91" "U\xC3\x91" "EZ ANA").toHex().toUpper()));
    EXPECT_EQ(seleccionado(*l), "12345678Z");

    // Perceptores opens that declarant's recipients.
    nombreDeOtroPrograma("12345678Z", QByteArray("IBARRA \xD1" "U\xD1" "EZ ANA"));
    l->grdDeclarantes()->CargarDatos(true, true);
    EXPECT_EQ(seleccionado(*l), "12345678Z");
    l->cmd_Click(6);
    testsupport::vaciarEventos();
    auto* lista = ctx.objMdi->findChild<recipients::F_PERCEPTOR_LISTA*>();
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->grdPerceptores()->datos().varParametrosWhere, QVariantList{"12345678Z"});
    ctx.objGestorRed->Desbloquear("DECLARANTE", "");
}

TEST_F(ListaDeclarantes, ResumenAceptadoSeGuardaEnLaFilaDelDeclarante)
{
    declarante("12345678Z", "ABAD ABAD ANA");
    auto l = abrir();
    seleccionar(*l, "12345678Z");
    responder = [this](PantallaRegistro& p) {
        auto& f = dynamic_cast<F_DECLARACION&>(p);
        EXPECT_EQ(f.txt(0)->Text(), "12345678Z");
        escribir(f.txt(5), "100", f.txt(6));
        f.chk(0)->click();
        f.cmd(0)->click();
    };
    l->cmd(3)->click();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(valor("SELECT ACCESO || RETEN_115 || IMP_RESUMEN_TOTAL FROM DECLARANTE").toString(), "SS100");
    EXPECT_TRUE(filasBloqueo().isEmpty());
}

TEST_F(ListaDeclarantes, DesdeLaVentanaPrincipalPrimeroElPresentador)
{
    // No presenter yet: the menu says so and opens the presenter screen.
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* p = ctx.objMdi->findChild<declarants::F_PRESENTADOR*>();
        ASSERT_TRUE(p);
        visto = true;
        const char* valores[][2] = {{"0", "12345678Z"}, {"1", "GARCIA LOPEZ ANA"}, {"2", "CL"},
                                    {"3", "MAYOR"},     {"9", "ZELVORA"},          {"10", "ABANTO"},
                                    {"11", "48001"},    {"14", "944000222"}};
        for (const auto& v : valores) p->txt(QString(v[0]).toInt())->setText(v[1]);
        p->Opt(0)->click();
        p->cmd(0)->click();
    });
    ctx.objMdi->MnuDec_Click(1);
    EXPECT_TRUE(visto);
    ASSERT_FALSE(ui->boxes().isEmpty());
    EXPECT_EQ(ui->boxes().first().text, mensaje(25));
    EXPECT_EQ(valor("SELECT NIF_PRES FROM PRESENTADOR").toString(), "12345678Z");

    // Now the declarant list opens as a child of the main window.
    ui->clear();
    ctx.objMdi->MnuDec_Click(1);
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    F_DECLARANTE_LISTA* lista = nullptr;
    for (QMdiSubWindow* s : ctx.objMdi->areaMdi()->subWindowList())
        if (auto* l = qobject_cast<F_DECLARANTE_LISTA*>(s->widget())) lista = l;
    ASSERT_TRUE(lista);
    EXPECT_TRUE(lista->booActivo);
    // It opens maximised in the main window.
    auto* marco = qobject_cast<QMdiSubWindow*>(lista->parentWidget());
    ASSERT_TRUE(marco);
    EXPECT_TRUE(marco->isMaximized());
    EXPECT_EQ(lista->cmd(0)->text(), "&Nuevo");
    EXPECT_EQ(lista->windowTitle(), "Lista de Declarantes");
}

// In Basque every Alt letter of the list belongs to one button: Alt+I is
// "&Irten" alone, so it closes the list at once.
TEST_F(ListaDeclarantes, EnEuskeraCadaLetraEsDeUnBoton)
{
    platform::installSharedAccessKeys();  // as the program does
    declarante("12345678Z", "ABAD ABAD ANA");
    auto l = std::make_unique<F_DECLARANTE_LISTA>(ctx);
    l->strIdioma = "E";
    l->show();
    l->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(l.get(), testsupport::kPlazoMs));
    QMap<QChar, QStringList> letras;
    for (QPushButton* b : l->findChildren<QPushButton*>()) {
        const QString t = b->text();
        const qsizetype i = t.indexOf(u'&');
        if (b->isVisible() && i >= 0 && i + 1 < t.size()) letras[t.at(i + 1).toLower()] << t;
    }
    for (auto it = letras.cbegin(); it != letras.cend(); ++it)
        EXPECT_EQ(it->size(), 1) << QString(it.key()).toStdString() << ": " << it->join(" / ").toStdString();
    // A window the key would open instead (the NIF change) is noted and
    // closed.
    QStringList abiertas;
    QTimer cerrador;
    QObject::connect(&cerrador, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            abiertas << w->windowTitle();
            w->close();
        }
    });
    cerrador.start(20);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, Qt::Key_I, Qt::AltModifier);
    // The press an access key makes comes once its button has shown it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !l->isVisible() || !abiertas.isEmpty(); }, testsupport::kPlazoMs));
    EXPECT_FALSE(l->isVisible());
    EXPECT_EQ(abiertas, QStringList());
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}

TEST_F(ListaDeclarantes, CambioDeNifSinAccesoExclusivoYEnEuskera)
{
    declarante("12345678Z", "ABAD ABAD ANA");
    auto l = std::make_unique<F_DECLARANTE_LISTA>(ctx);
    l->strIdioma = "E";
    l->show();
    EXPECT_EQ(l->cmd(0)->text(), "&Berria");
    // The NIF change in Basque too, its key none of the list's others.
    EXPECT_EQ(l->cmd(5)->text(), "I&FZ aldatu");
    EXPECT_EQ(l->grdDeclarantes()->lblNReg(0)->text(),
              shell::TRV180_MAIN::strObtenerMensaje(ctx, "PAN", 61, "E").trimmed());
    seleccionar(*l, "12345678Z");

    // Another copy connected: no exclusive access, message PAN 6, and the
    // copy is back on shared access with the list reloaded.
    QProcess otra;
    otra.start(QStringLiteral(ZKQ_RED_PROBE), {prog.datos("_Usuarios"), ctx.objGestorRed->strBD_RED, "shared"});
    ASSERT_TRUE(otra.waitForStarted(testsupport::kPlazoMs));
    ASSERT_TRUE(otra.waitForReadyRead(testsupport::kPlazoMs));
    l->cmd_Click(5);
    ASSERT_EQ(ui->boxes().size(), 1) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(ui->boxes().first().text, shell::TRV180_MAIN::strObtenerMensaje(ctx, "PAN", 6, "E"));
    EXPECT_TRUE(ctx.objGestorRed->booConectado());
    EXPECT_EQ(l->grdDeclarantes()->datos().lngNumRegistros(), 1);
    otra.closeWriteChannel();
    ASSERT_TRUE(otra.waitForFinished(testsupport::kPlazoMs));
    EXPECT_TRUE(filasBloqueo().isEmpty());
}

// "Perceptores" from the declarant list in the main window: the recipient
// list comes up in its frame, never as a window of its own, and its rows
// are painted whole at once, with the count, the page and the columns laid
// out (they were painted four times: as a window of its own, half shown
// over the declarant list, and twice more in the frame). Its controls are
// drawn by the program's style, with no style sheet's matching on the way,
// in the colours and letters the style sheets gave them.
TEST_F(ListaDeclarantes, LosPerceptoresSeAbrenEnSuMarcoYSePintanEnteros)
{
    declarante("12345678Z", "ABAD ABAD ANA");
    for (int i = 1; i <= 40; ++i)
        perceptor("12345678Z", i, QStringLiteral("%1A").arg(10000000 + i), QStringLiteral("ZELVORA %1").arg(i));
    bool conSeleccion = false;
    ctx.objMdi->ListaDeclarantes(nuevo("DECLARANTE"), conSeleccion);
    testsupport::vaciarEventos();
    F_DECLARANTE_LISTA* declarantes = ctx.objMdi->findChild<F_DECLARANTE_LISTA*>();
    ASSERT_TRUE(declarantes);
    seleccionar(*declarantes, "12345678Z");

    struct Pinturas : QObject {
        int filas = 0;
        bool ventanaPropia = false;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && e->type() == QEvent::Show && qobject_cast<recipients::F_PERCEPTOR_LISTA*>(w) && w->isWindow())
                ventanaPropia = true;
            if (w && e->type() == QEvent::Paint && w->parentWidget())
                if (auto* t = qobject_cast<QTableView*>(w->parentWidget()); t && t->viewport() == w)
                    for (QWidget* a = t; a; a = a->parentWidget())
                        if (qobject_cast<recipients::F_PERCEPTOR_LISTA*>(a)) ++filas;
            return false;
        }
    } pinturas;
    qApp->installEventFilter(&pinturas);
    auto* perceptores = qobject_cast<QPushButton*>(common::formcontrols::find(declarantes, "cmd", 6));
    ASSERT_TRUE(perceptores && perceptores->isEnabled());
    QTest::mouseClick(perceptores, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pinturas.filas > 0; }, testsupport::kPlazoMs));
    testsupport::vaciarEventos();
    qApp->removeEventFilter(&pinturas);
    // Whole, and the rows once more at most as the main window settles
    // (four times before).
    EXPECT_LE(pinturas.filas, 2);
    EXPECT_FALSE(pinturas.ventanaPropia);

    auto* lista = ctx.objMdi->findChild<recipients::F_PERCEPTOR_LISTA*>();
    ASSERT_TRUE(lista);
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(lista->parentWidget()));
    EXPECT_FALSE(ctx.objMdi->findChild<F_DECLARANTE_LISTA*>());
    auto* grd = lista->findChild<lists::ctrlLista*>();
    ASSERT_TRUE(grd);
    EXPECT_EQ(grd->datos().lngNumRegistros(), 40);
    EXPECT_EQ(grd->lsvLista()->style(), QApplication::style());
    for (QWidget* w = grd; w; w = w->parentWidget()) EXPECT_TRUE(w->styleSheet().isEmpty()) << w->metaObject()->className();
    const auto* titulo = qobject_cast<QLabel*>(common::formcontrols::find(lista, "lblTitulo", 0));
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->palette().color(QPalette::Window), QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(titulo->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(titulo->autoFillBackground());
    EXPECT_EQ(titulo->font().pointSize(), 12);
    EXPECT_FALSE(titulo->font().bold());
    for (const char* nombre : {"cmd", "lblDat"})
        EXPECT_FALSE(qobject_cast<QWidget*>(common::formcontrols::find(lista, nombre, 0))->font().bold()) << nombre;
    auto* marco = qobject_cast<QWidget*>(common::formcontrols::find(lista, "Frame1", -1));
    ASSERT_TRUE(marco);
    EXPECT_EQ(marco->grab().toImage().pixelColor(1, 1), QColor(0xE0, 0xE0, 0xE0));
    // The list's light grey is its own, not handed down to its grid.
    EXPECT_EQ(grd->grab().toImage().pixelColor(1, 1), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(grd->lsvLista()->palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    ctx.objGestorRed->Desbloquear("DECLARANTE", "");
}

// Back from a declarant's recipients while a declarant list opened from the
// menu meanwhile is still there: one list remains, on that declarant, not
// a second one beside the first.
TEST_F(ListaDeclarantes, VolverDeLosPerceptoresDejaUnaSolaLista)
{
    declarante("12345678Z", "ABAD ABAD ANA");
    declarante("87654321X", "ZUBIA ZUBIA JON");
    const auto hijas = [&]<typename T>(T*) {
        QList<T*> r;
        for (QMdiSubWindow* s : ctx.objMdi->areaMdi()->subWindowList())
            if (auto* w = qobject_cast<T*>(s->widget()); w && w->isVisible()) r << w;
        return r;
    };
    const auto listas = [&] { return hijas(static_cast<F_DECLARANTE_LISTA*>(nullptr)); };
    // Declarante > Abrir: the main window's list with an empty declarant.
    const auto abrirDelMenu = [&] {
        bool seleccionar = false;
        ctx.objMdi->ListaDeclarantes(nuevo("DECLARANTE"), seleccionar);
    };
    abrirDelMenu();
    ASSERT_EQ(listas().size(), 1);
    seleccionar(*listas().first(), "87654321X");
    listas().first()->cmd_Click(6);
    QCoreApplication::processEvents();
    EXPECT_EQ(listas().size(), 0);
    const auto perceptores = hijas(static_cast<recipients::F_PERCEPTOR_LISTA*>(nullptr));
    ASSERT_EQ(perceptores.size(), 1);

    abrirDelMenu();
    ASSERT_EQ(listas().size(), 1);
    perceptores.first()->cmd_Click(4);
    QCoreApplication::processEvents();
    ASSERT_EQ(listas().size(), 1);
    EXPECT_EQ(seleccionado(*listas().first()), "87654321X");
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}

// A declarant whose name, contact and street another program stored as
// Latin-1 bytes, accepted on its screen with nothing typed: its rows keep
// every byte they were read with.
TEST_F(ListaDeclarantes, AceptadoSinCambiosGuardaLosBytesQueLeyo)
{
    declarante("12345678Z", "PROVISIONAL ANA");
    sql("UPDATE DECLARANTE SET TELF_PERS = 944000000, TIPO_CONTACTO = 'O' WHERE NIF = '12345678Z'");
    otro_programa::Ejecutar(bd().path(),
                            "UPDATE PERSONAS SET NOMBRE = CAST(? AS TEXT), VIA = CAST(? AS TEXT), "
                            "MUNICIPIO = CAST(? AS TEXT) WHERE NIF = '12345678Z'",
                            {QByteArray("IBARRA \xD1" "U\xD1" "EZ ANA"), QByteArray("IBA\xD1" "EZ DE BILBAO"),
                             QByteArray("A\xD1ORGA")});
    otro_programa::Ejecutar(bd().path(), "UPDATE DECLARANTE SET NOMB_PERS = CAST(? AS TEXT) WHERE NIF = '12345678Z'",
                            {QByteArray("GO\xD1I ARANA MIREN")});
    const auto filas = [this] {
        return otro_programa::Filas(bd().path(), "SELECT * FROM DECLARANTE", "DECLARANTE.")
               + otro_programa::Filas(bd().path(), "SELECT * FROM PERSONAS", "PERSONAS.");
    };
    const QStringList antes = filas();
    ASSERT_TRUE(antes.contains("PERSONAS.VIA=b'IBA\\xd1EZ DE BILBAO'")) << antes.join(' ').toStdString();
    auto l = abrir();
    responder = [](PantallaRegistro& p) { dynamic_cast<F_DECLARANTE&>(p).cmd(0)->click(); };
    l->cmd(1)->click();
    EXPECT_EQ(abiertas, 1);
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(filas(), antes);

    // Another copy deletes the declarant while its screen is open: Aceptar
    // stores nothing, says so, and the screen stays.
    bool abiertaTrasAceptar = false;
    responder = [&](PantallaRegistro& p) {
        otro_programa::Ejecutar(bd().path(), "DELETE FROM DECLARANTE", {});
        dynamic_cast<F_DECLARANTE&>(p).cmd(0)->click();
        abiertaTrasAceptar = p.booActivo;
    };
    l->cmd(1)->click();
    ASSERT_EQ(ui->boxes().size(), 1) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(ui->boxes().at(0).text, "No se encuentra en la base de datos el registro que se quiere modificar.");
    EXPECT_TRUE(abiertaTrasAceptar);
    EXPECT_EQ(otro_programa::Filas(bd().path(), "SELECT * FROM PERSONAS", "PERSONAS."),
              antes.filter(QRegularExpression("^PERSONAS\\.")));
    ctx.objGestorRed->Desbloquear("DECLARANTE", "");
}

// A declarant's NIF another program stored as Latin-1 bytes: the list's
// actions that work on the declarant say what it is and how to mend it
// (never that another user may have deleted it), and Modificar Nif stores
// the new NIF on the declarant, its recipients' lines and its person's row.
TEST_F(ListaDeclarantes, UnNifQueNoEsUtf8SeCorrigeConModificarNif)
{
    const QByteArray kNif("B9500000\xD1");
    declarante("B95000006", "ZUBIA SL");
    perceptor("B95000006", 1, "16432789W", "ARANA BENGOA IKER");
    for (const char* tabla : {"PERSONAS SET NIF", "DECLARANTE SET NIF", "PERCEPTOR SET NIFDECL_PERC"})
        otro_programa::Ejecutar(bd().path(),
                                QStringLiteral("UPDATE %1 = CAST(? AS TEXT) WHERE %2 = 'B95000006'")
                                    .arg(QLatin1String(tabla), QString::fromLatin1(tabla).section(' ', 2)),
                                {kNif});
    otro_programa::Ejecutar(bd().path(), "UPDATE PERSONAS SET NOMBRE = CAST(? AS TEXT) WHERE NIF = CAST(? AS TEXT)",
                            {QByteArray("ZUBIA \xD1" "ANDU SL"), kNif});
    auto l = abrir();
    ASSERT_EQ(l->grdDeclarantes()->datos().lngNumRegistros(), 1);
    for (int accion : {1, 2, 3, 6, 8}) {
        SCOPED_TRACE(accion);
        ui->clear();
        l->cmd_Click(accion);
        ASSERT_EQ(ui->boxes().size(), 1) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_EQ(ui->boxes().at(0).text, mensaje(150));
        EXPECT_NE(ui->boxes().at(0).text, mensaje(22));
        EXPECT_EQ(abiertas, 0);
        EXPECT_TRUE(l->isVisible());
    }
    ui->clear();
    alAparecer<recipients::F_NIF>(l.get(), [](recipients::F_NIF& f) {
        f.txt()->setText("B95000006");
        f.txt_LostFocus();
        f.cmd_Click(0);
        if (f.isVisible()) f.cmd_Click(1);
    });
    l->cmd_Click(5);
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(otro_programa::Filas(bd().path(), "SELECT NIF FROM DECLARANTE"), QStringList{"NIF=b'B95000006'"});
    EXPECT_EQ(otro_programa::Filas(bd().path(), "SELECT NIFDECL_PERC FROM PERCEPTOR"),
              QStringList{"NIFDECL_PERC=b'B95000006'"});
    EXPECT_EQ(otro_programa::Filas(bd().path(), "SELECT NOMBRE FROM PERSONAS WHERE NIF = 'B95000006'"),
              QStringList{"NOMBRE=b'ZUBIA \\xd1ANDU SL'"});
    EXPECT_EQ(seleccionado(*l), "B95000006");
    ctx.objGestorRed->Desbloquear("DECLARANTE", "");
}

// A new declarant of a person whose name another program stored as Latin-1
// bytes: the screen takes the name over and the person keeps its bytes.
TEST_F(ListaDeclarantes, NuevoQueTomaElNombreDeOtroProgramaLoGuardaComoSeLeyo)
{
    persona("12345678Z", "PROVISIONAL");
    nombreDeOtroPrograma("12345678Z", QByteArray("IBARRA \xD1" "U\xD1" "EZ ANA"));
    auto l = abrir();
    QString nombreTomado;
    responder = [&](PantallaRegistro& p) {
        auto& f = dynamic_cast<F_DECLARANTE&>(p);
        escribir(f.txt(0), "12345678Z", f.txt(1));
        nombreTomado = f.txt(1)->Text();
        // The declarant is its own contact: the contact's name is its name.
        f.opt(1)->click();
        f.cmd(0)->click();
    };
    ui->queueAnswer(platform::MsgResult::Yes);
    l->cmd(0)->click();
    EXPECT_EQ(nombreTomado, QString::fromUtf8(QByteArray("IBARRA \xD1" "U\xD1" "EZ ANA")));
    ASSERT_EQ(ui->boxes().size(), 1) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(ui->boxes().at(0).text, shell::TRV180_MAIN::strObtenerMensaje(ctx, "CLS", 5, "C"));
    EXPECT_EQ(cuenta("DECLARANTE"), 1);
    EXPECT_EQ(otro_programa::Filas(bd().path(), "SELECT NOMBRE FROM PERSONAS WHERE NIF = '12345678Z'")
                  + otro_programa::Filas(bd().path(), "SELECT NOMB_PERS FROM DECLARANTE"),
              QStringList({"NOMBRE=b'IBARRA \\xd1U\\xd1EZ ANA'", "NOMB_PERS=b'IBARRA \\xd1U\\xd1EZ ANA'"}));
    ctx.objGestorRed->Desbloquear("DECLARANTE", "");
}
