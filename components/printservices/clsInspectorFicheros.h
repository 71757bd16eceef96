#pragma once
// Counts the records of a sequential text file under record-type rules:
// blank lines may be passed over, records of ignorable types are not
// counted, a record of an excluding type ends the reading as a failure,
// the first counted record may have to be of a given type, and the reading
// stops once a maximum of counted records is reached. A record is of type
// t when the line, upper-cased and trimmed, begins with t.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace printservices {

class clsInspectorFicheros {
public:
    clsInspectorFicheros() { Clear(); }

    QString strPrimerRegistroEsperado() const { return m_strPrimerRegistroEsperado; }
    void strPrimerRegistroEsperado(const QString& v) { m_strPrimerRegistroEsperado = v; }
    bool booIgnorarRegistrosEnBlanco() const { return m_booIgnorarRegistrosEnBlanco; }
    void booIgnorarRegistrosEnBlanco(bool v) { m_booIgnorarRegistrosEnBlanco = v; }
    int32_t lngRegistrosProcesados() const { return m_lngRegistrosProcesados; }

    void Clear();
    // Whether a form-180 data file holds more than p_lngTopeRegs counted
    // records (0 or less: 50000), reading at most one more than that.
    bool booCalculoGeneral_MarcaH(const QString& p_strFichero, int32_t p_lngTopeRegs);
    // p_lngMaxRegistros 0 or less: no maximum.
    bool booProcesarFichero(const QString& p_strFichero, int32_t p_lngMaxRegistros);
    void AgregarTipoRegistroIgnorable(const QString& p_strTipo);
    void AgregarTipoRegistroExcluyente(const QString& p_strTipo);

private:
    QString m_strPrimerRegistroEsperado;
    bool m_booIgnorarRegistrosEnBlanco = false;
    int32_t m_lngRegistrosProcesados = 0;
    QStringList m_colIgnorables;
    QStringList m_colExcluyentes;
};

// The one-letter statistics mark of a form-180 declarant.
class clsMarcasEspeciales {
public:
    QString strMarcaEstadistica(bool p_booZKQ, const QString& p_strTipoOrigen, bool p_booImportado) const;
};

} // namespace printservices
