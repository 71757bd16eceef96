/*
 * Turns a person's name into a short code in three stages: strSustituirNombres cleans the text,
 * booDescomponerNombre splits it into up to three parts, and booGenerarAnagrama joins the parts,
 * filters the words again and cuts them. The tables at the top drive the letter folding, the
 * abbreviations and the particles. The class keeps no state between calls. An exception is shown
 * in a message box and becomes an empty text or false.
 */
#include "toolkit/clsConvAnagr.h"

#include "toolkit/ToolkitHelpers.h"

#include "common/BFG_STR.h"

#include "platform/TextCodec.h"
#include "platform/UiService.h"

#include <exception>

namespace toolkit {

using helpers::vbTrim;

namespace {

// Compared as whole upper-case words, so a piece must have been through the cleaning step before
// it is looked up here.
const QStringList& particles()
{
    static const QStringList list{QStringLiteral("Y"),   QStringLiteral("DE"),  QStringLiteral("LA"),
                                  QStringLiteral("DEL"), QStringLiteral("EL"),  QStringLiteral("LOS"),
                                  QStringLiteral("LAS"), QStringLiteral("AL"),  QStringLiteral("L@S")};
    return list;
}

bool isParticle(const QString& word)
{
    return particles().contains(word);
}

// The first member is a set of single characters, not a word: each of them becomes the second
// member.
struct Equivalence {
    const char16_t* from;
    QChar to;
};

const Equivalence kEquivalences[] = {
    {u"âäàáãåÂÄÀÁÃÅ", QLatin1Char('A')}, {u"éêëèÉÊËÈ", QLatin1Char('E')}, {u"íîïìÍÎÏÌ", QLatin1Char('I')},
    {u"ôöòóõÔÖÒÓÕ", QLatin1Char('O')},   {u"ûüùúÛÜÙÚ", QLatin1Char('U')}, {u"Ýÿ", QLatin1Char('Y')},
    {u"ñ", QChar(0x00D1)},
};

// Characters that stand for a damaged "Ñ".
const QString kReparacionEnie = QStringLiteral("#$\u00CF\u00B4\u00A6|\u00D0\u00A5\u00A7\u00AF{}\\");

struct Abbreviation {
    const char* from;
    const char* to;
};

const Abbreviation kAbreviaturas[] = {
    {"ALREZ", "ALVAREZ"},   {"DGUEZ", "DOMINGUEZ"}, {"FDEZ", "FERNANDEZ"}, {"FEDEZ", "FERNANDEZ"},
    {"GLEZ", "GONZALEZ"},   {"GRREZ", "GUTIERREZ"}, {"HDEZ", "HERNANDEZ"},  {"JNEZ", "JIMENEZ"},
    {"MNEZ", "MARTINEZ"},   {"MTNEZ", "MARTINEZ"},  {"MDEZ", "MENENDEZ"},   {"RREZ", "RAMIREZ"},
    {"RGUEZ", "RODRIGUEZ"}, {"SCHEZ", "SANCHEZ"},   {"VQUEZ", "VAZQUEZ"},   {"FCO", "FRANCISCO"},
};

const QString kSeparadores = QStringLiteral("*-_,;.:\"");

// Upper case as the system's 8-bit code page knows it: a letter whose
// upper case has no place in the page (or is more than one letter) stays.
QString upperCase(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        const QChar u = c.toUpper();
        if (u != c && platform::representable(QString(u))) c = u;
    }
    return out;
}

// Accepts plain 0 to 9 only, while QChar::isDigit would also take the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The pieces of a text split at blanks, each trimmed: a run of blanks gives
// no empty piece, only a leading blank one.
QStringList piecesOf(const QString& text)
{
    common::Coleccion pieces;
    BFG_STR::DescomponerCadena(text, QStringLiteral(" "), pieces, 0, true, false);
    QStringList out;
    for (const auto& e : pieces) out << e.value.toString();
    return out;
}

void errorBox(const std::exception& e, const QString& title)
{
    platform::msgBox(QString::fromLocal8Bit(e.what()), platform::MsgButtons::Ok, platform::MsgIcon::Information,
                     title);
}

} // namespace

QString clsConvAnagr::strEquivalencias(const QString& text)
{
    try {
        QString out = text;
        for (QChar& c : out) {
            for (const Equivalence& e : kEquivalences) {
                if (QStringView(e.from).contains(c)) {
                    c = e.to;
                    break;
                }
            }
        }
        return out;
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("strEquivalencias"));
        return QString();
    }
}

