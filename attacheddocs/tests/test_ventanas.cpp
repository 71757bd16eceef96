// The letters' main windows and the text window, offscreen: which buttons
// each step enables, the new-letter flag, and texts stored as typed.

#include "EntornoAnexos.h"

#include "attacheddocs/F_ALEG_DOCU.h"
#include "attacheddocs/F_ESCRITO.h"
#include "attacheddocs/F_SOL_SUSPENSION.h"
#include "attacheddocs/clsRecurso.h"
#include "attacheddocs/clsRectificacion.h"
#include "attacheddocs/clsRequerimiento.h"

#include "common/FormControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace anexos::pruebas {
namespace {

namespace fc = common::formcontrols;

// Opens the letter windows offscreen, presses their buttons by index and compares the enabled
// buttons, the new-letter flag and the stored rows. Header, persons and suspension windows are
// replaced by functions that return this flag, and the saved-letters list by ListaFalsa. The text
// window is the real one, answered from a timer. The flag and the static members of ListaFalsa are
// shared by the tests, so each must be set before the click that reads it.
bool s_acepta = false;  // what the fake section windows answer

// The saved-letters list, answering a fixed choice.
struct ListaFalsa : PRINCIPAL::iListaEscritos {
    // Static because the factory builds the list inside the click, where the test cannot reach the
    // object. 0 means that nothing was chosen; the value stays until a test sets another.
    static inline int32_t eleccion = 0;
    static inline QString nif, titulo;
    static inline bool requerimiento = false;
    void Inicializar(bool, bool req, bool, const QString& n, const QString& t, const QString&) override
    {
        requerimiento = req;
        nif = n;
        titulo = t;
    }
    // Returns at once, so the click goes straight on to read lngSecuencia and no modal loop waits
    // for a user.
    void MostrarModal() override {}
    int32_t lngSecuencia() const override { return eleccion; }
};

class AnexosVentanas : public EntornoAnexos {
protected:
    // seccionesEscrito() gives access to one shared set of functions, so a copy is kept before a
    // test replaces some of them. TearDown puts it back and removes the list factory, then ends
    // the base environment, so later tests do not get the fakes.
    void SetUp() override
    {
        EntornoAnexos::SetUp();
        m_secciones = seccionesEscrito();
        PRINCIPAL::EstablecerFabricaListaEscritos([]() -> std::unique_ptr<PRINCIPAL::iListaEscritos> {
            return std::make_unique<ListaFalsa>();
        });
    }
    void TearDown() override
    {
        seccionesEscrito() = m_secciones;
        PRINCIPAL::EstablecerFabricaListaEscritos(nullptr);
        EntornoAnexos::TearDown();
    }
    // Which buttons are enabled, as a text of 0 and 1 by index.
    static QString habilitados(const F_ESCRITO& v)
    {
        // intAbrir() is the last button's index and is included, so the text has 7 characters for
        // F_REQUER and F_RECTIF and 8 for F_RECURSO.
        QString s;
        for (int i = 0; i <= v.intAbrir(); ++i) s += v.cmd(i)->isEnabled() ? u'1' : u'0';
        return s;
    }
    // Answers the next modal text window: types the text and accepts (or
    // cancels).
    static void responderTexto(const QString& texto, bool aceptar)
    {
        // Call this before the click that opens the window. The click does not return while the
        // window is modal, and the timer fires inside that window's event loop, when it is already
        // the active one.
        QTimer::singleShot(0, [texto, aceptar] {
            auto* d = qobject_cast<F_ALEG_DOCU*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            auto* memo = qobject_cast<QPlainTextEdit*>(fc::find(d, QStringLiteral("txtMemo"), 0));
            memo->setPlainText(texto);
            // Button 0 accepts and button 1 cancels.
            qobject_cast<QPushButton*>(fc::find(d, QStringLiteral("cmd"), aceptar ? 0 : 1))->click();
        });
    }
    SeccionesEscrito m_secciones;
};

TEST_F(AnexosVentanas, BotonesYAltaDeCadaPaso)
{
    struct Caso {
        const char* escrito;
        QList<std::pair<int, bool>> pasos;  // button pressed, its section accepted
        const char* botones;
        bool alta;
    };
    // F_REQUER and F_RECTIF: 0 header 1 persons 2 3 texts 4 print 5 exit 6 open.
    // F_RECURSO: 0 persons 1 identification 2 3 texts 4 suspension 5 print 6 exit 7 open.
    const QList<Caso> casos{
        {"REQ", {}, "1000011", true},
        {"REQ", {{0, false}}, "1000011", true},
        {"REQ", {{0, true}}, "1100011", false},
        {"REC", {{0, true}, {1, true}}, "1111111", false},
        {"REP", {}, "10000011", true},
        {"REP", {{0, true}}, "11000011", false},
        {"REP", {{0, true}, {1, true}}, "11111111", false},
        {"REP", {{0, true}, {1, true}, {4, true}}, "11111111", false},
        {"REP", {{4, true}}, "10000011", true},  // a disabled button does nothing
    };
    seccionesEscrito().cabecera = [](clsEscrito&, const QString&, const QString&, bool&) { return s_acepta; };
    seccionesEscrito().personas = [](const ParametrosPersonas&, bool&) { return s_acepta; };
    seccionesEscrito().suspension = [](clsEscrito&, const QString&, bool&) { return s_acepta; };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.escrito) + " " + c.botones);
        std::unique_ptr<clsEscrito> e;
        // Declared after the letter, so it is destroyed first and the window never outlives the
        // letter it was initialised with. The F_ functions return a plain pointer that this one
        // owns.
        std::unique_ptr<F_ESCRITO> v;
        if (QLatin1String(c.escrito) == QLatin1String("REQ")) {
            e = std::make_unique<clsRequerimiento>();
            v.reset(F_REQUER());
        } else if (QLatin1String(c.escrito) == QLatin1String("REC")) {
            e = std::make_unique<clsRectificacion>();
            v.reset(F_RECTIF());
        } else {
            e = std::make_unique<clsRecurso>();
            v.reset(F_RECURSO());
        }
        ASSERT_TRUE(arrancar(*e));
        v->Inicializar(*e, e->colContribuyente(), e->colRepresentante(), "C", "180");
        v->show();
        for (const auto& [boton, acepta] : c.pasos) {
            s_acepta = acepta;
            // cmd_Click is called directly and does not pass through the button, so the test
            // itself has to respect a disabled one. With {4, true} on a new appeal, "10000011" has
            // 0 at index 4 and the step is skipped.
            if (v->cmd(boton)->isEnabled()) v->cmd_Click(boton);
        }
        EXPECT_EQ(habilitados(*v), QLatin1String(c.botones));
        // The letter stops being new at the first accepted section; a refused one, such as {0,
        // false}, changes neither the flag nor the buttons.
        EXPECT_EQ(v->booAlta(), c.alta);
        PRINCIPAL::LiberarModulo();
    }
}

