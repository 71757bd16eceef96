#pragma once
// The list's print command: BeforePrint, the question, then the printed
// listing of every record, or the text file when the host named one.

#include "lists/clsDatosLista.h"
#include "lists/clsListadoLista.h"

#include <functional>

class QPrinter;

namespace lists {

struct clsImpresionLista {
    QString strTituloImpresion, strSubTituloImpresion, strTituloModelo;
    int16_t intTamanoFuenteImpresion = 0;
    int32_t TipoImpresion = 0;       // 0 landscape, anything else portrait
    QStringList colTotalesImpresion;
    bool booCancelarImpresion = false;
    QString strFicheroImpresion;
    QString strMensajeFicImpresion;

    std::function<void()> BeforePrint;
    // The printer (tests hand a PDF printer); null: the system printer.
    QPrinter* impresora = nullptr;

    // The command; the path of the file written, when one was.
    QString strFicheroEscrito;
    void Imprimir(clsDatosLista& p_lista);
};

} // namespace lists
