#include "platform/FileWriting.h"
#include "platform/QtUi.h"
#include "platform/RecordingUi.h"
#include "platform/TraduccionQtEuskera.h"
#include "platform/UiService.h"
#include "platform/testsupport/Servidor.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/TestFolders.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QRegularExpression>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QFileSystemModel>
#include <QDateTime>
#include <QTreeView>
#include <QLabel>
#include <QListView>
#include <QStyle>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// Gives the process's default title back after a test changes it.
struct DefaultTitleGuard {
    QString saved = defaultTitle();
    ~DefaultTitleGuard() { setDefaultTitle(saved); }
};

} // namespace

TEST(RecordingUi, KeepsEveryBoxExactlyAndAnswersFromTheScript)
{
    ScopedRecordingUi rec;
    rec->queueAnswer(MsgResult::No);
    rec->queueAnswer(MsgResult::Retry);

    EXPECT_EQ(msgBox(QStringLiteral("¿Borrar el fichero?\r\nNo se podrá recuperar."), MsgButtons::YesNo,
                     MsgIcon::Question, QStringLiteral("Funciones generales de ficheros")),
              MsgResult::No);
    MessageBoxCall call;
    call.text = QStringLiteral("Unidad no preparada");
    call.title = QStringLiteral("Copia");
    call.icon = MsgIcon::Exclamation;
    call.buttons = MsgButtons::RetryCancel;
    call.defaultButton = 2;
    EXPECT_EQ(ui().messageBox(call), MsgResult::Retry);
    // Queue used up: the default button answers.
    EXPECT_EQ(ui().messageBox(call), MsgResult::Cancel);

    const QList<MessageBoxCall> boxes = rec->boxes();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0].text, QStringLiteral("¿Borrar el fichero?\r\nNo se podrá recuperar."));
    EXPECT_EQ(boxes[0].title, QStringLiteral("Funciones generales de ficheros"));
    EXPECT_EQ(boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(boxes[0].defaultButton, 1);
    EXPECT_EQ(boxes[1].title, QStringLiteral("Copia"));
    EXPECT_EQ(boxes[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(boxes[1].buttons, MsgButtons::RetryCancel);
    EXPECT_EQ(boxes[1].defaultButton, 2);
    EXPECT_EQ(rec->boxTexts(),
              (QStringList{QStringLiteral("¿Borrar el fichero?\r\nNo se podrá recuperar."),
                           QStringLiteral("Unidad no preparada"), QStringLiteral("Unidad no preparada")}));

    rec->clear();
    EXPECT_TRUE(rec->calls().isEmpty());
}

TEST(RecordingUi, UnscriptedRetryBoxesGiveUpAsAnUnattendedRunDoes)
{
    // A Retry default would make every retry loop of the code under test
    // spin for ever once the script is used up.
    ScopedRecordingUi rec;
    MessageBoxCall call;
    call.text = QStringLiteral("No se pudo abrir la base de datos");
    call.buttons = MsgButtons::RetryCancel;
    call.defaultButton = 1;
    EXPECT_EQ(ui().messageBox(call), MsgResult::Cancel);
    call.buttons = MsgButtons::AbortRetryIgnore;
    call.defaultButton = 2;
    EXPECT_EQ(ui().messageBox(call), MsgResult::Abort);
    call.buttons = MsgButtons::YesNo;
    call.defaultButton = 2;
    EXPECT_EQ(ui().messageBox(call), MsgResult::No);
    EXPECT_EQ(rec->boxes().size(), 3);
}

TEST(RecordingUi, InputsChoosersAndShellOpensAreKeptAndScripted)
{
    ScopedRecordingUi rec;
    rec->queueInput(QStringLiteral("2015"));
    rec->queueInput(std::nullopt);
    rec->queueInput(QString());
    rec->queueFile(QStringLiteral("/tmp/datos.txt"));

    EXPECT_EQ(ui().inputBox(QStringLiteral("Ejercicio"), QStringLiteral("Alta"), QStringLiteral("2014")),
              std::optional<QString>(QStringLiteral("2015")));
    EXPECT_EQ(ui().inputBox(QStringLiteral("Ejercicio"), QStringLiteral("Alta"), QString()), std::nullopt);
    // An accepted empty text is not a cancel.
    EXPECT_EQ(ui().inputBox(QStringLiteral("Ejercicio"), QStringLiteral("Alta"), QString()),
              std::optional<QString>(QString()));
    EXPECT_EQ(ui().inputBox(QStringLiteral("Otro"), QString(), QString()), std::nullopt);

    FileDialogCall open;
    open.title = QStringLiteral("Importar");
    open.filter = QStringLiteral("Texto (*.txt)|*.txt");
    EXPECT_EQ(ui().chooseFile(open), QStringLiteral("/tmp/datos.txt"));
    EXPECT_EQ(ui().chooseFile(open), QString());

    EXPECT_TRUE(ui().shellOpen(QStringLiteral("/tmp/ZKQ.INI")));
    rec->setShellOpenResult(false);
    EXPECT_FALSE(ui().shellOpen(QStringLiteral("https://example.org/")));

    const QList<RecordingUi::Call>& calls = rec->calls();
    ASSERT_EQ(calls.size(), 8);
    EXPECT_EQ(calls[0].kind, RecordingUi::Call::Kind::InputBox);
    EXPECT_EQ(calls[0].prompt, QStringLiteral("Ejercicio"));
    EXPECT_EQ(calls[0].box.title, QStringLiteral("Alta"));
    EXPECT_EQ(calls[0].defaultText, QStringLiteral("2014"));
    EXPECT_EQ(calls[4].kind, RecordingUi::Call::Kind::ChooseFile);
    EXPECT_EQ(calls[4].dialog.title, QStringLiteral("Importar"));
    EXPECT_EQ(calls[4].dialog.filter, QStringLiteral("Texto (*.txt)|*.txt"));
    EXPECT_EQ(rec->openedTargets(),
              (QStringList{QStringLiteral("/tmp/ZKQ.INI"), QStringLiteral("https://example.org/")}));
    EXPECT_TRUE(rec->boxes().isEmpty());
}

TEST(RecordingUi, NestedGuardsRestoreThePreviousService)
{
    UiService* before = &ui();
    {
        ScopedRecordingUi outer;
        EXPECT_EQ(&ui(), &outer.get());
        {
            ScopedRecordingUi inner;
            EXPECT_EQ(&ui(), &inner.get());
            msgBox(QStringLiteral("dentro"), MsgButtons::Ok, MsgIcon::None, QStringLiteral("T"));
            EXPECT_EQ(inner->boxTexts(), QStringList{QStringLiteral("dentro")});
        }
        EXPECT_EQ(&ui(), &outer.get());
        msgBox(QStringLiteral("fuera"), MsgButtons::Ok, MsgIcon::None, QStringLiteral("T"));
        EXPECT_EQ(outer->boxTexts(), QStringList{QStringLiteral("fuera")});
    }
    EXPECT_EQ(&ui(), before);
}

TEST(UiService, MsgBoxWithoutTitleUsesTheDefaultTitle)
{
    DefaultTitleGuard guard;
    setDefaultTitle(QStringLiteral("TRV180_2015"));
    ScopedRecordingUi rec;
    msgBox(QStringLiteral("Hecho"));
    ASSERT_EQ(rec->boxes().size(), 1);
    EXPECT_EQ(rec->boxes()[0].title, QStringLiteral("TRV180_2015"));
    EXPECT_EQ(rec->boxes()[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(rec->boxes()[0].icon, MsgIcon::None);
}

TEST(UiService, ButtonAnswersFollowEachSetsOrder)
{
    struct Case {
        MsgButtons buttons;
        int position;
        MsgResult answer;
    };
    const Case cases[] = {
        {MsgButtons::Ok, 1, MsgResult::Ok},
        {MsgButtons::OkCancel, 2, MsgResult::Cancel},
        {MsgButtons::AbortRetryIgnore, 1, MsgResult::Abort},
        {MsgButtons::AbortRetryIgnore, 2, MsgResult::Retry},
        {MsgButtons::AbortRetryIgnore, 3, MsgResult::Ignore},
        {MsgButtons::YesNoCancel, 2, MsgResult::No},
        {MsgButtons::YesNoCancel, 3, MsgResult::Cancel},
        {MsgButtons::YesNo, 1, MsgResult::Yes},
        {MsgButtons::YesNo, 2, MsgResult::No},
        {MsgButtons::RetryCancel, 1, MsgResult::Retry},
        // A default beyond the set falls back to the first button.
        {MsgButtons::YesNo, 3, MsgResult::Yes},
        {MsgButtons::OkCancel, 0, MsgResult::Ok},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buttonAnswer(c.buttons, c.position), c.answer)
            << static_cast<int>(c.buttons) << " position " << c.position;
    // The numeric values that stored settings and callers compare.
    EXPECT_EQ(static_cast<int>(MsgButtons::YesNo), 4);
    EXPECT_EQ(static_cast<int>(MsgResult::Yes), 6);
    EXPECT_EQ(static_cast<int>(MsgResult::No), 7);
}

TEST(UiService, HeadlessAnswersAtOnceWithoutBlocking)
{
    HeadlessUi headless;
    MessageBoxCall call;
    call.buttons = MsgButtons::YesNoCancel;
    call.defaultButton = 3;
    EXPECT_EQ(headless.messageBox(call), MsgResult::Cancel);
    call.buttons = MsgButtons::Ok;
    call.defaultButton = 1;
    EXPECT_EQ(headless.messageBox(call), MsgResult::Ok);
    // A retry with nobody to mend the cause would loop: it gives up.
    call.buttons = MsgButtons::RetryCancel;
    EXPECT_EQ(headless.messageBox(call), MsgResult::Cancel);
    call.buttons = MsgButtons::AbortRetryIgnore;
    call.defaultButton = 2;
    EXPECT_EQ(headless.messageBox(call), MsgResult::Abort);
    EXPECT_EQ(headless.inputBox(QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("d")), std::nullopt);
    EXPECT_EQ(headless.chooseFile(FileDialogCall{}), QString());
    EXPECT_FALSE(headless.shellOpen(QStringLiteral("/tmp")));
}

TEST(UiService, NothingInstalledMeansHeadless)
{
    std::unique_ptr<UiService> saved = setUi(nullptr);
    EXPECT_NE(dynamic_cast<HeadlessUi*>(&ui()), nullptr);
    EXPECT_EQ(msgBox(QStringLiteral("¿Seguir?"), MsgButtons::YesNo), MsgResult::Yes);
    setUi(std::move(saved));
}

TEST(UiService, DesktopUiWithoutADisplayIsHeadless)
{
    // Tests run on the offscreen platform, which no one can answer.
    std::unique_ptr<UiService> saved = setUi(nullptr);
    installDesktopUi();
    EXPECT_NE(dynamic_cast<HeadlessUi*>(&ui()), nullptr);
    EXPECT_EQ(dynamic_cast<QtUi*>(&ui()), nullptr);
    setUi(std::move(saved));
}

TEST(UiService, VbFiltersBecomeQtFilters)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Texto|*.txt"), QStringLiteral("Texto (*.txt)")},
        {QStringLiteral("Texto (*.txt)|*.txt|Todos (*.*)|*.*"), QStringLiteral("Texto (*.txt);;Todos (*)")},
        {QStringLiteral("Bases de datos|*.mdb;*.MDB|Copias|*.zip"),
         QStringLiteral("Bases de datos (*.mdb *.MDB);;Copias (*.zip)")},
        // The patterns that count are the VB ones, not those the text shows.
        {QStringLiteral("Texto (*.txt)|*.txt;*.prn"), QStringLiteral("Texto (*.txt *.prn)")},
        // Parentheses that are not patterns stay.
        {QStringLiteral("Ficheros (de texto)|*.txt"), QStringLiteral("Ficheros (de texto) (*.txt)")},
        {QStringLiteral("Texto|*.txt|"), QStringLiteral("Texto (*.txt)")},
        // Already in Qt form, or nothing at all.
        {QStringLiteral("Texto (*.txt);;Todos (*)"), QStringLiteral("Texto (*.txt);;Todos (*)")},
        {QString(), QString()},
    };
    for (const auto& [vb, qt] : cases) EXPECT_EQ(qtFileFilter(vb), qt) << vb.toStdString();
}

namespace {

// Runs action on the first modal dialog that shows up, from the event loop
// the dialog itself runs, and again while that dialog stays open (on a
// loaded machine a chooser may not take its answer before it has read its
// folder); a dialog still open after the generous limit is rejected so that
// a fault cannot hang the test run.
void whenDialogShows(std::function<void(QWidget*)> action)
{
    struct State {
        QElapsedTimer elapsed;
        bool acted = false;
        QPointer<QWidget> answered;
    };
    // The application's child, so a poll still running when the test ends
    // goes with it, and its state with its slot.
    auto* poll = new QTimer(qApp);
    poll->setInterval(10);
    auto state = std::make_shared<State>();
    state->elapsed.start();
    QObject::connect(poll, &QTimer::timeout, [poll, state, action] {
        QWidget* dialog = QApplication::activeModalWidget();
        const bool inTime = state->elapsed.elapsed() < testsupport::kPlazoMs;
        const bool due = state->acted ? dialog && dialog == state->answered.data() : dialog != nullptr;
        if (due && inTime) {
            state->acted = true;
            state->answered = dialog;
            action(dialog);
            return;
        }
        if (!state->acted && !dialog && inTime) return;
        if (due) {
            if (auto* d = qobject_cast<QDialog*>(dialog)) {
                ADD_FAILURE() << "dialog left open";
                d->reject();
            }
        }
        poll->stop();
        poll->deleteLater();
    });
    poll->start();
}

} // namespace

TEST(QtUi, BoxesShowTheCallAndAnswerTheButtonPressed)
{
    DefaultTitleGuard guard;
    setDefaultTitle(QStringLiteral("KWP18015"));
    QtUi qt;
    MessageBoxCall call;
    call.text = QStringLiteral("Línea 1\r\nLínea <2>");
    call.icon = MsgIcon::Critical;
    call.buttons = MsgButtons::YesNoCancel;
    call.defaultButton = 2;

    QString shownTitle, shownText;
    QStringList captions;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    whenDialogShows([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        shownTitle = box->windowTitle();
        shownText = box->text();
        shownIcon = box->icon();
        for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) captions << box->button(b)->text();
        QTest::keyClick(box, Qt::Key_Return);  // the default button
    });
    EXPECT_EQ(qt.messageBox(call), MsgResult::No);
    EXPECT_EQ(shownTitle, QStringLiteral("KWP18015"));
    EXPECT_EQ(shownText, QStringLiteral("Línea 1\nLínea <2>"));
    EXPECT_EQ(shownIcon, QMessageBox::Critical);
    // Spanish captions, as the users' desktops show them.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("&Sí"), QStringLiteral("&No"), QStringLiteral("&Cancelar")}));

    call.title = QStringLiteral("Copia");
    call.buttons = MsgButtons::AbortRetryIgnore;
    call.defaultButton = 1;
    whenDialogShows([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        shownTitle = box->windowTitle();
        box->button(QMessageBox::Ignore)->click();
    });
    EXPECT_EQ(qt.messageBox(call), MsgResult::Ignore);
    EXPECT_EQ(shownTitle, QStringLiteral("Copia"));

    call.buttons = MsgButtons::OkCancel;
    whenDialogShows([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(qt.messageBox(call), MsgResult::Cancel);
}

// Every text a person reads in Qt's own folder and file choosers (labels,
// buttons, their tips, the lists' places and headings, the menus) is in
// the program's language: Spanish as Qt's translation has it, Basque from
// our own table, since Qt ships no Basque; never English, nor Spanish in a
// Basque run.
TEST(QtUi, FolderChooserInTheProgramsLanguage)
{
    const QString carpeta = QDir::tempPath() + QStringLiteral("/elegir");
    ASSERT_TRUE(QDir().mkpath(carpeta + QStringLiteral("/sub")));
    // What a chooser shows of its own: its texts, tips, list items, headings
    // and the entries of its menus (context menus included), each once.
    auto textos = [](QWidget* w) {
        QStringList r;
        auto anadir = [&r](const QString& t) {
            if (!t.trimmed().isEmpty() && !r.contains(t)) r << t;
        };
        for (QWidget* h : w->findChildren<QWidget*>()) {
            if (!h->isVisibleTo(w)) continue;
            anadir(h->toolTip());
            anadir(h->whatsThis());
            if (auto* l = qobject_cast<QLabel*>(h)) anadir(l->text());
            if (auto* b = qobject_cast<QAbstractButton*>(h)) anadir(b->text());
            if (auto* c = qobject_cast<QComboBox*>(h))
                for (int i = 0; i < c->count(); ++i) anadir(c->itemText(i));
            if (auto* v = qobject_cast<QAbstractItemView*>(h); v && v->model()) {
                const QAbstractItemModel* m = v->model();
                for (int i = 0; i < m->rowCount(v->rootIndex()); ++i)
                    anadir(m->index(i, 0, v->rootIndex()).data().toString());
                for (int col = 0; col < m->columnCount(v->rootIndex()); ++col)
                    if (auto* t = qobject_cast<QTreeView*>(v); t && !t->isColumnHidden(col))
                        anadir(m->headerData(col, Qt::Horizontal).toString());
            }
            for (QAction* a : h->actions()) {
                anadir(a->text());
                anadir(a->toolTip());
            }
        }
        // The menus the chooser builds on a right click: its list's and
        // its name line's.
        for (QWidget* h : w->findChildren<QWidget*>())
            if (auto* e = qobject_cast<QLineEdit*>(h); e && e->isVisibleTo(w)) {
                std::unique_ptr<QMenu> menu(e->createStandardContextMenu());
                for (QAction* a : menu->actions()) anadir(a->text());
            }
        for (QAction* a : w->findChildren<QAction*>()) anadir(a->text());
        return r;
    };
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        ASSERT_TRUE(installQtTranslation(QString::fromLatin1(idioma)));
        const bool euskera = QLatin1String(idioma) == QLatin1String("E");
        for (auto tipo : {FileDialogCall::Kind::Folder, FileDialogCall::Kind::Open, FileDialogCall::Kind::Save}) {
            SCOPED_TRACE(int(tipo));
            QtUi qt;
            FileDialogCall call;
            call.kind = tipo;
            call.initialPath = carpeta;
            QStringList vistos;
            whenDialogShows([&](QWidget* w) {
                auto* d = qobject_cast<QFileDialog*>(w);
                ASSERT_NE(d, nullptr);
                // Both views, each shown in turn.
                d->setViewMode(QFileDialog::Detail);
                QCoreApplication::processEvents();
                vistos = textos(w);
                d->setViewMode(QFileDialog::List);
                QCoreApplication::processEvents();
                for (const QString& t : textos(w))
                    if (!vistos.contains(t)) vistos << t;
                d->reject();
            });
            EXPECT_TRUE(qt.chooseFile(call).isEmpty());
            if (!euskera) {
                EXPECT_TRUE(vistos.contains(tipo == FileDialogCall::Kind::Folder ? QStringLiteral("Directorio:")
                                                                                  : QStringLiteral("Ver en:")))
                    << vistos.join(" | ").toStdString();
                for (const char* ingles : {"Look in:", "Directory:", "&Choose", "Choose", "Cancel", "Back"})
                    EXPECT_FALSE(vistos.contains(QString::fromLatin1(ingles))) << ingles;
                continue;
            }
            // Basque: what is not a place of the folder (a path, a name in
            // it) is a Basque text of ours, a button's or a tip's with its
            // keys after it.
            const QStringList vascos = basqueQtTexts();
            for (const QString& t : vistos) {
                if (t.startsWith(u'/') || t == QLatin1String("sub") || t == QLatin1String("elegir") ||
                    QDir(t).exists() || t == QDir::home().dirName())
                    continue;
                // A tip's or a menu entry's keys after it; a column's
                // entry is "Show " and the column's heading.
                static const QRegularExpression teclas(QStringLiteral("( \\([A-Za-z+]+\\)|\\t.*)$"));
                QString sinTeclas = t;
                sinTeclas.remove(teclas);
                if (sinTeclas.startsWith(QLatin1String("Erakutsi ")) && vascos.contains(sinTeclas.mid(9)))
                    sinTeclas = sinTeclas.mid(9);
                const bool boton = QStringList{"&Utzi", "&Aukeratu", "&Ireki", "&Gorde", "Karpeta", "Fitxategia"}
                                       .contains(sinTeclas);
                EXPECT_TRUE(vascos.contains(sinTeclas) || boton) << "not Basque: '" << t.toStdString() << "'";
            }
            EXPECT_TRUE(vistos.contains(tipo == FileDialogCall::Kind::Folder ? QStringLiteral("Karpeta:")
                                                                              : QStringLiteral("Begiratu hemen:")))
                << vistos.join(" | ").toStdString();
        }
    }
    installQtTranslation(QStringLiteral("C"));
}

TEST(QtUi, InputBoxGivesTheTextOrACancel)
{
    QtUi qt;
    whenDialogShows([](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Alta"));
        EXPECT_EQ(dialog->labelText(), QStringLiteral("Ejercicio"));
        EXPECT_EQ(dialog->textValue(), QStringLiteral("2014"));
        dialog->setTextValue(QStringLiteral("2015"));
        dialog->accept();
    });
    EXPECT_EQ(qt.inputBox(QStringLiteral("Ejercicio"), QStringLiteral("Alta"), QStringLiteral("2014")),
              std::optional<QString>(QStringLiteral("2015")));

    whenDialogShows([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(qt.inputBox(QStringLiteral("Ejercicio"), QStringLiteral("Alta"), QStringLiteral("2014")), std::nullopt);
}

// Every standard button of the boxes and of Qt's own dialogs (input box,
// file and folder choosers, a row of standard buttons) carries the
// program's text in the program's language; Qt ships no Basque.
TEST(QtUi, StandardButtonsInTheProgramsLanguage)
{
    struct Caso {
        const char* idioma;
        QStringList caja, entrada, abrir, carpeta, fila;
    };
    const Caso casos[] = {
        {"C", {"&Sí", "&No", "&Cancelar"}, {"&Aceptar", "&Cancelar"}, {"&Abrir", "&Cancelar"},
         {"&Elegir", "&Cancelar"}, {"&Aceptar", "&Cerrar", "&Guardar"}},
        {"E", {"&Bai", "&Ez", "&Utzi"}, {"&Onartu", "&Utzi"}, {"&Ireki", "&Utzi"}, {"&Aukeratu", "&Utzi"},
         {"&Onartu", "&Itxi", "&Gorde"}},
    };
    auto botones = [](QWidget* w) {
        QStringList r;
        if (auto* caja = w->findChild<QDialogButtonBox*>())
            for (QAbstractButton* b : caja->buttons())
                if (b->isVisible()) r << b->text();
        r.sort();
        return r;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        installQtTranslation(QString::fromLatin1(c.idioma));
        QtUi qt;
        MessageBoxCall llamada;
        llamada.buttons = MsgButtons::YesNoCancel;
        QStringList vistos;
        whenDialogShows([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) vistos << box->button(b)->text();
            box->reject();
        });
        qt.messageBox(llamada);
        EXPECT_EQ(vistos, c.caja);

        auto ordenados = [](QStringList l) {
            l.sort();
            return l;
        };
        whenDialogShows([&](QWidget* w) {
            vistos = botones(w);
            qobject_cast<QDialog*>(w)->reject();
        });
        qt.inputBox(QStringLiteral("Ejercicio"), QString(), QString());
        EXPECT_EQ(vistos, ordenados(c.entrada));

        FileDialogCall fichero;
        fichero.initialPath = QDir::tempPath();
        for (auto [tipo, esperado] : {std::pair{FileDialogCall::Kind::Open, c.abrir},
                                      std::pair{FileDialogCall::Kind::Folder, c.carpeta}}) {
            fichero.kind = tipo;
            whenDialogShows([&](QWidget* w) {
                vistos = botones(w);
                qobject_cast<QDialog*>(w)->reject();
            });
            qt.chooseFile(fichero);
            EXPECT_EQ(vistos, ordenados(esperado));
        }

        QDialogButtonBox fila(QDialogButtonBox::Ok | QDialogButtonBox::Close | QDialogButtonBox::Save);
        fila.show();
        QStringList textos;
        for (QAbstractButton* b : fila.buttons()) textos << b->text();
        EXPECT_EQ(ordenados(textos), ordenados(c.fila));
    }
    installQtTranslation(QStringLiteral("C"));
}

// Every button of every box the UI service shows, and of Qt's own dialogs
// it opens (input box, choosers), has its access key in both languages,
// no two alike in one box: Alt and the letter press it (Alt+C the busy
// box's Cancelar as Alt+R its Reintentar).
TEST(QtUi, EveryButtonOfABoxHasItsOwnAccessKey)
{
    auto comprobar = [](QWidget* w) {
        QStringList textos;
        QList<QKeySequence> teclas;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(w) || b->text().isEmpty()) continue;
            const QKeySequence tecla = QKeySequence::mnemonic(b->text());
            EXPECT_FALSE(tecla.isEmpty()) << "no access key: '" << b->text().toStdString() << "'";
            EXPECT_FALSE(teclas.contains(tecla)) << "access key twice: '" << b->text().toStdString() << "' among "
                                                 << textos.join(" | ").toStdString();
            teclas << tecla;
            textos << b->text();
        }
        return textos;
    };
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        installQtTranslation(QString::fromLatin1(idioma));
        QtUi qt;
        for (MsgButtons botones : {MsgButtons::Ok, MsgButtons::OkCancel, MsgButtons::AbortRetryIgnore,
                                   MsgButtons::YesNoCancel, MsgButtons::YesNo, MsgButtons::RetryCancel}) {
            SCOPED_TRACE(int(botones));
            MessageBoxCall llamada;
            llamada.text = QStringLiteral("Texto");
            llamada.buttons = botones;
            QStringList vistos;
            whenDialogShows([&](QWidget* w) {
                vistos = comprobar(w);
                qobject_cast<QDialog*>(w)->reject();
            });
            qt.messageBox(llamada);
            EXPECT_FALSE(vistos.isEmpty());
        }
        whenDialogShows([&](QWidget* w) {
            EXPECT_EQ(comprobar(w).size(), 2);
            qobject_cast<QDialog*>(w)->reject();
        });
        qt.inputBox(QStringLiteral("Ejercicio"), QString(), QString());
        for (auto tipo : {FileDialogCall::Kind::Open, FileDialogCall::Kind::Save, FileDialogCall::Kind::Folder}) {
            SCOPED_TRACE(int(tipo));
            FileDialogCall fichero;
            fichero.kind = tipo;
            fichero.initialPath = QDir::tempPath();
            whenDialogShows([&](QWidget* w) {
                EXPECT_GE(comprobar(w).size(), 2);
                qobject_cast<QDialog*>(w)->reject();
            });
            qt.chooseFile(fichero);
        }
    }
    installQtTranslation(QStringLiteral("C"));
}

