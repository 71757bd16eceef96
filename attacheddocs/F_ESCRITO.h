#pragma once
// The main window of a letter: a column of section buttons, a button that
// opens a saved letter, one that prints it and one that closes the window.
// The three letters' windows (F_REQUER, F_RECTIF, F_RECURSO) are this one
// family: the same shape and events, differing in their letter, sections
// and the names they pass on. The window stores nothing itself; each
// section's window stores what the user accepts, and the window only passes
// the letter, the persons, the language, the model and the new-letter flag
// along and enables the next buttons.

#include "attacheddocs/PRINCIPAL.h"
#include "attacheddocs/VentanaAnexo.h"

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

namespace anexos {

class clsEscrito;
class F_ESCRITO;

// What the persons window is given (one set per letter).
struct ParametrosPersonas {
    clsEscrito* objClase = nullptr;
    QString strObjeto;
    QString strIdioma;
    QString strConPer;   // connection of the contributor's (appellant's) person row
    QString strConRep;   // of the representative's
    QString strConMod;   // of the letter's person fields
    QString strNombre;   // screen name, "F_REQ_PERSONAS" ...
    QString strCabPer;   // property prefix of the contributor, "CONT_CON_" ...
    QString strCabRep;   // of the representative
    bool booDatosBancarios = false;
    common::ColeccionPtr colRecurrente;
    common::ColeccionPtr colRepresentante;
};

// The section windows a letter's main window opens, each shown modally and
// answering its booAceptar; the windows' code sets them. A section left
// empty tells the user it is not available.
struct SeccionesEscrito {
    // The header (F_CAB_REQ, F_CAB_REC) or the appeal's identification.
    std::function<bool(clsEscrito&, const QString& idioma, const QString& modelo, bool& alta)> cabecera;
    std::function<bool(const ParametrosPersonas&, bool& alta)> personas;
    std::function<bool(clsEscrito&, const QString& idioma, bool& alta)> suspension;
    // Printing the letter (its print command).
    std::function<void(F_ESCRITO&)> imprimir;
};
SeccionesEscrito& seccionesEscrito();

class F_ESCRITO : public VentanaAnexo, public PRINCIPAL::iVentanaEscrito {
    Q_OBJECT
public:
    // The shape of one letter's window.
    struct Familia {
        QString strNombre;        // "F_REQUER", "F_RECTIF", "F_RECURSO"
        QString strTitulo;        // design title
        QString strTituloInicializar;
        QString strObjeto;
        QStringList colEtiquetas; // section labels, in button order
        QList<int> colFilas;      // their rows (y, twips)
        bool booRecurso = false;  // persons first, identification, suspension
        QString strPropAleg, strConAleg, strPropDoc, strConDoc;
        ParametrosPersonas personas;  // names of the persons window (no objects)
    };

    F_ESCRITO(Familia p_Familia, QWidget* parent = nullptr);
    ~F_ESCRITO() override;

    void Inicializar(clsEscrito& p_objEscrito, const common::ColeccionPtr& p_colContribuyente,
                     const common::ColeccionPtr& p_colRepresentante, const QString& p_strIdioma,
                     const QString& p_strModelo);

    // What the shared procedures reach on the window.
    QString strNombre() const override { return m_familia.strNombre; }
    QString strCaption() const override { return windowTitle(); }
    void lngSecuencia(int32_t p_lngSecuencia) override { m_lngSecuencia = p_lngSecuencia; }
    int32_t lngSecuencia() const { return m_lngSecuencia; }

    // Read by the print command and the tests.
    bool booAlta() const { return m_booAlta; }
    clsEscrito* objEscrito() const { return m_objEscrito; }
    const QString& strIdioma() const { return m_strIdioma; }
    const QString& strModelo() const { return m_strModelo; }
    const Familia& familia() const { return m_familia; }
    QPushButton* cmd(int p_intIndice) const { return m_cmd.at(size_t(p_intIndice)); }

    // Button indexes of the family.
    int intImprimir() const { return m_familia.booRecurso ? 5 : 4; }
    int intSalir() const { return m_familia.booRecurso ? 6 : 5; }
    int intAbrir() const { return m_familia.booRecurso ? 7 : 6; }

    void cmd_Click(int p_intIndice) override;

protected:
    void Form_Load() override;

private:
    void Habilitar(int p_intDesde, int p_intHasta);
    // The header window (the appeal's identification): once stored the
    // letter is no longer new and buttons p_intDesde to p_intHasta open.
    void MostrarCabecera(const QString& p_strTitulo, int p_intDesde, int p_intHasta);
    void MostrarDatosIdentificativos();
    void MostrarSuspension();
    void MostrarTexto(bool p_booAlegacion, const QString& p_strPropiedad, const QString& p_strConexion);
    void AbrirGuardado();
    void ImprimirDocumento();

    Familia m_familia;
    clsEscrito* m_objEscrito = nullptr;
    common::ColeccionPtr m_colContribuyente;
    common::ColeccionPtr m_colRepresentante;
    QString m_strIdioma = QStringLiteral("C");
    QString m_strModelo;
    bool m_booAlta = true;
    int32_t m_lngSecuencia = 0;
    QFrame* m_fra = nullptr;
    std::vector<QPushButton*> m_cmd;
    std::vector<QLabel*> m_lbl;
};

// The three letters' main windows.
F_ESCRITO* F_REQUER(QWidget* parent = nullptr);
F_ESCRITO* F_RECTIF(QWidget* parent = nullptr);
F_ESCRITO* F_RECURSO(QWidget* parent = nullptr);

// Makes the letters' show methods open these windows.
void RegistrarVentanasEscrito();

} // namespace anexos
