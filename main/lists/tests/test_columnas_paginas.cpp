// Columns from the shipped column table, the type classes, paging and
// selection of the list over a real table.

#include "EntornoLista.h"

#include "platform/RecordingUi.h"
#include "platform/Regional.h"

using lists::clsControlLista;
using listas_prueba::EntornoLista;

TEST(ColumnasLista, ClasesDeLosCodigos)
{
    struct Caso {
        const char* codigo;
        lists::TipoClase clase;
        bool numerico;
    };
    const Caso casos[] = {
        {"STR", lists::kTexto, false}, {"TXT", lists::kTexto, false}, {"TX", lists::kTexto, false},
        {"NE", lists::kNumero, true},  {"NUM", lists::kNumero, true}, {"LNG", lists::kNumero, true},
        {"CUR", lists::kNumero, true}, {"ND", lists::kNumero, true},  {"NB", lists::kNumero, true},
        {"IMP", lists::kImporte, true}, {"IM", lists::kImporte, true}, {"imp", lists::kTexto, false},
        {"PR2", lists::kPorcentaje, false}, {"PR0", lists::kPorcentaje, false}, {"PR", lists::kTexto, false},
        {"PR12", lists::kTexto, false}, {"FE", lists::kFecha, false}, {"BO", lists::kTexto, false},
        {"XYZ", lists::kTexto, false}, {" IMP", lists::kTexto, false},
    };
    for (const Caso& c : casos) {
        clsControlLista col;
        col.strTipoDato = QString::fromLatin1(c.codigo);
        EXPECT_EQ(col.intClase(), c.clase) << c.codigo;
        EXPECT_EQ(col.booNumerico(), c.numerico) << c.codigo;
    }
    EXPECT_EQ(lists::intAlineacionLista("I"), 0);
    EXPECT_EQ(lists::intAlineacionLista("D"), 1);
    EXPECT_EQ(lists::intAlineacionLista("C"), 2);
    EXPECT_EQ(lists::intAlineacionLista("d"), 2);
}

TEST(ColumnasLista, FormatosRegionales)
{
    platform::setDecimalSeparator(QStringLiteral(","));
    EXPECT_EQ(lists::strFormatoNumero(12.5, 2), QStringLiteral("12,50"));
    EXPECT_EQ(lists::strFormatoNumero(12.5, 0), QStringLiteral("13,"));
    EXPECT_EQ(lists::strFormatoNumero(-1234567.5, 0), QStringLiteral("-1.234.568,"));
    EXPECT_EQ(lists::strFormatoNumero(0, 2), QStringLiteral("0,00"));
}

TEST(ColumnasLista, ConfiguracionDesdeLaTablaEnviada)
{
    EntornoLista e(0);
    const auto& def = e.lista.Definicion();
    ASSERT_EQ(def.size(), 12u);
    EXPECT_EQ(def[0].strOrigenDato, QStringLiteral("C020_NIF_PERCEPTOR"));
    EXPECT_EQ(def[0].intIndex, 1);
    EXPECT_EQ(def[0].strEtiqueta, QStringLiteral("NIF perceptor"));
    EXPECT_EQ(def[5].intClase(), lists::kPorcentaje);
    EXPECT_EQ(e.lista.colClaves(),
              QStringList({"C020_NIF_PERCEPTOR", "C010_COD_REPRESENTADO", "C110_NUM_PERCEPCION", "C030_NIF_DECLARANTE"}));
    // Width -1 adds nothing, 0 adds nothing either.
    int32_t total = 0;
    for (const auto& c : def)
        if (c.lngAncho > 0) total += c.lngAncho;
    EXPECT_EQ(e.lista.lngAnchoTotal(), total);

    lists::clsDatosLista eus;
    eus.BDRead = &e.bdRead;
    eus.Idioma(QStringLiteral("e"));
    ASSERT_TRUE(eus.ConfigurarLista(QStringLiteral("LST01_ITEM")));
    EXPECT_EQ(eus.Definicion()[0].strEtiqueta, QStringLiteral("IFZ"));
    eus.Idioma(QStringLiteral("X"));
    EXPECT_EQ(eus.strIdioma(), QStringLiteral("EUS"));
}

