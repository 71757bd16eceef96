// The viewer of the file to present: its record-type table, how a field is
// rendered, the copies dialog, the record tree of a data file and of an
// Internet file, the field grid, and the print to a text file.

#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Folders.h"
#include "platform/RecordingUi.h"
#include "platform/Regional.h"
#include "platform/SqlEngine.h"
#include "platform/TemporaryFiles.h"
#include "platform/TextCodec.h"
#include "platform/ZipArchive.h"
#include "platform/testsupport/Esperas.h"
#include "platform/testsupport/SinPrivilegios.h"
#include "platform/testsupport/TestFolders.h"
#include "printengine/B_PRINTER.h"
#include "viewer/F_DatoFormat.h"
#include "viewer/F_IMP_SEL.h"
#include "viewer/F_PANTALLA_VISOR.h"
#include "viewer/FormatoVisor.h"
#include "viewer/clsVisor.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace sql = platform::sql;
using viewer::F_PANTALLA_VISOR;
using viewer::clsVisor;

namespace {

// The program folder's, which a child run as another user reaches too.
QString bdLectura() { return platform::joinPath(platform::programFolder(), QStringLiteral("TRV180R15.MDB")); }

// A viewer on the shipped definitions, as the main program sets it up.
struct Visor {
    clsVisor v;
    explicit Visor(const QString& idioma = QStringLiteral("C"))
    {
        v.strIdioma = idioma;
        v.strBDL = bdLectura();
        v.strTablaFormatoEntrada = QStringLiteral("MI_FORMATO_ENTRADA");
        v.strMascaraFicDisquete = QStringLiteral("*.*");
        v.strMascaraFicInternet = QStringLiteral("*.180");
        v.strFicheroConfiguracion = platform::joinPath(platform::stateFolder(), QStringLiteral("VISOR.INI"));
    }
};

// A record of the form-180 layout with its defaults and the given fields.
QString registro(clsVisor& v, const QString& tipo, const QList<std::pair<QString, QString>>& campos)
{
    QString r = v.GesFicheros.strGenerarRegistroValDefecto(tipo);
    for (const auto& [campo, valor] : campos) {
        QString error;
        EXPECT_TRUE(v.GesFicheros.booFTO_AsignarValor(r, valor, campo, QString(), 0, tipo, false, error))
            << campo.toStdString() << " " << error.toStdString();
    }
    return r;
}

// A collective data file: presenter, its extra record, two declarants each
// with a summary and recipients.
QStringList ficheroColectivo(clsVisor& v)
{
    return {registro(v, "0", {{"NIF_PRES", "11111111H"}, {"NOMBRE_PRES", "ASESORIA ZELVORA"}}),
            registro(v, "6", {{"NOM_PERSONA_PRES", "CONTACTO"}}),
            registro(v, "1", {{"NIF_DECL_1", "22222222J"}}),
            registro(v, "8", {{"NIF_DECL_8", "22222222J"}, {"IMPORTEBASE_DECL", "400050"}}),
            registro(v, "2", {{"NIF_PERC_PERC", "33333333P"}, {"BASERET_PERC", "123456"}}),
            registro(v, "2", {{"NIF_PERC_PERC", "44444444A"}}),
            registro(v, "1", {{"NIF_DECL_1", "55555555K"}}),
            registro(v, "8", {{"NIF_DECL_8", "55555555K"}}),
            registro(v, "2", {{"NIF_PERC_PERC", "66666666Q"}})};
}

void escribir(const QString& ruta, const QStringList& lineas, const char* fin = "\r\n")
{
    QByteArray b;
    for (const QString& l : lineas) b += platform::encode(l) + fin;
    ASSERT_TRUE(testsupport::writeBytes(ruta, b));
}

// The tree as text: one line per node, indented by depth.
QStringList arbol(QTreeWidget* t)
{
    QStringList out;
    std::function<void(QTreeWidgetItem*, int)> rec = [&](QTreeWidgetItem* n, int d) {
        out << QString(2 * d, QLatin1Char(' ')) + n->text(0);
        for (int i = 0; i < n->childCount(); ++i) rec(n->child(i), d + 1);
    };
    for (int i = 0; i < t->topLevelItemCount(); ++i) rec(t->topLevelItem(i), 0);
    return out;
}

QList<QTreeWidgetItem*> nodos(QTreeWidget* t)
{
    QList<QTreeWidgetItem*> out;
    std::function<void(QTreeWidgetItem*)> rec = [&](QTreeWidgetItem* n) {
        out << n;
        for (int i = 0; i < n->childCount(); ++i) rec(n->child(i));
    };
    for (int i = 0; i < t->topLevelItemCount(); ++i) rec(t->topLevelItem(i));
    return out;
}

// --- Record-type table --------------------------------------------------------------

struct BdTipos {
    testsupport::TempDir dir;
    sql::Database db;
    BdTipos(const QStringList& filas)
    {
        EXPECT_TRUE(db.open(dir.file("T.MDB"), sql::OpenMode::Shared, true));
        EXPECT_TRUE(db.exec(QStringLiteral(
            "CREATE TABLE VISOR_REGISTROS_TRATABLES (TIPO_REG TEXT, PADRE_COLECTIVA TEXT, PADRE_INDIVIDUAL TEXT, "
            "EXCLUSIVO_COLECTIVAS TEXT, CAMPO_CONTENIDO TEXT, DES_CAS TEXT, DES_EUS TEXT)")));
        for (const QString& f : filas) {
            sql::Statement st = db.prepare(
                QStringLiteral("INSERT INTO VISOR_REGISTROS_TRATABLES VALUES (?,?,?,?,?,?,?)"));
            const QStringList v = f.split(QLatin1Char('|'));
            for (int i = 0; i < 7; ++i) st.bind(i + 1, v[i] == QLatin1String("NULL") ? QVariant() : QVariant(v[i]));
            EXPECT_TRUE(st.exec());
        }
    }
};

TEST(VisorTipos, CargaYConsultas)
{
    platform::ScopedRecordingUi ui;
    BdTipos bd({"A|A|RAIZ| s |CA|Tipo A|A mota", "b|A|b|SI|CB|Tipo B|B mota", "C|b|RAIZ|NULL|CC|Tipo C|C mota",
                "A|X|X|S|CX|Otra|Beste"});
    viewer::ClsGestorTipos t;
    t.strIdioma = QStringLiteral("E");
    EXPECT_FALSE(t.booCargar(bd.db));  // the repeated "A"
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "Cargar");
    EXPECT_EQ(t.colTipos.count(), 3);
    t.strIdioma = QStringLiteral("C");  // too late: the table is loaded
    EXPECT_EQ(t.strObtenerDescripcion("a"), "A mota");
    EXPECT_TRUE(t.booExclusivoColectivas("A"));
    EXPECT_FALSE(t.booExclusivoColectivas("B"));
    EXPECT_FALSE(t.booExclusivoColectivas("C"));
    // A parent naming the type itself is no parent; before anyone says, the
    // file counts as collective.
    EXPECT_EQ(t.strObtenerTipoPadre("A"), "");
    EXPECT_EQ(t.strObtenerTipoPadre("B"), "A");
    t.booFicheroColectivo = false;
    EXPECT_EQ(t.strObtenerTipoPadre("A"), "RAIZ");
    EXPECT_EQ(t.strObtenerTipoPadre("B"), "");
    EXPECT_EQ(t.strValorUltimaInsercion("C"), "");
    t.strValorUltimaInsercion("c", "K_7");
    EXPECT_EQ(t.strValorUltimaInsercion("C"), "K_7");
    t.OlvidarUltimasInserciones();
    EXPECT_EQ(t.strValorUltimaInsercion("C"), "");
    ui->clear();
    EXPECT_EQ(t.strObtenerCampoContenido("Z"), "");
    EXPECT_EQ(t.strValorUltimaInsercion("Z"), "");
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes()[0].title, "Obtener Campo Contenido");
    EXPECT_EQ(ui->boxes()[1].title, "Actualizar Valor");
}

