// Last year's data: the search (registration, network installation, the
// user's own choice and its checks) and the copy into this year's user
// database in both modes, on real SQLite files made from our own template.

#include "CarpetaPrograma.h"

#include "shell/Contexto.h"
#include "shell/CopiaEjercicioAnterior.h"
#include "shell/F_BUSCAR_BD.h"
#include "shell/F_CONVER.h"
#include "shell/F_IMPORTAR.h"
#include "shell/Mdi.h"
#include "shell/TRV180_MAIN.h"
#include "shell/clsObtenerBdAnterior.h"

#include "common/BFG_FIC.h"
#include "platform/Profile.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/Trust.h"
#include "platform/testsupport/CambioAMedias.h"
#include "platform/testsupport/SinPrivilegios.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using platform::sql::Database;
namespace Copia = shell::CopiaEjercicioAnterior;

namespace {

QString plantilla()
{
    return QDir(CarpetaPrograma::carpetaBuild()).filePath("TRV180W15VB.MDB");
}

// A user database of our layout at the path.
void crearBD(const QString& ruta)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    ASSERT_TRUE(QFile::copy(plantilla(), ruta));
    QFile(ruta).setPermissions(QFile(ruta).permissions() | QFile::WriteOwner);
}

void ejecutar(const QString& ruta, const QStringList& sentencias)
{
    Database bd;
    ASSERT_TRUE(bd.open(ruta));
    for (const QString& s : sentencias) ASSERT_TRUE(bd.exec(s)) << s.toStdString() << bd.lastError().message.toStdString();
}

QStringList filas(const QString& ruta, const QString& sql)
{
    Database bd;
    EXPECT_TRUE(bd.open(ruta, platform::sql::OpenMode::ReadOnly));
    QStringList r;
    auto st = bd.prepare(sql);
    while (st.next()) {
        QStringList c;
        for (int i = 0; i < st.columnCount(); ++i) c << (st.isNull(i) ? QString("<null>") : st.value(i).toString());
        r << c.join("|");
    }
    return r;
}

// Last year: a presenter, one declarant with last year's marks and summary,
// two recipient lines (one for 2014, one for 2013).
void llenarAnterior(const QString& ruta, bool conPresentador = true)
{
    QStringList s = {
        "INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES ('11111111H', 'PRESENTA ZELVORA SL', 48, 'ZELVORA')",
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'DECLARA ZELVORA SA')",
        "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('33333333P', 'ARRENDADOR UNO')",
        "INSERT INTO DECLARANTE (NIF, TELF_PERS, NOMB_PERS, TIPO_CONTACTO, CODIBAN, ENTIDAD, TIPODECLARACIONC, "
        "TIPODECLARACIONS, EJERCICIO, IMP_RESUMEN_01, ACCESO, FECHA, HORA, DESTINO, FIRMADO_10I) VALUES ('22222222J', "
        "944000000, 'CONTACTO', 'T', 'ES00', '2095', 'C', 'S', 2014, 150.5, 'X', '2015-01-20', '10:00', 'I', "
        "'AGIRRE LASA MIREN')",
        "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, MODALIDAD, BASERET, "
        "PORCRET, RETINGR, EJERDEV) VALUES ('22222222J', 1, '33333333P', '0', 1, 1000, 19, 190, 2014)",
        "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, MODALIDAD, BASERET, "
        "PORCRET, RETINGR, EJERDEV) VALUES ('22222222J', 2, '33333333P', '1', 2, 500, 19, 95, 2013)",
    };
    if (conPresentador)
        s << "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, NOM_PERSONA) VALUES ('PRESENTADOR', '11111111H', "
             "'ANTERIOR')";
    ejecutar(ruta, s);
}

// This year: a presenter of its own already entered, and a declarant with
// a presentation's marks.
void llenarActual(const QString& ruta)
{
    ejecutar(ruta, {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('44444444A', 'PRESENTA NUEVO')",
                    "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('66666666Q', 'DECLARA ACTUAL')",
                    "INSERT INTO DECLARANTE (NIF, TIPODECLARACIONC, TIPODECLARACIONS, EJERCICIO, ACCESO, FECHA, HORA, "
                    "DESTINO) VALUES ('66666666Q', 'C', 'S', 2014, 'X', '2015-01-20', '10:00', 'I')",
                    "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, NOM_PERSONA) VALUES ('PRESENTADOR', "
                    "'44444444A', 'NUEVO')"});
}

