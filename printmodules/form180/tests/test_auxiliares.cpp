// The shared procedures of the start module (findings, the tax-number
// caption, appending to files), the object helpers and the description
// lists, inside the test process on the fixture's definition database.

#include "EntornoModulo.h"

#include "form180/FuncionesEspecialesObjetos.h"
#include "form180/CopiaUnidad.h"
#include "form180/Principal.h"
#include "form180/clsLstDescrip.h"
#include "form180/clsPresentacion.h"

#include "common/Currency.h"
#include "objects/FormasValor.h"
#include "objects/clsgestorObjetos.h"
#include "platform/FileWriting.h"
#include "platform/QtUi.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"

#include <QDir>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

using pruebas180::EntornoModulo;
namespace feo = kwp180::FuncionesEspecialesObjetos;

// Writes three findings through AnotarFicheroErrores in a Basque run and reads them back from the
// closed error file, then checks the tax-number caption. The presentation is given just the three
// managers these calls work with, all loaded from the same database.
TEST(AuxiliaresModulo, AnotarFicheroErroresYMensajeNif)
{
    EntornoModulo e;
    // Replaces the fixture's default IDIOMA C, so both the message texts and the "not found"
    // sentence below must come out in Basque.
    e.escribirParametros({{"IDIOMA", "E"}});
    platform::sql::Database db;
    ASSERT_TRUE(db.open(e.rutaBase(), platform::sql::OpenMode::ReadOnly));
    printservices::clsGestorParametros parametros;
    printservices::clsGestorMensajes mensajes;
    printservices::ClsGestorErrores errores;
    bool aceptado = true;
    ASSERT_TRUE(parametros.booCargarConfiguracion(db, "MI_PARAMETROS"));
    // The Basque run's parameters set the language: the tests after this
    // one run in Spanish again.
    const auto castellano = qScopeGuard([] { platform::installQtTranslation(QStringLiteral("C")); });
    ASSERT_TRUE(parametros.booCargar_FicParametros(e.ficheroParametros(), aceptado, false));
    ASSERT_TRUE(mensajes.booCargarMensajes(db, "MI_MENSAJES"));
    errores.strFicheroErrores(e.ficheroErrores());
    ASSERT_TRUE(errores.booInicializar(db, "MI_FORMATO_LOG"));
    ASSERT_TRUE(errores.booAbrirFicErrores());

    kwp180::clsPresentacion p;
    p.objGestorParametros = &parametros;
    p.objGestorMensajes = &mensajes;
    p.objGestorErrores = &errores;
    // The count starts at zero records, so the first finding is expected to carry record number 7.
    p.lngIncrNumRegDeclaracion(7);
    platform::ScopedRecordingUi ui;
    // An extra text of blanks alone counts as none: the description must be the bare message, with
    // no colon after it.
    EXPECT_TRUE(kwp180::Principal::AnotarFicheroErrores(p, "GRV", "807", "REF1", "   "));
    EXPECT_TRUE(kwp180::Principal::AnotarFicheroErrores(p, "GRV", "807", "", " a  b "));
    // A code with no message still leaves its finding.
    EXPECT_TRUE(kwp180::Principal::AnotarFicheroErrores(p, "GRV", "777", "", ""));
    // The file is closed before e.errores() reads it, so that the three findings are complete on
    // disk.
    ASSERT_TRUE(errores.booCerrarFicErrores());

    // The expected wording is taken from the same message table, so a change of the text there
    // does not break the test.
    const QString texto807 = mensajes.strMensaje("807", "GRV", "E");
    // Without this check a missing message would make the comparison with r[0] hold between two
    // empty texts.
    ASSERT_FALSE(texto807.isEmpty());
    const auto r = e.errores();
    // The entries are indexed below, so a wrong count must end the test here.
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].numero, 7);
    EXPECT_EQ(r[0].referencia, QStringLiteral("REF1"));
    EXPECT_EQ(r[0].descripcion, texto807);
    EXPECT_EQ(r[1].descripcion, texto807 + QStringLiteral(":  a  b"));  // the extra text keeps its blanks (the end is the field's)
    EXPECT_EQ(r[2].codigo, QStringLiteral("777"));
    EXPECT_EQ(r[2].descripcion, QStringLiteral("Ez da mezua aurkitu. Mota: 'GRV', kodea: '777'"));

    // A number of blanks gives no caption at all, while a real one is put after the Basque caption
    // exactly as passed, its trailing blank included.
    EXPECT_EQ(kwp180::Principal::strMensajeNif("  ", mensajes, parametros), QString());
    EXPECT_EQ(kwp180::Principal::strMensajeNif("12345678Z ", mensajes, parametros), QStringLiteral("IFZ = 12345678Z "));
}