// The chooser's type column names folders and files in the program's own
// words (the filter's names, else the extension) and language, never the
// desktop's English MIME names; its sizes and dates are the program's too
// (day/month/year, never "18 Dec"), and so are its column headings.
TEST(QtUi, FileChooserTypesInTheProgramsLanguage)
{
    const QString carpeta = QDir::tempPath() + QStringLiteral("/tipos");
    ASSERT_TRUE(QDir().mkpath(carpeta + QStringLiteral("/sub")));
    for (const char* nombre : {"datos.txt", "copia.AKV", "otro.log"}) {
        QFile f(carpeta + u'/' + QLatin1String(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1536, 'x'));
        ASSERT_TRUE(f.flush());
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2015, 3, 4), QTime(10, 5)), QFileDevice::FileModificationTime));
    }
    struct Caso {
        const char* idioma;
        QMap<QString, QString> tipos;
        QStringList cabeceras;
        QString tamano;
    };
    const Caso casos[] = {
        {"C", {{"sub", "Carpeta"}, {"datos.txt", "Ficheros de texto"}, {"copia.AKV", "Copia de seguridad"},
               {"otro.log", "Fichero LOG"}},
         {"Nombre", "Tamaño", "Tipo", "Fecha de modificación"}, "1,5 kB"},
        {"E", {{"sub", "Karpeta"}, {"datos.txt", "Ficheros de texto"}, {"copia.AKV", "Copia de seguridad"},
               {"otro.log", "LOG fitxategia"}},
         {"Izena", "Tamaina", "Mota", "Aldatze-data"}, "1,5 kB"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.idioma);
        installQtTranslation(QString::fromLatin1(c.idioma));
        QtUi qt;
        FileDialogCall llamada;
        llamada.initialPath = carpeta;
        llamada.filter = QStringLiteral("Todos|*.*|Ficheros de texto (*.txt)|*.txt|Copia de seguridad|*.akv");
        QMap<QString, QString> vistos;
        QStringList cabeceras, fila;
        whenDialogShows([&](QWidget* w) {
            auto* modelo = w->findChild<QFileSystemModel*>();
            ASSERT_NE(modelo, nullptr);
            // The types come from a thread of the model: wait for each one.
            const QDeadlineTimer limite(30000);
            for (auto it = c.tipos.begin(); it != c.tipos.end(); ++it) {
                const QModelIndex i = modelo->index(carpeta + u'/' + it.key());
                while (!limite.hasExpired() && modelo->type(i) != it.value())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
                vistos.insert(it.key(), modelo->type(i));
            }
            // What the list shows of one file, and its headings.
            auto* vista = w->findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(vista, nullptr);
            const QAbstractItemModel* m = vista->model();
            for (int col = 0; col < 4; ++col) cabeceras << m->headerData(col, Qt::Horizontal).toString();
            for (int r = 0; r < m->rowCount(vista->rootIndex()); ++r)
                if (m->index(r, 0, vista->rootIndex()).data().toString() == QLatin1String("datos.txt"))
                    for (int col = 1; col < 4; ++col) fila << m->index(r, col, vista->rootIndex()).data().toString();
            qobject_cast<QDialog*>(w)->reject();
        });
        qt.chooseFile(llamada);
        EXPECT_EQ(vistos, c.tipos);
        EXPECT_EQ(cabeceras, c.cabeceras);
        EXPECT_EQ(fila, (QStringList{c.tamano, QStringLiteral("Ficheros de texto"), QStringLiteral("04/03/2015 10:05")}));
    }
    installQtTranslation(QStringLiteral("C"));
}

