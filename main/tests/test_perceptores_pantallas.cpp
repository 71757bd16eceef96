// The recipient screens driven offscreen: the entry screen's field checks
// and save, the list's commands (new, change, delete) with the list
// blocked while an entry screen is open, and the donor selection.

#include "test_perceptores_entorno.h"

#include "OtroPrograma.h"

#include "recipients/F_ELEGIR_DONANTES.h"
#include "recipients/F_NIF.h"
#include "recipients/F_PERCEPTOR.h"
#include "recipients/F_PERCEPTOR_LISTA.h"
#include "returns115/F_M10I.h"
#include "records/clsPerceptor.h"
#include "shell/Mensajes.h"

#include "lists/clsOrdenLista.h"
#include "lists/ctrlLista.h"
#include "platform/testsupport/DatosGenerados.h"
#include "platform/testsupport/Esperas.h"
#include "screens/F_LISTA.h"
#include "screens/FlexGrid.h"
#include "screens/ctlTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

using common::Coleccion;
using common::ColeccionPtr;
using recipients::F_PERCEPTOR;

namespace {

const QString kDecl = QStringLiteral("72345678Y");

class Pantallas : public EntornoPerceptores {
protected:
    void SetUp() override
    {
        EntornoPerceptores::SetUp();
        declarante = nuevo("DECLARANTE");
        poner(*declarante, "DECLARANTE", "NIF", kDecl);
        poner(*declarante, "DECLARANTE", "NOMBRE", QStringLiteral("ARANA BENGOA IKER"));
        ASSERT_TRUE(bd().exec("INSERT INTO PERSONAS (NIF, NOMBRE, DESCPROV) VALUES (?, 'ARANA BENGOA IKER', 'ZELVORA'), "
                              "('30567891V', 'GOITIA LARRAÑAGA MIREN', 'ZELVORA')",
                              {kDecl}));
        // Lines go in only under a stored declarant.
        ASSERT_TRUE(bd().exec("INSERT INTO DECLARANTE (NIF) VALUES (?)", {kDecl}));
    }
    QString mensaje(const char* g, int n) { return shell::TRV180_MAIN::strObtenerMensaje(ctx, g, n, "C"); }
    std::unique_ptr<F_PERCEPTOR> editorNuevo()
    {
        auto f = std::make_unique<F_PERCEPTOR>(ctx);
        auto linea = common::newColeccion();
        records::clsPerceptor(ctx).booNUEVO(*linea);
        f->booAlta = true;
        f->colDatos.add(QVariant::fromValue(declarante), "DECLARANTE");
        f->colDatos.add(QVariant::fromValue(linea), "PERCEPTOR");
        f->show();
        return f;
    }
    // Types into a box and leaves it, as the user does.
    static void teclear(F_PERCEPTOR& f, int i, const QString& texto)
    {
        f.txt(i)->strValorGotFocus = f.txt(i)->Text();
        f.txt(i)->setText(texto);
        f.txt_LostFocus(i);
    }
    // A valid new line on the screen.
    static void rellenar(F_PERCEPTOR& f, const QString& nif, const QString& nombre)
    {
        teclear(f, 0, nif);
        teclear(f, 1, nombre);
        teclear(f, 3, "zelv");
        teclear(f, 6, "1000,00");
        teclear(f, 9, "2010");
        f.ChkMod(0)->setChecked(true);
        f.ChkMod_Click(0);
        teclear(f, 5, "2");
        teclear(f, 24, "ZELVORA");
        teclear(f, 27, "BILBAO");
        teclear(f, 12, "CALLE");
        teclear(f, 13, "MAYOR");
        teclear(f, 15, "12");
        teclear(f, 25, "48001");
        teclear(f, 11, "1234567E");
    }

    void otroPrograma(const QString& sql, const QList<QByteArray>& parametros)
    {
        otro_programa::Ejecutar(bd().path(), sql, parametros);
    }
    QStringList filasPython(const QString& sql, const QString& prefijo)
    {
        return otro_programa::Filas(bd().path(), sql, prefijo);
    }
    // The list of the declarant's recipients, shown.
    std::unique_ptr<recipients::F_PERCEPTOR_LISTA> listaMostrada()
    {
        auto lista = std::make_unique<recipients::F_PERCEPTOR_LISTA>(ctx);
        lista->colDatos.add(QVariant::fromValue(declarante), "DECLARANTE");
        lista->colDatos.add(QVariant::fromValue(nuevo("PERCEPTOR")), "PERCEPTOR");
        lista->show();
        return lista;
    }

    ColeccionPtr declarante;
};

} // namespace

