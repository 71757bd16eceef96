// The outputs of a paper or PDF presentation inside the test process: the
// composition of the printed values, the label, the unit data file and its
// copy, the copies table and the one-job mode, and the PDF417 symbols of a
// declaration. The layout is the fixture's small document "180" (see
// EntornoModulo::instalarImpresos).

#include "PresentacionEnMemoria.h"

#include "form180/CopiaUnidad.h"
#include "form180/FuncionesEspecialesObjetos.h"
#include "form180/Principal.h"
#include "shared/Principal.h"

#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/TestFolders.h"
#include "printengine/B_PRINTER.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

using pruebas180::PresentacionEnMemoria;

namespace {

namespace feo = kwp180::FuncionesEspecialesObjetos;

QString ejecutarPrograma(const QString& programa, const QStringList& argumentos, int* estado = nullptr)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(120000);
    if (estado) *estado = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page codes of a PDF, in page order, from the text the template pages
// carry ("IMPRESO 18001" or "INPRIMAKIA 18001").
QStringList paginasPdf(const QString& pdf)
{
    QStringList r;
    const QString texto =
        ejecutarPrograma(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const QString& pagina : texto.split(u'\f')) {
        const auto m = QRegularExpression(QStringLiteral("(IMPRESO|INPRIMAKIA) (180\\d\\d)")).match(pagina);
        if (m.hasMatch()) r << m.captured(2);
    }
    return r;
}

// A presentation in memory with the fixture's layout, the program folder
// pointing at the fixture (page images) and the definition database as the
// run's.
class Salidas {
public:
    explicit Salidas(const QMap<QString, QString>& parametros = {})
        : m(parametros)
    {
        m_programa = qgetenv("ZKQ_PROGRAM_DIR");
        qputenv("ZKQ_PROGRAM_DIR", QFile::encodeName(m.e.carpetaPrograma()));
        kwp180::Principal::dtbDefiniciones = &m.db;
    }
    ~Salidas()
    {
        kwp180::Principal::dtbDefiniciones = nullptr;
        qputenv("ZKQ_PROGRAM_DIR", m_programa);
    }

    // Records "0" and "6" of the presenter, as the read loop hands them.
    void presentador(int declaraciones, int perceptores)
    {
        const QStringList p = m.e.presentador(declaraciones, perceptores);
        bool ok = true;
        ASSERT_TRUE(m.p->objPresentador->booCargarRegistro(p[0], "0", ok));
        ASSERT_TRUE(m.p->objPresentador->booCargarRegistro(p[1], "6", ok));
        m_lineas << p;
    }
    // One declaration with its recipients, stored as the read loop does.
    kwp180::clsDeclaracion& declaracion(const QString& nif, const QString& referencia, int perceptores)
    {
        QStringList l = m.e.declaracion(nif, referencia, perceptores);
        m_lineas << l;
        kwp180::clsDeclaracion& d = m.nuevaDeclaracion();
        bool ok = true;
        EXPECT_TRUE(d.objDeclarante->booCargarRegistro(l[0], "1", ok));
        EXPECT_TRUE(d.booGuardarRegistro(l[0], "1"));
        EXPECT_TRUE(d.objDeclarante->booCargarRegistro(l[1], "8", ok));
        EXPECT_TRUE(d.objDeclarante->booValidar());
        d.objGrupoPerceptor->objDeclaracion = &d;
        for (int i = 2; i < l.size(); ++i) {
            EXPECT_TRUE(d.objGrupoPerceptor->booValidar(l[i]));
            EXPECT_TRUE(d.booGuardarRegistro(l[i], "2"));
        }
        return d;
    }
    // A presenter and two declarations of one recipient each.
    void presentacion()
    {
        presentador(2, 2);
        declaracion("22222222J", "REF0000000001", 1);
        declaracion("44444444A", "REF0000000002", 1);
    }
    common::Coleccion& objeto(common::Coleccion& col, const char* nombre) { return *feo::colObjeto(col, nombre); }
    common::Coleccion& pres() { return objeto(m.p->objPresentador->colValores, "PRESENTADOR"); }
    common::Coleccion& otros(const char* nombre) { return objeto(m.p->colOtros, nombre); }
    common::Coleccion& declarante(int n)
    {
        return objeto(m.p->colDeclaraciones[size_t(n - 1)]->objDeclarante->colValores, "DECLARANTE");
    }
    QString txt(common::Coleccion& rec, const char* propiedad) { return rec.item(propiedad).toString(); }