// The chooser's side panel shows its places' names whole: a home folder
// with a long name (an adviser's own) is not cut.
TEST(QtUi, FileChooserSidePanelShowsTheHomeFolderWhole)
{
    const QString nombre = QString::fromUtf8("Asesoría Fiscal Goikoetxea y Asociados");
    const QString casa = QDir::tempPath() + u'/' + nombre;
    ASSERT_TRUE(QDir().mkpath(casa));
    const QByteArray antes = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(casa));
    const std::unique_ptr<const QByteArray, void (*)(const QByteArray*)> devolver(
        &antes, [](const QByteArray* a) { qputenv("HOME", *a); });
    // Qt's chooser keeps its places (the home folder among them) in the
    // user's settings as it closes and opens with them: a chooser that an
    // earlier test of this program showed under another home left that home
    // there. Qt reads where the settings lie once a run, so a new
    // XDG_CONFIG_HOME would not hide them.
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
    QtUi qt;
    FileDialogCall llamada;
    llamada.initialPath = casa;
    llamada.filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    llamada.kind = FileDialogCall::Kind::Save;
    QStringList vistos, cortados;
    whenDialogShows([&](QWidget* w) {
        auto* lugares = w->findChild<QListView*>(QStringLiteral("sidebar"));
        ASSERT_NE(lugares, nullptr);
        ASSERT_TRUE(lugares->isVisible());
        QCoreApplication::processEvents();
        const QAbstractItemModel* m = lugares->model();
        const int margen = 2 * (lugares->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lugares) + 1);
        for (int r = 0; r < m->rowCount(); ++r) {
            const QModelIndex i = m->index(r, 0);
            const QString texto = i.data().toString();
            vistos << texto;
            const int necesario = lugares->fontMetrics().horizontalAdvance(texto) + lugares->iconSize().width() + 4
                                  + margen;
            const int visible = std::min(lugares->visualRect(i).right() + 1, lugares->viewport()->width())
                                - std::max(lugares->visualRect(i).left(), 0);
            if (necesario > visible) cortados << QStringLiteral("%1: %2 px in %3").arg(texto).arg(necesario).arg(visible);
        }
        qobject_cast<QDialog*>(w)->reject();
    });
    qt.chooseFile(llamada);
    EXPECT_TRUE(vistos.contains(nombre)) << vistos.join(u'|').toStdString();
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(u'\n').toStdString();
}

