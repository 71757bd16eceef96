// Bank accounts, IBANs (ISO 13616 vectors), ISIN codes and the shapes of
// intra-community VAT numbers.

#include "components/validation/ClsValNifIntra.h"
#include "components/validation/clsIBAN.h"
#include "components/validation/clsValBanco.h"
#include "components/validation/clsValCodISIN.h"
#include "platform/RecordingUi.h"
#include "platform/Regional.h"

#include <gtest/gtest.h>

using namespace validation;

namespace {

// Uses a new validator for each call, so no part carries over from an earlier case.
bool cuentaValida(const QString& e, const QString& s, const QString& dc, const QString& c)
{
    clsValBanco b;
    b.strEntidad(e);
    b.strSucursal(s);
    b.strDC(dc);
    b.strCuenta(c);
    return b.booValidar();
}

} // namespace

TEST(BankAccount, CheckDigits)
{
    // Worked by the usual weights: entity and branch sum to 231, a multiple of 11, which gives 0;
    // the account sums to 280, remainder 5, which gives 11 - 5 = 6.
    EXPECT_TRUE(cuentaValida("1234", "5678", "06", "1234567890"));
    EXPECT_TRUE(cuentaValida("1234", "5678", "6", "1234567890"));
    EXPECT_FALSE(cuentaValida("1234", "5678", "07", "1234567890"));
    // Short parts are padded on the left: 0012 0034 sums to 58 and gives 8, and 0000000789 sums to
    // 127 and gives 5.
    EXPECT_TRUE(cuentaValida("12", "34", "85", "789"));
    EXPECT_TRUE(cuentaValida("2100", "0418", "45", "0200051332"));
    // A non-digit counts as 0.
    EXPECT_TRUE(cuentaValida("1234", "04A8", "36", "1234567890"));
    // The same digits as the case above with a real 0 in place of the letter, so both must share
    // the check digits 36.
    EXPECT_TRUE(cuentaValida("1234", "0408", "36", "1234567890"));
    for (const char* entity : {"0000", "", "ABCD"}) EXPECT_FALSE(cuentaValida(entity, "5678", "06", "1234567890"));
    EXPECT_FALSE(cuentaValida("1234", "5678", "06", "0000000000"));
}

TEST(BankAccount, PartsAreNormalised)
{
    clsValBanco b;
    // Parts that were never set read as zeros at full width, and such an account does not
    // validate.
    EXPECT_EQ(b.strEntidad(), "0000");
    EXPECT_EQ(b.strSucursal(), "0000");
    EXPECT_EQ(b.strDC(), "00");
    EXPECT_EQ(b.strCuenta(), "0000000000");
    EXPECT_FALSE(b.booValidar());

    b.strEntidad("12");
    b.strSucursal(" 34 ");
    b.strCuenta("123456789012345678901234");  // every digit kept
    // The sign stays in front and the number is padded to two digits behind it.
    b.strDC("-5");
    EXPECT_EQ(b.strEntidad(), "0012");
    EXPECT_EQ(b.strSucursal(), "0034");
    EXPECT_EQ(b.strCuenta(), "123456789012345678901234");
    EXPECT_EQ(b.strDC(), "-05");
    b.strEntidad("12345");
    EXPECT_EQ(b.strEntidad(), "12345");
    b.strEntidad("04A8");
    EXPECT_EQ(b.strEntidad(), "04A8");
    {
        platform::ScopedDecimalSeparator comma(",");
        // With a comma as decimal separator "12,5" is read as a number and rounded to 13 before
        // padding. The inner block ends the life of the override.
        b.strSucursal("12,5");
        EXPECT_EQ(b.strSucursal(), "0013");
    }
}

