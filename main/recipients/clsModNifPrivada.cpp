/*
 * Supplies the NIF change screen with what is particular to this program: the tables that hold a
 * NIF, the texts, the checks on a new NIF and the updates of dependent records. The constructor
 * creates the F_NIF form, registers the tables in its objModNifPublica and gives the form a
 * pointer back to this object. The form also carries shared state: its language, the stored NIF
 * and the optional value are read here when needed, so they must be set before the methods that
 * use them. ModificarNif finally runs the form.
 */
#include "recipients/clsModNifPrivada.h"

#include "recipients/F_NIF.h"
#include "shell/Contexto.h"
#include "shell/Mensajes.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/UiService.h"

namespace recipients {

namespace MAIN = shell::TRV180_MAIN;

namespace {

void caja(const QString& titulo)
{
    platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, titulo);
}

} // namespace

clsModNifPrivada::clsModNifPrivada(shell::Contexto& ctx) : m_ctx(ctx)
{
    try {
        m_frmNif = std::make_unique<F_NIF>(ctx);
        clsModNifPublica& cambio = *m_frmNif->objModNifPublica;
        cambio.booAgregarTabla(QStringLiteral("PRESENTADOR"), QStringLiteral("NIF_PRES"));
        cambio.booAgregarTabla(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"));
        cambio.booAgregarTabla(QStringLiteral("PERCEPTOR"), QStringLiteral("NIFPERC"));
        cambio.strTablaPersonas = QStringLiteral("PERSONAS");
        cambio.strCampoNifPersonas = QStringLiteral("NIF");
        cambio.strCampoNombrePersonas = QStringLiteral("NOMBRE");
        m_frmNif->strBaseDatos = BFG_FIC::strComponerRuta(ctx.strCarpetaTrabajo, QStringLiteral("TRV180W15.MDB"));
        // Linked last, so the form does not point back here until the tables and the database path
        // are in place.
        m_frmNif->objModNifPrivada = this;
    } catch (...) {
        platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Information);
    }
}

clsModNifPrivada::~clsModNifPrivada()
{
    // Members are destroyed after this body, so the form is still alive here; clearing the pointer
    // keeps it from reaching an object that is already going away.
    if (m_frmNif) m_frmNif->objModNifPrivada = nullptr;
}

QString clsModNifPrivada::strIdioma() const
{
    return m_frmNif ? m_frmNif->strIdioma : QString();
}

bool clsModNifPrivada::booCargarMensajes()
{
    bool ok = true;
    // Runs one load on its own: a text that fails is reported and makes the result false, but the
    // remaining texts are still loaded.
    auto paso = [&](auto&& f) {
        try {
            f();
        } catch (...) {
            caja(QStringLiteral("Cargar Mensajes"));
            ok = false;
        }
    };
    const QString idioma = strIdioma();
    auto texto = [&](const char* grupo, int n) {
        return MAIN::strObtenerMensaje(m_ctx, QString::fromLatin1(grupo), n, idioma);
    };
    paso([&] { m_frmNif->objModNifPublica->strMSG_NifCoincidente = texto("NIF", 1); });
    paso([&] { m_frmNif->objModNifPublica->strMSG_DeseaContinuar = texto("NIF", 2); });
    paso([&] { m_frmNif->strMSG_NoSeModificoNif = texto("VAL", 12); });
    paso([&] { m_frmNif->strMSG_NifIncorrecto = texto("VAL", 7); });
    return ok;
}

// True when the query succeeds and gives at least one row. The values are bound to the question
// marks in their order. Errors, a missing database object included, are shown under p_strTitulo
// and give false.
bool clsModNifPrivada::booExiste(const QString& p_strSQL, const QVariantList& p_colValores, const QString& p_strTitulo)
{
    try {
        if (!m_ctx.objBDEscritura) throw common::RunTimeError(91);
        common::Coleccion filas;
        if (!m_ctx.objBDEscritura->booRecuperarDatosSQL(data::SentenciaSQL(p_strSQL, p_colValores), filas)) return false;
        return !filas.isEmpty();
    } catch (...) {
        caja(p_strTitulo);
        return false;
    }
}