// Where the chooser opens when a caller proposes no folder, only a name, or
// a folder that does not exist yet (the local installation's work folder of
// a network installation): in the home folder or the nearest folder that
// exists, never in the folder the program happened to be started from.
TEST(QtUi, FileChooserOpensInAFolderThatExists)
{
    const QString casa = QDir::tempPath() + QString::fromUtf8("/casa de iñaki");
    const QString docs = casa + QString::fromUtf8("/Mis documentos/Año 2015");
    ASSERT_TRUE(QDir().mkpath(docs));
    const QByteArray antes = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(casa));
    const QString actual = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral("/")));
    struct Caso {
        QString propuesta;
        QString carpeta;
        QString nombre;
    };
    const Caso casos[] = {
        {QString(), casa, QString()},
        {QStringLiteral("TRV180_2015"), casa, QStringLiteral("TRV180_2015")},
        {casa + QStringLiteral("/ZKQ/TRV180_2015"), casa, QString()},
        {docs, docs, QString()},
        {docs + QString::fromUtf8("/lista año.pdf"), docs, QString::fromUtf8("lista año.pdf")},
    };
    QtUi qt;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.propuesta.toStdString());
        FileDialogCall llamada;
        llamada.kind = FileDialogCall::Kind::Save;
        llamada.initialPath = c.propuesta;
        llamada.filter = QStringLiteral("PDF (*.pdf)|*.pdf");
        QString carpeta, nombre = QStringLiteral("?");
        whenDialogShows([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            carpeta = d->directory().absolutePath();
            if (auto* campo = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) nombre = campo->text();
            d->reject();
        });
        qt.chooseFile(llamada);
        EXPECT_EQ(carpeta, c.carpeta);
        EXPECT_EQ(nombre, c.nombre);
    }
    QDir::setCurrent(actual);
    qputenv("HOME", antes);
}

