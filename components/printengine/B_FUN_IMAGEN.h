#pragma once
// The print-record file (document, page and field records), its reader with
// the page index, the property accessors, the engine log, and the lookups
// of a page's pre-printed image and of a bar-code bitmap's size.
//
// The file is Windows-1252 text, one record a line followed by CR LF:
//   TYPE: NAME='value' NAME='value' ...
// In memory a property collection is a Coleccion of entries (each a
// Coleccion of "PROPIEDAD", "DESCRIPCION_PROPIEDAD" and "VALOR") keyed by
// the property name trimmed and upper-cased; a page record is a Coleccion
// of "CAMPOS" (field property collections in order) and "PROPIEDADES".

#include "printengine/Utilidades.h"

#include "platform/FileWriting.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace printengine {

// A print-record file open for reading: lines end at CR or CR LF (a lone LF
// stays inside the line); positions are byte offsets, the first byte 1.
class LectorFichero {
public:
    bool abrir(const QString& ruta);
    bool eof() const { return m_pos >= m_datos.size(); }
    qint64 posicion() const { return m_pos + 1; }
    void situar(qint64 posicion1) { m_pos = qBound<qint64>(0, posicion1 - 1, m_datos.size()); }
    QString leerLinea();
    QString ruta() const { return m_ruta; }

private:
    QByteArray m_datos;
    qint64 m_pos = 0;
    QString m_ruta;
};

// A print-record file open for writing.
// A new file beside its name, put in place when the document ends.
using EscritorFichero = std::shared_ptr<platform::ReplacingFile>;

class clsPaginaImpresion;
class ClsProcesadorImpresion;
class iFicFC_XML;

namespace B_FUN_IMAGEN {

// --- Property collections --------------------------------------------------
void AgregarPropiedad(const ColeccionPtr& col, const QString& nombre, const QString& descripcion,
                      const QString& valor);
ColeccionPtr colPropiedadesDOC();
ColeccionPtr colPropiedadesPAG();
ColeccionPtr colPropiedadesCAM();
ColeccionPtr colNuevaPagina();
QString strPropiedadObjeto(const ColeccionPtr& col, const QString& nombre);
void strPropiedadObjeto(const ColeccionPtr& col, const QString& nombre, const QString& valor);
QString strPropiedadPagina(const ColeccionPtr& pagina, const QString& nombre);
void strPropiedadPagina(const ColeccionPtr& pagina, const QString& nombre, const QString& valor);
void AgregarCampo(const ColeccionPtr& pagina, int32_t x, int32_t y, const QString& valor, const QString& tipo,
                  const QString& contador, const QString& numero, int32_t secuencia, const QString& tipoPartida,
                  const QString& listaMarca, const QString& listaId, const QString& listaTipo,
                  const QString& listaFtoComun, int32_t paginaDesglose, const QString& tag);

// A page being composed, kept lean until it is written: its record's
// property values and its fields' values, each in the order of their
// record's properties (colPropiedadesPAG, colPropiedadesCAM).
struct PaginaCompuesta {
    enum Propiedad { COD_PAGINA, PREIMPRESO_WMF, NUM_CAMPOS, NUM_HOJA, DESCRIPCION, GRUPO, ID_CONTENIDO,
                     ORIENTACION, ESPECIAL, IDENTIFICATIVO, ID_PAG_FTO_COMUN, kPropiedades };
    enum PropiedadCampo { PX, PY, VALOR, TIPO, kPropiedadesCampo = 14 };
    struct Campo {
        int32_t x = 0, y = 0;
        std::array<QString, kPropiedadesCampo> valores;
    };
    std::array<QString, kPropiedades> propiedades;
    std::vector<Campo> campos;