// A large declarant's file goes onto the unit a block at a time: every
// byte as it was (the undefined ones of the code page and NUL too), across
// block boundaries, its last line break given back once.
TEST(AuxiliaresModulo, FicheroDeVariosBloquesIntactoEnLaUnidad)
{
    testsupport::TempDir dir;
    platform::ScopedRecordingUi ui;
    QByteArray fuente;
    // Since 131 is odd, each run of 256 steps yields all 256 byte values once, and i / 256 shifts
    // the next run by one: step 0 gives 0, step 1 gives 131, step 256 gives 1. The 777 extra bytes
    // make the length odd, so the data cannot end on an even block boundary.
    for (int i = 0; fuente.size() < 2 * 1024 * 1024 + 777; ++i) fuente += char((i * 131 + i / 256) & 0xFF);
    fuente += "\r\n";
    const QString origen = dir.file("declaracion.txt");
    const QString disco = dir.file("disco.txt");
    ASSERT_TRUE(testsupport::writeBytes(origen, fuente));
    // The file does not exist yet: appending the first record creates it and adds the record's
    // line break.
    ASSERT_TRUE(kwp180::Principal::booAgregarRegistroFichero(disco, "0PRESENTADOR"));
    ASSERT_TRUE(kwp180::Principal::booAgregarContenidoFichero(origen, disco));
    // The source already ends in CR LF, so the expected file has that one break at its end and not
    // a second.
    const QByteArray esperado = QByteArray("0PRESENTADOR\r\n") + fuente;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both arrays of two megabytes on a
    // failure.
    EXPECT_TRUE(testsupport::readBytes(disco) == esperado);

    const QString unidad = dir.file("unidad");
    ASSERT_TRUE(QDir().mkpath(unidad));
    kwp180::clsCopiaUnidad copia;
    copia.strFicheroDatos = disco;
    copia.strCodigoNombre = QStringLiteral("RTTRV2015");
    bool marca = false;
    ASSERT_TRUE(copia.booCopiar(unidad, nullptr, marca));
    EXPECT_TRUE(testsupport::readBytes(copia.strFicheroUnidad()) == esperado);
    // The unit must hold the finished copy alone, named from strCodigoNombre plus ".TXT", with no
    // working file left beside it.
    EXPECT_EQ(QDir(unidad).entryList(QDir::Files), QStringList{QStringLiteral("RTTRV2015.TXT")});
    EXPECT_TRUE(ui->boxes().isEmpty());
}

