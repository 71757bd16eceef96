// The checks of a letter (clsValidaciones) and each letter's validation,
// as tables of cases; bank accounts against python3-stdnum.

#include "EntornoAnexos.h"
#include "StdnumOracle.h"

#include "attacheddocs/clsRecurso.h"
#include "attacheddocs/clsRectificacion.h"
#include "attacheddocs/clsRequerimiento.h"
#include "attacheddocs/clsValidaciones.h"

#include "objects/clsgestorObjetos.h"

namespace anexos::pruebas {
namespace {

using common::Coleccion;
using common::ColeccionPtr;
using Valores = QList<std::pair<QString, QString>>;

// Runs the letter checks against tables of cases. A record is filled from name and value pairs by
// registro, passed to one check of clsValidaciones or to a letter's booValidar, and the result is
// compared with the case. The checks of clsValidaciones report through an error collection and a
// property name, while booValidar shows a box and names the field. Both may also write to the
// record, as the bank account check does with the IBAN prefix. A letter must be started with
// arrancar before a record is built for it.
class AnexosValidaciones : public EntornoAnexos {
protected:
    // The pairs are assigned in list order on top of the new record, so a later pair for the same
    // property replaces an earlier one. The cases rely on this to blank or add single fields of a
    // shared table.
    Coleccion registro(clsEscrito& e, const Valores& valores)
    {
        Coleccion r;
        e.booNuevo(r);
        const QString o = e.descripcion().strObjeto;
        for (const auto& [p, v] : valores) {
            // Properties whose memory type is "LNG" are assigned as a 32-bit integer, so "2015"
            // goes in as 2015; text that is no number would become 0. The other types take the
            // text as it is.
            if (PRINCIPAL::objGestorObjetos().strTipoMemoria(o, p) == QLatin1String("LNG"))
                PRINCIPAL::objGestorObjetos().AsignarValor(o, p, QVariant(qint32(v.toInt())), r);
            else
                PRINCIPAL::objGestorObjetos().AsignarValor(o, p, v, r);
        }
        return r;
    }
    static QString texto(const Coleccion& r, const QString& p) { return r.item(p).toString(); }
    // Findings count from 1, so the first is error(errores, 1). Each is itself a collection held
    // by pointer, with the keys TIP, COD, CMP1, CMP2 and OBJ.
    static ColeccionPtr error(const Coleccion& errores, int i) { return errores.item(i).value<ColeccionPtr>(); }
};

// One finding per failed check, with "CMP2" empty.
TEST_F(AnexosValidaciones, ComprobacionesDeClsValidaciones)
{
    clsRecurso e;
    ASSERT_TRUE(arrancar(e));
    clsValidaciones v;
    struct Caso {
        const char* nombre;
        Valores valores;
        // Arguments are the record, the error collection and the name of the failing property. The
        // lambdas below capture O and v by reference, so both must outlive the table.
        std::function<bool(Coleccion&, Coleccion&, QString&)> comprobar;
        bool ok;
        // This and the next three fields are compared only when ok is false; passing cases fill
        // them with "" and 0.
        const char* tipo;
        int codigo;
        const char* cmp1;
        const char* prop;
    };
    const QString O = QStringLiteral("RECURSO");
    const Valores completo{{"RECU_REC_NIF", "B48000012"}};
    // The last argument of booNIF_Correcto picks the person: with false an absent or blank
    // representative passes, with true an empty taxpayer fails with code 2. In
    // booCamposObligatorios an empty window name covers all the properties, so RECU_EJERCICIO is
    // the first one missing, while F_RECU_PERSONAS starts at RECU_REC_NIF. For the representative,
    // one filled field makes the others obligatory: a telephone alone asks for the NIF, and NIF
    // plus name asks for the address.
    const QList<Caso> casos{
        {"todas las propiedades", {}, [&](auto& r, auto& er, auto& p) { return v.booCamposObligatorios(O, p, "", r, er); },
         false, "GRV", 1, "RECU_EJERCICIO", "RECU_EJERCICIO"},
        {"solo las de la ventana, sin importar mayúsculas ni blancos", {},
         [&](auto& r, auto& er, auto& p) { return v.booCamposObligatorios(O, p, " f_recu_personas ", r, er); }, false,
         "GRV", 1, "RECU_REC_NIF", "RECU_REC_NIF"},
        {"ventana completa", {{"RECU_DEPOSITO", "S"}},
         [&](auto& r, auto& er, auto& p) { return v.booCamposObligatorios(O, p, "F_SOL_SUSPENSION", r, er); }, true, "",
         0, "", ""},
        {"representante sin NIF", {},
         [&](auto& r, auto& er, auto& p) { return v.booNIF_Correcto(O, p, r, er, false); }, true, "", 0, "", ""},
        {"representante en blanco", {{"RECU_REP_NIF", "   "}},
         [&](auto& r, auto& er, auto& p) { return v.booNIF_Correcto(O, p, r, er, false); }, true, "", 0, "", ""},
        {"representante inválido", {{"RECU_REP_NIF", "12345678A"}},
         [&](auto& r, auto& er, auto& p) { return v.booNIF_Correcto(O, p, r, er, false); }, false, "GRV", 2,
         "RECU_REP_NIF", "RECU_REP_NIF"},
        {"contribuyente vacío se valida", {},
         [&](auto& r, auto& er, auto& p) { return v.booNIF_Correcto(O, p, r, er, true); }, false, "GRV", 2,
         "RECU_REC_NIF", "RECU_REC_NIF"},
        {"contribuyente válido", completo,
         [&](auto& r, auto& er, auto& p) { return v.booNIF_Correcto(O, p, r, er, true); }, true, "", 0, "", ""},
        {"alegaciones en blanco sin documentación", {{"RECU_ALEGACION", "     "}},
         [&](auto& r, auto& er, auto& p) { return v.booAlegDocRellenas(O, p, r, er); }, false, "AVI", 1, "",
         "RECU_ALEGACION"},
        {"solo documentación", {{"RECU_DOC", "Poder"}},
         [&](auto& r, auto& er, auto& p) { return v.booAlegDocRellenas(O, p, r, er); }, true, "", 0, "", ""},
        {"sin representante", completo,
         [&](auto& r, auto& er, auto& p) { return v.booDatosRepresentanteCorrectos(O, p, r, er); }, true, "", 0, "",
         ""},
        {"teléfono sin NIF", {{"RECU_REP_TEL", "944000000"}},
         [&](auto& r, auto& er, auto& p) { return v.booDatosRepresentanteCorrectos(O, p, r, er); }, false, "GRV", 1,
         "RECU_REP_NIF", "RECU_REP_NIF"},
        {"código postal de ceros no es dato", {{"RECU_REP_CPO", "00000"}},
         [&](auto& r, auto& er, auto& p) { return v.booDatosRepresentanteCorrectos(O, p, r, er); }, true, "", 0, "",
         ""},
        {"mismo NIF salvo minúsculas y blancos", {{"RECU_REC_NIF", "B48000012"}, {"RECU_REP_NIF", " b48000012 "}},
         [&](auto& r, auto& er, auto& p) { return v.booDatosRepresentanteCorrectos(O, p, r, er); }, false, "GRV", 6,
         "RECU_REP_NIF", "RECU_REP_NIF"},
        {"NIF y nombre sin domicilio", {{"RECU_REP_NIF", "12345678Z"}, {"RECU_REP_NOM", "PERSONA"}},
         [&](auto& r, auto& er, auto& p) { return v.booDatosRepresentanteCorrectos(O, p, r, er); }, false, "GRV", 1,
         "RECU_REP_VIA", "RECU_REP_VIA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Coleccion r = registro(e, c.valores);
        Coleccion errores;
        // A marker value: a check that passes must leave the property name alone, which an empty
        // starting string could not tell apart from a check that clears it.
        QString prop = QStringLiteral("previo");
        EXPECT_EQ(c.comprobar(r, errores, prop), c.ok);
        if (c.ok) {
            EXPECT_EQ(errores.count(), 0);
            EXPECT_EQ(prop, QStringLiteral("previo"));
            continue;
        }
        // Stops the test here if the count is wrong, because the lines below read finding 1. It
        // also proves that a check gives up at its first failure: with an empty record many fields
        // are missing, yet one finding is expected.
        ASSERT_EQ(errores.count(), 1);
        const ColeccionPtr f = error(errores, 1);
        EXPECT_EQ(f->item("TIP").toString(), QLatin1String(c.tipo));
        EXPECT_EQ(f->item("COD").toInt(), c.codigo);
        EXPECT_EQ(f->item("CMP1").toString(), QLatin1String(c.cmp1));
        EXPECT_EQ(f->item("CMP2").toString(), QString());
        EXPECT_EQ(f->item("OBJ").toString(), O);
        EXPECT_EQ(prop, QLatin1String(c.prop));
    }
    // These checks only fill the collection. Showing a box belongs to booValidar, so none may have
    // appeared after all the cases.
    EXPECT_TRUE(m_ui->boxes().isEmpty()) << m_ui->boxTexts().join(u'|').toStdString();
}

// A mark counts when it is "S" or "X", in any mix, and exactly one of the seven must be set. "S"
// with "S", "X" with "X" and no mark at all fail, and so does a lower-case "s", which is not a
// mark.
TEST_F(AnexosValidaciones, ExactamenteUnActoRecurrido)
{
    clsRecurso e;
    ASSERT_TRUE(arrancar(e));
    clsValidaciones v;
    struct Caso {
        QStringList marcas;  // the seven acts in order
        bool ok;
    };
    const QList<Caso> casos{
        {{"S", "", "", "", "", "", ""}, true},  {{"", "", "", "", "", "", "X"}, true},
        {{"S", "S", "", "", "", "", ""}, false}, {{"", "", "", "", "", "", ""}, false},
        {{"X", "X", "", "", "", "", ""}, false}, {{"s", "", "", "", "", "", ""}, false},
        {{"S", "X", "X", "", "", "", ""}, false},  // one "S" does not hide the other marks
        {{"", "", "", "S", "", "", ""}, true},
    };
    // Paired by index with marcas, so the order here gives each position of a case its meaning,
    // and both lists need the seven entries that the loop below reads.
    const char* actos[] = {"RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS", "RECU_VALORACION",
                           "RECU_COMPENSA",    "RECU_SANCION",   "RECU_OTROS"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.marcas.join(u',').toStdString());
        Valores valores;
        for (int i = 0; i < 7; ++i) valores << std::pair{QString::fromLatin1(actos[i]), c.marcas[i]};
        Coleccion r = registro(e, valores);
        Coleccion errores;
        QString prop;
        EXPECT_EQ(v.booActoRecurrido(prop, r, errores), c.ok);
        EXPECT_EQ(errores.count(), c.ok ? 0 : 1);
        if (!c.ok) {
            // The finding is about the group of acts, not one field: the property is the first act
            // whichever ones are marked, and CMP1 stays empty.
            EXPECT_EQ(prop, QStringLiteral("RECU_LIQ_ING_DEV"));
            EXPECT_EQ(error(errores, 1)->item("COD").toInt(), 4);
            EXPECT_EQ(error(errores, 1)->item("CMP1").toString(), QString());
        }
    }
}

// The account's check and its IBAN prefix as python3-stdnum computes them.
TEST_F(AnexosValidaciones, CuentasBancariasComoLasJuzgaStdnum)
{
    // Twenty digits: bank 4, branch 4, control 2, number 10. The first control digit covers bank
    // and branch, the second the number. For 2100 0418 the weighted sum is 95, which leaves 7
    // modulo 11, and 11 - 7 = 4; for 0200051332 it is 105, which leaves 6 and gives 5. So 45 is
    // valid and 46 is not. For 1234 5678 the sum is 231, a multiple of 11, and the digit is 0, as
    // in the last account.
    const QStringList cuentas{"21000418450200051332", "21000418460200051332", "00491500051234567892",
                              "00491500041234567892", "20381234561234567890", "12345678061234567890"};
    // The script prints one line per account in the order given, and the loop below pairs them by
    // index. A valid account gives "S " and its IBAN group, such as "S ES91"; an invalid one gives
    // "N".
    ZKQ_STDNUM_OR_SKIP(oraculo,
                       QStringLiteral("from stdnum.es import ccc\nfrom stdnum import iban\n"
                                      "for l in lines:\n"
                                      "    if ccc.is_valid(l): print('S ES' + iban.calc_check_digits('ES00' + l))\n"
                                      "    else: print('N')\n"),
                       cuentas);
    clsRecurso e;
    ASSERT_TRUE(arrancar(e));
    clsValidaciones v;
    for (int i = 0; i < cuentas.size(); ++i) {
        const QString& c = cuentas[i];
        SCOPED_TRACE(c.toStdString());
        // Cuts the account at offsets 0, 4, 8 and 10. The prefix starts as "XX99", a value that no
        // valid account yields, so the test can tell a computed prefix from an untouched one.
        Coleccion r = registro(e, {{"RECU_REC_CODENT", c.mid(0, 4)},
                                   {"RECU_REC_CODSUC", c.mid(4, 4)},
                                   {"RECU_REC_DIGCON", c.mid(8, 2)},
                                   {"RECU_REC_NUMCTA", c.mid(10)},
                                   {"RECU_REC_CODIBAN_1", "XX99"}});
        Coleccion errores;
        QString prop;
        const bool valida = oraculo[i].startsWith(u'S');
        EXPECT_EQ(v.booDatosBancarios_Correctos("RECURSO", prop, r, errores), valida);
        if (valida) {
            // mid(2) drops the "S " and leaves the group, for example "ES91", which the check must
            // have written over "XX99".
            EXPECT_EQ(texto(r, "RECU_REC_CODIBAN_1"), oraculo[i].mid(2));
        } else {
            // The number is the property named even when the wrong digits are the control ones, as
            // in the account with 46. A rejected account must also leave the prefix as it was.
            EXPECT_EQ(prop, QStringLiteral("RECU_REC_NUMCTA"));
            ASSERT_EQ(errores.count(), 1);
            EXPECT_EQ(error(errores, 1)->item("COD").toInt(), 3);
            EXPECT_EQ(texto(r, "RECU_REC_CODIBAN_1"), QStringLiteral("XX99"));
        }
    }
    // No account (empty or zeros): every part and the IBAN group cleared.
    for (const Valores& sin : {Valores{}, Valores{{"RECU_REC_CODENT", "0000"},
                                                  {"RECU_REC_CODSUC", "0000"},
                                                  {"RECU_REC_DIGCON", "00"},
                                                  {"RECU_REC_NUMCTA", "0000000000"}}}) {
        // The table entry is const, so a copy takes the extra pair. The leftover "ES91" shows that
        // the prefix is cleared along with the account and does not outlive it.
        Valores valores = sin;
        valores << std::pair{QStringLiteral("RECU_REC_CODIBAN_1"), QStringLiteral("ES91")};
        Coleccion r = registro(e, valores);
        Coleccion errores;
        QString prop;
        // Having no account is accepted. Zeros count as empty here, so "0000" must come back as an
        // empty text too.
        EXPECT_TRUE(v.booDatosBancarios_Correctos("RECURSO", prop, r, errores));
        for (const char* p : {"RECU_REC_CODENT", "RECU_REC_CODSUC", "RECU_REC_DIGCON", "RECU_REC_NUMCTA",
                              "RECU_REC_CODIBAN_1"})
            EXPECT_EQ(texto(r, p), QString()) << p;
    }
}

// Each letter's validation, window by window.
TEST_F(AnexosValidaciones, CadaEscritoValidaSuVentana)
{
    struct Caso {
        // Selects the class to build and the expected box title: REQ is clsRequerimiento, REC
        // clsRectificacion and REP clsRecurso.
        const char* escrito;  // "REQ", "REC", "REP"
        // An empty name validates the whole letter, including the question about missing
        // allegations that the cases for single windows do not raise.
        const char* ventana;
        Valores valores;
        bool ok;
        const char* campo;    // "previo": left as it was
        const char* caja;     // first box text; "" none
        // Passed to booSinEjercicioyPeriodo. With true, an empty header is reported for Concepto
        // impositivo at once, without asking for Ejercicio or Periodo.
        bool sinEjercicio = false;
        // Used only by the cases whose box is the question about allegations: No makes the
        // validation fail and Yes lets it pass, with the field name untouched in both.
        platform::MsgResult respuesta = platform::MsgResult::No;
    };
    const Valores reqPersonas{{"CONT_CON_NIF", "B48000012"}, {"CONT_CON_NOM", "EMPRESA"}, {"CONT_CON_VIA", "CALLE"},
                              {"CONT_CON_CPO", "48001"},     {"CONT_CON_MUN", "BILBAO"}, {"CONT_CON_PRO", "ZELVORA"}};
    // The letters hold the same personal data under different prefixes, so one table serves the
    // three: CONT_CON_NIF becomes RECT_CON_NIF here and RECU_REC_NIF for the appeal. QString(p)
    // makes a copy to replace in, which leaves reqPersonas unchanged.
    Valores recPersonas;
    for (auto [p, v] : reqPersonas) recPersonas << std::pair{QString(p).replace("CONT_", "RECT_"), v};
    Valores recuPersonas;
    for (auto [p, v] : reqPersonas) recuPersonas << std::pair{QString(p).replace("CONT_CON_", "RECU_REC_"), v};
    // Takes the first list by value, so the shared tables are not altered. What is appended wins
    // in registro: reqCab holds "R-1" as CONT_NUM_REQ, and adding an empty CONT_NUM_REQ makes that
    // field missing.
    auto mas = [](Valores a, const Valores& b) { return a << b; };
    const Valores recCab{{"RECT_EJERCICIO", "2015"}, {"RECT_PERIODO", "3"}, {"RECT_CONC_IMP", "Concepto"}};
    const Valores recuIdent{{"RECU_EJERCICIO", "2015"},
                            {"RECU_PERIODO", "17"},
                            {"RECU_CONC_IMP", "Concepto"},
                            {"RECU_DESCRIPCION", "Liquidación"}};
    const Valores reqCab{{"CONT_EJERCICIO", "2015"}, {"CONT_PERIODO", "1"}, {"CONT_CONC_IMP", "Concepto"},
                         {"CONT_NUM_REQ", "R-1"}};
    // Fields are filled in step by step, so each case shows which one is asked for next: an empty
    // header stops at the year, then the period, then the concept. Changing the order of the
    // checks changes the expected field and text, since only the first failure is shown.
    const QList<Caso> casos{
        {"REC", "F_CAB_REC", {}, false, "RECT_EJERCICIO", "Falta un dato obligatorio:\nEjercicio"},
        {"REC", "F_CAB_REC", {{"RECT_EJERCICIO", "2015"}}, false, "RECT_PERIODO", "Falta un dato obligatorio:\nPeriodo"},
        {"REC", "F_CAB_REC", {{"RECT_EJERCICIO", "2015"}, {"RECT_PERIODO", "3"}}, false, "RECT_CONC_IMP",
         "Falta un dato obligatorio:\nConcepto impositivo"},
        {"REC", "F_CAB_REC", recCab, true, "previo", ""},
        {"REC", "F_CAB_REC", {}, false, "RECT_CONC_IMP", "Falta un dato obligatorio:\nConcepto impositivo", true},
        // The persons window holds no year or period: it is judged on its own.
        {"REC", "F_REC_PERSONAS", {}, false, "RECT_CON_NIF", "Falta un dato obligatorio:\nNIF del contribuyente"},
        {"REC", "F_REC_PERSONAS", {{"RECT_CON_NIF", "12345678A"}}, false, "RECT_CON_NIF",
         "El NIF no es correcto:\nNIF del contribuyente"},
        {"REC", "F_REC_PERSONAS", {{"RECT_CON_NIF", "B48000012"}}, false, "RECT_CON_NOM",
         "Falta un dato obligatorio:\nApellidos y nombre o razón social del contribuyente"},
        {"REC", "F_REC_PERSONAS", recPersonas, true, "previo", ""},
        {"REC", "F_REC_PERSONAS", mas(recPersonas, {{"RECT_REP_NIF", "X1234567A"}}), false, "RECT_REP_NIF",
         "El NIF no es correcto:\nNIF del representante"},
        {"REC", "F_REC_PERSONAS", mas(recPersonas, {{"RECT_REP_NIF", "b48000012"}}), false, "RECT_REP_NIF",
         "El NIF del representante no puede ser el del contribuyente:\nNIF del representante"},
        {"REC", "F_REC_PERSONAS", mas(recPersonas, {{"RECT_REP_NIF", "12345678Z"}, {"RECT_REP_NOM", "PERSONA"}}),
         false, "RECT_REP_VIA", "Falta un dato obligatorio:\nDomicilio del representante"},
        {"REC", "", mas(recCab, recPersonas), false, "previo",
         "No ha escrito alegaciones ni documentación. ¿Desea continuar?"},
        {"REC", "", mas(recCab, recPersonas), true, "previo",
         "No ha escrito alegaciones ni documentación. ¿Desea continuar?", false, platform::MsgResult::Yes},
        {"REC", "", mas(mas(recCab, recPersonas), {{"RECT_CON_DOC", "Poder"}}), true, "previo", ""},
        {"REQ", "F_CAB_REQ", mas(reqCab, {{"CONT_NUM_REQ", ""}}), false, "CONT_NUM_REQ",
         "Falta un dato obligatorio:\nNúmero del requerimiento"},
        {"REQ", "F_REQ_PERSONAS", reqPersonas, true, "previo", ""},
        {"REQ", "", mas(mas(reqCab, reqPersonas), {{"CONT_CON_ALEG", "Alegación"}}), true, "previo", ""},
        {"REP", "F_IDENTIFICACION", recuIdent, false, "previo", "Debe marcar uno, y solo uno, de los actos recurridos."},
        {"REP", "F_IDENTIFICACION", mas(recuIdent, {{"RECU_SANCION", "S"}}), true, "previo", ""},
        {"REP", "F_SOL_SUSPENSION", {{"RECU_AVAL", "S"}}, true, "previo", ""},
        {"REP", "F_RECU_PERSONAS",
         mas(recuPersonas, {{"RECU_REC_CODENT", "2100"}, {"RECU_REC_CODSUC", "0418"}, {"RECU_REC_DIGCON", "46"},
                            {"RECU_REC_NUMCTA", "0200051332"}}),
         false, "RECU_REC_NUMCTA", "La cuenta bancaria no es correcta:\nNúmero de cuenta"},
        // At printing the marks are already "X".
        {"REP", "", mas(mas(recuIdent, recuPersonas), {{"RECU_OTROS", "X"}, {"RECU_DOC", "Poder"}}), true, "previo",
         ""},
    };
    // Box titles by letter code. A code missing here would give an empty title and fail the
    // comparison.
    const QMap<QString, QString> titulos{{"REQ", "Contestación a requerimiento"},
                                         {"REC", "Escrito de rectificación"},
                                         {"REP", "Recurso de reposición"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.escrito) + " " + c.ventana + " " + c.campo);
        std::unique_ptr<clsEscrito> e;
        if (QLatin1String(c.escrito) == QLatin1String("REQ")) e = std::make_unique<clsRequerimiento>();
        else if (QLatin1String(c.escrito) == QLatin1String("REC")) e = std::make_unique<clsRectificacion>();
        else e = std::make_unique<clsRecurso>();
        ASSERT_TRUE(arrancar(*e));
        // Set before validating, and for every case, so the letter does not depend on its default.
        e->booSinEjercicioyPeriodo(c.sinEjercicio);
        Coleccion r = registro(*e, c.valores);
        // m_ui serves all the cases, so the boxes of the previous one have to go before this one's
        // are counted.
        m_ui->clear();
        // Only the question needs an answer; the other boxes just inform. The compared prefix is
        // plain ASCII, so testing the raw UTF-8 bytes is enough.
        if (QByteArray(c.caja).startsWith("No ha escrito")) m_ui->queueAnswer(c.respuesta);
        QString campo = QStringLiteral("previo");
        EXPECT_EQ(e->booValidar(r, "C", campo, QString::fromLatin1(c.ventana)), c.ok);
        EXPECT_EQ(campo, QString::fromUtf8(c.campo));
        if (QByteArray(c.caja).isEmpty()) {
            EXPECT_TRUE(m_ui->boxes().isEmpty()) << m_ui->boxTexts().join(u'|').toStdString();
        } else {
            // One box exactly, since validation ends at the first failure. The test stops here
            // otherwise, because first() needs a list that is not empty.
            ASSERT_EQ(m_ui->boxes().size(), 1) << m_ui->boxTexts().join(u'|').toStdString();
            EXPECT_EQ(m_ui->boxes().first().text, QString::fromUtf8(c.caja));
            EXPECT_EQ(m_ui->boxes().first().title, titulos.value(QString::fromLatin1(c.escrito)));
        }
        // Undoes arrancar, so that the next case starts its own letter from a released module.
        PRINCIPAL::LiberarModulo();
    }
}

// The account's prefix that the persons window's check computes is what
// the window then stores.
TEST_F(AnexosValidaciones, ElPrefijoIbanDeLaValidacionLlegaALaBaseDeDatos)
{
    clsRecurso e;
    ASSERT_TRUE(arrancar(e));
    // Held by pointer because the same record is validated and then handed over for storing: what
    // booValidar writes into it is what booMEM_BAS receives.
    auto r = common::newColeccion();
    *r = registro(e, {{"RECU_REC_NIF", "B48000012"}, {"RECU_REC_NOM", "EMPRESA"}, {"RECU_REC_VIA", "CALLE"},
                      {"RECU_REC_CPO", "48001"}, {"RECU_REC_MUN", "BILBAO"}, {"RECU_REC_PRO", "ZELVORA"},
                      {"RECU_REC_CODENT", "2100"}, {"RECU_REC_CODSUC", "0418"}, {"RECU_REC_DIGCON", "45"},
                      {"RECU_REC_NUMCTA", "0200051332"}});
    QString campo;
    // No prefix is given in the record, so the one stored later has to be computed here. For 2100
    // 0418 45 0200051332 it is ES91.
    ASSERT_TRUE(e.booValidar(*r, "C", campo, "F_RECU_PERSONAS"));
    Coleccion datos;
    // The record travels as a pointer inside a QVariant, under the object name "RECURSO".
    datos.add(QVariant::fromValue(r), "RECURSO");
    ASSERT_TRUE(e.booMEM_BAS(datos, "C", "RECURSO_REPOSICION", true, false));
    // Expects a single row, with the number's leading zero kept because it is compared as text.
    EXPECT_EQ(filas("SELECT REC_CODIBAN_1, REC_NUMCTA FROM DA_RECURSO"),
              (QList<QStringList>{{"ES91", "0200051332"}}));
}

} // namespace
} // namespace anexos::pruebas
