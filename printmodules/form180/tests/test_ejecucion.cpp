// The module run as the main program runs it: a process on a parameter
// file, its exit status and its error file read back through the
// MI_FORMATO_LOG layout.

#include "EntornoModulo.h"

#include "platform/FileWriting.h"
#include "platform/testsupport/Esperas.h"

#include <QDir>
#include <QProcess>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>

using pruebas180::EntornoModulo;

namespace {

QString unir(const QStringList& l)
{
    return l.join(QStringLiteral(" | "));
}

} // namespace

TEST(EjecucionModulo, PresentacionMinimaConFinesDeLineaLF)
{
    EntornoModulo e;
    e.escribirDatos(e.presentacionMinima(2), "\n");
    e.escribirParametros();
    EXPECT_EQ(e.ejecutar(), 0) << e.salida().toStdString();
    const auto errores = e.errores();
    EXPECT_EQ(unir(e.codigos()).toStdString(), "094 MEN | 098 MEN | 098 MEN");
    ASSERT_EQ(errores.size(), 3);
    // The first declaration is closed by the second "1": records 0, 1, 2,
    // 2 counted once each.
    EXPECT_EQ(errores[1].numero, 4);
    EXPECT_EQ(errores.last().numero, 2);  // two declarations
    // The copies of the exchange files in the module's own folder.
    for (const char* copia : {"ZKQPAR.TXT", "ZKQDAT.TXT", "ZKQERR.TXT"})
        EXPECT_TRUE(QFileInfo::exists(e.carpetaEstado() + u'/' + QString::fromLatin1(copia))) << copia;
}

