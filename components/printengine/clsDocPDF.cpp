#include "printengine/clsDocPDF.h"

#include "common/BFG_FIC.h"
#include "common/BFG_FINI.h"
#include "common/RunTimeError.h"
#include "platform/Clock.h"
#include "platform/TextLanguage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace printengine {

using common::StepTrap;

clsDocPDF::clsDocPDF() : m_componente(std::make_unique<platform::PdfDocument>()) {}

void clsDocPDF::ReNew()
{
    try {
        m_componente = std::make_unique<platform::PdfDocument>();
    } catch (...) {
    }
}

bool clsDocPDF::booIniciarDocumento(const QString& p_strBiblioteca)
{
    m_paginas = 0;
    m_iniciado = false;
    if (p_strBiblioteca.isEmpty()) return true;
    if (!BFG_FIC::booExisteFichero(p_strBiblioteca)) {
        platform::msgBox(
            platform::textIn(QStringLiteral("Error al iniciar el documento. No existe la biblioteca: '%1'."),
                             QStringLiteral("Errorea dokumentua hastean. '%1' liburutegia ez da existitzen."))
                .arg(p_strBiblioteca),
            platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return false;
    }
    StepTrap trap{QString()};
    trap.step([&] {
        // A fresh document over the template each start.
        m_componente = std::make_unique<platform::PdfDocument>();
        m_iniciado = true;
        if (!m_componente->openTemplate(p_strBiblioteca))
            throw common::RunTimeError(common::rterr::FileNotFound, m_componente->lastError());
        m_plantilla = p_strBiblioteca;
    });
    return !trap.failed();
}

bool clsDocPDF::booNuevaPagina(const QString& orientacion, int32_t pagina)
{
    if (!m_iniciado) {
        common::msgBoxUntitled(
            platform::textIn(QStringLiteral("No se puede cargar la página ya que no se ha iniciado el documento."),
                             QStringLiteral("Ezin da orrialdea kargatu, dokumentua ez baita hasi.")),
            platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return false;
    }
    StepTrap trap{QString()};
    trap.step([&] {
        platform::PdfDocument& c = *m_componente;
        c.setOrientation(orientacion == QLatin1String("H") ? 2 : 1);
        const int ref = c.importPage(pagina);
        if (ref == 0 || !c.addPage() || !c.placeImportedPage(ref) || !c.selectFont(QStringLiteral("Courier"), 8.0))
            throw common::RunTimeError(common::rterr::InvalidArgument, c.lastError());
    });
    if (trap.failed()) return false;
    ++m_paginas;
    return true;
}

bool clsDocPDF::boo_GenerarDocumentoPDF(const QString& ruta, bool abrir)
{
    StepTrap trap(platform::textIn(QStringLiteral("Documento PDF"), QStringLiteral("PDF dokumentua")));
    bool ok = false;
    m_guardadoCancelado = false;
    trap.step([&] {
        if (ruta.trimmed().isEmpty()) throw common::RunTimeError(common::rterr::BadFileNameOrNumber);
        // The component writes beside the target and renames over it only
        // when whole: a run killed at any moment leaves the old document or
        // the new one, and a link at the name is replaced, never written.
        const bool guardado = m_componente->save(ruta, fnSeguirGuardando);
        // Stopped by its caller: nothing was written, and that is no error.
        if (!guardado && m_componente->cancelled()) {
            m_guardadoCancelado = true;
            return;
        }
        if (!guardado)
            throw common::RunTimeError(common::rterr::PathFileAccessError,
                                       platform::textIn(QStringLiteral("No se pudo generar '%1': %2"),
                                                        QStringLiteral("Ezin izan da '%1' sortu: %2"))
                                           .arg(ruta, m_componente->lastError()));
        ok = true;
        if (abrir) platform::ui().shellOpen(ruta);
    });
    return ok && !trap.failed();
}

bool clsDocPDF::booGenerarDocumentoPDF(bool p_booAbrir)
{
    if (m_nombre.isEmpty()) {
        platform::msgBox(platform::textIn(QStringLiteral("Debe asignar el nombre del fichero a generar."),
                                          QStringLiteral("Sortu beharreko fitxategiaren izena esleitu behar duzu.")),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return false;
    }
    return boo_GenerarDocumentoPDF(m_nombre, p_booAbrir);
}

bool clsDocPDF::booGenerarDocumentoPDF_Como(const QString& p_strNombre, bool p_booAbrir)
{
    return boo_GenerarDocumentoPDF(p_strNombre, p_booAbrir);
}

namespace B_IMPRESION_PDF {

bool booTestLibreriaPdfCom()
{
    // The component is linked into the program: creating an instance is
    // the whole check, and there is nothing to register.
    try {
        platform::PdfDocument prueba;
        return true;
    } catch (const std::exception& ex) {
        RegistrarErrorZKQ_INI(QString::fromLocal8Bit(ex.what()));
        return false;
    }
}

void RegistrarErrorZKQ_INI(const QString& texto)
{
    const QString ini = BFG_FIC::strFicheroZKQ_INI();
    const QDateTime ahora = platform::now();
    try {
        BFG_FINI::voidEscribirIni(ini, QStringLiteral("ImpresionPDF"), QStringLiteral("Fecha"),
                                  ahora.date().toString(QStringLiteral("yyyy/MM/dd")));
    } catch (...) {
    }
    try {
        BFG_FINI::voidEscribirIni(ini, QStringLiteral("ImpresionPDF"), QStringLiteral("Hora"),
                                  ahora.time().toString(QStringLiteral("HH:mm:ss")));
    } catch (...) {
    }
    try {
        BFG_FINI::voidEscribirIni(ini, QStringLiteral("ImpresionPDF"), QStringLiteral("Error"), texto);
    } catch (...) {
    }
}

} // namespace B_IMPRESION_PDF
} // namespace printengine
