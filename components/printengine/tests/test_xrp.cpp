// XRP field lists: the scanner of the narrow XRP form, and their conversion
// into print records and the RIM XML file.

#include "DocumentoPrueba.h"

#include "platform/Clock.h"
#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/TestFolders.h"
#include "printengine/B_FUN_IMAGEN.h"
#include "printengine/clsConversorFormatos.h"
#include "printengine/clsParserXML.h"

#include <gtest/gtest.h>

using namespace printengine;

namespace {

// Switches the engine log on for a test, as the saved-document preview does.
struct LogActivo {
    // The switch is global to the engine. Turning it off in the destructor also works when a
    // failed ASSERT leaves the test early, so the next test starts with the log off.
    LogActivo() { B_FUN_IMAGEN::EstablecerLogActivo(true); }
    ~LogActivo() { B_FUN_IMAGEN::EstablecerLogActivo(false); }
};

QString valorXRP(const ColeccionPtr& datos, const QString& nombre)
{
    const QVariant* c = datos->find(nombre);
    return c ? strItem(colDe(*c), QStringLiteral("VALOR")) : QStringLiteral("<none>");
}

TEST(ParserXRP, ReadsTheNarrowFormAndNothingElse)
{
    platform::ScopedRecordingUi ui;
    LogActivo log;
    testsupport::TempDir dir;
    // Longer than two blocks of 1000 bytes, so the value crosses a block edge wherever it starts.
    const QString largo = QString(2500, u'x');
    // One field for each special case, all in a single list. The opening tag in small letters
    // still starts the list, and </FIELDS> ends it, so DESPUES is not read. The text "\xd1" is
    // kept apart from "and" because the letter "a" would otherwise be taken as a further
    // hexadecimal digit. The file holds one byte per character, as the accented value shows.
    const QByteArray xrp = QByteArray("<?xml?><DOC><fields>\r\n")
                           + "<FIELD NAME=\"NIF\"><VALUE>48 123\t45\r\n6</VALUE></FIELD>\n"
                           + "<FIELD NAME=\"NOMBRE\" TIPO=\"T\"><VALUE>O'Neil \"Z\"</VALUE></FIELD>"
                           + "<FIELD NAME='APOS'><VALUE>a</VALUE></FIELD>"
                           + "<FIELD NAME=\"CORTO\" DESC=\"dos palabras\"><VALUE> b </VALUE></FIELD>"
                           + "<field NAME=\"MINUS\"><VALUE>c</VALUE></field>"
                           + "<FIELD NAME=\"VACIO\"><VALUE></VALUE></FIELD>"
                           + "<FIELD NAME=\"nif\"><VALUE>otro</VALUE></FIELD>"
                           + "<FIELD NAME=\"DOBLE\" A=1 A=2><VALUE>d</VALUE></FIELD>"
                           + "<FIELD NAME=\"LARGO\"><VALUE>" + largo.toLatin1() + "</VALUE></FIELD>"
                           + "<FIELD NAME=\"ZELVORA\"><VALUE>\xd1" "and\xfa</VALUE></FIELD>"
                           + "</FIELDS><FIELD NAME=\"DESPUES\"><VALUE>e</VALUE></FIELD>";
    const QString ruta = dir.file(QStringLiteral("datos.xrp"));
    testsupport::writeBytes(ruta, xrp);
    ColeccionPtr errores;
    clsParserXML parser;
    const ColeccionPtr datos = parser.colObtenerDatosXRP(ruta, errores);
    ASSERT_TRUE(datos);
    struct Caso {
        const char* nombre;
        QString valor;
    } casos[] = {
        {"NIF", QStringLiteral("48 123456")},          // tabs and line breaks vanish, blanks stay
        {"NOMBRE", QStringLiteral("O#Neil #Z#")},      // quotes become "#"
        {"'APOS'", QStringLiteral("a")},               // apostrophes stay in the name
        {"CORTO", QStringLiteral(" b ")},              // the value is not trimmed
        {"MINUS", QStringLiteral("<none>")},           // lower-case field tag: no name
        {"VACIO", QString()},
        {"DOBLE", QStringLiteral("<none>")},           // an attribute twice drops the field
        {"LARGO", largo},                              // across the 1000-byte blocks
        {"ZELVORA", QStringLiteral("Ñandú")},
        {"DESPUES", QStringLiteral("<none>")},
    };
    // A failing row prints its field name, which tells which special case broke.
    for (const auto& c : casos) EXPECT_EQ(valorXRP(datos, QString::fromLatin1(c.nombre)), c.valor) << c.nombre;
    // Names are compared without regard to case, so the later "nif" counts as a repeat of "NIF".
    EXPECT_EQ(valorXRP(datos, QStringLiteral("nif")), QStringLiteral("48 123456"));  // the first one stays
    // An attribute value ends at its first blank.
    const ColeccionPtr corto = colItem(datos, QStringLiteral("CORTO"));
    // The text "dos palabras" is cut to "dos" and then put in capitals, unlike the value of the
    // field, which keeps its case and its blanks.
    EXPECT_EQ(strItem(colItem(colItem(corto, QStringLiteral("PROPIEDADES")), QStringLiteral("DESC")),
                      QStringLiteral("VALOR")),
              QStringLiteral("DOS"));
    ASSERT_TRUE(errores);
    QStringList textos;
    for (const auto& e : *errores) textos << e.value.toString();
    // The repeat is reported in the log and does not make the reading fail.
    EXPECT_TRUE(textos.contains(QStringLiteral("[ERR]:[AgregarCampoXRP]:Campo duplicado en el XML: 'NIF' (se ignora).")))
        << textos.join(" | ").toStdString();

    // No list: an empty result. No file: none.
    testsupport::writeBytes(ruta, "<FIELD NAME=\"A\"><VALUE>1</VALUE></FIELD>");
    // Callers must tell these two results apart: a readable file without a list gives a collection
    // with no entries, and a missing file gives a null pointer.
    ASSERT_TRUE(parser.colObtenerDatosXRP(ruta, errores));
    EXPECT_EQ(parser.colObtenerDatosXRP(ruta, errores)->count(), 0);
    EXPECT_FALSE(parser.colObtenerDatosXRP(dir.file(QStringLiteral("falta.xrp")), errores));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}

// A folder of definition files for document "M1": two pages, the second
// bilingual; field map "RP1".
struct Definiciones {
    testsupport::TempDir dir;
    QString carpeta() const { return dir.path(); }
    QString ruta(const char* n) const { return dir.file(QString::fromLatin1(n)); }
    // Replaces the whole file, which lets a test swap one definition after the constructor has
    // written the complete set. ASSERT_TRUE needs a function that returns void, so the constructor
    // leaves the check to this method.
    void escribir(const char* nombre, const QStringList& lineas) const
    {
        ASSERT_TRUE(platform::writeTextLines(ruta(nombre), lineas));
    }
    Definiciones()
    {
        // The map name is written " rp1 " here and "RP1" in the field map. The two must still
        // match, so blanks and case do not count.
        escribir("DOCS.TXT", {"ID_DOCUMENTO;RP_ASOCIADO", "M1; rp1 ", "M2;RP2"});
        // The first page's image has a folder in front. The expected records hold just the file
        // name, 'M1P1E.SVG', and use it without its extension as the page code.
        escribir("PAGS.TXT", {"ID_DOCUMENTO;ID_PAGINA;FIC_CAS;FIC_EUS;DES_CAS;DES_EUS;NUM_HOJA;ORIENTACION",
                              "M1;P1;IMG\\M1P1C.SVG;IMG\\M1P1E.SVG;Hoja uno;Lehen orria;1;V",
                              "M1;P2;M1P2C.SVG;M1P2E.SVG;Hoja dos;Bigarren orria;2;H"});
        // CONTADORPARTIDA is the link to CONTADOR in the field map: the field at (300, 400) has
        // counter 2 and so takes the value of IMPORTE. NUM is the width to which left-aligned text
        // is filled.
        escribir("CPOS.TXT", {"ID_DOCUMENTO;ID_PAGINA;PX;PY;TIPO;CONTADORPARTIDA;NUM;ALINEACION",
                              "M1;P1;100;200;T;1;12;I", "M1;P1;300;400;I;2;8;D", "M1;P1;500;600;T;3;5;I",
                              "M1;P2;100;100;T;4;10;I"});
        // A field marked "S" has one value per language. TEXTO is looked up as TEXTO_C or TEXTO_E,
        // while the others use their name as it stands.
        escribir("FXML.TXT", {"TIPO_REG;CONTADOR;NOMBRE_TERRAPAGO;BILING", "RP1;1;NOMBRE;N", "RP1;2;IMPORTE;N",
                              "RP1;3;VACIO;N", "RP1;4;TEXTO;S", "RP2;1;OTRO;N"});
        // The values hold a bare "&" and "<", which this reader accepts although an XML parser
        // would not. VACIO holds blanks only, and such a field gives no record.
        testsupport::writeBytes(ruta("DATOS.XRP"),
                                "<FIELDS><FIELD NAME=\"NOMBRE\"><VALUE>A&B <C></VALUE></FIELD>"
                                "<FIELD NAME=\"IMPORTE\"><VALUE>1.234,50</VALUE></FIELD>"
                                "<FIELD NAME=\"VACIO\"><VALUE>   </VALUE></FIELD>"
                                "<FIELD NAME=\"TEXTO_C\"><VALUE>Hola</VALUE></FIELD>"
                                "<FIELD NAME=\"TEXTO_E\"><VALUE>Kaixo</VALUE></FIELD></FIELDS>");
    }
};

// Converts the same data twice: all pages in the second language, and the short form with the
// first page alone.
TEST(ConversorXRP, RecordsOfEveryPageInTheLanguageAndFileForms)
{
    platform::ScopedRecordingUi ui;
    // The DOC record carries date and time, so the clock is fixed to make the expected text
    // constant.
    platform::ScopedClock reloj(QDateTime(QDate(2016, 1, 31), QTime(9, 30, 5)));
    LogActivo log;
    Definiciones d;
    clsConversorFormatos conv;
    // In the expected records page 1 has three fields defined but NUM_CAMPOS='2', as VACIO is
    // blank. Text is filled with blanks to its NUM: "A&B <C>" has 7 characters and gets 5 more for
    // a width of 12, and "Kaixo" gets 5 for a width of 10.
    struct Caso {
        const char* idioma;
        bool online;
        QStringList registros;
    } casos[] = {
        {"E", true,
         {"DOC: CODIGO_APLICACION='APP' VERSION_APLICACION='1.2' VERSION_LIBRERIA='1.0.0' TIPO_EJEMPLAR='' REFERENCIA='' "
          "FECHA='2016/01/31' HORA='09:30:05'",
          "PAG: COD_PAGINA='M1P1E' PREIMPRESO_WMF='M1P1E.SVG' NUM_CAMPOS='2' NUM_HOJA='1' DESCRIPCION='Lehen orria' GRUPO='' "
          "ID_CONTENIDO='' ORIENTACION='V' ESPECIAL='' IDENTIFICATIVO='' ID_PAG_FTO_COMUN=''",
          "CAM: PX='100' PY='200' VALOR='A&B <C>     ' TIPO='T' PARTIDA_CONTADOR='' PARTIDA_NUMERO='' PARTIDA_SECUENCIA='' "
          "PARTIDA_TIPO='' PAGINA_DESGLOSE='' TAG='' LISTA_MARCA='' LISTA_ID='' LISTA_TIPO='' LISTA_FTO_COMUN=''",
          "CAM: PX='300' PY='400' VALOR='1.234,50' TIPO='I' PARTIDA_CONTADOR='' PARTIDA_NUMERO='' PARTIDA_SECUENCIA='' "
          "PARTIDA_TIPO='' PAGINA_DESGLOSE='' TAG='' LISTA_MARCA='' LISTA_ID='' LISTA_TIPO='' LISTA_FTO_COMUN=''",
          "PAG: COD_PAGINA='M1P2E' PREIMPRESO_WMF='M1P2E.SVG' NUM_CAMPOS='1' NUM_HOJA='2' DESCRIPCION='Bigarren orria' "
          "GRUPO='' ID_CONTENIDO='' ORIENTACION='H' ESPECIAL='' IDENTIFICATIVO='' ID_PAG_FTO_COMUN=''",
          "CAM: PX='100' PY='100' VALOR='Kaixo     ' TIPO='T' PARTIDA_CONTADOR='' PARTIDA_NUMERO='' PARTIDA_SECUENCIA='' "
          "PARTIDA_TIPO='' PAGINA_DESGLOSE='' TAG='' LISTA_MARCA='' LISTA_ID='' LISTA_TIPO='' LISTA_FTO_COMUN=''"}},
        {"", false, {}},
    };
    for (const auto& c : casos) {
        QStringList registros;
        ColeccionPtr errores;
        QString fichero;
        bool falta = false;
        // The document is asked for as "m1" and found as "M1", so this search ignores case as
        // well.
        ASSERT_TRUE(conv.booXRP_to_RIM(d.ruta("DATOS.XRP"), d.ruta("DOCS.TXT"), d.ruta("PAGS.TXT"), d.ruta("CPOS.TXT"),
                                       d.ruta("FXML.TXT"), fichero, QStringLiteral("APP"), QStringLiteral("1.2"),
                                       QStringLiteral("m1"), QString::fromLatin1(c.idioma), c.online, &registros,
                                       errores, falta))
            << c.idioma;
        // A blank value such as VACIO is not a missing one. The flag is kept for fields the data
        // does not have at all.
        EXPECT_FALSE(falta);
        if (c.online) {
            // Compared as one text, so that a failure shows all the records and not just that two
            // lists differ.
            EXPECT_EQ(registros.join(u'\n').toStdString(), c.registros.join(u'\n').toStdString());
        } else {
            // Only the first page, in Spanish.
            ASSERT_EQ(registros.size(), 4);
            // The four records are DOC, PAG and the two fields with a value. The page code ends in
            // C because it comes from the file name in FIC_CAS.
            EXPECT_TRUE(registros[1].startsWith(QStringLiteral("PAG: COD_PAGINA='M1P1C'")));
        }
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}

// Breaks one thing per case and looks for the matching line in the report, then tries a gap that
// does not stop the conversion.
TEST(ConversorXRP, FailuresNameWhatIsMissing)
{
    platform::ScopedRecordingUi ui;
    LogActivo log;
    struct Caso {
        const char* nombre;
        // Runs on a folder that already holds the complete set, so each case states just what it
        // damages.
        std::function<void(const Definiciones&)> preparar;
        QString entrada;  // the finding the log must hold
    } casos[] = {
        {"two files missing",
         [](const Definiciones& d) {
             QFile::remove(d.ruta("PAGS.TXT"));
             QFile::remove(d.ruta("FXML.TXT"));
         },
         QStringLiteral("No se encuentra: ")},
        {"two documents", [](const Definiciones& d) { d.escribir("DOCS.TXT", {"ID_DOCUMENTO;RP_ASOCIADO", "M1;RP1", "M1;RP1"}); },
         QStringLiteral("[ERR]:[booXRP_to_RIM]:Error en la carga del fichero de documentos: Se cargaron 2 documentos.")},
        {"no document", [](const Definiciones& d) { d.escribir("DOCS.TXT", {"ID_DOCUMENTO;RP_ASOCIADO", "M2;RP1"}); },
         QStringLiteral("[ERR]:[booXRP_to_RIM]:Error en la carga del fichero de documentos: Se cargaron 0 documentos.")},
        {"page without fields",
         [](const Definiciones& d) {
             // Only P1 has a field left, so the conversion gets through the first page and stops
             // at P2.
             d.escribir("CPOS.TXT", {"ID_DOCUMENTO;ID_PAGINA;PX;PY;TIPO;CONTADORPARTIDA", "M1;P1;1;1;T;1"});
         },
         QStringLiteral("[ERR]:[booXRP_to_RIM]:No se pudo recuperar los campos de la página 'P2'.")},
    };
    for (const auto& c : casos) {
        Definiciones d;
        c.preparar(d);
        clsConversorFormatos conv;
        ColeccionPtr informe;
        bool falta = false;
        const QString rim = d.ruta("RIM.XML");
        EXPECT_FALSE(conv.booGenerarXML_RIM(d.ruta("DATOS.XRP"), d.carpeta(), rim, QStringLiteral("APP"),
                                            QStringLiteral("1"), QStringLiteral("M1"), QStringLiteral("C"), informe,
                                            falta))
            << c.nombre;
        // A failed conversion must leave no output file behind, not even one with the records
        // gathered so far.
        EXPECT_FALSE(QFile::exists(rim)) << c.nombre;
        ASSERT_TRUE(informe) << c.nombre;
        QStringList textos;
        for (const auto& e : *informe) textos << e.value.toString();
        // The whole report is compared here: both missing files must be listed, in this order,
        // which shows that the search goes on after the first one.
        if (c.entrada.startsWith(QStringLiteral("No se encuentra"))) {
            EXPECT_EQ(textos, (QStringList{QStringLiteral("No se encuentra: ") + d.ruta("PAGS.TXT"),
                                           QStringLiteral("No se encuentra: ") + d.ruta("FXML.TXT")}));
        } else {
            EXPECT_TRUE(textos.contains(c.entrada)) << c.nombre << ": " << textos.join(" | ").toStdString();
        }
    }

    // A field without XRP value is left out and told, the rest converted.
    Definiciones d;
    // Counter 2 now points to a name the data does not have, while counters 1, 3 and 4 stay as
    // they were.
    d.escribir("FXML.TXT", {"TIPO_REG;CONTADOR;NOMBRE_TERRAPAGO;BILING", "RP1;1;NOMBRE;N", "RP1;2;FALTA;N",
                            "RP1;3;VACIO;N", "RP1;4;TEXTO;S"});
    clsConversorFormatos conv;
    ColeccionPtr informe;
    bool falta = false;
    ASSERT_TRUE(conv.booGenerarXML_RIM(d.ruta("DATOS.XRP"), d.carpeta(), d.ruta("RIM.XML"), QStringLiteral("APP"),
                                       QStringLiteral("1"), QStringLiteral("M1"), QStringLiteral("C"), informe, falta));
    // Success and the flag go together: the file is produced, and the flag tells the caller that a
    // field was left out.
    EXPECT_TRUE(falta);
    // One message for one missing field. The blank VACIO adds none.
    ASSERT_EQ(ui->boxTexts().size(), 1);
    EXPECT_EQ(ui->boxTexts().first(),
              QStringLiteral("Campo de impresión no encontrado. Código Númerico del campo: 2. Código XML: 'FALTA'."));
}

// python's XML parser reads the RIM XML (after the Windows-1252 it is
// written in) and prints each SUBREG's number and text.
const char* kLectorRim = R"PY(
import sys, xml.etree.ElementTree as ET
raiz = ET.fromstring(open(sys.argv[1], 'rb').read().decode('cp1252'))
for s in raiz.find('REG').findall('SUBREG'):
    print(s.get('ORDEN') + '|' + s.text)
)PY";

TEST(ConversorXRP, RimXmlOfOnePageHasFourRecordsAnXmlParserReads)
{
    platform::ScopedRecordingUi ui;
    platform::ScopedClock reloj(QDateTime(QDate(2016, 1, 31), QTime(9, 30, 5)));
    Definiciones d;
    // Leaves a single page, so the number of records can be worked out by hand: DOC, PAG and two
    // fields, the blank one being left out.
    d.escribir("PAGS.TXT", {"ID_DOCUMENTO;ID_PAGINA;FIC_CAS;FIC_EUS;DES_CAS;DES_EUS;NUM_HOJA;ORIENTACION",
                            "M1;P1;M1P1C.SVG;M1P1E.SVG;Hoja uno;Lehen orria;1;V"});
    clsConversorFormatos conv;
    ColeccionPtr informe;
    bool falta = false;
    const QString rim = d.ruta("RIM.XML");
    ASSERT_TRUE(conv.booGenerarXML_RIM(d.ruta("DATOS.XRP"), d.carpeta(), rim, QStringLiteral("APP"),
                                       QStringLiteral("1"), QStringLiteral("M1"), QStringLiteral("C"), informe, falta));
    QStringList lineas;
    ASSERT_TRUE(platform::readTextLines(rim, lineas));
    // Two opening lines, four records with one line each, and two closing lines.
    ASSERT_EQ(lineas.size(), 2 + 4 + 2);
    EXPECT_EQ(lineas.first(), QStringLiteral("<IMPRESOS>"));
    EXPECT_EQ(lineas[1], QStringLiteral("<REG NAME='1'>"));
    EXPECT_TRUE(lineas[2].startsWith(QStringLiteral("<SUBREG ORDEN='1'>DOC: ")));
    EXPECT_TRUE(lineas[4].contains(QStringLiteral("VALOR='A&amp;B &lt;C&gt;     '")));

    testsupport::writeBytes(d.ruta("lector.py"), kLectorRim);
    // Stays different from 0 if python could not be run, so the check below fails in that case
    // too.
    int estado = -1;
    // The output ends in a line break, which would give an extra empty entry if empty parts were
    // kept.
    const QStringList leidas =
        pruebas::ejecutar(QStringLiteral("python3"), {d.ruta("lector.py"), rim}, &estado).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(estado, 0);
    ASSERT_EQ(leidas.size(), 4);
    // The ORDEN numbers must run from 1 without gaps, in the order of the file.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(leidas[i].startsWith(QStringLiteral("%1|").arg(i + 1))) << i;
    // The parser turns the escapes back, so the value equals the original text plus its filling
    // blanks. This shows that it was escaped exactly once.
    EXPECT_TRUE(leidas[2].contains(QStringLiteral("VALOR='A&B <C>     '")));
    EXPECT_TRUE(leidas[1].contains(QStringLiteral("NUM_CAMPOS='2'")));
}

} // namespace
