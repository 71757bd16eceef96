#include "platform/PdfDocument.h"
#include "platform/TextLanguage.h"

#include "platform/FileWriting.h"
#include "platform/StopPoint.h"

#include <QFile>
#include <QImage>
#include <charconv>
#include <cstdarg>
#include <cerrno>
#include <cmath>
#include <podofo/podofo.h>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
// A4 in points.
constexpr double kA4Width = 595.0;
constexpr double kA4Height = 842.0;

// A number as the library's painter writes it: fixed, three decimals, a
// point whatever the locale.
void appendNumber(std::string& out, double v)
{
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 3);
    out.append(buffer, r.ptr);
}

// Plain printable ASCII, which every base font's encoding keeps at its own
// byte: the text a plain text operator can carry unconverted.
bool printableAscii(const QString& text)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

QString podofoText(const PoDoFo::PdfError& e)
{
    const char* name = PoDoFo::PdfError::ErrorName(e.GetError());
    return QStringLiteral("PDF: %1").arg(QString::fromLatin1(name ? name : "error"));
}

} // namespace

struct PdfDocument::Impl {
    std::unique_ptr<PoDoFo::PdfMemDocument> templ;
    std::unique_ptr<PoDoFo::PdfMemDocument> doc = std::make_unique<PoDoFo::PdfMemDocument>();
    // The wrappers of the imported pages; the objects they wrap are doc's.
    std::vector<std::unique_ptr<PoDoFo::PdfXObject>> imported;
    // Each template page is imported once into the document and drawn on
    // every page that uses it: the reference of each page imported.
    std::map<int, int> referencePerPage;
    // The page being drawn. Pages join the document's page tree together
    // when it is written (or counted): the library walks and copies the
    // whole tree for every page inserted one by one.
    std::unique_ptr<PoDoFo::PdfPage> page;
    std::vector<PoDoFo::PdfObject*> pendingPages;  // owned by doc
    std::unique_ptr<PoDoFo::PdfPainter> painter;
    PoDoFo::PdfFont* font = nullptr;            // owned by doc
    PoDoFo::PdfFont* fontOnPage = nullptr;      // the font the page's resources name
    std::string text;                           // the operators of one plain text
    double fontSize = 8.0;
    int orientation = 1;

    double height = kA4Height;  // the current page's, in points
    double pageHeight() const { return page ? height : kA4Height; }
    void finishPage()
    {
        if (painter) {
            painter->FinishPage();
            painter.reset();
        }
    }
    void insertPendingPages()
    {
        if (pendingPages.empty()) return;
        doc->GetPagesTree()->InsertPages(doc->GetPageCount() - 1, pendingPages);
        pendingPages.clear();
    }
};

PdfDocument::PdfDocument() : m(std::make_unique<Impl>())
{
    // The library's own diagnostics would go to standard output.
    PoDoFo::PdfError::EnableDebug(false);
    PoDoFo::PdfError::EnableLogging(false);
}

PdfDocument::~PdfDocument()
{
    try {
        m->finishPage();
    } catch (...) {
    }
}

bool PdfDocument::openTemplate(const QString& path)
{
    try {
        if (!QFile::exists(path)) {
            m_lastError = QStringLiteral("No existe '%1'.").arg(path);
            return false;
        }
        auto t = std::make_unique<PoDoFo::PdfMemDocument>();
        t->Load(QFile::encodeName(path).constData());
        m->templ = std::move(t);
        m->referencePerPage.clear();
        return true;
    } catch (const PoDoFo::PdfError& e) {
        m_lastError = podofoText(e);
        return false;
    }
}

int PdfDocument::importPage(int pageNumber)
{
    try {
        if (!m->templ) {
            m_lastError = QStringLiteral("No template is open.");
            return 0;
        }
        if (pageNumber < 1 || pageNumber > m->templ->GetPageCount()) {
            m_lastError = QStringLiteral("The template has no page %1.").arg(pageNumber);
            return 0;
        }
        if (const auto it = m->referencePerPage.find(pageNumber); it != m->referencePerPage.end()) return it->second;
        m->imported.push_back(std::make_unique<PoDoFo::PdfXObject>(*m->templ, pageNumber - 1, m->doc.get()));
        m->referencePerPage[pageNumber] = int(m->imported.size());
        return int(m->imported.size());
    } catch (const PoDoFo::PdfError& e) {
        m_lastError = podofoText(e);
        return 0;
    }
}

void PdfDocument::setOrientation(int orientation)
{
    m->orientation = orientation == 2 ? 2 : 1;
}

bool PdfDocument::addPage()
{
    try {
        m->finishPage();
        const bool landscape = m->orientation == 2;
        PoDoFo::PdfRect size(0, 0, landscape ? kA4Height : kA4Width, landscape ? kA4Width : kA4Height);
        m->page = std::make_unique<PoDoFo::PdfPage>(size, m->doc.get());
        m->height = m->page->GetPageSize().GetHeight();
        m->fontOnPage = nullptr;
        m->pendingPages.push_back(m->page->GetObject());
        m->painter = std::make_unique<PoDoFo::PdfPainter>();
        m->painter->SetPage(m->page.get());
        return true;
    } catch (const PoDoFo::PdfError& e) {
        m_lastError = podofoText(e);
        return false;
    }
}

