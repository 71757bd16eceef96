// The loading of a return's records into its objects, with the checks of
// its box records, and the completion of its bank data.

#include "form115/clsMI115.h"

#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"
#include "printservices/ClsGestorErrores.h"
#include "shared/Partidas.h"
#include "validation/clsIBAN.h"


namespace form115 {

using common::Coleccion;
using common::ColeccionPtr;
using common::StepTrap;

namespace {

// Finds one of the return's objects by name. A missing entry, or one that is not a collection,
// raises TypeMismatch instead of giving a null pointer, so callers may dereference the result
// directly. They call it inside a trap step, which turns the error into a failed step.
ColeccionPtr registroObjeto(Coleccion& colValores, const QString& objeto)
{
    const ColeccionPtr r = colValores.item(objeto).value<ColeccionPtr>();
    if (!r) throw common::RunTimeError(common::rterr::TypeMismatch);
    return r;
}

} // namespace

// Sets up the form's loading rules and leaves the walk through the records to booCargarRegistros.
// The two hooks hold references to the local flags, so the rules must not be kept beyond this
// call.
bool clsMI115::booCargarRegistrosDeclaracion(QStringList& p_colRegistros, Coleccion& p_colValores,
                                             const QString& p_strReferencia)
{
    // A return names its account once: as an account ("R03") or as an IBAN
    // ("RA3"); the first of them completes the other form of the account.
    bool booR03 = false;
    bool booRA3 = false;
    // Set once the bank data has been completed, so that the header records that follow do not
    // repeat the work.
    bool bancarios = false;
    ReglasCarga reglas;
    reglas.strTitulo = platform::textIn(QStringLiteral("Cargar Declaración"), QStringLiteral("Aitorpena kargatu"));
    reglas.strReferencia = p_strReferencia;
    reglas.strTituloFIC_DEC = platform::textIn(QStringLiteral("Asignar FIC_MEM"), QStringLiteral("FIC_MEM esleitu"));
    reglas.strTituloConvertir =
        platform::textIn(QStringLiteral("Convertir valor FIC"), QStringLiteral("FIC balioa bihurtu"));
    reglas.strCodigoLongitud = QStringLiteral("162");
    reglas.strCodigoLongitudAviso = QStringLiteral("163");
    reglas.booLongitudPrimero = false;
    reglas.strTras148Pendiente = QStringLiteral(" ");
    reglas.booNumeroNormalizado = true;
    reglas.fnAntesCabecera = [&](const QString& tipo) {
        // Only the first three characters are compared. The flags stay set for the whole load, so
        // an "R03" followed later by an "RA3", or the reverse, is refused with "177" at the second
        // one. A repeated "R03" is not refused by this check.
        if (tipo.left(3) == QLatin1String("R03")) booR03 = true;
        if (tipo.left(3) == QLatin1String("RA3")) booRA3 = true;
        if (!(booR03 && booRA3)) return true;
        EscribirHallazgo(QStringLiteral("177"), QStringLiteral("GRV"),
                         strMensaje(QStringLiteral("177"), QStringLiteral("GRV")), p_strReferencia);
        return false;
    };
    reglas.fnDespuesCabecera = [&] {
        // Runs after a header record and does nothing until an account or IBAN record has been
        // seen. It relies on that record's fields being stored by then, because the completion
        // reads them back from the objects.
        if (bancarios || !(booR03 || booRA3)) return true;
        if (!booCompletarDatosBancarios(booR03, booRA3, p_colValores)) return false;
        bancarios = true;
        return true;
    };
    return booCargarRegistros(p_colRegistros, p_colValores, reglas);
}

QString clsMI115::strConvertirValorFIC(const QString& p_strTipo, const QString& p_strValor) const
{
    // The title is the same text that booCargarRegistrosDeclaracion puts in strTituloConvertir;
    // change both together.
    return pmshared::Partidas::strConvertirValorFIC(
        p_strTipo, p_strValor,
        platform::textIn(QStringLiteral("Convertir valor FIC"), QStringLiteral("FIC balioa bihurtu")));
}

// --- Bank data ----------------------------------------------------------------------------------

bool clsMI115::booCompletarDatosBancarios(bool p_booCuenta, bool p_booIBAN, Coleccion& p_colValores)
{
    StepTrap trap{QString()};
    bool fallo = false;
    const QString DEC115 = QStringLiteral("DEC115");
    const QString DECLARANTE = QStringLiteral("DECLARANTE");
    // A failed read returns an empty text and is remembered only by the trap. That is why both
    // branches ask trap.failed() before they write anything.
    auto leer = [&](const QString& objeto, const QString& propiedad) {
        QString valor;
        trap.step([&] { objGestorObjetos->RecuperarValor(objeto, propiedad, valor, *registroObjeto(p_colValores, objeto)); });
        return valor;
    };
    // A failed write sets fallo, which stops the writes after it. Values already written are not
    // taken back.
    auto escribir = [&](const QString& objeto, const QString& propiedad, const QString& valor) {
        if (!trap.step([&] {
                objGestorObjetos->AsignarValor(objeto, propiedad, valor, *registroObjeto(p_colValores, objeto));
            }))
            fallo = true;
    };

    if (p_booCuenta) {
        // Bank, branch, check digits and account number, 4 + 4 + 2 + 10 = 20 characters when all
        // are complete.
        const QString cuenta = leer(DEC115, QStringLiteral("ENTIDAD")) + leer(DEC115, QStringLiteral("SUCURSAL"))
                               + leer(DEC115, QStringLiteral("DC")) + leer(DEC115, QStringLiteral("CUENTA"));
        QString iban;
        trap.step([&] {
            validation::clsIBAN calculo;
            QString dc4;
            // dc4 goes in front of the account and has to bring four characters, country code
            // included, to reach the 24 of a Spanish IBAN.
            if (calculo.booCalcularDC4_Spain(cuenta, dc4))
                iban = dc4 + cuenta;
            else
                fallo = true;
        });
        if (trap.failed()) fallo = true;
        // A result of another length writes nothing and is not treated as a failure here.
        if (iban.size() == 24 && !fallo) {
            for (int i = 1; i <= 6 && !fallo; ++i)
                escribir(DECLARANTE, QStringLiteral("CODIBAN_%1").arg(i), i == 1 ? iban.mid(2, 2) : iban.mid(4 * i - 4, 4));
            if (!fallo) escribir(DECLARANTE, QStringLiteral("CODIBAN"), iban);
        }
    }
    if (p_booIBAN) {
        // The stored parts carry no country code, so "ES" is put in front: 2 + 2 + 5 * 4 = 24
        // characters.
        QString iban = QStringLiteral("ES");
        for (int i = 1; i <= 6; ++i) iban += leer(DECLARANTE, QStringLiteral("CODIBAN_%1").arg(i));
        if (trap.failed()) fallo = true;
        if (common::trimBlanks(iban).size() == 24 && !fallo) {
            // Stored trimmed: a blank at the end of the last part is no part
            // of the IBAN.
            escribir(DECLARANTE, QStringLiteral("CODIBAN"), common::trimBlanks(iban));
            // The offsets are taken from the untrimmed text. They still hold because it begins
            // with "ES", so trimming can only shorten its end. The fourth part is split: its first
            // two characters are the DC, and its last two begin the account number, which runs
            // from position 14 to 23.
            if (!fallo) escribir(DEC115, QStringLiteral("ENTIDAD"), iban.mid(4, 4));
            if (!fallo) escribir(DEC115, QStringLiteral("SUCURSAL"), iban.mid(8, 4));
            if (!fallo) escribir(DEC115, QStringLiteral("DC"), iban.mid(12, 2));
            if (!fallo) escribir(DEC115, QStringLiteral("CUENTA"), iban.mid(14, 10));
        }
    }
    return !fallo && !trap.failed();
}

// Cuts one of the six parts out of an IBAN written without spaces. A part the text is too short
// for comes back empty, as does any part number outside 1 to 6.
QString clsMI115::strParteIBAN(const QString& p_strIBANCompleto, int32_t p_lngParte, bool p_booEntrada) const
{
    const qsizetype n = p_strIBANCompleto.size();
    switch (p_lngParte) {
    case 1:
        // With p_booEntrada the first part is just the two check digits, the form CODIBAN_1 is
        // stored in; without it, the country code comes too. "ES12..." gives "12" or "ES12".
        return n >= 4 ? (p_booEntrada ? p_strIBANCompleto.mid(2, 2) : p_strIBANCompleto.left(4)) : QString();
    case 2:
        return n >= 8 ? p_strIBANCompleto.mid(4, 4) : QString();
    case 3:
        return n >= 12 ? p_strIBANCompleto.mid(8, 4) : QString();
    case 4:
        return n >= 16 ? p_strIBANCompleto.mid(12, 4) : QString();
    case 5:
        return n >= 20 ? p_strIBANCompleto.mid(16, 4) : QString();
    case 6:
        // The last part asks for exactly 24 characters, while the earlier ones accept a longer or
        // unfinished text: with 22 characters, part 5 is returned and part 6 is empty.
        return n == 24 ? p_strIBANCompleto.mid(20, 4) : QString();
    default:
        return QString();
    }
}

} // namespace form115
