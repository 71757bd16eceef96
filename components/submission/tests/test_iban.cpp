// The IBAN calculator.

#include "submission/F_IBAN.h"

#include "platform/RecordingUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace submission;

namespace {

// An independent check of an IBAN by the system's python-stdnum.
bool stdnumValida(const QString& iban) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import sys, stdnum.iban as i; print(i.is_valid(sys.argv[1]))"), iban});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed() == QLatin1String("True");
}

void teclear(F_IBAN& v, const QStringList& partes) {
    for (int i = 0; i < 4; ++i) QTest::keyClicks(v.Txt(i), partes.at(i));
}

} // namespace

TEST(CalculoIBAN, EjemploPublicadoYOtrasCuentas) {
    struct Caso { QStringList partes; QString iban; };
    const Caso casos[] = {
        {{"2100", "0418", "45", "0200051332"}, "ES9121000418450200051332"},  // the published example
        {{"2100", "0418", "46", "0200051332"}, ""},  // wrong domestic check digits
        {{"0000", "0418", "45", "0200051332"}, ""},  // entity all zeros
        {{"2100", "0418", "45", "020005133"}, ""},   // short account
        {{"2100", "0418", "45", " 020005133"}, ""},  // a blank leaves it short
    };
    for (const Caso& c : casos)
        EXPECT_EQ(strCalcularIBAN(c.partes[0], c.partes[1], c.partes[2], c.partes[3]), c.iban)
            << c.partes.join('-').toStdString();
    EXPECT_EQ(strIBANLegible("ES9121000418450200051332"), "ES91 - 2100 - 0418 - 4502 - 0005 - 1332");

    // Accounts with agreeing check digits, their IBANs checked by python-stdnum.
    const QStringList cuentas{"0049 1500 05 1234567892", "0182 5322 52 0200007005", "0081 0216 74 0001234567",
                              "1465 0100 91 1900000001"};
    int comprobadas = 0;
    for (const QString& c : cuentas) {
        const QStringList p = c.split(' ');
        const QString iban = strCalcularIBAN(p[0], p[1], p[2], p[3]);
        if (iban.isEmpty()) continue;  // refused by the domestic check
        ++comprobadas;
        EXPECT_TRUE(stdnumValida(iban)) << iban.toStdString();
        EXPECT_EQ(iban.mid(4), p.join(QString()));
    }
    EXPECT_GT(comprobadas, 0);
    EXPECT_TRUE(stdnumValida("ES9121000418450200051332"));
}

TEST(CalculoIBAN, VentanaAlTeclearYAceptar) {
    platform::ScopedRecordingUi ui;
    F_IBAN v;
    v.strIdioma = "C";
    v.show();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Cálculo IBAN"));
    teclear(v, {"2100", "0418", "45", "020005133"});
    EXPECT_TRUE(v.lblIBAN()->text().isEmpty());
    QTest::keyClicks(v.Txt(3), "2");
    EXPECT_EQ(v.lblIBAN()->text(), "ES91 - 2100 - 0418 - 4502 - 0005 - 1332");
    QTest::keyClick(v.Txt(3), Qt::Key_Backspace);
    EXPECT_TRUE(v.lblIBAN()->text().isEmpty());

    // Accept refused while incomplete.
    v.cmd(0)->click();
    EXPECT_TRUE(v.isVisible());
    ASSERT_EQ(ui->boxTexts(), QStringList{"Cuenta incorrecta o incompleta. Revise los datos introducidos"});
    EXPECT_TRUE(v.strIBAN.isEmpty());

    // Letters and blanks are not taken, typed or pasted.
    QTest::keyClicks(v.Txt(3), "a -");
    EXPECT_EQ(v.Txt(3)->text(), "020005133");
    v.Txt(3)->insert("X2");
    EXPECT_EQ(v.Txt(3)->text(), "020005133");
    QTest::keyClicks(v.Txt(3), "2");
    v.cmd(0)->click();
    EXPECT_FALSE(v.isVisible());
    EXPECT_EQ(v.strIBAN, "ES9121000418450200051332");
    EXPECT_FALSE(v.booCancelado);
}

TEST(CalculoIBAN, CancelarYVascoPorDefecto) {
    platform::ScopedRecordingUi ui;
    F_IBAN v;  // no language: Basque
    v.show();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("IBANen kalkulua"));
    teclear(v, {"2100", "0418", "45", "0200051332"});
    v.cmd(1)->click();
    EXPECT_TRUE(v.booCancelado);
    EXPECT_TRUE(v.strIBAN.isEmpty());
    EXPECT_FALSE(v.isVisible());
}