// For a declarant, refuses a new NIF that another declarant row already has, or that appears as a
// recipient on this declarant's own lines. Changing A to B is thus refused when B is a declarant,
// and also when a line of A pays B, since the declarant would become its own recipient. A refusal
// puts its reason in p_strMensaje; an exception is shown in a box instead and leaves no reason
// there.
bool clsModNifPrivada::booValidarNif(const QString& p_strObjeto, const QString& p_strNif, QString& p_strMensaje)
{
    try {
        if (p_strObjeto == QLatin1String("DECLARANTE")) {
            if (booExiste(QStringLiteral("SELECT [NIF] FROM [DECLARANTE] WHERE [NIF] = ?"), {p_strNif},
                          QStringLiteral("Existe Nif Declarante"))) {
                p_strMensaje = MAIN::strObtenerMensaje(m_ctx, QStringLiteral("CLS"), 6, strIdioma());
                return false;
            }
            QString strActual;
            // The record is the fallback source of the current NIF; if it is missing, strActual
            // stays empty.
            const QVariant* rec = m_colDatos.find(QStringLiteral("DECLARANTE"));
            if (rec && m_ctx.objGestorObjetos)
                if (const common::ColeccionPtr r = rec->value<common::ColeccionPtr>())
                    m_ctx.objGestorObjetos->RecuperarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), strActual,
                                                           *r);
            // The declarant's NIF as its rows store it, whatever its bytes.
            const QVariant actual = m_frmNif->varNifGuardado.isValid() ? m_frmNif->varNifGuardado : QVariant(strActual);
            if (booExiste(QStringLiteral("SELECT [NIFPERC] FROM [PERCEPTOR] WHERE [NIFDECL_PERC] = ? AND [NIFPERC] = ?"),
                          {actual, p_strNif}, QStringLiteral("booExisteNifDecDeclarado"))) {
                p_strMensaje = MAIN::strObtenerMensaje(m_ctx, QStringLiteral("PAN"), 40, strIdioma());
                return false;
            }
            return true;
        }
        // A recipient's NIF may repeat, as one declarant can have several lines for the same
        // recipient, so no query is made.
        if (p_strObjeto == QLatin1String("PERCEPTOR")) return true;
        p_strMensaje = QStringLiteral("No se puede modificar Nif del objeto '") + p_strObjeto + QStringLiteral("'.");
        return false;
    } catch (...) {
        caja(QStringLiteral("Validar Nif"));
        return false;
    }
}

void clsModNifPrivada::AgregarSeguimiento(const QString& p_strTabla, const QVariant& p_varNifAnterior,
                                          const QString& p_strNifNuevo)
{
    clsModNifPublica& cambio = *m_frmNif->objModNifPublica;
    if (p_strTabla == QLatin1String("DECLARANTE")) {
        // Every record that names the declarant by its NIF goes with it.
        for (const auto& [tabla, campo] : {std::pair{"PERCEPTOR", "NIFDECL_PERC"}, std::pair{"M10I", "M10I_DEC_NIF"},
                                           std::pair{"DECLARACION_115", "NIF"}})
            cambio.AgregarSeguimiento(QStringLiteral("UPDATE [%1] SET [%2] = ? WHERE [%2] = ?")
                                          .arg(QString::fromLatin1(tabla), QString::fromLatin1(campo)),
                                      {p_strNifNuevo, p_varNifAnterior});
    } else if (p_strTabla == QLatin1String("PERCEPTOR")) {
        // The recipient's 10-I certificate follows once no line of that
        // declarant and representative code keeps the old NIF.
        const QVariant numero = m_frmNif->varValorOpcional;
        // This has to run after the line itself has its new NIF: until then that line still
        // matches NOT EXISTS's inner query and nothing is updated. With two lines of the same old
        // NIF and code, changing the first leaves the certificate alone, and changing the second
        // moves it. The six values follow the order of the question marks, which is why the
        // declarant and the old NIF appear twice.
        cambio.AgregarSeguimiento(
            QStringLiteral("UPDATE [M10I] SET [M10I_PER_NIF] = ? WHERE [M10I_DEC_NIF] = ? AND [M10I_PER_NIF] = ? "
                           "AND [M10I_COD_REP] = (SELECT [COD_REPRESENTADO] FROM [PERCEPTOR] WHERE [NUM_PERCEPCION] = ?) "
                           "AND NOT EXISTS (SELECT 1 FROM [PERCEPTOR] WHERE [NIFDECL_PERC] = ? AND [NIFPERC] = ? "
                           "AND [COD_REPRESENTADO] = [M10I].[M10I_COD_REP])"),
            {p_strNifNuevo, strNifDeclarante, p_varNifAnterior, numero, strNifDeclarante, p_varNifAnterior});
    }
}

void clsModNifPrivada::ModificarNif()
{
    try {
        // exec() returns when the form closes, so the change has been made or given up by the time
        // the caller continues.
        m_frmNif->exec();
    } catch (...) {
        caja(QStringLiteral("Modificar Nif"));
    }
}

} // namespace recipients
