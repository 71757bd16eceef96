#pragma once
// The outside PDF component: a document made of pages copied from a
// template PDF, with texts and pictures written at millimetre positions
// measured from the top-left corner of the page. Built over PoDoFo; no
// PoDoFo type leaves this file pair.
//
// Every operation answers false (never throws) and leaves the reason in
// lastError().

#include <QString>
#include <functional>
#include <memory>

namespace platform {

class PdfDocument {
public:
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Opens the template whose pages importPage copies; the document being
    // built starts empty.
    bool openTemplate(const QString& path);
    // Imports page n (1-based) of the template, once per template: a page
    // asked again gives the same reference. The reference for
    // placeImportedPage, or 0 on failure.
    int importPage(int pageNumber);
    // 1 portrait, 2 landscape: the orientation of the next added page.
    void setOrientation(int orientation);
    // Adds an empty A4 page in the current orientation and makes it current.
    bool addPage();
    // Lays an imported page over the current page at its own size.
    bool placeImportedPage(int reference);
    // The font of later texts (a PDF base font; "Courier" for the engine).
    bool selectFont(const QString& family, double sizePoints);
    // Text with the left end of its baseline at (x, y) millimetres.
    bool writeText(double xMm, double yMm, const QString& text);
    // The same, turned by angle degrees counter-clockwise about (x, y).
    bool writeRotatedText(double xMm, double yMm, const QString& text, double angleDegrees);
    // A picture file (any format Qt reads) with its top-left corner at
    // (x, y), scaled to width × height millimetres.
    bool placePicture(const QString& path, double xMm, double yMm, double widthMm, double heightMm);
    // Writes the document to the path. seguir, when given, is asked as the
    // document is laid out (about every 64 KB), so a long save can let its
    // caller's window through; false stops the save there and writes
    // nothing (cancelled() tells it from a failure).
    bool save(const QString& path, const std::function<bool()>& seguir = {});
    bool cancelled() const { return m_cancelled; }

    int pageCount() const;
    QString lastError() const { return m_lastError; }

private:
    struct Impl;
    std::unique_ptr<Impl> m;
    QString m_lastError;
    bool m_cancelled = false;
};

} // namespace platform
