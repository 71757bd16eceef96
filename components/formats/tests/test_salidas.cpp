// Record lists to a file or the printer, separated records, data-file
// listings, format listings and the fitting and sequence procedures.

#include "FormatosPrueba.h"

#include "formats/ModFunction.h"
#include "formats/iImpresoraTexto.h"

#include "platform/TextCodec.h"
#include "platform/testsupport/ComprobarPdf.h"
#include "printengine/B_PRINTER.h"

#include <gtest/gtest.h>

using namespace formats;
using common::Coleccion;
using common::ColeccionPtr;
using prueba::BaseFormatos;
using prueba::campo;
using prueba::Fila;

namespace {

class ImpresoraPrueba : public iImpresoraTexto {
public:
    struct Registro {
        QStringList lineas;
        QStringList fuentes;
        int documentos = 0;
    };
    explicit ImpresoraPrueba(Registro& r) : m_r(r) {}
    void setFuente(const QString& nombre, double puntos) override
    {
        m_r.fuentes << nombre + " " + QString::number(puntos);
    }
    bool imprimirLinea(const QString& texto) override
    {
        m_r.lineas << texto;
        m_abierto = true;
        return true;
    }
    bool finalizarDocumento() override
    {
        ++m_r.documentos;
        m_r.lineas << "<fin>";
        m_abierto = false;
        return true;
    }

private:
    Registro& m_r;
    bool m_abierto = false;
};

class ImpresoraInstalada {
public:
    ImpresoraInstalada() { m_anterior = setImpresoraTexto(std::make_unique<ImpresoraPrueba>(registro)); }
    ~ImpresoraInstalada() { setImpresoraTexto(std::move(m_anterior)); }
    ImpresoraPrueba::Registro registro;

private:
    std::unique_ptr<iImpresoraTexto> m_anterior;
};

Coleccion lista(const QStringList& textos)
{
    Coleccion c;
    for (const QString& t : textos) c.add(t);
    return c;
}

Fila definidor(const QString& valor)
{
    Fila f = campo("TIPO", "TXT", 3);
    f.defineReg = "S";
    f.valDef = valor;
    return f;
}

} // namespace

TEST(Salidas, RegistrosAUnFichero)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    clsProcesadorFicheros motor;
    const QString fichero = dir.file("DATOS.TXT");
    ASSERT_TRUE(testsupport::writeBytes(fichero, "antiguo contenido\r\n"));
    EXPECT_TRUE(motor.booGenerarFichero(fichero, lista({"R01año", "R02", "R03"})));
    EXPECT_EQ(testsupport::readBytes(fichero), QByteArray("R01a\xF1o\r\nR02\r\nR03\r\n"));
    EXPECT_TRUE(motor.booCOL_FTX(fichero, lista({"R01", "R02", "R03"}), true));
    EXPECT_EQ(testsupport::readBytes(fichero), QByteArray("R01\r\nR02\r\nR03"));
    EXPECT_TRUE(motor.booCOL_FTX(fichero, Coleccion(), false));
    EXPECT_EQ(testsupport::readBytes(fichero), QByteArray());
    EXPECT_TRUE(ui->boxes().isEmpty());

    // An empty record is a build that failed: nothing is written.
    ASSERT_TRUE(testsupport::writeBytes(fichero, "R00\r\n"));
    EXPECT_FALSE(motor.booGenerarFichero(fichero, lista({"R01", "", "R03"})));
    EXPECT_EQ(testsupport::readBytes(fichero), QByteArray("R00\r\n"));
    ASSERT_EQ(ui->boxes().size(), 1);
    EXPECT_EQ(ui->boxes()[0].title, "COL_FXT");
    EXPECT_EQ(ui->boxes()[0].text, "El registro 2 está vacío: no se escribe el fichero '" + fichero + "'.");

    ui->clear();
    const QString sinCarpeta = dir.file("NO/EXISTE.TXT");
    EXPECT_FALSE(motor.booGenerarFichero(sinCarpeta, lista({"R01"})));
    EXPECT_FALSE(QFileInfo::exists(sinCarpeta));
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"COL_FXT"});
}

