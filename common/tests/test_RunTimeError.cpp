#include "common/RunTimeError.h"

#include "platform/RecordingUi.h"
#include "platform/TextLanguage.h"

#include <gtest/gtest.h>

// A failing step's box says the run-time error in the run's language: a
// Basque run's boxes and records hold no Spanish sentence.
TEST(RunTimeError, DescripcionEnLaLenguaDeLaEjecucion)
{
    platform::ScopedRecordingUi ui;
    struct Caso {
        const char* idioma;
        int numero;
        const char* texto;
    } const casos[] = {
        {"C", common::rterr::FileNotFound, "No se encontró el archivo"},
        {"E", common::rterr::FileNotFound, "Ez da fitxategia aurkitu"},
        {"E", common::rterr::SubscriptOutOfRange, "Azpiindizea tartetik kanpo dago"},
        {"E", 91, "Objektu-aldagaia ez dago ezarrita"},
        {"E", 12345, "Aplikazioak edo objektuak zehaztutako errorea"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        platform::setTextLanguage(QString::fromLatin1(c.idioma));
        ui->clear();
        common::StepTrap trap{QString()};
        trap.step([&] { throw common::RunTimeError(c.numero); });
        platform::setTextLanguage(QStringLiteral("C"));
        EXPECT_EQ(ui->boxTexts(), QStringList{QString::fromUtf8(c.texto)});
    }
}