TEST(VisorObjeto, ComprobacionesDeLaInicializacion)
{
    platform::ScopedRecordingUi ui;
    Visor sinMascaras;
    sinMascaras.v.strMascaraFicDisquete = QStringLiteral(" ");
    sinMascaras.v.strMascaraFicInternet.clear();
    EXPECT_FALSE(sinMascaras.v.booInicializar());
    Visor sinBase;
    sinBase.v.strBDL = QStringLiteral("/no/existe.MDB");
    EXPECT_FALSE(sinBase.v.booInicializar());
    EXPECT_EQ(ui->boxTexts(), (QStringList{"Debe consignar al menos una de las máscaras.",
                                           "Falta (o no existe) la base de datos de lectura.'/no/existe.MDB'"}));
    Visor bien;
    EXPECT_TRUE(bien.v.booInicializar());
    EXPECT_EQ(bien.v.objGesMsg.strMensaje("M_LBLSALIR"), "&Salir");
}

// --- Rendering ----------------------------------------------------------------------

TEST(VisorFormato, CeldasPorTipo)
{
    platform::setDecimalSeparator(QStringLiteral(","), QStringLiteral("."));
    struct Caso {
        const char* tipo;
        int longitud;
        const char* valor;
        const char* celda;
    };
    const Caso casos[] = {
        {"IMPORTE", 3, "500", " 5,00"},                    // width 3 + 1 + 1
        {"IMPORTE", 15, "000000123456789", "         1.234.567,89"},
        {"IMPORTE", 3, "000", "     "},
        {"NUMERO", 5, "00000", "     "},
        {"NUMERO_CERO", 5, "00000", "    0"},
        {"NUMERO", 5, "00042", "   42"},
        {"CODIGO_DER", 3, "7", "007"},
        {"CODIGO_IZQ", 3, "7", "700"},
        {"CODIGO_DER", 3, "-7", "007"},                    // a code keeps no sign
        {"CODIGO_DER", 3, "12345", "345"},                 // a number keeps its rightmost digits
        {"", 4, "ABCDEF", "ABCD"},                         // a text its leftmost letters
        {"", 4, "AB", "AB  "},
        {"FILLER", 4, "XXXX", ""},
        {"OCULTO", 4, "XXXX", ""},
        {"IMPORTACION_OCULTO,IMPORTE", 3, "500", " 5,00"},  // widened, rendered as an amount
        {"IMPORTE,OCULTO", 3, "-500", "-5,00"},
        {"NUMEROS", 3, "007", "007"},                       // only begins with a type: plain text
    };
    for (const Caso& c : casos)
        EXPECT_EQ(viewer::formato::strCeldaValor(c.tipo, c.longitud, c.valor), QString::fromLatin1(c.celda))
            << c.tipo << " " << c.valor;
    EXPECT_EQ(viewer::formato::lngLongitudCampo("IMPORTE", 3), 5);
    EXPECT_EQ(viewer::formato::lngLongitudCampo("IMPORTE", 15), 21);
    EXPECT_EQ(viewer::formato::lngNivelSangria("2", ""), 2);
    EXPECT_EQ(viewer::formato::lngNivelSangria("R01", ""), 0);
    EXPECT_EQ(viewer::formato::lngNivelSangria("X", "X"), 2);
}

