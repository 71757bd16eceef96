#include "BasesPrueba.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "platform/RecordingUi.h"

#include <gtest/gtest.h>

using common::ColeccionPtr;
using messages::clsListaErrores;
using messages::GestorErroresPtr;
using messages::ListaErroresPtr;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MsgResult;
using platform::ScopedRecordingUi;
using testsupport::TempDir;

namespace {

struct Hallazgo {
    int32_t codigo;
    const char* objeto;
    const char* campo;
    const char* valor = "";
};

struct ListaLista {
    TempDir dir;
    GestorErroresPtr gestor;
    ListaErroresPtr lista;
    explicit ListaLista(const QString& extraSql = QString())
    {
        gestor = pruebas::gestorErrores(pruebas::crearBaseErrores(dir, extraSql));
        lista = gestor->objCrearListaErrores();
    }
    void agregar(std::initializer_list<Hallazgo> hallazgos)
    {
        for (const Hallazgo& h : hallazgos)
            EXPECT_TRUE(lista->booAgregarError(h.codigo, h.objeto, 1, h.campo, QString(), 0, 0, h.valor))
                << h.codigo << " " << h.objeto << " " << h.campo;
    }
    int posicion(const messages::RegErrorPtr& registro) const
    {
        for (int i = 1; i <= lista->colErrores()->count(); ++i)
            if (lista->colErrores()->item(i) == registro) return i;
        return 0;
    }
};

QStringList textos(const ColeccionPtr& coleccion)
{
    QStringList out;
    if (!coleccion) return {QStringLiteral("<ninguna>")};
    for (const auto& e : *coleccion) out << e.value.toString();
    return out;
}

} // namespace

TEST(clsListaErrores, ANewListIsEmptyEverywhere)
{
    ListaLista l;
    ScopedRecordingUi ui;
    clsListaErrores& lista = *l.lista;
    const auto& ge = *l.gestor;
    EXPECT_EQ(lista.lngNumErrores(), 0);
    EXPECT_EQ(lista.lngNumElementosRegistrados(), 0);
    EXPECT_EQ(lista.lngNumElementosNoMostrados(), 0);
    EXPECT_EQ(lista.lngNumErroresGraves(ge) + lista.lngNumAvisos(ge) + lista.lngNumMensajes(ge), 0);
    EXPECT_EQ(lista.lng_NumErroresGraves_Rapida() + lista.lng_NumAvisos_Rapida() + lista.lng_NumMensajes_Rapida(), 0);
    EXPECT_FALSE(lista.booHayErroresGraves() || lista.booHayAvisos() || lista.booHayMensajes());
    EXPECT_FALSE(lista.booDemasiados_Avisos() || lista.booDemasiados_ErroresGraves());
    EXPECT_EQ(lista.strMensajePrimerError(ge, "C"), "");
    EXPECT_EQ(lista.strMensajePrimerAviso(ge, "C"), "");
    EXPECT_FALSE(lista.objPrimerAviso());
    EXPECT_TRUE(ui->boxes().isEmpty());

    EXPECT_FALSE(lista.objPrimerError());
    EXPECT_FALSE(lista.objPrimerMensaje());
    ASSERT_EQ(ui->boxes().size(), 2);
    EXPECT_EQ(ui->boxes()[0].text, "No se pudo encontrar ningún registro del tipo 'GRAVE' en la lista de errores.");
    EXPECT_EQ(ui->boxes()[0].title, platform::defaultTitle());
    EXPECT_EQ(ui->boxes()[0].icon, MsgIcon::Information);
    EXPECT_EQ(ui->boxes()[1].text, "No se pudo encontrar ningún registro del tipo 'MENSAJE' en la lista de errores.");

    ui->clear();
    EXPECT_EQ(textos(lista.colListadoErrores(ge, "C")), QStringList{});
    EXPECT_EQ(textos(lista.colListadoAvisos(ge, "C")), QStringList{});
    EXPECT_EQ(textos(lista.colListadoGenerico(ge, "C")), QStringList{});
    QString campo = "x", error = "x", tipo = "x";
    lista.ObtenerPartesError(ge, 1, "C", campo, error, tipo);
    EXPECT_EQ(campo + error + tipo, "");
    EXPECT_FALSE(lista.objPropiedadesRegistro(1, ge, "C"));

    bool grave = true, continuar = false, enfocar = true;
    QString objeto = "x", propiedad = "x";
    lista.GestionMensaje("C", "Título", grave, continuar, enfocar, objeto, propiedad, true);
    EXPECT_FALSE(grave);
    EXPECT_TRUE(continuar);
    EXPECT_FALSE(enfocar);
    EXPECT_EQ(objeto + propiedad, "");
    EXPECT_TRUE(ui->boxes().isEmpty());

    // A list that was never bound has a manager with no definitions.
    clsListaErrores suelta;
    // The finding is still kept, as a serious one.
    EXPECT_FALSE(suelta.booAgregarError(10, "PERCEPTOR", 1, "NIF"));
    EXPECT_EQ(suelta.lngNumErrores(), 1);
    EXPECT_TRUE(suelta.booHayErroresGraves());
}

