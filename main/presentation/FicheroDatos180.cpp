/*
 * Generates the data file of a form-180 presentation and, in the same pass, the tree of findings
 * shown to the user. booGenerar takes the declarants one by one: each is loaded and checked, then
 * its recipients are checked, added up and encoded, and booUltimarDeclarante appends the block
 * once the totals are known. With several declarants the presenter's lines are written first,
 * without final totals, and rewritten at the end. The findings flag runs through the whole pass:
 * once it is set, checking goes on but no further declarant is written. The saving functions also
 * serve form 115, which brings its own length rule.
 */
#include "presentation/FicheroDatos180.h"

#include "platform/FileWriting.h"
#include "presentation/ClsPresentacion.h"

#include "shell/Contexto.h"
#include "shell/Mensajes.h"

#include "common/RunTimeError.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "messages/clsRegError.h"
#include "objects/clsgestorObjetos.h"
#include "platform/TextCodec.h"
#include "platform/UiService.h"
#include "recipients/clsGestorMarcas.h"
#include "records/clsDeclaracion.h"
#include "records/clsDeclarante.h"
#include "records/clsPerceptor.h"
#include "records/RegistrosComun.h"
#include "records/clsPresentador.h"
#include "rules/clsGesVal180.h"
#include "rules/clsValComun.h"
#include "submission/clsArbolErrores.h"

#include <QCoreApplication>
#include <QFile>
#include <limits>
#include <optional>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace presentation {

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using common::RunTimeError;

namespace {

const QString kPresentador = QStringLiteral("PRESENTADOR");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kPerceptor = QStringLiteral("PERCEPTOR");
const QString kDeclaracion = QStringLiteral("DEC_180");
const QString kOtros = QStringLiteral("OTROS");
// These two are kinds of tree node, not record names: kGrupo marks the node that gathers a
// declarant's recipients, kInformativo the nodes of a presenter, a declarant or a recipient.
const QString kInformativo = QStringLiteral("INFORMATIVO");
const QString kGrupo = QStringLiteral("GRUPO");
// The revision of the delivered program, handed to the declarant rules.
constexpr int16_t kRevisionAplicacion = 0;

void caja(const QString& titulo, const QString& texto)
{
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
}

// A missing field reads as an empty text, so callers cannot tell it from a blank one.
QString textoCampo(const Coleccion& r, const QString& clave)
{
    const QVariant* v = r.find(clave);
    return v ? v->toString() : QString();
}

// Reads a query row by column position, counted from 1; a missing column gives an empty text.
QString textoFila(const Coleccion& fila, int pos)
{
    const QVariant* v = fila.findAt(pos);
    return v ? v->toString() : QString();
}

} // namespace

// Lengths are in characters and leave out the line end. The 0 for an unknown type is what makes
// strRechazoRegistro refuse the record.
int lngLongitudRegistro180(const QString& p_strTipo)
{
    if (p_strTipo == QLatin1String("0") || p_strTipo == QLatin1String("1") || p_strTipo == QLatin1String("2"))
        return 500;
    if (p_strTipo == QLatin1String("6")) return 99;
    if (p_strTipo == QLatin1String("8")) return 459;
    return 0;
}

namespace {

int longitudRegistro180(const QString& p_strTexto, QString& p_strTipo)
{
    p_strTipo = p_strTexto.left(1);
    return lngLongitudRegistro180(p_strTipo);
}

} // namespace

bool booGuardarRegistros(const QString& p_strFichero, Coleccion& p_colRegistros, bool p_booReescribir,
                         const formats::clsProcesadorFicheros* p_objFormatos, const Coleccion* p_Declarante)
{
    return booGuardarRegistros(p_strFichero, p_colRegistros, p_booReescribir, longitudRegistro180, p_objFormatos,
                               p_Declarante);
}

// Gives an empty text when the record may be written, otherwise the reason to show. The form comes
// first (not empty, known type, exact length), then whether the file's encoding can carry every
// character. A type "2" record of 499 characters is refused, since 500 are expected.
QString strRechazoRegistro(int p_lngNumero, const QString& p_strTexto, const LongitudRegistro& p_fnLongitud,
                           const formats::clsProcesadorFicheros* p_objFormatos)
{
    QString tipo;
    // An empty text never reaches p_fnLongitud, so the message then shows an empty type and length
    // 0.
    const int esperada = p_strTexto.isEmpty() ? 0 : p_fnLongitud(p_strTexto, tipo);
    if (p_strTexto.isEmpty() || esperada == 0 || p_strTexto.size() != esperada)
        return QStringLiteral("El registro %1 no se ha podido construir correctamente (tipo \"%2\", "
                              "longitud %3). No se escribe el fichero de datos.")
            .arg(p_lngNumero)
            .arg(tipo)
            .arg(p_strTexto.size());
    // The field is named when the records' layout is at hand, so the
    // user knows which value to change.
    return p_objFormatos ? p_objFormatos->strRechazoPagina(p_strTexto)
                         : platform::unrepresentableMessage(
                               QStringLiteral("el registro de tipo \"") + tipo + QStringLiteral("\""), p_strTexto);
}

