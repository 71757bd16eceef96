#pragma once
// The shape of an intra-community VAT number of another member state: its
// length and, for some countries, digits only. No check digit is computed.

#include "common/KeyedCollection.h"

#include <QList>
#include <QString>

namespace validation {

class ClsValNifIntra {
public:
    bool booValidarNifIntracomunitario();

    QString strCodPais() const { return m_strCodPais; }
    void strCodPais(const QString& codigo) { m_strCodPais = codigo; }
    QString strNifIntraComunitario() const { return m_strNifIntraComunitario; }
    void strNifIntraComunitario(const QString& numero) { m_strNifIntraComunitario = numero; }

private:
    bool booComprobarLongitud(const QString& numero, bool soloDigitos, const QString& codPais,
                              const common::KeyedCollection<QList<int>>& longitudes);
    bool ComprobarNumeroNif(const QString& numero);

    QString m_strCodPais = QStringLiteral("DK");
    QString m_strNifIntraComunitario;
};

} // namespace validation