TEST(clsListaErrores, AddingNormalisesTheCallersValuesAndSharesFurtherValues)
{
    ListaLista l;
    ScopedRecordingUi ui;
    QString objeto = " perceptor ", campo = " nif", adicional = " nombre ", valor = " x12 ", valorAd = "  ",
            texto = "  ver hoja  ";
    ColeccionPtr valores = common::newColeccion();
    EXPECT_TRUE(l.lista->booAgregarError(10, objeto, 3, campo, adicional, 4, 5, valor, valorAd, texto, valores, false,
                                         false));
    EXPECT_EQ(objeto, "PERCEPTOR");
    EXPECT_EQ(campo, "NIF");
    EXPECT_EQ(adicional, "NOMBRE");
    EXPECT_EQ(valor, "X12");
    EXPECT_EQ(valorAd, "  ");
    EXPECT_EQ(texto, "VER HOJA");
    EXPECT_TRUE(ui->boxes().isEmpty());

    const auto registro = l.lista->colErrores()->item(1);
    EXPECT_EQ(registro->lngCodigo, 10);
    EXPECT_EQ(registro->lngObjetoNdx, 3);
    EXPECT_EQ(registro->objCampo->lngNdx, 4);
    EXPECT_EQ(registro->objCampoAdicional->strNombre, "NOMBRE");
    EXPECT_EQ(registro->objCampoAdicional->strValor, "");
    EXPECT_EQ(registro->strTextoComplementario, "VER HOJA");
    EXPECT_FALSE(registro->booMostrar);
    EXPECT_EQ(registro->colValoresAdicionales, valores);
    EXPECT_EQ(l.lista->lngNumElementosNoMostrados(), 1);

    texto = " Ver Hoja ";
    QString o = "PERCEPTOR", c = "$general", a = "", v = "", va = "";
    EXPECT_TRUE(l.lista->booAgregarError(10, o, 1, c, a, 0, 0, v, va, texto, nullptr, true, true));
    EXPECT_EQ(texto, "Ver Hoja");
    EXPECT_TRUE(l.lista->colErrores()->item(2)->colValoresAdicionales);
}