// A file saved, or a folder chosen, in a folder that is a link the user
// made (a documents folder kept on another disk): what the program then
// writes there goes where the link leads, as the user asked. A folder only
// looked into, to open a file, is not taken for one to write in.
TEST(QtUi, ChoosersTakeTheUsersLinkedFolder)
{
    testsupport::TempDir casa;
    const QString real = casa.file(QStringLiteral("disco/Gestoría Año 2015"));
    ASSERT_TRUE(QDir().mkpath(real));
    const QString enlace = casa.file(QStringLiteral("Gestoría enlace"));
    ASSERT_TRUE(QFile::link(real, enlace));
    ASSERT_TRUE(testsupport::writeBytes(real + QStringLiteral("/leído.txt"), "x"));
    const QString abierto = casa.file(QStringLiteral("Abrir enlace"));
    ASSERT_TRUE(QFile::link(real, abierto));
    QtUi qt;
    const auto elegir = [&](FileDialogCall::Kind tipo, const QString& propuesta, const QString& eleccion) {
        FileDialogCall llamada;
        llamada.kind = tipo;
        llamada.initialPath = propuesta;
        whenDialogShows([&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            // As the user does: into the folder, then the name typed in
            // its box (the chooser fills that box itself only while the box
            // does not have the keys, which on a loaded machine it may
            // already have).
            d->selectFile(eleccion);
            auto* campo = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(campo, nullptr);
            campo->setText(QFileInfo(eleccion).fileName());
            static_cast<QDialog*>(d)->accept();
        });
        return qt.chooseFile(llamada);
    };
    const QString pdf = enlace + QStringLiteral("/errores de Iñaki.pdf");
    EXPECT_EQ(elegir(FileDialogCall::Kind::Save, enlace, pdf), pdf);
    QString error;
    EXPECT_TRUE(writeFileReplacing(pdf, "pdf", &error)) << error.toStdString();
    EXPECT_EQ(testsupport::readBytes(real + QStringLiteral("/errores de Iñaki.pdf")), "pdf");

    const QString leido = abierto + QStringLiteral("/leído.txt");
    EXPECT_EQ(elegir(FileDialogCall::Kind::Open, abierto, leido), leido);
    EXPECT_FALSE(writeFileReplacing(abierto + QStringLiteral("/otro.txt"), "x", &error));
}

