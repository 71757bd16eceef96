// The Internet road: the values of each entry (holder, presentation marks,
// complementary/substitutive marks, telephone, presenter's address), the
// progress step, the summary sheet's file date and size, and the Internet
// file itself, read back by tools of their own (zip, XML parsers, the seal
// recomputed in python) against the data file it came from.

#include "PresentacionEnMemoria.h"

#include "form180/FuncionesEspecialesObjetos.h"

#include "platform/RecordingUi.h"
#include "platform/Regional.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/TestFolders.h"
#include "printservices/clsGestor_XML.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using pruebas180::PresentacionEnMemoria;
namespace feo = kwp180::FuncionesEspecialesObjetos;
using common::Coleccion;

namespace {

// One key serves both sides: CarpetaPrograma writes it into Instal.ini for the generator, and leer
// hands it to the python reader. If the two differed, the recomputed digest could not match the
// hash stored in the file.
const QString kClave = QStringLiteral("CLAVE DE PRUEBA 180");

// Points the program folder at the fixture's, whose Instal.ini gives the
// seal key (and, when asked, the debug copy ZKQNET.TXT).
class CarpetaPrograma {
public:
    // Keeps the previous ZKQ_PROGRAM_DIR before replacing it, so the destructor can put it back
    // for later tests in the same process. The ini must be on disk before anything that reads the
    // program folder is built.
    CarpetaPrograma(const QString& carpeta, bool copiaPlana)
        : m_anterior(qgetenv("ZKQ_PROGRAM_DIR"))
    {
        // The ini is assembled as bytes, so the key goes through platform::encode first and is not
        // left to an implicit conversion.
        QByteArray ini = "[Opciones]\r\nCLAVE_SELLO=" + platform::encode(kClave) + "\r\n";
        if (copiaPlana) ini += "COPIA_ZKQNET=S\r\n";
        // EXPECT and not ASSERT, because googletest's fatal macros return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(testsupport::writeBytes(carpeta + QStringLiteral("/Instal.ini"), ini));
        qputenv("ZKQ_PROGRAM_DIR", carpeta.toLocal8Bit());
    }
    ~CarpetaPrograma() { qputenv("ZKQ_PROGRAM_DIR", m_anterior); }

private:
    QByteArray m_anterior;
};

// A presentation in memory on the Internet road: its records loaded as the
// read loop loads them, the XML manager set up as the start-up sets it.
class PresentacionInternet : public PresentacionEnMemoria {
public:
    // copiaPlana: the installation asks for the debug copy ZKQNET.TXT.
    explicit PresentacionInternet(bool copiaPlana = false)
        : programa(e.carpetaPrograma(), copiaPlana), xmlPtr(std::make_unique<printservices::clsGestor_XML>()),
          xml(*xmlPtr)
    {
        // The same path that destino() returns. Tests look for the file there, so both places must
        // keep the same name.
        const QString destino = e.fichero(QStringLiteral("ENVIO.180"));
        e.escribirParametros({{"FICHEROINTERNET", destino}});
        bool aceptado = true;
        EXPECT_TRUE(parametros.booCargar_FicParametros(e.ficheroParametros(), aceptado, false));
        // The ceiling that the case with 102 declarations goes past. The size limit below is
        // lowered again by the size case, after construction, since this constructor would
        // overwrite any earlier value.
        xml.lngMaxDeclaraciones(101);
        xml.lngMaxTamano(2000000);
        xml.strZKQNET(e.carpetaEstado() + QStringLiteral("/ZKQNET.TXT"));
        EXPECT_TRUE(xml.booCargarFormato(db, "MI_FORMATO_XML"));
        p->objGestorXML = &xml;
        // internet() and dec180() dereference these two objects without a check, so both have to
        // be in colInternet before a test reads or assigns a value.
        EXPECT_TRUE(feo::booAgregarObjeto(objetos, "DEC_180", p->colInternet));
        EXPECT_TRUE(feo::booAgregarObjeto(objetos, "INTERNET", p->colInternet));
    }