TEST(clsListaErrores, UndefinedCodeObjectOrFieldIsStoredAsASeriousEntry)
{
    ListaLista l;
    struct Caso {
        Hallazgo h;
        const char* adicional;
        const char* titulo;
        const char* texto;
    };
    const Caso casos[] = {
        {{99, "PERCEPTOR", "NIF"}, "", "Propiedad Obtener Error", "Falta la definición del error 99"},
        {{10, "nadie", "NIF"}, "", "Propiedad Obtener Objeto", "Falta la definición del objeto 'NADIE' (error 10)"},
        {{10, "PERCEPTOR", "CIF"},
         "",
         "Propiedad Obtener Campo",
         "Falta la definición del campo 'CIF' del objeto 'PERCEPTOR' (error 10)"},
        {{10, "PERCEPTOR", "NIF"},
         "otro",
         "Propiedad Obtener Campo",
         "Falta la definición del campo 'OTRO' del objeto 'PERCEPTOR' (error 10)"},
        // A generic name is accepted as the field, not as the additional one.
        {{10, "PERCEPTOR", "NIF"},
         "$GENERAL",
         "Propiedad Obtener Campo",
         "Falta la definición del campo '$GENERAL' del objeto 'PERCEPTOR' (error 10)"},
    };
    QStringList esperados;
    for (const Caso& caso : casos) {
        ScopedRecordingUi ui;
        EXPECT_FALSE(l.lista->booAgregarError(caso.h.codigo, caso.h.objeto, 1, caso.h.campo, caso.adicional));
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes()[0].title, caso.titulo);
        esperados << QStringLiteral("Error: ") + caso.texto;
    }
    ScopedRecordingUi ui;
    // Every finding is in the list, serious, with its raw code.
    EXPECT_EQ(l.lista->lngNumErrores(), 5);
    EXPECT_EQ(l.lista->lng_NumErroresGraves_Rapida(), 5);
    EXPECT_EQ(l.lista->lngNumErroresGraves(*l.gestor), 5);
    EXPECT_EQ(l.lista->lngNumHallazgosNoRegistrados(), 5);
    EXPECT_TRUE(l.lista->booHayErroresGraves());
    EXPECT_EQ(l.lista->colErrores()->item(1)->lngCodigo, 99);
    EXPECT_EQ(textos(l.lista->colListadoErrores(*l.gestor, "C")), esperados);
    const auto primero = l.lista->objPrimerError();
    ASSERT_TRUE(primero);
    EXPECT_EQ(primero->lngCodigo, 99);
    EXPECT_EQ(l.lista->strMensajePrimerError(*l.gestor, "C"), esperados[0]);
    QString campo, error, tipo;
    l.lista->ObtenerPartesError(*l.gestor, 2, "E", campo, error, tipo);
    EXPECT_EQ(tipo, "GRAVE");
    EXPECT_EQ(error, casos[1].texto);
    const auto propiedades = l.lista->objPropiedadesRegistro(3, *l.gestor, "C");
    ASSERT_TRUE(propiedades);
    EXPECT_EQ(propiedades->strError_Tipo, "GRAVE");
    EXPECT_EQ(propiedades->strError_Codigo, 10);
    EXPECT_EQ(propiedades->strCampo_Nombre, "CIF");
    // The dialog shows the first of them, with no focus on a field.
    bool grave = false, continuar = true, enfocar = true;
    QString objeto, propiedad;
    l.lista->GestionMensaje("C", "Validar", grave, continuar, enfocar, objeto, propiedad, true);
    EXPECT_TRUE(grave);
    EXPECT_FALSE(continuar);
    EXPECT_FALSE(enfocar);
    EXPECT_EQ(ui->boxTexts(), QStringList{esperados[0]});

    // A defined serious error comes first; the others are still counted.
    EXPECT_TRUE(l.lista->booAgregarError(20, "PERCEPTOR", 1, " $aviso "));
    EXPECT_TRUE(l.lista->booAgregarError(10, "DECLARANTE", 1, "$GENERAL", "  "));
    EXPECT_EQ(l.lista->lngNumErrores(), 7);
    EXPECT_EQ(l.lista->objPrimerError()->lngCodigo, 10);
    EXPECT_EQ(l.lista->objPrimerError()->strObjeto, "DECLARANTE");
    EXPECT_EQ(l.lista->lngNumErroresGraves(*l.gestor), 6);
    EXPECT_EQ(l.lista->lngNumAvisos(*l.gestor), 1);
    EXPECT_EQ(ui->boxes().size(), 1);
}

TEST(clsListaErrores, LimitsDropRecordsButTheCallSucceeds)
{
    {
        ListaLista l;
        l.lista->setLngNumMax_Avisos(2);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(l.lista->booAgregarError(20, "PERCEPTOR", i, "NIF"));
        // A refused warning still counts as not to be shown.
        EXPECT_TRUE(l.lista->booAgregarError(21, "PERCEPTOR", 9, "NIF", QString(), 0, 0, QString(), QString(),
                                             QString(), nullptr, false));
        EXPECT_EQ(l.lista->lngNumErrores(), 2);
        EXPECT_EQ(l.lista->lng_NumAvisos_Rapida(), 2);
        EXPECT_TRUE(l.lista->booDemasiados_Avisos());
        EXPECT_FALSE(l.lista->booDemasiados_ErroresGraves());
        EXPECT_EQ(l.lista->lngNumElementosNoMostrados(), 1);
        // Serious errors and messages have their own counters.
        l.agregar({{10, "PERCEPTOR", "NIF"}, {30, "PERCEPTOR", "$AVISO"}});
        EXPECT_EQ(l.lista->lng_NumErroresGraves_Rapida(), 1);
        EXPECT_EQ(l.lista->lng_NumMensajes_Rapida(), 1);
    }
    {
        ListaLista l;
        l.lista->setLngNumMax_Errores(1);
        l.lista->setLngNumMax_Avisos(-1);
        l.agregar({{10, "PERCEPTOR", "NIF"}, {11, "PERCEPTOR", "NOMBRE"}, {20, "PERCEPTOR", "NIF"},
                   {20, "PERCEPTOR", "NIF"}, {20, "PERCEPTOR", "NIF"}});
        EXPECT_EQ(l.lista->lng_NumErroresGraves_Rapida(), 1);
        EXPECT_EQ(l.lista->lng_NumAvisos_Rapida(), 3);
        EXPECT_TRUE(l.lista->booDemasiados_ErroresGraves());
        EXPECT_FALSE(l.lista->booDemasiados_Avisos());
        EXPECT_EQ(l.lista->lngNumErrores(), 4);
    }
}

