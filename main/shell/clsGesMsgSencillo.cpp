#include "shell/clsGesMsgSencillo.h"

#include "common/BFG_BAS.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "platform/SqlEngine.h"
#include "platform/UiService.h"

#include <QCoreApplication>
#include <QWidget>

namespace shell {

namespace {

void cajaFallo(const QString& tarea)
{
    platform::msgBox(common::errorTextOf(std::current_exception()), platform::MsgButtons::Ok,
                     platform::MsgIcon::Information, tarea);
}

// The rows of a statement, each read by position; false when it fails.
bool booFilas(platform::sql::Database& dtb, const QString& sql, common::Coleccion& filas)
{
    return BFG_BAS::booBAS_CargarColeccion(dtb, filas, sql, 0, QStringLiteral("CODIGO"), false, false);
}

QString strCampo(const QVariant& fila, int pos)
{
    const common::ColeccionPtr f = fila.value<common::ColeccionPtr>();
    if (!f) throw common::RunTimeError(common::rterr::TypeMismatch);
    return f->item(pos).toString();
}

} // namespace

clsGesMsgSencillo::clsGesMsgSencillo() = default;

clsGesMsgSencillo::~clsGesMsgSencillo()
{
    m_colMensajesSimples.clear();
    m_colMensajesPantalla.clear();
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

bool clsGesMsgSencillo::booCargarMensajesSimplesBD(platform::sql::Database& p_Dtb, const QString& p_strSQL)
{
    try {
        common::Coleccion filas;
        if (!booFilas(p_Dtb, p_strSQL, filas)) return false;
        for (int i = 1; i <= filas.count(); ++i)
            if (!booAgregarMensajeSimple(strCampo(filas.item(i), 1), strCampo(filas.item(i), 2),
                                         strCampo(filas.item(i), 3)))
                return false;
        return true;
    } catch (...) {
        cajaFallo(QStringLiteral("booCargarMensajesSimplesBD"));
        return false;
    }
}

bool clsGesMsgSencillo::booCargarMensajesPantallaBD(platform::sql::Database& p_Dtb, const QString& p_strSQL)
{
    try {
        common::Coleccion filas;
        if (!booFilas(p_Dtb, p_strSQL, filas)) return false;
        for (int i = 1; i <= filas.count(); ++i) {
            const QVariant& f = filas.item(i);
            bool ok = false;
            const int32_t indice = strCampo(f, 3).trimmed().toInt(&ok);
            if (!ok && !strCampo(f, 3).trimmed().isEmpty()) throw common::RunTimeError(common::rterr::TypeMismatch);
            if (!booAgregarMensajePantalla(strCampo(f, 1), strCampo(f, 2), indice, strCampo(f, 4), strCampo(f, 5)))
                return false;
        }
        return true;
    } catch (...) {
        cajaFallo(QStringLiteral("booCargarMensajesPantallaBD"));
        return false;
    }
}

bool clsGesMsgSencillo::booAgregarMensajeSimple(const QString& p_strCodigo, const QString& p_strCas,
                                                const QString& p_strEus)
{
    try {
        const QString codigo = p_strCodigo.trimmed().toUpper();
        if (m_colMensajesSimples.contains(codigo)) throw common::RunTimeError(457);
        auto r = common::newColeccion();
        r->add(codigo, QStringLiteral("CODIGO"));
        r->add(p_strCas, QStringLiteral("TXT_CAS"));
        r->add(p_strEus, QStringLiteral("TXT_EUS"));
        if (!m_colMensajesSimples.add(QVariant::fromValue(r), codigo)) throw common::RunTimeError(457);
        return true;
    } catch (...) {
        cajaFallo(QStringLiteral("booAgregarMensajeSimple"));
        return false;
    }
}

bool clsGesMsgSencillo::booAgregarMensajePantalla(const QString& p_strPantalla, const QString& p_strControl,
                                                  int32_t p_lngIndice, const QString& p_strCas, const QString& p_strEus)
{
    try {
        auto r = common::newColeccion();
        r->add(p_strPantalla.trimmed().toUpper(), QStringLiteral("PANTALLA"));
        r->add(p_strControl, QStringLiteral("CONTROL_NAME"));
        r->add(p_lngIndice, QStringLiteral("CONTROL_INDEX"));
        r->add(p_strCas, QStringLiteral("TXT_CAS"));
        r->add(p_strEus, QStringLiteral("TXT_EUS"));
        m_colMensajesPantalla.add(QVariant::fromValue(r));
        return true;
    } catch (...) {
        cajaFallo(QStringLiteral("booAgregarMensajePantalla"));
        return false;
    }
}

QString clsGesMsgSencillo::strTexto(const common::Coleccion& p_Registro) const
{
    return p_Registro.item(strIdioma == QLatin1String("E") ? QStringLiteral("TXT_EUS") : QStringLiteral("TXT_CAS"))
        .toString();
}

QString clsGesMsgSencillo::strObtenerMensaje(const QString& p_strCodigo)
{
    const QVariant* v = m_colMensajesSimples.find(p_strCodigo.trimmed().toUpper());
    const common::ColeccionPtr r = v ? v->value<common::ColeccionPtr>() : nullptr;
    if (!r) {
        platform::msgBox(QStringLiteral("No se pudo encontrar el mensaje '") + p_strCodigo
                             + QStringLiteral("' en el idioma '") + strIdioma + QStringLiteral("'."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return QString();
    }
    return strTexto(*r);
}

void clsGesMsgSencillo::Pantalla_CargarMensajes(QWidget* p_Form, const QString& p_strPantalla)
{
    if (!p_Form) return;
    const QString pantalla = p_strPantalla.trimmed().toUpper();
    for (int i = 1; i <= m_colMensajesPantalla.count(); ++i) {
        try {
            const common::ColeccionPtr r = m_colMensajesPantalla.item(i).value<common::ColeccionPtr>();
            if (!r || r->item(QStringLiteral("PANTALLA")).toString() != pantalla) continue;
            const QString control = r->item(QStringLiteral("CONTROL_NAME")).toString();
            const int indice = r->item(QStringLiteral("CONTROL_INDEX")).toInt();
            const QString texto = strTexto(*r);
            if (control.isEmpty() && indice == 0) {
                p_Form->setWindowTitle(texto);
                continue;
            }
            QObject* c = nullptr;
            try {
                c = common::formcontrols::find(p_Form, control, indice);
            } catch (...) {
                // Index 0 also names a control outside an array.
                if (indice == 0) {
                    try {
                        c = common::formcontrols::find(p_Form, control, -1);
                    } catch (...) {
                    }
                }
            }
            if (!c) {
                common::msgBoxUntitled(QStringLiteral("No se encuentra el control ") + control + QStringLiteral("(")
                                           + QString::number(indice) + QStringLiteral(") de la pantalla '")
                                           + pantalla + QStringLiteral("'."),
                                       platform::MsgButtons::Ok, platform::MsgIcon::Information);
                continue;
            }
            common::formcontrols::set(c, "Caption", texto);
        } catch (...) {
        }
    }
}

} // namespace shell
