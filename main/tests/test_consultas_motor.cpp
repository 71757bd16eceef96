// The query engine over the shipped definitions and a real user database:
// set-up checks, the statement for box inputs and the rows it returns, the
// status line, sorting by typed keys, clearing, and the kept sort order.

#include "test_consultas_motor.h"

#include "lists/frmListaOrdenar.h"
#include "lists/clsOrdenDialogo.h"
#include "platform/Regional.h"

#include <QListWidget>
#include <QSet>
#include <QSettings>

using queries::clsConsultas;

namespace {
// Compares rows as a set, because the statement's row order is not what these cases are about.
QSet<QString> conjunto(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }
} // namespace

TEST_F(ConsultasMotor, InicializarLeeDefinicionesYConfiguraLaLista)
{
    CrearVentana();
    auto m = Motor();
    ASSERT_TRUE(m->booInicializar(form.get(), lista)) << boxes().toStdString();
    EXPECT_EQ(m->colCamposSeleccion.size(), 12u);
    // ASSERT, since the lines below index into the collection and would read past its end if it
    // were shorter.
    ASSERT_EQ(m->colCamposSalida.size(), 10u);
    // The invisible declarant column has no list column and is not sortable.
    EXPECT_EQ(m->colCamposSalida.back().COL_LIS, 0);
    // COL_LIS counts list columns from 1 and uses 0 for none, so the field at index 8 is in column
    // 9, the last one.
    EXPECT_EQ(m->colCamposSalida[8].COL_LIS, 9);
    EXPECT_EQ(lista->columnCount(), 9);
    EXPECT_EQ(lista->headerItem()->text(1), QStringLiteral("Apellidos y nombre o razón social"));
    EXPECT_EQ(m->colCamposOrdenables().size(), 9u);
    // The declarant's box is filled by the screen: hidden outside development mode.
    EXPECT_FALSE(qobject_cast<QWidget*>(common::formcontrols::find(form.get(), "txt", 0))->isVisibleTo(form.get()));
    // The window is never shown, so isVisible() would be false for both boxes. isVisibleTo() tells
    // whether the box itself has been hidden.
    EXPECT_TRUE(qobject_cast<QWidget*>(common::formcontrols::find(form.get(), "txt", 1))->isVisibleTo(form.get()));
}

TEST_F(ConsultasMotor, InicializarFallaSinCajaOSinConsulta)
{
    CrearVentana();
    // Two boxes go, not one, to show that initialising reports each missing box and does not stop
    // at the first.
    delete common::formcontrols::find(form.get(), "txt", 7);
    delete common::formcontrols::find(form.get(), "txt", 9);
    auto m = Motor();
    EXPECT_FALSE(m->booInicializar(form.get(), lista));
    EXPECT_EQ(ui->boxTexts(), (QStringList{"No existe el TextBox de índice 7", "No existe el TextBox de índice 9"}));

    // The recorded boxes add up, so the two messages above must go before the check that no box
    // appears.
    ui->clear();
    CrearVentana();
    auto m2 = Motor();
    // An unknown query makes initialising fail without a message box, so a caller has just the
    // return value to go by.
    m2->strConsultaDatos = QStringLiteral("NO_EXISTE");
    EXPECT_FALSE(m2->booInicializar(form.get(), lista));
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
}

