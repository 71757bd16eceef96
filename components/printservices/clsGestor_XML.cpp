#include "printservices/clsGestor_XML.h"

#include "common/BFG_BAS.h"
#include "common/BFG_FIC.h"
#include "common/BFG_STR.h"
#include "common/FCC.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "common/clsFicTemporal.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"
#include "platform/UiService.h"

#include <QFile>

namespace printservices {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
namespace rterr = common::rterr;

namespace {

const QString kSecComun = QStringLiteral("SEC_COMUN");

void cajaInformacion(const QString& texto, const QString& titulo)
{
    platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
}

void cajaSinTitulo(const QString& texto, platform::MsgIcon icono = platform::MsgIcon::Information)
{
    common::msgBoxUntitled(texto, platform::MsgButtons::Ok, icono);
}

bool copiaPlanaPedida()
{
    const QString ruta = platform::joinPath(platform::programFolder(), QStringLiteral("Instal.ini"));
    const QString existente = platform::findExisting(ruta);
    return platform::profile::readString(existente.isEmpty() ? ruta : existente, QStringLiteral("Opciones"),
                                         QStringLiteral("COPIA_ZKQNET"), QStringLiteral("N"))
               .trimmed()
               .toUpper()
           == QLatin1String("S");
}

// The row number in an element's name: each "0" of the pattern is a digit
// shown even when zero.
QString numeroConPatron(int64_t numero, const QString& patron)
{
    const int ceros = int(patron.count(QLatin1Char('0')));
    if (patron.isEmpty() || ceros == 0) return QString::number(numero);
    return QStringLiteral("%1").arg(numero, ceros, 10, QLatin1Char('0'));
}

struct Seccion {
    QString nombre;
    QString tabla;
    QList<clsCampo_XML> campos;
};

QList<Seccion> dividirEnSecciones(const QList<clsCampo_XML>& grupo)
{
    QList<Seccion> secciones;
    for (const clsCampo_XML& campo : grupo) {
        const QString nombre = campo.booCampoTabla() ? kSecComun + QLatin1Char('_') + campo.strTabla : kSecComun;
        auto it = std::find_if(secciones.begin(), secciones.end(),
                               [&](const Seccion& s) { return s.nombre.compare(nombre, Qt::CaseInsensitive) == 0; });
        if (it == secciones.end()) {
            secciones.append(Seccion{nombre, campo.strTabla, {}});
            it = secciones.end() - 1;
        }
        it->campos.append(campo);
    }
    return secciones;
}

QString columna(const Coleccion& fila, const char* nombre)
{
    const QVariant* v = fila.find(QString::fromLatin1(nombre));
    if (!v) throw RunTimeError(rterr::InvalidArgument);
    return v->toString();
}

// The version text: each number's leading value, rounded, modulo 100, in
// two digits ("1", "0", "12" give "010012").
QString textoVersion(const QString& mayor, const QString& menor, const QString& revision)
{
    QString texto;
    for (const QString& parte : {mayor, menor, revision}) {
        const int64_t n = int64_t(common::roundHalfEven(common::Val(parte)));
        texto += QStringLiteral("%1").arg(((n % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
    }
    return texto;
}

} // namespace

clsGestor_XML::clsGestor_XML()
{
    m_strZKQNET = BFG_FIC::strComponerRuta(platform::stateFolder(), QStringLiteral("ZKQNET.TXT"));
    m_booCopiaPlana = copiaPlanaPedida();
    m_strFicheroDeclaraciones = clsFicTemporal().strCrear();
}

clsGestor_XML::~clsGestor_XML()
{
    m_ficheros.clear();
    BorrarFicherosImpresos();
    if (!m_strFicheroDeclaraciones.isEmpty()) QFile::remove(m_strFicheroDeclaraciones);
}

QString clsGestor_XML::strEscaparXML(const QString& texto) { return BFG_STR::strEscaparXML(texto, true); }

// --- Format ------------------------------------------------------------------------

bool clsGestor_XML::booCargarFormato(platform::sql::Database& p_Dtb, const QString& p_strTabla)
{
    m_colFormato.clear();
    ColeccionPtr filas;
    common::StepTrap trap{QString()};
    trap.step([&] {
        const QString sql = QStringLiteral("SELECT * FROM ") + platform::sql::Database::quoteIdentifier(p_strTabla)
                            + QStringLiteral(" ORDER BY [ORDEN]");
        filas = BFG_BAS::colConsultaDAO(p_Dtb, sql, 0, QString(), false, false, false);
    });
    if (!filas) {
        cajaSinTitulo(platform::textIn(QStringLiteral("Error al cargar el formato XML."),
                                       QStringLiteral("Errorea XML formatua kargatzean.")));
        return false;
    }
    QString actual;
    QList<clsCampo_XML> lista;
    auto guardar = [&] {
        trap.step([&] {
            if (!m_colFormato.add(lista, actual)) throw RunTimeError(rterr::DuplicateKey);
        });
    };
    for (const auto& e : *filas) {
        const ColeccionPtr fila = e.value.value<ColeccionPtr>();
        if (!fila) continue;
        QString nombre;
        trap.step([&] { nombre = columna(*fila, "TIPO_REG").trimmed().toUpper(); });

        clsCampo_XML campo;
        common::StepTrap paso(platform::textIn(QStringLiteral("Agregar Elemento Formato"),
                                               QStringLiteral("Formatuaren elementua gehitu")));
        auto texto = [&](const char* col) { return columna(*fila, col).trimmed(); };
        paso.step([&] { campo.strNombre = texto("NOMBRE").toUpper(); });
        paso.step([&] { campo.lngLongitud = FCC::lngConvPAN_MEM(columna(*fila, "LONGITUD")); });
        paso.step([&] { campo.lngContador = FCC::lngConvPAN_MEM(columna(*fila, "CONTADOR")); });
        paso.step([&] { campo.strVDefecto = texto("VALOR"); });
        paso.step([&] { campo.strObjeto = texto("OBJETO").toUpper(); });
        paso.step([&] { campo.strPropiedad = texto("PROPIEDAD").toUpper(); });
        paso.step([&] { campo.booImprimible = FCC::booConvPAN_MEM(columna(*fila, "IMPRIMIBLE")); });
        paso.step([&] { campo.booTratable = FCC::booConvPAN_MEM(columna(*fila, "TRATABLE")); });
        paso.step([&] { campo.strFTO_XML = texto("TIPO_DATO").toUpper(); });
        paso.step([&] { campo.strTabla = texto("TABLA").toUpper(); });
        paso.step([&] { campo.strFormatoNombre = texto("FTO").toUpper(); });
        paso.step([&] { campo.booGenerable = texto("GENERABLE").toUpper() != QLatin1String("N"); });
        paso.step([&] { campo.booBiling = texto("BILING").toUpper() == QLatin1String("S"); });

        if (nombre != actual) {
            if (!actual.isEmpty()) guardar();
            lista = {campo};
            actual = nombre;
        } else {
            lista.append(campo);
        }
    }
    if (!actual.isEmpty()) guardar();
    return !trap.failed();
}

QStringList clsGestor_XML::gruposCargados() const
{
    QStringList nombres;
    for (const auto& e : m_colFormato) nombres << e.key;
    return nombres;
}

QList<clsCampo_XML> clsGestor_XML::elementos(const QString& p_strGrupo) const
{
    const QList<clsCampo_XML>* g = m_colFormato.find(p_strGrupo);
    return g ? *g : QList<clsCampo_XML>();
}

QString clsGestor_XML::FormarLineaXML(const QString& p_strNombre, const QString& p_strValor)
{
    if (p_strValor.trimmed().isEmpty()) return QLatin1Char('<') + p_strNombre + QStringLiteral(" />");
    return QLatin1Char('<') + p_strNombre + QLatin1Char('>') + strEscaparXML(p_strValor) + QStringLiteral("</")
           + p_strNombre + QLatin1Char('>');
}

QString clsGestor_XML::FormarLineaXML(const QString& p_strNombre, const QString& p_strValor, bool p_booImprimible,
                                      bool p_booTratable)
{
    const QString inicio = QStringLiteral("<CMP ID='") + strEscaparXML(p_strNombre) + QStringLiteral("' IMP='")
                           + (p_booImprimible ? QLatin1Char('S') : QLatin1Char('N')) + QStringLiteral("' PRC='")
                           + (p_booTratable ? QLatin1Char('S') : QLatin1Char('N')) + QLatin1Char('\'');
    if (p_strValor.trimmed().isEmpty()) return inicio + QStringLiteral(" />");
    return inicio + QLatin1Char('>') + strEscaparXML(p_strValor) + QStringLiteral("</CMP>");
}

bool clsGestor_XML::GenerarSeccion(const QString& p_strNombre, const Coleccion* p_colComun,
                                   const Coleccion* p_colTablas, QStringList& p_colLineas, bool p_booSimple,
                                   const std::optional<QString>& p_strExtra, int32_t p_lngPrimeraFila)
{
    bool correcto = true;
    common::StepTrap trap(platform::textIn(QStringLiteral("Generar sección"), QStringLiteral("Atala sortu")));
    const QList<clsCampo_XML>* grupo = nullptr;
    trap.step([&] {
        grupo = m_colFormato.find(p_strNombre);
        if (!grupo) throw RunTimeError(rterr::InvalidArgument);
    });
    if (!grupo) return true;

    for (const Seccion& seccion : dividirEnSecciones(*grupo)) {
        QList<const Coleccion*> filas;
        if (seccion.tabla.isEmpty()) {
            filas << p_colComun;
        } else {
            const QVariant* lista = p_colTablas ? p_colTablas->find(seccion.tabla) : nullptr;
            const ColeccionPtr filasTabla = lista ? lista->value<ColeccionPtr>() : ColeccionPtr();
            if (!filasTabla) {
                cajaSinTitulo(platform::textIn(QStringLiteral("No se pudo recuperar la lista de datos de la tabla '%1'."),
                                               QStringLiteral("Ezin izan da '%1' taulako datu-zerrenda berreskuratu."))
                                  .arg(seccion.tabla));
                continue;
            }
            for (const auto& f : *filasTabla) filas << f.value.value<ColeccionPtr>().get();
        }
        int32_t r = 0;
        for (const Coleccion* fila : std::as_const(filas)) {
            ++r;
            for (const clsCampo_XML& campo : seccion.campos) {
                if (!campo.booGenerable) continue;
                QString nombre = campo.strNombre;
                if (seccion.tabla.size() > 0)
                    nombre += numeroConPatron(int64_t(r) + p_lngPrimeraFila - 1, campo.strFormatoNombre);
                QString valor;
                if (campo.strVDefecto.trimmed() == QLatin1String("V")) {
                    valor.clear();
                } else if (!campo.strVDefecto.trimmed().isEmpty()) {
                    valor = campo.strVDefecto;
                } else if (campo.strNombre == QLatin1String("FCREAC")) {
                    valor = platform::today().toString(QStringLiteral("yyyyMMdd"));
                } else if (campo.strNombre == QLatin1String("HCREAC")) {
                    valor = platform::currentTime().toString(QStringLiteral("HHmmss"));
                } else if (campo.strNombre == QLatin1String("HASH") || campo.strNombre == QLatin1String("VERSION")) {
                    valor = p_strExtra.value_or(QString());
                } else {
                    const QVariant* v =
                        fila ? fila->find(QStringLiteral("K_") + QString::number(campo.lngContador)) : nullptr;
                    if (v)
                        valor = v->toString();
                    else if (!m_booDesarrollo)
                        cajaInformacion(
                            platform::textIn(QStringLiteral("Elemento no tratado:"),
                                             QStringLiteral("Landu gabeko elementua:"))
                                + campo.strNombre,
                            platform::textIn(QStringLiteral("Generar Sección"), QStringLiteral("Atala sortu")));
                }
                // Refused rather than written as "?", naming the return.
                const QString rechazo = platform::unrepresentableMessage(
                    platform::textIn(QStringLiteral("el elemento '%1'"), QStringLiteral("'%1' elementua")).arg(nombre),
                    valor);
                if (!rechazo.isEmpty()) {
                    cajaInformacion(m_fnLineaActual ? m_fnLineaActual(rechazo, QString()) : rechazo,
                                    platform::textIn(QStringLiteral("Generar sección"), QStringLiteral("Atala sortu")));
                    correcto = false;
                    continue;
                }
                p_colLineas << (p_booSimple ? FormarLineaXML(nombre, valor)
                                            : FormarLineaXML(nombre, valor, campo.booImprimible, campo.booTratable));
            }
        }
    }
    return correcto;
}

// --- Files ------------------------------------------------------------------------------

namespace {
// What a file's lines add is written a block at a time.
constexpr qsizetype kBloqueEscritura = 64 * 1024;
} // namespace

int clsGestor_XML::AbrirFichero(const QString& ruta)
{
    // A file is added to in several turns (an entry at a time, the sections
    // around the others'): a link or anything but a file at its name is
    // refused, never written through nor started anew.
    auto fichero = std::make_unique<FicheroAbierto>(ruta);
    QString motivo;
    if (!fichero->fichero.open(&motivo, platform::AppendingFile::LinkAtName::Refuse))
        throw RunTimeError(rterr::PathFileAccessError,
                           platform::textIn(QStringLiteral("No se puede abrir el fichero '%1': %2."),
                                            QStringLiteral("Ezin da '%1' fitxategia ireki: %2."))
                               .arg(ruta, motivo));
    const int numero = ++m_ultimoNumero;
    m_ficheros[numero] = std::move(fichero);
    return numero;
}

void clsGestor_XML::EscribirLinea(int numero, const QString& texto, bool saltoLinea)
{
    auto it = m_ficheros.find(numero);
    if (it == m_ficheros.end()) throw RunTimeError(rterr::BadFileNameOrNumber);
    if (!platform::representable(texto))
        throw RunTimeError(rterr::InvalidPropertyValue,
                           platform::textIn(QStringLiteral("El texto tiene caracteres que no caben en el fichero: "),
                                            QStringLiteral("Testuak fitxategian sartzen ez diren karaktereak ditu: "))
                               + texto.trimmed());
    FicheroAbierto& f = *it->second;
    f.pendiente += platform::encode(texto);
    if (saltoLinea) f.pendiente += "\r\n";
    if (f.pendiente.size() < kBloqueEscritura) return;
    QString motivo;
    const bool escrito = f.fichero.append(f.pendiente, false, &motivo);
    f.pendiente.clear();
    if (!escrito) throw RunTimeError(rterr::DeviceIoError, motivo);
}

void clsGestor_XML::CerrarFichero(int numero)
{
    auto it = m_ficheros.find(numero);
    if (it == m_ficheros.end()) return;
    QString motivo;
    const bool escrito = it->second->pendiente.isEmpty() || it->second->fichero.append(it->second->pendiente, false, &motivo);
    m_ficheros.erase(it);
    if (!escrito) throw RunTimeError(rterr::DeviceIoError, motivo);
}

void clsGestor_XML::EscribirSeccion(const QString& nombre, int numero, const Coleccion* comun, const Coleccion* tablas,
                                    bool simple, const std::optional<QString>& extra, int32_t primeraFila)
{
    QStringList lineas;
    if (!GenerarSeccion(nombre, comun, tablas, lineas, simple, extra, primeraFila))
        throw RunTimeError(rterr::InvalidPropertyValue,
                           platform::textIn(QStringLiteral("La sección '%1' no se pudo escribir entera."),
                                            QStringLiteral("'%1' atala ezin izan da osorik idatzi."))
                               .arg(nombre));
    const QString seccion = nombre.startsWith(QLatin1String("RP")) ? QStringLiteral("RP") : nombre;
    EscribirLinea(numero, QLatin1Char('<') + seccion + QLatin1Char('>'), true);
    for (const QString& linea : std::as_const(lineas)) EscribirLinea(numero, linea, true);
    EscribirLinea(numero, QStringLiteral("</") + seccion + QLatin1Char('>'), true);
}

// --- Entries ---------------------------------------------------------------------------------

void clsGestor_XML::AddDeclaracion(const ColeccionPtr& p_Datos, const ColeccionPtr& p_colDatosTablas,
                                   const ColeccionPtr& p_colPDF, bool p_booPresentador,
                                   const QString& p_strFicheroCoordenadas, int32_t p_lngComienzo,
                                   const LineaRechazo& p_fnLinea)
{
    common::StepTrap trap(platform::textIn(QStringLiteral("Añadir declaración"), QStringLiteral("Aitorpena gehitu")));
    m_fnLineaActual = p_fnLinea;
    const bool escrito = trap.step([&] {
        if (m_strFicheroDeclaraciones.isEmpty()) throw RunTimeError(rterr::PathFileAccessError);
        const int n = AbrirFichero(m_strFicheroDeclaraciones);
        try {
            EscribirLinea(n, QStringLiteral("<DECLAR NAME='%1'>").arg(m_colDatosDeclaraciones.size() + 1), true);
            EscribirSeccion(QStringLiteral("RI"), n, p_Datos.get(), nullptr, true, std::nullopt, 1);
            EscribirSeccion(m_strNomRegistroP, n, p_Datos.get(), p_colDatosTablas.get(), false, std::nullopt,
                            p_lngComienzo);
            EscribirLinea(n, QStringLiteral("</DECLAR>"), true);
        } catch (...) {
            m_ficheros.erase(n);
            throw;
        }
        CerrarFichero(n);
    });
    m_fnLineaActual = nullptr;
    if (!escrito) m_booDeclaracionIncompleta = true;
    m_colDatosDeclaraciones.append(p_colPDF ? p_colPDF : common::newColeccion());
    m_colLineasDeclaraciones.append(p_fnLinea);

    common::StepTrap guardar{QString()};
    guardar.step([&] {
        if (!m_colMAC_RP) {
            m_colMAC_RP = common::newColeccion();
            m_colMAC_RP->add(QVariant::fromValue(common::newColeccion()), QStringLiteral("COL_PRESENTADOR"));
            m_colMAC_RP->add(QVariant::fromValue(common::newColeccion()), QStringLiteral("COL_DECLARANTES"));
        }
        const QString lista = p_booPresentador ? QStringLiteral("COL_PRESENTADOR") : QStringLiteral("COL_DECLARANTES");
        m_colMAC_RP->item(lista).value<ColeccionPtr>()->add(QVariant::fromValue(p_Datos));
    });
    m_colFicherosImpresos.append(p_strFicheroCoordenadas);
}

ColeccionPtr clsGestor_XML::colObtenerMAC_RP(bool p_booPresentador, int32_t p_lngDeclarante)
{
    ColeccionPtr resultado;
    common::StepTrap trap{QString()};
    trap.step([&] {
        if (!m_colMAC_RP) {
            cajaSinTitulo(platform::textIn(QStringLiteral("No se ha agregado ningún MAC_RP al objeto"),
                                           QStringLiteral("Ez zaio objektuari MAC_RP-rik gehitu")),
                          platform::MsgIcon::None);
            return;
        }
        const ColeccionPtr lista =
            m_colMAC_RP->item(p_booPresentador ? QStringLiteral("COL_PRESENTADOR") : QStringLiteral("COL_DECLARANTES"))
                .value<ColeccionPtr>();
        const int32_t posicion = p_booPresentador ? 1 : p_lngDeclarante;
        if (posicion < 1 || posicion > lista->count()) {
            cajaSinTitulo(platform::textIn(QStringLiteral("No se encuentra el MAC_RC número %1. (Número de MAC_RP "
                                                          "cargados= %2 )."),
                                           QStringLiteral("Ez da %1 zenbakiko MAC_RC aurkitu. (Kargatutako MAC_RP "
                                                          "kopurua= %2 )."))
                              .arg(posicion)
                              .arg(lista->count()));
            return;
        }
        resultado = lista->item(posicion).value<ColeccionPtr>();
    });
    return resultado;
}

void clsGestor_XML::BorrarFicherosImpresos()
{
    for (const QString& ruta : std::as_const(m_colFicherosImpresos))
        if (!ruta.trimmed().isEmpty()) QFile::remove(ruta.trimmed());
    m_colFicherosImpresos.clear();
}

bool clsGestor_XML::booGenerarFichero(const QString& p_strFichero, const ColeccionPtr& p_colDatos,
                                      bool p_booGenerarUnRegPorPag, int32_t p_lngNumDeclaraciones,
                                      const QString& p_strMajor, const QString& p_strMinor,
                                      const QString& p_strRevision, bool p_booComprimir,
                                      const QString& p_strCodigoInicioPagina)
{
    if (m_colDatosDeclaraciones.size() > m_lngMaxDeclaraciones) {
        m_strCodigoError = QStringLiteral("E1");
        QFile::remove(m_strFicheroDeclaraciones);
        return false;
    }
    // An entry that could not be written in full was said when it was
    // added; such a file is never sealed.
    if (m_booDeclaracionIncompleta) return false;

    bool correcto = true;
    common::StepTrap trap(platform::textIn(QStringLiteral("Generar fichero"), QStringLiteral("Fitxategia sortu")));
    const QString contenido = clsFicTemporal().strCrear();
    bool escrito = trap.step([&] {
        if (contenido.isEmpty()) throw RunTimeError(rterr::PathFileAccessError);
        const int n = AbrirFichero(contenido);
        EscribirSeccion(QStringLiteral("R0"), n, p_colDatos.get(), nullptr, true,
                        textoVersion(p_strMajor, p_strMinor, p_strRevision), 1);
        EscribirLinea(n, QStringLiteral("<RD NUMERO='%1'>").arg(m_colDatosDeclaraciones.size()), true);
        CerrarFichero(n);
    });
    escrito = escrito && BFG_FIC::booAgregarFichero(contenido, m_strFicheroDeclaraciones);
    if (escrito) {
        escrito = trap.step([&] {
            const int n = AbrirFichero(contenido);
            EscribirLinea(n, QStringLiteral("</RD>"), true);
            EscribirLinea(n, QStringLiteral("<DATOS>"), true);
            int i = 0;
            for (const ColeccionPtr& registros : std::as_const(m_colDatosDeclaraciones)) {
                EscribirLinea(n, QStringLiteral("<REG NAME='%1'>").arg(++i), true);
                int j = 0;
                const LineaRechazo& linea = m_colLineasDeclaraciones.value(i - 1);
                for (const auto& r : *registros) {
                    const QString registro = r.value.toString();
                    const QString rechazo = platform::unrepresentableMessage(
                        platform::textIn(QStringLiteral("el registro %1 de la declaración %2"),
                                         QStringLiteral("%2. aitorpenaren %1. erregistroa"))
                            .arg(j + 1)
                            .arg(i),
                        registro);
                    if (!rechazo.isEmpty())
                        throw RunTimeError(rterr::InvalidPropertyValue, linea ? linea(rechazo, registro) : rechazo);
                    EscribirLinea(n,
                                  QStringLiteral("<SUBREG ORDEN='%1'>").arg(++j) + strEscaparXML(registro)
                                      + QStringLiteral("</SUBREG>"),
                                  true);
                }
                EscribirLinea(n, QStringLiteral("</REG>"), true);
            }
            EscribirLinea(n, QStringLiteral("</DATOS>"), !p_strFichero.isEmpty());

            if (m_colFicherosImpresos.size() != p_lngNumDeclaraciones) {
                m_strCodigoError = QStringLiteral("E3");
                correcto = false;
            }
            if (!m_colFicherosImpresos.isEmpty() && correcto) {
                EscribirLinea(n, QStringLiteral("<IMPRESOS>"), true);
                for (int k = 0; k < m_colFicherosImpresos.size(); ++k) {
                    const QString ruta = m_colFicherosImpresos[k].trimmed();
                    if (ruta.isEmpty()) continue;
                    if (!booAgregarInfoImpresos(n, ruta, k + 1, p_booGenerarUnRegPorPag, p_strCodigoInicioPagina))
                        correcto = false;
                }
                EscribirLinea(n, QStringLiteral("</IMPRESOS>"), false);
                BorrarFicherosImpresos();
            }
            CerrarFichero(n);
        });
    }
    m_ficheros.clear();
    if (!escrito) {
        correcto = false;
    } else if (!booCrearFicNet(contenido, p_strFichero, p_booComprimir)) {
        correcto = false;
    }
    if (!contenido.isEmpty()) QFile::remove(contenido);
    return correcto;
}

} // namespace printservices
