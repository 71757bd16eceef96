/*
 * Builds every barcode character table in one pass and hands out a single shared, read-only copy.
 * Most tables are typed in as literals whose order is their meaning, since keys and patterns are
 * matched by position and value tables are looked up by index. Others are computed from earlier
 * ones: the Code 93 full-ASCII list from the Code 39 one, the even EAN patterns from the odd ones,
 * and the second UPC-E parity table from the first. Those steps must stay after their sources.
 */
#include "toolkit/BarcodeTables.h"

#include <algorithm>

namespace toolkit {

namespace {

// Matches keys and patterns by position. The loop runs over the keys, so there must be at least as
// many patterns; surplus patterns would be dropped without notice.
PairTable pairs(const QStringList& keys, const QStringList& patterns)
{
    PairTable t;
    for (qsizetype i = 0; i < keys.size(); ++i) t.append({keys.at(i), patterns.at(i)});
    return t;
}

// Gives one single-character string per byte up to the terminating zero. Bytes are taken as
// Latin-1, so a multi-byte UTF-8 character would be split.
QStringList characters(const char* text)
{
    QStringList out;
    for (const char* p = text; *p; ++p) out << QString(QLatin1Char(*p));
    return out;
}

QStringList digits()
{
    return characters("0123456789");
}

BarcodeTables build()
{
    BarcodeTables t;

    // Code 39: nine elements, bar first, three of them wide.
    t.code39Table = pairs(characters("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*"),
                          {"nnnwwnwnn", "wnnwnnnnw", "nnwwnnnnw", "wnwwnnnnn", "nnnwwnnnw", "wnnwwnnnn",
                           "nnwwwnnnn", "nnnwnnwnw", "wnnwnnwnn", "nnwwnnwnn", "wnnnnwnnw", "nnwnnwnnw",
                           "wnwnnwnnn", "nnnnwwnnw", "wnnnwwnnn", "nnwnwwnnn", "nnnnnwwnw", "wnnnnwwnn",
                           "nnwnnwwnn", "nnnnwwwnn", "wnnnnnnww", "nnwnnnnww", "wnwnnnnwn", "nnnnwnnww",
                           "wnnnwnnwn", "nnwnwnnwn", "nnnnnnwww", "wnnnnnwwn", "nnwnnnwwn", "nnnnwnwwn",
                           "wwnnnnnnw", "nwwnnnnnw", "wwwnnnnnn", "nwnnwnnnw", "wwnnwnnnn", "nwwnwnnnn",
                           "nwnnnnwnw", "wwnnnnwnn", "nwwnnnwnn", "nwnwnwnnn", "nwnwnnnwn", "nwnnnwnwn",
                           "nnnwnwnwn", "nwnnwnwnn"});

    // Code 39 full ASCII.
    QStringList ext(128);
    // Together the ranges below fill all 128 entries with no gap. An entry is one character when
    // Code 39 prints it directly, otherwise a shift character and a letter. The Code 93 step
    // relies on this: it reads the first two characters of any entry that is not one long.
    ext[0] = QStringLiteral("%U");
    // Code 1 gives "$A", 13 gives "$M" and 26 gives "$Z".
    for (int c = 1; c <= 26; ++c) ext[c] = QStringLiteral("$") + QChar('A' + c - 1);
    for (int c = 27; c <= 31; ++c) ext[c] = QStringLiteral("%") + QChar('A' + c - 27);
    ext[32] = QStringLiteral(" ");
    // Code 33 gives "/A" and 44 gives "/L". The characters "$", "%" and "+" fall in this range, as
    // "/D", "/E" and "/K": alone they would read as shifts.
    for (int c = 33; c <= 44; ++c) ext[c] = QStringLiteral("/") + QChar('A' + c - 33);
    ext[45] = QStringLiteral("-");
    ext[46] = QStringLiteral(".");
    ext[47] = QStringLiteral("/O");
    for (int c = 48; c <= 57; ++c) ext[c] = QString(QChar(c));
    ext[58] = QStringLiteral("/Z");
    // The "%" letters continue over separate ranges: A to E for 27 to 31, F to J here, K to O for
    // 91 to 95, P to T for 123 to 127. U, V and W serve codes 0, 64 and 96.
    for (int c = 59; c <= 63; ++c) ext[c] = QStringLiteral("%") + QChar('F' + c - 59);
    ext[64] = QStringLiteral("%V");
    for (int c = 65; c <= 90; ++c) ext[c] = QString(QChar(c));
    for (int c = 91; c <= 95; ++c) ext[c] = QStringLiteral("%") + QChar('K' + c - 91);
    ext[96] = QStringLiteral("%W");
    for (int c = 97; c <= 122; ++c) ext[c] = QStringLiteral("+") + QChar('A' + c - 97);
    for (int c = 123; c <= 127; ++c) ext[c] = QStringLiteral("%") + QChar('P' + c - 123);
    t.code39ExtTable = ext;

    // 2 of 5: the five element widths of each digit, two wide.
    t.twoOfFiveTable =
        pairs(digits(), {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"});

    // MSI: the four bits of the digit, "nw" for 0 and "wn" for 1.
    QStringList msi;
    for (int d = 0; d <= 9; ++d) {
        QString p;
        // Highest bit first: 9 is 1001 and becomes "wnnwnwwn". The mask binds tighter than the
        // conditional, so the bit is tested before a string is picked.
        for (int bit = 3; bit >= 0; --bit) p += (d >> bit) & 1 ? QStringLiteral("wn") : QStringLiteral("nw");
        msi << p;
    }
    t.msiTable = pairs(digits(), msi);

    // Five elements each, but not of equal total width: 0, 9 and the hyphen have one wide element,
    // the other characters two.
    t.code11Table = pairs(characters("0123456789-"), {"nnnnw", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn",
                                                      "nwwnn", "nnnww", "wnnwn", "wnnnn", "nnwnn"});

    // Seven elements each. The digits, "-" and "$" have two wide ones; ":", "/", ".", "+" and the
    // start/stop letters A to D have three.
    t.codabarTable = pairs(characters("0123456789-$:/.+ABCD"),
                           {"nnnnnww", "nnnnwwn", "nnnwnnw", "wwnnnnn", "nnwnnwn", "wnnnnwn", "nwnnnnw",
                            "nwnnwnn", "nwwnnnn", "wnnwnnn", "nnnwwnn", "nnwwnnn", "wnnnwnw", "wnwnnnw",
                            "wnwnwnn", "nnwnwnw", "nnwwnwn", "nwnwnnw", "nnnwnww", "nnnwwwn"});

    // Code 93: module widths of bar, space, bar, space, bar, space.
    QStringList keys93 = characters("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    // The shifts get two-character keys so that they cannot be confused with the plain "$", "%",
    // "/" and "+" already listed. They take positions 43 to 46.
    keys93 << QStringLiteral("_1") << QStringLiteral("_2") << QStringLiteral("_3") << QStringLiteral("_4");
    // The six widths of each pattern add up to 9 modules, a quick check when editing one.
    t.code93Table = pairs(keys93, {"131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114",
                                   "131211", "141111", "211113", "211212", "211311", "221112", "221211", "231111",
                                   "112113", "112212", "112311", "122112", "132111", "111123", "111222", "111321",
                                   "121122", "131121", "212112", "212211", "211122", "211221", "221121", "222111",
                                   "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
                                   "112131", "113121", "211131", "121221", "312111", "311121", "122211"});

    // Code 93 full ASCII: the Code 39 full-ASCII sequences with the shift
    // characters ($), (%), (/) and (+) in place of "$", "%", "/" and "+".
    QStringList ext93(128);
    for (int c = 0; c < 128; ++c) {
        const QString& e = ext.at(c);
        if (e.size() == 1) {
            // A single character needs no shift and is the same in both codes.
            ext93[c] = e;
        } else {
            // For "a" the Code 39 entry "+A" becomes "_4A", and for "/" the entry "/O" becomes
            // "_3O". The last branch takes "+", the one shift left.
            const char shift = e.at(0).toLatin1();
            const QString token = shift == '$'   ? QStringLiteral("_1")
                                  : shift == '%' ? QStringLiteral("_2")
                                  : shift == '/' ? QStringLiteral("_3")
                                                 : QStringLiteral("_4");
            ext93[c] = token + e.at(1);
        }
    }
    t.code93ExtTable = ext93;

    // Five bars per digit, 1 for tall and 0 for short, with exactly two tall.
    t.postnetTable =
        pairs(digits(), {"11000", "00011", "00101", "00110", "01001", "01010", "01100", "10001", "10010", "10100"});

    // UPC/EAN: widths of space, bar, space, bar (set A); set B reversed.
    const QStringList odd{"3211", "2221", "2122", "1411", "1132", "1231", "1114", "1312", "1213", "3112"};
    QStringList even;
    for (const QString& p : odd) {
        // Reversed in a copy, as the odd list is still needed: "3211" for 0 gives "1123". Both
        // forms add up to 7 modules.
        QString r = p;
        std::reverse(r.begin(), r.end());
        even << r;
    }
    t.eanOddTable = pairs(digits(), odd);
    t.eanEvenTable = pairs(digits(), even);
    // Five letters for six left-hand digits: the first of them is always from set A and is left
    // out. Leading digit 1 thus gives A, then "ABABB".
    t.ean13ParityTable = {"AAAAA", "ABABB", "ABBAB", "ABBBA", "BAABB", "BBAAB", "BBBAA", "BABAB", "BABBA", "BBABA"};
    t.upceParity0Table = {"EEEOOO", "EEOEOO", "EEOOEO", "EEOOOE", "EOEEOO",
                          "EOOEEO", "EOOOEE", "EOEOEO", "EOEOOE", "EOOEOE"};
    for (const QString& row : t.upceParity0Table) {
        QString c = row;
        // Swaps the letters, so "EEOEOO" for check digit 1 becomes "OOEOEE".
        for (QChar& ch : c) ch = ch == QLatin1Char('E') ? QLatin1Char('O') : QLatin1Char('E');
        t.upceParity1Table << c;
    }
    // One letter for each of the five supplement digits; every row has two E.
    t.ean5ParityTable = {"EEOOO", "EOEOO", "EOOEO", "EOOOE", "OEEOO", "OOEEO", "OOOEE", "OEOEO", "OEOOE", "OOEOE"};

    // Code 128: module widths of values 0 to 102, bar first.
    t.code128Table = {
        "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
        "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
        "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
        "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
        "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
        "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
        "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
        "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
        "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
        "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
        "114131", "311141", "411131"};

    // Stands for a value with no character of its own in a set, so 100 becomes "_100".
    auto token = [](int v) { return QStringLiteral("_") + QString::number(v); };
    // Set A: values 0 to 63 are characters 32 to 95, and the next loop gives 64 to 95 the control
    // characters 0 to 31. Value 64 is therefore a one-character string holding a NUL, not an empty
    // string.
    for (int v = 0; v <= 63; ++v) t.code128SetA << QString(QChar(32 + v));
    for (int v = 64; v <= 95; ++v) t.code128SetA << QString(QChar(v - 64));
    for (int v = 96; v <= 102; ++v) t.code128SetA << token(v);
    // Value 92 would be character 124, the vertical bar, but is entered as "_92". The run stops at
    // 94, the tilde; 95 would be the DEL control character and becomes "_95" below.
    for (int v = 0; v <= 94; ++v) t.code128SetB << (v == 92 ? token(92) : QString(QChar(32 + v)));
    for (int v = 95; v <= 102; ++v) t.code128SetB << token(v);
    // Set C holds digit pairs, zero-padded to two places so that value 7 is found as "07".
    for (int v = 0; v <= 99; ++v) t.code128SetC << QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
    for (int v = 100; v <= 102; ++v) t.code128SetC << token(v);
    return t;
}

} // namespace

// Built on the first call; the language makes that initialisation run once even with several
// threads. The reference stays valid until the program ends.
const BarcodeTables& BarcodeTables::instance()
{
    static const BarcodeTables tables = build();
    return tables;
}

} // namespace toolkit