TEST_F(Pantallas, AltaConComprobacionesDeCampoYGrabacion)
{
    auto f = editorNuevo();
    EXPECT_TRUE(f->booActivo);
    EXPECT_EQ(f->lblDat(0)->text(), kDecl + "     ARANA BENGOA IKER");
    EXPECT_FALSE(f->txt(10)->property("Enabled").toBool());
    EXPECT_TRUE(f->txt(0)->property("Enabled").toBool());

    // NIF padding, and the declarant's own NIF refused.
    for (const auto& [tecleado, visto] : {std::pair{"1234567z", "01234567Z"}, std::pair{"x123456l", "X0123456L"}}) {
        teclear(*f, 0, tecleado);
        EXPECT_EQ(f->txt(0)->Text(), visto);
    }
    ui->clear();
    teclear(*f, 0, kDecl);
    ASSERT_EQ(ui->boxes().size(), 1) << boxes().toStdString();
    EXPECT_EQ(ui->boxes().at(0).text, mensaje("CLS", 3));
    EXPECT_EQ(f->txt(0)->Text(), "");

    // A stored person: Yes takes the name and the province.
    ui->clear();
    ui->queueAnswer(platform::MsgResult::Yes);
    teclear(*f, 0, "30567891V");
    ASSERT_EQ(ui->boxes().size(), 1) << boxes().toStdString();
    EXPECT_EQ(f->txt(1)->Text(), QString::fromUtf8("GOITIA LARRAÑAGA MIREN"));
    EXPECT_EQ(f->txt(3)->Text(), "ZELVORA");

    // Province completion and the Basque name; rate and amount of a past year.
    teclear(*f, 24, "  selvara ");
    EXPECT_EQ(f->txt(24)->Text(), "ZELVORA");
    // A province's code gives its name, which is what the box holds.
    for (int caja : {3, 24}) {
        teclear(*f, caja, "20");
        EXPECT_EQ(f->txt(caja)->Text(), "GIPUZKOA");
        teclear(*f, caja, "048");
        EXPECT_EQ(f->txt(caja)->Text(), "ZELVORA");
    }
    // The street type takes its code, or a name's beginning that gives it;
    // anything else is explained at once, naming what the box takes.
    ui->clear();
    teclear(*f, 12, "avda");
    EXPECT_EQ(f->txt(12)->Text(), "AVDA");
    teclear(*f, 12, "aven");
    EXPECT_EQ(f->txt(12)->Text(), "AVDA");
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    teclear(*f, 12, "cl");
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_TRUE(ui->boxes().at(0).text.startsWith(QString::fromUtf8("Tipo de vía: \"CL\" no está en la lista")))
        << boxes().toStdString();
    EXPECT_TRUE(ui->boxes().at(0).text.contains("CALLE")) << boxes().toStdString();
    teclear(*f, 6, "1000,00");
    teclear(*f, 9, "2010");
    EXPECT_EQ(f->txt(7)->Text().remove(' '), "19,00");
    EXPECT_EQ(f->txt(8)->Text().remove(' ').remove('.'), "190,00");
    teclear(*f, 27, "NO EXISTE");
    EXPECT_EQ(f->txt(26)->Text(), "00000");

    // The payment-kind pair.
    f->ChkMod(1)->setChecked(true);
    f->ChkMod_Click(1);
    f->ChkMod(0)->setChecked(true);
    f->ChkMod_Click(0);
    EXPECT_TRUE(f->ChkMod(0)->isChecked());
    EXPECT_FALSE(f->ChkMod(1)->isChecked());

    rellenar(*f, "30567891V", "goitia  larrañaga, miren");
    ui->clear();
    f->cmd_Click(0);
    EXPECT_TRUE(f->booAceptar) << boxes().toStdString();
    EXPECT_FALSE(f->booActivo);
    ASSERT_TRUE(f->colDatosGrabados);
    const Coleccion& grabada = *f->colDatosGrabados->item("PERCEPTOR").value<ColeccionPtr>();
    EXPECT_EQ(grabada.item("NUM_PERCEPCION").toInt(), 2);
    EXPECT_EQ(bd().scalar("SELECT RETINGR FROM PERCEPTOR WHERE NUM_PERCEPCION = 2").toDouble(), 190.0);
    EXPECT_EQ(bd().scalar("SELECT MODALIDAD FROM PERCEPTOR WHERE NUM_PERCEPCION = 2").toInt(), 1);
    EXPECT_EQ(bd().scalar("SELECT MARCA FROM PERCEPTOR WHERE NUM_PERCEPCION = 2").toString().trimmed(), "");
    EXPECT_EQ(bd().scalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = '30567891V'").toString(),
              QString::fromUtf8("GOITIA LARRAÑAGA MIREN"));
}

TEST_F(Pantallas, DescripcionDeLaSituacionEntera)
{
    // The read-only description shows the whole text of the situation's
    // list, not its first 60 characters.
    auto f = editorNuevo();
    const std::pair<const char*, const char*> casos[] = {
        {"1", "CON REFERENCIA CATASTRAL, EN ESPAÑA SALVO ARABA/ALAVA, GIPUZKOA, ZELVORA Y NAVARRA"},
        {"2", "CON REFERENCIA CATASTRAL, EN ARABA/ALAVA, GIPUZKOA, ZELVORA O NAVARRA"},
    };
    for (const auto& [codigo, descripcion] : casos) {
        teclear(*f, 5, QString::fromLatin1(codigo));
        EXPECT_EQ(f->txt(10)->Text(), QString::fromUtf8(descripcion)) << codigo;
    }
}

