// The progress window while one large declarant's records are read and
// its copies composed: it is let through at every step of its percentage,
// so it paints what it shows and hears Cancelar before the reading ends,
// not only once the copies begin; a copy's bar fills as its sheets go.

#include "EntornoModulo.h"

#include "form180/Principal.h"

#include "platform/RecordingUi.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/frmProgreso.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using pruebas180::EntornoModulo;

namespace {

class CarpetaPrograma {
public:
    explicit CarpetaPrograma(const QString& carpeta) : m_anterior(qgetenv("ZKQ_PROGRAM_DIR"))
    {
        qputenv("ZKQ_PROGRAM_DIR", carpeta.toLocal8Bit());
    }
    ~CarpetaPrograma() { qputenv("ZKQ_PROGRAM_DIR", m_anterior); }

private:
    QByteArray m_anterior;
};

// What the window shows each time the run lets its events through.
struct Vista {
    QString proceso;
    int porcentaje = 0;
};

// One declarant of that many recipients to a PDF with both copies, run in
// this process; alVer sees the window at each turn of its events (a zero
// timer fires once a turn).
struct Ejecucion {
    int estado = -1;
    QString pdf;
    QStringList codigos;
};

Ejecucion ejecutar(EntornoModulo& e, int perceptores, const std::function<void(printservices::frmProgreso&)>& alVer)
{
    e.escribirDatos(e.declaracion(QStringLiteral("22222222J"), QStringLiteral("REF0000000001"), perceptores));
    Ejecucion r;
    const QString carpetaPdf = e.fichero(QStringLiteral("Año 2015 pdf"));
    EXPECT_TRUE(QDir().mkpath(carpetaPdf));
    r.pdf = carpetaPdf + QStringLiteral("/salida.pdf");
    e.escribirParametros({{"FicheroPDF", r.pdf}, {"COPIASADMINISTRACION", "1"}, {"COPIASINTERESADO", "1"}});
    QTimer sondeo;
    sondeo.setInterval(0);
    QObject::connect(&sondeo, &QTimer::timeout, [&] {
        auto* progreso = kwp180::Principal::objGestorProgreso;
        if (progreso && progreso->ventana()) alVer(*progreso->ventana());
    });
    sondeo.start();
    r.estado = kwp180::Principal::Main(e.ficheroParametros());
    sondeo.stop();
    r.codigos = e.codigos();
    return r;
}

const QString kLeyendo = QStringLiteral("Procesando declaración número 1");

bool booLeyendo(const printservices::frmProgreso& v)
{
    return v.lblProceso()->text() == kLeyendo;
}

} // namespace

TEST(VentanaProgreso, MuestraCadaPasoDeLaLecturaMientrasLee)
{
    EntornoModulo e(true);
    CarpetaPrograma carpeta(e.carpetaPrograma());
    platform::ScopedRecordingUi ui;
    QList<int> leyendo, copia;
    const QString administracion = QStringLiteral("Imprimiendo ejemplar para la Administración ...");
    const Ejecucion r = ejecutar(e, 300, [&](printservices::frmProgreso& v) {
        if (booLeyendo(v)) leyendo << int(v.curPorcentaje().units());
        if (v.lblProceso()->text() == administracion) copia << int(v.curPorcentaje().units());
    });
    EXPECT_EQ(r.estado, 0) << r.codigos.join(u',').toStdString();
    EXPECT_TRUE(QFileInfo(r.pdf).size() > 0);
    // Three hundred records of 500 characters make a hundred steps of the
    // percentage, each shown to the window before the next record: the
    // window saw the reading go up from its start, one step at a time.
    ASSERT_FALSE(leyendo.isEmpty()) << "the window was never let through while the records were read";
    QList<int> pasos;
    for (int p : leyendo)
        if (pasos.isEmpty() || pasos.last() != p) pasos << p;
    EXPECT_GE(pasos.size(), 60) << pasos.size();
    EXPECT_LE(pasos.first(), 2);
    for (int i = 1; i < pasos.size(); ++i) EXPECT_LE(pasos[i] - pasos[i - 1], 2) << i;
    // The administration's copy of the one declaration fills the bar as
    // its sheets of recipients are composed, up to the whole.
    QList<int> hojas;
    for (int p : copia)
        if (hojas.isEmpty() || hojas.last() != p) hojas << p;
    EXPECT_GE(hojas.size(), 5) << hojas.size();
    EXPECT_TRUE(std::is_sorted(hojas.begin(), hojas.end()));
    ASSERT_FALSE(hojas.isEmpty());
    EXPECT_EQ(hojas.last(), 100);
}

TEST(VentanaProgreso, CancelarMientrasSeLeeParaLaLecturaYNoDejaPdf)
{
    EntornoModulo e(true);
    CarpetaPrograma carpeta(e.carpetaPrograma());
    platform::ScopedRecordingUi ui;
    ui->queueAnswer(platform::MsgResult::Yes);  // "cancel the process?"
    int alPulsar = -1;
    QList<Vista> despues;
    const Ejecucion r = ejecutar(e, 300, [&](printservices::frmProgreso& v) {
        const Vista vista{v.lblProceso()->text(), int(v.curPorcentaje().units())};
        if (alPulsar >= 0) {
            despues << vista;
            return;
        }
        // A third of the way through the records.
        if (booLeyendo(v) && vista.porcentaje >= 30) {
            alPulsar = vista.porcentaje;
            v.cmdCancelar()->click();
        }
    });
    ASSERT_GE(alPulsar, 30) << "Cancelar could not be pressed while the records were read: "
                            << r.codigos.join(u',').toStdString();
    EXPECT_LT(alPulsar, 100);
    EXPECT_NE(r.estado, 0);
    ASSERT_GE(r.codigos.size(), 2);
    EXPECT_EQ(r.codigos.mid(r.codigos.size() - 2).join(u'|'), QStringLiteral("993 GRV|111 MEN"));
    // The reading stopped at the record it was on: no later step was shown,
    // and no copy was begun.
    for (const Vista& vista : despues) {
        EXPECT_LE(vista.porcentaje, alPulsar + 1) << vista.proceso.toStdString();
        EXPECT_TRUE(vista.proceso == kLeyendo || vista.proceso.isEmpty()) << vista.proceso.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(r.pdf));
    EXPECT_TRUE(QDir(QFileInfo(r.pdf).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_TRUE(QDir(e.carpetaUnidad()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
