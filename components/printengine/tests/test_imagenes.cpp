// Page images: where a stored page's pre-printed image is found, and a page
// drawn into a picture.

#include "DocumentoPrueba.h"

#include "platform/RecordingUi.h"
#include "printengine/B_FUN_IMAGEN.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace printengine;
using namespace printengine::B_FUN_IMAGEN;

namespace {

struct Pagina {
    ColeccionPtr doc = colPropiedadesDOC();
    ColeccionPtr pagina = colNuevaPagina();
    explicit Pagina(const QString& wmf)
    {
        strPropiedadObjeto(doc, QStringLiteral("CODIGO_APLICACION"), QStringLiteral("tst"));
        strPropiedadObjeto(doc, QStringLiteral("VERSION_APLICACION"), QStringLiteral("V0100"));
        strPropiedadPagina(pagina, QStringLiteral("PREIMPRESO_WMF"), wmf);
        AgregarCampo(pagina, 1000, 2000, QStringLiteral("ABC"), QStringLiteral("TXT"), QString(), QString(), 0, QString(),
                     QString(), QString(), QString(), QString(), 0, QString());
    }
};

bool hayTinta(const QImage& img, const QRect& zona)
{
    for (int y = zona.top(); y <= zona.bottom(); ++y)
        for (int x = zona.left(); x <= zona.right(); ++x)
            if (qGray(img.pixel(x, y)) < 128) return true;
    return false;
}

TEST(ImagenesPagina, BackgroundFromTheStoredPathTheLibraryOrTheFallback)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    QImage blanca(300, 400, QImage::Format_RGB32);
    blanca.fill(Qt::white);
    QDir().mkpath(dir.file(QStringLiteral("lib/TST/V0100")));
    ASSERT_TRUE(blanca.save(dir.file(QStringLiteral("lib/TST/V0100/P1.PNG")), "PNG"));
    ASSERT_TRUE(blanca.save(dir.file(QStringLiteral("alternativa.png")), "PNG"));

    // The stored path is gone; the library below the folder has the image.
    Pagina p(dir.file(QStringLiteral("antes/p1.png")));
    QImage pic;
    ASSERT_TRUE(booCargarImpresoEnPictureBox(pic, p.doc, QString(), p.pagina, dir.file(QStringLiteral("lib")), QString(), false));
    EXPECT_EQ(pic.size(), QSize(300, 400));
    EXPECT_TRUE(ui->boxes().isEmpty());
    // "ABC" at (1000, 2000) twips: cells of 96 twips from x/15 px, top at (y-40)/15 px.
    EXPECT_TRUE(hayTinta(pic, QRect(66, 130, 20, 12)));
    EXPECT_FALSE(hayTinta(pic, QRect(90, 130, 40, 12)));
    EXPECT_FALSE(hayTinta(pic, QRect(0, 0, 60, 120)));

    // Neither: the fallback, after one message, with the notice on the page.
    QImage otra;
    ASSERT_TRUE(booCargarImpresoEnPictureBox(otra, p.doc, QString(), p.pagina, dir.file(QStringLiteral("nada")),
                                             dir.file(QStringLiteral("alternativa.png")), false));
    EXPECT_EQ(ui->boxTexts(), QStringList{QStringLiteral("No se pudo localizar el preimpreso 'TST/V0100/P1.PNG'.")});
    EXPECT_TRUE(hayTinta(otra, QRect(0, 0, 60, 10)));

    // No page and no image.
    ui->clear();
    QImage vacia;
    EXPECT_FALSE(booCargarImpresoEnPictureBox(vacia, p.doc, QString(), nullptr, QString(), QString(), false));
    EXPECT_EQ(ui->boxTexts(), QStringList{QStringLiteral("No se encuentra la imagen a cargar: ''.")});
    EXPECT_TRUE(vacia.isNull());
}

} // namespace
