#pragma once
// The frame of a probe that stores rows into one user database at the same
// time as a test, as another running copy of the program would: it loads
// the objects and the SQL mapping of the definition database, opens the
// user database, makes the declarant and says it is ready; then it stores
// one row for each line on its input, so that the test releases every copy
// at once, row by row, and they store at the same time.
//   <probe> <definition database> <user database> <declarant NIF> <rows>
// Prints "LISTO"; answers each line with "FILA <position> <number>", the
// number (line number or return counter) the row took, 0 when it was not
// stored; after <rows> rows or at the end of its input, "HECHO <rows
// stored>" and every box it showed. Exit code 0 when every row was stored,
// 2 when it could not start, 64 on bad arguments.

#include "shell/Contexto.h"

#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/RecordingUi.h"

#include <QCoreApplication>

#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

namespace sonda {

// fnPreparar runs once the test has answered; it returns the store of one
// row by its position (0-based): the number the row took, 0 when it was
// not stored.
using Grabar = std::function<int(int)>;
inline int EjecutarSondaGrabacion(
    int argc, char** argv,
    const std::function<Grabar(shell::Contexto& ctx, const common::ColeccionPtr& declarante)>& fnPreparar)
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
    const Grabar grabar = fnPreparar(ctx, declarante);
    std::printf("LISTO\n");
    std::fflush(stdout);

    const int total = args.at(4).toInt();
    int grabadas = 0;
    std::string linea;
    for (int i = 0; i < total && std::getline(std::cin, linea); ++i) {
        const int numero = grabar(i);
        if (numero > 0) ++grabadas;
        std::printf("FILA %d %d\n", i, numero);
        std::fflush(stdout);
    }
    std::printf("HECHO %d\n", grabadas);
    for (const QString& t : ui->boxTexts()) std::printf("CAJA %s\n", t.toUtf8().constData());
    std::fflush(stdout);
    return grabadas == total ? 0 : 1;
}

} // namespace sonda
