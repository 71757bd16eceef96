// Taking records apart: round trips for every type code, typed reads under
// either regional separator, writing one field, and the five shapes.

#include "FormatosPrueba.h"

#include "common/Currency.h"
#include "platform/Regional.h"

#include <gtest/gtest.h>

using namespace formats;
using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;
using prueba::BaseFormatos;
using prueba::campo;
using prueba::Fila;

namespace {

// The order matters: position i gives field F(i+1), its counter and its property, and each set of
// values below follows it. A new code needs a value in every set, and changes the count of 15
// properties expected of OBJ.
const char* const kTipos[] = {"TXT",  "NUM",    "NUM+-", "DEC3+-", "DEC3",    "INE+",  "NE+", "NNE+",
                              "NE+-", "NNE+-", "CENT+-", "CENT",  "CENT3+-", "CENT3", "NUMN"};

// The length must match the identifying text: two characters for "RT" and "R1".
Fila definidor(const QString& valor, int largo = 2)
{
    Fila f = campo("TIPO", "TXT", largo);
    f.defineReg = "S";
    f.valDef = valor;
    return f;
}

// "RT": TIPO, then one field of each type code (F1 ... F15, counters 1 ...
// 15, length 8), then a table T of 2 rows (TA CENT+- 6, TB TXT 3).
struct Motor {
    BaseFormatos base;
    clsProcesadorFicheros motor;
    Motor()
    {
        QList<Fila> filas{definidor("RT")};
        int n = 0;
        for (const char* tipo : kTipos) {
            // Raised before use, so that names, counters and properties start at 1 and agree with
            // the "K_" keys built from i + 1 in the tests.
            ++n;
            Fila f = campo("F" + QString::number(n), tipo, 8, n);
            f.objeto = "OBJ";
            f.propiedad = "P" + QString::number(n);
            filas << f;
        }
        Fila ta = campo("TA", "CENT+-", 6);
        ta.objeto = "LIN";
        ta.propiedad = "BASE";
        Fila tb = campo("TB", "TXT", 3);
        tb.objeto = "LIN";
        tb.propiedad = "CLAVE";
        // The table row goes just before its two columns, because it claims the fields that follow
        // it. Neither column has a counter: they are reached by name, or through LIN and its
        // properties.
        filas << prueba::tabla("T", 2, 2) << ta << tb;
        base.agregarTipo("RT", filas);
        EXPECT_TRUE(base.cargar(motor));
    }
    FormatoPtr rt() { return motor.colFormatos()["RT"]; }
};

// The number a field's value part stands for, by type.
Currency numeroDe(const QString& valor)
{
    QString t = valor.trimmed();
    if (t.startsWith('N')) t[0] = '-';
    if (t.isEmpty()) t = "0";
    return Currency::fromDouble(t.toDouble());
}

// Rows are keyed by the column names TA and TB, as a master by counter expects them.
ColeccionPtr filaTabla(const QString& base, const QString& clave)
{
    ColeccionPtr f = common::newColeccion();
    f->add(base, "TA");
    f->add(clave, "TB");
    return f;
}

} // namespace