    // Loads the data-file lines record by record, keeping each declaration's
    // unit-file part as the read loop does.
    void cargar(const QStringList& lineas)
    {
        bool ok = true;
        kwp180::clsDeclaracion* d = nullptr;
        // The line is copied on purpose: whatever the loaders do to it, lineas stays as given, and
        // m_lineas later provides the data file the python reader compares against.
        for (QString l : lineas) {
            const QString tipo = l.left(1);
            // The first character of a line picks its loader. Lines "0" and "6" both feed the one
            // presenter, while each "1" opens a new declaration that the following "8" and "2"
            // lines belong to. An "8" or "2" before any "1" would dereference a null d.
            if (tipo == "0" || tipo == "6") {
                EXPECT_TRUE(p->objPresentador->booCargarRegistro(l, tipo, ok));
            } else if (tipo == "1") {
                d = &nuevaDeclaracion();
                EXPECT_TRUE(d->objDeclarante->booCargarRegistro(l, tipo, ok));
                EXPECT_TRUE(d->booGuardarRegistro(l, tipo));
            } else if (tipo == "8") {
                // Completes the declarant opened by the last "1" but is not stored with
                // booGuardarRegistro. That is why an entry of the finished file holds the "1" and
                // its "2" records and no "8".
                EXPECT_TRUE(d->objDeclarante->booCargarRegistro(l, tipo, ok));
            } else if (tipo == "2") {
                d->objGrupoPerceptor->booValidar(l);
                EXPECT_TRUE(d->booGuardarRegistro(l, tipo));
            }
        }
        // Lines add up over several calls, as the declarations do, so the data file written later
        // covers everything loaded into this fixture.
        m_lineas += lineas;
    }

    Coleccion& internet() { return *feo::colObjeto(p->colInternet, "INTERNET"); }
    Coleccion& dec180() { return *feo::colObjeto(p->colInternet, "DEC_180"); }
    QString valor(Coleccion& r, const char*, const char* propiedad) { return r.item(propiedad).toString(); }
    void asignar(Coleccion& r, const char* objeto, const char* propiedad, const QVariant& v)
    {
        objetos.AsignarValor(objeto, propiedad, v, r);
    }
    // The index counts from 0 in loading order and is not checked, so the declaration must already
    // have been loaded.
    Coleccion& declarante(int i)
    {
        return *feo::colObjeto(p->colDeclaraciones[size_t(i)]->objDeclarante->colValores, "DECLARANTE");
    }
    Coleccion& presentador() { return *feo::colObjeto(p->objPresentador->colValores, "PRESENTADOR"); }

    // The data file as the main program would have written it.
    QString escribirDatos()
    {
        // Writes all the lines loaded so far, again on each call, so the file on disk matches what
        // is in memory at that moment.
        e.escribirDatos(m_lineas);
        return e.ficheroDatos();
    }

    // The entries, the print data of the Internet copy, the file.
    bool generar(const QByteArray& impresos = "DOC: MODELO='180'\r\nPAG: GRUPO='P' IDENTIFICATIVO='18001'\r\n"
                                              "CAM: VALOR='A & B <C>'\r\n")
    {
        // The order matters: booDatosInternet prepares the entries and gives the path in zki, the
        // print data are written to that path, and only then is the file generated from both.
        QString zki;
        const bool datos = p->booDatosInternet(zki);
        EXPECT_TRUE(datos);
        EXPECT_TRUE(QFileInfo(zki).fileName().startsWith("ZKI")) << zki.toStdString();
        // The default print data hold "&" and "<" in a field value, so the print part needs XML
        // escaping as well as the names do.
        EXPECT_TRUE(testsupport::writeBytes(zki, impresos));
        // Set in colOtros, not in colInternet where dec180() looks. The file shows this text as
        // VERSIONPRG.
        asignar(*feo::colObjeto(p->colOtros, "DEC_180"), "DEC_180", "VERSION", QStringLiteral("V1.0 1-2014"));
        const bool generado = p->booGenerarFicheroInternet();
        m_zki = zki;
        // Both steps have run by now, even if the first failed, so a failing test still goes
        // through generation and its clean-up.
        return datos && generado;
    }
    QString zki() const { return m_zki; }

