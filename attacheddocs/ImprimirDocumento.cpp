#include "attacheddocs/ImprimirDocumento.h"

#include "attacheddocs/F_ESCRITO.h"
#include "attacheddocs/PRINCIPAL.h"
#include "attacheddocs/clsEscrito.h"
#include "attacheddocs/clsImpresion.h"

#include "common/RunTimeError.h"
#include "objects/clsgestorObjetos.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsListaImpresion.h"
#include "printengine/clsPaginaImpresion.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCursor>

namespace anexos {

using common::ColeccionPtr;

namespace {

// The property of each letter that carries the place and date of signature.
QString propiedadFirma(const QString& p_strObjeto) {
    if (p_strObjeto == QLatin1String("CONTESTACION")) return QStringLiteral("CONT_FIRMA_FEC");
    if (p_strObjeto == QLatin1String("RECTIFICACION")) return QStringLiteral("RECT_FIRMA_FEC");
    return QStringLiteral("RECU_FIRMA_FEC");
}

// The hourglass from the options to the end of the run, on every road.
struct Reloj {
    bool puesto = false;
    void poner() {
        if (puesto) return;
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        puesto = true;
    }
    ~Reloj() {
        if (puesto) QGuiApplication::restoreOverrideCursor();
    }
};

} // namespace

void ImprimirEscrito(clsEscrito& p_objEscrito, const QString& p_strIdioma, const QString& p_strTitulo,
                     clsImpresion& p_objImpresion) {
    // Any failure stops the run: a letter half read, unchecked or half laid
    // out is never sent to the printer.
    common::StepTrap trap(QStringLiteral("Imprimir Documento"));
    Reloj reloj;
    const QString objeto = p_objEscrito.descripcion().strObjeto;
    common::Coleccion colDatos;
    const ColeccionPtr colMAC = common::newColeccion();
    ColeccionPtr registro;
    bool booError = false;
    auto paso = [&](auto&& f) {
        if (!booError && !trap.step(f)) booError = true;
    };

    // A failed read has shown its own box; its partial record is not printed.
    paso([&] {
        if (p_objEscrito.booBAS_MEM(colDatos)) registro = colDatos.item(objeto).value<ColeccionPtr>();
    });
    if (!registro) booError = true;
    paso([&] { p_objEscrito.Tratar(colDatos, p_strIdioma); });
    if (!booError) {
        QString campo;
        bool valido = false;
        paso([&] { valido = p_objEscrito.booValidar(*registro, p_strIdioma, campo, QString()); });
        if (!valido) booError = true;
        else QCoreApplication::processEvents();
    }
    if (booError) return;

    QString loc, fecha, impresora;
    int16_t copias = 0;
    bool aceptado = false;
    paso([&] { aceptado = p_objImpresion.booRecuperarDatosImpresion(p_strIdioma, loc, fecha, impresora, copias); });
    if (booError || !aceptado) return;
    reloj.poner();

    paso([&] {
        PRINCIPAL::objGestorObjetos().AsignarValor(objeto, propiedadFirma(objeto),
                                                   (loc.trimmed() + u' ' + fecha).trimmed(), *registro);
    });
    paso([&] { PRINCIPAL::objGestorObjetos().booObtenerMAC_IMP(*registro, objeto, *colMAC, false, QStringLiteral("C")); });
    std::unique_ptr<printengine::ClsProcesadorImpresion> fichero;
    paso([&] {
        fichero = PRINCIPAL::objProcesadorImpresion().objProcesadorImpresion_ModoFichero(QString(), QString(), true,
                                                                                          QString(), nullptr);
    });
    if (booError || !fichero || copias < 1) return;

    paso([&] {
        const ColeccionPtr anexos = common::newColeccion();
        const auto paginas = fichero->colPaginas();
        // A page whose layout cannot hold the text has said so; nothing goes
        // to the printer then.
        for (const auto& p : *paginas)
            if (!booError && printengine::codigo(p.value->strAnexo) == QLatin1String("N") &&
                !p_objImpresion.ImprimirPaginaNormal(*fichero, *p.value, colMAC, p_strTitulo, anexos))
                booError = true;
        if (booError) return;
        for (const auto& p : *paginas) {
            if (printengine::codigo(p.value->strAnexo) != QLatin1String("S")) continue;
            const QString clave = printengine::codigo(p.value->strCodigo);
            if (!anexos->contains(clave)) continue;
            const auto listas = p.value->colListas();
            if (!listas || listas->isEmpty()) continue;
            const ColeccionPtr porLista = anexos->item(clave).value<ColeccionPtr>();
            if (!porLista) continue;
            // List codes are unique in a document, so the annex page's list
            // is named apart from the list it continues: the lines are the
            // ones under its own code or, failing that, the only ones kept
            // for the page.
            const QVariant* filas = porLista->find(listas->item(1)->strID_Lista);
            if (!filas && porLista->count() == 1) filas = porLista->findAt(1);
            if (!filas) continue;
            p_objImpresion.ImprimirPaginaAnexo(*fichero, *p.value, colMAC, filas->value<ColeccionPtr>());
        }
        fichero->FinalizarDocumento();
    });
    if (booError) return;
    const QString documento = fichero->strFicheroDOC();
    // A copy the printer refuses does not stop the next ones.
    for (int i = 1; i <= copias; ++i)
        trap.step([&] { fichero->booImprimir_DocFichero(documento, impresora, true, QString(), nullptr, QString()); });
}

void ImprimirDocumento(F_ESCRITO& p_Ventana) {
    if (!p_Ventana.objEscrito()) return;
    clsImpresion objImpresion;
    ImprimirEscrito(*p_Ventana.objEscrito(), p_Ventana.strIdioma(), p_Ventana.strCaption(), objImpresion);
}

} // namespace anexos
