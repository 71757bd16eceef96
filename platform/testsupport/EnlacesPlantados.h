#pragma once
// Links planted at the names a road writes. The work folder may be shared
// by every user of a network installation and the state folder by anything
// running as the user, so any name the programs write there, or in the
// Windows and temporary folders, may hold a link planted beforehand: to a
// file elsewhere (the victim) or to nothing (a dangling link). Each case
// plants one such link at one name, runs the road, and checks that the
// victim is byte for byte as it was, that nothing was made outside the
// folders, and that the road did its job or said clearly that it could not.
//
// A road's names are listed in a table found by running it and listing the
// folders: the case that plants nothing ("ninguno") lists every name the
// run wrote (new or replaced) that its table leaves out, and fails on it,
// so a road that starts writing a new name gets its row. Set
// ZKQ_LISTAR_ESCRITOS=1 to print the names a run wrote.

#include "platform/testsupport/TestFolders.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace enlaces {

// One row: a name the road writes, as "<folder>/<path inside it>" with the
// folder "trabajo", "estado", "windows" or "temporal"; a name ending in "/"
// is a folder. A name after "=" is written but never planted: a database
// the program holds open from its start. kind: what is planted there.
enum class Plantado { Ninguno, Victima, Colgante };
struct Caso {
    QString nombre;
    Plantado tipo = Plantado::Ninguno;
};
// Every row of a road's names, each with a victim and with a dangling
// link, after the row that plants nothing.
std::vector<Caso> casos(const QStringList& p_nombres);
std::string nombreCaso(const ::testing::TestParamInfo<Caso>& p_info);
// A case as the test listing shows its parameter: its name, not its bytes
// (which hold addresses and change from one build to the next).
void PrintTo(const Caso& p_caso, std::ostream* p_os);

// The folders of one run.
struct Carpetas {
    QString trabajo, estado, windows, temporal;
};
// The folders as the programs see them now (the work folder as given).
Carpetas carpetasActuales(const QString& p_strTrabajo);

class Plantador {
public:
    explicit Plantador(const Carpetas& p_carpetas);
    // Plants the case's link (parents of the name made as real folders)
    // and takes the picture of the folders the run is compared with.
    void plantar(const Caso& p_caso);
    // After the run: the victim and the outside folder untouched; the
    // road's job done, or a failure said in a box; with the case that
    // plants nothing, every name written is in the table.
    void comprobar(bool p_booCorrecto, const QStringList& p_cajas, const QStringList& p_nombres) const;
    // Names written by the run (new or replaced), as table names.
    QStringList escritos() const;

private:
    struct Entrada {
        quint64 inodo = 0;
        qint64 tam = 0;
        qint64 nanos = 0;
        bool carpeta = false;
        bool enlace = false;
    };
    using Foto = QMap<QString, Entrada>;
    Foto fotografiar() const;
    QString ruta(const QString& p_nombre) const;

    Carpetas m_carpetas;
    testsupport::TempDir m_fuera;
    Caso m_caso;
    QString m_victima;
    QByteArray m_contenido;
    QStringList m_fueraAntes;
    Foto m_antes;
};

} // namespace enlaces
