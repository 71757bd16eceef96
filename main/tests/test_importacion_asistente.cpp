// The import wizard of the Utilities menu end to end: the real importer on
// the started program's user database, a file of declarants with their
// recipients checked and imported through the wizard's steps.

#include "test_importador_entorno.h"

#include "platform/testsupport/EnlacesPlantados.h"

#include "records/ImportarDatos.h"

#include "import/F_IMPORTAR.h"
#include "import/clsGesImportacion.h"
#include "platform/Folders.h"
#include "platform/TextCodec.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

class AsistenteImportacion : public EntornoImportador {
protected:
    // The file written, checked and imported; the lines of the last step.
    // The file in the code page, read with the character set (0 "ANSI",
    // 1 "ASCII").
    QStringList importar(importacion::clsGesImportacion& gestor, const QStringList& lineas,
                         platform::CodePage pagina = platform::CodePage::Ansi1252, int juego = 0)
    {
        const QString ruta = platform::joinPath(platform::stateFolder(), "importar.txt");
        EXPECT_TRUE(platform::writeTextLines(ruta, lineas, pagina));
        return pasos(gestor, ruta, juego);
    }
    // The wizard's steps on a file already written.
    QStringList pasos(importacion::clsGesImportacion& gestor, const QString& ruta, int juego = 0)
    {
        importacion::F_IMPORTAR f(gestor, "C");
        f.cboJuego()->setCurrentIndex(juego);
        f.txtFichero()->setText(ruta);
        f.cmd(1)->click();
        f.cmd(1)->click();
        // Declarants the program holds: their recipients are added.
        if (f.booExistenDatos()) f.opt(0)->setChecked(true);
        f.cmd(1)->click();
        EXPECT_EQ(f.intPaso(), 3);
        cabecera = f.lbl9()->text();
        QStringList l;
        for (int i = 0; i < f.lstErrores()->count(); ++i) l << f.lstErrores()->item(i)->text();
        return l;
    }
    QStringList fichero()
    {
        return {declaranteLinea("B48000004", "PRIMERA SL"),
                perceptorLinea("B48000004", "11111111H", "UNO UNO ANE"),
                declaranteLinea("B48000012", "SEGUNDA SL"),
                perceptorLinea("B48000012", "22222222J", "DOS DOS ANE"),
                perceptorLinea("B48000012", "33333333P", "TRES TRES ANE")};
    }
    QString importacionMensaje(importacion::clsGesImportacion& g, const char* codigo) { return g.strMensaje(codigo); }
    QString cabecera;
};

TEST_F(AsistenteImportacion, DosDeclarantesConSusPerceptores)
{
    const auto gestor = records::objPrepararImportacion(ctx, "C", *imp);
    ASSERT_TRUE(gestor);
    ASSERT_EQ(gestor->colFormatosImportacion.count(), 1);
    EXPECT_EQ((*gestor->colFormatosImportacion.findAt(1))->strDescripcion, mensaje("PAN", 35));
    EXPECT_EQ(gestor->StrFicheroINI, ctx.strFicheroINI);
    // What was stored, entity by entity, closes the list.
    EXPECT_EQ(importar(*gestor, fichero()),
              QStringList({"Declarante: 2 registros importados, 0 no importados",
                           "Perceptor: 3 registros importados, 0 no importados"}));
    EXPECT_EQ(cabecera, importacionMensaje(*gestor, "M_FINAL_IMPORTACION"));
    EXPECT_EQ(filas("SELECT NIF FROM DECLARANTE ORDER BY 1"), QStringList({"B48000004", "B48000012"}));
    EXPECT_EQ(filas("SELECT NIFDECL_PERC, NIFPERC FROM PERCEPTOR ORDER BY NUM_PERCEPCION"),
              QStringList({"B48000004|11111111H", "B48000012|22222222J", "B48000012|33333333P"}));
    EXPECT_EQ(filas("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION ORDER BY 1"),
              QStringList({"B48000004", "B48000012"}));
    // The wizard remembers the file in the main INI.
    EXPECT_TRUE(gestor->strParametroIni("Fichero").endsWith("importar.txt"));
    EXPECT_EQ(boxes(), "");
}