    // The python reading of the Internet file.
    QJsonObject leer(const QString& fichero)
    {
        QProcess py;
        // escribirDatos() runs while the arguments are built, so the data file is on disk before
        // python starts. The script gets the Internet file, the key, the base path and that data
        // file.
        py.start("python3", {QStringLiteral(ZKQ_COMPROBAR_INTERNET), fichero, kClave, e.rutaBase(),
                             escribirDatos()});
        EXPECT_TRUE(py.waitForFinished(60000));
        // A script that fails or prints no valid JSON leads to an empty object, not to a stop
        // here. The caller's checks on members and counts then fail as well.
        EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(py.readAllStandardOutput()).object();
    }

    QString destino() const { return e.fichero(QStringLiteral("ENVIO.180")); }

    // Declaration order is initialisation order: the program folder is in place before the XML
    // manager is created, and xml can only bind once xmlPtr holds an object. On destruction the
    // manager goes first and the environment is restored last.
    CarpetaPrograma programa;
    std::unique_ptr<printservices::clsGestor_XML> xmlPtr;
    printservices::clsGestor_XML& xml;

private:
    QStringList m_lineas;
    QString m_zki;
};

QStringList presentacion(PresentacionInternet& m, int declaraciones, int perceptores = 1)
{
    // The presenter's totals must agree with the declarations added below. Three declarations with
    // two perceptors each announce 3 and 6, the totals expected later in the presenter's entry.
    QStringList l = m.e.presentador(declaraciones, declaraciones * perceptores);
    for (int i = 0; i < declaraciones; ++i) {
        // Four tax numbers are used in turn, so the fifth declaration carries 22222222J again. The
        // reference ends in i + 1 and stays different for each one.
        static const char* nifs[] = {"22222222J", "44444444A", "55555555K", "66666666Q"};
        l += m.e.declaracion(QString::fromLatin1(nifs[i % 4]), QStringLiteral("REF000000000%1").arg(i + 1),
                             perceptores);
    }
    return l;
}

} // namespace

TEST(InternetModulo, PasoDeProgresoRedondeadoAlPar)
{
    // The step is 100 / n rounded to a whole number, exact halves going to the even neighbour: 8
    // gives 12.5 and so 12, 40 gives 2.5 and so 2, 200 gives 0.5 and so 0. 101 gives 0.99 and so
    // 1. Zero declarations must return 0 without dividing.
    const std::pair<int, int> casos[] = {{0, 0}, {1, 100}, {3, 33}, {8, 12}, {40, 2}, {101, 1}, {200, 0}};
    for (const auto& [n, paso] : casos) EXPECT_EQ(kwp180::clsPresentacion::lngPasoProgreso(n), paso) << n;
}

