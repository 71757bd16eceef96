// The persons window: the host's taxpayer shown and locked, postcodes,
// the person rows and the letter's persons part stored together.

#include "EntornoAnexos.h"

#include "attacheddocs/F_LISTA.h"
#include "attacheddocs/F_PERSONAS.h"
#include "attacheddocs/clsRecurso.h"
#include "attacheddocs/clsRequerimiento.h"

#include "screens/FlexGrid.h"
#include "screens/ctlTextBox.h"
#include "platform/testsupport/Esperas.h"
#include "screens/Twips.h"

#include <QApplication>
#include <QTest>

namespace anexos::pruebas {
namespace {

// Drives F_PERSONAS as a user would, filling its numbered boxes and accepting with button 0, then
// reads the tables to see what was stored. Boxes 4 to 13 belong to the taxpayer, 14 onwards to the
// representative and 0 to 3 to the bank account that an appeal shows. booAceptar tells whether the
// window accepted, and m_ui holds the messages shown when it refused. The letter is started with
// arrancar before the window opens, and opening the window again on the same letter shows what was
// saved.
class AnexosPersonas : public EntornoAnexos {
protected:
    static ParametrosPersonas parametros(clsEscrito& e, bool recurso) { return parametrosPersonas(e, recurso); }
    static void escribir(F_PERSONAS& f, int i, const QString& texto)
    {
        // Setting the text bypasses the character filter, and the handler is called by hand
        // because no real focus change happens. It does the completing, such as 5 to 00005.
        f.txt(i)->setText(texto);
        f.txt_LostFocus(i);
    }
    // Typed key by key, through the box's character filter.
    static void teclear(F_PERSONAS& f, int i, const QString& texto)
    {
        // Emptied first, so that the keys do not add to what the box already held; they go to the
        // inner edit, where the filter works.
        f.txt(i)->setText(QString());
        QTest::keyClicks(f.txt(i)->txt(), texto);
        f.txt_LostFocus(i);
    }
};

TEST_F(AnexosPersonas, CodigosPostales)
{
    struct Caso {
        const char* texto;
        bool ok;
        const char* codigo;
    };
    // Short codes are filled with zeros on the left and outer blanks are dropped, so 480 between
    // blanks becomes 00480. A code of zeros alone is accepted but gives an empty result, the same
    // as no postcode. Letters, an inner blank or a sixth digit are refused.
    for (const Caso& c : {Caso{"", true, ""}, Caso{"5", true, "00005"}, Caso{"48", true, "00048"},
                          Caso{" 480 ", true, "00480"}, Caso{"48001", true, "48001"}, Caso{"0", true, ""},
                          Caso{"00000", true, ""}, Caso{"48A", false, ""}, Caso{"480011", false, ""},
                          Caso{"4 8", false, ""}}) {
        // Starts with a text that no case expects, so an accepted code that leaves the result
        // unset is noticed, even where the expected result is empty.
        QString codigo = QStringLiteral("previo");
        EXPECT_EQ(F_PERSONAS::booCodigoPostal(QString::fromLatin1(c.texto), codigo), c.ok) << c.texto;
        if (c.ok) {
            EXPECT_EQ(codigo, QLatin1String(c.codigo)) << c.texto;
        }
    }
}

TEST_F(AnexosPersonas, ElRecurrenteDelAnfitrionSeGuardaConSuCuentaYSeVuelveAMostrar)
{
    clsRecurso e;
    ASSERT_TRUE(arrancar(e));
    e.AsignarNIF(false, QStringLiteral("B48000012"));
    e.AsignarNombre(false, QStringLiteral("ONEILL ETXEA SL"));
    // The taxpayer is handed over before the window is opened, because Inicializar and show are
    // what put it in boxes 4 and 5.
    PRINCIPAL::CrearColeccionPersona(*e.colContribuyente());
    {
        F_PERSONAS f;
        // The second argument is true while the letter is not stored yet; the later opening passes
        // false.
        f.Inicializar(parametros(e, true), true);
        f.show();
        EXPECT_EQ(f.txt(4)->Text(), QStringLiteral("B48000012")) << m_ui->boxTexts().join(u'|').toStdString();
        // A tax number supplied by the host cannot be edited. In the reply test below, where the
        // host gives none, the same box is enabled.
        EXPECT_FALSE(f.txt(4)->isEnabled());
        EXPECT_EQ(f.txt(5)->Text(), QStringLiteral("ONEILL ETXEA SL"));
        EXPECT_TRUE(f.txt(14)->Text().isEmpty());
        EXPECT_TRUE(f.txt(0)->isVisible());
        escribir(f, 6, QStringLiteral("CALLE MAYOR"));
        escribir(f, 9, QStringLiteral("5"));
        EXPECT_EQ(f.txt(9)->Text(), QStringLiteral("00005"));
        escribir(f, 10, QStringLiteral("BILBAO"));
        escribir(f, 11, QStringLiteral("ZELVORA"));
        escribir(f, 14, QStringLiteral("1234567l"));  // completed to nine
        // Eight characters become nine with a zero in front, and the letter is turned into a
        // capital.
        EXPECT_EQ(f.txt(14)->Text(), QStringLiteral("01234567L"));
        escribir(f, 15, QStringLiteral("REPRESENTANTE DARCY"));
        escribir(f, 16, QStringLiteral("PLAZA NUEVA"));
        escribir(f, 19, QStringLiteral("48001"));
        escribir(f, 20, QStringLiteral("BILBAO"));
        escribir(f, 21, QStringLiteral("ZELVORA"));
        for (auto [i, t] : {std::pair{0, "2100"}, std::pair{1, "0418"}, std::pair{2, "45"}, std::pair{3, "0200051332"}})
            escribir(f, i, QString::fromLatin1(t));
        f.cmd_Click(0);
        EXPECT_TRUE(f.booAceptar) << m_ui->boxTexts().join(u'|').toStdString();
    }
    // One accept writes both people, the taxpayer and the representative, each as a row of its
    // own.
    EXPECT_EQ(filas("SELECT NIF, NOM, CPO FROM DA_PERSONAS ORDER BY NIF"),
              (QList<QStringList>{{"01234567L", "REPRESENTANTE DARCY", "48001"},
                                  {"B48000012", "ONEILL ETXEA SL", "00005"}}));
    // ES91 was not typed: it is worked out from the twenty account digits and stored next to them.
    EXPECT_EQ(filas("SELECT REC_NIF, REC_CPO, REP_NIF, REC_NUMCTA, REC_CODIBAN_1 FROM DA_RECURSO"),
              (QList<QStringList>{{"B48000012", "00005", "01234567L", "0200051332", "ES91"}}));
    EXPECT_FALSE(e.booPrimeraVez());
    {
        // Stored now: the window shows the letter, still with the box locked.
        F_PERSONAS f;
        f.Inicializar(parametros(e, true), false);
        f.show();
        EXPECT_EQ(f.txt(6)->Text(), QStringLiteral("CALLE MAYOR"));
        EXPECT_EQ(f.txt(15)->Text(), QStringLiteral("REPRESENTANTE DARCY"));
        EXPECT_FALSE(f.txt(4)->isEnabled());
        // A postcode that is none is refused and nothing changes.
        escribir(f, 19, QStringLiteral("48A01"));
        // Earlier messages are dropped, so the count of one below belongs to this click.
        m_ui->clear();
        f.cmd_Click(0);
        EXPECT_FALSE(f.booAceptar);
        ASSERT_EQ(m_ui->boxes().size(), 1);
        EXPECT_EQ(m_ui->boxes().first().text, QStringLiteral("El código postal debe tener cinco cifras."));
        // The person stored is updated, not added again.
        escribir(f, 19, QStringLiteral("48002"));
        escribir(f, 5, QStringLiteral("NUEVO NOMBRE SL"));
        // The same window is corrected and accepted without being opened again, so a refusal must
        // leave it usable.
        f.cmd_Click(0);
        EXPECT_TRUE(f.booAceptar);
    }
    // A single row with the new name shows an update: a second row for the same tax number would
    // make the lists differ. The count below shows the same for the letter.
    EXPECT_EQ(filas("SELECT NOM FROM DA_PERSONAS WHERE NIF = 'B48000012'"), QList<QStringList>{{"NUEVO NOMBRE SL"}});
    EXPECT_EQ(filas("SELECT COUNT(*) FROM DA_RECURSO"), QList<QStringList>{{"1"}});
}

// Typing down the appeal's persons window: Tab goes through the appellant,
// then the appellant's account, then the representative, and the account's
// boxes take only digits, so an account never lands in another box.
TEST_F(AnexosPersonas, ElTabuladorRecorreLaVentanaComoSeLeeYLaCuentaSoloTomaCifras)
{
    clsRecurso e;
    ASSERT_TRUE(arrancar(e));
    F_PERSONAS f;
    f.Inicializar(parametros(e, true), true);
    f.show();
    f.activateWindow();
    // Focus follows Tab only in an active window, so the test stops here if the window does not
    // become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, testsupport::kPlazoMs));
    // Translates the inner edit that has the focus into its box number, or -1 for any other
    // widget. Some numbers may have no box, hence the null test.
    auto caja = [&](QWidget* w) {
        for (int i = 0; i < 28; ++i)
            if (f.txt(i) && f.txt(i)->txt() == w) return i;
        return -1;
    };
    f.txt(4)->Enfocar();
    QList<int> orden{caja(QApplication::focusWidget())};
    // Sixteen Tab presses plus the starting box make the seventeen entries compared below.
    for (int i = 0; i < 16; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        orden << caja(QApplication::focusWidget());
    }
    // Boxes 24 and 25 belong to the address although their numbers are high: they come before 8
    // and 9. The account, 0 to 3, sits between the last taxpayer box and 14, so tab order cannot
    // be read from the numbers.
    EXPECT_EQ(orden, (QList<int>{4, 5, 6, 7, 24, 8, 25, 9, 10, 11, 12, 13, 0, 1, 2, 3, 14}));

    // Letters and the dash are dropped one by one and the digits kept: 4-5 becomes 45. The dropped
    // characters must not use up room, or the last digits would be lost.
    for (auto [i, t] : {std::pair{0, "DONO2100"}, std::pair{1, "GIPU0418"}, std::pair{2, "4-5"},
                        std::pair{3, "ES0200051332"}})
        teclear(f, i, QString::fromLatin1(t));
    EXPECT_EQ((QStringList{f.txt(0)->Text(), f.txt(1)->Text(), f.txt(2)->Text(), f.txt(3)->Text()}),
              (QStringList{"2100", "0418", "45", "0200051332"}));
}

TEST_F(AnexosPersonas, SinDatosBancariosLaVentanaEsMasCortaYUnaValidacionFallidaNoGuarda)
{
    clsRequerimiento e;
    ASSERT_TRUE(arrancar(e));
    F_PERSONAS f;
    f.Inicializar(parametros(e, false), true);
    f.show();
    EXPECT_FALSE(f.txt(0)->isVisible());
    EXPECT_EQ(f.height(), screens::twips::px(5655) - screens::twips::px(450));
    EXPECT_TRUE(f.txt(4)->isEnabled());  // the host gave no taxpayer
    // The letter is a check on the digits: 12345678 leaves 14 when divided by 23, which stands for
    // Z, so A is wrong.
    escribir(f, 4, QStringLiteral("12345678A"));
    f.cmd_Click(0);
    EXPECT_FALSE(f.booAceptar);
    ASSERT_FALSE(m_ui->boxes().isEmpty());
    EXPECT_TRUE(m_ui->boxes().first().text.startsWith(QStringLiteral("El NIF no es correcto")));
    // Person and letter are both looked at, because a refused window must not leave one stored
    // without the other.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM DA_PERSONAS"), QList<QStringList>{{"0"}});
    EXPECT_EQ(filas("SELECT COUNT(*) FROM DA_REQUERIMIENTO"), QList<QStringList>{{"0"}});
}

// An apostrophe typed into a name or an address is kept as typed, stored
// (as a bound value) and found again: in the person and letter rows, in the
// window opened again and in the saved-letters list filtered by the tax
// number; a tax number holding one is refused by its check, not altered.
TEST_F(AnexosPersonas, UnApostrofoTecleadoSeGuardaYSeEncuentra)
{
    clsRequerimiento e;
    ASSERT_TRUE(arrancar(e));
    struct Tecleo {
        int caja;
        const char* texto;
        const char* mostrado;  // what the box holds once left
    };
    const Tecleo tecleos[] = {
        {4, "12345678z", "12345678Z"},
        {5, "o'neill etxea", "O'NEILL ETXEA"},
        {6, "l'alba kalea", "L'ALBA KALEA"},
        {9, "48001", "48001"},
        {10, "BILBAO", "BILBAO"},
        {11, "ZELVORA", "ZELVORA"},
        {14, "B48000012", "B48000012"},
        {15, "d'arrigo etxea sl", "D'ARRIGO ETXEA SL"},
        {16, "PLAZA NUEVA", "PLAZA NUEVA"},
        {19, "48002", "48002"},
        {20, "BILBAO", "BILBAO"},
        {21, "ZELVORA", "ZELVORA"},
    };
    {
        F_PERSONAS f;
        f.Inicializar(parametros(e, false), true);
        f.show();
        for (const Tecleo& t : tecleos) {
            // Typed through the filter and not set directly, since the point is that the
            // apostrophe gets past it. The capitals appear when the box is left.
            teclear(f, t.caja, QString::fromLatin1(t.texto));
            EXPECT_EQ(f.txt(t.caja)->Text(), QLatin1String(t.mostrado)) << t.caja;
        }
        f.cmd_Click(0);
        // Everything below reads this stored letter, so the test stops here if it was not
        // accepted.
        ASSERT_TRUE(f.booAceptar) << m_ui->boxTexts().join(u'|').toStdString();
    }
    struct Fila {
        const char* consulta;
        QVariantList valores;
        QList<QStringList> filas;
    };
    // The second query searches by the name itself, so the apostrophe is tested in a search
    // condition as well as in a returned value.
    const Fila filasGuardadas[] = {
        {"SELECT NOM, VIA FROM DA_PERSONAS WHERE NIF = ?", {"12345678Z"}, {{"O'NEILL ETXEA", "L'ALBA KALEA"}}},
        {"SELECT NOM FROM DA_PERSONAS WHERE NOM = ?", {"D'ARRIGO ETXEA SL"}, {{"D'ARRIGO ETXEA SL"}}},
        {"SELECT CON_NIF, CON_NOM, CON_VIA, REP_NOM FROM DA_REQUERIMIENTO", {},
         {{"12345678Z", "O'NEILL ETXEA", "L'ALBA KALEA", "D'ARRIGO ETXEA SL"}}},
    };
    for (const Fila& f : filasGuardadas)
        EXPECT_EQ(filas(QString::fromLatin1(f.consulta), f.valores), f.filas) << f.consulta;
    {
        F_PERSONAS f;
        f.Inicializar(parametros(e, false), false);
        f.show();
        EXPECT_EQ(f.txt(5)->Text(), QStringLiteral("O'NEILL ETXEA"));
        EXPECT_EQ(f.txt(15)->Text(), QStringLiteral("D'ARRIGO ETXEA SL"));
        // A tax number with an apostrophe reaches its check as typed.
        m_ui->clear();
        teclear(f, 14, QStringLiteral("B4800'0012"));
        // The filter lets the apostrophe through and the tax number check refuses it on accept. If
        // it were silently removed, B48000012 would pass as something the user did not type.
        EXPECT_TRUE(f.txt(14)->Text().contains(u'\'')) << f.txt(14)->Text().toStdString();
        f.cmd_Click(0);
        EXPECT_FALSE(f.booAceptar);
        ASSERT_FALSE(m_ui->boxes().isEmpty());
        EXPECT_TRUE(m_ui->boxes().first().text.startsWith(QStringLiteral("El NIF no es correcto")))
            << m_ui->boxTexts().join(u'|').toStdString();
    }
    // The refused change left the stored representative as it was.
    EXPECT_EQ(filas("SELECT REP_NIF FROM DA_REQUERIMIENTO"), QList<QStringList>{{"B48000012"}});

    // The list filtered by the host's tax number (bound to its query).
    m_ui->clear();
    struct Filtro {
        const char* nif;
        QStringList nombres;
    };
    // The last two filters must find nothing. Pasted between quotes, the final one would read ''
    // OR ''='', which is true for every row, and the stored letter would be listed.
    for (const Filtro& c : {Filtro{"12345678Z", {"O'NEILL ETXEA"}}, Filtro{"", {"O'NEILL ETXEA"}},
                            Filtro{"1234'5678Z", {}}, Filtro{"' OR ''='", {}}}) {
        F_LISTA l;
        l.Inicializar(false, true, false, QString::fromLatin1(c.nif), "Titulo", "C");
        l.show();
        QStringList nombres;
        for (int r = 1; r <= l.controlador().lngFilas(); ++r) nombres << l.grdLista()->TextMatrix(r, 1);
        EXPECT_EQ(nombres, c.nombres) << c.nif;
    }
    // An apostrophe in the filter gives an empty list, not an error message.
    EXPECT_TRUE(m_ui->boxes().isEmpty()) << m_ui->boxTexts().join(u'|').toStdString();
}

} // namespace
} // namespace anexos::pruebas
