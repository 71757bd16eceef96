/*
 * Holds one compile-time table whose rows pair a message key with a note on its use. The key is
 * the group together with the number, because numbers start again in each group: number 1 occurs
 * under CLS, IMP, LIS, NIF and PAN. The message texts are not here, so changing a note leaves what
 * the user sees untouched, while changing a group or number makes the row describe another
 * message. The header contains no lookup function; code that needs a row has to search the array
 * by both parts of the key.
 */
#pragma once
// Registry of the message-table entries (group and number) that the main
// program shows through its message lookup. Code that shows a message takes
// its number from here; the definitions tests check that each entry has its
// row, in both languages, in the form-180 definition database.

#include <array>
#include <string_view>

namespace messages {

// A plain aggregate without a constructor, filled by position, so the order of the fields is part
// of how the rows below are written: moving one means rewriting each row. The two texts are views
// that own nothing. That is sound for string literals, which live as long as the program, but a
// view of a temporary string would be left pointing at freed memory.
struct MensajePrograma {
    // Three capital letters in each row. Comparison of views is case-sensitive, so "pan" would not
    // match "PAN".
    std::string_view grupo;
    // Unique only within its group, and with gaps: CLS goes from 3 to 5 and from 8 to 12. It is
    // therefore neither an index into the array nor a count of the messages.
    int numero;
    // A note for maintainers in English, not the text shown. "Followed by" marks a message after
    // which the program puts a value, as the file's path after PAN 15, and "%1" names a
    // placeholder inside the text, as the record number in PAN 140.
    std::string_view uso;  // where the program shows it
};

// Rows are sorted by group and then by rising number, which makes a gap or a duplicate easy to
// spot; the compiler checks neither. The array's size is deduced from the rows, so adding one
// needs no count to be changed, but each row must name its type for that deduction to work. Some
// messages serve two places, such as CLS 5 and PAN 41, so a new wording has to suit both. Others
// work as pairs: NIF 1 and 2 are the two ends of one question, PAN 75 and 76 the two captions of
// one button. Limits such as 50,000 records are only described here.
inline constexpr std::array kMensajesPrograma{
    MensajePrograma{"CLS", 1, "import: a declarant of the file is already stored and keeps its data (followed by its tax number)"},
    MensajePrograma{"CLS", 2, "a form-115 return is already stored under its key"},
    MensajePrograma{"CLS", 3, "a recipient's tax number equals the declarant's, or is already another recipient's"},
    MensajePrograma{"CLS", 5, "a person with this tax number is already stored: use the stored data? (also: a recipient line that exists already)"},
    MensajePrograma{"CLS", 6, "a declarant with this tax number exists already"},
    MensajePrograma{"CLS", 7, "the tax number cannot be given to the declarant"},
    MensajePrograma{"CLS", 8, "a 10-I certificate is already stored under its key"},
    MensajePrograma{"CLS", 12, "the declarant has another form-115 return for that exercise and period (question)"},
    MensajePrograma{"GRP", 2, "heading before a declarant's tax number and name"},
    MensajePrograma{"GRP", 3, "error tree: group of a declarant's recipients"},
    MensajePrograma{"GRP", 4, "error tree: heading before a recipient's name"},
    MensajePrograma{"IMP", 1, "page-footer text before the direct-debit IBAN of a form-115 return"},
    MensajePrograma{"LIS", 1, "printed title of the query list"},
    MensajePrograma{"LIS", 2, "title of the record count of a printed list"},
    MensajePrograma{"NIF", 1, "first part of the question when a new tax number belongs to a stored person"},
    MensajePrograma{"NIF", 2, "last part of that question"},
    MensajePrograma{"PAN", 1, "delete question for a declarant without recipients"},
    MensajePrograma{"PAN", 2, "delete question for a declarant with recipients"},
    MensajePrograma{"PAN", 6, "exclusive access to the databases is refused"},
    MensajePrograma{"PAN", 10, "title of the declarant delete questions"},
    MensajePrograma{"PAN", 11, "title of the recipient delete question"},
    MensajePrograma{"PAN", 15, "a backup was made (followed by the file's path)"},
    MensajePrograma{"PAN", 16, "a backup was restored"},
    MensajePrograma{"PAN", 17, "a backup failed (followed by the file's path)"},
    MensajePrograma{"PAN", 18, "a restore failed"},
    MensajePrograma{"PAN", 19, "the declarant is locked by another user"},
    MensajePrograma{"PAN", 20, "delete question for a recipient line"},
    MensajePrograma{"PAN", 21, "the presenter is locked by another user"},
    MensajePrograma{"PAN", 22, "the selected declarant cannot be loaded"},
    MensajePrograma{"PAN", 25, "no presenter has been entered yet"},
    MensajePrograma{"PAN", 26, "title of the address-abbreviation pick list"},
    MensajePrograma{"PAN", 27, "title of the province pick list"},
    MensajePrograma{"PAN", 29, "title of the province pick list of the query screen"},
    MensajePrograma{"PAN", 30, "import: a record of an entity the importer does not know"},
    MensajePrograma{"PAN", 31, "caption of the form-180 selection screen"},
    MensajePrograma{"PAN", 32, "a query found no records"},
    MensajePrograma{"PAN", 33, "head of the query status line (followed by the count)"},
    MensajePrograma{"PAN", 34, "text of the query's count pop-up"},
    MensajePrograma{"PAN", 35, "description of the fixed-width import format QDV2002"},
    MensajePrograma{"PAN", 39, "no recipient ticked"},
    MensajePrograma{"PAN", 40, "a declarant's new tax number is one of its recipients'"},
    MensajePrograma{"PAN", 41, "title of the municipality pick list (also the caption of the previous-year copy window)"},
    MensajePrograma{"PAN", 42, "previous-year copy: presenter"},
    MensajePrograma{"PAN", 43, "previous-year copy: declarants"},
    MensajePrograma{"PAN", 44, "previous-year copy: recipients"},
    MensajePrograma{"PAN", 47, "there are no declarants to query"},
    MensajePrograma{"PAN", 50, "start of the printed title of the query list"},
    MensajePrograma{"PAN", 55, "the previous-year copy failed"},
    MensajePrograma{"PAN", 60, "record counter caption of the recipient list"},
    MensajePrograma{"PAN", 61, "record counter caption of the declarant list"},
    MensajePrograma{"PAN", 62, "model title of the printed query list"},
    MensajePrograma{"PAN", 73, "recipient-choice column: tax number"},
    MensajePrograma{"PAN", 74, "recipient-choice column: name"},
    MensajePrograma{"PAN", 75, "select-all button caption (next press ticks every row)"},
    MensajePrograma{"PAN", 76, "select-all button caption (next press unticks every row)"},
    MensajePrograma{"PAN", 77, "delete question for a form-115 return"},
    MensajePrograma{"PAN", 78, "title of the form-115 delete question"},
    MensajePrograma{"PAN", 80, "title of the street-type pick list"},
    MensajePrograma{"PAN", 81, "title of the property-situation pick list"},
    MensajePrograma{"PAN", 82, "a recipient's new tax number is the declarant's"},
    MensajePrograma{"PAN", 83, "a recipient's new tax number is its representative's"},
    MensajePrograma{"PAN", 90, "previous-year copy: persons (first caption of the copy window)"},
    MensajePrograma{"PAN", 120, "IBAN check digits typed without the rest of the account"},
    MensajePrograma{"PAN", 121, "question: were the withholdings paid with form 115 (nothing ticked)"},
    MensajePrograma{"PAN", 140, "import error tree: a declarant record without tax number stops the file (%1: record number)"},
    MensajePrograma{"PAN", 141, "import list: a recipient not stored because its declarant was not (followed by its tax number)"},
    MensajePrograma{"PAN", 142, "import list: a declarant group undone, nothing of it stored (followed by the tax number)"},
    MensajePrograma{"VAL", 7, "the tax number typed is not valid"},
    MensajePrograma{"VAL", 9, "a monthly form-115 return cannot be printed"},
    MensajePrograma{"VAL", 10, "the selection is empty"},
    MensajePrograma{"VAL", 11, "more than 100 returns for one Internet file"},
    MensajePrograma{"VAL", 12, "the new tax number equals the current one"},
    MensajePrograma{"VAL", 14, "a recipient's 10-I certificate passed"},
    MensajePrograma{"VAL", 15, "a recipient's 10-I certificate failed"},
    MensajePrograma{"VAL", 16, "one form-180 return exceeds 50,000 records for an Internet file"},
    MensajePrograma{"VAL", 17, "the selected form-180 returns exceed 50,000 records for an Internet file"},
    MensajePrograma{"VAL", 18, "the returns of one Internet file differ in exercise or period"},
    MensajePrograma{"VAL", 19, "two returns of one Internet file have the same declarant"},
    MensajePrograma{"VAL", 20, "the form-115 return without direct debit exceeds 99,999,999.99"},
    MensajePrograma{"VAL", 21, "one of several form-115 returns without direct debit exceeds 99,999,999.99"},
};

} // namespace messages
