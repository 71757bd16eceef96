#pragma once
// What the three letter classes (reply to a requirement, rectification,
// appeal) share: the interface that the module's procedures and windows
// reach on whichever letter they are handed, the person values the host
// assigns, the module run, the numbering, and loading and storing a letter
// through its SQL connections. Each letter says what differs in its
// description and implements its own validation and print preparation.
//
// A new letter's number is taken inside the transaction of its first
// insert (the highest stored number plus one), never earlier, so two
// copies writing at once never take the same number.

#include "common/KeyedCollection.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace anexos {

class clsGestorPeriodos;

// What tells one letter from another.
struct DescripcionEscrito {
    QString strObjeto;           // "CONTESTACION", "RECTIFICACION", "RECURSO"
    QString strDocumento;        // print document "REQ", "REC", "REP"
    QString strTabla;            // "DA_REQUERIMIENTO" ...
    QString strPropSecuencia;    // "CONT_SECUENCIA" ...
    QString strPropNifContribuyente;  // "CONT_CON_NIF", "RECT_CON_NIF", "RECU_REC_NIF"
    QString strPropNifRepresentante;  // "CONT_REP_NIF" ...
    QStringList colConexiones;   // in load order; the last two are the persons
    QString strTituloMostrar;
    QString strTituloNuevo;
    QString strTituloMEM_BAS;
    QString strTituloBAS_MEM;
};

class clsEscrito {
public:
    virtual ~clsEscrito();
    clsEscrito(const clsEscrito&) = delete;
    clsEscrito& operator=(const clsEscrito&) = delete;

    const DescripcionEscrito& descripcion() const { return m_desc; }

    bool booPrimeraVez() const { return m_booPrimeraVez; }
    void booPrimeraVez(bool v) { m_booPrimeraVez = v; }
    // The letter's number. Setting it (a stored letter picked in the list)
    // makes it the number that the next insert writes.
    int32_t lngSecuencia() const { return m_lngSecuencia; }
    void lngSecuencia(int32_t v);
    bool booVariosModelos() const { return m_booVariosModelos; }
    void booVariosModelos(bool v) { m_booVariosModelos = v; }
    QString strBDProgramaAyuda() const { return m_strBDProgramaAyuda; }
    void strBDProgramaAyuda(const QString& v) { m_strBDProgramaAyuda = v; }
    QString strBDEscrituraTRV() const { return m_strBDEscrituraTRV; }
    void strBDEscrituraTRV(const QString& v) { m_strBDEscrituraTRV = v; }
    bool booSinEjercicioyPeriodo() const { return m_booSinEjercicioyPeriodo; }
    void booSinEjercicioyPeriodo(bool v) { m_booSinEjercicioyPeriodo = v; }
    clsGestorPeriodos* objPeriodo() const { return m_objPeriodo.get(); }
    void objPeriodo(std::shared_ptr<clsGestorPeriodos> v) { m_objPeriodo = std::move(v); }

    // The person values the host hands over (p_booRepre: the representative).
    void AsignarNIF(bool p_booRepre, const QString& p_strNif);
    void AsignarNombre(bool p_booRepre, const QString& p_strNombre);
    void AsignarDomicilio(bool p_booRepre, const QString& p_strDom);
    void AsignarNumero(bool p_booRepre, const QString& p_strNum);
    void AsignarPiso(bool p_booRepre, const QString& p_strPiso);
    void AsignarEscalera(bool p_booRepre, const QString& p_strEscalera);
    void AsignarPuerta(bool p_booRepre, const QString& p_strPuerta);
    void AsignarCPO(bool p_booRepre, const QString& p_strCPO);
    void AsignarMunicipio(bool p_booRepre, const QString& p_strMun);
    void AsignarProvincia(bool p_booRepre, const QString& p_strPro);
    void AsignarTelefono(bool p_booRepre, const QString& p_strTel);
    void AsignarEmail(bool p_booRepre, const QString& p_strEmail);
    const common::ColeccionPtr& colContribuyente() const { return m_colContribuyente; }
    const common::ColeccionPtr& colRepresentante() const { return m_colRepresentante; }