// An amount with more decimals (or digits) than its box holds is
// reported, stays as typed through the screen's recalculations, and the
// line cannot be saved until it is corrected.
TEST_F(Pantallas, ImporteQueNoCabeSeQuedaComoSeTecleoYNoSeGuarda)
{
    auto f = editorNuevo();
    rellenar(*f, "30567891V", "GOITIA LARRANAGA MIREN");
    // Typed key by key, then left, as the user does.
    auto salir = [&] {
        QFocusEvent fuera(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(f->txt(6)->txt(), &fuera);
    };
    const QString mensajeDecimales = QString::fromUtf8(
        "El valor '10000,555' tiene más dígitos de los permitidos: como máximo %1 enteros y 2 decimales. "
        "Escriba los decimales tras una coma.")
                                         .arg(f->txt(6)->lngNumeroMaximoDigitos - 2);
    ui->clear();
    f->txt(6)->Enfocar();
    f->txt(6)->txt()->clear();
    QTest::keyClicks(f->txt(6)->txt(), "10000,555");
    salir();
    ASSERT_EQ(ui->boxes().size(), 1) << boxes().toStdString();
    EXPECT_EQ(ui->boxes().at(0).text, mensajeDecimales);
    EXPECT_EQ(f->txt(6)->Text(), "10000,555");
    // Another box's recalculation leaves it alone.
    f->txt(9)->Enfocar();
    teclear(*f, 9, "2010");
    EXPECT_EQ(f->txt(6)->Text(), "10000,555");

    ui->clear();
    f->cmd_Click(0);
    EXPECT_FALSE(f->booAceptar);
    EXPECT_TRUE(f->booActivo);
    ASSERT_EQ(ui->boxes().size(), 1) << boxes().toStdString();
    EXPECT_EQ(ui->boxes().at(0).text, mensajeDecimales);
    EXPECT_EQ(f->focusWidget(), f->txt(6)->txt());
    EXPECT_EQ(bd().scalar("SELECT COUNT(*) FROM PERCEPTOR").toInt(), 0);
    EXPECT_EQ(f->txt(6)->Text(), "10000,555");

    // Straight from the box to the button: one report, not two.
    ui->clear();
    f->txt(6)->txt()->clear();
    QTest::keyClicks(f->txt(6)->txt(), "10000,5551");
    salir();
    f->cmd_Click(0);
    EXPECT_EQ(ui->boxes().size(), 1) << boxes().toStdString();
    EXPECT_EQ(bd().scalar("SELECT COUNT(*) FROM PERCEPTOR").toInt(), 0);

    ui->clear();
    teclear(*f, 6, "10000,55");
    teclear(*f, 9, "2010");
    f->cmd_Click(0);
    EXPECT_TRUE(f->booAceptar) << boxes().toStdString();
    EXPECT_EQ(bd().scalar("SELECT BASERET FROM PERCEPTOR").toString(), "10000.55");
}

// A base the box cannot hold reaches no record, and is no 0: a new line's
// amount withheld is not worked out from it when the year or the rate box
// is left (as a refused Aceptar does, taking the focus back to the base);
// the typed amount stays, and is stored once the base is mended.
TEST_F(Pantallas, RetencionTecleadaSeQuedaConUnaBaseQueNoCabe)
{
    auto f = editorNuevo();
    rellenar(*f, "30567891V", "GOITIA LARRANAGA MIREN");
    teclear(*f, 9, "2015");
    teclear(*f, 7, "20");
    f->txt(6)->setText(QStringLiteral("1234,567"));
    teclear(*f, 8, "500");
    EXPECT_EQ(f->txt(8)->Text(), "500,00");
    for (int caja : {9, 7}) {
        f->txt_LostFocus(caja);
        EXPECT_EQ(f->txt(8)->Text(), "500,00") << "txt " << caja << " left";
        EXPECT_EQ(f->txt(6)->Text(), "1234,567");
        EXPECT_EQ(f->txt(7)->Text(), "20,00");
    }
    ui->clear();
    f->cmd_Click(0);
    EXPECT_FALSE(f->booAceptar);
    EXPECT_EQ(f->txt(8)->Text(), "500,00");

    teclear(*f, 6, "1234,56");
    ui->clear();
    f->cmd_Click(0);
    EXPECT_TRUE(f->booAceptar) << boxes().toStdString();
    EXPECT_EQ(bd().scalar("SELECT BASERET || '|' || RETINGR FROM PERCEPTOR").toString(), "1234.56|500");
}

TEST_F(Pantallas, SinNifGuardaConNifInternoYLoConserva)
{
    auto f = editorNuevo();
    rellenar(*f, "", "PERCEPTOR SIN NIF");
    // A minor without NIF of its own, with its legal representative's.
    teclear(*f, 28, "16432789W");
    // 10-I: stored, the screen stays open in stored-line mode and the
    // certificate of 2015 is asked for (never stored yet).
    int32_t ejercicio10I = 0;
    bool alta10I = false;
    recipients::EstablecerAbridorCertificado10I([&](F_PERCEPTOR&, int32_t ejercicio, bool alta) {
        ejercicio10I = ejercicio;
        alta10I = alta;
    });
    f->cmd_Click(2);
    recipients::EstablecerAbridorCertificado10I({});
    EXPECT_EQ(ejercicio10I, 2015);
    EXPECT_TRUE(alta10I);
    ASSERT_TRUE(f->booAceptar) << boxes().toStdString();
    EXPECT_TRUE(f->booActivo);
    EXPECT_EQ(bd().scalar("SELECT NIFPERC FROM PERCEPTOR").toString(), "~~0000002");
    // A later Accept updates the same line.
    teclear(*f, 1, "PERCEPTOR SIN NIF CAMBIADO");
    f->cmd_Click(0);
    EXPECT_EQ(bd().scalar("SELECT COUNT(*) FROM PERCEPTOR").toInt(), 1);
    EXPECT_EQ(bd().scalar("SELECT NOMBRE FROM PERSONAS WHERE NIF = '~~0000002'").toString(),
              "PERCEPTOR SIN NIF CAMBIADO");
}

TEST_F(Pantallas, ListaAltaCambioBorradoYBloqueoMientrasSeEdita)
{
    ASSERT_TRUE(bd().exec("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, MODALIDAD, MARCA) "
                          "VALUES (?, 2, '30567891V', '0', 2, '*')",
                          {kDecl}));
    recipients::F_PERCEPTOR_LISTA lista(ctx);
    lista.colDatos.add(QVariant::fromValue(declarante), "DECLARANTE");
    lista.colDatos.add(QVariant::fromValue(nuevo("PERCEPTOR")), "PERCEPTOR");
    lista.show();
    auto& datos = lista.grdPerceptores()->datos();
    ASSERT_EQ(datos.lngNumRegistros(), 1) << boxes().toStdString();
    // The row's mark shows as "@", its MARCA blank, its modality described.
    ASSERT_EQ(datos.colMarcas().size(), 1);
    EXPECT_EQ(datos.colMarcas().at(0), "@");
    EXPECT_EQ(datos.colFilasPagina().at(0).item("MARCA").toString(), "");
    EXPECT_EQ(datos.colFilasPagina().at(0).item("C060_MODALIDAD").toString(), lista.strModalidad(2));
    EXPECT_FALSE(lista.strModalidad(2).isEmpty());
    EXPECT_EQ(lista.strModalidad(9), "");

    // New: while the entry screen is open every command of the list waits.
    bool bloqueada = false;
    lista.alAbrirEditor = [&](F_PERCEPTOR& f) {
        lista.cmd_Click(2);
        lista.cmd_Click(1);
        bloqueada = lista.editorAbierto() == &f && !lista.cmd(2)->isEnabled() && ui->boxes().isEmpty();
        rellenar(f, "16432789W", "ZUBIZARRETA ETXEBERRIA ANE");
        f.cmd_Click(0);
    };
    lista.cmd_Click(0);
    EXPECT_TRUE(bloqueada);
    EXPECT_EQ(lista.editorAbierto(), nullptr);
    EXPECT_TRUE(lista.cmd(2)->isEnabled());
    ASSERT_EQ(datos.lngNumRegistros(), 2) << boxes().toStdString();
    ASSERT_TRUE(datos.colElementoSeleccionado);
    EXPECT_EQ(datos.colElementoSeleccionado->item("C020_NIF_PERCEPTOR").toString(), "16432789W");

    // Change: the line opens with its NIF box disabled and is updated.
    lista.alAbrirEditor = [&](F_PERCEPTOR& f) {
        EXPECT_FALSE(f.txt(0)->property("Enabled").toBool());
        EXPECT_EQ(f.txt(0)->Text(), "16432789W");
        teclear(f, 6, "2000,00");
        f.cmd_Click(0);
    };
    lista.cmd_Click(1);
    EXPECT_EQ(bd().scalar("SELECT BASERET FROM PERCEPTOR WHERE NIFPERC = '16432789W'").toDouble(), 2000.0);
    EXPECT_EQ(bd().scalar("SELECT COUNT(*) FROM PERCEPTOR").toInt(), 2);

    // Delete: No keeps it, Yes removes the selected line (its person stays).
    ui->queueAnswer(platform::MsgResult::No);
    lista.cmd_Click(2);
    EXPECT_EQ(bd().scalar("SELECT COUNT(*) FROM PERCEPTOR").toInt(), 2);
    ui->queueAnswer(platform::MsgResult::Yes);
    lista.cmd_Click(2);
    EXPECT_EQ(bd().scalar("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFPERC = '16432789W'").toInt(), 0);
    EXPECT_EQ(bd().scalar("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '16432789W'").toInt(), 1);
    EXPECT_EQ(datos.lngNumRegistros(), 1);
}

// A line opened with "Modificar" and accepted: the list shows again the
// page on which the file as it is now puts the line, the line selected,
// the count the file's, whether the line kept its place, moved (its base
// changed), moved with its person's other lines (the person's name
// changed), came from the page before onto the page shown (the rows
// before that page one fewer), or another copy added and deleted lines
// between the save and the list's reload; in an ascending and a
// descending order.
TEST_F(Pantallas, LineaModificadaSeMuestraDondeLaPoneElFichero)
{
    // 90 lines of 60 persons (one in two has a second line), bases spread
    // and some equal, every line one the screen accepts as it is.
    const QString kLinea = QStringLiteral(
        "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, MODALIDAD, BASERET, PORCRET, "
        "RETINGR, EJERDEV, SITUACION, REFERENCIA_CAT, CODPROV_ARREN, DESC_PROV_ARREN, TIPO_VIA, VIA, MUNICIPIO, "
        "MUNICIPIO_COD, CP) VALUES (?, ?, ?, '0', 1, ?, 19, ?, 2010, 2, 'U1234567E', 48, 'ZELVORA', 'CALLE', "
        "'NAGUSIA', 'BILBAO', '48020', '48001')");
    ASSERT_TRUE(bd().beginTransaction());
    int num = 1;
    for (int p = 0; p < 60; ++p) {
        const QString nif = testsupport::nifGenerado(p);
        ASSERT_TRUE(bd().exec("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES (?, ?, 48, 'ZELVORA')",
                              {nif, QStringLiteral("ZUBIRI %1 ANE").arg((p * 37) % 60, 2, 10, QLatin1Char('0'))}));
        for (int l = 0; l < (p % 2 ? 2 : 1); ++l, ++num)
            ASSERT_TRUE(bd().exec(kLinea, {kDecl, 100 + num, nif, double((num * 7919) % 40 + 1) * 100.0,
                                           double((num * 7919) % 40 + 1) * 19.0}));
    }
    ASSERT_TRUE(bd().commit());
    recipients::F_PERCEPTOR_LISTA lista(ctx);
    lista.colDatos.add(QVariant::fromValue(declarante), "DECLARANTE");
    lista.colDatos.add(QVariant::fromValue(nuevo("PERCEPTOR")), "PERCEPTOR");
    lista.show();
    lists::ctrlLista& control = *lista.grdPerceptores();
    lists::clsDatosLista& datos = control.datos();
    ASSERT_EQ(datos.lngNumRegistros(), 90) << boxes().toStdString();
    const int32_t r = datos.lngFilasPorPagina();
    ASSERT_GT(datos.lngNumPaginas(), 3);
    platform::sql::Database otra;
    ASSERT_TRUE(otra.open(bd().path(), platform::sql::OpenMode::Shared));
    int nuevas = 0;
    // The lines in the list's order as the file holds them now: their numbers.
    const auto orden = [&] {
        std::vector<int> v;
        auto st = bd().prepare("SELECT C110_NUM_PERCEPCION FROM LST03 WHERE C030_NIF_DECLARANTE = ? ORDER BY "
                               + datos.strOrdenSQL());
        st.bind(1, kDecl);
        while (st.next()) v.push_back(st.value(0).toInt());
        return v;
    };
    // The sort column's box and the value the line is given there.
    int caja = 0;
    QString destino;
    struct Caso {
        const char* nombre;
        std::function<void(F_PERCEPTOR&)> cambio;
        // What another copy does once the line is stored.
        bool otraCopia = false;
        // The line is the last of its page, the page after it is shown and
        // the line gets the sort value of the middle of that page: it
        // comes onto the page shown from before it.
        bool entra = false;
    };
    const Caso casos[] = {
        {"unchanged", [](F_PERCEPTOR&) {}},
        {"base", [](F_PERCEPTOR& f) { teclear(f, 6, "9000,00"); }},
        {"name of a person of two lines", [](F_PERCEPTOR& f) { teclear(f, 1, "AARON ZUBIRI ANE"); }},
        {"onto the page shown from the page before", [&](F_PERCEPTOR& f) { teclear(f, caja, destino); }, false, true},
        {"another copy between the save and the reload", [](F_PERCEPTOR&) {}, true},
        {"unchanged after the other copy", [](F_PERCEPTOR&) {}},
    };
    for (const char* o : {"C070_BASERET", "C050_NOMBRE"}) {
        for (const bool desc : {false, true}) {
            auto e = std::make_shared<lists::Orden>();
            e->push_back({QString::fromLatin1(o), desc ? QStringLiteral("DESC") : QStringLiteral("ASC")});
            control.AplicarOrdenElegido(e);
            for (const Caso& c : casos) {
                SCOPED_TRACE(std::string(o) + (desc ? " DESC, " : " ASC, ") + c.nombre);
                // A line three quarters down, of a person of two lines (or
                // the last of its page), selected on its page.
                std::vector<int> antes = orden();
                int32_t n = int32_t(antes.size()) * 3 / 4;
                if (c.entra) n = n / r * r;
                while (!c.entra
                       && bd().scalar("SELECT COUNT(*) FROM PERCEPTOR WHERE NIFPERC = (SELECT NIFPERC FROM PERCEPTOR "
                                      "WHERE NUM_PERCEPCION = ?)",
                                      {antes[size_t(n - 1)]})
                              .toInt()
                           < 2)
                    ++n;
                datos.SeleccionarFilaLista(n);
                datos.ClicFila(n);
                if (c.entra) {
                    const QVariant v =
                        bd().scalar(QStringLiteral("SELECT ") + o + " FROM LST03 WHERE C110_NUM_PERCEPCION = ?",
                                    {antes[size_t(n + r / 2 - 1)]});
                    caja = QLatin1String(o) == QLatin1String("C070_BASERET") ? 6 : 1;
                    destino = caja == 6 ? QString::number(v.toInt()) + QStringLiteral(",00") : v.toString();
                    datos.Siguiente();
                    ASSERT_EQ(datos.lngPaginaActual(), n / r + 1);
                }
                const int numero = antes[size_t(n - 1)];
                ASSERT_EQ(datos.colElementoSeleccionado->item("C110_NUM_PERCEPCION").toInt(), numero);
                lista.alAbrirEditor = [&](F_PERCEPTOR& f) {
                    c.cambio(f);
                    f.cmd_Click(0);
                    if (f.booActivo) {
                        ADD_FAILURE() << "the screen did not store the line: " << boxes().toStdString();
                        f.close();
                    }
                    if (!c.otraCopia) return;
                    // 12 lines added (some sorting before the line, some
                    // after), 7 deleted, the edited one kept.
                    ASSERT_TRUE(otra.beginTransaction());
                    for (int i = 0; i < 12; ++i, ++nuevas) {
                        const QString nif = testsupport::nifGenerado(1000 + nuevas);
                        ASSERT_TRUE(otra.exec("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES (?, ?, "
                                              "48, 'ZELVORA')",
                                              {nif, QStringLiteral("ZUBIRI %1 OTRA").arg(i * 5, 2, 10, QLatin1Char('0'))}));
                        ASSERT_TRUE(otra.exec(kLinea, {kDecl, 5000 + nuevas, nif, double(i * 350 + 100), double(i * 19)}));
                    }
                    ASSERT_TRUE(otra.exec("DELETE FROM PERCEPTOR WHERE NUM_PERCEPCION IN (SELECT NUM_PERCEPCION FROM "
                                          "PERCEPTOR WHERE NIFDECL_PERC = ? AND NUM_PERCEPCION <> ? ORDER BY "
                                          "NUM_PERCEPCION % 11, NUM_PERCEPCION LIMIT 7)",
                                          {kDecl, numero}));
                    ASSERT_TRUE(otra.commit());
                };
                lista.cmd_Click(1);
                lista.alAbrirEditor = nullptr;
                ASSERT_EQ(boxes(), "");
                const std::vector<int> ahora = orden();
                const auto donde = std::find(ahora.begin(), ahora.end(), numero);
                ASSERT_NE(donde, ahora.end());
                const int32_t esperada = int32_t(donde - ahora.begin()) + 1;
                EXPECT_EQ(datos.lngNumRegistros(), int32_t(ahora.size()));
                EXPECT_EQ(datos.lngFilaActual(), esperada);
                ASSERT_TRUE(datos.colElementoSeleccionado);
                EXPECT_EQ(datos.colElementoSeleccionado->item("C110_NUM_PERCEPCION").toInt(), numero);
                const int32_t pagina = (esperada - 1) / r;
                std::vector<int> vista, debida(ahora.begin() + pagina * r,
                                               ahora.begin() + std::min<int32_t>((pagina + 1) * r, int32_t(ahora.size())));
                int32_t k = pagina * r;
                for (const auto& fila : datos.colFilasPagina()) {
                    vista.push_back(fila.item("C110_NUM_PERCEPCION").toInt());
                    EXPECT_EQ(fila.item("K_CLAVE").toInt(), ++k);
                }
                EXPECT_EQ(vista, debida);
                EXPECT_EQ(datos.lngPaginaActual(), pagina + 1);
                EXPECT_EQ(datos.lngNumPaginas(), (int32_t(ahora.size()) + r - 1) / r);
            }
        }
    }
}

TEST_F(Pantallas, SeleccionDeDonantes)
{
    recipients::F_ELEGIR_DONANTES vacio(ctx);
    vacio.strNifDeclarante = kDecl;
    vacio.show();
    EXPECT_EQ(vacio.lvDonantes()->topLevelItemCount(), 0);
    vacio.cmd_Click(0);
    EXPECT_FALSE(vacio.booAceptado);
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes().at(0).text, mensaje("PAN", 39));
    vacio.cmd_Click(2);
    EXPECT_EQ(vacio.cmd(2)->text(), mensaje("PAN", 75));

    ASSERT_TRUE(bd().exec("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('16432789W', 'ZUBIZARRETA ANE')"));
    ASSERT_TRUE(bd().exec("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO) "
                          "VALUES (?, 2, '30567891V', '0'), (?, 3, '16432789W', '0')",
                          {kDecl, kDecl}));
    recipients::F_ELEGIR_DONANTES f(ctx);
    f.strNifDeclarante = kDecl;
    f.strNombreDeclarante = "ARANA BENGOA IKER";
    f.show();
    ASSERT_EQ(f.lvDonantes()->topLevelItemCount(), 2);
    EXPECT_TRUE(f.Lbl()->text().endsWith(kDecl + " - ARANA BENGOA IKER"));
    f.cmd_Click(2);
    EXPECT_EQ(f.cmd(2)->text(), mensaje("PAN", 76));
    f.cmd_Click(2);
    EXPECT_EQ(f.cmd(2)->text(), mensaje("PAN", 75));
    f.lvDonantes()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    f.cmd_Click(0);
    ASSERT_TRUE(f.booAceptado);
    ASSERT_EQ(f.colNifsSeleccionados.count(), 1);
    const ColeccionPtr fila = f.colNifsSeleccionados.item(1).value<ColeccionPtr>();
    // The ticked row's query values: NIF, code and name, the name shown.
    EXPECT_EQ(fila->item(3).toString().trimmed(), f.lvDonantes()->topLevelItem(1)->text(1));
    EXPECT_EQ(fila->item(2).toString().trimmed(), "0");
}

