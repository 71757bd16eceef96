// The main program as the screen benchmark (pantalla_lista_bench.cpp)
// starts it: the same library and start-up road, with a probe that writes
// what the program receives and shows to a file, so the benchmark times a
// key or a click to its painted result and reads what the lists show.
// Built into build/bench/sonda/ only: no shipped program holds it (the
// program folder's programs are checked for its variable's name).

#include "shell/Arranque.h"

#include "lists/ctrlLista.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include <fcntl.h>

namespace {

// The probe, when ZKQ_SONDA_RESPUESTA names a file: each key and button
// the display sends (under X) and each window's paint once it has gone to
// the screen, on the monotonic clock in nanoseconds; once the paints stop,
// what the user sees of the lists (current row, count, page, its rows, the
// selected row's cells) and where the controls of the windows shown are,
// to be driven by their place. Without the variable the program is the
// plain one.
class AplicacionSondeada : public QApplication, public QAbstractNativeEventFilter {
public:
    AplicacionSondeada(int& argc, char** argv, const QByteArray& p_fichero)
        : QApplication(argc, argv), m_f(abrir(p_fichero))
    {
        installNativeEventFilter(this);
        m_estado.setSingleShot(true);
        m_estado.setInterval(40);
        QObject::connect(&m_estado, &QTimer::timeout, [this] { estado(); });
    }
    ~AplicacionSondeada() override
    {
        if (m_f) std::fclose(m_f);
    }

    // The input as it comes from the display, before any shortcut takes
    // it: a key pressed or let go (its key code), a button pressed or let
    // go.
    bool nativeEventFilter(const QByteArray& p_tipo, void* p_mensaje, qintptr*) override
    {
        if (m_f && p_tipo == "xcb_generic_event_t") {
            // The X protocol's event: its type in the first byte, keys as
            // core events (2 and 3: press and release, the key code in the
            // second byte), buttons as the input extension's generic events
            // (35, of type 4 or 5 at byte 8, the button at byte 16).
            const auto* e = static_cast<const unsigned char*>(p_mensaje);
            int tipo = e[0] & 0x7f, detalle = e[1];
            if (tipo == 35) {
                quint16 t = 0;
                quint32 d = 0;
                std::memcpy(&t, e + 8, sizeof t);
                std::memcpy(&d, e + 16, sizeof d);
                tipo = t == 4 || t == 5 ? t : 0;
                detalle = int(d);
            }
            if (tipo >= 2 && tipo <= 5) {
                std::fprintf(m_f, "E %lld %d %d\n", ahora(), tipo, detalle);
                std::fflush(m_f);
            }
        }
        return false;
    }

