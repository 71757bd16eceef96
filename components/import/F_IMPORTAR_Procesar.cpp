// The file check of the import wizard: every line of the import file is one
// record, converted, identified, corrected and verified by the chosen
// format, offered to the entity of its record type, validated by the
// host's importer and kept for the import step; what ends with messages is
// counted in the "Otros" row and written to the import log.

#include "import/F_IMPORTAR.h"

#include "import/clsGesImportacion.h"

#include "common/BFG_FIC.h"
#include "common/BFG_FOR.h"
#include "common/BFG_STR.h"
#include "common/FuncionesBasicas.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"
#include "platform/Regional.h"
#include "platform/TextCodec.h"
#include "submission/F_AVANCE.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <climits>

namespace importacion {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;

namespace {

const QString kNoSeTratan = QStringLiteral("No se tratan más registros debido un error graves en el fichero.");

// Reads a file one line at a time, whatever its line ends (CR LF, LF or CR),
// never holding it whole.
class LectorLineas {
public:
    bool abrir(const QString& p_strRuta)
    {
        m_fichero.setFileName(p_strRuta);
        return m_fichero.open(QIODevice::ReadOnly);
    }
    // The next line without its end; false at the end of the file.
    bool leer(QByteArray& p_linea)
    {
        p_linea.clear();
        for (;;) {
            if (m_pos >= m_buffer.size()) {
                m_buffer = m_fichero.read(64 * 1024);
                m_pos = 0;
                if (m_buffer.isEmpty()) return !p_linea.isEmpty();
            }
            if (m_saltarLF) {
                m_saltarLF = false;
                if (m_buffer.at(m_pos) == '\n') {
                    ++m_pos;
                    continue;
                }
            }
            const qsizetype inicio = m_pos;
            while (m_pos < m_buffer.size() && m_buffer.at(m_pos) != '\r' && m_buffer.at(m_pos) != '\n') ++m_pos;
            p_linea.append(m_buffer.constData() + inicio, m_pos - inicio);
            if (m_pos < m_buffer.size()) {
                m_saltarLF = m_buffer.at(m_pos) == '\r';
                ++m_pos;
                return true;
            }
        }
    }
    void cerrar() { m_fichero.close(); }

private:
    QFile m_fichero;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    // A CR ended the last line: a LF right after it belongs to it.
    bool m_saltarLF = false;
};

// The position (from 0) of the first character of a line that the user
// database must not receive; -1 when there is none. A line read in the OEM
// page (p_booOEM) holds real characters: any the Windows page lacks. A line
// read in the Windows page holds one character a byte: a NUL or a byte that
// page leaves undefined.
qsizetype lngPosicionIndefinida(const QString& p_strLinea, bool p_booOEM)
{
    for (qsizetype i = 0; i < p_strLinea.size(); ++i) {
        const char16_t c = p_strLinea.at(i).unicode();
        if (c == 0) return i;
        if (p_booOEM ? c >= 0x80 && !platform::representable(p_strLinea.mid(i, 1))
                     : c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)
            return i;
    }
    return -1;
}

} // namespace

QString F_IMPORTAR::strMiles(qint64 p_lngValor)
{
    return BFG_FOR::strIncorporarSeparadoresDeMiles(QString::number(p_lngValor), platform::thousandsSeparator());
}

void F_IMPORTAR::ProcesarFichero()
{
    StepTrap trap(QStringLiteral("Procesar Fichero"));
    iAplicacionImportacion* app = m_gestor.objAppImportacion;
    bool booErroresFichero = false;
    int32_t registrados = 0;
    m_booExistenDatos = false;
    m_booHayDatos = false;
    m_booRechazoTotal = false;
    m_booImportado = false;
    m_colDatosImportar = common::KeyedCollection<DatoImpPtr>();
    OlvidarValoresLeidos();
    m_colEntidadesPadre.clear();
    for (const auto& e : m_gestor.colEntidades)
        if (!e.value->booRaiz()) m_colEntidadesPadre.insert(e.value->strPadre);
    m_colProcesados.clear();
    m_colCamposGrid.clear();
    m_lngOtrosNoImportados = 0;

    // A. Preparation.
    FormatoPtr formato;
    trap.step([&] {
        const FormatoPtr* f = m_gestor.colFormatosImportacion.findAt(m_cboFormato->currentIndex() + 1);
        if (!f) throw RunTimeError(common::rterr::SubscriptOutOfRange);
        formato = *f;
    });
    trap.step([&] { m_gestor.objArbolErrores().Inicializar(); });
    trap.step([&] {
        if (app) app->CargarFormato(formato ? formato->strFichero : QString());
    });
    const QString ruta = m_strFichero;
    qint64 tamano = 0;
    if (!trap.failed()) {
        trap.step([&] {
            BFG_FIC::booBorrarFichero(m_gestor.strFicheroLog);
            const QFileInfo fi(ruta);
            if (!fi.isFile()) throw RunTimeError(common::rterr::FileNotFound);
            tamano = fi.size();
            ReiniciarContadores();
        });
    }
    QMap<QString, QString> claves;
    for (const auto& e : m_gestor.colEntidades) claves.insert(e.value->strNombre, QString());
    if (trap.failed()) return;
    const formats::clsProcesadorFicheros& motor = *formato->objGesFicheros;
    const bool ascii = m_cboJuego->currentText().trimmed().toUpper() == QLatin1String("ASCII");

    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QPushButton* b : m_cmd) b->setEnabled(false);
    m_lblProgreso->setVisible(true);
    if (app) app->booRechazarTodo(false);

