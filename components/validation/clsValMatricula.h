#pragma once
// Spanish vehicle plates: a prefix of letters, digits and a suffix of
// letters. Province plates (two-character province code, four to six
// digits) and plates of four digits and three letters (no prefix, or E, R
// or C) get a format code.

#include "common/KeyedCollection.h"
#include "components/validation/clsValidacion.h"

#include <QString>

namespace validation {

class clsValMatricula {
public:
    clsValMatricula();

    QString strMatriculaS() const;
    QString strMatricula() const;
    qint16 intNum_Car_Prefijo() const { return booFmt_Correcto() ? qint16(m_strPrefijo.size()) : qint16(0); }
    qint16 intNum_Digitos() const { return booFmt_Correcto() ? qint16(m_strDigitos.size()) : qint16(0); }
    qint16 intNum_Car_Sufijo() const { return booFmt_Correcto() ? qint16(m_strSufijo.size()) : qint16(0); }
    void strSeparadores_Validos(const QString& separadores);
    QString strSeparadores_Validos() const { return m_strSeparadores_Validos; }
    // Kept from the last analysis, also while the value is not correct.
    QString strFormato() const { return m_strFormato; }
    QString strProvincia() const { return m_strProvincia; }
    QString strPrefijo() const { return booFmt_Correcto() ? m_strPrefijo : QString(); }
    bool booFmt_Correcto() const { return m_estado.booFormato_Correcto(); }
    bool booVal_Correcto() const { return m_estado.booValor_Correcto(); }
    bool booHay_Separador() const { return booFmt_Correcto() && m_booHay_Separador; }
    bool booHay_Espacio_Sufijo() const { return booFmt_Correcto() && m_booHay_Espacio_Sufijo; }
    bool booHay_Espacio_Prefijo() const { return booFmt_Correcto() && m_booHay_Espacio_Prefijo; }
    QString strDigitos() const { return booFmt_Correcto() ? m_strDigitos : QString(); }
    QString strSeparador() const { return booFmt_Correcto() ? m_strSeparador : QString(); }
    QString strSufijo() const { return booFmt_Correcto() ? m_strSufijo : QString(); }
    void strValor(const QString& texto);
    QString strValor() const { return m_estado.strValor(); }
    qint16 intError() const { return m_estado.intError(); }

private:
    void Iniciar_Propiedades();
    bool Analizar();
    int Analizar_Prefijo(int pos);
    int Analizar_Digitos(int pos);
    int Analizar_Sufijo(int pos);
    void Validar();
    bool ValidarProvincia();

    clsValidacion m_estado;
    common::ColeccionPtr m_colProvincias;
    QString m_strSeparadores_Validos = QStringLiteral("-");

    QString m_strPrefijo;
    bool m_booHay_Espacio_Prefijo = false;
    QString m_strDigitos;
    QString m_strSufijo;
    bool m_booHay_Espacio_Sufijo = false;
    bool m_booHay_Separador = false;
    QString m_strSeparador = QStringLiteral("0");
    QString m_strFormato;
    QString m_strProvincia;
};

} // namespace validation