// The donors sorted by name as the wrapper sorts them: no second order of
// the list's own under it, whose arrow sat on the tax number and which put
// a row whose box the user ticked back in tax-number order; a header click
// sorts by the column clicked, the mark on its header.
TEST_F(Pantallas, DonantesPorElOrdenDeLaListaAlMarcarYAlPulsarCabeceras)
{
    // Names and tax numbers in opposite orders.
    ASSERT_TRUE(bd().exec("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('00000001R', 'ZUBIZARRETA ANE'), "
                          "('00000002W', 'MENDIA ZELVORA SL'), ('00000003A', 'GOIKOETXEA SOLA EVA'), "
                          "('00000004G', 'ARANA ETXEBERRIA JON')"));
    ASSERT_TRUE(bd().exec("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO) "
                          "VALUES (?, 1, '00000001R', '0'), (?, 2, '00000002W', '0'), (?, 3, '00000003A', '0'), "
                          "(?, 4, '00000004G', '0')",
                          {kDecl, kDecl, kDecl, kDecl}));
    recipients::F_ELEGIR_DONANTES f(ctx);
    f.strNifDeclarante = kDecl;
    f.show();
    QTreeWidget* lv = f.lvDonantes();
    ASSERT_EQ(lv->topLevelItemCount(), 4);
    auto columna = [&](int c) {
        QStringList r;
        for (int i = 0; i < lv->topLevelItemCount(); ++i) r << lv->topLevelItem(i)->text(c).trimmed();
        return r;
    };
    const QStringList porNombre = {"ARANA ETXEBERRIA JON", "GOIKOETXEA SOLA EVA", "MENDIA ZELVORA SL", "ZUBIZARRETA ANE"};
    EXPECT_EQ(columna(1), porNombre);
    EXPECT_TRUE(lv->headerItem()->text(1).endsWith(" +"));
    EXPECT_FALSE(lv->header()->isSortIndicatorShown());
    lv->topLevelItem(0)->setCheckState(0, Qt::Checked);
    testsupport::vaciarEventos();
    EXPECT_EQ(columna(1), porNombre);
    EXPECT_EQ(lv->topLevelItem(0)->checkState(0), Qt::Checked);

    auto pulsar = [&](int seccion) {
        QHeaderView* h = lv->header();
        const QPoint p(h->sectionViewportPosition(seccion) + h->sectionSize(seccion) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
    };
    pulsar(0);
    EXPECT_EQ(columna(0), (QStringList{"00000001R", "00000002W", "00000003A", "00000004G"}));
    EXPECT_TRUE(lv->headerItem()->text(0).endsWith(" +"));
    pulsar(0);
    EXPECT_EQ(columna(0), (QStringList{"00000004G", "00000003A", "00000002W", "00000001R"}));
    EXPECT_TRUE(lv->headerItem()->text(0).endsWith(" -"));
    pulsar(1);
    EXPECT_EQ(columna(1), (QStringList{"ZUBIZARRETA ANE", "MENDIA ZELVORA SL", "GOIKOETXEA SOLA EVA", "ARANA ETXEBERRIA JON"}));
    EXPECT_FALSE(lv->header()->isSortIndicatorShown());
}

TEST_F(Pantallas, CambioDeNifDesdeLaLista)
{
    ASSERT_TRUE(bd().exec("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, NIF_REP, MARCA) "
                          "VALUES (?, 2, '30567891V', '0', '16432789W', '*')",
                          {kDecl}));
    recipients::F_PERCEPTOR_LISTA lista(ctx);
    lista.colDatos.add(QVariant::fromValue(declarante), "DECLARANTE");
    lista.colDatos.add(QVariant::fromValue(nuevo("PERCEPTOR")), "PERCEPTOR");
    lista.show();
    auto& datos = lista.grdPerceptores()->datos();
    ASSERT_EQ(datos.lngNumRegistros(), 1);

    // Types into the modal dialog once it is up, then presses a button.
    auto responder = [&](const QString& nif, int boton) {
        // Waits for the dialog: other waits may run the timer first.
        auto* reloj = new QTimer(&lista);
        reloj->setInterval(20);
        QObject::connect(reloj, &QTimer::timeout, [=] {
            recipients::F_NIF* f = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<recipients::F_NIF*>(w); d && d->isVisible()) f = d;
            if (!f) return;
            reloj->stop();
            reloj->deleteLater();
            f->txt()->setText(nif);
            f->txt_LostFocus();
            f->cmd_Click(boton);
            if (f->isVisible()) f->cmd_Click(1);
        });
        reloj->start();
    };
    // The representative's NIF is refused with its own message.
    responder("16432789W", 0);
    lista.cmd_Click(3);
    ASSERT_FALSE(ui->boxes().isEmpty());
    EXPECT_EQ(ui->boxes().first().text, mensaje("PAN", 83));
    EXPECT_EQ(bd().scalar("SELECT NIFPERC FROM PERCEPTOR").toString(), "30567891V");

    ui->clear();
    responder("45123987B", 0);
    lista.cmd_Click(3);
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    EXPECT_EQ(bd().scalar("SELECT NIFPERC FROM PERCEPTOR").toString(), "45123987B");
    EXPECT_FALSE(bd().scalar("SELECT MARCA FROM PERCEPTOR").isValid());
    ASSERT_TRUE(datos.colElementoSeleccionado);
    EXPECT_EQ(datos.colElementoSeleccionado->item("C020_NIF_PERCEPTOR").toString(), "45123987B");
    EXPECT_EQ(datos.colMarcas().value(0), "");
}

