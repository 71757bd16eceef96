#pragma once
// The print processor: the public class through which the print modules
// and the attached-documents module print. The processor a client starts
// holds the loaded print layout and draws nothing; the two factories make
// copies that share the layout and write pages into a print-record file
// (file mode) or draw them on the system printer (printer mode).

#include "common/KeyedCollection.h"
#include "common/clsGesMSG.h"
#include "platform/SqlEngine.h"
#include "printengine/FamiliaMotor.h"
#include "printengine/Utilidades.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

namespace printengine {

class clsDocumentoImpresion;
class clsPaginaImpresion;
class clsCampoImpresion;
class clsGestorImpresionPDF;
class clsDocPDF;
class F_PROCESADOR_DOC;
class F_IMAGENES;

using ColPaginas = common::KeyedCollection<std::shared_ptr<clsPaginaImpresion>>;
using ColPaginasPtr = std::shared_ptr<ColPaginas>;
using ColCampos = common::KeyedCollection<std::shared_ptr<clsCampoImpresion>>;
using ColCamposPtr = std::shared_ptr<ColCampos>;

class ClsProcesadorImpresion {
public:
    // The family the engine serves (the attached-documents module's differs
    // from the main program's); its copies serve the same one.
    explicit ClsProcesadorImpresion(FamiliaMotor p_familia = FamiliaMotor::General);
    FamiliaMotor familia() const { return m_familia; }
    ~ClsProcesadorImpresion();
    ClsProcesadorImpresion(const ClsProcesadorImpresion&) = delete;
    ClsProcesadorImpresion& operator=(const ClsProcesadorImpresion&) = delete;

    QString strSeparadorFicheroCarga = QStringLiteral("@");
    QString strGrupo;
    QString strIDContenido;

    ColeccionPtr colCarpetasTemporales() const { return m_colCarpetasTemporales; }
    void colCarpetasTemporales(const ColeccionPtr& col) { m_colCarpetasTemporales = col; }
    bool booModoGeneracionFicXML() const;
    ColPaginasPtr colPaginas() const { return m_colPaginas; }
    bool booDesarrollo() const { return m_lngRevision > 0; }
    QString strVersionAplicacion() const;

    bool booIniciar(platform::sql::Database& p_Dtb, const QString& p_strIdioma, const QString& p_strDocumento,
                    const QString& p_strCarpetaWMF, const QString& p_strCodigoAplicacion, int32_t p_lngAppMajor,
                    int32_t p_lngAppMinor, int32_t p_lngAppRevision,
                    const QString& p_strTablaImpresosDocumentos = QStringLiteral("MI_DEFIMP_DOCUMENTOS"),
                    const QString& p_strTablaImpresosPaginas = QStringLiteral("MI_DEFIMP_PAGINAS"),
                    const QString& p_strTablaImpresosCampos = QStringLiteral("MI_DEFIMP_CAMPOS"),
                    const QString& p_strTablaImpresosListas = QStringLiteral("MI_DEFIMP_LISTAS"),
                    const QString& p_strTablaMensajes = QStringLiteral("MI_MENSAJES_PROIMP"),
                    const QString& p_strTablaPartidasMaestro = QStringLiteral("PARTIDAS MAESTRO"));

    QString strCarpetaWMF() const { return m_strCarpetaWMF; }
    QString strCodigoAplicacion() const { return m_strCodigoAplicacion; }
    void strImpresora(const QString& v) { m_strImpresora = v.trimmed(); }
    QString strImpresora() const { return m_strImpresora; }
    int32_t lngOrientacion() const { return m_lngOrientacion; }
    void lngOrientacion(int32_t v);
    void TipoLetra(const QString& v) { m_strTipoLetra = v.trimmed(); }
    QString strTipoLetra() const;
    void TamanoLetra(const QString& v);
    double dblTamanoLetra() const { return m_dblTamanoLetra; }
    void Copias(const QString& v);
    int32_t lngNumPaginas() const { return m_colPaginas ? m_colPaginas->count() : 0; }
    int32_t lngNumCampos(const QString& p_strCodigo);
    QString strCodigoPagina(int16_t p_intPagina) const;
    std::shared_ptr<clsPaginaImpresion> objPagina(const QString& p_strCodigo);
    ColCamposPtr colCamposPagina(const QString& p_strCodigo);
    void Cerrar_DOC();
    std::unique_ptr<ClsProcesadorImpresion> objProcesadorImpresion_ModoFichero(
        const QString& p_strTipoEjemplar, const QString& p_strReferenciaDocumento, bool p_booSoloDatos,
        const QString& p_strFicheroImpresionXML, const ColeccionPtr& p_colValoresObjetoPropiedad);
    std::unique_ptr<ClsProcesadorImpresion> objProcesadorImpresion_ModoImpresion(const QString& p_strImpresora);
    void EstablecerOrientacion(int32_t p_lngOrientacion = -1);

