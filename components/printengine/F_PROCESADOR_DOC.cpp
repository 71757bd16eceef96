/*
 * Composes a document one page at a time in memory and writes each finished page to a print-record
 * file, and on request to an XML file and a PDF as well. booIniciarDOC comes first, because it
 * sets the folder and processor the file path is built from. NuevaPagina then saves the page in
 * hand and opens an empty one, booCargarPreimpreso and booImprimirValor fill it, and FinDocumento
 * saves the last one and commits the file. m_pendiente marks a page with unsaved content;
 * m_errorGuardado keeps a failure until the next start.
 */
#include "printengine/F_PROCESADOR_DOC.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "platform/Clock.h"
#include "platform/TextLanguage.h"
#include "printengine/B_IMPRESION_FICHERO.h"
#include "printengine/ClsProcesadorImpresion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace printengine {

using namespace B_FUN_IMAGEN;
using common::StepTrap;

// Writer and reader of the map must both build keys here: "/tmp/a/../b/X.TXT" and "/tmp/b/X.TXT"
// name one file and give one key.
QString F_PROCESADOR_DOC::strClaveDibujado(const QString& ruta)
{
    return QDir::cleanPath(QFileInfo(ruta).absoluteFilePath());
}

// The entry is erased only while it still points to this object's PDF, since another processor may
// have entered the same path for its own. m_pi is used through strFicheroDOC, so the print
// processor has to outlive this object. An exception leaving a destructor would end the program,
// hence the catch.
F_PROCESADOR_DOC::~F_PROCESADOR_DOC()
{
    try {
        if (m_dibujados && m_pi) {
            const auto it = m_dibujados->constFind(strClaveDibujado(strFicheroDOC()));
            if (it != m_dibujados->constEnd() && it.value() == m_pdf) m_dibujados->erase(it);
        }
    } catch (...) {
    }
}

// booIniciarDOC does not reset these two, so the call may come before or after it. It has to come
// before the first page is saved: FinDocumento enters the file as wholly drawn without checking
// when drawing began. The PDF is not owned here; the map is shared.
void F_PROCESADOR_DOC::DibujarPaginasEn(clsDocPDF* pdf, const std::shared_ptr<FicherosDibujados>& dibujados)
{
    m_pdf = pdf;
    m_dibujados = dibujados;
}

// Null until booIniciarDOC has set m_pi. The name depends on the application code alone, so code
// "ABC" gives ABC.TXT and a folder has room for one document per code.
QString F_PROCESADOR_DOC::strFicheroDOC() const
{
    if (!m_pi) return QString();
    return BFG_FIC::strComponerRuta(m_carpeta, m_pi->strCodigoAplicacion() + QStringLiteral(".TXT"));
}

bool F_PROCESADOR_DOC::booIniciarDOC(const QString& p_strCarpetaTMP, const QString& p_strTipoEjemplar,
                                     const QString& p_strReferenciaDocumento, int32_t, ClsProcesadorImpresion* p_objPi,
                                     const QString& p_strFicheroImpresionXML, const ColeccionPtr& p_colValores)
{
    StepTrap trap{QString()};
    // A zero count makes the NuevaPagina call below open a page although nothing is pending, and
    // the cleared flag keeps it from saving anything left from an earlier document.
    m_paginas = 0;
    m_pagina = nullptr;
    m_pendiente = false;
    m_errorGuardado = false;
    if (!BFG_FIC::booExisteCarpeta(p_strCarpetaTMP)) {
        common::msgBoxUntitled(platform::textIn(QStringLiteral("No se encuentra la carpeta '%1'."),
                                                QStringLiteral("Ez da '%1' karpeta aurkitu."))
                                   .arg(p_strCarpetaTMP),
                               platform::MsgButtons::Ok, platform::MsgIcon::None);
        return false;
    }
    trap.step([&] {
        m_propiedadesDoc = colPropiedadesDOC();
        // Read once, so that date and time belong to the same instant even around midnight.
        const QDateTime ahora = platform::now();
        strPropiedadObjeto(m_propiedadesDoc, QStringLiteral("VERSION_LIBRERIA"),
                           QStringLiteral("%1.%2.%3").arg(kVersionMayor).arg(kVersionMenor).arg(kVersionRevision));
        strPropiedadObjeto(m_propiedadesDoc, QStringLiteral("FECHA"), ahora.date().toString(QStringLiteral("dd/MM/yyyy")));
        strPropiedadObjeto(m_propiedadesDoc, QStringLiteral("HORA"), ahora.time().toString(QStringLiteral("HH:mm:ss")));
        strPropiedadObjeto(m_propiedadesDoc, QStringLiteral("CODIGO_APLICACION"), p_objPi->strCodigoAplicacion());
        strPropiedadObjeto(m_propiedadesDoc, QStringLiteral("VERSION_APLICACION"), p_objPi->strVersionAplicacion());
        strPropiedadObjeto(m_propiedadesDoc, QStringLiteral("TIPO_EJEMPLAR"), p_strTipoEjemplar);
        strPropiedadObjeto(m_propiedadesDoc, QStringLiteral("REFERENCIA"), p_strReferenciaDocumento);
        // Folder and processor are both needed by strFicheroDOC, which is called right after this
        // step.
        m_carpeta = p_strCarpetaTMP;
        m_pi = p_objPi;
    });
    if (trap.failed()) return false;
    if (!booIniciarFicheroDOC(m_fichero, strFicheroDOC(), m_propiedadesDoc)) return false;
    // A writer left from an earlier document would keep booModoGeneracionFicXML true and receive
    // this document's pages when no XML file is asked for.
    m_xml.reset();
    if (!p_strFicheroImpresionXML.isEmpty()) {
        // The writer of the common-format XML print file: the host's, when
        // it installed one, else the engine's own.
        m_xml = crearFicFC_XML(p_objPi->familia());
        if (!m_xml) {
            common::msgBoxUntitled(
                platform::textIn(QStringLiteral("No se puede generar el fichero XML de impresión '%1'."),
                                 QStringLiteral("Ezin da '%1' inprimaketa-XML fitxategia sortu."))
                    .arg(p_strFicheroImpresionXML),
                platform::MsgButtons::Ok, platform::MsgIcon::Information);
            return false;
        }
        m_xml->strBD(p_objPi->objDtb() ? p_objPi->objDtb()->path() : QString());
        if (!m_xml->booCrear(p_strFicheroImpresionXML, p_colValores)) {
            // Without the reset, later page saves would go on using a writer whose file was never
            // created.
            m_xml.reset();
            return false;
        }
    }
    NuevaPagina();
    return true;
}

