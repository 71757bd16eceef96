#include "import/clsEntidad.h"

#include "common/RunTimeError.h"

namespace importacion {

using common::Coleccion;

namespace {

// A column of the row; a missing one is the run-time's "element not found".
QString columna(const Coleccion& p_Dato, const QString& p_strColumna)
{
    const QVariant* v = p_Dato.find(p_strColumna);
    if (!v) throw common::RunTimeError(common::rterr::ElementNotFound);
    return v->toString();
}

} // namespace

bool clsEntidad::booComprobarExistencia() const
{
    return colFrases.value(0) != QLatin1String("-");
}

bool clsEntidad::booCargar(const Coleccion& p_Dato)
{
    const QString sufijo = strIdioma == QLatin1String("E") ? QStringLiteral("_EUS") : QStringLiteral("_CAS");
    common::StepTrap trap(QStringLiteral("Cargar Entidad"));
    const auto mayusculas = [&](const QString& c) { return columna(p_Dato, c).trimmed().toUpper(); };
    trap.step([&] { strNombre = mayusculas(QStringLiteral("ENTIDAD")); });
    trap.step([&] { strDescricion = columna(p_Dato, QStringLiteral("DES") + sufijo); });
    trap.step([&] { strDescripcionPlural = columna(p_Dato, QStringLiteral("DES_PLURAL") + sufijo); });
    trap.step([&] { strPadre = mayusculas(QStringLiteral("PADRE")); });
    trap.step([&] { strListaMensaje = columna(p_Dato, QStringLiteral("LISTA_MSG") + sufijo); });
    trap.step([&] { strListaCodigo = mayusculas(QStringLiteral("LISTA_CODIGO")); });
    trap.step([&] { strListaCampo = mayusculas(QStringLiteral("LISTA_CAMPO")); });
    trap.step([&] { strTipoRegistro = mayusculas(QStringLiteral("TIPO_REGISTRO")); });
    trap.step([&] { strMensajeRechazo = columna(p_Dato, QStringLiteral("RECHAZO") + sufijo); });
    colFrases.clear();
    for (int i = 1; i <= 4; ++i)
        trap.step([&] { colFrases << columna(p_Dato, QStringLiteral("FRASE%1").arg(i) + sufijo); });
    colEntidadesAsociadas.clear();
    const QVariant* asociadas = p_Dato.find(QStringLiteral("ENTIDAD_ASOCIADA"));
    const QString texto = asociadas ? asociadas->toString() : QString();
    if (!texto.trimmed().isEmpty())
        for (const QString& n : texto.split(QLatin1Char(','))) {
            const QString nombre = n.trimmed();
            if (!colEntidadesAsociadas.contains(nombre, Qt::CaseInsensitive)) colEntidadesAsociadas << nombre;
        }
    return !trap.failed();
}

} // namespace importacion