// Without a window manager the keys went nowhere once a box closed over a
// window of a program that has no main window of the system's (the letters'
// module, a print module) until the user clicked it, and a window that
// opened while no window the user could type in was active never got them.
// The test stands for the bare X server by leaving no window active where
// it would.
TEST(QtUi, KeysFollowTheWindowsThatOpenAndClose)
{
    installKeysFollowWindows();
    QWidget escrito(nullptr, Qt::Window);
    auto* caja = new QLineEdit(&escrito);
    escrito.show();
    testsupport::elServidorDaLasTeclasA(&escrito);
    caja->setFocus();
    auto llegan = [](QWidget* w) {
        testsupport::vaciarEventos();
        (void)QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, testsupport::kPlazoMs);
        return QApplication::activeWindow() == w;
    };
    {
        SCOPED_TRACE("a box over the window");
        QMessageBox cuadro(QMessageBox::Information, QStringLiteral("Contestación a requerimiento"),
                           QStringLiteral("Falta un dato obligatorio"), QMessageBox::Ok, &escrito);
        cuadro.setWindowModality(Qt::ApplicationModal);
        cuadro.show();
        testsupport::elServidorDaLasTeclasA(&cuadro);
        QCoreApplication::processEvents();
        cuadro.hide();
        testsupport::elServidorDaLasTeclasA(nullptr);
        EXPECT_TRUE(llegan(&escrito));
        EXPECT_EQ(QApplication::focusWidget(), caja);
    }
    {
        SCOPED_TRACE("a window that opens while none is active");
        testsupport::elServidorDaLasTeclasA(nullptr);
        QDialog pregunta;
        auto* respuesta = new QLineEdit(&pregunta);
        respuesta->setFocus();
        pregunta.show();
        testsupport::elServidorDaLasTeclasA(nullptr);
        EXPECT_TRUE(llegan(&pregunta));
        EXPECT_EQ(QApplication::focusWidget(), respuesta);
        pregunta.hide();
        testsupport::elServidorDaLasTeclasA(nullptr);
        EXPECT_TRUE(llegan(&escrito));
    }
}