// Individual and collective presentations: who the holder is and the marks
// each entry carries.
TEST(InternetModulo, TitularYMarcasDeSoportePorEntrada)
{
    // With a single declaration the declarant is the holder; with several it is the presenter, and
    // the presentation counts as collective.
    struct Caso {
        int declaraciones;
        const char* identificador;
        const char* tipo;
        const char* nif;
    } casos[] = {{1, "AITORTZAILEA / DECLARANTE", "Banakoa / Individual", "22222222J"},
                 {3, "AURKEZLEA / PRESENTADOR", "Taldekakoa / Colectiva", "11111111H"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.declaraciones);
        // A new fixture for each case, because cargar adds to the declarations already loaded and
        // the second case would otherwise count four.
        PresentacionInternet m;
        platform::ScopedRecordingUi ui;
        m.cargar(presentacion(m, c.declaraciones, 2));
        ASSERT_TRUE(m.p->booCalcularDatosComunes());
        EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_IDENTIFICADOR"), c.identificador);
        EXPECT_EQ(m.valor(m.internet(), "INTERNET", "DESCTIPODECL_INTER"), c.tipo);
        EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_NIF"), c.nif);
        EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_EJERCICIO"), "2015");
        EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_TOTAL_DEC"), QString::number(c.declaraciones));

        // The presenter has an entry of his own only in a collective presentation. It carries the
        // totals, 3 declarations and 3 x 2 = 6 perceptors, and leaves XML_NIFPRES empty because
        // the holder is already the presenter.
        if (c.declaraciones > 1) {
            ASSERT_TRUE(m.p->booCalculosXML(true, m.p->objPresentador->colValores));
            EXPECT_EQ(m.valor(m.dec180(), "DEC_180", "SOP_COL_PRES_SN"), "X");
            EXPECT_EQ(m.valor(m.dec180(), "DEC_180", "SOP_COL_DECL_SN"), "");
            EXPECT_EQ(m.valor(m.dec180(), "DEC_180", "SOP_IND_SN"), "");
            EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_TOTAL_DEC"), "3");
            EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_TOTAL_PERC"), "6");
            EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_NIFPRES"), "");
            EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_IDIOMA"), "B");
            EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_SELLOHOJA"), m.p->strSelloDigital);
        }
        // Works on the same DEC_180 and INTERNET objects the presenter's entry has just filled, as
        // happens from one entry to the next. Each mark has to be written even when empty, or the
        // "X" of the entry before would stay.
        ASSERT_TRUE(m.p->booCalculosXML(false, m.p->colDeclaraciones.back()->objDeclarante->colValores));
        EXPECT_EQ(m.valor(m.dec180(), "DEC_180", "SOP_COL_PRES_SN"), "");
        EXPECT_EQ(m.valor(m.dec180(), "DEC_180", "SOP_COL_DECL_SN"), c.declaraciones > 1 ? "X" : "");
        EXPECT_EQ(m.valor(m.dec180(), "DEC_180", "SOP_IND_SN"), c.declaraciones > 1 ? "" : "X");
        // Totals belong to the presenter's entry. Here they must go back to "0", even for the
        // single declaration, where booCalcularDatosComunes had left "1".
        EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_TOTAL_DEC"), "0");
        EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_TOTAL_PERC"), "0");
        // The presenter's data go into every declaration entry.
        EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_NIFPRES"), "11111111H");
        EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_DOMI_PRES"), "CL NAGUSIA 1 ZELVORA 48001 ZELVORA");
        EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
    }
}

TEST(InternetModulo, MarcasComplementariaYSustitutiva)
{
    // Lower-case letters count, but a mark is set only when it stands alone: "c" with nothing
    // gives "X", while "C" together with "S" leaves both blank. Blank means one space here, not an
    // empty string.
    struct Caso {
        const char* c;
        const char* s;
        const char* complementaria;
        const char* sustitutiva;
    } casos[] = {{"c", "", "X", " "}, {"C", "S", " ", " "}, {"", "s", " ", "X"}, {"", "", " ", " "}};
    PresentacionInternet m;
    platform::ScopedRecordingUi ui;
    m.cargar(presentacion(m, 1));
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.c) + "/" + c.s);
        // Both fields are assigned in every case, so the shared fixture carries nothing over from
        // the case before.
        m.asignar(m.declarante(0), "DECLARANTE", "DECLARACION_DECL_C", QString::fromLatin1(c.c));
        m.asignar(m.declarante(0), "DECLARANTE", "DECLARACION_DECL_S", QString::fromLatin1(c.s));
        ASSERT_TRUE(m.p->booCalculosXML(false, m.p->colDeclaraciones[0]->objDeclarante->colValores));
        EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_COMPLEMENTARIA"), c.complementaria);
        EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_SUSTITUTIVA"), c.sustitutiva);
    }
}