TEST_F(AsistenteImportacion, FalloEnElSegundoDeclaranteLoDejaComoEstaba)
{
    // The second declarant is stored already, with one recipient line.
    declarante("B48000012", "SEGUNDA SL");
    perceptor("B48000012", 1, "87654321X", "ARANA GOITI JON");
    const QString antes = filas("SELECT NIFDECL_PERC, NUM_PERCEPCION, NIFPERC FROM PERCEPTOR").join(';');
    sql("CREATE TRIGGER fallo BEFORE INSERT ON PERCEPTOR WHEN NEW.NIFPERC = '33333333P' "
        "BEGIN SELECT RAISE(ABORT, 'fallo provocado'); END");
    const auto gestor = records::objPrepararImportacion(ctx, "C", *imp);
    ASSERT_TRUE(gestor);
    const QStringList lista = importar(*gestor, fichero());
    EXPECT_EQ(filas("SELECT NIF FROM DECLARANTE ORDER BY 1"), QStringList({"B48000004", "B48000012"}));
    EXPECT_EQ(filas("SELECT NIFDECL_PERC, NUM_PERCEPCION, NIFPERC FROM PERCEPTOR WHERE NIFDECL_PERC = 'B48000012'")
                  .join(';'),
              antes);
    EXPECT_EQ(filas("SELECT NIFPERC FROM PERCEPTOR WHERE NIFDECL_PERC = 'B48000004'"), QStringList({"11111111H"}));
    EXPECT_EQ(filas("SELECT IDENTIFICADOR FROM MARCAS_IMPORTACION"), QStringList({"B48000004"}));
    // The importer names the declarant; the wizard says what is in and
    // which group is not.
    EXPECT_EQ(cabecera, importacionMensaje(*gestor, "M_IMPORTACION_DETENIDA"));
    EXPECT_TRUE(lista.contains(mensaje("PAN", 142) + " (B48000012)")) << lista.join('\n').toStdString();
    EXPECT_EQ(lista.mid(lista.size() - 4),
              QStringList({importacionMensaje(*gestor, "M_GRUPOS_IMPORTADOS").arg(1),
                           importacionMensaje(*gestor, "M_GRUPO_NO_IMPORTADO").arg("Declarante").arg(3),
                           "Declarante: 1 registro importado, 1 no importado",
                           "Perceptor: 1 registro importado, 2 no importados"}));
}