namespace {

const QString kTituloGuardar = QStringLiteral("Guardar Registros");

void cajaNoSeEscribe(const QString& p_strFichero, const QString& p_strMotivo)
{
    caja(kTituloGuardar, QStringLiteral("No se puede escribir el fichero ") + p_strFichero + QStringLiteral(".\n\n") +
                             p_strMotivo);
}

// Appends the bytes to the file in one write; false after a box. The file
// is built batch after batch, so a link or anything but a file standing at
// its name is refused rather than written through or started anew.
bool booAnadirBytes(const QString& p_strFichero, const QByteArray& p_bytes)
{
    platform::AppendingFile f(p_strFichero);
    QString motivo;
    // The second call runs only if the first succeeded, so the reason shown belongs to the call
    // that failed.
    if (!f.open(&motivo, platform::AppendingFile::LinkAtName::Refuse) || !f.append(p_bytes, false, &motivo)) {
        cajaNoSeEscribe(p_strFichero, motivo);
        return false;
    }
    return true;
}

// The file as it stands at the name, for reading: never through a link,
// never waiting on a pipe; empty reason when open.
QString strAbrirParaLeer(QFile& p_objFichero, const QString& p_strFichero)
{
    const int fd = ::open(QFile::encodeName(p_strFichero).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Kept at once, because later calls may change errno before the message is built. ELOOP is
        // what O_NOFOLLOW gives when the name itself is a link.
        const int e = errno;
        return e == ELOOP ? QStringLiteral("'%1' es un enlace").arg(p_strFichero)
                          : QStringLiteral("no se puede leer '%1': %2").arg(p_strFichero, platform::systemErrorText(e));
    }
    struct stat st {};
    // The test is made on the open descriptor, not on the name, so it judges the very object that
    // will be read. Opening without blocking lets a pipe get this far and be refused here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return QStringLiteral("'%1' no es un fichero").arg(p_strFichero);
    }
    // QFile takes over the descriptor only when this succeeds; until then each way out has to
    // close it by hand.
    if (!p_objFichero.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return QStringLiteral("no se puede leer '%1'").arg(p_strFichero);
    }
    return QString();
}

} // namespace

// Appends a batch of records, or with p_booReescribir puts them in place of the first lines of an
// existing file. The collection is emptied on success and left as it was on failure. p_Declarante
// may be null; it only adds to the message which return the refused record belongs to.
bool booGuardarRegistros(const QString& p_strFichero, Coleccion& p_colRegistros, bool p_booReescribir,
                         const LongitudRegistro& p_fnLongitud, const formats::clsProcesadorFicheros* p_objFormatos,
                         const Coleccion* p_Declarante)
{
    const QString& titulo = kTituloGuardar;
    // Every text is checked before anything is written: a bad record must
    // not leave half a batch (or an empty line) in the file.
    QList<int> longitudes;
    qsizetype total = 0;
    int n = 0;
    for (const auto& v : p_colRegistros) {
        // Counted from 1, because the number is shown to the user.
        ++n;
        const QString texto = v.value.toString();
        const QString rechazo = strRechazoRegistro(n, texto, p_fnLongitud, p_objFormatos);
        if (!rechazo.isEmpty()) {
            caja(titulo, p_Declarante ? records::strRechazoConLinea(rechazo, *p_Declarante) : rechazo);
            return false;
        }
        // The length in characters is later used as a number of bytes when the old lines are read,
        // so the rewrite relies on an encoding of one byte per character.
        longitudes << int(texto.size());
        total += texto.size() + 2;
    }
    QByteArray lote;
    lote.reserve(total);
    for (const auto& v : p_colRegistros) {
        lote += platform::encode(v.value.toString());
        lote += "\r\n";
    }

    if (!p_booReescribir) {
        if (!booAnadirBytes(p_strFichero, lote)) return false;
        p_colRegistros.clear();
        return true;
    }

    // Rewrite: the new lines must replace lines of exactly their length, and
    // the file is swapped in whole only when the new copy is complete. The
    // rest of the old file is copied a block at a time.
    QFile viejo;
    if (const QString motivo = strAbrirParaLeer(viejo, p_strFichero); !motivo.isEmpty()) {
        cajaNoSeEscribe(p_strFichero, motivo);
        return false;
    }
    // Each old line is read with its line end: for a record of 500 characters, 502 bytes whose
    // first "\r\n" must stand at offset 500. A shorter line shows its line end too early, a longer
    // one shows none there. When the loop ends, the read position is just past the replaced lines,
    // which is where the copying below must start.
    for (int lon : longitudes) {
        const QByteArray linea = viejo.read(qint64(lon) + 2);
        if (linea.size() != qsizetype(lon) + 2 || linea.indexOf("\r\n") != lon) {
            caja(titulo, QStringLiteral("Las primeras líneas del fichero ") + p_strFichero +
                             QStringLiteral(" no tienen la longitud de los registros que deben sustituirlas."));
            return false;
        }
    }
    platform::ReplacingFile nuevo(p_strFichero);
    // A short write counts as a failure, here and for each copied block, so an incomplete copy is
    // never committed.
    bool escrito = nuevo.open(QIODevice::WriteOnly) && nuevo.write(lote) == lote.size();
    while (escrito) {
        const QByteArray bloque = viejo.read(1 << 20);
        // An empty block can mean the end of the file or a read error. Only a real end without
        // error lets the new copy take the old file's place.
        if (bloque.isEmpty()) {
            escrito = viejo.atEnd() && viejo.error() == QFileDevice::NoError;
            break;
        }
        escrito = nuevo.write(bloque) == bloque.size();
    }
    if (!escrito || !nuevo.commit()) {
        caja(titulo, QStringLiteral("No se puede escribir el fichero ") + p_strFichero + QStringLiteral(": ") +
                         nuevo.errorString());
        return false;
    }
    p_colRegistros.clear();
    return true;
}

