#include "attacheddocs/ImprimirDocumento.h"

#include "attacheddocs/F_ESCRITO.h"
#include "attacheddocs/PRINCIPAL.h"
#include "attacheddocs/clsEscrito.h"
#include "attacheddocs/clsImpresion.h"

#include "common/RunTimeError.h"
#include "objects/clsgestorObjetos.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsListaImpresion.h"
#include "printengine/clsDocPDF.h"
#include "submission/SalidasImpresion.h"
#include "printengine/clsPaginaImpresion.h"
#include "platform/FileModes.h"
#include "platform/FileWriting.h"
#include "platform/Folders.h"
#include "platform/UiService.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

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

// The PDF document proposed for a letter: in the work folder's documents
// folder (the user database's folder; the default work folder for a letter
// kept in the module's own database), named by the letter and its taxpayer.
QString strFicheroPDFPropuesto(clsEscrito& p_objEscrito) {
    const QString bd = p_objEscrito.strBDEscrituraTRV().trimmed();
    const QString trabajo = bd.isEmpty() ? platform::defaultWorkFolder() : QFileInfo(bd).absolutePath();
    const QString carpeta = QDir(trabajo).filePath(QStringLiteral("Inprimaketak"));
    // The dialog checks the folder, but a fresh work folder has none yet; in
    // a work folder its group shares, every member's letters go there.
    platform::makeFolder(carpeta);
    if (!bd.isEmpty()) platform::giveMadeMode(carpeta, bd);
    QString nif;
    if (const ColeccionPtr& c = p_objEscrito.colContribuyente(); c && c->contains(QStringLiteral("NIF")))
        nif = c->item(QStringLiteral("NIF")).toString().trimmed();
    static const QRegularExpression ajenos(QStringLiteral("[^A-Za-z0-9]"));
    nif.remove(ajenos);
    const QString nombre = p_objEscrito.descripcion().strObjeto + (nif.isEmpty() ? QString() : u'_' + nif);
    return QDir(carpeta).filePath(nombre + QStringLiteral(".pdf"));
}

// Each copy into one PDF document, written when the last is in; a document
// that did not reach the disk is said so. p_strBiblioteca: the letter's
// template library ("KWPREQ15" for the print document "REQ").
bool booImprimirEnPDF(printengine::ClsProcesadorImpresion& p_objFichero, const QString& p_strDocumento,
                      const QString& p_strBiblioteca, const clsImpresion::Opciones& p_Opciones,
                      common::StepTrap& p_Trap) {
    printengine::clsDocPDF pdf;
    bool iniciado = false;
    p_Trap.step([&] { iniciado = PRINCIPAL::objProcesadorImpresion().booIniciarDocumentoPDF(pdf, p_strBiblioteca); });
    if (!iniciado) return false;
    pdf.AsignarNombreFichero(p_Opciones.strFicheroPDF);
    bool bien = true;
    for (int i = 1; i <= p_Opciones.intCop && bien; ++i)
        p_Trap.step([&] {
            bien = p_objFichero.booImprimirPDF_DocFichero(p_strDocumento, &pdf, QString(), QString(),
                                                          p_Opciones.booAbrirPDF);
        });
    if (!bien) return false;
    p_Trap.step([&] { pdf.booGenerarDocumentoPDF(p_Opciones.booAbrirPDF); });
    const QFileInfo escrito(p_Opciones.strFicheroPDF);
    if (!escrito.isFile() || escrito.size() == 0) {
        platform::msgBox(QStringLiteral("No se ha podido generar el documento PDF ") + p_Opciones.strFicheroPDF,
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                         QStringLiteral("Imprimir Documento"));
        return false;
    }
    return true;
}

// A letter that printed says so, naming the PDF document it wrote or the
// printer its copies went to, as a presentation does.
void InformarEscritoImpreso(const submission::SalidasEjecucion& p_salidas, const QString& p_strIdioma,
                            const QString& p_strTitulo) {
    const bool c = p_strIdioma.trimmed().toUpper() == QLatin1String("C");
    submission::InformarSalidas(
        {c ? QStringLiteral("El escrito se ha impreso correctamente.") : QStringLiteral("Idazkia behar bezala inprimatu da.")},
        p_salidas, false, p_strIdioma, p_strTitulo);
}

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

    clsImpresion::Opciones opciones;
    bool aceptado = false;
    paso([&] {
        aceptado = p_objImpresion.booRecuperarDatosImpresion(p_strIdioma, strFicheroPDFPropuesto(p_objEscrito), opciones);
    });
    if (booError || !aceptado) return;
    const QString& loc = opciones.strLoc;
    const QString& fecha = opciones.strFecha;
    const int16_t copias = opciones.intCop;
    reloj.poner();
    // What is named at the end was written from here on (a second's margin
    // for file systems that keep whole seconds).
    const QDateTime inicio = QDateTime::currentDateTime().addSecs(-1);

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
    const submission::SalidasEjecucion salidas{QString(), opciones.strFicheroPDF, opciones.strImpresora, inicio};
    if (!opciones.strFicheroPDF.isEmpty()) {
        if (booImprimirEnPDF(*fichero, documento,
                             QStringLiteral("KWP") + p_objEscrito.descripcion().strDocumento + QStringLiteral("15"),
                             opciones, trap))
            InformarEscritoImpreso(salidas, p_strIdioma, p_strTitulo);
        return;
    }
    // A copy the printer refuses does not stop the next ones.
    bool alguna = false;
    for (int i = 1; i <= copias; ++i)
        trap.step([&] {
            if (fichero->booImprimir_DocFichero(documento, opciones.strImpresora, true, QString(), nullptr, QString()))
                alguna = true;
        });
    if (alguna) InformarEscritoImpreso(salidas, p_strIdioma, p_strTitulo);
}

void ImprimirDocumento(F_ESCRITO& p_Ventana) {
    if (!p_Ventana.objEscrito()) return;
    clsImpresion objImpresion;
    ImprimirEscrito(*p_Ventana.objEscrito(), p_Ventana.strIdioma(), p_Ventana.strCaption(), objImpresion);
}

} // namespace anexos
