#pragma once
// Letters outside ASCII typed, as key events, into every box of an entry
// screen that takes letters: each key gives its letter in the box (or the
// letter without its mark, where the box's stored text cannot hold it) and
// the screen hands on to its records (what a save stores) what the box
// shows. The main program's and the
// letters' tests run it over each of their entry screens.

#include "objects/clsgestorObjetos.h"
#include "screens/ctlTextBox.h"
#include "screens/clsInterfazPantalla.h"

#include "common/FormControls.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

namespace letrastecleadas {

// The letters a Spanish or Basque name or address brings.
inline QString letras()
{
    return QString::fromUtf8("ÉÑüçó");
}

// Types the text over what the box holds, one key event a letter with the
// letter's key code and text, as a keyboard (or a tool typing for the user)
// sends it.
inline void teclear(screens::ctlTextBox& caja, const QString& texto)
{
    caja.Enfocar();
    caja.txt()->selectAll();
    for (QChar c : texto) {
        const QChar mayuscula = c.toUpper();
        const auto codigo = Qt::Key(mayuscula.unicode());
        const Qt::KeyboardModifiers mod = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Press, caja.txt(), codigo, QString(c), mod);
        QTest::sendKeyEvent(QTest::Release, caja.txt(), codigo, QString(c), mod);
    }
}

// Every bound box of the screen that takes letters: typed into, then the
// screen's values handed to fresh records. Returns how many boxes were
// typed into.
inline int comprobarPantalla(QWidget& p_Pantalla, screens::clsInterfazPantalla& p_Interfaz,
                             const objects::clsgestorObjetos& p_Objetos, const QString& p_strIdioma)
{
    QApplication::setActiveWindow(p_Pantalla.window());
    int cajas = 0;
    for (const auto& e : p_Interfaz.Controles) {
        const QStringList& fila = e.value;
        const QString objeto = fila.value(screens::enlace::OBJETO - 1);
        const QString propiedad = fila.value(screens::enlace::PROPIEDAD - 1);
        QObject* control = nullptr;
        if (!p_Interfaz.booObtenerControl(&p_Pantalla, objeto, propiedad, control)) continue;
        auto* caja = qobject_cast<screens::ctlTextBox*>(control);
        if (!caja || !caja->Enabled() || !caja->isEnabled() || !caja->isVisibleTo(&p_Pantalla)) continue;
        // A box for numbers, dates or codes refuses letters by its rules.
        if (!screens::TextoFormateado::chrFiltrar(u'A', caja->reglas(), 0, 0, 0)) continue;
        const QString nombre = common::formcontrols::name(caja) + QString::number(common::formcontrols::index(caja))
                               + QStringLiteral(" (") + objeto + u'.' + propiedad + u')';
        SCOPED_TRACE(nombre.toStdString());
        ++cajas;
        QString tecleado = letras();
        if (caja->lngMaxLength() > 0) tecleado = tecleado.left(caja->lngMaxLength());
        teclear(*caja, letras());
        // Each key gives its letter, or the letter without its mark where
        // the box's stored text cannot hold it; none is lost.
        const QString mostrado = caja->txt()->text();
        EXPECT_EQ(mostrado.size(), tecleado.size()) << mostrado.toStdString();
        for (int i = 0; i < std::min(mostrado.size(), tecleado.size()); ++i) {
            const QChar letra = tecleado.at(i);
            const QChar base = QString(letra).normalized(QString::NormalizationForm_D).at(0);
            const QChar visto = mostrado.at(i);
            const bool mismo = caja->booMayusculas() ? visto == letra.toUpper() || visto == base.toUpper()
                                                     : visto == letra || visto == base;
            EXPECT_TRUE(mismo) << "typed " << QString(letra).toStdString() << ", shown " << QString(visto).toStdString();
        }

        common::Coleccion valores;
        for (const auto& f : p_Interfaz.Controles) {
            const QString o = f.value.value(screens::enlace::OBJETO - 1);
            if (valores.contains(o)) continue;
            auto registro = common::newColeccion();
            p_Objetos.booCrearObjeto(o, *registro);
            valores.add(QVariant::fromValue(registro), o);
        }
        p_Interfaz.booPAN_MEM(&p_Pantalla, valores, p_Objetos, p_strIdioma);
        const common::ColeccionPtr registro = valores.item(objeto).value<common::ColeccionPtr>();
        EXPECT_EQ(registro->item(propiedad).toString().trimmed(), mostrado);
    }
    return cajas;
}

} // namespace letrastecleadas