TEST(clsListaErrores, FirstRecordOfATypeGoesByObjectFieldAndErrorOrder)
{
    struct Caso {
        const char* descripcion;
        std::vector<Hallazgo> hallazgos;
        int esperado;  // position in the list
    };
    const std::vector<Caso> casos = {
        {"equal object order: the object added first", {{11, "PERCEPTOR", "NIF"}, {10, "OTRO", "NIF"}}, 1},
        {"same object and field: lower error order", {{11, "PERCEPTOR", "NIF"}, {10, "PERCEPTOR", "NIF"}}, 2},
        {"same error order: the earlier", {{10, "PERCEPTOR", "NIF", "A"}, {10, "PERCEPTOR", "NIF", "B"}}, 1},
        {"lower object order beats lower error order", {{10, "PERCEPTOR", "NIF"}, {12, "DECLARANTE", "NIF"}}, 2},
        {"field order; generic fields last",
         {{10, "PERCEPTOR", "$GENERAL"}, {11, "PERCEPTOR", "IMPORTE"}, {10, "PERCEPTOR", "NOMBRE"}}, 3},
        {"warnings do not count", {{20, "DECLARANTE", "NIF"}, {11, "PERCEPTOR", "IMPORTE"}}, 2},
    };
    for (const Caso& caso : casos) {
        ListaLista l("INSERT INTO MAESTRO_OBJETOS VALUES ('OTRO', 'Otro', 'Beste', 2);"
                     "INSERT INTO OBJETOS VALUES ('OTRO', 'NIF', 'NIF', 'IFZ', 1, 'STR');");
        for (const Hallazgo& h : caso.hallazgos)
            ASSERT_TRUE(l.lista->booAgregarError(h.codigo, h.objeto, 1, h.campo, QString(), 0, 0, h.valor));
        ScopedRecordingUi ui;
        EXPECT_EQ(l.posicion(l.lista->objPrimerError()), caso.esperado) << caso.descripcion;
        EXPECT_TRUE(ui->boxes().isEmpty()) << caso.descripcion;
    }

    ListaLista l;
    l.agregar({{30, "PERCEPTOR", "NOMBRE"}, {21, "PERCEPTOR", "NIF"}, {20, "PERCEPTOR", "NIF"}, {30, "PERCEPTOR", "NIF"}});
    EXPECT_EQ(l.posicion(l.lista->objPrimerAviso()), 3);
    EXPECT_EQ(l.posicion(l.lista->objPrimerMensaje()), 4);
}

TEST(clsListaErrores, ATypeWrittenInSmallLettersIsSeriousEverywhere)
{
    // The counters compare types loosely and the serious-error checks
    // exactly; the manager keeps the type in its normal form so both agree.
    ListaLista l("INSERT INTO LISTA_ERRORES VALUES ('43', 'Grave escrito en minúsculas', 'Larria', ' grave', 0);");
    l.agregar({{20, "PERCEPTOR", "NIF"}, {43, "PERCEPTOR", "NOMBRE"}});
    const auto& ge = *l.gestor;
    EXPECT_EQ(l.lista->lng_NumErroresGraves_Rapida(), 1);
    EXPECT_EQ(l.lista->lngNumErroresGraves(ge), 1);
    EXPECT_TRUE(l.lista->booHayErroresGraves());
    EXPECT_EQ(l.posicion(l.lista->objPrimerError()), 2);
    EXPECT_EQ(textos(l.lista->colListadoErrores(ge, "C")),
              QStringList{"Campo: Nombre\rGrave escrito en minúsculas"});
    EXPECT_EQ(l.lista->colListadoGenerico(ge, "C")->item(2).value<ColeccionPtr>()->item("TIPO").toString(), "GRAVE");

    bool grave = false, continuar = true, enfocar = false;
    QString objeto, propiedad;
    ScopedRecordingUi ui;
    l.lista->GestionMensaje("C", "Validar", grave, continuar, enfocar, objeto, propiedad, false);
    EXPECT_TRUE(grave);
    EXPECT_FALSE(continuar);
}

