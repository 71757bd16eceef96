#include "clsFicheroMultiple.h"

#include "B_FICHEROS_ESPECIALES.h"
#include "ModUtilidades.h"

#include "common/BFG_FIC.h"
#include "common/RunTimeError.h"
#include "platform/FileWriting.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace formats {

using namespace common::rterr;

namespace {

constexpr int kLongitudCampo = 10;        // nine digits and a blank
constexpr qint64 kBloqueAgregar = 5000;
constexpr qint64 kBloqueExtraer = 10000;
constexpr int kEntradaSobrepasaFinal = 62;  // input past end of file

// A stored name that can be written inside a folder and nowhere else: a
// bare file name, not "." or "..", without a folder separator of either
// system.
bool booNombreSeguro(const QString& nombre)
{
    return !nombre.isEmpty() && nombre != QLatin1String(".") && nombre != QLatin1String("..") &&
           !nombre.contains(u'/') && !nombre.contains(u'\\') && !nombre.contains(QChar(0));
}

// Reads exactly n bytes; anything less means the file is shorter than its
// headers say (or changed under us).
QByteArray leerExacto(QFile& fichero, qint64 n)
{
    QByteArray datos = fichero.read(n);
    if (datos.size() != n) util::lanzar(kEntradaSobrepasaFinal);
    return datos;
}

void escribirTodo(QFile& fichero, const QByteArray& datos)
{
    if (fichero.write(datos) != datos.size()) util::lanzar(common::rterr::DeviceIoError);
}

// Copies n bytes from the current position of one file to the other.
void copiar(QFile& origen, QFile& destino, qint64 n, qint64 bloque)
{
    for (qint64 resto = n; resto > 0;) {
        const qint64 parte = std::min(resto, bloque);
        escribirTodo(destino, leerExacto(origen, parte));
        resto -= parte;
    }
}

// The number of a length field: nine ASCII digits and a blank, or -1.
qint64 numeroCampoLongitud(const QByteArray& campo)
{
    if (campo.size() != kLongitudCampo || campo[kLongitudCampo - 1] != ' ') return -1;
    qint64 n = 0;
    for (int i = 0; i < kLongitudCampo - 1; ++i) {
        if (campo[i] < '0' || campo[i] > '9') return -1;
        n = n * 10 + (campo[i] - '0');
    }
    return n;
}

// A size item: plain decimal digits within 32 bits, or -1.
qint64 numeroTamano(const QString& texto)
{
    if (texto.isEmpty() || texto.size() > 10) return -1;
    qint64 n = 0;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9') return -1;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n > INT32_MAX ? -1 : n;
}

// Opens a destination for writing: a new file beside the name, put in
// place by commit().
void abrirDestino(platform::ReplacingFile& destino)
{
    if (!destino.open(QIODevice::WriteOnly)) util::lanzar(destino.permissionDenied() ? PermissionDenied : PathFileAccessError);
}

bool mismoFichero(const QString& a, const QString& b)
{
    std::error_code error;
    return std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
                                       std::filesystem::path(QFile::encodeName(b).toStdString()), error) &&
           !error;
}

} // namespace

const clsFicheroMultiple::Entrada* clsFicheroMultiple::entrada(int32_t p_lngIndice) const
{
    if (p_lngIndice < 1 || p_lngIndice > lngItemNumero()) return nullptr;
    return &m_colItems[size_t(p_lngIndice - 1)];
}

QString clsFicheroMultiple::strItemNombre(int32_t p_lngIndice) const
{
    const Entrada* e = entrada(p_lngIndice);
    return e ? e->strNombre : QString();
}

int32_t clsFicheroMultiple::lngItemPosicion(int32_t p_lngIndice) const
{
    const Entrada* e = entrada(p_lngIndice);
    return e ? e->lngPosicion : 0;
}

int32_t clsFicheroMultiple::lngItemTamano(int32_t p_lngIndice) const
{
    const Entrada* e = entrada(p_lngIndice);
    return e ? e->lngTamano : 0;
}

QString clsFicheroMultiple::strItemDescripcion(int32_t p_lngIndice) const
{
    const Entrada* e = entrada(p_lngIndice);
    return e ? e->strDescripcion : QString();
}

void clsFicheroMultiple::Cerrar()
{
    m_strNombre.clear();
    m_colItems.clear();
}

