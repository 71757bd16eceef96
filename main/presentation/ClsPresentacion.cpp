/*
 * Checks a selection of tax returns, works out the names of the output files, takes the user's
 * print choices from a form and marks returns as presented in the database. The option methods
 * share one path: strNombreFicheroSalida proposes the names, fnMostrarImpresora shows the form,
 * and once it is accepted booPartesFechaFirma splits the signing date of a printed output. The
 * checks, the names and the database updates run inside a StepTrap step, and a failed step turns
 * the result into false or an empty name. ctx supplies the writing database, the lists, the object
 * manager and the work folder; strIdioma picks the language of the texts. booModelo115 decides
 * which checks a selection gets, so it must be set before booValidarSeleccion runs.
 */
#include "presentation/ClsPresentacion.h"

#include "platform/FileWriting.h"
#include "presentation/FicherosIntercambio.h"

#include "shell/Contexto.h"
#include "shell/Mensajes.h"

#include "common/BFG_FIC.h"
#include "common/BFG_FOR.h"
#include "common/Currency.h"
#include "common/RunTimeError.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Clock.h"
#include "platform/FileModes.h"
#include "platform/Folders.h"
#include "platform/SqlEngine.h"
#include "submission/F_IMPRESORA.h"
#include "submission/FormaPago.h"
#include "submission/NombresFichero.h"
#include "submission/clsGesPresentacion.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <limits>

