#pragma once
// The field editor of an editable import format: where one field starts in
// the record and how long it is, with notes on both. Nothing opens it yet,
// and its buttons do nothing; the texts come from the import manager's
// message table.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace importacion {

class clsGesImportacion;

class F_MOD_CAMPO : public QDialog {
    Q_OBJECT
public:
    // The manager must be given before the dialog is shown.
    explicit F_MOD_CAMPO(clsGesImportacion* p_objGestorImportacion, QWidget* parent = nullptr);

    clsGesImportacion* objGestorImportacion = nullptr;

    QLabel* lbl(int i) const { return m_lbl[i]; }
    QLabel* lblDato(int i) const { return m_lblDato[i]; }
    QLineEdit* txt(int i) const { return m_txt[i]; }
    QPushButton* cmd(int i) const { return m_cmd[i]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Cargar();

    QLabel* m_lbl[7] = {};
    QLabel* m_lblDato[4] = {};
    QLineEdit* m_txt[2] = {};
    QPushButton* m_cmd[2] = {};
};

} // namespace importacion
