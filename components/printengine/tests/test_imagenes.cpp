// Page images: where a stored page's pre-printed image is found, and a page
// drawn into a picture.

#include "DocumentoPrueba.h"

#include "platform/RecordingUi.h"
#include "printengine/B_FUN_IMAGEN.h"

#include <QDir>
#include <QtEndian>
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

// A legacy metafile is not drawn here: with a notice given, the page is a
// blank sheet of the size its header names, with the values and the notice.
TEST(ImagenesPagina, AnUnreadableImageIsABlankPageOfTheSizeItsHeaderNames)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    auto le16 = [](int v) { QByteArray b(2, 0); qToLittleEndian<qint16>(qint16(v), b.data()); return b; };
    auto le32 = [](int v) { QByteArray b(4, 0); qToLittleEndian<qint32>(qint32(v), b.data()); return b; };
    auto colocable = [&](int derecha, int abajo, int porPulgada) {
        return QByteArray::fromHex("d7cdc69a0000") + le16(0) + le16(0) + le16(derecha) + le16(abajo) +
               le16(porPulgada) + QByteArray(6, 0) + QByteArray(40, '\x01');
    };
    const QByteArray emf = le32(1) + le32(108) + QByteArray(16, 0) + le32(0) + le32(0) + le32(21000) + le32(14850) +
                           QByteArray(" EMF") + QByteArray(64, 0);
    const struct Caso {
        const char* nombre;
        QByteArray bytes;
        QSize tamano;
    } casos[] = {
        {"placeable, 6 x 3 inches", colocable(8640, 4320, 1440), QSize(576, 288)},
        {"enhanced, A5 landscape frame", emf, QSize(794, 561)},
        {"placeable without units", colocable(8640, 4320, 0), QSize(794, 1123)},
        {"placeable of 27 metres", colocable(32767, 32767, 1), QSize(794, 1123)},
        {"neither", QByteArray("\x01\x00\x09\x00 old metafile"), QSize(794, 1123)},
    };
    QDir().mkpath(dir.file(QStringLiteral("lib/TST/V0100")));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        ui->clear();
        ASSERT_TRUE(testsupport::writeBytes(dir.file(QStringLiteral("lib/TST/V0100/P1.WMF")), c.bytes));
        Pagina p(QStringLiteral("P1.WMF"));
        QImage pic;
        ASSERT_TRUE(booCargarImpresoEnPictureBox(pic, p.doc, QString(), p.pagina, dir.file(QStringLiteral("lib")),
                                                 QString(), true, {}, QStringLiteral("SIN IMAGEN")));
        EXPECT_EQ(pic.size(), c.tamano);
        EXPECT_TRUE(hayTinta(pic, QRect(66, 130, 20, 12)));   // the value
        EXPECT_TRUE(hayTinta(pic, QRect(0, 14, 80, 12)));     // the notice
        EXPECT_FALSE(hayTinta(pic, QRect(200, 60, 300, 60)));
        EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    }
    // Without a notice such an image fails the page, as before.
    ui->clear();
    Pagina p(QStringLiteral("P1.WMF"));
    QImage pic;
    EXPECT_FALSE(booCargarImpresoEnPictureBox(pic, p.doc, QString(), p.pagina, dir.file(QStringLiteral("lib")),
                                              QString(), true));
    EXPECT_EQ(ui->boxes().size(), 1);
}

} // namespace