// Data files the main program could hand over, each with the error file's
// codes and the exit status: findings end the run normally (0, with a
// serious record the main program reads); failures of the run itself end it
// with another status, also with a serious record.
TEST(EjecucionModulo, TablaDeFicherosDeDatos)
{
    struct Caso {
        const char* nombre;
        std::function<void(EntornoModulo&)> preparar;
        int estado;
        const char* codigos;
    };
    // Lines by name: presenter "0" and "6"; declaration A "1", "8", "2";
    // declaration B "1b", "8b", "2b"; "1v", "8v": a declaration stating no
    // recipients.
    auto lineas = [](EntornoModulo& e, std::initializer_list<const char*> nombres) {
        const QStringList p = e.presentador(2, 2);
        const QStringList a = e.declaracion(QStringLiteral("22222222J"), QStringLiteral("REF0000000001"), 1);
        const QStringList b = e.declaracion(QStringLiteral("44444444A"), QStringLiteral("REF0000000002"), 1);
        const QStringList v = e.declaracion(QStringLiteral("44444444A"), QStringLiteral("REF0000000003"), 0);
        const QMap<QString, QString> por{{"0", p[0]}, {"6", p[1]}, {"1", a[0]}, {"8", a[1]}, {"2", a[2]},
                                         {"1b", b[0]}, {"8b", b[1]}, {"2b", b[2]}, {"1v", v[0]}, {"8v", v[1]}};
        QStringList l;
        for (const char* n : nombres) l << por.value(QString::fromLatin1(n), QString::fromLatin1(n));
        e.escribirDatos(l);
    };
    auto presentacionValida = [](EntornoModulo& e) { e.escribirDatos(e.presentacionMinima()); };
    const Caso casos[] = {
        {"fichero vacío", [](EntornoModulo& e) { e.escribirDatos(QByteArray()); }, 0, "094 MEN | 120 GRV | 099 MEN"},
        {"solo líneas en blanco", [](EntornoModulo& e) { e.escribirDatos("\r\n   \n\r\n"); }, 0,
         "094 MEN | 120 GRV | 099 MEN"},
        {"tipo de registro desconocido",
         [](EntornoModulo& e) { e.escribirDatos(QStringList{QString(500, u'7')}); }, 0, "094 MEN | 050 GRV | 099 MEN"},
        {"presentador tras declaración", [&](EntornoModulo& e) { lineas(e, {"0", "6", "1", "8", "0"}); }, 0,
         "094 MEN | 806 GRV | 099 MEN | 800 GRV | 801 GRV | 099 MEN"},
        {"perceptor sin registro 8", [&](EntornoModulo& e) { lineas(e, {"0", "6", "1", "2"}); }, 0,
         "094 MEN | 804 GRV | 099 MEN | 800 GRV | 801 GRV | 099 MEN"},
        {"segundo registro 8", [&](EntornoModulo& e) { lineas(e, {"0", "6", "1", "8", "8"}); }, 0,
         "094 MEN | 803 GRV | 099 MEN | 800 GRV | 801 GRV | 099 MEN"},
        {"8 sin declaración", [&](EntornoModulo& e) { lineas(e, {"0", "6", "8"}); }, 0, "094 MEN | 803 GRV | 099 MEN"},
        {"6 sin 0", [&](EntornoModulo& e) { lineas(e, {"6"}); }, 0, "094 MEN | 805 GRV | 099 MEN"},
        {"0 sin 6 antes de la declaración", [&](EntornoModulo& e) { lineas(e, {"0", "1"}); }, 0,
         "094 MEN | 805 GRV | 099 MEN"},
        {"declaración sin perceptores", [&](EntornoModulo& e) { lineas(e, {"0", "6", "1v", "8v", "1b"}); }, 0,
         "094 MEN | 807 GRV | 098 MEN | 099 MEN | 800 GRV | 801 GRV | 099 MEN"},
        {"última declaración sin perceptores",
         [&](EntornoModulo& e) { lineas(e, {"0", "6", "1", "8", "2", "1v", "8v"}); }, 0,
         "094 MEN | 098 MEN | 807 GRV | 099 MEN"},
        {"presentador sin declaraciones", [&](EntornoModulo& e) { lineas(e, {"0", "6"}); }, 0,
         "094 MEN | 851 GRV | 099 MEN"},
        {"dos declaraciones sin presentador",
         [&](EntornoModulo& e) { lineas(e, {"1", "8", "2", "1b", "8b", "2b"}); }, 0,
         "094 MEN | 098 MEN | 850 GRV | 099 MEN"},
        {"declarante repetido", [&](EntornoModulo& e) { lineas(e, {"0", "6", "1", "8", "2", "1", "8", "2"}); }, 0,
         "094 MEN | 098 MEN | 832 GRV | 099 MEN"},
        {"fichero Internet mal nombrado",
         [&](EntornoModulo& e) {
             presentacionValida(e);
             e.escribirParametros({{"FICHEROINTERNET", e.fichero(QStringLiteral("envio.xml"))}});
         },
         0, "094 MEN | 125 GRV | 099 MEN"},
        // No printer is installed: the engine's box, and the copies fail.
        {"copias impresas sin impresora",
         [&](EntornoModulo& e) {
             presentacionValida(e);
             e.escribirParametros({{"COPIASADMINISTRACION", "1"}});
         },
         1, "094 MEN | 098 MEN | 995 AVI | 992 GRV | 099 MEN"},
        {"documento PDF pedido",
         [&](EntornoModulo& e) {
             presentacionValida(e);
             e.escribirParametros({{"FicheroPDF", e.fichero(QStringLiteral("salida.pdf"))}});
         },
         0, "094 MEN | 098 MEN | 098 MEN"},
        {"carpeta de la unidad inexistente",
         [&](EntornoModulo& e) {
             presentacionValida(e);
             e.escribirParametros({{"UNIDAD", e.fichero(QStringLiteral("no-existe"))}});
         },
         1, "094 MEN | 098 MEN | 997 GRV | 992 GRV | 099 MEN"},
        {"fichero de datos ausente",
         [](EntornoModulo& e) { e.escribirParametros({{"FICHERODATOS", e.fichero(QStringLiteral("no.txt"))}}); }, 1,
         "534 GRV"},
        {"fichero de datos \"-\"", [](EntornoModulo& e) { e.escribirParametros({{"FICHERODATOS", "-"}}); }, 1,
         "534 GRV"},
        {"fichero de datos ilegible",
         [](EntornoModulo& e) {
             e.escribirParametros({{"FICHERODATOS", e.fichero(QStringLiteral("carpeta"))}});
             QDir().mkpath(e.fichero(QStringLiteral("carpeta")));
         },
         1, "534 GRV"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoModulo e;
        e.escribirParametros();
        c.preparar(e);
        EXPECT_EQ(e.ejecutar(), c.estado) << e.salida().toStdString();
        EXPECT_EQ(unir(e.codigos()).toStdString(), std::string(c.codigos));
    }
}

// A failed unit copy tells why in the run's language, the reason the file
// layer gives included: a Basque run's serious records are Basque whole.
TEST(EjecucionModulo, CopiaDeUnidadFallidaEnLaLenguaDeLaEjecucion)
{
    struct Caso {
        const char* idioma;
        bool carpetaAusente;  // else the copy's name is taken by a folder
        const char* copia;    // record 997, %1 the folder or the file
        const char* salida;   // record 992
    };
    const Caso casos[] = {
        {"C", true, "No se pudo copiar el fichero en la unidad: la carpeta '%1' no existe",
         "No se pudo generar una de las salidas solicitadas: fichero del soporte"},
        {"E", true, "Ezin izan da fitxategia unitatean kopiatu: '%1' karpeta ez da existitzen",
         "Ezin izan da eskatutako irteeretako bat sortu: euskarriko fitxategia"},
        {"C", false, "No se pudo copiar el fichero en la unidad: no se pudo escribir '%1' ('%1' es una carpeta)",
         "No se pudo generar una de las salidas solicitadas: fichero del soporte"},
        {"E", false, "Ezin izan da fitxategia unitatean kopiatu: ezin izan da '%1' idatzi ('%1' karpeta bat da)",
         "Ezin izan da eskatutako irteeretako bat sortu: euskarriko fitxategia"},
    };
    // Long texts go on in continuation records, joined with a blank where
    // the text was cut.
    const auto sinBlancos = [](QString t) { return t.remove(u' '); };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.idioma) + (c.carpetaAusente ? " ausente" : " ocupada"));
        EntornoModulo e;
        e.escribirDatos(e.presentacionMinima());
        QString nombre;
        if (c.carpetaAusente) {
            nombre = e.fichero(QStringLiteral("no-existe"));
            e.escribirParametros({{"IDIOMA", QString::fromLatin1(c.idioma)}, {"UNIDAD", nombre}});
        } else {
            nombre = e.carpetaUnidad() + QStringLiteral("/RTTRV2015.TXT");
            ASSERT_TRUE(QDir().mkpath(nombre));
            e.escribirParametros({{"IDIOMA", QString::fromLatin1(c.idioma)}});
        }
        EXPECT_EQ(e.ejecutar(), 1) << e.salida().toStdString();
        ASSERT_EQ(unir(e.codigos()).toStdString(), "094 MEN | 098 MEN | 997 GRV | 992 GRV | 099 MEN");
        const auto errores = e.errores();
        EXPECT_EQ(sinBlancos(errores[2].descripcion), sinBlancos(QString::fromUtf8(c.copia).arg(nombre)));
        EXPECT_EQ(sinBlancos(errores[3].descripcion), sinBlancos(QString::fromUtf8(c.salida)));
    }
}