clsFicheroDatos180::clsFicheroDatos180(shell::Contexto& p_ctx, ClsPresentacion& p_objPresentacion,
                                       submission::clsArbolErrores& p_objArbol, const QString& p_strIdioma)
    : ctx(p_ctx), objPresentacion(p_objPresentacion), objArbol(p_objArbol), strIdioma(p_strIdioma)
{
}

QString clsFicheroDatos180::strMensaje(const QString& p_strGrupo, int32_t p_lngNumero) const
{
    return shell::TRV180_MAIN::strObtenerMensaje(ctx, p_strGrupo, p_lngNumero, strIdioma);
}

// Steps that come too soon are added up and only the latest text is kept: 40 recipients handled
// within 100 ms reach the window as one advance of 40 with the last name.
void clsFicheroDatos180::Avanzar(const QString& p_strTexto)
{
    // Redrawing the window and running the event loop for every recipient
    // cost more than the recipient itself: the steps are counted and shown
    // at most every 100 ms.
    ++m_lngPasosPendientes;
    m_strUltimoPaso = p_strTexto;
    if (m_relojAvance.isValid() && m_relojAvance.elapsed() < 100) return;
    VaciarAvance();
}

void clsFicheroDatos180::VaciarAvance()
{
    // The clock restarts even when nothing is pending, so the next step waits its full interval.
    m_relojAvance.start();
    if (m_lngPasosPendientes == 0) return;
    if (fnAvanzar) fnAvanzar(m_strUltimoPaso, m_lngPasosPendientes);
    // Set to zero before the event loop runs: an event that leads back here must not report the
    // same steps twice.
    m_lngPasosPendientes = 0;
    QCoreApplication::processEvents();
}

void clsFicheroDatos180::TotalAvance(int32_t p_lngTotal)
{
    // Pending steps belong to the old total and have to be shown before the new one is set.
    VaciarAvance();
    if (fnTotalAvance) fnTotalAvance(p_lngTotal);
}

