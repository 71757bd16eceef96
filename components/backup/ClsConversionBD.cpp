/*
 * Moves the rows of one database into another while the destination keeps its own structure.
 * booTranspasarDatos drives the transfer: files of equal version go through booCopiarComprobado,
 * others may first pass through the custom converter and then through booComprobarTablas and
 * booCopiaRegistroTablas. Where the destination already exists, the new content is built in a
 * scratch copy beside it, which takes its place as the last step. The tables to carry are
 * registered beforehand with booAgregarTabla. While m_strMotivo points to a string, failures that
 * go through avisar, trampa and anotar are written there instead of being shown in a box.
 */
#include "backup/ClsConversionBD.h"

#include "backup/CarpetaProvisional.h"
#include "backup/FicherosCopia.h"
#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "platform/SqlEngine.h"
#include "platform/UiService.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace backup {

namespace {

namespace sql = platform::sql;

void caja(const QString& texto, const QString& titulo, platform::MsgIcon icono = platform::MsgIcon::Information)
{
    platform::msgBox(texto, platform::MsgButtons::Ok, icono, titulo);
}

const QString kTituloVersion = QString::fromUtf8("Nueva Versión");
const QString kTituloTranspasar = QStringLiteral("Transpasar Datos");
const QString kTituloCopia = QStringLiteral("Copia Registro de Tablas");

// Stored queries live in this table of every user database; it is the
// engine's, as the system tables are, not one of the registered ones.
bool booTablaDelMotor(const QString& nombre)
{
    // The comparison is case-sensitive, so the caller passes the name already in capitals.
    return nombre.startsWith(QLatin1String("MSYS")) || nombre == QLatin1String("CONSULTAS");
}

// Runs a statement, throwing its failure so the caller's trap shows it.
void ejecutar(sql::Database& dtb, const QString& sentencia, const QVariantList& parametros = {})
{
    if (!dtb.exec(sentencia, parametros)) throw common::RunTimeError(3000, dtb.lastError().message);
}

// Keeps a transfer's failures for its caller while the transfer runs.
class Anotacion {
public:
    // m_anterior takes the old pointer before the body replaces it, so the destructor can put it
    // back however the transfer ends. A null motivo is installed as well: failures are then shown
    // in boxes.
    Anotacion(QString*& destino, QString* motivo) : m_destino(destino), m_anterior(destino) { m_destino = motivo; }
    ~Anotacion() { m_destino = m_anterior; }
    Anotacion(const Anotacion&) = delete;
    Anotacion& operator=(const Anotacion&) = delete;

private:
    // A reference to the owner's pointer itself, so the owner must outlive this object.
    QString*& m_destino;
    QString* m_anterior;
};

} // namespace