// Follows one target file through the append procedures, first with a call that opens the file by
// name each time and then with a file kept open between calls. After each refusal the bytes are
// compared again, because a refused append must leave the target as it was. The box counts add up
// over the whole test, as the recorder is not cleared.
TEST(AuxiliaresModulo, AgregarAFicheros)
{
    testsupport::TempDir dir;
    platform::ScopedRecordingUi ui;
    const QString origen = dir.file("origen.txt");
    const QString destino = dir.file("destino.txt");
    ASSERT_TRUE(testsupport::writeBytes(origen, "uno\r\ndos\r\n"));
    // The target is created by this first append, and the record gets the CR LF that separates it
    // from the content added next.
    EXPECT_TRUE(kwp180::Principal::booAgregarRegistroFichero(destino, "cero"));
    EXPECT_TRUE(kwp180::Principal::booAgregarContenidoFichero(origen, destino));
    EXPECT_EQ(testsupport::readBytes(destino), QByteArray("cero\r\nuno\r\ndos\r\n"));
    EXPECT_TRUE(ui->boxes().isEmpty());

    // One byte with no closing line break: this content is refused with a box, where the two
    // complete lines before were accepted.
    ASSERT_TRUE(testsupport::writeBytes(origen, "x"));
    EXPECT_FALSE(kwp180::Principal::booAgregarContenidoFichero(origen, destino));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Agregar Fichero"));
    // Text the file's code page cannot hold is refused, never written as "?".
    EXPECT_FALSE(kwp180::Principal::booAgregarRegistroFichero(destino, QStringLiteral("Ω")));
    // Covers both refusals above, the content without a line break and the character outside the
    // code page.
    EXPECT_EQ(testsupport::readBytes(destino), QByteArray("cero\r\nuno\r\ndos\r\n"));

    // Through a file kept open: each record is on disk once appended, a
    // refused one leaves the file as it was, and the file can move on to
    // another name.
    std::unique_ptr<platform::AppendingFile> abierto;
    const QString otro = dir.file("otro.txt");
    // The pointer is still null, so this call opens the file itself and keeps it there for the
    // next ones. What the file already held stays in front of the new record.
    EXPECT_TRUE(kwp180::Principal::booAgregarRegistroFichero(abierto, destino, "tres"));
    EXPECT_EQ(testsupport::readBytes(destino), QByteArray("cero\r\nuno\r\ndos\r\ntres\r\n"));
    EXPECT_FALSE(kwp180::Principal::booAgregarRegistroFichero(abierto, destino, QStringLiteral("Ω")));
    // The refusal just before must not spoil the open file: the next record lands right after
    // "tres".
    EXPECT_TRUE(kwp180::Principal::booAgregarRegistroFichero(abierto, destino, "cuatro"));
    EXPECT_EQ(testsupport::readBytes(destino), QByteArray("cero\r\nuno\r\ndos\r\ntres\r\ncuatro\r\n"));
    EXPECT_TRUE(kwp180::Principal::booAgregarRegistroFichero(abierto, otro, "cinco"));
    EXPECT_EQ(testsupport::readBytes(otro), QByteArray("cinco\r\n"));
    // One box for the content without a line break and one for each of the two refused records;
    // the accepted appends add none.
    EXPECT_EQ(ui->boxes().size(), 3);
    // The caller words which line the refused record is of.
    EXPECT_FALSE(kwp180::Principal::booAgregarRegistroFichero(abierto, otro, QStringLiteral("2Ω"), [](const QString& r) {
        return platform::withRefusedLine(r, "B48000004", "ZELVORA ASESORES SL", "87654321X", "ETXEBARRIA URIARTE MIKEL");
    }));
    EXPECT_EQ(testsupport::readBytes(otro), QByteArray("cinco\r\n"));
    ASSERT_EQ(ui->boxes().size(), 4);
    EXPECT_TRUE(ui->boxes()[3].text.endsWith(
        "\n\nDeclarante: B48000004 ZELVORA ASESORES SL\nPerceptor: 87654321X ETXEBARRIA URIARTE MIKEL"))
        << ui->boxes()[3].text.toStdString();
}