TEST_F(ConsultasMotor, SentenciaDeCadaCajaDevuelveSusFilas)
{
    CrearVentana();
    auto m = Motor();
    ASSERT_TRUE(m->booInicializar(form.get(), lista));
    // A case gives the box inputs and the recipients they must find. The names in SetUp make the
    // special characters count: "100%" must find ACME 100% SL but not ACME 1000 SL, and "GARCIA_"
    // must not find GARCIAXLOPEZ, while the wildcard in "GARCIA*LOPEZ" finds both.
    struct Caso {
        // Box index and typed text; several boxes are combined with AND. Boxes 4 to 6 are lower
        // limits and 7 to 9 upper limits, both inclusive: 19 in boxes 5 and 8 finds the two rows
        // whose amount withheld is exactly 19.00. A blank text sets no condition, and neither does
        // index 12, which has no field.
        std::vector<std::pair<int, QString>> cajas;
        // NIFs of declarant A1111111A's recipients. 77777777B, who belongs to the other declarant,
        // is in none of the cases, not even the one without conditions.
        QStringList nifs;
    } casos[] = {
        {{}, {"11111111H", "22222222J", "44444444A", "55555555K", "66666666Q"}},
        {{{1, "   "}}, {"11111111H", "22222222J", "44444444A", "55555555K", "66666666Q"}},
        {{{1, "o'brien"}}, {"11111111H"}},
        {{{1, "100%"}}, {"55555555K"}},
        {{{1, "GARCIA_"}}, {"22222222J"}},
        {{{1, "GARCIA*LOPEZ"}}, {"22222222J", "44444444A"}},
        {{{1, "' OR '1'='1"}}, {}},
        {{{2, "48"}}, {"11111111H", "22222222J"}},
        {{{2, "01"}}, {"44444444A"}},
        {{{3, "2014"}}, {"44444444A"}},
        {{{4, "100"}}, {"11111111H", "44444444A"}},
        {{{4, "1.234,56"}}, {"44444444A"}},
        {{{4, "-2.000"}, {7, "0,5"}}, {"55555555K", "66666666Q"}},
        {{{6, "19,5"}}, {"44444444A"}},
        {{{9, "1"}}, {"66666666Q"}},
        {{{5, "19"}, {8, "19"}}, {"11111111H", "22222222J"}},
        {{{10, "2"}}, {"22222222J"}},
        {{{11, "SI"}}, {"22222222J"}},
        {{{11, "NO"}, {10, "1"}, {3, "2015"}}, {"11111111H", "55555555K", "66666666Q"}},
        {{{12, "ignored"}}, {"11111111H", "22222222J", "44444444A", "55555555K", "66666666Q"}},
    };
    for (const Caso& c : casos) {
        auto cajas = c.cajas;
        // The declarant goes in as box 0 for every case, as the screen would supply it, and limits
        // the result to that declarant's five rows.
        cajas.insert(cajas.begin(), {0, QStringLiteral("A1111111A")});
        queries::Sentencia s;
        ASSERT_TRUE(m->booGenerarConsulta(cajas, s)) << boxes().toStdString();
        auto st = m->DtbEscritura->prepare(s.strSQL);
        ASSERT_TRUE(st.isValid()) << s.strSQL.toStdString();
        // SQL parameters are numbered from 1 and the list from 0. The list must be in the order of
        // the statement's placeholders.
        for (int i = 0; i < s.parametros.size(); ++i) st.bind(i + 1, s.parametros.at(i));
        QStringList nifs;
        while (st.next()) nifs << st.value(0).toString();
        EXPECT_EQ(conjunto(nifs), conjunto(c.nifs)) << s.strSQL.toStdString();
        // Values never enter the text.
        for (const auto& [i, t] : c.cajas)
            if (t.trimmed().size() > 2) {
                // Texts of one or two characters are left out, because they can occur in the
                // statement by themselves, as NO does in the column NOMBRE.
                EXPECT_FALSE(s.strSQL.contains(t.trimmed())) << s.strSQL.toStdString();
            }
    }
}

TEST_F(ConsultasMotor, ValoresPorTipoSinDependerDelSeparadorRegional)
{
    // Checks the conversion of a typed text by itself, without a window or a database.
    struct Caso {
        // The type decides the form of the value: a double for IMP and CUR4, a 64-bit integer for
        // NUM, ISO text for FEC. A number that cannot be read, such as "abc", becomes 0 and is not
        // an error.
        const char* tipo;
        // For texts the operator matters too. LIKE turns * into % and ? into _, puts a backslash
        // before a typed %, _ or backslash, and adds % at both ends. With = the text stays as
        // typed, spaces and quote included.
        const char* op;
        // Amounts have a point for thousands and a comma for decimals, so "1.234,56" is 1234.56.
        // Dates are day, month, year with either separator, and a two-digit year is completed:
        // "1-3-15" gives 2015-03-01.
        const char* texto;
        QVariant esperado;
    } casos[] = {
        {"IMP", ">=", "100", 100.0},
        {"IMP", ">=", "1.234,56", 1234.56},
        {"IMP", ">=", "-0,5", -0.5},
        {"CUR4", ">=", "1,2345", 1.2345},
        {"NUM", "=", "2015", QVariant::fromValue<qint64>(2015)},
        {"NUM", "=", "abc", QVariant::fromValue<qint64>(0)},
        {"FEC", "=", "01/03/2015", QStringLiteral("2015-03-01")},
        {"FEC", "=", "1-3-15", QStringLiteral("2015-03-01")},
        {"TXT", "LIKE", "a*b?c%d_e\\", QStringLiteral("%a%b_c\\%d\\_e\\\\%")},
        {"TXT", "=", " x'y ", QStringLiteral(" x'y ")},
    };
    for (const Caso& c : casos) {
        queries::CampoSeleccion campo;
        campo.TIPO_DATO_BD = c.tipo;
        campo.OPERADOR = c.op;
        QVariant v;
        QString error;
        ASSERT_TRUE(queries::booValorCondicion(campo, c.texto, v, error)) << c.texto;
        EXPECT_EQ(v, c.esperado) << c.tipo << " " << c.texto;
    }
    queries::CampoSeleccion fecha;
    fecha.TIPO_DATO_BD = QStringLiteral("FEC");
    QVariant v;
    QString error;
    // February has no day 31. An impossible date is refused, unlike an unreadable number.
    EXPECT_FALSE(queries::booValorCondicion(fecha, QStringLiteral("31/02/2015"), v, error));
}

