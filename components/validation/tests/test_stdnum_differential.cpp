// Our verdicts against the public check-digit rules of python3-stdnum, over
// a few thousand candidates from a fixed seed: the valid number of each
// base (every check character is tried) and its near misses. Where our rules
// deliberately differ from the public ones, the candidate is judged by our
// own rule instead.

#include "StdnumOracle.h"

#include "components/validation/ClsValNifIntra.h"
#include "components/validation/clsIBAN.h"
#include "components/validation/clsValBanco.h"
#include "components/validation/clsValCodISIN.h"
#include "components/validation/clsValNIF.h"
#include "platform/RecordingUi.h"

#include <gtest/gtest.h>

#include <random>

using namespace validation;

namespace {

// Draws digit by digit, so leading zeros stay and the text has exactly n characters. The generator
// moves on with each draw: adding or reordering calls changes the candidates drawn afterwards.
QString randomDigits(std::mt19937& rng, int n)
{
    std::uniform_int_distribution<int> d(0, 9);
    QString s;
    for (int i = 0; i < n; ++i) s.append(QChar(u'0' + d(rng)));
    return s;
}

// The list must not be empty, as the range would then end at -1. A character that stands in it
// twice is drawn twice as often.
QChar pick(std::mt19937& rng, const QString& from)
{
    return from[std::uniform_int_distribution<int>(0, int(from.size()) - 1)(rng)];
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Collects disagreements and reports the first few.
struct Mismatches {
    int count = 0;
    QStringList examples;
    // Counts each disagreement but keeps the text of the first ten only, so a broken rule gives a
    // readable failure that still shows the true total.
    void check(bool ours, bool expected, const QString& what)
    {
        if (ours == expected) return;
        ++count;
        if (examples.size() < 10) examples << QStringLiteral("%1: ours %2, expected %3").arg(what).arg(ours).arg(expected);
    }
    std::string report() const { return examples.join(u'\n').toStdString(); }
};

} // namespace

// Each base is tried with the check characters its kind can end in, so one candidate per base
// should be right and the others refused. Each candidate then goes through three entry points:
// strValor must take persons and entities, strValorNIF persons only, strValorCIF entities only.
TEST(StdnumDifferential, TaxNumbers)
{
    std::mt19937 rng(180115);
    const QString dniLetters = QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE");
    const QString entityKinds = QStringLiteral("ABCDEFGHJNPQRSUVW");
    QStringList cands;
    auto withEveryLetter = [&](const QString& base) {
        for (QChar l : dniLetters) cands << base + l;
    };
    for (int i = 0; i < 100; ++i) withEveryLetter(randomDigits(rng, 8));
    for (int i = 0; i < 45; ++i) withEveryLetter(QString(QStringLiteral("XYZ")[i % 3]) + randomDigits(rng, 7));
    for (int i = 0; i < 21; ++i) withEveryLetter(QString(QStringLiteral("KLM")[i % 3]) + randomDigits(rng, 7));
    for (int i = 0; i < 10; ++i) withEveryLetter(QStringLiteral("T") + randomDigits(rng, 7));
    // Four bases for each of the 17 kinds, with ten digits and ten letters as the last character.
    // This tests the form of the check as well as its value: for the digits 1234567 the two forms
    // are 4 and D, and a kind may use only one of them.
    for (int i = 0; i < 68; ++i) {
        const QString base = entityKinds[i % entityKinds.size()] + randomDigits(rng, 7);
        for (QChar c : QStringLiteral("0123456789JABCDEFGHI")) cands << base + c;
    }
    // The number 1 carries R, the letter of its remainder 1, and must still be refused under each
    // prefix. Zero with T and 12345678 with Z (remainder 14 modulo 23) must pass.
    cands << QStringLiteral("00000001R") << QStringLiteral("X0000001R") << QStringLiteral("K0000001R")
          << QStringLiteral("T0000001R") << QStringLiteral("00000000T") << QStringLiteral("12345678Z");
    // Near misses: a character dropped or added, a letter among the digits,
    // a kind letter nobody uses, lower case, blanks around.
    const int before = int(cands.size());
    for (int i = 0; i < 400; ++i) {
        // Draws from the first part of the list only, so no near miss is made from another one and
        // the positions up to 8 exist. Some results stay valid, such as lower case or outer
        // blanks, so none is assumed to be wrong.
        QString c = cands[std::uniform_int_distribution<int>(0, before - 1)(rng)];
        switch (i % 6) {
        case 0: c.remove(std::uniform_int_distribution<int>(0, 8)(rng), 1); break;
        case 1: c.insert(std::uniform_int_distribution<int>(1, 8)(rng), pick(rng, QStringLiteral("0123456789"))); break;
        case 2: c[std::uniform_int_distribution<int>(2, 7)(rng)] = pick(rng, QStringLiteral("AB")); break;
        case 3: c[0] = pick(rng, QStringLiteral("IOI")); break;
        case 4: c = c.toLower(); break;
        case 5: c = QStringLiteral("  ") + c + QStringLiteral(" "); break;
        }
        cands << c;
    }

    // The script has to print one line per candidate, in order, since verdicts[i] is read for
    // cands[i]. The third column is the public letter of the seven digits behind the first
    // character; '-' fills it otherwise, so the line still splits into three parts.
    ZKQ_STDNUM_OR_SKIP(verdicts, QStringLiteral(R"PY(
from stdnum.es import nif, cif, dni
for c in lines:
    t = c.strip().upper()
    part = t[1:8]
    letter = dni.calc_check_digit(part) if len(part) == 7 and part.isdigit() else '-'
    print(int(nif.is_valid(c)), int(cif.is_valid(c)), letter)
)PY"), cands);

    Mismatches m;
    int valid = 0;
    // These objects live through the whole list, so a flag left over from one candidate would show
    // as a wrong verdict on a later one.
    clsValNIF either, person, entity;
    for (int i = 0; i < cands.size(); ++i) {
        const QStringList v = verdicts[i].split(u' ');
        const QString t = cands[i].trimmed().toUpper();
        const bool ninechars = t.size() == 9;
        // The public nif rule accepts entity numbers too, so entities are picked out here and kept
        // away from the person verdict.
        const bool isEntity = ninechars && entityKinds.contains(t[0]);
        const bool isT = ninechars && t[0] == u'T';
        // The number 1 never gets a check letter here.
        const bool numberOne = ninechars && (t.left(8) == u"00000001"
                                             || (QStringLiteral("XKLMT").contains(t[0]) && t.mid(1, 7) == u"0000001"));
        // Form T is a person here; the public rule does not know it, so its
        // letter is the public national-identity letter of its digits.
        const bool personOk = isT ? (v[2] != u"-" && QString(t[8]) == v[2] && !numberOne)
                                  : (!isEntity && v[0] == u"1" && !numberOne);
        // Kinds A-H, J, U, V end in the check digit, the others in the letter;
        // the public rule takes either for every kind.
        const bool entityOk = isEntity && v[1] == u"1" && isDigit(t[8]) == QStringLiteral("ABCDEFGHJUV").contains(t[0]);
        either.strValor(cands[i]);
        person.strValorNIF(cands[i]);
        entity.strValorCIF(cands[i]);
        m.check(either.booVal_Correcto(), personOk || entityOk, QStringLiteral("strValor ") + cands[i]);
        m.check(person.booVal_Correcto(), personOk, QStringLiteral("strValorNIF ") + cands[i]);
        m.check(entity.booVal_Correcto(), entityOk, QStringLiteral("strValorCIF ") + cands[i]);
        valid += personOk || entityOk;
    }
    EXPECT_EQ(m.count, 0) << m.report();
    // The 176 person bases and 68 entity bases should give one valid candidate each, 244 together.
    // The bound shows that the two sides did not agree merely by refusing everything.
    EXPECT_GT(valid, 240);
}

// Each of the 40 accounts is tried with all 100 check pairs, of which one fits. The same account
// is then checked as an IBAN, and once more with the last digit of that IBAN changed.
TEST(StdnumDifferential, BankAccountsAndSpanishIbans)
{
    std::mt19937 rng(2015);
    QStringList cands;
    for (int i = 0; i < 40; ++i) {
        QString entity = randomDigits(rng, 4), branch = randomDigits(rng, 4), account = randomDigits(rng, 10);
        // The random digits are drawn before they are overwritten with zeros, so the other
        // accounts do not depend on which ones are zeroed.
        if (i % 10 == 3) entity = QStringLiteral("0000");
        if (i % 10 == 7) account = QStringLiteral("0000000000");
        for (int dc = 0; dc < 100; ++dc)
            cands << entity + branch + QStringLiteral("%1").arg(dc, 2, 10, QChar(u'0')) + account;
    }
    // to_iban puts matching country check digits even in front of an account whose own check pair
    // is wrong. Such an IBAN passes the remainder test and must be refused for the account inside
    // it. The last column judges the same IBAN with its last digit raised by one.
    ZKQ_STDNUM_OR_SKIP(verdicts, QStringLiteral(R"PY(
from stdnum.es import ccc, iban as esiban
for c in lines:
    i = ccc.to_iban(c)
    j = i[:-1] + str((int(i[-1]) + 1) % 10)
    print(int(ccc.is_valid(c)), i, int(esiban.is_valid(i)), int(esiban.is_valid(j)))
)PY"), cands);

    Mismatches m;
    int valid = 0;
    clsIBAN iban;
    for (int i = 0; i < cands.size(); ++i) {
        const QStringList v = verdicts[i].split(u' ');
        const QString& c = cands[i];
        // An account whose entity or number is zero is no account here.
        const bool nonZero = c.left(4) != u"0000" && c.right(10) != u"0000000000";
        clsValBanco banco;
        banco.strEntidad(c.mid(0, 4));
        banco.strSucursal(c.mid(4, 4));
        banco.strDC(c.mid(8, 2));
        banco.strCuenta(c.mid(10));
        m.check(banco.booValidar(), v[0] == u"1" && nonZero, QStringLiteral("CCC ") + c);
        valid += v[0] == u"1" && nonZero;

        // Starts as a text that is no possible result, so a call that returns true without writing
        // its answer cannot match.
        QString dc4 = QStringLiteral("unset");
        m.check(iban.booCalcularDC4_Spain(c, dc4) && dc4 == v[1].left(4), true, QStringLiteral("DC4 ") + c);
        m.check(iban.booValidarCCC_IBAN(v[1]), v[2] == u"1" && nonZero, QStringLiteral("IBAN ") + v[1]);
        QString nearMiss = v[1];
        // Makes the same change as j in the script, with 9 turning into 0. A single changed digit
        // cannot keep the remainder modulo 97, so the near miss is expected to fail whatever
        // nonZero says about the unchanged account.
        nearMiss.back() = QChar(u'0' + (nearMiss.back().unicode() - u'0' + 1) % 10);
        m.check(iban.booValidarCCC_IBAN(nearMiss), v[3] == u"1" && nonZero, QStringLiteral("IBAN ") + nearMiss);
    }
    EXPECT_EQ(m.count, 0) << m.report();
    EXPECT_GT(valid, 25);
}

TEST(StdnumDifferential, IbanCheckDigits)
{
    platform::ScopedRecordingUi ui;
    std::mt19937 rng(13616);
    const QList<QPair<QString, int>> countries = {{"ES", 20}, {"DE", 18}, {"FR", 23}, {"BE", 12},
                                                  {"PT", 21}, {"AT", 16}, {"FI", 14}};
    QStringList cands;
    for (int i = 0; i < 40; ++i) {
        const auto& [cc, length] = countries[i % countries.size()];
        const QString bban = randomDigits(rng, length);
        for (int ck = 0; ck < 100; ++ck) {
            // 00, 01 and 99 are outside the range the check digits can take.
            const bool outOfRange = ck < 2 || ck > 98;
            if (outOfRange && i % 5 != 0) continue;
            QString c = cc + QStringLiteral("%1").arg(ck, 2, 10, QChar(u'0')) + bban;
            if (i % 13 == 4) c = c.left(2).toLower() + c.mid(2);
            if (i % 13 == 9) {
                // Blanks go in from the back, so an insertion does not shift the positions still
                // to come. In an IBAN of 24 characters the first one lands at the very end, and
                // trimmed() takes it off again.
                for (qsizetype p = c.size() - c.size() % 4; p > 0; p -= 4) c.insert(p, u' ');
                c = c.trimmed();
            }
            cands << c;
        }
    }
    ZKQ_STDNUM_OR_SKIP(verdicts, QStringLiteral(R"PY(
from stdnum import iban
for c in lines:
    print(int(iban.is_valid(c, check_country=False)), iban.calc_check_digits(c.replace(' ', '')))
)PY"), cands);

    Mismatches m;
    int valid = 0;
    clsIBAN iban;
    for (int i = 0; i < cands.size(); ++i) {
        const QStringList v = verdicts[i].split(u' ');
        QString compact = cands[i];
        compact.remove(u' ');
        const int ck = compact.mid(2, 2).toInt();
        // 00, 01 and 99 leave the same remainders as 97, 98 and 02, so the arithmetic alone could
        // let them pass; the range decides here.
        const bool expected = ck >= 2 && ck <= 98 && v[0] == u"1";
        m.check(iban.booValidar(cands[i]), expected, QStringLiteral("booValidar ") + cands[i]);
        QString dc4;
        // The answer must begin with the country as it was handed in, lower case included,
        // followed by the public check digits. The candidate's own check digits are not passed in.
        m.check(iban.booCalcularDC4(compact.left(2), compact.mid(4), dc4) && dc4 == compact.left(2) + v[1], true,
                QStringLiteral("booCalcularDC4 ") + cands[i]);
        valid += expected;
    }
    EXPECT_EQ(m.count, 0) << m.report();
    // The 97 values from 02 to 98 cover each remainder once, so the count is exact: one valid
    // candidate for each of the 40 bases.
    EXPECT_EQ(valid, 40);
    EXPECT_TRUE(ui->boxes().isEmpty());
}

TEST(StdnumDifferential, IsinCodes)
{
    std::mt19937 rng(6166);
    const QStringList countries = {"US", "ES", "DE", "GB", "FR", "NL", "JP", "XS", "CH", "IT"};
    const QString alnum = QStringLiteral("0123456789012345678901234567890123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QStringList cands;
    for (int i = 0; i < 300; ++i) {
        // Prefixes that are no country, or no letters, in a few bases.
        QString prefix = i % 10 == 7 ? QStringLiteral("AB") : i % 10 == 8 ? QStringLiteral("1B") : countries[i % countries.size()];
        QString base = prefix;
        for (int k = 0; k < 9; ++k) base.append(pick(rng, alnum));
        if (i % 17 == 5) base = base.toLower();
        for (int d = 0; d < 10; ++d) cands << base + QChar(u'0' + d);
    }
    cands << QStringLiteral("US0378331005") << QStringLiteral("US0378331003");
    ZKQ_STDNUM_OR_SKIP(verdicts, QStringLiteral(R"PY(
from stdnum import isin
for c in lines:
    print(int(isin.is_valid(c)), isin.calc_check_digit(c[:11].upper()))
)PY"), cands);

    Mismatches m;
    int valid = 0;
    for (int i = 0; i < cands.size(); ++i) {
        const QStringList v = verdicts[i].split(u' ');
        const QString& c = cands[i];
        clsValCodISIN isin;
        isin.strValor(c);
        // The public rule knows the country codes; ours only asks for letters.
        const QString prefix = c.left(2).toUpper();
        const bool letters = prefix[0].isLetter() && prefix[1].isLetter();
        // Listed countries are left to the public verdict. Other prefixes need two letters and the
        // right check digit, so AB can pass and 1B cannot, although the check digit of 1B is still
        // worked out and compared below.
        const bool expected = countries.contains(prefix) ? v[0] == u"1" : letters && QString(c[11]) == v[1];
        m.check(isin.booValCorrecto(), expected, QStringLiteral("ISIN ") + c);
        m.check(isin.strNumeroControl() == v[1], true, QStringLiteral("check digit ") + c);
        valid += expected;
    }
    EXPECT_EQ(m.count, 0) << m.report();
    EXPECT_GT(valid, 250);
}

TEST(StdnumDifferential, IntraCommunityVatShapes)
{
    // Only shapes are checked here: every number the public rule accepts
    // must pass; what passes otherwise follows the country table.
    struct Shape {
        QString cc;
        QList<int> lengths;
        bool digitsOnly;
        QString head;  // fixed characters in front of the digits
        QString tail;  // characters tried last ("" = digits)
    };
    // head and tail only steer how candidates are made. The expected verdict further down uses
    // lengths and digitsOnly alone, so a fixed first character such as the U of AT is not demanded
    // there.
    const QList<Shape> shapes = {
        {"DK", {8}, true, "", ""}, {"FI", {8}, true, "", ""}, {"LU", {8}, true, "", ""},
        {"SI", {8}, true, "", ""}, {"HU", {8}, true, "", ""}, {"MT", {8}, true, "", ""},
        {"CZ", {8, 9, 10}, true, "", ""}, {"IE", {8, 9}, false, "", "ABCDEFGHIJKLMNOPQRSTUVW"},
        {"AT", {9}, false, "U", ""}, {"CY", {9}, false, "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"DE", {9}, true, "", ""}, {"EL", {9}, true, "", ""}, {"PT", {9}, true, "", ""},
        {"EE", {9}, true, "", ""}, {"BG", {9, 10}, true, "", ""}, {"LT", {9, 12}, true, "", ""},
        {"PL", {10}, true, "", ""}, {"SK", {10}, true, "", ""}, {"BE", {10}, true, "0", ""},
        {"RO", {2, 3, 4, 5, 6, 7, 8, 9, 10}, true, "", ""}, {"FR", {11}, false, "", ""},
        {"IT", {11}, true, "", ""}, {"LV", {11}, true, "", ""}, {"HR", {11}, true, "", ""},
        {"NL", {12}, false, "", ""}, {"SE", {12}, true, "", ""}, {"GB", {5, 9, 12}, false, "", ""},
    };
    std::mt19937 rng(4);
    QStringList cands;
    for (const Shape& s : shapes) {
        for (int base = 0; base < 8; ++base) {
            const int length = s.lengths[base % s.lengths.size()];
            const QString tries = s.tail.isEmpty() ? QStringLiteral("0123456789") : s.tail;
            // Leaves one place for the last character, which the loop below runs through: AT gets
            // U, seven random digits and the last one, nine in all.
            QString body = s.head + randomDigits(rng, length - int(s.head.size()) - 1);
            if (s.cc == u"NL") body = randomDigits(rng, 8);  // nine digits, "B" and two digits
            for (QChar last : tries) {
                const QString number = s.cc == u"NL" ? body + last + QStringLiteral("B01") : body + last;
                cands << s.cc + u'|' + number;
            }
        }
        // Near misses: one character too many or too few, a letter inside.
        const QString n = s.head + randomDigits(rng, s.lengths.first() - int(s.head.size()));
        // One character more can hit another allowed length (CZ has 8, 9 and 10), so these are
        // judged by the table and not assumed wrong. The country code in lower case matches no row
        // and must be refused.
        cands << s.cc + u'|' + n + u'7' << s.cc + u'|' + n.left(n.size() - 1)
              << s.cc + u'|' + n.left(1) + u'A' + n.mid(2) << s.cc.toLower() + u'|' + n;
    }
    for (const QString& cc : QStringList{"ES", "XI", "GR", ""}) cands << cc + QStringLiteral("|123456789");

    // EL is looked up as the public module gr, while GR and XI get a name that has no module. The
    // compact() test leaves out numbers that the public rule accepts only after padding or
    // stripping them, because our side is given the text as it stands.
    ZKQ_STDNUM_OR_SKIP(verdicts, QStringLiteral(R"PY(
from stdnum.util import get_cc_module
for c in lines:
    cc, number = c.split('|')
    code = {'EL': 'gr', 'GR': 'none', 'XI': 'none'}.get(cc, cc.lower())
    module = get_cc_module(code, 'vat') if len(cc) == 2 and cc.isupper() and code != 'es' else None
    ok = bool(module) and module.is_valid(number) and module.compact(number) in (number, cc + number)
    print(int(ok))
)PY"), cands);

    Mismatches m;
    int publicValid = 0;
    for (int i = 0; i < cands.size(); ++i) {
        const QStringList parts = cands[i].split(u'|');
        ClsValNifIntra vat;
        vat.strCodPais(parts[0]);
        vat.strNifIntraComunitario(parts[1]);
        const bool ours = vat.booValidarNifIntracomunitario();
        // The public verdict binds in one direction only: what it accepts must pass here. Its
        // refusals say nothing, since a wrong check digit still has the right shape.
        if (verdicts[i] == u"1") {
            ++publicValid;
            m.check(ours, true, QStringLiteral("public-valid ") + cands[i]);
        }
        bool byTable = false;
        for (const Shape& s : shapes) {
            if (s.cc != parts[0]) continue;
            bool digits = true;
            for (QChar c : parts[1]) digits = digits && isDigit(c);
            byTable = s.lengths.contains(int(parts[1].size())) && (!s.digitsOnly || digits);
        }
        m.check(ours, byTable, QStringLiteral("table ") + cands[i]);
    }
    EXPECT_EQ(m.count, 0) << m.report();
    EXPECT_GT(publicValid, 100);
}
