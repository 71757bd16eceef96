#include "shell/clsObtenerBdAnterior.h"

#include "shell/Contexto.h"
#include "shell/CopiaEjercicioAnterior.h"
#include "shell/F_BUSCAR_BD.h"
#include "shell/F_IMPORTAR.h"

#include "common/BFG_BAS.h"
#include "common/BFG_FIC.h"
#include "common/BFG_FINI.h"
#include "common/RunTimeError.h"
#include "platform/Folders.h"

#include <QDir>

namespace shell {

clsObtenerBdAnterior::clsObtenerBdAnterior()
{
    booMostrarBuscar = [](const QString& titulo, const QString& propuesta, QString& ruta) {
        F_BUSCAR_BD f;
        f.strAplicacion = titulo;
        f.strBDE = propuesta;
        f.exec();
        if (!f.booAceptado) return false;
        ruta = f.strBDE;
        return true;
    };
}

QString clsObtenerBdAnterior::strRutaAplicacion(const QString& p_strCodigo)
{
    QString ruta;
    common::StepTrap trap(QStringLiteral("Ruta Aplicacion"));
    trap.step([&] {
        const QString carpeta = BFG_FINI::strCarpetaBaseDatos(p_strCodigo, StrFicheroINI);
        if (carpeta.trimmed().isEmpty()) return;
        ruta = BFG_FIC::strComponerRuta(carpeta, strBaseDatosEscritura);
    });
    return trap.failed() ? QString() : ruta;
}

bool clsObtenerBdAnterior::booObtenerBdEjAnterior(QString& p_strBD)
{
    p_strBD.clear();
    QString resultado;
    common::StepTrap trap(QStringLiteral("Fichero Mdb Anterior"));
    trap.step([&] {
        while (!colCodigos.isEmpty()) {
            const QString codigo = colCodigos.takeFirst();
            const QString ruta = strRutaAplicacion(codigo);
            if (ruta.isEmpty()) continue;
            // A registration that names a place ends the search either way.
            if (BFG_FIC::booExisteFichero(ruta) && TRV180_MAIN::booEsBDAnterior(ruta)) resultado = ruta;
            break;
        }
    });
    if (resultado.trimmed().isEmpty()) {
        trap.step([&] {
            if (!BFG_BAS::booPreguntaRecuperar()) return;
            const QString propuesta = BFG_FIC::strComponerRuta(strRutaInstalacionDefecto, strBaseDatosEscritura);
            QString ruta;
            if (booMostrarBuscar && booMostrarBuscar(strTituloAplicacion, propuesta, ruta)) resultado = ruta;
        });
    }
    p_strBD = resultado;
    return !resultado.isEmpty();
}

namespace TRV180_MAIN {

bool booEsBDAnterior(const QString& p_strRuta)
{
    return CopiaEjercicioAnterior::booEsBDUsuarioCompatible(p_strRuta);
}

void RecuperarDatosEjercicioAnterior(Contexto& ctx, const QString& p_strIdioma)
{
    common::StepTrap trap(QStringLiteral("Recuperar Datos Ejercicio Anterior"));
    clsObtenerBdAnterior buscador;
    const int32_t anterior = CopiaEjercicioAnterior::kEjercicioAnterior;
    trap.step([&] {
        buscador.strBaseDatosEscritura = QStringLiteral("TRV180W") + QString::number(anterior % 100)
                                         + QStringLiteral(".MDB");
        buscador.StrFicheroINI = QStringLiteral("TRV180_") + QString::number(anterior) + QStringLiteral(".ini");
        // "C:\" of a default is the user's home here.
        buscador.strRutaInstalacionDefecto =
            BFG_FIC::strComponerRuta(platform::homeFolder(), QStringLiteral("ZKQ/MOD_180/") + QString::number(anterior));
        buscador.strTituloAplicacion = QStringLiteral("Modelo 180");
        buscador.colCodigos << QStringLiteral("KW") + QString::number(anterior % 100);
        if (ctx.dialogosAnterior.booMostrarBuscar) buscador.booMostrarBuscar = ctx.dialogosAnterior.booMostrarBuscar;
    });
    QString ruta;
    bool encontrada = false;
    trap.step([&] { encontrada = buscador.booObtenerBdEjAnterior(ruta); });
    if (!encontrada) return;
    trap.step([&] {
        F_IMPORTAR ventana(ctx);
        ventana.strBaseDestino =
            BFG_FIC::strNombreCorto(BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, QStringLiteral("TRV180W15.MDB")));
        ventana.strIdioma = p_strIdioma;
        ventana.strBaseDatosAnterior = ruta;
        if (ctx.dialogosAnterior.mostrarImportar)
            ctx.dialogosAnterior.mostrarImportar(ventana);
        else
            ventana.exec();
    });
}

} // namespace TRV180_MAIN
} // namespace shell
