#pragma once
// A container that packs several files one after another into a single
// file, lists them and copies any of them out again. No header, index or
// trailer: the file is a sequence of entries, and an empty file is an empty
// container. Each entry, byte for byte:
//   9 decimal digits N (leading zeros) and one blank;
//   the header text "{size},{name},{description}" (Windows-1252, N - 2 bytes);
//   CR LF;
//   the stored file's bytes, unchanged.
// The name is the stored file's bare name, the description as given; both
// without blanks at their ends and without "}". Sizes and positions are
// 32-bit: neither a stored file nor the container may pass 2,147,483,647
// bytes.
//
// A container is outside input: every length field, header and size is
// checked against the file before it is believed, and extraction writes
// only files directly inside the chosen folder (a stored name that is not a
// bare file name is refused, a destination that is a symbolic link or the
// container itself is not written).
//
// No file stays open between calls; files are copied through small buffers.

#include <QString>
#include <cstdint>
#include <vector>

namespace formats {

class clsFicheroMultiple {
public:
    // The open container's path; empty when none is open.
    const QString& strNombre() const { return m_strNombre; }

    // Appends the file (path trimmed) under its bare name with the
    // description, then reads the entry list again. A missing file fails
    // before the container is touched; a failure after the entry's header
    // was written gives the container back its former length.
    bool booAgregarFichero(const QString& p_strFichero, const QString& p_strDescripcion);
    // Forgets what was open, takes the path and reads its entry list; on
    // failure no container is open.
    bool booAbrir(const QString& p_strFichero);
    // Creates the file empty (an existing one is emptied) and opens it.
    bool booCrear(const QString& p_strFichero);
    void Cerrar();
    // Copies entry p_lngIndice (every entry for 0) into the folder
    // p_strNuevaRuta, which receives the folder used (the container's own
    // when it comes in empty). With an index above 0 and p_strNuevoNombre
    // not empty the copy takes that name instead of the stored one. An
    // existing file of that name is replaced completely.
    bool booExtraerFichero(int32_t p_lngIndice, QString& p_strNuevaRuta, const QString& p_strNuevoNombre);

    // The entry's fields for an index from 1 to lngItemNumero; any other
    // index gives the empty text or 0.
    QString strItemNombre(int32_t p_lngIndice) const;
    // 1-based position of the entry's first data byte.
    int32_t lngItemPosicion(int32_t p_lngIndice) const;
    int32_t lngItemTamano(int32_t p_lngIndice) const;
    QString strItemDescripcion(int32_t p_lngIndice) const;
    int32_t lngItemNumero() const { return int32_t(m_colItems.size()); }

private:
    struct Entrada {
        QString strNombre;
        QString strDescripcion;
        int32_t lngTamano = 0;
        int32_t lngPosicion = 0;
    };

    // Reads the entry list of the container named in m_strNombre.
    bool booCargarIndice();
    const Entrada* entrada(int32_t p_lngIndice) const;

    QString m_strNombre;
    std::vector<Entrada> m_colItems;
};

} // namespace formats