// A phone reaches the file only when the contact person is the holder.
TEST(InternetModulo, TelefonoSoloDelPropioTitular)
{
    // The contact is compared with the holder's name ignoring case and outer spaces, so "  arriaga
    // landa miren " still matches. A telephone of 0 means none and gives an empty text, not "0".
    struct Caso {
        bool presentador;
        const char* contacto;
        qint32 telefono;
        const char* esperado;
    } casos[] = {{false, "  arriaga landa miren ", 944000001, "944000001"},
                 {false, "ARRIAGA LANDA MIREN", 0, ""},
                 {false, "OTRA PERSONA", 944000001, ""},
                 {true, "zubiri etxeberria jon", 944000000, "944000000"},
                 {true, "OTRA PERSONA", 944000000, ""}};
    PresentacionInternet m;
    platform::ScopedRecordingUi ui;
    m.cargar(presentacion(m, 2));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contacto);
        Coleccion& titular = c.presentador ? m.presentador() : m.declarante(0);
        const char* objeto = c.presentador ? "PRESENTADOR" : "DECLARANTE";
        // Presenter and declarant keep the contact person under different property names, while
        // TELEFONO is common to both. The flag given to booCalcularTelefono has to agree with the
        // collection passed.
        m.asignar(titular, objeto, c.presentador ? "NOM_PERSONA_PRES" : "NOMB_PERS_DECL", QString::fromLatin1(c.contacto));
        m.asignar(titular, objeto, "TELEFONO", QVariant::fromValue<qint32>(c.telefono));
        // A leftover value is planted so that the last check proves the calculation clears
        // XML_TELPRES, which would be empty anyway in a new fixture.
        m.asignar(m.internet(), "INTERNET", "XML_TELPRES", QStringLiteral("999"));
        const Coleccion& valores = c.presentador ? m.p->objPresentador->colValores
                                                 : m.p->colDeclaraciones[0]->objDeclarante->colValores;
        // Leaving the number out is a normal result: the call returns true in the cases with an
        // empty telephone too.
        EXPECT_TRUE(m.p->booCalcularTelefono(valores, c.presentador));
        EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_TELEFONO"), c.esperado);
        EXPECT_EQ(m.valor(m.internet(), "INTERNET", "XML_TELPRES"), "");
    }
}

TEST(InternetModulo, DomicilioDelPresentadorEnUnaLinea)
{
    // Missing parts disappear without leaving a double space: number 0, postcode 0 and province
    // 99, which yields no name. A postcode is padded to five digits, 1234 becoming 01234, and the
    // letter is trimmed, "  B " becoming B.
    struct Caso {
        qint32 numero;
        qint32 cp;
        qint32 provincia;
        const char* letra;
        const char* esperado;
    } casos[] = {{0, 1234, 48, "", "CL NAGUSIA ZELVORA 01234 ZELVORA"},
                 {12, 48001, 99, "  B ", "CL NAGUSIA 12 B ZELVORA 48001"},
                 {3, 0, 1, "", "CL NAGUSIA 3 ZELVORA ARABA/ALAVA"}};
    PresentacionInternet m;
    platform::ScopedRecordingUi ui;
    m.cargar(presentacion(m, 2));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado);
        m.asignar(m.presentador(), "PRESENTADOR", "NUMERO", QVariant::fromValue<qint32>(c.numero));
        m.asignar(m.presentador(), "PRESENTADOR", "COD_POS", QVariant::fromValue<qint32>(c.cp));
        m.asignar(m.presentador(), "PRESENTADOR", "COD_PROV", QVariant::fromValue<qint32>(c.provincia));
        m.asignar(m.presentador(), "PRESENTADOR", "LETRA", QString::fromLatin1(c.letra));
        EXPECT_EQ(m.p->strDomicilioPresentador(), c.esperado);
    }
}

