#include "shell/CopiaEjercicioAnterior.h"

#include "common/BFG_FIC.h"
#include "platform/Trust.h"
#include "platform/TrustNotices.h"
#include "platform/Folders.h"
#include "platform/SqlEngine.h"

#include <QStringList>
#include <stdexcept>

namespace shell::CopiaEjercicioAnterior {

namespace {

using platform::sql::Database;

const QString kAnterior = QStringLiteral("anterior");

// Identifying columns, in the order the copy names them; a column that
// either layout lacks is left out.
const QStringList kDeclaranteIdentificacion = {
    QStringLiteral("NIF"),        QStringLiteral("TELF_PERS"),  QStringLiteral("NOMB_PERS"),
    QStringLiteral("TIPO_CONTACTO"), QStringLiteral("FIRMADO_10I"), QStringLiteral("NUMCUENTA"),
    QStringLiteral("DIGCONTROL"), QStringLiteral("ENTIDAD"),    QStringLiteral("SUCURSAL"),
    QStringLiteral("CODIBAN")};
const QStringList kPerceptorIdentificacion = {
    QStringLiteral("NIFDECL_PERC"),   QStringLiteral("NIFPERC"),      QStringLiteral("COD_REPRESENTADO"),
    QStringLiteral("NUM_PERCEPCION"), QStringLiteral("NIF_REP"),      QStringLiteral("CODPROV_PERC"),
    QStringLiteral("DESC_PROV_PERC")};

// What a database must hold for the copy to read it.
const QList<QPair<QString, QStringList>> kRequeridas = {
    {QStringLiteral("PERSONAS"), {QStringLiteral("NIF")}},
    {QStringLiteral("PRESENTADOR"), {QStringLiteral("COD_PRESENTADOR"), QStringLiteral("NIF_PRES")}},
    {QStringLiteral("DECLARANTE"), {QStringLiteral("NIF")}},
    {QStringLiteral("PERCEPTOR"),
     {QStringLiteral("NIFDECL_PERC"), QStringLiteral("NUM_PERCEPCION"), QStringLiteral("NIFPERC")}},
    {QStringLiteral("T_VERSION"), {QStringLiteral("NUMERO")}},
};

struct Fallo : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fallar(const Database& bd)
{
    throw Fallo(bd.lastError().message.toStdString());
}

// The columns of a table of the schema ("main" or the attached one), upper-cased.
QStringList columnas(Database& bd, const QString& esquema, const QString& tabla)
{
    platform::sql::Statement st =
        bd.prepare(QStringLiteral("PRAGMA ") + Database::quoteIdentifier(esquema) + QStringLiteral(".table_info(")
                   + Database::quoteIdentifier(tabla) + QStringLiteral(")"));
    if (!st.isValid()) fallar(bd);
    QStringList r;
    while (st.next()) r << st.value(QStringLiteral("name")).toString().toUpper();
    if (bd.lastError()) fallar(bd);
    return r;
}

// The wanted columns both tables have (all of this year's when none are named).
QStringList comunes(Database& bd, const QString& tabla, const QStringList& pedidas = {})
{
    const QStringList destino = columnas(bd, QStringLiteral("main"), tabla);
    const QStringList origen = columnas(bd, kAnterior, tabla);
    QStringList r;
    for (const QString& c : pedidas.isEmpty() ? destino : pedidas)
        if (destino.contains(c.toUpper()) && origen.contains(c.toUpper())) r << c;
    if (r.isEmpty()) throw Fallo(QStringLiteral("La tabla %1 no tiene columnas que copiar.").arg(tabla).toStdString());
    return r;
}

void ejecutar(Database& bd, const QString& sql, const QVariantList& valores = {})
{
    if (!bd.exec(sql, valores)) fallar(bd);
}

void insertar(Database& bd, const QString& tabla, const QStringList& cols)
{
    QStringList q;
    for (const QString& c : cols) q << Database::quoteIdentifier(c);
    const QString lista = q.join(QStringLiteral(", "));
    ejecutar(bd, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1")
                     .arg(Database::quoteIdentifier(tabla), lista, Database::quoteIdentifier(kAnterior)));
}

int32_t versionPlantilla()
{
    Database bd;
    const QString ruta = BFG_FIC::strComponerRuta(platform::programFolder(), QStringLiteral("TRV180W15VB.MDB"));
    if (!bd.open(ruta, platform::sql::OpenMode::ReadOnly)) return 0;
    const QVariant v = bd.scalar(QStringLiteral("SELECT MAX(NUMERO) FROM T_VERSION"));
    return v.isValid() ? int32_t(v.toLongLong()) : 0;
}

} // namespace

bool booEsBDUsuarioCompatible(const QString& p_strRuta)
{
    Database bd;
    if (!bd.open(p_strRuta, platform::sql::OpenMode::ReadOnly)) return false;
    for (const auto& [tabla, cols] : kRequeridas) {
        if (!bd.hasTable(tabla)) return false;
        const QStringList tiene = bd.columns(bd.tableName(tabla));
        for (const QString& c : cols)
            if (!tiene.contains(c, Qt::CaseInsensitive)) return false;
    }
    const QVariant v = bd.scalar(QStringLiteral("SELECT MAX(NUMERO) FROM T_VERSION"));
    if (!v.isValid()) return false;
    const int64_t version = v.toLongLong();
    // A layout newer than ours cannot be last year's.
    const int32_t nuestra = versionPlantilla();
    return version >= 1 && (nuestra <= 0 || version <= nuestra);
}

bool booCopiar(const QString& p_strDestino, const QString& p_strAnterior, bool p_booCopiaExacta,
               const AvisoEtapa& p_Etapa, QString& p_strError)
{
    p_strError.clear();
    Database bd;
    auto etapa = [&](int32_t n) {
        if (p_Etapa) p_Etapa(n);
    };
    const platform::trust::UnfinishedChange cambio = platform::trust::unfinishedChangeBeside(p_strAnterior);
    if (cambio.notAJournal()) {
        p_strError = QString::fromUtf8("No se han recuperado los datos del ejercicio anterior: junto a la base de datos "
                                       "'%1', %2. %3, y vuelva a intentarlo. No se ha cambiado nada.")
                         .arg(p_strAnterior, platform::trust::notAJournalReason(cambio, QStringLiteral("C")),
                              platform::trust::notAJournalRemedy(cambio, QStringLiteral("C")));
        return false;
    }
    // Another user's change in progress in last year's database is neither
    // undone here nor read past: its pages stand in the file.
    if (cambio.foreign()) {
        p_strError = QString::fromUtf8("No se han recuperado los datos del ejercicio anterior: el usuario '%2' tiene a "
                                       "medias un cambio en la base de datos '%1' que usted no puede deshacer. Pida a "
                                       "ese usuario que vuelva a iniciar su programa del ejercicio anterior, o espere "
                                       "a que termine, y vuelva a intentarlo. No se ha cambiado nada.")
                         .arg(p_strAnterior, cambio.owner);
        return false;
    }
    // This year's database, which the copy writes, must be data of its
    // folder: never a file a stranger left at its name.
    if (const platform::trust::PlantedCheck base = platform::trust::databaseForWriting(p_strDestino)) {
        p_strError = QString::fromUtf8("No se han recuperado los datos del ejercicio anterior: %1. %2, y vuelva a "
                                       "intentarlo. No se ha cambiado nada.")
                         .arg(platform::trust::foreignDatabaseReason(base, p_strDestino, QStringLiteral("C")),
                              platform::trust::foreignDatabaseRemedy(base, p_strDestino, QStringLiteral("C")));
        return false;
    }
    try {
        if (!bd.open(p_strDestino, platform::sql::OpenMode::Shared)) fallar(bd);
        if (!bd.attach(p_strAnterior, kAnterior)) fallar(bd);
        if (!bd.beginTransaction()) fallar(bd);

        etapa(90);
        insertar(bd, QStringLiteral("PERSONAS"), comunes(bd, QStringLiteral("PERSONAS")));

        etapa(42);
        // Last year without a presenter keeps this year's.
        const QVariant presentadores = bd.scalar(QStringLiteral("SELECT COUNT(*) FROM anterior.PRESENTADOR"));
        if (!presentadores.isValid()) fallar(bd);
        if (presentadores.toLongLong() > 0) {
            ejecutar(bd, QStringLiteral("DELETE FROM main.PRESENTADOR"));
            insertar(bd, QStringLiteral("PRESENTADOR"), comunes(bd, QStringLiteral("PRESENTADOR")));
        }

        etapa(43);
        insertar(bd, QStringLiteral("DECLARANTE"), comunes(bd, QStringLiteral("DECLARANTE"), kDeclaranteIdentificacion));
        ejecutar(bd, QStringLiteral("UPDATE main.DECLARANTE SET TIPODECLARACIONC = ' ' WHERE TIPODECLARACIONC = 'C'"));
        ejecutar(bd, QStringLiteral("UPDATE main.DECLARANTE SET TIPODECLARACIONS = ' ' WHERE TIPODECLARACIONS = 'S'"));
        ejecutar(bd, QStringLiteral("UPDATE main.DECLARANTE SET EJERCICIO = ?"), {kEjercicio});
        ejecutar(bd, QStringLiteral("UPDATE main.DECLARANTE SET FECHA = NULL, HORA = NULL, DESTINO = '-', ACCESO = NULL"));

        etapa(44);
        insertar(bd, QStringLiteral("PERCEPTOR"),
                 p_booCopiaExacta ? comunes(bd, QStringLiteral("PERCEPTOR"))
                                  : comunes(bd, QStringLiteral("PERCEPTOR"), kPerceptorIdentificacion));
        if (p_booCopiaExacta)
            ejecutar(bd, QStringLiteral("UPDATE main.PERCEPTOR SET EJERDEV = NULL WHERE EJERDEV = ?"),
                     {kEjercicioAnterior});

        if (!bd.commit()) fallar(bd);
        bd.detach(kAnterior);
        return true;
    } catch (const std::exception& e) {
        p_strError = QString::fromStdString(e.what());
        if (p_strError.isEmpty()) p_strError = QStringLiteral("Error desconocido.");
        if (bd.inTransaction()) bd.rollback();
        return false;
    }
}

} // namespace shell::CopiaEjercicioAnterior
