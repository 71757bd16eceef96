#pragma once
// What the whole form-115 print module shares: its name, fiscal year and
// version, the folders it works in, and the few fixed texts of its boxes.

#include "shared/FuncionesBasicas.h"
#include "shared/SimbolosPDF417.h"

#include <QString>

#include <QStringList>

#include <functional>

namespace form115 {

inline const QString kAplicacion = QStringLiteral("KWP11516");
inline const QString kEjercicio = QStringLiteral("2016");
inline const QString kAutoridad = QStringLiteral("Zelvorako Foru Kontzelua");
inline const QString kBaseDefiniciones = QStringLiteral("TRV115R16.MDB");
// Reference of the run's own records in the error file.
inline const QString kReferenciaProceso = QStringLiteral("----------");
// The record types of a return that are not box records: each has the
// length of its format.
inline const QStringList kTiposCabecera = {QStringLiteral("R01"), QStringLiteral("R02"), QStringLiteral("RA3"),
                                           QStringLiteral("R04"), QStringLiteral("R05"), QStringLiteral("R06")};

using Version = pmshared::FuncionesBasicas::VersionPrograma;
// The program's version numbers.
Version versionPrograma();
// "V." major "." minor, then "." revision when the revision is above 0.
QString strVersionCorta();

// The module folder: the main program's "MI115" folder, beside the form-115
// definition database. It is the program folder's "MI115" when the program
// folder is set (ZKQ_PROGRAM_DIR, as in development and tests), otherwise
// the folder of the running program.
QString strCarpetaModulo();
// Where the module keeps copies of its exchange files (ZKQPAR.TXT, ...): its
// state folder.
QString strCarpetaEstado();

// True when the installation asks for a plain copy of a run file that holds
// tax numbers ("Instal.ini" of the program folder, [Opciones] p_strClave=S).
using pmshared::SimbolosPDF417::booCopiaPlanaPedida;

// The run's random numbers in [0, 1): one generator per run, seeded once
// from the platform clock, so returns of one run never share a stamp or a
// slip number. Tests install their own source (an empty one restores the
// run's generator).
double dblAleatorioEjecucion();
void EstablecerFuenteAleatoria(std::function<double()> p_fnFuente);

// Appends one line (trimmed when p_booRecortar) and CR LF to the file,
// creating it; every failure is ignored.
void GuardarEnFicheroLOG(const QString& p_strFichero, const QString& p_strLinea, bool p_booRecortar);

// True when boxes and windows can be shown to a person (not offscreen).
bool booHayPantalla();

} // namespace form115
