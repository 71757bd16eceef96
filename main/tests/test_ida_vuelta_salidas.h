#pragma once
// The outputs of clean round trips kept in one folder, each run described
// for scripts/comprobar_salidas.py (the outside checks), and that script
// run over the folder.

#include "test_ida_vuelta_entorno.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace idavuelta {

// What the outside checks need to know of a run besides its files.
struct DescripcionSalida {
    QStringList colValores;      // texts the user entered that the PDFs must show
    int intSimbolos = -1;        // declarations whose PDF417 symbols the PDFs carry; -1 unchecked
    QString strCopiaCodigos;     // the module's plain copy of the slip barcode texts
    QString strDecimal = QStringLiteral(",");
};

inline DescripcionSalida conValores(QStringList p_colValores)
{
    DescripcionSalida d;
    d.colValores = std::move(p_colValores);
    return d;
}

// Copies the exchange files, the PDF, the Internet file and the definition
// database the module read into p_strCarpeta/p_strNombre, with the main
// program's own reading of the error file, and writes "ejecucion.json".
// Empty on success, else what failed.
QString strGuardarSalida(const Via& p_via, const Resultado& p_resultado, const DescripcionSalida& p_desc,
                         const QString& p_strDefiniciones, const QString& p_strCarpeta, const QString& p_strNombre);

// The script's verdict over a folder of runs.
struct Comprobacion {
    int intEstado = -1;     // 0: no finding
    QJsonObject informe;    // per run: what was read, and "hallazgos"
    QString strHallazgos;   // one finding a line
};
Comprobacion comprobarSalidas(const QString& p_strCarpeta);

// The folder to keep outputs in: $ZKQ_SALIDAS when set (the wrapper script
// asks for the runs to stay), else p_strTemporal.
QString strCarpetaSalidas(const QString& p_strTemporal);

// The Internet roads with the summary sheet into a PDF document.
inline const Via kInternet180 = {"180_internet_hoja", Modelo::M180, "I", true, false};
inline const Via kInternet115 = {"115_internet_hoja", Modelo::M115, "I", true, false};

// Round trips whose outputs are kept and checked from outside.
class EntornoSalidas : public EntornoIdaVuelta {
protected:
    void SetUp() override;
    // The definition database the model's module reads.
    QString definiciones(Modelo p_modelo) const;
    // The runs of this test only (the wrapper keeps every test's runs).
    QString carpeta() const;
    // Runs the road as the menu does, with the administration copy into a
    // PDF where the road prints, and keeps what it left under the road's
    // name (or p_strNombre). The run must succeed.
    Resultado ejecutar(const Via& p_via, const DescripcionSalida& p_desc, const QStringList& p_seleccion = {},
                       const QString& p_strNombre = {});
    // The outside checks over this test's runs: no finding.
    void comprobar();

private:
    testsupport::TempDir m_salidas;
};

} // namespace idavuelta