bool PdfDocument::placeImportedPage(int reference)
{
    try {
        if (!m->painter || reference < 1 || reference > int(m->imported.size())) {
            m_lastError = QStringLiteral("No page or no imported page %1.").arg(reference);
            return false;
        }
        m->painter->DrawXObject(0, 0, m->imported[size_t(reference - 1)].get());
        return true;
    } catch (const PoDoFo::PdfError& e) {
        m_lastError = podofoText(e);
        return false;
    }
}

bool PdfDocument::selectFont(const QString& family, double sizePoints)
{
    try {
        m->font = m->doc->CreateFont(family.toLatin1().constData(), false, false, false,
                                     PoDoFo::PdfEncodingFactory::GlobalWinAnsiEncodingInstance(),
                                     PoDoFo::PdfFontCache::eFontCreationFlags_AutoSelectBase14, false);
        m->fontSize = sizePoints;
        if (!m->font) {
            m_lastError = QStringLiteral("No font '%1'.").arg(family);
            return false;
        }
        m->font->SetFontSize(float(sizePoints));
        if (m->painter) m->painter->SetFont(m->font);
        return true;
    } catch (const PoDoFo::PdfError& e) {
        m_lastError = podofoText(e);
        return false;
    }
}

bool PdfDocument::writeText(double xMm, double yMm, const QString& text)
{
    return writeRotatedText(xMm, yMm, text, 0.0);
}

bool PdfDocument::writeRotatedText(double xMm, double yMm, const QString& text, double angleDegrees)
{
    try {
        if (!m->painter || !m->font) {
            m_lastError = QStringLiteral("No page or no font.");
            return false;
        }
        const double x = xMm * kPointsPerMm;
        const double y = m->pageHeight() - yMm * kPointsPerMm;
        if (angleDegrees == 0.0 && printableAscii(text)) {
            // The operators the painter writes for a text, without its
            // per-text conversions and formatting (most of a page's cost):
            // the same bytes.
            if (m->fontOnPage != m->font) {
                m->page->AddResource(m->font->GetIdentifier(), m->font->GetObject()->Reference(),
                                     PoDoFo::PdfName("Font"));
                m->fontOnPage = m->font;
            }
            static const char* const hex = "0123456789ABCDEF";
            std::string& t = m->text;
            t.assign("BT\n/");
            t += m->font->GetIdentifier().GetName();
            t += ' ';
            appendNumber(t, m->font->GetFontSize());
            t += " Tf\n";
            appendNumber(t, m->font->GetFontScale());
            t += " Tz\n";
            appendNumber(t, m->font->GetFontCharSpace() * m->font->GetFontSize() / 100.0);
            t += " Tc\n";
            appendNumber(t, x);
            t += '\n';
            appendNumber(t, y);
            t += "\nTd <";
            for (const QChar c : text) {
                t += hex[c.unicode() >> 4];
                t += hex[c.unicode() & 0xF];
            }
            t += "> Tj\nET\n";
            m->painter->GetCanvas()->Append(t);
            return true;
        }
        m->painter->SetFont(m->font);
        const QByteArray utf8 = text.toUtf8();
        PoDoFo::PdfString s(reinterpret_cast<const PoDoFo::pdf_utf8*>(utf8.constData()));
        if (angleDegrees == 0.0) {
            m->painter->DrawText(x, y, s);
        } else {
            const double a = angleDegrees * M_PI / 180.0;
            m->painter->Save();
            m->painter->SetTransformationMatrix(std::cos(a), std::sin(a), -std::sin(a), std::cos(a), x, y);
            m->painter->DrawText(0, 0, s);
            m->painter->Restore();
        }
        return true;
    } catch (const PoDoFo::PdfError& e) {
        m_lastError = podofoText(e);
        return false;
    }
}

bool PdfDocument::placePicture(const QString& path, double xMm, double yMm, double widthMm, double heightMm)
{
    try {
        if (!m->painter) {
            m_lastError = QStringLiteral("No page.");
            return false;
        }
        QImage img(path);
        if (img.isNull()) {
            m_lastError = textIn(QStringLiteral("No se puede leer la imagen '%1'."), QStringLiteral("Ezin da '%1' irudia irakurri.")).arg(path);
            return false;
        }
        img = img.convertToFormat(QImage::Format_RGB888);
        QByteArray raw;
        raw.reserve(img.width() * img.height() * 3);
        for (int row = 0; row < img.height(); ++row)
            raw.append(reinterpret_cast<const char*>(img.constScanLine(row)), img.width() * 3);
        PoDoFo::PdfImage image(m->doc.get());
        image.SetImageColorSpace(PoDoFo::ePdfColorSpace_DeviceRGB);
        PoDoFo::PdfMemoryInputStream stream(raw.constData(), raw.size());
        image.SetImageData(unsigned(img.width()), unsigned(img.height()), 8, &stream);
        const double w = widthMm * kPointsPerMm;
        const double h = heightMm * kPointsPerMm;
        const double x = xMm * kPointsPerMm;
        const double y = m->pageHeight() - yMm * kPointsPerMm - h;  // bottom edge
        m->painter->DrawImage(x, y, &image, w / img.width(), h / img.height());
        return true;
    } catch (const PoDoFo::PdfError& e) {
        m_lastError = podofoText(e);
        return false;
    }
}

