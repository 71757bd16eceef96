/*
 * Reads the record types from a table into colTipos and then answers questions about them by type
 * code. booCargar has to run before the lookups, which go through tipo(). An unknown code makes
 * tipo() throw inside the caller's trap, so the caller returns an empty text or false. The same
 * entries remember the last inserted key of their type while a tree is built.
 */
#include "viewer/ClsGestorTipos.h"

#include "common/BFG_BAS.h"
#include "common/RunTimeError.h"

namespace viewer {

using common::RunTimeError;
using common::StepTrap;
namespace rterr = common::rterr;

ClsTipo& ClsGestorTipos::tipo(const QString& p_strTipo)
{
    // A key that holds a null pointer counts as missing too. The returned reference is good only
    // while the entry stays in colTipos.
    ClsTipoPtr* t = colTipos.find(p_strTipo);
    if (!t || !*t) throw RunTimeError(rterr::InvalidArgument);
    return **t;
}

bool ClsGestorTipos::booCargar(platform::sql::Database& p_Dtb)
{
    const QString sql = QStringLiteral("SELECT * FROM ")
                        + platform::sql::Database::quoteIdentifier(strNombre + QStringLiteral("_REGISTROS_TRATABLES"));
    common::Coleccion filas;
    if (!BFG_BAS::booBAS_CargarColeccion(p_Dtb, filas, sql, 0, QString(), false, false)) return false;

    StepTrap trap(QStringLiteral("Cargar"));
    const QString columnaDescripcion = strIdioma == QLatin1String("C") ? QStringLiteral("DES_CAS")
                                                                      : QStringLiteral("DES_EUS");
    for (const auto& e : filas) {
        const common::ColeccionPtr fila = e.value.value<common::ColeccionPtr>();
        // A row that holds no collection is passed over without making the result false.
        if (!fila) continue;
        auto t = std::make_shared<ClsTipo>();
        auto columna = [&](const char* nombre) { return (*fila)[QString::fromLatin1(nombre)].toString(); };
        // Each column has its own step, so one that fails leaves its field at the default and the
        // rest of the row is still read.
        trap.step([&] { t->strTipo = columna("TIPO_REG"); });
        trap.step([&] { t->strTipoPadreColectivo = columna("PADRE_COLECTIVA"); });
        trap.step([&] { t->strTipoPadreIndividual = columna("PADRE_INDIVIDUAL"); });
        trap.step([&] {
            t->booExclusivoColectivas = columna("EXCLUSIVO_COLECTIVAS").trimmed().toUpper() == QLatin1String("S");
        });
        trap.step([&] { t->strCampoContenido = columna("CAMPO_CONTENIDO"); });
        trap.step([&] { t->strDescripcion = (*fila)[columnaDescripcion].toString(); });
        if (t->strTipoPadreColectivo == t->strTipo) t->strTipoPadreColectivo.clear();
        if (t->strTipoPadreIndividual == t->strTipo) t->strTipoPadreIndividual.clear();
        trap.step([&] {
            // A repeated type is refused and the first entry stays. Loading twice into the same
            // object therefore fails for the types already there.
            if (!colTipos.add(t, t->strTipo)) throw RunTimeError(rterr::DuplicateKey);
        });
    }
    return !trap.failed();
}

QString ClsGestorTipos::strObtenerTipoPadre(const QString& p_strTipo)
{
    QString r;
    StepTrap(QStringLiteral("Obtener Tipo Padre")).step([&] {
        const ClsTipo& t = tipo(p_strTipo);
        // A type can have different parents in the two kinds of file, so booFicheroColectivo must
        // be set before this is called.
        r = booFicheroColectivo ? t.strTipoPadreColectivo : t.strTipoPadreIndividual;
    });
    return r;
}

QString ClsGestorTipos::strObtenerCampoContenido(const QString& p_strTipo)
{
    QString r;
    StepTrap(QStringLiteral("Obtener Campo Contenido")).step([&] { r = tipo(p_strTipo).strCampoContenido; });
    return r;
}

QString ClsGestorTipos::strObtenerDescripcion(const QString& p_strTipo)
{
    QString r;
    StepTrap(QStringLiteral("Obtener Descripcion")).step([&] { r = tipo(p_strTipo).strDescripcion; });
    return r;
}

bool ClsGestorTipos::booExclusivoColectivas(const QString& p_strTipo)
{
    bool r = false;
    StepTrap(QString()).step([&] { r = tipo(p_strTipo).booExclusivoColectivas; });
    return r;
}

void ClsGestorTipos::strValorUltimaInsercion(const QString& p_strTipo, const QString& p_strValor)
{
    StepTrap(QStringLiteral("Actualizar Valor")).step([&] { tipo(p_strTipo).strUltimoValorIns = p_strValor; });
}

QString ClsGestorTipos::strValorUltimaInsercion(const QString& p_strTipo)
{
    QString r;
    StepTrap(QStringLiteral("Actualizar Valor")).step([&] { r = tipo(p_strTipo).strUltimoValorIns; });
    return r;
}

void ClsGestorTipos::OlvidarUltimasInserciones()
{
    for (auto& e : colTipos)
        if (e.value) e.value->strUltimoValorIns.clear();
}

} // namespace viewer