TEST_F(Pantallas, ListasDeSeleccion)
{
    auto f = editorNuevo();
    // Picks row `fila` (1 = first item) of the list window once it is up,
    // or cancels with fila 0; `filas` gets the number of items shown.
    int filas = -1;
    auto elegir = [&](int fila) {
        auto* reloj = new QTimer(f.get());
        reloj->setInterval(20);
        QObject::connect(reloj, &QTimer::timeout, [=, &filas] {
            screens::F_LISTA* l = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<screens::F_LISTA*>(w); d && d->isVisible()) l = d;
            if (!l) return;
            reloj->stop();
            reloj->deleteLater();
            // An empty grid still has one blank row.
            filas = 0;
            for (int r = l->grdLista()->FixedRows(); r < l->grdLista()->Rows(); ++r)
                if (!l->grdLista()->TextMatrix(r, 1).isEmpty()) ++filas;
            if (fila > 0 && fila <= filas) {
                l->grdLista()->setRow(l->grdLista()->FixedRows() + fila - 1);
                l->grdLista()->setRowSel(l->grdLista()->FixedRows() + fila - 1);
                l->cmd(0)->click();
            } else {
                l->cmd(1)->click();
            }
        });
        reloj->start();
    };

    // Without a province of the property the municipality list is empty.
    elegir(0);
    f->cmdL_Click(4);
    EXPECT_EQ(filas, 0);
    // With one, it holds that province's municipalities only.
    teclear(*f, 24, "ZELVORA");
    const auto muni = ctx.colListas->item("MUNICIPIOS_ESP").value<ColeccionPtr>();
    const auto deZelvora = muni->item("K_48").value<ColeccionPtr>();
    elegir(1);
    f->cmdL_Click(4);
    EXPECT_EQ(filas, deZelvora->count());
    EXPECT_FALSE(f->txt(27)->Text().isEmpty());

    // A situation puts its code and its description.
    elegir(2);
    f->cmdL_Click(1);
    EXPECT_EQ(f->txt(5)->Text(), "2");
    EXPECT_FALSE(f->txt(10)->Text().isEmpty());
    // Cancelling changes nothing.
    elegir(0);
    f->cmdL_Click(1);
    EXPECT_EQ(f->txt(5)->Text(), "2");
}