    // Output roads.
    void ImprimirDePrueba(const QString& p_strPagina);
    void COL_ImprimirAnexo(const ColeccionPtr& p_Datos, const QString& p_strPagina);
    void ImprimirPagina(const ColeccionPtr& p_Datos, const QString& p_strPagina, const QString& p_strTitulo,
                        bool p_booImprimirSiempre = false, const ColeccionPtr& p_colDatosImpresionListas = nullptr,
                        bool* p_booImpresa = nullptr);
    void MAC_ImprimirPagina(const ColeccionPtr& p_Datos, const QString& p_strPagina, bool p_booImprimirSiempre = false,
                            const ColeccionPtr& p_colDatosImpresionListas = nullptr, bool* p_booImpresa = nullptr);
    // The paginator.
    bool booImprimirPagina_y_Anexos(const QString& p_strCodigoPagina, const ColeccionPtr& p_colDatosMAC,
                                    const ColeccionPtr& p_colDatosImpresionListas, bool p_booImprimirSiempre,
                                    bool* p_booPaginaImpresa = nullptr);
    bool booImprimirPagina(const QString& p_strCodigoPagina, const ColeccionPtr& p_colDatosMAC,
                           const ColeccionPtr& p_colDatosImpresionListas, bool p_booImprimirSiempre,
                           bool* p_booPaginaImpresa = nullptr);
    // Listings and grid texts.
    void MAC_ImprimirListado(const ColeccionPtr& p_Datos, const ColeccionPtr& p_DatosLista, const QString& p_strPagina,
                             int32_t p_lngMax, const QString& p_strTitulo, int32_t p_lngSalto = 200);
    void FinalizarDocumento();
    QString strPaginaGrid(int16_t p_intPagina);
    QString strCamposGrid(ClsProcesadorImpresion& p_objPi, const QString& p_strPagina, int32_t p_lngNumCampo);

    QString strFicheroDOC() const;
    void Preview_ModoBorrador(const QString& p_strReferenciaDocumento, const QString& p_strIdioma,
                              const QString& p_strImpresora);
    void Preview_ModoDeclaracion(const QString& p_strReferenciaDocumento, const QString& p_strIdioma,
                                 const QString& p_strImpresora, bool& p_booImpresionSolicitada);
    void Preview_ModoLibre(const QString& p_strIdioma, const QString& p_strImpresora, bool& p_booImpresionSolicitada);
    bool booImprimir_DocFichero(const QString& p_strFichero, const QString& p_strImpresora, bool p_booEndDoc,
                                const QString& p_strPaginaAdic = QString(), const ColeccionPtr& p_colDatoAdic = nullptr,
                                const QString& p_strTitulo = QString());
    bool booImprimirPDF_DocFichero(const QString& p_strFichero, clsDocPDF* p_objDocPDF,
                                   const QString& p_strPDF_CodigoBiblioteca, const QString& p_strPDF_Fichero,
                                   bool p_booAbrir, const QString& p_strPaginaAdic = QString(),
                                   const ColeccionPtr& p_colDatoAdic = nullptr);
    bool booIniciarDocumentoPDF(clsDocPDF& p_objDocPDF, const QString& p_strBiblioteca);
    // File mode: each page from now on is also drawn into this PDF document
    // as soon as it is finished. Sending the finished print file to the same
    // document afterwards (booImprimirPDF_DocFichero, by this processor or
    // the one it was made from) then reads nothing back the first time; a
    // further send draws it again. The document must be finished
    // (FinalizarDocumento) before it is sent.
    bool booDibujarPaginasEnPDF(clsDocPDF* p_objDocPDF);
    // Asked before each further sheet of a page with its annexes: false
    // stops the pagination there, which then reports a failure. Lets a
    // long copy repaint its caller's windows and hear a cancel.
    std::function<bool()> fnSeguirPaginando;
    // Told as each sheet of a page with its annexes is begun: the sheet
    // (1-based) and how many the page has, so a caller can show a long
    // page's progress.
    std::function<void(int32_t p_lngHoja, int32_t p_lngHojas)> fnAvanceHojas;
    void FinImpresionDocFichero();
    bool booAgregarFicheroImpresion(const QString& p_strFichero);

