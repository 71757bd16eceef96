#pragma once
// The update function's own message store: the texts of one language,
// looked up by number with a Spanish default. An owner fills it from its
// bilingual table (CargarMensaje below) and hands it to the windows and
// classes it drives.

#include <QHash>
#include <QString>
#include <span>

class QWidget;

namespace updates {

// One row of an owner's bilingual message table.
struct MensajeBilingue {
    int codigo;
    const char* cas;  // Spanish, UTF-8
    const char* eus;  // Basque, UTF-8
};

class clsGesMsgDll {
public:
    QString strIdioma = QStringLiteral("C");

    // Adds p_strMensaje under the leading number of p_strCodigo (0 when it
    // has none). A code loaded twice keeps its first text and shows a box
    // titled "CargarMensaje".
    void CargarMensaje(const QString& p_strMensaje, const QString& p_strCodigo);
    // The text of the code, or "$" and the default when it was never loaded.
    QString strMensaje(int32_t p_lngCodigo, const QString& p_strMensajeDefecto) const;
    // Every captioned control whose "Tag" is "M" and a number takes that
    // message, its present caption as default. The window's own caption is
    // not touched.
    void CargarMensajesFormulario(QWidget* p_Form) const;

private:
    QHash<QString, QString> m_colMensajes;
};

namespace B_MAIN {
// Loads the Basque text when the store's language is exactly "E", else the
// Spanish one. The group name is not used.
void CargarMensaje(clsGesMsgDll* p_objStore, const QString& p_strGrupo, const QString& p_strCodigo,
                   const QString& p_strCastellano, const QString& p_strEuskera);
// Every row of an owner's table, in order; a failure shows its description
// in a box titled "CargarMensajes" and the loading stops.
void CargarMensajes(clsGesMsgDll* p_objStore, const QString& p_strGrupo, std::span<const MensajeBilingue> p_tabla);
} // namespace B_MAIN

} // namespace updates