// True means that the run went through, not that the data are good: p_booHayErrores tells whether
// there were findings. False means that a load, a check or a write could not be done, and the
// declarants after it are not tried. An empty list gives true and writes nothing.
bool clsFicheroDatos180::booGenerar(const QStringList& p_colNifs, const ColeccionPtr& p_colOtros,
                                    const QString& p_strFichero, bool& p_booHayErrores)
{
    colOtros = p_colOtros;
    if (!colOtros || !ctx.objGestorObjetos) return false;
    int32_t lngGrupo = 1;
    int32_t lngTotalRegPerceptores = 0;
    p_booHayErrores = false;
    objArbol.Inicializar();
    m_relojAvance.invalidate();
    m_lngPasosPendientes = 0;
    TotalAvance(int32_t(p_colNifs.size()));
    // Every recipient looks up its provinces, situation and street type.
    std::optional<rules::clsGesVal180::ListasFijas> listas;
    // Declared outside the loop so that it lasts until the function returns and serves all the
    // declarants.
    if (ctx.objGesVal180) listas.emplace(*ctx.objGesVal180);
    const bool booColectiva = p_colNifs.size() > 1;
    bool ok = true;
    // The presenter's records open the file only when it carries more than one declarant; a single
    // declarant goes without them.
    if (booColectiva) ok = booCargarPresentador(lngGrupo, p_strFichero, p_booHayErrores);
    for (const QString& nif : p_colNifs) {
        if (!ok) break;
        // Everything kept per declarant starts afresh here. Leftover recipient lines or common
        // values would end up in the next declarant's block.
        colDeclarante = common::newColeccion();
        colDeclaracion = common::newColeccion();
        colPerceptores.clear();
        objRegistrosPerceptor.clear();
        colRegistrosDeclarante.clear();
        m_objComunes.reset();
        int32_t lngNumRegPerceptores = 0;
        Currency curBase, curRetenciones;
        // colOtros is shared by the whole run, so the reference has to be set again for each
        // declarant before any of its records are built.
        ctx.objGestorObjetos->AsignarValor(kOtros, QStringLiteral("REFERENCIA_8"), QVariant(nif), *colOtros);
        // The order matters: the declaration is read with the declarant's record that the first
        // call loads.
        ok = booCargarDeclarante(nif, lngGrupo, p_booHayErrores) &&
             booCargarDeclaracion(lngGrupo, p_booHayErrores, nif, lngNumRegPerceptores);
        if (!ok) break;
        // The counter moves on, so the declarant's own number is kept as the parent of the
        // recipients' node. For a single declarant with two recipients the numbers are 1 for the
        // declarant, 2 for the gathering node and 3 and 4 for the recipients; booUltimarDeclarante
        // then leaves 5 for whatever follows.
        const int32_t lngGrupoDeclarante = lngGrupo;
        if (colPerceptores.count() > 0) {
            TotalAvance(colPerceptores.count());
            Avanzar(textoCampo(*colDeclarante, QStringLiteral("NOMBRE")));
            ++lngGrupo;
            const int32_t lngGrupoPerceptores = lngGrupo;
            objArbol.AgregarGrupo(strMensaje(QStringLiteral("GRP"), 3) + QStringLiteral(": "),
                                  strClaveGrupo(lngGrupoPerceptores), strClaveGrupo(lngGrupoDeclarante), true, kGrupo);
            for (int i = 1; ok && i <= colPerceptores.count(); ++i) {
                // The rows of the next batch of recipients, read together.
                if ((i - 1) % kPerceptoresPorLectura == 0) {
                    // Runs at the first recipient of each batch; with batches of 3 that would be i
                    // = 1, 4 and 7. The numbers come from column 3, the same column
                    // booCargarPerceptor uses to ask for its recipient, so both must read it
                    // alike. Null rows are skipped here.
                    QList<qint64> numeros;
                    for (int j = i; j <= colPerceptores.count() && j < i + kPerceptoresPorLectura; ++j)
                        if (const ColeccionPtr f = colPerceptores.item(j).value<ColeccionPtr>())
                            numeros << textoFila(*f, 3).trimmed().toInt();
                    records::clsPerceptor(ctx).LeerFilasDeclarante(*colDeclarante, m_objFilas, &numeros);
                }
                const ColeccionPtr fila = colPerceptores.item(i).value<ColeccionPtr>();
                // A null row ends the run as a failure.
                ok = fila && booCargarPerceptor(*fila, lngGrupo, lngGrupoPerceptores, curBase, curRetenciones,
                                                lngNumRegPerceptores, p_booHayErrores);
            }
        } else {
            // A declarant without recipients is a finding on its own node, not a failure, so the
            // remaining declarants are still checked.
            objArbol.booAgregarError(strClaveGrupo(lngGrupoDeclarante), strMensaje(QStringLiteral("PAN"), 36),
                                     QString(), QString());
            p_booHayErrores = true;
        }
        // Called for a declarant without recipients too: it writes nothing once there are
        // findings, but still moves the group counter on.
        if (ok)
            ok = booUltimarDeclarante(p_strFichero, lngGrupo, curBase, curRetenciones, lngNumRegPerceptores,
                                      lngTotalRegPerceptores, p_booHayErrores);
    }
    // The last steps may still be waiting for their 100 ms. The working data of the last declarant
    // are released as well; the presenter's record stays, because booUltimarPresentador needs it.
    VaciarAvance();
    m_objComunes.reset();
    m_objFilas = records::clsPerceptor::FilasDeclarante();
    colDeclarante.reset();
    colDeclaracion.reset();
    colPerceptores.clear();
    if (ok && booColectiva)
        ok = booUltimarPresentador(p_strFichero, int32_t(p_colNifs.size()), lngTotalRegPerceptores, p_booHayErrores);
    return ok;
}