// A recipient's name another program stored as Latin-1 text (the sqlite3
// shell importing a Latin-1 file leaves such names), alone and last in the
// name's order: the list loads and selects it, and Borrar deletes that
// line alone, its question naming it as the list shows it.
TEST_F(Pantallas, UnNombreQueNoEsUtf8BorraSuLinea)
{
    const QByteArray latin1("ZUBIA \xD1" "ANDU SL");
    const QString mostrado = QString::fromUtf8(latin1);
    ASSERT_TRUE(bd().exec("INSERT INTO PERSONAS (NIF, NOMBRE, DESCPROV) VALUES ('16432789W', CAST(? AS TEXT), 'ZELVORA')",
                          {latin1}));
    ASSERT_TRUE(bd().exec("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO) "
                          "VALUES (?, 1, '16432789W', '0')",
                          {kDecl}));
    for (int lineas : {1, 3}) {
        SCOPED_TRACE(lineas);
        if (lineas == 3) {
            ASSERT_TRUE(bd().exec("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO) "
                                  "VALUES (?, 2, '30567891V', '0'), (?, 3, '30567891V', '0'), (?, 4, '16432789W', '0')",
                                  {kDecl, kDecl, kDecl}));
        }
        recipients::F_PERCEPTOR_LISTA lista(ctx);
        lista.colDatos.add(QVariant::fromValue(declarante), "DECLARANTE");
        lista.colDatos.add(QVariant::fromValue(nuevo("PERCEPTOR")), "PERCEPTOR");
        lista.show();
        auto& datos = lista.grdPerceptores()->datos();
        ASSERT_EQ(datos.lngNumRegistros(), lineas) << boxes().toStdString();
        ASSERT_TRUE(datos.colElementoSeleccionado);
        if (lineas == 1) {
            EXPECT_EQ(datos.colElementoSeleccionado->item("C050_NOMBRE").toString(), mostrado);
        }
        // The user clicks the line of that name, the last in the name's
        // order.
        QTableView* v = lista.grdPerceptores()->lsvLista();
        QModelIndex celda;
        for (int f = 0; f < v->model()->rowCount(); ++f)
            for (int c = 0; c < v->model()->columnCount(); ++c)
                if (v->model()->index(f, c).data().toString().trimmed() == mostrado) celda = v->model()->index(f, c);
        ASSERT_TRUE(celda.isValid());
        EXPECT_EQ(celda.row(), lineas - 1);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(celda).center());
        const int numero = lineas == 1 ? 1 : 4;
        EXPECT_EQ(datos.colElementoSeleccionado->item("C110_NUM_PERCEPCION").toInt(), numero);
        ui->clear();
        ui->queueAnswer(platform::MsgResult::Yes);
        lista.cmd_Click(2);
        ASSERT_FALSE(ui->boxes().isEmpty());
        EXPECT_EQ(ui->boxes().first().text, mensaje("PAN", 20) + "\r\n\r\n16432789W - " + mostrado);
        EXPECT_EQ(bd().scalar("SELECT group_concat(NUM_PERCEPCION) FROM (SELECT NUM_PERCEPCION FROM PERCEPTOR "
                              "ORDER BY 1)").toString(),
                  lineas == 1 ? QString() : QStringLiteral("2,3"));
        lista.close();
    }
}