TEST(VisorFormato, LineaDeCabeceraYDeRegistro)
{
    auto campo = [](const char* descripcion, int longitud, const char* tipo) {
        auto c = common::newColeccion();
        for (int i = 1; i <= 13; ++i) c->add(QString());
        c->item(5) = QString::number(longitud);
        c->item(9) = QString::fromLatin1(descripcion);
        c->item(13) = QString::fromLatin1(tipo);
        return QVariant::fromValue(c);
    };
    common::Coleccion campos;
    campos.add(campo("Nombre", 4, ""));
    campos.add(campo("Base", 3, "IMPORTE"));
    campos.add(campo("Relleno", 2, "FILLER"));
    EXPECT_EQ(viewer::formato::strComponerRegistro(common::Coleccion(), campos), "Nomb  Base  ");
    common::Coleccion valores;
    for (const char* v : {"ANA ", "500", "  "}) {
        auto e = common::newColeccion();
        e->add(QString::fromLatin1(v), QStringLiteral("VALOR"));
        valores.add(QVariant::fromValue(e));
    }
    EXPECT_EQ(viewer::formato::strComponerRegistro(valores, campos), "ANA   5,00  ");
}

// --- Copies -------------------------------------------------------------------------

TEST(VisorCopias, LecturaYRango)
{
    platform::ScopedRecordingUi ui;
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{"PRIMERA", "SEGUNDA"});
    struct Caso {
        const char* texto;
        bool aceptado;
        int copias;
    };
    const Caso casos[] = {{".5", false, 0}, {".9", true, 1}, {"-1", false, -1}, {"", false, 0},
                          {"00", false, 0}, {"x", false, 0}, {"99", true, 99},  {"100", false, 100}};
    for (const Caso& c : casos) {
        viewer::F_IMP_SEL d;
        d.strIdioma = QStringLiteral("EUS");
        d.show();
        EXPECT_EQ(d.cmd(0)->text(), "&Onartu");
        d.txtCopias()->setMaxLength(3);  // as a program could set it
        d.txtCopias()->setText(QString::fromLatin1(c.texto));
        d.cmd(0)->click();
        EXPECT_EQ(d.booAceptarPulsado, c.aceptado) << c.texto;
        EXPECT_EQ(d.lngCopias, c.copias) << c.texto;
        EXPECT_EQ(d.isVisible(), !c.aceptado) << c.texto;
    }
    EXPECT_EQ(ui->boxTexts().count(QStringLiteral("0 aldaki inprimatzeko eskatu duzu")), 4);
    // No printer: the PDF file entry stands alone, chosen; Escape still cancels.
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList());
    viewer::F_IMP_SEL vacio;
    vacio.strIdioma = QStringLiteral("EUS");
    vacio.show();
    ASSERT_EQ(vacio.cboImpresoras()->count(), 1);
    EXPECT_EQ(vacio.cboImpresoras()->currentText(), "Sortu PDF fitxategi bat");
    EXPECT_TRUE(vacio.cmd(0)->isEnabled());
    QTest::keyClick(&vacio, Qt::Key_Escape);
    EXPECT_FALSE(vacio.isVisible());
    EXPECT_FALSE(vacio.booAceptarPulsado);
    viewer::F_IMP_SEL pdf;
    pdf.show();
    pdf.cmd(0)->click();
    EXPECT_TRUE(pdf.booAceptarPulsado);
    EXPECT_TRUE(printengine::B_PRINTER::booEsEntradaPdf(pdf.strImpresora)) << pdf.strImpresora.toStdString();
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
}

// --- The record tree ----------------------------------------------------------------

const QStringList kArbolColectivo{
    "Presentador: 11111111H",
    "  Datos adicionales del presentador: CONTACTO",
    "  Declarante: 22222222J",
    "    Resumen del declarante: 22222222J",
    "    Perceptor: 33333333P",
    "    Perceptor: 44444444A",
    "  Declarante: 55555555K",
    "    Resumen del declarante: 55555555K",
    "    Perceptor: 66666666Q",
};

// The viewer's four buttons (the run's error file after a run, a cancelled
// one too) each have their own key in both languages: in Basque Alt+I is
// Irten, the print button's I&nprimatu another.
TEST(VisorTeclas, CadaBotonTieneSuLetraEnLosDosIdiomas)
{
    for (const char* idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        platform::ScopedRecordingUi ui;
        Visor s{QString::fromLatin1(idioma)};
        ASSERT_TRUE(s.v.booInicializar());
        F_PANTALLA_VISOR w(s.v);
        QList<QKeySequence> teclas;
        QStringList textos;
        for (int i = 4; i < 8; ++i) {
            const QKeySequence tecla = QKeySequence::mnemonic(w.cmd(i)->text());
            EXPECT_FALSE(tecla.isEmpty()) << w.cmd(i)->text().toStdString();
            EXPECT_FALSE(teclas.contains(tecla)) << w.cmd(i)->text().toStdString() << " among "
                                                 << textos.join(" | ").toStdString();
            teclas << tecla;
            textos << w.cmd(i)->text();
        }
        // The exit's key leaves the window.
        w.show();
        QApplication::setActiveWindow(&w);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w.isVisible());
        const QString salir = w.cmd(6)->text();
        ASSERT_EQ(salir, QLatin1String(*idioma == 'E' ? "&Irten" : "&Salir"));
        QTest::keyClick(&w, *idioma == 'E' ? Qt::Key_I : Qt::Key_S, Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("|").toStdString();
    }
}