bool clsFicheroMultiple::booAbrir(const QString& p_strFichero)
{
    common::StepTrap trap(QStringLiteral("Abrir"));
    bool correcto = false;
    trap.step([&] {
        Cerrar();
        m_strNombre = p_strFichero;
        correcto = booCargarIndice();
    });
    if (correcto && !trap.failed()) return true;
    Cerrar();
    return false;
}

bool clsFicheroMultiple::booCrear(const QString& p_strFichero)
{
    common::StepTrap trap(QStringLiteral("Crear"));
    trap.step([&] {
        if (!platform::writeFileReplacing(p_strFichero, QByteArray())) util::lanzar(PathFileAccessError);
    });
    if (trap.failed()) return false;
    return booAbrir(p_strFichero);
}

bool clsFicheroMultiple::booCargarIndice()
{
    common::StepTrap trap(QStringLiteral("Cargar"));
    m_colItems.clear();
    bool rechazado = false;
    trap.step([&] {
        QFile fichero(m_strNombre);
        if (!fichero.exists()) util::lanzar(FileNotFound);
        if (!fichero.open(QIODevice::ReadOnly)) util::lanzar(PathFileAccessError);
        const qint64 s = fichero.size();
        if (s == 0) return;
        if (s <= 12) {
            rechazado = true;
            return;
        }
        if (s > INT32_MAX) util::lanzar(Overflow);
        std::vector<Entrada> entradas;
        // p: 1-based position of the entry's length field.
        for (qint64 p = 1; p <= s;) {
            if (s - (p - 1) < kLongitudCampo || !fichero.seek(p - 1)) util::lanzar(kEntradaSobrepasaFinal);
            const qint64 n = numeroCampoLongitud(leerExacto(fichero, kLongitudCampo));
            if (n < 2) util::lanzar(TypeMismatch);
            // Never ask for more than the file still holds.
            if (n > s - (p - 1) - kLongitudCampo) util::lanzar(kEntradaSobrepasaFinal);
            const QByteArray cabecera = leerExacto(fichero, n);
            if (!cabecera.endsWith("\r\n")) util::lanzar(TypeMismatch);
            common::Coleccion items;
            if (!B_FICHEROS_ESPECIALES::booDescomponerRegistroLlaves(platform::decode(cabecera.left(n - 2)), items))
                util::lanzar(TypeMismatch);
            if (items.count() < 3) util::lanzar(SubscriptOutOfRange);
            const qint64 tamano = numeroTamano(items[1].toString());
            if (tamano < 0) util::lanzar(TypeMismatch);
            const qint64 q = p + kLongitudCampo + n;
            if (q - 1 + tamano > s) util::lanzar(kEntradaSobrepasaFinal);
            if (q > INT32_MAX) util::lanzar(Overflow);
            entradas.push_back(Entrada{items[2].toString(), items[3].toString(), int32_t(tamano), int32_t(q)});
            p = q + tamano;
        }
        m_colItems = std::move(entradas);
    });
    return !trap.failed() && !rechazado;
}

