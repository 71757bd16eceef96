// The import file of Utilidades' import wizard on any bytes, as a file
// another program wrote reaches it: the started main program's own
// importer checks every line by the shipped import format and stores what
// passes in a real user database, through the wizard's steps. Whatever the
// file holds, the wizard ends its steps, and the user database stays whole
// and keeps its rules.

#include "fuzz/FuzzApoyo.h"
#include "platform/Folders.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"
#include "records/ImportarDatos.h"
#include "records/clsImportador.h"
#include "shell/Contexto.h"
#include "shell/TRV180_MAIN.h"

#include "data/clsInterfazAlmacDAO36.h"
#include "import/F_IMPORTAR.h"
#include "import/clsGesImportacion.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

struct Entorno {
    std::unique_ptr<QApplication> app;
    std::unique_ptr<platform::ScopedRecordingUi> ui;
    std::unique_ptr<shell::Contexto> ctx;
    std::unique_ptr<records::clsImportador> importador;
    std::unique_ptr<importacion::clsGesImportacion> gestor;
};

// Kept to the end of the process: taken apart at exit, after Qt's own
// statics, the program's windows would fall over.
Entorno& entorno()
{
    static Entorno* e = new Entorno;
    return *e;
}

platform::sql::Database& bd() { return *entorno().ctx->objBDEscritura->Dtb(); }

void exec(const char* p_texto)
{
    auto st = bd().prepare(QString::fromLatin1(p_texto));
    fuzz::exigir(st.exec(), p_texto);
}

QStringList filas(const char* p_texto)
{
    QStringList l;
    auto st = bd().prepare(QString::fromLatin1(p_texto));
    while (st.next()) l << st.value(0).toString();
    return l;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* p_argc, char*** p_argv)
{
    // No display; the program folder is the build's, every folder the
    // program writes in is the run's own.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_LOGGING_RULES", "default.warning=false", 1);
    ::setenv("ZKQ_PROGRAM_DIR", ZKQ_FUZZ_PROGRAM_DIR, 1);
    for (const char* v : {"ZKQ_STATE_DIR", "ZKQ_WINDIR", "ZKQ_WORK_DIR"}) {
        const QString carpeta = fuzz::carpeta() + QLatin1Char('/') + QString::fromLatin1(v);
        fuzz::exigir(QDir().mkpath(carpeta), "no folder for the program");
        ::setenv(v, QFile::encodeName(carpeta).constData(), 1);
    }
    Entorno& e = entorno();
    e.app = std::make_unique<QApplication>(*p_argc, *p_argv);
    e.ui = std::make_unique<platform::ScopedRecordingUi>();
    e.ctx = std::make_unique<shell::Contexto>();
    e.ctx->dialogosInstalacion.booPreguntarRed = [] { return false; };
    e.ctx->dialogosInstalacion.booPedirCarpeta = [](QString&) { return false; };
    fuzz::exigir(shell::TRV180_MAIN::Main(*e.ctx), "the program does not start");
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->close();
    // The presenter whose contact person an imported declarant takes.
    exec("INSERT INTO PERSONAS (NIF, NOMBRE, CODPROV, DESCPROV) VALUES ('12345678Z', 'GARCIA LOPEZ JUAN', 48, "
         "'ZELVORA')");
    exec("INSERT INTO PRESENTADOR (COD_PRESENTADOR, NIF_PRES, TIPO_CONTACTO, NOM_PERSONA, TEL_PERSONA) "
         "VALUES ('PRESENTADOR', '12345678Z', 'P', 'GARCIA LOPEZ JUAN', 944000000)");
    e.importador = std::make_unique<records::clsImportador>(*e.ctx);
    e.importador->strIdioma = QStringLiteral("C");
    e.gestor = records::objPrepararImportacion(*e.ctx, QStringLiteral("C"), *e.importador);
    fuzz::exigir(e.gestor != nullptr, "the import wizard does not start");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_datos, size_t p_tamano)
{
    Entorno& e = entorno();
    const QByteArray bytes(reinterpret_cast<const char*>(p_datos), qsizetype(p_tamano));
    const QString ruta = fuzz::escribir(QStringLiteral("importar.txt"), bytes);
    {
        importacion::F_IMPORTAR f(*e.gestor, QStringLiteral("C"));
        // The character set by the file's last byte: either may be chosen.
        f.cboJuego()->setCurrentIndex(!bytes.isEmpty() && (bytes.back() & 1) ? 1 : 0);
        f.txtFichero()->setText(ruta);
        f.cmd(1)->click();
        if (f.intPaso() >= 1 && f.cmd(1)->isEnabled()) f.cmd(1)->click();
        if (f.booExistenDatos()) f.opt(0)->setChecked(true);
        if (f.intPaso() >= 2 && f.cmd(1)->isEnabled()) f.cmd(1)->click();
        fuzz::exigir(f.frmAvance() == nullptr, "a progress window left open");
    }
    fuzz::exigir(filas("PRAGMA integrity_check") == QStringList{QStringLiteral("ok")}, "a damaged user database");
    fuzz::exigir(filas("PRAGMA foreign_key_check").isEmpty(), "a row without the row it hangs from");
    fuzz::exigir(filas("SELECT COUNT(*) FROM PERCEPTOR p WHERE NOT EXISTS (SELECT 1 FROM PERSONAS s WHERE s.NIF = "
                       "p.NIFPERC)") == QStringList{QStringLiteral("0")},
                 "a recipient line without its person");
    // The user database as before: the presenter only.
    exec("DELETE FROM PERCEPTOR");
    exec("DELETE FROM MARCAS_IMPORTACION");
    exec("DELETE FROM DECLARANTE");
    exec("DELETE FROM PERSONAS WHERE NIF <> '12345678Z'");
    e.ui->get().clear();
    return 0;
}