    // Engine start, outputs and the PDF saved: what the end of the
    // presentation does after a good unit step.
    bool salidas(bool& normal, bool& pdf)
    {
        if (!m.p->booIniciarProcesadorImpresion(normal, pdf)) return false;
        const bool ok = m.p->booObtenerSalidas(!m.p->objPresentador->colRegistros.isEmpty(), normal, pdf);
        if (ok && pdf && !m.p->booGenerarDocumentoPDF(false)) return false;
        return ok;
    }

    PresentacionEnMemoria m;
    QStringList m_lineas;

private:
    QByteArray m_programa;
};

} // namespace

// The derived values of each copy and declaration, and the label of a
// collective and an individual presentation.
TEST(SalidasModulo, ComposicionDeValoresImpresos)
{
    platform::ScopedRecordingUi ui;
    Salidas s;
    s.presentacion();
    s.declaracion("55555555K", "REF0000000003", 1);
    auto& g = s.m.objetos;
    kwp180::clsPresentacion& p = *s.m.p;

    struct CasoPostal {
        qint32 codigo;
        qint32 provincia;
        const char* impreso;
        const char* descripcion;
    };
    // Postal code with five digits (none for 0); the province looked up by
    // its number without leading zeros, always in Spanish.
    for (const CasoPostal& c : {CasoPostal{1234, 1, "01234", "ARABA/ALAVA"}, CasoPostal{0, 48, "", "ZELVORA"},
             CasoPostal{48001, 99, "48001", ""}}) {
        SCOPED_TRACE(c.impreso);
        g.AsignarValor("PRESENTADOR", "COD_POS", QVariant(c.codigo), s.pres());
        g.AsignarValor("PRESENTADOR", "COD_PROV", QVariant(c.provincia), s.pres());
        g.AsignarValor("PRESENTADOR", "PISO", QVariant(QStringLiteral("3")), s.pres());
        g.AsignarValor("PRESENTADOR", "REFERENCIA_IMPRESION_PRES", QVariant(QStringLiteral("PRES-REF")), s.pres());
        p.ComponerPresentador(true);
        EXPECT_EQ(s.txt(s.pres(), "COD_POS_IMPR_PRES"), QString::fromLatin1(c.impreso));
        EXPECT_EQ(s.txt(s.pres(), "DESCPROV"), QString::fromLatin1(c.descripcion));
        EXPECT_EQ(s.txt(s.pres(), "PISO_IMPR_PRES"), QStringLiteral("3"));
        EXPECT_EQ(s.txt(s.pres(), "SELLO_PRES"), p.strSelloDigital);
        EXPECT_EQ(s.txt(s.otros("DEC_180"), "REFERENCIA"), QStringLiteral("PRES-REF"));
        EXPECT_EQ(s.txt(s.otros("OTROS"), "EJEMPLAR_ADM_SN"), QStringLiteral("X"));
        EXPECT_EQ(s.txt(s.otros("OTROS"), "EJEMPLAR_INT_SN"), QString());
    }

    struct CasoDeclaracion {
        const char* complementaria;
        const char* sustitutiva;
        bool administracion;
        const char* marcaC;
        const char* marcaS;
    };
    // Exact after upper-casing: "c" marks, " C" does not.
    for (const CasoDeclaracion& c : {CasoDeclaracion{"c", "S", true, "X", "X"},
             CasoDeclaracion{" C", "", false, "", ""}, CasoDeclaracion{"C", "s ", true, "X", ""}}) {
        SCOPED_TRACE(c.complementaria);
        g.AsignarValor(
            "DECLARANTE", "DECLARACION_DECL_C", QVariant(QString::fromLatin1(c.complementaria)), s.declarante(2));
        g.AsignarValor(
            "DECLARANTE", "DECLARACION_DECL_S", QVariant(QString::fromLatin1(c.sustitutiva)), s.declarante(2));
        g.AsignarValor(
            "DECLARANTE", "REFERENCIA_IMPRESION_DECL", QVariant(QStringLiteral("DEC2-REF")), s.declarante(2));
        p.ComponerDeclaraciones(c.administracion, 2);
        EXPECT_EQ(s.txt(s.otros("DEC_180"), "DECL_COMP_DECLN"), QString::fromLatin1(c.marcaC));
        EXPECT_EQ(s.txt(s.otros("DEC_180"), "DECL_SUST_DECLN"), QString::fromLatin1(c.marcaS));
        EXPECT_EQ(s.txt(s.otros("DEC_180"), "REFERENCIA"), QStringLiteral("DEC2-REF"));
        EXPECT_EQ(s.txt(s.otros("OTROS"), "EJEMPLAR_ADM_SN"), c.administracion ? QStringLiteral("X") : QString());
        EXPECT_EQ(s.txt(s.otros("OTROS"), "EJEMPLAR_INT_SN"), c.administracion ? QString() : QStringLiteral("X"));
        EXPECT_EQ(s.txt(s.otros("DEC_180"), "SOP_COL_DECL_SN"), QStringLiteral("X"));
        EXPECT_EQ(s.txt(s.otros("DEC_180"), "SOP_IND_SN"), QString());
    }

    // Collective label: totals as the presenter states them.
    g.AsignarValor("PRESENTADOR", "TOT_PERC_PRES", QVariant(qint32(10)), s.pres());
    g.AsignarValor("PRESENTADOR", "TOT_DECL_PRES", QVariant(qint32(3)), s.pres());
    common::Coleccion etiqueta;
    ASSERT_TRUE(feo::booAgregarObjeto(g, "ETIQUETA", etiqueta));
    p.ComponerEtiquetas(true, etiqueta);
    common::Coleccion& et = s.objeto(etiqueta, "ETIQUETA");
    EXPECT_EQ(et.item("TOTALREG_ETIQ").toInt(), 14);
    EXPECT_EQ(et.item("TOTAL_DEC_ETIQUETA").toInt(), 3);
    EXPECT_EQ(et.item("TOTAL_PERC_ETIQUETA").toInt(), 10);
    EXPECT_EQ(s.txt(et, "DESCTIPODECL_ETIQUETA"), QStringLiteral("Taldekakoa / Colectiva"));
    EXPECT_EQ(s.txt(et, "NIF_ETIQUETA"), QStringLiteral("11111111H"));
    EXPECT_EQ(s.txt(et, "SELLO"), p.strSelloDigital);
    EXPECT_EQ(et.item("EJERCICIO_ETIQUETA").toInt(), 2015);

    // The same presentation without its presenter: one declaration, and
    // the individual label from the first declarant.
    Salidas i;
    kwp180::clsDeclaracion& d = i.declaracion("22222222J", "REF0000000001", 10);
    (void)d;
    i.m.p->ComponerDeclaraciones(true, 1);
    EXPECT_EQ(i.txt(i.otros("DEC_180"), "SOP_IND_SN"), QStringLiteral("X"));
    EXPECT_EQ(i.txt(i.otros("DEC_180"), "SOP_COL_DECL_SN"), QString());
    common::Coleccion etiquetaI;
    ASSERT_TRUE(feo::booAgregarObjeto(i.m.objetos, "ETIQUETA", etiquetaI));
    i.m.p->ComponerEtiquetas(false, etiquetaI);
    common::Coleccion& eti = i.objeto(etiquetaI, "ETIQUETA");
    EXPECT_EQ(eti.item("TOTALREG_ETIQ").toInt(), 11);
    EXPECT_EQ(eti.item("TOTAL_DEC_ETIQUETA").toInt(), 1);
    EXPECT_EQ(i.txt(eti, "DESCTIPODECL_ETIQUETA"), QStringLiteral("Banakoa / Individual"));
    EXPECT_EQ(i.txt(eti, "NIF_ETIQUETA"), QStringLiteral("22222222J"));

    // The address words.
    QString linea = QStringLiteral("CALLE ");
    kwp180::clsPresentacion::AnadirPalabra(linea, QStringLiteral("  MAYOR  "));
    EXPECT_EQ(linea, QStringLiteral("CALLE MAYOR "));
    kwp180::clsPresentacion::AnadirPalabra(linea, QStringLiteral("   "));
    EXPECT_EQ(linea, QStringLiteral("CALLE MAYOR "));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
}

