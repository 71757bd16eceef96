// The kept records of the file check and the import step: each record goes
// to the host's importer with its ancestors' values and a look at the next
// record, group by group (a record of a top entity and the records that
// hang from it), stopping between groups when one was not stored.

#include "import/F_IMPORTAR.h"

#include "import/clsGesImportacion.h"

#include "common/RunTimeError.h"
#include "submission/F_AVANCE.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

#include <optional>

namespace importacion {

using common::Coleccion;
using common::ColeccionPtr;
using common::RunTimeError;
using common::StepTrap;

namespace {

// Same keys and values, in the same order, of the same types.
bool booMismosValores(const Coleccion& p_a, const Coleccion& p_b)
{
    if (p_a.count() != p_b.count()) return false;
    for (int i = 1; i <= p_a.count(); ++i) {
        const QVariant& a = *p_a.findAt(i);
        const QVariant& b = *p_b.findAt(i);
        if (p_a.keyAt(i) != p_b.keyAt(i) || a.metaType() != b.metaType() || a != b) return false;
    }
    return true;
}

// The values as p_valores with the entries named in p_cambios taken out and
// p_cambios' entries added at their end, in its order.
void AplicarCambios(Coleccion& p_valores, const Coleccion& p_cambios)
{
    for (int i = 1; i <= p_cambios.count(); ++i) p_valores.remove(p_cambios.keyAt(i));
    for (int i = 1; i <= p_cambios.count(); ++i) p_valores.add(*p_cambios.findAt(i), p_cambios.keyAt(i));
}

// The last few values of p_valores, when they are all that tells it from
// p_extraidos (each set again, so moved to the end: the importer's error
// mark); nullopt when the difference is another.
constexpr int kMaximoCambios = 4;
std::optional<Coleccion> cambiosAlFinal(const Coleccion& p_extraidos, const Coleccion& p_valores)
{
    for (int n = 1; n <= kMaximoCambios && n <= p_valores.count(); ++n) {
        Coleccion cambios;
        for (int i = p_valores.count() - n + 1; i <= p_valores.count(); ++i)
            cambios.add(*p_valores.findAt(i), p_valores.keyAt(i));
        Coleccion rehecha = p_extraidos;
        AplicarCambios(rehecha, cambios);
        if (booMismosValores(rehecha, p_valores)) return cambios;
    }
    return std::nullopt;
}

} // namespace

ColeccionPtr clsDatoImp::colValores() const
{
    if (colMac || !objFormato) return colMac;
    auto valores = common::newColeccion();
    QString tipo = strTipo;
    const QString linea = bytLinea.isNull() ? strLinea
                                            : QString::fromLatin1(bytLinea) + QString(lngBlancos, QLatin1Char(' '));
    objFormato->objGesFicheros->booFTO_MAC(linea, *valores, tipo);
    if (colCambios) AplicarCambios(*valores, *colCambios);
    return valores;
}

void F_IMPORTAR::AlmacenarDato(const ColeccionPtr& p_colValores, const clsEntidad& p_entidad, const QString& p_strClave,
                               const QString& p_strClavePadre, int32_t p_lngLinea, const LineaLeida* p_objLinea)
{
    StepTrap trap(QStringLiteral("Almacenar Dato"));
    // Whether the caller's reference is the only one, before the record's.
    const bool booSoloDelLlamador = p_colValores && p_colValores.use_count() == 1;
    trap.step([&] {
        auto dato = std::make_shared<clsDatoImp>();
        dato->colMac = p_colValores;
        dato->strClave = p_strClave;
        dato->strClavePadre = p_strClavePadre;
        dato->strEntidad = p_entidad.strNombre;
        dato->lngLinea = p_lngLinea;
        // Kept as its line when the values are the caller's alone (the
        // importer holds none of them), no other record reads them as its
        // parent's, and the importer left them as the line gives them, or
        // only set a few of them again (kept beside the line).
        if (p_objLinea && p_objLinea->objFormato && booSoloDelLlamador
            && !m_colEntidadesPadre.contains(p_entidad.strNombre)) {
            const bool iguales = booMismosValores(p_objLinea->colExtraidos, *p_colValores);
            std::optional<Coleccion> cambios;
            if (!iguales) cambios = cambiosAlFinal(p_objLinea->colExtraidos, *p_colValores);
            if (iguales || cambios) {
                if (cambios) dato->colCambios = std::make_shared<Coleccion>(std::move(*cambios));
                const QString& linea = p_objLinea->strLinea;
                qsizetype fin = linea.size();
                while (fin > 0 && linea.at(fin - 1) == QLatin1Char(' ')) --fin;
                const QByteArray latin = linea.left(fin).toLatin1();
                if (QString::fromLatin1(latin) == linea.left(fin)) {
                    dato->bytLinea = latin.isNull() ? QByteArray("") : latin;
                    dato->lngBlancos = int32_t(linea.size() - fin);
                } else {
                    dato->strLinea = linea;
                }
                dato->strTipo = p_objLinea->strTipo;
                dato->objFormato = p_objLinea->objFormato;
                dato->colMac.reset();
            }
        }
        if (!m_colDatosImportar.add(dato, p_strClave)) throw RunTimeError(common::rterr::DuplicateKey);
    });
}

ColeccionPtr F_IMPORTAR::colValoresDato(const clsDatoImp& p_dato)
{
    if (p_dato.colMac) return p_dato.colMac;
    // The record just taken out again serves the next call for it too (the
    // import hands each record over twice, as the next one and as itself),
    // so both see one collection, as when it was kept whole.
    if (m_pDatoLeido != &p_dato) {
        m_colValoresLeidos = p_dato.colValores();
        m_pDatoLeido = &p_dato;
    }
    return m_colValoresLeidos;
}

bool F_IMPORTAR::booObtenerDato(DatoImpPtr& p_dato, const QString& p_strClave) const
{
    const DatoImpPtr* d = m_colDatosImportar.find(p_strClave);
    if (!d) return false;
    p_dato = *d;
    return true;
}

bool F_IMPORTAR::booObtenerDatosValidacion(Coleccion& p_colDestino, const clsEntidad& p_entidad,
                                           const ColeccionPtr& p_colValores, const QMap<QString, QString>& p_colClaves)
{
    StepTrap trap{QString()};
    bool ok = false;
    trap.step([&] {
        p_colDestino.add(QVariant::fromValue(p_colValores), p_entidad.strNombre);
        if (p_entidad.booRaiz()) {
            ok = true;
            return;
        }
        QString clave = p_colClaves.value(p_entidad.strPadre);
        while (!clave.isEmpty()) {
            DatoImpPtr dato;
            if (!booObtenerDato(dato, clave)) return;
            // An entity met twice means a chain that never reaches its top.
            if (!p_colDestino.add(QVariant::fromValue(colValoresDato(*dato)), dato->strEntidad)) return;
            const clsEntidad* entidad = m_gestor.objEntidad(dato->strEntidad);
            if (!entidad) return;
            if (entidad->booRaiz()) break;
            clave = p_colClaves.value(entidad->strPadre);
            if (clave.isEmpty()) return;
        }
        ok = !clave.isEmpty();
    });
    return ok && !trap.failed();
}

void F_IMPORTAR::ObtenerDatosImportacion(Coleccion& p_colDestino, const clsDatoImp& p_dato)
{
    StepTrap trap(QString::fromUtf8("Obtener Datos Importación"));
    trap.step([&] {
        p_colDestino.add(QVariant::fromValue(colValoresDato(p_dato)), p_dato.strEntidad);
        QString clave = p_dato.strClavePadre;
        DatoImpPtr dato;
        // Ends at a key no kept record has, or at an entity met twice.
        while (!clave.isEmpty() && booObtenerDato(dato, clave) &&
               p_colDestino.add(QVariant::fromValue(colValoresDato(*dato)), dato->strEntidad))
            clave = dato->strClavePadre;
    });
}

void F_IMPORTAR::AgregarLineaLista(const QString& p_strLinea)
{
    if (m_lstErrores->count() >= kMaximoLineasLista) return;
    m_lstErrores->addItem(p_strLinea);
    m_lstErrores->setCurrentRow(m_lstErrores->count() - 1);
}

void F_IMPORTAR::AgregarResumen(const QStringList& p_colLineas)
{
    while (m_lstErrores->count() > kMaximoLineasLista - p_colLineas.size() && m_lstErrores->count() > 0)
        delete m_lstErrores->takeItem(m_lstErrores->count() - 1);
    for (const QString& l : p_colLineas) AgregarLineaLista(l);
}

QStringList F_IMPORTAR::colResumenEntidades(int p_lngAlmacenados)
{
    QMap<QString, qint64> almacenados;
    for (int i = 1; i <= p_lngAlmacenados && i <= m_colDatosImportar.count(); ++i)
        ++almacenados[(*m_colDatosImportar.findAt(i))->strEntidad];
    QStringList lineas;
    const QString texto = strMensaje(QStringLiteral("M_RESUMEN_ENTIDAD"));
    // "1 registro importado", "2 registros importados": the count's own
    // message, singular for one.
    const auto cuenta = [this](qint64 n, const char* uno, const char* varios) {
        return strMensaje(QString::fromLatin1(n == 1 ? uno : varios)).arg(strMiles(n));
    };
    for (const auto& e : m_gestor.colEntidades) {
        const clsEntidad& entidad = *e.value;
        const qint64 leidos = m_colProcesados.value(entidad.strNombre);
        const qint64 dentro = almacenados.value(entidad.strNombre);
        lineas << texto.arg(entidad.strDescricion, cuenta(dentro, "M_IMPORTADO", "M_IMPORTADOS"),
                            cuenta(std::max<qint64>(leidos - dentro, 0), "M_NO_IMPORTADO", "M_NO_IMPORTADOS"));
    }
    if (m_lngOtrosNoImportados > 0)
        lineas << strMensaje(QStringLiteral("M_RESUMEN_OTROS"))
                      .arg(cuenta(m_lngOtrosNoImportados, "M_NO_IMPORTADO", "M_NO_IMPORTADOS"));
    return lineas;
}

void F_IMPORTAR::RealizarImportacion()
{
    StepTrap trap(QString::fromUtf8("Realizar Importación"));
    iAplicacionImportacion* app = m_gestor.objAppImportacion;
    m_lstErrores->clear();
    bool saltar = false;
    try {
        if (app) app->AntesDeImportar(this);
    } catch (...) {
    }
    m_lbl[9]->setText(strMensaje(QStringLiteral("M_IMPORTANDO")));
    const auto terminar = [&] {
        m_cmd[0]->setEnabled(false);
        m_cmd[1]->setEnabled(false);
        m_booImportado = true;
    };
    if (m_booRechazoTotal || !app) {
        // The importer refused the rest of the file: a file judged fatally
        // wrong is not imported in part.
        const QString texto = strMensaje(QStringLiteral("M_IMPORTACION_ANULADA"));
        m_lbl[9]->setText(texto);
        AgregarLineaLista(texto);
        AgregarResumen(colResumenEntidades(0));
        terminar();
        return;
    }

    const int n = m_colDatosImportar.count();
    std::unique_ptr<submission::F_AVANCE> avance;
    const bool cancelable = booVisibleCancelar();
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        avance = std::make_unique<submission::F_AVANCE>(this);
        avance->booVisibleCancelar = cancelable;
        // The import stops between two groups when the user asks.
        avance->booHabilitarCancelar = cancelable;
        avance->lngMaximo = n;
        avance->lngMinimo = 1;
        avance->lngIncremento = 1;
        avance->booAutoReverse = true;
        avance->strCancelar(strMensaje(QStringLiteral("M_CANCELAR")));
        avance->strTitulo(strMensaje(QStringLiteral("M_IMPORTANDO")));
        m_frmAvance = avance.get();
        avance->Mostrar();
    }

