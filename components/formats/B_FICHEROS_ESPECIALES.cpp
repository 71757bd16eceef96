/*
 * Writes a collection as one text of items in braces, and reads such a text back into a collection
 * with one pass over its characters. Both work inside a StepTrap, which records a failure that the
 * result then reflects.
 */
#include "B_FICHEROS_ESPECIALES.h"

#include "common/RunTimeError.h"
#include "common/VbVariant.h"

namespace formats::B_FICHEROS_ESPECIALES {

QString strComponerRegistroLlaves(const common::Coleccion& p_colItems)
{
    common::StepTrap trap(QStringLiteral("Componer Registro"));
    QString resultado;
    trap.step([&] {
        for (const auto& e : p_colItems) {
            // An empty item still writes "{}", so resultado is empty only before the first item.
            if (!resultado.isEmpty()) resultado += u',';
            resultado += u'{' + common::trimBlanks(common::vb::CStr(e.value)) + u'}';
        }
    });
    return trap.failed() ? QString() : resultado;
}

bool booDescomponerRegistroLlaves(const QString& p_strTexto, common::Coleccion& p_colItems)
{
    common::StepTrap trap(QStringLiteral("Descomponer Registro"));
    trap.step([&] {
        enum class Estado { AntesDeItem, EnItem, TrasItem };
        p_colItems.clear();
        Estado estado = Estado::AntesDeItem;
        QString item;
        for (const QChar c : p_strTexto) {
            switch (estado) {
            case Estado::AntesDeItem:
                if (c == u'{') estado = Estado::EnItem;
                break;
            case Estado::EnItem:
                if (c == u'}') {
                    p_colItems.add(common::trimBlanks(item));
                    item.clear();
                    estado = Estado::TrasItem;
                } else {
                    item += c;
                }
                break;
            // After an item, only a comma makes the next one due: "{a}{b},{c}" gives a and c.
            case Estado::TrasItem:
                if (c == u',') estado = Estado::AntesDeItem;
                break;
            }
        }
    });
    return !trap.failed();
}

} // namespace formats::B_FICHEROS_ESPECIALES