TEST(ColumnasLista, FilaRepetidaDejaLaListaSinColumnas)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    platform::sql::Database bd;
    ASSERT_TRUE(bd.open(dir.file("def.db"), platform::sql::OpenMode::Shared, true));
    ASSERT_TRUE(bd.execScript(
        "CREATE TABLE DefGListas (dgNombre TEXT, dgPosicion INTEGER, dgOrigenDato TEXT, dgTabla TEXT, dgTipoDato TEXT,"
        " dgClave TEXT, dgMaxLong INTEGER, dgAlineacion TEXT, dgTextoCAS TEXT, dgTextoEUS TEXT, dgAncho INTEGER);"
        "INSERT INTO DefGListas VALUES ('L',1,'A','T','STR','x',-3,'I','a','a',10);"
        "INSERT INTO DefGListas VALUES ('L',2,'A','T','STR',NULL,5,'I','b','b',10);"
        "INSERT INTO DefGListas VALUES ('M',1,'A','T','STR','x',-3,'I','a','a',10);"));
    lists::clsDatosLista l;
    l.BDRead = &bd;
    EXPECT_FALSE(l.ConfigurarLista("L"));
    EXPECT_TRUE(l.Definicion().empty());
    ASSERT_EQ(ui->boxTexts().size(), 2);
    EXPECT_EQ(ui->boxTexts()[1], QStringLiteral("Error en la configuración de la lista: L"));
    ASSERT_TRUE(l.ConfigurarLista("M"));
    EXPECT_TRUE(l.Definicion()[0].booEsClave);  // lower-case x
    EXPECT_EQ(l.Definicion()[0].intMaxLong, 0);
}

TEST(FilasPorPagina, DeLaAlturaYElAncho)
{
    struct Caso {
        int32_t fijas, alto, anchoLista;
        int32_t esperado;
    };
    // The column total of the fixture below is 7000 twips.
    const Caso casos[] = {
        {0, 3750, 8000, 16}, {0, 3750, 5000, 15}, {0, 3990, 8000, 17}, {0, 3990, 5000, 16}, {20, 3750, 100, 20},
    };
    for (const Caso& c : casos) {
        EntornoLista e(0, c.fijas);
        e.lista.lngAltoInicial = c.alto;
        e.lista.lngAnchoListaVisible = c.anchoLista * e.lista.lngAnchoTotal() / 7000;
        EXPECT_EQ(e.lista.lngFilasPorPagina(), c.esperado) << c.alto << " " << c.anchoLista;
    }
}

TEST(PaginasLista, UnaPaginaHastaDosDeMasYVariasDespues)
{
    struct Caso {
        int registros, filas, paginas;
        std::vector<int> filasPorPagina;
    };
    const Caso casos[] = {
        {19, 17, 1, {19}}, {20, 17, 2, {17, 3}}, {12, 10, 1, {12}}, {13, 10, 2, {10, 3}}, {1, 17, 1, {1}},
    };
    for (const Caso& c : casos) {
        EntornoLista e(c.registros, c.filas);
        e.lista.CargarDatos(true, true);
        EXPECT_EQ(e.lista.lngNumRegistros(), c.registros);
        ASSERT_EQ(e.lista.lngNumPaginas(), c.paginas) << c.registros;
        EXPECT_EQ(e.lista.booUnaPagina(), c.paginas == 1);
        for (int p = 0; p < c.paginas; ++p) {
            if (p) e.lista.Siguiente();
            ASSERT_EQ(int(e.lista.colFilasPagina().size()), c.filasPorPagina[size_t(p)]) << c.registros;
            EXPECT_EQ(e.lista.colFilasPagina()[0]["K_CLAVE"].toInt(), p * c.filas + 1);
        }
        if (c.paginas > 1) {
            EXPECT_EQ(e.lista.strTextoPagina(), QStringLiteral("2 / 2"));
        }
    }
}

TEST(PaginasLista, ListaVaciaSeDeshabilitaYVuelve)
{
    EntornoLista e(0);
    std::vector<bool> estados;
    e.lista.CambioHabilitada = [&](bool b) { estados.push_back(b); };
    e.lista.CargarDatos(true, true);
    EXPECT_TRUE(e.lista.booDeshabilitada());
    EXPECT_EQ(e.lista.lngNumRegistros(), 0);
    EXPECT_TRUE(e.lista.colFilasPagina().empty());
    e.agregar(1, "ZELVORA");
    e.lista.CargarDatos(true);
    EXPECT_EQ(estados, std::vector<bool>({false, true}));
    EXPECT_EQ(e.lista.lngNumRegistros(), 1);
    ASSERT_TRUE(e.lista.colElementoSeleccionado);
    EXPECT_EQ((*e.lista.colElementoSeleccionado)["C050_NOMBRE"].toString(), QStringLiteral("ZELVORA"));
}

