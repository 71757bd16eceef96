#pragma once
// The printed listing of the error tree: the node lines cut to the page
// width, the eight heading lines and the printing of the pages. Building
// the lines is kept apart from printing so that it can be checked alone.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class QPrinter;

namespace submission {

struct NodoListado {
    int profundidad = 0;  // number of ancestors
    QString texto;
};

constexpr int kAnchoListado = 110;
constexpr int kLineasPorPagina = 78;
constexpr int kMaximoNodosListado = 5000;

// 1-based position of the last blank at or before the column; the column
// itself when there is none.
int32_t lngCalcularPosicionCorte(const QString& p_strTexto, int32_t p_lngColumna);
// Cuts the text into pieces shorter than the width, each ending at a blank
// where there is one.
void SepararEnTrozos(const QString& p_strTexto, int32_t p_lngAncho, QStringList& p_colTrozos);

// The text of an error entry's node: "field: description 'value'", with the
// missing parts left out.
QString strTextoEntrada(const QString& p_strDescripcion, const QString& p_strCampo, const QString& p_strValor);

// The listing lines of the nodes, in order.
QStringList lstLineasListado(const QList<NodoListado>& p_colNodos);
int32_t lngNumeroPaginas(int32_t p_lngLineas);

struct CabeceraListado {
    QString strFecha;   // dd/mm/yyyy
    QString strHora;    // HH:MM:SS
    QString strTitulo;
    QString strModelo;
    bool booCastellano = true;
};
QStringList lstCabecera(const CabeceraListado& p_cab, int32_t p_lngPagina, int32_t p_lngPaginas);

// Prints the pages (heading and up to 78 lines each) and ends the document.
// False when the printer could not be started or reported an error.
bool booImprimirListado(QPrinter& p_printer, const QStringList& p_colLineas, CabeceraListado p_cab,
                        int32_t p_lngTamaLetra);

} // namespace submission