// Acts only when the page in hand has content or no page exists yet, so repeated calls leave no
// blank pages. After the start the count is 1; a second call with nothing printed keeps it at 1,
// and a call after a value saves that page and makes it 2.
void F_PROCESADOR_DOC::NuevaPagina()
{
    StepTrap trap{QString()};
    trap.step([&] {
        if (m_pendiente || m_paginas == 0) {
            // The result is not looked at here: a failure stays in m_errorGuardado, and the pages
            // after it are still composed.
            booGuardarPagina();
            ++m_paginas;
            m_pagina = std::make_unique<PaginaCompuesta>();
        }
    });
}

void F_PROCESADOR_DOC::FinDocumento()
{
    try {
        // The last page has no NuevaPagina after it, so it is saved here, while the file is still
        // open to take it.
        booGuardarPagina();
        if (m_fichero) {
            m_fichero->commit();
            // Once reset, the file is not committed a second time by Cerrar.
            m_fichero.reset();
        }
        if (m_xml) m_xml->booCerrar();
        // Decided after the commit, when the file has its final place on disk. Only a document
        // with no failed page is entered as drawn.
        if (m_errorGuardado) QFile::remove(strFicheroDOC());
        else if (m_pdf && m_dibujados) m_dibujados->insert(strClaveDibujado(strFicheroDOC()), m_pdf);
    } catch (...) {
    }
}

bool F_PROCESADOR_DOC::booGuardarPagina()
{
    if (!m_pendiente) return true;
    // Cleared before the attempt, so a page that fails is not tried again by the next NuevaPagina
    // or FinDocumento.
    m_pendiente = false;
    // Reached when a background or value arrived before any page was opened: those methods set the
    // pending flag even then.
    if (!m_pagina) {
        common::msgBoxUntitled(
            platform::textIn(QStringLiteral("Error de paginación"), QStringLiteral("Orrialdekatze-errorea")),
            platform::MsgButtons::Ok, platform::MsgIcon::Information);
        m_errorGuardado = true;
        return false;
    }
    StepTrap trap{QString()};
    bool ok = booAgregarPagina(m_fichero, *m_pagina);
    // The XML page records are made from the page's record form.
    if (ok && m_xml) trap.step([&] { ok = booPaginaXML(m_pi, m_pagina->colPagina(), *m_xml); });
    // A step cut short never assigns ok, which would still hold true from the record file, so the
    // trap is asked as well.
    ok = ok && !trap.failed();
    // A page goes into the PDF only after every file took it. One marked NOIMPRIMIBLE is recorded
    // but not drawn; blanks around the mark are ignored, letter case is not.
    if (!ok) m_errorGuardado = true;
    // Drawn from memory as it would be read back from the file just written.
    else if (m_pdf && m_pi
             && m_pagina->propiedades[PaginaCompuesta::ESPECIAL].trimmed() != QLatin1String("NOIMPRIMIBLE"))
        B_IMPRESION_FICHERO::ImprimirPaginaCompuesta(*m_pi, *m_pagina, m_pdf, m_carpeta);
    return ok;
}

