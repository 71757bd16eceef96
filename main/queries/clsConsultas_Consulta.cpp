// A query run: the statement from the condition boxes, the result list,
// the totals and the status line; and the operations on the result list.

#include "queries/clsConsultas.h"

#include "queries/F_MENSAJES.h"
#include "queries/ListaResultados.h"

#include "common/AnchoColumnas.h"
#include "common/BFG_FOR.h"
#include "common/FCC.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "platform/Regional.h"
#include "screens/ctlTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include <map>

namespace queries {

namespace fc = common::formcontrols;

namespace {

const QStringList kOperadores = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                                 QStringLiteral(">"),  QStringLiteral("<="), QStringLiteral(">="),
                                 QStringLiteral("LIKE")};

// The user's wildcards ("*" any run, "?" one character) in a LIKE pattern;
// SQLite's own wildcards and the escape character typed by the user are
// literal.
QString strPatronLike(const QString& texto)
{
    QString patron;
    for (QChar c : texto) {
        if (c == u'*') patron += u'%';
        else if (c == u'?') patron += u'_';
        else if (c == u'%' || c == u'_' || c == u'\\') patron += u'\\' + QString(c);
        else patron += c;
    }
    return u'%' + patron + u'%';
}

// The number a text begins with ("." or "," before decimals).
bool booNumeroInicial(const QString& texto, QVariant& valor)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?[0-9]+)(?:[.,]([0-9]+))?"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) {
        valor = qint64(0);
        return true;
    }
    if (m.captured(2).isEmpty()) {
        bool ok = false;
        const qint64 n = m.captured(1).toLongLong(&ok);
        if (!ok) return false;
        valor = n;
    } else {
        valor = (m.captured(1) + u'.' + m.captured(2)).toDouble();
    }
    return true;
}

// The cell of a value by the column's type, its sort key and its amount.
struct Celda {
    QString texto;
    QVariant clave;
    common::Currency importe;
};

common::Currency curDeValor(const QVariant& v, int decimales)
{
    if (!v.isValid() || v.isNull()) return {};
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: return common::Currency::fromUnits(v.toLongLong());
    case QMetaType::Double: return common::Currency::fromDouble(v.toDouble()).rounded(decimales);
    default: return BFG_FOR::curBAS_VAL(v.toString().trimmed(), QStringLiteral("E")).rounded(decimales);
    }
}

Celda celda(const QVariant& v, const QString& tipo)
{
    Celda c;
    const bool nulo = !v.isValid() || v.isNull();
    if (tipo == QLatin1String("TXT")) {
        c.texto = nulo ? QString() : v.toString().trimmed();
        c.clave = c.texto;
    } else if (tipo == QLatin1String("FEC")) {
        const QString t = nulo ? QString() : v.toString().trimmed();
        static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})"));
        const auto m = iso.match(t);
        if (m.hasMatch()) {
            c.texto = m.captured(3) + u'/' + m.captured(2) + u'/' + m.captured(1);
            c.clave = m.captured(1) + m.captured(2) + m.captured(3);
        } else {
            c.texto = t;
            c.clave = t;
        }
    } else if (tipo == QLatin1String("NUM")) {
        if (nulo) {
            c.texto = QStringLiteral("0");
            c.clave = 0.0;
        } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
            c.texto = QString::number(v.toLongLong());
            c.clave = double(v.toLongLong());
            c.importe = common::Currency::fromUnits(v.toLongLong());
        } else {
            QVariant n;
            booNumeroInicial(v.toString(), n);
            const double d = v.typeId() == QMetaType::Double ? v.toDouble() : n.toDouble();
            c.texto = QString::number(d, 'g', 15).replace(u'.', platform::decimalSeparator());
            c.clave = d;
            c.importe = common::Currency::fromDouble(d).rounded(2);
        }
    } else if (tipo == QLatin1String("IMP") || tipo == QLatin1String("CUR4")) {
        const int dec = tipo == QLatin1String("IMP") ? 2 : 4;
        c.importe = curDeValor(v, dec);
        c.texto = FCC::strConvCurMEM_PAN(c.importe, true, int16_t(dec), true);
        c.clave = qint64(c.importe.raw());
    } else {
        c.texto = nulo ? QString() : v.toString().trimmed();
    }
    return c;
}

} // namespace