TEST_F(AnexosVentanas, AbrirUnEscritoGuardadoOSalirSinElegir)
{
    clsRequerimiento e;
    ASSERT_TRUE(arrancar(e, kLectura180(), "E"));
    // Given before the list is opened, because the list must receive this NIF.
    e.AsignarNIF(false, QStringLiteral("B48000012"));
    std::unique_ptr<F_ESCRITO> v(F_REQUER());
    v->Inicializar(e, e.colContribuyente(), e.colRepresentante(), "E", "180");
    v->show();
    // The window's texts come from its screen definition, in Basque.
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Errekerimenduari erantzuna"));
    EXPECT_EQ(qobject_cast<QLabel*>(fc::find(v.get(), "lbl", 0))->text(), QStringLiteral("Errekerimenduaren datuak"));

    // Leaving the list without a choice must keep the window as it was: a new letter with just the
    // header, exit and open buttons.
    ListaFalsa::eleccion = 0;
    v->cmd_Click(v->intAbrir());
    EXPECT_EQ(habilitados(*v), QStringLiteral("1000011"));
    EXPECT_TRUE(v->booAlta());
    EXPECT_TRUE(ListaFalsa::requerimiento);
    EXPECT_EQ(ListaFalsa::nif, QStringLiteral("B48000012"));
    EXPECT_EQ(ListaFalsa::titulo, v->windowTitle());

    // Choosing letter 3 enables the seven buttons at once, and both the window and the letter must
    // take its number.
    ListaFalsa::eleccion = 3;
    v->cmd_Click(v->intAbrir());
    EXPECT_EQ(habilitados(*v), QStringLiteral("1111111"));
    EXPECT_FALSE(v->booAlta());
    EXPECT_EQ(v->lngSecuencia(), 3);
    EXPECT_EQ(e.lngSecuencia(), 3);
    EXPECT_FALSE(e.booPrimeraVez());
}

TEST_F(AnexosVentanas, LosTextosSeGuardanTalComoSeEscriben)
{
    clsRecurso e;
    ASSERT_TRUE(arrancar(e));
    std::unique_ptr<F_ESCRITO> v(F_RECURSO());
    v->Inicializar(e, e.colContribuyente(), e.colRepresentante(), "C", "180");
    v->show();
    // Single and double quotes, an accent and a line break: characters that would be altered or
    // break the statement if the text were not handled properly on its way to the database.
    const QString aleg = QStringLiteral("Según el artículo 'primero', l'acte \"recurrido\"\nno procede.");
    responderTexto(aleg, true);
    v->cmd_Click(2);
    EXPECT_FALSE(v->booAlta());  // the text stored the letter
    // One character is replaced by a quote, so the length stays 70000. The stored text is expected
    // to be cut to kMaxCaracteres, with the quote kept.
    const QString largo = QString(70000, u'x').replace(100, 1, u'\'');
    responderTexto(largo, true);
    v->cmd_Click(3);
    // Cancelling keeps what is stored.
    responderTexto(QStringLiteral("otra cosa"), false);
    v->cmd_Click(2);
    const auto guardado = filas("SELECT ALEGACIONES, DOCUMENTACION FROM DA_RECURSO");
    // The allegations and the documentation belong to one letter, so the second text updates the
    // row that the first one inserted.
    ASSERT_EQ(guardado.size(), 1);
    EXPECT_EQ(guardado[0][0], aleg);
    EXPECT_EQ(guardado[0][1], largo.left(F_ALEG_DOCU::kMaxCaracteres));
    EXPECT_TRUE(m_ui->boxes().isEmpty()) << m_ui->boxTexts().join(u'|').toStdString();
}