    int32_t almacenados = 0;
    Refresco refresco;
    int mostrado = 0;  // the record the progress window shows
    bool grupoFallido = false;
    int detenidoEn = 0;  // position of the first datum of the first group not stored
    int inicioGrupo = 1;
    const auto esRaiz = [&](int i) { return (*m_colDatosImportar.findAt(i))->strClavePadre.isEmpty(); };
    for (int i = 1; i <= n; ++i) {
        if (i > 1 && esRaiz(i)) {
            // The group before is complete: stored, or the import stops here.
            if (grupoFallido) {
                detenidoEn = inicioGrupo;
                break;
            }
            ++almacenados;
            inicioGrupo = i;
            if (avance && avance->booCancelarPulsado) {
                detenidoEn = i;
                break;
            }
        }
        // The progress is shown a few times a second, not for every record.
        if (i == 1 || i == n || refresco.booToca()) {
            if (avance) avance->Incrementar(i - mostrado, QStringLiteral("%1/%2").arg(i).arg(n));
            mostrado = i;
            QCoreApplication::processEvents();
        }
        const clsDatoImp& dato = **m_colDatosImportar.findAt(i);
        Coleccion datos, siguiente;
        QStringList hallazgos;
        QString entidadSiguiente;
        ObtenerDatosImportacion(datos, dato);
        if (i < n) {
            const clsDatoImp& proximo = **m_colDatosImportar.findAt(i + 1);
            ObtenerDatosImportacion(siguiente, proximo);
            entidadSiguiente = proximo.strEntidad;
        }
        bool reemplazar = m_booExistenDatos && m_opt[1]->isChecked();
        if (saltar) {
            saltar = false;
        } else if (!trap.step([&] {
                       if (!app->booImportar(datos, dato.strEntidad, siguiente, entidadSiguiente, saltar, reemplazar,
                                             true, hallazgos))
                           grupoFallido = true;
                   })) {
            grupoFallido = true;
        }
        if (!trap.failed())
            for (const QString& h : hallazgos) AgregarLineaLista(h);
        // Handed over for the last time (it was the next one before): its
        // values go, unless other records read them as their parent's, so
        // a large file's records do not all stay while the database fills.
        if (!m_colEntidadesPadre.contains(dato.strEntidad)) {
            clsDatoImp& hecho = **m_colDatosImportar.findAt(i);
            hecho.colMac.reset();
            hecho.bytLinea = QByteArray();
            hecho.strLinea = QString();
        }
    }
    if (n > 0 && detenidoEn == 0) {
        if (grupoFallido)
            detenidoEn = inicioGrupo;
        else
            ++almacenados;
    }
    OlvidarValoresLeidos();
    if (avance) avance->Descargar(true);
    m_frmAvance = nullptr;
    avance.reset();

    QStringList lineas;
    if (detenidoEn == 0) {
        m_lbl[9]->setText(strMensaje(QStringLiteral("M_FINAL_IMPORTACION")));
    } else {
        // Say what is in and name what is not, so nothing is taken for
        // imported that was not.
        m_lbl[9]->setText(strMensaje(QStringLiteral("M_IMPORTACION_DETENIDA")));
        lineas << strMensaje(QStringLiteral("M_GRUPOS_IMPORTADOS")).arg(almacenados);
        for (int i = detenidoEn; i <= n; ++i) {
            const clsDatoImp& dato = **m_colDatosImportar.findAt(i);
            if (!dato.strClavePadre.isEmpty() && i != detenidoEn) continue;
            const clsEntidad* entidad = m_gestor.objEntidad(dato.strEntidad);
            lineas << strMensaje(QStringLiteral("M_GRUPO_NO_IMPORTADO"))
                          .arg(entidad ? entidad->strDescricion : dato.strEntidad)
                          .arg(dato.lngLinea);
        }
    }
    // An import that stored everything says so too, entity by entity.
    lineas << colResumenEntidades(detenidoEn == 0 ? n : detenidoEn - 1);
    AgregarResumen(lineas);
    terminar();
}

} // namespace importacion
