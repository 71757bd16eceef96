#pragma once
// Letters outside ASCII typed, as key events, into every box of an entry
// screen that takes letters: each key gives its letter in the box (or the
// letter without its mark, where the box's stored text cannot hold it) and
// the screen hands on to its records (what a save stores) what the box
// shows. The main program's tests run it over each of their entry screens;
// the letters' tests type into each box of their windows, save, and read
// the stored rows.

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

// Sends the text to the widget, one key event a letter with the letter's
// key code and text, as a keyboard (or a tool typing for the user) sends
// it.
inline void enviarTeclas(QWidget* p_Destino, const QString& texto)
{
    for (QChar c : texto) {
        const QChar mayuscula = c.toUpper();
        const auto codigo = Qt::Key(mayuscula.unicode());
        const Qt::KeyboardModifiers mod = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Press, p_Destino, codigo, QString(c), mod);
        QTest::sendKeyEvent(QTest::Release, p_Destino, codigo, QString(c), mod);
    }
}

// Types the text over what the box holds.
inline void teclear(screens::ctlTextBox& caja, const QString& texto)
{
    caja.Enfocar();
    caja.txt()->selectAll();
    enviarTeclas(caja.txt(), texto);
}

// A bound box of a screen that takes letters, with the property it shows.
struct CajaDeLetras {
    screens::ctlTextBox* caja = nullptr;
    QString objeto, propiedad;
    // The box's name and index and its property, for a failure's trace.
    QString nombre() const
    {
        return common::formcontrols::name(caja) + QString::number(common::formcontrols::index(caja))
               + QStringLiteral(" (") + objeto + u'.' + propiedad + u')';
    }
};

// Every bound box of the screen the user can type letters into (a box for
// numbers, dates or codes refuses them by its rules).
inline QList<CajaDeLetras> cajasDeLetras(QWidget& p_Pantalla, screens::clsInterfazPantalla& p_Interfaz)
{
    QList<CajaDeLetras> cajas;
    for (const auto& e : p_Interfaz.Controles) {
        const QStringList& fila = e.value;
        CajaDeLetras c;
        c.objeto = fila.value(screens::enlace::OBJETO - 1);
        c.propiedad = fila.value(screens::enlace::PROPIEDAD - 1);
        QObject* control = nullptr;
        if (!p_Interfaz.booObtenerControl(&p_Pantalla, c.objeto, c.propiedad, control)) continue;
        c.caja = qobject_cast<screens::ctlTextBox*>(control);
        if (!c.caja || !c.caja->Enabled() || !c.caja->isEnabled() || !c.caja->isVisibleTo(&p_Pantalla)) continue;
        if (!screens::TextoFormateado::chrFiltrar(u'A', c.caja->reglas(), 0, 0, 0)) continue;
        cajas << c;
    }
    return cajas;
}

// Types the letters into the box and checks what it shows: each key gives
// its letter, or the letter without its mark where the box's stored text
// cannot hold it (upper-cased where the box upper-cases); none is lost.
// Returns what the box shows.
inline QString teclearLetras(const CajaDeLetras& p_Caja)
{
    SCOPED_TRACE(p_Caja.nombre().toStdString());
    screens::ctlTextBox& caja = *p_Caja.caja;
    QString tecleado = letras();
    if (caja.lngMaxLength() > 0) tecleado = tecleado.left(caja.lngMaxLength());
    teclear(caja, letras());
    const QString mostrado = caja.txt()->text();
    EXPECT_EQ(mostrado.size(), tecleado.size()) << mostrado.toStdString();
    for (int i = 0; i < std::min(mostrado.size(), tecleado.size()); ++i) {
        const QChar letra = tecleado.at(i);
        const QChar base = QString(letra).normalized(QString::NormalizationForm_D).at(0);
        const QChar visto = mostrado.at(i);
        const bool mismo = caja.booMayusculas() ? visto == letra.toUpper() || visto == base.toUpper()
                                                : visto == letra || visto == base;
        EXPECT_TRUE(mismo) << "typed " << QString(letra).toStdString() << ", shown " << QString(visto).toStdString();
    }
    return mostrado;
}

// Every box of the screen that takes letters: typed into, then the
// screen's values handed to fresh records. Returns how many boxes were
// typed into.
inline int comprobarPantalla(QWidget& p_Pantalla, screens::clsInterfazPantalla& p_Interfaz,
                             const objects::clsgestorObjetos& p_Objetos, const QString& p_strIdioma)
{
    QApplication::setActiveWindow(p_Pantalla.window());
    const QList<CajaDeLetras> cajas = cajasDeLetras(p_Pantalla, p_Interfaz);
    for (const CajaDeLetras& c : cajas) {
        const QString mostrado = teclearLetras(c);
        SCOPED_TRACE(c.nombre().toStdString());
        common::Coleccion valores;
        for (const auto& f : p_Interfaz.Controles) {
            const QString o = f.value.value(screens::enlace::OBJETO - 1);
            if (valores.contains(o)) continue;
            auto registro = common::newColeccion();
            p_Objetos.booCrearObjeto(o, *registro);
            valores.add(QVariant::fromValue(registro), o);
        }
        p_Interfaz.booPAN_MEM(&p_Pantalla, valores, p_Objetos, p_strIdioma);
        const common::ColeccionPtr registro = valores.item(c.objeto).value<common::ColeccionPtr>();
        EXPECT_EQ(registro->item(c.propiedad).toString().trimmed(), mostrado);
    }
    return int(cajas.size());
}

} // namespace letrastecleadas