TEST(Salidas, UnFicheroDeDatosRechazaLoQueSuJuegoDeCaracteresNoTiene)
{
    BaseFormatos base;
    base.agregarTipo("R01", {definidor("R01"), campo("NOMBRE", "TXT", 10)});
    clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));
    testsupport::TempDir dir;
    const QString fichero = dir.file("DATOS.TXT");
    struct Caso {
        QStringList registros;
        QString texto;
    } const casos[] = {
        {{"R01BIEN      ", "R01ŜANCHEZ   "},
         "No se puede escribir el campo 'NOMBRE' del registro 2 en el fichero: el carácter 'Ŝ' (U+015C) no existe "
         "en su juego de caracteres."},
        // A record of no known format: its position.
        {{"ZZZıX"},
         "No se puede escribir la posición 4 del registro 1 en el fichero: el carácter 'ı' (U+0131) no existe en su "
         "juego de caracteres."},
    };
    for (const Caso& caso : casos) {
        platform::ScopedRecordingUi ui;
        ASSERT_TRUE(testsupport::writeBytes(fichero, "antes\r\n"));
        EXPECT_FALSE(motor.booGenerarFichero(fichero, lista(caso.registros)));
        EXPECT_EQ(testsupport::readBytes(fichero), QByteArray("antes\r\n"));
        EXPECT_EQ(ui->boxTexts(), QStringList{caso.texto});
        EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"COL_FXT"});
    }
}

TEST(Salidas, RegistrosALaImpresora)
{
    platform::ScopedRecordingUi ui;
    ImpresoraInstalada impresora;
    clsProcesadorFicheros motor;
    EXPECT_TRUE(motor.booCOL_IMP(lista({"a", "b"}), false));
    EXPECT_TRUE(motor.booGenerarImpreso(lista({"c"}), true));
    EXPECT_EQ(impresora.registro.lineas, (QStringList{"a", "b", "c", "<fin>"}));
    EXPECT_EQ(impresora.registro.fuentes, (QStringList{"Courier New 8", "Courier New 8", "Courier New 8"}));
    EXPECT_TRUE(motor.booCOL_IMP(Coleccion(), true));
    EXPECT_EQ(impresora.registro.documentos, 2);
    EXPECT_TRUE(ui->boxes().isEmpty());
}

// No printer installed: each printed document goes whole to one PDF file
// the user names; a document whose name is cancelled prints nothing and
// says nothing.
TEST(Salidas, SinImpresoraElImpresoVaAUnPdf)
{
    platform::ScopedRecordingUi ui;
    testsupport::TempDir dir;
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(QStringList());
    auto anterior = setImpresoraTexto(nullptr);  // the program's own printer
    clsProcesadorFicheros motor;
    const QString pdf = dir.file("impreso.pdf");
    EXPECT_TRUE(motor.booGenerarImpreso(lista({"CANCELADA"}), true));
    ui->queueFile(pdf);
    EXPECT_TRUE(motor.booCOL_IMP(lista({"PRIMERA LINEA", "SEGUNDA LINEA"}), false));
    EXPECT_TRUE(motor.booGenerarImpreso(lista({"TERCERA LINEA"}), true));
    setImpresoraTexto(std::move(anterior));
    printengine::B_PRINTER::EstablecerImpresorasInstaladas(std::nullopt);
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join(" | ").toStdString();
    ASSERT_TRUE(testsupport::pdfCorrecto(pdf));
    EXPECT_EQ(testsupport::paginasPdf(pdf), 1);
    const QString texto = testsupport::textoPdf(pdf);
    for (const char* linea : {"PRIMERA LINEA", "SEGUNDA LINEA", "TERCERA LINEA"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(linea))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("CANCELADA")));
}

TEST(Salidas, RegistrosSeparados)
{
    platform::ScopedRecordingUi ui;
    clsProcesadorFicheros motor;
    const std::tuple<QString, QString, int, QStringList> casos[] = {
        {"12 ; ab ;", ";", 4, {"12", "ab", "", ""}},
        {"a;b;", ";", 0, {"a", "b"}},
        {";a", ";", 0, {"", "a"}},
        {"a;;b", ";", 0, {"a", "", "b"}},
        {" sin separador ", ";", 0, {"sin separador"}},
        {"", ";", 0, {}},
        {"", ";", 2, {"", ""}},
        {"a\tb", ";", 0, {"ab"}},
        {"a|b|c", "|", 2, {"a", "b", "c"}},
        {"a;b", ";;", 0, {"a;b"}},
        {"a;b", "", 0, {"a;b"}},
    };
    for (const auto& [registro, separador, campos, esperado] : casos) {
        Coleccion datos;
        datos.add(QStringLiteral("viejo"));
        EXPECT_TRUE(motor.booFSP_COL(registro, datos, separador, int16_t(campos))) << registro.toStdString();
        EXPECT_EQ(prueba::textos(datos), esperado) << registro.toStdString();
        EXPECT_TRUE(motor.booDescomponerRegistro(registro, datos, separador, int16_t(campos)));
        EXPECT_EQ(prueba::textos(datos), esperado) << registro.toStdString();
    }
    Coleccion datos;
    EXPECT_FALSE(motor.booFSP_COL(QString(32768, 'a'), datos, ";", 0));
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"FSP_COL"});
}