    // As AgregarCampo adds it to a page record.
    void agregarCampo(int32_t x, int32_t y, const QString& valor, const QString& tipo, const QString& contador,
                      const QString& numero, int32_t secuencia, const QString& tipoPartida,
                      const QString& listaMarca, const QString& listaId, const QString& listaTipo,
                      const QString& listaFtoComun, int32_t paginaDesglose, const QString& tag);
    // The page as a page record (colNuevaPagina's form).
    ColeccionPtr colPagina() const;
};

// --- Writing -----------------------------------------------------------------
bool booIniciarFicheroDOC(EscritorFichero& fichero, const QString& ruta, const ColeccionPtr& propiedades);
// Appends the line to lineas when given, else writes it to the file.
bool booGenerarRegistro(const EscritorFichero& fichero, const QString& tipo, const ColeccionPtr& propiedades,
                        QStringList* lineas = nullptr);
// With an XML writer, the page is also written as XML page records.
bool booAgregarPagina(const EscritorFichero& fichero, const ColeccionPtr& pagina, iFicFC_XML* xml = nullptr,
                      ClsProcesadorImpresion* pi = nullptr);
// The same lines as booAgregarPagina writes for the page's record form.
bool booAgregarPagina(const EscritorFichero& fichero, PaginaCompuesta& pagina);
bool booAgregarFicImpresion(const QString& origen, const QString& destino);
// A value as its record reads back: apostrophes, double quotes, CR and LF
// become blanks.
QString strValorEscrito(const QString& valor);

// --- Reading -----------------------------------------------------------------
bool booDescomponerRegistroImpresion(const QString& linea, QString& tipo, QString& resto);
ColeccionPtr colObtenerValoresRegistro(const QString& resto);
ColeccionPtr colCargarIndicePaginas(const QString& ruta, ColeccionPtr& propiedadesDoc);
ColeccionPtr colCargarPagina_PorIndice(const QString& ruta, const ColeccionPtr& entrada);
ColeccionPtr colCargarPagina(LectorFichero& fichero, const QString& identificativo,
                             const ColeccionPtr& campoAdicional);

// --- Helpers -----------------------------------------------------------------
// The library's name of a page image: the file-name part of the page's
// PREIMPRESO_WMF, trimmed and upper-cased.
QString strNombreFicheroImagen(const QString& preimpreso);
QString strSubRutaFicheroImagen(const ColeccionPtr& propiedadesDoc, const ColeccionPtr& pagina);
// The engine library's own version.
constexpr int kVersionMayor = 1;
constexpr int kVersionMenor = 0;
constexpr int kVersionRevision = 0;
bool booVersionDesarrollo();

// A path read back from a print-record file is used only when it lies in
// one of the folders the engine wrote or read its layout from.
bool booRutaConfinada(const QString& ruta, const QStringList& carpetas);

// --- Engine log ----------------------------------------------------------------
void EstablecerLogActivo(bool activo);  // the per-thread logging switch
bool booLogActivo();
void AgregarLog(const QString& texto, const QString& tipo, const QString& procedimiento, ColeccionPtr& log);
void AgregarLogError(const QString& texto, const QString& procedimiento, ColeccionPtr& log, bool booEjecucion);
void AgregarLogInformacion(const QString& texto, const QString& procedimiento, ColeccionPtr& log);
void AgregarLogErrores(const QString& procedimiento, const ColeccionPtr& errores, ColeccionPtr& log);
// Stored in the state folder as name + ".LOG", Base64 in the own alphabet.
void GuardarLog(const ColeccionPtr& log, const QString& nombre);
QString strRutaLog(const QString& nombre);

// --- Page images -----------------------------------------------------------------
bool booObtenerPreimpreso(const ColeccionPtr& propiedadesDoc, const ColeccionPtr& pagina, const QString& carpeta,
                          QString& encontrado, bool booSoloCarpeta);
bool booEstablecerPreimpreso(const ColeccionPtr& propiedadesDoc, const ColeccionPtr& pagina, const QString& carpeta,
                             const QString& alternativa, QString& encontrado, bool& alternativaUsada,
                             bool booSoloCarpeta);
bool booObtenerDimensionesImagen(const QString& ruta, int32_t& ancho, int32_t& alto);
// A page drawn into a picture whose pixels are 15 twips each (the screen's
// 96 per inch): the pre-printed image as its background, the values over it.
// allowed: folders that pictures named by the page may come from (none:
// any).
void EscribirValorEnPicBox(QImage& pic, int32_t x, int32_t y, const QString& valor, const QString& tipo);
// avisoIlegible: when given, an image that cannot be read (a legacy
// metafile) gives a blank page of its size with the values and this notice
// instead of a failure.
bool booCargarImpresoEnPictureBox(QImage& pic, const ColeccionPtr& propiedadesDoc, const QString& imagen,
                                  const ColeccionPtr& pagina, const QString& carpeta, const QString& alternativa,
                                  bool booSoloCarpeta, const QStringList& permitidas = {},
                                  const QString& avisoIlegible = QString());
void CargarCamposPic(QImage& pic, const ColeccionPtr& propiedadesDoc, const ColeccionPtr& pagina,
                     bool alternativaUsada, const QStringList& permitidas = {});
// A picture file at its natural size in pixels (an SVG at its own size).
QImage imagenDeFichero(const QString& ruta);
// Whether the picture file can be drawn here (an SVG, or a raster Qt reads).
bool booImagenLegible(const QString& ruta);
// The size in pixels (96 per inch) that a picture file names in its header
// when it cannot be drawn here: a placeable or enhanced metafile's frame,
// else an A4 portrait sheet. Never larger than a sheet of 2 x 2 metres.
QSize tamanoImagenIlegible(const QString& ruta);

// --- XML page records -----------------------------------------------------------
bool booConversionValorTipoXML(const QString& tipo, const QString& valor, QString& tipoXML, QString& valorXML);
// clase "PAG" (cierre: the closing line) or "CAM" (one field of campo).
bool booGenerarRegistroXML(ClsProcesadorImpresion* pi, const QString& clase, QStringList& lineasPagina,
                           const ColeccionPtr& propiedadesPagina, const ColeccionPtr& campo, bool cierre,
                           iFicFC_XML& xml);
// The page step: the page's records handed to the writer.
bool booPaginaXML(ClsProcesadorImpresion* pi, const ColeccionPtr& pagina, iFicFC_XML& xml);

} // namespace B_FUN_IMAGEN
} // namespace printengine