// With nobody at the screen an empty argument cannot open the parameter
// window: the run ends at once, failed, and writes nothing.
TEST(EjecucionModulo, SinArgumentoYSinPantallaNoEspera)
{
    EntornoModulo e;
    EXPECT_EQ(e.ejecutar(QString()), 1);
    EXPECT_FALSE(QFileInfo::exists(e.carpetaEstado() + QStringLiteral("/ZKQPAR.TXT")));
}

TEST(EjecucionModulo, FicheroDeDatosAusenteNombraElFichero)
{
    EntornoModulo e;
    // An error file left by an earlier run never survives into this one.
    ASSERT_TRUE(testsupport::writeBytes(e.ficheroErrores(), "antiguo\r\n"));
    const QString ausente = e.fichero(QStringLiteral("ausente.txt"));
    e.escribirParametros({{"FICHERODATOS", ausente}});
    EXPECT_EQ(e.ejecutar(), 1);
    // The serious record that fails the run says what the box a person
    // would have read said, so the box is not repeated as a warning.
    const QString texto = QStringLiteral("No se encuentra el fichero de datos (") + ausente + u')';
    auto errores = e.errores();
    ASSERT_EQ(errores.size(), 1);
    // A long text (a long path) goes on in continuation records, which the
    // reader joins with a blank where the text was cut.
    const auto sinBlancos = [](QString t) { return t.remove(u' '); };
    EXPECT_EQ(errores[0].codigo, QStringLiteral("534"));
    EXPECT_EQ(errores[0].tipo, QStringLiteral("GRV"));
    EXPECT_EQ(sinBlancos(errores[0].descripcion), sinBlancos(texto));

    e.escribirParametros({{"FICHERODATOS", "-"}});
    EXPECT_EQ(e.ejecutar(), 1);
    errores = e.errores();
    ASSERT_EQ(errores.size(), 1);
    EXPECT_EQ(errores[0].descripcion, QStringLiteral("No se encuentra el fichero de datos"));
}

// Without its definition database the module still says why, in the error
// file the parameter file names, laid out as the shipped layout is.
TEST(EjecucionModulo, SinBaseDeDefinicionesDicePorQue)
{
    EntornoModulo e;
    e.escribirDatos(e.presentacionMinima());
    e.escribirParametros();
    ASSERT_TRUE(testsupport::writeBytes(e.ficheroErrores(), "antiguo\r\n"));
    const QString aparte = e.rutaBase() + QStringLiteral(".aparte");
    ASSERT_TRUE(QFile::rename(e.rutaBase(), aparte));
    const int estado = e.ejecutar();
    ASSERT_TRUE(QFile::rename(aparte, e.rutaBase()));
    EXPECT_EQ(estado, 2) << e.salida().toStdString();
    const auto errores = e.errores();
    ASSERT_EQ(errores.size(), 1) << e.codigos().join(u',').toStdString();
    EXPECT_EQ(errores[0].codigo, QStringLiteral("990"));
    EXPECT_EQ(errores[0].tipo, QStringLiteral("GRV"));
    const QString esperado = QString::fromUtf8("Error en la inicialización de objetos: No se puede abrir la base de datos '")
                             + e.rutaBase() + u'\'';
    EXPECT_TRUE(QString(errores[0].descripcion).remove(u' ').startsWith(QString(esperado).remove(u' ')))
        << errores[0].descripcion.toStdString();
}

