#pragma once
// This program's NIF change: the dialog F_NIF configured for the program's
// tables (presenter, declarants, recipients, persons), the program's own
// checks of a new NIF, the texts of the change, and the tables that follow
// a changed NIF in the same transaction (a declarant's recipient lines,
// 10-I certificates and form-115 returns; a recipient line's certificate).

#include "common/KeyedCollection.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace shell {
struct Contexto;
}

namespace recipients {

class F_NIF;

class clsModNifPrivada {
public:
    explicit clsModNifPrivada(shell::Contexto& ctx);
    ~clsModNifPrivada();

    F_NIF* frmNif() const { return m_frmNif.get(); }
    common::Coleccion& colDatos() { return m_colDatos; }
    // The declarant of a recipient line whose NIF changes (for the line's
    // 10-I certificate, which follows it).
    QString strNifDeclarante;

    QString strIdioma() const;
    bool booValidarNif(const QString& p_strObjeto, const QString& p_strNif, QString& p_strMensaje);
    void ModificarNif();
    bool booCargarMensajes();
    // Adds to the changer the statements of the tables that follow the NIF
    // (the old one as the rows store it).
    void AgregarSeguimiento(const QString& p_strTabla, const QVariant& p_varNifAnterior, const QString& p_strNifNuevo);

private:
    bool booExiste(const QString& p_strSQL, const QVariantList& p_colValores, const QString& p_strTitulo);

    shell::Contexto& m_ctx;
    std::unique_ptr<F_NIF> m_frmNif;
    common::Coleccion m_colDatos;
};

} // namespace recipients
