#pragma once
// Fixtures of the screen-manager tests: a definition database in a real
// SQLite file (screen tables and object definitions) made by each test, a
// stand-in for the host's formatted text box, and the boxes kept by the
// recording UI.

#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/testsupport/TestFolders.h"
#include "screens/clsGestorPantallas.h"

#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>

namespace prueba {

class BaseDefiniciones {
public:
    BaseDefiniciones();
    // One INTERFACES_PAN row: PANTALLA, OBJETO, PROPIEDAD, CONTROL, INDICE,
    // TIPOCONTROL, FORMATO, ALINEACION.
    void enlace(const QStringList& fila);
    // One DEFINICIONES_PAN row: PANTALLA, CONTROL, INDICE, DES_CAS, DES_EUS,
    // TIPOCONTROL.
    void definicion(const QStringList& fila);
    // One INTERFACES_PAN_FORMATOS row; columns not given are empty.
    void formato(const std::map<QString, QString>& columnas);
    // One object property: TIPO, NUM and DECIMALES, descriptions "Des " /
    // "Desk " + property unless given.
    void propiedad(const QString& objeto, int orden, const QString& campo, const QString& tipo, int num,
                   int decimales = 0, const QString& desCas = QString(), const QString& desEus = QString());
    bool exec(const QString& sql, const QVariantList& valores = {});

    QString ruta() const { return m_dir.file("DEF.MDB"); }
    // Opens the file through a database interface and loads the manager.
    bool cargar(screens::clsGestorPantallas& gestor, int32_t ejercicio = 2015);
    bool cargarObjetos(objects::clsgestorObjetos& gestor);
    data::clsInterfazAlmacDAO36& interfaz();

private:
    void insertar(const QString& tabla, const QStringList& columnas, const QStringList& valores);
    testsupport::TempDir m_dir;
    platform::sql::Database m_db;
    std::unique_ptr<data::clsInterfazAlmacDAO36> m_interfaz;
};

QStringList cajas(platform::RecordingUi& ui);
inline QString caja(const QString& titulo, const QString& texto)
{
    return titulo + QLatin1Char('|') + texto;
}

// The host's formatted text box as the manager sees it: members by name.
class CajaTexto : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledMember)
    Q_PROPERTY(int lngBackColor MEMBER lngBackColor)
    Q_PROPERTY(int lngMaxLength MEMBER lngMaxLength)
    Q_PROPERTY(QString strToolTipText MEMBER strToolTipText)
    Q_PROPERTY(QString strFormato MEMBER strFormato)
    Q_PROPERTY(bool booSigno MEMBER booSigno)
    Q_PROPERTY(bool booMayusculas MEMBER booMayusculas)
    Q_PROPERTY(int lngDecimales MEMBER lngDecimales)
    Q_PROPERTY(int lngNumeroMaximoDigitos MEMBER lngNumeroMaximoDigitos)
    Q_PROPERTY(int intAlineacion MEMBER intAlineacion)
    Q_PROPERTY(bool booCualquierCaracter MEMBER booCualquierCaracter)
    Q_PROPERTY(bool booAlfabeticos MEMBER booAlfabeticos)
    Q_PROPERTY(bool booDigitos MEMBER booDigitos)
    Q_PROPERTY(bool booEspacios MEMBER booEspacios)
    Q_PROPERTY(QString strOtrosCaracteres MEMBER strOtrosCaracteres)
    Q_PROPERTY(QString strProhibidos MEMBER strProhibidos)
    Q_PROPERTY(QString strIdioma MEMBER strIdioma)
public:
    explicit CajaTexto(QWidget* parent = nullptr);
    QString Text() const { return m_edit->text().trimmed(); }
    void setText(const QString& t) { m_edit->setText(t.trimmed()); }
    bool Enabled() const { return m_edit->isEnabled(); }
    void setEnabledMember(bool e)
    {
        m_edit->setEnabled(e);
        lngBackColor = 0xFFFFFF;
    }
    QLineEdit* edit() const { return m_edit; }

    int lngBackColor = 0xFFFFFF;
    int lngMaxLength = -1;
    QString strToolTipText, strFormato = QStringLiteral("TEXTO");
    bool booSigno = false, booMayusculas = false;
    int lngDecimales = -1, lngNumeroMaximoDigitos = -1, intAlineacion = -1;
    bool booCualquierCaracter = true, booAlfabeticos = false, booDigitos = false, booEspacios = false;
    QString strOtrosCaracteres, strProhibidos, strIdioma;

private:
    QLineEdit* m_edit;
};

} // namespace prueba