// Loads and checks the presenter, adds its node and writes its records at the head of the file.
// The totals are not known yet, so these lines hold the place that booUltimarPresentador fills
// later with lines of the same length.
bool clsFicheroDatos180::booCargarPresentador(int32_t& p_lngGrupo, const QString& p_strFichero, bool& p_booHayErrores)
{
    common::StepTrap trap(QStringLiteral("Cargar Presentador"));
    colPresentador = common::newColeccion();
    records::clsPresentador presentador(ctx);
    bool ok = presentador.booBAS_MEM(*colPresentador);
    trap.step([&] {
        if (!ok) return;
        objArbol.AgregarGrupo(strMensaje(QStringLiteral("GRP"), 1) + QStringLiteral(":") +
                                  textoCampo(*colPresentador, QStringLiteral("NOMBRE")),
                              strClaveGrupo(p_lngGrupo), QString(), true, kInformativo);
        if (!ctx.objGestorErrores || !ctx.objGesVal180) throw RunTimeError(91);
        const auto lista = ctx.objGestorErrores->objCrearListaErrores();
        if (!ctx.objGesVal180->booValidarPresentador(*colPresentador, strIdioma, *lista)) {
            QList<QStringList> errores;
            if (!shell::TRV180_MAIN::booObtenerErroresArbol(ctx, *lista, strIdioma, errores)) {
                ok = false;
                return;
            }
            // Findings go under the node just added. The flag set here keeps every declarant of
            // the run from being written, while they are all still checked.
            objArbol.AgregarColeccionErrores(strClaveGrupo(p_lngGrupo), errores);
            p_booHayErrores = true;
        }
    });
    ++p_lngGrupo;
    if (!ok || trap.failed()) return false;
    Coleccion registros;
    if (!presentador.booObtenerRegistros(*colPresentador, *colOtros, registros)) return false;
    // Written even when the presenter has findings: its group shows them.
    return booGuardarRegistros(p_strFichero, registros, false, ctx.objProcesadorFicheros.get());
}

// Puts the final totals into the presenter's record and rewrites the first lines of the file. Two
// declarants with 3 and 5 recipient records give TOT_DECL 2 and TOT_PERC 8.
bool clsFicheroDatos180::booUltimarPresentador(const QString& p_strFichero, int32_t p_lngNumDeclaraciones,
                                               int32_t p_lngTotalRegPerceptores, bool p_booHayErrores)
{
    common::StepTrap trap(QStringLiteral("Ultimar Presentador"));
    if (!colPresentador || !ctx.objGestorObjetos) {
        trap.step([] { throw RunTimeError(91); });
        return false;
    }
    ctx.objGestorObjetos->AsignarValor(kPresentador, QStringLiteral("TOT_DECL"),
                                       QVariant::fromValue<qint32>(p_lngNumDeclaraciones), *colPresentador);
    ctx.objGestorObjetos->AsignarValor(kPresentador, QStringLiteral("TOT_PERC"),
                                       QVariant::fromValue<qint32>(p_lngTotalRegPerceptores), *colPresentador);
    // With findings the file is incomplete anyway, so its first lines are left alone; this is not
    // a failure.
    if (p_booHayErrores) return true;
    Coleccion registros;
    if (!records::clsPresentador(ctx).booObtenerRegistros(*colPresentador, *colOtros, registros)) return false;
    return booGuardarRegistros(p_strFichero, registros, true, ctx.objProcesadorFicheros.get());
}

// The node is added before any check, since the findings of the contact person and of the
// declarant rules hang from it. p_lngGrupo is not moved on here: booGenerar still needs it as the
// declarant's number.
bool clsFicheroDatos180::booCargarDeclarante(const QString& p_strNif, int32_t& p_lngGrupo, bool& p_booHayErrores)
{
    common::StepTrap trap(QStringLiteral("Cargar Declarante"));
    if (!colDeclarante) colDeclarante = common::newColeccion();
    bool ok = records::clsDeclarante(ctx).booBAS_MEM(colDeclarante, p_strNif);
    const QString nombre = textoCampo(*colDeclarante, QStringLiteral("NOMBRE"));
    if (ok)
        objArbol.AgregarGrupo(strMensaje(QStringLiteral("GRP"), 2) + QStringLiteral(":") + nombre,
                              strClaveGrupo(p_lngGrupo), QString(), true, kInformativo);
    Avanzar(nombre);
    if (!ok) return false;
    // Comes before the declarant rules so that they judge the record with the contact data already
    // filled in.
    if (!CalcularPersonaContacto(*colDeclarante, p_lngGrupo, p_booHayErrores)) return false;
    trap.step([&] {
        if (!ctx.objGestorErrores || !ctx.objGesVal180 || !ctx.objGesVal180->objComun()) throw RunTimeError(91);
        const auto lista = ctx.objGestorErrores->objCrearListaErrores();
        if (!ctx.objGesVal180->objComun()->booValidarDeclarante(*colDeclarante, strIdioma, *lista,
                                                                 kRevisionAplicacion)) {
            QList<QStringList> errores;
            if (!shell::TRV180_MAIN::booObtenerErroresArbol(ctx, *lista, strIdioma, errores)) {
                ok = false;
                return;
            }
            objArbol.AgregarColeccionErrores(strClaveGrupo(p_lngGrupo), errores);
            p_booHayErrores = true;
        }
    });
    return ok && !trap.failed();
}

