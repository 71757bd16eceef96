#pragma once
// What a print run made and where: the Internet file, the PDF document and
// the printer its copies went to, named in the run's closing box.

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace submission {

// What a run asked for, and when it started.
struct SalidasEjecucion {
    QString strFicheroInternet;
    QString strFicheroPDF;
    QString strImpresora;
    QDateTime dtInicio;
};

// One line for each output the run made, Spanish for "C", Basque otherwise:
// a file only when it is there and was written since the run started (a
// name the dialog proposed is no proof of a file), the printer only when no
// PDF document was asked for.
QStringList colLineasSalidas(const SalidasEjecucion& p_salidas, const QString& p_strIdioma);

// The closing box of a run that ended well: p_colCabecera, then a blank
// line and the outputs' lines, as an information box (an exclamation when
// p_booAvisos) under p_strTitulo.
void InformarSalidas(const QStringList& p_colCabecera, const SalidasEjecucion& p_salidas, bool p_booAvisos,
                     const QString& p_strIdioma, const QString& p_strTitulo);

} // namespace submission
