// The windows' messages as shipped in the definition database.

#include "submission/F_ARBOL_ERRORES.h"

#include "common/FormControls.h"
#include "common/clsGesMSG.h"
#include "platform/Folders.h"
#include "platform/RecordingUi.h"
#include "platform/SqlEngine.h"

#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(MensajesPresentacion, CadaCodigoEnLosDosIdiomas) {
    platform::ScopedRecordingUi ui;
    platform::sql::Database db;
    ASSERT_TRUE(db.open(QDir(platform::programFolder()).filePath(QStringLiteral("TRV180R15.MDB")),
                        platform::sql::OpenMode::ReadOnly));
    common::clsGesMSG msg;
    msg.strTabla = QStringLiteral("PRESENTACION_MENSAJES");
    ASSERT_TRUE(msg.booCargar(db));
    const char* codigos[] = {"M_GENERANDO_INFORME", "M_CANCELAR",   "M_ESPERE",     "M_LISTA_ERRORES",
                             "M_SALIR",             "M_CARGA_ERRORES", "M_MENTITULO", "M_MENSAJE1",
                             "M_MENSAJE2",          "M_MENTITULO2", "M_MENSAJE3",   "M_ERRORES_OMITIDOS",
                             "M_GRUPOS_OMITIDOS"};
    for (const char* c : codigos) {
        msg.strIdioma = QStringLiteral("C");
        const QString cas = msg.strMensaje(QLatin1String(c));
        msg.strIdioma = QStringLiteral("E");
        const QString eus = msg.strMensaje(QLatin1String(c));
        EXPECT_FALSE(cas.isEmpty()) << c;
        EXPECT_FALSE(eus.isEmpty()) << c;
        EXPECT_NE(cas, eus) << c;
    }
    EXPECT_TRUE(ui->boxes().isEmpty()) << ui->boxTexts().join('\n').toStdString();

    // The error window takes its caption and exit button from them.
    msg.strIdioma = QStringLiteral("C");
    submission::F_ARBOL_ERRORES v;
    v.objGestorMensajes = &msg;
    v.Cargar();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Lista de errores"));
    auto* salir = qobject_cast<QPushButton*>(common::formcontrols::find(&v, QStringLiteral("cmd"), 4));
    ASSERT_TRUE(salir);
    EXPECT_EQ(salir->text(), QStringLiteral("&Salir"));
}