// The unit data file holds the presenter's "0" and each declaration's "1"
// and "2" lines in reading order; the copy lands in the folder complete and
// equal, and every way it cannot is a serious record and a failed step.
TEST(SalidasModulo, FicheroDeLaUnidadYSuCopia)
{
    platform::ScopedRecordingUi ui;
    Salidas s;
    s.presentacion();
    kwp180::clsPresentacion& p = *s.m.p;
    bool cancelado = false;
    ASSERT_TRUE(p.booSeleccionarUnidad(cancelado)) << s.m.codigos().join(",").toStdString();
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(p.lngNumUnidades(), 1);
    const QString copia = s.m.e.carpetaUnidad() + QStringLiteral("/RTTRV2015.TXT");
    const QByteArray bytes = testsupport::readBytes(copia);
    EXPECT_EQ(bytes, testsupport::readBytes(p.strFicheroDisco));
    const QList<QByteArray> lineas = bytes.split('\n');
    ASSERT_EQ(lineas.size(), 6); // 0, 1, 2, 1, 2 and the empty rest
    QString tipos;
    for (const QByteArray& l : lineas.mid(0, 5)) {
        EXPECT_TRUE(l.endsWith('\r'));
        tipos += QChar::fromLatin1(l.at(0));
    }
    EXPECT_EQ(tipos, QStringLiteral("01212"));
    EXPECT_TRUE(lineas[1].contains("22222222J"));
    EXPECT_TRUE(lineas[3].contains("44444444A"));
    // No temporary name is left behind.
    EXPECT_EQ(QDir(s.m.e.carpetaUnidad()).entryList(QDir::Files), QStringList{QStringLiteral("RTTRV2015.TXT")});
    // Without a screen nothing is shown; with one, a copy names where the
    // file went, in the run's language, whether the folder was given or
    // chosen by the user.
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
    {
        const struct {
            const char* idioma;
            bool elegida;
            const char* texto;
        } conPantalla[] = {{"C", false, "El fichero para la unidad se ha copiado en: "},
                           {"E", true, "Unitaterako fitxategia hemen kopiatu da: "}};
        pmshared::Principal::EstablecerHayPantalla(true);
        for (const auto& c : conPantalla) {
            SCOPED_TRACE(c.idioma);
            ui->clear();
            kwp180::clsCopiaUnidad unidad;
            unidad.objGestorErrores = &s.m.errores;
            unidad.objGestorMensajes = &s.m.mensajes;
            unidad.strFicheroDatos = p.strFicheroDisco;
            unidad.strCodigoNombre = QStringLiteral("RTTRV2015");
            unidad.strIdioma = QString::fromLatin1(c.idioma);
            if (c.elegida) ui->queueFile(s.m.e.carpetaUnidad());
            bool marca = false;
            EXPECT_TRUE(unidad.booCopiar(c.elegida ? QString() : s.m.e.carpetaUnidad(), nullptr, marca));
            EXPECT_EQ(ui->boxTexts(), QStringList{QString::fromLatin1(c.texto) + copia});
        }
        pmshared::Principal::EstablecerHayPantalla(std::nullopt);
    }

    // The unit-copy class on its own: each failure names why.
    const QString solo = s.m.e.fichero(QStringLiteral("solo-lectura"));
    QDir().mkpath(solo);
    QFile::setPermissions(solo, QFile::ReadOwner | QFile::ExeOwner);
    struct Caso {
        QString unidad;
        const char* motivo;
    };
    const Caso casos[] = {{s.m.e.fichero(QStringLiteral("no-existe")), "no existe"}, {solo, "no se puede escribir"},
        {QString(), "UNIDAD"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.motivo);
        kwp180::clsCopiaUnidad unidad;
        unidad.objGestorErrores = &s.m.errores;
        unidad.objGestorMensajes = &s.m.mensajes;
        unidad.strFicheroDatos = p.strFicheroDisco;
        unidad.strCodigoNombre = QStringLiteral("RTTRV2015");
        bool marca = false;
        EXPECT_FALSE(unidad.booCopiar(c.unidad, nullptr, marca));
        EXPECT_TRUE(unidad.booCompletado());
        // The error file read back, then opened again empty for the next case.
        s.m.errores.booCerrarFicErrores();
        const auto todos = s.m.e.errores();
        s.m.errores.booAbrirFicErrores();
        ASSERT_FALSE(todos.isEmpty());
        EXPECT_EQ(todos.last().codigo, QStringLiteral("997"));
        EXPECT_EQ(todos.last().tipo, QStringLiteral("GRV"));
        EXPECT_TRUE(todos.last().descripcion.contains(QString::fromLatin1(c.motivo)))
            << todos.last().descripcion.toStdString();
    }
    QFile::setPermissions(solo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Without a presenter record the unit file starts with the first "1"; a
// presenter that cannot be appended stops the step before any copy.
TEST(SalidasModulo, UnidadSinPresentadorYAnexoFallido)
{
    platform::ScopedRecordingUi ui;
    Salidas s;
    s.declaracion("22222222J", "REF0000000001", 2);
    ASSERT_TRUE(s.m.p->booObtenerFicheroDisquette());
    const QByteArray bytes = testsupport::readBytes(s.m.p->strFicheroDisco);
    EXPECT_TRUE(bytes.startsWith('1'));
    EXPECT_EQ(bytes.count('\n'), 3);

    Salidas t;
    t.presentacion();
    QFile::remove(t.m.p->strFicheroDisco);
    QDir().mkpath(t.m.p->strFicheroDisco); // a folder: nothing can be appended
    bool cancelado = false;
    EXPECT_FALSE(t.m.p->booSeleccionarUnidad(cancelado));
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(t.m.p->lngNumUnidades(), 0);
    EXPECT_TRUE(QDir(t.m.e.carpetaUnidad()).entryList(QDir::Files).isEmpty());
    QDir().rmdir(t.m.p->strFicheroDisco);
}

// How many copies of which kind go into the PDF document, in which order:
// the administration copy (presenter, each declaration with its PDF417
// page, label) once at most, then the interested-party copy as often as
// asked.
TEST(SalidasModulo, TablaDeCopiasEnElPdf)
{
    const QString adm = QStringLiteral("18001 18002 18003 18002 18003 18004");
    const QString inte = QStringLiteral("18001 18002 18002");
    struct Caso {
        const char* copiasAdm;
        const char* copiasInt;
        QString paginas;
    };
    const Caso casos[] = {
        {"1", "0", adm},
        {"3", "0", adm},
        {"0", "1", inte},
        {"", "1", inte},
        {"-2", "1", inte},
        {"1", "2", adm + u' ' + inte + u' ' + inte},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.copiasAdm) + "/" + c.copiasInt);
        platform::ScopedRecordingUi ui;
        Salidas s({{"COPIASADMINISTRACION", c.copiasAdm}, {"COPIASINTERESADO", c.copiasInt},
            {"FicheroPDF", QStringLiteral("salida.pdf")}});
        const QString pdf = s.m.e.fichero(QStringLiteral("salida.pdf"));
        s.presentacion();
        bool normal = true, enPdf = false;
        QFile::remove(pdf);
        // The fixture's parameter file names "salida.pdf": point it here.
        {
            QByteArray par = testsupport::readBytes(s.m.e.ficheroParametros());
            par.replace("FicheroPDF=salida.pdf", platform::encode("FicheroPDF=" + pdf));
            ASSERT_TRUE(testsupport::writeBytes(s.m.e.ficheroParametros(), par));
            bool aceptado = true;
            ASSERT_TRUE(s.m.parametros.booCargar_FicParametros(s.m.e.ficheroParametros(), aceptado, false));
        }
        ASSERT_TRUE(s.salidas(normal, enPdf)) << ui->boxTexts().join("\n").toStdString();
        EXPECT_FALSE(normal);
        EXPECT_TRUE(enPdf);
        EXPECT_EQ(ejecutarPrograma(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf})
                      .contains("No syntax or stream encoding errors"),
            true);
        EXPECT_EQ(paginasPdf(pdf).join(u' '), c.paginas);
        EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
    }
}