TEST_F(ConsultasMotor, CargarListaEscribeFilasTotalesYEstado)
{
    for (const char* idioma : {"C", "E"}) {
        // A fresh window for each language, so nothing from the first search can satisfy the
        // checks of the second.
        CrearVentana();
        auto m = Motor(idioma);
        ASSERT_TRUE(m->booInicializar(form.get(), lista));
        Caja(0, QStringLiteral("A1111111A"));
        Caja(2, QStringLiteral("48"));
        ASSERT_TRUE(m->booCargarListView(form.get(), lista, -1, true)) << boxes().toStdString();
        EXPECT_EQ(lista->topLevelItemCount(), 2);
        EXPECT_EQ(m->lngNumRegistros(), 2);
        ASSERT_EQ(m->colTotales().size(), 2u);
        // Raw currency units are ten-thousandths: 100.00 + 99.99 = 199.99, which is 1999900.
        EXPECT_EQ(m->colTotales()[0].VALOR, common::Currency::fromRaw(1999900));
        if (QString(idioma) == "C")
            EXPECT_EQ(Estado(), QStringLiteral("Registros encontrados:2    Total Base: 199,99    Total Retenciones: 38,00  "));
        else
            EXPECT_EQ(Estado(),
                      QStringLiteral("Aurkitutako erregistroak:2    Oinarria guztira: 199,99    Atxikipenak guztira: 38,00  "));
        EXPECT_TRUE(common::formcontrols::find(form.get(), "cmd", 1)->property("enabled").toBool());
        // White means that the list shows the result of a search. Clearing the boxes gives it
        // another colour.
        EXPECT_EQ(lista->palette().color(QPalette::Base), QColor(255, 255, 255));
    }
    // Nothing found: the message in the status line and in a box, buttons off.
    ui->clear();
    CrearVentana();
    auto m = Motor();
    ASSERT_TRUE(m->booInicializar(form.get(), lista));
    Caja(0, QStringLiteral("A1111111A"));
    Caja(1, QStringLiteral("NADIE"));
    // Finding nothing is not a failure: the call returns true, and the user learns of it from the
    // message.
    EXPECT_TRUE(m->booCargarListView(form.get(), lista, -1, true));
    EXPECT_EQ(Estado(), QStringLiteral("No se ha encontrado ningún registro que cumpla las condiciones."));
    EXPECT_EQ(ui->boxTexts(), QStringList{Estado()});
    EXPECT_FALSE(common::formcontrols::find(form.get(), "cmd", 4)->property("enabled").toBool());
}

TEST_F(ConsultasMotor, OrdenarPorImportesNegativosYMenoresQueUno)
{
    CrearVentana();
    auto m = Motor();
    ASSERT_TRUE(m->booInicializar(form.get(), lista));
    Caja(0, QStringLiteral("A1111111A"));
    // Loads the declarant's five rows, whose base amounts include a negative one and one below 1.
    // Sorted as text, "99,99" would come before "100,00" in descending order.
    ASSERT_TRUE(m->booCargarListView(form.get(), lista, -1, true));
    // Base (list column 7): the first click sorts descending, the next ascending.
    m->OrdenarList(form.get(), lista, 7);
    // OrdenarList counts columns from 1 and Columna from 0, so 7 and 6 are the same column.
    EXPECT_EQ(Columna(6), (QStringList{"1.234,56", "100,00", "99,99", "0,50", "-1.234,56"}));
    m->OrdenarList(form.get(), lista, 7);
    EXPECT_EQ(Columna(6), (QStringList{"-1.234,56", "0,50", "99,99", "100,00", "1.234,56"}));
    // The direction is the list's: another column after an ascending sort
    // sorts descending; text columns by their text.
    m->OrdenarList(form.get(), lista, 2);
    EXPECT_EQ(Columna(1).first(), QStringLiteral("O'BRIEN ANE"));
    // A new search keeps the list's sort.
    ASSERT_TRUE(m->booCargarListView(form.get(), lista, -1, true));
    EXPECT_EQ(Columna(1).first(), QStringLiteral("O'BRIEN ANE"));
    EXPECT_TRUE(ui->boxTexts().isEmpty()) << boxes().toStdString();
}