TEST(PaginasLista, BotonesYCajaDePagina)
{
    EntornoLista e(70, 10);  // 7 pages
    e.lista.CargarDatos(true, true);
    EXPECT_EQ(e.lista.strTextoPagina(), QStringLiteral("1 / 7"));
    e.lista.Anterior();
    EXPECT_EQ(e.lista.lngPaginaActual(), 1);
    e.lista.Ultimo();
    e.lista.Siguiente();
    EXPECT_EQ(e.lista.lngPaginaActual(), 7);
    EXPECT_EQ(e.lista.colFilasPagina()[0]["K_CLAVE"].toInt(), 61);
    struct Caso {
        const char* texto;
        int pagina;
    };
    const Caso casos[] = {{"3 / 7", 3}, {"9", 7}, {"0", 7}, {"2", 2}, {"", 2}, {"-4", 2}};
    for (const Caso& c : casos) {
        e.lista.IrPaginaTexto(QString::fromLatin1(c.texto));
        EXPECT_EQ(e.lista.lngPaginaActual(), c.pagina) << c.texto;
    }
}

TEST(PaginasLista, RecargaQueConservaLaPaginaNoQuedaMasAllaDeLaUltima)
{
    EntornoLista e(70, 10);
    e.lista.CargarDatos(true, true);
    e.lista.Ultimo();
    ASSERT_TRUE(e.bdWrite.exec("DELETE FROM LST03 WHERE C110_NUM_PERCEPCION > 35"));
    e.lista.CargarDatos(true);
    EXPECT_EQ(e.lista.lngNumPaginas(), 4);
    EXPECT_EQ(e.lista.lngPaginaActual(), 4);
    EXPECT_EQ(e.lista.strTextoPagina(), QStringLiteral("4 / 4"));
    EXPECT_EQ(e.lista.colFilasPagina().size(), 5u);
}

