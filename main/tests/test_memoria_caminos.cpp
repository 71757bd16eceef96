// What a road read and computed goes back when it ends, with the window it
// was run from still open: the 10-I batch of the recipient list; and before
// the box that tells a run ended well waits for the user.

#include "test_perceptores_entorno.h"

#include "lists/ctrlLista.h"
#include "recipients/F_PERCEPTOR_LISTA.h"
#include "presentation/FicherosIntercambio.h"
#include "returns115/F_ELEGIR_PERCEPTORES.h"

#include "platform/RecordingUi.h"
#include "platform/testsupport/AlMostrarse.h"
#include "platform/testsupport/DatosGenerados.h"

#include <QApplication>
#include <sqlite3.h>

#include <functional>

namespace {

const QString kDecl = QStringLiteral("B48000004");
constexpr int kMB = 1024 * 1024;

// The bytes of the connection's page cache.
int cacheUsada(platform::sql::Database& db)
{
    int actual = 0, pico = 0;
    sqlite3_db_status(db.handle(), SQLITE_DBSTATUS_CACHE_USED, &actual, &pico, 0);
    return actual;
}

// The recording UI, which also runs a look at each box while it is shown.
class CajasVistas : public platform::RecordingUi {
public:
    explicit CajasVistas(std::function<void()> p_Mirar) : m_Mirar(std::move(p_Mirar)) {}
    platform::MsgResult messageBox(const platform::MessageBoxCall& p_Caja) override
    {
        m_Mirar();
        return RecordingUi::messageBox(p_Caja);
    }

private:
    std::function<void()> m_Mirar;
};

class MemoriaCaminos : public EntornoPerceptores {
protected:
    void TearDown() override
    {
        recipients::EstablecerAccionesListaPerceptores({});
        EntornoPerceptores::TearDown();
    }
};

} // namespace

TEST_F(MemoriaCaminos, ElLoteDe10IDeLaListaDevuelveLoQueLeyoConLaListaAbierta)
{
    constexpr int n = 3000;
    ASSERT_TRUE(bd().beginTransaction());
    ASSERT_TRUE(bd().exec("INSERT INTO PERSONAS (NIF, NOMBRE, DESCPROV) VALUES (?, 'ARANA BENGOA IKER', 'ZELVORA')",
                          {kDecl}));
    ASSERT_TRUE(bd().exec("INSERT INTO DECLARANTE (NIF) VALUES (?)", {kDecl}));
    testsupport::perceptoresBare(bd(), kDecl, 0, n);
    ASSERT_TRUE(bd().commit());
    auto declarante = nuevo("DECLARANTE");
    poner(*declarante, "DECLARANTE", "NIF", kDecl);
    poner(*declarante, "DECLARANTE", "NOMBRE", QStringLiteral("ARANA BENGOA IKER"));

    // The batch, as the certificate printing runs it: every chosen
    // recipient's lines read through the user database.
    qsizetype elegidos = 0;
    bool eleccionAbierta = true;
    int cacheDelLote = 0;
    recipients::AccionesListaPerceptores acciones;
    acciones.Certificados10I = [&](const common::Coleccion& perceptores, const QString&) {
        elegidos = perceptores.count();
        eleccionAbierta = false;
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<returns115::F_ELEGIR_PERCEPTORES*>(w)) eleccionAbierta = true;
        auto st = bd().prepare(QStringLiteral("SELECT * FROM PERCEPTOR WHERE NIFDECL_PERC = ?"));
        st.bind(1, kDecl);
        while (st.next()) {
        }
        cacheDelLote = cacheUsada(bd());
    };
    recipients::EstablecerAccionesListaPerceptores(acciones);

    recipients::F_PERCEPTOR_LISTA lista(ctx);
    lista.colDatos.add(QVariant::fromValue(declarante), "DECLARANTE");
    lista.colDatos.add(QVariant::fromValue(nuevo("PERCEPTOR")), "PERCEPTOR");
    lista.show();
    ASSERT_EQ(lista.grdPerceptores()->datos().lngNumRegistros(), n) << boxes().toStdString();
    testsupport::AlMostrarse<returns115::F_ELEGIR_PERCEPTORES> eleccion([](returns115::F_ELEGIR_PERCEPTORES& f) {
        f.cmd_Click(2);  // Seleccionar todos
        f.cmd_Click(0);
    });
    lista.cmd_Click(5);

    ASSERT_TRUE(eleccion.booVisto());
    EXPECT_EQ(elegidos, n) << boxes().toStdString();
    // The choice's list of every recipient is gone before the batch runs.
    EXPECT_FALSE(eleccionAbierta);
    // What the batch read is given back once it has ended, while the list
    // stays open.
    ASSERT_GT(cacheDelLote, kMB);
    EXPECT_TRUE(lista.isVisible());
    EXPECT_LT(cacheUsada(bd()), kMB / 4);
}

TEST_F(MemoriaCaminos, LaCajaQueCierraUnaPresentacionEsperaConLoLeidoDevuelto)
{
    ASSERT_TRUE(bd().beginTransaction());
    ASSERT_TRUE(bd().exec("INSERT INTO PERSONAS (NIF, NOMBRE, DESCPROV) VALUES (?, 'ARANA BENGOA IKER', 'ZELVORA')",
                          {kDecl}));
    ASSERT_TRUE(bd().exec("INSERT INTO DECLARANTE (NIF) VALUES (?)", {kDecl}));
    testsupport::perceptoresBare(bd(), kDecl, 0, 3000);
    ASSERT_TRUE(bd().commit());
    // What a run read through the user database, as its checks and data
    // file read every line.
    auto st = bd().prepare(QStringLiteral("SELECT * FROM PERCEPTOR WHERE NIFDECL_PERC = ?"));
    st.bind(1, kDecl);
    while (st.next()) {
    }
    st = {};
    ASSERT_GT(cacheUsada(bd()), kMB);
    int cacheEnLaCaja = -1;
    auto previa = platform::setUi(std::make_unique<CajasVistas>([&] { cacheEnLaCaja = cacheUsada(bd()); }));
    presentation::InformarEjecucionCorrecta({QString(), QStringLiteral("/tmp/10I.PDF"), QString(), {}}, {},
                                            QStringLiteral("C"), QStringLiteral("10I"));
    platform::setUi(std::move(previa));
    EXPECT_GE(cacheEnLaCaja, 0);
    EXPECT_LT(cacheEnLaCaja, kMB / 4);
}
