#pragma once
// The formatted one-line entry field of the data-entry screens. The screen
// manager prepares it by member name (format, length, alignment, tooltip,
// character rules) and moves values through `Text`; the field filters
// every character that reaches it (typed, pasted, dropped) by its format
// and rules, turns blue while it has the focus and, when a number or
// amount field is left, checks its digits against the allowed counts.
//
// A letter the stored texts cannot hold is folded as it is typed (to the
// host folding's letter), never dropped. A sign they cannot hold ("º")
// is dropped, and the field says so beside it. A number with more integer digits
// or more decimals than allowed is not cut (a cut would store another value
// than the one typed): the field reports it and keeps what was typed; only
// zeros past the allowed decimals are dropped.
//
// The key filter and the digit cut are plain functions so they can be
// checked without a window.

#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

namespace screens {

// The character rules of one field as the screen manager sets them.
struct ReglasTexto {
    QString strFormato = QStringLiteral("TEXTO");
    bool booSigno = false;
    bool booMayusculas = false;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    QString strOtrosCaracteres;
    QString strProhibidos;
    // Characters this box takes although every field refuses them by
    // default (an apostrophe in a box whose value only ever reaches the
    // database as a bound value). Set by the window, not by a format.
    QString strAdmitidos;
};

namespace TextoFormateado {

// One of "FECHA", "HORA", "TEXTO", "NUMERO", "IMPORTE", "CODIGO" (trimmed,
// upper-cased); anything else is "TEXTO".
QString strNormalizarFormato(const QString& formato);
// The characters the format and flags accept; empty accepts all.
QString strCaracteresAceptados(const ReglasTexto& reglas);
// One character as it enters a field holding `longitud` characters of which
// `seleccionados` are selected, with `maximo` the maximum length (0 or
// less: no limit). The character to insert, or nothing when refused.
std::optional<QChar> chrFiltrar(QChar c, const ReglasTexto& reglas, int longitud, int seleccionados, int maximo);
// A run of characters (a paste, a drop, an input-method commit) through the
// same filter one by one, as if typed over the selection: what is accepted.
QString strFiltrar(const QString& texto, const ReglasTexto& reglas, int longitud, int seleccionados, int maximo);

// The characters of a typed or pasted text that no field takes (signs the
// stored texts cannot hold, such as "º" or "€"), each once, in order.
QString strNoAdmitidos(const QString& texto, const ReglasTexto& reglas);
// What the field says when it drops them, in its language ("E" Basque).
QString strMensajeNoAdmitidos(const QString& caracteres, const QString& idioma);

struct CorteDigitos {
    QString texto;           // what the field shows after leaving it
    bool desbordado = false; // a cut was needed that would change the value; texto is the input
};
// The digit check on leaving a "NUMERO" or "IMPORTE" field (other formats
// and empty texts come back unchanged): too many integer digits or decimals
// are reported (desbordado) and the text kept; zeros past the allowed
// decimals are dropped.
CorteDigitos cortarDigitos(const QString& texto, const QString& formato, int32_t maximoDigitos, int32_t decimales);
// The report of a refused cut, in the field's language ("E" Basque).
QString strMensajeDesbordamiento(const QString& texto, int32_t maximoDigitos, int32_t decimales,
                                 const QString& idioma);

} // namespace TextoFormateado

class ctlTextBox;

// The inner field: routes every way text can be typed or pasted in through
// the owner's filter.
class ctlTextBoxCampo : public QLineEdit {
    Q_OBJECT
public:
    explicit ctlTextBoxCampo(ctlTextBox* owner);
    // Inserts text over the selection after the character filter.
    void insertarFiltrado(const QString& texto);
    void pegarFiltrado(bool seleccionX11 = false);
    // The owner is going away: focus changes of its destruction reach no
    // handler of a half-destroyed box.
    void SoltarDueno() { m_owner = nullptr; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    ctlTextBox* m_owner;
    // Entered by a click that has not been released yet.
    bool m_booEntradaConClic = false;
};

class ctlTextBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledMiembro)
    Q_PROPERTY(bool TabStop READ booTabStop WRITE setbooTabStop)
    Q_PROPERTY(bool booTabStop READ booTabStop WRITE setbooTabStop)
    Q_PROPERTY(int lngBackColor READ lngBackColor WRITE setlngBackColor)
    Q_PROPERTY(int lngMaxLength READ lngMaxLength WRITE setlngMaxLength)
    Q_PROPERTY(QString strToolTipText READ strToolTipText WRITE setstrToolTipText)
    Q_PROPERTY(QString strFormato READ strFormato WRITE setstrFormato)
    Q_PROPERTY(bool booSigno READ booSigno WRITE setbooSigno)
    Q_PROPERTY(bool booMayusculas READ booMayusculas WRITE setbooMayusculas)
    Q_PROPERTY(int lngDecimales MEMBER lngDecimales)
    Q_PROPERTY(int lngNumeroMaximoDigitos MEMBER lngNumeroMaximoDigitos)
    Q_PROPERTY(int intAlineacion READ intAlineacion WRITE setintAlineacion)
    Q_PROPERTY(bool booCualquierCaracter READ booCualquierCaracter WRITE setbooCualquierCaracter)
    Q_PROPERTY(bool booAlfabeticos READ booAlfabeticos WRITE setbooAlfabeticos)
    Q_PROPERTY(bool booDigitos READ booDigitos WRITE setbooDigitos)
    Q_PROPERTY(bool booEspacios READ booEspacios WRITE setbooEspacios)
    Q_PROPERTY(QString strOtrosCaracteres READ strOtrosCaracteres WRITE setstrOtrosCaracteres)
    Q_PROPERTY(QString strProhibidos READ strProhibidos WRITE setstrProhibidos)
    Q_PROPERTY(QString strAdmitidos READ strAdmitidos WRITE setstrAdmitidos)
    Q_PROPERTY(QString strIdioma MEMBER strIdioma)
    Q_PROPERTY(QString strValorGotFocus MEMBER strValorGotFocus)
    Q_PROPERTY(QString strCodigo READ strCodigo WRITE setstrCodigo)
    Q_PROPERTY(int lngCodigo READ lngCodigo)
    Q_PROPERTY(QString strCaracteresAceptados READ strCaracteresAceptados)

public:
    explicit ctlTextBox(QWidget* parent = nullptr);
    ~ctlTextBox() override;