bool booValorCondicion(const CampoSeleccion& p_campo, const QString& p_strTexto, QVariant& p_valor, QString& p_strError)
{
    const QString tipo = p_campo.TIPO_DATO_BD.trimmed().toUpper();
    const bool like = p_campo.OPERADOR.trimmed().toUpper() == QLatin1String("LIKE");
    try {
        if (tipo == QLatin1String("TXT")) {
            p_valor = like ? strPatronLike(p_strTexto) : p_strTexto;
        } else if (tipo == QLatin1String("FEC")) {
            const QString fecha = FCC::strFechaMEM_BAS(FCC::strFormatoFecha(p_strTexto));
            if (fecha.isEmpty()) {
                p_strError = common::runTimeErrorText(common::rterr::TypeMismatch);
                return false;
            }
            p_valor = fecha;
        } else if (tipo == QLatin1String("IMP") || tipo == QLatin1String("CUR4")) {
            const int dec = tipo == QLatin1String("IMP") ? 2 : 4;
            p_valor = FCC::curConvPAN_MEM(p_strTexto, dec).toDouble();
        } else if (tipo == QLatin1String("NUM")) {
            if (!booNumeroInicial(p_strTexto, p_valor)) {
                p_strError = common::runTimeErrorText(common::rterr::Overflow);
                return false;
            }
        } else {
            p_strError = common::runTimeErrorText(common::rterr::TypeMismatch);
            return false;
        }
    } catch (...) {
        p_strError = common::errorTextOf(std::current_exception());
        return false;
    }
    return true;
}

const CampoSeleccion* clsConsultas::campoSeleccion(int p_intIndice) const
{
    for (const auto& c : colCamposSeleccion)
        if (c.INDICE == p_intIndice) return &c;
    return nullptr;
}

bool clsConsultas::booExisteCampoSeleccion(int p_intIndice) const { return campoSeleccion(p_intIndice) != nullptr; }

bool clsConsultas::booGenerarConsulta(const std::vector<std::pair<int, QString>>& p_cajas, Sentencia& p_sentencia)
{
    using platform::sql::Database;
    common::StepTrap trap(QStringLiteral("Generar Consulta"));
    p_sentencia = {};
    QStringList columnas;
    for (const auto& c : colCamposSalida) columnas << Database::quoteIdentifier(c.NOMBRE_BD);
    p_sentencia.strSQL = QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                         + Database::quoteIdentifier(strConsultaDatos);
    QStringList condiciones;
    for (const auto& caja : p_cajas) {
        // Named, not bound: the step below captures it.
        const QString& texto = caja.second;
        if (texto.trimmed().isEmpty()) continue;
        const CampoSeleccion* campo = campoSeleccion(caja.first);
        if (!campo) continue;
        trap.step([&] {
            const QString op = campo->OPERADOR.trimmed().toUpper();
            if (!kOperadores.contains(op)) throw common::RunTimeError(common::rterr::InvalidArgument,
                                                                      QStringLiteral("Operador no válido: ") + campo->OPERADOR);
            QVariant valor;
            QString error;
            if (!booValorCondicion(*campo, texto, valor, error))
                throw common::RunTimeError(common::rterr::TypeMismatch, error + QStringLiteral(" (") + texto.trimmed() + u')');
            QString cond = Database::quoteIdentifier(campo->NOMBRE_BD) + u' ' + op + QStringLiteral(" ?");
            if (op == QLatin1String("LIKE")) cond += QStringLiteral(" ESCAPE '\\'");
            condiciones << cond;
            p_sentencia.parametros << valor;
        });
    }
    if (!condiciones.isEmpty())
        p_sentencia.strSQL += QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    QStringList orden;
    for (const auto& e : *m_colOrden) {
        bool columna = false;
        for (const auto& c : colCamposSalida)
            if (c.NOMBRE_BD == e.CAMPO) columna = true;
        const QString dir = e.TIPO_ORDEN.trimmed().toUpper();
        if (!columna || (dir != QLatin1String("ASC") && dir != QLatin1String("DESC") && !dir.isEmpty())) continue;
        orden << Database::quoteIdentifier(e.CAMPO) + (dir.isEmpty() ? QString() : u' ' + dir);
    }
    if (!orden.isEmpty()) p_sentencia.strSQL += QStringLiteral(" ORDER BY ") + orden.join(QStringLiteral(", "));
    return !trap.failed();
}

void clsConsultas::PonerColorLista(QTreeWidget* p_lista, bool p_booBlanco)
{
    if (!p_lista) return;
    QPalette p = p_lista->palette();
    p.setColor(QPalette::Base, p_booBlanco ? QColor(255, 255, 255) : QColor(255, 255, 192));
    p_lista->setPalette(p);
}

QString clsConsultas::strLineaEstado() const
{
    QString linea = strMensaje(QStringLiteral("PAN"), m_lngCodMen == -1 ? 33 : m_lngCodMen)
                    + QString::number(m_lngNumRegistros) + QStringLiteral("  ");
    auto agregar = [&](const Total& t, bool importe) {
        const QString valor = importe ? FCC::strConvCurMEM_PAN(t.VALOR, true, 2, true)
                                      : QString::number(t.VALOR.toDouble(), 'g', 15).replace(u'.', platform::decimalSeparator());
        if (strIdioma == QLatin1String("C"))
            linea += QStringLiteral("  Total ") + t.DESCRIPCION + QStringLiteral(": ") + valor + QStringLiteral("  ");
        else if (strIdioma == QLatin1String("E"))
            linea += QStringLiteral("  ") + t.DESCRIPCION + QStringLiteral(" guztira: ") + valor + QStringLiteral("  ");
    };
    for (const Total& t : m_colTotales) agregar(t, true);
    for (const Total& t : m_colTotalesAdicionales) agregar(t, t.TIPO == QLatin1String("IMP"));
    return linea;
}