TEST(VisorArbol, FicheroColectivoEIndividualEnLaMismaVentana)
{
    platform::ScopedRecordingUi ui;
    Visor s;
    ASSERT_TRUE(s.v.booInicializar());
    testsupport::TempDir dir;
    const QStringList lineas = ficheroColectivo(s.v);
    escribir(dir.file("COLECTIVO.TXT"), lineas);
    escribir(dir.file("LF.TXT"), lineas, "\n");
    escribir(dir.file("CR.TXT"), lineas, "\r");
    // Every kind of line end in one file, an empty line, and no end after
    // the last line.
    QByteArray mixto;
    const char* fines[] = {"\r\n", "\n", "\r", "\r\n\r\n", "\n\r"};
    for (int i = 0; i < lineas.size(); ++i)
        mixto += platform::encode(lineas[i]) + (i + 1 < lineas.size() ? fines[i % 5] : "");
    ASSERT_TRUE(testsupport::writeBytes(dir.file("MIXTO.TXT"), mixto));
    // An individual file: its declarant at the top.
    escribir(dir.file("INDIVIDUAL.TXT"), lineas.mid(6));

    F_PANTALLA_VISOR w(s.v);
    for (const char* nombre : {"COLECTIVO.TXT", "LF.TXT", "CR.TXT", "MIXTO.TXT"}) {
        w.CargarArbol(dir.file(QString::fromLatin1(nombre)));
        EXPECT_EQ(arbol(w.Arbol()), kArbolColectivo) << nombre;
        // Each node's tag reads its own line back.
        const QList<QTreeWidgetItem*> n = nodos(w.Arbol());
        QFile f(dir.file(QString::fromLatin1(nombre)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray todo = f.readAll();
        for (QTreeWidgetItem* nodo : n) {
            const qint64 pos = nodo->data(0, Qt::UserRole + 1).toLongLong() - 1;
            qint64 fin = pos;
            while (fin < todo.size() && todo[fin] != '\n' && todo[fin] != '\r') ++fin;
            const QByteArray linea = todo.mid(pos, fin - pos);
            EXPECT_EQ(platform::decode(linea).left(1), nodo->text(0).startsWith("Perceptor") ? "2" : platform::decode(linea).left(1));
            EXPECT_TRUE(lineas.contains(platform::decode(linea)));
        }
    }
    EXPECT_EQ(w.strValorContenido(), "11111111H");
    w.CargarArbol(dir.file("INDIVIDUAL.TXT"));
    EXPECT_EQ(arbol(w.Arbol()), (QStringList{"Declarante: 55555555K", "  Resumen del declarante: 55555555K",
                                             "  Perceptor: 66666666Q"}));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("|").toStdString();
    // The last file is remembered for the next window.
    F_PANTALLA_VISOR otra(s.v);
    EXPECT_EQ(otra.strFichero(), dir.file("INDIVIDUAL.TXT"));
}

TEST(VisorArbol, HijoAntesQueSuPadreYFicheroQueNoExiste)
{
    platform::ScopedRecordingUi ui;
    Visor s;
    ASSERT_TRUE(s.v.booInicializar());
    testsupport::TempDir dir;
    const QStringList lineas = ficheroColectivo(s.v);
    escribir(dir.file("MAL.TXT"), {lineas[2], lineas[4], lineas[0], lineas[4]});
    F_PANTALLA_VISOR w(s.v);
    w.CargarArbol(dir.file("MAL.TXT"));
    // "2" under "1" in an individual file: fine; then the presenter, whose
    // file was judged individual, tops; the load goes on.
    EXPECT_EQ(arbol(w.Arbol()).size(), 4);
    escribir(dir.file("HUERFANO.TXT"), {lineas[0], lineas[4], lineas[2]});
    w.CargarArbol(dir.file("HUERFANO.TXT"));
    EXPECT_EQ(arbol(w.Arbol()), QStringList{"Presentador: 11111111H"});
    ASSERT_FALSE(ui->boxes().isEmpty());
    EXPECT_EQ(ui->boxes().last().title, "Cargar Arbol");
    ui->clear();
    w.CargarArbol(dir.file("NO_ESTA.TXT"));
    EXPECT_EQ(w.Arbol()->topLevelItemCount(), 0);
    EXPECT_TRUE(ui->boxes().isEmpty());
}

// An Internet file as the module writes it: a zip holding the XML
// declaration file, one SUBREG line per record, entities escaped.
QString ficheroInternet(const testsupport::TempDir& dir, const QStringList& lineas, const QString& nombre,
                        const QString& interiorNombre = QStringLiteral("DECLARACION.XML"))
{
    QStringList xml{"<?xml version='1.0' encoding='ISO-8859-1'?>", "<DECLARACION>", "<DATOS>", "<REG NAME='1'>"};
    int i = 0;
    for (const QString& l : lineas) {
        QString e = l;
        e.replace("&", "&amp;").replace("<", "&lt;").replace("'", "&apos;");
        xml << QStringLiteral("<SUBREG ORDEN='%1'>").arg(++i) + e + QStringLiteral("</SUBREG>");
    }
    xml << "</REG>" << "</DATOS>" << "</DECLARACION>";
    const QString interior = dir.file(interiorNombre);
    escribir(interior, xml);
    const QString zip = dir.file(nombre);
    EXPECT_TRUE(platform::zip::createArchive(zip, {interior}, QString()));
    QFile::remove(interior);
    return zip;
}

TEST(VisorArbol, FicheroInternetComoLoLeeUnLectorDeZipAjeno)
{
    platform::ScopedRecordingUi ui;
    Visor s;
    ASSERT_TRUE(s.v.booInicializar());
    testsupport::TempDir dir;
    QStringList lineas = ficheroColectivo(s.v);
    // A name with the letters the writer escapes keeps every later field in place.
    lineas[0] = registro(s.v, "0", {{"NIF_PRES", "11111111H"}, {"NOMBRE_PRES", "GARCIA & HIJOS <SL> O'NEILL"}});
    const QString zip = ficheroInternet(dir, lineas, QStringLiteral("ENVIO.180"));
    F_PANTALLA_VISOR w(s.v);
    w.CargarArbol(zip);
    EXPECT_EQ(arbol(w.Arbol()), kArbolColectivo);
    // The records as the viewer reads them equal what python's zipfile
    // finds between the SUBREG tags, entities decoded.
    QProcess py;
    py.start(QStringLiteral("python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys,zipfile,re,html\n"
                             "z=zipfile.ZipFile(sys.argv[1]);t=z.read(z.namelist()[0]).decode('cp1252')\n"
                             "for m in re.finditer(r\"<SUBREG ORDEN='\\d+'>(.*?)</SUBREG>\",t): "
                             "sys.stdout.write(html.unescape(m.group(1))+'\\n')"),
              zip});
    ASSERT_TRUE(py.waitForFinished(30000));
    const QStringList deFuera = platform::decode(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QStringList delVisor;
    QFile f(w.strFicheroLectura());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    for (QTreeWidgetItem* n : nodos(w.Arbol())) {
        f.seek(n->data(0, Qt::UserRole + 1).toLongLong() - 1);
        delVisor << F_PANTALLA_VISOR::strRegistroXML(platform::decode(f.readLine()).trimmed());
    }
    // Tree order is file order here, since every record follows its parent.
    EXPECT_EQ(delVisor.size(), deFuera.size());
    EXPECT_EQ(QSet<QString>(delVisor.begin(), delVisor.end()), QSet<QString>(deFuera.begin(), deFuera.end()));
    EXPECT_TRUE(deFuera.contains(lineas[0]));
    // The unpacked copy is private to the window and goes with it.
    const QString carpeta = QFileInfo(w.strFicheroLectura()).absolutePath();
    EXPECT_TRUE(QFileInfo(carpeta).isDir());
    w.close();
    EXPECT_FALSE(QFileInfo::exists(carpeta));
}

// Started by the test below as a program of its own: a viewer that ends
// with its window open, as a killed or crashed one does.
TEST(VisorEnHijo, DISABLED_TerminaConLaVentanaAbierta)
{
    const QString zip = qEnvironmentVariable("ZKQ_PRUEBA_VISOR_ZIP");
    if (zip.isEmpty()) GTEST_SKIP();
    qputenv("TMPDIR", qgetenv("ZKQ_PRUEBA_VISOR_TMP"));
    platform::ScopedRecordingUi ui;
    Visor s;
    ASSERT_TRUE(s.v.booInicializar());
    auto* w = new F_PANTALLA_VISOR(s.v);
    w->CargarArbol(zip);
    // A running viewer's folder is no leftover.
    platform::removeTemporaryLeftovers();
    std::printf("CARPETA=%s\nVIVA=%d\n", qPrintable(QFileInfo(w->strFicheroLectura()).absolutePath()),
                int(QFileInfo(w->strFicheroLectura()).isFile()));
    std::fflush(stdout);
    ::_exit(0);
}

// The unpacked Internet file holds taxpayers' data: a viewer that ends
// without closing its window leaves it in a folder named with its process,
// which no clean-up takes while the viewer lives, which another user's
// clean-up leaves alone in a temporary folder all users share, and which
// the user's own next start removes.
TEST(VisorArbol, CarpetaDelFicheroInternetQueDejaUnVisorTerminado)
{
    ZKQ_OMITIR_SIN(testsupport::Usuarios::SinPrivilegios);
    testsupport::TempDir dir;
    QString zip;
    {
        platform::ScopedRecordingUi ui;
        Visor s;
        ASSERT_TRUE(s.v.booInicializar());
        zip = ficheroInternet(dir, ficheroColectivo(s.v), QStringLiteral("ENVIO.180"));
    }
    const QString raices = dir.file(QStringLiteral("raices"));
    ASSERT_TRUE(QDir().mkpath(raices));
    ASSERT_TRUE(testsupport::darAlHijo(dir.path()));
    const QString compartida = dir.file(QStringLiteral("tmp"));
    ASSERT_TRUE(QDir().mkpath(compartida));
    ASSERT_EQ(::chmod(QFile::encodeName(compartida).constData(), 01777), 0);

    QProcess hijo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), raices);  // where its own test folders go
    env.insert(QStringLiteral("ZKQ_PRUEBA_VISOR_TMP"), compartida);
    env.insert(QStringLiteral("ZKQ_PRUEBA_VISOR_ZIP"), zip);
    hijo.setProcessEnvironment(env);
    testsupport::prepararProcesoSinPrivilegios(hijo);
    hijo.start(testsupport::strProgramaAlcanzable(QCoreApplication::applicationFilePath()),
               {QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=VisorEnHijo.DISABLED_TerminaConLaVentanaAbierta")});
    ASSERT_TRUE(hijo.waitForStarted(testsupport::kPlazoMs));
    const qint64 pid = hijo.processId();
    ASSERT_TRUE(hijo.waitForFinished(testsupport::kPlazoMs));
    const QString salida = QString::fromLocal8Bit(hijo.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("CARPETA=(.*)\nVIVA=1\n")).match(salida);
    ASSERT_TRUE(m.hasMatch()) << salida.toStdString() << hijo.readAllStandardError().toStdString();
    const QString carpeta = m.captured(1);
    EXPECT_EQ(QFileInfo(carpeta).absolutePath(), QFileInfo(compartida).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(carpeta).fileName().startsWith(QStringLiteral("ZKQVISOR-%1-").arg(pid)))
        << carpeta.toStdString();
    EXPECT_TRUE(QFileInfo(carpeta).isDir());

    const QByteArray tmpAnterior = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(compartida));
    if (!testsupport::booOmitirCaso(testsupport::Usuarios::Otro, "el arranque de otro usuario")) {
        // Another user's start.
        platform::removeTemporaryLeftovers();
        EXPECT_TRUE(QFileInfo(carpeta).isDir());
    }
    const testsupport::ResultadoHijo inicio = testsupport::ejecutarSinPrivilegios([&] {
        platform::removeTemporaryLeftovers();
        return QString();
    });
    qputenv("TMPDIR", tmpAnterior);
    ASSERT_TRUE(inicio.booTerminado) << inicio.strFallo.toStdString();
    EXPECT_FALSE(QFileInfo::exists(carpeta));
    EXPECT_EQ(QDir(compartida).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST(VisorArbol, ArchivosHostilesNoEscribenFuera)
{
    platform::ScopedRecordingUi ui;
    Visor s;
    ASSERT_TRUE(s.v.booInicializar());
    testsupport::TempDir dir;
    const QString fuera = dir.file(QStringLiteral("FUERA"));
    QProcess py;
    py.start(QStringLiteral("python3"),
             {QStringLiteral("-c"),
              QStringLiteral(
                  "import sys,zipfile,os\n"
                  "d=sys.argv[1]\n"
                  "for n,(name,link) in enumerate([('../FUERA/x.xml',False),('/tmp/zkq_visor_abs.xml',False),"
                  "('enlace',True)]):\n"
                  "  z=zipfile.ZipFile(os.path.join(d,'H%d.180'%n),'w')\n"
                  "  i=zipfile.ZipInfo(name)\n"
                  "  if link: i.external_attr=(0o120777<<16)\n"
                  "  z.writestr(i, '/etc' if link else '<SUBREG ORDEN=\\'1\\'>X</SUBREG>\\r\\n')\n"
                  "  z.close()\n"),
              dir.path()});
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    F_PANTALLA_VISOR w(s.v);
    for (int n = 0; n < 3; ++n) {
        ui->clear();
        w.CargarArbol(dir.file(QStringLiteral("H%1.180").arg(n)));
        EXPECT_EQ(w.Arbol()->topLevelItemCount(), 0) << n;
        if (n < 2) {
            ASSERT_EQ(ui->boxes().size(), 1) << ui->boxTexts().join(" | ").toStdString();
            EXPECT_EQ(ui->boxes()[0].title, "Descomprimir");
            EXPECT_TRUE(ui->boxes()[0].text.contains("saldría de la carpeta de destino")) << ui->boxes()[0].text.toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(fuera));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/zkq_visor_abs.xml")));
}

// An Internet file that cannot be read is refused saying what is wrong with
// it, in the unpacking's box, and nothing else: the file was found, so no
// box says it was not; the first four names once brought the program down. An entry named with
// a backslash between its folders is read where it was unpacked.
TEST(VisorArbol, ArchivosQueNoSePuedenLeerDicenPorQue)
{
    platform::ScopedRecordingUi ui;
    Visor s;
    ASSERT_TRUE(s.v.booInicializar());
    testsupport::TempDir dir;
    const struct {
        const char* entradas;  // python's list of (name, content)
        const char* motivo;    // %1 is the archive
    } casos[] = {
        {"[('.', 'x')]", "La entrada '.' del archivo '%1' no es un nombre de fichero ni de carpeta."},
        {"[('./', '')]", "La entrada './' del archivo '%1' no es un nombre de fichero ni de carpeta."},
        {"[('./.', 'x')]", "La entrada './.' del archivo '%1' no es un nombre de fichero ni de carpeta."},
        {"[('a/./.', 'x')]", "La entrada 'a/./.' del archivo '%1' no es un nombre de fichero ni de carpeta."},
        {"[('a', 'x'), ('a/b', 'y')]",
         "La entrada 'a/b' del archivo '%1' necesita una carpeta 'a', y el archivo trae un fichero con ese nombre."},
        {"[]", "El archivo '%1' no contiene ningún fichero."},
        {"[('sub/', ''), ('sub/D.XML', 'x')]",
         "La primera entrada del archivo '%1', 'sub/', es una carpeta y no un fichero."},
    };
    F_PANTALLA_VISOR w(s.v);
    int n = 0;
    for (const auto& c : casos) {
        const QString zip = dir.file(QStringLiteral("MALO%1.180").arg(++n));
        QProcess py;
        py.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys,zipfile\n"
                                 "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                                 "for name,data in %1: z.writestr(zipfile.ZipInfo(name),data)\n"
                                 "z.close()\n")
                      .arg(QString::fromUtf8(c.entradas)),
                  zip});
        ASSERT_TRUE(py.waitForFinished(30000));
        ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        ui->clear();
        w.CargarArbol(zip);
        EXPECT_EQ(w.Arbol()->topLevelItemCount(), 0) << c.entradas;
        ASSERT_EQ(ui->boxes().size(), 1) << c.entradas << ": " << ui->boxTexts().join(" | ").toStdString();
        EXPECT_EQ(ui->boxes()[0].title, "Descomprimir");
        EXPECT_EQ(ui->boxes()[0].text, QString::fromUtf8(c.motivo).arg(zip));
    }

    ui->clear();
    const QString zip = ficheroInternet(dir, ficheroColectivo(s.v), QStringLiteral("BARRA.180"), "DIR\\DECL.XML");
    w.CargarArbol(zip);
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(arbol(w.Arbol()), kArbolColectivo);
}

// What a small archive unpacks into is bounded. A line longer than any
// record is not read whole: a few hundred kilobytes of archive unpack into
// a line of hundreds of megabytes, which took the program's memory and
// minutes; the records before it keep their nodes and the box names the
// file. A file whose lines only a CR ends is still read whole, however
// long. And an Internet file that would unpack into more than 128 MB (of
// short records, millions of nodes) is not unpacked.
TEST(VisorArbol, LoQueUnArchivoPequenoDescomprimeTieneLimite)
{
    platform::ScopedRecordingUi ui;
    Visor s;
    ASSERT_TRUE(s.v.booInicializar());
    testsupport::TempDir dir;
    QStringList lineas = ficheroColectivo(s.v);
    lineas.insert(5, QString(3 << 20, QLatin1Char('2')));
    const QString zip = ficheroInternet(dir, lineas, QStringLiteral("BOMBA.180"));
    ASSERT_LT(QFileInfo(zip).size(), 100000);
    F_PANTALLA_VISOR w(s.v);
    w.CargarArbol(zip);
    EXPECT_EQ(arbol(w.Arbol()), kArbolColectivo.mid(0, 5));
    ASSERT_EQ(ui->boxes().size(), 1) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(ui->boxes()[0].title, "Cargar Arbol");
    EXPECT_EQ(ui->boxes()[0].text,
              "El fichero '" + zip + "' no es un fichero de datos ni de Internet: tiene una línea de más de "
              "1.048.576 caracteres.");

    ui->clear();
    const QStringList colectivo = ficheroColectivo(s.v);
    QStringList largo = colectivo.mid(0, 2);
    for (int i = 0; i < 600; ++i) largo += colectivo.mid(2, 4);
    const QString datos = dir.file(QStringLiteral("SOLO_CR.TXT"));
    escribir(datos, largo, "\r");
    ASSERT_GT(QFileInfo(datos).size(), 1 << 20);
    w.CargarArbol(datos);
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(nodos(w.Arbol()).size(), largo.size());

    ui->clear();
    const QString grande = dir.file(QStringLiteral("GRANDE.180"));
    QProcess py;
    py.start(QStringLiteral("python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys,zipfile\n"
                             "z=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
                             "z.writestr('DECLARACION.XML',b\"<SUBREG ORDEN='1'>2</SUBREG>\\r\\n\"*(4800000))\n"
                             "z.close()\n"),
              grande});
    ASSERT_TRUE(py.waitForFinished(60000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    ASSERT_LT(QFileInfo(grande).size(), 1 << 20);
    w.CargarArbol(grande);
    EXPECT_EQ(w.Arbol()->topLevelItemCount(), 0);
    ASSERT_EQ(ui->boxes().size(), 1) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(ui->boxes()[0].title, "Descomprimir");
    EXPECT_EQ(ui->boxes()[0].text, "El archivo '" + grande + "' ocupa 144000000 bytes descomprimido, más de los "
                                   "134217728 que se admiten.");
}

// --- The field grid -----------------------------------------------------------------

TEST(VisorRejilla, CamposDeUnRegistro)
{
    platform::ScopedRecordingUi ui;
    platform::setDecimalSeparator(QStringLiteral(","), QStringLiteral("."));
    Visor s(QStringLiteral("E"));
    ASSERT_TRUE(s.v.booInicializar());
    viewer::F_DatoFormat g(s.v);
    g.strNombre = QStringLiteral("Aurkezlea: 11111111H");
    g.strRegistro = registro(s.v, "0", {{"NIF_PRES", "11111111H"}, {"SELLO_PRES", "SELLO"}});
    g.Cargar();
    EXPECT_EQ(g.windowTitle(), "Erregistroaren datuak Aurkezlea: 11111111H");
    EXPECT_EQ(g.lblLongitud()->text(), "Erregistroaren luzera: 500 Karaktere.");
    QTableWidget* t = g.GridValorCampo();
    EXPECT_EQ(t->horizontalHeaderItem(0)->text(), "Eremua");
    EXPECT_EQ(t->rowCount(), 21);
    EXPECT_EQ(t->item(3, 0)->text(), "NIF del presentador");
    EXPECT_EQ(t->item(3, 2)->text(), "11111111H");
    // The seal is hidden: no name, no value, but its length.
    EXPECT_EQ(t->item(19, 0)->text(), "");
    EXPECT_EQ(t->item(19, 1)->text(), "13");
    EXPECT_EQ(t->item(19, 2)->text(), "");
    // Every value of the record (up to 40 characters) shows whole beside its
    // name, without scrolling.
    g.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(t->horizontalScrollBar()->value(), 0);
    for (int f = 0; f < t->rowCount(); ++f) {
        const QString valor = viewer::strSinBlancosFinales(t->item(f, 2)->text());
        if (valor.isEmpty() || valor.size() > 40) continue;
        EXPECT_LE(t->columnViewportPosition(2) + t->fontMetrics().horizontalAdvance(valor), t->viewport()->width())
            << valor.toStdString();
    }
}

// --- Printing to a file -------------------------------------------------------------

TEST(VisorImpresion, FicheroDeTextoComoElDeReferencia)
{
    platform::ScopedRecordingUi ui;
    platform::setDecimalSeparator(QStringLiteral(","), QStringLiteral("."));
    Visor s;
    ASSERT_TRUE(s.v.booInicializar());
    s.v.booImprimiraFic = true;
    testsupport::TempDir dir;
    s.v.strRutaFicImp = dir.path();
    const QStringList lineas = ficheroColectivo(s.v);
    escribir(dir.file("DATOS.TXT"), {lineas[0], lineas[2], lineas[3], lineas[4], lineas[5]});
    F_PANTALLA_VISOR w(s.v);
    ui->queueFile(dir.file("DATOS.TXT"));
    w.Cmd_Click(4);  // the search command, through the chooser
    EXPECT_EQ(w.strFichero(), dir.file("DATOS.TXT"));
    w.Cmd_Click(7);
    const QString impreso = w.strUltimoFicheroImpresion();
    ASSERT_FALSE(impreso.isEmpty());
    EXPECT_TRUE(QFileInfo(impreso).fileName().startsWith("11111111H_"));
    EXPECT_EQ(QFileInfo(impreso).absolutePath(), dir.file("VISOR"));
    EXPECT_EQ(ui->openedTargets(), QStringList{impreso}) << ui->boxTexts().join("|").toStdString();
    const QByteArray esperado = testsupport::readBytes(QStringLiteral(ZKQ_TEST_DATA "/impresion_visor.txt"));
    const QByteArray obtenido = testsupport::readBytes(impreso);
    EXPECT_EQ(obtenido, esperado);
    EXPECT_FALSE(obtenido.contains("\n\n"));  // CR LF throughout
}

// The print file's name starts with the file's first key as the file holds
// it: a viewed file made to hold a path there prints into the print folder
// all the same.
TEST(VisorImpresion, ClaveDelFicheroQueEsUnaRuta)
{
    platform::ScopedRecordingUi ui;
    Visor s;
    ASSERT_TRUE(s.v.booInicializar());
    s.v.booImprimiraFic = true;
    testsupport::TempDir dir;
    s.v.strRutaFicImp = dir.file("a/b/c");
    QStringList lineas = ficheroColectivo(s.v);
    lineas[0].replace(QStringLiteral("11111111H"), QStringLiteral("../../../"));
    escribir(dir.file("DATOS.TXT"), lineas);
    F_PANTALLA_VISOR w(s.v);
    ui->queueFile(dir.file("DATOS.TXT"));
    w.Cmd_Click(4);
    w.Cmd_Click(7);
    const QString impreso = w.strUltimoFicheroImpresion();
    ASSERT_FALSE(impreso.isEmpty()) << ui->boxTexts().join("|").toStdString();
    EXPECT_EQ(QFileInfo(impreso).absolutePath(), dir.file("a/b/c/VISOR"));
    EXPECT_TRUE(QFileInfo(impreso).fileName().startsWith("_")) << impreso.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"DATOS.TXT"});
}

