#pragma once
// The system printer as a text device, as the file-format engine uses it:
// set the font, print one line at the current position (the position then
// moves to the next line, and a full page starts a new one), end the
// document. The process has one such printer; lines printed while a document
// is open all go into that document.
//
// Programs use the Qt printer installed by default (the system's default
// printer, or with no printer installed a PDF file the user names for each
// document); tests install their own with setImpresoraTexto.

#include <QString>
#include <memory>

namespace formats {

class iImpresoraTexto {
public:
    virtual ~iImpresoraTexto() = default;
    virtual void setFuente(const QString& nombre, double puntos) = 0;
    // False when the line could not be printed (no printer, say).
    virtual bool imprimirLinea(const QString& texto) = 0;
    // Ends the open document, which sends it to the printer; a printer with
    // no open document does nothing.
    virtual bool finalizarDocumento() = 0;
};

// The process's text printer.
iImpresoraTexto& impresoraTexto();
// Installs a printer and returns the previous one (null when the default was
// still to be made).
std::unique_ptr<iImpresoraTexto> setImpresoraTexto(std::unique_ptr<iImpresoraTexto> impresora);

} // namespace formats
