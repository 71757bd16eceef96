#pragma once
// The window that asks for a print module's parameters when it was started
// without a parameter file: one labelled field per parameter definition, in
// definition order ("TXT" a text box, "SFC" a text box with a file chooser,
// "PRI" a list of the installed printers), filled with the values saved
// the last time. "Aceptar" saves the values into the window's own INI file,
// which then serves as the run's parameter file.
//
// The INI file lives in the program's state folder, never beside the
// programs.

#include "common/KeyedCollection.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace printservices {

class frmCargarParametros : public QDialog {
public:
    explicit frmCargarParametros(QWidget* parent = nullptr);
    ~frmCargarParametros() override;

    // Set by the caller before booCrearControles.
    common::ColeccionPtr colPlantillaForm;
    bool booValdef = false;
    // Read by the caller.
    bool booAceptar = false;
    QString strFicheroINI;

    // Builds one row per definition; false (after a box) when that fails.
    bool booCrearControles();

    // The row's field: a QLineEdit or a QComboBox (row from 1).
    QWidget* campo(int fila) const;
    QPushButton* botonFichero(int fila) const;
    QPushButton* cmdAceptar() const { return m_cmdAceptar; }
    QPushButton* cmdCancelar() const { return m_cmdCancelar; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void aceptar();
    void cancelar();
    void escogerFichero(int fila);

    QLabel* m_lblPlantilla;
    QLineEdit* m_txtPlantilla;
    QComboBox* m_cboPlantilla;
    QPushButton* m_cmdPlantilla;
    QPushButton* m_cmdAceptar;
    QPushButton* m_cmdCancelar;
    QLabel* m_picture;
    QList<QLabel*> m_etiquetas;
    QList<QWidget*> m_campos;
    QList<QPushButton*> m_botones;
};

} // namespace printservices