    bool notify(QObject* o, QEvent* e) override
    {
        const bool pintura = m_f && e->type() == QEvent::UpdateRequest && o->isWidgetType()
            && static_cast<QWidget*>(o)->isWindow();
        const bool r = QApplication::notify(o, e);
        if (pintura) {
            std::fprintf(m_f, "P %lld %s\n", ahora(), qPrintable(static_cast<QWidget*>(o)->windowTitle()));
            std::fflush(m_f);
            // What the windows hold, once the painting has stopped for a
            // while: an action that paints several times is not slowed by
            // the probe.
            m_estado.start();
        }
        return r;
    }

private:
    // A file of its own: never written through a link at the name.
    static std::FILE* abrir(const QByteArray& p_fichero)
    {
        const int fd = ::open(p_fichero.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        return fd < 0 ? nullptr : ::fdopen(fd, "w");
    }

    static long long ahora()
    {
        timespec ts{};
        ::clock_gettime(CLOCK_MONOTONIC, &ts);
        return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
    }

    static QString limpio(QString s)
    {
        return s.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    }

    // What the windows shown hold now; written only when it changed.
    void estado()
    {
        QString s;
        const auto rect = [](const QWidget* w, const QRect& r) {
            const QPoint p = w->mapToGlobal(r.topLeft());
            return QStringLiteral("%1\t%2\t%3\t%4").arg(p.x()).arg(p.y()).arg(r.width()).arg(r.height());
        };
        for (QWidget* v : QApplication::topLevelWidgets()) {
            if (!v->isVisible()) continue;
            s += QStringLiteral("V\t%1\t%2\t%3\t%4\n")
                     .arg(QString::fromLatin1(v->metaObject()->className()), limpio(v->windowTitle()),
                          rect(v, v->rect()), v->isActiveWindow() ? QStringLiteral("activa") : QString());
            for (QWidget* w : v->findChildren<QWidget*>()) {
                if (!w->isVisible()) continue;
                if (auto* l = qobject_cast<lists::ctrlLista*>(w)) {
                    const QTableView* tv = l->lsvLista();
                    QString sel;
                    if (tv->selectionModel())
                        for (const QModelIndex& i : tv->selectionModel()->selectedRows())
                            for (int c = 0; c < tv->model()->columnCount(); ++c)
                                sel += limpio(tv->model()->index(i.row(), c).data().toString()) + QLatin1Char('|');
                    QWidget* anfitrion = l->parentWidget();
                    while (anfitrion && anfitrion->parentWidget() && !anfitrion->parentWidget()->inherits("QMdiSubWindow"))
                        anfitrion = anfitrion->parentWidget();
                    s += QStringLiteral("L\t%1\t%2\t%3\t%4\t%5\n")
                             .arg(anfitrion ? QString::fromLatin1(anfitrion->metaObject()->className()) : QString())
                             .arg(l->datos().lngFilaActual())
                             .arg(l->datos().lngNumRegistros())
                             .arg(l->datos().strTextoPagina(), sel);
                    // The rows of the page, where each is and what it shows.
                    for (int f = 0; f < tv->model()->rowCount(); ++f) {
                        QString celdas;
                        for (int c = 0; c < tv->model()->columnCount(); ++c)
                            celdas += limpio(tv->model()->index(f, c).data().toString()) + QLatin1Char('|');
                        s += QStringLiteral("R\t%1\t%2\n")
                                 .arg(rect(tv->viewport(), tv->visualRect(tv->model()->index(f, 0))), celdas);
                    }
                }
                if (auto* lw = qobject_cast<QListWidget*>(w))
                    for (int i = 0; i < lw->count(); ++i)
                        s += QStringLiteral("I\t%1\t%2\t%3\n")
                                 .arg(lw->objectName(), limpio(lw->item(i)->text()),
                                      rect(lw->viewport(), lw->visualItemRect(lw->item(i))));
                QString texto;
                if (auto* b = qobject_cast<QAbstractButton*>(w)) texto = b->text();
                else if (auto* t = qobject_cast<QLineEdit*>(w)) texto = t->text();
                else if (auto* c = qobject_cast<QComboBox*>(w)) texto = c->currentText();
                else if (!qobject_cast<QAbstractItemView*>(w)) continue;
                s += QStringLiteral("C\t%1\t%2\t%3\t%4\n")
                         .arg(w->objectName(), limpio(texto), rect(w, w->rect()),
                              w->isEnabled() ? QStringLiteral("1") : QStringLiteral("0"));
            }
            if (auto* caja = qobject_cast<QMessageBox*>(v)) s += QStringLiteral("T\t%1\n").arg(limpio(caja->text()));
            if (auto* m = qobject_cast<QMenu*>(v))
                for (QAction* a : m->actions())
                    if (!a->isSeparator()) s += QStringLiteral("M\t%1\t%2\n").arg(limpio(a->text()), rect(m, m->actionGeometry(a)));
            for (QMenuBar* b : v->findChildren<QMenuBar*>())
                if (b->isVisible())
                    for (QAction* a : b->actions())
                        s += QStringLiteral("M\t%1\t%2\n").arg(limpio(a->text()), rect(b, b->actionGeometry(a)));
        }
        if (s != m_ultimo) {
            m_ultimo = s;
            std::fputs(s.toUtf8().constData(), m_f);
        }
        std::fputs("-\n", m_f);
        std::fflush(m_f);
    }

    std::FILE* m_f;
    QString m_ultimo;
    QTimer m_estado;
};

} // namespace

int main(int argc, char** argv)
{
    const QByteArray sonda = qgetenv("ZKQ_SONDA_RESPUESTA");
    if (sonda.isEmpty()) return shell::EjecutarPrograma(argc, argv);
    return shell::EjecutarPrograma(argc, argv, [&sonda](int& p_argc, char** p_argv) -> std::unique_ptr<QApplication> {
        return std::make_unique<AplicacionSondeada>(p_argc, p_argv, sonda);
    });
}
