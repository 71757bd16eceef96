#pragma once
// Looks for last year's user database on the first run of the first
// workstation: through the registration of last year's program in the
// shared "ZKQ.INI", then, with the user's consent, through the dialog
// F_BUSCAR_BD. RecuperarDatosEjercicioAnterior then offers the copy
// (F_IMPORTAR) and returns when its window has closed.

#include <QString>
#include <QStringList>
#include <functional>

namespace shell {

struct Contexto;

class clsObtenerBdAnterior {
public:
    QString strBaseDatosEscritura;
    QString StrFicheroINI;
    QString strRutaInstalacionDefecto;
    QString strTituloAplicacion;
    // Program codes to look up, in order; the search consumes them.
    QStringList colCodigos;

    // The browse dialog: shows F_BUSCAR_BD with the title and proposed path;
    // true with the accepted path. Tests replace it.
    std::function<bool(const QString& p_strTitulo, const QString& p_strPropuesta, QString& p_strRuta)>
        booMostrarBuscar;

    clsObtenerBdAnterior();
    // True when found; p_strBD gets its full path ("" when none).
    bool booObtenerBdEjAnterior(QString& p_strBD);
    // Where last year's database of the program registered under the code
    // lies; "" when it is not registered.
    QString strRutaAplicacion(const QString& p_strCodigo);
};

namespace TRV180_MAIN {

// Whether the file is last year's user database: a user database of our
// layout, with the tables and columns the copy reads and a layout version
// not newer than ours.
bool booEsBDAnterior(const QString& p_strRuta);
// The previous-year search and copy offer (never fails the start-up).
void RecuperarDatosEjercicioAnterior(Contexto& ctx, const QString& p_strIdioma);

} // namespace TRV180_MAIN
} // namespace shell
