/*
 * Declares a validator that takes a tax number as text, tells whether its format and value are
 * correct, and classifies its holder. The three text setters lead to one private assignment and
 * differ in the check type they pass. The text, its flags and the error code live in a
 * clsValidacion state, while the control characters and the person and entity marks are kept here.
 * Those control characters and the two marks read as empty or false unless the held text has a
 * correct format.
 */
#pragma once
// Spanish tax identification numbers of persons (national identity number,
// foreigners' numbers X/Y/Z, forms K, L, M and T) and of entities (a kind
// letter, seven digits and a check digit or letter): normalised, checked and
// classified by kind.

#include "components/validation/clsValidacion.h"

#include <QString>

namespace validation {

class clsValNIF {
public:
    clsValNIF();

    // Person kinds.
    bool booPFNormal() const;
    bool booPFMenorDeEdad() const;
    bool booPFResidenteEnExtranjero() const;
    bool booPFExtranjeroConNie() const;
    bool booPFExtranjeroConNie_X() const;
    bool booPFExtranjeroConNie_Y() const;
    bool booPFExtranjeroConNie_Z() const;
    bool booPFExtranjeroConNieNoResidente() const;
    bool booPFExtranjeroSinNie() const;
    // Entity kinds.
    bool booPJSociedadAnonima() const;
    bool booPJSociedadLimitada() const;
    bool booPJSociedadColectiva() const;
    bool booPJSociedadComanditaria() const;
    bool booPJComunidadDeBienes() const;
    bool booPJSociedadCooperativa() const;
    bool booPJAsociacion() const;
    bool booPJSociedadCivil() const;
    bool booPJComunidadDePropietarios() const;
    bool booPJEntidadRegimenAtribucionRentas() const;
    bool booPJEntidadNoResidente() const;
    bool booPJCorporacionLocal() const;
    bool booPJOrganismoAutonomo() const;
    bool booPJOrganoDeLaAdministracion() const;
    bool booPJOrganismoEstatalLocal() const;
    bool booPJUnionTemporalEmpresas() const;
    bool booPJOtrasAsociaciones() const;
    bool booPJEstablecimientoNOResidente() const;
    bool booPJInstitucionReligiosa() const;

    // Accept any non-empty text; a change re-analyses the held text.
    bool booDesconocido() const { return m_booDesconocido; }
    void booDesconocido(bool valor);

    // Not gated by the format, so the code of a rejected text can still be read.
    qint16 intError() const { return m_estado.intError(); }
    QString strValor() const { return m_estado.strValor(); }
    bool booVal_Correcto() const { return m_estado.booValor_Correcto(); }
    bool booAutoFormato() const { return m_booAutoFormato; }
    // Stores the option without touching the text already held; set it before assigning the text
    // it should apply to.
    void booAutoFormato(bool valor) { m_booAutoFormato = valor; }
    bool booFmt_Correcto() const { return m_estado.booFormato_Correcto(); }
    // The format gate hides a mark left by an earlier analysis, because the state clears the
    // format flag as soon as it takes a new text.
    bool booPJ() const { return booFmt_Correcto() && m_booPJ; }
    QString strLetra_Control() const { return booFmt_Correcto() ? m_strLetra_Control : QString(); }
    QString strDigito_Control() const { return booFmt_Correcto() ? m_strDigito_Control : QString(); }
    bool booPF() const { return booFmt_Correcto() && m_booPF; }
    void intAppRevision(qint16 revision) { m_intAppRevision = revision; }
    // Stores the switch alone: unlike a change of booDesconocido, it starts no new analysis of the
    // held text.
    void booControlNIFMenores101(bool valor) { m_booControlNIFMenores101 = valor; }

    // Either kind, a person's number only, an entity's number only.
    void strValor(const QString& texto) { Asignar_Valor(texto, 0); }
    void strValorNIF(const QString& texto) { Asignar_Valor(texto, 1); }
    void strValorCIF(const QString& texto) { Asignar_Valor(texto, 2); }

private:
    // tipoComprobacion is 0 for either kind, 1 for a person's number and 2 for an entity's.
    void Asignar_Valor(const QString& texto, int tipoComprobacion);
    bool Analizar(int tipoComprobacion);
    bool Validar(int tipoComprobacion);
    bool AnalizarComoNif();
    bool AnalizarComoCif();
    void InicializarPartes();
    int intMarcarTipo(QChar letra, const QString& letras);
    bool booEsTipo(QChar letra, bool persona) const;
    bool esNumeroDePrueba(const QString& texto) const;

    qint16 m_intAppRevision = 0;
    bool m_booControlNIFMenores101 = false;
    clsValidacion m_estado;
    bool m_booAutoFormato = false;
    bool m_booDesconocido = false;
    bool m_booPJ = false;
    bool m_booPF = false;
    QString m_strLetra_Control;
    QString m_strDigito_Control;
    QString m_strMarcaTipo;
};

} // namespace validation
