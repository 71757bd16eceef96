// É, Ñ, ü, ç and ó typed as key events into every box of every window in
// which the user writes a letter (its header, its persons, its texts), each
// window opened from the letter's own buttons as the user opens it: the box
// shows them, and after Aceptar the letter's rows hold what the box showed,
// also when the typing ends with Aceptar's access key.

#include "EntornoAnexos.h"

#include "attacheddocs/F_ALEG_DOCU.h"
#include "attacheddocs/F_CABECERA.h"
#include "attacheddocs/VentanaSeccion.h"
#include "attacheddocs/clsRecurso.h"
#include "attacheddocs/clsRectificacion.h"
#include "attacheddocs/clsRequerimiento.h"

#include "common/FormControls.h"
#include "platform/QtUi.h"
#include "platform/testsupport/Esperas.h"
#include "screens/tests/LetrasTecleadas.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace anexos::pruebas {
namespace {

namespace fc = common::formcontrols;
namespace lt = letrastecleadas;

// Boxes that take letters but hold a code a letter cannot be: after the
// letters were typed and shown, a valid code goes in so that the window
// accepts, and the box is not checked in the rows.
const QList<std::pair<QString, QString>> kCodigos{
    {"CON_NIF", "12345678Z"}, {"REC_NIF", "12345678Z"}, {"REP_NIF", "01234567L"}, {"CPO", "48001"},
    {"CODENT", "2100"},       {"CODSUC", "0418"},       {"DIGCON", "45"},        {"NUMCTA", "0200051332"},
};

class AnexosLetrasTecleadas : public EntornoAnexos2015 {
protected:

