// The record objects one record at a time: presenter, declarant,
// declaration with its two temporary files, recipient group and the
// presentation's own checks and record counter.

#include "PresentacionEnMemoria.h"

#include "form180/FuncionesEspecialesObjetos.h"
#include "form180/Principal.h"

#include "platform/RecordingUi.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/Esperas.h"
#include "toolkit/clsGestorMarImpMI.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

using pruebas180::PresentacionEnMemoria;
namespace feo = kwp180::FuncionesEspecialesObjetos;

namespace {

// Looks the field up by name through the fixture's format manager, so the expectations hold no
// column numbers. It reads unit-file records; the PDF417 lines have their own layout and are read
// differently below.
QString campo(PresentacionEnMemoria& m, const QString& registro, const char* nombre)
{
    return m.ficheros.strFTO_ExtraerCampo(registro, QString::fromLatin1(nombre), QString(), 0, QString());
}

// Puts codes on one line, such as "805 GRV | 847 GRV", so one comparison checks which errors came,
// how many and in what order.
QString unir(const QStringList& l)
{
    return l.join(QStringLiteral(" | "));
}

} // namespace

// The same flag goes through four loads, two of them refused, and still reads true at the end: a
// caller must look at the return value to notice a record out of order.
TEST(RegistrosModulo, PresentadorEnOrdenSelladoYContado)
{
    PresentacionEnMemoria m;
    platform::ScopedRecordingUi ui;
    // The list holds the "0" at index 0 and the "6" at index 1, announcing one declaration and one
    // recipient.
    const QStringList pres = m.e.presentador(1, 1);
    kwp180::clsPresentador& presentador = *m.p->objPresentador;
    bool ok = true;
    // A "6" before its "0" is refused and not kept.
    EXPECT_FALSE(presentador.booCargarRegistro(pres[1], "6", ok));
    // A refused "6" must leave no trace, because the stored records are later read by position and
    // the "0" has to come first.
    EXPECT_TRUE(presentador.colRegistros.isEmpty());
    EXPECT_TRUE(presentador.booCargarRegistro(pres[0], "0", ok));
    EXPECT_EQ(m.p->lngNumRegDeclaracion(), 1);
    // A second "0" is refused.
    EXPECT_FALSE(presentador.booCargarRegistro(pres[0], "0", ok));
    // The refused second "0" did not disturb the state, so the "6" that was turned away at first
    // is accepted now.
    EXPECT_TRUE(presentador.booCargarRegistro(pres[1], "6", ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(m.p->lngNumRegDeclaracion(), 1);  // "6" does not count
    ASSERT_EQ(presentador.colRegistros.size(), 2);
    const QString cero = presentador.colRegistros[0];
    EXPECT_EQ(campo(m, cero, "SOPORTE_PRES"), QStringLiteral("C"));
    EXPECT_EQ(campo(m, cero, "ORIG_FICH_PRES"), QStringLiteral("Y"));  // ZKQ=S
    EXPECT_EQ(campo(m, cero, "SELLO_PRES"), QStringLiteral("ZKQ A5H6DNN60"));
    // One declaration announced: "847", the check itself does not fail.
    bool error = false;
    // The result and the flag say different things: the check returns true while the flag reports
    // the "847".
    EXPECT_TRUE(presentador.booValidar(error));
    EXPECT_TRUE(error);
    // The two "805" come from the two refused loads above, the "847" from the validation. Reading
    // the codes also empties them, which later tests rely on between cases.
    EXPECT_EQ(unir(m.codigos()), QStringLiteral("805 GRV | 805 GRV | 847 GRV"));
}

TEST(RegistrosModulo, DeclaranteContadorUnaVezYMarcaEstadistica)
{
    struct Caso {
        const char* zkq;
        const char* origen;
        bool marcado;
        const char* marca;
    } casos[] = {{"S", "c", true, "U"}, {"S", "C", false, "V"}, {"S", "I", true, "W"},
                 {"S", "I", false, "X"}, {"", "c", true, "M"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.zkq) + c.origen);
        PresentacionEnMemoria m({{"ZKQ", c.zkq}, {"TIPO_ORIGEN", c.origen}});
        toolkit::clsGestorMarImpMI marcas;
        // Added in lower case while the record carries "22222222J", so the U, W and M cases also
        // show that the lookup ignores case.
        if (c.marcado) marcas.AgregarIdentificador("22222222j");
        // The pointer is global and refers to a local of this iteration. It is reset below, before
        // the local goes out of scope.
        kwp180::Principal::objGestorMarImp = &marcas;
        const QStringList pres = m.e.presentador(2, 0);
        bool ok = true;
        ASSERT_TRUE(m.p->objPresentador->booCargarRegistro(pres[0], "0", ok));
        ASSERT_TRUE(m.p->objPresentador->booCargarRegistro(pres[1], "6", ok));
        for (const auto& [nif, ref] : {std::pair{"22222222J", "REF0000000001"}, std::pair{"44444444A", "REF0000000002"}}) {
            kwp180::clsDeclaracion& d = m.nuevaDeclaracion();
            const QStringList l = m.e.declaracion(nif, ref, 0);
            EXPECT_TRUE(d.objDeclarante->booCargarRegistro(l[0], "1", ok));
            // The "1" alone does not complete the declarant; the flag turns true with the "8", and
            // a caller can tell from it whether that record has come.
            EXPECT_FALSE(d.objDeclarante->booAdicionalCargado);
            EXPECT_TRUE(d.objDeclarante->booCargarRegistro(l[1], "8", ok));
            EXPECT_TRUE(d.objDeclarante->booAdicionalCargado);
            EXPECT_TRUE(d.objDeclarante->booValidar());
            EXPECT_EQ(d.strReferencia(), QString::fromLatin1(ref));
            EXPECT_EQ(d.strNIFDeclarante(), QString::fromLatin1(nif));
        }
        kwp180::Principal::objGestorMarImp = nullptr;
        EXPECT_TRUE(ok);
        // One for the "0" and one for each "1": every record counts once.
        EXPECT_EQ(m.p->lngNumRegDeclaracion(), 3);
        // Looks at the first declaration, whose declarant is the one that may have been added to
        // the marks manager; "44444444A" never is.
        const common::ColeccionPtr decl = feo::colObjeto(m.p->colDeclaraciones[0]->objDeclarante->colValores, "DECLARANTE");
        ASSERT_TRUE(decl);
        EXPECT_EQ(decl->item("MARCA_ESTADISTICA").toString(), QString::fromLatin1(c.marca));
        EXPECT_TRUE(m.codigos().isEmpty());
    }
}

// Two separate presentations, because the refusals have different causes: a presenter that is only
// half there ("805"), and an "8" with no "1" before it ("804").
TEST(RegistrosModulo, DeclaranteFueraDeOrden)
{
    PresentacionEnMemoria m;
    platform::ScopedRecordingUi ui;
    const QStringList pres = m.e.presentador(2, 2);
    const QStringList l = m.e.declaracion("22222222J", "REF0000000001", 1);
    bool ok = true;
    ASSERT_TRUE(m.p->objPresentador->booCargarRegistro(pres[0], "0", ok));
    // The presenter sent its "0" without its "6".
    kwp180::clsDeclaracion& d = m.nuevaDeclaracion();
    // The refusal comes from the presenter's state, not from this record. With no presenter at all
    // a "1" is accepted, as the next test shows; with a "0" that still lacks its "6" it is not.
    EXPECT_FALSE(d.objDeclarante->booCargarRegistro(l[0], "1", ok));
    // The objects exist all the same.
    EXPECT_TRUE(feo::colObjeto(d.objDeclarante->colValores, "DEC_180"));
    EXPECT_EQ(unir(m.codigos()), QStringLiteral("805 GRV"));

    // A fresh presentation without presenter records, so the missing "1" is the one reason left
    // for refusing the "8".
    PresentacionEnMemoria n;
    kwp180::clsDeclaracion& d2 = n.nuevaDeclaracion();
    EXPECT_FALSE(d2.objDeclarante->booCargarRegistro(l[1], "8", ok));
    EXPECT_FALSE(d2.objDeclarante->booAdicionalCargado);
    // As with the presenter, a refused record is not stored.
    EXPECT_TRUE(d2.objDeclarante->colRegistros.isEmpty());
    EXPECT_EQ(unir(n.codigos()), QStringLiteral("804 GRV"));
}

// Amounts are in hundredths and the sign travels in its own field, "N" for negative. Bases: 10000
// + 25050 - 5000 = 30050, that is 300.50. Withholdings: 2000 + 5010 + 0 = 7010, that is 70.10.
TEST(RegistrosModulo, GrupoPerceptorSumaExactaYComprobacionesDeNif)
{
    PresentacionEnMemoria m;
    platform::ScopedRecordingUi ui;
    kwp180::clsDeclaracion& d = m.nuevaDeclaracion();
    // The list runs "1", "8", then the recipients from index 2. The first recipient is the
    // template for the failing cases further down.
    const QStringList l = m.e.declaracion("22222222J", "REF0000000001", 3);
    bool ok = true;
    ASSERT_TRUE(d.objDeclarante->booCargarRegistro(l[0], "1", ok));
    ASSERT_TRUE(d.objDeclarante->booCargarRegistro(l[1], "8", ok));
    ASSERT_TRUE(d.objDeclarante->booValidar());
    struct Perceptor {
        const char* base;
        const char* signo;
        const char* retencion;
    } perceptores[] = {{"10000", "", "2000"}, {"25050", "", "5010"}, {"5000", "N", "0"}};
    for (const Perceptor& x : perceptores) {
        // An empty sign makes x.signo[0] the terminating zero, hence false. The two positive rows
        // therefore get rate 2000 (20.00 %) and year 2015, the negative one rate 0 and year 2014.
        QString r = m.e.registro("2", {{"MODELO_2", "180"},       {"EJERCICIO_2", "2015"},  {"NIF_DECL_2", "22222222J"},
                                        {"NIF_PERC_PERC", "33333333P"}, {"NOMBRE_PERC", "IBARRA SOLO ANE"},
                                        {"COD_PROV", "48"},        {"MODALIDAD_PERC", "1"},  {"BASERET_PERC", x.base},
                                        {"SIGNO_BASERET_PERC", x.signo}, {"PORCRET_PERC", x.signo[0] ? "0" : "2000"},
                                        {"RETINGR_PERC", x.retencion}, {"EJERDEV", x.signo[0] ? "2014" : "2015"},
                                        {"SITUACION", "3"},        {"TIPO_VIA", "CALLE"},    {"NOMBRE_VIA", "NAGUSIA"},
                                        {"NUM_CASA", "3"},         {"MUNICIPIO", "ZELVORA"}, {"COD_MUN", "48020"},
                                        {"COD_PROVINCIA", "48"},   {"CP", "48001"}});
        // The result is not looked at here. The totals below cover it, since a record that failed
        // would be missing from the sums.
        d.objGrupoPerceptor->booValidar(r);
    }
    EXPECT_EQ(d.objGrupoPerceptor->lng_TotalPerceptores, 3);
    EXPECT_EQ(d.objGrupoPerceptor->curBaseRIC, common::Currency::fromDouble(300.50));
    EXPECT_EQ(d.objGrupoPerceptor->curRETIC, common::Currency::fromDouble(70.10));
    // Drops whatever the three records above left, so the cases below compare just their own
    // codes.
    m.codigos();

    // "814" compares trimmed texts; the recipient being the declarant is "815".
    struct Caso {
        const char* nifDecl;
        const char* nifPerc;
        const char* codigos;
    } casos[] = {{"22222222J", "22222222J", "815 GRV"}, {"44444444A", "22222222J", "814 GRV | 815 GRV"}};
    // In the second case the record names 44444444A as declarant and 22222222J as recipient, and
    // "815" still appears. The recipient is thus compared with the declarant loaded from the "1",
    // not with the one the record itself names.
    for (const Caso& c : casos) {
        // The group keeps adding up from case to case, so the expectation is relative: 3 to 4
        // recipients, then 4 to 5.
        const int antes = d.objGrupoPerceptor->lng_TotalPerceptores;
        const common::Currency base = d.objGrupoPerceptor->curBaseRIC;
        QString r = l[2];
        QString error;
        ASSERT_TRUE(m.ficheros.booFTO_AsignarValor(r, c.nifDecl, "NIF_DECL_2", QString(), 0, QString(), false, error));
        ASSERT_TRUE(m.ficheros.booFTO_AsignarValor(r, c.nifPerc, "NIF_PERC_PERC", QString(), 0, QString(), false, error));
        EXPECT_FALSE(d.objGrupoPerceptor->booValidar(r));
        const QStringList codigos = m.codigos();
        // A prefix match: further codes may follow, but these must come first and in this order.
        EXPECT_TRUE(unir(codigos).startsWith(QString::fromLatin1(c.codigos))) << unir(codigos).toStdString();
        // Counted, but a record that failed its checks stays out of the totals.
        EXPECT_EQ(d.objGrupoPerceptor->lng_TotalPerceptores, antes + 1);
        EXPECT_EQ(d.objGrupoPerceptor->curBaseRIC, base);
    }
}

// Storing a record changes the caller's string, so the texts passed in are no longer the original
// ones afterwards. The "8" is never stored in the unit file; its amounts serve the validation and
// the PDF417 line of the "1".
TEST(RegistrosModulo, DeclaracionFicherosTemporalesYTotales)
{
    PresentacionEnMemoria m({{"COPIASADMINISTRACION", "1"}});
    platform::ScopedRecordingUi ui;
    m.p->booSoporteH = true;
    kwp180::clsDeclaracion& d = m.nuevaDeclaracion();
    QStringList l = m.e.declaracion("22222222J", "REF0000000001", 2);
    QString error;
    // The second recipient accrued in 2014, at that year's rate of 21 %.
    ASSERT_TRUE(m.ficheros.booFTO_AsignarValor(l[3], "2014", "EJERDEV", QString(), 0, QString(), false, error));
    ASSERT_TRUE(m.ficheros.booFTO_AsignarValor(l[3], "2100", "PORCRET_PERC", QString(), 0, QString(), false, error));
    ASSERT_TRUE(m.ficheros.booFTO_AsignarValor(l[3], "21000", "RETINGR_PERC", QString(), 0, QString(), false, error));
    // Keeps the announced total in step with the changed recipient: 20000 at 20 % plus 21000 at 21
    // %, on a base of 100000 each, makes 41000. Without this the declaration's own check would not
    // pass.
    ASSERT_TRUE(m.ficheros.booFTO_AsignarValor(l[1], "41000", "RETENCIONES_DECL", QString(), 0, QString(), false, error));
    bool ok = true;
    ASSERT_TRUE(d.objDeclarante->booCargarRegistro(l[0], "1", ok));
    ASSERT_TRUE(d.booGuardarRegistro(l[0], "1"));
    ASSERT_TRUE(d.objDeclarante->booCargarRegistro(l[1], "8", ok));
    ASSERT_TRUE(d.objDeclarante->booValidar());
    for (int i = 2; i < 4; ++i) {
        // Validation comes before storing because it is what feeds the group's count and sums,
        // which booValidarDeclaracion then compares with the declarant's.
        EXPECT_TRUE(d.objGrupoPerceptor->booValidar(l[i]));
        ASSERT_TRUE(d.booGuardarRegistro(l[i], "2"));
    }
    EXPECT_TRUE(d.booValidarDeclaracion());
    EXPECT_TRUE(m.codigos().isEmpty());

    // The unit-file part: the records as changed, CR LF ended.
    const QByteArray disco = testsupport::readBytes(d.strFicheroDisco);
    const QList<QByteArray> lineas = disco.split('\n');
    // Three records, "1", "2" and "2", plus the empty piece after the last line end.
    ASSERT_EQ(lineas.size(), 4);
    EXPECT_TRUE(disco.endsWith("\r\n"));
    // The split took the LF; chopping one byte removes the CR, which is not part of the record.
    const QString uno = platform::decode(lineas[0].chopped(1));
    EXPECT_EQ(campo(m, uno, "SOPORTE_DECL"), QStringLiteral("H"));
    EXPECT_EQ(campo(m, uno, "SELLO_DECL"), QStringLiteral("ZKQ A5H6DNN60"));
    // An accrual year equal to the declaration's year, 2015, is stored as "0000"; a different one,
    // 2014 in the next line, stays.
    EXPECT_EQ(campo(m, platform::decode(lineas[1].chopped(1)), "EJERDEV"), QStringLiteral("0000"));
    EXPECT_EQ(campo(m, platform::decode(lineas[2].chopped(1)), "EJERDEV"), QStringLiteral("2014"));

    // The PDF417 data file: one line per record, each as long as its layout,
    // in capitals of the OEM code page (read back by iconv).
    const QByteArray bytesPdf = testsupport::readBytes(d.strFicheroPDF);
    QProcess iconv;
    iconv.start("iconv", {"-f", "CP850", "-t", "UTF-8"});
    ASSERT_TRUE(iconv.waitForStarted(testsupport::kPlazoMs));
    iconv.write(bytesPdf);
    // iconv reads until its input ends, so without this the wait below would run into its time
    // limit.
    iconv.closeWriteChannel();
    ASSERT_TRUE(iconv.waitForFinished(testsupport::kPlazoMs));
    const QString textoPdf = QString::fromUtf8(iconv.readAllStandardOutput());
    QStringList lineasPdf = textoPdf.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lineasPdf.size(), 4);
    EXPECT_TRUE(lineasPdf.last().isEmpty());
    // The expected width of a line is the sum of its field lengths in the layout table, so a
    // changed layout needs no change here.
    platform::sql::Statement st = m.db.prepare("SELECT TIPO_REG, SUM(LONGITUD) FROM MI_FORMATO_PDF GROUP BY TIPO_REG");
    QMap<QString, int> longitud;
    while (st.next()) longitud[st.value(0).toString()] = st.value(1).toInt();
    EXPECT_EQ(lineasPdf[0].size(), longitud.value("1"));
    EXPECT_EQ(lineasPdf[1].size(), longitud.value("2"));
    // This test does not call booGuardarRegistroPDFDeclarante itself, yet the declarant's line is
    // there and ahead of the recipients'.
    EXPECT_TRUE(lineasPdf[0].startsWith(u'1'));
    EXPECT_TRUE(lineasPdf[1].startsWith(u'2'));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lineasPdf[i], lineasPdf[i].toUpper());
    EXPECT_TRUE(lineasPdf[0].contains(QStringLiteral("ARRIAGA LANDA MIREN")));

    // The same file read on its own against the authored layout.
    auto leerPdf417 = [&](const QString& fichero) {
        QProcess script;
        script.start("python3", {QStringLiteral(ZKQ_TEST_DATA) + "/comprobar_pdf417.py", m.e.rutaBase(), fichero});
        EXPECT_TRUE(script.waitForFinished(30000));
        EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(script.readAllStandardOutput()).array();
    };
    const QJsonArray campos = leerPdf417(d.strFicheroPDF);
    ASSERT_EQ(campos.size(), 3);
    EXPECT_EQ(campos[0].toObject().value("NIF_DECLARANTE").toString(), QStringLiteral("22222222J"));
    // The declarant's base and sign, which its record "8" carries.
    EXPECT_EQ(campos[0].toObject().value("SIGNO_BASE").toString(), QStringLiteral(" "));
    // Two recipients of 100000 each, in hundredths, padded with zeros to 15 digits.
    EXPECT_EQ(campos[0].toObject().value("BASE_RETENCIONES").toString(), QStringLiteral("000000000200000"));
    // The recipient line is built from the changed record: 2015 is "0000".
    EXPECT_EQ(campos[1].toObject().value("EJERCICIO_DEVENGO").toString(), QStringLiteral("0000"));
    EXPECT_EQ(campos[1].toObject().value("NOMBRE_PERCEPTOR").toString().trimmed(), QStringLiteral("IBARRA SOLO ANE"));
    EXPECT_EQ(campos[1].toObject().value("RETENCIONES").toString(), QStringLiteral("0000000020000"));
    EXPECT_EQ(campos[2].toObject().value("EJERCICIO_DEVENGO").toString(), QStringLiteral("2014"));

    // Totals that disagree: "801", "840", "841" in this order.
    kwp180::clsDeclaracion& mal = m.nuevaDeclaracion();
    const QStringList l2 = m.e.declaracion("44444444A", "REF0000000002", 1);
    ASSERT_TRUE(mal.objDeclarante->booCargarRegistro(l2[0], "1", ok));
    m.p->booSoporteH = false;
    // A copy, because the list is const and booGuardarRegistro writes into the string it gets; the
    // next check reads the changed support letter, "C" now that booSoporteH is off.
    QString unoC = l2[0];
    ASSERT_TRUE(mal.booGuardarRegistro(unoC, "1"));
    EXPECT_EQ(campo(m, unoC, "SOPORTE_DECL"), QStringLiteral("C"));
    // The PDF417 line of the "1" waits for the "8", which brings the base.
    EXPECT_TRUE(testsupport::readBytes(mal.strFicheroPDF).isEmpty());
    QString ocho = l2[1];
    ASSERT_TRUE(m.ficheros.booFTO_AsignarValor(ocho, "N", "SIGNO_IMPORTEBASE_DECL", QString(), 0, QString(), false, error));
    ASSERT_TRUE(mal.objDeclarante->booCargarRegistro(ocho, "8", ok));
    ASSERT_TRUE(mal.booGuardarRegistroPDFDeclarante());
    // A repeated call succeeds without adding a second line, as the single entry read below
    // confirms.
    ASSERT_TRUE(mal.booGuardarRegistroPDFDeclarante()); // written once
    const QJsonArray malPdf = leerPdf417(mal.strFicheroPDF);
    ASSERT_EQ(malPdf.size(), 1);
    EXPECT_EQ(malPdf[0].toObject().value("SIGNO_BASE").toString(), QStringLiteral("N"));
    // The amount is written without its sign; "N" stands in the separate field.
    EXPECT_EQ(malPdf[0].toObject().value("BASE_RETENCIONES").toString(), QStringLiteral("000000000100000"));
    ASSERT_TRUE(mal.objDeclarante->booValidar());
    // No recipient was validated for this declaration, so its group still holds zero for the count
    // and the sums, while the records announce one recipient with its amounts.
    EXPECT_FALSE(mal.booValidarDeclaracion());
    EXPECT_EQ(unir(m.codigos()), QStringLiteral("801 GRV | 840 GRV | 841 GRV"));

    // Both files go with Terminar, also twice or after an outside deletion.
    const QString disco1 = d.strFicheroDisco, pdf1 = d.strFicheroPDF;
    ASSERT_TRUE(QFileInfo::exists(disco1));
    // One file is gone before the first call and both before the second, so Terminar has to cope
    // with missing files.
    QFile::remove(pdf1);
    d.Terminar();
    d.Terminar();
    EXPECT_FALSE(QFileInfo::exists(disco1));
    EXPECT_FALSE(QFileInfo::exists(pdf1));
}

