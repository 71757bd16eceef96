#pragma once
// Qt ships no Basque translation of its own dialogs (the file and folder
// choosers, message and input boxes, a line's context menu): a Basque run
// would show Qt's Spanish ("Ver en:", "Directorio:") or English. This table
// of our own gives them their Basque texts, asked before Qt's Spanish.

#include <QList>
#include <QString>

namespace platform {

// Installs the Basque texts of Qt's own dialogs when basque, removes them
// otherwise (called whenever the program's language is set).
void installBasqueQtTexts(bool basque);

// Every Basque text the table holds, as a dialog shows it: for tests that
// check a Basque dialog shows nothing else.
QList<QString> basqueQtTexts();

} // namespace platform