class Anterior : public ::testing::Test {
protected:
    void SetUp() override
    {
        crearBD(actual());
        crearBD(anterior());
    }
    QString actual() const { return m_trabajo.file("TRV180W15.MDB"); }
    QString anterior() const { return m_viejo.file("TRV180W14.MDB"); }

    CarpetaPrograma prog;
    testsupport::TempDir m_trabajo, m_viejo;
    platform::ScopedRecordingUi ui;
};

} // namespace

TEST_F(Anterior, CopyInBothModes)
{
    for (bool exacta : {true, false}) {
        QFile::remove(actual());
        crearBD(actual());
        llenarActual(actual());
        llenarAnterior(anterior());
        QList<int> etapas;
        QString error;
        ASSERT_TRUE(Copia::booCopiar(actual(), anterior(), exacta, [&](int n) { etapas << n; }, error))
            << error.toStdString();
        EXPECT_EQ(etapas, (QList<int>{90, 42, 43, 44}));
        EXPECT_EQ(filas(actual(), "SELECT NIF, CODPROV FROM PERSONAS ORDER BY NIF"),
                  (QStringList{"11111111H|48", "22222222J|<null>", "33333333P|<null>", "44444444A|<null>",
                               "66666666Q|<null>"}));
        // Last year's presenter replaces this year's.
        EXPECT_EQ(filas(actual(), "SELECT NIF_PRES, NOM_PERSONA FROM PRESENTADOR"), QStringList{"11111111H|ANTERIOR"});
        // Identifying data with a new year's marks; no summary amounts.
        EXPECT_EQ(filas(actual(), "SELECT NIF, TELF_PERS, NOMB_PERS, TIPO_CONTACTO, CODIBAN, ENTIDAD, TIPODECLARACIONC, "
                                  "TIPODECLARACIONS, EJERCICIO, IMP_RESUMEN_01, ACCESO, FECHA, HORA, DESTINO FROM "
                                  "DECLARANTE ORDER BY NIF"),
                  (QStringList{"22222222J|944000000|CONTACTO|T|ES00|2095|<null>|<null>|2015|<null>|<null>|<null>|<null>|-",
                               "66666666Q|<null>|<null>|<null>|<null>|<null>| | |2015|<null>|<null>|<null>|<null>|-"}));
        // The 10-I signer comes along with the identifying data.
        EXPECT_EQ(filas(actual(), "SELECT NIF, FIRMADO_10I FROM DECLARANTE ORDER BY NIF"),
                  (QStringList{"22222222J|AGIRRE LASA MIREN", "66666666Q|<null>"}));
        const QStringList perceptores =
            filas(actual(), "SELECT NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, MODALIDAD, BASERET, EJERDEV FROM "
                            "PERCEPTOR ORDER BY NUM_PERCEPCION");
        if (exacta)
            EXPECT_EQ(perceptores, (QStringList{"1|33333333P|0|1|1000|<null>", "2|33333333P|1|2|500|2013"}));
        else
            EXPECT_EQ(perceptores, (QStringList{"1|33333333P|0|<null>|<null>|<null>", "2|33333333P|1|<null>|<null>|<null>"}));
        QFile::remove(anterior());
        crearBD(anterior());
    }
}

TEST_F(Anterior, EmptyOldPresenterKeepsThisYearsOne)
{
    llenarActual(actual());
    llenarAnterior(anterior(), false);
    QString error;
    ASSERT_TRUE(Copia::booCopiar(actual(), anterior(), true, {}, error)) << error.toStdString();
    EXPECT_EQ(filas(actual(), "SELECT NIF_PRES, NOM_PERSONA FROM PRESENTADOR"), QStringList{"44444444A|NUEVO"});
}

