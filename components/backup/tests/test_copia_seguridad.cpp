// Save and restore of the user database through one backup file.

#include "Ayudantes.h"

#include "backup/FicherosCopia.h"
#include "platform/BusyWait.h"
#include "platform/FileWriting.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/Trust.h"
#include "platform/testsupport/CambioAMedias.h"
#include "platform/testsupport/DisenoAnterior.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/TestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

using namespace pruebas;
using platform::ScopedRecordingUi;

namespace {

const QString kClave = "COP_180_2015";

// A work folder with a user database made from the shipped empty one and
// filled with two declarants; a folder beside it that nothing may touch.
struct Entorno {
    testsupport::TempDir raiz;
    QString trabajo = raiz.file("trabajo");
    QString fuera = raiz.file("fuera");
    QString plantilla = raiz.file("TRV180W15VB.MDB");
    QString bd = trabajo + "/TRV180W15.MDB";

    Entorno()
    {
        QDir().mkpath(trabajo);
        QDir().mkpath(fuera);
        QFile::copy(ZKQ_BUILD_PROGRAM_DIR "/TRV180W15VB.MDB", plantilla);
        QFile(plantilla).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QFile::copy(plantilla, bd);
        QFile(bd).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Ejecutar(bd, "INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES "
                     "('12345678Z', 'ZELVORA ASESORES SL', 48, 'ZELVORA'),"
                     "('00000000T', 'ALQUILERES ZELVORA SA', 48, 'ZELVORA'),"
                     "('11111111H', 'ARRENDADOR UNO', 48, 'ZELVORA');"
                     "INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES) VALUES ('PRESENTADOR', '12345678Z');"
                     "INSERT INTO DECLARANTE (NIF, EJERCICIO, IMP_RESUMEN_01) VALUES ('12345678Z', 2015, 1234.56),"
                     "('00000000T', 2015, 10);"
                     "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, BASERET, RETINGR) VALUES "
                     "('12345678Z', 1, '11111111H', 1000, 190);"
                     "INSERT INTO DECLARACION_115 (NIF, EJERCICIO, PERIODO, CONTADOR, IMPORTE_TOTAL) VALUES "
                     "('00000000T', 2015, '1T', 1, 95);");
    }

    void Configurar(GestorPrueba& g) const
    {
        g.strClave = kClave;
        g.strModelo = "180";
        g.intEjercicio = 2015;
        g.strCarpetaTrabajo = trabajo;
        g.strCarpetaSeleccionArchivos = trabajo;
        g.strBDPlantilla = plantilla;
        g.booAgregarFichero("", "TRV180W15.MDB");
        RegistrarTablas(*g.objConversorBD, plantilla);
    }

    // Saves the user database as it stands into the named file.
    bool Salvar(const QString& copia) const
    {
        GestorPrueba g;
        Configurar(g);
        g.colRespuestas << copia;
        QString ruta;
        bool cancelado = false;
        return g.booSalvar(ruta, cancelado) && !cancelado && ruta == copia;
    }