    std::unique_ptr<submission::F_AVANCE> avance;
    LectorLineas lector;
    const bool abierto = trap.step([&] {
        if (!lector.abrir(ruta)) throw RunTimeError(common::rterr::PathFileAccessError);
    });
    if (abierto && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        avance = std::make_unique<submission::F_AVANCE>(this);
        avance->strTitulo(windowTitle());
        avance->lngMinimo = 1;
        avance->lngMaximo = int32_t(std::min<qint64>(tamano, INT32_MAX));
        avance->booHabilitarCancelar = true;
        avance->strCancelar(strMensaje(QStringLiteral("M_CANCELAR")));
        m_frmAvance = avance.get();
        avance->Mostrar();
    }

    // B. The record loop.
    qint64 leidos = 0;
    qint64 pendiente = 0;  // bytes read since the progress was last shown
    Refresco refresco;
    int32_t contador = 0;
    int32_t numeroLinea = 0;
    QByteArray bytes;
    while (abierto && !trap.failed()) {
        if (avance && avance->booCancelarPulsado) break;
        if (!lector.leer(bytes)) break;
        ++numeroLinea;
        // "ASCII" files are in the OEM page: read as such, every letter is
        // itself. A character the user database cannot hold (one the Windows
        // page lacks, a NUL, a byte that page leaves undefined) refuses the
        // record, named as the print modules name it, and is never stored
        // as "?".
        QString linea = platform::decode(bytes, ascii ? platform::CodePage::Oem850 : platform::CodePage::Ansi1252);
        const qsizetype indefinido = lngPosicionIndefinida(linea, ascii);
        if (indefinido >= 0) linea = platform::decode(bytes, platform::CodePage::Ansi1252);
        leidos = std::min(leidos + linea.size() + 2, tamano);
        pendiente += linea.size() + 2;
        // The progress is shown a few times a second, not for every line.
        if (refresco.booToca()) {
            if (avance)
                avance->Incrementar(int32_t(std::min<qint64>(pendiente, INT32_MAX)),
                                    strMiles(leidos) + QStringLiteral(" / ") + strMiles(tamano) +
                                        QStringLiteral(" Bytes."));
            pendiente = 0;
            const double fraccion =
                tamano > 0 ? common::roundHalfEven(double(leidos) / double(tamano) * 10000.0) / 10000.0 : 1.0;
            const qint64 centesimas = qint64(common::roundHalfEven(fraccion * 10000.0));
            m_lblProgreso->setText(strMiles(centesimas / 100) + platform::decimalSeparator() +
                                   QStringLiteral("%1").arg(centesimas % 100, 2, 10, QLatin1Char('0')) +
                                   QLatin1Char('%'));
            QCoreApplication::processEvents();
        }
        FuncionesBasicas::booConvertir_Cadena_HOST(linea, true, true, true, true);

        QStringList mensajes;
        Coleccion modificaciones;
        QString tipo, especial;
        bool verificado = false, tomado = false;

        // C. Record check.
        trap.step([&] {
            if (indefinido >= 0) {
                // Worded as the print modules' readers word it.
                mensajes << QStringLiteral("Carácter no válido (byte 0x%1) en ")
                                    .arg(QStringLiteral("%1").arg(uint(uchar(bytes.at(indefinido))), 2, 16,
                                                                  QLatin1Char('0')).toUpper()) +
                                motor.strCampoEnPosicion(linea, indefinido);
                return;
            }
            if (app && app->booRechazarTodo()) {
                mensajes << kNoSeTratan;
                return;
            }
            if (app) {
                bool personalizado = false;
                if (!app->booIdentificarRegistrosEspeciales(linea, tipo, personalizado, formato->strFichero)) tipo.clear();
            }
            especial = tipo;
            if (tipo.isEmpty()) tipo = motor.strFormato(linea);
            if (tipo.isEmpty()) return;
            Coleccion hallazgos;
            verificado = motor.booCorregirYVerificar(linea, tipo, modificaciones, hallazgos);
            for (const auto& h : hallazgos) mensajes << h.value.toString();
        });

        // D. Entity step.
        if (verificado) {
            const QString tipoEntidad = tipo.trimmed().toUpper();
            for (int i = 0; i < m_gestor.colEntidades.count() && i < kMaximoEntidades; ++i) {
                const clsEntidad& entidad = **m_gestor.colEntidades.findAt(i + 1);
                if (entidad.strTipoRegistro != tipoEntidad) continue;
                tomado = true;
                trap.step([&] {
                    Incrementar(lblProcesados(i));
                    ++m_colProcesados[entidad.strNombre];
                    if (!app) return;
                    const QString clave = QStringLiteral("K_") + QString::number(++contador);
                    const clsEntidad* padre = entidad.booRaiz() ? &entidad : m_gestor.objEntidad(entidad.strPadre);
                    const QString clavePadre = entidad.booRaiz() || !padre ? QString() : claves.value(padre->strNombre);
                    claves.insert(entidad.strNombre, clave);
                    const ColeccionPtr valores = common::newColeccion();
                    QString t = tipo;
                    const bool extraido = motor.booFTO_MAC(linea, *valores, t);
                    // The values as taken out (sharing their texts), to
                    // tell whether the importer changed them.
                    LineaLeida leida{linea, tipo, formato, extraido ? *valores : Coleccion()};
                    Coleccion datos;
                    if (!padre || !booObtenerDatosValidacion(datos, entidad, valores, claves)) {
                        Incrementar(lblRechazados(i));
                        mensajes << strMensaje(QStringLiteral("M_ERROR_ASOCIAR"));
                        return;
                    }
                    bool rechazar = false, existe = false;
                    const bool correcto = app->booVALIDAR(datos, entidad.strNombre, m_gestor, clave, clavePadre,
                                                          rechazar, existe, modificaciones);
                    // What the importer keeps of the values holds them now;
                    // this step's bundle no longer does.
                    datos.clear();
                    if (rechazar) {
                        Incrementar(lblRechazados(i));
                        mensajes << entidad.strMensajeRechazo;
                        return;
                    }
                    if (existe) m_booExistenDatos = true;
                    AlmacenarDato(valores, entidad, clave, clavePadre, numeroLinea, extraido ? &leida : nullptr);
                    AgregarFilaGrid(linea, tipo, GrdEntidad(i));
                    if (correcto) {
                        Incrementar(lblCorrectos(i));
                    } else {
                        Incrementar(lblErroneos(i));
                        booErroresFichero = true;
                    }
                    m_booHayDatos = true;
                    if (!modificaciones.isEmpty()) booErroresFichero = true;
                });
                break;
            }
        }

        // E. Closing message of a record that no entity took.
        if (!tomado) {
            ++m_lngOtrosNoImportados;
            if (indefinido >= 0) {
                // Its message says why.
            } else if (!especial.trimmed().isEmpty())
                mensajes << strMensaje(QStringLiteral("M_FORMATO_NO_TRATABLE_ESPECIAL"));
            else if (!tipo.trimmed().isEmpty())
                mensajes << strMensaje(QStringLiteral("M_FORMATO_NO_TRATABLE"));
            else
                mensajes << strMensaje(QStringLiteral("M_FORMATO_NO_TRATABLE_BIS"));
        }

        // F. Logging.
        if (!mensajes.isEmpty()) {
            ++registrados;
            Incrementar(lblRechazados(kFilaOtros));
            EscribirRegistroRechazado(registrados, linea, mensajes);
        }
    }

