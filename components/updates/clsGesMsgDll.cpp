#include "updates/clsGesMsgDll.h"

#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "common/VbConv.h"

#include <QWidget>

namespace updates {

namespace {

QString strClave(int32_t p_lngCodigo) { return QStringLiteral("M") + QString::number(p_lngCodigo); }

void Informar(const std::exception_ptr& e, const QString& titulo)
{
    platform::msgBox(common::errorTextOf(e), platform::MsgButtons::Ok, platform::MsgIcon::Information, titulo);
}

} // namespace

void clsGesMsgDll::CargarMensaje(const QString& p_strMensaje, const QString& p_strCodigo)
{
    try {
        const QString clave = strClave(common::CLng(common::Val(p_strCodigo)));
        if (m_colMensajes.contains(clave)) throw common::RunTimeError(common::rterr::DuplicateKey);
        m_colMensajes.insert(clave, p_strMensaje);
    } catch (...) {
        Informar(std::current_exception(), QStringLiteral("CargarMensaje"));
    }
}

QString clsGesMsgDll::strMensaje(int32_t p_lngCodigo, const QString& p_strMensajeDefecto) const
{
    const auto it = m_colMensajes.constFind(strClave(p_lngCodigo));
    if (it != m_colMensajes.constEnd()) return it.value();
    return QStringLiteral("$") + p_strMensajeDefecto;
}

void clsGesMsgDll::CargarMensajesFormulario(QWidget* p_Form) const
{
    if (!p_Form) return;
    namespace fc = common::formcontrols;
    for (QObject* control : fc::controls(p_Form)) {
        try {
            const QString tag = fc::get(control, "Tag").toString().trimmed().toUpper();
            QString caption;
            try {
                caption = fc::get(control, "Caption").toString();
            } catch (...) {
                continue;  // no caption: text boxes, lists, pictures
            }
            if (tag.size() <= 1 || caption.isEmpty() || !tag.startsWith(QLatin1Char('M'))) continue;
            const int32_t codigo = common::CLng(common::Val(tag.mid(1)));
            fc::set(control, "Caption", strMensaje(codigo, caption));
        } catch (...) {
        }
    }
}

namespace B_MAIN {

void CargarMensaje(clsGesMsgDll* p_objStore, const QString& /*p_strGrupo*/, const QString& p_strCodigo,
                   const QString& p_strCastellano, const QString& p_strEuskera)
{
    try {
        if (!p_objStore) throw common::RunTimeError(91);
        p_objStore->CargarMensaje(p_objStore->strIdioma == QLatin1String("E") ? p_strEuskera : p_strCastellano,
                                  p_strCodigo);
    } catch (...) {
        Informar(std::current_exception(), QStringLiteral("CargarMensaje"));
    }
}

void CargarMensajes(clsGesMsgDll* p_objStore, const QString& p_strGrupo, std::span<const MensajeBilingue> p_tabla)
{
    try {
        for (const MensajeBilingue& m : p_tabla)
            CargarMensaje(p_objStore, p_strGrupo, QString::number(m.codigo), QString::fromUtf8(m.cas),
                          QString::fromUtf8(m.eus));
    } catch (...) {
        Informar(std::current_exception(), QStringLiteral("CargarMensajes"));
    }
}

} // namespace B_MAIN

} // namespace updates