// Printer runs: every copy its own job, or one job for all with
// SOLO_UN_DOC exactly "X".
TEST(SalidasModulo, UnSoloTrabajoDeImpresora)
{
    struct Caso {
        const char* soloUnDoc;
        int trabajos;
    };
    for (const Caso& c : {Caso{"X", 1}, Caso{"x", 3}, Caso{"N", 3}}) {
        SCOPED_TRACE(c.soloUnDoc);
        platform::ScopedRecordingUi ui;
        Salidas s({{"COPIASADMINISTRACION", "1"}, {"COPIASINTERESADO", "2"}, {"IMPRESORA", "PRUEBA"},
            {"SOLO_UN_DOC", c.soloUnDoc}});
        printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{QStringLiteral("PRUEBA")});
        const QString salida = s.m.e.fichero(QStringLiteral("impresora.pdf"));
        printengine::B_PRINTER::EstablecerFicheroSalida(salida);
        const int antes = printengine::B_PRINTER::lngDocumentosTerminados();
        s.presentacion();
        bool normal = false, pdf = true;
        EXPECT_TRUE(s.salidas(normal, pdf)) << ui->boxTexts().join("\n").toStdString();
        EXPECT_TRUE(normal);
        EXPECT_FALSE(pdf);
        EXPECT_EQ(printengine::B_PRINTER::lngDocumentosTerminados() - antes, c.trabajos);
        printengine::B_PRINTER::EstablecerFicheroSalida(QString());
        printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
    }
}

