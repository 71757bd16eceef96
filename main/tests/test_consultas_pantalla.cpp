// The recipient query screen offscreen: the agent list, the check-box
// pairs, the province box, a search, stale results and clearing, in both
// languages.

#include "test_consultas_motor.h"

#include "queries/F_CONSULTA_PER.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

class ConsultasPantalla : public ConsultasMotor {
protected:
    std::unique_ptr<queries::F_CONSULTA_PER> Abrir(const QString& idioma)
    {
        auto f = std::make_unique<queries::F_CONSULTA_PER>(ctx);
        f->strIdioma = idioma;
        f->booDesarrollo = false;
        f->strBDLectura = QDir(platform::programFolder()).filePath("TRV180R15.MDB");
        f->strBDEscritura = QDir(ctx.strCarpetaTrabajo).filePath("TRV180W15.MDB");
        f->Cargar();
        f->show();
        return f;
    }
    static QStringList Filas(QTreeWidget* l, int c)
    {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(c);
        return r;
    }
    // Types into a box as the user does and leaves it.
    static void Escribir(queries::F_CONSULTA_PER& f, int i, const QString& texto)
    {
        f.txt(i)->setFocus();
        f.txt(i)->txt()->selectAll();
        QTest::keyClicks(f.txt(i)->txt(), texto);
        f.txt(i)->LostFocus();
    }
};

TEST_F(ConsultasPantalla, AbreConElPrimerRetenedorYBusca)
{
    auto f = Abrir("C");
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Consulta-Listado de Declarados"));
    ASSERT_EQ(f->Cbo()->count(), 2);
    const int primero = f->Cbo()->currentIndex();
    EXPECT_EQ(primero, 0);
    EXPECT_FALSE(f->txt(0)->isVisible());
    EXPECT_FALSE(f->cmd(1)->isEnabled());
    EXPECT_EQ(f->Lis()->palette().color(QPalette::Base), QColor(255, 255, 192));
    // Choose declarant A explicitly.
    const int a = f->Cbo()->findText("ZELVORA ALQUILERES SL");
    f->Cbo()->setCurrentIndex(a);
    f->Cbo()->activated(a);
    EXPECT_EQ(f->txt(0)->Text(), QStringLiteral("A1111111A"));

    // In kind: the partner is disabled and the hidden box holds "2".
    f->chk(1)->click();
    EXPECT_FALSE(f->chk(0)->isEnabled());
    EXPECT_EQ(f->txt(10)->Text(), QStringLiteral("2"));
    f->cmd(0)->click();
    EXPECT_EQ(Filas(f->Lis(), 0), QStringList{"22222222J"});
    EXPECT_TRUE(f->cmd(1)->isEnabled());
    EXPECT_EQ(f->Lis()->palette().color(QPalette::Base), QColor(255, 255, 255));
    f->chk(1)->click();
    EXPECT_TRUE(f->chk(0)->isEnabled());
    EXPECT_EQ(f->txt(10)->Text(), QString());

    // An amount typed "100" is 100.00; leaving the box shows it formatted.
    Escribir(*f, 4, "100");
    EXPECT_EQ(f->txt(4)->Text(), QStringLiteral("100,00"));
    EXPECT_EQ(f->txt(10)->Text(), QString()) << "an untouched box stays empty";
    EXPECT_FALSE(f->cmd(1)->isEnabled());
    EXPECT_EQ(f->Lis()->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(f->lblEstado()->text(), QString());
    f->cmd(0)->click();
    const QStringList desde100 = Filas(f->Lis(), 0);
    EXPECT_EQ(QSet<QString>(desde100.begin(), desde100.end()), (QSet<QString>{"11111111H", "44444444A"}));

    // A province code keeps two digits after leaving its box and after
    // leaving any other box (both rewrite the boxes in screen form).
    Escribir(*f, 2, "5");
    EXPECT_EQ(f->txt(2)->Text(), QStringLiteral("05"));
    EXPECT_EQ(f->txtD()->text(), QStringLiteral("AVILA"));
    Escribir(*f, 4, "100");
    EXPECT_EQ(f->txt(2)->Text(), QStringLiteral("05"));
    Escribir(*f, 2, "48");
    EXPECT_EQ(f->txt(2)->Text(), QStringLiteral("48"));
    EXPECT_EQ(f->txtD()->text(), QStringLiteral("ZELVORA"));
    f->cmd(0)->click();
    EXPECT_EQ(Filas(f->Lis(), 0), QStringList{"11111111H"});

    // Clearing keeps the agent and empties the rest.
    f->cmd(3)->click();
    EXPECT_EQ(f->txt(0)->Text(), QStringLiteral("A1111111A"));
    EXPECT_EQ(f->txt(4)->Text(), QString());
    EXPECT_EQ(f->Lis()->topLevelItemCount(), 0);
    EXPECT_FALSE(f->cmd(1)->isEnabled());
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();

    f->cmd(2)->click();
    EXPECT_FALSE(f->booActivo);
}

TEST_F(ConsultasPantalla, EnEuskera)
{
    auto f = Abrir("E");
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Aitortuen kontsulta-zerrenda"));
    const int a = f->Cbo()->findText("ZELVORA ALQUILERES SL");
    f->Cbo()->setCurrentIndex(a);
    f->Cbo()->activated(a);
    f->chk(2)->click();
    EXPECT_EQ(f->txt(11)->Text(), QStringLiteral("BAI"));
    f->cmd(0)->click();
    EXPECT_EQ(Filas(f->Lis(), 0), QStringList{"22222222J"});
    EXPECT_EQ(Filas(f->Lis(), 5), QStringList{"GAUZATAN"});
    EXPECT_TRUE(f->lblEstado()->text().startsWith("Aurkitutako erregistroak:1")) << f->lblEstado()->text().toStdString();
}
