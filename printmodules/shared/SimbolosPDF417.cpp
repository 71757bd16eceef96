/*
 * Turns a data file into PDF417 bitmap files through the toolkit generator and hands over either a
 * complete, checked set or nothing. booGenerarSimbolos owns the files until it succeeds; from then
 * on they belong to the caller. The other two functions read an installation option and build the
 * property name of a symbol.
 */
#include "shared/SimbolosPDF417.h"

#include "platform/Folders.h"
#include "platform/Profile.h"
#include "toolkit/clsPDF.h"

#include <QFile>
#include <QFileInfo>

namespace pmshared::SimbolosPDF417 {

bool booCopiaPlanaPedida(const QString& p_strClave)
{
    const QString ruta = platform::joinPath(platform::programFolder(), QStringLiteral("Instal.ini"));
    const QString existente = platform::findExisting(ruta);
    // A missing file or entry reads as "N", so copies are made only on request. Blanks and letter
    // case do not matter: " s " counts as "S".
    return platform::profile::readString(existente.isEmpty() ? ruta : existente, QStringLiteral("Opciones"), p_strClave,
                                         QStringLiteral("N"))
               .trimmed()
               .toUpper()
           == QLatin1String("S");
}

bool booGenerarSimbolos(const QString& p_strOrigen, int16_t p_intMaxBloques, int16_t p_intFormato,
                        QStringList& p_colBloques, bool* p_booDemasiados)
{
    p_colBloques.clear();
    if (p_booDemasiados) *p_booDemasiados = false;
    QStringList hechos;
    bool correcto = false;
    {
        // The generator lives in this inner block, so it is destroyed before any file is deleted
        // below.
        toolkit::clsPDF pdf;
        // The files have to outlive the generator, because their paths are used after it is gone.
        pdf.booBorrarBMPsCreados(false);
        pdf.intNum_Maximo_Bloques(p_intMaxBloques);
        pdf.intFormato(p_intFormato);
        pdf.strNF_Origen(p_strOrigen);
        bool booRC = true;
        const bool generado = pdf.booGenerar(booRC);
        const int16_t bloques = pdf.intNum_Bloques();
        // Symbols are numbered from 1. They are listed even when generation failed, so that the
        // cleanup can find what was already written.
        for (int16_t i = 1; i <= bloques; ++i) hechos << pdf.strNF_Bloque(i);
        correcto = generado && bloques >= 1 && bloques <= p_intMaxBloques;
        // Only a failed generation sets this: with a limit of 20, a need of 23 gives true, while a
        // failure with a need of 5 leaves it false.
        if (!generado && p_booDemasiados) *p_booDemasiados = pdf.lngNum_Bloques_Necesarios() > p_intMaxBloques;
        // Every symbol must be there: a return printed with a missing
        // block cannot be read back.
        for (const QString& h : hechos) {
            const QFileInfo f(h);
            if (h.isEmpty() || !f.isFile() || !f.isReadable() || f.size() == 0) correcto = false;
        }
    }
    if (!correcto) {
        for (const QString& h : hechos)
            if (!h.isEmpty()) QFile::remove(h);
        return false;
    }
    p_colBloques = hechos;
    return true;
}

QString strPropiedadBloque(const QString& p_strPrefijo, int p_intBloque)
{
    // Two is a minimum width: 12 gives "12" and 100 keeps its three digits.
    return p_strPrefijo + QStringLiteral("%1").arg(p_intBloque, 2, 10, QLatin1Char('0'));
}

} // namespace pmshared::SimbolosPDF417
