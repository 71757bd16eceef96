#pragma once
// A PDF read back with tools that did not write it: qpdf checks its
// structure, pdfinfo counts its pages, pdftotext gives its text.

#include <QString>

namespace testsupport {

bool pdfCorrecto(const QString& pdf);  // qpdf --check
int paginasPdf(const QString& pdf);    // pdfinfo; -1 when unreadable
QString textoPdf(const QString& pdf);  // pdftotext -layout

} // namespace testsupport