TEST(Descomposicion, IdaYVueltaDeCadaTipo)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    // The first set has ordinary values. The second mostly fills the eight characters: "-99999.99"
    // in CENT+- needs the sign and seven digits. The third tries zeros, a negative zero, the
    // smallest decimals and a number already padded.
    const QList<QStringList> juegos = {
        {"Ab c", "42", "-42", "-12.5", "12.5", "7", "123", "0", "-9", "9", "-1234.56", "1234.56", "-12.345", "12.345",
         "N5"},
        {"", "99999999", "+9999999", "+999.999", "9999.999", "99999999", "0", "12345678", "-9999999", "+0",
         "-99999.99", "999999.99", "+9999.999", "0", "-1234567"},
        {"abcdefgh", "0", "-0", "-0.001", "0.001", "1", "00000007", "10", "+1", "-1", "0.01", "0.01", "-0.001",
         "0.001", "+7"},
    };
    for (const QStringList& valores : juegos) {
        ui->clear();
        Coleccion maestro;
        for (int i = 0; i < valores.size(); ++i) maestro.add(valores[i], "K_" + QString::number(i + 1));
        ColeccionPtr filas = common::newColeccion();
        filas->add(QVariant::fromValue(filaTabla("-12.5", "x")));
        filas->add(QVariant::fromValue(filaTabla("3", "yz")));
        maestro.add(QVariant::fromValue(filas), "T");
        const QString registro = m.motor.strMAC_FTO("RT", maestro);
        // The length must be right before anything is read back, since every later check depends
        // on the positions.
        ASSERT_EQ(registro.size(), m.rt()->lnglongitud()) << valores.join("|").toStdString();
        EXPECT_TRUE(ui->boxes().isEmpty()) << prueba::textosCajas(*ui).join("|").toStdString();

        // A built record is identified and verified without findings.
        Coleccion errores;
        QString formato;
        // The format name is empty here, so the call also has to identify the record and return
        // "RT".
        EXPECT_TRUE(m.motor.booVerificarRegistro_Extendida(registro, errores, formato));
        EXPECT_EQ(formato, "RT");
        EXPECT_TRUE(errores.isEmpty()) << prueba::textos(errores).join("|").toStdString();

        Coleccion mac;
        formato.clear();
        ASSERT_TRUE(m.motor.booFTO_MAC(registro, mac, formato));
        for (int i = 0; i < valores.size(); ++i) {
            const QString tipo = kTipos[i];
            const ClsCampo* f = m.rt()->campo("F" + QString::number(i + 1), "");
            const QString texto = mac["K_" + QString::number(i + 1)].toString();
            // The text read back is the whole field, with the prefix and suffix of its type;
            // lngLongRealCampo counts them and intLongCampo does not. A NE+ of length 5, for
            // instance, takes nine characters, as in "*@+00042#".
            EXPECT_EQ(texto.size(), f->lngLongRealCampo()) << tipo.toStdString();
            EXPECT_TRUE(texto.startsWith(f->strPrefijoTipo()) && texto.endsWith(f->strSufijoTipo()));
            const QString parte = texto.mid(f->strPrefijoTipo().size(), f->intLongCampo());
            if (tipo == "TXT") {
                // Only the outer padding is dropped; the blank inside "Ab c" has to survive.
                EXPECT_EQ(parte.trimmed(), valores[i].trimmed());
                continue;
            }
            Currency leido = numeroDe(parte);
            // CENT3 is tested first because those codes also start with "CENT"; the other way
            // round they would be divided by 100. The field has no decimal point: 12.345 is stored
            // as 00012345 and needs the division by 1000. DEC3 keeps its point and is not scaled.
            if (tipo.startsWith("CENT3"))
                leido = leido / int64_t(1000);
            else if (tipo.startsWith("CENT"))
                leido = leido / int64_t(100);
            EXPECT_EQ(leido, numeroDe(valores[i])) << tipo.toStdString() << " " << valores[i].toStdString();
            // Writing the value again gives the same record.
            QString copia = registro;
            QString mensaje;
            // The format is left empty, so it is identified from the record. The false keeps boxes
            // away: a refusal would come back only in the message.
            EXPECT_TRUE(m.motor.booFTO_AsignarValor(copia, valores[i], f->strNombreCampo(), "", 0, "", false, mensaje));
            EXPECT_EQ(copia, registro);
        }
        // Table rows come back in the object master, one per row.
        Coleccion mao;
        formato.clear();
        ASSERT_TRUE(m.motor.booFTO_MAO(registro, mao, formato));
        // One item for OBJ, with all its properties, and one for each of the two table rows.
        ASSERT_EQ(mao.count(), 3);
        // Position 3 is the second row. Inside it the values hang from their object, LIN, and are
        // keyed by property and not by column name.
        const ColeccionPtr fila2 = mao[3].value<ColeccionPtr>();
        const ColeccionPtr lin2 = fila2->item("LIN").value<ColeccionPtr>();
        EXPECT_EQ(lin2->item("BASE").toString(), "+00300");
        EXPECT_EQ(lin2->item("CLAVE").toString(), "yz ");
        EXPECT_EQ(mao["OBJ"].value<ColeccionPtr>()->count(), 15);
    }
}

