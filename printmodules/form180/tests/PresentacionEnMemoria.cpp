/*
 * Loads each manager from the fixture's definition database and hands their addresses to one
 * clsPresentacion, so tests can drive its records without starting the program. The constructor
 * writes the parameter file first, then opens the database, fills managers and lists, and adds the
 * objects and defaults last, since those steps work on what was loaded. The presentation points at
 * members of this class, so it must not outlive it. The error file stays open between calls;
 * codigos() closes it just long enough to read it.
 */
#include "PresentacionEnMemoria.h"

#include "form180/FuncionesEspecialesObjetos.h"

#include <gtest/gtest.h>

namespace pruebas180 {

PresentacionEnMemoria::PresentacionEnMemoria(const QMap<QString, QString>& claves)
{
    e.escribirParametros(claves);
    // A constructor cannot use the ASSERT_ macros, which return a value-less return, so a failed
    // step is recorded and the set-up goes on.
    EXPECT_TRUE(db.open(e.rutaBase(), platform::sql::OpenMode::ReadOnly));
    bool aceptado = true;
    EXPECT_TRUE(parametros.booCargarConfiguracion(db, "MI_PARAMETROS"));
    EXPECT_TRUE(parametros.booCargar_FicParametros(e.ficheroParametros(), aceptado, false));
    EXPECT_TRUE(ficheros.booFormatos_Cargar(db, "MI_FORMATO_ENTRADA"));
    EXPECT_TRUE(pdf.booFormatos_Cargar(db, "MI_FORMATO_PDF"));
    EXPECT_TRUE(objetos.booCargarGestorObjetos(db, "MI_OBJETOS"));
    EXPECT_TRUE(mensajes.booCargarMensajes(db, "MI_MENSAJES"));
    errores.strFicheroErrores(e.ficheroErrores());
    EXPECT_TRUE(errores.booInicializar(db, "MI_FORMATO_LOG"));
    EXPECT_TRUE(errores.booAbrirFicErrores());
    struct L {
        kwp180::clsLstDescrip* l;
        const char* t;
        const char* k;
    } listas[] = {{&provincias, "MI_PROVINCIAS", "VALOR"},
                  {&situacion, "LISTA_SITUACION", "CODIGO"},
                  {&vias, "LISTA_TIPO_VIA", "CODIGO"},
                  {&provinciasArren, "MI_PROVINCIAS", "VALOR"},
                  {&situacion2, "LISTA_PROV_SIT_INM_2", "CODIGO"}};
    for (const L& l : listas) {
        // The list reads through this pointer, so it is set before the load.
        l.l->dtbDefiniciones(&db);
        EXPECT_TRUE(l.l->booCargar_Descripciones(l.t, l.k));
    }
    p = std::make_unique<kwp180::clsPresentacion>();
    p->objProcesadorFicheros = &ficheros;
    p->objGestorParametros = &parametros;
    p->objGestorObjetos = &objetos;
    p->objGestorMensajes = &mensajes;
    p->objGestorErrores = &errores;
    p->objProcesadorPDF = &pdf;
    p->objListaProvincias = p->objProvincias = &provincias;
    p->objSitInmueble = &situacion;
    p->objTVIA = &vias;
    p->objProvincias_Arren = &provinciasArren;
    p->objProvincias_Situacion2 = &situacion2;
    p->strSelloDigital = QStringLiteral("ZKQ A5H6DNN60");
    namespace feo = kwp180::FuncionesEspecialesObjetos;
    EXPECT_TRUE(feo::booAgregarObjeto(objetos, "PRESENTADOR", p->objPresentador->colValores));
    EXPECT_TRUE(feo::booAgregarObjeto(objetos, "DEC_180", p->colOtros));
    EXPECT_TRUE(p->booAsignarValoresPorDefecto());
}

PresentacionEnMemoria::~PresentacionEnMemoria()
{
    // Runs while the managers are still alive, since members are destroyed after this body.
    if (p) p->Terminar();
}

kwp180::clsDeclaracion& PresentacionEnMemoria::nuevaDeclaracion()
{
    p->colDeclaraciones.push_back(std::make_unique<kwp180::clsDeclaracion>(p.get()));
    // Counted after the append, so the first declaration gets number 1.
    p->colDeclaraciones.back()->lngNumeroDeclaracion = int32_t(p->colDeclaraciones.size());
    return *p->colDeclaraciones.back();
}

QStringList PresentacionEnMemoria::codigos()
{
    errores.booCerrarFicErrores();
    const QStringList c = e.codigos();
    errores.booAbrirFicErrores();
    return c;
}

} // namespace pruebas180