TEST_F(Anterior, FailureRollsEverythingBack)
{
    llenarActual(actual());
    llenarAnterior(anterior());
    // The recipients' step clashes with a line this year already holds.
    ejecutar(actual(), {"INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('55555555K', 'OTRO')",
                        "INSERT INTO DECLARANTE (NIF) VALUES ('55555555K')",
                        "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC) VALUES ('55555555K', 2, "
                        "'55555555K')"});
    const QStringList antes = filas(actual(), "SELECT NIF FROM PERSONAS ORDER BY NIF")
                              + filas(actual(), "SELECT NIF_PRES FROM PRESENTADOR")
                              + filas(actual(), "SELECT NIF, EJERCICIO FROM DECLARANTE");
    QString error;
    EXPECT_FALSE(Copia::booCopiar(actual(), anterior(), false, {}, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(filas(actual(), "SELECT NIF FROM PERSONAS ORDER BY NIF") + filas(actual(), "SELECT NIF_PRES FROM PRESENTADOR")
                  + filas(actual(), "SELECT NIF, EJERCICIO FROM DECLARANTE"),
              antes);
    // Once the clash is gone a retry goes through.
    ejecutar(actual(), {"DELETE FROM PERCEPTOR", "DELETE FROM DECLARANTE", "DELETE FROM PERSONAS WHERE NIF = '55555555K'"});
    EXPECT_TRUE(Copia::booCopiar(actual(), anterior(), false, {}, error)) << error.toStdString();
}

// A database that others may write standing at this year's name (a
// stranger's, left in a folder open to all): the copy writes nothing into
// it, says what stands there and what to do, and the file is as it was.
TEST_F(Anterior, BaseQueOtrosPuedenEscribirNoRecibeLaCopia)
{
    llenarActual(actual());
    llenarAnterior(anterior());
    // In a folder open to all, as a stranger would find it.
    const testsupport::ResultadoHijo camino = testsupport::abrirCaminoAOtros(actual());
    ZKQ_OMITIR_SI_OMITIDO(camino);
    ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(actual()).path()).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(actual()).constData(), 0666), 0);
    const QByteArray antes = testsupport::readBytes(actual());
    QString error;
    EXPECT_FALSE(Copia::booCopiar(actual(), anterior(), true, {}, error));
    EXPECT_EQ(error, QString::fromUtf8("No se han recuperado los datos del ejercicio anterior: el fichero '%1', del "
                                       "usuario '%2', lo puede modificar cualquier usuario, también quien no comparte "
                                       "los datos, así que no se escribe en él. Pida al administrador que compruebe "
                                       "qué es: si es la base de datos del grupo, que le dé los permisos 0660 (sudo "
                                       "chmod 0660 '%1'); si no, que la quite (sudo rm '%1'), y vuelva a intentarlo. "
                                       "No se ha cambiado nada.")
                         .arg(actual(), platform::trust::userName(::geteuid())));
    EXPECT_TRUE(testsupport::readBytes(actual()) == antes);
}

TEST_F(Anterior, OnlyOurUserDatabasesCount)
{
    EXPECT_TRUE(shell::TRV180_MAIN::booEsBDAnterior(anterior()));
    const QString texto = m_viejo.file("texto.mdb");
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no es una base de datos");
    f.close();
    EXPECT_FALSE(shell::TRV180_MAIN::booEsBDAnterior(texto));
    EXPECT_FALSE(shell::TRV180_MAIN::booEsBDAnterior(m_viejo.file("no_existe.mdb")));
    // Another layout: a table the copy reads is missing.
    const QString otra = m_viejo.file("otra.mdb");
    crearBD(otra);
    ejecutar(otra, {"DROP VIEW IF EXISTS LST03", "DROP VIEW IF EXISTS CONSULTA_PER_CAS", "DROP VIEW IF EXISTS CONSULTA_PER_EUS",
                    "PRAGMA foreign_keys = OFF", "DROP TABLE PERCEPTOR"});
    EXPECT_FALSE(shell::TRV180_MAIN::booEsBDAnterior(otra));
    // A layout newer than ours.
    ejecutar(anterior(), {"INSERT INTO T_VERSION (NUMERO) VALUES (99)"});
    EXPECT_FALSE(shell::TRV180_MAIN::booEsBDAnterior(anterior()));
}

