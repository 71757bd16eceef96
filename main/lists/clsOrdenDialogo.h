#pragma once
// What the sort dialog does with its two lists, apart from the widgets: the
// sortable fields not in the order (shown by label, kept sorted by text) and
// the fields of the order, top to bottom, each ascending or descending. The
// dialog is one for every list (the query screen uses it too).

#include "lists/clsControlLista.h"
#include "lists/clsOrdenLista.h"

#include <QStringList>
#include <vector>

namespace lists {

class clsOrdenDialogo {
public:
    static constexpr int kAsc = 1;
    static constexpr int kDesc = 2;
    struct Elegido {
        QString texto;
        int imagen = kAsc;
        bool operator==(const Elegido&) const = default;
    };

    // Inputs: the columns, the labels that may be sorted on, and the
    // current order (null: none; otherwise rewritten in place on Accept).
    void Cargar(const std::vector<clsControlLista>& p_colDefinicion, const QStringList& p_camposOrdenables,
                const OrdenPtr& p_orden);

    const QStringList& Disponibles() const { return m_disponibles; }
    const std::vector<Elegido>& Elegidos() const { return m_elegidos; }
    // The available list's header click: reverses its text order.
    void InvertirOrdenDisponibles();
    bool booDisponiblesDescendente() const { return m_booDesc; }

    // The move buttons (rows 0-based; p_intTipo 0 = menu closed without a
    // choice, which changes nothing).
    void TodosDentro(int p_intTipo);
    void SeleccionadosDentro(const std::vector<int>& p_filas, int p_intTipo);
    void SeleccionadosFuera(const std::vector<int>& p_filas);
    void TodosFuera();
    // Double click: reverses the direction of the chosen rows; the menu on
    // the chosen list sets it.
    void InvertirSentido(const std::vector<int>& p_filas);
    void EstablecerSentido(const std::vector<int>& p_filas, int p_intTipo);
    // Moves the entry at p_desde to p_hasta (1-based).
    void ReordenarLista(int p_desde, int p_hasta);
    // Drops, by the dragged text: onto the available list; onto the chosen
    // list over row p_filaDestino (0-based; -1 no row under the point).
    void SoltarEnDisponibles(const QString& p_texto);
    void SoltarEnElegidos(const QString& p_texto, int p_filaDestino);

    // Accept: the order handed in (or a new one) becomes the chosen fields'
    // data sources and directions.
    void Aceptar();
    OrdenPtr Orden;
    bool booOrdenEstablecido = false;
    bool booAceptar = false;

private:
    void AgregarDisponible(const QString& p_texto);
    int intElegido(const QString& p_texto) const;
    std::vector<std::pair<QString, QString>> m_datosCampos;  // label, data source
    QStringList m_disponibles;
    std::vector<Elegido> m_elegidos;
    bool m_booDesc = false;
};

} // namespace lists