// Returns an empty string when no pattern matches, so the caller can tell an unknown reason from a
// translated one.
QString strMotivoEnIdioma(const QString& p_strMotivo, const QString& p_strIdioma)
{
    // patron is a regular expression over the reason's text. cas serves language "C" and eus any
    // other value. %1 and %2 stand for the pattern's first and second captures.
    struct Traduccion {
        const char* patron;
        const char* cas;
        const char* eus;
    };
    // The patterns repeat, word for word, reasons built elsewhere, some of them in this class and
    // some by the SQL engine. A reason reworded there without its pattern here is no longer
    // translated. Patterns without a final $ also accept further text after the part they match.
    static const Traduccion traducciones[] = {
        {"^hay filas de la tabla (\\S+) que remiten a filas de la tabla (\\S+) que no están$",
         "hay filas de la tabla %1 que remiten a filas de la tabla %2 que no están",
         "%1 taulako errenkada batzuek %2 taulan ez dauden errenkadak aipatzen dituzte"},
        {"^UNIQUE constraint failed: (\\w+)\\.(\\w+)", "la tabla %1 repite un valor de %2, que no puede repetirse",
         "%1 taulak %2 balio bat errepikatzen du, eta ezin da errepikatu"},
        {"^NOT NULL constraint failed: (\\w+)\\.(\\w+)", "a una fila de la tabla %1 le falta el valor de %2",
         "%1 taulako errenkada batek ez du %2 baliorik"},
        {"^CHECK constraint failed", "hay valores que la base de datos del programa no admite",
         "programaren datu-baseak onartzen ez dituen balioak daude"},
        // Another copy holds the database for a change of its own (a large
        // import, a copy stopped half-way through a store): nothing is
        // wrong with it.
        {"^database is locked", "otro usuario o programa la está usando en este momento; vuelva a intentarlo cuando "
                                "termine",
         "beste erabiltzaile edo programa bat erabiltzen ari da une honetan; saiatu berriro amaitzen duenean"},
        {"^attached databases must use the same text encoding", "sus textos están guardados con otra codificación",
         "testuak beste kodeketa batean gordeta daude"},
        {"^falta la tabla (\\S+)$", "falta la tabla %1", "%1 taula falta da"},
        {"^no such table: (\\S+)$", "falta la tabla %1", "%1 taula falta da"},
        {"^table (\\S+) has no column named (\\S+)$",
         "la tabla %1 tiene la columna %2, que la base de datos del programa no tiene",
         "%1 taulak %2 zutabea du, eta programaren datu-baseak ez du"},
        {"^sobra la tabla (\\S+)$", "sobra la tabla %1", "%1 taula soberan dago"},
        {"^las columnas de la tabla (\\S+) son otras$", "las columnas de la tabla %1 son otras",
         "%1 taularen zutabeak beste batzuk dira"},
        // The program's own database against the tables the converter knows.
        {"^No se encuentra la tabla '(.+)'\\.$", "no se encuentra la tabla '%1'", "ez da '%1' taula aurkitzen"},
        {"^El número de tablas de la BD (\\d+) es diferente al de tablas consignadas (\\d+)\\.$",
         "el número de tablas de la BD %1 es diferente al de tablas consignadas %2",
         "BDko taula kopurua (%1) ez dator bat erregistratutako taulen kopuruarekin (%2)"},
    };
    // The first match wins, so a broader pattern must stand after a narrower one.
    for (const Traduccion& t : traducciones) {
        const QRegularExpressionMatch m = QRegularExpression(QString::fromUtf8(t.patron)).match(p_strMotivo);
        if (!m.hasMatch()) continue;
        QString texto = QString::fromUtf8(p_strIdioma == QLatin1String("C") ? t.cas : t.eus);
        // arg() fills the lowest marker left, so the captures land properly even where a
        // translation names %2 before %1. "UNIQUE constraint failed: CLIENTES.ID" captures
        // CLIENTES and ID and gives "la tabla CLIENTES repite un valor de ID, que no puede
        // repetirse". A pattern without groups has a last index of 0 and skips the loop.
        for (int i = 1; i <= m.lastCapturedIndex(); ++i) texto = texto.arg(m.captured(i));
        return texto;
    }
    return QString();
}

// A later reason replaces an earlier one: the string holds only the last.
void ClsConversionBD::avisar(const QString& p_strTexto, const QString& p_strTitulo) const
{
    if (m_strMotivo) *m_strMotivo = p_strTexto;
    else caja(p_strTexto, p_strTitulo);
}

// The choice is made when the trap is created, so m_strMotivo must be set before.
common::StepTrap ClsConversionBD::trampa(const QString& p_strTitulo) const
{
    return m_strMotivo ? common::StepTrap::silent() : common::StepTrap(p_strTitulo);
}

// To be called once the trap's steps have run. A trap that did not fail leaves the string alone,
// which keeps a reason that avisar wrote inside the step.
void ClsConversionBD::anotar(const common::StepTrap& p_trampa) const
{
    if (m_strMotivo && p_trampa.failed()) *m_strMotivo = p_trampa.lastText();
}

// Names are kept trimmed and in capitals, the form the other methods compare with: " clientes" and
// "CLIENTES" are the same table, and the second is refused. p_booTraspasarDatos false registers a
// table that must exist but whose rows are not carried over.
bool ClsConversionBD::booAgregarTabla(const QString& p_strTabla, bool p_booTraspasarDatos)
{
    const QString nombre = p_strTabla.trimmed().toUpper();
    booTransferirTodas = false;
    for (const Tabla& t : m_colTablas) {
        if (t.strNombre != nombre) continue;
        caja(common::runTimeErrorText(common::rterr::DuplicateKey), QStringLiteral("booAgregarTabla"));
        caja(QStringLiteral("Nombre de Tabla repetido '") + nombre + QStringLiteral("'."), QString(),
             platform::MsgIcon::None);
        return false;
    }
    m_colTablas.append({nombre, p_booTraspasarDatos});
    return true;
}

