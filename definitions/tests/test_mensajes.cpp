// Every message the main program shows has its row, in both languages, in
// the form-180 definition database, read through the message manager the
// way the program starts it.

#include "RutasDefiniciones.h"

#include "messages/MensajesPrograma.h"
#include "messages/clsGestorMensajes.h"
#include "platform/RecordingUi.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(MensajesPrograma, EveryRegisteredMessageHasBothTexts)
{
    platform::ScopedRecordingUi ui;
    messages::clsGestorMensajes gestor;
    ASSERT_TRUE(gestor.booInicializar(rutaDefinicion("TRV180R15.MDB"), "CON", "CON", 2015));
    QSet<QString> vistos;
    for (const messages::MensajePrograma& m : messages::kMensajesPrograma) {
        const QString grupo = QString::fromUtf8(m.grupo.data(), qsizetype(m.grupo.size()));
        const QString clave = grupo + " " + QString::number(m.numero);
        EXPECT_FALSE(vistos.contains(clave)) << "registered twice: " << clave.toStdString();
        vistos.insert(clave);
        const QString cas = gestor.strMensaje(grupo, m.numero, "C");
        const QString eus = gestor.strMensaje(grupo, m.numero, "E");
        EXPECT_FALSE(cas.isEmpty()) << clave.toStdString();
        EXPECT_FALSE(eus.isEmpty()) << clave.toStdString();
        // A Spanish text copied into the Basque column is a missing translation.
        EXPECT_NE(cas, eus) << clave.toStdString();
    }
    EXPECT_TRUE(ui->boxes().isEmpty());
}

} // namespace
