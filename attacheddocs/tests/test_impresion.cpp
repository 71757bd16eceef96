// Letter printing: the text broken into print lines, the annex sheet count,
// and the print options dialog driven offscreen with the shared settings
// file checked by a reader of its own.

#include "EntornoAnexos.h"

#include "attacheddocs/F_IMPRESORA.h"
#include "attacheddocs/clsImpresion.h"
#include "attacheddocs/clsRequerimiento.h"

#include "common/BFG_FIC.h"
#include "common/B_Utilidades_Comun.h"
#include "platform/Clock.h"
#include "printengine/B_PRINTER.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace anexos::pruebas {
namespace {

TEST(AnexosImpresionTexto, LineasYHojas)
{
    const QString cr = QStringLiteral("\r\n");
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

    const int hojas[][3] = {{0, 5, 0}, {1, 5, 1}, {10, 5, 2}, {12, 5, 3}, {6, 3, 2}, {7, 3, 3}, {-2, 5, 0}, {4, 0, 0}};
    for (const auto& h : hojas)
        EXPECT_EQ(clsImpresion::CalcularNumeroHojas(int16_t(h[0]), int16_t(h[1])), h[2]) << h[0] << "/" << h[1];
}

// The fold works on the Windows-1252 byte of each character.
TEST(AnexosImpresionTexto, PliegueDeBytesWindows1252)
{
    QString todos;
    for (int b = 0xC0; b <= 0xFF; ++b) todos += QChar(char16_t(b));
    const QStringList l = clsImpresion::TextoAColeccion(todos, 200);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.first(), QString::fromUtf8("AAAAAAACEEEEIIIIÑÑOOOOOX0UUUUYPBAAAAAAACEEEEIIIIOÑOOOOO/0UUUUYPY"));
}

class AnexosOpcionesImpresion : public EntornoAnexos {
protected:
    void SetUp() override
    {
        EntornoAnexos::SetUp();
        QFile::remove(BFG_FIC::strFicheroZKQ_INI());
        printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList{"Impresora A", "Impresora B"});
        ASSERT_TRUE(arrancar(m_escrito));
    }
    void TearDown() override
    {
        printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
        QFile::remove(BFG_FIC::strFicheroZKQ_INI());
        EntornoAnexos::TearDown();
    }
    static void guardar(const char* clave, const QString& valor)
    {
        B_Utilidades_Comun::str_EscribirINI("($WINDIR)", "ZKQ.INI", "OPCIONES IMPRESION", QString::fromLatin1(clave),
                                            valor);
    }
    static QByteArray contenido()
    {
        QFile f(BFG_FIC::strFicheroZKQ_INI());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    // The section as another program's INI reader sees it.
    static QString leidoPorPython()
    {
        QProcess p;
        p.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import configparser,sys\nc=configparser.RawConfigParser()\nc.optionxform=str\n"
                                "c.read(sys.argv[1],encoding='cp1252')\ns=c['OPCIONES IMPRESION']\n"
                                "print('|'.join(k+'='+s[k] for k in sorted(s)))"),
                 BFG_FIC::strFicheroZKQ_INI()});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    QString aceptar(F_IMPRESORA& d)
    {
        m_ui->clear();
        d.Cmd(0)->click();
        return m_ui->boxTexts().isEmpty() ? QString() : m_ui->boxTexts().last();
    }

    clsRequerimiento m_escrito;
    platform::ScopedClock m_reloj{QDateTime(QDate(2016, 5, 4), QTime(9, 30))};
};

TEST_F(AnexosOpcionesImpresion, FechaPorIdiomaYCancelarNoEscribe)
{
    guardar("Localidad", "ZELVORA");
    guardar("Interesado", "0");
    guardar("Administracion", "3");
    guardar("Impresora", "Impresora Z");
    const QByteArray antes = contenido();
    struct Caso {
        const char* idioma;
        const char* hoy;
        const char* tecleado;
        const char* fecha;
        const char* titulo;
    } casos[] = {{"C", "04/05/2016", "15032016", "15/03/2016", "Opciones de impresión"},
                 {"E", "2016/05/04", "20160315", "2016/03/15", "Inprimatzeko aukerak"}};
    for (const Caso& c : casos) {
        F_IMPRESORA d;
        d.strIdioma = QString::fromLatin1(c.idioma);
        d.booAdministracion = false;
        d.show();
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(d.txt(3)->text(), QString::fromLatin1(c.hoy));
        EXPECT_EQ(d.txt(0)->text(), QStringLiteral("ZELVORA"));
        EXPECT_EQ(d.txt(1)->text(), QStringLiteral("1")) << "a stored 0 shows as 1";
        EXPECT_TRUE(d.txt(2)->isHidden());
        EXPECT_TRUE(d.Lbl(2)->isHidden());
        EXPECT_EQ(d.cboImpresoras()->currentText(), QStringLiteral("Impresora A")) << "a missing printer";
        // Backspace empties the date; letters are dropped; separators come alone.
        d.txt(3)->setFocus();
        QTest::keyClick(d.txt(3), Qt::Key_Backspace);
        EXPECT_EQ(d.txt(3)->text(), QString());
        QTest::keyClicks(d.txt(3), QStringLiteral("x") + QString::fromLatin1(c.tecleado) + QStringLiteral("9"));
        EXPECT_EQ(d.txt(3)->text(), QString::fromLatin1(c.fecha));
        d.txt(0)->setText("OTRA");
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.booAceptarPulsado());
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_EQ(contenido(), antes);
}

TEST_F(AnexosOpcionesImpresion, AceptarCompruebaYGuardaLasClavesCompartidas)
{
    guardar("Administracion", "3");
    F_IMPRESORA d;
    d.booAdministracion = false;
    d.show();
    EXPECT_EQ(d.Lbl(1)->text(), QString::fromUtf8("Número de copias"));
    EXPECT_EQ(aceptar(d), QStringLiteral("Falta un dato obligatorio"));
    EXPECT_EQ(d.focusWidget(), d.txt(0));
    d.txt(0)->setFocus();
    QTest::keyClicks(d.txt(0), "zelvora");
    EXPECT_EQ(d.txt(0)->text(), QStringLiteral("ZELVORA"));
    d.txt(3)->setText("31/02/2016");
    EXPECT_EQ(aceptar(d), QStringLiteral("La fecha no es correcta"));
    EXPECT_EQ(d.focusWidget(), d.txt(3));
    d.txt(3)->setText("15/03/2016");
    // The hidden administration copies do not make up for no copies shown.
    d.txt(1)->setText("0");
    EXPECT_EQ(aceptar(d), QStringLiteral("Debe pedir al menos una copia"));
    EXPECT_EQ(d.focusWidget(), d.txt(1));
    EXPECT_TRUE(d.isVisible());
    d.txt(1)->setText("2");
    d.cboImpresoras()->setCurrentIndex(1);
    EXPECT_EQ(aceptar(d), QString());
    EXPECT_TRUE(d.booAceptarPulsado());
    EXPECT_EQ(d.strValorParametro("FEC"), QStringLiteral("15/03/2016"));
    EXPECT_EQ(leidoPorPython(),
              QStringLiteral("Administracion=3|Impresora=Impresora B|Interesado=2|Localidad=ZELVORA"));

    EXPECT_EQ(d.strValorParametro("XX"), QString());
    EXPECT_EQ(m_ui->boxTexts().last(), QStringLiteral("No existe la clave: XX"));
}

} // namespace
} // namespace anexos::pruebas