    // Public fields (set by name by the screen manager).
    QString strValorGotFocus;
    int32_t lngNumeroMaximoDigitos = 0;
    int32_t lngDecimales = 0;
    // Language of the field's own reports ("C" Spanish, "E" Basque).
    QString strIdioma = QStringLiteral("C");

    bool booCualquierCaracter() const { return m_reglas.booCualquierCaracter; }
    void setbooCualquierCaracter(bool v) { m_reglas.booCualquierCaracter = v; }
    bool booAlfabeticos() const { return m_reglas.booAlfabeticos; }
    void setbooAlfabeticos(bool v) { m_reglas.booAlfabeticos = v; }
    bool booDigitos() const { return m_reglas.booDigitos; }
    void setbooDigitos(bool v) { m_reglas.booDigitos = v; }
    bool booEspacios() const { return m_reglas.booEspacios; }
    void setbooEspacios(bool v) { m_reglas.booEspacios = v; }
    QString strOtrosCaracteres() const { return m_reglas.strOtrosCaracteres; }
    void setstrOtrosCaracteres(const QString& v) { m_reglas.strOtrosCaracteres = v; }
    QString strProhibidos() const { return m_reglas.strProhibidos; }
    void setstrProhibidos(const QString& v) { m_reglas.strProhibidos = v; }
    QString strAdmitidos() const { return m_reglas.strAdmitidos; }
    void setstrAdmitidos(const QString& v) { m_reglas.strAdmitidos = v; }
    QString strFormato() const { return m_reglas.strFormato; }
    void setstrFormato(const QString& v);
    bool booSigno() const { return m_reglas.booSigno; }
    void setbooSigno(bool v) { m_reglas.booSigno = v; }
    bool booMayusculas() const { return m_reglas.booMayusculas; }
    void setbooMayusculas(bool v) { m_reglas.booMayusculas = v; }
    const ReglasTexto& reglas() const { return m_reglas; }

    bool booTabStop() const;
    void setbooTabStop(bool v);
    QString strCaracteresAceptados() const;
    // Gives the field the focus and runs the focus-in steps again.
    void Enfocar();
    QString strCodigo() const { return m_strCodigo; }
    void setstrCodigo(const QString& v);
    int lngCodigo() const;
    QString Text() const;
    void setText(const QString& v);
    int lngMaxLength() const;
    void setlngMaxLength(int v);
    QString strToolTipText() const;
    void setstrToolTipText(const QString& v);
    int intAlineacion() const { return m_intAlineacion; }
    void setintAlineacion(int v);
    bool Enabled() const;
    void setEnabledMiembro(bool v);
    // Colour as 0xBBGGRR.
    int lngBackColor() const { return m_lngBackColor; }
    void setlngBackColor(int v);

    ctlTextBoxCampo* txt() const { return m_txt; }
    // True while the box shows a number with more digits or decimals than
    // it holds: the value typed, which no record may take in its place.
    bool booDesbordado() const;
    // The report the box gives when it is left holding such a number.
    void InformarDesbordamiento();

signals:
    // Every change of the shown text.
    void Change();
    void GotFocus();
    void LostFocus();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class ctlTextBoxCampo;
    void alEntrar();
    // Focus back in the box: a window active again after a box over it
    // (p_booVentanaActivada) enters it only when the focus moved meanwhile.
    void alVolverOEntrar(bool p_booVentanaActivada);
    void alSalir();
    // A box refusing its value takes the focus back; false when it cannot
    // (disabled, hidden, its screen closing).
    bool booRetomarFoco();
    bool booSalidaSinEntrar() const;
    void pintar(int fondo, int texto);

    ctlTextBoxCampo* m_txt;
    ReglasTexto m_reglas;
    QString m_strCodigo;
    int m_intAlineacion = 0;
    int m_lngBackColor = 0xFFFFFF;
    int m_lngForeColor = 0x000000;
    bool m_booInformando = false;
    // Typed or pasted in since the box was entered.
    bool m_booTecleado = false;
};

// The first box of a screen that holds a number it cannot hold (reported
// and given the focus, so the user corrects it before anything is saved);
// null when there is none.
ctlTextBox* cajaDesbordada(QWidget* p_Pantalla);

} // namespace screens
