#pragma once
// Drawing on the system printer in twips (1/1440 inch from the top-left of
// the printable area): the printer's selection and set-up, orientation,
// pre-printed images, values, pictures, new sheets and the end of a
// document. The current printer is one process-wide object that every print
// of the engine shares. A value given a PDF document goes to the PDF
// output manager instead.
//
// Installations and tests can replace the list of installed printers and
// send every printer document to a PDF file (Qt's PDF output), so that no
// real printer is needed.

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

class QPrinter;
namespace platform {
class ReplacingFile;
}

namespace printengine {

class ClsProcesadorImpresion;
class clsDocPDF;

namespace B_PRINTER {

void Impresora_ImprimirPreimpreso(const QString& ruta, bool& error);
void Impresora_ImprimirImagen(const QString& ruta, int32_t x, int32_t y);
void Impresora_ImprimirPictureConTransparencia(const QImage& imagen, int32_t x, int32_t y);
void Impresora_ImprimirValor(ClsProcesadorImpresion& pi, int32_t x, int32_t y, const QString& tipo,
                             const QString& valor, clsDocPDF* pdf);
void Impresora_FinDocumento(ClsProcesadorImpresion& pi);
void Impresora_NuevaPagina(bool& error);
void Impresora_RestablecerFormato();
bool booPrepararImpresora(const QString& nombre, int32_t orientacion);
void EstablecerOrientacion(int32_t orientacion);
bool booSeleccionarImpresora(const QString& nombre);

// The installed printers: the platform's list, or the replacement list.
QStringList ImpresorasInstaladas();
QString strImpresoraPredeterminada();
void EstablecerImpresorasInstaladas(const std::optional<QStringList>& lista);
// Every printer document is written to this PDF file (empty: the real
// printer). Each ended document replaces the file.
void EstablecerFicheroSalida(const QString& rutaPdf);
// That file, for printers of other components that must follow it.
QString strFicheroSalida();
QString strImpresoraActual();

// A PDF file stands in every printer list as its last entry, so that a
// document prints where no printer is installed. Its text in the language
// ("E" or "EUS" Basque, anything else Spanish).
QString strEntradaPdf(const QString& idioma);
// The entry, in either language.
bool booEsEntradaPdf(const QString& nombre);
// The PDF's name, asked of the user with a save chooser; ".pdf" is added
// to a name without it. Empty when the user cancels.
QString strPedirFicheroPdf(const QString& idioma, const QString& titulo);
// While it lives, the documents of the engine's printer go to the PDF file
// (the entry is then a printer to select); the earlier output comes back.
class SalidaPdf {
public:
    explicit SalidaPdf(const QString& ruta);
    ~SalidaPdf();
    SalidaPdf(const SalidaPdf&) = delete;
    SalidaPdf& operator=(const SalidaPdf&) = delete;

private:
    QString m_anterior;
};

// For the PDF entry chosen in a printer list: the output to the file the
// user names, asked here, while the result lives. None for a printer's
// name, and none with `cancelado` set when the user gave no name.
std::unique_ptr<SalidaPdf> objSalidaPdfElegida(const QString& elegida, const QString& idioma, const QString& titulo,
                                               bool& cancelado);

// Where a document printed on a Qt printer of its own goes: the printer the
// user chose by name, or, for the PDF entry (or no name with no printer
// installed), a PDF file the user names, asked here. The PDF is written
// beside its name and put in place by terminar(); a document that printed
// nothing leaves the name as it was.
class DestinoImpresion {
public:
    DestinoImpresion(QPrinter& impresora, const QString& elegida, const QString& idioma, const QString& titulo);
    ~DestinoImpresion();
    DestinoImpresion(const DestinoImpresion&) = delete;
    DestinoImpresion& operator=(const DestinoImpresion&) = delete;
    // False when the user cancelled the file's name or its file could not
    // be made: print nothing.
    bool booListo() const { return m_listo; }
    // Puts the PDF in place once the printer's document has ended.
    bool terminar();
    // The PDF file the user named; empty when the copies went to a printer.
    QString strFicheroPdf() const { return m_strPdf; }

private:
    std::unique_ptr<platform::ReplacingFile> m_pdf;
    QString m_strPdf;
    bool m_listo = false;
};
int32_t lngOrientacionActual();
// Documents ended since the process started (for callers that wait on the
// spooler, and for tests).
int32_t lngDocumentosTerminados();

} // namespace B_PRINTER
} // namespace printengine
