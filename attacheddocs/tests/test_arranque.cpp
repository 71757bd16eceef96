// Start-up and release of the module's managers, and the procedures its
// letters share.

#include "EntornoAnexos.h"

#include "attacheddocs/clsGestorPeriodos.h"
#include "attacheddocs/clsRecurso.h"
#include "attacheddocs/clsRectificacion.h"
#include "attacheddocs/clsRequerimiento.h"

#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Folders.h"
#include "printengine/ClsProcesadorImpresion.h"

#include <QFileInfo>

namespace anexos::pruebas {
namespace {

using common::Coleccion;
using common::ColeccionPtr;

// Adds nothing to its base beyond a suite name. SetUp gives a test its own user database, and
// TearDown releases the module, so a test may end with the managers still up. That release matters
// because the managers are reached through static calls on PRINCIPAL and would otherwise carry
// over into the next test.
class AnexosArranque : public EntornoAnexos {};

TEST_F(AnexosArranque, SinBaseDeEscrituraUsaLaPropiaCopiadaAlEstadoNuncaLaCarpetaDelPrograma)
{
    // The fixture's m_bdUsuario exists but is deliberately not handed to this letter: with no
    // write path set, the start has to fall back on the module's own database.
    clsRequerimiento e;
    e.strBDProgramaAyuda(kLectura180());
    ASSERT_TRUE(PRINCIPAL::InicializarModulo(false, QStringLiteral("REQ"), QStringLiteral("C"), e));
    const QString propia = PRINCIPAL::objBDEscritura().Dtb()->path();
    EXPECT_EQ(QFileInfo(propia).fileName(), QStringLiteral("ANW15.MDB"));
    EXPECT_TRUE(propia.startsWith(platform::stateFolder(QStringLiteral("ANKW15"))));
    EXPECT_FALSE(propia.startsWith(QStringLiteral(ZKQ_BUILD_PROGRAM_DIR)));
    // It holds the letters' tables, and a second start reuses it.
    EXPECT_TRUE(PRINCIPAL::objBDEscritura().Dtb()->hasTable(QStringLiteral("DA_RECURSO")));
    // The release makes the second start open its database anew, so the equal path below comes
    // from a fresh start and not from managers left up by the first.
    PRINCIPAL::LiberarModulo();
    ASSERT_TRUE(PRINCIPAL::InicializarModulo(false, QStringLiteral("REQ"), QStringLiteral("C"), e));
    EXPECT_EQ(PRINCIPAL::objBDEscritura().Dtb()->path(), propia);
    EXPECT_TRUE(m_ui->boxes().isEmpty()) << m_ui->boxTexts().join(u'|').toStdString();
}

TEST_F(AnexosArranque, SinBaseDelAnfitrionAvisaYFallaAunqueOtroPasoHayaFallado)
{
    // The mirror case of the previous test: the write database is given and the host's read
    // database is not. That one is required, so the start returns false after a single box.
    clsRequerimiento e;
    e.strBDEscrituraTRV(m_bdUsuario);
    EXPECT_FALSE(PRINCIPAL::InicializarModulo(false, QStringLiteral("REQ"), QStringLiteral("C"), e));
    ASSERT_EQ(m_ui->boxes().size(), 1);
    EXPECT_EQ(m_ui->boxes().first().text, QStringLiteral("Falta pasar el parámetro de la base de datos"));
    EXPECT_EQ(m_ui->boxes().first().title, QStringLiteral("ANKW15"));

    // The same box after the write database could not be opened.
    m_ui->clear();
    // The folder "no" is not created in the temporary directory, so this path cannot be opened.
    // The check below looks for the text among the boxes instead of counting them, since the
    // failed opening may report too; the clear beforehand keeps the first start's box from
    // satisfying it.
    e.strBDEscrituraTRV(m_dir.file(QStringLiteral("no/existe.MDB")));
    EXPECT_FALSE(PRINCIPAL::InicializarModulo(false, QStringLiteral("REQ"), QStringLiteral("C"), e));
    EXPECT_TRUE(m_ui->boxTexts().contains(QStringLiteral("Falta pasar el parámetro de la base de datos")));
}

TEST_F(AnexosArranque, ElIndicadorDePruebasLlegaAlProcesadorDeImpresionYElPeriodoSeCarga)
{
    // The second pass starts the module again without a release in between, so it also shows that
    // the new start's test flag replaces the earlier one in the print processor.
    for (bool pruebas : {false, true}) {
        clsRecurso e;
        e.strBDProgramaAyuda(kLectura180());
        e.strBDEscrituraTRV(m_bdUsuario);
        ASSERT_TRUE(PRINCIPAL::InicializarModulo(pruebas, QStringLiteral("REP"), QStringLiteral("E"), e));
        EXPECT_EQ(PRINCIPAL::objProcesadorImpresion().booDesarrollo(), pruebas);
        // The text comes from the period manager that the start attached to the letter, asked for
        // in Basque ("E"); it would have nothing to answer with if the start had not loaded it.
        EXPECT_EQ(e.objPeriodo()->strDescripcionOrgano(QStringLiteral("E")),
                  QStringLiteral("Zelvorako Foru Ogasuna. Zergak Kudeatzeko Zerbitzua"));
    }
}

TEST_F(AnexosArranque, UnArranqueFallidoDelMetodoDeMostrarLoLiberaTodo)
{
    clsRectificacion e;
    e.strBDEscrituraTRV(m_bdUsuario);  // no read database of the host
    // The show method returns nothing, so its outcome is read from the letter's started flag and
    // from whether the module is still loaded.
    e.MostrarRectificacion(QStringLiteral("C"), QStringLiteral("115"), false);
    EXPECT_FALSE(e.booModuloIniciado());
    EXPECT_FALSE(PRINCIPAL::booModuloCargado());
}

// What the main window would be given.
struct Ventana {
    // The values are static because the window is registered as a plain function pointer, which
    // can carry no object. They keep the last call's values until the next call, and the -1 marks
    // what no call has filled yet.
    static inline int llamadas = 0;
    static inline int32_t secuencia = -1;
    static inline int clavesContribuyente = -1, clavesRepresentante = -1;
    static inline QString nif, idioma, modelo;
    // Takes copies while the window is open, since the module is already released when the show
    // method returns. The NIF is looked up after a contains test because a letter without persons
    // arrives with an empty collection. The load check at the end belongs here: the managers must
    // be up for as long as the window runs.
    static void abrir(clsEscrito& e, const ColeccionPtr& con, const ColeccionPtr& rep, const QString& i,
                      const QString& m)
    {
        ++llamadas;
        secuencia = e.lngSecuencia();
        clavesContribuyente = con->count();
        clavesRepresentante = rep->count();
        nif = con->contains(QStringLiteral("NIF")) ? con->item(QStringLiteral("NIF")).toString() : QString();
        idioma = i;
        modelo = m;
        EXPECT_TRUE(PRINCIPAL::booModuloCargado());
    }
};

TEST_F(AnexosArranque, MostrarNumeraCompletaLasPersonasAbreLaVentanaYLibera)
{
    // The registration is shared by all letters, so the test takes it back at its end; the test
    // without windows relies on finding none registered.
    clsEscrito::EstablecerVentanaPrincipal(&Ventana::abrir);
    {
        clsRequerimiento e;
        e.strBDProgramaAyuda(kLectura180());
        e.strBDEscrituraTRV(m_bdUsuario);
        e.AsignarNIF(false, QStringLiteral("B48000012"));
        e.AsignarNombre(false, QStringLiteral("EMPRESA DE PRUEBA SL"));
        e.MostrarRequerimiento(QStringLiteral("EUS"), QStringLiteral("180"), false);
        EXPECT_TRUE(e.booModuloIniciado());
        EXPECT_EQ(Ventana::llamadas, 1);
        EXPECT_EQ(Ventana::secuencia, 1);  // nothing stored yet
        // Two keys were assigned, NIF and NOM, and the show method completed them to the full 12.
        // The representative had none assigned and stays at 0: an empty collection is left empty,
        // not filled with blanks.
        EXPECT_EQ(Ventana::clavesContribuyente, 12);
        EXPECT_EQ(Ventana::clavesRepresentante, 0);
        EXPECT_EQ(Ventana::nif, QStringLiteral("B48000012"));
        // The host's "EUS" reaches the window as the module's one-letter code "E".
        EXPECT_EQ(Ventana::idioma, QStringLiteral("E"));
        EXPECT_EQ(Ventana::modelo, QStringLiteral("180"));
        EXPECT_FALSE(PRINCIPAL::booModuloCargado());
    }
    {
        platform::sql::Database db;
        ASSERT_TRUE(db.open(m_bdUsuario));
        // Seven stored appeals numbered 1 to 7 make the next appeal number 8. The block ends the
        // test's own connection before the letter starts on the same database.
        for (int i = 1; i <= 7; ++i)
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO DA_RECURSO (SECUENCIA) VALUES (?)"), {i}));
    }
    clsRecurso r;
    r.strBDProgramaAyuda(kLectura180());
    r.strBDEscrituraTRV(m_bdUsuario);
    r.MostrarRecurso(QStringLiteral("C"), QStringLiteral("180"), false);
    EXPECT_EQ(Ventana::secuencia, 8);
    EXPECT_EQ(Ventana::clavesContribuyente, 0);
    clsEscrito::EstablecerVentanaPrincipal(nullptr);
}

TEST_F(AnexosArranque, SinVentanasElEscritoLoDiceYTerminaLiberado)
{
    clsRequerimiento e;
    e.strBDProgramaAyuda(kLectura180());
    e.strBDEscrituraTRV(m_bdUsuario);
    e.MostrarRequerimiento(QStringLiteral("C"), QStringLiteral("180"), false);
    // The start itself succeeded, so the flag stays true even though no window could be shown and
    // the managers have been released again.
    EXPECT_TRUE(e.booModuloIniciado());
    ASSERT_EQ(m_ui->boxes().size(), 1);
    EXPECT_EQ(m_ui->boxes().first().title, QStringLiteral("Mostrar Requerimiento"));
    EXPECT_FALSE(PRINCIPAL::booModuloCargado());
}

TEST_F(AnexosArranque, AsignarDosVecesLaMismaClaveConservaLaPrimeraYLoDice)
{
    // No start is needed: the person collections belong to the letter and can be filled before the
    // module is up, as the host does. The first argument chooses the person, false for the
    // taxpayer and true for the representative, so the telephone goes to another collection and
    // causes no second box.
    clsRectificacion e;
    e.AsignarNIF(false, QStringLiteral("B48000012"));
    e.AsignarNIF(false, QStringLiteral("A48000004"));
    e.AsignarTelefono(true, QStringLiteral("944000000"));
    EXPECT_EQ(e.colContribuyente()->item(QStringLiteral("NIF")).toString(), QStringLiteral("B48000012"));
    EXPECT_EQ(e.colRepresentante()->item(QStringLiteral("TEL")).toString(), QStringLiteral("944000000"));
    ASSERT_EQ(m_ui->boxes().size(), 1);
    EXPECT_EQ(m_ui->boxes().first().title, QStringLiteral("AsignarCampo"));
}

TEST_F(AnexosArranque, ProcedimientosCompartidos)
{
    clsRequerimiento e;
    ASSERT_TRUE(arrancar(e));

    Coleccion persona;
    persona.add(QStringLiteral("B48000012"), QStringLiteral("NIF"));
    persona.add(QStringLiteral("EMPRESA"), QStringLiteral("NOM"));
    // Adds the missing keys with empty text and keeps those present: 2 keys become 12, NOM keeps
    // its value and PTA comes out blank.
    PRINCIPAL::CrearColeccionPersona(persona);
    EXPECT_EQ(persona.count(), 12);
    EXPECT_EQ(persona.item(QStringLiteral("NOM")).toString(), QStringLiteral("EMPRESA"));
    EXPECT_EQ(persona.item(QStringLiteral("PTA")).toString(), QString());

    struct Caso {
        const char* orden;
        const char* idioma;
        const char* texto;
    };
    // Order 3 is the third quarter, 5 to 16 are January to December (month plus 4, so 16 is
    // December) and 17 is the whole year. Leading digits count, so "16abc" reads as 16; the
    // unknown language "X" gives the Spanish text; an order out of range or empty gives an empty
    // text.
    for (const Caso& c : {Caso{"3", "C", "3º trimestre"}, Caso{"5", "E", "Urtarrila"}, Caso{"17", "X", "Anual"},
                          Caso{"16abc", "C", "Diciembre"}, Caso{"99", "C", ""}, Caso{"", "C", ""}})
        EXPECT_EQ(PRINCIPAL::DescripcionPeriodo(QString::fromLatin1(c.orden), QString::fromLatin1(c.idioma)),
                  QString::fromUtf8(c.texto))
            << c.orden;

    EXPECT_EQ(PRINCIPAL::lngPAN_VAL(QString()), 0);
    EXPECT_EQ(PRINCIPAL::lngPAN_VAL(QStringLiteral("abc")), 0);
    EXPECT_EQ(PRINCIPAL::lngPAN_VAL(QStringLiteral(" 42 ")), 42);

    // A connection whose query finds no row leaves the data as they were.
    Coleccion datos;
    auto registro = common::newColeccion();
    // The new record has to be laid out before a value is assigned to it. The same record is then
    // put in datos, so reading registro afterwards shows whether the failed lookup touched it.
    e.booNuevo(*registro);
    PRINCIPAL::objGestorObjetos().AsignarValor(QStringLiteral("CONTESTACION"), QStringLiteral("CONT_CON_NIF"),
                                               QStringLiteral("B48000012"), *registro);
    datos.add(QVariant::fromValue(registro), QStringLiteral("CONTESTACION"));
    EXPECT_FALSE(PRINCIPAL::RecuperarDatosConexion(QStringLiteral("PERSONA_CONTRIBUYENTE_REQ"), datos));
    EXPECT_EQ(registro->item(QStringLiteral("CONT_CON_NOM")).toString(), QString());
}

TEST_F(AnexosArranque, MostrarErrorPreguntaONombraElCampo)
{
    clsRequerimiento e;
    ASSERT_TRUE(arrancar(e, kLectura180(), QStringLiteral("E")));
    Coleccion errores;
    auto error = common::newColeccion();
    // A finding built by hand in the shape the checks append: CMP1 names the field at fault, and
    // the empty CMP2 says there is no second one.
    error->add(QVariant(qint32(2)), QStringLiteral("COD"));
    error->add(QStringLiteral("CONTESTACION"), QStringLiteral("OBJ"));
    error->add(QStringLiteral("CONT_REP_NIF"), QStringLiteral("CMP1"));
    error->add(QString(), QStringLiteral("CMP2"));
    error->add(QStringLiteral("GRV"), QStringLiteral("TIP"));
    errores.add(QVariant::fromValue(error));
    QString campo;
    bool respuesta = false;
    // With the last flag false the finding is told in a plain box: the message for its code, then
    // the field's label in the language passed. The field's name comes back in campo so that the
    // caller can go to it.
    PRINCIPAL::MostrarError(errores, QStringLiteral("CONTESTACION"), QStringLiteral("E"), QStringLiteral("T"), campo,
                            false, false, respuesta);
    EXPECT_EQ(campo, QStringLiteral("CONT_REP_NIF"));
    ASSERT_EQ(m_ui->boxes().size(), 1);
    EXPECT_EQ(m_ui->boxes().first().text, QStringLiteral("IFZ ez da zuzena:\nIFZ (ordezkaria)"));
    EXPECT_EQ(m_ui->boxes().first().title, QStringLiteral("T"));

    // The answer is queued before the call because the box is answered while the call runs. Both
    // answers are tried: respuesta was already false, so it is the Yes that shows the call writes
    // it.
    m_ui->queueAnswer(platform::MsgResult::No);
    PRINCIPAL::MostrarError(errores, QStringLiteral("CONTESTACION"), QStringLiteral("C"), QStringLiteral("T"), campo,
                            false, true, respuesta);
    EXPECT_FALSE(respuesta);
    m_ui->queueAnswer(platform::MsgResult::Yes);
    PRINCIPAL::MostrarError(errores, QStringLiteral("CONTESTACION"), QStringLiteral("C"), QStringLiteral("T"), campo,
                            false, true, respuesta);
    EXPECT_TRUE(respuesta);
    EXPECT_EQ(m_ui->boxes().last().buttons, platform::MsgButtons::YesNo);
}

} // namespace
} // namespace anexos::pruebas