// Only an administration copy on paper or PDF carries PDF417 symbols:
// without one no PDF417 line is built, and the unit-file part is whole.
TEST(RegistrosModulo, SinCopiaDeLaAdministracionNingunaLineaPDF417)
{
    struct Caso {
        const char* nombre;
        QMap<QString, QString> parametros;
        bool lineas;
    };
    for (const Caso& c : {Caso{"sin copia", {{"COPIASADMINISTRACION", "0"}}, false},
                          Caso{"Internet", {{"COPIASADMINISTRACION", "1"}, {"FICHEROINTERNET", "/tmp/x.180"}}, false},
                          Caso{"con copia", {{"COPIASADMINISTRACION", "1"}}, true}}) {
        SCOPED_TRACE(c.nombre);
        PresentacionEnMemoria m(c.parametros);
        platform::ScopedRecordingUi ui;
        kwp180::clsDeclaracion& d = m.nuevaDeclaracion();
        QStringList l = m.e.declaracion("22222222J", "REF0000000001", 1);
        bool ok = true;
        ASSERT_TRUE(d.objDeclarante->booCargarRegistro(l[0], "1", ok));
        ASSERT_TRUE(d.booGuardarRegistro(l[0], "1"));
        ASSERT_TRUE(d.objDeclarante->booCargarRegistro(l[1], "8", ok));
        // True in all three cases: having no PDF417 line to write counts as success, not as a
        // failure.
        ASSERT_TRUE(d.booGuardarRegistroPDFDeclarante());
        ASSERT_TRUE(d.booGuardarRegistro(l[2], "2"));
        // The "1" and the "2"; the "8" adds no line, with or without an administration copy.
        EXPECT_EQ(testsupport::readBytes(d.strFicheroDisco).count('\n'), 2);
        EXPECT_EQ(testsupport::readBytes(d.strFicheroPDF).count('\n'), c.lineas ? 2 : 0);
    }
}