    // Every file below the root but inside the work folder's "_bak".
    QStringList Ficheros() const
    {
        QStringList r;
        for (QDirIterator it(raiz.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
             it.hasNext();)
            r << it.next().mid(raiz.path().size());
        r.sort();
        return r;
    }
};

// A manager set up as the program sets it, its chooser answering with the
// file given; a test changes what it needs otherwise before it runs.
struct Gestor : GestorPrueba {
    bool cancelado = false;
    Gestor(const Entorno& e, const QString& copia)
    {
        e.Configurar(*this);
        colRespuestas << copia;
    }
    bool Restaurar() { return booRestaurar(cancelado, true); }
};

} // namespace

TEST(CopiaSeguridad, FormatoDeUnFicheroYLecturaIndependiente)
{
    Entorno e;
    ScopedRecordingUi ui;
    const QString copia = e.fuera + "/Copia.ZKQ";
    ASSERT_TRUE(e.Salvar(copia));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    const QByteArray b = Bytes(copia);
    const QByteArray bd = Bytes(e.bd);
    ASSERT_GT(b.size(), 185);
    EXPECT_EQ(b.left(10), QByteArray("185       "));
    EXPECT_EQ(b.mid(10, 40), Campo(kClave, 40).toLatin1());
    EXPECT_EQ(b.mid(72, 40), Campo("Comentario", 40).toLatin1());
    EXPECT_EQ(b.mid(112, 8), QByteArray("1     \r\n"));
    EXPECT_EQ(b.mid(120, 30), QByteArray(30, ' '));
    EXPECT_EQ(b.mid(150, 15), QByteArray("TRV180W15.MDB  "));
    EXPECT_EQ(b.mid(165, 9).trimmed().toLongLong(), b.size() - 185);
    EXPECT_EQ(b.mid(174, 9).trimmed().toLongLong(), bd.size());
    EXPECT_EQ(b.mid(183, 2), QByteArray("\r\n"));
    // A reader written from the layout, with its own expander, gets the
    // database back byte for byte.
    const QString salida = e.raiz.file("leida.MDB");
    QProcess p;
    p.start("python3", {"-c",
                        "import sys, os\n"
                        "sys.path.insert(0, os.path.dirname(sys.argv[1]))\n"
                        "import dcl\n"
                        "d = open(sys.argv[2], 'rb').read()\n"
                        "largo = int(d[:10]); n = int(d[112:118]); pos = largo\n"
                        "for k in range(n):\n"
                        "    linea = d[120 + 65 * k:183 + 65 * k]\n"
                        "    comp, orig = int(linea[45:54]), int(linea[54:63])\n"
                        "    datos = dcl.expandir(d[pos:pos + comp]); pos += comp\n"
                        "    assert len(datos) == orig\n"
                        "    open(sys.argv[3], 'wb').write(datos)\n"
                        "assert pos == len(d)\n",
                        ZKQ_DCL_PY, copia, salida});
    ASSERT_TRUE(p.waitForFinished(50000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(Bytes(salida), bd);
}

TEST(CopiaSeguridad, SalvarCanceladoSobrescrituraYFallo)
{
    struct Caso {
        const char* nombre;
        bool existe;          // a file of that name was there before
        bool elegir;          // the chooser is accepted
        platform::MsgResult respuesta;  // to the overwrite question
        bool quitarBD;        // the file to store is missing
        bool ok, cancelado, escrito;
        const char* caja;
    };
    const Caso casos[] = {
        {"chooser cancelled", false, false, platform::MsgResult::Yes, false, true, true, false, nullptr},
        {"no to overwrite", true, true, platform::MsgResult::No, false, true, true, false,
         "El Fichero ya existe ¿Desea sobreescribirlo?"},
        {"yes to overwrite", true, true, platform::MsgResult::Yes, false, true, false, true,
         "El Fichero ya existe ¿Desea sobreescribirlo?"},
        {"cannot compress", true, true, platform::MsgResult::Yes, true, false, false, false,
         "No se ha podido comprimir el fichero"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entorno e;
        const QString copia = e.fuera + "/Copia.ZKQ";
        if (c.existe) testsupport::writeBytes(copia, "anterior");
        if (c.quitarBD) QFile::remove(e.bd);
        ScopedRecordingUi ui;
        ui->queueAnswer(c.respuesta);
        GestorPrueba g;
        e.Configurar(g);
        g.colRespuestas << (c.elegir ? copia : QString());
        QString ruta;
        bool cancelado = true;
        EXPECT_EQ(g.booSalvar(ruta, cancelado), c.ok);
        EXPECT_EQ(cancelado, c.cancelado);
        if (c.caja) {
            ASSERT_FALSE(ui->boxes().isEmpty());
            EXPECT_EQ(ui->boxTexts().last(), QString::fromUtf8(c.caja));
        } else {
            EXPECT_TRUE(ui->boxes().isEmpty());
        }
        if (c.escrito)
            EXPECT_EQ(Bytes(copia).left(3), QByteArray("185"));
        else if (c.existe)
            EXPECT_EQ(Bytes(copia), QByteArray("anterior"));
        else
            EXPECT_FALSE(QFileInfo::exists(copia));
        // Only the backup itself is ever left in its folder.
        EXPECT_EQ(QDir(e.fuera).entryList(QDir::Files), c.existe || c.escrito ? QStringList{"Copia.ZKQ"} : QStringList{});
    }
}

TEST(CopiaSeguridad, RestaurarDevuelveCadaTablaYGuardaLoSustituido)
{
    Entorno e;
    const QString copia = e.fuera + "/Copia.ZKQ";
    ASSERT_TRUE(e.Salvar(copia));
    const QString antes = Volcado(e.bd);
    ASSERT_TRUE(antes.contains("ZELVORA ASESORES SL"));
    Ejecutar(e.bd, "DELETE FROM PERCEPTOR; UPDATE PERSONAS SET NOMBRE = 'CAMBIADO' WHERE NIF = '12345678Z';"
                   "INSERT INTO MARCAS_IMPORTACION VALUES ('00000000T');");
    const QString cambiada = Volcado(e.bd);
    ASSERT_NE(cambiada, antes);

    ScopedRecordingUi ui;
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        Gestor g(e, copia);
        ASSERT_TRUE(g.Restaurar()) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_FALSE(g.cancelado);
        EXPECT_EQ(Volcado(e.bd), antes);
        // What was replaced is kept under the next number.
        EXPECT_EQ(g.strFicheroBAK, e.trabajo + QString("/_bak/TRV180W15%1.BAK").arg(vez));
        EXPECT_EQ(Volcado(g.strFicheroBAK), vez == 1 ? cambiada : antes);
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_FALSE(QFileInfo::exists(e.trabajo + "/_TmpCs"));
    EXPECT_EQ(e.Ficheros(), QStringList({"/TRV180W15VB.MDB", "/fuera/Copia.ZKQ", "/trabajo/TRV180W15.MDB",
                                         "/trabajo/_bak/TRV180W151.BAK", "/trabajo/_bak/TRV180W152.BAK"}));
}

TEST(CopiaSeguridad, RestaurarDisenoAnteriorPasaPorElConversor)
{
    Entorno e;
    // The backup comes from a layout one column short and one version
    // older than the program's.
    Ejecutar(e.bd, "ALTER TABLE DA_PERSONAS DROP COLUMN EMAIL;"
                   "INSERT INTO DA_PERSONAS (NIF, NOM) VALUES ('12345678Z', 'ZELVORA ASESORES SL');");
    const QString copia = e.fuera + "/Anterior.ZKQ";
    ASSERT_TRUE(e.Salvar(copia));
    const QString origen = Volcado(e.bd);
    // The program's layout: a version above any the template ships.
    for (const QString& bd : {e.plantilla, e.bd})
        Ejecutar(bd, "DELETE FROM T_VERSION; INSERT INTO T_VERSION (NUMERO) VALUES (99);");
    QFile::remove(e.bd);
    QFile::copy(e.plantilla, e.bd);

    ScopedRecordingUi ui;
    Gestor g(e, copia);
    ASSERT_TRUE(g.Restaurar()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(backup::ClsConversionBD().lngVersionBD(e.bd), 99);
    platform::sql::Database d;
    ASSERT_TRUE(d.open(e.bd, platform::sql::OpenMode::ReadOnly));
    EXPECT_TRUE(d.columns("DA_PERSONAS").contains("EMAIL"));
    EXPECT_EQ(d.scalar("SELECT NOM || '/' || ifnull(EMAIL, 'nulo') FROM DA_PERSONAS").toString(),
              "ZELVORA ASESORES SL/nulo");
    EXPECT_EQ(d.scalar("SELECT group_concat(NOMBRE, ',') FROM (SELECT NOMBRE FROM PERSONAS ORDER BY NIF)").toString(),
              "ALQUILERES ZELVORA SA,ARRENDADOR UNO,ZELVORA ASESORES SL");
    EXPECT_EQ(d.scalar("SELECT count(*) FROM PERCEPTOR").toInt(), 1);
    EXPECT_TRUE(origen.contains("INSERT INTO PERCEPTOR"));
}

TEST(CopiaSeguridad, RestauradaLlevaLosNombresYObjetosDeLaPlantilla)
{
    const auto objetos = [](const QString& bd) {
        platform::sql::Database d;
        EXPECT_TRUE(d.open(bd, platform::sql::OpenMode::ReadOnly));
        return d.scalar("SELECT group_concat(type || '|' || name || '|' || tbl_name || '|' || ifnull(sql, ''), '\n') "
                        "FROM (SELECT * FROM sqlite_schema WHERE type IN ('index', 'trigger') OR name = 'PERCEPTOR' "
                        "ORDER BY type, name)")
            .toString();
    };
    // The declarant's lines in each indexed order of the recipient list,
    // both ways, as their line numbers.
    const auto ordenes = [](const QString& bd) {
        platform::sql::Database d;
        EXPECT_TRUE(d.open(bd, platform::sql::OpenMode::ReadOnly));
        QStringList r;
        for (const char* c : testsupport::kOrdenesLista)
            for (const char* sentido : {" ASC", " DESC"})
                r << d.scalar(QString("SELECT group_concat(C110_NUM_PERCEPCION, ',') FROM (SELECT C110_NUM_PERCEPCION "
                                      "FROM LST03 WHERE C030_NIF_DECLARANTE = '12345678Z' ORDER BY %1%2, "
                                      "C020_NIF_PERCEPTOR, C010_COD_REPRESENTADO, C110_NUM_PERCEPCION)")
                                  .arg(c, sentido))
                         .toString();
        return r.join(" | ");
    };
    // The same layout, a newer one (through the converter) and the one
    // before the list's orders had their indexes.
    for (const int diseno : {0, 1, 3}) {
        SCOPED_TRACE(diseno);
        const bool otroDiseno = diseno == 1;
        Entorno e;
        if (diseno == 3) {
            ASSERT_TRUE(Ejecutar(e.bd, testsupport::kVolverAlDiseno3));
        }
        ASSERT_TRUE(Ejecutar(e.bd, "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, "
                                   "NIF_REP, MODALIDAD, BASERET, PORCRET, RETINGR, EJERDEV) VALUES "
                                   "('12345678Z', 2, '00000000T', '0', '11111111H', 2, 1000, 19, 190, 2014),"
                                   "('12345678Z', 3, '11111111H', '1', NULL, 1, NULL, 20, 190, 2015),"
                                   "('12345678Z', 4, '00000000T', '0', NULL, 1, 500.5, NULL, 0, 2015);"));
        const QString antes = ordenes(e.bd);
        // The backup's lines carry names that are not their persons'.
        ASSERT_TRUE(Ejecutar(e.bd, "DROP TRIGGER PERCEPTOR_NOMBRE_CAMBIO; UPDATE PERCEPTOR SET NOMBRE_PERC = 'OTRO';"));
        const QString copia = e.fuera + "/Copia.ZKQ";
        ASSERT_TRUE(e.Salvar(copia));
        if (otroDiseno) {
            for (const QString& bd : {e.plantilla, e.bd})
                ASSERT_TRUE(Ejecutar(bd, "DELETE FROM T_VERSION; INSERT INTO T_VERSION (NUMERO) VALUES (99);"));
        }
        QFile::remove(e.bd);
        QFile::copy(e.plantilla, e.bd);
        ScopedRecordingUi ui;
        Gestor g(e, copia);
        ASSERT_TRUE(g.Restaurar()) << ui->boxTexts().join(" | ").toStdString();
        platform::sql::Database d;
        ASSERT_TRUE(d.open(e.bd, platform::sql::OpenMode::ReadOnly));
        EXPECT_GT(d.scalar("SELECT count(*) FROM PERCEPTOR").toInt(), 0);
        EXPECT_EQ(d.scalar("SELECT count(*) FROM PERCEPTOR R LEFT JOIN PERSONAS P ON P.NIF = R.NIFPERC "
                           "WHERE R.NOMBRE_PERC IS NOT P.NOMBRE")
                      .toInt(),
                  0);
        d.close();
        EXPECT_EQ(objetos(e.bd), objetos(e.plantilla));
        EXPECT_TRUE(objetos(e.bd).contains("PERCEPTOR_NOMBRE_ALTA"));
        EXPECT_TRUE(objetos(e.bd).contains("PERCEPTOR_EJERCICIO"));
        EXPECT_EQ(ordenes(e.bd), antes);
    }
}

// The save and the restore show their wait from the moment the chooser
// answers: the busy pointer, and one turn of the event loop before the
// work, with the windows that were open refusing input, so the chooser's
// place is painted again. The chooser stood on the screen, as if nothing
// ran, until the work ended (5 s and 3.5 s at 100,000 recipients).
TEST(CopiaSeguridad, SalvarYRestaurarMuestranSuEspera)
{
    // A chooser whose answer leaves a call for the next turn of the event
    // loop, which notes what the user sees then.
    struct Observado : Gestor {
        using Gestor::Gestor;
        bool vuelta = false, ocupado = false, puntero = false;
        void anotarLaVuelta()
        {
            QTimer::singleShot(0, qApp, [this] {
                vuelta = true;
                ocupado = platform::BusyWait::active();
                const QCursor* c = QGuiApplication::overrideCursor();
                puntero = c && c->shape() == Qt::WaitCursor;
            });
        }
        bool booElegirFicheroGuardar(QString& p_strRuta) override
        {
            anotarLaVuelta();
            return Gestor::booElegirFicheroGuardar(p_strRuta);
        }
        bool booElegirFicheroRestaurar(QString& p_strRuta) override
        {
            anotarLaVuelta();
            return Gestor::booElegirFicheroRestaurar(p_strRuta);
        }
    };
    Entorno e;
    ScopedRecordingUi ui;
    const QString copia = e.fuera + "/Copia.ZKQ";
    {
        SCOPED_TRACE("save");
        Observado g(e, copia);
        QString ruta;
        bool cancelado = true;
        ASSERT_TRUE(g.booSalvar(ruta, cancelado));
        ASSERT_FALSE(cancelado);
        // Seen before the save returned.
        EXPECT_TRUE(g.vuelta);
        EXPECT_TRUE(g.ocupado);
        EXPECT_TRUE(g.puntero);
    }
    {
        SCOPED_TRACE("restore");
        Observado g(e, copia);
        ASSERT_TRUE(g.Restaurar()) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_TRUE(g.vuelta);
        EXPECT_TRUE(g.ocupado);
        EXPECT_TRUE(g.puntero);
    }
    EXPECT_FALSE(platform::BusyWait::active());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}

TEST(CopiaSeguridad, ContenidoRechazadoTerminaComoCancelado)
{
    struct Informe : backup::iInformeContenido {
        bool respuesta = false;
        int llamadas = 0;
        backup::DatosInforme datos;
        bool bdExpandida = false;
        // The report waits for the user: the pointer is not the busy one.
        bool punteroOcupado = false;
        bool booAceptar(const backup::DatosInforme& p) override
        {
            ++llamadas;
            datos = p;
            bdExpandida = QFileInfo(p.strBDE).isFile();
            const QCursor* puntero = QGuiApplication::overrideCursor();
            punteroOcupado = puntero && puntero->shape() == Qt::WaitCursor;
            return respuesta;
        }
    };
    struct Caso {
        const char* nombre;
        bool quitarResumen;  // the backup's database lacks the summary
        bool consultas;      // summaries asked for
        bool respuesta;
        bool restaurado;
        int llamadas;
        const char* caja;
    };
    const Caso casos[] = {
        {"report accepted", false, true, true, true, 1, nullptr},
        {"report rejected", false, true, false, false, 1, nullptr},
        {"no summaries asked", false, false, false, true, 0, nullptr},
        {"another year", true, true, true, false, 0,
         "No se recuperarán los datos por no ser una copia de seguridad de este ejercicio"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entorno e;
        if (c.quitarResumen) Ejecutar(e.bd, "DELETE FROM CONSULTAS WHERE NOMBRE = 'RESUMEN_DECLARANTES'");
        const QString copia = e.fuera + "/Copia.ZKQ";
        ASSERT_TRUE(e.Salvar(copia));
        Ejecutar(e.bd, "DELETE FROM PERCEPTOR");
        const QByteArray antes = Bytes(e.bd);
        ScopedRecordingUi ui;
        Informe informe;
        informe.respuesta = c.respuesta;
        Gestor g(e, copia);
        if (c.consultas) g.colConsultas = QStringList{"RESUMEN_DECLARANTES", "RESUMEN_PRESENTADOR"};
        g.strBDLectura = "TRV180R15.MDB";
        g.objInforme = &informe;
        EXPECT_TRUE(g.Restaurar());
        EXPECT_EQ(g.cancelado, !c.restaurado);
        EXPECT_EQ(informe.llamadas, c.llamadas);
        if (c.llamadas) {
            EXPECT_EQ(informe.datos.strRutaCs, copia);
            EXPECT_EQ(informe.datos.strBDL, "TRV180R15.MDB");
            EXPECT_EQ(informe.datos.colConsultas, g.colConsultas);
            EXPECT_TRUE(informe.bdExpandida);
            EXPECT_FALSE(informe.punteroOcupado);
        }
        EXPECT_EQ(ui->boxTexts(), c.caja ? QStringList{QString::fromUtf8(c.caja)} : QStringList{});
        if (c.restaurado)
            EXPECT_NE(Bytes(e.bd), antes);
        else
            EXPECT_EQ(Bytes(e.bd), antes);
        EXPECT_FALSE(QFileInfo::exists(e.trabajo + "/_TmpCs"));
    }
}

TEST(CopiaSeguridad, CopiasHostilesSeRechazanSinTocarNada)
{
    Entorno base;
    const QByteArray bd = Bytes(base.bd);
    const QByteArray stream = Comprimir(bd);
    const QString orig = QString::number(bd.size());
    QByteArray azar(4096, '\0');
    for (int i = 0; i < azar.size(); ++i) azar[i] = char((i * 7919 + 13) % 251);
    const QByteArray mayor = Comprimir(bd + QByteArray(100, 'x'));

    const QString ajeno = "que este programa no restaura";
    const QString claveMal = "La clave no coincide con la de esta copia de seguridad (COP_180_2015)";
    const QString danado = "no es una copia de seguridad válida: está incompleto o dañado.";
    struct Caso {
        const char* nombre;
        QByteArray copia;
        QString caja;  // the start of the last box, or a part of it
    };
    const QList<Caso> casos = {
        {"parent sub-path", CopiaAMano(kClave, {{"..", "TRV180W15.MDB", stream, "", orig}}),
         "La copia de seguridad contiene un fichero que este programa no restaura: '../TRV180W15.MDB'."},
        {"dotted sub-path", CopiaAMano(kClave, {{"../../fuera", "TRV180W15.MDB", stream, "", orig}}), ajeno},
        {"absolute name", CopiaAMano(kClave, {{"", "/tmp/ZKQ.MDB", stream, "", orig}}), ajeno},
        {"name with a parent", CopiaAMano(kClave, {{"", "../TRV180W15.MDB", stream, "", orig}}), ajeno},
        {"another name", CopiaAMano(kClave, {{"", "OTRA.MDB", stream, "", orig}}), ajeno},
        {"one good, one other", CopiaAMano(kClave, {{"", "TRV180W15.MDB", stream, "", orig}, {"", "..", stream, "", orig}}),
         ajeno},
        // Restored unseen: a backup of more than one entry shows no report.
        {"the database twice",
         CopiaAMano(kClave, {{"", "TRV180W15.MDB", stream, "", orig}, {"", "trv180w15.mdb", stream, "", orig}}),
         "La copia de seguridad contiene más de una vez el fichero 'TRV180W15.MDB': no es una copia de seguridad de "
         "este programa."},
        {"key of another year", CopiaAMano("COP_180_2014", {{"", "TRV180W15.MDB", stream, "", orig}}), claveMal},
        {"truncated stream", CopiaAMano(kClave, {{"", "TRV180W15.MDB", stream, "", orig}}).chopped(10), danado},
        {"size past the end",
         CopiaAMano(kClave, {{"", "TRV180W15.MDB", stream, QString::number(stream.size() + 50), orig}}), danado},
        {"header length past the end", CopiaAMano(kClave, {{"", "TRV180W15.MDB", stream, "", orig}}, "999999"),
         danado},
        {"size not a number", CopiaAMano(kClave, {{"", "TRV180W15.MDB", stream, "-5", orig}}), danado},
        {"expands past its size", CopiaAMano(kClave, {{"", "TRV180W15.MDB", mayor, "", orig}}),
         "No se ha podido descomprimir el fichero"},
        {"expands short of its size",
         CopiaAMano(kClave, {{"", "TRV180W15.MDB", stream, "", QString::number(bd.size() + 1)}}),
         "No se ha podido descomprimir el fichero"},
        {"random bytes as the database",
         CopiaAMano(kClave, {{"", "TRV180W15.MDB", Comprimir(azar), "", QString::number(azar.size())}}),
         "El fichero 'TRV180W15.MDB' de la copia de seguridad no es una base de datos que este programa pueda leer"},
        {"not a backup", QByteArray("PK\x03\x04 anything at all"), "La entrada sobrepasa el final del archivo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entorno e;
        const QString copia = e.fuera + "/Hostil.ZKQ";
        testsupport::writeBytes(copia, c.copia);
        const QByteArray antes = Bytes(e.bd);
        const QStringList ficheros = e.Ficheros();
        ScopedRecordingUi ui;
        Gestor g(e, copia);
        g.colConsultas = QStringList{"RESUMEN_DECLARANTES"};
        EXPECT_FALSE(g.Restaurar());
        EXPECT_FALSE(g.cancelado);
        ASSERT_FALSE(ui->boxes().isEmpty());
        EXPECT_TRUE(ui->boxTexts().last().contains(c.caja)) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_EQ(Bytes(e.bd), antes);
        EXPECT_FALSE(QFileInfo::exists(e.trabajo + "/_TmpCs"));
        EXPECT_TRUE(g.strFicheroBAK.isEmpty());
        EXPECT_EQ(e.Ficheros(), ficheros);
        EXPECT_TRUE(QDir(e.trabajo).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }
}

// A pipe or a folder at the name of the backup chosen (put in a shared work
// folder, where the choosers open) is refused at once: the restore never
// waits for a writer.
TEST(CopiaSeguridad, CopiaQueNoEsUnFicheroSeRechazaSinEsperar)
{
    for (const bool tuberia : {true, false}) {
        SCOPED_TRACE(tuberia ? "a pipe" : "a folder");
        Entorno e;
        const QString copia = e.trabajo + "/Copia Seguridad 180 2015.ZKQ";
        ASSERT_TRUE(tuberia ? ::mkfifo(QFile::encodeName(copia).constData(), 0600) == 0 : QDir().mkdir(copia));
        const QByteArray antes = Bytes(e.bd);
        ScopedRecordingUi ui;
        Gestor g(e, copia);
        g.colConsultas = QStringList{"RESUMEN_DECLARANTES"};
        EXPECT_FALSE(g.Restaurar());
        EXPECT_EQ(ui->boxTexts(),
                  QStringList{"No se puede leer '" + copia + "': "
                              + (tuberia ? "no es un fichero sino un dispositivo o una tubería." : "es una carpeta.")});
        EXPECT_EQ(Bytes(e.bd), antes);
        EXPECT_TRUE(g.strFicheroBAK.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(e.trabajo + "/_TmpCs"));
    }
}

TEST(CopiaSeguridad, ClaveSinMayusculasYClaveLarga)
{
    struct Caso {
        const char* nombre;
        QString guardada;
        QString esperada;
        bool ok;
    };
    const QList<Caso> casos = {
        {"stored in small letters", "cop_180_2015", kClave, true},
        {"expected key over 40 characters", QString(40, 'K'), QString(41, 'K'), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entorno e;
        const QByteArray bd = Bytes(e.bd);
        const QString copia = e.fuera + "/Copia.ZKQ";
        testsupport::writeBytes(copia, CopiaAMano(c.guardada, {{"", "TRV180W15.MDB", Comprimir(bd), "",
                                                                  QString::number(bd.size())}}));
        ScopedRecordingUi ui;
        Gestor g(e, copia);
        g.strClave = c.esperada;
        EXPECT_EQ(g.Restaurar(), c.ok) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_EQ(ui->boxes().isEmpty(), c.ok);
    }
}

TEST(CopiaSeguridad, MuertoEnLaSustitucionDejaLaAntiguaOLaNueva)
{
    for (const QString momento : {"antes", "despues"}) {
        SCOPED_TRACE(momento.toStdString());
        Entorno e;
        const QString copia = e.fuera + "/Copia.ZKQ";
        ASSERT_TRUE(e.Salvar(copia));
        const QString nueva = Volcado(e.bd);
        Ejecutar(e.bd, "DELETE FROM PERCEPTOR; DELETE FROM DECLARACION_115;");
        const QString antigua = Volcado(e.bd);
        QProcess p;
        p.start(ZKQ_RESTAURAR_PROBE, {e.trabajo, copia, e.plantilla, momento});
        ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
        // The probe kills itself when the new database takes the old one's
        // place, just before or just after the rename.
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAllStandardError().toStdString();
        EXPECT_EQ(backup::strComprobarBaseDatos(e.bd), QString());
        EXPECT_EQ(Volcado(e.bd), momento == "antes" ? antigua : nueva);

        // The killed run's scratch copies are in its scratch folder only,
        // and go when the next restore begins; nothing else of the folder,
        // and no link, is touched.
        const QStringList patron{"ZKQ*.TMP"};
        EXPECT_TRUE(QDir(e.trabajo).entryList(patron, QDir::Files).isEmpty());
        if (momento == "antes") {
            EXPECT_FALSE(QDir(e.trabajo + "/_TmpCs").isEmpty());
        }
        const QString victima = e.fuera + "/victima.txt";
        testsupport::writeBytes(victima, "intacta");
        ASSERT_TRUE(QFile::link(victima, e.trabajo + "/ZKQ1.TMP"));
        ASSERT_TRUE(QFile::link(e.fuera + "/no-existe", e.trabajo + "/ZKQ2.TMP"));
        ASSERT_TRUE(QDir().mkpath(e.trabajo + "/ZKQ3.TMP"));
        testsupport::writeBytes(e.trabajo + "/ZKQNOTAS.TXT", "del usuario");
        testsupport::writeBytes(e.trabajo + "/ZKQ5.TMP", "del usuario");
        testsupport::writeBytes(e.trabajo + "/zkq4.tmp", "del usuario");
        // A writer's unfinished file: the killed run's goes, one a writer
        // still holds stays.
        const QString deMuerto = e.trabajo + "/.zkq-00000000000000d1.tmp";
        testsupport::writeBytes(deMuerto, "a medias");
        platform::ReplacingFile escritor(e.trabajo + "/ESCRITO.TXT");
        const QString deVivo = escritor.openForPath();
        ASSERT_FALSE(deVivo.isEmpty());
        ScopedRecordingUi ui;
        Gestor g(e, copia);
        ASSERT_TRUE(g.Restaurar()) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_EQ(QDir(e.trabajo).entryList(patron, QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive),
                  QStringList({"ZKQ1.TMP", "ZKQ2.TMP", "ZKQ3.TMP", "ZKQ5.TMP"}));
        EXPECT_FALSE(QFileInfo::exists(e.trabajo + "/_TmpCs"));
        EXPECT_EQ(Bytes(e.trabajo + "/ZKQ5.TMP"), "del usuario");
        EXPECT_EQ(Bytes(victima), "intacta");
        EXPECT_FALSE(QFileInfo::exists(e.fuera + "/no-existe"));
        EXPECT_EQ(Bytes(e.trabajo + "/ZKQNOTAS.TXT"), "del usuario");
        EXPECT_EQ(Bytes(e.trabajo + "/zkq4.tmp"), "del usuario");
        EXPECT_FALSE(QFileInfo::exists(deMuerto));
        EXPECT_TRUE(QFileInfo::exists(deVivo));
        escritor.cancel();
    }
}

// A run killed half-way leaves its scratch files only in the work folder's
// "_TmpCs" (none in the temporary folder, none beside the backup chosen but
// the writer's unfinished file), and the next run removes them; a file of
// the user's that looks like one is never touched.
TEST(CopiaSeguridad, MuertoAMitadNoDejaNadaTrasLaSiguiente)
{
    struct Caso {
        const char* operacion;
        const char* parada;
    };
    const Caso casos[] = {
        {"restaurar", "copia_numerada"},
        {"restaurar", "copia_reconstruyendo"},
        {"salvar", "copia_colocando"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parada);
        Entorno e;
        const bool salvar = QString(c.operacion) == "salvar";
        const QString copia = e.fuera + "/Copia.ZKQ";
        ASSERT_TRUE(e.Salvar(copia));
        const QString destino = salvar ? e.fuera + "/Nueva.ZKQ" : copia;
        const QString temporal = e.raiz.file("tmp");
        QDir().mkpath(temporal);
        for (const QString& carpeta : {e.trabajo, e.fuera}) testsupport::writeBytes(carpeta + "/ZKQ1234.TMP", "del usuario");

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZKQ_PRUEBA_PARADA", c.parada);
        env.insert("TMPDIR", temporal);
        p.setProcessEnvironment(env);
        p.start(ZKQ_RESTAURAR_PROBE, {e.trabajo, destino, e.plantilla, c.operacion});
        ASSERT_TRUE(p.waitForStarted(testsupport::kPlazoMs));
        ASSERT_TRUE(testsupport::esperarParada(p.processId())) << "the run ended before it could be killed";
        p.kill();
        ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
        EXPECT_TRUE(QDir(temporal).isEmpty());
        EXPECT_FALSE(QDir(e.trabajo + "/_TmpCs").isEmpty());

        ScopedRecordingUi ui;
        Gestor g(e, destino);
        QString ruta;
        ASSERT_TRUE(salvar ? g.booSalvar(ruta, g.cancelado) : g.Restaurar())
            << ui->boxTexts().join(" | ").toStdString();
        const auto ficheros = [](const QString& carpeta) {
            return QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                           QDir::Name);
        };
        EXPECT_EQ(ficheros(e.trabajo), salvar ? QStringList({"TRV180W15.MDB", "ZKQ1234.TMP"})
                                              : QStringList({"TRV180W15.MDB", "ZKQ1234.TMP", "_bak"}));
        // Only whole numbered copies: the killed run's, if it got that far,
        // and the next run's.
        const QStringList copias = ficheros(e.trabajo + "/_bak");
        EXPECT_EQ(copias.filter(QRegularExpression("^TRV180W15[12]\\.BAK$")), copias);
        EXPECT_EQ(ficheros(e.fuera), salvar ? QStringList({"Copia.ZKQ", "Nueva.ZKQ", "ZKQ1234.TMP"})
                                            : QStringList({"Copia.ZKQ", "ZKQ1234.TMP"}));
        EXPECT_EQ(Bytes(e.trabajo + "/ZKQ1234.TMP"), "del usuario");
        EXPECT_EQ(Bytes(e.fuera + "/ZKQ1234.TMP"), "del usuario");
    }
}

// Another user renames a run's scratch folder, or puts a link at its name,
// while the run works there: nothing reaches what the name now leads to,
// the user's data stay as they were, and the one box says what happened,
// never that the backup is damaged or not of this year, nor a scratch path.
TEST(CopiaSeguridad, CarpetaProvisionalCambiadaPorOtroUsuario)
{
    struct Caso {
        const char* operacion;
        const char* parada;
        bool enlace;
    };
    const Caso casos[] = {
        {"salvar", "copia_colocando", false},
        {"salvar", "copia_colocando", true},
        {"restaurar", "copia_desempaquetando", false},
        {"restaurar", "copia_desempaquetando", true},
        {"restaurar", "copia_numerada", false},
        {"restaurar", "copia_reconstruyendo", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.operacion, c.parada, c.enlace ? "link" : "rename").toStdString());
        Entorno e;
        const bool salvar = QString(c.operacion) == "salvar";
        const QString copia = e.fuera + "/Copia.ZKQ";
        ASSERT_TRUE(e.Salvar(copia));
        Ejecutar(e.bd, "DELETE FROM PERCEPTOR;");
        const QString antes = Volcado(e.bd);
        const QString destino = salvar ? e.fuera + "/Nueva.ZKQ" : copia;
        const QString senuelo = e.raiz.file("ajena");
        ASSERT_TRUE(QDir().mkpath(senuelo));

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZKQ_PRUEBA_PARADA", c.parada);
        p.setProcessEnvironment(env);
        p.start(ZKQ_RESTAURAR_PROBE, {e.trabajo, destino, e.plantilla, c.operacion});
        ASSERT_TRUE(p.waitForStarted(testsupport::kPlazoMs));
        ASSERT_TRUE(testsupport::esperarParada(p.processId())) << "the run ended before it could be held";
        const QString tmp = e.trabajo + "/_TmpCs";
        const QStringList carpetas = QDir(tmp).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(carpetas.size(), 1);
        const QString suya = tmp + "/" + carpetas.first();
        ASSERT_TRUE(QFile::rename(suya, tmp + "/Otra"));
        if (c.enlace) {
            ASSERT_TRUE(QFile::link(senuelo, suya));
        }
        ::kill(pid_t(p.processId()), SIGCONT);
        ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
        EXPECT_EQ(p.exitCode(), 1);
        const QString aviso = salvar ? "Otro usuario o programa ha cambiado la carpeta provisional '" + tmp
                                           + "' mientras se hacía la copia de seguridad: no se ha guardado la copia. "
                                             "Vuelva a intentarlo."
                                     : "Otro usuario o programa ha cambiado la carpeta provisional '" + tmp
                                           + "' mientras se restauraba la copia de seguridad: no se ha restaurado "
                                             "nada y los datos del programa siguen como estaban. Vuelva a intentarlo.";
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed().toStdString(), aviso.toStdString());
        EXPECT_EQ(Volcado(e.bd), antes);
        EXPECT_FALSE(QFileInfo::exists(e.fuera + "/Nueva.ZKQ"));
        EXPECT_TRUE(QDir(senuelo).isEmpty());
    }
}

// Whoever restores, the user database keeps the permissions and group that
// let its users reach it; the copies of its data (the numbered copy, a
// saved backup) grant no more than it does, whatever the umask.
TEST(CopiaSeguridad, PermisosDeLaBaseYDeSusCopias)
{
    struct Caso {
        mode_t base, mascara, copias;
    };
    const Caso casos[] = {
        {0660, 022, 0640},  // kept for a group, restored under the usual umask
        {0660, 002, 0660},
        {0600, 002, 0600},  // private: so are its copies
        {0664, 077, 0600},
    };
    // As root the database is given a group of its own, which the copies
    // must keep; otherwise the user's own.
    const gid_t grupo = ::geteuid() == 0 ? gid_t(65534) : ::getegid();
    const auto modo = [](const QString& f) {
        struct stat st {};
        ::stat(QFile::encodeName(f).constData(), &st);
        return std::pair<mode_t, gid_t>(st.st_mode & 0777, st.st_gid);
    };
    const mode_t anterior = ::umask(022);
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 umask %2").arg(c.base, 0, 8).arg(c.mascara, 0, 8).toStdString());
        Entorno e;
        ASSERT_EQ(::chown(QFile::encodeName(e.bd).constData(), uid_t(-1), grupo), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(e.bd).constData(), c.base), 0);
        ::umask(c.mascara);
        const QString copia = e.fuera + "/Copia.ZKQ";
        ASSERT_TRUE(e.Salvar(copia));
        ScopedRecordingUi ui;
        Gestor g(e, copia);
        ASSERT_TRUE(g.Restaurar()) << ui->boxTexts().join(" | ").toStdString();
        EXPECT_EQ(modo(e.bd), std::make_pair(c.base, grupo));
        EXPECT_EQ(modo(copia), std::make_pair(c.copias, grupo));
        EXPECT_EQ(modo(g.strFicheroBAK), std::make_pair(c.copias, grupo));
        ::umask(022);
    }
    ::umask(anterior);
}

TEST(CopiaSeguridad, ObjetosDeLaCopiaSeQuedanFuera)
{
    struct Caso {
        const char* nombre;
        const char* cambios;  // made to the database the backup holds
        const char* caja;     // a part of the refusal, or none: restored
    };
    const Caso casos[] = {
        {"a trigger of its own",
         "CREATE TRIGGER VACIA AFTER INSERT ON PERSONAS BEGIN DELETE FROM DECLARANTE; END;", nullptr},
        {"a summary view replaced",
         "DROP VIEW RESUMEN_DECLARANTES; CREATE VIEW RESUMEN_DECLARANTES AS SELECT 'X' AS NIF, 'OTRO' AS NOMBRE;",
         nullptr},
        {"a list view with other SQL", "DROP VIEW LST01; CREATE VIEW LST01 AS SELECT * FROM PERSONAS;", nullptr},
        {"a view of its own", "CREATE VIEW OTRA AS SELECT * FROM PERSONAS;", nullptr},
        {"an index of its own", "CREATE INDEX PERSONAS_NOMBRE ON PERSONAS (NOMBRE);", nullptr},
        {"a stored query changed", "UPDATE CONSULTAS SET SQL = 'SELECT 1' WHERE NOMBRE = 'LST01';", nullptr},
        // The version is read from the table only: read through the view,
        // the restore never ended. Its rows are not data; the program's stay.
        {"the version table replaced by a view without end",
         "DROP TABLE T_VERSION; CREATE VIEW T_VERSION AS WITH RECURSIVE R(NUMERO) AS "
         "(SELECT 1 UNION ALL SELECT NUMERO + 1 FROM R) SELECT NUMERO FROM R;",
         nullptr},
        {"a table of its own", "CREATE TABLE OTRA (A);", "sobra la tabla OTRA"},
        {"a view replaced by a table", "DROP VIEW LST02; CREATE TABLE LST02 (A);", "sobra la tabla LST02"},
        // Checked once all rows are in, whatever order the tables are
        // copied in: the person is copied after the recipient lines.
        {"a recipient whose person is missing",
         "PRAGMA foreign_keys = OFF; INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC) "
         "VALUES ('12345678Z', 2, '99999999R');",
         "hay filas de la tabla PERCEPTOR que remiten a filas de la tabla PERSONAS que no están"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entorno e;
        const QString limpia = Volcado(e.bd);
        const QString sana = e.fuera + "/sana.MDB";
        QFile::copy(e.bd, sana);
        ASSERT_TRUE(Ejecutar(e.bd, c.cambios));
        const QString copia = e.fuera + "/Copia.ZKQ";
        ASSERT_TRUE(e.Salvar(copia));
        // The program's database as it stands: made from the template,
        // one recipient fewer than the backup.
        QFile::remove(e.bd);
        QFile::copy(sana, e.bd);
        ASSERT_TRUE(Ejecutar(e.bd, "DELETE FROM PERCEPTOR;"));
        const QByteArray antes = Bytes(e.bd);
        ScopedRecordingUi ui;
        Gestor g(e, copia);
        EXPECT_EQ(g.Restaurar(), !c.caja) << ui->boxTexts().join(" | ").toStdString();
        if (c.caja) {
            ASSERT_FALSE(ui->boxes().isEmpty());
            EXPECT_TRUE(ui->boxTexts().last().contains(c.caja)) << ui->boxTexts().join(" | ").toStdString();
            EXPECT_EQ(Bytes(e.bd), antes);
            continue;
        }
        EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
        // The template's objects and queries, the backup's rows.
        EXPECT_EQ(backup::strCompararObjetos(e.plantilla, e.bd), QString());
        EXPECT_EQ(Volcado(e.bd), limpia);
        ASSERT_TRUE(Ejecutar(e.bd, "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('22222222J', 'NUEVA');"));
        platform::sql::Database d;
        ASSERT_TRUE(d.open(e.bd, platform::sql::OpenMode::ReadOnly));
        EXPECT_EQ(d.scalar("SELECT count(*) FROM DECLARANTE").toInt(), 2);
        EXPECT_EQ(d.scalar("SELECT count(*) FROM PERCEPTOR").toInt(), 1);
        EXPECT_FALSE(d.scalar("SELECT group_concat(NOMBRE) FROM RESUMEN_DECLARANTES").toString().contains("OTRO"));
    }
}

// A refused backup is told in the user's language: the backup chosen, why,
// and that the data are as they were; never in the engine's words, never
// naming the scratch files.
TEST(CopiaSeguridad, RechazoDichoEnElIdiomaDelUsuario)
{
    const char* huerfano = "PRAGMA foreign_keys = OFF; INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC) "
                           "VALUES ('12345678Z', 2, '99999999R');";
    // The backup's own PERSONAS, the same columns without their key.
    const char* repetido = "PRAGMA foreign_keys = OFF; PRAGMA legacy_alter_table = ON;"
                           "CREATE TABLE OTRA AS SELECT * FROM PERSONAS; DROP TABLE PERSONAS;"
                           "ALTER TABLE OTRA RENAME TO PERSONAS;"
                           "INSERT INTO PERSONAS SELECT * FROM PERSONAS WHERE NIF = '12345678Z';";
    const char* cas = "No se ha restaurado la copia de seguridad '%1': %2. Los datos del programa siguen como estaban.";
    const char* eus = "Ez da '%1' segurtasun-kopia berreskuratu: %2. Programaren datuak lehen bezala daude.";
    struct Caso {
        const char* nombre;
        const char* cambios;  // made to the database the backup holds; none: one of another text encoding
        bool otroDiseno;      // the program's layout is newer: the restore goes through the converter
        const char* idioma;
        const char* caja;
        const char* motivo;
        const char* programa = nullptr;  // made to the program's own database
    };
    const Caso casos[] = {
        {"missing person", huerfano, false, "C", cas,
         "hay filas de la tabla PERCEPTOR que remiten a filas de la tabla PERSONAS que no están"},
        {"missing person, in Basque", huerfano, false, "E", eus,
         "PERCEPTOR taulako errenkada batzuek PERSONAS taulan ez dauden errenkadak aipatzen dituzte"},
        {"repeated tax number", repetido, false, "C", cas,
         "la tabla PERSONAS repite un valor de NIF, que no puede repetirse"},
        {"another text encoding", nullptr, false, "C", cas, "sus textos están guardados con otra codificación"},
        {"older layout, a table missing", "DROP TABLE PRESENTADOR", true, "C", cas, "falta la tabla PRESENTADOR"},
        {"older layout, a table missing, in Basque", "DROP TABLE PRESENTADOR", true, "E", eus,
         "PRESENTADOR taula falta da"},
        {"older layout, repeated tax number", repetido, true, "C", cas,
         "la tabla PERSONAS repite un valor de NIF, que no puede repetirse"},
        {"older layout, missing person", huerfano, true, "C", cas,
         "hay filas de la tabla PERCEPTOR que remiten a filas de la tabla PERSONAS que no están"},
        {"older layout, a column the program lacks", "ALTER TABLE PERSONAS ADD COLUMN APODO TEXT", true, "C", cas,
         "la tabla PERSONAS tiene la columna APODO, que la base de datos del programa no tiene"},
        // A sound backup, and the program's database holds a table the
        // converter does not know, or lacks one it does.
        {"older layout, the program's own table", "", true, "C", cas, "no se encuentra la tabla 'OTRA'",
         "CREATE TABLE OTRA (A);"},
        {"older layout, the program's own table, in Basque", "", true, "E", eus, "ez da 'OTRA' taula aurkitzen",
         "CREATE TABLE OTRA (A);"},
        {"older layout, a table the program lacks", "", true, "C", cas,
         "el número de tablas de la BD %n es diferente al de tablas consignadas %m", "DROP TABLE PRESENTADOR;"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Entorno e;
        const QString sana = e.fuera + "/sana.MDB";
        QFile::copy(e.bd, sana);
        if (c.cambios) {
            ASSERT_TRUE(Ejecutar(e.bd, c.cambios));
        } else {
            // The template's layout and version, its texts kept in UTF-16.
            QFile::remove(e.bd);
            testsupport::writeBytes(e.bd, QByteArray());  // the engine takes an empty file for a new database
            platform::sql::Database p, d;
            ASSERT_TRUE(p.open(e.plantilla, platform::sql::OpenMode::ReadOnly));
            ASSERT_TRUE(d.open(e.bd));
            ASSERT_TRUE(d.exec("PRAGMA encoding = 'UTF-16le'"));
            auto st = p.prepare("SELECT sql FROM sqlite_schema WHERE sql IS NOT NULL ORDER BY rowid");
            while (st.next()) ASSERT_TRUE(d.exec(st.value(0).toString())) << st.value(0).toString().toStdString();
            ASSERT_TRUE(d.exec("INSERT INTO T_VERSION (NUMERO) VALUES (?)", {p.scalar("SELECT max(NUMERO) FROM T_VERSION")}));
        }
        const QString copia = e.fuera + "/Copia.ZKQ";
        ASSERT_TRUE(e.Salvar(copia));
        QFile::remove(e.bd);
        QFile::copy(sana, e.bd);
        // The program's layout: a version above any the template ships.
        if (c.otroDiseno) {
            for (const QString& bd : {e.plantilla, e.bd})
                ASSERT_TRUE(Ejecutar(bd, "DELETE FROM T_VERSION; INSERT INTO T_VERSION (NUMERO) VALUES (99);"));
        }
        QString motivo = QString::fromUtf8(c.motivo);
        if (c.programa) {
            ASSERT_TRUE(Ejecutar(e.bd, c.programa));
            platform::sql::Database d;
            ASSERT_TRUE(d.open(e.plantilla, platform::sql::OpenMode::ReadOnly));
            const qsizetype registradas = d.tables().size() - 1;  // the stored queries are not registered
            motivo.replace("%n", QString::number(registradas - 1)).replace("%m", QString::number(registradas));
        }
        const QByteArray antes = Bytes(e.bd);
        ScopedRecordingUi ui;
        Gestor g(e, copia);
        g.strIdioma = c.idioma;
        EXPECT_FALSE(g.Restaurar());
        EXPECT_EQ(ui->boxTexts(), QStringList{QString::fromUtf8(c.caja).arg(copia, motivo)});
        EXPECT_EQ(Bytes(e.bd), antes);
        // Nothing was replaced, so nothing is kept: a refused restore
        // leaves no copy in "_bak".
        EXPECT_TRUE(g.strFicheroBAK.isEmpty());
        EXPECT_EQ(QDir(e.trabajo + "/_bak").entryList(QDir::Files), QStringList());
    }
}

TEST(CopiaSeguridad, ComparaLosObjetosDelEsquema)
{
    Entorno e;
    struct Caso {
        const char* cambios;
        const char* motivo;
    };
    const Caso casos[] = {
        {"", ""},
        {"CREATE TRIGGER T AFTER INSERT ON PERSONAS BEGIN SELECT 1; END;", "sobra el disparador T"},
        {"DROP VIEW LST01; CREATE VIEW LST01 AS SELECT 1;", "es otra la definición de la vista LST01"},
        {"DROP INDEX PERCEPTOR_PERSONA; CREATE INDEX PERCEPTOR_PERSONA ON PERCEPTOR (NIFPERC);",
         "es otra la definición del índice PERCEPTOR_PERSONA"},
        {"DROP VIEW LST05;", "falta la vista LST05"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cambios);
        QFile::remove(e.bd);
        QFile::copy(e.plantilla, e.bd);
        ASSERT_TRUE(Ejecutar(e.bd, c.cambios));
        EXPECT_EQ(backup::strCompararObjetos(e.plantilla, e.bd), QString::fromUtf8(c.motivo));
    }
}

namespace {

// A copy killed while the engine writes a large change into the database
// itself (another member's, in a shared work folder): the file holds pages
// of the change, its journal what they were.
void matarEscribiendo(const QString& bd)
{
    testsupport::CambioAMedias muerto(bd, "UPDATE PERSONAS SET NOMBRE = 'A MEDIAS ' || NIF");
    ASSERT_TRUE(muerto.booParado());
    muerto.matar();
    ASSERT_TRUE(platform::sql::unfinishedChangeBeside(bd));
}

} // namespace

// What a copy killed half-way through a change left in the user database
// reaches no copy of it: a save, and the copy a restore keeps of what it
// replaces, hold the database as it was last kept, and the restored
// database is the backup's.
TEST(CopiaSeguridad, CambioInterrumpidoNoLlegaALasCopias)
{
    Entorno e;
    // Persons enough to fill many pages, each of which the killed change
    // rewrites.
    QString personas = "INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ";
    for (int i = 0; i < 2000; ++i) personas += QString("%1('X%2', '%3')").arg(i ? "," : "").arg(i).arg(QString(60, 'Z'));
    Ejecutar(e.bd, personas + ";");
    const QString antes = Volcado(e.bd);
    matarEscribiendo(e.bd);
    if (HasFatalFailure()) return;
    const QString copia = e.fuera + "/Copia.ZKQ";
    ScopedRecordingUi ui;
    ASSERT_TRUE(e.Salvar(copia)) << ui->boxTexts().join(" | ").toStdString();
    Ejecutar(e.bd, "UPDATE PERSONAS SET NOMBRE = 'CAMBIADO' WHERE NIF = '12345678Z';");
    const QString cambiada = Volcado(e.bd);

    matarEscribiendo(e.bd);
    if (HasFatalFailure()) return;
    Gestor g(e, copia);
    ASSERT_TRUE(g.Restaurar()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(Volcado(e.bd), antes);
    EXPECT_EQ(Volcado(g.strFicheroBAK), cambiada);
    EXPECT_FALSE(platform::sql::unfinishedChangeBeside(e.bd));
}

namespace {

// A thousand persons another program adds in one change.
const QString kMilPersonas = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                             "INSERT INTO PERSONAS (NIF, NOMBRE) SELECT 'W' || i, 'ZELVORA ' || i FROM n";

struct CasoWal {
    const char* nombre;
    testsupport::EscritorWal::Programa programa;
    bool matar;  // killed after its commit; else its session stays open
};
const CasoWal kCasosWal[] = {
    {"sqlite3 tool, killed", testsupport::EscritorWal::Programa::Herramienta, true},
    {"sqlite3 tool, session open", testsupport::EscritorWal::Programa::Herramienta, false},
    {"python, killed", testsupport::EscritorWal::Programa::Python, true},
    {"python, session open", testsupport::EscritorWal::Programa::Python, false},
};

QString Personas(const QString& bd)
{
    return testsupport::strConsultaPython(bd, "SELECT count(*) FROM PERSONAS") + " "
           + testsupport::strConsultaPython(bd, "PRAGMA integrity_check");
}

} // namespace

// Another program keeps the user database in WAL mode (the sqlite3 tool or
// python, after one "PRAGMA journal_mode=WAL"), with a thousand persons it
// committed still in the -wal alone, its session open or killed after its
// commit. The save holds every committed row. The restore folds a killed
// session's -wal into the file first: the numbered copy in "_bak" holds
// every row, and no -wal or -shm is left beside the new file, which opens
// sound. While the session is open the restore changes nothing and says
// whose change it is.
TEST(CopiaSeguridad, FilasQueOtroProgramaTieneEnElWal)
{
    // The session open is named by the lock it holds, as using the
    // database (it neither reads nor changes it now).
    const QString restaurar = QString::fromUtf8(
        "No se ha restaurado la copia de seguridad: en este momento está usando la base de datos '%1' otro programa "
        "suyo ('%2'). Los datos del programa siguen como estaban. Vuelva a intentarlo cuando termine.");
    for (const CasoWal& c : kCasosWal) {
        SCOPED_TRACE(c.nombre);
        Entorno e;
        const QString antes = e.fuera + "/Antes.ZKQ";
        ASSERT_TRUE(e.Salvar(antes));
        testsupport::EscritorWal otro(e.bd, kMilPersonas, c.programa);
        ASSERT_EQ(otro.strFallo(), "");
        if (c.matar) otro.matar();

        {
            ScopedRecordingUi ui;
            const QString nueva = e.fuera + "/Nueva.ZKQ";
            EXPECT_TRUE(e.Salvar(nueva));
            EXPECT_EQ(ui->boxTexts(), QStringList());
            testsupport::TempDir x;
            EXPECT_EQ(Personas(ExtraerPrimero(nueva, kClave, x.path())), "1003 ok");
        }

        const QByteArray bd = Bytes(e.bd);
        const QByteArray wal = Bytes(e.bd + "-wal");
        ScopedRecordingUi ui;
        Gestor g(e, antes);
        if (c.matar) {
            EXPECT_TRUE(g.Restaurar());
            EXPECT_EQ(ui->boxTexts(), QStringList());
            EXPECT_FALSE(QFileInfo::exists(e.bd + "-wal"));
            EXPECT_FALSE(QFileInfo::exists(e.bd + "-shm"));
            EXPECT_EQ(Personas(e.bd), "3 ok");
            EXPECT_EQ(Personas(e.trabajo + "/_bak/TRV180W151.BAK"), "1003 ok");
        } else {
            EXPECT_FALSE(g.Restaurar());
            EXPECT_EQ(ui->boxTexts(),
                      QStringList{restaurar.arg(e.bd, c.programa == testsupport::EscritorWal::Programa::Python
                                                          ? "python3"
                                                          : "sqlite3")});
            EXPECT_TRUE(Bytes(e.bd) == bd);
            EXPECT_TRUE(Bytes(e.bd + "-wal") == wal);
            EXPECT_EQ(QDir(e.trabajo + "/_bak").entryList(QDir::Files), QStringList());
            otro.matar();
            EXPECT_EQ(Personas(e.bd), "1003 ok");
        }
    }
}
