#pragma once
// A presentation for the rules over the shipped definitions: the module's
// objects (MI_OBJETOS), messages (MI_MENSAJES) and description lists of
// TRV180R15.MDB, with every finding kept in memory as the error file would
// receive it.

#include "form180rules/clsValidaciones180.h"
#include "form180rules/iPresentacion180.h"

#include "common/Currency.h"
#include "objects/clsgestorObjetos.h"
#include "platform/SqlEngine.h"
#include "printservices/clsGestorMensajes.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace prueba {

struct Hallazgo {
    int32_t numero;
    QString codigo, tipo, texto, referencia;
};

using Valores = std::initializer_list<std::pair<const char*, QVariant>>;

common::Currency C(const char* importe);
QVariant cur(const char* importe);
QVariant lng(int32_t n);

class PresentacionPrueba : public form180rules::iPresentacion180 {
public:
    PresentacionPrueba();

    objects::clsgestorObjetos& objGestorObjetos() override { return objetos; }
    QString strParametro(const QString& strNombre) override;
    QString strMensaje(const QString& strCodigo, const QString& strTipo, const QString& strIdioma) override;
    bool booActualizarFicheroErrores(int32_t lngNumero, const QString& strCodigo, const QString& strTipo,
                                     const QString& strDescripcion, const QString& strReferencia) override;
    void AnotarFicheroErrores(const QString& strTipo, const QString& strCodigo, const QString& strReferencia,
                              const QString& strExtra) override;
    bool booObtenerDescripcion(form180rules::ListaDescripciones lista, const QString& strClave,
                               QString& strDescripcion, bool booPorClave, const QString& strCampo) override;
    common::Coleccion* colDEC180() override { return &dec180; }

    // A value collection holding these objects, each with its defaults and
    // then the given values.
    common::Coleccion valores(std::initializer_list<std::pair<const char*, Valores>> objetosYValores);
    // The codes of the findings written so far, in order ("200 AVI" for a
    // type other than GRV), and forgets them.
    QStringList codigos();

    platform::sql::Database db;
    objects::clsgestorObjetos objetos;
    printservices::clsGestorMensajes mensajes;
    common::Coleccion dec180;
    form180rules::clsValidaciones180 reglas;
    QList<Hallazgo> hallazgos;
    QString idioma = QStringLiteral("C");
    int32_t lngNumRegDeclaracion = 0;

private:
    struct Lista {
        QString clave;
        QList<QMap<QString, QString>> filas;
    };
    QMap<int, Lista> m_listas;
};

} // namespace prueba
