#pragma once
// The backup manager: saves chosen data files of the work folder into one
// backup file (".ZKQ") and restores such a file over the user database,
// through the converter when asked to. One object serves one save or one
// restore.

#include "backup/ClsConversionBD.h"
#include "backup/FormatoCopia.h"
#include "backup/iInformeContenido.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <sys/stat.h>

namespace backup {

class CarpetaProvisional;

class clsGestorCopiaSeguridad {
public:
    clsGestorCopiaSeguridad();
    virtual ~clsGestorCopiaSeguridad();
    clsGestorCopiaSeguridad(const clsGestorCopiaSeguridad&) = delete;
    clsGestorCopiaSeguridad& operator=(const clsGestorCopiaSeguridad&) = delete;

    QString strClave;                     // written in a new backup, expected in one to restore
    QString strCarpetaTrabajo;            // the stored files' sub-paths are relative to it
    QString strCarpetaSeleccionArchivos;  // where both choosers open
    ClsConversionBD* objConversorBD;      // a converter of the object's own unless the host gives one
    QString strModelo;
    int16_t intEjercicio = 0;
    QString strIdioma = QStringLiteral("C");
    QString strBDLectura;  // handed to the content report
    QString strFIni;       // handed to the content report as its configuration
    QStringList colConsultas;
    QString strFicheroBAK;  // the last numbered copy made in "_bak"
    QString strEjercicio;   // in the default file name instead of intEjercicio
    QString strTituloListaElementos;
    QString strTituloNumElementos;
    // The empty user-database template: a restored database must have its
    // tables and columns (those of the database it replaces when empty).
    QString strBDPlantilla;
    // The content report; null: the report window (ClsLLamarInforme).
    iInformeContenido* objInforme = nullptr;

    // A file to save; for a restore, a file that a backup may hold (only
    // these, with an empty sub-path, are restored).
    bool booAgregarFichero(const QString& p_strSubRuta, const QString& p_strArchivo);
    // True on success and after a cancel (p_booCancelado); p_strFichero is
    // the chosen backup, emptied when it could not be written.
    bool booSalvar(QString& p_strFichero, bool& p_booCancelado);
    // True on success and after a cancel (p_booCancelado).
    bool booRestaurar(bool& p_booCancelado, bool p_booUtilizarConversor);

    // "Copia Seguridad 180 2015".
    QString strNombreDefecto() const;

protected:
    // The choosers, shown modally; false when the user cancels.
    virtual bool booElegirFicheroGuardar(QString& p_strRuta);
    virtual bool booElegirFicheroRestaurar(QString& p_strRuta);

private:
    struct Fichero {
        QString strSubRuta;
        QString strNombre;
    };
    QString strRutaFichero(const QString& p_strSubRuta, const QString& p_strNombre) const;
    // This run's scratch folder in the work folder, made once what killed
    // runs left there is removed; null, after a box saying why, when it
    // could not be made.
    std::unique_ptr<CarpetaProvisional> ptrCarpetaProvisional() const;
    bool booComprobarCopia(const QString& p_strCopia, const CarpetaProvisional& p_provisional);
    bool booColocarCopia(const QString& p_strCopia, const QString& p_strDestino,
                         const CarpetaProvisional& p_provisional);
    bool booNombresRestaurables(QStringList& p_colNombres) const;
    bool booDescomprimir(const QString& p_strStream, const RegistroFichero& p_registro, const QString& p_strDestino);
    bool booAceptarContenido(const QString& p_strCopia, const QString& p_strBD, bool& p_booCancelado);
    // False, said, when another program's change to the database is still
    // under way (what a killed one left is undone first).
    bool booSinCambioAMedias(const QString& p_strBD, bool p_booRestaurando) const;
    // The box of another user's change in progress beside the database.
    void AvisarCambioAjeno(const QString& p_strBD, const QString& p_strDueno, bool p_booRestaurando) const;
    // The database held by another program (p_strDueno: whose, as
    // booAsentarWal() tells it), or what it left beside it.
    void AvisarRetenida(const QString& p_strBD, const QString& p_strDueno, bool p_booRestaurando) const;
    bool booCopiaNumerada(const QString& p_strBD, const QString& p_strNombre, const CarpetaProvisional& p_provisional);
    // The numbered copy of the database is made only once the backup is
    // accepted, just before it takes the database's place.
    bool booSustituirBD(const QString& p_strCopia, const QString& p_strRestaurado, const QString& p_strBD,
                        const QString& p_strNombreCopia, bool p_booUtilizarConversor,
                        const CarpetaProvisional& p_provisional);

    std::unique_ptr<ClsConversionBD> m_objConversorPropio;
    struct stat m_copiaNumerada {};  // the file strFicheroBAK names, as made
    QList<Fichero> m_colFicheros;
    QList<RegistroFichero> m_colRegistros;
    // What a save compressed of each file, in m_colFicheros' order: the
    // file itself, or its copy through the engine.
    QStringList m_colLeidos;
};

} // namespace backup
