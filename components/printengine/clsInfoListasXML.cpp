#include "printengine/clsInfoListasXML.h"

#include "common/BFG_BAS.h"
#include "common/RunTimeError.h"
#include "platform/SqlEngine.h"
#include "platform/TextCodec.h"
#include "platform/TextLanguage.h"

namespace printengine {

const QString clsInfoListasXML::kMarcaLista = QStringLiteral(">>>LIST-BOOKMARK<<<");

namespace {

constexpr int32_t kPartidaAdministrador = 4174;

// The text of an element line, tags removed: "<CODIGO>12</CODIGO>" -> "12".
QString sinEtiquetas(const QString& linea, const QString& elemento)
{
    return codigo(linea).remove(u'<' + elemento + u'>').remove(QStringLiteral("</") + elemento + u'>').trimmed();
}

int32_t numeroDeLinea(const ColeccionPtr& bloque, const QString& elemento)
{
    try {
        if (!bloque || !bloque->contains(elemento)) return 0;
        return lngNumero(sinEtiquetas(bloque->item(elemento).toString(), elemento));
    } catch (...) {
        return 0;
    }
}

// The boxes of MI_TOTALES_LISTADOS for the model ("*": every model), read
// once per expansion. A database that cannot be read says so once; its
// boxes then count as no totals.
QSet<int32_t> totalesListados(const QString& bd, const QString& modelo)
{
    QSet<int32_t> totales;
    platform::sql::Database db;
    if (!db.open(bd, platform::sql::OpenMode::ReadOnly)) {
        common::msgBoxUntitled(db.lastError().message, platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return totales;
    }
    const ColeccionPtr filas = BFG_BAS::colConsultaDAO(
        db, QStringLiteral("SELECT NUM_PARTIDA FROM MI_TOTALES_LISTADOS WHERE MODELO = '*' OR MODELO = ?"), 0,
        QString(), false, false, false, {modelo});
    if (!filas) return totales;
    for (const auto& f : *filas) {
        try {
            totales.insert(lngNumero(colDe(f.value)->item(QStringLiteral("NUM_PARTIDA")).toString()));
        } catch (...) {
        }
    }
    return totales;
}

} // namespace

bool clsInfoListasXML::booListaRegistrada(const QString& p_strkey) const
{
    return m_colDatosListas.contains(codigo(p_strkey));
}

bool clsInfoListasXML::booAgregarDatosLista(const QString& p_strLista, const ColeccionPtr& p_colDatos,
                                            int32_t p_lngND_Comun)
{
    const QString lista = codigo(p_strLista);
    const QString clave = QStringLiteral("%1_%2").arg(lista).arg(p_lngND_Comun);
    if (!m_colDatosListas.contains(clave)) m_colNombresListas << clave;
    m_colDatosListas[clave].append(p_colDatos);
    return true;
}

int32_t clsInfoListasXML::lngSecuenciaPartida(const ColeccionPtr& bloque)
{
    return numeroDeLinea(bloque, QStringLiteral("SECUENCIA"));
}

int32_t clsInfoListasXML::lngCodigoPartida(const ColeccionPtr& bloque)
{
    return numeroDeLinea(bloque, QStringLiteral("CODIGO"));
}

void clsInfoListasXML::PonerSecuenciaPartida(const ColeccionPtr& bloque, int32_t numero, int32_t subnumero)
{
    const QString clave = QStringLiteral("SECUENCIA");
    if (!bloque) return;
    const int pos = bloque->position(clave);
    if (pos == 0) return;
    QString linea = QStringLiteral("      <SECUENCIA>%1").arg(numero);
    if (subnumero > 0) linea += QStringLiteral(".%1").arg(subnumero);
    linea += QStringLiteral("</SECUENCIA>");
    bloque->remove(pos);
    if (pos > bloque->count()) bloque->add(linea, clave);
    else bloque->addBefore(linea, clave, pos);
}

QString clsInfoListasXML::strValorElemento(const ColeccionPtr& bloque, const QString& elemento)
{
    const QString e = codigo(elemento);
    if (!bloque) return QString();
    for (const auto& l : *bloque) {
        const QString t = codigo(l.value.toString());
        if (t.startsWith(u'<' + e + u'>')) return sinEtiquetas(t, e);
    }
    return QString();
}

void clsInfoListasXML::RecalcularNumerosSecuencia(QList<ColeccionPtr>& bloques, const QSet<int32_t>& totales)
{
    int32_t contador = 0, ultimo = -1;
    for (const ColeccionPtr& b : bloques) {
        const int32_t secuencia = lngSecuenciaPartida(b);
        if (totales.contains(lngCodigoPartida(b))) {
            PonerSecuenciaPartida(b, secuencia, 0);
            continue;
        }
        if (secuencia != ultimo) {
            ++contador;
            ultimo = secuencia;
        }
        PonerSecuenciaPartida(b, contador, 0);
    }
}

void clsInfoListasXML::GenerarDatosListaTFI(QList<ColeccionPtr>& bloques)
{
    struct Entrada {
        QList<ColeccionPtr> datos, administradores;
        QString clave() const
        {
            QString c;
            for (const auto& b : datos) c += u'/' + codigo(strValorElemento(b, QStringLiteral("VALOR")));
            return c;
        }
    };
    // An entry is the run of data boxes that came with one sequence number,
    // followed by its administrators. A new sequence starts a new entry even
    // without administrators in between, so two entries never merge into
    // one. Administrators before the first entry belong to it.
    QList<Entrada> entradas;
    QList<ColeccionPtr> sinEntrada;
    int32_t secuenciaActual = 0;
    for (const ColeccionPtr& b : bloques) {
        if (lngNumero(strValorElemento(b, QStringLiteral("CODIGO"))) == kPartidaAdministrador) {
            if (entradas.isEmpty()) sinEntrada << b;
            else entradas.last().administradores << b;
            continue;
        }
        const int32_t secuencia = lngSecuenciaPartida(b);
        if (entradas.isEmpty() || !entradas.last().administradores.isEmpty() || secuencia != secuenciaActual) {
            entradas.append(Entrada{});
            secuenciaActual = secuencia;
        }
        entradas.last().datos << b;
    }
    if (!entradas.isEmpty()) entradas.first().administradores = sinEntrada + entradas.first().administradores;

    for (int i = 0; i < entradas.size(); ++i) {
        const QString clave = entradas[i].clave();
        for (int j = i + 1; j < entradas.size();) {
            if (entradas[j].clave() == clave) {
                entradas[i].administradores += entradas[j].administradores;
                entradas.removeAt(j);
            } else {
                ++j;
            }
        }
    }

    bloques.clear();
    for (int n = 1; n <= entradas.size(); ++n) {
        Entrada& e = entradas[n - 1];
        for (const auto& b : e.datos) PonerSecuenciaPartida(b, n, 0);
        for (int k = 1; k <= e.administradores.size(); ++k) PonerSecuenciaPartida(e.administradores[k - 1], n, k);
        bloques += e.datos;
        bloques += e.administradores;
    }
}

bool clsInfoListasXML::booGenerarDatosListas(const QString& p_strFicheroRIM_XML, const QString& p_strBD,
                                             const QString& p_strModelo)
{
    if (m_colNombresListas.isEmpty()) return true;
    common::StepTrap trap{QString()};
    QStringList entrada, salida;
    if (!platform::readTextLines(p_strFicheroRIM_XML, entrada)) {
        trap.step([&] { throw common::RunTimeError(common::rterr::FileNotFound, p_strFicheroRIM_XML); });
        return false;
    }
    bool totalesLeidos = false;
    QSet<int32_t> totales;
    QStringList expandidas;
    for (const QString& linea : entrada) {
        if (!linea.startsWith(kMarcaLista)) {
            salida << linea;
            continue;
        }
        const QString clave = codigo(linea.mid(kMarcaLista.size()));
        if (!m_colDatosListas.contains(clave) || expandidas.contains(clave)) {
            common::msgBoxUntitled(
                platform::textIn(QStringLiteral("Proceso de generación del formato de transmisión "
                                                "común.\r\n\r\nNo se encontró la información "
                                                "asociada a la lista '%1'."),
                                 QStringLiteral("Transmisio-formatu komuna sortzeko prozesua.\r\n\r\n"
                                                "Ez da '%1' zerrendari lotutako informazioa aurkitu."))
                    .arg(clave),
                platform::MsgButtons::Ok, platform::MsgIcon::Information);
            return false;
        }
        QList<ColeccionPtr> bloques = m_colDatosListas.value(clave);
        if (clave.startsWith(QStringLiteral("TFI"))) {
            GenerarDatosListaTFI(bloques);
        } else {
            if (!totalesLeidos) totales = totalesListados(p_strBD, p_strModelo);
            totalesLeidos = true;
            RecalcularNumerosSecuencia(bloques, totales);
        }
        expandidas << clave;
        for (const ColeccionPtr& b : bloques)
            for (const auto& l : *b) salida << l.value.toString();
    }
    // Written aside and swapped in, so the page file is either the old or
    // the new one. A key is done only once its boxes are in the file.
    if (!platform::writeTextLines(p_strFicheroRIM_XML, salida)) return false;
    for (const QString& clave : expandidas) {
        m_colDatosListas.remove(clave);
        m_colNombresListas.removeAll(clave);
    }
    return true;
}

} // namespace printengine
