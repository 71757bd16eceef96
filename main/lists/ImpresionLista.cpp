#include "lists/ImpresionLista.h"

#include "lists/TextosLista.h"

#include "platform/BusyWait.h"
#include "platform/Clock.h"
#include "platform/UiService.h"
#include "printengine/B_PRINTER.h"

#include <QCoreApplication>
#include <QPrinter>
#include <optional>

namespace lists {

void clsImpresionLista::Imprimir(clsDatosLista& p_lista)
{
    strFicheroEscrito.clear();
    if (BeforePrint) BeforePrint();
    if (p_lista.lngNumRegistros() > 0 && !booCancelarImpresion) {
        const bool aFichero = !strFicheroImpresion.trimmed().isEmpty();
        bool seguir = true;
        if (!aFichero) {
            QCoreApplication::processEvents();
            seguir = platform::msgBox(strTextoLista(119 + p_lista.intIdioma()), platform::MsgButtons::YesNo,
                                      platform::MsgIcon::Question, strTituloImpresion)
                == platform::MsgResult::Yes;
        }
        QPrinter propia;
        // With no printer installed the listing goes to a PDF file the user
        // names, asked before the wait for every record, not after it.
        std::optional<printengine::B_PRINTER::DestinoImpresion> salida;
        if (seguir && !aFichero && !impresora) {
            salida.emplace(propia, QString(), p_lista.intIdioma() ? QStringLiteral("EUS") : QStringLiteral("C"),
                           !strTituloImpresion.trimmed().isEmpty()      ? strTituloImpresion
                           : !strSubTituloImpresion.trimmed().isEmpty() ? strSubTituloImpresion
                                                                        : platform::defaultTitle());
            seguir = salida->booListo();
        }
        if (seguir) {
            // Every record is read, laid out and printed: seconds at many
            // thousands, under the busy pointer, the windows painted and
            // what the user does meanwhile refused.
            platform::BusyWait espera;
            auto filas = p_lista.colLeerRegistros();
            const QString tituloAnterior = platform::defaultTitle();
            if (!strTituloImpresion.trimmed().isEmpty()) platform::setDefaultTitle(strTituloImpresion);
            else if (!strSubTituloImpresion.trimmed().isEmpty()) platform::setDefaultTitle(strSubTituloImpresion);
            const QDateTime ahora = platform::now();
            if (!aFichero) {
                OpcionesListado op{strTituloImpresion, strSubTituloImpresion, strTituloModelo, p_lista.intIdioma(),
                                   colTotalesImpresion, ahora};
                const auto lineas = LineasImpresas(p_lista.Definicion(), std::move(filas), op, p_lista.BeforeShow);
                QPrinter& destino = impresora ? *impresora : propia;
                destino.setDocName(platform::defaultTitle());
                // A listing that went to a PDF says where it is, as a run
                // that writes one does, once the file is in place.
                if (ImprimirLineas(lineas, destino, TipoImpresion == 0, intTamanoFuenteImpresion) && salida
                    && salida->terminar() && !salida->strFicheroPdf().isEmpty()) {
                    strFicheroEscrito = salida->strFicheroPdf();
                    platform::msgBox((p_lista.intIdioma() ? QStringLiteral("PDF agiria: ")
                                                          : QStringLiteral("Documento PDF: "))
                                         + strFicheroEscrito,
                                     platform::MsgButtons::Ok, platform::MsgIcon::Information,
                                     platform::defaultTitle());
                }
            } else {
                const QString ruta = strNombreFicheroImpresion(strFicheroImpresion, ahora);
                // The path is reported only when the file was written.
                if (ImprimirAFichero(strTituloImpresion, strSubTituloImpresion, &filas, p_lista.Definicion(), ruta,
                                     false, ahora)) {
                    strFicheroEscrito = ruta;
                    platform::msgBox(strMensajeFicImpresion + QLatin1Char(' ') + ruta, platform::MsgButtons::Ok,
                                     platform::MsgIcon::Information, platform::defaultTitle());
                }
            }
            platform::setDefaultTitle(tituloAnterior);
        }
    }
    booCancelarImpresion = false;
}

} // namespace lists