// Keys typed as soon as a modal window is seen reach it, and those typed as
// soon as it closes reach the window it was opened from. The platform tells
// an activation after what is already due, and keys sent meanwhile to the
// window that had the keyboard, blocked by the new modal one, were dropped.
// Nothing is handled here between the show or the hide and the keys.
TEST(QtUi, KeysTypedAtOnceReachTheWindowJustShownAndTheOneBackAfterItCloses)
{
    installKeysFollowWindows();
    const auto teclear = [](const QByteArray& p_texto) {
        for (char letra : p_texto) {
            QWindow* ventana = QGuiApplication::focusWindow();
            ASSERT_NE(ventana, nullptr);
            QTest::keyClick(ventana, letra);
        }
    };
    for (const Qt::WindowModality modalidad : {Qt::ApplicationModal, Qt::WindowModal}) {
        SCOPED_TRACE(modalidad == Qt::ApplicationModal ? "application-modal" : "window-modal");
        QWidget principal(nullptr, Qt::Window);
        auto* caja = new QLineEdit(&principal);
        principal.show();
        testsupport::elServidorDaLasTeclasA(&principal);
        caja->setFocus();
        testsupport::vaciarEventos();
        ASSERT_EQ(QApplication::focusWidget(), caja);

        QDialog certificado(&principal);
        certificado.setWindowModality(modalidad);
        auto* fecha = new QLineEdit(&certificado);
        fecha->setFocus();
        certificado.show();
        teclear("01042015");
        certificado.hide();
        teclear("48");
        testsupport::vaciarEventos();
        EXPECT_EQ(fecha->text(), QStringLiteral("01042015"));
        EXPECT_EQ(caja->text(), QStringLiteral("48"));
        EXPECT_EQ(QApplication::activeWindow(), &principal);
    }
}

