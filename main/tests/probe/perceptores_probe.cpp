// Another running copy that stores recipient lines into one user database
// at the same time as the test: loads the objects and the SQL mapping of
// the definition database, opens the user database, says it is ready,
// waits for a line on its input and then stores its lines (without NIF, so
// each takes an internal NIF made from its line number).
//   trv180_perceptores_probe <definition database> <user database> <declarant NIF> <lines>
// Prints "LISTO", then "HECHO <lines stored>"; exit code 0 when every line
// was stored.

#include "records/clsPerceptor.h"
#include "shell/Contexto.h"

#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/RecordingUi.h"

#include <QCoreApplication>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) return 64;
    platform::ScopedRecordingUi ui;
    shell::Contexto ctx;
    ctx.objBDLectura = std::make_unique<data::clsInterfazAlmacDAO36>();
    ctx.objBDEscritura = std::make_unique<data::clsInterfazAlmacDAO36>();
    if (!ctx.objBDLectura->booConectar(args.at(1), false, true, 2015)) return 2;
    if (!ctx.objBDEscritura->booConectar(args.at(2), false, false, 2015)) return 2;
    ctx.objGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
    if (!ctx.objGestorObjetos->booCargarGestorObjetos(*ctx.objBDLectura->Dtb(), QStringLiteral("OBJETOS"))) return 2;
    ctx.objGestorConexSQL = std::make_unique<data::clsGestorConexSQL>();
    if (!ctx.objGestorConexSQL->booCargarConexiones(*ctx.objBDLectura)) return 2;

    auto declarante = common::newColeccion();
    ctx.objGestorObjetos->booCrearObjeto(QStringLiteral("DECLARANTE"), *declarante);
    ctx.objGestorObjetos->AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"), QVariant(args.at(3)),
                                       *declarante);
    std::printf("LISTO\n");
    std::fflush(stdout);
    std::string linea;
    std::getline(std::cin, linea);

    records::clsPerceptor perceptor(ctx);
    const int total = args.at(4).toInt();
    int grabadas = 0;
    for (int i = 0; i < total; ++i) {
        auto registro = common::newColeccion();
        perceptor.booNUEVO(*registro);
        ctx.objGestorObjetos->AsignarValor(QStringLiteral("PERCEPTOR"), QStringLiteral("NOMBRE_PERCEPTOR"),
                                           QVariant(QStringLiteral("PERCEPTOR %1 %2").arg(app.applicationPid()).arg(i)),
                                           *registro);
        common::Coleccion bundle;
        bundle.add(QVariant::fromValue(registro), QStringLiteral("PERCEPTOR"));
        bundle.add(QVariant::fromValue(declarante), QStringLiteral("DECLARANTE"));
        bool importacion = false, anterior = false;
        if (perceptor.booMEM_BAS(bundle, true, QStringLiteral("C"), importacion, anterior)) ++grabadas;
    }
    std::printf("HECHO %d\n", grabadas);
    for (const QString& t : ui->boxTexts()) std::printf("CAJA %s\n", t.toUtf8().constData());
    std::fflush(stdout);
    return grabadas == total ? 0 : 1;
}