TEST(Salidas, FicheroDeDatosPorBloques)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base;
    for (const char* tipo : {"INI", "DEC", "FIR"}) base.agregarTipo(tipo, {definidor(tipo), campo("X", "TXT", 2)});
    clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));
    testsupport::TempDir dir;
    const QString fichero = dir.file("DATOS.TXT");

    auto listar = [&](const QByteArray& contenido) {
        EXPECT_TRUE(testsupport::writeBytes(fichero, contenido));
        Coleccion contenedor;
        contenedor.add(QStringLiteral("viejo"));
        motor.TratarFicheroDatos(fichero, contenedor);
        QStringList tipos;
        for (int i = 2; i <= contenedor.count(); i += 4) tipos << contenedor[i].toString().mid(13);
        return tipos;
    };
    EXPECT_EQ(listar("INIa1\r\nDECb1\r\n   \r\nFIRc1\r\nINIa2\r\nDECb2\r\nDECb3\r\nINIa3\r\nFIRx\r\n"),
              (QStringList{"INI", "DEC", "FIR", "INI", "DEC", "INI"}));
    // Records before the first opening one are left out.
    EXPECT_EQ(listar("DECb1\r\nINIa1\r\nDECb1\r\n"), (QStringList{"INI", "DEC"}));
    // A line that no format identifies stops the listing, silently.
    EXPECT_EQ(listar("INIa1\r\nZZZ\r\nDECb1\r\n"), QStringList{"INI"});
    EXPECT_TRUE(ui->boxes().isEmpty());

    EXPECT_TRUE(testsupport::writeBytes(fichero, "INIa1\r\nDECb1"));
    Coleccion contenedor;
    motor.TratarFicheroDatos(fichero, contenedor);
    ASSERT_EQ(contenedor.count(), 8);
    EXPECT_EQ(contenedor[1].toString(), QString(100, '-'));
    EXPECT_EQ(contenedor[2].toString(), "    Formato: INI");
    EXPECT_EQ(prueba::textos(*contenedor[8].value<ColeccionPtr>()), (QStringList{"DEC", "b1"}));

    motor.TratarFicheroDatos(dir.file("NO_EXISTE.TXT"), contenedor);
    EXPECT_TRUE(contenedor.isEmpty());
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"Tratamiento Datos"});
}

TEST(Salidas, ListadosDeFormatos)
{
    platform::ScopedRecordingUi ui;
    BaseFormatos base;
    Fila nif = campo("NIF", "TXT", 9, 12);
    nif.defineReg = "S";
    nif.obligatorio = "S";
    nif.valDef = "X";
    nif.descripcion = "NIF";
    nif.objeto = "DECLARANTE";
    nif.propiedad = "NIF";
    nif.tipoVisor = "OCULTO,";
    Fila relleno = campo("RELLENO", "NUM+-", 4);
    relleno.valDef = "FILLER";
    base.agregarTipo("R1", {definidor("R01"), nif, relleno, prueba::tabla("T", 2, 2), campo("A", "CENT", 5, 7),
                            campo(QString(45, 'N'), "NE+", 3)});
    base.agregarTipo("R2", {definidor("R02")});
    clsProcesadorFicheros motor;
    ASSERT_TRUE(base.cargar(motor));

    Coleccion grid;
    EXPECT_TRUE(motor.booGridCampos_Formato("r2", grid));
    EXPECT_FALSE(motor.booGridCampos_Formato("R1", grid));
    EXPECT_EQ(prueba::titulosCajas(*ui), QStringList{"Carga de Campos"});
    ASSERT_EQ(grid.count(), 4);
    EXPECT_EQ(grid[1].toString(), "-\tTIPO\tTXT\t3\tR02\tS\t\t \t\t\t");
    EXPECT_EQ(grid[3].toString(), "12\tNIF\tTXT\t9\tX\tS\tNIF\tS\tDECLARANTE\tNIF\tOCULTO,");
    EXPECT_EQ(grid[4].toString(), "-\tRELLENO\tNUM+-\t4\tFILLER\t \t\t \t\t\t");
    ui->clear();
    motor.ResumenFormatos(grid);
    motor.ResumenFormatos(grid);
    EXPECT_EQ(grid.count(), 4);

    Coleccion entradas;
    motor.ObtenerDatosFormato("r1", entradas);
    ASSERT_EQ(entradas.count(), 7);
    const QStringList tercera = prueba::textos(*entradas[3].value<ColeccionPtr>());
    EXPECT_EQ(tercera, (QStringList{"R1", "3", "13", "16", "4", "NUM+-", "+0", "RELLENO", "", "false", "false", "4",
                                    ""}));
    const QStringList sexta = prueba::textos(*entradas[6].value<ColeccionPtr>());
    EXPECT_EQ(sexta.mid(0, 4), (QStringList{"R1", "6", "29", "33"}));
    EXPECT_EQ(sexta[7], "A");
    EXPECT_EQ(entradas[2].value<ColeccionPtr>()->item(10).toBool(), true);
    EXPECT_EQ(entradas[2].value<ColeccionPtr>()->item(13).toString(), "OCULTO,");

    Coleccion informe;
    ASSERT_TRUE(motor.booInformeFormatos(" r1", informe));
    const QStringList lineas = prueba::textos(informe);
    ASSERT_EQ(lineas.size(), 12);
    EXPECT_EQ(lineas[1], "    Formato: R1");
    EXPECT_EQ(lineas[3], "    1     1     3     3       TXT  R01       TIPO" + QString(36, ' '));
    EXPECT_EQ(lineas[5], "    3    13    16     4       NUM+-+0        RELLENO" + QString(33, ' '));
    // The table's rows: row 2 starts where row 1 ends.
    EXPECT_EQ(lineas[6], "    4    17    21     5     7 CENT           A" + QString(39, ' '));
    EXPECT_EQ(lineas[7], "    5    22    28     3       NE+  0         " + QString(40, 'N'));
    EXPECT_EQ(lineas[8], "    6    29    33     5     7 CENT           A" + QString(39, ' '));
    EXPECT_EQ(lineas[9], "    7    34    40     3       NE+  0         " + QString(40, 'N'));
    for (int i = 3; i <= 9; ++i) EXPECT_EQ(lineas[i].size(), 85) << i;
    EXPECT_EQ(lineas[10], "");
    EXPECT_EQ(lineas[11], "    Formato: R1  tiene longitud de Registro 40");

    testsupport::TempDir dir;
    const QString fichero = dir.file("FORMATOS.TXT");
    EXPECT_TRUE(motor.booFormato_A_Fichero("", fichero));
    QString texto;
    ASSERT_TRUE(platform::readTextFile(fichero, texto));
    EXPECT_EQ(platform::splitLines(texto).size(), 12 + 6);
    EXPECT_TRUE(texto.contains("\r\n\r\n    Formato: R1  tiene longitud"));
    EXPECT_TRUE(motor.booFormato_A_Fichero("R9", fichero));
    EXPECT_EQ(testsupport::readBytes(fichero), QByteArray());

    ImpresoraInstalada impresora;
    EXPECT_TRUE(motor.booFormato_A_Impresora(""));
    EXPECT_EQ(impresora.registro.documentos, 2);
    EXPECT_EQ(impresora.registro.lineas.size(), 12 + 6 + 2);
    EXPECT_EQ(prueba::titulosCajas(*ui), (QStringList{"Carga de Campos", "Carga de Campos"}));
}

