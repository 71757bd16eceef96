#pragma once
// Validation marks of recipient lines: "*" when every finding of a line
// concerns the recipient's NIF, "@" for any other finding; a blank (or
// nothing) when no finding is known. clsGestorMarcas turns an error code
// into its mark; ClsAlmacenarMarcas keeps marks by key for a list screen.

#include "common/KeyedCollection.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace messages {
class clsListaErrores;
}

namespace recipients {

class clsGestorMarcas {
public:
    QString strMarcaDefecto = QStringLiteral("@");

    void AgregarMarca(int32_t p_lngCodigoError, const QString& p_strMarca);
    QString strObtenerMarca(int32_t p_lngCodigoError) const;

private:
    static QString strClave(int32_t p_lngCodigo) { return QStringLiteral("K_") + QString::number(p_lngCodigo); }
    common::Coleccion m_colMarcas;
};

// The mark of a line from the findings of its last validation, in their
// order (code and field of each): "*" only when every finding is a NIF
// finding on a NIF field, else the mark of the first other finding; empty
// when there is no finding (the line keeps the mark it had).
struct Hallazgo {
    int32_t lngCodigo = 0;
    QString strCampo;
};
QString strMarcaLinea(const QList<Hallazgo>& p_colHallazgos);

class ClsAlmacenarMarcas {
public:
    void Vaciar();
    void AsignarMarca(const QString& p_strkey, const QString& p_strMarca);
    bool booRecuperarMarca(const QString& p_strkey, QString& p_strMarca) const;

private:
    common::Coleccion m_colMarcas;
};

} // namespace recipients