// A link (to another file or to nothing) or a pipe planted at the name of
// the unit file or of a declaration's file is never written through, nor
// the file started anew: the append is refused with a box that says what
// stands there, and the name keeps what was planted.
TEST(AuxiliaresModulo, LoPlantadoEnElNombreNoSeEscribe)
{
    // The link targets live in a second folder, so it can be listed at the end to show that
    // nothing was created or changed there.
    testsupport::TempDir dir, fuera;
    platform::ScopedRecordingUi ui;
    const QString origen = dir.file("declaracion.txt");
    const QString victima = fuera.file("victima.txt");
    // Never created here: a write that followed the link would bring it into being, which the
    // check after the loops would see.
    const QString colgante = fuera.file("no_existe.txt");
    ASSERT_TRUE(testsupport::writeBytes(origen, "1DECLARANTE\r\n2PERCEPTOR\r\n"));
    ASSERT_TRUE(testsupport::writeBytes(victima, "INTACTO"));
    struct Caso {
        const char* nombre;
        // Puts the obstacle at the given path and tells whether that worked; motivo is the part of
        // the box text that must name the kind of obstacle.
        std::function<bool(const QString&)> plantar;
        const char* motivo;
    };
    // Two links and a pipe. Opening a pipe for writing can wait for a reader, so code that tried
    // it might hang the test instead of failing it.
    const Caso casos[] = {
        {"enlace a otro fichero", [&](const QString& r) { return QFile::link(victima, r); }, "es un enlace"},
        {"enlace a nada", [&](const QString& r) { return QFile::link(colgante, r); }, "es un enlace"},
        {"tubería", [](const QString& r) { return ::mkfifo(QFile::encodeName(r).constData(), 0600) == 0; },
         "no es un fichero"},
    };
    struct Escritura {
        const char* nombre;
        std::function<bool(const QString&)> escribir;
    };
    // The three ways of appending: one record by name, one record through a kept-open file, and
    // the joined contents of several files. Each has to refuse each obstacle, which gives nine
    // combinations.
    const Escritura escrituras[] = {
        {"registro", [](const QString& d) { return kwp180::Principal::booAgregarRegistroFichero(d, "0PRESENTADOR"); }},
        {"registro con el fichero abierto",
         [](const QString& d) {
             // Starts null, so the refusal is met at the moment the file is first opened.
             std::unique_ptr<platform::AppendingFile> f;
             return kwp180::Principal::booAgregarRegistroFichero(f, d, "1DECLARANTE");
         }},
        {"contenido de las declaraciones",
         [&](const QString& d) { return kwp180::Principal::booAgregarContenidoFicheros({origen, origen}, d); }},
    };
    int n = 0;
    for (const Caso& c : casos)
        for (const Escritura& e : escrituras) {
            SCOPED_TRACE(std::string(c.nombre) + ", " + e.nombre);
            // A new name for each combination, disco1.txt to disco9.txt, so nothing planted
            // earlier can affect the next one.
            const QString destino = dir.file(QStringLiteral("disco%1.txt").arg(++n));
            ASSERT_TRUE(c.plantar(destino));
            QFileInfo antes(destino);
            // Cleared so that the single box expected below belongs to this write.
            ui->clear();
            EXPECT_FALSE(e.escribir(destino));
            ASSERT_EQ(ui->boxes().size(), 1) << ui->boxTexts().join(" | ").toStdString();
            // All three ways report under the same title, the one for file contents too.
            EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Agregar Registro "));
            EXPECT_TRUE(ui->boxes()[0].text.contains(c.motivo)) << ui->boxes()[0].text.toStdString();
            EXPECT_TRUE(ui->boxes()[0].text.contains(destino)) << ui->boxes()[0].text.toStdString();
            const QFileInfo despues(destino);
            EXPECT_EQ(despues.isSymLink(), antes.isSymLink());
            EXPECT_EQ(despues.symLinkTarget(), antes.symLinkTarget());
            EXPECT_EQ(despues.isFile(), antes.isFile());
        }
    EXPECT_EQ(testsupport::readBytes(victima), QByteArray("INTACTO"));
    EXPECT_FALSE(QFileInfo::exists(colgante));
    // Listing the folder also catches a file created under some other name.
    EXPECT_EQ(QDir(fuera.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"victima.txt"});
    // Nothing unfinished is left beside the names.
    for (const QString& f : QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        EXPECT_FALSE(platform::isReplacingTemporary(f)) << f.toStdString();
}

// Takes an object from its definition rows to its totals: it is created in a collection, filled
// from a record's texts, asked for its properties and added up by PARTIDA. The last part checks
// the conversion of amounts to text with a decimal point.
TEST(AuxiliaresModulo, ObjetosYPartidas)
{
    EntornoModulo e;
    // WHERE 0 copies the columns of OBJETOS but none of its rows, so the manager finds the table
    // shape it expects with just these four properties in it. This is written before the database
    // is opened read-only.
    e.sql("CREATE TABLE PRUEBA_OBJETOS AS SELECT * FROM OBJETOS WHERE 0;"
          "INSERT INTO PRUEBA_OBJETOS (OBJETO, ORDEN, CAMPO, NUM, TIPO, TIPO_DATO, PARTIDA, VAL_DEF) VALUES"
          " ('PRUEBA', 1, 'IMPORTE', 13, 'CUR', 'IMPORTE', 15, NULL),"
          " ('PRUEBA', 2, 'MARCA', 1, 'BOO', 'TXT', 0, NULL),"
          " ('PRUEBA', 3, 'NUMERO', 5, 'LNG', 'NUM', 0, NULL),"
          " ('PRUEBA', 4, 'TEXTO', 10, 'STR', 'TXT', 0, 'INICIAL');");
    platform::sql::Database db;
    ASSERT_TRUE(db.open(e.rutaBase(), platform::sql::OpenMode::ReadOnly));
    objects::clsgestorObjetos gestor;
    ASSERT_TRUE(gestor.booCargarGestorObjetos(db, "PRUEBA_OBJETOS"));
    platform::ScopedRecordingUi ui;

    common::Coleccion valores;
    // The name is matched without its outer blanks and in capitals: "  prueba " is stored under
    // "PRUEBA".
    ASSERT_TRUE(feo::booAgregarObjeto(gestor, "  prueba ", valores));
    EXPECT_TRUE(valores.contains("PRUEBA"));
    // A second object of the same name is refused with a box.
    EXPECT_FALSE(feo::booAgregarObjeto(gestor, "PRUEBA", valores));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Agregar Objeto"));

    // The marks are tried in turn on one object, so the false cases also show that a true value
    // left by the case before is overwritten.
    struct Caso {
        const char* marca;
        bool esperado;
    } marcas[] = {{"x", true}, {" S ", true}, {"N", false}, {"", false}};
    for (const Caso& c : marcas) {
        // The texts of the record carry two of the four properties; NUMERO and TEXTO are left out
        // on purpose to see that they are not reset.
        auto texto = common::newColeccion();
        texto->add(QString::fromLatin1(c.marca), "MARCA");
        texto->add(QStringLiteral("1234"), "IMPORTE");
        common::Coleccion mao;
        mao.add(QVariant::fromValue(texto), "PRUEBA");
        ASSERT_TRUE(feo::booMAO_MEM(gestor, mao, valores, "PRUEBA"));
        const common::ColeccionPtr objeto = feo::colObjeto(valores, "PRUEBA");
        EXPECT_EQ(objeto->item("MARCA").toBool(), c.esperado) << c.marca;
        // A property the record does not carry keeps its value.
        EXPECT_EQ(objeto->item("TEXTO").toString(), QStringLiteral("INICIAL"));
    }
    EXPECT_TRUE(feo::booExistePropiedad("PRUEBA", "MARCA", valores));
    EXPECT_FALSE(feo::booExistePropiedad("PRUEBA", "OTRA", valores));
    EXPECT_FALSE(feo::booExistePropiedad("OTRO", "MARCA", valores));

    common::Coleccion mac;
    // IMPORTE alone has a PARTIDA other than 0, so there is one total, under "K_" and its number
    // 15. It holds the 1234 the last pass of the loop put there.
    ASSERT_TRUE(feo::booAgregarPartidasMAC(gestor, valores, "PRUEBA", mac));
    ASSERT_EQ(mac.count(), 1);
    EXPECT_EQ(mac.item("K_15").toString(), QStringLiteral("1234"));

    // An amount comes without a separator and gets a point before its last two digits: "12345"
    // becomes "123.45". The format name is accepted in lower case and with blanks around it, and a
    // TXT value passes unchanged.
    struct Fic {
        const char* formato;
        const char* valor;
        const char* resultado;
    } fics[] = {{" importe ", "100", "1.00"}, {"IMPORTE", "12345", "123.45"}, {"TXT", "12345", "12345"}};
    for (const Fic& f : fics)
        EXPECT_EQ(feo::strConvertirValorFIC(f.formato, f.valor), QString::fromLatin1(f.resultado));
    ui->clear();
    // A single digit is too short to split off two decimals: the value comes back as it was, and a
    // box reports it.
    EXPECT_EQ(feo::strConvertirValorFIC("IMPORTE", "5"), QStringLiteral("5"));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, QStringLiteral("Convertir valor FIC"));
}

