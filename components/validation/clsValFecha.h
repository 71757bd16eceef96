#pragma once
// Dates written as text: split into day, month and year in the chosen
// order, a short year completed with its century, the calendar and the year
// range checked, and the date given back in several layouts.

#include "components/validation/clsValidacion.h"

#include <QString>
#include <QVariant>

namespace validation {

// Order of the parts in the text. Other values make every analysis fail.
enum tipFormatoFecha : qint32 { tipffDDMMAAAA = 0, tipffaaaammdd = 1 };

// Up to which two-digit year a short year still reads as this century: the
// library's validator takes next year's last two digits, the submission
// road's validator the current year's.
enum class tipPivoteAno { AnoSiguiente = 1, AnoActual = 0 };

class clsValFecha {
public:
    explicit clsValFecha(tipPivoteAno pivote = tipPivoteAno::AnoSiguiente);

    qint16 intDia() const;
    // The layouts with a separator: the first character of the argument, or
    // the date's own separator ("/" when it had none) when the argument is
    // empty or begins with a space.
    QString strFechaS_ddmmaa(const QString& p_strSeparador = QString()) const;
    QString strFechaS_ddmmaaaa(const QString& p_strSeparador = QString()) const;
    QString strFechaS_aammdd(const QString& p_strSeparador = QString()) const;
    QString strFechaS_aaaammdd(const QString& p_strSeparador = QString()) const;
    QString strFecha_ddmmaa() const;
    QString strFecha_ddmmaaaa() const;
    QString strFecha() const;
    QString strFechaS() const;
    // An empty (invalid) variant unless the format is correct.
    QVariant strFecha_aammdd() const;
    QString strFecha_aaaammdd() const;
    qint16 intNum_Digitos_Dia() const;
    qint16 intNum_Digitos_Mes() const;
    qint16 intNum_Digitos_Ano() const;
    qint16 intMes() const;
    qint16 intAno() const;
    qint16 intAno_con_siglo() const;

    void strSeparadores_Validos(const QString& separadores);
    void Formato(tipFormatoFecha formato);
    QString strSeparadores_Validos() const { return m_strSeparadores_Validos; }
    tipFormatoFecha Formato() const { return m_Formato; }
    qint16 intAno_Menor_Valido() const { return m_intAno_Menor_Valido; }
    qint16 intAno_Mayor_Valido() const { return m_intAno_Mayor_Valido; }
    void intAno_Mayor_Valido(qint16 ano);
    void intAno_Menor_Valido(qint16 ano);

    QString strDia() const;
    bool booFmt_Correcto() const { return m_estado.booFormato_Correcto(); }
    bool booVal_Correcto() const { return m_estado.booValor_Correcto(); }
    bool booHay_Separador() const;
    QString strMes() const;
    QString strSeparador() const;
    QString strAno() const;
    QString strMes_mm() const;
    QString strDia_dd() const;
    QString strAno_aaaa() const;
    QString strAno_aa() const;
    QString strAno_con_Siglo() const;

    void strValor(const QString& texto);
    QString strValor() const { return m_estado.strValor(); }
    qint16 intError() const { return m_estado.intError(); }

private:
    void Iniciar_Propiedades();
    bool Analizar();
    bool Analizar_Dia(int& pos, bool primera);
    bool Analizar_Mes(int& pos);
    bool Analizar_Ano(int& pos, bool primera);
    bool LeerParte(int& pos, bool primera, int maxDigitos, bool sigueTrasSeparador, QString& parte);
    void Asignar_Siglo_Ano();
    bool Validar_Valor();
    static bool booAno_Bisiesto(int ano);
    void Revalidar();
    QString separadorDeSalida(const QString& p_strSeparador) const;

    clsValidacion m_estado;
    tipPivoteAno m_pivote;

    tipFormatoFecha m_Formato = tipffDDMMAAAA;
    QString m_strSeparadores_Validos = QStringLiteral("/-.");
    qint16 m_intAno_Menor_Valido = 1500;
    qint16 m_intAno_Mayor_Valido = 2500;

    QString m_strDia, m_strMes, m_strAno;
    qint16 m_intDia = 0, m_intMes = 0, m_intAno = 0;
    bool m_booHay_Separador = false;
    QString m_strSeparador = QStringLiteral("0");
    qint16 m_intAno_con_siglo = 0;
    QString m_strAno_con_Siglo;
};

} // namespace validation