TEST_F(AnexosVentanas, VentanaDeTextoEnCadaIdioma)
{
    clsRequerimiento e;
    ASSERT_TRUE(arrancar(e));
    for (const auto& [idioma, alegacion, titulo, aceptar] :
         {std::tuple{"E", true, "Alegazioak", "&Ados"}, std::tuple{"C", false, "Documentación", "&Aceptar"}}) {
        F_ALEG_DOCU d;
        // The window takes its input from these public fields, which are filled before show()
        // because title, button and text are checked right after it.
        d.strIdioma = QString::fromLatin1(idioma);
        d.booAlegacion = alegacion;
        d.strTexto = QStringLiteral("previo");
        d.show();
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(titulo));
        EXPECT_EQ(qobject_cast<QPushButton*>(fc::find(&d, "cmd", 0))->text(), QString::fromUtf8(aceptar));
        auto* memo = qobject_cast<QPlainTextEdit*>(fc::find(&d, "txtMemo", 0));
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("previo"));
        // Accepting an emptied text is a valid answer: booAceptar is true and the old "previo"
        // must not come back.
        memo->setPlainText(QString());
        qobject_cast<QPushButton*>(fc::find(&d, "cmd", 0))->click();
        EXPECT_TRUE(d.booAceptar);
        EXPECT_EQ(d.strTexto, QString());
    }
}

TEST_F(AnexosVentanas, SolicitudDeSuspensionSeGuardaSeMuestraYSeCambia)
{
    clsRecurso e;
    ASSERT_TRUE(arrancar(e, kLectura180(), "E"));
    // Clears the three boxes before ticking, so the result does not depend on what the window
    // loaded. Index 2 is left out, and FIANZA is expected empty in each stored row.
    auto marcar = [](F_SOL_SUSPENSION& d, std::initializer_list<int> marcas) {
        for (int i : {0, 1, 3}) qobject_cast<QCheckBox*>(fc::find(&d, "chk", i))->setChecked(false);
        for (int i : marcas) qobject_cast<QCheckBox*>(fc::find(&d, "chk", i))->setChecked(true);
    };
    auto guardado = [&] { return filas("SELECT DEPOSITO, AVAL, FIANZA, SEGURO FROM DA_RECURSO"); };
    {
        // Cancelling after ticking stores nothing.
        F_SOL_SUSPENSION d;
        d.Inicializar(e, "E", true);
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Etetea eskatzea"));
        EXPECT_EQ(qobject_cast<QCheckBox*>(fc::find(&d, "chk", 3))->text(), QStringLiteral("Kauzio-asegurua."));
        marcar(d, {0});
        d.cmd_Click(1);
        EXPECT_FALSE(d.booAceptar);
        EXPECT_TRUE(guardado().isEmpty());
    }
    {
        // A new appeal: its row is inserted under a new number.
        F_SOL_SUSPENSION d;
        d.Inicializar(e, "E", true);
        d.show();
        marcar(d, {0, 3});
        d.cmd_Click(0);
        EXPECT_TRUE(d.booAceptar);
        // Ticks 0 and 3 become DEPOSITO and SEGURO as "S", and the unticked AVAL is stored as "N",
        // not left empty.
        EXPECT_EQ(guardado(), (QList<QStringList>{{"S", "N", "", "S"}}));
    }
    {
        // Opened again it shows the stored ticks; a change updates the row.
        F_SOL_SUSPENSION d;
        // With false the window loads the stored letter instead of starting a new one.
        d.Inicializar(e, "E", false);
        d.show();
        EXPECT_TRUE(qobject_cast<QCheckBox*>(fc::find(&d, "chk", 0))->isChecked());
        EXPECT_FALSE(qobject_cast<QCheckBox*>(fc::find(&d, "chk", 1))->isChecked());
        EXPECT_TRUE(qobject_cast<QCheckBox*>(fc::find(&d, "chk", 3))->isChecked());
        marcar(d, {1});
        d.cmd_Click(0);
        EXPECT_TRUE(d.booAceptar);
        // Still one row: the old ticks turn to "N" and AVAL to "S", with no second appeal added.
        EXPECT_EQ(guardado(), (QList<QStringList>{{"N", "S", "", "N"}}));
    }
    EXPECT_TRUE(m_ui->boxes().isEmpty()) << m_ui->boxTexts().join(u'|').toStdString();
}

} // namespace
} // namespace anexos::pruebas
