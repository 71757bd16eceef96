#pragma once
// Files, folders and paths: joining and splitting paths, the system's
// folders, temporary files, existence tests, single-file and single-folder
// operations, folder listings, folder trees, block copies and comparisons,
// and the loader of delimited text files.
//
// Paths use "/" as the folder separator and are never changed in case; a
// stored path in Windows form goes through platform::fromNativeSeparators
// before it reaches these procedures. An empty folder stands for the
// current folder of the process (listings), never for removals.
//
// Each procedure traps its own failures: where a box is due it shows the
// failure's description in an information box titled
// "Funciones generales de ficheros:<procedure>" (or the title given below)
// and goes on; nothing is thrown to the caller.

#include "common/KeyedCollection.h"

#include <QString>
#include <cstdint>

namespace BFG_FIC {

// The module's box title.
QString strTituloModulo();

// --- Paths ------------------------------------------------------------------

// Folder and file (or sub-path) joined with one "/": both trimmed; an empty
// folder gives the file; one leading "/" of the file is dropped.
QString strComponerRuta(const QString& strCarpeta, const QString& strFichero);
// The trimmed path up to and including its last "/", trimmed; empty when it
// has none. With booSinBarras the result loses its trailing "/".
QString strExtraerRuta(const QString& strRuta, bool booSinBarras);
// The part after the last "/" (the whole trimmed path when it has none;
// empty when "/" is its last character).
QString strExtraerNombre(const QString& strRuta);
// The file name's text after its last "." (empty when none or last).
QString strExtraerExtension(const QString& strRuta);
// The file name up to its last "." (the whole name when none; empty when
// the "." is its first character).
QString strExtraerNombreSinExtension(const QString& strRuta);
// The same path with another extension.
QString strCambiarExtension(const QString& strRuta, const QString& strExtension);
// Drops one trailing "/" and trims. The leading "/" of an absolute path is
// its root and stays.
QString strNormalizarNombreCarpeta(const QString& strTexto);
// The parent folder: every trailing "/" dropped, then the text before the
// last "/"; "/" for a folder right below the root; empty without a "/".
QString strCarpetaNivelAnterior(const QString& strRuta);
// Shortens a path for display to lngAncho characters: the first component,
// "/..." and the path's tail; the file name alone when that does not fit;
// lngAncho "#" when even the file name does not fit. An empty path (which
// has no parts) or a negative width gives an empty text.
QString strAbreviarRuta(const QString& strRuta, int32_t lngAncho);

// --- The system's folders ---------------------------------------------------

// The Windows folder (shared INI files), whole however long it is.
QString strDirectorioWindows();
// The system folder: the sub-folder "system" of the Windows folder.
QString strDirectorioSystem();
// The temporary folder, ending with "/".
QString strDirectorioTemporal();
// The short form of an existing path, which is the path itself here, whole
// however long it is; empty for a missing path.
QString strNombreCorto(const QString& strRutaLarga);
// "ZKQ.INI" in the Windows folder.
QString strFicheroZKQ_INI();

// --- Temporary files ----------------------------------------------------------

// Creates a new empty file in the temporary folder, named by the first
// three characters of the prefix (trimmed, upper-cased, "_$$" when empty),
// a hexadecimal number and ".TMP", and gives its path; empty on failure.
QString strCrearArchivoTemporal(const QString& strPrefijo = QString());

// --- Single files and folders -------------------------------------------------

bool booExisteFichero(const QString& strRuta);   // a file (trimmed path)
bool booExisteCarpeta(const QString& strRuta);   // a folder (path as given)
// Gives the file back its write permission (the read-only attribute).
bool booDesprotegerFichero(const QString& strRuta);
// Unprotects and deletes a file; true for an empty path (nothing done).
// A symbolic link is deleted itself, never what it points to.
bool booBorrarFichero(const QString& strRuta);
// Copies a file, replacing the target.
bool booCopiarFichero(const QString& strOrigen, const QString& strDestino);
void CrearCarpeta(const QString& strRuta);       // one level; failures ignored
void EliminarCarpeta(const QString& strRuta);    // one empty folder; failures ignored
bool booCrearCarpeta(const QString& strRuta);
bool booEliminarCarpeta(const QString& strRuta);

// --- Listings ------------------------------------------------------------------
// Listings see neither hidden entries (names beginning with ".") nor system
// entries (devices, sockets, pipes, broken links). Patterns follow the
// Windows wildcard rules ("*" any run, "?" one character, "*.*" every name)
// without regard to case. Entries come in name order.

// The folder's files matching the pattern ("*.*" when empty), as bare
// names, or as full paths when recursive (sub-folders first, depth first;
// linked folders are not walked into). Not recursive with booVaciar: the
// collection is emptied first. Stops a folder's listing when the collection
// holds exactly lngMaximo items (lngMaximo > 0).
bool booObtenerListaArchivos(const QString& strCarpeta, const QString& strPatron,
                             common::Coleccion& colFicheros, bool booRecursivo, int32_t lngMaximo,
                             bool booVaciar);
// The folder's sub-folders by bare name; the collection is emptied first.
bool booObtenerListaCarpetas(const QString& strCarpeta, common::Coleccion& colCarpetas,
                             int32_t lngMaximo = 0);
// True when the folder lists no file and no sub-folder.
bool booCarpetaVacia(const QString& strCarpeta);

// --- Folder trees and block file operations ----------------------------------

// Creates every missing folder of the path from the left.
bool booCrearCarpetaExtendida(const QString& strRuta, QString* pstrMotivo = nullptr);
// Removes the sub-folders with their files, then (booBorrarFicheros) the
// folder's files, then the folder. A symbolic link met on the way is
// removed itself and never followed. An empty path is refused.
bool booEliminarCarpetaRecursiva(const QString& strCarpeta, bool booBorrarFicheros);
// Deletes the folder's listed files, stopping at the first failure (a
// read-only file is not deleted). An empty path is refused.
void VaciarCarpeta(const QString& strCarpeta);
// Appends the bytes of strOrigen to strDestino (created when missing). A
// missing source is a failure.
bool booAgregarFichero(const QString& strDestino, const QString& strOrigen);
// Copies strOrigen to strDestino without its first lngLongitud bytes, which
// come back in strCabecera (Windows-1252). A file shorter than lngLongitud
// is copied whole with an empty head; lngLongitud 0 is a plain copy. The
// source is checked before the target is touched.
bool booExtraerCadenaFichero(const QString& strOrigen, const QString& strDestino, int32_t lngLongitud,
                             QString& strCabecera);
// Byte comparison: true only when equal. strResultado: "Iguales",
// "Diferentes" or "Error"; strMotivo says why.
bool booCompararFicheros(const QString& strFichero1, const QString& strFichero2, QString& strResultado,
                         QString& strMotivo);

// --- Delimited text files -------------------------------------------------------

// Loads a delimited text file (Windows-1252) into a collection of rows, or
// of groups of rows; no collection (null) when anything failed, with the
// failures appended to colErrores. Shows no box.
common::ColeccionPtr colCargarFicheroGenerico(const QString& strFichero, const QString& strSeparador,
                                              const QString& strCampoGrupo, bool booCabecera,
                                              const QString& strCampoClave, bool booClaveNumerica,
                                              const QString& strCampoFiltro, const QString& strValorFiltro,
                                              common::Coleccion& colErrores);
// Keys the row's values by the header's column names (values past the
// header's count are dropped).
void IndexarValores(common::Coleccion& colFila, const common::Coleccion& colCabecera,
                    common::Coleccion& colErrores);

namespace detail {
// A new empty temporary file in the folder with the prefix's first three
// characters; empty on failure, without a box.
QString crearArchivoTemporal(const QString& carpeta, const QString& prefijo);
} // namespace detail

} // namespace BFG_FIC
