#pragma once
// The notice shown at start-up when the previous automatic update search
// never came back: retry the search now, or switch the automatic search
// off. intOpcion is 1 only when the user accepted with "switch off" chosen.

#include <QDialog>

class QRadioButton;

namespace updates {

class clsGesMsgDll;

class frmAviso : public QDialog {
    Q_OBJECT
public:
    explicit frmAviso(const clsGesMsgDll* p_objGesMsg, QWidget* parent = nullptr);

    int16_t intOpcion = 0;

    QRadioButton* opt(int i) const { return m_opt[i]; }
    void cmdAceptar_Click();

private:
    QRadioButton* m_opt[2] = {nullptr, nullptr};
};

} // namespace updates