// A letter is read in the file's own character set; a character the user
// database cannot hold refuses its record, named as the print modules name
// it, and never reaches the database as "?".
TEST_F(AsistenteImportacion, CaracteresQueNoCabenSeRechazanNombrandolos)
{
    const QString nombre = QString::fromUtf8("CAÑADA ÚNICA ANE");
    // Stored folded to the host's letters, as every import stores names.
    const QString guardado = QString::fromUtf8("CAÑADA UNICA ANE");
    const struct {
        const char* caso;
        platform::CodePage pagina;
        int juego;
        QString nombre;
        QString guardado;  // empty: refused
        const char* byte;
    } casos[] = {
        {"fichero OEM leido como ASCII", platform::CodePage::Oem850, 1, nombre, guardado, ""},
        {"fichero Windows leido como ANSI", platform::CodePage::Ansi1252, 0, nombre, guardado, ""},
        {"fichero Windows leido como ASCII", platform::CodePage::Ansi1252, 1, nombre, "", "0xDA"},
        {"byte sin caracter en ANSI", platform::CodePage::Ansi1252, 0, "UNO " + QString(QChar(0x81)) + " ANE", "",
         "0x81"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sql("DELETE FROM PERCEPTOR");
        sql("DELETE FROM MARCAS_IMPORTACION");
        sql("DELETE FROM DECLARANTE");
        sql("DELETE FROM PERSONAS WHERE NIF <> '12345678Z'");
        const auto gestor = records::objPrepararImportacion(ctx, "C", *imp);
        ASSERT_TRUE(gestor);
        const QStringList lista = importar(*gestor, {declaranteLinea("B48000004", "PRIMERA SL"),
                                                     perceptorLinea("B48000004", "11111111H", c.nombre),
                                                     perceptorLinea("B48000004", "22222222J", "DOS DOS ANE")},
                                           c.pagina, c.juego);
        EXPECT_FALSE(filas("SELECT NOMBRE FROM PERSONAS").join('|').contains('?'));
        if (!c.guardado.isEmpty()) {
            EXPECT_EQ(valor("SELECT NOMBRE FROM PERSONAS WHERE NIF = '11111111H'").toString(), c.guardado);
            continue;
        }
        EXPECT_EQ(cuenta("PERSONAS", "NIF = '11111111H'"), 0);
        EXPECT_EQ(filas("SELECT NIFPERC FROM PERCEPTOR"), QStringList({"22222222J"}));
        QStringList log;
        ASSERT_TRUE(platform::readTextLines(gestor->strFicheroLog, log));
        const QString motivo = QString::fromUtf8("Carácter no válido (byte %1) en el campo 'NOMBRE_PERC' del registro")
                                   .arg(QLatin1String(c.byte));
        EXPECT_TRUE(log.join('\n').contains(motivo)) << log.join('\n').toStdString();
        EXPECT_TRUE(lista.contains("Otros registros del fichero: 1 no importado (vea los registros rechazados)"))
            << lista.join('\n').toStdString();
    }
}

TEST_F(AsistenteImportacion, DeclaranteSinNifAnulaLaImportacion)
{
    QStringList lineas = fichero();
    lineas.insert(2, declaranteLinea("", "SIN NIF SL"));
    const auto gestor = records::objPrepararImportacion(ctx, "E", *imp);
    ASSERT_TRUE(gestor);
    const QStringList lista = importar(*gestor, lineas);
    EXPECT_TRUE(filas("SELECT NIF FROM DECLARANTE").isEmpty());
    EXPECT_TRUE(filas("SELECT NIFPERC FROM PERCEPTOR").isEmpty());
    const QString anulada = importacionMensaje(*gestor, "M_IMPORTACION_ANULADA");
    EXPECT_TRUE(anulada.startsWith("Fitxategiak"));
    ASSERT_FALSE(lista.isEmpty());
    EXPECT_EQ(lista.first(), anulada);
    EXPECT_TRUE(lista.mid(1).join('|').startsWith("Aitortzailea: 0 erregistro inportatuta"))
        << lista.join('\n').toStdString();
}

// Links planted at every name the import writes (the file's name kept in
// the INI, the user database's companions): each run imports the same file,
// the victim stays as it was and nothing is made outside the folders (see
// platform/testsupport/EnlacesPlantados.h).
const QStringList kImportacion = {"estado/TRV180_2015.INI", "=trabajo/TRV180W15.MDB"};

class EnlacesImportacion : public AsistenteImportacion, public ::testing::WithParamInterface<enlaces::Caso> {};

TEST_P(EnlacesImportacion, Importacion)
{
    const auto gestor = records::objPrepararImportacion(ctx, "C", *imp);
    ASSERT_TRUE(gestor);
    // The file to import is the user's, not a name the import writes.
    const QString ruta = platform::joinPath(platform::stateFolder(), "importar.txt");
    ASSERT_TRUE(platform::writeTextLines(ruta, fichero()));
    enlaces::Plantador plantador(enlaces::carpetasActuales(ctx.strCarpetaTrabajo));
    plantador.plantar(GetParam());
    if (HasFatalFailure()) return;
    const QStringList informe = pasos(*gestor, ruta);
    const bool ok = informe == QStringList({"Declarante: 2 registros importados, 0 no importados",
                                           "Perceptor: 3 registros importados, 0 no importados"});
    plantador.comprobar(ok, ui->boxTexts(), kImportacion);
}

INSTANTIATE_TEST_SUITE_P(Caminos, EnlacesImportacion, ::testing::ValuesIn(enlaces::casos(kImportacion)),
                         enlaces::nombreCaso);

} // namespace