namespace {

// PoDoFo's output handed to a file a block at a time.
class FlujoFichero : public std::streambuf {
public:
    // p_intError receives the system's error of the first write that
    // failed (a full disk), which PoDoFo's own error would not tell.
    FlujoFichero(QIODevice& p_fichero, int& p_intError) : m_fichero(p_fichero), m_intError(p_intError)
    {
        setp(m_bloque, m_bloque + sizeof m_bloque);
    }
    // Writes what is still in the block; false once any write failed.
    bool vaciar()
    {
        const qint64 n = pptr() - pbase();
        if (n > 0 && !m_fallo && m_fichero.write(pbase(), n) != n) {
            m_fallo = true;
            m_intError = errno ? errno : EIO;
        }
        setp(m_bloque, m_bloque + sizeof m_bloque);
        return !m_fallo;
    }

protected:
    int_type overflow(int_type c) override
    {
        if (!vaciar()) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }
    int sync() override { return vaciar() ? 0 : -1; }

private:
    QIODevice& m_fichero;
    int& m_intError;
    char m_bloque[64 * 1024];
    bool m_fallo = false;
};

// PoDoFo's output device over that stream, asking its caller to go on
// every kPaso bytes; a stop leaves PoDoFo's writing at once.
class SalidaConAviso : public PoDoFo::PdfOutputDevice {
public:
    SalidaConAviso(std::ostream* salida, const std::function<bool()>& seguir, bool& parado)
        : PoDoFo::PdfOutputDevice(salida), m_seguir(seguir), m_parado(parado)
    {
    }

    void Print(const char* formato, ...) override
    {
        va_list args;
        va_start(args, formato);
        const long bytes = PrintVLen(formato, args);
        va_end(args);
        va_start(args, formato);
        PoDoFo::PdfOutputDevice::PrintV(formato, bytes, args);
        va_end(args);
        avisar(size_t(bytes));
    }
    void PrintV(const char* formato, long bytes, va_list args) override
    {
        PoDoFo::PdfOutputDevice::PrintV(formato, bytes, args);
        avisar(size_t(bytes));
    }
    void Write(const char* datos, size_t bytes) override
    {
        PoDoFo::PdfOutputDevice::Write(datos, bytes);
        avisar(bytes);
    }

private:
    static constexpr size_t kPaso = 64 * 1024;
    void avisar(size_t bytes)
    {
        m_pendientes += bytes;
        if (m_pendientes < kPaso) return;
        m_pendientes = 0;
        // Where a test kills a run with part of the document written.
        stopPoint("pdf_escribiendo");
        if (!m_seguir || m_seguir()) return;
        m_parado = true;
        PODOFO_RAISE_ERROR_INFO(PoDoFo::ePdfError_InvalidHandle, "save stopped by its caller");
    }

    const std::function<bool()>& m_seguir;
    size_t m_pendientes = 0;
    bool& m_parado;
};

} // namespace

bool PdfDocument::save(const QString& path, const std::function<bool()>& seguir)
{
    m_cancelled = false;
    bool parado = false;
    int errorEscritura = 0;
    const auto textoEscritura = [&] {
        return textIn(QStringLiteral("no se pudo escribir el documento: "), QStringLiteral("ezin izan da dokumentua idatzi: ")) + systemErrorText(errorEscritura);
    };
    try {
        m->finishPage();
        m->insertPendingPages();
        // Written beside the name as it is made (a document of thousands
        // of pages is not held whole a second time) and renamed over it.
        ReplacingFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            m_lastError = file.errorText().isEmpty() ? file.errorString() : file.errorText();
            return false;
        }
        FlujoFichero flujo(file, errorEscritura);
        std::ostream salida(&flujo);
        {
            SalidaConAviso device(&salida, seguir, parado);
            m->doc->Write(&device);
        }
        if (!flujo.vaciar()) {
            m_lastError = textoEscritura();
            return false;
        }
        if (!file.commit()) {
            m_lastError = file.errorText().isEmpty() ? file.errorString() : file.errorText();
            return false;
        }
        return true;
    } catch (const PoDoFo::PdfError& e) {
        // A stop leaves the file beside the name uncommitted: it goes.
        m_cancelled = parado;
        m_lastError = m_cancelled ? QStringLiteral("cancelled") : errorEscritura ? textoEscritura() : podofoText(e);
        return false;
    }
}

int PdfDocument::pageCount() const
{
    try {
        return m->doc->GetPageCount() + int(m->pendingPages.size());
    } catch (...) {
        return 0;
    }
}

} // namespace platform
