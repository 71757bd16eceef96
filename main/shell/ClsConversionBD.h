#pragma once
// The user database's converter, as far as start-up needs it: the tables it
// knows with their transfer flags, a database's layout version, and moving
// the rows of the transferred tables into a database of a newer layout.

#include <QList>
#include <QString>

namespace shell {

class ClsConversionBD {
public:
    bool booAgregarTabla(const QString& p_strTabla, bool p_booTraspasarDatos);
    // Largest NUMERO of T_VERSION; 0 (after a box) when it cannot be read.
    int32_t lngVersionBD(const QString& p_strBD) const;
    // Rows of every transferred table of the origin replace the destination's
    // own, column by column where both layouts share a column; all or none.
    bool booTranspasarDatos(const QString& p_strBD_Origen, const QString& p_strBD_Destino) const;

    struct Tabla {
        QString strNombre;
        bool booTraspasarDatos = false;
    };
    const QList<Tabla>& colTablas() const { return m_colTablas; }

private:
    QList<Tabla> m_colTablas;
};

} // namespace shell