bool F_PROCESADOR_DOC::booCargarPreimpreso(const QString& p_strFileImagen, const QString& p_strNumHoja,
                                           const QString& p_strDescripcion, const QString& p_strOrientacion,
                                           const QString& p_strEspecial, const QString& p_strIdentificativo,
                                           const QString& p_strIdPagFtoComun)
{
    // Set before the check for a page, so that a call without one is noticed by booGuardarPagina,
    // which then marks the whole document as failed.
    m_pendiente = true;
    if (!m_pagina) {
        common::msgBoxUntitled(
            platform::textIn(QStringLiteral("Error de Paginación"), QStringLiteral("Orrialdekatze-errorea")),
            platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return false;
    }
    using P = PaginaCompuesta;
    // These properties belong to the page as a whole: a second background on the same page
    // replaces them all, while the values already added stay.
    auto& p = m_pagina->propiedades;
    p[P::COD_PAGINA] = BFG_FIC::strExtraerNombreSinExtension(p_strFileImagen);
    p[P::PREIMPRESO_WMF] = p_strFileImagen;
    p[P::DESCRIPCION] = p_strDescripcion;
    p[P::NUM_HOJA] = p_strNumHoja;
    // Group and content are read from the processor at this moment, so they have to be set there
    // before the background is loaded.
    p[P::GRUPO] = m_pi ? m_pi->strGrupo : QString();
    p[P::ID_CONTENIDO] = m_pi ? m_pi->strIDContenido : QString();
    p[P::ORIENTACION] = p_strOrientacion;
    p[P::ESPECIAL] = p_strEspecial;
    p[P::IDENTIFICATIVO] = p_strIdentificativo;
    p[P::ID_PAG_FTO_COMUN] = p_strIdPagFtoComun;
    return true;
}

bool F_PROCESADOR_DOC::booImprimirValor(int32_t p_lngX, int32_t p_lngY, const QString& p_strValor, QString p_strTipo,
                                        const QString& p_strPartida_Contador, int32_t p_lngPartida_Secuencia, bool,
                                        int32_t p_lngPartida_Numero, const QString& p_strPartida_Tipo,
                                        const QString& p_strListaMarca, const QString& p_strListaID,
                                        const QString& p_strListaTipo, const QString& p_strListaFtoComun, bool,
                                        int32_t p_lngNumBarra, const QString& p_strTag)
{
    m_pendiente = true;
    // The type is taken by value so that the default can be filled in here without touching the
    // caller's string.
    if (p_strTipo.isEmpty()) p_strTipo = QStringLiteral("TXT");
    if (!m_pagina) {
        common::msgBoxUntitled(
            platform::textIn(QStringLiteral("Error de paginación"), QStringLiteral("Orrialdekatze-errorea")),
            platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return false;
    }
    QString valor = p_strValor;
    // A picture's value is its path, which is replaced by that of a copy in the run's folder. If
    // the copy fails the value is left out, but the page stays pending and is still saved, and
    // m_errorGuardado is not set.
    if (p_strTipo == QLatin1String("BMP")) {
        valor = strCrearImagenTemporal(p_strValor);
        if (valor.isEmpty()) return false;
    }
    m_pagina->agregarCampo(p_lngX, p_lngY, valor, p_strTipo, p_strPartida_Contador,
                           QString::number(p_lngPartida_Numero), p_lngPartida_Secuencia, p_strPartida_Tipo,
                           p_strListaMarca, p_strListaID, p_strListaTipo, p_strListaFtoComun, p_lngNumBarra, p_strTag);
    return true;
}

// Returns the path of the copy, or an empty string when the copy or any step before it failed.
QString F_PROCESADOR_DOC::strCrearImagenTemporal(const QString& ruta)
{
    StepTrap trap{QString()};
    QString copia;
    trap.step([&] {
        const QString ext = BFG_FIC::strExtraerExtension(ruta);
        const QString nombre = BFG_FIC::strExtraerNombreSinExtension(ruta);
        // Raised before the copy is tried and not reset by booIniciarDOC, so two pictures copied
        // by this object never share a number, even under the same name.
        ++m_imagenes;
        // Padded to seven digits: 12 becomes 0000012.
        const QString n = QStringLiteral("%1").arg(m_imagenes, 7, 10, QLatin1Char('0'));
        // Names with this prefix keep it in front and take the number at the end: ZKQBMP5 becomes
        // ZKQBMP5_T0000012, while foto becomes T0000012_foto.
        const QString destino = nombre.startsWith(QStringLiteral("ZKQBMP"))
                                    ? nombre + QStringLiteral("_T") + n + u'.' + ext
                                    : QStringLiteral("T") + n + u'_' + nombre + u'.' + ext;
        const QString ruta2 = BFG_FIC::strComponerRuta(m_carpeta, destino);
        if (BFG_FIC::booCopiarFichero(ruta, ruta2)) copia = ruta2;
    });
    return copia;
}

// Empties and removes the run's folder, with the record file and the copied pictures in it, so
// whatever reads them must be done by now. An open file is committed and released first. An empty
// folder name means no document was started, and nothing is deleted.
void F_PROCESADOR_DOC::Cerrar()
{
    try {
        if (m_fichero) {
            m_fichero->commit();
            m_fichero.reset();
        }
        if (!m_carpeta.isEmpty()) {
            BFG_FIC::VaciarCarpeta(m_carpeta);
            BFG_FIC::EliminarCarpeta(m_carpeta);
        }
    } catch (...) {
    }
}

} // namespace printengine
