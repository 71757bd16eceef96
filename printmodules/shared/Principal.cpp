/*
 * Helps a print module to start, and to report a failed start when nobody may be at the screen.
 * DejarErrorArranque ties several pieces together: it takes the boxes kept by the unattended UI
 * service, words them through strTextoCaja, adds one serious record, and writes them through the
 * error manager or, when that is not initialised, in the fixed layout of registrosErrorFijos. The
 * remaining functions work on their own: they copy a file, find a module's folder, tell whether
 * there is a screen and give start texts in the run's language. The screen override is the only
 * state kept between calls.
 */
#include "shared/Principal.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"
#include "platform/Folders.h"
#include "printservices/ClsGestorErrores.h"
#include "shared/UiDesatendida.h"

#include <QApplication>
#include <QGuiApplication>

namespace pmshared::Principal {

QString strCarpetaModulo(const QString& p_strCarpeta)
{
    // The variable only decides whether the module's own subfolder is added; the base folder comes
    // from platform::programFolder() either way. A variable set to an empty text counts as unset.
    if (!qEnvironmentVariableIsEmpty("ZKQ_PROGRAM_DIR"))
        return platform::joinPath(platform::programFolder(), p_strCarpeta);
    return platform::programFolder();
}

bool booRealizarCopia(const QString& strOrigen, const QString& strDestino)
{
    common::StepTrap trap(platform::textIn(QStringLiteral("Realizar Copia"), QStringLiteral("Kopia egin")));
    trap.step([&] {
        if (strOrigen != strDestino) BFG_FIC::booCopiarFichero(strOrigen, strDestino);
    });
    return !trap.failed();
}

namespace {
// Empty means no override, and booHayPantalla asks Qt. A value that is set, false included, is the
// answer as it stands.
std::optional<bool> g_hayPantalla;
}

void EstablecerHayPantalla(std::optional<bool> p_booHay)
{
    g_hayPantalla = p_booHay;
}

bool booHayPantalla()
{
    if (g_hayPantalla) return *g_hayPantalla;
    // The cast gives null both without an application object and with one that is not a
    // QApplication, and the platform name is then not asked for. Qt's offscreen and minimal
    // platforms draw nothing a person could see.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr
           && QGuiApplication::platformName() != QLatin1String("offscreen")
           && QGuiApplication::platformName() != QLatin1String("minimal");
}

namespace {

// Cutting and padding share this width, so a piece never overflows its field.
constexpr int kAnchoDescripcion = 100;

// The description cut into pieces of the field's width, each cut at a
// blank where there is one, as the error-file manager cuts it.
QStringList piezasDescripcion(const QString& strDescripcion)
{
    QStringList piezas;
    QString resto = common::trimBlanks(strDescripcion);
    // The loop ends because resto is trimmed on each turn: it never begins with a blank, so each
    // piece takes at least one character away.
    while (!resto.isEmpty()) {
        QString pieza;
        if (resto.size() <= kAnchoDescripcion) {
            pieza = resto;
        } else {
            // One character more than the width is searched, so a blank just after the hundredth
            // character still allows a full piece of 100. Without a blank the cut falls inside the
            // word: 250 characters with no blank give pieces of 100, 100 and 50.
            const qsizetype p = resto.left(kAnchoDescripcion + 1).lastIndexOf(u' ');
            pieza = p > 0 ? resto.left(p) : resto.left(kAnchoDescripcion);
        }
        piezas << pieza;
        resto = common::trimBlanks(resto.mid(pieza.size()));
    }
    // An empty description still yields one piece; with none, registrosErrorFijos would write no
    // record and the code would be lost.
    if (piezas.isEmpty()) piezas << QString();
    return piezas;
}

// The error-file records as the shipped MI_FORMATO_LOG lays them out, for
// the one case in which that layout cannot be read: the definition
// database did not open. A long text goes on in continuation records.
QStringList registrosErrorFijos(const QString& strCodigo, const QString& strTipo, const QString& strDescripcion,
                                const QString& strReferencia)
{
    QStringList registros;
    const QStringList piezas = piezasDescripcion(strDescripcion);
    for (qsizetype i = 0; i < piezas.size(); ++i) {
        // The real code and type go on the first record only, so a long text still counts as one
        // error; the fillers mark the rest as its continuation.
        const QString codigo = i == 0 ? strCodigo : QStringLiteral("000");
        const QString tipo = i == 0 ? strTipo : QStringLiteral("-----");
        // Fields are cut as well as padded, because the positions are fixed: 7 + 1 + 13 + 1 + 3 +
        // 1 + 5 + 1 + 100 gives 132 characters. "GRV" is written with two blanks after it.
        registros << QStringLiteral("0000000") + u' ' + strReferencia.left(13).leftJustified(13) + u' '
                         + codigo.left(3).leftJustified(3) + u' ' + tipo.left(5).leftJustified(5) + u' '
                         + piezas[i].leftJustified(kAnchoDescripcion);
    }
    return registros;
}

QString enUnaLinea(QString strTexto)
{
    // The pair goes first; replaced one by one, a Windows line end would leave two blanks.
    strTexto.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    return strTexto;
}

} // namespace

QString strPasoCarga(const char* p_strCastellano)
{
    static const struct {
        const char* castellano;
        const char* euskera;
    } kPasos[] = {
        {"Inicializando variables ...", "Aldagaiak hasieratzen ..."},
        {"Cargando fichero de configuración ...", "Konfigurazio-fitxategia kargatzen ..."},
        {"Cargando fichero de parámetros ...", "Parametro-fitxategia kargatzen ..."},
        {"Validando Fichero de parámetros ...", "Parametro-fitxategia egiaztatzen ..."},
        {"Obteniendo nombre del fichero de datos ...", "Datu-fitxategiaren izena lortzen ..."},
        {"Cargando el gestor de Objetos ...", "Objektuen kudeatzailea kargatzen ..."},
        {"Cargando el gestor de Ficheros ...", "Fitxategien kudeatzailea kargatzen ..."},
        {"Cargando el procesador del PDF ...", "PDF prozesadorea kargatzen ..."},
        {"Cargando el gestor XML ...", "XML kudeatzailea kargatzen ..."},
        {"Cargando el gestor de Errores ...", "Erroreen kudeatzailea kargatzen ..."},
        {"Cargando gestor de mensajes ...", "Mezuen kudeatzailea kargatzen ..."},
    };
    const QString castellano = QString::fromUtf8(p_strCastellano);
    // The key is compared byte for byte, so a caller's text must match the table exactly, accents
    // and final dots included. The language is chosen on each call, so the same step can come out
    // in Spanish before the parameters are loaded and in Basque afterwards.
    for (const auto& p : kPasos)
        if (qstrcmp(p.castellano, p_strCastellano) == 0)
            return platform::textIn(castellano, QString::fromUtf8(p.euskera));
    return castellano;
}

QString strErrorInicializacion()
{
    return platform::textIn(QStringLiteral("Error en la inicialización de objetos"),
                            QStringLiteral("Errorea objektuak hasieratzean"));
}

QString strTextoCaja(const QString& p_strTitulo, const QString& p_strTexto)
{
    const QString texto = enUnaLinea(p_strTexto);
    // The blank test matters when no default title is set: an empty title would equal it and the
    // text would begin with a bare ": ".
    const bool programa = !p_strTitulo.trimmed().isEmpty() && p_strTitulo == platform::defaultTitle();
    return programa ? p_strTitulo + QStringLiteral(": ") + texto : texto;
}

void DejarErrorArranque(const QString& strFichero, printservices::ClsGestorErrores& objGestorErrores,
                        platform::sql::Database* dtb, bool& booIniciado, const QString& strCodigo,
                        const QString& strTexto, const QString& strReferencia)
{
    // The whole job runs as one step, so a failure while reporting does not reach the caller, who
    // is already dealing with a failed start. Each return inside the lambda leaves only the step.
    common::StepTrap trap = common::StepTrap::silent();
    trap.step([&] {
        // What the boxes of the failed start said (nobody was there to read
        // them) goes first, as the warnings of a run do; a box that only
        // says what the serious record says is left out.
        struct Registro {
            QString codigo, tipo, descripcion, referencia;
        };
        QList<Registro> registros;
        // Both sides of the later comparison are put on one line and trimmed, so a different line
        // break does not hide a repeated text.
        const QString serio = common::trimBlanks(enUnaLinea(strTexto));
        // Taking the boxes also empties the service's list, so a second call does not report them
        // again.
        if (pmshared::UiDesatendida* ui = pmshared::UiDesatendida::instalada())
            for (const auto& [titulo, texto] : ui->tomarPendientes()) {
                const QString caja = common::trimBlanks(enUnaLinea(texto));
                // A box whose text is part of the serious text adds nothing: "file missing" is
                // dropped when the record says "Start failed: file missing".
                if (!caja.isEmpty() && serio.contains(caja)) continue;
                registros.append({QStringLiteral("995"), QStringLiteral("AVI"), strTextoCaja(titulo, texto), QString()});
            }
        registros.append({strCodigo, QStringLiteral("GRV"), serio, strReferencia});

        if (common::trimBlanks(strFichero).isEmpty()) return;
        // A manager that is already initialised is used as it is and the database is not touched.
        // The outcome goes back through booIniciado, so the caller knows the manager's state
        // afterwards.
        if (!booIniciado && dtb && dtb->isOpen())
            booIniciado = objGestorErrores.booInicializar(*dtb, QStringLiteral("MI_FORMATO_LOG"));
        if (booIniciado) {
            objGestorErrores.strFicheroErrores(strFichero);
            if (objGestorErrores.booAbrirFicErrores()) {
                for (const Registro& r : registros)
                    objGestorErrores.booActualizarFicheroErrores(0, r.codigo, r.tipo, r.descripcion, r.referencia);
                objGestorErrores.booCerrarFicErrores();
            }
            return;
        }
        // Reached only when the manager could not be initialised, so the lines are laid out here
        // without any format definition.
        QStringList lineas;
        for (const Registro& r : registros) lineas << registrosErrorFijos(r.codigo, r.tipo, r.descripcion, r.referencia);
        platform::writeTextLines(strFichero, lineas);
    });
}

} // namespace pmshared::Principal