QString clsConvAnagr::strSustituirNombres(const QString& name)
{
    try {
        QString t = upperCase(helpers::vbLTrim(name));
        t = strEquivalencias(t);
        const QString upperRepair = upperCase(kReparacionEnie);
        for (qsizetype i = 0; i < t.size(); ++i) {
            const QChar c = t.at(i);
            // This test must come before the one for codes below 40: "#" (35) and "$" (36) are
            // repair characters and would otherwise turn into spaces.
            if (kReparacionEnie.contains(c) || upperRepair.contains(upperCase(QString(c)))) {
                t[i] = QChar(0x00D1);
            } else if (c.unicode() < 40) {
                // Control characters, "&" (38) and the apostrophe (39) end up here, so "D'ORS"
                // becomes "D ORS" and is later split into two words.
                t[i] = QLatin1Char(' ');
            } else if (c == QLatin1Char('/') && i > 0) {
                // A slash is taken for a damaged "Ñ", so "MU/OZ" becomes "MUÑOZ". It stays as it
                // is in "S/N", beside a digit as in "12/3", and between two spaces. A slash in
                // first place has no left neighbour and is not touched.
                const QChar before = t.at(i - 1);
                const QChar after = i + 1 < t.size() ? t.at(i + 1) : QChar();
                const bool keep = t.mid(i - 1, 3) == QLatin1String("S/N") || isDigit(before) || isDigit(after)
                                  || (before == QLatin1Char(' ') && after == QLatin1Char(' '));
                if (!keep) t[i] = QChar(0x00D1);
            }
        }
        for (const Abbreviation& a : kAbreviaturas)
            t.replace(QLatin1String(a.from), QLatin1String(a.to), Qt::CaseSensitive);
        return t;
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("strSustituirNombres"));
        return QString();
    }
}

bool clsConvAnagr::booDescomponerNombre(const QString& name, QString& third, QString& first, QString& second)
{
    // Cleared before any work, so a false result for an empty name leaves no parts of an earlier
    // one.
    third.clear();
    first.clear();
    second.clear();
    try {
        const QString cleaned = strSustituirNombres(name);
        if (cleaned.isEmpty()) return false;
        QString* parts[3] = {&first, &second, &third};
        int current = 0;
        for (const QString& piece : piecesOf(cleaned)) {
            // Only three parts are kept; pieces after the third are dropped.
            if (current >= 3) break;
            *parts[current] = piece + QLatin1Char(' ');
            // A particle does not move the index on, so the next piece overwrites it: "DE LA CRUZ"
            // leaves just "CRUZ " in first. A particle at the end of the name has nothing after it
            // and stays, which is why booGenerarAnagrama filters particles once more.
            if (!isParticle(piece)) ++current;
        }
        // With two parts the last one counts as the third: "VAZQUEZ ANA" gives first "VAZQUEZ ",
        // second empty and third "ANA ".
        if (third.isEmpty() && !second.isEmpty()) {
            third = second;
            second.clear();
        }
        return true;
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("booDescomponerNombre"));
        return false;
    }
}

bool clsConvAnagr::booGenerarAnagrama(const QString& p_strNombreOrig, QString& p_strAnagrama)
{
    p_strAnagrama.clear();
    try {
        QString third, first, second;
        if (!booDescomponerNombre(p_strNombreOrig, third, first, second)) return false;
        QString joined = first + QLatin1Char(' ') + second + QLatin1Char(' ') + third;
        // The separators are opened only after the split into parts, so one part can now give
        // several words. "CRUZ-RIOS VAZQUEZ ANA" yields four words, of which the loop below uses
        // CRUZ, RIOS and VAZQUEZ.
        for (const QChar s : kSeparadores) joined.replace(s, QLatin1Char(' '));
        QStringList words;
        for (const QString& piece : piecesOf(joined)) {
            const QString w = vbTrim(upperCase(piece));
            if (!w.isEmpty() && !isParticle(w)) words << w;
        }
        // "MARTINEZ VAZQUEZ LUIS" gives "MART" + "VAZ" + "L", that is "MARTVAZL". Missing or
        // shorter words simply make the code shorter, as left() returns what there is.
        static const int lengths[3] = {4, 3, 1};
        for (int i = 0; i < 3 && i < words.size(); ++i) p_strAnagrama += words.at(i).left(lengths[i]);
        return true;
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("booGenerarAnagrama"));
        return false;
    }
}

} // namespace toolkit