TEST_F(ConsultasMotor, VaciarCamposGuardaLaCajaEspecial)
{
    CrearVentana();
    auto* chk = new QCheckBox(form.get());
    // Registered under a name and index like the window's other controls. CrearVentana makes no
    // check box, so the test adds its own.
    common::formcontrols::registerControl(chk, QStringLiteral("chk"), 0);
    chk->setChecked(true);
    auto m = Motor();
    ASSERT_TRUE(m->booInicializar(form.get(), lista));
    Caja(0, QStringLiteral("A1111111A"));
    Caja(1, QStringLiteral("GARCIA"));
    ASSERT_TRUE(m->booCargarListView(form.get(), lista, -1, true));
    // Box 0 keeps its text because it holds the declarant whose recipients are being queried;
    // without it the next search would lose that condition.
    m->VaciarCampos(form.get(), lista);
    EXPECT_EQ(common::formcontrols::find(form.get(), "txt", 0)->property("Text").toString(),
              QStringLiteral("A1111111A"));
    EXPECT_EQ(common::formcontrols::find(form.get(), "txt", 1)->property("Text").toString(), QString());
    EXPECT_EQ(Estado(), QString());
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    EXPECT_FALSE(chk->isChecked());
    // The colour differs from the white of a loaded list and tells the user that no search result
    // is on show.
    EXPECT_EQ(lista->palette().color(QPalette::Base), QColor(255, 255, 192));

    common::Coleccion r;
    r.add(QStringLiteral("viejo"), QStringLiteral("VIEJO"));
    // The collection passed in is emptied before it is filled, so the old key goes and the query's
    // own fields are there.
    ASSERT_TRUE(m->booNUEVO(QStringLiteral("CONSULTA_PER"), r));
    EXPECT_FALSE(r.contains(QStringLiteral("VIEJO")));
    EXPECT_TRUE(r.contains(QStringLiteral("PRO_COD")));
}

