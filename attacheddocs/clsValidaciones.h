#pragma once
// The checks of a letter's record. Each appends at most one finding to the
// caller's error list (an unkeyed record "COD", "OBJ", "CMP1", "CMP2",
// "TIP") and answers true when the check passed. Records are read and
// written through the module's object manager only.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace anexos {

class clsValidaciones {
public:
    bool booCamposObligatorios(const QString& p_strObjeto, QString& p_strProp, const QString& p_strForm,
                               common::Coleccion& p_colDatos, common::Coleccion& p_colErrores);
    bool booCampoObligatorio(const QString& p_strObjeto, const QString& p_strProp, common::Coleccion& p_colDatos,
                             common::Coleccion& p_colErrores);
    bool booNIF_Correcto(const QString& p_strObjeto, QString& p_strProp, common::Coleccion& p_colDatos,
                         common::Coleccion& p_colErrores, bool p_booContribuyente);
    bool booDatosBancarios_Correctos(const QString& p_strObjeto, QString& p_strProp, common::Coleccion& p_colDatos,
                                     common::Coleccion& p_colErrores);
    bool booAlegDocRellenas(const QString& p_strObjeto, QString& p_strProp, common::Coleccion& p_colDatos,
                            common::Coleccion& p_colErrores);
    bool booDatosRepresentanteCorrectos(const QString& p_strObjeto, QString& p_strProp, common::Coleccion& p_colDatos,
                                        common::Coleccion& p_colErrores);
    bool booActoRecurrido(QString& p_strProp, common::Coleccion& p_colDatos, common::Coleccion& p_colErrores);

    // The properties a check reads on each letter object.
    struct Propiedades {
        QString strNifContribuyente;
        QString strNifRepresentante;
        QString strPrefijoRepresentante;
        QString strAlegaciones;
        QString strDocumentacion;
    };
    static Propiedades propiedades(const QString& p_strObjeto);

private:
    static void AgregarError(int32_t p_lngCodigo, const QString& p_strObjeto, const QString& p_strTipo,
                             common::Coleccion& p_colErrores, const QString& p_strCampo1 = QString(),
                             const QString& p_strCampo2 = QString());
    bool CampoRepresentante(const QString& p_strPropiedad, const QString& p_strObjeto, common::Coleccion& p_colDatos,
                            common::Coleccion& p_colErrores);
    bool ExisteDatoRepresentante(const QString& p_strObjeto, const QString& p_strPrefijo,
                                 common::Coleccion& p_colDatos);
    QString strTexto(const QString& p_strObjeto, const QString& p_strPropiedad, const common::Coleccion& p_colDatos);
};

} // namespace anexos
