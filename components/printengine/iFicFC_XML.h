#pragma once
// What the print engine needs of the common-format XML writer: a file that
// receives every saved page as XML page records, the conversion of box
// numbers to the common numbering, and the store of grouped list data.
// The writer itself belongs to the XML data subsystem, which installs its
// factory; without one, a document that asks for an XML print file cannot
// be made.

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
// A new writer, or null when no factory is installed.
std::unique_ptr<iFicFC_XML> crearFicFC_XML();

} // namespace printengine