TEST(EjecucionModulo, LongitudErroneaNombraElTipoYElNif)
{
    EntornoModulo e;
    QStringList l = e.presentacionMinima();
    l[0].chop(1);
    e.escribirDatos(l);
    e.escribirParametros();
    EXPECT_EQ(e.ejecutar(), 0);
    const auto errores = e.errores();
    ASSERT_GE(errores.size(), 2);
    EXPECT_EQ(errores[1].codigo, QStringLiteral("005"));
    EXPECT_EQ(errores[1].tipo, QStringLiteral("GRV"));
    EXPECT_TRUE(errores[1].descripcion.endsWith(QStringLiteral("(Tipo de registro 0): NIF del presentador = 11111111H")))
        << errores[1].descripcion.toStdString();
}

// A NUL or a byte the code page leaves undefined in a recipient's name is
// refused with a serious record naming the field, instead of printing as a
// blank; the run presents nothing.
TEST(EjecucionModulo, CaracterIndefinidoSeRechazaNombrandoElCampo)
{
    for (const char16_t c : {char16_t(0x00), char16_t(0x81), char16_t(0x8D), char16_t(0x8F), char16_t(0x90)}) {
        SCOPED_TRACE(int(c));
        EntornoModulo e;
        QStringList l = e.presentacionMinima();
        l[4][37] = QChar(c);  // NOMBRE_PERC of the first recipient
        e.escribirDatos(l);
        e.escribirParametros();
        e.ejecutar();
        const QStringList codigos = e.codigos();
        EXPECT_EQ(codigos.last(), QStringLiteral("099 MEN")) << codigos.join(",").toStdString();
        bool nombrado = false;
        for (const auto& r : e.errores())
            if (r.codigo == QLatin1String("050") && r.tipo == QLatin1String("GRV")
                && r.descripcion.contains(QStringLiteral("'NOMBRE_PERC'"))
                && r.descripcion.contains(
                    QStringLiteral("0x") + QStringLiteral("%1").arg(uint(c), 2, 16, QLatin1Char('0')).toUpper()))
                nombrado = true;
        EXPECT_TRUE(nombrado) << codigos.join(",").toStdString();
    }
}

// The loading steps: the first that fails stops the start, and the run
// leaves a serious record naming the step (and the boxes a person would
// have read), except when the error-file layout itself cannot be loaded.
TEST(EjecucionModulo, PasosDeCargaFallidos)
{
    struct Caso {
        const char* sql;
        const char* paso;  // null: no error file can be written
        const char* idioma = "C";
    } casos[] = {
        {"DROP TABLE MI_PARAMETROS;", "Cargando fichero de configuración ..."},
        {"UPDATE MI_PARAMETROS SET OBLIGATORIO = 'S' WHERE NOMBRE = 'F_INTERNET';",
         "Validando Fichero de parámetros ... Error en Fichero de Parámetros. Se espera un valor en la entrada "
         "'FICHEROINTERNET' de la sección 'Parametros'"},
        {"DROP TABLE MI_OBJETOS;", "Cargando el gestor de Objetos ..."},
        {"DROP TABLE MI_FORMATO_ENTRADA;", "Cargando el gestor de Ficheros ..."},
        {"DROP TABLE MI_FORMATO_PDF;", "Cargando el procesador del PDF ..."},
        {"DROP TABLE MI_FORMATO_XML;", "Cargando el gestor XML ..."},
        {"DROP TABLE MI_FORMATO_LOG;", nullptr},
        {"DROP TABLE MI_MENSAJES;", "Cargando gestor de mensajes ..."},
        {"DROP TABLE LISTA_TIPO_VIA;", "Cargando gestor de mensajes ... LISTA_TIPO_VIA"},
        // A Basque run names the step, and why, in Basque once its
        // parameters have said so.
        {"UPDATE MI_PARAMETROS SET OBLIGATORIO = 'S' WHERE NOMBRE = 'F_INTERNET';",
         "Parametro-fitxategia egiaztatzen ... Errorea parametro-fitxategian. 'Parametros' ataleko 'FICHEROINTERNET' "
         "sarreran balio bat espero da",
         "E"},
        {"DROP TABLE MI_OBJETOS;", "Objektuen kudeatzailea kargatzen ...", "E"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.sql) + " " + c.idioma);
        EntornoModulo e;
        e.escribirDatos(e.presentacionMinima());
        e.escribirParametros({{QStringLiteral("IDIOMA"), QString::fromLatin1(c.idioma)}});
        // An error file of an earlier run does not survive.
        ASSERT_TRUE(testsupport::writeBytes(e.ficheroErrores(), "antiguo\r\n"));
        e.sql(QString::fromUtf8(c.sql));
        EXPECT_EQ(e.ejecutar(), 1);
        const auto errores = e.errores();
        if (!c.paso) {
            EXPECT_TRUE(errores.isEmpty());
            EXPECT_FALSE(QFileInfo::exists(e.ficheroErrores()));
            continue;
        }
        ASSERT_FALSE(errores.isEmpty());
        const auto& ultimo = errores.last();
        EXPECT_EQ(ultimo.codigo, QStringLiteral("990"));
        EXPECT_EQ(ultimo.tipo, QStringLiteral("GRV"));
        EXPECT_EQ(ultimo.descripcion.toStdString(),
                  (*c.idioma == 'E' ? "Errorea objektuak hasieratzean: " : "Error en la inicialización de objetos: ")
                      + std::string(c.paso));
        // The boxes of the failed start are warnings before it, but for
        // those that only say what it says.
        for (const auto& r : errores) {
            if (r.codigo != QLatin1String("995")) continue;
            EXPECT_EQ(r.tipo, QStringLiteral("AVI"));
            EXPECT_FALSE(r.descripcion.startsWith(QStringLiteral("Inicializar Objetos:")));
            EXPECT_FALSE(r.descripcion.startsWith(QStringLiteral("Fichero INI:")));
        }
        // No copies of a run that did not start.
        EXPECT_FALSE(QFileInfo::exists(e.carpetaEstado() + QStringLiteral("/ZKQDAT.TXT")));
    }
}

