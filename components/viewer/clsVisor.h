#pragma once
// The viewer of a file to present, as a host uses it: set the paths, table
// names and masks, call booInicializar (settings checked, messages, record
// formats and record types loaded from the read database, which is closed
// again), then Mostrar, which returns when the viewer window has closed.
// While the window is open the object serves it: record identification,
// field values, record-type lookups and the printer choice.

#include "common/clsGesMSG.h"
#include "formats/clsProcesadorFicheros.h"
#include "viewer/ClsGestorTipos.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace viewer {

class clsVisor {
public:
    clsVisor();
    ~clsVisor();
    clsVisor(const clsVisor&) = delete;
    clsVisor& operator=(const clsVisor&) = delete;

    QString strIdioma = QStringLiteral("C");
    QString strFicheroConfiguracion;   // the viewer's INI: the last file shown
    QString strTablaFormatoEntrada;
    QString strMascaraFicDisquete;
    QString strMascaraFicInternet;
    QString strBDL;
    QString strFormatoDesconocido;
    int32_t lngTamano = 7;
    QString strNombre = QStringLiteral("VISOR");
    QString strRutaFicImp;             // empty: the program's state folder
    bool booImprimiraFic = false;
    bool booPosibilidadElegirImpresora = false;
    // Password of the Internet file's archive; empty by default, and an
    // archive without password opens whatever it holds.
    QString strClaveZip;
    // The folder the file chooser starts in when no file was shown yet
    // (empty: the program folder).
    QString strCarpetaInicial;

    formats::clsProcesadorFicheros GesFicheros;
    ClsGestorTipos objGesTipos;
    common::clsGesMSG objGesMsg;

    bool booInicializar();
    // Shows the viewer window and returns once it has closed.
    void Mostrar();

    bool booFTO_CamposValoresCOL(const QString& p_strRegistro, common::Coleccion& p_Col);
    QString strObtenerCampoContenido(const QString& p_strTipo);
    QString strObtenerDescripcion(const QString& p_strTipo);
    QString strObtenerTipoPadre(const QString& p_strTipo);
    bool booExclusivoColectivas(const QString& p_strTipo);
    QString strObtenerFormato(QString p_strReg);
    QString strObtenerValorCampo(const QString& p_strReg, const QString& p_strCampo);
    void ElegirImpresora(const QString& p_strTitulo, bool& p_booCancelado);

    // The printer the print goes to and its copies, as last chosen.
    QString strImpresoraElegida() const;
    int lngCopiasElegidas() const { return m_copias; }
    // The print goes to a PDF file the user names: chosen so, or no
    // printer is installed.
    bool booPdfElegido() const;

private:
    bool booValidarConfiguracion();
    bool booEstablecerImpresora(const QString& p_strImpresora);
    bool booAdmiteCopias();

    int m_copias = 1;
    bool m_booPdf = false;
};

} // namespace viewer