// A recipient whose name, street and town another program stored as
// Latin-1 bytes (not UTF-8), opened with Modificar: whatever the user does
// on the screen (accept it unchanged, change only the base or the street,
// type the name anew, or print its 10-I and cancel both windows), every
// column the user did not type into keeps the bytes it was read as, in the
// line and in the person, and what was typed is stored as typed.
TEST_F(Pantallas, TextosDeOtroProgramaSeGuardanComoSeLeyeronSalvoLoTecleado)
{
    const QByteArray kNombre("MU\xD1OZ ARANA JON"), kVia("IBA\xD1" "EZ DE BILBAO"), kLocalidad("A\xD1ORGA");
    ASSERT_TRUE(bd().exec("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES ('16432789W', 'X', 48, 'ZELVORA')"));
    ASSERT_TRUE(bd().exec(
        "INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, MODALIDAD, BASERET, PORCRET, "
        "RETINGR, EJERDEV, SITUACION, REFERENCIA_CAT, CODPROV_ARREN, DESC_PROV_ARREN, TIPO_VIA, VIA, MUNICIPIO, "
        "MUNICIPIO_COD, CP, LOCALIDAD) VALUES (?, 1, '16432789W', '0', 1, 1000, 19, 190, 2010, 2, 'U1234567E', 48, "
        "'ZELVORA', 'CALLE', 'X', 'BILBAO', '48020', '48001', 'X')",
        {kDecl}));
    const auto filas = [this] {
        return filasPython("SELECT * FROM PERCEPTOR WHERE NUM_PERCEPCION = 1", "PERCEPTOR.")
               + filasPython("SELECT * FROM PERSONAS WHERE NIF = '16432789W'", "PERSONAS.");
    };
    struct Camino {
        const char* nombre;
        std::function<void(F_PERCEPTOR&)> hacer;
        QStringList cambios;  // the columns stored as typed, as python reads them
    };
    const Camino caminos[] = {
        {"sin cambios", [](F_PERCEPTOR& f) { f.cmd_Click(0); }, {}},
        {"solo la base",
         [](F_PERCEPTOR& f) {
             teclear(f, 6, "2000,00");
             f.cmd_Click(0);
         },
         {"PERCEPTOR.BASERET=2000"}},
        {"solo la calle",
         [](F_PERCEPTOR& f) {
             teclear(f, 13, "NAGUSIA");
             f.cmd_Click(0);
         },
         {"PERCEPTOR.VIA=b'NAGUSIA'"}},
        {"el nombre tecleado",
         [](F_PERCEPTOR& f) {
             teclear(f, 1, QString::fromUtf8("MUÑOZ ARANA JON"));
             f.cmd_Click(0);
         },
         {"PERCEPTOR.NOMBRE_PERC=b'MU\\xc3\\x91OZ ARANA JON'", "PERSONAS.NOMBRE=b'MU\\xc3\\x91OZ ARANA JON'"}},
        {"10-I y cancelar",
         [this](F_PERCEPTOR& f) {
             recipients::EstablecerAbridorCertificado10I([this](F_PERCEPTOR& p, int32_t ejercicio, bool alta) {
                 alAparecer<returns115::F_M10I>(&p, [](returns115::F_M10I& m) { m.cmd_Click(1); });
                 returns115::AbrirCertificado10I(ctx, p, ejercicio, alta);
             });
             f.cmd_Click(2);
             recipients::EstablecerAbridorCertificado10I({});
             EXPECT_TRUE(f.booActivo);
             f.cmd_Click(1);
         },
         {}},
    };
    for (const Camino& c : caminos) {
        SCOPED_TRACE(c.nombre);
        otroPrograma("UPDATE PERSONAS SET NOMBRE = CAST(? AS TEXT) WHERE NIF = '16432789W'", {kNombre});
        otroPrograma("UPDATE PERCEPTOR SET NOMBRE_PERC = CAST(? AS TEXT), VIA = CAST(? AS TEXT), "
                     "LOCALIDAD = CAST(? AS TEXT), BASERET = 1000 WHERE NUM_PERCEPCION = 1",
                     {kNombre, kVia, kLocalidad});
        const QStringList antes = filas();
        ASSERT_TRUE(antes.contains("PERSONAS.NOMBRE=b'MU\\xd1OZ ARANA JON'")) << antes.join(' ').toStdString();
        ASSERT_TRUE(antes.contains("PERCEPTOR.LOCALIDAD=b'A\\xd1ORGA'")) << antes.join(' ').toStdString();
        auto lista = listaMostrada();
        ui->clear();
        bool abierta = false;
        lista->alAbrirEditor = [&](F_PERCEPTOR& f) {
            abierta = true;
            EXPECT_EQ(f.txt(1)->Text(), QString::fromUtf8(kNombre));
            c.hacer(f);
        };
        lista->cmd_Click(1);
        EXPECT_TRUE(abierta);
        EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
        QStringList esperado = antes;
        for (const QString& cambio : c.cambios) {
            const QString columna = cambio.section('=', 0, 0) + '=';
            for (QString& v : esperado)
                if (v.startsWith(columna)) v = cambio;
        }
        EXPECT_EQ(filas(), esperado);
        lista->close();
    }
}