// An ACCESO other than "S" (blanks and case ignored) is a finding, and the recipients are loaded
// all the same so that they can be checked in this run.
bool clsFicheroDatos180::booCargarDeclaracion(int32_t p_lngGrupo, bool& p_booHayErrores, const QString& p_strNif,
                                              int32_t& p_lngNumRegPerceptores)
{
    records::clsDeclaracion declaracion(ctx);
    if (!colDeclaracion) colDeclaracion = common::newColeccion();
    if (!declaracion.booBAS_MEM(colDeclaracion, colDeclarante)) return false;
    if (textoCampo(*colDeclaracion, QStringLiteral("ACCESO")).trimmed().toUpper() != QLatin1String("S")) {
        objArbol.booAgregarError(strClaveGrupo(p_lngGrupo), strMensaje(QStringLiteral("PAN"), 24), QString(),
                                 QString());
        p_booHayErrores = true;
    }
    colPerceptores.clear();
    if (!declaracion.booObtenerPerceptores(p_strNif, colPerceptores)) return false;
    // A first figure, counted in rows. booCargarPerceptor replaces it with the number of record
    // lines as soon as it builds some.
    p_lngNumRegPerceptores = colPerceptores.count();
    return true;
}

// Loads one recipient, checks it, adds it to the declarant's totals and, while the run has no
// findings, encodes its records. The stored row is looked up among those that booGenerar read
// ahead into m_objFilas. A recipient with findings still counts in the totals and gives true;
// false is kept for steps that could not be done.
bool clsFicheroDatos180::booCargarPerceptor(const Coleccion& p_colFila, int32_t& p_lngGrupo,
                                            int32_t p_lngGrupoPerceptores, Currency& p_curBase,
                                            Currency& p_curRetenciones, int32_t& p_lngNumRegPerceptores,
                                            bool& p_booHayErrores)
{
    common::StepTrap trap(QStringLiteral("Cargar Perceptor"));
    auto perceptor = common::newColeccion();
    records::clsPerceptor registro(ctx);
    bool booNifInterno = true;
    bool ok = registro.booBAS_MEM(*perceptor, *colDeclarante, textoFila(p_colFila, 1), textoFila(p_colFila, 2),
                                  textoFila(p_colFila, 3).trimmed().toInt(), booNifInterno, &m_objFilas);
    // Every recipient uses up a number, but only one with findings gets a node, so the keys in the
    // tree may have gaps: of the numbers 3, 4 and 5 perhaps only 4 appears.
    ++p_lngGrupo;
    const int32_t lngNumero = p_lngGrupo;
    const QString nombre = textoCampo(*perceptor, QStringLiteral("NOMBRE_PERCEPTOR"));
    Avanzar(nombre);
    if (!ok) return false;
    const objects::clsgestorObjetos& objetos = *ctx.objGestorObjetos;
    trap.step([&] {
        if (!ctx.objGestorErrores || !ctx.objGesVal180) throw RunTimeError(91);
        const auto lista = ctx.objGestorErrores->objCrearListaErrores();
        // This return leaves the step, not the method: a recipient without findings goes straight
        // on to the amounts below.
        if (ctx.objGesVal180->booValidarPerceptor(*perceptor, *colDeclarante, strIdioma, *lista, false)) return;
        QList<recipients::Hallazgo> hallazgos;
        // The list of errors may be null. A finding without a field is kept with an empty field
        // name.
        if (const messages::ColRegErroresPtr col = lista->colErrores())
            for (int i = 1; i <= col->count(); ++i)
                if (const auto& r = col->item(i))
                    hallazgos << recipients::Hallazgo{r->lngCodigo, r->objCampo ? r->objCampo->strNombre : QString()};
        // The mark is stored on the recipient's line before the tree is filled; if it cannot be
        // stored, the run stops.
        if (!hallazgos.isEmpty() &&
            !objPresentacion.ActualizarMarcaError(*perceptor, textoCampo(*colDeclarante, QStringLiteral("NIF")),
                                                  recipients::strMarcaLinea(hallazgos))) {
            ok = false;
            return;
        }
        objArbol.AgregarGrupo(strMensaje(QStringLiteral("GRP"), 4) + QStringLiteral(": ") + nombre,
                              strClaveGrupo(lngNumero), strClaveGrupo(p_lngGrupoPerceptores), true, kInformativo);
        QList<QStringList> errores;
        if (!shell::TRV180_MAIN::booObtenerErroresArbol(ctx, *lista, strIdioma, errores)) {
            ok = false;
            return;
        }
        objArbol.AgregarColeccionErrores(strClaveGrupo(lngNumero), errores);
        p_booHayErrores = true;
    });
    if (!ok || trap.failed()) return false;

    Currency base, retencion;
    objetos.RecuperarValor(kPerceptor, QStringLiteral("BASERET"), base, *perceptor);
    objetos.RecuperarValor(kPerceptor, QStringLiteral("RETINGR"), retencion, *perceptor);
    if (!trap.step([&] {
            // The signed base is added before the record is changed to hold its absolute value.
            // Bases of 1000 and -200 add up to 800, while the second record carries 200 with the
            // sign "N". The sums sit in a step so that an error raised by the addition ends as
            // false.
            p_curBase += base;
            p_curRetenciones += retencion;
        }))
        return false;
    // The file carries the sign apart from the amount.
    const bool negativa = base < Currency();
    objetos.AsignarValor(kPerceptor, QStringLiteral("SIGNOBASE"), QVariant(negativa ? QStringLiteral("N") : QStringLiteral(" ")),
                         *perceptor);
    objetos.AsignarValor(kPerceptor, QStringLiteral("BASERET"), negativa ? -base : base, *perceptor);
    if (!p_booHayErrores) {
        // Built with the first recipient that is written and reused for the rest of the declarant;
        // booGenerar drops it before the next one, as it depends on the declarant and on
        // REFERENCIA_8.
        if (!m_objComunes) m_objComunes = registro.objValoresComunes(*colDeclarante, *colOtros);
        Coleccion registros;
        if (!registro.booObtenerRegistros(*m_objComunes, *perceptor, registros)) return false;
        GuardarRegistrosPerceptor(registros, *perceptor);
        // The running count of lines for this declarant, which ends up in TOTAL_PERC.
        p_lngNumRegPerceptores = objRegistrosPerceptor.lngNumero;
    }
    return true;
}