    // An empty letter record (the property defaults) in p_colDatos.
    bool booNuevo(common::Coleccion& p_colDatos);
    // Writes the letter data through one connection: an insert with
    // p_booAlta, an update otherwise; p_booPersona for a person row (a person
    // already stored is no failure).
    bool booMEM_BAS(common::Coleccion& p_colDatos, const QString& p_strIdioma, const QString& p_strConexion,
                    bool p_booAlta, bool p_booPersona);
    // Loads the stored letter lngSecuencia into empty letter data.
    bool booBAS_MEM(common::Coleccion& p_colDatos);
    // Checks the letter record for the window p_strForm ("" the whole
    // letter); on a finding shows it and p_strCampo names the field.
    virtual bool booValidar(common::Coleccion& p_colDatos, const QString& p_strIdioma, QString& p_strCampo,
                            const QString& p_strForm) = 0;
    // Completes the letter data with what only printing needs.
    virtual void Tratar(common::Coleccion& p_colDatos, const QString& p_strIdioma) = 0;

    // Whether the last show method got the module started (the program's
    // exit status).
    bool booModuloIniciado() const { return m_booModuloIniciado; }

    // The letter's main window, shown modally by the show methods. The
    // windows' code sets it; without one the run shows that it has none.
    using VentanaPrincipal = void (*)(clsEscrito& p_objEscrito, const common::ColeccionPtr& p_colContribuyente,
                                      const common::ColeccionPtr& p_colRepresentante, const QString& p_strIdioma,
                                      const QString& p_strModelo);
    static void EstablecerVentanaPrincipal(VentanaPrincipal p_ventana);

protected:
    // How a letter's checks run: which windows it has, the title of its
    // findings and whether it carries the appeal's account and acts.
    struct ReglasValidacion {
        QString strTituloError;      // box of a run-time error
        int32_t lngMensajeTitulo;    // "CLS" message that titles the findings
        QString strVentanaCabecera;  // where year and period are entered
        QString strVentanaPersonas;
        QString strPropEjercicio;
        QString strPropPeriodo;
        bool booRecurso = false;     // account (every window) and act checks
    };
    bool booValidarEscrito(common::Coleccion& p_colDatos, const QString& p_strIdioma, QString& p_strCampo,
                           const QString& p_strForm, const ReglasValidacion& p_Reglas);
    // The period's description, the organ and the concept in the printing
    // language, on the letter's record.
    void CompletarDescripciones(common::Coleccion& p_colRegistro, const QString& p_strIdioma,
                                const QString& p_strPrefijo, bool p_booOrgano);

    explicit clsEscrito(DescripcionEscrito p_desc);
    // The show method of every letter: start, number, window, release.
    void MostrarEscrito(const QString& p_strIdioma, const QString& p_strModelo, bool p_booPruebas);
    void CalcularSecuencia();

private:
    void AsignarCampo(bool p_booRepre, const QString& p_strClave, const QString& p_strValor,
                      const QString& p_strTitulo);
    bool booEjecutarEscritura(common::Coleccion& p_colDatos, const QString& p_strIdioma,
                              const QString& p_strConexion, bool p_booAlta, bool p_booPersona);

    DescripcionEscrito m_desc;
    bool m_booPrimeraVez = true;
    int32_t m_lngSecuencia = 0;
    bool m_booSecuenciaFija = false;  // the number is a stored letter's
    bool m_booVariosModelos = false;
    QString m_strBDProgramaAyuda;
    QString m_strBDEscrituraTRV;
    bool m_booSinEjercicioyPeriodo = false;
    std::shared_ptr<clsGestorPeriodos> m_objPeriodo;
    common::ColeccionPtr m_colContribuyente;
    common::ColeccionPtr m_colRepresentante;
    bool m_booContribuyenteAsignado = false;
    bool m_booRepresentanteAsignado = false;
    bool m_booModuloIniciado = false;
};

} // namespace anexos