    // What one property of the letter holds in the rows its connections
    // store it in, each row found by its key (a person by the NIF the window
    // shows; the letter, the test's only one, by itself).
    QStringList guardado(const QString& objeto, const QString& propiedad, const QHash<QString, QString>& claves)
    {
        platform::sql::Database def;
        EXPECT_TRUE(def.open(rutaPrograma(QStringLiteral("_AN/ANR15.MDB")), platform::sql::OpenMode::ReadOnly));
        QStringList valores;
        platform::sql::Statement st = def.prepare(
            QStringLiteral("SELECT CONEXION, TABLA, CAMPO FROM INTERFACES_BAS WHERE OBJETO = ? AND PROPIEDAD = ?"));
        st.bind(1, objeto);
        st.bind(2, propiedad);
        while (st.isValid() && st.next()) {
            const QString conexion = st.value(0).toString(), tabla = st.value(1).toString(),
                          campo = st.value(2).toString();
            platform::sql::Statement clave = def.prepare(
                QStringLiteral("SELECT CAMPO, PROPIEDAD FROM INTERFACES_BAS WHERE CONEXION = ? AND CLAVE = 'S'"));
            clave.bind(1, conexion);
            QString donde;
            QVariantList valoresClave;
            while (clave.isValid() && clave.next())
                if (claves.contains(clave.value(1).toString())) {
                    donde += (donde.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND "))
                             + clave.value(0).toString() + QStringLiteral(" = ?");
                    valoresClave << claves.value(clave.value(1).toString());
                }
            const QList<QStringList> f = filas("SELECT " + campo + " FROM " + tabla + donde, valoresClave);
            EXPECT_EQ(f.size(), 1) << (tabla + u'.' + campo).toStdString();
            for (const QStringList& l : f) valores << l.value(0);
        }
        EXPECT_FALSE(valores.isEmpty()) << (objeto + u'.' + propiedad).toStdString() << " is stored nowhere";
        return valores;
    }

    // Opens a window of the letter by its button and, once it shows, types
    // the letters into each of its boxes and accepts; then checks the rows.
    // With p_booPorTecla the representative's tax number is typed last,
    // short, and the window is accepted by Aceptar's access key straight
    // from its box: the box is left first, so what is stored is the number
    // it shows, completed. Returns how many boxes were typed into.
    int escribirSeccion(F_ESCRITO& v, int boton, bool p_booPorTecla = false)
    {
        int escritas = 0;
        // Each box typed into: its name, object, property and what it showed
        // (the window and its boxes are gone when the rows are read).
        struct Tecleada {
            lt::CajaDeLetras caja;
            QString nombre, mostrado;
        };
        QList<Tecleada> tecleadas;
        QHash<QString, QString> claves;
        bool vista = false, aceptada = false;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<VentanaSeccion*>(QApplication::activeModalWidget());
            ASSERT_TRUE(w);
            vista = true;
            QApplication::setActiveWindow(w);
            screens::clsInterfazPantalla& interfaz = PRINCIPAL::objInterfazPantalla(w->objectName());
            const QList<lt::CajaDeLetras> cajas = lt::cajasDeLetras(*w, interfaz);
            escritas = int(cajas.size());
            for (const lt::CajaDeLetras& c : cajas) tecleadas << Tecleada{c, c.nombre(), lt::teclearLetras(c)};
            for (auto it = tecleadas.begin(); it != tecleadas.end();) {
                const auto codigo = std::find_if(kCodigos.cbegin(), kCodigos.cend(), [&](const auto& k) {
                    return it->caja.propiedad.endsWith(k.first);
                });
                if (codigo == kCodigos.cend()) {
                    ++it;
                    continue;
                }
                lt::teclear(*it->caja.caja, codigo->second);
                it = tecleadas.erase(it);
            }
            if (p_booPorTecla) {
                const auto nif = std::find_if(cajas.cbegin(), cajas.cend(), [](const lt::CajaDeLetras& c) {
                    return c.propiedad.endsWith(QLatin1String("REP_NIF"));
                });
                ASSERT_NE(nif, cajas.cend());
                lt::teclear(*nif->caja, QStringLiteral("1234567l"));
                auto* aceptar = qobject_cast<QAbstractButton*>(fc::find(w, QStringLiteral("cmd"), 0));
                ASSERT_TRUE(aceptar);
                const QKeySequence tecla = QKeySequence::mnemonic(aceptar->text());
                ASSERT_FALSE(tecla.isEmpty()) << aceptar->text().toStdString();
                m_ui->clear();
                QTest::keyClick(QApplication::focusWidget(), tecla[0].key(), tecla[0].keyboardModifiers());
                // The key presses its button a moment later, as a click shows.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible() || !m_ui->boxes().isEmpty(); },
                                            testsupport::kPlazoMs));
                EXPECT_EQ(nif->caja->txt()->text(), "01234567L");
            } else if (!cajas.isEmpty()) {
                // Leaving the last box runs its window's handling as a user's Tab.
                cajas.first().caja->Enfocar();
            }
            for (const Tecleada& t : tecleadas)
                EXPECT_EQ(t.caja.caja->txt()->text(), t.mostrado) << t.nombre.toStdString() << " after leaving it";
            for (const lt::CajaDeLetras& c : cajas) claves.insert(c.propiedad, c.caja->txt()->text().trimmed());
            if (!p_booPorTecla) {
                // The appeal names the kind of act appealed.
                if (w->objectName() == QLatin1String("F_IDENTIFICACION"))
                    qobject_cast<F_CABECERA*>(w)->chk(0)->setChecked(true);
                m_ui->clear();
                w->cmd_Click(0);
            }
            aceptada = w->booAceptar;
            EXPECT_TRUE(aceptada) << w->objectName().toStdString() << ": "
                                  << m_ui->boxTexts().join(u'|').toStdString();
            if (!aceptada) w->close();
        });
        v.cmd_Click(boton);
        EXPECT_TRUE(vista);
        if (!aceptada) return escritas;
        for (const Tecleada& t : tecleadas) {
            SCOPED_TRACE(t.nombre.toStdString());
            for (const QString& valor : guardado(t.caja.objeto, t.caja.propiedad, claves)) EXPECT_EQ(valor, t.mostrado);
        }
        return escritas;
    }

    // The same for the text window of the button: typed after two blanks,
    // ending in a line break, and stored as typed.
    void escribirTexto(F_ESCRITO& v, int boton, const QString& objeto, const QString& propiedad)
    {
        const QString texto = QStringLiteral("  ") + lt::letras() + u'\n' + lt::letras().toLower() + u'\n';
        bool vista = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<F_ALEG_DOCU*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            vista = true;
            QApplication::setActiveWindow(d);
            auto* memo = qobject_cast<QPlainTextEdit*>(fc::find(d, QStringLiteral("txtMemo"), 0));
            memo->setFocus();
            memo->selectAll();
            for (QChar c : texto) {
                if (c == u'\n')
                    QTest::keyClick(memo, Qt::Key_Return);
                else
                    lt::enviarTeclas(memo, QString(c));
            }
            EXPECT_EQ(memo->toPlainText(), texto);
            qobject_cast<QPushButton*>(fc::find(d, QStringLiteral("cmd"), 0))->click();
        });
        v.cmd_Click(boton);
        ASSERT_TRUE(vista);
        const QStringList valores = guardado(objeto, propiedad, {});
        for (const QString& valor : valores) {
            QString sinRetornos = valor;
            sinRetornos.remove(u'\r');
            EXPECT_EQ(sinRetornos, texto) << propiedad.toStdString();
        }
    }
};

