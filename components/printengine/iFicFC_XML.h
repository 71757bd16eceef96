#pragma once
// What the print engine needs of the common-format XML writer: a file that
// receives every saved page as XML page records, the conversion of box
// numbers to the common numbering, and the store of grouped list data.
// The engine makes the common-format page file of the general family
// (clsFicFC_XML) unless a client installs another factory, as the
// attached-documents family does for its own tables.

#include "printengine/FamiliaMotor.h"
#include "printengine/Utilidades.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace printengine {

class iFicFC_XML {
public:
    virtual ~iFicFC_XML() = default;
    virtual void strBD(const QString& ruta) = 0;
    virtual bool booCrear(const QString& fichero, const ColeccionPtr& valores) = 0;
    virtual bool booEscribirColeccion(const QStringList& lineas) = 0;
    virtual bool booCerrar() = 0;
    virtual QString strModelo() = 0;
    virtual void ConversionZelvora_Comun(int32_t partida, int32_t secuencia, int32_t& partidaComun,
                                         int32_t& secuenciaComun, QString& tipoComun, QString& valorError) = 0;
    virtual bool booListaRegistrada(const QString& clave) = 0;
    // datos: one field's line set, keyed "CODIGO", "DESGLOSE", "SECUENCIA",
    // "VALOR", "TIPO", "PX", "PY" (the PARTIDA lines without keys).
    virtual bool booAgregarDatosLista(const QString& lista, const ColeccionPtr& datos, int32_t numero) = 0;
};

using FabricaFicFC_XML = std::function<std::unique_ptr<iFicFC_XML>()>;
void EstablecerFabricaFicFC_XML(FabricaFicFC_XML fabrica);
// A new writer: the installed factory's (null when it gives none), or the
// general family's page file when no factory is installed.
std::unique_ptr<iFicFC_XML> crearFicFC_XML(FamiliaMotor familia = FamiliaMotor::General);

} // namespace printengine