// Returns 0 for a version that cannot be read, whatever the cause. A caller that must tell this
// from a stored 0 passes p_strMotivo, which also keeps this call from showing a box.
int32_t ClsConversionBD::lngVersionBD(const QString& p_strBD, QString* p_strMotivo) const
{
    // Within a transfer that keeps its failures, a version that cannot be
    // read fails nothing by itself: no box names the scratch copy.
    if (!BFG_FIC::booExisteFichero(p_strBD)) {
        const QString texto = QString::fromUtf8("No se encuentra la base de datos cuya versión desea consultar.");
        if (p_strMotivo) *p_strMotivo = texto;
        else if (!m_strMotivo)
            caja(texto + QStringLiteral("\r\n\r\n") + QStringLiteral("Base de datos: ") + p_strBD, kTituloVersion);
        return 0;
    }
    common::StepTrap trap = p_strMotivo ? common::StepTrap::silent() : trampa(kTituloVersion);
    int32_t version = 0;
    trap.step([&] {
        sql::Database dtb;
        if (!booAbrirDefensiva(dtb, p_strBD, sql::OpenMode::ReadOnly))
            throw common::RunTimeError(3000, dtb.lastError().message);
        // Tested apart so that the reason has the wording strMotivoEnIdioma recognises.
        if (dtb.tableName(QStringLiteral("T_VERSION")).isEmpty())
            throw common::RunTimeError(3000, QStringLiteral("no such table: T_VERSION"));
        const QVariant v = varVersionBD(dtb);
        // The engine's error is looked at before the value, or a failed read would be reported as
        // a null version.
        if (dtb.lastError()) throw common::RunTimeError(3000, dtb.lastError().message);
        if (!v.isValid()) throw common::RunTimeError(94, QString::fromUtf8("Uso no válido de Null"));
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        // Checked in 64 bits before narrowing: 2147483648, one above INT32_MAX, raises Overflow
        // instead of wrapping to a negative version.
        if (!ok || n < INT32_MIN || n > INT32_MAX) throw common::RunTimeError(common::rterr::Overflow);
        version = int32_t(n);
    });
    if (trap.failed() && p_strMotivo) *p_strMotivo = trap.lastText();
    return trap.failed() ? 0 : version;
}

bool ClsConversionBD::booCopiarComprobado(const QString& p_strOrigen, const QString& p_strDestino) const
{
    // A copy would put whatever the origin holds in the destination's
    // place: it must be a sound database of the destination's layout.
    QString motivo = strComprobarBaseDatos(p_strOrigen);
    // With no destination yet there is no layout to compare, and a sound origin is enough.
    if (motivo.isEmpty() && BFG_FIC::booExisteFichero(p_strDestino))
        motivo = strCompararEstructura(p_strDestino, p_strOrigen);
    if (!motivo.isEmpty()) {
        if (m_strMotivo) *m_strMotivo = motivo;
        else
            caja(QStringLiteral("La base de datos '") + p_strOrigen
                     + QStringLiteral("' no tiene la estructura de la base de datos del programa: ") + motivo
                     + QStringLiteral("."),
                 kTituloTranspasar);
        return false;
    }
    if (!BFG_FIC::booExisteFichero(p_strDestino)) return booCopiarSustituyendo(p_strOrigen, p_strDestino);
    // The destination keeps its own schema objects and stored queries and
    // takes the origin's rows: what else the origin's file carries stays
    // behind.
    const CarpetaProvisional provisional(QFileInfo(p_strDestino).absolutePath());
    // provisional lives until the method returns, so its folder is still there when the copy is
    // moved out of it.
    const QString copia = provisional.strNuevo();
    if (copia.isEmpty()) throw common::RunTimeError(common::rterr::PathFileAccessError);
    motivo = strReconstruirDesdeModelo(p_strDestino, p_strOrigen, copia);
    const bool ok = motivo.isEmpty() && booSustituirFichero(copia, p_strDestino);
    if (!motivo.isEmpty()) avisar(motivo, kTituloTranspasar);
    return ok;
}

