// Letter printing: the text broken into print lines and the annex sheet
// count.

#include "EntornoAnexos.h"

#include "attacheddocs/clsImpresion.h"

namespace anexos::pruebas {
namespace {

TEST(AnexosImpresionTexto, LineasYHojas)
{
    const QString cr = QStringLiteral("\r\n");
    // Breaking keeps the blank after a word: with width 10, "AAAA BBBB " fills the line exactly
    // and "CCCC" moves to the next. A word that exactly fills the line closes it, so an empty line
    // follows.
    struct Caso {
        const char* nombre;
        QString texto;
        int ancho;
        QStringList lineas;
    } casos[] = {
        {"two words then the third", "AAAA BBBB CCCC", 10, {"AAAA BBBB ", "CCCC"}},
        {"a word longer than the width", "ABCDEFGHIJKL", 5, {"ABCDE", "FGHIJ", "KL"}},
        {"a word as wide as the line", "ABCD", 4, {"ABCD", ""}},
        {"two such words", "ABCD EFGH", 4, {"ABCD", " ", "EFGH", ""}},
        {"an empty line between two", "uno" + cr + cr + "dos", 20, {"UNO", "", "DOS"}},
        {"bare line feeds break the same", QStringLiteral("uno\n\ndos"), 20, {"UNO", "", "DOS"}},
        {"a final break gives an empty line", "uno" + cr, 20, {"UNO", ""}},
        {"accents, ñ and symbols folded", QString::fromUtf8("Añó «é» *#<x>\"ç"), 30,
         {QString::fromUtf8("AÑO  E    (X) C")}},
        {"a width below 1 gives nothing", "ABC", 0, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(clsImpresion::TextoAColeccion(c.texto, c.ancho), c.lineas) << c.nombre;

    // Each row is text lines, lines per sheet and expected sheets, rounded up: 12 lines at 5 a
    // sheet need 3. Zero or negative lines, or zero lines per sheet, give 0.
    const int hojas[][3] = {{0, 5, 0}, {1, 5, 1}, {10, 5, 2}, {12, 5, 3}, {6, 3, 2}, {7, 3, 3}, {-2, 5, 0}, {4, 0, 0}};
    for (const auto& h : hojas)
        EXPECT_EQ(clsImpresion::CalcularNumeroHojas(int16_t(h[0]), int16_t(h[1])), h[2]) << h[0] << "/" << h[1];
}

// The fold works on the Windows-1252 byte of each character.
TEST(AnexosImpresionTexto, PliegueDeBytesWindows1252)
{
    // From 0xC0 to 0xFF the Unicode code equals the Windows-1252 byte. These 64 characters fit
    // within the width of 200, so one line must hold all the results in order.
    QString todos;
    for (int b = 0xC0; b <= 0xFF; ++b) todos += QChar(char16_t(b));
    const QStringList l = clsImpresion::TextoAColeccion(todos, 200);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.first(), QString::fromUtf8("AAAAAAACEEEEIIIIÑÑOOOOOX0UUUUYPBAAAAAAACEEEEIIIIOÑOOOOO/0UUUUYPY"));
}

} // namespace
} // namespace anexos::pruebas
