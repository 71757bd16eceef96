#pragma once
// Every message the form-115 print module writes to its error file or shows
// (findings, progress lines, texts of its forms), by type and code. The module
// takes its codes from here; the definitions tests check each against
// MI_MENSAJES of the form-115 definition database.

#include <array>
#include <string_view>

namespace mensajes115 {

struct MensajeModulo {
    std::string_view tipo;   // "GRV", "AVI" or "MEN"
    std::string_view codigo; // three digits
    std::string_view uso;    // where the module uses it
};

inline constexpr std::array kMensajesModulo115 = {
    MensajeModulo{"AVI", "026", "rules: place or date of signature missing"},
    MensajeModulo{"AVI", "028", "rules: date of signature not valid"},
    MensajeModulo{"AVI", "029", "rules: deferral or debt marked"},
    MensajeModulo{"AVI", "163", "box checks: wrong value length (warning)"},
    MensajeModulo{"AVI", "178", "printed copies: preview skipped with nobody at the screen"},
    MensajeModulo{"GRV", "005", "Internet file and rules: form number other than 115"},
    MensajeModulo{"GRV", "006", "rules: period not a quarter or month"},
    MensajeModulo{"GRV", "010", "rules: declarant NIF not valid"},
    MensajeModulo{"GRV", "012", "rules: foreign natural person with fewer than two words"},
    MensajeModulo{"GRV", "013", "rules: natural person with fewer than three words"},
    MensajeModulo{"GRV", "014", "rules: monthly period without an Internet file"},
    MensajeModulo{"GRV", "025", "rules: direct-debit IBAN not valid"},
    MensajeModulo{"GRV", "050", "record checks: format fault of a record"},
    MensajeModulo{"GRV", "051", "record checks: the return does not begin with R01"},
    MensajeModulo{"GRV", "095", "rules: mandatory value missing"},
    MensajeModulo{"GRV", "105", "Internet file refused: too many returns"},
    MensajeModulo{"GRV", "106", "Internet file refused: too large"},
    MensajeModulo{"GRV", "107", "Internet file not generated"},
    MensajeModulo{"GRV", "108", "Internet file: another fiscal year"},
    MensajeModulo{"GRV", "109", "Internet file: another period"},
    MensajeModulo{"GRV", "110", "Internet file: NIF repeated"},
    MensajeModulo{"GRV", "120", "PDF417 data: record not built or symbol not made"},
    MensajeModulo{"GRV", "127", "payment slip: barcodes not made"},
    MensajeModulo{"GRV", "128", "payment slip: amount larger than its barcodes hold"},
    MensajeModulo{"GRV", "131", "rules: negative base"},
    MensajeModulo{"GRV", "132", "rules: withholdings negative or not below the base"},
    MensajeModulo{"GRV", "136", "rules: negative number of recipients"},
    MensajeModulo{"GRV", "138", "rules: payments on account negative or not below the value in kind"},
    MensajeModulo{"GRV", "139", "rules: total is not box 3 plus box 6"},
    MensajeModulo{"GRV", "140", "rules: boxes 1 to 3 mixed"},
    MensajeModulo{"GRV", "141", "rules: boxes 4 to 6 mixed"},
    MensajeModulo{"GRV", "142", "rules: boxes 1 to 6 all zero"},
    MensajeModulo{"GRV", "147", "record checks: not exactly one R05"},
    MensajeModulo{"GRV", "148", "record and box checks: lead text of a failed condition or box"},
    MensajeModulo{"GRV", "157", "box checks: amount above its ceiling"},
    MensajeModulo{"GRV", "158", "box checks: unknown box"},
    MensajeModulo{"GRV", "159", "box checks: number above its ceiling"},
    MensajeModulo{"GRV", "160", "rules: total above the ceiling without direct debit"},
    MensajeModulo{"GRV", "161", "box checks: box type not that of its property"},
    MensajeModulo{"GRV", "162", "box checks: wrong value length (serious)"},
    MensajeModulo{"GRV", "177", "box records: account record and IBAN record together"},
    MensajeModulo{"GRV", "213", "Internet file name without the extension 115"},
    MensajeModulo{"GRV", "992", "the PDF document of the copies was not written"},
    MensajeModulo{"MEN", "094", "first record of the error file"},
    MensajeModulo{"MEN", "098", "closing finding of a return processed"},
    MensajeModulo{"MEN", "099", "closing finding of a return that failed or was cancelled"},
    MensajeModulo{"MEN", "102", "last record of a run that did not fail"},
    MensajeModulo{"MEN", "103", "last record of a failed run; the serious record of a failed start"},
    MensajeModulo{"MEN", "111", "closing finding of a cancelled return"},
    MensajeModulo{"MEN", "112", "progress window: cancellation question"},
    MensajeModulo{"MEN", "113", "progress: Internet outputs"},
    MensajeModulo{"MEN", "114", "progress: end of the run"},
    MensajeModulo{"MEN", "115", "progress: record format check"},
    MensajeModulo{"MEN", "116", "progress: record conditions"},
    MensajeModulo{"MEN", "117", "progress: box records"},
    MensajeModulo{"MEN", "118", "progress: rules"},
    MensajeModulo{"MEN", "119", "progress: PDF417 data"},
    MensajeModulo{"MEN", "126", "progress: payment-slip barcodes"},
    MensajeModulo{"MEN", "143", "progress: Internet accumulation"},
    MensajeModulo{"MEN", "144", "progress: printed copies"},
    MensajeModulo{"MEN", "145", "copy mark of the administration's copy"},
    MensajeModulo{"MEN", "146", "copy mark of the interested party's copy"},
    MensajeModulo{"MEN", "150", "text of the first quarter"},
    MensajeModulo{"MEN", "151", "text of the second quarter"},
    MensajeModulo{"MEN", "152", "text of the third quarter"},
    MensajeModulo{"MEN", "153", "text of the fourth quarter"},
    MensajeModulo{"MEN", "155", "progress: number of the return in process"},
    MensajeModulo{"MEN", "156", "payment form: payment letter"},
    MensajeModulo{"MEN", "201", "text of January"},
    MensajeModulo{"MEN", "202", "text of February"},
    MensajeModulo{"MEN", "203", "text of March"},
    MensajeModulo{"MEN", "204", "text of April"},
    MensajeModulo{"MEN", "205", "text of May"},
    MensajeModulo{"MEN", "206", "text of June"},
    MensajeModulo{"MEN", "207", "text of July"},
    MensajeModulo{"MEN", "208", "text of August"},
    MensajeModulo{"MEN", "209", "text of September"},
    MensajeModulo{"MEN", "210", "text of October"},
    MensajeModulo{"MEN", "211", "text of November"},
    MensajeModulo{"MEN", "212", "text of December"},
    MensajeModulo{"MEN", "214", "text: deferral requested"},
    MensajeModulo{"MEN", "215", "text: debt recognised"},
    MensajeModulo{"MEN", "216", "text: complementary return"},
    MensajeModulo{"MEN", "534", "data file missing (failed start)"},
};

} // namespace mensajes115