TEST(Descomposicion, LecturasTipadasConCualquierSeparador)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base;
    Fila flag = campo("FLAG", "TXT", 3);
    base.agregarTipo("R1", {definidor("R1"), campo("CENTIMOS", "CENT+-", 9), campo("DECIMAL", "DEC3+-", 8),
                            campo("ENTERO", "NUM+-", 5), campo("MARCA", "NE+", 5), flag});
    clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));
    // By field: "R1", "+00012345", "-012.500", "-0042", "*@+00042#" and " x ", 36 characters in
    // all.
    const QString registro = "R1+00012345-012.500-0042*@+00042# x ";
    // The decimals inside a record are written with "." under either separator, so both turns must
    // give the same readings.
    for (const char* separador : {",", "."}) {
        platform::ScopedDecimalSeparator regional(separador);
        ui->clear();
        bool correcto = true;
        // With true the digits are taken as hundredths: 12345 reads 123.45, which is 1234500 in
        // the four-decimal raw form. With false, on the next line, the same digits read 12345
        // units.
        EXPECT_EQ(motor.curFTO_ExtraerCampo(registro, "centimos", "", 0, true, &correcto), Currency::fromRaw(1234500));
        EXPECT_EQ(motor.curFTO_ExtraerCampo(registro, "CENTIMOS", "", 0, false), Currency::fromUnits(12345));
        EXPECT_EQ(motor.curFTO_ExtraerCampoDecimal(registro, "DECIMAL", "", 0, &correcto), Currency::fromRaw(-125000));
        EXPECT_EQ(motor.lngFTO_ExtraerCampo(registro, "ENTERO", "", 0, &correcto), -42);
        EXPECT_TRUE(correcto);
        EXPECT_TRUE(motor.booFTO_ExtraerCampo(registro, "FLAG", "", 0));
        EXPECT_TRUE(ui->boxes().isEmpty()) << separador;
        // Field texts keep their markers.
        EXPECT_EQ(motor.lngFTO_ExtraerCampo(registro, "MARCA", "", 0, &correcto), 0);
        // The markers make the text no number: the reading is 0 and the flag is what tells it from
        // a real zero.
        EXPECT_FALSE(correcto);
        EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"FTO_ExtraerCampo"});
    }
    // S and X mean true, in either case and with blanks around them; N and an empty field mean
    // false.
    for (const auto& [texto, verdad] :
         std::initializer_list<std::pair<const char*, bool>>{{" s ", true}, {"X  ", true}, {"N  ", false}, {"   ", false}}) {
        EXPECT_EQ(motor.booFTO_ExtraerCampo(QString("R1+00012345-012.500-0042*@+00042#") + texto, "FLAG", "", 0),
                  verdad)
            << texto;
    }
    // Empty fields read 0; a record that ends early is not a reading.
    bool correcto = true;
    // Nine blanks, the full width of CENTIMOS: the field is there but empty, which is a correct
    // reading of 0.
    const QString vacio = "R1         ";
    EXPECT_EQ(motor.curFTO_ExtraerCampo(vacio, "CENTIMOS", "", 0, true, &correcto), Currency());
    EXPECT_TRUE(correcto);
    // Here the record covers five of the nine characters. The value is also 0, but the flag goes
    // down.
    EXPECT_EQ(motor.curFTO_ExtraerCampo("R1+0001", "CENTIMOS", "", 0, true, &correcto), Currency());
    EXPECT_FALSE(correcto);
    // Raised again, so that the false expected below can only come from the next call.
    correcto = true;
    ui->clear();
    // The field is complete this time, and it is the comma that spoils it.
    EXPECT_EQ(motor.curFTO_ExtraerCampo("R1+000123,5", "CENTIMOS", "", 0, false, &correcto), Currency());
    EXPECT_FALSE(correcto);
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"FTO_ExtraerCampo"});
}