// Turns the lines into bytes at once instead of keeping the texts of every recipient. Lines go on
// being counted after a refusal, but only the first refusal is remembered; booUltimarDeclarante
// shows it.
void clsFicheroDatos180::GuardarRegistrosPerceptor(const Coleccion& p_colRegistros, const Coleccion& p_colPerceptor)
{
    RegistrosPerceptor& r = objRegistrosPerceptor;
    for (const auto& v : p_colRegistros) {
        ++r.lngNumero;
        if (!r.strRechazo.isEmpty()) continue;
        const QString texto = v.value.toString();
        r.strRechazo = strRechazoRegistro(r.lngNumero, texto, longitudRegistro180, ctx.objProcesadorFicheros.get());
        if (!r.strRechazo.isEmpty()) {
            r.strRechazo = records::strRechazoConLinea(r.strRechazo, *colDeclarante, &p_colPerceptor);
            // The block can no longer be written, so the bytes gathered so far are given up.
            r.bytes = QByteArray();
            continue;
        }
        // Room for one line per recipient is taken at the first line: 1,000 recipients with
        // records of 500 characters need 1,000 x 502 = 502,000 bytes. It is only an estimate; the
        // buffer grows if a recipient has more lines.
        if (r.bytes.isEmpty()) r.bytes.reserve(qsizetype(colPerceptores.count()) * (texto.size() + 2));
        r.bytes += platform::encode(texto);
        r.bytes += "\r\n";
    }
}