TEST_F(AnexosLetrasTecleadas, EnCadaCajaDeCadaVentanaDeCadaEscrito)
{
    platform::installSharedAccessKeys();
    struct Caso {
        const char* nombre;
        std::function<std::unique_ptr<clsEscrito>()> crear;
        std::function<F_ESCRITO*()> ventana;
        QList<int> secciones;  // the buttons of the windows with boxes, in the order they open
        int personas;          // which of them is the persons' window
        int alegaciones, documentacion;
        const char *objeto, *propAleg, *propDoc;
    };
    // F_REQUER and F_RECTIF: 0 header 1 persons 2 3 texts.
    // F_RECURSO: 0 persons 1 identification 2 3 texts.
    const QList<Caso> casos{
        {"REQ", [] { return std::make_unique<clsRequerimiento>(); }, [] { return F_REQUER(); }, {0, 1}, 1, 2, 3,
         "CONTESTACION", "CONT_CON_ALEG", "CONT_CON_DOC"},
        {"REC", [] { return std::make_unique<clsRectificacion>(); }, [] { return F_RECTIF(); }, {0, 1}, 1, 2, 3,
         "RECTIFICACION", "RECT_CON_ALEG", "RECT_CON_DOC"},
        {"REP", [] { return std::make_unique<clsRecurso>(); }, [] { return F_RECURSO(); }, {0, 1}, 0, 2, 3, "RECURSO",
         "RECU_ALEGACION", "RECU_DOC"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        std::unique_ptr<clsEscrito> e = c.crear();
        ASSERT_TRUE(arrancar(*e));
        std::unique_ptr<F_ESCRITO> v(c.ventana());
        v->Inicializar(*e, e->colContribuyente(), e->colRepresentante(), "C", "180");
        v->show();
        int cajas = 0;
        for (int boton : c.secciones) cajas += escribirSeccion(*v, boton);
        EXPECT_GT(cajas, 0);
        // The persons once more, accepted by Alt+A from the last box typed in.
        escribirSeccion(*v, c.personas, true);
        escribirTexto(*v, c.alegaciones, QString::fromLatin1(c.objeto), QString::fromLatin1(c.propAleg));
        escribirTexto(*v, c.documentacion, QString::fromLatin1(c.objeto), QString::fromLatin1(c.propDoc));
        v.reset();
        PRINCIPAL::LiberarModulo();
    }
}

} // namespace
} // namespace anexos::pruebas