TEST(clsListaErrores, ListingsAndWalkingCounts)
{
    ListaLista l("INSERT INTO LISTA_ERRORES VALUES ('44', 'Línea uno' || char(10) || 'dos', 'Bat', 'GRAVE', 9);");
    l.agregar({{10, "PERCEPTOR", "NIF"}, {20, "PERCEPTOR", "$AVISO"}, {30, "DECLARANTE", "$GENERAL"},
               {44, "PERCEPTOR", "IMPORTE"}});
    const auto& ge = *l.gestor;
    EXPECT_EQ(textos(l.lista->colListadoErrores(ge, "C")),
              (QStringList{"Campo: NIF del perceptor\rNIF incorrecto", "Campo: Importe {$EJERCICIO$}\rLínea uno\ndos"}));
    EXPECT_EQ(textos(l.lista->colListadoAvisos(ge, "E")), QStringList{"Oharra: Zenbateko altua 2015"});

    const ColeccionPtr generico = l.lista->colListadoGenerico(ge, "C");
    ASSERT_EQ(generico->count(), 4);
    const auto entrada = [&](int i, const char* clave) {
        return generico->item(i).value<ColeccionPtr>()->item(clave);
    };
    QStringList claves;
    for (const auto& e : *generico->item(1).value<ColeccionPtr>()) claves << e.key;
    EXPECT_EQ(claves, (QStringList{"TIPO", "MENSAJE_COMPLETO", "DES_CAMPO", "DES_ERROR", "MOSTRAR"}));
    EXPECT_EQ(entrada(1, "MENSAJE_COMPLETO").toString(), "Campo: NIF del perceptor NIF incorrecto");
    EXPECT_EQ(entrada(1, "DES_CAMPO").toString(), "NIF del perceptor");
    EXPECT_EQ(entrada(1, "DES_ERROR").toString(), "NIF incorrecto");
    EXPECT_EQ(entrada(1, "MOSTRAR").toBool(), true);
    EXPECT_EQ(entrada(3, "TIPO").toString(), "MENSAJE");
    EXPECT_EQ(entrada(3, "MENSAJE_COMPLETO").toString(), "Error: Registro leído");
    EXPECT_EQ(entrada(4, "MENSAJE_COMPLETO").toString(), "Campo: Importe {$EJERCICIO$} Línea uno.dos");

    EXPECT_EQ(l.lista->lngNumErroresGraves(ge), 2);
    EXPECT_EQ(l.lista->lngNumAvisos(ge), 1);
    EXPECT_EQ(l.lista->lngNumMensajes(ge), 1);
    // The walking counts take the types of the manager they are given.
    TempDir otraDir;
    auto otro = pruebas::gestorErrores(
        pruebas::crearBaseErrores(otraDir, "UPDATE LISTA_ERRORES SET TIPO = 'GRAVE' WHERE CODIGO = '20';"));
    EXPECT_EQ(l.lista->lngNumErroresGraves(*otro), 2);  // 44 is unknown there
    EXPECT_EQ(l.lista->lngNumAvisos(*otro), 0);

    QString campo, error, tipo;
    l.lista->ObtenerPartesError(ge, 2, "E", campo, error, tipo);
    EXPECT_EQ(campo, "");
    EXPECT_EQ(error, "Zenbateko altua 2015");
    EXPECT_EQ(tipo, "AVISO");
    auto propiedades = l.lista->objPropiedadesRegistro(1, ge, "E");
    ASSERT_TRUE(propiedades);
    EXPECT_EQ(propiedades->strCampo_Descripcion, "Hartzailearen IFZ");
    EXPECT_EQ(l.lista->strMensajePrimerError(ge, "E"), "Eremua: Hartzailearen IFZ\rIFZ okerra");
    EXPECT_EQ(l.lista->strMensajePrimerAviso(ge, "C"), "Aviso: Importe alto en 2015");
}