TEST(PaginasLista, FilasConMarcasImportesYNulos)
{
    platform::setDecimalSeparator(QStringLiteral(","));
    EntornoLista e(0);
    e.agregar(1, "ZELVORA", QVariant());
    e.agregar(2, "ORRIA");
    e.agregar(3, "BORRAR");
    ASSERT_TRUE(e.bdWrite.exec("UPDATE LST03 SET C050_NOMBRE = NULL, NIF_REPRESENTANTE = NULL WHERE C110_NUM_PERCEPCION = 2"));
    e.lista.BeforeShow = [](common::Coleccion& fila, QString& marca) {
        if (fila["C110_NUM_PERCEPCION"].toInt() == 1) marca = QStringLiteral("@");
        if (fila["C110_NUM_PERCEPCION"].toInt() == 3) fila.clear();
    };
    e.lista.CargarDatos(true, true);
    ASSERT_EQ(e.lista.colFilasPagina().size(), 2u);
    EXPECT_EQ(e.lista.colMarcas(), QStringList({"@", ""}));
    const auto& f1 = e.lista.colFilasPagina()[0];
    EXPECT_EQ(f1["C070_BASERET"].toString(), QStringLiteral("0,00"));  // Null amount
    EXPECT_EQ(f1["C080_PORCRET"].toString(), QStringLiteral("19,00"));
    EXPECT_EQ(f1["C090_RETINGR"].toString(), QStringLiteral("234,56"));
    const auto& f2 = e.lista.colFilasPagina()[1];
    EXPECT_EQ(f2["C050_NOMBRE"].toString(), QString());
    EXPECT_EQ(f2["C070_BASERET"].toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(f2["K_CLAVE"].toInt(), 2);
}

TEST(SeleccionLista, InstantaneasDeLaFilaActual)
{
    EntornoLista e(3);
    int avisos = 0;
    e.lista.ItemSelChange = [&] { ++avisos; };
    ASSERT_TRUE(e.bdWrite.exec("UPDATE LST03 SET C070_BASERET = NULL WHERE C110_NUM_PERCEPCION = 2"));
    e.lista.CargarDatos(true, true);
    EXPECT_EQ(avisos, 1);
    EXPECT_FALSE(e.lista.colElementoAnterior);
    ASSERT_TRUE(e.lista.colElementoSeleccionado && e.lista.colElementoSiguiente);
    EXPECT_EQ((*e.lista.colElementoSeleccionado)["C020_NIF_PERCEPTOR"].toString(), EntornoLista::nif(1));
    EXPECT_FALSE(e.lista.colElementoSeleccionado->contains("K_CLAVE"));
    // A Null amount is "0" in a snapshot, a Null text the empty text.
    EXPECT_EQ((*e.lista.colElementoSiguiente)["C070_BASERET"].toString(), QStringLiteral("0"));
    EXPECT_EQ((*e.lista.colElementoSiguiente)["NIF_REPRESENTANTE"].toString(), QString());
    e.lista.ClicFila(3);
    EXPECT_EQ(e.lista.lngFilaActual(), 3);
    EXPECT_FALSE(e.lista.colElementoSiguiente);
    e.lista.ClicFila(99);  // not on the page
    EXPECT_EQ(avisos, 3);
    EXPECT_TRUE(e.lista.colElementoSeleccionado && e.lista.colElementoSeleccionado->isEmpty());
    EXPECT_TRUE(e.lista.colElementoAnterior->isEmpty());
}

TEST(SeleccionLista, SeleccionarFilaPorNumero)
{
    EntornoLista doce(12, 10);
    doce.lista.CargarDatos(true, true);
    EXPECT_EQ(doce.lista.SeleccionarFilaLista(12), 12);
    EXPECT_EQ(doce.lista.lngPaginaActual(), 1);
    EntornoLista trece(13, 10);
    trece.lista.CargarDatos(true, true);
    EXPECT_EQ(trece.lista.SeleccionarFilaLista(12), 2);
    EXPECT_EQ(trece.lista.lngPaginaActual(), 2);
}

TEST(SeleccionLista, PosicionarPorClavesConValoresAtados)
{
    EntornoLista e(40, 10);
    // A key holding a quote and an SQL fragment is only a value.
    ASSERT_TRUE(e.bdWrite.exec("UPDATE LST03 SET C020_NIF_PERCEPTOR = ? WHERE C110_NUM_PERCEPCION = 27",
                               {QStringLiteral("O'1' OR '1'='1")}));
    e.lista.CargarDatos(true, true);
    common::Coleccion sel;
    lists::clsDatosLista::InicializarColeccionSeleccion(sel, e.lista.colClaves());
    EXPECT_EQ(sel.count(), 4);
    lists::clsDatosLista::ModificarCampoElementoSel(sel, "C020_NIF_PERCEPTOR", "O'1' OR '1'='1");
    lists::clsDatosLista::ModificarCampoElementoSel(sel, "C010_COD_REPRESENTADO", "0");
    lists::clsDatosLista::ModificarCampoElementoSel(sel, "C110_NUM_PERCEPCION", "27");
    lists::clsDatosLista::ModificarCampoElementoSel(sel, "C030_NIF_DECLARANTE", "11111111H");
    lists::clsDatosLista::ModificarCampoElementoSel(sel, "C110_NUM_PERCEPCION", "27");
    EXPECT_EQ(sel.count(), 8);
    e.lista.Posicionar(&sel);
    // The odd NIF sorts after the others: the last record, on page 4.
    EXPECT_EQ(e.lista.lngFilaActual(), 40);
    EXPECT_EQ(e.lista.lngPaginaActual(), 4);
    ASSERT_TRUE(e.lista.colElementoSeleccionado);
    EXPECT_EQ((*e.lista.colElementoSeleccionado)["C110_NUM_PERCEPCION"].toInt(), 27);
    // After a reload, Posicionar without values finds the same record again
    // although it moved.
    ASSERT_TRUE(e.bdWrite.exec("DELETE FROM LST03 WHERE C110_NUM_PERCEPCION < 5"));
    e.lista.CargarDatos(true);
    e.lista.Posicionar();
    EXPECT_EQ(e.lista.lngFilaActual(), 36);
    EXPECT_EQ((*e.lista.colElementoSeleccionado)["C110_NUM_PERCEPCION"].toInt(), 27);
}

TEST(SeleccionLista, RegistroBorradoPorOtroUsuarioRecarga)
{
    EntornoLista e(30, 10);
    e.lista.CargarDatos(true, true);
    e.lista.Ultimo();
    e.lista.ClicFila(30);
    ASSERT_TRUE(e.bdWrite.exec("DELETE FROM LST03 WHERE C110_NUM_PERCEPCION = 30"));
    e.lista.ClicFila(30);
    EXPECT_EQ(e.lista.lngNumRegistros(), 29);
    EXPECT_EQ(e.lista.lngFilaActual(), 29);
}