// A data file in the OEM code page (TIPO_CARACTERES "ASCII", any case) is
// read back to its letters and folded to the host set; without the setting
// the same bytes are taken as ANSI. The wrong-length text shows the folded
// tax number either way.
TEST(EjecucionModulo, FicheroOEMSeConvierteYSePliega)
{
    struct Caso {
        const char* tipoCaracteres;
        const char* nif;
    } casos[] = {{"ascii", "X1234567Ñ"}, {"ANSI", "X1234567"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipoCaracteres);
        EntornoModulo e;
        QStringList l = e.presentacionMinima();
        QString presentador = e.registro(QStringLiteral("0"), {{"NIF_PRES", "X1234567N"}, {"NOMBRE_PRES", "ÑANDÚ"}});
        presentador.replace(QStringLiteral("X1234567N"), QStringLiteral("X1234567ñ"));
        presentador.chop(1);
        l[0] = presentador;
        QByteArray utf8;
        for (const QString& x : l) utf8 += x.toUtf8() + "\r\n";
        QProcess iconv;
        iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                                               QStringLiteral("CP850")});
        ASSERT_TRUE(iconv.waitForStarted(testsupport::kPlazoMs));
        iconv.write(utf8);
        iconv.closeWriteChannel();
        ASSERT_TRUE(iconv.waitForFinished(testsupport::kPlazoMs));
        e.escribirDatos(iconv.readAllStandardOutput());
        e.escribirParametros({{"TIPO_CARACTERES", QString::fromLatin1(c.tipoCaracteres)}});
        EXPECT_EQ(e.ejecutar(), 0);
        const auto errores = e.errores();
        ASSERT_GE(errores.size(), 2);
        EXPECT_EQ(errores[1].codigo, QStringLiteral("005"));
        EXPECT_TRUE(errores[1].descripcion.endsWith(QStringLiteral("NIF del presentador = ") + QString::fromUtf8(c.nif)))
            << errores[1].descripcion.toStdString();
    }
}

// A run killed half-way leaves an error file that opened but never closed
// and a status that is no success: the main program's reading of a run
// (exit status 0 and a closing record last) calls it failed. Its scratch
// files are left in the temporary folder until the next run removes them.
TEST(EjecucionModulo, EjecucionInterrumpidaNoPareceCorrecta)
{
    EntornoModulo e;
    // One declaration: it is closed (with a "098" of its own) only after the
    // whole file is read, where the module stops to be killed.
    e.escribirDatos(e.presentador(1, 2) + e.declaracion(QStringLiteral("22222222J"), QStringLiteral("REF0000000001"), 2));
    e.escribirParametros();

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZKQ_PROGRAM_DIR"), e.carpetaPrograma());
    env.insert(QStringLiteral("ZKQ_STATE_DIR"), e.carpetaEstado());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZKQ_PRUEBA_PARADA"), QStringLiteral("datos_leidos"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZKQ_KWP18015), {e.ficheroParametros()});
    ASSERT_TRUE(p.waitForStarted(testsupport::kPlazoMs));
    const QString pid = QString::number(p.processId());
    ASSERT_TRUE(testsupport::esperarParada(p.processId())) << "the run ended before it could be killed";
    p.kill();
    ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);

    const auto errores = e.errores();
    ASSERT_FALSE(errores.isEmpty());
    EXPECT_EQ(errores.first().codigo, QStringLiteral("094"));
    const QString ultimo = errores.last().codigo;
    EXPECT_TRUE(ultimo != QLatin1String("098") && ultimo != QLatin1String("099") && ultimo != QLatin1String("111"));

    const auto restos = [&] {
        return QDir(QDir::tempPath()).entryList({"*-" + pid + ".TMP"}, QDir::Files | QDir::Hidden | QDir::System);
    };
    const QStringList dejados = restos();
    EXPECT_TRUE(std::any_of(dejados.begin(), dejados.end(), [](const QString& n) { return n.startsWith("ZKD"); }))
        << unir(dejados).toStdString();
    EXPECT_EQ(e.ejecutar(), 0) << e.salida().toStdString();
    EXPECT_EQ(restos(), QStringList());
}