// A declaration whose data need more than eight symbols gets no PDF417
// page and a warning naming its declarant (NIF and name), and the output goes on; the next
// declaration's symbols do not let its PDF417 page print, and no bitmap is
// left behind.
TEST(SalidasModulo, SimbolosDeMasDeOchoBloquesAvisan)
{
    platform::ScopedRecordingUi ui;
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath(QStringLiteral("salida.pdf"));
    Salidas s({{"COPIASADMINISTRACION", "1"}, {"COPIASINTERESADO", "0"}, {"FicheroPDF", pdf}});
    s.presentador(2, 2);
    kwp180::clsDeclaracion& grande = s.declaracion("22222222J", "REF0000000001", 1);
    s.declaracion("44444444A", "REF0000000002", 1);
    // Data that do not compress: far more than eight blocks.
    QByteArray ruido;
    auto* azar = QRandomGenerator::global();
    for (int i = 0; i < 60000; ++i) ruido += char('A' + azar->bounded(26));
    ASSERT_TRUE(testsupport::writeBytes(grande.strFicheroPDF, ruido));
    const QStringList antes = QDir::temp().entryList(QDir::Files);

    kwp180::clsPresentacion& p = *s.m.p;
    common::Coleccion pdf180;
    ASSERT_TRUE(s.m.objetos.booCrearObjeto("PDF180", pdf180));
    bool demasiados = false;
    EXPECT_FALSE(p.booCalcularBMP(grande, pdf180, &demasiados));
    EXPECT_TRUE(demasiados);
    EXPECT_EQ(s.txt(pdf180, "PDF_BMP_01"), QString());

    bool normal = false, enPdf = false;
    EXPECT_TRUE(s.salidas(normal, enPdf)) << ui->boxTexts().join("\n").toStdString();
    // The large declaration's cover without its PDF417 page; the next one's.
    EXPECT_EQ(paginasPdf(pdf).join(u' '), QStringLiteral("18001 18002 18002 18003 18004"));
    s.m.errores.booCerrarFicErrores();
    const auto errores = s.m.e.errores();
    bool nombrada = false;
    for (const auto& r : errores) {
        EXPECT_NE(r.tipo, QLatin1String("GRV")) << r.codigo.toStdString();
        if (r.codigo == QLatin1String("996") && r.tipo == QLatin1String("AVI")
            && r.referencia == QLatin1String("REF0000000001")
            && r.descripcion.endsWith(QLatin1String(": 22222222J ARRIAGA LANDA MIREN")))
            nombrada = true;
    }
    EXPECT_TRUE(nombrada);
    // No bitmap of the failed encoding stays in the temporary folder.
    QStringList despues = QDir::temp().entryList(QDir::Files);
    for (const QString& f : antes) despues.removeAll(f);
    for (const QString& f : despues)
        EXPECT_FALSE(f.endsWith(QStringLiteral(".BMP"), Qt::CaseInsensitive)) << f.toStdString();
}

