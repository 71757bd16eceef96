#include "printengine/clsFicFC_XML.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "printengine/clsGenDatRein.h"

namespace printengine {

namespace {

constexpr int32_t kPaginaTFI = 25;

void aviso(const QString& texto)
{
    common::msgBoxUntitled(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information);
}

} // namespace

clsFicFC_XML::clsFicFC_XML(FamiliaMotor familia)
    : m_familia(familia),
      m_objInfoListasXML(std::make_shared<clsInfoListasXML>()),
      m_objGeneradorFtoComun(std::make_shared<clsGeneradorFtoComun>(familia))
{
}

clsFicFC_XML::~clsFicFC_XML()
{
    try {
        booCerrar();
        if (m_booTemporal && BFG_FIC::booExisteFichero(m_strFichero)) BFG_FIC::booBorrarFichero(m_strFichero);
    } catch (...) {
    }
}

bool clsFicFC_XML::booCrear(const QString& p_strFichero, const ColeccionPtr& p_colValoresObjetoPropiedad)
{
    if (m_booAbierto) {
        aviso(platform::textIn(QStringLiteral("No puede utilizar este objeto sin cerrar previamente."),
                               QStringLiteral("Ezin duzu objektu hau erabili aurretik itxi gabe.")));
        return false;
    }
    m_booTemporal = false;
    m_booAbierto = false;
    common::StepTrap trap{QString()};
    trap.step([&] {
        if (!p_strFichero.isEmpty()) {
            m_strFichero = p_strFichero;
        } else {
            m_strFichero = BFG_FIC::strCrearArchivoTemporal(QStringLiteral("PRNW"));
            m_booTemporal = true;
        }
    });
    if (!trap.failed())
        trap.step([&] {
            m_fichero = std::make_unique<platform::ReplacingFile>(m_strFichero);
            if (!m_fichero->open(QIODevice::WriteOnly))
                throw common::RunTimeError(common::rterr::PathNotFound, m_fichero->errorString());
            m_booAbierto = true;
        });
    if (!trap.failed()) trap.step([&] { m_objGeneradorFtoComun->colValoresObjetoPropiedad(p_colValoresObjetoPropiedad); });
    return !trap.failed();
}

bool clsFicFC_XML::booEscribirRegistro(const QString& p_strRegistro)
{
    if (!m_booAbierto) {
        aviso(platform::textIn(QStringLiteral("No se puede escribir en el archivo ya que no está abierto."),
                               QStringLiteral("Ezin da fitxategian idatzi, ez baitago irekita.")));
        return false;
    }
    QString error = platform::unrepresentableMessage(
        platform::textIn(QStringLiteral("la línea"), QStringLiteral("lerroa")), p_strRegistro);
    if (error.isEmpty()) {
        const QByteArray bytes = platform::encode(p_strRegistro) + "\r\n";
        if (m_fichero->write(bytes) != bytes.size()) error = m_fichero->errorString();
    }
    if (error.isEmpty()) return true;
    // The declarant the document is of is named below.
    aviso(m_objGeneradorFtoComun->strRechazoConLinea(
        platform::textIn(QStringLiteral("Error de escritura en fichero.\r\n\r\nFichero: '%1'.\r\n\r\nError:   "
                                        "'%2'.\r\n\r\nRegistro: '%3'."),
                         QStringLiteral("Errorea fitxategian idaztean.\r\n\r\nFitxategia: '%1'.\r\n\r\nErrorea:   "
                                        "'%2'.\r\n\r\nErregistroa: '%3'."))
            .arg(m_strFichero, error, p_strRegistro)));
    return false;
}

bool clsFicFC_XML::booEscribirColeccion(const QStringList& p_colRegistros)
{
    for (const QString& l : p_colRegistros)
        if (!booEscribirRegistro(l)) return false;
    return true;
}

bool clsFicFC_XML::booCerrar()
{
    if (!m_booAbierto) return true;
    const bool escrito = m_fichero->commit();
    m_fichero.reset();
    m_booAbierto = false;
    if (!escrito) return false;
    const QString modelo = m_objGeneradorFtoComun->strModelo();
    return m_objInfoListasXML->booGenerarDatosListas(m_strFichero, m_strBD, modelo)
           && booEliminarSegundasPaginasTFI(m_strFichero, kPaginaTFI)
           && m_objGeneradorFtoComun->booGenerarFichero(m_strFichero);
}

bool clsFicFC_XML::booCopiar(const QString& p_strDestino)
{
    if (m_booAbierto) {
        aviso(platform::textIn(QStringLiteral("No se puede copiar el archivo ya que se encuentra abierto.\r\n\r\n"
                                              "Fichero: '%1'."),
                               QStringLiteral("Ezin da fitxategia kopiatu, irekita baitago.\r\n\r\nFitxategia: '%1'."))
                  .arg(m_strFichero));
        return false;
    }
    if (!BFG_FIC::booExisteFichero(m_strFichero)) {
        aviso(platform::textIn(QStringLiteral("No se encuentra el archivo '%1'"),
                               QStringLiteral("Ez da '%1' fitxategia aurkitu"))
                  .arg(m_strFichero));
        return false;
    }
    return BFG_FIC::booCopiarFichero(m_strFichero, p_strDestino);
}

bool clsFicFC_XML::booEliminarSegundasPaginasTFI(const QString& fichero, int32_t numeroPagina)
{
    QStringList entrada;
    if (!platform::readTextLines(fichero, entrada)) {
        aviso(common::runTimeErrorText(common::rterr::FileNotFound));
        return false;
    }
    clsGenDatRein reinversion(m_familia);
    reinversion.strModelo = m_objGeneradorFtoComun->strModelo();
    const QString dosCifras = QStringLiteral("NUM='%1'").arg(numeroPagina, 2, 10, QLatin1Char('0'));
    const QString cifras = QStringLiteral("NUM='%1'").arg(numeroPagina);
    bool vista = false, saltando = false, enPartida = false;
    QStringList partida, salida;
    for (const QString& linea : entrada) {
        const QString t = codigo(linea);
        if (t.startsWith(QStringLiteral("<PAGINA")) && (t.contains(dosCifras) || t.contains(cifras))) {
            if (!vista) vista = true;
            else saltando = true;
        }
        if (!saltando) {
            QStringList nuevas;
            if (t.startsWith(QStringLiteral("<PARTIDA>"))) {
                partida.clear();
                enPartida = true;
            } else if (t.startsWith(QStringLiteral("</PARTIDA"))) {
                if (enPartida) {
                    enPartida = false;
                    reinversion.ControlDatosReinvesion(partida, nuevas);
                }
                partida.clear();
            } else if (enPartida) {
                partida << linea.trimmed();
            }
            salida << linea;
            salida << nuevas;
        }
        if (t == QLatin1String("</PAGINA>")) {
            saltando = false;
            reinversion.ClearRegistroPagina();
        }
    }
    return platform::writeTextLines(fichero, salida);
}

QString clsFicFC_XML::strModelo() { return m_objGeneradorFtoComun->strModelo(); }

void clsFicFC_XML::ConversionZelvora_Comun(int32_t partida, int32_t secuencia, int32_t& partidaComun,
                                           int32_t& secuenciaComun, QString& tipoComun, QString& valorError)
{
    m_objGeneradorFtoComun->ConversionZelvora_Comun(partida, secuencia, partidaComun, secuenciaComun, tipoComun,
                                                    valorError);
}

bool clsFicFC_XML::booListaRegistrada(const QString& clave) { return m_objInfoListasXML->booListaRegistrada(clave); }

bool clsFicFC_XML::booAgregarDatosLista(const QString& lista, const ColeccionPtr& datos, int32_t numero)
{
    return m_objInfoListasXML->booAgregarDatosLista(lista, datos, numero);
}

FabricaFicFC_XML fabricaFicFC_XML(FamiliaMotor familia)
{
    return [familia] { return std::make_unique<clsFicFC_XML>(familia); };
}

} // namespace printengine