// A run killed while it puts the declarations into the unit file (one in,
// the next not yet) leaves that file as it was, the presenter's record
// alone, never part of the declarations; nothing reaches the unit. The next
// run removes what the killed one left and makes the whole file.
TEST(EjecucionModulo, FicheroDeLaUnidadEnteroONadaTrasMatarLaEjecucion)
{
    EntornoModulo e;
    e.escribirDatos(e.presentacionMinima());
    e.escribirParametros();

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZKQ_PROGRAM_DIR"), e.carpetaPrograma());
    env.insert(QStringLiteral("ZKQ_STATE_DIR"), e.carpetaEstado());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZKQ_PRUEBA_PARADA"), QStringLiteral("disco_agregando"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZKQ_KWP18015), {e.ficheroParametros()});
    ASSERT_TRUE(p.waitForStarted(testsupport::kPlazoMs));
    const QString pid = QString::number(p.processId());
    ASSERT_TRUE(testsupport::esperarParada(p.processId())) << "the run ended before it could be killed";
    p.kill();
    ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);

    const QDir temporal(QDir::tempPath());
    const auto todo = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    EXPECT_EQ(QDir(e.carpetaUnidad()).entryList(todo), QStringList());
    // The run's files of records: the declarations' own, and the unit file,
    // which starts with the presenter's record.
    QStringList unidad;
    for (const QString& n : temporal.entryList({"ZKD*-" + pid + ".TMP"}, QDir::Files | QDir::Hidden)) {
        const QByteArray bytes = testsupport::readBytes(temporal.filePath(n));
        if (bytes.startsWith('0')) unidad << QString::fromLatin1(bytes);
    }
    ASSERT_EQ(unidad.size(), 1);
    const QStringList lineas = unidad[0].split(QStringLiteral("\r\n"));
    EXPECT_EQ(lineas.size(), 2) << unidad[0].toStdString();
    EXPECT_EQ(lineas.value(1), QString());
    EXPECT_EQ(lineas[0].size(), 500);

    EXPECT_EQ(e.ejecutar(), 0) << e.salida().toStdString();
    EXPECT_EQ(temporal.entryList({"*-" + pid + ".TMP"}, QDir::Files | QDir::Hidden | QDir::System), QStringList());
    for (const QString& n : temporal.entryList(todo)) EXPECT_FALSE(platform::isReplacingTemporary(n)) << n.toStdString();
    QString tipos;
    for (const QByteArray& l : testsupport::readBytes(e.carpetaUnidad() + "/RTTRV2015.TXT").split('\n'))
        if (!l.isEmpty()) tipos += QChar::fromLatin1(l.at(0));
    EXPECT_EQ(tipos, QStringLiteral("01212"));
}

// A run killed while it writes the Internet file or the PDF document
// leaves the file an earlier run left at that name whole; the next run
// puts its own there, whole (checked by tools that did not write it).
TEST(EjecucionModulo, SalidaAnteriorEnteraTrasMatarLaEjecucion)
{
    struct Caso {
        const char* parada;
        const char* clave;
        const char* nombre;
        QStringList comprobacion;  // the outside check of the new file, its path last
        // The shipped print layout and enough recipients for a document
        // large enough to be caught half-written.
        bool impresosPrograma;
        int perceptores;
    } casos[] = {
        {"zip_comprimiendo", "FICHEROINTERNET", "envio.180", {"unzip", "-tq"}, false, 1},
        {"pdf_escribiendo", "FicheroPDF", "salida.pdf", {"qpdf", "--check"}, true, 40},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.parada);
        EntornoModulo e(c.impresosPrograma);
        e.escribirDatos(e.presentacionMinima(c.perceptores));
        const QString salida = e.fichero(QString::fromLatin1(c.nombre));
        QMap<QString, QString> claves = {{QString::fromLatin1(c.clave), salida}};
        // The Internet file's summary sheet goes into a document; the
        // document holds a copy of each declaration.
        if (!claves.contains(QStringLiteral("FicheroPDF"))) claves.insert(QStringLiteral("FicheroPDF"), e.fichero("hoja.pdf"));
        else claves.insert(QStringLiteral("COPIASINTERESADO"), QStringLiteral("1"));
        e.escribirParametros(claves);
        const QByteArray anterior = "de una ejecucion anterior\r\n";
        ASSERT_TRUE(testsupport::writeBytes(salida, anterior));

        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZKQ_PROGRAM_DIR"), e.carpetaPrograma());
        env.insert(QStringLiteral("ZKQ_STATE_DIR"), e.carpetaEstado());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ZKQ_PRUEBA_PARADA"), QString::fromLatin1(c.parada));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ZKQ_KWP18015), {e.ficheroParametros()});
        ASSERT_TRUE(p.waitForStarted(testsupport::kPlazoMs));
        ASSERT_TRUE(testsupport::esperarParada(p.processId()))
            << "the run ended before it could be killed: " << e.codigos().join(u',').toStdString();
        p.kill();
        ASSERT_TRUE(p.waitForFinished(testsupport::kPlazoMs));
        EXPECT_TRUE(testsupport::readBytes(salida) == anterior) << "the earlier file did not stay whole";

        EXPECT_EQ(e.ejecutar(), 0) << e.codigos().join(u',').toStdString();
        EXPECT_FALSE(testsupport::readBytes(salida) == anterior);
        QProcess comprobar;
        comprobar.setProcessChannelMode(QProcess::MergedChannels);
        comprobar.start(c.comprobacion.first(), c.comprobacion.mid(1) << salida);
        ASSERT_TRUE(comprobar.waitForFinished(testsupport::kPlazoMs));
        EXPECT_EQ(comprobar.exitCode(), 0) << comprobar.readAll().toStdString();
    }
}

