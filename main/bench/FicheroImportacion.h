/*
 * Builds a fixed-layout text file in memory and writes it in one go: one type 1 line for the
 * declarant, then type 2 lines for the recipients. Field positions are not known here; each value
 * goes through the formats engine by field name, so the lines follow whatever layouts that engine
 * holds. The caller must therefore pass an engine that already knows record types 1 and 2 and
 * these fields. A field that is refused, or a failed write, ends in testsupport::salir.
 */
#pragma once
// The import file of one declarant with n recipients in the import format
// (generated names and tax numbers), for the benchmarks that import it
// through the wizard (importacion_bench, memoria_bench).

#include "formats/clsProcesadorFicheros.h"
#include "platform/TextCodec.h"
#include "platform/testsupport/DatosGenerados.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace bench {

// Keeps nothing between calls but the engine, so one object can write several files.
class FicheroImportacion {
public:
    explicit FicheroImportacion(formats::clsProcesadorFicheros& p_objMotor) : m_motor(p_objMotor) {}

    // Writes the file at p_strRuta unless it is there already.
    void escribir(const QString& p_strRuta, const QString& p_strNifDeclarante, int n)
    {
        // Only the path is checked: a file made earlier for another n or declarant is kept, so
        // each combination needs its own path.
        if (QFile::exists(p_strRuta)) return;
        QStringList lineas{registro(QStringLiteral("1"), {{"NIF_DECL_1", p_strNifDeclarante},
                                                          {"NOMBRE_DECL_1", QStringLiteral("ZELVORA ASESORES SL")},
                                                          {"MODELO_1", QStringLiteral("180")},
                                                          {"EJERCICIO_1", QStringLiteral("2015")}})};
        // Every recipient line the same but for its tax number and name.
        const QString modelo = registro(QStringLiteral("2"), {{"NIF_DECL_2", p_strNifDeclarante},
                                                              {"COD_PROV", QStringLiteral("48")},
                                                              {"MODALIDAD_PERC", QStringLiteral("1")},
                                                              {"BASERET_PERC", QStringLiteral("100000")},
                                                              {"PORCRET_PERC", QStringLiteral("2000")},
                                                              {"RETINGR_PERC", QStringLiteral("20000")},
                                                              {"EJERDEV", QStringLiteral("2015")},
                                                              {"SITUACION", QStringLiteral("2")},
                                                              {"REF_CAT", QStringLiteral("U1234567E")},
                                                              {"TIPO_VIA", QStringLiteral("CALLE")},
                                                              {"NOMBRE_VIA", QStringLiteral("NAGUSIA")},
                                                              {"MUNICIPIO", QStringLiteral("BILBAO")},
                                                              {"COD_MUN", QStringLiteral("48020")},
                                                              {"COD_PROVINCIA", QStringLiteral("48")},
                                                              {"CP", QStringLiteral("48001")}});
        // Each pass edits a copy, so the fifteen shared fields are assigned once and only two per
        // line. With n = 3 the file has four lines, for indexes 0 to 2; with n = 0, just the
        // declarant's.
        for (int i = 0; i < n; ++i) {
            QString r = modelo;
            asignar(r, QStringLiteral("2"), "NIF_PERC_PERC", testsupport::nifGenerado(i));
            asignar(r, QStringLiteral("2"), "NOMBRE_PERC", testsupport::nombreGenerado(i));
            lineas << r;
        }
        if (!platform::writeTextLines(p_strRuta, lineas)) testsupport::salir("cannot write the import file");
    }

private:
    // Changes r in place; tipo must be the type r was created with, as the engine looks the field
    // up under it.
    void asignar(QString& r, const QString& tipo, const char* campo, const QString& valor)
    {
        QString error;
        if (!m_motor.booFTO_AsignarValor(r, valor, QString::fromLatin1(campo), QString(), 0, tipo, false, error))
            testsupport::salir(campo);
    }
    // Fields not listed keep what the engine's initial record holds.
    QString registro(const QString& tipo, std::initializer_list<std::pair<const char*, QString>> campos)
    {
        QString r = m_motor.strMAVAC_FTO(tipo);
        for (const auto& [campo, valor] : campos) asignar(r, tipo, campo, valor);
        return r;
    }

    // Not owned: the engine must outlive this object.
    formats::clsProcesadorFicheros& m_motor;
};

} // namespace bench