    // G. End of the check.
    lector.cerrar();
    // The importer judged the file fatally wrong: what it accepted before
    // stays out of the import too.
    m_booRechazoTotal = app && app->booRechazarTodo();
    m_frmAvance = nullptr;
    if (avance) avance->Descargar(false);
    avance.reset();
    for (QPushButton* b : m_cmd) b->setEnabled(true);
    m_cmd[0]->setEnabled(false);
    m_cmd[3]->setEnabled(registrados > 0);
    m_cmd[4]->setEnabled(booErroresFichero);
    m_cmd[1]->setEnabled(m_booHayDatos);
    m_lblProgreso->setVisible(false);
    QApplication::restoreOverrideCursor();
}

void F_IMPORTAR::EscribirRegistroRechazado(int32_t p_lngNumero, const QString& p_strLinea, QStringList& p_colMensajes)
{
    try {
        const QLabel* otros = lblRechazados(kFilaOtros);
        if (otros && otros->text().toLongLong() > kMaximoRegistrosLog) {
            p_colMensajes.clear();
            return;
        }
        QStringList lineas;
        lineas << BFG_STR::strJustificar(QString::number(p_lngNumero), BFG_STR::kTipoTexto,
                                         BFG_STR::kAlineacionDerecha, 7) +
                      QStringLiteral("  ") + p_strLinea;
        lineas << QStringLiteral(" ");
        while (!p_colMensajes.isEmpty()) lineas << QString(10, QLatin1Char(' ')) + QStringLiteral("* ") + p_colMensajes.takeFirst();
        lineas << QStringLiteral(" ");
        platform::writeTextLines(m_gestor.strFicheroLog, lineas, platform::CodePage::Ansi1252, true);
    } catch (...) {
    }
}

} // namespace importacion