// The plain copy of a declaration's PDF417 data holds taxpayer data: it is
// written to the module's state folder only when the installation asks.
TEST(SalidasModulo, CopiaPlanaDeLosDatosPDF417SoloSiSePide)
{
    platform::ScopedRecordingUi ui;
    Salidas s;
    s.presentador(1, 1);
    kwp180::clsDeclaracion& d = s.declaracion("22222222J", "REF0000000001", 1);
    const QByteArray estadoAnterior = qgetenv("ZKQ_STATE_DIR");
    qputenv("ZKQ_STATE_DIR", QFile::encodeName(s.m.e.carpetaEstado()));
    const QString copia = s.m.e.carpetaEstado() + QStringLiteral("/ZKQPDF.txt");
    for (bool pedida : {false, true}) {
        SCOPED_TRACE(pedida);
        QFile::remove(copia);
        ASSERT_TRUE(testsupport::writeBytes(s.m.e.carpetaPrograma() + QStringLiteral("/Instal.ini"),
                                            pedida ? "[Opciones]\r\nCOPIA_ZKQPDF=S\r\n" : "[Opciones]\r\n"));
        common::Coleccion pdf180;
        ASSERT_TRUE(s.m.objetos.booCrearObjeto("PDF180", pdf180));
        ASSERT_TRUE(s.m.p->booCalcularBMP(d, pdf180));
        // One symbol: only the first name is set, and it names a bitmap.
        const QString primero = s.txt(pdf180, "PDF_BMP_01");
        EXPECT_TRUE(QFileInfo(primero).size() > 0);
        EXPECT_EQ(s.txt(pdf180, "PDF_BMP_02"), QString());
        QFile::remove(primero);
        EXPECT_EQ(QFileInfo::exists(copia), pedida);
        if (pedida) {
            EXPECT_EQ(testsupport::readBytes(copia), testsupport::readBytes(d.strFicheroPDF));
        }
    }
    qputenv("ZKQ_STATE_DIR", estadoAnterior);
}
