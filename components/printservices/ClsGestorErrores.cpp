#include "printservices/ClsGestorErrores.h"

#include "common/RunTimeError.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"

namespace printservices {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
namespace rterr = common::rterr;

namespace {

const QString kRegistro = QStringLiteral("ERROR");

void caja(const QString& texto, const QString& titulo)
{
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
}

const QVariant& valor(const Coleccion& entrada, const char* clave)
{
    const QVariant* v = entrada.find(QString::fromLatin1(clave));
    if (!v) throw RunTimeError(rterr::InvalidArgument);
    return *v;
}

} // namespace

ColeccionPtr ClsGestorErrores::colNuevaEntrada(int32_t lngNumero, const QString& strCodigo, const QString& strTipo,
                                               const QString& strDescripcion, const QString& strReferencia)
{
    ColeccionPtr entrada = common::newColeccion();
    entrada->add(QVariant::fromValue<int32_t>(lngNumero), QStringLiteral("CORRELATIVO"));
    entrada->add(strCodigo, QStringLiteral("CODIGO"));
    entrada->add(strTipo, QStringLiteral("TIPO"));
    entrada->add(strDescripcion, QStringLiteral("DESCRIPCION"));
    entrada->add(strReferencia, QStringLiteral("REFERENCIA"));
    return entrada;
}

bool ClsGestorErrores::booInicializar(platform::sql::Database& p_Dtb, const QString& p_strTablaFtoFicErrores)
{
    m_lngErroresGraves = 0;
    bool correcto = false;
    common::StepTrap trap(platform::textIn(QStringLiteral("Formato De Errores"), QStringLiteral("Erroreen formatua")));
    trap.step([&] { correcto = m_motor.booFormatos_Cargar(p_Dtb, p_strTablaFtoFicErrores); });
    return correcto && !trap.failed();
}

QStringList ClsGestorErrores::DescomponerDescripcion(const QString& p_strDescripcion) const
{
    QStringList piezas;
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Descomponer Descripción"), QStringLiteral("Deskribapena zatitu")));
    trap.step([&] {
        const int w = int(m_motor.lngLongitudCampo(kRegistro, QString(), QStringLiteral("DESCRIPCION_ERROR")));
        QString resto = p_strDescripcion;
        while (!resto.isEmpty()) {
            QString pieza;
            if (resto.size() <= w) {
                pieza = resto;
            } else {
                const QString ventana = resto.left(w + 1);
                const qsizetype p = ventana.lastIndexOf(QLatin1Char(' ')) + 1;
                if (p >= 2)
                    pieza = resto.left(p - 1);  // the blank starts the next piece
                else if (p == 1)
                    pieza = ventana;  // its leading blank is trimmed when written
                else
                    pieza = resto.left(w > 0 ? w : 1);
            }
            piezas << pieza;
            resto.remove(0, pieza.size());
        }
    });
    return piezas;
}

bool ClsGestorErrores::booEscribirEntrada(clsManejadorFichero& fichero, const Coleccion& entrada)
{
    common::StepTrap trap(
        platform::textIn(QStringLiteral("Escribir Fichero Errores"), QStringLiteral("Errore-fitxategia idatzi")));
    int32_t numero = 0;
    QString codigo, tipo, descripcion, referencia;
    const bool leida = trap.step([&] {
        const QVariant& n = valor(entrada, "CORRELATIVO");
        bool ok = false;
        numero = n.toInt(&ok);
        if (!ok) throw RunTimeError(rterr::TypeMismatch);
        codigo = valor(entrada, "CODIGO").toString();
        tipo = valor(entrada, "TIPO").toString();
        descripcion = valor(entrada, "DESCRIPCION").toString();
        referencia = valor(entrada, "REFERENCIA").toString();
        // A text the file cannot hold is refused, naming its field.
        const std::pair<const char*, const QString*> textos[] = {
            {"CODIGO", &codigo}, {"TIPO", &tipo}, {"DESCRIPCION", &descripcion}, {"REFERENCIA", &referencia}};
        for (const auto& [campo, texto] : textos)
            if (!platform::representable(*texto))
                throw RunTimeError(rterr::InvalidPropertyValue,
                                   platform::textIn(QStringLiteral("El campo '%1' tiene caracteres que no caben en el "
                                                                   "fichero de errores: %2"),
                                                    QStringLiteral("'%1' eremuak errore-fitxategian sartzen ez diren "
                                                                   "karaktereak ditu: %2"))
                                       .arg(QString::fromLatin1(campo), texto->trimmed()));
    });
    if (!leida) return false;

    QStringList piezas = DescomponerDescripcion(descripcion);
    // A finding always leaves its record, even without a text.
    if (piezas.isEmpty()) piezas << QString();
    for (qsizetype i = 0; i < piezas.size(); ++i) {
        Coleccion valores;
        valores.add(QVariant::fromValue<int32_t>(numero));
        valores.add(QString());
        valores.add(referencia);
        valores.add(QString());
        valores.add(i == 0 ? codigo : QStringLiteral("000"));
        valores.add(QString());
        valores.add(i == 0 ? tipo : QStringLiteral("-----"));
        valores.add(QString());
        valores.add(piezas[i]);
        const QString registro = m_motor.strCOL_FTO(kRegistro, valores);
        // The engine has said why in its own box; an empty line would
        // read back as no finding at all.
        if (registro.isEmpty()) return false;
        if (!fichero.booEscribirFichero(fichero.intApuntador(), registro)) {
            caja(fichero.strError(), platform::textIn(QStringLiteral("Escritura De Fichero Errores"),
                                                      QStringLiteral("Errore-fitxategiaren idazketa")));
            return false;
        }
    }
    return true;
}

bool ClsGestorErrores::booEscribirLista(clsManejadorFichero& fichero, const Coleccion& lista)
{
    common::StepTrap trap(platform::textIn(QStringLiteral("Grabar Error"), QStringLiteral("Errorea grabatu")));
    for (const auto& e : lista) {
        ColeccionPtr entrada;
        if (!trap.step([&] {
                entrada = e.value.value<ColeccionPtr>();
                if (!entrada) throw RunTimeError(rterr::TypeMismatch);
            }))
            return false;
        if (!booEscribirEntrada(fichero, *entrada)) return false;
    }
    return true;
}

template <typename F>
bool ClsGestorErrores::booAnadir(F&& escribir)
{
    clsManejadorFichero fichero;
    if (!fichero.booAbrir(m_strFicheroErrores, clsManejadorFichero::Modo::Anadir)) {
        caja(fichero.strError(), platform::textIn(QStringLiteral("Grabar Error"), QStringLiteral("Errorea grabatu")));
        return false;
    }
    const bool correcto = escribir(fichero);
    fichero.Cerrar();
    return correcto;
}

bool ClsGestorErrores::booGrabarListaErrores(const Coleccion& p_Errores)
{
    return booAnadir([&](clsManejadorFichero& f) { return booEscribirLista(f, p_Errores); });
}

bool ClsGestorErrores::booGrabarError(const Coleccion& p_Errores)
{
    return booAnadir([&](clsManejadorFichero& f) { return booEscribirEntrada(f, p_Errores); });
}

bool ClsGestorErrores::booGrabarErrorEjGrave(const QString& p_strDescripcion, const QString& p_strRef)
{
    // Written with the short type the main program reads as serious.
    const ColeccionPtr entrada =
        colNuevaEntrada(0, m_strCodigoErroresEjecucion, QStringLiteral("GRV"), p_strDescripcion, p_strRef);
    return booAnadir([&](clsManejadorFichero& f) { return booEscribirEntrada(f, *entrada); });
}

bool ClsGestorErrores::booClasificar(const QString& p_strTipo)
{
    const QString t = p_strTipo.toUpper().trimmed();
    auto contar = [](bool demasiados, int32_t& cuenta) {
        if (demasiados) return false;
        ++cuenta;
        return true;
    };
    if (t == QLatin1String("GRAVE") || t == QLatin1String("GRV"))
        return contar(booDemasiadosErroresGraves(), m_lngErroresGraves);
    if (t == QLatin1String("AVISO") || t == QLatin1String("AVI")) return contar(booDemasiadosAvisos(), m_lngAvisos);
    if (t == QLatin1String("MENSAJE") || t == QLatin1String("MEN"))
        return contar(booDemasiadosMensajes(), m_lngMensajes);
    return true;
}

bool ClsGestorErrores::booActualizarColeccionErrores(int32_t p_lngNumeroDeclaracion, const QString& p_strCodigo,
                                                     const QString& p_strTipo, const QString& p_strDescripcion,
                                                     const QString& p_strReferencia, Coleccion& p_colErrores)
{
    if (!booClasificar(p_strTipo)) return true;
    common::StepTrap trap(platform::textIn(QStringLiteral("Actualizar Coleccion de Errores"),
                                           QStringLiteral("Erroreen bilduma eguneratu")));
    trap.step([&] {
        p_colErrores.add(QVariant::fromValue(colNuevaEntrada(p_lngNumeroDeclaracion, p_strCodigo, p_strTipo,
                                                             p_strDescripcion, p_strReferencia)));
    });
    return !trap.failed();
}

bool ClsGestorErrores::booActualizarFicheroErrores(int32_t p_lngNumeroDeclaracion, const QString& p_strCodigo,
                                                   const QString& p_strTipo, const QString& p_strDescripcion,
                                                   const QString& p_strReferencia)
{
    if (!booClasificar(p_strTipo)) return true;
    Coleccion lista;
    lista.add(QVariant::fromValue(
        colNuevaEntrada(p_lngNumeroDeclaracion, p_strCodigo, p_strTipo, p_strDescripcion, p_strReferencia)));
    if (!m_fichero.booAbierto()) {
        caja(common::runTimeErrorText(rterr::BadFileNameOrNumber),
             platform::textIn(QStringLiteral("Escritura De Fichero Errores"),
                              QStringLiteral("Errore-fitxategiaren idazketa")));
        return false;
    }
    return booEscribirLista(m_fichero, lista);
}

bool ClsGestorErrores::booCerrarFicErrores()
{
    m_fichero.Cerrar();
    return true;
}

bool ClsGestorErrores::booAbrirFicErrores()
{
    if (m_fichero.booAbrir(m_strFicheroErrores, true)) return true;
    common::msgBoxUntitled(m_fichero.strError(), platform::MsgButtons::Ok, platform::MsgIcon::Information);
    return false;
}

} // namespace printservices
