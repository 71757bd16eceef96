#include "common/clsGesMSG.h"

#include "common/BFG_BAS.h"
#include "common/FormControls.h"
#include "common/RunTimeError.h"
#include "platform/UiService.h"

#include <QCoreApplication>
#include <QWidget>

namespace common {

namespace fc = formcontrols;

namespace {

// The code after a four-character prefix ("MSG:", "TTT:") of a text that is
// already upper-cased and trimmed; empty when the prefix is not there.
QString codeAfter(const QString& text, const QLatin1String prefix)
{
    if (!text.startsWith(prefix)) return QString();
    return trimBlanks(text.mid(4).toUpper());
}

} // namespace

clsGesMSG::clsGesMSG() : colMensajes(newColeccion()) {}

clsGesMSG::~clsGesMSG()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

bool clsGesMSG::booCargar(platform::sql::Database& p_Dtb)
{
    if (!colMensajes) colMensajes = newColeccion();
    colMensajes->clear();
    using platform::sql::Database;
    // Names come from the component, but they still enter the statement
    // quoted, never pasted.
    const QString sql = QStringLiteral("SELECT ") + Database::quoteIdentifier(strCampoCas) + QLatin1Char(',')
                        + Database::quoteIdentifier(strCampoEus) + QLatin1Char(',')
                        + Database::quoteIdentifier(strCampoCodigo) + QStringLiteral(" FROM ")
                        + Database::quoteIdentifier(strTabla);
    Coleccion rows;
    if (!BFG_BAS::booBAS_CargarColeccion(p_Dtb, rows, sql, 0, QString(), false, false)) return false;

    StepTrap trap{QString()};  // its box bears an empty title
    while (!rows.isEmpty()) {
        const bool added = trap.step([&] {
            const ColeccionPtr row = rows[1].value<ColeccionPtr>();
            if (!row) throw RunTimeError(rterr::TypeMismatch);
            ColeccionPtr texts = newColeccion();
            texts->add((*row)[strCampoCas], QStringLiteral("C"));
            texts->add((*row)[strCampoEus], QStringLiteral("E"));
            const QString code = (*row)[strCampoCodigo].toString();
            if (code.isEmpty()) throw RunTimeError(rterr::InvalidArgument);
            if (!colMensajes->add(QVariant::fromValue(texts), code)) throw RunTimeError(rterr::DuplicateKey);
        });
        if (!added) return false;
        rows.remove(1);
    }
    return true;
}

QString clsGesMSG::strMensaje(const QString& p_strCodigo)
{
    if (colMensajes) {
        if (const QVariant* entry = colMensajes->find(p_strCodigo)) {
            const ColeccionPtr texts = entry->value<ColeccionPtr>();
            if (texts) {
                if (const QVariant* text = texts->find(strIdioma)) return text->toString();
            }
        }
    }
    platform::msgBox(QStringLiteral("No se pudo encontrar el mensaje '") + p_strCodigo + QStringLiteral("' en el idioma '")
                         + strIdioma + QStringLiteral("'."),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information);
    return QString();
}

void clsGesMSG::CargarMensajes(QWidget* p_Form, const QString& p_strCodigoCaption,
                               bool p_booCargarMensajesConPrefijoMSG)
{
    if (!p_Form) return;
    if (!p_strCodigoCaption.isEmpty()) p_Form->setWindowTitle(strMensaje(p_strCodigoCaption));
    for (QObject* control : fc::controls(p_Form)) {
        try {
            const QString tag = trimBlanks(fc::get(control, "Tag").toString().toUpper());
            const QString code = p_booCargarMensajesConPrefijoMSG ? codeAfter(tag, QLatin1String("MSG:")) : tag;
            if (!code.isEmpty()) {
                const QString text = strMensaje(code);
                fc::set(control, "Caption", text.isEmpty() ? code : text);
            }
        } catch (...) {
        }
        try {
            const QString tip = trimBlanks(fc::get(control, "ToolTipText").toString().toUpper());
            if (tip.startsWith(QLatin1String("TTT:"))) {
                const QString code = codeAfter(tip, QLatin1String("TTT:"));
                const QString text = strMensaje(code);
                fc::set(control, "ToolTipText", text.isEmpty() ? code : text);
            }
        } catch (...) {
        }
    }
}

void clsGesMSG::CargarMensajes(QWidget* p_Form, const QString& p_strCodigoCaption)
{
    if (!p_Form) return;
    if (!p_strCodigoCaption.isEmpty()) p_Form->setWindowTitle(strMensaje(p_strCodigoCaption));
    for (QObject* control : fc::controls(p_Form)) {
        try {
            const QString tag = fc::get(control, "Tag").toString();
            if (!tag.isEmpty()) fc::set(control, "Caption", strMensaje(tag));
        } catch (...) {
        }
    }
}

} // namespace common
