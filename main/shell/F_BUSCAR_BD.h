#pragma once
// The dialog in which the user points to last year's user database when
// no registered installation gave it: a path box, "Examinar" (the open-file
// chooser), "&Aceptar" and "&Cancelar". The path is accepted only when the
// file exists, has the expected file name and is a user database that the
// copy can read.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell {

class F_BUSCAR_BD : public QDialog {
    Q_OBJECT
public:
    explicit F_BUSCAR_BD(QWidget* parent = nullptr);

    QString strAplicacion;
    QString strBDE;
    bool booAceptado = false;
    QString strFiltro = QStringLiteral("Todos los archivos (*.*)|*.*|Archivos de Base de Datos |*.mdb");
    QString strErrorNombreFichero = QStringLiteral("Nombre de Fichero incorrecto.");
    QString strErrorFicheroInexistente = QStringLiteral("No existe el fichero.");

    QLineEdit* txtRuta() const { return m_txtRuta; }
    QLabel* lblInstruccion() const { return m_lblInstruccion; }
    void cmdExaminar_Click();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void Avisar(const QString& p_strTexto);

    QLabel* m_lblInstruccion;
    QLineEdit* m_txtRuta;
    bool m_booCargado = false;
};

} // namespace shell