// The limit is inclusive: 50000 records pass for an Internet file and 50001 do not. The code
// depends on whether there is a presenter, "842" with and "843" without. With no Internet file
// even 90000 pass.
TEST(RegistrosModulo, LimiteDeRegistrosDeInternet)
{
    struct Caso {
        const char* internet;
        int registros;
        bool presentador;
        const char* codigos;
    } casos[] = {{"envio.180", 50000, true, ""},
                 {"envio.180", 50001, true, "842 GRV"},
                 {"envio.180", 50001, false, "843 GRV"},
                 {"", 90000, true, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.registros);
        PresentacionEnMemoria m({{"FICHEROINTERNET", c.internet}});
        // A stored record is enough to count as having a presenter; putting it in directly leaves
        // the record counter untouched.
        if (c.presentador) m.p->objPresentador->colRegistros << QStringLiteral("0");
        // Moves the counter directly, so the limit is tested without building 50000 records.
        m.p->lngIncrNumRegDeclaracion(c.registros);
        EXPECT_EQ(m.p->booValidar_NumRegPresentacion(), QString::fromLatin1(c.codigos).isEmpty());
        const auto r = m.codigos();
        EXPECT_EQ(unir(r), QString::fromLatin1(c.codigos));
    }
}

// Declarants repeated after trimming and case folding make the presentation
// fail with "832"; the announced counts are "800" and "801".
TEST(RegistrosModulo, PresentacionDeclarantesRepetidosYTotalesAnunciados)
{
    PresentacionEnMemoria m;
    platform::ScopedRecordingUi ui;
    const common::ColeccionPtr pres = feo::colObjeto(m.p->objPresentador->colValores, "PRESENTADOR");
    ASSERT_TRUE(pres);
    // Two declarations and no recipients match what is built below, which leaves the repeated
    // declarant as the only error.
    m.objetos.AsignarValor("PRESENTADOR", "TOT_DECL_PRES", QVariant::fromValue(qint32(2)), *pres);
    m.objetos.AsignarValor("PRESENTADOR", "TOT_PERC_PRES", QVariant::fromValue(qint32(0)), *pres);
    m.objetos.AsignarValor("PRESENTADOR", "REFERENCIA_IMPRESION_PRES", QStringLiteral("PRES01"), *pres);
    // Both spellings become "22222222J" once trimmed and upper-cased.
    for (const char* nif : {" 22222222j", "22222222J "}) {
        kwp180::clsDeclaracion& d = m.nuevaDeclaracion();
        // No record "1" is loaded here, so the object that holds the declarant's NIF must be added
        // by hand before a value can be assigned.
        ASSERT_TRUE(feo::booAgregarObjeto(m.objetos, "DECLARANTE", d.objDeclarante->colValores));
        m.objetos.AsignarValor("DECLARANTE", "NIF_DECL_1", QString::fromLatin1(nif),
                               *feo::colObjeto(d.objDeclarante->colValores, "DECLARANTE"));
    }
    EXPECT_FALSE(m.p->booValidar());
    // Two declarations with the same declarant give one "832", not one for each.
    EXPECT_EQ(unir(m.codigos()), QStringLiteral("832 GRV"));
    // Now 3 announced against 2 present, and 1 recipient against 0. The repeated declarants are
    // still there, so three errors are expected.
    m.objetos.AsignarValor("PRESENTADOR", "TOT_DECL_PRES", QVariant::fromValue(qint32(3)), *pres);
    m.objetos.AsignarValor("PRESENTADOR", "TOT_PERC_PRES", QVariant::fromValue(qint32(1)), *pres);
    EXPECT_FALSE(m.p->booValidar());
    // The file is closed before it is read back, and opened again at the end of the test.
    m.errores.booCerrarFicErrores();
    const auto r = m.e.errores();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].codigo, QStringLiteral("800"));
    EXPECT_EQ(r[1].codigo, QStringLiteral("801"));
    // Errors in the announced totals concern the whole presentation: number 0 and the presenter's
    // own print reference, not a declaration's.
    EXPECT_EQ(r[0].numero, 0);
    EXPECT_EQ(r[0].referencia, QStringLiteral("PRES01"));
    m.errores.booAbrirFicErrores();
}
