// The declarant and form-180 summary records on a started program's user
// database: store, load, delete, data-file records and derived fields.

#include "ProgramaArrancado.h"

#include "records/clsDeclaracion.h"
#include "records/clsDeclarante.h"
#include "shell/ConsultasRegistros.h"
#include "shell/Mensajes.h"
#include "shell/Registros.h"

#include "common/Currency.h"
#include "objects/clsgestorObjetos.h"
#include "validation/clsIBAN.h"
#include "platform/testsupport/Esperas.h"

#include <QProcess>

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
namespace MAIN = shell::TRV180_MAIN;

namespace {

// Fixture for tests that reach the tables in two ways: through the record classes under test, and
// through direct SQL helpers (sql, valor, cuenta, persona, declarante, perceptor). Rows prepared
// or read with SQL show what a store really did, independently of the matching load. Both record
// objects work on the same ctx as the helpers.
class Declarantes : public ProgramaArrancado {
protected:
    // Builds a record with the class's own defaults and then sets the two names. The check inside
    // is an EXPECT because googletest's ASSERT macros need a function that returns void.
    ColeccionPtr nuevo(const QString& nif, const QString& nombre)
    {
        auto r = common::newColeccion();
        EXPECT_TRUE(dec.booNUEVO(*r));
        poner(*r, "NIF", nif);
        poner(*r, "NOMBRE", nombre);
        return r;
    }
    // Assigns through the object manager, which finds the property by object name, so a field of
    // DEC_180, OTROS or PRESENTADOR needs its object passed explicitly. Callers wrap numbers as
    // qint32 or Currency, so the variant carries that type and not a plain int or double.
    void poner(Coleccion& r, const QString& propiedad, const QVariant& v, const QString& objeto = "DECLARANTE")
    {
        ctx.objGestorObjetos->AsignarValor(objeto, propiedad, v, r);
    }
    // The store methods take a collection whose entries are records keyed by object name. What
    // goes in is the pointer, so the bundle refers to the caller's record and not to a copy of its
    // fields.
    static Coleccion bundle(const ColeccionPtr& r, const QString& objeto = "DECLARANTE")
    {
        Coleccion b;
        b.add(QVariant::fromValue(r), objeto);
        return b;
    }

    records::clsDeclarante dec{ctx};
    records::clsDeclaracion decl{ctx};
};

} // namespace

