#pragma once
// The restore chooser: a folder tree, the file types, and the folder's
// files of the chosen type. Accept is offered once a file was clicked or
// chosen with the keys.

#include "backup/SelectorCopia.h"

#include <QList>

class QComboBox;
class QListWidget;

namespace backup {

class F_ELEGIR : public SelectorCopia {
    Q_OBJECT
public:
    explicit F_ELEGIR(QWidget* parent = nullptr);

    // The chosen file's path; empty after Cancel.
    QString strArchivoEscogido() const;
    // Adds a file type (pattern such as "*.ZKQ", Spanish and Basque
    // descriptions) before the window is shown.
    void AddExtension(const QString& p_strWildCard, const QString& p_strDes_Cas, const QString& p_StrDes_Eus);

    QComboBox* cboExtension() const { return m_cboExtension; }
    QListWidget* Archivo() const { return m_archivo; }

protected:
    void Form_Load() override;
    QString strNombreElegido() const override;

private:
    struct Tipo {
        QString strExt, strCas, strEus;
    };
    void RefrescarArchivos();

    QComboBox* m_cboExtension = nullptr;
    QListWidget* m_archivo = nullptr;
    QList<Tipo> m_colTipos;
};

} // namespace backup