// The record an object's template builds for every recipient is the one
// creating the object and moving the record's texts into it gives: the
// same properties in the same order, of the same kinds and values.
TEST(AuxiliaresModulo, PlantillaComoCrearYConvertir)
{
    EntornoModulo e;
    // OTRO has no default while the others do, so both kinds of starting value are compared. RARO
    // has a memory type that the conversion must turn down.
    e.sql("CREATE TABLE PRUEBA_OBJETOS AS SELECT * FROM OBJETOS WHERE 0;"
          "INSERT INTO PRUEBA_OBJETOS (OBJETO, ORDEN, CAMPO, NUM, TIPO, TIPO_DATO, PARTIDA, VAL_DEF) VALUES"
          " ('PRUEBA', 1, 'IMPORTE', 13, 'CUR', 'IMPORTE', 15, '7'),"
          " ('PRUEBA', 2, 'MARCA', 1, 'BOO', 'TXT', 0, 'S'),"
          " ('PRUEBA', 3, 'NUMERO', 5, 'LNG', 'NUM', 0, '4'),"
          " ('PRUEBA', 4, 'TEXTO', 10, 'STR', 'TXT', 0, 'INICIAL'),"
          " ('PRUEBA', 5, 'OTRO', 10, 'STR', 'TXT', 0, NULL),"
          " ('RARO', 1, 'CAMPO', 1, 'XXX', 'TXT', 0, NULL);");
    platform::sql::Database db;
    ASSERT_TRUE(db.open(e.rutaBase(), platform::sql::OpenMode::ReadOnly));
    objects::clsgestorObjetos gestor;
    ASSERT_TRUE(gestor.booCargarGestorObjetos(db, "PRUEBA_OBJETOS"));
    platform::ScopedRecordingUi ui;

    feo::PlantillaObjeto plantilla;
    ASSERT_TRUE(plantilla.booPreparar(gestor, " prueba"));
    // Turns an object into one line for each property, with its key, its variant type and its
    // text, so comparing two lists compares order, kind and value together. Positions start at 1,
    // and a missing object gives an empty list.
    auto contenido = [](const common::Coleccion& valores) {
        QStringList l;
        const common::ColeccionPtr o = feo::colObjeto(valores, "PRUEBA");
        for (int i = 1; o && i <= o->count(); ++i)
            l << o->keyAt(i) + u'=' + QString::fromLatin1(o->item(i).typeName()) + u':'
                     + objects::FormasValor::strTexto(o->item(i), QStringLiteral(","));
        return l;
    };
    // No record at all; blanks and leading zeros; every property at once with a negative amount;
    // and an amount with a decimal comma beside a property the object does not have.
    const QList<QMap<QString, QString>> casos = {
        {},
        {{"TEXTO", " NUEVO "}, {"NUMERO", "00012"}},
        {{"OTRO", "X"}, {"MARCA", "N"}, {"IMPORTE", "-000000012345"}, {"NUMERO", "99"}, {"TEXTO", ""}},
        {{"IMPORTE", "12,5"}, {"AJENO", "1"}},
    };
    for (const auto& caso : casos) {
        common::Coleccion mao;
        // For the first case the collection stays without a "PRUEBA" entry, which is different
        // from an entry with no texts in it; both ways must then keep the defaults.
        if (!caso.isEmpty()) {
            auto textos = common::newColeccion();
            // A QMap is walked in key order, so OTRO is added before TEXTO, the reverse of the
            // definition rows.
            for (auto it = caso.begin(); it != caso.end(); ++it) textos->add(it.value(), it.key());
            mao.add(QVariant::fromValue(textos), "PRUEBA");
        }
        common::Coleccion dosPasos, conPlantilla;
        ASSERT_TRUE(feo::booAgregarObjeto(gestor, "PRUEBA", dosPasos));
        ASSERT_TRUE(feo::booMAO_MEM(gestor, mao, dosPasos, "PRUEBA"));
        bool convertido = false;
        ASSERT_TRUE(plantilla.booCrear(mao, conPlantilla, convertido));
        EXPECT_TRUE(convertido);
        EXPECT_EQ(contenido(conPlantilla), contenido(dosPasos)) << caso.keys().join(u',').toStdString();
        // A name already taken adds nothing.
        EXPECT_FALSE(plantilla.booCrear(mao, conPlantilla, convertido));
        EXPECT_EQ(conPlantilla.count(), 1);
    }
    // The template refuses a taken name silently, once in each of the four cases above, whereas
    // booAgregarObjeto shows a box for it.
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A memory type the conversion does not know, or an object the manager
    // lacks: no template, and the caller takes the two steps.
    for (const char* objeto : {"RARO", "NINGUNO"}) {
        feo::PlantillaObjeto otra;
        EXPECT_FALSE(otra.booPreparar(gestor, objeto)) << objeto;
        common::Coleccion valores;
        bool convertido = true;
        // A template that was not prepared creates nothing and leaves the collection empty, so the
        // caller can still build the object there in two steps.
        EXPECT_FALSE(otra.booCrear(common::Coleccion(), valores, convertido));
        EXPECT_TRUE(valores.isEmpty());
    }
}