namespace presentation {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;

namespace {

// The largest total a return may have without direct debit.
constexpr common::Currency kImporteMaximoSinDomiciliar = common::Currency::fromRaw(999999999900LL);
// A form-180 Internet file holds at most this many records.
constexpr int64_t kMaximoRegistrosInternet = 50000;
// The limit itself is allowed: 100 returns pass and 101 give message 11.
constexpr int kMaximoDeclaracionesInternet = 100;
// Tax numbers bound per statement when the records of a selection are
// counted (far below the engine's limit of parameters).
constexpr int kNifsPorConsulta = 500;

// A missing key and an empty value both come back as an empty text, so callers cannot tell them
// apart and need no null test.
QString texto(const Coleccion& r, const QString& clave)
{
    const QVariant* v = r.find(clave);
    return v ? v->toString() : QString();
}

// Positions start at 1, as the loops over count() do. The pointer is null when the position is not
// found or the entry is not a collection, so callers must test it before use.
ColeccionPtr fila(const Coleccion& datos, int pos)
{
    const QVariant* v = datos.findAt(pos);
    return v ? v->value<ColeccionPtr>() : ColeccionPtr();
}

// Same contract as fila, but by key: null means that the key is absent or holds something other
// than a collection.
ColeccionPtr registro(const Coleccion& datos, const QString& clave)
{
    const QVariant* v = datos.find(clave);
    return v ? v->value<ColeccionPtr>() : ColeccionPtr();
}

// The whole number at the start of a text ("2015", "2015 x", "-3"); 0 when
// there is none. Values beyond 32 bits are an overflow.
int32_t lngNumeroInicial(const QString& valor)
{
    // Leading spaces and a sign are accepted and the match is tied to the start, so "x 2015" gives
    // 0. The expression is static so that it is built only once.
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d+)"));
    const auto m = re.match(valor);
    if (!m.hasMatch()) return 0;
    bool ok = false;
    const qlonglong n = m.captured(1).toLongLong(&ok);
    // Two cases are caught here: digits too long even for 64 bits, which leave ok false, and
    // values such as 3000000000, which fit 64 bits but exceed 2147483647. Without the test the
    // cast below would silently change the number.
    if (!ok || n > std::numeric_limits<int32_t>::max() || n < std::numeric_limits<int32_t>::min())
        throw RunTimeError(common::rterr::Overflow);
    return int32_t(n);
}

// An empty text goes to the database as null.
QVariant textoONulo(const QString& valor)
{
    // A text of spaces alone counts as empty too, and any other text is passed on without its
    // outer spaces.
    const QString t = valor.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// Decides on the five account fields of one row. Each is trimmed first, so a column padded with
// spaces counts as empty; a missing column does as well.
bool booDomiciliada(const Coleccion& r)
{
    return submission::booEsDomiciliacion(texto(r, QStringLiteral("ENTIDAD")).trimmed(),
                                          texto(r, QStringLiteral("SUCURSAL")).trimmed(),
                                          texto(r, QStringLiteral("DIGCONTROL")).trimmed(),
                                          texto(r, QStringLiteral("NUMCUENTA")).trimmed(),
                                          texto(r, QStringLiteral("CODIBAN")).trimmed());
}

} // namespace

// The form is shown through a function member, so it can be replaced. Whatever replaces it must
// have filled the form, booAceptarPulsado included, by the time it returns, because callers read
// the form straight afterwards. The collections start empty rather than null.
ClsPresentacion::ClsPresentacion(shell::Contexto& p_ctx)
    : fnMostrarImpresora([](submission::F_IMPRESORA& f) { submission::MostrarFormularioImpresion(f); }),
      ctx(p_ctx),
      colPresentador(common::newColeccion()),
      colDeclaracion(common::newColeccion()),
      colOtros(common::newColeccion()),
      colPerceptores(common::newColeccion())
{
}

ClsPresentacion::~ClsPresentacion() = default;

// Looks the number up in the message group "VAL" in the current language; the numbers passed to
// hallazgo and those in booValidarImporteTotal belong to this group.
QString ClsPresentacion::strMensaje(int32_t p_lngNumero) const
{
    return shell::TRV180_MAIN::strObtenerMensaje(ctx, QStringLiteral("VAL"), p_lngNumero, strIdioma);
}

// ---------------------------------------------------------------------------
// Selection check

bool ClsPresentacion::booValidarSeleccion(Coleccion& p_colDatos, QString& p_strTipo, QStringList& p_colErrores)
{
    // Short form for a selection list: with false as the last argument, p_colDatos is read as
    // numbered rows and not as the data of an open screen.
    return booValidarSeleccion(p_colDatos, p_strTipo, p_colErrores, false);
}

// Runs the checks in turn and appends the text of each finding to p_colErrores, which is never
// cleared here. With p_booPantalla the data is looked up under the key DEC_115; otherwise each
// position holds one row. The result is true only when nothing was found and no step failed, so
// false can also come back without a new message.
bool ClsPresentacion::booValidarSeleccion(Coleccion& p_colDatos, const QString& p_strTipo, QStringList& p_colErrores,
                                          bool p_booPantalla)
{
    bool booFallo = false;
    common::StepTrap trap(QStringLiteral("Validar Seleccion"));
    // Adds the message and sets the failure flag together, so that no finding can be listed
    // without also making the result false.
    auto hallazgo = [&](int32_t n) {
        p_colErrores << strMensaje(n);
        booFallo = true;
    };
    const int lngNumero = p_colDatos.count();
    // The caller may hand over a list that already has messages. Check 4 compares against this
    // starting size, so only findings of this call hold it back.
    const int lngHallazgosAntes = int(p_colErrores.size());

    // 1. A monthly form-115 return cannot be printed.
    if (p_strTipo == QLatin1String("P")) {
        trap.step([&] {
            bool mensual = false;
            // On screen the period comes from the object manager, and a missing DEC_115 record is
            // an error rather than a pass. In a list the rows are read only for form 115, and the
            // search stops at the first period with a capital M, so message 9 appears once however
            // many monthly returns there are.
            if (p_booPantalla) {
                const ColeccionPtr dec = registro(p_colDatos, QStringLiteral("DEC_115"));
                if (!dec) throw RunTimeError(common::rterr::ElementNotFound);
                QVariant periodo = QString();
                ctx.objGestorObjetos->RecuperarValor(QStringLiteral("DEC_115"), QStringLiteral("PERIODO"), periodo,
                                                     *dec);
                mensual = periodo.toString().contains(QLatin1Char('M'));
            } else if (booModelo115) {
                for (int i = 1; i <= lngNumero && !mensual; ++i) {
                    const ColeccionPtr r = fila(p_colDatos, i);
                    mensual = r && texto(*r, QStringLiteral("PER_COD")).contains(QLatin1Char('M'));
                }
            }
            if (mensual) hallazgo(9);
        });
    }

    // 2. The returns of one Internet file share exercise (and period) and
    // have different declarants.
    if (p_strTipo == QLatin1String("I") && !p_booPantalla) {
        // Exercise is compared for both forms, period only for form 115. The comparison itself is
        // left to booComprobarCampoComun, which gets the whole selection.
        trap.step([&] {
            submission::clsGesPresentacion gestor;
            auto comun = [&](const QString& campo) { return gestor.booComprobarCampoComun(campo, p_colDatos); };
            if (!comun(QStringLiteral("EJERCICIO"))) hallazgo(18);
            if (booModelo115 && !comun(QStringLiteral("PER_COD"))) hallazgo(18);
            // Every pair is compared: a declarant listed twice anywhere in
            // the selection would otherwise only fail later, inside the run.
            if (lngNumero > 1) {
                // One pass over a set of the numbers seen so far is enough to compare every pair:
                // with A, B, A the third row finds A already there. A row that cannot be read
                // counts as an empty number, so two of those are duplicates as well. The loop
                // stops at the first repeat to give message 19 only once.
                QSet<QString> vistos;
                for (int i = 1; i <= lngNumero; ++i) {
                    const ColeccionPtr r = fila(p_colDatos, i);
                    const QString nif = r ? texto(*r, QStringLiteral("NIF")).trimmed() : QString();
                    if (vistos.contains(nif)) {
                        hallazgo(19);
                        break;
                    }
                    vistos.insert(nif);
                }
            }
        });
    }

    // 3. Nothing selected.
    if (lngNumero == 0) hallazgo(10);

    // 4. The size of an Internet file.
    if (p_strTipo == QLatin1String("I") && p_colErrores.size() == lngHallazgosAntes) {
        // Counting the records needs the database, so it is done only when the earlier checks
        // found nothing. An empty selection has already produced message 10 and does not get here.
        trap.step([&] {
            if (lngNumero > kMaximoDeclaracionesInternet) hallazgo(11);
            if (!booModelo115 && !p_booPantalla) {
                // Held in 64 bits because lngNumTotalReg can return the largest 32-bit value, and
                // adding the presenter's record to that would overflow. Example: one return with
                // 50000 records passes, while two returns with 50000 together make 50001 and give
                // message 17.
                int64_t total = lngNumTotalReg(p_colDatos);
                if (lngNumero > 1) ++total;  // the presenter's record
                if (total > kMaximoRegistrosInternet) hallazgo(lngNumero == 1 ? 16 : 17);
            }
        });
    }

    // 5. Returns without direct debit have a ceiling (a single form-115
    // return is tested during its run).
    if (p_strTipo == QLatin1String("I") && (p_booPantalla || booModelo115)) {
        trap.step([&] {
            const int32_t n = p_booPantalla ? 1 : lngNumero;
            // Nothing is tested for a single return or for the screen, where n is set to 1; the
            // loop below therefore always deals with a real list.
            if (n <= 1) return;
            for (int i = 1; i <= n; ++i) {
                const ColeccionPtr r = fila(p_colDatos, i);
                if (!r) throw RunTimeError(common::rterr::TypeMismatch);
                // The loop ends at the first return that fails, so a list with several amounts
                // over the ceiling still yields a single message. A failure while reading the
                // amount ends it too.
                if (!booValidarImporteTotal(booDomiciliada(*r), p_colDatos, n, p_colErrores, p_booPantalla, i)) {
                    booFallo = true;
                    break;
                }
            }
        });
    }
    return !booFallo && !trap.failed();
}

// A direct debit return passes at once, without its amount being read. For the others,
// p_lngPosicion selects the row of a list and is ignored when p_booPantalla is set; p_lngNumero
// only chooses the wording of the message.
bool ClsPresentacion::booValidarImporteTotal(bool p_booDomiciliada, const Coleccion& p_colDatos, int32_t p_lngNumero,
                                             QStringList& p_colErrores, bool p_booPantalla, int32_t p_lngPosicion)
{
    if (p_booDomiciliada) return true;
    bool correcto = true;
    common::StepTrap trap(QStringLiteral("booValidarImporteTotal"));
    trap.step([&] {
        common::Currency importe;
        if (p_booPantalla) {
            const ColeccionPtr dec = registro(p_colDatos, QStringLiteral("DEC_115"));
            if (!dec) throw RunTimeError(common::rterr::ElementNotFound);
            // The variant starts out as a Currency, but what the object manager leaves in it may
            // be a Currency or a text. A Currency is taken as it is, so it is not converted
            // through text; a text that is not blank goes through curBAS_VAL.
            QVariant v = QVariant::fromValue(common::Currency());
            ctx.objGestorObjetos->RecuperarValor(QStringLiteral("DEC_115"), QStringLiteral("IMPORTE_TOTAL"), v, *dec);
            if (v.metaType() == QMetaType::fromType<common::Currency>())
                importe = v.value<common::Currency>();
            else if (!v.toString().trimmed().isEmpty())
                importe = BFG_FOR::curBAS_VAL(v.toString(), QStringLiteral("E"));
        } else {
            const ColeccionPtr r = fila(p_colDatos, p_lngPosicion);
            if (!r) throw RunTimeError(common::rterr::SubscriptOutOfRange);
            // A blank amount is not an error: importe keeps its initial value and the conversion
            // is skipped.
            const QString t = texto(*r, QStringLiteral("IMPORTE_TOTAL")).trimmed();
            if (!t.isEmpty()) importe = BFG_FOR::curBAS_VAL(t, QStringLiteral("E"));
        }
        // Only amounts above the ceiling fail; one equal to it passes. Message 20 is for a single
        // return and 21 for a group.
        if (importe > kImporteMaximoSinDomiciliar) {
            p_colErrores << strMensaje(p_lngNumero == 1 ? 20 : 21);
            correcto = false;
        }
    });
    return correcto && !trap.failed();
}

// Adds up the stored record counts of the distinct tax numbers in the rows. Errors are thrown and
// not trapped here, so call it inside a StepTrap step as booValidarSeleccion does.
int32_t ClsPresentacion::lngNumTotalReg(const Coleccion& p_colFilas)
{
    QStringList nifs;
    QSet<QString> vistos;
    for (int i = 1; i <= p_colFilas.count(); ++i) {
        const ColeccionPtr r = fila(p_colFilas, i);
        if (!r) continue;
        const QString nif = texto(*r, QStringLiteral("NIF"));
        // Repeats are dropped before the list is cut into batches. Inside one IN list a repeat
        // would do no harm, but the same number in two batches would have its records added twice.
        if (vistos.contains(nif)) continue;
        vistos.insert(nif);
        nifs << nif;
    }
    platform::sql::Database* dtb = ctx.objBDEscritura ? ctx.objBDEscritura->Dtb().get() : nullptr;
    if (!dtb) throw RunTimeError(common::rterr::InvalidArgument);
    int64_t total = 0;
    // Example: 1200 distinct numbers take three statements, with 500, 500 and 200 values. With no
    // numbers the loop does not run and the total is 0.
    for (qsizetype desde = 0; desde < nifs.size(); desde += kNifsPorConsulta) {
        const QStringList parte = nifs.mid(desde, kNifsPorConsulta);
        // One mark per value, so three numbers give "?,?,?". The values are bound and never
        // written into the statement; bind counts from 1 while the list counts from 0, hence the i
        // + 1 below.
        QStringList marcas(parte.size(), QStringLiteral("?"));
        QVariantList valores;
        for (const QString& n : parte) valores << n;
        auto st = dtb->prepare(QStringLiteral("SELECT SUM(NUM_TOTAL_REG) FROM CS_LISTA_REG_DEC WHERE NIF IN (") +
                               marcas.join(QLatin1Char(',')) + QLatin1Char(')'));
        for (int i = 0; i < valores.size(); ++i) st.bind(i + 1, valores.at(i));
        if (!st.isValid()) throw RunTimeError(common::rterr::DeviceIoError, dtb->lastError().message);
        // SUM gives a row even when no number matches; its value is then null and reaches
        // lngBAS_VAL as an empty text.
        if (st.next()) total += BFG_FOR::lngBAS_VAL(st.value(0).toString());
        if (st.error()) throw RunTimeError(common::rterr::DeviceIoError, st.error().message);
    }
    // A total too large for the return type is held at its maximum instead of wrapping to a
    // negative number, which would pass the limit check.
    return int32_t(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

// ---------------------------------------------------------------------------
// Runs

// ---------------------------------------------------------------------------
// Output names, options and parameter file

QString ClsPresentacion::strNombreFicheroSalida(const QString& p_strTipo, int32_t p_intEjercicio,
                                                const QString& p_strPeriodo, int32_t p_lngNumDeclaraciones,
                                                const QString& p_strModelo, QString& p_strNif, bool& p_booImpColectiva)
{
    // Stays empty when the period cannot be split, the exercise is negative, the model is blank or
    // the type is neither "INTERNET" nor "PDF". These cases are not failures of the step, so
    // callers see only an empty name.
    QString resultado;
    common::StepTrap trap(QStringLiteral("Nombre de Fichero (Internet/PDF)"));
    trap.step([&] {
        int numero = 0;
        QString letra;
        if (!booDescomponerPeriodo(p_strPeriodo, numero, letra)) return;
        if (p_intEjercicio < 0) return;
        // p_strNif belongs to the caller, so the trimmed number is also what the caller goes on
        // with after this call.
        p_strNif = p_strNif.trimmed();
        const QString modelo = p_strModelo.trimmed();
        if (modelo.isEmpty()) return;
        // The manager corrects an exercise beyond four digits itself.
        const auto ejercicio = int16_t(std::min<int32_t>(p_intEjercicio, std::numeric_limits<int16_t>::max()));
        const bool internet = p_strTipo == QLatin1String("INTERNET");
        if (!internet && p_strTipo != QLatin1String("PDF")) return;
        // The outputs are the user's data: they go to the work folder, never
        // to the read-only program folder.
        const QString trabajo = ctx.strCarpetaTrabajo.isEmpty() ? platform::defaultWorkFolder() : ctx.strCarpetaTrabajo;
        // Internet files and PDF files have separate folders below the work folder. The folder is
        // made on disk while the name is being composed, so asking for a name has an effect even
        // if the user later cancels.
        const QString carpeta =
            BFG_FIC::strComponerRuta(trabajo, internet ? QStringLiteral("TerraPago") : QStringLiteral("Inprimaketak"));
        // The print module writes into the proposed folder but does not
        // make it: a fresh installation has none yet.
        platform::makeFolder(carpeta, platform::LinkAtFolder::Replace);
        // In a work folder its group shares, every member's outputs go there.
        platform::giveMadeMode(carpeta, BFG_FIC::strComponerRuta(trabajo, QStringLiteral("TRV180W15.MDB")));
        if (internet)
            resultado = submission::strNombreFicheroInternet(ejercicio, letra, int16_t(numero), p_lngNumDeclaraciones,
                                                             p_strNif, modelo, carpeta);
        else
            resultado = submission::strNombreFicheroPDF(ejercicio, letra, int16_t(numero), p_lngNumDeclaraciones,
                                                        p_strNif, modelo, carpeta, p_booImpColectiva, modelo);
    });
    return trap.failed() ? QString() : resultado;
}

bool ClsPresentacion::booPartesFechaFirma(const QString& p_strFecha, int32_t& p_intDia, QString& p_strMes,
                                          int32_t& p_intAnio)
{
    // Read field by field: the regional date conversion could take the
    // day for the month.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
    // Example: "05/03/2015" is captured as 05, 03 and 2015, which become day 5, month 3 and year
    // 2015. The output arguments are written only after every test has passed, so on false they
    // keep their values.
    const auto m = re.match(p_strFecha);
    if (!m.hasMatch()) return false;
    // QDate takes year, month, day, so the captures go in reverse. The pattern alone would accept
    // "31/02/2015"; isValid turns it down.
    const QDate fecha(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!fecha.isValid()) return false;
    if (!ctx.colListas) return false;
    // The month is used as a position in the list MESES, which must therefore hold the months in
    // calendar order, January first.
    const QVariant* lista = ctx.colListas->find(QStringLiteral("MESES"));
    const ColeccionPtr meses = lista ? lista->value<ColeccionPtr>() : ColeccionPtr();
    const ColeccionPtr mes = meses ? fila(*meses, fecha.month()) : ColeccionPtr();
    if (!mes) return false;
    p_intDia = fecha.day();
    p_strMes = texto(*mes, strIdioma == QLatin1String("C") ? QStringLiteral("DES_CAS") : QStringLiteral("DES_EUS"));
    p_intAnio = fecha.year();
    return true;
}

// Form 180 version. The options, the PDF name and the open flag are handed over only when the user
// accepts and every value can be read; after a cancel or an error they are as before. p_strNif is
// the exception, as composing the names may already have trimmed it.
bool ClsPresentacion::booSeleccionImpresora(submission::F_IMPRESORA& p_frmImpresora, const QString& p_strTipo,
                                            Coleccion& p_colOpciones, QString& p_strNif,
                                            int32_t& p_lngNumDeclaraciones, int32_t& p_lngEjercicio,
                                            QString& p_strFicheroPDF, bool& p_booAbrirPDF)
{
    common::StepTrap trap(QString::fromUtf8("Selección impresora"));
    bool aceptado = false;
    trap.step([&] {
        bool colectiva = false;
        const QString internet = strNombreFicheroSalida(QStringLiteral("INTERNET"), p_lngEjercicio,
                                                        QStringLiteral("00A"), p_lngNumDeclaraciones, kModelo180,
                                                        p_strNif, colectiva);
        colectiva = false;
        const QString pdf = strNombreFicheroSalida(QStringLiteral("PDF"), p_lngEjercicio, QStringLiteral("00A"),
                                                   p_lngNumDeclaraciones, kModelo180, p_strNif, colectiva);
        p_frmImpresora.strIdioma = strIdioma;
        p_frmImpresora.booImpresion = p_strTipo == QLatin1String("P");
        p_frmImpresora.booHabilPrevisualizacion = false;
        p_frmImpresora.strValorParametro(QStringLiteral("FIN"), internet);
        p_frmImpresora.strFicPDF = pdf;
        fnMostrarImpresora(p_frmImpresora);
        // A cancel leaves the step normally: aceptado stays false and the result is false, but no
        // error is raised.
        if (!p_frmImpresora.booAceptarPulsado) return;

        auto leer = [&](const char* clave) { return p_frmImpresora.strValorParametro(QString::fromLatin1(clave)); };
        const bool abrir = leer("ABRIRPDF") == QLatin1String("S");
        const QString ficPdf = leer("FICPDF");
        // Collected in a local collection first, because a bad signing date throws halfway and
        // must not leave the caller's collection partly filled.
        Coleccion opciones;
        if (p_strTipo == QLatin1String("P")) {
            const QString fec = leer("FEC");
            int32_t dia = 0, anio = 0;
            QString mes;
            if (!booPartesFechaFirma(fec, dia, mes, anio))
                throw RunTimeError(common::rterr::TypeMismatch,
                                   QString::fromUtf8("Fecha de firma no válida: ") + fec);
            opciones.add(leer("LOC"), QStringLiteral("LOC"));
            opciones.add(fec, QStringLiteral("FEC"));
            opciones.add(leer("IMP"), QStringLiteral("IMP"));
            opciones.add(leer("INT"), QStringLiteral("INT"));
            opciones.add(leer("ADM"), QStringLiteral("ADM"));
            opciones.add(QVariant::fromValue<int32_t>(dia), QStringLiteral("DIA"));
            opciones.add(mes, QStringLiteral("MES"));
            opciones.add(QVariant::fromValue<int32_t>(anio), QStringLiteral("ANIO"));
            opciones.add(QString(), QStringLiteral("FICNET"));
        } else {
            opciones.add(internet, QStringLiteral("FICNET"));
            opciones.add(leer("IMP"), QStringLiteral("IMP"));
            // The keys that only a print needs are added empty, so both branches leave the same
            // nine keys and a reader of the options never meets a missing one.
            for (const char* clave : {"LOC", "FEC", "INT", "ADM", "DIA", "MES", "ANIO"})
                opciones.add(QString(), QString::fromLatin1(clave));
        }
        for (int i = 1; i <= opciones.count(); ++i) p_colOpciones.add(opciones.item(i), opciones.keyAt(i));
        p_strFicheroPDF = ficPdf;
        p_booAbrirPDF = abrir;
        aceptado = true;
    });
    return aceptado && !trap.failed();
}

bool ClsPresentacion::booSeleccionImpresora(submission::clsGesPresentacion& p_objGesPresentacion,
                                            const QString& p_strTipo, Coleccion& p_colOpciones, QString& p_strNif,
                                            int32_t& p_lngNumDeclaraciones, int32_t& p_lngEjercicio,
                                            QString& p_strFicheroPDF, bool& p_booAbrirPDF)
{
    // The manager may have no form yet; it must be tested before the reference below is formed.
    if (!p_objGesPresentacion.frmImpresora) return false;
    return booSeleccionImpresora(*p_objGesPresentacion.frmImpresora, p_strTipo, p_colOpciones, p_strNif,
                                 p_lngNumDeclaraciones, p_lngEjercicio, p_strFicheroPDF, p_booAbrirPDF);
}

// Form 115 version, used for printing and for Internet files. The choices are built in a local
// OpcionesSalida and assigned at the very end, so p_opciones is unchanged when the user cancels or
// the signing date is not valid.
bool ClsPresentacion::booOpciones115(submission::F_IMPRESORA& p_frmImpresora, const QString& p_strTipo,
                                     bool p_booDesdeSeleccion, int32_t p_lngNumDeclaraciones, int32_t p_lngEjercicio,
                                     const QString& p_strPeriodo, const QString& p_strNif, OpcionesSalida& p_opciones)
{
    common::StepTrap trap(QStringLiteral("Realizar Presentacion"));
    bool aceptado = false;
    trap.step([&] {
        const bool impresion = p_strTipo == QLatin1String("P");
        // A group has no single declarant, so its names are composed with an empty tax number.
        // Working on a copy also keeps the trimming away from the caller's text.
        QString nif = p_lngNumDeclaraciones == 1 ? p_strNif : QString();
        bool colectiva = false;
        const QString internet = strNombreFicheroSalida(QStringLiteral("INTERNET"), p_lngEjercicio, p_strPeriodo,
                                                        p_lngNumDeclaraciones, kModelo115, nif, colectiva);
        // Set again before the PDF name: only a print of a number of returns other than one is
        // collective, while an Internet file keeps false.
        colectiva = impresion && p_lngNumDeclaraciones != 1;
        const QString pdf = strNombreFicheroSalida(QStringLiteral("PDF"), p_lngEjercicio, p_strPeriodo,
                                                   p_lngNumDeclaraciones, kModelo115, nif, colectiva);
        p_frmImpresora.strIdioma = strIdioma;
        p_frmImpresora.booImpresion = impresion;
        // Preview is never offered for an Internet file. For the rest, one return always allows
        // it, and several allow it only when they do not come from the selection: three returns
        // picked in the list have no preview.
        p_frmImpresora.booHabilPrevisualizacion =
            p_strTipo != QLatin1String("I") && (p_lngNumDeclaraciones == 1 || !p_booDesdeSeleccion);
        p_frmImpresora.booHabilDeudaAplaza = false;
        p_frmImpresora.strValorParametro(QStringLiteral("FIN"), internet);
        p_frmImpresora.strFicPDF = pdf;
        fnMostrarImpresora(p_frmImpresora);
        if (!p_frmImpresora.booAceptarPulsado) return;

        auto leer = [&](const char* clave) { return p_frmImpresora.strValorParametro(QString::fromLatin1(clave)); };
        OpcionesSalida o;
        o.booAbrirPDF = leer("ABRIRPDF") == QLatin1String("S");
        o.strFicheroPDF = leer("FICPDF");
        o.strPrevisualizar = leer("PREV");
        o.strImpresora = leer("IMP");
        if (impresion) {
            o.strLocalidad = leer("LOC");
            o.strFecha = leer("FEC");
            o.intCopiasInteresado = int16_t(BFG_FOR::lngBAS_VAL(leer("INT")));
            o.intCopiasAdministracion = int16_t(BFG_FOR::lngBAS_VAL(leer("ADM")));
            o.strDeuda = leer("DEU");
            o.strAplazamiento = leer("APL");
            int32_t dia = 0, anio = 0;
            if (!booPartesFechaFirma(o.strFecha, dia, o.strMes, anio))
                throw RunTimeError(common::rterr::TypeMismatch, QString::fromUtf8("Fecha de firma no válida: ") +
                                                                    o.strFecha);
            o.strDia = QString::number(dia);
            o.strAnio = QString::number(anio);
        } else {
            // The name is read back from the form, so this is the value the form holds at
            // acceptance and not necessarily the one proposed above.
            o.strFicheroInternet = leer("FIN");
        }
        p_opciones = o;
        aceptado = true;
    });
    return aceptado && !trap.failed();
}

// Version for certificates, which are only printed: no Internet name is composed and the date is
// always required. As in booOpciones115, p_opciones changes only on success.
bool ClsPresentacion::booOpciones10I(submission::F_IMPRESORA& p_frmImpresora, int32_t p_lngNumCertificados,
                                     const QString& p_strNif, OpcionesSalida& p_opciones, bool p_booLote)
{
    common::StepTrap trap(QStringLiteral("Realizar Presentacion"));
    bool aceptado = false;
    trap.step([&] {
        QString nif = p_lngNumCertificados == 1 ? p_strNif : QString();
        bool colectiva = p_lngNumCertificados != 1;
        // This method receives no exercise or period, so the name is composed with fixed ones.
        const QString pdf = strNombreFicheroSalida(QStringLiteral("PDF"), 2015, QStringLiteral("00A"),
                                                   p_lngNumCertificados, kModelo10I, nif, colectiva);
        p_frmImpresora.strIdioma = strIdioma;
        p_frmImpresora.booImpresion = true;
        // Preview needs exactly one certificate and no batch; a batch that happens to hold a
        // single certificate does not get it either.
        p_frmImpresora.booHabilPrevisualizacion = p_lngNumCertificados == 1 && !p_booLote;
        p_frmImpresora.booHabilDeudaAplaza = false;
        // The administration's copies are switched off in the form, and accordingly "ADM" is not
        // read below; only the copies for the interested party are kept.
        p_frmImpresora.booAdministracion = false;
        p_frmImpresora.strFicPDF = pdf;
        fnMostrarImpresora(p_frmImpresora);
        if (!p_frmImpresora.booAceptarPulsado) return;

        auto leer = [&](const char* clave) { return p_frmImpresora.strValorParametro(QString::fromLatin1(clave)); };
        OpcionesSalida o;
        o.booAbrirPDF = leer("ABRIRPDF") == QLatin1String("S");
        o.strFicheroPDF = leer("FICPDF");
        o.strPrevisualizar = leer("PREV");
        o.strImpresora = leer("IMP");
        o.strLocalidad = leer("LOC");
        o.strFecha = leer("FEC");
        o.lngCopiasInteresado = BFG_FOR::lngBAS_VAL(leer("INT"));
        int32_t dia = 0, anio = 0;
        if (!booPartesFechaFirma(o.strFecha, dia, o.strMes, anio))
            throw RunTimeError(common::rterr::TypeMismatch,
                               QString::fromUtf8("Fecha de firma no válida: ") + o.strFecha);
        o.strDia = QString::number(dia);
        o.strAnio = QString::number(anio);
        p_opciones = o;
        aceptado = true;
    });
    return aceptado && !trap.failed();
}

// Turns the options left by booSeleccionImpresora into the parameter file for form 180. An option
// that is absent is written as an empty text, and FICNET is empty for a print. Place, date and its
// parts are not passed on here. The result is that of booEscribirParametros.
bool ClsPresentacion::EscribirINIParametros(const Coleccion& p_colOpciones, const QString& p_strTipo,
                                            const QString& p_strFicheroDatos, const QString& p_strFicheroErrores,
                                            const QString& p_strFicheroParametros, const QString& p_strFicheroPDF,
                                            bool p_booAbrirPDF)
{
    ParametrosModulo p;
    p.strModelo = kModelo180;
    p.strTipo = p_strTipo;
    p.strFicheroDatos = p_strFicheroDatos;
    p.strFicheroErrores = p_strFicheroErrores;
    p.strFicheroInternet = texto(p_colOpciones, QStringLiteral("FICNET"));
    p.strCopiasInteresado = texto(p_colOpciones, QStringLiteral("INT"));
    p.strCopiasAdministracion = texto(p_colOpciones, QStringLiteral("ADM"));
    p.strImpresora = texto(p_colOpciones, QStringLiteral("IMP"));
    p.strFicheroPDF = p_strFicheroPDF;
    p.booAbrirPDF = p_booAbrirPDF;
    p.strIdioma = strIdioma;
    return booEscribirParametros(p_strFicheroParametros, p);
}

// ---------------------------------------------------------------------------
// Marks

bool ClsPresentacion::ActualizarTablasPresentacion(const Coleccion& p_colClave, const QString& p_strDestino,
                                                   bool p_booModelo115, const QString& p_strOrigenDomiciliacion)
{
    // Stamps one return with date, time and destination. Form 180 is found by tax number and
    // exercise in DECLARANTE; form 115 also needs period and counter, since DECLARACION_115 is
    // keyed here by all four.
    common::StepTrap trap(QStringLiteral("Actualizar Tabla"));
    return trap.step([&] {
        const QString nif = texto(p_colClave, QStringLiteral("NIF")).trimmed();
        const int32_t ejercicio = lngNumeroInicial(texto(p_colClave, QStringLiteral("EJERCICIO")));
        // The clock is read once and then split, so that date and time belong to the same instant
        // even around midnight.
        const QDateTime ahora = platform::now();
        const QString fecha = ahora.date().toString(QStringLiteral("dd/MM/yyyy"));
        const QString hora = ahora.time().toString(QStringLiteral("HH:mm:ss"));
        const QVariant destino = textoONulo(p_strDestino);
        data::SentenciaSQL sql;
        if (!p_booModelo115) {
            sql = data::SentenciaSQL(
                QStringLiteral("UPDATE DECLARANTE SET FECHA = ?, HORA = ?, DESTINO = ? WHERE NIF = ? AND EJERCICIO = ?"),
                {fecha, hora, destino, textoONulo(nif), ejercicio == 0 ? QVariant() : QVariant(ejercicio)});
        } else {
            const QString periodo = texto(p_colClave, QStringLiteral("PER_COD")).trimmed();
            const int32_t contador = lngNumeroInicial(texto(p_colClave, QStringLiteral("CONTADOR")));
            QString entidad = p_strOrigenDomiciliacion;
            // The value "E" means that the bank entity is to be taken from the row: from ENTIDAD
            // when the destination is "I", from ENT_DECLARANTE otherwise. Any other value is
            // itself used as the entity.
            if (p_strOrigenDomiciliacion == QLatin1String("E"))
                entidad = texto(p_colClave, p_strDestino.trimmed() == QLatin1String("I")
                                                ? QStringLiteral("ENTIDAD")
                                                : QStringLiteral("ENT_DECLARANTE"));
            const QString domiciliacion =
                submission::booEsDomiciliacion(entidad.trimmed(), QString(), QString(), QString())
                    ? QStringLiteral("S")
                    : QStringLiteral("N");
            // The values must follow the order of the question marks: first the four being set,
            // then the four that find the row.
            sql = data::SentenciaSQL(
                QStringLiteral("UPDATE DECLARACION_115 SET FECHA = ?, HORA = ?, DESTINO = ?, DOMICILIACION = ? "
                               "WHERE NIF = ? AND EJERCICIO = ? AND PERIODO = ? AND CONTADOR = ?"),
                {fecha, hora, destino, domiciliacion, textoONulo(nif), ejercicio, textoONulo(periodo),
                 contador == 0 ? QVariant() : QVariant(contador)});
        }
        int32_t codigo = 0;
        // A failed statement is reported by the return value, so it is turned into an error to
        // make the step fail. Without a database object the message is left empty.
        if (!ctx.objBDEscritura->booEjecutarSQL(sql, false, false, codigo))
            throw RunTimeError(common::rterr::DeviceIoError,
                               ctx.objBDEscritura->Dtb() ? ctx.objBDEscritura->Dtb()->lastError().message : QString());
    });
}

// Makes a group of marks all or nothing: if the third of three fails, the first two are undone as
// well. p_marcar must report a failure by returning false, since both the commit and the undo
// depend on that value.
bool ClsPresentacion::booMarcarEnUnaTransaccion(const std::function<bool()>& p_marcar, const QString& p_strTitulo)
{
    data::clsInterfazAlmacDAO36* bd = ctx.objBDEscritura.get();
    bool ok = bd && bd->booIniciarTransaccion();
    if (ok) ok = p_marcar();
    if (ok) ok = bd->booConfirmarTransaccion();
    if (!ok) {
        // Reached when the start, the marks or the commit failed, so the undo is requested in all
        // three cases; only a missing database skips it. The user is told afterwards, when the
        // undo has already been requested.
        if (bd) bd->DeshacerTransaccion();
        platform::msgBox(strIdioma == QLatin1String("E")
                             ? QStringLiteral("Ezin izan dira aurkeztutako aitorpenak markatu: ez da bat ere markatu.")
                             : QStringLiteral("No se pudieron marcar las declaraciones presentadas: no se ha marcado "
                                              "ninguna."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information, p_strTitulo);
    }
    return ok;
}

// Sets the mark of one perceptor, found by the declarant's tax number and the perception number.
// The mark is stored exactly as given: unlike the tax number, an empty mark is not turned into
// null.
bool ClsPresentacion::ActualizarMarcaError(const Coleccion& p_colPerceptor, const QString& p_strNifDeclarante,
                                           const QString& p_strMarca)
{
    common::StepTrap trap(QStringLiteral("Actualizar Marca Error"));
    return trap.step([&] {
        // The number arrives as text in the collection and is converted so that it is bound as a
        // whole number in the condition.
        const int32_t numero = BFG_FOR::lngBAS_VAL(texto(p_colPerceptor, QStringLiteral("NUM_PERCEPCION")).trimmed());
        const data::SentenciaSQL sql(
            QStringLiteral("UPDATE PERCEPTOR SET MARCA = ? WHERE NIFDECL_PERC = ? AND NUM_PERCEPCION = ?"),
            {p_strMarca, textoONulo(p_strNifDeclarante), numero});
        int32_t codigo = 0;
        if (!ctx.objBDEscritura->booEjecutarSQL(sql, false, false, codigo))
            throw RunTimeError(common::rterr::DeviceIoError,
                               ctx.objBDEscritura->Dtb() ? ctx.objBDEscritura->Dtb()->lastError().message : QString());
    });
}

} // namespace presentation
