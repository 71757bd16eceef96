#pragma once
// The change of one NIF for another in one table of the user database,
// with the person table kept consistent: a new NIF that no registered table
// uses loses any person row left over under it; one that a known person
// holds is taken only when the user agrees; a change that would duplicate a
// key is refused; and when the new NIF has no person row, the old NIF's row
// is copied under it.
//
// The whole change runs in one transaction, together with the statements
// the owner adds for the tables that follow the changed NIF: all of it or
// nothing. Values are always bound; table and column names come from the
// owner and are quoted.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <vector>

namespace platform::sql {
class Database;
}

namespace recipients {

class clsModNifPublica {
public:
    QString strMSG_NifCoincidente;
    QString strMSG_DeseaContinuar;
    QString strTablaPersonas;
    QString strCampoNifPersonas;
    QString strCampoNombrePersonas;

    bool booAgregarTabla(const QString& p_strTabla, const QString& p_strCampoNif);
    // A statement run right after the change, in its transaction (a table
    // that holds the same NIF under another column). Used by the next
    // change only.
    void AgregarSeguimiento(const QString& p_strSQL, const QVariantList& p_colValores);

    // p_varNifAnterior is the NIF as the rows store it (a StoredText when
    // another program stored it in bytes that are not UTF-8). A change that
    // finds no row of the old NIF changes nothing and says so in
    // p_strMensaje (records::strRegistroNoEncontrado).
    bool booModificacionNif(const QString& p_strTabla, const QString& p_strCampoNif, const QString& p_strMensajeDup,
                            const QVariant& p_varNifAnterior, const QString& p_strNifNuevo, platform::sql::Database& p_Dtb,
                            QString& p_strMensaje, const QString& p_strCampo, const QVariant& p_varValor,
                            const QString& p_strCampoMarcaError, const QVariant& p_varValorErrorNif);
    bool booDuplicarRegistro(platform::sql::Database& p_Dtb, const QVariant& p_varNif, const QString& p_strNifNuevo);

private:
    struct Par {
        QString strTabla;
        QString strCampo;
    };
    struct Seguimiento {
        QString strSQL;
        QVariantList colValores;
    };
    std::vector<Par> m_colTablas;
    std::vector<Seguimiento> m_colSeguimiento;
};

} // namespace recipients