// Checks the database against the registered tables in both directions. The lambda's return only
// leaves the step, so ok carries the result out of it.
bool ClsConversionBD::booComprobarTablas(const QString& p_strBD) const
{
    if (!BFG_FIC::booExisteFichero(p_strBD)) {
        avisar(QStringLiteral("No se encuentra el archivo '") + p_strBD + QStringLiteral("'."), QString());
        return false;
    }
    common::StepTrap trap = trampa(QStringLiteral("booComprobarTablas"));
    bool ok = true;
    trap.step([&] {
        sql::Database dtb;
        if (!booAbrirDefensiva(dtb, p_strBD, sql::OpenMode::Shared))
            throw common::RunTimeError(3000, dtb.lastError().message);
        // With no list of tables to compare, being able to open the database is the whole check.
        if (booTransferirTodas) return;
        int n = 0;
        for (const QString& tabla : dtb.tables()) {
            const QString nombre = tabla.trimmed().toUpper();
            if (booTablaDelMotor(nombre)) continue;
            ++n;
            bool registrada = false;
            for (const Tabla& t : m_colTablas) registrada = registrada || t.strNombre == nombre;
            if (!registrada) {
                // strMotivoEnIdioma matches this sentence, quotes and full stop included.
                avisar(QStringLiteral("No se encuentra la tabla '") + nombre + QStringLiteral("'."), QString());
                ok = false;
                return;
            }
        }
        dtb.close();
        // The loop catches tables nobody registered; the count catches registered ones the
        // database lacks. With 5 registered and 4 found, all of them known, the check fails here.
        if (n != m_colTablas.size()) {
            avisar(QString::fromUtf8("El número de tablas de la BD ") + QString::number(n)
                       + QStringLiteral(" es diferente al de tablas consignadas ")
                       + QString::number(m_colTablas.size()) + QStringLiteral("."),
                   QString());
            ok = false;
        }
    });
    anotar(trap);
    return ok && !trap.failed();
}

// Fills p_strCopia, which must already hold the destination's structure, from p_strOrigen attached
// as "origen". Tables registered without data keep the rows the copy came with.
bool ClsConversionBD::booCopiaRegistroTablas(const QString& p_strOrigen, const QString& p_strCopia) const
{
    common::StepTrap trap = trampa(kTituloCopia);
    trap.step([&] {
        sql::Database dtb;
        if (!booAbrirDefensiva(dtb, p_strCopia, sql::OpenMode::Exclusive))
            throw common::RunTimeError(3000, dtb.lastError().message);
        if (!dtb.attach(p_strOrigen, QStringLiteral("origen")))
            throw common::RunTimeError(3000, dtb.lastError().message);
        // All tables in one transaction; the relations between them are
        // checked in one pass once every table holds its new rows (checked
        // row by row, a parent row inserted after its children would search
        // a child table whose indexes are set aside while it fills).
        ejecutar(dtb, QStringLiteral("PRAGMA foreign_keys = OFF"));
        if (!dtb.beginTransaction()) throw common::RunTimeError(3000, dtb.lastError().message);
        const QString motivo = strLlenarEnBloque(dtb, [&] {
            for (const Tabla& t : m_colTablas)
                if (t.booDatos) ejecutar(dtb, QStringLiteral("DELETE FROM main.") + sql::Database::quoteIdentifier(t.strNombre));
            for (const Tabla& t : m_colTablas) {
                if (!t.booDatos) continue;
                // Registered names are in capitals, so the origin's name is compared in capitals
                // too and its own spelling is used from here on.
                const QString fuente =
                    dtb.scalar(QStringLiteral("SELECT name FROM origen.sqlite_schema WHERE type = 'table' AND "
                                              "upper(name) = ?1"),
                               {t.strNombre})
                        .toString();
                if (fuente.isEmpty()) throw common::RunTimeError(3078, QStringLiteral("no such table: ") + t.strNombre);
                const QString destino = dtb.tableName(t.strNombre);
                const QStringList columnasDestino = dtb.columns(destino);
                QStringList columnas;
                auto st = dtb.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1, 'origen')"));
                st.bind(1, fuente);
                while (st.next()) {
                    const QString c = st.value(0).toString();
                    // Only a column the destination lacks is an error. One that the origin lacks
                    // stays out of the list and takes its default: from (ID, NOMBRE) into (ID,
                    // NOMBRE, FAX), only ID and NOMBRE are inserted.
                    if (!columnasDestino.contains(c, Qt::CaseInsensitive))
                        throw common::RunTimeError(3000, QStringLiteral("table ") + t.strNombre
                                                             + QStringLiteral(" has no column named ") + c);
                    columnas << sql::Database::quoteIdentifier(c);
                }
                // next() also ends the loop on a failure; without this test a shortened column
                // list would drop data unnoticed.
                if (st.error()) throw common::RunTimeError(3000, st.error().message);
                const QString lista = columnas.join(QLatin1String(", "));
                // The same list serves both sides, so values are paired by column name and the two
                // tables may order their columns differently.
                ejecutar(dtb, QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM origen.%3")
                                  .arg(sql::Database::quoteIdentifier(destino), lista,
                                       sql::Database::quoteIdentifier(fuente)));
            }
            return QString();
        });
        if (!motivo.isEmpty()) throw common::RunTimeError(3000, motivo);
        // The rows that refer to rows missing fail the transfer, named.
        const QString rotas = strRelacionesRotas(dtb);
        // Thrown before the commit, so the new rows are never made permanent.
        if (!rotas.isEmpty()) throw common::RunTimeError(3201, rotas);
        if (!dtb.commit()) throw common::RunTimeError(3000, dtb.lastError().message);
        // Left until after the commit, as SQLite will not detach a database that an open
        // transaction is using.
        dtb.detach(QStringLiteral("origen"));
    });
    anotar(trap);
    return !trap.failed();
}

