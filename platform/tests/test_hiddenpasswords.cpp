#include "platform/HiddenPasswords.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(HiddenPasswords, OnlyThePasswordOfEachAddressIsHidden)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"ftp://usuario:clave@ftp.zelvora.test/TRV180.IAV", "ftp://usuario:****@ftp.zelvora.test/TRV180.IAV"},
        {"No se pudo conectar.\r\n\r\nHTTPS://u:clave@127.0.0.1:8080/x?y=1",
         "No se pudo conectar.\r\n\r\nHTTPS://u:****@127.0.0.1:8080/x?y=1"},
        // A password holding ":" or "@", and one left empty by the user.
        {"ftp://u:a:b@c@servidor/ruta", "ftp://u:****@servidor/ruta"},
        {"ftp://:clave@servidor", "ftp://:****@servidor"},
        // A user's name holding a quote or "=", which the transfer library
        // takes as it is; a password holding them too.
        {"ftp://o'brien:clave123@127.0.0.1/TRV180.IAV", "ftp://o'brien:****@127.0.0.1/TRV180.IAV"},
        {"No se pudo conectar.\r\n\r\nftp://\"ana\":clave@servidor", "No se pudo conectar.\r\n\r\nftp://\"ana\":****@servidor"},
        {"https://a=b:c'd\"e=f@servidor:21/x", "https://a=b:****@servidor:21/x"},
        {"FTPS://u:clave@servidor", "FTPS://u:****@servidor"},
        {"'ftp://o'brien:clave@servidor'", "'ftp://o'brien:****@servidor'"},
        {"- Valor: o'brien:clave@ftp.zelvora.test/docs", "- Valor: o'brien:****@ftp.zelvora.test/docs"},
        {"URL=usuario:cl=ave@ftp.zelvora.test", "URL=usuario:****@ftp.zelvora.test"},
        // Two addresses in one line.
        {"de ftp://a:uno@s1/x a http://b:dos@s2", "de ftp://a:****@s1/x a http://b:****@s2"},
        // Written without a scheme, as a saved document's URL variable may be.
        {"- Valor: usuario:clave@ftp.zelvora.test/docs", "- Valor: usuario:****@ftp.zelvora.test/docs"},
        {"Registro='VR:URL=usuario:clave@ftp.zelvora.test'.", "Registro='VR:URL=usuario:****@ftp.zelvora.test'."},
        // Nothing to hide.
        {"ftp://usuario@servidor/x", "ftp://usuario@servidor/x"},
        {"http://servidor:8080/a@b", "http://servidor:8080/a@b"},
        {"correo a:@b y :x@y", "correo a:@b y :x@y"},
        {"Hora            : 09:30:15", "Hora            : 09:30:15"},
        {"VR:URL=ftp.zelvora.test/docs", "VR:URL=ftp.zelvora.test/docs"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(hidePasswords(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
}

TEST(HiddenPasswords, ServerOfAnAddress)
{
    EXPECT_EQ(serverOf("ftp://usuario:clave@ftp.zelvora.test/TRV180.IAV"), QString("ftp.zelvora.test"));
    EXPECT_EQ(serverOf("http://127.0.0.1:8080/x"), QString("127.0.0.1:8080"));
    EXPECT_EQ(serverOf("u:clave@ftp.zelvora.test/docs"), QString("ftp.zelvora.test"));
    EXPECT_EQ(serverOf(""), QString());
}
