// Another running copy that stores new form-115 returns into one user
// database at the same time as the test: loads the objects and the SQL
// mapping, opens the user database, says it is ready, waits for a line on
// its input and then stores its returns.
//   trv180_declaraciones115_probe <definition database> <user database> <declarant NIF> <returns>
// Prints "LISTO", then "HECHO <returns stored>"; exit code 0 when every
// return was stored.

#include "records/clsDeclaracion115.h"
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

    records::clsDeclaracion115 declaracion(ctx);
    const int total = args.at(4).toInt();
    int grabadas = 0;
    for (int i = 0; i < total; ++i) {
        auto registro = common::newColeccion();
        declaracion.booNueva(*registro);
        ctx.objGestorObjetos->AsignarValor(QStringLiteral("DEC_115"), QStringLiteral("PERIODO"),
                                           QVariant(QStringLiteral("1T")), *registro);
        common::Coleccion bundle;
        bundle.add(QVariant::fromValue(registro), QStringLiteral("DEC_115"));
        bundle.add(QVariant::fromValue(declarante), QStringLiteral("DECLARANTE"));
        if (declaracion.booMEM_BAS(bundle, true, QStringLiteral("C"))) ++grabadas;
    }
    std::printf("HECHO %d\n", grabadas);
    for (const QString& t : ui->boxTexts()) std::printf("CAJA %s\n", t.toUtf8().constData());
    std::fflush(stdout);
    return grabadas == total ? 0 : 1;
}
