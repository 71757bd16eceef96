#pragma once
// A long piece of work that the user waits for on the program's one thread
// (a listing of every record, a change of many rows): the busy pointer over
// the program, its windows kept painted when they are uncovered or moved,
// and what the user clicks, types or closes in the windows open when the
// work began refused, so that a second click on the same button or closing
// the main window cannot start on top of the work, nor run once it ends.
// Windows that the work itself opens on the way (a question, a failure's
// box) take input as usual.
//
// The work calls step() as it goes; every so many calls the window
// system's events are handled. Waits nest: an inner one adds nothing.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace platform {

class BusyWait : public QObject {
public:
    BusyWait();
    ~BusyWait() override;
    BusyWait(const BusyWait&) = delete;
    BusyWait& operator=(const BusyWait&) = delete;

    // One unit of the work done: the windows are painted every so many.
    static void step();
    // True while a wait is on (for tests).
    static bool active();

protected:
    bool eventFilter(QObject* p_obj, QEvent* p_event) override;

private:
    bool m_booPropia = false;
    std::vector<QPointer<QWidget>> m_ventanas;
};

} // namespace platform
