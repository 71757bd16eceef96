#pragma once
// The user database's converter: the tables of the user database, each
// marked as data to carry over or not; a database's layout version (the
// largest NUMERO of T_VERSION); and moving the data tables' rows from one
// user database into another whose layout may be newer. The main program
// keeps one from start-up to the end and hands it to every restore.

#include <QList>
#include <QString>
#include <cstdint>

namespace common {
class StepTrap;
}

namespace backup {

class ClsConversionBD;

// A converter of the host's own that may take over a transfer (or part of
// it) before the standard one runs. The default takes over nothing.
class iConversorPersonalizado {
public:
    virtual ~iConversorPersonalizado() = default;
    // True when it has done its part: with p_strBD_Intermedia set, the
    // standard transfer goes on from that database (deleted afterwards);
    // left empty, the transfer is complete. False lets the standard
    // transfer run from the origin as it now stands. Either path may be
    // changed, and p_booFallo set to fail the transfer.
    virtual bool booTraspasarDatos(ClsConversionBD& p_objConversion, QString& p_strBD_Origen,
                                   QString& p_strBD_Destino, QString& p_strBD_Intermedia, bool& p_booFallo)
    {
        (void)p_objConversion, (void)p_strBD_Origen, (void)p_strBD_Destino, (void)p_strBD_Intermedia,
            (void)p_booFallo;
        return false;
    }
};

class ClsConversionBD {
public:
    // The custom converter; none by default. Not owned.
    iConversorPersonalizado* objConversorPersonalizado = nullptr;
    // While true the destination's tables are not checked against the
    // registered ones; every booAgregarTabla sets it false again.
    bool booTransferirTodas = false;

    // Registers a table (name trimmed and upper-cased); p_booTraspasarDatos
    // true when its rows are user data. A name registered before is
    // refused with two boxes and the first entry stays.
    bool booAgregarTabla(const QString& p_strTabla, bool p_booTraspasarDatos);
    // The database's version; 0 (after a box) when it cannot be read. With
    // p_strMotivo given there is no box: the reason (the engine's own words)
    // is left there, for a caller that tells the user in its own terms.
    int32_t lngVersionBD(const QString& p_strBD, QString* p_strMotivo = nullptr) const;
    // Moves the data into the destination: a checked copy of the origin
    // when both versions are equal, otherwise the destination keeps its
    // layout and its rows of the tables that are not data, and each data
    // table receives exactly the origin's rows. The destination is replaced
    // in one step once the result is complete; after a failure it is as it
    // was. Failures are told in boxes; with p_strMotivo given they are not:
    // the reason of the one that failed the transfer (the checks' or the
    // engine's own words) is left there, for a caller that tells the user
    // in its own terms (the restore names the backup, not its scratch copy).
    bool booTranspasarDatos(const QString& p_strBD_Origen, const QString& p_strBD_Destino,
                            QString* p_strMotivo = nullptr);

    struct Tabla {
        QString strNombre;  // TABLA
        bool booDatos = false;  // DATOS
    };
    const QList<Tabla>& colTablas() const { return m_colTablas; }

private:
    // A failure's box, or its reason kept for the transfer's caller.
    void avisar(const QString& p_strTexto, const QString& p_strTitulo) const;
    common::StepTrap trampa(const QString& p_strTitulo) const;
    // The trap's failure, if any, kept for the transfer's caller.
    void anotar(const common::StepTrap& p_trampa) const;
    bool booComprobarTablas(const QString& p_strBD) const;
    bool booCopiaRegistroTablas(const QString& p_strOrigen, const QString& p_strCopia) const;
    bool booCopiarComprobado(const QString& p_strOrigen, const QString& p_strDestino) const;

    QList<Tabla> m_colTablas;
    // While a transfer keeps its failures for its caller: where they go.
    QString* m_strMotivo = nullptr;
};

// A transfer's or a check's reason (their own Spanish, the engine's
// English) said in the user's language ("C" Spanish, otherwise Basque) in
// what it means for the data; empty for a reason none of these tells.
QString strMotivoEnIdioma(const QString& p_strMotivo, const QString& p_strIdioma);

} // namespace backup