TEST_F(Anterior, SearchByRegistration)
{
    const QString zkq = BFG_FIC::strComponerRuta(BFG_FIC::strDirectorioWindows(), "ZKQ.INI");
    testsupport::TempDir programaViejo;
    const QString iniViejo = programaViejo.file("TRV180_2014.ini");
    auto buscar = [&](bool& preguntado, QString& ruta) {
        shell::clsObtenerBdAnterior b;
        b.strBaseDatosEscritura = "TRV180W14.MDB";
        b.StrFicheroINI = "TRV180_2014.ini";
        b.strRutaInstalacionDefecto = "/no/existe/2014";
        b.strTituloAplicacion = "Modelo 180";
        b.colCodigos << "KW14";
        preguntado = false;
        b.booMostrarBuscar = [&](const QString&, const QString& propuesta, QString& r) {
            EXPECT_EQ(propuesta, "/no/existe/2014/TRV180W14.MDB");
            preguntado = true;
            r = anterior();
            return true;
        };
        ui->clear();
        return b.booObtenerBdEjAnterior(ruta);
    };
    bool preguntado = false;
    QString ruta;

    // Not registered: the question; No ends the search.
    ui->queueAnswer(platform::MsgResult::No);
    EXPECT_FALSE(buscar(preguntado, ruta));
    EXPECT_FALSE(preguntado);
    EXPECT_EQ(ruta, "");
    EXPECT_EQ(ui->boxTexts().size(), 1);
    EXPECT_TRUE(ui->boxTexts()[0].startsWith("No se ha encontrado la instalación del programa del ejercicio anterior."));
    // Yes: the user's choice.
    ui->queueAnswer(platform::MsgResult::Yes);
    EXPECT_TRUE(buscar(preguntado, ruta));
    EXPECT_TRUE(preguntado);
    EXPECT_EQ(ruta, anterior());

    // Registered, local: the program's own folder, no question.
    platform::profile::writeString(zkq, "PROGRAMAS DE AYUDA", "KW14", m_viejo.file("TRV180_2014.EXE"));
    EXPECT_TRUE(buscar(preguntado, ruta));
    EXPECT_EQ(ruta, anterior());
    EXPECT_TRUE(ui->boxTexts().isEmpty());

    // Registered as a network installation: its network folder.
    platform::profile::writeString(zkq, "PROGRAMAS DE AYUDA", "KW14", programaViejo.file("TRV180_2014.EXE"));
    platform::profile::writeString(iniViejo, "Instalacion", "TipoInstalacion", " red ");
    platform::profile::writeString(iniViejo, "Instalacion", "CarpetaRed", m_viejo.path());
    EXPECT_TRUE(buscar(preguntado, ruta));
    EXPECT_EQ(QDir::cleanPath(ruta), QDir::cleanPath(anterior()));
    EXPECT_TRUE(ui->boxTexts().isEmpty());

    // Registered, but the folder holds no database: the question again.
    platform::profile::writeString(iniViejo, "Instalacion", "TipoInstalacion", "LOCAL");
    ui->queueAnswer(platform::MsgResult::No);
    EXPECT_FALSE(buscar(preguntado, ruta));
    EXPECT_EQ(ui->boxTexts().size(), 1);
}

TEST_F(Anterior, BrowseDialogChecks)
{
    shell::F_BUSCAR_BD d;
    d.strAplicacion = "Modelo 180";
    d.strBDE = "/no/existe/2014/TRV180W14.MDB";
    d.show();
    EXPECT_EQ(d.windowTitle(), "Modelo 180 - Recuperación de datos de la versión anterior.");
    EXPECT_EQ(d.txtRuta()->text(), "/no/existe/2014/TRV180W14.MDB");

    // Cancelling the chooser leaves the box as it was.
    d.cmdExaminar_Click();
    EXPECT_EQ(d.txtRuta()->text(), "/no/existe/2014/TRV180W14.MDB");

    const QString minusculas = m_viejo.file("otra/trv180w14.mdb");
    crearBD(minusculas);
    const QString noBD = m_viejo.file("mala/TRV180W14.MDB");
    QDir().mkpath(m_viejo.file("mala"));
    QFile f(noBD);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    struct Caso {
        QString ruta;
        QString caja;
        bool acepta;
    };
    const Caso casos[] = {
        {m_viejo.file("falta.mdb"), "No existe el fichero.", false},
        {actual(), "Nombre de Fichero incorrecto. 'TRV180W14.MDB'", false},
        {noBD, "La base de datos escogida no corresponde al programa del ejercicio anterior", false},
        {minusculas, "", true},
    };
    for (const Caso& c : casos) {
        ui->clear();
        d.txtRuta()->setText(c.ruta);
        d.cmdAceptar_Click();
        EXPECT_EQ(d.booAceptado, c.acepta) << c.ruta.toStdString();
        EXPECT_EQ(ui->boxTexts(), c.caja.isEmpty() ? QStringList() : QStringList{c.caja}) << c.ruta.toStdString();
    }
    EXPECT_EQ(d.strBDE, minusculas);
}