// Runs one insertion against four starting states of the two tables, then follows a stored
// declarant through load and update. An insertion touches PERSONAS and DECLARANTE together, so
// each outcome is checked in both.
TEST_F(Declarantes, AltaYDuplicados)
{
    struct Caso {
        const char* nombre;
        bool personaPrevia;
        bool declarantePrevio;
        bool rechazoDeclarante;  // the declarant row is refused (not a duplicate)
        bool esperado;
    };
    // Only an existing DECLARANTE row counts as a duplicate. A NIF already in PERSONAS under
    // another role is accepted, and its name is brought up to date.
    const Caso casos[] = {
        {"fila del declarante rechazada", false, false, true, false},
        {"declarante ya existe", true, true, false, false},
        {"persona de otro papel", true, false, false, true},
        {"nueva", false, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case needs both tables empty and no trigger: the one made by the first case would
        // refuse the insertions of those after it. IF EXISTS covers the first pass, when there is
        // none yet.
        sql("DELETE FROM DECLARANTE");
        sql("DELETE FROM PERSONAS");
        sql("DROP TRIGGER IF EXISTS rechazo");
        if (c.personaPrevia) persona("12345678Z", "NOMBRE ANTERIOR");
        if (c.declarantePrevio) sql("INSERT INTO DECLARANTE (NIF, NOMB_PERS) VALUES ('12345678Z', 'PREVIO')");
        // RAISE(ABORT) makes SQLite refuse the DECLARANTE row with an error that is not a key
        // conflict. This separates the path for a failed insertion from the one for a duplicate.
        if (c.rechazoDeclarante)
            sql("CREATE TRIGGER rechazo BEFORE INSERT ON DECLARANTE BEGIN SELECT RAISE(ABORT, 'rechazada'); END");
        ui->clear();
        auto r = nuevo("12345678Z", "GARCIA LOPEZ ANA");
        poner(*r, "NOMB_PERS", "CONTACTO");
        Coleccion b = bundle(r);
        // The second argument chooses the operation: true inserts, false updates a stored
        // declarant. The last one is the language, the same "C" used below to look up the expected
        // message.
        EXPECT_EQ(dec.booMEM_BAS(b, true, "C"), c.esperado);
        if (c.esperado) {
            EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
            EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '12345678Z'").toString(), "GARCIA LOPEZ ANA");
            EXPECT_EQ(valor("SELECT NOMB_PERS FROM DECLARANTE WHERE NIF = '12345678Z'").toString(), "CONTACTO");
        } else if (c.declarantePrevio) {
            // An ASSERT, since first() on an empty list is not allowed and the next checks read
            // that box.
            ASSERT_EQ(ui->boxes().size(), 1);
            EXPECT_EQ(ui->boxes().first().text, MAIN::strObtenerMensaje(ctx, "CLS", 6, "C"));
            EXPECT_EQ(ui->boxes().first().title, "Zelvorako Foru Kontzelua");
            // A refused duplicate must leave both rows as they were. The record carried GARCIA
            // LOPEZ ANA and CONTACTO, so finding either here would mean that a write came before
            // the duplicate check or was not undone.
            EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '12345678Z'").toString(), "NOMBRE ANTERIOR");
            EXPECT_EQ(valor("SELECT NOMB_PERS FROM DECLARANTE WHERE NIF = '12345678Z'").toString(), "PREVIO");
        } else {
            // The person row inserted for it went back out.
            EXPECT_EQ(cuenta("PERSONAS"), 0);
            EXPECT_EQ(cuenta("DECLARANTE"), 0);
        }
    }
    sql("DROP TRIGGER IF EXISTS rechazo");

    // A known person's stored address (the declarant screen has none) stays
    // when it becomes a declarant: the payer's boxes print it.
    sql("DELETE FROM DECLARANTE");
    sql("DELETE FROM PERSONAS");
    sql("INSERT INTO PERSONAS (NIF, NOMBRE, SIGLAS, VIA, NUMERO, MUNICIPIO, CODPROV, DESCPROV, COD_POS) "
        "VALUES ('12345678Z', 'NOMBRE ANTERIOR', 'CL', 'MAYOR', 3, 'BILBAO', 48, 'ZELVORA', '48001')");
    {
        auto conocida = nuevo("12345678Z", "GARCIA LOPEZ ANA");
        Coleccion b = bundle(conocida);
        ASSERT_TRUE(dec.booMEM_BAS(b, true, "C")) << boxes().toStdString();
        // In SQL, joining with || gives Null as soon as one operand is Null. One address column
        // wiped by the insertion would therefore turn the whole string into Null and fail the
        // comparison.
        EXPECT_EQ(valor("SELECT NOMBRE || '|' || SIGLAS || '|' || VIA || '|' || NUMERO || '|' || MUNICIPIO || '|' || "
                        "CODPROV || '|' || COD_POS FROM PERSONAS WHERE NIF = '12345678Z'")
                      .toString(),
                  "GARCIA LOPEZ ANA|CL|MAYOR|3|BILBAO|48|48001");
        // The address also has to come back through the class's own load, and not just remain in
        // the table.
        auto cargado = common::newColeccion();
        ASSERT_TRUE(dec.booBAS_MEM(cargado, "12345678Z"));
        EXPECT_EQ(cargado->item("VIA").toString(), "MAYOR");
    }

    // A change of the stored one updates both rows.
    auto r = common::newColeccion();
    // The key is normalised before the search: surrounding blanks go and the letter is made upper
    // case, so " 12345678z " finds 12345678Z, and the record holds the normalised form.
    ASSERT_TRUE(dec.booBAS_MEM(r, " 12345678z "));
    EXPECT_EQ(r->item("NIF").toString(), "12345678Z");
    EXPECT_EQ(r->item("NOMBRE").toString(), "GARCIA LOPEZ ANA");
    poner(*r, "NOMBRE", "GARCIA LOPEZ ANA MARIA");
    poner(*r, "TELF_PERS", QVariant::fromValue<qint32>(944000000));
    Coleccion b = bundle(r);
    // With false the store updates. The name belongs to PERSONAS and the telephone to DECLARANTE,
    // so one call has to write to both tables.
    ASSERT_TRUE(dec.booMEM_BAS(b, false, "C"));
    EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '12345678Z'").toString(), "GARCIA LOPEZ ANA MARIA");
    EXPECT_EQ(valor("SELECT TELF_PERS FROM DECLARANTE WHERE NIF = '12345678Z'").toInt(), 944000000);
}

// Shows the two loads that find no declarant. A blank NIF succeeds and gives a new record with its
// defaults; a NIF known only as a person returns false but still fills in the name. Callers can't
// take false to mean an untouched record, and neither case shows a box.
TEST_F(Declarantes, CargaPorNif)
{
    auto r = common::newColeccion();
    EXPECT_TRUE(dec.booBAS_MEM(r, "   "));
    EXPECT_EQ(r->item("TIPO_CONTACTO").toString(), "R");  // the defaults
    persona("00000002W", "SOLO PERSONA");
    EXPECT_FALSE(dec.booBAS_MEM(r, "00000002W"));
    EXPECT_EQ(r->item("NOMBRE").toString(), "SOLO PERSONA");
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
}

// Deletes one of two declarants that share a recipient, after two attempts made to fail at
// different tables. The shared recipient and the second declarant show whether the deletion
// reaches beyond its own NIF.
TEST_F(Declarantes, BorrarNoDejaHuerfanos)
{
    declarante("12345678Z", "GARCIA LOPEZ ANA");
    declarante("B95000006", "OTRA SL");
    perceptor("12345678Z", 2, "00000002W", "PEREZ PEREZ JUAN");
    perceptor("12345678Z", 3, "00000003A", "RUIZ RUIZ EVA");
    perceptor("B95000006", 4, "00000002W", "PEREZ PEREZ JUAN");
    sql("INSERT INTO DECLARACION_115 (NIF, EJERCICIO, PERIODO, CONTADOR) VALUES ('12345678Z', 2015, '1T', 1)");
    sql("INSERT INTO M10I (M10I_DEC_NIF, M10I_PER_NIF, M10I_COD_REP, EJERCICIO) VALUES ('12345678Z', '00000002W', '0', "
        "2015)");
    // A mark's identifier is either a declarant's NIF or that NIF followed by the recipient's.
    // Both begin with 12345678Z, so a deletion by prefix would take the recipient's mark too.
    sql("INSERT INTO MARCAS_IMPORTACION (IDENTIFICADOR) VALUES ('12345678Z'), ('12345678Z00000002W')");

    // A failure half way removes nothing.
    sql("CREATE TRIGGER rechazo BEFORE DELETE ON DECLARANTE BEGIN SELECT RAISE(ABORT, 'no'); END");
    auto r = common::newColeccion();
    ASSERT_TRUE(dec.booBAS_MEM(r, "12345678Z"));
    EXPECT_FALSE(dec.booEliminar(r, "C"));
    // The recipients and the 115 declaration hang from the declarant. If they are removed before
    // its own row, the refusal there has to bring them back.
    EXPECT_EQ(cuenta("PERCEPTOR", "NIFDECL_PERC = '12345678Z'"), 2);
    EXPECT_EQ(cuenta("DECLARACION_115"), 1);
    sql("DROP TRIGGER rechazo");
    // A mark that cannot be removed takes the whole deletion back.
    sql("CREATE TRIGGER marca BEFORE DELETE ON MARCAS_IMPORTACION BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_FALSE(dec.booEliminar(r, "C"));
    EXPECT_EQ(cuenta("DECLARANTE", "NIF = '12345678Z'"), 1);
    EXPECT_EQ(cuenta("PERCEPTOR", "NIFDECL_PERC = '12345678Z'"), 2);
    sql("DROP TRIGGER marca");

    ui->clear();
    // The same loaded record serves all three attempts, so a failed deletion must leave it fit for
    // another try.
    EXPECT_TRUE(dec.booEliminar(r, "C"));
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    EXPECT_EQ(cuenta("DECLARANTE", "NIF = '12345678Z'"), 0);
    // These three counts cover the whole table and not one NIF, so they would also show a row left
    // hanging from any other missing declarant.
    EXPECT_EQ(cuenta("PERCEPTOR", "NIFDECL_PERC NOT IN (SELECT NIF FROM DECLARANTE)"), 0);
    EXPECT_EQ(cuenta("DECLARACION_115", "NIF NOT IN (SELECT NIF FROM DECLARANTE)"), 0);
    EXPECT_EQ(cuenta("M10I", "M10I_DEC_NIF NOT IN (SELECT NIF FROM DECLARANTE)"), 0);
    // The other declarant, the shared person rows and the recipients' marks stay.
    EXPECT_EQ(cuenta("PERCEPTOR", "NIFDECL_PERC = 'B95000006'"), 1);
    // PERSONAS is shared between roles, so the deleted declarant's own person row remains.
    EXPECT_EQ(cuenta("PERSONAS", "NIF = '12345678Z'"), 1);
    EXPECT_EQ(valor("SELECT group_concat(IDENTIFICADOR) FROM MARCAS_IMPORTACION").toString(), "12345678Z00000002W");
}

// Builds the type 1 and type 8 records from known values and cuts them up with the format table of
// the read database, so the expected positions are not written into the test.
TEST_F(Declarantes, RegistrosUnoYOchoSegunSusFormatos)
{
    auto d = nuevo("12345678Z", "GARCIA LOPEZ ANA");
    poner(*d, "TIPO_CONTACTO", "O");
    poner(*d, "NOMB_PERS", "RUIZ RUIZ EVA");
    poner(*d, "TELF_PERS", QVariant::fromValue<qint32>(944123456));
    poner(*d, "CODIBAN", "ES9121000418450200051332");
    poner(*d, "TIPODECLARACIONC", "C");
    poner(*d, "TOTAL_PERC", QVariant::fromValue<qint32>(3));
    poner(*d, "IMPORTEBASE", QVariant::fromValue(Currency::fromDouble(1234.5)));
    Coleccion resumen;
    ASSERT_TRUE(decl.booNUEVO(resumen));
    poner(resumen, "IMP_RESUMEN_01", QVariant::fromValue(Currency::fromDouble(100.25)), "DEC_180");
    poner(resumen, "IMP_RESUMEN_12", QVariant::fromValue(Currency::fromDouble(0.75)), "DEC_180");
    poner(resumen, "RETEN_115", "S", "DEC_180");
    // Calcular has to come after the monthly amounts, since the total is derived from them: 100.25
    // + 0.75 = 101.00, which the type 1 record shows as 000000000010100.
    decl.Calcular(resumen);
    Coleccion otros;
    ASSERT_TRUE(ctx.objGestorObjetos->booCrearObjeto("OTROS", otros));
    poner(otros, "MODELO", QVariant::fromValue<qint32>(180), "OTROS");

    Coleccion registros;
    // An entry already in the list shows that the call appends. Collections count from 1, so the
    // new records are items 2 and 3.
    registros.add(QStringLiteral("anterior"));
    ASSERT_TRUE(dec.booObtenerRegistros(*d, resumen, otros, registros)) << ui->boxTexts().join(" | ").toStdString();
    ASSERT_EQ(registros.count(), 3);
    const QString uno = registros.item(2).toString();
    const QString ocho = registros.item(3).toString();

    // Every field of each layout, at the place its rows give it.
    struct Esperado {
        const char* campo;
        QString valor;
    };
    // Walks the layout rows in ORDEN, adding up LONGITUD to know where each field begins: after
    // fields of 1 and 3 characters, the next starts at position 4. Rows without an expected value
    // still move the position forward.
    auto comprobar = [&](const QString& tipo, const QString& registro, const QList<Esperado>& esperados) {
        auto st = ctx.objBDLectura->Dtb()->prepare(
            "SELECT NOMBRE, LONGITUD FROM MI_FORMATO_ENTRADA WHERE TIPO_REG = ? ORDER BY ORDEN");
        // Parameters are numbered from 1, while the result columns read below are numbered from 0.
        st.bind(1, tipo);
        int pos = 0;
        QStringList vistos;
        while (st.next()) {
            const QString nombre = st.value(0).toString();
            const int lon = st.value(1).toInt();
            for (const Esperado& e : esperados)
                if (nombre == QLatin1String(e.campo)) {
                    // mid() returns fewer characters when the text ends early, so a truncated
                    // record fails here instead of reading out of range.
                    EXPECT_EQ(registro.mid(pos, lon), e.valor) << tipo.toStdString() << " " << e.campo;
                    vistos << nombre;
                }
            pos += lon;
        }
        // The record must be exactly as long as the sum of its fields, which catches padding left
        // out or added at the end, where no field may be under check.
        EXPECT_EQ(registro.size(), pos);
        // An expected name missing from the layout would be compared with nothing and pass
        // unnoticed. Counting the names found turns that into a failure.
        EXPECT_EQ(vistos.size(), esperados.size()) << vistos.join(",").toStdString();
    };
    // Amounts are written in hundredths without a separator and filled with zeros on the left:
    // 100.25 becomes 10025 in 13 digits. Text is filled with blanks on the right, and an answer
    // that was not given leaves one blank.
    comprobar("1", uno,
              {{"TIPO_REG", "1"},
               {"MODELO_1", "180"},
               {"EJERCICIO_1", "2015"},
               {"NIF_DECL_1", "12345678Z"},
               {"NOMBRE_DECL_1", QString("GARCIA LOPEZ ANA").leftJustified(40)},
               {"IMP_RESUMEN_01", "0000000010025"},
               {"IMP_RESUMEN_02", "0000000000000"},
               {"IMP_RESUMEN_12", "0000000000075"},
               {"IMP_RESUMEN_TOTAL", "000000000010100"},
               {"RETEN_115", "S"},
               {"DECLARACION_DECL_C", "C"},
               {"DECLARACION_DECL_S", " "}});
    // The base amount follows the same rule in 15 digits, 1234.5 giving 000000000123450, and the
    // number of recipients takes nine digits.
    comprobar("8", ocho,
              {{"TIPO_REG", "8"},
               {"NIF_DECL_8", "12345678Z"},
               {"TIPO_CONTACTO_DECL", "O"},
               {"NOMB_PERS_DECL", QString("RUIZ RUIZ EVA").leftJustified(40)},
               {"TELEFONO_CONTACTO", "944123456"},
               {"CODIBAN_DECL", "ES9121000418450200051332"},
               {"TOTAL_PERC_DECL", "000000003"},
               {"IMPORTEBASE_DECL", "000000000123450"}});

    // A record that cannot be built fails the whole call; nothing is appended.
    poner(*d, "NIF", "");
    Coleccion otra;
    ui->clear();
    EXPECT_FALSE(dec.booObtenerRegistros(*d, resumen, otros, otra));
    EXPECT_EQ(otra.count(), 0);
}

// Covers two derivations on the declarant: the contact person chosen by TIPO_CONTACTO, and the
// account parts cut from CODIBAN.
TEST_F(Declarantes, ContactoYPartesDelIBAN)
{
    Coleccion presentador;
    ASSERT_TRUE(ctx.objGestorObjetos->booCrearObjeto("PRESENTADOR", presentador));
    poner(presentador, "NOMB_PERS", "PRESENTA PRESENTA LUIS", "PRESENTADOR");
    poner(presentador, "TELF_PERS", QVariant::fromValue<qint32>(944555666), "PRESENTADOR");
    struct Caso {
        const char* tipo;
        const char* nombre;
        qint32 telefono;
    };
    // P copies the presenter's name and telephone. R puts in the declarant's own name and leaves
    // the telephone; the lower-case r shows that case doesn't matter. O and an empty type keep
    // what was typed.
    for (const Caso& c : {Caso{"P", "PRESENTA PRESENTA LUIS", 944555666}, Caso{"r", "GARCIA LOPEZ ANA", 111},
                          Caso{"O", "PREVIO", 111}, Caso{"", "PREVIO", 111}}) {
        SCOPED_TRACE(c.tipo);
        auto d = nuevo("12345678Z", "GARCIA LOPEZ ANA");
        poner(*d, "NOMB_PERS", "PREVIO");
        poner(*d, "TELF_PERS", QVariant::fromValue<qint32>(111));
        poner(*d, "TIPO_CONTACTO", c.tipo);
        dec.Calcular(presentador, *d);
        EXPECT_EQ(d->item("NOMB_PERS").toString(), c.nombre);
        EXPECT_EQ(d->item("TELF_PERS").value<qint32>(), c.telefono);
    }

    // Account parts of valid IBANs, each checked by the validation library
    // and by python-stdnum (IBAN and Spanish account code).
    const QStringList ibanes{"ES9121000418450200051332", "ES7921000813610123456789", "ES1000492352082414205416"};
    QStringList cuentas;
    for (const QString& iban : ibanes) {
        auto d = nuevo("12345678Z", "X");
        poner(*d, "CODIBAN", iban);
        // The four parts joined again must give the 20 digits after the country and check digits.
        // ES91 2100 0418 45 0200051332 holds entity, branch, control digits and account number in
        // that order.
        dec.CalcularIBAN(*d);
        const QString cuenta = d->item("ENTIDAD").toString() + d->item("SUCURSAL").toString()
                               + d->item("DIGCONTROL").toString() + d->item("NUMCUENTA").toString();
        EXPECT_EQ(cuenta, iban.mid(4));
        validation::clsIBAN v;
        EXPECT_TRUE(v.booValidarCCC_IBAN(iban)) << iban.toStdString();
        // The script splits its input on white space, so this line counts as two words: the IBAN
        // and the bare account. Three IBANs make the six answers expected below.
        cuentas << iban + " " + cuenta;
    }
    QProcess py;
    // Words that begin with ES go to the IBAN check and the rest to the Spanish account code
    // check, with one answer printed per word.
    py.start("/usr/bin/python3",
             {"-c", "import sys\nfrom stdnum import iban\nfrom stdnum.es import ccc\n"
                    "for l in sys.stdin.read().split():\n print(iban.is_valid(l) if l.startswith('ES') else ccc.is_valid(l))",
              });
    ASSERT_TRUE(py.waitForStarted(testsupport::kPlazoMs));
    py.write(cuentas.join("\n").toUtf8());
    // The script reads its input to the end, so it prints nothing until this channel is closed.
    // Without this, the wait below would run out.
    py.closeWriteChannel();
    ASSERT_TRUE(py.waitForFinished(testsupport::kPlazoMs));
    // Python also ends with a non-zero code when the stdnum module can't be imported. That counts
    // as a failure, with Python's own error text, and not as a skipped check.
    if (py.exitCode() == 0)
        EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                  QStringList(6, "True"));
    else
        ADD_FAILURE() << "python3-stdnum: " << py.readAllStandardError().toStdString();

    // Other lengths change nothing; 24 blanks give blank parts.
    for (const QString& iban : {QString("ES912100041845020005133"), QString(), QString(24, ' ')}) {
        auto d = nuevo("12345678Z", "X");
        // The value set beforehand tells the two outcomes apart: 23 characters or none leave 1111,
        // while 24 blanks replace it with four.
        poner(*d, "ENTIDAD", "1111");
        poner(*d, "CODIBAN", iban);
        dec.CalcularIBAN(*d);
        EXPECT_EQ(d->item("ENTIDAD").toString(), iban.size() == 24 ? "    " : "1111");
    }
}

// Follows the form 180 summary from load to store, and then the list of recipients. The summary
// has no row of its own: its total is a column of DECLARANTE, so the declarant must already be
// stored.
TEST_F(Declarantes, ResumenTotalGuardadoYPerceptores)
{
    declarante("12345678Z", "GARCIA LOPEZ ANA");
    auto d = common::newColeccion();
    ASSERT_TRUE(dec.booBAS_MEM(d, "12345678Z"));
    auto r = common::newColeccion();
    ASSERT_TRUE(decl.booBAS_MEM(r, d));
    EXPECT_EQ(r->item("RETEN_115").toString(), "");  // the row's Null, not the default
    // A year of 2014 goes in and Calcular must put 2015 over it.
    poner(*r, "EJERCICIO", QVariant::fromValue<qint32>(2014), "DEC_180");
    // The property names carry two digits, IMP_RESUMEN_01 to IMP_RESUMEN_12, hence the zero fill.
    // The months add up to (1 + ... + 12) * 1.01 = 78 * 1.01 = 78.78.
    for (int m = 1; m <= 12; ++m)
        poner(*r, QString("IMP_RESUMEN_%1").arg(m, 2, 10, QChar('0')), QVariant::fromValue(Currency::fromDouble(m * 1.01)),
              "DEC_180");
    decl.Calcular(*r);
    EXPECT_EQ(r->item("EJERCICIO").value<qint32>(), 2015);
    EXPECT_EQ(r->item("IMP_RESUMEN_TOTAL").value<Currency>(), Currency::fromDouble(78.78));

    // The store needs both records: the summary with the values, and the declarant whose row
    // receives them.
    Coleccion par;
    par.add(QVariant::fromValue(r), "DEC_180");
    par.add(QVariant::fromValue(d), "DECLARANTE");
    EXPECT_FALSE(decl.booMEM_BAS(par, true, "C"));  // never inserts
    // The refused insertion must not have updated the row either, so the total is still Null.
    EXPECT_TRUE(valor("SELECT IMP_RESUMEN_TOTAL FROM DECLARANTE").isNull());
    ui->clear();
    ASSERT_TRUE(decl.booMEM_BAS(par, false, "C"));
    EXPECT_EQ(valor("SELECT IMP_RESUMEN_TOTAL FROM DECLARANTE").toDouble(), 78.78);

    // Recipients by name; what the collection held goes; a failing query
    // is a failure, not an empty list.
    perceptor("12345678Z", 2, "00000003A", "ZUBIA ZUBIA EVA");
    perceptor("12345678Z", 3, "00000002W", "ABAD ABAD JUAN");
    Coleccion filas;
    filas.add(QStringLiteral("anterior"));
    ASSERT_TRUE(decl.booObtenerPerceptores("12345678Z", filas));
    ASSERT_EQ(filas.count(), 2);
    // Each entry is itself a collection of columns: the recipient's NIF is item 1, its number item
    // 3 and its name item 4. ABAD comes first although its number is the higher one.
    EXPECT_EQ(filas.item(1).value<ColeccionPtr>()->item(1).toString(), "00000002W");
    EXPECT_EQ(filas.item(1).value<ColeccionPtr>()->item(3).toString(), "3");
    EXPECT_EQ(filas.item(2).value<ColeccionPtr>()->item(4).toString(), "ZUBIA ZUBIA EVA");
    // The same collection is used again with its two rows inside. A declarant without recipients
    // gives success and an empty list.
    ASSERT_TRUE(decl.booObtenerPerceptores("B95000006", filas));
    EXPECT_EQ(filas.count(), 0);
    // The query reads this view, so dropping it makes the query itself fail.
    sql("DROP VIEW LST03");
    EXPECT_FALSE(decl.booObtenerPerceptores("12345678Z", filas));

    auto vacio = common::newColeccion();
    // This NIF is not stored as a declarant, so there is no row to load the summary from.
    EXPECT_FALSE(decl.booBAS_MEM(vacio, nuevo("00000002W", "X")));
}

// The answer about form 115 has to agree with the amounts: S needs some, N allows none, and any
// other value, such as the _ tried here, is refused.
TEST_F(Declarantes, RespuestasDelModelo115)
{
    struct Caso {
        const char* reten;
        bool conImportes;
        bool valido;
        const char* campo;
    };
    // S without amounts is refused with no field named, while a bad answer or an N with amounts
    // names RETEN_115.
    const Caso casos[] = {
        {"S", true, true, ""},           {"N", false, true, ""},
        {"_", false, false, "RETEN_115"}, {"S", false, false, ""},
        {"N", true, false, "RETEN_115"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.reten) + (c.conImportes ? " con importes" : " sin importes"));
        auto r = common::newColeccion();
        ASSERT_TRUE(decl.booNUEVO(*r));
        poner(*r, "RETEN_115", c.reten, "DEC_180");
        if (c.conImportes) poner(*r, "IMP_RESUMEN_05", QVariant::fromValue(Currency::fromDouble(10)), "DEC_180");
        // The amounts are totalled before the validation, in the order the record methods are used
        // throughout these tests.
        decl.Calcular(*r);
        Coleccion par;
        par.add(QVariant::fromValue(r), "DEC_180");
        par.add(QVariant::fromValue(nuevo("12345678Z", "X")), "DECLARANTE");
        // Declared anew for each case, so a field named by an earlier refusal can't be taken for
        // this one's.
        QString campo;
        ui->clear();
        EXPECT_EQ(decl.booVALIDAR(par, campo, "C"), c.valido);
        EXPECT_EQ(campo, c.campo);
        // A refusal shows exactly one box and an accepted pair shows none.
        EXPECT_EQ(ui->boxes().size(), c.valido ? 0 : 1);
    }
}

