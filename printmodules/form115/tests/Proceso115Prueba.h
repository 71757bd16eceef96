/*
 * Loads the managers from the definition database and a freshly written parameter file, then hands
 * their addresses to mi, so a test can call the processing of a return directly. Values are read
 * back from a return's objects through valor, and findings through hallazgos, which closes the
 * error file first. conMotor is a separate step for the tests that print. Because mi points at
 * sibling members, a Proceso has to stay where it was built.
 */
#pragma once
// The run's managers of the form-115 module loaded in the test's own
// process, with one processing object that uses them.

#include "Modulo115Prueba.h"

#include "form115/clsMI115.h"

#include "common/Currency.h"
#include "formats/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Folders.h"
#include "printengine/ClsProcesadorImpresion.h"
#include "printengine/clsDocPDF.h"
#include "printservices/ClsGestorErrores.h"
#include "printservices/clsGestorMensajes.h"
#include "printservices/clsGestorParametros.h"
#include "printservices/clsGestorProgreso.h"
#include "printservices/clsGestor_XML.h"
#include "printservices/frmProgreso.h"

#include <gtest/gtest.h>

namespace prueba115 {

using common::Coleccion;
using common::ColeccionPtr;
using common::Currency;

// The run's managers, loaded as the module loads them, and one processing
// object that uses them.
struct Proceso {
    // Declared first and so destroyed last: the test's files outlast the managers opened on them.
    // mi, declared last, goes before the managers it points at.
    prueba115::Modulo115 m;
    platform::sql::Database db;
    printservices::clsGestorParametros parametros;
    objects::clsgestorObjetos objetos;
    printservices::ClsGestorErrores errores;
    printservices::clsGestorMensajes mensajes;
    printservices::clsGestorProgreso progreso;
    printengine::clsDocPDF pdf;
    formats::clsProcesadorFicheros procesadorPDF;
    // Set up as the run sets it; an Internet run hands every return to it.
    printservices::clsGestor_XML xml;
    printengine::ClsProcesadorImpresion motor;
    form115::clsMI115 mi;

    Proceso()
    {
        // The parameter file must exist before booCargar_FicParametros reads it below.
        m.escribirParametros();
        bool aceptado = false;
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // load is recorded and the remaining steps still run.
        EXPECT_TRUE(db.open(prueba115::rutaDefinicion115(), platform::sql::OpenMode::ReadOnly));
        EXPECT_TRUE(parametros.booCargarConfiguracion(db, "MI_PARAMETROS"));
        EXPECT_TRUE(parametros.booCargar_FicParametros(m.parametros(), aceptado, false));
        EXPECT_TRUE(objetos.booCargarGestorObjetos(db, "MI_OBJETOS"));
        // The path is set before booAbrirFicErrores opens the file.
        errores.strFicheroErrores(m.errores());
        EXPECT_TRUE(errores.booInicializar(db, "MI_FORMATO_LOG"));
        EXPECT_TRUE(errores.booAbrirFicErrores());
        EXPECT_TRUE(mensajes.booCargarMensajes(db, "MI_MENSAJES"));
        EXPECT_TRUE(procesadorPDF.booFormatos_Cargar(db, "MI_FORMATO_PDF"));
        xml.strZKQNET(m.estado() + "/ZKQNET.TXT");
        xml.lngMaxTamano(2000000);
        xml.lngMaxDeclaraciones(100);
        EXPECT_TRUE(xml.booCargarFormato(db, "MI_FORMATO_XML"));
        mi.objGestorXML = &xml;
        // mi shares the file processor that m uses to build records, so both work from the same
        // layouts.
        mi.objProcesadorFicheros = &m.entrada();
        mi.objProcesadorPDF = &procesadorPDF;
        mi.objGestorObjetos = &objetos;
        mi.objGestorParametros = &parametros;
        mi.objGestorErrores = &errores;
        mi.objGestorMensajes = &mensajes;
        mi.objGestorProgreso = &progreso;
        mi.lngNumeroDeclaracionProceso(1);
    }

    // The run's print engine on document "115", as the module starts it
    // (the copies of a return need it).
    bool conMotor(const QString& idioma = QStringLiteral("C"))
    {
        if (!motor.booIniciar(db, idioma, QStringLiteral("115"),
                              platform::joinPath(platform::programFolder(), QStringLiteral("MI115/_WMF")),
                              QStringLiteral("KWP11516"), 1, 0, 0))
            return false;
        // Reached only once the engine has started; before that, mi has been given no engine by
        // this struct.
        mi.objProcesadorImpresion = &motor;
        return true;
    }

    QList<Hallazgo> hallazgos()
    {
        // Closed before reading, so the findings are complete on disk. Nothing here reopens the
        // file, so call this, or resumen, after the last step that may report.
        errores.booCerrarFicErrores();
        return m.hallazgos();
    }
    QString resumen()
    {
        // Findings 094 and 098 of type MEN give "094/MEN 098/MEN"; no findings give an empty text.
        QStringList out;
        for (const Hallazgo& h : hallazgos()) out << h.codigo + "/" + h.tipo;
        return out.join(' ');
    }
    // The language is fixed to "C", whatever conMotor was given.
    QString texto(const char* codigo, const char* tipo = "GRV") { return mensajes.strMensaje(codigo, tipo, "C"); }

    template <typename T>
    T valor(const Coleccion& declaracion, const QString& objeto, const QString& propiedad)
    {
        // The result of RecuperarValor is not checked, so v starts from its type's zero or empty
        // value. The return must hold objeto under that name as a ColeccionPtr, as nueva stores
        // it, because the pointer is dereferenced directly.
        T v{};
        objetos.RecuperarValor(objeto, propiedad, v, *declaracion.item(objeto).value<ColeccionPtr>());
        return v;
    }
    // A return with its objects, for the loader.
    Coleccion nueva()
    {
        Coleccion c;
        for (const char* o : {"DECLARANTE", "DEC115", "OTROS", "XMLIMP"}) {
            auto r = std::make_shared<Coleccion>();
            EXPECT_TRUE(objetos.booCrearObjeto(o, *r));
            c.add(QVariant::fromValue(r), o);
        }
        return c;
    }
    QString caja(const QString& tipo, int partida, const QString& signo, qint64 numero)
    {
        // The values carry no keys, so their order matters: type, box, sign, number. tipo is used
        // twice, to choose the layout and as the first value.
        Coleccion c;
        c.add(tipo);
        c.add(qint32(partida));
        c.add(signo);
        c.add(QVariant(numero));
        return m.entrada().strCOL_FTO(tipo, c);
    }
};


} // namespace prueba115
