#pragma once
// The help manager: opens a help page, a file named after its folder, page
// name, language code and extension. HTML pages ("HTML" or "HTM", exactly)
// open in the help window, shown modally until the user closes it; pages
// of any other kind go to the program the desktop associates with them.

#include <QString>
#include <QVariant>
#include <cstdint>

namespace messages {

class clsGestorAyuda {
public:
    // The help folder that MostrarAyuda uses.
    QString strRuta() const { return m_strRuta; }
    void setStrRuta(const QString& p_strRuta) { m_strRuta = p_strRuta; }

    // Opens the page <p_strRuta>/<p_strNombre>_<p_strIdioma>.<p_strExtenFichero>
    // and returns when the help window has closed or the page has been
    // handed over. The result is always empty.
    QVariant Ayuda(const QString& p_strRuta, const QString& p_strNombre, const QString& p_strIdioma,
                   const QString& p_strMarcador, const QString& p_strExtenFichero);
    // Ayuda in the folder strRuta.
    void MostrarAyuda(const QString& p_strNombre, const QString& p_strIdioma, const QString& p_strMarcador,
                      const QString& p_strExtenFichero);

    // The page file's path for a folder, name, language and extension.
    static QString strFicheroPagina(const QString& p_strRuta, const QString& p_strNombre, const QString& p_strIdioma,
                                    const QString& p_strExtenFichero);
    // The text shown when the association lookup fails with the code.
    static QString strTextoErrorAsociacion(int32_t lngCodigo);

private:
    // Stand-in for the shell's association lookup: above 32 when the page
    // can be handed over, otherwise the shell's failure code.
    static int32_t lngBuscarAsociacion(const QString& strFichero);
    static int32_t lngAbrirConShell(const QString& strFichero);

    QString m_strRuta;
};

} // namespace messages
