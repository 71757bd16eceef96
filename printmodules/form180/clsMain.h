#pragma once
// The run of the form-180 print module: its managers and description
// lists, the loading steps, the data-file check, the read loop with its
// record dispatch, and the end of the presentation with its output gating
// and closing lines.
//
// Besides the findings, the run keeps its own failure: a start that did not
// complete, a data file that is missing or cannot be read, a cancel, an
// output that was asked for and failed. Each leaves a serious record in
// the error file, and the exit status tells the main program (0 only for a
// complete read with its closing record and no such failure).

#include "form180/clsLstDescrip.h"

#include "common/Currency.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsGestor_XML.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace kwp180 {

class clsPresentacion;

class clsMain {
public:
    explicit clsMain(const QString& p_strLineaComandos);
    ~clsMain();
    clsMain(const clsMain&) = delete;
    clsMain& operator=(const clsMain&) = delete;

    bool booRealizarDeclaraciones();
    bool booInicializarAplicacion();
    bool booComprobarFicheroDatos();
    bool booLeerFicheroDatos();
    bool booLeerRegistro(const QString& p_strRegistro, const QString& p_strTipo, common::Currency& p_curCaracteresLeidos,
                         int32_t& p_lngNumDeclaracion);
    bool booValidarLongitud(const QString& p_strRegistro, const QString& p_strTipo, const QString& p_strReferencia);
    bool booFinalizarDeclaracion(common::Currency p_curCaracteresLeidos, bool p_booErrorLectura);

    // The process's exit status for this run.
    int intEstadoSalida() const;
    // The run failed before it could run (no definition database): the
    // error file the parameter file names says why, in the shipped layout.
    void MarcarFallo(const QString& p_strMotivo);
    bool booParametrosAceptados() const { return m_booParametrosAceptados; }
    bool booSoporteH() const { return m_booSoporteH; }

    // Managers of the run.
    printservices::clsGestorParametros objGestorParametros;
    formats::clsProcesadorFicheros objProcesadorFicheros;
    objects::clsgestorObjetos objGestorObjetos;
    printservices::ClsGestorErrores objGestorErrores;
    formats::clsProcesadorFicheros objProcesadorPDF;
    printservices::clsGestor_XML objGestorXML;
    printservices::clsGestorMensajes objGestorMensajes;
    clsLstDescrip objProvincias;
    clsLstDescrip objSitInmueble;
    clsLstDescrip objTVIA;
    clsLstDescrip objProvincias_Arren;
    clsLstDescrip objProvincias_Situacion2;

private:
    QString strIdioma() const;
    // The text in the run's language.
    QString strTexto(const QString& p_strCastellano, const QString& p_strEuskera) const;
    QString strMensaje(const QString& p_strCodigo, const QString& p_strTipo);
    // A closing record written directly (no reference).
    bool booEscribirDirecto(int32_t p_lngNumero, const QString& p_strCodigo, const QString& p_strTipo,
                            const QString& p_strExtra = QString());
    // A failure of the run itself: a serious record in the error file,
    // opened for it when the run has not opened it yet.
    // p_booTextoFijo: p_strTextoDefecto is the whole text.
    void GrabarFallo(const QString& p_strCodigo, const QString& p_strTextoDefecto, const QString& p_strExtra,
                     bool p_booTextoFijo = false);
    bool booPrepararFicheroErrores();
    void AbrirFicheroErrores();
    void CerrarFicheroErrores();
    void EscribirCaja(const QString& p_strTitulo, const QString& p_strTexto);
    void Progreso(common::Currency p_curCaracteresLeidos, int32_t p_lngNumDeclaracion);
    void AnotarFinding(const QString& p_strTipo, const QString& p_strCodigo, const QString& p_strReferencia = QString(),
                       const QString& p_strExtra = QString());

    QString m_strLineaComandos;
    // The text of the loading step that failed, and why, when known.
    QString m_strPasoFallido;
    std::unique_ptr<clsPresentacion> m_objPresentacion;

    bool m_booParametrosAceptados = true;
    bool m_booSoporteH = false;
    bool m_booPresentadorLeido = false;
    bool m_booDeclaracionLeida = false;
    bool m_booDeclaracionConPerceptores = false;
    bool m_booDeclaracionValida = true;
    bool m_booErroresContenido = false;
    int64_t m_lngTamanoFichero = 0;

    bool m_booParametrosCargados = false;
    bool m_booMensajesCargados = false;
    bool m_booFormatoErroresCargado = false;
    bool m_booFicheroErroresAbierto = false;
    bool m_booFalloEjecucion = false;
    bool m_booCierreEscrito = false;
};

} // namespace kwp180