// Uses plain TEST because these text functions need no started program or database. The recording
// user interface is there to show that odd input opens no box.
TEST(DeclarantesTextos, NombresYPartesDeIBAN)
{
    platform::ScopedRecordingUi ui;
    // With the NIF of a natural person the punctuation goes, blanks are reduced to one and the
    // text is made upper case.
    EXPECT_EQ(MAIN::strFormatearNombre("  garcia,  lopez. ana ", "00000002W"), "GARCIA LOPEZ ANA");
    // With a company's NIF the comma and the full stops stay, as in S.L., and only the repeated
    // blanks are reduced.
    EXPECT_EQ(MAIN::strFormatearNombre("talleres,  s.l.", "B95000006"), "TALLERES, S.L.");
    EXPECT_EQ(MAIN::strFormatearNombre("garcia,  lopez", "00000001R"), "GARCIA,  LOPEZ");  // invalid NIF
    EXPECT_EQ(MAIN::strFormatearNombre("   ", "00000002W"), "");
    const QString iban = "ES9121000418450200051332";
    // Part n is the n-th group of four characters: part 2 covers the fifth to the eighth, 2100,
    // and part 6 the last four, 1332. The flag drops the country letters, which matters only in
    // part 1.
    EXPECT_EQ(MAIN::strParteIBAN(iban, 1, false), "ES91");
    EXPECT_EQ(MAIN::strParteIBAN(iban, 1, true), "91");
    EXPECT_EQ(MAIN::strParteIBAN(iban, 2, true), "2100");
    EXPECT_EQ(MAIN::strParteIBAN(iban, 6, true), "1332");
    // Part 5 ends at character 20, so 22 characters are enough for it. Part 6 would have two
    // characters left and comes back empty instead of cut short.
    EXPECT_EQ(MAIN::strParteIBAN(iban.left(22), 5, true), "0005");
    EXPECT_EQ(MAIN::strParteIBAN(iban.left(22), 6, true), "");
    // With 25 characters part 6 is also empty, although characters 21 to 24 are there: the surplus
    // one is not silently dropped.
    EXPECT_EQ(MAIN::strParteIBAN(iban + "1", 6, true), "");
    EXPECT_EQ(MAIN::strParteIBAN(iban, 7, true), "");
    EXPECT_TRUE(ui->boxes().isEmpty());
}