TEST_F(ConsultasMotor, OrdenGuardadoSoloColumnasOrdenablesConSentido)
{
    // The section name ends in the window's object name. The entries have to be written before
    // booInicializar, which reads them.
    const QString s = QStringLiteral("Consultas_F_CONSULTA_PER");
    // Six entries are announced and two survive, 1 and 5. A bad entry is dropped by itself and the
    // following ones are still read.
    prog.escribirIni(s, "NumeroCampos", "6");
    prog.escribirIni(s, "Campo_1", "NOMBRE");
    prog.escribirIni(s, "Orden_1", "DESC");
    // Not the name of a sortable column, so the entry is dropped whole; no part of it reaches the
    // statement.
    prog.escribirIni(s, "Campo_2", "NOMBRE; DROP TABLE PERCEPTOR");
    prog.escribirIni(s, "Orden_2", "ASC");
    prog.escribirIni(s, "Campo_3", "NIF_DECLARANTE");  // invisible column
    prog.escribirIni(s, "Orden_3", "ASC");
    prog.escribirIni(s, "Campo_4", "BASERET");
    // The direction must be exactly ASC or DESC, in either case of letters. This entry falls for
    // its direction, which leaves BASERET to entry 5.
    prog.escribirIni(s, "Orden_4", "ASC, 1");
    prog.escribirIni(s, "Campo_5", "BASERET");
    prog.escribirIni(s, "Orden_5", "asc");
    // entry 6 missing: reads "0"
    CrearVentana();
    auto m = Motor();
    ASSERT_TRUE(m->booInicializar(form.get(), lista));
    ASSERT_EQ(m->colOrden()->size(), 2u);
    // OrdenarPor takes its conditions from the window when it runs the query again, while
    // booGenerarConsulta below is handed its pairs directly.
    Caja(0, QStringLiteral("A1111111A"));
    queries::Sentencia st;
    ASSERT_TRUE(m->booGenerarConsulta({{0, "A1111111A"}}, st));
    EXPECT_TRUE(st.strSQL.endsWith(QStringLiteral(" ORDER BY \"NOMBRE\" DESC, \"BASERET\" ASC"))) << st.strSQL.toStdString();

    // Cancel writes back only the entries kept.
    m->MostrarDialogoOrden = [](lists::frmListaOrdenar& f) { f.cmdOrdenar(1)->click(); };
    m->OrdenarPor(form.get(), lista, -1, true);
    EXPECT_EQ(prog.leerIni(s, "NumeroCampos"), QStringLiteral("2"));
    // The surviving entries are renumbered without gaps, so BASERET moves from 5 to 2, and its
    // "asc" is stored in capitals.
    EXPECT_EQ(prog.leerIni(s, "Campo_2"), QStringLiteral("BASERET"));
    EXPECT_EQ(prog.leerIni(s, "Orden_2"), QStringLiteral("ASC"));

    // Accept: everything out, then Retenciones descending; the query re-runs in that order.
    m->MostrarDialogoOrden = [](lists::frmListaOrdenar& f) {
        // Taking everything out first puts all the fields in lvCampos, where the loop below
        // selects one by its text.
        f.cmdOrden(3)->click();
        for (int i = 0; i < f.lvCampos()->count(); ++i)
            f.lvCampos()->item(i)->setSelected(f.lvCampos()->item(i)->text() == QStringLiteral("Retenciones e ingresos a cuenta"));
        // Has to be set before the next click, which asks for the direction. The answer 2 ends up
        // as DESC in the settings.
        f.ElegirSentido = [] { return 2; };
        f.cmdOrden(1)->click();
        f.cmdOrdenar(0)->click();
    };
    m->OrdenarPor(form.get(), lista, -1, true);
    EXPECT_EQ(prog.leerIni(s, "NumeroCampos"), QStringLiteral("1"));
    EXPECT_EQ(prog.leerIni(s, "Campo_1"), QStringLiteral("RETINGR"));
    EXPECT_EQ(prog.leerIni(s, "Orden_1"), QStringLiteral("DESC"));
    // The amounts come in numeric order, negative last, so the query was run again and the list
    // shows its order.
    EXPECT_EQ(Columna(8), (QStringList{"246,91", "19,00", "19,00", "0,00", "-234,57"}));
}

TEST_F(ConsultasMotor, OrdenarPorFechaYTextoSinReescribirCeldas)
{
    // Supplies a date column, stored as ISO text, for the first three recipients of A1111111A.
    sql("CREATE VIEW Q_FECHAS AS SELECT NIFPERC AS NIF, CASE NUM_PERCEPCION WHEN 1 THEN '2015-03-01'"
        " WHEN 2 THEN '2014-12-31' WHEN 3 THEN '2015-01-02' ELSE NULL END AS FECHA FROM PERCEPTOR"
        " WHERE NIFDECL_PERC = 'A1111111A' AND NUM_PERCEPCION <= 3");
    CrearVentana();
    auto m = Motor();
    m->strConsultaDatos = QStringLiteral("Q_FECHAS");
    // The output fields are set by hand and booInicializar is not called, as this view has no
    // shipped definition. For the same reason the test sets the column count itself.
    queries::CampoSalida nif, fecha;
    nif.NOMBRE_BD = QStringLiteral("NIF");
    nif.TIPO_DATO = QStringLiteral("TXT");
    nif.COL_LIS = 1;
    fecha.NOMBRE_BD = QStringLiteral("FECHA");
    fecha.TIPO_DATO = QStringLiteral("FEC");
    fecha.COL_LIS = 2;
    m->colCamposSalida = {nif, fecha};
    lista->setColumnCount(2);
    ASSERT_TRUE(m->booCargarListView(form.get(), lista, -1, true)) << boxes().toStdString();
    m->OrdenarList(form.get(), lista, 2);  // descending
    // Newest first. Sorted by the text on show, 31/12/2014 would lead.
    EXPECT_EQ(Columna(1), (QStringList{"01/03/2015", "02/01/2015", "31/12/2014"}));
    m->OrdenarList(form.get(), lista, 1);  // ascending by text
    EXPECT_EQ(Columna(0), (QStringList{"11111111H", "22222222J", "44444444A"}));
    // The dates move with their rows and keep the day-first form, so the sort key has not replaced
    // the text of the cell.
    EXPECT_EQ(Columna(1), (QStringList{"01/03/2015", "31/12/2014", "02/01/2015"}));
}
