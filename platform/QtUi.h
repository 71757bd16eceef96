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

// Installs QtUi when a display is available, HeadlessUi otherwise.
void installDesktopUi();

} // namespace platform