// One declaration and a collective presentation of three: the file is a
// zip of one member that real parsers read under ENVIO, its seal is the
// keyed digest of exactly the content bytes with the configured key, and
// every entry's elements equal the data file's fields; names with "&",
// "<", quotes and "Ñ" arrive whole.
TEST(InternetModulo, FicheroSelladoQueSeLeeComoLosDatos)
{
    // One declaration gives a file with a single entry; three give the presenter's entry followed
    // by one for each declaration.
    for (const int n : {1, 3}) {
        SCOPED_TRACE(n);
        PresentacionInternet m;
        const QString destino = m.destino();
        platform::ScopedRecordingUi ui;
        QStringList lineas = presentacion(m, n, 2);
        QString error;
        // Real names with the characters XML must escape.
        const QString presentador = QStringLiteral("ZUBIRI & <ETXEBERRIA> 'JON'");
        const QString declarante = QStringLiteral("IBAÑEZ \"ARRIAGA\" & CIA");
        // The names are changed in the raw lines before loading, so the objects in memory and the
        // data file used for comparison both carry them. Changing only the loaded values would
        // show up as mismatches.
        ASSERT_TRUE(m.ficheros.booFTO_AsignarValor(lineas[0], presentador, "NOMBRE_PRES", QString(), 0, QString(), false,
                                                   error));
        // The presenter's contact gets the same text as his name, which keeps his telephone in the
        // file. The first declarant's name changes below without its contact, so that telephone
        // drops out.
        ASSERT_TRUE(m.ficheros.booFTO_AsignarValor(lineas[1], presentador, "NOM_PERSONA_PRES", QString(), 0, QString(),
                                                   false, error));
        ASSERT_TRUE(m.ficheros.booFTO_AsignarValor(lineas[2], declarante, "NOMBRE_DECL_1", QString(), 0, QString(), false,
                                                   error));
        ASSERT_TRUE(m.ficheros.booFTO_AsignarValor(lineas[3], declarante, "NOMBRE_DECL_8", QString(), 0, QString(), false,
                                                   error));
        m.cargar(lineas);
        // XML_TELEFONO: the first declarant's contact is not the holder any more.
        ASSERT_TRUE(m.generar()) << ui->boxTexts().join("\n").toStdString();
        EXPECT_FALSE(QFileInfo::exists(m.zki()));  // the print data went into the file
        EXPECT_FALSE(QFileInfo::exists(m.e.carpetaEstado() + "/ZKQNET.TXT"));  // no debug copy asked for
        EXPECT_EQ(m.codigos(), QStringList());

        const QJsonObject r = m.leer(destino);
        EXPECT_EQ(r["members"].toArray().size(), 1);
        EXPECT_EQ(r["members"].toArray()[0].toString(), "ENVIO_180.tmp");
        // Python's testzip gives None when every member reads back well, which arrives as JSON
        // null. A missing key would be undefined and not null, so an empty answer fails here.
        EXPECT_TRUE(r["testzip"].isNull());
        EXPECT_EQ(r["xmllint"].toInt(), 0) << r["xmllint_errors"].toString().toStdString();
        EXPECT_EQ(r["root"].toString(), "ENVIO");
        EXPECT_EQ(r["hash"].toString(), r["digest"].toString());
        // The length check also guards the comparison above, since two missing values would both
        // read as empty strings and compare equal.
        EXPECT_EQ(r["hash"].toString().size(), 32);
        // A collective presentation has one entry more than it has declarations: 3 give 4, with
        // the presenter's at index 0.
        const int entradas = n == 1 ? 1 : n + 1;
        EXPECT_EQ(r["numero"].toString(), QString::number(entradas));
        const QJsonArray e = r["entries"].toArray();
        ASSERT_EQ(e.size(), entradas);
        for (int i = 0; i < entradas; ++i) {
            EXPECT_EQ(e[i]["name"].toString(), QString::number(i + 1));
            EXPECT_EQ(e[i]["reg"].toString(), QString::number(i + 1));
        }
        EXPECT_EQ(r["mismatches"].toArray(), QJsonArray()) << QJsonDocument(r["mismatches"].toArray()).toJson().toStdString();
        // An empty list of mismatches proves little if few fields were compared, so more than 15
        // per entry are required: over 60 for the four entries of the collective case.
        EXPECT_GT(r["checked"].toInt(), 15 * entradas);
        EXPECT_EQ(r["impresos"].toInt(), 1);
        EXPECT_EQ(r["r0"]["MODELO_1"].toString(), "180");
        EXPECT_EQ(r["r0"]["EJERCICIO_1"].toString(), "2015");
        EXPECT_EQ(r["r0"]["VERSIONPRG"].toString(), "V1.0 1-2014");
        EXPECT_EQ(r["r0"]["VERSION"].toString(), "010000");

        // Entry by entry: records, support marks, holder and marks.
        const QJsonObject ultima = e[entradas - 1].toObject();
        EXPECT_EQ(ultima["records"].toArray().size(), 3);  // "1" and two "2"
        const QString uno = ultima["records"].toArray()[0].toString();
        EXPECT_EQ(m.ficheros.strFTO_ExtraerCampo(uno, "SOPORTE_DECL", QString(), 0, QString()), "I");
        EXPECT_EQ(ultima["ri"]["SOP_COL_DECL_SN"].toString(), n > 1 ? "X" : "");
        EXPECT_EQ(ultima["ri"]["SOP_IND_SN"].toString(), n > 1 ? "" : "X");
        EXPECT_EQ(ultima["ri"]["XML_TOTAL_DEC"].toString().toInt(), 0);
        EXPECT_EQ(ultima["rp"]["XML_NIFPRES"].toString(), "11111111H");
        EXPECT_EQ(ultima["rp"]["XML_NOMBREPRES"].toString(), "ZUBIRI & <ETXEBERRIA> 'JON'");
        // The mark holds the entry's number padded to four digits, so the last entry of the
        // collective case reads ($0004$NUM_REGISTRO$).
        EXPECT_EQ(ultima["rp"]["XML_NUM_REGISTRO"].toString(),
                  QStringLiteral("($%1$NUM_REGISTRO$)").arg(entradas, 4, 10, QLatin1Char('0')));
        if (n == 1) {
            EXPECT_EQ(ultima["ri"]["NOMBRE_DECL_1"].toString(), "IBAÑEZ \"ARRIAGA\" & CIA");
            EXPECT_EQ(ultima["ri"]["XML_IDENTIFICADOR"].toString(), "AITORTZAILEA / DECLARANTE");
        } else {
            const QJsonObject pres = e[0].toObject();
            EXPECT_EQ(pres["records"].toArray().size(), 1);
            EXPECT_EQ(m.ficheros.strFTO_ExtraerCampo(pres["records"].toArray()[0].toString(), "SOPORTE_PRES",
                                                     QString(), 0, QString()),
                      "I");
            // In his own entry the presenter takes the holder's place, so the elements named for
            // the declarant hold his tax number and name.
            EXPECT_EQ(pres["ri"]["NIF_DECL_1"].toString(), "11111111H");
            EXPECT_EQ(pres["ri"]["NOMBRE_DECL_1"].toString(), "ZUBIRI & <ETXEBERRIA> 'JON'");
            EXPECT_EQ(pres["ri"]["SOP_COL_PRES_SN"].toString(), "X");
            EXPECT_EQ(pres["ri"]["XML_TOTAL_DEC"].toString(), "3");
            EXPECT_EQ(pres["ri"]["XML_TOTAL_PERC"].toString(), "6");
            EXPECT_EQ(pres["ri"]["XML_IDENTIFICADOR"].toString(), "AURKEZLEA / PRESENTADOR");
            EXPECT_EQ(pres["rp"]["XML_TELEFONO"].toString(), "944000000");  // the presenter is his own contact
            EXPECT_EQ(e[1]["ri"]["NOMBRE_DECL_1"].toString(), "IBAÑEZ \"ARRIAGA\" & CIA");
            EXPECT_EQ(e[1]["rp"]["XML_TELEFONO"].toString(), "");  // contact differs from the holder now
            // The second declaration was not renamed, so its contact still matches the holder and
            // the telephone is kept.
            EXPECT_EQ(e[2]["rp"]["XML_TELEFONO"].toString(), "944000001");
        }
        EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join("\n").toStdString();
    }
}