TEST(clsListaErrores, DialogShowsTheFirstSeriousErrorOnly)
{
    ListaLista l;
    l.agregar({{20, "PERCEPTOR", "NIF"}, {11, "PERCEPTOR", "NOMBRE"}, {10, "DECLARANTE", "NIF"}});
    for (const bool simbolo : {true, false}) {
        ScopedRecordingUi ui;
        bool grave = false, continuar = true, enfocar = false;
        QString objeto, propiedad;
        l.lista->GestionMensaje("E", "Aurkezlea", grave, continuar, enfocar, objeto, propiedad, simbolo);
        EXPECT_TRUE(grave);
        EXPECT_FALSE(continuar);
        EXPECT_TRUE(enfocar);
        EXPECT_EQ(objeto, "DECLARANTE");
        EXPECT_EQ(propiedad, "NIF");
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes()[0].title, "Aurkezlea");
        EXPECT_EQ(ui->boxes()[0].text, "Eremua: Aitorlearen IFZ\rIFZ okerra");
        EXPECT_EQ(ui->boxes()[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(ui->boxes()[0].icon, simbolo ? MsgIcon::Critical : MsgIcon::Exclamation);
    }
}

TEST(clsListaErrores, DialogAsksOncePerWarningCode)
{
    const QString pregunta = "\r\n\r\n¿Desea continuar?";
    {
        ListaLista l;
        l.agregar({{20, "PERCEPTOR", "NIF"}, {20, "PERCEPTOR", "NOMBRE"}, {21, "PERCEPTOR", "$AVISO"},
                   {30, "PERCEPTOR", "NIF"}});
        ScopedRecordingUi ui;
        bool grave = true, continuar = false, enfocar = true;
        QString objeto, propiedad;
        l.lista->GestionMensaje("e", "Perceptor", grave, continuar, enfocar, objeto, propiedad, true);
        EXPECT_FALSE(grave);
        EXPECT_TRUE(continuar);
        EXPECT_FALSE(enfocar);
        EXPECT_EQ(objeto, "PERCEPTOR");
        EXPECT_EQ(propiedad, "NIF");
        ASSERT_EQ(ui->boxes().size(), 2);
        EXPECT_EQ(ui->boxes()[0].text, "Campo: NIF del perceptor\rImporte alto en 2015" + pregunta);
        EXPECT_EQ(ui->boxes()[1].text, "Aviso: Revise 2014" + pregunta);
        EXPECT_EQ(ui->boxes()[1].buttons, MsgButtons::YesNo);
        EXPECT_EQ(ui->boxes()[1].icon, MsgIcon::Question);
        EXPECT_EQ(ui->boxes()[1].title, "Perceptor");
    }
    {
        ListaLista l;
        l.agregar({{20, "PERCEPTOR", "NIF"}, {20, "PERCEPTOR", "NOMBRE"}, {21, "PERCEPTOR", "$AVISO"}});
        ScopedRecordingUi ui;
        ui->queueAnswer(MsgResult::No);
        bool grave = true, continuar = true, enfocar = false;
        QString objeto, propiedad;
        l.lista->GestionMensaje("E", "Hartzailea", grave, continuar, enfocar, objeto, propiedad, true);
        EXPECT_FALSE(continuar);
        EXPECT_TRUE(enfocar);
        EXPECT_EQ(propiedad, "NIF");
        ASSERT_EQ(ui->boxes().size(), 1);
        EXPECT_EQ(ui->boxes()[0].text, "Eremua: Hartzailearen IFZ\rZenbateko altua 2015\r\n\r\nJarraitu nahi duzu?");
    }
    {
        // No to the second question: focus only when a real field was named.
        ListaLista l;
        l.agregar({{20, "PERCEPTOR", "$AVISO"}, {21, "PERCEPTOR", "$AVISO"}});
        ScopedRecordingUi ui;
        ui->queueAnswer(MsgResult::Yes);
        ui->queueAnswer(MsgResult::No);
        bool grave = true, continuar = true, enfocar = true;
        QString objeto, propiedad;
        l.lista->GestionMensaje("C", "T", grave, continuar, enfocar, objeto, propiedad, true);
        EXPECT_FALSE(continuar);
        EXPECT_FALSE(enfocar);
        EXPECT_EQ(ui->boxes().size(), 2);
    }
}