// Record numbers of the closing lines: each declaration closed by the next
// gets its "098" with its reference; the closing line carries the number of
// declarations; "850" carries 0.
TEST(EjecucionModulo, NumerosDeLasLineasDeCierre)
{
    {
        EntornoModulo e;
        e.escribirDatos(e.presentador(3, 3) + e.declaracion("22222222J", "REF0000000001", 1)
                        + e.declaracion("44444444A", "REF0000000002", 1) + e.declaracion("55555555K", "REF0000000003", 1));
        e.escribirParametros();
        EXPECT_EQ(e.ejecutar(), 0);
        const auto r = e.errores();
        ASSERT_EQ(r.size(), 4);
        EXPECT_EQ(r[1].codigo, QStringLiteral("098"));
        EXPECT_EQ(r[1].referencia, QStringLiteral("REF0000000001"));
        EXPECT_TRUE(r[1].descripcion.endsWith(QStringLiteral(": Ref.: REF0000000001")));
        EXPECT_EQ(r[2].codigo, QStringLiteral("098"));
        EXPECT_EQ(r[2].referencia, QStringLiteral("REF0000000002"));
        EXPECT_EQ(r[3].codigo, QStringLiteral("098"));
        EXPECT_EQ(r[3].numero, 3);
        EXPECT_TRUE(r[3].referencia.isEmpty());
    }
    {
        EntornoModulo e;
        e.escribirDatos(e.declaracion("22222222J", "REF0000000001", 1) + e.declaracion("44444444A", "REF0000000002", 1));
        e.escribirParametros();
        EXPECT_EQ(e.ejecutar(), 0);
        const auto r = e.errores();
        ASSERT_EQ(r.size(), 4);
        EXPECT_EQ(r[2].codigo, QStringLiteral("850"));
        EXPECT_EQ(r[2].numero, 0);
        EXPECT_EQ(r[3].codigo, QStringLiteral("099"));
        EXPECT_EQ(r[3].numero, 2);
    }
    {
        // A refused record: the last declaration is marked not valid, its
        // "099" carries "Ref. : " in the reference field; the presentation's
        // own checks still run, then the closing "099".
        EntornoModulo e;
        QStringList l = e.presentacionMinima().mid(0, 5);
        l << l[3];
        e.escribirDatos(l);
        e.escribirParametros();
        EXPECT_EQ(e.ejecutar(), 0);
        const auto r = e.errores();
        ASSERT_EQ(r.size(), 6);
        EXPECT_EQ(r[1].codigo, QStringLiteral("803"));
        EXPECT_EQ(r[2].codigo, QStringLiteral("099"));
        EXPECT_EQ(r[2].referencia, QStringLiteral("Ref. : REF000"));  // the reference field is 13 wide
        EXPECT_EQ(r[5].codigo, QStringLiteral("099"));
        EXPECT_EQ(r[5].numero, 1);
    }
}

// A recipient whose PDF417 line cannot be built (no layout for it) is not
// kept with an empty line: the reading stops and the run fails with a
// serious record naming the line.
TEST(EjecucionModulo, LineaPDF417ImposibleFallaLaEjecucion)
{
    EntornoModulo e;
    e.sql(QStringLiteral("DELETE FROM MI_FORMATO_PDF WHERE TIPO_REG = '2';"));
    e.escribirDatos(e.presentacionMinima());
    // The lines are built only for the administration copy that carries them.
    e.escribirParametros({{"COPIASADMINISTRACION", "1"}});
    EXPECT_EQ(e.ejecutar(), 1);
    const QStringList codigos = e.codigos();
    EXPECT_TRUE(codigos.contains(QStringLiteral("994 GRV"))) << codigos.join(u'|').toStdString();
    EXPECT_EQ(codigos.last(), QStringLiteral("099 MEN"));
    for (const auto& r : e.errores()) {
        if (r.codigo == QLatin1String("994")) {
            EXPECT_TRUE(r.descripcion.endsWith(QStringLiteral("línea 5")));
        }
    }
}