TEST(Descomposicion, LeerCamposDeRegistrosCortos)
{
    platform::ScopedRecordingUi ui;
    Motor m;
    const QString registro = "RT" + QString(120, 'x');
    EXPECT_EQ(m.motor.strFTO_ExtraerCampo(registro, "F1", "", 0, ""), "xxxxxxxx");
    // F1 takes positions 3 to 10. With nine characters the field is cut and nothing is returned;
    // with ten it is whole. Field and format names are accepted in lower case.
    EXPECT_EQ(m.motor.strFTO_ExtraerCampo(registro.left(9), "F1", "", 0, ""), "");
    EXPECT_EQ(m.motor.strFTO_ExtraerCampo(registro.left(10), "f1", "", 0, "rt"), "xxxxxxxx");
    // A table row that the record covers in part.
    const int inicio = m.rt()->campo("TB", "T")->lngPosicionInicial(2);
    // Positions count from 1, so the field starts on the last dash and reads "-ab". The format has
    // to be named, since this text does not begin with "RT".
    const QString corto = QString(inicio, '-') + "ab";
    EXPECT_EQ(m.motor.strFTO_ExtraerCampo(corto, "TB", "T", 2, "RT"), "-ab");
    EXPECT_TRUE(ui->boxes().isEmpty());

    // Four failures with one box each, in this order: no field name, an unknown field, row 0 in a
    // table, and a format name with a trailing blank, which is not trimmed here.
    EXPECT_EQ(m.motor.strFTO_ExtraerCampo(registro, "", "", 0, "RT"), "");
    EXPECT_EQ(m.motor.strFTO_ExtraerCampo(registro, "NADA", "", 0, "RT"), "");
    EXPECT_EQ(m.motor.strFTO_ExtraerCampo(registro, "TB", "T", 0, "RT"), "");
    EXPECT_EQ(m.motor.strFTO_ExtraerCampo(registro, "F1", "", 0, "RT "), "");
    EXPECT_EQ(prueba::titulosCajas(*ui),
              (QStringList{"Extraer Campo", "Identificar Campo", "Posición Inicial", "FTO_ExtraerCampo"}));
    ui->clear();
    // A record that no format identifies: nothing, silently.
    EXPECT_EQ(m.motor.strFTO_ExtraerCampo("ZZ" + registro, "F1", "", 0, ""), "");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(Descomposicion, EscribirUnCampo)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base;
    base.agregarTipo("R1", {definidor("R1"), campo("EJERDEV", "NUM", 4), campo("IMPORTE", "CENT", 6),
                            campo("NOMBRE", "TXT", 3)});
    clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));
    QString registro = "R11999000100ABC";
    // Filled beforehand, to show that a successful write empties the message.
    QString mensaje = "x";
    EXPECT_TRUE(motor.booFTO_AsignarValor(registro, "0000", "EJERDEV", "", 0, "", true, mensaje));
    EXPECT_EQ(registro, "R10000000100ABC");
    EXPECT_TRUE(mensaje.isEmpty());

    // A refused value leaves the field as it was.
    EXPECT_FALSE(motor.booFTO_AsignarValor(registro, "12,5", "IMPORTE", "", 0, "R1", false, mensaje));
    EXPECT_EQ(registro, "R10000000100ABC");
    // The reason is returned even though boxes are switched off for this call.
    EXPECT_EQ(mensaje, "Valor incorrecto '12,5' para campo en centieuros sin signo 'IMPORTE'");
    EXPECT_TRUE(ui->boxes().isEmpty());
    // A negative amount in an unsigned field; now the flag is true and the refusal also raises a
    // box.
    EXPECT_FALSE(motor.booFTO_AsignarValor(registro, "-1", "IMPORTE", "", 0, "R1", true, mensaje));
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"Formatear Valor Fichero"});

    // Beyond the record's end: appended, the gap not filled.
    QString corto = "R1";
    // NOMBRE belongs at position 13, but the record ends at 2, so its three characters "xy " land
    // at position 3. The result no longer follows the layout.
    EXPECT_TRUE(motor.booFTO_AsignarValor(corto, "xy", "NOMBRE", "", 0, "R1", true, mensaje));
    EXPECT_EQ(corto, "R1xy ");
    // The record ends inside NOMBRE, after its first character. That one is replaced and the field
    // is completed to its full length.
    QString cortado = "R10000000100A";
    EXPECT_TRUE(motor.booFTO_AsignarValor(cortado, "q", "NOMBRE", "", 0, "R1", true, mensaje));
    EXPECT_EQ(cortado, "R10000000100q  ");

    ui->clear();
    EXPECT_FALSE(motor.booFTO_AsignarValor(registro, "1", "NADA", "", 0, "", true, mensaje));
    EXPECT_FALSE(motor.booFTO_AsignarValor(registro, "1", "", "", 0, "", true, mensaje));
    EXPECT_FALSE(motor.booFTO_AsignarValor(registro, "1", "NOMBRE", "", 0, "R9", true, mensaje));
    // None of the three failures touches the record: an unknown field, an empty field name and an
    // unknown format.
    EXPECT_EQ(registro, "R10000000100ABC");
    EXPECT_EQ(prueba::titulosCajas(*ui), (QStringList{"Identificar Campo", "Asignar Valor", "FTO_AsignarValor"}));
}