// Looks codes up in two lists and then reloads one of them. The third argument decides what an
// unknown code means: with true the call fails, with false it succeeds with an empty description.
// The last argument names the column searched, and an empty one falls back on the column given at
// loading.
TEST(AuxiliaresModulo, ListasDeDescripciones)
{
    EntornoModulo e;
    platform::sql::Database db;
    ASSERT_TRUE(db.open(e.rutaBase(), platform::sql::OpenMode::ReadOnly));
    kwp180::clsLstDescrip provincias, vias;
    provincias.dtbDefiniciones(&db);
    vias.dtbDefiniciones(&db);
    ASSERT_TRUE(provincias.booCargar_Descripciones("MI_PROVINCIAS", "VALOR"));
    ASSERT_TRUE(vias.booCargar_Descripciones("LISTA_TIPO_VIA", "CODIGO"));
    QString d;
    EXPECT_TRUE(provincias.booObtenerDescripcion("48", d, true, QString()));
    EXPECT_EQ(d, QStringLiteral("ZELVORA"));
    // The description found just before must be cleared too, or a caller would show it for the
    // unknown code.
    EXPECT_FALSE(provincias.booObtenerDescripcion("99", d, true, QString()));
    EXPECT_TRUE(d.isEmpty());
    // The list was loaded on CODIGO but is searched here by TVIAN, and the blanks around the code
    // are ignored.
    EXPECT_TRUE(vias.booObtenerDescripcion(" ACCES ", d, false, "TVIAN"));
    EXPECT_EQ(d, QStringLiteral("ACCESO"));
    EXPECT_TRUE(vias.booObtenerDescripcion("NADA", d, false, "TVIAN"));
    EXPECT_TRUE(d.isEmpty());
    // The column name is matched whatever its case.
    EXPECT_TRUE(vias.booObtenerDescripcion("ACCES", d, false, "tvian"));
    EXPECT_EQ(d, QStringLiteral("ACCESO"));
    // Another table loaded: its rows are searched, not the earlier ones.
    ASSERT_TRUE(vias.booCargar_Descripciones("MI_PROVINCIAS", "VALOR"));
    EXPECT_TRUE(vias.booObtenerDescripcion("ACCES", d, false, "TVIAN"));
    EXPECT_TRUE(d.isEmpty());
    EXPECT_TRUE(vias.booObtenerDescripcion(" 48", d, false, "VALOR"));
    EXPECT_EQ(d, QStringLiteral("ZELVORA"));

    platform::ScopedRecordingUi ui;
    // A failed load does not keep the previous table: the provinces found a moment ago are gone
    // and the row count is 0.
    EXPECT_FALSE(vias.booCargar_Descripciones("NO_EXISTE", "CODIGO"));
    EXPECT_EQ(vias.lngFilas(), 0);
}