// A window with a box, and another window of its own with one.
struct DosVentanas {
    QWidget principal{nullptr, Qt::Window};
    QLineEdit* caja = new QLineEdit(&principal);
    QWidget otra{nullptr, Qt::Window};
    QLineEdit* cajaOtra = new QLineEdit(&otra);
};

// Keys typed ahead reach the modal window just shown, whole and in order,
// its access keys too. Under X the keyboard reaches a modal window some
// time after it is mapped, and the server sends what was typed meanwhile
// to the window the user was in, which the modal one blocks: Qt dropped
// them there. The keys are sent as the server sends them, to that window,
// queued before the show (typed straight after the key that opens it) or
// after it, with nothing handled in between. A window the modal one does
// not block keeps its keys.
TEST(QtUi, KeysSentToTheWindowAModalOneBlocksReachTheModalOne)
{
    installKeysFollowWindows();
    // The press of an access key at once, as the programs make it.
    installSharedAccessKeys();
    struct Caso {
        const char* nombre;
        Qt::WindowModality modalidad;
        bool antes;  // the keys queued before the modal window is shown
    };
    for (const Caso& c : {Caso{"application-modal, keys sent before the show", Qt::ApplicationModal, true},
                          Caso{"application-modal, keys sent after the show", Qt::ApplicationModal, false},
                          Caso{"window-modal, keys sent before the show", Qt::WindowModal, true},
                          Caso{"window-modal, keys sent after the show", Qt::WindowModal, false}}) {
        SCOPED_TRACE(c.nombre);
        DosVentanas v;
        auto& [principal, caja, otra, cajaOtra] = v;
        otra.show();
        principal.show();
        testsupport::elServidorDaLasTeclasA(&principal);
        caja->setFocus();
        testsupport::vaciarEventos();
        ASSERT_EQ(QApplication::focusWidget(), caja);

        QDialog certificado(&principal);
        certificado.setWindowModality(c.modalidad);
        auto* inicio = new QLineEdit(&certificado);
        auto* fin = new QLineEdit(&certificado);
        fin->move(0, 30);
        auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), &certificado);
        aceptar->move(0, 60);
        QObject::connect(aceptar, &QPushButton::clicked, &certificado, &QDialog::accept);
        inicio->setFocus();
        const auto teclear = [&] {
            QWindow* teclado = principal.windowHandle();
            testsupport::elServidorEnviaElTexto(teclado, QStringLiteral("01/04/2015"));
            testsupport::elServidorEnviaLaTecla(teclado, Qt::Key_Tab);
            testsupport::elServidorEnviaElTexto(teclado, QStringLiteral("31/03/2016"));
            testsupport::elServidorEnviaLaTecla(teclado, Qt::Key_A, Qt::AltModifier);
            if (c.modalidad == Qt::WindowModal) testsupport::elServidorEnviaElTexto(otra.windowHandle(), QStringLiteral("48"));
        };
        if (c.antes) teclear();
        certificado.show();
        if (!c.antes) teclear();
        testsupport::vaciarEventos();
        EXPECT_EQ(inicio->text(), QStringLiteral("01/04/2015"));
        EXPECT_EQ(fin->text(), QStringLiteral("31/03/2016"));
        EXPECT_EQ(certificado.result(), QDialog::Accepted);
        EXPECT_FALSE(certificado.isVisible());
        EXPECT_EQ(caja->text(), QString());
        EXPECT_EQ(cajaOtra->text(), c.modalidad == Qt::WindowModal ? QStringLiteral("48") : QString());
    }
}

// Without a window manager a click on a window that a modal one blocks gave
// that window the keys (Qt asks for them at every press), and what the user
// typed next was dropped until he clicked the modal window; Qt hands them
// on itself only from an application-modal one under X, and not at all on
// the offscreen platform, which here stands for the bare server: the press
// is the platform's activation of the clicked window, the keys go where
// the platform sends them. A window that the modal one does not block
// keeps them.
TEST(QtUi, KeysTypedAfterAClickOnABlockedWindowReachTheModalOne)
{
    installKeysFollowWindows();
    struct Caso {
        const char* nombre;
        Qt::WindowModality modalidad;
        bool enOtra;  // the click on a window of its own, which the modal one does not block
    };
    for (const Caso& c : {Caso{"an application-modal dialog, a click on the window under it", Qt::ApplicationModal, false},
                          Caso{"a window-modal dialog, a click on the window it was shown over", Qt::WindowModal, false},
                          Caso{"a window-modal dialog, a click on another window", Qt::WindowModal, true}}) {
        SCOPED_TRACE(c.nombre);
        DosVentanas v;
        auto& [principal, caja, otra, cajaOtra] = v;
        principal.show();
        otra.show();
        QDialog dialogo(&principal);
        auto* respuesta = new QLineEdit(&dialogo);
        dialogo.setWindowModality(c.modalidad);
        dialogo.show();
        dialogo.activateWindow();
        respuesta->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo, testsupport::kPlazoMs));

        QWidget* pulsada = c.enOtra ? &otra : &principal;
        pulsada->windowHandle()->requestActivate();
        QWidget* destino = c.enOtra ? &otra : static_cast<QWidget*>(&dialogo);
        testsupport::vaciarEventos();
        (void)QTest::qWaitFor(
            [&] { return QApplication::activeWindow() == destino && QGuiApplication::focusWindow() == destino->windowHandle(); },
            testsupport::kPlazoMs);
        EXPECT_EQ(QApplication::activeWindow(), destino);
        for (char letra : QByteArray("48ZELVORA")) QTest::keyClick(QGuiApplication::focusWindow(), letra);
        testsupport::vaciarEventos();
        EXPECT_EQ(respuesta->text(), c.enOtra ? QString() : QStringLiteral("48ZELVORA"));
        EXPECT_EQ(cajaOtra->text(), c.enOtra ? QStringLiteral("48ZELVORA") : QString());
        EXPECT_EQ(caja->text(), QString());
    }
}
