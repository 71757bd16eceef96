#pragma once
// A small print layout authored for the tests, in the engine's own tables:
// document "TST" with five pages:
//   P1  normal, start page, fields 101 (left, 10) and 102 (right, 8)
//   P2  normal, page field 201, SIMPLE list L1 (5 lines, step 250) whose
//       overflow goes to annex page PA (10 lines)
//   PA  annex page of L1
//   P3  normal, DETALLE list L2 (2 sublists of 3 lines, sublist step 1200)
//       with annex page PB (4 lines) and a totals field
//   PB  annex page of L2, with a page field for L2's total box 313
//   PL  vital listing page (background P1.SVG): 402 once, table field 401
// Backgrounds are SVG files in <base>/_WMF, the PDF template library
// (five pages drawn from the same SVGs) in <base>/PDF/TST.PDF.

#include "platform/SqlEngine.h"
#include "platform/testsupport/ComprobarPdf.h"
#include "platform/testsupport/TestFolders.h"
#include "printengine/Utilidades.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace pruebas {

class DocumentoPrueba {
public:
    DocumentoPrueba();
    ~DocumentoPrueba();

    QString base() const { return m_dir.path(); }
    QString carpetaWMF() const { return m_dir.path() + QStringLiteral("/_WMF"); }
    QString ruta(const QString& nombre) const { return m_dir.file(nombre); }
    platform::sql::Database& db() { return m_db; }

    // MAC values from pairs of counter and text.
    static printengine::ColeccionPtr mac(std::initializer_list<std::pair<int, QString>> valores);
    // n list lines, line i holding "<prefijo><i>" under each given counter.
    static printengine::ColeccionPtr lineas(int n, const QString& prefijo, std::initializer_list<int> contadores);
    // {"DATOS": lineas, "TOTALES": totales}
    static printengine::ColeccionPtr datosTotales(const printengine::ColeccionPtr& lineas,
                                                  const printengine::ColeccionPtr& totales);

private:
    testsupport::TempDir m_dir;
    platform::sql::Database m_db;
    QByteArray m_tmpAnterior;
};

// Runs an outside program; its standard output, or an empty text when it
// failed (exit status in *estado).
QString ejecutar(const QString& programa, const QStringList& argumentos, int* estado = nullptr);

// The pages of a print-record file as the reader gives them back.
struct ValorLeido {
    int x, y;
    QString valor;
    int secuencia;
};
struct PaginaLeida {
    QString id;
    QList<ValorLeido> valores;
    const ValorLeido* buscar(const QString& valorRecortado) const;
};
QList<PaginaLeida> leerPaginas(const QString& fichero);

struct Palabra {
    QString texto;
    double xMin, yMin, xMax, yMax;
    int pagina;
};
// The words of a PDF with their boxes, read with pdftotext -bbox.
QList<Palabra> palabrasPdf(const QString& pdf);
using testsupport::paginasPdf;
using testsupport::pdfCorrecto;

// The visible top-level window of type T, or nothing.
template <typename T>
T* ventana()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// Runs f once a visible window of type T exists (a modal dialog's own
// loop runs it).
template <typename T>
void cuandoAparezca(std::function<void(T*)> f)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, f] {
        if (T* w = ventana<T>()) {
            timer->stop();
            timer->deleteLater();
            f(w);
        }
    });
    timer->start(20);
}

} // namespace pruebas