TEST(VisorImpresion, AImpresoraElegidaConCopias)
{
    platform::ScopedRecordingUi ui;
    Visor s;
    ASSERT_TRUE(s.v.booInicializar());
    testsupport::TempDir dir;
    escribir(dir.file("DATOS.TXT"), ficheroColectivo(s.v));
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{"UNA", "OTRA"});
    printengine::B_PRINTER::EstablecerFicheroSalida(dir.file("SALIDA.PDF"));
    F_PANTALLA_VISOR w(s.v);
    ui->queueFile(dir.file("DATOS.TXT"));
    w.Cmd_Click(0);
    w.Cmd_Click(2);  // no printer choice: straight to the current printer
    printengine::B_PRINTER::EstablecerFicheroSalida(QString());
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
    ASSERT_TRUE(QFileInfo::exists(dir.file("SALIDA.PDF")));
    QProcess t;
    t.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.file("SALIDA.PDF"), QStringLiteral("-")});
    ASSERT_TRUE(t.waitForFinished(30000));
    const QString texto = QString::fromUtf8(t.readAllStandardOutput());
    EXPECT_TRUE(texto.contains("66666666Q")) << texto.left(400).toStdString();
    EXPECT_TRUE(texto.contains("ASESORIA ZELVORA"));
}

// With no printer installed the print goes to a PDF file the user names.
TEST(VisorImpresion, SinImpresoraAUnPdfQueElUsuarioNombra)
{
    platform::ScopedRecordingUi ui;
    Visor s;
    ASSERT_TRUE(s.v.booInicializar());
    testsupport::TempDir dir;
    escribir(dir.file("DATOS.TXT"), ficheroColectivo(s.v));
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList());
    F_PANTALLA_VISOR w(s.v);
    ui->queueFile(dir.file("DATOS.TXT"));
    w.Cmd_Click(0);
    ui->queueFile(dir.file("listado"));  // ".pdf" is added
    w.Cmd_Click(2);
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
    ASSERT_TRUE(QFileInfo::exists(dir.file("listado.pdf"))) << ui->boxTexts().join("|").toStdString();
    QProcess t;
    t.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.file("listado.pdf"), QStringLiteral("-")});
    ASSERT_TRUE(t.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(t.readAllStandardOutput()).contains("66666666Q"));
}

} // namespace