// Closes a declarant: totals into its record, then its records and those of its recipients into
// the file. The declarant's lines carry the totals and stand before the recipients' lines, which
// is why the latter wait in memory until now.
bool clsFicheroDatos180::booUltimarDeclarante(const QString& p_strFichero, int32_t& p_lngGrupo, Currency p_curBase,
                                              Currency p_curRetenciones, int32_t p_lngNumRegPerceptores,
                                              int32_t& p_lngTotalRegPerceptores, bool p_booHayErrores)
{
    common::StepTrap trap(QStringLiteral("Ultimar Declarante"));
    const objects::clsgestorObjetos& objetos = *ctx.objGestorObjetos;
    // As with a recipient, the sign goes into its own field and the amount is stored without it: a
    // total of -350 becomes "N" and 350.
    const bool negativa = p_curBase < Currency();
    bool ok = trap.step([&] {
        objetos.AsignarValor(kDeclarante, QStringLiteral("SIGNOIMPORTEBASE"),
                             QVariant(negativa ? QStringLiteral("N") : QStringLiteral(" ")), *colDeclarante);
        objetos.AsignarValor(kDeclarante, QStringLiteral("IMPORTEBASE"), negativa ? -p_curBase : p_curBase,
                             *colDeclarante);
        objetos.AsignarValor(kDeclarante, QStringLiteral("RETENCIONES"), p_curRetenciones, *colDeclarante);
        objetos.AsignarValor(kDeclarante, QStringLiteral("TOTAL_PERC"),
                             QVariant::fromValue<qint32>(p_lngNumRegPerceptores), *colDeclarante);
        // Tested by subtraction, because the sum itself could overflow. With 2,147,483,640 counted
        // and 10 more to add, the limit less 10 is 2,147,483,637, so the error is raised.
        if (p_lngTotalRegPerceptores > std::numeric_limits<int32_t>::max() - p_lngNumRegPerceptores)
            throw RunTimeError(common::rterr::Overflow);
        p_lngTotalRegPerceptores += p_lngNumRegPerceptores;
    });
    if (ok && !p_booHayErrores) {
        ok = records::clsDeclarante(ctx).booObtenerRegistros(*colDeclarante, *colDeclaracion, *colOtros,
                                                              colRegistrosDeclarante) &&
             booGuardarRegistros(p_strFichero, colRegistrosDeclarante, false, ctx.objProcesadorFicheros.get(),
                                 colDeclarante.get());
        // A refused recipient line stops the block before any of the recipients' bytes are
        // appended, and the run ends as failed.
        if (ok && !objRegistrosPerceptor.strRechazo.isEmpty()) {
            caja(kTituloGuardar, objRegistrosPerceptor.strRechazo);
            ok = false;
        }
        // All the recipients' lines go out in one append, right behind the declarant's.
        if (ok) ok = booAnadirBytes(p_strFichero, objRegistrosPerceptor.bytes);
    }
    // Cleared whatever the result, to free the memory and leave nothing for the next declarant.
    colRegistrosDeclarante.clear();
    objRegistrosPerceptor.clear();
    ++p_lngGrupo;
    return ok;
}

// For a declarant whose TIPO_CONTACTO is "P", copies the contact person's name and telephone from
// the presenter's stored data into the record in memory. Any other type leaves the record
// untouched and gives true.
bool clsFicheroDatos180::CalcularPersonaContacto(Coleccion& p_colDeclarante, int32_t p_lngGrupo,
                                                 bool& p_booHayErrores)
{
    common::StepTrap trap(QStringLiteral("Calcular Persona de Contacto"));
    return trap.step([&] {
        if (textoCampo(p_colDeclarante, QStringLiteral("TIPO_CONTACTO")).toUpper() != QLatin1String("P")) return;
        if (!ctx.objBDEscritura || !ctx.objGestorObjetos) throw RunTimeError(91);
        Coleccion filas;
        // A query that fails is an error and stops the run, unlike a query that finds no row.
        if (!ctx.objBDEscritura->booRecuperarDatosSQL(
                data::SentenciaSQL(QStringLiteral("SELECT NOM_PERSONA, TEL_PERSONA FROM PRESENTADOR")), filas, false))
            throw RunTimeError(common::rterr::DeviceIoError);
        // Without a stored presenter the contact fields stay as they were loaded, and the
        // declarant rules judge them.
        if (filas.count() == 0) return;
        const ColeccionPtr fila = filas.item(1).value<ColeccionPtr>();
        if (!fila) return;
        ctx.objGestorObjetos->AsignarValor(kDeclarante, QStringLiteral("NOMB_PERS"),
                                           QVariant(textoFila(*fila, 1).trimmed()), p_colDeclarante);
        const QString telefono = textoFila(*fila, 2).trimmed();
        bool numero = false;
        // An empty telephone is stored as 0. Anything else has to be a whole number that fits in
        // 32 bits: nine digits in a row do, but the same digits with blanks between them do not
        // and become a finding.
        const qint32 valor = telefono.isEmpty() ? 0 : telefono.toInt(&numero);
        if (!telefono.isEmpty() && !numero) {
            // A stored telephone the file cannot carry: a finding to mend on
            // the presenter's screen, so the rest of the run is still checked.
            objArbol.booAgregarError(strClaveGrupo(p_lngGrupo), strMensaje(QStringLiteral("PAN"), 91),
                                     QStringLiteral("TEL_PERSONA"), telefono);
            // The name has been set by now, only the telephone is left as it was, and the method
            // still gives true.
            p_booHayErrores = true;
            return;
        }
        ctx.objGestorObjetos->AsignarValor(kDeclarante, QStringLiteral("TELF_PERS"), QVariant::fromValue(valor),
                                           p_colDeclarante);
    });
}

} // namespace presentation
