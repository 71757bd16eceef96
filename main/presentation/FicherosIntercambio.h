#pragma once
// What a presentation run exchanges with its print module: the program and
// its argument vector, the parameter file of each model, the reading of the
// module's error file back (did the run succeed?), and the exchange files
// kept after the run under fixed names in the state folder.

#include "common/KeyedCollection.h"
#include "submission/SalidasImpresion.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

namespace formats { class clsProcesadorFicheros; }
namespace platform::sql { class Database; }
namespace submission { struct ResultadoModulo; }

namespace presentation {

// Models of a presentation, as the names and parameter files spell them.
inline const QString kModelo180 = QStringLiteral("180");
inline const QString kModelo115 = QStringLiteral("115");
inline const QString kModelo10I = QStringLiteral("10I");

// The print module of a model and its arguments: the parameter file's path
// as one argument, whatever blanks or quotes the paths hold.
struct ComandoModulo {
    QString strPrograma;
    QStringList colArgumentos;
};
ComandoModulo comandoModulo(const QString& p_strModelo, const QString& p_strFicheroParametros);

// The values of a parameter file, as the run has them. The writer turns
// them into each model's keys (some models write a key differently or not
// at all).
struct ParametrosModulo {
    QString strModelo;              // kModelo180, kModelo115 or kModelo10I
    QString strTipo;                // "P" print, "I" Internet
    QString strFicheroDatos;
    QString strFicheroErrores;
    QString strFicheroInternet;     // the Internet file (mode "I")
    QString strCopiasInteresado;    // as the options dialog gives them
    QString strCopiasAdministracion;
    QString strImpresora;
    QString strPrevisualizar;
    QString strFicheroPDF;
    bool booAbrirPDF = false;
    QString strIdioma;
};

// Writes section [Parametros] of the model into p_strFichero, key by key in
// the print modules' order. False (after the writer's box) when a key could
// not be written: the module must then not be started.
bool booEscribirParametros(const QString& p_strFichero, const ParametrosModulo& p_par);

// A run that failed in any way must leave no output a user could take for
// a presentation: every named file written since p_dtInicio (the real
// clock, taken before the module started) is removed. Files the run did
// not write are left alone.
void EliminarSalidasDeEjecucionFallida(const QStringList& p_colRutas, const QDateTime& p_dtInicio);

// The installation's origin mark for the parameter file: key TIPO_ORIGEN of
// [Opciones] in the program folder's "Instal.ini", trimmed; "I" when the
// file or the key is missing.
QString strTipoOrigen();

// The print module's error file as the main program reads it: every
// non-blank line a complete record of the MI_FORMATO_LOG layout.
class LectorFicheroErrores {
public:
    // Loads the layout from the definition database; false when it cannot.
    bool booCargar(platform::sql::Database& p_DtbDefiniciones);
    // True when the run succeeded: the file exists and reads completely,
    // it holds no serious ("GRV") record, and its last record is the
    // model's closing record of a good run ("098" without a reference for
    // form 180, whose declarations end with "098" under their own; "102"
    // form 115 and 10-I). Otherwise false, with the reason in p_strMotivo (Spanish
    // for "C", Basque otherwise).
    // p_colAvisos, when given, receives the text of every warning ("AVI")
    // record, whole (its continuation records joined back as the module
    // split it), with its reference when it has one.
    bool booEjecucionCorrecta(const QString& p_strFichero, const QString& p_strModelo, const QString& p_strIdioma,
                              QString& p_strMotivo, QStringList* p_colAvisos = nullptr) const;
    // True when the file records that the user cancelled the run (a
    // message record "111"); false when it does not or cannot be read.
    bool booCancelada(const QString& p_strFichero) const;
    // What the module said about the run itself, not about one return or
    // certificate: the text of each serious or warning record numbered 0,
    // whole (its continuation records joined back), in file order; empty
    // when the file holds none or cannot be read.
    QStringList colMotivosEjecucion(const QString& p_strFichero) const;
    ~LectorFicheroErrores();
    LectorFicheroErrores();

private:
    std::unique_ptr<formats::clsProcesadorFicheros> m_motor;
    int m_lngLongitud = 0;
    int m_lngAnchoDescripcion = 0;
};

// The closing code of a good run of the model.
QString strCodigoCierre(const QString& p_strModelo);

// A whole run judged: the module ended with status 0 and its error file
// says the run succeeded. p_strMotivo says why not, followed by what the
// module wrote about the run's own failure (colMotivosEjecucion), or that
// it left no error file; it stays empty for a run the user cancelled (a
// failed run all the same), whose error file says so itself.
bool booEjecucionModuloCorrecta(const submission::ResultadoModulo& p_resultado, const LectorFicheroErrores& p_lector,
                    const QString& p_strFicheroErrores, const QString& p_strModelo, const QString& p_strIdioma,
                    QString& p_strMotivo, QStringList* p_colAvisos = nullptr);

// What a run asked its module for: the Internet file, the PDF document and
// the printer, and when the module was started.
using SalidasEjecucion = submission::SalidasEjecucion;

// A run that ended well says so in one box: what it made and where (the
// Internet file and the PDF document the module wrote, or the printer the
// copies went to) and the module's warnings, if any (a declaration whose
// administration copy has no PDF417 page is named there, with how to
// present it). What the run freed is given back before the box waits.
void InformarEjecucionCorrecta(const SalidasEjecucion& p_salidas, const QStringList& p_colAvisos,
                               const QString& p_strIdioma, const QString& p_strTitulo);

// After the error tree of a run stopped by serious findings: the tree
// closes onto nothing, so the user is told that nothing was presented.
void AvisarNadaPresentado(const QString& p_strIdioma, const QString& p_strTitulo);

// The exchange files of one run: unique empty temporary files ("ZKQ"
// prefix, the user's alone) while it works, kept afterwards in the state
// folder as "ZKQDAT.TXT", "ZKQERR.TXT", "ZKQPAR.TXT" and "ZKQMAR.TXT".
struct FicherosIntercambio {
    QString strDatos;
    QString strParametros;
    QString strErrores;
    QString strMarcas;  // empty for a 10-I run
    QString strMotivo;  // why booCrear failed, for the user

    // Creates the files; false (nothing left behind, the reason in
    // strMotivo) when one cannot be made: also when the temporary folder is
    // one that other users may tamper with, as the module is handed the
    // files by name.
    bool booCrear(bool p_booMarcas);
    // Moves each file over its fixed name; a file whose copy failed stays
    // where it is (its path is kept, so nothing is lost).
    void Guardar();
};

// A message followed by the reason the system gave, when there is one.
QString conMotivo(const QString& p_strMensaje, const QString& p_strMotivo);

// The fixed name's full path in the state folder.
QString strFicheroFijo(const QString& p_strNombre);

// Copies the temporary file over the fixed one (a new file renamed over the
// name) and deletes it only when the copy succeeded. A missing temporary
// file changes nothing. True when the file was moved.
bool MoverFichero(const QString& p_strTemporal, const QString& p_strFijo);

// A period code for a file name: digits (at most two) then the periodicity
// letter ("00A", "3T", "12M"); an empty code gives 0 and no letter. False
// for a non-digit before the last character or three digits.
bool booDescomponerPeriodo(const QString& p_strPeriodo, int& p_intNumero, QString& p_strLetra);

} // namespace presentation