    ColPaginasPtr colPaginasNormales() const { return m_colPaginasNormales; }
    ColPaginasPtr colPaginasAnexo() const { return m_colPaginasAnexo; }
    std::shared_ptr<common::clsGesMSG> objGesMensajes() const { return m_msg; }
    void DestruirCarpetasTemporales();
    bool booEsPaginaAnexo(const QString& p_strCodigoPagina) const;
    void CalcularParametrosImpresion(QString& p_strImpresora, QString& p_strDocPDF, bool& p_booImpresionNormal,
                                     bool& p_booImpresionPDF, bool& p_booPrevisualizar);
    bool booComprobarLibreriaPdfCom();
    QString strPaginaInicioDeclaracion() const;

    // Engine-internal.
    std::shared_ptr<clsGestorImpresionPDF> objGestorImpresionPDF() const { return m_pdf; }
    platform::sql::Database* objDtb() const { return m_dtb; }
    QString strTablaImpresosCampos() const { return m_strTablaCampos; }
    QString strTablaPartidasMaestro() const { return m_strTablaPartidas; }
    int32_t lngModoSalida() const { return m_lngModoSalida; }
    F_PROCESADOR_DOC* objProcesadorDOC() const { return m_doc.get(); }
    QImage picEjemplarNoValido() const;
    QImage picEjemplarNoValidoDesarrollo() const;
    bool booIniciarImpresionPDF(clsDocPDF& p_objDocPDF, const QString& p_strBiblioteca);
    // The folders a file-mode copy writes into; read-back paths must lie
    // below one of these (or below the page-image folder).
    QStringList carpetasMotor() const;

private:
    bool booIniciarObjeto(const QString& idioma, const QString& documento, platform::sql::Database& dtb,
                          const ColPaginasPtr& paginas, const ColPaginasPtr& normales, const ColPaginasPtr& anexo,
                          const std::shared_ptr<common::clsGesMSG>& msg,
                          const std::shared_ptr<clsGestorImpresionPDF>& pdf, const QString& carpetaWMF,
                          const QString& codigoAplicacion, int32_t mayor, int32_t menor, int32_t revision,
                          const QString& tDoc, const QString& tPag, const QString& tCam, const QString& tLis,
                          const QString& tMsg, const QString& tPar);
    bool booCargarDefinicionImpresos(platform::sql::Database& dtb, const QString& idioma, const QString& documento,
                                     const QString& tDoc, const QString& tPag, const QString& tCam,
                                     const QString& tLis, const QString& tPar);
    std::unique_ptr<ClsProcesadorImpresion> objCopiaProcesadorImpresion();
    bool booIniciarDOC_ModoFichero(const QString& tipo, const QString& referencia, bool soloDatos,
                                   const QString& xml, const ColeccionPtr& valores);
    bool booIniciarDOC_ModoImpresora(const QString& impresora);
    void Preview(bool marca, const QString& referencia, int32_t tipo, const QString& impresora, bool& solicitada);
    std::shared_ptr<clsPaginaImpresion> buscarPagina(const QString& codigo, const QString& titulo);

    ColeccionPtr m_colCarpetasTemporales;
    // Each folder this engine made, with the run's own folder around it.
    std::shared_ptr<QHash<QString, QString>> m_carpetasCreadas;
    std::shared_ptr<QHash<QString, clsDocPDF*>> m_ficherosDibujados;
    std::unique_ptr<F_IMAGENES> m_imagenes;
    std::shared_ptr<common::clsGesMSG> m_msg;
    platform::sql::Database* m_dtb = nullptr;
    QString m_strTablaDocumentos, m_strTablaPaginas, m_strTablaCampos, m_strTablaListas, m_strTablaMensajes;
    QString m_strIdioma, m_strDocumento, m_strTablaPartidas;
    std::shared_ptr<common::KeyedCollection<std::shared_ptr<clsDocumentoImpresion>>> m_documentos;
    ColPaginasPtr m_colPaginas;
    ColPaginasPtr m_colPaginasNormales;
    ColPaginasPtr m_colPaginasAnexo;
    QString m_strCarpetaWMF;
    int32_t m_lngMayor = 0, m_lngMenor = 0, m_lngRevision = 0;
    QString m_strCodigoAplicacion;
    int32_t m_lngModoSalida = 0;
    std::unique_ptr<F_PROCESADOR_DOC> m_doc;
    QString m_strImpresora;
    int32_t m_lngOrientacion = 1;
    int32_t m_lngCopias = 1;
    QString m_strTipoLetra = QStringLiteral("COURIER NEW");
    double m_dblTamanoLetra = 8;
    std::shared_ptr<clsGestorImpresionPDF> m_pdf;
    FamiliaMotor m_familia = FamiliaMotor::General;
};

} // namespace printengine