TEST_F(Anterior, FirstRunOffersTheCopyOnce)
{
    llenarAnterior(anterior());
    struct Caso {
        int opcion;
        bool ocupada;  // last year's database held by another program
        int declarantes;
    };
    for (const Caso c : {Caso{2, false, 0}, Caso{1, true, 0}, Caso{0, false, 1}}) {
        CarpetaPrograma p;
        platform::ScopedRecordingUi rui;
        shell::Contexto ctx;
        ctx.dialogosInstalacion.booPreguntarRed = [] { return false; };
        ctx.dialogosInstalacion.booPedirCarpeta = [](QString&) { return false; };
        rui->queueAnswer(platform::MsgResult::Yes);  // try anyway
        ctx.dialogosAnterior.booMostrarBuscar = [&](const QString&, const QString&, QString& r) {
            r = anterior();
            return true;
        };
        Database retenida;
        if (c.ocupada) {
            ASSERT_TRUE(retenida.open(anterior(), platform::sql::OpenMode::Exclusive));
        }
        bool vista = false;
        ctx.dialogosAnterior.mostrarImportar = [&](shell::F_IMPORTAR& v) {
            vista = true;
            v.show();
            EXPECT_EQ(v.lblTitulo()->text(), "Modelo 180 - Ejercicio 2015");
            v.cmdOpcion_Click(c.opcion);
            if (c.ocupada) {
                // Cancelled: nothing changed, reported, and the window stays for a retry.
                EXPECT_TRUE(v.booActivo);
                EXPECT_TRUE(rui->boxTexts().contains("no se ha podido abrir la BD del Ejercicio anterior\r\n"
                                                     "porque está siendo utilizada por algún otro usuario"));
                EXPECT_TRUE(rui->boxTexts().contains("No se han podido recuperar los datos del ejercicio anterior."));
                retenida.close();
                v.cmdOpcion_Click(2);
            }
            EXPECT_FALSE(v.booActivo);
        };
        ASSERT_TRUE(shell::TRV180_MAIN::Main(ctx)) << rui->boxTexts().join(" | ").toStdString();
        EXPECT_TRUE(vista);
        EXPECT_EQ(filas(p.datos("TRV180W15.MDB"), "SELECT COUNT(*) FROM DECLARANTE"),
                  QStringList{QString::number(c.declarantes)});
        EXPECT_EQ(p.leerIni("Instalacion", "PrimeraVez"), "N");
    }
}

TEST(ProgresoCopia, CountsStayWithinTheirTotals)
{
    shell::F_CONVER f;
    f.Actualizar();
    EXPECT_EQ(f.strCuenta(), "0 de 0");
    EXPECT_EQ(f.strPorcentaje(), "0,00%");
    f.lngDeclarantes = 2;
    f.lngOperaciones = 4;
    for (int i = 0; i < 3; ++i) f.IncDeclarante();
    f.IncOperacion();
    EXPECT_EQ(f.strCuenta(), "2 de 2");
    EXPECT_EQ(f.strPorcentaje(), "25,00%");
    for (int i = 0; i < 6; ++i) f.IncOperacion();
    EXPECT_EQ(f.lngOpe, 4);
    EXPECT_EQ(f.strPorcentaje(), "100,00%");
}

