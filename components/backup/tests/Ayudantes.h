#pragma once
// What the backup tests share (the restore probe too): a manager whose
// choosers answer from a list, user databases made from the shipped empty
// one, dumps to compare them, and backup files written by hand.

#include "backup/ClsConversionBD.h"
#include "backup/FormatoCopia.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "platform/DclCompression.h"
#include "platform/SqlEngine.h"
#include "toolkit/clsCompresorPkware.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>

namespace pruebas {

// Answers the choosers in order; an empty answer is a cancel.
class GestorPrueba : public backup::clsGestorCopiaSeguridad {
public:
    QStringList colRespuestas;

protected:
    bool booElegirFicheroGuardar(QString& p_strRuta) override { return responder(p_strRuta); }
    bool booElegirFicheroRestaurar(QString& p_strRuta) override { return responder(p_strRuta); }

private:
    bool responder(QString& ruta)
    {
        if (colRespuestas.isEmpty()) return false;
        ruta = colRespuestas.takeFirst();
        return !ruta.isEmpty();
    }
};

// The tables of the user database as the main program registers them:
// every table of the layout but the stored queries; the code lists and the
// version table are not data.
inline void RegistrarTablas(backup::ClsConversionBD& c, const QString& plantilla)
{
    const QStringList noDatos{"LISTA_PERIODOS", "T_DESTINOS", "T_MODALIDAD", "T_VERSION", "DA_LISTA_PERIODOS"};
    platform::sql::Database d;
    if (!d.open(plantilla, platform::sql::OpenMode::ReadOnly)) return;
    for (const QString& t : d.tables())
        if (t != "CONSULTAS") c.booAgregarTabla(t, !noDatos.contains(t));
}

inline bool Ejecutar(const QString& bd, const QString& sql)
{
    platform::sql::Database d;
    return d.open(bd) && d.execScript(sql);
}

// The whole database as SQL text, from the engine's own shell.
inline QString Volcado(const QString& bd)
{
    QProcess p;
    p.start("sqlite3", {"-readonly", bd, ".dump"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QByteArray Bytes(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray Comprimir(const QByteArray& datos)
{
    QByteArray salida;
    platform::dcl::implode(datos, salida, 1, 4096);
    return salida;
}

// A stored file of a hand-made backup: the line's fields as written and
// the stream that follows.
struct Almacenado {
    QString subRuta;
    QString nombre;
    QByteArray stream;
    QString tamComp;  // empty: the stream's size
    QString tamOrig;
};

inline QString Campo(const QString& t, int ancho) { return t.leftJustified(ancho, ' ', true); }

inline QByteArray CopiaAMano(const QString& clave, const QList<Almacenado>& ficheros, const QString& largo = QString())
{
    QByteArray r = (Campo(largo.isEmpty() ? QString::number(120 + 65 * ficheros.size()) : largo, 10)
                    + Campo(clave, 40) + Campo("17/12/2026", 12) + Campo("10:00:00", 10) + Campo("Comentario", 40)
                    + Campo(QString::number(ficheros.size()), 6) + "\r\n")
                       .toLatin1();
    for (const Almacenado& f : ficheros)
        r += (Campo(f.subRuta, 30) + Campo(f.nombre, 15)
              + Campo(f.tamComp.isEmpty() ? QString::number(f.stream.size()) : f.tamComp, 9) + Campo(f.tamOrig, 9)
              + "\r\n")
                 .toLatin1();
    for (const Almacenado& f : ficheros) r += f.stream;
    return r;
}

// The first file a backup holds, expanded into the folder under its
// stored name; empty when the backup cannot be read.
inline QString ExtraerPrimero(const QString& copia, const QString& clave, const QString& carpeta)
{
    QList<backup::RegistroFichero> registros;
    if (!backup::formato::booRecuperarCabeceras(copia, clave, "C", registros) || registros.isEmpty()) return {};
    const QString destino = carpeta + "/" + registros.first().strNombre.trimmed();
    bool hecho = false;
    backup::formato::booRecomponerFicheros(copia, registros, carpeta, [&](int i, const QString& stream) {
        if (i == 0)
            hecho = toolkit::clsCompresorPkware().bPKWExtract(stream, destino,
                                                             backup::formato::lngTamano(registros.first().strTamOrig));
        return false;
    });
    return hecho ? destino : QString();
}

} // namespace pruebas