TEST(Descomposicion, FormasDeUnRegistro)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base;
    // Of the fields in this format only A has an object and a property, and only A and Z have a
    // counter. This decides what each shape below contains.
    Fila a = campo("A", "TXT", 2, 4);
    a.objeto = "X";
    a.propiedad = "PA";
    Fila b = campo("BASE", "NUM", 2);
    b.obligatorio = "S";
    base.agregarTipo("R1", {definidor("R1"), a, prueba::tabla("T", 2, 1), b, campo("Z", "TXT", 1, 9)});
    clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));
    const QString registro = "R1ab0102z";

    Coleccion col;
    // Must be gone afterwards: booFTO_COL empties the collection before filling it.
    col.add(QStringLiteral("viejo"));
    ASSERT_TRUE(motor.booFTO_COL(registro, col));
    // Each table row is an item of its own.
    ASSERT_EQ(col.count(), 5);
    EXPECT_EQ(col[1].toString(), "R1");
    EXPECT_EQ(col[2].toString(), "ab");
    EXPECT_EQ(prueba::textos(*col[3].value<ColeccionPtr>()), QStringList{"01"});
    EXPECT_EQ(prueba::textos(*col[4].value<ColeccionPtr>()), QStringList{"02"});
    EXPECT_EQ(col[5].toString(), "z");

    Coleccion pares;
    ASSERT_TRUE(motor.booFTO_CamposValoresCOL(registro, pares, ""));
    // The pairs are added to those already there, so two calls with five fields each leave ten.
    ASSERT_TRUE(motor.booFTO_CamposValoresCOL(registro, pares, "r1"));
    ASSERT_EQ(pares.count(), 10);
    QStringList nombres;
    for (const auto& e : pares) nombres << e.value.value<ColeccionPtr>()->item("CAMPO").toString();
    // The fields of a table get the row number after their name, which keeps BASE1 and BASE2
    // apart.
    EXPECT_EQ(nombres.mid(0, 5), (QStringList{"TIPO", "A", "BASE1", "BASE2", "Z"}));
    EXPECT_EQ(pares[4].value<ColeccionPtr>()->item("VALOR").toString(), "02");

    Coleccion map;
    ASSERT_TRUE(motor.booFTO_MAP(registro, map));
    // Only fields with an object come out here, each as object, property and text.
    ASSERT_EQ(map.count(), 1);
    EXPECT_EQ(prueba::textos(*map[1].value<ColeccionPtr>()), (QStringList{"X", "PA", "ab"}));

    Coleccion mac;
    // A name made of blanks is neither empty nor a format: booFTO_MAC refuses it with a box, while
    // booFTO_MAO identifies the record and overwrites it.
    QString formato = "  ";
    EXPECT_FALSE(motor.booFTO_MAC(registro, mac, formato));
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"FTO_MAC"});
    EXPECT_TRUE(motor.booFTO_MAO(registro, mac, formato));
    EXPECT_EQ(formato, "R1");
    // Emptied so that booFTO_MAC has to identify the record by itself.
    formato.clear();
    ASSERT_TRUE(motor.booFTO_MAC(registro, mac, formato));
    // The entry X left by the object master is gone, so the master is emptied first. The type and
    // the table have no counter and are left out.
    EXPECT_EQ(prueba::textos(mac), (QStringList{"ab", "z"}));
    EXPECT_EQ(mac.keyAt(2), "K_9");

    // A record that ends before the second row: the mandatory field of that
    // row is left out of the list, with its box.
    ui->clear();
    EXPECT_FALSE(motor.booFTO_COL("R1ab01", col));
    EXPECT_EQ(prueba::textosCajas(*ui), QStringList{"El campo BASEes obligatorio. No tiene valor"});
    // The call returns false but does not empty the list: four items remain, against five for the
    // full record.
    EXPECT_EQ(col.count(), 4);
    EXPECT_EQ(col[4].toString(), "");
    // No format for the record: empty and false, without a word.
    ui->clear();
    EXPECT_FALSE(motor.booFTO_COL("XXabc", col));
    // The four items of the previous call are gone, so the list is emptied even when no format is
    // found.
    EXPECT_TRUE(col.isEmpty());
    EXPECT_TRUE(ui->boxes().isEmpty());
}
