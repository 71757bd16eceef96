#pragma once
// The writer of the common transmission document, the XML document whose
// root is ENVIO: the submission's and the declaration's header sections,
// defined here field by field with the source of each value, around the
// page file's lines as the declaration's data. It also stands in front of
// the box-code conversion table, loaded for the declaration's model on the
// first conversion.
//
// Values come from the client's object/property values: objects "CABECERA"
// and "XML", each a collection of texts keyed by property name. Every value
// is written as XML character data (escaped) and the document is
// ISO-8859-1, as it declares: a value that page cannot hold is refused with
// a message naming its field, and no document is written.

#include "printengine/FamiliaMotor.h"
#include "printengine/Utilidades.h"
#include "printengine/clsConversorPartidas.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace printengine {

class clsGeneradorFtoComun {
public:
    explicit clsGeneradorFtoComun(FamiliaMotor familia = FamiliaMotor::General);

    // Held for the client; the document does not read them.
    QString strEjercicio = QStringLiteral("2008");
    QString strPeriodo = QStringLiteral("Anual");
    QString strIdioma = QStringLiteral("C");
    QString strHash = QStringLiteral("TEST");

    // The code by which the common format names the home administration,
    // the same in every document: "Z" for the provincial authority of
    // Zelvora that distributes the program.
    static constexpr const char* kAdmon = "Z";

    ColeccionPtr colValoresObjetoPropiedad() const { return m_colValoresObjetoPropiedad; }
    void colValoresObjetoPropiedad(const ColeccionPtr& valores) { m_colValoresObjetoPropiedad = valores; }

    void ConversionZelvora_Comun(int32_t p_lngNumParZelvora, int32_t p_lngNumSecZelvora, int32_t& p_lngNumParComun,
                                 int32_t& p_lngNumSecComun, QString& p_strTipoComun,
                                 QString& p_strValorErrorConversion);
    void ConversionComun_Zelvora(int32_t p_lngNumParComun, int32_t p_lngNumSecComun, int32_t& p_lngNumParZelvora,
                                 int32_t& p_lngNumSecZelvora, QString& p_strTipoZelvora);
    // Adds an empty section; fails when the name is taken. Only the four
    // sections of the document are ever written.
    bool booAgregarSeccion(const QString& p_strNombre, const QString& p_strDescripcion);
    // Writes the document around the page file and puts it in the page
    // file's place (in one step: the path holds the page file or the
    // document, never half of one).
    bool booGenerarFichero(const QString& p_strFicheroDatos);
    // "CABECERA:MODELO" of the values; empty after its message when missing.
    QString strModelo();
    // A refusal of the document's text with the declarant it is of below it
    // (platform::withRefusedLine), from "CABECERA:NIF_ENT" and
    // "CABECERA:NOMBRE_ENT" of the values; as it is without them.
    QString strRechazoConLinea(const QString& p_strRechazo) const;

private:
    struct Campo {
        QString nombre;
        QString descripcion;
        int32_t tipoValor;  // 1 object property, 2 fixed text, 3 coded value
        QString definicion;
    };
    struct Seccion {
        QString nombre;
        QString descripcion;
        QList<Campo> campos;
    };

    bool booDefinirFormato();
    bool booAgregarCampo(const QString& seccion, const QString& elemento, const QString& descripcion, int32_t tipo,
                         const QString& definicion);
    Seccion* colSeccion(const QString& nombre);
    static QString strSangria(int nivel) { return QString(nivel * 3, u' '); }
    static void GenerarSeccionVacia(const QString& nombre, QStringList& lineas, int nivel);
    bool booGenerarSeccion(const QString& nombre, QStringList& lineas, int nivel);
    bool booGenerarCampo(const Campo& campo, QStringList& lineas, int nivel);
    static bool booValorCodificado(const QString& nombre, QString& valor);
    static bool booSepararObjetoPropiedad(const QString& fuente, QString& objeto, QString& propiedad);
    bool booValorObjetoPropiedad(const QString& fuente, QString& valor);
    void CargarConversiones();

    QList<Seccion> m_colSecciones;
    ColeccionPtr m_colValoresObjetoPropiedad;
    clsConversorPartidas m_objConversorPartidas;
};

} // namespace printengine