TEST(Salidas, AjusteDeColumnasYSecuencia)
{
    using namespace ModFunction;
    EXPECT_EQ(strFijarLongitudTexto(5, "ABC", true), "ABC  ");
    EXPECT_EQ(strFijarLongitudTexto(3, "ABCDE", true), "ABC");
    EXPECT_EQ(strFijarLongitudTexto(3, "ABCDE", false), "ABCDE");
    EXPECT_EQ(strFijarLongitudTexto(0, "", true), "");
    EXPECT_EQ(strFijarLongitudTexto(0, "AB", true), "");
    EXPECT_EQ(strFijarLongitudTexto(0, "AB", false), "AB");
    EXPECT_EQ(strFijarLongitudTexto(4, "TAB", false), "TAB ");
    EXPECT_EQ(strFijarLongitudNumero(0, 5), "     ");
    EXPECT_EQ(strFijarLongitudNumero(42, 5), "   42");
    EXPECT_EQ(strFijarLongitudNumero(-7, 3), " -7");
    EXPECT_EQ(strFijarLongitudNumero(123456, 5), "12345");

    struct Caso {
        QStringList tipos;
        QList<bool> resultados;
        QString final;
    };
    const QList<Caso> casos = {
        {{"INI", "DEC", "FIR"}, {true, true, true}, " "},
        {{"INI", "DEC", "DEC"}, {true, true, false}, "D"},
        {{"INI", "INI"}, {true, false}, "I"},
        {{"INI", "FIR"}, {true, false}, "I"},
        {{"DEC"}, {false}, " "},
        {{"ini"}, {false}, " "},
        {{"INI", "DEC", "INI", "X01", "FIR"}, {true, true, true, true, true}, " "},
    };
    for (const Caso& c : casos) {
        QString estado = " ";
        QList<bool> resultados;
        for (const QString& t : c.tipos) resultados << booComprobarSecuencia(t, estado);
        EXPECT_EQ(resultados, c.resultados) << c.tipos.join(",").toStdString();
        EXPECT_EQ(estado, c.final) << c.tipos.join(",").toStdString();
    }
    QString otro = "X";
    EXPECT_FALSE(booComprobarSecuencia("INI", otro));
    EXPECT_EQ(otro, "X");
}
