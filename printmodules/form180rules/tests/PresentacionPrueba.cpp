/*
 * Gives the content rules a working presentation over the shipped database: the constructor loads
 * definitions, messages and description lists, then points the rules at the fixture. Findings end
 * up in one list, hallazgos, whether a rule writes them directly or through AnotarFicheroErrores,
 * which composes the text and forwards it. A test builds its records with valores, runs rules on
 * them and reads the outcome with codigos, which also empties the list for the next check.
 */
#include "PresentacionPrueba.h"

#include "platform/Folders.h"

#include <gtest/gtest.h>
#include <ostream>

namespace prueba {

using form180rules::ListaDescripciones;

common::Currency C(const char* importe)
{
    // Exact: digits, an optional "." and up to four decimals.
    QString texto = QString::fromLatin1(importe);
    // The sign comes off first and goes back on the finished number: the whole part of "-0.5" is
    // "-0", which parses as 0 and would lose it.
    const bool negativo = texto.startsWith('-');
    if (negativo) texto.remove(0, 1);
    const QStringList partes = texto.split('.');
    // Padding to four digits makes the fraction count ten-thousandths: "19.5" gives "5000", so raw
    // is 190000 + 5000 = 195000. Without a point, value(1) is empty and the fraction becomes
    // "0000".
    const QString decimales = (partes.value(1) + "0000").left(4);
    const qint64 raw = partes[0].toLongLong() * 10000 + decimales.toLongLong();
    return common::Currency::fromRaw(negativo ? -raw : raw);
}

QVariant cur(const char* importe)
{
    return QVariant::fromValue(C(importe));
}

QVariant lng(int32_t n)
{
    return QVariant(qint32(n));
}

PresentacionPrueba::PresentacionPrueba()
{
    const QString ruta = platform::joinPath(platform::programFolder(), QStringLiteral("TRV180R15.MDB"));
    if (!db.open(ruta, platform::sql::OpenMode::ReadOnly)) ADD_FAILURE() << ruta.toStdString();
    EXPECT_TRUE(objetos.booCargarGestorObjetos(db, "MI_OBJETOS"));
    EXPECT_TRUE(mensajes.booCargarMensajes(db, "MI_MENSAJES"));
    // Relies on the definitions loaded just above, since the record is built from them.
    EXPECT_TRUE(objetos.booCrearObjeto("DEC_180", dec180));
    const std::pair<ListaDescripciones, std::pair<const char*, const char*>> tablas[] = {
        {ListaDescripciones::SitInmueble, {"LISTA_SITUACION", "CODIGO"}},
        {ListaDescripciones::TVIA, {"LISTA_TIPO_VIA", "CODIGO"}},
        {ListaDescripciones::ProvinciasArren, {"MI_PROVINCIAS", "VALOR"}},
        {ListaDescripciones::ProvinciasSituacion2, {"LISTA_PROV_SIT_INM_2", "CODIGO"}},
    };
    for (const auto& [lista, tabla] : tablas) {
        Lista& l = m_listas[int(lista)];
        l.clave = QString::fromLatin1(tabla.second);
        platform::sql::Statement st = db.prepare(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(tabla.first));
        while (st.isValid() && st.next()) {
            QMap<QString, QString> fila;
            // Names are kept in upper case because the column scan looks them up with
            // strCampo.toUpper().
            for (int i = 0; i < st.columnCount(); ++i) fila.insert(st.columnName(i).toUpper(), st.value(i).toString());
            l.filas << fila;
        }
        // A statement that is not valid leaves the list empty, so an unreadable table is reported
        // here rather than as puzzling lookup misses later.
        EXPECT_FALSE(l.filas.isEmpty()) << tabla.first;
    }
    reglas.objPresentacion = this;
}

QString PresentacionPrueba::strParametro(const QString& strNombre)
{
    return strNombre == QLatin1String("IDIOMA") ? idioma : QString();
}

QString PresentacionPrueba::strMensaje(const QString& strCodigo, const QString& strTipo, const QString& strIdioma)
{
    return mensajes.strMensaje(strCodigo, strTipo, strIdioma);
}

bool PresentacionPrueba::booActualizarFicheroErrores(int32_t lngNumero, const QString& strCodigo,
                                                     const QString& strTipo, const QString& strDescripcion,
                                                     const QString& strReferencia)
{
    hallazgos << Hallazgo{lngNumero, strCodigo, strTipo, strDescripcion, strReferencia};
    return true;
}

void PresentacionPrueba::AnotarFicheroErrores(const QString& strTipo, const QString& strCodigo,
                                              const QString& strReferencia, const QString& strExtra)
{
    QString texto = strMensaje(strCodigo, strTipo, idioma).trimmed();
    if (!strExtra.trimmed().isEmpty()) texto += QStringLiteral(": ") + strExtra;
    // Goes through the virtual method, so a derived presentation that also writes a file receives
    // these findings too.
    booActualizarFicheroErrores(lngNumRegDeclaracion, strCodigo, strTipo, texto, strReferencia);
}

bool PresentacionPrueba::booObtenerDescripcion(ListaDescripciones lista, const QString& strClave,
                                               QString& strDescripcion, bool booPorClave, const QString& strCampo)
{
    strDescripcion.clear();
    const Lista& l = m_listas[int(lista)];
    for (const auto& fila : l.filas) {
        // A key must match exactly, padding included, while the column scan trims both sides.
        const bool coincide = booPorClave ? fila.value(l.clave) == strClave
                                          : fila.value(strCampo.toUpper()).trimmed() == strClave.trimmed();
        if (coincide) {
            strDescripcion = fila.value("TXT_CAS");
            return true;
        }
    }
    return !booPorClave;
}

common::Coleccion PresentacionPrueba::valores(std::initializer_list<std::pair<const char*, Valores>> objetosYValores)
{
    common::Coleccion col;
    for (const auto& [nombre, vals] : objetosYValores) {
        auto rec = common::newColeccion();
        EXPECT_TRUE(objetos.booCrearObjeto(nombre, *rec)) << nombre;
        for (const auto& [propiedad, valor] : vals) {
            // Reports a property the definition lacks by object and name, before the assignment is
            // tried.
            EXPECT_TRUE(rec->contains(propiedad)) << nombre << "." << propiedad;
            objetos.AsignarValor(nombre, propiedad, valor, *rec);
        }
        col.add(QVariant::fromValue(rec), QString::fromLatin1(nombre));
    }
    return col;
}

QStringList PresentacionPrueba::codigos()
{
    QStringList r;
    for (const Hallazgo& h : hallazgos) r << (h.tipo == QLatin1String("GRV") ? h.codigo : h.codigo + " " + h.tipo);
    hallazgos.clear();
    return r;
}

} // namespace prueba