TEST(Iban, PublicAndOwnVectors)
{
    platform::ScopedRecordingUi ui;
    clsIBAN iban;
    QString dc4;
    // With E = 14, S = 28 and 00 appended, the number leaves 30 modulo 97, and 98 - 30 = 68.
    ASSERT_TRUE(iban.booCalcularDC4_Spain("12345678061234567890", dc4));
    EXPECT_EQ(dc4, "ES68");
    ASSERT_TRUE(iban.booCalcularDC4("DE", "123456781234567890", dc4));
    EXPECT_EQ(dc4, "DE87");
    // Lower-case letters give the same digits, and the result keeps the country code as it was
    // written.
    ASSERT_TRUE(iban.booCalcularDC4("es", "12345678061234567890", dc4));
    EXPECT_EQ(dc4, "es68");
    ASSERT_TRUE(iban.booCalcularDC4_Spain("21000418450200051332", dc4));
    EXPECT_EQ(dc4, "ES91");

    for (const char* ok : {"ES6812345678061234567890", "ES68 1234 5678 0612 3456 7890", "ES91 2100 0418 4502 0005 1332"}) {
        EXPECT_TRUE(iban.booValidar(ok)) << ok;
        EXPECT_TRUE(iban.booValidarCCC_IBAN(ok)) << ok;
    }
    // One more than the right check digits 68, so both checks must refuse it.
    EXPECT_FALSE(iban.booValidar("ES6912345678061234567890"));
    EXPECT_FALSE(iban.booValidarCCC_IBAN("ES6912345678061234567890"));
    EXPECT_TRUE(iban.booValidar("DE89370400440532013000"));

    // Too short, a wrong account code behind right IBAN digits, all zeros.
    EXPECT_FALSE(iban.booValidarCCC_IBAN("ES681234567806123456789"));
    ASSERT_TRUE(iban.booCalcularDC4_Spain("12345678071234567890", dc4));
    EXPECT_TRUE(iban.booValidar(dc4 + "12345678071234567890"));
    EXPECT_FALSE(iban.booValidarCCC_IBAN(dc4 + "12345678071234567890"));
    // The zeros satisfy the IBAN digits (142800 mod 97 = 16, 98 - 16 = 82) and the account digits
    // 00 as well, so the refusal below comes from a rule against an empty account.
    EXPECT_TRUE(iban.booValidar("ES82 0000 0000 0000 0000 0000"));
    EXPECT_FALSE(iban.booValidarCCC_IBAN("ES82 0000 0000 0000 0000 0000"));
    // The country code is not compared with "ES".
    ASSERT_TRUE(iban.booCalcularDC4("FR", "12345678061234567890", dc4));
    EXPECT_TRUE(iban.booValidarCCC_IBAN(dc4 + "12345678061234567890"));

    EXPECT_FALSE(iban.booValidar("ES68"));
    // The second character of the country code is a digit, which is refused.
    EXPECT_FALSE(iban.booValidar("E16812345678061234567890"));
    // The refusals above must come back as plain false, with no message box raised.
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(Iban, LettersInTheAccountAnswerFalseQuietly)
{
    platform::ScopedRecordingUi ui;
    clsIBAN iban;
    EXPECT_FALSE(iban.booValidar("ES68 1234 5678 06A2 3456 7890"));
    // A well-known example IBAN with letters in its bank code: this class accepts digits only in
    // the account part.
    EXPECT_FALSE(iban.booValidar("GB82WEST12345698765432"));
    EXPECT_FALSE(iban.booValidarCCC_IBAN("ES68 1234 5678 06A2 3456 7890"));
    // An over-long account part is no Spanish account.
    EXPECT_FALSE(iban.booValidarCCC_IBAN("ES68 1234 5678 0612 3456 7890 1234 5678"));
    // A failed calculation must leave the caller's variable as it was, hence the marker text
    // checked at the end.
    QString dc4 = "kept";
    EXPECT_FALSE(iban.booCalcularDC4_Spain("1234-5678", dc4));
    EXPECT_FALSE(iban.booCalcularDC4("E", "1234", dc4));
    EXPECT_FALSE(iban.booCalcularDC4("E1", "1234", dc4));
    EXPECT_EQ(dc4, "kept");
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(Isin, Vectors)
{
    // Columns: code, expected format flag, computed check digit, expected verdict. A wrong last
    // digit keeps the format and still reports the right digit. In "AB12345-7893" the hyphen
    // counts towards the twelve characters but is left out of the sum, which gives 47 and so 3. In
    // "AB0000000070" the sum is 10, which gives 0 rather than 10. A leading blank is not trimmed
    // and makes the code too long.
    const struct { const char* code; bool fmt; const char* check; bool ok; } cases[] = {
        {"US0378331005", true, "5", true}, {"US0378331003", true, "5", false},
        {"AB1234567892", true, "2", true}, {"AB1234567890", true, "2", false},
        {"ab1234567892", true, "2", true}, {"AB0000000070", true, "0", true},
        {"1B1234567892", true, "3", false}, {"AB12345-7893", true, "3", true},
        {"AB123456789", false, "", false}, {"AB12345678922", false, "", false},
        {" US0378331005", false, "", false}, {"", false, "", false},
    };
    for (const auto& c : cases) {
        clsValCodISIN isin;
        isin.strValor(c.code);
        EXPECT_EQ(isin.booFmtCorrecto(), c.fmt) << c.code;
        EXPECT_EQ(isin.strNumeroControl(), c.check) << c.code;
        EXPECT_EQ(isin.booValCorrecto(), c.ok) << c.code;
    }
}

TEST(IntraCommunityVat, CountryTable)
{
    ClsValNifIntra v;
    // The country starts as DK, so eight digits validate before any country is set.
    EXPECT_EQ(v.strCodPais(), "DK");
    v.strNifIntraComunitario("12345678");
    EXPECT_TRUE(v.booValidarNifIntracomunitario());

    // RO shows a range, with 2 and 10 digits accepted and 1 and 11 refused. Country codes are
    // matched in upper case, and outer blanks are ignored in both texts. ES, GR and XI are refused
    // here whatever the number looks like in these rows.
    const struct { const char* country; const char* number; bool ok; } cases[] = {
        {"DE", "123456789", true}, {"DE", "12345678", false}, {"DE", "12345678A", false},
        {"FR", "AB123456789", true}, {"NL", "123456789B01", true}, {"AT", "U12345678", true},
        {"CY", "12345678L", true}, {"IE", "1234567T", true}, {"IE", "1234567TW", true},
        {"GB", "GD001", true}, {"GB", "123456789", true}, {"GB", "123456789012", true}, {"GB", "1234567", false},
        {"RO", "12", true}, {"RO", "1234567890", true}, {"RO", "1", false}, {"RO", "12345678901", false},
        {"ES", "B12345674", false}, {"GR", "123456789", false}, {"XI", "123456789", false},
        {"de", "123456789", false}, {"", "12345678", false}, {" DE ", " 123456789 ", true},
        {"DE", "1234 6789", false}, {"FR", "1234 678901", true}, {"DE", "", false},
    };
    // The validator is shared by all rows, so each one sets both country and number before asking.
    for (const auto& c : cases) {
        v.strCodPais(c.country);
        v.strNifIntraComunitario(c.number);
        EXPECT_EQ(v.booValidarNifIntracomunitario(), c.ok) << c.country << " " << c.number;
    }
    EXPECT_EQ(v.strCodPais(), "DE");  // kept as set
}