bool ClsConversionBD::booTranspasarDatos(const QString& p_strBD_Origen, const QString& p_strBD_Destino,
                                         QString* p_strMotivo)
{
    if (p_strMotivo) p_strMotivo->clear();
    // Comes before trampa() below, which reads m_strMotivo to decide whether the trap is silent.
    const Anotacion anotacion(m_strMotivo, p_strMotivo);
    bool booFallo = false;
    bool booSaltar = false;
    QString origen = p_strBD_Origen;
    QString destino = p_strBD_Destino;
    QString intermedia;
    common::StepTrap trap = trampa(kTituloTranspasar);
    trap.step([&] {
        if (origen.isEmpty()) {
            avisar(QStringLiteral("Debe establecer el parametro 'strBD_Origen'."), QString());
            booFallo = true;
        }
        if (destino.isEmpty()) {
            avisar(QStringLiteral("Debe establecer el parametro 'strBD_Destino'."), QString());
            booFallo = true;
        }
        // Two versions that cannot be read are both 0 and so count as equal; booCopiarComprobado's
        // own checks then decide.
        if (!booFallo && lngVersionBD(origen) == lngVersionBD(destino)) {
            booSaltar = true;
            if (!booCopiarComprobado(origen, destino)) booFallo = true;
        }
        if (!booSaltar && objConversorPersonalizado) {
            // True with intermedia filled means the converter left a half-way database, which
            // becomes the origin of the general copy. True with intermedia empty means there is
            // nothing left to copy. On false the general copy goes on from the given origin,
            // unless booFallo is set.
            if (objConversorPersonalizado->booTraspasarDatos(*this, origen, destino, intermedia, booFallo)) {
                if (!intermedia.isEmpty()) origen = intermedia;
                else booSaltar = true;
            }
        }
        if (booSaltar || booFallo) return;
        if (!booComprobarTablas(destino)) {
            booFallo = true;
            return;
        }
        // The work copy lies in a scratch folder beside the destination, so
        // that it can take the destination's place in one step once it is
        // complete.
        const CarpetaProvisional provisional(QFileInfo(destino).absolutePath());
        const QString copia = provisional.strNuevo();
        if (copia.isEmpty()) throw common::RunTimeError(common::rterr::PathFileAccessError);
        // The order matters and the first failure stops the chain: copy the destination, fill the
        // copy, then replace. Until the last call the destination has only been read.
        booFallo = !BFG_FIC::booCopiarFichero(destino, copia) || !booCopiaRegistroTablas(origen, copia)
                   || !booSustituirFichero(copia, destino);
    });
    anotar(trap);
    // Outside the step, so the half-way database is deleted after a failure too.
    if (!intermedia.isEmpty()) BFG_FIC::booBorrarFichero(intermedia);
    return !booFallo && !trap.failed();
}

} // namespace backup