// Modificar Nif on a recipient whose NIF (and name) another program stored
// as Latin-1 bytes: the new NIF is stored on that line, the person's row
// copied under it with its name's bytes as they were; a line another copy
// deleted meanwhile is no change: the dialog says so and stays open, and
// nothing is told as done.
TEST_F(Pantallas, ModificarNifDeUnNifQueNoEsUtf8)
{
    const QByteArray kNif("1643278\xD1W"), kNombre("MU\xD1OZ ARANA JON");
    otroPrograma("INSERT INTO PERSONAS (NIF, NOMBRE, DESCPROV) VALUES (CAST(? AS TEXT), CAST(? AS TEXT), 'ZELVORA')",
                 {kNif, kNombre});
    otroPrograma("INSERT INTO PERCEPTOR (NIFDECL_PERC, NUM_PERCEPCION, NIFPERC, COD_REPRESENTADO, NOMBRE_PERC) "
                 "VALUES (CAST(? AS TEXT), 1, CAST(? AS TEXT), '0', CAST(? AS TEXT))",
                 {kDecl.toLatin1(), kNif, kNombre});
    auto lista = listaMostrada();
    auto& datos = lista->grdPerceptores()->datos();
    ASSERT_EQ(datos.lngNumRegistros(), 1) << boxes().toStdString();
    bool abiertoTrasAceptar = false;
    const auto responder = [&](const QString& nif) {
        alAparecer<recipients::F_NIF>(lista.get(), [&, nif](recipients::F_NIF& f) {
            f.txt()->setText(nif);
            f.txt_LostFocus();
            f.cmd_Click(0);
            abiertoTrasAceptar = f.isVisible();
            if (f.isVisible()) f.cmd_Click(1);
        });
    };
    responder("45123987B");
    lista->cmd_Click(3);
    EXPECT_TRUE(ui->boxes().isEmpty()) << boxes().toStdString();
    EXPECT_FALSE(abiertoTrasAceptar);
    EXPECT_EQ(filasPython("SELECT NIFPERC, NOMBRE_PERC FROM PERCEPTOR", ""),
              QStringList({"NIFPERC=b'45123987B'", "NOMBRE_PERC=b'MU\\xd1OZ ARANA JON'"}));
    EXPECT_EQ(filasPython("SELECT NOMBRE FROM PERSONAS WHERE NIF = '45123987B'", ""),
              QStringList({"NOMBRE=b'MU\\xd1OZ ARANA JON'"}));
    ASSERT_TRUE(datos.colElementoSeleccionado);
    EXPECT_EQ(datos.colElementoSeleccionado->item("C020_NIF_PERCEPTOR").toString(), "45123987B");

    // Another copy deletes the line of such a NIF while the list shows it.
    otroPrograma("UPDATE PERCEPTOR SET NIFPERC = CAST(? AS TEXT)", {kNif});
    lista->grdPerceptores()->CargarDatos(true, true);
    ASSERT_EQ(datos.lngNumRegistros(), 1);
    otroPrograma("DELETE FROM PERCEPTOR", {});
    ui->clear();
    responder("12345678Z");
    lista->cmd_Click(3);
    ASSERT_EQ(ui->boxes().size(), 1) << boxes().toStdString();
    EXPECT_EQ(ui->boxes().at(0).text, "No se encuentra en la base de datos el registro que se quiere modificar.");
    EXPECT_TRUE(abiertoTrasAceptar);
    EXPECT_EQ(bd().scalar("SELECT COUNT(*) FROM PERCEPTOR").toInt(), 0);
}

// A new line of a person whose name another program stored as Latin-1
// bytes: the name the screen takes over from the person is stored as those
// bytes, in the line and in the person, as long as the user does not type
// over it.
TEST_F(Pantallas, AltaQueTomaElNombreDeOtroProgramaLoGuardaComoSeLeyo)
{
    const QByteArray kNombre("MU\xD1OZ ARANA JON");
    otroPrograma("INSERT INTO PERSONAS (NIF, NOMBRE, DESCPROV) VALUES ('16432789W', CAST(? AS TEXT), 'ZELVORA')",
                 {kNombre});
    auto f = editorNuevo();
    ui->queueAnswer(platform::MsgResult::Yes);
    teclear(*f, 0, "16432789W");
    ASSERT_EQ(ui->boxes().size(), 1) << boxes().toStdString();
    EXPECT_EQ(f->txt(1)->Text(), QString::fromUtf8(kNombre));
    teclear(*f, 6, "1000,00");
    teclear(*f, 9, "2010");
    f->ChkMod(0)->setChecked(true);
    f->ChkMod_Click(0);
    teclear(*f, 5, "2");
    teclear(*f, 24, "ZELVORA");
    teclear(*f, 27, "BILBAO");
    teclear(*f, 12, "CALLE");
    teclear(*f, 13, "MAYOR");
    teclear(*f, 15, "12");
    teclear(*f, 25, "48001");
    teclear(*f, 11, "1234567E");
    ui->clear();
    f->cmd_Click(0);
    EXPECT_TRUE(f->booAceptar) << boxes().toStdString();
    EXPECT_EQ(filasPython("SELECT NOMBRE_PERC FROM PERCEPTOR", "") + filasPython("SELECT NOMBRE FROM PERSONAS "
                                                                                 "WHERE NIF = '16432789W'", ""),
              QStringList({"NOMBRE_PERC=b'MU\\xd1OZ ARANA JON'", "NOMBRE=b'MU\\xd1OZ ARANA JON'"}));
}