// A Basque run whose PDF document or Internet file cannot be written tells
// it in Basque sentences, with no routine's name, and the true reason: a
// missing folder is named as missing; a folder at the file's name is
// named as a folder. The same in Spanish.
TEST(EjecucionModulo, SalidaNoEscritaDiceElMotivoEnLaLenguaDeLaEjecucion)
{
    struct Caso {
        const char* nombre;
        const char* idioma;
        const char* clave;
        const char* salida;  // below the test's folder
        bool ocupada;        // a folder stands at the name
        const char* aviso;   // record 995: %1 the file, %2 its folder
        const char* motivo;  // record 992
    } casos[] = {
        {"PDF sin carpeta", "E", "FicheroPDF", "no-existe/salida.pdf", false,
         "Ezin izan da '%1' sortu: ezin da '%2' karpeta ireki: ez da existitzen",
         "Ezin izan da eskatutako irteeretako bat sortu: PDF dokumentua"},
        {"PDF ocupado", "E", "FicheroPDF", "salida.pdf", true, "Ezin izan da '%1' sortu: '%1' karpeta bat da",
         "Ezin izan da eskatutako irteeretako bat sortu: PDF dokumentua"},
        {"Internet sin carpeta", "E", "FICHEROINTERNET", "no-existe/envio.180", false,
         "Ezin da '%1' fitxategia sortu: '%2' karpeta ez da existitzen.",
         "Ezin izan da eskatutako irteeretako bat sortu: Interneterako fitxategia"},
        {"Internet sin carpeta, en castellano", "C", "FICHEROINTERNET", "no-existe/envio.180", false,
         "No se puede crear el fichero '%1': la carpeta '%2' no existe.",
         "No se pudo generar una de las salidas solicitadas: fichero para Internet"},
        {"Internet ocupado", "E", "FICHEROINTERNET", "envio.180", true,
         "Ezin da '%1' fitxategia ordeztu: karpeta bat da.",
         "Ezin izan da eskatutako irteeretako bat sortu: Interneterako fitxategia"},
    };
    // Long texts go on in continuation records, joined with a blank where
    // the text was cut.
    const auto sinBlancos = [](QString t) { return t.remove(u' '); };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoModulo e;
        e.escribirDatos(e.presentacionMinima());
        const QString salida = e.fichero(QString::fromLatin1(c.salida));
        if (c.ocupada) {
            ASSERT_TRUE(QDir().mkpath(salida));
        }
        QMap<QString, QString> claves = {{"IDIOMA", QString::fromLatin1(c.idioma)},
                                         {QString::fromLatin1(c.clave), salida}};
        if (!claves.contains(QStringLiteral("FicheroPDF")))
            claves.insert(QStringLiteral("FicheroPDF"), e.fichero("hoja.pdf"));
        e.escribirParametros(claves);
        EXPECT_EQ(e.ejecutar(), 1) << e.salida().toStdString();
        QString aviso, motivo;
        for (const auto& r : e.errores()) {
            if (r.codigo == QLatin1String("995")) aviso = r.descripcion;
            if (r.codigo == QLatin1String("992")) motivo = r.descripcion;
        }
        const QString esperado = QString::fromUtf8(c.aviso)
                                     .replace(QLatin1String("%2"), QFileInfo(salida).absolutePath())
                                     .replace(QLatin1String("%1"), salida);
        EXPECT_EQ(sinBlancos(aviso), sinBlancos(esperado));
        EXPECT_EQ(sinBlancos(motivo), sinBlancos(QString::fromUtf8(c.motivo)));
        // Nothing of a Basque run's records is Spanish. The records name
        // the test's files, whose folder names are the machine's: a word
        // they hold themselves cannot be told apart from the records' own.
        const QString temporal = QDir::tempPath() + u'/' + QFileInfo(QDir::tempPath()).canonicalFilePath();
        if (QLatin1String(c.idioma) == QLatin1String("E"))
            for (const auto& r : e.errores())
                for (const char* palabra : {" el ", " la ", " no ", " se ", " de ", "fichero", "carpeta", "Proceso"})
                    if (!temporal.contains(QLatin1String(palabra))) {
                        EXPECT_FALSE((u' ' + r.descripcion + u' ').contains(QLatin1String(palabra)))
                            << r.codigo.toStdString() << " " << r.descripcion.toStdString();
                    }
    }
}