bool clsConsultas::booCargarListView(QWidget* p_Form, QTreeWidget* p_objListView, int32_t p_lngCodMen, bool p_booOrdenar)
{
    common::StepTrap trap(QStringLiteral("Cargar ListView"));
    m_lngCodMen = p_lngCodMen;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    trap.step([&] {
        m_booAnchuraExcedida = false;
        p_objListView->clear();
    });
    m_colTotalesAdicionales.clear();
    if (objControlConsultas) trap.step([&] { objControlConsultas->IniciarConsulta(); });
    m_colTotales.clear();
    m_colTotalesColumna.clear();
    for (size_t i = 0; i < colCamposSalida.size(); ++i)
        if (colCamposSalida[i].booTotalizar()) {
            m_colTotales.push_back({colCamposSalida[i].strAbreviada(strIdioma), {}, QString(), false});
            m_colTotalesColumna.push_back(int(i));
        }
    // The boxes in the screen's order.
    std::vector<std::pair<int, QString>> cajas;
    trap.step([&] {
        for (QObject* o : fc::controls(p_Form))
            if (fc::name(o).compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
                cajas.emplace_back(fc::index(o), o->property("Text").isValid() ? o->property("Text").toString()
                                                                               : fc::get(o, "Text").toString());
    });
    Sentencia s;
    // A statement that could not be built whole is not run: its rows
    // would not be the ones asked for.
    const bool generada = !trap.failed() && booGenerarConsulta(cajas, s);
    auto sinFallo = [&] { return generada && !trap.failed(); };
    std::vector<std::vector<QVariant>> registros;
    if (sinFallo()) {
        trap.step([&] {
            if (!DtbEscritura) throw common::RunTimeError(91);
            auto st = DtbEscritura->prepare(s.strSQL);
            if (!st.isValid()) throw common::RunTimeError(0, DtbEscritura->lastError().message);
            for (int i = 0; i < s.parametros.size(); ++i) st.bind(i + 1, s.parametros.at(i));
            while (st.next()) {
                std::vector<QVariant> r;
                for (int c = 0; c < st.columnCount(); ++c) r.push_back(st.value(c));
                registros.push_back(std::move(r));
            }
            if (st.error()) throw common::RunTimeError(0, st.error().message);
        });
    }
    std::unique_ptr<F_MENSAJES> popup;
    QLabel* estado = nullptr;
    trap.step([&] { estado = qobject_cast<QLabel*>(fc::find(p_Form, QStringLiteral("lblEstado"), 0)); });
    if (sinFallo()) {
        m_lngNumRegistros = int32_t(registros.size());
        if (m_lngNumRegistros == 0) {
            const QString texto = strMensaje(QStringLiteral("PAN"), 32);
            if (estado) estado->setText(texto);
            platform::msgBox(texto, platform::MsgButtons::Ok, platform::MsgIcon::Information, p_Form->windowTitle());
        } else {
            popup = std::make_unique<F_MENSAJES>(p_Form);
            popup->strMensaje(strMensaje(QStringLiteral("PAN"), 34));
            popup->lngMaximo(m_lngNumRegistros);
            popup->show();
            popup->repaint();
        }
    }
    if (sinFallo()) {
        QList<QTreeWidgetItem*> elementos;
        for (const auto& r : registros) {
            if (popup) popup->Incrementar();
            common::Coleccion fila;
            std::vector<Celda> celdas;
            const bool ok = trap.step([&] {
                for (size_t k = 0; k < r.size() && k < colCamposSalida.size(); ++k) {
                    const CampoSalida& col = colCamposSalida[k];
                    Celda c = celda(r[k], col.strTipo());
                    for (size_t t = 0; t < m_colTotalesColumna.size(); ++t)
                        if (m_colTotalesColumna[t] == int(k)) {
                            const QString tipo = col.strTipo();
                            if (tipo == QLatin1String("NUM") || tipo == QLatin1String("IMP") || tipo == QLatin1String("CUR4"))
                                m_colTotales[t].VALOR += c.importe;
                        }
                    if (col.booVisible()) {
                        fila.add(c.texto, col.NOMBRE_BD);
                        celdas.push_back(c);
                    }
                }
                if (objControlConsultas) objControlConsultas->ElementoListado(fila);
            });
            if (!ok) break;
            auto* item = new ElementoConsulta();
            for (int i = 1; i <= fila.count(); ++i) {
                item->setText(i - 1, fila.item(i).toString());
                // The controller may have rewritten the row: its key then follows its text.
                const bool propia = size_t(i - 1) < celdas.size() && celdas[size_t(i - 1)].texto == fila.item(i).toString();
                item->setData(i - 1, kClaveOrden, propia ? celdas[size_t(i - 1)].clave : fila.item(i));
                if (size_t(i - 1) < m_alineaciones.size())
                    item->setTextAlignment(i - 1, m_alineaciones[size_t(i - 1)] | Qt::AlignVCenter);
            }
            elementos << item;
        }
        p_objListView->addTopLevelItems(elementos);
        AplicarOrdenLista(p_objListView);
        common::EnsancharColumnas(p_objListView);
    }
    if (sinFallo()) {
        const bool hay = p_objListView->topLevelItemCount() > 0;
        trap.step([&] {
            if (auto* w = qobject_cast<QWidget*>(fc::find(p_Form, QStringLiteral("cmd"), 1))) w->setEnabled(hay);
            if (p_booOrdenar)
                if (auto* w = qobject_cast<QWidget*>(fc::find(p_Form, QStringLiteral("cmd"), 4))) w->setEnabled(hay);
        });
    }
    if (sinFallo() && m_lngNumRegistros > 0) {
        if (objControlConsultas) {
            trap.step([&] { objControlConsultas->ObtenerTotalesAdicionales(m_colTotalesAdicionales); });
            for (Total& t : m_colTotalesAdicionales)
                if (!t.booTieneTipo) {
                    t.TIPO = QStringLiteral("IMP");
                    t.booTieneTipo = true;
                }
        }
        if (estado) estado->setText(strLineaEstado());
    }
    popup.reset();
    if (sinFallo()) PonerColorLista(p_objListView, true);
    QApplication::restoreOverrideCursor();
    return sinFallo();
}

void clsConsultas::OrdenarList(QWidget* p_Form, QTreeWidget* p_objList, int p_intColumna)
{
    common::StepTrap trap(QStringLiteral("Ordenar Lista"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (p_Form) p_Form->repaint();
    QApplication::processEvents();
    const CampoSalida* col = nullptr;
    for (const auto& c : colCamposSalida)
        if (c.COL_LIS == p_intColumna) {
            col = &c;
            break;
        }
    if (!col) {
        trap.fail(std::make_exception_ptr(common::RunTimeError(common::rterr::SubscriptOutOfRange)));
    } else {
        const QString tipo = col->strTipo();
        if (tipo == QLatin1String("NUM") || tipo == QLatin1String("IMP") || tipo == QLatin1String("FEC")
            || tipo == QLatin1String("TXT")) {
            trap.step([&] {
                // The direction belongs to the list: each click flips it; a
                // list never sorted counts as ascending.
                const bool desc = p_objList->property("zkqDescendente").isValid()
                                      ? !p_objList->property("zkqDescendente").toBool()
                                      : true;
                p_objList->setProperty("zkqDescendente", desc);
                p_objList->setProperty("zkqColumnaOrden", p_intColumna - 1);
                AplicarOrdenLista(p_objList);
            });
        }
    }
    QApplication::restoreOverrideCursor();
}

void clsConsultas::VaciarCampos(QWidget* p_Form, QTreeWidget* p_objListView)
{
    common::StepTrap trap(QStringLiteral("VaciarCampos"));
    std::map<QString, int> opciones;
    for (QObject* o : fc::controls(p_Form)) {
        trap.step([&] {
            const int indice = fc::index(o);
            if (auto* l = qobject_cast<QTreeWidget*>(o)) {
                l->clear();
                PonerColorLista(l, true);
            } else if (auto* t = qobject_cast<screens::ctlTextBox*>(o)) {
                const CampoSeleccion* c = fc::name(o).compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0
                                              ? campoSeleccion(indice)
                                              : nullptr;
                if (!(c && c->booEspecial())) t->setText(QString());
            } else if (auto* lb = qobject_cast<QLabel*>(o)) {
                if (fc::name(o).toUpper() == QLatin1String("LBLESTADO")) lb->clear();
            } else if (auto* le = qobject_cast<QLineEdit*>(o)) {
                le->clear();
            } else if (auto* r = qobject_cast<QRadioButton*>(o)) {
                const QString n = fc::name(o).toUpper();
                if (indice <= opciones[n]) {
                    r->setChecked(true);
                    opciones[n] = indice;
                }
            } else if (auto* ch = qobject_cast<QCheckBox*>(o)) {
                if (ch->isChecked()) ch->click();
                if (ch->isChecked()) ch->setChecked(false);
            }
        });
    }
    PonerColorLista(p_objListView, false);
}

} // namespace queries