// Another member, who may not write last year's database of its owner (mode
// 0644 in the work folder the group shares), puts beside it a journal whose
// pages are those of a copy of their own, with a person renamed and a table
// added: the check that the file is last year's database and the copy
// refuse it, the copy saying whose change it is; neither last year's file
// nor this year's database takes anything of it. So too where the members
// share one primary group, the work folder's (useradd -N -g), and the other
// member writes that journal into a file of the owner's that the group may
// write, renamed to the journal's name: the copy names the group.
TEST(AnteriorCompartida, DiarioDeOtroMiembroNoEntraEnLosDatos)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::Miembros);
    for (const bool comun : {false, true}) {
        SCOPED_TRACE(comun ? "one primary group, written into the owner's file" : "each member's own primary group");
        std::vector<std::unique_ptr<testsupport::MiembroConGrupos>> cuentas;
        if (comun) {
            for (const int miembro : {1, 2})
                cuentas.push_back(std::make_unique<testsupport::MiembroConGrupos>(
                    miembro, testsupport::gidGrupoCompartido(), std::vector<gid_t>{}));
        }
        CarpetaPrograma prog;
        testsupport::TempDir raiz;
        ::chmod(QFile::encodeName(raiz.path()).constData(), 0711);
        const QString trabajo = raiz.file("trabajo");
        const QString anterior = trabajo + "/TRV180W14.MDB";
        const QString actual = trabajo + "/TRV180W15.MDB";
        const QString suya = trabajo + "/SUYA.MDB";
        crearBD(anterior);
        crearBD(actual);
        llenarAnterior(anterior);
        if (HasFatalFailure()) return;
        testsupport::abrirPruebasATodos();
        const gid_t grupo = testsupport::gidGrupoCompartido();
        for (const auto& [ruta, modo] : {std::pair{anterior, 0644}, std::pair{actual, 0660}, std::pair{trabajo, 02770}}) {
            ASSERT_EQ(::chown(QFile::encodeName(ruta).constData(), ruta == trabajo ? 0 : testsupport::uidMiembro(1), grupo), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), mode_t(modo)), 0);
        }
        ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] {
                      if (!QFile::copy(anterior, suya)) return QString("no copiada");
                      Database d;
                      return d.open(suya) && d.execScript("UPDATE PERSONAS SET NOMBRE = 'DE OTRO' WHERE NIF = '22222222J';"
                                                          "CREATE TABLE AJENA (A);")
                                 ? QString()
                                 : d.lastError().message;
                  }).strSalida,
                  "");
        QString motivo;
        ASSERT_TRUE(testsupport::booCambioAMediasDeOtroPrograma(suya, testsupport::strMuchasPersonas(), 2, 022, &motivo))
            << motivo.toStdString();
        if (comun) {
            ASSERT_EQ(testsupport::strPonerPorFicheroDelDueno(trabajo + "/DEL_DUENO.TXT", suya + "-journal",
                                                              anterior + "-journal"),
                      "");
        } else {
            ASSERT_EQ(testsupport::ejecutarComoMiembro(2, 022, [&] {
                          const QByteArray diario = QFile::encodeName(suya + "-journal");
                          return ::chmod(diario.constData(), 0660) == 0
                                         && ::rename(diario.constData(),
                                                     QFile::encodeName(anterior + "-journal").constData()) == 0
                                     ? QString()
                                     : QString("no puesto");
                      }).strSalida,
                      "");
        }
        if (comun) {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(anterior + "-journal").constData(), &st), 0);
            ASSERT_EQ(st.st_uid, testsupport::uidMiembro(1));
        }
        const QByteArray antes = testsupport::readBytes(anterior);
        const QStringList personas = filas(actual, "SELECT NIF FROM PERSONAS");
        const testsupport::ResultadoHijo r = testsupport::ejecutarComoMiembro(1, 022, [&] {
            QString error;
            const bool es = shell::TRV180_MAIN::booEsBDAnterior(anterior);
            const bool copiada = Copia::booCopiar(actual, anterior, true, {}, error);
            return QString("%1 %2 | %3").arg(es).arg(copiada).arg(error);
        });
        if (comun) {
            EXPECT_TRUE(r.strSalida.startsWith("0 0 | No se han recuperado los datos del ejercicio anterior")
                        && r.strSalida.contains(anterior + "-journal")
                        && r.strSalida.contains(platform::trust::groupName(testsupport::gidGrupoCompartido())))
                << r.strSalida.toStdString();
        } else {
            EXPECT_EQ(r.strSalida,
                      QString::fromUtf8("0 0 | No se han recuperado los datos del ejercicio anterior: el usuario '%2' "
                                        "tiene a medias un cambio en la base de datos '%1' que usted no puede deshacer. "
                                        "Pida a ese usuario que vuelva a iniciar su programa del ejercicio anterior, o "
                                        "espere a que termine, y vuelva a intentarlo. No se ha cambiado nada.")
                      .arg(anterior, platform::trust::userName(testsupport::uidMiembro(2))));
        }
        EXPECT_TRUE(testsupport::readBytes(anterior) == antes);
        EXPECT_EQ(filas(actual, "SELECT NIF FROM PERSONAS"), personas);
    }
}
