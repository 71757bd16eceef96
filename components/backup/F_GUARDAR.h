#pragma once
// The save chooser: a folder tree and the name of the backup file to
// write; the chosen name gets the backup extension.

#include "backup/SelectorCopia.h"

class QFrame;
class QLineEdit;

namespace backup {

class F_GUARDAR : public SelectorCopia {
    Q_OBJECT
public:
    explicit F_GUARDAR(QWidget* parent = nullptr);

    QString strArchivoDefecto;
    // Folder and name, the name cut before its first "." and ended with
    // ".ZKQ"; empty after Cancel.
    QString strArchivoEscogido() const;

    QLineEdit* txtArchivo() const { return m_txtArchivo; }

protected:
    void Form_Load() override;
    QString strNombreElegido() const override;

private:
    QFrame* m_frame1 = nullptr;
    QLineEdit* m_txtArchivo = nullptr;
};

} // namespace backup
