#pragma once
// The desktop implementation of the UI service, over Qt Widgets dialogs.

#include "platform/UiService.h"

namespace platform {

class QtUi : public UiService {
public:
    MsgResult messageBox(const MessageBoxCall& call) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title,
                                    const QString& defaultText) override;
    QString chooseFile(const FileDialogCall& call) override;
    bool shellOpen(const QString& target) override;
};

// Installs QtUi when a display is available, HeadlessUi otherwise, and
// Qt's own texts in Spanish (installQtTranslation).
void installDesktopUi();

// Qt's own dialogs (the file and folder choosers, the buttons of its boxes)
// speak the program's language: "E" Basque, anything else Spanish, from the
// translations Qt ships; Qt has no Basque, so Spanish stands in for it.
// Replaces the translation installed before; false when none was found.
bool installQtTranslation(const QString& idioma);

} // namespace platform