bool clsFicheroMultiple::booAgregarFichero(const QString& p_strFichero, const QString& p_strDescripcion)
{
    common::StepTrap trap("Agregar Archivo: '" + p_strFichero + "'.");
    trap.step([&] {
        const QString ruta = common::trimBlanks(p_strFichero);
        const QFileInfo info(ruta);
        if (!info.exists()) util::lanzar(FileNotFound);
        if (!info.isFile()) util::lanzar(PathFileAccessError);
        const qint64 tamano = info.size();
        if (tamano > INT32_MAX) util::lanzar(Overflow);
        const QString nombre = BFG_FIC::strExtraerNombre(ruta);
        const QString descripcion = common::trimBlanks(p_strDescripcion);
        // A "}" would end its item early when the header is read back, and a
        // name that could not be extracted is no use in a container.
        if (!booNombreSeguro(nombre) || nombre.contains(u'}')) util::lanzar(BadFileNameOrNumber);
        if (descripcion.contains(u'}')) util::lanzar(InvalidArgument);
        // The header is Windows-1252: a character it cannot hold is refused.
        for (const auto& [que, texto] : {std::pair{QStringLiteral("el nombre '") + nombre + u'\'', nombre},
                                         std::pair{QStringLiteral("la descripción"), descripcion}}) {
            const QString rechazo = platform::unrepresentableMessage(que, texto);
            if (!rechazo.isEmpty()) throw common::RunTimeError(InvalidArgument, rechazo);
        }

        common::Coleccion items;
        items.add(QString::number(tamano));
        items.add(nombre);
        items.add(descripcion);
        const QByteArray cabecera = platform::encode(B_FICHEROS_ESPECIALES::strComponerRegistroLlaves(items)) + "\r\n";
        if (cabecera.size() > 999999999) util::lanzar(Overflow);
        const QByteArray campo = QByteArray::number(cabecera.size()).rightJustified(9, '0') + ' ';

        if (m_strNombre.isEmpty()) util::lanzar(BadFileNameOrNumber);
        // The container with the new entry is written as a new file: a
        // half-written entry never reaches the name, which keeps the old
        // container until the whole new one is in place.
        platform::ReplacingFile contenedor(m_strNombre);
        if (!contenedor.open(QIODevice::ReadWrite)) util::lanzar(PathFileAccessError);
        const qint64 antes = contenedor.size();
        if (antes + campo.size() + cabecera.size() + tamano > INT32_MAX) util::lanzar(Overflow);
        if (!contenedor.seek(antes)) util::lanzar(DeviceIoError);
        escribirTodo(contenedor, campo + cabecera);
        QFile origen(ruta);
        if (!origen.open(QIODevice::ReadOnly)) util::lanzar(PathFileAccessError);
        copiar(origen, contenedor, tamano, kBloqueAgregar);
        if (!contenedor.commit()) util::lanzar(DeviceIoError);
    });
    if (trap.failed()) return false;
    return booCargarIndice();
}

bool clsFicheroMultiple::booExtraerFichero(int32_t p_lngIndice, QString& p_strNuevaRuta,
                                           const QString& p_strNuevoNombre)
{
    common::StepTrap trap{QString()};
    trap.step([&] {
        QString carpeta = common::trimBlanks(p_strNuevaRuta);
        if (carpeta.isEmpty()) carpeta = BFG_FIC::strExtraerRuta(m_strNombre, false);
        p_strNuevaRuta = carpeta;

        int32_t primero = 1;
        int32_t ultimo = lngItemNumero();
        if (p_lngIndice != 0) {
            if (!entrada(p_lngIndice)) util::lanzar(SubscriptOutOfRange);
            primero = ultimo = p_lngIndice;
        }
        const bool nombreNuevo = p_lngIndice > 0 && !p_strNuevoNombre.isEmpty();
        // Every stored name is checked before anything is written, so a
        // container with one hostile name extracts nothing at all.
        if (!nombreNuevo) {
            for (int32_t i = primero; i <= ultimo; ++i)
                if (!booNombreSeguro(entrada(i)->strNombre)) util::lanzar(BadFileNameOrNumber);
        }
        const auto destinoDe = [&](const Entrada& e) {
            return BFG_FIC::strComponerRuta(carpeta, nombreNuevo ? p_strNuevoNombre : e.strNombre);
        };
        // Every destination is checked before anything is written, so one
        // that is a link, or the container itself (whose emptying would lose
        // every entry), leaves the folder as it was.
        for (int32_t i = primero; i <= ultimo; ++i) {
            const QString destino = destinoDe(*entrada(i));
            if (QFileInfo(destino).isSymLink() || mismoFichero(destino, m_strNombre)) util::lanzar(PermissionDenied);
        }
        for (int32_t i = primero; i <= ultimo; ++i) {
            const Entrada& e = *entrada(i);
            const QString destino = destinoDe(e);
            if (mismoFichero(destino, m_strNombre)) util::lanzar(PermissionDenied);
            platform::ReplacingFile salida(destino);
            abrirDestino(salida);
            QFile contenedor(m_strNombre);
            if (!contenedor.open(QIODevice::ReadOnly)) util::lanzar(PathFileAccessError);
            if (!contenedor.seek(qint64(e.lngPosicion) - 1)) util::lanzar(kEntradaSobrepasaFinal);
            copiar(contenedor, salida, e.lngTamano, kBloqueExtraer);
            if (!salida.commit()) util::lanzar(DeviceIoError);
        }
    });
    return !trap.failed();
}

} // namespace formats