// A failed generation: one serious finding by the manager's error code, the
// record number the number of declarations, and no file under the target
// name (not even an earlier run's).
TEST(InternetModulo, GeneracionFallidaNoDejaFichero)
{
    // Each case breaks one condition: 102 declarations against the limit of 101, a size limit of
    // 100 against a longer file, and a print field with no document or page line before it.
    struct Caso {
        const char* nombre;
        int declaraciones;
        int32_t tamano;
        QByteArray impresos;
        const char* codigo;
    } casos[] = {
        {"102 declaraciones", 102, 2000000, "DOC: MODELO='180'\r\nPAG: GRUPO='P' IDENTIFICATIVO='1'\r\n", "105"},
        {"tamaño máximo", 2, 100, "DOC: MODELO='180'\r\nPAG: GRUPO='P' IDENTIFICATIVO='1'\r\n", "106"},
        {"impresos sin documento ni página", 1, 2000000, "CAM: VALOR='1'\r\n", "108"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        PresentacionInternet m(true);
        const QString destino = m.destino();
        // The earlier file is planted so that its absence afterwards shows it was removed, not
        // merely that nothing was written.
        ASSERT_TRUE(testsupport::writeBytes(destino, "an earlier run's file"));
        m.xml.lngMaxTamano(c.tamano);
        platform::ScopedRecordingUi ui;
        m.cargar(presentacion(m, c.declaraciones));
        EXPECT_FALSE(m.generar(c.impresos));
        EXPECT_FALSE(QFileInfo::exists(destino));
        // The debug copy was asked for: it is there once the file was put together.
        if (QByteArray(c.codigo) == "106") {
            EXPECT_TRUE(QFileInfo::exists(m.e.carpetaEstado() + "/ZKQNET.TXT"));
        }
        // The findings are read back from disk, so the error file is closed first and opened again
        // once they have been checked.
        m.errores.booCerrarFicErrores();
        const auto errores = m.e.errores();
        ASSERT_EQ(errores.size(), 1);
        EXPECT_EQ(errores[0].codigo, c.codigo);
        EXPECT_EQ(errores[0].tipo, "GRV");
        EXPECT_EQ(errores[0].numero, c.declaraciones);
        EXPECT_EQ(errores[0].referencia, "----------");
        m.errores.booAbrirFicErrores();
    }
}

// A value of a return the Internet file cannot hold is refused naming the
// return's declarant, and no file is left under the target name.
TEST(InternetModulo, ValorRechazadoNombraAlDeclarante)
{
    PresentacionInternet m;
    platform::ScopedRecordingUi ui;
    m.cargar(presentacion(m, 1));
    // A Cyrillic letter is the character the file cannot hold. The name is assigned to the loaded
    // value and not to the data line, so it reaches the generation unchanged.
    const QString nombre = QString::fromUtf8("ZELVORA \u0436 SL");
    m.asignar(m.declarante(0), "DECLARANTE", "NOMBRE_DECL_1", nombre);
    QString zki;
    // The two steps are called directly, not through generar, whose own checks expect the first
    // one to succeed. Only the generation is required to fail here.
    m.p->booDatosInternet(zki);
    EXPECT_FALSE(m.p->booGenerarFicheroInternet());
    EXPECT_FALSE(QFileInfo::exists(m.destino()));
    const QStringList cajas = ui->boxTexts();
    ASSERT_FALSE(cajas.isEmpty());
    // The first box has to identify the character by its code point and close with the tax number
    // and name of the declarant, so the user can find the return among many.
    EXPECT_TRUE(cajas[0].contains("U+0436")) << cajas.join("|").toStdString();
    EXPECT_TRUE(cajas[0].endsWith("\n\nDeclarante: 22222222J " + nombre)) << cajas.join("|").toStdString();
    // The path may be empty if the entries were not prepared. Otherwise any print data file left
    // there is removed, as no successful generation has consumed it.
    if (!zki.isEmpty()) QFile::remove(zki);
}
