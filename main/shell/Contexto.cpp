#include "shell/Contexto.h"

#include "backup/ClsConversionBD.h"
#include "shell/Mdi.h"
#include "shell/TRV180_MAIN.h"
#include "shell/clsGestorRed.h"

#include "data/clsGestorConexSQL.h"
#include "data/clsInterfazAlmacDAO36.h"
#include "formats/clsProcesadorFicheros.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "rules/clsGesVal115.h"
#include "rules/clsGesVal180.h"
#include "screens/clsGestorPantallas.h"

namespace shell {

Contexto::Contexto() = default;

Contexto::~Contexto()
{
    objMdi.reset();
    TRV180_MAIN::LiberarGestores(*this);
}

} // namespace shell
